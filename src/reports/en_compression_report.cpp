/*
 * Writes the Eurocode 2 compression-and-bending calculation into the sheets Out_CB1 to Out_CB4.
 * Each row is a text joined from design-state fields that the design run already holds. WriOutCBEU
 * calls heading, enSheetCB2, enSheetCB3 and sheetCB4 in that order, all under one Resume. The
 * scratch fields Tmp1 and Tmp2 are shared by every sheet: each r.set writes one of them just
 * before the rows that print it, so a row must stay after its r.set and before the next r.set of
 * the same field. Out_CB4 ends with the worst net-tension load of the chosen size when
 * GoverningNetTensionEN finds one, else with a note.
 */
#include "reports/en_compression_report.h"

#include <cmath>
#include <string>

#include "core/single.h"
#include "core/fix_round.h"
#include "engine/chosen_design.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "reports/frame.h"
#include "shell/fixed_text.h"

namespace kb::reports {

namespace {

using engine::DesignState;

// The area of one main bar to 1 decimal.
float barArea() { return FixS(gDesignPI * gMainBarDia * gMainBarDia / 4, 1); }

// Only B27 of Out_CB1 is written here: the governing node and load combination of the compression
// check and its stress increase, in one text.
void heading(Resume& r, const DesignState& st) {
    ReportSheet cb1(r, "Out_CB1");
    cb1.cell("B27", [&] {
        return Join("COMP+BEN (Gov. Node/LC: ", st.GovNodeCB, "/", st.GovLcCB, "; Stress increase = ", st.StrIncCB,
                    "%):");
    });
}

// Rows B2 to B43 of Out_CB2: bars, reduced reactions, axial force, base moments, minimum
// eccentricities, imperfections and the start of the x-axis second-order deflection.
void enSheetCB2(Resume& r, DesignState& st) {
    ReportSheet out(r, "Out_CB2");
    // References, not copies, to the state's symbol strings (pi, superscript 2, theta and the
    // rest), which the rows splice between numbers.
    const std::string& pi = st.SymPi;
    const std::string& sq2 = st.SymSup2;
    const std::string& th = st.SymTheta;
    const std::string& s0 = st.SymSub0;
    const std::string& s1 = st.SymSub1;
    const std::string& al = st.SymAlpha;
    const std::string& rt = st.SymSqrt;
    const std::string& om = st.SymOmega;
    // f is a reference, so each row reads LoadRedFac at the moment its text is built.
    const float& f = st.LoadRedFac;

    out.cell("B2", "(a) Pedestal reinforcement bars:");
    out.cell("B3", [&] {
        return Join("The pedestal is reinforced with a total of ", gMainBarCount, "-T", gMainBarDia, " bars");
    });
    out.cell("B4", [&] {
        return Join("There are (", gBarCountLXFaces, " + ", gBarCountLXFaces, ") bars on the two LX faces and (",
                    gBarCountLZFaces, " + ", gBarCountLZFaces, ") bars on the two LZ faces");
    });
    out.cell("B5", [&] {
        return Join("Total longitudinal steel, Asc = ", gMainBarCount, " x (", pi, " x ", gMainBarDia, sq2,
                    "/ 4) = ", st.AscProvided, " mm", sq2);
    });
    out.cell("B7", [&] { return Join("(b) Support reactions (Load redn. factor = ", f, "):"); });
    out.cell("B8", [&] {
        // Each reaction is printed as its absolute value (Fy its selected value) over f, followed
        // by the reduced value the run stored; the division is only shown, not done here.
        return Join("Fx = ", st.FxAbsCB, "/ ", f, " = ", st.FxRedCB, " kN; Fy = ", st.FySelCB, "/ ", f, " = ",
                    st.FyRedCB, " kN; Fz = ", st.FzAbsCB, "/ ", f, " = ", st.FzRedCB, " kN");
    });
    out.cell("B9", [&] {
        return Join("Mx = ", st.MxAbsCB, "/ ", f, " = ", st.MxRedCB, " kN; My = ", st.MyAbsCB, "/ ", f, " = ",
                    st.MyRedCB, " kN; Mz = ", st.MzAbsCB, "/ ", f, " = ", st.MzRedCB, " kN");
    });
    out.cell("B10", "(i) Design axial force (NEd):");
    out.cell("B11", [&] {
        // NEd1 adds the reduced Fy to the three weights Ww, Wb and Wp; B12 then shows NEd equal to
        // it.
        return Join("Unf. load, NEd1 = Fy + Ww + Wb + Wp = ", st.FyRedCB, " + ", st.Ww, " + ", st.Wb, " + ", st.Wp,
                    " = ", st.NEd1, " kN (C)");
    });
    out.cell("B12", [&] { return Join("' => NEd = NEd1 = ", st.NEd, " kN (C)"); });
    out.cell("B14", "(c) 1st order moments (excluding effect of imperfections):");
    out.cell("B15", "Note: These moments shall be calculated at the base of the pedestal.");
    // Tmp1 is set to the pedestal length over 1000 at 2 decimals before B16 and B17, which print
    // it as the lever arm l of Fz and Fx.
    r.set("L", st.Tmp1, [] { return FixS(gPedestalLength / 1000, 2); });
    out.cell("B16", [&] {
        return Join("Base moment, MoEd,x = Mx + Fz.l = ", st.MxRedCB, " + ", st.FzRedCB, " x ", st.Tmp1, " = ",
                    st.MbX, " kNm");
    });
    out.cell("B17", [&] {
        return Join("Base moment, MoEd,z = Mz + Fx.l = ", st.MzRedCB, " + ", st.FxRedCB, " x ", st.Tmp1, " = ",
                    st.MbZ, " kNm");
    });
    out.cell("B19", "(d) Minimum ecccentricity [Section 6.1 (4) of EN 1992-1-1:2004]:");
    out.cell("B20", [&] {
        // The raw value is h/30 before the 20 mm floor: h = 600 gives 20, so Max (20, 20) = 20.
        return Join("emin,x (Mx moment) = Max (h/ 30, 20) = Max (", gPedestalSizeZ, "/ 30, 20) = Max (", st.EminXRaw,
                    ", 20) = ", st.EminX, " mm");
    });
    out.cell("B21", [&] {
        return Join("emin,z (Mz moment) = Max (h/ 30, 20) = Max (", gPedestalSizeX, "/ 30, 20) = Max (", st.EminZRaw,
                    ", 20) = ", st.EminZ, " mm");
    });
    out.cell("B23", "(e) Effect of imperfections [Section 6.1 (4) of EN 1992-1-1:2004]:");
    out.cell("B24", "(i) ei,x [Ecc. in LZ dirn. (corresponding to Mx moment)]:");
    out.cell("B25", [&] {
        return Join(th, s0, ",x = 1/ 200; ", al, "h,x = 2/ ", rt, "L [2/ 3 <= ", al, "h,x <= 1]");
    });
    // L and R again before each block that shows them.
    auto lengthAndRatio = [&] {
        r.set("L", st.Tmp1, [] { return FixS(gPedestalLength / 1000, 2); });
        r.set("R", st.Tmp2, [&] { return FixS(divD(2, std::pow(static_cast<double>(st.Tmp1), 0.5)), 3); });
    };
    lengthAndRatio();
    out.cell("B26", [&] {
        return Join("Now, 2/ ", rt, "L = 2/ ", rt, st.Tmp1, " = ", st.Tmp2, " => ", al, "h,x = ", st.AlphaH);
    });
    out.cell("B27", [&] {
        return Join(al, "m,x = ", rt, "{0.5 (1 + 1/ m)} = ", st.AlphaM, " (m = 1 for isolated pedestal)");
    });
    out.cell("B28", [&] {
        return Join(th, s1, ",x = (", th, s0, ",x).(", al, "h,x).(", al, "m,x) = ", st.Theta0, " x ", st.AlphaH,
                    " x ", st.AlphaM, " = ", st.ThetaI);
    });
    out.cell("B29", [&] {
        return Join("ei,x = (", th, s1, ",x).(lo/ 2) = ", st.ThetaI, " x ", st.LoX, "/ 2 = ", st.EiX, " mm");
    });
    out.cell("B30", "(ii) ei,z [Ecc. in LX dirn. (corresponding to Mz moment)]:");
    out.cell("B31", [&] {
        return Join(th, s0, ",z = 1/ 200; ", al, ",z = 2/ ", rt, "L [2/ 3 <= ", al, ",z <= 1]");
    });
    // The z block shows the same L, R, AlphaH, AlphaM, Theta0 and ThetaI as the x block; only LoZ
    // and EiZ are its own.
    lengthAndRatio();
    out.cell("B32", [&] {
        return Join("Now, 2/ ", rt, "L = 2/ ", rt, st.Tmp1, " = ", st.Tmp2, " => ", al, ",z = ", st.AlphaH);
    });
    out.cell("B33", [&] {
        return Join(al, "m,z = ", rt, "{0.5 (1 + 1/ m)} = ", st.AlphaM, " (m = 1 for isolated pedestal)");
    });
    out.cell("B34", [&] {
        return Join(th, s1, ",z = (", th, s0, ",z).(", al, "h,z).(", al, "m,z) = ", st.Theta0, " x ", st.AlphaH,
                    " x ", st.AlphaM, " = ", st.ThetaI);
    });
    out.cell("B35", [&] {
        return Join("ei,z = (", th, s1, ",z).(lo/ 2) = ", st.ThetaI, " x ", st.LoZ, "/ 2 = ", st.EiZ, " mm");
    });
    out.cell("B37", "(f) Deflections from 2nd order moments:");
    out.cell("B38", "(i) Deflection from M2,x (e2,x):");
    out.cell("B39", "Kr,x [Section 5.8.8.3 (3) of EN 1992-1-1:2004]:");
    // Tmp1 becomes the bar count of the two LX faces and Tmp2 one bar's area, so B40 can show As,x
    // as their product; 3 bars a face gives N = 2 x 3 = 6.
    r.set("N", st.Tmp1, [] { return static_cast<float>(mulI(2, gBarCountLXFaces)); });
    r.set("A", st.Tmp2, barArea);
    out.cell("B40", [&] {
        return Join("As,x for MX bending consists of (", gBarCountLXFaces, " + ", gBarCountLXFaces, ") T", gMainBarDia,
                    " bars => As,x = ", st.Tmp1, " x ", st.Tmp2, " = ", st.AsX, " mm", sq2);
    });
    out.cell("B41", [&] {
        return Join("' => Ac,net = Pz.Px - As,x = ", gPedestalSizeZ, " x ", gPedestalSizeX, " - ", st.AsX, " = ",
                    st.AcNetX, " mm", sq2);
    });
    out.cell("B42", [&] {
        return Join(om, "x = As,x.fyd/ (Ac,net.fcd) = ", st.AsX, " x ", st.Fyd, "/ (", st.AcNetX, " x ", st.Fcd,
                    ") = ", st.OmegaX);
    });
    out.cell("B43", [&] {
        return Join("nbal,x = 0.4 (conservative assumption); nu,x = 1 + ", om, "x = 1 + ", st.OmegaX, " = ", st.NuX);
    });
    // Underlines the section headings written above.
    out.underline("B2,B7,B14,B19,B23,B37,B38");
}

// Rows B2 to B43 of Out_CB3: curvature and deflection for both axes, design eccentricities and
// nominal second-order moments, each printing values the design run stored.
void enSheetCB3(Resume& r, DesignState& st) {
    ReportSheet out(r, "Out_CB3");
    const std::string& phi = st.SymPhi;
    const std::string& Phi = st.SymPhiCap;
    const std::string& be = st.SymBeta;
    const std::string& la = st.SymLambda;
    const std::string& ep = st.SymEpsilon;
    const std::string& om = st.SymOmega;
    const std::string& sq2 = st.SymSup2;
    // nBal and es appear only in the text; the stored KrX, KrZ, Curv0X and Curv0Z carry the
    // results.
    const double nBal = 0.4;
    const std::int32_t es = 200000;

    out.cell("B2", [&] {
        return Join("n,x = NEd/ (Ac,net.fcd) = ", st.NEd, " x 1000/ (", st.AcNetX, " x ", st.Fcd, ") = ", st.NRelX);
    });
    out.cell("B3", [&] {
        return Join("Kr,x = Min [(nu,x - n,x)/ (nu,x - nbal,x)] = Min [(", st.NuX, " - ", st.NRelX, ")/ (", st.NuX,
                    " - ", nBal, "), 1] = Min (", st.KrXRaw, ", 1) = ", st.KrX);
    });
    out.cell("B4", [&] { return Join("Creep factor, K", phi, ",x [Section 5.8.8.3 (4) of EN 1992-1-1:2004]:"); });
    out.cell("B5", [&] { return Join("Eff. creep ratio, ", Phi, "ef,x = 0 (effect of creep not considered)"); });
    out.cell("B6", [&] {
        return Join(be, "x = 0.35 + fck/ 200 - ", la, "x/ 150 = 0.35 + (", st.Fck, "/ 200) - (", st.LamX, "/ 150) = ",
                    st.BetaX);
    });
    out.cell("B7", [&] {
        return Join("K", phi, ",x = Max [(1 + ", be, "x.", Phi, "ef,x), 1] = Max [(1 + ", st.BetaX, " x 0), 1] = ",
                    st.KphiX);
    });
    out.cell("B8", "1/ro,x:");
    out.cell("B9", [&] { return Join("1/ro,x = ", ep, "yd/ (0.45 d) = (fyd/ Es)/ (0.45 d)"); });
    // The effective depth, as the basic curvature takes it.
    out.cell("C10", [&] {
        // d is Pz, the size across the Mx bending, less DPrime: Pz 500 and d' 48 give 452.
        return Join("' = (", st.Fyd, "/ ", es, ")/ (0.45 x ", gPedestalSizeZ - st.DPrime, ") = ", st.Curv0X);
    });
    out.cell("B11", "Curvature: [Eqn. 5.36; EN 1992-1-1:2004]");
    out.cell("B12", [&] {
        return Join("1/r,x = (Kr,x).(K", phi, ",x).(1/ro,x) = ", st.KrX, " x ", st.KphiX, " x ", st.Curv0X, " = ",
                    st.CurvX);
    });
    out.cell("B13", "Deflection, e2,x:");
    out.cell("B14", [&] {
        return Join("e2,x = (1/r,x).(lo,x)", sq2, "/ c, where 1/r,x = ", st.CurvX, "; lo,x =  ", st.LoX,
                    "; c = 10 (constant c/s)");
    });
    // e2 is the curvature times lo squared over c = 10, as the stored E2X.
    out.cell("B15", [&] { return Join("' => e2,x = ", st.CurvX, " x ", st.LoX, sq2, "/ 10 = ", st.E2X, " mm"); });
    out.cell("B16", "(ii) Deflection from M2,z (e2,z):");
    out.cell("B17", "Kr,z [Section 5.8.8.3 (3) of EN 1992-1-1:2004]:");
    // Tmp1 and Tmp2 are overwritten with the LZ-face count and the bar area before B18 prints
    // them, replacing what Out_CB2 left there.
    r.set("N", st.Tmp1, [] { return static_cast<float>(mulI(2, gBarCountLZFaces)); });
    r.set("A", st.Tmp2, barArea);
    out.cell("B18", [&] {
        return Join("As,z for MZ bending consists of (", gBarCountLZFaces, " + ", gBarCountLZFaces, ") T", gMainBarDia,
                    " bars => As,z = ", st.Tmp1, " x ", st.Tmp2, " = ", st.AsZ, " mm", sq2);
    });
    out.cell("B19", [&] {
        return Join("' => Ac,net = Pz.Px - As,z = ", gPedestalSizeZ, " x ", gPedestalSizeX, " - ", st.AsZ, " = ",
                    st.AcNetZ, " mm", sq2);
    });
    out.cell("B20", [&] {
        return Join(om, "x = As,z.fyd/ (Ac,net.fcd) = ", st.AsZ, " x ", st.Fyd, "/ (", st.AcNetZ, " x ", st.Fcd,
                    ") = ", st.OmegaZ);
    });
    out.cell("B21", [&] {
        return Join("nbal,z = 0.4 (conservative assumption); nu,z = 1 + ", om, "x = 1 + ", st.OmegaZ, " = ", st.NuZ);
    });
    out.cell("B22", [&] {
        return Join("n,z = NEd/ (Ac,net.fcd) = ", st.NEd, " x 1000/ (", st.AcNetZ, " x ", st.Fcd, ") = ", st.NRelZ);
    });
    out.cell("B23", [&] {
        return Join("Kr,z = Min [(nu,z - n,z)/ (nu,z - nbal,z)] = Min [(", st.NuZ, " - ", st.NRelZ, ")/ (", st.NuZ,
                    " - ", nBal, "), 1] = Min (", st.KrZRaw, ", 1) = ", st.KrZ);
    });
    out.cell("B24", [&] { return Join("Creep factor, K", phi, ",z [Section 5.8.8.3 (4) of EN 1992-1-1:2004]:"); });
    out.cell("B25", [&] { return Join("Eff. creep ratio, ", Phi, "ef,z = 0 (effect of creep not considered)"); });
    out.cell("B26", [&] {
        return Join(be, "z = 0.35 + fck/ 200 - ", la, "z/ 150 = 0.35 + (", st.Fck, "/ 200) - (", st.LamZ, "/ 150) = ",
                    st.BetaZ);
    });
    out.cell("B27", [&] {
        return Join("K", phi, ",z = Max [(1 + ", be, "z.", Phi, "ef,z), 1] = Max [(1 + ", st.BetaZ, " x 0), 1] = ",
                    st.KphiZ);
    });
    out.cell("B28", "1/ro,z:");
    out.cell("B29", [&] { return Join("1/ro,z = ", ep, "yd/ (0.45 d) = (fyd/ Es)/ (0.45 d)"); });
    out.cell("C30", [&] {
        // For Mz the depth is Px less DPrime.
        return Join("' = (", st.Fyd, "/ ", es, ")/ (0.45 x ", gPedestalSizeX - st.DPrime, ") = ", st.Curv0Z);
    });
    out.cell("B31", "Curvature: [Eqn. 5.36; EN 1992-1-1:2004]");
    out.cell("B32", [&] {
        return Join("1/r,z = (Kr,z).(K", phi, ",z).(1/ro,z) = ", st.KrZ, " x ", st.KphiZ, " x ", st.Curv0Z, " = ",
                    st.CurvZ);
    });
    out.cell("B33", "Deflection, e2,z:");
    out.cell("B34", [&] {
        return Join("e2,z = (1/r,z).(lo,z)", sq2, "/ c, where 1/r,z = ", st.CurvZ, "; lo,x =  ", st.LoZ,
                    "; c = 10 (constant c/s)");
    });
    out.cell("B35", [&] { return Join("' => e2,z = ", st.CurvZ, " x ", st.LoZ, sq2, "/ 10 = ", st.E2Z, " mm"); });
    out.cell("B37", "(g) Design eccentricity:");
    // Each design eccentricity is shown as the sum of the stored E2, Ei and Emin of its axis.
    out.cell("B38", [&] {
        return Join("ed,x = e2,x + ei,x + emin,x = ", st.E2X, " + ", st.EiX, " + ", st.EminX, " = ", st.EdX, " mm");
    });
    out.cell("B39", [&] {
        return Join("ed,z = e2,z + ei,z + emin,z = ", st.E2Z, " + ", st.EiZ, " + ", st.EminZ, " = ", st.EdZ, " mm");
    });
    out.cell("B41", "(h) Nominal 2nd order moments:");
    // The moments use NEd1, the sum shown in B11 of Out_CB2, times ed in mm over 1000, which gives
    // kNm.
    out.cell("B42", [&] {
        return Join("M2,x (fact.) = (NEd1).(ed,x) = ", st.NEd1, " x ", st.EdX, "/ 1000 = ", st.M2X, " kNm");
    });
    out.cell("B43", [&] {
        return Join("M2,z (fact.) = (NEd1).(ed,z) = ", st.NEd1, " x ", st.EdZ, "/ 1000 = ", st.M2Z, " kNm");
    });
    out.underline("B16,B37,B41");
}

// One axis's moment capacity at a net tension as the check used it: the
// smaller of the chart's and that of the bars as placed, both shown; the
// chart's alone where the bars as placed were not worked out.
std::string tensionCapacity(const char* m, float chart, float own) {
    // CapacityUsed picks the figure the check used; it is formatted to 2 decimals once and reused
    // in both forms of the text.
    const std::string used = shell::FixedText(CapacityUsed(chart, own), 2);
    // An own capacity not above 0, NaN included, means the bars as placed were not worked out, so
    // only the used capacity is printed.
    if (!(own > 0.0f)) return Join("MRd", m, " = ", used, " kNm");
    return Join("MRd", m, " = Min (", shell::FixedText(chart, 2), ", ", shell::FixedText(own, 2), ") = ", used,
                " kNm");
}

// The chosen size's net-tension load with the largest interaction sum, in
// place of the note, when it has one: the base moments, As.fyd, the
// capacities the check used at that tension and the sum with its operands.
bool netTensionCheck(Resume& r, DesignState& st, ReportSheet& out) {
    // i and j select the chosen size in every *All array; gn and gc below are the node and
    // load-combination indices the search returned.
    const std::int16_t i = st.ChosenIdxX, j = st.ChosenIdxZ;
    NetTensionLoad load;
    // The search is handed to r.step as a callable rather than called directly.
    r.step("net tension", [&] { load = GoverningNetTensionEN(st); });
    // false leaves B40 and B41 to the NoTenFlag note of the caller.
    if (!load.found) return false;
    const std::int16_t gn = load.n, gc = load.c;
    const float ned = st.NEdAll(i, j, gn, gc), medX = st.MEdXAll(i, j, gn, gc), medZ = st.MEdZAll(i, j, gn, gc);
    const float chartX = st.MRdXAll(i, j, gn, gc), chartZ = st.MRdZAll(i, j, gn, gc);
    const float ownX = st.MRdXOwnAll(i, j, gn, gc), ownZ = st.MRdZOwnAll(i, j, gn, gc);
    const float a = st.BiaxExpAll(i, j, gn, gc);
    const float powX = st.MedRatioXPowAll(i, j, gn, gc), powZ = st.MedRatioZPowAll(i, j, gn, gc);
    const float sum = st.InterSumENAll(i, j, gn, gc);
    // As.fyd in kN at 1 decimal: AscEN 2412 and Fyd 434.78 give 1048.69 before FixS.
    const float asFyd = FixS(static_cast<double>(st.AscEN) * st.Fyd / 1000.0, 1);
    out.cell("B40", "TEN+BEN:");
    out.cell("B41", [&] {
        // NodeNo and LcNo turn the loop indices into the node and load-combination numbers of the
        // table.
        return Join("(Gov. Node/LC: ", st.NodeNo(gn), "/", st.LcNo(gc), ") NEd = ", ned,
                    " kN (T); MEdx = MoEd,x = ", medX, " kNm; MEdz = MoEd,z = ", medZ, " kNm");
    });
    out.cell("B42", [&] {
        return Join("As.fyd = ", st.AscEN, " x ", st.Fyd, "/ 1000 = ", asFyd, " kN > ", std::fabs(ned), " kN, OK");
    });
    out.cell("B43", [&] {
        return Join("At NEd, MRd = Min (chart, bars as placed): ", tensionCapacity("x", chartX, ownX), "; ",
                    tensionCapacity("z", chartZ, ownZ));
    });
    out.cell("B44", [&] {
        const std::string usedX = shell::FixedText(CapacityUsed(chartX, ownX), 2);
        const std::string usedZ = shell::FixedText(CapacityUsed(chartZ, ownZ), 2);
        // The used capacities are formatted again to 2 decimals so the sum row shows the same
        // figures as B43. The powers and the sum are cut to 3 decimals by FixS, then Verdict
        // appends its text.
        return Join("' => (MEdx/ MRdx)^a + (MEdz/ MRdz)^a = (", medX, "/ ", usedX, ")^", a, " + (", medZ, "/ ", usedZ,
                    ")^", a, " = ", FixS(powX, 3), " + ", FixS(powZ, 3), " = ", FixS(sum, 3), Verdict(sum));
    });
    // true tells sheetCB4 that B40 to B44 hold the tension check.
    return true;
}

// Out_CB4: the chart capacities of both axes in rows 2 to 27, the biaxial interaction check in
// rows 28 to 38, and the tension rows from B40.
void sheetCB4(Resume& r, DesignState& st) {
    ReportSheet out(r, "Out_CB4");
    const std::string& pi = st.SymPi;
    const std::string& sq2 = st.SymSup2;

    // One axis: rows first..first + 11 (Mx from B2, Mz from B15).
    struct Axis {
        const char* heading;      // "(i) Mx bending:"
        const char* m;            // "x" or "z"
        std::int16_t faceBars;
        float mb, m2, med, as, steelRatio, nRatio, chartM, mrd, dRatio;
        double b, h;              // b.h as printed: Px.Pz for Mx, Pz.Px for Mz
        const char* bh;           // "Px.Pz" or "Pz.Px"
        const char* hName;        // "Pz" or "Px"
        const char* moment;       // "Mx" or "Mz"
    };
    // The Mx entry takes b = Px and h = Pz, the Mz entry the reverse, matching the bh text each
    // prints.
    const Axis axes[2] = {
        {"(i) Mx bending:", "x", gBarCountLXFaces, st.MbX, st.M2X, st.MEdX, st.AsX, st.SteelRatioX, st.NRatioX,
         st.ChartMX, st.MRdX, st.DPrimeRatioX, gPedestalSizeX, gPedestalSizeZ, "Px.Pz", "Pz", "Mx"},
        {"(j) Mz bending:", "z", gBarCountLZFaces, st.MbZ, st.M2Z, st.MEdZ, st.AsZ, st.SteelRatioZ, st.NRatioZ,
         st.ChartMZ, st.MRdZ, st.DPrimeRatioZ, gPedestalSizeZ, gPedestalSizeX, "Pz.Px", "Px", "Mz"},
    };
    for (int i = 0; i < 2; ++i) {
        const Axis& a = axes[i];
        // at(k) is column B, row top + k: for Mz, at(0) is B15 and at(12) is B27, one row above
        // the interaction heading at B28.
        const int top = i == 0 ? 2 : 15;
        auto at = [top](int k) { return "B" + std::to_string(top + k); };
        out.cell(at(0), a.heading);
        out.cell(at(1), [&] {
            return Join("MEd,", a.m, " = MoEd,", a.m, " + M2,", a.m, " = ", a.mb, " + ", a.m2, " = ", a.med, " kNm:");
        });
        out.cell(at(2), [&] {
            return Join("(i) Steel ratio with (", a.faceBars, " + ", a.faceBars, ") T", gMainBarDia,
                        " bars on the 2 faces:");
        });
        out.cell(at(3), [&] {
            return Join("As = (", a.faceBars, " + ", a.faceBars, ") x (", pi, " x ", gMainBarDia, sq2, "/ 4) = ", a.as,
                        " mm", sq2);
        });
        out.cell(at(4), [&] {
            return Join("' => As.fyk/ (b.h.fck) = As.fyk/ (", a.bh, ".fck) = ", a.as, " x ", st.Fy, "/ (", a.b, " x ",
                        a.h, " x ", st.Fck, ") = ", a.steelRatio);
        });
        out.cell(at(5), [&] {
            return Join("(ii) N/ (b.h.fck) = NEd/ (b.h.fck) = ", st.NEd, " x 1000/ (", a.b, " x ", a.h, " x ", st.Fck,
                        ") = ", a.nRatio);
        });
        out.cell(at(6), [&] { return Join("(iii) Bending moment (", a.moment, "):"); });
        out.cell(at(7), [&] {
            return Join("d' = clear cover + dia/ 2 = ", gCover, " + ", gMainBarDia, "/ 2 = ", st.DPrime, " mm");
        });
        // Tmp1 is d'/h at 2 decimals, printed beside dRatio, the ratio the chart was read at.
        r.set("d'/h", st.Tmp1, [&] { return FixS(divD(st.DPrime, a.h), 2); });
        out.cell(at(8), [&] {
            return Join("' => d'/ ", a.hName, " = ", st.DPrime, "/ ", a.h, " = ", st.Tmp1, ", say ", a.dRatio,
                        "; fy = ", st.Fy, " MPa");
        });
        out.cell(at(9), "From design charts, for given As.fyk/ b.h.fck & N/ b.h.fck ratios, we have");
        out.cell(at(10), [&] {
            return Join("MRd", a.m, "/ (b.h", sq2, ".fck) = ", a.chartM, " => MRd", a.m, " = ", a.chartM, " Px.Pz", sq2,
                        ".fck");
        });
        out.cell(at(11), [&] {
            return Join("'=> MRd", a.m, " = ", a.chartM, " x ", a.b, " x ", a.h, sq2, " x ", st.Fck,
                        "/ 1000,000 = ", a.mrd, " kNm");
        });
        // The strain-compatibility row appears only when the bars as placed gave a positive
        // capacity below the chart's; otherwise at(12) is not written.
        const float own = i == 0 ? st.MRdXOwn : st.MRdZOwn;
        if (own > 0.0f && own < a.mrd) {
            out.cell(at(12), [&] {
                return Join("For the bars as placed (", gMainBarCount, "-T", gMainBarDia,
                            "), by strain compatibility: MRd", a.m, " = ", shell::FixedText(own, 2), " kNm");
            });
        }
    }
    out.cell("B28", "(k) Interaction check [Eqn. 5.39; EN 1992-1-1:2004]:");
    // Tmp1 becomes one bar's area for B29.
    r.set("A", st.Tmp1, barArea);
    out.cell("B29", [&] { return Join("As = ", gMainBarCount, " x ", st.Tmp1, " = ", st.AscProvided, " mm", sq2); });
    out.cell("B30", [&] {
        return Join("' => Ac = b.h - As = Pz.Px - As = ", gPedestalSizeZ, " x ", gPedestalSizeX, " - ", st.AscEN,
                    " = ", st.AcNetComp, " mm", sq2);
    });
    out.cell("B31", [&] {
        return Join("NRd = (Ac.fcd + As.fyd)/ 1000 = (", st.AcNetComp, " x ", st.Fcd, " + ", st.AscEN, " x ", st.Fyd,
                    ")/ 1000 = ", st.NRd, " kN");
    });
    out.cell("B32", [&] {
        return Join("NEd/ NRd = ", st.NEd, "/ ", st.NRd, " = ", st.NEdNRd, " => a = ", st.BiaxExp,
                    " [Table in Section 5.8.9 (4) of EN 1992-1-1:2004]");
    });
    // MEdx and MEdz then take over Tmp1 and Tmp2: base plus second-order moment, added in Single
    // and cut to 1 decimal.
    r.set("MEdx", st.Tmp1, [&] { return FixS(addS(st.MbX, st.M2X), 1); });
    r.set("MEdz", st.Tmp2, [&] { return FixS(addS(st.MbZ, st.M2Z), 1); });
    out.cell("B33", [&] { return Join("MEdx = ", st.Tmp1, " kN; MEdz = ", st.Tmp2, " kN"); });
    // The capacities the interaction uses come from CapacityUsed once here and are printed in B34
    // to B36.
    const float usedX = CapacityUsed(st.MRdX, st.MRdXOwn), usedZ = CapacityUsed(st.MRdZ, st.MRdZOwn);
    out.cell("B34", [&] { return Join("MRdx = Mx = ", usedX, " kNm; MRdz = Mz = ", usedZ, " kNm"); });
    out.cell("B35", [&] { return Join("MEdx/ MRdx = ", st.Tmp1, "/ ", usedX, " = ", st.MedRatioX); });
    out.cell("B36", [&] { return Join("MEdz/ MRdz = ", st.Tmp2, "/ ", usedZ, " = ", st.MedRatioZ); });
    out.cell("B37", [&] {
        return Join("' => (MEdx/ MRdx)^a + (MEdz/ MRdz)^a = ", st.MedRatioX, "^", st.BiaxExp, " + ", st.MedRatioZ, "^",
                    st.BiaxExp);
    });
    out.cell("C38", [&] {
        return Join("' = ", st.MedRatioXPow, " + ", st.MedRatioZPow, " = ", st.InterSumEN, Verdict(st.InterSumEN));
    });
    // The tension check fills B40 onward when it finds a load. Otherwise the note is written only
    // when r.test reports NoTenFlag equal to 1; in every other case B40 and B41 are left as they
    // are.
    if (netTensionCheck(r, st, out)) {
    } else if (r.test("NoTenFlag", [&] { return st.NoTenFlag == 1; })) {
        out.cell("B40", "TEN+BEN:");
        out.cell("B41", "[Note: This version does not include check for tension + bending for design as per Eurocode 2]");
    }
    // B40 is made bold whichever branch ran.
    out.bold("B40");
    out.underline("B2,B15,B28");
}

}  // namespace

// Scans every node and load combination of the chosen size and keeps the one in net tension
// (NEd1All below 0) with the largest interaction sum. Only a strictly larger sum replaces the one
// held, so on equal sums the first in node-then-combination order stays. With no load in tension,
// the default-constructed g is returned.
NetTensionLoad GoverningNetTensionEN(const engine::DesignState& st) {
    const std::int16_t i = st.ChosenIdxX, j = st.ChosenIdxZ;
    NetTensionLoad g;
    for (std::int16_t n = 1; n <= gNodeCount; ++n)
        for (std::int16_t c = 1; c <= gLoadCombinationCount; ++c)
            if (st.NEd1All(i, j, n, c) < 0 &&
                (!g.found || st.InterSumENAll(i, j, n, c) > st.InterSumENAll(i, j, g.n, g.c)))
                g = NetTensionLoad{true, n, c};
    return g;
}

// Each sheet sets Tmp1 and Tmp2 before it prints them, so no sheet reads scratch values left by
// the one before; Out_CB1 gets only its heading.
void WriOutCBEU(engine::DesignState& st) {
    Resume r("WriOutCBEU");
    heading(r, st);
    enSheetCB2(r, st);
    enSheetCB3(r, st);
    sheetCB4(r, st);
}

}  // namespace kb::reports
