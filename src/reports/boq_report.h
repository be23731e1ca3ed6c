// The bill of quantities "Out_BOQ": concrete (row 7), starter and main bars
// (rows 22, 23), ties (row 28), formwork (row 34) and the summary of
// quantities and costs (rows 40..43) of one pedestal of the chosen size and
// of all gNodeCount pedestals, as the design run copied them into the
// design state.  The writer adds only the display sums of row 23 and
// column W and the weight of one tie set (H28): a = pi d^2/4 held as a
// Single, w = CSng(Fix(TieLen x 7850 x a / 1e9, 2)).
//
// Starters are tested on gStarterBars = True (-1); any other value counts
// as without starters (B10, U22).  Code 4 has no end portions: R28, T28
// and V28 show "-"; codes 3 and 5 print the end zones they price.  The products of column W are formed in
// Single, the count turned into a Single.  B2 is made bold last.
#pragma once

#include "engine/design_state.h"

namespace kb::reports {

constexpr const char* kBoqTitle = "BILL OF QUANTITIES: [Ref. CAD dwg for accurate rebar quantities]";
constexpr const char* kBoqWithStarters = "[Case-1: With pedestal starters]";
constexpr const char* kBoqWithoutStarters = "[Case-2: Without pedestal starters]";

void WriOutBOQ(const engine::DesignState& state);

}  // namespace kb::reports
