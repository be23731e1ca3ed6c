#include "drawing/reinforcement_plan.h"

#include <cmath>

#include "core/convert.h"
#include "drawing/layer.h"
#include "drawing/plan_ties.h"
#include "dxf/leaders.h"
#include "engine/chosen_design.h"
#include "engine/drawing_publics.h"
#include "engine/dxf_publics.h"
#include "engine/input_publics.h"
#include "engine/publics.h"

namespace kb::drawing {

namespace {

// A tie full size in the plan (recorded), then its half-size copy in the
// detail, shifted n text heights: down for V ties, right for H ties.
void tieV(TieDrawer drawer, std::int32_t index, std::int32_t shift) {
    drawer(1, static_cast<std::int16_t>(index), 0, 0, 1);
    drawer(0, static_cast<std::int16_t>(index), gTieDetailX, gTieDetailY - shift * gTextHeight, gSmallTieScale);
}

void tieH(TieDrawer drawer, std::int32_t index, std::int32_t shift) {
    drawer(1, static_cast<std::int16_t>(index), 0, 0, 1);
    drawer(0, static_cast<std::int16_t>(index), gTieDetailX + shift * gTextHeight, gTieDetailY, gSmallTieScale);
}

// Closed ties of one direction with nested closed ties restraining the
// inner bars: n closed ties (the perimeter included), N bars a face, legs
// the tie legs of that direction; `first` is 0 for V (the perimeter drawn
// here) and 1 for H (the perimeter already drawn as a V tie).
template <class Draw>
void closedTies(Draw draw, std::int32_t n, std::int32_t N, std::int32_t legs, std::int32_t first) {
    if (legs == N) {
        for (std::int32_t k = first; k <= n - 1; ++k) draw(k, k);
    } else if (n == 1) {
        if (first == 0) draw(0, 0);
    } else {
        std::int32_t shift = first;
        for (std::int32_t k = 2 * first; k <= 2 * (n - 2); k += 2) draw(k, shift++);
        draw(N % 4 == 0 ? N / 2 - 1 : 2 * n - 2, n - 1);
    }
}

// Cross ties of one direction with cross ties restraining the inner bars
// (shift 1 for all): the middle bar of an odd count, then the pairs.
template <class Draw>
void crossTies(Draw draw, std::int32_t count, std::int32_t n, std::int32_t N, std::int32_t legs) {
    if (count > 0 && N % 2 == 1) draw(N / 2 + 1);
    if (n > 1) {
        if (legs == N) {
            for (std::int32_t b = 2; b <= n; ++b) draw(b);
            for (std::int32_t b = N - 1; b >= N - n + 1; --b) draw(b);
        } else {
            for (std::int32_t b = 3; b <= 2 * n - 1; b += 2) draw(b);
            for (std::int32_t b = N - 2; b >= N - 2 * (n - 1); b -= 2) draw(b);
        }
    }
}

}  // namespace

const TieDrawers& PlanTieDrawers() {
    static const TieDrawers drawers{DXF_DraCroTieV, DXF_DraCroTieH, DXF_DraLatTieV, DXF_DraLatTieH};
    return drawers;
}

void DXF_DraRebPla() { DrawReinforcementPlan(PlanTieDrawers()); }

void DrawReinforcementPlan(const TieDrawers& drawers) {
    ScreenUpdatingOff("DXF_DraRebPla");
    AsStep("DXF_DraRebPla", [&drawers] {
        const double h = gTextHeight;
        const std::int32_t NZ = gBarCountLZFaces, NX = gBarCountLXFaces;
        const double R = gMainBarRadius;

        // Main bars; the top-left corner bar takes the call-out instead of
        // a mark.
        Circle(kMainBarLayer, gPlanBarTopX[1], gPlanBarTopY[1], R);
        for (std::int32_t i = 2; i <= NZ; ++i) {
            Circle(kMainBarLayer, gPlanBarTopX[i], gPlanBarTopY[i], R);
            Label(kTextLayer, gPlanBarTopX[i] - 0.75 * h, gPlanY[6] + 0.75 * h, h, gMainBarMark);
        }
        for (std::int32_t i = 1; i <= NZ; ++i) {
            Circle(kMainBarLayer, gPlanBarBottomX[i], gPlanBarBottomY[i], R);
            Label(kTextLayer, gPlanBarBottomX[i] - 0.75 * h, gPlanY[9] - 1.75 * h, h, gMainBarMark);
        }
        for (std::int32_t i = 2; i <= NX - 1; ++i) {
            Circle(kMainBarLayer, gPlanBarLeftX[i], gPlanBarLeftY[i], R);
            Label(kTextLayer, gPlanBarLeftX[i] - 4 * h, gPlanBarLeftY[i] - 0.5 * h, h, gMainBarMark);
            Circle(kMainBarLayer, gPlanBarRightX[i], gPlanBarRightY[i], R);
            Label(kTextLayer, gPlanBarRightX[i] + 2.5 * h, gPlanBarRightY[i] - 0.5 * h, h, gMainBarMark);
        }

        // The tie set-up: a new run records from row 1 again.
        gLateralTieVLegPairs = CInt(Variant(gLateralTieLegsV / 2.0));
        gLateralTieHLegPairs = CInt(Variant(gLateralTieLegsH / 2.0));
        gTieDetailX = gPlanBarLeftX[1];
        gTieDetailY = (gPlanBarRightY[1] + gPlanBarRightY[2]) / 2 - gSmallTieScale * gPedestalSizeX;
        gCrossTieHDrawn = gCrossTieVDrawn = gLateralTieHDrawn = gLateralTieVDrawn = 0;

        const std::int32_t nV = gLateralTieVLegPairs, nH = gLateralTieHLegPairs;
        if (gCrossTies == 0) {
            if (gCrossTieVCount == 1) tieV(drawers.crossV, NZ / 2 + 1, nV);
            if (gCrossTieHCount == 1) tieH(drawers.crossH, NX / 2 + 1, nH);
            closedTies([&](std::int32_t k, std::int32_t n) { tieV(drawers.closedV, k, n); }, nV, NZ, gTieLegsX, 0);
            closedTies([&](std::int32_t k, std::int32_t n) { tieH(drawers.closedH, k, n); }, nH, NX, gTieLegsZ, 1);
        } else {
            tieV(drawers.closedV, 0, 0);
            crossTies([&](std::int32_t b) { tieV(drawers.crossV, b, 1); }, gCrossTieVCount, nV, NZ, gTieLegsX);
            crossTies([&](std::int32_t b) { tieH(drawers.crossH, b, 1); }, gCrossTieHCount, nH, NX, gTieLegsZ);
        }

        // Call-out of the main bars from a marker circle around the
        // top-left corner bar.
        const double M = gPlanMarkCircleRadius;
        Circle(kTextLayer, gPlanBarTopX[1], gPlanBarTopY[1], M);
        const double x1 = gPlanBarTopX[1] - M * std::cos(gPI / 4), y1 = gPlanBarTopY[1] + M * std::sin(gPI / 4);
        dxf::LeaderTextAll(0, 1, 1, x1, y1, x1 - gTextOffset10, y1 + gTextOffset10, x1 - gTextOffset25,
                           y1 + gTextOffset10, gMainBarText);

        // Call-out of the ties from the perimeter tie's right leg.
        const double tx = gPlanBarRightX[1] + gMainBarDia / 2 + gTieDia / 2;
        const double ty = (gPlanBarRightY[1] + gPlanBarRightY[2]) / 2;
        dxf::LeaderTextAll(1, 2, 1, tx, ty, tx + gTextOffset10, ty, tx + 1.5 * gTextOffset25, ty, gTieText);
        dxf::LeaderTextAll(1, 2, 2, tx, ty, tx + gTextOffset10, ty, tx + 1.5 * gTextOffset25, ty, gTieSetText);
    });
}

}  // namespace kb::drawing
