// The bar bending schedule of the chosen pedestal on the worksheet
// "BBS_Master": one block of rows (one row per bar mark) starting at row
// 9 + the rows the lower sequence numbers take (column D of "CAD_BOQ"),
// then the 17 header cells.  Writes nothing into the drawing.
//
// Row kinds in order: starter bars (with starter bars, shape 11), main bars
// (34 with starter bars, 23 without), the closed ties parallel to Z and to
// X recorded in the plan (nested arrangement; the cross-tie arrangement has
// its one perimeter tie), the cross tie parallel to Z, then parallel to X.
// Columns: A designation (first row), B mark, C "T", D diameter, E
// pedestals, F bars or tie sets per pedestal, G shape, H..L the shape's
// dimensions or "-", M total bars (32-bit), N cut length (mm, 0 decimals),
// O total length (m, 2 decimals), P weight (kg, 2 decimals), N..P as
// FixedText texts.
//
// The schedule ends at row 158: a block that would pass it is refused whole
// (nothing written) with error 9; a total of bars beyond the 32-bit range
// is refused with error 6; both with source "DXF_WriBBSVal".  Otherwise
// every sheet operation continues past failures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/value.h"

namespace kb::drawing {

constexpr int kScheduleFirstRow = 9;
constexpr int kScheduleLastRow = 158;

struct ScheduleRow {
    std::string mark;
    double diameter = 0;
    std::int16_t perPedestal = 0;
    std::int16_t shape = 0;
    Variant dims[5];           // a number, "-", or Empty when it could not be worked out
    std::int32_t total = 0;    // M
    double cutLength = 0;      // mm
    float area = 0;            // mm2, single precision
};

// The rows of the chosen pedestal, in order (pure: reads the publics only).
std::vector<ScheduleRow> ScheduleRows();

// The texts of columns N, O and P of a row.
struct QuantityTexts {
    std::string cut, length, weight;
};
QuantityTexts Quantities(const ScheduleRow& row);

void DXF_WriBBSVal();

}  // namespace kb::drawing
