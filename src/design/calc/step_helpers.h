// Small steps shared by the capacity checks, the bar arrangement, the ties
// and the quantities: the language's power operator, the storing of a whole
// worksheet result in a 16-bit integer, and the setting of a load's three
// failure flags.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/convert.h"
#include "core/error.h"

namespace kb::design::steps {

// x ^ y in 64-bit arithmetic as the language evaluates it: a negative base
// under a fractional exponent, or 0 under a negative one, raises 5.
inline double power(double x, double y) {
    if ((x < 0 && std::trunc(y) != y) || (x == 0 && y < 0)) raise(err::InvalidCall);
    return std::pow(x, y);
}

// A worksheet result (Ceiling, Floor, Max of counts) stored in a 16-bit
// integer; beyond the range raises 6.
inline std::int16_t whole16(double x) { return CInt(Variant(x)); }

// A load fails a candidate: the load's flag, the candidate's compression or
// tension flag and the candidate's flag, set to 1 in this order.
inline void setThreeFlags(std::int16_t& load, std::int16_t& candidateCheck, std::int16_t& candidate) {
    load = 1;
    candidateCheck = 1;
    candidate = 1;
}

}  // namespace kb::design::steps
