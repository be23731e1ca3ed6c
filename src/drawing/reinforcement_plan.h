// The reinforcement plan: the main bars with their marks, one tie set drawn
// full size (recorded) and again at half size in the tie detail beside the
// plan, and the call-outs of the main bars and the ties.
#pragma once

#include <cstdint>

namespace kb::drawing {

// The four tie drawers the plan calls (record, index, offset x, offset y,
// scale); the plan takes them as a set so that their calls can be watched.
using TieDrawer = void (*)(std::int16_t record, std::int16_t index, double offsetX, double offsetY, double scale);
struct TieDrawers {
    TieDrawer crossV;
    TieDrawer crossH;
    TieDrawer closedV;
    TieDrawer closedH;
};
// The drawers of the plan (plan_ties.h).
const TieDrawers& PlanTieDrawers();

// Draws the reinforcement plan into the open drawing.  The tie records
// start afresh: the four counters are set to 0 before the first tie.  A
// failed write ends it with source "DXF_DraRebPla".
void DXF_DraRebPla();
// The same with other drawers.
void DrawReinforcementPlan(const TieDrawers& drawers);

}  // namespace kb::drawing
