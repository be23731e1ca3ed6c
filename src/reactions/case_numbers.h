// Column B of the reaction table holds the load-combination number alone
// when the table is counted and designed; an import may leave a label there
// ("1001 DEAD"), and a user may type notes after the number.
#pragma once

#include <optional>

#include "core/value.h"

namespace kb::reactions {

// The value column B should hold for a cell value: nullopt when the cell
// stays as it is (no blank in its text); otherwise the part before the first
// blank once leading blanks are gone, as a number when it reads as one
// ("1001 DEAD" -> 1001, " 5" -> 5, "LC1 wind" -> "LC1", "   " -> "").
std::optional<Variant> TrimmedCaseNumber(const Variant& cell);

// Rewrites column B of the reaction sheet, from row 2 to its last filled
// row, by TrimmedCaseNumber.  No error handling of its own: the first host
// failure passes to the caller.
void TrimCaseNumbers();

}  // namespace kb::reactions
