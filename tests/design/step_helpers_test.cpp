#include "design/calc/step_helpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace kb::design {
namespace {

// The interaction exponents 1 and 2 are worked out without the library's
// pow; the result must be pow's to the last bit, for the float-held ratios
// the checks raise (any magnitude) and for quotients held in a double.
TEST(Power, ExponentsOneAndTwoGiveTheLibrarysBits) {
    std::mt19937_64 gen(20261213);
    std::uniform_int_distribution<std::uint32_t> floatBits;
    std::uniform_real_distribution<double> ratio(0.0, 4.0);
    for (int n = 0; n < 2'000'000; ++n) {
        const float f = std::bit_cast<float>(floatBits(gen));
        if (!std::isfinite(f) || f < 0.0f) continue;
        const double x = f;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(steps::power(x, 1.0)), std::bit_cast<std::uint64_t>(std::pow(x, 1.0)))
            << x;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(steps::power(x, 2.0)), std::bit_cast<std::uint64_t>(std::pow(x, 2.0)))
            << x;
        const double q = ratio(gen);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(steps::power(q, 1.0)), std::bit_cast<std::uint64_t>(std::pow(q, 1.0)))
            << q;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(steps::power(q, 2.0)), std::bit_cast<std::uint64_t>(std::pow(q, 2.0)))
            << q;
    }
    // Negative bases under whole exponents, zero, and the failing cases.
    EXPECT_EQ(steps::power(-3.0, 2.0), 9.0);
    EXPECT_EQ(steps::power(-0.5, 1.0), -0.5);
    EXPECT_EQ(steps::power(0.0, 2.0), 0.0);
    EXPECT_THROW(steps::power(-0.5, 1.5), HostError);
    EXPECT_THROW(steps::power(0.0, -1.0), HostError);
}

}  // namespace
}  // namespace kb::design
