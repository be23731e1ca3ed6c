// The factor tables of the effective-length pages as the user works them:
// the one highlighted box of each choice holds the code's factor, the BS
// highlight procedures, the Table 3.20 exclusions and the readers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/convert.h"
#include "engine/publics.h"
#include "fixtures/efflen/code_tables.h"
#include "fixtures/efflen/engine_in_process.h"

namespace kb {
namespace {

using efflentest::braced;
using efflentest::choose;
using efflentest::clearGroup;
using efflentest::EngineInProcess;
using efflentest::freshWizard;
using efflentest::kHighlighted;
using efflentest::kNormal;
using efflentest::lookOf;
using efflentest::setLook;
using efflentest::unbraced;

// The boxes of the page whose names start with the stem that carry the
// highlighted look; every other box of the stem must carry the normal one.
std::vector<std::string> highlighted(EngineInProcess& s, const std::string& page, const std::string& stem) {
    std::vector<std::string> out;
    for (host::Control* c : s.page(page).controls()) {
        // rfind with position 0 can only match at the start, so this is a prefix test: the stem
        // "txtELEUMx" takes in txtELEUMx1 to txtELEUMx7 and no Mz box.
        if (c->name().rfind(stem, 0) != 0) continue;
        // A box that is neither highlighted nor normal fails the EXPECT below but stays out of the
        // result, so callers comparing the result see only the highlighted names.
        if (lookOf(*c) == kHighlighted)
            out.push_back(c->name());
        else
            EXPECT_EQ(lookOf(*c), kNormal) << c->name();
    }
    return out;
}

// The value goes through CDbl, so the check against a table factor is numeric rather than textual.
double factorIn(EngineInProcess& s, const std::string& page, const std::string& box) {
    return CDbl(s.control(page, box).value());
}

// ---- every choice highlights the one box holding the code's factor --------------------

TEST(EffLenTables, EachModeHighlightsItsFactor) {
    // One engine serves every choice on both pages, so each choice starts from the state the
    // previous one left, and the checks prove the highlight moves rather than merely appears.
    EngineInProcess s;
    freshWizard(s, "fmEffLenEU");
    struct Page {
        const char* page;
        const char* stem;
        int modes;
        // A plain function pointer is enough because the lambdas below capture nothing.
        double (*factor)(int);  // 0: the user's box, empty
    };
    // The EU page has 7 modes but only 5 table factors: modes 6 and 7 map to 0 and so are checked
    // as empty boxes, as the tips leave 'f' and 'g' blank. Modes are 1-based, hence the m - 1
    // index.
    const Page pages[] = {
        {"fmEffLenEU", "ELEU", 7, [](int m) { return m <= 5 ? efflentest::kFigure57[m - 1] : 0.0; }},
        {"fmEffLenUS", "ELUS", 6, [](int m) { return efflentest::kTableCA71[m - 1]; }},
    };
    // Modes run from the highest down, so for EU Mx the choices go 7, 6, ..., 1 and the highlight
    // leaves a different box each time.
    for (const Page& p : pages)
        for (const char* axis : {"Mx", "Mz"})
            for (int m = p.modes; m >= 1; --m) {
                // For example stem "ELUS", axis "Mz" and m = 5 give "txtELUSMz5".
                const std::string box = std::string("txt") + p.stem + axis + std::to_string(m);
                SCOPED_TRACE(box);
                // axis[1] is 'x' or 'z', so this swaps to the other axis; "Mz" on the US page
                // gives the prefix "txtELUSMx".
                const std::string other = std::string("txt") + p.stem + (axis[1] == 'x' ? "Mz" : "Mx");
                // Taken before the click, so the check two lines down proves that choosing on one
                // axis leaves the other axis's highlight as it was.
                const auto otherBefore = highlighted(s, p.page, other);
                choose(s, p.page, std::string("opt") + p.stem + axis + std::to_string(m));
                // The prefix without a mode number covers every box of the axis, and exactly the
                // chosen box may be highlighted.
                EXPECT_EQ(highlighted(s, p.page, std::string("txt") + p.stem + axis), std::vector<std::string>{box});
                EXPECT_EQ(highlighted(s, p.page, other), otherBefore) << "the other axis keeps its look";
                // A factor of 0 means the box must hold the empty text, not a number.
                if (p.factor(m) == 0)
                    EXPECT_EQ(s.control(p.page, box).text(), "");
                else
                    EXPECT_EQ(factorIn(s, p.page, box), p.factor(m));
            }
    // These pin the shown text itself, not just its numeric value, for one box on each page.
    EXPECT_EQ(s.control("fmEffLenEU", "txtELEUMx3").text(), "0.7");
    EXPECT_EQ(s.control("fmEffLenUS", "txtELUSMz5").text(), "2.1");
    // After every handler call above, screen updating is still off.
    EXPECT_FALSE(s.app().screenUpdating());
    EXPECT_EQ(s.swallowed(), "");
}

// Every pair of a braced table, chosen in either order, and every pair of
// an unbraced table that Table 3.20 gives.
TEST(EffLenTables, EachPairHighlightsItsBeta) {
    const char* const page = "fmEffLenBS";
    for (const char* axis : {"Mx", "Mz"})
        for (const char* table : {"Bra", "Unb"}) {
            // Both tables have 3 bottoms; the braced table has 3 tops and the unbraced table has
            // 4.
            const int tops = table[0] == 'B' ? 3 : 4;
            for (int b = 1; b <= 3; ++b)
                for (int t = 1; t <= tops; ++t)
                    for (bool bottomFirst : {true, false}) {
                        const std::string stem = std::string("BS") + table + axis;
                        // A beta of 0 marks a pair that Table 3.20 lacks; such pairs can't be made
                        // directly, because the exclusions disable the option.
                        const double beta = table[0] == 'B' ? braced(b, t) : unbraced(b, t);
                        if (beta == 0) continue;  // checked by the exclusions below
                        // For example b = 2 and t = 3 in the braced Mx table give
                        // "txtBSBraMxB2T3".
                        const std::string box = "txt" + stem + "B" + std::to_string(b) + "T" + std::to_string(t);
                        SCOPED_TRACE(box + (bottomFirst ? " bottom first" : " top first"));
                        // Each pair gets a fresh engine, so choices from earlier pairs, and the
                        // unbraced options they disable, can't carry over.
                        EngineInProcess s;
                        freshWizard(s, page);
                        // Both groups are cleared first, so the first click completes no pair and
                        // only the second click can highlight a box.
                        clearGroup(s, page, "opt" + stem + "B", 3);
                        clearGroup(s, page, "opt" + stem + "T", tops);
                        const std::string bottom = "opt" + stem + "B" + std::to_string(b);
                        const std::string top = "opt" + stem + "T" + std::to_string(t);
                        choose(s, page, bottomFirst ? bottom : top);
                        choose(s, page, bottomFirst ? top : bottom);
                        // Only the one box of this table and axis may be highlighted, whatever
                        // order the pair was made in.
                        EXPECT_EQ(highlighted(s, page, "txt" + stem), std::vector<std::string>{box});
                        EXPECT_EQ(factorIn(s, page, box), beta);
                    }
        }
}

// One engine runs the whole sequence, so later choices meet the state the earlier ones left.
TEST(EffLenTables, TheCasesCheckedByHand) {
    EngineInProcess s;
    freshWizard(s, "fmEffLenBS");
    choose(s, "fmEffLenBS", "optBSBraMxB2");
    choose(s, "fmEffLenBS", "optBSBraMxT3");
    EXPECT_EQ(s.control("fmEffLenBS", "txtBSBraMxB2T3").text(), "0.95");
    EXPECT_EQ(lookOf(s.control("fmEffLenBS", "txtBSBraMxB2T3")), kHighlighted);
    // An unbraced pair on the same axis is highlighted in its own table, while the braced choices
    // stay chosen.
    choose(s, "fmEffLenBS", "optBSUnbMxB1");
    choose(s, "fmEffLenBS", "optBSUnbMxT4");
    EXPECT_EQ(highlighted(s, "fmEffLenBS", "txtBSUnbMx"), std::vector<std::string>{"txtBSUnbMxB1T4"});
    EXPECT_EQ(s.control("fmEffLenBS", "txtBSUnbMxB1T4").text(), "2.2");
    // Choosing top 2 while bottom 1 is chosen, then bottom 3, moves the highlight from B1T4 to
    // B3T2. The prefix "txtBSUnbMxB" still covers every unbraced Mx box, because each name goes on
    // with B.
    choose(s, "fmEffLenBS", "optBSUnbMxT2");
    choose(s, "fmEffLenBS", "optBSUnbMxB3");
    EXPECT_EQ(highlighted(s, "fmEffLenBS", "txtBSUnbMxB"), std::vector<std::string>{"txtBSUnbMxB3T2"});
    EXPECT_EQ(s.control("fmEffLenBS", "txtBSUnbMxB3T2").text(), "1.8");
}

// ---- the looks ------------------------------------------------------------------------------

// The reset gives a highlighted box the normal look and keeps what the user
// typed; a second click on the same option gives the same state.
TEST(EffLenTables, TheHighlightMovesAndTheTextsStay) {
    // The typed value must survive both moving the highlight away and bringing it back.
    EngineInProcess s;
    freshWizard(s, "fmEffLenUS");
    choose(s, "fmEffLenUS", "optELUSMx3");
    s.control("fmEffLenUS", "txtELUSMx3").userType("1.33");
    // Choosing another mode takes the highlight off box 3 but leaves its text alone.
    choose(s, "fmEffLenUS", "optELUSMx5");
    EXPECT_EQ(lookOf(s.control("fmEffLenUS", "txtELUSMx3")), kNormal);
    EXPECT_EQ(s.control("fmEffLenUS", "txtELUSMx3").text(), "1.33");
    // A real click brings the highlight back to box 3 without putting the preset factor back in
    // place of "1.33".
    s.control("fmEffLenUS", "optELUSMx3").userClick();
    EXPECT_EQ(highlighted(s, "fmEffLenUS", "txtELUSMx"), std::vector<std::string>{"txtELUSMx3"});
    // A second click on a chosen option raises nothing; its entry called
    // again leaves the same state.
    s.pageCall("fmEffLenUS", "optELUSMx3_Click");
    EXPECT_EQ(highlighted(s, "fmEffLenUS", "txtELUSMx"), std::vector<std::string>{"txtELUSMx3"});
    EXPECT_EQ(s.control("fmEffLenUS", "txtELUSMx3").text(), "1.33");
    EXPECT_FALSE(s.app().screenUpdating());
}

// A handler whose option is not chosen resets its axis and highlights
// nothing.
TEST(EffLenTables, AHandlerOfAnOptionNotChosenOnlyResets) {
    // pageCall runs the handler without setting the option, so optELEUMz4 stays unchosen. The Mz
    // box that the fresh start highlighted loses its highlight all the same, while Mx keeps box 1.
    EngineInProcess s;
    freshWizard(s, "fmEffLenEU");
    s.pageCall("fmEffLenEU", "optELEUMz4_Click");
    EXPECT_TRUE(highlighted(s, "fmEffLenEU", "txtELEUMz").empty());
    EXPECT_EQ(highlighted(s, "fmEffLenEU", "txtELEUMx"), std::vector<std::string>{"txtELEUMx1"});
}

// ---- the BS highlight procedures ---------------------------------------------------------

TEST(EffLenTables, TheBSHighlightProceduresReadOnlyTheOtherGroup) {
    // Each case names a highlight procedure, the options set True beforehand, and the one box it
    // should highlight.
    struct Case {
        const char* procedure;
        std::vector<const char*> chosen;  // set True without a click
        const char* box;                  // nullptr: none
    };
    const Case cases[] = {
        {"HigB3BraMz", {"optBSBraMzB1", "optBSBraMzT2"}, "txtBSBraMzB3T2"},
        {"HigT1BraMx", {"optBSBraMxB2"}, "txtBSBraMxB2T1"},
        {"HigB1BraMx", {}, nullptr},
        {"HigB2UnbMx", {"optBSUnbMxT4"}, "txtBSUnbMxB2T4"},
        {"HigT3UnbMz", {"optBSUnbMzB3"}, "txtBSUnbMzB3T3"},
        {"HigT4UnbMx", {"optBSUnbMxB1"}, "txtBSUnbMxB1T4"},
        {"HigB1UnbMz", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        EngineInProcess s;
        // The forms are loaded and reset directly rather than through the wizard.
        s.call("LoadAllForms");
        s.call("ResetEffLenForms");
        mem::MemUserForm& page = s.page("fmEffLenBS");
        // Every unbraced option disabled, so that the reset shows.
        for (host::Control* o : page.controls())
            if (o->name().rfind("optBSUnb", 0) == 0) o->setEnabled(false);
        // setInitialValue sets the option without a click, so no handler runs; only the procedure
        // under test reads these values.
        for (const char* o : c.chosen) page.memControl(o).setInitialValue(Variant(true));
        const std::string proc = c.procedure;
        // The procedure name carries the table and the axis: in "HigB3BraMz", substr(5, 3) is
        // "Bra" and substr(8, 2) is "Mz", giving "txtBSBraMz".
        const std::string stem = "txtBS" + proc.substr(5, 3) + proc.substr(8, 2);
        // The first 8 characters keep "txtBSBra" and the axis is swapped, so "txtBSBraMz" gives
        // "txtBSBraMx".
        const std::string otherAxis = stem.substr(0, 8) + (stem[9] == 'x' ? "Mz" : "Mx");
        s.pageCall("fmEffLenBS", proc);
        // The procedure uses its own bottom or top and takes the other end from the other group.
        // HigB3BraMz with B1 and T2 chosen highlights B3T2, ignoring B1; with the other group
        // empty, as for HigB1BraMx, nothing is highlighted.
        EXPECT_EQ(highlighted(s, "fmEffLenBS", stem),
                  c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        EXPECT_TRUE(highlighted(s, "fmEffLenBS", otherAxis).empty());
        for (host::Control* o : page.controls()) {
            if (o->name().rfind("optBSUnb", 0) != 0) continue;
            // The unbraced reset enables its own axis's options.
            const bool enabled = proc.find("Unb") != std::string::npos && o->name().substr(8, 2) == stem.substr(8, 2);
            EXPECT_EQ(o->enabled(), enabled) << o->name();
        }
        // A second run gives the same highlight, so repeating a procedure is harmless to the
        // state.
        s.pageCall("fmEffLenBS", proc);
        EXPECT_EQ(highlighted(s, "fmEffLenBS", stem),
                  c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        EXPECT_EQ(s.swallowed(), "");
    }
}

// ---- the Table 3.20 exclusions -------------------------------------------------------------

// One click after another in the unbraced tables; after each: the options
// chosen and disabled in the table, and its one highlighted box.
TEST(EffLenTables, TheUnbracedTablesKeepOffThePairsTable320Lacks) {
    // Each step is one click, the ends left chosen in this table, the ends left disabled, and the
    // one highlighted box.
    struct Step {
        const char* click;
        std::vector<std::string> chosen;
        std::vector<std::string> disabled;
        const char* box;  // nullptr: none
    };
    struct Sequence {
        const char* what;
        std::vector<Step> steps;
    };
    // In the first sequence, bottom 1 then top 4 disables bottoms 2 and 3, because Table 3.20 has
    // no B2T4 or B3T4. Bottom 2, chosen by code while disabled, then drops top 4 for top 1 and
    // disables top 4 in turn.
    const Sequence sequences[] = {
        {"Mx bottom 1, top 4, bottom 2",
         {{"optBSUnbMxB1", {"B1"}, {}, nullptr},
          {"optBSUnbMxT4", {"B1", "T4"}, {"B2", "B3"}, "txtBSUnbMxB1T4"},
          {"optBSUnbMxB2", {"B2", "T1"}, {"T4"}, "txtBSUnbMxB2T1"}}},
        {"Mx top 2, bottom 3",
         {{"optBSUnbMxT2", {"T2"}, {}, nullptr}, {"optBSUnbMxB3", {"B3", "T2"}, {"T3", "T4"}, "txtBSUnbMxB3T2"}}},
        {"Mz top 3, bottom 3",
         {{"optBSUnbMzT3", {"T3"}, {"B3"}, nullptr}, {"optBSUnbMzB3", {"B3", "T1"}, {"T3", "T4"}, "txtBSUnbMzB3T1"}}},
        {"Mx bottom 3, top 2, top 3",
         {{"optBSUnbMxB3", {"B3"}, {"T3", "T4"}, nullptr},
          {"optBSUnbMxT2", {"B3", "T2"}, {}, "txtBSUnbMxB3T2"},
          {"optBSUnbMxT3", {"B1", "T3"}, {"B3"}, "txtBSUnbMxB1T3"}}},
        {"Mz bottom 2, top 4",
         {{"optBSUnbMzB2", {"B2"}, {"T4"}, nullptr}, {"optBSUnbMzT4", {"B1", "T4"}, {"B2", "B3"}, "txtBSUnbMzB1T4"}}},
        {"Mx top 4 with no bottom", {{"optBSUnbMxT4", {"T4"}, {"B2", "B3"}, nullptr}}},
        {"Mx bottom 2, top 1 enables top 4 again",
         {{"optBSUnbMxB2", {"B2"}, {"T4"}, nullptr}, {"optBSUnbMxT1", {"B2", "T1"}, {}, "txtBSUnbMxB2T1"}}},
    };
    const char* const page = "fmEffLenBS";
    for (const Sequence& q : sequences) {
        EngineInProcess s;
        freshWizard(s, page);
        // Characters 8 and 9 of the first click, for example "optBSUnbMxB1", give the axis "Mx".
        const std::string axis = std::string(q.steps[0].click).substr(8, 2);
        clearGroup(s, page, "optBSUnb" + axis + "B", 3);
        clearGroup(s, page, "optBSUnb" + axis + "T", 4);
        // The braced highlights are taken before any unbraced click, so every step can prove they
        // don't change.
        const auto bracedBefore = highlighted(s, page, "txtBSBra");
        const std::string otherAxis = axis == "Mx" ? "Mz" : "Mx";
        int n = 0;
        for (const Step& st : q.steps) {
            SCOPED_TRACE(std::string(q.what) + ", click " + std::to_string(++n) + " " + st.click);
            // Chosen as code chooses (a click the user could not make on a
            // disabled option, as after a restore).
            choose(s, page, st.click);
            std::vector<std::string> chosen, disabled;
            // The ends are visited in a fixed order, so the chosen and disabled lists compare in
            // the order the steps give them.
            for (const char* end : {"B1", "B2", "B3", "T1", "T2", "T3", "T4"}) {
                host::Control& o = s.control(page, "optBSUnb" + axis + end);
                if (CStr(o.value()) == "True") chosen.push_back(end);
                if (!o.enabled()) disabled.push_back(end);
                // The other axis's unbraced options must stay enabled through every click on this
                // axis.
                EXPECT_TRUE(s.control(page, "optBSUnb" + otherAxis + end).enabled());
            }
            EXPECT_EQ(chosen, st.chosen);
            EXPECT_EQ(disabled, st.disabled);
            EXPECT_EQ(highlighted(s, page, "txtBSUnb" + axis),
                      st.box ? std::vector<std::string>{st.box} : std::vector<std::string>{});
            EXPECT_EQ(highlighted(s, page, "txtBSBra"), bracedBefore) << "the braced tables are left alone";
        }
        EXPECT_EQ(s.swallowed(), "");
    }
}

// A braced click, or an unbraced click of the other axis, leaves a table's
// options alone.
TEST(EffLenTables, OtherClicksLeaveAnUnbracedTableAlone) {
    // One engine runs all the clicks, so each click meets the Mx exclusions that the first click
    // set up.
    EngineInProcess s;
    const char* const page = "fmEffLenBS";
    freshWizard(s, page);
    s.control(page, "optBSUnbMxB3").userClick();  // tops 3 and 4 of Mx disabled
    // These clicks cover the braced tables of both axes and the unbraced Mz table. The unbraced Mz
    // clicks may disable Mz options, but never Mx ones.
    for (const char* click : {"optBSBraMxB1", "optBSBraMxT2", "optBSBraMzB2", "optBSUnbMzT4", "optBSUnbMzB1"}) {
        SCOPED_TRACE(click);
        s.control(page, click).userClick();
        EXPECT_FALSE(s.control(page, "optBSUnbMxT3").enabled());
        EXPECT_FALSE(s.control(page, "optBSUnbMxT4").enabled());
        EXPECT_EQ(CStr(s.control(page, "optBSUnbMxB3").value()), "True");
    }
}

// ---- the readers -------------------------------------------------------------------------

TEST(EffLenTables, TheReadersOfTheChosenConditions) {
    // Each case names a page, the options chosen after every option is cleared, and the two
    // indexes the reader must return.
    struct Case {
        const char* page;
        std::vector<const char*> chosen;  // after every group of the page is cleared
        // Both indexes start at 4, so a case with nothing chosen on an axis shows that the reader
        // leaves that axis's value as it was.
        std::int16_t mx, mz;              // from (4, 4)
    };
    // On the IS, EU and US pages each index is the number of the mode chosen on its axis. On the
    // BS page mx follows the braced Mx bottom even with unbraced options chosen, and mz comes back
    // 0 in both cases.
    const Case cases[] = {
        {"fmEffLenIS", {"optELFMx7", "optELFMz7"}, 7, 7},
        {"fmEffLenIS", {"optELFMz2"}, 4, 2},
        {"fmEffLenEU", {"optELEUMx7", "optELEUMz3"}, 7, 3},
        {"fmEffLenEU", {}, 4, 4},
        {"fmEffLenUS", {"optELUSMx3", "optELUSMz6"}, 3, 6},
        {"fmEffLenUS", {"optELUSMx2"}, 2, 4},
        {"fmEffLenBS", {"optBSBraMxB2"}, 2, 0},
        {"fmEffLenBS", {"optBSBraMxB1", "optBSUnbMxB3", "optBSUnbMzB2"}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.mx) + " " + std::to_string(c.mz));
        EngineInProcess s;
        freshWizard(s, c.page);
        // Every option of the page is set False, so only the options in c.chosen are chosen when
        // the reader runs.
        for (host::Control* o : s.page(c.page).controls())
            if (o->typeName() == "OptionButton") o->setValue(Variant(false));
        for (const char* o : c.chosen) choose(s, c.page, o);
        // The arguments sit in a vector that the call can write into, so the reader's results are
        // read back from args[1] and args[2].
        std::vector<Variant> args{Variant(static_cast<Object*>(&s.page(c.page))), Variant(std::int16_t{4}),
                                  Variant(std::int16_t{4})};
        s.call(std::string(c.page) + "_IdxEndCon", args);
        EXPECT_EQ(CInt(args[1]), c.mx);
        EXPECT_EQ(CInt(args[2]), c.mz);
    }
}

}  // namespace
}  // namespace kb
