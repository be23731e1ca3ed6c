// The end of a design run: once the size is chosen, the output sheets made
// and the chosen design's values published, the run hands the user its
// result in one fixed order:
//
//   1  the governing-reactions table and title of "Out_Ech" (WriOutEch);
//   2  the run's own echo and design-load texts (WriteEchoTexts);
//   3  compression + bending: code 3 WriOutCBEU, codes 4 and 5 WriOutCBIS;
//   4  tension + bending (codes 4 and 5, NoTenFlag 0): WriOutTBIS;
//   5  shear: code 3 WriOutSheEU, then "Out_She" B2 bold and B12, B20, B33
//      underlined; codes 4 and 5 WriOutSheISLX and WriOutSheISLZ with each
//      direction's own case (its load-reduction factor, stress increase and
//      indices) and the links' grade, then B2 bold and B11, B27 underlined;
//   6  the bill of quantities (BoqFlag 1): WriOutBOQ;
//   7  the figure call-outs of "Out_Fig";
//   8  the summary rows of "Summary", LX index outer, over the safe
//      candidates (cost reference CostSel for "Eco", else CostEco);
//   9  the title blocks of "Out_Ech", "Out_CB1", "Out_CB2", "Out_CB3",
//      "Out_She", "Out_Fig", then "Out_CB4" (code 3), "Out_TB1" and
//      "Out_TB2" (NoTenFlag 0), "Out_BOQ" (BoqFlag 1);
//   10 the chosen row of "Summary" marked (MarEcoRow);
//   11 the sheet numbers (NumberOutputSheets);
//   12 with the drawing option: layers 1 to 7 (GetLaySet, NodeIdx as the
//      index), the text styles (GetTextSettings), the drawing parameters,
//      gErrorFlag cleared, the drawing coordinates; a starter-bar stop
//      (gErrorFlag 1) ends the run here; then gDXFResult = DXF_DraAll();
//   13 a failed DXF export shows the materials page with "ZIZ Oduvuver"
//      alone (HideShowForm 0, "fmMat") and ends the run, with no message of
//      its own (the export has told the user);
//   14 "Calculation sheets generated!" (progress option);
//   15 every hidden "Out" sheet shown; with the drawing and schedule
//      options "BBS_Master" copied before "Summary", the copy named
//      "Out_BBS" and shown, then "BBS sheet generated!" (progress option);
//   16 the logo on the output sheets;
//   17 the PDF (PDF option);
//   18 "Summary" shown and activated, the active sheet's A1 activated;
//   19 the host's alerts on.
//
// Every step continues past failing host calls, as the whole run does.
// gSheetName is left "Summary" (or at the name the last step set before an
// early stop).  Whichever way the stage ends, the host's screen updating and
// alerts are on afterwards.
#pragma once

#include "engine/design_state.h"

namespace kb::design {

constexpr const char* kSheetsGeneratedMessage = "Calculation sheets generated!";
constexpr const char* kScheduleGeneratedMessage = "BBS sheet generated!";
constexpr const char* kScheduleMaster = "BBS_Master";

// How a run ends.
enum class RunEnd { Normal, StarterBarStop, DrawingFailedStop };

RunEnd FinishDesignRun(engine::DesignState& state);

}  // namespace kb::design
