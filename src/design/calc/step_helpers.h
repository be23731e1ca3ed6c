// Small steps shared by the capacity checks, the bar arrangement, the ties
// and the quantities: the language's power operator and the storing of a
// whole worksheet result in a 16-bit integer.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/convert.h"
#include "core/error.h"

namespace kb::design::steps {

// x ^ y in 64-bit arithmetic as the language evaluates it: a negative base
// under a fractional exponent, or 0 under a negative one, raises 5.
//
// The exponents of the interaction checks are often 1 or 2: x ^ 1 is x, and
// for an x held in a float x ^ 2 is exact in a double, so x * x; the
// library's pow, whose error stays far inside half a unit, returns the same
// exact values.
inline double power(double x, double y) {
    if ((x < 0 && std::trunc(y) != y) || (x == 0 && y < 0)) raise(err::InvalidCall);
    if (y == 1.0) return x;
    if (y == 2.0 && static_cast<double>(static_cast<float>(x)) == x) return x * x;
    return std::pow(x, y);
}

// A worksheet result (Ceiling, Floor, Max of counts) stored in a 16-bit
// integer; beyond the range raises 6.
inline std::int16_t whole16(double x) { return CIntOf(x); }

}  // namespace kb::design::steps
