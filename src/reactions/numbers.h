// Lenient number reading for imported text, and the last index of a split
// result.
#pragma once

#include <cstddef>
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

// How one import reads the commas of its values, decided once for the
// whole file.
enum class CommaUse {
    // A comma may group thousands in a value that also holds a "."
    // ("1,234.5", CommasGroupThousands) and stands nowhere else: in
    // "695,390" it may be a decimal mark as well as a thousands separator.
    GroupsThousands,
    // A ";"-separated text export none of whose values holds a ".": "," is
    // the decimal mark.
    DecimalMark,
};

// The number of an imported field, strictly: blanks at both ends removed,
// every "," removed (under CommaUse::DecimalMark: read as "."), the rest a
// plain decimal number (sign, digits, point, exponent) of finite size.
// nullopt for an empty field, a text, "NaN", "inf", a number beyond the
// double range ("1e400") and an analysis program's overflow marker
// ("*******").  Whether the commas stand where the file allows them is
// ImportedReaction's question.
std::optional<double> ImportedNumber(const std::string& text, CommaUse commas = CommaUse::GroupsThousands);

// Why an imported value is refused.
enum class ValueFault {
    None,
    NoNumber,  // empty, a text, not finite
    Comma,     // a number, but a comma stands where the file allows none
    // A comma that groups thousands ("598,800") in a value without "." in a
    // file where "," is no decimal mark: it may be either.
    AmbiguousComma,
    TooLarge,  // beyond 1,000,000 kN or kN.m in magnitude once converted
};
// Value k of a reaction row (0 to 2: FX, FY, FZ in the force unit; 3 to 5:
// MX, MY, MZ in the moment unit), converted to kN or kN.m into out.
ValueFault ImportedReaction(const std::string& text, CommaUse commas, std::size_t k, const std::string& forceUnit,
                            const std::string& momentUnit, double& out);
// The same for a value the export holds as a number.
ValueFault ImportedReaction(double value, std::size_t k, const std::string& forceUnit, const std::string& momentUnit,
                            double& out);

// Whether a text holds a digit 0 to 9 (a joint text without one names no
// joint: "Base"; a units row holds none: "Text", "kN-m").
bool HoldsDigit(const std::string& text);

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
