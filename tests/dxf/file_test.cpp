// The life of a drawing file: open, header and tables, close; the guards and
// the pair writer; and every way it can fail without losing an earlier file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/error.h"
#include "dxf/entities.h"
#include "dxf/file.h"
#include "dxf/tables.h"
#include "fixtures/dxf/dxf_book.h"
#include "fixtures/error_of.h"
#include "fixtures/seams/seams.h"
#include "shell/output_files.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using dxftest::pairsOf;
using dxftest::readBytes;
using dxftest::render;
using dxftest::section;

// The names of the files in a folder.
std::vector<std::string> filesIn(const std::string& folder) {
    // The names are sorted, so comparisons with expected lists do not depend on the directory's
    // iteration order.
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Each test gets a DxfBook with its own folder. The destructor aborts any drawing still open, so
// no open file or flag reaches the next test, and it then requires the user stub's check to come
// back empty.
class DxfFileTest : public ::testing::Test {
protected:
    ~DxfFileTest() override {
        dxf::DXF_Abort();
        EXPECT_EQ(book_.user().check(), "");
    }
    std::string path(const std::string& name = "P1.dxf") { return book_.folder.path(name); }
    // Opens and closes a drawing with nothing between; its bytes.
    std::string emptyDrawing() {
        // Begin followed directly by End writes only the header, the tables and the closing parts.
        // End must report success, and the file stays in the folder for later reads.
        const std::string p = path("empty.dxf");
        dxf::DXF_Begin(p);
        EXPECT_TRUE(gDXFOpen);
        EXPECT_TRUE(dxf::DXF_End());
        return readBytes(p);
    }
    // The nth value (0 first) of a group code in a part of the file.
    static std::string valueOf(const std::string& part, const std::string& code, std::size_t nth = 0) {
        for (const auto& p : pairsOf(part))
            if (p.first == code && nth-- == 0) return p.second;
        return "<none>";
    }

    dxftest::DxfBook book_;
};

// With the pages left empty, the file must equal the stored golden file byte for byte and start
// without a UTF-8 byte-order mark. After End, the open flag is cleared and the file number is 0.
TEST_F(DxfFileTest, EmptyPagesGiveTheGoldenFile) {
    const std::string bytes = emptyDrawing();
    EXPECT_EQ(bytes, readBytes(KB_SOURCE_DIR "/tests/fixtures/dxf/empty_pages.dxf"));
    // The first three bytes are compared with the UTF-8 byte-order mark, which must not lead the
    // file.
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_FALSE(gDXFOpen);
    EXPECT_EQ(gDXF_FileNum, 0);
}

// The factory set's two text styles appear in order in the STYLE table. The first has height 50.
// and Arial.ttf, and the second has 100. and arialbd.ttf. Each dimension-style value is read from
// the first DIMSTYLE entry.
TEST_F(DxfFileTest, FactorySetWritesItsStylesAndDimensionStyle) {
    book_.loadFactorySet();
    const std::string tables = section(emptyDrawing(), "TABLES");
    // The search starts at the STYLE table's name pair, so the style values are counted from that
    // table onward.
    const std::string styles = tables.substr(tables.find("2\r\nSTYLE\r\n"));
    EXPECT_EQ(valueOf(styles, "40", 0), "50.");
    EXPECT_EQ(valueOf(styles, "40", 1), "100.");
    EXPECT_EQ(valueOf(styles, "3", 0), "Arial.ttf");
    EXPECT_EQ(valueOf(styles, "3", 1), "arialbd.ttf");
    const std::string dim = tables.substr(tables.find("0\r\nDIMSTYLE\r\n"));
    struct Case {
        const char* code;
        const char* value;
    };
    for (const Case& c : std::vector<Case>{{"2", "PedestalDim"},
                                           {"3", "<>"},
                                           {"4", "[]"},
                                           {"5", "_ARCHTICK"},
                                           {"6", "_ARCHTICK"},
                                           {"7", "_ARCHTICK"},
                                           {"40", "20"},
                                           {"41", "2.5"},
                                           {"140", "2.5"},
                                           {"143", "0.03937"},
                                           {"77", "1"},
                                           {"78", "8"},
                                           {"170", "0"},
                                           {"178", "2"},
                                           {"271", "0"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(valueOf(dim, c.code), c.value);
    }
    // The header is read from the empty.dxf that emptyDrawing left on disk, and it names the
    // current text style and dimension style.
    const std::string header = section(readBytes(path("empty.dxf")), "HEADER");
    EXPECT_EQ(render(pairsOf(header)), "9 $TEXTSTYLE | 7 DimText | 9 $DIMSTYLE | 2 PedestalDim");
}

// Each control's text is written according to the kind of value its code takes. Reals read the
// leading number, skip blanks and accept only "." as the separator, so "2,5" gives 2. Whole
// numbers round halves to even, so 2.5 gives 2 and 3.5 gives 4. A flag writes 1 or 0, and the same
// text also goes to the arrow-block code. Text goes out unchanged.
TEST_F(DxfFileTest, DimensionValuesAreReadByTheirKind) {
    struct Case {
        const char* control;
        const char* text;
        const char* code;
        const char* written;
    };
    for (const Case& c : std::vector<Case>{
             {"txtDimStyThiCol7", "2,5", "40", "2"},        // real: the number at the start, "." only
             {"txtDimStyThiCol7", " 1 2.5x", "40", "12.5"},  // blanks skipped
             {"txtDimStyThiCol7", "", "40", "0"},
             {"txtDimStyThiCol7", "1E-17", "40", "1E-17"},
             {"txtDimStyFouCol3", "2.5", "71", "2"},        // whole: halves to even
             {"txtDimStyFouCol3", "3.5", "71", "4"},
             {"txtDimStyFouCol3", "-2.6", "71", "-3"},
             {"cmbDimStyFirCol2", "1", "170", "1"},         // flag
             {"cmbDimStyFirCol2", "1", "5", "1"},           // and the same text as the arrow block
             {"cmbDimStyFirCol2", "0", "170", "0"},
             {"cmbDimStyFirCol2", "_OPEN", "170", "0"},
             {"cmbDimStyFirCol2", "_OPEN", "7", "_OPEN"},
             {"txtDimStyThiCol5", " <> mm ", "3", " <> mm "},  // text: unchanged
         }) {
        SCOPED_TRACE(std::string(c.control) + " \"" + c.text + "\"");
        book_.set("fmDimSet", c.control, c.text);
        const std::string tables = section(emptyDrawing(), "TABLES");
        EXPECT_EQ(valueOf(tables.substr(tables.find("0\r\nDIMSTYLE\r\n")), c.code), c.written);
        // Emptying the control after each case keeps one case's text from leaking into the next
        // drawing.
        book_.set("fmDimSet", c.control, "");
    }
}

// Style names are trimmed. Characters such as < > CR and LF become underscores. An empty or blank
// name falls back to a default, and the title style's name is read from the second STYLE entry.
TEST_F(DxfFileTest, StyleNamesAreTrimmedSanitisedOrDefault) {
    struct Case {
        const char* general;
        const char* title;
        const char* dim;
        const char* header;  // the header's pairs
        const char* titleEntry;
    };
    for (const Case& c : std::vector<Case>{
             {"", "", "", "9 $TEXTSTYLE | 7 QuorvaneTST1 | 9 $DIMSTYLE | 2 QuorvaneDST", "QuorvaneTST2"},
             {"  Gen  ", " Tit ", "  Dims ", "9 $TEXTSTYLE | 7 Gen | 9 $DIMSTYLE | 2 Dims", "Tit"},
             {"A<B>", "x\r\ny", "   ", "9 $TEXTSTYLE | 7 A_B_ | 9 $DIMSTYLE | 2 QuorvaneDST", "x__y"},
         }) {
        SCOPED_TRACE(c.header);
        book_.set("fmTexSet", "txtAllTexNam", c.general);
        book_.set("fmTexSet", "txtTitTexNam", c.title);
        book_.set("fmDimSet", "txtDimSty", c.dim);
        const std::string bytes = emptyDrawing();
        EXPECT_EQ(render(pairsOf(section(bytes, "HEADER"))), c.header);
        const std::string tables = section(bytes, "TABLES");
        // The second search starts one past the first match, so it lands on the title style's
        // entry.
        const std::size_t second = tables.find("0\r\nSTYLE\r\n", tables.find("0\r\nSTYLE\r\n") + 1);
        EXPECT_EQ(valueOf(tables.substr(second), "2"), c.titleEntry);
    }
}

// An empty general font falls back to Arial.ttf, while a given title font is written as set.
TEST_F(DxfFileTest, EmptyFontsFallBack) {
    gAllTextFont = "";
    gTitleTextFont = "romans.shx";
    const std::string tables = section(emptyDrawing(), "TABLES");
    const std::string styles = tables.substr(tables.find("2\r\nSTYLE\r\n"));
    EXPECT_EQ(valueOf(styles, "3", 0), "Arial.ttf");
    EXPECT_EQ(valueOf(styles, "3", 1), "romans.shx");
}

// A Begin while a drawing is open is ignored, so both lines land in first.dxf and second.dxf is
// never created.
TEST_F(DxfFileTest, SecondBeginWhileOpenDoesNothing) {
    dxf::DXF_Begin(path("first.dxf"));
    dxf::DXF_EntLine(0, 0, 0, 1, 1, 0, "A", 7, "", -1);
    dxf::DXF_Begin(path("second.dxf"));
    dxf::DXF_EntLine(1, 1, 0, 2, 2, 0, "B", 7, "", -1);
    EXPECT_TRUE(dxf::DXF_End());
    // An empty name gives the folder itself, so the listing covers every file the drawing left
    // behind.
    EXPECT_EQ(filesIn(book_.folder.path("")), std::vector<std::string>{"first.dxf"});
    const std::string entities = section(readBytes(path("first.dxf")), "ENTITIES");
    EXPECT_EQ(dxftest::records(entities).size(), 2u);

    // Closed: End does nothing, as often as it is called.
    EXPECT_FALSE(dxf::DXF_End());
    EXPECT_FALSE(dxf::DXF_End());
    // Abort with nothing open also leaves the finished file in place.
    dxf::DXF_Abort();
    EXPECT_EQ(filesIn(book_.folder.path("")), std::vector<std::string>{"first.dxf"});
}

// EnsureDXFOpen raises a HostError whose source is the caller's name. It raises 32101 when the
// open flag is false, and 32102 when the flag is set but the file number is 0.
TEST_F(DxfFileTest, GuardNamesTheCaller) {
    try {
        dxf::EnsureDXFOpen("DXF_EntArc");
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), 32101);
        EXPECT_EQ(e.source(), "DXF_EntArc");
        EXPECT_EQ(e.description(), "DXF not open (gDXFOpen=False).");
    }
    // Forcing the flag on with file number 0 gets past the first test so that the second one is
    // reached.
    gDXFOpen = true;
    gDXF_FileNum = 0;
    try {
        dxf::EnsureDXFOpen("DXF_PrintLine");
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), 32102);
        EXPECT_EQ(e.source(), "DXF_PrintLine");
        EXPECT_EQ(e.description(), "Invalid handle (gDXF_FileNum=0).");
    }
    // The entity writers test nothing: their first pair fails on the file.
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_EntLine(0, 0, 0, 1, 1, 0, "A", 7, "", -1); }), err::BadFileNumber);
    // Clearing the flag again lets the table writer fail on its own guard with 32101.
    gDXFOpen = false;
    // The table writers guard too.
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_WriteDimStyle("X"); }), 32101);
}

// Outside a drawing, WritePair fails with vbObjectError + 30001. Inside one, each case appends a
// pair, and only the bytes added since before are rendered. Whole doubles keep a trailing "."
// (250.0 gives "250."). Text keeps its spaces. CR, LF and CRLF each become one space, and < and >
// become underscores.
TEST_F(DxfFileTest, WritePairWritesNumbersAndTextsAsTheyAre) {
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_WritePair("40", Variant(2.5)); }), vbObjectError + 30001);
    dxf::DXF_Begin(path());
    struct Case {
        const char* code;
        Variant value;
        const char* lines;
    };
    for (const Case& c : std::vector<Case>{
             {"40", Variant(2.5), "40 2.5"},
             {"40", Variant(250.0), "40 250."},
             {"40", Variant(2.5f), "40 2.5"},
             {"70", Variant(std::int16_t{1}), "70 1"},
             {"1", Variant(" as typed "), "1  as typed "},
             {"1", Variant(""), "1 "},
             {"1", Variant("A\r\nB\rC\nD"), "1 A B C D"},
             {"1", Variant("S\xC3\xA4ule \xE2\x82\xAC \xCE\xB1"), "1 S\xE4ule \x80 ?"},  // Windows-1252
             {"8", Variant("P<TEXT>"), "8 P_TEXT_"},
         }) {
        SCOPED_TRACE(c.lines);
        // The drawing is looked up by the current file number, so the test sees the same buffer
        // that WritePair appends to.
        dxf::Drawing& d = dxf::OpenDrawing(gDXF_FileNum);
        const std::size_t before = d.entities.bytes().size();
        dxf::DXF_WritePair(c.code, c.value);
        EXPECT_EQ(render(pairsOf(d.entities.bytes().substr(before))), c.lines);
    }
}

// While a drawing is being written, a second file sits beside the target. Abort removes it, clears
// the flag and number, leaves the earlier file byte for byte, and shows no message.
TEST_F(DxfFileTest, AbortKeepsTheEarlierFile) {
    const std::string earlier = "0\r\nSECTION\r\n0\r\nEOF\r\n";
    const std::string p = book_.folder.write("P1.dxf", earlier);
    dxf::DXF_Begin(p);
    dxf::DXF_EntLine(0, 0, 0, 1000, 0, 0, "P-FOOTING", 8, "", 35);
    EXPECT_EQ(filesIn(book_.folder.path("")).size(), 2u);  // the drawing is being written beside it
    dxf::DXF_Abort();
    EXPECT_FALSE(gDXFOpen);
    EXPECT_EQ(gDXF_FileNum, 0);
    EXPECT_EQ(readBytes(p), earlier);
    EXPECT_EQ(filesIn(book_.folder.path("")), std::vector<std::string>{"P1.dxf"});
    EXPECT_TRUE(book_.user().boxes().empty());
}

// If another program holds the target at End, a single in-use message is shown under the book's
// title and End returns false. The earlier content survives, the temporary file is removed and the
// drawing is closed. Afterwards fmMat is visible and the shown fmDimSet page is not.
TEST_F(DxfFileTest, CommitOntoAHeldFileFailsOnceAndKeepsIt) {
    const std::string earlier = "earlier drawing";
    const std::string p = book_.folder.write("P1.dxf", earlier);
    dxf::DXF_Begin(p);
    dxf::DXF_EntLine(0, 0, 0, 1000, 0, 0, "P-FOOTING", 8, "", 35);
    book_.app().setFileHeldOpen(p, true);
    book_.page("fmMat");
    book_.page("fmDimSet").show();
    book_.user().answer(mem::BoxAnswer::OK);
    EXPECT_FALSE(dxf::DXF_End());
    ASSERT_EQ(book_.user().boxes().size(), 1u);
    EXPECT_EQ(book_.user().boxes()[0].prompt, dxf::InUseMessage());
    EXPECT_EQ(book_.user().boxes()[0].style, 16);
    EXPECT_EQ(book_.user().boxes()[0].title, "Quorvane Technologies");
    EXPECT_TRUE(book_.page("fmMat").visible());
    EXPECT_FALSE(book_.page("fmDimSet").visible());
    EXPECT_EQ(readBytes(p), earlier);
    EXPECT_EQ(filesIn(book_.folder.path("")), std::vector<std::string>{"P1.dxf"});
    EXPECT_FALSE(gDXFOpen);
}

// CommitDrawing called directly shows no message. It raises PermissionDenied itself, yet still
// closes the drawing and keeps the earlier file.
TEST_F(DxfFileTest, CommitWithoutAMessageRaisesItsFailure) {
    const std::string earlier = "earlier drawing";
    const std::string p = book_.folder.write("P1.dxf", earlier);
    dxf::DXF_Begin(p);
    book_.app().setFileHeldOpen(p, true);
    EXPECT_EQ(testfix::errorOf([] { dxf::CommitDrawing(); }), err::PermissionDenied);
    EXPECT_TRUE(book_.user().boxes().empty());
    EXPECT_FALSE(gDXFOpen);
    EXPECT_EQ(readBytes(p), earlier);
    EXPECT_EQ(filesIn(book_.folder.path("")), std::vector<std::string>{"P1.dxf"});

    // Once the hold is released, a commit with nothing open returns false, and a fresh Begin
    // commits, replacing the earlier text with a drawing that starts with a section.
    book_.app().setFileHeldOpen(p, false);
    EXPECT_FALSE(dxf::CommitDrawing());  // nothing open
    dxf::DXF_Begin(p);
    EXPECT_TRUE(dxf::CommitDrawing());
    EXPECT_EQ(readBytes(p).substr(0, 12), "0\r\nSECTION\r\n");
}

// A pair write is made to fail while End assembles the file. The failure is shown once as "DXF_End
// failed: (number) description" under "DXF Error", and the earlier file and folder are left as
// they were.
TEST_F(DxfFileTest, FailedWriteAtTheEndKeepsTheEarlierFile) {
    const std::string earlier = "earlier drawing";
    const std::string p = book_.folder.write("P1.dxf", earlier);
    dxf::DXF_Begin(p);
    dxf::DXF_EntLine(0, 0, 0, 1000, 0, 0, "P-FOOTING", 8, "", 35);
    dxf::testing::FailPair(5, err::PathFileAccess);  // while the file is assembled
    book_.user().answer(mem::BoxAnswer::OK);
    EXPECT_FALSE(dxf::DXF_End());
    ASSERT_EQ(book_.user().boxes().size(), 1u);
    EXPECT_EQ(book_.user().boxes()[0].prompt, "DXF_End failed: (75) Path/File access error");
    EXPECT_EQ(book_.user().boxes()[0].style, 16);
    EXPECT_EQ(book_.user().boxes()[0].title, "DXF Error");
    EXPECT_EQ(readBytes(p), earlier);
    EXPECT_EQ(filesIn(book_.folder.path("")), std::vector<std::string>{"P1.dxf"});
}

// Each way Begin can fail shows exactly one box and leaves only held.dxf in the folder, unchanged.
// A held file gets the in-use message, and every other case gets its error number and description
// under "DXF Error".
TEST_F(DxfFileTest, BeginFailuresAreToldAndLeaveNothing) {
    const std::string earlier = "earlier drawing";
    const std::string held = book_.folder.write("held.dxf", earlier);
    book_.app().setFileHeldOpen(held, true);
    book_.page("fmMat");
    struct Case {
        std::string path;
        std::string prompt;
        std::int32_t style;
        std::string title;
    };
    for (const Case& c : std::vector<Case>{
             {held, dxf::InUseMessage(), 16, "Quorvane Technologies"},
             {book_.folder.path("missing/P1.dxf"), "DXF_Begin failed: (76) Path not found", 16, "DXF Error"},
             {book_.folder.path("CON"), "DXF_Begin failed: (52) Bad file name or number", 16, "DXF Error"},
             {book_.folder.path("a\x01.dxf"), "DXF_Begin failed: (52) Bad file name or number", 16, "DXF Error"},
             {"", "DXF_Begin failed: (52) Bad file name or number", 16, "DXF Error"},
         }) {
        SCOPED_TRACE(c.path);
        book_.user().answer(mem::BoxAnswer::OK);
        const std::size_t boxes = book_.user().boxes().size();
        // Each Begin here fails, so the open flag stays false and any later pair write has no file
        // to go to.
        dxf::DXF_Begin(c.path);
        EXPECT_FALSE(gDXFOpen);
        EXPECT_EQ(gDXF_FileNum, 1);  // the closed number is kept
        ASSERT_EQ(book_.user().boxes().size(), boxes + 1);
        EXPECT_EQ(book_.user().boxes().back().prompt, c.prompt);
        EXPECT_EQ(book_.user().boxes().back().style, c.style);
        EXPECT_EQ(book_.user().boxes().back().title, c.title);
        EXPECT_EQ(filesIn(book_.folder.path("")), std::vector<std::string>{"held.dxf"});
        EXPECT_EQ(readBytes(held), earlier);
        // Nothing is open: a pair has no file to go to.
        EXPECT_EQ(testfix::errorOf([] { dxf::DXF_WritePair("0", Variant("LINE")); }), err::BadFileNumber);
    }
    // fmMat is still visible after all five failures.
    EXPECT_TRUE(book_.page("fmMat").visible());
}

// Each folder message names the folder, the file and the kind of file, and a CRLF separates it
// from its advice.
TEST(DxfFileTexts, TheFolderAsTheCause) {
    EXPECT_EQ(shell::FolderNotWritableMessage("/data/project", "P1.dxf", shell::kDrawingFile),
              "The folder /data/project cannot be written: the drawing P1.dxf cannot be saved there.\r\nSave the "
              "workbook in a folder you may write to and rerun the software.");
    EXPECT_EQ(shell::FolderInTheWayMessage("/data/project", "P1.dxf", shell::kDrawingFile),
              "A folder named P1.dxf stands where the drawing is to be saved, in /data/project.\r\nRename or move "
              "that folder and rerun the software.");
    EXPECT_EQ(shell::FolderMissingMessage("/data/project", "P1.pdf", shell::kPdfFile),
              "The folder /data/project does not exist: the PDF P1.pdf cannot be saved there.\r\nSave the workbook "
              "in a folder that exists and rerun the software.");
    EXPECT_EQ(shell::FolderInTheWayMessage("/data/project", "P1.pdf", shell::kPdfFile),
              "A folder named P1.pdf stands where the PDF is to be saved, in /data/project.\r\nRename or move that "
              "folder and rerun the software.");
}

// A folder standing where the drawing goes is named as the cause, not a
// program holding the file.
TEST_F(DxfFileTest, AFolderInTheDrawingsPlaceIsNamed) {
    // A directory where the drawing should go makes Begin report FolderInTheWayMessage instead of
    // the in-use message. The directory is left in place and empty.
    book_.page("fmMat");
    const std::filesystem::path inWay = book_.folder.path("P1.dxf");
    std::filesystem::create_directory(inWay);
    book_.user().answer(mem::BoxAnswer::OK);
    dxf::DXF_Begin(inWay.string());
    EXPECT_FALSE(gDXFOpen);
    ASSERT_EQ(book_.user().boxes().size(), 1u);
    EXPECT_EQ(book_.user().boxes()[0].prompt,
              shell::FolderInTheWayMessage(inWay.parent_path().string(), "P1.dxf", shell::kDrawingFile));
    EXPECT_EQ(book_.user().boxes()[0].style, 16);
    EXPECT_TRUE(std::filesystem::is_directory(inWay));
    EXPECT_TRUE(std::filesystem::is_empty(inWay));
}

// Without the fmDimSet page, reading the settings fails inside Begin. The box starts with
// "DXF_Begin failed: (", and no file of any kind is left in the folder.
TEST_F(DxfFileTest, FailingPageReadStopsTheTablesAndIsTold) {
    book_.dropPage("fmDimSet");
    book_.user().answer(mem::BoxAnswer::OK);
    dxf::DXF_Begin(path());
    EXPECT_FALSE(gDXFOpen);
    ASSERT_EQ(book_.user().boxes().size(), 1u);
    EXPECT_EQ(book_.user().boxes()[0].title, "DXF Error");
    EXPECT_EQ(book_.user().boxes()[0].prompt.rfind("DXF_Begin failed: (", 0), 0u);
    EXPECT_TRUE(filesIn(book_.folder.path("")).empty());
}

// ModuleVarsRelease closes an unfinished drawing and deletes its partial file. ModuleArraysInit is
// called before the fixture's destructor runs DXF_Abort.
TEST_F(DxfFileTest, ReleaseRemovesAnUnfinishedDrawing) {
    dxf::DXF_Begin(path());
    ASSERT_EQ(filesIn(book_.folder.path("")).size(), 1u);
    ModuleVarsRelease();
    EXPECT_FALSE(gDXFOpen);
    EXPECT_TRUE(filesIn(book_.folder.path("")).empty());
    ModuleArraysInit();
}

// The error table gives PathNotFound the text "Path not found", the same text the Begin failure
// for a missing folder shows.
TEST(ErrorTable, PathNotFound) { EXPECT_EQ(errorDescription(err::PathNotFound), "Path not found"); }

}  // namespace
}  // namespace kb
