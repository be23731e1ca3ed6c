/*
 * Decides whether text can go into the DXF file: values reject control characters, names also
 * reject the forbidden punctuation, and numbers must be digits with one optional decimal part.
 */
#include "forms/cadset/dxf_safety.h"

namespace kb::forms::cadset {

namespace {

constexpr std::string_view kNameForbidden = "<>/\\\":;?*|=`";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool HasControlCharacter(std::string_view text) {
    for (char c : text) {
        // Unsigned, so bytes above 127 are not read as negative values and taken as below 32.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) return true;
    }
    return false;
}

bool DxfSafeValue(std::string_view text) { return !HasControlCharacter(text); }

bool DxfSafeName(std::string_view text) {
    return DxfSafeValue(text) && text.find_first_of(kNameForbidden) == std::string_view::npos;
}

bool IsPlainNumber(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return i > start;
    };
    if (!digits()) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    ++i;
    // After the dot at least one digit must run to the end of the text, so "2." and "2.5.1" both
    // fail.
    return digits() && i == text.size();
}

}  // namespace kb::forms::cadset
