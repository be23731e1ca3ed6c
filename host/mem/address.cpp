/*
 * Parses and formats A1-style references for the in-memory workbook. parseAddress splits the text
 * on commas and hands each piece to parsePart, which reads it as one cell or as a two-sided range.
 * parseRef reads each side as a cell, a whole column or a whole row, using readRow and
 * columnNumber for the numbers. Any failure ends in raiseBadReference. Ranges are normalised so
 * top<=bottom and left<=right, and whole columns or rows are widened to the sheet limits so that
 * wholeColumns and wholeRows can recognise them again when formatArea prints them.
 */
#include "mem/address.h"

#include "core/error.h"
#include "host/host.h"

namespace kb::mem {

namespace {

bool isLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// One side of a reference: a cell, a column or a row.
struct Ref {
    enum Kind { Cell, Column, Row } kind = Cell;
    std::int32_t row = 0;
    std::int32_t column = 0;
};

// Reads digits into a row number; 0 when empty, out of range or with a
// leading zero.
std::int32_t readRow(std::string_view s) {
    // The seven-digit cap keeps v at most 9999999, well inside int32, before the kMaxRows check.
    // "", "0", "007" and any non-digit all give 0, which every caller treats as not a row.
    if (s.empty() || s.size() > 7 || s[0] == '0') return 0;
    std::int32_t v = 0;
    for (char ch : s) {
        if (!isDigit(ch)) return 0;
        v = v * 10 + (ch - '0');
    }
    return v <= host::kMaxRows ? v : 0;
}

// Reads an optional '$', letters, an optional '$', then digits. With no letters the reference is a
// row, with letters and nothing after them it is a column, and otherwise it is a cell. Examples:
// "$B$7" gives Cell row 7 column 2, "C" gives Column 3, and "$3" gives Row 3. Trailing text, as in
// "A1x", makes readRow return 0 and the parse fails.
bool parseRef(std::string_view s, Ref& out) {
    size_t i = 0;
    if (i < s.size() && s[i] == '$') ++i;
    size_t letters = i;
    while (i < s.size() && isLetter(s[i])) ++i;
    std::string_view col = s.substr(letters, i - letters);
    if (col.empty()) {
        // A row: "$3" or "3".
        out.kind = Ref::Row;
        out.row = readRow(s.substr(i));
        return out.row != 0;
    }
    // Four or more letters, or a column past kMaxColumns, gives 0 and fails the whole reference.
    out.column = columnNumber(col);
    if (out.column == 0) return false;
    if (i == s.size()) {
        out.kind = Ref::Column;
        return true;
    }
    // A '$' is only taken here, between the letters and the digits. "A$" then leaves no digits,
    // and the parse fails.
    if (s[i] == '$') ++i;
    out.kind = Ref::Cell;
    out.row = readRow(s.substr(i));
    return out.row != 0;
}

// Without a colon the part must be a single cell, so a bare "A" or "3" fails. With a colon both
// sides must be the same kind, so "A1:C" fails. Example: "B2:A1" ends as top 1, left 1, bottom 2,
// right 2 after the swaps.
bool parsePart(std::string_view part, Area& a) {
    auto colon = part.find(':');
    Ref first, second;
    if (colon == std::string_view::npos) {
        if (!parseRef(part, first) || first.kind != Ref::Cell) return false;
        a = {first.row, first.column, first.row, first.column};
        return true;
    }
    if (!parseRef(part.substr(0, colon), first) || !parseRef(part.substr(colon + 1), second)) return false;
    if (first.kind != second.kind) return false;
    switch (first.kind) {
        case Ref::Cell: a = {first.row, first.column, second.row, second.column}; break;
        // Whole columns and rows span the full sheet, which is exactly what wholeColumns and
        // wholeRows test.
        case Ref::Column: a = {1, first.column, host::kMaxRows, second.column}; break;
        case Ref::Row: a = {first.row, 1, second.row, host::kMaxColumns}; break;
    }
    if (a.top > a.bottom) std::swap(a.top, a.bottom);
    if (a.left > a.right) std::swap(a.left, a.right);
    return true;
}

}  // namespace

bool Area::wholeColumns() const { return top == 1 && bottom == host::kMaxRows; }
bool Area::wholeRows() const { return left == 1 && right == host::kMaxColumns; }

void raiseBadReference() { raise(err::Application, "", "Method 'Range' of object '_Worksheet' failed"); }

// This is bijective base 26: subtracting 1 before each step makes 26 give "Z". Example: 28 gives
// rem 1 ("B") and leaves 1, which gives rem 0 ("A"), so the result is "AB".
std::string columnLetters(std::int32_t column) {
    if (column < 1 || column > host::kMaxColumns) raiseBadReference();
    std::string s;
    while (column > 0) {
        int rem = (column - 1) % 26;
        s.insert(s.begin(), static_cast<char>('A' + rem));
        column = (column - 1) / 26;
    }
    return s;
}

// This reverses columnLetters and folds case, so "ab" is 1*26+2 = 28. The three-letter cap keeps v
// small before the range check.
std::int32_t columnNumber(std::string_view letters) {
    if (letters.empty() || letters.size() > 3) return 0;
    std::int32_t v = 0;
    for (char ch : letters) {
        if (!isLetter(ch)) return 0;
        char up = static_cast<char>(ch >= 'a' ? ch - 'a' + 'A' : ch);
        v = v * 26 + (up - 'A' + 1);
    }
    return v <= host::kMaxColumns ? v : 0;
}

// An empty part, as in "A1," or ",A1", fails in parsePart, so an empty list is never returned.
// Overlapping or repeated areas are kept as given.
std::vector<Area> parseAddress(std::string_view text) {
    std::vector<Area> out;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                   : comma - start);
        Area a;
        if (!parsePart(part, a)) raiseBadReference();
        out.push_back(a);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

bool parseCell(std::string_view text, std::int32_t& row, std::int32_t& column) {
    Ref r;
    // Only the Cell kind passes, so a column "A", a row "3" or any range gives false rather than
    // raising.
    if (text.find(':') != std::string_view::npos || !parseRef(text, r) || r.kind != Ref::Cell) return false;
    row = r.row;
    column = r.column;
    return true;
}

std::string formatArea(const Area& a) {
    // Rows are tested first, so an area covering the whole sheet prints as "$1:$N" rows.
    if (a.wholeRows()) return "$" + std::to_string(a.top) + ":$" + std::to_string(a.bottom);
    if (a.wholeColumns()) return "$" + columnLetters(a.left) + ":$" + columnLetters(a.right);
    std::string s = "$" + columnLetters(a.left) + "$" + std::to_string(a.top);
    if (!a.isCell()) s += ":$" + columnLetters(a.right) + "$" + std::to_string(a.bottom);
    return s;
}

std::string formatAddress(const std::vector<Area>& areas) {
    std::string s;
    for (const auto& a : areas) {
        if (!s.empty()) s += ',';
        s += formatArea(a);
    }
    return s;
}

std::string cellName(std::int32_t row, std::int32_t column) { return columnLetters(column) + std::to_string(row); }

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace kb::mem
