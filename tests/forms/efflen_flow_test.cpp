// Next, Back and the life of the effective-length pages; their state after
// a fresh start and after a restore.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/convert.h"
#include "engine/end_conditions.h"
#include "engine/page_instances.h"
#include "engine/publics.h"
#include "fixtures/efflen/code_tables.h"
#include "fixtures/efflen/engine_in_process.h"

namespace kb {
namespace {

using efflentest::choose;
using efflentest::clearGroup;
using efflentest::EngineInProcess;
using efflentest::freshWizard;
using efflentest::kHighlighted;
using efflentest::lookOf;

const char* const kLoadBoxes[] = {"chkFx", "chkFy", "chkFz", "chkMx", "chkMy", "chkMz"};

void chooseOrientation(EngineInProcess& s, int orientation) { choose(s, "fmAxe", "optAxe" + std::to_string(orientation)); }

// "chkFx" -> "True/enabled" and so on, for the six load boxes and the two
// tie-beam boxes.
std::map<std::string, std::string> boxes(EngineInProcess& s) {
    std::map<std::string, std::string> out;
    auto add = [&](const char* page, const char* box) {
        host::Control& c = s.control(page, box);
        out[box] = CStr(c.value()) + (c.enabled() ? "/enabled" : "/disabled");
    };
    for (const char* b : kLoadBoxes) add("fmDesOpt", b);
    add("fmDimInp", "chkBeaLXO");
    add("fmDimInp", "chkBeaLZO");
    return out;
}

// The expected boxes: every load box ticked and enabled but the one left
// out; the tie beams forced on a restrained axis.
std::map<std::string, std::string> expectedBoxes(const char* leftOut, bool beamLX, bool beamLZ) {
    std::map<std::string, std::string> out;
    for (const char* b : kLoadBoxes) out[b] = "True/enabled";
    if (leftOut) out[leftOut] = "False/disabled";
    out["chkBeaLXO"] = beamLX ? "True/disabled" : "False/enabled";
    out["chkBeaLZO"] = beamLZ ? "True/disabled" : "False/enabled";
    return out;
}

void next(EngineInProcess& s, const std::string& page) { s.pageCall(page, "cmdNex_Click"); }

// A restrained Mx leaves out the horizontal force along the major plan
// axis and forces the tie beam along LZ; a restrained Mz the force along
// the minor plan axis and the beam along LX.
TEST(EffLenFlow, NextPassesTheRestraintsOnForEachOrientation) {
    struct Case {
        int orientation;
        const char* mx;  // the force box a restrained Mx switches off
        const char* mz;
    };
    const Case cases[] = {{1, "chkFz", "chkFx"}, {2, "chkFy", "chkFz"}, {3, "chkFx", "chkFy"},
                          {4, "chkFx", "chkFz"}, {5, "chkFz", "chkFy"}, {6, "chkFy", "chkFx"}};
    for (const Case& c : cases)
        for (bool mxRestrained : {true, false}) {
            SCOPED_TRACE("orientation " + std::to_string(c.orientation) + (mxRestrained ? ", Mx" : ", Mz") +
                         " restrained");
            EngineInProcess s;
            freshWizard(s, "fmEffLenEU");
            chooseOrientation(s, c.orientation);
            // Mode a is restrained, mode b is not.
            choose(s, "fmEffLenEU", mxRestrained ? "optELEUMz2" : "optELEUMx2");
            next(s, "fmEffLenEU");
            EXPECT_EQ(gEndConditionMx, mxRestrained ? 1 : 2);
            EXPECT_EQ(gEndConditionMz, mxRestrained ? 2 : 1);
            EXPECT_EQ(boxes(s), expectedBoxes(mxRestrained ? c.mx : c.mz, !mxRestrained, mxRestrained));
            EXPECT_TRUE(s.page("fmDesOpt").visible());
            EXPECT_FALSE(s.page("fmEffLenEU").visible());
            EXPECT_EQ(gFormName, "fmDesOpt");
            EXPECT_EQ(gForm, &s.page("fmDimInp"));
            EXPECT_FALSE(s.app().screenUpdating());
            EXPECT_EQ(s.swallowed(), "");
        }
}

// Which end conditions count as restrained, page by page: the tie beam
// along LZ follows the Mx condition that the page's reader gives.
TEST(EffLenFlow, TheRestrainedConditionsOfEachPage) {
    struct Case {
        const char* page;
        std::vector<const char*> choose;  // Mx choices
        std::int16_t condition;
        bool restrained;
    };
    std::vector<Case> cases;
    for (int m = 1; m <= 7; ++m)
        cases.push_back({"fmEffLenEU", {}, static_cast<std::int16_t>(m), m == 1 || m == 3 || m == 4 || m == 6});
    for (int m = 1; m <= 6; ++m)
        cases.push_back({"fmEffLenUS", {}, static_cast<std::int16_t>(m), m == 1 || m == 3 || m == 4 || m == 6});
    for (int c = 1; c <= 7; ++c) cases.push_back({"fmEffLenIS", {}, static_cast<std::int16_t>(c), c <= 3});
    for (int b = 1; b <= 3; ++b) cases.push_back({"fmEffLenBS", {}, static_cast<std::int16_t>(b), true});
    cases.push_back({"fmEffLenBS", {"optBSUnbMxB2", "optBSUnbMxT1"}, 0, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " condition " + std::to_string(c.condition));
        EngineInProcess s;
        freshWizard(s, c.page);
        const std::string page = c.page;
        if (page == "fmEffLenBS") {
            clearGroup(s, page, "optBSBraMxB", 3);
            if (c.condition) choose(s, page, "optBSBraMxB" + std::to_string(c.condition));
            for (const char* o : c.choose) choose(s, page, o);
        } else {
            const std::string stem = page == "fmEffLenIS" ? "optELFMx" : "optEL" + page.substr(8) + "Mx";
            choose(s, page, stem + std::to_string(c.condition));
            if (page == "fmEffLenEU" && c.condition >= 6) s.control(page, "txtELEUMx" + std::to_string(c.condition)).setValue(Variant("1.5"));
        }
        next(s, page);
        EXPECT_EQ(gEndConditionMx, c.condition);
        EXPECT_EQ(CStr(s.control("fmDimInp", "chkBeaLZO").value()), c.restrained ? "True" : "False");
        EXPECT_TRUE(s.page("fmDesOpt").visible());
    }
}

// The tie-beam box's own click runs on a change only; the IS defaults
// (case 3 on both axes) with orientation 3.
TEST(EffLenFlow, ISCase3WithOrientation3) {
    EngineInProcess s;
    freshWizard(s, "fmEffLenIS");
    chooseOrientation(s, 3);
    s.forget();
    next(s, "fmEffLenIS");
    EXPECT_EQ(boxes(s)["chkFx"], "False/disabled");
    EXPECT_EQ(boxes(s)["chkFy"], "False/disabled");
    EXPECT_EQ(boxes(s)["chkFz"], "True/enabled");
    EXPECT_EQ(boxes(s)["chkBeaLXO"], "True/disabled");
    EXPECT_EQ(boxes(s)["chkBeaLZO"], "True/disabled");
    auto clicks = [&] {
        int n = 0;
        for (const std::string& e : s.events()) n += e == "fmDimInp_chkBeaLZO_Click" || e == "fmDimInp_chkBeaLXO_Click";
        return n;
    };
    EXPECT_EQ(clicks(), 2);
    s.forget();
    next(s, "fmEffLenIS");
    EXPECT_EQ(clicks(), 0) << "no change, no click";
}

// A failed Next stores nothing and touches neither page; the page stays.
TEST(EffLenFlow, AFailedNextChangesNothing) {
    EngineInProcess s;
    freshWizard(s, "fmEffLenUS");
    chooseOrientation(s, 2);
    s.control("fmDesOpt", "chkFy").setValue(Variant(false));
    s.control("fmDimInp", "chkBeaLXO").setEnabled(false);
    gEndConditionMx = 9;
    gEndConditionMz = 8;
    clearGroup(s, "fmEffLenUS", "optELUSMz", 6);
    const auto before = boxes(s);
    s.user().answer(mem::BoxAnswer::OK);
    next(s, "fmEffLenUS");
    EXPECT_EQ(s.user().boxes().size(), 1u);
    EXPECT_EQ(gErrorFlag, 1);
    EXPECT_EQ(gEndConditionMx, 9);
    EXPECT_EQ(gEndConditionMz, 8);
    EXPECT_EQ(boxes(s), before);
    EXPECT_TRUE(s.page("fmEffLenUS").visible());
    EXPECT_FALSE(s.page("fmDesOpt").visible());

    // Corrected, the next Next goes on and ticks the user's box again.
    choose(s, "fmEffLenUS", "optELUSMz2");
    next(s, "fmEffLenUS");
    EXPECT_EQ(gErrorFlag, 0);
    EXPECT_EQ(gEndConditionMx, 1);
    EXPECT_EQ(gEndConditionMz, 2);
    EXPECT_EQ(boxes(s), expectedBoxes("chkFy", false, true));
    EXPECT_TRUE(s.page("fmDesOpt").visible());
}

// A force box the user unticked is ticked again by the next Next.
TEST(EffLenFlow, NextTicksTheLoadBoxesAgain) {
    EngineInProcess s;
    freshWizard(s, "fmEffLenIS");
    chooseOrientation(s, 1);
    for (const char* o : {"optELFMx5", "optELFMz6"}) choose(s, "fmEffLenIS", o);
    s.control("fmDesOpt", "chkFx").setValue(Variant(false));
    s.control("fmDesOpt", "chkMy").setEnabled(false);
    next(s, "fmEffLenIS");
    EXPECT_EQ(boxes(s), expectedBoxes(nullptr, false, false));
}

TEST(EffLenFlow, BackShowsTheOrientationPageAndChangesNothing) {
    for (const char* page : {"fmEffLenBS", "fmEffLenEU", "fmEffLenIS", "fmEffLenUS"}) {
        SCOPED_TRACE(page);
        EngineInProcess s;
        freshWizard(s, page);
        for (host::Control* o : s.page(page).controls())
            if (o->typeName() == "OptionButton") o->setValue(Variant(false));
        gEndConditionMx = 3;
        const auto before = boxes(s);
        s.pageCall(page, "cmdPre_Click");
        EXPECT_TRUE(s.page("fmAxe").visible());
        EXPECT_FALSE(s.page(page).visible());
        EXPECT_EQ(gEndConditionMx, 3);
        EXPECT_EQ(boxes(s), before);
        EXPECT_TRUE(s.user().boxes().empty());
    }
}

// Initialize registers the page's single instance, Terminate drops it; the
// close box is refused with the close-box message.  The drawing-settings
// pages share the frame.
TEST(EffLenFlow, ThePagesLifeAndCloseBox) {
    for (const char* page :
         {"fmEffLenBS", "fmEffLenEU", "fmEffLenIS", "fmEffLenUS", "fmLaySet", "fmTexSet", "fmDimSet"}) {
        SCOPED_TRACE(page);
        EngineInProcess s;
        freshWizard(s, page);
        mem::MemUserForm& form = s.page(page);
        EXPECT_EQ(engine::PageInstance(page), &form);
        s.user().answer(mem::BoxAnswer::OK);
        EXPECT_FALSE(s.app().memUserForms().userCloseBox(form));
        ASSERT_EQ(s.user().boxes().size(), 1u);
        EXPECT_EQ(s.user().boxes()[0].prompt, "Use the workbook close button to exit, not this control.");
        EXPECT_EQ(s.user().boxes()[0].style, 64);
        EXPECT_TRUE(form.visible());
        s.app().memUserForms().unload(form);
        EXPECT_EQ(engine::PageInstance(page), nullptr);
    }
}

TEST(EffLenFlow, WinSetMsgSetsTheMessageStyles) {
    EngineInProcess s;
    s.call("LoadAllForms");
    gMessageTitle.clear();
    gMessageCriticalOkCancel = Variant();
    s.pageCall("fmEffLenBS", "WinSetMsg");
    EXPECT_EQ(gMessageTitle, "Quorvane Technologies");
    EXPECT_EQ(CInt(gMessageCriticalOkCancel), 17);
    EXPECT_FALSE(s.app().screenUpdating());
}

// ---- fresh start and restore ------------------------------------------------------------

// After a fresh start each page passes its own check with the default
// choices.
TEST(EffLenFlow, AFreshStartsPagesPassTheirChecks) {
    for (const char* page : {"fmEffLenBS", "fmEffLenEU", "fmEffLenIS", "fmEffLenUS"}) {
        SCOPED_TRACE(page);
        EngineInProcess s;
        freshWizard(s, page);
        gErrorFlag = 1;
        s.pageCall(page, "InpVal");
        EXPECT_EQ(gErrorFlag, 0);
        EXPECT_TRUE(s.user().boxes().empty());
    }
}

// Saved and loaded back, each page gives the same end conditions, and the
// loaded choices' clicks highlight their boxes again.
TEST(EffLenFlow, ARestoreHighlightsTheSavedChoice) {
    struct Case {
        const char* code;
        const char* page;
        std::vector<const char*> chosen;
        std::vector<const char*> highlightedBoxes;
    };
    const Case cases[] = {
        {"optDesCodEU", "fmEffLenEU", {"optELEUMx3", "optELEUMz7"}, {"txtELEUMx3", "txtELEUMz7"}},
        {"optDesCodUS", "fmEffLenUS", {"optELUSMx6", "optELUSMz2"}, {"txtELUSMx6", "txtELUSMz2"}},
        {"optDesCodBS",
         "fmEffLenBS",
         {"optBSBraMxB1", "optBSBraMxT2", "optBSUnbMzB1", "optBSUnbMzT4"},
         {"txtBSBraMxB1T2", "txtBSBraMzB3T3", "txtBSUnbMzB1T4"}},
        {"optDesCodIE", "fmEffLenIS", {"optELFMx7", "optELFMz2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EngineInProcess s;
        freshWizard(s, c.page);
        choose(s, "fmDesCod", c.code);
        for (const char* o : c.chosen) choose(s, c.page, o);
        if (std::string(c.page) == "fmEffLenEU") s.control(c.page, "txtELEUMz7").setValue(Variant("2.5"));
        std::vector<Variant> before{Variant(static_cast<Object*>(&s.page(c.page))), Variant(std::int16_t{0}),
                                    Variant(std::int16_t{0})};
        s.call(std::string(c.page) + "_IdxEndCon", before);
        s.call("DataSaveAll");

        // A fresh page, then the saved state loaded into it.
        s.app().memUserForms().unload(s.page(c.page));
        s.call("DataLoadAll");
        std::vector<Variant> after{Variant(static_cast<Object*>(&s.page(c.page))), Variant(std::int16_t{0}),
                                   Variant(std::int16_t{0})};
        s.call(std::string(c.page) + "_IdxEndCon", after);
        EXPECT_EQ(CInt(after[1]), CInt(before[1]));
        EXPECT_EQ(CInt(after[2]), CInt(before[2]));
        std::vector<std::string> lit;
        for (host::Control* b : s.page(c.page).controls())
            if (b->typeName() == "TextBox" && lookOf(*b) == kHighlighted) lit.push_back(b->name());
        EXPECT_EQ(lit, std::vector<std::string>(c.highlightedBoxes.begin(), c.highlightedBoxes.end()));
        if (std::string(c.page) == "fmEffLenEU") {
            EXPECT_EQ(s.control(c.page, "txtELEUMz7").text(), "2.5");
        }
    }
}

}  // namespace
}  // namespace kb
