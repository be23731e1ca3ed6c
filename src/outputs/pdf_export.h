// The PDF of a run: the output sheets of the program's workbook printed into
// one file beside the workbook, named after the member designation.
//
// The sheets, in this order: every worksheet whose name begins with "Out"
// (exact case), in tab order, except "Out_BBS", and "Out_CB4" only for design
// code 3 (EU); then "Out_BBS" and "Summary" when they exist.  Each is shown
// for the export and given one of three page set-ups (PageProfile), the
// schedule and the summary a print area of their own; afterwards every
// listed sheet gets its former visibility back.
//
// The file: JoinInFolder(workbook folder, SafeFileNameComponent(Trim(
// designation)) + ".pdf"), "P0.pdf" for an empty designation.  The export
// goes to a new, uniquely named file in the same folder, which replaces the
// target by a rename only once the export has succeeded; on any failure the
// new file is removed and an earlier PDF stays as it was.  A target held open
// by another program fails with 70 before anything is written, and a
// folder standing at the target's path with 75 and the text that names it
// (shell::FolderInTheWayMessage).  Nothing here starts a program: the
// export never opens the file afterwards.
#pragma once

#include <string>

#include "host/host.h"

namespace kb::outputs {

// One page set-up, applied in this order: Zoom False, FitToPagesWide 1,
// FitToPagesTall (1, or False for as many pages as needed), PaperSize,
// Orientation, CenterHorizontally True, CenterVertically, the left, right,
// top and bottom margins (inches, set in points), and PrintGridlines from the
// active window's gridlines (errors ignored).
struct PageProfile {
    bool oneTall;
    std::int32_t paperSize;    // 9 A4, 8 A3
    std::int32_t orientation;  // 1 portrait, 2 landscape
    bool centerVertically;
    double leftInches, rightInches, topInches, bottomInches;
};

constexpr PageProfile kCalculationProfile{true, 9, 1, true, 0.75, 0, 0.5, 0};
constexpr PageProfile kScheduleProfile{false, 9, 2, false, 0.5, 0.5, 0.5, 0.5};
constexpr PageProfile kSummaryProfile{false, 8, 2, false, 0.5, 0.5, 0.5, 0.5};

// The schedule's last row: the print area never reaches further.
constexpr std::int32_t kScheduleLastRow = 158;

void ApplyPageProfile(host::Application& app, host::PageSetup& page, const PageProfile& profile);

// The print area of "Out_BBS": A1 to (the last of the unbroken run of
// filled column-B cells from row 9, at most row 158; the last filled column
// of row 1), or "" when B9 is empty.  A cell counts as filled when its value
// as text is not empty (spaces count).
std::string ScheduleArea(host::Sheet& sheet);
// The print area of "Summary": A1 to (the last of the unbroken run of
// column-A cells from row 5 that are not blank after trimming spaces;
// column X), or "" when A5 is blank.
std::string SummaryArea(host::Sheet& sheet);

// The PDF's file name for a member designation.
std::string PdfFileName(const std::string& memberDesignation);
// The folder the PDF goes to: the program's workbook's ("" for a workbook
// never saved, which gets no PDF).  The design run's check of its output
// folder asks this too.
std::string PdfFolder();
// JoinInFolder(folder, PdfFileName(memberDesignation)).
std::string PdfFilePath(const std::string& folder, const std::string& memberDesignation);

// Exports the PDF (see above).  Warnings (host's own title, style 48): no
// sheet qualifies; the workbook was never saved.  A failure shows "Error: "
// and its description (style 16, "PDF Export Failed").  After a successful
// export with progressMessages, "Output PDF created and saved at:", CR LF
// and the path go through the message service (information style).  On
// return: the listed sheets' visibility as before, the workbook's first
// sheet selected, alerts and screen updating on.
void SaveOutputPdf(const std::string& memberDesignation, bool progressMessages);

}  // namespace kb::outputs
