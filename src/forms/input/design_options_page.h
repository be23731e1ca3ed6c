// The design-options page fmDesOpt: the load components that enter the
// design, the stress increase, the four-side bar acknowledgement, the
// round-off steps of the size and the tie spacing, the size growth, the
// pedestal selection and the cross ties.  Its Next also prepares the
// dimensions page's tie-beam bar lists for the design code.
#pragma once

#include "host/host.h"

namespace kb::forms::input {

// Ranges of the round-off steps, in mm, both ends accepted.
constexpr double kSizeStepMin = 50, kSizeStepMax = 100;
constexpr double kTieStepMin = 25, kTieStepMax = 100;

// The six load boxes.
constexpr const char* kLoadBoxes[] = {"chkFx", "chkFy", "chkFz", "chkMx", "chkMy", "chkMz"};
// The eight tie-beam bar lists of fmDimInp, LX then LZ.
constexpr const char* kTieBeamBarLists[] = {"cmbTopNumLX", "cmbTopDiaLX", "cmbBotNumLX", "cmbBotDiaLX",
                                            "cmbTopNumLZ", "cmbTopDiaLZ", "cmbBotNumLZ", "cmbBotDiaLZ"};

// The pedestal list's text changed: economical growth selected; both growth
// options enabled for "Eco", disabled for anything else.
void DesOpt_cmbPedNum_Change(host::UserForm& page);
void DesOpt_cmdCle_Click(host::UserForm& page);
void DesOpt_cmdDef_Click(host::UserForm& page);
// The five checks in order; the first failure refocuses its control.
void DesOpt_InpVal(host::UserForm& page);
// InpVal; the bar lists of fmDimInp enabled for IE, else disabled and
// emptied; then fmDimInp.
void DesOpt_cmdNex_Click(host::UserForm& page);
// The effective-length page of the design code.
void DesOpt_cmdPre_Click(host::UserForm& page);
void DesOpt_cmdHel_Click(host::UserForm& page);

}  // namespace kb::forms::input
