#include "design/run/chosen_values.h"

#include <cmath>
#include <string>

#include "core/error.h"
#include "design/calc/axis_back_map.h"
#include "core/fix_round.h"
#include "engine/chosen_design.h"
#include "engine/publics.h"

namespace kb::design {

namespace {

using engine::DesignState;

// The positions a value is taken from.
struct Positions {
    std::int16_t i, k;              // the chosen size
    std::int16_t nodeCB, lcCB;      // its governing compression case
    std::int16_t nodeTB, lcTB;      // its governing tension case
    std::int16_t nodeShX, lcShX;    // the shear cases of the tie pass
    std::int16_t nodeShZ, lcShZ;
};

// One row of the governing-reactions table: the reactions of one load in
// pedestal axes, mapped back to the global axes, with its numbers and its
// stress-increase mark.
struct EchoTargets {
    float &fx, &fy, &fz, &mx, &my, &mz;
    std::int32_t& node;
    std::int32_t& lc;
    std::string& increase;
};

void echoRow(Resume& r, DesignState& s, std::int16_t node, std::int16_t lc, EchoTargets t) {
    r.step("MapForAxe", [&] {
        AxisBackMapInput in;
        in.Orientation = s.Orientation;
        in.Fx = s.FxPed(node, lc);
        in.Fy = s.FyPed(node, lc);
        in.Fz = s.FzPed(node, lc);
        in.Mx = s.MxPed(node, lc);
        in.My = s.MyPed(node, lc);
        in.Mz = s.MzPed(node, lc);
        GlobalReaction out{t.fx, t.fy, t.fz, t.mx, t.my, t.mz};
        MapForAxe(in, out);
        t.fx = out.GFx;
        t.fy = out.GFy;
        t.fz = out.GFz;
        t.mx = out.GMx;
        t.my = out.GMy;
        t.mz = out.GMz;
    });
    r.set("NodeNo", t.node, [&] { return s.NodeNo(node); });
    r.set("LcNo", t.lc, [&] { return s.LcNo(lc); });
    r.set("StrIncFlagLC", t.increase, [&] { return s.StrIncFlagLC(lc); });
}

}  // namespace

// Fixed(v, n) into a 32-bit target, into a 64-bit target, and a plain copy;
// each one statement that leaves its target as it was when it fails.
#define KB_FIX(target, decimals, source) r.set(#target, s.target, [&] { return FixS((source), (decimals)); })
#define KB_FIXD(target, decimals, source) r.set(#target, s.target, [&] { return FixD((source), (decimals)); })
#define KB_COPY(target, source) r.set(#target, s.target, [&] { return (source); })
#define KB_PUBLIC(target, source) r.set(#target, target, [&] { return (source); })

void PublishChosenDesign(DesignState& s) {
    Resume r("PublishChosenDesign");
    // The shear cases: each candidate's own governing load along each
    // direction (IS and IE: the one its ties are designed for; EN: the one
    // with the largest VEd / VRd,c); the largest shear where it has none.
    Positions p{s.ChosenIdxX, s.ChosenIdxZ, s.GovNodeIdxCB, s.GovLcIdxCB, s.GovNodeIdxTB,
                s.GovLcIdxTB, s.ShXNodeIdx, s.ShXLcIdx,     s.ShZNodeIdx, s.ShZLcIdx};
    r.step("shear cases", [&] {
        const std::int16_t nx = s.ShXNodeCand(p.i, p.k), cx = s.ShXLcCand(p.i, p.k);
        const std::int16_t nz = s.ShZNodeCand(p.i, p.k), cz = s.ShZLcCand(p.i, p.k);
        if (nx >= 1 && cx >= 1) p.nodeShX = nx, p.lcShX = cx;
        if (nz >= 1 && cz >= 1) p.nodeShZ = nz, p.lcShZ = cz;
    });
    const auto i = p.i, k = p.k;
    const auto jc = p.nodeCB, lc = p.lcCB, jt = p.nodeTB, lt = p.lcTB;
    const bool tension = s.NoTenFlag == 0 && (gDesignCode == 4 || gDesignCode == 5);

    // Section and shear values of the chosen size.
    KB_FIX(Pc, 2, s.SteelPctCand(i, k));
    KB_FIX(Ag, 0, s.AgCand(i, k));
    KB_FIX(DPrime, 2, s.DPrimeCand(i, k));
    KB_FIX(AcNetComp, 0, s.AcNetCompAll(i, k, jc, lc));
    KB_FIX(AcNetTen, 0, s.AcNetTenAll(i, k, jt, lt));
    KB_COPY(EffDepX, s.EffDepXCand(i, k));
    KB_COPY(EffDepZ, s.EffDepZCand(i, k));
    KB_FIX(VuStressX, 2, s.VuStressXCand(i, k));
    KB_FIX(VuStressZ, 2, s.VuStressZCand(i, k));
    KB_FIX(PtShX, 2, s.PtShXCand(i, k));
    KB_FIX(PtShZ, 2, s.PtShZCand(i, k));
    KB_FIX(TauCX, 2, s.TauCXCand(i, k));
    KB_FIX(TauCZ, 2, s.TauCZCand(i, k));
    KB_FIX(EnhFacX, 2, s.EnhFacXCand(i, k));
    KB_FIX(EnhFacZ, 2, s.EnhFacZCand(i, k));
    KB_FIX(DeltaX, 2, s.DeltaXCand(i, k));
    KB_FIX(DeltaZ, 2, s.DeltaZCand(i, k));
    KB_FIX(TauCeX, 2, s.TauCeXCand(i, k));
    KB_FIX(TauCeZ, 2, s.TauCeZCand(i, k));
    KB_COPY(VusX, s.VusXCand(i, k));
    KB_COPY(VusZ, s.VusZCand(i, k));
    KB_COPY(SvLimX, s.SvLimXCand(i, k));
    KB_COPY(SvLimZ, s.SvLimZCand(i, k));
    KB_FIX(VuStressMaxX, 2, s.VuStressMaxXCand(i, k));
    KB_FIX(VuStressMaxZ, 2, s.VuStressMaxZCand(i, k));
    KB_COPY(VEdX, s.VEdXCand(i, k));
    KB_COPY(VEdZ, s.VEdZCand(i, k));
    KB_COPY(NEdShX, s.NEdShXCand(i, k));
    KB_COPY(NEdShZ, s.NEdShZCand(i, k));
    KB_COPY(RhoLX, s.RhoLXCand(i, k));
    KB_COPY(RhoLZ, s.RhoLZCand(i, k));
    KB_COPY(KShX, s.KShXCand(i, k));
    KB_COPY(KShZ, s.KShZCand(i, k));
    KB_COPY(SigmaCpX, s.SigmaCpXCand(i, k));
    KB_COPY(SigmaCpZ, s.SigmaCpZCand(i, k));
    KB_COPY(VRdcX, s.VRdcXCand(i, k));
    KB_COPY(VRdcZ, s.VRdcZCand(i, k));

    // Reinforcement publics.
    KB_PUBLIC(gMainBarDia, static_cast<double>(s.BarDiaCand(i, k)));
    KB_PUBLIC(gBarCountLZFaces, s.BarsZCand(i, k));
    KB_PUBLIC(gBarCountLXFaces, s.BarsXCand(i, k));
    KB_PUBLIC(gMainBarCount, s.NumBarsCand(i, k));
    KB_PUBLIC(gTieLegsX, s.LegsXCand(i, k));
    KB_PUBLIC(gTieLegsZ, s.LegsZCand(i, k));
    KB_PUBLIC(gCrossTieVCount, s.LegAdjXCand(i, k));
    KB_PUBLIC(gCrossTieHCount, s.LegAdjZCand(i, k));
    KB_PUBLIC(gLateralTieLegsV, s.LegBaseXCand(i, k));
    KB_PUBLIC(gLateralTieLegsH, s.LegBaseZCand(i, k));
    KB_PUBLIC(gTieDia, static_cast<double>(s.TieDiaCand(i, k)));
    KB_PUBLIC(gTieSpacingMiddle, FixD(s.TieSpaMidCand(i, k), 1));
    KB_PUBLIC(gTieSpacingEnd, FixD(s.TieSpaEndCand(i, k), 1));
    KB_PUBLIC(gAxialLoadNegative, s.NetTenAll(i, k, jc, lc));

    // Slenderness, second order and the EN capacity: about x, then about z.
    KB_FIX(Ix, 0, static_cast<double>(s.IxCand(i, k)) / 10000);
    KB_FIX(IxRad, 1, static_cast<double>(s.IxRadCand(i, k)) / 10);
    KB_FIX(LamX, 2, s.LamXCand(i, k));
    KB_FIX(AscEN, 1, s.AscAll(i, k, jc, lc));
    KB_FIX(AsX, 1, s.AsXAll(i, k, jc, lc));
    KB_FIX(AcNetX, 1, s.AcNetXAll(i, k, jc, lc));
    KB_FIX(OmegaX, 2, s.OmegaXAll(i, k, jc, lc));
    KB_FIX(NuX, 2, s.NuXAll(i, k, jc, lc));
    KB_FIX(NRelX, 3, s.NRelXAll(i, k, jc, lc));
    KB_FIX(KrXRaw, 2, s.KrXRawAll(i, k, jc, lc));
    KB_FIX(KrX, 2, s.KrXAll(i, k, jc, lc));
    KB_FIX(BetaX, 3, s.BetaXCand(i, k));
    KB_FIX(KphiX, 2, s.KphiXCand(i, k));
    KB_FIXD(Curv0X, 10, s.Curv0XAll(i, k, jc, lc));
    KB_FIXD(CurvX, 10, s.CurvXAll(i, k, jc, lc));
    KB_FIX(E2X, 2, s.E2XAll(i, k, jc, lc));
    KB_FIX(EdX, 2, s.EdXAll(i, k, jc, lc));
    KB_FIX(M2X, 2, s.M2XAll(i, k, jc, lc));
    KB_FIX(SteelRatioX, 3, s.SteelRatioXAll(i, k, jc, lc));

    KB_FIX(Iz, 0, static_cast<double>(s.IzCand(i, k)) / 10000);
    KB_FIX(IzRad, 1, static_cast<double>(s.IzRadCand(i, k)) / 10);
    KB_FIX(LamZ, 2, s.LamZCand(i, k));
    KB_FIX(AsZ, 1, s.AsZAll(i, k, jc, lc));
    KB_FIX(AcNetZ, 1, s.AcNetZAll(i, k, jc, lc));
    KB_FIX(OmegaZ, 2, s.OmegaZAll(i, k, jc, lc));
    KB_FIX(NuZ, 2, s.NuZAll(i, k, jc, lc));
    KB_FIX(NRelZ, 3, s.NRelZAll(i, k, jc, lc));
    KB_FIX(KrZRaw, 2, s.KrZRawAll(i, k, jc, lc));
    KB_FIX(KrZ, 2, s.KrZAll(i, k, jc, lc));
    KB_FIX(BetaZ, 3, s.BetaZCand(i, k));
    KB_FIX(KphiZ, 2, s.KphiZCand(i, k));
    KB_FIXD(Curv0Z, 10, s.Curv0ZAll(i, k, jc, lc));
    KB_FIXD(CurvZ, 10, s.CurvZAll(i, k, jc, lc));
    KB_FIX(E2Z, 2, s.E2ZAll(i, k, jc, lc));
    KB_FIX(EdZ, 2, s.EdZAll(i, k, jc, lc));
    KB_FIX(M2Z, 2, s.M2ZAll(i, k, jc, lc));
    KB_FIX(SteelRatioZ, 3, s.SteelRatioZAll(i, k, jc, lc));

    KB_FIX(NRd, 2, s.NRdAll(i, k, jc, lc));
    KB_FIX(NEdNRd, 2, s.NEdNRdAll(i, k, jc, lc));
    KB_FIX(MedRatioX, 2, s.MedRatioXAll(i, k, jc, lc));
    KB_FIX(MedRatioZ, 2, s.MedRatioZAll(i, k, jc, lc));
    KB_FIX(BiaxExp, 2, s.BiaxExpAll(i, k, jc, lc));
    KB_FIX(MedRatioXPow, 2, s.MedRatioXPowAll(i, k, jc, lc));
    KB_FIX(MedRatioZPow, 2, s.MedRatioZPowAll(i, k, jc, lc));
    KB_FIX(InterSumEN, 2, s.InterSumENAll(i, k, jc, lc));

    // The governing-reactions table: compression, tension (codes 4 and 5
    // with a tension case), then the two shear rows at the loads the tie
    // pass designed the shear for.
    echoRow(r, s, jc, lc,
            {s.EchFxCB, s.EchFyCB, s.EchFzCB, s.EchMxCB, s.EchMyCB, s.EchMzCB, s.EchNodeCB, s.EchLcCB,
             s.EchStrIncCB});
    if (tension) {
        echoRow(r, s, jt, lt,
                {s.EchFxTB, s.EchFyTB, s.EchFzTB, s.EchMxTB, s.EchMyTB, s.EchMzTB, s.EchNodeTB, s.EchLcTB,
                 s.EchStrIncTB});
    }
    s.GovNodeIdxShX = p.nodeShX;
    s.GovLcIdxShX = p.lcShX;
    echoRow(r, s, p.nodeShX, p.lcShX,
            {s.EchFxShX, s.EchFyShX, s.EchFzShX, s.EchMxShX, s.EchMyShX, s.EchMzShX, s.GovNodeShX,
             s.GovLcShX, s.EchStrIncShX});
    s.GovNodeIdxShZ = p.nodeShZ;
    s.GovLcIdxShZ = p.lcShZ;
    echoRow(r, s, p.nodeShZ, p.lcShZ,
            {s.EchFxShZ, s.EchFyShZ, s.EchFzShZ, s.EchMxShZ, s.EchMyShZ, s.EchMzShZ, s.GovNodeShZ,
             s.GovLcShZ, s.EchStrIncShZ});

    // Heading numbers.
    KB_COPY(GovNodeCB, s.NodeNo(jc));
    KB_COPY(GovLcCB, s.LcNo(lc));
    KB_COPY(LoadRedFac, s.LoadRedFacLC(lc));
    if (tension) {
        KB_COPY(GovNodeTB, s.NodeNo(jt));
        KB_COPY(GovLcTB, s.LcNo(lt));
    }

    // Tie beams and block walls from mm to m, in place.
    for (float* v : {&s.TieBeamLenLX, &s.TieBeamWidLX, &s.TieBeamDepLX, &s.TieBeamLenLZ, &s.TieBeamWidLZ,
                     &s.TieBeamDepLZ, &s.WallLenLX, &s.WallThiLX, &s.WallHeiLX, &s.WallLenLZ, &s.WallThiLZ,
                     &s.WallHeiLZ}) {
        r.set("mm to m", *v, [v] { return FixS(static_cast<double>(*v) / 1000, 2); });
    }

    KB_PUBLIC(gPedestalSizeX, static_cast<double>(s.PxCand(i)));
    KB_PUBLIC(gPedestalSizeZ, static_cast<double>(s.PzCand(k)));

    // The tie-beam weights from those metres, multiplied left to right in
    // 32-bit floats.
    KB_FIX(Wbx, 2, 25.0f * s.TieBeamLenLX * s.TieBeamWidLX * s.TieBeamDepLX);
    KB_FIX(Wbz, 2, 25.0f * s.TieBeamLenLZ * s.TieBeamWidLZ * s.TieBeamDepLZ);

    // Self weight, minimum eccentricities, slenderness and member class.
    KB_FIX(Wp, 2, s.WpCand(i, k));
    KB_FIX(EminZRaw, 2, s.EminZRawCand(i));
    KB_FIX(EminXRaw, 2, s.EminXRawCand(k));
    KB_FIX(EminZ, 2, s.EminZCand(i));
    KB_FIX(EminX, 2, s.EminXCand(k));
    KB_FIX(SlenX, 2, s.SlenXCand(k));
    KB_FIX(SlenZ, 2, s.SlenZCand(i));
    KB_FIX(SlenMax, 1, s.SlenMaxCand(i, k));
    KB_COPY(MemClassX, s.MemClassXCand(k));
    KB_COPY(MemClassZ, s.MemClassZCand(i));
    KB_COPY(MemClass, s.MemClassCand(i, k));

    // Loads of the compression case.
    KB_COPY(FxAbsCB, s.FxAbsRea(jc, lc));
    KB_COPY(FySelCB, s.FySel(jc, lc));
    KB_COPY(FyAbsCB, s.FyAbsRea(jc, lc));
    KB_COPY(FzAbsCB, s.FzAbsRea(jc, lc));
    KB_COPY(MxAbsCB, s.MxAbsRea(jc, lc));
    KB_COPY(MyAbsCB, s.MyAbsRea(jc, lc));
    KB_COPY(MzAbsCB, s.MzAbsRea(jc, lc));
    KB_COPY(FxRedCB, s.FxRedAbs(jc, lc));
    KB_COPY(FyRedCB, s.FyRed(jc, lc));
    KB_COPY(FzRedCB, s.FzRedAbs(jc, lc));
    KB_COPY(MxRedCB, s.MxRedAbs(jc, lc));
    KB_COPY(MyRedCB, s.MyRedAbs(jc, lc));
    KB_COPY(MzRedCB, s.MzRedAbs(jc, lc));

    // Steel provided, from the publics in 64-bit floats; pc/fck.
    KB_FIX(AscProvided, 1, gMainBarCount * gDesignPI * std::pow(gMainBarDia, 2) / 4);
    r.set("PcFck", s.PcFck, [&] {
        if (s.Fck == 0) raise(err::DivisionByZero);
        return FixS(static_cast<double>(s.Pc) / s.Fck, 3);
    });

    // The compression case.
    KB_FIX(NEd1, 1, s.NEd1All(i, k, jc, lc));
    KB_FIX(NEd, 1, s.NEdAll(i, k, jc, lc));
    KB_FIX(NRatioX, 3, s.NRatioXAll(i, k, jc, lc));
    KB_COPY(EminXSlen, s.EminXSlenAll(i, k, jc, lc));
    KB_COPY(MbX, s.MbXRea(jc, lc));
    KB_FIX(MEdX, 2, s.MEdXAll(i, k, jc, lc));
    KB_COPY(DPrimeRatioX, s.DPrimeRatioXAll(i, k, jc, lc));
    KB_COPY(ChartNameX, s.ChartNameXAll(i, k, jc, lc));
    KB_FIX(ChartMX, 3, s.ChartMXAll(i, k, jc, lc));
    KB_FIX(MRdX, 3, s.MRdXAll(i, k, jc, lc));
    KB_FIX(MRdXOwn, 2, s.MRdXOwnAll(i, k, jc, lc));
    KB_FIX(NRatioZ, 3, s.NRatioZAll(i, k, jc, lc));
    KB_COPY(EminZSlen, s.EminZSlenAll(i, k, jc, lc));
    KB_COPY(MbZ, s.MbZRea(jc, lc));
    KB_FIX(MEdZ, 2, s.MEdZAll(i, k, jc, lc));
    KB_COPY(DPrimeRatioZ, s.DPrimeRatioZAll(i, k, jc, lc));
    KB_COPY(ChartNameZ, s.ChartNameZAll(i, k, jc, lc));
    KB_FIX(ChartMZ, 3, s.ChartMZAll(i, k, jc, lc));
    KB_FIX(MRdZ, 3, s.MRdZAll(i, k, jc, lc));
    KB_FIX(MRdZOwn, 2, s.MRdZOwnAll(i, k, jc, lc));
    KB_FIX(PuComp, 2, s.PuCompAll(i, k, jc, lc));
    KB_FIX(FuyPuComp, 2, s.FuyPuCompAll(i, k, jc, lc));
    KB_FIX(AlphaNComp, 2, s.AlphaNCompAll(i, k, jc, lc));
    KB_FIX(MucRatioX, 3, s.MucRatioXAll(i, k, jc, lc));
    KB_FIX(MucRatioZ, 2, s.MucRatioZAll(i, k, jc, lc));
    KB_FIX(InterSumComp, 3, s.InterSumCompAll(i, k, jc, lc));

    // The tension case.
    if (tension) {
        KB_COPY(FxAbsTB, s.FxAbsRea(jt, lt));
        KB_COPY(FySelTB, s.FySel(jt, lt));
        KB_COPY(FzAbsTB, s.FzAbsRea(jt, lt));
        KB_COPY(MxAbsTB, s.MxAbsRea(jt, lt));
        KB_COPY(MyAbsTB, s.MyAbsRea(jt, lt));
        KB_COPY(MzAbsTB, s.MzAbsRea(jt, lt));
        KB_COPY(FxRedTB, s.FxRedAbs(jt, lt));
        KB_COPY(FyRedTB, s.FyRed(jt, lt));
        KB_COPY(FyTenTB, s.FyTenRed(jt, lt));
        KB_COPY(FzRedTB, s.FzRedAbs(jt, lt));
        KB_COPY(MxRedTB, s.MxRedAbs(jt, lt));
        KB_COPY(MyRedTB, s.MyRedAbs(jt, lt));
        KB_COPY(MzRedTB, s.MzRedAbs(jt, lt));

        KB_FIX(Pt, 2, s.PtAll(i, k, jt, lt));
        KB_FIX(Put, 2, s.Pt);
        KB_FIX(NRatioXTen, 3, s.NRatioXTenAll(i, k, jt, lt));
        KB_COPY(MbXTen, s.MbXTenRea(jt, lt));
        KB_FIX(MtX, 2, s.MtXAll(i, k, jt, lt));
        KB_FIX(MutX, 2, s.MutXAll(i, k, jt, lt));
        KB_COPY(DPrimeRatioXTen, s.DPrimeRatioXTenAll(i, k, jt, lt));
        KB_COPY(ChartNameXTen, s.ChartNameXTenAll(i, k, jt, lt));
        KB_FIX(ChartMXTen, 3, s.ChartMXTenAll(i, k, jt, lt));
        KB_FIX(MutX1, 2, s.MutX1All(i, k, jt, lt));
        KB_FIX(MutX1Own, 2, s.MutX1OwnAll(i, k, jt, lt));
        KB_FIX(NRatioZTen, 3, s.NRatioZTenAll(i, k, jt, lt));
        KB_COPY(MbZTen, s.MbZTenRea(jt, lt));
        KB_FIX(MtZ, 2, s.MtZAll(i, k, jt, lt));
        KB_FIX(MutZ, 2, s.MutZAll(i, k, jt, lt));
        KB_COPY(DPrimeRatioZTen, s.DPrimeRatioZTenAll(i, k, jt, lt));
        KB_COPY(ChartNameZTen, s.ChartNameZTenAll(i, k, jt, lt));
        KB_FIX(ChartMZTen, 3, s.ChartMZTenAll(i, k, jt, lt));
        KB_FIX(MutZ1, 2, s.MutZ1All(i, k, jt, lt));
        KB_FIX(MutZ1Own, 2, s.MutZ1OwnAll(i, k, jt, lt));
        KB_FIX(FyTen, 2, s.FyTenTB);
        KB_FIX(PuTen, 2, s.PuTenAll(i, k, jt, lt));
        KB_FIX(FuyPuTen, 2, s.FuyPuTenAll(i, k, jt, lt));
        KB_FIX(AlphaNTen, 2, s.AlphaNTenAll(i, k, jt, lt));
        KB_FIX(MutRatioX, 3, s.MutRatioXAll(i, k, jt, lt));
        KB_FIX(MutRatioZ, 2, s.MutRatioZAll(i, k, jt, lt));
        KB_FIX(InterSumTen, 3, s.InterSumTenAll(i, k, jt, lt));
    }

    // Loads of the two shear cases.
    const auto jx = p.nodeShX, lx = p.lcShX, jz = p.nodeShZ, lz = p.lcShZ;
    KB_COPY(FxAbsShX, s.FxAbsRea(jx, lx));
    KB_COPY(FySelShX, s.FySel(jx, lx));
    KB_COPY(FzAbsShX, s.FzAbsRea(jx, lx));
    KB_COPY(FxRedShX, s.FxRedAbs(jx, lx));
    KB_COPY(FyRedShX, s.FyRed(jx, lx));
    KB_COPY(FzRedShX, s.FzRedAbs(jx, lx));
    KB_COPY(FxAbsShZ, s.FxAbsRea(jz, lz));
    KB_COPY(FySelShZ, s.FySel(jz, lz));
    KB_COPY(FzAbsShZ, s.FzAbsRea(jz, lz));
    KB_COPY(FxRedShZ, s.FxRedAbs(jz, lz));
    KB_COPY(FyRedShZ, s.FyRed(jz, lz));
    KB_COPY(FzRedShZ, s.FzRedAbs(jz, lz));

    // In every run: the larger side, the tie zones, the tie-set counts (the
    // drawing and the schedule read them with or without quantities) and
    // the two cost references.
    KB_PUBLIC(gLargerDimension, static_cast<double>(s.LmaxCand(i, k)));
    KB_PUBLIC(gUpperZoneLength, static_cast<double>(s.UppZoneLenCand(i, k)));
    KB_PUBLIC(gLowerZoneLength, static_cast<double>(s.EndZoneLenCand(i, k)));
    KB_PUBLIC(gMiddleZoneLength, static_cast<double>(s.MidZoneLenCand(i, k)));
    KB_PUBLIC(gTieSetsFooting, s.TieSetsFooCand(i, k));
    KB_PUBLIC(gTieSetsMiddleZone, s.TieSetsMidCand(i, k));
    KB_PUBLIC(gTieSetsLowerZone, s.TieSetsLowCand(i, k));
    KB_PUBLIC(gTieSetsUpperZone, s.TieSetsUppCand(i, k));
    KB_COPY(CostSel, s.CostCand(i, k));
    KB_COPY(CostEco, s.CostCand(s.EcoIdxX, s.EcoIdxZ));

    // Quantities, with the quantities option.
    if (s.BoqFlag != 0) {
        KB_COPY(ConVol, s.ConVolCand(i, k));
        KB_COPY(ConVolTot, s.ConVolTotCand(i, k));
        KB_COPY(ConCost, s.ConCostCand(i, k));
        KB_COPY(ConCostPct, s.ConCostPctCand(i, k));
        KB_COPY(MainBarWt, s.MainBarWtCand(i, k));
        KB_COPY(TieWt, s.TieWtCand(i, k));
        KB_COPY(SteWt, s.SteWtCand(i, k));
        KB_COPY(MainBarWtTot, s.MainBarWtTotCand(i, k));
        KB_COPY(TieWtTot, s.TieWtTotCand(i, k));
        KB_COPY(SteWtTot, s.SteWtTotCand(i, k));
        KB_COPY(SteCost, s.SteCostCand(i, k));
        KB_COPY(SteCostPct, s.SteCostPctCand(i, k));
        KB_COPY(StarterStrLen, s.StarterStrLenCand(i, k));
        KB_COPY(StarterBendLen, s.StarterBendLenCand(i, k));
        KB_COPY(MainBarTopLen, s.MainBarTopLenCand(i, k));
        KB_COPY(MainBarStrLen, s.MainBarStrLenCand(i, k));
        KB_COPY(MainBarBotLen, s.MainBarBotLenCand(i, k));
        KB_COPY(StarterWt, s.StarterWtCand(i, k));
        KB_COPY(StarterWtTot, s.StarterWtTotCand(i, k));
        KB_COPY(TieLen, s.TieLenCand(i, k));
        KB_COPY(ForArea, s.ForAreaCand(i, k));
        KB_COPY(ForAreaTot, s.ForAreaTotCand(i, k));
        KB_COPY(ForCost, s.ForCostCand(i, k));
        KB_COPY(ForCostPct, s.ForCostPctCand(i, k));
    }
}

#undef KB_FIX
#undef KB_FIXD
#undef KB_COPY
#undef KB_PUBLIC

}  // namespace kb::design
