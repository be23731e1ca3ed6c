/*
 * Shared frame of the page procedures. A PageProc ties a named Resume to the page, and
 * PageControls runs each control read or write as a step or test of that Resume, named after the
 * control. Validation adds the start of a check: screen updating off, messages reset and
 * gErrorFlag cleared. The Fail helpers set gErrorFlag to 1 and leave their text in gMessageText
 * before showing it. CheckPasses and ValidateAndAdvance then read the flag to decide whether to
 * move on.
 */
#include "forms/page_frame.h"

#include "core/convert.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "shell/messages.h"
#include "shell/navigation.h"

namespace kb::forms {

// ---- screen updating and the message settings ------------------------------------------

void ScreenUpdatingOff() { engine::hostApp().setScreenUpdating(false); }

void ScreenOff(Resume& r) { r.step("ScreenUpdating", [] { ScreenUpdatingOff(); }); }

void ScreenAndAlertsOn(Resume& r) {
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(true); });
    r.step("DisplayAlerts", [] { engine::hostApp().setDisplayAlerts(true); });
}

// ---- tips --------------------------------------------------------------------------------

void ShowTips(const char* procedure, const std::vector<std::string>& pages, TipsFlag flag) {
    Resume r(procedure);
    ScreenOff(r);
    shell::InitMsg();
    // Only the Cleared flag resets gErrorFlag; otherwise its current value is passed to every
    // MsgBoxApp call.
    if (flag == TipsFlag::Cleared) gErrorFlag = 0;
    for (const std::string& text : pages) {
        // Each string of pages becomes one message box, in vector order; an empty vector shows
        // none.
        gMessageText = Variant(text);
        shell::MsgBoxApp(gMessageText, gMessageInformation, gErrorFlag);
    }
}

// ---- one page procedure ------------------------------------------------------------------

host::UserForm& PageNamed(const char* className) { return engine::hostApp().userForms().form(className); }

void PageControls::set(const char* name, const Variant& v) {
    r_.step(name, [&] { (*this)[name].setValue(v); });
}

void PageControls::enable(const char* name, bool on) {
    r_.step(name, [&] { (*this)[name].setEnabled(on); });
}

void PageControls::caption(const char* name, const std::string& text) {
    r_.step(name, [&] { (*this)[name].setCaption(text); });
}

bool PageControls::ticked(const char* name) {
    return r_.test(name, [&] { return IsTrue((*this)[name].value()); });
}

bool PageControls::notTicked(const char* name) {
    return r_.test(name, [&] { return !IsTrue((*this)[name].value()); });
}

// Compares the whole text exactly, with no trimming or case folding.
bool PageControls::hasText(const char* name, const char* text) {
    return r_.test(name, [&] { return (*this)[name].text() == text; });
}

PageProc::PageProc(const char* procedure, host::UserForm& p, Screen screen)
    : r(procedure), page(p), own(r, [&p]() -> host::UserForm& { return p; }) {
    if (screen == Screen::Off) ScreenOff(r);
}

// ---- checks ----------------------------------------------------------------------------------

void StartCheck(Resume& r) {
    ScreenOff(r);
    shell::InitMsg();
    gErrorFlag = 0;
}

// Screen::Untouched is passed because StartCheck turns screen updating off itself.
Validation::Validation(const char* procedure, host::UserForm& p) : PageProc(procedure, p, Screen::Untouched) {
    StartCheck(r);
}

void MessageFocusNext(host::UserForm* page, const char* message, const Variant& style) {
    gMessageText = Variant(message);
    shell::MsgAndFocusNext(page, gMessageText, style);
}

void FailFocusNext(host::UserForm& page, const char* message, const Variant& style) {
    gErrorFlag = 1;
    MessageFocusNext(&page, message, style);
}

void WarnRefocus(PageProc& p, const char* message, const Variant& style, const char* control) {
    gMessageText = Variant(message);
    host::Control* target = nullptr;
    // If the control lookup fails inside the step, target stays nullptr and MsgAndRefocus receives
    // null.
    p.r.step(control, [&] { target = &p.page.control(control); });
    shell::MsgAndRefocus(gMessageText, style, target);
}

void FailRefocus(PageProc& p, const char* message, const Variant& style, const char* control) {
    gErrorFlag = 1;
    WarnRefocus(p, message, style, control);
}

bool CheckPasses(PageProc& p, void (*check)(host::UserForm&)) {
    // The check runs as the "InpVal" step, and the result comes from gErrorFlag rather than from
    // the step, so only a check that sets the flag to 1 blocks.
    p.r.step("InpVal", [&] { check(p.page); });
    return gErrorFlag != 1;
}

bool ValidateAndAdvance(const char* procedure, host::UserForm& page, void (*check)(host::UserForm&),
                        const char* to) {
    PageProc p(procedure, page);
    shell::InitMsg();
    if (!CheckPasses(p, check)) return false;
    shell::HideShowForm(0, to);
    return true;
}

// ---- numbers from text --------------------------------------------------------------------

double NumberIn(PageControls& c, const char* name) { return CDbl(c[name].value()); }

bool NumberFails(PageControls& c, const char* name, const std::function<bool(double)>& accepted) {
    return c.resume().test(name, [&] {
        const std::string text = c[name].text();
        // An empty box fails, and so does text that CommasGroupThousands rejects; only after both
        // checks is the value converted by CDbl and handed to accepted, for example a range test
        // such as v >= 0.2.
        return text.empty() || !CommasGroupThousands(text) || !accepted(NumberIn(c, name));
    });
}

}  // namespace kb::forms
