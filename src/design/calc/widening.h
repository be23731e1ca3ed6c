// The widening of the search range after a search in which too little
// passed.  It starts from the minimum dimensions on the dimensions page
// (fmDimInp "txtDimMinLXO" and "txtDimMinLZO", m), moves the window up by
// half its width, caps the upper bounds at the largest pedestal, and
// writes the new minimum dimensions back to the page with 2 decimals, so
// that the next widening (and the next run) starts from them.  The writes
// raise the boxes' Change, as a program's assignment does.
//
// It stops instead, with gErrorFlag 1 and the critical message
// kWideningStopMessage on the materials page, leaving the mark and the
// boxes as they were, when the range cannot grow any more: the upper
// bounds did not move, the window closed, a lower bound reached or passed
// its upper bound (the lower bound lies at or beyond the largest
// pedestal), or neither box text would change.  So a design that fails at
// the largest pedestal ends with the message and never widens without end.
#pragma once

#include <cstdint>
#include <string>

#include "design/calc/search_range.h"

namespace kb::design {

// "The software, allowing for the largest pedestal of 3 m x 3 m, still
// fails." + CR LF + "I am unable to proceed any further."
std::string WideningStopMessage(float maxPedDimLX, float maxPedDimLZ);

// Writes the four bounds; sets mark to 1 when the range was widened (the
// callers pass it at 0).
void EnlPedSiz(const SearchLimits& in, SearchBounds& bounds, std::int16_t& mark);

}  // namespace kb::design
