// The BS effective-length page: for each bending axis a braced table
// (BS 8110-1 Table 3.19, bottom 1-3 by top 1-3) and an unbraced table
// (Table 3.20, bottom 1-3 by top 1-4), each with a group of bottom options
// and a group of top options.  The box where the chosen bottom and top
// conditions of a table meet is highlighted; the unbraced tables keep the
// user off the three pairs Table 3.20 does not give (B2T4, B3T3, B3T4).
//
// Names: options "optBS" + "Bra"/"Unb" + axis + "B1".."B3" / "T1".."T4",
// boxes "txtBS" + "Bra"/"Unb" + axis + "B<b>T<t>".
#pragma once

#include <cstdint>

#include "forms/efflen/bending.h"
#include "host/host.h"

namespace kb::forms {

enum class BSTable { Braced, Unbraced };
// A bottom option's procedures serve a row of the table, a top option's a
// column.
enum class BSEnd { Bottom, Top };

// The highlight procedure of one condition (HigB2BraMx is axis Mx, braced,
// bottom, 2): screen updating off (a failure ends it), then, continuing
// past failures, the table's reset and the highlight of the box where the
// condition meets the first chosen option of the other group (tested in
// order; a read that fails counts as chosen).  Its own group is never read,
// so a "-" box can be highlighted.
void BSHighlight(host::UserForm& page, Bending axis, BSTable table, BSEnd end, int condition);

// The click of an option: its highlight procedure, then, for bottom 2 and 3
// and top 3 and 4 of an unbraced table, when the option is chosen: the
// other group moved to its condition 1 when its choice forms a pair the
// table does not give (that option's click runs to its end inside), and
// the options that would form one disabled.
void BSOptionClick(host::UserForm& page, Bending axis, BSTable table, BSEnd end, int condition);

// The check of one axis, without error handling of its own and without
// InitMsg: a failure sets gErrorFlag to 1 and shows its message with the
// critical style through MsgAndFocusNext.  It fails with "Select column end
// conditions for .. bending." when neither table of the axis has both a
// bottom and a top option chosen, or when all 21 boxes of the axis are
// empty after trimming spaces; else with "Enter a value between 0.2 and 3
// for .. bending." when no filled box holds a numeric text in [0.2, 3].
void BSChkEndCon(host::UserForm& page, Bending axis);

// gErrorFlag 0, then both checks, Mx first, whatever the first gave.
void BSInpVal(host::UserForm& page);

// The chosen braced bottom condition of each axis (a read that fails counts
// as chosen), 0 for an axis with none.
void BSIdxEndCon(host::UserForm& page, std::int16_t& conditionMx, std::int16_t& conditionMz);

// The one tips page.
void BSTipsClick();

}  // namespace kb::forms
