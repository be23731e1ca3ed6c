// A layer of the LayerTable as the drawing steps pass it to the entity
// writers: name, colour, linetype and the lineweight text converted to a
// whole number (halves to even; a text that does not convert raises, which
// the layer check before the drawing rules out).
#pragma once

#include <cstdint>
#include <string>

namespace kb::drawing {

// The LayerTable entries the steps use.
constexpr int kLayerFooting = 1;
constexpr int kLayerText = 6;
constexpr int kLayerDimensions = 7;

struct LayerEntry {
    std::string name;
    std::int32_t colour = 0;
    std::string lineType;
    std::int32_t lineWeight = 0;
};

LayerEntry EntryOf(int entry);

}  // namespace kb::drawing
