/*
 * Draws leaders and T-shaped tick marks as LINE and TEXT entities through the entity writers,
 * reading the layer settings afresh for each entity. Both leader functions draw the two lines and
 * any arrowhead first, then split the text with LeaderLines and stack it from a base height at x3.
 */
#include "dxf/leaders.h"

#include <cmath>

#include "core/convert.h"
#include "dxf/annotation.h"
#include "dxf/entities.h"
#include "dxf/tables.h"
#include "engine/dxf_publics.h"
#include "engine/publics.h"

namespace kb::dxf {

namespace {

struct LayerEntry {
    std::string name;
    std::int32_t colour;
    std::string linetype;
    std::int32_t lineweight;
};

// Entry i of the LayerTable, read now.
LayerEntry layerEntry(std::int16_t i) {
    return LayerEntry{gLayerName[i], gLayerColour[i], gLayerLinetype[i], CLng(Variant(gLayerLineweight[i]))};
}

void line(std::int16_t entry, double x1, double y1, double x2, double y2) {
    const LayerEntry e = layerEntry(entry);
    DXF_EntLine(x1, y1, 0, x2, y2, 0, e.name, e.colour, e.linetype, e.lineweight);
}

// The two leader lines and, with arrow 1, the open arrowhead.
void leaderLines(std::int16_t arrow, double x1, double y1, double x2, double y2, double x3, double y3) {
    line(kLeaderLayerEntry, x1, y1, x2, y2);
    line(kLeaderLayerEntry, x2, y2, x3, y3);
    if (arrow != 1) return;
    // u is the unit vector from tip toward elbow and n is u turned a quarter left: tip (0,0) and
    // elbow (10,0) give u = (1,0), n = (0,1).
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Tip and elbow at one point: the arrowhead points left, its first barb
    // above.
    double ux = -1, uy = 0, nx = 0, ny = 1;
    if (length > 0) {
        ux = dx / length;
        uy = dy / length;
        nx = -uy;
        ny = ux;
    }
    // Each barb ends s along u and s/2 to one side: with s = 2 and the example above, the barbs
    // end at (2,1) and (2,-1).
    const double s = gTextHeight;
    line(kLeaderLayerEntry, x1, y1, x1 + s * ux + s / 2 * nx, y1 + s * uy + s / 2 * ny);
    line(kLeaderLayerEntry, x1, y1, x1 + s * ux - s / 2 * nx, y1 + s * uy - s / 2 * ny);
}

// The first line's base height for a placement.
double baseHeight(std::int16_t placement, double y3) {
    const double h = gTextHeight;
    switch (placement) {
        // With h = 2.5 and y3 = 10, placement 1 gives 11.25, 2 gives 6.25 and 3 gives 1.25.
        case 1: return y3 + 0.5 * h;
        case 2: return y3 - 1.5 * h;
        case 3: return y3 - 3.5 * h;
        default: return y3;
    }
}

using TextWriter = void (*)(double, double, double, double, const std::string&, const std::string&, std::int32_t,
                            const std::string&, std::int32_t, const std::string&, std::int32_t, std::int32_t, double,
                            double);

void leaderText(TextWriter writer, const std::string& style, std::int16_t align, double x, double y,
                const std::string& text) {
    const LayerEntry e = layerEntry(kLeaderLayerEntry);
    // Alignment 2 passes 2 and repeats (x, y) as the last two coordinates; any other alignment
    // passes 0 and (0, 0).
    const bool right = align == 2;
    writer(x, y, gTextHeight, 0, text, e.name, e.colour, e.linetype, e.lineweight, style, right ? 2 : 0, 0,
           right ? x : 0, right ? y : 0);
}

void tick(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    line(kTickLayerEntry, x1, y1, x2, y2);
    line(kTickLayerEntry, x3, y3, x4, y4);
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so replacement text is never rescanned.
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
}

}  // namespace

std::vector<std::string> LeaderLines(const std::string& text) {
    std::string s = text;
    replaceAll(s, "\\P", "\n");
    // CR LF is replaced before a lone CR; the other order would turn "a\r\nb" into "a", "" and
    // "b".
    replaceAll(s, "\r\n", "\n");
    replaceAll(s, "\r", "\n");
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = s.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(s.substr(from, at - from));
    // The text after the last break is always kept, so "a\n" gives "a" and "", and an empty text
    // gives one empty line.
    lines.push_back(s.substr(from));
    return lines;
}

void LeaderTextAll(std::int16_t arrow, std::int16_t align, std::int16_t placement, double x1, double y1, double x2,
                   double y2, double x3, double y3, const std::string& text) {
    leaderLines(arrow, x1, y1, x2, y2, x3, y3);
    if (text.empty()) return;
    const std::string style = GeneralStyleFromPage();
    const double y0 = baseHeight(placement, y3);
    const std::vector<std::string> lines = LeaderLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        leaderText(&DXF_EntText2, style, align, x3, y0 - 2 * gTextHeight * static_cast<double>(i), lines[i]);
}

void LeaderTextTitle(std::int16_t arrow, std::int16_t align, std::int16_t placement, double x1, double y1,
                     double x2, double y2, double x3, double y3, const std::string& text) {
    leaderLines(arrow, x1, y1, x2, y2, x3, y3);
    if (text.empty()) return;
    const std::string style = TitleStyleFromPage();
    // front() always has a line, because LeaderLines returns at least one and an empty text has
    // already returned.
    leaderText(&DXF_EntText, style, align, x3, baseHeight(placement, y3), LeaderLines(text).front());
}

void DXF_CrossTick1(double x, double y) {
    const double t = gTickSize;
    // Bar from (x-t, y) to (x+t, y), stem from (x, y) up to (x, y+t).
    tick(x - t, y, x + t, y, x, y, x, y + t);
}

void DXF_CrossTick2(double x, double y) {
    const double t = gTickSize;
    tick(x, y - t, x, y + t, x, y, x + t, y);
}

void DXF_CrossTick3(double x, double y) {
    const double t = gTickSize;
    // Same vertical bar as tick 2, with the stem toward x - t.
    tick(x, y - t, x, y + t, x, y, x - t, y);
}

void DXF_CrossTick4(double x, double y) {
    const double t = gTickSize;
    tick(x - t, y, x + t, y, x, y, x, y - t);
}

}  // namespace kb::dxf
