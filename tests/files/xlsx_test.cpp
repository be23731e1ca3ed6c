// Workbook files: saving and opening .xlsx, checked by reading back, by an
// independent reader (openpyxl under Debian's Python), on files that
// openpyxl wrote, and on hostile archives.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "core/error.h"
#include "files/column_width.h"
#include "files/xlsx_common.h"
#include "files/xlsx_read.h"
#include "files/xlsx_write.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/controls.h"
#include "mem/forms.h"
#include "mem/pagedef.h"
#include "mem/user.h"
#include "fixtures/outside_tools.h"

namespace kb::files {
namespace {

namespace fs = std::filesystem;
using mem::CellFormat;
using mem::ControlKind;
using mem::MemControl;
using mem::MemSheet;
using mem::MemWorkbook;

constexpr const char* kPython = "/usr/bin/python3";

// A 2x1 PNG and a 1x1 GIF.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7b, 0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00,
    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0x00, 0x04, 0xff, 0x01, 0x07, 0x00, 0x01, 0xff,
    0xe2, 0x23, 0x9e, 0x59, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0xff,
                              0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
                              0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};

// A folder of its own under the system's temporary directory, made at construction and removed
// with everything in it at destruction; the Fixture and most tests below put every file they write
// here, so a test leaves nothing behind.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six trailing X characters in place, so the template must sit in a
        // writable buffer; t.data() gives it that, and t then holds the new folder's name.
        std::string t = (fs::temp_directory_path() / "kbxlsx-XXXXXX").string();
        // mkdtemp returns null when it cannot make the folder; throwing makes the constructor fail
        // rather than leave path_ empty, where the destructor's remove_all would act on the empty
        // path.
        if (!mkdtemp(t.data())) throw std::runtime_error("mkdtemp");
        path_ = t;
    }
    ~TempDir() {
        // The error_code overload of remove_all reports a failure into ec instead of throwing, so
        // a folder that cannot be fully removed never throws out of a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Joins a name under the folder and gives it back as a string, e.g. dir / "book.xlsx"; every
    // file path in the tests is built this way.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Reads a whole file as raw bytes; the round trip compares pictures byte for byte through it. A
// file that cannot be opened leaves the stream giving no characters, so the result is an empty
// string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Binary mode keeps the picture tables' bytes and any "\r\n" exactly as given; an existing file of
// that name is truncated first, which the hostile-archive cases rely on when they rewrite one
// file.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A zip made directly with libzip, entries in the order given.
void makeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    // Receives libzip's error code on failure; the test only checks that an archive came back.
    int err = 0;
    // ZIP_TRUNCATE empties an archive already at the path, so a case's entries are the only ones
    // in the file.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // ASSERT_* in a void helper returns from the helper on failure, which leaves the caller's test
    // to carry on with the file as it then stands.
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : entries) {
        // With freep 0 libzip neither copies nor frees the buffer; it reads it only when zip_close
        // writes the archive, so each entry's string must outlive that call, which the caller's
        // vector does.
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        // Names are stored exactly as given, so entries such as "../../evil.xml" or
        // "/etc/evil.xml" reach the reader unchanged; ZIP_FL_ENC_UTF_8 marks them as UTF-8.
        ASSERT_GE(zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    // The archive is only written to disk here; a nonzero result means no file or an incomplete
    // one.
    ASSERT_EQ(zip_close(z), 0);
}

// Gives one entry's uncompressed content, or an empty string when the archive cannot be opened or
// holds no such entry; tests use the empty string to mean the entry is absent.
std::string zipEntry(const std::string& path, const std::string& name) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) return "";
    std::string out;
    if (zip_file_t* f = zip_fopen(z, name.c_str(), 0)) {
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
        zip_fclose(f);
    }
    // zip_discard closes the archive without writing anything back, which is all a read-only open
    // needs.
    zip_discard(z);
    return out;
}

// Runs a Python script with one argument (a file) and returns its output.
std::string runPython(const TempDir& dir, const std::string& script, const std::string& arg) {
    // The script goes to one fixed name in the folder and is overwritten on each call, so calls
    // within a test follow one another.
    const std::string file = dir / "script.py";
    writeFile(file, script);
    // The script and its argument are each wrapped in single quotes for the shell; "2>&1" folds
    // Python's error output into the returned text, so a traceback shows up in a failed
    // comparison.
    const std::string cmd = std::string(kPython) + " '" + file + "' '" + arg + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    // The returned message never equals an expected output, so a failed start fails the comparison
    // instead of passing silently.
    if (!p) return "popen failed";
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // pclose waits for the interpreter to end; its exit status is not looked at, only what it
    // printed.
    pclose(p);
    return out;
}

// Splits text at each "\n"; a final newline adds no empty line, and a "\r" before a newline stays
// part of its line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}

// The difference between two sheets' grids, for failure messages.
std::string gridDifference(const mem::SheetContent& a, const mem::SheetContent& b) {
    std::ostringstream out;
    // Walks the first grid's cells in the container's order, naming each cell that the second grid
    // lacks or holds with another value or format.
    for (const auto& [k, cell] : a.cells) {
        const mem::Cell* o = b.find(k.first, k.second);
        if (!o) {
            out << mem::cellName(k.first, k.second) << " missing; ";
            continue;
        }
        // identical() is the value test used throughout these tests, rather than ==, for comparing
        // a read-back value with the one written.
        if (!cell.value.identical(o->value)) out << mem::cellName(k.first, k.second) << " value differs; ";
        if (!(cell.fmt() == o->fmt())) out << mem::cellName(k.first, k.second) << " format differs; ";
    }
    // Cells present only in the second grid are reported as added.
    for (const auto& [k, cell] : b.cells)
        if (!a.find(k.first, k.second)) out << mem::cellName(k.first, k.second) << " added; ";
    if (a.columnWidths != b.columnWidths) out << "column widths differ; ";
    if (a.rowHeights != b.rowHeights) out << "row heights differ; ";
    if (a.defaultColumnWidth != b.defaultColumnWidth || a.defaultRowHeight != b.defaultRowHeight)
        out << "defaults differ; ";
    // Merges are only compared by count here; the full content comparison in the round trip still
    // checks them.
    if (a.merges.size() != b.merges.size()) out << "merges differ; ";
    return out.str();
}

// Writes a value and format straight into a sheet's grid, bypassing the host's range API. A format
// equal to the default is stored as no format at all (nullptr), any other as a shared const copy.
void put(MemSheet& s, const std::string& ref, Variant v, const CellFormat& f = CellFormat{}) {
    std::int32_t r = 0, c = 0;
    // On a reference that does not parse the ASSERT returns from the helper, leaving the sheet
    // unchanged.
    ASSERT_TRUE(mem::parseCell(ref, r, c)) << ref;
    // operator[] creates the cell when absent and overwrites value and format when present.
    mem::Cell& cell = s.content().cells[{r, c}];
    cell.value = std::move(v);
    cell.format = f.isDefault() ? nullptr : std::make_shared<const CellFormat>(f);
}

// Starts from a default CellFormat and lets the lambda set only the fields a cell needs, so each
// put names just what differs from the default.
CellFormat fmt(std::function<void(CellFormat&)> edit) {
    CellFormat f;
    edit(f);
    return f;
}

// The dynamic_cast to a reference throws std::bad_cast when the named control is not a MemControl,
// so a test fails loudly rather than reading another kind of object.
MemControl& control(MemSheet& s, const std::string& name) { return dynamic_cast<MemControl&>(s.control(name)); }

// ---- the fixture: a workbook with every kind of content the host models -----------------------------
const char* const kSheetControls = R"(
checkbox chkShoMax "Show max"
  at: 400, 10, 80.5, 18
  value: true
textbox txtSheNum
  at: 400, 30, 60, 18
  text: "1"
  font: Arial 10 bold
combobox cmbUnit
  at: 400, 50, 72, 18
  items: kN, kip, "tonne, metric"
  text: kip
option optA "A"
  group: grpOne
option optB "B"
  group: grpOne
  value: true
button cmdRun "Run"
  enabled: false
label lblNote "Note: \"quoted\""
  forecolor: #FF0000
  backcolor: -2147483633
frame fraBox "Box"
  at: 10, 400, 200, 100
  checkbox chkInner "Inner"
    value: null
    visible: false
multipage mpgMain
  page pagOne "One"
  page pagTwo "Two"
    textbox txtDeep
      locked: true
image imgLogo
)";

// Members are built in declaration order: the user before the application that takes it, and the
// folder before the workbook; they are destroyed in reverse, so the workbook goes first and the
// folder holding its files last.
struct Fixture {
    mem::ScriptedUser user;
    mem::MemApplication app{user};
    TempDir dir;
    std::string png, gif;
    std::unique_ptr<MemWorkbook> book;

    Fixture() {
        // The picture files are written before buildData, because the picture shapes take these
        // paths and the round trip reads their bytes back.
        png = dir / "logo.png";
        gif = dir / "dot.gif";
        writeFile(png, std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
        writeFile(gif, std::string(reinterpret_cast<const char*>(kGif), sizeof kGif));
        // The workbook is built on the application's normal bus, named "Book.xlsx" without a file
        // on disk; saveAndOpen gives it its file.
        book = std::make_unique<MemWorkbook>(app, app.bus(), "", "Book.xlsx");
        // "Data" is added first, so it is the first sheet and is written as
        // "xl/worksheets/sheet1.xml", which the formula test and the import test depend on.
        buildData(book->addSheet("Data", "shData"));
        MemSheet& sup = book->addSheet("Support Reactions", "shSupRea");
        // Non-default column width and row height on a sheet with a single cell, so only the
        // defaults carry those values.
        sup.content().defaultColumnWidth = 10.5;
        sup.content().defaultRowHeight = 18;
        put(sup, "A1", Variant("Joint"), fmt([](CellFormat& f) { f.bold = true; }));
        auto& sp = sup.memPageSetup().settings();
        sp.zoom = Variant(std::int32_t{85});
        sp.fitToPagesWide = Variant(std::int32_t{2});
        sp.fitToPagesTall = Variant(std::int32_t{3});
        // A print area of two separate areas, joined by a comma.
        sp.printArea = "$A$1:$B$2,$D$4:$E$5";
        MemSheet& bob = book->addSheet("Bob's Sheet", "shBob");
        put(bob, "B2", Variant(1.0));
        // Whole-column and whole-row print areas on the next two sheets, so each form of area
        // reference is written and read.
        bob.memPageSetup().settings().printArea = "$A:$I";
        MemSheet& spare = book->addSheet("Spare", "shSpare");
        spare.memPageSetup().settings().printArea = "$3:$5";
        // A sheet with no content and no code name given.
        book->addSheet("Empty");
        // Visibility is set after all sheets exist: one hidden and one very hidden sheet, the
        // latter checked in the file as state="veryHidden".
        bob.setVisibleQuietly(host::xlSheetHidden);
        spare.setVisibleQuietly(host::xlSheetVeryHidden);
        // The active sheet is not the first one, so the round trip proves the active sheet is
        // stored and not simply defaulted to sheet one.
        book->setActiveSheetQuietly(sup);
    }

    // Fills the first sheet with one cell per case the reader and writer must keep: number
    // formats, fonts, fills, borders, alignments, special texts, booleans, error values, merges,
    // sizes, page setup, shapes and controls.
    void buildData(MemSheet& s) {
        put(s, "A1", Variant("Title"), fmt([](CellFormat& f) {
                f.bold = true;
                f.fontSize = 14;
                f.fontName = "Arial";
                f.fontColor = 255;                  // red
                // The colour integers put red in the low byte: 255 alone is red, 255 + 256 * 255 =
                // 65535 adds full green to give yellow.
                f.interiorColor = 255 + 256 * 255;  // yellow
            }));
        put(s, "A2", Variant(12.5), fmt([](CellFormat& f) { f.numberFormat = "0.00"; }));
        put(s, "A3", Variant(-3.0));
        put(s, "A4", Variant(0.1 + 0.2));
        // A tiny and a very large magnitude, both of which must come back bit for bit through the
        // file's text form.
        put(s, "A5", Variant(1e-300));
        put(s, "A6", Variant(1.2345678901234568e+20));
        // Texts that would otherwise read as a formula or a number keep their quote-prefix mark,
        // which keeps them text.
        put(s, "A7", Variant("=A1"), fmt([](CellFormat& f) { f.quotePrefix = true; }));
        put(s, "A8", Variant("007"), fmt([](CellFormat& f) { f.quotePrefix = true; }));
        // Leading and trailing blanks, a tab, a lone newline and a "\r\n" pair, all of which must
        // survive inside the cell's XML text.
        put(s, "A9", Variant("  spaced \t tab\nline\r\nend "));
        // Multi-byte UTF-8 text, written as raw bytes.
        put(s, "A10", Variant("\xCE\xA9\xC2\xB5\xE2\x80\x93\xE6\x97\xA5\xE6\x9C\xAC \xE2\x9C\x93"));
        // A text that already looks like one of the file format's _xHHHH_ escapes; the writer must
        // protect it so that reading does not turn it into another character.
        put(s, "A11", Variant("_x0041_ literal"));
        // The literal is split so the hex escape ends after "01"; written as one literal, the
        // following "c" would be read as a further hex digit of the escape.
        put(s, "A12", Variant(std::string("ctl\x01" "char")));
        put(s, "A13", Variant(" "));
        put(s, "B1", Variant(true));
        put(s, "B2", Variant(false));
        // Seven error codes written to B3 through B9, in order; the formula test expects each cell
        // as an error cell with its shown name.
        const std::int32_t errors[] = {2000, 2007, 2015, 2023, 2029, 2036, 2042};
        for (int i = 0; i < 7; ++i) put(s, "B" + std::to_string(3 + i), Variant::error(errors[i]));
        // An empty value with a format: the cell must still be written and read back for its fill
        // or borders alone.
        put(s, "C1", Variant(), fmt([](CellFormat& f) { f.interiorColor = 256 * 128; }));
        put(s, "C2", Variant(), fmt([](CellFormat& f) { f.borders = mem::kBorderAll; }));
        put(s, "C3", Variant("blue"), fmt([](CellFormat& f) {
                f.italic = true;
                f.underline = true;
                // 65536 * 255 = 16711680 puts full intensity in the third byte, the counterpart of
                // the low-byte red above.
                f.fontColor = 65536 * 255;
            }));
        put(s, "C4", Variant(1234567.0), fmt([](CellFormat& f) { f.numberFormat = "#,##0"; }));
        put(s, "C5", Variant(0.25), fmt([](CellFormat& f) { f.numberFormat = "0%"; }));
        put(s, "C6", Variant("12"), fmt([](CellFormat& f) { f.numberFormat = "@"; }));
        put(s, "C7", Variant(45322.0), fmt([](CellFormat& f) { f.numberFormat = "yyyy-mm-dd"; }));
        put(s, "C8", Variant(2.5), fmt([](CellFormat& f) {
                // A number format whose quoted unit text is long, so the format string itself is
                // stored and read at length.
                f.numberFormat = "0.00\" kN for the pedestal under the column, a unit text long enough that it "
                                 "needs more room than a short format field holds\"";
            }));
        put(s, "C9", Variant(0.5), fmt([](CellFormat& f) {
                f.numberFormat = "0.000";
                f.fontSize = 10.5;
            }));
        // Eight horizontal alignments, four by name and four as plain numbers, one to each of D1
        // to D8.
        const std::int32_t aligns[] = {host::xlHAlignGeneral, host::xlHAlignLeft, host::xlHAlignCenter,
                                       host::xlHAlignRight,   5,                   -4130,
                                       7,                     -4117};
        for (int i = 0; i < 8; ++i)
            put(s, "D" + std::to_string(i + 1), Variant("aligned"), fmt([&](CellFormat& f) {
                    f.horizontalAlignment = aligns[i];
                    f.wrapText = i % 2 == 1;
                }));
        // One single border edge per cell, E1 to E4, beside C2's full set of borders.
        const std::uint8_t edges[] = {mem::kBorderLeft, mem::kBorderTop, mem::kBorderRight, mem::kBorderBottom};
        for (int i = 0; i < 4; ++i)
            put(s, "E" + std::to_string(i + 1), Variant(), fmt([&](CellFormat& f) { f.borders = edges[i]; }));
        put(s, "F1", Variant("white on black"), fmt([](CellFormat& f) {
                f.interiorColor = 0;
                f.fontColor = 0xFFFFFF;
            }));
        put(s, "G1", Variant("merged"), fmt([](CellFormat& f) { f.horizontalAlignment = host::xlHAlignCenter; }));
        // Two merged areas; gridDifference reports merges only by their count.
        s.content().merges.push_back(mem::Area{1, 7, 2, 9});
        s.content().merges.push_back(mem::Area{4, 7, 6, 7});

        // Widths are keyed by column number: a fractional default-like width, a very narrow one,
        // one under a character, and a wide column far to the right.
        auto& w = s.content().columnWidths;
        w[1] = 30;
        w[2] = 8.43;
        w[3] = 2.71;
        w[4] = 0.5;
        w[5] = 12.29;
        w[26] = 100;
        auto& h = s.content().rowHeights;
        // Row heights likewise, including one very tall and one very short row, and a row far
        // below the cells.
        h[1] = 20.25;
        h[3] = 409.5;
        h[100] = 0.75;

        auto& p = s.memPageSetup().settings();
        // Zoom is false while fit-to-pages-wide is a number and fit-to-pages-tall is false, a
        // combination of Variant kinds the page setup must store and restore.
        p.zoom = Variant(false);
        p.fitToPagesWide = Variant(std::int32_t{1});
        p.fitToPagesTall = Variant(false);
        p.paperSize = 8;
        p.orientation = 2;
        p.centerHorizontally = true;
        p.centerVertically = true;
        // Four different margins, each a different value, so a mix-up between margins shows in the
        // comparison.
        p.margins[0] = 36;
        p.margins[1] = 18.5;
        p.margins[2] = 72;
        p.margins[3] = 50.4;
        p.printGridlines = true;
        // The print area covers only part of the sheet's columns.
        p.printArea = "$A$1:$Q$20";

        // Adds a shape and sets its position and size; returning it lets a call set the picture or
        // text in the same expression.
        auto shape = [&](const char* name, mem::ShapeKind kind, double l, double t, double wd, double ht) -> mem::MemShape& {
            mem::MemShape& sh = s.addShape(name, kind);
            sh.left = l;
            sh.top = t;
            sh.width = wd;
            sh.height = ht;
            return sh;
        };
        // A PNG picture, a GIF picture, and a picture shape with no picture file; the round trip
        // expects the last still to have an empty path.
        shape("picLogo", mem::ShapeKind::Picture, 10.5, 20.25, 100, 50).setPicturePath(png);
        shape("picDot", mem::ShapeKind::Picture, 200, 20, 12, 12).setPicturePath(gif);
        shape("picEmpty", mem::ShapeKind::Picture, 300, 20, 40, 40);
        // A text box whose text holds a blank line, quotes, an ampersand and angle brackets, all
        // of which must be escaped in XML and come back as written.
        shape("txtNote", mem::ShapeKind::TextBox, 12, 300, 150.75, 40).setText("Line one\n\nLine \"three\" & <four>");

        // Each definition is parsed and built against the sheet's control target; the frame's and
        // the multipage's nested controls come from the same definitions.
        for (const auto& def : mem::parseControlDefs(kSheetControls, "fixture"))
            s.addControl(mem::buildControl(def, s, s.controlTarget()));
        // The state at saving differs from the definitions.
        control(s, "txtSheNum").setValue(Variant("2\nlines"));
        // The combobox text is the third item, whose comma sits inside quotes in the item list;
        // after reading it must give index 2, counted from 0.
        control(s, "cmbUnit").setText("tonne, metric");
        control(s, "chkShoMax").setValue(Variant::null());
        // optA is set after optB was true in its definition, and both share grpOne; the controls
        // test expects optB false once read back.
        control(s, "optA").setValue(Variant(true));
        control(s, "mpgMain").setValue(Variant(std::int32_t{1}));
    }

    // Saves the book to dir/name and reads it back with the given options; a picture folder left
    // empty is set to dir/"pictures", so extracted pictures always land inside the temporary
    // folder.
    std::unique_ptr<MemWorkbook> saveAndOpen(const std::string& name, XlsxReadOptions opt = {}) {
        const std::string file = dir / name;
        writeXlsx(*book, file);
        if (opt.pictureFolder.empty()) opt.pictureFolder = dir / "pictures";
        return readXlsx(file, app, app.bus(), opt);
    }
};

// ---- round trip ------------------------------------------------------------------------------------
TEST(XlsxRoundTrip, EveryKindOfContentComesBackUnchanged) {
    Fixture fx;
    // Both the original and the read-back book live through the whole test, so their sheets can be
    // compared side by side.
    auto back = fx.saveAndOpen("book.xlsx");

    ASSERT_EQ(back->sheets().size(), fx.book->sheets().size());
    // Sheets are matched by position, which also checks that their order is kept.
    for (std::size_t i = 0; i < back->sheets().size(); ++i) {
        const MemSheet& a = *fx.book->sheets()[i];
        const MemSheet& b = *back->sheets()[i];
        SCOPED_TRACE(a.name());
        EXPECT_EQ(b.name(), a.name());
        EXPECT_EQ(b.codeName(), a.codeName());
        EXPECT_EQ(b.visible(), a.visible());
        // Whole-grid equality decides the check; gridDifference only explains a failure.
        EXPECT_TRUE(b.content() == a.content()) << gridDifference(a.content(), b.content());
        EXPECT_TRUE(b.memPageSetup().settings() == a.memPageSetup().settings());
        EXPECT_EQ(sheetControlsText(b), sheetControlsText(a));
        ASSERT_EQ(b.shapes().size(), a.shapes().size());
        for (std::size_t k = 0; k < a.shapes().size(); ++k) {
            const auto& sa = *a.shapes()[k];
            const auto& sb = *b.shapes()[k];
            EXPECT_EQ(sb.name(), sa.name());
            EXPECT_EQ(sb.kind(), sa.kind());
            EXPECT_EQ(sb.text(), sa.text());
            // Positions and sizes are compared exactly, so a value such as 10.5 or 150.75 must not
            // drift through the file's units.
            EXPECT_EQ(sb.left, sa.left);
            EXPECT_EQ(sb.top, sa.top);
            EXPECT_EQ(sb.width, sa.width);
            EXPECT_EQ(sb.height, sa.height);
            EXPECT_EQ(sb.picturePath().empty(), sa.picturePath().empty()) << sa.name();
            if (!sa.picturePath().empty()) {
                // The read-back picture lies at another path, extracted from the file, so the
                // bytes are compared rather than the paths.
                EXPECT_EQ(readFile(sb.picturePath()), readFile(sa.picturePath()));
            }
        }
    }
    EXPECT_EQ(back->activeMemSheet()->name(), "Support Reactions");
    // The read-back workbook takes the name of the file it was read from, not the "Book.xlsx" the
    // fixture gave it.
    EXPECT_EQ(back->name(), "book.xlsx");
    // A freshly read workbook counts as saved and, without the readOnly option, as writable.
    EXPECT_TRUE(back->saved());
    EXPECT_FALSE(back->readOnly());
}

TEST(XlsxRoundTrip, SheetControlsComeBackWithTheirStateAndPlace) {
    Fixture fx;
    auto back = fx.saveAndOpen("controls.xlsx");
    MemSheet& s = *back->findSheet("Data");
    // The checkbox was set to null before saving, so a null value, not false, must survive.
    EXPECT_TRUE(control(s, "chkShoMax").value().isNull());
    EXPECT_EQ(control(s, "txtSheNum").text(), "2\nlines");
    EXPECT_EQ(control(s, "txtSheNum").fontName(), "Arial");
    EXPECT_TRUE(control(s, "txtSheNum").fontBold());
    EXPECT_EQ(control(s, "cmbUnit").listCount(), 3);
    EXPECT_EQ(control(s, "cmbUnit").listIndex(), 2);
    EXPECT_TRUE(control(s, "optA").value().boolValue());
    EXPECT_FALSE(control(s, "optB").value().boolValue());
    EXPECT_EQ(control(s, "optB").groupName(), "grpOne");
    EXPECT_FALSE(control(s, "cmdRun").enabled());
    EXPECT_EQ(control(s, "lblNote").caption(), "Note: \"quoted\"");
    // The definition's "#FF0000" is stored with red in the low byte, 255, like the fixture's red
    // font colour.
    EXPECT_EQ(control(s, "lblNote").foreColor(), 255);
    EXPECT_EQ(control(s, "chkShoMax").width(), 80.5);
    EXPECT_EQ(control(s, "mpgMain").value().longValue(), 1);
    MemControl& inner = control(s, "chkInner");
    // Compared by address: the inner checkbox's parent must be the very frame object, not one of
    // the same name.
    EXPECT_EQ(&inner.parent(), static_cast<Object*>(&control(s, "fraBox")));
    EXPECT_FALSE(inner.visible());
    EXPECT_TRUE(control(s, "txtDeep").locked());
    EXPECT_EQ(control(s, "imgLogo").kind(), ControlKind::Image);
    // They raise their events into the workbook as the sheet's controls.
    EXPECT_EQ(control(s, "chkShoMax").target().prefix, "shData");
}

// Inspects the written file itself, without reading it back, through the raw XML of the first
// sheet and other entries.
TEST(XlsxRoundTrip, TheFileHoldsNoFormulaAndItsErrorsAreErrorCells) {
    Fixture fx;
    const std::string file = fx.dir / "plain.xlsx";
    writeXlsx(*fx.book, file);
    const std::string sheet = zipEntry(file, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(sheet.empty());
    // Neither "<f>" nor "<f " appears, so no cell is stored as a formula.
    EXPECT_EQ(sheet.find("<f>"), std::string::npos);
    EXPECT_EQ(sheet.find("<f "), std::string::npos);
    struct Case {
        const char* cell;
        const char* text;
    } cases[] = {{"B3", "#NULL!"}, {"B4", "#DIV/0!"}, {"B5", "#VALUE!"}, {"B6", "#REF!"},
                 {"B7", "#NAME?"}, {"B8", "#NUM!"},   {"B9", "#N/A"}};
    for (const auto& c : cases) {
        // Each error cell must appear in exactly this form: type "e" and the error's name as its
        // value.
        const std::string want = "<c r=\"" + std::string(c.cell) + "\" t=\"e\"><v>" + c.text + "</v></c>";
        EXPECT_NE(sheet.find(want), std::string::npos) << want;
    }
    // "=A1" is a text cell that shows its quote-prefix mark.
    EXPECT_NE(sheet.find("<c r=\"A7\" s=\""), std::string::npos);
    // The styles part holds a quotePrefix mark, which the A7 cell's style index refers to.
    EXPECT_NE(zipEntry(file, "xl/styles.xml").find("quotePrefix=\"1\""), std::string::npos);
    // The sheet controls travel as a text entry of their own beside the sheet.
    EXPECT_NE(zipEntry(file, "kestrabel/controls/sheet1.txt").find("checkbox chkShoMax"), std::string::npos);
    EXPECT_NE(zipEntry(file, "xl/workbook.xml").find("state=\"veryHidden\""), std::string::npos);
}

// Among the values: negative zero, the smallest subnormal and the largest finite double, which a
// text form with too few digits or a sign lost would alter.
TEST(XlsxRoundTrip, NumbersKeepEveryBit) {
    const double cases[] = {0.1 + 0.2, 1.0 / 3, -0.0, 5e-324, 1.7976931348623157e308, 2.718281828459045,
                            123456789012345.67, -1e-5};
    Fixture fx;
    // The sheet is added to the fixture after its construction and found again by name after
    // reading.
    MemSheet& s = fx.book->addSheet("Numbers", "shNum");
    int row = 1;
    for (double d : cases) put(s, "A" + std::to_string(row++), Variant(d));
    auto back = fx.saveAndOpen("numbers.xlsx");
    const MemSheet& b = *back->findSheet("Numbers");
    row = 1;
    for (double d : cases) {
        Variant v = b.content().value(row++, 1);
        ASSERT_TRUE(v.isNumber());
        // Comparing the bit patterns tells -0.0 from 0.0 and catches a change in the last bit,
        // which == on doubles would miss for the zero.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(v.doubleValue()), std::bit_cast<std::uint64_t>(d)) << d;
    }
}

TEST(XlsxRoundTrip, WorkbooksOpenReadsReadOnlyAndSaveWritesBack) {
    Fixture fx;
    const std::string file = fx.dir / "opened.xlsx";
    writeXlsx(*fx.book, file);
    // Registering the loader lets the application's openWorkbook read .xlsx files; without it the
    // opens below would not reach this reader.
    registerXlsxLoader(fx.app);

    // Opened read-only through the host interface, as a macro would open it.
    host::Workbook& ro = fx.app.openWorkbook(file, true);
    auto& mro = dynamic_cast<MemWorkbook&>(ro);
    EXPECT_TRUE(mro.readOnly());
    EXPECT_EQ(ro.sheet("Data").range("A2")->value().doubleValue(), 12.5);
    // Saving a read-only workbook must throw a HostError with number 1004; reaching the next line
    // fails the test.
    try {
        ro.save();
        ADD_FAILURE() << "a read-only workbook saved";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), 1004);
    }
    // Closing without saving releases the read-only workbook before the writable copy is opened.
    mro.close(false);

    const std::string copy = fx.dir / "copy.xlsm";
    // A copy with the .xlsm extension, so saving must mark the package as macro-enabled, checked
    // in the content types below.
    fs::copy_file(file, copy);
    host::Workbook& rw = fx.app.openWorkbook(copy, false);
    rw.sheet("Data").range("A2")->setValue(Variant(99.5));
    // save() writes back to the file it was opened from and leaves the workbook marked saved.
    rw.save();
    EXPECT_TRUE(rw.saved());
    XlsxReadOptions opt;
    opt.pictureFolder = fx.dir / "pictures";
    // Read again directly, apart from the application, so the check sees what is on disk.
    auto again = readXlsx(copy, fx.app, fx.app.bus(), opt);
    EXPECT_EQ(again->findSheet("Data")->content().value(2, 1).doubleValue(), 99.5);
    EXPECT_NE(zipEntry(copy, "[Content_Types].xml").find("macroEnabled"), std::string::npos);
}

TEST(XlsxRoundTrip, PicturesAreKeptUnderNamesMadeFromTheirContent) {
    Fixture fx;
    // The same book is saved and read twice into one picture folder.
    auto first = fx.saveAndOpen("p1.xlsx");
    auto second = fx.saveAndOpen("p2.xlsx");
    const std::string a = first->findSheet("Data")->shapes()[0]->picturePath();
    const std::string b = second->findSheet("Data")->shapes()[0]->picturePath();
    EXPECT_EQ(fs::path(a).parent_path(), fs::path(fx.dir / "pictures"));
    // Both reads give the same path for the same picture, because the name comes from the
    // picture's content; the second read finds the file already there.
    EXPECT_EQ(a, b);
    EXPECT_EQ(fs::path(a).extension(), ".png");
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(fx.dir / "pictures")) files += e.is_regular_file() ? 1 : 0;
    // Three picture shapes but two files: the shape without a picture adds none, and each picture
    // is stored once.
    EXPECT_EQ(files, 2u);  // the PNG and the GIF, once each
}

TEST(XlsxRoundTrip, CellDataOnlyAndFirstSheetOnlyForImports) {
    Fixture fx;
    XlsxReadOptions opt;
    opt.firstWorksheetOnly = true;
    opt.cellDataOnly = true;
    opt.readOnly = true;
    // An import: only the first sheet, only cell data, read-only.
    auto back = fx.saveAndOpen("import.xlsx", opt);
    ASSERT_EQ(back->sheets().size(), 1u);
    const MemSheet& s = *back->sheets()[0];
    EXPECT_EQ(s.name(), "Data");
    EXPECT_EQ(back->activeMemSheet(), &s);
    EXPECT_TRUE(s.shapes().empty());
    EXPECT_TRUE(s.memControls().empty());
    // The grid still equals the saved Data sheet's, formats and sizes included; only shapes and
    // controls are left out.
    EXPECT_TRUE(s.content() == fx.book->sheets()[0]->content());
    // No picture is extracted, so not even the picture folder is made.
    EXPECT_FALSE(fs::exists(fx.dir / "pictures"));
}

// The workbook's pages, as a spreadsheet keeps its forms: each travels as
// the text it was written in, under a numbered entry, and comes back as the
// catalogue the program's forms are made from.
const char* const kPageTexts[] = {
    "# The first page.\nform fmOne\n  caption: \"First, \\\"quoted\\\"\"\n  width: 200\n  height: 100\n"
    "  textbox txtName\n    at: 10, 10, 80, 18\n    text: \"  kept blanks  \"\n",
    "form fmTwo\r\n  width: 120\r\n  height: 60\r\n\r\n  checkbox chkSki \"Skip \xCF\x84\"\r\n    value: null\r\n",
    "form fmEmpty\n  width: 1\n  height: 1",
};

// The catalogue holds three pages, added in the order of kPageTexts.
TEST(XlsxRoundTrip, PagesTravelWithTheWorkbookAsTheirText) {
    Fixture fx;
    mem::PageCatalogue pages;
    for (const char* text : kPageTexts) pages.add(mem::parsePageDef(text, "fixture"));
    fx.book->setPages(std::move(pages));
    const std::string file = fx.dir / "pages.xlsx";
    writeXlsx(*fx.book, file);

    // Entries numbered in the order of the class names, never named after them.
    struct Entry {
        const char* part;
        const char* text;
    };
    // Entries are numbered by sorted class name: fmEmpty is 1, fmOne 2, fmTwo 3, whatever order
    // the pages were added in; each entry is the page's text byte for byte, its "\r\n" endings and
    // missing final newline included.
    for (const Entry& e : {Entry{"kestrabel/pages/1.page", kPageTexts[2]}, Entry{"kestrabel/pages/2.page", kPageTexts[0]},
                           Entry{"kestrabel/pages/3.page", kPageTexts[1]}}) {
        SCOPED_TRACE(e.part);
        EXPECT_EQ(zipEntry(file, e.part), e.text);
    }
    // No entry past the last page.
    EXPECT_TRUE(zipEntry(file, "kestrabel/pages/4.page").empty());
    EXPECT_NE(zipEntry(file, "[Content_Types].xml").find("<Default Extension=\"page\" ContentType=\"text/plain\"/>"),
              std::string::npos);

    XlsxReadOptions opt;
    opt.pictureFolder = fx.dir / "pictures";
    auto back = readXlsx(file, fx.app, fx.app.bus(), opt);
    // The catalogue read back lists its class names sorted.
    ASSERT_EQ(back->pages().classNames(), (std::vector<std::string>{"fmEmpty", "fmOne", "fmTwo"}));
    for (const char* text : kPageTexts) {
        const mem::PageDef want = mem::parsePageDef(text, "fixture");
        SCOPED_TRACE(want.className);
        const mem::PageDef* got = back->pages().find(want.className);
        ASSERT_NE(got, nullptr);
        // The stored text comes back unchanged, and parsing it gives the same caption and controls
        // as parsing the original.
        EXPECT_EQ(got->text, text);
        EXPECT_EQ(got->caption, want.caption);
        ASSERT_EQ(got->controls.size(), want.controls.size());
        for (std::size_t i = 0; i < want.controls.size(); ++i) {
            EXPECT_EQ(got->controls[i].name, want.controls[i].name);
            EXPECT_EQ(got->controls[i].caption, want.controls[i].caption);
        }
    }

    // Saved again, the file keeps them; an import reads none.
    const std::string again = fx.dir / "again.xlsx";
    // Written again from the read-back book, the page entries are byte-identical to the first
    // file's.
    writeXlsx(*back, again);
    for (int n = 1; n <= 3; ++n) {
        const std::string part = "kestrabel/pages/" + std::to_string(n) + ".page";
        EXPECT_EQ(zipEntry(again, part), zipEntry(file, part)) << part;
    }
    opt.cellDataOnly = true;
    // With cellDataOnly set, reading yields no pages.
    EXPECT_EQ(readXlsx(file, fx.app, fx.app.bus(), opt)->pages().size(), 0u);

    // Opened as the program's workbook, its pages become the forms.
    mem::ScriptedUser user;
    // A fresh application, so the program workbook and its forms start from nothing.
    mem::MemApplication app(user);
    registerXlsxLoader(app);
    // Opened as the program's own workbook, its pages become the application's form catalogue;
    // fmOne's single textbox becomes one control.
    MemWorkbook& program = app.openProgramWorkbook(file);
    EXPECT_EQ(app.thisMemWorkbook(), &program);
    EXPECT_EQ(app.memUserForms().catalogue().classNames(), back->pages().classNames());
    EXPECT_EQ(app.memUserForms().form("fmOne").controls().size(), 1u);
}

// Each case spoils a fresh fixture in one way and expects the save to throw with the file named
// and a reason, leaving no file behind.
TEST(XlsxRoundTrip, SavingRefusesWhatCannotBeKeptNamingTheFile) {
    struct Case {
        const char* label;
        std::function<void(MemWorkbook&)> edit;
        std::string folder;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a control name the file cannot hold",
         [](MemWorkbook& wb) {
             MemSheet& s = *wb.sheets()[0];
             s.addControl(std::make_unique<MemControl>(ControlKind::Label, "bad name", s, s.controlTarget()));
         },
         "", "has a name that cannot be stored"},
        {"two controls of one name",
         [](MemWorkbook& wb) {
             MemSheet& s = *wb.sheets()[0];
             s.addControl(std::make_unique<MemControl>(ControlKind::Label, "lblTwice", s, s.controlTarget()));
             // The second name differs only in letter case and still counts as the same name.
             s.addControl(std::make_unique<MemControl>(ControlKind::Label, "LBLTWICE", s, s.controlTarget()));
         },
         "", "two controls named"},
        {"a text longer than a cell holds",
         [](MemWorkbook& wb) { put(*wb.sheets()[0], "A1", Variant(std::string(32768, 'x'))); }, "",
         "the cell A1 of the sheet 'Data'"},
        {"a page without its definition text",
         [](MemWorkbook& wb) {
             mem::PageCatalogue pages;
             mem::PageDef def = mem::parsePageDef("form fmBare\n  width: 10\n  height: 10\n");
             // The page keeps its parsed fields but loses its text, which is what is written.
             def.text.clear();
             pages.add(std::move(def));
             wb.setPages(std::move(pages));
         },
         "", "the page 'fmBare' has no definition text"},
        {"a folder that does not exist", [](MemWorkbook&) {}, "missing/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Fixture fx;
        c.edit(*fx.book);
        // Each case's file lies under the case's folder, so the "missing/" case writes into a
        // folder never made.
        const std::string file = fx.dir / (c.folder + "refused.xlsx");
        try {
            writeXlsx(*fx.book, file);
            ADD_FAILURE() << "saved";
        } catch (const HostError& e) {
            EXPECT_EQ(e.number(), 1004);
            EXPECT_EQ(e.description().rfind("Cannot save '" + file + "': ", 0), 0u) << e.description();
            // An empty reason is found at position 0 of any message, so it always matches.
            EXPECT_NE(e.description().find(c.reason), std::string::npos) << e.description();
        }
        // A refused save leaves no file at the path, not even a partial one.
        EXPECT_FALSE(fs::exists(file));
    }
}

// ---- the independent reader ------------------------------------------------------------------------
std::string jsonText(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// Seventeen significant digits are enough to distinguish any two doubles, and the script formats
// with the same "%.17g", so both sides print the same text for the same value.
std::string g17(double d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

// Prints one tab-separated line per sheet, picture count, merge and non-empty cell; dates become
// serial numbers and count as numbers; a cell line gives sheet, coordinate, kind, value, bold,
// italic and underline flags, size, font name and colour.
const char* const kDumpScript = R"PY(
import sys, json, datetime, openpyxl
from openpyxl.utils.datetime import to_excel
sys.stdout.reconfigure(encoding="utf-8")
wb = openpyxl.load_workbook(sys.argv[1])
for ws in wb.worksheets:
    print("sheet\t%s\t%s" % (ws.title, ws.sheet_state))
    print("images\t%s\t%d" % (ws.title, len(ws._images)))
    for m in sorted(str(r) for r in ws.merged_cells.ranges):
        print("merge\t%s\t%s" % (ws.title, m))
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None:
                continue
            kind = c.data_type
            if isinstance(v, (datetime.datetime, datetime.date)):
                v = to_excel(v)
                kind = "n"
            if kind == "n":
                val = "%.17g" % float(v)
            elif kind == "b":
                val = "TRUE" if v else "FALSE"
            else:
                val = json.dumps(v, ensure_ascii=False)
            f = c.font
            col = f.color
            if col is None:
                cs = "none"
            elif col.type == "rgb":
                cs = "rgb:" + col.rgb
            elif col.type == "theme":
                cs = "theme:%d" % col.theme
            else:
                cs = col.type
            print("cell\t%s\t%s\t%s\t%s\t%d%d%d\t%s\t%s\t%s" % (ws.title, c.coordinate, kind, val,
                  bool(f.b), bool(f.i), bool(f.u), "%.17g" % float(f.sz), f.name, cs))
)PY";

// Both the tables the test expects and the script's dump are built line by line in the same
// tab-separated form, then compared as sorted lists.
TEST(XlsxOpenpyxl, ReadsOurValuesSheetStatesAndFonts) {
    KB_REQUIRE_OUTSIDE("openpyxl");
    KB_REQUIRE_OUTSIDE("PIL");  // openpyxl reads pictures only with Pillow
    Fixture fx;
    const std::string file = fx.dir / "checked.xlsx";
    writeXlsx(*fx.book, file);

    std::vector<std::string> expected;
    std::set<std::string> skipped;
    for (const MemSheet* s : fx.book->sheets()) {
        // The three states are spelt as openpyxl reports a sheet's state.
        const char* state = s->visible() == host::xlSheetVisible  ? "visible"
                            : s->visible() == host::xlSheetHidden ? "hidden"
                                                                  : "veryHidden";
        expected.push_back("sheet\t" + s->name() + "\t" + state);
        std::size_t pictures = 0;
        // Only shapes with a picture file count, so the empty picture shape adds nothing to the
        // expected count.
        for (const auto& sh : s->shapes()) pictures += sh->picturePath().empty() ? 0 : 1;
        expected.push_back("images\t" + s->name() + "\t" + std::to_string(pictures));
        for (const auto& m : s->content().merges)
            expected.push_back("merge\t" + s->name() + "\t" + mem::cellName(m.top, m.left) + ":" +
                               mem::cellName(m.bottom, m.right));
        for (const auto& [k, cell] : s->content().cells) {
            const Variant& v = cell.value;
            // Empty cells are skipped, as the script skips cells whose value is None.
            if (v.isEmpty()) continue;
            // openpyxl leaves the _xHHHH_ escapes of control characters undone.
            if (v.isString() && std::any_of(v.stringValue().begin(), v.stringValue().end(),
                                            [](char c) { return c == '\r' || c == '\x01'; })) {
                // Only the first three fields are kept as the key, so the script's line for that
                // cell can be dropped whatever value it prints.
                skipped.insert("cell\t" + s->name() + "\t" + mem::cellName(k.first, k.second));
                continue;
            }
            std::string kind, val;
            if (v.isNumber()) {
                kind = "n";
                val = g17(v.doubleValue());
            } else if (v.isBoolean()) {
                kind = "b";
                val = v.boolValue() ? "TRUE" : "FALSE";
            } else if (v.isError()) {
                kind = "e";
                val = jsonText(errorName(v.errorCode()));
            } else {
                kind = "s";
                val = jsonText(v.stringValue());
            }
            const CellFormat& f = cell.fmt();
            char colour[32];
            // A font colour of 0 is expected as theme colour 1, any other as an "rgb:" string with
            // an FF alpha before the converted RRGGBB.
            if (f.fontColor == 0)
                std::snprintf(colour, sizeof colour, "theme:1");
            else
                std::snprintf(colour, sizeof colour, "rgb:FF%06X", toRrggbb(f.fontColor));
            expected.push_back("cell\t" + s->name() + "\t" + mem::cellName(k.first, k.second) + "\t" + kind + "\t" +
                               val + "\t" + (f.bold ? "1" : "0") + (f.italic ? "1" : "0") +
                               (f.underline ? "1" : "0") + "\t" + g17(f.fontSize) + "\t" + f.fontName + "\t" + colour);
        }
    }
    std::vector<std::string> got;
    for (const std::string& l : lines(runPython(fx.dir, kDumpScript, file)))
        if (!skipped.count(l.substr(0, l.find('\t', l.find('\t', 5) + 1)))) got.push_back(l);
    // The script walks sheets by rows while the expectations follow the grid's order, so both
    // lists are sorted before comparing.
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
}

// openpyxl writes every text as an inline string and no cached formula
// results; the script adds a shared-string table, rich runs and cached
// results to what it wrote, the way a spreadsheet stores them.
const char* const kMakeScript = R"PY(
import sys, re, zipfile, datetime
from openpyxl import Workbook
from openpyxl.styles import Font
out = sys.argv[1]
plain = out + ".plain.xlsx"
wb = Workbook()
ws = wb.active
ws.title = "Export"
ws["A1"] = "SHARED"
ws["A2"] = "SHARED"
ws["A3"] = 42.25
ws["A4"] = True
ws["A5"] = False
ws["A6"] = "#N/A"
ws["A7"] = "#DIV/0!"
ws["A8"] = "=A3+1"
ws["A9"] = datetime.date(2024, 1, 31)
ws["B1"] = " inline text"
ws["B2"] = "RICH"
ws["B3"] = "=A1"
ws["B4"] = "ESCAPED"
ws["B5"] = "=1/0"
ws["B6"] = "RUNS"
ws["C1"] = "styled"
ws["C1"].font = Font(bold=True, italic=True, color="FF336699", size=13, name="Arial")
hidden = wb.create_sheet("Hidden")
hidden["A1"] = 1
hidden.sheet_state = "hidden"
wb.save(plain)

def cell(data, ref, xml):
    return re.sub(r'<c r="%s"[^>]*?(/>|>.*?</c>)' % ref, xml, data)

sst = ('<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="3">'
       '<si><t>shared one</t></si>'
       '<si><r><t>rich </t></r><r><rPr><b/></rPr><t>text</t></r><rPh sb="0" eb="1"><t>x</t></rPh></si>'
       '<si><t>CR_x000D_LF</t></si></sst>')
zin = zipfile.ZipFile(plain)
zout = zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED)
for item in zin.infolist():
    data = zin.read(item.filename).decode("utf-8")
    if item.filename == "xl/worksheets/sheet1.xml":
        data = cell(data, "A1", '<c r="A1" t="s"><v>0</v></c>')
        data = cell(data, "A2", '<c r="A2" t="s"><v>0</v></c>')
        data = cell(data, "B2", '<c r="B2" t="s"><v>1</v></c>')
        data = cell(data, "B4", '<c r="B4" t="s"><v>2</v></c>')
        data = cell(data, "A8", '<c r="A8"><f>A3+1</f><v>43.25</v></c>')
        data = cell(data, "B3", '<c r="B3" t="str"><f>A1</f><v>shared one</v></c>')
        data = cell(data, "B5", '<c r="B5" t="e"><f>1/0</f><v>#DIV/0!</v></c>')
        data = cell(data, "B6", '<c r="B6" t="inlineStr"><is><r><t>in</t></r><r><rPr><i/></rPr><t>line</t></r></is></c>')
    if item.filename == "xl/_rels/workbook.xml.rels":
        data = data.replace("</Relationships>",
                            '<Relationship Id="rIdStrings" Target="sharedStrings.xml" Type="http://schemas.'
                            'openxmlformats.org/officeDocument/2006/relationships/sharedStrings"/></Relationships>')
    if item.filename == "[Content_Types].xml":
        data = data.replace("</Types>",
                            '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-'
                            'officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
    zout.writestr(item, data.encode("utf-8"))
zout.writestr("xl/sharedStrings.xml", sst.encode("utf-8"))
zout.close()
print("ok")
)PY";

TEST(XlsxOpenpyxl, AFileOpenpyxlWroteReadsBack) {
    KB_REQUIRE_OUTSIDE("openpyxl");
    TempDir dir;
    const std::string file = dir / "export.xlsx";
    // The script prints "ok" only after writing the file, so anything else means it failed.
    ASSERT_EQ(runPython(dir, kMakeScript, file), "ok\n");

    mem::ScriptedUser user;
    mem::MemApplication app(user);
    registerXlsxLoader(app);
    // Opened read-only through the application, the way a user's file is opened.
    auto& wb = dynamic_cast<MemWorkbook&>(app.openWorkbook(file, true));
    ASSERT_EQ(wb.sheets().size(), 2u);
    const MemSheet& s = *wb.sheets()[0];
    EXPECT_EQ(s.name(), "Export");
    EXPECT_EQ(wb.sheets()[1]->visible(), host::xlSheetHidden);
    // The first sheet is the active one.
    EXPECT_EQ(wb.activeMemSheet(), &s);

    struct Case {
        const char* cell;
        Variant want;
    } cases[] = {
        {"A1", Variant("shared one")},  {"A2", Variant("shared one")},   {"A3", Variant(42.25)},
        {"A4", Variant(true)},          {"A5", Variant(false)},          {"A6", Variant::error(2042)},
        {"A7", Variant::error(2007)},   {"A8", Variant(43.25)},          {"A9", Variant(45322.0)},
        {"B1", Variant(" inline text")}, {"B2", Variant("rich text")},   {"B3", Variant("shared one")},
        {"B4", Variant("CR\rLF")},      {"B5", Variant::error(2007)},    {"B6", Variant("inline")},
        {"C1", Variant("styled")},
    };
    for (const auto& c : cases) {
        std::int32_t r = 0, col = 0;
        ASSERT_TRUE(mem::parseCell(c.cell, r, col));
        EXPECT_TRUE(s.content().value(r, col).identical(c.want)) << c.cell;
    }
    // Row 1, column 3 is C1, the only cell given a font.
    const CellFormat& styled = s.content().find(1, 3)->fmt();
    EXPECT_TRUE(styled.bold);
    EXPECT_TRUE(styled.italic);
    EXPECT_EQ(styled.fontSize, 13);
    EXPECT_EQ(styled.fontName, "Arial");
    // The script's colour "FF336699" carries an alpha byte before 336699; the cell's colour must
    // equal that RRGGBB converted by fromRrggbb.
    EXPECT_EQ(styled.fontColor, fromRrggbb(0x336699));
    // Row 9, column 1 is the date cell, whose number format must hold a year part.
    EXPECT_NE(s.content().find(9, 1)->fmt().numberFormat.find("yy"), std::string::npos);
}

// ---- hostile and broken files ----------------------------------------------------------------------
std::vector<std::pair<std::string, std::string>> minimalPackage(const std::string& sheetTarget = "worksheets/sheet1.xml") {
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                        "</Relationships>"},
        {"xl/workbook.xml", "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                            "xmlns:r=\"" + rel + "\"><sheets><sheet name=\"One\" sheetId=\"1\" r:id=\"rId1\"/>"
                            "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"" + sheetTarget + "\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                     "<sheetData><row r=\"1\"><c r=\"A1\"><v>7</v></c></row></sheetData></worksheet>"},
    };
}

// Pseudo-random bytes from a xorshift generator with a fixed starting state, so every run makes
// the same bytes and deflate can hardly shrink them: the archive is about as large as what it
// unpacks to, unlike the bomb case's run of spaces.
std::string incompressible(std::size_t n) {
    std::string s(n, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return s;
}

// The unspoiled package reads and gives A1 as 7, so each hostile case below fails for its one
// change.
TEST(XlsxHostile, TheMinimalPackageOpens) {
    TempDir dir;
    const std::string file = dir / "ok.xlsx";
    makeZip(file, minimalPackage());
    mem::ScriptedUser user;
    mem::MemApplication app(user);
    auto wb = readXlsx(file, app, app.bus());
    EXPECT_EQ(wb->sheets()[0]->content().value(1, 1).doubleValue(), 7.0);
}

TEST(XlsxHostile, OversizedMalformedAndEscapingFilesAreRefusedNamingTheFile) {
    struct Case {
        const char* label;
        std::function<void(const std::string&)> make;
        ArchiveLimits limits;
        const char* reason;
    };
    // Limits small enough for test files: 20 entries, 1 MiB per entry, 3 MiB unpacked in all.
    ArchiveLimits small;
    small.maxEntries = 20;
    small.maxEntryBytes = std::uint64_t{1} << 20;
    small.maxTotalBytes = std::uint64_t{3} << 20;
    const std::vector<Case> cases = {
        {"not a zip", [](const std::string& f) { writeFile(f, "this is plain text, not a workbook\n"); }, {},
         "not a zip archive"},
        {"empty file", [](const std::string& f) { writeFile(f, ""); }, {}, "not a zip archive"},
        {"too many entries (default limit)",
         [](const std::string& f) {
             std::vector<std::pair<std::string, std::string>> e = minimalPackage();
             // 5 package entries plus 10001 fillers makes 10006, past the default limit of 10000.
             for (int i = 0; i < 10001; ++i) e.emplace_back("filler/" + std::to_string(i), "x");
             makeZip(f, e);
         },
         {}, "entries, more than the 10000 allowed"},
        {"too many entries (set limit)",
         [](const std::string& f) {
             std::vector<std::pair<std::string, std::string>> e = minimalPackage();
             // 5 plus 16 makes 21 entries, one past the set limit of 20.
             for (int i = 0; i < 16; ++i) e.emplace_back("filler/" + std::to_string(i), "x");
             makeZip(f, e);
         },
         small, "more than the 20 allowed"},
        {"oversized entry",
         [](const std::string& f) {
             auto e = minimalPackage();
             // One byte more than 1 MiB, 1,048,577 bytes, in a single entry.
             e.emplace_back("xl/media/big.bin", incompressible((std::size_t{1} << 20) + 1));
             makeZip(f, e);
         },
         small, "more than the 1 MiB allowed"},
        {"too much in all",
         [](const std::string& f) {
             auto e = minimalPackage();
             // Four entries of 900,000 bytes, each under 1 MiB, but 3,600,000 in all, past 3 MiB
             // (3,145,728); nine entries stay under the count limit.
             for (int i = 0; i < 4; ++i) e.emplace_back("xl/media/part" + std::to_string(i), incompressible(900000));
             makeZip(f, e);
         },
         small, "unpacks to more than the 3 MiB allowed"},
        {"compression bomb",
         [](const std::string& f) {
             auto e = minimalPackage();
             // 8 MiB of spaces compresses to very little, so the archive's small size against what
             // it unpacks to is the trouble.
             e.emplace_back("xl/worksheets/sheet2.xml", std::string(std::size_t{8} << 20, ' '));
             makeZip(f, e);
         },
         {}, "suspected zip bomb"},
        {"entry climbing out",
         [](const std::string& f) {
             auto e = minimalPackage();
             e.emplace_back("../../evil.xml", "<x/>");
             makeZip(f, e);
         },
         {}, "unsafe name"},
        {"absolute entry",
         [](const std::string& f) {
             auto e = minimalPackage();
             e.emplace_back("/etc/evil.xml", "<x/>");
             makeZip(f, e);
         },
         {}, "unsafe name"},
        {"sheet outside the package",
         [](const std::string& f) { makeZip(f, minimalPackage("../../../outside.xml")); }, {},
         "refers outside the package"},
        {"no workbook part",
         [](const std::string& f) {
             auto e = minimalPackage();
             // Index 2 is the workbook entry.
             e.erase(e.begin() + 2);
             makeZip(f, e);
         },
         {}, "holds no workbook part"},
        {"malformed XML",
         [](const std::string& f) {
             auto e = minimalPackage();
             e[4].second = "<worksheet><sheetData><row>";
             makeZip(f, e);
         },
         {}, "is not well-formed XML"},
        {"bad cell reference",
         [](const std::string& f) {
             auto e = minimalPackage();
             // XFE lies one column past XFD, the last column the file format allows.
             e[4].second = "<worksheet><sheetData><row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row></sheetData></worksheet>";
             makeZip(f, e);
         },
         {}, "is not valid"},
        {"faulty page entry",
         [](const std::string& f) {
             auto e = minimalPackage();
             // The page text parses into no valid page, so reading fails on that entry.
             e.emplace_back("kestrabel/pages/1.page", "form fmBad\n  width: 10\n  height: 10\n  slider sldX\n");
             makeZip(f, e);
         },
         {}, "the page in 'kestrabel/pages/1.page' cannot be read"},
        {"page defined twice",
         [](const std::string& f) {
             auto e = minimalPackage();
             for (const char* part : {"kestrabel/pages/1.page", "kestrabel/pages/2.page"})
                 e.emplace_back(part, "form fmSame\n  width: 10\n  height: 10\n");
             makeZip(f, e);
         },
         {}, "is already defined"},
        {"page entry named otherwise",
         [](const std::string& f) {
             auto e = minimalPackage();
             // A page entry whose name is the class name instead of a number.
             e.emplace_back("kestrabel/pages/fmOne.page", "form fmOne\n  width: 10\n  height: 10\n");
             makeZip(f, e);
         },
         {}, "the part 'kestrabel/pages/fmOne.page' is not a page entry"},
        {"truncated archive",
         [](const std::string& f) {
             makeZip(f, minimalPackage());
             std::string bytes = readFile(f);
             // Half the archive's bytes, cutting off its end.
             writeFile(f, bytes.substr(0, bytes.size() / 2));
         },
         {}, "not a zip archive"},
    };
    TempDir dir;
    mem::ScriptedUser user;
    mem::MemApplication app(user);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string file = dir / "hostile.xlsx";
        // The file is removed first, so each case starts without the previous case's file.
        fs::remove(file);
        c.make(file);
        XlsxReadOptions opt;
        opt.limits = c.limits;
        try {
            readXlsx(file, app, app.bus(), opt);
            ADD_FAILURE() << "opened";
        } catch (const HostError& e) {
            EXPECT_EQ(e.number(), 1004);
            // The message must name the file in single quotes as well as give the case's reason.
            EXPECT_NE(e.description().find("'" + file + "'"), std::string::npos) << e.description();
            EXPECT_NE(e.description().find(c.reason), std::string::npos) << e.description();
        }
    }
}

// Three pictures point outside the package: a relative path climbing above the root, an absolute
// path, and an external file URL. Each shape must still be read, but with no picture file, and the
// secret file must not be copied.
TEST(XlsxHostile, PictureTargetsOutsideThePackageAreNeverFollowed) {
    TempDir dir;
    const std::string outside = dir / "secret.png";
    writeFile(outside, std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    auto e = minimalPackage();
    e[4].second = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + rel +
                  "\"><sheetData/><drawing r:id=\"rId1\"/></worksheet>";
    e.emplace_back("xl/worksheets/_rels/sheet1.xml.rels",
                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId1\" Type=\"" + rel + "/drawing\" Target=\"../drawings/drawing1.xml\"/>"
                   "</Relationships>");
    std::string anchors;
    // The climbing path prefixes the absolute path with ".." steps, so it would reach the same
    // file if followed.
    const std::string targets[] = {"../../../../../../../.." + outside, outside, "file://" + outside};
    std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int i = 0; i < 3; ++i) {
        const std::string id = "rId" + std::to_string(i + 1);
        // Only the third relation is marked External.
        rels += "<Relationship Id=\"" + id + "\" Type=\"" + rel + "/image\" Target=\"" + targets[i] + "\"" +
                (i == 2 ? " TargetMode=\"External\"" : "") + "/>";
        // Each anchor is 12700 by 12700 EMU, one point square, and names its picture pic0 to pic2;
        // the drawing ids start at 2.
        anchors += "<xdr:absoluteAnchor><xdr:pos x=\"0\" y=\"0\"/><xdr:ext cx=\"12700\" cy=\"12700\"/><xdr:pic>"
                   "<xdr:nvPicPr><xdr:cNvPr id=\"" + std::to_string(i + 2) + "\" name=\"pic" + std::to_string(i) +
                   "\"/><xdr:cNvPicPr/></xdr:nvPicPr><xdr:blipFill><a:blip r:embed=\"" + id +
                   "\"/></xdr:blipFill><xdr:spPr/></xdr:pic><xdr:clientData/></xdr:absoluteAnchor>";
    }
    rels += "</Relationships>";
    e.emplace_back("xl/drawings/_rels/drawing1.xml.rels", rels);
    e.emplace_back("xl/drawings/drawing1.xml",
                   "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
                   "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" xmlns:r=\"" + rel + "\">" +
                       anchors + "</xdr:wsDr>");
    const std::string file = dir / "links.xlsx";
    makeZip(file, e);
    mem::ScriptedUser user;
    mem::MemApplication app(user);
    XlsxReadOptions opt;
    opt.pictureFolder = dir / "pictures";
    auto wb = readXlsx(file, app, app.bus(), opt);
    const auto& shapes = wb->sheets()[0]->shapes();
    ASSERT_EQ(shapes.size(), 3u);
    // All three shapes exist with empty picture paths.
    for (const auto& s : shapes) EXPECT_EQ(s->picturePath(), "") << s->name();
    // Nothing was extracted, so not even the picture folder was made.
    EXPECT_FALSE(fs::exists(dir / "pictures"));
}

TEST(XlsxPaths, TargetsResolveInsideThePackageOnly) {
    struct Case {
        const char* source;
        const char* target;
        std::optional<std::string> want;
    } cases[] = {
        {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/worksheets/sheet1.xml", "../drawings/drawing1.xml", "xl/drawings/drawing1.xml"},
        {"xl/workbook.xml", "/xl/styles.xml", "xl/styles.xml"},
        {"", "xl/workbook.xml", "xl/workbook.xml"},
        {"xl/workbook.xml", "./a%20b.xml", "xl/a b.xml"},
        {"xl/workbook.xml", "../../x.xml", std::nullopt},
        {"xl/workbook.xml", "http://example.invalid/x.xml", std::nullopt},
        {"xl/workbook.xml", "..\\..\\x.xml", std::nullopt},
    };
    // A target resolves against the source part's folder, or from the package root when it starts
    // with "/" or the source is empty; "%20" decodes to a blank. Climbing above the root, a URL or
    // backslashes give no part at all.
    for (const auto& c : cases) EXPECT_EQ(resolveTarget(c.source, c.target), c.want) << c.target;
    // relativeTarget goes the other way, giving the path from one part's folder to another part.
    EXPECT_EQ(relativeTarget("xl/worksheets/sheet1.xml", "xl/drawings/drawing1.xml"), "../drawings/drawing1.xml");
    EXPECT_EQ(relativeTarget("xl/drawings/drawing1.xml", "xl/media/image1.png"), "../media/image1.png");
}

TEST(XlsxText, EscapesAndWidthsConvertBothWays) {
    struct Case {
        std::string text;
    } cases[] = {{"plain"}, {"_x0041_"}, {"a_x000D_b"}, {"__x1234__"}, {"_x12_"}, {"_X0041_"}};
    // protectEscapes must mark any text that looks like an escape, in any case or length, so
    // decoding gives back the original.
    for (const auto& c : cases) EXPECT_EQ(decodeEscapes(protectEscapes(c.text)), c.text) << c.text;
    // Two escapes of a UTF-16 surrogate pair combine into a single four-byte UTF-8 character.
    EXPECT_EQ(decodeEscapes("a_x000D_b_xD83D__xDE00_"), "a\rb\xF0\x9F\x98\x80");
    // Each width the program stores in the file reads back as the same number of characters.
    for (double w : {0.0, 0.5, 2.71, 8.43, 10.5, 30.0, 255.0})
        EXPECT_EQ(columnWidthChars(fileColumnWidth(w)), w) << w;
    // Widths a spreadsheet stored, in whole pixels.
    EXPECT_EQ(columnWidthChars(9.140625), 8.43);
    EXPECT_EQ(columnWidthChars(12.7109375), 12.0);
}

// The pixels a spreadsheet shows for a width stored in the file, by the
// file format's own rule (the default font's digits are 7 pixels wide).
double spreadsheetPixels(double stored) { return std::trunc((256 * stored + std::trunc(128.0 / 7)) / 256 * 7); }

// Every column width of the workbook's sheets (and the default width) is
// the same whole pixels every way: by the file format's rule on the width
// the file stores, as the PDF lays the column out, as the drawing anchors of
// a file that stores it place a shape, and as the masters' generator placed
// their controls.
TEST(XlsxColumns, EveryWidthOfTheSheetsIsTheSamePixelsEveryWay) {
    // The test needs python3 to run the masters' generator.
    KB_REQUIRE_OUTSIDE("python3");
    // A set, so widths used by several sheets count once and both loops below walk them in the
    // same ascending order.
    std::set<double> widths{mem::kDefaultColumnWidth};
    for (const auto& entry : fs::directory_iterator(std::string(KB_SOURCE_DIR) + "/workbook/sheets")) {
        std::istringstream in(readFile(entry.path().string()));
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("width ", 0) == 0) widths.insert(std::stod(line.substr(line.rfind(' ') + 1)));
    }
    // At least five distinct widths, so the test checks more than the default and one other.
    ASSERT_GE(widths.size(), 5u);

    // A file storing each width as this program writes it, column i + 1
    // holding width i, with a text box anchored from the column's left edge
    // to the next one's.
    TempDir dir;
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::string cols, anchors, asked;
    std::vector<double> stored;
    int column = 0;
    for (double w : widths) {
        // The number the file will hold, read back from the same shortest text written into the
        // <col> element below.
        stored.push_back(*parseNumber(shortestText(fileColumnWidth(w))));
        const std::string n = std::to_string(++column);
        cols += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + shortestText(fileColumnWidth(w)) +
                "\" customWidth=\"1\"/>";
        // Zero-based anchor columns: the box for 1-based column n runs from anchor column n - 1 to
        // n with no offsets, so its width is exactly that column's.
        auto marker = [](const char* tag, int col) {
            return std::string("<xdr:") + tag + "><xdr:col>" + std::to_string(col) + "</xdr:col><xdr:colOff>0</xdr:colOff>"
                   "<xdr:row>0</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:" + tag + ">";
        };
        anchors += "<xdr:twoCellAnchor>" + marker("from", column - 1) + marker("to", column) +
                   "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"" + n + "\" name=\"box" + n + "\"/><xdr:cNvSpPr txBox=\"1\"/>"
                   "</xdr:nvSpPr><xdr:spPr/></xdr:sp><xdr:clientData/></xdr:twoCellAnchor>";
        // The character widths, comma-separated, for the Python list in the generator call.
        asked += (asked.empty() ? "" : ",") + shortestText(w);
    }
    auto e = minimalPackage();
    e[4].second = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + rel +
                  "\"><cols>" + cols + "</cols><sheetData/><drawing r:id=\"rId1\"/></worksheet>";
    e.emplace_back("xl/worksheets/_rels/sheet1.xml.rels",
                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId1\" Type=\"" + rel + "/drawing\" Target=\"../drawings/drawing1.xml\"/>"
                   "</Relationships>");
    e.emplace_back("xl/drawings/drawing1.xml",
                   "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
                   "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">" + anchors + "</xdr:wsDr>");
    const std::string file = dir / "widths.xlsx";
    makeZip(file, e);
    mem::ScriptedUser user;
    mem::MemApplication app(user);
    auto wb = readXlsx(file, app, app.bus());
    const MemSheet& sheet = *wb->sheets()[0];
    ASSERT_EQ(sheet.shapes().size(), widths.size());

    // Runs the masters' generator as a module named "masters", not "__main__", then prints
    // column_points(w) / 0.75 for each width, one per line in the set's order; dividing points by
    // 0.75 gives pixels at 96 per inch.
    std::istringstream generator(runPython(dir,
        "import sys\nmasters = {'__name__': 'masters'}\nexec(open(sys.argv[1]).read(), masters)\n"
        "for w in [" + asked + "]: print(masters['column_points'](w) / 0.75)\n",
        std::string(KB_SOURCE_DIR) + "/scripts/make_masters.py"));

    column = 0;
    for (double w : widths) {
        SCOPED_TRACE(shortestText(w) + " characters");
        // The file-format rule applied to the stored number is the reference every other path must
        // meet.
        const double pixels = spreadsheetPixels(stored[static_cast<std::size_t>(column)]);
        ++column;
        EXPECT_EQ(fileWidthPixels(fileColumnWidth(w)), pixels);
        EXPECT_EQ(columnPixels(w), pixels);  // the PDF's layout
        // column has just been incremented, so it is the 1-based column that holds this width in
        // the file read back.
        EXPECT_EQ(columnPoints(sheet.content().columnWidth(column)), pixels * 0.75);  // read back
        // The box spans one column, so its width must be that column's points, within 1e-9 rather
        // than exactly.
        EXPECT_NEAR(sheet.shapes()[static_cast<std::size_t>(column - 1)]->width, pixels * 0.75, 1e-9);  // anchors
        double generated = 0;
        // Reads the generator's next printed value; fewer lines than widths fails here.
        ASSERT_TRUE(generator >> generated) << "make_masters.py gave no width";
        EXPECT_EQ(generated, pixels);  // the masters' controls
    }
}

// A width a spreadsheet saved (whole pixels, in 1/256 steps of a
// character) reads as the characters it shows, to two decimals, and lays
// out at the spreadsheet's pixels: 38 pixels read as 4.71 characters and
// print 38 pixels wide, not trunc(7 x 4.71 + 5) = 37.
TEST(XlsxColumns, AWidthASpreadsheetSavedPrintsAtItsPixels) {
    // 1389/256 is a width a spreadsheet stored for 38 pixels: trunc((1389 + 18) / 256 * 7) = 38,
    // read as 4.71 characters.
    EXPECT_EQ(columnWidthChars(1389.0 / 256), 4.71);
    for (int pixels = 12; pixels <= 1800; ++pixels) {
        SCOPED_TRACE(pixels);
        // The stored value for a pixel count, in whole 1/256 steps: 38 pixels gives trunc(38 / 7 *
        // 256) = 1389, so 1389/256.
        const double stored = std::trunc(pixels / 7.0 * 256) / 256;
        // The reference rule must map the stored value back to the same pixels, or the case itself
        // is wrong.
        ASSERT_EQ(spreadsheetPixels(stored), pixels);
        // Reading to characters and laying out again must land on the same pixels for every count
        // from 12 to 1800.
        EXPECT_EQ(columnPixels(columnWidthChars(stored)), pixels);
    }
}

// A save's temporary file left by a runner that died is removed by the next
// save; one of a living process (another runner saving now) is kept.
TEST(XlsxSaveFiles, OnlyThoseOfProcessesThatAreGoneAreRemoved) {
    namespace fs = std::filesystem;
    // A folder named after this process under gtest's temporary folder, emptied first so leftovers
    // from an earlier run cannot sway the result.
    const fs::path dir = fs::path(::testing::TempDir()) / ("kb_savefiles_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A child that ends at once gives a process id that is known to be gone once it has been
    // waited for.
    const pid_t child = ::fork();
    // _exit ends the child without running exit handlers or flushing buffered output copied from
    // the parent, so the test's output is not written twice.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    // Waiting reaps the child, so its id no longer names a process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);  // gone now
    const std::string prefix = files::kSaveFilePrefix;
    const std::string dead = prefix + std::to_string(child) + "-abcdef";
    const std::string mine = prefix + std::to_string(::getpid()) + "-abcdef";
    const std::string init = prefix + "1-abcdef";  // a process that lives
    // "other.tmp" lacks the prefix and the last name has no number where the id goes, so neither
    // may be taken for an orphaned save file.
    for (const std::string& name : {dead, mine, init, std::string("other.tmp"), prefix + "x-abcdef"})
        std::ofstream(dir / name) << "x";
    // Only the file of the gone child is removed; this process's file and that of process 1 are
    // kept.
    files::RemoveOrphanedSaveFiles(dir.string());
    EXPECT_FALSE(fs::exists(dir / dead));
    for (const std::string& name : {mine, init, std::string("other.tmp"), prefix + "x-abcdef"})
        EXPECT_TRUE(fs::exists(dir / name)) << name;

    // Beside the workbook: the new file a save renames over it, and the zip
    // library's own file (that name, "." and six characters), which the
    // library renames over the new file when the archive is closed.
    const std::string tag = "-0123456789.xlsx";
    // The save's new file and the zip library's own file, each under the gone child's id.
    const std::string gone[] = {".Book." + std::to_string(child) + tag,
                                ".Book." + std::to_string(child) + tag + ".Xy3kQ9"};
    // The same two names under process 1, which stays alive, so a save must leave them.
    const std::string living[] = {".Book.1" + tag, ".Book.1" + tag + ".Xy3kQ9"};
    for (const auto* names : {&gone, &living})
        for (const std::string& name : *names) std::ofstream(dir / name) << "half a workbook";
    Fixture fx;
    // Saving Book.xlsx into that folder clears the gone process's half-written files beside it.
    writeXlsx(*fx.book, (dir / "Book.xlsx").string());
    for (const std::string& name : gone) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const std::string& name : living) EXPECT_TRUE(fs::exists(dir / name)) << name;
    // The folder is not a TempDir, so it is removed by hand at the end.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kb::files
