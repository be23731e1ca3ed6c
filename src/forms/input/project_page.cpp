/*
 * Handlers of the project-information page, each working on the page it is given. The revision
 * tick handler keeps the three rows consistent from the row that changed onwards. Skip and Clear
 * empty the text boxes through ClearForm. The logo picker and Clear share gLogoPath, and Clear
 * also empties the saved cell on "FormData". Next runs the designation and revision checks, and
 * runs the presence check only after they pass. Most host calls run as named steps of the
 * PageProc's Resume.
 */
#include "forms/input/project_page.h"

#include "core/convert.h"
#include "engine/engine.h"
#include "engine/logo_path.h"
#include "engine/publics.h"
#include "forms/input/input_texts.h"
#include "forms/page_frame.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/resets.h"

namespace kb::forms::input {

namespace {

constexpr const char* kFormDataSheet = "FormData";
constexpr std::int32_t kLogoPathColumn = 100;  // CV1 of "FormData"
constexpr int kRevisionRows = 3;

void enableFields(PageControls& c, int row, bool on) {
    for (const char* stem : kRevisionFields) c.enable(RevisionControl(stem, row).c_str(), on);
}

}  // namespace

// No separator is added, so ("txtPreDat", 3) gives "txtPreDat3".
std::string RevisionControl(const char* stem, int row) { return stem + std::to_string(row); }

void ProInf_chkSki_Click(host::UserForm& page) {
    PageProc p("chkSki_Click", page);
    shell::InitMsg();
    // Only ticking clears the boxes; unticking Skip leaves them as they are.
    if (p.own.ticked("chkSki")) p.r.step("ClearForm", [&] { shell::ClearForm(page); });
}

void ProInf_chkYesNo_Click(host::UserForm& page, int row) {
    const std::string self = RevisionControl("chkYesNo", row);
    PageProc p("chkYesNo_Click", page);
    PageControls& c = p.own;
    // Each later row's box is unticked first; a box that changes runs its
    // own row's handler inside the assignment.
    auto untickLater = [&] {
        for (int later = row + 1; later <= kRevisionRows; ++later)
            c.set(RevisionControl("chkYesNo", later).c_str(), Variant(false));
    };
    if (c.ticked(self.c_str())) {
        untickLater();
        // Ticking row 1 enables row 2's box and disables row 3's; ticking row 2 enables row 3's;
        // ticking row 3 touches no other box.
        if (row + 1 <= kRevisionRows) c.enable(RevisionControl("chkYesNo", row + 1).c_str(), true);
        if (row + 2 <= kRevisionRows) c.enable(RevisionControl("chkYesNo", row + 2).c_str(), false);
        c.caption(self.c_str(), "Y");
        enableFields(c, row, true);
    } else {
        untickLater();
        c.caption(self.c_str(), "N");
        // The unticked row's five fields are emptied before they are disabled below.
        for (const char* stem : kRevisionFields) c.empty(RevisionControl(stem, row).c_str());
        for (int later = row + 1; later <= kRevisionRows; ++later)
            c.enable(RevisionControl("chkYesNo", later).c_str(), false);
        enableFields(c, row, false);
    }
}

void ProInf_cmdBroLog_Click(host::UserForm&) {
    // No error handling: the first failing host call ends the picker.
    try {
        host::FileDialog& dialog = engine::hostApp().fileDialog(host::msoFileDialogFilePicker);
        dialog.setTitle(shell::kMessageTitle);
        dialog.setInitialView(kLargeIconsView);
        dialog.clearFilters();
        dialog.addFilter(kLogoFilterDescription, kLogoFilterPattern);
        dialog.setAllowMultiSelect(false);
        // Any other return of show leaves gLogoPath as it was; item 1 is the single selection that
        // setAllowMultiSelect(false) permits.
        if (dialog.show() == -1) gLogoPath = dialog.selectedItem(1);
    } catch (const HostError&) {
    }
}

void ProInf_cmdCle_Click(host::UserForm& page) {
    PageProc p("cmdCle_Click", page);
    p.r.step("ClearForm", [&] { shell::ClearForm(page); });
    gLogoPath.clear();
    p.r.step("FormData CV1", [] {
        engine::programWorkbook().sheet(kFormDataSheet).cells(1, kLogoPathColumn)->setValue(Variant(""));
    });
}

void ProInf_cmdHel_Click(host::UserForm&) { ShowTips("cmdHel_Click", ProjectTips(), TipsFlag::Cleared); }

void ProInf_cmdNex_Click(host::UserForm& page) {
    PageProc p("cmdNex_Click", page);
    gErrorFlag = 0;
    if (p.own.ticked("chkSki")) {
        shell::HideShowForm(0, shell::kDesignCodePage);
        return;
    }
    ProInf_InpVal(page);
    // A failure in InpVal has set gErrorFlag to 1 and shown its message, so ChkAnyInp does not run
    // and the page stays.
    if (gErrorFlag == 1) return;
    ProInf_ChkAnyInp(page);
}

}  // namespace kb::forms::input
