// "Fixed(x, d) read back": the rounding step of the design calculations.
// The value is narrowed to a 32-bit float, written with d decimals by the
// host's fixed-decimals function (halves away from zero on the float's exact
// value, thousands separators) and the text read back.  A failing step
// (a value beyond the float range) raises, so a caller running it through
// kb::Resume keeps its target.
//
// The checks round several values on every pass, so the common case is
// worked out in binary with the same result as the text: for a float f of
// magnitude below 2^24 and up to 7 (32-bit target) or 10 (64-bit target)
// decimals, f x 10^d is exact in a double, roundHalfAway (std::round
// without the library call) rounds it half away from zero as the text does,
// and the quotient by 10^d, rounded once to the target, is the number the
// text reads back as (the whole R < 2^53 keeps the double quotient off the
// target's rounding midpoints).  Everything else
// (larger values, where the text stops at 15 significant digits, more
// decimals, NaN) goes through the text.
#pragma once

#include <cmath>

#include "core/convert.h"
#include "core/single.h"
#include "core/wsfunc.h"

namespace kb {

namespace fixround_detail {

inline constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};

// std::round for |v| < 2^63: the whole part by conversion, exact, and the
// fraction v - t, exact too (v and t share their leading bits); a half or
// more away from zero moves one up in magnitude.  No library call.
[[gnu::always_inline]] inline double roundHalfAway(double v) {
    const double t = static_cast<double>(static_cast<long long>(v));
    const double frac = v - t;
    if (frac >= 0.5) return t + 1.0;
    if (frac <= -0.5) return t - 1.0;
    return t;
}

// f rounded to d decimals as a double, when the binary path applies.  A
// zero comes out without a sign, as its text has none: roundHalfAway never
// returns -0 (its whole part comes from an integer, +0 for every |v| < 1,
// and a step of one away from zero leaves no zero).
[[gnu::always_inline]] inline bool roundedInBinary(float f, int decimals, int maxDecimals, double& out) {
    if (decimals < 0 || decimals > maxDecimals || !(std::fabs(f) < 16777216.0f)) return false;
    // 8 integer digits at most, and the text keeps 15 significant digits.
    if (decimals > 7 && !(std::fabs(f) < static_cast<float>(kPow10[15 - decimals]))) return false;
    out = roundHalfAway(static_cast<double>(f) * kPow10[decimals]) / kPow10[decimals];
    return true;
}

// FixS past the binary path: x beyond the float range (raises), NaN, a
// float of 2^24 or more, or decimals outside 0..7.  Kept out of line, so
// the binary path inlined at a call site keeps no text machinery.
[[gnu::noinline, gnu::cold]] inline float fixSByText(double x, int decimals) {
    return CSng(Variant(ws::Fixed(sng(x), static_cast<float>(decimals))));
}

}  // namespace fixround_detail

// Read back into a 32-bit target.  A float below 2^24 in magnitude, which
// the binary path asks for, comes from an x within the float range: sng(x)
// would not raise and gives the same float.
[[gnu::always_inline]] inline float FixS(double x, int decimals) {
    double q = 0.0;
    if (fixround_detail::roundedInBinary(static_cast<float>(x), decimals, 7, q)) return static_cast<float>(q);
    return fixround_detail::fixSByText(x, decimals);
}

// Read back into a 64-bit target (the curvatures keep 10 decimals).
inline double FixD(double x, int decimals) {
    const float f = sng(x);
    double q = 0.0;
    if (fixround_detail::roundedInBinary(f, decimals, 10, q)) return q;
    return CDbl(Variant(ws::Fixed(f, static_cast<float>(decimals))));
}

}  // namespace kb
