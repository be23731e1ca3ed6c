// Colour, linetype and lineweight as a DXF entity admits them: pure
// functions, no state, no file.
//   colour (group 62): 0 by block, 1-255 an index, 256 by layer;
//   lineweight (group 370): hundredths of a millimetre from the standard
//     set, or -1 by layer, -2 by block, -3 default;
//   linetype (group 6): upper-case letters, digits, "_", "-", "."; "" for
//     none (the entity follows its layer).
// Conversions beyond the 32-bit range raise 6.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/value.h"

namespace kb::dxf {

// The 24 standard lineweights, ascending.
constexpr std::array<std::int32_t, 24> kStandardLineweights = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                                               53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
bool IsStandardLineweight(std::int32_t value);

// The colour when 0..255, else 256.
std::int32_t DXF_ColorByBlock(std::int32_t colour);
// The colour when 1..255, else 256.
std::int32_t DXF_ColorByLayer(std::int32_t colour);
std::string DXF_NormLineType(const std::string& lineType);
// A typed lineweight: "ByLayer"/"ByBlock"/"Default", millimetres when it
// holds a point ("0.25 mm" -> 25), else hundredths; snapped to the nearest
// standard value (ties to the smaller); -1 without digits.
std::int32_t LineWeightFromText(const std::string& text);
// Nearest standard value, ties to the smaller; -1 for a negative value.
std::int32_t NearestLineWeight(std::int32_t value);
// -1, -2, -3 and standard values kept; other negatives -1; else the nearest
// standard value, ties to the larger.
std::int32_t DXF_SnapLineWeight(std::int32_t value);
// Millimetres to hundredths, not snapped: a text always millimetres, a
// number below 10 millimetres, from 10 already hundredths.
std::int32_t DXF_LineWeightFromMm(const Variant& value);
// The whole numbers of a comma-separated list (halves to even; no number 0).
std::vector<std::int32_t> ParseNumList(const std::string& text);

}  // namespace kb::dxf
