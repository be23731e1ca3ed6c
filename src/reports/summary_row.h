// One row of the sheet "Summary": a safe candidate size with its bars, ties,
// quantities and costs for one pedestal, and its cost against the
// reference.  The design run calls it once for every safe candidate, in grid
// order (LX index outer), numbering them 1, 2, ... without gaps, so that row
// k + 4 is the k-th safe candidate: the number the user picks in the
// design-options page's size list.
//
// Columns, all in row r + 4 (through Cells(row, column)):
//    1 r (number)           9 sv,e Fix 0           17-19 shares Fix 2 & "%"
//    2 Px Fix 0            10 legs || LX (number)  20-22 costs Fix 1
//    3 Pz Fix 0            11 legs || LZ (number)  23 cost Fix 0
//    4 bar dia. Fix 0      12 concrete Fix 2       24 difference from the
//    5 bars (number)       13 main steel Fix 1        reference, default
//    6 steel % MRound(x, 0.01) as a number           text & "%"
//    7 tie dia. Fix 0      14 ties Fix 1
//    8 sv,m Fix 0          15 steel Fix 1, 16 formwork Fix 2
// Column 24: d = (cost - reference) x 100 in Single, p = d / reference in
// Double, read back through Fix(p, 2) as a Single and printed in its default
// text ("12.5%", "0%", "-5.87%"); "-" when the reference is 0 (every unit
// rate 0, so the difference means nothing).
//
// The axis text boxes: txtAxiMin1, txtAxiMin2 get the x label, txtAxiMaj1,
// txtAxiMaj2 the z label; the y label is not used.
#pragma once

#include <cstdint>
#include <string>

namespace kb::reports {

// A candidate's values as the summary prints them.
struct SummaryCandidate {
    float px = 0, pz = 0;           // mm
    float barDia = 0;               // mm
    std::int16_t bars = 0;
    float steelPct = 0;             // % at the candidate's governing load
    float tieDia = 0;               // mm
    float tieSpacingMiddle = 0;     // sv,m, mm
    float tieSpacingEnd = 0;        // sv,e, mm
    std::int16_t legsX = 0, legsZ = 0;
    float concrete = 0;             // m3
    float mainSteel = 0;            // starters and main bars, kg
    float ties = 0;                 // kg
    float steel = 0;                // kg
    float formwork = 0;             // m2
    float concretePct = 0, steelCostPct = 0, formworkPct = 0;
    float concreteCost = 0, steelCost = 0, formworkCost = 0;
    float cost = 0;                 // one pedestal
};

// Writes row r + 4 of the sheet named sheetName and the four axis boxes.
// reference: CostSel when the size choice is "Eco", else CostEco.
void WriSumRow(const std::string& sheetName, std::int16_t r, const SummaryCandidate& c, float reference,
               const std::string& labelX, const std::string& labelY, const std::string& labelZ);

// Column 24's text for one cost against the reference ("12.5%", "-").
std::string CostDifferenceText(float cost, float reference);

}  // namespace kb::reports
