// Workbook source folders: a workbook kept as text files, opened by the
// in-memory host as a new, never-saved workbook (its Path is "").
//
// A folder holds:
//   workbook.txt      the manifest (below)
//   <sheet files>     one sheet-data file per sheet (the sheet-data format,
//                     see sheetdata.h: cells, formats, shapes and the
//                     sheet's ActiveX controls), named by the manifest
//   pages/*.page      the page definitions (user forms), one file a page;
//                     the folder may be missing
//
// The manifest: one item a line; blank lines and '#' comments are ignored;
// texts with blanks are written in double quotes (escapes \" \\ \n \r \t).
//
//   workbook "Name.xlsm"
//       The workbook's name (optional; default: the folder's name + ".xlsm").
//   sheet "Sheet name" code=CodeName [visible=yes|hidden|veryhidden] [data=FILE]
//       One sheet, in tab order.  code is the sheet's code name (the prefix of
//       its event entries); without it the sheet takes a fresh "Sheet<n>".
//       visible also takes -1, 0 and 2.  data is a path relative to the
//       folder; without it the sheet starts empty.
//   active "Sheet name"
//       The active sheet when the workbook opens (optional; default: the
//       first visible sheet).
//
// Example:
//   workbook "TestBook.xlsm"
//   sheet "Data" code=shData data=data.sheet
//   sheet "Input" code=shInput data=input.sheet
//   sheet "Spare" code=shSpare visible=hidden
//   active "Data"
//
// An overlay folder may stand beside the source (tables generated at build
// time): a sheet for which the overlay holds "<sheet name>.sheet" takes its
// data from that file instead of the manifest's data file (or instead of
// starting empty).  Files there that name no sheet are not read.
//
// Every fault (a missing file, an unknown key, a duplicate sheet, a hidden
// active sheet, no visible sheet) throws WorkbookSourceError whose message
// starts with "file:line: " where a line is concerned.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "host/host.h"
#include "mem/events.h"
#include "mem/pagedef.h"

namespace kb::mem {

class MemWorkbook;

class WorkbookSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name of the manifest inside a source folder.
constexpr const char* kManifestName = "workbook.txt";

struct WorkbookSource {
    std::unique_ptr<MemWorkbook> workbook;
    PageCatalogue pages;
};

// Reads a source folder into a workbook (raising its events on `bus`) and
// the catalogue of its pages, which the workbook carries as well
// (MemWorkbook::pages).  The workbook is marked saved and, when asked,
// read-only.  overlay: a folder of sheet-data files as above ("" for none).
WorkbookSource loadWorkbookSource(host::Application& app, EventBus& bus, const std::string& folder,
                                  bool readOnly, const std::string& overlay = "");

}  // namespace kb::mem
