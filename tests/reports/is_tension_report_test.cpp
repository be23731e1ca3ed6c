// The IS 456 tension and biaxial bending report, "Out_TB1" and "Out_TB2",
// for case T1; the page's entry.
#include <gtest/gtest.h>

#include "engine/chosen_design.h"
#include "engine/design_state.h"
#include "engine/input_publics.h"
#include "engine/mat_records.h"
#include "exports/entry_abi.h"
#include "reports/is_tension_report.h"
#include "reports/report_book.h"

extern "C" {
// Declared with C linkage so the test can call the exported entry points by their plain names.
// EntryOfThePage routes the page set-up through a handler and calls the report entry directly.
void fmMat_UserForm_Initialize(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_WriOutTBIS(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
}

namespace kb::reports {
namespace {

using reporttest::ReportBook;

// Case T1: I1's section (450 x 600, Lo 1500, 12 T16, fck 25, fy 415,
// cover 40, d' 48) under the tension case node 9 / LC 205 with a 33 %
// increase (factor 1.33); the compression case's factor is 1.
void t1(engine::DesignState& st) {
    // The geometry goes into globals rather than into the state. TextEdges changes gPedestalLength
    // after t1 to show that only the printed Lo follows it.
    gPedestalSizeX = 450;
    gPedestalSizeZ = 600;
    gPedestalLength = 1500;
    gCover = 40;
    gMainBarDia = 16;
    gMainBarCount = 12;
    reporttest::fillSymbols(st);
    // An ASSERT in this void helper returns only from t1, so the calling test still runs on a
    // part-filled state.
    ASSERT_TRUE(engine::ResizeDesignState(st, 2, 3));
    st.LoadRedFac = 1;
    st.GovLcIdxTB = 2;
    // Index 2 matches GovLcIdxTB, so B3 shows this 1.33 and each force line divides by it. For
    // example, 26.6/1.33 = 20 and -332.5/1.33 = -250.
    st.LoadRedFacLC(2) = 1.33f;
    st.Fck = 25, st.Fy = 415;
    st.GovNodeTB = 9, st.GovLcTB = 205, st.StrIncTB = 33;
    st.FxAbsTB = 26.6f, st.FySelTB = -332.5f, st.FzAbsTB = 13.3f, st.MxAbsTB = 6.65f, st.MyAbsTB = 0,
    st.MzAbsTB = 13.3f;
    st.FxRedTB = 20, st.FyRedTB = -250, st.FzRedTB = 10, st.MxRedTB = 5, st.MyRedTB = 0, st.MzRedTB = 10;
    // These agree with the expected lines: 12 x π x 16²/4 = 2412.7 mm², and 100 x 2412.7/(450 x
    // 600) = 0.89 %.
    st.AscProvided = 2412.7f, st.Pc = 0.89f, st.PcFck = 0.036f;
    // The sum -250 + 0 + 30 + 10.13 = -209.88 is what B15 prints with "(T)". Pt and Put hold the
    // magnitude, which B16 and B20 use.
    st.Ww = 0, st.Wb = 30, st.Wp = 10.13f, st.Pt = 209.88f, st.Put = 209.88f;
    // 1000 x 209.88/(25 x 450 x 600) = 0.031, shown as 0.03. 209.88 x 23/1000 = 4.83 is the Mmin,x
    // of B20.
    st.NRatioXTen = 0.03f, st.NRatioZTen = 0.03f, st.EminX = 23, st.EminZ = 20;
    // These are 5 + 10 x 1.5 = 20 and 10 + 20 x 1.5 = 40. Both exceed their minimum moments, so Mt
    // equals Mb.
    st.MbXTen = 20, st.MbZTen = 40, st.MtX = st.MutX = 20, st.MtZ = st.MutZ = 40;
    st.DPrime = 48, st.DPrimeRatioXTen = 0.1f, st.DPrimeRatioZTen = 0.1f;
    st.ChartNameXTen = st.ChartNameZTen = "Chart79";
    // 0.06 x 25 x 450 x 600²/1e6 = 243 and 0.065 x 25 x 600 x 450²/1e6 = 197.44, as B28 and TB2 B3
    // print them.
    st.ChartMXTen = 0.06f, st.ChartMZTen = 0.065f, st.MutX1 = 243, st.MutZ1 = 197.44f;
    // The gross area 450 x 600 less 2412.7 gives 267587 for C7. The writer prints these stored
    // results instead of working them out again.
    st.AcNetTen = 267587, st.PuTen = 3761.32f, st.FyTen = 250, st.FuyPuTen = 0.07f, st.AlphaNTen = 1;
    // 20/243 = 0.082 and 40/197.44 = 0.2. Their unrounded sum, about 0.285, is what B14 prints
    // with "< = 1, OK".
    st.MutRatioX = 0.082f, st.MutRatioZ = 0.2f, st.InterSumTen = 0.285f;
}

TEST(IsTensionReport, CaseT1) {
    ReportBook b;
    // Both sheets are sentinels, so every cell the writer leaves alone still holds "§" and
    // changes() can count exactly what was written.
    mem::MemSheet& tb1 = b.sentinel("Out_TB1");
    mem::MemSheet& tb2 = b.sentinel("Out_TB2");
    engine::DesignState st;
    t1(st);
    // Screen updating is switched on first, so the check at the end proves the writer leaves it
    // off.
    b.app().setScreenUpdating(true);
    WriOutTBIS(st);
    reporttest::expectTexts(
        tb1,
        {{"B2", "TEN+BEN (Gov. Node/LC: 9/205; Stress increase = 33%):"},
         {"B3", "(a) Design loads adjusted for perm. stress increase & ped. end restraint (Load redn. factor = 1.33):"},
         {"B4", "Fx = 26.6/1.33 = 20 kN; Fy = -332.5/1.33 = -250 kN; Fz = 13.3/1.33 = 10 kN"},
         {"B5", "Mx = 6.65/1.33 = 5 kN; My = 0/1.33 = 0 kN; Mz = 13.3/1.33 = 10 kN"},
         {"B9", "Asc = 12 x (π x 16²/4) = 2412.7 mm²"},
         {"B10", " => pc = 100 Asc/ (Px.Pz) = 100 x 2412.7/ (450 x 600) = 0.89%"},
         {"B15", "Pt,x = Fy + Ww + Wb + Wp = -250 + 0 + 30 + 10.13 = -209.88 kN (T)"},
         {"B16", "Put,x = Pt,x = 209.88 kN"},
         {"B17", " => Put,x/ (fck.Px.Pz) = 1000 x 209.88/ (25 x 450 x 600) = 0.03"},
         {"B19", "Min. eccentricity in Mx bending, emin,x = 23 mm"},
         {"B20", "Min. (unf.) moment, Mmin,x = |Pt,x|.emin,x = 209.88x23/1000 = 4.83 kNm"},
         {"B21", "Base moment, Mxb = Mx + Fz.Lo = 5 + 10 x 1.50 = 20 kNm"},
         {"B22", "Mt,x = Max (Mxb, Mmin,x) = Max (20, 4.83) = 20 kNm"},
         {"B24", "d' = clear cover + dia/ 2 = 40 + 16/ 2 = 48 mm"},
         {"B25", "d'/ Pz = 48/ 600 ~ 0.1; fy = 415 Mpa…… (Ref. Chart79 of SP:16)"},
         {"B27", "Mut,x1/ (fck.Px.Pz²) = 0.06 => Mut,x1 = 0.06 fck.Px.Pz²"},
         {"B28", " => Mut,x1 = 0.06 x 25 x 450 x 600²/ 1000,000 = 243 kNm"},
         {"B32", "Pt,z = Fy + Ww + Wb + Wp = -250 + 0 + 30 + 10.13 = -209.88 kN (T)"},
         {"B36", " => Min. eccentricity in Mz bending, emin,z = 20 mm"},
         {"B37", "Min. (unf.) moment, Mmin,z = |Pt,z|.emin,z = 209.88x20/1000 = 4.2 kNm"},
         {"B38", "Base moment, Mzb = Mz + Fx.Lo = 10 + 20 x 1.50 = 40 kNm"},
         {"B41", "d' = clear cover + dia/ 2 = 40 + 16/ 2 = 48 mm"},
         {"B42", "d'/ Px = 48/ 450 ~ 0.1; fy = 415 Mpa…… (Ref. Chart79 of SP:16)"},
         {"B43", "From Chart79 of SP:16 we have, for given p/ fck & Pu/ fck.b.D ratios,"}});
    reporttest::expectTexts(
        tb2,
        {{"B3", " => Mut,z1 = 0.065 x 25 x 600 x 450²/ 1000,000 = 197.44 kNm"},
         {"B6", "Asc = 2412.7 mm² => Ac = Acg - Asc"},
         {"C7", "= (450 x 600) - 2412.7 = 267587 mm²"},
         {"C9", " = (0.45 x 25 x 267587 + 0.75 x 415 x 2412.7)/ 1000 = 3761.32 kN"},
         {"B10", "Fuy = Fy = 250 kN"},
         {"B11", "Fuy is tensile => αn = 1"},
         {"B12", "Mut,x/ Mut,x1 = 20/ 243 = 0.082"},
         {"B14", " => (Mut,x/ Mut,x1)^αn + (Mut,z/ Mut,z1)^αn = 0.082^1 + 0.2^1 = 0.285 < = 1, OK"}});

    // 39 cells on Out_TB1 and 12 on Out_TB2 differ from the sentinel. The dump lists them when the
    // count is wrong.
    const auto c1 = ReportBook::changes(tb1);
    EXPECT_EQ(c1.cells.size(), 39u) << reporttest::dump(tb1);
    // The writer must skip these rows, which keep their "§".
    for (const char* kept : {"B6", "B12", "B29"}) EXPECT_EQ(c1.cells.count(kept), 0u) << kept;
    EXPECT_EQ(c1.bold, std::vector<std::string>{"B2"});
    EXPECT_EQ(c1.underlined, (std::vector<std::string>{"B3", "B7", "B13", "B30"}));
    EXPECT_EQ(c1.quotePrefixed, (std::vector<std::string>{"B10", "B11", "B17", "B34", "B36"}));
    const auto c2 = ReportBook::changes(tb2);
    EXPECT_EQ(c2.cells.size(), 12u) << reporttest::dump(tb2);
    EXPECT_EQ(c2.underlined, std::vector<std::string>{"B5"});
    // C7 and C9 begin with "=" or " =". They carry the quote-prefix mark, which keeps them as text
    // instead of formulas.
    EXPECT_EQ(c2.quotePrefixed, (std::vector<std::string>{"C7", "C9", "B11", "B14"}));
    // C7 begins with "=" yet stays a text.
    EXPECT_TRUE(tb2.content().value(7, 3).isString());
    // An empty string means no step of the writer raised a swallowed error.
    EXPECT_EQ(b.swallowedSteps(), "");
    EXPECT_FALSE(b.app().screenUpdating());
}

// An empty chart name leaves two blanks; Lo 600 shows "0.60"; a sum above 1
// gets its NOT OK.
TEST(IsTensionReport, TextEdges) {
    ReportBook b;
    mem::MemSheet& tb1 = b.sentinel("Out_TB1");
    mem::MemSheet& tb2 = b.sentinel("Out_TB2");
    engine::DesignState st;
    t1(st);
    // The chart name is emptied to show that B25 and B26 keep the spaces on both sides of the
    // missing name.
    st.ChartNameXTen.clear();
    // Only the printed Lo changes, to "0.60". Mxb still reads 20 because MbXTen is taken from the
    // state.
    gPedestalLength = 600;
    // A sum above 1 switches the ending to "> 1, NOT OK".
    st.InterSumTen = 1.2f;
    WriOutTBIS(st);
    reporttest::expectTexts(tb1, {{"B25", "d'/ Pz = 48/ 600 ~ 0.1; fy = 415 Mpa…… (Ref.  of SP:16)"},
                                  {"B26", "From  of SP:16 we have, for given p/ fck & Pu/ fck.b.D ratios,"},
                                  {"B21", "Base moment, Mxb = Mx + Fz.Lo = 5 + 10 x 0.60 = 20 kNm"}});
    EXPECT_EQ(ReportBook::text(tb2, "B14"),
              " => (Mut,x/ Mut,x1)^αn + (Mut,z/ Mut,z1)^αn = 0.082^1 + 0.2^1 = 1.2 > 1, NOT OK");
}

// Without "Out_TB1" the second sheet is still written; a factor index the
// arrays do not hold skips only the lines that show the factor.
TEST(IsTensionReport, FailuresGoOn) {
    // No Out_TB1 is made. The first swallowed step is the sheet lookup, and Out_TB2 still gets all
    // 12 of its cells.
    ReportBook b;
    mem::MemSheet& tb2 = b.sentinel("Out_TB2");
    engine::DesignState st;
    t1(st);
    WriOutTBIS(st);
    EXPECT_EQ(ReportBook::changes(tb2).cells.size(), 12u);
    EXPECT_EQ(b.swallowedSteps().find("WriOutTBIS/Worksheets(Out_TB1)\n"), 0u) << b.swallowedSteps();

    ReportBook c;
    mem::MemSheet& tb1 = c.sentinel("Out_TB1");
    c.sentinel("Out_TB2");
    engine::DesignState bad;
    t1(bad);
    // Index 7 lies outside the sizes given by ResizeDesignState. Only the three lines that print
    // the factor, B3 to B5, fail, and B3 keeps its sentinel.
    bad.GovLcIdxTB = 7;
    WriOutTBIS(bad);
    EXPECT_EQ(c.swallowedSteps(), "WriOutTBIS/B3\nWriOutTBIS/B4\nWriOutTBIS/B5\n");
    EXPECT_EQ(ReportBook::text(tb1, "B3"), reporttest::kSentinel);
}

// The page's public entry writes from the page's own record.
TEST(IsTensionReport, EntryOfThePage) {
    // The handler lets the host run the page's Initialize through the exported function when the
    // page "fmMat" is opened.
    ReportBook b({{"fmMat_UserForm_Initialize", [](std::vector<Variant>& args) {
                       fmMat_UserForm_Initialize(args.data(), static_cast<std::int32_t>(args.size()), nullptr);
                   }}});
    mem::MemSheet& tb1 = b.sentinel("Out_TB1");
    b.sentinel("Out_TB2");
    mem::MemUserForm& page = b.page("fmMat");
    // The page's own design record is filled through t1. The entry must then read it through the
    // page argument alone.
    auto st = engine::FindMatRecord(&page);
    ASSERT_NE(st, nullptr);
    t1(*st);
    Variant arg(static_cast<Object*>(&page));
    // One argument, the page as an object, and no result slot.
    fmMat_WriOutTBIS(&arg, 1, nullptr);
    EXPECT_EQ(ReportBook::text(tb1, "B2"), "TEN+BEN (Gov. Node/LC: 9/205; Stress increase = 33%):");
    EXPECT_EQ(b.swallowedSteps(), "");
}

// Real master copies replace the sentinels here. Their own formats must not turn the "=" line of
// C7 into a formula.
TEST(IsTensionReport, OnTheMasterCopies) {
    ReportBook b;
    b.fromMaster("Master5", "Out_TB1");
    mem::MemSheet& tb2 = b.fromMaster("Master6", "Out_TB2");
    engine::DesignState st;
    t1(st);
    WriOutTBIS(st);
    EXPECT_EQ(ReportBook::text(tb2, "C7"), "= (450 x 600) - 2412.7 = 267587 mm²");
    EXPECT_EQ(b.swallowedSteps(), "");
}

}  // namespace
}  // namespace kb::reports
