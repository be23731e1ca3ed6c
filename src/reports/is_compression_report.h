// The IS 456 limit-state report of the chosen pedestal under compression
// and biaxial bending (codes IS and IE print the same cells):
//   "Out_CB1" B27   the heading of the governing case, then bold;
//   "Out_CB2"       the governing loads with their load-reduction factor,
//                   the steel ratio, and for Mx and Mz bending the axial
//                   load and its ratio, the member class by slenderness
//                   (25.1.2: pedestal up to 3, short column up to 12,
//                   slender above), the minimum eccentricity (25.4) or the
//                   additional one (39.7.1), the minimum, base and design
//                   moments and the SP:16 chart;
//   "Out_CB3"       the Mz chart result, Pu = 0.45 fck Ac + 0.75 fy Asc and
//                   alpha n (39.6), the interaction sum with its verdict
//                   from the stored sum, and the tension note when
//                   NoTenFlag is 1.
// Both Mx branches (the class line and the moment lines) follow SlenX, as
// the calculation does; the additional eccentricity divides by the depth in
// the plane of bending (Pz for Mx, Px for Mz).  The display values go to
// Tmp1..Tmp5 just before the line that first shows them; NRatioZ is worked
// out again (MRound(1000 NEd/(fck Pz Px), 0.001)) and stored back.  The Fy
// term of the axial sums is the reduced signed Fy (FyRedCB).  Screen
// updating is left as it is.
#pragma once

#include "engine/design_state.h"

namespace kb::reports {

void WriOutCBIS(engine::DesignState& state);

}  // namespace kb::reports
