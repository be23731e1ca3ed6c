// Bad input, end to end: session scripts (tests/fixtures/sessions/bad/) that
// start like the pipe-rack example, drive the real pages with one kind of bad
// input each, and close.  Each is played by kbrun against a copy of the
// default workbook in a folder holding the PDF and the drawing of a first,
// good run of the example.  The scripts check the pages' messages
// themselves (kbrun --strict fails on any box they do not expect); the test
// checks the transcript for the exact texts and that nothing is lost: the
// saved inputs ("FormData") and the reaction table match the good run's
// (but for the bad text the user left in a box), and the earlier PDF and
// drawing are as they were.
#if defined(KB_HAVE_FILES) && defined(KB_DEFAULT_WORKBOOK)

#include <fcntl.h>
#include <signal.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dxf/file.h"
#include "files/fileprobe.h"
#include "files/pdf_render.h"
#include "fixtures/temp_folder.h"
#include "forms/input/input_texts.h"
#include "mem/book.h"
#include "mem/session.h"
#include "mem/sheetdata.h"
#include "mem/words.h"
#include "core/value.h"
#include "outputs/texts.h"
#include "reactions/staad_import.h"
#include "reactions/support_reactions_page.h"
#include "shell/output_files.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBook = "kestrabel.xlsx";
constexpr const char* kPdf = "PR2-P1.pdf";
constexpr const char* kDxf = "PR2-P1.dxf";
constexpr const char* kCrLf = "\r\n";

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// ---- kbrun -------------------------------------------------------------------------

struct RunResult {
    int status = -1;
    std::string out;
};
// Exit status of a child that could not give up the override of file
// permissions (the read-only folder case).
constexpr int kCannotDropOverride = 121;

// Plays the script (a path relative to the source folder, where the scripts'
// picked files are found too) on the workbook with kbrun --strict, from the
// source folder.  noOverride: when run as root, kbrun runs without the
// capabilities that let root write into any folder, as a user would.
// deadRenderer: kbrun starts with a library preloaded that makes the PDF
// renderer die in whichever process renders.
RunResult kbrun(const std::string& workbook, const std::string& script, bool noOverride = false,
                bool deadRenderer = false) {
    RunResult r;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return r;
    const pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        if (::chdir(KB_SOURCE_DIR) != 0) ::_exit(120);
        if (noOverride && ::geteuid() == 0 &&
            (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
             ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0))
            ::_exit(kCannotDropOverride);
        if (deadRenderer) {
            ::setenv("LD_PRELOAD", KB_DEAD_RENDERER, 1);
            // A sanitized runner would refuse a library loaded before its
            // runtime.
            const char* asan = std::getenv("ASAN_OPTIONS");
            ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
        }
        ::execl(KB_RUNNER, KB_RUNNER, "--strict", "--lib", KB_DELIVERABLE, workbook.c_str(), script.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(122);
    }
    ::close(fds[1]);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) r.out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// A box as the transcript shows it, answered OK.
std::string boxLine(std::int32_t style, const std::string& text, const std::string& title = "Quorvane Technologies") {
    return "  box " + std::to_string(style) + " " + mem::quotedText(title) + ": " + mem::quotedText(text) + " -> OK\n";
}

// ---- the saved workbook ------------------------------------------------------------

// The cells of a sheet of a saved workbook: address -> value and format, as
// sheet data writes them.
using Cells = std::map<std::string, std::string>;
Cells cellsOf(const std::string& book, const std::string& sheet) {
    mem::Session s;
    mem::MemWorkbook& wb = s.openWorkbook(book);
    mem::MemSheet* sh = wb.findSheet(sheet);
    if (sh == nullptr) throw std::runtime_error("no sheet " + sheet + " in " + book);
    std::ostringstream text;
    mem::writeSheetData(*sh, text);
    std::istringstream in(text.str());
    Cells cells;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos || line[0] < 'A' || line[0] > 'Z') continue;
        const std::string address = line.substr(0, blank);
        if (address.find_first_of("0123456789") == std::string::npos) continue;  // "width C 30" etc.
        cells[address] = line.substr(blank + 1);
    }
    return cells;
}

std::string columnOf(const std::string& address) { return address.substr(0, address.find_first_of("0123456789")); }
int rowOf(const std::string& address) { return std::stoi(address.substr(address.find_first_of("0123456789"))); }

// The value written first in a sheet-data cell line ("-": none).
std::string valueOf(const std::string& cellLine) {
    if (cellLine.empty() || cellLine[0] != '"') return cellLine.substr(0, cellLine.find(' '));
    std::size_t i = 1;
    while (i < cellLine.size() && cellLine[i] != '"') i += cellLine[i] == '\\' ? 2 : 1;
    return cellLine.substr(0, i + 1);
}

// ---- the good run ------------------------------------------------------------------

struct GoodRun {
    testfix::TempFolder folder{"kb_bad_good"};
    std::string pdf, dxf;
    Cells formData, reactions;
    std::string failure;
};
GoodRun* gGood = nullptr;

// ---- the cases -----------------------------------------------------------------------

// DesignationRestored: the workbook is the good run's, its saved member
// designation made "../P1" (as a workbook from elsewhere may hold it).
// RendererDies: the PDF renderer dies in whichever process renders.
enum class Setup { None, DrawingHeldOpen, FolderNotWritable, DesignationRestored, RendererDies };
enum class Table { AsImported, Empty };

struct Case {
    const char* script;
    // The transcript lines of the messages, in order.
    std::vector<std::string> boxes;
    // The "FormData" columns the session filled (compared with the good
    // run's); "" for all.
    std::string columns;
    // The texts the user left in a box when the session closed: the saved
    // cells that differ from the good run's hold these.
    std::vector<std::string> leftInBoxes;
    Table table = Table::AsImported;
    Setup setup = Setup::None;
    // The name of the PDF and drawing a run that finishes writes ("": the
    // run is not to write them).
    std::string writes = "";
    // Whether the workbook is saved at the close (else its file must stay
    // as it was).
    bool saves = true;
    // A second session on the workbook the first saved, closed without
    // saving (its messages follow the first's in boxes).
    const char* then = nullptr;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.script; }

std::string designationMessage() { return forms::input::kMemberDesignationMessage; }

std::vector<Case> cases() {
    using namespace reactions;
    const std::string noRows = boxLine(48, kStaadNoRowsMessage);
    return {
        {"dimension_not_a_number.kbs",
         {boxLine(49, forms::input::kPedestalLengthMessage), boxLine(16, forms::input::kPedestalLengthMessage)},
         "",
         {"abc"},
         Table::AsImported,
         Setup::None,
         "",
         true,
         "dimension_design.kbs"},
        {"empty_reaction_table.kbs",
         {boxLine(16, kNeedFirstRowMessage), boxLine(16, kNeedFirstRowMessage)},
         "",
         {"Support Reactions"},  // the materials page's list, used to go back
         Table::Empty,
         Setup::None,
         "",
         true,
         "empty_table_design.kbs"},
        {"absent_joints.kbs", {noRows}, "AB", {}},
        {"bad_analysis_files.kbs",
         {boxLine(48, ImportLineMessage(kStaadFileName, 39, kStaadCutReason)), noRows,
          boxLine(48, kStaadOpenMessage), noRows},
         "AB",
         {}},
        {"drawing_held_open.kbs",
         {boxLine(16, std::string(kDxf) + " is currently open." + kCrLf + "Close it and rerun the software.")},
         "",
         {},
         Table::AsImported,
         Setup::DrawingHeldOpen},
        {"folder_not_writable.kbs",
         {boxLine(16, shell::FolderNotWritableMessage("{dir}", kDxf, shell::kDrawingFile)),
          boxLine(16, shell::FolderNotWritableMessage("{dir}", kPdf, shell::kPdfFile))},
         "",
         {},
         Table::AsImported,
         Setup::FolderNotWritable,
         "",
         false},
        {"missing_logo.kbs", {}, "", {}, Table::AsImported, Setup::None, "PR2-P1"},
        // The runner outlives its renderer, keeps the earlier PDF and saves.
        {"renderer_dies.kbs",
         {boxLine(64, "BBS sheet generated!"),
          boxLine(16, std::string(outputs::kPdfErrorPrefix) + files::pdfRendererSignalled(SIGTRAP),
                  outputs::kPdfErrorTitle)},
         "",
         {},
         Table::AsImported,
         Setup::RendererDies},
        {"designation_with_path.kbs",
         {boxLine(65, designationMessage()), boxLine(65, designationMessage()), boxLine(65, designationMessage())},
         "A",
         {"a:b"},
         Table::Empty},
        // The page's check passed by: the design run names its files inside
        // the workbook's folder all the same.
        {"designation_restored.kbs", {}, "", {}, Table::AsImported, Setup::DesignationRestored, "__P1", false},
    };
}

class BadInput : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        if (std::string(KB_RUNNER).empty()) return;
        gGood = new GoodRun;
        const std::string book = gGood->folder.path(kBook);
        fs::copy_file(KB_DEFAULT_WORKBOOK, book);
        const RunResult r = kbrun(book, "examples/pipe_rack_is.kbs");
        if (r.status != 0) {
            gGood->failure = "the pipe-rack example did not run through:\n" + r.out;
            return;
        }
        gGood->pdf = bytesOf(gGood->folder.path(kPdf));
        gGood->dxf = bytesOf(gGood->folder.path(kDxf));
        gGood->formData = cellsOf(book, "FormData");
        gGood->reactions = cellsOf(book, "Support Reactions");
    }
    static void TearDownTestSuite() {
        delete gGood;
        gGood = nullptr;
    }
    void SetUp() override {
        if (std::string(KB_RUNNER).empty()) GTEST_FAIL() << "kbrun is not built";
        ASSERT_NE(gGood, nullptr);
        ASSERT_EQ(gGood->failure, "");
        ASSERT_FALSE(gGood->pdf.empty());
        ASSERT_FALSE(gGood->dxf.empty());
    }
};

TEST_P(BadInput, ShowsItsMessageAndLosesNothing) {
    const Case& c = GetParam();
    // The case's workbook folder inside a folder of its own: nothing may be
    // written beside it.
    testfix::TempFolder outer("kb_bad_case");
    const fs::path dir = outer.path("project");
    fs::create_directory(dir);
    const fs::path book = dir / kBook;
    if (c.setup == Setup::DesignationRestored) {
        fs::copy_file(gGood->folder.path(kBook), book);
        mem::Session s;
        mem::MemWorkbook& wb = s.openWorkbook(book.string());
        const auto saved = std::find_if(gGood->formData.begin(), gGood->formData.end(),
                                        [](const auto& cell) { return cell.second == "\"PR2-P1\""; });
        ASSERT_NE(saved, gGood->formData.end());
        wb.findSheet("FormData")->range(saved->first)->setValue(Variant("../P1"));
        wb.save();
    } else {
        fs::copy_file(KB_DEFAULT_WORKBOOK, book);
    }
    fs::copy_file(gGood->folder.path(kPdf), dir / kPdf);
    fs::copy_file(gGood->folder.path(kDxf), dir / kDxf);
    const std::string bookBefore = bytesOf(book);

    std::unique_ptr<files::ForeignFileLock> held;
    if (c.setup == Setup::DrawingHeldOpen) held = std::make_unique<files::ForeignFileLock>((dir / kDxf).string());
    if (c.setup == Setup::FolderNotWritable) fs::permissions(dir, fs::perms(0555));
    const std::string scripts = "tests/fixtures/sessions/bad/";
    RunResult r = kbrun(book.string(), scripts + c.script, c.setup == Setup::FolderNotWritable,
                        c.setup == Setup::RendererDies);
    if (c.then != nullptr && r.status == 0) {
        const RunResult then = kbrun(book.string(), scripts + c.then);
        r.status = then.status;
        r.out += then.out;
    }
    held.reset();
    fs::permissions(dir, fs::perms(0755));
    if (r.status == kCannotDropOverride)
        GTEST_SKIP() << "running as root without the right to give up the override of folder permissions: a "
                        "read-only folder cannot be made";

    EXPECT_EQ(r.status, 0) << r.out;
    std::size_t at = 0;
    for (std::string box : c.boxes) {
        // "{dir}" stands for the case's workbook folder.
        for (std::size_t p = 0; (p = box.find("{dir}", p)) != std::string::npos;) box.replace(p, 5, dir.string());
        const std::size_t found = r.out.find(box, at);
        EXPECT_NE(found, std::string::npos) << "missing, or out of order: " << box << r.out;
        if (found != std::string::npos) at = found + box.size();
    }

    // Nothing beside the workbook's folder, and in it nothing but the
    // workbook, the PDF and the drawing.
    std::vector<std::string> outside, inside;
    for (const auto& e : fs::directory_iterator(outer.path(""))) outside.push_back(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(dir)) inside.push_back(e.path().filename().string());
    std::vector<std::string> want{kDxf, kPdf, kBook};
    if (!c.writes.empty()) want.insert(want.end(), {c.writes + ".dxf", c.writes + ".pdf"});
    std::sort(want.begin(), want.end());
    want.erase(std::unique(want.begin(), want.end()), want.end());
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(outside, std::vector<std::string>{"project"});
    EXPECT_EQ(inside, want);

    // The earlier PDF and drawing are as they were, unless the run finished
    // and wrote those very files.
    if (!c.writes.empty()) {
        const fs::path pdf = dir / (c.writes + ".pdf");
        EXPECT_NE(r.out.find(boxLine(64, std::string(outputs::kPdfSavedMessage) + kCrLf + pdf.string())),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(bytesOf(pdf).substr(0, 5), "%PDF-");
        EXPECT_NE(bytesOf(dir / (c.writes + ".dxf")).find("EOF"), std::string::npos);
    }
    if (c.writes != "PR2-P1") {
        EXPECT_TRUE(bytesOf(dir / kPdf) == gGood->pdf) << "the earlier PDF changed";
        EXPECT_TRUE(bytesOf(dir / kDxf) == gGood->dxf) << "the earlier drawing changed";
    }

    if (!c.saves) {
        // Closed without saving: the workbook file is as it was.
        EXPECT_TRUE(bytesOf(book) == bookBefore) << "the workbook file changed";
        return;
    }

    // The saved inputs: the good run's, but for the texts left in boxes.
    const Cells formData = cellsOf(book.string(), "FormData");
    auto filled = [&](const std::string& address) {
        return c.columns.empty() || c.columns.find(columnOf(address)) != std::string::npos;
    };
    std::vector<std::string> bad;
    for (const std::string& t : c.leftInBoxes) bad.push_back(mem::quotedText(t));
    std::vector<std::string> leftFound;
    for (const auto& [address, good] : gGood->formData) {
        if (!filled(address)) continue;
        const auto it = formData.find(address);
        const std::string now = it == formData.end() ? "(none)" : it->second;
        if (now == good) continue;
        if (std::find(bad.begin(), bad.end(), valueOf(now)) != bad.end()) {
            leftFound.push_back(valueOf(now));
            continue;
        }
        ADD_FAILURE() << "FormData " << address << " holds " << now << ", the good run saved " << good;
    }
    for (const auto& [address, now] : formData)
        if (filled(address) && gGood->formData.count(address) == 0)
            ADD_FAILURE() << "FormData " << address << " holds " << now << ", the good run saved nothing there";
    EXPECT_EQ(leftFound, bad);

    // The reaction table.
    const Cells reactions = cellsOf(book.string(), "Support Reactions");
    if (c.table == Table::AsImported) {
        EXPECT_EQ(reactions, gGood->reactions);
    } else {
        for (const auto& [address, line] : reactions) {
            if (rowOf(address) >= 2 && columnOf(address).size() == 1 && columnOf(address) <= "H") {
                EXPECT_EQ(valueOf(line), "-") << "Support Reactions " << address;
            }
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.script;
    name = name.substr(0, name.find('.'));
    std::string out;
    bool up = true;
    for (char ch : name) {
        if (ch == '_') {
            up = true;
            continue;
        }
        out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
        up = false;
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Sessions, BadInput, ::testing::ValuesIn(cases()), caseName);

}  // namespace
}  // namespace kb

#endif
