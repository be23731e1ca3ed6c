// Stand-ins for the drawing values that the drawing-parameter set-up, the
// view steps and the bar-mark bookkeeping publish, until those land.  They
// live in kb::drawing, so the code of this folder finds them before the
// program-wide names; removing this header switches every reader over.
#pragma once

#include <cstdint>
#include <string>

namespace kb::drawing {

// ---- drawing parameters ------------------------------------------------------------------
inline double gPlanViewGap = 0;
inline double gFootingProjection = 0;
inline double gSectionBaseY = 0;
inline double gBlindingThickness = 0;
inline double gBarFootLength = 0;
inline double gMainBarBendFactor = 0;
inline double gMainBarTopLegLength = 0;
inline double gTopLegGap = 0;
inline double gTopLegCrankRun = 0;
inline double gTopLegCrankDrop = 0;
inline double gTitleOffset1 = 0, gTitleOffset3 = 0, gTitleOffset5 = 0, gTitleOffset7 = 0, gTitleOffset9 = 0;
inline double gTextOffset6 = 0;
inline double gDimLineOffset = 0;
inline double gBOQTableX = 0;
inline double gBOQTableY = 0;
inline std::int16_t gBOQRowCount = 0;
inline std::int16_t gBOQColumnCount = 0;

// ---- what the view steps and the bar marks leave ------------------------------------------
inline double gLineStartX = 0, gLineStartY = 0, gLineStartZ = 0, gLineEndX = 0, gLineEndY = 0, gLineEndZ = 0;
inline std::int16_t gLateralTieVDrawn = 0, gLateralTieHDrawn = 0;
inline std::int16_t gLateralTieMarksV = 0, gLateralTieMarksH = 0;
inline double gCrossTieVLength = 0, gCrossTieHLength = 0;
inline double gMainBarLength = 0, gStarterBarLength = 0;
inline std::string gBarArrangementCode;
inline std::int16_t gMainBarMarkNumber = 0;
inline std::string gMainBarMark, gStarterBarMark;
inline std::int16_t gTieBarMarkCount = 0;
inline std::int16_t gLastBarMarkNumber = 0;

}  // namespace kb::drawing

namespace kb::drawing {

// Tick points of the reinforcement section (bar ends).
inline double gTickX1 = 0, gTickX2 = 0, gTickX3 = 0, gTickX4 = 0, gTickX5 = 0, gTickX6 = 0, gTickX7 = 0, gTickX8 = 0;
inline double gTickY1 = 0, gTickY2 = 0, gTickY3 = 0, gTickY4 = 0, gTickY5 = 0, gTickY6 = 0, gTickY7 = 0, gTickY8 = 0;

}  // namespace kb::drawing

#include "dxf/annotation.h"
#include "drawing/layers.h"

namespace kb::drawing {

// One zone dimension from (x1, y1) to (x2, y2), its line through the
// midpoint moved by (0, side x offset) for orientation 1 or by
// (side x 0.75 x offset, 0) for orientation 2; layer entry 7, precision 0.
inline void StandInDimOne(double x1, double y1, double x2, double y2, std::int16_t orientation, std::int16_t side,
                          const std::string& dimStyle) {
    const LayerProps l = Layer(kLayerDimensions);
    dxf::DimPoint p3{(x1 + x2) / 2, (y1 + y2) / 2};
    if (orientation == 1) p3.y += side * gDimLineOffset;
    else p3.x += side * 0.75 * gDimLineOffset;
    dxf::DXF_LinDim({x1, y1}, {x2, y2}, p3, l.name, l.colour, l.lineType, l.lineWeight, dimStyle, 0);
}

}  // namespace kb::drawing

#include "core/convert.h"
#include "core/wsfunc.h"
#include "engine/engine.h"

namespace kb::drawing {

// "0" before a number below 10, else the number's digits.
inline std::string StandInBarIdx(std::int16_t number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// Column D of the bar-mark table of "CAD_BOQ" (A3:D12) for the sequence
// number, approximate match; 0 when anything fails.
inline std::int16_t StandInLookupBOQ4(std::int16_t sequence) {
    try {
        host::Sheet& s = engine::programWorkbook().sheet("CAD_BOQ");
        ws::Block b;
        b.rows = 10;
        b.cols = 4;
        b.cells = s.range("A3:D12")->values();
        return CInt(ws::VLookup(Variant(sequence), b, 4, true));
    } catch (const HostError&) {
        return 0;
    }
}

}  // namespace kb::drawing
