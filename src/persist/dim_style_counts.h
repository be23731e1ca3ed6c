// The block sizes of the dimension-style grid: the style page's 76 grid
// controls lie in eight blocks (each column's text boxes, then its combo
// boxes).  The sizes are public Integers, 0 until SetDimStyCounts sets them;
// every walk over the grid calls it first.
#pragma once

#include <cstdint>

namespace kb {

extern std::int16_t gDimStyleFirstColumnTextCount;    // 4
extern std::int16_t gDimStyleFirstColumnComboCount;   // 14
extern std::int16_t gDimStyleSecondColumnTextCount;   // 14
extern std::int16_t gDimStyleSecondColumnComboCount;  // 6
extern std::int16_t gDimStyleThirdColumnTextCount;    // 9
extern std::int16_t gDimStyleThirdColumnComboCount;   // 11
extern std::int16_t gDimStyleFourthColumnTextCount;   // 8
extern std::int16_t gDimStyleFourthColumnComboCount;  // 10

// Screen updating off, then the eight sizes in grid order.
void SetDimStyCounts();

}  // namespace kb
