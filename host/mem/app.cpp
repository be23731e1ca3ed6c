#include "mem/app.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/convert.h"
#include "core/error.h"
#include "mem/book.h"
#include "mem/forms.h"
#include "mem/pagedef.h"
#include "mem/wbsource.h"

namespace kb::mem {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Skips blanks from i.
void blanks(const std::string& s, std::size_t& i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
}
bool take(const std::string& s, std::size_t& i, const std::string& word) {
    blanks(s, i);
    if (lower(s.substr(i, word.size())) != lower(word)) return false;
    i += word.size();
    return true;
}

// Keeps an EventBus's modal count raised while a box is open.
struct ModalScope {
    explicit ModalScope(EventBus& b) : bus(b) { bus.enterModal(); }
    ~ModalScope() { bus.leaveModal(); }
    EventBus& bus;
};

}  // namespace

// ---- the file dialog --------------------------------------------------------------
void MemFileDialog::addFilter(const std::string& description, const std::string& pattern, std::int32_t position) {
    FileFilter f{description, pattern};
    if (position >= 1 && static_cast<std::size_t>(position) <= filters_.size())
        filters_.insert(filters_.begin() + (position - 1), f);
    else
        filters_.push_back(f);
}

std::int32_t MemFileDialog::show() {
    std::optional<std::string> chosen;
    {
        ModalScope modal(app_.bus());
        chosen = app_.user().showDialog(title_, filters_, multiSelect_);
    }
    selected_.clear();
    if (!chosen) return 0;
    selected_.push_back(*chosen);
    return -1;
}

std::string MemFileDialog::selectedItem(std::int32_t index) const {
    if (index < 1 || index > selectedCount()) raise(err::InvalidCall);
    return selected_[static_cast<std::size_t>(index - 1)];
}

// ---- the application ----------------------------------------------------------------
MemApplication::MemApplication(ScriptedUser& user) : user_(user) {
    bus_.setEventsEnabled([this] { return enableEvents_; });
    bus_.setIdleHook([this] { runTimers(); });
    silentBus_.setEventsEnabled([this] { return enableEvents_; });
    for (const char* name : {"Ply", "Control Toolbox", "Workbook tabs"}) addCommandBar(name);
    if (const char* home = std::getenv("HOME")) defaultFilePath_ = home;
    forms_ = std::make_unique<MemUserForms>(bus_, PageCatalogue{});
    setLoader("/", [](MemApplication& app, EventBus& bus, const std::string& path, bool readOnly) {
        return loadWorkbookSource(app, bus, path, readOnly).workbook;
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

void MemApplication::setCutCopyMode(std::int32_t v) { cutCopyMode_ = (v == 0 || v == 2) ? v : 1; }

double MemApplication::usableWidth() const {
    if (usableSet_) return usableWidth_;
    return (screen_.workRight - screen_.workLeft) * 72.0 / (screen_.dpiX > 0 ? screen_.dpiX : 96);
}

double MemApplication::usableHeight() const {
    if (usableSet_) return usableHeight_;
    return (screen_.workBottom - screen_.workTop) * 72.0 / (screen_.dpiY > 0 ? screen_.dpiY : 96);
}

void MemApplication::setUsableSize(double widthPoints, double heightPoints) {
    usableSet_ = true;
    usableWidth_ = widthPoints;
    usableHeight_ = heightPoints;
}

// ---- command bars, ribbon, window -----------------------------------------------------
bool MemApplication::commandBarEnabled(const std::string& name) const {
    auto it = commandBars_.find(lower(name));
    if (it == commandBars_.end()) raise(err::InvalidCall);
    return it->second;
}

void MemApplication::setCommandBarEnabled(const std::string& name, bool on) {
    auto it = commandBars_.find(lower(name));
    if (it == commandBars_.end()) raise(err::InvalidCall);
    it->second = on;
}

void MemApplication::removeCommandBar(const std::string& name) { commandBars_.erase(lower(name)); }
void MemApplication::addCommandBar(const std::string& name, bool enabled) { commandBars_[lower(name)] = enabled; }

Variant MemApplication::executeExcel4Macro(const std::string& text) {
    // SHOW.TOOLBAR("Ribbon", True|False), blanks allowed between the parts.
    std::size_t i = 0;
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
    if (!ok || i != text.size()) raise(err::Application, "", "Method 'ExecuteExcel4Macro' of object '_Application' failed");
    ribbonVisible_ = on;
    return Variant(true);
}

void MemApplication::requireWindow() const {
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

host::Sheet* MemApplication::activeSheet() { return active_ ? active_->activeSheet() : nullptr; }

std::vector<MemWorkbook*> MemApplication::workbooks() {
    std::vector<MemWorkbook*> out;
    for (auto& b : books_)
        if (!b->closed()) out.push_back(b.get());
    return out;
}

void MemApplication::setLoader(const std::string& extension, Loader loader) {
    loaders_[lower(extension)] = std::move(loader);
}

void MemApplication::wire(MemWorkbook& wb) {
    wb.onActivate([this](MemWorkbook& b) { activated(b); });
    wb.onClosed([this](MemWorkbook& b) { closed(b); });
}

void MemApplication::activated(MemWorkbook& wb) {
    if (active_ == &wb || wb.closed()) return;
    MemWorkbook* old = active_;
    if (old) {
        std::vector<Variant> args{Variant(static_cast<Object*>(old))};
        old->bus().raise(EventKind::WorkbookOrSheet, "Workbook_Deactivate", args);
    }
    active_ = &wb;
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
    if (!fs::is_directory(path)) throw std::runtime_error(path + " is not a workbook source folder");
    WorkbookSource src = loadWorkbookSource(*this, bus_, path, false);
    forms_->setCatalogue(std::move(src.pages));
    return adopt(std::move(src.workbook), true);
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
        if (lower(b->fullName()) == lower(fs::absolute(path).string())) {
            b->activate();
            return *b;
        }
    }
    const std::string key = isDir ? "/" : lower(fs::path(path).extension().string());
    auto it = loaders_.find(key);
    if (it == loaders_.end())
        raise(err::Application, "", "Excel cannot open the file '" + name +
                                        "' because the file format or file extension is not valid.");
    std::unique_ptr<MemWorkbook> wb;
    try {
        wb = it->second(*this, silentBus_, path, readOnly);
    } catch (const HostError&) {
        throw;
    } catch (const std::exception& e) {
        raise(err::Application, "", std::string("Excel cannot open the file '") + name + "': " + e.what());
    }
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
    return msgBox(prompt, CLng(buttons), title);
}

host::FileDialog& MemApplication::fileDialog(std::int32_t type) {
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
        timers_.push_back(TimerEntry{earliest, procedure, timerOrder_++});
        return;
    }
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (sameTime(it->time, earliest) && lower(it->procedure) == lower(procedure)) {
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
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{runningTimers_};
    // A timer that keeps rescheduling itself must not hang the host.
    constexpr int kMaxRuns = 10000;
    int ran = 0;
    while (ran < kMaxRuns) {
        auto next = std::min_element(timers_.begin(), timers_.end(), [](const TimerEntry& a, const TimerEntry& b) {
            return a.time < b.time || (a.time == b.time && a.order < b.order);
        });
        if (next == timers_.end() || next->time > until) break;
        TimerEntry t = *next;
        timers_.erase(next);
        if (t.time > clock_) clock_ = t.time;
        timersRun_.push_back(t.procedure);
        ++ran;
        std::vector<Variant> args;
        bus_.raise(EventKind::Timer, t.procedure, args);
    }
    if (ran == kMaxRuns) debugPrint("timer: stopped after " + std::to_string(kMaxRuns) + " runs");
    return ran;
}

void MemApplication::wait(double seconds) {
    const double until = clock_ + seconds;
    runTimers(until);
    if (clock_ < until) clock_ = until;
}

// ---- odds and ends ------------------------------------------------------------------------------
bool MemApplication::fileHeldOpen(const std::string& path) const {
    namespace fs = std::filesystem;
    return heldOpen_.count(fs::absolute(path).lexically_normal().string()) > 0;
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
    openRequests_.push_back(path);
    return false;
}

void MemApplication::recordSwallowedError(const std::string& procedure, const std::string& step, std::int32_t number,
                                          const std::string& description) {
    swallowed_.push_back(SwallowedRecord{procedure, step, number, description});
}

}  // namespace kb::mem
