// The chosen design's values for the reports and the drawing.
//
// After the size has been chosen, every result the reports print is picked
// out of the per-candidate arrays of the design state at the chosen size
// (ChosenIdxX, ChosenIdxZ) and, for per-load results, at its governing
// compression case (GovNodeIdxCB, GovLcIdxCB), its governing tension case
// (GovNodeIdxTB, GovLcIdxTB) or the shear cases of the tie pass (the
// chosen candidate's governing shear loads ShXNodeCand/ShXLcCand and
// ShZNodeCand/ShZLcCand: IS and IE the loads its ties are designed for, EN
// the loads with the largest VEd / VRd,c), and stored as single values:
// scalar fields of the state and the chosen design's publics
// (engine/chosen_design.h).
//
// Rounded values take "Fixed(v, n) read back": v narrowed to a 32-bit float,
// rounded to n decimals half away from zero and read back at the target's
// width (the curvatures keep 10 decimals in a 64-bit target).  Each copy's
// source, divisor and decimals are those of its field's row in the field
// table (engine/design_state_fields.def); the code names the field and the
// load it is taken at.
//
// It also fills the four rows of the governing-reactions table of the input
// echo, mapped back to the global axes, converts the tie-beam and block-wall
// dimensions in place from mm to m (rounded to 2 decimals) and works the
// tie-beam weights Wbx and Wbz out of those metres.  Tension values are
// published only for codes 4 and 5 with a tension case (NoTenFlag 0); the
// zone lengths, the tie-set counts, CostSel and CostEco in every run; the
// quantities only with the quantities option (BoqFlag not 0).
//
// Every step continues past errors: a rounding or look-up that fails leaves
// its target as it was and the stage goes on.  Nothing is reported.
#pragma once

#include "engine/design_state.h"

namespace kb::design {

void PublishChosenDesign(engine::DesignState& s);

}  // namespace kb::design
