// The check of every candidate size against every load, the question (or
// the widening) when no size passes, and the end of the axial phase.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/convert.h"
#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "design/calc/additional_moments_is.h"
#include "design/calc/bar_arrangement.h"
#include "design/calc/capacity_checks.h"
#include "design/calc/eccentricity.h"
#include "core/fix_round.h"
#include "design/calc/governing_reactions.h"
#include "design/calc/member_class.h"
#include "design/calc/second_order_en.h"
#include "design/run/design_run.h"
#include "design/run/run_ends.h"
#include "design/run/run_steps.h"
#include "design/run/state_binding.h"
#include "engine/chosen_design.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "shell/codes.h"

namespace kb::design {

using engine::DesignState;

namespace {

template <class F>
void bindNomCur(DesignState& s, At p, NomCur& o, F f) {
    KB_BIND(LoX, LoX);
    KB_BIND(LoZ, LoZ);
    KB_BIND(Ix, IxCand);
    KB_BIND(Iz, IzCand);
    KB_BIND(Ag, AgCand);
    KB_BIND(IxRad, IxRadCand);
    KB_BIND(IzRad, IzRadCand);
    KB_BIND(LamX, LamXCand);
    KB_BIND(LamZ, LamZCand);
    KB_BIND(AsX, AsXAll);
    KB_BIND(AsZ, AsZAll);
    KB_BIND(SteelPctX, SteelPctXAll);
    KB_BIND(SteelPctZ, SteelPctZAll);
    KB_BIND(AcNetX, AcNetXAll);
    KB_BIND(AcNetZ, AcNetZAll);
    KB_BIND(OmegaX, OmegaXAll);
    KB_BIND(OmegaZ, OmegaZAll);
    KB_BIND(NbalX, NbalX);
    KB_BIND(NbalZ, NbalZ);
    KB_BIND(NuX, NuXAll);
    KB_BIND(NuZ, NuZAll);
    KB_BIND(NRelX, NRelXAll);
    KB_BIND(NRelZ, NRelZAll);
    KB_BIND(KrXRaw, KrXRawAll);
    KB_BIND(KrZRaw, KrZRawAll);
    KB_BIND(KrX, KrXAll);
    KB_BIND(KrZ, KrZAll);
    KB_BIND(BetaX, BetaXCand);
    KB_BIND(BetaZ, BetaZCand);
    KB_BIND(KphiXRaw, KphiXRawCand);
    KB_BIND(KphiZRaw, KphiZRawCand);
    KB_BIND(KphiX, KphiXCand);
    KB_BIND(KphiZ, KphiZCand);
    KB_BIND(Curv0X, Curv0XAll);
    KB_BIND(Curv0Z, Curv0ZAll);
    KB_BIND(CurvX, CurvXAll);
    KB_BIND(CurvZ, CurvZAll);
    KB_BIND(E2X, E2XAll);
    KB_BIND(E2Z, E2ZAll);
    KB_BIND(EdX, EdXAll);
    KB_BIND(EdZ, EdZAll);
    KB_BIND(M2X, M2XAll);
    KB_BIND(M2Z, M2ZAll);
    KB_BIND(McX, McXAll);
    KB_BIND(McZ, McZAll);
    KB_BIND(MEdX, MEdXAll);
    KB_BIND(MEdZ, MEdZAll);
}

template <class F>
void bindAddMom(DesignState& s, At p, AddMom& o, F f) {
    KB_BIND(MminX, MminXAll);
    KB_BIND(MminZ, MminZAll);
    KB_BIND(EminXSlen, EminXSlenAll);
    KB_BIND(EminZSlen, EminZSlenAll);
    KB_BIND(McX, McXAll);
    KB_BIND(McZ, McZAll);
    KB_BIND(MEdX, MEdXAll);
    KB_BIND(MEdZ, MEdZAll);
}

// The bars of a load's arrangement and its two flags, which both codes'
// checks share, and the face-pair fields of the EN arrangement.
template <class F>
void bindFaceBars(DesignState& s, At p, BarFaces& o, F f) {
    KB_BIND(BarsX, BarsXAll);
    KB_BIND(BarsZ, BarsZAll);
    KB_BIND(BarDia, BarDiaAll);
    KB_BIND(SectFail, SectFailAll);
    KB_BIND(BarDiaChg, BarDiaChgAll);
}

template <class F>
void bindFacePairs(DesignState& s, At p, BarFaces& o, F f) {
    KB_BIND(SteelPctX, SteelPctXAll);
    KB_BIND(SteelPctZ, SteelPctZAll);
    KB_BIND(BarsZFromX, BarsZFromXAll);
    KB_BIND(BarsXFromZ, BarsXFromZAll);
    KB_BIND(BarsXChg, BarsXChgAll);
    KB_BIND(BarsZChg, BarsZChgAll);
}

// The compression check's fields: those both codes' checks read or write,
// then those of one code alone (the other code's check leaves them as they
// are, so it neither reads nor writes them back).
template <class F>
void bindCompression(DesignState& s, At p, CompressionCheck& o, F f) {
    bindFaceBars(s, p, o, f);
    KB_BIND(SteelPctComp, SteelPctCompAll);
    KB_BIND(NRatioX, NRatioXAll);
    KB_BIND(NRatioZ, NRatioZAll);
    KB_BIND(DPrime, DPrimeAll);
    KB_BIND(DPrimeRatioX, DPrimeRatioXAll);
    KB_BIND(DPrimeRatioZ, DPrimeRatioZAll);
    KB_BIND(ChartMX, ChartMXAll);
    KB_BIND(ChartMZ, ChartMZAll);
    KB_BIND(MRdX, MRdXAll);
    KB_BIND(MRdZ, MRdZAll);
    KB_BIND(SteelIncFac, SteelIncFac);
    KB_BIND(Asc, AscAll);
    KB_BIND(AcNetComp, AcNetCompAll);
    KB_BIND(LegAdjXComp, LegAdjXCompAll);
    KB_BIND(LegAdjZComp, LegAdjZCompAll);
    KB_BIND(LegBaseXComp, LegBaseXCompAll);
    KB_BIND(LegBaseZComp, LegBaseZCompAll);
    KB_BIND(LegTotXComp, LegTotXCompAll);
    KB_BIND(LegTotZComp, LegTotZCompAll);
    KB_BIND(LegsXComp, LegsXCompAll);
    KB_BIND(LegsZComp, LegsZCompAll);
    KB_BIND(LoadFail, LoadFailAll);
    KB_BIND(CandFailComp, CandFailCompCand);
    KB_BIND(CandFail, CandFailCand);
}

template <class F>
void bindCompressionIS(DesignState& s, At p, CompressionCheck& o, F f) {
    KB_BIND(BarsChgComp, BarsChgCompAll);
    KB_BIND(Ag, AgCand);
    KB_BIND(PuComp, PuCompAll);
    KB_BIND(FuyPuComp, FuyPuCompAll);
    KB_BIND(AlphaNComp, AlphaNCompAll);
    KB_BIND(MucRatioX, MucRatioXAll);
    KB_BIND(MucRatioZ, MucRatioZAll);
    KB_BIND(MucRatioXPow, MucRatioXPowAll);
    KB_BIND(MucRatioZPow, MucRatioZPowAll);
    KB_BIND(InterSumComp, InterSumCompAll);
}

template <class F>
void bindCompressionEN(DesignState& s, At p, CompressionCheck& o, F f) {
    bindFacePairs(s, p, o, f);
    KB_BIND(NumBars, NumBarsAll);
    KB_BIND(SteelRatioX, SteelRatioXAll);
    KB_BIND(SteelRatioZ, SteelRatioZAll);
    KB_BIND(NRd, NRdAll);
    KB_BIND(NEdNRd, NEdNRdAll);
    KB_BIND(MRdXCopy, MRdXCopyAll);
    KB_BIND(MRdZCopy, MRdZCopyAll);
    KB_BIND(MedRatioX, MedRatioXAll);
    KB_BIND(MedRatioZ, MedRatioZAll);
    KB_BIND(BiaxExp, BiaxExpAll);
    KB_BIND(MedRatioXPow, MedRatioXPowAll);
    KB_BIND(MedRatioZPow, MedRatioZPowAll);
    KB_BIND(InterSumEN, InterSumENAll);
}

template <class F>
void bindCompressionOf(bool en, DesignState& s, At p, CompressionCheck& o, F f) {
    bindCompression(s, p, o, f);
    if (en)
        bindCompressionEN(s, p, o, f);
    else
        bindCompressionIS(s, p, o, f);
}

template <class F>
void bindTension(DesignState& s, At p, TensionCheck& o, F f) {
    KB_BIND(SteelPctTen, SteelPctTenAll);
    KB_BIND(BarDia, BarDiaAll);
    KB_BIND(BarsX, BarsXAll);
    KB_BIND(BarsZ, BarsZAll);
    KB_BIND(SectFailTen, SectFailTenAll);
    KB_BIND(MbXTen, MbXTenRea);
    KB_BIND(MbZTen, MbZTenRea);
    KB_BIND(MtX, MtXAll);
    KB_BIND(MtZ, MtZAll);
    KB_BIND(MutX, MutXAll);
    KB_BIND(MutZ, MutZAll);
    KB_BIND(DPrime, DPrimeAll);
    KB_BIND(NRatioXTen, NRatioXTenAll);
    KB_BIND(NRatioZTen, NRatioZTenAll);
    KB_BIND(DPrimeRatioXTen, DPrimeRatioXTenAll);
    KB_BIND(DPrimeRatioZTen, DPrimeRatioZTenAll);
    KB_BIND(ChartMXTen, ChartMXTenAll);
    KB_BIND(ChartMZTen, ChartMZTenAll);
    KB_BIND(MutX1, MutX1All);
    KB_BIND(MutZ1, MutZ1All);
    KB_BIND(SteelIncFac, SteelIncFac);
    KB_BIND(Ag, AgCand);
    KB_BIND(NumBars, NumBarsAll);
    KB_BIND(AcNetTen, AcNetTenAll);
    KB_BIND(PuTen, PuTenAll);
    KB_BIND(FuyPuTen, FuyPuTenAll);
    KB_BIND(AlphaNTen, AlphaNTenAll);
    KB_BIND(MutRatioX, MutRatioXAll);
    KB_BIND(MutRatioZ, MutRatioZAll);
    KB_BIND(MutRatioXPow, MutRatioXPowAll);
    KB_BIND(MutRatioZPow, MutRatioZPowAll);
    KB_BIND(InterSumTen, InterSumTenAll);
    KB_BIND(LegAdjXTen, LegAdjXTenAll);
    KB_BIND(LegAdjZTen, LegAdjZTenAll);
    KB_BIND(LegBaseXTen, LegBaseXTenAll);
    KB_BIND(LegBaseZTen, LegBaseZTenAll);
    KB_BIND(LegTotXTen, LegTotXTenAll);
    KB_BIND(LegTotZTen, LegTotZTenAll);
    KB_BIND(LegsXTen, LegsXTenAll);
    KB_BIND(LegsZTen, LegsZTenAll);
    KB_BIND(BarsChgTen, BarsChgTenAll);
    KB_BIND(LoadFail, LoadFailAll);
    KB_BIND(CandFailTen, CandFailTenCand);
    KB_BIND(CandFail, CandFailCand);
}

CheckLoad checkLoadOf(const DesignState& s, const At& p) {
    const auto& [i, j, n, c, q, g, r] = p;
    CheckLoad l;
    l.Px = s.PxCand(i);
    l.Pz = s.PzCand(j);
    l.NEd = s.NEdAll.at(q);
    l.MEdX = s.MEdXAll.at(q);
    l.MEdZ = s.MEdZAll.at(q);
    l.Pt = s.PtAll.at(q);
    l.MxRedAbs = s.MxRedAbs.at(r);
    l.MzRedAbs = s.MzRedAbs.at(r);
    l.FxRedAbs = s.FxRedAbs.at(r);
    l.FzRedAbs = s.FzRedAbs.at(r);
    l.FyRed = s.FyRed.at(r);
    l.EminX = s.EminXCand(j);
    l.EminZ = s.EminZCand(i);
    l.NEd1 = s.NEd1All.at(q);
    return l;
}

// f(q) for every load of candidate (i, j), joint by joint.
template <class F>
void forEachLoadOf(const DesignState& s, std::int16_t i, std::int16_t j, F&& f) {
    const std::int16_t nJ = gNodeCount, nLC = gLoadCombinationCount;
    for (std::int16_t n = 1; n <= nJ; ++n)
        for (std::int16_t c = 1; c <= nLC; ++c) f(s.SectFailAll.position(i, j, n, c));
}

// The per-load calculations on the state at the loop indices.
At here(const DesignState& s) { return at(s, s.CandIdxX, s.CandIdxZ, s.NodeLoop, s.LcLoop); }

// The curvature's inputs at a load; the bars are the state's.
NomCurInput curvatureInput(const DesignState& s, const At& p) {
    const auto& [i, j, n, c, q, g, r] = p;
    NomCurInput in;
    in.Kx = s.Kx;
    in.Kz = s.Kz;
    in.Length = gPedestalLength;
    in.Px = s.PxCand(i);
    in.Pz = s.PzCand(j);
    in.BarsX = s.BarsXAll.at(q);
    in.BarsZ = s.BarsZAll.at(q);
    in.BarDia = s.BarDiaAll.at(q);
    in.Cover = gCover;
    in.Pi = gDesignPI;
    in.Fck = s.Fck;
    in.Fcd = s.Fcd;
    in.Fyd = s.Fyd;
    in.NEd = s.NEdAll.at(q);
    in.NEd1 = s.NEd1All.at(q);
    in.EminX = s.EminXCand(j);
    in.EminZ = s.EminZCand(i);
    in.EiX = s.EiX;
    in.EiZ = s.EiZ;
    in.MbX = s.MbXRea.at(r);
    in.MbZ = s.MbZRea.at(r);
    return in;
}

void nominalCurvature(DesignState& s, const At& p) {
    if (CheckByStandIn("nominal curvature", s)) return;
    const NomCurInput in = curvatureInput(s, p);
    NomCur o;
    bindNomCur(s, p, o, Load{});
    CalNomCur(in, o);
    bindNomCur(s, p, o, Store{});
}

void additionalMoments(DesignState& s, const At& p) {
    if (CheckByStandIn("additional moments", s)) return;
    const auto& [i, j, n, c, q, g, r] = p;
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
    in.NEd1 = s.NEd1All.at(q);
    in.MbX = s.MbXRea.at(r);
    in.MbZ = s.MbZRea.at(r);
    AddMom o;
    bindAddMom(s, p, o, Load{});
    CalAddMom(in, o);
    bindAddMom(s, p, o, Store{});
}

void capacity(DesignState& s, const RunConstants& k, bool en, const At& p) {
    if (CheckByStandIn(en ? "capacity EN" : "capacity IS", s)) return;
    const VbPlace4 q = p.q;
    CompressionCheck o;
    bindCompressionOf(en, s, p, o, Load{});
    o.ChartNameX = s.ChartNameXAll.text(q);
    o.ChartNameZ = s.ChartNameZAll.text(q);
    const CheckLoad load = checkLoadOf(s, p);
    if (en)
        ChkCapEU(k, load, o);
    else
        ChkCapIS(k, load, o);
    bindCompressionOf(en, s, p, o, Store{});
    // Results only (nothing reads them in): the capacities of the bars as
    // placed, 0 where the check ended before working them out.
    Store{}(o.MRdXOwn, s.MRdXOwnAll.at(q));
    Store{}(o.MRdZOwn, s.MRdZOwnAll.at(q));
    s.ChartNameXAll.at(q) = o.ChartNameX;
    s.ChartNameZAll.at(q) = o.ChartNameZ;
}

void tension(DesignState& s, const RunConstants& k, const At& p) {
    if (CheckByStandIn("tension", s)) return;
    const VbPlace4 q = p.q;
    // The compression check's diameter: the tension arrangement may raise
    // the one it shares with the compression bars.
    const float compressionDia = s.BarDiaAll.at(q);
    TensionCheck o;
    bindTension(s, p, o, Load{});
    o.ChartNameXTen = s.ChartNameXTenAll.text(q);
    o.ChartNameZTen = s.ChartNameZTenAll.text(q);
    ChkBiaBen(k, checkLoadOf(s, p), o);
    bindTension(s, p, o, Store{});
    Store{}(o.MutX1Own, s.MutX1OwnAll.at(q));
    Store{}(o.MutZ1Own, s.MutZ1OwnAll.at(q));
    s.ChartNameXTenAll.at(q) = o.ChartNameXTen;
    s.ChartNameZTenAll.at(q) = o.ChartNameZTen;
    // The load keeps the arrangement with the more steel, each with its own
    // diameter.
    const BarArrangement compression{compressionDia, s.BarsXAll.at(q), s.BarsZAll.at(q), s.NumBarsAll.at(q),
                                     s.SteelPctCompAll.at(q)};
    const BarArrangement tensionBars{o.BarDiaTen, o.BarsXTen, o.BarsZTen, o.NumBarsTen, o.SteelPctTen};
    const BarArrangement& adopted = SelBarArr(compression, tensionBars);
    s.BarDiaAll.at(q) = adopted.BarDia;
    s.BarsXAll.at(q) = adopted.BarsX;
    s.BarsZAll.at(q) = adopted.BarsZ;
    s.NumBarsAll.at(q) = adopted.NumBars;
}

// The load's section fails: the three flags and the failure percentages.
void sectionFails(DesignState& s, const At& p) {
    SetThrFla(s.LoadFailAll.at(p.q), s.CandFailCompCand.at(p.g), s.CandFailCand.at(p.g));
    const VbPlace4 q = p.q;
    const float steel = sng(1.1 * s.SteelPctMax);
    s.SteelPctXAll.at(q) = steel;
    s.SteelPctZAll.at(q) = steel;
    s.SteelPctCompAll.at(q) = steel;
}

// The bars a load carries.
struct Bars {
    float dia;
    std::int16_t x, z;
    bool operator==(const Bars&) const = default;
};
Bars barsOf(const DesignState& s, VbPlace4 q) { return Bars{s.BarDiaAll.at(q), s.BarsXAll.at(q), s.BarsZAll.at(q)}; }

// An EN load's curvature and capacity records, each step reading its record
// from the state and writing it back.
struct EnRecordsInState {
    DesignState& s;
    const RunConstants& k;
    const At& p;

    Bars bars() const { return barsOf(s, p.q); }
    void curvature() { nominalCurvature(s, p); }
    void baseMoments(float x, float z) {
        s.MEdXAll.at(p.q) = x;
        s.MEdZAll.at(p.q) = z;
    }
    void minimumSteel(float x, float z) {
        s.SteelPctXAll.at(p.q) = std::max(s.SteelPctXAll.at(p.q), x);
        s.SteelPctZAll.at(p.q) = std::max(s.SteelPctZAll.at(p.q), z);
    }
    void capacity() { design::capacity(s, k, true, p); }
    std::int16_t sectFail() const { return s.SectFailAll.at(p.q); }
    void writeBack() {}
};

// A binding's load that asks, at compile time, that each record member has
// its field's type: a member of another type would not round-trip through
// the state as it does in a record held across passes.
struct LoadExact {
    template <class A, class B>
    void operator()(A& a, B&& b) const {
        static_assert(std::is_same_v<A, std::remove_cvref_t<B>>, "a record member held across passes has its field's type");
        a = b;
    }
};

// The members of a record that no field binds start each step afresh, as
// in a record read from the state.
void startAfresh(NomCur& o) {
    static const NomCur fresh;
    o.DPrime = fresh.DPrime;
    o.DEffX = fresh.DEffX;
    o.DEffZ = fresh.DEffZ;
}
void startAfresh(CompressionCheck& o) {
    static const CompressionCheck fresh;
    o.MRdXOwn = fresh.MRdXOwn;
    o.MRdZOwn = fresh.MRdZOwn;
    o.ChartX = fresh.ChartX;
    o.ChartZ = fresh.ChartZ;
}

// A step on a held record, which is left as it was when the step raises.
template <class Record, class Calc>
void stepOnHeld(Record& record, Calc&& calc) {
    Record before = record;
    startAfresh(record);
    try {
        calc(record);
    } catch (...) {
        record = std::move(before);
        throw;
    }
}

// The same records held across the passes and written to the state once,
// when the load's check ends: the passes read and write each other's
// results (the steel of the face pairs, the design moments and the bars)
// in the records as they would in the state, and a step that fails leaves
// its record as it was, as it leaves the state.  Both records' members
// have their fields' types, so a value held is the value the state would
// hold.
struct EnRecordsHeld {
    EnRecordsHeld(DesignState& s, const RunConstants& k, const At& p) : s(s), k(k), p(p) {}

    DesignState& s;
    const RunConstants& k;
    const At& p;
    NomCur nomCur;
    CompressionCheck check;
    float ownX = 0, ownZ = 0;

    // False when a field the passes use cannot be read at the load's place
    // (the records in the state then meet the failure at the step that
    // reads it).
    bool read() {
        try {
            bindNomCur(s, p, nomCur, LoadExact{});
            bindCompressionOf(true, s, p, check, LoadExact{});
            check.ChartNameX = s.ChartNameXAll.text(p.q);
            check.ChartNameZ = s.ChartNameZAll.text(p.q);
            ownX = s.MRdXOwnAll.at(p.q);
            ownZ = s.MRdZOwnAll.at(p.q);
            (void)s.NEd1All.at(p.q), (void)s.SteelPctMinXCand.at(p.g), (void)s.SteelPctMinZCand.at(p.g);
            (void)s.MbXRea.at(p.r), (void)s.MbZRea.at(p.r);
            return true;
        } catch (const HostError&) {
            return false;
        }
    }
    Bars bars() const { return Bars{check.BarDia, check.BarsX, check.BarsZ}; }
    // The fields both records bind stay equal in the two after every step.
    void curvature() {
        NomCurInput in = curvatureInput(s, p);
        in.BarsX = check.BarsX;
        in.BarsZ = check.BarsZ;
        in.BarDia = check.BarDia;
        stepOnHeld(nomCur, [&](NomCur& o) { CalNomCur(in, o); });
        check.SteelPctX = nomCur.SteelPctX;
        check.SteelPctZ = nomCur.SteelPctZ;
    }
    void baseMoments(float x, float z) {
        nomCur.MEdX = x;
        nomCur.MEdZ = z;
    }
    void minimumSteel(float x, float z) {
        check.SteelPctX = std::max(check.SteelPctX, x);
        check.SteelPctZ = std::max(check.SteelPctZ, z);
        fromCheck();
    }
    void capacity() {
        CheckLoad load = checkLoadOf(s, p);
        load.MEdX = nomCur.MEdX;
        load.MEdZ = nomCur.MEdZ;
        stepOnHeld(check, [&](CompressionCheck& o) { ChkCapEU(k, load, o); });
        ownX = check.MRdXOwn;
        ownZ = check.MRdZOwn;
        fromCheck();
    }
    std::int16_t sectFail() const { return check.SectFail; }
    void writeBack() {
        bindNomCur(s, p, nomCur, Store{});
        bindCompressionOf(true, s, p, check, Store{});
        Store{}(ownX, s.MRdXOwnAll.at(p.q));
        Store{}(ownZ, s.MRdZOwnAll.at(p.q));
        s.ChartNameXAll.at(p.q) = check.ChartNameX;
        s.ChartNameZAll.at(p.q) = check.ChartNameZ;
    }

private:
    void fromCheck() {
        nomCur.SteelPctX = check.SteelPctX;
        nomCur.SteelPctZ = check.SteelPctZ;
    }
};

// EN: the second-order terms and the capacity check of a load, pass by
// pass until its bars settle, on its records wherever they are kept; true
// when it fails the candidate.
template <class Records>
bool checkEnLoad(Resume& r, DesignState& s, const At& p, Records& records) {
    bool settled = false;
    for (int pass = 0; pass < kEnRecheckCap && !settled; ++pass) {
        const Bars before = records.bars();
        s.BarDiaCur = before.dia;
        s.BarsXCur = before.x;
        s.BarsZCur = before.z;
        r.step("CalNomCur", [&] { records.curvature(); });
        // A net tension: the base moments alone (no minimum eccentricity,
        // imperfection or second-order term).
        if (s.NEd1All.at(p.q) < 0) records.baseMoments(s.MbXRea.at(p.r), s.MbZRea.at(p.r));
        // The candidate's minimum steel stays the least of each face pair.
        records.minimumSteel(s.SteelPctMinXCand.at(p.g), s.SteelPctMinZCand.at(p.g));
        r.step("ChkCapEU", [&] { records.capacity(); });
        if (records.sectFail() == 1) {
            records.writeBack();
            sectionFails(s, p);
            return true;
        }
        const Bars after = records.bars();
        settled = after.dia == s.BarDiaCur && after.x == s.BarsXCur && after.z == s.BarsZCur;
    }
    records.writeBack();
    if (!settled) {
        s.SectFailAll.at(p.q) = 1;
        sectionFails(s, p);
        return true;
    }
    return false;
}

// Steps 5 to 7 for the load at the loop indices; true when it fails the
// candidate.
bool checkOneLoad(DesignState& s, const RunConstants& k) {
    Resume r("cmdDes_Click");
    const At p = here(s);
    const VbPlace4 q = p.q;
    const VbPlace2 g = p.g, row = p.r;
    r.set("MbXRea", s.MbXRea.at(row), [&s, row] {
        return FixS(sng(s.MxRedAbs.at(row) + s.FzRedAbs.at(row) * gPedestalLength / 1000.0), 1);
    });
    r.set("MbZRea", s.MbZRea.at(row), [&s, row] {
        return FixS(sng(s.MzRedAbs.at(row) + s.FxRedAbs.at(row) * gPedestalLength / 1000.0), 1);
    });
    if (gDesignCode == shell::kDesignCodeEU) {
        // Stand-ins see the state at every step.
        if (!CheckStandInsSet()) {
            EnRecordsHeld held{s, k, p};
            if (held.read()) return checkEnLoad(r, s, p, held);
        }
        EnRecordsInState inState{s, k, p};
        return checkEnLoad(r, s, p, inState);
    }
    r.step("CalAddMom", [&] { additionalMoments(s, p); });
    r.step("ChkCapIS", [&] { capacity(s, k, false, p); });
    if (s.CandFailCand.at(g) == 1) return true;
    if (s.NEd1All.at(q) >= 0) return false;
    s.Tmp2 = std::fabs(s.NEd1All.at(q));
    s.PtAll.at(q) = s.Tmp2;
    s.NetTenAll.at(q) = 1;
    r.step("ChkBiaBen", [&] { tension(s, k, p); });
    return s.CandFailCand.at(g) == 1;
}

// Step 1: minimum eccentricities, minimum steel and member class per
// candidate, then the imperfection terms.
void prepareCandidates(DesignState& s) {
    Resume r("cmdDes_Click");
    const bool en = gDesignCode == shell::kDesignCodeEU;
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
            forEachLoadOf(s, i, j, [&](VbPlace4 q) { ned = std::max(ned, s.NEdAll.at(q)); });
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

// A load's check starts from bars (dia, x and z a face pair) and steel (pctX
// and pctZ the face pairs', pct the whole section's), with no failure.
void startLoadFrom(DesignState& s, VbPlace4 q, float dia, std::int16_t x, std::int16_t z, float pctX, float pctZ,
                   float pct) {
    s.BarDiaAll.at(q) = dia;
    s.BarsXAll.at(q) = x;
    s.BarsZAll.at(q) = z;
    s.NumBarsAll.at(q) = static_cast<std::int16_t>(2 * (x + z) - 4);
    s.SteelPctXAll.at(q) = pctX;
    s.SteelPctZAll.at(q) = pctZ;
    s.SteelPctCompAll.at(q) = pct;
    s.SteelPctTenAll.at(q) = pct;
    s.SectFailAll.at(q) = 0;
    s.SectFailTenAll.at(q) = 0;
}

// Step 2.
void freshResults(DesignState& s) {
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        s.CandFailCompCand(i, j) = 0;
        s.CandFailTenCand(i, j) = 0;
        s.CandFailCand(i, j) = 0;
        const float pctX = s.SteelPctMinXCand(i, j), pctZ = s.SteelPctMinZCand(i, j), pct = s.SteelPctMinCand(i, j);
        const float dia = s.BarDiaMin;
        forEachLoadOf(s, i, j, [&](VbPlace4 q) {
            startLoadFrom(s, q, dia, 2, 2, pctX, pctZ, pct);
            s.LoadFailAll.at(q) = 0;
            s.SteelPctAll.at(q) = pct;
            s.InterSumCompAll.at(q) = 0;
            s.InterSumTenAll.at(q) = 0;
        });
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

// Step 10 for one load: its steel, bars and tie legs of both cases.
inline void aggregateLoad(Resume& r, DesignState& s, VbPlace4 q) {
    s.SteelPctAll.at(q) = std::max(s.SteelPctCompAll.at(q), s.SteelPctTenAll.at(q));
    r.set("NumBarsAll", s.NumBarsAll.at(q),
          [&] { return CIntOf(2.0 * s.BarsXAll.at(q) + 2.0 * s.BarsZAll.at(q) - 4.0); });
    const auto larger = [](std::int16_t a, std::int16_t b) { return std::max(a, b); };
    s.LegsXAll.at(q) = larger(s.LegsXCompAll.at(q), s.LegsXTenAll.at(q));
    s.LegsZAll.at(q) = larger(s.LegsZCompAll.at(q), s.LegsZTenAll.at(q));
    s.LegAdjXAll.at(q) = larger(s.LegAdjXCompAll.at(q), s.LegAdjXTenAll.at(q));
    s.LegAdjZAll.at(q) = larger(s.LegAdjZCompAll.at(q), s.LegAdjZTenAll.at(q));
    s.LegBaseXAll.at(q) = larger(s.LegBaseXCompAll.at(q), s.LegBaseXTenAll.at(q));
    s.LegBaseZAll.at(q) = larger(s.LegBaseZCompAll.at(q), s.LegBaseZTenAll.at(q));
    s.LegTotXAll.at(q) = larger(s.LegTotXCompAll.at(q), s.LegTotXTenAll.at(q));
    s.LegTotZAll.at(q) = larger(s.LegTotZCompAll.at(q), s.LegTotZTenAll.at(q));
}

// Step 10.
void aggregate(DesignState& s) {
    Resume r("cmdDes_Click");
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        if (s.CandFailCand(i, j) == 1) return;
        forEachLoadOf(s, i, j, [&](VbPlace4 q) { aggregateLoad(r, s, q); });
    });
}

// A candidate carries one arrangement: that of its governing load (the most
// steel, the first on a tie), which the tie pass adopts.  Every load of a
// safe candidate is checked with it: a load whose own arrangement differs
// is checked again starting from the adopted bars and steel; if it needs
// more, its result is adopted and every load is checked again.  The
// candidate fails where a load fails, or at the re-entry cap.
void checkAdoptedArrangement(DesignState& s, const RunConstants& k) {
    Resume r("cmdDes_Click");
    const std::int16_t nJ = gNodeCount, nLC = gLoadCombinationCount;
    const bool tensionChecks = gDesignCode != shell::kDesignCodeEU;
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        if (s.CandFailCand(i, j) == 1) return;
        s.CandIdxX = i;
        s.CandIdxZ = j;
        for (int round = 0;; ++round) {
            if (round >= kCheckReentryCap) {
                SetThrFla(s.LoadFailAll.at(at(s, i, j, 1, 1).q), s.CandFailCompCand(i, j), s.CandFailCand(i, j));
                return;
            }
            // The loads of a joint lie side by side in every per-load array.
            const auto place = [&](std::int16_t n, std::int16_t c) {
                return VbPlace4{at(s, i, j, n, 1).q.flat + static_cast<std::size_t>(c - 1)};
            };
            VbPlace4 g = place(1, 1);
            for (std::int16_t n = 1; n <= nJ; ++n) {
                const VbPlace4 row = place(n, 1);
                for (std::int16_t c = 1; c <= nLC; ++c) {
                    const VbPlace4 q{row.flat + static_cast<std::size_t>(c - 1)};
                    if (s.SteelPctAll.at(q) > s.SteelPctAll.at(g)) g = q;
                }
            }
            const Bars adopted = barsOf(s, g);
            const float pct = s.SteelPctAll.at(g), pctX = s.SteelPctXAll.at(g), pctZ = s.SteelPctZAll.at(g);
            bool readopt = false;
            for (std::int16_t n = 1; n <= nJ && !readopt; ++n) {
                const VbPlace4 row = place(n, 1);
                // The row's bars read in place (its loads lie side by side).
                const float* dia = &s.BarDiaAll.at(row);
                const std::int16_t* barsX = &s.BarsXAll.at(row);
                const std::int16_t* barsZ = &s.BarsZAll.at(row);
                for (std::int16_t c = 1; c <= nLC && !readopt; ++c) {
                    const VbPlace4 q{row.flat + static_cast<std::size_t>(c - 1)};
                    // A load that carries the adopted bars was checked with them,
                    // but for an IS check made on fewer bars: the compression
                    // check when the tension arrangement was adopted, or the
                    // other way round.
                    if (Bars{dia[c - 1], barsX[c - 1], barsZ[c - 1]} == adopted &&
                        !(s.SteelPctCompAll.at(q) < pct) &&
                        !(tensionChecks && s.NetTenAll.at(q) == 1 && s.SteelPctTenAll.at(q) < pct))
                        continue;
                    startLoadFrom(s, q, adopted.dia, adopted.x, adopted.z, pctX, pctZ, pct);
                    s.NodeLoop = n;
                    s.LcLoop = c;
                    if (checkOneLoad(s, k)) return;
                    aggregateLoad(r, s, q);
                    if (barsOf(s, q) == adopted) continue;
                    // More steel than the adopted bars: this load governs now,
                    // unless its steel does not exceed theirs (no order could
                    // then adopt it, and the candidate fails).
                    if (!(s.SteelPctAll.at(q) > pct)) {
                        SetThrFla(s.LoadFailAll.at(q), s.CandFailCompCand(i, j), s.CandFailCand(i, j));
                        return;
                    }
                    readopt = true;
                }
            }
            if (!readopt) return;
        }
    });
}

}  // namespace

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
    checkAdoptedArrangement(s, k);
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
                above = s.SteelPctAll.at(at(s, i, j, n, c).q) > s.SteelPctMinCand(i, j);
    });
    if (!above) s.StepFlag = 1;
}

void NominalCurvatureHere(DesignState& s) { nominalCurvature(s, here(s)); }
void AdditionalMomentsHere(DesignState& s) { additionalMoments(s, here(s)); }
void CompressionCheckHere(DesignState& s, bool en) { capacity(s, RunConstantsOf(s), en, here(s)); }
void TensionCheckHere(DesignState& s) { tension(s, RunConstantsOf(s), here(s)); }

namespace {

// One face pair's arrangement at the loop indices: the LX faces, or the LZ
// faces.
void facePairHere(DesignState& s, bool lzFaces) {
    const At p = here(s);
    BarFaces o;
    bindFaceBars(s, p, o, Load{});
    bindFacePairs(s, p, o, Load{});
    const RunConstants k = RunConstantsOf(s);
    const float Px = s.PxCand(p.i), Pz = s.PzCand(p.j);
    if (lzFaces)
        ArrBarFac2(k, Px, Pz, o);
    else
        ArrBarFac(k, Px, Pz, o);
    bindFaceBars(s, p, o, Store{});
    bindFacePairs(s, p, o, Store{});
}

}  // namespace

void ArrBarFacHere(DesignState& s) { facePairHere(s, false); }
void ArrBarFac2Here(DesignState& s) { facePairHere(s, true); }

}  // namespace kb::design
