// One aligned linear dimension of the drawing, on the dimension layer.
#pragma once

#include <cstdint>

namespace kb::drawing {

// The dimension of (x1, y1)-(x2, y2) whose line passes beside the middle of
// the measured segment: direction 1 side x gDimLineOffset above (side > 0)
// or below, direction 2 side x 0.75 x gDimLineOffset to the right or left.
// Written with whole-number text in the dimension style the drawing
// defines.  A failed write ends it with source "DXF_DimOne".
void DXF_DimOne(double x1, double y1, double x2, double y2, std::int16_t direction, std::int16_t side);

}  // namespace kb::drawing
