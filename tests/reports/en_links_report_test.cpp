// The EN transverse-reinforcement sheet: the shear resistance of the
// concrete VRd,c (EN 1992-1-1 6.2.2 (1)) along each direction, zones, link
// diameter, sv,m and sv,e (9.5.3), printed from the chosen design's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/chosen_design.h"
#include "engine/design_state.h"
#include "engine/input_publics.h"
#include "fixtures/reports/sheet_audit.h"
#include "reports/en_links_report.h"
#include "reports/report_book.h"

namespace kb::reports {
namespace {

using reporttest::ReportBook;
using reporttest::TextTable;

// Case E1: 450 x 600, Lo 1800, 12 T20, T8 with 2 + 3 legs at 400/225,
// zones Ll = Lu = Lm = 600.
void setE1() {
    // These globals are shared by every test, so each case calls setE1 again before its own edits.
    gPedestalSizeX = 450;
    gPedestalSizeZ = 600;
    gPedestalLength = 1800;
    // The larger dimension is Max (450, 600) = 600. This makes Ll = Min (600, 1800) = 600, Lu =
    // Min (600, 1800 - 600) = 600 and Lm = 1800 - 1200 = 600.
    gLargerDimension = 600;
    gLowerZoneLength = 600;
    gUpperZoneLength = 600;
    gMiddleZoneLength = 600;
    gMainBarDia = 20;
    gTieDia = 8;
    gTieSpacingMiddle = 400;
    gTieSpacingEnd = 225;
    gTieLegsX = 2;
    gTieLegsZ = 3;
    gCover = 40;
    gDesignPI = 3.14159265358979;
    // The LZ face count of 3 enters ρl along LX, 3 x 314.2/ (600 x 400). The LX face count of 4
    // enters ρl along LZ, 4 x 314.2/ (450 x 550).
    gBarCountLZFaces = 3;
    gBarCountLXFaces = 4;
}

// Its shear check as the design leaves it (C30, fcd 20; d' = 40 + 20/ 2):
// along LX joint 7, LC 101 (factor 1), VEd 60 under NEd 500.4 (sigma,cp
// 1.853); along LZ LC 102 (factor 1.25), VEd 80 under a tension of 120.
void setE1Shear(engine::DesignState& st) {
    // The state is sized for one node and two load combinations, so LoadRedFacLC has entries 1 and
    // 2.
    ASSERT_TRUE(engine::ResizeDesignState(st, 1, 2));
    reporttest::fillSymbols(st);
    st.Fck = 30, st.Fcd = 20;
    // The governing LC index picks the factor: 1 along LX, and 1.25 along LZ, where VEdZ = 100/
    // 1.25 = 80.
    st.LoadRedFacLC(1) = 1, st.LoadRedFacLC(2) = 1.25f;
    st.GovNodeShX = 7, st.GovLcShX = 101, st.GovLcIdxShX = 1;
    // d along LX is 450 - 40 - 20/ 2 = 400.
    st.FxAbsShX = 60, st.VEdX = 60, st.NEdShX = 500.4f, st.EffDepX = 400;
    // k = 1 + √(200/ 400) = 1.707, and σcp = 1000 x 500.4/ (450 x 600) = 1.853. The ratio shown is
    // 60/ 178.59 = 0.336.
    st.RhoLX = 0.003926991f, st.KShX = 1.7071068f, st.SigmaCpX = 1.8533334f, st.VRdcX = 178.59f;
    st.GovNodeShZ = 7, st.GovLcShZ = 102, st.GovLcIdxShZ = 2;
    st.FzAbsShZ = 100, st.VEdZ = 80, st.NEdShZ = -120, st.EffDepZ = 550;
    // A tension of 120 gives σcp = -120000/ 270000 = -0.444, and k = 1 + √(200/ 550) = 1.603.
    st.RhoLZ = 0.0050773215f, st.KShZ = 1.6030227f, st.SigmaCpZ = -0.44444445f, st.VRdcZ = 101.52f;
}

// This is the whole written content of Out_She for E1. Its size is compared with the count of
// changed cells, so no other cell may change. B20, B33 and B40 are not written.
const TextTable kE1 = {
    {"B2", "TRANSVERSE REINFORCEMENT:"},
    {"B3", "Shear @ LX dirn. (Gov. Node/LC: 7/101; VEd/ VRd,c = 60/ 178.59 = 0.336 < = 1, OK): VEd = 60/ 1 = 60 kN"},
    {"B4", "d = 450 - 40 - 20/ 2 = 400 mm; k = Min (1 + \u221A(200/ 400), 2) = 1.707; \u03C1l = Min (3 x 314.2/ "
           "(600 x 400), 0.02) = 0.00393"},
    {"B5", "NEd = 500.4 kN; \u03C3cp = Min (1000 x 500.4/ 270000, 0.2 x 20) = 1.853 MPa; vmin = 0.035 x 1.707^1.5 "
           "x \u221A30 = 0.4276 MPa"},
    {"B6", "VRd,c = (Max (0.12 x 1.707 x (100 x 0.00393 x 30)^(1/3), 0.4276) + 0.15 x 1.853) x 600 x 400/ 1000 = "
           "178.59 kN"},
    {"B7", "Shear @ LZ dirn. (Gov. Node/LC: 7/102; VEd/ VRd,c = 80/ 101.52 = 0.788 < = 1, OK): VEd = 100/ 1.25 = "
           "80 kN"},
    {"B8", "d = 600 - 40 - 20/ 2 = 550 mm; k = Min (1 + \u221A(200/ 550), 2) = 1.603; \u03C1l = Min (4 x 314.2/ "
           "(450 x 550), 0.02) = 0.00508"},
    {"B9", "NEd = -120 kN; \u03C3cp = Min (1000 x -120/ 270000, 0.2 x 20) = -0.444 MPa; vmin = 0.035 x 1.603^1.5 x "
           "\u221A30 = 0.3891 MPa"},
    {"B10", "VRd,c = (Max (0.12 x 1.603 x (100 x 0.00508 x 30)^(1/3), 0.3891) + 0.15 x -0.444) x 450 x 550/ 1000 = "
            "101.52 kN"},
    {"B11", "Transverse reinf't shall be provided in accordance with Section 9.5.3 of EN 1992-1-1:2004"},
    {"B12", "(a) Zones along the length of the pedestal:"},
    {"B13", "Lmax = Larger dim. of pedestal c/s = Max (LX, LZ) = Max (450 , 600) = 600 mm"},
    {"B14", "(i) Lower zone (above the footing slab), Ll:"},
    {"B15", "Ll = Min (Lmax, Ped length) = Min (600, 1800) = 600 mm"},
    {"B16", "(ii) Upper zone (below the tie beams), Lu:"},
    {"B17", "Lu = Min {Lmax, (Ped length - Lmax)} = Min {600, (1800 - 600)} = Min (600, 1200) = 600 mm"},
    {"B18", "(iii) Middle zone, Lm:"},
    {"B19", "Lm = Ped. length - (Lu + Ll) = 1800 - (600 + 600) = 1800 - 1200 = 600 mm"},
    {"B21", "(b) Transverse reinf't in the middle portion:"},
    {"B22", "(i) Dia. of transverse reinf't:"},
    {"B23", "Min. dia. of links is the the least of the below:"},
    {"B24", "(1) 6 mm"},
    {"B25", "(2) One quarter of the max. dia. of the longitudinal bars = 20/ 4 = 5 mm"},
    {"B26", "Provide lateral reinf't with 8 mm dia bars"},
    {"B27", "(ii) Spacing of transvers reinf't sv,m:"},
    {"B28", "sv,m is the least of the below:"},
    {"B29", "(1) 20 times the min. dia. of the longitudinal bars = 20 x 20 = 400 mm"},
    {"B30", "(2) The lesser dim. of the pedestal = Min (450, 600) = 450 mm"},
    {"B31", "(3) 400 mm"},
    {"B32", "=> sv,m = 400 mm, say 400 mm"},
    {"B34", "(c) Transverse reinf't at restrained ends:"},
    {"B35", "(i) Dia. of transverse reinf't:"},
    {"B36", "Provide lateral reinf't with 8 mm dia bars"},
    {"B37", "(ii) Spacing of transvers reinf't sv,m:"},
    {"B38", "Maximum spacing required at the mid-portion should be reduced by the factor 0.6"},
    {"B39", "=> sv,e = 0.6 x sv,m = 0.6 x 400 = 240, say 225 mm"},
    {"O41", "Provide sets of T8 @ 400mm c/c (2 legs || LX; 3 legs || LZ) for middle portion"},
    {"O42", "Provide sets of T8 @ 225mm c/c (2 legs || LX; 3 legs || LZ) for end portion(s)"},
};

// Every equation of a written sheet holds (of the listed cells only, when
// given).
void expectAddsUp(const mem::MemSheet& s, const std::vector<std::string>& only = {}) {
    // Only cells the writer changed are audited, and only those holding text.
    for (const auto& [at, v] : ReportBook::changes(s).cells) {
        if (!v.isString()) continue;
        // A non-empty list restricts the audit to those cells.
        if (!only.empty() && std::find(only.begin(), only.end(), at) == only.end()) continue;
        // Each miss is reported with its equation and the low and high bounds the audit gave its
        // two sides.
        for (const audit::Miss& m : audit::AuditText(v.stringValue()))
            ADD_FAILURE() << at << ": " << m.equation << "  [" << m.left.lo << ", " << m.left.hi << "] against ["
                          << m.right.lo << ", " << m.right.hi << "]";
    }
}

TEST(EnLinksReport, CaseE1WritesExactlyItsCellsAndFonts) {
    ReportBook b;
    mem::MemSheet& s = b.sentinel("Out_She");
    setE1();
    engine::DesignState st;
    setE1Shear(st);
    WriOutSheEU(st);
    reporttest::expectTexts(s, kE1);
    expectAddsUp(s);
    const reporttest::Changes ch = ReportBook::changes(s);
    EXPECT_EQ(ch.cells.size(), kE1.size());
    // B2, the sheet title, is the only bold cell.
    EXPECT_EQ(ch.bold, std::vector<std::string>{"B2"});
    EXPECT_EQ(ch.underlined, (std::vector<std::string>{"B12", "B21", "B34"}));
    // B32, B36 and B39 are written with a quote prefix.
    EXPECT_EQ(ch.quotePrefixed, (std::vector<std::string>{"B32", "B36", "B39"}));
    EXPECT_EQ(b.swallowedSteps(), "");
    // Screen updating starts off in a new book and the writer leaves it off.
    EXPECT_FALSE(b.app().screenUpdating());
}

// The rules print their limits and the stored design values after them.
TEST(EnLinksReport, DisplayValuesAgainstTheStoredDesign) {
    struct Case {
        const char* name;
        // edit changes the globals after setE1 and before the run.
        void (*edit)();
        TextTable want;
    };
    // With 16 mm bars the limits are 16/ 4 = 4 and 20 x 16 = 320, so sv,m = Min (320, 450, 400) =
    // 320. The stored 300 follows "say", and sv,e = 0.6 x 300 = 180, say 175.
    const Case cases[] = {
        {"16 mm bars: V 320, sv,m 300, sv,e 175; B39 shows 0.6 x 300 = 180",
         [] { gMainBarDia = 16, gTieSpacingMiddle = 300, gTieSpacingEnd = 175; },
         {{"B25", "(2) One quarter of the max. dia. of the longitudinal bars = 16/ 4 = 4 mm"},
          {"B29", "(1) 20 times the min. dia. of the longitudinal bars = 20 x 16 = 320 mm"},
          {"B32", "=> sv,m = 320 mm, say 300 mm"},
          {"B39", "=> sv,e = 0.6 x sv,m = 0.6 x 300 = 180, say 175 mm"}}},
        {"25 mm bars: a quarter 6.25, twenty times 500",
         [] { gMainBarDia = 25; },
         {{"B25", "(2) One quarter of the max. dia. of the longitudinal bars = 25/ 4 = 6.25 mm"},
          {"B29", "(1) 20 times the min. dia. of the longitudinal bars = 20 x 25 = 500 mm"},
          {"B32", "=> sv,m = 400 mm, say 400 mm"}}},
        {"Lo 500 below Lmax: no upper zone, the zones as stored",
         [] { gPedestalLength = 500, gLowerZoneLength = 500, gUpperZoneLength = 0, gMiddleZoneLength = 0; },
         {{"B15", "Ll = Min (Lmax, Ped length) = Min (600, 500) = 500 mm"},
          {"B17", "Lu = 0 mm (no upper zone)"},
          {"B19", "Lm = Ped. length - (Lu + Ll) = 500 - (0 + 500) = 500 - 500 = 0 mm"}}},
        {"one restrained end: no upper zone",
         [] { gUpperZoneLength = 0, gMiddleZoneLength = 1200; },
         {{"B17", "Lu = 0 mm (no upper zone)"},
          {"B19", "Lm = Ped. length - (Lu + Ll) = 1800 - (0 + 600) = 1800 - 600 = 1200 mm"}}},
    };
    // Each case builds a fresh book and state, because edits from the previous case would
    // otherwise remain in the globals.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportBook b;
        mem::MemSheet& s = b.sentinel("Out_She");
        setE1();
        c.edit();
        engine::DesignState st;
        setE1Shear(st);
        WriOutSheEU(st);
        reporttest::expectTexts(s, c.want);
        EXPECT_EQ(b.swallowedSteps(), "");
    }
}

// The largest tie spacing of the materials page prints beside the code's
// limits; below them it is sv,m, and sv,e is the smaller of it and 0.6
// times the code's limit.  12 mm bars: the code's limit is 240.
TEST(EnLinksReport, TheTypedMaximumBesideTheCodesLimits) {
    struct Case {
        const char* name;
        // typed goes into TieSpaMax; mid and end are the stored spacings.
        float typed, mid, end;
        TextTable want;
    };
    // With 12 mm bars the code's limit is 20 x 12 = 240. When the typed maximum is below it, B39
    // shows Min (0.6 x 240, typed): Min (144, 150) = 144 or Min (144, 120) = 120. At 300, sv,m is
    // 240 and B39 keeps 0.6 x 225.
    const Case cases[] = {
        {"300: above the code's limit", 300, 225, 125,
         {{"B31", "(3) 400 mm; (4) Max. spg. of ties specified = 300 mm"},
          {"B32", "=> sv,m = 240 mm, say 225 mm"},
          {"B39", "=> sv,e = 0.6 x sv,m = 0.6 x 225 = 135, say 125 mm"}}},
        {"150: both zones within it", 150, 150, 125,
         {{"B31", "(3) 400 mm; (4) Max. spg. of ties specified = 150 mm"},
          {"B32", "=> sv,m = 150 mm, say 150 mm"},
          {"B39", "=> sv,e = Min (0.6 x 240, 150) = 144, say 125 mm"},
          {"O41", "Provide sets of T8 @ 150mm c/c (2 legs || LX; 3 legs || LZ) for middle portion"}}},
        {"120: the end zone at it too", 120, 100, 100,
         {{"B32", "=> sv,m = 120 mm, say 100 mm"}, {"B39", "=> sv,e = Min (0.6 x 240, 120) = 120, say 100 mm"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportBook b;
        mem::MemSheet& s = b.sentinel("Out_She");
        setE1();
        // The bar size and spacings are set after setE1 so they replace E1's.
        gMainBarDia = 12, gTieSpacingMiddle = c.mid, gTieSpacingEnd = c.end;
        engine::DesignState st;
        setE1Shear(st);
        // TieSpaMax is set after setE1Shear, which does not assign it.
        st.TieSpaMax = c.typed;
        WriOutSheEU(st);
        reporttest::expectTexts(s, c.want);
        // Only the three cells the typed maximum changes are audited.
        expectAddsUp(s, {"B31", "B32", "B39"});
        EXPECT_EQ(b.swallowedSteps(), "");
    }
}

// The shear check prints each limit it applies and the verdict the stored
// values give; every equation holds.
TEST(EnLinksReport, ShearCheckAtItsLimits) {
    struct Case {
        const char* name;
        void (*edit)(engine::DesignState&);
        TextTable want;
    };
    // With VRd,c 0 no ratio is printed, and the verdict compares VEd with it directly. VEd 0
    // against 0 prints OK.
    const Case cases[] = {
        {"230 x 600, 10 bars on the face, NEd 1000: k 2, rho,l 0.02 and sigma,cp 0.2 fcd; VEd 170 above 166.27",
         [](engine::DesignState& st) {
             // At 230 wide, d = 230 - 50 = 180. k = 1 + √(200/ 180) = 2.05, capped at 2. ρl = 10 x
             // 314.2/ (600 x 180) = 0.029, capped at 0.02. σcp = 1000000/ 138000 = 7.25, capped at
             // 0.2 x 20 = 4.
             gPedestalSizeX = 230, gBarCountLZFaces = 10;
             st.VEdX = 170, st.FxAbsShX = 170, st.NEdShX = 1000, st.EffDepX = 180;
             // 170/ 166.27 = 1.022, which prints as NOT OK.
             st.RhoLX = 0.02f, st.KShX = 2, st.SigmaCpX = 4, st.VRdcX = 166.27f;
         },
         {{"B3", "Shear @ LX dirn. (Gov. Node/LC: 7/101; VEd/ VRd,c = 170/ 166.27 = 1.022 > 1, NOT OK): VEd = 170/ 1 "
                 "= 170 kN"},
          {"B4", "d = 230 - 40 - 20/ 2 = 180 mm; k = Min (1 + \u221A(200/ 180), 2) = 2; \u03C1l = Min (10 x 314.2/ "
                 "(600 x 180), 0.02) = 0.02"},
          {"B5", "NEd = 1000 kN; \u03C3cp = Min (1000 x 1000/ 138000, 0.2 x 20) = 4 MPa; vmin = 0.035 x 2^1.5 x "
                 "\u221A30 = 0.5422 MPa"},
          {"B6", "VRd,c = (Max (0.12 x 2 x (100 x 0.02 x 30)^(1/3), 0.5422) + 0.15 x 4) x 600 x 180/ 1000 = "
                 "166.27 kN"}}},
        {"no resistance to compare with: no ratio, the verdict of VEd against it",
         [](engine::DesignState& st) { st.VRdcZ = 0; },
         {{"B7", "Shear @ LZ dirn. (Gov. Node/LC: 7/102; VEd > VRd,c, NOT OK): VEd = 100/ 1.25 = 80 kN"}}},
        {"no shear and no resistance: nothing to carry",
         [](engine::DesignState& st) { st.VRdcZ = 0, st.VEdZ = 0, st.FzAbsShZ = 0; },
         {{"B7", "Shear @ LZ dirn. (Gov. Node/LC: 7/102; VEd < = VRd,c, OK): VEd = 0/ 1.25 = 0 kN"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportBook b;
        mem::MemSheet& s = b.sentinel("Out_She");
        setE1();
        engine::DesignState st;
        setE1Shear(st);
        c.edit(st);
        WriOutSheEU(st);
        reporttest::expectTexts(s, c.want);
        std::vector<std::string> shown;
        // The cells each case lists are collected so that only those are audited.
        for (const auto& [at, text] : c.want) shown.push_back(at);
        expectAddsUp(s, shown);
    }
}

TEST(EnLinksReport, WithoutTheSheetNothingIsWritten) {
    ReportBook b;
    setE1();
    engine::DesignState st;
    setE1Shear(st);
    // Without Out_She the first logged step is the sheet look-up.
    WriOutSheEU(st);
    const auto& log = b.app().swallowedErrors();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().step, "Worksheets(Out_She)");
    // Nothing is shown to the user when the sheet is missing.
    EXPECT_TRUE(b.user().boxes().empty());
}

TEST(EnLinksReport, OnTheSharedMaster) {
    ReportBook b;
    // The master copy must give exactly E1's texts with no step skipped.
    mem::MemSheet& s = b.fromMaster("Master7", "Out_She");
    setE1();
    engine::DesignState st;
    setE1Shear(st);
    WriOutSheEU(st);
    reporttest::expectTexts(s, kE1);
    EXPECT_EQ(b.swallowedSteps(), "");
}

}  // namespace
}  // namespace kb::reports
