#include "shell/delete_out_sheets.h"

#include <string>

#include "engine/engine.h"
#include "host/host.h"

namespace kb::outputs {

namespace {

bool isDeletedName(const std::string& name) { return name.compare(0, 3, "Out") == 0 || name == "Summary"; }

// Switches the alerts back on when the sweep ends, also by an error.
struct AlertsBackOn {
    host::Application& app;
    ~AlertsBackOn() {
        try {
            app.setDisplayAlerts(true);
        } catch (...) {
        }
    }
};

}  // namespace

void DeleteOutSheets() {
    host::Application& app = engine::hostApp();
    host::Workbook& wb = engine::programWorkbook();
    app.setDisplayAlerts(false);
    AlertsBackOn restore{app};
    for (std::int32_t i = wb.sheetCount(); i >= 1; --i) {
        host::Sheet& sheet = wb.sheet(i);
        if (isDeletedName(sheet.name())) sheet.remove();
    }
}

}  // namespace kb::outputs
