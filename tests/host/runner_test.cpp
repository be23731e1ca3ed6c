// The runner program: scenario scripts played against the test library and
// against the deliverable, each loaded with dlopen by kbrun.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/temp_folder.h"

#ifdef KB_HAVE_FILES
#include "files/workbook_lock.h"
#include "files/xlsx_write.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"
#endif

namespace {

const std::string kFixtures = std::string(KB_SOURCE_DIR) + "/tests/fixtures";

struct RunResult {
    int status = -1;
    std::string out;
};

// Runs a shell command, output and errors together.
RunResult run(const std::string& command) {
    RunResult r;
    const std::string cmd = command + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Runs kbrun with the arguments (already quoted as needed).
RunResult kbrun(const std::string& args) {
    // The 32-bit build runs its programs under the user-mode emulator, as
    // the test binary itself is run.
    const std::string prefix = sizeof(void*) == 4 ? "qemu-i386 -L / " : "";
    return run(prefix + "'" + KB_RUNNER + "' " + args);
}

std::string book() { return "'" + kFixtures + "/testbook'"; }
std::string script(const char* name) { return "'" + kFixtures + "/scripts/" + name + "'"; }
std::string testlib() { return std::string("--lib '") + KB_TESTLIB + "' "; }

class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(KB_RUNNER).empty() || std::string(KB_TESTLIB).empty()) GTEST_SKIP() << "kbrun not built";
    }
    void TearDown() override {
        for (const std::string& f : written_) std::remove(f.c_str());
    }
    // A script file of this text, removed after the test.
    std::string scriptFile(const std::string& text) {
        const std::string path = ::testing::TempDir() + "kbrun_" + std::to_string(getpid()) + "_" +
                                 std::to_string(written_.size()) + ".kbs";
        std::ofstream(path, std::ios::binary) << text;
        written_.push_back(path);
        return "'" + path + "'";
    }
    std::vector<std::string> written_;
};

TEST_F(Runner, PlaysASessionAgainstTheTestLibrary) {
    RunResult r = kbrun("--strict " + testlib() + book() + " " + script("testbook.kbs"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "  box 35 \"Test\": \"Proceed?\" -> Yes\n"
              "  dialog \"Select the reactions file\" -> pick \"/data/reactions.txt\"\n"
              "  box 64 \"Test\": \"Untick the box first.\" -> OK\n"
              "  box 51 \"Kestrabel\": \"Do you want to save the changes you made to 'TestBook.xlsm'?\" -> No\n"
              "OK\n");
}

TEST_F(Runner, UnscriptedBoxesTakeTheirDefaultAndVerboseShowsSwallowedErrors) {
    const std::string tmp = ::testing::TempDir() + "kbrun_unscripted_" + std::to_string(getpid()) + ".kbs";
    FILE* f = fopen(tmp.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("click fmTest.cmdAsk\nexpect-cell \"Data\" A4 \"6\"\nclick fmTest.cmdFail\nexpect-swallowed 1\n", f);
    fclose(f);
    RunResult r = kbrun("--verbose " + testlib() + book() + " '" + tmp + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("  box 35 \"Test\": \"Proceed?\" -> Yes (unscripted)\n"
                         "  note: unscripted message box \"Proceed?\" (style 35) answered Yes (default)\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  swallowed: cmdFail_Click [read Missing!A1] error 9: Subscript out of range\n"),
              std::string::npos)
        << r.out;
    std::remove(tmp.c_str());
}

// --strict: a box or dialog that the script did not answer fails the
// session (exit status 1) and stops the play after its action.
TEST_F(Runner, StrictFailsOnAnUnscriptedBoxOrDialog) {
    struct Case {
        const char* what;
        std::string text;
        std::string failure;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"a box", "click fmTest.cmdAsk\nclick fmTest.cmdAsk\n",
         ":1: unscripted message box \"Proceed?\" (style 35)\n", 1},
        {"a file dialog", "activate \"Input\"\nmousedown \"Input\".txtPath\nclick fmTest.cmdAsk\n",
         ":2: unscripted file dialog \"Select the reactions file\"\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = scriptFile(c.text);
        RunResult r = kbrun("--strict " + testlib() + book() + " " + file);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("FAILED " + file.substr(1, file.size() - 2) + c.failure), std::string::npos) << r.out;
        // The play stopped after that action: its box is the only one.
        std::size_t boxes = 0;
        for (std::size_t at = r.out.find("  box "); at != std::string::npos; at = r.out.find("  box ", at + 1)) ++boxes;
        EXPECT_EQ(boxes, c.boxes) << r.out;
        EXPECT_EQ(r.out.substr(r.out.size() - 7), "FAILED\n");
        // Without --strict the same script plays through.
        EXPECT_EQ(kbrun(testlib() + book() + " " + file).status, 0);
    }
}

// expect-box checks the boxes of the action before it, not the first box
// not yet checked in the session.
TEST_F(Runner, ExpectBoxChecksTheBoxesOfThePreviousAction) {
    const std::string file = scriptFile(
        "answer Yes\nclick fmTest.cmdAsk\n"
        "tick fmTest.chkA on\nanswer close\nclose-box fmTest\nexpect-box \"Untick the box first.\" 64\n"
        "expect-box \"Untick the box first.\"\n");
    RunResult r = kbrun("--strict " + testlib() + book() + " " + file);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out.find(":6:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(":7: expected the box \"Untick the box first.\", but no further box was shown"),
              std::string::npos)
        << r.out;
}

// An unscripted save question is answered No: nothing is written unless
// the script says so.
TEST_F(Runner, AnUnscriptedSaveQuestionIsAnsweredNo) {
    RunResult r = kbrun(testlib() + book() + " " + scriptFile("activate \"Data\"\nenter \"Data\" B3 \"7\"\nclose\n"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("  box 51 \"Kestrabel\": \"Do you want to save the changes you made to "
                         "'TestBook.xlsm'?\" -> No (unscripted)\n"),
              std::string::npos)
        << r.out;
}

#ifdef KB_HAVE_FILES
// Writes a workbook file of one sheet, "Data" (or another name), whose A1
// holds the text.
void writeBook(const std::string& path, const char* text, const char* sheet = "Data") {
    kb::mem::ScriptedUser user;
    kb::mem::MemApplication app{user};
    kb::mem::MemWorkbook wb(app, app.bus(), "", std::filesystem::path(path).filename().string());
    wb.addSheet(sheet, "shData").range("A1")->setValue(kb::Variant(text));
    kb::files::writeXlsx(wb, path);
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Two runners on one workbook file: the first holds it (its script, a pipe,
// not yet written), the second opens it read-only with a note and cannot
// save over it; once the first has ended, the workbook is free again.
TEST_F(Runner, ASecondRunnerOpensAHeldWorkbookReadOnly) {
    namespace fs = std::filesystem;
    const kb::testfix::TempFolder tmp{"kbrun_lock"};
    const fs::path dir = tmp.path("");
    const std::string book = (dir / "held.xlsx").string();
    writeBook(book, "first");
    const std::string fifo = (dir / "first.kbs").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string lib = std::string("--lib '") + KB_TESTLIB + "' '" + book + "' ";
    const std::string prefix = sizeof(void*) == 4 ? "qemu-i386 -L / " : "";
    FILE* first = popen((prefix + "'" + KB_RUNNER + "' " + lib + "'" + fifo + "' > /dev/null 2>&1").c_str(), "w");
    ASSERT_NE(first, nullptr);
    // The first runner has taken the lock once its lock file holds its id.
    const fs::path lockFile = dir / ".~lock.held.xlsx#";
    for (int i = 0; i < 500 && !(fs::exists(lockFile) && fs::file_size(lockFile) > 0); ++i) ::usleep(10000);
    ASSERT_TRUE(fs::exists(lockFile));

    RunResult second = kbrun(lib + scriptFile("activate \"Data\"\nenter \"Data\" A1 \"second\"\nsave\n"));
    EXPECT_NE(second.out.find("note: " + book + " is open in another runner (process "), std::string::npos)
        << second.out;
    EXPECT_NE(second.out.find(": opened read-only, it cannot be saved\n"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("Cannot save: the workbook is read-only."), std::string::npos) << second.out;
    EXPECT_EQ(second.status, 2) << second.out;

    // The first runner's script arrives; it ends and frees the workbook.
    {
        std::ofstream(fifo) << "close\n";
    }
    pclose(first);
    EXPECT_FALSE(fs::exists(lockFile));
    RunResult third = kbrun(lib + scriptFile("activate \"Data\"\nenter \"Data\" A1 \"third\"\nsave\nclose\n"));
    EXPECT_EQ(third.status, 0) << third.out;
    EXPECT_EQ(third.out.find("note: "), std::string::npos) << third.out;
}

// Through a symbolic link a runner meets the lock of the file the link
// leads to, whichever name the runner holding it used; a save through the
// link replaces that file, and the link stays.
TEST_F(Runner, ALinkedWorkbookMeetsTheSameLockAndStaysALink) {
    namespace fs = std::filesystem;
    const kb::testfix::TempFolder tmp{"kbrun_link"};
    const fs::path dir = tmp.path("");
    const std::string book = (dir / "held.xlsx").string(), link = (dir / "link.xlsx").string();
    writeBook(book, "first");
    fs::create_symlink(book, link);
    const std::string save = scriptFile("activate \"Data\"\nenter \"Data\" B2 \"second\"\nsave\nclose\n");
    struct Case {
        const char* what;
        std::string holder, runner;
    };
    for (const Case& c : {Case{"the workbook held", book, link}, Case{"the link held", link, book}}) {
        SCOPED_TRACE(c.what);
        // Held as the runner that writes holds it.
        const kb::files::WorkbookLock held(c.holder);
        ASSERT_EQ(held.state(), kb::files::WorkbookLock::State::Held);
        RunResult r = kbrun(testlib() + "'" + c.runner + "' " + save);
        EXPECT_NE(r.out.find("note: " + c.runner + " is open in another runner (process " + std::to_string(getpid()) +
                             "): opened read-only, it cannot be saved\n"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("Cannot save: the workbook is read-only."), std::string::npos) << r.out;
        EXPECT_EQ(r.status, 2) << r.out;
    }
    RunResult saved = kbrun(testlib() + "'" + link + "' " + save);
    EXPECT_EQ(saved.status, 0) << saved.out;
    EXPECT_EQ(saved.out.find("note: "), std::string::npos) << saved.out;
    EXPECT_TRUE(fs::is_symlink(link));
    RunResult read = kbrun(testlib() + "'" + book + "' " + scriptFile("expect-cell \"Data\" B2 \"second\"\n"));
    EXPECT_EQ(read.status, 0) << read.out;
}

// A lock file that cannot be taken for another reason than a runner holding
// it: the runner says so and opens the workbook as it would with the lock.
TEST_F(Runner, AWorkbookThatCannotBeLockedOpensWithANote) {
    namespace fs = std::filesystem;
    const kb::testfix::TempFolder tmp{"kbrun_nolock"};
    const fs::path dir = tmp.path("");
    fs::create_directories(dir / ".~lock.book.xlsx#");  // a folder in the lock file's place
    const std::string book = (dir / "book.xlsx").string();
    writeBook(book, "first");
    RunResult r = kbrun(testlib() + "'" + book + "' " +
                        scriptFile("activate \"Data\"\nenter \"Data\" B2 \"second\"\nsave\nclose\n"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("note: " + book + " cannot be locked against other runners: the lock file '" +
                         fs::canonical(dir).string() +
                         "/.~lock.book.xlsx#' cannot be opened (Is a directory); opened all the same\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(kbrun(testlib() + "'" + book + "' " + scriptFile("expect-cell \"Data\" B2 \"second\"\n")).status, 0);
}

// In a folder that cannot be written (a read-only bind mount, in a mount
// namespace of the runner's own), the lock file cannot be made: the runner
// says so and opens the workbook read-only.
TEST_F(Runner, AWorkbookInAFolderThatCannotBeWrittenOpensReadOnly) {
    namespace fs = std::filesystem;
    const kb::testfix::TempFolder tmp{"kbrun_readonly"};
    const fs::path dir = tmp.path("");
    const std::string book = (dir / "book.xlsx").string(), ro = dir.string();
    writeBook(book, "first");
    const std::string inner = "mount --bind '" + ro + "' '" + ro + "' && mount -o remount,bind,ro '" + ro +
                              "' && echo mounted && '" + KB_RUNNER + "' " + testlib() + "'" + book + "' " +
                              scriptFile("activate \"Data\"\nenter \"Data\" B2 \"second\"\nsave\n");
    RunResult r = run("unshare -m sh -c \"" + inner + "\"");
    if (r.out.rfind("mounted\n", 0) != 0) GTEST_SKIP() << "no read-only bind mount here: " << r.out;
    EXPECT_NE(r.out.find("note: " + book + " cannot be locked against other runners: the lock file '" +
                         fs::canonical(dir).string() +
                         "/.~lock.book.xlsx#' cannot be opened (Read-only file system); its folder cannot be "
                         "written: opened read-only, it cannot be saved\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Cannot save: the workbook is read-only."), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 2) << r.out;
}

// A project workbook file whose page entries another program dropped (it
// kept only the cells) is refused, and left as it was.
TEST_F(Runner, AProjectWorkbookWithoutItsPagesIsRefused) {
    namespace fs = std::filesystem;
    const kb::testfix::TempFolder tmp{"kbrun_nopages"};
    const fs::path dir = tmp.path("");
    const std::string book = (dir / "project.xlsx").string();
    writeBook(book, "Joint", "Support Reactions");
    const std::string before = bytesOf(book);
    RunResult r = kbrun(std::string("--lib '") + KB_DELIVERABLE + "' '" + book + "' " + scriptFile("close\n"));
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_EQ(r.out, "kbrun: " + book +
                         " holds no input pages: another program saved it without them; restore it or start from "
                         "the default workbook.\n");
    EXPECT_EQ(bytesOf(book), before);
    EXPECT_FALSE(fs::exists(dir / ".~lock.project.xlsx#"));
}

// A workbook that is not a project workbook, opened with the deliverable
// and closed without a word about saving, is not rewritten.
TEST_F(Runner, ClosingAnotherWorkbookDoesNotRewriteIt) {
    namespace fs = std::filesystem;
    const kb::testfix::TempFolder tmp{"kbrun_other"};
    const fs::path dir = tmp.path("");
    const std::string other = (dir / "other.xlsx").string();
    writeBook(other, "kept");
    const std::string before = bytesOf(other);
    const auto time = fs::last_write_time(other);
    RunResult r = kbrun(std::string("--lib '") + KB_DELIVERABLE + "' '" + other + "' " + scriptFile("close\n"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(bytesOf(other), before);
    EXPECT_EQ(fs::last_write_time(other), time);
}
#endif

TEST_F(Runner, ExitStatusTellsFailedExpectationsFromScriptErrors) {
    struct Case {
        const char* script;
        int status;
        const char* text;
    } cases[] = {
        {"failing.kbs", 1, "failing.kbs:2: \"Data\"!A1 holds \"opened\", expected \"closed\""},
        {"failing.kbs", 1, "answer left over: answer OK"},
        {"broken.kbs", 2, "broken.kbs:2: no control cmdMissing on the page fmTest"},
    };
    for (const auto& c : cases) {
        RunResult r = kbrun(testlib() + book() + " " + script(c.script));
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.text), std::string::npos) << r.out;
    }
    EXPECT_EQ(kbrun(testlib() + "'" + kFixtures + "/nowhere'").status, 3);
    EXPECT_EQ(kbrun("--bogus " + book()).status, 64);
}

TEST_F(Runner, TheDeliverableOpensAndCloses) {
    RunResult r = kbrun(std::string("--verbose --lib '") + KB_DELIVERABLE + "' " + book() + " " + script("openclose.kbs"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("2: close\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - 3), "OK\n");
}

#ifdef KB_DEFAULT_WORKBOOK
// The default workbook file opens in the runner with the deliverable: the
// program's workbook read from .xlsx, pages included.  The session works on
// a copy, as closing may save it.
TEST_F(Runner, TheDeliverableOpensTheDefaultWorkbookFile) {
    namespace fs = std::filesystem;
    const kb::testfix::TempFolder tmp{"kbrun_default"};
    const fs::path dir = tmp.path("");
    const fs::path copy = dir / "kestrabel.xlsx";
    fs::copy_file(KB_DEFAULT_WORKBOOK, copy);
    const fs::path kbs = dir / "close.kbs";
    FILE* f = fopen(kbs.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // OK on the six information pages, a fresh start, and No to the save
    // question at the close.
    fputs("answer OK\nanswer OK\nanswer OK\nanswer OK\nanswer OK\nanswer OK\nanswer No\n"
          "expect-visible fmProInf\nanswer No\nclose\n",
          f);
    fclose(f);
    RunResult r = kbrun(std::string("--verbose --strict --lib '") + KB_DELIVERABLE + "' '" + copy.string() + "' '" +
                        kbs.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("10: close\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - 3), "OK\n");
}
#endif

}  // namespace
