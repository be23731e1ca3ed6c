// The phases of the design run driven on a state set by hand: the load
// table, the grid's ratio limit, the check loop with a recording stand-in,
// the failure question, the tie-spacing limits, the costing pass and the
// size selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/convert.h"
#include "design/calc/widening.h"
#include "design/run/design_run.h"
#include "engine/design_state.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "fixtures/seams/seams.h"
#include "fixtures/shell/default_book.h"
#include "shell/codes.h"

namespace kb::design {
namespace {

using shelltest::DefaultBookInProcess;

class PhasesTest : public ::testing::Test {
protected:
    DefaultBookInProcess book;
    std::unique_ptr<engine::DesignState> s = std::make_unique<engine::DesignState>();

    void SetUp() override {
        book.user().setMode(mem::ScriptedUser::Mode::Lenient);
        SetCheckStandIn(nullptr);
    }
    void TearDown() override { SetCheckStandIn(nullptr); }

    // A table of nJ joints x nLC combinations and a grid of nx x nz sizes,
    // every pair a candidate (ratio 3, sizes 400.. by 50).
    void table(std::int16_t nJ, std::int16_t nLC, std::int16_t nx = 3, std::int16_t nz = 3) {
        // The globals are set before the resize, and the resize is asserted. The ASSERT only
        // returns from this helper, so the calling test keeps running and fails later.
        gNodeCount = nJ;
        gLoadCombinationCount = nLC;
        ASSERT_TRUE(engine::ResizeDesignState(*s, nJ, nLC));
        s->CandCountX = nx;
        s->CandCountZ = s->CandCountZValid = nz;
        s->DimRatioMax = 3;
        // All nine slots on both axes are filled whatever nx and nz are: index 1 gives 400 and
        // index 9 gives 800. Even the widest pair, 800 by 400, stays within the ratio of 3.
        for (std::int16_t i = 1; i <= 9; ++i) s->PxCand(i) = s->PzCand(i) = 350.0f + 50.0f * i;
    }
    // Entry c[i][j] goes to candidate (i + 1, j + 1). A negative entry only sets that candidate's
    // fail flag and leaves its cost alone. A non-negative entry only sets the cost and never
    // clears an earlier fail flag, so a second call in one test must clear any flag by hand.
    void costs(const std::vector<std::vector<float>>& c) {
        for (std::size_t i = 0; i < c.size(); ++i)
            for (std::size_t j = 0; j < c[i].size(); ++j) {
                const auto x = static_cast<std::int16_t>(i + 1), z = static_cast<std::int16_t>(j + 1);
                if (c[i][j] < 0)
                    s->CandFailCand(x, z) = 1;
                else
                    s->CostCand(x, z) = c[i][j];
            }
    }
    // Counts the pairs with a clear fail flag over CandCountX by CandCountZValid. SelectSize is
    // called without a costing pass, so this count stands in for it.
    void safeCount() {
        s->SafeCount = 0;
        for (std::int16_t i = 1; i <= s->CandCountX; ++i)
            for (std::int16_t j = 1; j <= s->CandCountZValid; ++j)
                if (s->CandFailCand(i, j) == 0) ++s->SafeCount;
    }
    // The prompts of every box the scripted user has been shown so far, oldest first.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& b : book.user().boxes()) out.push_back(b.prompt);
        return out;
    }
    host::UserForm& mat() { return book.page("fmMat"); }
    // Writes the two minimum dimensions as text, in metres, on the input page and fixes the search
    // range factor and the maximum dimensions. In the tests, "0.40" leaves room to widen and
    // "2.80" is already at the limit.
    void dimensions(const std::string& lx, const std::string& lz) {
        book.control("fmDimInp", "txtDimMinLXO").setValue(Variant(lx));
        book.control("fmDimInp", "txtDimMinLZO").setValue(Variant(lz));
        s->SearchRangeFac = 2.5f;
        s->MaxPedDimLX = s->MaxPedDimLZ = 3;
    }
};

// ---- load table ---------------------------------------------------------------------------------

TEST_F(PhasesTest, LoadReductionFactorsAndTheExcludedComponent) {
    // One joint and three combinations. Here LC 1 has 33.333 %, LC 2 has 0 % and LC 3 has 25 %.
    table(1, 3);
    s->AllStrIncFlag = 1;
    s->StrIncPct(1) = 33.333f;
    s->StrIncPct(2) = 0;
    s->StrIncPct(3) = 25;
    s->FySel(1, 1) = 133.0f;
    s->MzSel(1, 3) = -25.0f;
    s->FySel(1, 3) = -500.0f;
    s->MxSel(1, 2) = 0;  // an excluded component reads 0
    PrepareLoadTable(*s);
    // The factor keeps two decimals: 1 + 33.333/100 gives 1.33, and 133 / 1.33 gives the 100
    // checked below.
    EXPECT_EQ(s->LoadRedFacLC(1), 1.33f);
    EXPECT_EQ(std::string(s->StrIncFlagLC(1)), "Y");
    EXPECT_EQ(s->LoadRedFacLC(2), 1.0f);
    EXPECT_EQ(std::string(s->StrIncFlagLC(2)), "N");
    EXPECT_EQ(s->FyRed(1, 1), 100.0f);
    // LC 3 divides by 1.25: Mz -25 becomes -20, and Fy -500 becomes -400. That force is all
    // tension, so the compression part is 0 and the tension part is 400.
    EXPECT_EQ(s->MzRed(1, 3), -20.0f);
    EXPECT_EQ(s->MzRedAbs(1, 3), 20.0f);
    EXPECT_EQ(s->FyCompRed(1, 3), 0.0f);
    EXPECT_EQ(s->FyTenRed(1, 3), 400.0f);
    EXPECT_EQ(s->MxRed(1, 2), 0.0f);
    EXPECT_EQ(s->MxRedAbs(1, 2), 0.0f);

    // With the global flag off, every factor is 1 and every flag is "N", whatever the percentages
    // say.
    s->AllStrIncFlag = 0;
    PrepareLoadTable(*s);
    EXPECT_EQ(s->LoadRedFacLC(1), 1.0f);
    EXPECT_EQ(std::string(s->StrIncFlagLC(3)), "N");
}

TEST_F(PhasesTest, TheLargerMinimumDimensionIsCapped) {
    struct Case {
        float x, z, capX, capZ;
    };
    // The larger of the two minima is cut to DimRatioMax times the smaller: 1200 against 300
    // becomes 900 on either axis. Equal minima stay as they are.
    for (const Case& c : std::vector<Case>{{300, 1200, 300, 900}, {1200, 300, 900, 300}, {300, 300, 300, 300}}) {
        s->DimRatioMax = 3;
        s->MinDimX = c.x;
        s->MinDimZ = c.z;
        CapMinimumDimensions(*s);
        EXPECT_EQ(s->MinDimX, c.capX);
        EXPECT_EQ(s->MinDimZ, c.capZ);
    }
}

// From 900 to 1300 and from 300 to 700 in steps of 50 gives nine sizes on each axis. A pair is a
// candidate when Px <= 3 Pz: Pz 300 admits 1 Px, 350 admits 4, 400 admits 7, and 450 to 700 admit
// all 9. That makes 1 + 4 + 7 + 9 + 5 x 9 = 66.
TEST_F(PhasesTest, PairsOutsideTheRatioAreNoCandidates) {
    table(1, 1);
    s->MinDimX = 900;
    s->UpperDimX = 1300;
    s->MinDimZ = 300;
    s->UpperDimZ = 700;
    s->SizeStep = 50;
    s->MaxCandCount = 9;
    s->EffLenCaseX = s->EffLenCaseZ = 1;
    gPedestalLength = 1000;
    BuildGrid(*s);
    ASSERT_EQ(s->CandCountX, 9);
    ASSERT_EQ(s->CandCountZValid, 9);
    int pairs = 0;
    for (std::int16_t i = 1; i <= 9; ++i)
        for (std::int16_t j = 1; j <= 9; ++j) pairs += IsCandidate(*s, i, j) ? 1 : 0;
    EXPECT_EQ(pairs, 66);
    EXPECT_EQ(s->PxCand(2), 950.0f);
    EXPECT_EQ(s->PzCand(1), 300.0f);
    // 950 by 300 exceeds the ratio, 950 > 900, while 1300 by 700 is inside it.
    EXPECT_FALSE(IsCandidate(*s, 2, 1));
    EXPECT_TRUE(IsCandidate(*s, 9, 9));
    EXPECT_EQ(s->PxCand(9), 1300.0f);
    EXPECT_EQ(s->PzCand(9), 700.0f);
}

// ---- tie-spacing limits -----------------------------------------------------------------------

TEST_F(PhasesTest, TieSpacingLimitsByCode) {
    table(1, 1);
    struct Case {
        std::int16_t code;
        float d, px, pz, step, mid, end;
    };
    // Each case sets the code, the size at (1, 1), the bar diameter and the step. Both axes must
    // get the same mid and end spacings, and every expected value is a whole multiple of that
    // case's step.
    for (const Case& c : std::vector<Case>{{3, 20, 450, 600, 25, 400, 225},
                                           {4, 16, 300, 300, 10, 250, 250},
                                           {5, 12, 400, 500, 25, 200, 50}}) {
        SCOPED_TRACE(c.code);
        gDesignCode = c.code;
        s->PxCand(1) = c.px;
        s->PzCand(1) = c.pz;
        s->BarDiaCand(1, 1) = c.d;
        s->TieSpaStep = c.step;
        SetTieSpacingLimits(*s, 1, 1);
        EXPECT_EQ(s->TieSpaMidXCand(1, 1), c.mid);
        EXPECT_EQ(s->TieSpaMidZCand(1, 1), c.mid);
        EXPECT_EQ(s->TieSpaEndXCand(1, 1), c.end);
        EXPECT_EQ(s->TieSpaEndZCand(1, 1), c.end);
    }
}

// ---- costing ------------------------------------------------------------------------------------

TEST_F(PhasesTest, TooFewSafeSizesWidenWhenThereIsRoom) {
    // A 2 x 2 grid in which the second row fails, so only two sizes are safe.
    table(1, 1, 2, 2);
    s->UpdProFlag = -1;
    dimensions("0.40", "0.40");
    costs({{10, 20}, {-1, -1}});
    // Queues the answer for the one box the pass shows. With room left and UpdProFlag -1, the pass
    // asks for a restart and leaves gErrorFlag at 0.
    book.user().answer(mem::BoxAnswer::OK);
    EXPECT_EQ(CostingPass(*s), RunNext::Restart);
    EXPECT_EQ(s->SafeCount, 2);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0], "Only 2 safe pedestals have been identified for the specified input!\r\n\r\n"
                          "Hence, increasing upper limits of dimensions to widen the search for the most "
                          "cost-effective size.");
    EXPECT_EQ(gErrorFlag, 0);
}

// The same two safe sizes, but at the dimension limit. The pass carries on instead of restarting,
// and the only box is the widening stop message for the limits 3 and 3 that dimensions set.
TEST_F(PhasesTest, TooFewSafeSizesAtTheLimitGoOnAndThreeAreEnough) {
    table(1, 1, 2, 2);
    s->UpdProFlag = 0;
    dimensions("2.80", "2.80");
    costs({{10, 20}, {-1, -1}});
    EXPECT_EQ(CostingPass(*s), RunNext::GoOn);
    EXPECT_EQ(s->SafeCount, 2);
    ASSERT_EQ(boxes().size(), 1u);  // the widening's own message
    EXPECT_EQ(boxes()[0], WideningStopMessage(3, 3));

    // costs leaves the old fail flag on (2, 1), so the next line clears it. With three safe sizes,
    // no further box appears and the cheapest size, (1, 1) at cost 10, is chosen as row 1.
    costs({{10, 20}, {30, -1}});
    s->CandFailCand(2, 1) = 0;
    EXPECT_EQ(CostingPass(*s), RunNext::GoOn);
    EXPECT_EQ(s->SafeCount, 3);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(s->EcoRow, 1);
    EXPECT_EQ(s->ChosenIdxX, 1);
}

TEST_F(PhasesTest, NoSafeSizeAndNoRoomEndsTheRun) {
    table(1, 1, 2, 2);
    dimensions("2.80", "2.80");
    // Every size fails and there is no room left, so the run stops after one box.
    costs({{-1, -1}, {-1, -1}});
    EXPECT_EQ(CostingPass(*s), RunNext::Stop);
    EXPECT_EQ(boxes().size(), 1u);
}

// ---- selection -----------------------------------------------------------------------------------

TEST_F(PhasesTest, EqualCostsKeepTheFirstInScanOrder) {
    // The two costs of 40 sit at (1, 2) and (2, 1). The scan runs X outer and Z inner, so (1, 2)
    // is met first and kept. EcoRow is its position among the safe sizes in that scan: (1, 1) is 1
    // and (1, 2) is 2.
    table(1, 1, 3, 3);
    s->PedNumText = "Eco";
    s->SizingMode = 2;
    costs({{50, 40, 45}, {40, 60, 70}, {80, 90, 99}});
    safeCount();
    s->EcoRow = 1;
    s->ChosenIdxX = s->ChosenIdxZ = 1;
    EXPECT_EQ(SelectSize(mat(), *s), RunNext::GoOn);
    EXPECT_EQ(s->ChosenIdxX, 1);
    EXPECT_EQ(s->ChosenIdxZ, 2);
    EXPECT_EQ(s->EcoRow, 2);
    const auto list = book.items("fmDesOpt", "cmbPedNum");
    // The list is "Eco" followed by 1 to SafeCount, nine here, with "Eco" shown as the current
    // text.
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0], "Eco");
    EXPECT_EQ(list[9], "9");
    EXPECT_EQ(book.control("fmDesOpt", "cmbPedNum").text(), "Eco");
}

TEST_F(PhasesTest, UniformModeCountsEverySafeSizeForTheRow) {
    // SizingMode 1 considers only the pairs with equal indices. (1, 1) fails, so (2, 2) at 15
    // beats (3, 3) at 20. The row number still counts every safe size in scan order: (1, 2), (1,
    // 3), (2, 1), (2, 2), which puts it at 4.
    table(1, 1, 3, 3);
    s->PedNumText = "Eco";
    s->SizingMode = 1;
    costs({{-1, 10, 10}, {10, 15, 10}, {10, 10, 20}});
    safeCount();
    EXPECT_EQ(SelectSize(mat(), *s), RunNext::GoOn);
    EXPECT_EQ(s->ChosenIdxX, 2);  // the cheapest of equal indices
    EXPECT_EQ(s->ChosenIdxZ, 2);
    EXPECT_EQ(s->EcoRow, 4);      // among all safe sizes

    // Only sizes off the diagonal safe: the run stops.
    costs({{-1, 10, 10}, {10, -1, 10}, {10, 10, -1}});
    safeCount();
    book.user().answer(mem::BoxAnswer::OK);
    EXPECT_EQ(SelectSize(mat(), *s), RunNext::Stop);
    EXPECT_EQ(boxes().back(), WideningStopMessage(s->MaxPedDimLX, s->MaxPedDimLZ));
    // Style 16 is the style the test checks for boxes that end the run.
    EXPECT_EQ(book.user().boxes().back().style, 16);
}

// The cheapest size, 30, is at (2, 2), which uses both upper dimensions of the grid. Room remains,
// so the selection asks for a restart.
TEST_F(PhasesTest, TheCheapestAtTheUpperCornerWidens) {
    table(1, 1, 2, 2);
    s->UpdProFlag = -1;
    dimensions("0.40", "0.40");
    s->PedNumText = "Eco";
    s->SizingMode = 2;
    costs({{50, 40}, {45, 30}});
    safeCount();
    book.user().answer(mem::BoxAnswer::OK);
    EXPECT_EQ(SelectSize(mat(), *s), RunNext::Restart);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0],
              "The cost-effective pedestal in selected range includes both upper dimensions!\r\n\r\n"
              "Hence, increasing upper limits of dimensions to widen the search for the most cost-effective size.");
}

TEST_F(PhasesTest, AUserNumberPicksThatSafeSizeOrIsRefused) {
    // A 3 x 2 grid with (1, 2) failed leaves five safe sizes. In scan order they are numbered (1,
    // 1), (2, 1), (2, 2), (3, 1), (3, 2), so "3" names (2, 2). The cheapest, (3, 1) at 20, is
    // still recorded as the Eco indices.
    table(1, 1, 3, 2);
    s->SizingMode = 2;
    costs({{50, -1}, {40, 30}, {20, 60}});
    safeCount();
    ASSERT_EQ(s->SafeCount, 5);
    s->PedNumText = "3";
    EXPECT_EQ(SelectSize(mat(), *s), RunNext::GoOn);
    EXPECT_EQ(s->ChosenIdxX, 2);
    EXPECT_EQ(s->ChosenIdxZ, 2);
    EXPECT_EQ(s->EcoIdxX, 3);
    EXPECT_EQ(s->EcoIdxZ, 1);
    EXPECT_EQ(book.control("fmDesOpt", "cmbPedNum").text(), "3");

    // Each refused text stops the run: out of range, empty, lower case, not a number and zero. The
    // combo box is rebuilt as "Eco" plus 1 to 5, six items, and is reset to "Eco".
    for (const std::string bad : {"7", "", "eco", "x", "0"}) {
        SCOPED_TRACE(bad);
        s->PedNumText = bad;
        book.user().answer(mem::BoxAnswer::OK);
        EXPECT_EQ(SelectSize(mat(), *s), RunNext::Stop);
        EXPECT_EQ(boxes().back(), "Pedestal " + bad +
                                      " is not available: only 5 safe pedestals have been identified for the "
                                      "specified input!\r\nSelect Eco or a number from 1 to 5 and design again.");
        EXPECT_EQ(book.user().boxes().back().style, 16);
        EXPECT_EQ(book.control("fmDesOpt", "cmbPedNum").text(), "Eco");
        EXPECT_EQ(book.items("fmDesOpt", "cmbPedNum").size(), 6u);
    }
}

TEST_F(PhasesTest, TheChosenSizeGovernsItsCasesAndEuHasNoTensionSheets) {
    // The chosen size (2, 2) has 1 % at LC 1 and 2 % at LC 3, while the reference (1, 1) is
    // highest at LC 1. The governing compression case comes from the chosen size, LC 3, and its
    // only net tension, LC 2, governs the tension case.
    table(1, 3, 2, 2);
    s->StepFlag = 0;
    s->ChosenIdxX = 2;
    s->ChosenIdxZ = 2;
    // The reference (1, 1) says LC 1, the chosen size LC 3.
    s->SteelPctCompAll(1, 1, 1, 1) = 3;
    s->SteelPctCompAll(2, 2, 1, 1) = 1;
    s->SteelPctCompAll(2, 2, 1, 3) = 2;
    s->NetTenAll(2, 2, 1, 2) = 1;
    s->SteelPctTenAll(2, 2, 1, 2) = 0.5f;
    s->StrIncPct(3) = 25;
    s->StrIncPct(2) = 10;
    GoverningCases(*s);
    EXPECT_EQ(s->GovNodeIdxCB, 1);
    EXPECT_EQ(s->GovLcIdxCB, 3);
    EXPECT_EQ(s->NoTenFlag, 0);
    EXPECT_EQ(s->GovLcIdxTB, 2);

    // HandOver takes the percentage increases of the governing cases: LC 3 gives 25 and LC 2 gives
    // 10.
    gDesignCode = shell::kDesignCodeIS;
    // Shows the project page so the EU hand-over below can be seen to hide it.
    book.page("fmProInf");
    HandOver(*s);
    EXPECT_EQ(s->NoTenFlag, 0);
    EXPECT_EQ(s->StrIncCB, 25.0f);
    EXPECT_EQ(s->StrIncTB, 10.0f);

    gDesignCode = shell::kDesignCodeEU;
    HandOver(*s);
    EXPECT_EQ(s->NoTenFlag, 1);
    // Making the sheet set hides every page, the project page shown just before included.
    EXPECT_FALSE(book.page("fmProInf").visible());
}

// Net tension on (1, 1) alone leaves the chosen (2, 2) without tension sheets. Net tension at LC 3
// on the chosen size turns them on, and LC 3 governs even though no steel percentage is set for
// it.
TEST_F(PhasesTest, TensionSheetsOnlyForAChosenSizeWithNetTension) {
    table(1, 3, 2, 2);
    s->StepFlag = 0;
    s->ChosenIdxX = 2;
    s->ChosenIdxZ = 2;
    // Another safe size meets a net tension; the chosen one never does.
    s->NetTenAll(1, 1, 1, 2) = 1;
    s->SteelPctTenAll(1, 1, 1, 2) = 0.5f;
    GoverningCases(*s);
    EXPECT_EQ(s->NoTenFlag, 1);
    s->NetTenAll(2, 2, 1, 3) = 1;
    GoverningCases(*s);
    EXPECT_EQ(s->NoTenFlag, 0);
    EXPECT_EQ(s->GovLcIdxTB, 3);
}

// ---- the check loop with a recording stand-in -------------------------------------------------

std::vector<std::string>* gCalls = nullptr;
// How many arrangement changes moveABarOnce has made. SetUp resets it for each test.
int gArrangementChanges = 0;

// Logs the call as "name x,z node,lc", taking the candidate, joint and load loop indices from the
// state.
void record(const char* call, engine::DesignState& s) {
    gCalls->push_back(std::string(call) + " " + std::to_string(s.CandIdxX) + "," + std::to_string(s.CandIdxZ) +
                      " " + std::to_string(s.NodeLoop) + "," + std::to_string(s.LcLoop));
}

// Adds the check-loop inputs: effective length factors, pedestal length, steel design strength,
// maximum steel percentage and minimum bar diameter. It also points gCalls at this test's own
// list.
class CheckLoopTest : public PhasesTest {
protected:
    std::vector<std::string> calls;
    void SetUp() override {
        PhasesTest::SetUp();
        gCalls = &calls;
        gArrangementChanges = 0;
        s->Kx = s->Kz = 1;
        gPedestalLength = 1000;
        s->Fyd = 434.8f;
        s->SteelPctMax = 4;
        s->BarDiaMin = 16;
    }
    // Writes one row of the "Support Reactions" sheet: node in column 1, load case in column 2, Fy
    // in column 4 and Mx in column 6.
    void row(std::int32_t r, std::int32_t node, std::int32_t lc, float fy, float mx) {
        host::Sheet& sh = book.book().sheet("Support Reactions");
        sh.cells(r, 1)->setValue(Variant(node));
        sh.cells(r, 2)->setValue(Variant(lc));
        sh.cells(r, 4)->setValue(Variant(fy));
        sh.cells(r, 6)->setValue(Variant(mx));
    }
    std::int64_t count(const std::string& prefix) {
        std::int64_t n = 0;
        // rfind with position 0 can only match at the start, so this counts the calls that begin
        // with the prefix.
        for (const auto& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// With every moment zero, the largest force, LC 2 at 300, is checked first. LC 1 and LC 3 follow
// once each, every check being an additional-moments call and then a capacity call: six calls in
// all.
TEST_F(CheckLoopTest, ZeroMomentsSkipTheFirstStageAndEachLoadIsCheckedOnce) {
    table(1, 3, 1, 1);
    gDesignCode = shell::kDesignCodeIS;
    row(2, 1, 1, 100, 0);
    row(3, 1, 2, 300, 0);
    row(4, 1, 3, 200, 0);
    SetCheckStandIn(record);
    CheckCandidates(*s);
    EXPECT_EQ(calls, (std::vector<std::string>{"additional moments 1,1 1,2", "capacity IS 1,1 1,2",
                                               "additional moments 1,1 1,1", "capacity IS 1,1 1,1",
                                               "additional moments 1,1 1,3", "capacity IS 1,1 1,3"}));

    // The largest moment on the largest force: checked once, in stage 1.
    calls.clear();
    // Giving LC 2 a moment of 50 makes it both the largest force and the largest moment. It is
    // still checked only once, first, and the total stays at six calls.
    row(3, 1, 2, 300, 50);
    CheckCandidates(*s);
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], "additional moments 1,1 1,2");
}

// Fails the section at every IS capacity check, both for that load and for the whole candidate.
void failSection(const char* call, engine::DesignState& s) {
    record(call, s);
    if (std::string(call) == "capacity IS") {
        s.LoadFailAll(s.CandIdxX, s.CandIdxZ, s.NodeLoop, s.LcLoop) = 1;
        s.CandFailCand(s.CandIdxX, s.CandIdxZ) = 1;
    }
}

// LC 2, with the largest force and the only moment, is checked first and fails. No other load
// reaches a capacity check, and no safe size is left.
TEST_F(CheckLoopTest, AFailureAtTheFirstStageMakesOneCall) {
    table(1, 3, 1, 1);
    gDesignCode = shell::kDesignCodeIS;
    row(2, 1, 1, 100, 0);
    row(3, 1, 2, 300, 40);
    row(4, 1, 3, 200, 0);
    SetCheckStandIn(failSection);
    CheckCandidates(*s);
    EXPECT_EQ(count("capacity IS"), 1);
    EXPECT_EQ(s->CandFailCand(1, 1), 1);
    EXPECT_EQ(s->LoadFailAll(1, 1, 1, 2), 1);
    EXPECT_FALSE(AnySafe(*s));
}

// Adds an X bar at every EN capacity check, so the bar arrangement never repeats.
void changeEveryTime(const char* call, engine::DesignState& s) {
    record(call, s);
    if (std::string(call) == "capacity EN") s.BarsXAll(s.CandIdxX, s.CandIdxZ, s.NodeLoop, s.LcLoop) += 1;
}

// The curvature and capacity pair runs exactly kEnRecheckCap times before the candidate and its
// section are marked failed. Both steel percentages are expected to read 4.4.
TEST_F(CheckLoopTest, AnArrangementThatNeverSettlesFailsAfterTheCap) {
    table(1, 1, 1, 1);
    gDesignCode = shell::kDesignCodeEU;
    row(2, 1, 1, 100, 10);
    SetCheckStandIn(changeEveryTime);
    CheckCandidates(*s);
    EXPECT_EQ(count("capacity EN"), kEnRecheckCap);
    EXPECT_EQ(count("nominal curvature"), kEnRecheckCap);
    EXPECT_EQ(s->CandFailCand(1, 1), 1);
    EXPECT_EQ(s->SectFailAll(1, 1, 1, 1), 1);
    EXPECT_FLOAT_EQ(s->SteelPctCompAll(1, 1, 1, 1), 4.4f);
    EXPECT_FLOAT_EQ(s->SteelPctXAll(1, 1, 1, 1), 4.4f);
}

// At a load's first check one bar moves from each LZ face to each LX face:
// the total stays, the face pairs change.
void moveABarOnce(const char* call, engine::DesignState& s) {
    record(call, s);
    // The post-increment means only the very first EN capacity check changes the bars.
    if (std::string(call) != "capacity EN" || gArrangementChanges++ > 0) return;
    s.BarsXAll(s.CandIdxX, s.CandIdxZ, s.NodeLoop, s.LcLoop) += 1;
    s.BarsZAll(s.CandIdxX, s.CandIdxZ, s.NodeLoop, s.LcLoop) -= 1;
}

// A single change of bar pairs costs one more curvature and capacity round. After that the
// arrangement holds, and the candidate stays safe.
TEST_F(CheckLoopTest, EitherFacePairsCountChangingWorksTheCurvatureOutAgain) {
    table(1, 1, 1, 1);
    gDesignCode = shell::kDesignCodeEU;
    row(2, 1, 1, 100, 10);
    SetCheckStandIn(moveABarOnce);
    CheckCandidates(*s);
    EXPECT_EQ(count("nominal curvature"), 2);
    EXPECT_EQ(count("capacity EN"), 2);
    EXPECT_EQ(s->CandFailCand(1, 1), 0);
}

// Sets the steel percentage that the tension check reports, so it differs from the compression
// result.
void moreSteelOnTension(const char* call, engine::DesignState& s) {
    record(call, s);
    if (std::string(call) == "tension") s.SteelPctTenAll(s.CandIdxX, s.CandIdxZ, s.NodeLoop, s.LcLoop) = 2.0f;
}

TEST_F(CheckLoopTest, TensionRunsAfterCompressionAndSetsTheStepFlag) {
    table(1, 2, 1, 1);
    gDesignCode = shell::kDesignCodeIS;
    // The reduced force of LC 2 is made a tension before CandidateLoads runs, and the sheet row
    // for LC 2 carries -500 as well.
    s->FyRed(1, 2) = -500;
    CandidateLoads(*s);
    row(2, 1, 1, 100, 10);
    row(3, 1, 2, -500, 0);
    SetCheckStandIn(moreSteelOnTension);
    CheckCandidates(*s);
    // The tension check follows the compression check of the same load, and it is the last call of
    // the loop.
    const std::vector<std::string> tail(calls.end() - 3, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"additional moments 1,1 1,2", "capacity IS 1,1 1,2",
                                              "tension 1,1 1,2"}));
    EXPECT_EQ(s->NetTenAll(1, 1, 1, 2), 1);
    EXPECT_EQ(s->PtAll(1, 1, 1, 2), 496.0f);  // -500 + the self weight 4
    EXPECT_EQ(s->SteelPctAll(1, 1, 1, 2), 2.0f);
    // While the tension step sets the larger steel percentage, EndAxialPhase leaves StepFlag at 0.
    // When a plain recording pass follows, it sets the flag to 1.
    EndAxialPhase(*s);
    EXPECT_EQ(s->StepFlag, 0);

    SetCheckStandIn(record);
    CheckCandidates(*s);
    EndAxialPhase(*s);
    EXPECT_EQ(s->StepFlag, 1);
}

// ---- the failure question on hand-set flags ----------------------------------------------------

TEST_F(CheckLoopTest, TheQuestionNamesTheFailingLoad) {
    // Rows 2 to 5 fill joint index 1, then 2, with LC index 1 then 2 inside each: (1, 2) is node
    // 40001 and LC 70000, and (2, 2) is node 12 and LC 105. The size is named Z first, 1200 by
    // 900.
    table(2, 2, 1, 1);
    s->UpdProFlag = -1;
    s->UpperDimXWork = 900;
    s->UpperDimZWork = 1200;
    row(2, 40001, 1, 0, 0);
    row(3, 40001, 70000, 0, 0);
    row(4, 12, 104, 0, 0);
    row(5, 12, 105, 0, 0);
    struct Case {
        bool tension;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{false, "Node-12 and LC-105"}, {true, "Node-40001 and LC-70000"}}) {
        SCOPED_TRACE(c.tension);
        // Both failure arrays are cleared before each case, so a flag from the previous case
        // cannot decide which load is named.
        for (auto* a : {&s->SectFailAll, &s->SectFailTenAll})
            for (std::int16_t n = 1; n <= 2; ++n)
                for (std::int16_t l = 1; l <= 2; ++l) (*a)(1, 1, n, l) = 0;
        if (c.tension) {
            s->SectFailTenAll(1, 1, 1, 2) = 1;
            s->SteelPctTenAll(1, 1, 1, 2) = 4.4f;
            s->SteelPctCompAll(1, 1, 2, 2) = 0;
        } else {
            s->SectFailAll(1, 1, 2, 2) = 1;
            s->SteelPctCompAll(1, 1, 2, 2) = 4.4f;
            s->SteelPctTenAll(1, 1, 1, 2) = 0;
        }
        // Cancel on the style 35 question stops the run.
        book.user().answer(mem::BoxAnswer::Cancel);
        EXPECT_EQ(FailureQuestion(*s), RunNext::Stop);
        EXPECT_EQ(boxes().back(), "Even a 1200 mm x 900 mm pedestal fails for loads at " + c.expected +
                                      ".\r\n\r\nShould I explore sizes exceeding this one?");
        EXPECT_EQ(book.user().boxes().back().style, 35);
    }
    // No failed section: the first row is named.
    s->SectFailTenAll(1, 1, 1, 2) = 0;
    s->SteelPctTenAll(1, 1, 1, 2) = 0;
    book.user().answer(mem::BoxAnswer::Cancel);
    FailureQuestion(*s);
    EXPECT_NE(boxes().back().find("Node-40001 and LC-1."), std::string::npos);
}

}  // namespace
}  // namespace kb::design
