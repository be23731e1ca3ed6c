// The IS 456 compression and biaxial bending report: "Out_CB1" B27,
// "Out_CB2" with its slenderness branches and "Out_CB3", for cases I1 and
// I2 with the values a run stores.
#include <gtest/gtest.h>

#include "engine/chosen_design.h"
#include "engine/design_state.h"
#include "engine/input_publics.h"
#include "reports/is_compression_report.h"
#include "reports/report_book.h"

namespace kb::reports {
namespace {

using reporttest::ReportBook;
using reporttest::TextTable;

// Case I1 (code 4): Px 450, Pz 600, Lo 1500, kx = kz 1.2, fck 25, fy 415,
// cover 40, 12 T16, d' 48; node 7 / LC 102, factor 1; SlenX 3, SlenZ 4.
void i1(engine::DesignState& st) {
    // The pedestal size, cover and bar globals are shared by every test, so each test calls i1
    // first; this also undoes the 300 x 450 x 2100 that CaseI2 leaves behind. gAxialLoadNegative 0
    // gives the short "(i) Axial load:" heading at B13, and NetTensionVerdictAndNote sets it to 1
    // to get the long one.
    gAxialLoadNegative = 0;
    gPedestalSizeX = 450;
    gPedestalSizeZ = 600;
    gPedestalLength = 1500;
    gCover = 40;
    gMainBarDia = 16;
    gMainBarCount = 12;
    // π feeds the bar-area line at B8: 12 x π x 16²/4 = 2412.7 mm².
    gDesignPI = 3.14159265358979;
    reporttest::fillSymbols(st);
    st.Fck = 25, st.Fy = 415, st.Kx = 1.2f, st.Kz = 1.2f;
    st.GovNodeCB = 7, st.GovLcCB = 102, st.StrIncCB = 0, st.LoadRedFac = 1;
    st.FxAbsCB = 18, st.FySelCB = 960, st.FzAbsCB = 6, st.MxAbsCB = 1, st.MyAbsCB = 0, st.MzAbsCB = 3;
    st.FxRedCB = 18, st.FyRedCB = 960, st.FzRedCB = 6, st.MxRedCB = 1, st.MyRedCB = 0, st.MzRedCB = 3;
    // NEd is the sum printed at B14 and B32: 960 + 0 + 30 + 10.13 = 1000.13, shown as 1000.1 kN.
    st.Ww = 0, st.Wb = 30, st.Wp = 10.13f, st.NEd1 = st.NEd = 1000.1f;
    // These match B9 and B10: 100 x 2412.7/(450 x 600) = 0.894 and 0.89/25 = 0.0356, printed as
    // 0.89% and 0.036.
    st.AscProvided = 2412.7f, st.Pc = 0.89f, st.PcFck = 0.036f;
    // NRatioZ starts at 0.15, which differs from the 0.148 the report recomputes (1000 x
    // 1000.1/(25 x 600 x 450)) and stores back. The difference lets CaseI1 see the write and
    // FailuresKeepTheStoredValueAndGoOn see the old value survive.
    st.NRatioX = 0.15f, st.NRatioZ = 0.15f;
    // SlenX 3 sits on the edge of the pedestal branch (λx ≤ 3), and SlenZ 4 falls in the
    // short-column range 3 < λ ≤ 12. The class names are set to agree with those branches.
    st.SlenX = 3, st.SlenZ = 4, st.SlenMax = 4, st.MemClassX = "pedestal", st.MemClassZ = "short column";
    st.EminX = 23, st.EminZ = 20, st.EminXSlen = 0, st.EminZSlen = 0;
    // These are the base moments printed at B21 and B40: 1 + 6 x 1.5 = 10 and 3 + 18 x 1.5 = 30
    // kNm. In these non-slender cases Mc takes the larger of each and the minimum moments 23 and
    // 20.
    st.MbX = 10, st.MbZ = 30;
    st.DPrime = 48, st.DPrimeRatioX = 0.1f, st.DPrimeRatioZ = 0.1f;
    // Chart coefficients behind B28 and CB3 B5: 0.09 x 25 x 450 x 600²/10⁶ = 364.5 and 0.095 x 25
    // x 600 x 450²/10⁶ = 288.56 kNm.
    st.ChartNameX = st.ChartNameZ = "Chart44", st.ChartMX = 0.09f, st.ChartMZ = 0.095f;
    st.MRdX = 364.5f, st.MRdZ = 288.56f;
    // Ac = 270000 - 2412.7 = 267587, and (0.45 x 25 x 267587 + 0.75 x 415 x 2412.7)/1000 = 3761.3
    // kN at C12. The ratio 1000.1/3761.32 = 0.266 is printed as 0.27.
    st.Ag = 270000, st.AcNetComp = 267587, st.PuComp = 3761.32f, st.FuyPuComp = 0.27f, st.AlphaNComp = 1.11f;
    // MucRatioX is 23/364.5 = 0.063 and MucRatioZ is 30/288.56 = 0.104, printed 0.1. The OK/NOT OK
    // verdict at CB3 B17 follows InterSumComp, so a test can flip it by changing that field alone.
    st.MEdX = 23, st.MEdZ = 30, st.MucRatioX = 0.063f, st.MucRatioZ = 0.1f, st.InterSumComp = 0.128f;
    // NoTenFlag 1 writes the not-applicable net-tension note at CB3 B19 and B20.
    st.NoTenFlag = 1;
}

// Members initialise after the ReportBook base, so each named sheet exists before the test body
// runs. Cells a report leaves alone still read reporttest::kSentinel.
struct IsBook : ReportBook {
    mem::MemSheet& cb1 = sentinel("Out_CB1");
    mem::MemSheet& cb2 = sentinel("Out_CB2");
    mem::MemSheet& cb3 = sentinel("Out_CB3");
};

TEST(IsCompressionReport, CaseI1) {
    IsBook b;
    engine::DesignState st;
    i1(st);
    // Screen updating is switched on first, so the final check shows WriOutCBIS leaves it on.
    b.app().setScreenUpdating(true);
    WriOutCBIS(st);

    reporttest::expectTexts(b.cb1, {{"B27", "COMP+BEN (Gov. Node/LC: 7/102; Stress increase = 0%):"}});
    EXPECT_EQ(ReportBook::changes(b.cb1).bold, std::vector<std::string>{"B27"});
    reporttest::expectTexts(
        b.cb2,
        {{"B2", "(a) Design loads adjusted for perm. stress increase & ped. end restraint (Load redn. factor = 1):"},
         {"B3", "Fx = 18/1 = 18 kN; Fy = 960/1 = 960 kN; Fz = 6/1 = 6 kN"},
         {"B4", "Mx = 1/1 = 1 kN; My = 0/1 = 0 kN; Mz = 3/1 = 3 kN"},
         {"B7", "With assumed steel viz. 12-T16 bars,"},
         {"B8", "Asc = 12 x (π x 16²/ 4) = 2412.7 mm²"},
         {"B9", " => pc = 100 Asc/ (Px.Pz) = 100 x 2412.7/ (450 x 600) = 0.89%"},
         {"B10", " => pc/ fck = 0.89/ 25 = 0.036"},
         {"B13", "(i) Axial load:"},
         {"B14", "Pc,x = Fy + Ww + Wb + Wp = 960 + 0 + 30 + 10.13 = 1000.1 kN (C)"},
         {"B15", "Puc,x = Pc,x = 1000.1 kN"},
         {"B18", "Since λx = 3 < = 3, the member is a 'pedestal' in Mx bending"},
         {"B19", " => Min. eccentricity in Mx bending, emin,x = 23 mm"},
         {"B20", "Min. (unf.) moment, Mmin,x = Pc,x.emin,x = 1000.1 x 23/ 1000 = 23 kNm"},
         {"B21", "Base moment, Mxb = Mx + Fz.Lo = 1 + 6 x 1.5 = 10 kNm"},
         {"B22", "Mc,x = Max (Mxb, Mmin,x) = Max (10, 23) = 23 kNm"},
         {"B23", "Muc,x = Mc,x = 23 kNm"},
         {"B24", "d' = clear cover + dia/ 2 = 40 + 16/ 2 = 48 mm"},
         {"B25", "d'/ Pz = 48/ 600 ~ 0.1; fy = 415 Mpa…… (Ref. Chart44 of SP:16)"},
         {"B26", "From Chart44 of SP:16 we have, for given p/ fck & Pu/ fck.b.D ratios,"},
         {"B27", "Muc,x1/ (fck.Px.Pz²) = 0.09 => Muc,x1 = 0.09 fck.Px.Pz²"},
         {"B28", " => Muc,x1 = 0.09 x 25 x 450 x 600²/ 1000,000 = 364.5 kNm"},
         {"B31", "(i) Axial load:"},
         {"B32", "Pc,z = Fy + Ww + Wb + Wp = 960 + 0 + 30 + 10.13 = 1000.1 kN (C)"},
         {"B34", " => Puc,z/ (fck.Pz.Px) = 1000 x 1000.1/ (25 x 600 x 450) = 0.148"},
         {"B36", "Since 3 < λz < = 12 (3 < 4 < = 12),"},
         {"B37", " => The member is a 'short column' in Mz bending"},
         {"B38", " => Min. eccentricity in Mz bending, emin,z = 20 mm"},
         {"B39", "Min. (unf.) moment, Mmin,z = Pc,z.emin,z = 1000.1 x 20/ 1000 = 20 kNm"},
         {"B40", "Base moment, Mzb = Mz + Fx.Lo = 3 + 18 x 1.5 = 30 kNm"},
         {"B41", "Mc,z = Max (Mzb, Mmin,z) = Max (30, 20) = 30 kNm"},
         {"B42", "Muc,z = Mc,z = 30 kNm"},
         {"B43", "d' = clear cover + dia/ 2 = 40 + 16/ 2 = 48 mm"}});
    // The report writes its recomputed ratio back into the state: 0.15 becomes 0.148.
    EXPECT_EQ(st.NRatioZ, 0.148f);
    reporttest::expectTexts(
        b.cb3,
        {{"B2", "d'/ Px = 48/ 450 ~ 0.1; fy = 415 Mpa…… (Ref. Chart44 of SP:16)"},
         {"B5", " => Muc,z1 = 0.095 x 25 x 600 x 450²/ 1000,000 = 288.56 kNm"},
         {"B9", "Acg = 600 x 450 = 270000 mm²"},
         {"B10", "Ac = Acg - Asc = 270000 - 2412.7 = 267587 mm²"},
         {"C12", " = (0.45 x 25 x 267587 + 0.75 x 415 x 2412.7)/ 1000 = 3761.32 kN"},
         {"B13", "Fuy = Pc = 1000.1 kN"},
         {"B14", "Hence, Fuy/ Pu = 1000.1/ 3761.32 = 0.27 => αn = 1.11"},
         {"B15", "Muc,x/ Muc,x1 = 23/ 364.5 = 0.063"},
         {"B17", " => (Muc,x/ Muc,x1)^αn + (Muc,z/ Muc,z1)^αn = 0.063^1.11 + 0.1^1.11 = 0.128 < = 1, OK"},
         {"B19", "TEN+BEN:"},
         {"B20", "[No pedestal is subjected to 'net' tension at its base; Hence this check is not applicable]"}});

    const auto cb2 = ReportBook::changes(b.cb2);
    // 39 cells change on Out_CB2, and B5, B11 and B29 are among those left with their existing
    // content.
    EXPECT_EQ(cb2.cells.size(), 39u) << reporttest::dump(b.cb2);
    for (const char* kept : {"B5", "B11", "B29"}) EXPECT_EQ(cb2.cells.count(kept), 0u) << kept;
    // The underline and quote-prefix lists are compared whole and in order, so an extra, missing
    // or reordered cell fails.
    EXPECT_EQ(cb2.underlined, (std::vector<std::string>{"B2", "B6", "B12", "B30"}));
    EXPECT_EQ(cb2.quotePrefixed, (std::vector<std::string>{"B9", "B10", "B16", "B19", "B34", "B37", "B38"}));
    const auto cb3 = ReportBook::changes(b.cb3);
    EXPECT_EQ(cb3.cells.size(), 17u) << reporttest::dump(b.cb3);
    for (const char* kept : {"B6", "B12", "B18"}) EXPECT_EQ(cb3.cells.count(kept), 0u) << kept;
    EXPECT_EQ(cb3.underlined, std::vector<std::string>{"B7"});
    EXPECT_EQ(cb3.quotePrefixed, (std::vector<std::string>{"C12", "B14", "B17"}));
    // swallowedSteps lists the steps whose failures were caught, one "Function/step" per line; an
    // empty string means no step failed.
    EXPECT_EQ(b.swallowedSteps(), "");
    EXPECT_TRUE(b.app().screenUpdating());
}

// The class sentence of Mx by SlenX: up to 3, up to 12, above 12.
TEST(IsCompressionReport, SlendernessBranchesOfMx) {
    // 12 itself stays a short column because the test is λ ≤ 12; 12.1 is the first slender case.
    const struct {
        float slen;
        const char* b18;
        const char* b19;
    } cases[] = {
        {3.1f, "Since 3 < λx < = 12 (3 < 3.1 < = 12), the member is a 'short column' in Mx bending",
         " => Min. eccentricity in Mx bending, emin,x = 23 mm"},
        {12, "Since 3 < λx < = 12 (3 < 12 < = 12), the member is a 'short column' in Mx bending",
         " => Min. eccentricity in Mx bending, emin,x = 23 mm"},
        {12.1f, "Since λx = 12.1 > 12, the member is a 'slender column' in Mx bending",
         " => Min. eccentricity in Mx bending, emin,x = (1.2 x 1500)2/ (2000 x 600) = 27 mm => Max (23 ,27) = 27 mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slen);
        IsBook b;
        engine::DesignState st;
        i1(st);
        st.SlenX = c.slen;
        // MemClassX is kept in step with SlenX because the report is handed both.
        st.MemClassX = c.slen > 12 ? "slender column" : "short column";
        // EminXSlen is set for every case but appears only on the slender line. The 27 printed
        // there, and in Max (23, 27), is this stored value.
        st.EminXSlen = 27;
        WriOutCBIS(st);
        reporttest::expectTexts(b.cb2, {{"B18", c.b18}, {"B19", c.b19}});
        // Slender moments are added rather than compared: 10 + 27 = 37 kNm instead of Max (10,
        // 27).
        if (c.slen > 12) {
            // The moment lines take the slender forms with the same test.
            reporttest::expectTexts(
                b.cb2, {{"B20", "Min. (unf.) moment, Mmin,x = Pc,x.emin,x = 1000.1 x 27/ 1000 = 27 kNm"},
                        {"B22", "Mc,x = Mxb + Mmin,x = 10 + 27 = 37 kNm"},
                        {"B23", "Muc,x = Mc,x = 37 kNm"}});
        }
        EXPECT_EQ(b.swallowedSteps(), "");
    }
}

// Case I2: short about LX, slender about LZ (SlenMax 14).  The Mx moment
// lines follow SlenX like the calculation; the Mz additional eccentricity
// divides by Px, the depth in the plane of Mz bending.
TEST(IsCompressionReport, CaseI2SlenderAboutLzOnly) {
    IsBook b;
    engine::DesignState st;
    i1(st);
    // I2 overrides i1's geometry. These globals persist into later tests until the next i1 call.
    gPedestalSizeX = 300;
    gPedestalSizeZ = 450;
    gPedestalLength = 2100;
    st.Kx = 1.2f, st.Kz = 2;
    st.SlenX = 5.6f, st.SlenZ = 14, st.SlenMax = 14;
    st.MemClassX = "short column", st.MemClassZ = "slender column";
    st.NEd1 = st.NEd = 500;
    st.MbX = 12.5f, st.MbZ = 8;
    // EminZSlen matches B38: (2 x 2100)²/(2000 x 300) = 17,640,000/600,000 = 29.4 mm. B39 and B41
    // then give 500 x 29.4/1000 = 14.7 and 8 + 14.7 = 22.7 kNm.
    st.EminX = st.EminZ = 20, st.EminXSlen = 11.2f, st.EminZSlen = 29.4f;
    WriOutCBIS(st);
    reporttest::expectTexts(
        b.cb2,
        {{"B18", "Since 3 < λx < = 12 (3 < 5.6 < = 12), the member is a 'short column' in Mx bending"},
         {"B20", "Min. (unf.) moment, Mmin,x = Pc,x.emin,x = 500 x 20/ 1000 = 10 kNm"},
         {"B22", "Mc,x = Max (Mxb, Mmin,x) = Max (12.5, 10) = 12.5 kNm"},
         {"B36", "Since λz = 14 > 12,"},
         {"B37", " => The member is a 'slender column' in Mz bending"},
         {"B38", " => Min. eccentricity in Mz bending, emin,z = (2 x 2100)2/ (2000 x 300) = 29.4 mm => Max (20 ,29.4) "
                 "= 29.4 mm"},
         {"B39", "Min. (unf.) moment, Mmin,z = Pc,z.emin,z = 500 x 29.4/ 1000 = 14.7 kNm"},
         {"B40", "Base moment, Mzb = Mz + Fx.Lo = 3 + 18 x 2.1 = 8 kNm"},
         {"B41", "Mc,z = Mzb + Mmin,z = 8 + 14.7 = 22.7 kNm"},
         {"B42", "Muc,z = Mc,z = 22.7 kNm"}});
    EXPECT_EQ(b.swallowedSteps(), "");
}

// A net-tension compression case: the long B13, B31 as ever; the verdict
// follows the stored sum; without the note flag B19 and B20 keep the master.
TEST(IsCompressionReport, NetTensionVerdictAndNote) {
    IsBook b;
    engine::DesignState st;
    i1(st);
    // The flag changes only B13, the Mx axial-load heading; B31 keeps the plain text.
    gAxialLoadNegative = 1;
    // 1.004 > 1 turns B17 to NOT OK, although the printed powers 0.063^1.11 and 0.1^1.11 are
    // unchanged.
    st.InterSumComp = 1.004f;
    // With NoTenFlag 0, B19 and B20 keep the sentinel, and Out_CB3 still has only B7 underlined.
    st.NoTenFlag = 0;
    WriOutCBIS(st);
    reporttest::expectTexts(
        b.cb2, {{"B13", "(i) Axial load (vertical reaction being -ve considered as '0' conservatively):"},
                {"B31", "(i) Axial load:"}});
    EXPECT_EQ(ReportBook::text(b.cb3, "B17"),
              " => (Muc,x/ Muc,x1)^αn + (Muc,z/ Muc,z1)^αn = 0.063^1.11 + 0.1^1.11 = 1.004 > 1, NOT OK");
    EXPECT_EQ(ReportBook::text(b.cb3, "B19"), reporttest::kSentinel);
    EXPECT_EQ(ReportBook::text(b.cb3, "B20"), reporttest::kSentinel);
    EXPECT_EQ(ReportBook::changes(b.cb3).underlined, std::vector<std::string>{"B7"});
}

// A ratio that cannot be worked out keeps the run's NRatioZ; a missing
// "Out_CB2" does not stop "Out_CB3".
TEST(IsCompressionReport, FailuresKeepTheStoredValueAndGoOn) {
    // The plain ReportBook has only Out_CB3 added, so the lookup of Out_CB2 fails and is logged.
    // The run still writes Out_CB3's 17 cells.
    ReportBook b;
    mem::MemSheet& cb3 = b.sentinel("Out_CB3");
    engine::DesignState st;
    i1(st);
    // Fck 0 makes the ratio 1000 x NEd/(fck.Pz.Px) divide by zero, so that step fails and NRatioZ
    // keeps its stored 0.15.
    st.Fck = 0;
    WriOutCBIS(st);
    EXPECT_EQ(st.NRatioZ, 0.15f);
    EXPECT_EQ(ReportBook::changes(cb3).cells.size(), 17u);
    const std::string log = b.swallowedSteps();
    EXPECT_NE(log.find("WriOutCBIS/NRatioZ\n"), std::string::npos) << log;
    EXPECT_NE(log.find("WriOutCBIS/Worksheets(Out_CB2)\n"), std::string::npos) << log;
}

TEST(IsCompressionReport, OnTheMasterCopies) {
    ReportBook b;
    // fromMaster copies a master sheet under the output name, so the report runs on the master
    // layout instead of sentinel cells.
    b.fromMaster("Master2", "Out_CB1");
    mem::MemSheet& cb2 = b.fromMaster("Master3", "Out_CB2");
    b.fromMaster("Master4", "Out_CB3");
    engine::DesignState st;
    i1(st);
    WriOutCBIS(st);
    EXPECT_EQ(ReportBook::text(cb2, "B22"), "Mc,x = Max (Mxb, Mmin,x) = Max (10, 23) = 23 kNm");
    EXPECT_EQ(b.swallowedSteps(), "");
}

}  // namespace
}  // namespace kb::reports
