// The in-memory application, its scripted user and timer, workbook sources,
// and sessions that drive the test library (tests/fixtures/testlib) through
// dlopen exactly as the deliverables are driven.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/convert.h"
#include "core/error.h"
#include "fixtures/error_of.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/forms.h"
#include "mem/script.h"
#include "mem/session.h"
#include "mem/user.h"
#include "mem/wbsource.h"

namespace kb::mem {
namespace {

namespace fs = std::filesystem;
using host::vbNo;
using host::vbOK;
using host::vbYes;

// The test workbook's source folder; the application tests, the loader case and every library
// session open it.
const std::string kTestBook = std::string(KB_SOURCE_DIR) + "/tests/fixtures/testbook";

using testfix::errorOf;

// ---- the scripted user --------------------------------------------------------------

TEST(ScriptedUser, AnswersAreCheckedAgainstTheButtonsOfTheBox) {
    // Styles are sums of the usual message-box constants: 1 OK/Cancel, 2 Abort/Retry/Ignore, 3
    // Yes/No/Cancel, 4 Yes/No, plus icons 16, 32, 48 and 64. Results are 1 OK, 2 Cancel, 4 Retry,
    // 6 Yes and 7 No. The close box counts as Cancel where the box has one (1 gives 2), as OK on
    // an OK-only box (64 gives 1), and does not fit 4 + 32 or 2.
    struct Case {
        std::int32_t style;
        BoxAnswer answer;
        std::int32_t result;  // 0: the answer does not fit the box
    } cases[] = {
        {64, BoxAnswer::OK, 1},          {64, BoxAnswer::CloseBox, 1},    {16, BoxAnswer::Cancel, 0},
        {1 + 48, BoxAnswer::Cancel, 2},  {1, BoxAnswer::CloseBox, 2},     {3 + 32, BoxAnswer::No, 7},
        {3 + 32, BoxAnswer::CloseBox, 2}, {4 + 32, BoxAnswer::Yes, 6},    {4 + 32, BoxAnswer::CloseBox, 0},
        {4, BoxAnswer::OK, 0},           {2, BoxAnswer::CloseBox, 0},     {2, BoxAnswer::Retry, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + " answer " + boxAnswerName(c.answer));
        ScriptedUser user;
        user.answer(c.answer);
        // A fitting answer is returned and leaves check() empty; a misfit throws ScriptFailure and
        // is reported by check().
        if (c.result) {
            EXPECT_EQ(user.showBox("Text", c.style, "Title"), c.result);
            EXPECT_EQ(user.check(), "");
        } else {
            EXPECT_THROW(user.showBox("Text", c.style, "Title"), ScriptFailure);
            EXPECT_NE(user.check(), "");
        }
        // The box is recorded with its style even when the answer is refused.
        ASSERT_EQ(user.boxes().size(), 1u);
        EXPECT_EQ(user.boxes()[0].style, c.style);
    }
}

// A default-built user is strict: a box with no queued answer throws and is named in check(), and
// answers never used are reported too.
TEST(ScriptedUser, StrictModeFailsOnAnUnexpectedBoxAndOnAnswersLeftOver) {
    ScriptedUser user;
    EXPECT_THROW(user.showBox("Surprise", 64, "T"), ScriptFailure);
    EXPECT_NE(user.check().find("unexpected message box \"Surprise\""), std::string::npos);

    ScriptedUser user2;
    // The second argument tags where the answer came from; a leftover answer's report appends that
    // tag, as in the leading-answers session test.
    user2.answer(BoxAnswer::Yes, "s:3");
    user2.pick("/tmp/x.txt");
    EXPECT_EQ(user2.showBox("Go on?", 4, "T"), vbYes);
    // The Yes was used by the box, so only the pick is reported.
    EXPECT_EQ(user2.check(), "answer left over: pick \"/tmp/x.txt\"\n");
}

// Queued answers are taken in order and must be of the kind asked for: a pick cannot answer a box
// and an OK cannot answer a dialog; each misfit adds one failure.
TEST(ScriptedUser, WrongKindOfAnswerFails) {
    ScriptedUser user;
    user.pick("/a.txt");
    EXPECT_THROW(user.showBox("Q", 0, "T"), ScriptFailure);
    user.answer(BoxAnswer::OK);
    EXPECT_THROW(user.showDialog("Pick", {}, false), ScriptFailure);
    EXPECT_EQ(user.failures().size(), 2u);
}

// Lenient mode answers from the box's default button: 64 gives OK, 3 + 32 its first button Yes,
// and 4 + 256 gives No because 256 makes the second button the default. A dialog comes back empty.
// All four are logged, and the boxes are marked as not scripted.
TEST(ScriptedUser, LenientModeTakesTheDefaultButtonAndLogsIt) {
    ScriptedUser user(ScriptedUser::Mode::Lenient);
    EXPECT_EQ(user.showBox("A", 64, "T"), vbOK);
    EXPECT_EQ(user.showBox("B", 3 + 32, "T"), vbYes);
    EXPECT_EQ(user.showBox("C", 4 + 256, "T"), vbNo);  // second button is the default
    EXPECT_FALSE(user.showDialog("Pick", {}, false).has_value());
    EXPECT_EQ(user.log().size(), 4u);
    EXPECT_EQ(user.check(), "");
    EXPECT_FALSE(user.boxes()[0].scripted);
}

// ---- the application ------------------------------------------------------------------

class AppTest : public ::testing::Test {
protected:
    // Declared before app because app binds to it in its initialiser, and members are built in
    // declaration order.
    ScriptedUser user;
    MemApplication app{user};
};

// The bus depth is 1 while the box is up and 0 after, even when the box throws.
TEST_F(AppTest, MessageBoxIsModalAndTakesItsStyleAsANumberOrText) {
    int depthInside = -1;
    user.setBoxObserver([&](const BoxRecord&) { depthInside = app.bus().depth(); });
    user.answer(BoxAnswer::OK);
    // The style given as the text "48" is recorded as the number 48.
    EXPECT_EQ(app.msgBox("Check the input.", Variant("48"), "Quorvane Technologies"), vbOK);
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(app.bus().depth(), 0);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].style, 48);
    EXPECT_EQ(user.boxes()[0].title, "Quorvane Technologies");
    // A failing box leaves the modal state too.
    EXPECT_THROW(app.msgBox("Unexpected", 0, "T"), ScriptFailure);
    EXPECT_EQ(app.bus().depth(), 0);
}

// show() returns -1 when a file is chosen and 0 on cancel; after a cancel nothing is selected, and
// asking for item 1 raises 5. Both shows are recorded, each with the settings at the time.
TEST_F(AppTest, FileDialogRecordsItsSettingsAndTheChoice) {
    host::FileDialog& d = app.fileDialog(host::msoFileDialogFilePicker);
    d.setTitle("Select the reactions file");
    d.clearFilters();
    d.addFilter("Excel files", "*.xlsx; *.xls", 1);
    // A filter added at position 1 goes in front, so "*.txt" ends up first in the record.
    d.addFilter("Text files", "*.txt", 1);  // placed first
    d.setAllowMultiSelect(false);
    user.pick("/data/r.txt");
    user.cancelDialog();
    EXPECT_EQ(d.show(), -1);
    EXPECT_EQ(d.selectedItem(1), "/data/r.txt");
    EXPECT_EQ(d.show(), 0);
    EXPECT_EQ(d.selectedCount(), 0);
    EXPECT_EQ(errorOf([&] { (void)d.selectedItem(1); }), 5);
    ASSERT_EQ(user.dialogs().size(), 2u);
    const DialogRecord& r = user.dialogs()[0];
    EXPECT_EQ(r.title, "Select the reactions file");
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].pattern, "*.txt");
    EXPECT_FALSE(r.multiSelect);
    // Only the picker type is accepted; asking for the dialog type 1 raises 5.
    EXPECT_EQ(errorOf([&] { app.fileDialog(1); }), 5);
}

// The bars are found under the names written in these different cases. A removed bar, or an
// unknown one such as "Standard", raises 5 on both reading and writing.
TEST_F(AppTest, CommandBarsByNameAndAMissingOneRaises) {
    for (const char* name : {"Ply", "control toolbox", "WORKBOOK TABS"}) {
        app.setCommandBarEnabled(name, false);
        EXPECT_FALSE(app.commandBarEnabled(name)) << name;
    }
    app.removeCommandBar("Ply");
    EXPECT_EQ(errorOf([&] { app.setCommandBarEnabled("Ply", true); }), 5);
    EXPECT_EQ(errorOf([&] { (void)app.commandBarEnabled("Standard"); }), 5);
}

// Only SHOW.TOOLBAR("Ribbon", True or False) is understood, in any case and with free spacing; any
// other text, trailing words included, raises 1004 and leaves the ribbon as it was.
TEST_F(AppTest, OnlyTheRibbonMacroIsUnderstood) {
    struct Case {
        const char* text;
        int ribbon;  // -1: rejected
    } cases[] = {
        {"SHOW.TOOLBAR(\"Ribbon\", False)", 0},
        {"SHOW.TOOLBAR(\"Ribbon\",True)", 1},
        {"  show.toolbar( \"Ribbon\" , false )  ", 0},
        {"SHOW.TOOLBAR(\"Ribbon\", Maybe)", -1},
        {"SHOW.TOOLBAR(\"Standard\", True)", -1},
        {"SHOW.TOOLBAR(\"Ribbon\", True) x", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The ribbon is shown again before each case, so a rejected text can be seen to leave it
        // visible.
        app.executeExcel4Macro("SHOW.TOOLBAR(\"Ribbon\", True)");
        if (c.ribbon < 0) {
            EXPECT_EQ(errorOf([&] { app.executeExcel4Macro(c.text); }), 1004);
            EXPECT_TRUE(app.ribbonVisible());
        } else {
            app.executeExcel4Macro(c.text);
            EXPECT_EQ(app.ribbonVisible(), c.ribbon == 1);
        }
    }
}

// Window members work while a window is active and raise 91 once there is none.
TEST_F(AppTest, WithoutAnActiveWindowItsMembersRaise91) {
    app.setDisplayHeadings(false);
    EXPECT_FALSE(app.displayHeadings());
    app.setHasActiveWindow(false);
    EXPECT_FALSE(app.hasActiveWindow());
    EXPECT_EQ(errorOf([&] { (void)app.displayHeadings(); }), 91);
    EXPECT_EQ(errorOf([&] { app.setDisplayGridlines(true); }), 91);
}

// The usable size is given in points, pixels × 72 ÷ DPI: 1920 px at 96 DPI gives 1440, and 2880 ×
// 1620 px at 144 DPI gives 1440 × 810. A not-found screen is recorded as such, and the handle
// stays non-zero.
TEST_F(AppTest, UsableSizeFollowsTheScreen) {
    EXPECT_DOUBLE_EQ(app.usableWidth(), 1440);  // 1920 px at 96 DPI
    EXPECT_DOUBLE_EQ(app.usableHeight(), 780);
    host::ScreenMetrics m;
    m.workRight = 2880;
    m.workBottom = 1620;
    m.dpiX = m.dpiY = 144;
    app.setScreenMetrics(m);
    EXPECT_DOUBLE_EQ(app.usableWidth(), 1440);
    EXPECT_DOUBLE_EQ(app.usableHeight(), 810);
    m.found = false;
    app.setScreenMetrics(m);
    EXPECT_FALSE(app.screenMetrics().found);
    EXPECT_NE(app.hwnd(), 0);
}

// A timer is cancelled by passing false; the cancel matched "Gone" at 3 through "GONE" at 3.0001,
// so both name case and a small time difference are tolerated, and a second cancel raises 1004
// since no match is left. wait(2.5) runs Early at 2 and leaves the clock at 2.5; runTimers then
// runs Late and returns the count, 1.
TEST_F(AppTest, TimersRunInTimeOrderAndCancellingRemovesTheMatchingOne) {
    std::vector<std::string> called;
    app.bus().setDispatch([&](const std::string& name, std::vector<Variant>& args) {
        EXPECT_TRUE(args.empty());
        // Each call is recorded as name@time, so both order and firing time are checked.
        called.push_back(name + "@" + std::to_string(static_cast<int>(app.now())));
        return true;
    });
    app.onTime(5, "Late");
    app.onTime(2, "Early");
    app.onTime(3, "Gone");
    app.onTime(3.0001, "GONE", false);  // the same call, as the engine may round it
    EXPECT_EQ(errorOf([&] { app.onTime(3, "Gone", false); }), 1004);
    app.wait(2.5);
    EXPECT_EQ(called, (std::vector<std::string>{"Early@2"}));
    EXPECT_DOUBLE_EQ(app.now(), 2.5);
    EXPECT_EQ(app.runTimers(), 1);
    EXPECT_EQ(called.back(), "Late@5");
    EXPECT_TRUE(app.pendingTimers().empty());
}

// A timer due inside an event, or inside a box opened from it, waits; it runs once the outermost
// raise returns.
TEST_F(AppTest, TimersWaitWhileAnEventOrABoxIsOpen) {
    int ran = 0;
    app.bus().setDispatch([&](const std::string& name, std::vector<Variant>&) {
        if (name == "T") ++ran;
        if (name == "Outer") {
            app.onTime(app.now() + 1, "T");
            EXPECT_EQ(app.runTimers(), 0);  // inside an event
            user.answer(BoxAnswer::OK);
            // The observer fires while the box is open, so runTimers must still refuse to run
            // anything there.
            user.setBoxObserver([&](const BoxRecord&) { EXPECT_EQ(app.runTimers(), 0); });
            app.msgBox("Wait", 64, "T");
            EXPECT_EQ(ran, 0);
        }
        return true;
    });
    std::vector<Variant> args;
    app.bus().raise(EventKind::Control, "Outer", args);
    EXPECT_EQ(ran, 1);  // ran when the outer event returned
}

// Both a missing path and an unknown file kind raise 1004. The process id keeps temporary names
// from clashing between parallel runs.
TEST_F(AppTest, OpeningAMissingOrUnknownFileRaises1004) {
    EXPECT_EQ(errorOf([&] { app.openWorkbook("/no/such/book.xlsx", true); }), 1004);
    const fs::path f = fs::temp_directory_path() / ("kb_app_test_" + std::to_string(getpid()) + ".abc");
    std::ofstream(f) << "x";
    EXPECT_EQ(errorOf([&] { app.openWorkbook(f.string(), true); }), 1004);
    fs::remove(f);
}

// The program's workbook is a source folder or a file a loader reads; the
// loader gets the program's bus, and the pages the workbook carries become
// the forms.
TEST_F(AppTest, TheProgramsWorkbookOpensFromAnyRegisteredKind) {
    // Before a loader is registered, the existing .kbx file fails with "cannot be opened", not
    // with "neither a folder nor a file".
    const fs::path f = fs::temp_directory_path() / ("kb_app_program_" + std::to_string(getpid()) + ".kbx");
    std::ofstream(f) << "x";
    struct Case {
        std::string path;
        const char* message;
    };
    for (const Case& c : {Case{"/no/such/book.xlsx", "is neither a workbook source folder nor a workbook file"},
                          Case{f.string(), "workbook files of this kind cannot be opened"}}) {
        SCOPED_TRACE(c.path);
        try {
            app.openProgramWorkbook(c.path);
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EventBus* busSeen = nullptr;
    // The registered loader gets the application's own bus; it builds a one-sheet workbook
    // carrying the test book's pages, which then become the form catalogue.
    app.setLoader(".kbx", [&](MemApplication& a, EventBus& bus, const std::string& path, bool) {
        busSeen = &bus;
        auto wb = std::make_unique<MemWorkbook>(a, bus, path, "Program.kbx");
        wb->addSheet("Main");
        wb->setPages(loadWorkbookSource(a, bus, kTestBook, false).pages);
        return wb;
    });
    MemWorkbook& wb = app.openProgramWorkbook(f.string());
    EXPECT_EQ(busSeen, &app.bus());
    EXPECT_EQ(app.thisMemWorkbook(), &wb);
    EXPECT_EQ(app.activeMemWorkbook(), &wb);
    EXPECT_NE(app.memUserForms().catalogue().find("fmTest"), nullptr);
    fs::remove(f);
}

// ---- workbook sources -----------------------------------------------------------------

TEST(WorkbookSource, TheTestBookLoadsWithSheetsControlsAndPages) {
    ScriptedUser user;
    MemApplication app(user);
    // The last argument is false here, as in every call in this file.
    WorkbookSource src = loadWorkbookSource(app, app.bus(), kTestBook, false);
    MemWorkbook& wb = *src.workbook;
    EXPECT_EQ(wb.name(), "TestBook.xlsm");
    EXPECT_EQ(wb.path(), "");
    ASSERT_EQ(wb.sheetCount(), 3);
    EXPECT_EQ(wb.sheet(1).codeName(), "shData");
    EXPECT_EQ(wb.sheet(2).name(), "Input");
    // The third sheet is hidden, while the first is the active one.
    EXPECT_EQ(wb.sheet(3).visible(), host::xlSheetHidden);
    EXPECT_EQ(wb.activeSheet(), &wb.sheet(1));
    EXPECT_EQ(wb.sheet("Input").control("txtPath").typeName(), "TextBox");
    EXPECT_EQ(CStr(wb.sheet("Data").range("B2")->value()), "12.5");
    // A freshly loaded book counts as saved.
    EXPECT_TRUE(wb.saved());
    ASSERT_NE(src.pages.find("fmTest"), nullptr);
    // The workbook carries its pages too.
    EXPECT_EQ(wb.pages().classNames(), src.pages.classNames());
}

// Tables made at build time stand in for a sheet's data: a sheet whose
// "<name>.sheet" lies in the overlay folder takes that file, whether the
// manifest names data for it or not; other sheets keep theirs.
TEST(WorkbookSource, AnOverlayFileReplacesASheetsData) {
    // Table A has manifest data and an overlay file: the overlay wins, so A1 is 1.5 and a.sheet's
    // B2 is gone, leaving 1 cell. Table B gets its data only from the overlay. Own has no overlay
    // file and keeps own.sheet. Stray.sheet is not sheet data and names no sheet, yet the load
    // still succeeds.
    const fs::path dir = fs::temp_directory_path() / ("kb_overlay_test_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "gen");
    std::ofstream(dir / kManifestName) << "sheet \"Table A\" data=a.sheet\nsheet \"Table B\"\nsheet \"Own\" data=own.sheet\n";
    std::ofstream(dir / "a.sheet") << "sheetdata 1\nA1 \"from the manifest\"\nB2 7\n";
    std::ofstream(dir / "own.sheet") << "sheetdata 1\nA1 \"own\"\n";
    std::ofstream(dir / "gen" / "Table A.sheet") << "sheetdata 1\nA1 1.5\n";
    std::ofstream(dir / "gen" / "Table B.sheet") << "sheetdata 1\nA1 \"generated\"\n";
    std::ofstream(dir / "gen" / "Stray.sheet") << "not sheet data at all\n";

    ScriptedUser user;
    MemApplication app(user);
    WorkbookSource src = loadWorkbookSource(app, app.bus(), dir.string(), false, (dir / "gen").string());
    struct Want {
        const char* sheet;
        const char* a1;
        std::size_t cells;
    };
    for (const Want& w : {Want{"Table A", "1.5", 1}, Want{"Table B", "generated", 1}, Want{"Own", "own", 1}}) {
        SCOPED_TRACE(w.sheet);
        MemSheet* s = src.workbook->findSheet(w.sheet);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(CStr(s->content().value(1, 1)), w.a1);
        EXPECT_EQ(s->content().cells.size(), w.cells);
    }
    try {
        // An overlay path that does not exist is refused as not a folder.
        loadWorkbookSource(app, app.bus(), dir.string(), false, (dir / "missing").string());
        ADD_FAILURE() << "no error";
    } catch (const WorkbookSourceError& e) {
        EXPECT_NE(std::string(e.what()).find("the overlay is not a folder"), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}

// "Held open" is what a test marks, or what the probe (the file system
// where the file adapters are built) says.
TEST_F(AppTest, AFileIsHeldOpenWhenMarkedOrWhenTheProbeSaysSo) {
    // The probe is asked only about paths without a mark: marked.dxf is settled by its mark, so
    // the probe sees only locked.dxf and free.dxf. Once the probe is cleared, only the mark
    // counts.
    std::vector<std::string> asked;
    app.setFileProbe([&](const std::string& path) {
        asked.push_back(path);
        return path == "/data/locked.dxf";
    });
    app.setFileHeldOpen("/data/marked.dxf", true);
    struct Case {
        const char* path;
        bool held;
    };
    for (const Case& c : {Case{"/data/locked.dxf", true}, Case{"/data/marked.dxf", true}, Case{"/data/free.dxf", false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(app.fileHeldOpen(c.path), c.held);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"/data/locked.dxf", "/data/free.dxf"}));
    app.setFileProbe(nullptr);
    EXPECT_FALSE(app.fileHeldOpen("/data/locked.dxf"));
    EXPECT_TRUE(app.fileHeldOpen("/data/marked.dxf"));
}

// Faults tied to a line name workbook.txt with that line; faults about the whole book, such as no
// visible sheet or no sheet at all, carry none. "A" and "a" clash, so names that differ only in
// case cannot both be added.
TEST(WorkbookSource, FaultsNameTheManifestLine) {
    struct Case {
        const char* manifest;
        const char* message;
    } cases[] = {
        {"sheet \"A\" code=shA\nsheet \"B\" colour=red\n", "workbook.txt:2: unknown option colour"},
        {"sheet \"A\" visible=hidden\n", "no sheet is visible"},
        {"sheet \"A\"\nsheet \"B\" visible=hidden\nactive \"B\"\n", "workbook.txt:3: the active sheet is hidden"},
        {"sheet \"A\" data=missing.sheet\n", "workbook.txt:1: no sheet data"},
        {"sheet \"A\"\nsheet \"a\"\n", "workbook.txt:2: the sheet \"a\" cannot be added"},
        {"sheets \"A\"\n", "workbook.txt:1: unknown item sheets"},
        {"sheet \"A\n", "workbook.txt:1: a quoted text is not closed"},
        {"# nothing\n", "the workbook has no sheet"},
    };
    // One folder is reused, emptied and given a new manifest for each case.
    const fs::path dir = fs::temp_directory_path() / ("kb_wbsource_test_" + std::to_string(getpid()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manifest);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / kManifestName) << c.manifest;
        ScriptedUser user;
        MemApplication app(user);
        try {
            loadWorkbookSource(app, app.bus(), dir.string(), false);
            ADD_FAILURE() << "no error";
        } catch (const WorkbookSourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    fs::remove_all(dir);
}

// ---- sessions with the test library ---------------------------------------------------------

class TestLibSession : public ::testing::Test {
protected:
    // An empty library path fails at once. Each test then starts with the test book open, the
    // library loaded and its log empty.
    void SetUp() override {
        ASSERT_STRNE(KB_TESTLIB, "");
        session.openWorkbook(kTestBook);
        session.load(KB_TESTLIB);
        std::vector<Variant> none;
        session.library()->call("TestLib_ClearLog", none);
    }
    // Every session test must end with no queued answer left over and no failure recorded.
    void TearDown() override { EXPECT_EQ(session.user().check(), ""); }
    // Until startUp, events reach no handler; raising Open then runs the library's open sequence.
    void start() {
        session.startUp();
        session.raiseOpen();
    }
    std::string log() {
        std::vector<Variant> none;
        Variant r;
        session.library()->call("TestLib_ReadLog", none, &r);
        // "?" marks a log call that returned no text.
        return r.isString() ? r.stringValue() : "?";
    }
    void clearLog() {
        std::vector<Variant> none;
        session.library()->call("TestLib_ClearLog", none);
    }
    MemWorkbook& wb() { return *session.workbook(); }
    std::string cell(const char* sheet, const char* a1) { return CStr(wb().sheet(sheet).range(a1)->value()); }
    MemUserForm& page() { return session.app().memUserForms().memForm("fmTest"); }
    MemControl& ctl(const char* name) { return page().memControl(name); }

    Session session;
};

TEST_F(TestLibSession, AnEventBeforeStartUpDoesNothing) {
    // The raise is reported as handled even though nothing reaches the library before startUp.
    std::vector<Variant> args{Variant(static_cast<Object*>(&wb()))};
    EXPECT_TRUE(session.app().bus().raise(EventKind::WorkbookOrSheet, "Workbook_Open", args));
    EXPECT_EQ(log(), "");
    EXPECT_EQ(cell("Data", "A1"), "");
    start();
    EXPECT_EQ(log(), "Workbook_Open|fmTest_UserForm_Initialize|fmTest_UserForm_Activate|Workbook_Activate");
    EXPECT_EQ(cell("Data", "A1"), "opened");
    EXPECT_TRUE(page().visible());
}

// Values assigned in code raise their controls' handlers inside the click, between its begin and
// end; assigning the same values again raises nothing.
TEST_F(TestLibSession, AssignmentsFromCodeRunTheirHandlersInside) {
    start();
    clearLog();
    ctl("cmdGo").userClick();
    EXPECT_EQ(log(),
              "fmTest_cmdGo_Click:begin|fmTest_chkA_Click:True|fmTest_optTwo_Click|fmTest_txtName_Change:0.65|"
              "fmTest_cmdGo_Click:end");
    clearLog();
    ctl("cmdGo").userClick();  // the same values again: nothing changes, nothing is raised
    EXPECT_EQ(log(), "fmTest_cmdGo_Click:begin|fmTest_cmdGo_Click:end");
    EXPECT_EQ(cell("Data", "A2"), "True");
}

// cmdCancel leaves no timer pending. cmdTimer's timer runs only after its handler returns: the
// handler saw A7 still pending, the timer then wrote A6, and the clock moved on by 1.
TEST_F(TestLibSession, ATimerRunsAfterTheEventReturnsAndACancelledOneNever) {
    start();
    clearLog();
    ctl("cmdCancel").userClick();
    EXPECT_EQ(log(), "fmTest_cmdCancel_Click");
    EXPECT_TRUE(session.app().pendingTimers().empty());
    const double before = session.app().now();
    ctl("cmdTimer").userClick();
    EXPECT_EQ(log(), "fmTest_cmdCancel_Click|fmTest_cmdTimer_Click|TestTimer");
    EXPECT_EQ(cell("Data", "A7"), "pending");  // not yet run inside the handler
    EXPECT_EQ(cell("Data", "A6"), "timer ran");
    EXPECT_DOUBLE_EQ(session.app().now(), before + 1);
}

TEST_F(TestLibSession, ATimerNeverRunsInsideAModalBox) {
    start();
    clearLog();
    session.user().answer(BoxAnswer::OK);
    // Waiting inside the box carries the clock past the timer's due time, so only the modal rule
    // keeps the timer from running there.
    session.user().setBoxObserver([&](const BoxRecord&) { session.app().wait(10); });
    ctl("cmdModal").userClick();
    // The handler read A6 after its box: still empty; the timer ran after.
    EXPECT_EQ(log(), "fmTest_cmdModal_Click:|TestTimer");
}

TEST_F(TestLibSession, AnUnexpectedBoxFailsTheTest) {
    start();
    ctl("cmdAsk").userClick();
    // takeProblems removes the report, so TearDown's check passes once the failure has been
    // checked here.
    const std::string problems = session.user().takeProblems();
    EXPECT_NE(problems.find("unexpected message box \"Proceed?\" (style 35)"), std::string::npos) << problems;
    EXPECT_EQ(cell("Data", "A4"), "");  // the handler stopped at the box
}

// cmdEvents works with events off: the page and control handlers are still logged, while workbook
// and sheet events are not. Events are on again when it returns.
TEST_F(TestLibSession, EventsOffSilencesWorkbookAndSheetEventsOnly) {
    start();
    ctl("chkA").setValue(Variant(true));
    clearLog();
    ctl("cmdEvents").userClick();
    EXPECT_EQ(log(), "fmTest_chkA_Click:False|shInput_chkSheet_Click:True|fmTest_cmdEvents_Click:end");
    EXPECT_EQ(wb().activeSheet()->name(), "Data");
    EXPECT_TRUE(session.app().enableEvents());
}

// A handler that swallows its error still reports the procedure, the step and error number 9 to
// the host.
TEST_F(TestLibSession, SwallowedErrorsReachTheHost) {
    start();
    ctl("cmdFail").userClick();
    ASSERT_EQ(session.app().swallowedErrors().size(), 1u);
    const SwallowedRecord& e = session.app().swallowedErrors()[0];
    EXPECT_EQ(e.procedure, "cmdFail_Click");
    EXPECT_EQ(e.step, "read Missing!A1");
    EXPECT_EQ(e.number, 9);
}

// While C1 holds "keep", the BeforeClose handler refuses. Once it is emptied, the changed book
// prompts to save and No closes it; BeforeClose runs on both tries and Deactivate once, after
// which no workbook is active.
TEST_F(TestLibSession, ClosingAsksToSaveAChangedWorkbookAfterBeforeCloseAndDeactivate) {
    start();
    clearLog();
    wb().sheet("Data").range("C1")->setValue(Variant("keep"));
    wb().close();  // refused by the handler
    EXPECT_FALSE(wb().closed());
    wb().sheet("Data").range("C1")->setValue(Variant(""));
    session.user().answer(BoxAnswer::No);
    wb().close();
    EXPECT_TRUE(wb().closed());
    EXPECT_EQ(log(), "Workbook_BeforeClose|Workbook_BeforeClose|Workbook_Deactivate");
    ASSERT_EQ(session.user().boxes().size(), 1u);
    EXPECT_EQ(session.user().boxes()[0].prompt, "Do you want to save the changes you made to 'TestBook.xlsm'?");
    EXPECT_EQ(session.app().activeWorkbook(), nullptr);
}

TEST_F(TestLibSession, AnotherWorkbookTakesTheFocusAndGivesItBackWithoutReachingTheLibrary) {
    start();
    clearLog();
    // The trailing slash makes the same source open as a second workbook, which takes the focus
    // while the program's workbook stays thisWorkbook.
    host::Workbook& other = session.app().openWorkbook(kTestBook + "/", true);
    EXPECT_EQ(session.app().activeWorkbook(), &other);
    EXPECT_EQ(session.app().thisWorkbook(), &wb());
    // Its own sheet events go nowhere (its code names match the program's).
    other.sheet("Input").activate();
    other.close(false);
    EXPECT_EQ(session.app().activeWorkbook(), &wb());
    // Only the program workbook's own deactivate and activate reach the library.
    EXPECT_EQ(log(), "Workbook_Deactivate|Workbook_Activate");
}

TEST_F(TestLibSession, AScriptDrivesThePageAndTheSheets) {
    start();
    clearLog();
    std::ostringstream out;
    ScriptPlayer player(session);
    player.setOutput(&out, false);
    player.play(R"(# a short session
type fmTest.txtName "Pier 1"
select fmTest.cmbUnit "tonne, metric"
tick fmTest.chkA on
tick fmTest.optTwo on
answer Yes
click fmTest.cmdAsk
expect-box "Proceed?" 35 "Test"
expect-cell "Data" A4 "6"
activate "Input"
pick "/data/reactions.txt"
mousedown "Input".txtPath 1 0 3.5 4
expect-control "Input".txtPath "/data/reactions.txt"
tick "Input".chkSheet on
expect-cell "Data" A3 "True"
answer close
close-box fmTest
expect-visible fmTest
tick fmTest.chkA off
close-box fmTest
expect-hidden fmTest
activate "Data"
enter "Data" B3 "0.30"
select-cell "Data" B4
expect-cell "Data" B3 "0.3"
expect-swallowed 0
)",
                "session");
    // The streamed message is built only when the check fails, so reading failures()[0] happens
    // only when the list has an entry.
    EXPECT_TRUE(player.failures().empty()) << player.failures()[0];
    EXPECT_EQ(log(),
              "fmTest_txtName_Change:Pier 1|fmTest_txtName_AfterUpdate|fmTest_cmbUnit_Change:tonne, metric|"
              "fmTest_chkA_Click:True|fmTest_optTwo_Click|fmTest_cmdAsk_Click:6|"
              "shInput_Worksheet_Activate|Workbook_SheetActivate:Input|shInput_txtPath_MouseDown:1|"
              "shInput_chkSheet_Click:True|fmTest_UserForm_QueryClose:0|fmTest_chkA_Click:False|"
              "fmTest_UserForm_QueryClose:0|fmTest_UserForm_Terminate|shData_Worksheet_Activate|"
              "Workbook_SheetActivate:Data|shData_Worksheet_SelectionChange:$B$3|shData_Worksheet_Change:$B$3|"
              "Workbook_SheetChange:Data!$B$3|shData_Worksheet_SelectionChange:$B$4");
    // The player's output records the refused close box and its OK answer.
    EXPECT_NE(out.str().find("box 64 \"Test\": \"Untick the box first.\" -> OK"), std::string::npos) << out.str();
}

TEST_F(TestLibSession, AnswersAtTheHeadOfAScriptAreForBoxesAtOpen) {
    wb().sheet("Data").range("D2")->setValue(Variant("greet"));
    const std::string script = "# greeting\nanswer close\n\nexpect-box \"Welcome.\" 64\nanswer OK\n";
    ScriptPlayer player(session);
    const int from = player.queueLeadingAnswers(script, "t");
    EXPECT_EQ(from, 4);
    start();
    player.play(script, "t", from);
    EXPECT_TRUE(player.failures().empty());
    EXPECT_EQ(session.user().takeProblems(), "answer left over: answer OK (t:5)\n");
}

// Script faults throw ScriptError with a "t:<line>:" prefix; rfind(message, 0) == 0 tests that the
// text starts with the expected message.
TEST_F(TestLibSession, ScriptFaultsNameTheLine) {
    start();
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 1\nfly away\n", "t:2: unknown action fly"},
        {"click fmTest.cmdNope\n", "t:1: no control cmdNope on the page fmTest"},
        {"click fmNone.cmdGo\n", "t:1: the page fmNone is not loaded"},
        {"click fmTest.cmdOff\n", "t:1: error 1004"},
        {"select fmTest.cmbUnit \"lb\"\n", "t:1: \"lb\" is not in the list of cmbUnit"},
        {"type \"Input\".txtPath \"x\"\n", "t:1: the sheet \"Input\" is not the active sheet"},
        {"activate \"Spare\"\n", "t:1: the sheet \"Spare\" is hidden"},
        {"\n\ntype fmTest.txtName \"open\n", "t:3: a quoted text is not closed"},
        {"answer Maybe\n", "t:1: unknown answer Maybe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptPlayer player(session);
        try {
            player.play(c.script, "t");
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// Values bound for 16-bit integers must lie within -32768 to 32767; 1e39 and nan are refused as
// numbers, inf as seconds, and counts must be whole and not negative. A bad word is quoted to its
// first 40 characters followed by "...", and control bytes are shown escaped, such as \x1B.
TEST_F(TestLibSession, ScriptNumbersAreCheckedBeforeTheyBecomeIntegers) {
    start();
    const std::string longWord(5000, 'x');
    struct Case {
        std::string script;
        std::string message;
    } cases[] = {
        {"mousedown fmTest.txtName 1e20 0 1 1\n", "t:1: expected a number from -32768 to 32767, not 1e20"},
        {"mousedown fmTest.txtName 1 -32769 1 1\n", "t:1: expected a number from -32768 to 32767, not -32769"},
        {"mousedown fmTest.txtName 1 0 1e39 1\n", "t:1: expected a number, not 1e39"},
        {"mousedown fmTest.txtName 1 0 1 nan\n", "t:1: expected a number, not nan"},
        {"expect-box \"x\" 1e20\n", "t:1: expected a style number, not 1e20"},
        {"expect-swallowed -1\n", "t:1: expected a count (a whole number, 0 or more), not -1"},
        {"expect-swallowed 1.5\n", "t:1: expected a count (a whole number, 0 or more), not 1.5"},
        {"wait inf\n", "t:1: expected seconds, not inf"},
        // A bad line is quoted short and escaped.
        {"answer " + longWord + "\n", "t:1: unknown answer \"" + std::string(40, 'x') + "\"..."},
        {"answer \"\x1b[2Jcls\"\n", "t:1: unknown answer \"\\x1B[2Jcls\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 60));
        ScriptPlayer player(session);
        try {
            player.play(c.script, "t");
            ADD_FAILURE() << "no error";
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// A folder is refused, and so is a file of (1 << 20) + 1 bytes, one byte over 1 MiB.
TEST(ScriptFiles, AFolderOrAnOversizedScriptIsRefused) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kbscript" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    try {
        ScriptPlayer::readFile(dir.string());
        ADD_FAILURE() << "a folder was read";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.message(), "is a folder, not a script");
    }
    const std::string big = (dir / "big.kbs").string();
    std::ofstream(big) << std::string((1 << 20) + 1, '#');
    try {
        ScriptPlayer::readFile(big);
        ADD_FAILURE() << "an oversized script was read";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.message(), "the script is larger than 1 MiB");
    }
    std::filesystem::remove_all(dir);
}

// Typed text is decoded as UTF-8 (a malformed byte becomes U+FFFD); a text
// longer than a box holds is refused as it is typed, and from code too.
TEST_F(TestLibSession, TypedTextIsValidUtf8AndNoLongerThanABoxHolds) {
    start();
    ScriptPlayer player(session);
    // The four bytes become three U+FFFD and "(": 0xFF and 0xFE are each invalid, and 0xC3 is cut
    // short by the "(" that follows.
    player.play("type fmTest.txtName \"\xFF\xFE\xC3\x28\"\n", "t");
    EXPECT_EQ(ctl("txtName").text(), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD(");
    // 32767 characters fit; one more is refused with 1004 and the box keeps its old text. Setting
    // the text from code or writing the cell is refused the same way.
    const std::string longest(32767, 'a');
    player.play("type fmTest.txtName \"" + longest + "\"\n", "t");
    EXPECT_EQ(ctl("txtName").text(), longest);
    try {
        player.play("type fmTest.txtName \"" + longest + "b\"\n", "t");
        ADD_FAILURE() << "a text too long was typed";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.message(),
                  "error 1004: Cannot type into 'txtName': the text is longer than the 32767 characters a box holds");
    }
    EXPECT_EQ(ctl("txtName").text(), longest);
    EXPECT_EQ(errorOf([&] { ctl("txtName").setText(longest + "b"); }), 1004);
    EXPECT_EQ(errorOf([&] { wb().sheet("Data").range("A1")->setValue(Variant(longest + "b")); }), 1004);
    wb().sheet("Data").range("A1")->setValue(Variant(longest));
    EXPECT_EQ(cell("Data", "A1"), longest);
}

// Failed expectations are recorded with their script line instead of thrown, so all three are
// checked and play goes on to the end.
TEST_F(TestLibSession, FailedExpectationsAreRecordedAndPlayGoesOn) {
    start();
    ScriptPlayer player(session);
    player.play("expect-cell \"Data\" A1 \"closed\"\nexpect-box \"Hello\"\nexpect-hidden fmTest\n", "t");
    ASSERT_EQ(player.failures().size(), 3u);
    EXPECT_EQ(player.failures()[0], "t:1: \"Data\"!A1 holds \"opened\", expected \"closed\"");
    EXPECT_EQ(player.failures()[1], "t:2: expected the box \"Hello\", but no further box was shown");
    EXPECT_EQ(player.failures()[2], "t:3: the page fmTest is shown");
}

}  // namespace
}  // namespace kb::mem
