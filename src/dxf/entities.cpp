/*
 * Writes LINE, CIRCLE and ARC entities as group-code pairs into the open drawing's entity part,
 * with the shared property rule held in colourPair, the linetype writer and lineweightPair. The
 * typed writers call WriteProps right after the layer. The arc path converts radian angles to
 * normalised degrees, turns a full turn into a CIRCLE, and writes loose property values through
 * DXF_Props after the geometry. WriteLine takes any PairOut, so the dimension blocks reuse it.
 * DXF_Arc and DXF_DraArcRad go through the earlier pair writer instead.
 */
#include "dxf/entities.h"

#include <cmath>

#include "core/convert.h"
#include "core/error.h"
#include "dxf/earlier.h"
#include "dxf/file.h"
#include "dxf/normalisers.h"
#include "engine/dxf_publics.h"

namespace kb::dxf {

namespace {

constexpr double kFullTurnTolerance = 0.0001;  // degrees

void colourPair(PairOut& o, std::int32_t colour) {
    // An out-of-range colour is dropped, not clamped, so the entity keeps its default colour.
    if (colour >= 0 && colour <= 256) o.whole(code::kColour, colour);
}

void lineweightPair(PairOut& o, std::int32_t lineWeight) {
    // Values from -3 to -1 are written as given; only 0 and above are snapped, so -2 stays -2.
    if (lineWeight >= -3) o.whole(code::kLineweight, lineWeight >= 0 ? DXF_SnapLineWeight(lineWeight) : lineWeight);
}

// Unlike blankOrNothing in earlier.cpp, an error value counts as present here and goes on to CLng.
bool loose(const Variant& v) { return !v.isEmpty() && !v.isNull(); }

}  // namespace

void WriteProps(PairOut& o, std::int32_t colour, const std::string& lineType, std::int32_t lineWeight) {
    colourPair(o, colour);
    o.linetype(lineType);
    lineweightPair(o, lineWeight);
}

void DXF_EntLine(double x1, double y1, double z1, double x2, double y2, double z2, const std::string& layer,
                 std::int32_t colour, const std::string& lineType, std::int32_t lineWeight) {
    WriteLine(Entities(), x1, y1, z1, x2, y2, z2, layer, colour, lineType, lineWeight);
}

void WriteLine(PairOut& o, double x1, double y1, double z1, double x2, double y2, double z2,
               const std::string& layer, std::int32_t colour, const std::string& lineType, std::int32_t lineWeight) {
    o.text(code::kStructure, "LINE");
    o.layer(layer);
    WriteProps(o, colour, lineType, lineWeight);
    o.number(code::kX, x1);
    o.number(code::kY, y1);
    o.number(code::kZ, z1);
    o.number(code::kX2, x2);
    o.number(code::kY2, y2);
    o.number(code::kZ2, z2);
}

void DXF_EntCircle(double cx, double cy, double radius, const std::string& layer, std::int32_t colour,
                   const std::string& lineType, std::int32_t lineWeight) {
    PairOut& o = Entities();
    o.text(code::kStructure, "CIRCLE");
    o.layer(layer);
    WriteProps(o, colour, lineType, lineWeight);
    o.number(code::kX, cx);
    o.number(code::kY, cy);
    o.text(code::kZ, "0");
    o.number(code::kSize, radius);
}

void DXF_EntArc(double cx, double cy, double radius, double startAngle, double endAngle, const std::string& layer,
                const Variant& colour, const std::string& lineType, const Variant& lineWeight) {
    EnsureDXFOpen("DXF_EntArc");
    // For example, a startAngle of -pi/2 gives -90 degrees, normalised to 270.
    const double start = NormAngle360(RadToDeg(startAngle));
    const double end = NormAngle360(RadToDeg(endAngle));
    // A full turn is a CIRCLE, with the same order: the layer after the
    // geometry, the property pairs last.
    const bool full = NearFullTurn(start, end, kFullTurnTolerance);
    PairOut& o = Entities();
    o.text(code::kStructure, full ? "CIRCLE" : "ARC");
    o.number(code::kX, cx);
    o.number(code::kY, cy);
    o.text(code::kZ, "0");
    o.number(code::kSize, radius);
    o.layer(layer);
    if (!full) {
        o.number(code::kAngle, start);
        o.number(code::kEndAngle, end);
    }
    DXF_Props(colour, lineType, lineWeight);
}

void DXF_ArcQuarter(std::int16_t quadrant, double cx, double cy, double radius, const std::string& layer,
                    std::int32_t colour, const std::string& lineType, const Variant& lineWeight) {
    if (quadrant < 1 || quadrant > 4) return;
    // For example, quadrant 2 runs from gPI/2 to gPI, which is 90 to 180 degrees once RadToDeg
    // converts it.
    const double start = (quadrant - 1) * gPI / 2;
    const double end = quadrant * gPI / 2;
    DXF_EntArc(cx, cy, radius, start, end, layer, Variant(colour), lineType, lineWeight);
}

void DXF_Props(const Variant& colour, const std::string& lineType, const Variant& lineWeight) {
    PairOut& o = Entities();
    // CLng runs only after the loose check, so Empty and Null never reach the conversion.
    if (loose(colour)) colourPair(o, CLng(colour));
    o.linetype(lineType);
    if (loose(lineWeight)) lineweightPair(o, CLng(lineWeight));
}

// Pi is computed as 4 x atan(1) here, independent of gPI.
double RadToDeg(double radians) { return radians * 180 / (4 * std::atan(1.0)); }

double NormAngle360(double degrees) {
    // trunc keeps the input's sign, so a negative remainder needs one more turn: -30 stays -30 and
    // then becomes 330, while 725 becomes 5.
    double d = degrees - 360 * std::trunc(degrees / 360);
    if (d < 0) d += 360;
    return d;
}

bool NearFullTurn(double a, double b, double tolerance) {
    const double diff = std::fabs(a - b);
    // Comparing the difference against 360 as well catches a full turn whose ends land on either
    // side of 0; for example, 0 and 359.99995 differ by 0.00005 from 360.
    return diff <= tolerance || std::fabs(diff - 360) <= tolerance;
}

void DXF_Arc(double cx, double cy, double cz, double radius, double startAngle, double endAngle,
             const std::string& layer, std::int32_t colour, const std::string& lineType, const Variant& lineWeight) {
    // Group codes are literal numbers here, and the properties come before the geometry; the
    // lineweight first goes through DXF_LineWeightFromMm.
    DXF_PutPair(Variant(std::int32_t{0}), Variant("ARC"));
    DXF_PutPair(Variant(std::int32_t{8}), Variant(layer));
    DXF_PutPair(Variant(std::int32_t{62}), Variant(colour));
    DXF_PutPair(Variant(std::int32_t{6}), Variant(lineType));
    DXF_PutPair(Variant(std::int32_t{370}), Variant(DXF_LineWeightFromMm(lineWeight)));
    DXF_PutPair(Variant(std::int32_t{10}), Variant(cx));
    DXF_PutPair(Variant(std::int32_t{20}), Variant(cy));
    DXF_PutPair(Variant(std::int32_t{30}), Variant(cz));
    DXF_PutPair(Variant(std::int32_t{40}), Variant(radius));
    // Angles are written as given, without normalising, so the degrees DXF_DraArcRad computes
    // arrive unchanged.
    DXF_PutPair(Variant(std::int32_t{50}), Variant(startAngle));
    DXF_PutPair(Variant(std::int32_t{51}), Variant(endAngle));
}

void DXF_DraArcRad(double cx, double cy, double radius, double startAngle, double endAngle, const std::string& layer,
                   std::int32_t colour, const std::string& lineType, const Variant& lineWeight) {
    // The check comes before any pair, so a zero gPI writes nothing.
    if (gPI == 0) raise(err::DivisionByZero);
    DXF_Arc(cx, cy, 0, radius, startAngle * 180 / gPI, endAngle * 180 / gPI, layer, colour, lineType, lineWeight);
}

}  // namespace kb::dxf
