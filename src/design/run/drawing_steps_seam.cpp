// The build's own drawing steps for the run.  The test program links its
// own definition instead.
#include "design/run/drawing_calls.h"

namespace kb::design {

const DrawingSteps& CurrentDrawingSteps() {
    static const DrawingSteps steps = DrawingOfThisBuild();
    return steps;
}

}  // namespace kb::design
