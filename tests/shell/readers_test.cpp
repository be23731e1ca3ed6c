// The shared readers and checks: the page list, a layer row, the
// drawing-file check with its safe file name, and the exclusive-open test.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/value.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/forms.h"
#include "mem/pagedef.h"
#include "mem/session.h"
#include "mem/user.h"
#include "engine/publics.h"
#include "shell/readers.h"
#include "shell/safe_name.h"

// The engine's own start-up and release entries, compiled into this binary.
extern "C" void KbStartUp(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
// Both entries take an argument array, its count and a result slot; the in-process test below
// calls release with none of them, before start-up and again at its end.
extern "C" void KbRelease(kb::Variant* args, std::int32_t nargs, kb::Variant* result);

namespace kb {
namespace {

namespace fs = std::filesystem;

// ---- the safe file-name component ---------------------------------------------------------
struct NameCase {
    // The designation as typed, possibly with separators, blanks or control bytes.
    std::string designation;
    // The single path component expected back from SafeFileNameComponent.
    std::string component;
};

// Besides the expected mapping, every result must map to itself, pass IsSafeFileNameComponent,
// hold no slash or "..", and join straight under a folder. The table shows the rules: outer blanks
// are trimmed; each slash, backslash, forbidden punctuation mark, control byte and run of two or
// more dots becomes one underscore, so `..\..\x` gives "____x"; trailing dots and blanks go;
// reserved device names, alone or before an extension, get a leading underscore; a name left empty
// or all dots becomes "P0".
TEST(SafeFileName, DesignationBecomesOneSafeComponent) {
    for (const NameCase& c : std::vector<NameCase>{
             {"P1", "P1"},
             {" P1 ", "P1"},
             {"Säule-1 (A)", "Säule-1 (A)"},
             {"P1.2", "P1.2"},
             {"..\\..\\x", "____x"},
             {"../../etc/passwd", "____etc_passwd"},
             {"a/b", "a_b"},
             {"a\\b", "a_b"},
             {"a<b>c:d\"e|f?g*h", "a_b_c_d_e_f_g_h"},
             {"tab\there\r\n", "tab_here__"},
             {std::string("nul\0x", 5), "nul_x"},
             {"del\x7f", "del_"},
             {"x. ", "x"},
             {"x...", "x"},
             {"a...b", "a_b"},
             {".hidden", ".hidden"},
             {"CON", "_CON"},
             {"con", "_con"},
             {"Con.txt", "_Con.txt"},
             {"CON .dxf", "_CON .dxf"},
             {"AUX .", "_AUX"},
             {"prn", "_prn"},
             {"NUL.tar.gz", "_NUL.tar.gz"},
             {"COM1", "_COM1"},
             {"com9.dxf", "_com9.dxf"},
             {"LPT5", "_LPT5"},
             {"LPT\xC2\xB9", "_LPT\xC2\xB9"},
             {"COM0", "COM0"},
             {"COM10", "COM10"},
             {"CONSOLE", "CONSOLE"},
             {"P-CON", "P-CON"},
             {"", "P0"},
             {"   ", "P0"},
             {".", "P0"},
             {"..", "P0"},
             {"...", "P0"},
         }) {
        const std::string got = shell::SafeFileNameComponent(c.designation);
        EXPECT_EQ(got, c.component) << '"' << c.designation << '"';
        // Applying the function again must change nothing, so a name already made safe can pass
        // through it a second time.
        EXPECT_EQ(shell::SafeFileNameComponent(got), got) << "twice: " << got;
        EXPECT_TRUE(shell::IsSafeFileNameComponent(got)) << got;
        EXPECT_EQ(got.find('/'), std::string::npos);
        EXPECT_EQ(got.find(".."), std::string::npos);
        // A safe component is joined without any change, with a single slash between folder and
        // name.
        EXPECT_EQ(shell::JoinInFolder("/data/project", got), "/data/project/" + got);
    }
}

// The cut falls at 199 bytes but never inside a UTF-8 sequence: 150 two-byte characters make 300
// bytes, and the 100th character would end at byte 200, so 99 characters, 198 bytes, remain.
TEST(SafeFileName, LongNamesAreCutOnACharacterBoundary) {
    std::string longName;
    for (int i = 0; i < 150; ++i) longName += "\xC3\xA9";  // 300 bytes of "é"
    const std::string got = shell::SafeFileNameComponent(longName);
    EXPECT_EQ(got.size(), 198u);  // 99 whole characters within the 199-byte cut
    EXPECT_EQ(got, longName.substr(0, 198));
    EXPECT_EQ(shell::SafeFileNameComponent(got), got);

    // Room is left for the prefix of a reserved name whose tail was cut away.
    const std::string con = "CON" + std::string(300, ' ') + "x";
    // Cutting to 199 bytes leaves "CON" and 196 blanks; stripping the trailing blanks exposes the
    // reserved name, so the underscore is added after the cut.
    EXPECT_EQ(shell::SafeFileNameComponent(con), "_CON");
    const std::string reservedLong = "con." + std::string(300, 'a');
    const std::string cut = shell::SafeFileNameComponent(reservedLong);
    // The 199-byte cut keeps room for the one-byte prefix, so "_" plus 199 bytes comes to exactly
    // 200.
    EXPECT_EQ(cut.size(), 200u);
    EXPECT_EQ(cut.substr(0, 5), "_con.");
    EXPECT_EQ(shell::SafeFileNameComponent(cut), cut);
}

// kMaxSafeDesignationBytes plus the four bytes of ".dxf" fills the 200-byte limit; from 197 bytes
// on, the designation itself is shortened.
TEST(SafeFileName, TheSuffixCountsInTheLimit) {
    // A designation of up to 196 bytes keeps every byte, its suffix added.
    for (std::size_t n : {std::size_t{1}, std::size_t{195}, shell::kMaxSafeDesignationBytes}) {
        SCOPED_TRACE(n);
        const std::string name(n, 'a');
        EXPECT_EQ(shell::SafeFileName(name, ".dxf"), name + ".dxf");
        EXPECT_EQ(shell::DrawingFileName(name), name + ".dxf");
        EXPECT_TRUE(shell::IsSafeFileNameComponent(shell::DrawingFileName(name)));
    }
    // A longer one is cut so that the whole name stays a safe component.
    for (std::size_t n : {std::size_t{197}, std::size_t{199}, std::size_t{200}, std::size_t{400}}) {
        SCOPED_TRACE(n);
        const std::string file = shell::DrawingFileName(std::string(n, 'a'));
        EXPECT_LE(file.size(), 200u);
        EXPECT_TRUE(shell::IsSafeFileNameComponent(file)) << file.size();
        EXPECT_EQ(shell::DrawingFilePath("/data/project", std::string(n, 'a')), "/data/project/" + file);
    }
    // The empty and reserved rules apply before the suffix is added: "" becomes "P0.pdf" and "CON"
    // keeps its underscore.
    EXPECT_EQ(shell::SafeFileName("", ".pdf"), "P0.pdf");
    EXPECT_EQ(shell::SafeFileName("CON", ".pdf"), "_CON.pdf");
}

// A trailing slash on the folder is not doubled. Any component that fails the safety check,
// including "x." and " x", is refused with err::PathFileAccess rather than joined.
TEST(SafeFileName, JoinedPathStaysInItsFolder) {
    EXPECT_EQ(shell::JoinInFolder("/data/project/", "P1.dxf"), "/data/project/P1.dxf");
    for (const char* bad : {"", ".", "..", "../x.dxf", "a/b.dxf", "CON", "x.", " x"}) {
        try {
            shell::JoinInFolder("/data/project", bad);
            ADD_FAILURE() << "joined \"" << bad << '"';
        } catch (const HostError& e) {
            EXPECT_EQ(e.number(), err::PathFileAccess) << bad;
        }
    }
    // StaysInFolder holds only when the path, with "." steps dropped, names an entry directly in
    // the folder: a "..", a subfolder, the parent itself or an empty folder all fail.
    EXPECT_TRUE(shell::StaysInFolder("/data/project", "/data/project/./P1.dxf"));
    EXPECT_TRUE(shell::StaysInFolder("/data/project/", "/data/project/P1.dxf"));
    EXPECT_FALSE(shell::StaysInFolder("/data/project", "/data/project/../P1.dxf"));
    EXPECT_FALSE(shell::StaysInFolder("/data/project", "/data/project/sub/P1.dxf"));
    EXPECT_FALSE(shell::StaysInFolder("/data/project", "/data/project/.."));
    EXPECT_FALSE(shell::StaysInFolder("", "/P1.dxf"));
}

// ---- through the deliverable ----------------------------------------------------------------
// A temporary folder, removed with everything in it.
struct TempFolder {
    // The folder created by the constructor; the destructor deletes it and everything under it.
    fs::path path;
    TempFolder() {
        // mkdtemp replaces the six X's in place, so the string must be writable and end in exactly
        // that pattern.
        std::string tmpl = (fs::temp_directory_path() / "kb-readers-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path, ec);
    }
};

void writeFile(const fs::path& p, const std::string& content) {
    // Parent folders are made first, so nested decoy paths can be written.
    fs::create_directories(p.parent_path());
    // The temporary stream is closed at the end of the statement, so the content is on disk when
    // the function returns.
    std::ofstream(p, std::ios::binary) << content;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ReadersTest : public ::testing::Test {
protected:
    // Every test starts from the deliverable loaded into the workbook and started up; errors
    // swallowed during start-up are cleared so later checks see only the test's own.
    ReadersTest() {
        s_.openWorkbook(KB_SOURCE_DIR "/workbook");
        s_.load(KB_DELIVERABLE);
        s_.startUp();
        s_.app().clearSwallowedErrors();
    }
    // At teardown the scripted user's check must return an empty string.
    ~ReadersTest() override { EXPECT_EQ(s_.user().check(), ""); }

    // Arguments are passed by reference, so values the routine writes back into its parameters
    // show up in the caller's vector; a call that fails to run is a test failure and returns an
    // empty Variant.
    Variant call(const char* name, std::vector<Variant>& args) {
        Variant result;
        EXPECT_TRUE(s_.library()->call(name, args, &result)) << name;
        return result;
    }
    mem::MemUserForm& page(const char* className) { return s_.app().memUserForms().memForm(className); }
    // Reads every item of the cmbLis list on fmMat, in list order.
    std::vector<std::string> pageList() {
        std::vector<std::string> items;
        host::Control& c = page("fmMat").control("cmbLis");
        for (std::int32_t i = 0; i < c.listCount(); ++i) items.push_back(c.listItem(i));
        return items;
    }
    // The program's workbook saved in the folder.
    void saveIn(const fs::path& folder) { s_.workbook()->setFullPath((folder / "kestrabel.xlsx").string()); }

    mem::Session s_;
};

const std::vector<std::string> kPageList = {"Project Information", "Design Code",    "Support Reactions",
                                            "Column Orientation",  "Effective Length", "Design Options",
                                            "Dimensions"};

// A refill first drops what the list held, stale items included, so the seven items appear once
// each after every fill; screen updating is left off.
TEST_F(ReadersTest, PageListHoldsExactlyTheSevenItemsAfterEveryFill) {
    // The materials page is created on first use.
    ASSERT_EQ(s_.app().memUserForms().loaded("fmMat"), nullptr);
    std::vector<Variant> none;
    call("CmbLisFill", none);
    ASSERT_NE(s_.app().memUserForms().loaded("fmMat"), nullptr);
    EXPECT_EQ(pageList(), kPageList);

    host::Control& list = page("fmMat").control("cmbLis");
    list.addItem(Variant("Materials & Rates"));
    list.addItem(Variant("stale"));
    call("CmbLisFill", none);
    EXPECT_EQ(pageList(), kPageList);
    call("CmbLisFill", none);
    EXPECT_EQ(pageList(), kPageList);
    EXPECT_FALSE(s_.app().screenUpdating());
}

// GetLaySet takes the row number and four targets by reference and fills name, colour code, line
// type and weight from that row's controls. Only a colour text that is a whole number within 16
// bits replaces the colour, so "7.0" gives 7 while "7.5", "abc", "" and "70000" keep 42, and the
// target stays an Integer either way.
TEST_F(ReadersTest, LayerRowIsReadAndABadColourLeavesOnlyTheColour) {
    struct Case {
        std::string colourText;
        std::int16_t colour;  // expected, starting from 42
    };
    for (const Case& c : std::vector<Case>{
             {"7", 7},
             {" 12 ", 12},
             {"7.0", 7},
             {"256", 256},
             {"7.5", 42},    // not a whole number
             {"abc", 42},
             {"", 42},
             {"70000", 42},  // beyond the colour's 16-bit range
         }) {
        // Each case sets the row's initial values again, so no case depends on the one before.
        mem::MemUserForm& f = page("fmLaySet");
        f.memControl("txtLayNam3").setInitialValue(Variant("P-BLINDING"));
        f.memControl("cmbLayColCod3").setInitialValue(Variant(c.colourText));
        f.memControl("cmbLayLinTyp3").setInitialValue(Variant("DASHED"));
        f.memControl("cmbLayLinWei3").setInitialValue(Variant("0.25 mm"));
        std::vector<Variant> args{Variant(std::int16_t{3}), Variant("old"), Variant(std::int16_t{42}),
                                  Variant("oldType"), Variant("oldWeight")};
        call("GetLaySet", args);
        EXPECT_EQ(args[0].intValue(), 3);
        EXPECT_EQ(args[1].stringValue(), "P-BLINDING") << '"' << c.colourText << '"';
        ASSERT_EQ(args[2].type(), VarType::Integer);
        EXPECT_EQ(args[2].intValue(), c.colour) << '"' << c.colourText << '"';
        EXPECT_EQ(args[3].stringValue(), "DASHED");
        EXPECT_EQ(args[4].stringValue(), "0.25 mm");
    }
}

// Nothing is read for row number 8, so every target keeps what the caller passed.
TEST_F(ReadersTest, MissingLayerRowLeavesEveryTarget) {
    std::vector<Variant> args{Variant(std::int16_t{8}), Variant("old"), Variant(std::int16_t{42}), Variant("oldType"),
                              Variant("oldWeight")};
    call("GetLaySet", args);
    EXPECT_EQ(args[1].stringValue(), "old");
    EXPECT_EQ(args[2].intValue(), 42);
    EXPECT_EQ(args[3].stringValue(), "oldType");
    EXPECT_EQ(args[4].stringValue(), "oldWeight");
}

// IsFileLocked returns kTrue only for an existing file that is held open; a held path that does
// not exist, a folder, and an empty path all give kFalse.
TEST_F(ReadersTest, ExclusiveOpenTest) {
    TempFolder tmp;
    const fs::path file = tmp.path / "P1.dxf";
    writeFile(file, "0\nEOF\n");
    struct Case {
        fs::path path;
        bool held;
        std::int16_t locked;
    };
    for (const Case& c : std::vector<Case>{
             {file, false, kFalse},
             {file, true, kTrue},
             {tmp.path / "none.dxf", true, kFalse},  // nothing found: not locked
             {tmp.path, true, kFalse},               // a folder is no file
             {"", false, kFalse},
         }) {
        // The hold is set before and cleared after each call so that no case leaks into the next.
        if (c.held) s_.app().setFileHeldOpen(c.path.string(), true);
        std::vector<Variant> args{Variant(c.path.string())};
        Variant r = call("IsFileLocked", args);
        ASSERT_EQ(r.type(), VarType::Integer) << c.path;
        EXPECT_EQ(r.intValue(), c.locked) << c.path;
        if (c.held) s_.app().setFileHeldOpen(c.path.string(), false);
    }
}

// With no saved path there is no folder to look in: the check returns kFalse without showing any
// message.
TEST_F(ReadersTest, UnsavedWorkbookIsNeverChecked) {
    ASSERT_EQ(s_.workbook()->path(), "");
    std::vector<Variant> args{Variant("P1")};
    Variant r = call("ChkDXFFilOpe", args);
    ASSERT_EQ(r.type(), VarType::Integer);
    EXPECT_EQ(r.intValue(), kFalse);
    EXPECT_TRUE(s_.user().boxes().empty());
}

// The check only reads: the file's bytes and modification time stay the same, the designation
// argument is not rewritten, and neither a present nor a missing file shows a message.
TEST_F(ReadersTest, DrawingFileNotHeldIsLeftAlone) {
    TempFolder tmp;
    saveIn(tmp.path);
    const fs::path file = tmp.path / "P1.dxf";
    writeFile(file, "0\nSECTION\n0\nEOF\n");
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    for (const char* name : {"P1", "P2"}) {  // there and not there
        std::vector<Variant> args{Variant(name)};
        EXPECT_EQ(call("ChkDXFFilOpe", args).intValue(), kFalse) << name;
        EXPECT_EQ(args[0].stringValue(), name);
    }
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(readFile(file), "0\nSECTION\n0\nEOF\n");
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_TRUE(s_.user().boxes().empty());
}

// The scripted OK must be in place before the call because a held file raises one message box. The
// designation is trimmed for the file name only, the box has style 16 and the program's title, the
// materials page is shown and the layer page hidden, and the file's content is untouched.
TEST_F(ReadersTest, HeldDrawingFileIsReportedAndTheMaterialsPageShown) {
    TempFolder tmp;
    saveIn(tmp.path);
    const fs::path file = tmp.path / "P1.dxf";
    writeFile(file, "0\nEOF\n");
    s_.app().setFileHeldOpen(file.string(), true);
    page("fmMat");
    page("fmLaySet").show();

    s_.user().answer(mem::BoxAnswer::OK);
    std::vector<Variant> args{Variant(" P1 ")};  // blanks around the designation
    Variant r = call("ChkDXFFilOpe", args);
    ASSERT_EQ(r.type(), VarType::Integer);
    EXPECT_EQ(r.intValue(), kTrue);
    EXPECT_EQ(args[0].stringValue(), " P1 ");  // the caller's text is not changed
    ASSERT_EQ(s_.user().boxes().size(), 1u);
    const mem::BoxRecord& box = s_.user().boxes()[0];
    EXPECT_EQ(box.prompt, "P1.dxf is currently open.\r\nClose it and rerun the software.");
    EXPECT_EQ(box.style, 16);
    EXPECT_EQ(box.title, "Quorvane Technologies");
    EXPECT_TRUE(page("fmMat").visible());
    EXPECT_FALSE(page("fmLaySet").visible());
    EXPECT_EQ(readFile(file), "0\nEOF\n");
}

// Each decoy is a held file that the raw designation could reach, such as "../../x.dxf", which
// from outer/project lands in the temporary folder itself. Because only the safe name is tested,
// the first check finds nothing held and shows no message; holding the safe name then gives kTrue
// and one message naming it.
TEST_F(ReadersTest, HostileDesignationNeverReachesOutsideTheFolder) {
    struct Case {
        std::string designation;
        std::string fileName;  // the file tested inside the folder
        std::vector<std::string> decoys;  // held files the designation might have named
    };
    TempFolder tmp;
    const fs::path folder = tmp.path / "outer" / "project";
    fs::create_directories(folder);
    saveIn(folder);
    for (const Case& c : std::vector<Case>{
             {"..\\..\\x", "____x.dxf", {"../../x.dxf", "../x.dxf", "..\\..\\x.dxf"}},
             {"../../x", "____x.dxf", {"../../x.dxf"}},
             {"CON", "_CON.dxf", {"CON.dxf"}},
             {"a/b", "a_b.dxf", {"a/b.dxf"}},
             {"x. ", "x.dxf", {"x. .dxf", "x..dxf"}},
         }) {
        // Decoys are written and held before the first check, so any use of the raw designation
        // would report a lock.
        for (const std::string& d : c.decoys) {
            writeFile(folder / d, "decoy");
            s_.app().setFileHeldOpen((folder / d).string(), true);
        }
        const std::size_t boxes = s_.user().boxes().size();
        std::vector<Variant> args{Variant(c.designation)};
        EXPECT_EQ(call("ChkDXFFilOpe", args).intValue(), kFalse) << c.designation;
        EXPECT_EQ(s_.user().boxes().size(), boxes) << c.designation;

        // The safe name is the one that is tested.
        writeFile(folder / c.fileName, "held");
        s_.app().setFileHeldOpen((folder / c.fileName).string(), true);
        s_.user().answer(mem::BoxAnswer::OK);
        EXPECT_EQ(call("ChkDXFFilOpe", args).intValue(), kTrue) << c.designation;
        ASSERT_EQ(s_.user().boxes().size(), boxes + 1);
        EXPECT_EQ(s_.user().boxes().back().prompt,
                  c.fileName + " is currently open.\r\nClose it and rerun the software.");
        EXPECT_EQ(s_.user().check(), "");

        // Holds are cleared and the folders rebuilt so the next case starts empty; x.dxf is
        // removed on its own because the "../../x.dxf" decoy sits outside outer.
        for (const std::string& d : c.decoys) s_.app().setFileHeldOpen((folder / d).string(), false);
        s_.app().setFileHeldOpen((folder / c.fileName).string(), false);
        fs::remove_all(tmp.path / "outer");
        fs::remove(tmp.path / "x.dxf");
        fs::create_directories(folder);
    }
}

// ---- in this process: the error flag after the message ---------------------------------------
TEST(DrawingFileCheck, HeldFileMessageLeavesTheErrorFlagAtZero) {
    // Runs in this process without a session: an application with a scripted user, a workbook
    // adopted at a path in the temporary folder, one sheet and a single page definition, then
    // start-up with that workbook as its only argument.
    TempFolder tmp;
    mem::ScriptedUser user;
    mem::MemApplication app(user);
    auto& wb = app.adopt(std::make_unique<mem::MemWorkbook>(app, app.bus(), (tmp.path / "kestrabel.xlsx").string(),
                                                            "kestrabel.xlsx"),
                         true);
    wb.addSheet("ZIZ Oduvuver", "MainSheet");
    mem::PageCatalogue pages;
    pages.add(mem::parsePageDef("form fmMat\n  width: 600\n  height: 372\n"));
    app.setPages(std::move(pages));
    writeFile(tmp.path / "P1.dxf", "0\nEOF\n");
    app.setFileHeldOpen((tmp.path / "P1.dxf").string(), true);

    // Release is called before start-up and again at the end, bracketing this test's use of the
    // engine's shared variables.
    KbRelease(nullptr, 0, nullptr);
    Variant arg(static_cast<Object*>(&wb));
    KbStartUp(&arg, 1, nullptr);
    app.userForms().form("fmMat");
    // Whatever value gErrorFlag holds before, a held file's message leaves it at 0, and
    // gMessageText keeps the prompt shown; each pass adds one box, three in all.
    for (std::int16_t start : {std::int16_t{1}, std::int16_t{3}, std::int16_t{0}}) {
        gErrorFlag = start;
        user.answer(mem::BoxAnswer::OK);
        std::string name = "P1";
        EXPECT_TRUE(shell::ChkDXFFilOpe(name));
        EXPECT_EQ(gErrorFlag, 0) << "from " << start;
        EXPECT_EQ(user.boxes().back().style, 16);  // also on the very first message
        EXPECT_EQ(gMessageText.stringValue(), "P1.dxf is currently open.\r\nClose it and rerun the software.");
        EXPECT_TRUE(app.userForms().form("fmMat").visible());
    }
    // Not held: nothing shown, the flag untouched.
    gErrorFlag = 1;
    std::string other = "P2";
    EXPECT_FALSE(shell::ChkDXFFilOpe(other));
    EXPECT_EQ(gErrorFlag, 1);
    EXPECT_EQ(user.boxes().size(), 3u);
    EXPECT_EQ(user.check(), "");
    KbRelease(nullptr, 0, nullptr);
}

}  // namespace
}  // namespace kb
