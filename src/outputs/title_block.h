// Title blocks: 27 controls on each calculation sheet, named like the
// project page's controls, showing the project information of the run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kb::outputs {

// One revision row of the project page.
struct RevisionRow {
    bool used = false;
    std::int16_t number = 0;
    std::string preparedBy, preparedDate, checkedBy, checkedDate;
};

// The project information as the run has read it.
struct ProjectInfo {
    std::string clientName, projectNumber, documentNumber, projectTitle, structureName, structureType,
        structureMember, locationGrid, memberDesignation;
    std::array<RevisionRow, 3> revisions;
};

// The controls of a title block in the order they are written: the nine
// project fields, then per revision row its check box, number, prepared by,
// date prepared, checked by, date checked.
constexpr std::array<const char*, 27> kTitleBlockControls{
    "txtCliNam",  "txtProNum",  "txtDocNum",  "txtProTit",  "txtStrNam",  "txtStrTyp",  "txtStrMem",
    "txtLocGri",  "txtMemDes",  "chkYesNo1",  "txtRevNum1", "txtPreBy1",  "txtPreDat1", "txtCheBy1",
    "txtCheDat1", "chkYesNo2",  "txtRevNum2", "txtPreBy2",  "txtPreDat2", "txtCheBy2",  "txtCheDat2",
    "chkYesNo3",  "txtRevNum3", "txtPreBy3",  "txtPreDat3", "txtCheBy3",  "txtCheDat3"};

// The project information the run has read (the ProjectInfo publics).
ProjectInfo ProjectInfoOfTheRun();

// Writes the title block of the program's workbook's sheet of that name:
// texts through Text, the check boxes' Value as a Boolean, the revision
// numbers' Value as whole numbers; a revision row is written whether it is
// ticked or not.  Continues past failing host calls (a missing sheet writes
// nothing, a missing control loses its own write); leaves screen updating
// off; reports nothing.
void WriteTitleBlock(const std::string& sheetName, const ProjectInfo& info);

}  // namespace kb::outputs
