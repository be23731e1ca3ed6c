/*
 * Offsets the measured segment's midpoint to fix where the dimension line runs, then writes one
 * DIMENSION on the dimension layer inside a step named DXF_DimOne.
 */
#include "drawing/single_dimension.h"

#include "drawing/dimensions.h"
#include "drawing/layer.h"
#include "dxf/annotation.h"
#include "engine/drawing_publics.h"

namespace kb::drawing {

void DXF_DimOne(double x1, double y1, double x2, double y2, std::int16_t direction, std::int16_t side) {
    ScreenUpdatingOff("DXF_DimOne");
    AsStep("DXF_DimOne", [&] {
        double dx = 0, dy = 0;
        if (direction == 1) dy = side * gDimLineOffset;
        if (direction == 2) dx = side * 0.75 * gDimLineOffset;
        const dxf::DimPoint p1{x1, y1}, p2{x2, y2};
        // Any direction other than 1 or 2 leaves dx and dy at 0, so the dimension line lies on the
        // measured segment itself.
        const dxf::DimPoint p3{(x1 + x2) / 2 + dx, (y1 + y2) / 2 + dy};
        const LayerProps p = Layer(kDimensionLayer);
        dxf::DXF_LinDim(p1, p2, p3, p.name, p.colour, p.linetype, p.lineweight, DrawingDimStyle(), 0);
    });
}

}  // namespace kb::drawing
