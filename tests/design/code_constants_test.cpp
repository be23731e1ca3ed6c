// Design-code constants per code, the design strengths (EN 1992-1-1
// 3.1.6 and 3.2.7 with gamma_c 1.5 and gamma_s 1.15; IS 456 36.4.2
// partial factors), the IS largest steel percentage (IS 456 26.5.3.1(b))
// and the report symbols.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/error.h"
#include "design/calc/code_constants.h"

namespace kb::design {
namespace {

// Marker values that no code writes, to see which fields a code leaves.
CodeConstants marked() {
    CodeConstants c;
    c.ChartMaxN = c.ChartMaxNTen = c.ChartMaxP = c.SteelPctMax = -7;
    c.NoTenFlag = -7;
    c.RestrainedBarDistance = -7;
    return c;
}

TEST(SetCodCon, ConstantsPerCode) {
    struct Case {
        std::int16_t code;
        float chartN, chartNTen, chartP, steelMax;
        std::int16_t noTen;
        double barDistance, ratio;
    };
    const Case cases[] = {
        {1, -7, -7, -7, -7, -7, -7, 3.0},
        {2, -7, -7, -7, -7, -7, 150, 3.0},
        {3, 1.3f, 0.9f, 1, 4, 1, 150, 3.0},
        {4, 1.2f, 0.9f, 0.2f, 4, -7, 75, 3.0},
        {5, 1.2f, 0.9f, 0.2f, 4, -7, 150, 2.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        CodeConstants c = marked();
        // SetCodCon takes the code, fck and fy in that order; fck 25 and fy 500 are the same for
        // every case, so the strengths checked below do not vary with the code.
        SetCodCon({k.code, 25, 500}, c);
        // Codes 1 and 2 leave these fields at the marker -7, so the table shows which fields each
        // code writes; code 2 writes only the bar distance.
        EXPECT_EQ(c.ChartMaxN, k.chartN);
        EXPECT_EQ(c.ChartMaxNTen, k.chartNTen);
        EXPECT_EQ(c.ChartMaxP, k.chartP);
        EXPECT_EQ(c.SteelPctMax, k.steelMax);
        EXPECT_EQ(c.NoTenFlag, k.noTen);
        EXPECT_EQ(c.RestrainedBarDistance, k.barDistance);
        EXPECT_EQ(c.DimRatioMax, k.ratio);
        // The same for every code.
        EXPECT_EQ(c.MaxPedDimLX, 3);
        EXPECT_EQ(c.MaxPedDimLZ, 3);
        EXPECT_EQ(c.MaxCandCount, 9);
        EXPECT_EQ(c.SteelIncFac1, 1.05f);
        EXPECT_EQ(c.SteelIncFac2, 1.1f);
        EXPECT_EQ(c.SteelIncFac3, 1.2f);
        EXPECT_EQ(c.SteelIncFac4, 1.3f);
        EXPECT_EQ(c.SteelIncFac5, 1.4f);
        EXPECT_EQ(c.TieDiaMax, 20);
        // These follow from fck 25 and fy 500: 25 / 1.5 = 16.67 gives 16.7, and 500 / 1.15 =
        // 434.78 gives 434.8.
        EXPECT_EQ(c.Fcd, 16.7f);
        EXPECT_EQ(c.Fyd, 434.8f);
    }
}

TEST(SetCodCon, StrengthsAndIsSteelLimit) {
    struct Case {
        std::int16_t code;
        float fck, fy;
        float fcd, fyd, steelMax;
    };
    // For fy 415, 415 / 1.15 = 360.87 gives 360.9. For fck 20, 20 / 1.5 = 13.33 gives 13.3. The IS
    // steel limit is 0.2 x fck capped at 4.
    const Case cases[] = {
        {4, 20, 415, 13.3f, 360.9f, 4},  // 0.2 x 20 = 4
        {4, 25, 500, 16.7f, 434.8f, 4},  // 0.2 x 25 = 5, capped at 4
        {4, 15, 415, 10.0f, 360.9f, 3},  // 0.2 x 15 = 3
        {5, 15, 500, 10.0f, 434.8f, 3},
        {3, 30, 500, 20.0f, 434.8f, 4},
        {3, 15, 415, 10.0f, 360.9f, 4},  // EN: 4 whatever the grade
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.code << " fck " << k.fck << " fy " << k.fy);
        // A default struct is enough here, because all three checked fields are always written for
        // these codes.
        CodeConstants c;
        SetCodCon({k.code, k.fck, k.fy}, c);
        EXPECT_EQ(c.Fcd, k.fcd);
        EXPECT_EQ(c.Fyd, k.fyd);
        EXPECT_EQ(c.SteelPctMax, k.steelMax);
    }
}

// Codes 4 and 5 differ only in the restrained-bar distance and the ratio.
TEST(SetCodCon, IeDiffersFromIsInTwoConstants) {
    CodeConstants is = marked(), ie = marked();
    SetCodCon({4, 25, 415}, is);
    SetCodCon({5, 25, 415}, ie);
    EXPECT_EQ(is.RestrainedBarDistance, 75);
    EXPECT_EQ(ie.RestrainedBarDistance, 150);
    EXPECT_EQ(is.DimRatioMax, 3.0);
    EXPECT_EQ(ie.DimRatioMax, 2.5);
    // Copying the two known differences before comparing whole structs makes any other field that
    // differs fail the equality check.
    ie.RestrainedBarDistance = is.RestrainedBarDistance;
    ie.DimRatioMax = is.DimRatioMax;
    EXPECT_EQ(is, ie);
}

TEST(IniSymStr, SixteenCharacters) {
    ReportSymbols s;
    IniSymStr(s);
    const std::string got[] = {s.SymPi,    s.SymSqrt,   s.SymSup2,   s.SymSup3,  s.SymSup4, s.SymPhi,
                               s.SymPhiCap, s.SymAlpha, s.SymBeta,   s.SymEta,   s.SymLambda, s.SymOmega,
                               s.SymEpsilon, s.SymTheta, s.SymSub0, s.SymSub1};
    const char* want[] = {"π", "√", "²", "³", "⁴", "φ", "Φ", "α", "β", "η", "λ", "ω", "ε", "θ", "₀", "₁"};
    // got and want must list the symbols in the same order; printing the index names the symbol
    // that differs.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(got[i], want[i]) << i;
}

}  // namespace
}  // namespace kb::design
