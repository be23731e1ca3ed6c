// The materials page fmMat's own actions: Defaults, Clear, the drawing
// toggle, the starter-bar caption, Previous, the tips and the page list.
// (Its creation with the design state, its close box, the bill-of-quantities
// options and the design command belong to the design run.)
#pragma once

#include "host/host.h"

namespace kb::forms::input {

// Fills the page with its default values; the bill of quantities prepared
// (the option's own handler runs), no drawing.
void Mat_cmdDef_Click(host::UserForm& page);
// Empties the page; the bill of quantities skipped, no output options.
void Mat_cmdCle_Click(host::UserForm& page);
// Ticked: the schedule box ticked and enabled, then the question; OK shows
// the layer page, any other answer unticks both drawing boxes, disables the
// schedule box, sets gErrorFlag 3 and shows this page again.  Unticked: the
// schedule box unticked and disabled.
void Mat_chkCADDra_Click(host::UserForm& page);
// The caption "Yes" while ticked, "No" while not.
void Mat_chkFooStaBar_Click(host::UserForm& page);
void Mat_cmdPre_Click(host::UserForm& page);
void Mat_cmdHel_Click(host::UserForm& page);
// The page list: the page named by the text of cmbLis, compared exactly
// with the seven items of the list and "Materials & Rates"; "Support
// Reactions" goes to the worksheet, "Effective Length" to the page of the
// design-code option ticked at the jump.  An empty or unknown text, or
// "Effective Length" without a ticked code, does nothing.
void Mat_cmdNav_Click(host::UserForm& page);

}  // namespace kb::forms::input
