// The drawing parameters: every size, offset and constant of the pedestal
// drawing, fixed once per export before the geometry is computed.
#pragma once

namespace kb::drawing {

// Sets every drawing parameter (engine/drawing_publics.h and the writer's
// gPI, gTextHeight, gTitleTextHeightScaled, gDimTextHeight, gTickSize) from
// the dimension-style page's overall scale and text height, the text-style
// heights, the chosen design and the pedestal's sequence number.  A value
// that cannot be read or converted leaves its variable as it was and the
// rest still runs; nothing is shown.
void CAD_SetDraPar();

}  // namespace kb::drawing
