// The aspect-ratio rule of the candidate grid, shared by the search and the
// run's Summary (which lists exactly the pairs the search checked).
#pragma once

#include "core/single.h"

namespace kb::design {

// A pair of sizes is a candidate only when neither side is more than
// ratioMax times the other.  A ratio that cannot be formed (ratioMax 0)
// raises, as the division does; the callers count such a pair as outside.
inline bool SizesOutsideRatio(float px, float pz, float ratioMax) {
    return divD(px, ratioMax) > pz || pz > px * ratioMax;
}

}  // namespace kb::design
