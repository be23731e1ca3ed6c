// Publics the design run sets for the checks of the run: the largest
// distance of a main bar from a restrained bar, from the code constants.
// 0 from start-up and again after release.
#pragma once

namespace kb {

extern double gRestrainedBarDistance;  // mm

}  // namespace kb
