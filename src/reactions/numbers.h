// Lenient number reading for imported text, and the last index of a split
// result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/vbarray.h"

namespace kb::reactions {

// The number in a text: blanks at both ends and every "," (a thousands
// separator, never a decimal mark) are removed, the rest read as the host
// reads a number.  0 when the text is no number.  Never raises.
double ParseNumber(const std::string& text);

// The number of an imported field, strictly: blanks at both ends and every
// "," removed, the rest a plain decimal number (sign, digits, point,
// exponent) of finite size.  nullopt for an empty field, a text, "NaN",
// "inf", a number beyond the double range ("1e400") and an analysis
// program's overflow marker ("*******").
std::optional<double> ImportedNumber(const std::string& text);

// The highest index of a zero-based list (parts minus one); -1 when it has
// no element.
std::int32_t SafeUBound(const std::vector<std::string>& parts);
// The same for an array of the language: -1 when it was never given
// elements (or has been destroyed).
template <class T>
std::int32_t SafeUBound(const VbArray<T>& a) {
    return a.exists() ? a.upper() : -1;
}

}  // namespace kb::reactions
