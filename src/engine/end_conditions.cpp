/*
 * Defines the Mx and Mz end-condition numbers, both 0 at start-up and reset to 0 on release.
 */
#include "engine/end_conditions.h"

#include "engine/publics.h"

namespace kb {

std::int16_t gEndConditionMx = 0;
std::int16_t gEndConditionMz = 0;

namespace {
const ReleaseRegistration gReleaseEndConditions([] {
    gEndConditionMx = 0;
    gEndConditionMz = 0;
});
}  // namespace

}  // namespace kb
