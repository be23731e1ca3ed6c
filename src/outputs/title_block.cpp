/*
 * Gathers the run's project-information publics into a ProjectInfo and writes one onto a sheet's
 * title-block controls. ProjectInfoOfTheRun copies the globals field by field. WriteTitleBlock
 * walks kTitleBlockControls with a single advancing pointer, so its writes must follow that
 * array's order: nine texts, then six controls per revision row. Each write is its own step of one
 * Resume context, so a failing control loses only its own write.
 */
#include "outputs/title_block.h"

#include "core/error.h"
#include "core/value.h"
#include "engine/engine.h"
#include "engine/input_publics.h"

namespace kb::outputs {

// The project information the run has read.
ProjectInfo ProjectInfoOfTheRun() {
    ProjectInfo p;
    p.clientName = gClientName;
    p.projectNumber = gProjectNumber;
    p.documentNumber = gDocumentNumber;
    p.projectTitle = gProjectTitle;
    p.structureName = gStructureName;
    p.structureType = gStructureType;
    p.structureMember = gStructureMember;
    p.locationGrid = gLocationGrid;
    p.memberDesignation = gMemberDesignation;
    // A nonzero Used global counts as ticked, and the brace order must follow RevisionRow's
    // members: used, number, prepared by, date prepared, checked by, date checked.
    p.revisions[0] = {gRevision1Used != 0, gRevision1Number, gRevision1PreparedBy, gRevision1PreparedDate,
                      gRevision1CheckedBy, gRevision1CheckedDate};
    p.revisions[1] = {gRevision2Used != 0, gRevision2Number, gRevision2PreparedBy, gRevision2PreparedDate,
                      gRevision2CheckedBy, gRevision2CheckedDate};
    p.revisions[2] = {gRevision3Used != 0, gRevision3Number, gRevision3PreparedBy, gRevision3PreparedDate,
                      gRevision3CheckedBy, gRevision3CheckedDate};
    return p;
}

void WriteTitleBlock(const std::string& sheetName, const ProjectInfo& info) {
    Resume r("WriteTitleBlock");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    host::Sheet* sheet = nullptr;
    // If the sheet cannot be had, sheet stays null, and every later write raises
    // ObjectVariableNotSet within its own step, so nothing is written.
    r.set("Worksheets", sheet, [&] { return &engine::programWorkbook().sheet(sheetName); });
    auto control = [&sheet](const char* name) -> host::Control& {
        if (sheet == nullptr) raise(err::ObjectVariableNotSet);
        return sheet->control(name);
    };
    auto text = [&](const char* name, const std::string& value) {
        r.step(name, [&] { control(name).setText(value); });
    };
    auto value = [&](const char* name, const Variant& v) { r.step(name, [&] { control(name).setValue(v); }); };

    // c advances once per write, and 9 project fields plus 3 rows of 6 make the 27 names of
    // kTitleBlockControls; both loops and the array must change together.
    const char* const* c = kTitleBlockControls.data();
    for (const std::string* field : {&info.clientName, &info.projectNumber, &info.documentNumber, &info.projectTitle,
                                     &info.structureName, &info.structureType, &info.structureMember,
                                     &info.locationGrid, &info.memberDesignation})
        text(*c++, *field);
    for (const RevisionRow& row : info.revisions) {
        // The check box and the revision number are set through Value, as a Boolean and a number;
        // the other four go through Text.
        value(*c++, Variant(row.used));
        value(*c++, Variant(row.number));
        text(*c++, row.preparedBy);
        text(*c++, row.preparedDate);
        text(*c++, row.checkedBy);
        text(*c++, row.checkedDate);
    }
}

}  // namespace kb::outputs
