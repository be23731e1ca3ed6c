/*
 * Works out the quantities of one candidate pedestal in the numbered steps below, each written
 * into q through a Resume step, so a failed step keeps its field and later steps read that kept
 * value. Concrete and formwork come from the plan size and Lo, bar lengths from whether starter
 * bars are used, and tie sets are counted in the footing and then zone by zone. Per-pedestal
 * weights and costs feed the totals, scaled by the joint count, and the cost shares.
 */
#include "design/calc/quantities.h"

#include <cmath>

#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "core/fix_round.h"
#include "design/calc/step_helpers.h"

namespace kb::design {

namespace {

constexpr double kSteelDensity = 7850.0;  // kg/m3
constexpr double kBend = 450.0;           // bend of a starter or of a main bar's foot, mm
constexpr double kTop = 300.0;            // main bar above the pedestal, mm
constexpr double kLap = 75.0;             // ends of the straight parts, mm

// Ceiling(x, 1) as a tie-set count.
std::int16_t sets(double x) { return steps::whole16(ws::Ceiling(x, 1.0)); }

}  // namespace

void CalPedQua(const RunConstants& k, const QuantityCandidate& c, PedestalQuantities& q) {
    Resume rs("CalPedQua");
    const float Px = c.Px, Pz = c.Pz;
    const double Lo = k.PedestalLength;
    const float N = static_cast<float>(k.NodeCount);
    const double d = c.BarDia, t = c.TieDia;
    const float n = static_cast<float>(c.NumBars);
    // Footing cover plus two footing-bar diameters; Tf less this is the depth the starters and
    // footing ties use.
    const double footing = k.FootingBarCover + 2.0 * k.FootingBarDia;  // cf + 2 df

    // 1. Concrete.
    rs.set("concrete", q.ConVol, [&] { return sng(mulS(Pz, Px) * Lo / 1e9); });
    // Totals scale the per-pedestal value by the joint count, so they are written even when the
    // per-pedestal step failed.
    q.ConVolTot = mulS(N, q.ConVol);
    q.ConCost = mulS(k.RateCon, q.ConVol);
    // 2.
    rs.set("larger side", q.Lmax, [&] { return sng(ws::Max({Pz, Px})); });
    // 3. Bar lengths.
    if (k.StarterBars != 0) {
        // E.g. d 16, Tf 600, cf 50, df 12: 800 + 75 + 600 - 74 gives 1401.
        rs.set("starter straight", q.StarterStrLen, [&] { return sng(50.0 * d + kLap + k.FootingThickness - footing); });
        q.StarterBendLen = static_cast<float>(kBend);
        // With starters the main bar stops a lap length short at each end and has no bottom bend.
        rs.set("main straight", q.MainBarStrLen, [&] { return sng(Lo - kLap - kLap); });
        q.MainBarBotLen = 0;
    } else {
        q.StarterStrLen = 0;
        q.StarterBendLen = 0;
        // Without starters the main bar runs down into the footing and ends in the 450 mm bend.
        rs.set("main straight", q.MainBarStrLen, [&] { return sng(Lo + k.FootingThickness - kLap - footing); });
        q.MainBarBotLen = static_cast<float>(kBend);
    }
    q.MainBarTopLen = static_cast<float>(kTop);
    q.StarterLen = addS(q.StarterStrLen, q.StarterBendLen);
    q.MainBarLen = addS(addS(q.MainBarTopLen, q.MainBarStrLen), q.MainBarBotLen);
    // 4. Bar weights, rounded.
    float ab = 0;
    // Bar area in mm2; a weight is n x 7850 x length x area / 1e9 kg, e.g. 4 bars of 16 mm over
    // 1000 mm weigh about 6.3 kg.
    rs.set("bar area", ab, [&] { return sng(k.DesignPI * d * d / 4.0); });
    rs.set("starter weight", q.StarterWt, [&] { return FixS(n * kSteelDensity * q.StarterLen * ab / 1e9, 1); });
    // The total is rounded to whole kg from the already rounded per-pedestal weight.
    rs.set("starter weight, all", q.StarterWtTot, [&] { return FixS(mulS(N, q.StarterWt), 0); });
    rs.set("main-bar weight", q.MainBarWt, [&] { return FixS(n * kSteelDensity * q.MainBarLen * ab / 1e9, 1); });
    rs.set("main-bar weight, all", q.MainBarWtTot, [&] { return FixS(mulS(N, q.MainBarWt), 0); });
    q.MainSteWt = addS(q.StarterWt, q.MainBarWt);
    q.MainSteWtTot = addS(q.StarterWtTot, q.MainBarWtTot);
    // 5. One tie set.
    float at = 0;
    rs.set("tie area", at, [&] { return sng(k.DesignPI * t * t / 4.0); });
    rs.set("tie set", q.TieLen, [&] {
        // The legs' plan length in both directions, taken 1.2 times.
        return sng(1.2 * addS(mulS(Px, static_cast<float>(c.LegsX)), mulS(Pz, static_cast<float>(c.LegsZ))));
    });
    // 6. Ties within the footing.
    const float svEnd = c.TieSpaEnd, svMid = c.TieSpaMid;
    // E.g. Tf 600, footing 74, sv,e 150: 526 / 150 + 1 is 4.51, rounded up to 5.
    rs.set("footing sets", q.TieSetsFoo, [&] { return sets(divD(k.FootingThickness - footing, svEnd) + 1.0); });
    // Overwrites the count with at least 3; if the division failed, the earlier value is the one
    // lifted.
    rs.set("footing sets of 3", q.TieSetsFoo, [&] { return steps::whole16(ws::Max({q.TieSetsFoo * 1.0, 3.0})); });
    // 7. The zones along the pedestal.
    auto endSets = [&](std::int16_t& target, float length) {
        // Sets of an end zone: (length - 75) / sv,e + 1, rounded up.
        rs.set("end-zone sets", target, [&] { return sets(divD(length - kLap, svEnd) + 1.0); });
    };
    // Codes 3 and 5 zone their ties only for bracing case 1 or 2; any other code or case leaves
    // every zone field as it was.
    const bool euOrIe = k.DesignCode == 3 || k.DesignCode == 5;
    if (euOrIe && (k.BracingCase == 1 || k.BracingCase == 2)) {
        float lz = q.Lmax;
        // Code 5 lengthens the zone to the largest of the larger side, Lo / 6 and 450; code 3
        // keeps the larger side.
        if (k.DesignCode == 5) rs.set("zone length", lz, [&] { return sng(ws::Max({q.Lmax, Lo / 6.0, 450.0})); });
        if (Lo > lz) {
            q.EndZoneLen = lz;
            endSets(q.TieSetsLow, q.EndZoneLen);
            if (k.BracingCase == 1) {
                rs.set("middle zone", q.MidZoneLen, [&] { return sng(Lo - q.EndZoneLen); });
                // No + 1 here, unlike the end zone's count.
                rs.set("middle sets", q.TieSetsMid, [&] { return sets(divD(q.MidZoneLen - kLap, svMid)); });
                q.UppZoneLen = 0;
                q.TieSetsUpp = 0;
            } else if (Lo > addS(q.EndZoneLen, lz)) {
                // The upper zone first: the middle zone is the rest.
                q.UppZoneLen = lz;
                endSets(q.TieSetsUpp, q.UppZoneLen);
                rs.set("middle zone", q.MidZoneLen, [&] { return sng(Lo - addS(q.EndZoneLen, q.UppZoneLen)); });
                // Between two end zones the middle count drops one set, as both neighbours already
                // hold their end ties.
                rs.set("middle sets", q.TieSetsMid, [&] { return sets(divD(q.MidZoneLen, svMid) - 1.0); });
            } else {
                q.MidZoneLen = 0;
                q.TieSetsMid = 0;
                // Lo holds the lower zone but not a full upper one, so the upper zone takes what
                // is left.
                rs.set("upper zone", q.UppZoneLen, [&] { return sng(Lo - q.EndZoneLen); });
                endSets(q.TieSetsUpp, q.UppZoneLen);
            }
        } else {
            rs.set("end zone", q.EndZoneLen, [&] { return sng(Lo); });
            endSets(q.TieSetsLow, q.EndZoneLen);
            q.MidZoneLen = 0;
            q.TieSetsMid = 0;
            q.UppZoneLen = 0;
            q.TieSetsUpp = 0;
        }
    } else if (k.DesignCode == 4) {
        q.EndZoneLen = 0;
        q.TieSetsLow = 0;
        rs.set("middle zone", q.MidZoneLen, [&] { return sng(Lo); });
        // IS: a single zone along Lo, (Lo - 150) / sv,m + 1 sets, rounded up.
        rs.set("middle sets", q.TieSetsMid, [&] { return sets(divD(Lo - 150.0, svMid) + 1.0); });
        q.UppZoneLen = 0;
        q.TieSetsUpp = 0;
    }
    // 8, 9. All tie sets and their weight.
    rs.set("tie sets", q.TieSets, [&] {
        // Sums the zone counts as they stand, including any this call did not write.
        return addI(addI(addI(q.TieSetsFoo, q.TieSetsLow), q.TieSetsMid), q.TieSetsUpp);
    });
    rs.set("tie weight", q.TieWt, [&] { return sng(q.TieSets * kSteelDensity * q.TieLen * at / 1e9); });
    q.TieWtTot = mulS(N, q.TieWt);
    // 10. Steel.
    q.SteWt = addS(q.MainSteWt, q.TieWt);
    q.SteWtTot = addS(q.MainSteWtTot, q.TieWtTot);
    // Priced on the per-pedestal weights, like SteWt.
    q.SteCost = mulS(k.RateSte, addS(q.MainSteWt, q.TieWt));
    // 11. Formwork.
    rs.set("formwork", q.ForArea, [&] { return sng(2.0 * addS(Pz, Px) * Lo / 1e6); });
    q.ForAreaTot = mulS(N, q.ForArea);
    q.ForCost = mulS(k.RateFor, q.ForArea);
    // 12. Cost and shares.
    q.Cost = addS(addS(q.ConCost, q.SteCost), q.ForCost);
    const float total = q.Cost;
    rs.set("concrete share", q.ConCostPct, [&] { return sng(divD(100.0 * q.ConCost, total)); });
    rs.set("steel share", q.SteCostPct, [&] { return sng(divD(100.0 * q.SteCost, total)); });
    rs.set("formwork share", q.ForCostPct, [&] { return sng(divD(100.0 * q.ForCost, total)); });
}

}  // namespace kb::design
