// The drawing parameters of the fixture pedestal, the bar-size and
// tie-size tables, the table's rows for the first and the last pedestal,
// and a scale that cannot be read.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/parameters.h"
#include "fixtures/drawing/drawing_book.h"

namespace kb {
namespace {

using drawing::CAD_SetDraPar;

// Each test gets a fresh ViewsBook; FixturePedestal reads the parameters without calling
// CAD_SetDraPar, so the book's construction must already leave them set for the fixture pedestal.
class DrawingParametersTest : public ::testing::Test {
protected:
    drawingtest::ViewsBook book_;
};

TEST_F(DrawingParametersTest, FixturePedestal) {
    // EXPECT_EQ compares exactly, so gPI must be this very double, not merely close to it.
    const double pi = 4 * std::atan(1.0);
    EXPECT_EQ(gPI, pi);
    EXPECT_EQ(gAngle90, pi / 2);
    EXPECT_EQ(gAngle135, 3 * pi / 4);
    EXPECT_EQ(gAngle180, pi);
    // The scaled heights follow the dimension scale: 50 = 2.5 × 20 and the title's 70 = 3.5 × 20.
    EXPECT_EQ(gDimStyleOverallScale, 20);
    EXPECT_EQ(gDimStyleTextHeight, 2.5);
    EXPECT_EQ(gTextHeight, 50);
    EXPECT_EQ(gDimTextHeight, 50);
    EXPECT_EQ(gTitleTextHeightScaled, 70);
    EXPECT_EQ(gDimLineOffset, 350);
    // Each title offset is the title height 70 times the number in its name: 70 × 1, 3, 5, 7, 9.
    const double titles[] = {gTitleOffset1, gTitleOffset3, gTitleOffset5, gTitleOffset7, gTitleOffset9};
    const double titleWant[] = {70, 210, 350, 490, 630};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(titles[i], titleWant[i]) << i;
    // In the same way each text offset is the text height 50 times its number: 50 × 6 = 300, 50 ×
    // 23 = 1150, 50 × 30 = 1500.
    const double texts[] = {gPlanTextOffset6, gTextOffset6,  gTextOffset8, gTextOffset10,
                            gTextOffset23,    gTextOffset25, gTextOffset30};
    const double textWant[] = {300, 300, 400, 500, 1150, 1250, 1500};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(texts[i], textWant[i]) << i;
    EXPECT_EQ(gBlindingThickness, 75);
    EXPECT_EQ(gBarFootLength, 450);
    EXPECT_EQ(gFootingProjection, 675);
    EXPECT_EQ(gTickSize, 25);
    EXPECT_EQ(gTieZoneInset, 25);
    EXPECT_EQ(gTopLegGap, 50);
    EXPECT_EQ(gTopLegCrankDrop, 50);
    EXPECT_EQ(gTopLegCrankRun, 75);
    EXPECT_EQ(gPlanViewGap, 3500);
    EXPECT_EQ(gSectionBaseY, -3450);
    EXPECT_EQ(gMainBarRadius, 8);
    EXPECT_EQ(gTieBarRadius, 4);
    EXPECT_EQ(gPlanMarkCircleRadius, 16);
    EXPECT_EQ(gMarkCircleRadius, 12);
    EXPECT_EQ(gMainBarBendFactor, 3.5);
    // A 16 bar bent at 3.5 d gives the radius of 56 that the section view uses.
    EXPECT_EQ(gMainBarBendFactor * gMainBarDia, 56);
    EXPECT_EQ(gMainBarTopLegLength, 254);
    EXPECT_EQ(gCrossTieHookLength, 70);
    EXPECT_EQ(gLateralTieHookLength, 70);
    EXPECT_EQ(gCrossTieTailLength, 70);
    EXPECT_EQ(gSmallTieScale, 0.5);
    EXPECT_EQ(gBOQTableX, 6075);
    EXPECT_EQ(gBOQTableY, -862.5);
    // For this pedestal the table has two header rows of 150, one pedestal row of 125 and a
    // closing row of 150.
    EXPECT_EQ(gBOQRowCount, 4);
    EXPECT_EQ(gBOQColumnCount, 13);
    const double heights[] = {150, 150, 125, 150};
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(gBOQRowHeights[r], heights[r - 1]) << r;
    const double widths[] = {300, 250, 250, 400, 400, 400, 400, 400, 400, 400, 450, 450, 800};
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(gBOQColumnWidths[c], widths[c - 1]) << c;
    // Nothing was absorbed into the swallowed-error log while the book set the parameters up.
    EXPECT_EQ(book_.swallowed(), "");
}

// The bend factor switches at 25: 3.5 up to and including 25, 4.5 for 32.
TEST_F(DrawingParametersTest, BarAndTieSizes) {
    const struct { double bar, factor; } bars[] = {{12, 3.5}, {25, 3.5}, {32, 4.5}};
    for (const auto& c : bars) {
        gMainBarDia = c.bar;
        CAD_SetDraPar();
        EXPECT_EQ(gMainBarBendFactor, c.factor) << c.bar;
    }
    // The expected values follow 8 d for the tail and 6 d for the lateral hook, neither below 70:
    // 8 × 8 = 64 gives 70, 6 × 12 = 72; the cross-tie hook stays 70.
    const struct {
        double tie, tail, lateralHook, crossHook;
    } ties[] = {{8, 70, 70, 70}, {10, 80, 70, 70}, {12, 96, 72, 70}, {16, 128, 96, 70}};
    for (const auto& c : ties) {
        gTieDia = c.tie;
        CAD_SetDraPar();
        EXPECT_EQ(gCrossTieTailLength, c.tail) << c.tie;
        EXPECT_EQ(gLateralTieHookLength, c.lateralHook) << c.tie;
        EXPECT_EQ(gCrossTieHookLength, c.crossHook) << c.tie;
    }
}

TEST_F(DrawingParametersTest, TableRowsFollowTheSequenceNumberAndOnlyTheNamedElementsAreWritten) {
    // Every element is preset to -1, so any element the call does not write still reads -1
    // afterwards.
    for (int i = 0; i <= 15; ++i) gBOQRowHeights[i] = gBOQColumnWidths[i] = -1;
    // Sequence number 10 gives 13 rows: the two header rows of 150, ten rows of 125 and one
    // closing row of 150.
    gPedestalSequenceNumber = 10;
    CAD_SetDraPar();
    EXPECT_EQ(gBOQRowCount, 13);
    EXPECT_EQ(gBOQRowHeights[0], -1);
    EXPECT_EQ(gBOQRowHeights[1], 150);
    EXPECT_EQ(gBOQRowHeights[2], 150);
    for (int r = 3; r <= 12; ++r) EXPECT_EQ(gBOQRowHeights[r], 125) << r;
    EXPECT_EQ(gBOQRowHeights[13], 150);
    EXPECT_EQ(gBOQRowHeights[14], -1);
    EXPECT_EQ(gBOQColumnWidths[0], -1);
    EXPECT_EQ(gBOQColumnWidths[14], -1);
}

// Nothing converts an empty scale: the scale keeps its 0 of the first run,
// every scaled value is 0, the fixed values are set, and nothing is shown.
TEST(DrawingParametersFirstRunTest, EmptyScaleLeavesTheScaledValuesAtZero) {
    // A bare DxfBook is used here, not ViewsBook, so nothing runs CAD_SetDraPar before the test's
    // own call.
    dxftest::DxfBook book;
    // The empty overall-scale box cannot be converted, so the scale keeps its 0.
    book.set("fmDimSet", "txtDimStyThiCol7", "");
    book.set("fmDimSet", "txtDimStyFouCol8", "2.5");
    // Zeroing these first means a value left over from an earlier run cannot make the zero checks
    // pass.
    gTextHeight = gDimTextHeight = gTitleTextHeightScaled = 0;
    gAllTextHeight = 2.5;
    gTitleTextHeight = 3.5;
    drawingtest::ViewsBook::chooseFixturePedestal();
    CAD_SetDraPar();
    EXPECT_EQ(gDimStyleOverallScale, 0);
    EXPECT_EQ(gDimStyleTextHeight, 2.5);
    for (double v : {gTextHeight, gDimTextHeight, gTitleTextHeightScaled, gDimLineOffset, gTitleOffset9, gTextOffset25,
                     gTextOffset30})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(gFootingProjection, 675);
    EXPECT_EQ(gTickSize, 25);
    EXPECT_EQ(gMainBarBendFactor, 3.5);
    EXPECT_EQ(gCrossTieTailLength, 70);
    // The fixed values are still set when the scale read fails, though the view gap here differs
    // from the 3500 seen under ViewsBook.
    EXPECT_EQ(gPlanViewGap, 1750);
    EXPECT_EQ(gBOQRowCount, 4);
    // The failed conversion is swallowed, not shown; the log names the step and the error number
    // 13.
    EXPECT_NE(book.swallowed().find("CAD_SetDraPar/OverallScale: 13"), std::string::npos) << book.swallowed();
    EXPECT_EQ(book.user().check(), "");
}

}  // namespace
}  // namespace kb
