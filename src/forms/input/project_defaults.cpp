// The project-information page's defaults on the worksheet "ProInf_Default"
// of the program's own workbook: rows 3 to 45 hold one property of one
// control each (column A the user's defaults, column B the factory ones).
// A load hands each cell's value to its property unchanged, row by row, so
// the Skip and row handlers that a changed tick raises run before the
// stored texts and enabled states of the later rows are written.
#include <string>
#include <vector>

#include "core/convert.h"
#include "engine/defaults_sheet.h"
#include "engine/engine.h"
#include "forms/input/project_page.h"
#include "forms/page_frame.h"

namespace kb::forms::input {

namespace {

constexpr std::int32_t kFirstRow = 3;

struct DefaultsRow {
    std::string control;
    bool enabledState;  // the Enabled property; otherwise the Value
};

// Rows 3 to 45 in order: Skip, the nine texts, then per revision row its
// tick, the five fields' values and the five fields' enabled states.
const std::vector<DefaultsRow>& defaultsLayout() {
    static const std::vector<DefaultsRow> rows = [] {
        std::vector<DefaultsRow> out{{"chkSki", false}};
        for (const char* name : kProjectTexts) out.push_back({name, false});
        for (int row = 1; row <= 3; ++row) {
            out.push_back({RevisionControl("chkYesNo", row), false});
            for (const char* stem : kRevisionFields) out.push_back({RevisionControl(stem, row), false});
            for (const char* stem : kRevisionFields) out.push_back({RevisionControl(stem, row), true});
        }
        return out;
    }();
    return rows;
}

enum class Copy { Load, Save };

void copyDefaults(const char* procedure, host::UserForm& page, Copy direction, std::int32_t column) {
    PageProc p(procedure, page);
    // Without the sheet the copy is not made at all: the reference left from
    // another page's defaults must not be read or written.
    const bool found = p.r.step(kProjectDefaultsSheet, [] {
        gDefaultsSheet = &engine::programWorkbook().sheet(kProjectDefaultsSheet);
    });
    if (!found) return;
    std::int32_t row = kFirstRow;
    for (const DefaultsRow& d : defaultsLayout()) {
        const std::int32_t r = row++;
        p.r.step(d.control.c_str(), [&] {
            host::Control& control = page.control(d.control);
            host::RangePtr cell = gDefaultsSheet->cells(r, column);
            if (direction == Copy::Load) {
                const Variant v = cell->value();
                if (d.enabledState)
                    control.setEnabled(CBool(v));
                else
                    control.setValue(v);
            } else {
                cell->setValue(d.enabledState ? Variant(control.enabled()) : control.value());
            }
        });
    }
}

}  // namespace

void ProInf_cmdDef_Click(host::UserForm& page) {
    copyDefaults("cmdDef_Click", page, Copy::Load, kUserDefaultsColumn);
}

void ProInf_cmdDefSav_Click(host::UserForm& page) {
    copyDefaults("cmdDefSav_Click", page, Copy::Save, kUserDefaultsColumn);
}

void ProInf_cmdRes_Click(host::UserForm& page) {
    copyDefaults("cmdRes_Click", page, Copy::Load, kFactoryDefaultsColumn);
}

}  // namespace kb::forms::input
