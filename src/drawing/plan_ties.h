// The ties of the reinforcement plan, one per call: cross ties (one leg
// from a bar of one face to the opposite bar, a 180-degree hook and a
// 90-degree bend) and closed ties (a rectangle around two rows of bars with
// 135-degree hooks at its upper-left corner).  V ties have their legs along
// the plan's y axis (from the top face to the bottom face), H ties along x.
//
// record 1 adds one to the family's counter, writes the points into that
// row and stores the tie's length; any other value writes row 0 and no
// length.  Every point is offset + scale x the full-size point; arcs have
// radius scale x r.  A failed write ends the call with the drawer's name as
// source.
#pragma once

#include <cstdint>

namespace kb::drawing {

void DXF_DraCroTieV(std::int16_t record, std::int16_t index, double offsetX, double offsetY, double scale);
void DXF_DraCroTieH(std::int16_t record, std::int16_t index, double offsetX, double offsetY, double scale);
void DXF_DraLatTieV(std::int16_t record, std::int16_t index, double offsetX, double offsetY, double scale);
void DXF_DraLatTieH(std::int16_t record, std::int16_t index, double offsetX, double offsetY, double scale);

}  // namespace kb::drawing
