/*
 * Implements the frame's out-of-line parts. Fix narrows x to a Single before asking the host for
 * its fixed-decimals text. ReportSheet finds its sheet once and sets bold or underline, each as
 * one Resume step labelled by the sheet or the address, so a failure is logged and skipped.
 */
#include "reports/frame.h"

#include "core/single.h"
#include "engine/engine.h"
#include "shell/fixed_text.h"

namespace kb::reports {

std::string Fix(double x, int decimals) { return shell::FixedText(sng(x), static_cast<float>(decimals)); }

void ScreenUpdatingOff(Resume& r) {
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
}

ReportSheet::ReportSheet(Resume& r, const std::string& name) : r_(r) {
    const std::string label = "Worksheets(" + name + ")";
    r_.step(label.c_str(), [&] {
        host::Workbook* wb = engine::hostApp().activeWorkbook();
        // Raising inside the step leaves sheet_ null, so every later statement on this sheet fails
        // in sheet() and is logged under its own address.
        if (wb == nullptr) raise(err::ObjectVariableNotSet);
        sheet_ = &wb->sheet(name);
    });
}

host::Sheet& ReportSheet::sheet() const {
    if (sheet_ == nullptr) raise(err::ObjectVariableNotSet);
    return *sheet_;
}

void ReportSheet::bold(const std::string& address) {
    const std::string label = address + ".Font.Bold";
    r_.step(label.c_str(), [&] { sheet().range(address)->setFontBold(true); });
}

void ReportSheet::underline(const std::string& address) {
    const std::string label = address + ".Font.Underline";
    r_.step(label.c_str(), [&] { sheet().range(address)->setFontUnderline(true); });
}

}  // namespace kb::reports
