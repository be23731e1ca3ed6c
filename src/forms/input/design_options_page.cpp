/*
 * Handles the design-options page's controls. Defaults and Clear push one OptionValues set through
 * applyValues, and the pedestal list's change handler switches the two growth options. Next runs
 * the validator, which stops at the first failing check and sets gErrorFlag to 1 through
 * FailRefocus, then reads that flag to decide whether to go on. For design code IE only, Next
 * enables the dimensions page's tie-beam bar lists; for any other code it disables and empties
 * them before showing that page.
 */
#include "forms/input/design_options_page.h"

#include "core/convert.h"
#include "engine/publics.h"
#include "forms/input/input_texts.h"
#include "forms/page_frame.h"
#include "shell/codes.h"
#include "shell/efflen_pages.h"
#include "shell/messages.h"
#include "shell/navigation.h"

namespace kb::forms::input {

namespace {

// The pedestal-list text that enables both growth options; Defaults writes it into the list.
constexpr const char* kEconomicalItem = "Eco";

// The values Defaults and Clear give the page, in their order; the load
// boxes are not touched.  Setting the list's text runs its change handler
// when the text changes.
struct OptionValues {
    bool stressIncrease;
    bool fourSide;
    const char* sizeStep;
    const char* tieStep;
    const char* pedestal;
};

// optEconomical is set before cmbPedNum, so a change handler raised by the list still leaves
// economical growth selected. Clear's "" then disables both growth options and Defaults' "Eco"
// enables them. Both value sets end with the cross-tie option on No.
void applyValues(host::UserForm& page, const char* procedure, const OptionValues& v) {
    PageProc p(procedure, page);
    PageControls& c = p.own;
    c.set("chkAllStrInc", Variant(v.stressIncrease));
    c.set("chkFouSid", Variant(v.fourSide));
    c.set("txtRoVPedSiz", Variant(v.sizeStep));
    c.set("txtRoVTieSpa", Variant(v.tieStep));
    c.set("optEconomical", Variant(true));
    c.set("cmbPedNum", Variant(v.pedestal));
    c.set("optCroTieNo", Variant(true));
}

// Empty, no number, or outside [low, high].
bool stepFails(PageControls& c, const char* name, double low, double high) {
    // Both ends are accepted: for the size step (50 to 100), "50" and "100" pass, while "40", ""
    // and "abc" fail.
    return NumberFails(c, name, [=](double x) { return x >= low && x <= high; });
}

}  // namespace

void DesOpt_cmbPedNum_Change(host::UserForm& page) {
    PageProc p("cmbPedNum_Change", page);
    PageControls& c = p.own;
    // hasText is a test, so a list that cannot be read counts as "Eco" and enables both options.
    const bool eco = c.hasText("cmbPedNum", kEconomicalItem);
    // Every change selects economical growth, whatever the new text is.
    c.set("optUniform", Variant(false));
    c.set("optEconomical", Variant(true));
    c.enable("optUniform", eco);
    c.enable("optEconomical", eco);
}

void DesOpt_cmdCle_Click(host::UserForm& page) { applyValues(page, "cmdCle_Click", {false, false, "", "", ""}); }

void DesOpt_cmdDef_Click(host::UserForm& page) {
    applyValues(page, "cmdDef_Click", {true, true, "50", "25", kEconomicalItem});
}

void DesOpt_InpVal(host::UserForm& page) {
    Validation p("InpVal", page);
    PageControls& c = p.own;
    const Variant& style = gMessageWarningOkCancel;
    if (c.notTicked("chkFouSid")) return FailRefocus(p, kFourSideMessage, style, "chkFouSid");
    // One test step: if reading any load box raises, the step counts as held, which means no
    // loads.
    const bool noLoads = p.r.test("loads", [&] {
        for (const char* name : kLoadBoxes)
            if (IsTrue(c[name].value())) return false;
        return true;
    });
    if (noLoads) return FailRefocus(p, kNoLoadsMessage, style, "chkFx");
    if (stepFails(c, "txtRoVPedSiz", kSizeStepMin, kSizeStepMax))
        return FailRefocus(p, kSizeStepMessage, style, "txtRoVPedSiz");
    if (stepFails(c, "txtRoVTieSpa", kTieStepMin, kTieStepMax))
        return FailRefocus(p, kTieStepMessage, style, "txtRoVTieSpa");
    // Last check, so an empty pedestal list is reported only after both round-off steps passed.
    if (c.hasText("cmbPedNum", "")) return FailRefocus(p, kPedestalSelectionMessage, style, "cmbPedNum");
}

void DesOpt_cmdNex_Click(host::UserForm& page) {
    PageProc p("cmdNex_Click", page);
    DesOpt_InpVal(page);
    // gErrorFlag is 1 only when a check failed; the page then stays open and the validator
    // refocuses the failing control.
    if (gErrorFlag == 1) return;
    // If GetDesCod leaves the value at 0, the else branch runs and the bar lists are disabled.
    std::int16_t code = 0;
    shell::GetDesCod(code);
    PageControls dims = p.on(shell::kDimensionsPage);
    if (code == shell::kDesignCodeIE) {
        for (const char* name : kTieBeamBarLists) dims.enable(name, true);
    } else {
        // Any non-IE code disables and empties all eight lists, so IE bar choices do not carry
        // over.
        for (const char* name : kTieBeamBarLists) dims.enableEmpty(name, false);
    }
    shell::HideShowForm(0, shell::kDimensionsPage);
}

void DesOpt_cmdPre_Click(host::UserForm& page) {
    PageProc p("cmdPre_Click", page);
    // The effective-length page name for the chosen code goes into gFormName, and that page is
    // then shown.
    shell::GetEffLenForm(gFormName);
    shell::HideShowForm(0, gFormName);
}

void DesOpt_cmdHel_Click(host::UserForm&) { ShowTips("cmdHel_Click", DesignOptionsTips()); }

}  // namespace kb::forms::input
