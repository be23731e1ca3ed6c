// The sheet-data reader (the default workbook's sheet sources).
#include <sstream>

#include "common.h"
#include "fuzz_target.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/sheetdata.h"
#include "mem/user.h"

KB_FUZZ_TARGET(sheet_data) {
    // The user and application are static, so one instance serves every run, while each run builds
    // a fresh workbook and sheet.
    static kb::mem::ScriptedUser user(kb::mem::ScriptedUser::Mode::Lenient);
    static kb::mem::MemApplication app(user);
    kb::mem::MemWorkbook wb(app, app.bus(), "/fuzz/data.xlsx", "data.xlsx");
    kb::mem::MemSheet& sheet = wb.addSheet("Sheet1");
    std::istringstream in(kb::fuzz::bytes(data, size));
    kb::mem::readSheetData(sheet, in, "fuzz.sheet");
    std::ostringstream out;
    // Writing the sheet back runs the writer over whatever the reader left in it.
    kb::mem::writeSheetData(sheet, out);
}
