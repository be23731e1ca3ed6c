/*
 * Holds the force and moment unit tables as function-local statics built on first use, and looks a
 * unit name up in them by its trimmed, lower-cased key. IsForceUnit, IsMomentUnit and both
 * conversions share one linear search, so a name that IsForceUnit accepts is one that ForceToKN
 * converts without raising. A name found in neither table makes the conversion raise its own error
 * number.
 */
#include "shell/reaction_units.h"

#include "core/convert.h"

namespace kb::reactions {

const std::vector<UnitRow>& ForceUnitTable() {
    // The N row ignores its zero factor and divides by 1000 instead: 2500 N gives 2.5 kN, and 3 kN
    // times 1.0 stays 3 kN.
    static const std::vector<UnitRow> table = {
        {"N", {"n"}, 0.0, true},
        {"kN", {"kn"}, 1.0, false},
        {"MN", {"mn"}, 1000.0, false},
        {"kgf", {"kgf"}, 0.00980665, false},
        {"tf", {"tf"}, 9.80665, false},
        {"lbf", {"lbf"}, 0.0044482216152605, false},
        {"kip", {"kip"}, 4.4482216152605, false},
    };
    return table;
}

const std::vector<UnitRow>& MomentUnitTable() {
    static const std::vector<UnitRow> table = {
        {"N.m", {"n.m", "n-m", "nm"}, 0.0, true},
        {"kN.m", {"kn.m", "kn-m", "knm"}, 1.0, false},
        {"MN.m", {"mn.m", "mn-m", "mnm"}, 1000.0, false},
        {"kgf.m", {"kgf.m", "kgf-m", "kgfm"}, 0.00980665, false},
        {"tf.m", {"tf.m", "tf-m", "tfm"}, 9.80665, false},
        {"lbf.ft", {"lbf.ft", "lbf-ft", "lbfft"}, 0.0013558179483314, false},
        {"kip.ft", {"kip.ft", "kip-ft", "kipft"}, 1.3558179483314, false},
        {"kip.in", {"kip.in", "kip-in", "kipin"}, 0.11298482902762, false},
    };
    return table;
}

std::string UnitKey(const std::string& unitName) { return LCase(Trim(unitName)); }

namespace {

// Keys are compared exactly after UnitKey, so " KN " finds the kN row. The first matching row in
// table order wins, and nullptr means no row matched. The pointer stays valid because the table is
// static.
const UnitRow* findUnit(const std::vector<UnitRow>& table, const std::string& unitName) {
    const std::string key = UnitKey(unitName);
    for (const UnitRow& row : table)
        for (const std::string& k : row.keys)
            if (k == key) return &row;
    return nullptr;
}

}  // namespace

bool IsForceUnit(const std::string& unitName) { return findUnit(ForceUnitTable(), unitName) != nullptr; }

bool IsMomentUnit(const std::string& unitName) { return findUnit(MomentUnitTable(), unitName) != nullptr; }

double ForceToKN(double value, const std::string& unitName) {
    const UnitRow* row = findUnit(ForceUnitTable(), unitName);
    // The message carries the name as passed, not its key.
    if (row == nullptr) raise(kErrUnsupportedForceUnit, "", "Unsupported force unit: " + unitName);
    return row->convert(value);
}

double MomentToKNm(double value, const std::string& unitName) {
    const UnitRow* row = findUnit(MomentUnitTable(), unitName);
    if (row == nullptr) raise(kErrUnsupportedMomentUnit, "", "Unsupported moment unit: " + unitName);
    return row->convert(value);
}

}  // namespace kb::reactions
