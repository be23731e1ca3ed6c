/*
 * Pure normalisers for a DXF entity's colour, linetype and lineweight, plus a comma-list parser.
 * NearestLineWeight scans the standard set ascending and DXF_SnapLineWeight descending, both
 * replacing the best only on a strictly smaller distance, which is why their ties fall to opposite
 * sides.
 */
#include "dxf/normalisers.h"

#include <algorithm>
#include <cstdlib>

#include "core/convert.h"
#include "dxf/numbers.h"

namespace kb::dxf {

namespace {

bool isOneOf(const std::string& s, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&s](const char* n) { return s == n; });
}

std::int64_t distance(std::int32_t a, std::int32_t b) {
    // Widened to 64 bits before subtracting, so values near the 32-bit limits cannot overflow.
    return std::llabs(static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b));
}

}  // namespace

bool IsStandardLineweight(std::int32_t value) {
    return std::find(kStandardLineweights.begin(), kStandardLineweights.end(), value) != kStandardLineweights.end();
}

std::int32_t DXF_ColorByBlock(std::int32_t colour) { return colour >= 0 && colour <= 255 ? colour : 256; }

std::int32_t DXF_ColorByLayer(std::int32_t colour) { return colour >= 1 && colour <= 255 ? colour : 256; }

std::string DXF_NormLineType(const std::string& lineType) {
    std::string s = Trim(lineType);
    if (s.empty()) return "";
    s = UCase(s);
    std::replace(s.begin(), s.end(), ' ', '_');
    // Spaces became underscores above, so "By Layer" matches here as BY_LAYER.
    if (isOneOf(s, {"BYLAYER", "BY_LAYER", "LAYER"})) return "";
    if (isOneOf(s, {"BYBLOCK", "BY_BLOCK"})) return "BYBLOCK";
    if (isOneOf(s, {"CONT", "CONTINUE", "CONTINUOUS", "SOLID"})) return "CONTINUOUS";
    if (isOneOf(s, {"HIDDEN", "DASHED", "CENTER", "PHANTOM", "DOT"})) return s;
    std::string kept;
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.') kept += c;
    // The filtered name is checked again: "BYLAYER!" loses the "!" and becomes "".
    return kept == "BYLAYER" ? "" : kept;
}

std::int32_t LineWeightFromText(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return -1;
    const std::string upper = UCase(t);
    if (upper == "BYLAYER") return -1;
    if (upper == "BYBLOCK") return -2;
    if (upper == "DEFAULT") return -3;
    std::string digits;
    for (char c : t)
        if ((c >= '0' && c <= '9') || c == '.') digits += c;
    if (digits.empty()) return -1;
    double x = Val(digits);
    // Digits and points are gathered from anywhere in the text, so "2x5" gives 25; "0.27" gives
    // 27, which snaps to 25.
    if (digits.find('.') != std::string::npos) x *= 100;
    return NearestLineWeight(RoundHalfEven(x));
}

std::int32_t NearestLineWeight(std::int32_t value) {
    if (value < 0) return -1;
    std::int32_t best = kStandardLineweights.front();
    for (std::int32_t w : kStandardLineweights)
        if (distance(w, value) < distance(best, value)) best = w;
    return best;
}

std::int32_t DXF_SnapLineWeight(std::int32_t value) {
    if (value == -1 || value == -2 || value == -3) return value;
    // Only the three special negatives survive; -4 becomes -1.
    if (value < 0) return -1;
    if (IsStandardLineweight(value)) return value;
    std::int32_t best = kStandardLineweights.back();
    for (auto it = kStandardLineweights.rbegin(); it != kStandardLineweights.rend(); ++it)
        if (distance(*it, value) < distance(best, value)) best = *it;
    return best;
}

std::int32_t DXF_LineWeightFromMm(const Variant& value) {
    switch (value.type()) {
        case VarType::String: return RoundHalfEven(Val(value.stringValue()) * 100);
        case VarType::Single:
        case VarType::Double: {
            const double x = value.numberValue();
            // A number from 10 up is taken as hundredths already: 0.35 and 35 both give 35.
            return RoundHalfEven(x < 10 ? x * 100 : x);
        }
        default: return IsNumeric(value) ? CLng(value) : 0;
    }
}

std::vector<std::int32_t> ParseNumList(const std::string& text) {
    std::vector<std::int32_t> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        // With no comma left, comma - from is npos - from, which substr clamps to the rest of the
        // text, so a text without commas gives one entry.
        out.push_back(RoundHalfEven(Val(text.substr(from, comma - from))));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

}  // namespace kb::dxf
