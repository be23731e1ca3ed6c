/*
 * Fills one load's magnitudes and reduced values, walking parallel arrays of the six inputs and
 * their output fields.
 */
#include "design/calc/load_reduction.h"

#include <cmath>

#include "core/error.h"
#include "core/single.h"
#include "core/fix_round.h"

namespace kb::design {

void GetAbsFor(const LoadReductionInput& in, LoadReduction& out) {
    Resume r("GetAbsFor");
    const float sel[6] = {in.FxSel, in.FySel, in.FzSel, in.MxSel, in.MySel, in.MzSel};
    float* abs[6] = {&out.FxAbs, &out.FyAbs, &out.FzAbs, &out.MxAbs, &out.MyAbs, &out.MzAbs};
    float* red[6] = {&out.FxRed, &out.FyRed, &out.FzRed, &out.MxRed, &out.MyRed, &out.MzRed};
    for (int k = 0; k < 6; ++k) *abs[k] = std::fabs(sel[k]);
    // Each division is its own step, so a zero factor fails only the reductions; e.g. -12.345 /
    // 1.33 gives -9.28.
    for (int k = 0; k < 6; ++k) r.set("reduced", *red[k], [&] { return FixS(divD(sel[k], in.LoadRedFac), 2); });
}

}  // namespace kb::design
