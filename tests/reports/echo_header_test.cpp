// The echo header of "Out_Ech" (O2 title, the four governing cases of rows
// 9 to 12) and the frame every writer shares: exactly the listed cells
// change, numbers stay numbers, a missing sheet is logged statement by
// statement and the next writer still runs, screen updating stays off.
#include <gtest/gtest.h>

#include "mem/book.h"
#include "reports/echo_header.h"
#include "reports/figure_callouts.h"
#include "reports/report_book.h"

namespace kb::reports {
namespace {

using reporttest::ReportBook;

const EchoRow kCompression{12, 3, 26.6f, 1064, -13.3f, 39.9f, -2.66f, 53.2f, "Y"};
const EchoRow kTension{9, 205, 26.6f, -332.5f, 13.3f, 6.65f, 0, 13.3f, "Y"};
const EchoRow kShearX{3, 101, 60, 500, 20, 0, 0, 0, "N"};
const EchoRow kShearZ{40001, 103, 12, 500, 170.1f, 1.5f, 0, 2.25f, "N"};

const char* const kColumns[] = {"B", "D", "G", "I", "K", "M", "O", "Q", "S"};

// The nine cells of a row as the writer must leave them.
std::vector<Variant> rowValues(const EchoRow& e) {
    return {Variant(double(e.node)), Variant(double(e.loadCombination)), Variant(double(e.fx)),
            Variant(double(e.fy)),   Variant(double(e.fz)),              Variant(double(e.mx)),
            Variant(double(e.my)),   Variant(double(e.mz)),              Variant(e.increase)};
}
std::vector<Variant> dashes() { return std::vector<Variant>(9, Variant("-")); }

struct EchoCase {
    const char* name;
    std::int16_t axialNegative, noTen, code;
    const char* title;  // nullptr: O2 untouched
    bool row9, row10;
};

TEST(EchoHeader, TitleAndRowsByCodeAndFlags) {
    const EchoCase cases[] = {
        {"EN", 0, 1, 3, kEchoTitleEN, true, false},
        {"EN with the tension flag clear", 0, 0, 3, kEchoTitleEN, true, false},
        {"IS with a tension case", 0, 0, 4, kEchoTitleIS, true, true},
        {"IE without a tension case", 0, 1, 5, kEchoTitleIS, true, false},
        {"IE with a tension case", 0, 0, 5, kEchoTitleIS, true, true},
        {"compression case in net tension", 1, 0, 4, kEchoTitleIS, false, true},
        {"code 1 leaves the title", 0, 0, 1, nullptr, true, false},
    };
    for (const EchoCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReportBook b;
        mem::MemSheet& s = b.sentinel("Out_Ech");
        WriOutEch(c.axialNegative, c.noTen, c.code, kCompression, kTension, kShearX, kShearZ);
        const reporttest::Changes ch = ReportBook::changes(s);

        std::map<std::string, Variant> want;
        if (c.title) want["O2"] = Variant(c.title);
        const std::pair<int, std::vector<Variant>> rows[] = {
            {9, c.row9 ? rowValues(kCompression) : dashes()},
            {10, c.row10 ? rowValues(kTension) : dashes()},
            {11, rowValues(kShearX)},
            {12, rowValues(kShearZ)},
        };
        for (const auto& [row, values] : rows)
            for (int i = 0; i < 9; ++i) want[kColumns[i] + std::to_string(row)] = values[i];

        ASSERT_EQ(ch.cells.size(), want.size());
        for (const auto& [at, v] : want) {
            SCOPED_TRACE(at);
            ASSERT_EQ(ch.cells.count(at), 1u);
            EXPECT_TRUE(ch.cells.at(at).identical(v)) << CStr(ch.cells.at(at));
        }
        EXPECT_TRUE(ch.bold.empty());
        EXPECT_TRUE(ch.underlined.empty());
        EXPECT_TRUE(ch.boxes.empty());
        EXPECT_EQ(b.swallowedSteps(), "");
        EXPECT_FALSE(b.app().screenUpdating());
    }
}

// A Single goes in widened exactly; node numbers above 32767 stay whole.
TEST(EchoHeader, NumbersGoInAsNumbers) {
    ReportBook b;
    mem::MemSheet& s = b.sentinel("out_ech");  // the look-up ignores case
    WriOutEch(0, 1, 3, kCompression, kTension, kShearX, kShearZ);
    const Variant g9 = s.content().value(9, 7);
    ASSERT_EQ(g9.type(), VarType::Double);
    EXPECT_EQ(g9.doubleValue(), 26.600000381469727);
    EXPECT_EQ(s.content().value(12, 2).doubleValue(), 40001.0);
    EXPECT_EQ(s.content().value(9, 19).stringValue(), "Y");
}

// On the copied master the forces show with two decimals and the numbers
// with none; the header writes without a single skipped statement.
TEST(EchoHeader, OnTheMasterCopy) {
    ReportBook b;
    mem::MemSheet& s = b.fromMaster("Master1", "Out_Ech");
    WriOutEch(0, 1, 3, kCompression, kTension, kShearX, kShearZ);
    EXPECT_EQ(s.range("G9")->text(), "26.60");
    EXPECT_EQ(s.range("O9")->text(), "-2.66");
    EXPECT_EQ(s.range("B9")->text(), "12");
    EXPECT_EQ(s.range("B12")->text(), "40001");
    EXPECT_EQ(s.range("O2")->text(), kEchoTitleEN);
    EXPECT_EQ(s.range("G10")->text(), "-");
    EXPECT_EQ(b.swallowedSteps(), "");
}

// Without "Out_Ech" every statement is skipped and logged, nothing is shown,
// and the next writer still writes its sheet.
TEST(EchoHeader, MissingSheetIsSkippedStatementByStatement) {
    ReportBook b;
    mem::MemSheet& fig = b.sentinel("Out_Fig", {"txtLX"});
    WriOutEch(0, 1, 3, kCompression, kTension, kShearX, kShearZ);
    FigureCallouts f;
    f.labelX = "GX";
    WriOutFig("Out_Fig", f);

    const auto& log = b.app().swallowedErrors();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().procedure, "WriOutEch");
    EXPECT_EQ(log.front().step, "Worksheets(Out_Ech)");
    // The sheet look-up, the title and 4 x 9 cells.
    int echo = 0;
    for (const auto& e : log)
        if (e.procedure == "WriOutEch") ++echo;
    EXPECT_EQ(echo, 1 + 1 + 36);
    EXPECT_EQ(ReportBook::changes(fig).boxes.at("txtLX"), "GX");
    EXPECT_TRUE(b.user().boxes().empty());
}

}  // namespace
}  // namespace kb::reports
