// Legacy workbooks (.xls, the binary format of the 97-2003 versions): the
// cells of the first worksheet, read with libfreexl and opened read-only as
// an in-memory workbook.
//
// What is read: the first worksheet's name and the values of its cells.
// Numbers become Doubles and texts Strings (UTF-8); date, date-time and time
// cells become their serial numbers (days since the workbook's date origin)
// with a matching number format.  Nothing else is taken: no other sheet, no
// formatting, no name, no macro, no link.  No formula is ever evaluated;
// the library does not hand over the results stored with formula cells, so
// those cells read as empty.  The library reports boolean and error cells
// as whole numbers (TRUE and errors as 1, FALSE as 0); they are read so.
//
// Safety.  A crafted file can make the library misbehave (it trusts the
// sheet dimensions a file claims), so the file is parsed in a child process
// with its address space and processor time bounded; the child hands the
// cells over through a pipe and the parent checks what it receives against
// the bounds below.  Only regular files up to the size bound are read.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mem/events.h"

namespace kb::mem {
class MemApplication;
class MemWorkbook;
}  // namespace kb::mem

namespace kb::files {

class XlsReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct XlsLimits {
    std::uint64_t maxFileBytes = 64u << 20;
    std::uint64_t maxCells = 4'000'000;          // cells with a value
    std::uint64_t maxTextBytes = 256u << 20;     // all texts together
    std::uint64_t childAddressSpace = 1u << 30;  // added to what the process already maps
    unsigned childCpuSeconds = 60;
};

enum class XlsCellKind : std::uint8_t { Number, Text, Date, DateTime, Time };

struct XlsCell {
    std::uint32_t row = 0;     // 1-based
    std::uint32_t column = 0;  // 1-based
    XlsCellKind kind = XlsCellKind::Number;
    double number = 0;         // Number and the date kinds (serial number)
    std::string text;          // Text
};

struct XlsSheet {
    std::string name;
    bool date1904 = false;
    std::vector<XlsCell> cells;  // by row, then column
};

// Reads the first worksheet.  Throws XlsReadError with a message that
// names the fault ("the file is not a legacy workbook", ...).
XlsSheet readFirstXlsWorksheet(const std::string& path, const XlsLimits& limits = {});

// The first worksheet as a workbook: named after the file, its full path the
// file's absolute path, one sheet with the cells, marked saved.  A workbook
// opened for writing cannot be saved back either (1004).
std::unique_ptr<mem::MemWorkbook> loadXlsWorkbook(mem::MemApplication& app, mem::EventBus& bus,
                                                   const std::string& path, bool readOnly,
                                                   const XlsLimits& limits = {});

// Registers loadXlsWorkbook for ".xls" with the application.
void registerXlsLoader(mem::MemApplication& app);

// Serial number of a date text as the library hands it over
// ("YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS"), for the 1900 or the
// 1904 date system; false when the text is not of that form.
bool xlsDateSerial(const std::string& text, XlsCellKind kind, bool date1904, double& serial);

}  // namespace kb::files
