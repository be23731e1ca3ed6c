// Bar marks running on from pedestal to pedestal through "CAD_BOQ", the
// tie-mark count of every arrangement, and the call-out texts.
#include <gtest/gtest.h>

#include <string>

#include "drawing/bar_marks.h"
#include "drawing/callouts.h"
#include "fixtures/drawing/drawing_book.h"

namespace kb {
namespace {

using namespace drawing;

class BarMarksTest : public ::testing::Test {
protected:
    mem::MemSheet& boq() { return book_.sheet("CAD_BOQ"); }
    // Columns B to D of the rows below are running totals: in the tests, B holds the last mark so
    // far, C the starter-bar count and D their sum, for example 8 + 1 = 9.
    Variant cell(int row, int col) { return boq().cells(row, col)->value(); }

    // One pedestal's marks as the export driver runs them.
    void runMarks(std::int16_t sequence, std::int16_t starters) {
        // gStarterBars is not an argument of any call below, yet the starter column follows it, so
        // it has to be set before the calls run.
        gPedestalSequenceNumber = sequence;
        gStarterBars = starters;
        // GetBarMar takes its start from the row of the pedestal before this one, so it must run
        // before WriCumBarMar rewrites the rows.
        GetBarMar(gPedestalSequenceNumber, gMainBarMarkNumber, gMainBarMark, gStarterBarMark);
        BarMarTieCou(gTieBarMarkCount);
        // Main mark plus tie marks: 1 + 3 = 4 for the fixture, so the next pedestal starts at 05.
        gLastBarMarkNumber = static_cast<std::int16_t>(gMainBarMarkNumber + gTieBarMarkCount);
        // Writes only the rows below the pedestal's own row; pedestal 1 (row 3) fills rows 4 to
        // 12.
        WriCumBarMar(gTieBarMarkCount);
    }

    drawingtest::ViewsBook book_;
};

TEST(BarIndexTest, TwoDigitsAtLeast) {
    const struct {
        std::int16_t n;
        const char* text;
    } cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {105, "105"}};
    for (const auto& c : cases) {
        // The "x" must be overwritten rather than appended to.
        std::string text = "x";
        // Pads to two digits at least: 7 gives "07", while 105 keeps its three digits.
        GetBarIdx(c.n, text);
        EXPECT_EQ(text, c.text) << c.n;
    }
}

TEST_F(BarMarksTest, FixturePedestalThenTheNextThenARerunAndTheLast) {
    // Column A numbers rows 3 to 12 as pedestals 1 to 10, so a pedestal's row is its sequence
    // number + 2.
    for (int r = 3; r <= 12; ++r) EXPECT_EQ(CInt(cell(r, 1)), r - 2);
    // The 99s make any cell the run leaves unwritten stand out.
    boq().range("B4:D12")->setValue(Variant(99.0));  // pedestal 1 starts afresh

    runMarks(1, 0);
    EXPECT_EQ(gMainBarMarkNumber, 1);
    EXPECT_EQ(gMainBarMark, "01");
    EXPECT_EQ(gStarterBarMark, "01s");
    EXPECT_EQ(gTieBarMarkCount, 3);
    EXPECT_EQ(gLastBarMarkNumber, 4);
    // Row 3 belongs to pedestal 1 and is cleared; each row below gets last mark 4, starters 0 and
    // sum 4.
    EXPECT_TRUE(cell(3, 2).isEmpty() && cell(3, 3).isEmpty() && cell(3, 4).isEmpty());
    for (int r = 4; r <= 12; ++r) {
        EXPECT_EQ(CDbl(cell(r, 2)), 4) << r;
        EXPECT_EQ(CDbl(cell(r, 3)), 0) << r;
        EXPECT_EQ(CDbl(cell(r, 4)), 4) << r;
    }

    // Pedestal 2, with starter bars: marks from 05 on.
    runMarks(2, -1);
    // Row 4 (pedestal 1) holds 4 in column D, so the marks begin at 4 + 1 = 5.
    EXPECT_EQ(gMainBarMark, "05");
    EXPECT_EQ(gStarterBarMark, "05s");
    // 5 + 3 tie marks = 8.
    EXPECT_EQ(gLastBarMarkNumber, 8);
    EXPECT_EQ(CDbl(cell(4, 2)), 4);  // its own row is never written
    for (int r = 5; r <= 12; ++r) {
        EXPECT_EQ(CDbl(cell(r, 2)), 8) << r;
        // Starter bars (-1) count 1 in column C, so D becomes 8 + 1 = 9.
        EXPECT_EQ(CDbl(cell(r, 3)), 1) << r;
        EXPECT_EQ(CDbl(cell(r, 4)), 9) << r;
    }
    // Key 3 is pedestal 3's row 5, where column D now holds 9.
    EXPECT_EQ(LookupBOQ4(Variant(std::int16_t{3})), 9);
    // Key 2.5 falls back to key 2, whose column B holds 4.
    EXPECT_EQ(LookupBOQ2(Variant(2.5)), 4);  // the largest key not above

    // Reruns of pedestal 2 renumber the later ones; its starter bars count
    // once however often it is drawn.
    runMarks(2, -1);
    // The rerun still reads row 4, which is unchanged, so the mark stays 05.
    EXPECT_EQ(gMainBarMark, "05");
    // The starter count is 1 after a second run, not 2.
    for (int r = 5; r <= 12; ++r) EXPECT_EQ(CDbl(cell(r, 3)), 1) << r;
    runMarks(2, 0);
    EXPECT_EQ(gMainBarMark, "05");
    // Without starter bars, column D falls back to 8 + 0.
    for (int r = 5; r <= 12; ++r) EXPECT_EQ(CDbl(cell(r, 4)), 8) << r;

    // Pedestal 10 writes nothing.
    boq().range("B3:D12")->setValue(Variant(7.0));
    runMarks(10, -1);
    // Row 11 holds 7 in column D, so the mark is 08; row 12 is the last row, so nothing lies below
    // to write.
    EXPECT_EQ(gMainBarMark, "08");
    for (int r = 3; r <= 12; ++r)
        for (int c = 2; c <= 4; ++c) EXPECT_EQ(CDbl(cell(r, c)), 7) << r << "," << c;
    EXPECT_EQ(book_.user().check(), "");
}

// Pedestal 1 starts the table afresh: what an earlier project left in
// B3:D12 is cleared, so its first row holds nothing and no old starter
// count is carried into the rows below.
TEST_F(BarMarksTest, PedestalOneClearsTheTableFirst) {
    boq().range("B3:D12")->setValue(Variant(7.0));
    runMarks(1, 0);
    for (int c = 2; c <= 4; ++c) EXPECT_TRUE(cell(3, c).isEmpty()) << "row 3, column " << c;
    for (int r = 4; r <= 12; ++r) {
        EXPECT_EQ(CDbl(cell(r, 2)), gLastBarMarkNumber) << r;
        EXPECT_EQ(CDbl(cell(r, 3)), 0) << r;
        EXPECT_EQ(CDbl(cell(r, 4)), gLastBarMarkNumber) << r;
    }
    EXPECT_EQ(book_.user().check(), "");
}

TEST_F(BarMarksTest, AFailingLookupGivesMarkOne) {
    // Key 0 lies below column A's first key, which is 1.
    EXPECT_EQ(LookupBOQ2(Variant(std::int16_t{0})), 0);  // below the first key
    boq().cells(5, 2)->setValue(Variant("many"));
    // Text in B5 makes the lookup for pedestal 3 fail, which gives 0.
    EXPECT_EQ(LookupBOQ2(Variant(std::int16_t{3})), 0);
    // A failed lookup counts as 0 previous marks, so 0 + 1 gives mark 01.
    GetBarMar(3, gMainBarMarkNumber, gMainBarMark, gStarterBarMark);
    EXPECT_EQ(gMainBarMarkNumber, 1);
    EXPECT_EQ(gMainBarMark, "01");
    EXPECT_EQ(gStarterBarMark, "01s");
}

TEST_F(BarMarksTest, TieMarkCount) {
    const struct {
        std::int16_t crossTies, crossV, crossH, legsV, legsH;
        std::int16_t count, marksV, marksH;
    } cases[] = {
        {1, 1, 1, 6, 4, 3, 2, 1}, {1, 2, 0, 6, 4, 2, 2, 1}, {1, 0, 3, 2, 2, 2, 0, 0}, {1, 0, 0, 4, 4, 1, 1, 1},
        {0, 1, 1, 6, 4, 6, 2, 1}, {0, 1, 0, 6, 4, 5, 2, 1}, {0, 0, 1, 6, 4, 5, 2, 1}, {0, 0, 0, 6, 4, 4, 2, 1},
        {0, 0, 0, 2, 0, 1, 0, 0}, {0, 1, 1, 2, 2, 3, 0, 0},
    };
    // The count is 1 perimeter mark, plus one for each cross-tie direction that is present, plus,
    // only when gCrossTies is 0, the lateral marks: 6 legs give 2, 4 give 1, 2 give none. Example:
    // {0,1,1,6,4} gives 1 + 1 + 1 + 2 + 1 = 6.
    for (const auto& c : cases) {
        gCrossTies = c.crossTies;
        gCrossTieVCount = c.crossV;
        gCrossTieHCount = c.crossH;
        gLateralTieLegsV = c.legsV;
        gLateralTieLegsH = c.legsH;
        // -1 shows whether BarMarTieCou wrote the count at all.
        std::int16_t count = -1;
        BarMarTieCou(count);
        EXPECT_EQ(count, c.count) << c.crossTies << c.crossV << c.crossH << c.legsV << c.legsH;
        EXPECT_EQ(gLateralTieMarksV, c.marksV);
        EXPECT_EQ(gLateralTieMarksH, c.marksH);
    }
}

TEST_F(BarMarksTest, CallOutTexts) {
    gMainBarMarkNumber = 1;
    gMainBarMark = "01";
    gStarterBarMark = "01s";
    gTieBarMarkCount = 3;
    // The texts are built from the fixture design: 8 bars of 16, ties of 8 at end and middle
    // spacings of 100 and 150.
    CAD_LeaLinTex();
    EXPECT_EQ(gMainBarText, "8T16-01-BARS");
    EXPECT_EQ(gTieText, "SETS OF T8 AT 100/150 C/C");
    // The tie marks follow the main mark: 01 with a count of 3 gives 02, 03 and 04.
    EXPECT_EQ(gTieSetText, "(02+03+04 IN EACH SET)");
    EXPECT_EQ(gStarterBarText, "8T16-01s-LBARS");
    for (const std::string* t : {&gTieTextFooting, &gTieTextLowerZone, &gTieTextUpperZone, &gTieTextEndZones})
        EXPECT_EQ(*t, "T8 LINKS @ 100 C/C)");
    EXPECT_EQ(gTieTextMiddleZone, "T8 LINKS @ 150 C/C)");
    EXPECT_EQ(gTieSetTextFooting, "(5 SETS)");
    EXPECT_EQ(gTieSetTextLowerZone, "(0 SETS)");
    EXPECT_EQ(gTieSetTextMiddleZone, "(10 SETS)");
    EXPECT_EQ(gTieSetTextUpperZone, "(0 SETS)");
    // The end zones add the lower and upper zone sets: 0 + 0.
    EXPECT_EQ(gTieSetsEndZones, 0);
    EXPECT_EQ(gTieSetTextEndZones, "(0 SETS)");

    const struct {
        std::int16_t main, count;
        double end, middle, tie;
        const char *tieText, *setText;
    } cases[] = {
        {1, 1, 150, 150, 8, "SETS OF T8 AT 150 C/C", "(02 IN EACH SET)"},
        {8, 3, 100, 150, 10, "SETS OF T10 AT 100/150 C/C", "(09+10+11 IN EACH SET)"},
        {10, 2, 75.5, 150, 8, "SETS OF T8 AT 75.5/150 C/C", "(11+12 IN EACH SET)"},
    };
    // When the end and middle spacings are equal, one spacing is printed; 75.5 is printed as it
    // stands.
    for (const auto& c : cases) {
        gMainBarMarkNumber = c.main;
        gTieBarMarkCount = c.count;
        gTieSpacingEnd = c.end;
        gTieSpacingMiddle = c.middle;
        gTieDia = c.tie;
        CAD_LeaLinTex();
        EXPECT_EQ(gTieText, c.tieText);
        EXPECT_EQ(gTieSetText, c.setText);
    }
    gTieSetsLowerZone = 4;
    gTieSetsUpperZone = 3;
    CAD_LeaLinTex();
    // 4 lower + 3 upper = 7 sets; the spacing 75.5 is the one the last case left.
    EXPECT_EQ(gTieSetTextEndZones, "(7 SETS)");
    EXPECT_EQ(gTieTextEndZones, "T8 LINKS @ 75.5 C/C)");
}

}  // namespace
}  // namespace kb
