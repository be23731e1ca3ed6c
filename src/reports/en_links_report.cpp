#include "reports/en_links_report.h"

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

std::string n(double x) { return numText(x); }
std::string n(float x) { return numText(x); }

std::string linkSummary(double spacing, const char* portion) {
    return "Provide sets of T" + n(gTieDia) + " @ " + n(spacing) + "mm c/c (" + numText(gTieLegsX) +
           " legs || LX; " + numText(gTieLegsZ) + " legs || LZ) for " + portion;
}

}  // namespace

void WriOutSheEU() {
    Resume r("WriOutSheEU");
    ScreenUpdatingOff(r);
    ReportSheet out(r, "Out_She");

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
    out.cell("B31", [&] { return "(3) " + n(k) + " mm"; });
    r.set("V", v, [&] { return sng(ws::Min({t, p, k})); });
    out.cell("B32", [&] { return "'=> sv,m = " + n(v) + " mm, say " + n(gTieSpacingMiddle) + " mm"; });
    out.cell("B34", "(c) Transverse reinf't at restrained ends:");
    out.cell("B35", "(i) Dia. of transverse reinf't:");
    out.cell("B36", [] { return "'Provide lateral reinf't with " + n(gTieDia) + " mm dia bars"; });
    out.cell("B37", "(ii) Spacing of transvers reinf't sv,m:");
    out.cell("B38", "Maximum spacing required at the mid-portion should be reduced by the factor 0.6");
    r.set("E", e, [] { return FixS(0.6 * gTieSpacingMiddle, 0); });
    out.cell("B39", [&] {
        return "'=> sv,e = 0.6 x sv,m = 0.6 x " + n(gTieSpacingMiddle) + " = " + n(e) + ", say " +
               n(gTieSpacingEnd) + " mm";
    });
    out.cell("O41", [] { return linkSummary(gTieSpacingMiddle, "middle portion"); });
    out.cell("O42", [] { return linkSummary(gTieSpacingEnd, "end portion(s)"); });

    out.bold("B2");
    out.underline("B12,B21,B34");
}

}  // namespace kb::reports
