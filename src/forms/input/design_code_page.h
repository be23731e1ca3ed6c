// The design-code page fmDesCod (five options, DesignCode 1 US .. 5 IE) and
// the column-orientation page fmAxe (six options, ColumnOrientation 1..6).
// Both stand beside the "Support Reactions" worksheet: the design-code
// page's Next goes to it, the orientation page's Previous comes back to it.
#pragma once

#include "host/host.h"

namespace kb::forms::input {

// No option chosen: "Select the design code!" (critical), focus on Next.
void DesCod_InpVal(host::UserForm& page);
// InpVal, then the reaction sheet: the table counted, its minimum and
// maximum rows taken away, only that sheet visible with A2 selected.
void DesCod_cmdNex_Click(host::UserForm& page);
void DesCod_cmdPre_Click(host::UserForm& page);
void DesCod_cmdHel_Click(host::UserForm& page);

// No option chosen: the orientation message (critical), focus on Next.
void Axe_InpVal(host::UserForm& page);
// InpVal, then the effective-length page of the design code, labelled for
// the chosen orientation.
void Axe_cmdNex_Click(host::UserForm& page);
// Back to the reaction sheet, as the design-code page's Next goes there.
void Axe_cmdPre_Click(host::UserForm& page);
void Axe_cmdHel_Click(host::UserForm& page);

}  // namespace kb::forms::input
