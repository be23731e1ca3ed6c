// The control resets (every page, one page or container, the item lists)
// and the default options of a fresh start.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/convert.h"
#include "fixtures/shell/default_book.h"
#include "engine/publics.h"
#include "shell/resets.h"

namespace kb {
namespace {

using shelltest::DefaultBookBase;
using shelltest::DefaultBookInProcess;
using shelltest::DefaultBookSession;
using Items = std::vector<std::string>;

// A page with every kind of control, nested: frames in frames and a
// multi-page with its pages.
constexpr const char* kNestedPage = R"(form fmNest
  width: 300
  height: 200
  textbox txtTop
    text: top
  combobox cmbTop
    items: a, b
    text: a
  checkbox chkTop "Tick"
    value: true
  option optTop "Option"
    value: true
  label lblTop "Label"
  button cmdTop "Button"
  frame fraOuter "Outer"
    textbox txtInFrame
      text: in frame
    checkbox chkInFrame "Tick"
      value: true
    frame fraInner "Inner"
      combobox cmbInInner
        items: x, y
        text: y
      multipage mpgInner
        page pagOne "One"
          textbox txtOnPage
            text: on page
          checkbox chkOnPage "Tick"
            value: true
        page pagTwo "Two"
          combobox cmbOnPage
            items: p
            text: p
)";

// The state of one control that the resets may change.
struct ControlState {
    std::string value;  // "" for kinds without one
    bool enabled;
    Items items;
    std::string caption;
    bool operator==(const ControlState&) const = default;
};

ControlState stateOf(host::Control& c) {
    const std::string type = c.typeName();
    ControlState s{"", c.enabled(), {}, ""};
    if (type == "TextBox" || type == "ComboBox" || type == "CheckBox" || type == "OptionButton")
        s.value = CStr(c.value());
    if (type == "ComboBox") s.items = DefaultBookBase::items(c);
    if (type == "CheckBox" || type == "OptionButton" || type == "Label" || type == "Frame" || type == "Page")
        s.caption = c.caption();
    return s;
}

using Snapshot = std::map<std::string, ControlState>;

// Every control of every loaded page and of the reaction sheet.
Snapshot snapshot(DefaultBookBase& s) {
    Snapshot out;
    host::UserForms& forms = s.app().userForms();
    for (std::int32_t i = 0; i < forms.count(); ++i)
        for (host::Control* c : forms.item(i).controls())
            out[forms.item(i).name() + "." + c->name()] = stateOf(*c);
    for (host::Control* c : s.sheet("Support Reactions").controlList()) out["Support Reactions." + c->name()] = stateOf(*c);
    return out;
}

// ---- the three clears on the nested page -----------------------------------------------

enum class Clear { UserForms, ComboBoxes, Form, FormControlsOfInnerFrame };

struct ClearCase {
    const char* name;
    Clear clear;
    std::map<std::string, ControlState> expected;  // controls that change
};

TEST(ControlResets, WhatEachClearEmpties) {
    const ClearCase cases[] = {
        {"ClearUserForms",
         Clear::UserForms,
         {{"txtTop", {"", true, {}, ""}},
          {"cmbTop", {"", true, {"a", "b"}, ""}},
          {"chkTop", {"False", true, {}, "Tick"}},
          {"txtInFrame", {"", true, {}, ""}},
          {"chkInFrame", {"False", true, {}, "Tick"}},
          {"cmbInInner", {"", true, {"x", "y"}, ""}},
          {"txtOnPage", {"", true, {}, ""}},
          {"chkOnPage", {"False", true, {}, "Tick"}},
          {"cmbOnPage", {"", true, {"p"}, ""}}}},
        {"ClearComboBoxes",
         Clear::ComboBoxes,
         {{"cmbTop", {"a", true, {}, ""}}, {"cmbInInner", {"y", true, {}, ""}}, {"cmbOnPage", {"p", true, {}, ""}}}},
        // Check boxes stay ticked; frames and the pages of a multi-page are
        // entered.
        {"ClearForm",
         Clear::Form,
         {{"txtTop", {"", true, {}, ""}},
          {"cmbTop", {"", true, {"a", "b"}, ""}},
          {"txtInFrame", {"", true, {}, ""}},
          {"cmbInInner", {"", true, {"x", "y"}, ""}},
          {"txtOnPage", {"", true, {}, ""}},
          {"cmbOnPage", {"", true, {"p"}, ""}}}},
        {"ClearFormControls of the inner frame",
         Clear::FormControlsOfInnerFrame,
         {{"cmbInInner", {"", true, {"x", "y"}, ""}},
          {"txtOnPage", {"", true, {}, ""}},
          {"cmbOnPage", {"", true, {"p"}, ""}}}},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        DefaultBookSession s;
        s.addPage(kNestedPage);
        mem::MemUserForm& page = s.page("fmNest");
        Snapshot before = snapshot(s);
        switch (c.clear) {
            case Clear::UserForms: s.call("ClearUserForms"); break;
            case Clear::ComboBoxes: s.call("ClearComboBoxes"); break;
            case Clear::Form: s.call("ClearForm", {Variant(static_cast<Object*>(&page))}); break;
            case Clear::FormControlsOfInnerFrame:
                s.call("ClearFormControls", {Variant(static_cast<Object*>(&page.memControl("fraInner")))});
                break;
        }
        Snapshot want = before;
        for (const auto& [name, state] : c.expected) want["fmNest." + name] = state;
        EXPECT_EQ(snapshot(s), want);
        EXPECT_EQ(s.swallowed(), "");
    }
}

// The clears of every page walk only the pages that are loaded; their
// assignments raise the controls' events as a user's change would.
TEST(ControlResets, EveryLoadedPageAndOnlyThose) {
    DefaultBookSession s;
    s.control("fmDimInp", "chkBeaLXO").setValue(Variant(true));
    s.control("fmDimInp", "txtPedLen").setValue(Variant("1200"));
    s.control("fmMat", "cmbFy").addItem(Variant("415"));
    s.forget();

    s.call("ClearUserForms");
    EXPECT_EQ(CStr(s.control("fmDimInp", "chkBeaLXO").value()), "False");
    EXPECT_EQ(s.control("fmDimInp", "txtPedLen").text(), "");
    const auto& e = s.events();
    EXPECT_NE(std::find(e.begin(), e.end(), "fmDimInp_chkBeaLXO_Click"), e.end());
    EXPECT_NE(std::find(e.begin(), e.end(), "fmDimInp_txtPedLen_Change"), e.end());

    s.call("ClearComboBoxes");
    EXPECT_EQ(s.control("fmMat", "cmbFy").listCount(), 0);
    EXPECT_EQ(s.app().userForms().count(), 2) << "no page is loaded by the clears";
}

// A container that holds no controls cannot be cleared: the failure passes
// to the caller, and the entry ends without a message.
TEST(ControlResets, ClearFormOfAControlThatHoldsNoControls) {
    DefaultBookInProcess s;
    host::Control& box = s.control("fmProInf", "txtCliNam");
    try {
        shell::ClearForm(static_cast<Object*>(&box));
        FAIL() << "no failure";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), err::MemberNotSupported);
    }
    EXPECT_THROW(shell::ClearForm(static_cast<Object*>(nullptr)), HostError);
}

TEST(ControlResets, ClearUserFormsLeavesTheLastPageInTheSharedVariable) {
    DefaultBookInProcess s;
    s.page("fmProInf");
    s.page("fmDimSet");
    gForm = nullptr;
    shell::ClearUserForms();
    ASSERT_NE(gForm, nullptr);
    EXPECT_EQ(gForm->name(), "fmDimSet");
}

TEST(ControlResets, DisableDimStyFouCol8DisablesTheTextHeightOnly) {
    DefaultBookSession s;
    s.control("fmDimSet", "txtDimStyFouCol7").setEnabled(true);
    s.control("fmDimSet", "txtDimStyFouCol8").setEnabled(true);
    s.call("DisableDimStyFouCol8");
    EXPECT_FALSE(s.control("fmDimSet", "txtDimStyFouCol8").enabled());
    EXPECT_TRUE(s.control("fmDimSet", "txtDimStyFouCol7").enabled());
    EXPECT_FALSE(s.app().screenUpdating());
}

// ---- the default options ----------------------------------------------------------------

// The options SetDefaultOptions selects, in its order.
const std::vector<std::pair<std::string, std::string>> kDefaultChoices = {
    {"fmAxe", "optAxe1"},          {"fmDesCod", "optDesCodIS"},   {"fmEffLenUS", "optELUSMx1"},
    {"fmEffLenUS", "optELUSMz1"},  {"fmEffLenBS", "optBSBraMxB3"}, {"fmEffLenBS", "optBSBraMxT3"},
    {"fmEffLenBS", "optBSBraMzB3"}, {"fmEffLenBS", "optBSBraMzT3"}, {"fmEffLenEU", "optELEUMx1"},
    {"fmEffLenEU", "optELEUMz1"},  {"fmEffLenIS", "optELFMx3"},   {"fmEffLenIS", "optELFMz3"},
    {"fmDesOpt", "optEconomical"}, {"fmDesOpt", "optCroTieNo"},
};

// Other choices on every page, the import switch ticked.
void chooseOtherwise(DefaultBookBase& s) {
    const std::vector<std::pair<std::string, std::string>> others = {
        {"fmAxe", "optAxe3"},          {"fmDesCod", "optDesCodUS"},   {"fmEffLenUS", "optELUSMx2"},
        {"fmEffLenUS", "optELUSMz4"},  {"fmEffLenBS", "optBSBraMxB1"}, {"fmEffLenBS", "optBSBraMxT2"},
        {"fmEffLenBS", "optBSBraMzB2"}, {"fmEffLenBS", "optBSBraMzT1"}, {"fmEffLenEU", "optELEUMx6"},
        {"fmEffLenEU", "optELEUMz3"},  {"fmEffLenIS", "optELFMx1"},   {"fmEffLenIS", "optELFMz7"},
        {"fmDesOpt", "optUniform"},    {"fmDesOpt", "optCroTieYes"},
    };
    for (const auto& [page, option] : others) s.control(page, option).setValue(Variant(true));
    s.control("fmDesOpt", "optUniform").setEnabled(false);
    s.control("fmDesOpt", "optEconomical").setEnabled(false);
    s.sheetControl("Support Reactions", "chkSupReaFroSta").setValue(Variant(true));
}

bool isTrue(host::Control& c) { return CStr(c.value()) == "True"; }

TEST(DefaultOptions, SelectsTheDefaultsAndRaisesTheirHandlers) {
    DefaultBookSession s;
    s.call("LoadAllForms");
    chooseOtherwise(s);
    // Import mode is on: the switch's handler has enabled the import set.
    ASSERT_TRUE(s.sheetControl("Support Reactions", "txtFilePath").enabled());
    s.sheet("Support Reactions").range("A2")->setValue(Variant(101.0));
    // What the defaults leave alone.
    const std::vector<std::string> untouched = {
        "fmMat.optProBOQ",      "fmMat.optSkiBOQ",      "fmDesOpt.chkFx",       "fmDesOpt.chkMz",
        "fmDesOpt.chkFouSid",   "fmEffLenBS.optBSUnbMxB2", "fmEffLenBS.optBSUnbMxT4", "fmEffLenBS.optBSUnbMzB1"};
    s.control("fmEffLenBS", "optBSUnbMxB2").setValue(Variant(true));
    s.control("fmEffLenBS", "optBSUnbMxT4").setEnabled(false);
    s.control("fmDesOpt", "chkFx").setValue(Variant(true));
    const Snapshot before = snapshot(s);
    s.forget();

    s.call("SetDefaultOptions");

    for (const auto& [page, option] : kDefaultChoices) EXPECT_TRUE(isTrue(s.control(page, option))) << option;
    EXPECT_TRUE(s.control("fmDesOpt", "optUniform").enabled());
    EXPECT_TRUE(s.control("fmDesOpt", "optEconomical").enabled());
    EXPECT_FALSE(isTrue(s.control("fmDesOpt", "optUniform")));
    // The import switch is off, its handler has run: the table is empty and
    // the import set disabled.
    EXPECT_EQ(CStr(s.sheetControl("Support Reactions", "chkSupReaFroSta").value()), "False");
    EXPECT_TRUE(s.sheet("Support Reactions").range("A2")->value().isEmpty());
    for (const char* name : {"cmdFilePath", "txtFilePath", "txtJointList", "cmbForceUnit", "cmdUpdSupRea"})
        EXPECT_FALSE(s.sheetControl("Support Reactions", name).enabled()) << name;
    const Snapshot after = snapshot(s);
    for (const std::string& name : untouched) EXPECT_EQ(after.at(name), before.at(name)) << name;
    EXPECT_FALSE(s.app().screenUpdating());

    // Every assignment raised the click of its control, in the order of the
    // assignments.
    std::vector<std::string> clicks;
    for (const std::string& e : s.events())
        if (e == "SupportReactionsSheet_chkSupReaFroSta_Click") clicks.push_back(e);
    for (const auto& [page, option] : kDefaultChoices) {
        const std::string name = page + "_" + option + "_Click";
        if (std::find(s.events().begin(), s.events().end(), name) != s.events().end()) clicks.push_back(name);
    }
    std::vector<std::string> inOrder;
    for (const std::string& e : s.events())
        if (std::find(clicks.begin(), clicks.end(), e) != clicks.end()) inOrder.push_back(e);
    std::vector<std::string> want = {"SupportReactionsSheet_chkSupReaFroSta_Click"};
    for (const auto& [page, option] : kDefaultChoices) want.push_back(page + "_" + option + "_Click");
    EXPECT_EQ(inOrder, want);
}

// A second run finds every default set: nothing changes and no handler runs.
TEST(DefaultOptions, RunningTwiceIsRunningOnce) {
    DefaultBookSession s;
    s.call("LoadAllForms");
    chooseOtherwise(s);
    s.call("SetDefaultOptions");
    const Snapshot once = snapshot(s);
    s.forget();
    s.call("SetDefaultOptions");
    EXPECT_EQ(snapshot(s), once);
    EXPECT_EQ(s.events(), std::vector<std::string>{});
}

// The pages are reached through their default instances: they are loaded
// by the defaults when they are not.
TEST(DefaultOptions, PagesThatAreNotLoadedAreLoaded) {
    DefaultBookSession s;
    s.call("SetDefaultOptions");
    for (const auto& [page, option] : kDefaultChoices) {
        ASSERT_TRUE(s.loaded(page)) << page;
        EXPECT_TRUE(isTrue(s.control(page, option))) << option;
    }
}

// Without the reaction sheet the two sheet steps are skipped and every page
// default is set all the same, without a message.
TEST(DefaultOptions, AMissingReactionSheetStillSetsTheOptions) {
    DefaultBookSession s;
    s.call("LoadAllForms");
    chooseOtherwise(s);
    s.app().setDisplayAlerts(false);
    s.sheet("Support Reactions").remove();
    s.app().setDisplayAlerts(true);
    s.call("SetDefaultOptions");
    for (const auto& [page, option] : kDefaultChoices) EXPECT_TRUE(isTrue(s.control(page, option))) << option;
    EXPECT_TRUE(s.user().boxes().empty());
}

// The reaction sheet is the program's own, whatever workbook is active.
TEST(DefaultOptions, TheReactionSheetOfTheProgramsWorkbook) {
    DefaultBookSession s;
    s.sheetControl("Support Reactions", "chkSupReaFroSta").setValue(Variant(true));
    host::Workbook& other = s.app().openWorkbook(shelltest::defaultBookPath(), true);
    host::Control& otherSwitch = other.sheet("Support Reactions").control("chkSupReaFroSta");
    otherSwitch.setValue(Variant(true));
    ASSERT_EQ(s.app().activeWorkbook(), &other);

    s.call("SetDefaultOptions");
    EXPECT_EQ(CStr(s.sheetControl("Support Reactions", "chkSupReaFroSta").value()), "False");
    EXPECT_EQ(CStr(otherSwitch.value()), "True");
}

}  // namespace
}  // namespace kb
