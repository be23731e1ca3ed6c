// Page navigation, the sheet-visibility states, the sheet events, the
// design-code and orientation readers, and the deletion of output sheets.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "fixtures/shell/shell_book.h"
#include "shell/delete_out_sheets.h"
#include "shell/codes.h"
#include "shell/navigation.h"
#include "engine/publics.h"

namespace kb {
namespace {

using shelltest::DeliverableShell;
using shelltest::InProcessShell;
using Names = std::vector<std::string>;

// Expected outputs state when the design code is anything but 3. Every expectation compares
// ordered vectors, so these names must follow the order that visibleSheets reports.
const Names kOutputsWithoutCB4{"ZIZ Oduvuver", "Summary", "Out_Ech", "Out_CB1"};
const Names kOutputsWithCB4{"ZIZ Oduvuver", "Summary", "Out_Ech", "Out_CB1", "Out_CB4"};
// Expected state when only the main sheet is visible.
const Names kMainOnly{"ZIZ Oduvuver"};
// The sheets the fixture opens with.
const Names kAsOpened{"ZIZ Oduvuver", "Summary", "Out_Ech", "Out_CB1", "Out_CB4", "Support Reactions"};

// Builds a 16-bit integer Variant. The reader and query expectations use identical(), so the
// expected value must carry the same 16-bit type as the deliverable's result, not just the same
// number.
Variant i16(int v) { return Variant(static_cast<std::int16_t>(v)); }
// Wraps a page pointer so it can be passed to the deliverable, as with ShowModeless.
Variant obj(Object* o) { return Variant(o); }

// ---- the visibility states (in-process: the design code is set directly) ------

enum class Nav { ShowOnlyMainSheet, HideShowForm, SetOutSheVis, GoToSheet };

// One row per routine call. Fields that the chosen routine does not read are left as 0 or "".
struct VisibilityCase {
    Nav proc;
    // In the table, 0 gives the main-sheet-only state, and each nonzero value tried (1, 2, -1)
    // gives the outputs state.
    std::int16_t outSheets;  // HideShowForm
    const char* name;        // page (HideShowForm) or sheet (GoToSheet)
    // Copied into gDesignCode before the call. Of the values used, only 3 adds "Out_CB4" to the
    // outputs state: codes 0, 1, 4 and 5 leave it hidden.
    std::int16_t designCode;
    // Expected:
    Names sheets;
    // Pages expected visible afterwards. HideShowForm leaves only the named page up, and an
    // unknown page name leaves none.
    Names pages;
    // Expected true exactly in the rows that end in the outputs state. The main-only and
    // single-sheet states leave screen updating off.
    bool screenUpdating;
};

TEST(ShellVisibility, TheThreeStates) {
    const Names bothPages{"fmDesCod", "fmMat"};
    const VisibilityCase cases[] = {
        {Nav::ShowOnlyMainSheet, 0, "", 3, kMainOnly, bothPages, false},
        {Nav::HideShowForm, 0, "fmAxe", 3, kMainOnly, {"fmAxe"}, false},
        {Nav::HideShowForm, 0, "fmNoSuchPage", 3, kMainOnly, {}, false},
        // "Out_CB4" follows design code 3 alone.
        {Nav::HideShowForm, 1, "fmMat", 4, kOutputsWithoutCB4, {"fmMat"}, true},
        {Nav::HideShowForm, 1, "fmMat", 3, kOutputsWithCB4, {"fmMat"}, true},
        {Nav::HideShowForm, 2, "fmMat", 3, kOutputsWithCB4, {"fmMat"}, true},
        {Nav::HideShowForm, -1, "fmDesCod", 5, kOutputsWithoutCB4, {"fmDesCod"}, true},
        {Nav::HideShowForm, 1, "fmMat", 0, kOutputsWithoutCB4, {"fmMat"}, true},
        {Nav::SetOutSheVis, 0, "", 3, kOutputsWithCB4, bothPages, true},
        {Nav::SetOutSheVis, 0, "", 1, kOutputsWithoutCB4, bothPages, true},
        {Nav::GoToSheet, 0, "Support Reactions", 3, {"Support Reactions"}, {}, false},
        {Nav::GoToSheet, 0, "Summary", 3, {"Summary"}, {}, false},
        // A sheet that does not exist: every sheet is hidden that the host
        // lets go; it keeps the last one.
        {Nav::GoToSheet, 0, "No Such Sheet", 3, {"FormData"}, {}, false},
    };
    // The row counter feeds SCOPED_TRACE, so a failed expectation names its row.
    int row = 0;
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        // A fresh shell for each row, so no sheet or page state carries over. Only the globals set
        // below are shared, and each row sets them again.
        InProcessShell s;
        // Every sheet visible, two pages up.
        for (mem::MemSheet* sheet : s.book().sheets()) sheet->setVisible(host::xlSheetVisible);
        // Every page is loaded and two are shown. This lets each row see which pages a routine
        // hides, and whether it shows the named one.
        shell::LoadAllForms();
        s.page("fmDesCod").show();
        s.page("fmMat").show();
        // The routines read the design code from this global, not from the design-code page.
        gDesignCode = c.designCode;

        switch (c.proc) {
            case Nav::ShowOnlyMainSheet: shell::ShowOnlyMainSheet(); break;
            case Nav::HideShowForm: shell::HideShowForm(c.outSheets, c.name); break;
            case Nav::SetOutSheVis: shell::SetOutSheVis(); break;
            case Nav::GoToSheet: shell::GoToSheet(c.name); break;
        }
        EXPECT_EQ(s.visibleSheets(), c.sheets);
        EXPECT_EQ(s.visiblePages(), c.pages);
        EXPECT_EQ(s.app().screenUpdating(), c.screenUpdating);
        // GoToSheet leaves its loop index one past the sheet count. This shows the loop ran over
        // every sheet of the program's workbook and did not stop at the target.
        if (c.proc == Nav::GoToSheet) {
            EXPECT_EQ(gLoopIndexI, s.book().sheetCount() + 1);
        }
        // ShowOnlyMainSheet leaves the main sheet's name in gSheetName.
        if (c.proc == Nav::ShowOnlyMainSheet) {
            EXPECT_EQ(gSheetName, "ZIZ Oduvuver");
        }
        // Nothing outside the host's own refusal of the last visible sheet.
        for (const auto& e : s.app().swallowedErrors())
            EXPECT_TRUE(std::string(c.name) == "No Such Sheet") << e.procedure << "/" << e.step;
    }
}

// The outputs state reached from a sheet that stands before the main sheet
// and was the only visible one: it is hidden like any other.
TEST(ShellVisibility, OutputsStateFromTheOnlyVisibleSheetBeforeTheMainSheet) {
    // Notes is the only visible sheet and stands before the main sheet. SetOutSheVis must still
    // end with exactly the outputs sheets visible.
    InProcessShell s;
    s.book().addSheet("Notes", "", 1);
    shell::GoToSheet("Notes");
    ASSERT_EQ(s.visibleSheets(), Names{"Notes"});
    shell::SetOutSheVis();
    EXPECT_EQ(s.visibleSheets(), kOutputsWithoutCB4);
    // An empty result means hiding Notes never ran into the host's refusal to hide the last
    // visible sheet.
    EXPECT_EQ(shelltest::swallowedErrors(s.app()), "");
}

// With gWorkbookClosing set, a selection on the main sheet does not even load a page. Once the
// flag is cleared, the same kind of selection brings up fmMat.
TEST(ShellVisibility, SelectionEventDuringTheCloseShowsNothing) {
    InProcessShell s;
    gWorkbookClosing = true;
    s.sheet("ZIZ Oduvuver").range("C3")->select();
    EXPECT_TRUE(shelltest::loadedPages(s.app()).empty());
    gWorkbookClosing = false;
    s.sheet("ZIZ Oduvuver").range("C4")->select();
    EXPECT_EQ(s.visiblePages(), Names{"fmMat"});
}

// ---- the axis-label table -----------------------------------------------------

// A label as a signed unit vector.
std::array<int, 3> axisVector(const std::string& label) {
    // The sign comes from a leading '-' and the axis from the last character. For example, "-GY"
    // gives {0,-1,0} and "GX" gives {1,0,0}. A label ending in anything other than X, Y or Z gives
    // the zero vector.
    const int sign = label[0] == '-' ? -1 : 1;
    const char axis = label.back();
    return {axis == 'X' ? sign : 0, axis == 'Y' ? sign : 0, axis == 'Z' ? sign : 0};
}

// Cross product of two integer vectors. Worked example: X × Y, with a={1,0,0} and b={0,1,0}, gives
// {0·0−0·1, 0·0−1·0, 1·1−0·0} = {0,0,1}, which is Z.
std::array<int, 3> cross(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

TEST(ShellAxisLabels, EveryCaseIsARightHandedFrameAndTheColumnsAgree) {
    for (std::int16_t orientation = 1; orientation <= 6; ++orientation) {
        SCOPED_TRACE("case " + std::to_string(orientation));
        // AxisLabelsFor returns a pointer into the label table, one row for each orientation 1 to
        // 6. It returns null outside that range, as checked at the end of the test.
        const shell::AxisLabels* row = shell::AxisLabelsFor(orientation);
        ASSERT_NE(row, nullptr);
        // Pedestal axes: x minor, y vertical, z major; x × y = z.
        EXPECT_EQ(cross(axisVector(row->minorPlan), axisVector(row->verticalSection)), axisVector(row->majorPlan));
        // The section and direction columns must repeat the plan labels, so only the plan and
        // vertical columns carry independent data.
        EXPECT_STREQ(row->majorSection, row->majorPlan);
        EXPECT_STREQ(row->majorDirection, row->majorPlan);
        EXPECT_STREQ(row->minorDirection, row->minorPlan);
        // Cases 4 to 6 are 1 to 3 upside down.
        EXPECT_EQ(row->verticalSection[0] == '-', orientation >= 4);
        if (orientation >= 4) {
            // Flipping the vertical axis alone would make the frame left-handed. Swapping minor
            // and major with it keeps x × y = z, and that is what these checks require of each
            // case n paired with case n−3.
            const shell::AxisLabels* up = shell::AxisLabelsFor(static_cast<std::int16_t>(orientation - 3));
            EXPECT_EQ(std::string("-") + up->verticalSection, row->verticalSection);
            EXPECT_STREQ(row->minorPlan, up->majorPlan);
            EXPECT_STREQ(row->majorPlan, up->minorPlan);
        }
    }
    EXPECT_EQ(shell::AxisLabelsFor(0), nullptr);
    EXPECT_EQ(shell::AxisLabelsFor(7), nullptr);
}

// ---- deleting output sheets (in-process) ----------------------------------------

TEST(ShellDeleteOutSheets, DeletesOutSheetsAndSummaryOfTheProgramsWorkbookOnly) {
    // "Outline" starts with "Out", while "OUT_X" and "Summary 2" do not match exactly.
    InProcessShell s;
    s.book().addSheet("Outline");
    s.book().addSheet("OUT_X");
    s.book().addSheet("Summary 2");
    // A second workbook whose sheets share names and prefixes with the output sheets. It checks
    // that the sweep touches only the program's workbook.
    auto other = std::make_unique<mem::MemWorkbook>(s.app(), s.app().silentBus(), "", "Other.xlsx");
    other->addSheet("Data");
    other->addSheet("Out_Mine");
    other->addSheet("Summary");
    mem::MemWorkbook& otherBook = s.app().adopt(std::move(other), false);

    outputs::DeleteOutSheets();
    Names left;
    for (mem::MemSheet* sheet : s.book().sheets()) left.push_back(sheet->name());
    // The survivors show the matching rules. A case-sensitive "Out" prefix is deleted (Outline,
    // Out_*), but "OUT_X" and the fixture's "out_note" stay. Only a sheet named exactly "Summary"
    // goes, so "Summary 2" stays.
    EXPECT_EQ(left, (Names{"ZIZ Oduvuver", "out_note", "Support Reactions", "CAD_Default", "FormData", "OUT_X",
                           "Summary 2"}));
    EXPECT_EQ(otherBook.sheets().size(), 3u);
    // Alerts must be on again after the sweep.
    EXPECT_TRUE(s.app().displayAlerts());
    EXPECT_EQ(s.user().check(), "");
}

// The sweep stops at the first failure.
TEST(ShellDeleteOutSheets, AFailureEndsTheSweepWithAlertsBackOn) {
    InProcessShell s;
    // The only visible sheet is an output sheet: the host refuses to delete it.
    for (mem::MemSheet* sheet : s.book().sheets())
        sheet->setVisibleQuietly(sheet->name() == "Out_CB1" ? host::xlSheetVisible : host::xlSheetHidden);
    // Deleting the last visible sheet is refused, and the HostError reaches the caller instead of
    // being swallowed.
    EXPECT_THROW(outputs::DeleteOutSheets(), HostError);
    EXPECT_TRUE(s.app().displayAlerts());
    // Out_CB4 is already gone and Summary still exists. So the sweep runs from the last tab
    // backwards and ends at the refused sheet, and alerts are still restored on that exit.
    EXPECT_EQ(s.book().findSheet("Out_CB4"), nullptr);  // after it in tab order: gone
    EXPECT_NE(s.book().findSheet("Out_CB1"), nullptr);
    EXPECT_NE(s.book().findSheet("Summary"), nullptr);  // before it: not reached
}

// ---- through the deliverable --------------------------------------------------

TEST(ShellNavigation, LoadAllFormsLoadsTheThirteenPagesInOrderAndShowsNone) {
    DeliverableShell d;
    // Before: nothing loaded, and asking does not load the materials page.
    EXPECT_TRUE(d.call("IsMatLoaded").identical(i16(0)));
    EXPECT_TRUE(d.call("LoadedFormCount").identical(i16(0)));
    EXPECT_TRUE(d.call("AnyFormVisible").identical(i16(0)));
    // For a page not loaded, GetLoadedForm returns an object Variant holding null, not an empty
    // Variant.
    Variant none = d.call("GetLoadedForm", {Variant("fmMat")});
    ASSERT_TRUE(none.isObject());
    EXPECT_EQ(none.objectValue(), nullptr);
    EXPECT_TRUE(shelltest::loadedPages(d.app()).empty());

    d.call("LoadAllForms");
    // All thirteen pages are loaded in this fixed order and none is shown.
    EXPECT_EQ(shelltest::loadedPages(d.app()),
              (Names{"fmProInf", "fmDesCod", "fmAxe", "fmEffLenBS", "fmEffLenEU", "fmEffLenIS", "fmEffLenUS",
                     "fmDesOpt", "fmDimInp", "fmMat", "fmLaySet", "fmTexSet", "fmDimSet"}));
    EXPECT_TRUE(d.visiblePages().empty());
    EXPECT_TRUE(d.call("IsMatLoaded").identical(i16(-1)));
    EXPECT_TRUE(d.call("LoadedFormCount").identical(i16(-1)));
    EXPECT_TRUE(d.call("AnyFormVisible").identical(i16(0)));
    Variant mat = d.call("GetLoadedForm", {Variant("fmMat")});
    EXPECT_EQ(mat.objectValue(), static_cast<Object*>(&d.page("fmMat")));
    // The name lookup is case-sensitive.
    EXPECT_EQ(d.call("GetLoadedForm", {Variant("fmmat")}).objectValue(), nullptr);  // names compare exactly

    // A second load changes nothing.
    d.call("ShowModeless", {obj(&d.page("fmAxe"))});
    // A repeated LoadAllForms neither duplicates pages nor hides the page already up.
    d.call("LoadAllForms");
    EXPECT_EQ(shelltest::loadedPages(d.app()).size(), 13u);
    EXPECT_EQ(d.visiblePages(), Names{"fmAxe"});
    EXPECT_TRUE(d.call("AnyFormVisible").identical(i16(-1)));
}

struct ActivationCase {
    bool matLoaded;
    // Sheets are activated in this order. A later activation sees the state the earlier ones left.
    std::vector<const char*> activate;  // sheets activated in turn
    // Expected:
    Names pages;
    bool matLoadedAfter;
    Names sheets;
};

// Activating an output sheet hides the materials page. Activating CAD_Default shows it. Activating
// the main sheet restores the outputs state, which hides CAD_Default again, and leaves fmMat as
// the only page.
TEST(ShellNavigation, SheetActivationHidesOrShowsTheMaterialsPage) {
    const Names outputsAndCad{"ZIZ Oduvuver", "Summary", "Out_Ech", "Out_CB1", "CAD_Default"};
    const ActivationCase cases[] = {
        {true, {"Out_CB1"}, {}, true, outputsAndCad},
        {true, {"Summary"}, {}, true, outputsAndCad},
        {true, {"CAD_Default"}, {"fmMat"}, true, outputsAndCad},
        // The page is not created by an output sheet's activation.
        {false, {"Out_Ech"}, {}, false, outputsAndCad},
        // Back on the main sheet: the outputs state and the materials page
        // alone.
        {true, {"Summary", "ZIZ Oduvuver"}, {"fmMat"}, true, kOutputsWithoutCB4},
    };
    int row = 0;
    for (const ActivationCase& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        DeliverableShell d;
        // Rows with the page loaded reach the outputs state through HideShowForm with fmMat up.
        // The other rows use SetOutSheVis, which loads no page.
        if (c.matLoaded) {
            d.call("LoadAllForms");
            d.call("HideShowForm", {i16(1), Variant("fmMat")});
        } else {
            d.call("SetOutSheVis");
        }
        // CAD_Default is made visible so the rows can check whether an activation hides it.
        d.sheet("CAD_Default").setVisible(host::xlSheetVisible);
        for (const char* name : c.activate) {
            // fmDesCod is shown first, so the main-sheet activation must hide it to leave fmMat
            // alone.
            if (std::string(name) == "ZIZ Oduvuver") d.page("fmDesCod").show();
            d.sheet(name).activate();
        }
        EXPECT_EQ(d.visiblePages(), c.pages);
        EXPECT_EQ(d.app().memUserForms().loaded("fmMat") != nullptr, c.matLoadedAfter);
        EXPECT_EQ(d.visibleSheets(), c.sheets);
        // Every activation handler must leave screen updating on.
        EXPECT_TRUE(d.app().screenUpdating());
    }
}

// After a run the outputs are up; the user goes to the reaction sheet through
// the page list and on with its Next.  Hiding the reaction sheet (the active
// one) makes the host activate the main sheet while the navigation is still
// running; that activation must not bring the output sheets back.
TEST(ShellNavigation, ActivationDuringNavigationLeavesTheMainSheetAlone) {
    DeliverableShell d;
    d.call("LoadAllForms");
    d.call("HideShowForm", {i16(1), Variant("fmMat")});
    // Leaving for Summary hides fmMat, and returning to the main sheet shows it again. The ASSERT
    // confirms this starting point.
    d.sheet("Summary").activate();
    d.sheet("ZIZ Oduvuver").activate();
    ASSERT_EQ(d.visiblePages(), Names{"fmMat"});

    d.call("GoToSheet", {Variant("Support Reactions")});
    EXPECT_EQ(d.visibleSheets(), Names{"Support Reactions"});
    EXPECT_TRUE(d.visiblePages().empty());
    EXPECT_EQ(d.book().activeMemSheet()->name(), "Support Reactions");

    // Hiding the active reaction sheet makes the host activate the main sheet mid-call. The result
    // must be main-only with fmAxe up: no outputs sheets and no fmMat.
    d.call("HideShowForm", {i16(0), Variant("fmAxe")});
    EXPECT_EQ(d.visibleSheets(), kMainOnly);
    EXPECT_EQ(d.visiblePages(), Names{"fmAxe"});
    EXPECT_EQ(d.book().activeMemSheet()->name(), "ZIZ Oduvuver");

    // Outside navigation the activation rules still apply.
    d.call("SetOutSheVis");
    d.sheet("Out_CB1").activate();
    d.sheet("ZIZ Oduvuver").activate();
    EXPECT_EQ(d.visiblePages(), Names{"fmMat"});
    EXPECT_EQ(d.user().check(), "");
}

TEST(ShellNavigation, SheetsAreAlwaysThoseOfTheProgramsWorkbook) {
    DeliverableShell d;
    d.call("LoadAllForms");
    // fmDesCod is up, and the next step opens another workbook on top of it.
    d.call("HideShowForm", {i16(0), Variant("fmDesCod")});
    // While the page is up the user opens and activates another workbook.
    auto other = std::make_unique<mem::MemWorkbook>(d.app(), d.app().silentBus(), "", "Other.xlsx");
    for (const char* name : {"ZIZ Oduvuver", "Out_Mine", "Summary", "Notes"}) other->addSheet(name);
    mem::MemWorkbook& otherBook = d.app().adopt(std::move(other), false);
    // Adopting the other workbook makes it the active one. Every later call must still act on the
    // program's workbook, not on the active one.
    ASSERT_EQ(d.app().activeWorkbook(), &otherBook);
    const Names otherAll{"ZIZ Oduvuver", "Out_Mine", "Summary", "Notes"};

    d.call("HideShowForm", {i16(0), Variant("fmAxe")});
    EXPECT_EQ(d.visibleSheets(), kMainOnly);
    EXPECT_EQ(shelltest::visibleSheets(otherBook), otherAll);

    d.call("GoToSheet", {Variant("Support Reactions")});
    EXPECT_EQ(d.visibleSheets(), Names{"Support Reactions"});
    EXPECT_EQ(shelltest::visibleSheets(otherBook), otherAll);

    d.call("HideShowForm", {i16(1), Variant("fmMat")});
    EXPECT_EQ(d.visibleSheets(), kOutputsWithoutCB4);
    EXPECT_EQ(d.visiblePages(), Names{"fmMat"});
    EXPECT_EQ(shelltest::visibleSheets(otherBook), otherAll);

    d.call("ShowOnlyMainSheet");
    EXPECT_EQ(d.visibleSheets(), kMainOnly);

    d.call("DeleteOutSheets");
    Names left;
    for (mem::MemSheet* sheet : d.book().sheets()) left.push_back(sheet->name());
    EXPECT_EQ(left, (Names{"ZIZ Oduvuver", "out_note", "Support Reactions", "CAD_Default", "FormData"}));
    // Out_Mine and Summary in the other workbook survive. The deletion rules apply only to the
    // program's workbook.
    EXPECT_EQ(otherBook.sheets().size(), 4u);
    EXPECT_TRUE(d.app().displayAlerts());
    EXPECT_EQ(shelltest::visibleSheets(otherBook), otherAll);
    EXPECT_EQ(d.user().check(), "");
}

enum class Reshow { ReshowMat, ShowMatIfNone, SelectOnMainSheet };

struct ReshowCase {
    Reshow proc;
    bool matLoaded;
    // When true, fmDesCod is shown before the call, so a visible page is already present.
    bool pageUp;  // fmDesCod visible before
    // Expected:
    Names pages;
    bool matLoadedAfter;
    Names sheets;
};

// When a page is up, nothing changes. Otherwise ReshowMat shows fmMat with only the main sheet,
// but only if the pages are already loaded. ShowMatIfNone loads fmMat if needed and sets the
// outputs state. A selection on the main sheet loads and shows fmMat and leaves the sheets as they
// were.
TEST(ShellNavigation, TheMaterialsPageComesBackWhenNoPageIsVisible) {
    const ReshowCase cases[] = {
        {Reshow::ReshowMat, true, true, {"fmDesCod"}, true, kAsOpened},
        {Reshow::ReshowMat, true, false, {"fmMat"}, true, kMainOnly},
        {Reshow::ReshowMat, false, false, {}, false, kAsOpened},
        {Reshow::ShowMatIfNone, false, false, {"fmMat"}, true, kOutputsWithoutCB4},
        {Reshow::ShowMatIfNone, true, false, {"fmMat"}, true, kOutputsWithoutCB4},
        {Reshow::ShowMatIfNone, true, true, {"fmDesCod"}, true, kAsOpened},
        {Reshow::SelectOnMainSheet, false, false, {"fmMat"}, true, kAsOpened},
        {Reshow::SelectOnMainSheet, true, true, {"fmDesCod"}, true, kAsOpened},
    };
    int row = 0;
    for (const ReshowCase& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        DeliverableShell d;
        if (c.matLoaded) d.call("LoadAllForms");
        if (c.pageUp) d.call("ShowModeless", {obj(&d.page("fmDesCod"))});
        switch (c.proc) {
            case Reshow::ReshowMat: d.call("ReshowMat"); break;
            // ShowMatIfNone takes one argument, passed here as an empty Variant.
            case Reshow::ShowMatIfNone: d.call("ShowMatIfNone", {Variant()}); break;
            case Reshow::SelectOnMainSheet: d.sheet("ZIZ Oduvuver").range("B5")->select(); break;
        }
        EXPECT_EQ(d.visiblePages(), c.pages);
        EXPECT_EQ(d.app().memUserForms().loaded("fmMat") != nullptr, c.matLoadedAfter);
        EXPECT_EQ(d.visibleSheets(), c.sheets);
    }
}

// ---- the readers ----------------------------------------------------------------

TEST(ShellReaders, DesignCodeAndOrientationLeaveTheTargetWhenNothingIsSet) {
    struct Case {
        const char* entry;
        const char* page;
        // An empty option name means no option button is set on the page.
        const char* option;  // "" none
        int start;
        int expected;
    };
    const Case cases[] = {
        {"GetDesCod", "fmDesCod", "", 0, 0},          {"GetDesCod", "fmDesCod", "", 4, 4},
        {"GetDesCod", "fmDesCod", "optDesCodUS", 0, 1}, {"GetDesCod", "fmDesCod", "optDesCodBS", 0, 2},
        {"GetDesCod", "fmDesCod", "optDesCodEU", 4, 3}, {"GetDesCod", "fmDesCod", "optDesCodIS", 0, 4},
        {"GetDesCod", "fmDesCod", "optDesCodIE", 0, 5}, {"GetColOri", "fmAxe", "", 0, 0},
        {"GetColOri", "fmAxe", "", 6, 6},             {"GetColOri", "fmAxe", "optAxe1", 0, 1},
        {"GetColOri", "fmAxe", "optAxe4", 2, 4},      {"GetColOri", "fmAxe", "optAxe6", 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.option + " from " + std::to_string(c.start));
        DeliverableShell d;
        // c.option[0] is nonzero only when an option is named. Only that option starts selected.
        if (c.option[0]) d.page(c.page).memControl(c.option).setInitialValue(Variant(true));
        std::vector<Variant> args{i16(c.start)};
        // The reader writes its result back into args[0]. With no option set, the value passed in
        // comes back unchanged, for example 4 stays 4. Otherwise it follows the option: US→1,
        // BS→2, EU→3, IS→4, IE→5, and optAxeN→N.
        d.call(c.entry, args);
        EXPECT_TRUE(args[0].identical(i16(c.expected)));
        // Reading creates the page, hidden.
        EXPECT_EQ(shelltest::loadedPages(d.app()), Names{c.page});
        EXPECT_TRUE(d.visiblePages().empty());
    }
}

TEST(ShellReaders, SetAxiLabWritesTheOrientationsLabels) {
    struct Case {
        int orientation;  // 0: none set
        // The six text boxes on fmDimInp, in the order of the boxes array below.
        std::array<const char*, 6> boxes;  // minor plan, major plan, vertical, major section, minor dir, major dir
    };
    // With no orientation the boxes keep what they held (here: saved data).
    const Case cases[] = {
        {1, {"GX", "GZ", "GY", "GZ", "GX", "GZ"}},   {2, {"GZ", "GY", "GX", "GY", "GZ", "GY"}},
        {3, {"GY", "GX", "GZ", "GX", "GY", "GX"}},   {4, {"GZ", "GX", "-GY", "GX", "GZ", "GX"}},
        {5, {"GY", "GZ", "-GX", "GZ", "GY", "GZ"}},  {6, {"GX", "GY", "-GZ", "GY", "GX", "GY"}},
        {0, {"s1", "s2", "s3", "s4", "s5", "s6"}},
    };
    const char* boxes[] = {"txtAxiMinPla", "txtAxiMajPla", "txtAxiVerSec",
                           "txtAxiMajSec", "txtAxiMinDir", "txtAxiMajDir"};
    for (const Case& c : cases) {
        SCOPED_TRACE("orientation " + std::to_string(c.orientation));
        DeliverableShell d;
        mem::MemUserForm& dims = d.page("fmDimInp");
        // The boxes are filled with s1 to s6 first, so the no-orientation row can show they were
        // left untouched.
        for (int i = 0; i < 6; ++i) dims.memControl(boxes[i]).setInitialValue(Variant("s" + std::to_string(i + 1)));
        if (c.orientation > 0)
            d.page("fmAxe").memControl("optAxe" + std::to_string(c.orientation)).setInitialValue(Variant(true));
        // The two arguments are overwritten with the minor-plan and major-plan labels that end up
        // in the boxes. With no orientation they receive the kept "s1" and "s2", not the strings
        // passed in.
        std::vector<Variant> args{Variant("old minor"), Variant("old major")};
        d.call("SetAxiLab", args);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(dims.control(boxes[i]).text(), c.boxes[i]) << boxes[i];
        EXPECT_TRUE(args[0].identical(Variant(c.boxes[0])));
        EXPECT_TRUE(args[1].identical(Variant(c.boxes[1])));
    }
}

}  // namespace
}  // namespace kb
