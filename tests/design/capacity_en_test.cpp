// The EN 1992-1-1 capacity check on synthetic charts whose moment ratio is
// known: the exponent of cl. 5.8.9(4), NRd, the interaction and its shares
// of the largest steel, the step-up factors, the failure exits with their
// fields, the restart after a diameter step, and the re-entry cap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/single.h"
#include "shell/codes.h"
#include "design/calc/capacity_checks.h"
#include "design/calc/code_constants.h"
#include "fixtures/design/check_book.h"

namespace kb::design {
namespace {

using fixtures::CheckBook;
using fixtures::PercentOfBars;

// m = 0.002 + 0.3 w at every axial ratio: the capacity grows nearly in
// proportion to the steel.
double linearEN(double, double w) { return 0.002 + 0.3 * w; }

TEST(ENExponent, InterpolatedBetweenTheTablePoints) {
    struct Case {
        float ratio, a;
    };
    const Case cases[] = {{0.1f, 1.0f},  {0.4f, 1.25f}, {0.7f, 1.5f},  {0.85f, 1.75f}, {1.0f, 2.0f},
                          {1.2f, 2.0f},  {-0.3f, 1.0f}, {0.0f, 1.0f},  {0.3776f, 1.2313f}};
    for (const auto& c : cases) {
        float a = -1;
        CalBiaExp(c.ratio, a);
        EXPECT_NEAR(a, c.a, 5e-5) << c.ratio;
    }
    float a = -1;
    CalBiaExp(std::nanf(""), a);
    EXPECT_EQ(a, 2.0f);
}

class ENCheck : public ::testing::Test {
protected:
    void SetUp() override { book.enCharts(linearEN); }

    // 600 x 450 (LX x LZ), 3 bars of 20 on each LX face and 2 on each LZ face.
    static CompressionCheck sixOf20() {
        CompressionCheck r;
        r.BarsX = 3;
        r.BarsZ = 2;
        r.BarDia = 20;
        r.SteelPctX = PercentOfBars(6, 20, 600, 450);
        r.SteelPctZ = PercentOfBars(4, 20, 600, 450);
        return r;
    }
    static CheckLoad load(float nEd, float mx, float mz, float px = 600, float pz = 450) {
        CheckLoad l;
        l.Px = px;
        l.Pz = pz;
        l.NEd = nEd;
        l.MEdX = mx;
        l.MEdZ = mz;
        return l;
    }
    CompressionCheck probe(float nEd) {
        CompressionCheck r = sixOf20();
        ChkCapEU(book.en(), load(nEd, 0, 0), r);
        return r;
    }
    CheckBook book;
};

TEST_F(ENCheck, AxialCapacityAndInteractionOfTheHandSection) {
    const CompressionCheck cap = probe(2000);
    ASSERT_EQ(cap.SectFail, 0);
    CompressionCheck r = sixOf20();
    ChkCapEU(book.en(), load(2000, 0.6f * cap.MRdX, 0.4f * cap.MRdZ), r);
    EXPECT_EQ(r.SectFail, 0);
    EXPECT_EQ(r.NumBars, 6);
    EXPECT_NEAR(r.Asc, 1885.0, 0.05);
    EXPECT_NEAR(r.AcNetComp, 268115.0, 0.05);
    EXPECT_NEAR(r.NRd, 5297.1, 0.05);
    EXPECT_NEAR(r.NEdNRd, 0.3776, 5e-5);
    EXPECT_NEAR(r.BiaxExp, 1.2313, 5e-5);
    EXPECT_NEAR(r.InterSumEN, 0.857, 5e-4);
    EXPECT_NEAR(r.MedRatioX, 0.6, 1e-4);
    EXPECT_EQ(r.MRdXCopy, r.MRdX);
    EXPECT_EQ(r.SteelIncFac, 0.0f);
    // d' = 40 + 10 = 50: 50 / 450 and 50 / 600 both take the 0.10 chart.
    EXPECT_EQ(r.DPrime, 50.0f);
    EXPECT_FLOAT_EQ(r.DPrimeRatioX, 0.1f);
    EXPECT_FLOAT_EQ(r.DPrimeRatioZ, 0.1f);
    EXPECT_EQ(r.ChartNameX, "ChartEU10");
    EXPECT_EQ(r.ChartNameZ, "ChartEU10");
    EXPECT_NEAR(r.NRatioX, 0.3, 1e-7);
    // The tie legs of the arrangement (bars at 250 and 350 mm, beyond 150).
    EXPECT_EQ(r.LegsXComp, 2);
    EXPECT_EQ(r.LegsZComp, 3);
}

TEST_F(ENCheck, InteractionOverOneStepsBothFacePairs) {
    const CompressionCheck cap = probe(2000);
    CompressionCheck r = sixOf20();
    const CompressionCheck start = r;
    // 0.7 and 0.5: a sum of 1.0705, 7 % over 1.
    ChkCapEU(book.en(), load(2000, 0.7f * cap.MRdX, 0.5f * cap.MRdZ), r);
    EXPECT_EQ(r.SectFail, 0);
    EXPECT_EQ(r.SteelIncFac, 1.1f);
    EXPECT_EQ(r.SteelPctX, mulS(1.1f, start.SteelPctX));
    EXPECT_EQ(r.SteelPctZ, mulS(1.1f, start.SteelPctZ));
    EXPECT_LE(r.InterSumEN, 1.0f);
}

TEST_F(ENCheck, MomentShortfallStepsItsFacePair) {
    const CompressionCheck cap = probe(2000);
    struct Case {
        float over, factor;
    };
    const Case cases[] = {{1.04f, 1.05f}, {1.35f, 1.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.over);
        CompressionCheck r = sixOf20();
        const CompressionCheck start = r;
        ChkCapEU(book.en(), load(2000, c.over * cap.MRdX, 0), r);
        EXPECT_EQ(r.SteelIncFac, c.factor);
        EXPECT_EQ(r.SteelPctX, mulS(c.factor, start.SteelPctX));
        EXPECT_EQ(r.SteelPctZ, start.SteelPctZ);
        EXPECT_EQ(r.SectFail, 0);
    }
}

TEST_F(ENCheck, MomentEqualToItsCapacityAndASumOfExactlyOnePass) {
    const CompressionCheck cap = probe(2000);
    CompressionCheck r = sixOf20();
    ChkCapEU(book.en(), load(2000, cap.MRdX, 0), r);
    EXPECT_EQ(r.SectFail, 0);
    EXPECT_EQ(r.InterSumEN, 1.0f);
    EXPECT_EQ(r.SteelIncFac, 0.0f);
    EXPECT_EQ(r.SteelPctX, sixOf20().SteelPctX);
}

TEST_F(ENCheck, FailureExitsSetTheirFields) {
    struct Case {
        const char* what;
        float nEd, pctX, pctZ;
        bool x, z;  // fields set to 4.4
    };
    const Case cases[] = {
        {"axial ratio 1.3 (exit X)", 1.3f * 25 * 270, 0.7f, 0.5f, true, false},
        {"steel parameter above 1 on x (exit X)", 2000, 5.2f, 0.5f, true, false},
        {"steel parameter above 1 on z (exit Z)", 2000, 0.7f, 5.2f, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompressionCheck r = sixOf20();
        r.SteelPctX = c.pctX;
        r.SteelPctZ = c.pctZ;
        ChkCapEU(book.en(), load(c.nEd, 1, 1), r);
        EXPECT_EQ(r.SectFail, 1);
        EXPECT_EQ(r.LoadFail, 1);
        EXPECT_EQ(r.CandFailComp, 1);
        EXPECT_EQ(r.CandFail, 1);
        EXPECT_FLOAT_EQ(r.SteelPctComp, 4.4f);
        EXPECT_FLOAT_EQ(r.SteelPctX, c.x ? 4.4f : c.pctX);
        EXPECT_FLOAT_EQ(r.SteelPctZ, c.z ? 4.4f : c.pctZ);
    }
}

TEST_F(ENCheck, InteractionStepBeyondAFacePairsShareTriesTheLimitOnce) {
    // 450 x 600: the LX faces may hold 4 x 450 / 1050 = 1.714 %, the LZ
    // faces 2.286 %.  A sum 3 % over 1 steps both pairs by 1.05; where that
    // passes a share, the largest arrangement within the shares is tried
    // and carries the load, unless it holds no more steel than the bars
    // just checked.  16 mm bars at 30 mm at least, so that the starting
    // steel fits its share.  Each start is the steel of an arrangement
    // whose face counts suit each other's spacing (n bars on each LX face
    // take at most 4 (n - 1) / 3 + 1 on each LZ face, and the converse), so
    // that each pair carries its step path's steel.
    const float px = 450, pz = 600;
    RunConstants k = book.en();
    k.BarSpaMin = 30;
    auto start = [&](float pctX, float pctZ) {
        CompressionCheck r;
        r.BarsX = 3;
        r.BarsZ = 3;
        r.BarDia = 16;
        r.SteelPctX = pctX;
        r.SteelPctZ = pctZ;
        return r;
    };
    auto pair = [&](int barsAFace) { return PercentOfBars(2 * barsAFace, 16, px, pz); };
    struct Case {
        float pctX, pctZ;
        int outcome;  // 0 a step within the shares, 1 the limit holds, 2 it falls short
    };
    const Case cases[] = {
        {pair(11), pair(14), 1},  // 1.638 x 1.05 > 1.714: 11 and 15 bars a face hold it
        {pair(11), pair(15), 2},  // 2.234 x 1.05 > 2.286: the limit is these bars, short
        {pair(10), pair(13), 0},  // within the shares, and 11 and 14 bars hold it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pctX << " " << c.pctZ);
        CompressionCheck cap = start(c.pctX, c.pctZ);
        ChkCapEU(k, load(500, 0, 0, px, pz), cap);
        ASSERT_EQ(cap.SectFail, 0);
        // Ratios r with 2 r^a = 1.03.
        const double ratio = std::pow(1.03 / 2, 1.0 / cap.BiaxExp);
        CompressionCheck r = start(c.pctX, c.pctZ);
        ChkCapEU(k, load(500, static_cast<float>(ratio * cap.MRdX), static_cast<float>(ratio * cap.MRdZ), px, pz), r);
        EXPECT_EQ(r.SectFail, c.outcome == 2 ? 1 : 0);
        if (c.outcome == 1) {
            EXPECT_LE(r.SteelPctX, 4 * px / (px + pz) + 1e-4);
            EXPECT_LE(r.SteelPctZ, 4 * pz / (px + pz) + 1e-4);
            EXPECT_LE(r.InterSumEN, 1.0f);
        } else if (c.outcome == 2) {
            EXPECT_FLOAT_EQ(r.SteelPctComp, 4.4f);
        } else {
            EXPECT_EQ(r.SteelIncFac, 1.05f);
            EXPECT_EQ(r.SteelPctX, mulS(1.05f, c.pctX));
        }
        // Five times the moments: the limit's arrangement falls short too.
        CompressionCheck f = start(c.pctX, c.pctZ);
        ChkCapEU(k, load(500, static_cast<float>(5 * cap.MRdX), static_cast<float>(5 * cap.MRdZ), px, pz), f);
        EXPECT_EQ(f.SectFail, 1);
        EXPECT_FLOAT_EQ(f.SteelPctComp, 4.4f);
    }
}

// 600 x 450 from 2 bars of 20 a face: the LX faces' 0.3 % takes 3 bars a
// face, the LZ faces' 1.5 % 7 bars at 58 mm, and the LX faces take 9 bars
// at that spacing (2.09 %).  Moments the step path's readings leave short
// (MEd,x 30 of 60.75, MEd,z 0.85 of the LZ faces' reading at 1.63 %) hold
// once each pair is read at the bars it carries: no steel steps, and the
// step path's percentages stay.  Where a pair's steel lies beyond the
// chart (fck 10: w = 1.05 on the LX faces), its step path's reading stays.
TEST_F(ENCheck, FacePairsShortOnTheStepPathAreReadAtTheBarsTheyCarry) {
    struct Case {
        const char* what;
        float fck;
        float mx, zShare;  // MEd,z as a share of the LZ faces' reading as placed
        bool xPlaced;      // the LX faces read as placed
    };
    const Case cases[] = {
        {"both pairs as placed", 25, 30, 0.85f, true},
        {"the LX faces beyond the chart", 10, 5, 0.9f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunConstants k = book.en();
        k.Fck = c.fck;
        // The chart's reading of a pair: m = 0.002 + 0.3 w, w = p fyk / (100 fck).
        auto reading = [&](float pct, double b, double h) {
            const double w = pct / c.fck * 5.0;
            return std::make_pair(w, (0.002 + 0.3 * w) * c.fck * b * h * h / 1e6);
        };
        const float placedX = PercentOfBars(18, 20, 600, 450), placedZ = PercentOfBars(14, 20, 600, 450);
        CompressionCheck r;
        r.BarsX = r.BarsZ = 2;
        r.BarDia = 20;
        r.SteelPctX = 0.3f;
        r.SteelPctZ = 1.5f;
        const double mz = c.zShare * reading(placedZ, 450, 600).second;
        ASSERT_LT(mz, reading(1.5f, 450, 600).second);  // the LZ faces' step path carries it alone
        ChkCapEU(k, load(200, c.mx, static_cast<float>(mz)), r);
        EXPECT_EQ(r.SectFail, 0);
        EXPECT_EQ(r.SteelIncFac, 0.0f);
        EXPECT_EQ(r.BarsX, 9);
        EXPECT_EQ(r.BarsZ, 7);
        EXPECT_EQ(r.SteelPctX, 0.3f);
        EXPECT_EQ(r.SteelPctZ, 1.5f);
        EXPECT_NEAR(r.SteelRatioZ, reading(placedZ, 450, 600).first, 1e-6);
        EXPECT_NEAR(r.MRdZ, reading(placedZ, 450, 600).second, 0.011);
        const float pctX = c.xPlaced ? placedX : 0.3f;
        EXPECT_NEAR(r.SteelRatioX, reading(pctX, 600, 450).first, 1e-6);
        EXPECT_NEAR(r.MRdX, reading(pctX, 600, 450).second, 0.011);
        EXPECT_LE(r.InterSumEN, 1.0f);
    }
}

TEST_F(ENCheck, DiameterStepOnTheLZFacesRerunsTheXSideFromDPrime) {
    // Cover 38 on 400 x 400: 20 mm bars give d' 48 (0.12 -> the 0.10 chart);
    // the LZ faces need 5 bars of 20 at 75 mm, below the minimum of 100, so
    // 25 mm bars: d' 50.5 -> 51 (0.1275 -> the 0.15 chart) on both sides.
    RunConstants k = book.en();
    k.Cover = 38;
    k.BarSpaMin = 100;
    k.BarSpaMax = 300;
    CompressionCheck r;
    r.BarsX = r.BarsZ = 2;
    r.BarDia = 20;
    r.SteelPctX = 0.6f;
    r.SteelPctZ = 1.6f;
    ChkCapEU(k, load(800, 1, 1, 400, 400), r);
    EXPECT_EQ(r.SectFail, 0);
    EXPECT_EQ(r.BarDia, 25);
    EXPECT_EQ(r.DPrime, 51);
    EXPECT_EQ(r.ChartNameX, "ChartEU15");
    EXPECT_EQ(r.ChartNameZ, "ChartEU15");
    EXPECT_EQ(r.BarsZ, 3);
}

// 900 x 900, cover 60, bars at 100-175 mm, on charts whose capacity jumps
// between the curves w = 0.3 and 0.4: from 0.5 % the step path climbs by
// 1.4 to 1.92 %, 10 bars of 32 a face, too close on a face that takes 8.
// Each face pair's share of 4 % (2 %) is 10 a face as well, so each pair
// takes the most its faces take at 32 mm, 8 a face (28-T32, 112 mm apart,
// 1.59 %), which carries 0.45 of their capacities about each axis.  Still
// one try: 0.6 of them fails the load.
TEST(ENLimitAtTheLargestBar, APairsShareTheLargestBarCannotSpaceTakesTheMostItsFacesTake) {
    CheckBook book;
    book.enCharts([](double, double w) { return w < 0.35 ? 0.03 : 0.5; });
    RunConstants k = book.en();
    k.Cover = 60;
    k.BarSpaMin = 100;
    k.BarSpaMax = 175;
    auto load = [](double mx, double mz) {
        CheckLoad l;
        l.Px = l.Pz = 900;
        l.NEd = 2000;
        l.MEdX = static_cast<float>(mx);
        l.MEdZ = static_cast<float>(mz);
        return l;
    };
    const float eightAFace = PercentOfBars(16, 32, 900, 900);
    CompressionCheck cap;
    cap.BarsX = cap.BarsZ = 8;
    cap.BarDia = 32;
    cap.SteelPctX = cap.SteelPctZ = eightAFace;
    ChkCapEU(k, load(0, 0), cap);
    ASSERT_EQ(cap.SectFail, 0);
    ASSERT_EQ(cap.BiaxExp, 1.0f);
    struct Case {
        double share;  // of the capacities of 8 bars of 32 a face
        bool holds;
    };
    for (const Case& c : {Case{0.45, true}, Case{0.6, false}}) {
        SCOPED_TRACE(c.share);
        CompressionCheck r;
        r.BarsX = r.BarsZ = 3;
        r.BarDia = 20;
        r.SteelPctX = r.SteelPctZ = 0.5f;
        ChkCapEU(k, load(c.share * cap.MRdXCopy, c.share * cap.MRdZCopy), r);
        EXPECT_EQ(r.SectFail, c.holds ? 0 : 1);
        if (c.holds) {
            EXPECT_EQ(r.BarDia, 32.0f);
            EXPECT_EQ(r.BarsX, 8);
            EXPECT_EQ(r.BarsZ, 8);
            EXPECT_FLOAT_EQ(r.SteelPctX, eightAFace);
            EXPECT_FLOAT_EQ(r.SteelPctZ, eightAFace);
            EXPECT_LE(r.InterSumEN, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(r.SteelPctComp, 4.4f);
        }
    }
}

TEST(ENCheckWithoutCharts, ReentriesAreCapped) {
    // No chart and no steel to step: exit XZ at the 200th re-entry.
    CheckBook book;
    CompressionCheck r;
    r.BarsX = r.BarsZ = 2;
    r.BarDia = 20;
    CheckLoad l;
    l.Px = l.Pz = 400;
    l.NEd = 500;
    l.MEdX = l.MEdZ = 10;
    ChkCapEU(book.en(), l, r);
    EXPECT_EQ(r.MRdX, 0.0f);
    EXPECT_EQ(r.SectFail, 1);
    EXPECT_EQ(r.CandFail, 1);
    EXPECT_FLOAT_EQ(r.SteelPctX, 4.4f);
    EXPECT_FLOAT_EQ(r.SteelPctZ, 4.4f);
    EXPECT_FLOAT_EQ(r.SteelPctComp, 4.4f);
}

TEST(RunConstantsOfTheChecks, TakenFromTheCodeConstants) {
    // EN, C25, fyk 500: the constants the fixture uses.
    CodeConstants c;
    SetCodCon({shell::kDesignCodeEU, 25, 500}, c);
    RunConstants k;
    TakeCodeConstants(c, k);
    CheckBook book;
    const RunConstants en = book.en();
    EXPECT_EQ(k.ChartMaxN, en.ChartMaxN);
    EXPECT_EQ(k.ChartMaxNTen, en.ChartMaxNTen);
    EXPECT_EQ(k.ChartMaxP, en.ChartMaxP);
    EXPECT_EQ(k.SteelIncFac1, en.SteelIncFac1);
    EXPECT_EQ(k.SteelIncFac5, en.SteelIncFac5);
    EXPECT_EQ(k.SteelPctMax, en.SteelPctMax);
    EXPECT_EQ(k.TieDiaMax, en.TieDiaMax);
    EXPECT_EQ(k.Fcd, en.Fcd);
    EXPECT_EQ(k.Fyd, en.Fyd);
    EXPECT_EQ(k.RestrainedBarDistance, en.RestrainedBarDistance);
}

}  // namespace
}  // namespace kb::design
