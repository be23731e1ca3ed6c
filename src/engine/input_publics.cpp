/*
 * Holds the storage for the run's input values declared beside it: project texts, three revision
 * rows, footing and pedestal dimensions, output flags and the axis labels. Each starts at 0 or an
 * empty string. A release callback, registered during static initialization, puts every one back
 * there when ModuleVarsRelease runs the queued resets.
 */
#include "engine/input_publics.h"

#include "engine/publics.h"

namespace kb {

std::string EmptyText;

std::string gClientName;
std::string gProjectNumber;
std::string gDocumentNumber;
std::string gProjectTitle;
std::string gStructureName;
std::string gStructureType;
std::string gStructureMember;
std::string gLocationGrid;
std::string gMemberDesignation;
std::int16_t gRevision1Used = 0;
std::int16_t gRevision1Number = 0;
std::string gRevision1PreparedBy;
std::string gRevision1PreparedDate;
std::string gRevision1CheckedBy;
std::string gRevision1CheckedDate;
std::int16_t gRevision2Used = 0;
std::int16_t gRevision2Number = 0;
std::string gRevision2PreparedBy;
std::string gRevision2PreparedDate;
std::string gRevision2CheckedBy;
std::string gRevision2CheckedDate;
std::int16_t gRevision3Used = 0;
std::int16_t gRevision3Number = 0;
std::string gRevision3PreparedBy;
std::string gRevision3PreparedDate;
std::string gRevision3CheckedBy;
std::string gRevision3CheckedDate;

double gCover = 0.0;
double gFootingThickness = 0.0;
double gFootingBarDia = 0.0;
double gFootingBarCover = 0.0;
double gPedestalLength = 0.0;
std::int16_t gStarterBars = 0;
std::int16_t gCADDrawing = 0;
std::int16_t gCADBBS = 0;
std::int16_t gPedestalSequenceNumber = 0;
std::int16_t gCrossTies = 0;

std::string gAxisLabelX;
std::string gAxisLabelY;
std::string gAxisLabelZ;

namespace {

// Built during static initialization of this file, so the reset is queued before any release can
// run; the lambda itself runs only from ModuleVarsRelease.
const ReleaseRegistration kReleaseInputPublics([] {
    EmptyText.clear();
    // Lists every text variable of this file, the axis labels included; a text variable left off
    // this list keeps its value after release.
    for (std::string* s :
         {&gClientName, &gProjectNumber, &gDocumentNumber, &gProjectTitle, &gStructureName, &gStructureType,
          &gStructureMember, &gLocationGrid, &gMemberDesignation, &gRevision1PreparedBy, &gRevision1PreparedDate,
          &gRevision1CheckedBy, &gRevision1CheckedDate, &gRevision2PreparedBy, &gRevision2PreparedDate,
          &gRevision2CheckedBy, &gRevision2CheckedDate, &gRevision3PreparedBy, &gRevision3PreparedDate,
          &gRevision3CheckedBy, &gRevision3CheckedDate, &gAxisLabelX, &gAxisLabelY, &gAxisLabelZ})
        s->clear();
    // The revision used flags are cleared to 0, which is False in the -1/0 Boolean convention the
    // header uses.
    for (std::int16_t* i : {&gRevision1Used, &gRevision1Number, &gRevision2Used, &gRevision2Number, &gRevision3Used,
                            &gRevision3Number, &gStarterBars, &gCADDrawing, &gCADBBS, &gPedestalSequenceNumber,
                            &gCrossTies})
        *i = 0;
    for (double* d : {&gCover, &gFootingThickness, &gFootingBarDia, &gFootingBarCover, &gPedestalLength}) *d = 0.0;
});

}  // namespace

}  // namespace kb
