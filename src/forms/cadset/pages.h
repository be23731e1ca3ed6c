// The three drawing-settings pages: layers (fmLaySet), text styles
// (fmTexSet) and the dimension style (fmDimSet), each with Clear, Load user
// defaults, Save as user defaults, Load factory defaults, Tips, the check of
// its fields and Next; and the check of the drawing settings that a design
// run makes before it draws.
//
// The user and factory defaults live on the "CAD_Default" sheet of the
// program's own workbook, looked up afresh by each load and save (and kept
// in gDefaultsSheet); without it an action ends at once, with no message and
// no field or other sheet touched.  Loads copy each cell's value into its
// field unchanged (an empty cell empties it); saves write each field's
// value into its cell and never a factory cell.
//
// Every procedure but the page's creation and termination turns screen
// updating off and continues past failing host calls; a check whose test
// cannot be evaluated fails.  A field fails its page's check when it is
// empty or holds what would break the DXF file (see dxf_safety.h); the
// failure's message goes through MsgAndFocusNext, so after OK the focus is
// on the page's Next button.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace kb::forms::cadset {

struct CadSetPage {
    const char* name;
    void (*clear)(host::UserForm&);
    void (*loadUser)(host::UserForm&);
    void (*saveUser)(host::UserForm&);
    void (*loadFactory)(host::UserForm&);
    void (*tips)();
    void (*inpVal)(host::UserForm&);
    void (*next)(host::UserForm&);
};

// Layers: rows 3-9 (user) and 14-20 (factory), columns A-D; the four groups
// names, colours, linetypes, lineweights checked in turn; Next shows fmTexSet.
extern const CadSetPage kLaySetPage;
// Text styles: H3:I6 (user) and J3:K6 (factory); the general style checked
// before the title style; Next shows fmDimSet and copies the general name
// and height into its txtDimStyFouCol7/8, disabling both.
extern const CadSetPage kTexSetPage;
// Dimension style: M2 and the grid in M3:P22 (user), Q2 and Q3:T22
// (factory), txtDimStyFouCol7/8 left out of clear, loads and save; the name
// checked first (information style), then the 76 grid controls, each block
// with its message; Next shows fmMat.
extern const CadSetPage kDimSetPage;

// The check of the drawing settings before a drawing; the design command
// calls it, when its drawing option is on, before any design work.  No
// arguments; the outcome is gErrorFlag: 0 when the settings can be drawn,
// 1 when not.  First every field of the three pages against what would
// break the DXF file (a restore or loaded defaults reach the drawing
// without the pages' Next), with the page's own message; then, in turn,
// the general and the title text height (cmbAllTexHei, cmbTitTexHei), the
// overall scale (txtDimStyThiCol7) and the dimension text height
// (txtDimStyFouCol8), each a plain number greater than 0.  At the first
// failure: gErrorFlag 1, the page holding the field shown (the dimension
// text height's is fmTexSet, whose Next copies it), its message through
// MsgAndFocusNext, and screen updating and alerts back on for the caller,
// which then stops before any output.
void ChkCADSet();

}  // namespace kb::forms::cadset
