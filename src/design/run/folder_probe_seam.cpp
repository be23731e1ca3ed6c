// The build's own step before the output folder's probe: nothing.  The test
// program links its own definition instead.
#include "design/run/run_start_checks.h"

namespace kb::design {

void BeforeFolderProbe(const std::string&) {}

}  // namespace kb::design
