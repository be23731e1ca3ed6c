#include "outputs/title_block.h"

#include "core/error.h"
#include "core/value.h"
#include "engine/engine.h"

namespace kb::outputs {

void WriteTitleBlock(const std::string& sheetName, const ProjectInfo& info) {
    Resume r("WriteTitleBlock");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    host::Sheet* sheet = nullptr;
    r.set("Worksheets", sheet, [&] { return &engine::programWorkbook().sheet(sheetName); });
    auto control = [&sheet](const char* name) -> host::Control& {
        if (sheet == nullptr) raise(err::ObjectVariableNotSet);
        return sheet->control(name);
    };
    auto text = [&](const char* name, const std::string& value) {
        r.step(name, [&] { control(name).setText(value); });
    };
    auto value = [&](const char* name, const Variant& v) { r.step(name, [&] { control(name).setValue(v); }); };

    const char* const* c = kTitleBlockControls.data();
    for (const std::string* field : {&info.clientName, &info.projectNumber, &info.documentNumber, &info.projectTitle,
                                     &info.structureName, &info.structureType, &info.structureMember,
                                     &info.locationGrid, &info.memberDesignation})
        text(*c++, *field);
    for (const RevisionRow& row : info.revisions) {
        value(*c++, Variant(row.used));
        value(*c++, Variant(row.number));
        text(*c++, row.preparedBy);
        text(*c++, row.preparedDate);
        text(*c++, row.checkedBy);
        text(*c++, row.checkedDate);
    }
}

}  // namespace kb::outputs
