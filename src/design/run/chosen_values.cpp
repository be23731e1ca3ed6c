#include "design/run/chosen_values.h"

#include <cmath>
#include <string>

#include "core/error.h"
#include "design/calc/axis_back_map.h"
#include "core/fix_round.h"
#include "engine/chosen_design.h"
#include "engine/design_state_ids.h"
#include "engine/publics.h"

namespace kb::design {

namespace {

using engine::DesignState;
using engine::FieldId;
using engine::FieldRow;
using engine::FieldShape;
using engine::FieldType;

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

// Where a copy reads its source: the chosen size (i, k) at a load (joint j,
// load combination l).  A source of shape A is read at (i, k, j, l), G at
// (i, k), R at (j, l), L at (l), J at (j); a scalar source as it is.
struct ChosenAt {
    std::int16_t i, k, j, l;
};
// A source of shape S holds one value per LX or per LZ candidate size: the
// copy names the index.
struct Cand {
    std::int16_t c;
};

template <FieldId Source>
decltype(auto) element(DesignState& s, const ChosenAt& a) {
    auto& source = s.*engine::FieldMember<Source>::ptr;
    constexpr FieldShape shape = FieldRow(Source).shape;
    static_assert(shape != FieldShape::S, "a source of one candidate index is read at a Cand");
    if constexpr (shape == FieldShape::Scalar) {
        return (source);
    } else if constexpr (shape == FieldShape::A) {
        return source(a.i, a.k, a.j, a.l);
    } else if constexpr (shape == FieldShape::G) {
        return source(a.i, a.k);
    } else if constexpr (shape == FieldShape::R) {
        return source(a.j, a.l);
    } else if constexpr (shape == FieldShape::L) {
        return source(a.l);
    } else {
        static_assert(shape == FieldShape::J);
        return source(a.j);
    }
}

template <FieldId Source>
decltype(auto) element(DesignState& s, Cand c) {
    static_assert(FieldRow(Source).shape == FieldShape::S, "only a source of shape S is read at one index");
    return (s.*engine::FieldMember<Source>::ptr)(c.c);
}

// A value for field T as the field table rounds it: Fixed(v / divisor,
// decimals) read back at T's width, or v itself when T is not rounded.
template <FieldId T, class V>
auto rounded(const V& v) {
    constexpr const engine::FieldInfo& row = FieldRow(T);
    if constexpr (row.decimals < 0) {
        static_assert(row.divisor == 1, "a divisor without decimals");
        return engine::FieldValue<T>(v);
    } else if constexpr (row.type == FieldType::Double) {
        return FixD(static_cast<double>(v) / row.divisor, row.decimals);
    } else {
        static_assert(row.type == FieldType::Single, "only a float is rounded");
        return FixS(static_cast<double>(v) / row.divisor, row.decimals);
    }
}

// Field T from its source (the table's copyOf) at a position, rounded as the
// table says; one statement that leaves T as it was when it fails.
template <FieldId T, class Position>
void copyChosen(Resume& r, DesignState& s, const Position& at) {
    constexpr FieldId source = engine::CopySource(T);
    r.set(FieldRow(T).name.data(), s.*engine::FieldMember<T>::ptr,
          [&] { return rounded<T>(element<source>(s, at)); });
}

// Sides given in mm converted in place to m, each rounded as the table says.
template <FieldId... Sides>
void toMetres(Resume& r, DesignState& s) {
    static_assert(((FieldRow(Sides).unit == "mm, then m") && ...));
    (r.set("mm to m", s.*engine::FieldMember<Sides>::ptr,
           [&] { return rounded<Sides>(s.*engine::FieldMember<Sides>::ptr); }),
     ...);
}

}  // namespace

// A chosen-size value copied from its source; a value the stage works out,
// rounded as the table says for its field; a public variable.  Each one
// statement that leaves its target as it was when it fails.
#define KB_CHOSEN(target, at) copyChosen<FieldId::target>(r, s, at)
#define KB_WORKED(target, value) r.set(#target, s.target, [&] { return rounded<FieldId::target>(value); })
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
    // The chosen size at its compression case and at its tension case.
    const ChosenAt cb{i, k, jc, lc}, tb{i, k, jt, lt};

    // Section and shear values of the chosen size.
    KB_CHOSEN(Pc, cb);
    KB_CHOSEN(Ag, cb);
    KB_CHOSEN(DPrime, cb);
    KB_CHOSEN(AcNetComp, cb);
    KB_CHOSEN(AcNetTen, tb);
    KB_CHOSEN(EffDepX, cb);
    KB_CHOSEN(EffDepZ, cb);
    KB_CHOSEN(VuStressX, cb);
    KB_CHOSEN(VuStressZ, cb);
    KB_CHOSEN(PtShX, cb);
    KB_CHOSEN(PtShZ, cb);
    KB_CHOSEN(TauCX, cb);
    KB_CHOSEN(TauCZ, cb);
    KB_CHOSEN(EnhFacX, cb);
    KB_CHOSEN(EnhFacZ, cb);
    KB_CHOSEN(DeltaX, cb);
    KB_CHOSEN(DeltaZ, cb);
    KB_CHOSEN(TauCeX, cb);
    KB_CHOSEN(TauCeZ, cb);
    KB_CHOSEN(VusX, cb);
    KB_CHOSEN(VusZ, cb);
    KB_CHOSEN(SvLimX, cb);
    KB_CHOSEN(SvLimZ, cb);
    KB_CHOSEN(VuStressMaxX, cb);
    KB_CHOSEN(VuStressMaxZ, cb);
    KB_CHOSEN(VEdX, cb);
    KB_CHOSEN(VEdZ, cb);
    KB_CHOSEN(NEdShX, cb);
    KB_CHOSEN(NEdShZ, cb);
    KB_CHOSEN(RhoLX, cb);
    KB_CHOSEN(RhoLZ, cb);
    KB_CHOSEN(KShX, cb);
    KB_CHOSEN(KShZ, cb);
    KB_CHOSEN(SigmaCpX, cb);
    KB_CHOSEN(SigmaCpZ, cb);
    KB_CHOSEN(VRdcX, cb);
    KB_CHOSEN(VRdcZ, cb);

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
    KB_CHOSEN(Ix, cb);
    KB_CHOSEN(IxRad, cb);
    KB_CHOSEN(LamX, cb);
    KB_CHOSEN(AscEN, cb);
    KB_CHOSEN(AsX, cb);
    KB_CHOSEN(AcNetX, cb);
    KB_CHOSEN(OmegaX, cb);
    KB_CHOSEN(NuX, cb);
    KB_CHOSEN(NRelX, cb);
    KB_CHOSEN(KrXRaw, cb);
    KB_CHOSEN(KrX, cb);
    KB_CHOSEN(BetaX, cb);
    KB_CHOSEN(KphiX, cb);
    KB_CHOSEN(Curv0X, cb);
    KB_CHOSEN(CurvX, cb);
    KB_CHOSEN(E2X, cb);
    KB_CHOSEN(EdX, cb);
    KB_CHOSEN(M2X, cb);
    KB_CHOSEN(SteelRatioX, cb);

    KB_CHOSEN(Iz, cb);
    KB_CHOSEN(IzRad, cb);
    KB_CHOSEN(LamZ, cb);
    KB_CHOSEN(AsZ, cb);
    KB_CHOSEN(AcNetZ, cb);
    KB_CHOSEN(OmegaZ, cb);
    KB_CHOSEN(NuZ, cb);
    KB_CHOSEN(NRelZ, cb);
    KB_CHOSEN(KrZRaw, cb);
    KB_CHOSEN(KrZ, cb);
    KB_CHOSEN(BetaZ, cb);
    KB_CHOSEN(KphiZ, cb);
    KB_CHOSEN(Curv0Z, cb);
    KB_CHOSEN(CurvZ, cb);
    KB_CHOSEN(E2Z, cb);
    KB_CHOSEN(EdZ, cb);
    KB_CHOSEN(M2Z, cb);
    KB_CHOSEN(SteelRatioZ, cb);

    KB_CHOSEN(NRd, cb);
    KB_CHOSEN(NEdNRd, cb);
    KB_CHOSEN(MedRatioX, cb);
    KB_CHOSEN(MedRatioZ, cb);
    KB_CHOSEN(BiaxExp, cb);
    KB_CHOSEN(MedRatioXPow, cb);
    KB_CHOSEN(MedRatioZPow, cb);
    KB_CHOSEN(InterSumEN, cb);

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
    KB_CHOSEN(GovNodeCB, cb);
    KB_CHOSEN(GovLcCB, cb);
    KB_CHOSEN(LoadRedFac, cb);
    if (tension) {
        KB_CHOSEN(GovNodeTB, tb);
        KB_CHOSEN(GovLcTB, tb);
    }

    // Tie beams and block walls from mm to m, in place.
    toMetres<FieldId::TieBeamLenLX, FieldId::TieBeamWidLX, FieldId::TieBeamDepLX, FieldId::TieBeamLenLZ,
             FieldId::TieBeamWidLZ, FieldId::TieBeamDepLZ, FieldId::WallLenLX, FieldId::WallThiLX,
             FieldId::WallHeiLX, FieldId::WallLenLZ, FieldId::WallThiLZ, FieldId::WallHeiLZ>(r, s);

    KB_PUBLIC(gPedestalSizeX, static_cast<double>(s.PxCand(i)));
    KB_PUBLIC(gPedestalSizeZ, static_cast<double>(s.PzCand(k)));

    // The tie-beam weights from those metres, multiplied left to right in
    // 32-bit floats.
    KB_WORKED(Wbx, 25.0f * s.TieBeamLenLX * s.TieBeamWidLX * s.TieBeamDepLX);
    KB_WORKED(Wbz, 25.0f * s.TieBeamLenLZ * s.TieBeamWidLZ * s.TieBeamDepLZ);

    // Self weight, minimum eccentricities, slenderness and member class.
    KB_CHOSEN(Wp, cb);
    KB_CHOSEN(EminZRaw, Cand{i});
    KB_CHOSEN(EminXRaw, Cand{k});
    KB_CHOSEN(EminZ, Cand{i});
    KB_CHOSEN(EminX, Cand{k});
    KB_CHOSEN(SlenX, Cand{k});
    KB_CHOSEN(SlenZ, Cand{i});
    KB_CHOSEN(SlenMax, cb);
    KB_CHOSEN(MemClassX, Cand{k});
    KB_CHOSEN(MemClassZ, Cand{i});
    KB_CHOSEN(MemClass, cb);

    // Loads of the compression case.
    KB_CHOSEN(FxAbsCB, cb);
    KB_CHOSEN(FySelCB, cb);
    KB_CHOSEN(FyAbsCB, cb);
    KB_CHOSEN(FzAbsCB, cb);
    KB_CHOSEN(MxAbsCB, cb);
    KB_CHOSEN(MyAbsCB, cb);
    KB_CHOSEN(MzAbsCB, cb);
    KB_CHOSEN(FxRedCB, cb);
    KB_CHOSEN(FyRedCB, cb);
    KB_CHOSEN(FzRedCB, cb);
    KB_CHOSEN(MxRedCB, cb);
    KB_CHOSEN(MyRedCB, cb);
    KB_CHOSEN(MzRedCB, cb);

    // Steel provided, from the publics in 64-bit floats; pc/fck.
    KB_WORKED(AscProvided, gMainBarCount * gDesignPI * std::pow(gMainBarDia, 2) / 4);
    r.set("PcFck", s.PcFck, [&] {
        if (s.Fck == 0) raise(err::DivisionByZero);
        return rounded<FieldId::PcFck>(static_cast<double>(s.Pc) / s.Fck);
    });

    // The compression case.
    KB_CHOSEN(NEd1, cb);
    KB_CHOSEN(NEd, cb);
    KB_CHOSEN(NRatioX, cb);
    KB_CHOSEN(EminXSlen, cb);
    KB_CHOSEN(MbX, cb);
    KB_CHOSEN(MEdX, cb);
    KB_CHOSEN(DPrimeRatioX, cb);
    KB_CHOSEN(ChartNameX, cb);
    KB_CHOSEN(ChartMX, cb);
    KB_CHOSEN(MRdX, cb);
    KB_CHOSEN(MRdXOwn, cb);
    KB_CHOSEN(NRatioZ, cb);
    KB_CHOSEN(EminZSlen, cb);
    KB_CHOSEN(MbZ, cb);
    KB_CHOSEN(MEdZ, cb);
    KB_CHOSEN(DPrimeRatioZ, cb);
    KB_CHOSEN(ChartNameZ, cb);
    KB_CHOSEN(ChartMZ, cb);
    KB_CHOSEN(MRdZ, cb);
    KB_CHOSEN(MRdZOwn, cb);
    KB_CHOSEN(PuComp, cb);
    KB_CHOSEN(FuyPuComp, cb);
    KB_CHOSEN(AlphaNComp, cb);
    KB_CHOSEN(MucRatioX, cb);
    KB_CHOSEN(MucRatioZ, cb);
    KB_CHOSEN(InterSumComp, cb);

    // The tension case.
    if (tension) {
        KB_CHOSEN(FxAbsTB, tb);
        KB_CHOSEN(FySelTB, tb);
        KB_CHOSEN(FzAbsTB, tb);
        KB_CHOSEN(MxAbsTB, tb);
        KB_CHOSEN(MyAbsTB, tb);
        KB_CHOSEN(MzAbsTB, tb);
        KB_CHOSEN(FxRedTB, tb);
        KB_CHOSEN(FyRedTB, tb);
        KB_CHOSEN(FyTenTB, tb);
        KB_CHOSEN(FzRedTB, tb);
        KB_CHOSEN(MxRedTB, tb);
        KB_CHOSEN(MyRedTB, tb);
        KB_CHOSEN(MzRedTB, tb);

        KB_CHOSEN(Pt, tb);
        KB_CHOSEN(Put, tb);
        KB_CHOSEN(NRatioXTen, tb);
        KB_CHOSEN(MbXTen, tb);
        KB_CHOSEN(MtX, tb);
        KB_CHOSEN(MutX, tb);
        KB_CHOSEN(DPrimeRatioXTen, tb);
        KB_CHOSEN(ChartNameXTen, tb);
        KB_CHOSEN(ChartMXTen, tb);
        KB_CHOSEN(MutX1, tb);
        KB_CHOSEN(MutX1Own, tb);
        KB_CHOSEN(NRatioZTen, tb);
        KB_CHOSEN(MbZTen, tb);
        KB_CHOSEN(MtZ, tb);
        KB_CHOSEN(MutZ, tb);
        KB_CHOSEN(DPrimeRatioZTen, tb);
        KB_CHOSEN(ChartNameZTen, tb);
        KB_CHOSEN(ChartMZTen, tb);
        KB_CHOSEN(MutZ1, tb);
        KB_CHOSEN(MutZ1Own, tb);
        KB_CHOSEN(FyTen, tb);
        KB_CHOSEN(PuTen, tb);
        KB_CHOSEN(FuyPuTen, tb);
        KB_CHOSEN(AlphaNTen, tb);
        KB_CHOSEN(MutRatioX, tb);
        KB_CHOSEN(MutRatioZ, tb);
        KB_CHOSEN(InterSumTen, tb);
    }

    // Loads of the two shear cases.
    const ChosenAt shx{i, k, p.nodeShX, p.lcShX}, shz{i, k, p.nodeShZ, p.lcShZ};
    KB_CHOSEN(FxAbsShX, shx);
    KB_CHOSEN(FySelShX, shx);
    KB_CHOSEN(FzAbsShX, shx);
    KB_CHOSEN(FxRedShX, shx);
    KB_CHOSEN(FyRedShX, shx);
    KB_CHOSEN(FzRedShX, shx);
    KB_CHOSEN(FxAbsShZ, shz);
    KB_CHOSEN(FySelShZ, shz);
    KB_CHOSEN(FzAbsShZ, shz);
    KB_CHOSEN(FxRedShZ, shz);
    KB_CHOSEN(FyRedShZ, shz);
    KB_CHOSEN(FzRedShZ, shz);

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
    KB_CHOSEN(CostSel, cb);
    r.set("CostEco", s.CostEco, [&] { return s.CostCand(s.EcoIdxX, s.EcoIdxZ); });

    // Quantities, with the quantities option.
    if (s.BoqFlag != 0) {
        KB_CHOSEN(ConVol, cb);
        KB_CHOSEN(ConVolTot, cb);
        KB_CHOSEN(ConCost, cb);
        KB_CHOSEN(ConCostPct, cb);
        KB_CHOSEN(MainBarWt, cb);
        KB_CHOSEN(TieWt, cb);
        KB_CHOSEN(SteWt, cb);
        KB_CHOSEN(MainBarWtTot, cb);
        KB_CHOSEN(TieWtTot, cb);
        KB_CHOSEN(SteWtTot, cb);
        KB_CHOSEN(SteCost, cb);
        KB_CHOSEN(SteCostPct, cb);
        KB_CHOSEN(StarterStrLen, cb);
        KB_CHOSEN(StarterBendLen, cb);
        KB_CHOSEN(MainBarTopLen, cb);
        KB_CHOSEN(MainBarStrLen, cb);
        KB_CHOSEN(MainBarBotLen, cb);
        KB_CHOSEN(StarterWt, cb);
        KB_CHOSEN(StarterWtTot, cb);
        KB_CHOSEN(TieLen, cb);
        KB_CHOSEN(ForArea, cb);
        KB_CHOSEN(ForAreaTot, cb);
        KB_CHOSEN(ForCost, cb);
        KB_CHOSEN(ForCostPct, cb);
    }
}

#undef KB_CHOSEN
#undef KB_WORKED
#undef KB_PUBLIC

}  // namespace kb::design
