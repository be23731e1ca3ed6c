#include "shell/reaction_sheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "core/vbarray.h"
#include "engine/engine.h"
#include "shell/reaction_units.h"
#include "shell/fixed_text.h"

namespace kb::shell {

using engine::hostApp;
using engine::programWorkbook;

const char* const kReactionImportSet[9] = {
    "cmdFilePath",  "txtFilePath",   "lblJointList",  "txtJointList", "lblForceUnit",
    "cmbForceUnit", "lblMomentUnit", "cmbMomentUnit", "cmdUpdSupRea",
};

namespace {

Variant cellValue(std::int32_t row, std::int32_t column) { return ReactionSheet().cells(row, column)->value(); }

std::string rowAddress(char firstColumn, char lastColumn, std::int32_t firstRow, std::int32_t lastRow) {
    return std::string(1, firstColumn) + std::to_string(firstRow) + ":" + std::string(1, lastColumn) +
           std::to_string(lastRow);
}

// True when column B of the row holds exactly the marker text.  A cell that
// cannot be read is no marker: nothing is deleted on a doubt.
bool holdsMarker(std::int32_t row, const char* marker) {
    try {
        const Variant v = cellValue(row, 2);
        return v.isString() && v.stringValue() == marker;
    } catch (const HostError&) {
        return false;
    }
}

// True when columns A to I of the rows hold no value.
bool rowsEmpty(std::int32_t firstRow, std::int32_t lastRow) {
    for (const Variant& v : ReactionSheet().range(rowAddress('A', 'I', firstRow, lastRow))->values())
        if (!v.isEmpty()) return false;
    return true;
}

// A reaction cell as the marking reads it: a number, or a text that reads
// as one; anything else is 0.
float reactionValue(const Variant& v) {
    if (v.isNumber() || v.isBoolean()) return CSng(v);
    if (v.isString() && isNumericText(v.stringValue())) return CSng(v);
    return 0.0f;
}

}  // namespace

host::Sheet& ReactionSheet() {
    return programWorkbook().sheet(kReactionSheetName);
}

void GetSupReaCou(std::int16_t& nJ, std::int16_t& nLC) {
    Resume r("GetSupReaCou");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });

    // The load-combination count: the end of the first joint's block.
    nLC = 1;
    bool ended = false;
    for (std::int32_t i = 3; i <= 254; ++i) {
        if (r.test("B empty", [i] { return equals(cellValue(i, 2), Variant("")); })) {
            nJ = 1;
            nLC = static_cast<std::int16_t>(i - 2);
            return;
        }
        if (r.test("B repeats B2", [i] { return equals(cellValue(i, 2), cellValue(2, 2)); })) {
            nLC = static_cast<std::int16_t>(i - 2);
            ended = true;
            break;
        }
    }
    // A first block that runs past row 254 has more load combinations than
    // the table may hold.
    if (!ended) nLC = kMaxLoadCombinations + 1;

    // The joint count: block starts whose column A is filled.
    nJ = 1;
    for (std::int32_t j = 1; j <= kMaxSupportJoints; ++j) {
        const std::int32_t row = std::int32_t{nLC} * j + 2;
        const bool filled = r.test("A at block start", [row] {
            const Variant a = cellValue(row, 1);
            const bool notZero = !equals(a, Variant(0.0));
            const bool notEmptyText = !equals(a, Variant(""));
            return notZero || notEmptyText;
        });
        if (!filled) return;
        nJ = static_cast<std::int16_t>(j + 1);
    }
}

void ClrSupRea() {
    Resume r("ClrSupRea");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    std::int16_t joints = 0, combinations = 0;
    GetSupReaCou(joints, combinations);

    host::RangePtr last;
    r.set("Find last cell", last, [] {
        host::Sheet& s = ReactionSheet();
        return s.range("A:I")->find("*", s.range("A1"), host::xlFormulas, host::xlPart, host::xlByRows,
                                    host::xlPrevious);
    });
    if (last != nullptr) {
        std::int32_t lastRow = 2;
        r.set("last row", lastRow, [&last] { return std::max<std::int32_t>(last->row(), 2); });
        r.step("Clear", [lastRow] { ReactionSheet().range(rowAddress('A', 'I', 2, lastRow))->clear(); });
    }
    ClrSupReaFmt(joints, combinations);
}

void ClrSupReaFmt(std::int16_t& nJ, std::int16_t& nLC) {
    Resume r("ClrSupReaFmt");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    r.step("ClearFormats",
           [] { ReactionSheet().range(rowAddress('A', 'I', 2, kLastTableSheetRow))->clearFormats(); });
    const std::int32_t row = std::int32_t{nJ} * nLC + 3;
    if (holdsMarker(row, "MIN")) {
        r.step("Delete MIN row", [row] { ReactionSheet().rows(row)->deleteRows(); });
        if (holdsMarker(row, "MAX")) r.step("Delete MAX row", [row] { ReactionSheet().rows(row)->deleteRows(); });
    }
}

bool ShoMinMaxSupRea(std::int16_t& nJ, std::int16_t& nLC) {
    Resume r("ShoMinMaxSupRea");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    const std::int32_t joints = nJ, combinations = nLC;
    if (joints < 1 || joints > kMaxSupportJoints || combinations < 1 || combinations > kMaxLoadCombinations)
        return false;
    const std::int32_t rows = joints * combinations;
    const std::int32_t minRow = rows + 3;

    // The MIN and MAX rows go below the empty row that ends the table; when
    // those rows hold anything, the counts do not describe the table.
    bool free = false;
    r.set("rows below the table", free, [rows] { return rowsEmpty(rows + 2, rows + 4); });
    if (!free) return false;

    // The store: table rows 1..12801, components 1..6 (Fx .. Mz).
    VbArray2<float> store;
    store.create(kMaxTableRows, 7);
    std::vector<Variant> block;
    r.set("read table", block, [rows] { return ReactionSheet().range(rowAddress('C', 'H', 2, rows + 1))->values(); });
    if (block.size() == static_cast<std::size_t>(rows) * 6) {
        for (std::int32_t t = 1; t <= rows; ++t)
            for (std::int32_t k = 1; k <= 6; ++k)
                r.set("store", store(t, k), [&] { return reactionValue(block[static_cast<std::size_t>((t - 1) * 6 + k - 1)]); });
    }

    // The extremes of each component, scanning joints then combinations;
    // ties keep the first position.
    std::int32_t minAt[7] = {}, maxAt[7] = {};
    for (std::int32_t k = 1; k <= 6; ++k) {
        std::int32_t hi = 1, lo = 1;
        for (std::int32_t i = 1; i <= joints; ++i)
            for (std::int32_t j = 1; j <= combinations; ++j) {
                const std::int32_t t = combinations * (i - 1) + j;
                if (store(t, k) > store(hi, k)) hi = t;
            }
        for (std::int32_t i = 1; i <= joints; ++i)
            for (std::int32_t j = 1; j <= combinations; ++j) {
                const std::int32_t t = combinations * (i - 1) + j;
                if (store(t, k) < store(lo, k)) lo = t;
            }
        maxAt[k] = hi;
        minAt[k] = lo;
    }

    auto cell = [](std::int32_t row, std::int32_t column) { return ReactionSheet().cells(row, column); };
    r.step("MIN", [&] { cell(minRow, 2)->setValue(Variant("MIN")); });
    for (std::int32_t k = 1; k <= 6; ++k)
        r.step("MIN value", [&] { cell(minRow, k + 2)->setValue(Variant(FixedText(store(minAt[k], k), 3.0f))); });
    r.step("MAX", [&] { cell(minRow + 1, 2)->setValue(Variant("MAX")); });
    for (std::int32_t k = 1; k <= 6; ++k)
        r.step("MAX value", [&] { cell(minRow + 1, k + 2)->setValue(Variant(FixedText(store(maxAt[k], k), 3.0f))); });

    // A table row index t stands on sheet row t + 1.
    for (std::int32_t k = 1; k <= 6; ++k)
        r.step("minimum colour", [&] { cell(minAt[k] + 1, k + 2)->setFontColor(kMinimumColour); });
    for (std::int32_t k = 1; k <= 6; ++k)
        r.step("maximum colour", [&] { cell(maxAt[k] + 1, k + 2)->setFontColor(kMaximumColour); });
    for (std::int32_t k = 1; k <= 6; ++k) r.step("minimum bold", [&] { cell(minAt[k] + 1, k + 2)->setFontBold(true); });
    for (std::int32_t k = 1; k <= 6; ++k) r.step("maximum bold", [&] { cell(maxAt[k] + 1, k + 2)->setFontBold(true); });

    r.step("MIN row font", [&] {
        auto range = ReactionSheet().range(rowAddress('B', 'H', minRow, minRow));
        range->setFontColor(kMinimumColour);
        range->setFontBold(true);
    });
    r.step("MAX row font", [&] {
        auto range = ReactionSheet().range(rowAddress('B', 'H', minRow + 1, minRow + 1));
        range->setFontColor(kMaximumColour);
        range->setFontBold(true);
    });
    r.step("Activate A1", [] { ReactionSheet().range("A1")->activate(); });
    return true;
}

namespace {

host::Control& importControl(const char* name) { return ReactionSheet().control(name); }

// One control of the import set switched on or off; the text boxes and the
// unit lists are emptied on the way (the lists also lose their items when
// switched off).
void switchImportControl(Resume& r, const char* name, bool on) {
    const std::string n = name;
    const bool list = n == "cmbForceUnit" || n == "cmbMomentUnit";
    const bool emptied = list || n == "txtFilePath" || n == "txtJointList";
    if (on) {
        r.step(name, [name] { importControl(name).setEnabled(true); });
        if (emptied) r.step(name, [name] { importControl(name).setValue(Variant("")); });
    } else {
        if (list) r.step(name, [name] { importControl(name).clearList(); });
        if (emptied) r.step(name, [name] { importControl(name).setValue(Variant("")); });
        r.step(name, [name] { importControl(name).setEnabled(false); });
    }
}

}  // namespace

void DisSupReaImp() {
    Resume r("DisSupReaImp");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    for (const char* name : kReactionImportSet) switchImportControl(r, name, false);
}

void EnaSupReaImp() {
    Resume r("EnaSupReaImp");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    r.step("FillUnitCombos", [] { FillUnitCombos(); });
    for (const char* name : kReactionImportSet) switchImportControl(r, name, true);
}

void FillUnitCombos() {
    // Screen updating goes off before the procedure continues past errors.
    hostApp().setScreenUpdating(false);
    Resume r("FillUnitCombos");
    auto fill = [&r](const char* name, const std::vector<reactions::UnitRow>& table) {
        r.step(name, [name] { importControl(name).clearList(); });
        for (const reactions::UnitRow& row : table)
            r.step(name, [name, &row] { importControl(name).addItem(Variant(row.name)); });
        r.step(name, [name] { importControl(name).setValue(Variant("")); });
    };
    fill("cmbForceUnit", reactions::ForceUnitTable());
    fill("cmbMomentUnit", reactions::MomentUnitTable());
}

}  // namespace kb::shell
