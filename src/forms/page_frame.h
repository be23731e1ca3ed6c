// The page frame: what every input page shares, whichever family it
// belongs to (the wizard's pages in forms/input, the effective-length pages
// in forms/efflen, the drawing-settings pages in forms/cadset): screen
// updating, the tips pages, a page procedure's continue-past-errors context
// and its controls, the start of a check, the presentation of a failed
// check, and Next's check-then-advance.  (Creation, termination and the close box:
// shell/form_fit.h and exports/page_entries.h; the message-settings entry:
// shell/messages.h; the page names: shell/pages.h.)
//
// Every page procedure except creation and termination turns the host's
// screen updating off first (the materials page's Defaults and Clear do
// not) and runs each of its steps through one continue-past-errors context
// (PageProc): a failing host call is skipped, and a test that cannot be
// evaluated counts as held, so a check whose comparison fails reports its
// message.  Numbers are read from text with the runtime's conversions
// (CDbl, CSng): an empty text or one that is no number cannot be compared.
//
// A procedure reaches its own page through the instance it was called for,
// and any other page through that page's default instance, which the first
// reference by name creates.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/value.h"
#include "host/host.h"
#include "shell/pages.h"

namespace kb::forms {

using shell::IsFalse;
using shell::IsTrue;

// ---- screen updating and the message settings ----------------------------------------
// Turns the host's screen updating off.  Not a step: a failure raises.
void ScreenUpdatingOff();
// Screen updating off, as a step.
void ScreenOff(Resume& r);
// Screen updating and the host's alerts back on, each a step.
void ScreenAndAlertsOn(Resume& r);

// ---- tips --------------------------------------------------------------------------------
// Whether a tips button clears gErrorFlag before its first page.
enum class TipsFlag { Kept, Cleared };
// A tips button: screen updating off and the message settings, then each
// page in turn through MsgBoxApp with the information style and gErrorFlag
// as the flag (an OK clears it), whatever the answer to the one before.
// Each page is its heading, three line breaks and its body.
void ShowTips(const char* procedure, const std::vector<std::string>& pages, TipsFlag flag = TipsFlag::Kept);

// ---- one page procedure --------------------------------------------------------------
// The default instance of a page, created on first reference.
host::UserForm& PageNamed(const char* className);

// The controls of one page as steps of a procedure's continue-past-errors
// context.  Each assignment is one step (a failing one leaves its control
// as it was); each test is one conditional step (a failing one counts as
// held).  Assignments raise the control's own events inside the step.
class PageControls {
public:
    PageControls(Resume& r, std::function<host::UserForm&()> page) : r_(r), page_(std::move(page)) {}

    // The control itself; raises when it cannot be had (use inside a step).
    host::Control& operator[](const char* name) const { return page_().control(name); }

    void set(const char* name, const Variant& v);
    void empty(const char* name) { set(name, Variant("")); }
    void enable(const char* name, bool on);
    void caption(const char* name, const std::string& text);
    // Enabled (or not) and emptied, in this order.
    void enableEmpty(const char* name, bool on) {
        enable(name, on);
        empty(name);
    }

    // Tests (a failing one counts as held).
    bool ticked(const char* name);
    bool notTicked(const char* name);
    bool hasText(const char* name, const char* text);

    Resume& resume() { return r_; }

private:
    Resume& r_;
    std::function<host::UserForm&()> page_;
};

class PageProc {
public:
    enum class Screen { Off, Untouched };
    PageProc(const char* procedure, host::UserForm& page, Screen screen = Screen::Off);
    PageProc(const PageProc&) = delete;
    PageProc& operator=(const PageProc&) = delete;

    Resume r;
    host::UserForm& page;
    // This page's controls, and another page's by its class name.
    PageControls own;
    PageControls on(const char* className) {
        return PageControls(r, [className]() -> host::UserForm& { return PageNamed(className); });
    }
};

// ---- checks ----------------------------------------------------------------------------
// The start of a check: screen updating off (a step), the message settings,
// gErrorFlag 0.
void StartCheck(Resume& r);

// A page's validator: a page procedure that starts with StartCheck.
class Validation : public PageProc {
public:
    Validation(const char* procedure, host::UserForm& page);
};

// gMessageText = message, then the message through MsgAndFocusNext: the
// focus on the page's Next button on OK.  gErrorFlag is not touched.
void MessageFocusNext(host::UserForm* page, const char* message, const Variant& style);
// gErrorFlag = 1, then MessageFocusNext.
void FailFocusNext(host::UserForm& page, const char* message, const Variant& style);
inline void FailFocusNext(PageProc& p, const char* message, const Variant& style) {
    FailFocusNext(p.page, message, style);
}
// gMessageText = message, then the message; on OK the named control of the
// page gets the focus back one second later.  gErrorFlag is not touched.
void WarnRefocus(PageProc& p, const char* message, const Variant& style, const char* control);
// gErrorFlag = 1, then WarnRefocus.
void FailRefocus(PageProc& p, const char* message, const Variant& style, const char* control);

// The page's check, run as one step of the procedure; true when it passed
// (gErrorFlag is not 1 after it).
bool CheckPasses(PageProc& p, void (*check)(host::UserForm&));
// A Next: screen updating off, the message settings, the page's check, and
// when it passed the named page shown (main-only sheets).  True when it
// went on.
bool ValidateAndAdvance(const char* procedure, host::UserForm& page, void (*check)(host::UserForm&),
                        const char* to);

// ---- numbers from text --------------------------------------------------------------------
// The control's value as a number (CDbl); raises when it is empty or no
// number, so a test built on it counts as held.
double NumberIn(PageControls& c, const char* name);
// The test of a box that must hold a number the rule accepts: held when the
// box is empty, holds no number, or its number is not accepted.
bool NumberFails(PageControls& c, const char* name, const std::function<bool(double)>& accepted);

}  // namespace kb::forms
