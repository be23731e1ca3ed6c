// Public variables filled by the design run's input readers: the project
// information (ProjectInfo, 27 values), the footing and output options of
// the materials page, the pedestal length, the tie type, the global-axis
// labels of the pedestal's axes, and the empty-text constant the pages
// compare their inputs with.  All 0, False (0) or "" until first set, and
// again after release.
#pragma once

#include <cstdint>
#include <string>

namespace kb {

// An input is empty when its text equals this ("").
extern std::string EmptyText;

// ---- ProjectInfo (the project page, read by ReaProInf) -----------------------
extern std::string gClientName;
extern std::string gProjectNumber;
extern std::string gDocumentNumber;
extern std::string gProjectTitle;
extern std::string gStructureName;
extern std::string gStructureType;
extern std::string gStructureMember;
extern std::string gLocationGrid;
// The member designation as typed ("P0" when the page leaves it empty);
// file names are made from it by shell::SafeFileNameComponent.
extern std::string gMemberDesignation;
// Revision rows 1 to 3: used (Boolean, -1/0), number, prepared by and on,
// checked by and on.
extern std::int16_t gRevision1Used;
extern std::int16_t gRevision1Number;
extern std::string gRevision1PreparedBy;
extern std::string gRevision1PreparedDate;
extern std::string gRevision1CheckedBy;
extern std::string gRevision1CheckedDate;
extern std::int16_t gRevision2Used;
extern std::int16_t gRevision2Number;
extern std::string gRevision2PreparedBy;
extern std::string gRevision2PreparedDate;
extern std::string gRevision2CheckedBy;
extern std::string gRevision2CheckedDate;
extern std::int16_t gRevision3Used;
extern std::int16_t gRevision3Number;
extern std::string gRevision3PreparedBy;
extern std::string gRevision3PreparedDate;
extern std::string gRevision3CheckedBy;
extern std::string gRevision3CheckedDate;

// ---- materials page, dimensions page, design options ---------------------------
extern double gCover;             // clear cover to the main bars, mm
extern double gFootingThickness;  // mm; 0 when the footing inputs are not used
extern double gFootingBarDia;     // mm
extern double gFootingBarCover;   // mm
extern double gPedestalLength;    // unsupported length, whole mm
extern std::int16_t gStarterBars;  // Boolean: main bars lapped on starter bars
extern std::int16_t gCADDrawing;   // Boolean: write the DXF drawing
extern std::int16_t gCADBBS;       // Boolean: write the bar bending schedule
extern std::int16_t gPedestalSequenceNumber;
extern std::int16_t gCrossTies;    // 0 closed rectangular ties, 1 open cross ties

// The global axis ("GX", "GY", "GZ", unsigned) along the pedestal's x, y
// and z axes, set by the reaction mapping.
extern std::string gAxisLabelX;
extern std::string gAxisLabelY;
extern std::string gAxisLabelZ;

}  // namespace kb
