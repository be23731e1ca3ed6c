#include "shell/messages.h"

#include <algorithm>
#include <vector>

#include "core/error.h"
#include "engine/engine.h"
#include "shell/navigation.h"
#include "engine/publics.h"

namespace kb::shell {

using engine::hostApp;
using engine::programWorkbook;

namespace {

// The delay of the refocus: the time value "00:00:01" on the host's clock,
// which counts seconds.
constexpr double kRefocusDelay = 1.0;

// Where the refocus target lives.  gRefocusParent is a plain reference that
// the page's unloading does not clear; this records, with it, the page or
// sheet that holds it, so the timer can check that it is still there before
// touching anything of it.
struct RefocusHandle {
    Object* parent = nullptr;
    host::UserForm* page = nullptr;
    host::Sheet* sheet = nullptr;
};

RefocusHandle gRefocusHandle;
// The times of the refocus calls the host still has queued.
std::vector<double> gPendingRefocus;

const ReleaseRegistration gReleaseMessageState([] {
    gRefocusHandle = RefocusHandle{};
    gPendingRefocus.clear();
});

// The page or sheet at the top of a container's chain of parents.
RefocusHandle handleFor(Object* container) {
    RefocusHandle h;
    h.parent = container;
    Object* p = container;
    for (int depth = 0; p != nullptr && depth < 32; ++depth) {
        if (auto* page = dynamic_cast<host::UserForm*>(p)) {
            h.page = page;
            break;
        }
        if (auto* sheet = dynamic_cast<host::Sheet*>(p)) {
            h.sheet = sheet;
            break;
        }
        auto* c = dynamic_cast<host::Control*>(p);
        if (c == nullptr) break;
        p = &c->parent();
    }
    return h;
}

// gRefocusParent when the page or sheet that holds it is still loaded in the
// program's workbook; nullptr otherwise.  Compares addresses only, so a
// stale target is never dereferenced.
Object* liveRefocusParent() {
    const RefocusHandle& h = gRefocusHandle;
    if (gRefocusParent == nullptr || h.parent != gRefocusParent) return nullptr;
    if (h.page != nullptr) {
        host::UserForms& forms = hostApp().userForms();
        for (std::int32_t i = 0; i < forms.count(); ++i)
            if (&forms.item(i) == h.page) return gRefocusParent;
        return nullptr;
    }
    if (h.sheet != nullptr) {
        host::Workbook& wb = programWorkbook();
        for (std::int32_t i = 1; i <= wb.sheetCount(); ++i)
            if (&wb.sheet(i) == h.sheet) return gRefocusParent;
    }
    return nullptr;
}

// container.Controls(name) for a page, a frame or page of a multi-page, or
// a worksheet.
host::Control& controlIn(Object* container, const std::string& name) {
    if (container == nullptr) raise(err::ObjectVariableNotSet);
    if (auto* page = dynamic_cast<host::UserForm*>(container)) return page->control(name);
    if (auto* c = dynamic_cast<host::Control*>(container)) return c->control(name);
    if (auto* sheet = dynamic_cast<host::Sheet*>(container)) return sheet->control(name);
    raise(err::MemberNotSupported);
}

void screenOff(Resume& r) {
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
}

// The box: prompt unchanged, the style as a whole number, the one title; the
// answer into gMessageAnswer (kept as it was when the box cannot be shown).
void showBox(Resume& r, const Variant& prompt, const Variant& buttons) {
    r.set("MsgBox", gMessageAnswer, [&] { return hostApp().msgBox(CStr(prompt), CLng(buttons), gMessageTitle); });
}

void boxClearingFlag(const char* procedure, const Variant& prompt, const Variant& buttons, std::int16_t& flag) {
    Resume r(procedure);
    screenOff(r);
    InitMsg();
    showBox(r, prompt, buttons);
    if (gMessageAnswer == host::vbOK) flag = 0;
}

void boxFocusingNext(const char* procedure, Object* page, const Variant& prompt, const Variant& buttons) {
    Resume r(procedure);
    screenOff(r);
    showBox(r, prompt, buttons);
    if (gMessageAnswer == host::vbOK) r.step("cmdNex.SetFocus", [page] { controlIn(page, "cmdNex").setFocus(); });
}

void refocus(const char* procedure) {
    Resume r(procedure);
    r.step("Now", [] {
        const double now = hostApp().now();
        std::erase_if(gPendingRefocus, [now](double t) { return t <= now; });
    });
    if (gRefocusParent == nullptr) return;
    r.step("SetFocus", [] {
        if (Object* parent = liveRefocusParent()) controlIn(parent, gRefocusControlName).setFocus();
    });
}

void boxChoosingPage(const char* procedure, bool clearDrawingOptions, const Variant& prompt,
                     const Variant& buttons, std::int16_t& state, const std::string& formA,
                     const std::string& formB) {
    Resume r(procedure);
    screenOff(r);
    InitMsg();
    showBox(r, prompt, buttons);
    std::string next;
    if (gMessageAnswer == host::vbOK) {
        next = state == 0 ? formB : formA;
    } else {
        if (clearDrawingOptions) {
            // Each assignment may run the boxes' click procedures.
            r.step("chkCADDra", [] { hostApp().userForms().form(kMaterialsPage).control("chkCADDra").setValue(false); });
            r.step("chkCADBBS", [] { hostApp().userForms().form(kMaterialsPage).control("chkCADBBS").setValue(false); });
            r.step("chkCADBBS.Enabled",
                   [] { hostApp().userForms().form(kMaterialsPage).control("chkCADBBS").setEnabled(false); });
        }
        next = formA;
        state = 3;
    }
    HideShowForm(0, next);
}

}  // namespace

std::string JoinLines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& line : lines) {
        if (&line != lines.begin()) out += CrLf();
        out += line;
    }
    return out;
}

void InitMsg() {
    Resume r("InitMsg");
    screenOff(r);
    gMessageInformation = Variant(kStyleInformation);
    gMessageWarning = Variant(kStyleWarning);
    gMessageCritical = Variant(kStyleCritical);
    gMessageInformationOkCancel = Variant(kStyleInformationOkCancel);
    gMessageWarningOkCancel = Variant(kStyleWarningOkCancel);
    gMessageCriticalOkCancel = Variant(kStyleCriticalOkCancel);
    gMessageQuestionYesNoCancel = Variant(kStyleQuestionYesNoCancel);
    gMessageQuestionYesNo = Variant(kStyleQuestionYesNo);
    gMessageTitle = kMessageTitle;
}

void WinSetMsg() {
    hostApp().setScreenUpdating(false);
    Resume r("WinSetMsg");
    r.step("InitMsg", [] { InitMsg(); });
}

void MsgBoxApp(const Variant& prompt, const Variant& buttons, std::int16_t& flag) {
    boxClearingFlag("MsgBoxApp", prompt, buttons, flag);
}

void DisplayMsg(const Variant& prompt, const Variant& buttons, std::int16_t& flag) {
    boxClearingFlag("DisplayMsg", prompt, buttons, flag);
}

void MsgBoxPlain(const Variant& prompt, const Variant& buttons) {
    Resume r("MsgBoxPlain");
    screenOff(r);
    showBox(r, prompt, buttons);
}

void MsgAndFocusNext(Object* page, const Variant& prompt, const Variant& buttons) {
    boxFocusingNext("MsgAndFocusNext", page, prompt, buttons);
}

void MsgAndFocusNext2(Object* page, const Variant& prompt, const Variant& buttons) {
    boxFocusingNext("MsgAndFocusNext2", page, prompt, buttons);
}

void MsgAndRefocus(const Variant& prompt, const Variant& buttons, host::Control* control) {
    Resume r("MsgAndRefocus");
    screenOff(r);
    showBox(r, prompt, buttons);
    r.step("Parent", [control] {
        if (control == nullptr) raise(err::ObjectVariableNotSet);
        Object* parent = &control->parent();
        RefocusHandle h = handleFor(parent);
        gRefocusParent = parent;
        gRefocusHandle = h;
    });
    if (gMessageAnswer != host::vbOK) return;
    r.step("Name", [control] {
        if (control == nullptr) raise(err::ObjectVariableNotSet);
        gRefocusControlName = control->name();
    });
    r.step("OnTime", [] {
        const double when = hostApp().now() + kRefocusDelay;
        hostApp().onTime(when, kRefocusProcedure);
        gPendingRefocus.push_back(when);
    });
}

void RefocusAnyControl() { refocus("RefocusAnyControl"); }

void RefocusAnyControl2() { refocus("RefocusAnyControl2"); }

void MsgAndGoToSheet(const std::string& sheetName, const Variant& prompt, const Variant& buttons) {
    Resume r("MsgAndGoToSheet");
    screenOff(r);
    showBox(r, prompt, buttons);
    if (gMessageAnswer != host::vbOK) return;
    // The user may have made another workbook active meanwhile: the sheet
    // is one of the program's workbook, brought to the front with it.
    r.step("Workbook.Activate", [] {
        host::Workbook& wb = programWorkbook();
        if (hostApp().activeWorkbook() != &wb) wb.activate();
    });
    r.step("Activate", [&sheetName] { programWorkbook().sheet(sheetName).activate(); });
    r.step("Select", [] {
        host::Sheet* active = programWorkbook().activeSheet();
        if (active == nullptr) raise(err::ObjectVariableNotSet);
        active->cells(2, 1)->select();
    });
}

void MsgAndNextForm(const Variant& prompt, const Variant& buttons, std::int16_t& state, const std::string& formA,
                    const std::string& formB) {
    boxChoosingPage("MsgAndNextForm", false, prompt, buttons, state, formA, formB);
}

void MsgAndCADNextForm(const Variant& prompt, const Variant& buttons, std::int16_t& state,
                       const std::string& formA, const std::string& formB) {
    boxChoosingPage("MsgAndCADNextForm", true, prompt, buttons, state, formA, formB);
}

void MsgAndBackToMat(Object* page, Object*, const Variant& prompt, const Variant& buttons) {
    Resume r("MsgAndBackToMat");
    screenOff(r);
    gErrorFlag = 0;
    showBox(r, prompt, buttons);
    if (gMessageAnswer == host::vbYes) {
        HideShowForm(0, kMaterialsPage);
        r.step("btn.SetFocus", [page] { controlIn(page, "btn").setFocus(); });
    } else if (gMessageAnswer == host::vbNo) {
        HideShowForm(0, kMaterialsPage);
        r.step("cmdDef.SetFocus", [page] { controlIn(page, "cmdDef").setFocus(); });
    }
    gErrorFlag = 1;
}

void DisableCloseMsg(std::int16_t& cancel, std::int16_t closeMode) {
    Resume r("DisableCloseMsg");
    screenOff(r);
    InitMsg();
    if (closeMode != 0) return;
    gMessageText = Variant(kCloseBoxMessage);
    MsgBoxApp(gMessageText, gMessageInformation, gErrorFlag);
    cancel = kTrue;
}

void CancelOnTime() {
    Resume r("CancelOnTime");
    for (double when : gPendingRefocus) r.step("OnTime", [when] { hostApp().onTime(when, kRefocusProcedure, false); });
    gPendingRefocus.clear();
}

}  // namespace kb::shell
