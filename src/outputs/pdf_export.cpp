/*
 * Exports the output sheets of the program's workbook into one PDF. SaveOutputPdf sorts the sheets
 * into calculation sheets, the schedule and the summary, makes each visible and applies its
 * PageProfile, sets print areas from ScheduleArea and SummaryArea, selects them all, and exports
 * through a ReplacementFile so a failure leaves an earlier PDF in place. The visibility of each
 * prepared sheet is recorded in listed and restored in the clean-up, which runs after both success
 * and failure.
 */
#include "outputs/pdf_export.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "core/replacement_file.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "engine/run_end_publics.h"
#include "outputs/sheet_names.h"
#include "outputs/texts.h"
#include "shell/codes.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/output_files.h"
#include "shell/safe_name.h"

namespace kb::outputs {

namespace {

constexpr std::int32_t kStyleWarning = 48;
constexpr std::int32_t kStyleCritical = 16;
constexpr std::int32_t kScheduleFirstRow = 9;
constexpr std::int32_t kScheduleColumn = 2;  // B
constexpr std::int32_t kSummaryFirstRow = 5;
constexpr std::int32_t kSummaryColumn = 1;       // A
constexpr std::int32_t kSummaryLastColumn = 24;  // X

// The address of A1:(lastRow, lastColumn), or "" when the run of filled
// cells from firstRow is empty.  filled(row) tells whether a row continues
// the run; the run never passes maxRow.
template <class Filled>
std::string runArea(host::Sheet& s, std::int32_t firstRow, std::int32_t column, std::int32_t maxRow, Filled filled,
                    std::optional<std::int32_t> lastColumn) {
    // bottom is the last filled row of the column, found by going up from the sheet's last row;
    // the run stops there even if filled() would accept further cells.
    const std::int32_t bottom = s.cells(host::kMaxRows, column)->end(host::xlUp)->row();
    std::int32_t last = 0;
    // Example: rows 9 to 12 filled and row 13 empty gives last 12; a gap ends the run, so filled
    // cells below it never count.
    for (std::int32_t row = firstRow; row <= std::min(bottom, maxRow); ++row) {
        if (!filled(s.cells(row, column)->value())) break;
        last = row;
    }
    // last stays 0 when the first row fails the test, or when bottom lies above firstRow.
    if (last < firstRow) return "";
    // Without a fixed column, the right edge is the last filled column of row 1, found by going
    // left from the sheet's last column.
    const std::int32_t right = lastColumn ? *lastColumn : s.cells(1, host::kMaxColumns)->end(host::xlToLeft)->column();
    return s.range(s.cells(1, 1), s.cells(last, right))->address();
}

// A listed sheet and its visibility before the export.
struct Listed {
    std::string name;
    std::int32_t visible;
};

}  // namespace

void ApplyPageProfile(host::Application& app, host::PageSetup& page, const PageProfile& p) {
    // Zoom is turned off first so the FitToPages settings decide the scaling.
    page.setZoom(Variant(false));
    page.setFitToPagesWide(Variant(std::int32_t{1}));
    // False for FitToPagesTall lets the page count grow with the content while the width stays one
    // page.
    page.setFitToPagesTall(p.oneTall ? Variant(std::int32_t{1}) : Variant(false));
    page.setPaperSize(p.paperSize);
    page.setOrientation(p.orientation);
    page.setCenterHorizontally(true);
    page.setCenterVertically(p.centerVertically);
    page.setMargin(host::kMarginLeft, app.inchesToPoints(p.leftInches));
    page.setMargin(host::kMarginRight, app.inchesToPoints(p.rightInches));
    page.setMargin(host::kMarginTop, app.inchesToPoints(p.topInches));
    page.setMargin(host::kMarginBottom, app.inchesToPoints(p.bottomInches));
    // Only the gridline step ignores errors; any earlier failing call propagates to the caller.
    Resume r("SaveOutputPdf");
    r.step("PrintGridlines", [&] { page.setPrintGridlines(app.displayGridlines()); });
}

// std::nullopt makes the right edge the last filled column of row 1.
std::string ScheduleArea(host::Sheet& sheet) {
    return runArea(
        sheet, kScheduleFirstRow, kScheduleColumn, kScheduleLastRow,
        [](const Variant& v) { return !CStr(v).empty(); }, std::nullopt);
}

// Unlike the schedule, the summary run has no row cap and its right edge is fixed at column 24.
std::string SummaryArea(host::Sheet& sheet) {
    return runArea(
        sheet, kSummaryFirstRow, kSummaryColumn, host::kMaxRows,
        [](const Variant& v) { return !Trim(CStr(v)).empty(); }, kSummaryLastColumn);
}

std::string PdfFileName(const std::string& memberDesignation) {
    return shell::SafeFileName(Trim(memberDesignation), ".pdf");
}

std::string PdfFolder() { return engine::programWorkbook().path(); }

std::string PdfFilePath(const std::string& folder, const std::string& memberDesignation) {
    return shell::JoinInFolder(folder, PdfFileName(memberDesignation));
}

void SaveOutputPdf(const std::string& memberDesignation, bool progressMessages) {
    host::Application& app = engine::hostApp();
    host::Workbook& wb = engine::programWorkbook();
    std::vector<Listed> listed;
    // restore marks that sheets have started being prepared, so the clean-up touches only sheets
    // whose visibility was recorded.
    bool restore = false;
    try {
        app.setScreenUpdating(false);
        app.setDisplayAlerts(false);
        wb.activate();

        std::vector<std::string> calculation;
        bool schedule = false, summary = false;
        const std::int32_t count = wb.sheetCount();
        for (std::int32_t i = 1; i <= count; ++i) {
            const std::string name = wb.sheet(i).name();
            // The schedule begins with the output prefix too but is kept out here, so it is
            // exported after the calculation sheets.
            if (shell::IsOutputSheetName(name) && name != kScheduleSheet) {
                if (name != kCB4Sheet || gDesignCode == shell::kDesignCodeEU) calculation.push_back(name);
            } else if (name == kScheduleSheet) {
                schedule = true;
            } else if (name == kSummarySheet) {
                summary = true;
            }
        }
        // n is the number of sheets to export; it also sizes listed below.
        const std::size_t n = calculation.size() + (schedule ? 1 : 0) + (summary ? 1 : 0);
        if (n == 0) {
            app.msgBox(kNoOutputSheetsWarning, kStyleWarning, "");
        } else if (PdfFolder().empty()) {
            app.msgBox(kSaveWorkbookFirstWarning, kStyleWarning, "");
        } else {
            const std::string folder = PdfFolder();
            const std::string pdfPath = PdfFilePath(folder, memberDesignation);
            listed.reserve(n);
            // Set before the first prepare, so a failure partway still restores the sheets already
            // shown.
            restore = true;
            auto prepare = [&](const std::string& name, const PageProfile& profile) -> host::Sheet& {
                host::Sheet& sheet = wb.sheet(name);
                // The visibility is recorded before it is changed; the order of listed is the
                // export order.
                listed.push_back({name, sheet.visible()});
                sheet.setVisible(host::xlSheetVisible);
                ApplyPageProfile(app, sheet.pageSetup(), profile);
                return sheet;
            };
            for (const std::string& name : calculation) prepare(name, kCalculationProfile);
            if (schedule) {
                host::Sheet& s = prepare(kScheduleSheet, kScheduleProfile);
                s.pageSetup().setPrintArea(ScheduleArea(s));
            }
            if (summary) {
                host::Sheet& s = prepare(kSummarySheet, kSummaryProfile);
                s.pageSetup().setPrintArea(SummaryArea(s));
            }

            // Nothing is written while another program holds the target,
            // nor while a folder stands in its place (the new file could not
            // replace it).
            if (app.fileHeldOpen(pdfPath)) raise(err::PermissionDenied);
            // With an error_code, is_directory does not throw; a missing path simply gives false.
            std::error_code ec;
            if (std::filesystem::is_directory(pdfPath, ec))
                raise(err::PathFileAccess, "SaveOutputPdf",
                      shell::FolderInTheWayMessage(folder, PdfFileName(memberDesignation), shell::kPdfFile));
            // A single sheet is selected alone; several are grouped so one export covers them all.
            if (listed.size() == 1) {
                wb.sheet(listed.front().name).select();
            } else {
                std::vector<std::string> names;
                for (const Listed& l : listed) names.push_back(l.name);
                wb.selectSheets(names);
            }
            // The export runs through the active sheet, which the selection above has set to a
            // listed sheet.
            host::Sheet* active = app.activeSheet();
            if (active == nullptr) raise(err::ObjectVariableNotSet);
            // If anything raises before commit, the ReplacementFile's destructor removes its
            // unique file and the target is untouched.
            ReplacementFile file(pdfPath);
            host::FixedFormatOptions options;  // PDF, standard quality, properties, print areas, not opened
            active->parent().exportAsFixedFormat(*active, file.path(), options);
            // commit raises with kPdfNotWritten when the export left the file empty, and otherwise
            // renames it over pdfPath.
            file.commit(kPdfNotWritten);
            // gPdfPath is set only after a committed export.
            gPdfPath = pdfPath;
            if (progressMessages) {
                std::int16_t flag = 0;
                shell::MsgBoxApp(Variant(std::string(kPdfSavedMessage) + CrLf() + pdfPath),
                                 Variant(shell::kStyleInformation), flag);
            }
        }
    } catch (const HostError& e) {
        // The error box is its own step, so a failing message box does not skip the clean-up
        // below.
        Resume r("SaveOutputPdf");
        r.step("MsgBox", [&] { app.msgBox(kPdfErrorPrefix + e.description(), kStyleCritical, kPdfErrorTitle); });
    }

    // Clean-up: every step is tried.
    Resume r("SaveOutputPdf");
    // Each sheet is its own step, so one failure does not leave the other sheets shown.
    if (restore)
        for (const Listed& l : listed) r.step("Visible", [&] { wb.sheet(l.name).setVisible(l.visible); });
    // Selecting sheet 1 alone ends the grouped selection made for the export.
    r.step("Select", [&] { wb.sheet(1).select(); });
    r.step("DisplayAlerts", [&] { app.setDisplayAlerts(true); });
    r.step("ScreenUpdating", [&] { app.setScreenUpdating(true); });
}

}  // namespace kb::outputs
