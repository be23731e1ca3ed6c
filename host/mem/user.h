// The scripted user: the person in front of the screen, played from a queue
// of answers.  Message boxes (the save question among them) and the file
// picker are answered in the order the answers were queued; every box and
// every dialog is recorded in a transcript.
//
// Two modes:
//   - strict (tests): a box or dialog with no answer queued, or an answer of
//     the wrong kind (a file choice where a box shows, "Yes" for an OK box,
//     the close box of a Yes/No box), is a failure: it is recorded and
//     ScriptFailure is thrown at the point of the box.  Answers left over
//     are failures too; check() reports every failure and every leftover.
//   - lenient (the runner): an unscripted box answers its default button
//     (the host's save question: No) and an unscripted dialog is
//     cancelled; both are noted in the log.  A wrong-kind answer is still a
//     failure.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kb::mem {

// A failure of the scripted user (an unexpected box, a wrong answer).
class ScriptFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the user does with a message box.  CloseBox is the box's close
// button: OK for an OK-only box, Cancel where Cancel exists, not available
// on Yes/No and Abort/Retry/Ignore boxes.
enum class BoxAnswer { OK, Cancel, Abort, Retry, Ignore, Yes, No, CloseBox };

// "OK", "Cancel", ..., "close"; parse ignores case.
std::string boxAnswerName(BoxAnswer a);
std::optional<BoxAnswer> parseBoxAnswer(const std::string& word);
// The answer name of a result code (1 "OK", 2 "Cancel", ... 7 "No").
std::string resultName(std::int32_t result);

// The buttons a style shows (style & 15), as result codes in screen order;
// empty for an unknown button set.
std::vector<std::int32_t> boxButtons(std::int32_t style);
// The default button's result code (style bits 256/512/768 pick the 2nd,
// 3rd, 4th button; otherwise the first).
std::int32_t defaultButton(std::int32_t style);

struct BoxRecord {
    std::string prompt;
    std::int32_t style = 0;
    std::string title;
    std::int32_t result = 0;  // the answer given (1 OK, 2 Cancel, ...)
    bool scripted = true;     // false: answered by default (lenient mode)
};

struct FileFilter {
    std::string description;
    std::string pattern;
};

struct DialogRecord {
    std::string title;
    std::vector<FileFilter> filters;
    bool multiSelect = false;
    std::optional<std::string> chosen;  // nullopt: cancelled
    bool scripted = true;
};

// One entry of the transcript, in the order things happened.
struct TranscriptEntry {
    enum class Kind { Box, Dialog } kind;
    std::size_t index;  // into boxes() or dialogs()
};

class ScriptedUser {
public:
    enum class Mode { Strict, Lenient };
    explicit ScriptedUser(Mode mode = Mode::Strict) : mode_(mode) {}

    Mode mode() const { return mode_; }
    void setMode(Mode m) { mode_ = m; }

    // Queue answers.  `where` names the origin (a script line) for messages.
    void answer(BoxAnswer a, std::string where = "");
    void pick(std::string path, std::string where = "");
    void cancelDialog(std::string where = "");
    std::size_t pending() const { return queue_.size(); }

    // The host's side: a box is shown, the user answers (a result code).
    // Throws ScriptFailure on a failure (after recording it).  In lenient
    // mode an unscripted box takes unscriptedAnswer when it is not 0 (the
    // save question takes No: nothing is written unless the script says
    // so), else its default button.
    std::int32_t showBox(const std::string& prompt, std::int32_t style, const std::string& title,
                         std::int32_t unscriptedAnswer = 0);
    // The file picker: the chosen path, or nullopt when cancelled.
    std::optional<std::string> showDialog(const std::string& title, const std::vector<FileFilter>& filters,
                                          bool multiSelect);

    // Called as each box shows, before it is answered (tests look at the
    // host's state while a box is open).
    void setBoxObserver(std::function<void(const BoxRecord&)> f) { observer_ = std::move(f); }

    const std::vector<BoxRecord>& boxes() const { return boxes_; }
    const std::vector<DialogRecord>& dialogs() const { return dialogs_; }
    const std::vector<TranscriptEntry>& transcript() const { return transcript_; }
    // Notes of lenient mode (defaults taken) and every failure.
    const std::vector<std::string>& log() const { return log_; }
    const std::vector<std::string>& failures() const { return failures_; }

    // "" when every box was expected and every answer used; otherwise one
    // line per failure and per answer left over.
    std::string check() const;
    // check(), then forgets the failures and the answers left over (for a
    // test that expects a failure).
    std::string takeProblems();

    // The transcript as text, one line per box or dialog.
    std::string transcriptText() const;
    static std::string boxLine(const BoxRecord& b);
    static std::string dialogLine(const DialogRecord& d);

private:
    struct Item {
        enum class Kind { Box, Pick, Cancel } kind;
        BoxAnswer answer = BoxAnswer::OK;
        std::string path;
        std::string where;
    };
    std::string describe(const Item& it) const;
    [[noreturn]] void fail(std::string message);

    Mode mode_;
    std::deque<Item> queue_;
    std::vector<BoxRecord> boxes_;
    std::vector<DialogRecord> dialogs_;
    std::vector<TranscriptEntry> transcript_;
    std::vector<std::string> log_;
    std::vector<std::string> failures_;
    std::function<void(const BoxRecord&)> observer_;
};

}  // namespace kb::mem
