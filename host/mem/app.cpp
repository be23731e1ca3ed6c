/*
 * Implements the in-memory application object that scripts work against. It keeps the open
 * workbooks and their activation order, raising Workbook_Deactivate and Workbook_Activate on each
 * change. It opens workbooks through loaders keyed by file extension, or by "/" for a source
 * folder. Message boxes and the file picker go through the scripted user while an EventBus modal
 * count is held. OnTime timers run off bus_'s idle hook against a simulated clock. Text files are
 * decoded whole into streams that share an open-stream counter, and command bars, window settings,
 * held-open files, open requests and swallowed errors are recorded for the host.
 */
#include "mem/app.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/convert.h"
#include "core/error.h"
#include "mem/book.h"
#include "mem/forms.h"
#include "mem/pagedef.h"
#include "mem/wbsource.h"
#include "mem/utf8.h"
#include "mem/words.h"

#ifdef KB_HAVE_FILES
#include "files/fileprobe.h"
#include "files/pdf_render.h"
#include "files/textfile.h"
#endif

namespace kb::mem {

namespace {

// Skips blanks from i.
void blanks(const std::string& s, std::size_t& i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
}
// Skips blanks, then matches word case-insensitively at i. It advances past the word only on a
// match, so a failed take leaves i just after the blanks. substr clips at the end of s, so a short
// tail simply fails to match.
bool take(const std::string& s, std::size_t& i, const std::string& word) {
    blanks(s, i);
    if (lowerAscii(s.substr(i, word.size())) != lowerAscii(word)) return false;
    i += word.size();
    return true;
}

// Keeps an EventBus's modal count raised while a box is open.
struct ModalScope {
    // The destructor also runs when showing the box throws, so the modal count is always lowered
    // again.
    explicit ModalScope(EventBus& b) : bus(b) { bus.enterModal(); }
    ~ModalScope() { bus.leaveModal(); }
    EventBus& bus;
};

}  // namespace

// ---- the file dialog --------------------------------------------------------------
void MemFileDialog::addFilter(const std::string& description, const std::string& pattern, std::int32_t position) {
    FileFilter f{description, pattern};
    // Position is 1-based: a value from 1 to size inserts before that filter, and anything else
    // (0, negative, or past the end) appends. Example: with two filters, position 2 makes the new
    // one second and position 3 appends it.
    if (position >= 1 && static_cast<std::size_t>(position) <= filters_.size())
        filters_.insert(filters_.begin() + (position - 1), f);
    else
        filters_.push_back(f);
}

std::int32_t MemFileDialog::show() {
    std::optional<std::string> chosen;
    {
        // The inner block ends the modal scope before the result is stored.
        ModalScope modal(app_.bus());
        chosen = app_.user().showDialog(title_, filters_, multiSelect_);
    }
    selected_.clear();
    // A cancel returns 0 with an empty selection. A choice returns -1 with exactly one item, even
    // with multi-select on, because showDialog yields at most one path.
    if (!chosen) return 0;
    selected_.push_back(*chosen);
    return -1;
}

std::string MemFileDialog::selectedItem(std::int32_t index) const {
    // Items are numbered from 1 to selectedCount.
    if (index < 1 || index > selectedCount()) raise(err::InvalidCall);
    return selected_[static_cast<std::size_t>(index - 1)];
}

// ---- the application ----------------------------------------------------------------
MemApplication::MemApplication(ScriptedUser& user) : user_(user) {
    // Both buses read the same enableEvents_ flag, but only bus_ gets the idle hook that runs
    // timers.
    bus_.setEventsEnabled([this] { return enableEvents_; });
    bus_.setIdleHook([this] { runTimers(); });
    silentBus_.setEventsEnabled([this] { return enableEvents_; });
    // Command bar names are stored lower-cased, so every later lookup ignores ASCII case.
    for (const char* name : {"Ply", "Control Toolbox", "Workbook tabs"}) addCommandBar(name);
    // Without HOME, defaultFilePath_ keeps its initial value.
    if (const char* home = std::getenv("HOME")) defaultFilePath_ = home;
    forms_ = std::make_unique<MemUserForms>(bus_, PageCatalogue{});
    // "/" is the key both open paths look up when the path is a directory.
    setLoader("/", [](MemApplication& app, EventBus& bus, const std::string& path, bool readOnly) {
        return loadWorkbookSource(app, bus, path, readOnly, app.sourceTables()).workbook;
    });
}

MemApplication::~MemApplication() {
    // Nothing reaches a library any more while the objects go away.
    bus_.setDispatch(nullptr);
    bus_.setIdleHook(nullptr);
}

void MemApplication::setWindowState(std::int32_t v) {
    // xlMaximized, xlMinimized (-4140), xlNormal (-4143).
    if (v != host::xlMaximized && v != -4140 && v != -4143) raise(err::Application);
    windowState_ = v;
}

// 0 and 2 are kept as given; every other value is stored as 1.
void MemApplication::setCutCopyMode(std::int32_t v) { cutCopyMode_ = (v == 0 || v == 2) ? v : 1; }

double MemApplication::usableWidth() const {
    if (usableSet_) return usableWidth_;
    // Falls back to the screen's work area, converted from pixels to points at 72 per inch, with
    // 96 dpi when none is known. Example: 1920 pixels at 96 dpi gives 1440 points.
    return (screen_.workRight - screen_.workLeft) * 72.0 / (screen_.dpiX > 0 ? screen_.dpiX : 96);
}

double MemApplication::usableHeight() const {
    if (usableSet_) return usableHeight_;
    return (screen_.workBottom - screen_.workTop) * 72.0 / (screen_.dpiY > 0 ? screen_.dpiY : 96);
}

void MemApplication::setUsableSize(double widthPoints, double heightPoints) {
    // Once set, these sizes replace the screen-derived ones for both width and height.
    usableSet_ = true;
    usableWidth_ = widthPoints;
    usableHeight_ = heightPoints;
}

// ---- command bars, ribbon, window -----------------------------------------------------
bool MemApplication::commandBarEnabled(const std::string& name) const {
    auto it = commandBars_.find(lowerAscii(name));
    // An unknown bar raises instead of being created; only addCommandBar creates bars.
    if (it == commandBars_.end()) raise(err::InvalidCall);
    return it->second;
}

void MemApplication::setCommandBarEnabled(const std::string& name, bool on) {
    auto it = commandBars_.find(lowerAscii(name));
    if (it == commandBars_.end()) raise(err::InvalidCall);
    it->second = on;
}

// Removing an unknown bar does nothing.
void MemApplication::removeCommandBar(const std::string& name) { commandBars_.erase(lowerAscii(name)); }
void MemApplication::addCommandBar(const std::string& name, bool enabled) { commandBars_[lowerAscii(name)] = enabled; }

Variant MemApplication::executeExcel4Macro(const std::string& text) {
    // SHOW.TOOLBAR("Ribbon", True|False), blanks allowed between the parts.
    std::size_t i = 0;
    // Each take skips blanks and folds case, so the quoted "ribbon" and "TRUE" are accepted too.
    bool ok = take(text, i, "SHOW.TOOLBAR") && take(text, i, "(") && take(text, i, "\"Ribbon\"") &&
              take(text, i, ",");
    bool on = false;
    if (ok) {
        if (take(text, i, "True"))
            on = true;
        else if (take(text, i, "False"))
            on = false;
        else
            ok = false;
    }
    ok = ok && take(text, i, ")");
    blanks(text, i);
    // i must reach the end after the closing bracket and trailing blanks, so any extra text fails
    // the whole call.
    if (!ok || i != text.size()) raise(err::Application, "", "Method 'ExecuteExcel4Macro' of object '_Application' failed");
    // The ribbon flag changes only after the whole text has parsed.
    ribbonVisible_ = on;
    return Variant(true);
}

void MemApplication::requireWindow() const {
    // Every window setting goes through this check, so none can be read or set without a window.
    if (!hasWindow_) raise(err::ObjectVariableNotSet);
}

bool MemApplication::displayHeadings() const {
    requireWindow();
    return displayHeadings_;
}
void MemApplication::setDisplayHeadings(bool on) {
    requireWindow();
    displayHeadings_ = on;
}
bool MemApplication::displayGridlines() const {
    requireWindow();
    return displayGridlines_;
}
void MemApplication::setDisplayGridlines(bool on) {
    requireWindow();
    displayGridlines_ = on;
}

// ---- workbooks -------------------------------------------------------------------------
host::Workbook* MemApplication::activeWorkbook() { return active_; }
host::Workbook* MemApplication::thisWorkbook() { return this_; }

// With no active workbook this returns null rather than raising.
host::Sheet* MemApplication::activeSheet() { return active_ ? active_->activeSheet() : nullptr; }

std::vector<MemWorkbook*> MemApplication::workbooks() {
    std::vector<MemWorkbook*> out;
    // Closed workbooks remain in books_ and are filtered out here.
    for (auto& b : books_)
        if (!b->closed()) out.push_back(b.get());
    return out;
}

void MemApplication::setLoader(const std::string& extension, Loader loader) {
    // Keys are lower-cased and compared with fs::path::extension(), which includes the leading
    // dot, as in ".xlsx".
    loaders_[lowerAscii(extension)] = std::move(loader);
}

void MemApplication::wire(MemWorkbook& wb) {
    // Each workbook reports its activation and closing back here, so active_ and activation_
    // follow the book's own calls.
    wb.onActivate([this](MemWorkbook& b) { activated(b); });
    wb.onClosed([this](MemWorkbook& b) { closed(b); });
#ifdef KB_HAVE_FILES
    // Real PDFs from the fixed-format export.
    wb.setExporter(files::exportPdf);
#endif
}

void MemApplication::activated(MemWorkbook& wb) {
    // Re-activating the active workbook, or activating a closed one, raises no events.
    if (active_ == &wb || wb.closed()) return;
    MemWorkbook* old = active_;
    if (old) {
        // The old workbook's Deactivate is raised on its own bus before active_ changes.
        std::vector<Variant> args{Variant(static_cast<Object*>(old))};
        old->bus().raise(EventKind::WorkbookOrSheet, "Workbook_Deactivate", args);
    }
    active_ = &wb;
    // activation_ holds each open workbook once, with the most recent last; closed picks the next
    // active workbook from its back.
    activation_.erase(std::remove(activation_.begin(), activation_.end(), &wb), activation_.end());
    activation_.push_back(&wb);
    std::vector<Variant> args{Variant(static_cast<Object*>(&wb))};
    wb.bus().raise(EventKind::WorkbookOrSheet, "Workbook_Activate", args);
}

void MemApplication::closed(MemWorkbook& wb) {
    // The workbook object stays alive (stale references stay harmless); it
    // only leaves the lists.  Its Deactivate was raised by the close.
    activation_.erase(std::remove(activation_.begin(), activation_.end(), &wb), activation_.end());
    if (active_ == &wb) {
        active_ = nullptr;
        // The most recent remaining workbook is activated with its Activate event; with none left,
        // no workbook is active.
        if (!activation_.empty()) activated(*activation_.back());
    }
}

MemWorkbook& MemApplication::adopt(std::unique_ptr<MemWorkbook> wb, bool program) {
    MemWorkbook& b = *wb;
    books_.push_back(std::move(wb));
    wire(b);
    if (program) {
        this_ = &b;
        // The program's workbook opens before the library starts: it becomes
        // active without events (the session raises the open events).
        active_ = &b;
        activation_.push_back(&b);
    } else {
        activated(b);
    }
    return b;
}

MemWorkbook& MemApplication::openProgramWorkbook(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overloads keep filesystem failures from throwing, so an unreadable path just
    // counts as neither a folder nor a file.
    const bool isDir = fs::is_directory(path, ec);
    if (!isDir && !fs::is_regular_file(path, ec))
        throw std::runtime_error(path + " is neither a workbook source folder nor a workbook file");
    const std::string key = isDir ? "/" : lowerAscii(fs::path(path).extension().string());
    auto it = loaders_.find(key);
    if (it == loaders_.end()) throw std::runtime_error(path + ": workbook files of this kind cannot be opened");
    std::unique_ptr<MemWorkbook> wb;
    try {
        // The program workbook loads on bus_, while scripted opens use silentBus_.
        wb = it->second(*this, bus_, path, false);
    } catch (const HostError& e) {
        // Here a HostError becomes a plain runtime_error carrying its description.
        throw std::runtime_error(e.description());
    }
    // The form catalogue is replaced by this workbook's pages before the workbook is adopted.
    forms_->setCatalogue(wb->pages());
    return adopt(std::move(wb), true);
}

host::Workbook& MemApplication::openWorkbook(const std::string& path, bool readOnly) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool isDir = fs::is_directory(path, ec);
    if (!isDir && !fs::exists(path, ec))
        raise(err::Application, "", "Sorry, we couldn't find " + path +
                                        ". Is it possible it was moved, renamed or deleted?");
    // A workbook already open with that name is simply activated.
    const std::string name = fs::path(path).filename().string();
    for (MemWorkbook* b : workbooks()) {
        // Paths are compared as absolute and ignoring ASCII case, so opening "BOOK.XLSX" while
        // "Book.xlsx" is open from the same folder activates it. The readOnly argument is ignored
        // on this path.
        if (lowerAscii(b->fullName()) == lowerAscii(fs::absolute(path).string())) {
            b->activate();
            return *b;
        }
    }
    const std::string key = isDir ? "/" : lowerAscii(fs::path(path).extension().string());
    auto it = loaders_.find(key);
    if (it == loaders_.end())
        raise(err::Application, "", "Excel cannot open the file '" + name +
                                        "' because the file format or file extension is not valid.");
    std::unique_ptr<MemWorkbook> wb;
    try {
        // A loader's HostError passes through unchanged. Any other exception becomes an
        // application error naming the file.
        wb = it->second(*this, silentBus_, path, readOnly);
    } catch (const HostError&) {
        throw;
    } catch (const std::exception& e) {
        raise(err::Application, "", std::string("Excel cannot open the file '") + name + "': " + e.what());
    }
    // readOnly is applied after loading as well as passed to the loader.
    wb->setReadOnly(readOnly);
    return adopt(std::move(wb), false);
}

// ---- forms -------------------------------------------------------------------------------
host::UserForms& MemApplication::userForms() { return *forms_; }
MemUserForms& MemApplication::memUserForms() { return *forms_; }
void MemApplication::setPages(PageCatalogue pages) { forms_->setCatalogue(std::move(pages)); }

// ---- message boxes -------------------------------------------------------------------------
std::int32_t MemApplication::msgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) {
    ModalScope modal(bus_);
    return user_.showBox(prompt, buttons, title);
}

std::int32_t MemApplication::msgBox(const std::string& prompt, const Variant& buttons, const std::string& title) {
    // The Variant buttons are converted by CLng, so its conversion errors surface from this call.
    return msgBox(prompt, CLng(buttons), title);
}

std::int32_t MemApplication::saveQuestion(const std::string& prompt, std::int32_t buttons, const std::string& title) {
    ModalScope modal(bus_);
    // This differs from msgBox only in the extra host::vbNo passed to showBox.
    return user_.showBox(prompt, buttons, title, host::vbNo);
}

host::FileDialog& MemApplication::fileDialog(std::int32_t type) {
    // Only the file picker type is served; every other type raises.
    if (type != host::msoFileDialogFilePicker) raise(err::InvalidCall);
    // Each FileDialog(3) call hands out the same picker with its settings,
    // as the spreadsheet does.
    if (!dialog_) dialog_ = std::make_unique<MemFileDialog>(*this);
    return *dialog_;
}

// ---- the timer ---------------------------------------------------------------------------------
namespace {
// Times within half a millisecond are the same time (the engine may carry
// them through a day fraction and back).
bool sameTime(double a, double b) { return std::fabs(a - b) < 5e-4; }
}  // namespace

void MemApplication::onTime(double earliest, const std::string& procedure, bool schedule) {
    if (schedule) {
        // Duplicates are not checked, so the same time and procedure can be queued twice.
        // timerOrder_ breaks ties so that equal times run in the order they were scheduled.
        timers_.push_back(TimerEntry{earliest, procedure, timerOrder_++});
        return;
    }
    // Only the first match is removed, with times matching within half a millisecond and names
    // ignoring ASCII case. If nothing matches, the call raises.
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (sameTime(it->time, earliest) && lowerAscii(it->procedure) == lowerAscii(procedure)) {
            timers_.erase(it);
            return;
        }
    }
    raise(err::Application, "", "Method 'OnTime' of object '_Application' failed");
}

int MemApplication::runTimers(double until) {
    // Not inside an event or a box; and a timer's own return to idle leaves
    // the queue to the run already going.
    if (bus_.depth() != 0 || runningTimers_) return 0;
    runningTimers_ = true;
    // Done clears the flag on every exit, including an exception thrown from a timer's handler.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{runningTimers_};
    // A timer that keeps rescheduling itself must not hang the host.
    constexpr int kMaxRuns = 10000;
    int ran = 0;
    while (ran < kMaxRuns) {
        // The earliest time wins, and equal times go by order. Timers scheduled by a running timer
        // join this loop if they are due by until.
        auto next = std::min_element(timers_.begin(), timers_.end(), [](const TimerEntry& a, const TimerEntry& b) {
            return a.time < b.time || (a.time == b.time && a.order < b.order);
        });
        // Timers later than until stay queued for a later run.
        if (next == timers_.end() || next->time > until) break;
        TimerEntry t = *next;
        timers_.erase(next);
        // The clock only moves forward, so a timer scheduled in the past runs at the current
        // clock.
        if (t.time > clock_) clock_ = t.time;
        timersRun_.push_back(t.procedure);
        ++ran;
        std::vector<Variant> args;
        // Each timer is raised as an event named by its procedure, with no arguments.
        bus_.raise(EventKind::Timer, t.procedure, args);
    }
    // Reaching the cap leaves any remaining due timers in the queue.
    if (ran == kMaxRuns) debugPrint("timer: stopped after " + std::to_string(kMaxRuns) + " runs");
    return ran;
}

void MemApplication::wait(double seconds) {
    // Example: at clock 10, wait(5) runs the timers due by 15, and the clock then reads 15 even if
    // the last timer ran at 12.
    const double until = clock_ + seconds;
    runTimers(until);
    if (clock_ < until) clock_ = until;
}

// ---- text files --------------------------------------------------------------------------------
namespace {

constexpr std::int32_t kInputPastEnd = 62;

// The decoded file held once; each line is cut from it as it is read.
class MemTextStream : public host::TextStream {
public:
    // The shared counter tracks open streams: each stream adds one here and takes it back once in
    // close, which the destructor also calls.
    MemTextStream(std::string text, std::shared_ptr<std::int32_t> counter)
        : text_(std::move(text)), counter_(std::move(counter)) {
        ++*counter_;
    }
    ~MemTextStream() override { close(); }
    MemTextStream(const MemTextStream&) = delete;
    MemTextStream& operator=(const MemTextStream&) = delete;

    // A closed stream reads as ended, so readLine after close raises "Input past end of file".
    bool atEndOfStream() const override { return !open_ || next_ >= text_.size(); }
    std::string readLine() override {
        if (atEndOfStream()) raise(kInputPastEnd, "", "Input past end of file");
        // cutLine is handed next_ and lastLineEnded_ and cuts the line from text_ starting at
        // next_.
        return std::string(cutLine(text_, next_, lastLineEnded_));
    }
    bool lastLineEnded() const override { return lastLineEnded_; }
    void close() override {
        if (!open_) return;
        open_ = false;
        --*counter_;
        // The text is freed at close rather than at destruction.
        text_.clear();
        text_.shrink_to_fit();
    }

private:
    std::string text_;
    std::shared_ptr<std::int32_t> counter_;
    std::size_t next_ = 0;
    bool open_ = true;
    bool lastLineEnded_ = true;
};

#ifndef KB_HAVE_FILES
// The reader without the file adapters.
constexpr std::uintmax_t kMaxTextFileBytes = 64u << 20;

bool validUtf8(const std::string& s) { return firstInvalidUtf8(s) == std::string_view::npos; }

// UTF-16 (after its byte-order mark) to UTF-8; an odd byte count or a
// broken surrogate pair is refused.
std::string fromUtf16(const std::string& bytes, bool bigEndian, const std::string& path) {
    auto bad = [&path]() { raise(err::Application, "", path + " is marked as UTF-16 but is not valid UTF-16"); };
    // UTF-16 needs whole two-byte units, so an odd byte count is refused outright.
    if (bytes.size() % 2 != 0) bad();
    auto unit = [&bytes, bigEndian](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        // The caller chooses the byte order from the mark: FE FF means big-endian and FF FE means
        // little-endian.
        return bigEndian ? (unsigned{a} << 8) | b : (unsigned{b} << 8) | a;
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        unsigned cp = unit(i);
        // A low surrogate with no high surrogate before it is refused.
        if (cp >= 0xDC00 && cp <= 0xDFFF) bad();
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate must be followed by a complete second unit.
            if (i + 3 >= bytes.size()) bad();
            const unsigned low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) bad();
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        appendUtf8(out, cp);
    }
    return out;
}

// Windows-1252 to UTF-8.  The five bytes the code page leaves undefined
// keep their own code points (C1 controls), so the result is always valid.
std::string fromWindows1252(const std::string& bytes) {
    static const unsigned high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Only bytes 0x80 to 0x9F go through the table, indexed by the byte minus 0x80; every
        // other byte is already its own code point.
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? high[b - 0x80] : b);
    }
    return out;
}

std::string plainText(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    // The error_code forms make a missing or unreadable path raise a host error instead of
    // throwing a filesystem exception.
    if (ec || !fs::exists(st)) raise(err::FileNotFound);
    if (!fs::is_regular_file(st)) raise(err::PathFileAccess);
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) raise(err::PathFileAccess);
    // Files over the cap are refused before anything is read.
    if (size > kMaxTextFileBytes)
        raise(err::Application, "", path + " is larger than the " + std::to_string(kMaxTextFileBytes >> 20) +
                                        " MB a text file may hold");
    std::ifstream in(path, std::ios::binary);
    if (!in) raise(err::PathFileAccess);
    // One buffer of the file's size.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) raise(err::PathFileAccess);
    // If the file shrank after the size check, only the bytes actually read are kept.
    bytes.resize(static_cast<std::size_t>(in.gcount()));

    std::string text;
    // Detection order is the UTF-16 mark, then the UTF-8 mark, then valid unmarked UTF-8, and
    // otherwise Windows-1252, which accepts any bytes. So an unmarked file with one bad UTF-8
    // sequence is read entirely as Windows-1252.
    if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0) {
        text = fromUtf16(bytes.substr(2), bytes[0] == '\xFE', path);
    } else if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
        text = std::move(bytes.erase(0, 3));
        if (!validUtf8(text)) raise(err::Application, "", path + " is marked as UTF-8 but is not valid UTF-8");
    } else if (validUtf8(bytes)) {
        text = std::move(bytes);
    } else {
        text = fromWindows1252(bytes);
    }

    return text;
}
#endif

// The whole file, decoded.
std::string wholeText(const std::string& path) {
#ifdef KB_HAVE_FILES
    try {
        // The adapter's error kinds map to host errors: NotFound to file not found; NotAFile,
        // AccessDenied and ReadFailed to path/file access; anything else to an application error
        // with its message.
        return files::readText(path);
    } catch (const files::TextFileError& e) {
        using Kind = files::TextFileError::Kind;
        switch (e.kind()) {
            case Kind::NotFound: raise(err::FileNotFound);
            case Kind::NotAFile:
            case Kind::AccessDenied:
            case Kind::ReadFailed: raise(err::PathFileAccess);
            default: raise(err::Application, "", e.what());
        }
    }
#else
    return plainText(path);
#endif
}

}  // namespace

bool MemApplication::fileExists(const std::string& path) const {
    // An empty path, or one with an embedded NUL, is never reported as a file and never reaches
    // the filesystem.
    if (path.empty() || path.find('\0') != std::string::npos) return false;
#ifdef KB_HAVE_FILES
    return files::fileExists(path);
#else
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
#endif
}

std::unique_ptr<host::TextStream> MemApplication::openTextFile(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) raise(err::FileNotFound);
    // The whole file is decoded before the stream exists, so encoding and access errors raise from
    // this call rather than from readLine.
    return std::make_unique<MemTextStream>(wholeText(path), openStreams_);
}

// ---- odds and ends ------------------------------------------------------------------------------
bool MemApplication::fileHeldOpen(const std::string& path) const {
    namespace fs = std::filesystem;
    // Paths are compared absolute and lexically normalised, so "a/../b.txt" and "b.txt" match. The
    // probe, when set, is asked about paths not marked here.
    if (heldOpen_.count(fs::absolute(path).lexically_normal().string()) > 0) return true;
    return probe_ && probe_(path);
}

void MemApplication::setFileHeldOpen(const std::string& path, bool held) {
    namespace fs = std::filesystem;
    const std::string key = fs::absolute(path).lexically_normal().string();
    if (held)
        heldOpen_.insert(key);
    else
        heldOpen_.erase(key);
}

bool MemApplication::openWithAssociatedProgram(const std::string& path) {
    // Requests are only recorded; false tells the caller nothing was opened.
    openRequests_.push_back(path);
    return false;
}

void MemApplication::recordSwallowedError(const std::string& procedure, const std::string& step, std::int32_t number,
                                          const std::string& description) {
    swallowed_.push_back(SwallowedRecord{procedure, step, number, description});
}

}  // namespace kb::mem
