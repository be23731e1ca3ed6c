// The input echo and the design-load texts the design run writes itself,
// after the echo header and before the report writers:
//
//   "Out_Ech"  B15..B43: tie beams and block walls, materials, levels,
//              pedestal details and the tie-beam weights; the three
//              call-out text boxes of its figure (txtPlaDimParX,
//              txtPlaDimParZ, txtSecDimUnsLen); bold and underlined
//              headings;
//   "Out_CB1"  B2..B12: block-wall and self weights; then the EN block
//              (code 3, "SLENDERNESS & EFFECTIVE LENGTH:") or the IS block
//              (codes 4 and 5, "SLENDERNESS & ECCENTRICITY:"), with fonts.
//
// Values are joined in their type's general number text (no grouping, no
// trailing zeros); EN B20 joins the grouped two-decimal text of A.  The
// roundings made here are kept in the scratch fields Tmp1..Tmp3.  Rows 23,
// 27, 32 and 37 of "Out_Ech" are not written.  Both sheets are taken by
// name from the active workbook; every write continues past errors, so a
// missing sheet or text box only loses its own writes.
#pragma once

#include "engine/design_state.h"

namespace kb::design {

void WriteEchoTexts(engine::DesignState& s);

}  // namespace kb::design
