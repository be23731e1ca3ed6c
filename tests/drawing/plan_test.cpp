// The reinforcement plan and its tie drawers: which ties each arrangement
// draws and in what order (watched through a recording set of drawers), the
// fixture pedestal's bars, ties, records and call-outs in a real drawing,
// the records of half-size copies, hook lengths, growth past any fixed
// bound, and a failed write ending the step.
#include <numbers>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/error.h"
#include "drawing/bar_marks.h"
#include "fixtures/drawing/drawing_book.h"
#include "drawing/plan_ties.h"
#include "drawing/reinforcement_plan.h"
#include "fixtures/error_of.h"
#include "fixtures/seams/seams.h"

namespace kb {
namespace {

using namespace drawing;
using testfix::errorOf;


// The calls of the recording drawers: "croV 2/1" for a tie at index 2 whose
// detail copy is shifted one text height.  A full-size call must come first
// and be followed by its copy.
std::vector<std::string> gCalls;
// Holds the full-size call that is waiting for its half-size copy; it is empty between pairs,
// which is how a lost or doubled copy is caught.
std::string gPending;

// Record 1 is the full-size tie, drawn at the origin at scale 1. Any other record is its copy,
// which must follow at once, be drawn at gSmallTieScale, and sit on the tie detail point in one
// coordinate. The other coordinate gives the shift, counted in text heights.
void note(const char* name, bool vertical, std::int16_t record, std::int16_t index, double ox, double oy,
          double scale) {
    const std::string tie = std::string(name) + " " + std::to_string(index);
    if (record == 1) {
        EXPECT_TRUE(ox == 0 && oy == 0 && scale == 1) << tie;
        EXPECT_EQ(gPending, "") << tie;
        gPending = tie;
        return;
    }
    EXPECT_EQ(gPending, tie);
    gPending.clear();
    EXPECT_EQ(scale, gSmallTieScale);
    // Vertical copies step down from gTieDetailY and horizontal copies step right from
    // gTieDetailX; with text height 50, oy = gTieDetailY - 50 is logged as "/1".
    const double shift = vertical ? (gTieDetailY - oy) / gTextHeight : (ox - gTieDetailX) / gTextHeight;
    EXPECT_EQ(vertical ? ox : oy, vertical ? gTieDetailX : gTieDetailY) << tie;
    gCalls.push_back(tie + "/" + std::to_string(static_cast<int>(std::lround(shift))));
}
// These four wrappers route each drawer through note with its name and direction, so a TieDrawers
// set can be built from them.
void croV(std::int16_t rec, std::int16_t i, double ox, double oy, double s) { note("croV", true, rec, i, ox, oy, s); }
void croH(std::int16_t rec, std::int16_t i, double ox, double oy, double s) { note("croH", false, rec, i, ox, oy, s); }
void latV(std::int16_t rec, std::int16_t i, double ox, double oy, double s) { note("latV", true, rec, i, ox, oy, s); }
void latH(std::int16_t rec, std::int16_t i, double ox, double oy, double s) { note("latH", false, rec, i, ox, oy, s); }

// nz and nx are the bar counts of the two face pairs; the next fields are the design's leg and
// cross-tie counts; crossTies turns the option on; calls is the expected sequence of copy labels.
struct Arrangement {
    const char* name;
    std::int16_t nz, nx, legsX, legsZ, lateralV, lateralH, crossV, crossH, crossTies;
    std::vector<std::string> calls;
};

// fillCoordinates recomputes the bar positions from the new counts, so the drawers see bars that
// match the arrangement.
void arrange(const Arrangement& a) {
    gBarCountLZFaces = a.nz;
    gBarCountLXFaces = a.nx;
    gTieLegsX = a.legsX;
    gTieLegsZ = a.legsZ;
    gLateralTieLegsV = a.lateralV;
    gLateralTieLegsH = a.lateralH;
    gCrossTieVCount = a.crossV;
    gCrossTieHCount = a.crossH;
    gCrossTies = a.crossTies;
    drawingtest::ViewsBook::fillCoordinates();
}

// Each closed-tie arrangement, and its twin under the cross-tie option with
// the cross-tie counts the design supplies (the legs less two).
const std::vector<Arrangement>& arrangements() {
    // The list is built once, on the first call, and then shared by both arrangement tests.
    static const std::vector<Arrangement> all = {
        {"fixture", 3, 3, 3, 3, 2, 2, 1, 1, 0, {"croV 2/1", "croH 2/1", "latV 0/0"}},
        {"fixture, cross ties", 3, 3, 3, 3, 2, 2, 1, 1, 1, {"latV 0/0", "croV 2/1", "croH 2/1"}},
        {"4 a face, all restrained", 4, 4, 4, 4, 4, 4, 0, 0, 0, {"latV 0/0", "latV 1/1", "latH 1/1"}},
        {"4 a face, cross ties, no counts", 4, 4, 4, 4, 4, 4, 0, 0, 1,
         {"latV 0/0", "croV 2/1", "croV 3/1", "croH 2/1", "croH 3/1"}},
        {"4 a face, cross ties", 4, 4, 4, 4, 4, 4, 2, 2, 1,
         {"latV 0/0", "croV 2/1", "croV 3/1", "croH 2/1", "croH 3/1"}},
        {"5 on the top face", 5, 2, 5, 2, 4, 2, 1, 0, 0, {"croV 3/2", "latV 0/0", "latV 1/1"}},
        {"5 on the top face, cross ties", 5, 2, 5, 2, 4, 2, 3, 0, 1,
         {"latV 0/0", "croV 3/1", "croV 2/1", "croV 4/1"}},
        {"8 alternate", 8, 2, 6, 2, 6, 2, 0, 0, 0, {"latV 0/0", "latV 2/1", "latV 3/2"}},
        {"8 alternate, cross ties", 8, 2, 6, 2, 6, 2, 4, 0, 1,
         {"latV 0/0", "croV 3/1", "croV 5/1", "croV 6/1", "croV 4/1"}},
        {"6 alternate", 6, 2, 4, 2, 4, 2, 0, 0, 0, {"latV 0/0", "latV 2/1"}},
        {"6 alternate, cross ties", 6, 2, 4, 2, 4, 2, 2, 0, 1, {"latV 0/0", "croV 3/1", "croV 4/1"}},
        {"6 a side alternate both ways", 6, 6, 4, 4, 4, 4, 0, 0, 0, {"latV 0/0", "latV 2/1", "latH 2/1"}},
        {"8 a side alternate both ways", 8, 8, 6, 6, 6, 6, 0, 0, 0,
         {"latV 0/0", "latV 2/1", "latV 3/2", "latH 2/1", "latH 3/2"}},
    };
    return all;
}

class PlanTest : public ::testing::Test {
protected:
    PlanTest() {
        gMainBarMark = "01";
        gMainBarText = "8T16-01-BARS";
        gTieText = "SETS OF T8 AT 100/150 C/C";
        gTieSetText = "(02+03+04 IN EACH SET)";
    }
    drawingtest::ViewsBook book_;
};

// Each arrangement is drawn through the recording drawers. Its logged calls must match in order,
// every full-size tie must have had its copy, and the leg pairs must be half the lateral legs (2
// legs give 1 pair).
TEST_F(PlanTest, TieSelectionOfEveryArrangement) {
    const TieDrawers recording{croV, croH, latV, latH};
    book_.open("P.dxf");
    for (const Arrangement& a : arrangements()) {
        arrange(a);
        gCalls.clear();
        gPending.clear();
        DrawReinforcementPlan(recording);
        EXPECT_EQ(gCalls, a.calls) << a.name;
        EXPECT_EQ(gPending, "") << a.name;
        EXPECT_EQ(gLateralTieVLegPairs, a.lateralV / 2) << a.name;
        EXPECT_EQ(gLateralTieHLegPairs, a.lateralH / 2) << a.name;
    }
    // Nothing of this drawing is read back, so the open file is ended with DXF_Abort.
    dxf::DXF_Abort();
}

// With the real drawers: the closed ties recorded are the closed-tie marks
// (and so the schedule's rows), the cross ties recorded the design's counts.
TEST_F(PlanTest, RecordsAgreeWithTheMarksAndTheDesignCounts) {
    book_.open("P.dxf");
    for (const Arrangement& a : arrangements()) {
        // The arrangement without counts still draws cross ties 2 and 3 each way, as the recording
        // test shows, so its drawn counts could not equal its design counts of 0.
        if (std::string(a.name).find("no counts") != std::string::npos) continue;
        arrange(a);
        // Starting from 40 shows that the plan restarts its recording at row 1 instead of adding
        // to an earlier run.
        gLateralTieVDrawn = gCrossTieVDrawn = 40;  // a new run records from row 1 again
        DXF_DraRebPla();
        std::int16_t marks = 0;
        BarMarTieCou(marks);
        // Without cross ties, the closed-tie marks are the perimeter plus the lateral marks each
        // way; with cross ties only the perimeter stays closed.
        const int closedMarks = a.crossTies == 0 ? 1 + gLateralTieMarksV + gLateralTieMarksH : 1;
        EXPECT_EQ(gLateralTieVDrawn + gLateralTieHDrawn, closedMarks) << a.name;
        EXPECT_EQ(gCrossTieVDrawn, a.crossV) << a.name;
        EXPECT_EQ(gCrossTieHDrawn, a.crossH) << a.name;
        // Each direction that has cross ties adds one mark, so the fixture without the option
        // counts its closed marks plus 2.
        EXPECT_EQ(marks, closedMarks + (a.crossV > 0) + (a.crossH > 0)) << a.name;
    }
    dxf::DXF_Abort();
}

// Reads the recorded tie points by row and point number, to within 1e-3, so the rounded diagonal
// hook ends can be compared.
void expectPoints(const TieRecordPoints& x, const TieRecordPoints& y, int row,
                  const std::vector<std::pair<int, std::pair<double, double>>>& want, const char* what) {
    for (const auto& p : want) {
        EXPECT_NEAR(x(row, p.first), p.second.first, 1e-3) << what << " point " << p.first;
        EXPECT_NEAR(y(row, p.first), p.second.second, 1e-3) << what << " point " << p.first;
    }
}

// With the plan's gap of 3500, the fixture's bars sit at 3348, 3500 and 3652 across and at ±152 up
// and down. Ties bend at radius 12, the bar radius 8 plus half the 8 tie.
TEST_F(PlanTest, FixturePedestal) {
    const std::string path = book_.open("P.dxf");
    DXF_DraRebPla();

    EXPECT_EQ(gLateralTieVLegPairs, 1);
    EXPECT_EQ(gLateralTieHLegPairs, 1);
    EXPECT_EQ(gTieDetailX, 3348);
    EXPECT_EQ(gTieDetailY, -124);
    EXPECT_EQ(gCrossTieVDrawn, 1);
    EXPECT_EQ(gCrossTieHDrawn, 1);
    EXPECT_EQ(gLateralTieVDrawn, 1);
    EXPECT_EQ(gLateralTieHDrawn, 0);

    // The vertical cross tie runs 70 up to the top bar, round it, down the 304 between the bars,
    // round the bottom bar, then a 70 tail.
    expectPoints(gCrossTieVX, gCrossTieVY, 1,
                 {{1, {3488, 82}}, {2, {3488, 152}}, {3, {3512, 152}}, {4, {3512, -152}}, {5, {3500, -164}},
                  {6, {3430, -164}}},
                 "cross V");
    expectPoints(gCrossTieHX, gCrossTieHY, 1,
                 {{1, {3418, -12}}, {2, {3348, -12}}, {3, {3348, 12}}, {4, {3652, 12}}, {5, {3664, 0}},
                  {6, {3664, -70}}},
                 "cross H");
    expectPoints(gLateralTieVX, gLateralTieVY, 1,
                 {{1, {3336, 152}},
                  {3, {3348, 164}},
                  {4, {3652, 164}},
                  {6, {3664, 152}},
                  {7, {3664, -152}},
                  {9, {3652, -164}},
                  {10, {3348, -164}},
                  {12, {3336, -152}},
                  {13, {3339.515, 143.515}},
                  {14, {3389.012, 94.017}},
                  {15, {3356.485, 160.485}},
                  {16, {3405.983, 110.988}}},
                 "perimeter");
    // The half-size copies in the scratch rows.
    expectPoints(gLateralTieVX, gLateralTieVY, 0, {{1, {5016, -48}}}, "perimeter copy");
    expectPoints(gCrossTieVX, gCrossTieVY, 0, {{1, {5092, -133}}}, "cross V copy");
    expectPoints(gCrossTieHX, gCrossTieHY, 0, {{1, {5107, -130}}}, "cross H copy");
    // The straight parts are 70 + 304 + 70 = 444; the arcs are a half turn and a quarter turn at r
    // 12, 12π + 6π = 18π.
    EXPECT_NEAR(gCrossTieVLength, 444 + 18 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(gCrossTieHLength, 444 + 18 * std::numbers::pi, 1e-9);
    // The perimeter has four sides of 304 and two hooks of 70, 1356 in all. Its arcs are 135 + 135
    // + 3 × 90 = 540 degrees at r 12, which is 36π.
    EXPECT_NEAR(gLateralTieVLengths(1), 1356 + 36 * std::numbers::pi, 1e-9);

    // The drawing must be finished before it is read back from disk.
    ASSERT_TRUE(dxf::DXF_End());
    const std::vector<drawingtest::Entity> all = drawingtest::entitiesOf(dxftest::readBytes(path));
    std::vector<std::string> texts, circles;
    for (const drawingtest::Entity& e : all) {
        char buf[128];
        if (e.type == "TEXT") {
            std::snprintf(buf, sizeof buf, "%s %s (%.3f,%.3f)", e.layer.c_str(), e.text(1).c_str(), e.num(10),
                          e.num(20));
            texts.push_back(buf);
            // The mark texts on P-TEXT must carry no group 7, the DXF text-style code.
            EXPECT_FALSE(e.layer == "P-TEXT" && e.text(1) == "01" && e.has(7));
        }
        if (e.type == "CIRCLE") {
            std::snprintf(buf, sizeof buf, "%s (%.0f,%.0f) r%.0f", e.layer.c_str(), e.num(10), e.num(20), e.num(40));
            circles.push_back(buf);
        }
    }
    // Eight main bars are drawn at radius 8, then one mark circle of radius 16 at the first top
    // bar.
    EXPECT_EQ(circles, (std::vector<std::string>{"P-MAINBAR (3348,152) r8", "P-MAINBAR (3500,152) r8",
                                                 "P-MAINBAR (3652,152) r8", "P-MAINBAR (3348,-152) r8",
                                                 "P-MAINBAR (3500,-152) r8", "P-MAINBAR (3652,-152) r8",
                                                 "P-MAINBAR (3348,0) r8", "P-MAINBAR (3652,0) r8",
                                                 "P-TEXT (3348,152) r16"}));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "P-TEXT 01 (3462.500,237.500)", "P-TEXT 01 (3614.500,237.500)",
                         "P-TEXT 01 (3310.500,-287.500)", "P-TEXT 01 (3462.500,-287.500)",
                         "P-TEXT 01 (3614.500,-287.500)", "P-TEXT 01 (3148.000,-25.000)",
                         "P-TEXT 01 (3777.000,-25.000)", "P-TEXT 8T16-01-BARS (2086.686,688.314)",
                         "P-TEXT SETS OF T8 AT 100/150 C/C (5539.000,101.000)",
                         "P-TEXT (02+03+04 IN EACH SET) (5539.000,1.000)"}));
    // The right-aligned tie texts end at the leader's end.
    for (const drawingtest::Entity& e : all)
        if (e.type == "TEXT" && e.text(1).rfind("SETS OF", 0) == 0) {
            EXPECT_EQ(e.text(72), "2");
            EXPECT_NEAR(e.num(11), 5539, 1e-9);
            EXPECT_NEAR(e.num(21), 101, 1e-9);
        }

    // Every full-size tie inside the plan outline measures its recorded
    // length: lines and arcs of the ties' layer.
    double measured = 0;
    // The window of 3300–3700 by -200–200 keeps only the full-size ties; the half-size copies near
    // x 5000 fall outside it.
    int lines = 0, arcs = 0;
    for (const drawingtest::Entity& e : all) {
        if (e.layer != "P-TIES") continue;
        if (e.type == "LINE") {
            const double x1 = e.num(10), y1 = e.num(20), x2 = e.num(11), y2 = e.num(21);
            if (x1 < 3300 || x1 > 3700 || y1 < -200 || y1 > 200) continue;
            measured += std::hypot(x2 - x1, y2 - y1);
            ++lines;
        } else if (e.type == "ARC") {
            if (e.num(10) < 3300 || e.num(10) > 3700 || e.num(20) < -200 || e.num(20) > 200) continue;
            // An arc written from 270 to 0 has a raw sweep of -270, and adding 360 gives its true
            // 90 degrees.
            double sweep = e.num(51) - e.num(50);
            if (sweep <= 0) sweep += 360;
            measured += e.num(40) * sweep * std::numbers::pi / 180;
            ++arcs;
        }
    }
    // There are 3 lines each for the two cross ties and 6 for the perimeter; the arcs are 2 + 2 +
    // 5.
    EXPECT_EQ(lines, 12);
    EXPECT_EQ(arcs, 9);
    EXPECT_NEAR(measured, gLateralTieVLengths(1) + gCrossTieVLength + gCrossTieHLength, 1e-6);
}

// Each drawer writes all of its lines before its arcs, and the cross tie's entities come before
// the perimeter's because it is called first.
TEST_F(PlanTest, DrawerEntitiesInOrder) {
    book_.open("P.dxf");
    DXF_DraCroTieV(1, 2, 0, 0, 1);
    DXF_DraLatTieV(1, 0, 0, 0, 1);
    std::vector<std::string> got;
    for (const drawingtest::Entity& e : drawingtest::openEntities()) {
        char buf[160];
        if (e.type == "LINE")
            std::snprintf(buf, sizeof buf, "LINE %s (%.3f,%.3f)-(%.3f,%.3f)", e.layer.c_str(), e.num(10), e.num(20),
                          e.num(11), e.num(21));
        else
            std::snprintf(buf, sizeof buf, "%s %s (%.3f,%.3f) r%.0f %.0f-%.0f", e.type.c_str(), e.layer.c_str(),
                          e.num(10), e.num(20), e.num(40), e.num(50), e.num(51));
        got.push_back(buf);
    }
    EXPECT_EQ(got, (std::vector<std::string>{
                       "LINE P-TIES (3488.000,82.000)-(3488.000,152.000)",
                       "LINE P-TIES (3512.000,152.000)-(3512.000,-152.000)",
                       "LINE P-TIES (3500.000,-164.000)-(3430.000,-164.000)",
                       "ARC P-TIES (3500.000,152.000) r12 0-180",
                       "ARC P-TIES (3500.000,-152.000) r12 270-0",
                       "LINE P-TIES (3348.000,164.000)-(3652.000,164.000)",
                       "LINE P-TIES (3664.000,152.000)-(3664.000,-152.000)",
                       "LINE P-TIES (3652.000,-164.000)-(3348.000,-164.000)",
                       "LINE P-TIES (3336.000,-152.000)-(3336.000,152.000)",
                       "LINE P-TIES (3339.515,143.515)-(3389.012,94.017)",
                       "LINE P-TIES (3356.485,160.485)-(3405.983,110.988)",
                       "ARC P-TIES (3348.000,152.000) r12 45-180",
                       "ARC P-TIES (3348.000,152.000) r12 90-225",
                       "ARC P-TIES (3652.000,152.000) r12 0-90",
                       "ARC P-TIES (3652.000,-152.000) r12 270-0",
                       "ARC P-TIES (3348.000,-152.000) r12 180-270",
                   }));
    dxf::DXF_Abort();
}

TEST_F(PlanTest, CopiesAreNotRecordedAndRecordedTiesTakeTheNextRows) {
    book_.open("P.dxf");
    gLateralTieVDrawn = 0;
    gCrossTieHLength = 7;
    // Record 0 with origin (100, 200) and scale 0.5 draws a copy: point 1 becomes (100 + 0.5 ×
    // 3418, 200 + 0.5 × -12), and only scratch row 0 is written.
    DXF_DraCroTieH(0, 2, 100, 200, 0.5);
    DXF_DraLatTieV(0, 0, 100, 200, 0.5);
    // The copies leave the drawn counts and the cross-tie length alone, and add no length rows.
    EXPECT_EQ(gCrossTieHDrawn, 0);
    EXPECT_EQ(gLateralTieVDrawn, 0);
    EXPECT_EQ(gCrossTieHLength, 7);
    EXPECT_EQ(gLateralTieVLengths.lastRow(), 0);
    EXPECT_EQ(gLateralTieVLengths(0), 0);
    expectPoints(gCrossTieHX, gCrossTieHY, 0, {{1, {100 + 0.5 * 3418, 200 - 6}}, {6, {100 + 0.5 * 3664, 200 - 35}}},
                 "cross H copy");
    // The copy's arcs: radius 6 about the scaled centres.
    const std::vector<drawingtest::Entity> e = drawingtest::openEntities();
    ASSERT_GE(e.size(), 5u);
    // The cross tie's three lines come first, so entity 3 is its first arc: radius 12 × 0.5 = 6
    // about the scaled bar centre.
    EXPECT_EQ(e[3].type, "ARC");
    EXPECT_NEAR(e[3].num(40), 6, 1e-9);
    EXPECT_NEAR(e[3].num(10), 100 + 0.5 * 3348, 1e-9);

    // With four bars on the top face, two closed ties are recorded, in rows 1 and 2.
    gBarCountLZFaces = 4;
    gTieLegsX = 4;
    drawingtest::ViewsBook::fillCoordinates();
    DXF_DraLatTieV(1, 0, 0, 0, 1);
    DXF_DraLatTieV(1, 1, 0, 0, 1);
    EXPECT_EQ(gLateralTieVDrawn, 2);
    // The inner tie encloses top bars 2 and 3 and the bottom bars below them.
    EXPECT_NEAR(gLateralTieVX(2, 3), gPlanBarTopX[2], 1e-9);
    EXPECT_NEAR(gLateralTieVX(2, 4), gPlanBarTopX[3], 1e-9);
    EXPECT_NEAR(gLateralTieVY(2, 9), gPlanBarBottomY[3] - 12, 1e-9);
    // The outer tie has the fixture's perimeter length. In the inner tie, the bar spacing from bar
    // 2 to bar 3 replaces one of the 304 sides in each half.
    EXPECT_NEAR(gLateralTieVLengths(1), 2 * (70 + 9 * std::numbers::pi + 304 + 304) + 18 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(gLateralTieVLengths(2), 2 * (70 + 9 * std::numbers::pi + (gPlanBarTopX[3] - gPlanBarTopX[2]) + 304) + 18 * std::numbers::pi,
                1e-9);
    dxf::DXF_Abort();
}

TEST_F(PlanTest, HookLengthsOfALargeTie) {
    // A 16 tie takes its hooks from the parameter table (tail 128, lateral hook 96, cross hook
    // 70), and the bend radius grows to 8 + 8 = 16.
    gTieDia = 16;
    CAD_SetDraPar();
    book_.open("P.dxf");
    DXF_DraCroTieV(1, 2, 0, 0, 1);
    DXF_DraLatTieV(1, 0, 0, 0, 1);
    const double r = 8 + 8, q = std::cos(std::numbers::pi / 4);
    EXPECT_NEAR(gCrossTieVY(1, 2) - gCrossTieVY(1, 1), 70, 1e-9);             // e4
    EXPECT_NEAR(gCrossTieVX(1, 5) - gCrossTieVX(1, 6), 128, 1e-9);            // e8
    EXPECT_NEAR((gLateralTieVX(1, 14) - gLateralTieVX(1, 13)) / q, 96, 1e-9);  // e6
    // The arcs total 270 degrees at r 16, so 1.5πr.
    EXPECT_NEAR(gCrossTieVLength, 70 + 1.5 * std::numbers::pi * r + 304 + 128, 1e-9);
    dxf::DXF_Abort();
}

// 34 bars a face, every bar restrained: every tie is recorded and kept.
TEST_F(PlanTest, RecordsGrowPastAnyFixedBound) {
    book_.open("P.dxf");
    // The 3000 faces give 34 bars a face room; CAD_SetDraPar then recomputes the dependent
    // parameters.
    gPedestalSizeX = gPedestalSizeZ = 3000;
    CAD_SetDraPar();
    arrange({"34 a face", 34, 34, 34, 34, 34, 34, 0, 0, 0, {}});
    DXF_DraRebPla();
    // As in the fixture, where the perimeter is the one vertical record and the horizontal count
    // is 0, the horizontal records number one fewer than the vertical ones.
    EXPECT_EQ(gLateralTieVDrawn, 17);
    EXPECT_EQ(gLateralTieHDrawn, 16);
    // A lastRow of 17 or more shows the records grew to hold every tie.
    EXPECT_GE(gLateralTieVLengths.lastRow(), 17);
    for (int row = 1; row <= 17; ++row) EXPECT_GT(gLateralTieVLengths(row), 0) << row;
    for (int row = 1; row <= 16; ++row) EXPECT_GT(gLateralTieHLengths(row), 0) << row;
    EXPECT_NEAR(gLateralTieVX(17, 3), gPlanBarTopX[17], 1e-9);
    EXPECT_NEAR(gLateralTieHY(16, 1), gPlanBarLeftY[17], 1e-9);

    // Under the cross-tie option each direction gets the legs less two, 32 ties, and the perimeter
    // is the only closed tie.
    arrange({"34 a face, cross ties", 34, 34, 34, 34, 34, 34, 32, 32, 1, {}});
    DXF_DraRebPla();
    EXPECT_EQ(gCrossTieVDrawn, 32);
    EXPECT_EQ(gCrossTieHDrawn, 32);
    EXPECT_EQ(gLateralTieVDrawn, 1);
    EXPECT_EQ(gLateralTieHDrawn, 0);
    // The last vertical cross tie hooks bar 18, offset by the 12 of bar radius plus tie radius, as
    // in the fixture's 3512.
    EXPECT_NEAR(gCrossTieVX(32, 3), gPlanBarTopX[18] + 12 + 0.0, 1e-9);
    dxf::DXF_Abort();
}

TEST_F(PlanTest, AFailedWriteEndsTheStep) {
    book_.open("P.dxf");
    // The write with these arguments is made to fail, and the error number seen afterwards is 61.
    dxf::testing::FailPair(200, 61);
    try {
        DXF_DraRebPla();
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        // The failure ends the whole plan step, and the error names that step as its source.
        EXPECT_EQ(e.number(), 61);
        EXPECT_EQ(e.source(), "DXF_DraRebPla");
    }
    dxf::DXF_Abort();
    // A drawer on its own names itself.
    EXPECT_EQ(errorOf([] { DXF_DraCroTieV(1, 2, 0, 0, 1); }), err::BadFileNumber);
    try {
        DXF_DraLatTieH(0, 0, 0, 0, 1);
    } catch (const HostError& e) {
        EXPECT_EQ(e.source(), "DXF_DraLatTieH");
    }
}

}  // namespace
}  // namespace kb
