// Unit tables and conversions to kN and kN.m.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/error.h"
#include "shell/reaction_units.h"

namespace kb::reactions {
namespace {

// The exact definitions: the pound is 0.45359237 kg, standard gravity
// 9.80665 m/s^2, the foot 0.3048 m and the inch 0.0254 m.
constexpr long double kPound = 0.45359237L;
// Also the kN per tonne-force, since 1000 kg × 9.80665 m/s^2 / 1000 = 9.80665 kN.
constexpr long double kGravity = 9.80665L;
// 0.45359237 × 9.80665 / 1000 = 0.0044482216152605 kN per pound-force, the factor every lbf and
// kip case builds on.
constexpr long double kPoundForceKN = kPound * kGravity / 1000.0L;
constexpr long double kFoot = 0.3048L;
constexpr long double kInch = 0.0254L;

// The tolerance is relative: the gap may be at most tolerance × |expected|, so an expected zero
// would demand an exact match. The gap is taken in long double, so the reference's extra digits do
// not blur the comparison.
void expectRelative(double actual, long double expected, double tolerance) {
    EXPECT_LE(std::fabs(static_cast<long double>(actual) - expected), tolerance * std::fabs(expected))
        << "actual " << actual << ", expected " << static_cast<double>(expected);
}

// Each unit is checked at 1 and at -250, so each factor must be a plain multiplier that carries
// the sign through; 1e-15 relative allows about the last bit of a double.
TEST(Units, ForceFactorsMatchTheirDefinitions) {
    struct Case {
        const char* unit;
        long double kNPerUnit;
    };
    const Case cases[] = {
        {"N", 0.001L},        {"kN", 1.0L},
        {"MN", 1000.0L},      {"kgf", kGravity / 1000.0L},
        {"tf", kGravity},     {"lbf", kPoundForceKN},
        {"kip", 1000.0L * kPoundForceKN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        expectRelative(ForceToKN(1.0, c.unit), c.kNPerUnit, 1e-15);
        expectRelative(ForceToKN(-250.0, c.unit), -250.0L * c.kNPerUnit, 1e-15);
    }
    // The pound-force is exactly 4.4482216152605 N.
    EXPECT_DOUBLE_EQ(ForceToKN(1000.0, "lbf"), 4.4482216152605);
}

// Each case carries its own relative tolerance, widened to 1e-14 for the foot units and 1e-13 for
// kip.in.
TEST(Units, MomentFactorsMatchTheirDefinitions) {
    struct Case {
        const char* unit;
        long double kNmPerUnit;
        double tolerance;
    };
    const Case cases[] = {
        {"N.m", 0.001L, 1e-15},
        {"kN.m", 1.0L, 1e-15},
        {"MN.m", 1000.0L, 1e-15},
        {"kgf.m", kGravity / 1000.0L, 1e-15},
        {"tf.m", kGravity, 1e-15},
        {"lbf.ft", kPoundForceKN * kFoot, 1e-14},
        {"kip.ft", 1000.0L * kPoundForceKN * kFoot, 1e-14},
        // The table's constant for kip.in is rounded at 14 digits.
        {"kip.in", 1000.0L * kPoundForceKN * kInch, 1e-13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        expectRelative(MomentToKNm(1.0, c.unit), c.kNmPerUnit, c.tolerance);
    }
}

TEST(Units, WorkedValues) {
    struct Case {
        double value;
        const char* unit;
        bool moment;
        double expected;
    };
    // Expected values are exact double results, e.g. 12.5 kip = 12.5 × 1000 × 0.0044482216152605 =
    // 55.602770190756246 and 45 kip.ft = 45 × 1.3558179483314 = 61.011807674912994; moment keys
    // match with a dot, a hyphen or no separator, in any case.
    const Case cases[] = {
        {2500, "N", false, 2.5},
        {1, "mN", false, 1000},  // meganewton: keys are lower-cased
        {5, " KN ", false, 5},
        {1000, "kgf", false, 9.80665},
        {1, "tf", false, 9.80665},
        {12.5, "kip", false, 55.602770190756246},
        {1, "lbf", false, 0.0044482216152605},
        {45, "kip.ft", true, 61.011807674912994},
        {45, "KIP-FT", true, 61.011807674912994},
        {45, "kipft", true, 61.011807674912994},
        {1, "kip.ft", true, 1.3558179483314},
        {100, "lbf.ft", true, 0.13558179483314},
        {10, "kip.in", true, 1.1298482902762},
        {12, "kN.m", true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit));
        // The flag picks which conversion is called; EXPECT_DOUBLE_EQ allows four units in the
        // last place.
        EXPECT_DOUBLE_EQ(c.moment ? MomentToKNm(c.value, c.unit) : ForceToKN(c.value, c.unit), c.expected);
    }
}

TEST(Units, NewtonsAreDividedByAThousand) {
    // 9 / 1000 and 9 * 0.001 are different doubles.
    EXPECT_EQ(ForceToKN(9, "N"), 9 / 1000.0);
    // "n-m" is a lower-cased, hyphenated key for N.m, and the moment path divides in the same way.
    EXPECT_EQ(MomentToKNm(9, "n-m"), 9 / 1000.0);
    EXPECT_NE(9 / 1000.0, 9 * 0.001);
}

// Every key accepted by one table is rejected by the other, and each table's display name is
// accepted as a key too. The counts are totals over all rows: 7 for forces and 24 for moments.
TEST(Units, EveryOfferedNameAndKeyIsAccepted) {
    std::vector<std::string> forceNames, momentNames;
    int forceKeys = 0, momentKeys = 0;
    for (const UnitRow& row : ForceUnitTable()) {
        forceNames.push_back(row.name);
        EXPECT_TRUE(IsForceUnit(row.name));
        for (const std::string& k : row.keys) {
            EXPECT_TRUE(IsForceUnit(k)) << k;
            EXPECT_FALSE(IsMomentUnit(k)) << k;
            ++forceKeys;
        }
    }
    for (const UnitRow& row : MomentUnitTable()) {
        momentNames.push_back(row.name);
        EXPECT_TRUE(IsMomentUnit(row.name));
        for (const std::string& k : row.keys) {
            EXPECT_TRUE(IsMomentUnit(k)) << k;
            EXPECT_FALSE(IsForceUnit(k)) << k;
            ++momentKeys;
        }
    }
    EXPECT_EQ(forceNames, (std::vector<std::string>{"N", "kN", "MN", "kgf", "tf", "lbf", "kip"}));
    EXPECT_EQ(momentNames,
              (std::vector<std::string>{"N.m", "kN.m", "MN.m", "kgf.m", "tf.m", "lbf.ft", "kip.ft", "kip.in"}));
    EXPECT_EQ(forceKeys, 7);
    EXPECT_EQ(momentKeys, 24);
}

// Only outer blanks are trimmed: a trailing tab, inner spaces or an underscore separator make a
// name unknown, and an empty or blank name is rejected.
TEST(Units, KeysAreTrimmedAndLowerCasedOnly) {
    EXPECT_TRUE(IsForceUnit("  Kip  "));
    EXPECT_TRUE(IsMomentUnit(" TF-M"));
    for (const char* name : {"", "   ", "kips", "k N", "kN\t", "lbs"}) EXPECT_FALSE(IsForceUnit(name)) << name;
    for (const char* name : {"", "kip ft", "kN m", "lbf-in", "kNm2", "kip_ft"}) EXPECT_FALSE(IsMomentUnit(name)) << name;
}

// The error text carries the unit exactly as passed, blanks and case kept, and the source is left
// empty.
TEST(Units, AnUnsupportedUnitRaisesItsErrorWithTheNameAsPassed) {
    struct Case {
        const char* unit;
        bool moment;
        std::int32_t number;
        const char* description;
    };
    const Case cases[] = {
        {"kips", false, -2147220503, "Unsupported force unit: kips"},
        {"", false, -2147220503, "Unsupported force unit: "},
        {" Kip Ft ", true, -2147220502, "Unsupported moment unit:  Kip Ft "},
        {"kip ft", true, -2147220502, "Unsupported moment unit: kip ft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        try {
            // The converted value is discarded; only the throw matters, so reaching the next line
            // is a failure.
            c.moment ? MomentToKNm(1, c.unit) : ForceToKN(1, c.unit);
            ADD_FAILURE() << "no error";
        } catch (const HostError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.description(), c.description);
            EXPECT_EQ(e.source(), "");
        }
    }
    // The numbers in the table are these two constants read as signed 32-bit values, e.g.
    // 0x800403E9 = -2147220503.
    EXPECT_EQ(static_cast<std::uint32_t>(kErrUnsupportedForceUnit), 0x800403E9u);
    EXPECT_EQ(static_cast<std::uint32_t>(kErrUnsupportedMomentUnit), 0x800403EAu);
}

}  // namespace
}  // namespace kb::reactions
