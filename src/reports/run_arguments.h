// What the design run hands the writers that take explicit arguments, made
// from the design state and the chosen design's publics as the run binds
// them, and the run's loop over the summary rows.
#pragma once

#include <array>
#include <string>

#include "engine/design_state.h"
#include "reports/echo_header.h"
#include "reports/figure_callouts.h"
#include "reports/summary_row.h"

namespace kb::reports {

// The four governing cases of the echo header, in the global axes as the
// run stored them: compression, tension, shear along LX, shear along LZ.
std::array<EchoRow, 4> EchoRowsOf(const engine::DesignState& state);

// The chosen design's call-outs (the leg counts turned into their digits).
FigureCallouts FigureCalloutsOfChosenDesign();

// The candidate (i, k) of the grid as a summary row; an index the arrays do
// not hold raises 9.
SummaryCandidate SummaryCandidateAt(const engine::DesignState& state, std::int16_t i, std::int16_t k);

// The reference of the cost difference: CostSel when the size choice is
// exactly "Eco", else CostEco.
float SummaryReference(const engine::DesignState& state);

// The summary table: for every candidate of the grid, LX index outer
// (CandIdxX 1..CandCountX, CandIdxZ 1..CandCountZValid, both bounds read
// once), the counter NodeIdx grows by one for each candidate whose
// CandFailCand is not 1 and WriSumRow writes its row, so that row k + 4
// holds the k-th safe candidate.  The loop indices are the state's fields.
void WriteSummaryRows(engine::DesignState& state, const std::string& sheetName);

}  // namespace kb::reports
