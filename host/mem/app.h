// The in-memory application: settings and flags, command bars, the active
// window, the workbooks, the user forms, message boxes and the file picker
// (answered by the scripted user), the timer on a virtual clock, and the
// screen the forms are fitted to.
//
// Events: the application owns the EventBus through which every event
// reaches the loaded library.  EnableEvents is wired into the bus (False
// suppresses workbook and worksheet events only).  The bus's idle hook runs
// the timer: after the outermost event has returned, every queued timer runs
// in time order, the clock advancing to each one's time; never while a
// message box is open.
//
// Workbooks: the application owns them.  ThisWorkbook is the workbook the
// library was started with; opening a workbook makes it active.  Only the
// workbook that holds the program raises events into the library; other
// workbooks (an opened export) have no code, so their events go nowhere.
// Where the file adapters are built, every workbook the application opens or
// adopts exports through the PDF renderer (files/pdf_render.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"
#include "mem/events.h"
#include "mem/user.h"

namespace kb::mem {

class MemWorkbook;
class MemUserForms;
class PageCatalogue;
class MemApplication;

// The file picker; Show is answered by the scripted user.
class MemFileDialog : public host::FileDialog {
public:
    explicit MemFileDialog(MemApplication& app) : app_(app) {}
    void setTitle(const std::string& t) override { title_ = t; }
    void setInitialView(std::int32_t v) override { initialView_ = v; }
    void clearFilters() override { filters_.clear(); }
    // position: 1-based place in the list; 0 or beyond the end appends.
    void addFilter(const std::string& description, const std::string& pattern,
                   std::int32_t position = 0) override;
    void setAllowMultiSelect(bool on) override { multiSelect_ = on; }
    std::int32_t show() override;
    std::int32_t selectedCount() const override { return static_cast<std::int32_t>(selected_.size()); }
    // Out of range raises 5.
    std::string selectedItem(std::int32_t index) const override;

    const std::string& title() const { return title_; }
    const std::vector<FileFilter>& filters() const { return filters_; }
    bool allowMultiSelect() const { return multiSelect_; }
    std::int32_t initialView() const { return initialView_; }

private:
    MemApplication& app_;
    std::string title_;
    std::vector<FileFilter> filters_;
    bool multiSelect_ = false;
    std::int32_t initialView_ = 0;
    std::vector<std::string> selected_;
};

// One queued OnTime call.
struct TimerEntry {
    double time = 0;
    std::string procedure;
    std::uint64_t order = 0;  // scheduling order, for equal times
};

struct SwallowedRecord {
    std::string procedure;
    std::string step;
    std::int32_t number = 0;
    std::string description;
};

class MemApplication : public host::Application {
public:
    // Opens a workbook file or source of one kind; the book it returns is
    // owned by the application.  readOnly is passed on.
    using Loader = std::function<std::unique_ptr<MemWorkbook>(MemApplication& app, EventBus& bus,
                                                              const std::string& path, bool readOnly)>;

    explicit MemApplication(ScriptedUser& user);
    ~MemApplication() override;
    MemApplication(const MemApplication&) = delete;
    MemApplication& operator=(const MemApplication&) = delete;

    EventBus& bus() { return bus_; }
    ScriptedUser& user() { return user_; }

    // ---- flags ----------------------------------------------------------------
    bool screenUpdating() const override { return screenUpdating_; }
    void setScreenUpdating(bool on) override { screenUpdating_ = on; }
    bool displayAlerts() const override { return displayAlerts_; }
    void setDisplayAlerts(bool on) override { displayAlerts_ = on; }
    bool enableEvents() const override { return enableEvents_; }
    void setEnableEvents(bool on) override { enableEvents_ = on; }
    bool interactive() const override { return interactive_; }
    void setInteractive(bool on) override { interactive_ = on; }
    bool displayFullScreen() const override { return displayFullScreen_; }
    void setDisplayFullScreen(bool on) override { displayFullScreen_ = on; }
    std::int32_t windowState() const override { return windowState_; }
    void setWindowState(std::int32_t v) override;
    std::int32_t cutCopyMode() const override { return cutCopyMode_; }
    // 0 (False), 1 (xlCopy) or 2 (xlCut); any other non-zero value (True)
    // counts as 1.  Tests set it to put the host in cut or copy mode.
    void setCutCopyMode(std::int32_t v) override;
    std::string decimalSeparator() const override { return "."; }
    std::string defaultFilePath() const override { return defaultFilePath_; }
    void setDefaultFilePath(std::string p) { defaultFilePath_ = std::move(p); }
    // The folder of tables generated at build time that a workbook source
    // folder opened from now on takes in (see wbsource.h); "" for none.
    const std::string& sourceTables() const { return sourceTables_; }
    void setSourceTables(std::string dir) { sourceTables_ = std::move(dir); }
    // In points, from the screen's work area (pixels * 72 / DPI) unless set.
    double usableWidth() const override;
    double usableHeight() const override;
    void setUsableSize(double widthPoints, double heightPoints);
    std::intptr_t hwnd() const override { return hwnd_; }
    void setHwnd(std::intptr_t h) { hwnd_ = h; }

    // ---- command bars, ribbon, window ---------------------------------------------
    // Names compare ignoring case; a missing name raises 5.
    bool commandBarEnabled(const std::string& name) const override;
    void setCommandBarEnabled(const std::string& name, bool on) override;
    // Tests: take a command bar away (or put it back).
    void removeCommandBar(const std::string& name);
    void addCommandBar(const std::string& name, bool enabled = true);
    Variant executeExcel4Macro(const std::string& text) override;
    bool ribbonVisible() const { return ribbonVisible_; }
    bool hasActiveWindow() const override { return hasWindow_; }
    void setHasActiveWindow(bool on) { hasWindow_ = on; }
    bool displayHeadings() const override;
    void setDisplayHeadings(bool on) override;
    bool displayGridlines() const override;
    void setDisplayGridlines(bool on) override;

    // ---- workbooks ---------------------------------------------------------------
    host::Workbook* activeWorkbook() override;
    host::Workbook* thisWorkbook() override;
    host::Sheet* activeSheet() override;
    host::Workbook& openWorkbook(const std::string& path, bool readOnly) override;

    MemWorkbook* activeMemWorkbook() { return active_; }
    MemWorkbook* thisMemWorkbook() { return this_; }
    // Opens the workbook that holds the program (a workbook source folder,
    // or a file of a kind a loader is registered for; std::runtime_error
    // when it cannot be read): its events reach the library, the pages it
    // carries become the forms' catalogue, and it becomes ThisWorkbook and
    // the active workbook.  Raises nothing (the session raises the open
    // events after start-up).
    MemWorkbook& openProgramWorkbook(const std::string& path);
    // Takes a workbook built elsewhere; it becomes active.  program: as
    // openProgramWorkbook.
    MemWorkbook& adopt(std::unique_ptr<MemWorkbook> wb, bool program);
    std::vector<MemWorkbook*> workbooks();
    // Loaders by lower-case extension (".xlsx"); "/" is for directories
    // (workbook sources, registered from the start).
    void setLoader(const std::string& extension, Loader loader);
    // The bus a workbook without code raises into (it reaches nothing).
    EventBus& silentBus() { return silentBus_; }

    // ---- forms ---------------------------------------------------------------------
    host::UserForms& userForms() override;
    MemUserForms& memUserForms();
    // Sets the pages the forms are made from (done when the program's
    // workbook is opened); forms already loaded keep their build.
    void setPages(PageCatalogue pages);

    // ---- message boxes and dialogs ---------------------------------------------------
    std::int32_t msgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) override;
    // buttons as the engine may hold it: a number or a numeric text,
    // converted to a whole number (Empty is 0).
    std::int32_t msgBox(const std::string& prompt, const Variant& buttons, const std::string& title);
    // The host's own question before a changed workbook closes (Yes, No,
    // Cancel); an unscripted one is answered No.
    std::int32_t saveQuestion(const std::string& prompt, std::int32_t buttons, const std::string& title);
    host::FileDialog& fileDialog(std::int32_t type) override;
    MemFileDialog* lastFileDialog() { return dialog_.get(); }

    // ---- the timer ---------------------------------------------------------------------
    double now() const override { return clock_; }
    // Queues the call; schedule=false removes the queued call with that time
    // and procedure (the spreadsheet raises 1004 when there is none).
    void onTime(double earliest, const std::string& procedure, bool schedule = true) override;
    const std::vector<TimerEntry>& pendingTimers() const { return timers_; }
    // Runs every queued timer due up to `until` (all when omitted), in time
    // order, the clock advancing to each; timers queued meanwhile run too
    // when due.  Does nothing while an event or a box is running.  Returns
    // how many ran.
    int runTimers(double until = 1e300);
    // Lets time pass: runs the timers due within the next seconds and sets
    // the clock to now + seconds.
    void wait(double seconds);
    void setClock(double seconds) { clock_ = seconds; }
    // Timers called, in order ("TestTimer").
    const std::vector<std::string>& timersRun() const { return timersRun_; }

    // ---- screen ------------------------------------------------------------------------
    host::ScreenMetrics screenMetrics() const override { return screen_; }
    void setScreenMetrics(const host::ScreenMetrics& m) { screen_ = m; }

    // ---- files -------------------------------------------------------------------------
    // A plain file at the path, taken literally.
    bool fileExists(const std::string& path) const override;
    // Reads the whole file and hands its lines out.  Built with the file
    // adapters, the file is decoded as they decode it, under their bounds;
    // otherwise alike: a UTF-8 or UTF-16 byte-order mark decides (the mark
    // is dropped), else the bytes are UTF-8 when valid and Windows-1252 when
    // not.  Either way every line handed out is valid UTF-8.
    std::unique_ptr<host::TextStream> openTextFile(const std::string& path) override;
    // Text streams handed out and not yet closed.
    std::int32_t openTextStreams() const { return *openStreams_; }

    // ---- odds and ends -----------------------------------------------------------------
    void debugPrint(const std::string& line) override { debug_.push_back(line); }
    const std::vector<std::string>& debugLines() const { return debug_; }
    // True when the path was marked held (setFileHeldOpen) or the probe,
    // when one is set, says another program holds the file.
    bool fileHeldOpen(const std::string& path) const override;
    void setFileHeldOpen(const std::string& path, bool held);
    using FileProbe = std::function<bool(const std::string&)>;
    // The real check (files::fileHeldOpen where the file adapters are built);
    // nullptr for none.
    void setFileProbe(FileProbe probe) { probe_ = std::move(probe); }
    bool openWithAssociatedProgram(const std::string& path) override;
    const std::vector<std::string>& openRequests() const { return openRequests_; }
    void recordSwallowedError(const std::string& procedure, const std::string& step, std::int32_t number,
                              const std::string& description) override;
    const std::vector<SwallowedRecord>& swallowedErrors() const { return swallowed_; }
    void clearSwallowedErrors() { swallowed_.clear(); }

private:
    void wire(MemWorkbook& wb);
    void activated(MemWorkbook& wb);
    void closed(MemWorkbook& wb);
    void requireWindow() const;

    ScriptedUser& user_;
    EventBus bus_;
    EventBus silentBus_;

    bool screenUpdating_ = true;
    bool displayAlerts_ = true;
    bool enableEvents_ = true;
    bool interactive_ = true;
    bool displayFullScreen_ = false;
    std::int32_t windowState_ = host::xlMaximized;
    std::int32_t cutCopyMode_ = 0;
    std::string defaultFilePath_;
    std::string sourceTables_;
    bool usableSet_ = false;
    double usableWidth_ = 0, usableHeight_ = 0;
    std::intptr_t hwnd_ = 0x10010;

    std::map<std::string, bool> commandBars_;  // lower-case name -> enabled
    bool ribbonVisible_ = true;
    bool hasWindow_ = true;
    bool displayHeadings_ = true;
    bool displayGridlines_ = true;

    std::vector<std::unique_ptr<MemWorkbook>> books_;
    std::vector<MemWorkbook*> activation_;  // most recently active last
    MemWorkbook* active_ = nullptr;
    MemWorkbook* this_ = nullptr;
    std::map<std::string, Loader> loaders_;

    std::unique_ptr<MemUserForms> forms_;
    std::unique_ptr<MemFileDialog> dialog_;

    double clock_ = 0;
    std::uint64_t timerOrder_ = 0;
    std::vector<TimerEntry> timers_;
    std::vector<std::string> timersRun_;
    bool runningTimers_ = false;

    host::ScreenMetrics screen_;
    std::vector<std::string> debug_;
    std::set<std::string> heldOpen_;
    FileProbe probe_;
    std::vector<std::string> openRequests_;
    std::vector<SwallowedRecord> swallowed_;
    std::shared_ptr<std::int32_t> openStreams_ = std::make_shared<std::int32_t>(0);
};

}  // namespace kb::mem
