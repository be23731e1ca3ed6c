/*
 * Strips labels from load-combination numbers in column B of the reaction sheet. TrimmedCaseNumber
 * decides one cell's new value, and TrimCaseNumbers walks rows 2 to the last filled row, writing
 * only where a value comes back.
 */
#include "reactions/case_numbers.h"

#include <string>

#include "core/convert.h"
#include "host/host.h"
#include "shell/reaction_sheet.h"

namespace kb::reactions {

std::optional<Variant> TrimmedCaseNumber(const Variant& cell) {
    // An error value stays as it is (its text form "Error 2015" is no label).
    if (cell.isError()) return std::nullopt;
    const std::string text = CStr(cell);
    if (text.find(' ') == std::string::npos) return std::nullopt;
    std::string number = LTrim(text);
    number = number.substr(0, number.find(' '));
    // A numeric part is written back as a Double, so "1001" becomes the number 1001 and not text.
    if (isNumericText(number)) return Variant(CDbl(Variant(number)));
    return Variant(number);
}

void TrimCaseNumbers() {
    host::Sheet& sheet = shell::ReactionSheet();
    const std::int32_t last = sheet.cells(host::kMaxRows, 2)->end(host::xlUp)->row();
    for (std::int32_t row = 2; row <= last; ++row) {
        host::RangePtr cell = sheet.cells(row, 2);
        if (std::optional<Variant> v = TrimmedCaseNumber(cell->value())) cell->setValue(*v);
    }
}

}  // namespace kb::reactions
