/*
 * Sets the drawing parameters that the geometry and drawing steps read: fixed sizes, angles, two
 * dimension-style page values and everything scaled from them. Order matters here, since later
 * values build on the text heights, footing projection and top-leg gap set above them.
 */
#include "drawing/parameters.h"

#include <cmath>

#include "core/convert.h"
#include "core/error.h"
#include "core/wsfunc.h"
#include "engine/chosen_design.h"
#include "engine/drawing_publics.h"
#include "engine/dxf_publics.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "shell/pages.h"

namespace kb::drawing {

namespace {

double pageNumber(const char* control) {
    return CDbl(engine::hostApp().userForms().form(shell::kDimStylePage).control(control).value());
}

}  // namespace

void CAD_SetDraPar() {
    Resume r("CAD_SetDraPar");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });

    gPI = 4 * std::atan(1.0);
    gAngle90 = gPI / 2;
    gAngle135 = 3 * gPI / 4;
    gAngle180 = gPI;

    gBlindingThickness = 75;
    gBarFootLength = 450;

    // If a page value cannot be read, it keeps its earlier value, and the scaled heights below use
    // that value.
    r.set("OverallScale", gDimStyleOverallScale, [] { return pageNumber("txtDimStyThiCol7"); });
    r.set("DimTextHeight", gDimStyleTextHeight, [] { return pageNumber("txtDimStyFouCol8"); });

    const double s = gDimStyleOverallScale;
    // With scale 50 and a text height of 2.5, gDimTextHeight is 125.
    gDimTextHeight = s * gDimStyleTextHeight;
    gTextHeight = s * gAllTextHeight;
    gTitleTextHeightScaled = s * gTitleTextHeight;

    gTitleOffset1 = 1 * gTitleTextHeightScaled;
    gTitleOffset3 = 3 * gTitleTextHeightScaled;
    gTitleOffset5 = 5 * gTitleTextHeightScaled;
    gTitleOffset7 = 7 * gTitleTextHeightScaled;
    gTitleOffset9 = 9 * gTitleTextHeightScaled;
    gPlanTextOffset6 = 6 * gTextHeight;
    gTextOffset6 = 6 * gTextHeight;
    gTextOffset10 = 10 * gTextHeight;
    gTextOffset25 = 25 * gTextHeight;
    gTextOffset8 = 8 * gTextHeight;
    gTextOffset23 = 23 * gTextHeight;
    gTextOffset30 = 30 * gTextHeight;

    gFootingProjection = 1.5 * gBarFootLength;
    // With Pz 600, a projection of 675 and text height 2.5, the gap is 600 + 1350 + 87.5 = 2037.5.
    gPlanViewGap = gPedestalSizeZ + 2 * gFootingProjection + 35 * gTextHeight;
    // Negative, so the sections sit below the plans.
    gSectionBaseY = -(gFootingThickness + gPedestalLength + gPedestalSizeX / 2 + 25 * gTextHeight);

    gTopLegCrankDrop = 50;
    gTopLegCrankRun = 75;
    gTieZoneInset = 25;
    gTopLegGap = 50;

    gMainBarRadius = gMainBarDia / 2;
    gTieBarRadius = gTieDia / 2;
    gPlanMarkCircleRadius = 2 * gMainBarRadius;
    gMarkCircleRadius = 1.5 * gMainBarRadius;
    gDimLineOffset = 7 * gDimTextHeight;

    // Bars up to 25 bend at 3.5 diameters, and larger ones at 4.5.
    gMainBarBendFactor = gMainBarDia <= 25 ? 3.5 : 4.5;

    gMainBarTopLegLength = gPedestalSizeZ - 2 * (gCover + gMainBarDia / 2) - gTopLegGap;
    gTickSize = 25;

    // With a tie of 10: tail 80, lateral hook 70 (60 raised to 70), cross hook 70.
    r.set("CrossTieTail", gCrossTieTailLength, [] { return ws::Max({8 * gTieDia, 70}); });
    r.set("LateralTieHook", gLateralTieHookLength, [] { return ws::Max({6 * gTieDia, 70}); });
    r.set("CrossTieHook", gCrossTieHookLength, [] { return ws::Max({4 * gTieDia, 70}); });

    gSmallTieScale = 0.5;

    gBOQTableX = gPlanViewGap + gPedestalSizeZ + gFootingProjection + gTextOffset30;
    gBOQTableY = gSectionBaseY / 4;
    r.set("BOQRowCount", gBOQRowCount,
          [] { return CInt(Variant(static_cast<std::int32_t>(gPedestalSequenceNumber) + 3)); });
    gBOQColumnCount = 13;

    // Only the named elements of the two arrays are written.
    const std::int16_t rows = gBOQRowCount;
    r.step("RowHeight1", [] { gBOQRowHeights[1] = 3 * gTextHeight; });
    r.step("RowHeight2", [] { gBOQRowHeights[2] = 3 * gTextHeight; });
    r.step("RowHeightLast", [rows] { gBOQRowHeights[rows] = 3 * gTextHeight; });
    for (std::int32_t i = 3; i <= rows - 1; ++i)
        r.step("RowHeight", [i] { gBOQRowHeights[i] = 2.5 * gTextHeight; });

    // The widths are in text heights, 106 in all.
    static const double kColumnUnits[13] = {6, 5, 5, 8, 8, 8, 8, 8, 8, 8, 9, 9, 16};
    for (std::int32_t c = 1; c <= 13; ++c)
        r.step("ColumnWidth", [c] { gBOQColumnWidths[c] = kColumnUnits[c - 1] * gTextHeight; });
}

}  // namespace kb::drawing
