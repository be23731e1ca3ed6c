// kbrun: opens a workbook, loads a deliverable into it, raises the open
// events and plays a session script as a user would (see SCRIPT.md).
//
//   kbrun [--verbose] [--strict] [--lib PATH] [--tables DIR] WORKBOOK [SCRIPT]
//
// The transcript (message boxes, file dialogs, notes; with --verbose also
// each action, the errors the library swallowed and its debug output) goes
// to standard output.  Exit status: 0 when the script played through with
// every expectation met, 1 when an expectation failed or answers were left
// over (or, with --strict, a box or dialog had no scripted answer), 2 on a
// script error, 3 when the workbook or the library could not be
// opened (a project workbook file without its pages included), 64 on a bad
// command line.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#ifdef KB_HAVE_FILES
#include "files/workbook_lock.h"
#endif
#include "mem/book.h"
#include "mem/deliverable.h"
#include "mem/script.h"
#include "mem/session.h"

namespace {

void usage(std::ostream& os) {
    os << "usage: kbrun [--verbose] [--strict] [--lib PATH] [--tables DIR] WORKBOOK [SCRIPT]\n"
          "  WORKBOOK  a workbook source folder (or a workbook file of a known kind)\n"
          "  SCRIPT    a session script; without one the workbook is only opened\n"
          "  --lib     the deliverable to load (default: $KBRUN_LIB, else the one\n"
          "            built beside this program for its bitness)\n"
          "  --tables  the tables generated at build time (design charts, shear\n"
          "            tables) that a workbook source folder takes in\n"
          "  --verbose show each action, swallowed errors and debug output\n"
          "  --strict  a box or file dialog the script gave no answer for is a\n"
          "            failure (exit status 1); the play stops there\n";
}

// A workbook file is edited by one runner at a time (files/workbook_lock.h):
// a second runner finds the lock taken and opens the workbook read-only, as
// spreadsheet programs do: it cannot be saved over the first runner's work.
// When the lock cannot be taken for another reason, the runner says so and
// opens the workbook all the same, or read-only when its folder cannot be
// written.  A source folder is never saved and takes no lock.
#ifdef KB_HAVE_FILES
void noteLock(const std::string& workbook, const kb::files::WorkbookLock& lock, kb::mem::MemWorkbook& wb) {
    using State = kb::files::WorkbookLock::State;
    if (lock.state() == State::Taken) {
        wb.setReadOnly(true);
        std::cout << "note: " << workbook << " is open in another runner"
                  << (lock.holder() > 0 ? " (process " + std::to_string(lock.holder()) + ")" : std::string())
                  << ": opened read-only, it cannot be saved\n";
    } else if (lock.state() == State::Unlocked) {
        std::cout << "note: " << workbook << " cannot be locked against other runners: " << lock.problem();
        if (lock.folderWritable()) {
            std::cout << "; opened all the same\n";
        } else {
            wb.setReadOnly(true);
            std::cout << "; its folder cannot be written: opened read-only, it cannot be saved\n";
        }
    }
}
#endif

// A project workbook file (one with the reaction sheet) whose page entries
// another program dropped: every page would be missing.
void refusePagelessWorkbook(const std::string& workbook, const kb::mem::MemWorkbook& wb) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(workbook, ec) || !wb.findSheet("Support Reactions") || wb.pages().size() > 0)
        return;
    throw std::runtime_error(workbook + " holds no input pages: another program saved it without them; restore it "
                                        "or start from the default workbook.");
}

std::string programPath(const char* argv0) {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : p.string();
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    bool strict = false;
    std::string lib;
    std::string tables;
    std::string workbook;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--verbose" || a == "-v") {
            verbose = true;
        } else if (a == "--strict") {
            strict = true;
        } else if (a == "--lib") {
            if (++i >= argc) {
                usage(std::cerr);
                return 64;
            }
            lib = argv[i];
        } else if (a == "--tables") {
            if (++i >= argc) {
                usage(std::cerr);
                return 64;
            }
            tables = argv[i];
        } else if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "kbrun: unknown option " << a << "\n";
            usage(std::cerr);
            return 64;
        } else if (workbook.empty()) {
            workbook = a;
        } else if (script.empty()) {
            script = a;
        } else {
            usage(std::cerr);
            return 64;
        }
    }
    if (workbook.empty()) {
        usage(std::cerr);
        return 64;
    }
    if (lib.empty()) {
        const char* env = std::getenv("KBRUN_LIB");
        lib = env && *env ? env : kb::mem::defaultDeliverablePath(programPath(argv[0]));
    }

    using kb::mem::ScriptedUser;
    kb::mem::Session session(ScriptedUser::Mode::Lenient);
    kb::mem::ScriptPlayer player(session);
    player.setOutput(&std::cout, verbose);
    player.setStrict(strict);
    session.app().setSourceTables(tables);

    std::string text;
#ifdef KB_HAVE_FILES
    const kb::files::WorkbookLock lock(workbook);
#endif
    try {
        if (!script.empty()) text = kb::mem::ScriptPlayer::readFile(script);
        kb::mem::MemWorkbook& wb = session.openWorkbook(workbook);
        refusePagelessWorkbook(workbook, wb);
#ifdef KB_HAVE_FILES
        noteLock(workbook, lock, wb);
#endif
        session.load(lib);
    } catch (const std::exception& e) {
        std::cerr << "kbrun: " << e.what() << "\n";
        return 3;
    }
    if (verbose) std::cout << "workbook " << workbook << "\nlibrary " << lib << "\n";

    int status = 0;
    try {
        // Answers at the head of the script are for boxes shown at open.
        const int from = text.empty() ? 1 : player.queueLeadingAnswers(text, script);
        session.startUp();
        session.raiseOpen();
        player.report("open");
        if (!text.empty() && !player.stopped()) player.play(text, script, from);
    } catch (const kb::mem::ScriptError& e) {
        std::cout << "ERROR " << e.what() << "\n";
        status = 2;
    }
    const std::string leftovers = session.user().check();
    bool failed = !player.failures().empty();
    if (status == 0 && !leftovers.empty()) {
        std::cout << leftovers;
        failed = true;
    }
    session.release();
    if (status == 0 && failed) status = 1;
    std::cout << (status == 0 ? "OK" : "FAILED") << "\n";
    return status;
}
