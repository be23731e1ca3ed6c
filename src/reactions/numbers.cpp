#include "reactions/numbers.h"

#include "core/convert.h"
#include "core/error.h"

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

std::int32_t SafeUBound(const std::vector<std::string>& parts) {
    return static_cast<std::int32_t>(parts.size()) - 1;
}

}  // namespace kb::reactions
