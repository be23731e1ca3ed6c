// The echo header of "Out_Ech": the design title in O2 and the table of the
// four governing load cases in rows 9 to 12 (compression and bending,
// tension and bending, shear along LX, shear along LZ), nine cells a row in
// the columns B, D, G, I, K, M, O, Q, S: node, load combination, Fx, Fy, Fz
// (kN), Mx, My, Mz (kN.m) as numbers, and the stress-increase mark "Y" or
// "N" as text.  The reactions are those of the global axes, as the design
// run turned them back.
#pragma once

#include <cstdint>
#include <string>

namespace kb::reports {

constexpr const char* kEchoTitleEN = "PEDESTAL DESIGN (EN 1992-1-1:2004)";
constexpr const char* kEchoTitleIS = "PEDESTAL DESIGN (LSM-IS 456:2000)";
// What a row that does not apply shows in each of its nine cells.
constexpr const char* kNotApplicable = "-";

// One governing case as the echo prints it.  Node and load-combination
// numbers are 32-bit (numbers above 32767 print as they are).
struct EchoRow {
    std::int32_t node = 0;
    std::int32_t loadCombination = 0;
    float fx = 0, fy = 0, fz = 0, mx = 0, my = 0, mz = 0;
    std::string increase;  // "Y" when the stress increase applied, else "N"
};

// Writes "Out_Ech" O2 and rows 9 to 12.  O2: the EN title for code 3, the IS
// title for 4 and 5, untouched otherwise.  Row 9: the compression case, or
// "-" x 9 when axialLoadNegative is not 0.  Row 10: the tension case only
// for codes 4 and 5 with noTenFlag 0, else "-" x 9.  Rows 11 and 12 always.
void WriOutEch(std::int16_t axialLoadNegative, std::int16_t noTenFlag, std::int16_t designCode,
               const EchoRow& compression, const EchoRow& tension, const EchoRow& shearX,
               const EchoRow& shearZ);

}  // namespace kb::reports
