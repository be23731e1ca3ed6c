/*
 * Makes hidden output sheets visible again, walking the program's workbook by index through shared
 * globals.
 */
#include "outputs/show_out_sheets.h"

#include "core/error.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "shell/navigation.h"

namespace kb::outputs {

void VisibleOutSheets() {
    using engine::programWorkbook;
    Resume r("VisibleOutSheets");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    r.set("Sheets.Count", gLoopIndexJ, [] { return programWorkbook().sheetCount(); });
    // gLoopIndexJ is read once before the loop, so the count stays fixed while it runs.
    for (gLoopIndexI = 1; gLoopIndexI <= gLoopIndexJ; ++gLoopIndexI) {
        r.set("Name", gTempText, [] { return programWorkbook().sheet(gLoopIndexI).name().substr(0, 3); });
        // Only xlSheetHidden passes, so visible and very hidden sheets are left as they are.
        if (r.test("Visible", [] {
                return gTempText == shell::kOutputPrefix &&
                       programWorkbook().sheet(gLoopIndexI).visible() == host::xlSheetHidden;
            }))
            r.step("Show", [] { programWorkbook().sheet(gLoopIndexI).setVisible(host::xlSheetVisible); });
    }
}

}  // namespace kb::outputs
