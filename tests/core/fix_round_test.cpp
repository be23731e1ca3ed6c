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
