/*
 * Handles the design-code and column-orientation input pages: each has a validation, a Next that
 * stops when validation sets gErrorFlag to 1, a Previous and a tips button. Next from the design
 * code and Previous from orientation both go through goToReactionSheet, which recounts the
 * reaction table, clears its min/max rows and brings that sheet forward. Next from orientation
 * opens whichever effective-length page the shell selects.
 */
#include "forms/input/design_code_page.h"

#include "engine/engine.h"
#include "engine/publics.h"
#include "forms/input/input_texts.h"
#include "forms/page_frame.h"
#include "shell/codes.h"
#include "shell/efflen_pages.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/reaction_sheet.h"

namespace kb::forms::input {

namespace {

constexpr const char* kShowMinMaxBox = "chkShoMax";
// The six orientation choices; Axe_InpVal needs at least one of them ticked.
constexpr const char* kOrientationOptions[] = {"optAxe1", "optAxe2", "optAxe3", "optAxe4", "optAxe5", "optAxe6"};

// The reaction table counted afresh, its minimum and maximum rows taken away
// (unticking the sheet's box runs its own handler), then the sheet alone on
// view, active, with A2 selected.  Continues past errors.
void goToReactionSheet(Resume& r) {
    // The counts are refreshed into the globals before ClrSupReaFmt uses them.
    shell::GetSupReaCou(gNodeCount, gLoadCombinationCount);
    r.step(kShowMinMaxBox, [] {
        engine::programWorkbook().sheet(shell::kReactionSheetName).control(kShowMinMaxBox).setValue(Variant(false));
    });
    shell::ClrSupReaFmt(gNodeCount, gLoadCombinationCount);
    // gSheetName is set before GoToSheet and the later activation step, which both read it.
    gSheetName = shell::kReactionSheetName;
    shell::GoToSheet(gSheetName);
    r.step("Activate", [] { engine::programWorkbook().sheet(gSheetName).activate(); });
    r.step("Select", [] {
        host::Sheet* active = engine::programWorkbook().activeSheet();
        // With no active sheet the step raises and fails through r rather than selecting a cell.
        if (active == nullptr) raise(err::ObjectVariableNotSet);
        active->cells(2, 1)->select();
    });
}

}  // namespace

// ---- design code ------------------------------------------------------------------------

void DesCod_InpVal(host::UserForm& page) {
    Validation p("InpVal", page);
    std::int16_t code = 0;
    shell::GetDesCod(code);
    // code starts at 0, so any value outside the US..IE range fails the check.
    if (code < shell::kDesignCodeUS || code > shell::kDesignCodeIE)
        FailFocusNext(p, kNoDesignCodeMessage, gMessageCritical);
}

void DesCod_cmdNex_Click(host::UserForm& page) {
    PageProc p("cmdNex_Click", page);
    shell::InitMsg();
    DesCod_InpVal(page);
    // Next goes on only when the validation did not leave gErrorFlag at 1.
    if (gErrorFlag == 1) return;
    goToReactionSheet(p.r);
}

void DesCod_cmdPre_Click(host::UserForm& page) {
    PageProc p("cmdPre_Click", page);
    shell::HideShowForm(0, shell::kProjectPage);
}

void DesCod_cmdHel_Click(host::UserForm&) { ShowTips("cmdHel_Click", DesignCodeTips()); }

// ---- column orientation -------------------------------------------------------------------

void Axe_InpVal(host::UserForm& page) {
    Validation p("InpVal", page);
    const bool none = p.r.test("optAxe", [&] {
        for (const char* name : kOrientationOptions)
            if (IsTrue(p.own[name].value())) return false;
        return true;
    });
    if (none) FailFocusNext(p, kNoOrientationMessage, gMessageCritical);
}

void Axe_cmdNex_Click(host::UserForm& page) {
    PageProc p("cmdNex_Click", page);
    Axe_InpVal(page);
    if (gErrorFlag == 1) return;
    p.r.step("ShowEffLenForm", [] { shell::ShowEffLenForm(); });
    // The page name is read into gFormName after ShowEffLenForm, and HideShowForm then shows that
    // page.
    shell::GetEffLenForm(gFormName);
    shell::HideShowForm(0, gFormName);
}

void Axe_cmdPre_Click(host::UserForm& page) {
    PageProc p("cmdPre_Click", page);
    // Previous takes the same route to the reaction sheet as the design-code page's Next.
    goToReactionSheet(p.r);
}

void Axe_cmdHel_Click(host::UserForm&) { ShowTips("cmdHel_Click", OrientationTips()); }

}  // namespace kb::forms::input
