// The block sizes of the dimension-style grid: the style page's 76 grid
// controls lie in eight blocks (each column's text boxes, then its combo
// boxes).  The sizes are public Integers, 0 until SetDimStyCounts sets them;
// every walk over the grid calls it first.
#pragma once

#include <array>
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

// One block of the grid: the prefix of its control names (prefix and a
// number from 1, no leading zero), its size as the count variable holds it,
// the grid column (1 to 4) and whether it holds combo boxes.
struct DimStyleBlock {
    const char* prefix;
    std::int16_t count;
    int column;
    bool combo;
};
// The eight blocks in grid order: each column's text boxes, then its combo
// boxes.  The sizes are read when this is called (0 before SetDimStyCounts).
std::array<DimStyleBlock, 8> DimStyleBlocks();

}  // namespace kb
