/*
 * Defines the logo path and empties it through the release registry.
 */
#include "engine/logo_path.h"

#include "engine/publics.h"

namespace kb {

std::string gLogoPath;

namespace {
const ReleaseRegistration gReleaseLogoPath([] { gLogoPath.clear(); });
}  // namespace

}  // namespace kb
