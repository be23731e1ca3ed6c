// Lenient number reading and the last index of a split result.
#include <gtest/gtest.h>

#include "reactions/numbers.h"

namespace kb::reactions {
namespace {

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
