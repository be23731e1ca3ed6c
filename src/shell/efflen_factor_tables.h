// Factor tables of the effective-length pages: the standard look of their
// cells and the preset values the tables are reset to.
#pragma once

#include <array>
#include <cstdint>

#include <string>

#include "core/error.h"
#include "core/value.h"
#include "host/host.h"

namespace kb::forms {

// The standard look of a factor cell: disabled, 12 pt regular, black on
// light green.
constexpr double kFactorCellFontSize = 12;
constexpr std::int32_t kFactorCellForeColor = 0;                               // RGB(0, 0, 0)
constexpr std::int32_t kFactorCellBackColor = 144 + 238 * 256 + 144 * 65536;  // RGB(144, 238, 144)

// The highlighted look of the chosen cell: enabled, 12 pt bold, blue on
// yellow.
constexpr std::int32_t kFactorCellHighlightForeColor = 255 * 65536;      // RGB(0, 0, 255)
constexpr std::int32_t kFactorCellHighlightBackColor = 255 + 255 * 256;  // RGB(255, 255, 0)

// Preset values.  A number is written as a number; "-" marks a combination
// the table does not cover; an empty text leaves a cell for the user.
extern const std::array<double, 6> kUSFactorPresets;            // modes 1..6
extern const std::array<std::array<double, 3>, 3> kBSBracedPresets;  // [bottom][top]
// [bottom][top]; 0 stands for "-".
extern const std::array<std::array<double, 4>, 3> kBSUnbracedPresets;
extern const std::array<double, 5> kEUFactorPresets;            // modes 1..5; 6 and 7 empty

// The preset of one cell as the value written to its box.
Variant USPreset(int mode);                       // 1..6
Variant BSBracedPreset(int bottom, int top);      // 1..3, 1..3
Variant BSUnbracedPreset(int bottom, int top);    // 1..3, 1..4
Variant EUPreset(int mode);                       // 1..7

// The grid resets: every cell of one table given the standard look (in
// turn: Enabled, font size, bold, fore colour, back colour); the unbraced
// ones then enable the seven end-condition options of their table.  Values
// and options are not changed.  Each turns screen updating off and
// continues past failing host calls.
void ResetEffLenUSMx();
void ResetEffLenUSMz();
void ResetEffLenBSBraMx();
void ResetEffLenBSUnbMx();
void ResetEffLenBSBraMz();
void ResetEffLenBSUnbMz();
void ResetEffLenEUMx();
void ResetEffLenEUMz();

// The highlighted look on one box of the page: the five assignments in the
// order of the standard look, each a step of r (a failing one is skipped).
// Only the option handlers and the highlight procedures apply it.
void HighlightFactorCell(Resume& r, host::UserForm& page, const std::string& box);

}  // namespace kb::forms
