// kbgen OUTDIR: computes the design-chart tables and writes the shear
// tables, one sheet-data file per sheet ("Chart43.sheet" ... "ChartEU25.sheet",
// "ShearCon.sheet", "ShearMax.sheet"), for the default workbook.
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "charts.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/sheetdata.h"
#include "mem/user.h"
#include "shear.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kbgen OUTDIR\n";
        // A usage error exits with 64, distinct from the 1 returned for a thrown exception.
        return 64;
    }
    try {
        namespace fs = std::filesystem;
        const fs::path out = argv[1];
        // Creates any missing parents and accepts a directory that already exists.
        fs::create_directories(out);

        kb::mem::ScriptedUser user;
        kb::mem::MemApplication app(user);
        // The workbook is owned by app and must outlive the sheets added to it below.
        auto& book = app.adopt(std::make_unique<kb::mem::MemWorkbook>(app, app.silentBus(), "", "Tables.xlsx"),
                               false);
        auto write = [&](kb::mem::MemSheet& sheet) {
            kb::mem::writeSheetDataFile(sheet, (out / (sheet.name() + ".sheet")).string());
        };
        // Each chart is computed, filled and written before the next one.
        for (const auto& spec : kb::gen::chartSpecs()) {
            auto& sheet = book.addSheet(spec.sheet);
            kb::gen::fillChartSheet(sheet, spec, kb::gen::generateChart(spec));
            write(sheet);
        }
        auto& con = book.addSheet("ShearCon");
        kb::gen::fillShearConSheet(con);
        write(con);
        auto& max = book.addSheet("ShearMax");
        kb::gen::fillShearMaxSheet(max);
        write(max);
    } catch (const std::exception& e) {
        // Any std::exception thrown by generation or writing is reported here, and the program
        // exits with 1.
        std::cerr << "kbgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
