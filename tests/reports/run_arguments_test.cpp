// What the design run hands the writers, from the design state: the echo
// rows, the figure call-outs, the summary rows over the candidate grid and
// their reference cost.
#include <gtest/gtest.h>

#include "engine/chosen_design.h"
#include "engine/design_state.h"
#include "engine/input_publics.h"
#include "reports/report_book.h"
#include "reports/run_arguments.h"
#include "design/run/run_steps.h"

namespace kb::reports {
namespace {

using reporttest::ReportBook;

const std::vector<std::string> kAxisBoxes = {"txtAxiMin1", "txtAxiMin2", "txtAxiMaj1", "txtAxiMaj2"};

// A 3 x 3 grid whose candidates (1, 2) and (2, 1) failed.
void grid(engine::DesignState& st) {
    ASSERT_TRUE(engine::ResizeDesignState(st, 1, 1));
    st.CandCountX = 3;
    st.CandCountZValid = 3;
    for (std::int16_t i = 1; i <= 3; ++i) {
        st.PxCand(i) = 350.0f + 50.0f * i;
        st.PzCand(i) = 350.0f + 50.0f * i;
        for (std::int16_t k = 1; k <= 3; ++k) st.CostCand(i, k) = 1000.0f + 100.0f * (i + k);
    }
    st.CandFailCand(1, 2) = 1;
    st.CandFailCand(2, 1) = 1;
    st.DimRatioMax = 3;
    st.CostSel = 1300;
    st.CostEco = 1200;
}

TEST(RunArguments, SummaryRowsRunLxMajorOverTheSafeCandidates) {
    ReportBook b;
    mem::MemSheet& s = b.sentinel("Summary", kAxisBoxes);
    gAxisLabelX = "GX", gAxisLabelY = "GY", gAxisLabelZ = "GZ";
    engine::DesignState st;
    grid(st);
    st.PedNumText = "Eco";
    WriteSummaryRows(st, "Summary");
    // Px, Pz and the difference from the chosen size's 1300.
    const char* sizes[][3] = {{"400", "400", "-7.69%"}, {"400", "500", "7.69%"},  {"450", "450", "7.69%"},
                              {"450", "500", "15.38%"}, {"500", "400", "7.69%"},  {"500", "450", "15.38%"},
                              {"500", "500", "23.08%"}};
    for (int row = 5; row <= 11; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(s.content().value(row, 1).doubleValue(), row - 4);
        EXPECT_EQ(ReportBook::text(s, "B" + std::to_string(row)), sizes[row - 5][0]);
        EXPECT_EQ(ReportBook::text(s, "C" + std::to_string(row)), sizes[row - 5][1]);
        EXPECT_EQ(ReportBook::text(s, "X" + std::to_string(row)), sizes[row - 5][2]);
    }
    EXPECT_EQ(ReportBook::text(s, "A12"), reporttest::kSentinel);
    EXPECT_EQ(st.NodeIdx, 7);
    EXPECT_EQ(b.swallowedSteps(), "");
}

// The rows are the candidates the search checked: a pair beyond the aspect
// ratio is none, safe-looking or not, and the rows number as the size list
// counts the safe candidates.
TEST(RunArguments, SummaryRowsOnlyWithinTheAspectRatio) {
    ReportBook b;
    mem::MemSheet& s = b.sentinel("Summary", kAxisBoxes);
    engine::DesignState st;
    grid(st);
    st.DimRatioMax = 1.2f;  // 400 x 500 and 500 x 400 are beyond it
    st.PedNumText = "Eco";
    WriteSummaryRows(st, "Summary");
    const char* sizes[][2] = {{"400", "400"}, {"450", "450"}, {"450", "500"}, {"500", "450"}, {"500", "500"}};
    for (int row = 5; row <= 9; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(s.content().value(row, 1).doubleValue(), row - 4);
        EXPECT_EQ(ReportBook::text(s, "B" + std::to_string(row)), sizes[row - 5][0]);
        EXPECT_EQ(ReportBook::text(s, "C" + std::to_string(row)), sizes[row - 5][1]);
    }
    EXPECT_EQ(ReportBook::text(s, "A10"), reporttest::kSentinel);
    std::int16_t listed = 0;
    design::runsteps::ForEachCandidate(st, [&](std::int16_t i, std::int16_t k) {
        if (st.CandFailCand(i, k) != 1) ++listed;
    });
    EXPECT_EQ(st.NodeIdx, listed);
    EXPECT_EQ(b.swallowedSteps(), "");
}

// "Eco" exactly takes the chosen size's cost; anything else (a number, or
// "eco") the cheapest safe candidate's.
TEST(RunArguments, ReferenceCost) {
    engine::DesignState st;
    st.CostSel = 1300;
    st.CostEco = 1200;
    for (const auto& [text, want] : {std::pair<const char*, float>{"Eco", 1300}, {"eco", 1200}, {"3", 1200}}) {
        SCOPED_TRACE(text);
        st.PedNumText = text;
        EXPECT_EQ(SummaryReference(st), want);
    }
}

TEST(RunArguments, EchoRowsAndCallouts) {
    engine::DesignState st;
    st.EchNodeCB = 40001, st.EchLcCB = 3, st.EchFyCB = 1064, st.EchStrIncCB = "Y";
    st.GovNodeShZ = 5, st.GovLcShZ = 103, st.EchFzShZ = 170.1f, st.EchStrIncShZ = "N";
    const auto rows = EchoRowsOf(st);
    EXPECT_EQ(rows[0].node, 40001);
    EXPECT_EQ(rows[0].fy, 1064.0f);
    EXPECT_EQ(rows[0].increase, "Y");
    EXPECT_EQ(rows[3].loadCombination, 103);
    EXPECT_EQ(rows[3].fz, 170.1f);

    ReportBook b;
    gTieLegsX = 2, gTieLegsZ = 3, gAxisLabelX = "GY";
    const FigureCallouts f = FigureCalloutsOfChosenDesign();
    EXPECT_EQ(f.legsX, "2");
    EXPECT_EQ(f.legsZ, "3");
    EXPECT_EQ(f.labelX, "GY");
}

}  // namespace
}  // namespace kb::reports
