// The EN transverse-reinforcement sheet: zones, link diameter, sv,m and
// sv,e (EN 1992-1-1 9.5.3), printed from the chosen design's publics.
#include <gtest/gtest.h>

#include "engine/chosen_design.h"
#include "engine/input_publics.h"
#include "reports/en_links_report.h"
#include "reports/report_book.h"

namespace kb::reports {
namespace {

using reporttest::ReportBook;
using reporttest::TextTable;

// Case E1: 450 x 600, Lo 1800, 12 T20, T8 with 2 + 3 legs at 400/225,
// zones Ll = Lu = Lm = 600.
void setE1() {
    gPedestalSizeX = 450;
    gPedestalSizeZ = 600;
    gPedestalLength = 1800;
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
}

const TextTable kE1 = {
    {"B2", "TRANSVERSE REINFORCEMENT:"},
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

TEST(EnLinksReport, CaseE1WritesExactlyItsCellsAndFonts) {
    ReportBook b;
    mem::MemSheet& s = b.sentinel("Out_She");
    setE1();
    WriOutSheEU();
    reporttest::expectTexts(s, kE1);
    const reporttest::Changes ch = ReportBook::changes(s);
    EXPECT_EQ(ch.cells.size(), kE1.size());
    EXPECT_EQ(ch.bold, std::vector<std::string>{"B2"});
    EXPECT_EQ(ch.underlined, (std::vector<std::string>{"B12", "B21", "B34"}));
    EXPECT_EQ(ch.quotePrefixed, (std::vector<std::string>{"B32", "B36", "B39"}));
    EXPECT_EQ(b.swallowedSteps(), "");
    EXPECT_FALSE(b.app().screenUpdating());
}

// The rules print their limits and the stored design values after them.
TEST(EnLinksReport, DisplayValuesAgainstTheStoredDesign) {
    struct Case {
        const char* name;
        void (*edit)();
        TextTable want;
    };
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportBook b;
        mem::MemSheet& s = b.sentinel("Out_She");
        setE1();
        c.edit();
        WriOutSheEU();
        reporttest::expectTexts(s, c.want);
        EXPECT_EQ(b.swallowedSteps(), "");
    }
}

TEST(EnLinksReport, WithoutTheSheetNothingIsWritten) {
    ReportBook b;
    setE1();
    WriOutSheEU();
    const auto& log = b.app().swallowedErrors();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().step, "Worksheets(Out_She)");
    EXPECT_TRUE(b.user().boxes().empty());
}

TEST(EnLinksReport, OnTheSharedMaster) {
    ReportBook b;
    mem::MemSheet& s = b.fromMaster("Master7", "Out_She");
    setE1();
    WriOutSheEU();
    reporttest::expectTexts(s, kE1);
    EXPECT_EQ(b.swallowedSteps(), "");
}

}  // namespace
}  // namespace kb::reports
