// Design-chart tables: the choice of the chart sheet, the bilinear look-up
// with its out-of-range flag and its zero corners, the two-point
// interpolation term, and the steel step-up factor of the capacity checks.
//
// The chart sheets ("Chart43".."Chart50", "Chart78".."Chart85" in A1:L72,
// "ChartEU5".."ChartEU25" in A1:L132) and the shear sheets are read through
// the host from the workbook the host has active, once per design run: the
// run calls InvalidateTableCache() at its start, the first look-up of a
// sheet reads its block, and every later look-up in the run uses the values
// read.  A missing sheet is remembered as missing, so the results are those
// of reading the sheet at every call.
//
// None of these procedures uses the design state: everything comes in
// through the arguments, the results go out through the out-parameters.
// The state they will be called with holds the limits of the code
// constants (ChartMaxN, ChartMaxNTen, ChartMaxP, SteelIncFac1..5), the cover
// ratio and steel grade of the candidate, and receives the chart name, the
// moment ratio, the out-of-range flag and SteelIncFac.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wsfunc.h"
#include "host/host.h"

namespace kb::design {

// ---- the per-run table cache -------------------------------------------------------

// One block of a sheet as the look-ups read it.
struct TableBlock {
    bool read = false;   // false: the sheet or the range could not be taken
    std::int32_t error = 0;  // the error number of a failed read
    ws::Block values;    // the cells, row-major
    ws::Block firstRow;  // its first row and first column, as the look-ups'
    ws::Block firstColumn;  // match ranges
    // Each cell as a 32-bit float; 0 for an empty cell and for a value that
    // does not convert.
    std::vector<float> singles;
    float single(int row, int column) const;  // 1-based within the block; 0 outside
};

// The block at `address` ("A1:L72") of the named sheet of `book` (nullptr:
// the workbook the host has active), read at the first request of the run.
const TableBlock& ReadTableBlock(host::Workbook* book, const std::string& sheet, const std::string& address);
// Forgets every block read: called at the start of each design run.
void InvalidateTableCache();
// The workbook the tables are read from when none is named.
host::Workbook* ActiveTableBook();

// ---- chart choice --------------------------------------------------------------------

// IS compression charts: fy = 415 picks "Chart43".."Chart46", any other
// grade "Chart47".."Chart50"; the cover ratio picks by the bands <= 0.05,
// <= 0.10, <= 0.15 and above.
void SelChaIS(float fy, float coverRatio, std::string& chartName);
// IS tension charts: fy = 415 picks "Chart78".."Chart81", any other grade
// the Fe 500 charts "Chart82".."Chart85".
void SelChaIS2(float fy, float coverRatio, std::string& chartName);
// EN charts by the cover ratio: <= 0.05, 0.10, 0.15, 0.20, above.
void SelChaEU(float coverRatio, std::string& chartName);

// ---- look-up -------------------------------------------------------------------------

// Bilinear look-up of the moment ratio in a 72-row chart at (axialRatio,
// param).  outOfRange is set to 0, or to 1 when axialRatio >= axialLimit or
// param > paramLimit (result then unchanged).  Negative inputs are set to 0
// in the caller's variables.  book: nullptr for the host's active workbook.
void ChaLoo72(float axialLimit, float paramLimit, float& axialRatio, float& param, const std::string& sheetName,
              float& result, std::int16_t& outOfRange, host::Workbook* book = nullptr);
// The same in a 132-row chart; a positive corner above a 0 counts as 0.
//
// A 0 in a chart's body marks a point its curve does not reach, and a cell
// with such a corner reads as the mean of its four corners.  The one
// exception is the cell at axial ratio 0 on the curve of no steel: there the
// 0 is the section's real capacity and it interpolates like any value, so
// that light steel at no axial load reads its own curve (EN w = 0.0314 at
// n = 0 reads C2 x 0.0314 / C1, not the mean of the corners).
void ChaLoo132(float axialLimit, float paramLimit, float& axialRatio, float& param, const std::string& sheetName,
               float& result, std::int16_t& outOfRange, host::Workbook* book = nullptr);

// ---- charts by number -----------------------------------------------------------------
//
// The capacity checks pick and read a chart for every pass of every load, so
// they name the sheets by number and the run's tables are resolved, once per
// run and sheet, to plain arrays: the match keys of the two axes and the
// grid of 32-bit values.  The results are those of ChaLoo72 / ChaLoo132 on
// the sheet's name, including the 0 of a missing sheet and of a value that
// does not convert (those cases take the general path).

// 0..7 "Chart43".."Chart50", 8..15 "Chart78".."Chart85", 16..20
// "ChartEU5".."ChartEU25".
inline constexpr int kChartSheetCount = 21;
const std::string& ChartSheetName(int chart);
// The numbers of the sheets SelChaIS, SelChaIS2 and SelChaEU name.
int SelChaISNumber(float fy, float coverRatio);
int SelChaIS2Number(float fy, float coverRatio);
int SelChaEUNumber(float coverRatio);
// ChaLoo72 (charts 0..15) or ChaLoo132 (charts 16..20) on the chart's sheet.
void ChaLooChart(int chart, float axialLimit, float paramLimit, float& axialRatio, float& param, float& result,
                 std::int16_t& outOfRange, host::Workbook* book = nullptr);

// True when a corner of the look-up cell marks a point the curve does not
// reach: any 0 but the true 0 at (axial ratio x1 = 0, parameter y1 = 0).
bool AnyCornerUnreached(float x1, float y1, float f11, float f12, float f21, float f22);

// The value at x of the straight line through (x1, f1) and (x2, f2); 0 when
// x2 = x1.
float CalIntTer(float x, float x1, float x2, float f1, float f2);

// The steel step-up factor: s = (demand - capacity) x 100 / capacity picks
// factor1 (s <= 5), factor2 (<= 10), factor3 (<= 20), factor4 (<= 30) or
// factor5.  A capacity of 0 leaves s at 0.
void CalAuxRat(float capacity, float demand, float factor1, float factor2, float factor3, float factor4,
               float factor5, float& steelIncFac);

}  // namespace kb::design
