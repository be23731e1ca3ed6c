/*
 * Turns a LayerTable entry into the arguments of the DXF entity writers. Layer reads the entry
 * afresh on each call, and each writer looks up its entry before writing one entity at z 0.
 */
#include "drawing/layer.h"

#include "core/convert.h"
#include "dxf/annotation.h"
#include "dxf/entities.h"
#include "engine/engine.h"
#include "engine/publics.h"

namespace kb::drawing {

LayerProps Layer(std::int16_t entry) {
    LayerProps p;
    p.name = gLayerName[entry];
    p.colour = gLayerColour[entry];
    p.linetype = gLayerLinetype[entry];
    p.lineweightText = gLayerLineweight[entry];
    // A lineweight text that is not a number raises here, before any entity is written.
    p.lineweight = CLng(Variant(p.lineweightText));
    return p;
}

void Line(std::int16_t entry, double x1, double y1, double x2, double y2) {
    const LayerProps p = Layer(entry);
    dxf::DXF_EntLine(x1, y1, 0, x2, y2, 0, p.name, p.colour, p.linetype, p.lineweight);
}

void Segment(std::int16_t entry, const VbArray<double>& x, const VbArray<double>& y, std::int32_t i) {
    // Points i and i + 1 are read, so i must stop one short of both arrays' upper bound.
    Line(entry, x[i], y[i], x[i + 1], y[i + 1]);
}

void Circle(std::int16_t entry, double cx, double cy, double radius) {
    const LayerProps p = Layer(entry);
    dxf::DXF_EntCircle(cx, cy, radius, p.name, p.colour, p.linetype, p.lineweight);
}

void Arc(std::int16_t entry, double cx, double cy, double radius, double startAngle, double endAngle) {
    const LayerProps p = Layer(entry);
    // Colour and lineweight go to the arc writer wrapped as Variants.
    dxf::DXF_EntArc(cx, cy, radius, startAngle, endAngle, p.name, Variant(p.colour), p.linetype,
                    Variant(p.lineweight));
}

void Quarter(std::int16_t entry, std::int16_t quadrant, double cx, double cy, double radius) {
    // The table is read directly and the lineweight passed as text, so a quarter arc never
    // converts it to a number.
    const std::string name = gLayerName[entry];
    const std::int32_t colour = gLayerColour[entry];
    const std::string linetype = gLayerLinetype[entry];
    const std::string lineweight = gLayerLineweight[entry];
    dxf::DXF_ArcQuarter(quadrant, cx, cy, radius, name, colour, linetype, Variant(lineweight));
}

void Label(std::int16_t entry, double x, double y, double height, const std::string& text) {
    const LayerProps p = Layer(entry);
    dxf::DXF_EntText(x, y, height, 0, text, p.name, p.colour, p.linetype, p.lineweight, "", 0, 0, 0, 0);
}

void ScreenUpdatingOff(const char* procedure) {
    // A Resume named for the calling procedure, so a refused screen-updating call is skipped and
    // the step goes on.
    Resume r(procedure);
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
}

}  // namespace kb::drawing
