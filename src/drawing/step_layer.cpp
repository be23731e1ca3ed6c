/*
 * Copies one LayerTable entry out of the parallel global layer arrays into a LayerEntry,
 * converting its lineweight text to a whole number.
 */
#include "drawing/step_layer.h"

#include "core/convert.h"
#include "engine/publics.h"

namespace kb::drawing {

LayerEntry EntryOf(int entry) {
    LayerEntry p;
    p.name = gLayerName[entry];
    p.colour = gLayerColour[entry];
    p.lineType = gLayerLinetype[entry];
    p.lineWeight = CLng(Variant(gLayerLineweight[entry]));
    return p;
}

}  // namespace kb::drawing
