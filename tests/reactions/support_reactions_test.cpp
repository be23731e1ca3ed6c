// The "Support Reactions" sheet as the user and the wizard meet it: the
// table's counting, emptying and min/max marking, the import controls, and
// the page's events.  Every test drives the real deliverable through its
// entries and the sheet's controls, on the default workbook.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/convert.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/controls.h"
#include "mem/forms.h"
#include "mem/script.h"
#include "mem/session.h"
#include "mem/user.h"
#include "reactions/table_check.h"

namespace kb {
namespace {

using mem::BoxAnswer;

const std::string kSheet = "Support Reactions";
const std::string kTitle = "Quorvane Technologies";
const char* const kImportSet[] = {"cmdFilePath",  "txtFilePath",   "lblJointList",  "txtJointList", "lblForceUnit",
                                  "cmbForceUnit", "lblMomentUnit", "cmbMomentUnit", "cmdUpdSupRea"};
constexpr std::int32_t kBlue = 16711680;
constexpr std::int32_t kRed = 255;

class SupportReactions : public ::testing::Test {
protected:
    void SetUp() override {
        session_.openWorkbook(std::string(KB_SOURCE_DIR) + "/workbook");
        session_.load(KB_DELIVERABLE);
        session_.startUp();
        // The wizard has reached the sheet: its pages are loaded, the sheet
        // alone is on view.
        call("LoadAllForms");
        call("GoToSheet", {Variant(kSheet)});
        sheet_ = session_.workbook()->findSheet(kSheet);
        ASSERT_NE(sheet_, nullptr);
        if (session_.workbook()->activeMemSheet() != sheet_) sheet_->activate();
        ASSERT_EQ(session_.workbook()->activeMemSheet(), sheet_);
        session_.app().clearSwallowedErrors();
    }
    void TearDown() override { EXPECT_EQ(session_.user().check(), ""); }

    Variant call(const std::string& name, std::vector<Variant> args = {}) {
        Variant result;
        EXPECT_TRUE(session_.library()->call(name, args, &result)) << name;
        lastArgs_ = args;
        return result;
    }
    // The two counts as GetSupReaCou writes them back.
    std::pair<int, int> count() {
        call("GetSupReaCou", {Variant(std::int16_t{0}), Variant(std::int16_t{0})});
        return {lastArgs_[0].intValue(), lastArgs_[1].intValue()};
    }

    mem::MemControl& control(const std::string& name) { return dynamic_cast<mem::MemControl&>(sheet_->control(name)); }
    bool ticked(const std::string& name) {
        const Variant v = control(name).value();
        return v.isBoolean() && v.boolValue();
    }
    void answer(BoxAnswer a = BoxAnswer::OK) { session_.user().answer(a); }
    const std::vector<mem::BoxRecord>& boxes() { return session_.user().boxes(); }
    bool pageShown(const std::string& page) {
        mem::MemUserForm* f = session_.app().memUserForms().loaded(page);
        return f != nullptr && f->visible();
    }

    Variant cell(std::int32_t row, std::int32_t column) { return sheet_->content().value(row, column); }
    void put(std::int32_t row, std::int32_t column, const Variant& v) { sheet_->cells(row, column)->setValue(v); }
    bool bold(std::int32_t row, std::int32_t column) { return sheet_->cells(row, column)->fontBold(); }
    std::int32_t colour(std::int32_t row, std::int32_t column) { return sheet_->cells(row, column)->fontColor(); }
    void clearBelowHeadings() { sheet_->range("A2:I13200")->clear(); }

    // A table of nJ joints with nLC load combinations each; joint j is
    // numbered 100 + j, combination c is numbered c; value(j, c, k) gives
    // the reaction of component k (0..5, columns C to H).
    void fillTable(int joints, int combinations, const std::function<double(int, int, int)>& value) {
        for (int j = 1; j <= joints; ++j)
            for (int c = 1; c <= combinations; ++c) {
                const std::int32_t row = combinations * (j - 1) + c + 1;
                if (c == 1) put(row, 1, Variant(100.0 + j));
                put(row, 2, Variant(static_cast<double>(c)));
                for (int k = 0; k < 6; ++k) put(row, 3 + k, Variant(value(j, c, k)));
            }
    }

    mem::Session session_;
    mem::MemSheet* sheet_ = nullptr;
    std::vector<Variant> lastArgs_;
};

// ---- counting ---------------------------------------------------------------------

TEST_F(SupportReactions, CountsJointsAndLoadCombinations) {
    struct Case {
        const char* what;
        std::vector<Variant> a, b;  // columns A and B from row 2
        int joints, combinations;
    };
    auto numbers = [](int first, int last) {
        std::vector<Variant> v;
        for (int i = first; i <= last; ++i) v.emplace_back(static_cast<double>(i));
        return v;
    };
    auto repeated = [](const Variant& x, int n) { return std::vector<Variant>(static_cast<std::size_t>(n), x); };
    const Variant e;  // an empty cell
    const std::vector<Case> cases = {
        {"one joint, three combinations", {1.0}, {1.0, 2.0, 3.0}, 1, 3},
        {"two joints of three", {1.0, e, e, 2.0}, {1.0, 2.0, 3.0, 1.0, 2.0, 3.0}, 2, 3},
        {"B3 empty", {1.0}, {1.0}, 1, 1},
        {"labels in column B", {1.0, e, 2.0, e}, {"LC1", "LC2", "LC1", "LC2"}, 2, 2},
        {"a block start holding 0", {1.0, e, e, 0.0}, {1.0, 2.0, 3.0, 1.0, 2.0, 3.0}, 2, 3},
        {"a block start holding text", {1.0, e, e, "x"}, {1.0, 2.0, 3.0, 1.0, 2.0, 3.0}, 2, 3},
        {"52 joints of one", repeated(9.0, 52), repeated(1.0, 53), 52, 1},
        {"60 joints stop at 52", repeated(9.0, 60), repeated(1.0, 60), 52, 1},
        {"252 combinations end at an empty B254", {1.0}, numbers(1, 252), 1, 252},
        // A first block that runs past row 254 is too long, never one row.
        {"260 distinct combinations", {1.0}, numbers(1, 260), 1, 252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBelowHeadings();
        for (std::size_t i = 0; i < c.a.size(); ++i) put(static_cast<std::int32_t>(i) + 2, 1, c.a[i]);
        for (std::size_t i = 0; i < c.b.size(); ++i) put(static_cast<std::int32_t>(i) + 2, 2, c.b[i]);
        EXPECT_EQ(count(), std::make_pair(c.joints, c.combinations));
    }
}

// ---- emptying and marking ---------------------------------------------------------

TEST_F(SupportReactions, ClrSupReaEmptiesRowsBelowTheHeadingsOnly) {
    // Headings alone: row 2 is still cleared (a format left there goes).
    sheet_->cells(2, 5)->setFontBold(true);
    call("ClrSupRea");
    EXPECT_FALSE(bold(2, 5));
    EXPECT_EQ(cell(1, 2).stringValue(), "LC");

    fillTable(2, 3, [](int j, int c, int k) { return j * 10 + c + k; });
    put(7, 9, Variant(33.0));
    put(3, 10, Variant("beside the table"));
    call("ClrSupRea");
    for (std::int32_t row = 2; row <= 7; ++row)
        for (std::int32_t col = 1; col <= 9; ++col) EXPECT_TRUE(cell(row, col).isEmpty()) << row << "," << col;
    EXPECT_EQ(cell(3, 10).stringValue(), "beside the table");
    EXPECT_EQ(cell(1, 9).stringValue(), "Stress increase (%)");
}

TEST_F(SupportReactions, MarksTheExtremesOfEachColumn) {
    // Two joints of three combinations (rows 2..7).
    const double c[6] = {5, -3, 5, 7, 7, -3};             // ties keep the first
    const double e[6] = {1234.5, -0.0004, 2, 3, 4, 6};    // thousands, rounding
    for (int i = 0; i < 6; ++i) {
        put(i + 2, 1, i % 3 == 0 ? Variant(1.0 + i) : Variant());
        put(i + 2, 2, Variant(1.0 + i % 3));
        put(i + 2, 3, Variant(c[i]));
        put(i + 2, 4, Variant(2.5));  // one value throughout
        put(i + 2, 5, Variant(e[i]));
    }
    put(4, 6, Variant("abc"));  // a text reads as 0
    put(5, 6, Variant(-1.0));
    call("ShoMinMaxSupRea", {Variant(std::int16_t{2}), Variant(std::int16_t{3})});

    // -0.0004 rounds to zero and prints without its sign.
    const char* minRow[] = {"MIN", "-3.000", "2.500", "0.000", "-1.000", "0.000", "0.000"};
    const char* maxRow[] = {"MAX", "7.000", "2.500", "1,234.500", "0.000", "0.000", "0.000"};
    for (std::int32_t col = 2; col <= 8; ++col) {
        EXPECT_EQ(cell(9, col).stringValue(), minRow[col - 2]) << col;
        EXPECT_EQ(cell(10, col).stringValue(), maxRow[col - 2]) << col;
        EXPECT_EQ(colour(9, col), kBlue);
        EXPECT_EQ(colour(10, col), kRed);
        EXPECT_TRUE(bold(9, col) && bold(10, col));
    }
    EXPECT_EQ(colour(3, 3), kBlue);  // C: first -3
    EXPECT_EQ(colour(7, 3), 0);
    EXPECT_EQ(colour(5, 3), kRed);   // C: first 7
    EXPECT_FALSE(bold(6, 3));
    EXPECT_EQ(colour(2, 4), kRed);   // D: all equal, both marks on D2, red wins
    EXPECT_TRUE(bold(2, 4));
    EXPECT_EQ(colour(2, 5), kRed);
    EXPECT_EQ(colour(3, 5), kBlue);
    EXPECT_EQ(colour(5, 6), kBlue);  // F: -1 below the text's 0
    EXPECT_TRUE(cell(8, 2).isEmpty());

    // Removing the marking restores the table.
    call("ClrSupReaFmt", {Variant(std::int16_t{2}), Variant(std::int16_t{3})});
    EXPECT_TRUE(cell(9, 2).isEmpty());
    EXPECT_TRUE(cell(10, 2).isEmpty());
    EXPECT_FALSE(bold(5, 3));
    EXPECT_EQ(colour(3, 3), 0);
    EXPECT_EQ(cell(7, 3).doubleValue(), -3.0);
    EXPECT_EQ(cell(4, 6).stringValue(), "abc");
}

TEST_F(SupportReactions, MarkingNeverDeletesOrOverwritesTableRows) {
    // One joint whose column B has a gap at B4: the count stops there
    // (1 x 2), although rows 5 and 6 hold data.
    const Variant b[] = {1.0, 2.0, Variant(), 4.0, 5.0};
    for (int i = 0; i < 5; ++i) {
        put(i + 2, 2, b[i]);
        put(i + 2, 3, Variant(10.0 * (i + 1)));
    }
    put(2, 1, Variant(1.0));
    EXPECT_EQ(count(), std::make_pair(1, 2));

    // The rows below the counted table are not empty: nothing is written.
    call("ShoMinMaxSupRea", {Variant(std::int16_t{1}), Variant(std::int16_t{2})});
    EXPECT_EQ(cell(5, 2).doubleValue(), 4.0);
    EXPECT_EQ(cell(6, 3).doubleValue(), 50.0);
    EXPECT_EQ(colour(3, 3), 0);
    // Nor are data rows deleted where the MIN and MAX rows would stand.
    call("ClrSupReaFmt", {Variant(std::int16_t{1}), Variant(std::int16_t{2})});
    EXPECT_EQ(cell(5, 2).doubleValue(), 4.0);
    EXPECT_EQ(cell(6, 2).doubleValue(), 5.0);

    // With the gap filled the table counts 1 x 5 and is marked; counts that
    // understate it delete nothing, the right ones exactly the two rows.
    put(4, 2, Variant(3.0));
    EXPECT_EQ(count(), std::make_pair(1, 5));
    call("ShoMinMaxSupRea", {Variant(std::int16_t{1}), Variant(std::int16_t{5})});
    EXPECT_EQ(cell(8, 2).stringValue(), "MIN");
    put(10, 3, Variant("below"));
    call("ClrSupReaFmt", {Variant(std::int16_t{1}), Variant(std::int16_t{1})});
    EXPECT_EQ(cell(4, 2).doubleValue(), 3.0);
    EXPECT_EQ(cell(8, 2).stringValue(), "MIN");
    call("ClrSupReaFmt", {Variant(std::int16_t{1}), Variant(std::int16_t{5})});
    EXPECT_TRUE(cell(9, 2).isEmpty());
    EXPECT_EQ(cell(8, 3).stringValue(), "below");
    EXPECT_EQ(cell(6, 3).doubleValue(), 50.0);

    // Counts beyond the limits are refused before anything is read.
    clearBelowHeadings();
    call("ShoMinMaxSupRea", {Variant(std::int16_t{52}), Variant(std::int16_t{1})});
    call("ShoMinMaxSupRea", {Variant(std::int16_t{1}), Variant(std::int16_t{252})});
    EXPECT_TRUE(cell(55, 2).isEmpty());
    EXPECT_TRUE(cell(255, 2).isEmpty());
}

// ---- the largest table and the limits -------------------------------------------------

TEST_F(SupportReactions, TheLargestTableCountsMarksAndPassesNext) {
    fillTable(51, 251, [](int j, int c, int k) { return ((j * 7919 + c * 104729 + k * 31) % 2001) - 1000.0; });
    put(12802, 3, Variant(99999.5));  // the largest Fx, in the last row
    put(2, 8, Variant(-88888.25));    // the smallest Mz, in the first
    EXPECT_EQ(count(), std::make_pair(51, 251));

    control("chkShoMax").userClick();
    EXPECT_EQ(cell(12804, 2).stringValue(), "MIN");
    EXPECT_EQ(cell(12805, 2).stringValue(), "MAX");
    EXPECT_EQ(cell(12805, 3).stringValue(), "99,999.500");
    EXPECT_EQ(cell(12804, 8).stringValue(), "-88,888.250");
    EXPECT_EQ(colour(12802, 3), kRed);
    EXPECT_EQ(colour(2, 8), kBlue);

    answer();
    control("cmdNex").userClick();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].prompt, "Pedestal will be designed for 51 support joints with 251 load combinations!");
    EXPECT_EQ(boxes()[0].style, 64);
    EXPECT_EQ(boxes()[0].title, kTitle);
    EXPECT_TRUE(pageShown("fmAxe"));
    // The marking is gone; every table row is intact.
    EXPECT_TRUE(cell(12804, 2).isEmpty());
    EXPECT_TRUE(cell(12805, 2).isEmpty());
    EXPECT_EQ(cell(12802, 2).doubleValue(), 251.0);
    EXPECT_EQ(cell(12802, 3).doubleValue(), 99999.5);
    EXPECT_EQ(cell(12552, 1).doubleValue(), 151.0);
    EXPECT_FALSE(bold(12802, 3));
}

TEST_F(SupportReactions, NextRefusesTablesBeyondTheLimits) {
    struct Case {
        int joints, combinations;
        const char* message;
    };
    const Case cases[] = {
        {52, 1, "Maximum support joints allowed = 51"},
        {1, 252, "Maximum load combinations allowed = 251"},
        {52, 252, "Maximum support joints allowed = 51"},  // the joints message only
    };
    std::size_t shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        clearBelowHeadings();
        fillTable(c.joints, c.combinations, [](int, int, int k) { return k + 0.5; });
        answer();
        control("cmdNex").userClick();
        ASSERT_EQ(boxes().size(), ++shown);
        EXPECT_EQ(boxes().back().prompt, c.message);
        EXPECT_EQ(boxes().back().style, 16);
        EXPECT_FALSE(pageShown("fmAxe"));
        EXPECT_EQ(session_.workbook()->activeMemSheet(), sheet_);
        ASSERT_NE(sheet_->focusedControl(), nullptr);
        EXPECT_EQ(sheet_->focusedControl()->name(), "cmdNex");
    }
    // The box refuses to mark a table it could not hold, with the same words.
    answer();
    control("chkShoMax").userClick();
    EXPECT_EQ(boxes().back().prompt, "Maximum support joints allowed = 51");
    EXPECT_TRUE(cell(13107, 2).isEmpty());
}

// ---- Next, Previous and the first row ----------------------------------------------------

TEST_F(SupportReactions, NextChecksTheFirstRow) {
    struct Case {
        Variant a2, b2;
        const char* message;
    };
    const char* missing = "At least 1 support node with 1 load case is required!";
    const char* numbers =
        "The support joint in cell A2 and the load combination in cell B2 must be whole numbers from 1 to "
        "2,147,483,647!";
    const Case cases[] = {
        {Variant(), Variant(1.0), missing},         {Variant(5.0), Variant(), missing},
        {Variant(0.0), Variant(1.0), missing},      {Variant(5.0), Variant("0"), missing},
        {Variant("J5"), Variant(1.0), missing},     {Variant(1.5), Variant(1.0), numbers},
        {Variant(-3.0), Variant(1.0), numbers},     {Variant(5.0), Variant(3e9), numbers},
        {Variant(true), Variant(1.0), numbers},
    };
    std::size_t shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        put(2, 1, c.a2);
        put(2, 2, c.b2);
        put(2, 3, Variant(10.0));
        sheet_->range("D7")->select();
        answer();
        control("cmdNex").userClick();
        ASSERT_EQ(boxes().size(), ++shown);
        EXPECT_EQ(boxes().back().prompt, c.message);
        EXPECT_EQ(boxes().back().style, 16);
        EXPECT_FALSE(pageShown("fmAxe"));
        // OK takes the user to A2 of the sheet.
        EXPECT_EQ(session_.workbook()->activeMemSheet(), sheet_);
        EXPECT_EQ(sheet_->activeCellKey(), std::make_pair(2, 1));
    }
    // The largest 32-bit numbers pass.
    put(2, 1, Variant(2147483647.0));
    put(2, 2, Variant("2147483647 ULS"));
    answer();
    control("cmdNex").userClick();
    EXPECT_EQ(boxes().back().prompt, "Pedestal will be designed for 1 support joints with 1 load combinations!");
    EXPECT_EQ(cell(2, 2).doubleValue(), 2147483647.0);
}

TEST_F(SupportReactions, NextCutsColumnBToTheNumber) {
    put(2, 1, Variant(1.0));
    put(2, 2, Variant("1001 DEAD"));
    put(3, 2, Variant(" 1002 LIVE"));  // a leading blank keeps the number
    put(4, 2, Variant("  1003"));
    put(5, 2, Variant("1001"));         // no blank: kept as it is
    put(6, 2, Variant("LC7 wind"));
    answer();
    control("cmdNex").userClick();
    // Cut first; then row 5 (1001 again) starts a second block that has no
    // joint, which the table check refuses.
    EXPECT_EQ(boxes().back().prompt, kb::reactions::TableCellMessage("A5", kb::reactions::kBlockStartSuffix));
    EXPECT_EQ(cell(2, 2).doubleValue(), 1001.0);
    EXPECT_EQ(cell(3, 2).doubleValue(), 1002.0);
    EXPECT_EQ(cell(4, 2).doubleValue(), 1003.0);
    EXPECT_EQ(cell(5, 2).stringValue(), "1001");
    EXPECT_EQ(cell(6, 2).stringValue(), "LC7");
}

// A typed table may repeat its joint on every row, and the marking's MIN
// and MAX rows below it are not part of it.
TEST_F(SupportReactions, NextTakesJointsOnEveryRowAndTheMarking) {
    const double rows[][4] = {{7, 101, 10, 33.34}, {7, 102, -20, 0}, {9, 101, 1e6, 0}, {9, 102, -1e6, 33}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c) put(2 + i, c < 2 ? c + 1 : (c == 2 ? 4 : 9), Variant(rows[i][c]));
    put(3, 3, Variant("1,234.5"));  // a comma grouping thousands
    control("chkShoMax").userClick();
    ASSERT_TRUE(ticked("chkShoMax"));
    ASSERT_EQ(cell(7, 2).stringValue(), "MIN");
    answer();
    control("cmdNex").userClick();
    EXPECT_EQ(boxes().back().prompt, "Pedestal will be designed for 2 support joints with 2 load combinations!");
}

TEST_F(SupportReactions, ShowMinMaxOnAnEmptyTableShowsTheMessageBothWays) {
    answer();
    control("chkShoMax").userClick();
    EXPECT_TRUE(ticked("chkShoMax"));  // the box keeps the user's value
    EXPECT_EQ(boxes().back().prompt, "At least 1 support node with 1 load case is required!");
    EXPECT_EQ(boxes().back().style, 16);
    EXPECT_TRUE(cell(3, 2).isEmpty());
    EXPECT_EQ(sheet_->focusedControl()->name(), "cmdNex");
    answer();
    control("chkShoMax").userClick();
    EXPECT_FALSE(ticked("chkShoMax"));
    EXPECT_EQ(boxes().size(), 2u);
}

// ---- modes, browsing, Update, Tips ----------------------------------------------------------

TEST_F(SupportReactions, TypingAndImportModes) {
    auto importSetEnabled = [&](bool on) {
        for (const char* name : kImportSet) EXPECT_EQ(control(name).enabled(), on) << name;
    };
    auto items = [&](const char* name) {
        std::vector<std::string> v;
        for (std::int32_t i = 0; i < control(name).listCount(); ++i) v.push_back(control(name).listItem(i));
        return v;
    };
    importSetEnabled(false);
    fillTable(1, 2, [](int, int, int) { return 1.0; });
    put(2, 9, Variant(33.0));

    control("chkSupReaFroSta").userClick();  // import mode
    EXPECT_TRUE(cell(2, 1).isEmpty());
    EXPECT_TRUE(cell(2, 9).isEmpty());
    EXPECT_TRUE(ticked("optSTAAD"));
    EXPECT_FALSE(ticked("optETABS"));
    EXPECT_TRUE(control("optSTAAD").enabled() && control("optETABS").enabled());
    importSetEnabled(true);
    EXPECT_EQ(items("cmbForceUnit"), (std::vector<std::string>{"N", "kN", "MN", "kgf", "tf", "lbf", "kip"}));
    EXPECT_EQ(items("cmbMomentUnit"), (std::vector<std::string>{"N.m", "kN.m", "MN.m", "kgf.m", "tf.m", "lbf.ft",
                                                                "kip.ft", "kip.in"}));

    // Choosing the other program empties the table and the import choices.
    control("txtJointList").userType("1-3");
    control("cmbForceUnit").userSelect(1);
    put(2, 1, Variant(4.0));
    control("optETABS").userClick();
    EXPECT_TRUE(ticked("optETABS"));
    EXPECT_TRUE(cell(2, 1).isEmpty());
    EXPECT_EQ(control("txtJointList").text(), "");
    EXPECT_EQ(control("cmbForceUnit").text(), "");
    EXPECT_EQ(control("cmbForceUnit").listCount(), 7);
    importSetEnabled(true);

    control("chkSupReaFroSta").userClick();  // back to typing, from ETABS
    EXPECT_TRUE(ticked("optSTAAD"));
    EXPECT_FALSE(control("optSTAAD").enabled() || control("optETABS").enabled());
    importSetEnabled(false);
    EXPECT_EQ(control("cmbForceUnit").listCount(), 0);
    EXPECT_EQ(control("cmbMomentUnit").listCount(), 0);
    EXPECT_EQ(session_.app().swallowedErrors().size(), 0u);
}

TEST_F(SupportReactions, BrowseFillsTheFilePath) {
    control("chkSupReaFroSta").userClick();
    session_.user().pick("/data/run 1.anl");
    control("cmdFilePath").userClick();
    EXPECT_EQ(control("txtFilePath").text(), "/data/run 1.anl");
    session_.user().cancelDialog();
    control("cmdFilePath").userClick();
    EXPECT_EQ(control("txtFilePath").text(), "/data/run 1.anl");

    control("optETABS").userClick();
    session_.user().pick("/data/reactions.xlsx");
    control("txtFilePath").userMouseDown(2, 1, 3.5f, 4.0f);  // any button
    EXPECT_EQ(control("txtFilePath").text(), "/data/reactions.xlsx");

    const auto& d = session_.user().dialogs();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].title, "Select STAAD Analysis / Output File");
    ASSERT_EQ(d[0].filters.size(), 2u);
    EXPECT_EQ(d[0].filters[0].description, "STAAD Files");
    EXPECT_EQ(d[0].filters[0].pattern, "*.anl;*.out;*.txt");
    EXPECT_EQ(d[0].filters[1].description, "All Files");
    EXPECT_EQ(d[0].filters[1].pattern, "*.*");
    EXPECT_FALSE(d[0].multiSelect);
    EXPECT_EQ(d[2].title, "Select ETABS Joint Reactions Export File");
    ASSERT_EQ(d[2].filters.size(), 2u);
    EXPECT_EQ(d[2].filters[0].description, "ETABS Files");
    EXPECT_EQ(d[2].filters[0].pattern, "*.xlsx;*.xls;*.xlsm;*.txt;*.csv;*.tsv");
}

TEST_F(SupportReactions, UpdateEmptiesTheTableOnlyForAnImportThatWrites) {
    control("chkSupReaFroSta").userClick();
    fillTable(2, 2, [](int, int, int) { return 3.0; });
    put(3, 9, Variant(10.0));
    answer();
    control("cmdUpdSupRea").userClick();
    // The import finds no file chosen: refused, it leaves the table as it
    // was (the table is emptied only when an import writes).
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].prompt, "Please select a STAAD output file.");
    EXPECT_EQ(CStr(cell(2, 1)), "101");
    EXPECT_EQ(CStr(cell(3, 9)), "10");

    // Neither option chosen: the table is emptied all the same.
    control("optSTAAD").setValue(Variant(false));
    control("optETABS").setValue(Variant(false));
    fillTable(1, 1, [](int, int, int) { return 3.0; });
    call("SupportReactionsSheet_cmdUpdSupRea_Click", {Variant(static_cast<Object*>(sheet_))});
    EXPECT_TRUE(cell(2, 3).isEmpty());
}

TEST_F(SupportReactions, TipsShowFourPagesInOrder) {
    for (int i = 0; i < 4; ++i) answer();
    control("cmdHel").userClick();
    ASSERT_EQ(boxes().size(), 4u);
    const std::string heading = "                       TIPS FOR THIS SHEET ";
    const char* numbers[] = {"[1 OF 4]", "[2 OF 4]", "[3 OF 4]", "[4 of 4]"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes()[i].prompt.rfind(heading + numbers[i] + "\r\n\r\n", 0), 0u) << boxes()[i].prompt;
        EXPECT_EQ(boxes()[i].style, 64);
        EXPECT_EQ(boxes()[i].title, kTitle);
    }
    EXPECT_NE(boxes()[1].prompt.find("(17, 4, 26), (21, 3, 5\xE2\x80\x93" "7), and (11,8-10,37)."),
              std::string::npos);
    EXPECT_NE(boxes()[2].prompt.find("you should enter \xE2\x80\x98" "33\xE2\x80\x99 in cell I2."),
              std::string::npos);
    EXPECT_NE(boxes()[3].prompt.find("ignoring values entered for others. \r\nConsequently, users are not obligated "
                                     "to input identical sets of values for remaining joints."),
              std::string::npos);
    EXPECT_EQ(boxes()[3].prompt.substr(boxes()[3].prompt.size() - 8), " joints.");  // no line break after
}

// ---- the import controls' services ---------------------------------------------------------

TEST_F(SupportReactions, EnableAfterDisableRefillsTheLists) {
    call("DisSupReaImp");
    call("EnaSupReaImp");
    EXPECT_EQ(control("cmbForceUnit").listCount(), 7);
    EXPECT_EQ(control("cmbMomentUnit").listCount(), 8);
    for (const char* name : kImportSet) EXPECT_TRUE(control(name).enabled()) << name;
    EXPECT_EQ(control("cmbMomentUnit").text(), "");
    call("DisSupReaImp");
    for (const char* name : kImportSet) EXPECT_FALSE(control(name).enabled()) << name;
    EXPECT_EQ(control("cmbForceUnit").listCount(), 0);
}

// ---- the entries of the unit and joint-list functions -------------------------------------

TEST_F(SupportReactions, FunctionEntriesReturnValueErrorOnFailure) {
    EXPECT_DOUBLE_EQ(call("ForceToKN", {Variant(2500.0), Variant("N")}).doubleValue(), 2.5);
    EXPECT_DOUBLE_EQ(call("MomentToKNm", {Variant(1.0), Variant("KIP-FT")}).doubleValue(), 1.3558179483314);
    EXPECT_EQ(call("IsForceUnit", {Variant("kip")}).intValue(), -1);
    EXPECT_EQ(call("IsMomentUnit", {Variant("lbf-in")}).intValue(), 0);
    EXPECT_EQ(call("ParseJointList", {Variant("(21, 3, 5\xE2\x80\x93" "7)")}).stringValue(), "3,5-7,21");
    EXPECT_DOUBLE_EQ(call("ParseNumber", {Variant("1,234.5")}).doubleValue(), 1234.5);
    EXPECT_EQ(call("SafeUBound", {Variant("a b")}).longValue(), -1);
    for (auto [name, arg] : {std::pair{"ForceToKN", "kips"}, std::pair{"MomentToKNm", "kip ft"}}) {
        const Variant r = call(name, {Variant(1.0), Variant(arg)});
        ASSERT_TRUE(r.isError()) << name;
        EXPECT_EQ(r.errorCode(), kErrValue);
    }
    for (const char* list : {"3000000000", "5-", ", ,"}) EXPECT_TRUE(call("ParseJointList", {Variant(list)}).isError());
}

// ---- scenario scripts -------------------------------------------------------------------------

class SupportReactionsScript : public SupportReactions {
protected:
    void play(const char* name) {
        mem::ScriptPlayer player(session_);
        player.playFile(std::string(KB_SOURCE_DIR) + "/tests/fixtures/reactions/" + name);
        for (const std::string& f : player.failures()) ADD_FAILURE() << f;
    }
};

TEST_F(SupportReactionsScript, TypeATableAndGoOnToTheOrientationPage) {
    play("type_table_next.kbs");
    EXPECT_FALSE(sheet_->visible() == host::xlSheetVisible);
}

TEST_F(SupportReactionsScript, PreviousGoesBackToTheDesignCodePage) { play("previous.kbs"); }

TEST_F(SupportReactionsScript, ClearWithTheMarkingShown) {
    play("clear_marked.kbs");
    EXPECT_FALSE(control("optSTAAD").enabled());
    for (const char* name : kImportSet) EXPECT_FALSE(control(name).enabled()) << name;
    EXPECT_EQ(sheet_->activeCellKey(), std::make_pair(2, 1));
    EXPECT_FALSE(bold(3, 3));
}

}  // namespace
}  // namespace kb
