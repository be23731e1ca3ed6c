// The dimensions page fmDimInp: the minimum plan dimensions and the length
// of the pedestal, and per plan axis (LX, LZ) an optional tie beam with an
// optional masonry wall on it, and the tie beam's bars (design code IE).
// Every length is in metres.
//
// The toggles keep: the tie-beam boxes and the wall tick enabled exactly
// while the tie beam is ticked, the wall boxes exactly while the wall is
// ticked, and every box whose enabled state a toggle sets emptied.
#pragma once

#include "host/host.h"

namespace kb::forms::input {

// The controls of one plan axis.
struct AxisControls {
    const char* beam;  // check box
    const char* beamLength;
    const char* beamDepth;
    const char* beamWidth;
    const char* wall;  // check box
    const char* wallLength;
    const char* wallHeight;
    const char* wallThickness;
    const char* barLists[4];  // top count, top diameter, bottom count, bottom diameter
};

constexpr AxisControls kAxisLX = {"chkBeaLXO",   "txtBeaLenLX",  "txtBeaDepLX",  "txtBeaWidLX",
                                  "chkWallLXO",  "txtWallLenLX", "txtWallHeiLX", "txtWallThiLX",
                                  {"cmbTopNumLX", "cmbTopDiaLX", "cmbBotNumLX", "cmbBotDiaLX"}};
constexpr AxisControls kAxisLZ = {"chkBeaLZO",   "txtBeaLenLZ",  "txtBeaDepLZ",  "txtBeaWidLZ",
                                  "chkWallLZO",  "txtWallLenLZ", "txtWallHeiLZ", "txtWallThiLZ",
                                  {"cmbTopNumLZ", "cmbTopDiaLZ", "cmbBotNumLZ", "cmbBotDiaLZ"}};

// Bounds of the checks, in metres; every upper bound is accepted.
constexpr double kMinimumDimensionLow = 0.2, kMinimumDimensionHigh = 3;
constexpr double kPedestalLengthHigh = 15;
constexpr double kBeamLengthHigh = 30, kBeamDepthHigh = 2, kBeamWidthHigh = 1;
constexpr double kWallLengthHigh = 30, kWallHeightHigh = 15, kWallThicknessHigh = 0.5;

void DimInp_chkBea_Click(host::UserForm& page, const AxisControls& axis);
void DimInp_chkWall_Click(host::UserForm& page, const AxisControls& axis);
void DimInp_cmdCle_Click(host::UserForm& page);
// The sample values, by the tie-beam ticks and the design code.
void DimInp_cmdDef_Click(host::UserForm& page);
void DimInp_cmdHel_Click(host::UserForm& page);
// InpVal; then the materials page's wall unit weight enabled only with a
// wall ticked; then fmMat.
void DimInp_cmdNex_Click(host::UserForm& page);
void DimInp_cmdPre_Click(host::UserForm& page);

// The sixteen checks; the minimum dimensions in single precision.
void DimInp_InpVal(host::UserForm& page);
// The warning after the user changed a minimum dimension (double precision);
// gErrorFlag is not touched.
void DimInp_txtDimMin_AfterUpdate(host::UserForm& page, const char* box);

}  // namespace kb::forms::input
