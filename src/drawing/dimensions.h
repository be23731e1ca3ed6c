// The footing break lines and the dimension lines of the drawing, two steps
// of the export.  Both write into the open drawing; the first error of a
// write ends the step and reaches the caller with the step's name as source
// (dimensions written before it stay).
#pragma once

#include <string>

namespace kb::drawing {

// Twenty LINEs on layer entry 1: the left and right break lines of the
// general-arrangement section, then of the reinforcement section, each from
// its top point down (segments 1-5, 11-15, 21-25, 31-35).
void DXF_FooConLin();

// The trace line "DXF_DraDimLin using #<file number>", the five fixed
// dimensions (plan widths and depths, the bar foot) and the tie-zone
// dimensions the bar-arrangement code asks for, all on layer entry 7 with
// precision 0, under the dimension style the file defines.
void DXF_DraDimLin();

// The dimension style the open file defines (its DIMSTYLE entry).
std::string DrawingDimStyle();

}  // namespace kb::drawing
