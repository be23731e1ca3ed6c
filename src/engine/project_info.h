// The project information of a run (the project page's values as the run
// reads them: texts, revision rows) and the logo path of the output sheets.
// Empty until set; emptied at release.
#pragma once

#include <cstdint>
#include <string>

namespace kb {

extern std::string gClientName;
extern std::string gProjectNumber;
extern std::string gDocumentNumber;
extern std::string gProjectTitle;
extern std::string gStructureName;
extern std::string gStructureType;
extern std::string gStructureMember;
extern std::string gLocationGrid;
extern std::string gMemberDesignation;  // "P0" when the page leaves it empty
extern bool gRevision1Used, gRevision2Used, gRevision3Used;
extern std::int16_t gRevision1Number, gRevision2Number, gRevision3Number;
extern std::string gRevision1PreparedBy, gRevision1PreparedDate, gRevision1CheckedBy, gRevision1CheckedDate;
extern std::string gRevision2PreparedBy, gRevision2PreparedDate, gRevision2CheckedBy, gRevision2CheckedDate;
extern std::string gRevision3PreparedBy, gRevision3PreparedDate, gRevision3CheckedBy, gRevision3CheckedDate;

// The full path of the logo picture; "" until chosen.
extern std::string gLogoPath;

}  // namespace kb
