// The six input pages of the wizard (project information, design code, column
// orientation, design options, dimensions, materials): every control their
// procedures and the rest of the workbook use, the option groups, the lists
// that the workbook fills when it opens, and a design-time state that agrees
// with what the pages' own toggles keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "mem/controls.h"
#include "mem/events.h"
#include "mem/forms.h"
#include "fixtures/workbook/page_defs.h"
#include "mem/pagedef.h"

namespace kb::mem {
namespace {

using Names = std::vector<std::string>;

const Names kInputPages = {"fmProInf", "fmDesCod", "fmAxe", "fmDesOpt", "fmDimInp", "fmMat"};

// ---- what the pages must hold ----------------------------------------------------

struct Kinds {
    std::string page;
    ControlKind kind;
    Names names;
};

Names revisionFields(int row) {
    Names out;
    for (const char* f : {"txtRevNum", "txtPreBy", "txtPreDat", "txtCheBy", "txtCheDat"})
        out.push_back(f + std::to_string(row));
    return out;
}

Names tieBeamBoxes(const std::string& axis) {
    return {"txtBeaLen" + axis, "txtBeaDep" + axis, "txtBeaWid" + axis};
}
Names wallBoxes(const std::string& axis) {
    return {"txtWallLen" + axis, "txtWallHei" + axis, "txtWallThi" + axis};
}
Names barLists(const std::string& axis) {
    return {"cmbTopNum" + axis, "cmbTopDia" + axis, "cmbBotNum" + axis, "cmbBotDia" + axis};
}

const Names kFootingInputs = {"txtFooThi", "cmbFooBarDia", "txtFooBarCov", "chkFooStaBar"};

std::vector<Kinds> inputExpectedControls() {
    using K = ControlKind;
    std::vector<Kinds> out = {
        {"fmProInf", K::CheckBox, {"chkSki", "chkYesNo1", "chkYesNo2", "chkYesNo3"}},
        {"fmProInf",
         K::TextBox,
         {"txtCliNam", "txtProNum", "txtDocNum", "txtProTit", "txtStrNam", "txtStrTyp",
          "txtStrMem", "txtLocGri", "txtMemDes"}},
        {"fmProInf",
         K::CommandButton,
         {"cmdNex", "cmdCle", "cmdHel", "cmdBroLog", "cmdDef", "cmdDefSav", "cmdRes"}},

        {"fmDesCod",
         K::OptionButton,
         {"optDesCodUS", "optDesCodBS", "optDesCodEU", "optDesCodIS", "optDesCodIE"}},
        {"fmDesCod", K::CommandButton, {"cmdNex", "cmdPre", "cmdHel"}},

        {"fmAxe", K::OptionButton, {"optAxe1", "optAxe2", "optAxe3", "optAxe4", "optAxe5", "optAxe6"}},
        {"fmAxe", K::CommandButton, {"cmdNex", "cmdPre", "cmdHel"}},

        {"fmDesOpt",
         K::CheckBox,
         {"chkFx", "chkFy", "chkFz", "chkMx", "chkMy", "chkMz", "chkAllStrInc", "chkFouSid"}},
        {"fmDesOpt", K::TextBox, {"txtRoVPedSiz", "txtRoVTieSpa"}},
        {"fmDesOpt", K::OptionButton, {"optUniform", "optEconomical", "optCroTieNo", "optCroTieYes"}},
        {"fmDesOpt", K::ComboBox, {"cmbPedNum"}},
        {"fmDesOpt", K::CommandButton, {"cmdCle", "cmdDef", "cmdNex", "cmdPre", "cmdHel"}},

        {"fmDimInp",
         K::TextBox,
         {"txtDimMinLXO", "txtDimMinLZO", "txtPedLen", "txtAxiMinPla", "txtAxiMajPla",
          "txtAxiVerSec", "txtAxiMajSec", "txtAxiMinDir", "txtAxiMajDir"}},
        {"fmDimInp", K::CheckBox, {"chkBeaLXO", "chkBeaLZO", "chkWallLXO", "chkWallLZO"}},
        {"fmDimInp", K::CommandButton, {"cmdHel", "cmdCle", "cmdDef", "cmdNex", "cmdPre"}},

        {"fmMat",
         K::ComboBox,
         {"cmbLis", "cmbFy", "cmbMinDia", "cmbTieFy", "cmbTieMinDia", "cmbFcu", "cmbFooBarDia",
          "cmbPedTyp"}},
        {"fmMat",
         K::TextBox,
         {"txtSpaMin", "txtSpaMax", "txtTieSpaMin", "txtTieSpaMax", "txtWallDen", "txtCover",
          "txtRatCon", "txtRatSte", "txtRatFor", "txtFooThi", "txtFooBarCov"}},
        {"fmMat", K::Label, {"lblWalDen"}},
        {"fmMat", K::OptionButton, {"optProBOQ", "optSkiBOQ"}},
        {"fmMat", K::CheckBox, {"chkFooStaBar", "chkCADDra", "chkPdf", "chkUpdPro", "chkCADBBS"}},
        {"fmMat", K::CommandButton, {"cmdDef", "cmdCle", "cmdHel", "cmdPre", "cmdNav", "cmdDes"}},
    };
    for (int row = 1; row <= 3; ++row) out.push_back({"fmProInf", K::TextBox, revisionFields(row)});
    for (const char* axis : {"LX", "LZ"}) {
        out.push_back({"fmDimInp", K::TextBox, tieBeamBoxes(axis)});
        out.push_back({"fmDimInp", K::TextBox, wallBoxes(axis)});
        out.push_back({"fmDimInp", K::ComboBox, barLists(axis)});
    }
    return out;
}

// Choosing one member of a group clears the others, and nothing else.
struct inputGroup {
    std::string page;
    Names members;
};

const std::vector<inputGroup> kGroups = {
    {"fmDesCod", {"optDesCodUS", "optDesCodBS", "optDesCodEU", "optDesCodIS", "optDesCodIE"}},
    {"fmAxe", {"optAxe1", "optAxe2", "optAxe3", "optAxe4", "optAxe5", "optAxe6"}},
    {"fmDesOpt", {"optUniform", "optEconomical"}},
    {"fmDesOpt", {"optCroTieNo", "optCroTieYes"}},
    {"fmMat", {"optProBOQ", "optSkiBOQ"}},
};

// Lists that the workbook fills by appending when it opens (or, for the
// pedestal list, after each design run).
struct Lists {
    std::string page;
    Names names;
};

std::vector<Lists> filledLists() {
    std::vector<Lists> out = {
        {"fmDesOpt", {"cmbPedNum"}},
        {"fmMat",
         {"cmbLis", "cmbFy", "cmbMinDia", "cmbTieFy", "cmbTieMinDia", "cmbFooBarDia", "cmbFcu",
          "cmbPedTyp"}},
    };
    for (const char* axis : {"LX", "LZ"}) out.push_back({"fmDimInp", barLists(axis)});
    return out;
}

// ---- the pages as written ------------------------------------------------------

using pagetest::Placed;

class PagesInput : public pagetest::PageDefsTest {
protected:
    PagesInput() : PageDefsTest(kInputPages) {}
    MemControl& control(const std::string& page, const std::string& name) {
        return forms.memForm(page).memControl(name);
    }
    bool isTrue(const std::string& page, const std::string& name) {
        return control(page, name).value().identical(Variant(true));
    }
};

TEST_F(PagesInput, EveryNamedControlExistsWithItsKind) {
    for (const auto& k : inputExpectedControls())
        for (const auto& name : k.names) {
            const ControlDef* d = def(k.page, name);
            ASSERT_NE(d, nullptr) << k.page << "." << name << " is missing";
            EXPECT_EQ(d->kind, k.kind) << k.page << "." << name;
        }
}

// The named groups are the only option buttons of the pages.
TEST_F(PagesInput, EveryOptionButtonBelongsToANamedGroup) {
    for (const auto& page : kInputPages) {
        Names expected, found;
        for (const auto& g : kGroups)
            if (g.page == page) expected.insert(expected.end(), g.members.begin(), g.members.end());
        for (const auto& p : placed(page))
            if (p.def->kind == ControlKind::OptionButton) found.push_back(p.def->name);
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << page;
    }
}

TEST_F(PagesInput, OptionGroupsClearOnlyTheirOwnMembers) {
    for (const auto& g : kGroups)
        for (const auto& earlier : g.members)
            for (const auto& chosen : g.members) {
                if (earlier == chosen) continue;
                for (const auto& other : kGroups)
                    if (other.page == g.page && &other != &g)
                        control(g.page, other.members.front()).setValue(Variant(true));
                control(g.page, earlier).setValue(Variant(true));
                control(g.page, chosen).setValue(Variant(true));
                const std::string what = g.page + ": " + earlier + " then " + chosen;
                EXPECT_TRUE(isTrue(g.page, chosen)) << what;
                EXPECT_FALSE(isTrue(g.page, earlier)) << what;
                for (const auto& other : kGroups) {
                    if (other.page == g.page && &other != &g) {
                        EXPECT_TRUE(isTrue(g.page, other.members.front()))
                            << what << " cleared " << other.members.front();
                    }
                }
            }
}

// Filling only appends, so an item given at design time would show twice.
TEST_F(PagesInput, ListsFilledByTheWorkbookStartEmpty) {
    for (const auto& l : filledLists())
        for (const auto& name : l.names) {
            MemControl& list = control(l.page, name);
            EXPECT_EQ(list.listCount(), 0) << l.page << "." << name;
            EXPECT_EQ(list.text(), "") << l.page << "." << name;
        }
}

// A fresh start sets the default options but no enabled state, so the
// design-time state must already be the one the pages' toggles keep.
TEST_F(PagesInput, DesignTimeStateAgreesWithTheToggles) {
    // Revision rows: caption "Y"/"N" by the tick; a row's fields enabled with
    // its tick; a row's check box enabled only while the row before is ticked.
    for (int row = 1; row <= 3; ++row) {
        const std::string chk = "chkYesNo" + std::to_string(row);
        const bool ticked = isTrue("fmProInf", chk);
        EXPECT_EQ(control("fmProInf", chk).caption(), ticked ? "Y" : "N") << chk;
        for (const auto& f : revisionFields(row))
            EXPECT_EQ(control("fmProInf", f).enabled(), ticked) << f;
        if (row > 1) {
            EXPECT_EQ(control("fmProInf", chk).enabled(),
                      isTrue("fmProInf", "chkYesNo" + std::to_string(row - 1)))
                << chk;
        }
    }

    // Tie beams and walls: boxes enabled exactly with their check box; the
    // wall box only usable with a tie beam; the bar lists wait for code IE.
    for (const char* axis : {"LX", "LZ"}) {
        const std::string a = axis;
        const bool beam = isTrue("fmDimInp", "chkBea" + a + "O");
        const bool wall = isTrue("fmDimInp", "chkWall" + a + "O");
        for (const auto& b : tieBeamBoxes(a)) EXPECT_EQ(control("fmDimInp", b).enabled(), beam) << b;
        EXPECT_EQ(control("fmDimInp", "chkWall" + a + "O").enabled(), beam) << a;
        if (!beam) {
            EXPECT_FALSE(wall) << a;
        }
        for (const auto& b : wallBoxes(a)) EXPECT_EQ(control("fmDimInp", b).enabled(), wall) << b;
        for (const auto& b : barLists(a)) EXPECT_FALSE(control("fmDimInp", b).enabled()) << b;
    }

    // Materials: footing inputs follow the bill-of-quantities option; the
    // starter-bar caption follows its tick; the schedule needs the drawing;
    // the wall density needs a wall on the dimensions page.
    const bool boq = isTrue("fmMat", "optProBOQ");
    EXPECT_NE(boq, isTrue("fmMat", "optSkiBOQ"));
    for (const auto& f : kFootingInputs) EXPECT_EQ(control("fmMat", f).enabled(), boq) << f;
    EXPECT_EQ(control("fmMat", "chkFooStaBar").caption(),
              isTrue("fmMat", "chkFooStaBar") ? "Yes" : "No");
    EXPECT_EQ(control("fmMat", "chkCADBBS").enabled(), isTrue("fmMat", "chkCADDra"));
    const bool anyWall = isTrue("fmDimInp", "chkWallLXO") || isTrue("fmDimInp", "chkWallLZO");
    EXPECT_EQ(control("fmMat", "txtWallDen").enabled(), anyWall);
    EXPECT_EQ(control("fmMat", "lblWalDen").enabled(), anyWall);

    // Design options: the sizing options are offered while the pedestal list
    // is not set to a candidate number.
    EXPECT_TRUE(control("fmDesOpt", "optUniform").enabled());
    EXPECT_TRUE(control("fmDesOpt", "optEconomical").enabled());
}

// Each page opens without scroll bars, and nothing sticks out of its frame or
// covers a neighbour.
TEST_F(PagesInput, LayoutFitsWithoutOverlaps) {
    struct Rect {
        double l, t, w, h;
    };
    auto rect = [](const ControlDef& d) { return Rect{d.left, d.top, d.width, d.height}; };
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.l < b.l + b.w && b.l < a.l + a.w && a.t < b.t + b.h && b.t < a.t + a.h;
    };
    const double titleBar = 24;  // the form's Height includes its caption bar
    for (const auto& page : kInputPages) {
        const PageDef* pd = forms.catalogue().find(page);
        EXPECT_LE(pd->width, 600.0) << page;
        EXPECT_LE(pd->height, 400.0) << page;
        std::map<const ControlDef*, std::vector<const ControlDef*>> siblings;
        for (const auto& p : placed(page)) {
            const Rect r = rect(*p.def);
            const double w = p.container ? p.container->width : pd->width;
            const double h = p.container ? p.container->height : pd->height - titleBar;
            EXPECT_TRUE(r.l >= 0 && r.t >= 0 && r.l + r.w <= w && r.t + r.h <= h)
                << page << "." << p.def->name << " sticks out of its container";
            for (const ControlDef* s : siblings[p.container])
                EXPECT_FALSE(overlap(r, rect(*s))) << page << "." << p.def->name << " overlaps "
                                                   << s->name;
            siblings[p.container].push_back(p.def);
        }
    }
}

}  // namespace
}  // namespace kb::mem
