// The message service: the box, the answer, and what each procedure does
// with it (flag, focus, the refocus timer, the page shown).
#include <gtest/gtest.h>

#include <memory>

#include "fixtures/shell/shell_book.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "engine/publics.h"

namespace kb {
namespace {

using mem::BoxAnswer;
using shelltest::DeliverableShell;
using shelltest::InProcessShell;

// "page.control" for every page (and the reaction sheet) with a focused
// control, joined by ",".
std::string focusState(InProcessShell& s) {
    // Walks the loaded forms in index order, then the reaction sheet, and skips any owner with no
    // focused control. When nothing is focused the result is "", which is what the focus column of
    // the table expects.
    std::string out;
    auto add = [&out](const std::string& owner, const std::string& control) {
        if (control.empty()) return;
        out += (out.empty() ? "" : ",") + owner + "." + control;
    };
    host::UserForms& forms = s.app().userForms();
    for (std::int32_t i = 0; i < forms.count(); ++i)
        add(forms.item(i).typeName(), shelltest::focusedControl(forms.item(i)));
    if (mem::MemControl* c = s.sheet(shell::kReactionSheet).focusedControl()) add(shell::kReactionSheet, c->name());
    return out;
}

// How many errors the procedure swallowed.
int swallowedBy(const mem::MemApplication& app, const std::string& procedure) {
    // Counts only the swallowed errors recorded under the given procedure name.
    int n = 0;
    for (const auto& e : app.swallowedErrors()) n += e.procedure == procedure ? 1 : 0;
    return n;
}

// "Sheet!A1": the active sheet of the program's workbook and its active cell.
std::string whereAmI(mem::MemWorkbook& wb) {
    // The workbook must have an active sheet, since the pointer is used unchecked. The column
    // becomes a single letter 'A' + col - 1, so for example column 1 at row 2 gives "A2".
    mem::MemSheet* s = wb.activeMemSheet();
    auto [row, col] = s->activeCellKey();
    return s->name() + "!" + std::string(1, static_cast<char>('A' + col - 1)) + std::to_string(row);
}

// Joins the values of chkCADDra and chkCADBBS with whether chkCADBBS is enabled, in the form of
// kDrawingOn.
std::string drawingOptions(InProcessShell& s) {
    mem::MemUserForm& mat = s.page(shell::kMaterialsPage);
    return CStr(mat.control("chkCADDra").value()) + "," + CStr(mat.control("chkCADBBS").value()) + "," +
           (mat.control("chkCADBBS").enabled() ? "enabled" : "disabled");
}

// One value per shell procedure under test; callMessage switches on it to make the call with the
// right arguments.
enum class Proc {
    MsgBoxApp,
    DisplayMsg,
    MsgBoxPlain,
    MsgAndFocusNext,
    MsgAndFocusNext2,
    MsgAndRefocus,
    MsgAndGoToSheet,
    MsgAndNextForm,
    MsgAndCADNextForm,
    MsgAndBackToMat,
};

// One table row: what to call, the box style, the scripted answer and the starting flag, then the
// state expected afterwards.
struct MessageCase {
    Proc proc;
    std::int16_t style;
    BoxAnswer answer;
    std::int16_t startFlag;  // gErrorFlag before; callers pass it as the flag or state
    const char* arg;         // page or sheet (focus-next), "page.control" (refocus), sheet, formA|formB
    // Expected:
    std::int16_t flag;
    // Read after the one-second wait, so a focus set by the refocus timer is included.
    const char* focus;        // "page.control" once the host has been idle for a second
    // Read before the wait, while a refocus timer is still pending.
    std::size_t timers;       // host timers pending right after the call
    const char* page;         // the visible page ("" for none)
    const char* where;        // active sheet and cell
    const char* drawing;      // chkCADDra, chkCADBBS, chkCADBBS enabled
};

// The active sheet and cell expected when the procedure moves nothing.
constexpr const char* kMain = "ZIZ Oduvuver!A1";
// The expected drawing options in every row where the procedure leaves them alone.
constexpr const char* kDrawingOn = "True,True,enabled";

// Each row runs in a fresh shell with fmDesCod the only visible page, so the page and where
// columns show only what the procedure itself changed.
const MessageCase kMessageCases[] = {
    // MsgBoxApp and DisplayMsg: only OK clears the flag, whatever it held.
    {Proc::MsgBoxApp, 64, BoxAnswer::OK, 1, "", 0, "", 0, "fmDesCod", kMain, kDrawingOn},
    {Proc::MsgBoxApp, 65, BoxAnswer::OK, 3, "", 0, "", 0, "fmDesCod", kMain, kDrawingOn},
    {Proc::MsgBoxApp, 65, BoxAnswer::Cancel, 1, "", 1, "", 0, "fmDesCod", kMain, kDrawingOn},
    {Proc::DisplayMsg, 48, BoxAnswer::OK, 1, "", 0, "", 0, "fmDesCod", kMain, kDrawingOn},
    {Proc::DisplayMsg, 49, BoxAnswer::Cancel, 3, "", 3, "", 0, "fmDesCod", kMain, kDrawingOn},
    // MsgBoxPlain: nothing after the box.
    {Proc::MsgBoxPlain, 16, BoxAnswer::OK, 1, "", 1, "", 0, "fmDesCod", kMain, kDrawingOn},
    // Focus on the page's Next button after OK only; a sheet can be the page.
    {Proc::MsgAndFocusNext, 16, BoxAnswer::OK, 1, "fmDesCod", 1, "fmDesCod.cmdNex", 0, "fmDesCod", kMain,
     kDrawingOn},
    {Proc::MsgAndFocusNext, 17, BoxAnswer::Cancel, 1, "fmDesCod", 1, "", 0, "fmDesCod", kMain, kDrawingOn},
    {Proc::MsgAndFocusNext, 48, BoxAnswer::OK, 0, "Support Reactions", 0, "Support Reactions.cmdNex", 0,
     "fmDesCod", kMain, kDrawingOn},
    {Proc::MsgAndFocusNext2, 16, BoxAnswer::OK, 0, "fmDesCod", 0, "fmDesCod.cmdNex", 0, "fmDesCod", kMain,
     kDrawingOn},
    // The field gets the focus back one second after OK, through the timer.
    {Proc::MsgAndRefocus, 49, BoxAnswer::OK, 1, "fmDesCod.optDesCodIS", 1, "fmDesCod.optDesCodIS", 1, "fmDesCod",
     kMain, kDrawingOn},
    {Proc::MsgAndRefocus, 65, BoxAnswer::OK, 0, "fmDesCod.optDesCodIS", 0, "fmDesCod.optDesCodIS", 1, "fmDesCod",
     kMain, kDrawingOn},
    {Proc::MsgAndRefocus, 17, BoxAnswer::Cancel, 1, "fmDesCod.optDesCodIS", 1, "", 0, "fmDesCod", kMain,
     kDrawingOn},
    // OK activates the sheet and selects A2; the page stays.
    {Proc::MsgAndGoToSheet, 48, BoxAnswer::OK, 1, "Support Reactions", 1, "", 0, "fmDesCod", "Support Reactions!A2",
     kDrawingOn},
    {Proc::MsgAndGoToSheet, 49, BoxAnswer::Cancel, 1, "Support Reactions", 1, "", 0, "fmDesCod", kMain, kDrawingOn},
    // OK: formB with state 0, else formA, state kept; other answers: formA, 3.
    {Proc::MsgAndNextForm, 65, BoxAnswer::OK, 0, "fmAxe|fmDimInp", 0, "", 0, "fmDimInp", kMain, kDrawingOn},
    {Proc::MsgAndNextForm, 65, BoxAnswer::OK, 1, "fmAxe|fmDimInp", 1, "", 0, "fmAxe", kMain, kDrawingOn},
    {Proc::MsgAndNextForm, 65, BoxAnswer::Cancel, 0, "fmAxe|fmDimInp", 3, "", 0, "fmAxe", kMain, kDrawingOn},
    {Proc::MsgAndNextForm, 36, BoxAnswer::No, 1, "fmAxe|fmDimInp", 3, "", 0, "fmAxe", kMain, kDrawingOn},
    // The materials page's drawing option: OK goes to the layers; a refusal
    // clears the options and names a page that does not exist, so no page
    // stays visible.
    {Proc::MsgAndCADNextForm, 65, BoxAnswer::OK, 0, "fmDes|fmLaySet", 0, "", 0, "fmLaySet", kMain, kDrawingOn},
    {Proc::MsgAndCADNextForm, 65, BoxAnswer::Cancel, 0, "fmDes|fmLaySet", 3, "", 0, "", kMain,
     "False,False,disabled"},
    {Proc::MsgAndCADNextForm, 65, BoxAnswer::Cancel, 1, "fmDimInp|fmLaySet", 3, "", 0, "fmDimInp", kMain,
     "False,False,disabled"},
    // The starter-bar question: the stop flag ends at 1 whatever the answer.
    {Proc::MsgAndBackToMat, 35, BoxAnswer::Yes, 0, "", 1, "fmMat.btn", 0, "fmMat", kMain, kDrawingOn},
    {Proc::MsgAndBackToMat, 35, BoxAnswer::No, 3, "", 1, "fmMat.cmdDef", 0, "fmMat", kMain, kDrawingOn},
    {Proc::MsgAndBackToMat, 35, BoxAnswer::Cancel, 0, "", 1, "", 0, "fmDesCod", kMain, kDrawingOn},
};

// Object* for a page name or a sheet name.
Object* pageOrSheet(InProcessShell& s, const std::string& name) {
    // Looks for a sheet of the program's workbook first; the name is taken as a page only when no
    // such sheet exists.
    if (mem::MemSheet* sheet = s.book().findSheet(name)) return sheet;
    return &s.page(name);
}

// Splits arg at '|'. For example, "fmAxe|fmDimInp" gives formA "fmAxe" and formB "fmDimInp".
// Without a '|', find returns npos, so formA is the whole string and formB is "". gErrorFlag is
// passed as the flag or state so that the test reads the procedure's change from it.
void callMessage(InProcessShell& s, const MessageCase& c) {
    const Variant style(c.style);
    const std::string arg = c.arg;
    const std::string formA = arg.substr(0, arg.find('|'));
    const std::string formB = arg.find('|') == std::string::npos ? "" : arg.substr(arg.find('|') + 1);
    switch (c.proc) {
        case Proc::MsgBoxApp: shell::MsgBoxApp(gMessageText, style, gErrorFlag); break;
        case Proc::DisplayMsg: shell::DisplayMsg(gMessageText, style, gErrorFlag); break;
        case Proc::MsgBoxPlain: shell::MsgBoxPlain(gMessageText, style); break;
        case Proc::MsgAndFocusNext: shell::MsgAndFocusNext(pageOrSheet(s, arg), gMessageText, style); break;
        case Proc::MsgAndFocusNext2: shell::MsgAndFocusNext2(pageOrSheet(s, arg), gMessageText, style); break;
        // The refocus argument is "page.control", for example "fmDesCod.optDesCodIS", split at the
        // dot.
        case Proc::MsgAndRefocus: {
            const auto dot = arg.find('.');
            host::Control& field = s.page(arg.substr(0, dot)).control(arg.substr(dot + 1));
            shell::MsgAndRefocus(gMessageText, style, &field);
            break;
        }
        case Proc::MsgAndGoToSheet: shell::MsgAndGoToSheet(arg, gMessageText, style); break;
        case Proc::MsgAndNextForm: shell::MsgAndNextForm(gMessageText, style, gErrorFlag, formA, formB); break;
        case Proc::MsgAndCADNextForm:
            shell::MsgAndCADNextForm(gMessageText, style, gErrorFlag, formA, formB);
            break;
        case Proc::MsgAndBackToMat:
            // The materials page is passed with nullptr as the second object.
            shell::MsgAndBackToMat(&s.page(shell::kMaterialsPage), nullptr, gMessageText, style);
            break;
    }
}

// For each row the test sets up the shell and calls the procedure. InitMsg gives the box its
// title. Showing the reaction sheet lets the focus-next and go-to-sheet rows use it. The text is
// two lines joined by CrLf, which is why the prompt holds "\r\n". Timers are counted before the
// one-second wait, and none may remain after it.
TEST(ShellMessages, EachProcedureActsOnTheAnswer) {
    int row = 0;
    for (const MessageCase& c : kMessageCases) {
        SCOPED_TRACE("row " + std::to_string(row++) + " (" + c.arg + ")");
        InProcessShell s;
        shell::InitMsg();
        shell::LoadAllForms();
        shell::HideShowForm(0, "fmDesCod");
        s.sheet(shell::kReactionSheet).setVisible(host::xlSheetVisible);
        gErrorFlag = c.startFlag;
        gMessageText = "Line one" + CrLf() + "Line two";
        s.user().answer(c.answer);

        callMessage(s, c);
        EXPECT_EQ(s.app().pendingTimers().size(), c.timers);
        // The refocus timer is due one second after the OK, so this wait lets the host run it.
        s.app().wait(1.0);

        EXPECT_EQ(gErrorFlag, c.flag);
        EXPECT_EQ(focusState(s), c.focus);
        EXPECT_EQ(s.visiblePages(), c.page[0] ? std::vector<std::string>{c.page} : std::vector<std::string>{});
        EXPECT_EQ(whereAmI(s.book()), c.where);
        EXPECT_EQ(drawingOptions(s), c.drawing);
        ASSERT_EQ(s.user().boxes().size(), 1u);
        const mem::BoxRecord& box = s.user().boxes()[0];
        EXPECT_EQ(box.prompt, "Line one\r\nLine two");
        EXPECT_EQ(box.style, c.style);
        EXPECT_EQ(box.title, "Quorvane Technologies");
        // The answer the procedure stores must be the result the scripted box returned.
        EXPECT_EQ(gMessageAnswer, box.result);
        EXPECT_EQ(s.user().check(), "");
        EXPECT_TRUE(s.app().pendingTimers().empty());
    }
}

// Before InitMsg the title is empty. Running InitMsg a second time must leave the same styles and
// title as the first run, in the order the state lambda lists them.
TEST(ShellMessages, InitMsgSetsTitleAndStylesAndCanRunAgain) {
    InProcessShell s;
    // Before the first InitMsg the publics are empty: a plain box has no title.
    s.user().answer(BoxAnswer::OK);
    shell::MsgBoxPlain(Variant("x"), Variant(std::int16_t{64}));
    EXPECT_EQ(s.user().boxes().back().title, "");

    auto state = [] {
        std::vector<Variant> v{gMessageInformation,         gMessageWarning,         gMessageCritical,
                               gMessageInformationOkCancel, gMessageWarningOkCancel, gMessageCriticalOkCancel,
                               gMessageQuestionYesNoCancel, gMessageQuestionYesNo,   Variant(gMessageTitle)};
        return v;
    };
    shell::InitMsg();
    const std::vector<Variant> once = state();
    const std::vector<Variant> expected{Variant(std::int16_t{64}), Variant(std::int16_t{48}),
                                        Variant(std::int16_t{16}), Variant(std::int16_t{65}),
                                        Variant(std::int16_t{49}), Variant(std::int16_t{17}),
                                        Variant(std::int16_t{35}), Variant(std::int16_t{36}),
                                        Variant("Quorvane Technologies")};
    shell::InitMsg();
    const std::vector<Variant> twice = state();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(once[i].identical(expected[i])) << i;
        EXPECT_TRUE(twice[i].identical(expected[i])) << i;
    }
    EXPECT_EQ(s.user().check(), "");
}

// The style arrives as the text "49" and reaches the box as the number 49. The Cancel answer is
// stored as vbCancel and leaves the flag at 1.
TEST(ShellMessages, ButtonsMayArriveAsText) {
    InProcessShell s;
    shell::InitMsg();
    gMessageStyle = "49";
    gErrorFlag = 1;
    s.user().answer(BoxAnswer::Cancel);
    shell::MsgBoxApp(Variant("Check the value."), Variant(gMessageStyle), gErrorFlag);
    ASSERT_EQ(s.user().boxes().size(), 1u);
    EXPECT_EQ(s.user().boxes()[0].style, 49);
    EXPECT_EQ(gMessageAnswer, host::vbCancel);
    EXPECT_EQ(gErrorFlag, 1);
}

// Loads the pages and shows fmProInf. refocusOn queues the answer, then asks for a refocus on one
// of its controls with gMessageCriticalOkCancel.
struct ShellRefocus : ::testing::Test {
    ShellRefocus() {
        shell::InitMsg();
        shell::LoadAllForms();
        shell::HideShowForm(0, "fmProInf");
    }
    void refocusOn(const char* control, BoxAnswer answer) {
        s.user().answer(answer);
        shell::MsgAndRefocus(Variant("Bad value."), gMessageCriticalOkCancel, &s.page("fmProInf").control(control));
    }
    std::string focused() { return shelltest::focusedControl(s.page("fmProInf")); }
    InProcessShell s;
};

// The first OK at 0 s schedules a timer for 1 s, and the second at 0.5 s schedules one for 1.5 s.
// At 1.1 s the first timer has run and focused txtMemDes, the field named last, not the one it was
// set for. At 1.6 s the second timer focuses txtMemDes again, taking the focus back from cmdNex.
TEST_F(ShellRefocus, TwoOksWithinASecondBothFocusTheSecondField) {
    refocusOn("txtProNam", BoxAnswer::OK);
    s.app().wait(0.5);
    refocusOn("txtMemDes", BoxAnswer::OK);
    EXPECT_EQ(s.app().pendingTimers().size(), 2u);
    // The first timer is due at 1 s, the second at 1.5 s.
    s.app().wait(0.6);
    EXPECT_EQ(focused(), "txtMemDes");
    s.page("fmProInf").control("cmdNex").setFocus();
    s.app().wait(0.5);
    EXPECT_EQ(focused(), "txtMemDes");
    EXPECT_EQ(s.app().timersRun(), (std::vector<std::string>{"RefocusAnyControl", "RefocusAnyControl"}));
    EXPECT_EQ(shelltest::swallowedErrors(s.app()), "");
}

// After the OK on cmdNex, the stored parent is the form itself. The later Cancel on txtMemDes
// replaces the parent with its frame fraPro but keeps the name cmdNex, and schedules no timer.
TEST_F(ShellRefocus, CancelTakesTheContainerButNotTheName) {
    refocusOn("cmdNex", BoxAnswer::OK);
    s.app().wait(1.0);
    Object* formItself = &s.page("fmProInf");
    EXPECT_EQ(gRefocusParent, formItself);
    refocusOn("txtMemDes", BoxAnswer::Cancel);
    EXPECT_EQ(gRefocusParent, static_cast<Object*>(&s.page("fmProInf").control("fraPro")));
    EXPECT_EQ(gRefocusControlName, "cmdNex");
    EXPECT_TRUE(s.app().pendingTimers().empty());
}

// CancelOnTime removes all pending refocus timers at once, so after two seconds no field is
// focused.
TEST_F(ShellRefocus, CancelOnTimeCancelsEveryPendingRefocus) {
    // Nothing pending: nothing to cancel, nothing fails.
    shell::CancelOnTime();
    refocusOn("txtProNam", BoxAnswer::OK);
    s.app().wait(0.3);
    refocusOn("txtMemDes", BoxAnswer::OK);
    ASSERT_EQ(s.app().pendingTimers().size(), 2u);
    shell::CancelOnTime();
    EXPECT_TRUE(s.app().pendingTimers().empty());
    s.app().wait(2.0);
    EXPECT_EQ(focused(), "");
    // A refocus that already ran is not cancelled a second time.
    refocusOn("txtProNam", BoxAnswer::OK);
    s.app().wait(1.0);
    // Once the timer has run, CancelOnTime leaves the focus it set.
    shell::CancelOnTime();
    EXPECT_EQ(focused(), "txtProNam");
    EXPECT_EQ(shelltest::swallowedErrors(s.app()), "");
}

// The host runs a timer only when it is idle; the steps below happen within
// one host event (as the close of the workbook does), before it is.
struct WithinOneEvent {
    // Enters a modal state on construction and leaves it on destruction, so no timer runs inside
    // the scope. The destructor also runs when an ASSERT returns from the test early.
    explicit WithinOneEvent(mem::EventBus& b) : bus(b) { bus.enterModal(); }
    ~WithinOneEvent() { bus.leaveModal(); }
    mem::EventBus& bus;
};

// The timer was set for the page that is then unloaded. The fresh instance shown in its place is a
// different object, so the timer runs once without focusing anything on it and without swallowing
// an error.
TEST_F(ShellRefocus, RefocusAfterThePageWasUnloadedDoesNothing) {
    refocusOn("txtMemDes", BoxAnswer::OK);
    mem::MemUserForm* again = nullptr;
    {
        WithinOneEvent event(s.app().bus());
        s.app().userForms().unload(s.page("fmProInf"));
        // A fresh instance of the page is another page: it is not touched
        // either.
        shell::HideShowForm(0, "fmDesCod");
        // Taken after the unload, this reference is to the fresh instance of the page, not the
        // unloaded one.
        again = &s.page("fmProInf");
        shell::HideShowForm(0, "fmProInf");
    }
    ASSERT_EQ(s.app().pendingTimers().size(), 1u);
    s.app().wait(1.0);
    EXPECT_EQ(s.app().timersRun().size(), 1u);
    EXPECT_EQ(shelltest::focusedControl(*again), "");
    EXPECT_EQ(shelltest::swallowedErrors(s.app()), "");
}

// The other workbook becomes the active one on adoption. MsgAndGoToSheet must make the program's
// workbook active and select A2 on its reaction sheet. The other workbook keeps Data active, and
// its reaction sheet keeps A1.
TEST(ShellMessages, ShowsTheSheetOfTheProgramsWorkbookWhenAnotherIsActive) {
    InProcessShell s;
    shell::InitMsg();
    s.sheet(shell::kReactionSheet).setVisible(host::xlSheetVisible);
    auto other = std::make_unique<mem::MemWorkbook>(s.app(), s.app().silentBus(), "", "Other.xlsx");
    mem::MemSheet& otherMain = other->addSheet("Data");
    mem::MemSheet& otherReactions = other->addSheet(shell::kReactionSheet);
    mem::MemWorkbook& otherBook = s.app().adopt(std::move(other), false);
    ASSERT_EQ(s.app().activeWorkbook(), &otherBook);

    s.user().answer(BoxAnswer::OK);
    shell::MsgAndGoToSheet(shell::kReactionSheet, Variant("Import failed."), gMessageWarning);
    EXPECT_EQ(s.app().activeWorkbook(), &s.book());
    EXPECT_EQ(whereAmI(s.book()), "Support Reactions!A2");
    EXPECT_EQ(otherBook.activeMemSheet(), &otherMain);
    EXPECT_EQ(otherReactions.activeCellKey(), (mem::CellKey{1, 1}));
    EXPECT_EQ(shelltest::swallowedErrors(s.app()), "");
}

// A close mode with the starting flag, and what follows: whether a box is shown, the cancel value
// written back and the flag.
struct CloseBoxCase {
    std::int16_t closeMode;
    std::int16_t startFlag;
    // Expected:
    bool box;
    std::int16_t cancel;
    std::int16_t flag;
};

// Only close mode 0 shows the box, sets cancel to kTrue and clears the flag to 0 on OK. Modes 1
// and 2 leave cancel at 0 and the flag at 1, and show no box.
TEST(ShellMessages, OnlyTheUsersCloseBoxIsRefused) {
    const CloseBoxCase cases[] = {
        {0, 1, true, kTrue, 0},   // the user's close box: refused, the OK clears the flag
        {1, 1, false, 0, 1},      // closed by code
        {2, 1, false, 0, 1},      // by the workbook's close
    };
    for (const CloseBoxCase& c : cases) {
        SCOPED_TRACE("CloseMode " + std::to_string(c.closeMode));
        InProcessShell s;
        gErrorFlag = c.startFlag;
        // An answer is queued only for the case that shows a box.
        if (c.box) s.user().answer(BoxAnswer::OK);
        std::int16_t cancel = 0;
        shell::DisableCloseMsg(cancel, c.closeMode);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_EQ(gErrorFlag, c.flag);
        ASSERT_EQ(s.user().boxes().size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(s.user().boxes()[0].prompt, "Use the workbook close button to exit, not this control.");
            EXPECT_EQ(s.user().boxes()[0].style, 64);
            EXPECT_EQ(s.user().boxes()[0].title, "Quorvane Technologies");
        }
        EXPECT_EQ(s.user().check(), "");
    }
}

// ---- through the deliverable: the timer calls the entry by its name ----------

struct ShellRefocusEntries : ::testing::Test {
    // Every step goes through the deliverable's entries by name, as a host caller would, rather
    // than through the shell functions directly.
    ShellRefocusEntries() {
        d.call("InitMsg");
        d.call("LoadAllForms");
        d.call("HideShowForm", {Variant(std::int16_t{0}), Variant("fmProInf")});
    }
    // Style 17 is the value InitMsg gives gMessageCriticalOkCancel.
    void refocusOn(const char* control) {
        d.user().answer(BoxAnswer::OK);
        d.call("MsgAndRefocus", {Variant("Bad value."), Variant(std::int16_t{17}),
                                 Variant(static_cast<Object*>(&d.page("fmProInf").control(control)))});
    }
    DeliverableShell d;
};

// The pending timer names the entry "RefocusAnyControl", and the deliverable resolves that name
// when the timer fires.
TEST_F(ShellRefocusEntries, TheTimerFocusesTheFieldThroughItsEntry) {
    refocusOn("txtMemDes");
    ASSERT_EQ(d.app().pendingTimers().size(), 1u);
    EXPECT_EQ(d.app().pendingTimers()[0].procedure, "RefocusAnyControl");
    d.app().wait(1.0);
    EXPECT_EQ(shelltest::focusedControl(d.page("fmProInf")), "txtMemDes");
    EXPECT_EQ(d.user().check(), "");
}

// In both cases the timer still runs, as timersRun shows two runs. It focuses nothing and swallows
// no error, whether the page was unloaded first or the library was released and started again.
TEST_F(ShellRefocusEntries, RefocusAfterUnloadOrReleaseDoesNothing) {
    // The page is unloaded before the timer fires.
    refocusOn("txtMemDes");
    {
        WithinOneEvent event(d.app().bus());
        d.app().userForms().unload(d.page("fmProInf"));
    }
    ASSERT_EQ(d.app().pendingTimers().size(), 1u);
    d.app().wait(1.0);
    EXPECT_EQ(swallowedBy(d.app(), "RefocusAnyControl"), 0);

    // The library is released before the timer fires, then started again.
    mem::MemUserForm& page = d.page("fmProInf");
    // Showing the page again makes it visible, which the assertion checks before the second
    // refocus.
    d.call("HideShowForm", {Variant(std::int16_t{0}), Variant("fmProInf")});
    ASSERT_TRUE(page.visible());
    refocusOn("txtProNam");
    d.session().release();
    d.session().startUp();
    d.app().wait(1.0);
    EXPECT_EQ(d.app().timersRun().size(), 2u);
    EXPECT_EQ(shelltest::focusedControl(page), "");
    EXPECT_EQ(swallowedBy(d.app(), "RefocusAnyControl"), 0);
    EXPECT_EQ(d.user().check(), "");
}

// Cancelled through the entry, the timer never fires, so the field stays unfocused after a second.
TEST_F(ShellRefocusEntries, CancelOnTimeEntryCancelsThePendingRefocus) {
    refocusOn("txtMemDes");
    d.call("CancelOnTime");
    EXPECT_TRUE(d.app().pendingTimers().empty());
    d.app().wait(1.0);
    EXPECT_EQ(shelltest::focusedControl(d.page("fmProInf")), "");
}

// Each entry writes back into its vector. For MsgBoxApp, OK turns the flag 1 into 0. For
// MsgAndNextForm, Cancel turns state 0 into 3 and shows formA, fmAxe. For DisableCloseMsg, close
// mode 0 sets cancel to kTrue.
TEST_F(ShellRefocusEntries, FlagAndStateComeBackByReference) {
    d.user().answer(BoxAnswer::OK);
    std::vector<Variant> box{Variant("Done."), Variant(std::int16_t{64}), Variant(std::int16_t{1})};
    d.call("MsgBoxApp", box);
    EXPECT_TRUE(box[2].identical(Variant(std::int16_t{0})));

    d.user().answer(BoxAnswer::Cancel);
    std::vector<Variant> next{Variant("Proceed?"), Variant(std::int16_t{65}), Variant(std::int16_t{0}),
                              Variant("fmAxe"), Variant("fmDimInp")};
    d.call("MsgAndNextForm", next);
    EXPECT_TRUE(next[2].identical(Variant(std::int16_t{3})));
    EXPECT_EQ(d.visiblePages(), std::vector<std::string>{"fmAxe"});

    d.user().answer(BoxAnswer::OK);
    std::vector<Variant> close{Variant(std::int16_t{0}), Variant(std::int16_t{0})};
    d.call("DisableCloseMsg", close);
    EXPECT_TRUE(close[0].identical(Variant(kTrue)));
    EXPECT_EQ(d.user().check(), "");
}

}  // namespace
}  // namespace kb
