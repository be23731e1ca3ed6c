// "Fixed(x, d) read back": the rounding step of the design calculations.
// The value is narrowed to a 32-bit float, written with d decimals by the
// host's fixed-decimals function (halves away from zero on the float's exact
// value, thousands separators) and the text read back.  A failing step
// (a value beyond the float range) raises, so a caller running it through
// kb::Resume keeps its target.
#pragma once

#include "core/convert.h"
#include "core/single.h"
#include "shell/fixed_text.h"

namespace kb::design {

// Read back into a 32-bit target.
inline float FixS(double x, int decimals) {
    return CSng(Variant(shell::FixedText(sng(x), static_cast<float>(decimals))));
}

// Read back into a 64-bit target (the curvatures keep 10 decimals).
inline double FixD(double x, int decimals) {
    return CDbl(Variant(shell::FixedText(sng(x), static_cast<float>(decimals))));
}

}  // namespace kb::design
