// The checks of the input pages, as a user meets them: a valid page with one
// field changed, Next pressed.  A failing check shows its one message with
// its style; on OK the focus goes to the Next button at once, or back to the
// field one second later; on Cancel nothing is refocused and gErrorFlag
// stays 1.  A passing page moves on.
#include <functional>

#include "fixtures/forms/input_pages.h"
#include "forms/input/input_texts.h"
#include "shell/navigation.h"

namespace kb::formstest {
namespace {

const char* const kDesignation =
    "Member Designation must start/end with a letter or number and cannot contain: \\ / : * ? \" < > |";
const char* const kRevisions = "Incorrect input in 'Rev' table.";
const char* const kMinimum = "Minimum pedestal dimension is invalid!";

// ---- valid pages ---------------------------------------------------------------------

void validProject(InputPages& s) {
    s.type("fmProInf", "txtCliNam", "Client");
    s.type("fmProInf", "txtMemDes", "P-1");
}

void validDesignOptions(InputPages& s) {
    s.show("fmDesOpt");
    s.click("fmDesOpt", "cmdDef");
    s.tick("fmDesOpt", "chkFx", true);
    s.tick("fmDesOpt", "chkMz", true);
}

void validDimensions(InputPages& s) {
    s.show("fmDimInp");
    s.type("fmDimInp", "txtDimMinLXO", "0.60");
    s.type("fmDimInp", "txtDimMinLZO", "0.40");
    s.type("fmDimInp", "txtPedLen", "1.80");
}

// The LX tie beam ticked with a valid beam and wall.
void beamLX(InputPages& s) {
    s.tick("fmDimInp", "chkBeaLXO", true);
    s.type("fmDimInp", "txtBeaLenLX", "6");
    s.type("fmDimInp", "txtBeaDepLX", "0.5");
    s.type("fmDimInp", "txtBeaWidLX", "0.3");
    s.type("fmDimInp", "txtWallLenLX", "6");
    s.type("fmDimInp", "txtWallHeiLX", "2.7");
    s.type("fmDimInp", "txtWallThiLX", "0.23");
}

// The LZ wall ticked by code while its tie beam stays unticked.
void wallLZ(InputPages& s) {
    s.set("fmDimInp", "chkWallLZO", Variant(true));
    s.type("fmDimInp", "txtWallLenLZ", "9");
    s.type("fmDimInp", "txtWallHeiLZ", "2.7");
    s.type("fmDimInp", "txtWallThiLZ", "0.23");
}

void revisions(InputPages& s, std::initializer_list<const char*> numbers) {
    int row = 0;
    for (const char* n : numbers) {
        const std::string r = std::to_string(++row);
        s.tick("fmProInf", "chkYesNo" + r, true);
        s.type("fmProInf", "txtRevNum" + r, n);
    }
}

struct CheckCase {
    const char* what;
    const char* page;
    std::function<void(InputPages&)> prepare;  // a valid page, then the change
    const char* message;                       // nullptr: the page passes
    std::int32_t style;
    const char* focus;  // after OK: the Next button or the offending control
    const char* next;   // where a passing page goes
};

using F = std::function<void(InputPages&)>;
F project(F change) {
    return [change](InputPages& s) {
        validProject(s);
        change(s);
    };
}
F designation(const char* text) {
    return project([text](InputPages& s) { s.type("fmProInf", "txtMemDes", text); });
}
F options(F change) {
    return [change](InputPages& s) {
        validDesignOptions(s);
        change(s);
    };
}
F optionText(const char* box, const char* text) {
    return options([box, text](InputPages& s) { s.type("fmDesOpt", box, text); });
}
F dimensions(F change) {
    return [change](InputPages& s) {
        validDimensions(s);
        change(s);
    };
}
F dimensionText(const char* box, const char* text, F before = nullptr) {
    return dimensions([box, text, before](InputPages& s) {
        if (before) before(s);
        s.type("fmDimInp", box, text);
    });
}

std::vector<CheckCase> checkCases() {
    std::vector<CheckCase> cases;
    for (const char* bad : {"-P1", "P1.", "A/B", "A:B", "A\\B", "\xC3\x89" "1"})
        cases.push_back({bad, "fmProInf", designation(bad), kDesignation, 65, "txtMemDes", nullptr});
    // Each of the nine characters a file name cannot hold.
    for (const char* bad : {"A*B", "A?B", "A\"B", "A<B", "A>B", "A|B"})
        cases.push_back({bad, "fmProInf", designation(bad), kDesignation, 65, "txtMemDes", nullptr});
    for (const char* good : {"", "   ", " P-1 ", "A B", "7"})
        cases.push_back({good, "fmProInf", designation(good), nullptr, 0, nullptr, "fmDesCod"});
    // The designation names the files: 196 bytes at most.
    static const std::string longest(196, 'P'), tooLong(197, 'P');
    cases.push_back({"196 bytes", "fmProInf", designation(longest.c_str()), nullptr, 0, nullptr, "fmDesCod"});
    cases.push_back({"197 bytes", "fmProInf", designation(tooLong.c_str()), forms::input::kMemberDesignationLengthMessage, 65,
                     "txtMemDes", nullptr});
    // The rows in use in order: each case fails one check only (every
    // ticked row has its number, the numbers run on).
    const auto rowsTicked = [](std::vector<int> ticked) {
        return project([ticked](InputPages& s) {
            // As a restored workbook may hold them: the page's cascade
            // would not let a user untick an earlier row alone.
            s.set("fmProInf", "chkYesNo1", Variant(true));
            s.set("fmProInf", "chkYesNo1", Variant(false));  // every row unticked
            for (int row : ticked) s.set("fmProInf", "chkYesNo" + std::to_string(row), Variant(true));
            for (int row = 1; row <= 3; ++row) {
                const std::string r = std::to_string(row);
                s.set("fmProInf", "txtRevNum" + r, Variant(r));
            }
        });
    };
    cases.push_back({"row 2 ticked, row 1 not", "fmProInf", rowsTicked({2}), kRevisions, 64, "cmdNex", nullptr});
    cases.push_back({"row 3 ticked, rows 1 and 2 not", "fmProInf", rowsTicked({3}), kRevisions, 64, "cmdNex",
                     nullptr});
    cases.push_back({"rows 1 and 3 ticked, row 2 not", "fmProInf", rowsTicked({1, 3}), kRevisions, 64, "cmdNex",
                     nullptr});
    cases.push_back({"rows 1 to 3 ticked", "fmProInf", rowsTicked({1, 2, 3}), nullptr, 0, nullptr, "fmDesCod"});
    cases.push_back({"revisions 3 4 5", "fmProInf", project([](auto& s) { revisions(s, {"3", "4", "5"}); }), nullptr,
                     0, nullptr, "fmDesCod"});
    cases.push_back({"revisions 1.5 2.5", "fmProInf", project([](auto& s) { revisions(s, {"1.5", "2.5"}); }),
                     nullptr, 0, nullptr, "fmDesCod"});
    cases.push_back({"revision A alone", "fmProInf", project([](auto& s) { revisions(s, {"A"}); }), nullptr, 0,
                     nullptr, "fmDesCod"});
    cases.push_back({"row 1 without a number", "fmProInf",
                     project([](auto& s) { s.tick("fmProInf", "chkYesNo1", true); }), kRevisions, 64, "cmdNex",
                     nullptr});
    for (auto numbers : {std::vector<const char*>{"1", "3"}, {"2", "1"}, {"A", "B"}}) {
        cases.push_back({"revisions", "fmProInf",
                         project([numbers](auto& s) { revisions(s, {numbers[0], numbers[1]}); }), kRevisions, 64,
                         "cmdNex", nullptr});
    }
    cases.push_back({"nothing entered", "fmProInf", [](auto&) {}, "Select 'Skip' on bottom left corner to proceed.",
                     64, "cmdNex", nullptr});
    cases.push_back({"bad designation and bad revisions", "fmProInf", project([](auto& s) {
                         s.type("fmProInf", "txtMemDes", "A/B");
                         revisions(s, {"2", "1"});
                     }),
                     kDesignation, 65, "txtMemDes", nullptr});

    cases.push_back({"no design code", "fmDesCod",
                     [](auto& s) {
                         s.show("fmDesCod");
                         s.set("fmDesCod", "optDesCodIS", Variant(false));
                     },
                     "Select the design code!", 16, "cmdNex", nullptr});
    cases.push_back({"no orientation", "fmAxe",
                     [](auto& s) {
                         s.show("fmAxe");
                         s.set("fmAxe", "optAxe1", Variant(false));
                     },
                     "Specify the column orientation using the options provided!", 16, "cmdNex", nullptr});

    cases.push_back({"after Clear", "fmDesOpt", options([](auto& s) { s.click("fmDesOpt", "cmdCle"); }),
                     "Select 4-side bar distribution to proceed!", 49, "chkFouSid", nullptr});
    cases.push_back({"no loads", "fmDesOpt", options([](auto& s) {
                         for (const char* box : {"chkFx", "chkFy", "chkFz", "chkMx", "chkMy", "chkMz"})
                             s.tick("fmDesOpt", box, false);
                     }),
                     "No loads selected!", 49, "chkFx", nullptr});
    for (const char* bad : {"49", "101", "", "abc", "nan", "inf", "0x10"})
        cases.push_back({bad, "fmDesOpt", optionText("txtRoVPedSiz", bad), "Check round-off value for pedestal size!",
                         49, "txtRoVPedSiz", nullptr});
    for (const char* good : {"50", "100", "75.5"})
        cases.push_back({good, "fmDesOpt", optionText("txtRoVPedSiz", good), nullptr, 0, nullptr, "fmDimInp"});
    for (const char* bad : {"24", "100.5", ""})
        cases.push_back({bad, "fmDesOpt", optionText("txtRoVTieSpa", bad), "Check round-off value for tie spacing!",
                         49, "txtRoVTieSpa", nullptr});
    for (const char* good : {"25", "100"})
        cases.push_back({good, "fmDesOpt", optionText("txtRoVTieSpa", good), nullptr, 0, nullptr, "fmDimInp"});
    cases.push_back({"no pedestal", "fmDesOpt", optionText("cmbPedNum", ""), "Invalid pedestal selection!", 49,
                     "cmbPedNum", nullptr});

    // A minimum dimension is compared in single precision: 3.0000001 is 3.
    for (const char* bad : {"0.19", "3.01", ""})
        cases.push_back({bad, "fmDimInp", [bad](InputPages& s) {
                             validDimensions(s);
                             s.set("fmDimInp", "txtDimMinLXO", Variant(bad));
                         },
                         kMinimum, 49, "txtDimMinLXO", nullptr});
    for (const char* good : {"0.2", "3", "3.0000001"})
        cases.push_back({good, "fmDimInp", [good](InputPages& s) {
                             validDimensions(s);
                             s.set("fmDimInp", "txtDimMinLXO", Variant(good));
                         },
                         nullptr, 0, nullptr, "fmMat"});
    for (const char* bad : {"-0.5", "", "x"})
        cases.push_back({bad, "fmDimInp", dimensionText("txtPedLen", bad), "Invalid pedestal length!", 49,
                         "txtPedLen", nullptr});
    for (const char* good : {"0", "15"})
        cases.push_back({good, "fmDimInp", dimensionText("txtPedLen", good), nullptr, 0, nullptr, "fmMat"});
    cases.push_back({"15.01", "fmDimInp", dimensionText("txtPedLen", "15.01"), "Pedestal length cannot exceed 15m!",
                     49, "txtPedLen", nullptr});
    for (const char* bad : {"0", "30.5", ""})
        cases.push_back({bad, "fmDimInp", dimensionText("txtBeaLenLX", bad, beamLX), "Invalid length of tie-beam!", 49,
                         "txtBeaLenLX", nullptr});
    cases.push_back({"depth 2.01", "fmDimInp", dimensionText("txtBeaDepLX", "2.01", beamLX),
                     "Invalid depth of tie-beam!", 49, "txtBeaDepLX", nullptr});
    cases.push_back({"width 1.01", "fmDimInp", dimensionText("txtBeaWidLX", "1.01", beamLX),
                     "Invalid width of tie-beam!", 49, "txtBeaWidLX", nullptr});
    cases.push_back({"beam 30 2 1", "fmDimInp", dimensions([](InputPages& s) {
                         beamLX(s);
                         s.type("fmDimInp", "txtBeaLenLX", "30");
                         s.type("fmDimInp", "txtBeaDepLX", "2");
                         s.type("fmDimInp", "txtBeaWidLX", "1");
                     }),
                     nullptr, 0, nullptr, "fmMat"});
    cases.push_back({"wall thickness 0.51", "fmDimInp", dimensionText("txtWallThiLZ", "0.51", wallLZ),
                     "Invalid thickness of wall!", 49, "txtWallThiLZ", nullptr});
    cases.push_back({"wall height 15.1", "fmDimInp", dimensionText("txtWallHeiLZ", "15.1", wallLZ),
                     "Invalid height of wall!", 49, "txtWallHeiLZ", nullptr});
    cases.push_back({"wall 0.5 15", "fmDimInp", dimensions([](InputPages& s) {
                         wallLZ(s);
                         s.type("fmDimInp", "txtWallThiLZ", "0.5");
                         s.type("fmDimInp", "txtWallHeiLZ", "15");
                     }),
                     nullptr, 0, nullptr, "fmMat"});
    cases.push_back({"bad minimum LZ and bad depth", "fmDimInp", dimensions([](InputPages& s) {
                         beamLX(s);
                         s.type("fmDimInp", "txtBeaDepLX", "2.5");
                         s.set("fmDimInp", "txtDimMinLZO", Variant("0.1"));
                     }),
                     kMinimum, 49, "txtDimMinLZO", nullptr});
    return cases;
}

// One case with one answer to its message.
void runCase(const CheckCase& c, BoxAnswer a) {
    InputPages s;
    c.prepare(s);
    s.newBoxes();
    s.app().clearSwallowedErrors();
    gErrorFlag = 0;
    if (c.message) s.answer(a);
    s.click(c.page, "cmdNex");
    const auto boxes = s.newBoxes();
    if (c.message == nullptr) {
        EXPECT_TRUE(boxes.empty()) << boxes[0].prompt;
        EXPECT_EQ(gErrorFlag, 0);
        EXPECT_EQ(s.shownPages(), std::vector<std::string>{c.next});
        return;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, c.message);
    EXPECT_EQ(boxes[0].style, c.style);
    EXPECT_EQ(boxes[0].title, kTitle);
    EXPECT_EQ(s.shownPages(), std::vector<std::string>{c.page}) << "the page stays";
    EXPECT_TRUE(s.app().pendingTimers().empty());
    EXPECT_EQ(gErrorFlag, 1);
    // On Cancel the focus stays on the Next button the user pressed.
    EXPECT_EQ(s.focus(c.page), a == BoxAnswer::OK ? c.focus : "cmdNex");
    // A text that is no number fails its comparison (type mismatch), which
    // is how it fails its check; nothing else is skipped.
    for (const auto& e : s.app().swallowedErrors())
        EXPECT_EQ(e.number, err::TypeMismatch) << e.procedure << "/" << e.step;
}

TEST(InputPageChecks, EachCheckGivesItsMessageStyleAndFocus) {
    for (const CheckCase& c : checkCases()) {
        SCOPED_TRACE(std::string(c.page) + ": " + c.what);
        runCase(c, BoxAnswer::OK);
        // Only the OK/Cancel styles can be cancelled.
        if (c.message && (c.style == 65 || c.style == 49)) {
            SCOPED_TRACE("Cancel");
            runCase(c, BoxAnswer::Cancel);
        }
    }
}

// Typing a minimum dimension warns when the box is left; the flag is not
// touched, and Next repeats the check in single precision.
TEST(InputPageChecks, TheMinimumDimensionWarnsWhenTheUserLeavesTheBox) {
    struct Case {
        const char* typed;
        bool warned;
    } cases[] = {{"3.0000001", true}, {"0.19", true}, {"3.01", true}, {"", true}, {"0.2", false}, {"3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        InputPages s;
        validDimensions(s);
        s.newBoxes();
        for (std::int16_t flag : {std::int16_t{0}, std::int16_t{1}}) {
            gErrorFlag = flag;
            s.type("fmDimInp", "txtDimMinLZO", "1");  // a change, so that the next typing is one too
            if (c.warned) s.answer(BoxAnswer::OK);
            s.type("fmDimInp", "txtDimMinLZO", c.typed);
            const auto boxes = s.newBoxes();
            ASSERT_EQ(boxes.size(), c.warned ? 1u : 0u);
            if (c.warned) {
                EXPECT_EQ(boxes[0].prompt, kMinimum);
                EXPECT_EQ(boxes[0].style, 49);
                EXPECT_EQ(s.focus("fmDimInp"), "txtDimMinLZO");
            }
            EXPECT_EQ(gErrorFlag, flag);
        }
    }
    InputPages s;
    validDimensions(s);
    s.answer(BoxAnswer::OK);
    s.type("fmDimInp", "txtDimMinLXO", "3.0000001");
    s.click("fmDimInp", "cmdNex");
    EXPECT_EQ(s.newBoxes().size(), 1u) << "only the warning";
    EXPECT_TRUE(s.shown("fmMat"));
}

// The same wrong input twice gives the same message twice; the page never
// moves on.
TEST(InputPageChecks, NextTwiceWithTheSameFaultShowsTheMessageTwice) {
    InputPages s;
    validDesignOptions(s);
    s.type("fmDesOpt", "txtRoVTieSpa", "abc");
    s.answer(BoxAnswer::Cancel);
    s.answer(BoxAnswer::OK);
    s.click("fmDesOpt", "cmdNex");
    s.click("fmDesOpt", "cmdNex");
    const auto boxes = s.newBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].prompt, boxes[1].prompt);
    EXPECT_TRUE(s.shown("fmDesOpt"));
}

// The tie-beam and wall checks follow their own tick: an unticked beam's
// boxes are not looked at whatever they hold.
TEST(InputPageChecks, UntickedTieBeamsAreNotChecked) {
    InputPages s;
    validDimensions(s);
    s.set("fmDimInp", "txtBeaLenLX", Variant("999"));
    s.set("fmDimInp", "txtWallThiLZ", Variant("abc"));
    s.click("fmDimInp", "cmdNex");
    EXPECT_TRUE(s.newBoxes().empty());
    EXPECT_TRUE(s.shown("fmMat"));
}

}  // namespace
}  // namespace kb::formstest
