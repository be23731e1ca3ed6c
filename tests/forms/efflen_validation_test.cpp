// The checks of the four effective-length pages: each page as a fresh start
// leaves it, changed in one respect, then validated.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/convert.h"
#include "engine/publics.h"
#include "fixtures/efflen/engine_in_process.h"

namespace kb {
namespace {

using efflentest::choose;
using efflentest::clearGroup;
using efflentest::EngineInProcess;
using efflentest::focusOn;
using efflentest::freshWizard;

using Change = std::function<void(EngineInProcess&)>;

// What one validation shows: its messages in order (none: it passes), their
// style, and the control focused once the host has been idle for a second
// after OK.
struct Outcome {
    // The prompts of the boxes shown during this validation, in order.
    std::vector<std::string> messages;
    // The style of the last box shown; it stays 0 when no box appears.
    std::int32_t style = 0;
    // Whatever focusOn reports for the page after the wait.
    std::string focus;
};

// Runs InpVal of the page (after the change) with every box answered OK.
Outcome validate(EngineInProcess& s, const std::string& page, std::size_t boxesToAnswer) {
    // The answers are queued before the call, one for each message the case expects.
    for (std::size_t i = 0; i < boxesToAnswer; ++i) s.user().answer(mem::BoxAnswer::OK);
    gErrorFlag = 1;  // a pass clears it
    // Boxes shown before this call are skipped, so only this validation's messages are collected.
    const std::size_t seen = s.user().boxes().size();
    s.pageCall(page, "InpVal");
    // The one-second wait lets a focus move scheduled after OK take place before the focus is
    // read.
    s.app().wait(1.0);
    Outcome out;
    for (std::size_t i = seen; i < s.user().boxes().size(); ++i) {
        out.messages.push_back(s.user().boxes()[i].prompt);
        out.style = s.user().boxes()[i].style;
    }
    out.focus = focusOn(s, page);
    // A pass leaves the flag at 0, and any message leaves it at 1.
    EXPECT_EQ(gErrorFlag, out.messages.empty() ? 0 : 1);
    EXPECT_EQ(s.user().check(), "");
    EXPECT_TRUE(s.page(page).visible()) << "the page stays";
    return out;
}

// ---- the EU and US pages ------------------------------------------------------------------

struct ModeShape {
    // Describes the EU and US pages by their name stem and number of modes, so one set of cases
    // serves both.
    const char* page;
    const char* stem;  // "ELEU"
    int modes;
    // kEU.opt("Mx", 3) gives "optELEUMx3"; box() builds the matching "txt" name the same way.
    std::string opt(const char* axis, int m) const { return std::string("opt") + stem + axis + std::to_string(m); }
    std::string box(const char* axis, int m) const { return std::string("txt") + stem + axis + std::to_string(m); }
};
const ModeShape kEU{"fmEffLenEU", "ELEU", 7};
const ModeShape kUS{"fmEffLenUS", "ELUS", 6};

struct ModeCase {
    const char* what;
    std::function<void(EngineInProcess&, const ModeShape&)> change;
    std::vector<const char*> messages;  // none: passes
    std::function<std::string(const ModeShape&)> focus;
};

// The "select" messages move the focus to the Next button rather than to a factor box.
std::string onNext(const ModeShape&) { return "cmdNex"; }

// Mode a is chosen on both axes after a fresh start.
void typeInto(EngineInProcess& s, const ModeShape& m, const char* axis, int mode, const char* text) {
    // The text is set straight into the box's value, with no typing and no handler in between.
    s.control(m.page, m.box(axis, mode)).setValue(Variant(text));
}

// The cases fix the rules. A missing mode is reported before any factor is checked, and only for
// the first axis that lacks one. The accepted range 0.2 to 3 includes both ends. Only the chosen
// mode's box is read, and blanks around a number are accepted.
const ModeCase kModeCases[] = {
    {"no mode on either axis",
     [](EngineInProcess& s, const ModeShape& m) {
         clearGroup(s, m.page, std::string("opt") + m.stem + "Mx", m.modes);
         clearGroup(s, m.page, std::string("opt") + m.stem + "Mz", m.modes);
     },
     {"Select effective length factor for Mx bending."}, onNext},
    {"no Mz mode, and a bad Mx factor",
     [](EngineInProcess& s, const ModeShape& m) {
         clearGroup(s, m.page, std::string("opt") + m.stem + "Mz", m.modes);
         typeInto(s, m, "Mx", 1, "abc");
     },
     {"Select effective length factor for Mz bending."}, onNext},
    {"Mx factor 0.19", [](EngineInProcess& s, const ModeShape& m) { typeInto(s, m, "Mx", 1, "0.19"); },
     {"Effective length factor for Mx bending is incorrect!"}, [](const ModeShape& m) { return m.box("Mx", 1); }},
    {"Mx factor 3.01", [](EngineInProcess& s, const ModeShape& m) { typeInto(s, m, "Mx", 1, "3.01"); },
     {"Effective length factor for Mx bending is incorrect!"}, [](const ModeShape& m) { return m.box("Mx", 1); }},
    {"Mz factor 3.32 of mode c",
     [](EngineInProcess& s, const ModeShape& m) {
         choose(s, m.page, m.opt("Mz", 3));
         typeInto(s, m, "Mz", 3, "3.32");
     },
     {"Effective length factor for Mz bending is incorrect!"}, [](const ModeShape& m) { return m.box("Mz", 3); }},
    {"both factors bad: Mx alone",
     [](EngineInProcess& s, const ModeShape& m) {
         typeInto(s, m, "Mx", 1, "9");
         typeInto(s, m, "Mz", 1, "9");
     },
     {"Effective length factor for Mx bending is incorrect!"}, [](const ModeShape& m) { return m.box("Mx", 1); }},
    {"0.2 and 3 pass",
     [](EngineInProcess& s, const ModeShape& m) {
         typeInto(s, m, "Mx", 1, "0.2");
         typeInto(s, m, "Mz", 1, "3");
     },
     {}, nullptr},
    {"a bad text in a box not chosen",
     [](EngineInProcess& s, const ModeShape& m) {
         typeInto(s, m, "Mx", 2, "abc");
         typeInto(s, m, "Mz", 6, "");
     },
     {}, nullptr},
    {"blanks around a number", [](EngineInProcess& s, const ModeShape& m) { typeInto(s, m, "Mx", 1, " 1.5 "); }, {},
     nullptr},
};

// Every case runs on both pages, each with a fresh engine.
TEST(EffLenValidation, ModePages) {
    for (const ModeShape* m : {&kEU, &kUS})
        for (const ModeCase& c : kModeCases) {
            SCOPED_TRACE(std::string(m->page) + ": " + c.what);
            EngineInProcess s;
            freshWizard(s, m->page);
            c.change(s, *m);
            const Outcome o = validate(s, m->page, c.messages.size());
            // The messages are asserted first, so style and focus are checked only once the right
            // messages appeared.
            ASSERT_EQ(o.messages, std::vector<std::string>(c.messages.begin(), c.messages.end()));
            if (c.messages.empty()) continue;
            // A failed check on the EU and US pages shows style 17.
            EXPECT_EQ(o.style, 17);
            EXPECT_EQ(o.focus, c.focus(*m));
        }
}

// Texts that are not numbers in the runtime's reading fail; "1,5" reads as
// 15 (the comma groups digits).
TEST(EffLenValidation, AFactorIsANumberAsTheRuntimeReadsIt) {
    // "-1" fails as below 0.2; "1,5" reads as 15 and fails as above 3; the others are not numbers
    // at all.
    for (const char* text : {"", "abc", "nan", "inf", "0x1p1", "1,5", "-1"}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        EngineInProcess s;
        freshWizard(s, "fmEffLenEU");
        // Mode 4 is chosen so that its box is the one the check reads.
        choose(s, "fmEffLenEU", "optELEUMx4");
        typeInto(s, kEU, "Mx", 4, text);
        const Outcome o = validate(s, "fmEffLenEU", 1);
        EXPECT_EQ(o.messages, std::vector<std::string>{"Effective length factor for Mx bending is incorrect!"});
        EXPECT_EQ(o.focus, "txtELEUMx4");
    }
}

// Mode f with its empty preset fails until a factor is typed; then the
// page passes.
TEST(EffLenValidation, EUModeFNeedsAFactor) {
    // Mode f's box starts empty, so validating straight after choosing it fails on that box.
    EngineInProcess s;
    freshWizard(s, "fmEffLenEU");
    choose(s, "fmEffLenEU", "optELEUMx6");
    Outcome o = validate(s, "fmEffLenEU", 1);
    EXPECT_EQ(o.messages, std::vector<std::string>{"Effective length factor for Mx bending is incorrect!"});
    EXPECT_EQ(o.focus, "txtELEUMx6");
    // The second validation queues no answers, because once 0.75 is typed the page must pass
    // without any box.
    typeInto(s, kEU, "Mx", 6, "0.75");
    o = validate(s, "fmEffLenEU", 0);
    EXPECT_TRUE(o.messages.empty());
}

// Cancel leaves the focus where it is: nothing is scheduled; the flag
// stays 1.
TEST(EffLenValidation, CancelSchedulesNothing) {
    for (const char* page : {"fmEffLenEU", "fmEffLenUS", "fmEffLenIS"}) {
        SCOPED_TRACE(page);
        EngineInProcess s;
        freshWizard(s, page);
        // page + 8 skips "fmEffLen", so "fmEffLenEU" gives "optELEUMx"; the IS page's options are
        // named "optELFMx" instead.
        const std::string stem = std::string(page) == "fmEffLenIS" ? "optELFMx" : std::string("optEL") + (page + 8) + "Mx";
        // The US page has 6 modes; the EU and IS groups have 7.
        clearGroup(s, page, stem, 7 - (std::string(page) == "fmEffLenUS"));
        s.user().answer(mem::BoxAnswer::Cancel);
        s.pageCall(page, "InpVal");
        // After Cancel no timer is waiting, so the one-second wait below has nothing to run.
        EXPECT_TRUE(s.app().pendingTimers().empty());
        s.app().wait(1.0);
        EXPECT_EQ(gErrorFlag, 1);
        EXPECT_EQ(focusOn(s, page), "");
        EXPECT_EQ(s.user().check(), "");
    }
}

// ---- the IS page -------------------------------------------------------------------------

TEST(EffLenValidation, ISPage) {
    struct Case {
        const char* what;
        Change change;
        const char* message;  // nullptr: passes
    };
    // The IS page checks only that each axis has a case chosen; it has no factor boxes to check.
    const Case cases[] = {
        {"no case",
         [](EngineInProcess& s) {
             clearGroup(s, "fmEffLenIS", "optELFMx", 7);
             clearGroup(s, "fmEffLenIS", "optELFMz", 7);
         },
         "Select effective length factor for Mx bending."},
        {"Mx only", [](EngineInProcess& s) { clearGroup(s, "fmEffLenIS", "optELFMz", 7); },
         "Select effective length factor for Mz bending."},
        {"case 7 on both axes",
         [](EngineInProcess& s) {
             choose(s, "fmEffLenIS", "optELFMx7");
             choose(s, "fmEffLenIS", "optELFMz7");
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineInProcess s;
        freshWizard(s, "fmEffLenIS");
        c.change(s);
        const Outcome o = validate(s, "fmEffLenIS", c.message ? 1 : 0);
        if (!c.message) {
            EXPECT_TRUE(o.messages.empty());
            continue;
        }
        EXPECT_EQ(o.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(o.style, 17);
        EXPECT_EQ(o.focus, "cmdNex");
    }
}

// ---- the BS page -------------------------------------------------------------------------

const char* const kBS = "fmEffLenBS";

// The 21 factor boxes of an axis, in the order the check visits them.
std::vector<std::string> bsBoxes(const char* axis) {
    // The tops form the outer loop and the bottoms the inner one: 3 × 3 braced boxes plus 4 × 3
    // unbraced boxes make 21.
    std::vector<std::string> out;
    for (int t = 1; t <= 3; ++t)
        for (int b = 1; b <= 3; ++b) out.push_back(std::string("txtBSBra") + axis + "B" + std::to_string(b) + "T" + std::to_string(t));
    for (int t = 1; t <= 4; ++t)
        for (int b = 1; b <= 3; ++b) out.push_back(std::string("txtBSUnb") + axis + "B" + std::to_string(b) + "T" + std::to_string(t));
    return out;
}

void fillBS(EngineInProcess& s, const char* axis, const char* text) {
    for (const std::string& b : bsBoxes(axis)) s.control(kBS, b).setValue(Variant(text));
}

void clearBSChoices(EngineInProcess& s, const char* axis) {
    for (const char* table : {"Bra", "Unb"}) {
        clearGroup(s, kBS, std::string("optBS") + table + axis + "B", 3);
        // The braced table has 3 tops, so 4 - 1; the unbraced table has 4.
        clearGroup(s, kBS, std::string("optBS") + table + axis + "T", 4 - (table[0] == 'B'));
    }
}

const char* const kSelectMx = "Select column end conditions for Mx bending.";
const char* const kSelectMz = "Select column end conditions for Mz bending.";
const char* const kEnterMx = "Enter a value between 0.2 and 3 for Mx bending.";

TEST(EffLenValidation, BSPage) {
    struct Case {
        const char* what;
        Change change;
        std::vector<std::string> messages;
    };
    // The cases fix the rules. An axis fails with "select" when all its boxes are blank or no pair
    // is complete in either table. It fails with "enter" when the filled boxes hold no number from
    // 0.2 to 3. It passes when any filled box does, even next to a box holding "abc".
    const Case cases[] = {
        {"all 21 Mx boxes empty", [](EngineInProcess& s) { fillBS(s, "Mx", ""); }, {kSelectMx}},
        {"all 21 Mx boxes blanks", [](EngineInProcess& s) { fillBS(s, "Mx", "   "); }, {kSelectMx}},
        {"no Mx pair chosen in either table", [](EngineInProcess& s) { clearBSChoices(s, "Mx"); }, {kSelectMx}},
        {"a braced bottom without a top",
         [](EngineInProcess& s) { clearGroup(s, kBS, "optBSBraMxT", 3); }, {kSelectMx}},
        {"only an unbraced Mx pair",
         [](EngineInProcess& s) {
             clearBSChoices(s, "Mx");
             choose(s, kBS, "optBSUnbMxB2");
             choose(s, kBS, "optBSUnbMxT2");
         },
         {}},
        {"only a \"-\" box filled",
         [](EngineInProcess& s) {
             fillBS(s, "Mx", "");
             s.control(kBS, "txtBSUnbMxB3T4").setValue(Variant("-"));
         },
         {kEnterMx}},
        {"the only filled box 0.19",
         [](EngineInProcess& s) {
             fillBS(s, "Mx", "");
             s.control(kBS, "txtBSBraMxB3T3").setValue(Variant("0.19"));
         },
         {kEnterMx}},
        {"the only filled box 3.01",
         [](EngineInProcess& s) {
             fillBS(s, "Mx", "");
             s.control(kBS, "txtBSUnbMxB1T1").setValue(Variant("3.01"));
         },
         {kEnterMx}},
        {"the only filled boxes 0.2 and 3",
         [](EngineInProcess& s) {
             fillBS(s, "Mx", "");
             fillBS(s, "Mz", "");
             s.control(kBS, "txtBSBraMxB1T1").setValue(Variant("0.2"));
             s.control(kBS, "txtBSUnbMzB3T4").setValue(Variant("3"));
         },
         {}},
        {"one box abc, another 1.5",
         [](EngineInProcess& s) {
             fillBS(s, "Mx", "");
             s.control(kBS, "txtBSBraMxB1T1").setValue(Variant("abc"));
             s.control(kBS, "txtBSUnbMxB2T2").setValue(Variant("1.5"));
         },
         {}},
        {"the highlighted box cleared", [](EngineInProcess& s) { s.control(kBS, "txtBSBraMxB3T3").setValue(Variant("")); },
         {}},
        {"both axes failing",
         [](EngineInProcess& s) {
             fillBS(s, "Mx", "");
             clearBSChoices(s, "Mz");
         },
         {kSelectMx, kSelectMz}},
    };
    // Every case starts from a fresh engine, so the page begins with its wizard preset.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineInProcess s;
        freshWizard(s, kBS);
        c.change(s);
        const Outcome o = validate(s, kBS, c.messages.size());
        // The BS page reports both axes in one validation, Mx first, where the other pages stop at
        // the first failure.
        ASSERT_EQ(o.messages, c.messages);
        if (c.messages.empty()) continue;
        EXPECT_EQ(o.style, 16);
        EXPECT_EQ(o.focus, "cmdNex");
        // No timer has run, because the BS page moves the focus straight away instead of
        // scheduling the move.
        EXPECT_TRUE(s.app().timersRun().empty()) << "the focus moves at once";
    }
}

// A check on its own never clears the flag and shows no InitMsg of its own.
TEST(EffLenValidation, ABSCheckAloneLeavesTheFlag) {
    EngineInProcess s;
    freshWizard(s, kBS);
    gErrorFlag = 1;
    // On a fresh start the Mx check passes, shows nothing and leaves the flag at 1, since only the
    // full validation clears it.
    s.pageCall(kBS, "ChkEndConMx");
    EXPECT_EQ(gErrorFlag, 1);
    EXPECT_TRUE(s.user().boxes().empty());
    // The flag is set to 0 first, so the 1 after the Mz check shows the check itself sets it.
    gErrorFlag = 0;
    fillBS(s, "Mz", "");
    s.user().answer(mem::BoxAnswer::OK);
    s.pageCall(kBS, "ChkEndConMz");
    EXPECT_EQ(gErrorFlag, 1);
    ASSERT_EQ(s.user().boxes().size(), 1u);
    EXPECT_EQ(s.user().boxes()[0].prompt, kSelectMz);
}

}  // namespace
}  // namespace kb
