/*
 * Gathers per-direction shear inputs from DesignState and writes the LX and LZ shear checks into
 * the one Out_She sheet, the LZ block sixteen rows below the LX one. ShearInputsAlongX and
 * ShearInputsAlongZ copy the common values, then that direction's governing-case values, then the
 * largest-shear data when it differs from the governing case. WriOutSheISLX and WriOutSheISLZ each
 * run writeDirection under their own Resume, which first turns screen updating off. fyRed is
 * clamped to zero in the caller's variable. Only the LZ call writes O43 and the bold and underline
 * formatting for both blocks.
 */
#include "reports/is_shear_report.h"

#include <algorithm>

#include "core/single.h"
#include "engine/chosen_design.h"
#include "engine/input_publics.h"
#include "core/fix_round.h"
#include "reports/frame.h"

namespace kb::reports {

namespace {

// The texts and row offset that differ between the two directions. alongX selects which forces,
// sizes and leg counts writeDirection uses.
struct Direction {
    const char* procedure;
    int offset;                   // rows below section (a)
    const char* heading;
    const char* depthLabel;
    const char* legsLabel;
    const char* enhancement;
    const char* deltaLine;
    bool alongX;
};

// Values shared by both directions. The node, the load combination, the forces and the stresses
// are filled in by the direction functions.
ShearReportInputs commonInputs(const engine::DesignState& st) {
    ShearReportInputs in;
    in.pi = gDesignPI;
    in.fck = st.Fck;
    in.fyLinks = st.FyTie;
    in.cover = gCover;
    in.px = gPedestalSizeX;
    in.pz = gPedestalSizeZ;
    in.mainBarDia = gMainBarDia;
    in.ag = st.Ag;
    in.tieDia = gTieDia;
    in.tieSpacingMiddle = gTieSpacingMiddle;
    in.tieSpacingEnd = gTieSpacingEnd;
    in.legsX = gTieLegsX;
    in.legsZ = gTieLegsZ;
    in.dPrime = st.DPrime;
    in.incFx = st.IncFx;
    in.incFy = st.IncFy;
    in.incFz = st.IncFz;
    in.tauCMax = st.TauCMax;
    in.sup2 = st.SymSup2;
    return in;
}

// Offset 0, so the LX block uses rows B11 to B26.
const Direction kAlongX{"WriOutSheISLX",
                        0,
                        "(a) Shear @ LX  dirn. (Gov. Node/LC: ",
                        " kN; Eff. depth @ LX dirn, dx = ",
                        " legs || LX",
                        "1+3 Pu/Ag.fck = 1 + 3 x (",
                        "Delta = Min (1 + 3 Pu/ Ag.fck, 1.5) = Min (",
                        true};
// Offset 16, so at(11) becomes B27, the heading that the closing underline "B11,B27" targets.
const Direction kAlongZ{"WriOutSheISLZ",
                        16,
                        "(b) Shear @ LZ  dirn. (Gov. Node/LC: ",
                        " kN; Eff. depth @ LZ dirn, dx = ",
                        " legs || LZ",
                        "1 + 3 Pu/ Ag.fck = 1 + 3 x (",
                        "Delta = Min (1+3 Pu/Ag.fck, 1.5) = Min (",
                        false};

// The comparison of the required spacing with the one provided, both as
// Singles so that two spacings that print alike compare equal.
std::string againstProvided(float sv, double provided) {
    // Narrowing the provided spacing to a Single makes, for example, 150.0 and 150.0f compare
    // equal and give "= sv,prov".
    const float p = static_cast<float>(provided);
    // A required spacing larger than the one provided means the provided links are closer than
    // needed, so the check passes.
    if (sv > p) return Join(" > sv,prov (= ", provided, " mm), OK");
    if (sv == p) return Join(" = sv,prov (= ", provided, " mm), OK");
    return Join(" < sv,prov (= ", provided, " mm), NOT OK");
}

// Writes one direction's block in order: loads, shear stress, concrete strength, enhancement, then
// either nominal links or designed shear reinforcement, then the optional largest-shear line.
void writeDirection(const Direction& dir, const ShearReportInputs& in, float& fyRed) {
    Resume r(dir.procedure);
    ScreenUpdatingOff(r);
    ReportSheet out(r, "Out_She");
    // Maps a row of the LX layout to this direction. For example, at(13) along LZ gives "B29".
    auto at = [&](int row) { return "B" + std::to_string(row + dir.offset); };

    // Along LX the shear is Fx, the depth is Px and the width is Pz; along LZ each is swapped.
    const float vu = dir.alongX ? in.fxRed : in.fzRed;        // the shear force
    const double depth = dir.alongX ? in.px : in.pz;
    const double b = dir.alongX ? in.pz : in.px;              // the member width
    const std::int16_t legs = dir.alongX ? in.legsX : in.legsZ;
    const float f = in.loadRedFac;

    if (dir.alongX) out.cell("B2", "SHEAR:");
    out.cell(at(11), [&] {
        return Join(dir.heading, in.node, "/", in.loadCombination, "; Stress increase = ", in.strIncPct, "%):");
    });
    out.cell(at(12), [&] {
        // The "[Ped. restrained]" note appears when any of the three increment flags is 0.
        const bool restrained = in.incFx == 0 || in.incFy == 0 || in.incFz == 0;
        return Join("(i) Loads: Fx = ", in.fxAbs, "/ ", f, " = ", in.fxRed, " kN; Fy = ", in.fySel, "/ ", f, " = ",
                    fyRed, " kN; Fz = ", in.fzAbs, "/ ", f, " = ", in.fzRed,
                    restrained ? " kN [Ped. restrained]" : " kN");
    });
    out.cell(at(13), [&] {
        return Join("Assume T", in.tieDia, " links @ ", in.tieSpacingMiddle, " mm c/c with ", legs, dir.legsLabel);
    });
    out.cell(at(14), [&] {
        return Join("Vu = ", vu, dir.depthLabel, depth, " - ", in.cover, " - ", in.mainBarDia, "/ 2 = ", in.effDep,
                    " mm");
    });
    out.cell(at(15), [&] {
        const std::string limit = in.vuStress <= in.tauCMax ? Join(" << Tauc, max (= ", in.tauCMax, " MPa)")
                                                            : Join(" > Tauc, max (= ", in.tauCMax, " MPa), NOT OK");
        return Join("'=> vu = Vu/ bd = 1000 x ", vu, "/ (", b, " x ", in.effDep, ") = ", in.vuStress, " MPa", limit);
    });
    out.cell(at(16), [&] {
        return Join("(ii) Design shear strength of conc. (Eff. tension steel: ", in.tensionBars, "-T", in.mainBarDia,
                    " bars):");
    });
    // Bar area at one decimal. With pi taken as 3.1416 and T16 bars it is 201.1 mm2.
    float barArea = 0;
    r.set("bar area", barArea, [&] { return FixS(in.pi * in.mainBarDia * in.mainBarDia / 4, 1); });
    out.cell(at(17), [&] {
        return Join("100 As/ b.d = 100 x (", in.tensionBars, " x ", barArea, ")/ (", b, " x ", in.effDep, ") = ",
                    in.pt, "% => Tau,c = ", in.tauC, " MPa (Table 19, IS 456)");
    });
    out.cell(at(18), "(iii) Enhanced shear strength of conc., Tau,ce (Cl 40.2.2, IS 456):");
    // A negative Fy is taken as zero axial load. Row 12 has already printed the unclamped value,
    // and the clamp persists in the caller's variable.
    if (fyRed < 0) fyRed = 0;
    const float& pu = fyRed;
    // Ag is printed as width x depth in the plane of shear.
    const double sizeFirst = dir.alongX ? in.pz : in.px;
    const double sizeSecond = dir.alongX ? in.px : in.pz;
    out.cell(at(19), [&] {
        return Join("Pu = ", pu, " kN; Ag = ", sizeFirst, " x ", sizeSecond, " = ", in.ag, " mm", in.sup2, "; fck = ",
                    in.fck, " MPa");
    });
    out.cell(at(20), [&] {
        return Join(dir.enhancement, pu, " x 1000)/ (", in.ag, " x ", in.fck, ") = ", in.enhFac);
    });
    out.cell(at(21), [&] {
        return Join(dir.deltaLine, in.enhFac, ", ", 1.5, ") = ", in.delta, " => Tau,ce = Delta x Tau,c = ", in.delta,
                    "x", in.tauC, "=", in.tauCe, " MPa");
    });

    // The links at the provided tie: Asv and the spacing from the design's
    // depth, Vus and grade.
    float legArea = 0, asv = 0, sv = 0, vus = 0;
    // The unrounded Asv used in both spacing formulas; only the printed Asv is rounded.
    double asvExact = 0;
    auto areas = [&] {
        r.set("leg area", legArea, [&] { return FixS(in.pi * in.tieDia * in.tieDia / 4, 1); });
        // Legs times the area of one leg, e.g. 2 x pi x 10 x 10 / 4 = 157.08 mm2 for two-legged
        // T10 links.
        asvExact = legs * in.pi * in.tieDia * in.tieDia / 4;
        r.set("Asv", asv, [&] { return FixS(asvExact, 1); });
    };
    // The design's Vus in newtons, which is why it is divided by 1000 for the kN line and
    // subtracted from 1000 x Vu.
    float vusN = in.vus;
    // A negative value is replaced: by 0, or by (vu - Tau,ce) b d when concrete alone falls short.
    // For example, 0.4 MPa x 400 x 350 gives 56000 N.
    if (vusN < 0) {
        vusN = 0;
        if (in.tauCe < in.vuStress) r.set("Vus", vusN, [&] { return sng(subS(in.vuStress, in.tauCe) * b * in.effDep); });
    }
    // A Vus of zero selects nominal links; the negated test also sends a NaN there.
    if (!(vusN > 0)) {
        out.cell(at(22), [&] {
            return Join("Since Tau,ce (= ", in.tauCe, " MPa) > = vu (= ", in.vuStress, " MPa), provide nominal links");
        });
        areas();
        out.cell(at(23), [&] {
            return Join("Asv = ", legs, " x ", legArea, " = ", asv, " mm", in.sup2, "; b = ", b, " mm");
        });
        out.cell(at(24), [&] {
            return Join("Reqd. spg of ", legs, " legs of T", in.tieDia,
                        " links, sv = 2.5 Asv. 0.87fy/ b, where b = member width");
        });
        // IS 456 26.5.1.6: fy of the links taken at most 415.
        const float fy = std::min(in.fyLinks, 415.0f);
        // For example, Asv 157.08, fy 415 and b 400 give 2.5 x 157.08 x 0.87 x 415 / 400 = 354.46,
        // printed as 354.5 mm.
        r.set("sv", sv, [&] { return FixS(divD(2.5 * asvExact * 0.87 * fy, b), 1); });
        out.cell(at(25), [&] {
            return Join("'=> sv = 2.5 x ", asv, " x 0.87 x ", fy, "/ ", b, " = ", sv, " mm",
                        againstProvided(sv, in.tieSpacingMiddle));
        });
    } else {
        out.cell(at(22), [&] {
            return Join("Since Tau,ce (= ", in.tauCe, " MPa) < vu (= ", in.vuStress,
                        " MPa), provide shear reinforcement");
        });
        float tauCe = 0;
        // The design's Tau,ce, from its Vus = 1000 Vu - Tau,ce b d.
        r.set("Tau,ce", tauCe, [&] { return FixS(divD(1000.0 * vu - vusN, b * in.effDep), 3); });
        r.set("Vus", vus, [&] { return FixS(vusN / 1000.0, 2); });
        out.cell(at(23), [&] {
            return Join("Vus = Vu - Tau,ce x b x d/ 1000 = ", vu, " - ", tauCe, " x ", b, " x ", in.effDep,
                        "/ 1000 = ", vus, " kN");
        });
        areas();
        out.cell(at(24), [&] {
            return Join("Asv = ", legs, " x ", legArea, " = ", asv, " mm", in.sup2, "; b = ", b, " mm; Reqd. spg of ",
                        legs, " legs of T", in.tieDia, " links is, sv = 0.87fy.Asv.d/ Vus");
        });
        // Uses the full fy of the links, the exact Asv and Vus in newtons. The printed formula
        // divides by Vus in kN times 1000, which is the same quantity.
        r.set("sv", sv, [&] {
            return FixS(divD(0.87 * in.fyLinks * asvExact * in.effDep, static_cast<double>(vusN)), 1);
        });
        out.cell(at(25), [&] {
            return Join("'=> sv = 0.87 x ", in.fyLinks, " x ", asv, " x ", in.effDep, "/ (", vus, " x 1000) = ", sv,
                        " mm", againstProvided(sv, in.tieSpacingMiddle));
        });
    }
    // Row 26 is written only when the largest shear came from another node or load combination;
    // otherwise it keeps the master's content.
    if (in.largestApart) {
        out.cell(at(26), [&] {
            const std::string limit = in.largestVuStress <= in.tauCMax
                                          ? Join(" << Tauc, max (= ", in.tauCMax, " MPa)")
                                          : Join(" > Tauc, max (= ", in.tauCMax, " MPa), NOT OK");
            return Join("Largest shear (Node/LC: ", in.largestNode, "/", in.largestLoadCombination,
                        "): vu = 1000 x ", in.largestVu, "/ (", b, " x ", in.effDep, ") = ", in.largestVuStress,
                        " MPa", limit);
        });
    }

    // Done once, in the LZ call, so the closing line and the formatting of both blocks depend on
    // that call running.
    if (!dir.alongX) {
        out.cell("O43", [&] {
            return Join("Provide sets of T", in.tieDia, " @ ", in.tieSpacingMiddle, "mm c/c (", in.legsX,
                        " legs || LX; ", in.legsZ, " legs || LZ)");
        });
        out.bold("B2");
        out.underline("B11,B27");
    }
}

// The largest shear of a direction beside the governing load, when they
// differ.
void largestShear(const engine::DesignState& st, std::int16_t node, std::int16_t lc, std::int16_t govNode,
                  std::int16_t govLc, float vu, float vuStress, ShearReportInputs& in) {
    // Indices below 1 mean no largest shear was recorded, so no separate line is shown.
    in.largestApart = node >= 1 && lc >= 1 && (node != govNode || lc != govLc);
    if (!in.largestApart) return;
    in.largestNode = st.NodeNo(node);
    in.largestLoadCombination = st.LcNo(lc);
    in.largestVu = vu;
    in.largestVuStress = vuStress;
}

}  // namespace

// The LX inputs: the tension bars are those on the LZ faces, and the governing-case index selects
// the reduction factor and the stress increase.
ShearReportInputs ShearInputsAlongX(const engine::DesignState& st) {
    ShearReportInputs in = commonInputs(st);
    in.loadRedFac = st.LoadRedFacLC(st.GovLcIdxShX);
    in.strIncPct = st.StrIncPct(st.GovLcIdxShX);
    in.node = st.GovNodeShX;
    in.loadCombination = st.GovLcShX;
    in.tensionBars = gBarCountLZFaces;
    in.effDep = st.EffDepX;
    in.enhFac = st.EnhFacX;
    in.delta = st.DeltaX;
    in.tauCe = st.TauCeX;
    in.fxAbs = st.FxAbsShX;
    in.fySel = st.FySelShX;
    in.fzAbs = st.FzAbsShX;
    in.fxRed = st.FxRedShX;
    in.fzRed = st.FzRedShX;
    in.vuStress = st.VuStressX;
    in.pt = st.PtShX;
    in.tauC = st.TauCX;
    in.vus = st.VusX;
    largestShear(st, st.ShXNodeIdx, st.ShXLcIdx, st.GovNodeIdxShX, st.GovLcIdxShX, st.VuX, st.VuStressMaxX, in);
    return in;
}

// Mirrors the LX version with the LZ governing case and the bars on the LX faces.
ShearReportInputs ShearInputsAlongZ(const engine::DesignState& st) {
    ShearReportInputs in = commonInputs(st);
    in.loadRedFac = st.LoadRedFacLC(st.GovLcIdxShZ);
    in.strIncPct = st.StrIncPct(st.GovLcIdxShZ);
    in.node = st.GovNodeShZ;
    in.loadCombination = st.GovLcShZ;
    in.tensionBars = gBarCountLXFaces;
    in.effDep = st.EffDepZ;
    in.enhFac = st.EnhFacZ;
    in.delta = st.DeltaZ;
    in.tauCe = st.TauCeZ;
    in.fxAbs = st.FxAbsShZ;
    in.fySel = st.FySelShZ;
    in.fzAbs = st.FzAbsShZ;
    in.fxRed = st.FxRedShZ;
    in.fzRed = st.FzRedShZ;
    in.vuStress = st.VuStressZ;
    in.pt = st.PtShZ;
    in.tauC = st.TauCZ;
    in.vus = st.VusZ;
    largestShear(st, st.ShZNodeIdx, st.ShZLcIdx, st.GovNodeIdxShZ, st.GovLcIdxShZ, st.VuZ, st.VuStressMaxZ, in);
    return in;
}

// fyRed passes straight through; writeDirection clamps it to zero.
void WriOutSheISLX(const ShearReportInputs& in, float& fyRed) { writeDirection(kAlongX, in, fyRed); }

void WriOutSheISLZ(const ShearReportInputs& in, float& fyRed) { writeDirection(kAlongZ, in, fyRed); }

}  // namespace kb::reports
