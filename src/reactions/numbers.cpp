#include "reactions/numbers.h"

#include "core/convert.h"
#include "core/error.h"
#include "reactions/joint_list.h"

#include <cmath>

namespace kb::reactions {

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

std::optional<double> ImportedNumber(const std::string& text) {
    std::string digits;
    for (char c : Trim(text))
        if (c != ',') digits += c;
    if (digits.empty() || !IsDecimalText(digits)) return std::nullopt;
    try {
        const double x = CDbl(Variant(digits));
        if (!std::isfinite(x)) return std::nullopt;
        return x;
    } catch (const HostError&) {
        return std::nullopt;
    }
}

std::int32_t SafeUBound(const std::vector<std::string>& parts) {
    return static_cast<std::int32_t>(parts.size()) - 1;
}

}  // namespace kb::reactions
