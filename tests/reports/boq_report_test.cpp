// The bill of quantities: the five blocks in their forms for an EN design
// with starters, an IS design with and without starters, and the frame.
#include <gtest/gtest.h>

#include "engine/chosen_design.h"
#include "engine/design_state.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "reports/boq_report.h"
#include "reports/report_book.h"

namespace kb::reports {
namespace {

using reporttest::ReportBook;

// Case E1 as the run stores it: 10 pedestals of 450 x 600, Lo 1800, 12 T20
// on starters (footing 500, bars 20, cover 75), T8 2 + 3 legs at 400/225,
// zones 600/600/600, rates 6500 per m3, 65 per kg, 450 per m2.
engine::DesignState e1() {
    // e1 sets the design globals as a side effect as well as returning the state. A test that
    // needs a different global, as the IE test does, must change it after calling e1, or e1 would
    // overwrite it.
    gDesignCode = 3;
    gNodeCount = 10;
    gPedestalSizeX = 450;
    gPedestalSizeZ = 600;
    gPedestalLength = 1800;
    // Only kTrue selects the "Case-1: With pedestal starters" block. The IE test shows that a flag
    // of 1 prints Case-2.
    gStarterBars = kTrue;
    gMainBarDia = 20;
    gMainBarCount = 12;
    gTieDia = 8;
    gDesignPI = 3.14159265358979;
    gTieSpacingMiddle = 400;
    gTieSpacingEnd = 225;
    gLowerZoneLength = 600;
    gUpperZoneLength = 600;
    gMiddleZoneLength = 600;
    // Tie sets per zone: the footing set of 3 prints in J28 and the middle set of 1 in P28. The
    // lower and upper sets add up to the end-portion count in V28 (4 + 4 = 8), and their zone
    // lengths add up to R28 (600 + 600 = "1,200").
    gTieSetsFooting = 3;
    gTieSetsLowerZone = 4;
    gTieSetsMiddleZone = 1;
    gTieSetsUpperZone = 4;
    // The state is stored as the run would leave it, so the report only formats and places it. The
    // figures agree with each other: ConVol 0.45 × 0.6 × 1.8 = 0.486, shown as "0.49" in Q7.
    // ForArea 2 × (0.45 + 0.6) × 1.8 = 3.78. SteWt 56.5 + 57.7 + 15.34143 = 129.5414. CostSel 3159
    // + 8420.192 + 1701 = 13280.19.
    engine::DesignState st;
    st.ConVol = 0.486f;
    st.ConVolTot = 4.86f;
    st.StarterStrLen = 1460;
    st.StarterBendLen = 450;
    st.StarterWt = 56.5f;
    st.StarterWtTot = 565;
    st.MainBarTopLen = 300;
    st.MainBarStrLen = 1650;
    st.MainBarBotLen = 0;
    st.MainBarWt = 57.7f;
    st.MainBarWtTot = 577;
    st.TieLen = 3240;
    st.TieWt = 15.34143f;
    st.TieWtTot = 153.4143f;
    st.ForArea = 3.78f;
    st.ForAreaTot = 37.8f;
    st.RateCon = 6500;
    st.RateSte = 65;
    st.RateFor = 450;
    st.ConCost = 3159;
    st.SteWt = 129.5414f;
    st.SteWtTot = 1295.414f;
    st.SteCost = 8420.192f;
    st.ForCost = 1701;
    st.ConCostPct = 23.78731f;
    st.SteCostPct = 63.40414f;
    st.ForCostPct = 12.80855f;
    st.CostSel = 13280.19f;
    return st;
}

// The IS case: 4 pedestals of 400 x 400, Lo 1500, 8 T16, T8 2 + 2 legs at
// 200, rates 65 / 1.0 / 6; with starters unless told otherwise.
engine::DesignState is(bool starters) {
    // Starting from e1 keeps the tie diameter, the pi value and every other global that is not
    // reassigned here.
    engine::DesignState st = e1();
    gDesignCode = 4;
    gNodeCount = 4;
    gPedestalSizeX = gPedestalSizeZ = 400;
    gPedestalLength = 1500;
    gStarterBars = starters ? kTrue : kFalse;
    gMainBarDia = 16;
    gMainBarCount = 8;
    gTieSpacingMiddle = gTieSpacingEnd = 200;
    gLowerZoneLength = gUpperZoneLength = 0;
    gMiddleZoneLength = 1500;
    gTieSetsFooting = 3;
    gTieSetsMiddleZone = 8;
    gTieSetsLowerZone = gTieSetsUpperZone = 0;
    // 0.4 × 0.4 × 1.5 = 0.24 m3. The costs follow: 0.24 × 65 = 15.6, 50.733 × 1 and 2.4 × 6 =
    // 14.4, which sum to 80.733. Times 4 pedestals that prints "323" in W43.
    st.ConVol = 0.24f;
    st.ConVolTot = 0.96f;
    st.StarterStrLen = starters ? 1260 : 0;
    st.StarterBendLen = starters ? 450 : 0;
    st.StarterWt = starters ? 21.6f : 0;
    st.StarterWtTot = starters ? 86 : 0;
    st.MainBarTopLen = 300;
    st.MainBarStrLen = starters ? 1350 : 1810;
    st.MainBarBotLen = starters ? 0 : 450;
    st.MainBarWt = starters ? 20.8f : 32.3f;
    st.MainBarWtTot = starters ? 83 : 129;
    st.TieLen = 1920;
    st.TieWt = 8.333f;
    st.TieWtTot = 33.332f;
    st.ForArea = 2.4f;
    st.ForAreaTot = 9.6f;
    st.RateCon = 65;
    st.RateSte = 1;
    st.RateFor = 6;
    st.ConCost = 15.6f;
    st.SteWt = 50.733f;
    st.SteWtTot = 202.932f;
    st.SteCost = 50.733f;
    st.ForCost = 14.4f;
    st.ConCostPct = 19.32f;
    st.SteCostPct = 62.84f;
    st.ForCostPct = 17.84f;
    st.CostSel = 80.733f;
    return st;
}

// num marks an expected stored double, and txt marks an expected displayed text.
Variant num(double x) { return Variant(x); }
Variant txt(const char* s) { return Variant(s); }

// Checks each cell by its A1 address. A text expectation is compared with the displayed text, so a
// number may stand behind it, as 0.486 does behind "0.49". A numeric expectation requires a stored
// Double.
void expectCells(const mem::MemSheet& s, const std::vector<std::pair<std::string, Variant>>& want) {
    for (const auto& [at, v] : want) {
        SCOPED_TRACE(at);
        std::int32_t r = 0, c = 0;
        // An address that does not parse ends the helper at once. An ASSERT in a void function
        // returns only from that function.
        ASSERT_TRUE(mem::parseCell(at, r, c));
        const Variant got = s.content().value(r, c);
        if (v.isString()) {
            EXPECT_EQ(ReportBook::text(s, at), v.stringValue());
        } else {
            ASSERT_EQ(got.type(), VarType::Double) << CStr(got);
            // The 1e-4 tolerance absorbs the float behind a stored value. 1.28f widened to double
            // is not exactly 1.28.
            EXPECT_NEAR(got.doubleValue(), v.doubleValue(), 1e-4);
        }
    }
}

TEST(BoqReport, CaseE1) {
    ReportBook b;
    // The sheet is prefilled with a sentinel, so a cell the report skips still reads kSentinel, as
    // the overflow test relies on.
    mem::MemSheet& s = b.sentinel("Out_BOQ");
    const engine::DesignState st = e1();
    WriOutBOQ(st);
    const std::vector<std::pair<std::string, Variant>> want = {
        {"B2", txt(kBoqTitle)},   {"B10", txt("[Case-1: With pedestal starters]")},
        {"G7", num(10)},          {"I7", num(600)},     {"L7", num(450)},     {"O7", num(1800)},
        {"Q7", txt("0.49")},      {"T7", txt("4.86")},
        {"B22", num(10)},         {"D22", num(20)},     {"F22", num(12)},     {"H22", num(1460)},
        {"J22", num(450)},        {"L22", num(56.5)},   {"N22", num(565)},    {"Q22", num(300)},
        {"S22", num(1650)},       {"U22", txt("-")},    {"W22", num(57.7)},   {"Y22", num(577)},
        {"W23", txt("114")},      {"Y23", txt("1,142")},
        {"B28", num(10)},         {"D28", num(8)},      {"F28", txt("3.24")}, {"H28", num(1.28)},
        {"J28", num(3)},          {"L28", txt("600")},  {"N28", txt("400")},  {"P28", num(1)},
        {"R28", txt("1,200")},    {"T28", txt("225")},  {"V28", num(8)},      {"X28", txt("15.3")},
        {"Z28", txt("153.4")},
        {"G34", num(10)},         {"I34", num(600)},    {"K34", num(450)},    {"M34", num(1800)},
        {"P34", txt("3.78")},     {"S34", txt("37.80")},
        {"H40", num(6500)},       {"L40", num(10)},     {"N40", txt("0.49")}, {"P40", txt("4.86")},
        {"T40", txt("3,159")},    {"W40", txt("31,590")},
        {"H41", num(65)},         {"L41", num(10)},     {"N41", txt("130")},  {"P41", txt("1,295")},
        {"T41", txt("8,420")},    {"W41", txt("84,202")},
        {"H42", num(450)},        {"L42", num(10)},     {"N42", txt("3.78")}, {"P42", txt("37.8")},
        {"T42", txt("1,701")},    {"W42", txt("17,010")},
        {"Z40", num(23.78731)},   {"Z41", num(63.40414)}, {"Z42", num(12.80855)}, {"Z43", num(100)},
        {"T43", txt("13,280")},   {"W43", txt("132,802")},
    };
    expectCells(s, want);
    // The number of changed cells must equal the number of expectations, so the report writes
    // these cells and nothing else.
    const reporttest::Changes ch = ReportBook::changes(s);
    EXPECT_EQ(ch.cells.size(), want.size());
    // B2, the title, is the only cell made bold, and no cell is underlined.
    EXPECT_EQ(ch.bold, std::vector<std::string>{"B2"});
    EXPECT_TRUE(ch.underlined.empty());
    // An empty log means no write step failed. A failure is logged as "WriOutBOQ/<cell>" plus a
    // newline.
    EXPECT_EQ(b.swallowedSteps(), "");
    // The report must leave screen updating switched off.
    EXPECT_FALSE(b.app().screenUpdating());
    // The Singles go in widened exactly.
    EXPECT_EQ(s.content().value(22, mem::columnNumber("L")).doubleValue(), static_cast<double>(56.5f));
    EXPECT_EQ(s.content().value(28, mem::columnNumber("H")).doubleValue(), static_cast<double>(1.28f));
}

// Each case uses a fresh book, so cells from the first run cannot satisfy the second.
TEST(BoqReport, IsDesignWithAndWithoutStarters) {
    {
        SCOPED_TRACE("with starters");
        ReportBook b;
        mem::MemSheet& s = b.sentinel("Out_BOQ");
        WriOutBOQ(is(true));
        // With no lower or upper zone, the end-portion cells R28, T28 and V28 show "-". L28 shows
        // the middle zone length, "1,500".
        expectCells(s, {{"B10", txt("[Case-1: With pedestal starters]")}, {"H22", num(1260)}, {"L22", num(21.6)},
                        {"N22", num(86)},   {"S22", num(1350)},  {"U22", txt("-")},     {"W22", num(20.8)},
                        {"Y22", num(83)},   {"W23", txt("42")},  {"Y23", txt("169")},   {"F28", txt("1.92")},
                        {"H28", num(0.76)}, {"J28", num(3)},     {"L28", txt("1,500")}, {"P28", num(8)},
                        {"R28", txt("-")},  {"T28", txt("-")},   {"V28", txt("-")},     {"X28", txt("8.3")},
                        {"Z28", txt("33.3")}, {"T43", txt("81")}, {"W43", txt("323")}});
        EXPECT_EQ(b.swallowedSteps(), "");
    }
    {
        SCOPED_TRACE("without starters");
        ReportBook b;
        mem::MemSheet& s = b.sentinel("Out_BOQ");
        WriOutBOQ(is(false));
        // Without starters the starter columns are zero, and the main bar gets the 450 bottom
        // length in U22 that starters otherwise take.
        expectCells(s, {{"B10", txt("[Case-2: Without pedestal starters]")}, {"H22", num(0)}, {"J22", num(0)},
                        {"L22", num(0)}, {"N22", num(0)}, {"S22", num(1810)}, {"U22", num(450)},
                        {"W22", num(32.3)}});
        EXPECT_EQ(b.swallowedSteps(), "");
    }
}

// Code 5 (IE) prints its end portions, which it prices (the confining
// hoops of the ductile detailing); a starter flag other than True counts
// as without starters.
TEST(BoqReport, IeAndTheStarterFlag) {
    ReportBook b;
    mem::MemSheet& s = b.sentinel("Out_BOQ");
    engine::DesignState st = e1();
    // Set after e1, which would otherwise reset both globals. Under code 5 the end-portion cells
    // keep their values, while the flag of 1 gives Case-2.
    gDesignCode = 5;
    gStarterBars = 1;
    WriOutBOQ(st);
    expectCells(s, {{"B10", txt("[Case-2: Without pedestal starters]")}, {"U22", num(0)}, {"R28", txt("1,200")},
                    {"T28", txt("225")}, {"V28", num(8)}});
}

// The end-portion sets add in 16 bits: an overflow skips V28 alone.
TEST(BoqReport, OverflowOfTheSetCountSkipsOnlyItsCell) {
    ReportBook b;
    mem::MemSheet& s = b.sentinel("Out_BOQ");
    engine::DesignState st = e1();
    // 30000 + 3000 = 33000, which is more than the 32767 a 16-bit signed sum holds. Only V28 keeps
    // the sentinel, and X28 is still written afterwards.
    gTieSetsLowerZone = 30000;
    gTieSetsUpperZone = 3000;
    WriOutBOQ(st);
    EXPECT_EQ(ReportBook::text(s, "V28"), reporttest::kSentinel);
    EXPECT_EQ(b.swallowedSteps(), "WriOutBOQ/V28\n");
    EXPECT_EQ(ReportBook::text(s, "X28"), "15.3");
}

TEST(BoqReport, OnTheMasterCopy) {
    ReportBook b;
    // The sheet is copied from the master, so text() returns the formatted display: 6500 reads
    // "6,500.00" and 23.78731 reads "23.79".
    mem::MemSheet& s = b.fromMaster("Master8", "Out_BOQ");
    WriOutBOQ(e1());
    EXPECT_EQ(s.range("L22")->text(), "56.5");
    EXPECT_EQ(s.range("H28")->text(), "1.28");
    EXPECT_EQ(s.range("H40")->text(), "6,500.00");
    EXPECT_EQ(s.range("Z40")->text(), "23.79");
    EXPECT_EQ(s.range("Z43")->text(), "100.00");
    EXPECT_EQ(s.range("G7")->text(), "10");
    // The bold title survives on the copied sheet too, and no step may fail there either.
    EXPECT_TRUE(s.range("B2")->fontBold());
    EXPECT_EQ(b.swallowedSteps(), "");
}

}  // namespace
}  // namespace kb::reports
