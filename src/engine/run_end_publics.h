// Public variables of the end of a design run: the result of the run's DXF
// export, the PDF it wrote and the workbook's sheet "Summary" as the run
// last found it.  False and nothing from start-up until first set, and
// again after release.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"

namespace kb {

// Boolean (-1 / 0): the last DXF export of a run wrote its file to the end.
extern std::int16_t gDXFResult;
// The PDF the last run wrote ("" when it wrote none).
extern std::string gPdfPath;
// The sheet "Summary" the schedule copy is placed before (nothing until a
// run with the drawing and schedule options reaches it).
extern host::Sheet* gSummarySheet;

}  // namespace kb
