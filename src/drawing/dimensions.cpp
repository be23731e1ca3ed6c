/*
 * Draws the footing break lines and the dimension lines into the open drawing. DXF_FooConLin asks
 * CAD_GetSegFoo for each numbered segment and writes it as a LINE. DXF_DraDimLin places linear
 * dimensions between points of the plan and section arrays held in the publics. It then adds the
 * vertical tie-zone dimensions through DXF_DimOne, as the bar-arrangement code selects. Both run
 * under AsStep.
 */
#include "drawing/dimensions.h"

#include "core/convert.h"
#include "core/error.h"
#include "drawing/geometry.h"
#include "drawing/layer.h"
#include "drawing/single_dimension.h"
#include "engine/drawing_publics.h"
#include "dxf/annotation.h"
#include "dxf/entities.h"
#include "dxf/pairs.h"
#include "dxf/tables.h"
#include "engine/chosen_design.h"
#include "engine/dxf_publics.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/publics.h"

namespace kb::drawing {

namespace {

// Segment numbers are 10(b−1)+k: 1-5, 11-15, 21-25 and 31-35.
constexpr int kBreakLines = 4;
constexpr int kSegmentsPerLine = 5;

// Vertical zone dimension to the left of the reinforcement section.
constexpr std::int16_t kVertical = 2;
constexpr std::int16_t kLeft = -1;

}  // namespace

std::string DrawingDimStyle() {
    const dxf::Drawing* d = dxf::OpenedDrawing();
    // Falls back to kDefaultDimStyle when no drawing is open or its style name is empty.
    if (d != nullptr && !d->dimStyle.empty()) return d->dimStyle;
    return dxf::kDefaultDimStyle;
}

void DXF_FooConLin() {
    AsStep("DXF_FooConLin", [] {
        const LayerProps l = Layer(kFootingLayer);
        for (int b = 1; b <= kBreakLines; ++b) {
            for (int k = 1; k <= kSegmentsPerLine; ++k) {
                std::int16_t seg = static_cast<std::int16_t>(10 * (b - 1) + k);
                // CAD_GetSegFoo fills the public line globals that the next call reads; the Z
                // values are dropped in favour of 0.
                CAD_GetSegFoo(seg, gLineStartX, gLineStartY, gLineStartZ, gLineEndX, gLineEndY, gLineEndZ);
                dxf::DXF_EntLine(gLineStartX, gLineStartY, 0, gLineEndX, gLineEndY, 0, l.name, l.colour, l.linetype,
                                 l.lineweight);
            }
        }
    });
}

void DXF_DraDimLin() {
    AsStep("DXF_DraDimLin", [] {
        engine::hostApp().debugPrint("DXF_DraDimLin using #" + numText(gDXF_FileNum));
        const LayerProps l = Layer(kDimensionLayer);
        const std::string style = DrawingDimStyle();
        auto dim = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
            dxf::DXF_LinDim({x1, y1}, {x2, y2}, {x3, y3}, l.name, l.colour, l.linetype, l.lineweight, style, 0);
        };
        // Dimensions points a and a+1 of an array pair. The text point is their midpoint shifted
        // by dx, dy: the A dimensions sit below the plan, the B dimensions to its left.
        auto fixed = [&](const VbArray<double>& X, const VbArray<double>& Y, int a, double dx, double dy) {
            const double x1 = X[a], y1 = Y[a], x2 = X[a + 1], y2 = Y[a + 1];
            dim(x1, y1, x2, y2, (x1 + x2) / 2 + dx, (y1 + y2) / 2 + dy);
        };
        fixed(gPlanDimAX, gPlanDimAY, 1, 0, -gTitleOffset3);
        fixed(gPlanDimBX, gPlanDimBY, 1, -0.5 * gTextOffset6, 0);
        fixed(gPlanDimAX, gPlanDimAY, 6, 0, -1.25 * gTitleOffset3);
        fixed(gPlanDimBX, gPlanDimBY, 6, -0.75 * gTextOffset6, 0);
        // The bar foot is measured on the starter bars when there are any, otherwise on the main
        // bars. It spans points 1 and 3 at point 1's height, two text heights above.
        const auto& BX = gStarterBars != 0 ? gStarterBarSectionX : gMainBarSectionX;
        const auto& BY = gStarterBars != 0 ? gStarterBarSectionY : gMainBarSectionY;
        const double fx1 = BX[1], fy1 = BY[1], fx2 = BX[3];
        dim(fx1, fy1, fx2, fy1, (fx1 + fx2) / 2, fy1 + 2 * gTextHeight);

        const double xP = gPedestalSectionX[16];
        const double ytop = gPedestalSectionY[16];
        const double yt = gFootingSectionY[17];
        auto zone = [&](double y1, double y2) { DXF_DimOne(xP, y1, xP, y2, kVertical, kLeft); };
        const std::string& code = gBarArrangementCode;
        // A single zone spans from the section top to the footing top. B1M1T0 splits at the
        // lower-zone length above the footing. B1M1T1 stacks upper, middle and remainder from the
        // top down. Any other code gets no zone dimension.
        if (code == "B0M1T0" || code == "B1M0T0" || code == "B1M0T1") {
            zone(ytop, yt);
        } else if (code == "B1M1T0") {
            zone(ytop, yt + gLowerZoneLength);
            zone(yt + gLowerZoneLength, yt);
        } else if (code == "B1M1T1") {
            zone(ytop, ytop - gUpperZoneLength);
            zone(ytop - gUpperZoneLength, ytop - gUpperZoneLength - gMiddleZoneLength);
            zone(ytop - gUpperZoneLength - gMiddleZoneLength, yt);
        }
    });
}

}  // namespace kb::drawing
