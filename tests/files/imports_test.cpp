// Import readers: legacy workbooks (.xls) opened read-only through the
// application, text files in each encoding the importers accept, and the
// file-system probes (literal file and folder look-ups, the held-open test).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/error.h"
#include "files/fileprobe.h"
#include "files/textfile.h"
#include "files/xls_read.h"
#include "files/xlsx_write.h"
#include "fixtures/temp_folder.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/session.h"
#include "mem/user.h"

namespace kb::files {
namespace {

namespace fs = std::filesystem;

// ---- fixtures -------------------------------------------------------------------------
using testfix::TempFolder;

// Reads the whole file in binary mode, so the bytes come back exactly as stored with no line-end
// translation; a file that cannot be opened yields an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- a legacy workbook writer, from the published layout of the compound
// file container and of the BIFF8 records ----------------------------------------------------
void put8(std::string& s, unsigned v) { s.push_back(static_cast<char>(v & 0xFF)); }
// Writes the low byte first, so the value is little-endian: put16(s, 0x1234) appends 0x34 then
// 0x12. Bits above the low 16 are dropped.
void put16(std::string& s, unsigned v) {
    put8(s, v);
    put8(s, v >> 8);
}
// Two little-endian halves, low half first, give a little-endian 32-bit value: 0x11223344 becomes
// 44 33 22 11.
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}
// The double's bit pattern is copied into an integer instead of converted, then written as two
// little-endian words, low word first. The result is the 8-byte little-endian IEEE layout the
// Number cell record carries.
void putDouble(std::string& s, double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    put32(s, static_cast<std::uint32_t>(bits));
    put32(s, static_cast<std::uint32_t>(bits >> 32));
}

// UTF-8 to code points (test texts are valid UTF-8).
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte alone sets the sequence length, and its payload bits are kept: 0x1F for
        // two bytes, 0x0F for three, 0x07 for four. Each continuation byte then adds six bits. For
        // "é" (C3 A9): 0xC3 & 0x1F = 0x03, then (0x03 << 6) | (0xA9 & 0x3F) = 0xE9. Continuation
        // bytes are not checked, so the input must be valid UTF-8.
        int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += len;
    }
    return out;
}

// Code points at or above 0x10000 become a surrogate pair. For U+1F600: 0x1F600 − 0x10000 =
// 0xF600, the high unit is 0xD800 + (0xF600 >> 10) = 0xD83D, and the low unit is 0xDC00 + (0xF600
// & 0x3FF) = 0xDE00. Anything below 0x10000 is one unit.
std::u16string utf16(const std::string& s) {
    std::u16string out;
    for (char32_t c : codePoints(s)) {
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

// Emits the units with no byte-order mark; encode() adds a mark where one is wanted. Big-endian
// puts the high byte first, and little-endian reuses put16.
std::string utf16Bytes(const std::u16string& t, bool bigEndian) {
    std::string s;
    for (char16_t u : t) {
        if (bigEndian) {
            put8(s, u >> 8);
            put8(s, u);
        } else {
            put16(s, u);
        }
    }
    return s;
}

// Each BIFF record is a 16-bit type, a 16-bit body length, then the body. The length is only 16
// bits, so a body must stay under 65536 bytes.
std::string record(unsigned type, const std::string& body) {
    std::string s;
    put16(s, type);
    put16(s, static_cast<unsigned>(body.size()));
    return s + body;
}

// Opens a substream with record 0x0809. The kind word tells workbook globals from a worksheet, as
// its comment says; the other words are fixed values for this layout.
std::string bof(unsigned kind) {
    std::string b;
    put16(b, 0x0600);  // BIFF8
    put16(b, kind);    // 0x0005 workbook globals, 0x0010 worksheet
    put16(b, 0x0DBB);
    put16(b, 0x07CC);
    put32(b, 0);
    put32(b, 6);
    return record(0x0809, b);
}

// One cell to write. row and col are 0-based here, while the host reads them back 1-based, so row
// 3, col 1 is read as cells(4, 2). xf picks one of the cell formats that xlsFile writes.
struct XlsCellDef {
    enum Kind { Number, Rk, SharedText, Label, Blank } kind;
    unsigned row, col;  // 0-based
    double number = 0;
    std::string text;
    unsigned xf = 15;  // 15: general; 16: date (built-in format 14)
};

// The factories keep the aggregate order of XlsCellDef. rk truncates to an int, because the
// compact form written here holds only whole numbers.
XlsCellDef num(unsigned r, unsigned c, double v, unsigned xf = 15) { return {XlsCellDef::Number, r, c, v, "", xf}; }
XlsCellDef rk(unsigned r, unsigned c, int v) { return {XlsCellDef::Rk, r, c, double(v), "", 15}; }
XlsCellDef sst(unsigned r, unsigned c, std::string t) { return {XlsCellDef::SharedText, r, c, 0, std::move(t), 15}; }
XlsCellDef label(unsigned r, unsigned c, std::string t) { return {XlsCellDef::Label, r, c, 0, std::move(t), 15}; }
XlsCellDef blank(unsigned r, unsigned c) { return {XlsCellDef::Blank, r, c, 0, "", 15}; }

// A rows or cols of zero means xlsFile works out that dimension from the largest cell index. A
// non-zero value is written as claimed, even if it disagrees with the cells, which lets a test
// claim odd dimensions.
struct XlsSheetDef {
    std::string name;
    std::vector<XlsCellDef> cells;
    std::uint32_t rows = 0, cols = 0;  // claimed dimensions; 0: from the cells
};

// Wraps a Workbook stream in a compound file: header, one FAT sector, the
// stream, one directory sector.
std::string compoundFile(std::string stream) {
    // Padding up to 4096 bytes keeps the Workbook stream in regular 512-byte sectors, so the
    // header can declare that no mini FAT exists.
    if (stream.size() < 4096) stream.resize(4096, '\0');  // below this a stream would live in the mini stream
    // Sectors are counted rounding up: a 4096-byte stream takes n = 8, and 4097 bytes take 9.
    const std::size_t n = (stream.size() + 511) / 512;
    // The single FAT sector holds 512 / 4 = 128 entries. One is for the FAT itself, n for the
    // stream and one for the directory, so n + 2 ≤ 128 gives n ≤ 126.
    if (n > 126) throw std::runtime_error("test workbook too large for one FAT sector");
    stream.resize(n * 512, '\0');
    // The header starts with the container's fixed signature and a zeroed 16-byte field. It totals
    // 512 bytes, so the sector numbered 0 starts right after it.
    std::string h("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    h += std::string(16, '\0');
    put16(h, 0x3E);
    put16(h, 3);
    put16(h, 0xFFFE);
    put16(h, 9);
    put16(h, 6);
    h += std::string(6, '\0');
    put32(h, 0);                                 // directory sectors (version 3: 0)
    put32(h, 1);                                 // FAT sectors
    // Sector 0 is the FAT and sectors 1..n hold the stream, so the directory is sector n + 1.
    put32(h, static_cast<std::uint32_t>(1 + n)); // first directory sector
    put32(h, 0);
    put32(h, 4096);
    put32(h, 0xFFFFFFFE);  // no mini FAT
    put32(h, 0);
    put32(h, 0xFFFFFFFE);  // no DIFAT sectors
    put32(h, 0);
    put32(h, 0);  // the FAT is sector 0
    // Only the first of the 109 header FAT slots is used; 0xFFFFFFFF fills the rest.
    for (int i = 1; i < 109; ++i) put32(h, 0xFFFFFFFF);
    std::string fat;
    // FAT entry 0 belongs to the FAT sector itself. The loop below chains stream sectors i → i + 1
    // and gives the last one the end mark 0xFFFFFFFE. The entry after the stream is the directory,
    // a one-sector chain. For n = 8, entries 1..7 hold 2..8, entry 8 holds the end mark, and entry
    // 9 is the directory.
    put32(fat, 0xFFFFFFFD);
    for (std::size_t i = 1; i <= n; ++i) put32(fat, i < n ? static_cast<std::uint32_t>(i + 1) : 0xFFFFFFFE);
    put32(fat, 0xFFFFFFFE);
    fat.resize(512, '\xFF');
    // Builds one 128-byte directory entry: the name in UTF-16LE padded to 64 bytes, the name
    // length in bytes including a terminator ("Workbook" gives (8 + 1) × 2 = 18, empty gives 0),
    // type, color, sibling and child links, zeroed fields, start sector and size.
    auto entry = [](const std::u16string& name, int type, std::uint32_t child, std::uint32_t start,
                    std::uint32_t size) {
        std::string e = utf16Bytes(name, false);
        e.resize(64, '\0');
        put16(e, name.empty() ? 0 : static_cast<unsigned>((name.size() + 1) * 2));
        put8(e, type);
        put8(e, 1);
        put32(e, 0xFFFFFFFF);
        put32(e, 0xFFFFFFFF);
        put32(e, child);
        e += std::string(16, '\0');
        put32(e, 0);
        e += std::string(16, '\0');
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        return e;
    };
    // The root (type 5) points to child index 1, the Workbook stream (type 2) that starts at
    // sector 1. Two empty entries fill the directory sector to 4 × 128 = 512 bytes.
    std::string dir = entry(u"Root Entry", 5, 1, 0xFFFFFFFE, 0) +
                      entry(u"Workbook", 2, 0xFFFFFFFF, 1, static_cast<std::uint32_t>(stream.size())) +
                      entry(u"", 0, 0xFFFFFFFF, 0, 0) + entry(u"", 0, 0xFFFFFFFF, 0, 0);
    return h + fat + stream + dir;
}

// Builds a whole .xls image. The globals substream (code page, date system, fonts, XFs, one sheet
// record per sheet, shared strings) comes first, then one worksheet substream per sheet in order,
// all wrapped by compoundFile.
std::string xlsFile(const std::vector<XlsSheetDef>& sheets, bool date1904 = false) {
    // Shared strings, in order of first use.
    std::vector<std::string> sst;
    // sstRefs counts every shared-text cell, and sst keeps each distinct text once, in order of
    // first use. In the first test "DEAD" is used twice, and there are 8 references in all over
    // both sheets but 7 distinct texts.
    unsigned sstRefs = 0;
    for (const auto& sh : sheets)
        for (const auto& c : sh.cells)
            if (c.kind == XlsCellDef::SharedText) {
                ++sstRefs;
                if (std::find(sst.begin(), sst.end(), c.text) == sst.end()) sst.push_back(c.text);
            }

    // The body buffer b is cleared before each record, because every record below reuses it.
    std::string g = bof(0x0005);
    std::string b;
    put16(b, 1200);  // code page: UTF-16
    g += record(0x0042, b);
    b.clear();
    put16(b, date1904 ? 1 : 0);
    g += record(0x0022, b);
    for (int i = 0; i < 5; ++i) {  // fonts
        b.clear();
        put16(b, 200);
        put16(b, 0);
        put16(b, 0x7FFF);
        put16(b, 400);
        put16(b, 0);
        put32(b, 0);
        put8(b, 5);
        put8(b, 1);
        b += utf16Bytes(u"Arial", false);
        g += record(0x0031, b);
    }
    // XFs 0–14 take one value in the third word and XFs 15 and 16 another, and only XF 16 gets
    // format 14. This matches the xf numbers that XlsCellDef uses.
    for (int i = 0; i < 17; ++i) {  // 15 style XFs, XF 15 general, XF 16 a date
        b.clear();
        put16(b, 0);
        put16(b, i == 16 ? 14 : 0);
        put16(b, i < 15 ? 0xFFF5 : 0x0001);
        put16(b, 0x20);
        put16(b, 0);
        put32(b, 0);
        put32(b, 0);
        put16(b, 0x20C0);
        g += record(0x00E0, b);
    }
    // Each sheet record starts with a 32-bit offset to its worksheet substream, which is only
    // known once the globals are complete. The position of that field is kept: g.size() + 4 skips
    // the record's type and length words, so it points at the first body byte.
    std::vector<std::size_t> sheetOffsetAt;
    for (const auto& sh : sheets) {
        b.clear();
        put32(b, 0);  // fixed up below
        put8(b, 0);
        put8(b, 0);
        const std::u16string name = utf16(sh.name);
        put8(b, static_cast<unsigned>(name.size()));
        put8(b, 1);
        b += utf16Bytes(name, false);
        sheetOffsetAt.push_back(g.size() + 4);
        g += record(0x0085, b);
    }
    b.clear();
    // The first count is all references, and the second is the number of distinct strings. Each
    // string is written as a character count, a flag byte of 1, then UTF-16LE units.
    put32(b, sstRefs);
    put32(b, static_cast<std::uint32_t>(sst.size()));
    for (const auto& t : sst) {
        const std::u16string u = utf16(t);
        put16(b, static_cast<unsigned>(u.size()));
        put8(b, 1);
        b += utf16Bytes(u, false);
    }
    g += record(0x00FC, b);
    g += record(0x000A, "");

    // The stream starts as a copy of the globals, so the positions saved in sheetOffsetAt are also
    // valid positions in stream, and the offsets can be patched in place.
    std::string stream = g;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const auto& sh = sheets[s];
        const auto offset = static_cast<std::uint32_t>(stream.size());
        // The substream's start offset is patched into the sheet record byte by byte, low byte
        // first, before the worksheet is appended.
        for (int k = 0; k < 4; ++k) stream[sheetOffsetAt[s] + k] = static_cast<char>((offset >> (8 * k)) & 0xFF);
        std::string w = bof(0x0010);
        std::uint32_t rows = sh.rows, cols = sh.cols;
        for (const auto& c : sh.cells) {
            // Without a claim, a dimension is the largest 0-based index plus one. In the first
            // test the largest row is 7 and the largest column 9, which give 8 rows and 10
            // columns.
            if (!sh.rows) rows = std::max(rows, c.row + 1);
            if (!sh.cols) cols = std::max(cols, c.col + 1);
        }
        b.clear();
        put32(b, 0);
        put32(b, rows);
        put16(b, 0);
        put16(b, cols);
        put16(b, 0);
        w += record(0x0200, b);
        for (const auto& c : sh.cells) {
            b.clear();
            put16(b, c.row);
            put16(b, c.col);
            put16(b, c.xf);
            switch (c.kind) {
                case XlsCellDef::Number:
                    putDouble(b, c.number);
                    w += record(0x0203, b);
                    break;
                case XlsCellDef::Rk:  // a whole number in the compact form
                    // The integer is shifted up two bits and bit 1 is set: 12 becomes (12 << 2) |
                    // 2 = 50 (0x32). Going through int32 first keeps negative values in two's
                    // complement.
                    put32(b, (static_cast<std::uint32_t>(static_cast<std::int32_t>(c.number)) << 2) | 2);
                    w += record(0x027E, b);
                    break;
                case XlsCellDef::SharedText:
                    // A shared-text cell stores the index of its text in sst, which the find
                    // always locates because the scan at the top added every such text.
                    put32(b, static_cast<std::uint32_t>(std::find(sst.begin(), sst.end(), c.text) - sst.begin()));
                    w += record(0x00FD, b);
                    break;
                case XlsCellDef::Label: {
                    const std::u16string u = utf16(c.text);
                    put16(b, static_cast<unsigned>(u.size()));
                    put8(b, 1);
                    b += utf16Bytes(u, false);
                    w += record(0x0204, b);
                    break;
                }
                // A blank keeps only row, column and format, so it can carry a format but no
                // value.
                case XlsCellDef::Blank: w += record(0x0201, b); break;
            }
        }
        w += record(0x000A, "");
        stream += w;
    }
    return compoundFile(stream);
}

// ---- legacy workbooks --------------------------------------------------------------------
class ImportXls : public ::testing::Test {
protected:
    // Member order matters: dir is destroyed last, so the files outlive the application, and user
    // is built before app, which takes it by reference.
    TempFolder dir;
    mem::ScriptedUser user;
    mem::MemApplication app{user};
    // The legacy loader is registered on each test's fresh application before the test body runs,
    // so openWorkbook can accept .xls paths.
    void SetUp() override { registerXlsLoader(app); }
};

TEST_F(ImportXls, OpensReadOnlyThroughTheApplicationAndReadsTheFirstWorksheet) {
    const std::vector<XlsSheetDef> sheets = {
        {"Joint Reactions",
         {
             sst(0, 0, "TABLE:  Joint Reactions"),
             sst(3, 1, "Joint"),
             sst(3, 3, "OutputCase"),
             sst(3, 4, "F1 (kN)"),
             rk(4, 1, 12),
             sst(4, 3, "DEAD"),
             num(4, 4, -1234.5),
             blank(4, 5),
             num(4, 9, 1e-7),
             label(5, 1, "J7"),
             sst(5, 3, "m² œuvre €"),
             num(5, 4, 0.1),
             sst(6, 3, "DEAD"),
             num(7, 0, 45000, 16),
         }},
        {"Second", {num(0, 0, 99), sst(4, 1, "not read")}},
    };
    // The bytes are kept before opening so that the end of the test can prove that opening, the
    // refused save and closing never write to the file.
    const std::string path = dir.write("export.xls", xlsFile(sheets));
    const std::string before = readAll(path);

    host::Workbook& wb = app.openWorkbook(path, true);
    ASSERT_EQ(app.activeWorkbook(), &wb);
    auto& book = static_cast<mem::MemWorkbook&>(wb);
    EXPECT_TRUE(book.readOnly());
    EXPECT_TRUE(book.saved());
    EXPECT_EQ(wb.name(), "export.xls");
    EXPECT_EQ(wb.fullName(), fs::absolute(path).lexically_normal().string());
    // Only the first worksheet is loaded, so "Second" and its text never appear.
    ASSERT_EQ(wb.sheetCount(), 1);
    host::Sheet& sh = wb.sheet(1);
    EXPECT_EQ(sh.name(), "Joint Reactions");

    struct Expect {
        std::int32_t row, col;
        Variant value;
    };
    // Positions are 1-based here, one more than the 0-based defs: sst(0, 0) is read as (1, 1). A
    // never-written cell and a formatted blank must both read as an empty Variant.
    const std::vector<Expect> cells = {
        {1, 1, Variant("TABLE:  Joint Reactions")},
        {4, 2, Variant("Joint")},
        {4, 4, Variant("OutputCase")},
        {4, 5, Variant("F1 (kN)")},
        {5, 2, Variant(12.0)},
        {5, 4, Variant("DEAD")},
        {5, 5, Variant(-1234.5)},
        {5, 6, Variant()},  // a formatted blank
        {5, 7, Variant()},  // never written
        {5, 10, Variant(1e-7)},
        {6, 2, Variant("J7")},
        {6, 4, Variant("m² œuvre €")},
        {6, 5, Variant(0.1)},
        {7, 4, Variant("DEAD")},
        {8, 1, Variant(45000.0)},  // a date cell keeps its serial number
        {1, 2, Variant()},
        {9, 1, Variant()},
    };
    for (const auto& e : cells) {
        SCOPED_TRACE("row " + std::to_string(e.row) + " column " + std::to_string(e.col));
        const Variant v = sh.cells(e.row, e.col)->value();
        // identical is used so that a number and a text, or an empty value and a zero, count as
        // different.
        EXPECT_TRUE(v.identical(e.value));
    }
    // Cell (8, 1) was written with XF 16, which uses built-in format 14; it shows as this date
    // pattern while its value stays 45000.
    EXPECT_EQ(sh.cells(8, 1)->numberFormat(), "yyyy-mm-dd");
    // The last used row of column B, as the importer finds it.
    EXPECT_EQ(sh.cells(65536, 2)->end(host::xlUp)->row(), 6);

    // Read-only: saving is refused, the file is untouched, closing works.
    try {
        wb.save();
        ADD_FAILURE() << "save of a read-only workbook succeeded";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), err::Application);
    }
    wb.close(false);
    EXPECT_EQ(readAll(path), before);
}

TEST_F(ImportXls, AWorkbookOpenedForWritingStillCannotBeSavedBack) {
    const std::string path =
        dir.write("book.xls", xlsFile({{"Data", {num(0, 0, 1.5)}}}));
    // false asks for a writable workbook, yet the loader still refuses save, and the error must
    // name the file so that the user can tell which book failed.
    host::Workbook& wb = app.openWorkbook(path, false);
    EXPECT_TRUE(wb.sheet(1).cells(1, 1)->value().identical(Variant(1.5)));
    wb.sheet(1).cells(1, 1)->setValue(Variant(2.0));
    try {
        wb.save();
        ADD_FAILURE() << "a legacy workbook was saved";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), err::Application);
        EXPECT_NE(e.description().find("book.xls"), std::string::npos) << e.description();
    }
}

// Each refusal must raise an Application error that names the file and adds nothing to the
// workbook list.
TEST_F(ImportXls, FilesThatAreNotLegacyWorkbooksAreRefused) {
    const std::string good = xlsFile({{"Data", {num(0, 0, 1)}}});
    struct Case {
        const char* label;
        std::string bytes;
    };
    // "truncated" cuts at 700 bytes, inside the FAT sector that spans 512..1023. "header only"
    // keeps just the 512-byte header. "zip" starts with a zip local header.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"text", "Joint,OutputCase,F1\n1,DEAD,2\n"},
        {"truncated", good.substr(0, 700)},
        {"zip", std::string("PK\x03\x04", 4) + std::string(600, '\0')},
        {"header only", good.substr(0, 512)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = dir.write(std::string(c.label) + ".xls", c.bytes);
        const auto count = app.workbooks().size();
        try {
            app.openWorkbook(path, true);
            ADD_FAILURE() << "opened";
        } catch (const HostError& e) {
            EXPECT_EQ(e.number(), err::Application);
            EXPECT_NE(e.description().find(std::string(c.label) + ".xls"), std::string::npos) << e.description();
        }
        // A failed open must leave the number of open workbooks as it was.
        EXPECT_EQ(app.workbooks().size(), count);
    }
}

TEST_F(ImportXls, CraftedSheetDimensionsCannotHarmTheHost) {
    // The library trusts the dimensions a file claims; the worst of them
    // must end in a refusal or a correct read, never in a broken host.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> claims = {
        {0xFFFFFFFFu, 0xFFFFu}, {1048576u, 16384u}, {100000000u, 256u}, {70000u, 300u}};
    // For each claim the reader may either refuse with a non-empty message or read the single cell
    // correctly; the same path is rewritten on each pass.
    for (const auto& [rows, cols] : claims) {
        SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(cols));
        XlsSheetDef sheet{"Data", {num(1, 1, 7)}, rows, cols};
        const std::string path = dir.write("crafted.xls", xlsFile({sheet}));
        try {
            XlsSheet got = readFirstXlsWorksheet(path);
            ASSERT_EQ(got.cells.size(), 1u);
            // num(1, 1, 7) is 0-based, so XlsSheet reports row 2, which shows that
            // readFirstXlsWorksheet returns 1-based rows.
            EXPECT_EQ(got.cells[0].row, 2u);
            EXPECT_EQ(got.cells[0].number, 7);
        } catch (const XlsReadError& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
    // The host goes on reading good files afterwards.
    const std::string path = dir.write("after.xls", xlsFile({{"Data", {num(0, 0, 3)}}}));
    EXPECT_EQ(readFirstXlsWorksheet(path).cells.at(0).number, 3);
}

TEST_F(ImportXls, BoundsOnFileSizeAndCellsAreEnforced) {
    std::vector<XlsCellDef> five;
    // Five cells, one per row 0..4, sit right at a bound of 5 and one above a bound of 4.
    for (unsigned r = 0; r < 5; ++r) five.push_back(num(r, 0, double(r)));
    const std::string path = dir.write("five.xls", xlsFile({{"Data", five}}));

    XlsLimits fewCells;
    fewCells.maxCells = 4;
    // The inner catch checks the message and then rethrows, so EXPECT_THROW still sees the
    // XlsReadError type.
    EXPECT_THROW(
        {
            try {
                readFirstXlsWorksheet(path, fewCells);
            } catch (const XlsReadError& e) {
                EXPECT_NE(std::string(e.what()).find("more than 4 cells"), std::string::npos) << e.what();
                throw;
            }
        },
        XlsReadError);
    fewCells.maxCells = 5;
    EXPECT_EQ(readFirstXlsWorksheet(path, fewCells).cells.size(), 5u);

    XlsLimits small;
    // The file is at least 512 header + 512 FAT + 4096 stream + 512 directory = 5632 bytes, so a
    // 4096-byte bound must refuse it.
    small.maxFileBytes = 4096;
    EXPECT_THROW(readFirstXlsWorksheet(path, small), XlsReadError);
    EXPECT_THROW(readFirstXlsWorksheet(dir.path("missing.xls")), XlsReadError);
    ::mkfifo(dir.path("pipe.xls").c_str(), 0600);
    // A named pipe is not a regular file and must be refused instead of being read; nothing writes
    // to it.
    EXPECT_THROW(readFirstXlsWorksheet(dir.path("pipe.xls")), XlsReadError);
}

TEST(ImportXlsDates, SerialNumbersOfTheLibrarysDateTexts) {
    using K = XlsCellKind;
    struct Case {
        const char* text;
        K kind;
        bool date1904;
        std::optional<double> serial;
    };
    // In the 1900 system, 1900-02-29 is accepted as serial 60, so 1900-03-01 is 61. The 1904
    // system counts 1462 days fewer, so 1904-01-02 is 1. A time adds its fraction of a day, so
    // 18:00 gives .75. Impossible days or hours, trailing text and years before 1900 must be
    // rejected.
    const std::vector<Case> cases = {
        {"1900-01-01", K::Date, false, 1},
        {"1900-02-28", K::Date, false, 59},
        {"1900-02-29", K::Date, false, 60},
        {"1900-03-01", K::Date, false, 61},
        {"2023-03-15", K::Date, false, 45000},
        {"2023-03-15 18:00:00", K::DateTime, false, 45000.75},
        {"06:00:00", K::Time, false, 0.25},
        {"1904-01-02", K::Date, true, 1},
        {"2023-03-15", K::Date, true, 45000 - 1462},
        {"2023-02-30", K::Date, false, std::nullopt},
        {"2023-03-15 25:00:00", K::DateTime, false, std::nullopt},
        {"2023-03-15x", K::Date, false, std::nullopt},
        {"1899-12-01", K::Date, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // serial starts at −1 so that a successful call has to set it.
        double serial = -1;
        const bool ok = xlsDateSerial(c.text, c.kind, c.date1904, serial);
        // ok must match whether a serial is expected, and the serial is only compared when the
        // text was accepted.
        ASSERT_EQ(ok, c.serial.has_value());
        if (ok) {
            EXPECT_DOUBLE_EQ(serial, *c.serial);
        }
    }
}

// ---- text files ----------------------------------------------------------------------------
// Windows-1252 bytes of the few non-ASCII characters the tests use.
std::string toWindows1252(const std::string& utf8) {
    std::string out;
    // Characters up to 0xFF are written as the same byte value, as for ² (0xB2) or é (0xE9). Only
    // the four listed characters above 0xFF are mapped, and any other throws.
    for (char32_t c : codePoints(utf8)) {
        switch (c) {
            case U'€': out += '\x80'; break;
            case U'œ': out += '\x9C'; break;
            case U'“': out += '\x93'; break;
            case U'”': out += '\x94'; break;
            default:
                if (c > 0xFF) throw std::runtime_error("not in the test's Windows-1252 table");
                out += static_cast<char>(c);
        }
    }
    return out;
}

// The UTF-8 and UTF-16 variants that carry a mark get its bytes first. Windows-1252 and plain
// UTF-8 have none, so the reader must detect them from the content.
std::string encode(const std::string& utf8, TextEncoding e) {
    switch (e) {
        case TextEncoding::Utf8: return utf8;
        case TextEncoding::Utf8Bom: return "\xEF\xBB\xBF" + utf8;
        case TextEncoding::Utf16LE: return "\xFF\xFE" + utf16Bytes(utf16(utf8), false);
        case TextEncoding::Utf16BE: return "\xFE\xFF" + utf16Bytes(utf16(utf8), true);
        case TextEncoding::Windows1252: return toWindows1252(utf8);
    }
    return {};
}

TEST(ImportTextFile, EveryEncodingReadsBackTheSameLines) {
    TempFolder dir;
    // The lines cover an empty line, tabs, quotes, non-ASCII text and a lone CR inside a line,
    // which must stay part of the line.
    const std::vector<std::string> lines = {
        "TABLE:  Joint Reactions",
        "Joint\tOutputCase\tF1",
        "J12\t\"DEAD\"\t-1,234.50",
        "",
        "m² œuvre € “quoted” café",
        "  a lone\rCR stays",
    };
    const TextEncoding encodings[] = {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Utf16LE,
                                      TextEncoding::Utf16BE, TextEncoding::Windows1252};
    // 5 encodings × 2 line ends × ended or not make 20 files, and each must read back as the same
    // six lines.
    for (TextEncoding enc : encodings) {
        for (const std::string eol : {"\n", "\r\n"}) {
            for (bool finalEnd : {true, false}) {
                SCOPED_TRACE(std::string(encodingName(enc)) + (eol == "\n" ? " LF" : " CRLF") +
                             (finalEnd ? " ended" : " open"));
                std::string text;
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    text += lines[i];
                    // When the last line is open, the final separator is left off, and the reader
                    // must still return that last line.
                    if (finalEnd || i + 1 < lines.size()) text += eol;
                }
                const std::string path = dir.write("reactions.txt", encode(text, enc));
                TextFileReader reader(path);
                EXPECT_EQ(reader.encoding(), enc);
                std::vector<std::string> got;
                while (!reader.atEndOfStream()) got.push_back(reader.readLine());
                EXPECT_EQ(got, lines);
                EXPECT_EQ(reader.linesRead(), lines.size());
            }
        }
    }
}

TEST(ImportTextFile, CharactersBeyondTheBasicPlaneSurviveUtf16) {
    TempFolder dir;
    // U+1F600 needs a surrogate pair in UTF-16, so this checks that the pair is joined back into
    // one four-byte UTF-8 sequence.
    const std::string line = "load \xF0\x9F\x98\x80 case";  // U+1F600
    for (bool be : {false, true}) {
        const std::string path =
            dir.write("wide.txt", encode(line + "\r\n", be ? TextEncoding::Utf16BE : TextEncoding::Utf16LE));
        EXPECT_EQ(readTextLines(path), std::vector<std::string>{line});
    }
}

TEST(ImportTextFile, LinesEndAtLfOrCrLfOnly) {
    TempFolder dir;
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
        bool lastLineEnded = true;  // false: the file stops inside its last line
    };
    // Only LF or CR LF end a line: a CR not followed by LF stays in the text, so "a\r\r\nb" gives
    // "a\r" and "b". An empty file gives no lines, and a lone "\n" gives one empty line.
    const std::vector<Case> cases = {
        {"", {}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"a", {"a"}, false},
        {"a\nb", {"a", "b"}, false},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}, false},
        {"a\rb\rc\n", {"a\rb\rc"}},
        {"a\r\r\nb", {"a\r", "b"}, false},
        {"a\r", {"a\r"}, false},
        {"a\n\r", {"a", "\r"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        // ended starts as the opposite of the expected value, so the check passes only if
        // readTextLines writes it.
        bool ended = !c.lastLineEnded;
        EXPECT_EQ(readTextLines(dir.write("lines.txt", c.bytes), {}, &ended), c.lines);
        EXPECT_EQ(ended, c.lastLineEnded);
    }
}

TEST(ImportTextFile, NoMarkMeansUtf8WhenValidElseWindows1252) {
    TempFolder dir;
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        std::string line;
    };
    // Without a mark, the bytes are taken as UTF-8 only if the whole file is valid UTF-8. In
    // "\xC3\xA9\xE9" the final byte is invalid, so every byte is read as Windows-1252, and C3 A9
    // becomes "Ã©". A two-byte prefix of the UTF-8 mark is plain text.
    const std::vector<Case> cases = {
        {"caf\xC3\xA9", TextEncoding::Utf8, "café"},
        {"caf\xE9", TextEncoding::Windows1252, "café"},
        {"\xB2\x9C\x80", TextEncoding::Windows1252, "²œ€"},
        {"\xC3\xA9\xE9", TextEncoding::Windows1252, "Ã©é"},  // one bad byte decides for the whole file
        {"\xEF\xBB", TextEncoding::Windows1252, "ï»"},       // half a mark
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TextFileReader reader(dir.write("plain.txt", c.bytes));
        EXPECT_EQ(reader.encoding(), c.encoding);
        EXPECT_EQ(reader.readLine(), c.line);
        EXPECT_TRUE(reader.atEndOfStream());
    }
}

TEST(ImportTextFile, FilesValidInNoEncodingAreRefusedAndNothingIsRead) {
    TempFolder dir;
    const std::string ok = dir.write("ok.txt", "first\nsecond\n");
    struct Case {
        const char* label;
        std::string bytes;
        const char* says;
    };
    // The odd-length cases leave 5 and 3 bytes after the two-byte mark. The surrogate cases have a
    // high unit at the end or before a letter, or a low unit with no high one before it. The cases
    // with a UTF-8 mark hold an invalid sequence or an encoded surrogate.
    const std::vector<Case> cases = {
        {"utf16le-odd", std::string("\xFF\xFE" "a\0b\0c", 7), "odd number of bytes"},
        {"utf16be-odd", std::string("\xFE\xFF\0a\0", 5), "odd number of bytes"},
        {"utf16le-lone-high", std::string("\xFF\xFE" "a\0\x3D\xD8", 6), "unpaired surrogate"},
        {"utf16le-high-then-letter", std::string("\xFF\xFE\x3D\xD8" "a\0", 6), "unpaired surrogate"},
        {"utf16be-lone-low", std::string("\xFE\xFF\xDE\x00\0a", 6), "unpaired surrogate"},
        {"utf8-mark-bad-bytes", "\xEF\xBB\xBF" "ok\n\xC3\x28", "not valid UTF-8"},
        {"utf8-mark-surrogate", "\xEF\xBB\xBF\xED\xA0\x80", "not valid UTF-8"},
        {"cp1252-undefined", "Joint\n\x81\n", "neither UTF-8 nor Windows-1252"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string file = std::string(c.label) + ".txt";
        // The reader is first opened on a good file and used, so the checks after the failed open
        // show that the old file was not kept open either.
        TextFileReader reader(ok);
        ASSERT_EQ(reader.readLine(), "first");
        try {
            reader.open(dir.write(file, c.bytes));
            ADD_FAILURE() << "opened";
        } catch (const TextFileError& e) {
            EXPECT_EQ(e.kind(), TextFileError::Kind::BadEncoding);
            const std::string msg = e.what();
            EXPECT_NE(msg.find(file), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
        }
        // A failed open leaves the reader closed, and a later readLine throws instead of returning
        // stale data.
        EXPECT_FALSE(reader.isOpen());
        EXPECT_THROW(reader.readLine(), TextFileError);
    }
}

TEST(ImportTextFile, SizeAndLineBoundsAreClearErrors) {
    TempFolder dir;
    using K = TextFileError::Kind;
    struct Case {
        const char* label;
        std::string bytes;
        TextLimits limits;
        std::optional<K> refusal;
        const char* says;
    };
    // The first limit is the file size in bytes and the second the line length in bytes.
    // "abcd\r\n" passes a bound of 4 because the line end is not counted. "ééé" is 6 UTF-8 bytes
    // (and 6 UTF-16 bytes after the mark), so a bound of 5 refuses it, since lengths are measured
    // in UTF-8 bytes.
    const std::vector<Case> cases = {
        {"size at the bound", std::string(16, 'x'), {16, 100}, std::nullopt, ""},
        {"size above the bound", std::string(17, 'x'), {16, 100}, K::TooLarge, "larger than 16 bytes"},
        {"line at the bound", "abcd\r\nab\n", {100, 4}, std::nullopt, ""},
        {"line above the bound", "abcd\nabcde\nab", {100, 4}, K::LineTooLong, "line 2 is longer than 4 bytes"},
        {"last line above", "ab\nabcde", {100, 4}, K::LineTooLong, "line 2"},
        {"bound in UTF-8 bytes", encode("\xC3\xA9\xC3\xA9\xC3\xA9", TextEncoding::Utf16LE), {100, 5},
         K::LineTooLong, "line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = dir.write("bounded.txt", c.bytes);
        try {
            readTextLines(path, c.limits);
            // Reaching this line means the read succeeded, which is only right for cases with no
            // expected refusal.
            EXPECT_FALSE(c.refusal.has_value());
        } catch (const TextFileError& e) {
            ASSERT_TRUE(c.refusal.has_value()) << e.what();
            EXPECT_EQ(e.kind(), *c.refusal);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bounded.txt"), std::string::npos) << e.what();
        }
    }
}

TEST(ImportTextFile, OnlyRegularFilesAreReadAndTheEndIsAnError) {
    TempFolder dir;
    using K = TextFileError::Kind;
    fs::create_directory(dir.path("folder.txt"));
    ASSERT_EQ(::mkfifo(dir.path("pipe.txt").c_str(), 0600), 0);  // opening must not wait for a writer
    struct Case {
        std::string path;
        K kind;
    };
    // Folders, named pipes and devices such as /dev/zero are all NotAFile, while a missing path
    // and an empty path are both NotFound.
    const std::vector<Case> cases = {
        {dir.path("missing.txt"), K::NotFound},
        {dir.path("folder.txt"), K::NotAFile},
        {dir.path("pipe.txt"), K::NotAFile},
        {"/dev/zero", K::NotAFile},
        {"", K::NotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            TextFileReader reader(c.path);
            ADD_FAILURE() << "opened";
        } catch (const TextFileError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
        }
    }
    TextFileReader reader(dir.write("one.txt", "only\n"));
    EXPECT_EQ(reader.readLine(), "only");
    EXPECT_TRUE(reader.atEndOfStream());
    // Reading after the last line is an error of kind PastEnd, not an empty line.
    try {
        reader.readLine();
        ADD_FAILURE() << "read past the end";
    } catch (const TextFileError& e) {
        EXPECT_EQ(e.kind(), K::PastEnd);
    }
}

// ---- file-system probes ------------------------------------------------------------------------
TEST(ImportFileProbe, FileAndFolderLookUpsAreLiteral) {
    TempFolder dir;
    dir.write("data.txt", "x");
    dir.write("d?t*.txt", "x");
    fs::create_directory(dir.path("sub"));
    fs::create_symlink(dir.path("data.txt"), dir.path("link.txt"));
    fs::create_symlink(dir.path("gone.txt"), dir.path("dangling.txt"));
    fs::create_directory_symlink(dir.path("sub"), dir.path("sublink"));
    ASSERT_EQ(::mkfifo(dir.path("fifo").c_str(), 0600), 0);

    struct Case {
        std::string path;
        bool file, folder;
    };
    // Wildcards are never expanded: "dat*.txt" matches nothing, while the file literally named
    // "d?t*.txt" is found. Names are case-sensitive. Symlinks are followed, so a dangling link is
    // neither a file nor a folder, and a trailing slash still finds the folder. A path with an
    // embedded NUL must not be cut short to "data.txt".
    std::vector<Case> cases = {
        {dir.path("data.txt"), true, false},
        {dir.path("dat*.txt"), false, false},
        {dir.path("data.tx?"), false, false},
        {dir.path("d?t*.txt"), true, false},
        {dir.path("DATA.TXT"), false, false},
        {dir.path("link.txt"), true, false},
        {dir.path("dangling.txt"), false, false},
        {dir.path("sub"), false, true},
        {dir.path("sublink"), false, true},
        {dir.path("sub") + "/", false, true},
        {dir.path("fifo"), false, false},
        {dir.path("missing"), false, false},
        {dir.path("data.txt") + std::string("\0.x", 3), false, false},
        {"", false, false},
    };
    if (::geteuid() != 0) {  // the superuser reads everything
        const std::string locked = dir.write("locked.txt", "x");
        ::chmod(locked.c_str(), 0);
        cases.push_back({locked, false, false});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fileExists(c.path), c.file);
        EXPECT_EQ(folderExists(c.path), c.folder);
    }
}

// Bytes plus modification and status-change times, so a probe that rewrote the file or only
// touched its metadata would show.
struct FileState {
    std::string bytes;
    struct timespec mtime;
    struct timespec ctime;
};

// Uses stat, not lstat, so a link would be followed. A failed stat is reported as a test failure,
// and the times are then left zeroed.
FileState stateOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return {readAll(path), st.st_mtim, st.st_ctim};
}

// Times are compared to the nanosecond, because a write within the same second would leave tv_sec
// unchanged.
void expectSameState(const FileState& a, const FileState& b) {
    EXPECT_EQ(a.bytes, b.bytes);
    EXPECT_EQ(a.mtime.tv_sec, b.mtime.tv_sec);
    EXPECT_EQ(a.mtime.tv_nsec, b.mtime.tv_nsec);
    EXPECT_EQ(a.ctime.tv_sec, b.ctime.tv_sec);
    EXPECT_EQ(a.ctime.tv_nsec, b.ctime.tv_nsec);
}

// A child that locks the file its own way and holds the lock until the
// returned pipe end is closed.  kind: 'f' an exclusive flock, 'r' a write
// record lock.
struct Holder {
    pid_t pid;
    int release;
};

// The ready pipe carries the child's result byte ('y' when the lock took). The rel pipe is only
// ever closed: the child blocks reading it until end of file, then exits, and the exit drops its
// lock.
Holder holdInChild(const std::string& path, char kind) {
    int ready[2], rel[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(rel), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        ::close(rel[1]);
        int ok = -1;
        if (kind == 'f') {
            // An exclusive flock works on a descriptor opened read-only, and LOCK_NB makes a
            // conflicting lock fail at once instead of blocking.
            const int fd = ::open(path.c_str(), O_RDONLY);
            ok = fd >= 0 ? ::flock(fd, LOCK_EX | LOCK_NB) : -1;
        } else {
            // A POSIX write lock needs a descriptor opened for writing. The zeroed start and
            // length (l_len 0) lock from offset 0 to the end of the file.
            const int fd = ::open(path.c_str(), O_RDWR);
            struct flock fl {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            ok = fd >= 0 ? ::fcntl(fd, F_SETLK, &fl) : -1;
        }
        const char c = ok == 0 ? 'y' : 'n';
        // _exit skips the atexit handlers and stdio flushing that the child shares with the test
        // process.
        if (::write(ready[1], &c, 1) != 1) ::_exit(3);
        char x;
        while (::read(rel[0], &x, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(rel[0]);
    char c = 'n';
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    ::close(ready[0]);
    return {pid, rel[1]};
}

// Closing the release end gives the child end of file. waitpid then waits until the child has
// exited, so its lock is gone before the next probe runs.
void letGo(const Holder& h) {
    ::close(h.release);
    int status = 0;
    ::waitpid(h.pid, &status, 0);
}

TEST(ImportFileProbe, SeesALockHeldByAnotherProcessAndNeverChangesTheFile) {
    TempFolder dir;
    const std::string path = dir.write("P1.dxf", "0\nSECTION\n2\nHEADER\n");
    // An old modification time, so that any write would show.
    struct timespec times[2] = {{978307200, 0}, {978307200, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    const FileState before = stateOf(path);

    // No process holds the file yet, so the probe must answer false. For both lock styles it must
    // then answer true twice while the child holds it, and false again once letGo has reaped the
    // child.
    EXPECT_FALSE(fileHeldOpen(path));
    for (char kind : {'f', 'r'}) {
        SCOPED_TRACE(kind == 'f' ? "exclusive lock" : "record lock");
        const Holder h = holdInChild(path, kind);
        EXPECT_TRUE(fileHeldOpen(path));
        EXPECT_TRUE(fileHeldOpen(path));  // asking again changes nothing
        letGo(h);
        EXPECT_FALSE(fileHeldOpen(path));
    }
    // After all the probing, the bytes, modification time and change time are all unchanged, so
    // the probe neither writes nor alters metadata.
    expectSameState(stateOf(path), before);

    // Nothing there, or not a file: not held.
    fs::create_directory(dir.path("P2.dxf"));
    EXPECT_FALSE(fileHeldOpen(dir.path("P2.dxf")));
    EXPECT_FALSE(fileHeldOpen(dir.path("P3.dxf")));
    // A folder, a missing path and a wildcard pattern that would match P1.dxf all count as not
    // held.
    EXPECT_FALSE(fileHeldOpen(dir.path("P*.dxf")));
}

TEST(ImportFileProbe, TheLockHelperHoldsFromAChildUntilReleased) {
    TempFolder dir;
    const std::string a = dir.write("a.dxf", "a");
    const std::string b = dir.write("b.dxf", "b");
    const FileState before = stateOf(a);
    {
        ForeignFileLock holdA(a);
        // If B's child inherited the write end of A's release pipe, closing it in this process
        // would not give A's child end of file, and A's release would hang.
        ForeignFileLock holdB(b);  // forked while A's release pipe was open
        EXPECT_NE(holdA.pid(), ::getpid());
        EXPECT_TRUE(fileHeldOpen(a));
        EXPECT_TRUE(fileHeldOpen(b));
        // Once release returns, held() is false and A is free, while B is still locked.
        holdA.release();  // must not wait for B's child
        EXPECT_FALSE(holdA.held());
        EXPECT_FALSE(fileHeldOpen(a));
        EXPECT_TRUE(fileHeldOpen(b));
    }
    EXPECT_FALSE(fileHeldOpen(b));
    expectSameState(stateOf(a), before);
    // Locking a path that does not exist throws instead of forking a child that holds nothing.
    EXPECT_THROW(ForeignFileLock(dir.path("none.dxf")), std::runtime_error);
}

// A session's application works on real files: legacy and current
// workbooks open through Workbooks.Open, and "held open" asks the file
// system as well as the paths a test marks.
TEST(ImportFileProbe, ASessionOpensRealWorkbooksAndSeesRealLocks) {
    TempFolder dir;
    mem::Session session;
    mem::MemApplication& app = session.app();

    const std::string xls = dir.write("export.xls", xlsFile({{"Data", {num(0, 0, 1.5)}}}));
    // An in-memory workbook with 2.5 in A1 is written out as .xlsx, so the session opens one file
    // of each format from disk.
    mem::MemWorkbook source(app, app.silentBus(), "", "Source.xlsx");
    source.addSheet("Data").content().cells[{1, 1}].value = Variant(2.5);
    const std::string xlsx = dir.path("export.xlsx");
    writeXlsx(source, xlsx);
    struct Opened {
        std::string path;
        double a1;
    };
    // Both formats go through the same openWorkbook call, read-only, and each book is closed
    // without saving before the next one opens.
    for (const Opened& o : {Opened{xls, 1.5}, Opened{xlsx, 2.5}}) {
        SCOPED_TRACE(o.path);
        host::Workbook& wb = app.openWorkbook(o.path, true);
        EXPECT_EQ(wb.sheet(1).range("A1")->value().doubleValue(), o.a1);
        dynamic_cast<mem::MemWorkbook&>(wb).close(false);
    }

    const std::string drawing = dir.write("P1.dxf", "0\nEOF\n");
    const std::string marked = dir.write("P2.dxf", "0\nEOF\n");
    EXPECT_FALSE(app.fileHeldOpen(drawing));
    {
        ForeignFileLock hold(drawing);
        EXPECT_TRUE(app.fileHeldOpen(drawing));
    }
    // app.fileHeldOpen follows the real lock: it is true while ForeignFileLock holds the file and
    // false once the scope has released it.
    EXPECT_FALSE(app.fileHeldOpen(drawing));
    app.setFileHeldOpen(marked, true);
    EXPECT_TRUE(app.fileHeldOpen(marked));
    // The mark lives only in the application: the file-system probe still sees P2.dxf as free.
    EXPECT_FALSE(fileHeldOpen(marked));
}

}  // namespace
}  // namespace kb::files
