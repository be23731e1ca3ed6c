// Pieces shared by the IS 456 report sheets.
#pragma once

#include <string>

#include "core/convert.h"

namespace kb::reports {

// The member class bands of a slenderness ratio, tested in this order on the
// stored value: up to 3, up to 12, above 12.
enum class MemberBand { Pedestal, Short, Slender };

inline MemberBand BandOf(float slenderness) {
    if (slenderness <= 3.0f) return MemberBand::Pedestal;
    if (slenderness <= 12.0f) return MemberBand::Short;
    return MemberBand::Slender;
}

// "Since λx = 3 < = 3", "Since 3 < λx < = 12 (3 < 3.1 < = 12)",
// "Since λx = 12.1 > 12"; symbol is the lambda with its axis letter.
inline std::string ClassSentence(const std::string& symbol, float slenderness, MemberBand band) {
    switch (band) {
        case MemberBand::Pedestal: return "Since " + symbol + " = " + numText(slenderness) + " < = 3";
        case MemberBand::Short: return "Since 3 < " + symbol + " < = 12 (3 < " + numText(slenderness) + " < = 12)";
        case MemberBand::Slender: break;
    }
    return "Since " + symbol + " = " + numText(slenderness) + " > 12";
}

// After the steel grade: "Mpa" and two horizontal ellipses, then the chart.
inline const std::string kMpaRef = " Mpa\u2026\u2026 (Ref. ";
inline const std::string kChartLine = " of SP:16 we have, for given p/ fck & Pu/ fck.b.D ratios,";

}  // namespace kb::reports
