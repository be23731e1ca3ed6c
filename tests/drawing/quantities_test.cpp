// The steel quantities: the pedestal's row of "CAD_BOQ" and the bar bending
// schedule on "BBS_Master", on fixture A and on the arrangement edge cases.
#include <gtest/gtest.h>

#include "drawing/bbs.h"
#include "fixtures/drawing/drawing_book.h"

namespace kb {
namespace {

using namespace drawingtest;

class DrawingQuantities : public ::testing::Test {
protected:
    // Members are built before this body runs, so book_ already exists when CAD_CalCoo computes
    // the coordinates and viewResults runs, and every test starts from that state.
    DrawingQuantities() {
        CAD_CalCoo();
        DrawingBook::viewResults();
    }
    // A row of "BBS_Master", B..P, as texts ("" for an empty cell).
    std::vector<std::string> scheduleRow(int row) {
        std::vector<std::string> out;
        // Columns 2 to 16 give fifteen texts, so index 0 is column B, the bar mark, and index 14
        // is column P, the weight.
        for (int c = 2; c <= 16; ++c) out.push_back(CStr(book_.cell(book_.bbs(), row, c)));
        return out;
    }
    DrawingBook book_;
};

TEST_F(DrawingQuantities, FixtureARowOfTheSheet) {
    DXF_CalBOQVal();
    mem::MemSheet& s = book_.boq();
    EXPECT_EQ(gTieSetsTotal, 15);
    EXPECT_EQ(CStr(book_.cell(s, 3, 6)), "1");
    EXPECT_EQ(CStr(book_.cell(s, 3, 7)), "P0");
    EXPECT_EQ(CStr(book_.cell(s, 3, 8)), "12");
    EXPECT_NEAR(CDbl(book_.cell(s, 3, 9)), 14.62049079, 1e-7);
    EXPECT_NEAR(CDbl(book_.cell(s, 3, 12)), 31.37642853, 1e-7);
    for (int c : {10, 11, 13, 14, 15}) EXPECT_EQ(CDbl(book_.cell(s, 3, c)), 0) << c;
    // Column P is the sum of the diameter columns: 14.62049079 + 31.37642853 = 45.99691932.
    EXPECT_NEAR(CDbl(book_.cell(s, 3, 16)), 45.99691932, 1e-7);
    // Column Q is that sum times the count in column H: 45.99691932 × 12 = 551.9630319.
    EXPECT_NEAR(CDbl(book_.cell(s, 3, 17)), 551.9630319, 1e-6);
    // Row 13 totals column Q, so with a single pedestal row it equals row 3.
    EXPECT_EQ(CDbl(book_.cell(s, 13, 17)), CDbl(book_.cell(s, 3, 17)));
    for (int r = 4; r <= 12; ++r)
        for (int c = 6; c <= 18; ++c) EXPECT_TRUE(book_.cell(s, r, c).isEmpty()) << r << "," << c;
}

TEST_F(DrawingQuantities, SheetRowEdgeCases) {
    mem::MemSheet& s = book_.boq();
    // Equal tie and bar diameters: one column holds both.
    gTieDia = 12;
    gMainBarDia = 12;
    DXF_CalBOQVal();
    // Both weights go into column K, the 12 mm column, so that cell holds the whole gSteelWeight
    // and the other diameter columns hold 0.
    EXPECT_NEAR(CDbl(book_.cell(s, 3, 11)), gSteelWeight, 1e-9);
    for (int c : {9, 10, 12, 13, 14, 15}) EXPECT_EQ(CDbl(book_.cell(s, 3, c)), 0) << c;
    // Sequence 3 when 1 and 2 were never designed; then 2 again empties 5..12.
    book_.fixtureA();
    // Q3 to Q12 are emptied so that the row-13 total can only come from rows written after this
    // point.
    for (int r = 3; r <= 12; ++r) book_.boq().cells(r, 17)->setValue(Variant());
    gPedestalSequenceNumber = 4;
    DXF_CalBOQVal();
    gPedestalSequenceNumber = 3;
    DXF_CalBOQVal();
    // Sequence n writes row n + 2. Writing sequence 3 to row 5 leaves row 6 empty, even though
    // sequence 4 wrote that row just before.
    EXPECT_TRUE(book_.cell(s, 6, 17).isEmpty());
    // Only sequence 3's row is left in column Q, so the total is its 551.9630319.
    EXPECT_NEAR(CDbl(book_.cell(s, 13, 17)), 551.9630319, 1e-6);
    gPedestalSequenceNumber = 2;
    DXF_CalBOQVal();
    // Sequence 2 writes row 4, and each row from 5 to 12 loses even its column F entry.
    for (int r = 5; r <= 12; ++r) EXPECT_TRUE(book_.cell(s, r, 6).isEmpty()) << r;
    EXPECT_NEAR(CDbl(book_.cell(s, 13, 17)), 551.9630319, 1e-6);
}

TEST_F(DrawingQuantities, WeightTexts) {
    // Weights print with at most two decimals and no trailing zeros: 12.50 shows as "12.5", and
    // 45.9969 rounds to 46.00 and shows as "46".
    EXPECT_EQ(WeightText(12.5), "12.5");
    EXPECT_EQ(WeightText(0), "0");
    EXPECT_EQ(WeightText(1234.567), "1234.57");
    EXPECT_EQ(WeightText(45.99691932), "46");
}

TEST_F(DrawingQuantities, FixtureASchedule) {
    DXF_CalBOQVal();
    DXF_WriBBSVal();
    mem::MemSheet& s = book_.bbs();
    EXPECT_EQ(CStr(book_.cell(s, 9, 1)), "P0");
    using Row = std::vector<std::string>;
    // The fields are mark, "T", diameter, count, 8 per set, shape 23, the bending dimensions H to
    // L, the total bars in M, the cut length in N, the length in metres in O and the weight in P.
    EXPECT_EQ(scheduleRow(9), (Row{"01", "T", "16", "12", "8", "23", "458", "1829", "262", "-", "-", "96", "2,485",
                                   "238.55", "376.52"}));
    EXPECT_EQ(scheduleRow(10), (Row{"02", "T", "8", "12", "15", "51", "336", "336", "-", "-", "-", "180", "1,469",
                                    "264.44", "104.34"}));
    const Row cross{"T", "8", "12", "15", "22", "86", "336", "32", "86", "-", "180", "501", "90.10", "35.55"};
    Row r11 = scheduleRow(11), r12 = scheduleRow(12);
    EXPECT_EQ(r11[0], "03");
    EXPECT_EQ(r12[0], "04");
    // Rows 11 and 12 are the two cross-tie rows, and they differ only in their marks.
    EXPECT_EQ(Row(r11.begin() + 1, r11.end()), cross);
    EXPECT_EQ(Row(r12.begin() + 1, r12.end()), cross);
    // The designation in column A appears only on the block's first row. Row 13 stays wholly empty
    // because the block ends at row 12.
    for (int r = 10; r <= 13; ++r) EXPECT_TRUE(book_.cell(s, r, 1).isEmpty()) << r;
    for (int c = 1; c <= 16; ++c) EXPECT_TRUE(book_.cell(s, 13, c).isEmpty()) << c;
    // Column P adds up to the table's total.
    double p = 0;
    for (int r = 9; r <= 12; ++r) p += CDbl(book_.cell(s, r, 16));
    // The rounded weights add up to 376.52 + 104.34 + 35.55 + 35.55 = 551.96. The tolerance allows
    // for the rounding of each row.
    EXPECT_NEAR(p, 551.96, 0.006);
    // The header cells (I2 never).
    gClientName = "Client";
    gRevision2Number = 2;
    gRevision3CheckedBy = "RK";
    // I2 is given a value before the header is written, to show that the write leaves it alone.
    s.range("I2")->setValue(Variant("kept"));
    DXF_WriBBSVal();
    EXPECT_EQ(CStr(s.range("I1")->value()), "Client");
    EXPECT_EQ(CStr(s.range("O3")->value()), "2");
    EXPECT_EQ(CStr(s.range("Q6")->value()), "RK");
    EXPECT_EQ(CStr(s.range("I2")->value()), "kept");
}

TEST_F(DrawingQuantities, WorkedRow) {
    ScheduleRow row;
    row.total = 96;
    row.cutLength = 2500;
    row.area = static_cast<float>(kPi * 16 * 16 / 4);
    const QuantityTexts q = Quantities(row);
    EXPECT_EQ(q.cut, "2,500");
    // 96 bars × 2500 mm = 240,000 mm, printed as "240.00" metres.
    EXPECT_EQ(q.length, "240.00");
    // The 16 mm area is 201.06 mm². At 7850 kg/m³, 201.06e-6 m² × 240 m × 7850 gives 378.80 kg.
    EXPECT_EQ(q.weight, "378.80");
}

// The arrangement edge cases: the row kinds, marks, shapes and counts.
TEST_F(DrawingQuantities, ArrangementRows) {
    struct Case {
        const char* name;
        std::int16_t starters, crossTies, crossV, crossH, vDrawn, hDrawn;
        std::vector<std::string> marks, shapes, counts;
    };
    DXF_CalBOQVal();
    // Shape 23 is the main bar row, 34 the main bar row when starters are used, 11 the starter
    // row, 51 each closed tie and 22 each cross tie. A count of 180 is 15 sets × 12, and two cross
    // ties per set double it to 360.
    for (const Case& c : std::vector<Case>{
             {"fixture A", 0, 0, 1, 1, 1, 0, {"01", "02", "03", "04"}, {"23", "51", "22", "22"}, {"96", "180", "180", "180"}},
             {"starters", -1, 0, 1, 1, 1, 0, {"01s", "01", "02", "03", "04"}, {"11", "34", "51", "22", "22"},
              {"96", "96", "180", "180", "180"}},
             {"no cross ties", 0, 0, 0, 0, 1, 0, {"01", "02"}, {"23", "51"}, {"96", "180"}},
             {"cross X only, nested", 0, 0, 0, 1, 1, 0, {"01", "02", "03"}, {"23", "51", "22"}, {"96", "180", "180"}},
             {"cross X only, cross-tie arrangement", 0, 1, 0, 1, 1, 0, {"01", "02", "03"}, {"23", "51", "22"},
              {"96", "180", "180"}},
             {"two cross ties per set", 0, 1, 2, 0, 1, 0, {"01", "02", "03"}, {"23", "51", "22"}, {"96", "180", "360"}},
             {"nested 4 x 4", 0, 0, 0, 0, 2, 1, {"01", "02", "03", "04"}, {"23", "51", "51", "51"},
              {"96", "180", "180", "180"}},
         }) {
        SCOPED_TRACE(c.name);
        // A value of -1 puts a starter row "01s" ahead of the main bars.
        gStarterBars = c.starters;
        gCrossTies = c.crossTies;
        gCrossTieVCount = c.crossV;
        gCrossTieHCount = c.crossH;
        gLateralTieVDrawn = c.vDrawn;
        gLateralTieHDrawn = c.hDrawn;
        // 4 x 4 nested: nV = nH = 2 leg pairs, one inner tie each way.
        gLateralTieMarksV = gLateralTieMarksH = c.hDrawn > 0 ? 1 : 0;
        // The extra closed ties are recorded into the plan's tie coordinates, so the schedule
        // finds them as drawn ties.
        if (c.vDrawn > 1) DrawingBook::closedTie(gLateralTieVX, gLateralTieVY, 2, 100, 328);
        if (c.hDrawn > 0) DrawingBook::closedTie(gLateralTieHX, gLateralTieHY, 1, 328, 100);
        DXF_WriBBSVal();
        std::vector<std::string> marks, shapes, counts;
        // Rows are read from 9 until column B is empty or row 158, the schedule's last row, is
        // passed.
        for (int r = 9; r <= 158 && !book_.cell(book_.bbs(), r, 2).isEmpty(); ++r) {
            marks.push_back(CStr(book_.cell(book_.bbs(), r, 2)));
            shapes.push_back(CStr(book_.cell(book_.bbs(), r, 7)));
            counts.push_back(CStr(book_.cell(book_.bbs(), r, 13)));
            const std::string shape = CStr(book_.cell(book_.bbs(), r, 7));
            const bool tie = shape == "51" || shape == "22";
            // Column F holds 15, the tie sets, on every tie row and 8 on the bar rows.
            EXPECT_EQ(CStr(book_.cell(book_.bbs(), r, 6)), tie ? "15" : "8") << r;
        }
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(shapes, c.shapes);
        EXPECT_EQ(counts, c.counts);
    }
}

TEST_F(DrawingQuantities, BlockStartAndRowLimit) {
    DXF_CalBOQVal();
    mem::MemSheet& boq = book_.boq();
    mem::MemSheet& s = book_.bbs();
    // Sequence 2 after 4 rows of sequence 1.
    boq.cells(4, 4)->setValue(Variant(4.0));
    gPedestalSequenceNumber = 2;
    DXF_WriBBSVal();
    EXPECT_EQ(CStr(book_.cell(s, 13, 1)), "P0");
    // The lookup failing (no mark table) puts the block at row 9.
    boq.range("A3:D12")->clearContents();
    s.range("A9:P158")->clearContents();
    DXF_WriBBSVal();
    EXPECT_EQ(CStr(book_.cell(s, 9, 2)), "01");
    // A block past row 158 is refused whole.
    for (int r = 3; r <= 12; ++r) boq.cells(r, 1)->setValue(Variant(static_cast<double>(r - 2)));
    // Sequence 1 now takes 148 rows, so sequence 2 needs rows 157 to 160 and runs past 158.
    boq.cells(4, 4)->setValue(Variant(148.0));
    s.cells(157, 2)->setValue(Variant("old"));
    try {
        DXF_WriBBSVal();
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), 9);
        EXPECT_EQ(e.source(), "DXF_WriBBSVal");
        EXPECT_EQ(e.description(),
                  "The bar bending schedule of pedestal type 2 needs rows 157 to 160 of BBS_Master; the schedule "
                  "ends at row 158.");
    }
    // Row 157 keeps "old" and row 9 keeps its earlier mark, which shows that nothing was written
    // before the refusal.
    EXPECT_EQ(CStr(book_.cell(s, 157, 2)), "old");
    EXPECT_EQ(CStr(book_.cell(s, 9, 2)), "01");
    // Beyond the 32-bit range of column M the schedule is refused too.
    boq.cells(4, 4)->setValue(Variant(0.0));
    gCrossTies = 1;
    gCrossTieVCount = 32000;
    // The cross-tie count becomes 32000 per set × 32000 sets × 12 = 12,288,000,000, which is past
    // the 32-bit range.
    gTieSetsTotal = 32000;
    EXPECT_THROW(DXF_WriBBSVal(), HostError);
}

// The quantities follow the closed ties recorded in the plan: the 4 x 4
// nested case (records V 2, H 1) gives three closed-tie rows and the weight
// of those three lengths.
TEST_F(DrawingQuantities, QuantitiesFollowTheRecordedTies) {
    gLateralTieVDrawn = 2;
    gLateralTieHDrawn = 1;
    gLateralTieVLengths(2) = 1000;
    gLateralTieHLengths(1) = 900;
    gLateralTieHLengths(2) = 5555;  // a stale length past the records
    gCrossTieVCount = gCrossTieHCount = 0;
    DXF_CalBOQVal();
    const double area = kPi * 64 / 4;
    // Three lengths enter the sum: the first closed tie's 1356 + 36π mm, V(2)'s 1000 and H(1)'s
    // 900. H(2) is not summed. mm² × mm / 1e9 gives m³, which is multiplied by 7850 and by the 15
    // sets.
    EXPECT_NEAR(gTieSteelWeight, 7850 * area * (1356 + 36 * kPi + 1000 + 900) / 1e9 * 15, 1e-9);
}

}  // namespace
}  // namespace kb
