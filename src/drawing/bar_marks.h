// Bar marks: the mark numbers of a pedestal's main, starter and tie bars,
// running on from pedestal to pedestal through the block A3:D12 of the
// worksheet "CAD_BOQ" (column A the sequence numbers 1 to 10; B the last
// mark number used by the earlier pedestals; C how many of them have
// starter bars; D = B + C).
#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"

namespace kb::drawing {

constexpr const char* kBarMarkSheet = "CAD_BOQ";

// The mark text of a mark number: two digits at least (7 -> "07").
void GetBarIdx(std::int16_t n, std::string& text);
// Column B (LookupBOQ2) or D (LookupBOQ4) of the row whose column-A value is
// the largest not above the key; an empty cell gives 0, and so does a
// lookup that fails.
std::int16_t LookupBOQ2(const Variant& key);
std::int16_t LookupBOQ4(const Variant& key);
// The main bars' mark number and text and the starter bars' text.
void GetBarMar(std::int16_t sequenceNumber, std::int16_t& markNumber, std::string& markText,
               std::string& starterMarkText);
// The number of tie marks of the pedestal; sets gLateralTieMarksV/H.
void BarMarTieCou(std::int16_t& count);
// Records gLastBarMarkNumber and the starter count for the pedestals after
// this one (rows k + 3 to 12): the count of the pedestals before it (its own
// row) plus one with starter bars.  Pedestal 1 starts the numbering afresh.
void WriCumBarMar(std::int16_t tieMarkCount);

}  // namespace kb::drawing
