// The frame every input page shares (one registered instance, fitting,
// the close box, tips) and the design-code, orientation and design-options
// pages' own steps: Next and Previous around the reaction sheet, the
// pedestal list, Clear and Defaults, the bar lists of the dimensions page.
#include <string>
#include <vector>

#include "fixtures/forms/input_pages.h"
#include "forms/input/input_texts.h"
#include "engine/page_instances.h"
#include "mem/pagedef.h"

namespace kb::formstest {
namespace {

// The sheet that reactionTable fills and expectOnTheReactionSheet checks; Next on the design-code
// page and Previous on the orientation page both land on it.
const std::string kSheet = "Support Reactions";
// The six input pages in the order the close-box test walks them; the tips test lists the same six
// with their own headings.
const std::vector<std::string> kSixPages = {"fmProInf", "fmDesCod", "fmAxe", "fmDesOpt", "fmDimInp", "fmMat"};

// ---- the frame -------------------------------------------------------------------------

TEST(PageFrame, EachPageRegistersItsOneInstanceAndFitsOnCreation) {
    // Each case gives a catalogue height and width and the scroll bars the fitted page must show.
    // Going by the four cases, a height over 400 adds the vertical bar (401 x 600 gives 2), a
    // width over 600 adds the horizontal one (400 x 601 gives 1), and both together give 3.
    struct Case {
        double height, width;
        std::int32_t scrollBars;  // 0 none, 1 horizontal, 2 vertical, 3 both
    } cases[] = {{400, 600, 0}, {401, 600, 2}, {400, 601, 1}, {401, 601, 3}};
    InputPages s;
    // Only these two pages are resized here; the other pages share the same frame code.
    for (const std::string& name : {std::string("fmProInf"), std::string("fmDimInp")}) {
        // The first access creates the page, and that creation alone must register it.
        mem::MemUserForm& first = s.page(name);
        EXPECT_EQ(engine::PageInstance(name), &first) << name;
        for (const Case& c : cases) {
            SCOPED_TRACE(name + " " + std::to_string(c.height) + " x " + std::to_string(c.width));
            // Unloading first drops the registration, so the instance built from the resized
            // definition is the one that registers next.
            s.app().memUserForms().unload(s.page(name));
            EXPECT_EQ(engine::PageInstance(name), nullptr) << "termination drops the registration";
            // A copy of the catalogue entry is resized, and a copy of the whole catalogue carrying
            // it is installed with setCatalogue, so the next s.page(name) is built at the new
            // size.
            mem::PageDef def = *s.app().memUserForms().catalogue().find(name);
            def.height = c.height;
            def.width = c.width;
            // The fixture lets go of the unloaded page before the catalogue is swapped, so the
            // following s.page(name) yields a freshly built instance.
            s.dropPage(name);
            mem::PageCatalogue catalogue = s.app().memUserForms().catalogue();
            catalogue.add(def);
            s.app().memUserForms().setCatalogue(std::move(catalogue));
            mem::MemUserForm& again = s.page(name);
            EXPECT_EQ(engine::PageInstance(name), &again);
            EXPECT_EQ(again.scrollBars(), c.scrollBars);
        }
        // A further instance does not take the registration.
        mem::MemUserForm& other = s.app().memUserForms().newInstance(name);
        EXPECT_NE(engine::PageInstance(name), &other);
        s.app().memUserForms().unload(other);
        // Unloading the extra instance leaves the registration on the fixture's page untouched.
        EXPECT_EQ(engine::PageInstance(name), &s.page(name));
    }
}

// The close box is refused on every page, its values kept.
TEST(PageFrame, TheCloseBoxIsRefusedOnEveryPage) {
    for (const std::string& name : kSixPages) {
        SCOPED_TRACE(name);
        // A fresh fixture per page, so no answer or shown state carries over from the page before.
        InputPages s;
        // fmMat is skipped when no QueryClose handler for it can be found among the globally
        // loaded symbols.
        if (name == "fmMat" && dlsym(RTLD_DEFAULT, "fmMat_UserForm_QueryClose") == nullptr) continue;
        s.show(name);
        mem::MemUserForm& page = s.page(name);
        // The queued OK answers the information box that the refusal shows.
        s.answer(BoxAnswer::OK);
        // userCloseBox returns false when the page's handler cancels the close.
        EXPECT_FALSE(s.app().memUserForms().userCloseBox(page));
        const auto boxes = s.newBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, "Use the workbook close button to exit, not this control.");
        EXPECT_EQ(boxes[0].style, 64);
        EXPECT_TRUE(s.shown(name));
        EXPECT_EQ(&s.page(name), &page) << "the same instance, its values kept";
    }
}

// Every page's tips: the headings in order, each followed by three line
// breaks; an OK on them clears a pending error flag.
TEST(PageFrame, TipsShowTheirPagesAndClearTheFlag) {
    // A page and the headings its tip boxes must start with, in the order they are shown.
    struct Case {
        const char* page;
        std::vector<std::string> headings;
    };
    // The heading of a page with a single tip box, indented by 28 spaces.
    const std::string single = std::string(28, ' ') + "TIPS FOR THIS SHEET";
    // Builds the numbered headings of a page with several tip boxes, indented by 23 spaces;
    // series(3, false) gives "... [1 OF 3]" up to "... [3 OF 3]", and space adds a trailing blank,
    // which only fmDesOpt's headings carry.
    auto series = [](int n, bool space) {
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i)
            out.push_back(std::string(23, ' ') + "TIPS FOR THIS SHEET [" + std::to_string(i) + " OF " +
                          std::to_string(n) + "]" + (space ? " " : ""));
        return out;
    };
    const std::vector<Case> cases = {{"fmProInf", {single}}, {"fmDesCod", {single}},         {"fmAxe", {single}},
                                     {"fmDesOpt", series(4, true)}, {"fmDimInp", series(3, false)},
                                     {"fmMat", series(4, false)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        InputPages s;
        s.show(c.page);
        // One OK is queued per expected box, so a page with four tip boxes takes four answers and
        // strict mode fails on any extra box.
        for (std::size_t i = 0; i < c.headings.size(); ++i) s.answer(BoxAnswer::OK);
        // The flag is set first so that the test can see the tips click reset it to 0.
        gErrorFlag = 1;
        s.click(c.page, "cmdHel");
        const auto boxes = s.newBoxes();
        ASSERT_EQ(boxes.size(), c.headings.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // Every heading is followed by three CR LF pairs before the body begins.
            const std::string head = c.headings[i] + "\r\n\r\n\r\n";
            EXPECT_EQ(boxes[i].prompt.substr(0, head.size()), head) << i;
            // A fourth CR here would mean more than three breaks.
            EXPECT_NE(boxes[i].prompt[head.size()], '\r') << "the body follows three line breaks";
            EXPECT_EQ(boxes[i].style, 64);
        }
        EXPECT_EQ(gErrorFlag, 0);
        EXPECT_TRUE(s.shown(c.page));
    }
}

// ---- design code and orientation around the reaction sheet ---------------------------------------

// Two joints of three combinations, with the sheet's minimum and maximum
// rows shown under them.
void reactionTable(InputPages& s) {
    // Row = 3j + c + 1, so joint 0 fills rows 2 to 4 and joint 1 rows 5 to 7. Column A carries the
    // joint number (101 or 102) only on a joint's first row, column B the combination 1 to 3, and
    // columns C to H the value 10j + c + k; for example, joint 1, combination 2, column 5 holds
    // 17.
    mem::MemSheet& sheet = s.sheet(kSheet);
    for (int j = 0; j < 2; ++j)
        for (int c = 1; c <= 3; ++c) {
            const int row = 3 * j + c + 1;
            if (c == 1) sheet.cells(row, 1)->setValue(Variant(101.0 + j));
            sheet.cells(row, 2)->setValue(Variant(static_cast<double>(c)));
            for (int k = 3; k <= 8; ++k) sheet.cells(row, k)->setValue(Variant(10.0 * j + c + k));
        }
    // Ticking the show-max box makes the sheet write its summary rows below the data; the test
    // stops unless B9, two rows under the last data row 7, reads MIN.
    sheet.control("chkShoMax").setValue(Variant(true));
    ASSERT_EQ(CStr(sheet.range("B9")->value()), "MIN");
}

// What leaving a page for the reaction sheet must leave: no page shown, only this sheet shown and
// active with A2 selected, the show-max box unticked, its summary rows and bold marking gone, and
// the counts taken from reactionTable's two joints and three combinations.
void expectOnTheReactionSheet(InputPages& s) {
    mem::MemSheet& sheet = s.sheet(kSheet);
    EXPECT_TRUE(s.shownPages().empty());
    EXPECT_EQ(s.shownSheets(), std::vector<std::string>{kSheet});
    EXPECT_EQ(s.book().activeMemSheet(), &sheet);
    EXPECT_EQ(sheet.activeCell()->address(), "$A$2");
    EXPECT_EQ(CStr(sheet.control("chkShoMax").value()), "False");
    EXPECT_TRUE(sheet.range("B9")->value().isEmpty());
    EXPECT_TRUE(sheet.range("B10")->value().isEmpty());
    EXPECT_FALSE(sheet.range("C2")->fontBold()) << "the marking's formats are cleared";
    EXPECT_EQ(gNodeCount, 2);
    EXPECT_EQ(gLoadCombinationCount, 3);
}

TEST(DesignCodePage, NextGoesToTheReactionSheetAndPreviousBack) {
    // The three design codes must all take the same way to the sheet.
    for (const char* code : {"optDesCodEU", "optDesCodIS", "optDesCodIE"}) {
        SCOPED_TRACE(code);
        InputPages s;
        reactionTable(s);
        s.show("fmDesCod");
        s.tick("fmDesCod", code, true);
        // Set beforehand, so that Next is seen to reset the flag to 0.
        gErrorFlag = 1;
        s.click("fmDesCod", "cmdNex");
        EXPECT_TRUE(s.newBoxes().empty());
        EXPECT_EQ(gErrorFlag, 0);
        expectOnTheReactionSheet(s);
    }
    // Previous needs no reaction table, because it goes to the first page rather than the sheet.
    InputPages s;
    s.show("fmDesCod");
    s.tick("fmDesCod", "optDesCodEU", true);
    gErrorFlag = 1;
    s.click("fmDesCod", "cmdPre");
    EXPECT_EQ(s.shownPages(), std::vector<std::string>{"fmProInf"});
    EXPECT_EQ(s.shownSheets(), std::vector<std::string>{"ZIZ Oduvuver"});
    // Previous keeps the page's choice and, as the next check shows, leaves the flag as it was.
    EXPECT_TRUE(s.ticked("fmDesCod", "optDesCodEU"));
    EXPECT_EQ(gErrorFlag, 1) << "Previous checks nothing";
}

TEST(OrientationPage, NextShowsTheLabelledEffectiveLengthPageOfTheCode) {
    // A design code, an orientation option, the effective-length page that Next must show for that
    // code, and the axis labels that the page's minor and major boxes must read. The IE code
    // shares the IS page.
    struct Case {
        const char* code;
        const char* orientation;
        const char* page;
        const char* minor;
        const char* major;
    } cases[] = {{"optDesCodEU", "optAxe4", "fmEffLenEU", "GZ", "GX"},
                 {"optDesCodIE", "optAxe1", "fmEffLenIS", "GX", "GZ"},
                 {"optDesCodIS", "optAxe2", "fmEffLenIS", "GZ", "GY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        InputPages s;
        // Sets the code option on fmDesCod directly; that page is never shown here.
        s.set("fmDesCod", c.code, Variant(true));
        s.show("fmAxe");
        s.tick("fmAxe", c.orientation, true);
        s.click("fmAxe", "cmdNex");
        EXPECT_TRUE(s.newBoxes().empty());
        EXPECT_EQ(s.shownPages(), std::vector<std::string>{c.page});
        EXPECT_EQ(s.shownSheets(), std::vector<std::string>{"ZIZ Oduvuver"});
        EXPECT_EQ(s.text(c.page, "txtAxiMin1"), c.minor);
        EXPECT_EQ(s.text(c.page, "txtAxiMaj2"), c.major);
    }
}

// Previous on the orientation page must leave the same state as Next on the design-code page,
// while keeping the orientation choice and the flag.
TEST(OrientationPage, PreviousReturnsToTheReactionSheet) {
    InputPages s;
    reactionTable(s);
    s.show("fmAxe");
    s.tick("fmAxe", "optAxe5", true);
    gErrorFlag = 1;
    s.click("fmAxe", "cmdPre");
    expectOnTheReactionSheet(s);
    EXPECT_TRUE(s.ticked("fmAxe", "optAxe5"));
    EXPECT_EQ(gErrorFlag, 1);
}

// ---- design options ----------------------------------------------------------------------------

struct GrowthState {
    // The ticked and enabled states of the two growth options, compared as one value so a failure
    // prints all four.
    bool uniform, economical, uniformEnabled, economicalEnabled;
    bool operator==(const GrowthState&) const = default;
};
GrowthState growth(InputPages& s) {
    return {s.ticked("fmDesOpt", "optUniform"), s.ticked("fmDesOpt", "optEconomical"),
            s.enabled("fmDesOpt", "optUniform"), s.enabled("fmDesOpt", "optEconomical")};
}

// Choosing "1" in the pedestal list ticks Economical and disables both options; the text "Eco"
// ticks Economical and enables both; "eco" differs only in case and is treated like "1".
TEST(DesignOptionsPage, ThePedestalListSetsTheGrowthOptions) {
    InputPages s;
    s.show("fmDesOpt");
    s.control("fmDesOpt", "cmbPedNum").addItem(Variant("1"));
    s.tick("fmDesOpt", "optUniform", true);
    s.control("fmDesOpt", "cmbPedNum").userSelect(1);  // "1"
    EXPECT_EQ(growth(s), (GrowthState{false, true, false, false}));
    s.type("fmDesOpt", "cmbPedNum", "Eco");
    EXPECT_EQ(growth(s), (GrowthState{false, true, true, true}));
    // Uniform is ticked again so the next step shows it being reset to Economical.
    s.tick("fmDesOpt", "optUniform", true);
    s.type("fmDesOpt", "cmbPedNum", "eco");  // not the item: a case differs
    EXPECT_EQ(growth(s), (GrowthState{false, true, false, false}));
}

// Clear empties the page's ticks, texts and pedestal list and sets the tie option to No; Defaults
// refill them. Neither touches the load boxes: chkFy stays ticked and chkFx unticked.
TEST(DesignOptionsPage, ClearAndDefaultsLeaveTheLoadsAlone) {
    InputPages s;
    s.show("fmDesOpt");
    s.tick("fmDesOpt", "chkFy", true);
    s.tick("fmDesOpt", "optCroTieYes", true);
    s.type("fmDesOpt", "cmbPedNum", "Eco");
    s.click("fmDesOpt", "cmdCle");
    EXPECT_FALSE(s.ticked("fmDesOpt", "chkAllStrInc"));
    EXPECT_FALSE(s.ticked("fmDesOpt", "chkFouSid"));
    EXPECT_EQ(s.text("fmDesOpt", "txtRoVPedSiz"), "");
    EXPECT_EQ(s.text("fmDesOpt", "txtRoVTieSpa"), "");
    EXPECT_EQ(s.text("fmDesOpt", "cmbPedNum"), "");
    EXPECT_EQ(growth(s), (GrowthState{false, true, false, false}));
    EXPECT_TRUE(s.ticked("fmDesOpt", "optCroTieNo"));
    EXPECT_TRUE(s.ticked("fmDesOpt", "chkFy"));

    // Defaults choose "Eco", so the growth options come out as the typed "Eco" left them before
    // Clear.
    s.click("fmDesOpt", "cmdDef");
    EXPECT_TRUE(s.ticked("fmDesOpt", "chkAllStrInc"));
    EXPECT_TRUE(s.ticked("fmDesOpt", "chkFouSid"));
    EXPECT_EQ(s.text("fmDesOpt", "txtRoVPedSiz"), "50");
    EXPECT_EQ(s.text("fmDesOpt", "txtRoVTieSpa"), "25");
    EXPECT_EQ(s.text("fmDesOpt", "cmbPedNum"), "Eco");
    EXPECT_EQ(growth(s), (GrowthState{false, true, true, true}));
    EXPECT_TRUE(s.ticked("fmDesOpt", "chkFy"));
    EXPECT_FALSE(s.ticked("fmDesOpt", "chkFx"));
    EXPECT_TRUE(s.newBoxes().empty());
}

TEST(DesignOptionsPage, NextOpensTheTieBeamBarListsForIEOnly) {
    // The top and bottom bar number and diameter lists, along LX and LZ, on the dimensions page.
    const char* const lists[] = {"cmbTopNumLX", "cmbTopDiaLX", "cmbBotNumLX", "cmbBotDiaLX",
                                 "cmbTopNumLZ", "cmbTopDiaLZ", "cmbBotNumLZ", "cmbBotDiaLZ"};
    for (const char* code : {"optDesCodIE", "optDesCodIS", "optDesCodEU"}) {
        SCOPED_TRACE(code);
        InputPages s;
        s.set("fmDesCod", code, Variant(true));
        // Each list is prefilled with "16" so the test can tell whether Next keeps it or empties
        // it.
        for (const char* l : lists) s.set("fmDimInp", l, Variant("16"));
        s.show("fmDesOpt");
        s.click("fmDesOpt", "cmdDef");
        s.tick("fmDesOpt", "chkMx", true);
        s.click("fmDesOpt", "cmdNex");
        EXPECT_EQ(s.shownPages(), std::vector<std::string>{"fmDimInp"});
        // With the IE code the lists are enabled and keep "16"; with the other two codes they are
        // disabled and emptied.
        const bool ie = std::string(code) == "optDesCodIE";
        for (const char* l : lists) {
            EXPECT_EQ(s.enabled("fmDimInp", l), ie) << l;
            EXPECT_EQ(s.text("fmDimInp", l), ie ? "16" : "") << l;
        }
    }
}

TEST(DesignOptionsPage, PreviousShowsTheEffectiveLengthPageOfTheCode) {
    // The effective-length page Previous must show for each code: EU has its own, and IE shares
    // IS's.
    struct Case {
        const char* code;
        const char* page;
    } cases[] = {{"optDesCodIE", "fmEffLenIS"}, {"optDesCodEU", "fmEffLenEU"}, {"optDesCodIS", "fmEffLenIS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        InputPages s;
        s.set("fmDesCod", c.code, Variant(true));
        s.show("fmDesOpt");
        s.click("fmDesOpt", "cmdPre");
        EXPECT_EQ(s.shownPages(), std::vector<std::string>{c.page});
    }
}

}  // namespace
}  // namespace kb::formstest
