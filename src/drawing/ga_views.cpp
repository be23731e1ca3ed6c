/*
 * Writes the two general-arrangement views of the DXF drawing from coordinates the geometry
 * procedures have already stored. Each outline loop draws the view and then its copy, moved right
 * by gPlanViewGap. The leaders and labels are placed from those points and from the text offsets
 * set with the drawing parameters. Each procedure wraps its body in AsStep, so an error leaves it
 * with the procedure's name as source, and neither procedure changes any coordinate.
 */
#include "drawing/ga_views.h"

#include <cmath>
#include <string>

#include "drawing/layer.h"
#include "dxf/leaders.h"
#include "engine/chosen_design.h"
#include "engine/drawing_publics.h"
#include "engine/dxf_publics.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/publics.h"

namespace kb::drawing {

void DXF_DraGAPla() {
    AsStep("DXF_DraGAPla", [] {
        engine::hostApp().debugPrint("DXF_DraGAPla using #" + std::to_string(gDXF_FileNum));
        // Segments 1-4 close the plan rectangle through point 5. Segment 5 would join point 5 to
        // the copy's point 6, so it is skipped, and 6-9 draw the copy.
        for (std::int32_t i = 1; i <= 4; ++i) Segment(kPedestalLayer, gPlanX, gPlanY, i);
        for (std::int32_t i = 6; i <= 9; ++i) Segment(kPedestalLayer, gPlanX, gPlanY, i);

        const double h = gTextHeight;
        // "PEDESTAL": the elbow rises by the size of its own x.
        const double x1 = -gPedestalSizeZ / 4, y1 = gPlanY[1];
        // With Pz 600 and gTextOffset10 25, x1 is -150 and x2 is -162.5, so the elbow sits 162.5
        // above the plan's top edge.
        const double x2 = x1 - gTextOffset10 / 2, y2 = y1 + std::fabs(x2);
        dxf::LeaderTextAll(1, 1, 1, x1, y1, x2, y2, x1 - gTextOffset25, y2, "PEDESTAL");

        // The z axis: an arrow along +x and its label.
        const double zx = gPedestalSizeZ / 2 + gTextOffset6;
        dxf::LeaderTextAll(1, 2, 1, zx, 0, 0, 0, 0, 0, "");
        Label(kTextLayer, zx + h, -0.6 * h, gTitleTextHeightScaled, gAxisLabelZ);

        // The x axis: an arrow along +y and its label.
        const double xy = gPedestalSizeX / 2 + gPlanTextOffset6;
        dxf::LeaderTextAll(1, 2, 1, 0, xy, 0, 0, 0, 0, "");
        Label(kTextLayer, -1.2 * h, xy + h, gTitleTextHeightScaled, gAxisLabelX);
    });
}

void DXF_DraGASec() {
    ScreenUpdatingOff("DXF_DraGASec");
    AsStep("DXF_DraGASec", [] {
        // Only segments 1 and 3 of each blinding outline are drawn, its top and bottom edges;
        // segments 2 and 4 are its ends.
        for (std::int32_t i = 1; i <= 4; i += 2) Segment(kBlindingLayer, gBlindingX, gBlindingY, i);
        for (std::int32_t i = 6; i <= 9; i += 2) Segment(kBlindingLayer, gBlindingX, gBlindingY, i);
        for (std::int32_t i = 1; i <= 8; ++i) Segment(kPedestalLayer, gPedestalSectionX, gPedestalSectionY, i);
        for (std::int32_t i = 16; i <= 23; ++i) Segment(kPedestalLayer, gPedestalSectionX, gPedestalSectionY, i);
        // Segments 10 and 12 of the footing outline, its right and left ends, are left out, and
        // segment 11 draws the bottom. The copy repeats the same choice 15 entries on.
        for (std::int32_t i = 1; i <= 9; ++i) Segment(kFootingLayer, gFootingSectionX, gFootingSectionY, i);
        Segment(kFootingLayer, gFootingSectionX, gFootingSectionY, 11);
        for (std::int32_t i = 16; i <= 24; ++i) Segment(kFootingLayer, gFootingSectionX, gFootingSectionY, i);
        Segment(kFootingLayer, gFootingSectionX, gFootingSectionY, 26);

        const double h = gTextHeight;
        const double F = gFootingProjection;
        double x1 = -gPedestalSizeZ / 2, y1 = gPedestalSectionY[1] - gPedestalLength / 4;
        dxf::LeaderTextAll(1, 1, 1, x1, y1, x1 - gTextOffset10, y1, x1 - gTextOffset25, y1, "PEDESTAL");

        x1 = gFootingSectionX[1] + F / 2;
        y1 = gFootingSectionY[1];
        double x2 = x1 - gTextOffset10, y2 = y1 + gTextOffset10;
        dxf::LeaderTextAll(1, 1, 1, x1, y1, x2, y2, gFootingSectionX[1] - gTextOffset10, y2, "FOOTING");

        x1 = (gFootingSectionX[7] + gFootingSectionX[8]) / 2;
        y1 = gFootingSectionY[7];
        x2 = x1 + gTextOffset8;
        y2 = y1 + gTextOffset8;
        dxf::LeaderTextAll(1, 2, 1, x1, y1, x2, y2, x1 + gTextOffset23, y2, "KICKER");

        x1 = gBlindingX[4];
        y1 = gBlindingY[4];
        x2 = x1 - gTextOffset6;
        y2 = y1 - gTextOffset6;
        dxf::LeaderTextAll(1, 1, 1, x1, y1, x2, y2, x1 - gTextOffset25, y2, "CONC. BLINDING");

        // The level leader starts gTextOffset10 left of the pedestal top and rises two text
        // heights. The closing Line marks that level from three text heights left of the leader's
        // start to six to its right.
        x1 = gPedestalSectionX[1] - gTextOffset10;
        y1 = gPedestalSectionY[1];
        y2 = y1 + 2 * h;
        dxf::LeaderTextAll(1, 1, 1, x1, y1, x1, y2, x1 - 1.25 * gTextOffset10, y2, "EL(TOC) +0.000");

        Line(kTextLayer, x1 - 3 * h, y1, x1 + 6 * h, y1);
    });
}

}  // namespace kb::drawing
