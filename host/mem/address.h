// A1 references of the in-memory workbook.
//
// Accepted forms, each part of a union separated by ",":
//   "A1", "$A$1", "a1"          one cell (column letters up to XFD, rows up to
//                               1048576; "$" marks are allowed anywhere a
//                               spreadsheet allows them and are ignored)
//   "A1:B2", "B2:A1"            a block (normalised to top-left:bottom-right)
//   "A:I", "$C:$C"              whole columns
//   "3:5", "$7:$7"              whole rows
//   "B2,B7,B14", "A1:B2,D4"     unions of the above
// Anything else (blanks, empty parts, "A0", "XFE1", "A1:C", ...) raises 1004
// "Method 'Range' of object '_Worksheet' failed", as the spreadsheet does.
//
// Formatting gives the absolute form the spreadsheet's Address returns:
// "$A$1", "$A$1:$Q$20", whole columns "$A:$I", whole rows "$3:$5", areas
// joined by ",".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kb::mem {

// One rectangle of cells, 1-based and inclusive.
struct Area {
    std::int32_t top = 1;
    std::int32_t left = 1;
    std::int32_t bottom = 1;
    std::int32_t right = 1;

    std::int32_t rows() const { return bottom - top + 1; }
    std::int32_t columns() const { return right - left + 1; }
    bool contains(std::int32_t r, std::int32_t c) const {
        return r >= top && r <= bottom && c >= left && c <= right;
    }
    bool intersects(const Area& o) const {
        return !(o.right < left || o.left > right || o.bottom < top || o.top > bottom);
    }
    bool isCell() const { return top == bottom && left == right; }
    bool wholeColumns() const;
    bool wholeRows() const;
    bool operator==(const Area&) const = default;
};

// The error every failing reference raises (1004).
[[noreturn]] void raiseBadReference();

// 1 -> "A", 27 -> "AA", 16384 -> "XFD".  Outside 1..16384 raises 1004.
std::string columnLetters(std::int32_t column);
// "A" -> 1, "xfd" -> 16384; 0 when the text is not a column within the sheet.
std::int32_t columnNumber(std::string_view letters);

// Parses a reference (see above); raises 1004 when it is not one.
std::vector<Area> parseAddress(std::string_view text);
// Parses one cell ("A1", "$B$7"); false when the text is not exactly one cell.
bool parseCell(std::string_view text, std::int32_t& row, std::int32_t& column);

// Absolute address of one area or of a union.
std::string formatArea(const Area& a);
std::string formatAddress(const std::vector<Area>& areas);
// Relative name of one cell: "A1".
std::string cellName(std::int32_t row, std::int32_t column);

// Case-insensitive equality of names (ASCII letters fold; other bytes compare
// exactly).
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace kb::mem
