// Opening an .xlsx (or .xlsm) file as an in-memory workbook.
//
// What is read: the worksheets in tab order with their names, code names
// (sheetPr codeName) and visibility, the active sheet; cell values (numbers,
// shared, inline and rich texts with their runs joined, booleans, error
// values, the cached result of a formula, never the formula; dates stay the
// numbers they are stored as); the cell formats the host models (font bold,
// italic, underline, colour, size and name; a solid fill; the four borders;
// the number format; horizontal alignment and wrapping; the quote-prefix
// mark); merged areas, column widths, row heights and the sheet defaults;
// page set-up (paper, orientation, zoom or fit-to, margins, centring,
// gridlines, the print area from the _xlnm.Print_Area name); pictures and
// text boxes of the sheet's drawing; and the sheet's ActiveX controls from
// the package's "kestrabel/controls/<worksheet part>.txt" entries that
// writeXlsx leaves (see xlsx_write.h); the workbook's pages from its
// "kestrabel/pages/<n>.page" entries, parsed as page definitions into the
// catalogue the workbook carries (MemWorkbook::pages; not for imports, see
// the options).  Chart sheets and other non-worksheet sheets are skipped.
//
// Nothing in the file is ever run or followed: macros, external links and
// formulas are ignored; relationship targets resolve inside the package
// only; a text longer than a cell holds (32,767 characters) is refused, and
// a byte that is not UTF-8 reads as U+FFFD; picture bytes are copied to a cache folder under names made from
// their content, never from names found in the file.  The archive is read
// under limits (ArchiveLimits); a file that is not a workbook, is damaged,
// or exceeds a limit is refused with HostError 1004 naming the file; so is
// a faulty page entry or a page defined twice.
//
// Pictures: a picture's bytes (PNG, JPEG or GIF) are written once to the
// cache folder ("<content hash>-<size>.<ext>") and the shape's picture path
// points there.  Pictures of other kinds leave the shape without a picture.
#pragma once

#include <memory>
#include <string>

#include "files/xlsx_common.h"
#include "host/host.h"
#include "mem/events.h"

namespace kb::mem {
class MemApplication;
class MemWorkbook;
}  // namespace kb::mem

namespace kb::files {

// What a file may make the reader hold, beyond the archive's own limits;
// far above any project workbook (42 sheets, a few thousand cells, a dozen
// pages).  A file past a limit is refused with a message naming it.
struct ContentLimits {
    std::size_t maxSheets = 1000;
    std::size_t maxCellsPerSheet = 200'000;
    std::size_t maxCells = 400'000;
    // The texts of all cells together, a shared text counted at every use.
    std::uint64_t maxTextBytes = std::uint64_t{16} << 20;
    // Pictures and text boxes of all sheets.
    std::size_t maxShapes = 10'000;
    // Page entries, the text of one, and the controls of all pages and
    // sheets together.
    std::size_t maxPages = 1000;
    std::uint64_t maxPageBytes = std::uint64_t{1} << 20;
    std::size_t maxControls = 20'000;
};

struct XlsxReadOptions {
    bool readOnly = false;
    ArchiveLimits limits;
    ContentLimits content;
    // Where pictures are kept; "" for defaultPictureFolder().
    std::string pictureFolder;
    // Only the first worksheet (it becomes visible and active).
    bool firstWorksheetOnly = false;
    // Cells, sizes, merges and page set-up only: no drawings, no controls,
    // no pages.  (firstWorksheetOnly reads no pages either.)
    bool cellDataOnly = false;
    // Workbook.Save writes the workbook back to the file (not when read-only).
    bool attachSaver = true;
};

// A folder of the user's own under the temporary directory
// ("kestrabel-pictures-<uid>"), created with owner-only access.
std::string defaultPictureFolder();

// Reads the file into a new workbook (events on `bus`); the workbook is
// marked saved, its FullName is the file's absolute path.
std::unique_ptr<mem::MemWorkbook> readXlsx(const std::string& path, host::Application& app, mem::EventBus& bus,
                                           const XlsxReadOptions& options = {});

// Makes Workbooks.Open (and MemApplication::openProgramWorkbook) read
// ".xlsx" and ".xlsm" files with readXlsx.
void registerXlsxLoader(mem::MemApplication& app);

}  // namespace kb::files
