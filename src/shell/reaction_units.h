// The force and moment units a reaction file may be written in, and their
// conversion to kN and kN.m.
//
// A unit name is compared by its key: the name with the spaces at both ends
// removed, then lower-cased.  Inner blanks stay, so "kN m" is no unit.
// Since keys are lower-cased, "MN" and "mN" both mean meganewton.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/error.h"

namespace kb::reactions {

// Errors raised for a unit outside the tables (no source is given).
constexpr std::int32_t kErrUnsupportedForceUnit = vbObjectError + 1001;   // 0x800403E9
constexpr std::int32_t kErrUnsupportedMomentUnit = vbObjectError + 1002;  // 0x800403EA

// One row of a unit table: the name offered in the sheet's list, the keys
// it is accepted under, and the conversion of a value.
struct UnitRow {
    const char* name;
    std::vector<std::string> keys;
    double factor;
    bool divideByThousand;  // v / 1000 rather than v * 0.001
    double convert(double v) const { return divideByThousand ? v / 1000.0 : v * factor; }
};

// The force units, results in kN, in table order.
const std::vector<UnitRow>& ForceUnitTable();
// The moment units, results in kN.m, in table order; three keys each
// (separator ".", separator "-", none).
const std::vector<UnitRow>& MomentUnitTable();

// The comparison key of a unit name.
std::string UnitKey(const std::string& unitName);

bool IsForceUnit(const std::string& unitName);
bool IsMomentUnit(const std::string& unitName);

// The value in kN / kN.m.  A unit outside the table raises
// kErrUnsupportedForceUnit "Unsupported force unit: <name as passed>"
// (kErrUnsupportedMomentUnit "Unsupported moment unit: ..." for moments).
double ForceToKN(double value, const std::string& unitName);
double MomentToKNm(double value, const std::string& unitName);

}  // namespace kb::reactions
