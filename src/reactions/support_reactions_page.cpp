/*
 * The Support Reactions sheet's event handlers: choosing STAAD or ETABS as the source, picking the
 * file, importing, marking minimum and maximum values, clearing, showing the tips, and moving to
 * the previous or next page. Each handler opens a Resume named after its procedure and first turns
 * screen updating off; most sheet actions then run through r.step, r.test or r.set. Messages pass
 * through the globals gMessageText, gErrorFlag and gTempText. cmdPre_Click and cmdNex_Click store
 * the table's counts in gNodeCount and gLoadCombinationCount. cmdNex_Click runs its checks in a
 * fixed order (first row, joint limit, combination limit, cell check) and stops at the first that
 * fails.
 */
#include "reactions/support_reactions_page.h"

#include <cmath>
#include <initializer_list>

#include "core/convert.h"
#include "core/error.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "reactions/case_numbers.h"
#include "reactions/etabs_import.h"
#include "reactions/staad_import.h"
#include "reactions/table_check.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/pages.h"
#include "shell/reaction_sheet.h"

namespace kb::reactions {

using engine::hostApp;

namespace {

host::Sheet& sheet() { return shell::ReactionSheet(); }
// With a null self the handlers act on the sheet returned by shell::ReactionSheet, so they work
// with or without the sheet that raised the event.
host::Sheet& own(host::Sheet* self) { return self != nullptr ? *self : sheet(); }

// The page a message's OK puts the focus on: the module's own sheet.
Object* pageOf(Resume& r, host::Sheet* self) {
    Object* page = self;
    // With no self, page is filled through r.set with the reaction sheet's address, so a message's
    // OK has a page to focus on either way.
    if (page == nullptr) r.set("sheet", page, [] { return static_cast<Object*>(&sheet()); });
    return page;
}

// A check box or option button of the sheet compared with True.
bool ticked(host::Sheet& s, const char* name) { return equals(s.control(name).value(), Variant(true)); }

void screenOff(Resume& r) {
    // Every handler calls this first, inside its own Resume.
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
}

// The message boxes are handed gMessageText after this, so the text must be stored before each box
// is shown.
void setMessage(const std::string& text) { gMessageText = Variant(text); }

// The start-of-table check: fails when A2 or B2 is empty or 0.  All four
// comparisons are made; one that cannot be made (a text against 0) fails
// the check.
bool firstRowMissing(Resume& r) {
    return r.test("start of table", [] {
        const Variant a2 = sheet().cells(2, 1)->value();
        const Variant b2 = sheet().cells(2, 2)->value();
        const bool a2Empty = equals(a2, Variant(""));
        const bool b2Empty = equals(b2, Variant(""));
        const bool a2Zero = equals(a2, Variant(0.0));
        const bool b2Zero = equals(b2, Variant(0.0));
        return a2Empty || b2Empty || a2Zero || b2Zero;
    });
}

// A joint or load-combination number: a whole number from 1 to
// 2,147,483,647 (a number or a text that reads as one).
bool isTableNumber(const Variant& v) {
    // A text counts only when isNumericText accepts it. Then 12 or "12" passes, while 12.5 (its
    // floor differs), 0 and 2147483648 fail.
    if (!(v.isNumber() || (v.isString() && isNumericText(v.stringValue())))) return false;
    const double d = CDbl(v);
    return d >= 1.0 && d <= 2147483647.0 && std::floor(d) == d;
}

// InpVal runs this only after firstRowMissing has passed, so A2 and B2 are known to be neither
// empty nor 0 here.
bool firstRowNumbersWrong(Resume& r) {
    return r.test("first row numbers", [] {
        return !isTableNumber(sheet().cells(2, 1)->value()) || !isTableNumber(sheet().cells(2, 2)->value());
    });
}

// The import of Update.  The STAAD output and ETABS export readers are
// called from here, and only from here.  The table is emptied (ClrSupRea)
// only when the import will write its rows: a refused import leaves the
// table, values and formats, as it was.
enum class ImportSource { Staad, Etabs };
void runImport(ImportSource source) {
    // The importers receive this and run it only just before they write their rows, so a refused
    // import never clears the table.
    const auto emptyTable = [] { shell::ClrSupRea(); };
    if (source == ImportSource::Staad)
        ImportStaad(emptyTable);
    else
        ImportEtabs(emptyTable);
}

// A single-file picker whose first filter is the given pattern and whose second is All Files; the
// chosen path is written to the txtFilePath box.
void browse(const char* title, const char* description, const char* pattern) {
    host::Sheet& s = sheet();
    host::FileDialog& dialog = hostApp().fileDialog(host::msoFileDialogFilePicker);
    dialog.setTitle(title);
    dialog.clearFilters();
    dialog.addFilter(description, pattern, 1);
    dialog.addFilter("All Files", "*.*", 2);
    dialog.setAllowMultiSelect(false);
    // Show returns -1 when a file is chosen. On a cancel the path box keeps its text.
    if (dialog.show() == -1) {
        const std::string path = dialog.selectedItem(1);
        host::Control& box = s.control("txtFilePath");
        box.setText("");
        box.setText(path);
    }
}

// optSTAAD is tested first; when neither option is ticked no dialog opens.
void browseChosen(const char* procedure) {
    Resume r(procedure);
    screenOff(r);
    if (r.test("optSTAAD", [] { return ticked(sheet(), "optSTAAD"); })) {
        r.step("BrowseSTAADFile", [] { BrowseSTAADFile(); });
    } else if (r.test("optETABS", [] { return ticked(sheet(), "optETABS"); })) {
        r.step("BrowseETABSFile", [] { BrowseETABSFile(); });
    }
}

// The table is cleared and the unit lists refilled on every click. The import inputs are then
// enabled if the clicked option is now ticked and disabled otherwise.
void optionClick(const char* procedure, const char* option) {
    Resume r(procedure);
    screenOff(r);
    r.step("ClrSupRea", [] { shell::ClrSupRea(); });
    r.step("FillUnitCombos", [] { shell::FillUnitCombos(); });
    if (r.test(option, [option] { return ticked(sheet(), option); })) {
        r.step("EnaSupReaImp", [] { shell::EnaSupReaImp(); });
    } else {
        r.step("DisSupReaImp", [] { shell::DisSupReaImp(); });
    }
}

// Lines are joined with NewLine between them and none after the last. For example {"a", "", "b"}
// gives "a", a line break, a line break, "b". The empty entries therefore make the blank lines of
// the tips pages.
std::string joinLines(std::initializer_list<const char*> lines) {
    std::string text;
    bool first = true;
    for (const char* line : lines) {
        if (!first) text += NewLine();
        text += line;
        first = false;
    }
    return text;
}

}  // namespace

// The four pages are built once, on the first call, and then kept in the function-local static
// array. Pages are numbered from 1.
const std::string& TipsPage(int page) {
    static const std::string pages[4] = {
        joinLines({
            "                       TIPS FOR THIS SHEET [1 OF 4]",
            "",
            "All design codes supported by this software follow the principles of the Limit State Design (LSD) "
            "methodology.",
            "Accordingly, support reactions entered here must be factored using the load factors specified by the "
            "design code for each primary load case in the load combination (LC).",
            "",
            "Copy the support reactions, along with the corresponding support joints and load combinations (LCs), for "
            "all joints relevant to the pedestal being designed.",
            "These reactions may be imported either from an Excel sheet (pre-arranged by the user) or directly from a "
            "STAAD output file or an ETABS-generated file, both of which are supported for automatic import.",
            "",
            "In the case of ETABS, the software automatically detects and processes Excel (.xlsx, .xls) and text "
            "formats (.txt, .csv, .tsv).",
            "For STAAD, the software requires an analysis output file (.ANL or .TXT) containing the Support Reactions "
            "table.",
        }),
        joinLines({
            "                       TIPS FOR THIS SHEET [2 OF 4]",
            "",
            "One of these options must be selected to enable the corresponding input fields.",
            "Required inputs include the output file path, the list of support joints, and the units of the support "
            "reactions.",
            "Acceptable formats for the 'Joint List' include: (17, 4, 26), (21, 3, 5\xE2\x80\x93" "7), and "
            "(11,8-10,37).",
            "",
            "After entering the file path, joint list, and units, click the 'Update' button.",
            "This action clears any existing data in the table and imports the support reactions from the selected "
            "analysis file.",
            "The update function is enabled only when reactions are being imported from an external output file "
            "(e.g., STAAD or ETABS); otherwise, it remains disabled.",
            "",
            "Unlike STAAD, ETABS outputs load combinations as pure text, e.g., 1.5(DL); 1.2(DL+LL); 0.9DL+1.5EQX.",
            "Since this software works with numeric load combination IDs, it automatically converts them to 1001 "
            "1.5(DL); 1002 1.2(DL+LL); 1003 0.9DL+1.5EQX by assigning a number to each unique combination starting "
            "from 1001.",
        }),
        joinLines({
            "                       TIPS FOR THIS SHEET [3 OF 4]",
            "",
            "The software automatically extracts the LC number from entries in Column B, truncating any additional "
            "text that follows it (such as primary load case numbers, load factors, or notes).",
            "",
            "There is no need for the interchange of forces (e.g., between Fx and Fz) to convert reactions from "
            "structure global axes to pedestal local axes.",
            "This process is automated by the software, depending on the chosen pedestal orientation in 'Column "
            "Orientation' sheet.",
            "",
            "In Column I, enter the allowable stress increase value (as a percentage) corresponding to each LC listed "
            "in Column B, wherever applicable.",
            "For instance, if the LC in cell B2 represents a primary load case (such as wind or seismic) and the "
            "design code permits a 33% increase in allowable stress, you should enter \xE2\x80\x98" "33\xE2\x80\x99 "
            "in cell I2.",
        }),
        joinLines({
            "                       TIPS FOR THIS SHEET [4 of 4]",
            "",
            "Users may assign different stress increase values for different LCs, depending on the requirements of "
            "the design code.",
            "",
            "If no stress increase is applicable to a particular LC, for example, if the provision has already been "
            "incorporated in the structural analysis, you may either leave the cell in Column I blank or enter "
            "\xE2\x80\x98" "0\xE2\x80\x99.",
            "",
            "The checkbox labeled 'Show min./ max. values' highlights the min. (blue) and max. (red) values for all 6 "
            "reactions when selected. It functions as a toggle button, removing the highlights when deselected.",
            "It is essential to recognize that the LCs associated with highlighted values may or may not govern a "
            "design criterion.",
            "",
            "",
            "Note: The software retrieves allowable stress increase values for all LCs exclusively from those entered "
            "for the initial support joint, ignoring values entered for others. ",
            "Consequently, users are not obligated to input identical sets of values for remaining joints.",
        }),
    };
    // A page of 0 or 5 raises before the array is indexed.
    if (page < 1 || page > 4) raise(err::SubscriptOutOfRange);
    return pages[page - 1];
}

// Activating the sheet only resets the message state through InitMsg.
void Worksheet_Activate() {
    Resume r("SupportReactionsSheet.Worksheet_Activate");
    screenOff(r);
    r.step("InitMsg", [] { shell::InitMsg(); });
}

// Either way the table is cleared and STAAD becomes the chosen option. Ticked, both option buttons
// and the import inputs are enabled; unticked, all of them are disabled.
void chkSupReaFroSta_Click(host::Sheet* self) {
    Resume r("SupportReactionsSheet.chkSupReaFroSta_Click");
    screenOff(r);
    r.step("InitMsg", [] { shell::InitMsg(); });
    r.step("ClrSupRea", [] { shell::ClrSupRea(); });
    // Setting optSTAAD when ETABS was chosen runs optSTAAD_Click inside the
    // assignment; the enabled state is the one set last, here.
    if (r.test("chkSupReaFroSta", [self] { return ticked(own(self), "chkSupReaFroSta"); })) {
        r.step("optSTAAD", [] { sheet().control("optSTAAD").setValue(Variant(true)); });
        r.step("optETABS", [] { sheet().control("optETABS").setValue(Variant(false)); });
        r.step("optSTAAD on", [] { sheet().control("optSTAAD").setEnabled(true); });
        r.step("optETABS on", [] { sheet().control("optETABS").setEnabled(true); });
        r.step("EnaSupReaImp", [] { shell::EnaSupReaImp(); });
    } else {
        // STAAD is selected in the unticked branch too, so a later tick always starts from STAAD
        // before the options are enabled.
        r.step("optSTAAD", [] { sheet().control("optSTAAD").setValue(Variant(true)); });
        r.step("optETABS", [] { sheet().control("optETABS").setValue(Variant(false)); });
        r.step("optSTAAD off", [] { sheet().control("optSTAAD").setEnabled(false); });
        r.step("optETABS off", [] { sheet().control("optETABS").setEnabled(false); });
        r.step("DisSupReaImp", [] { shell::DisSupReaImp(); });
    }
    // The focus ends on A2 of the sheet that raised the click, or on the reaction sheet.
    r.step("Activate A2", [self] { own(self).range("A2")->activate(); });
}

void optSTAAD_Click() { optionClick("SupportReactionsSheet.optSTAAD_Click", "optSTAAD"); }

void optETABS_Click() { optionClick("SupportReactionsSheet.optETABS_Click", "optETABS"); }

void cmdFilePath_Click() { browseChosen("SupportReactionsSheet.cmdFilePath_Click"); }

// The mouse position and buttons are ignored: any press on the path box opens the same dialog as
// the browse button.
void txtFilePath_MouseDown(std::int16_t, std::int16_t, float, float) {
    browseChosen("SupportReactionsSheet.txtFilePath_MouseDown");
}

// Neither option ticked means no import source, so the table is only cleared.
void cmdUpdSupRea_Click() {
    Resume r("SupportReactionsSheet.cmdUpdSupRea_Click");
    screenOff(r);
    if (r.test("optSTAAD", [] { return ticked(sheet(), "optSTAAD"); })) {
        r.step("ImportStaad", [] { runImport(ImportSource::Staad); });
    } else if (r.test("optETABS", [] { return ticked(sheet(), "optETABS"); })) {
        r.step("ImportEtabs", [] { runImport(ImportSource::Etabs); });
    } else {
        r.step("ClrSupRea", [] { shell::ClrSupRea(); });
    }
}

void chkShoMax_Click(host::Sheet* self) {
    Resume r("SupportReactionsSheet.chkShoMax_Click");
    screenOff(r);
    r.step("InitMsg", [] { shell::InitMsg(); });
    r.step("TrimCaseNumbers", [] { TrimCaseNumbers(); });
    // The counts here are local and leave gNodeCount and gLoadCombinationCount untouched.
    std::int16_t joints = 0, combinations = 0;
    shell::GetSupReaCou(joints, combinations);
    Object* page = pageOf(r, self);
    if (firstRowMissing(r)) {
        gErrorFlag = 1;
        setMessage(kNeedFirstRowMessage);
        shell::MsgAndFocusNext(page, gMessageText, gMessageCritical);
        return;
    }
    const bool show = r.test("chkShoMax", [self] { return ticked(own(self), "chkShoMax"); });
    // A table beyond the limits is refused before anything is marked (the
    // marking's store holds the largest table only).
    if (show && (joints > shell::kMaxSupportJoints || combinations > shell::kMaxLoadCombinations)) {
        // When both limits are passed, only the joint limit is named; the text is the message
        // followed by the limit, for example kMaxJointsMessage then the value of
        // shell::kMaxSupportJoints.
        setMessage(joints > shell::kMaxSupportJoints ? kMaxJointsMessage + numText(shell::kMaxSupportJoints)
                                                     : kMaxCombinationsMessage + numText(shell::kMaxLoadCombinations));
        shell::MsgAndFocusNext(page, gMessageText, gMessageCritical);
        return;
    }
    // The formatting is cleared whether the box is ticked or not. Ticking therefore redraws the
    // marks on a clean table, and unticking only removes them.
    shell::ClrSupReaFmt(joints, combinations);
    if (show) shell::ShoMinMaxSupRea(joints, combinations);
}

void cmdCle_Click(host::Sheet* self) {
    Resume r("SupportReactionsSheet.cmdCle_Click");
    screenOff(r);
    // Unticking runs chkShoMax_Click now, which removes the marking while
    // the counts still describe the table.
    r.step("chkShoMax", [] { sheet().control("chkShoMax").setValue(Variant(false)); });
    r.step("ClrSupRea", [] { shell::ClrSupRea(); });
    r.step("chkSupReaFroSta", [self] { own(self).control("chkSupReaFroSta").setValue(Variant(false)); });
    r.step("Activate", [self] { own(self).activate(); });
    // A2 is selected after the sheet is activated, so the selection lands on the module's sheet.
    r.step("Select A2", [self] { own(self).range("A2")->select(); });
}

// The four tips pages are shown one after another, each in its own information box, in page order.
void cmdHel_Click() {
    Resume r("SupportReactionsSheet.cmdHel_Click");
    screenOff(r);
    r.step("InitMsg", [] { shell::InitMsg(); });
    for (int page = 1; page <= 4; ++page) {
        setMessage(TipsPage(page));
        shell::MsgBoxApp(gMessageText, gMessageInformation, gErrorFlag);
    }
}

void cmdPre_Click() {
    Resume r("SupportReactionsSheet.cmdPre_Click");
    screenOff(r);
    r.step("TrimCaseNumbers", [] { TrimCaseNumbers(); });
    // These counts go to the globals that later pages read, and they also bound the formatting
    // clear on the next line.
    shell::GetSupReaCou(gNodeCount, gLoadCombinationCount);
    shell::ClrSupReaFmt(gNodeCount, gLoadCombinationCount);
    r.step("Activate A2", [] {
        host::Sheet* active = hostApp().activeSheet();
        // With no active sheet the step raises ObjectVariableNotSet instead of activating a cell.
        if (active == nullptr) raise(err::ObjectVariableNotSet);
        active->cells(2, 1)->activate();
    });
    shell::HideShowForm(0, shell::kDesignCodePage);
}

void cmdNex_Click(host::Sheet* self) {
    Resume r("SupportReactionsSheet.cmdNex_Click");
    screenOff(r);
    r.step("InitMsg", [] { shell::InitMsg(); });
    r.step("TrimCaseNumbers", [] { TrimCaseNumbers(); });
    InpVal();
    // InpVal has already shown its message and set the flag, so Next only stops here.
    if (gErrorFlag == 1) return;
    r.step("Activate A2", [] {
        host::Sheet* active = hostApp().activeSheet();
        if (active == nullptr) raise(err::ObjectVariableNotSet);
        active->cells(2, 1)->activate();
    });
    shell::GetSupReaCou(gNodeCount, gLoadCombinationCount);
    Object* page = pageOf(r, self);
    // The joint limit is checked before the combination limit, so only the first limit passed is
    // reported.
    if (gNodeCount > shell::kMaxSupportJoints) {
        setMessage(kMaxJointsMessage + numText(shell::kMaxSupportJoints));
        shell::MsgAndFocusNext(page, gMessageText, gMessageCritical);
        return;
    }
    if (gLoadCombinationCount > shell::kMaxLoadCombinations) {
        setMessage(kMaxCombinationsMessage + numText(shell::kMaxLoadCombinations));
        shell::MsgAndFocusNext(page, gMessageText, gMessageCritical);
        return;
    }
    // The table's shape and values, cell by cell.
    TableFault bad;
    // The cell-by-cell check runs only after both limits hold. Its result arrives through r.set,
    // and bad.found() tells whether a fault was recorded.
    r.set("CheckReactionTable", bad, [] { return CheckReactionTable(); });
    if (bad.found()) {
        gErrorFlag = 1;
        setMessage(bad.message);
        shell::MsgAndFocusNext(page, gMessageText, gMessageCritical);
        return;
    }
    // For example 3 joints and 12 combinations give "Pedestal will be designed for 3 support
    // joints with 12 load combinations!".
    setMessage("Pedestal will be designed for " + numText(gNodeCount) + " support joints with " +
               numText(gLoadCombinationCount) + " load combinations!");
    shell::MsgBoxApp(gMessageText, gMessageInformation, gErrorFlag);
    // The formatting is cleared only after the check and the confirmation, just before the
    // orientation page is shown.
    shell::ClrSupReaFmt(gNodeCount, gLoadCombinationCount);
    shell::HideShowForm(0, shell::kOrientationPage);
}

// gErrorFlag is reset to 0 first, so a flag left by an earlier failure does not stop a valid
// table. Only one message is shown: a missing first row is reported in place of wrong numbers.
void InpVal() {
    Resume r("SupportReactionsSheet.InpVal");
    screenOff(r);
    r.step("InitMsg", [] { shell::InitMsg(); });
    gErrorFlag = 0;
    const char* message = nullptr;
    if (firstRowMissing(r)) {
        message = kNeedFirstRowMessage;
    } else if (firstRowNumbersWrong(r)) {
        message = kFirstRowNumbersMessage;
    }
    if (message != nullptr) {
        gErrorFlag = 1;
        setMessage(message);
        // The sheet's name goes to gTempText because MsgAndGoToSheet is given the sheet to return
        // to through it.
        gTempText = shell::kReactionSheetName;
        shell::MsgAndGoToSheet(gTempText, gMessageText, gMessageCritical);
    }
}

// A callable form of the start-of-table check, run under its own Resume.
bool FirstRowMissing() {
    Resume r("SupportReactionsSheet.FirstRowMissing");
    return firstRowMissing(r);
}

// The STAAD picker offers .anl, .out and .txt files, and All Files as its second filter.
void BrowseSTAADFile() { browse("Select STAAD Analysis / Output File", "STAAD Files", "*.anl;*.out;*.txt"); }

void BrowseETABSFile() {
    browse("Select ETABS Joint Reactions Export File", "ETABS Files", "*.xlsx;*.xls;*.xlsm;*.txt;*.csv;*.tsv");
}

}  // namespace kb::reactions
