// The rounding step of the design calculations (FixS, FixD): the binary path gives the
// number the host's fixed-decimals text reads back as, for every kind of
// value the checks round (halves, values just beside a half, large values,
// negatives, zeros).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "core/convert.h"
#include "core/error.h"
#include "core/fix_round.h"
#include "shell/fixed_text.h"

namespace kb {
namespace {

float viaText(float x, int d) { return CSng(Variant(shell::FixedText(x, static_cast<float>(d)))); }
double viaTextD(float x, int d) { return CDbl(Variant(shell::FixedText(x, static_cast<float>(d)))); }

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectLikeTheText(float x) {
    for (int d : {0, 1, 2, 3, 10}) {
        SCOPED_TRACE(testing::Message() << x << " to " << d);
        ASSERT_TRUE(sameBits(FixS(x, d), viaText(x, d))) << FixS(x, d) << " vs " << viaText(x, d);
        ASSERT_TRUE(sameBits(FixD(x, d), viaTextD(x, d))) << FixD(x, d) << " vs " << viaTextD(x, d);
    }
}

TEST(FixRound, HandValues) {
    struct Case {
        double x;
        int d;
        float expected;
    };
    const Case cases[] = {
        {2.675, 2, 2.67f},  // the float lies below the half
        {52.125, 2, 52.13f}, {3.125, 2, 3.13f}, {3.25, 1, 3.3f},  {-3.25, 1, -3.3f},
        {12.25, 1, 12.3f},   {0.0625, 2, 0.06f}, {47.5, 0, 48.0f}, {-0.004, 2, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " to " << c.d);
        EXPECT_EQ(FixS(c.x, c.d), c.expected);
        EXPECT_FALSE(std::signbit(FixS(c.x, c.d)) && c.expected == 0.0f);
    }
    EXPECT_EQ(FixS(123456789.0, 0), 123456792.0f);
    EXPECT_THROW(FixS(1e39, 2), HostError);
}

TEST(FixRound, BinaryPathEqualsTheTextOnDecimalHalvesAndTheirNeighbours) {
    // n / 2000 lies on a half of the third decimal; its float and the floats
    // beside it either side.
    for (int i = -200000; i <= 200000; i += 97) {
        const float h = static_cast<float>(i / 2000.0);
        for (float x : {h, std::nextafter(h, -1e30f), std::nextafter(h, 1e30f)}) expectLikeTheText(x);
    }
}

TEST(FixRound, BinaryPathEqualsTheTextOnRandomFloats) {
    std::mt19937 gen(20240611);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 20000) {
        const std::uint32_t b = bits(gen);
        float x;
        std::memcpy(&x, &b, sizeof x);
        if (!std::isfinite(x)) continue;
        ++checked;
        expectLikeTheText(x);
    }
    // Values of the size the design rounds, from 1e-3 to 1e8.
    std::uniform_real_distribution<double> exponent(-3.0, 8.0);
    for (int i = 0; i < 20000; ++i) expectLikeTheText(static_cast<float>(std::pow(10.0, exponent(gen))));
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// The same number; a zero of either sign counts as one (the binary path
// writes every zero as +0).
bool sameRound(double v) {
    const double a = fixround_detail::roundHalfAway(v), b = std::round(v);
    return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0.0 && b == 0.0);
}

// The rounding the binary path makes, against the library's, on every
// product f x 10^d it meets: halves and their neighbours, whole numbers and
// theirs, and random values up to the largest (2^24 x 10^10).
TEST(FixRound, RoundHalfAwayEqualsTheLibraryRound) {
    for (std::int64_t i = -300000; i <= 300000; ++i) {
        const double h = static_cast<double>(i) / 2.0;
        for (double v : {h, std::nextafter(h, -1e300), std::nextafter(h, 1e300)}) {
            SCOPED_TRACE(testing::Message() << v);
            ASSERT_TRUE(sameRound(v));
        }
    }
    for (int e = 0; e <= 62; ++e) {
        const double p = std::ldexp(1.0, e);
        for (double v : {p, p - 0.5, p + 0.5, std::nextafter(p, 0.0), std::nextafter(p + 0.5, 0.0), -p, -p - 0.5,
                         std::nextafter(-p - 0.5, 0.0)}) {
            SCOPED_TRACE(testing::Message() << v);
            ASSERT_TRUE(sameRound(v));
        }
    }
    std::mt19937_64 gen(20261213);
    std::uniform_real_distribution<double> exponent(-8.0, 17.2);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 2000000; ++i) {
        const double v = std::pow(10.0, exponent(gen)) * (i % 2 ? -1.0 : 1.0);
        ASSERT_TRUE(sameRound(v)) << v;
        // A float's exact value times 10^d, as FixS forms it.
        std::uint32_t b = bits(gen);
        float f;
        std::memcpy(&f, &b, sizeof f);
        if (!(std::fabs(f) < 16777216.0f)) continue;
        for (int d = 0; d <= 10; ++d) {
            const double w = static_cast<double>(f) * fixround_detail::kPow10[d];
            ASSERT_TRUE(sameRound(w)) << f << " x 10^" << d;
        }
    }
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// FixS's inlined common case against the general binary path it stands
// for (sng, then roundedInBinary with 7 decimals, a zero written as +0):
// the same bits for every float below 2^24 and 0 to 7 decimals, zeros and
// values that round to a zero of either sign included, and the general
// path for what lies outside (2^24 and up, NaN, more decimals).
float generalPath(double x, int d) {
    const float f = sng(x);
    double q = 0.0;
    if (fixround_detail::roundedInBinary(f, d, 7, q)) return static_cast<float>(q);
    return CSng(Variant(shell::FixedText(f, static_cast<float>(d))));
}

TEST(FixRound, InlinedCommonCaseEqualsTheGeneralPath) {
    const double edges[] = {0.0,   -0.0,       -0.3,       -0.5,        -0.49999997,  0.49999997, 1e-30,
                            -1e-30, -0.004999, 0.005,      -0.005,      16777215.0,   -16777215.0, 16777215.5,
                            16777216.0, 16777217.0, -16777216.0, 123456789.0, 8388607.5, -8388607.5, 1e38};
    for (double x : edges)
        for (int d = 0; d <= 9; ++d) {
            SCOPED_TRACE(testing::Message() << x << " to " << d);
            const float a = FixS(x, d), b = generalPath(x, d);
            ASSERT_TRUE(sameBits(a, b)) << a << " vs " << b;
            ASSERT_FALSE(a == 0.0f && std::signbit(a));
        }
    std::mt19937 gen(20261213);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::uniform_real_distribution<double> exponent(-6.0, 8.0);
    for (int i = 0; i < 100000; ++i) {
        std::uint32_t b = bits(gen);
        float f;
        std::memcpy(&f, &b, sizeof f);
        // A raw float of any size, and a double of the size the design
        // rounds (not a float: FixS narrows it first).
        const double g = std::pow(10.0, exponent(gen)) * (i % 2 ? -1.0 : 1.0);
        for (double x : {static_cast<double>(f), g})
            for (int d = 0; d <= 7; ++d) {
                if (!std::isfinite(x)) continue;
                const float p = FixS(x, d), q = generalPath(x, d);
                ASSERT_TRUE(sameBits(p, q)) << x << " to " << d << ": " << p << " vs " << q;
            }
    }
    EXPECT_THROW(FixS(-1e39, 0), HostError);  // beyond the float range, as sng raises
}

}  // namespace
}  // namespace kb
