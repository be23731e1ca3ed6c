// The effective-length page of the chosen design code, its axis labels, and
// the factor tables' presets and looks.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/convert.h"
#include "fixtures/efflen/code_tables.h"
#include "fixtures/shell/default_book.h"
#include "shell/efflen_factor_tables.h"
#include "shell/efflen_pages.h"
#include "engine/publics.h"

namespace kb {
namespace {

using shelltest::DefaultBookBase;
using shelltest::DefaultBookInProcess;
using shelltest::DefaultBookSession;

using efflentest::braced;
using efflentest::kFigure57;
using efflentest::kHighlighted;
using efflentest::kNormal;
using efflentest::kTableCA71;
using efflentest::Look;
using efflentest::lookOf;
using efflentest::setLook;
using efflentest::unbraced;

// "" for a box the user fills, "-" where the table has no value, else the
// factor.
struct Expected {
    std::string page;
    std::string box;
    double factor;  // 0: the text below
    const char* text;
};

std::vector<Expected> expectedPresets() {
    std::vector<Expected> out;
    for (const char* axis : {"Mx", "Mz"}) {
        for (int mode = 1; mode <= 6; ++mode)
            out.push_back({"fmEffLenUS", std::string("txtELUS") + axis + std::to_string(mode), kTableCA71[mode - 1], ""});
        for (int b = 1; b <= 3; ++b)
            for (int t = 1; t <= 3; ++t)
                out.push_back({"fmEffLenBS",
                               std::string("txtBSBra") + axis + "B" + std::to_string(b) + "T" + std::to_string(t),
                               braced(b, t), ""});
        for (int b = 1; b <= 3; ++b)
            for (int t = 1; t <= 4; ++t) {
                const double beta = unbraced(b, t);
                out.push_back({"fmEffLenBS",
                               std::string("txtBSUnb") + axis + "B" + std::to_string(b) + "T" + std::to_string(t),
                               beta, beta == 0 ? "-" : ""});
            }
        for (int mode = 1; mode <= 7; ++mode)
            out.push_back({"fmEffLenEU", std::string("txtELEU") + axis + std::to_string(mode),
                           mode <= 5 ? kFigure57[mode - 1] : 0, ""});
    }
    return out;
}

const char* const kFactorPages[] = {"fmEffLenUS", "fmEffLenBS", "fmEffLenEU"};

bool isFactorBox(const std::string& name) {
    return name.rfind("txtELUS", 0) == 0 || name.rfind("txtBSBra", 0) == 0 || name.rfind("txtBSUnb", 0) == 0 ||
           name.rfind("txtELEU", 0) == 0;
}

// The default choices' boxes: after a fresh start these alone are
// highlighted, since choosing an option from code raises its click.
const std::set<std::string> kDefaultChoiceBoxes{"fmEffLenUS.txtELUSMx1",     "fmEffLenUS.txtELUSMz1",
                                                "fmEffLenBS.txtBSBraMxB3T3", "fmEffLenBS.txtBSBraMzB3T3",
                                                "fmEffLenEU.txtELEUMx1",     "fmEffLenEU.txtELEUMz1"};

void expectDefaultChoicesHighlighted(DefaultBookBase& s) {
    for (const char* page : kFactorPages)
        for (host::Control* c : s.page(page).controls()) {
            if (!isFactorBox(c->name())) continue;
            const std::string name = std::string(page) + "." + c->name();
            EXPECT_EQ(lookOf(*c), kDefaultChoiceBoxes.count(name) ? kHighlighted : kNormal) << name;
        }
}

// Every factor box highlighted and holding "x", every unbraced option
// disabled.
void highlightAll(DefaultBookBase& s) {
    for (const char* page : kFactorPages)
        for (host::Control* c : s.page(page).controls()) {
            if (isFactorBox(c->name())) {
                setLook(*c, kHighlighted);
                c->setValue(Variant("x"));
            }
            if (c->name().rfind("optBSUnb", 0) == 0) c->setEnabled(false);
        }
}

struct State {
    std::string value;
    Look look;
    bool operator==(const State&) const = default;
};

// Every control of the four effective-length pages.
std::map<std::string, State> effLenState(DefaultBookBase& s) {
    std::map<std::string, State> out;
    for (const char* page : {"fmEffLenUS", "fmEffLenBS", "fmEffLenEU", "fmEffLenIS"})
        for (host::Control* c : s.page(page).controls()) {
            const std::string type = c->typeName();
            const bool valued = type == "TextBox" || type == "OptionButton";
            out[std::string(page) + "." + c->name()] = {valued ? CStr(c->value()) : "", lookOf(*c)};
        }
    return out;
}

// ---- the page of each code ----------------------------------------------------------------

struct CodeCase {
    const char* option;  // nullptr: no option set
    const char* page;    // the page named (or the name kept)
};

const CodeCase kCodes[] = {
    {"optDesCodUS", "fmEffLenUS"}, {"optDesCodBS", "fmEffLenBS"}, {"optDesCodEU", "fmEffLenEU"},
    {"optDesCodIS", "fmEffLenIS"}, {"optDesCodIE", "fmEffLenIS"}, {nullptr, "fmDesOpt"},
};

void chooseCode(DefaultBookBase& s, const char* option) {
    for (const char* o : {"optDesCodUS", "optDesCodBS", "optDesCodEU", "optDesCodIS", "optDesCodIE"})
        s.control("fmDesCod", o).setValue(Variant(false));
    if (option) s.control("fmDesCod", option).setValue(Variant(true));
}

void chooseOrientation(DefaultBookBase& s, int orientation) {
    for (int i = 1; i <= 6; ++i) s.control("fmAxe", "optAxe" + std::to_string(i)).setValue(Variant(false));
    if (orientation) s.control("fmAxe", "optAxe" + std::to_string(orientation)).setValue(Variant(true));
}

TEST(EffLenPage, TheNameOfThePageOfEachCode) {
    for (const CodeCase& c : kCodes) {
        SCOPED_TRACE(c.option ? c.option : "no option");
        DefaultBookSession s;
        chooseCode(s, c.option);
        std::vector<Variant> args{Variant("fmDesOpt")};
        s.call("GetEffLenForm", args);
        EXPECT_EQ(CStr(args[0]), c.page);
    }
}

// A design-code page that cannot be reached chooses no page: the name stays.
TEST(EffLenPage, AnUnreadableDesignCodePageChoosesNoPage) {
    DefaultBookSession s;
    s.dropPage("fmDesCod");
    std::vector<Variant> args{Variant("fmDesOpt")};
    s.call("GetEffLenForm", args);
    EXPECT_EQ(CStr(args[0]), "fmDesOpt");
}

// The minor and major plan axes of each orientation, as the labels read.
struct LabelCase {
    int orientation;
    const char* minor;
    const char* major;
};
const LabelCase kLabels[] = {{1, "GX", "GZ"}, {2, "GZ", "GY"}, {3, "GY", "GX"},
                             {4, "GZ", "GX"}, {5, "GY", "GZ"}, {6, "GX", "GY"}};

TEST(EffLenPage, ShowEffLenFormLoadsHiddenAndLabelsThePageOfTheCode) {
    for (const CodeCase& c : kCodes) {
        if (!c.option) continue;
        for (const LabelCase& l : kLabels) {
            SCOPED_TRACE(std::string(c.option) + " orientation " + std::to_string(l.orientation));
            DefaultBookSession s;
            chooseCode(s, c.option);
            chooseOrientation(s, l.orientation);
            s.call("ShowEffLenForm");
            for (const char* page : {"fmEffLenUS", "fmEffLenBS", "fmEffLenEU", "fmEffLenIS"})
                EXPECT_EQ(s.loaded(page), std::string(page) == c.page) << page;
            mem::MemUserForm& page = s.page(c.page);
            EXPECT_FALSE(page.visible());
            EXPECT_EQ(page.memControl("txtAxiMin1").text(), l.minor);
            EXPECT_EQ(page.memControl("txtAxiMin2").text(), l.minor);
            EXPECT_EQ(page.memControl("txtAxiMaj1").text(), l.major);
            EXPECT_EQ(page.memControl("txtAxiMaj2").text(), l.major);
            EXPECT_EQ(s.swallowed(), "");
        }
    }
}

// A page already loaded is labelled where it is, visible or not; with no
// orientation chosen its labels keep their texts.
TEST(EffLenPage, ALoadedPageIsLabelledAsItIs) {
    DefaultBookSession s;
    chooseCode(s, "optDesCodBS");
    s.page("fmEffLenBS").show();
    s.page("fmEffLenBS").memControl("txtAxiMin1").setText("old");
    chooseOrientation(s, 0);
    s.call("ShowEffLenForm");
    EXPECT_TRUE(s.page("fmEffLenBS").visible());
    EXPECT_EQ(s.page("fmEffLenBS").memControl("txtAxiMin1").text(), "old");
    chooseOrientation(s, 5);
    s.call("ShowEffLenForm");
    EXPECT_TRUE(s.page("fmEffLenBS").visible());
    EXPECT_EQ(s.page("fmEffLenBS").memControl("txtAxiMin1").text(), "GY");
    EXPECT_EQ(s.page("fmEffLenBS").memControl("txtAxiMaj2").text(), "GZ");
}

// A page that had to be added is labelled with failures passed on: the
// first missing box ends the labelling.  A loaded page skips it.
TEST(EffLenPage, ALabelMissingOnAnAddedPageEndsTheLabelling) {
    constexpr const char* kPageWithoutMin2 = R"(form fmEffLenEU
  width: 300
  height: 200
  textbox txtAxiMin1
  textbox txtAxiMaj1
  textbox txtAxiMaj2
)";
    for (bool loadedFirst : {false, true}) {
        SCOPED_TRACE(loadedFirst ? "loaded" : "added");
        DefaultBookSession s;
        s.dropPage("fmEffLenEU");
        s.addPage(kPageWithoutMin2);
        if (loadedFirst) s.page("fmEffLenEU");
        chooseCode(s, "optDesCodEU");
        chooseOrientation(s, 2);
        s.call("ShowEffLenForm");
        mem::MemUserForm& page = s.page("fmEffLenEU");
        EXPECT_EQ(page.memControl("txtAxiMin1").text(), "GZ");
        EXPECT_EQ(page.memControl("txtAxiMaj1").text(), loadedFirst ? "GY" : "");
        EXPECT_EQ(page.memControl("txtAxiMaj2").text(), loadedFirst ? "GY" : "");
    }
}

TEST(EffLenPage, APageThatCannotBeFoundIsReported) {
    struct Case {
        const char* option;
        const char* prompt;
    };
    const Case cases[] = {
        {"optDesCodBS", "The UserForm 'fmEffLenBS' could not be found."},
        // No code and no name yet: nothing between the quotes.
        {nullptr, "The UserForm '' could not be found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        DefaultBookSession s;
        s.dropPage("fmEffLenBS");
        s.call("InitMsg");
        chooseCode(s, c.option);
        s.user().answer(mem::BoxAnswer::OK);
        s.call("ShowEffLenForm");
        ASSERT_EQ(s.user().boxes().size(), 1u);
        EXPECT_EQ(s.user().boxes()[0].prompt, c.prompt);
        EXPECT_EQ(s.user().boxes()[0].style, 16);
        EXPECT_EQ(s.user().boxes()[0].title, "Quorvane Technologies");
        EXPECT_EQ(s.user().check(), "");
    }
}

// ---- in process: the shared variables ------------------------------------------------------

TEST(EffLenPageInProcess, TheSharedVariables) {
    DefaultBookInProcess s;
    chooseCode(s, "optDesCodIE");
    chooseOrientation(s, 1);
    gDesignCode = 0;
    gFormName = "fmMat";
    shell::ShowEffLenForm();
    EXPECT_EQ(gDesignCode, 5);
    EXPECT_EQ(gFormName, "fmEffLenIS");
    EXPECT_EQ(gForm, &s.page("fmEffLenIS"));

    // With no code the name stays what it was, here another page, which is
    // then taken (and labelled where it has the boxes).
    chooseCode(s, nullptr);
    s.page("fmDimInp");
    gFormName = "fmDimInp";
    shell::ShowEffLenForm();
    EXPECT_EQ(gFormName, "fmDimInp");
    EXPECT_EQ(gForm, &s.page("fmDimInp"));
    EXPECT_EQ(gDesignCode, 5);
}

// ---- the factor tables -----------------------------------------------------------------------

TEST(FactorTables, TheResetWritesTheCodeTablesInTheNormalLook) {
    DefaultBookSession s;
    highlightAll(s);
    s.page("fmEffLenBS").memControl("optBSUnbMzT3").setValue(Variant(true));
    s.page("fmEffLenIS");
    const auto before = effLenState(s);

    s.call("ResetEffLenForms");

    for (const Expected& e : expectedPresets()) {
        SCOPED_TRACE(e.box);
        host::Control& box = s.control(e.page, e.box);
        if (e.factor != 0)
            EXPECT_EQ(std::stod(box.text()), e.factor) << box.text();
        else
            EXPECT_EQ(box.text(), e.text);
        EXPECT_EQ(lookOf(box), kNormal);
    }
    // 1 and 2 show without decimals.
    EXPECT_EQ(s.control("fmEffLenEU", "txtELEUMx2").text(), "2");
    EXPECT_EQ(s.control("fmEffLenBS", "txtBSBraMzB3T3").text(), "1");
    // The unbraced options are enabled, and no option changes its value;
    // the IS page is not touched.
    const auto after = effLenState(s);
    for (const auto& [name, state] : after) {
        SCOPED_TRACE(name);
        if (name.find(".optBSUnb") != std::string::npos) {
            EXPECT_TRUE(state.look.enabled);
            EXPECT_EQ(state.value, before.at(name).value);
        } else if (name.find(".opt") != std::string::npos || name.rfind("fmEffLenIS.", 0) == 0) {
            EXPECT_EQ(state, before.at(name));
        }
    }
    EXPECT_EQ(s.swallowed(), "");
}

// The looks come first, the values after: when a box's value changes, its
// look is already the normal one.
TEST(FactorTables, TheValuesAreWrittenAfterTheLooks) {
    DefaultBookInProcess s;
    std::map<std::string, Look> lookAtChange;
    for (const Expected& e : expectedPresets()) {
        const std::string page = e.page, box = e.box;
        s.handlers()[page + "_" + box + "_Change"] = [&s, &lookAtChange, page, box](std::vector<Variant>&) {
            lookAtChange[page + "." + box] = lookOf(s.control(page, box));
        };
    }
    highlightAll(s);
    lookAtChange.clear();
    shell::ResetEffLenForms();
    ASSERT_EQ(lookAtChange.size(), expectedPresets().size());
    for (const auto& [box, look] : lookAtChange) EXPECT_EQ(look, kNormal) << box;
}

struct GridReset {
    const char* entry;
    const char* page;
    std::string boxPrefix;
    std::string optionPrefix;  // "" when no option is enabled
    int boxes;
};

// Each grid reset gives its own boxes the normal look, keeps every value
// and, for the unbraced tables, enables that table's seven options.
TEST(FactorTables, EachGridResetTouchesItsOwnTableOnly) {
    const GridReset resets[] = {
        {"ResetEffLenUSMx", "fmEffLenUS", "txtELUSMx", "", 6},
        {"ResetEffLenUSMz", "fmEffLenUS", "txtELUSMz", "", 6},
        {"ResetEffLenBSBraMx", "fmEffLenBS", "txtBSBraMx", "", 9},
        {"ResetEffLenBSBraMz", "fmEffLenBS", "txtBSBraMz", "", 9},
        {"ResetEffLenBSUnbMx", "fmEffLenBS", "txtBSUnbMx", "optBSUnbMx", 12},
        {"ResetEffLenBSUnbMz", "fmEffLenBS", "txtBSUnbMz", "optBSUnbMz", 12},
        {"ResetEffLenEUMx", "fmEffLenEU", "txtELEUMx", "", 7},
        {"ResetEffLenEUMz", "fmEffLenEU", "txtELEUMz", "", 7},
    };
    for (const GridReset& g : resets) {
        SCOPED_TRACE(g.entry);
        DefaultBookSession s;
        highlightAll(s);
        s.control("fmEffLenBS", "optBSUnbMxB3").setValue(Variant(true));
        s.control("fmEffLenBS", "optBSUnbMzT2").setValue(Variant(true));
        const auto before = effLenState(s);
        s.call(g.entry);
        const auto once = effLenState(s);
        int boxes = 0, options = 0;
        for (const auto& [name, state] : once) {
            SCOPED_TRACE(name);
            const std::string control = name.substr(name.find('.') + 1);
            const bool own = name.rfind(g.page, 0) == 0;
            if (own && control.rfind(g.boxPrefix, 0) == 0) {
                ++boxes;
                EXPECT_EQ(state, (State{before.at(name).value, kNormal}));
            } else if (own && !g.optionPrefix.empty() && control.rfind(g.optionPrefix, 0) == 0) {
                ++options;
                EXPECT_EQ(state.value, before.at(name).value);
                EXPECT_TRUE(state.look.enabled);
            } else {
                EXPECT_EQ(state, before.at(name));
            }
        }
        EXPECT_EQ(boxes, g.boxes);
        EXPECT_EQ(options, g.optionPrefix.empty() ? 0 : 7);
        EXPECT_FALSE(s.app().screenUpdating());
        s.call(g.entry);
        EXPECT_EQ(effLenState(s), once) << "a second run changes nothing";
    }
}

// After a fresh start's resets the pages hold their presets, with the
// default choices' boxes filled.
TEST(FactorTables, AfterAFreshStartsResetsThePresetsAreIn) {
    DefaultBookSession s;
    s.call("LoadAllForms");
    s.call("ClearUserForms");
    s.call("ClearComboBoxes");
    s.call("ResetEffLenForms");
    s.call("DisableDimStyFouCol8");
    s.call("SetDefaultOptions");
    s.call("FillAllCombos");
    for (const Expected& e : expectedPresets()) {
        host::Control& box = s.control(e.page, e.box);
        if (e.factor != 0)
            EXPECT_EQ(std::stod(box.text()), e.factor) << e.box;
        else
            EXPECT_EQ(box.text(), e.text) << e.box;
    }
    for (const char* box : {"txtELUSMx1", "txtELUSMz1"}) EXPECT_EQ(s.control("fmEffLenUS", box).text(), "0.65");
    for (const char* box : {"txtBSBraMxB3T3", "txtBSBraMzB3T3"}) EXPECT_EQ(s.control("fmEffLenBS", box).text(), "1");
    for (const char* box : {"txtELEUMx1", "txtELEUMz1"}) EXPECT_EQ(s.control("fmEffLenEU", box).text(), "1");
    expectDefaultChoicesHighlighted(s);
}

// The same through the workbook's open: six information pages, then "No"
// to the restore question.
TEST(FactorTables, AFreshStartLeavesThePresetsAndTheDefaultChoices) {
    DefaultBookSession s;
    for (int page = 0; page < 6; ++page) s.user().answer(mem::BoxAnswer::OK);
    s.user().answer(mem::BoxAnswer::No);
    s.session().raiseOpen();
    ASSERT_EQ(s.user().check(), "");
    for (const Expected& e : expectedPresets()) {
        host::Control& box = s.control(e.page, e.box);
        if (e.factor != 0)
            EXPECT_EQ(std::stod(box.text()), e.factor) << e.box;
        else
            EXPECT_EQ(box.text(), e.text) << e.box;
    }
    for (const char* option : {"optELUSMx1", "optELUSMz1"}) EXPECT_EQ(CStr(s.control("fmEffLenUS", option).value()), "True");
    for (const char* option : {"optBSBraMxB3", "optBSBraMxT3", "optBSBraMzB3", "optBSBraMzT3"})
        EXPECT_EQ(CStr(s.control("fmEffLenBS", option).value()), "True");
    for (const char* option : {"optELEUMx1", "optELEUMz1"}) EXPECT_EQ(CStr(s.control("fmEffLenEU", option).value()), "True");
    expectDefaultChoicesHighlighted(s);
    EXPECT_EQ(s.swallowed(), "");
}

// The presets as the engine holds them: "-" and the empty text are texts,
// every other preset a number.
TEST(FactorTablesInProcess, PresetKinds) {
    EXPECT_TRUE(forms::BSUnbracedPreset(2, 4).identical(Variant("-")));
    EXPECT_TRUE(forms::BSUnbracedPreset(1, 4).identical(Variant(2.2)));
    EXPECT_TRUE(forms::EUPreset(6).identical(Variant("")));
    EXPECT_TRUE(forms::USPreset(4).identical(Variant(1.0)));
    EXPECT_THROW(forms::BSBracedPreset(1, 4), HostError);
}

}  // namespace
}  // namespace kb
