/*
 * Reads one LayerTable entry, with the lineweight text converted to a whole number.
 */
#include "drawing/layers.h"

#include "core/convert.h"
#include "engine/publics.h"

namespace kb::drawing {

LayerProps Layer(int entry) {
    LayerProps p;
    p.name = gLayerName[entry];
    p.colour = gLayerColour[entry];
    p.lineType = gLayerLinetype[entry];
    p.lineWeight = CLng(Variant(gLayerLineweight[entry]));
    return p;
}

}  // namespace kb::drawing
