// Saving an in-memory workbook as an .xlsx file.
//
// The workbook is written with libxlsxwriter, then the package is finished
// with libzip where the library has no way to say what the host models:
//   - numbers are stored at full precision (the shortest text that reads
//     back to the same double), error values as error cells (t="e"), never
//     as formulas; texts are always text cells, a literal "_xHHHH_" in a
//     text is protected so that it reads back as itself;
//   - the quote-prefix mark (xf quotePrefix), very hidden sheets, the page
//     set-up (zoom or fit-to, paper, orientation, margins, centring,
//     gridlines) and print areas (_xlnm.Print_Area, unions included);
//   - exact column widths (the stored width is the width in characters
//     plus the 5-pixel padding at 7 pixels a character) and row heights;
//   - a drawing per sheet with its shapes at absolute positions: a picture
//     shape with a readable PNG, JPEG or GIF file embeds that image; a
//     picture shape without one becomes an empty rectangle; a text box
//     keeps its name and text (one paragraph a line);
//   - the sheet's ActiveX controls, which a package cannot hold as real
//     ActiveX without a binary part: they are kept as text in the entry
//     "kestrabel/controls/<worksheet part>.txt" ("sheet1.txt" for
//     xl/worksheets/sheet1.xml), in the page-definition control syntax with
//     each control's current state as its initial values (content type
//     text/plain).  readXlsx builds them back;
//   - the workbook's pages (MemWorkbook::pages), each in its definition
//     text, in the entries "kestrabel/pages/<n>.page" (see xlsx_common.h).
// A name ending in ".xlsm" gets the macro-enabled workbook content type
// (without a macro project).
//
// The file appears complete or not at all.  Failures raise HostError 1004
// "Cannot save '<path>': <reason>.".
#pragma once

#include <string>

#include "mem/book.h"

namespace kb::files {

void writeXlsx(const mem::MemWorkbook& workbook, const std::string& path);

// For MemWorkbook::setSaver: writes the workbook to its FullName (a
// workbook never saved to a file raises 1004).
mem::MemWorkbook::Callback xlsxSaver();

// The temporary files a save writes first are named kSaveFilePrefix, the
// writer's process id, "-" and six characters.  Removes those in the folder
// whose process is gone (a runner that died while saving); a file of a
// living process is another runner's save in progress and is left alone.
// Each save does this first, in the system's temporary folder.
constexpr const char* kSaveFilePrefix = "kestrabel-save-";
void RemoveOrphanedSaveFiles(const std::string& folder);

}  // namespace kb::files
