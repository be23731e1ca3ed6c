/*
 * Exercises the in-memory forms layer by replacing the event bus dispatch with a Recorder. The
 * Recorder logs each raised entry name and its arguments and runs any handler a test installs, so
 * tests can check which events fire and in what order. FormsTest builds a MemUserForms over a
 * catalogue parsed from kTestPage, so every test starts from the same control tree, and shown()
 * hands back a visible form with the log cleared. The tests cover events raised by assignments and
 * user actions, option groups, container look-ups, default instances and unloading, then the page
 * definition parser, folder loading and sheet control blocks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "fixtures/error_of.h"
#include "mem/controls.h"
#include "mem/forms.h"
#include "mem/pagedef.h"

namespace kb::mem {
namespace {

// An event bus whose "deliverable" records every call and runs the handlers
// a test installs (which may assign controls again, nested).
struct Recorder {
    EventBus bus;
    // Each call is logged before its handler runs, so a nested call raised from inside a handler
    // appears after the call that caused it.
    std::vector<std::pair<std::string, std::vector<Variant>>> calls;
    // Keyed by the exact entry name, such as "fmT_chkA_Click"; std::map lookup is case-sensitive,
    // so a handler must be stored under exactly the name the bus builds.
    std::map<std::string, std::function<void(std::vector<Variant>&)>> handlers;

    Recorder() {
        // Returns true only when a handler was found, but every call is logged either way.
        bus.setDispatch([this](const std::string& entry, std::vector<Variant>& args) {
            // The arguments are copied before the handler runs, so a handler that writes into args
            // (as QueryClose does with its cancel flag) does not change the logged copy.
            calls.emplace_back(entry, args);
            auto it = handlers.find(entry);
            if (it == handlers.end()) return false;
            it->second(args);
            return true;
        });
    }
    // Entry names only, in dispatch order, so tests can compare whole event sequences with one
    // Names literal.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.first);
        return out;
    }
};

using testfix::errorOf;

using Names = std::vector<std::string>;

// Keeps the order of the list, so comparisons also check traversal order.
Names namesOf(const std::vector<host::Control*>& cs) {
    Names out;
    for (auto* c : cs) out.push_back(c->name());
    return out;
}

// Two-space indentation gives the nesting. optA1 and optA2 share fraA with no group name, while
// optG1 (in fraA) and optG2 (in fraB) share group G across frames. chkDeep sits two levels down
// inside page pg0 of mpg.
constexpr const char* kTestPage = R"(# A page with one of everything.
form fmT
  caption: Test page
  width: 300
  height: 200

  textbox txtA
  combobox cmbU
    items: kN, kip
    text: kN
  checkbox chkA "Tick"
  button cmdGo "Go"
  frame fraA "A"
    option optA1 "one"
      value: true
    option optA2 "two"
    option optG1 "g one"
      group: G
  frame fraB "B"
    option optB1
    option optG2
      group: G
  multipage mpg
    page pg0 "First"
      frame fraDeep
        checkbox chkDeep
    page pg1 "Second"
)";

class FormsTest : public ::testing::Test {
protected:
    // rec is declared before forms, so the bus exists before MemUserForms takes a reference to it;
    // reordering the members would hand forms an unconstructed bus.
    FormsTest() : forms(rec.bus, catalogue()) {}

    // Parsed anew for each fixture, so no test sees another test's changes to the definitions.
    static PageCatalogue catalogue() {
        PageCatalogue cat;
        cat.add(parsePageDef(kTestPage, "fmT.page"));
        return cat;
    }
    // The log is cleared after show(), so events that showing raises (Activate) do not leak into a
    // test's expectations.
    MemUserForm& shown() {
        MemUserForm& f = forms.memForm("fmT");
        f.show();
        rec.calls.clear();
        return f;
    }

    Recorder rec;
    MemUserForms forms;
};

// ---- events on assignment ------------------------------------------------------

struct StateCase {
    // State put in place with setInitialValue before the assignment under test.
    Variant before;
    Variant assigned;
    // Expected number of dispatched calls caused by the assignment alone.
    int clicks;
    Variant after;
};

TEST_F(FormsTest, CheckBoxClicksOnlyOnARealChange) {
    // Empty and "" both count as False, Null is kept as a third state, int16 -1 reads as True and
    // the string "False" converts to False.
    const StateCase cases[] = {
        {Variant(false), Variant(true), 1, Variant(true)},
        {Variant(true), Variant(true), 0, Variant(true)},
        {Variant(false), Variant(), 0, Variant(false)},       // Empty is False
        {Variant(true), Variant(), 1, Variant(false)},
        {Variant(true), Variant(""), 1, Variant(false)},
        {Variant(false), Variant::null(), 1, Variant::null()},  // three states
        {Variant::null(), Variant::null(), 0, Variant::null()},
        {Variant(false), Variant(std::int16_t{-1}), 1, Variant(true)},
        {Variant(true), Variant("False"), 1, Variant(false)},
    };
    // The form is never shown here, so these Click events come from code assignment alone.
    MemControl& chk = forms.memForm("fmT").memControl("chkA");
    for (const auto& c : cases) {
        chk.setInitialValue(c.before);
        // Clearing after setInitialValue means only the assignment's calls are counted.
        rec.calls.clear();
        chk.setValue(c.assigned);
        // Streaming the starting value names the failing row of the table.
        EXPECT_EQ(static_cast<int>(rec.calls.size()), c.clicks) << CStr(c.before);
        EXPECT_TRUE(chk.value().identical(c.after));
    }
    // A string that converts to neither True nor False is rejected with error 380.
    EXPECT_EQ(errorOf([&] { chk.setValue(Variant("maybe")); }), 380);
}

TEST_F(FormsTest, HandlerRunsInsideTheAssignmentWithTheModuleFirst) {
    MemUserForm& f = forms.memForm("fmT");
    MemControl& chk = f.memControl("chkA");
    int seen = 0;
    // The handler receives a single argument: the form that owns the control.
    rec.handlers["fmT_chkA_Click"] = [&](std::vector<Variant>& args) {
        ++seen;
        EXPECT_EQ(args.size(), 1u);
        EXPECT_EQ(args[0].objectValue(), &f);
        // The box unticks itself inside its own handler (nested Click).
        if (chk.value().boolValue()) chk.setValue(Variant(false));
    };
    // The first Click runs while the value is True and assigns False, which raises a nested Click;
    // that inner run sees False and stops, giving seen == 2.
    chk.setValue(Variant(true));
    EXPECT_EQ(seen, 2);  // both ran before the statement returned
    EXPECT_FALSE(chk.value().boolValue());
}

TEST_F(FormsTest, OptionGroupsAreExclusivePerContainerAndPerGroupName) {
    MemUserForm& f = shown();
    auto val = [&](const char* n) { return f.memControl(n).value().boolValue(); };
    // optB1 and optG1 are made True first, so the later assertions show they survive assignments
    // in other groups.
    f.memControl("optB1").setValue(Variant(true));
    f.memControl("optG1").setValue(Variant(true));
    rec.calls.clear();

    // optA1 shares the frame-wide group with optA2, so it is cleared; only the option that was
    // assigned raises Click.
    f.memControl("optA2").setValue(Variant(true));
    EXPECT_EQ(rec.entries(), Names{"fmT_optA2_Click"});  // the cleared one is silent
    EXPECT_FALSE(val("optA1"));
    EXPECT_TRUE(val("optB1"));  // another frame, another group
    EXPECT_TRUE(val("optG1"));  // its GroupName sets it apart from its frame

    rec.calls.clear();
    // optG2 clears optG1 across frames, yet leaves optB1 (its own frame) and optA2 alone.
    f.memControl("optG2").setValue(Variant(true));  // same GroupName, other frame
    EXPECT_EQ(rec.entries(), Names{"fmT_optG2_Click"});
    EXPECT_FALSE(val("optG1"));
    EXPECT_TRUE(val("optB1"));
    EXPECT_TRUE(val("optA2"));

    rec.calls.clear();
    // Assigning True to an option that is already True is silent, and so is assigning False to
    // one.
    f.memControl("optG2").setValue(Variant(true));   // already True
    f.memControl("optA2").setValue(Variant(false));  // becoming False
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(FormsTest, TextAssignmentsRaiseChangeAndOnlyTheUserRaisesAfterUpdate) {
    MemUserForm& f = shown();
    MemControl& txt = f.memControl("txtA");
    // A textbox stores text, so the double 0.65 reads back as the string "0.65".
    txt.setValue(Variant(0.65));
    EXPECT_TRUE(txt.value().identical(Variant("0.65")));
    // The text is unchanged, so only the earlier setValue raised Change.
    txt.setText("0.65");
    EXPECT_EQ(rec.entries(), Names{"fmT_txtA_Change"});

    rec.calls.clear();
    // Typing raises Change and then AfterUpdate, and makes the textbox the form's active control.
    txt.userType("0.7");
    EXPECT_EQ(rec.entries(), (Names{"fmT_txtA_Change", "fmT_txtA_AfterUpdate"}));
    EXPECT_EQ(f.activeControl(), &txt);

    rec.calls.clear();
    // Assigning True to a button raises nothing; only userClick raises its Click.
    f.memControl("cmdGo").setValue(Variant(true));  // a button clicks only by the user
    EXPECT_TRUE(rec.calls.empty());
    f.memControl("cmdGo").userClick();
    EXPECT_EQ(rec.entries(), Names{"fmT_cmdGo_Click"});
}

TEST_F(FormsTest, MouseDownPassesButtonShiftAndPosition) {
    MemUserForm& f = shown();
    // Arguments arrive as form, int16 button, int16 shift, then float x and y.
    f.memControl("txtA").userMouseDown(1, 2, 3.5f, 4.0f);
    ASSERT_EQ(rec.calls.size(), 1u);
    const auto& [entry, args] = rec.calls[0];
    EXPECT_EQ(entry, "fmT_txtA_MouseDown");
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(args[0].objectValue(), &f);
    EXPECT_TRUE(args[1].identical(Variant(std::int16_t{1})));
    EXPECT_TRUE(args[2].identical(Variant(std::int16_t{2})));
    EXPECT_TRUE(args[3].identical(Variant(3.5f)));
    EXPECT_TRUE(args[4].identical(Variant(4.0f)));
}

TEST_F(FormsTest, UserActionsNeedAReachableControl) {
    // A user action on a form that has not been shown fails with err::Application.
    MemUserForm& f = forms.memForm("fmT");  // not shown yet
    EXPECT_EQ(errorOf([&] { f.memControl("cmdGo").userClick(); }), err::Application);
    f.show();
    // Disabling the frame makes optA2 inside it unreachable, even though optA2 itself stays
    // enabled.
    f.memControl("fraA").setEnabled(false);
    EXPECT_EQ(errorOf([&] { f.memControl("optA2").userClick(); }), err::Application);
    // A locked textbox refuses typed input.
    f.memControl("txtA").setLocked(true);
    EXPECT_EQ(errorOf([&] { f.memControl("txtA").userType("x"); }), err::Application);
}

// ---- containers, look-ups, lists ----------------------------------------------

TEST_F(FormsTest, FormControlsAreFlatOverNestedContainers) {
    MemUserForm& f = forms.memForm("fmT");
    // Depth-first in definition order: each container comes before its children, and pages count
    // as controls.
    EXPECT_EQ(namesOf(f.controls()),
              (Names{"txtA", "cmbU", "chkA", "cmdGo", "fraA", "optA1", "optA2", "optG1", "fraB",
                     "optB1", "optG2", "mpg", "pg0", "fraDeep", "chkDeep", "pg1"}));
    // Look-up by name ignores case.
    host::Control& deep = f.control("CHKDEEP");
    EXPECT_EQ(deep.typeName(), "CheckBox");
    EXPECT_EQ(&deep.parent(), &f.control("fraDeep"));
    // A container's controls() also holds its descendants, including pages and what they contain.
    EXPECT_EQ(namesOf(f.control("mpg").controls()), (Names{"pg0", "fraDeep", "chkDeep", "pg1"}));
    EXPECT_EQ(&f.control("mpg").control("chkdeep"), &deep);
    EXPECT_EQ(&f.control("txtA").parent(), &f);

    EXPECT_EQ(errorOf([&] { f.control("chkNone"); }), err::Application);
    // Look-up through a container searches only its subtree, and chkDeep is not under fraA.
    EXPECT_EQ(errorOf([&] { f.control("fraA").control("chkDeep"); }), err::Application);
    // A textbox supports neither controls() nor caption().
    EXPECT_EQ(errorOf([&] { f.control("txtA").controls(); }), err::MemberNotSupported);
    EXPECT_EQ(errorOf([&] { f.control("txtA").caption(); }), err::MemberNotSupported);
}

TEST_F(FormsTest, MultiPageValueIsTheSelectedPage) {
    MemUserForm& f = shown();
    MemControl& mpg = f.memControl("mpg");
    // The value is the selected page index as int32, starting at page 0.
    EXPECT_TRUE(mpg.value().identical(Variant(std::int32_t{0})));
    mpg.setValue(Variant(std::int16_t{1}));
    // int16 1 and double 1.0 both select pg1; the second assignment changes nothing, so only one
    // Change is logged.
    mpg.setValue(Variant(1.0));
    EXPECT_EQ(rec.entries(), Names{"fmT_mpg_Change"});
    // With two pages, index 2 is out of range and raises 380.
    EXPECT_EQ(errorOf([&] { mpg.setValue(Variant(std::int32_t{2})); }), 380);
}

TEST_F(FormsTest, ComboBoxKeepsTextOnClearAndAcceptsAnyText) {
    MemUserForm& f = shown();
    MemControl& cmb = f.memControl("cmbU");
    // The text kN matches the first item, so listIndex starts at 0.
    EXPECT_EQ(cmb.listIndex(), 0);
    // Text that is not an item is accepted and sets listIndex to -1.
    cmb.setValue(Variant("tonne"));  // not an item
    EXPECT_EQ(cmb.text(), "tonne");
    EXPECT_EQ(cmb.listIndex(), -1);
    // Clearing the list keeps the text and raises no event.
    cmb.clearList();
    EXPECT_EQ(cmb.listCount(), 0);
    EXPECT_TRUE(cmb.value().identical(Variant("tonne")));
    EXPECT_EQ(rec.entries(), Names{"fmT_cmbU_Change"});  // the clear raised nothing
    // Reading item 0 from an empty list raises 381.
    EXPECT_EQ(errorOf([&] { cmb.listItem(0); }), 381);
}

TEST_F(FormsTest, AddItemStoresTheTextForm) {
    // Each item is stored as its text form: Empty becomes "", True becomes "True", and 1e-5
    // becomes "1E-05".
    const std::pair<Variant, std::string> cases[] = {
        {Variant(0.25), "0.25"},         {Variant(std::int16_t{12}), "12"},
        {Variant(), ""},                 {Variant(2.5f), "2.5"},
        {Variant(0.03937), "0.03937"},   {Variant(true), "True"},
        {Variant(1e-5), "1E-05"},        {Variant("kN"), "kN"},
    };
    MemControl& cmb = forms.memForm("fmT").memControl("cmbU");
    // Emptying first means listCount() - 1 always indexes the item just added.
    cmb.clearList();
    for (const auto& [item, text] : cases) {
        cmb.addItem(item);
        EXPECT_EQ(cmb.listItem(cmb.listCount() - 1), text);
    }
    // Null has no text form and raises err::InvalidUseOfNull.
    EXPECT_EQ(errorOf([&] { cmb.addItem(Variant::null()); }), err::InvalidUseOfNull);
}

TEST_F(FormsTest, SetFocusFailsWhereTheUserCouldNotGo) {
    MemUserForm& f = forms.memForm("fmT");
    // Focus fails with kErrUnexpectedCall while the form is hidden.
    EXPECT_EQ(errorOf([&] { f.control("txtA").setFocus(); }), kErrUnexpectedCall);  // form hidden
    f.show();
    f.control("txtA").setFocus();
    EXPECT_EQ(f.activeControl(), &f.control("txtA"));

    // Each case blocks focus a different way: a disabled control, a hidden control, or a hidden
    // ancestor (fraDeep) of chkDeep.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"chkA", [&] { f.control("chkA").setEnabled(false); }},
        {"cmdGo", [&] { f.control("cmdGo").setVisible(false); }},
        {"chkDeep", [&] { f.control("fraDeep").setVisible(false); }},
    };
    for (const auto& [name, disable] : cases) {
        disable();
        EXPECT_EQ(errorOf([&] { f.control(name).setFocus(); }), kErrUnexpectedCall) << name;
        // A failed setFocus leaves txtA as the active control.
        EXPECT_EQ(f.activeControl(), &f.control("txtA"));
    }
}

TEST_F(FormsTest, CloneCopiesTheTreeAndRaisesIntoTheNewTarget) {
    MemUserForm& f = shown();
    // The value is set before cloning, to show the copy takes the current state.
    f.memControl("chkDeep").setInitialValue(Variant(true));
    MemUserForm& other = forms.newInstance("fmT");
    rec.calls.clear();
    // The braced context supplies the bus, &other and the name "Sheet9" that prefixes the copy's
    // event entries.
    auto copy = f.memControl("mpg").clone(other, {&rec.bus, &other, "Sheet9"});
    MemControl& deep = dynamic_cast<MemControl&>(copy->control("chkDeep"));
    EXPECT_TRUE(deep.value().boolValue());
    // Parent links are rebuilt inside the copied tree, not pointed back at the original.
    EXPECT_EQ(&deep.parent(), &copy->control("fraDeep"));
    deep.setValue(Variant(false));
    EXPECT_EQ(rec.entries(), Names{"Sheet9_chkDeep_Click"});
    // Changing the copy leaves the original's value alone.
    EXPECT_TRUE(f.memControl("chkDeep").value().boolValue());
}

// ---- forms: default instances and unloading ------------------------------------

TEST_F(FormsTest, DefaultInstanceIsCreatedAndInitialisedOnce) {
    int inits = 0;
    // Counts Initialize runs; only the first run checks the reference it makes.
    rec.handlers["fmT_UserForm_Initialize"] = [&](std::vector<Variant>& args) {
        // A reference from inside Initialize reaches the instance being made.
        if (++inits == 1) {
            // Asking for the default instance during its own Initialize returns the instance being
            // built, and inits == 1 below shows this does not start a second Initialize.
            EXPECT_EQ(&forms.form("fmT"), args[0].objectValue());
        }
    };
    host::UserForm& a = forms.form("fmT");
    // Class look-up ignores case, and add() of a class that already has a default instance returns
    // that instance.
    EXPECT_EQ(&forms.form("FMT"), &a);
    EXPECT_EQ(&forms.add("fmT"), &a);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(forms.count(), 1);
    EXPECT_EQ(&forms.item(0), &a);
    EXPECT_EQ(a.typeName(), "fmT");
    EXPECT_EQ(a.name(), "fmT");
    EXPECT_EQ(a.caption(), "Test page");
    EXPECT_FALSE(a.visible());
    EXPECT_EQ(errorOf([&] { forms.form("fmNone"); }), err::ObjectRequired);
    // With one form loaded, index 1 is out of range.
    EXPECT_EQ(errorOf([&] { forms.item(1); }), err::SubscriptOutOfRange);

    // newInstance always builds a new form and runs its Initialize, but does not replace the
    // default instance.
    MemUserForm& second = forms.newInstance("fmT");
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(&forms.form("fmT"), &a);  // a second instance is not the default
    EXPECT_EQ(&forms.item(1), &second);
}

TEST_F(FormsTest, UnloadRaisesQueryCloseThenTerminateAndForgetsTheForm) {
    host::UserForm& f = forms.form("fmT");
    host::Control& chk = f.control("chkA");
    f.show();
    rec.calls.clear();
    forms.unload(f);
    ASSERT_EQ(rec.entries(), (Names{"fmT_UserForm_QueryClose", "fmT_UserForm_Terminate"}));
    const auto& qc = rec.calls[0].second;
    ASSERT_EQ(qc.size(), 3u);
    EXPECT_EQ(qc[0].objectValue(), &f);
    // QueryClose gets the form, a cancel flag starting at int16 0, and int16 1 as the close mode
    // for an unload from code.
    EXPECT_TRUE(qc[1].identical(Variant(std::int16_t{0})));
    EXPECT_TRUE(qc[2].identical(Variant(std::int16_t{1})));
    EXPECT_EQ(forms.count(), 0);

    // Stale references answer 424; the next reference is a fresh instance.
    EXPECT_EQ(errorOf([&] { f.visible(); }), err::ObjectRequired);
    EXPECT_EQ(errorOf([&] { chk.setValue(Variant(true)); }), err::ObjectRequired);
    // Unloading a form that is already unloaded raises err::ObjectRequired, like any other use of
    // a stale reference.
    EXPECT_EQ(errorOf([&] { forms.unload(f); }), err::ObjectRequired);
    rec.calls.clear();
    // Asking again by class builds a new instance, which raises its own Initialize.
    host::UserForm& fresh = forms.form("fmT");
    EXPECT_NE(&fresh, &f);
    EXPECT_EQ(rec.entries(), Names{"fmT_UserForm_Initialize"});
}

TEST_F(FormsTest, CloseBoxCancelledByQueryCloseKeepsTheForm) {
    host::UserForm& f = forms.form("fmT");
    f.show();
    std::int16_t mode = -9;
    // The close box passes mode 0; setting the cancel argument to -1 then refuses the close.
    rec.handlers["fmT_UserForm_QueryClose"] = [&](std::vector<Variant>& args) {
        mode = args[2].intValue();
        if (mode == 0) args[1] = Variant(std::int16_t{-1});  // refuse the close box only
        // Because the form is already closing, this nested unload is ignored; the single
        // QueryClose in the later log shows it raises nothing.
        forms.unload(f);  // a nested unload of the closing form does nothing
    };
    // userCloseBox returns false when QueryClose cancels, and the form stays loaded and visible.
    EXPECT_FALSE(forms.userCloseBox(f));
    EXPECT_EQ(mode, 0);
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(forms.count(), 1);

    rec.calls.clear();
    // With mode 1 the handler does not cancel, so the unload completes and Terminate follows.
    forms.unload(f);  // code unload goes through
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(rec.entries(), (Names{"fmT_UserForm_QueryClose", "fmT_UserForm_Terminate"}));
    EXPECT_EQ(forms.count(), 0);
}

TEST_F(FormsTest, ShowRaisesActivateWhenTheFormAppears) {
    host::UserForm& f = forms.form("fmT");
    rec.calls.clear();
    f.show();
    // Showing a form that is already visible raises no second Activate, and hide() logs nothing.
    f.show();
    f.hide();
    EXPECT_EQ(rec.entries(), Names{"fmT_UserForm_Activate"});
    EXPECT_FALSE(f.visible());
}

// ---- page definitions ------------------------------------------------------------

TEST(PageDef, ReadsEveryProperty) {
    // Quotes keep the caption's spaces, "name" sets a name apart from the class name, and "at"
    // takes commas or spaces between its four numbers.
    PageDef p = parsePageDef(R"(form fmX
  caption: "  Spaced  "
  name: frmX
  width: 580
  height: 450.5
  scrollbars: 2
  label lblA "A \"quoted\" caption"
    at: 1, 2.5, 30 40
    font: "MS Sans Serif" 9 bold
    forecolor: #FF0000
    backcolor: 16711680
    enabled: FALSE
  combobox cmbA
    items: "a, b", c ,d
    value: 007
  checkbox chkA
    value: null
    visible: false
)");
    EXPECT_EQ(p.className, "fmX");
    EXPECT_EQ(p.name, "frmX");
    EXPECT_EQ(p.caption, "  Spaced  ");
    EXPECT_DOUBLE_EQ(p.height, 450.5);
    EXPECT_EQ(p.scrollBars, 2);
    ASSERT_EQ(p.controls.size(), 3u);
    const ControlDef& l = p.controls[0];
    EXPECT_EQ(l.caption, "A \"quoted\" caption");
    EXPECT_EQ(std::vector<double>({l.left, l.top, l.width, l.height}),
              std::vector<double>({1, 2.5, 30, 40}));
    EXPECT_EQ(l.fontName, "MS Sans Serif");
    EXPECT_DOUBLE_EQ(l.fontSize, 9);
    EXPECT_TRUE(l.fontBold);
    // #RRGGBB is stored with red in the low byte, so #FF0000 gives 255, while a plain decimal is
    // stored as written.
    EXPECT_EQ(*l.foreColor, 255);  // RGB(255, 0, 0)
    EXPECT_EQ(*l.backColor, 16711680);
    EXPECT_FALSE(l.enabled);
    // A quoted item keeps its comma, and spaces around unquoted items are trimmed.
    EXPECT_EQ(p.controls[1].items, (std::vector<std::string>{"a, b", "c", "d"}));
    // A combobox value stays text, so "007" keeps its leading zeros.
    EXPECT_TRUE(p.controls[1].value->identical(Variant("007")));
    EXPECT_TRUE(p.controls[2].value->isNull());
    EXPECT_FALSE(p.controls[2].visible);
}

TEST(PageDef, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    // A missing width or height is reported on the form line, and duplicate names are matched
    // without case ("a" and "A"). A multipage value that names no page is reported on the
    // multipage line, not the value line.
    const Case cases[] = {
        {"", 1, "expected 'form <ClassName>'"},
        {"  form fmX\n", 1, "column 0"},
        {"form fmX\n  height: 10\n", 1, "needs a width and a height"},
        {"form fmX\n  width: 10\n  height: 10\n  textbox t1\n    colour: red\n", 5,
         "unknown property 'colour'"},
        {"form fmX\n  width: 10\n  height: 10\n  textbox t1\n    caption: x\n", 5,
         "a textbox has no property 'caption'"},
        {"form fmX\n  width: 10\n  height: 10\n  checkbox c1\n    value: maybe\n", 5,
         "expected true or false"},
        {"form fmX\n  width: 10\n  height: 10\n\n  label a\n  label A\n", 6,
         "already used on line 5"},
        {"form fmX\n  width: 10\n  height: 10\n  textbox t1\n    label l1\n", 5,
         "cannot hold controls"},
        {"form fmX\n  width: 10\n  height: 10\n  multipage m\n    label l1\n", 5,
         "holds only pages"},
        {"form fmX\n  width: 10\n  height: 10\n  page p\n", 4, "must sit in a multipage"},
        {"form fmX\n  width: 10\n  height: 10\n  slider s\n", 4, "unknown control kind"},
        {"form fmX\n  width: 10\n  width: 12\n", 3, "given twice"},
        {"form fmX\n  width: abc\n", 2, "not a number"},
        {"form fmX\n\twidth: 10\n", 2, "tab"},
        {"form fmX\n  width: 10\n  height: 10\nlabel l\n", 4, "only one form"},
        {"form fmX\n  width: 10\n  height: 10\n  label l \"open\n", 4, "not closed"},
        {"form fmX\n  width: 10\n  height: 10\n  label l\n    at: 1 2 3\n", 5, "4 numbers"},
        {"form fmX\n  width: 10\n  height: 10\n  multipage m\n    value: 1\n    page p\n", 4,
         "not one of its pages"},
    };
    for (const auto& c : cases) {
        try {
            parsePageDef(c.text, "t.page");
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const PageDefError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            // rfind with position 0 only matches at the start, so this checks that the message
            // begins with "t.page:<line>: ".
            EXPECT_EQ(std::string(e.what()).rfind("t.page:" + std::to_string(c.line) + ": ", 0),
                      0u)
                << e.what();
        }
    }
}

TEST(PageDef, FolderMakesACatalogueAndFileNamesMatchClasses) {
    namespace fs = std::filesystem;
    // The process id makes the folder unique to this run, and removing it first clears anything
    // left by an earlier run.
    fs::path dir = fs::temp_directory_path() / ("kb_pages_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto write = [&](const char* file, const char* text) { std::ofstream(dir / file) << text; };
    write("fmOne.page", "form fmOne\n  width: 10\n  height: 10\n");
    write("fmTwo.page", "form fmTwo\n  width: 10\n  height: 10\n");
    // Only .page files are read, so this file is ignored.
    write("notes.txt", "not a page");
    PageCatalogue cat = loadPageFolder(dir);
    EXPECT_EQ(cat.classNames(), (std::vector<std::string>{"fmOne", "fmTwo"}));
    // Catalogue look-up by class name ignores case.
    EXPECT_NE(cat.find("FMONE"), nullptr);

    write("fmThree.page", "form fmOther\n  width: 10\n  height: 10\n");
    try {
        loadPageFolder(dir);
        ADD_FAILURE() << "a class in a file of another name was accepted";
    } catch (const PageDefError& e) {
        EXPECT_NE(std::string(e.what()).find("fmThree.page:1: "), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}

TEST(PageDef, ControlBlocksBuildSheetControls) {
    auto defs = parseControlDefs("checkbox chkYesNo1 \"Yes\"\n  value: true\ntextbox txtRevNum1\n",
                                 "sheet.txt", 10);
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[1].line, 12);
    Recorder rec;
    // A minimal Object to act as the built control's parent.
    struct Holder : Object {
        std::string typeName() const override { return "Holder"; }
    } holder;
    // Events from the built control carry the "Sheet1" prefix given in the context.
    auto chk = buildControl(defs[0], holder, {&rec.bus, &holder, "Sheet1"});
    EXPECT_EQ(chk->caption(), "Yes");
    EXPECT_TRUE(chk->value().boolValue());
    chk->setValue(Variant(false));
    EXPECT_EQ(rec.entries(), Names{"Sheet1_chkYesNo1_Click"});
    try {
        // A textbox has no items property, and the error is reported on the block's second line,
        // 11.
        parseControlDefs("textbox t\n  items: a\n", "sheet.txt", 10);
        ADD_FAILURE();
    } catch (const PageDefError& e) {
        EXPECT_EQ(e.line(), 11);
    }
}

}  // namespace
}  // namespace kb::mem
