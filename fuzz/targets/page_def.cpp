// The page-definition reader: a page parsed, its controls built into a
// page's sheet stand-in; the same text read as a control block too.
#include "common.h"
#include "fuzz_target.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/pagedef.h"
#include "mem/user.h"

KB_FUZZ_TARGET(page_def) {
    const std::string text = kb::fuzz::bytes(data, size);
    try {
        kb::mem::PageCatalogue pages;
        pages.add(kb::mem::parsePageDef(text, "fuzz.page"));
    } catch (const kb::mem::PageDefError&) {
    }
    static kb::mem::ScriptedUser user(kb::mem::ScriptedUser::Mode::Lenient);
    static kb::mem::MemApplication app(user);
    kb::mem::MemWorkbook wb(app, app.bus(), "/fuzz/page.xlsx", "page.xlsx");
    kb::mem::MemSheet& sheet = wb.addSheet("Sheet1");
    std::vector<kb::mem::ControlDef> defs;
    try {
        defs = kb::mem::parseControlDefs(text, "fuzz.page");
    } catch (const kb::mem::PageDefError&) {
        return;
    }
    for (const auto& def : defs) sheet.addControl(kb::mem::buildControl(def, sheet, sheet.controlTarget()));
}
