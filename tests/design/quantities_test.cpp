// Quantities and cost of a candidate on the hand case (IS, 400 x 400, Lo
// 1500, 4 pedestals, 8 bars of 16, Tf 500, df 20, cf 75, 8 mm ties of 2 + 2
// legs at 200, rates 65 / 1.0 / 6): bar lengths with and without starter
// bars, rounded weights, the tie sets of the footing and of the zones by
// code and bracing case, formwork, cost and shares.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/wsfunc.h"
#include "design/calc/quantities.h"

namespace kb::design {
namespace {

// Builds the IS hand case: a 1500 mm pedestal, 4 of them, starter bars on, a 500 mm footing,
// bracing case 1 and rates 65 / 1.0 / 6; each test copies it and changes only what it checks.
RunConstants quantitiesHandCase() {
    RunConstants k;
    k.DesignCode = 4;
    k.DesignPI = ws::Pi();
    k.PedestalLength = 1500;
    k.NodeCount = 4;
    k.StarterBars = 1;
    k.FootingThickness = 500;
    k.FootingBarDia = 20;
    k.FootingBarCover = 75;
    k.BracingCase = 1;
    k.RateCon = 65;
    k.RateSte = 1.0f;
    k.RateFor = 6;
    return k;
}

// The 400 x 400 candidate with 8 bars of 16 and 8 mm ties of two legs each way, spaced 200 in both
// zones.
QuantityCandidate quantitiesEightOf16() {
    QuantityCandidate c;
    c.Px = c.Pz = 400;
    c.BarDia = 16;
    c.NumBars = 8;
    c.TieDia = 8;
    c.LegsX = c.LegsZ = 2;
    c.TieSpaEnd = c.TieSpaMid = 200;
    return c;
}

TEST(Quantities, HandCaseWithStarterBars) {
    PedestalQuantities q;
    CalPedQua(quantitiesHandCase(), quantitiesEightOf16(), q);
    // The starter is its straight and bent parts, 1260 + 450 = 1710.
    EXPECT_EQ(q.StarterStrLen, 1260);
    EXPECT_EQ(q.StarterBendLen, 450);
    EXPECT_EQ(q.StarterLen, 1710);
    EXPECT_EQ(q.MainBarTopLen, 300);
    EXPECT_EQ(q.MainBarStrLen, 1350);
    EXPECT_EQ(q.MainBarBotLen, 0);
    // 300 + 1350 + 0 = 1650, the top, straight and bottom lengths.
    EXPECT_EQ(q.MainBarLen, 1650);
    EXPECT_FLOAT_EQ(q.StarterWt, 21.6f);
    EXPECT_EQ(q.StarterWtTot, 86);
    EXPECT_FLOAT_EQ(q.MainBarWt, 20.8f);
    EXPECT_EQ(q.MainBarWtTot, 83);
    EXPECT_FLOAT_EQ(q.MainSteWt, 42.4f);
    // 169 equals 86 + 83, the two rounded totals, while 42.4 x 4 is 169.6.
    EXPECT_EQ(q.MainSteWtTot, 169);
    EXPECT_EQ(q.TieLen, 1920);
    EXPECT_EQ(q.TieSetsFoo, 3);
    EXPECT_EQ(q.TieSetsLow, 0);
    EXPECT_EQ(q.TieSetsMid, 8);  // ceil(1350 / 200 + 1)
    EXPECT_EQ(q.TieSetsUpp, 0);
    EXPECT_EQ(q.TieSets, 11);
    EXPECT_EQ(q.MidZoneLen, 1500);
    EXPECT_NEAR(q.TieWt, 8.33, 0.005);
    // 0.4 x 0.4 x 1.5 m = 0.24 m³ per pedestal; formwork is its four faces, 4 x 0.4 x 1.5 = 2.4
    // m².
    EXPECT_FLOAT_EQ(q.ConVol, 0.24f);
    EXPECT_FLOAT_EQ(q.ConVolTot, 0.96f);
    EXPECT_FLOAT_EQ(q.ForArea, 2.4f);
    EXPECT_FLOAT_EQ(q.ForAreaTot, 9.6f);
    EXPECT_EQ(q.Lmax, 400);
    // Costs are per pedestal: 0.24 x 65 = 15.6, (42.4 + 8.33) x 1.0 = 50.73 and 2.4 x 6 = 14.4,
    // which sum to 80.73.
    EXPECT_FLOAT_EQ(q.ConCost, 15.6f);
    EXPECT_NEAR(q.SteCost, 50.73, 0.005);
    EXPECT_FLOAT_EQ(q.ForCost, 14.4f);
    EXPECT_NEAR(q.Cost, 80.73, 0.005);
    // Each share is its cost over the total, e.g. 15.6 / 80.73 = 19.32 %.
    EXPECT_NEAR(q.ConCostPct, 19.32, 0.005);
    EXPECT_NEAR(q.SteCostPct, 62.84, 0.005);
    EXPECT_NEAR(q.ForCostPct, 17.84, 0.005);
}

TEST(Quantities, WithoutStarterBarsTheMainBarsRunIntoTheFooting) {
    RunConstants k = quantitiesHandCase();
    k.StarterBars = 0;
    PedestalQuantities q;
    CalPedQua(k, quantitiesEightOf16(), q);
    EXPECT_EQ(q.StarterLen, 0);
    EXPECT_EQ(q.StarterWt, 0);
    // With no starters the straight part grows from 1350 to 1810 and a 450 bottom bend is added:
    // 300 + 1810 + 450 = 2560, and 32.3 x 4 = 129.2 gives 129.
    EXPECT_EQ(q.MainBarStrLen, 1810);
    EXPECT_EQ(q.MainBarBotLen, 450);
    EXPECT_EQ(q.MainBarLen, 2560);
    EXPECT_FLOAT_EQ(q.MainBarWt, 32.3f);
    EXPECT_EQ(q.MainBarWtTot, 129);
}

TEST(Quantities, ThinFootingHoldsThreeSets) {
    RunConstants k = quantitiesHandCase();
    k.FootingThickness = 300;  // 185 / 200 + 1 -> 2, raised to 3
    PedestalQuantities q;
    CalPedQua(k, quantitiesEightOf16(), q);
    EXPECT_EQ(q.TieSetsFoo, 3);
}

// Each row sets code, bracing case and length, then expects the end, middle and upper zone lengths
// with their tie sets.
TEST(Quantities, ZonesByCodeAndBracingCase) {
    struct Case {
        const char* what;
        std::int16_t code, bracing;
        double length;
        float end;
        std::int16_t low;
        float mid;
        std::int16_t midSets;
        float upp;
        std::int16_t upper;
    };
    // sv,e 175, sv,m 300: 4 sets in the footing (385 / 175 + 1).
    const Case cases[] = {
        {"EU case 1", 3, 1, 1500, 400, 3, 1100, 4, 0, 0},
        {"EU case 2", 3, 2, 1500, 400, 3, 700, 2, 400, 3},
        {"IE case 1 (zone 450)", 5, 1, 1500, 450, 4, 1050, 4, 0, 0},
        {"IE case 2", 5, 2, 1500, 450, 4, 600, 1, 450, 4},
        {"EU case 2, Lo 700: two end zones", 3, 2, 700, 400, 3, 0, 0, 300, 3},
        {"EU case 1, Lo 350: one end zone", 3, 1, 350, 350, 3, 0, 0, 0, 0},
        {"EU case 2, Lo 400: one end zone", 3, 2, 400, 400, 3, 0, 0, 0, 0},
        {"IS", 4, 2, 1500, 0, 0, 1500, 6, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunConstants k = quantitiesHandCase();
        k.DesignCode = c.code;
        k.BracingCase = c.bracing;
        // The length is varied so that short pedestals show end zones that overlap or fill the
        // whole length.
        k.PedestalLength = c.length;
        QuantityCandidate cand = quantitiesEightOf16();
        cand.TieSpaEnd = 175;
        cand.TieSpaMid = 300;
        PedestalQuantities q;
        CalPedQua(k, cand, q);
        // The footing count depends only on the footing and the end spacing, so it is 4 in every
        // row.
        EXPECT_EQ(q.TieSetsFoo, 4);
        EXPECT_EQ(q.EndZoneLen, c.end);
        EXPECT_EQ(q.TieSetsLow, c.low);
        EXPECT_EQ(q.MidZoneLen, c.mid);
        EXPECT_EQ(q.TieSetsMid, c.midSets);
        EXPECT_EQ(q.UppZoneLen, c.upp);
        EXPECT_EQ(q.TieSetsUpp, c.upper);
        // The total must be the sum of the footing and the three zone counts.
        EXPECT_EQ(q.TieSets, 4 + c.low + c.midSets + c.upper);
    }
}

// The -1 values act as sentinels: any write by CalPedQua for these code and bracing pairs would
// replace them.
TEST(Quantities, ZonesAreNotWrittenForOtherCases) {
    for (const auto& [code, bracing] : {std::pair<std::int16_t, std::int16_t>{3, 0}, {5, 3}, {2, 1}}) {
        SCOPED_TRACE(testing::Message() << code << " " << bracing);
        RunConstants k = quantitiesHandCase();
        k.DesignCode = code;
        k.BracingCase = bracing;
        PedestalQuantities q;
        q.EndZoneLen = -1;
        q.TieSetsMid = -1;
        q.UppZoneLen = -1;
        CalPedQua(k, quantitiesEightOf16(), q);
        EXPECT_EQ(q.EndZoneLen, -1);
        EXPECT_EQ(q.TieSetsMid, -1);
        EXPECT_EQ(q.UppZoneLen, -1);
    }
}

// With all rates zero the cost is 0 and the shares keep the values set before the call, so no
// share is divided by a zero total.
TEST(Quantities, RoundedWeightsAndCostWithoutRates) {
    RunConstants k = quantitiesHandCase();
    k.RateCon = k.RateSte = k.RateFor = 0;
    PedestalQuantities q;
    // Prefilled shares show whether the call writes them.
    q.ConCostPct = 11;
    q.SteCostPct = 22;
    q.ForCostPct = 33;
    CalPedQua(k, quantitiesEightOf16(), q);
    EXPECT_EQ(q.Cost, 0.0f);
    EXPECT_EQ(q.ConCostPct, 11.0f);
    EXPECT_EQ(q.SteCostPct, 22.0f);
    EXPECT_EQ(q.ForCostPct, 33.0f);

    // 4 starters of 16 over 738 + 1210 = 1948 mm: 12.2985 kg -> 12.3; for 4
    // pedestals 49.2 -> 49.
    RunConstants r = quantitiesHandCase();
    // A 738 mm footing gives a starter of 1948 mm, chosen so the weight shows rounding to one
    // decimal and the total to whole kg.
    r.FootingThickness = 738;
    QuantityCandidate four = quantitiesEightOf16();
    four.NumBars = 4;
    PedestalQuantities w;
    CalPedQua(r, four, w);
    EXPECT_EQ(w.StarterLen, 1948);
    EXPECT_FLOAT_EQ(w.StarterWt, 12.3f);
    EXPECT_EQ(w.StarterWtTot, 49);
}

// The same output is reused so that counts from the first call can be seen to survive.
TEST(Quantities, ZeroSpacingLeavesTheCountsOfAnEarlierCall) {
    PedestalQuantities q;
    CalPedQua(quantitiesHandCase(), quantitiesEightOf16(), q);
    QuantityCandidate c = quantitiesEightOf16();
    c.TieSpaEnd = c.TieSpaMid = 0;
    // With both spacings zero the tie counts are not written; the 3 and 8 come from the call
    // above.
    CalPedQua(quantitiesHandCase(), c, q);
    EXPECT_EQ(q.TieSetsFoo, 3);
    EXPECT_EQ(q.TieSetsMid, 8);
}

}  // namespace
}  // namespace kb::design
