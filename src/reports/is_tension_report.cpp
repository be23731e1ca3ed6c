/*
 * Writes the IS 456 report for net tension with biaxial bending onto two sheets. sheetTB1 fills
 * Out_TB1 with the governing case, its loads divided by the case's load-reduction factor, the
 * steel ratio and, for Mx and then Mz bending, the axial tension, the minimum, base and design
 * moments and the chart lines. sheetTB2 fills Out_TB2 with the Mz chart capacity, the axial
 * capacity and the interaction sum. Every value comes from DesignState or the chosen design's
 * globals. The writer works out only the two minimum moments itself. WriOutTBIS shares one Resume
 * between both sheets and writes TB1 before TB2.
 */
#include "reports/is_tension_report.h"

#include <cmath>
#include <string>

#include "core/convert.h"
#include "core/single.h"
#include "core/fix_round.h"
#include "engine/chosen_design.h"
#include "engine/input_publics.h"
#include "reports/frame.h"
#include "reports/is_report_texts.h"
#include "shell/fixed_text.h"

namespace kb::reports {

namespace {

using engine::DesignState;

// Builds the optional line that shows a moment capacity found from the bars as placed, with two
// decimals. Callers add it only when that capacity is positive and below the chart capacity.
std::string asPlacedTension(const std::string& symbol, float own) {
    return Join("For the tension bars as placed, by strain compatibility: ", symbol, " = ", shell::FixedText(own, 2),
                " kNm");
}

// Fills Out_TB1 row by row. Each text is built inside a lambda that out.cell evaluates, so a
// failing value affects only its own cell. The two minimum moments are the only values set through
// r and reused later.
void sheetTB1(Resume& r, const DesignState& st) {
    ReportSheet out(r, "Out_TB1");
    const std::string& pi = st.SymPi;
    const std::string& sq2 = st.SymSup2;
    // Reads the tension case's own factor again each time it is called, so B3, B4 and B5 all print
    // the same LoadRedFacLC at GovLcIdxTB.
    auto factor = [&] { return st.LoadRedFacLC(st.GovLcIdxTB); };
    // gPedestalLength is in mm and is shown in metres with two decimals. For example, 1250 mm
    // prints as 1.25 in the Fz.Lo and Fx.Lo terms.
    auto lengthInMetres = [] { return Fix(gPedestalLength / 1000, 2); };
    // mminX and mminZ start at 0 and are filled by r.set before the Mmin and Max lines read them.
    // A set that gives no value therefore shows as 0 in both lines.
    float mminX = 0, mminZ = 0;

    out.cell("B2", [&] {
        return Join("TEN+BEN (Gov. Node/LC: ", st.GovNodeTB, "/", st.GovLcTB, "; Stress increase = ", st.StrIncTB,
                    "%):");
    });
    out.cell("B3", [&] {
        return Join("(a) Design loads adjusted for perm. stress increase & ped. end restraint (Load redn. factor = ",
                    factor(), "):");
    });
    out.cell("B4", [&] {
        const float f = factor();
        return Join("Fx = ", st.FxAbsTB, "/", f, " = ", st.FxRedTB, " kN; Fy = ", st.FySelTB, "/", f, " = ",
                    st.FyRedTB, " kN; Fz = ", st.FzAbsTB, "/", f, " = ", st.FzRedTB, " kN");
    });
    out.cell("B5", [&] {
        const float f = factor();
        return Join("Mx = ", st.MxAbsTB, "/", f, " = ", st.MxRedTB, " kN; My = ", st.MyAbsTB, "/", f, " = ",
                    st.MyRedTB, " kN; Mz = ", st.MzAbsTB, "/", f, " = ", st.MzRedTB, " kN");
    });
    out.cell("B7", "(b) Steel ratio:");
    out.cell("B8", [&] { return Join("With assumed steel viz. ", gMainBarCount, "-T", gMainBarDia, " bars,"); });
    out.cell("B9", [&] {
        return Join("Asc = ", gMainBarCount, " x (", pi, " x ", gMainBarDia, sq2, "/4) = ", st.AscProvided, " mm",
                    sq2);
    });
    out.cell("B10", [&] {
        return Join("' => pc = 100 Asc/ (Px.Pz) = 100 x ", st.AscProvided, "/ (", gPedestalSizeX, " x ",
                    gPedestalSizeZ, ") = ", st.Pc, "%");
    });
    out.cell("B11", [&] { return Join("' => pc/ fck = ", st.Pc, "/ ", st.Fck, " = ", st.PcFck); });

    // Prints the reduced Fy and the three weights, and shows the total as -Pt with "(T)". For
    // example, a stored Pt of -180 prints as "180 kN (T)".
    auto axialSum = [&](const char* name) {
        return Join(name, " = Fy + Ww + Wb + Wp = ", st.FyRedTB, " + ", st.Ww, " + ", st.Wb, " + ", st.Wp, " = ",
                    -st.Pt, " kN (T)");
    };
    // Multiplies |Pt| by emin in Single (kN times mm), divides by 1000 to get kNm, and reads the
    // result back through FixS with two decimals. For example, |Pt| = 200 and emin = 25 give 5000
    // / 1000 = 5 kNm.
    auto minimumMoment = [&](float emin) { return FixS(mulS(std::fabs(st.Pt), emin) / 1000.0, 2); };
    // Writes three consecutive rows starting at row: d', then d'/h with fy and the chart name,
    // then the chart reading. The calls at 24 and 41 fill rows 24–26 and 41–43, so B27 follows the
    // Mx block directly.
    auto chartLines = [&](int row, const char* hName, double h, float ratio, const std::string& chart) {
        out.cell("B" + std::to_string(row), [&] {
            return Join("d' = clear cover + dia/ 2 = ", gCover, " + ", gMainBarDia, "/ 2 = ", st.DPrime, " mm");
        });
        out.cell("B" + std::to_string(row + 1), [&] {
            return Join("d'/ ", hName, " = ", st.DPrime, "/ ", h, " ~ ", ratio, "; fy = ", st.Fy, kMpaRef, chart,
                        " of SP:16)");
        });
        out.cell("B" + std::to_string(row + 2), [&] { return Join("From ", chart, kChartLine); });
    };

    out.cell("B13", "(c) Mx bending:");
    out.cell("B14", "(i) Axial load:");
    out.cell("B15", [&] { return axialSum("Pt,x"); });
    out.cell("B16", [&] { return Join("Put,x = Pt,x = ", st.Put, " kN"); });
    out.cell("B17", [&] {
        return Join("' => Put,x/ (fck.Px.Pz) = 1000 x ", st.Put, "/ (", st.Fck, " x ", gPedestalSizeX, " x ",
                    gPedestalSizeZ, ") = ", st.NRatioXTen);
    });
    out.cell("B18", "(ii) Bending moment:");
    out.cell("B19", [&] { return Join("Min. eccentricity in Mx bending, emin,x = ", st.EminX, " mm"); });
    // Must run before B20 and B22, which both print mminX.
    r.set("MminX", mminX, [&] { return minimumMoment(st.EminX); });
    out.cell("B20", [&] {
        return Join("Min. (unf.) moment, Mmin,x = |Pt,x|.emin,x = ", std::fabs(st.Pt), "x", st.EminX, "/1000 = ",
                    mminX, " kNm");
    });
    out.cell("B21", [&] {
        return Join("Base moment, Mxb = Mx + Fz.Lo = ", st.MxRedTB, " + ", st.FzRedTB, " x ", lengthInMetres(), " = ",
                    st.MbXTen, " kNm");
    });
    out.cell("B22", [&] {
        return Join("Mt,x = Max (Mxb, Mmin,x) = Max (", st.MbXTen, ", ", mminX, ") = ", st.MtX, " kNm");
    });
    out.cell("B23", [&] { return Join("Mut,x = Mt,x = ", st.MutX, " kNm"); });
    // Mx bending uses Pz as the depth in d'/h, and Mz bending (row 41) uses Px.
    chartLines(24, "Pz", gPedestalSizeZ, st.DPrimeRatioXTen, st.ChartNameXTen);
    out.cell("B27", [&] {
        // Chr(178) is the superscript two in Pz², and B28 repeats the chart coefficient multiplied
        // out with a division by 10^6 to give kNm.
        return Join("Mut,x1/ (fck.Px.Pz", Chr(178), ") = ", st.ChartMXTen, " => Mut,x1 = ", st.ChartMXTen,
                    " fck.Px.Pz", Chr(178));
    });
    out.cell("B28", [&] {
        return Join(" => Mut,x1 = ", st.ChartMXTen, " x ", st.Fck, " x ", gPedestalSizeX, " x ", gPedestalSizeZ,
                    Chr(178), "/ 1000,000 = ", st.MutX1, " kNm");
    });
    // B29 is written only when the as-placed capacity is positive and smaller than the chart
    // value. Otherwise the row is left as the sheet had it.
    if (st.MutX1Own > 0.0f && st.MutX1Own < st.MutX1)
        out.cell("B29", [&] { return asPlacedTension("Mut,x1", st.MutX1Own); });

    out.cell("B30", "(d) Mz bending:");
    out.cell("B31", "(i) Axial load:");
    out.cell("B32", [&] { return axialSum("Pt,z"); });
    out.cell("B33", [&] { return Join("Put,z = Pt,z = ", st.Put, " kN"); });
    out.cell("B34", [&] {
        return Join("' => Put,z/ (fck.Pz.Px) = 1000 x ", st.Put, "/ (", st.Fck, " x ", gPedestalSizeZ, " x ",
                    gPedestalSizeX, ") = ", st.NRatioZTen);
    });
    out.cell("B35", "(ii) Bending moment:");
    out.cell("B36", [&] { return Join("' => Min. eccentricity in Mz bending, emin,z = ", st.EminZ, " mm"); });
    // Set before B37 and B39, in the same way as MminX.
    r.set("MminZ", mminZ, [&] { return minimumMoment(st.EminZ); });
    out.cell("B37", [&] {
        return Join("Min. (unf.) moment, Mmin,z = |Pt,z|.emin,z = ", std::fabs(st.Pt), "x", st.EminZ, "/1000 = ",
                    mminZ, " kNm");
    });
    out.cell("B38", [&] {
        return Join("Base moment, Mzb = Mz + Fx.Lo = ", st.MzRedTB, " + ", st.FxRedTB, " x ", lengthInMetres(), " = ",
                    st.MbZTen, " kNm");
    });
    out.cell("B39", [&] {
        return Join("Mt,z = Max (Mzb, Mmin,z) = Max (", st.MbZTen, ", ", mminZ, ") = ", st.MtZ, " kNm");
    });
    out.cell("B40", [&] { return Join("Mut,z = Mt,z = ", st.MutZ, " kNm"); });
    chartLines(41, "Px", gPedestalSizeX, st.DPrimeRatioZTen, st.ChartNameZTen);

    // Formats are applied after all texts: B2 is the bold heading, and the underlined cells are
    // the headings of parts (a) to (d).
    out.bold("B2");
    out.underline("B3,B7,B13,B30");
}

// Continues the report on Out_TB2 with the Mz chart capacity, the axial capacity and the
// interaction check. It reads no values computed by sheetTB1.
void sheetTB2(Resume& r, const DesignState& st) {
    ReportSheet out(r, "Out_TB2");
    const std::string& sq2 = st.SymSup2;
    // Printed through Join's default text for the 0.75 fy.Asc term of the axial capacity.
    const double c075 = 0.75;

    out.cell("B2", [&] {
        return Join("Mut,z1/ (fck.Pz.Px", Chr(178), ") = ", st.ChartMZTen, " => Mut,z1 = ", st.ChartMZTen,
                    " fck.Pz.Px", Chr(178));
    });
    out.cell("B3", [&] {
        return Join(" => Mut,z1 = ", st.ChartMZTen, " x ", st.Fck, " x ", gPedestalSizeZ, " x ", gPedestalSizeX,
                    Chr(178), "/ 1000,000 = ", st.MutZ1, " kNm");
    });
    if (st.MutZ1Own > 0.0f && st.MutZ1Own < st.MutZ1)
        out.cell("B4", [&] { return asPlacedTension("Mut,z1", st.MutZ1Own); });
    out.cell("B5", "(e) Interaction check:");
    out.cell("B6", [&] { return Join("Asc = ", st.AscProvided, " mm", sq2, " => Ac = Acg - Asc"); });
    // Continuation lines of a formula go in column C, one column right of their heading in column
    // B.
    out.cell("C7", [&] {
        return Join("'= (", gPedestalSizeX, " x ", gPedestalSizeZ, ") - ", st.AscProvided, " = ", st.AcNetTen, " mm",
                    sq2);
    });
    out.cell("B8", "Axial capacity, Pu = 0.45 fck.Ac + 0.75 Fy.Asc");
    out.cell("C9", [&] {
        return Join("' = (0.45 x ", st.Fck, " x ", st.AcNetTen, " + ", c075, " x ", st.Fy, " x ", st.AscProvided,
                    ")/ 1000 = ", st.PuTen, " kN");
    });
    out.cell("B10", [&] { return Join("Fuy = Fy = ", st.FyTen, " kN"); });
    // IS 456 cl. 39.6 gives alpha n for compression alone: the tension
    // check's sum is linear.
    out.cell("B11", [&] { return Join("'Fuy is tensile => ", st.SymAlpha, "n = ", st.AlphaNTen); });
    out.cell("B12", [&] {
        // The denominator comes from CapacityUsed over the chart and as-placed capacities.
        // MutRatioX is the stored ratio and is not recomputed from the printed numbers.
        return Join("Mut,x/ Mut,x1 = ", st.MutX, "/ ", CapacityUsed(st.MutX1, st.MutX1Own), " = ", st.MutRatioX);
    });
    out.cell("B13", [&] {
        return Join("Mut,z/ Mut,z1 = ", st.MutZ, "/ ", CapacityUsed(st.MutZ1, st.MutZ1Own), " = ", st.MutRatioZ);
    });
    out.cell("B14", [&] {
        // Every term, the sum and the verdict come from stored values, so the line shows
        // InterSumTen even if the printed powers would round differently.
        return Join("' => (Mut,x/ Mut,x1)^", st.SymAlpha, "n + (Mut,z/ Mut,z1)^", st.SymAlpha, "n = ", st.MutRatioX, "^",
                    st.AlphaNTen, " + ", st.MutRatioZ, "^", st.AlphaNTen, " = ", st.InterSumTen,
                    Verdict(st.InterSumTen));
    });
    out.underline("B5");
}

}  // namespace

// Turns screen updating off and does not turn it back on. It then writes Out_TB1 and Out_TB2 in
// order under one shared Resume.
void WriOutTBIS(const engine::DesignState& st) {
    Resume r("WriOutTBIS");
    ScreenUpdatingOff(r);
    sheetTB1(r, st);
    sheetTB2(r, st);
}

}  // namespace kb::reports
