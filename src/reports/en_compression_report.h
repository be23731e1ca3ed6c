// The EN 1992-1-1 report of the chosen pedestal under compression and
// biaxial bending, in one pass over four sheets:
//   "Out_CB1" B27   the heading of the governing case;
//   "Out_CB2"       main bars, reactions and the load-reduction factor, the
//                   design axial force NEd, the first-order base moments, the
//                   minimum eccentricities (6.1 (4)), the imperfections
//                   (5.2 (5)-(7)) and the inputs of Kr,x;
//   "Out_CB3"       nominal curvature (5.8.8): n, Kr, Kphi, 1/r0 with the
//                   effective depth d = h - d', 1/r, e2, ed and M2 on both
//                   axes;
//   "Out_CB4"       MEd, the chart ratios, MRd, NRd, the exponent a
//                   (5.8.9 (4)) and the interaction sum (Eqn. 5.39) with its
//                   verdict from the stored sum; then the chosen size's
//                   net-tension load with the largest sum (its moments,
//                   As.fyd, the capacities its check used, Min of the
//                   chart's and the bars' as placed, and the sum with its
//                   operands to 3 decimals), or, without one, the tension
//                   note when NoTenFlag is 1.
// Every number is the design run's stored value in its default text, but
// for the display values worked out in Tmp1 and Tmp2 just before the line
// that first shows them: L = CSng(Fix(Lo/1000, 2)), R = CSng(Fix(2/L^0.5,
// 3)), N = 2 x bars on an LX (LZ) face, A = CSng(Fix(pi d^2/4, 1)), d'/h to
// 2 decimals and MoEd + M2 to 1 decimal.  The Fy term of the NEd1 sum is
// the reduced signed Fy (FyRedCB), so the printed terms add up.  Screen
// updating is left as it is.
#pragma once

#include <cstdint>

#include "engine/design_state.h"

namespace kb::reports {

void WriOutCBEU(engine::DesignState& state);

// The chosen size's net-tension load with the largest interaction sum (the
// one "Out_CB4" prints), by joint and combination index; found false when
// no load of the chosen size is in net tension.
struct NetTensionLoad {
    bool found = false;
    std::int16_t n = 0, c = 0;
};
NetTensionLoad GoverningNetTensionEN(const engine::DesignState& st);

}  // namespace kb::reports
