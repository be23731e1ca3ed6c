// The drawing steps the end of a design run calls with the drawing option:
// the drawing parameters, the drawing coordinates (with the starter-bar
// check, which sets gErrorFlag to 1 when the pedestal is too short) and the
// DXF export (true once the file is written to its end).  All three read the
// chosen design's publics and take no arguments.
//
// The run reaches them through DrawingSteps, so that the test program can
// put recording stand-ins in their place.  kDrawingInBuild says whether this
// build carries the drawing; without it the run has no drawing steps and
// goes on as without the drawing option.
#pragma once

#include "drawing/export_driver.h"
#include "drawing/geometry.h"
#include "drawing/parameters.h"

namespace kb::design {

inline constexpr bool kDrawingInBuild = true;

struct DrawingSteps {
    void (*setParameters)() = nullptr;        // CAD_SetDraPar
    void (*calculateCoordinates)() = nullptr;  // CAD_CalCoo
    bool (*drawAll)() = nullptr;               // DXF_DraAll

    bool complete() const { return setParameters && calculateCoordinates && drawAll; }
};

// The drawing's own steps in this build (none without the drawing).
DrawingSteps DrawingOfThisBuild();

// The steps the run calls.  The build's own definition
// (drawing_steps_seam.cpp) gives DrawingOfThisBuild(); the test program
// defines its own, which can give stand-ins.
const DrawingSteps& CurrentDrawingSteps();

}  // namespace kb::design
