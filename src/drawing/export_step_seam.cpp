// The build's own way of running a step of the DXF export: the step's work.
// The test program links its own definition instead.
#include "drawing/export_driver.h"

namespace kb::drawing {

void RunExportStep(const ExportStep& step) { step.run(); }

}  // namespace kb::drawing
