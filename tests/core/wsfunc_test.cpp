/*
 * Tests the worksheet-function routines: Fixed formatting, Round, MRound, Ceiling and Floor
 * rounding, Max, Min, Pi and Trim, Match, VLookup and HLookup look-ups, and the Format patterns.
 * Each test checks fixed tables of inputs and texts or numbers, or compares against an independent
 * reference: snprintf for Fixed, and the decimal:: counterparts for the 15-digit step and the
 * functions built on it. Failing calls are caught as HostError through the local errorOf, and most
 * tests check only the error number. The Errors test also checks the number 1004, the empty source
 * and the description naming the function.
 */
#include "core/wsfunc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/error.h"

namespace kb::ws {
namespace {

// Runs f and returns the HostError it raises; fails the test if it raises none.
HostError errorOf(const std::function<void()>& f) {
    // The HostError is returned by value, so the caller can read number, source and description
    // after the handler ends.
    try {
        f();
    } catch (const HostError& e) {
        return e;
    }
    // If f returns normally, the test is marked failed but keeps running; the returned error has
    // number 0, so the caller's comparison against kWsError fails too.
    ADD_FAILURE() << "no error raised";
    return HostError(0, "", "");
}

// ---- Fixed ------------------------------------------------------------------

TEST(Fixed, RoundsTheFloatsExactValueHalfAwayFromZero) {
    struct Case {
        float x;
        int decimals;
        const char* text;
    };
    // 123456789.0f is stored as 123456792, the nearest float, and Fixed writes that exact value
    // with separators.
    const Case cases[] = {
        {2.675f, 2, "2.67"},  // the float lies below 2.675
        {52.125f, 2, "52.13"},
        {3.125f, 2, "3.13"},
        {0.125f, 2, "0.13"},  // an exact half: away from zero, not to even
        {2.5f, 0, "3"},
        {-2.5f, 0, "-3"},
        {0.375f, 2, "0.38"},
        {123456789.0f, 0, "123,456,792"},
        {1234.5f, 2, "1,234.50"},
        {1234.5f, 0, "1,235"},
        {-1234.5f, 0, "-1,235"},
        {999.5f, 0, "1,000"},
        {1000000.0f, 0, "1,000,000"},
        {100.0f, 1, "100.0"},
        {0.0f, 3, "0.000"},
        {1.2345679e-5f, 10, "0.0000123457"},
        {1.1f, 10, "1.1000000238"},
        // A result that rounds to zero has no minus sign.
        {-0.001f, 2, "0.00"},
        {-0.0004f, 3, "0.000"},
        {-0.4f, 0, "0"},
        // Negative decimals round left of the point.
        {1234.5f, -2, "1,200"},
        {-1250.0f, -2, "-1,300"},
        {49.9f, -2, "0"},
        {-40.0f, -2, "0"},
        {50.0f, -2, "100"},
        // Past 15 significant digits the spreadsheet writes zeros.
        {1.0f / 3.0f, 20, "0.33333334326744100000"},
        {3.4028235e38f, 0, "340,282,346,638,529,000,000,000,000,000,000,000,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " with " << c.decimals << " decimals");
        EXPECT_EQ(Fixed(c.x, c.decimals), c.text);
    }
}

// Exact halves are skipped, because snprintf's rule for ties need not be half away from zero.
TEST(Fixed, AgreesWithCorrectlyRoundedFormattingAwayFromHalves) {
    // Away from exact halves, rounding the exact value is what a correctly
    // rounding formatter gives; only the separators differ.
    std::mt19937 gen(20260101);
    std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(-6, 6);
    const int places[] = {0, 1, 2, 3, 10};
    for (int i = 0; i < 20000; ++i) {
        // Values are ±m·10^e with m in [1, 10) and e in [-6, 6]; the sign alternates with i.
        const float x = (i % 2 ? -1.0f : 1.0f) * mantissa(gen) * std::pow(10.0f, exponent(gen));
        const int d = places[i % 5];
        char exact[400];
        // A float converted to double is exact, and a binary fraction has a terminating decimal
        // expansion, so 200 places print these values exactly.
        std::snprintf(exact, sizeof exact, "%.200f", static_cast<double>(x));
        // tail holds the digits after the d-th decimal; for 2.5 with d = 0 the tail is "5000…", an
        // exact half, so the value is skipped.
        const std::string tail = std::string(exact).substr(std::string(exact).find('.') + 1 + d);
        const bool half = tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos;
        if (half) continue;
        // With |x| ≥ 1e5 and 10 decimals there are at least 16 significant digits, where Fixed
        // writes zeros and snprintf does not.
        if (std::fabs(x) >= 1e5f && d == 10) continue;  // beyond 15 significant digits
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.*f", d, static_cast<double>(x));
        std::string text = Fixed(x, d);
        // Removing the thousands separators leaves only the digits, the sign and the point to
        // compare.
        std::erase(text, ',');
        std::string want = expected;
        // A reference text made only of '-', '0' and '.', such as "-0.00", loses its minus sign,
        // since Fixed writes no sign on a zero result; the erase count is 1 or 0.
        if (want.find_first_not_of("-0.") == std::string::npos) want.erase(0, want[0] == '-');
        ASSERT_EQ(text, want) << x << " with " << d << " decimals";
    }
}

// A float count of decimals is cut toward zero: 2.9 gives 2, -2.7 gives -2, and 0.5 gives 0, so
// 1.5 is written as "2".
TEST(Fixed, DecimalsAsASingleAreTruncated) {
    EXPECT_EQ(Fixed(2.675f, 2.9f), "2.67");
    EXPECT_EQ(Fixed(1234.5f, -2.7f), "1,200");
    EXPECT_EQ(Fixed(1.5f, 0.5f), "2");
    // 127 decimals gives "1." plus 127 zeros, 129 characters; 128 raises in the next test.
    EXPECT_EQ(Fixed(1.0f, 127.0f).size(), 129u);
}

TEST(Fixed, RaisesOnTooManyDecimalsAndNonFiniteValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const auto& f : std::vector<std::function<void()>>{
             [] { Fixed(1.0f, 128); }, [=] { Fixed(1.0f, 128.0f); }, [=] { Fixed(1.0f, nan); },
             [=] { Fixed(inf, 2); }, [=] { Fixed(nan, 2.0f); }}) {
        EXPECT_EQ(errorOf(f).number(), kWsError);
    }
}

// ---- Round, MRound, Ceiling, Floor ---------------------------------------------

struct Rounding {
    double x;
    double arg;
    double result;
};

TEST(Round, HalfAwayFromZeroOnFifteenDigits) {
    const Rounding cases[] = {
        {2.675, 2, 2.68},  // 2.67499999999999982... is 2.675 at 15 digits
        {1.005, 2, 1.01},  {0.285, 2, 0.29},      {2.5, 0, 3},        {-2.5, 0, -3},
        {3.14159, 1, 3.1}, {1234.5678, -2, 1200}, {-1250, -2, -1300}, {0.1 + 0.2, 15, 0.3},
        {1e300, -400, 0},  {1e-300, 400, 1e-300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " at " << c.arg);
        EXPECT_EQ(Round(c.x, static_cast<int>(c.arg)), c.result);
    }
    // Rounding -0.0001 to two places gives zero with a clear sign bit.
    EXPECT_FALSE(std::signbit(Round(-0.0001, 2)));
    // Rounding the largest double at 0 decimals raises rather than returning a result.
    EXPECT_EQ(errorOf([] { Round(std::numeric_limits<double>::max(), 0); }).number(), kWsError);
}

TEST(MRound, NearestMultipleHalfAwayOnFifteenDigitQuotients) {
    const Rounding cases[] = {
        {45.0 / 600, 0.05, 0.1},  // 0.075 / 0.05 is 1.4999999999999998 in binary
        {0.075, 0.05, 0.1},
        {50.0 / 400, 0.05, 0.15},
        {70.0 / 400, 0.05, 0.2},  // 0.175 / 0.05 is 3.4999999999999996
        {90.0 / 400, 0.05, 0.25},
        {48.0 / 400, 0.05, 0.1},
        {50.0 / 450, 0.05, 0.1},
        {-0.075, -0.05, -0.1},
        {11, 3, 12},
        {1.5, 1, 2},
        {-2.5, -1, -3},
        {0, -1, 0},
        {7, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " to " << c.arg);
        EXPECT_EQ(MRound(c.x, c.arg), c.result);
    }
}

TEST(MRound, EveryHalfStepGoesUpToACleanMultiple) {
    // x is built as (2k + 1) / 40 so that it is the double nearest (k + 0.5)·0.05; for k = 1 it is
    // 0.075 and must give 0.1, which is (k + 1) / 20.
    for (int k = 0; k < 400; ++k) {
        const double x = (2 * k + 1) / 40.0;  // (k + 0.5) * 0.05
        ASSERT_EQ(MRound(x, 0.05), (k + 1) / 20.0) << x;
        // Negating both value and step must give the mirrored result.
        ASSERT_EQ(MRound(-x, -0.05), -(k + 1) / 20.0) << x;
    }
}

TEST(MRound, DifferingSignsRaise) {
    EXPECT_EQ(errorOf([] { MRound(5, -2); }).number(), kWsError);
    EXPECT_EQ(errorOf([] { MRound(-5, 2); }).number(), kWsError);
}

TEST(CeilingFloor, StepAsTheSpreadsheetTakesIt) {
    // A negative value with a positive step rounds toward zero (-2.5, 2 gives -2), while a
    // negative step rounds away from zero (-2.5, -2 gives -4); a zero step returns 0.
    const Rounding ceilings[] = {
        {0.7, 0.1, 0.7}, {0.3, 0.1, 0.3}, {2.5, 1, 3},         {7, 2, 8},
        {6, 2, 6},       {1.5, 0.1, 1.5}, {0.234, 0.01, 0.24}, {-2.5, 2, -2},
        {-2.5, -2, -4},  {5, 0, 0},       {0, -1, 0},          {-0.5, 1, 0},
    };
    for (const auto& c : ceilings) {
        SCOPED_TRACE(testing::Message() << "Ceiling " << c.x << ", " << c.arg);
        const double r = Ceiling(c.x, c.arg);
        EXPECT_EQ(r, c.result);
        // A zero result must be +0: Ceiling(-0.5, 1) must not return -0.
        EXPECT_FALSE(r == 0 && std::signbit(r));
    }
    // Floor mirrors Ceiling: -2.5 with step 2 gives -4, and with step -2 gives -2.
    const Rounding floors[] = {
        {0.7, 0.1, 0.7}, {0.3, 0.1, 0.3}, {3.7, 2, 2},    {192, 25, 175},
        {96, 25, 75},    {-2.5, 2, -4},   {-2.5, -2, -2}, {0.5, 1, 0},
    };
    for (const auto& c : floors) {
        SCOPED_TRACE(testing::Message() << "Floor " << c.x << ", " << c.arg);
        EXPECT_EQ(Floor(c.x, c.arg), c.result);
    }
}

TEST(CeilingFloor, DecimalMultiplesStayPut) {
    // k / 10 is the double nearest k tenths; a quotient such as 0.3 / 0.1 is not a whole number in
    // binary, yet stepping by 0.1 must return x unchanged.
    for (int k = -500; k <= 500; ++k) {
        const double x = k / 10.0;
        ASSERT_EQ(Ceiling(x, 0.1), x);
        ASSERT_EQ(Floor(x, 0.1), x);
    }
}

// Floor raises on any zero step, even for 0, while Ceiling with a zero step returns 0.
TEST(CeilingFloor, RaiseOnAZeroFloorStepOrAPositiveValueWithNegativeStep) {
    for (const auto& f : std::vector<std::function<void()>>{
             [] { Floor(7, 0); }, [] { Floor(0, 0); }, [] { Floor(2.5, -2); },
             [] { Ceiling(2.5, -2); }}) {
        EXPECT_EQ(errorOf(f).number(), kWsError);
    }
}

// The binary path of the 15-digit step against the decimal expansion: log-
// uniform magnitudes of either sign, 32-bit values, quotients of whole
// millimetres, and the exact halves at the 16th digit (odd a / 2^j whose
// expansion a 5^j has 16 digits).
std::vector<double> fifteenDigitProbes() {
    std::mt19937_64 gen(20240229);
    // Hand-picked values at and next to powers of ten, signed zeros, and halves at the last of 15
    // digits.
    std::vector<double> xs{0.0,   -0.0,  1e-8, 1e-8 * (1 - 1e-16), 1e15, 1e15 * (1 - 1e-16),
                           1e14,  1e-9,  0.1,  0.3,                 2.5,  123456789012345.5,
                           0.075, 1.5,   3.5,  999999999999999.5,   1e300};
    // Exponents drawn uniformly give log-uniform magnitudes from 1e-12 to 1e18; each value is also
    // pushed again after rounding through float.
    std::uniform_real_distribution<double> exponent(-12.0, 18.0);
    for (int i = 0; i < 40000; ++i) {
        const double x = std::pow(10.0, exponent(gen));
        xs.push_back(i % 2 ? -x : x);
        xs.push_back(static_cast<double>(static_cast<float>(x)));
    }
    // Quotients a / b for b from 100 to 1000 in steps of 50.
    for (int a = 1; a <= 2000; ++a)
        for (int b = 100; b <= 1000; b += 50) xs.push_back(static_cast<double>(a) / b);
    // An odd a over 2^j equals a·5^j / 10^j exactly, so its decimal expansion is a·5^j shifted and
    // ends in the digit 5.
    for (int j = 1; j <= 24; ++j) {
        const double p5 = std::pow(5.0, j);
        // lo and hi bound a so that a·5^j lies in [1e15, 1e16) and has 16 digits.
        const auto lo = static_cast<std::uint64_t>(std::ceil(1e15 / p5)), hi = static_cast<std::uint64_t>(1e16 / p5);
        std::uniform_int_distribution<std::uint64_t> pick(lo, hi > lo ? hi - 1 : lo);
        for (int i = 0; i < 200; ++i) {
            // Setting the low bit makes a odd, so a·5^j ends in 5.
            const std::uint64_t a = pick(gen) | 1u;
            xs.push_back(std::ldexp(static_cast<double>(a), -j));
            xs.push_back(-std::ldexp(static_cast<double>(a), -j));
            // The neighbour toward zero lies just below the exact half.
            xs.push_back(std::nextafter(std::ldexp(static_cast<double>(a), -j), 0.0));
        }
    }
    return xs;
}

// Bit for bit: the sign of a zero too.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(FifteenDigits, TheBinaryPathAgreesWithTheDecimalExpansion) {
    for (double x : fifteenDigitProbes()) {
        // Hexfloat prints the exact bits of a failing probe.
        ASSERT_TRUE(same(Sig15(x), decimal::Sig15(x))) << std::hexfloat << x;
    }
}

TEST(FifteenDigits, MRoundCeilingAndFloorAgreeWithTheDecimalExpansion) {
    // Each function's result, or the number of the error it raises.
    const auto outcome = [](double (*f)(double, double), double x, double step) {
        try {
            return f(x, step);
        } catch (const HostError& e) {
            return -1e300 - e.number();
        }
    };
    const double steps[] = {0.05, -0.05, 0.1, 0.01, 1, 2, 25, 0.3, -1, 1e-9, 3e14};
    std::vector<double> xs;
    const auto all = fifteenDigitProbes();
    // Only every seventh probe is taken, since each is tried with eleven steps and three
    // functions.
    for (size_t i = 0; i < all.size(); i += 7) xs.push_back(all[i]);
    // Quotients near a whole number or a half, where the 15-digit step
    // decides the count.
    for (double whole : {1.0, 2.0, 3.0, 7.0, 10.0, 99.0, 1234.0, 65536.0, 1e6, 123456789.0, 1e13, 9e13}) {
        for (double at : {whole, whole + 0.5}) {
            // Relative offsets from 1e-16 to 1e-13 move the quotient to just inside or just past
            // the 15th significant digit.
            for (double rel : {0.0, 1e-16, 4e-15, 5e-15, 6e-15, 1e-14, 2e-14, 3e-14, 1e-13}) {
                for (double sign : {1.0, -1.0}) {
                    const double y = at * (1 + sign * rel);
                    xs.push_back(y);
                    xs.push_back(std::nextafter(y, 0.0));
                    xs.push_back(std::nextafter(y, 1e300));
                    // Scaling by 0.05 puts the quotient by the 0.05 steps near the same whole
                    // numbers and halves.
                    xs.push_back(y * 0.05);
                    xs.push_back(-y);
                }
            }
        }
    }
    for (size_t i = 0; i < xs.size(); ++i) {
        for (double step : steps) {
            const double x = xs[i];
            SCOPED_TRACE(testing::Message() << std::hexfloat << x << " step " << step);
            ASSERT_TRUE(same(outcome(MRound, x, step), outcome(decimal::MRound, x, step)));
            ASSERT_TRUE(same(outcome(Ceiling, x, step), outcome(decimal::Ceiling, x, step)));
            ASSERT_TRUE(same(outcome(Floor, x, step), outcome(decimal::Floor, x, step)));
        }
    }
}

// ---- Max, Min, Pi, Trim ---------------------------------------------------------

TEST(MaxMin, OfTwoToFourNumbers) {
    EXPECT_EQ(Max({1.5, 2.0}), 2.0);
    EXPECT_EQ(Max({-1.0, -2.0, -0.5}), -0.5);
    EXPECT_EQ(Min({500.0, 400.0, 320.0, 400.0}), 320.0);
    EXPECT_EQ(Min({3.0, -3.0}), -3.0);
}

TEST(Pi, IsTheDoubleNearestPi) { EXPECT_EQ(Pi(), 3.141592653589793); }

TEST(Trim, RemovesOuterSpacesAndFoldsInnerRuns) {
    // Only the ASCII space is removed or folded; a tab and the UTF-8 no-break space are kept as
    // they are.
    const std::pair<const char*, const char*> cases[] = {
        {"  JOINT   LOAD  FX ", "JOINT LOAD FX"},
        {"a b", "a b"},
        {"\ta  b\t", "\ta b\t"},         // tabs are not spaces
        {"x\xC2\xA0 y", "x\xC2\xA0 y"},  // nor is a no-break space
        {"    ", ""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Trim(in), out) << '"' << in << '"';
}

// ---- look-ups -------------------------------------------------------------------

Block column(std::vector<Variant> cells) {
    const int n = static_cast<int>(cells.size());
    // The block is n rows by 1 column, with its cells in row order.
    return Block{n, 1, std::move(cells)};
}

TEST(Match, FindsThePositionByMatchType) {
    struct Case {
        const char* what;
        std::vector<Variant> cells;
        Variant key;
        int type;
        int position;  // 0: not found
    };
    const Variant empty;
    const std::vector<Variant> ratios = {0.0, 0.1, 0.2, 0.3};
    // Match type 1 finds the last position at or below the key in ascending data, 0 finds an exact
    // match, and -1 finds the last position at or above the key in descending data; positions
    // count from 1. For example, 0.25 in {0, 0.1, 0.2, 0.3} stops at 0.2, which is position 3.
    const Case cases[] = {
        {"between values", ratios, 0.25, 1, 3},
        {"on a value", ratios, 0.3, 1, 4},
        {"first value", ratios, 0.0, 1, 1},
        {"beyond the last", ratios, 5.0, 1, 4},
        {"below the first", ratios, -0.01, 1, 0},
        {"a float key", ratios, 0.1f, 1, 2},
        {"an empty key is 0", ratios, empty, 1, 1},
        {"heading cell passed over", {"Pu/fck", 0.1, 0.2, 0.3}, 0.15, 1, 2},
        {"below the first number", {"Pu/fck", 0.1, 0.2}, 0.05, 1, 0},
        {"empty cells passed over", {0.1, empty, 0.3, empty}, 0.35, 1, 3},
        {"last of equal values", {1.0, 2.0, 2.0, 2.0, 3.0}, 2.0, 1, 4},
        {"last number of a mixed list", {1.0, "a", std::int16_t{3}, empty}, 9.99e307, 1, 3},
        {"texts without case", {"apple", "Banana", "cherry"}, "BZ", 1, 2},
        {"exact text without case", {"Alpha", "beta", "Gamma"}, "BETA", 0, 2},
        {"exact: number never matches text", {"2", std::int32_t{2}}, 2.0, 0, 2},
        {"exact: text never matches number", {2.0}, "2", 0, 0},
        {"exact: not found", {1.0, 2.0}, 1.5, 0, 0},
        {"exact: empty cell is not 0", {empty, 0.0}, 0.0, 0, 2},
        {"descending", {30.0, 20.0, 10.0}, 25.0, -1, 1},
        {"descending on a value", {30.0, 20.0, 10.0}, 20.0, -1, 2},
        {"descending below all", {30.0, 20.0, 10.0}, 5.0, -1, 3},
        {"descending above all", {30.0, 20.0, 10.0}, 35.0, -1, 0},
        {"booleans", {false, true}, true, 1, 2},
        {"error key", {1.0}, Variant::error(kErrNA), 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Block range = column(c.cells);
        // A position of 0 marks a case where Match must raise.
        if (c.position == 0) {
            EXPECT_EQ(errorOf([&] { Match(c.key, range, c.type); }).number(), kWsError);
        } else {
            EXPECT_EQ(Match(c.key, range, c.type), c.position);
        }
    }
}

TEST(Match, ReadsARowAndRefusesABlock) {
    const Block row{1, 4, {0.0, 0.5, 1.0, 1.5}};
    EXPECT_EQ(Match(1.2, row), 3);
    // A block of 2 x 2 is neither a row nor a column, so Match refuses it.
    const Block block{2, 2, {0.0, 1.0, 2.0, 3.0}};
    EXPECT_EQ(errorOf([&] { Match(1.0, block); }).number(), kWsError);
}

TEST(Lookups, VLookupAndHLookupApproximateAndExact) {
    // Keys down the first column (VLookup) and the same table turned (HLookup).
    const Block byRows{3, 3, {10.0, "a", 1.5, 20.0, "b", 2.5, 30.0, "c", 3.5}};
    // byCols is byRows transposed, so HLookup on it must give the same result as VLookup on
    // byRows.
    const Block byCols{3, 3, {10.0, 20.0, 30.0, "a", "b", "c", 1.5, 2.5, 3.5}};
    struct Case {
        double key;
        int index;
        bool approximate;
        Variant result;  // Empty: raises
    };
    // For example, key 25 approximate stops at the row of 20, and index 2 gives "b"; key 5 lies
    // below the first key, and index 4 is past the three columns or rows, and so are index 0 and
    // an exact miss, so these raise.
    const Case cases[] = {
        {25, 2, true, "b"}, {30, 3, true, 3.5}, {99, 1, true, 30.0}, {20, 3, false, 2.5},
        {5, 2, true, {}},   {25, 2, false, {}}, {20, 4, true, {}},   {20, 0, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " index " << c.index
                                        << (c.approximate ? " approximate" : " exact"));
        // An empty expected result marks a case where both look-ups must raise.
        if (c.result.isEmpty()) {
            const auto v = [&] { VLookup(c.key, byRows, c.index, c.approximate); };
            const auto h = [&] { HLookup(c.key, byCols, c.index, c.approximate); };
            EXPECT_EQ(errorOf(v).number(), kWsError);
            EXPECT_EQ(errorOf(h).number(), kWsError);
        } else {
            EXPECT_TRUE(VLookup(c.key, byRows, c.index, c.approximate).identical(c.result));
            EXPECT_TRUE(HLookup(c.key, byCols, c.index, c.approximate).identical(c.result));
        }
    }
}

TEST(Errors, NameTheFunctionAsTheSpreadsheetDoes) {
    // Each call fails: no key is found, the signs of value and step differ, a step is zero, or 200
    // decimals is past the limit of 127.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Match", [] { Match(0.0, column({1.0})); }},
        {"VLookup", [] { VLookup(0.0, column({1.0}), 1); }},
        {"HLookup", [] { HLookup(0.0, column({1.0}), 1); }},
        {"MRound", [] { MRound(1, -1); }},
        {"Floor", [] { Floor(7, 0); }},
        {"Ceiling", [] { Ceiling(1, -1); }},
        {"Fixed", [] { Fixed(1.0f, 200); }},
    };
    for (const auto& [name, f] : cases) {
        const HostError e = errorOf(f);
        EXPECT_EQ(e.number(), 1004);
        EXPECT_EQ(e.source(), "");
        EXPECT_EQ(e.description(), std::string("Unable to get the ") + name +
                                       " property of the WorksheetFunction class");
    }
}

}  // namespace
}  // namespace kb::ws

// ---- Format ---------------------------------------------------------------------

namespace kb {
namespace {

TEST(Format, OptionalDecimalsKeepThePoint) {
    // Twelve optional decimals after a required digit.
    const char* twelve = "0.############";
    struct Case {
        double x;
        const char* pattern;
        const char* text;
    };
    // The point is always written, even with no decimals left: 250 gives "250.", and 1e-13 rounds
    // to "0." at twelve places.
    const Case cases[] = {
        {250, twelve, "250."},
        {1.0 / 3, twelve, "0.333333333333"},
        {1e-13, twelve, "0."},
        {-2.5, twelve, "-2.5"},
        {0.1 + 0.2, twelve, "0.3"},
        {1234567.125, twelve, "1234567.125"},
        {1e20, "0.###", "100000000000000000000."},
        {0.0005, "0.###", "0.001"},  // half away from zero
        {-0.0005, "0.###", "-0.001"},
        {0.9996, "0.###", "1."},
        {2.5, "0.###", "2.5"},
        {-0.0001, "0.###", "0."},  // rounds to zero: no sign
        {0, "0.###", "0."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.x, c.pattern), c.text) << c.x << " " << c.pattern;
    }
}

TEST(Format, OtherNumberPatternsRaise) {
    // A grouping pattern such as this one raises err::InvalidCall instead of being formatted.
    try {
        Format(1.0, "#,##0.00");
        ADD_FAILURE() << "no error raised";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), err::InvalidCall);
    }
}

TEST(Format, DateAndTimeOnA24HourClock) {
    // std::tm counts years from 1900 and months from 0, so tm_mon 11 is December; hh is the
    // 24-hour hour and nn the minute.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 12;
    t.tm_hour = 13;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ(Format(t, "yyyy-mm-dd_hh-nn-ss"), "2026-12-12_13-05-09");
    // A zeroed std::tm gives midnight, with month 0 read as January.
    t = std::tm{};
    t.tm_year = 2027 - 1900;
    t.tm_mday = 2;
    EXPECT_EQ(Format(t, "yyyy-mm-dd_hh-nn-ss"), "2027-01-02_00-00-00");
}

}  // namespace
}  // namespace kb
