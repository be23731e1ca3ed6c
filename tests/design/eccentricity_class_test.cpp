// Effective lengths, minimum eccentricities (EN 1992-1-1 6.1(4): e0 =
// max(h/30, 20 mm); IS 456 25.4: emin = L/500 + D/30, at least 20 mm) and
// the IS member class with its minimum steel (IS 456 25.1.1, 25.1.2,
// 26.5.3.1(a) and (h)).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/error.h"
#include "design/calc/eccentricity.h"
#include "design/calc/member_class.h"

namespace kb::design {
namespace {

int swallowedBy(const char* procedure) {
    int n = 0;
    for (const auto& e : ErrorLog::entries()) n += e.procedure == procedure ? 1 : 0;
    return n;
}

TEST(CalMinEcc, EffectiveLengthsAndEccentricitiesPerCode) {
    struct Case {
        const char* name;
        MinEccInput in;
        MinEcc want;
    };
    const float kept = -1;  // fields a code does not write
    const Case cases[] = {
        // V1: IS, Lo 1500, Px 450, Pz 600, k 1.2: z 3 + 15 = 18 -> 20, x 3 + 20 = 23.
        {"IS V1", {4, 1500, 450, 600, 1.2f, 1.2f}, {18.0f, 23.0f, 20.0f, 23.0f, 1800, 1800}},
        {"IE as IS", {5, 1500, 450, 600, 1.2f, 1.2f}, {18.0f, 23.0f, 20.0f, 23.0f, 1800, 1800}},
        // IS slender V2a: 4000 / 500 + 600 / 30 = 28.
        {"IS V2a", {4, 4000, 600, 600, 2.0f, 2.0f}, {28.0f, 28.0f, 28.0f, 28.0f, 8000, 8000}},
        // EN: h / 30 only; 450 -> 15.0 raised to 20.0, 900 -> 30.0.
        {"EN 450/900", {3, 3000, 450, 900, 1.0f, 0.7f}, {15.0f, 30.0f, 20.0f, 30.0f, 3000, 2100}},
        // One decimal: 1000 / 30 = 33.33.
        {"EN 1000", {3, 3000, 1000, 1000, 1.0f, 1.0f}, {33.3f, 33.3f, 33.3f, 33.3f, 3000, 3000}},
        // Effective lengths to whole mm: 1.15 x 2345 = 2696.75.
        {"US lengths only", {1, 2345, 450, 600, 1.15f, 0.65f}, {kept, kept, kept, kept, 2697, 1524}},
        {"BS lengths only", {2, 2345, 450, 600, 1.15f, 0.65f}, {kept, kept, kept, kept, 2697, 1524}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MinEcc out{kept, kept, kept, kept, kept, kept};
        CalMinEcc(c.in, out);
        EXPECT_EQ(out.EminZRaw, c.want.EminZRaw);
        EXPECT_EQ(out.EminXRaw, c.want.EminXRaw);
        EXPECT_EQ(out.EminZ, c.want.EminZ);
        EXPECT_EQ(out.EminX, c.want.EminX);
        EXPECT_EQ(out.LoXWork, c.want.LoXWork);
        EXPECT_EQ(out.LoZWork, c.want.LoZWork);
    }
}

TEST(GetMemCla, SlendernessClassAndMinimumSteel) {
    struct Case {
        const char* name;
        MemberClassInput in;
        float slenX, slenZ, slenMax;
        const char *classX, *classZ, *overall;
        float steelMin;
    };
    const Case cases[] = {
        // V1: 1800 / 600 = 3.0 and 1800 / 450 = 4.0.
        {"V1", {450, 600, 1800, 1800}, 3.0f, 4.0f, 4.0f, kClassPedestal, kClassShort, kClassShort, 0.8f},
        {"3.0 is a pedestal", {600, 600, 1800, 1800}, 3.0f, 3.0f, 3.0f, kClassPedestal, kClassPedestal,
         kClassPedestal, 0.15f},
        {"12.0 is short", {600, 600, 7200, 7200}, 12.0f, 12.0f, 12.0f, kClassShort, kClassShort, kClassShort, 0.8f},
        {"12.04 is stored 12.0, short", {600, 600, 7224, 7224}, 12.0f, 12.0f, 12.0f, kClassShort, kClassShort,
         kClassShort, 0.8f},
        {"12.1 is slender", {600, 600, 7260, 7260}, 12.1f, 12.1f, 12.1f, kClassSlender, kClassSlender,
         kClassSlender, 0.8f},
        // Only the overall class sets the minimum steel.
        {"slender about x only", {900, 600, 7800, 1800}, 13.0f, 2.0f, 13.0f, kClassSlender, kClassPedestal,
         kClassSlender, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemberClass out;
        GetMemCla(c.in, out);
        EXPECT_EQ(out.SlenX, c.slenX);
        EXPECT_EQ(out.SlenZ, c.slenZ);
        EXPECT_EQ(out.SlenMax, c.slenMax);
        EXPECT_EQ(out.MemClassX, c.classX);
        EXPECT_EQ(out.MemClassZ, c.classZ);
        EXPECT_EQ(out.MemClass, c.overall);
        EXPECT_EQ(out.SteelPctMin, c.steelMin);
    }
}

// A zero size: the division fails, the ratio keeps its value, and the class
// follows the kept ratio.
TEST(GetMemCla, ZeroSizeKeepsTheRatio) {
    ErrorLog::clear();
    MemberClass out;
    out.SlenX = 12.5f;
    GetMemCla({600, 0, 1800, 1800}, out);
    EXPECT_EQ(out.SlenX, 12.5f);
    EXPECT_EQ(out.MemClassX, kClassSlender);
    EXPECT_EQ(out.SlenZ, 3.0f);
    EXPECT_EQ(out.SlenMax, 12.5f);
    EXPECT_EQ(out.MemClass, kClassSlender);
    EXPECT_EQ(swallowedBy("GetMemCla"), 1);
}

}  // namespace
}  // namespace kb::design
