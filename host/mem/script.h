// Session scripts: one user action a line, played against a Session.  The
// language is described in host/runner/SCRIPT.md; in short:
//
//   answer OK|Cancel|Yes|No|Abort|Retry|Ignore|close   queue a box answer
//   pick "path" / cancel-dialog                        queue a file-dialog answer
//   type fmX.txtA "text"          click fmX.cmdB        tick fmX.chkC on|off
//   select fmX.cmbD "item"        close-box fmX
//   activate "Sheet"              select-cell "Sheet" A1
//   enter "Sheet" A1 "text"       mousedown "Sheet".txtPath [button shift x y]
//   wait 1.5                      run-timers
//   save                          close
//   summary fmX                   the last design run's summary, from the
//                                 library, into the transcript
//   expect-box "text" [style ["title"]]   expect-cell "Sheet" A1 "value"
//     (expect-box: the boxes shown by the last action, in order)
//   expect-visible fmX            expect-hidden fmX
//   expect-control fmX.chkC "True"        expect-swallowed 0
//   expect-focus fmX.txtA                 expect-enabled fmX.txtA "False"
//
// A control on a sheet is written "Sheet name".control.  Each action raises
// the events the real user's action raises.  A fault in the script (a
// syntax error, a missing control, an action a user could not do, a box the
// scripted user fails on) stops the play with ScriptError naming the line;
// a failed expect-* is recorded and the play goes on.
#pragma once

#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kb::mem {

class Session;
class MemControl;
class MemSheet;
class MemUserForm;
struct Word;

class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& source, int line, const std::string& message);
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    int line_;
    std::string message_;
};

class ScriptPlayer {
public:
    explicit ScriptPlayer(Session& session);

    // Where the transcript goes (nullptr: nowhere).  Boxes, dialogs, the
    // scripted user's notes and failures are always written; with verbose
    // also each action, every swallowed error and the debug output.
    void setOutput(std::ostream* out, bool verbose) {
        out_ = out;
        verbose_ = verbose;
    }

    // Strict: a message box or file dialog that the script gave no answer
    // for (one the lenient user answered by default) is a failure, and the
    // play stops after the action that showed it.
    void setStrict(bool strict) { strict_ = strict; }
    // Whether a strict play was stopped by an unscripted box or dialog.
    bool stopped() const { return stopped_; }

    // Plays a whole script; throws ScriptError at the first fault.  Lines
    // before firstLine (1-based) are skipped.
    void play(const std::string& text, const std::string& source = "<script>", int firstLine = 1);
    void playFile(const std::string& path);
    // A script file's text; ScriptError when it cannot be read.
    static std::string readFile(const std::string& path);

    // The answers at the head of a script (answer, pick and cancel-dialog
    // lines before any other action) are for the boxes shown while the
    // workbook opens: this queues them and returns the line to play on from.
    // The runner calls it before opening the workbook.
    int queueLeadingAnswers(const std::string& text, const std::string& source = "<script>");

    // Writes what happened since the last report (boxes, notes, errors)
    // under a heading ("open"); in a strict play, an unscripted box or
    // dialog shown since is a failure (and stops the play).
    void report(const std::string& heading);

    // The failed expectations, "source:line: what".
    const std::vector<std::string>& failures() const { return failures_; }

private:
    void playLine(const std::vector<Word>& words, const std::string& line);
    [[noreturn]] void error(const std::string& message) const;
    // The words of the current line, its carriage return (if any) removed
    // from line; a fault in the line is an error of the script.
    std::vector<Word> lineWords(std::string& line) const;
    void expectFailed(const std::string& message);
    void flush();
    // Strict play: records the unscripted boxes and dialogs shown since the
    // last check as failures; true when there were any.
    bool unscriptedShown(const std::string& where);

    MemControl& control(const Word& target);
    MemUserForm& loadedForm(const std::string& className);
    MemSheet& sheet(const std::string& name);
    MemSheet& activeSheetNamed(const std::string& name);

    Session& session_;
    std::ostream* out_ = nullptr;
    bool verbose_ = false;
    std::string source_ = "<script>";
    int line_ = 0;
    std::vector<std::string> failures_;
    // How much of each log has been written out.
    std::size_t boxesSeen_ = 0, transcriptSeen_ = 0, userLogSeen_ = 0, swallowedSeen_ = 0, debugSeen_ = 0,
                failuresSeen_ = 0;
    // expect-box checks the boxes shown since the last action, from this
    // one on (each expect-box moves it past the box it checked).
    std::size_t expectBoxCursor_ = 0;
    bool strict_ = false;
    bool stopped_ = false;
    std::size_t strictBoxesSeen_ = 0, strictDialogsSeen_ = 0;
};

}  // namespace kb::mem
