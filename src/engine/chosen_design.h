// The chosen design as the design run publishes it for the report writers
// and the drawing: bar and tie sizes, bar and leg counts, tie spacings, the
// adopted pedestal size, the tie zones and tie-set counts.  Set once per run
// after the size has been chosen; 0 from start-up and again after release.
#pragma once

#include <cstdint>

namespace kb {

extern double gDesignPI;                 // pi as the run takes it from the host
extern std::int16_t gBracingCase;        // 1 braced both ways, 2 not (restrained-end layout)

extern double gMainBarDia;               // mm
extern std::int16_t gBarCountLXFaces;    // main bars on the two LX faces
extern std::int16_t gBarCountLZFaces;    // main bars on the two LZ faces
extern std::int16_t gMainBarCount;       // all main bars
extern std::int16_t gTieLegsX;           // tie legs parallel to LX
extern std::int16_t gTieLegsZ;           // tie legs parallel to LZ
extern std::int16_t gCrossTieVCount;     // cross ties of one tie set, as the drawing reads them
extern std::int16_t gCrossTieHCount;
extern std::int16_t gLateralTieLegsV;    // inner lateral-tie legs of one tie set
extern std::int16_t gLateralTieLegsH;
extern double gTieDia;                   // mm
extern double gTieSpacingMiddle;         // sv,m, mm
extern double gTieSpacingEnd;            // sv,e, mm
extern std::int16_t gAxialLoadNegative;  // 1: the governing compression case is net tension
extern double gPedestalSizeX;            // Px (parallel to LX), mm
extern double gPedestalSizeZ;            // Pz (parallel to LZ), mm
extern double gLargerDimension;          // Lmax, mm
extern double gLowerZoneLength;          // Ll, mm
extern double gUpperZoneLength;          // Lu, mm
extern double gMiddleZoneLength;         // Lm, mm
extern std::int16_t gTieSetsFooting;
extern std::int16_t gTieSetsLowerZone;
extern std::int16_t gTieSetsMiddleZone;
extern std::int16_t gTieSetsUpperZone;

}  // namespace kb
