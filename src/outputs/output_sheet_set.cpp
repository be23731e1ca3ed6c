#include "outputs/output_sheet_set.h"

#include <string>
#include <utility>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "outputs/sheet_names.h"
#include "shell/navigation.h"

namespace kb::outputs {

namespace {

// One copy: the master and the name its copy gets.  A null master stands for
// the figure page, chosen by the sizes.
struct CopyEntry {
    const char* master;
    const char* output;
};

// The copy lists in the order of copying.  Each copy goes directly after
// the main sheet, so the last one made ends up first.
std::vector<CopyEntry> copyList(bool tension, bool boq) {
    std::vector<CopyEntry> list{{"Master10", kSummarySheet}, {nullptr, kFigureSheet}};
    if (boq) list.push_back({"Master8", kBOQSheet});
    list.push_back({"Master7", kShearSheet});
    if (tension) {
        list.push_back({"Master6", kTB2Sheet});
        list.push_back({"Master5", kTB1Sheet});
    }
    list.push_back({"Master4", kCB4Sheet});
    list.push_back({"Master4", kCB3Sheet});
    list.push_back({"Master3", kCB2Sheet});
    list.push_back({"Master2", kCB1Sheet});
    list.push_back({"Master1", kEchoSheet});
    return list;
}

// A switch compared with a whole number; a value that cannot be compared
// (a text that is no number, Null) matches neither 0 nor 1.
bool switchIs(const Variant& v, std::int32_t n) {
    try {
        return equals(v, Variant(n));
    } catch (const HostError&) {
        return false;
    }
}

host::Workbook& activeWorkbook() {
    host::Workbook* wb = engine::hostApp().activeWorkbook();
    if (wb == nullptr) raise(err::ObjectVariableNotSet);
    return *wb;
}

}  // namespace

void CreateOutputSheets(const Variant& noTensionSheets, const Variant& withBOQ, const Variant& sizeX,
                        const Variant& sizeZ) {
    Resume r("CreateOutputSheets");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    gSheetName = kMainSheet;
    r.step("GoToSheet", [] { shell::GoToSheet(gSheetName); });

    const bool noTension = switchIs(noTensionSheets, 1), tension = switchIs(noTensionSheets, 0);
    const bool boq = switchIs(withBOQ, 1), noBoq = switchIs(withBOQ, 0);
    if (!((noTension || tension) && (boq || noBoq))) return;

    // The figure page by the plan sizes; a comparison that fails enters its
    // branch, as a failing test does in this procedure's error mode.
    const char* figure = nullptr;
    if (r.test("sizeX > sizeZ", [&] { return compare(sizeX, sizeZ) > 0; })) figure = "Master9A";
    else if (r.test("sizeZ > sizeX", [&] { return compare(sizeZ, sizeX) > 0; })) figure = "Master9B";
    else if (r.test("sizeX = sizeZ", [&] { return compare(sizeX, sizeZ) == 0; })) figure = "Master9C";

    for (const CopyEntry& e : copyList(tension, boq)) {
        const char* master = e.master != nullptr ? e.master : figure;
        if (master == nullptr) continue;
        // Only the sheet this copy returned is renamed: a failed copy names
        // nothing, so no other sheet can take an output name.
        host::Sheet* copy = nullptr;
        r.set(master, copy, [&] {
            host::Workbook& wb = activeWorkbook();
            return &wb.sheet(std::string(master)).copyAfter(wb.sheet(gSheetName));
        });
        if (copy == nullptr) continue;
        r.step(e.output, [&] { copy->setName(e.output); });
    }
}

}  // namespace kb::outputs
