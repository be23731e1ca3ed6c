#include "dxf/numbers.h"

#include <algorithm>
#include <cmath>

#include "core/convert.h"
#include "core/error.h"
#include "core/wsfunc.h"

namespace kb::dxf {

namespace {

constexpr const char* kTwelveDecimals = "0.############";
constexpr const char* kThreeDecimals = "0.###";

// Rounds to the nearest whole number, ties to even, whatever the current
// rounding mode.
double nearestEven(double x) {
    const double floor = std::floor(x);
    const double diff = x - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

}  // namespace

std::string EncodeNum(double x) {
    std::string s = Trim(numText(x));
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

std::string DXF_FmtNum(double x) {
    std::string s = Format(x, kTwelveDecimals);
    std::string out;
    for (char c : s)
        if (c != ' ') out += c == ',' ? '.' : c;
    return out;
}

std::string DXF_FmtNumPair(double x) { return Format(x, kTwelveDecimals); }

std::string DXF_FormatFixed(double x, std::int32_t decimals) {
    if (decimals < 0) raise(err::InvalidCall);
    if (!std::isfinite(x)) raise(err::Overflow);
    // Scaling by a power of ten beyond the double's 15 significant digits
    // changes nothing that could be written: round only where it can matter.
    double y = x;
    if (decimals <= 22) {
        const double scale = std::pow(10.0, decimals);
        const double scaled = x * scale;
        if (std::isfinite(scaled) && std::fabs(scaled) < 9.0e15) y = nearestEven(scaled) / scale;
    }
    // The plain decimal digits of y (15 significant), without exponent form.
    std::string s = Format(y, "0." + std::string(static_cast<std::size_t>(std::min(decimals, 30)), '#'));
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos)
        s.erase(0, 1);  // a value rounded to zero has no sign
    const std::size_t point = s.find('.');
    if (decimals == 0) return s.substr(0, point);
    std::size_t have = s.size() - point - 1;
    for (; have < static_cast<std::size_t>(decimals); ++have) s += '0';
    return s;
}

std::string FmtNum3(double x) { return Format(x, kThreeDecimals); }

std::int32_t RoundHalfEven(double x) { return CLng(Variant(x)); }

}  // namespace kb::dxf
