// The check of every candidate size against every load, the question (or
// the widening) when no size passes, and the end of the axial phase.
#include <algorithm>
#include <cmath>

#include "core/convert.h"
#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "design/calc/additional_moments_is.h"
#include "design/calc/capacity_checks.h"
#include "design/calc/eccentricity.h"
#include "design/calc/fix_round.h"
#include "design/calc/governing_reactions.h"
#include "design/calc/member_class.h"
#include "design/calc/second_order_en.h"
#include "design/run/design_run.h"
#include "design/run/run_ends.h"
#include "design/run/run_steps.h"
#include "engine/chosen_design.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "shell/codes.h"

namespace kb::design {

using engine::DesignState;

namespace {

CheckStandIn gStandIn = nullptr;

// Copies between a calculation's record and the state: f(record field,
// state element) for each pair; loading assigns the state to the record,
// storing the record to the state.
struct Load {
    template <class A, class B>
    void operator()(A& a, B&& b) const {
        a = static_cast<A>(b);
    }
};
struct Store {
    template <class A, class B>
    void operator()(const A& a, B&& b) const {
        b = a;
    }
};

struct At {
    std::int16_t i, j, n, c;
};

template <class F>
void bindNomCur(DesignState& s, At p, NomCur& o, F f) {
    const auto [i, j, n, c] = p;
    f(o.LoX, s.LoX);
    f(o.LoZ, s.LoZ);
    f(o.Ix, s.IxCand(i, j));
    f(o.Iz, s.IzCand(i, j));
    f(o.Ag, s.AgCand(i, j));
    f(o.IxRad, s.IxRadCand(i, j));
    f(o.IzRad, s.IzRadCand(i, j));
    f(o.LamX, s.LamXCand(i, j));
    f(o.LamZ, s.LamZCand(i, j));
    f(o.AsX, s.AsXAll(i, j, n, c));
    f(o.AsZ, s.AsZAll(i, j, n, c));
    f(o.SteelPctX, s.SteelPctXAll(i, j, n, c));
    f(o.SteelPctZ, s.SteelPctZAll(i, j, n, c));
    f(o.AcNetX, s.AcNetXAll(i, j, n, c));
    f(o.AcNetZ, s.AcNetZAll(i, j, n, c));
    f(o.OmegaX, s.OmegaXAll(i, j, n, c));
    f(o.OmegaZ, s.OmegaZAll(i, j, n, c));
    f(o.NbalX, s.NbalX);
    f(o.NbalZ, s.NbalZ);
    f(o.NuX, s.NuXAll(i, j, n, c));
    f(o.NuZ, s.NuZAll(i, j, n, c));
    f(o.NRelX, s.NRelXAll(i, j, n, c));
    f(o.NRelZ, s.NRelZAll(i, j, n, c));
    f(o.KrXRaw, s.KrXRawAll(i, j, n, c));
    f(o.KrZRaw, s.KrZRawAll(i, j, n, c));
    f(o.KrX, s.KrXAll(i, j, n, c));
    f(o.KrZ, s.KrZAll(i, j, n, c));
    f(o.BetaX, s.BetaXCand(i, j));
    f(o.BetaZ, s.BetaZCand(i, j));
    f(o.KphiXRaw, s.KphiXRawCand(i, j));
    f(o.KphiZRaw, s.KphiZRawCand(i, j));
    f(o.KphiX, s.KphiXCand(i, j));
    f(o.KphiZ, s.KphiZCand(i, j));
    f(o.Curv0X, s.Curv0XAll(i, j, n, c));
    f(o.Curv0Z, s.Curv0ZAll(i, j, n, c));
    f(o.CurvX, s.CurvXAll(i, j, n, c));
    f(o.CurvZ, s.CurvZAll(i, j, n, c));
    f(o.E2X, s.E2XAll(i, j, n, c));
    f(o.E2Z, s.E2ZAll(i, j, n, c));
    f(o.EdX, s.EdXAll(i, j, n, c));
    f(o.EdZ, s.EdZAll(i, j, n, c));
    f(o.M2X, s.M2XAll(i, j, n, c));
    f(o.M2Z, s.M2ZAll(i, j, n, c));
    f(o.McX, s.McXAll(i, j, n, c));
    f(o.McZ, s.McZAll(i, j, n, c));
    f(o.MEdX, s.MEdXAll(i, j, n, c));
    f(o.MEdZ, s.MEdZAll(i, j, n, c));
}

template <class F>
void bindAddMom(DesignState& s, At p, AddMom& o, F f) {
    const auto [i, j, n, c] = p;
    f(o.MminX, s.MminXAll(i, j, n, c));
    f(o.MminZ, s.MminZAll(i, j, n, c));
    f(o.EminXSlen, s.EminXSlenAll(i, j, n, c));
    f(o.EminZSlen, s.EminZSlenAll(i, j, n, c));
    f(o.McX, s.McXAll(i, j, n, c));
    f(o.McZ, s.McZAll(i, j, n, c));
    f(o.MEdX, s.MEdXAll(i, j, n, c));
    f(o.MEdZ, s.MEdZAll(i, j, n, c));
}

template <class F>
void bindCompression(DesignState& s, At p, CompressionCheck& o, F f) {
    const auto [i, j, n, c] = p;
    f(o.SteelPctX, s.SteelPctXAll(i, j, n, c));
    f(o.SteelPctZ, s.SteelPctZAll(i, j, n, c));
    f(o.BarsX, s.BarsXAll(i, j, n, c));
    f(o.BarsZ, s.BarsZAll(i, j, n, c));
    f(o.BarDia, s.BarDiaAll(i, j, n, c));
    f(o.BarsZFromX, s.BarsZFromXAll(i, j, n, c));
    f(o.BarsXFromZ, s.BarsXFromZAll(i, j, n, c));
    f(o.SectFail, s.SectFailAll(i, j, n, c));
    f(o.BarDiaChg, s.BarDiaChgAll(i, j, n, c));
    f(o.BarsXChg, s.BarsXChgAll(i, j, n, c));
    f(o.BarsZChg, s.BarsZChgAll(i, j, n, c));
    f(o.SteelPctComp, s.SteelPctCompAll(i, j, n, c));
    f(o.BarsChgComp, s.BarsChgCompAll(i, j, n, c));
    f(o.NumBars, s.NumBarsAll(i, j, n, c));
    f(o.NRatioX, s.NRatioXAll(i, j, n, c));
    f(o.NRatioZ, s.NRatioZAll(i, j, n, c));
    f(o.DPrime, s.DPrimeAll(i, j, n, c));
    f(o.DPrimeRatioX, s.DPrimeRatioXAll(i, j, n, c));
    f(o.DPrimeRatioZ, s.DPrimeRatioZAll(i, j, n, c));
    f(o.SteelRatioX, s.SteelRatioXAll(i, j, n, c));
    f(o.SteelRatioZ, s.SteelRatioZAll(i, j, n, c));
    f(o.ChartMX, s.ChartMXAll(i, j, n, c));
    f(o.ChartMZ, s.ChartMZAll(i, j, n, c));
    f(o.MRdX, s.MRdXAll(i, j, n, c));
    f(o.MRdZ, s.MRdZAll(i, j, n, c));
    f(o.SteelIncFac, s.SteelIncFac);
    f(o.Ag, s.AgCand(i, j));
    f(o.Asc, s.AscAll(i, j, n, c));
    f(o.AcNetComp, s.AcNetCompAll(i, j, n, c));
    f(o.NRd, s.NRdAll(i, j, n, c));
    f(o.NEdNRd, s.NEdNRdAll(i, j, n, c));
    f(o.MRdXCopy, s.MRdXCopyAll(i, j, n, c));
    f(o.MRdZCopy, s.MRdZCopyAll(i, j, n, c));
    f(o.MedRatioX, s.MedRatioXAll(i, j, n, c));
    f(o.MedRatioZ, s.MedRatioZAll(i, j, n, c));
    f(o.BiaxExp, s.BiaxExpAll(i, j, n, c));
    f(o.MedRatioXPow, s.MedRatioXPowAll(i, j, n, c));
    f(o.MedRatioZPow, s.MedRatioZPowAll(i, j, n, c));
    f(o.InterSumEN, s.InterSumENAll(i, j, n, c));
    f(o.PuComp, s.PuCompAll(i, j, n, c));
    f(o.FuyPuComp, s.FuyPuCompAll(i, j, n, c));
    f(o.AlphaNComp, s.AlphaNCompAll(i, j, n, c));
    f(o.MucRatioX, s.MucRatioXAll(i, j, n, c));
    f(o.MucRatioZ, s.MucRatioZAll(i, j, n, c));
    f(o.MucRatioXPow, s.MucRatioXPowAll(i, j, n, c));
    f(o.MucRatioZPow, s.MucRatioZPowAll(i, j, n, c));
    f(o.InterSumComp, s.InterSumCompAll(i, j, n, c));
    f(o.LegAdjXComp, s.LegAdjXCompAll(i, j, n, c));
    f(o.LegAdjZComp, s.LegAdjZCompAll(i, j, n, c));
    f(o.LegBaseXComp, s.LegBaseXCompAll(i, j, n, c));
    f(o.LegBaseZComp, s.LegBaseZCompAll(i, j, n, c));
    f(o.LegTotXComp, s.LegTotXCompAll(i, j, n, c));
    f(o.LegTotZComp, s.LegTotZCompAll(i, j, n, c));
    f(o.LegsXComp, s.LegsXCompAll(i, j, n, c));
    f(o.LegsZComp, s.LegsZCompAll(i, j, n, c));
    f(o.LoadFail, s.LoadFailAll(i, j, n, c));
    f(o.CandFailComp, s.CandFailCompCand(i, j));
    f(o.CandFail, s.CandFailCand(i, j));
}

template <class F>
void bindTension(DesignState& s, At p, TensionCheck& o, F f) {
    const auto [i, j, n, c] = p;
    f(o.SteelPctTen, s.SteelPctTenAll(i, j, n, c));
    f(o.BarDia, s.BarDiaAll(i, j, n, c));
    f(o.BarsX, s.BarsXAll(i, j, n, c));
    f(o.BarsZ, s.BarsZAll(i, j, n, c));
    f(o.SectFailTen, s.SectFailTenAll(i, j, n, c));
    f(o.MbXTen, s.MbXTenRea(n, c));
    f(o.MbZTen, s.MbZTenRea(n, c));
    f(o.MtX, s.MtXAll(i, j, n, c));
    f(o.MtZ, s.MtZAll(i, j, n, c));
    f(o.MutX, s.MutXAll(i, j, n, c));
    f(o.MutZ, s.MutZAll(i, j, n, c));
    f(o.DPrime, s.DPrimeAll(i, j, n, c));
    f(o.NRatioXTen, s.NRatioXTenAll(i, j, n, c));
    f(o.NRatioZTen, s.NRatioZTenAll(i, j, n, c));
    f(o.DPrimeRatioXTen, s.DPrimeRatioXTenAll(i, j, n, c));
    f(o.DPrimeRatioZTen, s.DPrimeRatioZTenAll(i, j, n, c));
    f(o.ChartMXTen, s.ChartMXTenAll(i, j, n, c));
    f(o.ChartMZTen, s.ChartMZTenAll(i, j, n, c));
    f(o.MutX1, s.MutX1All(i, j, n, c));
    f(o.MutZ1, s.MutZ1All(i, j, n, c));
    f(o.SteelIncFac, s.SteelIncFac);
    f(o.Ag, s.AgCand(i, j));
    f(o.NumBars, s.NumBarsAll(i, j, n, c));
    f(o.AcNetTen, s.AcNetTenAll(i, j, n, c));
    f(o.PuTen, s.PuTenAll(i, j, n, c));
    f(o.FuyPuTen, s.FuyPuTenAll(i, j, n, c));
    f(o.AlphaNTen, s.AlphaNTenAll(i, j, n, c));
    f(o.MutRatioX, s.MutRatioXAll(i, j, n, c));
    f(o.MutRatioZ, s.MutRatioZAll(i, j, n, c));
    f(o.MutRatioXPow, s.MutRatioXPowAll(i, j, n, c));
    f(o.MutRatioZPow, s.MutRatioZPowAll(i, j, n, c));
    f(o.InterSumTen, s.InterSumTenAll(i, j, n, c));
    f(o.LegAdjXTen, s.LegAdjXTenAll(i, j, n, c));
    f(o.LegAdjZTen, s.LegAdjZTenAll(i, j, n, c));
    f(o.LegBaseXTen, s.LegBaseXTenAll(i, j, n, c));
    f(o.LegBaseZTen, s.LegBaseZTenAll(i, j, n, c));
    f(o.LegTotXTen, s.LegTotXTenAll(i, j, n, c));
    f(o.LegTotZTen, s.LegTotZTenAll(i, j, n, c));
    f(o.LegsXTen, s.LegsXTenAll(i, j, n, c));
    f(o.LegsZTen, s.LegsZTenAll(i, j, n, c));
    f(o.BarsChgTen, s.BarsChgTenAll(i, j, n, c));
    f(o.LoadFail, s.LoadFailAll(i, j, n, c));
    f(o.CandFailTen, s.CandFailTenCand(i, j));
    f(o.CandFail, s.CandFailCand(i, j));
}

CheckLoad checkLoadOf(const DesignState& s, At p) {
    const auto [i, j, n, c] = p;
    CheckLoad l;
    l.Px = s.PxCand(i);
    l.Pz = s.PzCand(j);
    l.NEd = s.NEdAll(i, j, n, c);
    l.MEdX = s.MEdXAll(i, j, n, c);
    l.MEdZ = s.MEdZAll(i, j, n, c);
    l.Pt = s.PtAll(i, j, n, c);
    l.MxRedAbs = s.MxRedAbs(n, c);
    l.MzRedAbs = s.MzRedAbs(n, c);
    l.FxRedAbs = s.FxRedAbs(n, c);
    l.FzRedAbs = s.FzRedAbs(n, c);
    l.FyRed = s.FyRed(n, c);
    l.EminX = s.EminXCand(j);
    l.EminZ = s.EminZCand(i);
    return l;
}

// The per-load calculations on the state at the loop indices.
At here(const DesignState& s) { return At{s.CandIdxX, s.CandIdxZ, s.NodeLoop, s.LcLoop}; }

void nominalCurvature(DesignState& s) {
    if (gStandIn) return gStandIn("nominal curvature", s);
    const At p = here(s);
    const auto [i, j, n, c] = p;
    NomCurInput in;
    in.Kx = s.Kx;
    in.Kz = s.Kz;
    in.Length = gPedestalLength;
    in.Px = s.PxCand(i);
    in.Pz = s.PzCand(j);
    in.BarsX = s.BarsXAll(i, j, n, c);
    in.BarsZ = s.BarsZAll(i, j, n, c);
    in.BarDia = s.BarDiaAll(i, j, n, c);
    in.Cover = gCover;
    in.Pi = gDesignPI;
    in.Fck = s.Fck;
    in.Fcd = s.Fcd;
    in.Fyd = s.Fyd;
    in.NEd = s.NEdAll(i, j, n, c);
    in.NEd1 = s.NEd1All(i, j, n, c);
    in.EminX = s.EminXCand(j);
    in.EminZ = s.EminZCand(i);
    in.EiX = s.EiX;
    in.EiZ = s.EiZ;
    in.MbX = s.MbXRea(n, c);
    in.MbZ = s.MbZRea(n, c);
    NomCur o;
    bindNomCur(s, p, o, Load{});
    CalNomCur(in, o);
    bindNomCur(s, p, o, Store{});
}

void additionalMoments(DesignState& s) {
    if (gStandIn) return gStandIn("additional moments", s);
    const At p = here(s);
    const auto [i, j, n, c] = p;
    AddMomInput in;
    in.SlenX = s.SlenXCand(j);
    in.SlenZ = s.SlenZCand(i);
    in.EminX = s.EminXCand(j);
    in.EminZ = s.EminZCand(i);
    in.Kx = s.Kx;
    in.Kz = s.Kz;
    in.Length = gPedestalLength;
    in.Px = s.PxCand(i);
    in.Pz = s.PzCand(j);
    in.NEd1 = s.NEd1All(i, j, n, c);
    in.MbX = s.MbXRea(n, c);
    in.MbZ = s.MbZRea(n, c);
    AddMom o;
    bindAddMom(s, p, o, Load{});
    CalAddMom(in, o);
    bindAddMom(s, p, o, Store{});
}

void capacity(DesignState& s, const RunConstants& k, bool en) {
    if (gStandIn) return gStandIn(en ? "capacity EN" : "capacity IS", s);
    const At p = here(s);
    const auto [i, j, n, c] = p;
    CompressionCheck o;
    bindCompression(s, p, o, Load{});
    o.ChartNameX = s.ChartNameXAll(i, j, n, c);
    o.ChartNameZ = s.ChartNameZAll(i, j, n, c);
    const CheckLoad load = checkLoadOf(s, p);
    if (en)
        ChkCapEU(k, load, o);
    else
        ChkCapIS(k, load, o);
    bindCompression(s, p, o, Store{});
    s.ChartNameXAll(i, j, n, c) = o.ChartNameX;
    s.ChartNameZAll(i, j, n, c) = o.ChartNameZ;
}

void tension(DesignState& s, const RunConstants& k) {
    if (gStandIn) return gStandIn("tension", s);
    const At p = here(s);
    const auto [i, j, n, c] = p;
    TensionCheck o;
    bindTension(s, p, o, Load{});
    o.ChartNameXTen = s.ChartNameXTenAll(i, j, n, c);
    o.ChartNameZTen = s.ChartNameZTenAll(i, j, n, c);
    ChkBiaBen(k, checkLoadOf(s, p), o);
    bindTension(s, p, o, Store{});
    s.ChartNameXTenAll(i, j, n, c) = o.ChartNameXTen;
    s.ChartNameZTenAll(i, j, n, c) = o.ChartNameZTen;
    // The load keeps the arrangement with the more steel.
    const BarArrangement compression{s.BarDiaAll(i, j, n, c), s.BarsXAll(i, j, n, c), s.BarsZAll(i, j, n, c),
                                     s.NumBarsAll(i, j, n, c), s.SteelPctCompAll(i, j, n, c)};
    const BarArrangement tensionBars{o.BarDiaTen, o.BarsXTen, o.BarsZTen, o.NumBarsTen, o.SteelPctTen};
    const BarArrangement& adopted = SelBarArr(compression, tensionBars);
    s.BarDiaAll(i, j, n, c) = adopted.BarDia;
    s.BarsXAll(i, j, n, c) = adopted.BarsX;
    s.BarsZAll(i, j, n, c) = adopted.BarsZ;
    s.NumBarsAll(i, j, n, c) = adopted.NumBars;
}

// The load's section fails: the three flags and the failure percentages.
void sectionFails(DesignState& s) {
    const auto [i, j, n, c] = here(s);
    SetThrFla(s.LoadFailAll(i, j, n, c), s.CandFailCompCand(i, j), s.CandFailCand(i, j));
    const float steel = sng(1.1 * s.SteelPctMax);
    s.SteelPctXAll(i, j, n, c) = steel;
    s.SteelPctZAll(i, j, n, c) = steel;
    s.SteelPctCompAll(i, j, n, c) = steel;
}

// Steps 5 to 7 for the load at the loop indices; true when it fails the
// candidate.
bool checkOneLoad(DesignState& s, const RunConstants& k) {
    Resume r("cmdDes_Click");
    const auto [i, j, n, c] = here(s);
    r.set("MbXRea", s.MbXRea(n, c), [&s, n = n, c = c] {
        return FixS(sng(s.MxRedAbs(n, c) + s.FzRedAbs(n, c) * gPedestalLength / 1000.0), 1);
    });
    r.set("MbZRea", s.MbZRea(n, c), [&s, n = n, c = c] {
        return FixS(sng(s.MzRedAbs(n, c) + s.FxRedAbs(n, c) * gPedestalLength / 1000.0), 1);
    });
    if (gDesignCode == shell::kDesignCodeEU) {
        bool settled = false;
        for (int pass = 0; pass < kEnRecheckCap && !settled; ++pass) {
            s.BarDiaCur = s.BarDiaAll(i, j, n, c);
            s.BarsXCur = s.BarsXAll(i, j, n, c);
            s.BarsZCur = s.BarsZAll(i, j, n, c);
            r.step("CalNomCur", [&] { nominalCurvature(s); });
            // The candidate's minimum steel stays the least of each face pair.
            s.SteelPctXAll(i, j, n, c) = std::max(s.SteelPctXAll(i, j, n, c), s.SteelPctMinXCand(i, j));
            s.SteelPctZAll(i, j, n, c) = std::max(s.SteelPctZAll(i, j, n, c), s.SteelPctMinZCand(i, j));
            r.step("ChkCapEU", [&] { capacity(s, k, true); });
            if (s.SectFailAll(i, j, n, c) == 1) {
                sectionFails(s);
                return true;
            }
            settled = s.BarDiaAll(i, j, n, c) == s.BarDiaCur &&
                      s.BarsXAll(i, j, n, c) + s.BarsZAll(i, j, n, c) == s.BarsXCur + s.BarsZCur;
        }
        if (!settled) {
            s.SectFailAll(i, j, n, c) = 1;
            sectionFails(s);
            return true;
        }
    } else {
        r.step("CalAddMom", [&] { additionalMoments(s); });
        r.step("ChkCapIS", [&] { capacity(s, k, false); });
        if (s.CandFailCand(i, j) == 1) return true;
    }
    if (s.NEd1All(i, j, n, c) >= 0 || gDesignCode == shell::kDesignCodeEU) return false;
    s.Tmp2 = std::fabs(s.NEd1All(i, j, n, c));
    s.PtAll(i, j, n, c) = s.Tmp2;
    s.NetTenAll(i, j, n, c) = 1;
    r.step("ChkBiaBen", [&] { tension(s, k); });
    return s.CandFailCand(i, j) == 1;
}

// Step 1: minimum eccentricities, minimum steel and member class per
// candidate, then the imperfection terms.
void prepareCandidates(DesignState& s) {
    Resume r("cmdDes_Click");
    const bool en = gDesignCode == shell::kDesignCodeEU;
    const std::int16_t nJ = gNodeCount, nLC = gLoadCombinationCount;
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        s.CandIdxX = i;
        s.CandIdxZ = j;
        const float px = s.PxCand(i), pz = s.PzCand(j);
        r.step("CalMinEcc", [&] {
            MinEcc m{s.EminZRawCand(i), s.EminXRawCand(j), s.EminZCand(i), s.EminXCand(j), s.LoXWork, s.LoZWork};
            CalMinEcc(MinEccInput{gDesignCode, gPedestalLength, px, pz, s.Kx, s.Kz}, m);
            s.EminZRawCand(i) = m.EminZRaw;
            s.EminXRawCand(j) = m.EminXRaw;
            s.EminZCand(i) = m.EminZ;
            s.EminXCand(j) = m.EminX;
            s.LoXWork = m.LoXWork;
            s.LoZWork = m.LoZWork;
        });
        if (en) {
            // EN 9.5.2(2): As,min = Max(0.10 NEd / fyd, 0.002 Ac), NEd the
            // candidate's largest compressive design load, in N.
            float ned = 0;
            for (std::int16_t n = 1; n <= nJ; ++n)
                for (std::int16_t c = 1; c <= nLC; ++c) ned = std::max(ned, s.NEdAll(i, j, n, c));
            r.set("Tmp1", s.Tmp1, [&] { return sng(ws::Max({0.1 * ned * 1000.0 / s.Fyd, 0.002 * px * pz})); });
            float pct = 0;
            if (r.set("SteelPctMin", pct, [&] { return sng(divD(s.Tmp1 * 100.0, double{mulS(px, pz)})); })) {
                s.SteelPctMinXCand(i, j) = pct;
                s.SteelPctMinZCand(i, j) = pct;
                s.SteelPctMinCand(i, j) = pct;
            }
        } else {
            r.step("GetMemCla", [&] {
                MemberClass mc{s.SlenXCand(j), s.SlenZCand(i), s.SlenMaxCand(i, j), s.MemClassXCand(j),
                               s.MemClassZCand(i), s.MemClassCand(i, j), s.SteelPctMinCand(i, j)};
                GetMemCla(MemberClassInput{px, pz, s.LoXWork, s.LoZWork}, mc);
                s.SlenXCand(j) = mc.SlenX;
                s.SlenZCand(i) = mc.SlenZ;
                s.SlenMaxCand(i, j) = mc.SlenMax;
                s.MemClassXCand(j) = mc.MemClassX;
                s.MemClassZCand(i) = mc.MemClassZ;
                s.MemClassCand(i, j) = mc.MemClass;
                s.SteelPctMinCand(i, j) = mc.SteelPctMin;
            });
        }
    });
    r.step("CalSecOrdTer", [&] {
        SecOrdTer t{s.Theta0, s.AlphaH, s.AlphaM, s.ThetaI, s.EiX, s.EiZ, 0};
        CalSecOrdTer(SecOrdTerInput{gPedestalLength, s.LoXWork, s.LoZWork}, t);
        s.Theta0 = t.Theta0;
        s.AlphaH = t.AlphaH;
        s.AlphaM = t.AlphaM;
        s.ThetaI = t.ThetaI;
        s.EiX = t.EiX;
        s.EiZ = t.EiZ;
    });
}

// Step 2.
void freshResults(DesignState& s) {
    const std::int16_t nJ = gNodeCount, nLC = gLoadCombinationCount;
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        s.CandFailCompCand(i, j) = 0;
        s.CandFailTenCand(i, j) = 0;
        s.CandFailCand(i, j) = 0;
        for (std::int16_t n = 1; n <= nJ; ++n) {
            for (std::int16_t c = 1; c <= nLC; ++c) {
                s.SectFailAll(i, j, n, c) = 0;
                s.SectFailTenAll(i, j, n, c) = 0;
                s.LoadFailAll(i, j, n, c) = 0;
                s.BarDiaAll(i, j, n, c) = s.BarDiaMin;
                s.BarsXAll(i, j, n, c) = 2;
                s.BarsZAll(i, j, n, c) = 2;
                s.NumBarsAll(i, j, n, c) = 4;
                s.SteelPctXAll(i, j, n, c) = s.SteelPctMinXCand(i, j);
                s.SteelPctZAll(i, j, n, c) = s.SteelPctMinZCand(i, j);
                s.SteelPctCompAll(i, j, n, c) = s.SteelPctMinCand(i, j);
                s.SteelPctTenAll(i, j, n, c) = s.SteelPctMinCand(i, j);
                s.SteelPctAll(i, j, n, c) = s.SteelPctMinCand(i, j);
                s.InterSumCompAll(i, j, n, c) = 0;
                s.InterSumTenAll(i, j, n, c) = 0;
            }
        }
    });
}

bool skipInStage(const DesignState& s, std::int16_t n, std::int16_t c) {
    const bool moment = s.MaxMomVal > 0 && n == s.MaxMomNodeIdx && c == s.MaxMomLcIdx;
    const bool maxFor = n == s.MaxForNodeIdx && c == s.MaxForLcIdx;
    const bool minFor = n == s.MinForNodeIdx && c == s.MinForLcIdx;
    switch (s.SearchStage) {
        case 2: return moment;
        case 3: return moment || maxFor;
        case 4: return moment || maxFor || minFor;
        default: return false;
    }
}

void runStage(DesignState& s, const RunConstants& k) {
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        s.CandIdxX = i;
        s.CandIdxZ = j;
        if (s.CandFailCand(i, j) == 1) return;
        for (s.NodeLoop = s.NodeStartIdx; s.NodeLoop <= s.NodeEndIdx; ++s.NodeLoop) {
            for (s.LcLoop = s.LcStartIdx; s.LcLoop <= s.LcEndIdx; ++s.LcLoop) {
                if (skipInStage(s, s.NodeLoop, s.LcLoop)) continue;
                if (checkOneLoad(s, k)) return;
            }
        }
    });
}

void singleLoadStage(DesignState& s, std::int16_t stage, std::int16_t n, std::int16_t c) {
    s.SearchStage = stage;
    s.NodeStartIdx = s.NodeEndIdx = n;
    s.LcStartIdx = s.LcEndIdx = c;
}

// Step 10.
void aggregate(DesignState& s) {
    Resume r("cmdDes_Click");
    const std::int16_t nJ = gNodeCount, nLC = gLoadCombinationCount;
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        if (s.CandFailCand(i, j) == 1) return;
        for (std::int16_t n = 1; n <= nJ; ++n) {
            for (std::int16_t c = 1; c <= nLC; ++c) {
                s.SteelPctAll(i, j, n, c) = std::max(s.SteelPctCompAll(i, j, n, c), s.SteelPctTenAll(i, j, n, c));
                r.set("NumBarsAll", s.NumBarsAll(i, j, n, c), [&] {
                    return CInt(Variant(2.0 * s.BarsXAll(i, j, n, c) + 2.0 * s.BarsZAll(i, j, n, c) - 4.0));
                });
                const auto larger = [](std::int16_t a, std::int16_t b) { return std::max(a, b); };
                s.LegsXAll(i, j, n, c) = larger(s.LegsXCompAll(i, j, n, c), s.LegsXTenAll(i, j, n, c));
                s.LegsZAll(i, j, n, c) = larger(s.LegsZCompAll(i, j, n, c), s.LegsZTenAll(i, j, n, c));
                s.LegAdjXAll(i, j, n, c) = larger(s.LegAdjXCompAll(i, j, n, c), s.LegAdjXTenAll(i, j, n, c));
                s.LegAdjZAll(i, j, n, c) = larger(s.LegAdjZCompAll(i, j, n, c), s.LegAdjZTenAll(i, j, n, c));
                s.LegBaseXAll(i, j, n, c) = larger(s.LegBaseXCompAll(i, j, n, c), s.LegBaseXTenAll(i, j, n, c));
                s.LegBaseZAll(i, j, n, c) = larger(s.LegBaseZCompAll(i, j, n, c), s.LegBaseZTenAll(i, j, n, c));
                s.LegTotXAll(i, j, n, c) = larger(s.LegTotXCompAll(i, j, n, c), s.LegTotXTenAll(i, j, n, c));
                s.LegTotZAll(i, j, n, c) = larger(s.LegTotZCompAll(i, j, n, c), s.LegTotZTenAll(i, j, n, c));
            }
        }
    });
}

}  // namespace

void SetCheckStandIn(CheckStandIn standIn) { gStandIn = standIn; }

void CheckCandidates(DesignState& s) {
    Resume r("cmdDes_Click");
    const RunConstants k = RunConstantsOf(s);
    prepareCandidates(s);
    freshResults(s);
    r.step("GetGovRea", [&] {
        GoverningReactions g;
        GetGovRea(g);
        s.MaxMomNodeIdx = g.MaxMomNodeIdx;
        s.MaxMomLcIdx = g.MaxMomLcIdx;
        s.MaxMomVal = g.MaxMomVal;
        s.MaxForNodeIdx = g.MaxForNodeIdx;
        s.MaxForLcIdx = g.MaxForLcIdx;
        s.MaxForVal = g.MaxForVal;
        s.MinForNodeIdx = g.MinForNodeIdx;
        s.MinForLcIdx = g.MinForLcIdx;
        s.MinForVal = g.MinForVal;
    });
    if (s.MaxMomVal > 0) {
        singleLoadStage(s, 1, s.MaxMomNodeIdx, s.MaxMomLcIdx);
        runStage(s, k);
    }
    singleLoadStage(s, 2, s.MaxForNodeIdx, s.MaxForLcIdx);
    runStage(s, k);
    singleLoadStage(s, 3, s.MinForNodeIdx, s.MinForLcIdx);
    runStage(s, k);
    s.SearchStage = 4;
    s.NodeStartIdx = 1;
    s.NodeEndIdx = gNodeCount;
    s.LcStartIdx = 1;
    s.LcEndIdx = gLoadCombinationCount;
    runStage(s, k);
    aggregate(s);
}

RunNext FailureQuestion(DesignState& s) {
    Resume r("cmdDes_Click");
    // The largest candidate: the last pair of the grid in scan order.
    std::int16_t I = 1, J = 1;
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) { I = i, J = j; });
    const std::int16_t nJ = gNodeCount, nLC = gLoadCombinationCount;
    const auto largest = [&](const auto& fail, const auto& pct, std::int16_t& fn, std::int16_t& fc) {
        fn = 1;
        fc = 1;
        for (std::int16_t n = 1; n <= nJ; ++n)
            for (std::int16_t c = 1; c <= nLC; ++c)
                if (fail(I, J, n, c) != 0 && pct(I, J, n, c) > pct(I, J, fn, fc)) fn = n, fc = c;
    };
    r.step("FailComp", [&] { largest(s.SectFailAll, s.SteelPctCompAll, s.FailCompNodeIdx, s.FailCompLcIdx); });
    r.step("FailTen", [&] { largest(s.SectFailTenAll, s.SteelPctTenAll, s.FailTenNodeIdx, s.FailTenLcIdx); });
    r.step("FailIdx", [&] {
        if (s.SteelPctCompAll(I, J, s.FailCompNodeIdx, s.FailCompLcIdx) >
            s.SteelPctTenAll(I, J, s.FailTenNodeIdx, s.FailTenLcIdx)) {
            s.FailNodeIdx = s.FailCompNodeIdx;
            s.FailLcIdx = s.FailCompLcIdx;
        } else {
            s.FailNodeIdx = s.FailTenNodeIdx;
            s.FailLcIdx = s.FailTenLcIdx;
        }
    });
    r.step("GetNodLoaCas", [&] {
        LoadNumbers numbers{s.FailNodeNo, s.FailLcNo};
        GetNodLoaCas(LoadNumbersInput{gLoadCombinationCount, s.FailNodeIdx, s.FailLcIdx}, numbers);
        s.FailNodeNo = numbers.NodeNo;
        s.FailLcNo = numbers.LcNo;
    });
    s.FailMark = 0;
    if (s.UpdProFlag != 0) {
        gMessageText = Variant(FailureQuestionText(s.UpperDimZWork, s.UpperDimXWork, s.FailNodeNo, s.FailLcNo));
        RetDimInp(s, gMessageText, gMessageQuestionYesNoCancel, s.FailNodeIdx, s.FailLcIdx, gNodeCount,
                  gLoadCombinationCount, s.FailMark);
        return RunNext::Stop;
    }
    runsteps::WidenRange(s, s.FailMark);
    // With no room to widen there is nothing to design: the widening's own
    // message ends the run.
    return s.FailMark == 1 ? RunNext::Restart : RunNext::Stop;
}

void EndAxialPhase(DesignState& s) {
    runsteps::Progress(s, kAxialDoneMessage);
    s.StepFlag = 0;
    bool above = false;
    const std::int16_t nJ = gNodeCount, nLC = gLoadCombinationCount;
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        if (above || s.CandFailCand(i, j) == 1) return;
        for (std::int16_t n = 1; n <= nJ && !above; ++n)
            for (std::int16_t c = 1; c <= nLC && !above; ++c)
                above = s.SteelPctAll(i, j, n, c) > s.SteelPctMinCand(i, j);
    });
    if (!above) s.StepFlag = 1;
}

}  // namespace kb::design
