// The workbook's own events: the open (lock-down of the host's interface,
// the six information pages, the restore question, then a fresh start or a
// restore), the close (the inputs kept on "FormData", the pages unloaded,
// the interface given back), and the re-lock and give-back when the user
// moves between workbooks.
//
// The interface lock and its restore:
//   setting                    open    Activate  Deactivate  BeforeClose
//   ScreenUpdating             off     off..on   on          off..on
//   DisplayAlerts              off     -         on          off..on
//   EnableEvents               -       -         on          off..on
//   Interactive                -       -         on          on
//   "Ply", "Control Toolbox"   off     off       on          on
//   "Workbook tabs"            -       -         on          on
//   ribbon                     hidden  hidden    shown       shown
//   headings (active window)   off     off       on          on
//   full screen, maximised     on      -         -           -
//
// Every sheet touched here, and the workbook the close acts on, is the
// program's own workbook, never whatever workbook happens to be active.
//
// Saved inputs are protected: the close empties and rewrites "FormData"
// only while the pages hold the inputs of a completed open.  A close that
// comes while the open is still on its information pages, after an open
// that ended early, or after an earlier close already saved and unloaded
// the pages, leaves "FormData" as it is.
#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"

namespace kb::shell {

constexpr const char* kFormDataSheet = "FormData";
constexpr const char* kBbsMasterSheet = "BBS_Master";
constexpr const char* kRestoreQuestion = "Open application with the data last saved?";
// The answer codes of the restore question: Yes continues with the saved
// data, anything else starts afresh.
constexpr const char* kAnswerContinue = "EEE";
constexpr const char* kAnswerAfresh = "ECE";
// The host's toolbar macro that shows the ribbon; the lock runs it with
// False in place of True.
constexpr const char* kRibbonShowMacro = "SHOW.TOOLBAR(\"Ribbon\", True)";
constexpr const char* kRibbonHideMacro = "SHOW.TOOLBAR(\"Ribbon\", False)";

// The information pages shown at open, in order.
constexpr int kInformationPageCount = 6;
// The text of information page 1..6: the heading line, two empty lines,
// then the items, each a bullet (U+2022) and a space before its text, one
// empty line between items; lines break with CR LF.  "" for another number.
std::string InformationPageText(int page);

// The workbook's open event.  Continues past errors in its lock-down steps;
// from then on the first error ends it.  It ends quietly, too, when a
// cancelled information page has really closed the workbook.
void Workbook_Open();
// Shows one information page; any answer but OK asks the host to close the
// program's workbook.
void ShowNotePage(const Variant& messageText, const Variant& style);
// Asks the restore question; answerCode becomes "EEE" for Yes, else "ECE".
void AskOpenWithLastData(const Variant& messageText, const Variant& style, std::string& answerCode);

// The workbook's before-close event.  Never cancels the close and never
// saves the workbook: whether "FormData" reaches the file is the host's
// close to decide.
void Workbook_BeforeClose();
// Re-locks the interface when the workbook becomes active again (not while
// it closes, nor while a cut or copy is pending).
void Workbook_Activate();
// Gives the interface back when another workbook becomes active.
void Workbook_Deactivate();
// Unloads every loaded page, the last loaded first.  A page that refuses to
// unload stays loaded; the walk still ends.
void UnloadLoadedForms();

// True from the end of a completed open until a close has saved and
// unloaded the pages.
bool OpenCompleted();

}  // namespace kb::shell
