/*
 * Gives the run this build's three drawing steps; without kDrawingInBuild all stay null, so
 * complete() is false.
 */
#include "design/run/drawing_calls.h"

namespace kb::design {

DrawingSteps DrawingOfThisBuild() {
    DrawingSteps steps;
    if constexpr (kDrawingInBuild) {
        steps.setParameters = &drawing::CAD_SetDraPar;
        steps.calculateCoordinates = &drawing::CAD_CalCoo;
        steps.drawAll = &drawing::DXF_DraAll;
    }
    return steps;
}

}  // namespace kb::design
