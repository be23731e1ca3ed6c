/*
 * Writes TEXT and aligned DIMENSION entities as group-code pairs. All three public text writers
 * funnel into WriteText on the drawing's entity part; the underlined one wraps the text in
 * underline marks first. DXF_LinDim computes the dimension geometry with a small local 2D vector
 * type. It builds the DIMENSION entity and its anonymous block in two separate PairOut buffers. It
 * appends both to the open drawing only after each is complete, then advances the dimension
 * counter that names the next block.
 */
#include "dxf/annotation.h"

#include <algorithm>
#include <cmath>

#include "dxf/entities.h"
#include "dxf/names.h"
#include "dxf/numbers.h"
#include "engine/dxf_publics.h"

namespace kb::dxf {

namespace {

constexpr const char* kUnderline = "%%u";
constexpr double kTextOffsetFactor = 0.6;  // text point beyond the dimension line, in text heights
constexpr int kMostTextDecimals = 15;

// The properties of everything inside a dimension's block.
constexpr const char* kBlockLayer = "0";
constexpr std::int32_t kByBlockColour = 0;
constexpr const char* kByBlockLinetype = "BYBLOCK";
constexpr std::int32_t kByBlockLineweight = -2;

struct Vec {
    double x, y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

// Every line inside a dimension block goes on layer 0 with colour, linetype and lineweight by
// block, so the block takes the properties of the DIMENSION that inserts it.
void blockLine(PairOut& o, Vec a, Vec b) {
    WriteLine(o, a.x, a.y, 0, b.x, b.y, 0, kBlockLayer, kByBlockColour, kByBlockLinetype, kByBlockLineweight);
}

}  // namespace

void WriteText(PairOut& o, double x, double y, double height, double rotation, const std::string& text,
               const std::string& layer, std::int32_t colour, const std::string& lineType, std::int32_t lineWeight,
               const std::string& style, std::int32_t hAlign, std::int32_t vAlign, double alignX, double alignY) {
    o.text(code::kStructure, "TEXT");
    o.layer(layer);
    WriteProps(o, colour, lineType, lineWeight);
    const std::string styleName = SafeDxfName(style);
    if (!styleName.empty()) o.text(code::kTextStyle, styleName);
    o.number(code::kX, x);
    o.number(code::kY, y);
    o.text(code::kZ, "0");
    o.number(code::kSize, height);
    o.text(code::kText, text);
    if (rotation != 0) o.number(code::kAngle, rotation);
    if (hAlign != 0) o.whole(code::kHAlign, hAlign);
    if (vAlign != 0) o.whole(code::kVAlign, vAlign);
    // The alignment point is written only together with a justification; for example, hAlign 1
    // with alignX 0 and x 250 writes 250 as the second x.
    if (hAlign != 0 || vAlign != 0) {
        o.number(code::kX2, alignX == 0 ? x : alignX);
        o.number(code::kY2, alignY == 0 ? y : alignY);
        o.text(code::kZ2, "0");
    }
}

void DXF_EntText(double x, double y, double height, double rotation, const std::string& text,
                 const std::string& layer, std::int32_t colour, const std::string& lineType, std::int32_t lineWeight,
                 const std::string& style, std::int32_t hAlign, std::int32_t vAlign, double alignX, double alignY) {
    WriteText(Entities(), x, y, height, rotation, text, layer, colour, lineType, lineWeight, style, hAlign, vAlign,
              alignX, alignY);
}

void DXF_EntText2(double x, double y, double height, double rotation, const std::string& text,
                  const std::string& layer, std::int32_t colour, const std::string& lineType, std::int32_t lineWeight,
                  const std::string& style, std::int32_t hAlign, std::int32_t vAlign, double alignX, double alignY) {
    WriteText(Entities(), x, y, height, rotation, text, layer, colour, lineType, lineWeight, style, hAlign, vAlign,
              alignX, alignY);
}

void DXF_EntTextUnderlined(double x, double y, double height, double rotation, const std::string& text,
                           const std::string& layer, std::int32_t colour, const std::string& lineType,
                           std::int32_t lineWeight, const std::string& style, std::int32_t hAlign,
                           std::int32_t vAlign, double alignX, double alignY) {
    WriteText(Entities(), x, y, height, rotation, kUnderline + text + kUnderline, layer, colour, lineType,
              lineWeight, style, hAlign, vAlign, alignX, alignY);
}

void DXF_LinDim(const DimPoint& p1, const DimPoint& p2, const DimPoint& p3, const std::string& layer,
                std::int32_t colour, const std::string& lineType, std::int32_t lineWeight,
                const std::string& /*blockName*/, std::int16_t precision) {
    const Vec a{p1.x, p1.y}, b{p2.x, p2.y}, c{p3.x, p3.y};
    // u is the unit direction from p1 to p2 and n its left-hand normal; offset is p3's signed
    // distance from the measured line along n. For example, p1 (0,0), p2 (1000,0) and p3 (500,300)
    // give u (1,0), n (0,1) and offset 300.
    const Vec d = b - a;
    const double length = std::sqrt(dot(d, d));
    // Coincident points have no direction; returning before any pair is formed leaves the drawing
    // and its counter untouched.
    if (length == 0) return;
    const Vec u = (1 / length) * d;
    const Vec n{-u.y, u.x};
    const double offset = dot(c - a, n);
    // e1 and e2 are p1 and p2 moved by offset along n, so the dimension line through them is
    // parallel to p1-p2 and passes through p3; in the example they are (0,300) and (1000,300).
    const Vec e1 = a + offset * n;
    const Vec e2 = b + offset * n;
    const Vec m = 0.5 * (e1 + e2);
    // With gTextHeight 100, the example's text point is (500,360).
    const Vec t = m + (kTextOffsetFactor * gTextHeight) * n;

    Drawing& drawing = OpenDrawing(gDXF_FileNum);
    // Block names count on from the drawing's dimension total, so the counter may rise only once
    // the block is appended; the first dimension gets *D1.
    const std::string block = "*D" + std::to_string(drawing.dimensions + 1);

    PairOut entity(drawing);
    entity.text(code::kStructure, "DIMENSION");
    entity.layer(layer);
    WriteProps(entity, colour, lineType, lineWeight);
    entity.text(code::kName, block);
    entity.text(code::kSecondName, drawing.dimStyle);
    entity.number(code::kX3, a.x);
    entity.number(code::kY3, a.y);
    entity.number(code::kX4, b.x);
    entity.number(code::kY4, b.y);
    entity.number(code::kX, m.x);
    entity.number(code::kY, m.y);
    entity.number(code::kX2, t.x);
    entity.number(code::kY2, t.y);
    entity.text(code::kFlags, "1");
    if (precision > 0) entity.whole(code::kPrecision, precision);

    PairOut picture(drawing);
    picture.text(code::kStructure, "BLOCK");
    picture.text(code::kLayer, kBlockLayer);
    picture.text(code::kName, block);
    picture.text(code::kFlags, "1");
    picture.text(code::kX, "0");
    picture.text(code::kY, "0");
    picture.text(code::kZ, "0");
    picture.text(code::kSecondName, block);
    blockLine(picture, a, e1);
    blockLine(picture, b, e2);
    blockLine(picture, e1, e2);
    // For example, DIMASZ 2.5 and DIMSCALE 20 give 50; a zero or negative product falls back to
    // gTickSize.
    const double arrow = drawing.dimArrowSize * drawing.dimScale;
    const double tick = arrow > 0 ? arrow : gTickSize;
    // Each tick crosses its end point at 45 degrees between u and n, reaching tick/2 along each of
    // them in both directions.
    const Vec slant = (tick / 2) * (u + n);
    for (const Vec& end : {e1, e2}) blockLine(picture, end - slant, end + slant);
    // Along the dimension line, turned into (-90, 90] degrees to stay readable.
    double angle = RadToDeg(std::atan2(u.y, u.x));
    // A segment drawn right to left has an angle of 180, which becomes 0 so the text is not upside
    // down; -90 becomes 90.
    if (angle > 90) angle -= 180;
    if (angle <= -90) angle += 180;
    // A negative precision gives 0 decimals, and anything above 15 is capped at 15.
    const std::int32_t decimals = std::clamp<std::int32_t>(precision, 0, kMostTextDecimals);
    // Justification 1 and 2 centre the text on the text point; the empty style writes no style
    // pair.
    WriteText(picture, t.x, t.y, gDimTextHeight, angle, DXF_FormatFixed(length, decimals), kBlockLayer,
              kByBlockColour, kByBlockLinetype, kByBlockLineweight, "", 1, 2, t.x, t.y);
    picture.text(code::kStructure, "ENDBLK");
    picture.text(code::kLayer, kBlockLayer);

    // Both buffers are appended only after every pair has been formed, so an error raised earlier
    // leaves neither part in the drawing.
    drawing.entities.append(entity);
    drawing.blocks.append(picture);
    drawing.dimensions += 1;
}

}  // namespace kb::dxf
