// The geometric entities: LINE, CIRCLE and ARC appended to the open
// drawing's ENTITIES section, and the angle routines of the ARC.
//
// Every entity writer (here, in annotation.h and leaders.h) takes the layer,
// colour, linetype and lineweight after its geometry and writes them by one
// rule: the layer always (sanitised; "0" when empty), the colour only for
// 0..256, the linetype only when its sanitised name is not empty, the
// lineweight only for -3 or more (a value >= 0 outside the standard set
// snapped to the nearest standard one).  Numbers are written with
// EncodeNum.  The writers check nothing: with no drawing open the first
// pair raises 52; an error ends the writer and reaches the caller, the
// pairs before it staying written.  Only DXF_EntArc tests the open file
// first (32101/32102, source "DXF_EntArc").
//
// Loose values (DXF_EntArc, DXF_ArcQuarter, DXF_Props, DXF_Arc): a colour or
// lineweight given as Empty, Null, a number or a numeric text; converted to
// a whole number (halves to even) when its pair is written, Empty and Null
// leaving the pair out.
#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"
#include "dxf/pairs.h"

namespace kb::dxf {

// The optional colour, linetype and lineweight pairs by the rule above.
void WriteProps(PairOut& out, std::int32_t colour, const std::string& lineType, std::int32_t lineWeight);

// A LINE into the given part (the entities, or a block).
void WriteLine(PairOut& out, double x1, double y1, double z1, double x2, double y2, double z2,
               const std::string& layer, std::int32_t colour, const std::string& lineType, std::int32_t lineWeight);

void DXF_EntLine(double x1, double y1, double z1, double x2, double y2, double z2, const std::string& layer,
                 std::int32_t colour, const std::string& lineType, std::int32_t lineWeight);
void DXF_EntCircle(double cx, double cy, double radius, const std::string& layer, std::int32_t colour,
                   const std::string& lineType, std::int32_t lineWeight);
// Angles in radians; the arc runs counter-clockwise from start to end.  A
// full turn (within 0.0001 degrees) is written as a CIRCLE.  The layer
// follows the geometry, the property pairs come last.
void DXF_EntArc(double cx, double cy, double radius, double startAngle, double endAngle, const std::string& layer,
                const Variant& colour, const std::string& lineType, const Variant& lineWeight);
// Quadrant 1..4: the quarter from 0, pi/2, pi or 3pi/2 (pi = gPI); any
// other quadrant writes nothing.
void DXF_ArcQuarter(std::int16_t quadrant, double cx, double cy, double radius, const std::string& layer,
                    std::int32_t colour, const std::string& lineType, const Variant& lineWeight);
// The optional pairs of the entity being written, from loose values.
void DXF_Props(const Variant& colour, const std::string& lineType, const Variant& lineWeight);

double RadToDeg(double radians);
// The same direction in [0, 360).
double NormAngle360(double degrees);
bool NearFullTurn(double a, double b, double tolerance);

// The earlier ARC writers, through the earlier pair writer (which has no
// file: every call raises 52 and writes nothing).  DXF_DraArcRad raises 11
// while gPI is 0.
void DXF_Arc(double cx, double cy, double cz, double radius, double startAngle, double endAngle,
             const std::string& layer, std::int32_t colour, const std::string& lineType, const Variant& lineWeight);
void DXF_DraArcRad(double cx, double cy, double radius, double startAngle, double endAngle, const std::string& layer,
                   std::int32_t colour, const std::string& lineType, const Variant& lineWeight);

}  // namespace kb::dxf
