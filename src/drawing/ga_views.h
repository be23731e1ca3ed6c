// The general-arrangement views: the plan with its "PEDESTAL" leader and
// axis arrows, the section with footing, kicker, pedestal and blinding and
// its five leaders; each also draws the outline of its reinforcement copy.
#pragma once

namespace kb::drawing {

// Writes "DXF_DraGAPla using #" and the file number to the debug output,
// then the plan.  Any error reaches the caller with source "DXF_DraGAPla".
void DXF_DraGAPla();
// The section.  A failed write ends it; the error reaches the caller with
// source "DXF_DraGASec".
void DXF_DraGASec();

}  // namespace kb::drawing
