/*
 * Runs the workbook's open, close, activation and deactivation events against the host application
 * and the program's own workbook. The open locks the interface through a Resume that tries each
 * setting on its own. It then shows the information pages built by InformationPageText and either
 * restores saved data or clears sheets and sets defaults, recording success in gOpenCompleted.
 * Workbook_BeforeClose reads that flag to decide whether to empty and rewrite "FormData".
 * gWorkbookClosing keeps activation and a second close from acting during a close.
 * UnloadLoadedForms walks the loaded pages from the last one back.
 */
#include "shell/workbook_events.h"

#include <array>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "host/host.h"
#include "persist/form_data.h"
#include "shell/delete_out_sheets.h"
#include "shell/efflen_pages.h"
#include "shell/lists.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/pages.h"
#include "shell/reaction_sheet.h"
#include "shell/resets.h"

namespace kb::shell {

using engine::hostApp;
using engine::programWorkbook;

namespace {

// Set when the open has run to its end; cleared when a close has saved and
// unloaded the pages, and when a new open starts.
bool gOpenCompleted = false;

// Its action clears gOpenCompleted, so a later close leaves "FormData" alone until another open
// completes.
const ReleaseRegistration gReleaseWorkbookEvents([] { gOpenCompleted = false; });

// ---- the information pages ------------------------------------------------------

struct InformationPage {
    int indent;  // spaces before the heading
    const char* heading;
    // An item of several lines is one bullet whose lines are joined by single line breaks.
    std::vector<std::vector<const char*>> items;  // each item: its lines
};

// Built once, on the first call, as a function-local static; its size must equal
// kInformationPageCount, since Workbook_Open loops to that count and InformationPageText returns
// "" past the end.
const std::vector<InformationPage>& informationPages() {
    static const std::vector<InformationPage> pages = {
        {26,
         "-: IMPORTANT NOTES [1 OF 2] :- ",
         {
             {"Beyond design, this software delivers ready-to-use DXF drawings, thus eliminating the need for "
              "AutoCAD or any other external CAD application completely."},
             {"When the checkbox 'I need CAD drawing' is selected, the software automatically creates a DXF file "
              "after each successful run. The DXF file is saved in the same folder as the software."},
             {"The DXF file name is taken from 'Member Designation' in the Project Information sheet (e.g., "
              "Member Designation = P1 -> P1.dxf).",
              "If the Member Designation field is left blank, the file name will be P0.dxf."},
             {"If you run the software again using the same Member Designation, the existing DXF file will be "
              "overwritten."},
             {"If a DXF file with the same name is already open, the software cannot overwrite it and displays "
              "the message: 'A DXF file with the same name is currently open. Close it and rerun the software.' "
              "To continue, either close the already open DXF file or change the Member Designation."},
         }},
        {26,
         "-: IMPORTANT NOTES [2 OF 2] :- ",
         {
             {"DXF files can be opened and viewed using any standard DXF viewer.",
              "For editing or modifying drawings, they must be opened in a CAD application (such as AutoCAD, "
              "ZWCAD, DraftSight, etc.), which provides full viewing and editing capabilities."},
             {"For correct display of bar shapes in the Bending Schedule (BBS), please install the supplied "
              "reinforcing-bar font files RBGLYPH1 and RBGLYPH2.",
              "To install: Go to Windows -> Settings -> Personalization -> Fonts and simply drag and drop both "
              "font files into the Fonts window.",
              "Once installed, all bar shapes and symbols will display properly in the BBS sheet."},
         }},
        {29,
         "-: USER GUIDE [1 OF 2] :- ",
         {
             {"This automated template operates on code and necessitates enabling macros."},
             {"Yellow fields are for user input, while green ones indicate calculated values."},
             {"Use the 'Previous' and 'Next' buttons to navigate the input sheets."},
             {"Clicking the 'Default' button fills all input boxes with default values. It's recommended to start "
              "with this, but default input is for guidance only."},
             {"Clicking the 'Clear' button will reset all input fields on that sheet."},
             {"The 'Set these values as default' button allows the user to overwrite the input sheet's default "
              "values with the current data."},
         }},
        {29,
         "-: USER GUIDE [2 OF 2] :- ",
         {
             {"The 'Restore factory settings' button populates the input sheet with the original default values "
              "provided by the software."},
             {"When the Export output to PDF format checkbox (on the Material Grades input form) is selected, the "
              "software automatically combines all generated output sheets into a single PDF in the correct "
              "sequence, starting from the first sheet. The PDF uses the same naming convention as the DXF files "
              "and is saved in the same folder as the software for easy access and identification."},
             {"Right clicks on sheet tabs have been disabled."},
             {"Guidance for each input sheet is accessible through the 'I need help' button."},
         }},
        {28,
         "-: ZIZ ODUVUVER [1 OF 2] :- ",
         {
             {"This innovative automated design tool for ZIZ oduvuver/ column design employs a groundbreaking "
              "algorithm to achieve the most cost-effective design, incorporating material rates for concrete, "
              "reinforcing steel, and formwork."},
             {"Handles up to 51 support joints and 251 load combinations (LCs) in a single run."},
             {"All governing LCs are selected automatically by the software."},
             {"Transforms reactions from structure global to pedestal local axes with a click."},
             {"Automatically determines effective length factors for both bending axes, taking into account the "
              "user-selected end restraints."},
             {"Recognizes tie-beams by considering the translational restraints chosen by the user for the "
              "pedestal top, and omits the reactions transferred directly to tie-beams."},
             {"Provides the choice to enlarge the pedestal size either in an economical or uniform manner."},
         }},
        {28,
         "-: ZIZ ODUVUVER [2 OF 2] :- ",
         {
             {"Design checks include those for 'compression + bending', 'tension + bending', interaction (for "
              "bi-axial bending), and shear."},
             {"The output consists of meticulous design calculations complete with input summaries, formulas, "
              "illustrative figures, references to design code, and required design checks."},
             {"A comprehensive Bill of Quantities (BOQ), including quantities and pricing for reinforcement bars, "
              "concrete, and formwork, can be incorporated into the design calculations, if required."},
             {"Generates CAD drawing featuring the layout, reinforcement details, and diameter-wise quantities of "
              "rebars."},
             {"A detailed bar bending schedule (BBS) for pedestal reinforcement can be optionally generated by "
              "selecting the corresponding checkbox."},
             {"Retrieve design calculations for any user-specified size selected from successful pedestals listed "
              "in the last output sheet."},
             {"Scores of design options to cover a wide range of structures and industries."},
         }},
    };
    return pages;
}

constexpr const char* kBullet = "\xE2\x80\xA2";  // U+2022

// ---- the interface lock ------------------------------------------------------------

constexpr const char* kPlyBar = "Ply";
constexpr const char* kControlToolboxBar = "Control Toolbox";
constexpr const char* kWorkbookTabsBar = "Workbook tabs";

// False when the program's workbook has gone: the host closed it while a
// box was open.  Nothing else may then take the active workbook's place
// during the open, whose boxes are all modal.
bool programWorkbookStillOpen() {
    // Both pointers are checked before the comparison; the workbook counts as still open only
    // while it remains the active one.
    host::Application* a = engine::engine().app;
    host::Workbook* wb = engine::engine().thisWorkbook;
    return a != nullptr && wb != nullptr && a->activeWorkbook() == wb;
}

// The fresh start's emptying of "FormData": A1:AX100, both corners taken
// from the sheet itself; and the close's A1:O200.
void emptyFormData(std::int32_t lastRow, std::int32_t lastColumn) {
    // Goes through programWorkbook(), never the active workbook; (100, 50) covers A1:AX100 and
    // (200, 15) covers A1:O200.
    host::Sheet& sheet = programWorkbook().sheet(kFormDataSheet);
    sheet.range(sheet.cells(1, 1), sheet.cells(lastRow, lastColumn))->setValue(Variant(""));
}

}  // namespace

// For page 1 the text is 26 spaces, the heading, three CR LF pairs, then each item as a bullet and
// a space, with two pairs between items and one between lines of an item; page 0 or 7 gives "".
std::string InformationPageText(int page) {
    const auto& pages = informationPages();
    if (page < 1 || page > static_cast<int>(pages.size())) return "";
    const InformationPage& p = pages[static_cast<std::size_t>(page - 1)];
    const std::string& br = CrLf();
    std::string text(static_cast<std::size_t>(p.indent), ' ');
    text += p.heading;
    text += br + br + br;
    for (std::size_t i = 0; i < p.items.size(); ++i) {
        if (i > 0) text += br + br;
        text += kBullet;
        text += ' ';
        for (std::size_t j = 0; j < p.items[i].size(); ++j) {
            if (j > 0) text += br;
            text += p.items[i][j];
        }
    }
    return text;
}

bool OpenCompleted() { return gOpenCompleted; }

// ---- open ------------------------------------------------------------------------------

void Workbook_Open() {
    // Cleared first, so a close during the pages, or after an open that stops on an error, finds
    // it false and leaves "FormData" as it is.
    gOpenCompleted = false;
    {
        // The lock-down: each setting is tried on its own.
        Resume r("Workbook_Open");
        r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
        InitMsg();
        // Repeated after InitMsg, so screen updating is off going into the remaining lock steps
        // whatever state InitMsg left.
        r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
        r.step("DisplayAlerts", [] { hostApp().setDisplayAlerts(false); });
        // False disables the two command bars and hides the headings; the close and the
        // deactivation pass true.
        const bool lock = false;
        r.step("Ply", [lock] { hostApp().setCommandBarEnabled(kPlyBar, lock); });
        r.step("Control Toolbox", [lock] { hostApp().setCommandBarEnabled(kControlToolboxBar, lock); });
        r.step("Ribbon", [] { hostApp().executeExcel4Macro(kRibbonHideMacro); });
        r.step("DisplayHeadings", [lock] { hostApp().setDisplayHeadings(lock); });
    }

    // From here on the first error ends the open.
    hostApp().setDisplayFullScreen(true);
    hostApp().setWindowState(host::xlMaximized);
    ShowOnlyMainSheet();

    // Each page goes through ShowNotePage; an answer other than OK asks for a close, and when that
    // close did not take effect the loop goes on to the next page.
    for (int page = 1; page <= kInformationPageCount; ++page) {
        gMessageText = Variant(InformationPageText(page));
        ShowNotePage(gMessageText, gMessageInformationOkCancel);
        // A cancelled page whose close went through: nothing is left to
        // open, and no other workbook is to be touched.
        if (!programWorkbookStillOpen()) return;
    }

    // The forms are loaded before the question, so both branches below run with them loaded.
    LoadAllForms();
    gMessageText = Variant(kRestoreQuestion);
    std::string answerCode;
    AskOpenWithLastData(gMessageText, gMessageQuestionYesNo, answerCode);

    // Any answer but Yes lands here, since AskOpenWithLastData maps everything else to
    // kAnswerAfresh.
    if (answerCode == kAnswerAfresh) {
        outputs::DeleteOutSheets();
        emptyFormData(100, 50);
        ClearUserForms();
        ClearComboBoxes();
        ClrSupRea();
        host::Sheet& bbs = programWorkbook().sheet(kBbsMasterSheet);
        for (const char* address : {"I1:I6", "O1:O6", "Q1:Q6", "A9:P158"}) bbs.range(address)->setValue(Variant(""));
        // The effective-length pages' factor tables back to their presets,
        // so that the default choices below meet filled tables.
        ResetEffLenForms();
        DisableDimStyFouCol8();
        SetDefaultOptions();
        HideShowForm(0, kProjectPage);
    } else {
        persist::DataLoadAll();
        HideShowForm(1, kMaterialsPage);
    }
    // Runs on both paths after the data or defaults are in place and before the flag is set, so an
    // error here leaves the open incomplete.
    FillAllCombos();
    gOpenCompleted = true;
}

void ShowNotePage(const Variant& messageText, const Variant& style) {
    Resume r("ShowNotePage");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    r.set("MsgBox", gMessageAnswer,
          [&] { return hostApp().msgBox(CStr(messageText), CLng(style), gMessageTitle); });
    // Only vbOK ends the page; Cancel or the close button goes on to close the program's workbook,
    // and Workbook_Open then checks whether the close really happened.
    if (gMessageAnswer == host::vbOK) return;
    // Cancel, or the box's close button.
    r.step("Close", [] { programWorkbook().close(); });
}

void AskOpenWithLastData(const Variant& messageText, const Variant& style, std::string& answerCode) {
    Resume r("AskOpenWithLastData");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    r.set("MsgBox", gMessageAnswer,
          [&] { return hostApp().msgBox(CStr(messageText), CLng(style), gMessageTitle); });
    answerCode = gMessageAnswer == host::vbYes ? kAnswerContinue : kAnswerAfresh;
}

// ---- close, activation, deactivation ---------------------------------------------

void Workbook_BeforeClose() {
    // gWorkbookClosing stops a close event raised during this one from running the save again; it
    // is reset only at the very end.
    if (gWorkbookClosing) return;
    // A HostError anywhere in this block skips its remaining steps, possibly leaving
    // gOpenCompleted set, and goes straight to giving the interface back.
    try {
        gWorkbookClosing = true;
        // Events are off so the sheet writes and unloading below raise no further workbook events.
        hostApp().setEnableEvents(false);
        hostApp().setScreenUpdating(false);
        hostApp().setDisplayAlerts(false);
        CancelOnTime();
        // Only a completed open's pages hold inputs to keep; the A1:O200 block is emptied before
        // DataSaveAll writes into it.
        if (gOpenCompleted) {
            emptyFormData(200, 15);
            persist::DataSaveAll();
        }
        UnloadLoadedForms();
        // "FormData" now holds the inputs; pages loaded again from here on
        // would be fresh ones, which must not overwrite them.
        gOpenCompleted = false;
    } catch (const HostError&) {
        // On to the restore.
    }
    // Each give-back step is tried on its own, so one failing setting does not keep the others
    // locked.
    Resume r("Workbook_BeforeClose");
    r.step("DisplayAlerts", [] { hostApp().setDisplayAlerts(true); });
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(true); });
    r.step("EnableEvents", [] { hostApp().setEnableEvents(true); });
    r.step("Interactive", [] { hostApp().setInteractive(true); });
    // Headings belong to a window, so they are set only when test reports an active window.
    if (r.test("ActiveWindow", [] { return hostApp().hasActiveWindow(); }))
        r.step("DisplayHeadings", [] { hostApp().setDisplayHeadings(true); });
    r.step("Ply", [] { hostApp().setCommandBarEnabled(kPlyBar, true); });
    r.step("Workbook tabs", [] { hostApp().setCommandBarEnabled(kWorkbookTabsBar, true); });
    r.step("Control Toolbox", [] { hostApp().setCommandBarEnabled(kControlToolboxBar, true); });
    r.step("Ribbon", [] { hostApp().executeExcel4Macro(kRibbonShowMacro); });
    gWorkbookClosing = false;
}

void Workbook_Activate() {
    // Does nothing while gWorkbookClosing is set, so the lock is not put back while the close is
    // giving the interface back.
    if (gWorkbookClosing) return;
    try {
        // A pending cut or copy returns before any lock step and before the final screen-updating
        // step, leaving the host's state as it is.
        if (hostApp().cutCopyMode() != 0) return;
        hostApp().setScreenUpdating(false);
        const bool lock = false;
        hostApp().setCommandBarEnabled(kPlyBar, lock);
        hostApp().setCommandBarEnabled(kControlToolboxBar, lock);
        hostApp().executeExcel4Macro(kRibbonHideMacro);
        if (hostApp().hasActiveWindow()) hostApp().setDisplayHeadings(lock);
    } catch (const HostError&) {
        // On to the last step.
    }
    // Reached after the lock steps or after a HostError among them, but not after the early return
    // above.
    hostApp().setScreenUpdating(true);
}

// Gives back the same settings as the close, each tried on its own, with the headings handled
// last.
void Workbook_Deactivate() {
    Resume r("Workbook_Deactivate");
    r.step("DisplayAlerts", [] { hostApp().setDisplayAlerts(true); });
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(true); });
    r.step("EnableEvents", [] { hostApp().setEnableEvents(true); });
    r.step("Interactive", [] { hostApp().setInteractive(true); });
    r.step("Ply", [] { hostApp().setCommandBarEnabled(kPlyBar, true); });
    r.step("Workbook tabs", [] { hostApp().setCommandBarEnabled(kWorkbookTabsBar, true); });
    r.step("Control Toolbox", [] { hostApp().setCommandBarEnabled(kControlToolboxBar, true); });
    r.step("Ribbon", [] { hostApp().executeExcel4Macro(kRibbonShowMacro); });
    if (r.test("ActiveWindow", [] { return hostApp().hasActiveWindow(); }))
        r.step("DisplayHeadings", [] { hostApp().setDisplayHeadings(true); });
}

void UnloadLoadedForms() {
    Resume r("UnloadLoadedForms");
    std::int32_t count = 0;
    // When the count cannot be read, nothing is unloaded.
    if (!r.set("UserForms.Count", count, [] { return hostApp().userForms().count(); })) return;
    // The last loaded first.  Each index is tried once, so a page that
    // refuses to go stays loaded and the walk still ends.
    for (std::int32_t i = count - 1; i >= 0; --i) {
        std::int32_t now = 0;
        if (!r.set("UserForms.Count", now, [] { return hostApp().userForms().count(); })) return;
        if (now <= 0) return;
        // The count is read again each pass because unloading shrinks the collection, and clamping
        // keeps i valid; with three pages whose last refuses, i = 2 fails, i = 1 still sees three
        // and unloads index 1, i = 0 unloads index 0, leaving one page after three tries.
        if (i >= now) i = now - 1;
        host::UserForm* page = nullptr;
        // An item that cannot be fetched is skipped rather than ending the walk.
        if (!r.set("UserForms.Item", page, [i] { return &hostApp().userForms().item(i); })) continue;
        r.step("Unload", [page] { hostApp().userForms().unload(*page); });
    }
}

}  // namespace kb::shell
