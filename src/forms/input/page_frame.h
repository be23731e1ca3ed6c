// What every input page of the wizard shares: the message-settings entry,
// the tips pages, the presentation of a failed check, and the way its
// procedures treat failing host calls.  (Creation, termination and the
// close box: shell/form_fit.h and exports/page_entries.h.)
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

namespace kb::forms::input {

// The six input pages, and the pages their navigation names.
constexpr const char* kProjectPage = "fmProInf";
constexpr const char* kDesignCodePage = "fmDesCod";
constexpr const char* kOrientationPage = "fmAxe";
constexpr const char* kDesignOptionsPage = "fmDesOpt";
constexpr const char* kDimensionsPage = "fmDimInp";
constexpr const char* kMaterialsPage = "fmMat";
constexpr const char* kLayerPage = "fmLaySet";

// ---- the frame's shared procedures -------------------------------------------------
// The message-settings entry: screen updating off, then the message styles
// and title.
void WinSetMsg();
// Shows the tips pages one after the other with the information style; an
// OK clears gErrorFlag.  Each page is its heading, three line breaks and
// its body.
void ShowTips(const char* procedure, const std::vector<std::string>& pages, bool clearFlagFirst = false);

// ---- one page procedure --------------------------------------------------------------
// True for a check box or option button that holds True (Null and False are
// not True).
bool IsTrue(const Variant& v);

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

// A validator: screen updating off, the message settings, gErrorFlag 0.
class Validation : public PageProc {
public:
    Validation(const char* procedure, host::UserForm& page);
};

// Screen updating off, as a step.
void ScreenOff(Resume& r);

// ---- failures of a validator -----------------------------------------------------------
// gErrorFlag = 1, gMessageText = message, then the message with the focus
// on the page's Next button on OK.
void FailFocusNext(PageProc& p, const char* message, const Variant& style);
// gMessageText = message, then the message; on OK the named control of the
// page gets the focus back one second later.  gErrorFlag is not touched.
void WarnRefocus(PageProc& p, const char* message, const Variant& style, const char* control);
// gErrorFlag = 1, then WarnRefocus.
void FailRefocus(PageProc& p, const char* message, const Variant& style, const char* control);

// ---- numbers from text --------------------------------------------------------------------
// The control's value as a number (CDbl); raises when it is empty or no
// number, so a test built on it counts as held.
double NumberIn(PageControls& c, const char* name);
// The test of a box that must hold a number the rule accepts: held when the
// box is empty, holds no number, or its number is not accepted.
bool NumberFails(PageControls& c, const char* name, const std::function<bool(double)>& accepted);

}  // namespace kb::forms::input
