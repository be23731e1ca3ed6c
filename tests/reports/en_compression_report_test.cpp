// The EN 1992-1-1 compression and biaxial bending report: "Out_CB1" B27 and
// "Out_CB2".."Out_CB4" of case E1, with the values a run stores.
#include <gtest/gtest.h>

#include "engine/chosen_design.h"
#include "engine/design_state.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "fixtures/reports/sheet_audit.h"
#include "reports/en_compression_report.h"
#include "reports/frame.h"
#include "reports/report_book.h"

namespace kb::reports {
namespace {

using reporttest::ReportBook;
using reporttest::TextTable;

// Case E1: Px 450, Pz 600, Lo 1800, kx 1, kz 2, fck 30, fy 500, cover 40,
// 12 T20 (3 per LX face, 5 per LZ face), d' 50; node 12 / LC 3 with a 33 %
// increase (factor 1.33).
void e1(engine::DesignState& st) {
    // The pedestal inputs are process-wide globals, so every test that calls e1 resets them. Lo
    // 1800 with kx 1 and kz 2 gives LoX 1800 and LoZ 3600.
    gPedestalSizeX = 450;
    gPedestalSizeZ = 600;
    gPedestalLength = 1800;
    gCover = 40;
    gMainBarDia = 20;
    gMainBarCount = 12;
    gBarCountLXFaces = 3;
    gBarCountLZFaces = 5;
    gDesignPI = 3.14159265358979;
    // The state fields below are assigned after fillSymbols, so any value it gives them is
    // replaced by E1's own.
    reporttest::fillSymbols(st);
    st.Fck = 30;
    st.Fy = 500;
    st.Fcd = 20;
    st.Fyd = 434.8f;
    st.GovNodeCB = 12;
    st.GovLcCB = 3;
    st.StrIncCB = 33;
    // LoadRedFac is 1 + 33/100. Each reduced force below is its absolute value divided by it, e.g.
    // Fx 26.6/ 1.33 = 20 and Fy 1064/ 1.33 = 800.
    st.LoadRedFac = 1.33f;
    st.FxAbsCB = 26.6f, st.FyAbsCB = 1064, st.FySelCB = 1064, st.FzAbsCB = 13.3f;
    st.MxAbsCB = 39.9f, st.MyAbsCB = 2.66f, st.MzAbsCB = 53.2f;
    st.FxRedCB = 20, st.FyRedCB = 800, st.FzRedCB = 10, st.MxRedCB = 30, st.MyRedCB = 2, st.MzRedCB = 40;
    st.Ww = 0, st.Wb = 63, st.Wp = 12.15f;
    // NEd1 = Fy + Ww + Wb + Wp = 800 + 0 + 63 + 12.15 = 875.15, stored as the printed 875.2.
    st.NEd1 = st.NEd = 875.2f;
    // MbX = Mx + Fz.l = 30 + 10 x 1.8 = 48 and MbZ = Mz + Fx.l = 40 + 20 x 1.8 = 76.
    st.MbX = 48, st.MbZ = 76;
    // The raw minimum eccentricities are h/ 30, 600/ 30 = 20 and 450/ 30 = 15. The used values are
    // at least 20.
    st.EminXRaw = 20, st.EminX = 20, st.EminZRaw = 15, st.EminZ = 20;
    st.Theta0 = 0.005f, st.AlphaH = 1, st.AlphaM = 1, st.ThetaI = 0.005f;
    // ei = θ₁.lo/ 2: 0.005 x 1800/ 2 = 4.5 and 0.005 x 3600/ 2 = 9.
    st.LoX = 1800, st.LoZ = 3600, st.EiX = 4.5f, st.EiZ = 9;
    // AsX is 6 T20, 6 x 314.16 = 1885. AcNetX = 600 x 450 - 1885 = 268115.
    st.AsX = 1885, st.AcNetX = 268115, st.AsZ = 3141.6f, st.AcNetZ = 266858.4f;
    st.OmegaX = 0.15f, st.OmegaZ = 0.26f, st.NuX = 1.15f, st.NuZ = 1.26f;
    st.NRelX = 0.163f, st.NRelZ = 0.164f, st.KrXRaw = 1.31f, st.KrZRaw = 1.28f, st.KrX = 1, st.KrZ = 1;
    st.LamX = 10.39f, st.LamZ = 27.71f, st.BetaX = 0.431f, st.BetaZ = 0.315f, st.KphiX = 1, st.KphiZ = 1;
    st.Curv0X = st.CurvX = 0.0000087838, st.Curv0Z = st.CurvZ = 0.0000120778;
    // e2,x = 8.7838E-06 x 1800²/ 10 = 2.85. EdX = 2.85 + 4.5 + 20 = 27.35. MEdX = MbX + M2X = 48 +
    // 23.93.
    st.E2X = 2.85f, st.E2Z = 15.65f, st.EdX = 27.35f, st.EdZ = 44.65f, st.M2X = 23.93f, st.M2Z = 39.08f;
    st.MEdX = 71.93f, st.MEdZ = 115.08f;
    st.AscProvided = 3769.9f;
    st.SteelRatioX = 0.116f, st.SteelRatioZ = 0.194f, st.NRatioX = st.NRatioZ = 0.11f;
    st.DPrime = 50, st.DPrimeRatioX = 0.1f, st.DPrimeRatioZ = 0.1f;
    st.ChartMX = 0.095f, st.ChartMZ = 0.135f, st.MRdX = 461.7f, st.MRdZ = 492.08f;
    st.AscEN = 3769.9f, st.AcNetComp = 266230, st.NRd = 6963.76f, st.NEdNRd = 0.13f, st.BiaxExp = 1.02f;
    st.MedRatioX = 0.16f, st.MedRatioZ = 0.23f, st.MedRatioXPow = 0.15f, st.MedRatioZPow = 0.23f;
    st.InterSumEN = 0.38f;
    // A non-zero NoTenFlag makes the writer print the TEN+BEN note in B40 and B41. The
    // VerdictAndTensionNote test clears it.
    st.NoTenFlag = 1;
}

// Out_CB1 to Out_CB4 are created as sentinel sheets in declaration order when the book is built.
// Cells the writer does not touch keep reporttest::kSentinel, which lets the checks count exactly
// the cells it changed.
struct EnBook : ReportBook {
    mem::MemSheet& cb1 = sentinel("Out_CB1");
    mem::MemSheet& cb2 = sentinel("Out_CB2");
    mem::MemSheet& cb3 = sentinel("Out_CB3");
    mem::MemSheet& cb4 = sentinel("Out_CB4");
};

TEST(EnCompressionReport, CaseE1) {
    EnBook b;
    engine::DesignState st;
    e1(st);
    // Screen updating is switched on before the run. The check at the end that it is still on
    // shows that the writer leaves the caller's setting as it found it.
    b.app().setScreenUpdating(true);
    WriOutCBEU(st);

    // Out_CB1 gets one line only, the title of the compression and bending block, built from
    // GovNodeCB, GovLcCB and StrIncCB (12/3, 33 %).
    reporttest::expectTexts(b.cb1, {{"B27", "COMP+BEN (Gov. Node/LC: 12/3; Stress increase = 33%):"}});
    // Only a sample of Out_CB2's lines is compared as text. The full count of changed cells is
    // checked after the four sheets.
    reporttest::expectTexts(
        b.cb2,
        {{"B3", "The pedestal is reinforced with a total of 12-T20 bars"},
         {"B4", "There are (3 + 3) bars on the two LX faces and (5 + 5) bars on the two LZ faces"},
         {"B5", "Total longitudinal steel, Asc = 12 x (π x 20²/ 4) = 3769.9 mm²"},
         {"B7", "(b) Support reactions (Load redn. factor = 1.33):"},
         {"B8", "Fx = 26.6/ 1.33 = 20 kN; Fy = 1064/ 1.33 = 800 kN; Fz = 13.3/ 1.33 = 10 kN"},
         {"B9", "Mx = 39.9/ 1.33 = 30 kN; My = 2.66/ 1.33 = 2 kN; Mz = 53.2/ 1.33 = 40 kN"},
         {"B11", "Unf. load, NEd1 = Fy + Ww + Wb + Wp = 800 + 0 + 63 + 12.15 = 875.2 kN (C)"},
         {"B12", " => NEd = NEd1 = 875.2 kN (C)"},
         {"B16", "Base moment, MoEd,x = Mx + Fz.l = 30 + 10 x 1.8 = 48 kNm"},
         {"B17", "Base moment, MoEd,z = Mz + Fx.l = 40 + 20 x 1.8 = 76 kNm"},
         {"B19", "(d) Minimum ecccentricity [Section 6.1 (4) of EN 1992-1-1:2004]:"},
         {"B20", "emin,x (Mx moment) = Max (h/ 30, 20) = Max (600/ 30, 20) = Max (20, 20) = 20 mm"},
         {"B21", "emin,z (Mz moment) = Max (h/ 30, 20) = Max (450/ 30, 20) = Max (15, 20) = 20 mm"},
         {"B25", "θ₀,x = 1/ 200; αh,x = 2/ √L [2/ 3 <= αh,x <= 1]"},
         {"B26", "Now, 2/ √L = 2/ √1.8 = 1.491 => αh,x = 1"},
         {"B27", "αm,x = √{0.5 (1 + 1/ m)} = 1 (m = 1 for isolated pedestal)"},
         {"B28", "θ₁,x = (θ₀,x).(αh,x).(αm,x) = 0.005 x 1 x 1 = 0.005"},
         {"B29", "ei,x = (θ₁,x).(lo/ 2) = 0.005 x 1800/ 2 = 4.5 mm"},
         {"B31", "θ₀,z = 1/ 200; α,z = 2/ √L [2/ 3 <= α,z <= 1]"},
         {"B32", "Now, 2/ √L = 2/ √1.8 = 1.491 => α,z = 1"},
         {"B34", "θ₁,z = (θ₀,z).(αh,z).(αm,z) = 0.005 x 1 x 1 = 0.005"},
         {"B35", "ei,z = (θ₁,z).(lo/ 2) = 0.005 x 3600/ 2 = 9 mm"},
         {"B40", "As,x for MX bending consists of (3 + 3) T20 bars => As,x = 6 x 314.2 = 1885 mm²"},
         {"B41", " => Ac,net = Pz.Px - As,x = 600 x 450 - 1885 = 268115 mm²"},
         {"B42", "ωx = As,x.fyd/ (Ac,net.fcd) = 1885 x 434.8/ (268115 x 20) = 0.15"},
         {"B43", "nbal,x = 0.4 (conservative assumption); nu,x = 1 + ωx = 1 + 0.15 = 1.15"}});
    // Out_CB3 holds the x and z slenderness blocks. C10 and C30 print the curvature 1/ro in E
    // notation, 8.7838E-06 and 1.20778E-05.
    reporttest::expectTexts(
        b.cb3,
        {{"B2", "n,x = NEd/ (Ac,net.fcd) = 875.2 x 1000/ (268115 x 20) = 0.163"},
         {"B3", "Kr,x = Min [(nu,x - n,x)/ (nu,x - nbal,x)] = Min [(1.15 - 0.163)/ (1.15 - 0.4), 1] = Min (1.31, 1) = 1"},
         {"B6", "βx = 0.35 + fck/ 200 - λx/ 150 = 0.35 + (30/ 200) - (10.39/ 150) = 0.431"},
         {"B7", "Kφ,x = Max [(1 + βx.Φef,x), 1] = Max [(1 + 0.431 x 0), 1] = 1"},
         {"C10", " = (434.8/ 200000)/ (0.45 x 550) = 8.7838E-06"},
         {"B12", "1/r,x = (Kr,x).(Kφ,x).(1/ro,x) = 1 x 1 x 8.7838E-06 = 8.7838E-06"},
         {"B14", "e2,x = (1/r,x).(lo,x)²/ c, where 1/r,x = 8.7838E-06; lo,x =  1800; c = 10 (constant c/s)"},
         {"B15", " => e2,x = 8.7838E-06 x 1800²/ 10 = 2.85 mm"},
         {"B18", "As,z for MZ bending consists of (5 + 5) T20 bars => As,z = 10 x 314.2 = 3141.6 mm²"},
         {"B20", "ωx = As,z.fyd/ (Ac,net.fcd) = 3141.6 x 434.8/ (266858.4 x 20) = 0.26"},
         {"C30", " = (434.8/ 200000)/ (0.45 x 400) = 1.20778E-05"},
         {"B34", "e2,z = (1/r,z).(lo,z)²/ c, where 1/r,z = 1.20778E-05; lo,x =  3600; c = 10 (constant c/s)"},
         {"B38", "ed,x = e2,x + ei,x + emin,x = 2.85 + 4.5 + 20 = 27.35 mm"},
         {"B43", "M2,z (fact.) = (NEd1).(ed,z) = 875.2 x 44.65/ 1000 = 39.08 kNm"}});
    // B33 prints MEdx and MEdz to one decimal, 71.93 as 71.9 and 115.08 as 115.1. B37 and C38 use
    // the stored power and sum fields.
    reporttest::expectTexts(
        b.cb4,
        {{"B3", "MEd,x = MoEd,x + M2,x = 48 + 23.93 = 71.93 kNm:"},
         {"B5", "As = (3 + 3) x (π x 20²/ 4) = 1885 mm²"},
         {"B6", " => As.fyk/ (b.h.fck) = As.fyk/ (Px.Pz.fck) = 1885 x 500/ (450 x 600 x 30) = 0.116"},
         {"B9", "d' = clear cover + dia/ 2 = 40 + 20/ 2 = 50 mm"},
         {"B10", " => d'/ Pz = 50/ 600 = 0.08, say 0.1; fy = 500 MPa"},
         {"B13", "=> MRdx = 0.095 x 450 x 600² x 30/ 1000,000 = 461.7 kNm"},
         {"B19", " => As.fyk/ (b.h.fck) = As.fyk/ (Pz.Px.fck) = 3141.6 x 500/ (600 x 450 x 30) = 0.194"},
         {"B23", " => d'/ Px = 50/ 450 = 0.11, say 0.1; fy = 500 MPa"},
         {"B25", "MRdz/ (b.h².fck) = 0.135 => MRdz = 0.135 Px.Pz².fck"},
         {"B26", "=> MRdz = 0.135 x 600 x 450² x 30/ 1000,000 = 492.08 kNm"},
         {"B29", "As = 12 x 314.2 = 3769.9 mm²"},
         {"B30", " => Ac = b.h - As = Pz.Px - As = 600 x 450 - 3769.9 = 266230 mm²"},
         {"B31", "NRd = (Ac.fcd + As.fyd)/ 1000 = (266230 x 20 + 3769.9 x 434.8)/ 1000 = 6963.76 kN"},
         {"B32", "NEd/ NRd = 875.2/ 6963.76 = 0.13 => a = 1.02 [Table in Section 5.8.9 (4) of EN 1992-1-1:2004]"},
         {"B33", "MEdx = 71.9 kN; MEdz = 115.1 kN"},
         {"B35", "MEdx/ MRdx = 71.9/ 461.7 = 0.16"},
         {"B37", " => (MEdx/ MRdx)^a + (MEdz/ MRdz)^a = 0.16^1.02 + 0.23^1.02"},
         {"C38", " = 0.15 + 0.23 = 0.38 < = 1, OK"},
         {"B40", "TEN+BEN:"},
         {"B41", "[Note: This version does not include check for tension + bending for design as per Eurocode 2]"}});

    // Exactly the listed cells and fonts; nothing skipped; screen updating
    // left as it was.
    const auto cb2 = ReportBook::changes(b.cb2);
    // Out_CB2 changes 37 cells, more than the lines compared above. On failure the dump shows the
    // whole sheet.
    EXPECT_EQ(cb2.cells.size(), 37u) << reporttest::dump(b.cb2);
    // These cells lie between written lines but must keep their sentinel.
    for (const char* kept : {"B6", "B13", "B18", "B22", "B36"}) EXPECT_EQ(cb2.cells.count(kept), 0u) << kept;
    EXPECT_EQ(cb2.underlined, (std::vector<std::string>{"B2", "B7", "B14", "B19", "B23", "B37", "B38"}));
    // Both quote-prefixed cells are lines that begin with " =>".
    EXPECT_EQ(cb2.quotePrefixed, (std::vector<std::string>{"B12", "B41"}));
    const auto cb3 = ReportBook::changes(b.cb3);
    EXPECT_EQ(cb3.cells.size(), 40u) << reporttest::dump(b.cb3);
    for (const char* kept : {"B10", "B30", "B36", "B40"}) EXPECT_EQ(cb3.cells.count(kept), 0u) << kept;
    EXPECT_EQ(cb3.underlined, (std::vector<std::string>{"B16", "B37", "B41"}));
    const auto cb4 = ReportBook::changes(b.cb4);
    EXPECT_EQ(cb4.cells.size(), 37u) << reporttest::dump(b.cb4);
    EXPECT_EQ(cb4.bold, std::vector<std::string>{"B40"});
    EXPECT_EQ(cb4.underlined, (std::vector<std::string>{"B2", "B15", "B28"}));
    // Out_CB1 changes nothing besides B27.
    EXPECT_EQ(ReportBook::changes(b.cb1).cells.size(), 1u);
    EXPECT_EQ(b.swallowedSteps(), "");
    EXPECT_TRUE(b.app().screenUpdating());
    // The display values left in the scratch fields: MoEd + M2 to 1 decimal.
    EXPECT_EQ(st.Tmp1, 71.9f);
    // Tmp2 is MEdZ = 76 + 39.08 = 115.08, rounded to 115.1.
    EXPECT_EQ(st.Tmp2, 115.1f);
}

// The verdict follows the stored sum; without the note flag B40 and B41
// keep the master and B40 is still bold.
TEST(EnCompressionReport, VerdictAndTensionNote) {
    EnBook b;
    engine::DesignState st;
    e1(st);
    // A stored sum of 1.02 turns the verdict to NOT OK, although the printed operands 0.15 + 0.23
    // still come from the power fields.
    st.InterSumEN = 1.02f;
    // With the note flag clear the writer leaves B40 and B41 untouched, yet still sets B40 bold.
    st.NoTenFlag = 0;
    WriOutCBEU(st);
    EXPECT_EQ(ReportBook::text(b.cb4, "C38"), " = 0.15 + 0.23 = 1.02 > 1, NOT OK");
    EXPECT_EQ(ReportBook::text(b.cb4, "B40"), reporttest::kSentinel);
    EXPECT_EQ(ReportBook::text(b.cb4, "B41"), reporttest::kSentinel);
    EXPECT_EQ(ReportBook::changes(b.cb4).bold, std::vector<std::string>{"B40"});
}

// The net-tension load of the chosen size prints, in place of the note, the
// capacities its check used, min(chart, bars as placed) on each axis in
// either order, and the sum with its operands to 3 decimals; every line
// adds up.  E1's section, one joint: LC 1 lifts 240 kN with MEd 38/ 30 kNm,
// LC 2 presses.
TEST(EnCompressionReport, NetTensionPrintsTheCapacitiesItsCheckUsed) {
    // Each case gives the chart and bars-as-placed capacities on both axes, the stored sum (0
    // means use powX + powZ), and the expected tails of B43 and B44.
    struct Case {
        const char* what;
        float chartX, ownX, chartZ, ownZ, sum;  // sum 0: the two powers' own
        const char* b43;                        // after "At NEd, MRd = Min (chart, bars as placed): "
        const char* b44;                        // after " => (MEdx/ MRdx)^a + (MEdz/ MRdz)^a = "
    };
    // The first case traces as follows: MRd = Min (84.6213, 91.5634) = 84.62 on both axes, 38/
    // 84.62 = 0.449 and 30/ 84.62 = 0.355, so 0.804 < = 1. An own capacity of 0 prints the chart
    // value alone, without Min.
    const Case cases[] = {
        {"the chart smaller on both axes", 84.6213f, 91.5634f, 84.6213f, 91.5634f, 0,
         "MRdx = Min (84.62, 91.56) = 84.62 kNm; MRdz = Min (84.62, 91.56) = 84.62 kNm",
         "(38/ 84.62)^1 + (30/ 84.62)^1 = 0.449 + 0.355 = 0.804 < = 1, OK"},
        {"the bars as placed smaller on x, the chart on z", 120.5f, 84.6213f, 84.6213f, 95.1f, 0,
         "MRdx = Min (120.50, 84.62) = 84.62 kNm; MRdz = Min (84.62, 95.10) = 84.62 kNm",
         "(38/ 84.62)^1 + (30/ 84.62)^1 = 0.449 + 0.355 = 0.804 < = 1, OK"},
        {"the chart smaller on x, the bars as placed on z", 84.6213f, 91.5634f, 1234.5f, 91.5634f, 0,
         "MRdx = Min (84.62, 91.56) = 84.62 kNm; MRdz = Min (1,234.50, 91.56) = 91.56 kNm",
         "(38/ 84.62)^1 + (30/ 91.56)^1 = 0.449 + 0.328 = 0.777 < = 1, OK"},
        {"equal on both axes", 91.5634f, 91.5634f, 91.5634f, 91.5634f, 0,
         "MRdx = Min (91.56, 91.56) = 91.56 kNm; MRdz = Min (91.56, 91.56) = 91.56 kNm",
         "(38/ 91.56)^1 + (30/ 91.56)^1 = 0.415 + 0.328 = 0.743 < = 1, OK"},
        {"the bars as placed not worked out on x", 84.6213f, 0, 84.6213f, 91.5634f, 0,
         "MRdx = 84.62 kNm; MRdz = Min (84.62, 91.56) = 84.62 kNm",
         "(38/ 84.62)^1 + (30/ 84.62)^1 = 0.449 + 0.355 = 0.804 < = 1, OK"},
        // The verdict is the stored sum's: just above 1, printed as 1.
        {"a stored sum just above 1", 84.6213f, 91.5634f, 84.6213f, 91.5634f, 1.0003f,
         "MRdx = Min (84.62, 91.56) = 84.62 kNm; MRdz = Min (84.62, 91.56) = 84.62 kNm",
         "(38/ 84.62)^1 + (30/ 84.62)^1 = 0.449 + 0.355 = 1 > 1, NOT OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnBook b;
        engine::DesignState st;
        e1(st);
        // The state is sized for one node and two load combinations, matching the global counts
        // set next. Indices start at 1.
        ASSERT_TRUE(engine::ResizeDesignState(st, 1, 2));
        gNodeCount = 1;
        gLoadCombinationCount = 2;
        // The first chosen size is picked on both axes. The first two indices of the ...All arrays
        // follow it, and the last is the load combination.
        st.ChosenIdxX = st.ChosenIdxZ = 1;
        st.NodeNo(1) = 7;
        st.LcNo(1) = 101, st.LcNo(2) = 102;
        // LC 1 (101) gives NEd -240, a net tension, so it governs the TEN+BEN block. LC 2 (102)
        // presses with 400.
        st.NEd1All(1, 1, 1, 1) = -240, st.NEdAll(1, 1, 1, 1) = -240;
        st.NEd1All(1, 1, 1, 2) = 400, st.NEdAll(1, 1, 1, 2) = 400;
        st.MEdXAll(1, 1, 1, 1) = 38, st.MEdZAll(1, 1, 1, 1) = 30;
        st.MRdXAll(1, 1, 1, 1) = c.chartX, st.MRdXOwnAll(1, 1, 1, 1) = c.ownX;
        st.MRdZAll(1, 1, 1, 1) = c.chartZ, st.MRdZOwnAll(1, 1, 1, 1) = c.ownZ;
        st.BiaxExpAll(1, 1, 1, 1) = 1;
        // CapacityUsed gives the capacity the check used on each axis. The expected powers are
        // derived from it here, so the report and the test agree on the same rule.
        const float usedX = CapacityUsed(c.chartX, c.ownX), usedZ = CapacityUsed(c.chartZ, c.ownZ);
        // With BiaxExpAll at 1 each power equals its ratio, e.g. 38/ 84.6213 = 0.449.
        const float powX = static_cast<float>(38.0 / usedX), powZ = static_cast<float>(30.0 / usedZ);
        st.MedRatioXAll(1, 1, 1, 1) = st.MedRatioXPowAll(1, 1, 1, 1) = powX;
        st.MedRatioZAll(1, 1, 1, 1) = st.MedRatioZPowAll(1, 1, 1, 1) = powZ;
        // A non-zero case sum replaces powX + powZ. This lets the last case store 1.0003, printed
        // to three decimals as 1 with NOT OK.
        st.InterSumENAll(1, 1, 1, 1) = c.sum != 0 ? c.sum : powX + powZ;
        WriOutCBEU(st);
        reporttest::expectTexts(
            b.cb4, {{"B40", "TEN+BEN:"},
                    {"B41", "(Gov. Node/LC: 7/101) NEd = -240 kN (T); MEdx = MoEd,x = 38 kNm; MEdz = MoEd,z = 30 kNm"},
                    {"B42", "As.fyd = 3769.9 x 434.8/ 1000 = 1639.2 kN > 240 kN, OK"},
                    {"B43", std::string("At NEd, MRd = Min (chart, bars as placed): ") + c.b43},
                    {"B44", std::string(" => (MEdx/ MRdx)^a + (MEdz/ MRdz)^a = ") + c.b44}});
        // Only consistent cases are audited. The overridden sum deliberately does not equal its
        // operands.
        if (c.sum == 0)
            for (const char* at : {"B42", "B43", "B44"})
                for (const audit::Miss& m : audit::AuditText(ReportBook::text(b.cb4, at)))
                    ADD_FAILURE() << at << " does not hold: " << m.equation;
        // B42 is As.fyd = 3769.9 x 434.8/ 1000 = 1639.2, compared against the 240 kN tension.
        EXPECT_EQ(b.swallowedSteps(), "");
    }
}

// Lo 1500 prints L 1.5 and R 1.633; a zero length leaves R as it was.
TEST(EnCompressionReport, LengthAndRatioDisplayValues) {
    {
        EnBook b;
        engine::DesignState st;
        e1(st);
        // L = 1500/ 1000 = 1.5, and 2/ √1.5 = 1.633.
        gPedestalLength = 1500;
        WriOutCBEU(st);
        EXPECT_EQ(ReportBook::text(b.cb2, "B26"), "Now, 2/ √L = 2/ √1.5 = 1.633 => αh,x = 1");
    }
    {
        EnBook b;
        engine::DesignState st;
        e1(st);
        // With a zero length the step logged as "R" fails. B26 then prints 7, the value left in
        // Tmp2 beforehand, while the rest of the sheet is still written.
        gPedestalLength = 0;
        st.Tmp2 = 7;
        WriOutCBEU(st);
        EXPECT_EQ(ReportBook::text(b.cb2, "B26"), "Now, 2/ √L = 2/ √0 = 7 => αh,x = 1");
        EXPECT_NE(b.swallowedSteps().find("WriOutCBEU/R\n"), std::string::npos) << b.swallowedSteps();
    }
}

// A missing sheet is skipped and the writer goes on with the next one.
TEST(EnCompressionReport, MissingSheetGoesOnWithTheNext) {
    // Only Out_CB3 and Out_CB4 exist, so the look-ups of Out_CB1 and Out_CB2 fail.
    ReportBook b;
    mem::MemSheet& cb3 = b.sentinel("Out_CB3");
    mem::MemSheet& cb4 = b.sentinel("Out_CB4");
    engine::DesignState st;
    e1(st);
    WriOutCBEU(st);
    // The sheets that exist still get their full 40 and 37 cells.
    EXPECT_EQ(ReportBook::changes(cb3).cells.size(), 40u);
    EXPECT_EQ(ReportBook::changes(cb4).cells.size(), 37u);
    const std::string log = b.swallowedSteps();
    EXPECT_NE(log.find("WriOutCBEU/Worksheets(Out_CB1)"), std::string::npos);
    EXPECT_NE(log.find("WriOutCBEU/Worksheets(Out_CB2)"), std::string::npos);
    // Each statement on a missing sheet is logged by its cell, e.g. Out_CB2's B43.
    EXPECT_NE(log.find("WriOutCBEU/B43"), std::string::npos);
}

TEST(EnCompressionReport, OnTheMasterCopies) {
    ReportBook b;
    // Out_CB3 and Out_CB4 are both copied from Master4.
    mem::MemSheet& cb1 = b.fromMaster("Master2", "Out_CB1");
    b.fromMaster("Master3", "Out_CB2");
    b.fromMaster("Master4", "Out_CB3");
    mem::MemSheet& cb4 = b.fromMaster("Master4", "Out_CB4");
    engine::DesignState st;
    e1(st);
    WriOutCBEU(st);
    EXPECT_EQ(ReportBook::text(cb1, "B27"), "COMP+BEN (Gov. Node/LC: 12/3; Stress increase = 33%):");
    // On the master copies the texts match those on the sentinel sheets, and no step is skipped.
    EXPECT_EQ(ReportBook::text(cb4, "C38"), " = 0.15 + 0.23 = 0.38 < = 1, OK");
    EXPECT_EQ(b.swallowedSteps(), "");
}

}  // namespace
}  // namespace kb::reports
