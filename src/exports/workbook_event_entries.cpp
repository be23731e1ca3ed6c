// Entries of the workbook's open, close, activation and deactivation events
// and of the procedures that serve them.  Workbook events receive the
// workbook first, then the event's own arguments; by-reference arguments
// are written back.
#include <string>

#include "core/convert.h"
#include "exports/entry.h"
#include "shell/workbook_events.h"

namespace kb::exports {

namespace {

// [workbook]
void workbookOpen(Args&) { shell::Workbook_Open(); }

// [workbook, Cancel]: Cancel is never set, so the close always goes on.
void workbookBeforeClose(Args&) { shell::Workbook_BeforeClose(); }

void workbookActivate(Args&) { shell::Workbook_Activate(); }

void workbookDeactivate(Args&) { shell::Workbook_Deactivate(); }

// [message text, style]
void showNotePage(Args& a) { shell::ShowNotePage(a[0], a[1]); }

// [message text, style, answer code (by reference)]
void askOpenWithLastData(Args& a) {
    std::string answer = CStr(a[2]);
    shell::AskOpenWithLastData(a[0], a[1], answer);
    a[2] = Variant(answer);
}

void unloadLoadedForms(Args&) { shell::UnloadLoadedForms(); }

}  // namespace

}  // namespace kb::exports

KB_PROC(Workbook_Open, kb::exports::workbookOpen)
KB_PROC(Workbook_BeforeClose, kb::exports::workbookBeforeClose)
KB_PROC(Workbook_Activate, kb::exports::workbookActivate)
KB_PROC(Workbook_Deactivate, kb::exports::workbookDeactivate)
KB_PROC(ShowNotePage, kb::exports::showNotePage)
KB_PROC(AskOpenWithLastData, kb::exports::askOpenWithLastData)
KB_PROC(UnloadLoadedForms, kb::exports::unloadLoadedForms)
