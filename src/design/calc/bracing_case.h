// The bracing case of the pedestal (1 or 2), which chooses the tie-zone
// layout of the quantities and the drawing.  It follows the option buttons
// of the design-code page themselves, not the design code of the run: EU
// with mode 2 chosen about both axes on the EN effective-length page, or
// IS / IE with case 7 about both axes on the IS page, give 1; EU or IS / IE
// otherwise give 2; US, BS or no code button leave the case as it was.
#pragma once

#include <cstdint>
#include <functional>

namespace kb::design {

// Whether the named option button of the named page is set.  The rule asks
// only for the buttons it needs, in its order.
using ButtonIsSet = std::function<bool(const char* page, const char* button)>;

void GetBraCas(const ButtonIsSet& isSet, std::int16_t& BracingCase);

// The same over the pages "fmDesCod", "fmEffLenEU" and "fmEffLenIS" of the
// host.  Continues past failing reads: a button that cannot be read counts
// as set, as a failing test of a conditional step enters its branch.
void GetBraCas(std::int16_t& BracingCase);

}  // namespace kb::design
