/*
 * Plays a test script against a Session, one line at a time: each line is split into words and its
 * first word picks an action in playLine. Actions can work controls, sheets and cells, hand
 * answers for message boxes and file dialogs to the scripted user, or check state with the expect-
 * verbs. A failed expectation is recorded in failures_ and play goes on, while a malformed line or
 * a host error throws ScriptError tagged "source:line". After each line, flush prints what the
 * session recorded since the last flush, tracked by seen-counters so nothing prints twice, and
 * unscriptedShown looks for boxes or dialogs nobody answered. queueLeadingAnswers can run the
 * answers at the head of a script first; the line number it returns is the firstLine to pass to
 * play.
 */
#include "mem/script.h"

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/convert.h"
#include "core/error.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/controls.h"
#include "mem/forms.h"
#include "mem/session.h"
#include "mem/words.h"

namespace kb::mem {

namespace {

// A value as the scripts compare it: the default text form; Null "Null";
// error values as the cell shows them.
std::string valueText(const Variant& v) {
    // Null and error values are tested before CStr so they compare as fixed words or as the cell
    // shows them; an object compares as "(object)" rather than being converted.
    if (v.isNull()) return "Null";
    if (v.isError()) return errorText(v.errorCode());
    if (v.isObject()) return "(object)";
    return CStr(v);
}

// The control that has the focus on the page or sheet that holds c.
const MemControl* focusedControl(MemControl& c) {
    // The top parent is either a page or a sheet; any other top object gives nullptr, which
    // expect-focus reports as "no control".
    Object& top = c.topParent();
    if (auto* page = dynamic_cast<MemUserForm*>(&top)) return dynamic_cast<const MemControl*>(page->activeControl());
    if (auto* sheet = dynamic_cast<MemSheet*>(&top)) return sheet->focusedControl();
    return nullptr;
}

// A finite number (no "inf", no "nan").
bool parseNumber(const std::string& s, double& out) {
    // strtod on "" returns 0 with end at the terminator, so without this test an empty word would
    // pass as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    // The whole word must be consumed: "12x" stops at 'x' and fails. isfinite rejects "inf", "nan"
    // and overflow such as "1e999".
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// A number within [lo, hi], checked before it becomes an integer.
bool parseInRange(const std::string& s, double lo, double hi, double& out) {
    // Callers cast the result to an integer or float type, so the bounds keep that cast in range;
    // for example, a mousedown button of 40000 is rejected here.
    return parseNumber(s, out) && out >= lo && out <= hi;
}

// A word of the script as an error line shows it: as written when it is
// short and plain, else a short escaped excerpt.
std::string shown(const std::string& s) {
    // Plain means 1 to 40 characters, each printable ASCII and not a blank. "txtFck" is shown as
    // is, while "a b" or a 41-character word goes through excerpt.
    bool plain = !s.empty() && s.size() <= 40;
    for (char c : s) plain = plain && c > ' ' && c < 0x7F;
    return plain ? s : excerpt(s);
}

// The largest script a runner reads.
constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;

}  // namespace

// Every cursor starts at the current number of records, so boxes and dialogs from before this
// player existed are neither matched by expect-box nor reported as unscripted.
ScriptPlayer::ScriptPlayer(Session& session)
    : session_(session),
      expectBoxCursor_(session.user().boxes().size()),
      strictBoxesSeen_(session.user().boxes().size()),
      strictDialogsSeen_(session.user().dialogs().size()) {}

// what() carries the "source:line: " prefix; message() keeps the bare text.
ScriptError::ScriptError(const std::string& source, int line, const std::string& message)
    : std::runtime_error(source + ":" + std::to_string(line) + ": " + message), line_(line), message_(message) {}

// Always throws; callers such as control() and lineWords rely on it never returning.
void ScriptPlayer::error(const std::string& message) const { throw ScriptError(source_, line_, message); }

std::vector<Word> ScriptPlayer::lineWords(std::string& line) const {
    // Dropping a trailing CR lets scripts with CRLF line ends split the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
        return splitWords(line);
    } catch (const WordError& e) {
        // A word-splitting fault becomes a ScriptError carrying the current line.
        error(e.what());
    }
}

// Does not throw: the script goes on, and the failure is kept and printed at once.
void ScriptPlayer::expectFailed(const std::string& message) {
    std::string f = source_ + ":" + std::to_string(line_) + ": " + message;
    failures_.push_back(f);
    if (out_) *out_ << "FAILED " << f << "\n";
}

std::string ScriptPlayer::readFile(const std::string& path) {
    struct stat st {};
    // A folder is tested first so that it gets its own message rather than a read error.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw ScriptError(path, 0, "is a folder, not a script");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path, 0, "cannot read the script");
    std::string text;
    char buf[65536];
    // The last partial chunk fails read() but still has gcount() > 0, so it is appended too. The
    // size is checked after each 64 KiB chunk, so reading stops soon after the text passes 1 MiB;
    // exactly 1 MiB is accepted.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes)
            throw ScriptError(path, 0, "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
    }
    // bad() separates a real read error from the normal end-of-file failure that ends the loop.
    if (in.bad()) throw ScriptError(path, 0, "cannot read the script");
    return text;
}

// The path becomes the source, so messages read "path:line: ...".
void ScriptPlayer::playFile(const std::string& path) { play(readFile(path), path); }

int ScriptPlayer::queueLeadingAnswers(const std::string& text, const std::string& source) {
    source_ = source;
    std::istringstream in(text);
    std::string line;
    line_ = 0;
    int next = 1;
    while (std::getline(in, line)) {
        ++line_;
        const std::vector<Word> words = lineWords(line);
        if (!words.empty()) {
            const std::string verb = lowerAscii(words[0].text());
            // The first line with any other verb ends the block unplayed and leaves next pointing
            // at it. No flush or unscripted check is done here.
            if (verb != "answer" && verb != "pick" && verb != "cancel-dialog") break;
            playLine(words, line);
        }
        next = line_ + 1;
    }
    return next;
}

void ScriptPlayer::play(const std::string& text, const std::string& source, int firstLine) {
    source_ = source;
    // stopped_ is set only by a strict unscripted finding; after that, every later play does
    // nothing.
    if (stopped_) return;
    // Checked here too because text can arrive without passing through readFile.
    if (text.size() > kMaxScriptBytes)
        throw ScriptError(source, 0, "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
    std::istringstream in(text);
    std::string line;
    line_ = 0;
    while (std::getline(in, line)) {
        ++line_;
        // Skipped lines are still counted, so messages keep the line numbers of the whole text.
        if (line_ < firstLine) continue;
        const std::vector<Word> words = lineWords(line);
        if (words.empty()) continue;
        // words is non-empty, so the line has a non-blank character and find_first_not_of cannot
        // return npos here.
        if (out_ && verbose_) *out_ << line_ << ": " << line.substr(line.find_first_not_of(" \t")) << "\n";
        // The count before the line lets a failure the user records during this line be detected
        // below.
        const std::size_t userFailures = session_.user().failures().size();
        // An action starts a new set of boxes for expect-box; answers and
        // expectations show none.
        const std::string verb = lowerAscii(words[0].text());
        // rfind(..., 0) is a prefix test. Any action moves the expect-box cursor to the current
        // box count, so the boxes it shows are matched from the first one on. If a click shows two
        // boxes, two expect-box lines match them in order and a third finds no further box.
        if (verb != "answer" && verb != "pick" && verb != "cancel-dialog" && verb.rfind("expect-", 0) != 0)
            expectBoxCursor_ = session_.user().boxes().size();
        try {
            playLine(words, line);
        } catch (const ScriptError&) {
            // Each handler flushes before throwing, so the transcript up to the error is printed
            // first. A ScriptError passes through unchanged; a HostError becomes "error N:
            // description".
            flush();
            throw;
        } catch (const HostError& e) {
            flush();
            error("error " + std::to_string(e.number()) + ": " + e.description());
        } catch (const ScriptFailure& e) {
            flush();
            error(e.what());
        }
        flush();
        // Only the first failure the user recorded during this line is reported, as a ScriptError.
        if (session_.user().failures().size() > userFailures) error(session_.user().failures()[userFailures]);
        // The program's workbook closed: its library and pages go with it.
        if (session_.workbookClosed()) session_.end();
        // In strict mode an unscripted box or dialog ends play after this line without throwing;
        // the findings are already in failures_.
        if (unscriptedShown(source_ + ":" + std::to_string(line_))) return;
    }
}

// Used for a heading outside any script line: it prints the heading when verbose, flushes, and
// checks for unscripted boxes tagged with the heading.
void ScriptPlayer::report(const std::string& heading) {
    if (out_ && verbose_) *out_ << heading << "\n";
    flush();
    unscriptedShown(source_ + ": " + heading);
}

// The counters advance even when not strict, so records seen earlier are never reported later. The
// function returns true only when strict and something was found.
bool ScriptPlayer::unscriptedShown(const std::string& where) {
    const ScriptedUser& user = session_.user();
    std::vector<std::string> found;
    for (; strictBoxesSeen_ < user.boxes().size(); ++strictBoxesSeen_) {
        const BoxRecord& b = user.boxes()[strictBoxesSeen_];
        if (!b.scripted)
            found.push_back("unscripted message box " + quotedText(b.prompt) + " (style " + std::to_string(b.style) +
                            ")");
    }
    for (; strictDialogsSeen_ < user.dialogs().size(); ++strictDialogsSeen_) {
        const DialogRecord& d = user.dialogs()[strictDialogsSeen_];
        if (!d.scripted) found.push_back("unscripted file dialog " + quotedText(d.title));
    }
    if (!strict_ || found.empty()) return false;
    for (const std::string& f : found) {
        failures_.push_back(where + ": " + f);
        if (out_) *out_ << "FAILED " << where << ": " << f << "\n";
    }
    stopped_ = true;
    return true;
}

void ScriptPlayer::flush() {
    ScriptedUser& user = session_.user();
    MemApplication& app = session_.app();
    const auto& tr = user.transcript();
    const auto& notes = user.log();
    const auto& swallowed = app.swallowedErrors();
    const auto& debug = app.debugLines();
    if (out_) {
        for (std::size_t i = transcriptSeen_; i < tr.size(); ++i) {
            const auto& e = tr[i];
            *out_ << "  "
                  << (e.kind == TranscriptEntry::Kind::Box ? ScriptedUser::boxLine(user.boxes()[e.index])
                                                           : ScriptedUser::dialogLine(user.dialogs()[e.index]))
                  << "\n";
        }
        for (std::size_t i = userLogSeen_; i < notes.size(); ++i) *out_ << "  note: " << notes[i] << "\n";
        if (verbose_) {
            for (std::size_t i = swallowedSeen_; i < swallowed.size(); ++i) {
                const auto& s = swallowed[i];
                *out_ << "  swallowed: " << s.procedure << " [" << s.step << "] error " << s.number << ": "
                      << s.description << "\n";
            }
            for (std::size_t i = debugSeen_; i < debug.size(); ++i) *out_ << "  debug: " << debug[i] << "\n";
        }
    }
    // The counters advance even with no output stream or when not verbose, so skipped lines are
    // dropped rather than printed later.
    transcriptSeen_ = tr.size();
    userLogSeen_ = notes.size();
    swallowedSeen_ = swallowed.size();
    debugSeen_ = debug.size();
}

// ---- look-ups -------------------------------------------------------------------------
MemUserForm& ScriptPlayer::loadedForm(const std::string& className) {
    // The page must already be loaded; a class not loaded is a script error.
    MemUserForm* f = session_.app().memUserForms().loaded(className);
    if (!f) error("the page " + shown(className) + " is not loaded");
    return *f;
}

MemSheet& ScriptPlayer::sheet(const std::string& name) {
    // Sheets are looked up only in the active workbook.
    MemWorkbook* wb = session_.app().activeMemWorkbook();
    if (!wb) error("no workbook is open");
    MemSheet* s = wb->findSheet(name);
    if (!s) error("no sheet " + excerpt(name) + " in " + wb->name());
    return *s;
}

MemSheet& ScriptPlayer::activeSheetNamed(const std::string& name) {
    MemSheet& s = sheet(name);
    // Actions done as the user need the sheet to be active; expect-cell uses sheet() and can read
    // an inactive sheet.
    if (s.workbook().activeMemSheet() != &s) error("the sheet \"" + s.name() + "\" is not the active sheet");
    return s;
}

MemControl& ScriptPlayer::control(const Word& target) {
    // "Sheet name".control
    if (target.parts.size() == 2 && target.parts[0].quoted && !target.parts[1].quoted &&
        target.parts[1].text.size() > 1 && target.parts[1].text[0] == '.') {
        MemSheet& s = activeSheetNamed(target.parts[0].text);
        const std::string name = target.parts[1].text.substr(1);
        MemControl* c = nullptr;
        // An unknown name throws HostError, and a result that is not a MemControl casts to null;
        // both reach the same error.
        try {
            c = dynamic_cast<MemControl*>(&s.control(name));
        } catch (const HostError&) {
        }
        if (!c) error("no control " + shown(name) + " on the sheet \"" + s.name() + "\"");
        return *c;
    }
    // form.control
    if (target.parts.size() == 1 && !target.parts[0].quoted) {
        const std::string& t = target.parts[0].text;
        const auto dot = t.find('.');
        // The split is at the first dot, and ".x" and "x." are rejected: "fmMat.txtFck" gives page
        // "fmMat" and control "txtFck", while "fmMat.a.b" passes "a.b" on to memControl.
        if (dot != std::string::npos && dot > 0 && dot + 1 < t.size()) {
            MemUserForm& f = loadedForm(t.substr(0, dot));
            try {
                return f.memControl(t.substr(dot + 1));
            } catch (const HostError&) {
                error("no control " + shown(t.substr(dot + 1)) + " on the page " + f.className());
            }
        }
    }
    // Reached by every other word shape, including a quoted word on its own.
    error("expected a control: page.control or \"Sheet\".control, not " + shown(target.text()));
}

// ---- the actions ------------------------------------------------------------------------
void ScriptPlayer::playLine(const std::vector<Word>& w, const std::string& line) {
    (void)line;
    const std::string verb = lowerAscii(w[0].text());
    const std::size_t n = w.size();
    // Answers and picks are tagged with where, so the user's records point back to this script
    // line.
    const std::string where = source_ + ":" + std::to_string(line_);
    // count includes the verb: "click x" is 2 words.
    auto need = [&](std::size_t count, const char* usage) {
        if (n != count) error(std::string("usage: ") + usage);
    };
    auto text = [&](std::size_t i) -> std::string {
        // Text arguments must be quoted: `type fmMat.txtFck 25` is an error; write "25".
        if (!w[i].isQuoted()) error("expected a quoted text, not " + shown(w[i].text()));
        return w[i].text();
    };
    MemApplication& app = session_.app();
    ScriptedUser& user = session_.user();

    if (verb == "answer") {
        need(2, "answer OK|Cancel|Yes|No|Abort|Retry|Ignore|close");
        auto a = parseBoxAnswer(w[1].text());
        if (!a) error("unknown answer " + shown(w[1].text()));
        // The answer goes to the scripted user tagged with where; no box is needed at this point.
        user.answer(*a, where);
    } else if (verb == "pick") {
        need(2, "pick \"path\"");
        user.pick(text(1), where);
    } else if (verb == "cancel-dialog") {
        need(1, "cancel-dialog");
        user.cancelDialog(where);
    } else if (verb == "type") {
        need(3, "type page.control \"text\"");
        MemControl& c = control(w[1]);
        c.userType(text(2));
    } else if (verb == "click") {
        need(2, "click page.control");
        control(w[1]).userClick();
    } else if (verb == "tick") {
        need(3, "tick page.control on|off");
        MemControl& c = control(w[1]);
        const std::string state = lowerAscii(w[2].text());
        if (state != "on" && state != "off") error("tick takes on or off, not " + shown(w[2].text()));
        const bool on = state == "on";
        auto isOn = [&] {
            Variant v = c.value();
            return v.isBoolean() && v.boolValue();
        };
        if (c.kind() == ControlKind::CheckBox) {
            // From Null a click gives True, so off may take two clicks.
            for (int k = 0; k < 2 && isOn() != on; ++k) c.userClick();
        } else if (c.kind() == ControlKind::OptionButton) {
            if (!on) error("an option button is cleared by choosing another of its group");
            // An option already True is not clicked, so no click event is raised.
            if (!isOn()) c.userClick();
        } else {
            error(c.name() + " is a " + kindName(c.kind()) + ", not a check box or option button");
        }
    } else if (verb == "select") {
        need(3, "select page.control \"item\"");
        MemControl& c = control(w[1]);
        const std::string item = text(2);
        if (c.kind() == ControlKind::ComboBox) {
            for (std::int32_t i = 0; i < c.listCount(); ++i) {
                // The first exact, case-sensitive match is selected; return skips the error below.
                if (c.listItem(i) == item) {
                    c.userSelect(i);
                    return;
                }
            }
            error(excerpt(item) + " is not in the list of " + c.name());
        } else if (c.kind() == ControlKind::MultiPage) {
            const auto& pages = c.children();
            for (std::size_t i = 0; i < pages.size(); ++i) {
                // A page matches by name ignoring case, or by caption exactly; its index is its
                // position among the children.
                if (equalsIgnoreCase(pages[i]->name(), item) || pages[i]->caption() == item) {
                    c.userSelect(static_cast<std::int32_t>(i));
                    return;
                }
            }
            error("no page " + excerpt(item) + " in " + c.name());
        } else {
            error(c.name() + " is a " + kindName(c.kind()) + ", not a combo box or multi-page");
        }
    } else if (verb == "close-box") {
        need(2, "close-box page");
        MemUserForm& f = loadedForm(w[1].text());
        // Only a page that is shown can have its close box used.
        if (!f.visible()) error("the page " + f.className() + " is not shown");
        app.memUserForms().userCloseBox(f);
    } else if (verb == "activate") {
        need(2, "activate \"Sheet\"");
        MemSheet& s = sheet(text(1));
        // Any state other than xlSheetVisible counts as hidden.
        if (s.visible() != host::xlSheetVisible) error("the sheet \"" + s.name() + "\" is hidden");
        s.activate();
    } else if (verb == "select-cell") {
        need(3, "select-cell \"Sheet\" A1");
        MemSheet& s = activeSheetNamed(text(1));
        s.range(w[2].text())->select();
    } else if (verb == "enter") {
        need(4, "enter \"Sheet\" A1 \"text\"");
        MemSheet& s = activeSheetNamed(text(1));
        host::RangePtr r = s.range(w[2].text());
        const std::string typed = text(3);
        // The user clicks the cell, types and presses Enter.
        r->select();
        auto* mr = dynamic_cast<MemRange*>(r.get());
        if (!mr) error("not a cell range");
        mr->userEnter(typed);
        MemWorkbook& wb = s.workbook();
        std::vector<Variant> args{Variant(static_cast<Object*>(&s)), Variant(static_cast<Object*>(r.get()))};
        wb.bus().raise(EventKind::WorkbookOrSheet, s.codeName() + "_Worksheet_Change", args);
        args = {Variant(static_cast<Object*>(&wb)), Variant(static_cast<Object*>(&s)),
                Variant(static_cast<Object*>(r.get()))};
        wb.bus().raise(EventKind::WorkbookOrSheet, "Workbook_SheetChange", args);
    } else if (verb == "mousedown") {
        // With 2 words the defaults are button 1, shift 0 and x, y 0.
        if (n != 2 && n != 6) error("usage: mousedown target [button shift x y]");
        MemControl& c = control(w[1]);
        std::int16_t button = 1, shift = 0;
        float x = 0, y = 0;
        if (n == 6) {
            // button and shift are 16-bit integers, x and y single-precision.
            double v[4];
            for (int k = 0; k < 4; ++k) {
                const bool whole = k < 2;
                // The first two must fit int16 and the last two float, so the casts below stay in
                // range; a fractional button such as 1.9 truncates to 1.
                if (!parseInRange(w[2 + k].text(), whole ? -32768.0 : -3.4e38, whole ? 32767.0 : 3.4e38, v[k]))
                    error(std::string(whole ? "expected a number from -32768 to 32767" : "expected a number") +
                          ", not " + shown(w[2 + k].text()));
            }
            button = static_cast<std::int16_t>(v[0]);
            shift = static_cast<std::int16_t>(v[1]);
            x = static_cast<float>(v[2]);
            y = static_cast<float>(v[3]);
        }
        c.userMouseDown(button, shift, x, y);
    } else if (verb == "wait") {
        need(2, "wait seconds");
        double s = 0;
        // Seconds from 0 to 1e9; fractions are allowed.
        if (!parseInRange(w[1].text(), 0, 1e9, s)) error("expected seconds, not " + shown(w[1].text()));
        app.wait(s);
    } else if (verb == "run-timers") {
        need(1, "run-timers");
        app.runTimers();
    } else if (verb == "summary") {
        // The library's account of the last design run on that page,
        // written to the transcript whether verbose or not.
        need(2, "summary fmX");
        MemUserForm& f = loadedForm(w[1].text());
        // Both a missing library and a call that returns false end in the same error.
        Deliverable* lib = session_.library();
        std::vector<Variant> args{Variant(static_cast<Object*>(&f))};
        Variant result;
        if (lib == nullptr || !lib->call("KbRunSummary", args, &result)) error("the library gives no run summary");
        // Flushing first puts the earlier transcript lines before the summary.
        flush();
        if (out_) {
            *out_ << "summary\n";
            // A non-string result prints as one empty line. Each "\n"-separated piece is indented,
            // and text ending in "\n" also prints a last empty line.
            std::string text = result.isString() ? result.stringValue() : std::string();
            for (std::size_t from = 0; from <= text.size();) {
                std::size_t to = text.find('\n', from);
                if (to == std::string::npos) to = text.size();
                *out_ << "  " << text.substr(from, to - from) << "\n";
                from = to + 1;
            }
        }
    } else if (verb == "save") {
        need(1, "save");
        MemWorkbook* wb = app.activeMemWorkbook();
        if (!wb) error("no workbook is open");
        // Save and close act on the active workbook; after close, play sees workbookClosed and
        // ends the session.
        wb->save();
    } else if (verb == "close") {
        need(1, "close");
        MemWorkbook* wb = app.activeMemWorkbook();
        if (!wb) error("no workbook is open");
        wb->close();
    } else if (verb == "expect-box") {
        // 2 to 4 words: text, then optional style, then optional title; the title needs the style.
        if (n < 2 || n > 4) error("usage: expect-box \"text\" [style [\"title\"]]");
        const std::string want = text(1);
        double style = 0;
        if (n >= 3 && !parseInRange(w[2].text(), -2147483648.0, 2147483647.0, style))
            error("expected a style number, not " + shown(w[2].text()));
        const auto& boxes = user.boxes();
        // With no box left, the style and title are not checked either.
        if (expectBoxCursor_ >= boxes.size()) {
            expectFailed("expected the box " + quotedText(want) + ", but no further box was shown");
            return;
        }
        // The cursor advances even on a mismatch, so the next expect-box checks the next box.
        const BoxRecord& b = boxes[expectBoxCursor_++];
        if (b.prompt != want) expectFailed("the box says " + quotedText(b.prompt) + ", expected " + quotedText(want));
        if (n >= 3) {
            if (b.style != static_cast<std::int32_t>(style))
                expectFailed("the box has style " + std::to_string(b.style) + ", expected " + w[2].text());
        }
        if (n == 4 && b.title != text(3))
            expectFailed("the box has the title " + quotedText(b.title) + ", expected " + quotedText(text(3)));
    } else if (verb == "expect-cell") {
        need(4, "expect-cell \"Sheet\" A1 \"value\"");
        MemSheet& s = sheet(text(1));
        // The sheet need not be active; the value is compared as valueText renders it.
        const std::string got = valueText(s.range(w[2].text())->value());
        const std::string want = text(3);
        if (got != want)
            expectFailed("\"" + s.name() + "\"!" + w[2].text() + " holds " + quotedText(got) + ", expected " + quotedText(want));
    } else if (verb == "expect-control") {
        need(3, "expect-control page.control \"value\"");
        MemControl& c = control(w[1]);
        const std::string got = valueText(c.value());
        const std::string want = text(2);
        if (got != want) expectFailed(c.name() + " holds " + quotedText(got) + ", expected " + quotedText(want));
    } else if (verb == "expect-focus") {
        need(2, "expect-focus page.control");
        MemControl& c = control(w[1]);
        // Identity comparison: the same control object must hold the focus.
        const MemControl* focused = focusedControl(c);
        if (focused != &c)
            expectFailed("the focus is on " + (focused ? focused->name() : std::string("no control")) +
                         ", expected " + c.name());
    } else if (verb == "expect-enabled") {
        need(3, "expect-enabled page.control \"True\"|\"False\"");
        MemControl& c = control(w[1]);
        const std::string want = text(2);
        // Only the exact texts "True" or "False" are accepted; anything else is a script error,
        // not a failed expectation.
        if (want != "True" && want != "False") error("expect-enabled takes \"True\" or \"False\", not " + want);
        const std::string got = c.enabled() ? "True" : "False";
        if (got != want) expectFailed(c.name() + " is " + (c.enabled() ? "enabled" : "disabled") + ", expected " +
                                      (want == "True" ? "enabled" : "disabled"));
    } else if (verb == "expect-visible" || verb == "expect-hidden") {
        need(2, "expect-visible page");
        const bool wantVisible = verb == "expect-visible";
        // A null result means the page is not loaded, which the message tells apart from hidden.
        // The local bool shadows the helper, hence the qualified kb::mem::shown below.
        MemUserForm* f = app.memUserForms().loaded(w[1].text());
        const bool shown = f && f->visible();
        if (shown != wantVisible)
            expectFailed("the page " + kb::mem::shown(w[1].text()) + (shown ? " is shown" : f ? " is hidden" : " is not loaded"));
    } else if (verb == "expect-swallowed") {
        need(2, "expect-swallowed count");
        double count = 0;
        // A whole number from 0 to 1e15, compared with every error the app has swallowed so far,
        // not only during this line.
        if (!parseInRange(w[1].text(), 0, 1e15, count) || count != std::floor(count))
            error("expected a count (a whole number, 0 or more), not " + shown(w[1].text()));
        const auto& sw = app.swallowedErrors();
        if (sw.size() != static_cast<std::size_t>(count)) {
            std::string list;
            for (const auto& s : sw)
                list += "\n    " + s.procedure + " [" + s.step + "] error " + std::to_string(s.number);
            expectFailed(std::to_string(sw.size()) + " errors were swallowed, expected " + w[1].text() + list);
        }
    } else {
        // Any verb not matched above ends here.
        error("unknown action " + shown(w[0].text()));
    }
}

}  // namespace kb::mem
