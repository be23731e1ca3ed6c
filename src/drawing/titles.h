// The titles of the four views and a scale note under each, on layer entry
// 6 in the title text style (the text-style page's title name, trimmed;
// none when the box is empty), centred on their views: titles underlined
// at the scaled title height, notes at the scaled text height.
#pragma once

namespace kb::drawing {

// Writes the trace line "DXF_WriTitSca using #<file number>", then the nine
// texts; the first error ends it and reaches the caller with the source
// "DXF_WriTitSca".
void DXF_WriTitSca();

}  // namespace kb::drawing
