/*
 * Defines the restrained-bar distance public and registers a release action that sets it back to
 * 0.
 */
#include "engine/design_run_publics.h"

#include "engine/publics.h"

namespace kb {

double gRestrainedBarDistance = 0;

namespace {
const ReleaseRegistration kReleaseDesignRunPublics([] { gRestrainedBarDistance = 0; });
}  // namespace

}  // namespace kb
