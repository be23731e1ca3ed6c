// Shared pieces of the drawing steps: the properties of one LayerTable
// entry as the entity writers take them, and the rule by which a step lets
// a failure reach the export driver.
#pragma once

#include <cstdint>
#include <string>

#include "core/error.h"
#include "core/value.h"
#include "core/vbarray.h"

namespace kb::drawing {

// The LayerTable entries the drawing uses.
constexpr std::int16_t kFootingLayer = 1;
constexpr std::int16_t kPedestalLayer = 2;
constexpr std::int16_t kBlindingLayer = 3;
constexpr std::int16_t kMainBarLayer = 4;
constexpr std::int16_t kTieLayer = 5;
constexpr std::int16_t kTextLayer = 6;
constexpr std::int16_t kDimensionLayer = 7;

// One entry's name, colour, linetype and lineweight, read afresh from the
// table; the lineweight text converted to a whole number (a text that is
// not a number raises 13), and kept as text for the quarter arcs.
struct LayerProps {
    std::string name;
    std::int32_t colour = 0;
    std::string linetype;
    std::int32_t lineweight = 0;
    std::string lineweightText;
};
LayerProps Layer(std::int16_t entry);

// Entity writers on one entry.
void Line(std::int16_t entry, double x1, double y1, double x2, double y2);
// Segment i of an outline: a line from point i to point i + 1.
void Segment(std::int16_t entry, const VbArray<double>& x, const VbArray<double>& y, std::int32_t i);
void Circle(std::int16_t entry, double cx, double cy, double radius);
void Arc(std::int16_t entry, double cx, double cy, double radius, double startAngle, double endAngle);
void Quarter(std::int16_t entry, std::int16_t quadrant, double cx, double cy, double radius);
// A TEXT with no style and no alignment, rotation 0.
void Label(std::int16_t entry, double x, double y, double height, const std::string& text);

// Runs a step's body; any error it raises reaches the caller with the same
// number and description and the step's own name as source.
template <class F>
void AsStep(const char* step, F&& body) {
    try {
        body();
    } catch (const HostError& e) {
        throw HostError(e.number(), step, e.description());
    }
}

// The host's screen updating off; a failure here is skipped.
void ScreenUpdatingOff(const char* procedure);

}  // namespace kb::drawing
