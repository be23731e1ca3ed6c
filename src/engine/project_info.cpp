/*
 * Defines the project-information texts, three revision rows with Boolean used flags and numbers,
 * and the logo path, and registers a reset for all of them with the release registry.
 */
#include "engine/project_info.h"

#include "engine/publics.h"

namespace kb {

// Each text stays empty until a run reads the project page.
std::string gClientName, gProjectNumber, gDocumentNumber, gProjectTitle, gStructureName, gStructureType,
    gStructureMember, gLocationGrid, gMemberDesignation;
bool gRevision1Used = false, gRevision2Used = false, gRevision3Used = false;
std::int16_t gRevision1Number = 0, gRevision2Number = 0, gRevision3Number = 0;
std::string gRevision1PreparedBy, gRevision1PreparedDate, gRevision1CheckedBy, gRevision1CheckedDate;
std::string gRevision2PreparedBy, gRevision2PreparedDate, gRevision2CheckedBy, gRevision2CheckedDate;
std::string gRevision3PreparedBy, gRevision3PreparedDate, gRevision3CheckedBy, gRevision3CheckedDate;
std::string gLogoPath;

namespace {
// The reset clears every text including the logo path, sets the used flags to false and sets the
// revision numbers to 0. It runs from ModuleVarsRelease in registration order.
const ReleaseRegistration gReleaseProjectInfo([] {
    for (std::string* s :
         {&gClientName, &gProjectNumber, &gDocumentNumber, &gProjectTitle, &gStructureName, &gStructureType,
          &gStructureMember, &gLocationGrid, &gMemberDesignation, &gRevision1PreparedBy, &gRevision1PreparedDate,
          &gRevision1CheckedBy, &gRevision1CheckedDate, &gRevision2PreparedBy, &gRevision2PreparedDate,
          &gRevision2CheckedBy, &gRevision2CheckedDate, &gRevision3PreparedBy, &gRevision3PreparedDate,
          &gRevision3CheckedBy, &gRevision3CheckedDate, &gLogoPath})
        s->clear();
    gRevision1Used = gRevision2Used = gRevision3Used = false;
    gRevision1Number = gRevision2Number = gRevision3Number = 0;
});
}  // namespace

}  // namespace kb
