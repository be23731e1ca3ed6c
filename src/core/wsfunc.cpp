#include "core/wsfunc.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string_view>

#include "core/error.h"

namespace kb {
namespace {

[[noreturn]] void fail(const char* function) {
    raise(ws::kWsError, "",
          std::string("Unable to get the ") + function +
              " property of the WorksheetFunction class");
}

double finite(double v, const char* function) {
    if (!std::isfinite(v)) fail(function);
    return v;
}

// ---- exact decimal rounding ---------------------------------------------
// Every finite double (and so every float) is a dyadic rational with a
// finite decimal expansion.  Rounding works on that expansion, so a value
// just below a decimal half is never mistaken for the half itself.

// value = digits x 10^-scale
struct Decimal {
    bool negative = false;
    std::string digits;  // most significant first, no leading zero; "" is zero
    int scale = 0;       // digits after the point; negative: zeros before it
};

// Rounding at this many places either side of the point leaves a double
// taken at 15 significant digits unchanged, or makes it zero.
constexpr int kPlaces = 400;

// Little-endian decimal digits multiplied by a factor of at most 1e9.
void multiply(std::vector<std::uint8_t>& le, std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (auto& d : le) {
        const std::uint64_t v = d * factor + carry;
        d = static_cast<std::uint8_t>(v % 10);
        carry = v / 10;
    }
    for (; carry != 0; carry /= 10) le.push_back(static_cast<std::uint8_t>(carry % 10));
}

Decimal exactDecimal(double x) {
    int e2 = 0;
    auto mant = static_cast<std::uint64_t>(std::ldexp(std::frexp(std::fabs(x), &e2), 53));
    if (mant == 0) return {};
    for (e2 -= 53; mant % 2 == 0; mant /= 2) ++e2;
    // |x| = mant * 2^e2, which for e2 < 0 is mant * 5^-e2 / 10^-e2.
    std::vector<std::uint8_t> le;
    for (; mant != 0; mant /= 10) le.push_back(static_cast<std::uint8_t>(mant % 10));
    const std::uint64_t base = e2 < 0 ? 5 : 2;
    for (int n = std::abs(e2); n > 0;) {
        std::uint64_t factor = 1;
        for (; n > 0 && factor * base <= 1'000'000'000; --n) factor *= base;
        multiply(le, factor);
    }
    Decimal d{x < 0, std::string(le.size(), '0'), std::max(-e2, 0)};
    std::transform(le.rbegin(), le.rend(), d.digits.begin(),
                   [](std::uint8_t v) { return static_cast<char>('0' + v); });
    return d;
}

// Half away from zero to `decimals` places after the point (negative: left
// of it).
void roundAt(Decimal& d, int decimals) {
    const int drop = d.scale - decimals;
    if (drop <= 0) return;
    const int keep = static_cast<int>(d.digits.size()) - drop;
    const bool up = keep >= 0 && d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(std::max(keep, 0)));
    d.scale = decimals;
    if (!up) return;
    const auto last = d.digits.find_last_not_of('9');
    if (last == std::string::npos) {
        d.digits = "1" + std::string(d.digits.size(), '0');
    } else {
        ++d.digits[last];
        std::fill(d.digits.begin() + static_cast<std::ptrdiff_t>(last) + 1, d.digits.end(), '0');
    }
}

// The place after the point where the n-th significant digit ends.
int significantPlace(const Decimal& d, int n) {
    return d.scale - static_cast<int>(d.digits.size()) + n;
}

// x as the spreadsheet holds a number: 15 significant digits.
Decimal at15(double x) {
    Decimal d = exactDecimal(x);
    roundAt(d, significantPlace(d, 15));
    return d;
}

// The nearest double (zero has no sign).
double toDouble(const Decimal& d) {
    if (d.digits.empty()) return 0.0;
    // No decimal point in the text, so the C library's locale plays no part.
    const std::string text = (d.negative ? "-" : "") + d.digits + "e" + std::to_string(-d.scale);
    return std::strtod(text.c_str(), nullptr);
}

double sig15Decimal(double x) { return toDouble(at15(x)); }

// ---- the same in binary -------------------------------------------------
// For 1e-8 <= |x| < 1e15 the 15 significant digits are a whole n of 15
// digits (or 10^15 after a carry) times 10^-k, 0 <= k <= 22.  With
// x = m 2^e, x 10^k = m 5^k 2^(e+k) is formed exactly in 128 bits, so its
// whole part and the bit below the point (the half) are exact, and
// n / 10^k, both exact doubles, is one correctly rounded division: the
// double strtod reads the same decimal as.  Other magnitudes take the
// decimal expansion.

struct Wide {  // 128 bits
    std::uint64_t hi = 0, lo = 0;
};

Wide wideProduct(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t mid = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    return Wide{p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xffffffffu)};
}

constexpr int kMaxBinaryK = 22;
constexpr std::uint64_t kPow5[kMaxBinaryK + 1] = {1ull,
                                                  5ull,
                                                  25ull,
                                                  125ull,
                                                  625ull,
                                                  3125ull,
                                                  15625ull,
                                                  78125ull,
                                                  390625ull,
                                                  1953125ull,
                                                  9765625ull,
                                                  48828125ull,
                                                  244140625ull,
                                                  1220703125ull,
                                                  6103515625ull,
                                                  30517578125ull,
                                                  152587890625ull,
                                                  762939453125ull,
                                                  3814697265625ull,
                                                  19073486328125ull,
                                                  95367431640625ull,
                                                  476837158203125ull,
                                                  2384185791015625ull};
constexpr double kPow10D[kMaxBinaryK + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kLow15 = 100000000000000ull, kHigh15 = 1000000000000000ull;

// |x| at 15 significant digits: n x 10^-k.
struct Digits15 {
    bool negative = false;
    std::uint64_t n = 0;
    int k = 0;
};

// The whole part of m 5^k 2^s (s may be negative) and the bit below the
// point; false when the whole part needs more than 64 bits.
bool scaled(std::uint64_t m, int k, int s, std::uint64_t& whole, bool& half) {
    const Wide p = wideProduct(m, kPow5[k]);
    half = false;
    if (s >= 0) {
        if (p.hi != 0 || s >= 64 || (s > 0 && (p.lo >> (64 - s)) != 0)) return false;
        whole = p.lo << s;
        return true;
    }
    const int t = -s;
    if (t >= 128) {
        whole = 0;
        return true;
    }
    if (t >= 64) {
        whole = t == 64 ? p.hi : p.hi >> (t - 64);
        half = ((t - 1 >= 64 ? p.hi >> (t - 65) : p.lo >> 63) & 1u) != 0;
        return true;
    }
    if ((p.hi >> t) != 0) return false;
    whole = (p.hi << (64 - t)) | (p.lo >> t);
    half = ((p.lo >> (t - 1)) & 1u) != 0;
    return true;
}

bool digits15(double x, Digits15& d) {
    const double a = std::fabs(x);
    if (!(a >= 1e-8 && a < 1e15)) return false;  // also NaN and the infinities
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);  // a is normal here
    const std::uint64_t m = (bits & 0xfffffffffffffull) | (1ull << 52);
    const int e = biased - 1075;  // a = m 2^e
    // log10 a lies in [(b - 1) log10 2, b log10 2) for b = e + 53: a first
    // guess of the decimal exponent ((n 78913) >> 18 is floor(n log10 2)
    // here), corrected on the whole part.
    int k = 14 - (((e + 52) * 78913) >> 18);
    for (int tries = 0; tries < 4; ++tries) {
        if (k < 0 || k > kMaxBinaryK) return false;
        std::uint64_t whole = 0;
        bool half = false;
        if (!scaled(m, k, e + k, whole, half) || whole >= kHigh15) {
            --k;
            continue;
        }
        if (whole < kLow15) {
            ++k;
            continue;
        }
        d = Digits15{x < 0, whole + (half ? 1u : 0u), k};
        return true;
    }
    return false;
}

double valueOf(const Digits15& d) {
    const double v = static_cast<double>(d.n) / kPow10D[d.k];
    return d.negative ? -v : v;
}

double sig15(double x) {
    if (x == 0) return 0.0;
    Digits15 d;
    return digits15(x, d) ? valueOf(d) : sig15Decimal(x);
}

// Where 1 <= |y| < 1e15, y - floor(y) is exact, and the 15-digit step
// moves y by at most 5e-15 |y|: a y whose fraction lies farther than twice
// that from a whole number (or a half) is on the same side of it at 15
// digits, so the whole number made of it is read off y itself.
bool fractionOf(double y, double& frac, double& tolerance) {
    const double a = std::fabs(y);
    if (!(a >= 1.0 && a < 1e15)) return false;
    frac = y - std::floor(y);
    tolerance = 1e-14 * a;
    return true;
}

// x at 15 significant digits, then rounded half away from zero to a whole
// number (MRound's quotient).
double wholeAt15(double x) {
    double frac = 0, tolerance = 0;
    if (fractionOf(x, frac, tolerance) && std::fabs(frac - 0.5) > tolerance) return std::round(x);
    Digits15 d;
    if (x != 0 && digits15(x, d)) {
        std::uint64_t q = 0;
        if (d.k == 0) {
            q = d.n;
        } else if (d.k <= 15) {
            const auto p = static_cast<std::uint64_t>(kPow10D[d.k]);
            q = d.n / p + (2 * (d.n % p) >= p ? 1u : 0u);
        }
        if (q == 0) return 0.0;
        const double v = static_cast<double>(q);
        return d.negative ? -v : v;
    }
    Decimal q = at15(x);
    roundAt(q, 0);
    return toDouble(q);
}

double wholeAt15Decimal(double x) {
    Decimal q = at15(x);
    roundAt(q, 0);
    return toDouble(q);
}

// The step count x / step at 15 significant digits, made whole by `whole`,
// times the step (Ceiling, Floor): on the decimal expansion throughout.
template <class Whole>
double toStepDecimal(double x, double step, Whole whole, const char* function) {
    const double n = whole(sig15Decimal(finite(x / step, function)));
    return finite(sig15Decimal(n * step), function);
}

// The same in binary.  A whole count times a whole step below 1e15 is its
// own 15-digit value.
template <class Whole>
double toStep(double x, double step, Whole whole, const char* function) {
    const double y = finite(x / step, function);
    double frac = 0, tolerance = 0, n = 0;
    if (fractionOf(y, frac, tolerance) && (frac == 0.0 || (frac > tolerance && 1.0 - frac > tolerance)))
        n = frac == 0.0 ? y : whole(y);
    else
        n = whole(sig15(y));
    const double multiple = n * step;
    if (step == std::trunc(step) && std::fabs(multiple) < 1e15) return multiple == 0.0 ? 0.0 : multiple;
    return finite(sig15(multiple), function);
}

// d written out with exactly max(decimals, 0) fraction digits; d has no
// more than that.  A value that is zero has no sign.
struct Written {
    bool negative;
    std::string whole;  // at least "0"
    std::string fraction;
};

Written write(const Decimal& d, int decimals) {
    const int places = std::max(decimals, 0);
    std::string all = d.digits + std::string(static_cast<size_t>(places - d.scale), '0');
    const auto frac = static_cast<size_t>(places);
    if (all.size() <= frac) all.insert(0, frac + 1 - all.size(), '0');
    Written w{d.negative && !d.digits.empty(), all.substr(0, all.size() - frac),
              all.substr(all.size() - frac)};
    w.whole.erase(0, std::min(w.whole.find_first_not_of('0'), w.whole.size() - 1));
    return w;
}

// ---- look-ups -------------------------------------------------------------
// A look-up compares a value only with cells of its own kind: a number never
// matches a text, and empty cells, error values and cells of another kind are
// passed over, as the spreadsheet's look-ups pass them over.
enum class Kind { Number, Text, Boolean, None };

Kind kindOf(const Variant& v) {
    if (v.isNumber()) return Kind::Number;
    if (v.isString()) return Kind::Text;
    if (v.isBoolean()) return Kind::Boolean;
    return Kind::None;
}

char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Two values of the same kind; texts without regard to case, False before
// True.
std::partial_ordering order(const Variant& a, const Variant& b) {
    switch (kindOf(a)) {
        case Kind::Number: return a.numberValue() <=> b.numberValue();
        case Kind::Boolean: return a.boolValue() <=> b.boolValue();
        default: {
            const auto& s = a.stringValue();
            const auto& t = b.stringValue();
            return std::lexicographical_compare_three_way(
                s.begin(), s.end(), t.begin(), t.end(),
                [](char x, char y) { return foldCase(x) <=> foldCase(y); });
        }
    }
}

// The 0-based position of v among cell(0) .. cell(n - 1).  type > 0: the
// last value not above v in an ascending list; 0: the first equal value;
// < 0: the last value not below v in a descending list.  The ordered types
// search by halving, as the spreadsheet does: on an unsorted list the answer
// is the halving's, not a scan's.  An empty v looks for 0.
template <class Cell>
int find(const Variant& v, int n, Cell cell, int type, const char* function) {
    const Variant key = v.isEmpty() ? Variant(0.0) : v;
    const Kind kind = kindOf(key);
    if (kind == Kind::None) fail(function);
    std::vector<int> at;  // positions of the cells of the key's kind
    for (int i = 0; i < n; ++i) {
        if (kindOf(cell(i)) == kind) at.push_back(i);
    }
    if (type == 0) {
        for (int i : at) {
            if (order(cell(i), key) == 0) return i;
        }
        fail(function);
    }
    int lo = 0, hi = static_cast<int>(at.size()) - 1, found = -1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const auto c = order(cell(at[static_cast<size_t>(mid)]), key);
        if (type > 0 ? c <= 0 : c >= 0) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (found < 0) fail(function);
    return at[static_cast<size_t>(found)];
}

bool wellFormed(const ws::Block& b) {
    return b.rows > 0 && b.cols > 0 &&
           b.cells.size() == static_cast<size_t>(b.rows) * static_cast<size_t>(b.cols);
}

// VLookup (byRows) and HLookup: the key searched in the first column (row),
// the result taken from the index-th column (row) of the row (column) found.
Variant lookup(const Variant& v, const ws::Block& t, bool byRows, int index, bool approximate,
               const char* function) {
    const int lines = byRows ? t.rows : t.cols;
    const int width = byRows ? t.cols : t.rows;
    if (!wellFormed(t) || index < 1 || index > width) fail(function);
    const auto cell = [&](int line, int k) -> const Variant& {
        return byRows ? t.at(line, k) : t.at(k, line);
    };
    const auto key = [&](int i) -> const Variant& { return cell(i, 0); };
    const int hit = find(v, lines, key, approximate ? 1 : 0, function);
    return cell(hit, index - 1);
}

}  // namespace

namespace ws {

std::string Fixed(float x, int decimals) {
    if (!std::isfinite(x) || decimals > 127) fail("Fixed");
    decimals = std::max(decimals, -kPlaces);
    Decimal d = exactDecimal(x);
    // Past the 15th significant digit the spreadsheet writes zeros.
    roundAt(d, std::min(decimals, significantPlace(d, 15)));
    const Written w = write(d, decimals);
    std::string out = w.negative ? "-" : "";
    for (size_t i = 0; i < w.whole.size(); ++i) {
        if (i > 0 && (w.whole.size() - i) % 3 == 0) out += ',';
        out += w.whole[i];
    }
    if (decimals > 0) out += "." + w.fraction;
    return out;
}

std::string Fixed(float x, float decimals) {
    if (!(decimals < 128.0f)) fail("Fixed");  // also NaN
    return Fixed(x, static_cast<int>(std::max(std::trunc(decimals), static_cast<float>(-kPlaces))));
}

double Round(double x, int digits) {
    Decimal d = at15(finite(x, "Round"));
    roundAt(d, std::clamp(digits, -kPlaces, kPlaces));
    return finite(toDouble(d), "Round");
}

}  // namespace ws

namespace {

double mround(double x, double m, double (*whole)(double), double (*at15Of)(double)) {
    finite(x, "MRound");
    if (finite(m, "MRound") == 0) return 0;
    if (x != 0 && (x < 0) != (m < 0)) fail("MRound");
    const double q = whole(finite(x / m, "MRound"));
    // The whole multiple times m, cleaned of the product's binary noise.
    return finite(at15Of(q * m), "MRound");
}

bool ceilingOrFloorIsZero(double x, double step, bool ceiling) {
    finite(x, ceiling ? "Ceiling" : "Floor");
    if (finite(step, ceiling ? "Ceiling" : "Floor") == 0) {
        if (ceiling) return true;
        fail("Floor");
    }
    if (x > 0 && step < 0) fail(ceiling ? "Ceiling" : "Floor");
    return false;
}

double up(double n) { return std::ceil(n); }
double down(double n) { return std::floor(n); }

}  // namespace

namespace ws {

double MRound(double x, double m) { return mround(x, m, wholeAt15, sig15); }
double Ceiling(double x, double step) {
    return ceilingOrFloorIsZero(x, step, true) ? 0 : toStep(x, step, up, "Ceiling");
}
double Floor(double x, double step) { return ceilingOrFloorIsZero(x, step, false) ? 0 : toStep(x, step, down, "Floor"); }

namespace decimal {
double Sig15(double x) { return sig15Decimal(x); }
double MRound(double x, double m) { return mround(x, m, wholeAt15Decimal, sig15Decimal); }
double Ceiling(double x, double step) {
    return ceilingOrFloorIsZero(x, step, true) ? 0 : toStepDecimal(x, step, up, "Ceiling");
}
double Floor(double x, double step) {
    return ceilingOrFloorIsZero(x, step, false) ? 0 : toStepDecimal(x, step, down, "Floor");
}
}  // namespace decimal

double Sig15(double x) { return sig15(x); }

double Pi() { return std::numbers::pi; }

std::string Trim(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::int32_t Match(const Variant& v, const Block& range, int type) {
    if (!wellFormed(range) || (range.rows > 1 && range.cols > 1)) fail("Match");
    const auto cell = [&](int i) -> const Variant& { return range.cells[static_cast<size_t>(i)]; };
    return 1 + find(v, range.rows * range.cols, cell, type, "Match");
}

Variant VLookup(const Variant& v, const Block& table, int colIndex, bool approximate) {
    return lookup(v, table, true, colIndex, approximate, "VLookup");
}

Variant HLookup(const Variant& v, const Block& table, int rowIndex, bool approximate) {
    return lookup(v, table, false, rowIndex, approximate, "HLookup");
}

}  // namespace ws

std::string Format(double x, const std::string& pattern) {
    // "0." followed by one "#" per optional decimal.
    if (!pattern.starts_with("0.") || pattern.find_first_not_of('#', 2) != std::string::npos ||
        !std::isfinite(x)) {
        raise(err::InvalidCall);
    }
    const int decimals = static_cast<int>(pattern.size()) - 2;
    Decimal d = at15(x);
    roundAt(d, decimals);
    Written w = write(d, decimals);
    w.fraction.erase(w.fraction.find_last_not_of('0') + 1);
    return (w.negative ? "-" : "") + w.whole + "." + w.fraction;
}

std::string Format(const std::tm& t, const std::string& pattern) {
    // "mm" is always the month here; "nn" is the minute.
    struct Field {
        std::string_view token;
        int value;
    };
    const Field fields[] = {{"yyyy", t.tm_year + 1900}, {"mm", t.tm_mon + 1}, {"dd", t.tm_mday},
                            {"hh", t.tm_hour},          {"nn", t.tm_min},     {"ss", t.tm_sec}};
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const auto f = std::find_if(std::begin(fields), std::end(fields), [&](const Field& f) {
            return std::string_view(pattern).substr(i).starts_with(f.token);
        });
        if (f == std::end(fields)) {
            out += pattern[i++];
            continue;
        }
        const std::string digits = std::to_string(f->value);
        out.append(f->token.size() > digits.size() ? f->token.size() - digits.size() : 0, '0');
        out += digits;
        i += f->token.size();
    }
    return out;
}

}  // namespace kb
