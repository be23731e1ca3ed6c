// Stand-ins for three services of the bar-mark bookkeeping and the single
// dimension writer, until those land: the mark text of a number, the rows
// of the schedule the lower sequence numbers take, and one zone dimension.
#pragma once

#include <cstdint>
#include <string>

#include "core/convert.h"
#include "core/error.h"
#include "core/wsfunc.h"
#include "drawing/step_layer.h"
#include "dxf/annotation.h"
#include "engine/drawing_publics.h"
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

// One zone dimension from (x1, y1) to (x2, y2), its line through the
// midpoint moved by (0, side x offset) for orientation 1 or by
// (side x 0.75 x offset, 0) for orientation 2; layer entry 7, precision 0.
inline void StandInDimOne(double x1, double y1, double x2, double y2, std::int16_t orientation, std::int16_t side,
                          const std::string& dimStyle) {
    const LayerEntry l = EntryOf(kLayerDimensions);
    dxf::DimPoint p3{(x1 + x2) / 2, (y1 + y2) / 2};
    if (orientation == 1) p3.y += side * gDimLineOffset;
    else p3.x += side * 0.75 * gDimLineOffset;
    dxf::DXF_LinDim({x1, y1}, {x2, y2}, p3, l.name, l.colour, l.lineType, l.lineWeight, dimStyle, 0);
}

}  // namespace kb::drawing
