// Ties and shear of all candidates: the governing shear pairs, the EN
// detailing ties and the resistance of cl. 6.2.2(1) over every load, the
// IS 456 design along each direction with IS 456 Tables 19 and 20 (nominal
// links, shear reinforcement at the tie grade, the spacing reduced and then
// the diameter stepped, the ends of the loop), and the IE end zone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/single.h"
#include "design/calc/ties_shear.h"
#include "fixtures/design/check_book.h"

namespace kb::design {
namespace {

using fixtures::CheckBook;

// A per-load array of nodes x load combinations, index 0 unused.
struct Grid {
    int nodes, lcs;
    std::vector<float> v;
    Grid(int n, int c, float fill = 0) : nodes(n), lcs(c), v(static_cast<size_t>((n + 1) * (c + 1)), fill) {}
    float& at(int n, int c) { return v[static_cast<size_t>(n * (lcs + 1) + c)]; }
    LoadArray view() const { return {v.data(), lcs + 1, 1}; }
};

struct Loads {
    Grid fx, fz, fy;
    Loads(int n, int c) : fx(n, c), fz(n, c), fy(n, c) {}
    ShearLoads view() const {
        return {static_cast<std::int16_t>(fx.nodes), static_cast<std::int16_t>(fx.lcs), fx.view(), fz.view(),
                fy.view()};
    }
};

TEST(TieDiameter, StepsThroughTheSeries) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{8, 10}, {10, 12}, {12, 16}, {16, 16}, {20, 20}, {6, 6}};
    for (const auto& c : cases) {
        float d = c.in;
        NexTieDia(d);
        EXPECT_EQ(d, c.out) << c.in;
    }
}

TEST(TieDiameter, ConfiningHoopCap) {
    struct Case {
        float px, pz, cap;
    };
    const Case cases[] = {{400, 400, 100}, {300, 500, 75}, {200, 200, 75}, {600, 500, 100}, {350, 900, 87.5f}};
    for (const auto& c : cases) EXPECT_EQ(ConfiningHoopCap(c.px, c.pz), c.cap) << c.px << " x " << c.pz;
}

TEST(GoverningShear, FirstLargestInTableOrder) {
    RunConstants k;
    k.DesignCode = 1;  // no design: only the pairs
    {
        Loads l(3, 4);
        for (auto& x : l.fx.v) x = 5;
        for (auto& x : l.fz.v) x = 5;
        TieDesign out;
        DesLatTie(k, l.view(), {}, out);
        EXPECT_EQ(out.ShXNodeIdx, 1);
        EXPECT_EQ(out.ShXLcIdx, 1);
        EXPECT_EQ(out.ShZNodeIdx, 1);
        EXPECT_EQ(out.ShZLcIdx, 1);
        EXPECT_EQ(out.VuX, 5.0f);
    }
    {
        Loads l(3, 4);
        l.fx.at(2, 3) = 9;
        l.fx.at(3, 1) = 9;  // as large, later: not taken
        l.fz.at(1, 4) = 7;
        l.fz.at(3, 4) = 7.5f;
        TieDesign out;
        DesLatTie(k, l.view(), {}, out);
        EXPECT_EQ(out.ShXNodeIdx, 2);
        EXPECT_EQ(out.ShXLcIdx, 3);
        EXPECT_EQ(out.VuX, 9.0f);
        EXPECT_EQ(out.ShZNodeIdx, 3);
        EXPECT_EQ(out.ShZLcIdx, 4);
        EXPECT_EQ(out.VuZ, 7.5f);
    }
}

// ---- EN ---------------------------------------------------------------------------------------------

class ENTies : public ::testing::Test {
protected:
    // C30: fcd 20.
    RunConstants en() {
        RunConstants k = book.en();
        k.Fck = 30;
        k.Fcd = 20;
        return k;
    }
    // One candidate over its own d' and NEd grids.
    TieCandidate candidate(float px, float pz, float barDia, std::int16_t barsPerFace, float dPrime,
                           const Grid& nEd) {
        TieCandidate c;
        c.Px = px;
        c.Pz = pz;
        c.Ag = px * pz;
        c.TieDiaStart = 8;
        c.BarDia = barDia;
        c.BarsX = c.BarsZ = barsPerFace;
        c.LegsX = c.LegsZ = 2;
        c.DPrime = dPrime;
        c.NEd = nEd.view();
        return c;
    }
    CheckBook book;
};

TEST_F(ENTies, DetailingTiesOfTheHandCase) {
    // min(500, 400, 20 x 16, 400) = 320: 300 in the middle, Floor(192, 25) = 175 at the ends.
    const float dp = 48;
    Grid n(1, 1, 500);
    Loads l(1, 1);
    TieCandidate c = candidate(500, 400, 16, 3, dp, n);
    c.TieDiaStart = 10;
    TieDesign out;
    DesLatTie(en(), l.view(), {&c, 1}, out);
    EXPECT_EQ(c.TieSpaMidX, 300);
    EXPECT_EQ(c.TieSpaMidZ, 300);
    EXPECT_EQ(c.TieSpaEndX, 175);
    EXPECT_EQ(c.TieSpaEndZ, 175);
    EXPECT_EQ(c.TieDiaX, 10);
    EXPECT_EQ(c.TieDiaZ, 10);
    EXPECT_EQ(c.CandFail, 0);
}

// The page's largest tie spacing caps both zones; the end zone takes 0.6
// of the code's limit scl,tmax, not of the capped middle spacing.
// 400 x 400, 12 mm bars, step 25: scl,tmax = min(400, 400, 240, 400) = 240.
TEST_F(ENTies, TheTypedMaximumCapsBothZones) {
    struct Case {
        float typed, mid, end;
    };
    const Case cases[] = {
        {0, 225, 125},    // none typed: the code's limits alone
        {300, 225, 125},  // above the code's limit
        {240, 225, 125},  // equal to it
        {150, 150, 125},  // the middle zone at 150; the end zone at 0.6 x 240 = 144, say 125
        {140, 125, 125},  // both zones: Floor(140, 25) = 125
        {110, 100, 100},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.typed);
        Grid n(1, 1, 600);
        Loads l(1, 1);
        TieCandidate c = candidate(400, 400, 12, 3, 46, n);
        RunConstants k = en();
        k.TieSpaMax = t.typed;
        TieDesign out;
        DesLatTie(k, l.view(), {&c, 1}, out);
        EXPECT_EQ(c.TieSpaMidX, t.mid);
        EXPECT_EQ(c.TieSpaMidZ, t.mid);
        EXPECT_EQ(c.TieSpaEndX, t.end);
        EXPECT_EQ(c.TieSpaEndZ, t.end);
    }
}

TEST_F(ENTies, ShearResistanceOfTheConcrete) {
    struct Case {
        const char* what;
        float dPrime, barDia;
        std::int16_t bars;
        float nEd, vEd;
        double d, rho, k, sigma, vrdc;
        std::int16_t fails;
    };
    const Case cases[] = {
        {"2 of 16, NEd 800 (sigma_cp capped at 0.2 fcd)", 48, 16, 2, 800, 140, 352, 0.00286, 1.754, 4.0, 147.17, 0},
        {"the same under 150 kN", 48, 16, 2, 800, 150, 352, 0.00286, 1.754, 4.0, 147.17, 1},
        {"3 of 20, NEd 400 (first term governs)", 50, 20, 3, 400, 100, 350, 0.00673, 1.756, 2.5, 132.83, 0},
        {"2 of 16 in tension, NEd -200", 48, 16, 2, -200, 30, 352, 0.00286, 1.754, -1.25, 36.29, 0},
        {"2 of 16, NEd 0", 48, 16, 2, 0, 62.69f, 352, 0.00286, 1.754, 0.0, 62.69, 0},
        {"2 of 16, NEd 0, just above", 48, 16, 2, 0, 62.7f, 352, 0.00286, 1.754, 0.0, 62.69, 1},
        // A tension takes the concrete's resistance away, never below 0: a
        // load without shear holds, any shear fails.
        {"2 of 16, NEd -1000, no shear", 48, 16, 2, -1000, 0, 352, 0.00286, 1.754, -6.25, 0, 0},
        {"2 of 16, NEd -1000, 1 kN", 48, 16, 2, -1000, 1, 352, 0.00286, 1.754, -6.25, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const float dp = c.dPrime;
        Grid n(1, 1, c.nEd);
        Loads l(1, 1);
        l.fx.at(1, 1) = c.vEd;
        TieCandidate t = candidate(400, 400, c.barDia, c.bars, dp, n);
        TieDesign out;
        DesLatTie(en(), l.view(), {&t, 1}, out);
        EXPECT_EQ(t.CandFail, c.fails);
        EXPECT_EQ(t.EffDepX, c.d);
        EXPECT_NEAR(t.RhoLX, c.rho, 5e-6);
        EXPECT_NEAR(t.KShX, c.k, 5e-4);
        EXPECT_NEAR(t.SigmaCpX, c.sigma, 1e-6);
        EXPECT_FLOAT_EQ(t.VRdcX, static_cast<float>(c.vrdc));
        EXPECT_EQ(t.VEdX, c.vEd);
        EXPECT_EQ(t.ShNodeX, 1);
        EXPECT_EQ(t.ShLcX, 1);
        // No shear along LZ: the same resistance, no failure from it.
        EXPECT_FLOAT_EQ(t.VRdcZ, static_cast<float>(c.vrdc));
        EXPECT_EQ(t.VEdZ, 0.0f);
    }
}

TEST_F(ENTies, ATensionLoadBelowTheLargestShearCanGovern) {
    // Load 1: the largest shear, 140 kN under 800 kN (VRd,c 147.17): passes.
    // Load 2: 100 kN under a tension of 200 kN (VRd,c 36.29): fails.
    const float dp = 48;
    Grid n(1, 2);
    n.at(1, 1) = 800;
    n.at(1, 2) = -200;
    Loads l(1, 2);
    l.fx.at(1, 1) = 140;
    l.fx.at(1, 2) = 100;
    TieCandidate t = candidate(400, 400, 16, 2, dp, n);
    TieDesign out;
    DesLatTie(en(), l.view(), {&t, 1}, out);
    EXPECT_EQ(out.ShXLcIdx, 1);
    EXPECT_EQ(out.VuX, 140.0f);
    EXPECT_EQ(t.CandFail, 1);
    EXPECT_EQ(t.ShLcX, 2);  // the load with the largest VEd / VRd,c
    EXPECT_FLOAT_EQ(t.VRdcX, 36.29f);
    EXPECT_EQ(t.NEdShX, -200.0f);
}

// The load closest to its resistance governs, not the largest shear: LC 1
// carries 68.5 kN under 96 kN of compression (VRd,c 75.36, 0.909), LC 2
// 45 kN under 104 kN of tension (VRd,c 48.96, 0.919).  Between equal ratios
// the larger VEd, then the first load.
TEST_F(ENTies, TheLoadClosestToItsResistanceGoverns) {
    struct Case {
        const char* what;
        float vEd1, nEd1, vEd2, nEd2;
        std::int16_t lc;
        float vRdc;
    };
    const Case cases[] = {
        {"the smaller shear nearer its resistance", 68.5f, 96, 45, -104, 2, 48.96f},
        {"the larger shear nearer its resistance", 68.5f, 96, 40, -104, 1, 75.36f},
        {"both beyond no resistance at all: the larger VEd", 10, -1000, 20, -1000, 2, 0},
        {"the same load twice: the first", 30, 0, 30, 0, 1, 62.69f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid n(1, 2);
        n.at(1, 1) = c.nEd1;
        n.at(1, 2) = c.nEd2;
        Loads l(1, 2);
        l.fx.at(1, 1) = c.vEd1;
        l.fx.at(1, 2) = c.vEd2;
        TieCandidate t = candidate(400, 400, 16, 2, 48, n);
        TieDesign out;
        DesLatTie(en(), l.view(), {&t, 1}, out);
        EXPECT_EQ(out.ShXLcIdx, c.vEd1 >= c.vEd2 ? 1 : 2);  // the largest shear of the run
        EXPECT_EQ(t.ShNodeX, 1);
        EXPECT_EQ(t.ShLcX, c.lc);
        EXPECT_FLOAT_EQ(t.VRdcX, c.vRdc);
        EXPECT_EQ(t.VEdX, c.lc == 1 ? c.vEd1 : c.vEd2);
    }
}

TEST_F(ENTies, FailedCandidatesAreSkippedAndUntouched) {
    const float dp = 48;
    Grid n(1, 1, 0);
    Loads l(1, 1);
    l.fx.at(1, 1) = 10;
    TieCandidate both[] = {candidate(400, 400, 16, 2, dp, n), candidate(400, 400, 16, 2, dp, n)};
    both[0].CandFail = 1;
    both[0].TieSpaMidX = -1;
    TieDesign out;
    DesLatTie(en(), l.view(), both, out);
    EXPECT_EQ(both[0].TieSpaMidX, -1.0f);
    EXPECT_EQ(both[0].TieDiaX, 0.0f);
    EXPECT_EQ(both[0].VRdcX, 0.0f);
    EXPECT_EQ(both[1].CandFail, 0);
    EXPECT_EQ(both[1].TieSpaMidX, 300.0f);
    EXPECT_FLOAT_EQ(both[1].VRdcX, 62.69f);
}

// ---- IS and IE --------------------------------------------------------------------------------------

class ISTies : public ::testing::Test {
protected:
    void SetUp() override { book.shearTables(); }
    // 600 x 600, 2 bars of 12 on a face (pt below 0.15), 2 legs of 8.
    TieCandidate candidate(float dPrime, float side = 600) {
        TieCandidate c;
        c.Px = c.Pz = side;
        c.Ag = side * side;
        c.TieDiaStart = 8;
        c.BarDia = 12;
        c.BarsX = c.BarsZ = 2;
        c.LegsX = c.LegsZ = 2;
        c.DPrime = dPrime;
        c.TieSpaMidX = c.TieSpaMidZ = 300;
        return c;
    }
    TieCandidate run(RunConstants k, float vu, float fy = 0, float spacing = 300) {
        Loads l(1, 1);
        l.fx.at(1, 1) = vu;
        l.fy.at(1, 1) = fy;
        TieCandidate c = candidate(dp);
        c.TieSpaMidX = c.TieSpaMidZ = spacing;
        DesLatTie(k, l.view(), {&c, 1}, out);
        return c;
    }
    CheckBook book;
    float dp = 46;  // 40 + 12 / 2: d = 554
    TieDesign out;
};

TEST_F(ISTies, StressAboveTheMaximumFails) {
    // tau_c,max of M25: 3.1; 1000 Vu / (600 x 554) = 3.1 at Vu = 1030.4.
    const TieCandidate at = run(book.is(), 1030.0f), above = run(book.is(), 1031.0f);
    EXPECT_FLOAT_EQ(out.TauCMax, 3.1f);
    EXPECT_EQ(at.CandFail, 0);  // 16 mm ties at 50 mm carry it
    EXPECT_EQ(at.TieDiaX, 16.0f);
    EXPECT_EQ(at.TieSpaMidX, 50.0f);
    EXPECT_EQ(above.CandFail, 1);
    EXPECT_EQ(above.TieDiaX, 8.0f);
    EXPECT_EQ(above.TieSpaMidX, 300.0f);
}

TEST_F(ISTies, NominalLinksWhereTheStressIsCarriedByTheConcrete) {
    // pt 0.068 is read at 0.15: tau_c = 0.29, delta 1 without axial load.
    // Nominal spacing 2.5 x 100.53 x 0.87 x 415 / 600 = 151.2: 300 comes
    // down to 150.  A stress just above tau_ce needs reinforcement for a
    // shear the concrete nearly carries: 300 stays (no minimum-steel cap).
    float vu = 96.0f;
    for (; sng(1000.0 * vu / mulS(600.0f, 554.0f)) < 0.29f; vu = std::nextafter(vu, 1e9f)) {
    }
    ASSERT_EQ(sng(1000.0 * vu / mulS(600.0f, 554.0f)), 0.29f);
    const TieCandidate equal = run(book.is(), vu);
    EXPECT_FLOAT_EQ(equal.PtShX, 0.15f);
    EXPECT_FLOAT_EQ(equal.TauCX, 0.29f);
    EXPECT_EQ(equal.DeltaX, 1.0f);
    EXPECT_EQ(equal.TauCeX, 0.29f);
    EXPECT_EQ(equal.VuStressX, 0.29f);
    EXPECT_EQ(equal.TieSpaMidX, 150.0f);
    EXPECT_EQ(equal.TieSpaEndX, 150.0f);  // IS: the ends as the middle
    EXPECT_EQ(equal.EffDepX, 554.0f);
    const TieCandidate above = run(book.is(), std::nextafter(vu, 1e9f) + 0.001f);
    EXPECT_GT(above.VuStressX, above.TauCeX);
    EXPECT_EQ(above.TieSpaMidX, 300.0f);
    EXPECT_EQ(above.CandFail, 0);
}

TEST_F(ISTies, AxialLoadEnhancesTauC) {
    struct Case {
        float fy, enh, delta;
    };
    // 1 + 3000 Pu / (360000 x 25).
    const Case cases[] = {{-500, 1.0f, 1.0f}, {0, 1.0f, 1.0f}, {900, 1.3f, 1.3f}, {3000, 2.0f, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fy);
        const TieCandidate t = run(book.is(), 50, c.fy);
        EXPECT_FLOAT_EQ(t.EnhFacX, c.enh);
        EXPECT_FLOAT_EQ(t.DeltaX, c.delta);
        EXPECT_FLOAT_EQ(t.TauCeX, mulS(t.DeltaX, 0.29f));
    }
}

TEST_F(ISTies, TieGradeSetsTheSpacing) {
    // Main steel Fe 500 in both; ties Fe 415 or Fe 500.
    RunConstants k = book.is();
    k.Fy = 500;
    struct Case {
        float fyTie, vu, spacing;
    };
    // Nominal: 2.5 Asv 0.87 fy / 600 with fy = min(FyTie, 415) (IS 456
    // cl. 26.5.1.6): 151.2 for both.
    // Reinforcement, Vu 250: Vus = 250000 - 0.29 x 600 x 554 = 153604 N;
    // 0.87 FyTie Asv d / Vus = 130.9 (415) or 157.7 (500).
    const Case cases[] = {{415, 50, 150}, {500, 50, 150}, {415, 250, 125}, {500, 250, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fyTie << " at " << c.vu);
        k.FyTie = c.fyTie;
        EXPECT_EQ(run(k, c.vu).TieSpaMidX, c.spacing);
    }
}

TEST_F(ISTies, TiesThatCannotBeMadeCloseEnoughFailTheCandidate) {
    // 1200 x 1200 (d = 1154) with one leg: Vu 4200 needs
    // 0.87 x 415 x Asv x 1154 / (4200000 - 0.29 x 1200 x 1154) < 50 mm
    // even of a 20 mm tie.
    struct Case {
        const char* what;
        float start, step, vu;
        std::int16_t fails;
        float dia, spacing;
    };
    const Case cases[] = {
        {"8 mm steps to 16 and still falls short", 8, 25, 4200, 1, 16, 50},
        {"20 mm cannot step", 20, 25, 4200, 1, 20, 50},
        {"14 mm is not in the series", 14, 25, 4200, 1, 14, 50},
        {"no spacing step: the diameter steps", 8, 0, 491.6f, 0, 10, 300},
        {"no spacing step and no larger tie", 16, 0, 4200, 1, 16, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunConstants k = book.is();
        k.TieSpaStep = c.step;
        Loads l(1, 1);
        l.fx.at(1, 1) = c.vu;
        TieCandidate t = candidate(dp, 1200);
        t.LegsX = 1;
        t.TieDiaStart = c.start;
        DesLatTie(k, l.view(), {&t, 1}, out);
        EXPECT_EQ(t.CandFail, c.fails);
        EXPECT_EQ(t.TieDiaX, c.dia);
        EXPECT_EQ(t.TieSpaMidX, c.spacing);
    }
}

TEST_F(ISTies, BothDirectionsAndTheIEEndZone) {
    struct Case {
        float side, barDia, spacing, end;
    };
    // Floor(Min(6 x 20, 150, hoop cap), 25): 100 on 400, 75 on 300.
    const Case cases[] = {{400, 20, 150, 100}, {300, 20, 150, 75}, {400, 12, 150, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        RunConstants k = book.is();
        k.DesignCode = 5;
        Loads l(1, 1);
        l.fx.at(1, 1) = 5;
        l.fz.at(1, 1) = 6;
        TieCandidate t = candidate(50);
        t.Px = t.Pz = c.side;
        t.Ag = c.side * c.side;
        t.BarDia = c.barDia;
        t.TieSpaMidX = t.TieSpaMidZ = c.spacing;
        DesLatTie(k, l.view(), {&t, 1}, out);
        EXPECT_EQ(t.CandFail, 0);
        EXPECT_EQ(t.TieSpaEndX, c.end);
        EXPECT_EQ(t.TieSpaEndZ, c.end);
        EXPECT_EQ(t.TieDiaZ, 8.0f);
        EXPECT_FLOAT_EQ(t.VuStressZ, sng(6000.0 / mulS(c.side, c.side - 50)));
    }
}

TEST_F(ISTies, CandidateFailedAlongLXIsSkippedAlongLZ) {
    Loads l(1, 1);
    l.fx.at(1, 1) = 2000;  // beyond tau_c,max along LX
    l.fz.at(1, 1) = 10;
    TieCandidate t = candidate(dp);
    DesLatTie(book.is(), l.view(), {&t, 1}, out);
    EXPECT_EQ(t.CandFail, 1);
    EXPECT_EQ(t.TieDiaZ, 0.0f);
    EXPECT_EQ(t.VuStressZ, 0.0f);
}


// ---- IS and IE over every load -------------------------------------------------------------------

class ISEveryLoad : public ISTies {
protected:
    // One joint, the loads as (shear along LX, axial) pairs in combination
    // order; the candidate of the fixture (600 x 600, d 554, tau_c 0.29).
    TieCandidate design(RunConstants k, std::initializer_list<std::pair<float, float>> loads, float legs = 2) {
        Loads l(1, static_cast<int>(loads.size()));
        int c = 0;
        for (const auto& [vu, fy] : loads) {
            ++c;
            l.fx.at(1, c) = vu;
            l.fy.at(1, c) = fy;
        }
        TieCandidate t = candidate(dp);
        t.LegsX = static_cast<std::int16_t>(legs);
        DesLatTie(k, l.view(), {&t, 1}, out);
        return t;
    }
};

TEST_F(ISEveryLoad, ALoadWithLessShearAndNoCompressionNeedsCloserTies) {
    // LC 1: 290 kN under 3000 kN (delta 1.5, tau_ce 0.435): Vus = 290000 -
    // 0.435 x 600 x 554 = 145406 N, sreq = 0.87 x 415 x 100.53 x 554 /
    // 145406 = 138.3: 125 would do.  LC 2: 276.4 kN in tension (delta 1,
    // tau_ce 0.29): Vus = 180004 N, sreq = 111.7: 100, and LC 2 governs.
    for (const float fy2 : {0.0f, -150.0f}) {
        SCOPED_TRACE(fy2);
        const TieCandidate t = design(book.is(), {{290, 3000}, {276.4f, fy2}});
        EXPECT_EQ(t.CandFail, 0);
        EXPECT_EQ(t.TieSpaMidX, 100.0f);
        EXPECT_EQ(t.TieDiaX, 8.0f);
        EXPECT_EQ(t.ShNodeX, 1);
        EXPECT_EQ(t.ShLcX, 2);
        EXPECT_EQ(t.DeltaX, 1.0f);
        EXPECT_EQ(t.EnhFacX, 1.0f);
        EXPECT_FLOAT_EQ(t.TauCeX, 0.29f);
        EXPECT_FLOAT_EQ(t.VuStressX, sng(276400.0 / mulS(600, 554)));
        EXPECT_NEAR(t.VusX, 180004, 1);
        EXPECT_NEAR(t.SvLimX, 111.7, 0.05);
        EXPECT_EQ(t.NominalX, 0);
        // The largest shear is still the one against tau_c,max.
        EXPECT_EQ(out.ShXLcIdx, 1);
        EXPECT_FLOAT_EQ(t.VuStressMaxX, sng(290000.0 / mulS(600, 554)));
    }
    // The first load alone: 125.
    EXPECT_EQ(design(book.is(), {{290, 3000}}).TieSpaMidX, 125.0f);
}

TEST_F(ISEveryLoad, NominalLinksBoundTheSpacingWheneverALoadNeedsOnlyThem) {
    // LC 1 needs reinforcement (Vu 200, Vus 103604 N: sreq 194.1, 175);
    // LC 2 (Vu 20) needs nominal links: 151.2 governs, 150.
    const TieCandidate both = design(book.is(), {{200, 0}, {20, 0}});
    EXPECT_EQ(both.TieSpaMidX, 150.0f);
    EXPECT_EQ(both.ShLcX, 2);
    EXPECT_EQ(both.NominalX, 1);
    EXPECT_EQ(both.VusX, 0.0f);
    EXPECT_NEAR(both.SvLimX, 151.2, 0.05);
    EXPECT_EQ(design(book.is(), {{200, 0}}).TieSpaMidX, 175.0f);
    // Compression lifts tau_ce (0.435) above LC 1's stress (0.36): both
    // nominal, LC 1 first.
    const TieCandidate lifted = design(book.is(), {{120, 9000}, {20, 0}});
    EXPECT_EQ(lifted.ShLcX, 1);
    EXPECT_EQ(lifted.NominalX, 1);
    // Every load on nominal links: the larger stress is named, the first of
    // equals.
    EXPECT_EQ(design(book.is(), {{5, 0}, {20, 0}, {20, 0}}).ShLcX, 2);
}

TEST_F(ISEveryLoad, EqualLimitsGoToTheFirstLoadInTableOrder) {
    // Joints 1 and 2, two combinations each; (1, 2) and (2, 1) alike.
    Loads l(2, 2);
    l.fx.at(1, 1) = 10;
    l.fx.at(1, 2) = 250;
    l.fx.at(2, 1) = 250;
    l.fx.at(2, 2) = 240;
    for (auto& v : l.fy.v) v = 0;
    l.fy.at(1, 1) = 9000;  // LC (1, 1) needs nominal links only: 150
    TieCandidate t = candidate(dp);
    DesLatTie(book.is(), l.view(), {&t, 1}, out);
    // Vu 250: sreq 130.9 < 151.2: (1, 2) governs over (2, 1).
    EXPECT_EQ(t.ShNodeX, 1);
    EXPECT_EQ(t.ShLcX, 2);
    EXPECT_EQ(t.TieSpaMidX, 125.0f);
}

TEST_F(ISEveryLoad, TheLargestSpacingOfThePageApplies) {
    // Four legs: nominal 302.4 > 300; the page's 200 brings it down.
    RunConstants k = book.is();
    for (const auto& [max, spacing] : {std::pair{0.0f, 300.0f}, {200.0f, 200.0f}, {210.0f, 200.0f}, {450.0f, 300.0f}}) {
        SCOPED_TRACE(max);
        k.TieSpaMax = max;
        const TieCandidate t = design(k, {{20, 0}}, 4);
        EXPECT_EQ(t.TieSpaMidX, spacing);
        EXPECT_EQ(t.TieDiaX, 8.0f);
        EXPECT_EQ(t.TieSpaEndX, spacing);
    }
}

TEST_F(ISEveryLoad, TheLargestStressFailsTheCandidateWhateverGoverns) {
    const TieCandidate t = design(book.is(), {{100, 0}, {1031, 5000}});
    EXPECT_EQ(t.CandFail, 1);
    EXPECT_EQ(t.ShLcX, 2);
    EXPECT_GT(t.VuStressX, 3.1f);
}

}  // namespace
}  // namespace kb::design
