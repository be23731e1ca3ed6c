/*
 * Handles the materials page's own buttons. Defaults and Clear write fixed texts and ticks and
 * leave screen updating as it is, while the other procedures turn it off. The drawing toggle ties
 * the schedule box to the drawing box and hands off to the layer page. Defaults reads the
 * dimensions page's wall ticks to decide whether the wall unit weight gets a value. Go matches the
 * page-list text against kPageList and resolves "Effective Length" at jump time from the
 * design-code page's option ticks.
 */
#include "forms/input/materials_page.h"

#include <string>

#include "core/convert.h"
#include "engine/publics.h"
#include "forms/input/dimensions_page.h"
#include "forms/input/input_texts.h"
#include "forms/page_frame.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/reaction_sheet.h"

namespace kb::forms::input {

namespace {

// One text per control, set in order.
struct TextValue {
    const char* control;
    const char* text;
};

// Each set is its own step, so a control that fails is skipped and the remaining ones are still
// written.
void setTexts(PageControls& c, std::initializer_list<TextValue> values) {
    for (const TextValue& v : values) c.set(v.control, Variant(v.text));
}

// The drawing boxes unticked (the toggle runs when the drawing box was
// ticked) and the schedule box disabled.
void noDrawing(PageControls& c) {
    // Unticking may raise the toggle, which also unticks and disables chkCADBBS; the next two
    // lines repeat this so it holds even when no toggle ran.
    c.set("chkCADDra", Variant(false));
    c.set("chkCADBBS", Variant(false));
    c.enable("chkCADBBS", false);
}

// The effective-length page of the first ticked design-code option, tested
// US, BS, EU, IS, IE; "" when none is ticked.
std::string effectiveLengthPage(Resume& r) {
    for (const shell::EffLenPageOfCode& entry : shell::kEffLenPageOfCode) {
        const char* option = entry.option;
        // A failing read counts as held, so an option that cannot be read yields its page.
        if (r.test(option, [&] { return IsTrue(PageNamed(shell::kDesignCodePage).control(option).value()); }))
            return entry.page;
    }
    return "";
}

// The page list: the texts the go button accepts, compared exactly, in
// order, and where each leads.
enum class Jump { Page, ReactionSheet, EffectiveLength };
struct PageListEntry {
    const char* text;
    Jump jump;
    const char* page;
};
// "Support Reactions" and "Effective Length" carry no fixed page; their targets are chosen in
// Mat_cmdNav_Click.
constexpr PageListEntry kPageList[] = {
    {"Project Information", Jump::Page, shell::kProjectPage},
    {"Design Code", Jump::Page, shell::kDesignCodePage},
    {"Support Reactions", Jump::ReactionSheet, nullptr},
    {"Column Orientation", Jump::Page, shell::kOrientationPage},
    {"Effective Length", Jump::EffectiveLength, nullptr},
    {"Design Options", Jump::Page, shell::kDesignOptionsPage},
    {"Dimensions", Jump::Page, shell::kDimensionsPage},
    {"Materials & Rates", Jump::Page, shell::kMaterialsPage},
};

}  // namespace

void Mat_cmdDef_Click(host::UserForm& page) {
    PageProc p("cmdDef_Click", page, PageProc::Screen::Untouched);
    PageControls& c = p.own;
    setTexts(c, {{"cmbLis", "Project Information"},
                 {"cmbFy", "500"},
                 {"cmbMinDia", "12"},
                 {"txtSpaMin", "75"},
                 {"txtSpaMax", "200"},
                 {"cmbTieFy", "500"},
                 {"cmbTieMinDia", "8"},
                 {"txtTieSpaMin", "100"},
                 {"txtTieSpaMax", "300"}});
    PageControls dims = p.on(shell::kDimensionsPage);
    // No wall only when both ticks are off, and an unreadable tick counts as no wall. For example,
    // with the LX wall ticked, "20" is written and the box is enabled.
    const bool noWall = p.r.test("walls", [&] {
        return !IsTrue(dims[kAxisLX.wall].value()) && !IsTrue(dims[kAxisLZ.wall].value());
    });
    c.set("txtWallDen", Variant(noWall ? "" : "20"));
    c.enable("txtWallDen", !noWall);
    setTexts(c, {{"cmbFcu", "35"}, {"txtCover", "40"}, {"txtRatCon", "65"}, {"txtRatSte", "1000"}, {"txtRatFor", "6"}});
    // Selecting the option runs its handler, which empties the footing
    // inputs: they are filled after it.
    c.set("optProBOQ", Variant(true));
    setTexts(c, {{"txtFooThi", "500"}, {"cmbFooBarDia", "20"}, {"txtFooBarCov", "75"}});
    c.set("chkFooStaBar", Variant(true));
    // If the drawing box was ticked, its toggle runs the unticked branch, which also resets
    // gErrorFlag to 0 and shows no prompt.
    noDrawing(c);
    c.set("cmbPedTyp", Variant("1"));
    c.set("chkPdf", Variant(true));
    c.set("chkUpdPro", Variant(true));
}

void Mat_cmdCle_Click(host::UserForm& page) {
    PageProc p("cmdCle_Click", page, PageProc::Screen::Untouched);
    PageControls& c = p.own;
    for (const char* name : {"cmbLis", "cmbFy", "cmbMinDia", "txtSpaMin", "txtSpaMax", "cmbTieFy", "cmbTieMinDia",
                             "txtTieSpaMin", "txtTieSpaMax", "txtWallDen", "cmbFcu", "txtCover", "txtRatCon",
                             "txtRatSte", "txtRatFor"})
        c.empty(name);
    c.set("optSkiBOQ", Variant(true));
    for (const char* name : {"txtFooThi", "cmbFooBarDia", "txtFooBarCov"}) c.empty(name);
    c.set("chkFooStaBar", Variant(false));
    noDrawing(c);
    c.set("chkPdf", Variant(false));
    c.empty("cmbPedTyp");
    c.set("chkUpdPro", Variant(false));
}

void Mat_chkCADDra_Click(host::UserForm& page) {
    PageProc p("chkCADDra_Click", page);
    PageControls& c = p.own;
    shell::InitMsg();
    // Cleared so that a refusal's flag 3, set later, is the only value left.
    gErrorFlag = 0;
    const bool on = c.ticked("chkCADDra");
    c.set("chkCADBBS", Variant(on));
    c.enable("chkCADBBS", on);
    // The unticked case only updates the schedule box; no prompt is shown.
    if (!on) return;
    gMessageText = Variant(kDrawingSettingsPrompt);
    // A refusal comes back to this page.  Unticking the drawing box there
    // runs this toggle once more, nested; the refusal's flag 3 is set after.
    shell::MsgAndCADNextForm(gMessageText, gMessageInformationOkCancel, gErrorFlag, shell::kMaterialsPage,
                             shell::kLayerPage);
}

void Mat_chkFooStaBar_Click(host::UserForm& page) {
    PageProc p("chkFooStaBar_Click", page);
    p.own.caption("chkFooStaBar", p.own.ticked("chkFooStaBar") ? "Yes" : "No");
}

void Mat_cmdPre_Click(host::UserForm& page) {
    PageProc p("cmdPre_Click", page);
    shell::HideShowForm(0, shell::kDimensionsPage);
}

void Mat_cmdHel_Click(host::UserForm&) { ShowTips("cmdHel_Click", MaterialsTips()); }

void Mat_cmdNav_Click(host::UserForm& page) {
    PageProc p("cmdNav_Click", page);
    std::string text;
    // If the read fails, text stays empty and the procedure returns without a jump.
    p.r.set("cmbLis", text, [&] { return CStr(p.own["cmbLis"].value()); });
    if (text.empty()) return;
    gTempText = text;
    for (const PageListEntry& e : kPageList) {
        // Exact, case-sensitive match: "dimensions" matches no entry, so the loop ends without a
        // jump.
        if (gTempText != e.text) continue;
        if (e.jump == Jump::ReactionSheet) {
            shell::GoToSheet(shell::kReactionSheetName);
        } else {
            // The target is empty when no design-code option is ticked, and then nothing is shown.
            const std::string target = e.jump == Jump::EffectiveLength ? effectiveLengthPage(p.r) : e.page;
            if (!target.empty()) shell::HideShowForm(0, target);
        }
        // Stops at the first match, so only one jump happens.
        return;
    }
}

}  // namespace kb::forms::input
