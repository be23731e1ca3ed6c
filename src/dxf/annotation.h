// The annotation entities: single-line TEXT (also underlined) and the
// aligned linear DIMENSION, appended to the open drawing's entities with
// the property rule of entities.h.
//
// A DIMENSION keeps its picture in an anonymous block of the file's BLOCKS
// section, "*D1", "*D2", ... in writing order, named in group 2; group 3
// names the dimension style the DIMSTYLE table defines.  The block, on
// layer "0" with colour, linetype and lineweight by block: the two extension
// lines, the dimension line, a tick at each end (DIMASZ x DIMSCALE long, as
// the table was written; gTickSize when that is not positive) and the
// measured length with `precision` decimals, gDimTextHeight high, centred on
// the text point and turned along the dimension line (kept readable).
// The entity and its block are written whole or not at all.
#pragma once

#include <cstdint>
#include <string>

#include "dxf/pairs.h"

namespace kb::dxf {

// A TEXT into the given part: style (group 7) only when its sanitised name
// is not empty, rotation (50) only when not 0, justification (72, 73) only
// when not 0, and then the alignment point (an alignX or alignY of exactly
// 0 replaced by x or y).  A line break in the text becomes a blank.
void WriteText(PairOut& out, double x, double y, double height, double rotation, const std::string& text,
               const std::string& layer, std::int32_t colour, const std::string& lineType, std::int32_t lineWeight,
               const std::string& style, std::int32_t hAlign, std::int32_t vAlign, double alignX, double alignY);

void DXF_EntText(double x, double y, double height, double rotation, const std::string& text,
                 const std::string& layer, std::int32_t colour, const std::string& lineType, std::int32_t lineWeight,
                 const std::string& style, std::int32_t hAlign, std::int32_t vAlign, double alignX, double alignY);
// The same writer, kept as the leaders' own.
void DXF_EntText2(double x, double y, double height, double rotation, const std::string& text,
                  const std::string& layer, std::int32_t colour, const std::string& lineType, std::int32_t lineWeight,
                  const std::string& style, std::int32_t hAlign, std::int32_t vAlign, double alignX, double alignY);
// The text between two "%%u" marks.
void DXF_EntTextUnderlined(double x, double y, double height, double rotation, const std::string& text,
                           const std::string& layer, std::int32_t colour, const std::string& lineType,
                           std::int32_t lineWeight, const std::string& style, std::int32_t hAlign,
                           std::int32_t vAlign, double alignX, double alignY);

struct DimPoint {
    double x = 0;
    double y = 0;
};

// One aligned dimension from p1 to p2 whose dimension line passes through
// p3; its text point lies 0.6 x gTextHeight beyond the line's middle, on the
// side the normal (-u.y, u.x) points to.  Nothing when p1 and p2 coincide.
// blockName is not written (the block is the anonymous one); a precision
// above 0 also writes group 271.  Errors reach the caller.
void DXF_LinDim(const DimPoint& p1, const DimPoint& p2, const DimPoint& p3, const std::string& layer,
                std::int32_t colour, const std::string& lineType, std::int32_t lineWeight,
                const std::string& blockName, std::int16_t precision);

}  // namespace kb::dxf
