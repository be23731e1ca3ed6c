// The EN 1992-1-1 transverse-reinforcement sheet "Out_She": the shear
// resistance of the concrete without shear reinforcement VRd,c (section
// 6.2.2 (1)) along LX and along LZ, then the zones along the pedestal (Lmax,
// Ll, Lu, Lm), the link diameter and the middle spacing sv,m (section
// 9.5.3), the reduced spacing sv,e = 0.6 sv,m at the restrained ends, and
// two summary lines in O41 and O42.
//
// The shear lines print, for each direction, the load the design found
// closest to its resistance (the largest VEd / VRd,c of the chosen size):
// its VEd and NEd, d of the adopted bars, k, rho_l, sigma_cp, v_min and
// VRd,c, with the ratio and the verdict; where a net tension leaves the
// concrete no resistance, VRd,c is printed as the Max of its terms and 0,
// as the design takes it.  Every value is a value of the
// chosen design (the state's or a public) or a display value worked out
// here just before the line that first shows it; the result of each printed
// rule is the stored design value, not the rule evaluated again, and the
// operands it prints are the design's own rounded for print.  The largest
// tie spacing of the materials page prints beside the code's limits of
// sv,m; where it is below them, sv,m is it and sv,e the smaller of it and
// 0.6 times the code's limit.
#pragma once

#include "engine/design_state.h"

namespace kb::reports {

// Writes B2, B3..B10 (the shear resistance along LX in B3..B6, along LZ in
// B7..B10), B11..B19, B21..B32, B34..B39, O41, O42; B2 bold, "B12,B21,B34"
// underlined.  B20 and B33 keep the master's content.
void WriOutSheEU(const engine::DesignState& state);

}  // namespace kb::reports
