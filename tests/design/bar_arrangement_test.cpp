// The main-bar arrangement: the diameter series, the face-pair arrangement
// of the EN check, the four-face arrangement of the IS checks, the tie
// legs, the limits, the ends of every loop, and the bar counts of steel that
// was itself worked out from whole bars (no bars added for rounding noise).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "design/calc/bar_arrangement.h"
#include "fixtures/design/check_book.h"

namespace kb::design {
namespace {

RunConstants constants(float spaMin, float spaMax, double restrained = 75.0) {
    RunConstants k;
    k.Cover = 40;
    k.DesignPI = ws::Pi();
    k.BarSpaMin = spaMin;
    k.BarSpaMax = spaMax;
    k.SteelPctMax = 4;
    k.RestrainedBarDistance = restrained;
    return k;
}

constexpr auto percentOf = fixtures::PercentOfBars;

// ---- the diameter series --------------------------------------------------------------------

TEST(BarDiameter, StepsThroughTheSeriesAndFailsBeyondIt) {
    struct Case {
        float in, out;
        std::int16_t failed;
    };
    const Case cases[] = {{12, 16, 0}, {16, 20, 0}, {20, 25, 0}, {25, 32, 0},
                          {32, 32, 1},  // no larger bar
                          {14, 14, 1},  // not in the series: cannot step either
                          {0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        float d = c.in;
        std::int16_t failed = 7;
        NexBarDia(d, failed);
        EXPECT_EQ(d, c.out);
        EXPECT_EQ(failed, c.failed);
    }
}

// ---- the LX and LZ face pairs -----------------------------------------------------------------

struct FacePairCase {
    const char* what;
    float spaMin, spaMax, pct;
    std::int16_t bars;  // expected on one face
    float dia;
    std::int16_t sectFail, countChg, diaChg;
};

TEST(FacePairs, OnA400SquareWith16mmBars) {
    // Corner bars 400 - 2 (40 + 8) = 304 mm apart.
    const FacePairCase cases[] = {
        {"0 %, wide limits", 75, 350, 0.0f, 2, 16, 0, 0, 0},
        {"0 %, 200 at most", 75, 200, 0.0f, 3, 16, 0, 1, 0},
        {"spacing at the maximum (152)", 75, 152, 0.0f, 3, 16, 0, 1, 0},
        {"spacing at the minimum (304)", 304, 350, 0.0f, 2, 16, 0, 0, 0},
        {"too close: a larger bar", 75, 350, percentOf(12, 16, 400, 400), 4, 20, 0, 1, 1},
        {"minimum above maximum: no bar fits", 300, 200, 0.0f, -1, 32, 1, 0, 0},
        {"no maximum spacing", 75, 0, 0.5f, 2, 16, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RunConstants k = constants(c.spaMin, c.spaMax);
        for (bool lxFaces : {true, false}) {
            BarFaces f;
            f.BarsX = f.BarsZ = 2;
            f.BarDia = 16;
            f.SteelPctX = f.SteelPctZ = c.pct;
            f.SectFail = f.BarDiaChg = f.BarsXChg = f.BarsZChg = 9;
            if (lxFaces) {
                ArrBarFac(k, 400, 400, f);
            } else {
                ArrBarFac2(k, 400, 400, f);
            }
            const std::int16_t bars = lxFaces ? f.BarsX : f.BarsZ;
            if (c.bars > 0) {
                EXPECT_EQ(bars, c.bars);
            }
            EXPECT_EQ(f.BarDia, c.dia);
            EXPECT_EQ(f.SectFail, c.sectFail);
            EXPECT_EQ(lxFaces ? f.BarsXChg : f.BarsZChg, c.countChg);
            EXPECT_EQ(f.BarDiaChg, c.diaChg);
            // The other pair's flag is not touched.
            EXPECT_EQ(lxFaces ? f.BarsZChg : f.BarsXChg, 9);
        }
    }
}

TEST(FacePairs, CountAtTheOtherPairsSpacing) {
    // LX 600, LZ 450: 3 bars on an LX face (spacing 250) give an LZ face
    // Floor(2 x 450 / 600 + 1) = 2; the converse Floor(1 x 600 / 450 + 1) = 2.
    const RunConstants k = constants(50, 400);
    BarFaces f;
    f.BarsX = f.BarsZ = 2;
    f.BarDia = 20;
    f.SteelPctX = percentOf(6, 20, 600, 450);
    f.SteelPctZ = percentOf(4, 20, 600, 450);
    ArrBarFac(k, 600, 450, f);
    EXPECT_EQ(f.BarsX, 3);
    EXPECT_EQ(f.BarsZFromX, 2);
    ArrBarFac2(k, 600, 450, f);
    EXPECT_EQ(f.BarsZ, 2);
    EXPECT_EQ(f.BarsXFromZ, 2);
    // 3 bars on an LZ face of a 600 x 600 section at 252 mm: 3 on an LX face.
    f.SteelPctZ = percentOf(6, 20, 600, 600);
    ArrBarFac2(k, 600, 600, f);
    EXPECT_EQ(f.BarsXFromZ, 3);
}

TEST(FacePairs, TheShareOfTheLargestSteelIsAcceptedUpToItsLimit) {
    // On 512 x 512 the LX faces' share of SteelPctMax is exactly half of it.
    RunConstants k = constants(50, 400);
    const float provided = percentOf(2 * 4, 25, 512, 512);  // 4 bars of 25 a face
    for (const auto& [max, fails] : {std::pair{2 * provided, 0}, std::pair{std::nextafter(2 * provided, 0.0f), 1}}) {
        k.SteelPctMax = max;
        BarFaces f;
        f.BarsX = 2;
        f.BarDia = 25;
        f.SteelPctX = provided;
        ArrBarFac(k, 512, 512, f);
        EXPECT_EQ(f.BarsX, 4);
        EXPECT_EQ(f.SectFail, fails) << max;
        // On failure the change flags stay 0, though the count changed.
        EXPECT_EQ(f.BarsXChg, fails ? 0 : 1);
    }
}

TEST(FacePairs, NoiseOfAPercentageOfWholeBarsAddsNoBar) {
    // Every section 200..1500 x 200..1500 and diameter, fed the 32-bit
    // percentage of its own n bars a face: the same bars come back.
    const RunConstants k = constants(0, 10000);
    int checked = 0;
    for (int lx = 200; lx <= 1500; lx += 50) {
        for (int lz = 200; lz <= 1500; lz += 50) {
            for (float d : BarDiameterSeries) {
                for (std::int16_t n = 2; n <= 20; ++n) {
                    BarFaces f;
                    f.BarsX = n;
                    f.BarDia = d;
                    f.SteelPctX = percentOf(2.0 * n, d, static_cast<float>(lx), static_cast<float>(lz));
                    BarFaces before = f;
                    RunConstants big = k;
                    big.SteelPctMax = 100;
                    ArrBarFac(big, static_cast<float>(lx), static_cast<float>(lz), f);
                    ASSERT_EQ(f.BarsX, n) << lx << " x " << lz << ", " << d << " mm, " << n << " a face";
                    ASSERT_EQ(f.BarDia, before.BarDia);
                    ASSERT_EQ(f.BarsXChg, 0);
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 27 * 27 * 5 * 19);
}

TEST(FacePairs, FiveBarsOf16AFaceAreKept) {
    // 1.2566371 % from the bars themselves, not 1.2566 %.
    const RunConstants k = constants(75, 200);
    BarFaces f;
    f.BarsX = 5;
    f.BarDia = 16;
    f.SteelPctX = percentOf(10, 16, 400, 400);
    EXPECT_FLOAT_EQ(f.SteelPctX, 1.2566371f);
    ArrBarFac(k, 400, 400, f);
    EXPECT_EQ(f.BarsX, 5);
    EXPECT_EQ(f.BarDia, 16);
    EXPECT_EQ(f.BarDiaChg, 0);
}

// ---- the four faces ---------------------------------------------------------------------------------

struct FourFaces {
    float pt;
    std::int16_t barsX = 2, barsZ = 2;
    std::int16_t adjX = -1, adjZ = -1, baseX = -1, baseZ = -1, totX = -1, totZ = -1, legsX = -1, legsZ = -1;
    float dia = 16;
    std::int16_t barsChg = 9, diaChg = 9, fail = 9;
    void arrange(const RunConstants& k, float LZ, float LX) {
        ArrMaiBar(k, LZ, LX, pt, barsX, barsZ, adjX, adjZ, baseX, baseZ, totX, totZ, dia, legsX, legsZ, barsChg,
                  diaChg, fail);
    }
    int total() const { return 2 * (barsX + barsZ) - 4; }
};

TEST(FourFaces, DistributionOverTheFaces) {
    struct Case {
        const char* what;
        float LX, LZ, pct;
        std::int16_t barsX, barsZ;
    };
    const Case cases[] = {
        {"0 % on a square: 2 a face", 400, 400, 0.0f, 2, 2},
        {"0 % on LX 600 x LZ 400: the LZ faces raised to 2", 600, 400, 0.0f, 3, 2},
        {"1.0 %: 8 bars, 3 a face", 400, 400, 1.0f, 3, 3},
        {"0.7 %: 6 bars, 3 on the LX faces", 400, 400, 0.7f, 3, 2},
    };
    const RunConstants k = constants(50, 1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FourFaces f{c.pct};
        f.arrange(k, c.LZ, c.LX);
        EXPECT_EQ(f.fail, 0);
        EXPECT_EQ(f.barsX, c.barsX);
        EXPECT_EQ(f.barsZ, c.barsZ);
        EXPECT_EQ(f.dia, 16);
        EXPECT_FLOAT_EQ(f.pt, percentOf(f.total(), 16, c.LX, c.LZ));
    }
}

TEST(FourFaces, ISArrangementsAndTheirLegs) {
    // Spacing 75..200, restrained-bar distance 75 (IS).
    struct Case {
        float pct;
        std::int16_t bars, perFace;
        float provided;
        std::int16_t legs, single, paired;
    };
    const Case cases[] = {{1.0f, 8, 3, 1.005f, 3, 1, 2}, {1.5f, 12, 4, 1.508f, 4, 0, 4}};
    const RunConstants k = constants(75, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pct);
        FourFaces f{c.pct};
        f.arrange(k, 400, 400);
        EXPECT_EQ(f.fail, 0);
        EXPECT_EQ(f.total(), c.bars);
        EXPECT_EQ(f.barsX, c.perFace);
        EXPECT_EQ(f.barsZ, c.perFace);
        EXPECT_NEAR(f.pt, c.provided, 5e-4);
        EXPECT_EQ(f.barsChg, 1);  // from 4 bars
        EXPECT_EQ(f.diaChg, 0);
        EXPECT_EQ(f.legsX, c.legs);
        EXPECT_EQ(f.legsZ, c.legs);
        EXPECT_EQ(f.totX, c.legs);
        EXPECT_EQ(f.adjX, c.single);
        EXPECT_EQ(f.baseX, c.paired);
        EXPECT_EQ(f.adjZ, c.single);
        EXPECT_EQ(f.baseZ, c.paired);
    }
}

TEST(FourFaces, TenBarsOf16FromTheirOwnPercentageStayTen) {
    const RunConstants k = constants(75, 200);
    FourFaces f{percentOf(10, 16, 400, 400)};
    f.barsX = 4;
    f.barsZ = 3;
    f.arrange(k, 400, 400);
    EXPECT_EQ(f.total(), 10);
    EXPECT_EQ(f.barsX, 4);
    EXPECT_EQ(f.barsZ, 3);
    EXPECT_EQ(f.barsChg, 0);
    EXPECT_EQ(f.diaChg, 0);
}

TEST(FourFaces, EvenCountOfAPercentageOfWholeBarsIsThatCount) {
    // The even-count step: the required area from the 32-bit percentage of N
    // bars, as the arrangement forms it, rounded up to an even count.
    const double pi = ws::Pi();
    for (int lx = 200; lx <= 1500; lx += 50) {
        for (int lz = 200; lz <= 1500; lz += 50) {
            const float LX = static_cast<float>(lx), LZ = static_cast<float>(lz);
            for (float d : BarDiameterSeries) {
                const float a = static_cast<float>(pi * std::pow(static_cast<double>(d), 2) / 4.0);
                for (int n = 4; n <= 40; n += 2) {
                    const float pt = percentOf(n, d, LX, LZ);
                    const float asReq = static_cast<float>((pt * LZ * LX) / 100.0);
                    ASSERT_EQ(CeilCount(asReq / static_cast<double>(a), 2.0), n) << lx << " x " << lz << ", " << d;
                }
            }
        }
    }
}

TEST(FourFaces, BarCountsRoundedUpOutsideTheNoise) {
    EXPECT_EQ(CeilCount(8.0000018, 2), 8);  // 2.3e-7 above: noise
    EXPECT_EQ(CeilCount(8.00008, 2), 10);   // 1e-5 above: a real shortfall
    EXPECT_EQ(CeilCount(7.2, 2), 8);
    EXPECT_EQ(CeilCount(3.0000006, 1), 3);
    EXPECT_EQ(CeilCount(3.01, 1), 4);
    EXPECT_EQ(CeilCount(0.0, 1), 0);
}

TEST(FourFaces, ProvidedSteelAcceptedUpToTheMaximum) {
    RunConstants k = constants(50, 1000);
    FourFaces probe{1.0f};
    probe.arrange(k, 400, 400);
    ASSERT_EQ(probe.fail, 0);
    for (const auto& [max, fails] : {std::pair{probe.pt, 0}, std::pair{std::nextafter(probe.pt, 0.0f), 1}}) {
        k.SteelPctMax = max;
        FourFaces f{1.0f};
        f.arrange(k, 400, 400);
        EXPECT_EQ(f.fail, fails);
        EXPECT_EQ(f.pt, probe.pt);  // written before the test
        EXPECT_EQ(f.barsChg, 1);    // flags on the failure path too
    }
}

TEST(FourFaces, NoLargerBarEndsTheArrangementAndKeepsThePercentage) {
    // Minimum above maximum: no spacing is acceptable, the diameter steps to 32.
    const RunConstants k = constants(300, 200);
    FourFaces f{1.0f};
    f.arrange(k, 400, 400);
    EXPECT_EQ(f.fail, 1);
    EXPECT_EQ(f.dia, 32);
    EXPECT_EQ(f.diaChg, 1);
    EXPECT_EQ(f.pt, 1.0f);  // step 7 never reached
    // A diameter outside the series ends the same way, at once.
    FourFaces g{1.0f};
    g.dia = 14;
    g.arrange(k, 400, 400);
    EXPECT_EQ(g.fail, 1);
    EXPECT_EQ(g.dia, 14);
    EXPECT_EQ(g.diaChg, 0);
    // No maximum spacing at all.
    FourFaces h{1.0f};
    h.arrange(constants(75, 0), 400, 400);
    EXPECT_EQ(h.fail, 1);
    EXPECT_EQ(h.barsChg, 0);
}

// ---- arrangements asked for again ------------------------------------------------------------------

void expectSame(const FourFaces& a, const FourFaces& b) {
    EXPECT_EQ(std::memcmp(&a.pt, &b.pt, sizeof a.pt), 0);
    EXPECT_EQ(std::memcmp(&a.dia, &b.dia, sizeof a.dia), 0);
    const std::int16_t ints[][2] = {{a.barsX, b.barsX}, {a.barsZ, b.barsZ}, {a.adjX, b.adjX},   {a.adjZ, b.adjZ},
                                    {a.baseX, b.baseX}, {a.baseZ, b.baseZ}, {a.totX, b.totX},   {a.totZ, b.totZ},
                                    {a.legsX, b.legsX}, {a.legsZ, b.legsZ}, {a.barsChg, b.barsChg},
                                    {a.diaChg, b.diaChg}, {a.fail, b.fail}};
    for (const auto& p : ints) EXPECT_EQ(p[0], p[1]);
}

// A check asks for the same arrangements load after load; the answer to a
// repeated request is the first one's, on every path (passed, failed before
// the legs, a larger diameter), and a request that differs in anything it
// reads, the run's constants included, is worked out afresh.
TEST(Repeated, FourFacesGiveTheFirstAnswerAgain) {
    struct Case {
        const char* what;
        float spaMin, spaMax, pct, LZ, LX, dia;
        std::int16_t barsX, barsZ, crossTies;
    };
    const Case cases[] = {
        {"passes with legs", 75, 200, 1.0f, 400, 400, 16, 2, 2, 0},
        {"cross ties", 75, 200, 1.0f, 400, 400, 16, 2, 2, 1},
        {"a larger bar", 75, 200, 3.9f, 300, 300, 12, 2, 2, 0},
        {"above the steel limit: no legs", 75, 200, 6.0f, 400, 400, 16, 3, 3, 0},
        {"no spacing acceptable: no legs", 300, 200, 1.0f, 400, 400, 16, 2, 2, 0},
        {"starting from other bars", 75, 200, 1.2f, 450, 600, 16, 4, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunConstants k = constants(c.spaMin, c.spaMax);
        k.CrossTies = c.crossTies;
        FourFaces first{c.pct, c.barsX, c.barsZ};
        first.dia = c.dia;
        first.arrange(k, c.LZ, c.LX);
        FourFaces again{c.pct, c.barsX, c.barsZ};
        again.dia = c.dia;
        again.arrange(k, c.LZ, c.LX);
        expectSame(first, again);
        // Legs a failing arrangement does not reach keep what they held.
        if (first.fail == 1) {
            EXPECT_EQ(again.adjX, -1);
            EXPECT_EQ(again.legsZ, -1);
        }
        // Another restrained-bar distance changes the legs of the same bars.
        RunConstants other = k;
        other.RestrainedBarDistance = 1000;
        FourFaces wide{c.pct, c.barsX, c.barsZ};
        wide.dia = c.dia;
        wide.arrange(other, c.LZ, c.LX);
        FourFaces fresh{c.pct, c.barsX, c.barsZ};
        fresh.dia = c.dia;
        fresh.arrange(other, c.LZ, c.LX);
        expectSame(wide, fresh);
    }
}

TEST(Repeated, FacePairsGiveTheFirstAnswerAgain) {
    const RunConstants k = constants(75, 200);
    for (float pct : {0.3f, 0.9f, 1.7f, 2.5f}) {
        for (float dia : {12.0f, 16.0f, 25.0f}) {
            SCOPED_TRACE(testing::Message() << pct << " % of " << dia);
            BarFaces first;
            first.SteelPctX = first.SteelPctZ = pct;
            first.BarsX = first.BarsZ = 2;
            first.BarsZFromX = first.BarsXFromZ = -1;
            first.BarDia = dia;
            BarFaces again = first;
            ArrBarFac(k, 500, 350, first);
            ArrBarFac2(k, 500, 350, first);
            ArrBarFac(k, 500, 350, again);
            ArrBarFac2(k, 500, 350, again);
            EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0);
        }
    }
}

TEST(Repeated, AnArrangementWhoseStepFailsFailsAgainAndIsLoggedAgain) {
    const RunConstants k = constants(75, 200);
    ErrorLog::clear();
    FourFaces first{3e38f};
    first.arrange(k, 400, 400);
    const std::size_t logged = ErrorLog::entries().size();
    ASSERT_GT(logged, 0u);
    FourFaces again{3e38f};
    again.arrange(k, 400, 400);
    EXPECT_EQ(ErrorLog::entries().size(), 2 * logged);
    expectSame(first, again);
    ErrorLog::clear();
}

// ---- tie legs ------------------------------------------------------------------------------------------

TEST(TieLegs, CornerAndAlternateBarsByCount) {
    // Spacing within the restrained-bar distance.
    const std::int16_t expected[][3] = {
        // bars, legs, single
        {2, 2, 0},  {3, 2, 0},  {4, 4, 0},  {5, 3, 1},  {6, 4, 0},   {7, 4, 0},
        {8, 6, 0},  {9, 5, 1},  {10, 6, 0}, {11, 6, 0}, {12, 8, 0},  {13, 7, 1},
    };
    const RunConstants k = constants(50, 1000, 150.0);
    for (const auto& e : expected) {
        SCOPED_TRACE(e[0]);
        std::int16_t adjX, adjZ, baseX, baseZ, totX, totZ, legsX, legsZ;
        CalRouVal(k, 10.0f * (e[0] - 1), 10.0f * (e[0] - 1), e[0], e[0], adjX, adjZ, baseX, baseZ, totX, totZ, legsX,
                  legsZ);
        EXPECT_EQ(totX, e[1]);
        EXPECT_EQ(legsX, e[1]);
        EXPECT_EQ(adjX, e[2]);
        EXPECT_EQ(baseX, e[1] - e[2]);
        EXPECT_EQ(baseX % 2, 0);
        EXPECT_EQ(totZ, e[1]);
    }
}

TEST(TieLegs, EveryBarBeyondTheRestrainedDistanceAndCrossTies) {
    struct Case {
        float spacing;
        std::int16_t crossTies, legs, single, paired;
    };
    // 5 bars on an LZ face, limit 75.
    const Case cases[] = {{75, 0, 3, 1, 2}, {76, 0, 5, 1, 4}, {75, 1, 3, 1, 2}, {76, 1, 5, 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spacing << " cross ties " << c.crossTies);
        RunConstants k = constants(50, 1000, 75.0);
        k.CrossTies = c.crossTies;
        std::int16_t adjX, adjZ, baseX, baseZ, totX, totZ, legsX, legsZ;
        CalRouVal(k, 4 * c.spacing, 300.0f, 2, 5, adjX, adjZ, baseX, baseZ, totX, totZ, legsX, legsZ);
        EXPECT_EQ(legsX, c.legs);
        EXPECT_EQ(adjX, c.single);
        EXPECT_EQ(baseX, c.paired);
        // 2 bars on an LX face: 2 legs parallel to LZ (0 single; with cross ties 0).
        EXPECT_EQ(legsZ, 2);
        EXPECT_EQ(adjZ, 0);
    }
}

// A face count whose spacing cannot be formed (one bar: a division by zero;
// the least 16-bit count: n - 1 overflows) logs the spacing step once a call
// and counts the legs from a spacing of 0.
TEST(TieLegs, ASpacingThatCannotBeFormedIsLoggedAndCountsFromZero) {
    struct Case {
        std::int16_t bars;
        std::int32_t error;
        std::int16_t legs, single;
    };
    const Case cases[] = {{1, err::DivisionByZero, 1, 1}, {-32768, err::Overflow, -16382, 0}};
    const RunConstants k = constants(50, 1000, 150.0);
    for (const auto& c : cases) {
        for (int call = 0; call < 2; ++call) {
            SCOPED_TRACE(testing::Message() << c.bars << " bars, call " << call);
            ErrorLog::clear();
            std::int16_t adjX, adjZ, baseX, baseZ, totX, totZ, legsX, legsZ;
            CalRouVal(k, 300.0f, 300.0f, 3, c.bars, adjX, adjZ, baseX, baseZ, totX, totZ, legsX, legsZ);
            ASSERT_EQ(ErrorLog::entries().size(), 1u);
            EXPECT_EQ(ErrorLog::entries()[0].procedure, "CalRouVal");
            EXPECT_EQ(ErrorLog::entries()[0].step, "spacing");
            EXPECT_EQ(ErrorLog::entries()[0].number, c.error);
            EXPECT_EQ(legsX, c.legs);
            EXPECT_EQ(adjX, c.single);
            EXPECT_EQ(legsZ, 2);  // 3 bars 150 apart, not beyond the distance: the corners
        }
    }
    ErrorLog::clear();
}

}  // namespace
}  // namespace kb::design
