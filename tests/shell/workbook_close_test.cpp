// Closing the workbook, and the host interface locked at open, given back
// on deactivation and at the close and locked again on activation.  Every
// test drives the deliverable on the default workbook through the host's
// events; the host's settings are read after each event (and, where the
// event changes them only for its own duration, while it runs).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/convert.h"
#include "fixtures/sessions/open_session.h"
#include "persist/formdata_map.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using mem::BoxAnswer;
using sessiontest::OpenSession;

constexpr std::int32_t kNormalWindow = -4143;
const std::string kOkOnEveryPage = "answer OK\nanswer OK\nanswer OK\nanswer OK\nanswer OK\nanswer OK\n";
const std::string kFreshStart = kOkOnEveryPage + "answer No\n";
const std::string kRestore = kOkOnEveryPage + "answer Yes\n";
const char* const kLogo = "C:\\Logos\\quorvane.png";

// ---- the host's settings ---------------------------------------------------------------

struct Settings {
    bool screenUpdating, displayAlerts, enableEvents, interactive;
    bool ply, workbookTabs, controlToolbox, ribbon, headings, fullScreen;
    std::int32_t windowState;
};

std::string describe(const Settings& s) {
    std::ostringstream o;
    o << "ScreenUpdating=" << s.screenUpdating << " DisplayAlerts=" << s.displayAlerts
      << " EnableEvents=" << s.enableEvents << " Interactive=" << s.interactive << " Ply=" << s.ply
      << " WorkbookTabs=" << s.workbookTabs << " ControlToolbox=" << s.controlToolbox << " Ribbon=" << s.ribbon
      << " Headings=" << s.headings << " FullScreen=" << s.fullScreen << " WindowState=" << s.windowState;
    return o.str();
}

Settings read(mem::MemApplication& app) {
    return Settings{app.screenUpdating(),
                    app.displayAlerts(),
                    app.enableEvents(),
                    app.interactive(),
                    app.commandBarEnabled("Ply"),
                    app.commandBarEnabled("Workbook tabs"),
                    app.commandBarEnabled("Control Toolbox"),
                    app.ribbonVisible(),
                    app.hasActiveWindow() && app.displayHeadings(),
                    app.displayFullScreen(),
                    app.windowState()};
}

// A command bar the test took away is passed over.
void setBar(mem::MemApplication& app, const char* name, bool on) {
    try {
        app.setCommandBarEnabled(name, on);
    } catch (const HostError&) {
    }
}

void put(mem::MemApplication& app, const Settings& s) {
    app.setScreenUpdating(s.screenUpdating);
    app.setDisplayAlerts(s.displayAlerts);
    app.setEnableEvents(s.enableEvents);
    app.setInteractive(s.interactive);
    setBar(app, "Ply", s.ply);
    setBar(app, "Workbook tabs", s.workbookTabs);
    setBar(app, "Control Toolbox", s.controlToolbox);
    app.executeExcel4Macro(s.ribbon ? "SHOW.TOOLBAR(\"Ribbon\", True)" : "SHOW.TOOLBAR(\"Ribbon\", False)");
    if (app.hasActiveWindow()) app.setDisplayHeadings(s.headings);
    app.setDisplayFullScreen(s.fullScreen);
    app.setWindowState(s.windowState);
}

// Watches the events the host raises into the deliverable: their names in
// order, and a hook that runs before each one.
class EventWatch {
public:
    explicit EventWatch(OpenSession& s) {
        auto real = s.session().library()->dispatcher();
        s.app().bus().setDispatch([this, real](const std::string& name, std::vector<Variant>& args) {
            names_.push_back(name);
            if (before_) before_(name, args);
            return real(name, args);
        });
    }
    void before(std::function<void(const std::string&, std::vector<Variant>&)> f) { before_ = std::move(f); }
    // The names ending with the suffix, in order, the suffix cut off.
    std::vector<std::string> named(const std::string& suffix) const {
        std::vector<std::string> out;
        for (const std::string& n : names_)
            if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(n.substr(0, n.size() - suffix.size()));
        return out;
    }

private:
    std::vector<std::string> names_;
    std::function<void(const std::string&, std::vector<Variant>&)> before_;
};

// The settings after each event follow the table of the lock: the open
// locks, deactivation and the close give back, activation locks again.
// Before each event the settings the event must leave alone are put to the
// other value, so that "no change" shows.
TEST(InterfaceLock, EachEventLeavesTheSettingsOfTheTable) {
    OpenSession s;
    mem::MemApplication& app = s.app();
    put(app, {true, true, true, false, true, false, true, true, true, false, kNormalWindow});

    // The open, seen while its first information page is on screen.
    std::string atOpen;
    s.user().setBoxObserver([&](const mem::BoxRecord&) {
        if (atOpen.empty()) atOpen = describe(read(app));
    });
    s.playOpen(kFreshStart);
    s.user().setBoxObserver(nullptr);
    EXPECT_EQ(atOpen,
              describe({false, false, true, false, false, false, false, false, false, true, host::xlMaximized}));

    // Deactivation: another workbook comes to the front.
    put(app, {false, false, true, false, false, false, false, false, false, true, host::xlMaximized});
    host::Workbook& other = app.openWorkbook(sessiontest::defaultSource(), true);
    EXPECT_EQ(describe(read(app)),
              describe({true, true, true, true, true, true, true, true, true, true, host::xlMaximized}));

    // Activation: the other workbook goes, the program's comes back.
    put(app, {false, false, true, false, true, false, true, true, true, false, kNormalWindow});
    other.close(false);
    ASSERT_EQ(app.activeWorkbook(), &s.book());
    EXPECT_EQ(describe(read(app)),
              describe({true, false, true, false, false, false, false, false, false, false, kNormalWindow}));

    // The close: events, screen updating and alerts are off while it runs
    // and all given back at its end.
    EventWatch watch(s);
    std::string during;
    watch.before([&](const std::string& name, std::vector<Variant>&) {
        if (during.empty() && name.find("_UserForm_QueryClose") != std::string::npos) {
            const Settings now = read(app);
            during = std::to_string(now.screenUpdating) + std::to_string(now.displayAlerts) +
                     std::to_string(now.enableEvents);
        }
    });
    s.raise("Workbook_BeforeClose", {Variant(false)});
    EXPECT_EQ(during, "000");
    EXPECT_EQ(describe(read(app)),
              describe({true, true, true, true, true, true, true, true, true, false, kNormalWindow}));
    EXPECT_EQ(s.user().check(), "");
}

TEST(InterfaceLock, ActivationIsSkippedWhileACutOrCopyIsPending) {
    OpenSession s;
    s.playOpen(kFreshStart);
    host::Workbook& other = s.app().openWorkbook(sessiontest::defaultSource(), true);
    const Settings given = {false, true, true, true, true, true, true, true, true, true, host::xlMaximized};
    put(s.app(), given);
    s.app().setCutCopyMode(1);
    other.close(false);
    ASSERT_EQ(s.app().activeWorkbook(), &s.book());
    EXPECT_EQ(describe(read(s.app())), describe(given));
}

// With no active window the headings are left alone by every event, and
// every other setting is still made.
TEST(InterfaceLock, WithoutAnActiveWindowOnlyTheHeadingsAreLeftAlone) {
    OpenSession s;
    s.playOpen(kFreshStart);
    s.app().setHasActiveWindow(false);
    host::Workbook& other = s.app().openWorkbook(sessiontest::defaultSource(), true);
    EXPECT_TRUE(s.app().commandBarEnabled("Ply"));
    EXPECT_TRUE(s.app().ribbonVisible());
    other.close(false);
    EXPECT_FALSE(s.app().commandBarEnabled("Ply"));
    EXPECT_FALSE(s.app().ribbonVisible());
    EXPECT_TRUE(s.app().screenUpdating());
    s.raise("Workbook_BeforeClose", {Variant(false)});
    EXPECT_TRUE(s.app().commandBarEnabled("Control Toolbox"));
    EXPECT_TRUE(s.app().ribbonVisible());
    s.app().setHasActiveWindow(true);
    EXPECT_FALSE(s.app().displayHeadings());  // as the open left them
}

// A missing command bar: the re-lock jumps to its last step, so what comes
// after stays as it was; the give-backs try every setting.
TEST(InterfaceLock, AMissingCommandBarStopsTheReLockButNoGiveBack) {
    OpenSession s;
    s.playOpen(kFreshStart);
    host::Workbook& other = s.app().openWorkbook(sessiontest::defaultSource(), true);
    s.app().removeCommandBar("Ply");
    s.app().setScreenUpdating(false);
    other.close(false);
    EXPECT_TRUE(s.app().commandBarEnabled("Control Toolbox"));
    EXPECT_TRUE(s.app().ribbonVisible());
    EXPECT_TRUE(s.app().displayHeadings());
    EXPECT_TRUE(s.app().screenUpdating());

    put(s.app(), {false, false, true, false, false, false, false, false, false, true, host::xlMaximized});
    s.raise("Workbook_BeforeClose", {Variant(false)});
    EXPECT_TRUE(s.app().commandBarEnabled("Workbook tabs"));
    EXPECT_TRUE(s.app().commandBarEnabled("Control Toolbox"));
    EXPECT_TRUE(s.app().ribbonVisible());
    EXPECT_TRUE(s.app().displayHeadings());
    EXPECT_TRUE(s.app().interactive());
}

// ---- the close --------------------------------------------------------------------------

// The pages' inputs are written into "FormData" after A1:O200 was emptied;
// whatever lies outside that block, the logo path among it, stays.  The
// pages are unloaded afterwards, the last loaded first, by code.
TEST(WorkbookClose, KeepsThePagesInputsAndUnloadsThemLastFirst) {
    OpenSession s;
    s.putSaved("FormData", "CV1", Variant(kLogo));
    s.playOpen(kFreshStart);
    for (const char* a : {"O200", "A200", "K77"}) s.putSaved("FormData", a, Variant("stale"));
    for (const char* a : {"P1", "A201", "AX100"}) s.putSaved("FormData", a, Variant("outside"));
    s.control("fmProInf", "txtProNum").setValue(Variant("P-100"));
    s.control("fmMat", "cmbFcu").setValue(Variant("35"));

    EventWatch watch(s);
    std::vector<std::int16_t> closeModes;
    watch.before([&](const std::string& name, std::vector<Variant>& args) {
        if (name.find("_UserForm_QueryClose") != std::string::npos && args.size() > 2)
            closeModes.push_back(CInt(args[2]));
    });
    s.play("answer No\nclose\n");
    EXPECT_EQ(s.user().check(), "");
    ASSERT_TRUE(s.book().closed());

    EXPECT_EQ(CStr(s.cell("FormData", "A3")), "P-100");
    EXPECT_EQ(CStr(s.cell("FormData", "G11")), "35");
    EXPECT_EQ(CStr(s.cell("FormData", "B4")), "True");
    for (const char* a : {"O200", "A200", "K77"}) EXPECT_TRUE(s.cell("FormData", a).isEmpty()) << a;
    for (const char* a : {"P1", "A201", "AX100"}) EXPECT_EQ(CStr(s.cell("FormData", a)), "outside") << a;
    EXPECT_EQ(CStr(s.cell("FormData", "CV1")), kLogo);

    const std::vector<std::string> lastFirst = {"fmDimSet",   "fmTexSet",   "fmLaySet",   "fmMat",  "fmDimInp",
                                                "fmDesOpt",   "fmEffLenUS", "fmEffLenIS", "fmEffLenEU", "fmEffLenBS",
                                                "fmAxe",      "fmDesCod",   "fmProInf"};
    EXPECT_EQ(watch.named("_UserForm_Terminate"), lastFirst);
    EXPECT_EQ(closeModes, std::vector<std::int16_t>(13, 1));
}

// A close that starts while another runs returns without touching
// anything, and an activation then does nothing.
TEST(WorkbookClose, ANestedCloseOrActivationDoesNothing) {
    OpenSession s;
    s.playOpen(kFreshStart);
    EventWatch watch(s);
    bool nested = false;
    std::string after;
    watch.before([&](const std::string& name, std::vector<Variant>&) {
        if (nested || name.find("_UserForm_QueryClose") == std::string::npos) return;
        nested = true;
        s.app().setCommandBarEnabled("Ply", false);
        s.call("Workbook_BeforeClose", {Variant(static_cast<Object*>(&s.book())), Variant(false)});
        s.call("Workbook_Activate", {Variant(static_cast<Object*>(&s.book()))});
        const Settings now = read(s.app());
        after = std::to_string(now.enableEvents) + std::to_string(now.screenUpdating) + std::to_string(now.ply) +
                std::to_string(s.loadedPages().size());
    });
    s.raise("Workbook_BeforeClose", {Variant(false)});
    ASSERT_TRUE(nested);
    EXPECT_EQ(after, "00013");
    EXPECT_EQ(s.loadedPages(), std::vector<std::string>{});
    EXPECT_TRUE(s.app().enableEvents());
}

// The user cancels the host's save question: the workbook stays open with
// no page loaded and "FormData" holding the inputs.  The next close must
// not replace them with the blank pages it would load afresh.
TEST(WorkbookClose, ASecondCloseAfterARefusedOneKeepsTheSavedInputs) {
    OpenSession s;
    s.playOpen(kFreshStart);
    s.control("fmProInf", "txtProNum").setValue(Variant("P-1"));
    s.play("answer Cancel\nclose\n");
    ASSERT_FALSE(s.book().closed());
    EXPECT_EQ(s.loadedPages(), std::vector<std::string>{});
    EXPECT_EQ(CStr(s.cell("FormData", "A3")), "P-1");
    EXPECT_TRUE(s.app().commandBarEnabled("Ply"));
    // The user gets back to the main sheet, which shows the materials page
    // again, fresh.
    s.sheet("ZIZ Oduvuver").range("B5")->select();
    s.play("answer No\nclose\n");
    EXPECT_EQ(s.user().check(), "");
    EXPECT_TRUE(s.book().closed());
    EXPECT_EQ(CStr(s.cell("FormData", "A3")), "P-1");
    EXPECT_EQ(CStr(s.cell("FormData", "B4")), "True");
}

TEST(WorkbookClose, CancelsAPendingRefocus) {
    OpenSession s;
    s.playOpen(kFreshStart);
    s.user().answer(BoxAnswer::OK);
    s.call("MsgAndRefocus", {Variant("Check the value!"), Variant(std::int16_t{48}),
                             Variant(static_cast<Object*>(&s.control("fmProInf", "txtProNum")))});
    ASSERT_EQ(s.app().pendingTimers().size(), 1u);
    s.raise("Workbook_BeforeClose", {Variant(false)});
    EXPECT_TRUE(s.app().pendingTimers().empty());
    EXPECT_EQ(s.user().check(), "");
}

// Without "FormData" the close saves nothing and unloads no page, but still
// gives the interface back; a later close runs again.
TEST(WorkbookClose, WithoutFormDataNothingIsSavedNorUnloaded) {
    OpenSession s;
    s.playOpen(kFreshStart);
    s.app().setDisplayAlerts(false);
    s.sheet("FormData").remove();
    s.raise("Workbook_BeforeClose", {Variant(false)});
    EXPECT_EQ(s.loadedPages().size(), 13u);
    EXPECT_TRUE(s.app().displayAlerts());
    EXPECT_TRUE(s.app().commandBarEnabled("Ply"));
    s.app().setCommandBarEnabled("Ply", false);
    s.raise("Workbook_BeforeClose", {Variant(false)});
    EXPECT_TRUE(s.app().commandBarEnabled("Ply"));
}

// ---- the inputs through the workbook file ------------------------------------------------

#if defined(KB_HAVE_FILES) && defined(KB_DEFAULT_WORKBOOK)

using persist_test::formDataMap;
using persist_test::MapCell;

// The effective-length page the saved design code (IS) chooses; the other
// three share column D and are not saved.
bool savedHere(const MapCell& c) { return c.column() != 'D' || std::string(c.page) == "fmEffLenIS"; }

std::string propertyText(OpenSession& s, const MapCell& c) {
    mem::MemControl& ctl = s.control(c.page, c.control);
    if (c.prop == 'E') return ctl.enabled() ? "enabled" : "disabled";
    if (c.prop == 'T') return ctl.text();
    const Variant v = ctl.value();
    return v.isNull() ? "Null" : CStr(v);
}

// Fills every control the store keeps, as a user would leave the pages.
void fillEveryPage(OpenSession& s) {
    const std::map<std::string, std::string> texts = {
        {"A3", "007"}, {"A5", "=1+1"}, {"F1", "0.30"}, {"E13", "Eco"}, {"G11", "40"}};
    // One choice per group of options: IS, orientation 3, end-restraint
    // case 7 on both axes, uniform growth, cross ties, no bill of quantities.
    const char* const chosen[] = {"optDesCodIS", "optAxe3",      "optELFMx7", "optELFMz7",
                                  "optUniform",  "optCroTieYes", "optSkiBOQ"};
    for (const MapCell& c : formDataMap()) {
        if (!savedHere(c)) continue;
        mem::MemControl& ctl = s.control(c.page, c.control);
        if (c.prop == 'E') {
            ctl.setEnabled(c.row() % 2 == 1);
            continue;
        }
        switch (ctl.kind()) {
            case mem::ControlKind::TextBox:
            case mem::ControlKind::ComboBox: {
                auto it = texts.find(c.cell);
                ctl.setValue(Variant(it != texts.end() ? it->second : std::string("m") + c.cell));
                break;
            }
            case mem::ControlKind::CheckBox:
                ctl.setValue(Variant(c.row() % 3 != 0));
                break;
            default:
                break;
        }
    }
    for (const char* name : chosen)
        for (const MapCell& c : formDataMap())
            if (savedHere(c) && std::string(c.control) == name) s.control(c.page, c.control).setValue(Variant(true));
}

class ThroughTheFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kb_reopen_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = (dir_ / "kestrabel.xlsx").string();
        fs::copy_file(KB_DEFAULT_WORKBOOK, file_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    std::string file_;
};

TEST_F(ThroughTheFile, EveryInputComesBackAfterTheWorkbookIsSavedAndReopened) {
    std::map<std::string, std::string> before;  // "page.control/prop" -> text
    auto key = [](const MapCell& c) { return std::string(c.page) + "." + c.control + "/" + c.prop; };
    {
        OpenSession s(file_);
        s.playOpen(kFreshStart);
        // Ticking the drawing option asks to go on to the drawing settings.
        s.user().answer(BoxAnswer::OK);
        fillEveryPage(s);
        s.putSaved("FormData", "CV1", Variant(kLogo));
        for (const MapCell& c : formDataMap())
            if (savedHere(c)) before[key(c)] = propertyText(s, c);
        s.play("answer Yes\nclose\n");
        ASSERT_EQ(s.user().check(), "");
        ASSERT_TRUE(s.book().closed());
    }
    {
        OpenSession s(file_);
        // The restored drawing option asks its question again during the open.
        s.playOpen(kRestore + "answer OK\nexpect-visible fmMat\n");
        EXPECT_EQ(s.user().check(), "");
        for (const MapCell& c : formDataMap()) {
            if (savedHere(c)) {
                EXPECT_EQ(propertyText(s, c), before[key(c)]) << c.cell << " " << key(c);
            }
        }
        EXPECT_EQ(s.control("fmProInf", "txtProNum").text(), "007");
        EXPECT_EQ(s.control("fmProInf", "txtProTit").text(), "=1+1");
        EXPECT_EQ(s.control("fmDimInp", "txtDimMinLXO").text(), "0.30");
        EXPECT_EQ(CStr(s.control("fmDesOpt", "optUniform").value()), "True");
        EXPECT_EQ(CStr(s.control("fmEffLenIS", "optELFMx7").value()), "True");
        EXPECT_EQ(CStr(s.control("fmEffLenIS", "optELFMz7").value()), "True");
    }
    {
        OpenSession s(file_);
        s.playOpen(kFreshStart);
        EXPECT_EQ(s.user().check(), "");
        const mem::SheetContent& data = s.sheet("FormData").content();
        for (const auto& [at, cell] : data.cells)
            EXPECT_FALSE(at.first <= 100 && at.second <= 50 && !cell.value.isEmpty())
                << "row " << at.first << " column " << at.second;
        EXPECT_EQ(CStr(s.cell("FormData", "CV1")), kLogo);
    }
}

#endif

}  // namespace
}  // namespace kb
