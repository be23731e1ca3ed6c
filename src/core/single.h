// 32-bit float arithmetic where a design value is "formed in 32-bit
// arithmetic".  Design values are stored as float; these helpers make the
// narrowing visible at the call site.  Sums, differences and products of two
// stored floats are evaluated in float; quotients, powers and products with
// literal constants in double, then stored.
//
// Both deliverables compile with SSE arithmetic (no x87 extended precision),
// so float expressions round to float after every operation on both.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/error.h"

namespace kb {

using Single = float;

// Narrow a double to a stored Single; a value beyond the float range
// overflows (error 6), as storing it in a Single variable does.
[[gnu::always_inline]] inline float sng(double x) {
    if (std::fabs(x) > 3.4028234663852886e38 && std::isfinite(x)) [[unlikely]]
        raise(err::Overflow);
    return static_cast<float>(x);
}

// Operations of two stored Singles, evaluated in 32-bit arithmetic.
inline float addS(float a, float b) { return a + b; }
inline float subS(float a, float b) { return a - b; }
inline float mulS(float a, float b) { return a * b; }

// A quotient in 64-bit arithmetic; division by zero raises 11.
[[gnu::always_inline]] inline double divD(double a, double b) {
    if (b == 0.0) [[unlikely]]
        raise(err::DivisionByZero);
    return a / b;
}

// Whole-number division and modulo of the language (\ and Mod) on 32-bit
// values; division by zero raises 11.
inline std::int32_t idiv(std::int32_t a, std::int32_t b) {
    if (b == 0) raise(err::DivisionByZero);
    return a / b;
}
inline std::int32_t imod(std::int32_t a, std::int32_t b) {
    if (b == 0) raise(err::DivisionByZero);
    return a % b;
}

// 16-bit integer arithmetic with the language's overflow error (6).
[[gnu::always_inline]] inline std::int16_t i16(std::int32_t x) {
    if (x < -32768 || x > 32767) [[unlikely]]
        raise(err::Overflow);
    return static_cast<std::int16_t>(x);
}
inline std::int16_t addI(std::int16_t a, std::int16_t b) { return i16(int32_t{a} + b); }
inline std::int16_t subI(std::int16_t a, std::int16_t b) { return i16(int32_t{a} - b); }
inline std::int16_t mulI(std::int16_t a, std::int16_t b) { return i16(int32_t{a} * b); }

}  // namespace kb
