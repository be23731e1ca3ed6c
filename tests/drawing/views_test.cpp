// The general-arrangement plan and section, the reinforcement section with
// its zones for every bar-arrangement code, the zone-code rules and the
// single dimension, drawn for the fixture pedestal into a real drawing.
#include <numbers>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/error.h"
#include "drawing/callouts.h"
#include "fixtures/drawing/drawing_book.h"
#include "drawing/ga_views.h"
#include "drawing/section.h"
#include "drawing/single_dimension.h"
#include "fixtures/error_of.h"
#include "fixtures/seams/seams.h"

namespace kb {
namespace {

using namespace drawing;
using drawingtest::Entity;
using testfix::errorOf;


// Formats two doubles through snprintf into a 96-byte buffer and truncates anything longer;
// single-value formats pass 0 as the unused second argument, as in fmt(" %.0f", height, 0).
std::string fmt(const char* f, double a, double b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

// "TYPE layer" -> count.
std::map<std::string, int> countByLayer(const std::vector<Entity>& all) {
    // Keys are "TYPE layer", so "LINE P-TEXT" and "TEXT P-TEXT" are counted apart; std::map orders
    // the keys, so the comparisons below do not depend on the order the entities were written in.
    std::map<std::string, int> out;
    for (const Entity& e : all) ++out[e.type + " " + e.layer];
    return out;
}

// Texts as "text @ (x,y) h" with the style when there is one.
std::vector<std::string> texts(const std::vector<Entity>& all) {
    // Reads group 1 for the string, 10/20 for the insertion point, 40 for the height, the presence
    // of 7 for a style and 72 equal to "2" for right justification; a styled 50-high PEDESTAL at
    // (-1350,575) gives "PEDESTAL @ (-1350.000,575.000) 50 styled".
    std::vector<std::string> out;
    for (const Entity& e : all)
        if (e.type == "TEXT")
            out.push_back(e.text(1) + " @ " + fmt("(%.3f,%.3f)", e.num(10), e.num(20)) + fmt(" %.0f", e.num(40), 0) +
                          (e.has(7) ? " styled" : "") + (e.text(72) == "2" ? " right" : ""));
    return out;
}

// Keeps file order so tests can pick leaders and markers by index; each LINE of the layer becomes
// "(x1,y1)-(x2,y2)" from groups 10/20 and 11/21, to three decimals.
std::vector<std::string> lines(const std::vector<Entity>& all, const std::string& layer) {
    std::vector<std::string> out;
    for (const Entity& e : all)
        if (e.type == "LINE" && e.layer == layer)
            out.push_back(fmt("(%.3f,%.3f)", e.num(10), e.num(20)) + "-" + fmt("(%.3f,%.3f)", e.num(11), e.num(21)));
    return out;
}

// Every test using this fixture starts with mark "01" for main bars, "01s" for starter bars, mark
// number 1 and a tie bar mark count of 3, and CAD_LeaLinTex is called only after these are set.
class ViewsTest : public ::testing::Test {
protected:
    ViewsTest() {
        gMainBarMark = "01";
        gStarterBarMark = "01s";
        gMainBarMarkNumber = 1;
        gTieBarMarkCount = 3;
        CAD_LeaLinTex();
    }
    // Members are initialised before a constructor body runs, so book_ already exists when the
    // globals above are assigned.
    drawingtest::ViewsBook book_;
};

TEST_F(ViewsTest, GeneralArrangementPlan) {
    book_.open("P.dxf");
    // Taking the count before the call lets the assertion check that the plan adds exactly one
    // debug line, which names the file number in use.
    const std::size_t before = book_.app().debugLines().size();
    DXF_DraGAPla();
    ASSERT_EQ(book_.app().debugLines().size(), before + 1);
    EXPECT_EQ(book_.app().debugLines().back(), "DXF_DraGAPla using #" + std::to_string(gDXF_FileNum));
    EXPECT_GT(gDXF_FileNum, 0);
    const std::vector<Entity> all = drawingtest::openEntities();
    // The eight pedestal lines are two 400-square outlines, one centred on the origin and one on x
    // = 3500, each drawn edge by edge clockwise from its top-left corner.
    EXPECT_EQ(countByLayer(all),
              (std::map<std::string, int>{{"LINE P-PEDESTAL", 8}, {"LINE P-TEXT", 12}, {"TEXT P-TEXT", 3}}));
    EXPECT_EQ(lines(all, "P-PEDESTAL"),
              (std::vector<std::string>{
                  "(-200.000,200.000)-(200.000,200.000)", "(200.000,200.000)-(200.000,-200.000)",
                  "(200.000,-200.000)-(-200.000,-200.000)", "(-200.000,-200.000)-(-200.000,200.000)",
                  "(3300.000,200.000)-(3700.000,200.000)", "(3700.000,200.000)-(3700.000,-200.000)",
                  "(3700.000,-200.000)-(3300.000,-200.000)", "(3300.000,-200.000)-(3300.000,200.000)"}));
    // The first four P-TEXT lines are the PEDESTAL leader: tip (-100,200) on the top edge, elbow
    // (-350,550), landing to x = -1350, then two short arrowhead strokes from the tip.
    const std::vector<std::string> leaders = lines(all, "P-TEXT");
    EXPECT_EQ(
        std::vector<std::string>(leaders.begin(), leaders.begin() + 4),
        (std::vector<std::string>{"(-100.000,200.000)-(-350.000,550.000)", "(-350.000,550.000)-(-1350.000,550.000)",
                                  "(-100.000,200.000)-(-149.405,226.156)", "(-100.000,200.000)-(-108.719,255.218)"}));
    // The next four draw the GZ arrow from (500,0) to the origin, a zero-length line at the origin
    // and two strokes from (500,0) going 50 back and 25 to either side; leaders[8] is the GX line
    // from (0,500).
    EXPECT_EQ(std::vector<std::string>(leaders.begin() + 4, leaders.begin() + 8),
              (std::vector<std::string>{"(500.000,0.000)-(0.000,0.000)", "(0.000,0.000)-(0.000,0.000)",
                                        "(500.000,0.000)-(450.000,-25.000)", "(500.000,0.000)-(450.000,25.000)"}));
    EXPECT_EQ(leaders[8], "(0.000,500.000)-(0.000,0.000)");
    // PEDESTAL is the only styled text here and sits 25 above its landing at y 550; the axis
    // labels GZ and GX are 70 high against 50 for the label.
    EXPECT_EQ(texts(all), (std::vector<std::string>{"PEDESTAL @ (-1350.000,575.000) 50 styled",
                                                    "GZ @ (550.000,-30.000) 70", "GX @ (-60.000,550.000) 70"}));
    dxf::DXF_Abort();
}

// With Z size 600 and X size 500 the leader tip moves from (-100,200) to (-150,250) and the elbow
// from (-350,550) to (-400,650), while the landing stays 1000 long.
TEST_F(ViewsTest, PlanLeaderOfAWiderPedestalAndFailures) {
    gPedestalSizeZ = 600;
    gPedestalSizeX = 500;
    // The plan drawn after these two calls reflects the new sizes, as the shifted leader below
    // shows.
    CAD_SetDraPar();
    drawingtest::ViewsBook::fillCoordinates();
    book_.open("P.dxf");
    DXF_DraGAPla();
    const std::vector<std::string> leaders = lines(drawingtest::openEntities(), "P-TEXT");
    EXPECT_EQ(leaders[0], "(-150.000,250.000)-(-400.000,650.000)");
    EXPECT_EQ(leaders[1], "(-400.000,650.000)-(-1400.000,650.000)");
    // Closing the drawing here leaves no drawing open for the three steps that follow.
    dxf::DXF_Abort();

    // Without a drawing the first LINE fails; the error names the step.
    for (auto step : {&DXF_DraGAPla, &DXF_DraGASec, &DXF_DraRebSec}) {
        try {
            step();
            ADD_FAILURE() << "no error";
        } catch (const HostError& e) {
            EXPECT_EQ(e.number(), err::BadFileNumber);
            EXPECT_TRUE(e.source() == "DXF_DraGAPla" || e.source() == "DXF_DraGASec" || e.source() == "DXF_DraRebSec")
                << e.source();
        }
    }
    // A layer the writers cannot use loses no entity silently: the step ends.
    book_.open("P.dxf");
    // The entry is saved and put back after the catch so later code sees the fixture's lineweight;
    // "thick" is not a number, so the section stops with TypeMismatch.
    const std::string lineweight = gLayerLineweight[3];
    gLayerLineweight[3] = "thick";
    try {
        DXF_DraGASec();
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
        EXPECT_EQ(e.source(), "DXF_DraGASec");
    }
    gLayerLineweight[3] = lineweight;
    dxf::DXF_Abort();

    // A failed write in the middle ends the section there.
    book_.open("P.dxf");
    // The second argument is the error number the failing write raises, as e.number() equal to 61
    // below shows.
    dxf::testing::FailPair(100, 61);
    try {
        DXF_DraGASec();
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), 61);
        EXPECT_EQ(e.source(), "DXF_DraGASec");
    }
    dxf::DXF_Abort();
}

TEST_F(ViewsTest, GeneralArrangementSection) {
    book_.open("P.dxf");
    DXF_DraGASec();
    const std::vector<Entity> all = drawingtest::openEntities();
    EXPECT_EQ(countByLayer(all), (std::map<std::string, int>{{"LINE P-BLINDING", 4},
                                                             {"LINE P-PEDESTAL", 16},
                                                             {"LINE P-FOOTING", 20},
                                                             {"LINE P-TEXT", 21},
                                                             {"TEXT P-TEXT", 5}}));
    // Each view gets one blinding strip 1750 wide, x from -875 to 875, and 75 deep, y from -3450
    // to -3525; the footing's bottom line lies on the strip's top at -3450, and the second view
    // repeats all of it 3500 to the right.
    EXPECT_EQ(lines(all, "P-BLINDING"),
              (std::vector<std::string>{
                  "(-875.000,-3450.000)-(875.000,-3450.000)", "(875.000,-3525.000)-(-875.000,-3525.000)",
                  "(2625.000,-3450.000)-(4375.000,-3450.000)", "(4375.000,-3525.000)-(2625.000,-3525.000)"}));
    const std::vector<std::string> footing = lines(all, "P-FOOTING");
    EXPECT_EQ(footing[9], "(875.000,-3450.000)-(-875.000,-3450.000)");  // segment 11, the bottom
    EXPECT_EQ(footing[19], "(4375.000,-3450.000)-(2625.000,-3450.000)");
    // KICKER alone is right-justified; every label is 50 high and styled.
    EXPECT_EQ(texts(all),
              (std::vector<std::string>{
                  "PEDESTAL @ (-1450.000,-1800.000) 50 styled", "FOOTING @ (-1375.000,-2425.000) 50 styled",
                  "KICKER @ (1283.333,-2450.000) 50 styled right", "CONC. BLINDING @ (-2125.000,-3800.000) 50 styled",
                  "EL(TOC) +0.000 @ (-1325.000,-1325.000) 50 styled"}));
    // Each leader runs tip to elbow, then elbow to landing: the FOOTING leader climbs 500 at 45
    // degrees to y -2450 with its text 25 above at -2425, and the blinding leader leaves the
    // strip's lower-left corner (-875,-3525) at 45 degrees down-left.
    const std::vector<std::string> leaders = lines(all, "P-TEXT");
    EXPECT_EQ(leaders[4], "(-537.500,-2950.000)-(-1037.500,-2450.000)");
    EXPECT_EQ(leaders[5], "(-1037.500,-2450.000)-(-1375.000,-2450.000)");
    EXPECT_EQ(leaders[8], "(133.333,-2875.000)-(533.333,-2475.000)");
    EXPECT_EQ(leaders[12], "(-875.000,-3525.000)-(-1175.000,-3825.000)");
    // The level leader rises 100 from y -1450 and turns left to x -1325, where the EL(TOC) text
    // starts 25 above the landing.
    EXPECT_EQ(leaders[16], "(-700.000,-1450.000)-(-700.000,-1350.000)");
    EXPECT_EQ(leaders[17], "(-700.000,-1350.000)-(-1325.000,-1350.000)");
    EXPECT_EQ(leaders[20], "(-850.000,-1450.000)-(-400.000,-1450.000)");
    dxf::DXF_Abort();
}

TEST_F(ViewsTest, ReinforcementSectionOfTheFixture) {
    book_.open("P.dxf");
    // The empty code comes back as "B0M1T0", the code that the zone test below draws as one middle
    // zone at 150 centres.
    gBarArrangementCode = "";
    DXF_DraRebSec();
    // 394 + 1717 + 198 = 2309, and 56π ≈ 175.929 equals two quarter arcs of radius 56, matching
    // the two 90-degree arcs each bar gets below, for 2484.929 in all.
    EXPECT_NEAR(gMainBarLength, 394 + 1717 + 198 + 56 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(gMainBarLength, 2484.929, 1e-3);
    EXPECT_EQ(gBendRadius, 56);
    EXPECT_EQ(gBarArrangementCode, "B0M1T0");
    const std::vector<Entity> all = drawingtest::openEntities();
    EXPECT_EQ(countByLayer(all), (std::map<std::string, int>{{"LINE P-MAINBAR", 8},
                                                             {"ARC P-MAINBAR", 4},
                                                             {"LINE P-DIM", 16},
                                                             {"LINE P-TIES", 1},
                                                             {"CIRCLE P-TIES", 2},
                                                             {"CIRCLE P-TEXT", 1},
                                                             {"LINE P-TEXT", 14},
                                                             {"TEXT P-TEXT", 9}}));
    EXPECT_EQ(texts(all), (std::vector<std::string>{"01 @ (2973.000,-3625.000) 50", "01 @ (3927.000,-3625.000) 50",
                                                    "01 @ (3473.000,-1400.000) 50", "01 @ (3477.000,-1400.000) 50",
                                                    "01 @ (2598.000,-2025.000) 50 styled",
                                                    "T8 LINKS @ 100 C/C) @ (5525.000,-3098.000) 50 styled right",
                                                    "(5 SETS) @ (5525.000,-3198.000) 50 styled right",
                                                    "T8 LINKS @ 150 C/C) @ (4850.000,-2214.500) 50 styled right",
                                                    "(10 SETS) @ (4850.000,-2314.500) 50 styled right"}));
    // Two radius-4 circles at x 3336 and 3664, 328 apart, are joined by the single P-TIES line,
    // and the radius-12 mark circle sits midway at x 3500.
    std::vector<std::string> circles;
    for (const Entity& e : all)
        if (e.type == "CIRCLE")
            circles.push_back(fmt("(%.1f,%.1f)", e.num(10), e.num(20)) + fmt(" r%.0f", e.num(40), 0));
    EXPECT_EQ(circles,
              (std::vector<std::string>{"(3336.0,-2012.5) r4", "(3664.0,-2012.5) r4", "(3500.0,-2012.5) r12"}));
    EXPECT_EQ(lines(all, "P-TIES"), std::vector<std::string>{"(3336.000,-2012.500)-(3664.000,-2012.500)"});
    // The lower zone marker runs from y -2975 to -3271 and its arm sits at the midpoint -3123; the
    // upper one runs -1554 to -2925 with its arm at -2239.5, and its two text lines stand 25 above
    // the arm and 100 lower, at -2214.5 and -2314.5.
    const std::vector<std::string> marks = lines(all, "P-TEXT");
    EXPECT_EQ(marks[0], "(3348.000,-2050.000)-(3048.000,-2050.000)");
    EXPECT_EQ(marks[1], "(3048.000,-2050.000)-(2598.000,-2050.000)");
    EXPECT_EQ(marks[4], "(3500.000,-2975.000)-(3500.000,-3271.000)");
    EXPECT_EQ(marks[5], "(3500.000,-3123.000)-(4775.000,-3123.000)");
    EXPECT_EQ(marks[9], "(3500.000,-1554.000)-(3500.000,-2925.000)");
    EXPECT_EQ(marks[10], "(3500.000,-2239.500)-(4100.000,-2239.500)");
    EXPECT_EQ(marks[11], "(4100.000,-2239.500)-(4850.000,-2239.500)");
    // Arcs at y -3271 are the bottom bends and those at y -1554 the top ones; each spans 90
    // degrees, and the two bars mirror about x 3500 (3292 and 3708, 3404 and 3596).
    std::vector<std::string> arcs;
    for (const Entity& e : all)
        if (e.type == "ARC")
            arcs.push_back(fmt("(%.0f,%.0f)", e.num(10), e.num(20)) + fmt(" %.0f-%.0f", e.num(50), e.num(51)));
    EXPECT_EQ(arcs, (std::vector<std::string>{"(3292,-3271) 270-0", "(3404,-1554) 90-180", "(3708,-3271) 180-270",
                                              "(3596,-1554) 0-90"}));
    dxf::DXF_Abort();
}

TEST_F(ViewsTest, ReinforcementSectionWithStarterBars) {
    gStarterBars = -1;
    drawingtest::ViewsBook::fillCoordinates();
    book_.open("P.dxf");
    DXF_DraRebSec();
    // Both lengths carry a 28π term, half the fixture's 56π.
    EXPECT_NEAR(gStarterBarLength, 394 + 28 * std::numbers::pi + 1196, 1e-9);
    EXPECT_NEAR(gMainBarLength, 1321 + 28 * std::numbers::pi + 198, 1e-9);
    const std::vector<Entity> all = drawingtest::openEntities();
    const std::map<std::string, int> counts = countByLayer(all);
    // Against the fixture, starter bars add six MAINBAR lines, eight dimension lines, four P-TEXT
    // lines and five texts; marks 0, 1, 4 and 5 name the starter bars and t[8] is the starter
    // schedule text.
    EXPECT_EQ(counts.at("LINE P-MAINBAR"), 14);
    EXPECT_EQ(counts.at("ARC P-MAINBAR"), 4);
    EXPECT_EQ(counts.at("LINE P-DIM"), 16 + 8);
    EXPECT_EQ(counts.at("LINE P-TEXT"), 8 + 5 + 5);
    const std::vector<std::string> t = texts(all);
    ASSERT_EQ(t.size(), 8u + 2 + 4);
    for (int i : {0, 1, 4, 5}) EXPECT_EQ(t[i].substr(0, 4), "01s ") << i;
    for (int i : {2, 3, 6, 7}) EXPECT_EQ(t[i].substr(0, 3), "01 ") << i;
    EXPECT_EQ(t[8].substr(0, 15), "8T16-01s-LBARS ");
    // The main bars' call-out a quarter of the length below the top.
    EXPECT_EQ(t[9], "01 @ (2598.000,-1800.000) 50 styled");

    // Without starter bars the starter length keeps its value.
    gStarterBars = 0;
    // 123 is a marker value that survives only if the second drawing leaves the starter length
    // untouched; the drawing opened above is reused without reopening.
    gStarterBarLength = 123;
    drawingtest::ViewsBook::fillCoordinates();
    DXF_DraRebSec();
    EXPECT_EQ(gStarterBarLength, 123);
    dxf::DXF_Abort();
}

TEST_F(ViewsTest, PedestalZonesOfEveryCode) {
    gDesignCode = 1;  // the code stays as set
    // With lower 400 at 4 sets and upper 300 at 3 sets, B1M0T0 writes 4 sets at 100 centres and
    // B1M0T1 writes 7, the two summed, while every code with a middle zone writes 10 sets at 150.
    gLowerZoneLength = 400;
    gUpperZoneLength = 300;
    gMiddleZoneLength = 800;
    gTieSetsLowerZone = 4;
    gTieSetsUpperZone = 3;
    CAD_LeaLinTex();
    // Markers of adjacent zones are 50 apart, such as -2525 and -2575; under design code 1 the
    // empty code draws no zone marker or zone text.
    const struct {
        const char* code;
        std::vector<std::string> zones;  // marker lines of the pedestal, top to bottom
        std::vector<std::string> texts;
    } cases[] = {
        {"B0M1T0", {"-1554-2925"}, {"T8 LINKS @ 150 C/C)", "(10 SETS)"}},
        {"B1M0T0", {"-1554-2925"}, {"T8 LINKS @ 100 C/C)", "(4 SETS)"}},
        {"B1M0T1", {"-1554-2925"}, {"T8 LINKS @ 100 C/C)", "(7 SETS)"}},
        {"B1M1T0",
         {"-1554-2525", "-2575-2925"},
         {"T8 LINKS @ 150 C/C)", "(10 SETS)", "T8 LINKS @ 100 C/C)", "(4 SETS)"}},
        {"B1M1T1",
         {"-1554-1725", "-1775-2525", "-2575-2925"},
         {"T8 LINKS @ 100 C/C)", "(3 SETS)", "T8 LINKS @ 150 C/C)", "(10 SETS)", "T8 LINKS @ 100 C/C)", "(4 SETS)"}},
        {"", {}, {}},
    };
    book_.open("P.dxf");
    // Each case aborts and reopens so its entities come from a fresh drawing; the first abort
    // closes the drawing opened just before the loop.
    for (const auto& c : cases) {
        dxf::DXF_Abort();
        book_.open("P.dxf");
        gBarArrangementCode = c.code;
        DXF_DraRebSec();
        EXPECT_EQ(gBarArrangementCode, c.code);
        const std::vector<Entity> all = drawingtest::openEntities();
        std::vector<std::string> zones, zoneTexts;
        for (const Entity& e : all) {
            // Zone markers are vertical P-TEXT lines on x = 3500 that start above y -2950, which
            // leaves out the marker below the pedestal starting at -2975; zone texts are
            // right-justified texts in the same band.
            if (e.type == "LINE" && e.layer == "P-TEXT" && e.num(10) == 3500 && e.num(11) == 3500 && e.num(20) > -2950)
                zones.push_back(fmt("%.0f%.0f", e.num(20), e.num(21)));
            if (e.type == "TEXT" && e.num(20) > -2950 && e.text(72) == "2") zoneTexts.push_back(e.text(1));
        }
        EXPECT_EQ(zones, c.zones) << c.code;
        EXPECT_EQ(zoneTexts, c.texts) << c.code;
    }
    dxf::DXF_Abort();
}

TEST(ZoneCodeTest, Rules) {
    const struct {
        std::int16_t design, bracing;
        double L;
        const char* want;
    } cases[] = {
        {3, 2, 600, "B1M0T0"},  {3, 2, 1000, "B1M0T1"},   {3, 2, 1200, "B1M1T1"},   {3, 2, 601, "B1M0T1"},
        {3, 1, 600, "B1M0T0"},  {3, 1, 601, "B1M1T0"},    {5, 2, 600, "B1M0T1"},    {5, 2, 400, "B1M0T0"},
        {5, 2, 1001, "B1M1T1"}, {5, 1, 600, "B1M0T0"},    {5, 1, 700, "B1M1T0"},    {4, 1, 99999, "B0M1T0"},
        {4, 2, 1, "B0M1T0"},    {1, 2, 600, "unchanged"}, {2, 1, 600, "unchanged"}, {3, 3, 600, "unchanged"},
    };
    // With a larger dimension of 600, lower 600 and upper 400, design 3 bracing 2 goes from B1M0T0
    // at L 600 to B1M0T1 at 601 and B1M1T1 at 1200; design 4 gives B0M1T0 at every L tried, and
    // designs 1 and 2 or bracing 3 leave the string as passed.
    gLargerDimension = 600;
    gLowerZoneLength = 600;
    gUpperZoneLength = 400;
    for (const auto& c : cases) {
        gDesignCode = c.design;
        gBracingCase = c.bracing;
        gPedestalLength = c.L;
        std::string code = "unchanged";
        CAD_DimPos(code);
        EXPECT_EQ(code, c.want) << c.design << "/" << c.bracing << "/" << c.L;
    }
    double product = 0;
    // EXPECT_EQ on doubles needs the product unrounded; 56 × π/2 is the arc length of a quarter
    // circle of radius 56.
    CAD_ScaVal(56, std::numbers::pi / 2, product);
    EXPECT_EQ(product, 56 * (std::numbers::pi / 2));
    // This test has no fixture, so it resets the globals it set before later tests run.
    gDesignCode = 0;
    gBracingCase = 0;
    gPedestalLength = gLargerDimension = gLowerZoneLength = gUpperZoneLength = 0;
}

TEST_F(ViewsTest, SingleDimension) {
    const struct {
        double x1, y1, x2, y2;
        std::int16_t direction, side;
        double offset, x3, y3;
    } cases[] = {
        {0, 0, 0, 1000, 2, -1, 350, -262.5, 500},
        {0, 0, 800, 0, 1, 1, 350, 400, 350},
        {0, 0, 800, 0, 1, -1, 0, 400, 0},
        {3300, -1450, 3300, -2950, 2, -1, 350, 3037.5, -2200},
    };
    book_.open("P.dxf");
    for (const auto& c : cases) {
        gDimLineOffset = c.offset;
        DXF_DimOne(c.x1, c.y1, c.x2, c.y2, c.direction, c.side);
        const Entity e = drawingtest::openEntities().back();
        EXPECT_EQ(e.type, "DIMENSION");
        EXPECT_EQ(e.layer, "P-DIM");
        EXPECT_EQ(e.text(3), dxf::OpenedDrawing()->dimStyle);
        EXPECT_FALSE(e.has(271));
        EXPECT_NEAR(e.num(10), c.x3, 1e-9);
        EXPECT_NEAR(e.num(20), c.y3, 1e-9);
        EXPECT_NEAR(e.num(13), c.x1, 1e-9);
        EXPECT_NEAR(e.num(24), c.y2, 1e-9);
    }
    // The last case's text point lies 30 right of its dimension line, 3037.5 + 30 = 3067.5, at the
    // mid height -2200; its style name must be filled and must not be the fixed name checked next.
    const Entity last = drawingtest::openEntities().back();
    EXPECT_NEAR(last.num(11), 3067.5, 1e-9);
    EXPECT_NEAR(last.num(21), -2200, 1e-9);
    EXPECT_NE(last.text(3), "");
    EXPECT_NE(last.text(3), "DSTQuorvane");
    dxf::DXF_Abort();
    // With the drawing closed, the error names DXF_DimOne itself as its source.
    try {
        DXF_DimOne(0, 0, 0, 1000, 2, -1);
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        EXPECT_EQ(e.source(), "DXF_DimOne");
    }
}

}  // namespace
}  // namespace kb
