/*
 * Turns the numeric texts of an export into values: ParseNumber reads leniently, dropping commas
 * and giving 0 when nothing can be read, while ImportedNumber is strict and gives nullopt.
 * ImportedReaction converts a value to kN or kN.m and bounds it by kMaxReaction; its text overload
 * first reads the number, then judges how commas were used.
 */
#include "reactions/numbers.h"

#include "core/convert.h"
#include "core/error.h"
#include "reactions/joint_list.h"
#include "reactions/table_check.h"
#include "shell/reaction_units.h"

#include <algorithm>
#include <cmath>

namespace kb::reactions {

// Example: " 1,234.5 " gives 1234.5; "" or an unreadable text gives 0.0.
double ParseNumber(const std::string& text) {
    std::string s = Trim(text);
    std::string digits;
    digits.reserve(s.size());
    for (char c : s)
        if (c != ',') digits += c;
    if (digits.empty()) return 0.0;
    try {
        return CDbl(Variant(digits));
    } catch (const HostError&) {
        return 0.0;
    }
}

std::optional<double> ImportedNumber(const std::string& text, CommaUse commas) {
    std::string digits;
    // With DecimalMark, "1,5" becomes "1.5"; otherwise commas are dropped, so "1,5" reads as 15,
    // and ImportedReaction judges the commas afterwards.
    for (char c : Trim(text)) {
        if (c != ',')
            digits += c;
        else if (commas == CommaUse::DecimalMark)
            digits += '.';
    }
    if (digits.empty() || !IsDecimalText(digits)) return std::nullopt;
    try {
        const double x = CDbl(Variant(digits));
        // A text such as "1e400" is refused, whether CDbl raises or returns an infinity.
        if (!std::isfinite(x)) return std::nullopt;
        return x;
    } catch (const HostError&) {
        return std::nullopt;
    }
}

ValueFault ImportedReaction(double value, std::size_t k, const std::string& forceUnit, const std::string& momentUnit,
                            double& out) {
    if (!std::isfinite(value)) return ValueFault::NoNumber;
    // k 0 to 2 are forces, 3 to 5 moments.
    out = k < 3 ? ForceToKN(value, forceUnit) : MomentToKNm(value, momentUnit);
    return std::fabs(out) <= kMaxReaction ? ValueFault::None : ValueFault::TooLarge;
}

ValueFault ImportedReaction(const std::string& text, CommaUse commas, std::size_t k, const std::string& forceUnit,
                            const std::string& momentUnit, double& out) {
    const std::optional<double> x = ImportedNumber(text, commas);
    if (!x) return ValueFault::NoNumber;
    // When commas are not the decimal mark, a comma refused by CommasGroupThousands gives Comma,
    // and an accepted one in a value without "." gives AmbiguousComma, as in "1,234".
    if (commas != CommaUse::DecimalMark && text.find(',') != std::string::npos) {
        if (!CommasGroupThousands(text)) return ValueFault::Comma;
        if (text.find('.') == std::string::npos) return ValueFault::AmbiguousComma;
    }
    return ImportedReaction(*x, k, forceUnit, momentUnit, out);
}

bool HoldsDigit(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The last index of parts, -1 for an empty vector.
std::int32_t SafeUBound(const std::vector<std::string>& parts) {
    return static_cast<std::int32_t>(parts.size()) - 1;
}

}  // namespace kb::reactions
