// The IS 456 report of the chosen pedestal under net tension and biaxial
// bending, on "Out_TB1" (the governing tension case and its loads, the
// steel ratio, and for Mx and Mz bending the axial load, the minimum, base
// and design moments and the SP:16 chart) and "Out_TB2" (the Mz chart
// result, Pu = 0.45 fck Ac + 0.75 fy Asc, alpha n and the interaction sum
// with its verdict from the stored sum).
//
// The load-reduction factor is the tension case's own (LoadRedFacLC at
// GovLcIdxTB); the Fy term of the axial sums is the reduced signed Fy
// (FyRedTB) and their total the negative of Pt with " kN (T)"; the minimum
// moments are CSng(Fix(|Pt| x emin / 1000, 2)) and the pedestal length in
// the base-moment lines Fix(Lo/1000, 2) with its two decimals.  Screen
// updating is turned off and left off.  A missing "Out_TB1" does not stop
// "Out_TB2".
#pragma once

#include "engine/design_state.h"

namespace kb::reports {

void WriOutTBIS(const engine::DesignState& state);

}  // namespace kb::reports
