/*
 * Defines the chosen-design values, each starting at 0, and registers a release step that puts
 * every one back to 0. Because of that step, nothing from an earlier run is left to read after the
 * library is released.
 */
#include "engine/chosen_design.h"

#include "engine/publics.h"

namespace kb {

double gDesignPI = 0;
std::int16_t gBracingCase = 0;
double gMainBarDia = 0;
std::int16_t gBarCountLXFaces = 0;
std::int16_t gBarCountLZFaces = 0;
std::int16_t gMainBarCount = 0;
std::int16_t gTieLegsX = 0;
std::int16_t gTieLegsZ = 0;
std::int16_t gCrossTieVCount = 0;
std::int16_t gCrossTieHCount = 0;
std::int16_t gLateralTieLegsV = 0;
std::int16_t gLateralTieLegsH = 0;
double gTieDia = 0;
double gTieSpacingMiddle = 0;
double gTieSpacingEnd = 0;
std::int16_t gAxialLoadNegative = 0;
double gPedestalSizeX = 0;
double gPedestalSizeZ = 0;
double gLargerDimension = 0;
double gLowerZoneLength = 0;
double gUpperZoneLength = 0;
double gMiddleZoneLength = 0;
std::int16_t gTieSetsFooting = 0;
std::int16_t gTieSetsLowerZone = 0;
std::int16_t gTieSetsMiddleZone = 0;
std::int16_t gTieSetsUpperZone = 0;

namespace {
// Each value defined above is reset here. A value added to this file needs its own line in this
// list, or it keeps its last run's value after release.
const ReleaseRegistration kReleaseChosenDesign([] {
    gDesignPI = 0;
    gBracingCase = 0;
    gMainBarDia = 0;
    gBarCountLXFaces = gBarCountLZFaces = gMainBarCount = 0;
    gTieLegsX = gTieLegsZ = 0;
    gCrossTieVCount = gCrossTieHCount = gLateralTieLegsV = gLateralTieLegsH = 0;
    gTieDia = gTieSpacingMiddle = gTieSpacingEnd = 0;
    gAxialLoadNegative = 0;
    gPedestalSizeX = gPedestalSizeZ = gLargerDimension = 0;
    gLowerZoneLength = gUpperZoneLength = gMiddleZoneLength = 0;
    gTieSetsFooting = gTieSetsLowerZone = gTieSetsMiddleZone = gTieSetsUpperZone = 0;
});
}  // namespace

}  // namespace kb
