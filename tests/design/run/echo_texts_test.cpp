// The input echo and the design-load texts: the golden lines of the three
// codes, the cells written and left alone, the quote-prefix mark, the fonts,
// the call-out boxes and the roundings kept in the scratch fields.
#include <gtest/gtest.h>

#include <algorithm>

#include "design/run/chosen_values.h"
#include "design/run/echo_texts.h"
#include "engine/chosen_design.h"
#include "engine/design_state.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "reports/report_book.h"

namespace kb::design {
namespace {

using engine::DesignState;
using reporttest::ReportBook;

// The three call-out text boxes on the echo sheet. They are listed so the sentinel sheet carries
// them and their new texts can be read back.
constexpr const char* kEchoBoxes[] = {"txtPlaDimParX", "txtPlaDimParZ", "txtSecDimUnsLen"};

// The chosen size of a golden at (1, 1) of a state for one joint and one
// load combination, before the values are published.
struct Golden {
    DesignState s;
    // The state holds one joint and one combination, with every index set to (1, 1). Tension
    // sheets are off, and the bar and tie diameters of 16 and 8 appear in the steel lines.
    explicit Golden(std::int16_t code) {
        EXPECT_TRUE(engine::ResizeDesignState(s, 1, 1));
        reporttest::fillSymbols(s);
        gDesignCode = code;
        gDesignPI = 3.14159265358979;
        s.Orientation = 1;
        s.ChosenIdxX = s.ChosenIdxZ = 1;
        s.GovNodeIdxCB = s.GovLcIdxCB = 1;
        s.ShXNodeIdx = s.ShXLcIdx = s.ShZNodeIdx = s.ShZLcIdx = 1;
        s.NoTenFlag = 1;
        s.BarDiaCand(1, 1) = 16;
        s.TieDiaCand(1, 1) = 8;
        s.WallDen = 20;
    }
};

// EN golden: 400 x 400, Lo 3 m, fck 30, fyk 500, 4T16, T8 @ 300/175.
Golden enGolden() {
    // Code 3 is the code that EN lines and EN boxes follow in these tests.
    Golden g(3);
    DesignState& s = g.s;
    gPedestalLength = 3000;
    s.Fck = 30;
    s.Fy = 500;
    s.FyTie = 500;
    s.Kx = s.Kz = 1;
    s.LoX = s.LoZ = 3000;
    s.PxCand(1) = 400;
    s.PzCand(1) = 400;
    s.AgCand(1, 1) = 160000;
    s.IxCand(1, 1) = s.IzCand(1, 1) = 2133333333.3f;
    s.IxRadCand(1, 1) = s.IzRadCand(1, 1) = 115.47f;
    s.LamXCand(1, 1) = s.LamZCand(1, 1) = 25.98f;
    s.WpCand(1, 1) = 12;
    s.NumBarsCand(1, 1) = 4;
    s.TieSpaMidCand(1, 1) = 300;
    s.TieSpaEndCand(1, 1) = 175;
    return g;
}

// IS golden: 450 x 600, Lo 1.5 m, tie beams and walls, 12T16, T8 @ 250.
Golden isGolden(std::int16_t code = 4) {
    // Code 4 by default; the IE test passes 5.
    Golden g(code);
    DesignState& s = g.s;
    gPedestalLength = 1500;
    gCover = 40;
    s.Fck = 25;
    s.Fy = 415;
    s.FyTie = 415;
    s.Kx = s.Kz = 1.2f;
    s.PxCand(1) = 450;
    s.PzCand(1) = 600;
    s.TieBeamLenLX = 4567, s.TieBeamWidLX = 300, s.TieBeamDepLX = 450;
    s.TieBeamLenLZ = 9000, s.TieBeamWidLZ = 300, s.TieBeamDepLZ = 600;
    s.WallLenLX = 6000, s.WallThiLX = 230, s.WallHeiLX = 2700;
    s.WallLenLZ = 9000, s.WallThiLZ = 230, s.WallHeiLZ = 2700;
    s.Wb = 55.91f;
    s.Wwx = 74.52f;
    s.Wwz = 111.78f;
    s.Ww = 186.3f;
    s.WpCand(1, 1) = 10.125f;
    s.EminZRawCand(1) = 18;
    s.EminZCand(1) = 20;
    s.EminXRawCand(1) = 23;
    s.EminXCand(1) = 23;
    s.SlenXCand(1) = 3;
    s.SlenZCand(1) = 4;
    s.SlenMaxCand(1, 1) = 4;
    s.MemClassCand(1, 1) = "short column";
    s.NumBarsCand(1, 1) = 12;
    s.TieSpaMidCand(1, 1) = 250;
    s.TieSpaEndCand(1, 1) = 250;
    return g;
}

// Master1 and Master2 supply the real Out_Ech and Out_CB1 layouts. The checked lines follow from
// the state: 25 x 0.4 x 0.4 x 3 = 12 kN, 400 x 400 / 100 = 1600 cm², and 2,133,333,333 mm⁴ shown
// as 213333 cm⁴.
TEST(EchoTexts, ENGoldenOnTheRealMasters) {
    ReportBook b;
    mem::MemSheet& echo = b.fromMaster("Master1", "Out_Ech");
    mem::MemSheet& cb1 = b.fromMaster("Master2", "Out_CB1");
    Golden g = enGolden();
    PublishChosenDesign(g.s);
    WriteEchoTexts(g.s);
    reporttest::expectTexts(echo, {
        {"B25", "fck = 30 MPa => fcd = fck/ 1.50 = 20 MPa"},
        {"B26", "fyk = 500 MPa => fyd = fyk/ 1.15 = 0.87 fyk = 434.78 MPa"},
        {"B29", "Unsupported length, l = 3 m"},
        {"B34", "Dim. || to LX, Px = 400 mm"},
        {"B36", "Steel: 4-T16 (main bars) & T8 @ 300/ 175 mm c/c (lateral ties)"},
    });
    reporttest::expectTexts(cb1, {
        {"B12", "Wp = 25 Px.Pz.Lo = 25 x 0.4 x 0.4 x 3 = 12 kN"},
        {"B14", "SLENDERNESS & EFFECTIVE LENGTH:"},
        {"B16", "For bending @ LX, lox = kx. l = 1 x 3000 = 3000 mm"},
        {"B20", "A = Pz.Px = 400 x 400/ 100 = 1,600.00 cm\u00B2"},
        {"B21", "Ix = Px.Pz\u00B3/ 12 = 213333 cm\u2074; Iz = Pz.Px\u00B3/ 12 = 213333 cm\u2074"},
        {"B22", "Rad. of gyr. of uncracked conc. section @ LX, ix = \u221A(Ix/ A) = 115.5 mm"},
        {"B24", "\u03BBx = lox/ ix = 3000/ 115.5 = 25.98"},
    });
    // The call-outs take the numbers; R7 and R8 stay in Tmp1 and Tmp2.
    EXPECT_EQ(b.sheetControl("Out_Ech", "txtPlaDimParX").text(), "400");
    EXPECT_EQ(b.sheetControl("Out_Ech", "txtPlaDimParZ").text(), "400");
    EXPECT_EQ(b.sheetControl("Out_Ech", "txtSecDimUnsLen").text(), "3000");
    // The radius of gyration, 115.47, is kept rounded to one decimal, and the length of 3000 mm is
    // kept as 3 m.
    EXPECT_EQ(g.s.Tmp1, 115.5f);
    EXPECT_EQ(g.s.Tmp2, 115.5f);
    EXPECT_EQ(g.s.Tmp3, 3.0f);
    // An empty string means no write step failed silently.
    EXPECT_EQ(b.swallowedSteps(), "");
}

TEST(EchoTexts, ISGoldenWritesExactlyItsCellsFontsAndBoxes) {
    ReportBook b;
    // Sentinel sheets record only what is written to them: cells, quote prefixes, fonts and box
    // texts.
    mem::MemSheet& echo = b.sentinel("Out_Ech", {kEchoBoxes[0], kEchoBoxes[1], kEchoBoxes[2]});
    mem::MemSheet& cb1 = b.sentinel("Out_CB1");
    Golden g = isGolden();
    PublishChosenDesign(g.s);
    WriteEchoTexts(g.s);

    reporttest::expectTexts(echo, {
        {"B17", "@ LX dirn.: Length, Tlx = 4.57 m; Width, Tbx = 0.3 m; Depth, TDx = 0.45 m"},
        {"B22", "Wall density, Wd = 20 kN/m\u00B3"},
        {"B25", "fck = 25 MPa; fy (main steel) = 415 MPa; fy (lateral ties) = 415 MPa"},
        {"B26", "Concrete cover, cc = 40 mm (main steel)"},
        {"B29", "Unsupported length, Lo = 1.5 m"},
        {"B30", "Eff. length factor for bending @ LX, kx = 1.2"},
        {"B36", "Steel: 12-T16 (main bars) & T8 @ 250 mm c/c (lateral ties)"},
        {"B41", "Wbx = 25.Tlx.Tbx.TDx = 25 x 4.57 x 0.3 x 0.45 = 15.42 kN"},
        {"B43", "Wbz = 25.Tlz.Tbz.TDz = 25 x 9 x 0.3 x 0.6 = 40.5 kN"},
    });
    // The total is read from Wb, 55.91, and not summed from the rounded parts 15.42 and 40.5,
    // which would give 55.92. Wp 10.125 is shown as 10.13.
    reporttest::expectTexts(cb1, {
        {"B2", "=> Wb = Wbx + Wbz = 15.42 + 40.5 = 55.91 kN"},
        {"B6", "Wwx = Wd.Wlx.Wtx.Whx = 20 x 6 x 0.23 x 2.7 = 74.52 kN"},
        {"B12", "Wp = 25 Px.Pz.Lo = 25 x 0.45 x 0.6 x 1.5 = 10.13 kN"},
        {"B14", "SLENDERNESS & ECCENTRICITY:"},
        {"B16", "For bending @ LX, \u03BBx = k,x. Lo/ Pz = 1.2 x 1500/ 600 = 3"},
        {"B18", "Hence, \u03BBcrit = Max (3, 4) = 4 (3 < 4 < = 12... short column)"},
        {"B20", "(b) Minimum ecccentricity:"},
        {"B22", " => emin,z = Max {(1500/ 500 + 450/ 30), 20} = Max (18, 20) = 20 mm"},
        {"B25", "Hence, emin = Max (emin,z; emin,x) = Max (20, 23) = 23 mm"},
    });

    const reporttest::Changes e = ReportBook::changes(echo);
    std::vector<std::string> written;
    for (const auto& [at, v] : e.cells) written.push_back(at);
    std::vector<std::string> want;
    // Rows 15 to 43 without 23, 27, 32 and 37 make the 25 cells written. The list is sorted to
    // match the order in which changes lists them.
    for (int row = 15; row <= 43; ++row)
        if (row != 23 && row != 27 && row != 32 && row != 37) want.push_back("B" + std::to_string(row));
    std::sort(want.begin(), want.end());
    EXPECT_EQ(written, want);
    EXPECT_EQ(e.quotePrefixed, (std::vector<std::string>{"B17", "B18", "B20", "B21"}));
    EXPECT_EQ(e.bold, (std::vector<std::string>{"O2", "B4", "B38"}));
    EXPECT_EQ(e.underlined, (std::vector<std::string>{"B15", "B24", "B28", "B33", "B39"}));
    EXPECT_EQ(e.boxes.at("txtPlaDimParX"), "450");
    EXPECT_EQ(e.boxes.at("txtPlaDimParZ"), "600");
    EXPECT_EQ(e.boxes.at("txtSecDimUnsLen"), "1500");

    const reporttest::Changes c = ReportBook::changes(cb1);
    EXPECT_EQ(c.cells.size(), 20u);  // B2, B4..B9, B11, B12, B14..B18, B20..B25
    EXPECT_EQ(c.cells.count("B10") + c.cells.count("B13") + c.cells.count("B19"), 0u);
    EXPECT_EQ(c.quotePrefixed, (std::vector<std::string>{"B2", "B9", "B22", "B24"}));
    EXPECT_EQ(c.bold, (std::vector<std::string>{"B14"}));
    EXPECT_EQ(c.underlined, (std::vector<std::string>{"B4", "B11", "B15", "B20"}));
    // R4..R6 kept, then R9 in Tmp3.
    EXPECT_EQ(g.s.Tmp1, 0.45f);
    EXPECT_EQ(g.s.Tmp2, 0.6f);
    EXPECT_EQ(g.s.Tmp3, 23.0f);
    EXPECT_EQ(b.swallowedSteps(), "");
}

TEST(EchoTexts, IEGoldenSteelAndSlenderness) {
    ReportBook b;
    mem::MemSheet& echo = b.fromMaster("Master1", "Out_Ech");
    mem::MemSheet& cb1 = b.fromMaster("Master2", "Out_CB1");
    // Code 5 with eight bars, a mid spacing of 200 and every slenderness at 3.8, so the Max line
    // repeats 3.8 three times.
    Golden g = isGolden(5);
    g.s.NumBarsCand(1, 1) = 8;
    g.s.TieSpaMidCand(1, 1) = 200;
    g.s.SlenXCand(1) = g.s.SlenZCand(1) = 3.8f;
    g.s.SlenMaxCand(1, 1) = 3.8f;
    PublishChosenDesign(g.s);
    WriteEchoTexts(g.s);
    reporttest::expectTexts(echo, {{"B36", "Steel: 8-T16 (main bars) & T8 @ 200 mm c/c (lateral ties)"}});
    reporttest::expectTexts(cb1, {{"B18", "Hence, \u03BBcrit = Max (3.8, 3.8) = 3.8 (3 < 3.8 < = 12... short column)"}});
}

TEST(EchoTexts, TheSlendernessLineFollowsTheRoundedLargerSlenderness) {
    // The tail depends on the larger slenderness: 3 or less is "<= 3", above 3 up to 12 lies
    // inside, and above 12 is "> 12".
    const std::pair<float, const char*> cases[] = {
        {3.0f, " = 3 < = 3 (short column)"},
        {3.1f, " = 3.1 (3 < 3.1 < = 12... short column)"},
        {12.0f, " = 12 (3 < 12 < = 12... short column)"},
        {12.1f, " = 12.1 > 12 (short column)"},
    };
    for (const auto& [slen, tail] : cases) {
        SCOPED_TRACE(slen);
        ReportBook b;
        mem::MemSheet& cb1 = b.sentinel("Out_CB1");
        Golden g = isGolden();
        PublishChosenDesign(g.s);
        // Set after publishing, so this value replaces the published one. The Max (3, 4) part
        // still comes from the per-axis values.
        g.s.SlenMax = slen;
        WriteEchoTexts(g.s);
        EXPECT_EQ(ReportBook::text(cb1, "B18"), std::string("Hence, \u03BBcrit = Max (3, 4)") + tail);
    }
}

// 450 x 450 = 202500 mm² is shown as 2,025.00 cm² with grouping. The EN layout leaves B18, B26 and
// B27 without text, though B27 is made bold.
TEST(EchoTexts, ENAreaTakesTheGroupedFixedText) {
    ReportBook b;
    mem::MemSheet& cb1 = b.sentinel("Out_CB1");
    Golden g = enGolden();
    g.s.PxCand(1) = g.s.PzCand(1) = 450;
    g.s.AgCand(1, 1) = 202500;
    PublishChosenDesign(g.s);
    WriteEchoTexts(g.s);
    EXPECT_EQ(ReportBook::text(cb1, "B20"), "A = Pz.Px = 450 x 450/ 100 = 2,025.00 cm\u00B2");
    const reporttest::Changes c = ReportBook::changes(cb1);
    EXPECT_EQ(c.bold, (std::vector<std::string>{"B14", "B27"}));
    EXPECT_EQ(c.underlined, (std::vector<std::string>{"B4", "B11", "B15", "B19"}));
    EXPECT_EQ(c.cells.count("B18") + c.cells.count("B26") + c.cells.count("B27"), 0u);
}

// Only Out_CB1 exists. The Out_Ech writes fail and are logged in swallowedSteps, yet the CB1 lines
// are still written in full.
TEST(EchoTexts, MissingSheetsLoseOnlyTheirOwnWrites) {
    ReportBook b;
    mem::MemSheet& cb1 = b.sentinel("Out_CB1");
    Golden g = isGolden();
    PublishChosenDesign(g.s);
    WriteEchoTexts(g.s);
    EXPECT_EQ(ReportBook::text(cb1, "B12"), "Wp = 25 Px.Pz.Lo = 25 x 0.45 x 0.6 x 1.5 = 10.13 kN");
    EXPECT_NE(b.swallowedSteps().find("WriteEchoTexts/Worksheets(Out_Ech)"), std::string::npos);
}

}  // namespace
}  // namespace kb::design
