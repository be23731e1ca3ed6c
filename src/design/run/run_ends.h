// The two procedures at the design run's ends.
//
// RetDimInp hands a failed size search back to the user: it asks the
// question the run put in message (style 35 as the run passes it; the
// answer goes to gMessageAnswer) and acts on the answer:
//   Yes      the range enlargement (SetRangeEnlargement) with the range
//            flag; nothing else;
//   No       "Support Reactions" shown alone, its cell in column B of the
//            failing load's row, lcCount x (failNodeIdx - 1) + failLcIdx + 1
//            (32-bit), made bold and red (255) and activated;
//   Cancel   (or the box closed) the dimensions page shown (HideShowForm 0)
//            with the focus in txtDimMinLXO.
// nodeCount is not used.
//
// MarEcoRow marks the chosen size in the summary table of the named sheet:
// column 24 of rows 5 .. SafeCount + 4 red (255), and row n + 4, columns 1
// to 24, blue (16711680) and bold, where n is ecoRow for the choice "Eco"
// (case-sensitive), else the choice as a 16-bit integer (0, marking row 4,
// when it is neither).
//
// Both continue past failing host calls and report nothing of their own.
#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"
#include "engine/design_state.h"

namespace kb::design {

// The range enlargement of the design calculations: widens the search range
// and sets rangeFlag to 1 when it could.  Connected by the design run's
// wiring; none by default (Yes then does nothing).
using RangeEnlargement = void (*)(engine::DesignState& s, std::int16_t& rangeFlag);
void SetRangeEnlargement(RangeEnlargement enlarge);
RangeEnlargement CurrentRangeEnlargement();

void RetDimInp(engine::DesignState& s, Variant& message, Variant& style, std::int16_t& failNodeIdx,
               std::int16_t& failLcIdx, std::int16_t& nodeCount, std::int16_t& lcCount, std::int16_t& rangeFlag);

void MarEcoRow(engine::DesignState& s, std::string& sheetName, std::string& sizeChoice, std::int16_t& ecoRow);

// The colours of the marks.
constexpr std::int32_t kMarkRed = 255;          // RGB(255, 0, 0)
constexpr std::int32_t kMarkBlue = 16711680;    // RGB(0, 0, 255)
constexpr std::int32_t kSummaryLastColumn = 24;
constexpr std::int32_t kSummaryRowOffset = 4;   // safe candidate n stands in row n + 4

}  // namespace kb::design
