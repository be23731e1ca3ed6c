// The materials page's own actions: Defaults and Clear with the handlers
// they raise, the drawing toggle (OK goes on to the layer page, Cancel
// comes back here), the starter-bar caption, Previous, and the page list.
#include <string>
#include <vector>

#include "fixtures/forms/input_pages.h"

namespace kb::formstest {
namespace {

const char* const kMatPage = "fmMat";
const char* const kPrompt = "Proceeding to layer, text, and dimension properties!";
// The four footing controls that are enabled, disabled and cleared together; footingEnabled checks
// all four, while footingTexts reads only the three that hold text, because the check box's
// caption is checked separately.
const std::vector<std::string> kFooting = {"txtFooThi", "cmbFooBarDia", "txtFooBarCov", "chkFooStaBar"};

// Joins the three footing texts with "|" so that one comparison covers them all; a page with all
// three empty gives "||".
std::string footingTexts(InputPages& s) {
    return s.text(kMatPage, "txtFooThi") + "|" + s.text(kMatPage, "cmbFooBarDia") + "|" + s.text(kMatPage, "txtFooBarCov");
}
// Returns true only when every footing control's enabled state equals on; the first control that
// differs returns false, so a false result does not mean the controls are all in the other state.
bool footingEnabled(InputPages& s, bool on) {
    for (const std::string& c : kFooting)
        if (s.enabled(kMatPage, c) != on) return false;
    return true;
}

// Defaults must give the same page whichever BOQ option was ticked before, so the body runs twice,
// each time on a fresh InputPages.
TEST(MaterialsPage, DefaultsFillThePage) {
    for (bool skipped : {true, false}) {
        SCOPED_TRACE(skipped ? "from Skip BOQ" : "from Prepare BOQ");
        InputPages s;
        // The LZ wall ticked on the dimensions page is what makes Defaults fill and enable the
        // wall-density box; the next test, with no wall, sees it emptied and disabled instead.
        s.set("fmDimInp", "chkWallLZO", Variant(true));  // the LZ wall alone
        s.show(kMatPage);
        // The page starts from the option under test, and Defaults ticks Prepare BOQ in both runs.
        s.set(kMatPage, skipped ? "optSkiBOQ" : "optProBOQ", Variant(true));
        // The drawing box is unticked beforehand, so no handler raises a box, and the empty
        // newBoxes at the end counts only what Defaults raised.
        s.set(kMatPage, "chkCADDra", Variant(false));
        s.click(kMatPage, "cmdDef");
        // Each control's text after Defaults; the control's name is streamed into a failure so
        // that it names the mismatching pair.
        const std::vector<std::pair<const char*, const char*>> texts = {
            {"cmbLis", "Project Information"}, {"cmbFy", "500"},     {"cmbMinDia", "12"},   {"txtSpaMin", "75"},
            {"txtSpaMax", "200"},              {"cmbTieFy", "500"},  {"cmbTieMinDia", "8"}, {"txtTieSpaMin", "100"},
            {"txtTieSpaMax", "300"},           {"txtWallDen", "20"}, {"cmbFcu", "35"},      {"txtCover", "40"},
            {"txtRatCon", "65"},               {"txtRatSte", "1000"}, {"txtRatFor", "6"},   {"cmbPedTyp", "1"}};
        for (const auto& [control, text] : texts) EXPECT_EQ(s.text(kMatPage, control), text) << control;
        EXPECT_TRUE(s.enabled(kMatPage, "txtWallDen"));
        EXPECT_TRUE(s.ticked(kMatPage, "optProBOQ"));
        // With Prepare BOQ ticked, the footing is filled and enabled as thickness 500, bar 20 and
        // cover 75, and the starter bar is ticked with the caption "Yes".
        EXPECT_EQ(footingTexts(s), "500|20|75");
        EXPECT_TRUE(footingEnabled(s, true));
        EXPECT_TRUE(s.ticked(kMatPage, "chkFooStaBar"));
        EXPECT_EQ(s.caption(kMatPage, "chkFooStaBar"), "Yes");
        EXPECT_FALSE(s.ticked(kMatPage, "chkCADDra"));
        EXPECT_FALSE(s.ticked(kMatPage, "chkCADBBS"));
        // The bar-schedule box follows the drawing box, so here it stays unticked and disabled.
        EXPECT_FALSE(s.enabled(kMatPage, "chkCADBBS"));
        EXPECT_TRUE(s.ticked(kMatPage, "chkPdf"));
        EXPECT_TRUE(s.ticked(kMatPage, "chkUpdPro"));
        EXPECT_TRUE(s.newBoxes().empty());
    }
}

// Here the wall density is filled and enabled by hand, then the drawing is ticked with OK
// answered, so Defaults must undo both.
TEST(MaterialsPage, DefaultsWithoutAWallAndWithTheDrawingTicked) {
    InputPages s;
    s.show(kMatPage);
    s.set(kMatPage, "txtWallDen", Variant("18"));
    s.control(kMatPage, "txtWallDen").setEnabled(true);
    s.control(kMatPage, "lblWalDen").setEnabled(true);
    // The answer is preset, so the box raised by ticking the drawing returns OK.
    s.answer(BoxAnswer::OK);
    s.tick(kMatPage, "chkCADDra", true);
    // OK moves on to the layer page, as the toggle test shows, so the materials page is shown
    // again before Defaults is clicked.
    s.show(kMatPage);
    // Drains the boxes raised so far, so the check at the end sees only what Defaults raised.
    s.newBoxes();
    s.click(kMatPage, "cmdDef");
    // No wall is ticked on the dimensions page, so Defaults empties and disables the density box.
    EXPECT_EQ(s.text(kMatPage, "txtWallDen"), "");
    EXPECT_FALSE(s.enabled(kMatPage, "txtWallDen"));
    EXPECT_TRUE(s.enabled(kMatPage, "lblWalDen")) << "Defaults leaves the label alone";
    EXPECT_FALSE(s.ticked(kMatPage, "chkCADDra"));
    EXPECT_FALSE(s.ticked(kMatPage, "chkCADBBS"));
    EXPECT_FALSE(s.enabled(kMatPage, "chkCADBBS"));
    EXPECT_TRUE(s.newBoxes().empty()) << "unticking the drawing asks nothing";
}

TEST(MaterialsPage, ClearEmptiesThePageAndSkipsTheBillOfQuantities) {
    InputPages s;
    s.show(kMatPage);
    // Defaults runs first, so every control has something for Clear to empty.
    s.click(kMatPage, "cmdDef");
    // The box is enabled by hand, so the check below can tell that Clear leaves its enabled state
    // as it finds it.
    s.control(kMatPage, "txtWallDen").setEnabled(true);
    s.click(kMatPage, "cmdCle");
    for (const char* c : {"cmbLis", "cmbFy", "cmbMinDia", "txtSpaMin", "txtSpaMax", "cmbTieFy", "cmbTieMinDia",
                          "txtTieSpaMin", "txtTieSpaMax", "txtWallDen", "cmbFcu", "txtCover", "txtRatCon",
                          "txtRatSte", "txtRatFor", "cmbPedTyp"})
        EXPECT_EQ(s.text(kMatPage, c), "") << c;
    EXPECT_TRUE(s.enabled(kMatPage, "txtWallDen")) << "its enabled state is kept";
    // Clear ticks Skip BOQ, which empties and disables the four footing controls and sets the
    // starter-bar caption to "No".
    EXPECT_TRUE(s.ticked(kMatPage, "optSkiBOQ"));
    EXPECT_EQ(footingTexts(s), "||");
    EXPECT_TRUE(footingEnabled(s, false));
    EXPECT_EQ(s.caption(kMatPage, "chkFooStaBar"), "No");
    for (const char* c : {"chkFooStaBar", "chkCADDra", "chkCADBBS", "chkPdf", "chkUpdPro"})
        EXPECT_FALSE(s.ticked(kMatPage, c)) << c;
    EXPECT_FALSE(s.enabled(kMatPage, "chkCADBBS"));
}

TEST(MaterialsPage, TheStarterBarCaptionFollowsItsTick) {
    InputPages s;
    s.show(kMatPage);
    // Prepare BOQ is ticked first, as after Defaults, where the footing controls are left enabled.
    s.set(kMatPage, "optProBOQ", Variant(true));
    // Each click flips the tick, starting from unticked, so the caption reads "Yes" after the
    // first click and "No" after the second.
    s.click(kMatPage, "chkFooStaBar");
    EXPECT_EQ(s.caption(kMatPage, "chkFooStaBar"), "Yes");
    s.click(kMatPage, "chkFooStaBar");
    EXPECT_EQ(s.caption(kMatPage, "chkFooStaBar"), "No");
}

TEST(MaterialsPage, TheDrawingToggleGoesOnToTheLayerPageOnOK) {
    InputPages s;
    s.show(kMatPage);
    s.set(kMatPage, "optSkiBOQ", Variant(true));
    // Set to 1 so the check at the end shows that ticking with OK resets the error flag to 0.
    gErrorFlag = 1;
    s.answer(BoxAnswer::OK);
    s.tick(kMatPage, "chkCADDra", true);
    // newBoxes returns the boxes raised since its last call: exactly one, the drawing prompt, is
    // expected.
    const auto boxes = s.newBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, kPrompt);
    EXPECT_EQ(boxes[0].style, 65);
    // OK shows the layer page alone; the materials page is not among the shown pages.
    EXPECT_EQ(s.shownPages(), std::vector<std::string>{"fmLaySet"});
    EXPECT_EQ(s.shownSheets(), std::vector<std::string>{"ZIZ Oduvuver"});
    EXPECT_TRUE(s.ticked(kMatPage, "chkCADDra"));
    EXPECT_TRUE(s.ticked(kMatPage, "chkCADBBS"));
    EXPECT_TRUE(s.enabled(kMatPage, "chkCADBBS"));
    EXPECT_EQ(gErrorFlag, 0);
    EXPECT_TRUE(s.ticked(kMatPage, "optSkiBOQ")) << "the bill-of-quantities option is not changed";
}

// A refusal comes back to the materials page (not to a page that does not
// exist, which would leave none shown), both drawing boxes unticked.
TEST(MaterialsPage, TheDrawingToggleComesBackHereOnCancel) {
    InputPages s;
    s.show(kMatPage);
    // With Cancel, the handler unticks the drawing box itself; that nested untick runs the handler
    // again, and that run must raise no second box.
    s.answer(BoxAnswer::Cancel);
    s.tick(kMatPage, "chkCADDra", true);
    EXPECT_EQ(s.newBoxes().size(), 1u) << "the nested untick asks nothing";
    EXPECT_EQ(s.shownPages(), std::vector<std::string>{kMatPage});
    EXPECT_EQ(s.shownSheets(), std::vector<std::string>{"ZIZ Oduvuver"});
    EXPECT_FALSE(s.ticked(kMatPage, "chkCADDra"));
    EXPECT_FALSE(s.ticked(kMatPage, "chkCADBBS"));
    EXPECT_FALSE(s.enabled(kMatPage, "chkCADBBS"));
    // A refusal leaves the error flag at 3.
    EXPECT_EQ(gErrorFlag, 3);
    // Unticking by hand asks nothing and closes the schedule.
    s.answer(BoxAnswer::OK);
    // Ticking with OK moves to the layer page, so the materials page is shown again before the
    // untick by hand.
    s.tick(kMatPage, "chkCADDra", true);
    s.show(kMatPage);
    s.tick(kMatPage, "chkCADDra", false);
    // newBoxes was last drained after the Cancel, so this single box is the OK tick's own; the
    // untick added none.
    EXPECT_EQ(s.newBoxes().size(), 1u);
    EXPECT_FALSE(s.enabled(kMatPage, "chkCADBBS"));
    EXPECT_EQ(gErrorFlag, 0);
}

TEST(MaterialsPage, PreviousShowsTheDimensionsPage) {
    InputPages s;
    s.show(kMatPage);
    // Set to 1 to show that Previous leaves the error flag as it finds it.
    gErrorFlag = 1;
    s.click(kMatPage, "cmdPre");
    EXPECT_EQ(s.shownPages(), std::vector<std::string>{"fmDimInp"});
    EXPECT_EQ(gErrorFlag, 1);
}

// ---- the page list ---------------------------------------------------------------------------

TEST(PageList, JumpsToThePageNamedExactly) {
    // Only the list's exact texts jump; an empty text, a different case or a trailing blank leaves
    // the materials page shown. Support Reactions shows a sheet and no page. Effective Length
    // picks its page from the ticked design code: IE shares the IS page, and with no code ticked
    // the page stays.
    struct Case {
        const char* text;
        const char* code;  // the design-code option ticked (nullptr: none)
        std::vector<std::string> pages;  // shown after the jump
        std::vector<std::string> sheets;
    } cases[] = {
        {"", "optDesCodIS", {"fmMat"}, {"ZIZ Oduvuver"}},
        {"project information", "optDesCodIS", {"fmMat"}, {"ZIZ Oduvuver"}},
        {"Design Code ", "optDesCodIS", {"fmMat"}, {"ZIZ Oduvuver"}},
        {"Project Information", "optDesCodIS", {"fmProInf"}, {"ZIZ Oduvuver"}},
        {"Design Code", "optDesCodIS", {"fmDesCod"}, {"ZIZ Oduvuver"}},
        {"Support Reactions", "optDesCodIS", {}, {"Support Reactions"}},
        {"Column Orientation", "optDesCodIS", {"fmAxe"}, {"ZIZ Oduvuver"}},
        {"Effective Length", "optDesCodIE", {"fmEffLenIS"}, {"ZIZ Oduvuver"}},
        {"Effective Length", "optDesCodBS", {"fmEffLenBS"}, {"ZIZ Oduvuver"}},
        {"Effective Length", "optDesCodEU", {"fmEffLenEU"}, {"ZIZ Oduvuver"}},
        {"Effective Length", nullptr, {"fmMat"}, {"ZIZ Oduvuver"}},
        {"Design Options", "optDesCodIS", {"fmDesOpt"}, {"ZIZ Oduvuver"}},
        {"Dimensions", "optDesCodIS", {"fmDimInp"}, {"ZIZ Oduvuver"}},
        {"Materials & Rates", "optDesCodIS", {"fmMat"}, {"ZIZ Oduvuver"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        InputPages s;
        // IS is unticked first, so a case's own code is the only one ticked, and a nullptr case
        // leaves none.
        s.set("fmDesCod", "optDesCodIS", Variant(false));
        if (c.code) s.set("fmDesCod", c.code, Variant(true));
        s.show(kMatPage);
        s.set(kMatPage, "cmbLis", Variant(c.text));
        s.click(kMatPage, "cmdNav");
        EXPECT_EQ(s.shownPages(), c.pages);
        EXPECT_EQ(s.shownSheets(), c.sheets);
        // The jump reads the list's text without changing it.
        EXPECT_EQ(s.text(kMatPage, "cmbLis"), c.text) << "the list's text stays";
        EXPECT_TRUE(s.newBoxes().empty());
    }
}

// The list's own items are the texts the jump accepts.
TEST(PageList, EveryItemOfTheListLeadsSomewhere) {
    InputPages s;
    mem::MemControl& list = s.control(kMatPage, "cmbLis");
    // The list is expected to hold seven items.
    ASSERT_EQ(list.listCount(), 7);
    for (std::int32_t i = 0; i < list.listCount(); ++i) {
        SCOPED_TRACE(list.listItem(i));
        s.show(kMatPage);
        s.show(kMatPage);
        // The value is set on the control itself, from the list's own item text, so the typed text
        // matches exactly.
        list.setValue(Variant(list.listItem(i)));
        s.click(kMatPage, "cmdNav");
        // Each item leads away from the page, whether it shows a page or a sheet.
        EXPECT_FALSE(s.shown(kMatPage));
    }
}

}  // namespace
}  // namespace kb::formstest
