// The drawing geometry: the outline points of the views, the plan bars, the
// section bar lines with the starter-bar check, the break lines, the plan
// dimension points and the table grid, on fixture A and on the edge cases.
#include <gtest/gtest.h>

#include "fixtures/drawing/drawing_book.h"

namespace kb {
namespace {

using namespace drawingtest;

struct Point {
    double x, y;
};

void expectPoints(const VbArray<double>& X, const VbArray<double>& Y, std::initializer_list<std::pair<int, Point>> pts) {
    for (const auto& [i, p] : pts) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_DOUBLE_EQ(X[i], p.x);
        EXPECT_DOUBLE_EQ(Y[i], p.y);
    }
}

TEST(DrawingGeometry, FixtureAOutlines) {
    DrawingBook book;
    CAD_CalCoo();
    const double G = 3500, Yb = -3450;
    EXPECT_DOUBLE_EQ(gPlanViewGap, G);
    expectPoints(gPlanX, gPlanY, {{1, {-200, 200}}, {3, {200, -200}}, {5, {-200, 200}}, {8, {200 + G, -200}}});
    expectPoints(gBlindingX, gBlindingY, {{1, {-875, Yb}}, {3, {875, Yb - 75}}, {9, {-875 + G, Yb - 75}}});
    expectPoints(gFootingSectionX, gFootingSectionY,
                 {{1, {-875, Yb + 500}}, {3, {-200, Yb + 575}}, {11, {875, Yb}}, {13, {-875, Yb + 500}},
                  {17, {-200 + G, Yb + 500}}});
    expectPoints(gPedestalSectionX, gPedestalSectionY,
                 {{1, {-200, Yb + 2000}}, {3, {200, Yb + 575}}, {9, {-200, Yb + 2000}}, {16, {-200 + G, Yb + 2000}}});
    // n = 3, e = 48: the top face at -152, 0, 152 (+ G).
    expectPoints(gPlanBarTopX, gPlanBarTopY, {{1, {-152 + G, 152}}, {2, {G, 152}}, {3, {152 + G, 152}}});
    expectPoints(gPlanBarLeftX, gPlanBarLeftY, {{1, {-152 + G, 152}}, {2, {-152 + G, 0}}});
    EXPECT_DOUBLE_EQ(gPlanBarLeftY[3], -152);  // the last X is not set: no reader uses it
    expectPoints(gPlanDimAX, gPlanDimAY, {{1, {-200, -200}}, {2, {200, -200}}, {6, {-200 + G, -200}}});
    // Table grid: origin (6075, -862.5), rows 150, 150, 125, 150.
    EXPECT_DOUBLE_EQ(gBOQGridX[1], 6075);
    EXPECT_DOUBLE_EQ(gBOQGridX[14], 6075 + 106 * 50);
    EXPECT_DOUBLE_EQ(gBOQGridY[4], -862.5 - 425);
    EXPECT_DOUBLE_EQ(gBOQGridY[5], -862.5 - 575);
    // Without starter bars the main bar carries the foot: 450 outside the
    // bar line at the foot level, the top leg 254 with its sloped end.
    const double xL = -152 + G, yF = Yb + 75 + 40 + 8, yT = Yb + 2000 - 48;
    expectPoints(gMainBarSectionX, gMainBarSectionY,
                 {{1, {xL - 450, yF}}, {2, {xL - 56, yF}}, {3, {xL, yF + 56}}, {4, {xL, yT - 56}}, {5, {xL + 56, yT}},
                  {6, {xL + 179, yT}}, {7, {xL + 254, yT - 50}}, {11, {152 + G + 450, yF}}, {17, {152 + G - 254, yT - 50}}});
    EXPECT_DOUBLE_EQ(gTickX1, xL - 450);
    EXPECT_DOUBLE_EQ(gTickY1, Yb - 75 - 75);
    EXPECT_DOUBLE_EQ(gTickX8, xL + 254);
    EXPECT_DOUBLE_EQ(gTickY8, Yb + 2000 + 75);
}

TEST(DrawingGeometry, EdgeCasesOfThePoints) {
    DrawingBook book;
    // The kicker with Pz = 600: kicker top from -300 to -100 and 100 to 300.
    gPedestalSizeZ = 600;
    gFootingThickness = 600;
    DrawingBook::parameters();
    CAD_CalCoo();
    const double Yt = gSectionBaseY + 600;
    for (auto [i, x, y] : std::initializer_list<std::tuple<int, double, double>>{
             {2, -300, Yt}, {3, -300, Yt + 75}, {4, -100, Yt + 75}, {5, -100, Yt}, {6, 100, Yt},
             {7, 100, Yt + 75}, {8, 300, Yt + 75}, {9, 300, Yt}, {10, 975, Yt}}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(gFootingSectionX[i], x, 1e-9);
        EXPECT_DOUBLE_EQ(gFootingSectionY[i], y);
    }
    // Break lines with tF = 600: Yt + 150 down to Yt - 200, jog to x + 100,
    // slant to x - 100 at Yt - 400, back, down to Yb - 75 - 150.
    const double xL = -975;
    expectPoints(gFootingLineX, gFootingLineY,
                 {{1, {xL, Yt + 150}}, {2, {xL, Yt - 200}}, {3, {xL + 100, Yt - 200}}, {4, {xL - 100, Yt - 400}},
                  {5, {xL, Yt - 400}}, {6, {xL, gSectionBaseY - 225}}, {11, {975, Yt + 150}},
                  {24, {xL - 100 + gPlanViewGap, Yt - 400}}, {36, {975 + gPlanViewGap, gSectionBaseY - 225}}});

    // n = m = 2: only the corner positions.
    book.fixtureA();
    gBarCountLZFaces = gBarCountLXFaces = 2;
    gPlanBarLeftY[2] = 12345;  // an earlier run's value stays
    DrawingBook::parameters();
    CAD_CalCoo();
    EXPECT_DOUBLE_EQ(gPlanBarTopX[2], 152 + gPlanViewGap);
    EXPECT_DOUBLE_EQ(gPlanBarLeftY[2], -152);

    // Pz 500, c 40, d 20: T = 350, the leg ends 50 short of xR.
    book.fixtureA();
    gPedestalSizeZ = 500;
    gMainBarDia = 20;
    DrawingBook::parameters();
    CAD_CalCoo();
    const double left = -500.0 / 2 + 50 + gPlanViewGap;
    EXPECT_DOUBLE_EQ(gMainBarSectionX[5], left + 70);
    EXPECT_DOUBLE_EQ(gMainBarSectionX[6], left + 275);
    EXPECT_DOUBLE_EQ(gMainBarSectionX[7], left + 350);
    EXPECT_DOUBLE_EQ(gMainBarSectionX[13] - gMainBarSectionX[7], 50);

    // Bend radius: 3.5 d up to 25, 4.5 d above.
    for (auto [d, r] : std::initializer_list<std::pair<double, double>>{{25, 87.5}, {32, 144}}) {
        book.fixtureA();
        gMainBarDia = d;
        DrawingBook::parameters();
        CAD_CalCoo();
        EXPECT_DOUBLE_EQ(gMainBarSectionY[3] - gMainBarSectionY[2], r) << d;
    }
}

TEST(DrawingGeometry, SameInputsGiveTheSameArrays) {
    DrawingBook book;
    CAD_CalCoo();
    std::vector<double> first;
    auto snapshot = [] {
        std::vector<double> v;
        for (int i = 0; i <= 50; ++i) v.insert(v.end(), {gFootingSectionX[i], gFootingSectionY[i], gMainBarSectionX[i % 21]});
        for (int i = 0; i <= 40; ++i) v.push_back(gFootingLineY[i]);
        return v;
    };
    first = snapshot();
    CAD_CalCoo();
    EXPECT_EQ(snapshot(), first);
}

// With starter bars, d 16, c 40 (r 56): Lo 1107 passes exactly with the lap
// 800; Lo 1106 asks its question and the driver stops before the ticks.
TEST(DrawingGeometry, StarterBarCheck) {
    struct Case {
        double length;
        bool passes;
        mem::BoxAnswer answer;
        std::string focus;
    };
    for (const Case& c : std::vector<Case>{{1107, true, mem::BoxAnswer::OK, ""},
                                           {1106, false, mem::BoxAnswer::Yes, "btn"},
                                           {1106, false, mem::BoxAnswer::No, "cmdDef"},
                                           {1106, false, mem::BoxAnswer::Cancel, ""}}) {
        SCOPED_TRACE(c.length);
        DrawingBook book;
        gStarterBars = -1;
        gPedestalLength = c.length;
        DrawingBook::parameters();
        gTickX2 = 777;
        gMainBarSectionX[11] = 888;
        gErrorFlag = 1;  // a leftover flag never stops the geometry
        if (!c.passes) book.user().answer(c.answer);
        const std::size_t boxes = book.user().boxes().size();
        CAD_CalCoo();
        const double yk = gFootingSectionY[18];
        EXPECT_DOUBLE_EQ(gStarterBarSectionY[4] - yk, 800);
        if (c.passes) {
            EXPECT_EQ(book.user().boxes().size(), boxes);
            EXPECT_DOUBLE_EQ(gMainBarSectionY[5] + 8 + 40, gPedestalSectionY[16]);
            EXPECT_DOUBLE_EQ(gMainBarSectionX[11], gStarterBarSectionX[9] - 16);
            EXPECT_DOUBLE_EQ(gTickX2, gPedestalSectionX[16] - 75);
        } else {
            ASSERT_EQ(book.user().boxes().size(), boxes + 1);
            EXPECT_EQ(book.user().boxes().back().prompt,
                      "The pedestal is too short to accommodate main bars with starter bars for given bar dia.\r\n\r\n"
                      "Revise input to avoid starter bars?");
            EXPECT_EQ(book.user().boxes().back().style, 35);
            EXPECT_EQ(gErrorFlag, 1);
            EXPECT_DOUBLE_EQ(gMainBarSectionX[11], 888);  // the right bar is not reached
            EXPECT_DOUBLE_EQ(gTickX2, 777);               // nor the ticks
        }
        EXPECT_EQ(book.user().check(), "");
    }
}

TEST(DrawingGeometry, WithoutStarterBarsTheStarterArraysStay) {
    DrawingBook book;
    gStarterBarSectionX[1] = 4242;
    gTickX3 = 31;
    gPedestalLength = 100;  // no check, whatever the length
    DrawingBook::parameters();
    CAD_CalCoo();
    EXPECT_DOUBLE_EQ(gStarterBarSectionX[1], 4242);
    EXPECT_DOUBLE_EQ(gTickX3, 31);
    EXPECT_EQ(book.user().check(), "");
}

TEST(DrawingGeometry, GettersFillSixValuesAndNothingElse) {
    DrawingBook book;
    CAD_CalCoo();
    std::int16_t k = 2;
    double v[6] = {9, 9, 9, 9, 9, 9};
    CAD_GetSegGAPla(k, v[0], v[1], v[2], v[3], v[4], v[5]);
    EXPECT_EQ(std::vector<double>(v, v + 6), (std::vector<double>{200, 200, 0, 200, -200, 0}));
    std::int16_t out = 50;  // past the arrays' end: nothing changes
    double w[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_THROW(CAD_GetSegGASec1(out, w[0], w[1], w[2], w[3], w[4], w[5]), HostError);
    EXPECT_EQ(std::vector<double>(w, w + 6), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace kb
