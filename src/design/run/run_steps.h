// Steps shared by the phases of the design run: the progress message, the
// widening of the search range on the state, and the loops over the
// candidates in scan order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/design_state.h"

namespace kb::design::runsteps {

// A progress message, shown only with the materials page's progress box
// ticked: gErrorFlag 1, the text into gMessageText, MsgBoxApp in the
// information style, which clears the flag on OK.
void Progress(const engine::DesignState& s, const std::string& text);

// The widening of the search range from the state's bounds and limits;
// the new bounds go back into MinDimX, UpperDimX, MinDimZ and UpperDimZ.
// mark becomes 1 when the range was widened.
void WidenRange(engine::DesignState& s, std::int16_t& mark);

// f(i, j) for every candidate of the grid (pairs within DimRatioMax), LX
// index outer, LZ index inner.
template <class F>
void ForEachCandidate(const engine::DesignState& s, F&& f);

bool InRatio(const engine::DesignState& s, std::int16_t i, std::int16_t j);

template <class F>
void ForEachCandidate(const engine::DesignState& s, F&& f) {
    const std::int16_t nx = s.CandCountX, nz = s.CandCountZValid;
    for (std::int16_t i = 1; i <= nx; ++i)
        for (std::int16_t j = 1; j <= nz; ++j)
            if (InRatio(s, i, j)) f(i, j);
}

}  // namespace kb::design::runsteps
