/*
 * Writes the sheet "Out_She" in one pass. shearLines prints four lines for each direction from a
 * ShearDirection built from the state's stored shear results. WriOutSheEU then prints the zone
 * lengths, the link diameter, the spacings and two summary lines. Each display value is set
 * through the Resume object just before the cell whose lambda prints it. Every result after "=" is
 * the stored design value and is not worked out again. The middle and end spacings depend on
 * whether a typed maximum tie spacing falls below the code's limit.
 */
#include "reports/en_links_report.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/convert.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "core/fix_round.h"
#include "engine/chosen_design.h"
#include "engine/input_publics.h"
#include "reports/frame.h"

namespace kb::reports {

namespace {

// Short aliases for numText's default text, used by the string concatenations below; there is one
// overload for each floating type.
std::string n(double x) { return numText(x); }
std::string n(float x) { return numText(x); }

// Builds the O41/O42 summary from the tie diameter, the given spacing, the leg counts parallel to
// LX and LZ and the portion it covers.
std::string linkSummary(double spacing, const char* portion) {
    return "Provide sets of T" + n(gTieDia) + " @ " + n(spacing) + "mm c/c (" + numText(gTieLegsX) +
           " legs || LX; " + numText(gTieLegsZ) + " legs || LZ) for " + portion;
}

// One direction of the shear check as the design left it.
struct ShearDirection {
    const char* name;      // "LX", "LZ"
    int firstRow;
    std::int32_t node, loadCombination;
    std::int16_t lcIdx;    // the load's combination index, for its factor
    float forceAbs;        // the reaction along the direction, before the factor
    // The design's stored results for this direction, printed as they are; vRdc also chooses
    // between the ratio form and the Max-with-0 form below.
    float vEd, nEd, effDep, rhoL, k, sigmaCp, vRdc;
    double side, width;    // along and across the shear, mm
    std::int16_t bars;     // bars of the face in tension
};

// EN 1992-1-1 6.2.2 (1) with the recommended CRd,c = 0.18/ 1.5 = 0.12,
// k1 = 0.15 and vmin = 0.035 k^1.5 fck^0.5 (6.3N).
void shearLines(Resume& r, ReportSheet& out, const engine::DesignState& st, const ShearDirection& dir) {
    const std::string rho = ChrW(961), sigma = ChrW(963);
    auto at = [&](int line) { return "B" + std::to_string(dir.firstRow + line); };

    // Display values: the factor and the printed operands.
    float f = 0, nEd = 0, ratio = 0, k = 0, rhoL = 0, sigmaCp = 0, barArea = 0, area = 0, vMin = 0;
    r.set("load factor", f, [&] { return st.LoadRedFacLC(dir.lcIdx); });
    r.set("NEd", nEd, [&] { return FixS(dir.nEd, 1); });
    // The ratio is set only for a positive VRd,c, so a zero resistance is never divided by; in
    // that case the header states the verdict without a ratio.
    if (dir.vRdc > 0) r.set("ratio", ratio, [&] { return FixS(static_cast<double>(dir.vEd) / dir.vRdc, 3); });
    // The verdict is the design's: VEd against VRd,c as stored.
    const bool holds = dir.vEd <= dir.vRdc;
    out.cell(at(0), [&] {
        const std::string share =
            dir.vRdc > 0 ? Join("; VEd/ VRd,c = ", dir.vEd, "/ ", dir.vRdc, " = ", ratio,
                                holds ? " < = 1, OK" : " > 1, NOT OK")
                         : std::string(holds ? "; VEd < = VRd,c, OK" : "; VEd > VRd,c, NOT OK");
        return Join("Shear @ ", dir.name, " dirn. (Gov. Node/LC: ", dir.node, "/", dir.loadCombination, share,
                    "): VEd = ", dir.forceAbs, "/ ", f, " = ", dir.vEd, " kN");
    });
    r.set("k", k, [&] { return FixS(dir.k, 3); });
    r.set("rho,l", rhoL, [&] { return FixS(dir.rhoL, 5); });
    // The area of one main bar, pi d^2/4 to one decimal, printed as an operand of rho,l.
    r.set("bar area", barArea, [&] { return FixS(gDesignPI * gMainBarDia * gMainBarDia / 4, 1); });
    out.cell(at(1), [&] {
        // With d = 500 mm the printed k is Min (1 + sqrt(0.4), 2) = 1.632; k reaches its cap of 2
        // only when d is 200 mm or less.
        return Join("d = ", dir.side, " - ", gCover, " - ", gMainBarDia, "/ 2 = ", dir.effDep, " mm; k = Min (1 + ",
                    st.SymSqrt, "(200/ ", dir.effDep, "), 2) = ", k, "; ", rho, "l = Min (", dir.bars, " x ", barArea,
                    "/ (", dir.width, " x ", dir.effDep, "), 0.02) = ", rhoL);
    });
    r.set("sigma,cp", sigmaCp, [&] { return FixS(dir.sigmaCp, 3); });
    // Ac is in mm2, so 1000 x NEd (kN to N) over Ac gives sigma,cp in MPa.
    r.set("Ac", area, [&] { return sng(gPedestalSizeX * gPedestalSizeZ); });
    // Worked out for print from the stored k and fck: with k = 1.632 and fck = 30, 0.035 x 2.085 x
    // 5.477 gives about 0.400 MPa.
    r.set("vmin", vMin, [&] {
        return FixS(0.035 * std::pow(static_cast<double>(dir.k), 1.5) * std::sqrt(static_cast<double>(st.Fck)), 4);
    });
    out.cell(at(2), [&] {
        return Join("NEd = ", nEd, " kN; ", sigma, "cp = Min (1000 x ", nEd, "/ ", area, ", 0.2 x ", st.Fcd,
                    ") = ", sigmaCp, " MPa; vmin = 0.035 x ", k, "^1.5 x ", st.SymSqrt, st.Fck, " = ", vMin, " MPa");
    });
    // Where a net tension takes the whole resistance away, the Max with 0
    // that the design took.
    const bool none = dir.vRdc == 0 && r.test("no resistance", [&] {
        const double base = std::max(0.12 * dir.k * std::cbrt(100.0 * dir.rhoL * st.Fck),
                                     0.035 * std::pow(static_cast<double>(dir.k), 1.5) * std::sqrt(double{st.Fck}));
        return base + 0.15 * dir.sigmaCp < 0;
    });
    out.cell(at(3), [&] {
        const std::string terms = Join("(Max (0.12 x ", k, " x (100 x ", rhoL, " x ", st.Fck, ")^(1/3), ", vMin,
                                       ") + 0.15 x ", sigmaCp, ") x ", dir.width, " x ", dir.effDep, "/ 1000");
        if (none) return Join("VRd,c = Max (", terms, ", 0) = ", dir.vRdc, " kN");
        return Join("VRd,c = ", terms, " = ", dir.vRdc, " kN");
    });
}

}  // namespace

void WriOutSheEU(const engine::DesignState& st) {
    Resume r("WriOutSheEU");
    ScreenUpdatingOff(r);
    ReportSheet out(r, "Out_She");

    // The shear resistance of the concrete along LX (the LZ faces' bars in
    // tension) and along LZ.
    shearLines(r, out, st,
               {"LX", 3, st.GovNodeShX, st.GovLcShX, st.GovLcIdxShX, st.FxAbsShX, st.VEdX, st.NEdShX, st.EffDepX,
                st.RhoLX, st.KShX, st.SigmaCpX, st.VRdcX, gPedestalSizeX, gPedestalSizeZ, gBarCountLZFaces});
    shearLines(r, out, st,
               {"LZ", 7, st.GovNodeShZ, st.GovLcShZ, st.GovLcIdxShZ, st.FzAbsShZ, st.VEdZ, st.NEdShZ, st.EffDepZ,
                st.RhoLZ, st.KShZ, st.SigmaCpZ, st.VRdcZ, gPedestalSizeZ, gPedestalSizeX, gBarCountLXFaces});

    // Display values (Singles of the writer's own).
    float d = 0, s = 0, q = 0, t = 0, p = 0, k = 0, v = 0, e = 0;

    out.cell("B2", "TRANSVERSE REINFORCEMENT:");
    out.cell("B11", "Transverse reinf't shall be provided in accordance with Section 9.5.3 of EN 1992-1-1:2004");
    out.cell("B12", "(a) Zones along the length of the pedestal:");
    out.cell("B13", [] {
        return "Lmax = Larger dim. of pedestal c/s = Max (LX, LZ) = Max (" + n(gPedestalSizeX) + " , " +
               n(gPedestalSizeZ) + ") = " + n(gLargerDimension) + " mm";
    });
    out.cell("B14", "(i) Lower zone (above the footing slab), Ll:");
    out.cell("B15", [] {
        return "Ll = Min (Lmax, Ped length) = Min (" + n(gLargerDimension) + ", " + n(gPedestalLength) + ") = " +
               n(gLowerZoneLength) + " mm";
    });
    out.cell("B16", "(ii) Upper zone (below the tie beams), Lu:");
    // The second operand of Lu. For example, a length of 1500 with Lmax 600 gives 900, so Lu = Min
    // (600, 900) = 600, Ll = 600 and Lm = 1500 - 1200 = 300.
    r.set("D", d, [] { return sng(gPedestalLength - gLargerDimension); });
    out.cell("B17", [&] {
        // A pedestal with one restrained end, or shorter than its lower
        // zone, has no upper zone.
        if (gUpperZoneLength == 0) return std::string("Lu = 0 mm (no upper zone)");
        return "Lu = Min {Lmax, (Ped length - Lmax)} = Min {" + n(gLargerDimension) + ", (" + n(gPedestalLength) +
               " - " + n(gLargerDimension) + ")} = Min (" + n(gLargerDimension) + ", " + n(d) + ") = " +
               n(gUpperZoneLength) + " mm";
    });
    out.cell("B18", "(iii) Middle zone, Lm:");
    r.set("S", s, [] { return sng(gUpperZoneLength + gLowerZoneLength); });
    out.cell("B19", [&] {
        return "Lm = Ped. length - (Lu + Ll) = " + n(gPedestalLength) + " - (" + n(gUpperZoneLength) + " + " +
               n(gLowerZoneLength) + ") = " + n(gPedestalLength) + " - " + n(s) + " = " + n(gMiddleZoneLength) +
               " mm";
    });
    out.cell("B21", "(b) Transverse reinf't in the middle portion:");
    out.cell("B22", "(i) Dia. of transverse reinf't:");
    out.cell("B23", "Min. dia. of links is the the least of the below:");
    out.cell("B24", "(1) 6 mm");
    r.set("Q", q, [] { return sng(gMainBarDia / 4); });
    out.cell("B25", [&] {
        return "(2) One quarter of the max. dia. of the longitudinal bars = " + n(gMainBarDia) + "/ 4 = " + n(q) +
               " mm";
    });
    out.cell("B26", [] { return "Provide lateral reinf't with " + n(gTieDia) + " mm dia bars"; });
    out.cell("B27", "(ii) Spacing of transvers reinf't sv,m:");
    out.cell("B28", "sv,m is the least of the below:");
    // Twenty times the main bar diameter; a 16 mm bar gives 320 mm.
    r.set("T", t, [] { return sng(20 * gMainBarDia); });
    out.cell("B29", [&] {
        return "(1) 20 times the min. dia. of the longitudinal bars = 20 x " + n(gMainBarDia) + " = " + n(t) + " mm";
    });
    r.set("P", p, [] { return sng(ws::Min({gPedestalSizeX, gPedestalSizeZ})); });
    out.cell("B30", [&] {
        return "(2) The lesser dim. of the pedestal = Min (" + n(gPedestalSizeX) + ", " + n(gPedestalSizeZ) +
               ") = " + n(p) + " mm";
    });
    r.set("K", k, [] { return 400.0f; });
    // The largest tie spacing of the materials page, beside the code's
    // limits where one is given: it caps both zones.
    const float typed = st.TieSpaMax;
    // A typed maximum of zero or less counts as not given, so item (4) is left out and the typed
    // value caps nothing.
    const bool given = typed > 0;
    out.cell("B31", [&] {
        std::string line = "(3) " + n(k) + " mm";
        if (given) line += "; (4) Max. spg. of ties specified = " + n(typed) + " mm";
        return line;
    });
    float code = 0;  // the code's limit, scl,tmax
    // scl,tmax is the least of 20 dia, the lesser pedestal side and 400. For example, 16 mm bars
    // on a 400 x 600 pedestal give Min (320, 400, 400) = 320.
    r.set("V", code, [&] { return sng(ws::Min({t, p, k})); });
    const bool capped = given && typed < code;
    // The printed sv,m is the typed maximum when it is given and below the code's limit, and
    // otherwise that limit; the "say" value is the stored middle spacing.
    v = capped ? typed : code;
    out.cell("B32", [&] { return "'=> sv,m = " + n(v) + " mm, say " + n(gTieSpacingMiddle) + " mm"; });
    out.cell("B34", "(c) Transverse reinf't at restrained ends:");
    out.cell("B35", "(i) Dia. of transverse reinf't:");
    out.cell("B36", [] { return "'Provide lateral reinf't with " + n(gTieDia) + " mm dia bars"; });
    out.cell("B37", "(ii) Spacing of transvers reinf't sv,m:");
    out.cell("B38", "Maximum spacing required at the mid-portion should be reduced by the factor 0.6");
    // The two branches base sv,e on different values. The capped branch uses the code's limit and
    // the typed maximum: a limit of 320 and a typed 250 give Min (192, 250) = 192.0. The other
    // branch takes 0.6 of the stored middle spacing to whole mm, so 300 gives 180.
    if (capped) {
        // 0.6 of the code's limit, at most the typed maximum.
        r.set("E", e, [&] { return FixS(ws::Min({0.6 * code, double{typed}}), 1); });
        out.cell("B39", [&] {
            return "'=> sv,e = Min (0.6 x " + n(code) + ", " + n(typed) + ") = " + n(e) + ", say " +
                   n(gTieSpacingEnd) + " mm";
        });
    } else {
        r.set("E", e, [] { return FixS(0.6 * gTieSpacingMiddle, 0); });
        out.cell("B39", [&] {
            return "'=> sv,e = 0.6 x sv,m = 0.6 x " + n(gTieSpacingMiddle) + " = " + n(e) + ", say " +
                   n(gTieSpacingEnd) + " mm";
        });
    }
    // The summary lines take the stored middle and end spacings, not the display values above.
    out.cell("O41", [] { return linkSummary(gTieSpacingMiddle, "middle portion"); });
    out.cell("O42", [] { return linkSummary(gTieSpacingEnd, "end portion(s)"); });

    out.bold("B2");
    out.underline("B12,B21,B34");
}

}  // namespace kb::reports
