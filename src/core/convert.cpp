#include "core/convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "core/error.h"
#include "core/single.h"

namespace kb {
namespace {

constexpr const char* kBlanks = " \t\n\v\f\r";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

template <class T>
int order(T a, T b) {
    return (a > b) - (a < b);
}

// ---- reading numbers from text ----------------------------------------------

// A decimal number found at the start of a text: its plain spelling for
// from_chars (optional "-", digits, point, "e" exponent; no "+" sign and no
// group separators) and the position after it.  An empty spelling means no
// number was found.
struct Scanned {
    std::string spelling;
    std::size_t end = 0;
};

// Reads an optional sign, digits with an optional fraction, and an optional
// exponent.  With `groups`, "," may follow any integer digit and is dropped.
// An "E" without exponent digits is not part of the number.
Scanned scanNumber(std::string_view s, bool groups) {
    Scanned r;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') r.spelling += '-';
        ++i;
    }
    bool digits = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            r.spelling += s[i];
            digits = true;
        } else if (!(groups && digits && s[i] == ',')) {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        r.spelling += '.';
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            r.spelling += s[i];
            digits = true;
        }
    }
    if (!digits) return {};
    r.end = i;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        const std::size_t first = j;
        while (j < s.size() && isDigit(s[j])) exponent += s[j++];
        if (j > first) {
            r.spelling += exponent;
            r.end = j;
        }
    }
    return r;
}

// from_chars reports a value too large and one too small alike.  The value was
// too large when the decimal weight of its first significant digit is not
// negative.
bool tooLarge(std::string_view spelling) {
    const std::size_t e = std::min(spelling.find('e'), spelling.size());
    long long exponent = 0;
    for (std::size_t i = e + 1; i < spelling.size(); ++i)
        if (isDigit(spelling[i])) exponent = std::min(exponent * 10 + (spelling[i] - '0'), 1000000000LL);
    if (e + 1 < spelling.size() && spelling[e + 1] == '-') exponent = -exponent;
    const std::string_view mantissa = spelling.substr(0, e);
    const auto point = static_cast<long long>(std::min(mantissa.find('.'), mantissa.size()));
    const auto first = static_cast<long long>(mantissa.find_first_of("123456789"));
    return (first < point ? point - first - 1 : point - first) + exponent >= 0;
}

// The value of a spelling from scanNumber; nullopt when it lies beyond the
// range of T.  A value too small for T reads as 0.
template <class T>
std::optional<T> spelledValue(const std::string& spelling) {
    T x = 0;
    if (std::from_chars(spelling.data(), spelling.data() + spelling.size(), x).ec == std::errc::result_out_of_range)
        return tooLarge(spelling) ? std::nullopt : std::optional<T>(0);
    return x;
}

// The spelling of a whole text read under CDbl's rules (blanks around, ","
// between integer digits); empty when the text is no number.
std::string numberSpelling(const std::string& s) {
    const std::size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string::npos) return {};
    const std::string_view t(s.data() + b, s.find_last_not_of(kBlanks) + 1 - b);
    Scanned n = scanNumber(t, true);
    return n.end == t.size() ? std::move(n.spelling) : std::string();
}

// CDbl/CSng of a text: 13 when it is no number, 6 beyond the range of T.
template <class T>
T textValue(const std::string& s) {
    const std::string spelling = numberSpelling(s);
    if (spelling.empty()) raise(err::TypeMismatch);
    const std::optional<T> x = spelledValue<T>(spelling);
    if (!x) raise(err::Overflow);
    return *x;
}

// The whole number nearest to x, a half going to the even neighbour.
double roundHalfEven(double x) {
    const double r = std::round(x);
    return std::fabs(r - x) == 0.5 ? 2.0 * std::round(x / 2.0) : r;
}

template <class I>
I wholeValue(const Variant& v) {
    const double r = roundHalfEven(CDbl(v));
    if (!(r >= std::numeric_limits<I>::min() && r <= std::numeric_limits<I>::max())) raise(err::Overflow);
    return static_cast<I>(r);
}

// Checks an operand of a comparison; true when it is a text.
bool textOperand(const Variant& v) {
    switch (v.type()) {
        case VarType::Null: raise(err::InvalidUseOfNull);
        case VarType::Error:
        case VarType::Object: raise(err::TypeMismatch);
        default: return v.isString();
    }
}

// ---- writing numbers --------------------------------------------------------

// The default text of x with up to `digits` significant digits, in exponent
// form when the rounded value is below 1E-4 or reaches 10^`upper`.  The
// digits come from printf's "%e", which rounds the exact binary value.
std::string generalText(double x, int digits, int upper) {
    if (!std::isfinite(x)) raise(err::Overflow);  // the language never holds these
    if (x == 0) return "0";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(x));
    const std::string_view printed(buf);
    const std::size_t e = printed.find_first_of("eE");
    std::string sig;
    for (char c : printed.substr(0, e))
        if (isDigit(c)) sig += c;  // drops the point whatever the C locale calls it
    sig.erase(sig.find_last_not_of('0') + 1);
    const int exponent = std::atoi(buf + e + 1);

    std::string out = x < 0 ? "-" : "";
    if (exponent < -4 || exponent >= upper) {
        out += sig[0];
        if (sig.size() > 1) out += '.' + sig.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += tail;
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + sig;
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (sig.size() < whole) sig.append(whole - sig.size(), '0');
        out += sig.substr(0, whole);
        if (sig.size() > whole) out += '.' + sig.substr(whole);
    }
    return out;
}

// Val's "&H"/"&O" number: four digits or fewer give a 16-bit value, more a
// 32-bit one (so "&HFFFF" is -1); beyond 32 bits overflows.
double radixValue(std::string_view digits, int base) {
    std::uint64_t v = 0;
    for (char c : digits) {
        const char lower = static_cast<char>(c | 0x20);
        const int d = isDigit(c) ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : base;
        if (d >= base) break;
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        if (v > 0xFFFFFFFFu) raise(err::Overflow);
    }
    return v <= 0xFFFFu ? static_cast<std::int16_t>(v) : static_cast<std::int32_t>(v);
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 codes 128..159; the five codes the code page leaves undefined
// keep the C1 control of the same number.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

// ---- comparison -----------------------------------------------------------

int compare(const Variant& a, const Variant& b) {
    const bool ta = textOperand(a);
    const bool tb = textOperand(b);
    if (ta && tb) return order(a.stringValue().compare(b.stringValue()), 0);
    if (!ta && !tb) return order(a.numberValue(), b.numberValue());
    // One text.  Against Empty it compares with ""; against a number an empty
    // text stands above it and any other text compares as the number it spells.
    const std::string& text = (ta ? a : b).stringValue();
    const Variant& other = ta ? b : a;
    const int r = other.isEmpty()  ? static_cast<int>(!text.empty())
                  : text.empty()   ? 1
                                   : order(textValue<double>(text), other.numberValue());
    return ta ? r : -r;
}

bool equals(const Variant& a, const Variant& b) { return compare(a, b) == 0; }

// ---- conversions ----------------------------------------------------------

std::int16_t CInt(const Variant& v) { return wholeValue<std::int16_t>(v); }
std::int16_t CIntOfAnyNumber(double x) {
    const double r = roundHalfEven(x);
    if (!(r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max()))
        raise(err::Overflow);
    return static_cast<std::int16_t>(r);
}
std::int32_t CLng(const Variant& v) { return wholeValue<std::int32_t>(v); }

float CSng(const Variant& v) {
    return v.isString() ? textValue<float>(v.stringValue()) : sng(v.numberValue());
}

double CDbl(const Variant& v) {
    return v.isString() ? textValue<double>(v.stringValue()) : v.numberValue();
}

bool CBool(const Variant& v) {
    if (!v.isString()) return v.numberValue() != 0;
    const std::string word = LCase(v.stringValue());
    if (word == "true") return true;
    if (word == "false") return false;
    return textValue<double>(v.stringValue()) != 0;
}

std::string CStr(const Variant& v) {
    switch (v.type()) {
        case VarType::Empty: return {};
        case VarType::Boolean: return v.boolValue() ? "True" : "False";
        case VarType::Integer: return numText(v.intValue());
        case VarType::Long: return numText(v.longValue());
        case VarType::Single: return numText(v.singleValue());
        case VarType::Double: return numText(v.doubleValue());
        case VarType::String: return v.stringValue();
        case VarType::Error: return "Error " + std::to_string(v.errorCode());
        case VarType::Null: raise(err::InvalidUseOfNull);
        default: raise(err::TypeMismatch);
    }
}

bool isNumericText(const std::string& s) {
    const std::string spelling = numberSpelling(s);
    return !spelling.empty() && spelledValue<double>(spelling).has_value();
}

bool IsNumeric(const Variant& v) {
    switch (v.type()) {
        case VarType::String: return isNumericText(v.stringValue());
        case VarType::Null:
        case VarType::Error:
        case VarType::Object: return false;
        default: return true;
    }
}

bool CommasGroupThousands(const std::string& s) {
    if (s.find(',') == std::string::npos) return true;
    std::size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos) return true;
    if (s[i] == '+' || s[i] == '-') ++i;
    int lead = 0;       // digits before the first comma
    int group = -1;     // digits since the last comma; -1 before any
    for (; i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ','); ++i) {
        if (s[i] == ',') {
            if (group == -1 ? (lead == 0 || lead > 3) : group != 3) return false;
            group = 0;
        } else if (group == -1) {
            ++lead;
        } else {
            ++group;
        }
    }
    if (group != -1 && group != 3) return false;
    // No comma after the whole part.
    return s.find(',', i) == std::string::npos;
}

// ---- default number-to-text form ----------------------------------------

std::string numText(float x) { return generalText(x, 7, 7); }
std::string numText(double x) { return generalText(x, 15, 15); }
std::string numText(std::int16_t x) { return std::to_string(x); }
std::string numText(std::int32_t x) { return std::to_string(x); }

// ---- numeric functions --------------------------------------------------

double Val(const std::string& s) {
    std::string t;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n') t += c;
    if (t.size() >= 2 && t[0] == '&') {
        const char prefix = static_cast<char>(t[1] | 0x20);
        if (prefix == 'h') return radixValue(std::string_view(t).substr(2), 16);
        if (prefix == 'o') return radixValue(std::string_view(t).substr(2), 8);
    }
    const Scanned n = scanNumber(t, false);
    if (n.spelling.empty()) return 0.0;
    const std::optional<double> x = spelledValue<double>(n.spelling);
    if (!x) raise(err::Overflow);
    return *x;
}

double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

// ---- text functions -----------------------------------------------------

std::string LTrim(const std::string& s) {
    const std::size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

std::string RTrim(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

std::string Trim(const std::string& s) { return LTrim(RTrim(s)); }

std::string LCase(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return r;
}

std::string UCase(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
    return r;
}

std::string Chr(std::int32_t code) {
    if (code < 0 || code > 255) raise(err::InvalidCall);
    std::string r;
    appendUtf8(r, code >= 128 && code < 160 ? kCp1252High[code - 128] : static_cast<std::uint32_t>(code));
    return r;
}

std::string ChrW(std::int32_t code) {
    if (code < -32768 || code > 65535) raise(err::InvalidCall);
    auto cp = static_cast<std::uint32_t>(code < 0 ? code + 65536 : code);
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
    std::string r;
    appendUtf8(r, cp);
    return r;
}

std::int32_t RGB(std::int32_t r, std::int32_t g, std::int32_t b) {
    const auto c = [](std::int32_t v) { return std::clamp(v, 0, 255); };
    return c(r) + 256 * c(g) + 65536 * c(b);
}

}  // namespace kb
