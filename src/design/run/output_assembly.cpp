/*
 * Runs the last stage of a design run. writeReports fills the output sheets that depend on the
 * code, writeTitleBlocks stamps each output sheet, and then the summary is marked and the sheets
 * numbered before the optional drawing in draw and the optional schedule copy in copySchedule.
 * Shared globals such as gSheetName, gErrorFlag and gDXFResult carry values between the steps and
 * into the called writers. FinishDesignRun returns early with a RunEnd stop when the drawing
 * stops, and the HostRestore object turns screen updating and alerts back on at every return.
 */
#include "design/run/output_assembly.h"

#include <string>

#include "core/error.h"
#include "design/run/drawing_calls.h"
#include "design/run/echo_texts.h"
#include "design/run/page_access.h"
#include "design/run/run_ends.h"
#include "dxf/tables.h"
#include "engine/chosen_design.h"
#include "engine/dxf_publics.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/logo_path.h"
#include "engine/publics.h"
#include "engine/run_end_publics.h"
#include "outputs/logo.h"
#include "outputs/pdf_export.h"
#include "outputs/sheet_names.h"
#include "outputs/sheet_numbering.h"
#include "outputs/show_out_sheets.h"
#include "outputs/title_block.h"
#include "reports/boq_report.h"
#include "reports/echo_header.h"
#include "reports/en_compression_report.h"
#include "reports/en_links_report.h"
#include "reports/figure_callouts.h"
#include "reports/is_compression_report.h"
#include "reports/is_shear_report.h"
#include "reports/is_tension_report.h"
#include "reports/run_arguments.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/pages.h"
#include "shell/readers.h"

namespace kb::design {

namespace {

constexpr std::int16_t kCodeEU = 3;
constexpr std::int16_t kLayerCount = 7;

// Whichever way the stage ends, the host is left with screen updating and
// alerts on.
class HostRestore {
public:
    // The destructor runs its own Resume, so a failing host call while restoring is passed over
    // like any other step.
    ~HostRestore() {
        Resume r("FinishDesignRun");
        r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(true); });
        r.step("DisplayAlerts", [] { engine::hostApp().setDisplayAlerts(true); });
    }
};

host::Workbook& book() { return engine::programWorkbook(); }

void setFonts(Resume& r, const char* bold, std::initializer_list<const char*> underlined) {
    r.step("Font.Bold", [&] { book().sheet(outputs::kShearSheet).range(bold)->setFontBold(true); });
    for (const char* at : underlined)
        r.step("Font.Underline", [&] { book().sheet(outputs::kShearSheet).range(at)->setFontUnderline(true); });
}

// A progress message: gErrorFlag 1 first, which an OK answer clears.
void progressMessage(const char* text) {
    gErrorFlag = 1;
    gMessageText = Variant(text);
    shell::MsgBoxApp(gMessageText, gMessageInformation, gErrorFlag);
}

void writeReports(Resume& r, engine::DesignState& s) {
    const std::int16_t code = gDesignCode;
    const bool eu = code == kCodeEU;
    // Codes other than 3, 4 and 5 write only the echo, the figure and the summary, plus the bill
    // of quantities when BoqFlag is set.
    const bool is = code == 4 || code == 5;

    r.step("WriOutEch", [&] {
        const auto rows = reports::EchoRowsOf(s);
        reports::WriOutEch(gAxialLoadNegative, s.NoTenFlag, gDesignCode, rows[0], rows[1], rows[2], rows[3]);
    });
    r.step("WriteEchoTexts", [&] { WriteEchoTexts(s); });

    if (eu) r.step("WriOutCBEU", [&] { reports::WriOutCBEU(s); });
    if (is) r.step("WriOutCBIS", [&] { reports::WriOutCBIS(s); });

    // Tension and bending are written only for codes 4 and 5, and only when NoTenFlag is not 1.
    if (s.NoTenFlag != 1 && is) r.step("WriOutTBIS", [&] { reports::WriOutTBIS(s); });

    if (eu) {
        r.step("WriOutSheEU", [&] { reports::WriOutSheEU(s); });
        setFonts(r, "B2", {"B12", "B20", "B33"});
    } else if (is) {
        r.step("WriOutSheISLX", [&] { reports::WriOutSheISLX(reports::ShearInputsAlongX(s), s.FyRedShX); });
        r.step("WriOutSheISLZ", [&] { reports::WriOutSheISLZ(reports::ShearInputsAlongZ(s), s.FyRedShZ); });
        setFonts(r, "B2", {"B11", "B27"});
    }

    if (s.BoqFlag != 0) r.step("WriOutBOQ", [&] { reports::WriOutBOQ(s); });

    // gSheetName is set before each writer that reads it and is left as the summary sheet when
    // this returns.
    gSheetName = outputs::kFigureSheet;
    r.step("WriOutFig", [] { reports::WriOutFig(gSheetName, reports::FigureCalloutsOfChosenDesign()); });

    gSheetName = outputs::kSummarySheet;
    r.step("WriteSummaryRows", [&] { reports::WriteSummaryRows(s, gSheetName); });
}

void writeTitleBlocks(Resume& r, const engine::DesignState& s) {
    std::vector<const char*> names = {outputs::kEchoSheet, outputs::kCB1Sheet,   outputs::kCB2Sheet,
                                      outputs::kCB3Sheet,  outputs::kShearSheet, outputs::kFigureSheet};
    // The list grows by code and flags: "Out_CB4" is added for code 3, the two tension sheets when
    // NoTenFlag is 0, and the BOQ sheet when BoqFlag is 1.
    if (gDesignCode == kCodeEU) names.push_back(outputs::kCB4Sheet);
    if (s.NoTenFlag == 0) {
        names.push_back(outputs::kTB1Sheet);
        names.push_back(outputs::kTB2Sheet);
    }
    if (s.BoqFlag == 1) names.push_back(outputs::kBOQSheet);
    const outputs::ProjectInfo info = outputs::ProjectInfoOfTheRun();
    for (const char* name : names) {
        gSheetName = name;
        r.step("WriteTitleBlock", [&] { outputs::WriteTitleBlock(gSheetName, info); });
    }
}

// The drawing: layers, text styles, parameters and coordinates, then the
// DXF file.  Returns how the run goes on.
RunEnd draw(Resume& r, engine::DesignState& s, const DrawingSteps& steps) {
    // The loop leaves s.NodeIdx at 8, one past the last layer.
    for (s.NodeIdx = 1; s.NodeIdx <= kLayerCount; ++s.NodeIdx) {
        r.step("GetLaySet", [&] {
            shell::GetLaySet(s.NodeIdx, gLayerName(s.NodeIdx), gLayerColour(s.NodeIdx), gLayerLinetype(s.NodeIdx),
                             gLayerLineweight(s.NodeIdx));
        });
    }
    r.step("GetTextSettings", [] {
        dxf::GetTextSettings(gAllTextStyleName, gAllTextFont, gAllTextHeight, gAllTextAngle, gTitleTextStyleName,
                             gTitleTextFont, gTitleTextHeight, gTitleTextAngle);
    });
    r.step("CAD_SetDraPar", [&] { steps.setParameters(); });
    // Only the starter-bar check of the coordinates may stop the run, not a
    // flag an earlier message left set.
    gErrorFlag = 0;
    r.step("CAD_CalCoo", [&] { steps.calculateCoordinates(); });
    // Only gErrorFlag 1 stops the run; any other value the coordinates step leaves lets the export
    // go ahead.
    if (gErrorFlag == 1) return RunEnd::StarterBarStop;
    // An export that raises counts as failed, never as an earlier run's
    // success.
    gDXFResult = kFalse;
    r.step("DXF_DraAll", [&] { gDXFResult = steps.drawAll() ? kTrue : kFalse; });
    if (gDXFResult == kFalse) {
        // On failure the materials page is shown again before the stop is returned, so the
        // progress messages, the logo and the PDF are all skipped.
        r.step("HideShowForm", [] { shell::HideShowForm(0, shell::kMaterialsPage); });
        return RunEnd::DrawingFailedStop;
    }
    return RunEnd::Normal;
}

// "BBS_Master" copied before "Summary" and the copy named "Out_BBS".  Only
// the copy just made is named; it is shown with the rest of the report.
void copySchedule(Resume& r) {
    // Both globals are cleared first, so a failing lookup or copy leaves null and the following
    // steps are skipped instead of using an earlier run's sheet.
    gSummarySheet = nullptr;
    gWorksheet = nullptr;
    r.step("Summary", [] { gSummarySheet = &book().sheet(outputs::kSummarySheet); });
    if (gSummarySheet == nullptr) return;
    r.step("Copy", [] { gWorksheet = &book().sheet(kScheduleMaster).copyBefore(*gSummarySheet); });
    if (gWorksheet == nullptr) return;
    r.step("Name", [] { gWorksheet->setName(outputs::kScheduleSheet); });
    r.step("Visible", [] { gWorksheet->setVisible(host::xlSheetVisible); });
}

}  // namespace

RunEnd FinishDesignRun(engine::DesignState& s) {
    HostRestore restore;
    Resume r("FinishDesignRun");

    // Cleared at the start, so no earlier run's PDF path carries into this one.
    gPdfPath.clear();
    writeReports(r, s);
    writeTitleBlocks(r, s);

    gSheetName = outputs::kSummarySheet;
    r.step("MarEcoRow", [&] { MarEcoRow(s, gSheetName, s.PedNumText, s.EcoRow); });
    r.step("NumberOutputSheets", [&] { outputs::NumberOutputSheets(s.NoTenFlag, s.BoqFlag); });

    const DrawingSteps steps = CurrentDrawingSteps();
    // The drawing runs only when the option is on and every drawing step is present; the schedule
    // copy later depends on the same condition.
    const bool drawing = gCADDrawing != 0 && steps.complete();
    if (drawing) {
        const RunEnd end = draw(r, s, steps);
        if (end != RunEnd::Normal) return end;
    }

    if (s.UpdProFlag != 0) r.step("MsgBoxApp", [] { progressMessage(kSheetsGeneratedMessage); });

    // This runs before the schedule copy, so the copy is made visible by its own step in
    // copySchedule.
    r.step("VisibleOutSheets", [] { outputs::VisibleOutSheets(); });
    if (drawing && gCADBBS != 0) {
        copySchedule(r);
        if (s.UpdProFlag != 0) r.step("MsgBoxApp", [] { progressMessage(kScheduleGeneratedMessage); });
    }

    r.step("ApplyLogoToOutSheets", [] { outputs::ApplyLogoToOutSheets(gLogoPath); });
    if (s.PdfFlag != 0)
        r.step("SaveOutputPdf", [&] { outputs::SaveOutputPdf(gMemberDesignation, s.UpdProFlag != 0); });

    r.step("Summary.Visible", [] { book().sheet(outputs::kSummarySheet).setVisible(host::xlSheetVisible); });
    r.step("Summary.Activate", [] { book().sheet(outputs::kSummarySheet).activate(); });
    r.step("Cells(1, 1).Activate", [] {
        host::Sheet* active = engine::hostApp().activeSheet();
        // With no active sheet the step raises, and Resume passes over it instead of dereferencing
        // a null pointer.
        if (active == nullptr) raise(err::ObjectVariableNotSet);
        active->cells(1, 1)->activate();
    });
    // Alerts are turned on here, and HostRestore turns them on again on the way out.
    r.step("DisplayAlerts", [] { engine::hostApp().setDisplayAlerts(true); });
    return RunEnd::Normal;
}

}  // namespace kb::design
