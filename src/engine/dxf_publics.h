// The public variables of the DXF writer and the drawing values it reads:
// the open-file state, the earlier writer's file numbers and file name, the
// drawing parameters (pi, the scaled text heights, the tick size) and the
// text-style settings of the text-style page.  0 or empty from start-up
// until first set, and again after release.
#pragma once

#include <cstdint>
#include <string>

namespace kb {

// ---- the DXF file ---------------------------------------------------------------------
// True from a successful DXF_Begin until DXF_End or DXF_Abort.
extern bool gDXFOpen;
// The file number of the open drawing: taken by DXF_Begin, 0 after DXF_End
// and DXF_Abort; after a failed DXF_Begin it keeps the (closed) number.
extern std::int16_t gDXF_FileNum;
// The full path of the drawing the export driver writes (set by the driver).
extern std::string gDXFPath;

// ---- the earlier interface --------------------------------------------------------------
// File numbers of the earlier line and pair writers: nothing assigns them.
extern std::int16_t gDXFLineFileNum;
extern std::int16_t gDXFPairFileNum;
// The path DXF_GetFileName builds; nothing reads it.
extern std::string gDXFFileName;

// ---- drawing parameters the writers read ----------------------------------------------------
extern double gPI;                    // 4 x arctan 1 once the drawing parameters are set
extern double gTextHeight;            // general text height x the overall scale
extern double gTitleTextHeightScaled; // title text height x the overall scale
extern double gDimTextHeight;         // dimension text height x the overall scale
extern double gTickSize;              // half-length of a tick mark's bar (25)

// ---- text-style settings (GetTextSettings) ------------------------------------------------
extern std::string gAllTextStyleName;
extern std::string gAllTextFont;
extern double gAllTextHeight;
extern double gAllTextAngle;
extern std::string gTitleTextStyleName;
extern std::string gTitleTextFont;
extern double gTitleTextHeight;
extern double gTitleTextAngle;

}  // namespace kb
