/*
 * Writes the input echo and design-load texts into two report sheets. writeEcho fills the echo
 * sheet and writeLoadsAndSlenderness fills the first calculation sheet, both under one Resume
 * opened by WriteEchoTexts. Each cell takes either fixed text or a lambda that joins design-state
 * fields and publics. Figures rounded only for display are first stored through r.set into the
 * scratch fields Tmp1..Tmp3, then joined into the cells that follow. gDesignCode chooses between
 * the EN and IS wording, so the set of cells written depends on it.
 */
#include "design/run/echo_texts.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "core/fix_round.h"
#include "engine/chosen_design.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "outputs/sheet_names.h"
#include "reports/frame.h"

namespace kb::design {

namespace {

using reports::Fix;
using reports::Join;
using reports::ReportSheet;

// Code 3 selects the EN wording and codes 4 and 5 share the IS wording. Any other code takes
// neither branch below, so the material, steel, unsupported-length and slenderness lines are left
// unwritten.
bool isEN() { return gDesignCode == 3; }
bool isIS() { return gDesignCode == 4 || gDesignCode == 5; }

// A call-out text box of the figure takes the number itself.
void callout(Resume& r, ReportSheet& out, const char* name, double mm) {
    // Runs as its own step named after the control, so a missing text box fails only this write.
    // The value goes in as given in millimetres, without the rounding used for the sheet texts.
    r.step(name, [&] { out.sheet().control(name).setValue(Variant(mm)); });
}

// Fills the echo sheet top to bottom. A leading apostrophe in a joined text makes the sheet keep
// the entry as literal text, even when it starts with '@' or '=>'.
void writeEcho(Resume& r, engine::DesignState& s) {
    ReportSheet out(r, outputs::kEchoSheet);

    out.cell("B15", "(b) Tie-beams & blockwalls:");
    out.cell("B16", "(i) Tie beams:");
    out.cell("B17", [&] {
        return Join("'@ LX dirn.: Length, Tlx = ", s.TieBeamLenLX, " m; Width, Tbx = ", s.TieBeamWidLX,
                    " m; Depth, TDx = ", s.TieBeamDepLX, " m");
    });
    out.cell("B18", [&] {
        return Join("'@ LZ dirn.: Length, Tlz = ", s.TieBeamLenLZ, " m; Width, Tbz = ", s.TieBeamWidLZ,
                    " m; Depth, TDz = ", s.TieBeamDepLZ, " m");
    });
    out.cell("B19", "(ii) Blockwalls:");
    out.cell("B20", [&] {
        return Join("'@ LX dirn.: Length, Wlx = ", s.WallLenLX, " m; Height, Whx = ", s.WallHeiLX,
                    " m; Thk., Wtx = ", s.WallThiLX, " m");
    });
    out.cell("B21", [&] {
        return Join("'@ LZ dirn.: Length, Wlz = ", s.WallLenLZ, " m; Height, Whz = ", s.WallHeiLZ,
                    " m; Thk., Wtz = ", s.WallThiLZ, " m");
    });
    out.cell("B22", [&] { return Join("Wall density, Wd = ", s.WallDen, " kN/m", s.SymSup3); });
    out.cell("B24", "(c) Materials:");

    // R1: Lo in m, for both forms of B29.
    r.set("R1", s.Tmp1, [] { return FixS(gPedestalLength / 1000, 2); });
    if (isEN()) {
        // fcd = fck / 1.5 goes into Tmp2 and fyd = fyk / 1.15 into Tmp3, each to 2 decimals; e.g.
        // fck 30 gives 20 and fyk 500 gives 434.78. Tmp1 still holds Lo from R1 for B29.
        r.set("R2", s.Tmp2, [&] { return FixS(static_cast<double>(s.Fck) / 1.5, 2); });
        out.cell("B25", [&] { return Join("fck = ", s.Fck, " MPa => fcd = fck/ 1.50 = ", s.Tmp2, " MPa"); });
        r.set("R3", s.Tmp3, [&] { return FixS(static_cast<double>(s.Fy) / 1.15, 2); });
        out.cell("B26", [&] {
            return Join("fyk = ", s.Fy, " MPa => fyd = fyk/ 1.15 = 0.87 fyk = ", s.Tmp3, " MPa");
        });
        out.cell("B29", [&] { return Join("Unsupported length, l = ", s.Tmp1, " m"); });
    } else if (isIS()) {
        out.cell("B25", [&] {
            return Join("fck = ", s.Fck, " MPa; fy (main steel) = ", s.Fy, " MPa; fy (lateral ties) = ", s.FyTie,
                        " MPa");
        });
        // The IS branch shows the cover instead of design strengths, so Tmp2 and Tmp3 are not set
        // on this path.
        out.cell("B26", [&] { return Join("Concrete cover, cc = ", gCover, " mm (main steel)"); });
        out.cell("B29", [&] { return Join("Unsupported length, Lo = ", s.Tmp1, " m"); });
    }
    out.cell("B28", "(d) Levels (ref. section 1-1):");
    out.cell("B30", [&] { return Join("Eff. length factor for bending @ LX, kx = ", s.Kx); });
    out.cell("B31", [&] { return Join("Eff. length factor for bending @ LZ, kz = ", s.Kz); });
    out.cell("B33", "(e) Pedestal details (assumed):");
    out.cell("B34", [] { return Join("Dim. || to LX, Px = ", gPedestalSizeX, " mm"); });
    out.cell("B35", [] { return Join("Dim. || to LZ, Pz = ", gPedestalSizeZ, " mm"); });
    // The EN steel line gives the tie spacing both in the middle and at the ends; the IS line
    // gives the middle spacing only.
    if (isEN()) {
        out.cell("B36", [] {
            return Join("Steel: ", gMainBarCount, "-T", gMainBarDia, " (main bars) & T", gTieDia, " @ ",
                        gTieSpacingMiddle, "/ ", gTieSpacingEnd, " mm c/c (lateral ties)");
        });
    } else if (isIS()) {
        out.cell("B36", [] {
            return Join("Steel: ", gMainBarCount, "-T", gMainBarDia, " (main bars) & T", gTieDia, " @ ",
                        gTieSpacingMiddle, " mm c/c (lateral ties)");
        });
    }
    out.cell("B38", "DESIGN LOADS:");
    out.cell("B39", "(a) Wt. of tie beam (Wb):");
    out.cell("B40", "(i) Tie beam in local-X dirn, Wbx:");
    // The result shown is s.Wbx as stored, not recomputed here; the text only restates the 25
    // kN/m³ formula, e.g. 25 x 5 x 0.3 x 0.45 = 16.875.
    out.cell("B41", [&] {
        return Join("Wbx = 25.Tlx.Tbx.TDx = 25 x ", s.TieBeamLenLX, " x ", s.TieBeamWidLX, " x ", s.TieBeamDepLX,
                    " = ", s.Wbx, " kN");
    });
    out.cell("B42", "(ii) Tie beam in local-Z dirn, Wbz:");
    out.cell("B43", [&] {
        return Join("Wbz = 25.Tlz.Tbz.TDz = 25 x ", s.TieBeamLenLZ, " x ", s.TieBeamWidLZ, " x ", s.TieBeamDepLZ,
                    " = ", s.Wbz, " kN");
    });

    // The figure's call-outs take the two pedestal dimensions and the unsupported length in
    // millimetres.
    callout(r, out, "txtPlaDimParX", gPedestalSizeX);
    callout(r, out, "txtPlaDimParZ", gPedestalSizeZ);
    callout(r, out, "txtSecDimUnsLen", gPedestalLength);

    // Fonts are applied after all texts; bold and underline each take one comma-separated list of
    // cells, here the headings and the sub-headings (b) to (e) and (a).
    out.bold("O2,B4,B38");
    out.underline("B15,B24,B28,B33,B39");
}

// Fills the calculation sheet with the total tie-beam and wall weights, the pedestal self weight,
// then the code-specific slenderness block. Tmp1..Tmp3 are overwritten here, so the roundings left
// by writeEcho are gone.
void writeLoadsAndSlenderness(Resume& r, engine::DesignState& s) {
    ReportSheet out(r, outputs::kCB1Sheet);

    out.cell("B2", [&] { return Join("'=> Wb = Wbx + Wbz = ", s.Wbx, " + ", s.Wbz, " = ", s.Wb, " kN"); });
    out.cell("B4", "(b) Wt. of blockwall (Ww):");
    out.cell("B5", "(i) Blockwall in local-X dirn (Wwx):");
    out.cell("B6", [&] {
        return Join("Wwx = Wd.Wlx.Wtx.Whx = ", s.WallDen, " x ", s.WallLenLX, " x ", s.WallThiLX, " x ",
                    s.WallHeiLX, " = ", s.Wwx, " kN");
    });
    out.cell("B7", "(ii) Blockwall in local-Z dirn (Wwz):");
    out.cell("B8", [&] {
        return Join("Wwz = Wd.Wlz.Wtz.Whz = ", s.WallDen, " x ", s.WallLenLZ, " x ", s.WallThiLZ, " x ",
                    s.WallHeiLZ, " = ", s.Wwz, " kN");
    });
    out.cell("B9", [&] { return Join("'=> Ww = Wwx + Wwz = ", s.Wwx, " + ", s.Wwz, " = ", s.Ww, " kN"); });
    out.cell("B11", "(c) Self wt. of pedestal (Wp):");
    // Px, Pz and Lo are shown in metres to 2 decimals; e.g. 450 mm gives 0.45. B12 joins all three
    // before the EN block reuses Tmp1 and Tmp2 for the radii of gyration.
    r.set("R4", s.Tmp1, [] { return FixS(gPedestalSizeX / 1000, 2); });
    r.set("R5", s.Tmp2, [] { return FixS(gPedestalSizeZ / 1000, 2); });
    r.set("R6", s.Tmp3, [] { return FixS(gPedestalLength / 1000, 2); });
    out.cell("B12", [&] {
        return Join("Wp = 25 Px.Pz.Lo = 25 x ", s.Tmp1, " x ", s.Tmp2, " x ", s.Tmp3, " = ", s.Wp, " kN");
    });

    if (isEN()) {
        out.cell("B14", "SLENDERNESS & EFFECTIVE LENGTH:");
        out.cell("B15", "(a) Effective length [Section 5.8.3.2 (2) of EN 1992-1-1:2004]:");
        out.cell("B16", [&] {
            return Join("For bending @ LX, lox = kx. l = ", s.Kx, " x ", gPedestalLength, " = ", s.LoX, " mm");
        });
        out.cell("B17", [&] {
            return Join("For bending @ LZ, loz = kz. l = ", s.Kz, " x ", gPedestalLength, " = ", s.LoZ, " mm");
        });
        out.cell("B19", "(b) Slenderness ratio [Section 5.8.3.2 (1) of EN 1992-1-1:2004]:");
        out.cell("B20", [&] {
            // Ag is divided by 100 to show cm²; e.g. 450 x 450 = 202500 gives 2,025.00 in Fix's
            // grouped two-decimal text.
            return Join("A = Pz.Px = ", gPedestalSizeZ, " x ", gPedestalSizeX, "/ 100 = ",
                        Fix(static_cast<double>(s.Ag) / 100, 2), " cm", s.SymSup2);
        });
        out.cell("B21", [&] {
            return Join("Ix = Px.Pz", s.SymSup3, "/ 12 = ", s.Ix, " cm", s.SymSup4, "; Iz = Pz.Px", s.SymSup3,
                        "/ 12 = ", s.Iz, " cm", s.SymSup4);
        });
        // The radii of gyration to the digits the slenderness used.
        r.set("R7", s.Tmp1, [&] { return FixS(s.IxRadCand(s.ChosenIdxX, s.ChosenIdxZ), 1); });
        out.cell("B22", [&] {
            return Join("Rad. of gyr. of uncracked conc. section @ LX, ix = ", s.SymSqrt, "(Ix/ A) = ", s.Tmp1,
                        " mm");
        });
        // iz is rounded into Tmp2 the same way, so B25 divides loz by the same digits that are
        // shown.
        r.set("R8", s.Tmp2, [&] { return FixS(s.IzRadCand(s.ChosenIdxX, s.ChosenIdxZ), 1); });
        out.cell("B23", [&] {
            return Join("Rad. of gyr. of uncracked conc. section @ LZ, iz = ", s.SymSqrt, "(Iz/ A) = ", s.Tmp2,
                        " mm");
        });
        // LamX and LamZ come from the state; the text only pairs them with lox and the rounded ix.
        out.cell("B24", [&] { return Join(s.SymLambda, "x = lox/ ix = ", s.LoX, "/ ", s.Tmp1, " = ", s.LamX); });
        out.cell("B25", [&] { return Join(s.SymLambda, "z = loz/ iz = ", s.LoZ, "/ ", s.Tmp2, " = ", s.LamZ); });
        out.bold("B14,B27");
        out.underline("B4,B11,B15,B19");
    } else if (isIS()) {
        out.cell("B14", "SLENDERNESS & ECCENTRICITY:");
        out.cell("B15", "(a) Slenderness:");
        // The IS slenderness divides the effective length by the depth across the bending: for
        // bending about LX it divides by Pz, about LZ by Px. E.g. 1.2 x 1500 / 450 = 4.
        out.cell("B16", [&] {
            return Join("For bending @ LX, ", s.SymLambda, "x = k,x. Lo/ Pz = ", s.Kx, " x ", gPedestalLength, "/ ",
                        gPedestalSizeZ, " = ", s.SlenX);
        });
        out.cell("B17", [&] {
            return Join("For bending @ LZ, ", s.SymLambda, "z = k,z. Lo/ Px = ", s.Kz, " x ", gPedestalLength, "/ ",
                        gPedestalSizeX, " = ", s.SlenZ);
        });
        out.cell("B18", [&] {
            const std::string head =
                Join("Hence, ", s.SymLambda, "crit = Max (", s.SlenX, ", ", s.SlenZ, ") = ", s.SlenMax);
            // The bands choose only the wording; MemClass is joined as stored. E.g. SlenMax 4
            // fails the first test and passes the second. Exactly 3 or exactly 12 falls in the
            // lower band.
            if (s.SlenMax <= 3.0f) return Join(head, " < = 3 (", s.MemClass, ")");
            if (s.SlenMax <= 12.0f) return Join(head, " (3 < ", s.SlenMax, " < = 12... ", s.MemClass, ")");
            return Join(head, " > 12 (", s.MemClass, ")");
        });
        out.cell("B20", "(b) Minimum ecccentricity:");
        out.cell("B21", "In LX dirn. (Mz moment), emin,z = Max {(Lo/ 500 + LX/ 30), 20}");
        // The raw value and its 20 mm floor come from the state; e.g. Lo 1500 and LX 450 give 3 +
        // 15 = 18, shown as Max (18, 20) = 20.
        out.cell("B22", [&] {
            return Join("' => emin,z = Max {(", gPedestalLength, "/ 500 + ", gPedestalSizeX, "/ 30), 20} = Max (",
                        s.EminZRaw, ", 20) = ", s.EminZ, " mm");
        });
        out.cell("B23", "In LZ dirn. (Mx moment), emin,x = Max {(Lo/ 500 + LZ/ 30), 20}");
        out.cell("B24", [&] {
            return Join("' => emin,x = Max {(", gPedestalLength, "/ 500 + ", gPedestalSizeZ, "/ 30), 20} = Max (",
                        s.EminXRaw, ", 20) = ", s.EminX, " mm");
        });
        // Tmp3 takes the larger of the two axis eccentricities, e.g. 20 and 23 give 23, and B25
        // shows it as the governing emin.
        r.set("R9", s.Tmp3, [&] { return std::max(s.EminZ, s.EminX); });
        out.cell("B25", [&] {
            return Join("Hence, emin = Max (emin,z; emin,x) = Max (", s.EminZ, ", ", s.EminX, ") = ", s.Tmp3,
                        " mm");
        });
        out.bold("B14");
        out.underline("B4,B11,B15,B20");
    }
}

}  // namespace

// Both writers share one Resume named after this routine. The echo is written first, and the
// second writer then reuses the scratch fields the first one left.
void WriteEchoTexts(engine::DesignState& s) {
    Resume r("WriteEchoTexts");
    writeEcho(r, s);
    writeLoadsAndSlenderness(r, s);
}

}  // namespace kb::design
