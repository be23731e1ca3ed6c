// The output sheet set on the default workbook's masters: the four copy
// lists in report order after the main sheet, the figure master by the
// sizes, copies that carry their boxes, title block and logo, the masters
// unchanged, and a failed copy that renames nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/value.h"
#include "engine/publics.h"
#include "outputs/output_sheet_set.h"
#include "reports/report_book.h"

namespace kb::outputs {
namespace {

using Names = std::vector<std::string>;
using reporttest::ReportBook;

// Names in the workbook's tab order.
Names sheetNames(ReportBook& b) {
    Names out;
    for (mem::MemSheet* s : b.book().sheets()) out.push_back(s->name());
    return out;
}

// Same cells with the same values.
bool sameCells(const mem::MemSheet& a, const mem::MemSheet& b) {
    const auto& x = a.content().cells;
    const auto& y = b.content().cells;
    if (x.size() != y.size()) return false;
    for (const auto& [key, cell] : x) {
        auto it = y.find(key);
        if (it == y.end() || !it->second.value.identical(cell.value)) return false;
    }
    return true;
}

bool hasControl(mem::MemSheet& s, const std::string& name) {
    for (const auto& c : s.memControls())
        if (c->name() == name) return true;
    return false;
}

// Found by name among the sheet's shapes, which is where the logo picture is expected.
bool hasShape(mem::MemSheet& s, const std::string& name) {
    for (const auto& sh : s.shapes())
        if (sh->name() == name) return true;
    return false;
}

// One call's inputs, the master expected for Out_Fig, and the sheets expected right after the
// first sheet.
struct SetCase {
    int noTension, boq;
    double sizeX, sizeZ;
    const char* figure;
    Names made;
};

TEST(OutputSheetSet, FourPairsInReportOrderWithTheFigureBySize) {
    const Names base{"Out_Ech", "Out_CB1", "Out_CB2", "Out_CB3", "Out_CB4"};
    auto with = [&](Names tail) {
        Names n = base;
        n.insert(n.end(), tail.begin(), tail.end());
        return n;
    };
    // The figure master follows the sizes: 600 by 450 gives Master9A, 450 by 600 gives Master9B,
    // and 500 by 500 gives Master9C. The BOQ and tension flags only add sheets to the list.
    const SetCase cases[] = {
        {1, 0, 600, 450, "Master9A", with({"Out_She", "Out_Fig", "Summary"})},
        {1, 1, 450, 600, "Master9B", with({"Out_She", "Out_BOQ", "Out_Fig", "Summary"})},
        {0, 0, 500, 500, "Master9C", with({"Out_TB1", "Out_TB2", "Out_She", "Out_Fig", "Summary"})},
        {0, 1, 600, 450, "Master9A", with({"Out_TB1", "Out_TB2", "Out_She", "Out_BOQ", "Out_Fig", "Summary"})},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.noTension) + "," + std::to_string(c.boq));
        ReportBook b;
        const Names before = sheetNames(b);
        ASSERT_EQ(before.front(), "ZIZ Oduvuver");
        // Seeding the global with "x" lets the later check prove the call resets it to the main
        // sheet.
        gSheetName = "x";
        CreateOutputSheets(Variant(c.noTension), Variant(c.boq), Variant(c.sizeX), Variant(c.sizeZ));

        Names want{"ZIZ Oduvuver"};
        want.insert(want.end(), c.made.begin(), c.made.end());
        // The new sheets sit between the first sheet and all the sheets that were there before,
        // whose order is unchanged.
        want.insert(want.end(), before.begin() + 1, before.end());
        EXPECT_EQ(sheetNames(b), want);
        EXPECT_TRUE(sameCells(b.sheet("Out_Fig"), b.sheet(c.figure)));
        // Out_CB3 and Out_CB4 are both copies of the same master.
        EXPECT_TRUE(sameCells(b.sheet("Out_CB3"), b.sheet("Master4")));
        EXPECT_TRUE(sameCells(b.sheet("Out_CB4"), b.sheet("Master4")));
        EXPECT_TRUE(sameCells(b.sheet("Out_Ech"), b.sheet("Master1")));
        for (const std::string& name : c.made) {
            // Summary is not checked for boxes or logo; every other made sheet must carry them.
            if (name == "Summary") continue;
            SCOPED_TRACE(name);
            mem::MemSheet& s = b.sheet(name);
            EXPECT_TRUE(hasControl(s, "txtSheNum"));
            EXPECT_TRUE(hasControl(s, "txtTotSheNum"));
            EXPECT_TRUE(hasControl(s, "txtCliNam"));
            EXPECT_TRUE(hasControl(s, "chkYesNo3"));
            EXPECT_TRUE(hasShape(s, "picLogo"));
        }
        EXPECT_TRUE(hasControl(b.sheet("Out_Ech"), "txtPlaDimParX"));
        // After the call the main sheet is both the recorded sheet name and visible.
        EXPECT_EQ(gSheetName, "ZIZ Oduvuver");
        EXPECT_EQ(b.sheet("ZIZ Oduvuver").visible(), host::xlSheetVisible);
        EXPECT_FALSE(b.app().screenUpdating());
        EXPECT_EQ(b.swallowedSteps(), "");
    }
}

TEST(OutputSheetSet, AnyOtherPairMakesNothing) {
    // A 2, a string and 1.5 are all outside the accepted 0/1 values.
    const std::pair<Variant, Variant> pairs[] = {
        {Variant(2), Variant(0)}, {Variant(1), Variant(2)}, {Variant("x"), Variant(0)}, {Variant(1.5), Variant(1)}};
    for (const auto& [noTen, boq] : pairs) {
        SCOPED_TRACE(CStr(noTen) + "," + CStr(boq));
        ReportBook b;
        const Names before = sheetNames(b);
        CreateOutputSheets(noTen, boq, Variant(600.0), Variant(450.0));
        EXPECT_EQ(sheetNames(b), before);
        for (mem::MemSheet* s : b.book().sheets())
            EXPECT_EQ(s->visible() == host::xlSheetVisible, s->name() == "ZIZ Oduvuver") << s->name();
        EXPECT_EQ(gSheetName, "ZIZ Oduvuver");
        EXPECT_FALSE(b.app().screenUpdating());
    }
}

TEST(OutputSheetSet, AFailedCopyRenamesNothing) {
    ReportBook b;
    // Alerts are off only around the removal, so the call runs with alerts on.
    b.app().setDisplayAlerts(false);
    b.sheet("Master3").remove();
    b.app().setDisplayAlerts(true);
    const Names before = sheetNames(b);
    // With Master3 gone only Out_CB2 is missing: the other copies keep their own names rather than
    // shifting up, Out_CB1 is still Master2's copy, and the failure is swallowed under the step
    // "CreateOutputSheets/Master3".
    CreateOutputSheets(Variant(1), Variant(0), Variant(500.0), Variant(500.0));
    Names want{"ZIZ Oduvuver", "Out_Ech", "Out_CB1", "Out_CB3", "Out_CB4", "Out_She", "Out_Fig", "Summary"};
    want.insert(want.end(), before.begin() + 1, before.end());
    EXPECT_EQ(sheetNames(b), want);
    EXPECT_TRUE(sameCells(b.sheet("Out_CB1"), b.sheet("Master2")));
    EXPECT_EQ(b.swallowedSteps(), "CreateOutputSheets/Master3\n");
}

}  // namespace
}  // namespace kb::outputs
