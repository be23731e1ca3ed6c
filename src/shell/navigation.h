// Page navigation and sheet visibility.  One page is shown at a time, by
// name and modeless, every other loaded page hidden; with it the worksheets
// take one of three visibility states:
//   main only  "ZIZ Oduvuver" alone (ShowOnlyMainSheet; HideShowForm 0);
//   one sheet  the named worksheet alone (GoToSheet);
//   outputs    "ZIZ Oduvuver", "Summary" and every "Out" sheet, "Out_CB4"
//              only for design code 3 (SetOutSheVis; HideShowForm non-0).
// Every other sheet is hidden.  All sheets are those of the program's own
// workbook, never whatever workbook the user has made active.
//
// Hiding the active sheet makes the host activate another one and raise the
// workbook's sheet-activation event while the navigation is still running.
// That event is ignored while a navigation procedure runs: the procedure
// that is running decides the final state.
#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"
#include "host/host.h"
#include "shell/pages.h"

namespace kb::shell {

constexpr const char* kMainSheet = "ZIZ Oduvuver";
constexpr const char* kSummarySheet = "Summary";
constexpr const char* kReactionSheet = "Support Reactions";
constexpr const char* kOutputPrefix = "Out";
constexpr const char* kOutputCB4 = "Out_CB4";

// True when the name begins with "Out" (case-sensitive).
bool IsOutputSheetName(const std::string& name);

// outSheets 0: the main-only state, else the outputs state; then the loaded
// page named formName is shown and every other loaded page hidden.  A name
// that no loaded page bears leaves every page hidden.
void HideShowForm(std::int16_t outSheets, const std::string& formName);
// Hides all pages and makes the worksheet the only visible sheet;
// gLoopIndexI is left one past the number of sheets.
void GoToSheet(const std::string& sheetName);
void HideAllForms();
void ShowOnlyMainSheet();
void SetOutSheVis();
// Loads the thirteen pages in kPageLoadOrder; none is shown.
void LoadAllForms();

// The next five have no error handling of their own: a failing host call
// ends them and passes to the caller.
// The loaded page whose Name is formName, else nullptr; never loads one.
host::UserForm* GetLoadedForm(const std::string& formName);
// True when a loaded page is the materials page; never creates it.
bool IsMatLoaded();
// True when at least one page is loaded.
bool LoadedFormCount();
bool AnyFormVisible();
void ShowModeless(host::UserForm* page);
// Shows the materials page (main-only state) when no page is visible.
void ReshowMat();
// The selection event of the "ZIZ Oduvuver" sheet: shows the materials page
// when no page is visible (not during the workbook close).
void MainSheetSelectionChange(host::Range* target);
// The workbook's sheet-activation event: an "Out" sheet or "Summary" hides
// the materials page, "ZIZ Oduvuver" shows it with the output sheets.
void Workbook_SheetActivate(host::Sheet* sheet);
// Shows the materials page (loading it when needed) with the output sheets
// when no page is visible; not during the workbook close.
void ShowMatIfNone(const Variant& unused);

// True while a navigation procedure is running.
bool NavigationRunning();

}  // namespace kb::shell
