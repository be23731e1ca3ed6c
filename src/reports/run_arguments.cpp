/*
 * Builds what the report writers take as arguments from the design state and the chosen design's
 * globals, and runs the summary table loop. EchoRowsOf collects the four governing cases.
 * FigureCalloutsOfChosenDesign copies the adopted sizes, bars and ties. SummaryCandidateAt copies
 * one grid cell. WriteSummaryRows walks the grid, skips failed candidates and those outside the
 * aspect ratio, and passes each remaining one with SummaryReference to WriSumRow.
 */
#include "reports/run_arguments.h"

#include "core/convert.h"
#include "core/error.h"
#include "core/single.h"
#include "engine/chosen_design.h"
#include "engine/input_publics.h"
#include "shell/size_ratio.h"

namespace kb::reports {

// The two shear rows take their node and load combination from GovNodeShX/ShZ and GovLcShX/ShZ,
// not from echo fields as the compression and tension rows do.
std::array<EchoRow, 4> EchoRowsOf(const engine::DesignState& st) {
    return {{
        {st.EchNodeCB, st.EchLcCB, st.EchFxCB, st.EchFyCB, st.EchFzCB, st.EchMxCB, st.EchMyCB, st.EchMzCB,
         st.EchStrIncCB},
        {st.EchNodeTB, st.EchLcTB, st.EchFxTB, st.EchFyTB, st.EchFzTB, st.EchMxTB, st.EchMyTB, st.EchMzTB,
         st.EchStrIncTB},
        {st.GovNodeShX, st.GovLcShX, st.EchFxShX, st.EchFyShX, st.EchFzShX, st.EchMxShX, st.EchMyShX, st.EchMzShX,
         st.EchStrIncShX},
        {st.GovNodeShZ, st.GovLcShZ, st.EchFxShZ, st.EchFyShZ, st.EchFzShZ, st.EchMxShZ, st.EchMyShZ, st.EchMzShZ,
         st.EchStrIncShZ},
    }};
}

FigureCallouts FigureCalloutsOfChosenDesign() {
    FigureCallouts f;
    f.px = gPedestalSizeX;
    f.pz = gPedestalSizeZ;
    f.mainBarDia = gMainBarDia;
    f.barsLZFaces = gBarCountLZFaces;
    f.barsLXFaces = gBarCountLXFaces;
    f.mainBars = gMainBarCount;
    f.tieDia = gTieDia;
    f.tieSpacingMiddle = gTieSpacingMiddle;
    f.tieSpacingEnd = gTieSpacingEnd;
    f.legsX = numText(gTieLegsX);
    // Leg counts are turned into text with numText, while all other call-outs are copied as
    // numbers.
    f.legsZ = numText(gTieLegsZ);
    f.labelX = gAxisLabelX;
    f.labelY = gAxisLabelY;
    f.labelZ = gAxisLabelZ;
    return f;
}

// i indexes the LX sizes and k the LZ sizes: PxCand reads only i and PzCand only k, while every
// other field reads the pair (i, k).
SummaryCandidate SummaryCandidateAt(const engine::DesignState& st, std::int16_t i, std::int16_t k) {
    SummaryCandidate c;
    c.px = st.PxCand(i);
    c.pz = st.PzCand(k);
    c.barDia = st.BarDiaCand(i, k);
    c.bars = st.NumBarsCand(i, k);
    c.steelPct = st.SteelPctCand(i, k);
    c.tieDia = st.TieDiaCand(i, k);
    c.tieSpacingMiddle = st.TieSpaMidCand(i, k);
    c.tieSpacingEnd = st.TieSpaEndCand(i, k);
    c.legsX = st.LegsXCand(i, k);
    c.legsZ = st.LegsZCand(i, k);
    c.concrete = st.ConVolCand(i, k);
    c.mainSteel = st.MainSteWtCand(i, k);
    c.ties = st.TieWtCand(i, k);
    c.steel = st.SteWtCand(i, k);
    c.formwork = st.ForAreaCand(i, k);
    c.concretePct = st.ConCostPctCand(i, k);
    c.steelCostPct = st.SteCostPctCand(i, k);
    c.formworkPct = st.ForCostPctCand(i, k);
    c.concreteCost = st.ConCostCand(i, k);
    c.steelCost = st.SteCostCand(i, k);
    c.formworkCost = st.ForCostCand(i, k);
    c.cost = st.CostCand(i, k);
    return c;
}

// Compares by exact string, so any other PedNumText, including one with different case, selects
// CostEco.
float SummaryReference(const engine::DesignState& st) { return st.PedNumText == "Eco" ? st.CostSel : st.CostEco; }

void WriteSummaryRows(engine::DesignState& st, const std::string& sheetName) {
    Resume r("WriteSummaryRows");
    // Resetting NodeIdx to 0 makes the first written candidate number 1, so numbering has no gaps
    // across the whole grid.
    st.NodeIdx = 0;
    const std::int16_t lastX = st.CandCountX;
    for (st.CandIdxX = 1; st.CandIdxX <= lastX; ++st.CandIdxX) {
        // Read on each pass of the outer loop, so all LX indices use the CandCountZValid value
        // current at that point.
        const std::int16_t lastZ = st.CandCountZValid;
        for (st.CandIdxZ = 1; st.CandIdxZ <= lastZ; ++st.CandIdxZ) {
            // A candidate whose CandFailCand is 1 is skipped before it is numbered.
            if (!r.test("CandFailCand", [&] { return st.CandFailCand(st.CandIdxX, st.CandIdxZ) != 1; })) continue;
            // Only the pairs the search checked: within the aspect ratio, as
            // the size list counts them.
            if (r.test("ratio", [&] {
                    // Pairs outside DimRatioMax are skipped as well, so the summary numbers match
                    // those of the size list.
                    return design::SizesOutsideRatio(st.PxCand(st.CandIdxX), st.PzCand(st.CandIdxZ), st.DimRatioMax);
                }))
                continue;
            r.step("NodeIdx", [&] { st.NodeIdx = addI(st.NodeIdx, 1); });
            r.step("WriSumRow", [&] {
                WriSumRow(sheetName, st.NodeIdx, SummaryCandidateAt(st, st.CandIdxX, st.CandIdxZ),
                          SummaryReference(st), gAxisLabelX, gAxisLabelY, gAxisLabelZ);
            });
        }
    }
}

}  // namespace kb::reports
