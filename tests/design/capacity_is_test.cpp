// The IS 456 capacity checks on synthetic SP:16-style charts whose moment
// ratio is known: the interaction of cl. 39.6 (Puz, alpha_n, the sum), the
// step-up factors, the failure paths, the cover ratio beyond the charts,
// the re-entry cap, the tension check with its own arrangement and the
// arrangement a load adopts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/single.h"
#include "design/calc/capacity_checks.h"
#include "design/calc/charts.h"
#include "fixtures/design/check_book.h"

namespace kb::design {
namespace {

using fixtures::CheckBook;
using fixtures::PercentOfBars;

// Capacity nearly proportional to the steel: m = 0.0005 + 1.25 p/fck, at
// every axial ratio; below what the bars as placed carry in the sections of
// these tests, so that the chart's capacity is the one the checks use.
double linearIS(double, double q) { return 0.0005 + 1.25 * q; }

// 8 bars of 16 on 400 x 400.
CompressionCheck eightOf16() {
    CompressionCheck r;
    r.BarsX = r.BarsZ = 3;
    r.BarDia = 16;
    r.SteelPctComp = PercentOfBars(8, 16, 400, 400);
    return r;
}

CheckLoad square(float nEd, float mx, float mz) {
    CheckLoad l;
    l.Px = l.Pz = 400;
    l.NEd = nEd;
    l.MEdX = mx;
    l.MEdZ = mz;
    return l;
}

class ISCompression : public ::testing::Test {
protected:
    void SetUp() override { book.isCompressionCharts(linearIS); }
    // The capacities of the starting arrangement (no moment).
    CompressionCheck probe(float nEd) {
        CompressionCheck r = eightOf16();
        ChkCapIS(book.is(), square(nEd, 0, 0), r);
        return r;
    }
    CheckBook book;
};

TEST_F(ISCompression, InteractionOfTheV4Section) {
    // Puz = (0.45 x 25 x 158391.5 + 0.75 x 415 x 1608.5) / 1000.
    const CompressionCheck cap = probe(1000);
    struct Case {
        float rx, rz, sum;
        std::int16_t fails;
    };
    const Case cases[] = {{0.6f, 0.5f, 0.870f, 0}, {0.7f, 0.6f, 1.098f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rx);
        CompressionCheck r = eightOf16();
        const CheckLoad l = square(1000, c.rx * cap.MRdX, c.rz * cap.MRdZ);
        ChkCapIS(book.is(), l, r);
        EXPECT_NEAR(r.Ag, 160000, 0);
        EXPECT_EQ(r.SectFail, 0);
        EXPECT_EQ(r.CandFail, 0);
        if (c.fails == 0) {
            // A single pass with the starting steel.
            EXPECT_NEAR(r.Asc, 1608.5, 0.05);
            EXPECT_NEAR(r.AcNetComp, 158391.5, 0.05);
            EXPECT_NEAR(r.PuComp, 2282.5, 0.05);
            EXPECT_NEAR(r.FuyPuComp, 0.4381, 5e-5);
            EXPECT_NEAR(r.AlphaNComp, 1.397, 5e-4);
            EXPECT_NEAR(r.InterSumComp, c.sum, 5e-4);
            EXPECT_EQ(r.SteelIncFac, 0.0f);  // never stepped
            EXPECT_EQ(r.BarsX * 2 + r.BarsZ * 2 - 4, 8);
            EXPECT_NEAR(r.SteelPctComp, 1.005, 5e-4);
        } else {
            // 9.8 % over 1: the factor 1.1, then 10 bars carry it.
            EXPECT_EQ(r.SteelIncFac, 1.1f);
            EXPECT_NEAR(r.Asc, 2010.6, 0.05);
            EXPECT_EQ(r.BarsX * 2 + r.BarsZ * 2 - 4, 10);
            EXPECT_LT(r.InterSumComp, 1.0f);
        }
    }
}

TEST_F(ISCompression, ExponentAlphaN) {
    struct Case {
        float ratio, alpha;
    };
    const Case cases[] = {{0.5f, 1.5f}, {0.2f, 1.0f}, {0.8f, 2.0f}, {0.1f, 1.0f}, {0.95f, 2.0f}, {-0.3f, 1.0f},
                          {0.4381f, 1.397f}};
    for (const auto& c : cases) EXPECT_NEAR(AlphaNIS(c.ratio), c.alpha, 5e-4) << c.ratio;
}

TEST_F(ISCompression, SumOfExactlyOneFailsAndStepsBy105) {
    // No axial load: alpha_n = 1, and half of each capacity sums to exactly 1.
    const CompressionCheck cap = probe(0);
    CompressionCheck r = eightOf16();
    const CheckLoad l = square(0, cap.MRdX / 2, cap.MRdZ / 2);
    ASSERT_EQ(l.MEdX * 2, cap.MRdX);
    ChkCapIS(book.is(), l, r);
    EXPECT_EQ(r.SteelIncFac, 1.05f);
    EXPECT_EQ(r.SectFail, 0);
    EXPECT_LT(r.InterSumComp, 1.0f);
}

TEST_F(ISCompression, NetTensionIsCheckedWithoutAxialLoad) {
    CompressionCheck r = eightOf16();
    ChkCapIS(book.is(), square(-200, 10, 10), r);
    EXPECT_EQ(r.NRatioX, 0.0f);
    EXPECT_EQ(r.NRatioZ, 0.0f);
    EXPECT_LT(r.FuyPuComp, 0.0f);
    EXPECT_EQ(r.AlphaNComp, 1.0f);
    EXPECT_EQ(r.SectFail, 0);
}

// A net tension beyond what the bars carry (0.87 fy As) steps the steel up
// as any shortfall does: 8-T16 carry 580.8 kN, 700 kN takes more bars; 2500
// kN is beyond the largest arrangement within 4 % (12-T25, 2126.5 kN).
TEST_F(ISCompression, ANetTensionBeyondTheBarsStepsTheSteelUp) {
    struct Case {
        float pull;
        bool holds;
    };
    for (const Case& c : {Case{700, true}, Case{2500, false}}) {
        SCOPED_TRACE(c.pull);
        CompressionCheck r = eightOf16();
        ChkCapIS(book.is(), square(-c.pull, 10, 10), r);
        if (c.holds) {
            EXPECT_EQ(r.SectFail, 0);
            EXPECT_EQ(r.CandFail, 0);
            const int bars = 2 * (r.BarsX + r.BarsZ) - 4;
            EXPECT_GT(0.87 * 415 * bars * M_PI * r.BarDia * r.BarDia / 4 / 1000, c.pull) << bars << "-T" << r.BarDia;
            EXPECT_GT(r.MRdXOwn, 10.0f);
            EXPECT_GT(r.MRdZOwn, 10.0f);
        } else {
            EXPECT_EQ(r.SectFail, 1);
            EXPECT_EQ(r.CandFail, 1);
            EXPECT_FLOAT_EQ(r.SteelPctComp, 4.4f);
        }
    }
}

TEST_F(ISCompression, StepUpFactorByTheShortfall) {
    const CompressionCheck cap = probe(1000);
    struct Case {
        float over, factor;
    };
    const Case cases[] = {{1.04f, 1.05f}, {1.12f, 1.2f}, {1.39f, 1.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.over);
        for (bool aboutX : {true, false}) {
            CompressionCheck r = eightOf16();
            const float m = c.over * (aboutX ? cap.MRdX : cap.MRdZ);
            ChkCapIS(book.is(), square(1000, aboutX ? m : 0, aboutX ? 0 : m), r);
            EXPECT_EQ(r.SteelIncFac, c.factor);
            EXPECT_EQ(r.SectFail, 0);
        }
    }
}

TEST_F(ISCompression, DesignMomentEqualToItsCapacityPasses) {
    const CompressionCheck cap = probe(1000);
    CompressionCheck r = eightOf16();
    ChkCapIS(book.is(), square(1000, cap.MRdX, 0), r);
    // MEd = MRd passes the axis; the interaction (1 + 0) then steps up.
    EXPECT_EQ(r.SteelIncFac, 1.05f);
    EXPECT_EQ(r.SectFail, 0);
}

struct FailureCase {
    const char* what;
    float px, nEd, mx, start;
};

TEST_F(ISCompression, FailuresRecordTheLoadAndTheLargestSteel) {
    const FailureCase cases[] = {
        {"axial ratio at the chart limit", 400, 4800, 10, 1.005f},
        {"axial ratio beyond it", 400, 5000, 10, 1.005f},
        {"steel stepped past the maximum", 400, 1000, 5000, 1.005f},
        {"cover ratio 0.24 beyond the charts", 200, 100, 1, 1.005f},
        // d' 48 over 230: 0.209, which rounds to the 0.20 chart but lies
        // beyond it.
        {"cover ratio 0.209 beyond the charts before rounding", 230, 100, 1, 1.005f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompressionCheck r = eightOf16();
        r.SteelPctComp = c.start;
        CheckLoad l = square(c.nEd, c.mx, 0);
        l.Px = l.Pz = c.px;
        ChkCapIS(book.is(), l, r);
        EXPECT_EQ(r.SectFail, 1);
        EXPECT_EQ(r.LoadFail, 1);
        EXPECT_EQ(r.CandFailComp, 1);
        EXPECT_EQ(r.CandFail, 1);
        EXPECT_FLOAT_EQ(r.SteelPctComp, 4.4f);
    }
}

TEST_F(ISCompression, CoverRatioOfExactlyTheLastChartIsRead) {
    // d' 48 over 240 is 0.20 exactly: the last chart, no failure.
    CompressionCheck r = eightOf16();
    CheckLoad l = square(100, 1, 1);
    l.Px = l.Pz = 240;
    ChkCapIS(book.is(), l, r);
    EXPECT_EQ(r.SectFail, 0);
    EXPECT_FLOAT_EQ(r.DPrimeRatioX, 0.2f);
}

TEST(ISStepUpToTheLimit, TheLargestArrangementWithinTheLimitIsTriedOnce) {
    // A chart whose curves jump at p/fck 0.14 (3.5 % at M25): from 3 % a
    // shortfall of 87 % steps by 1.4 to 4.2 %, past the limit.  The largest
    // arrangement within 4 % on 400 x 400 (12-T25, 3.68 %: 16 and 20 mm bars
    // stand too close) reads the upper curves and carries the load.
    CheckBook book;
    book.isCompressionCharts([](double, double q) { return q < 0.139 ? 0.05 : 0.25; });
    CompressionCheck r = eightOf16();
    r.SteelPctComp = 3.0f;
    ChkCapIS(book.is(), square(0, 150, 0), r);
    EXPECT_EQ(r.SectFail, 0);
    EXPECT_EQ(r.BarDia, 25.0f);
    EXPECT_EQ(r.BarsX * 2 + r.BarsZ * 2 - 4, 12);
    EXPECT_NEAR(r.SteelPctComp, 3.68, 0.01);
    EXPECT_LT(r.InterSumComp, 1.0f);

    // A demand the limit's arrangement cannot carry either fails the load.
    CompressionCheck f = eightOf16();
    f.SteelPctComp = 3.0f;
    ChkCapIS(book.is(), square(0, 1500, 0), f);
    EXPECT_EQ(f.SectFail, 1);
    EXPECT_FLOAT_EQ(f.SteelPctComp, 4.4f);
}

TEST_F(ISCompression, Grade20ReachesTheLastCurveAtTheMaximumSteel) {
    RunConstants k = book.is();
    k.Fck = 20;
    CompressionCheck r = eightOf16();
    r.SteelPctComp = 4.0f;  // p/fck = 0.2, the last curve
    ChkCapIS(k, square(500, 1, 1), r);
    // The check's first look-up, at the last curve: in range, interpolated
    // between the last two curves, at the last one.
    float n = r.NRatioX, p = 0.2f, m = 0;
    std::int16_t out = 0;
    ChaLooChart(r.ChartX, k.ChartMaxN, k.ChartMaxP, n, p, m, out, k.Book);
    EXPECT_EQ(out, 0);
    EXPECT_NEAR(m, linearIS(0, 0.2), 1e-6);
    // 4 % on 400 x 400 rounds up past the limit (14-T25): the largest
    // arrangement within it, 12-T25 at 3.68 %, is read and holds.
    EXPECT_EQ(r.SectFail, 0);
    EXPECT_NEAR(r.SteelPctComp, 3.68, 0.01);
    EXPECT_NEAR(r.ChartMX, linearIS(0, r.SteelPctComp / 20.0), 1e-5);
    EXPECT_NEAR(r.ChartMZ, linearIS(0, r.SteelPctComp / 20.0), 1e-5);
}

// A steel that passes the charts below the limit but whose arrangement
// rounds past it: m = 0.02 + 0.5 p/fck (M25, 400 x 400: 134.4 kN.m at
// 3.2 %, 149.8 at 3.68 %, 154.9 at 3.84 %).  From 3.2 % a shortfall of
// 10-20 % steps by 1.2 to 3.84 %, which carries the moment, but its
// arrangement is 14-T25 (4.29 %).  The largest arrangement within 4 %,
// 12-T25 (3.68 %), is tried once, from step A.
TEST(ISArrangementPastTheLimit, TheLargestArrangementWithinTheLimitIsTriedOnce) {
    CheckBook book;
    book.isCompressionCharts([](double, double q) { return 0.02 + 0.5 * q; });
    struct Case {
        const char* what;
        float mx;
        std::int16_t barsX, barsZ;
        float dia;
        bool holds;
    };
    const Case cases[] = {
        {"12-T25 carries 148 kN.m", 148, 3, 3, 16, true},
        {"12-T25 falls short of 151 kN.m: one try only", 151, 3, 3, 16, false},
        {"12-T25 is the arrangement just checked", 148, 4, 4, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompressionCheck r;
        r.BarsX = c.barsX;
        r.BarsZ = c.barsZ;
        r.BarDia = c.dia;
        r.SteelPctComp = 3.2f;
        ChkCapIS(book.is(), square(0, c.mx, 0), r);
        if (c.holds) {
            EXPECT_EQ(r.SectFail, 0);
            EXPECT_EQ(r.CandFail, 0);
            EXPECT_EQ(r.BarDia, 25.0f);
            EXPECT_EQ(r.BarsX * 2 + r.BarsZ * 2 - 4, 12);
            EXPECT_NEAR(r.SteelPctComp, 3.68, 0.01);
            EXPECT_LT(r.InterSumComp, 1.0f);
        } else {
            EXPECT_EQ(r.SectFail, 1);
            EXPECT_EQ(r.CandFail, 1);
            EXPECT_FLOAT_EQ(r.SteelPctComp, 4.4f);
        }
    }
}

// M30, Fe 550, bars 100 mm apart up to barSpaMax: the constants of the
// limit cases.
RunConstants m30Fe550(const CheckBook& book, float cover, float barSpaMax) {
    RunConstants k = book.is();
    k.Fck = 30;
    k.Fy = 550;
    k.Cover = cover;
    k.BarSpaMin = 100;
    k.BarSpaMax = barSpaMax;
    return k;
}

// M30, Fe 550, cover 75, bars at 100-150 mm, 500 x 450: 2.3 % arranges as
// 12-T25, whose 5 bars a 500 mm face stand 81 mm apart, so the bars step
// to 32 mm, whose d' of 91 mm lies beyond the charts on the 450 mm depth
// (0.202).  The largest even count of 25 mm bars within the limit that
// needs no larger bar, 10-T25 (4 on each LX face, 3 on each LZ face, 2.18
// %), is tried once, in either check; when it is the arrangement just
// checked the load fails.
TEST(ISRaisedBarBeyondTheCharts, TheLargestCountAtTheDiameterBeforeIsTriedOnce) {
    CheckBook book;
    book.isCompressionCharts(linearIS);
    book.isTensionCharts(linearIS);
    const RunConstants k = m30Fe550(book, 75, 150);
    CheckLoad l = square(1000, 1, 1);
    l.Px = 500;
    l.Pz = 450;
    struct Case {
        const char* what;
        std::int16_t barsX, barsZ;
        bool holds;
    };
    const Case cases[] = {
        {"from 8-T25", 3, 3, true},
        {"10-T25 is the arrangement just checked", 4, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompressionCheck r;
        r.BarsX = c.barsX;
        r.BarsZ = c.barsZ;
        r.BarDia = 25;
        r.SteelPctComp = 2.3f;
        ChkCapIS(k, l, r);
        EXPECT_EQ(r.SectFail, c.holds ? 0 : 1);
        if (c.holds) {
            EXPECT_EQ(r.BarDia, 25.0f);
            EXPECT_EQ(r.BarsX, 4);
            EXPECT_EQ(r.BarsZ, 3);
            EXPECT_NEAR(r.SteelPctComp, 2.18, 0.005);
            EXPECT_EQ(r.DPrime, 88.0f);
        } else {
            EXPECT_FLOAT_EQ(r.SteelPctComp, 4.4f);
        }
    }
    {
        SCOPED_TRACE("the tension check");
        CheckLoad t = l;
        t.NEd = -500;
        t.Pt = 500;
        t.FyRed = -500;
        t.EminX = t.EminZ = 20;
        TensionCheck r;
        r.BarsX = r.BarsZ = 3;
        r.BarDia = 25;
        r.SteelPctTen = 2.3f;
        ChkBiaBen(k, t, r);
        EXPECT_EQ(r.SectFailTen, 0);
        EXPECT_EQ(r.BarDiaTen, 25.0f);
        EXPECT_EQ(r.BarsXTen, 4);
        EXPECT_EQ(r.BarsZTen, 3);
        EXPECT_NEAR(r.SteelPctTen, 2.18, 0.005);
    }
}

// M30, Fe 550, cover 60, bars at 100-175 mm, 600 x 750: 3.58 % arranges as
// 22-T32 (rounded up), too close on both faces, and 4 % rounded down is
// 22-T32 as well.  Even the largest bar cannot space that count, so the
// limit's try is the most the faces take at 32 mm: 5 bars on each 600 mm
// face (112 mm apart), 6 on each 750 mm face (119.6 mm), 18-T32 at 3.22 %.
// Still one try: a demand those bars cannot carry fails the load.
TEST(ISLimitAtTheLargestBar, TheMostTheFacesTakeIsTried) {
    CheckBook book;
    book.isCompressionCharts(linearIS);
    const RunConstants k = m30Fe550(book, 60, 175);
    CheckLoad l = square(1000, 1, 1);
    l.Px = 600;
    l.Pz = 750;
    const float at18 = PercentOfBars(18, 32, 600, 750);
    struct Case {
        const char* what;
        float mx;
        bool holds;
    };
    const Case cases[] = {
        {"18-T32 carries the load", 1, true},
        {"18-T32 falls short: one try only", 3000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompressionCheck r;
        r.BarsX = r.BarsZ = 3;
        r.BarDia = 20;
        r.SteelPctComp = 3.58f;
        l.MEdX = c.mx;
        ChkCapIS(k, l, r);
        EXPECT_EQ(r.SectFail, c.holds ? 0 : 1);
        if (c.holds) {
            EXPECT_EQ(r.BarDia, 32.0f);
            EXPECT_EQ(r.BarsX, 5);
            EXPECT_EQ(r.BarsZ, 6);
            EXPECT_FLOAT_EQ(r.SteelPctComp, at18);
            EXPECT_LT(r.InterSumComp, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(r.SteelPctComp, 4.4f);
        }
    }
}

TEST(ISChecksWithoutCharts, CapacityZeroStepsUpToFailure) {
    CheckBook book;  // no chart sheet at all
    CompressionCheck r = eightOf16();
    ChkCapIS(book.is(), square(1000, 10, 10), r);
    EXPECT_EQ(r.MRdX, 0.0f);
    EXPECT_EQ(r.SectFail, 1);
    EXPECT_FLOAT_EQ(r.SteelPctComp, 4.4f);
}

TEST(ISChecksWithoutCharts, ReentriesAreCapped) {
    // No steel to step up and no capacity: the load fails at the 200th
    // re-entry instead of looping.
    CheckBook book;
    CompressionCheck r = eightOf16();
    r.SteelPctComp = 0;
    ChkCapIS(book.is(), square(1000, 10, 10), r);
    EXPECT_EQ(r.SectFail, 1);
    EXPECT_EQ(r.CandFail, 1);
    EXPECT_FLOAT_EQ(r.SteelPctComp, 4.4f);

    TensionCheck t;
    t.BarsX = t.BarsZ = 2;
    t.BarDia = 16;
    CheckLoad l = square(-100, 0, 0);
    l.Pt = 100;
    l.MxRedAbs = 10;
    ChkBiaBen(book.is(), l, t);
    EXPECT_EQ(t.SectFailTen, 1);
    EXPECT_EQ(t.CandFailTen, 1);
    EXPECT_FLOAT_EQ(t.SteelPctTen, 4.4f);
}

// ---- tension --------------------------------------------------------------------------------------------

class ISTension : public ::testing::Test {
protected:
    void SetUp() override {
        book.isTensionCharts([](double, double q) { return 0.01 + 0.5 * q; });
    }
    static CheckLoad tension(float pt) {
        CheckLoad l = square(-pt, 0, 0);
        l.Pt = pt;
        l.FyRed = -pt;
        l.EminX = l.EminZ = 20;
        return l;
    }
    static TensionCheck held(float pct) {
        TensionCheck t;
        t.BarsX = t.BarsZ = 3;
        t.BarDia = 16;
        t.SteelPctTen = pct;
        return t;
    }
    CheckBook book;
};

TEST_F(ISTension, DesignMomentsOfTheTension) {
    struct Case {
        float mx, fz, mb, mut;
    };
    // Mxb = Mx + Fz Lo: 1.0 + 1.5 x 1.5 = 3.25 -> 3.3; Mmin = 250 x 20 = 5.00.
    const Case cases[] = {{1.0f, 1.5f, 3.3f, 5.0f}, {0, 0, 0, 5.0f}, {7.0f, 2.0f, 10.0f, 10.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mx);
        CheckLoad l = tension(250);
        l.MxRedAbs = c.mx;
        l.FzRedAbs = c.fz;
        TensionCheck t = held(0.8f);
        ChkBiaBen(book.is(), l, t);
        EXPECT_FLOAT_EQ(t.MbXTen, c.mb);
        EXPECT_FLOAT_EQ(t.MminX, 5.0f);
        EXPECT_FLOAT_EQ(t.MutX, c.mut);
        EXPECT_FLOAT_EQ(t.NRatioXTen, 0.06f);
        EXPECT_EQ(t.SectFailTen, 0);
    }
}

TEST_F(ISTension, FailuresWithAndWithoutReset) {
    {
        SCOPED_TRACE("axial ratio 0.9: the chart limit, reset");
        TensionCheck t = held(0.8f);
        ChkBiaBen(book.is(), tension(3600), t);
        EXPECT_EQ(t.SectFailTen, 1);
        EXPECT_EQ(t.CandFailTen, 1);
        EXPECT_EQ(t.CandFail, 1);
        EXPECT_EQ(t.LoadFail, 1);
        EXPECT_FLOAT_EQ(t.SteelPctTen, 4.4f);
    }
    {
        SCOPED_TRACE("3.9 % stepped by 1.05 past the limit: kept");
        // Capacity at 3.9 %: m = 0.01 + 0.5 x 0.156 = 0.088 -> 140.8 kN.m;
        // 3 % over it steps by 1.05 to 4.095 %, past the limit.  The largest
        // arrangement within 4 % (12-T25, 3.68 %) is tried and falls short
        // too: the load fails with the stepped-up value past the limit.
        CheckLoad l = tension(100);
        l.MxRedAbs = 145.0f;
        TensionCheck t = held(3.9f);
        ChkBiaBen(book.is(), l, t);
        EXPECT_EQ(t.SectFailTen, 1);
        EXPECT_GT(t.SteelPctTen, 4.0f);
        EXPECT_LT(t.SteelPctTen, 4.4f);
        EXPECT_LT(t.MutX1, 145.0f);
        EXPECT_EQ(t.CandFailTen, 1);
    }
    {
        SCOPED_TRACE("cover ratio beyond the charts");
        CheckLoad l = tension(50);
        l.Px = l.Pz = 200;
        TensionCheck t = held(0.8f);
        ChkBiaBen(book.is(), l, t);
        EXPECT_EQ(t.SectFailTen, 1);
        EXPECT_FLOAT_EQ(t.SteelPctTen, 4.4f);
    }
}

TEST_F(ISTension, OtherCodesWriteNothing) {
    RunConstants k = book.is();
    k.DesignCode = 3;
    TensionCheck t = held(0.8f);
    t.MutX = -7;
    ChkBiaBen(k, tension(250), t);
    EXPECT_EQ(t.MutX, -7.0f);
    EXPECT_EQ(t.SteelPctTen, 0.8f);
    EXPECT_EQ(t.SectFailTen, 0);
}

TEST_F(ISTension, ItsOwnArrangementAndTheAdoptedOne) {
    TensionCheck t = held(1.5f);
    ChkBiaBen(book.is(), tension(250), t);
    ASSERT_EQ(t.SectFailTen, 0);
    EXPECT_EQ(t.BarsXTen, 4);
    EXPECT_EQ(t.BarsZTen, 4);
    EXPECT_EQ(t.NumBarsTen, 12);
    EXPECT_EQ(t.BarDiaTen, 16);
    EXPECT_NEAR(t.SteelPctTen, 1.508, 5e-4);
    // The chart pass took the compression bars (8 of 16); the check of the
    // bars as placed ends with the tension arrangement's own Puz: 12 of 16.
    EXPECT_EQ(t.NumBars, 8);
    EXPECT_NEAR(t.Asc, 2412.7, 0.05);
    EXPECT_EQ(t.LegsXTen, 4);

    const BarArrangement compression{16, 3, 3, 8, PercentOfBars(8, 16, 400, 400)};
    const BarArrangement tensionBars{t.BarDiaTen, t.BarsXTen, t.BarsZTen, t.NumBarsTen, t.SteelPctTen};
    const BarArrangement& adopted = SelBarArr(compression, tensionBars);
    EXPECT_EQ(adopted.NumBars, 12);
    EXPECT_EQ(adopted.BarsX, 4);
    // A tie keeps the compression arrangement; so does no tension arrangement.
    EXPECT_EQ(&SelBarArr(compression, compression), &compression);
    EXPECT_EQ(&SelBarArr(compression, BarArrangement{}), &compression);
}

// The tension check tries the largest arrangement within the limit as the
// compression check does: m = 0.01 + 0.5 p/fck gives 118.4 kN.m at 3.2 %,
// 133.8 at 3.68 % and 138.9 at 3.84 %.  Mut,x 131 steps 3.2 % by 1.2 to
// 3.84 %, whose arrangement (14-T25) passes 4 %: 12-T25 is tried and holds;
// 134 kN.m it cannot carry, and the load fails.
TEST_F(ISTension, AnArrangementPastTheLimitTriesTheLargestWithinIt) {
    struct Case {
        float mx;
        bool holds;
    };
    for (const Case& c : {Case{131, true}, Case{134, false}}) {
        SCOPED_TRACE(c.mx);
        CheckLoad l = tension(100);
        l.MxRedAbs = c.mx;
        TensionCheck t = held(3.2f);
        ChkBiaBen(book.is(), l, t);
        if (c.holds) {
            EXPECT_EQ(t.SectFailTen, 0);
            EXPECT_EQ(t.NumBarsTen, 12);
            EXPECT_EQ(t.BarDiaTen, 25.0f);
            EXPECT_NEAR(t.SteelPctTen, 3.68, 0.01);
            EXPECT_LT(t.InterSumTen, 1.0f);
        } else {
            EXPECT_EQ(t.SectFailTen, 1);
            EXPECT_EQ(t.CandFailTen, 1);
        }
    }
}

// Under a net tension the interaction is linear whatever Fuy/Pu: alpha n 1
// and the sum of the two ratios.
TEST_F(ISTension, TheInteractionIsLinear) {
    for (float pt : {100.0f, 1500.0f, 2800.0f}) {
        SCOPED_TRACE(pt);
        CheckLoad l = tension(pt);
        l.MxRedAbs = 60;
        l.MzRedAbs = 60;
        TensionCheck t = held(2.0f);
        ChkBiaBen(book.is(), l, t);
        EXPECT_EQ(t.AlphaNTen, 1.0f);
        EXPECT_GT(t.FuyPuTen, 0.0f);
        EXPECT_EQ(t.MutRatioXPow, t.MutRatioX);
        EXPECT_EQ(t.MutRatioZPow, t.MutRatioZ);
        EXPECT_EQ(t.InterSumTen, t.MutRatioX + t.MutRatioZ);
    }
}

TEST_F(ISTension, OnlyADiameterChangeRestarts) {
    // Bars of 16 at 1.9 % on 400 x 400: 16 bars, 5 a face at 76 mm; with a
    // minimum of 80 mm they step to 20 mm, and the check runs again.
    RunConstants k = book.is();
    k.BarSpaMin = 80;
    TensionCheck t = held(1.9f);
    ChkBiaBen(k, tension(250), t);
    EXPECT_EQ(t.SectFailTen, 0);
    EXPECT_EQ(t.BarDia, 20);
    EXPECT_EQ(t.BarDiaTen, 20);
    EXPECT_EQ(t.BarsChgTen, 0);  // the second arrangement kept 20 mm
    EXPECT_EQ(t.DPrime, 50.0f);  // worked again with the new bars
}

}  // namespace
}  // namespace kb::design
