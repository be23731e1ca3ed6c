/*
 * Defines the defaults-sheet pointer, null at start and reset to null on release.
 */
#include "engine/defaults_sheet.h"

#include "engine/publics.h"

namespace kb {

host::Sheet* gDefaultsSheet = nullptr;

namespace {
const ReleaseRegistration gReleaseDefaultsSheet([] { gDefaultsSheet = nullptr; });
}  // namespace

}  // namespace kb
