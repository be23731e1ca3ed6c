/*
 * Writes the compression-and-biaxial-bending report under one Resume named WriOutCBIS: the
 * governing-case heading on Out_CB1, then sheetCB2 and sheetCB3 with the loads, the steel ratio,
 * both bending checks and the interaction check. Each cell lambda runs inside its own step as soon
 * as cell() is called, so it reads DesignState as it stands at that moment. The scratch slots
 * Tmp1..Tmp5 are reused for different quantities, so each r.set must come before the cells that
 * print its slot. A failed r.set leaves the slot holding its earlier value, which the following
 * lines then print.
 */
#include "reports/is_compression_report.h"

#include <string>

#include "core/convert.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "core/fix_round.h"
#include "engine/chosen_design.h"
#include "engine/input_publics.h"
#include "reports/frame.h"
#include "reports/is_report_texts.h"
#include "shell/fixed_text.h"

namespace kb::reports {

namespace {

using engine::DesignState;

// The line that gives the capacity of the bars as placed, where it governs.
std::string asPlacedLine(const std::string& symbol, float chart, float own) {
    // Same test as CapacityUsed. For example, chart 120 and own 95 give a line ending "= 95.00
    // kNm". An own capacity of 0, or one not below the chart's, gives an empty text.
    if (!(own > 0.0f && own < chart)) return "";
    return Join("For the bars as placed (", gMainBarCount, "-T", gMainBarDia, "), by strain compatibility: ", symbol,
                " = ", shell::FixedText(own, 2), " kNm");
}

// Writes Out_CB2: the reduced loads, the steel ratio, the whole Mx check, and the Mz check up to
// d'. The Mz chart lines continue on Out_CB3.
void sheetCB2(Resume& r, DesignState& st) {
    ReportSheet out(r, "Out_CB2");
    const std::string& pi = st.SymPi;
    const std::string& sq2 = st.SymSup2;
    const std::string& la = st.SymLambda;
    // Bound by reference, so every line prints the load-reduction factor as currently stored, in
    // Single default text.
    const float& f = st.LoadRedFac;

    out.cell("B2", [&] {
        return Join("(a) Design loads adjusted for perm. stress increase & ped. end restraint (Load redn. factor = ",
                    f, "):");
    });
    out.cell("B3", [&] {
        return Join("Fx = ", st.FxAbsCB, "/", f, " = ", st.FxRedCB, " kN; Fy = ", st.FySelCB, "/", f, " = ",
                    st.FyRedCB, " kN; Fz = ", st.FzAbsCB, "/", f, " = ", st.FzRedCB, " kN");
    });
    out.cell("B4", [&] {
        return Join("Mx = ", st.MxAbsCB, "/", f, " = ", st.MxRedCB, " kN; My = ", st.MyAbsCB, "/", f, " = ",
                    st.MyRedCB, " kN; Mz = ", st.MzAbsCB, "/", f, " = ", st.MzRedCB, " kN");
    });
    out.cell("B6", "(b) Steel ratio:");
    out.cell("B7", [&] { return Join("With assumed steel viz. ", gMainBarCount, "-T", gMainBarDia, " bars,"); });
    out.cell("B8", [&] {
        return Join("Asc = ", gMainBarCount, " x (", pi, " x ", gMainBarDia, Chr(178), "/ 4) = ", st.AscProvided,
                    " mm", sq2);
    });
    out.cell("B9", [&] {
        return Join("' => pc = 100 Asc/ (Px.Pz) = 100 x ", st.AscProvided, "/ (", gPedestalSizeX, " x ",
                    gPedestalSizeZ, ") = ", st.Pc, "%");
    });
    out.cell("B10", [&] { return Join("' => pc/ fck = ", st.Pc, "/ ", st.Fck, " = ", st.PcFck); });

    // ---- (c) Mx bending ----
    out.cell("B12", "(c) Mx bending:");
    // The heading variant depends only on the flag; the axial sum below still prints FyRedCB as
    // stored.
    if (r.test("gAxialLoadNegative", [] { return gAxialLoadNegative == 1; }))
        out.cell("B13", "(i) Axial load (vertical reaction being -ve considered as '0' conservatively):");
    else
        out.cell("B13", "(i) Axial load:");
    auto axialSum = [&](const char* name) {
        return Join(name, " = Fy + Ww + Wb + Wp = ", st.FyRedCB, " + ", st.Ww, " + ", st.Wb, " + ", st.Wp, " = ",
                    st.NEd1, " kN (C)");
    };
    out.cell("B14", [&] { return axialSum("Pc,x"); });
    out.cell("B15", [&] { return Join("Puc,x = Pc,x = ", st.NEd, " kN"); });
    out.cell("B16", [&] {
        return Join("' => Puc,x/ (fck.Px.Pz) = 1000 x ", st.NEd, "/ (", st.Fck, " x ", gPedestalSizeX, " x ",
                    gPedestalSizeZ, ") = ", st.NRatioX);
    });
    out.cell("B17", "(ii) Bending moment:");
    // One band, taken from SlenX, selects both the class sentence and the eccentricity and moment
    // branches. This keeps the printed class consistent with the formulas that follow.
    const MemberBand bandX = BandOf(st.SlenX);
    out.cell("B18", [&] {
        return Join(ClassSentence(la + "x", st.SlenX, bandX), ", the member is a '", st.MemClassX, "' in Mx bending");
    });
    if (bandX == MemberBand::Slender) {
        // Slender case: Tmp1 holds the governing eccentricity for B19 only. For example, EminX 20
        // and EminXSlen 31.5 give 31.5 mm.
        r.set("Ex", st.Tmp1, [&] { return sng(ws::Max({st.EminX, st.EminXSlen})); });
        out.cell("B19", [&] {
            return Join("' => Min. eccentricity in Mx bending, emin,x = (", st.Kx, " x ", gPedestalLength,
                        ")2/ (2000 x ", gPedestalSizeZ, ") = ", st.EminXSlen, " mm => Max (", st.EminX, " ,",
                        st.EminXSlen, ") = ", st.Tmp1, " mm");
        });
    } else {
        out.cell("B19", [&] { return Join("' => Min. eccentricity in Mx bending, emin,x = ", st.EminX, " mm"); });
    }
    // Overwrites Tmp1 with the pedestal length in metres at two decimals, for the base-moment line
    // B21. Any eccentricity stored in Tmp1 above is lost from here on.
    r.set("Lm", st.Tmp1, [] { return FixS(gPedestalLength / 1000, 2); });
    out.cell("B21", [&] {
        return Join("Base moment, Mxb = Mx + Fz.Lo = ", st.MxRedCB, " + ", st.FzRedCB, " x ", st.Tmp1, " = ", st.MbX,
                    " kNm");
    });
    // Short or pedestal member: the minimum moment is Pc,x x emin,x / 1000 at two decimals. For
    // example, NEd1 500 and EminX 20 give 10.00 kNm.
    if (bandX != MemberBand::Slender) {
        r.set("Mminx", st.Tmp2, [&] { return FixS(mulS(st.NEd1, st.EminX) / 1000.0, 2); });
        out.cell("B20", [&] {
            return Join("Min. (unf.) moment, Mmin,x = Pc,x.emin,x = ", st.NEd1, " x ", st.EminX, "/ 1000 = ", st.Tmp2,
                        " kNm");
        });
        // The design moment is the larger of the base moment and the minimum moment, kept as a
        // Single without rounding.
        r.set("Mcx", st.Tmp4, [&] { return sng(ws::Max({st.MbX, st.Tmp2})); });
        out.cell("B22", [&] {
            return Join("Mc,x = Max (Mxb, Mmin,x) = Max (", st.MbX, ", ", st.Tmp2, ") = ", st.Tmp4, " kNm");
        });
    } else {
        // Tmp1 now holds the length, so the slender eccentricity is worked out again into Tmp2
        // before Mmin uses it.
        r.set("Ex", st.Tmp2, [&] { return sng(ws::Max({st.EminX, st.EminXSlen})); });
        r.set("Mminx", st.Tmp3, [&] { return FixS(mulS(st.NEd1, st.Tmp2) / 1000.0, 2); });
        out.cell("B20", [&] {
            return Join("Min. (unf.) moment, Mmin,x = Pc,x.emin,x = ", st.NEd1, " x ", st.Tmp2, "/ 1000 = ", st.Tmp3,
                        " kNm");
        });
        // Slender member: the additional moment is added rather than compared. For example, MbX
        // 42.3 plus Tmp3 15.75 gives 58.05.
        r.set("Mcx", st.Tmp4, [&] { return FixS(addS(st.MbX, st.Tmp3), 2); });
        out.cell("B22", [&] {
            return Join("Mc,x = Mxb + Mmin,x = ", st.MbX, " + ", st.Tmp3, " = ", st.Tmp4, " kNm");
        });
    }
    // Muc,x is Mc,x rounded again to two decimals; this is what B23 prints.
    r.set("Mucx", st.Tmp5, [&] { return FixS(st.Tmp4, 2); });
    out.cell("B23", [&] { return Join("Muc,x = Mc,x = ", st.Tmp5, " kNm"); });
    out.cell("B24", [&] {
        return Join("d' = clear cover + dia/ 2 = ", gCover, " + ", gMainBarDia, "/ 2 = ", st.DPrime, " mm");
    });
    out.cell("B25", [&] {
        return Join("d'/ Pz = ", st.DPrime, "/ ", gPedestalSizeZ, " ~ ", st.DPrimeRatioX, "; fy = ", st.Fy, kMpaRef,
                    st.ChartNameX, " of SP:16)");
    });
    out.cell("B26", [&] { return Join("From ", st.ChartNameX, kChartLine); });
    out.cell("B27", [&] {
        return Join("Muc,x1/ (fck.Px.Pz", Chr(178), ") = ", st.ChartMX, " => Muc,x1 = ", st.ChartMX, " fck.Px.Pz",
                    Chr(178));
    });
    out.cell("B28", [&] {
        return Join(" => Muc,x1 = ", st.ChartMX, " x ", st.Fck, " x ", gPedestalSizeX, " x ", gPedestalSizeZ, Chr(178),
                    "/ 1000,000 = ", st.MRdX, " kNm");
    });
    // Same condition as asPlacedLine's, so B29 is written only when the as-placed capacity
    // governs; otherwise B29 keeps the master's content.
    if (st.MRdXOwn > 0.0f && st.MRdXOwn < st.MRdX)
        out.cell("B29", [&] { return asPlacedLine("Muc,x1", st.MRdX, st.MRdXOwn); });

    // ---- (d) Mz bending ----
    out.cell("B30", "(d) Mz bending:");
    out.cell("B31", "(i) Axial load:");
    out.cell("B32", [&] { return axialSum("Pc,z"); });
    out.cell("B33", [&] { return Join("Puc,z = Pc,z = ", st.NEd, " kN"); });
    // Recomputed and stored back into the state. For example, NEd 500, Fck 25 and Pz = Px = 400
    // give 500000 / 4000000 = 0.125. A failing division leaves the stored NRatioZ unchanged.
    r.set("NRatioZ", st.NRatioZ, [&] {
        const double ratio = divD(mulS(1000.0f, st.NEd), st.Fck * gPedestalSizeZ * gPedestalSizeX);
        return sng(ws::MRound(ratio, 0.001));
    });
    out.cell("B34", [&] {
        return Join("' => Puc,z/ (fck.Pz.Px) = 1000 x ", st.NEd, "/ (", st.Fck, " x ", gPedestalSizeZ, " x ",
                    gPedestalSizeX, ") = ", st.NRatioZ);
    });
    out.cell("B35", "(ii) Bending moment:");
    // Tmp3 receives the length for B40. That row is written before the class lines B36 and B37 but
    // sits below them on the sheet.
    r.set("Lm", st.Tmp3, [] { return FixS(gPedestalLength / 1000, 2); });
    out.cell("B40", [&] {
        return Join("Base moment, Mzb = Mz + Fx.Lo = ", st.MzRedCB, " + ", st.FxRedCB, " x ", st.Tmp3, " = ", st.MbZ,
                    " kNm");
    });
    const MemberBand bandZ = BandOf(st.SlenZ);
    out.cell("B36", [&] { return Join(ClassSentence(la + "z", st.SlenZ, bandZ), ","); });
    out.cell("B37", [&] { return Join("' => The member is a '", st.MemClassZ, "' in Mz bending"); });
    // Same branch structure as Mx, but depending on SlenZ and EminZ.
    if (bandZ != MemberBand::Slender) {
        out.cell("B38", [&] { return Join("' => Min. eccentricity in Mz bending, emin,z = ", st.EminZ, " mm"); });
        r.set("Mminz", st.Tmp2, [&] { return FixS(mulS(st.NEd1, st.EminZ) / 1000.0, 2); });
        out.cell("B39", [&] {
            return Join("Min. (unf.) moment, Mmin,z = Pc,z.emin,z = ", st.NEd1, " x ", st.EminZ, "/ 1000 = ", st.Tmp2,
                        " kNm");
        });
        r.set("Mcz", st.Tmp4, [&] { return sng(ws::Max({st.MbZ, st.Tmp2})); });
        out.cell("B41", [&] {
            return Join("Mc,z = Max (Mzb, Mmin,z) = Max (", st.MbZ, ", ", st.Tmp2, ") = ", st.Tmp4, " kNm");
        });
    } else {
        // Tmp1 keeps the slender eccentricity for B38 alone, because the moment lines read it from
        // Tmp2.
        r.set("Ez", st.Tmp1, [&] { return sng(ws::Max({st.EminZ, st.EminZSlen})); });
        out.cell("B38", [&] {
            return Join("' => Min. eccentricity in Mz bending, emin,z = (", st.Kz, " x ", gPedestalLength,
                        ")2/ (2000 x ", gPedestalSizeX, ") = ", st.EminZSlen, " mm => Max (", st.EminZ, " ,",
                        st.EminZSlen, ") = ", st.Tmp1, " mm");
        });
        // Tmp2 receives the same maximum so that Mmin,z and B39 read it from the slot that the
        // short branch also uses.
        r.set("Ez", st.Tmp2, [&] { return sng(ws::Max({st.EminZ, st.EminZSlen})); });
        r.set("Mminz", st.Tmp3, [&] { return FixS(mulS(st.NEd1, st.Tmp2) / 1000.0, 2); });
        out.cell("B39", [&] {
            return Join("Min. (unf.) moment, Mmin,z = Pc,z.emin,z = ", st.NEd1, " x ", st.Tmp2, "/ 1000 = ", st.Tmp3,
                        " kNm");
        });
        r.set("Mcz", st.Tmp4, [&] { return FixS(addS(st.MbZ, st.Tmp3), 2); });
        out.cell("B41", [&] {
            return Join("Mc,z = Mzb + Mmin,z = ", st.MbZ, " + ", st.Tmp3, " = ", st.Tmp4, " kNm");
        });
    }
    // Muc,z is Mc,z rounded to two decimals.
    r.set("Mucz", st.Tmp5, [&] { return FixS(st.Tmp4, 2); });
    out.cell("B42", [&] { return Join("Muc,z = Mc,z = ", st.Tmp5, " kNm"); });
    out.cell("B43", [&] {
        return Join("d' = clear cover + dia/ 2 = ", gCover, " + ", gMainBarDia, "/ 2 = ", st.DPrime, " mm");
    });
    // Underlines only the four section headings; all other formatting comes from the master.
    out.underline("B2,B6,B12,B30");
}

// Writes Out_CB3: the Mz chart capacity, the axial capacity Pu and alpha n, the interaction sum
// with its verdict, and the tension note.
void sheetCB3(Resume& r, DesignState& st) {
    ReportSheet out(r, "Out_CB3");
    const std::string& pi = st.SymPi;
    const std::string& sq2 = st.SymSup2;
    // A double, so it prints through the Double default text rather than the Single one.
    const double c075 = 0.75;

    out.cell("B2", [&] {
        return Join("d'/ Px = ", st.DPrime, "/ ", gPedestalSizeX, " ~ ", st.DPrimeRatioZ, "; fy = ", st.Fy, kMpaRef,
                    st.ChartNameZ, " of SP:16)");
    });
    out.cell("B3", [&] { return Join("From ", st.ChartNameZ, kChartLine); });
    out.cell("B4", [&] {
        return Join("Muc,z1/ (fck.Pz.Px", Chr(178), ") = ", st.ChartMZ, " => Muc,z1 = ", st.ChartMZ, " fck.Pz.Px",
                    Chr(178));
    });
    out.cell("B5", [&] {
        return Join(" => Muc,z1 = ", st.ChartMZ, " x ", st.Fck, " x ", gPedestalSizeZ, " x ", gPedestalSizeX, Chr(178),
                    "/ 1000,000 = ", st.MRdZ, " kNm");
    });
    // Prints only when the as-placed Mz capacity is positive and below the chart's, matching
    // CapacityUsed in B16.
    if (st.MRdZOwn > 0.0f && st.MRdZOwn < st.MRdZ)
        out.cell("B6", [&] { return asPlacedLine("Muc,z1", st.MRdZ, st.MRdZOwn); });
    out.cell("B7", "(e) Interaction check:");
    out.cell("B8", [&] {
        return Join("Asc = ", gMainBarCount, " x (", pi, " x ", gMainBarDia, Chr(178), "/ 4) = ", st.AscProvided,
                    " mm", sq2);
    });
    out.cell("B9", [&] {
        return Join("Acg = ", gPedestalSizeZ, " x ", gPedestalSizeX, " = ", st.Ag, " mm", sq2);
    });
    out.cell("B10", [&] {
        return Join("Ac = Acg - Asc = ", st.Ag, " - ", st.AscProvided, " = ", st.AcNetComp, " mm", sq2);
    });
    out.cell("B11", "Axial capacity, Pu = 0.45 fck.Ac + 0.75 Fy.Asc");
    out.cell("C12", [&] {
        return Join("' = (0.45 x ", st.Fck, " x ", st.AcNetComp, " + ", c075, " x ", st.Fy, " x ", st.AscProvided,
                    ")/ 1000 = ", st.PuComp, " kN");
    });
    out.cell("B13", [&] { return Join("Fuy = Pc = ", st.NEd, " kN"); });
    out.cell("B14", [&] {
        return Join("'Hence, Fuy/ Pu = ", st.NEd, "/ ", st.PuComp, " = ", st.FuyPuComp, " => ", st.SymAlpha, "n = ",
                    st.AlphaNComp);
    });
    out.cell("B15", [&] {
        // Shows the divisor the ratio used. For example, MRdX 120 with MRdXOwn 95 prints 95;
        // MRdXOwn 0 prints 120.
        return Join("Muc,x/ Muc,x1 = ", st.MEdX, "/ ", CapacityUsed(st.MRdX, st.MRdXOwn), " = ", st.MucRatioX);
    });
    out.cell("B16", [&] {
        return Join("Muc,z/ Muc,z1 = ", st.MEdZ, "/ ", CapacityUsed(st.MRdZ, st.MRdZOwn), " = ", st.MucRatioZ);
    });
    out.cell("B17", [&] {
        // The verdict comes from InterSumComp as stored: 1.0 gives OK and 1.0001 gives NOT OK,
        // whatever rounding the printed sum shows.
        return Join("' => (Muc,x/ Muc,x1)^", st.SymAlpha, "n + (Muc,z/ Muc,z1)^", st.SymAlpha, "n = ", st.MucRatioX, "^",
                    st.AlphaNComp, " + ", st.MucRatioZ, "^", st.AlphaNComp, " = ", st.InterSumComp,
                    Verdict(st.InterSumComp));
    });
    // Only when the flag is 1; otherwise B19 and B20 keep the master's content.
    if (r.test("NoTenFlag", [&] { return st.NoTenFlag == 1; })) {
        out.cell("B19", "TEN+BEN:");
        out.cell("B20", "[No pedestal is subjected to 'net' tension at its base; Hence this check is not applicable]");
    }
    out.underline("B7");
}

}  // namespace

// All three sheets share one Resume, so each logged error carries WriOutCBIS and its step label.
// Screen updating is not changed here.
void WriOutCBIS(engine::DesignState& st) {
    Resume r("WriOutCBIS");
    {
        // Scoped so that the Out_CB1 handle ends before the other sheets are taken.
        ReportSheet cb1(r, "Out_CB1");
        cb1.cell("B27", [&] {
            return Join("COMP+BEN (Gov. Node/LC: ", st.GovNodeCB, "/", st.GovLcCB, "; Stress increase = ",
                        st.StrIncCB, "%):");
        });
        cb1.bold("B27");
    }
    sheetCB2(r, st);
    sheetCB3(r, st);
}

}  // namespace kb::reports
