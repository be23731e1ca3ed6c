// Leaders and tick marks, built from the entity writers.  They choose their
// layer themselves and read it afresh from the LayerTable for every entity:
// leaders entry 6 (texts and leaders), ticks entry 7 (dimensions); the
// lineweight text is converted to a whole number (an empty or non-numeric
// text fails before the first entity that needs it).  Sizes come from
// gTextHeight (text height, line pitch unit, arrowhead) and gTickSize.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kb::dxf {

// The LayerTable entries the leaders and ticks draw on.
constexpr std::int16_t kLeaderLayerEntry = 6;
constexpr std::int16_t kTickLayerEntry = 7;

// A leader's text as lines: "\P", CR LF, CR and LF each end a line; a text
// ending in a break gives a last, empty line.
std::vector<std::string> LeaderLines(const std::string& text);

// Two LINEs tip -> elbow -> end, with arrow 1 an open arrowhead at the tip
// along the first segment, then one TEXT per line of the text at x3 in the
// general text style (DXF_EntText2): placement 1 puts the first line 0.5 h
// above y3, 2 1.5 h below, 3 3.5 h below, any other at y3; the lines stand
// 2 h apart; align 2 right-aligns them at x3.  An empty text writes the
// lines only.
void LeaderTextAll(std::int16_t arrow, std::int16_t align, std::int16_t placement, double x1, double y1, double x2,
                   double y2, double x3, double y3, const std::string& text);
// The same lines and arrowhead, and one TEXT of the first line only, in the
// title text style (DXF_EntText).
void LeaderTextTitle(std::int16_t arrow, std::int16_t align, std::int16_t placement, double x1, double y1,
                     double x2, double y2, double x3, double y3, const std::string& text);

// T-shaped marks of two LINEs at (x, y), t = gTickSize: 1 horizontal bar,
// stem up; 2 vertical bar, stem right; 3 vertical bar, stem left; 4
// horizontal bar, stem down.
void DXF_CrossTick1(double x, double y);
void DXF_CrossTick2(double x, double y);
void DXF_CrossTick3(double x, double y);
void DXF_CrossTick4(double x, double y);

}  // namespace kb::dxf
