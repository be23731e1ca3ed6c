// The build's own answer to the check loop's seam: every check is the
// calculation itself.  The test program links its own definition instead.
#include "design/run/design_run.h"

namespace kb::design {

bool CheckByStandIn(const char*, engine::DesignState&) { return false; }
bool CheckStandInsSet() { return false; }

}  // namespace kb::design
