// The call-outs of the sheet "Out_Fig": nine text boxes on the plan and
// section sketch of the figure master, filled with the adopted sizes, bars,
// ties and axis labels, every number in its default text (a spacing stored
// as 112.5 prints "112.5", 90 prints "90"):
//   txtPlaDimParX  Px                  txtSecTie     "SETS OF T8 @ 150/ 90 C/C"
//   txtPlaDimParZ  Pz                  txtSecTieLeg  "(2 LEGS || TO GX; 3 LEGS || TO GZ)"
//   txtPlaWidFac1  "6T16-BARS (E/F)"   txtLX         the x axis label
//                  (bars on the LZ faces)
//   txtPlaExtEF1   the same with the bars on the LX faces
//   txtSecTotBar   "12T16-BARS"        txtLZ         the z axis label
#pragma once

#include <cstdint>
#include <string>

namespace kb::reports {

struct FigureCallouts {
    double px = 0, pz = 0;             // mm
    double mainBarDia = 0;             // mm
    std::int16_t barsLZFaces = 0;      // bars on the two LZ faces
    std::int16_t barsLXFaces = 0;      // bars on the two LX faces
    std::int16_t mainBars = 0;         // all main bars
    double tieDia = 0;                 // mm
    double tieSpacingMiddle = 0;       // sv,m, mm
    double tieSpacingEnd = 0;          // sv,e, mm
    std::string legsX, legsZ;          // tie legs parallel to LX and LZ, as digits
    std::string labelX, labelY, labelZ;  // global-axis labels; y is not used
};

// Writes the nine text boxes of the sheet named sheetName, in the order
// above; a box missing from the sheet keeps the master's text.
void WriOutFig(const std::string& sheetName, const FigureCallouts& f);

}  // namespace kb::reports
