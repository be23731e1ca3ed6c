// The item lists of the input pages' drop-down boxes.  Three sources: fixed
// values held here (tie-beam bars, steel and concrete grades, diameters,
// pedestal numbers), the list blocks of the "CAD_Default" sheet of the
// program's own workbook (layers, text styles, dimension style), and the
// fillers of the unit lists and of the materials page's page list.
//
// The fixed lists and the layer and text-style lists are only appended to,
// so a second fill without a reset repeats their items; the dimension-style
// lists, the page list and the unit lists are rebuilt each time.
#pragma once

#include <array>
#include <cstdint>

namespace kb::shell {

// Column numbers of the 41 dimension-style lists on "CAD_Default", in the
// order cmbDimStyFirCol1..14, cmbDimStySecCol1..6, cmbDimStyThiCol1..11,
// cmbDimStyFouCol1..10.  Each list runs from row 3 to its column's last
// used row.
struct DimListColumn {
    const char* combo;     // control name on fmDimSet
    std::int16_t column;   // sheet column number
};
extern const std::array<DimListColumn, 41> kDimListColumns;

// First row of every dimension-style list block.
constexpr std::int32_t kDimListFirstRow = 3;

// The fixed item series.
extern const std::array<std::int16_t, 5> kBarDiameterSeries;      // 12 16 20 25 32
extern const std::array<std::int16_t, 3> kSteelGradeSeries;       // 415 500 550
extern const std::array<std::int16_t, 4> kTieDiameterSeries;      // 8 10 12 16
extern const std::array<std::int16_t, 7> kFootingDiameterSeries;  // 10 .. 40

// Fills every list (see above).  Continues past failing host calls: a
// missing page, list or sheet loses only the items it would have given.
// Refreshes gDesignCode from the design-code page; sets no control's value.
// Leaves gWorksheet on "CAD_Default", gControl on the last lineweight list
// and gControlValue on its last item.
void FillAllCombos();

}  // namespace kb::shell
