// kbbuild: builds a workbook file from its source folder.
//
//   kbbuild SOURCE_DIR OUT.xlsx [GENERATED_DIR]
//
// Reads the folder as the in-memory host opens it (the manifest, the sheet
// data with the sheets' controls, the page definitions) and writes the
// workbook as one .xlsx file: the sheets, and the pages in the file's page
// entries, so that opening the file gives every page.  GENERATED_DIR holds
// tables computed at build time: a sheet whose "<sheet name>.sheet" is
// there takes its data from that file instead of the manifest's.  The
// build runs it on workbook/ with the generated charts and shear tables to
// make the default workbook, kestrabel.xlsx.  Exit status 0 on success, 1
// on any fault (told on standard error), 2 on a wrong command line.
#include <exception>
#include <iostream>
#include <string>

#include "core/error.h"
#include "files/xlsx_write.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"
#include "mem/wbsource.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: kbbuild SOURCE_DIR OUT.xlsx [GENERATED_DIR]\n";
        return 2;
    }
    const std::string source = argv[1];
    const std::string out = argv[2];
    const std::string generated = argc == 4 ? argv[3] : "";
    try {
        kb::mem::ScriptedUser user;
        kb::mem::MemApplication app(user);
        kb::mem::WorkbookSource src = kb::mem::loadWorkbookSource(app, app.silentBus(), source, false, generated);
        kb::files::writeXlsx(*src.workbook, out);
    } catch (const kb::HostError& e) {
        std::cerr << "kbbuild: " << e.description() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "kbbuild: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
