/*
 * Fills "Out_BOQ" cell by cell from the design state and the input globals, most cells copied as
 * they stand. Values that need rounding or arithmetic go to out.cell as callables built from Fix,
 * FixS and the Single helpers, not as ready values. The two scratch floats a and w are set through
 * r.set before H28 prints w.
 */
#include "reports/boq_report.h"

#include "core/single.h"
#include "core/fix_round.h"
#include "engine/chosen_design.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "reports/frame.h"

namespace kb::reports {

void WriOutBOQ(const engine::DesignState& st) {
    Resume r("WriOutBOQ");
    ScreenUpdatingOff(r);
    ReportSheet out(r, "Out_BOQ");

    const bool starters = gStarterBars == kTrue;
    // IS ties have no end zones; IE and EN price theirs and print them.
    const bool noEndPortions = gDesignCode == 4;
    // fix(x, n) captures x by value when the row is written, so each cell gets the field as it
    // stood then, rounded by Fix to n digits when the callable runs.
    auto fix = [](float x, int n) { return [x, n] { return Fix(x, n); }; };
    // The count of pedestals times a per-pedestal value, in Single.
    auto all = [](float x) { return [x] { return Fix(mulS(static_cast<float>(gNodeCount), x), 0); }; };

    out.cell("B2", kBoqTitle);
    out.cell("B10", starters ? kBoqWithStarters : kBoqWithoutStarters);

    out.cell("G7", gNodeCount);
    out.cell("I7", gPedestalSizeZ);
    out.cell("L7", gPedestalSizeX);
    out.cell("O7", gPedestalLength);
    out.cell("Q7", fix(st.ConVol, 2));
    out.cell("T7", fix(st.ConVolTot, 2));

    out.cell("B22", gNodeCount);
    out.cell("D22", gMainBarDia);
    out.cell("F22", gMainBarCount);
    out.cell("H22", st.StarterStrLen);
    out.cell("J22", st.StarterBendLen);
    out.cell("L22", st.StarterWt);
    out.cell("N22", st.StarterWtTot);
    out.cell("Q22", st.MainBarTopLen);
    out.cell("S22", st.MainBarStrLen);
    // With starters, U22 shows "-" in place of MainBarBotLen.
    out.cell("U22", starters ? Variant("-") : Variant(st.MainBarBotLen));
    out.cell("W22", st.MainBarWt);
    out.cell("Y22", st.MainBarWtTot);
    // Row 23 sums the starter and main-bar weights per pedestal (W) and for all pedestals (Y),
    // added in Single and then cut by Fix to 0 digits.
    out.cell("W23", fix(addS(st.StarterWt, st.MainBarWt), 0));
    out.cell("Y23", fix(addS(st.StarterWtTot, st.MainBarWtTot), 0));

    out.cell("B28", gNodeCount);
    out.cell("D28", gTieDia);
    // F28 shows TieLen in metres: divD divides by 1000 before Fix to 2 digits.
    out.cell("F28", [&] { return Fix(divD(st.TieLen, 1000), 2); });
    float a = 0, w = 0;
    // a must be set before w, whose callable reads it by reference; for a T8 tie, a = pi x 64 / 4
    // ≈ 50.27 mm².
    r.set("a", a, [] { return sng(gDesignPI * gTieDia * gTieDia / 4); });
    // TieLen (mm) x 7850 (kg/m³) x a (mm²) / 1e9 gives kg: 1500 x 7850 x 50.27 / 1e9 ≈ 0.592, kept
    // to 2 decimals by FixS.
    r.set("w", w, [&] { return FixS(divD(mulS(mulS(st.TieLen, 7850.0f), a), 1e9), 2); });
    out.cell("H28", w);
    out.cell("J28", gTieSetsFooting);
    out.cell("L28", [] { return Fix(gMiddleZoneLength, 0); });
    out.cell("N28", [] { return Fix(gTieSpacingMiddle, 0); });
    out.cell("P28", gTieSetsMiddleZone);
    if (noEndPortions) {
        out.cell("R28", "-");
        out.cell("T28", "-");
        out.cell("V28", "-");
    } else {
        out.cell("R28", [] { return Fix(gLowerZoneLength + gUpperZoneLength, 0); });
        out.cell("T28", [] { return Fix(gTieSpacingEnd, 0); });
        // The end-zone sets are the lower and upper zones' counts, added as integers by addI.
        out.cell("V28", [] { return addI(gTieSetsLowerZone, gTieSetsUpperZone); });
    }
    out.cell("X28", fix(st.TieWt, 1));
    out.cell("Z28", fix(st.TieWtTot, 1));

    out.cell("G34", gNodeCount);
    out.cell("I34", gPedestalSizeZ);
    out.cell("K34", gPedestalSizeX);
    out.cell("M34", gPedestalLength);
    out.cell("P34", fix(st.ForArea, 2));
    out.cell("S34", fix(st.ForAreaTot, 2));

    out.cell("H40", st.RateCon);
    out.cell("L40", gNodeCount);
    out.cell("N40", fix(st.ConVol, 2));
    out.cell("P40", fix(st.ConVolTot, 2));
    out.cell("T40", fix(st.ConCost, 0));
    out.cell("W40", all(st.ConCost));
    out.cell("H41", st.RateSte);
    out.cell("L41", gNodeCount);
    out.cell("N41", fix(st.SteWt, 0));
    out.cell("P41", fix(st.SteWtTot, 0));
    out.cell("T41", fix(st.SteCost, 0));
    out.cell("W41", all(st.SteCost));
    out.cell("H42", st.RateFor);
    out.cell("L42", gNodeCount);
    out.cell("N42", fix(st.ForArea, 2));
    out.cell("P42", fix(st.ForAreaTot, 1));
    out.cell("T42", fix(st.ForCost, 0));
    out.cell("W42", all(st.ForCost));
    out.cell("Z40", st.ConCostPct);
    out.cell("Z41", st.SteCostPct);
    out.cell("Z42", st.ForCostPct);
    // The percentage column ends with a fixed 100, written as a 16-bit integer.
    out.cell("Z43", std::int16_t{100});
    out.cell("T43", fix(st.CostSel, 0));
    out.cell("W43", all(st.CostSel));

    out.bold("B2");
}

}  // namespace kb::reports
