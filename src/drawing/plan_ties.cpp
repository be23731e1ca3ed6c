/*
 * Draws the four tie kinds of the reinforcement plan, one tie per call. Each public drawer first
 * works out its tie's full-size geometry from the plan's bar positions, then hands it to drawCross
 * or drawClosed. These scale and offset the points into the family's shared record tables, draw
 * the lines and arcs on the tie layer and, for a recorded call, store the tie's length. The family
 * counters are globals that the plan resets before its first tie, so recorded rows run on from 1
 * across calls.
 */
#include "drawing/plan_ties.h"

#include <cmath>

#include "drawing/layer.h"
#include "drawing/section.h"
#include "engine/chosen_design.h"
#include "engine/drawing_publics.h"
#include "engine/dxf_publics.h"
#include "engine/input_publics.h"
#include "engine/publics.h"

namespace kb::drawing {

namespace {

// References to one family's counter and its x and y point tables, so every write lands in the
// shared globals even though a Family is passed by value.
struct Family {
    std::int16_t& drawn;
    TieRecordPoints& x;
    TieRecordPoints& y;
};

// The row a call writes: the next recorded row, or the scratch row.
std::int32_t rowFor(std::int16_t record, std::int16_t& drawn) {
    // A non-recorded call reuses row 0 and leaves the counter alone, so recorded rows stay
    // contiguous: with the counter at 2, a record-1 call writes row 3, while a record-0 call
    // writes row 0 and the counter stays at 2.
    if (record != 1) return 0;
    ++drawn;
    return drawn;
}

// The bend's arc length as the product of radius and bend angle, taken through CAD_ScaVal, which
// returns a times b.
double bend(double a, double b) {
    double product = 0;
    CAD_ScaVal(a, b, product);
    return product;
}

// Cross tie: full-size points 1..6, the 180-degree hook's centre and arc,
// the 90-degree bend's centre and quadrant.
struct CrossShape {
    // Only indices 1 to 6 are used; index 0 stays zero.
    double X[7], Y[7];
    double hookX, hookY, hookStart, hookEnd;
    double bendX, bendY;
    std::int16_t quadrant;
};

// Straight legs come from the scaled points but the bend arcs come from the full-size r. The plan
// records only at scale 1, so a stored length is a full-size length.
void drawCross(const char* name, Family f, double* length, bool vertical, const CrossShape& s, std::int16_t record,
               double ox, double oy, double scale) {
    AsStep(name, [&] {
        // The radius of the tie's centre line around a bar is half the bar diameter plus half the
        // tie diameter, for example 20 / 2 + 10 / 2 = 15.
        const double r = gMainBarDia / 2 + gTieDia / 2;
        const std::int32_t row = rowFor(record, f.drawn);
        for (int p = 1; p <= 6; ++p) {
            f.x(row, p) = ox + scale * s.X[p];
            f.y(row, p) = oy + scale * s.Y[p];
        }
        const double R = scale * r;
        const TieRecordPoints& X = f.x;
        const TieRecordPoints& Y = f.y;
        Line(kTieLayer, X(row, 1), Y(row, 1), X(row, 2), Y(row, 2));
        Line(kTieLayer, X(row, 3), Y(row, 3), X(row, 4), Y(row, 4));
        Line(kTieLayer, X(row, 5), Y(row, 5), X(row, 6), Y(row, 6));
        Arc(kTieLayer, ox + scale * s.hookX, oy + scale * s.hookY, R, s.hookStart, s.hookEnd);
        Quarter(kTieLayer, s.quadrant, ox + scale * s.bendX, oy + scale * s.bendY, R);
        // Length is leg, 180-degree hook, leg, 90-degree bend, tail. A V tie measures its first
        // two legs along y and its tail along x; an H tie does the reverse.
        if (record == 1) {
            if (vertical)
                *length = std::fabs(Y(row, 1) - Y(row, 2)) + bend(r, gAngle180) + std::fabs(Y(row, 3) - Y(row, 4)) +
                          bend(r, gAngle90) + std::fabs(X(row, 5) - X(row, 6));
            else
                *length = std::fabs(X(row, 1) - X(row, 2)) + bend(r, gAngle180) + std::fabs(X(row, 3) - X(row, 4)) +
                          bend(r, gAngle90) + std::fabs(Y(row, 5) - Y(row, 6));
        }
    });
}

// Closed tie around the corner bars (xa, yT), (xb, yT), (xb, yB), (xa, yB).
void drawClosed(const char* name, Family f, TieRecordLengths& lengths, double xa, double xb, double yT, double yB,
                std::int16_t record, double ox, double oy, double scale) {
    AsStep(name, [&] {
        const double r = gMainBarDia / 2 + gTieDia / 2;
        // cos 45 degrees (about 0.7071), used to set the hooks at 45 degrees.
        const double q = std::cos(gPI / 4);
        const double e6 = gLateralTieHookLength;
        double X[17] = {0}, Y[17] = {0};
        X[1] = xa - r, Y[1] = yT;
        X[3] = xa, Y[3] = yT + r;
        X[4] = xb, Y[4] = yT + r;
        X[6] = xb + r, Y[6] = yT;
        X[7] = xb + r, Y[7] = yB;
        X[9] = xb, Y[9] = yB - r;
        X[10] = xa, Y[10] = yB - r;
        X[12] = xa - r, Y[12] = yB;
        // The two hook starts are on the upper-left corner circle at 225 and 45 degrees. Both
        // hooks run down and to the right by e6 along the 45-degree line.
        X[13] = xa - r * q, Y[13] = yT - r * q;
        X[14] = X[13] + e6 * q, Y[14] = Y[13] - e6 * q;
        X[15] = xa + r * q, Y[15] = yT + r * q;
        X[16] = X[15] + e6 * q, Y[16] = Y[15] - e6 * q;

        const std::int32_t row = rowFor(record, f.drawn);
        // Indices 2, 5, 8 and 11 are never set, so those columns of the row keep whatever they
        // held.
        for (int p : {1, 3, 4, 6, 7, 9, 10, 12, 13, 14, 15, 16}) {
            f.x(row, p) = ox + scale * X[p];
            f.y(row, p) = oy + scale * Y[p];
        }
        const TieRecordPoints& PX = f.x;
        const TieRecordPoints& PY = f.y;
        auto seg = [&](int a, int b) { Line(kTieLayer, PX(row, a), PY(row, a), PX(row, b), PY(row, b)); };
        seg(3, 4);
        seg(6, 7);
        seg(9, 10);
        seg(12, 1);
        seg(13, 14);
        seg(15, 16);
        const double R = scale * r;
        const double pi = gPI;
        // The upper-left corner gets two overlapping 135-degree arcs, one for each hook's bend;
        // the other three corners are quarter arcs.
        Arc(kTieLayer, ox + scale * xa, oy + scale * yT, R, pi / 4, pi);
        Arc(kTieLayer, ox + scale * xa, oy + scale * yT, R, pi / 2, 5 * pi / 4);
        Arc(kTieLayer, ox + scale * xb, oy + scale * yT, R, 0, pi / 2);
        Arc(kTieLayer, ox + scale * xb, oy + scale * yB, R, 3 * pi / 2, 2 * pi);
        Arc(kTieLayer, ox + scale * xa, oy + scale * yB, R, pi, 3 * pi / 2);
        // The horizontal span of a hook divided by q gives its true length, e6 at scale 1.
        // Doubling covers both hooks and both pairs of sides, and three 90-degree bends are added.
        if (record == 1)
            lengths(row) = 2 * (std::fabs(PX(row, 13) - PX(row, 14)) / q + bend(r, gAngle135) +
                                std::fabs(PX(row, 3) - PX(row, 4)) + std::fabs(PY(row, 6) - PY(row, 7))) +
                           3 * bend(r, gAngle90);
    });
}

}  // namespace

// The V cross tie hangs from bar `index` of the top face. Its 180-degree hook wraps that bar and
// its leg runs down to the opposite bottom bar, where a quarter-4 bend turns a tail of e8 to the
// left.
void DXF_DraCroTieV(std::int16_t record, std::int16_t index, double offsetX, double offsetY, double scale) {
    ScreenUpdatingOff("DXF_DraCroTieV");
    CrossShape s{};
    AsStep("DXF_DraCroTieV", [&] {
        const double r = gMainBarDia / 2 + gTieDia / 2;
        const double xb = gPlanBarTopX[index];
        const double yT = gPlanY[6] - gCover - gMainBarDia / 2;
        // The distance between bar centres across the pedestal is size minus twice the cover minus
        // one bar diameter. For example, 400 − 80 − 20 = 300 below yT.
        const double yB = yT - (gPedestalSizeX - 2 * gCover - gMainBarDia);
        const double e4 = gCrossTieHookLength, e8 = gCrossTieTailLength;
        s.X[1] = xb - r, s.Y[1] = yT - e4;
        s.X[2] = xb - r, s.Y[2] = yT;
        s.X[3] = xb + r, s.Y[3] = yT;
        s.X[4] = xb + r, s.Y[4] = yB;
        s.X[5] = xb, s.Y[5] = yB - r;
        s.X[6] = xb - e8, s.Y[6] = yB - r;
        s.hookX = xb, s.hookY = yT, s.hookStart = 0, s.hookEnd = gPI;
        s.bendX = xb, s.bendY = yB, s.quadrant = 4;
    });
    drawCross("DXF_DraCroTieV", Family{gCrossTieVDrawn, gCrossTieVX, gCrossTieVY}, &gCrossTieVLength, true, s,
              record, offsetX, offsetY, scale);
}

// The H cross tie starts from bar `index` of the left face with a hook spanning 90 to 270 degrees.
// Its leg runs right to the opposite bar, and a quarter-1 bend turns a tail of e8 downward.
void DXF_DraCroTieH(std::int16_t record, std::int16_t index, double offsetX, double offsetY, double scale) {
    ScreenUpdatingOff("DXF_DraCroTieH");
    CrossShape s{};
    AsStep("DXF_DraCroTieH", [&] {
        const double r = gMainBarDia / 2 + gTieDia / 2;
        const double xL = gPlanX[6] + gCover + gMainBarDia / 2;
        const double xR = xL + (gPedestalSizeZ - 2 * gCover - gMainBarDia);
        const double yb = gPlanBarLeftY[index];
        const double e4 = gCrossTieHookLength, e8 = gCrossTieTailLength;
        s.X[1] = xL + e4, s.Y[1] = yb - r;
        s.X[2] = xL, s.Y[2] = yb - r;
        s.X[3] = xL, s.Y[3] = yb + r;
        s.X[4] = xR, s.Y[4] = yb + r;
        s.X[5] = xR + r, s.Y[5] = yb;
        s.X[6] = xR + r, s.Y[6] = yb - e8;
        s.hookX = xL, s.hookY = yb, s.hookStart = gPI / 2, s.hookEnd = 3 * gPI / 2;
        s.bendX = xR, s.bendY = yb, s.quadrant = 1;
    });
    drawCross("DXF_DraCroTieH", Family{gCrossTieHDrawn, gCrossTieHX, gCrossTieHY}, &gCrossTieHLength, false, s,
              record, offsetX, offsetY, scale);
}

// Pairs bar index+1 of the top face with bar n−index of the bottom face. With 6 bars a face, index
// 0 takes bars 1 and 6 (the perimeter) and index 1 takes bars 2 and 5.
void DXF_DraLatTieV(std::int16_t record, std::int16_t index, double offsetX, double offsetY, double scale) {
    ScreenUpdatingOff("DXF_DraLatTieV");
    double xa = 0, xb = 0, yT = 0, yB = 0;
    AsStep("DXF_DraLatTieV", [&] {
        const std::int32_t n = gBarCountLZFaces;
        xa = gPlanBarTopX[index + 1];
        xb = gPlanBarTopX[n - index];
        yT = gPlanBarTopY[index + 1];
        yB = gPlanBarBottomY[n - index];
    });
    drawClosed("DXF_DraLatTieV", Family{gLateralTieVDrawn, gLateralTieVX, gLateralTieVY}, gLateralTieVLengths, xa, xb,
               yT, yB, record, offsetX, offsetY, scale);
}

// Like the V case, using the left and right faces: xa and yT from left bar index+1, xb and yB from
// right bar n−index.
void DXF_DraLatTieH(std::int16_t record, std::int16_t index, double offsetX, double offsetY, double scale) {
    ScreenUpdatingOff("DXF_DraLatTieH");
    double xa = 0, xb = 0, yT = 0, yB = 0;
    AsStep("DXF_DraLatTieH", [&] {
        const std::int32_t n = gBarCountLXFaces;
        xa = gPlanBarLeftX[index + 1];
        xb = gPlanBarRightX[n - index];
        yT = gPlanBarLeftY[index + 1];
        yB = gPlanBarRightY[n - index];
    });
    drawClosed("DXF_DraLatTieH", Family{gLateralTieHDrawn, gLateralTieHX, gLateralTieHY}, gLateralTieHLengths, xa, xb,
               yT, yB, record, offsetX, offsetY, scale);
}

}  // namespace kb::drawing
