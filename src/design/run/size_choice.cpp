// From the safe sizes to the chosen one: the tie and shear pass, the
// costing pass, the size selection with the refilled size list, and the
// hand-over to the output stage.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "core/fix_round.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "design/calc/quantities.h"
#include "design/calc/ties_shear.h"
#include "design/calc/widening.h"
#include "design/run/design_run.h"
#include "design/run/page_access.h"
#include "design/run/run_steps.h"
#include "design/run/state_binding.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "outputs/output_sheet_set.h"
#include "shell/codes.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/pages.h"

namespace kb::design {

using engine::DesignState;

// ---- ties ------------------------------------------------------------------------------------

namespace {

// Picks, for candidate (i, j), the joint and load combination needing the most steel. It copies
// that pair's bars, cover and tie legs into the candidate's fields, which the tie design and the
// costing read. The search starts at (1, 1) and moves only on a strictly larger percentage, so
// among equal maxima the first in joint-major order stays.
void governingLoadValues(DesignState& s, std::int16_t i, std::int16_t j) {
    Resume r("cmdDes_Click");
    const std::int16_t nJ = gNodeCount, nLC = gLoadCombinationCount;
    s.CandGovNode = 1;
    s.CandGovLc = 1;
    for (std::int16_t n = 1; n <= nJ; ++n)
        for (std::int16_t c = 1; c <= nLC; ++c)
            if (s.SteelPctAll(i, j, n, c) > s.SteelPctAll(i, j, s.CandGovNode, s.CandGovLc)) {
                s.CandGovNode = n;
                s.CandGovLc = c;
            }
    const std::int16_t n = s.CandGovNode, c = s.CandGovLc;
    s.DPrimeCand(i, j) = s.DPrimeAll(i, j, n, c);
    s.BarDiaCand(i, j) = s.BarDiaAll(i, j, n, c);
    s.BarsZCand(i, j) = s.BarsZAll(i, j, n, c);
    s.BarsXCand(i, j) = s.BarsXAll(i, j, n, c);
    s.NumBarsCand(i, j) = s.NumBarsAll(i, j, n, c);
    s.SteelPctCand(i, j) = s.SteelPctAll(i, j, n, c);
    // The starting tie diameter is the larger of the minimum tie size and a quarter of the bar
    // diameter, fixed to no decimals. A 40 bar gives max(TieDiaMin, 10); a 20 bar gives TieDiaMin
    // whenever that is 5 or more.
    r.set("TieDiaStartCand", s.TieDiaStartCand(i, j),
          [&] { return FixS(ws::Max({double{s.TieDiaMin}, s.BarDiaCand(i, j) / 4.0}), 0); });
    s.LegsXCand(i, j) = s.LegsXAll(i, j, n, c);
    s.LegsZCand(i, j) = s.LegsZAll(i, j, n, c);
    s.LegAdjXCand(i, j) = s.LegAdjXAll(i, j, n, c);
    s.LegAdjZCand(i, j) = s.LegAdjZAll(i, j, n, c);
    s.LegBaseXCand(i, j) = s.LegBaseXAll(i, j, n, c);
    s.LegBaseZCand(i, j) = s.LegBaseZAll(i, j, n, c);
    s.LegTotXCand(i, j) = s.LegTotXAll(i, j, n, c);
    s.LegTotZCand(i, j) = s.LegTotZAll(i, j, n, c);
}

}  // namespace

// Sets the upper limits of the mid-zone and end-zone tie spacing of candidate (i, j) by the active
// design code, each rounded down to a multiple of TieSpaStep. The limits come from the bar
// diameter and the two plan dimensions. The X values are worked out and copied to Z, so both axes
// start from the same limits; for any other code nothing is written.
void SetTieSpacingLimits(DesignState& s, std::int16_t i, std::int16_t j) {
    Resume r("cmdDes_Click");
    const float d = s.BarDiaCand(i, j), step = s.TieSpaStep;
    const double px = s.PxCand(i), pz = s.PzCand(j);
    float& midX = s.TieSpaMidXCand(i, j);
    float& endX = s.TieSpaEndXCand(i, j);
    // Stores the value first and rounds it second, so a failing rounding leaves the unrounded
    // limit. A failing first step leaves the target as it was.
    const auto floorTo = [&](float& target, double x) {
        // A failing Floor leaves the unrounded value standing.
        if (!r.set("Min", target, [&] { return sng(x); })) return;
        r.set("Floor", target, [&] { return sng(ws::Floor(target, step)); });
    };
    switch (gDesignCode) {
        case shell::kDesignCodeEU:
            // Example: bar 16, px 450, pz 500 and step 25 give min(400, 320, 500, 450) = 320,
            // floored to 300. The end zone is then 0.6 × 300 = 180, floored to 175, because it
            // reads midX after its rounding.
            floorTo(midX, ws::Min({400.0, 20.0 * d, pz, px}));
            floorTo(endX, 0.6 * midX);
            break;
        case shell::kDesignCodeIS:
            floorTo(midX, ws::Min({300.0, 16.0 * d, pz, px}));
            // The end zone takes the already rounded mid-zone limit unchanged.
            endX = midX;
            break;
        case shell::kDesignCodeIE:
            // The mid zone is half the smaller plan dimension. The end zone is the smaller of six
            // bar diameters and that rounded mid value.
            floorTo(midX, 0.5 * ws::Min({pz, px}));
            floorTo(endX, ws::Min({double{mulS(6.0f, d)}, double{midX}}));
            break;
        default:
            return;
    }
    s.TieSpaMidZCand(i, j) = midX;
    s.TieSpaEndZCand(i, j) = endX;
}

// Runs the tie and shear stage in three steps that must stay in this order. First come the
// governing values and spacing limits of each candidate, then the shared tie design, then the
// merging of the X and Z results into one diameter and two spacings.
void TiePass(DesignState& s) {
    Resume r("cmdDes_Click");
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        // Failed candidates keep whatever tie values they had; only the candidates still standing
        // get fresh governing loads and limits.
        if (s.CandFailCand(i, j) == 1) return;
        governingLoadValues(s, i, j);
        SetTieSpacingLimits(s, i, j);
    });

    // The ties and the shear design of every candidate.
    r.step("DesLatTie", [&] { LateralTiesHere(s); });

    // The two axes combined, every candidate of the grid.
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        // The larger diameter and the tighter spacing of the two axes govern, so X 200 and Z 175
        // give 175. This loop covers failed candidates too.
        s.TieDiaCand(i, j) = std::max(s.TieDiaXCand(i, j), s.TieDiaZCand(i, j));
        s.TieSpaMidCand(i, j) = std::min(s.TieSpaMidXCand(i, j), s.TieSpaMidZCand(i, j));
        s.TieSpaEndCand(i, j) = std::min(s.TieSpaEndXCand(i, j), s.TieSpaEndZCand(i, j));
    });
    runsteps::Progress(s, kShearDoneMessage);
}

namespace {

// The fields of a candidate's ties and shear that the tie design reads
// again or writes.
template <class F>
void bindTies(DesignState& s, At p, TieCandidate& o, F f) {
    // With Load, each listed state field is copied into the record. With Store, each record member
    // goes back, and an arithmetic value whose bytes are unchanged is not written again.
    KB_BIND(CandFail, CandFailCand);
    KB_BIND(TieSpaMidX, TieSpaMidXCand);
    KB_BIND(TieSpaMidZ, TieSpaMidZCand);
    KB_BIND(TieSpaEndX, TieSpaEndXCand);
    KB_BIND(TieSpaEndZ, TieSpaEndZCand);
    KB_BIND(TieDiaX, TieDiaXCand);
    KB_BIND(TieDiaZ, TieDiaZCand);
    KB_BIND(EffDepX, EffDepXCand);
    KB_BIND(EffDepZ, EffDepZCand);
    KB_BIND(VuStressX, VuStressXCand);
    KB_BIND(VuStressZ, VuStressZCand);
    KB_BIND(PtShX, PtShXCand);
    KB_BIND(PtShZ, PtShZCand);
    KB_BIND(TauCX, TauCXCand);
    KB_BIND(TauCZ, TauCZCand);
    KB_BIND(EnhFacX, EnhFacXCand);
    KB_BIND(EnhFacZ, EnhFacZCand);
    KB_BIND(DeltaX, DeltaXCand);
    KB_BIND(DeltaZ, DeltaZCand);
    KB_BIND(TauCeX, TauCeXCand);
    KB_BIND(TauCeZ, TauCeZCand);
    KB_BIND(ShNodeX, ShXNodeCand);
    KB_BIND(ShLcX, ShXLcCand);
    KB_BIND(ShNodeZ, ShZNodeCand);
    KB_BIND(ShLcZ, ShZLcCand);
    KB_BIND(VusX, VusXCand);
    KB_BIND(VusZ, VusZCand);
    KB_BIND(SvLimX, SvLimXCand);
    KB_BIND(SvLimZ, SvLimZCand);
    KB_BIND(VuStressMaxX, VuStressMaxXCand);
    KB_BIND(VuStressMaxZ, VuStressMaxZCand);
    KB_BIND(VEdX, VEdXCand);
    KB_BIND(VEdZ, VEdZCand);
    KB_BIND(NEdShX, NEdShXCand);
    KB_BIND(NEdShZ, NEdShZCand);
    KB_BIND(RhoLX, RhoLXCand);
    KB_BIND(RhoLZ, RhoLZCand);
    KB_BIND(KShX, KShXCand);
    KB_BIND(KShZ, KShZCand);
    KB_BIND(SigmaCpX, SigmaCpXCand);
    KB_BIND(SigmaCpZ, SigmaCpZCand);
    KB_BIND(VRdcX, VRdcXCand);
    KB_BIND(VRdcZ, VRdcZCand);
}

}  // namespace

// Hands every candidate of the grid, with views of the reduced loads, to DesLatTie in one call and
// writes its results back. Records and their places are pushed together, so entry m of cands and
// entry m of at belong to the same candidate.
void LateralTiesHere(DesignState& s) {
    const RunConstants k = RunConstantsOf(s);
    // The load views step through the per-load arrays from element (0, 0), one node row at a time,
    // by this stride of the combination count plus one.
    const std::ptrdiff_t lcStride = engine::DesignStateCombinations(s) + 1;
    ShearLoads loads;
    loads.NodeCount = gNodeCount;
    loads.LcCount = gLoadCombinationCount;
    loads.FxRedAbs = LoadArray{&s.FxRedAbs(0, 0), lcStride, 1};
    loads.FzRedAbs = LoadArray{&s.FzRedAbs(0, 0), lcStride, 1};
    loads.FyRed = LoadArray{&s.FyRed(0, 0), lcStride, 1};
    std::vector<At> at;
    std::vector<TieCandidate> cands;
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        TieCandidate t;
        t.Px = s.PxCand(i);
        t.Pz = s.PzCand(j);
        t.Ag = s.AgCand(i, j);
        t.TieDiaStart = s.TieDiaStartCand(i, j);
        t.BarDia = s.BarDiaCand(i, j);
        t.BarsX = s.BarsXCand(i, j);
        t.BarsZ = s.BarsZCand(i, j);
        t.LegsX = s.LegsXCand(i, j);
        t.LegsZ = s.LegsZCand(i, j);
        // The cover to the bar centre is recomputed from the cover and the adopted bar diameter:
        // cover 40 and bar 20 give 50.
        t.DPrime = sng(k.Cover + s.BarDiaCand(i, j) / 2.0);  // the adopted bars
        t.NEd = LoadArray{&s.NEdAll(i, j, 0, 0), lcStride, 1};
        const At p = atCandidate(s, i, j);
        // The bound fields are loaded first, so any member the design does not write goes back to
        // the state with its old value.
        bindTies(s, p, t, Load{});
        cands.push_back(t);
        at.push_back(p);
    });
    // The governing shear indices and the run-wide maxima pass through DesLatTie and are copied
    // back after it.
    TieDesign d{s.ShXNodeIdx, s.ShXLcIdx, s.ShZNodeIdx, s.ShZLcIdx, s.VuX, s.VuZ, s.TauCMax};
    DesLatTie(k, loads, cands, d);
    s.ShXNodeIdx = d.ShXNodeIdx;
    s.ShXLcIdx = d.ShXLcIdx;
    s.ShZNodeIdx = d.ShZNodeIdx;
    s.ShZLcIdx = d.ShZLcIdx;
    s.VuX = d.VuX;
    s.VuZ = d.VuZ;
    s.TauCMax = d.TauCMax;
    for (std::size_t m = 0; m < cands.size(); ++m) bindTies(s, at[m], cands[m], Store{});
}

// ---- costing ---------------------------------------------------------------------------------

namespace {

template <class F>
void bindQuantities(DesignState& s, At p, PedestalQuantities& o, F f) {
    KB_BIND(ConVol, ConVolCand);
    KB_BIND(ConVolTot, ConVolTotCand);
    KB_BIND(ConCost, ConCostCand);
    KB_BIND(Lmax, LmaxCand);
    KB_BIND(StarterStrLen, StarterStrLenCand);
    KB_BIND(StarterBendLen, StarterBendLenCand);
    KB_BIND(StarterLen, StarterLenCand);
    KB_BIND(MainBarTopLen, MainBarTopLenCand);
    KB_BIND(MainBarStrLen, MainBarStrLenCand);
    KB_BIND(MainBarBotLen, MainBarBotLenCand);
    KB_BIND(MainBarLen, MainBarLenCand);
    KB_BIND(StarterWt, StarterWtCand);
    KB_BIND(StarterWtTot, StarterWtTotCand);
    KB_BIND(MainBarWt, MainBarWtCand);
    KB_BIND(MainBarWtTot, MainBarWtTotCand);
    KB_BIND(MainSteWt, MainSteWtCand);
    KB_BIND(MainSteWtTot, MainSteWtTotCand);
    KB_BIND(TieLen, TieLenCand);
    KB_BIND(TieSetsFoo, TieSetsFooCand);
    KB_BIND(TieSetsLow, TieSetsLowCand);
    KB_BIND(TieSetsMid, TieSetsMidCand);
    KB_BIND(TieSetsUpp, TieSetsUppCand);
    KB_BIND(TieSets, TieSetsCand);
    KB_BIND(EndZoneLen, EndZoneLenCand);
    KB_BIND(MidZoneLen, MidZoneLenCand);
    KB_BIND(UppZoneLen, UppZoneLenCand);
    KB_BIND(TieWt, TieWtCand);
    KB_BIND(TieWtTot, TieWtTotCand);
    KB_BIND(SteWt, SteWtCand);
    KB_BIND(SteWtTot, SteWtTotCand);
    KB_BIND(SteCost, SteCostCand);
    KB_BIND(ForArea, ForAreaCand);
    KB_BIND(ForAreaTot, ForAreaTotCand);
    KB_BIND(ForCost, ForCostCand);
    KB_BIND(Cost, CostCand);
    KB_BIND(ConCostPct, ConCostPctCand);
    KB_BIND(SteCostPct, SteCostPctCand);
    KB_BIND(ForCostPct, ForCostPctCand);
}

// The quantities and cost of candidate (i, j).
void quantities(DesignState& s, const RunConstants& k, std::int16_t i, std::int16_t j) {
    QuantityCandidate c{s.PxCand(i),        s.PzCand(j),        s.BarDiaCand(i, j),  s.NumBarsCand(i, j),
                        s.TieDiaCand(i, j), s.LegsXCand(i, j), s.LegsZCand(i, j), s.TieSpaEndCand(i, j),
                        s.TieSpaMidCand(i, j)};
    PedestalQuantities q;
    // The state's current quantities are loaded, CalPedQua works on them and the result is stored
    // back, so any field it leaves alone keeps its state value.
    bindQuantities(s, atCandidate(s, i, j), q, Load{});
    CalPedQua(k, c, q);
    bindQuantities(s, atCandidate(s, i, j), q, Store{});
}

}  // namespace

// Costs the candidate named by CandIdxX and CandIdxZ.
void QuantitiesHere(DesignState& s) { quantities(s, RunConstantsOf(s), s.CandIdxX, s.CandIdxZ); }

// Counts and costs every safe candidate, then decides whether the run goes on to selection. With
// fewer than three safe sizes it tries to widen the candidate range. A widening restarts the run;
// one or two safe sizes go on, and none stops it.
RunNext CostingPass(DesignState& s) {
    Resume r("cmdDes_Click");
    const RunConstants k = RunConstantsOf(s);
    s.SafeCount = 0;
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        // The indices are set before the failure check, so after the loop they name the last
        // candidate visited, safe or not.
        s.CandIdxX = i;
        s.CandIdxZ = j;
        if (s.CandFailCand(i, j) == 1) return;
        ++s.SafeCount;
        r.step("CalPedQua", [&] { quantities(s, k, i, j); });
    });
    if (s.SafeCount < 3) {
        s.FailMark = 0;
        // WidenRange sets FailMark to 1 when it has widened the range, and the run then restarts
        // with the new range.
        runsteps::WidenRange(s, s.FailMark);
        if (s.FailMark == 1) {
            runsteps::Progress(s, TooFewMessage(s.SafeCount));
            return RunNext::Restart;
        }
        // Nothing safe and no room to widen: the widening's message ends it.
        if (s.SafeCount == 0) return RunNext::Stop;
    }
    runsteps::Progress(s, CostCountMessage(s.SafeCount));
    // These are the starting values SelectSize relies on: NodeIdx counts safe candidates up from
    // zero, and the chosen size starts at (1, 1).
    s.NodeIdx = 0;
    s.EcoRow = 1;
    s.ChosenIdxX = 1;
    s.ChosenIdxZ = 1;
    return RunNext::GoOn;
}

// ---- selection -------------------------------------------------------------------------------

void FilPedNum(const std::string& selection, std::int16_t count) {
    // Refills the size list of the design options page with "Eco" and then the numbers 1 to count,
    // so count 3 gives Eco, 1, 2, 3. It then shows the selection. A list control that cannot be
    // found ends it with nothing changed.
    Resume r("FilPedNum");
    ScreenUpdatingOff(r);
    host::Control* list = nullptr;
    r.set("cmbPedNum", list, [] { return &PageControl(shell::kDesignOptionsPage, "cmbPedNum"); });
    if (list == nullptr) return;
    r.step("Clear", [&] { list->clearList(); });
    r.step("AddItem", [&] { list->addItem(Variant(std::string("Eco"))); });
    for (std::int16_t n = 1; n <= count; ++n) r.step("AddItem", [&] { list->addItem(Variant(n)); });
    // Any selection other than "Eco" is shown as its whole-number value.
    if (selection != "Eco")
        r.step("Text", [&] { list->setText(numText(CInt(Variant(selection)))); });
    else
        r.step("Text", [&] { list->setText("Eco"); });
}

namespace {

// The position of a user's size, or 0 when the text names none of this
// run's safe sizes.
std::int16_t userPosition(const DesignState& s) {
    // Text that does not convert to a number gives 0. So does a number outside 1 to SafeCount,
    // such as "4" when three sizes are safe.
    std::int16_t n = 0;
    try {
        n = CInt(Variant(s.PedNumText));
    } catch (const HostError&) {
        return 0;
    }
    return n >= 1 && n <= s.SafeCount ? n : 0;
}

// The governing pair of the chosen candidate: the first pair that passes
// the filter, then the strictly larger value in joint-major order; among
// equal values the larger interaction sum (tie), so that of loads carrying
// the same steel the most utilised is the one reported.
template <class Value, class Tie>
void governingPair(const DesignState& s, std::int16_t tension, const Value& value, const Tie& tie,
                   std::int16_t& gn, std::int16_t& gc) {
    const std::int16_t i = s.ChosenIdxX, j = s.ChosenIdxZ;
    const std::int16_t nJ = gNodeCount, nLC = gLoadCombinationCount;
    // With tension 1, only pairs whose net-tension mark is not 0 pass; with tension 0, only those
    // not marked 1.
    const auto passes = [&](std::int16_t n, std::int16_t c) {
        return tension ? s.NetTenAll(i, j, n, c) != 0 : s.NetTenAll(i, j, n, c) != 1;
    };
    gn = 1;
    gc = 1;
    // When no pair passes, the pair stays (1, 1) and the second scan changes nothing.
    bool started = false;
    for (std::int16_t n = 1; n <= nJ && !started; ++n)
        for (std::int16_t c = 1; c <= nLC && !started; ++c)
            if (passes(n, c)) gn = n, gc = c, started = true;
    // Example: values of 2.1 at (1, 2) and (2, 1) with tie sums 0.8 and 0.9 end at (2, 1). A later
    // 2.1 with a sum of 0.9 does not replace it.
    for (std::int16_t n = 1; n <= nJ; ++n)
        for (std::int16_t c = 1; c <= nLC; ++c)
            if (passes(n, c) && (value(i, j, n, c) > value(i, j, gn, gc) ||
                                 (value(i, j, n, c) == value(i, j, gn, gc) && tie(i, j, n, c) > tie(i, j, gn, gc))))
                gn = n, gc = c;
}

}  // namespace

// Finds the governing compression pair of the chosen size, and the tension pair only when one of
// its loads is marked as net tension. It must run after ChosenIdxX and ChosenIdxZ are settled.
void GoverningCases(DesignState& s) {
    Resume r("cmdDes_Click");
    r.set("CandLoopEnd", s.CandLoopEnd,
          [&] { return static_cast<std::int16_t>(std::min(s.CandCountX, s.CandCountZValid)); });
    // With StepFlag 0 the steel percentage decides and the interaction sum breaks ties. Otherwise
    // the interaction sum decides alone, being also its own tie-breaker.
    const bool steps = s.StepFlag == 0;
    const auto& compSum = gDesignCode == shell::kDesignCodeEU ? s.InterSumENAll : s.InterSumCompAll;
    r.step("GovCB", [&] {
        if (steps)
            governingPair(s, 0, s.SteelPctCompAll, compSum, s.GovNodeIdxCB, s.GovLcIdxCB);
        else
            governingPair(s, 0, s.InterSumCompAll, compSum, s.GovNodeIdxCB, s.GovLcIdxCB);
    });
    // The tension sheets belong to the chosen size: only a net-tension load
    // of its own brings them.
    s.NoTenFlag = 1;
    const std::int16_t nJ = gNodeCount, nLC = gLoadCombinationCount;
    const std::int16_t ci = s.ChosenIdxX, cj = s.ChosenIdxZ;
    // The scan stops at the first load of the chosen size marked 1. When none is, the tension pair
    // is left as it was.
    for (std::int16_t n = 1; n <= nJ && s.NoTenFlag == 1; ++n)
        for (std::int16_t c = 1; c <= nLC && s.NoTenFlag == 1; ++c)
            if (s.NetTenAll(ci, cj, n, c) == 1) s.NoTenFlag = 0;
    if (s.NoTenFlag == 1) return;
    r.step("GovTB", [&] {
        if (steps)
            governingPair(s, 1, s.SteelPctTenAll, s.InterSumTenAll, s.GovNodeIdxTB, s.GovLcIdxTB);
        else
            governingPair(s, 1, s.InterSumTenAll, s.InterSumTenAll, s.GovNodeIdxTB, s.GovLcIdxTB);
    });
}

// Chooses the size: with "Eco" the cheapest safe candidate, otherwise the safe size with the
// user's number, counted in grid order. Either way it then refills the size list, reports and
// settles the governing cases. Restart means the range was widened.
RunNext SelectSize(host::UserForm& matPage, DesignState& s) {
    Resume r("cmdDes_Click");
    const bool eco = s.PedNumText == "Eco";
    const auto cost = [&](std::int16_t i, std::int16_t j) { return s.CostCand(i, j); };
    if (eco) {
        bool chosen = false;
        // SizingMode 1 limits the choice to square candidates (k, k). The first safe one up to the
        // smaller grid count starts the search; if there is none, the run stops with a critical
        // message.
        if (s.SizingMode == 1) {
            r.set("CandCountMin", s.CandCountMin,
                  [&] { return static_cast<std::int16_t>(std::min(s.CandCountX, s.CandCountZValid)); });
            for (std::int16_t k = 1; k <= s.CandCountMin && !chosen; ++k)
                if (IsSafe(s, k, k)) s.ChosenIdxX = s.ChosenIdxZ = k, chosen = true;
            if (!chosen) {
                gErrorFlag = 1;
                gMessageText = Variant(WideningStopMessage(s.MaxPedDimLX, s.MaxPedDimLZ));
                shell::MsgAndFocusNext(&matPage, gMessageText, Variant(shell::kStyleCritical));
                return RunNext::Stop;
            }
        } else {
            runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
                if (!chosen && s.CandFailCand(i, j) != 1) s.ChosenIdxX = i, s.ChosenIdxZ = j, chosen = true;
            });
        }
        const bool diagonalOnly = s.SizingMode == 1;
        // NodeIdx numbers the safe candidates from 1. EcoRow keeps the number of the current
        // choice, set when a strictly cheaper size replaces it or when the loop reaches the
        // starting choice. Example: safe costs 120, 95 and 110 give the second, with EcoRow 2.
        runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
            if (s.CandFailCand(i, j) == 1) return;
            ++s.NodeIdx;
            if ((!diagonalOnly || i == j) && cost(s.ChosenIdxX, s.ChosenIdxZ) > cost(i, j)) {
                s.ChosenIdxX = i;
                s.ChosenIdxZ = j;
                s.EcoRow = s.NodeIdx;
            } else if (i == s.ChosenIdxX && j == s.ChosenIdxZ) {
                s.EcoRow = s.NodeIdx;
            }
        });
        // When the cheapest size is the last candidate in both directions, the range is widened
        // and the run restarts. If it cannot be widened, the corner size stands.
        if (s.ChosenIdxX == s.CandCountX && s.ChosenIdxZ == s.CandCountZ) {
            s.FailMark = 0;
            runsteps::WidenRange(s, s.FailMark);
            if (s.FailMark == 1) {
                runsteps::Progress(s, std::string(kUpperCornerMessage) + NewLine() + NewLine() + kWidenReason);
                return RunNext::Restart;
            }
        }
    } else {
        const std::int16_t wanted = userPosition(s);
        // An unknown size number resets the list to "Eco" before the run stops.
        if (wanted == 0) {
            gErrorFlag = 1;
            gMessageText = Variant(UnavailableSizeMessage(s.PedNumText, s.SafeCount));
            shell::MsgAndFocusNext(&matPage, gMessageText, Variant(shell::kStyleCritical));
            FilPedNum("Eco", s.SafeCount);
            return RunNext::Stop;
        }
        // EcoIdx records the cheapest safe candidate even when the user picks another. The flag
        // first makes the first safe candidate the starting point, whatever (1, 1) costs.
        s.EcoIdxX = s.EcoIdxZ = 1;
        bool first = true;
        runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
            if (s.CandFailCand(i, j) == 1) return;
            if (first || cost(s.EcoIdxX, s.EcoIdxZ) > cost(i, j)) s.EcoIdxX = i, s.EcoIdxZ = j;
            first = false;
        });
        bool found = false;
        runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
            if (found || s.CandFailCand(i, j) == 1) return;
            // The count goes on from the zero CostingPass left, so wanted 2 picks the second safe
            // candidate in grid order; found stops the count there.
            if (++s.NodeIdx == wanted) s.ChosenIdxX = i, s.ChosenIdxZ = j, found = true;
        });
    }
    FilPedNum(s.PedNumText, s.SafeCount);
    runsteps::Progress(s, eco ? EconomicalChoiceMessage(s.SafeCount) : std::string(kUserSizeMessage));
    GoverningCases(s);
    return RunNext::GoOn;
}

// Passes the chosen size to the output stage. The output sheets are made for its plan dimensions,
// and the strength increase of the governing compression combination is recorded, plus that of the
// tension combination when tension sheets exist.
void HandOver(DesignState& s) {
    Resume r("cmdDes_Click");
    r.step("HideShowForm", [] { shell::HideShowForm(0, shell::kProjectPage); });
    // Under the EU code no tension sheets are made, whatever GoverningCases found.
    if (gDesignCode == shell::kDesignCodeEU) s.NoTenFlag = 1;
    r.step("CreateOutputSheets", [&] {
        outputs::CreateOutputSheets(Variant(s.NoTenFlag), Variant(s.BoqFlag), Variant(s.PxCand(s.ChosenIdxX)),
                                    Variant(s.PzCand(s.ChosenIdxZ)));
    });
    r.set("StrIncCB", s.StrIncCB, [&] { return s.StrIncPct(s.GovLcIdxCB); });
    if (s.NoTenFlag == 0) r.set("StrIncTB", s.StrIncTB, [&] { return s.StrIncPct(s.GovLcIdxTB); });
}

}  // namespace kb::design
