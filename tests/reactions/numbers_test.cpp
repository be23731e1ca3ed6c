// Lenient number reading and the last index of a split result.
#include <gtest/gtest.h>

#include <optional>

#include "reactions/numbers.h"

namespace kb::reactions {
namespace {

// ParseNumber is lenient and never reports failure. Blanks around the text are trimmed and every
// comma is dropped wherever it stands, so "1,2,3" reads 123. Any other flaw gives 0: letters,
// trailing text as in "12abc", a second point, a lone comma, or an overflow such as 1e999. A
// result of 0 therefore cannot tell a written zero from unreadable text.
TEST(ParseNumber, ReadsNumbersAndGivesZeroForTheRest) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1,234.5", 1234.5}, {"  12 ", 12},   {"-3.25e2", -325}, {"+7", 7},     {"1,2,3", 123},
        {"abc", 0},          {"", 0},         {"   ", 0},        {"12abc", 0},  {"1.2.3", 0},
        {",", 0},            {"1e999", 0},    {".5", 0.5},       {"-0", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.value) << c.text;
}

// Unlike ParseNumber, ImportedNumber returns no value instead of 0, so a written "0" stays apart
// from text that is no number. NaN, infinities in any spelling, overflow to ±1e400, a row of
// asterisks and the "&H" prefix are all refused.
TEST(ImportedNumber, OnlyPlainFiniteNumbersAreRead) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"598.800", 598.8}, {" -12.5 ", -12.5}, {"1,234.5", 1234.5}, {"-3.25e2", -325}, {"+7", 7},
        {"0", 0},           {"", std::nullopt}, {"   ", std::nullopt}, {"abc", std::nullopt},
        {"NaN", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"-Infinity", std::nullopt},
        {"1e400", std::nullopt}, {"-1e400", std::nullopt}, {"*******", std::nullopt}, {"12abc", std::nullopt},
        {"1.2.3", std::nullopt}, {"&H10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ImportedNumber(c.text), c.value);
    }
}

// The CommaUse argument decides how a comma is read. With GroupsThousands, "598,800" is refused as
// ambiguous; with DecimalMark the same text reads 598.8. A comma that cannot group thousands, as
// in "598,8" or "1,23.4", is a Comma fault. 1e6 passes, while -1000000.01 is TooLarge, so the
// limit takes a magnitude of exactly 1,000,000.
TEST(ImportedReaction, CommasByTheFileAndTheLimitInKilonewtons) {
    constexpr CommaUse G = CommaUse::GroupsThousands, D = CommaUse::DecimalMark;
    constexpr ValueFault Ambiguous = ValueFault::AmbiguousComma;
    struct Case {
        const char* text;
        CommaUse commas;
        ValueFault fault;
        double value;
    };
    const Case cases[] = {
        {"1,234.5", G, ValueFault::None, 1234.5},  {"598,800", G, Ambiguous, 0},
        {"-1,310", G, Ambiguous, 0},               {"598,8", G, ValueFault::Comma, 0},
        {"1,2,3", G, ValueFault::Comma, 0},        {"1,23.4", G, ValueFault::Comma, 0},
        {"598", G, ValueFault::None, 598},         {"598,8", D, ValueFault::None, 598.8},
        {"598,800", D, ValueFault::None, 598.8},   {"1,234,5", D, ValueFault::NoNumber, 0},
        {"abc,5", G, ValueFault::NoNumber, 0},     {"1000000", G, ValueFault::None, 1e6},
        {"-1000000.01", G, ValueFault::TooLarge, 0}, {"5e38", G, ValueFault::TooLarge, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double v = 0;
        EXPECT_EQ(ImportedReaction(c.text, c.commas, 1, "kN", "kN.m", v), c.fault);
        // The out value is compared only when no fault is returned.
        if (c.fault == ValueFault::None) {
            EXPECT_EQ(v, c.value);
        }
    }
    double v = 0;
    // Moments are limited in kN.m: 737,600 kip.ft is 1,000,051 kN.m.
    EXPECT_EQ(ImportedReaction(737500.0, 4, "kN", "kip.ft", v), ValueFault::None);
    // A value 100 kip.ft higher than the one above crosses the 1,000,000 kN.m limit.
    EXPECT_EQ(ImportedReaction(737600.0, 4, "kN", "kip.ft", v), ValueFault::TooLarge);
}

// An empty vector, an array never sized and an array after destroy() all give -1. VbArray(7)
// reports 7 as its last index, where the three-element vector reports 2.
TEST(SafeUBound, IsTheLastIndexOrMinusOne) {
    EXPECT_EQ(SafeUBound(std::vector<std::string>{"a", "b", "c"}), 2);
    EXPECT_EQ(SafeUBound(std::vector<std::string>{}), -1);
    VbArray<double> never;
    EXPECT_EQ(SafeUBound(never), -1);
    VbArray<double> made(7);
    EXPECT_EQ(SafeUBound(made), 7);
    made.destroy();
    EXPECT_EQ(SafeUBound(made), -1);
}

}  // namespace
}  // namespace kb::reactions
