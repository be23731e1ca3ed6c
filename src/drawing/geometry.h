// The drawing's geometry: every outline point of the four views and the
// table grid, computed once per design run before the DXF file is opened
// and kept in the module-level coordinate arrays (engine/publics.h), which
// the drawing steps only read.
//
// Frame: 1 drawing unit = 1 mm at 1:1; X along Pz, Y along Px in the plans
// and as elevation in the sections; each section below its plan; every
// reinforcement view is the general-arrangement view moved right by
// gPlanViewGap.  Inputs: the chosen design (engine/chosen_design.h), the
// materials-page values (engine/input_publics.h) and the drawing parameters.
//
// Every procedure continues past a failing statement (the target keeps its
// value) and writes only its own entries: nothing clears an array, so an
// entry a run does not compute keeps an earlier run's value.
#pragma once

#include <cstdint>

namespace kb::drawing {

// The driver: plans, blinding, footing, pedestal section, plan bars, the
// section bar lines with the starter-bar check, and, when that check
// passed, the ticks, break lines, plan dimension points and table grid.
void CAD_CalCoo();

void CAD_CalGAPla();   // gPlanX/Y 1-5, 6-10
void CAD_CalGASec3();  // gBlindingX/Y 1-5, 6-10
void CAD_CalGASec();   // gFootingSectionX/Y 1-13, 16-28
void CAD_CalBasCoo();  // gPedestalSectionX/Y 1-9, 16-24
void CAD_CalRebPla();  // plan bar centres of the four faces
void CAD_CalGASec2();  // gFootingLineX/Y 1-6, 11-16, 21-26, 31-36
void CAD_CalDimLin();  // gPlanDimA/B X/Y 1-2, 6-7
void CAD_CalBOQTab();  // gBOQGridX 1-14, gBOQGridY 1 to row count + 1

// The section bar lines and the starter-bar check.  With starter bars a
// pedestal too short for lap, crank and bend asks its question (style 35)
// through MsgAndBackToMat and stops before the main bars' upper points and
// the right bar; the result tells whether the check passed (always true
// without starter bars).
bool CAD_ChkStaBar();
// The tick points of the bar ends: 1, 5, 3, 7, 2, 6, 4, 8 with starter bars,
// else 1, 5, 4, 8.
void CAD_CalRebSec();

// Segment getters: (x1, y1, 0) from point k and (x2, y2, 0) from point
// k + 1 of their arrays; nothing else changes.  An index out of the
// arrays' bounds raises 9 before anything is set.
using SegmentGetter = void (*)(std::int16_t&, double&, double&, double&, double&, double&, double&);
void CAD_GetSegFoo(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2);
void CAD_GetSegGAPla(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2);
void CAD_GetSegGASec1(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2);
void CAD_GetSegGASec2(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2);
void CAD_GetSegGASec3(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2);
void CAD_GetSegRebSec1(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2);
void CAD_GetSegRebSec2(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2);

// The shared start and end point of the LINE being drawn: the steps pass
// these to a getter and then write one LINE from them.
extern double gLineStartX, gLineStartY, gLineStartZ, gLineEndX, gLineEndY, gLineEndZ;

// The starter-bar question, as the user sees it.
const char* StarterBarQuestion();

}  // namespace kb::drawing
