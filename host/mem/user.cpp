/*
 * Answers message boxes and file dialogs from a queue of scripted items and records every one
 * shown. answer, pick and cancelDialog append items; showBox and showDialog take them from the
 * front in the order the boxes and dialogs appear. Each box or dialog is stored in boxes_ or
 * dialogs_, and transcript_ keeps their combined order by index. A mismatch throws ScriptFailure
 * in strict mode; in lenient mode it is recorded and the box or dialog falls back to its default.
 * check and takeProblems report failures and items never used, and transcriptText renders the
 * record.
 */
#include "mem/user.h"

#include <sstream>

#include "mem/words.h"

namespace kb::mem {

namespace {

// Gives the result numbers that boxButtons lists, 1 to 7; CloseBox gives 0, which no button list
// holds.
std::int32_t resultOf(BoxAnswer a) {
    switch (a) {
        case BoxAnswer::OK: return 1;
        case BoxAnswer::Cancel: return 2;
        case BoxAnswer::Abort: return 3;
        case BoxAnswer::Retry: return 4;
        case BoxAnswer::Ignore: return 5;
        case BoxAnswer::Yes: return 6;
        case BoxAnswer::No: return 7;
        case BoxAnswer::CloseBox: return 0;
    }
    return 0;
}

bool contains(const std::vector<std::int32_t>& v, std::int32_t x) {
    for (auto y : v)
        if (y == x) return true;
    return false;
}

}  // namespace

// Handled first because resultOf gives 0 for CloseBox, which resultName would print as "?".
std::string boxAnswerName(BoxAnswer a) {
    if (a == BoxAnswer::CloseBox) return "close";
    return resultName(resultOf(a));
}

std::optional<BoxAnswer> parseBoxAnswer(const std::string& word) {
    const std::string w = lowerAscii(word);
    if (w == "ok") return BoxAnswer::OK;
    if (w == "cancel") return BoxAnswer::Cancel;
    if (w == "abort") return BoxAnswer::Abort;
    if (w == "retry") return BoxAnswer::Retry;
    if (w == "ignore") return BoxAnswer::Ignore;
    if (w == "yes") return BoxAnswer::Yes;
    if (w == "no") return BoxAnswer::No;
    if (w == "close") return BoxAnswer::CloseBox;
    return std::nullopt;
}

// Any other number gives "?", including the 0 that a box keeps when strict mode throws before it
// gets a result.
std::string resultName(std::int32_t result) {
    switch (result) {
        case 1: return "OK";
        case 2: return "Cancel";
        case 3: return "Abort";
        case 4: return "Retry";
        case 5: return "Ignore";
        case 6: return "Yes";
        case 7: return "No";
    }
    return "?";
}

// Only the low four bits choose the buttons: style 35 (32 + 3) gives Yes, No, Cancel. Values 6 to
// 15 give an empty list.
std::vector<std::int32_t> boxButtons(std::int32_t style) {
    switch (style & 15) {
        case 0: return {1};
        case 1: return {1, 2};
        case 2: return {3, 4, 5};
        case 3: return {6, 7, 2};
        case 4: return {6, 7};
        case 5: return {4, 2};
    }
    return {};
}

// Bits 8 and 9 give the default's position. Style 260 (256 + 4) has buttons {6, 7} and index 1, so
// the default is No (7). An index past the list falls back to the first button, and an empty list
// gives 1.
std::int32_t defaultButton(std::int32_t style) {
    const auto buttons = boxButtons(style);
    if (buttons.empty()) return 1;
    const std::size_t i = static_cast<std::size_t>((style >> 8) & 3);
    return i < buttons.size() ? buttons[i] : buttons[0];
}

void ScriptedUser::answer(BoxAnswer a, std::string where) {
    queue_.push_back(Item{Item::Kind::Box, a, "", std::move(where)});
}

void ScriptedUser::pick(std::string path, std::string where) {
    queue_.push_back(Item{Item::Kind::Pick, BoxAnswer::OK, std::move(path), std::move(where)});
}

void ScriptedUser::cancelDialog(std::string where) {
    queue_.push_back(Item{Item::Kind::Cancel, BoxAnswer::OK, "", std::move(where)});
}

std::string ScriptedUser::describe(const Item& it) const {
    std::string s;
    switch (it.kind) {
        case Item::Kind::Box: s = "answer " + boxAnswerName(it.answer); break;
        case Item::Kind::Pick: s = "pick " + quotedText(it.path); break;
        case Item::Kind::Cancel: s = "cancel-dialog"; break;
    }
    if (!it.where.empty()) s += " (" + it.where + ")";
    return s;
}

// Recorded before throwing, so check still reports the failure after the ScriptFailure is caught.
void ScriptedUser::fail(std::string message) {
    failures_.push_back(message);
    log_.push_back("FAIL: " + message);
    throw ScriptFailure(message);
}

std::int32_t ScriptedUser::showBox(const std::string& prompt, std::int32_t style, const std::string& title,
                                   std::int32_t unscriptedAnswer) {
    // Pushed with result 0 before any check, so a box whose strict failure throws still shows in
    // the transcript, as "(failed)".
    boxes_.push_back(BoxRecord{prompt, style, title, 0, true});
    const std::size_t index = boxes_.size() - 1;
    transcript_.push_back(TranscriptEntry{TranscriptEntry::Kind::Box, index});
    if (observer_) observer_(boxes_[index]);

    const auto buttons = boxButtons(style);
    const std::string what = "message box " + quotedText(prompt) + " (style " + std::to_string(style) + ")";
    // A failure in lenient mode is recorded and the box takes its default.
    auto failure = [&](const std::string& msg) -> std::int32_t {
        // fail throws in strict mode, so the lines after it run only in lenient mode and do the
        // recording that fail would have done.
        if (mode_ == Mode::Strict) fail(msg);
        failures_.push_back(msg);
        log_.push_back("FAIL: " + msg);
        boxes_[index].result = defaultButton(style);
        boxes_[index].scripted = false;
        return boxes_[index].result;
    };

    // A non-box item at the front is used up as a mismatch, so the script moves on rather than
    // sticking on it.
    if (queue_.empty() || queue_.front().kind != Item::Kind::Box) {
        if (!queue_.empty()) {
            Item it = queue_.front();
            queue_.pop_front();
            return failure("a " + what + " showed where the script has " + describe(it));
        }
        if (mode_ == Mode::Strict) fail("unexpected " + what);
        // A nonzero unscriptedAnswer wins over the style's default and is not checked against the
        // buttons.
        boxes_[index].result = unscriptedAnswer != 0 ? unscriptedAnswer : defaultButton(style);
        boxes_[index].scripted = false;
        log_.push_back("unscripted " + what + " answered " + resultName(boxes_[index].result) + " (default)");
        return boxes_[index].result;
    }
    Item it = queue_.front();
    queue_.pop_front();
    std::int32_t result = 0;
    // A box with only OK closes as OK and any box with Cancel closes as Cancel. Abort/Retry/Ignore
    // and Yes/No have no close box.
    if (it.answer == BoxAnswer::CloseBox) {
        if (buttons == std::vector<std::int32_t>{1})
            result = 1;
        else if (contains(buttons, 2))
            result = 2;
        else
            return failure("the " + what + " has no close box (" + describe(it) + ")");
    } else {
        result = resultOf(it.answer);
        // Answering Yes (6) to style 1, whose buttons are {1, 2}, takes this failure.
        if (!contains(buttons, result)) return failure("the " + what + " has no button for " + describe(it));
    }
    boxes_[index].result = result;
    return result;
}

std::optional<std::string> ScriptedUser::showDialog(const std::string& title, const std::vector<FileFilter>& filters,
                                                    bool multiSelect) {
    dialogs_.push_back(DialogRecord{title, filters, multiSelect, std::nullopt, true});
    const std::size_t index = dialogs_.size() - 1;
    transcript_.push_back(TranscriptEntry{TranscriptEntry::Kind::Dialog, index});
    const std::string what = "file dialog " + quotedText(title);

    // With nothing scripted the dialog counts as cancelled and returns no path.
    if (queue_.empty()) {
        if (mode_ == Mode::Strict) fail("unexpected " + what);
        dialogs_[index].scripted = false;
        log_.push_back("unscripted " + what + " cancelled (default)");
        return std::nullopt;
    }
    // Only a box item is a mismatch here; a pick or a cancel item both satisfy any dialog.
    if (queue_.front().kind == Item::Kind::Box) {
        Item it = queue_.front();
        queue_.pop_front();
        std::string msg = "a " + what + " showed where the script has " + describe(it);
        if (mode_ == Mode::Strict) fail(msg);
        failures_.push_back(msg);
        log_.push_back("FAIL: " + msg);
        dialogs_[index].scripted = false;
        return std::nullopt;
    }
    Item it = queue_.front();
    queue_.pop_front();
    // A cancel item leaves chosen empty, so the dialog returns nullopt as if cancelled.
    if (it.kind == Item::Kind::Pick) dialogs_[index].chosen = it.path;
    return dialogs_[index].chosen;
}

// Leaves all state as it is; calling it again gives the same text.
std::string ScriptedUser::check() const {
    std::string out;
    for (const auto& f : failures_) out += f + "\n";
    for (const auto& it : queue_) out += "answer left over: " + describe(it) + "\n";
    return out;
}

// Clears failures and unused items but keeps boxes, dialogs and the transcript.
std::string ScriptedUser::takeProblems() {
    std::string out = check();
    failures_.clear();
    queue_.clear();
    return out;
}

std::string ScriptedUser::boxLine(const BoxRecord& b) {
    std::ostringstream os;
    os << "box " << b.style << " " << quotedText(b.title) << ": " << quotedText(b.prompt) << " -> "
       << (b.result ? resultName(b.result) : std::string("(failed)"));
    if (!b.scripted) os << " (unscripted)";
    return os.str();
}

std::string ScriptedUser::dialogLine(const DialogRecord& d) {
    std::ostringstream os;
    os << "dialog " << quotedText(d.title) << " -> " << (d.chosen ? "pick " + quotedText(*d.chosen) : std::string("cancel"));
    if (!d.scripted) os << " (unscripted)";
    return os.str();
}

// Each entry points into boxes_ or dialogs_, so the lines follow the order in which boxes and
// dialogs of both kinds were shown.
std::string ScriptedUser::transcriptText() const {
    std::string out;
    for (const auto& e : transcript_)
        out += (e.kind == TranscriptEntry::Kind::Box ? boxLine(boxes_[e.index]) : dialogLine(dialogs_[e.index])) + "\n";
    return out;
}

}  // namespace kb::mem
