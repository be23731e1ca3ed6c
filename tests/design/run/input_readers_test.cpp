// The input readers on the default workbook's pages, filled as a user
// fills them: the materials page, the design options, the dimensions, the
// EN and IS effective-length pages and the project page; blank boxes read 0
// however the previous run read them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "design/run/input_readers.h"
#include "design/run/run_start_checks.h"
#include "engine/design_state.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "fixtures/shell/default_book.h"
#include "shell/page_check_texts.h"

namespace kb::design {
namespace {

using shelltest::DefaultBookInProcess;

// Each test gets a fresh default workbook and a new design state; the readers that take only the
// state still see the values written through book, as every test below relies on.
class InputReadersTest : public ::testing::Test {
protected:
    DefaultBookInProcess book;
    // Some readers write globals such as gCover and gFootingThickness rather than fields of this
    // state, and the fixture does not reset those, so a test checks a global only after a reader
    // has written it.
    std::unique_ptr<engine::DesignState> s = std::make_unique<engine::DesignState>();

    // Writes a control's value the way a user entry would; Variant lets the one helper carry text,
    // booleans and null.
    void set(const std::string& page, const std::string& control, const Variant& v) {
        book.control(page, control).setValue(v);
    }
    void setAll(const std::string& page, const std::vector<std::pair<std::string, Variant>>& values) {
        for (const auto& [c, v] : values) set(page, c, v);
    }
    // Joins procedure and step of every logged entry, one per line; comparing the result with ""
    // shows that no reader logged and swallowed an error.
    std::string swallowed() {
        std::string out;
        for (const auto& e : ErrorLog::entries()) out += e.procedure + "/" + e.step + "\n";
        return out;
    }

    // The values the materials page's Defaults gives.
    void materialsDefaults() {
        // txtWallDen is left blank for a page with no wall, and txtRatSte holds a rate per 1000
        // kg, which MaterialsDefaults expects to read as 1 per kg.
        setAll("fmMat", {{"cmbFy", "500"},       {"cmbMinDia", "12"},     {"txtSpaMin", "75"},
                         {"txtSpaMax", "200"},   {"cmbTieFy", "500"},     {"cmbTieMinDia", "8"},
                         {"txtTieSpaMin", "100"}, {"txtTieSpaMax", "300"}, {"txtWallDen", ""},
                         {"cmbFcu", "35"},       {"txtCover", "40"},      {"txtRatCon", "65"},
                         {"txtRatSte", "1000"},  {"txtRatFor", "6"},      {"optProBOQ", true},
                         {"txtFooThi", "500"},   {"cmbFooBarDia", "20"},  {"txtFooBarCov", "75"},
                         {"chkFooStaBar", true}, {"chkCADDra", false},    {"chkCADBBS", false},
                         {"cmbPedTyp", "1"},     {"chkPdf", true},        {"chkUpdPro", true}});
    }
    // optEconomical and optCroTieNo are the set halves of their pairs, so a read of these defaults
    // gives SizingMode 2 and gCrossTies 0.
    void optionsDefaults() {
        setAll("fmDesOpt", {{"chkFx", true},          {"chkFy", true},          {"chkFz", true},
                            {"chkMx", true},          {"chkMy", true},          {"chkMz", true},
                            {"chkAllStrInc", true},   {"txtRoVPedSiz", "50"},   {"txtRoVTieSpa", "25"},
                            {"optEconomical", true},  {"cmbPedNum", "Eco"},     {"optCroTieNo", true}});
    }
    // Lengths are typed in metres; ReaDimInp stores millimetres, so 0.60 becomes 600.
    void dimensionSamples() {
        setAll("fmDimInp", {{"txtDimMinLXO", "0.60"}, {"txtDimMinLZO", "0.40"}, {"txtPedLen", "1.80"},
                            {"txtBeaLenLX", "6.00"},  {"txtBeaWidLX", "0.30"},  {"txtBeaDepLX", "0.50"},
                            {"txtWallLenLX", "6.00"}, {"txtWallThiLX", "0.23"}, {"txtWallHeiLX", "2.70"},
                            {"txtBeaLenLZ", "9.00"},  {"txtBeaWidLZ", "0.30"},  {"txtBeaDepLZ", "0.60"},
                            {"txtWallLenLZ", "9.00"}, {"txtWallThiLZ", "0.23"}, {"txtWallHeiLZ", "2.70"}});
    }
};

// Reads the whole page once at its defaults, then again over the same state after three edits, to
// show that the second read replaces values from the first.
TEST_F(InputReadersTest, MaterialsDefaults) {
    materialsDefaults();
    // Screen updating is turned on first so the check after the read shows that ReaMatInp switches
    // it off and does not turn it back on.
    book.app().setScreenUpdating(true);
    ReaMatInp(book.page("fmMat"), *s);
    EXPECT_FALSE(book.app().screenUpdating());  // and left off
    EXPECT_EQ(s->Fy, 500.0f);
    EXPECT_EQ(s->BarDiaMin, 12.0f);
    EXPECT_EQ(s->BarSpaMin, 75.0f);
    EXPECT_EQ(s->BarSpaMax, 200.0f);
    EXPECT_EQ(s->FyTie, 500.0f);
    EXPECT_EQ(s->TieDiaMin, 8.0f);
    EXPECT_EQ(s->WallDen, 0.0f);  // no wall: the box is blank
    EXPECT_EQ(s->Fck, 35.0f);
    EXPECT_EQ(gCover, 40.0);
    EXPECT_EQ(s->RateCon, 65.0f);
    // 1000 typed on the page divided by 1000 gives 1 per kg.
    EXPECT_EQ(s->RateSte, 1.0f);  // per kg from the page's rate per 1000 kg
    EXPECT_EQ(s->RateFor, 6.0f);
    EXPECT_EQ(s->BoqFlag, 1);
    EXPECT_EQ(gFootingThickness, 500.0);
    EXPECT_EQ(gFootingBarDia, 20.0);
    EXPECT_EQ(gFootingBarCover, 75.0);
    // A checked box reads -1 and an unchecked one 0, as gCADDrawing and UpdProFlag show; BoqFlag
    // instead reads 1 for the chosen option.
    EXPECT_EQ(gStarterBars, -1);
    EXPECT_EQ(gCADDrawing, 0);
    EXPECT_EQ(gCADBBS, 0);
    EXPECT_EQ(gPedestalSequenceNumber, 1);
    EXPECT_EQ(s->PdfFlag, -1);
    EXPECT_EQ(s->UpdProFlag, -1);
    EXPECT_EQ(s->TieSpaMax, 300.0f);  // the tie design keeps to it
    EXPECT_EQ(swallowed(), "");

    set("fmMat", "txtWallDen", "20");
    set("fmMat", "cmbPedTyp", "3");
    set("fmMat", "chkUpdPro", false);
    // Second read over the same state: the blank wall box now holding 20, the sequence 3 and the
    // cleared update box all replace the earlier results.
    ReaMatInp(book.page("fmMat"), *s);
    EXPECT_EQ(s->WallDen, 20.0f);
    EXPECT_EQ(gPedestalSequenceNumber, 3);
    EXPECT_EQ(s->UpdProFlag, 0);
}

// The first read stores 500, so the second read, with the bill of quantities skipped and the
// footing boxes blank, must write 0 rather than keep the old value.
TEST_F(InputReadersTest, SkippedBillOfQuantitiesReadsTheFootingAsZero) {
    materialsDefaults();
    ReaMatInp(book.page("fmMat"), *s);
    ASSERT_EQ(gFootingThickness, 500.0);
    setAll("fmMat", {{"optSkiBOQ", true}, {"txtFooThi", ""}, {"cmbFooBarDia", ""}, {"txtFooBarCov", ""}});
    ReaMatInp(book.page("fmMat"), *s);
    EXPECT_EQ(s->BoqFlag, 0);
    EXPECT_EQ(gFootingThickness, 0.0);
    EXPECT_EQ(gFootingBarDia, 0.0);
    EXPECT_EQ(gFootingBarCover, 0.0);
}

// A null check box leaves its target as the last read set it, while false still writes 0; this
// holds on both the materials and the options page.
TEST_F(InputReadersTest, NullCheckBoxesKeepTheirTargets) {
    materialsDefaults();
    ReaMatInp(book.page("fmMat"), *s);
    set("fmMat", "chkFooStaBar", Variant::null());
    set("fmMat", "chkPdf", false);
    ReaMatInp(book.page("fmMat"), *s);
    EXPECT_EQ(gStarterBars, -1);
    EXPECT_EQ(s->PdfFlag, 0);

    optionsDefaults();
    // Every include flag reads 1 here, so IncFy still being 1 after its box goes null shows the
    // value was kept, not read.
    ReaDesOpt(*s);
    set("fmDesOpt", "chkFy", Variant::null());
    set("fmDesOpt", "chkMz", false);
    ReaDesOpt(*s);
    EXPECT_EQ(s->IncFy, 1);
    EXPECT_EQ(s->IncMz, 0);
}

// SizingMode and gCrossTies are seeded with 7 so the expected 2 and 0 can only come from the
// options on the page.
TEST_F(InputReadersTest, DesignOptions) {
    optionsDefaults();
    s->SizingMode = 7;
    gCrossTies = 7;
    ReaDesOpt(*s);
    // Include flags read 1 when checked, unlike the materials page's check boxes, which read -1.
    for (std::int16_t flag : {s->IncFx, s->IncFy, s->IncFz, s->IncMx, s->IncMy, s->IncMz, s->AllStrIncFlag})
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(s->SizeStep, 50.0f);
    EXPECT_EQ(s->TieSpaStep, 25.0f);
    EXPECT_EQ(s->SizingMode, 2);
    EXPECT_EQ(s->PedNumText, "Eco");
    EXPECT_EQ(gCrossTies, 0);
    EXPECT_EQ(swallowed(), "");

    // optUniform gives SizingMode 1 and optCroTieYes gives gCrossTies 1; 62.5 is kept as typed.
    setAll("fmDesOpt", {{"txtRoVPedSiz", "62.5"}, {"cmbPedNum", "3"}, {"optUniform", true}, {"optCroTieYes", true}});
    ReaDesOpt(*s);
    EXPECT_EQ(s->SizeStep, 62.5f);  // not rounded
    EXPECT_EQ(s->PedNumText, "3");
    EXPECT_EQ(s->SizingMode, 1);
    EXPECT_EQ(gCrossTies, 1);

    // Neither option of a pair set: the targets stay.
    setAll("fmDesOpt", {{"optUniform", false}, {"optEconomical", false}, {"optCroTieNo", false},
                        {"optCroTieYes", false}});
    // With no option of either pair set, both targets keep the 1 from the previous read.
    ReaDesOpt(*s);
    EXPECT_EQ(s->SizingMode, 1);
    EXPECT_EQ(gCrossTies, 1);
}

// A replacement options page lacks chkFx and optUniform; a switch that cannot be read counts as
// set, so IncFx reads 1 and SizingMode 1 despite the seeds 0 and 2, while chkFy, present and
// false, reads 0.
TEST_F(InputReadersTest, UnreadableSwitchCountsAsSet) {
    // An options page without chkFx and optUniform.
    std::string def = "form fmDesOpt\n  width: 300\n  height: 200\n";
    for (const char* c : {"chkFy", "chkFz", "chkMx", "chkMy", "chkMz", "chkAllStrInc"})
        def += std::string("  checkbox ") + c + "\n    value: false\n";
    def += "  textbox txtRoVPedSiz\n  textbox txtRoVTieSpa\n  combobox cmbPedNum\n";
    def += "  option optEconomical\n  option optCroTieNo\n  option optCroTieYes\n";
    book.dropPage("fmDesOpt");
    book.addPage(def);
    s->IncFx = 0;
    s->SizingMode = 2;
    ReaDesOpt(*s);
    EXPECT_EQ(s->IncFx, 1);
    EXPECT_EQ(s->IncFy, 0);
    EXPECT_EQ(s->SizingMode, 1);
}

// Every length in metres is multiplied by 1000: 6.00 becomes 6000 and 0.23 becomes 230.
TEST_F(InputReadersTest, DimensionSamplesBecomeWholeMillimetres) {
    dimensionSamples();
    // A bar count and a bar diameter, which the reader stores unscaled.
    setAll("fmDimInp", {{"cmbTopNumLX", "2"}, {"cmbTopDiaLX", "16"}});
    ReaDimInp(*s);
    EXPECT_EQ(s->MinDimX, 600.0f);
    EXPECT_EQ(s->MinDimZ, 400.0f);
    EXPECT_EQ(gPedestalLength, 1800.0);
    EXPECT_EQ(s->TieBeamLenLX, 6000.0f);
    EXPECT_EQ(s->TieBeamWidLX, 300.0f);
    EXPECT_EQ(s->TieBeamDepLX, 500.0f);
    EXPECT_EQ(s->TieBeamLenLZ, 9000.0f);
    EXPECT_EQ(s->TieBeamWidLZ, 300.0f);
    EXPECT_EQ(s->TieBeamDepLZ, 600.0f);
    EXPECT_EQ(s->WallLenLX, 6000.0f);
    EXPECT_EQ(s->WallLenLZ, 9000.0f);
    EXPECT_EQ(s->WallThiLX, 230.0f);
    EXPECT_EQ(s->WallThiLZ, 230.0f);
    EXPECT_EQ(s->WallHeiLX, 2700.0f);
    EXPECT_EQ(s->WallHeiLZ, 2700.0f);
    EXPECT_EQ(s->TieBeamTopNumLX, 2);  // counts and diameters are not scaled
    EXPECT_EQ(s->TieBeamTopDiaLX, 16.0f);
    EXPECT_EQ(s->TieBeamBotNumLX, 0);  // blank while the page keeps it disabled
    EXPECT_EQ(swallowed(), "");
}

TEST_F(InputReadersTest, MetresRoundToTheNearestMillimetre) {
    struct Case {
        const char* typed;
        float minDim;
        double length;
    };
    // 1000 x 1.0005 in Single is 1000.49994 (1000 mm); the length's product
    // in Double narrowed to Single is 1000.5 (1001 mm).
    for (const Case& c : {Case{"0.4504", 450.0f, 450.0}, Case{"0.4506", 451.0f, 451.0},
                          Case{"1.0005", 1000.0f, 1001.0}, Case{"0", 0.0f, 0.0}}) {
        // SCOPED_TRACE labels any failure with the text that was typed.
        SCOPED_TRACE(c.typed);
        setAll("fmDimInp", {{"txtDimMinLXO", c.typed}, {"txtPedLen", c.typed}});
        ReaDimInp(*s);
        EXPECT_EQ(s->MinDimX, c.minDim);
        EXPECT_EQ(gPedestalLength, c.length);
    }
}

// The same presets go into the Mx and Mz boxes 1 to 7; the option chosen in each group picks which
// box's factor is read.
TEST_F(InputReadersTest, EffectiveLengthEU) {
    // The page's presets: a to e 1, 2, 0.7, 0.5, 1 (EN 1992-1-1 5.8.3.2,
    // Figure 5.7); f and g blank.
    const char* presets[] = {"1", "2", "0.7", "0.5", "1", "", ""};
    for (int i = 1; i <= 7; ++i) {
        set("fmEffLenEU", "txtELEUMx" + std::to_string(i), presets[i - 1]);
        set("fmEffLenEU", "txtELEUMz" + std::to_string(i), presets[i - 1]);
    }
    set("fmEffLenEU", "optELEUMx3", true);
    set("fmEffLenEU", "optELEUMz1", true);
    // optELEUMx3 reads box 3, "0.7"; optELEUMz1 reads box 1, "1".
    ReaEffLenEU(*s);
    EXPECT_EQ(s->EffLenCaseX, 3);
    EXPECT_EQ(s->Kx, 0.7f);
    EXPECT_EQ(s->EffLenCaseZ, 1);
    EXPECT_EQ(s->Kz, 1.0f);
    EXPECT_EQ(swallowed(), "");

    set("fmEffLenEU", "optELEUMx6", true);
    struct Case {
        const char* typed;
        float k;
    };
    // The factor is expected at two decimals (1.234 gives 1.23 and 1.236 gives 1.24); blank text
    // and text that is not a number both read 0.
    for (const Case& c : {Case{"0.85", 0.85f}, Case{"1.234", 1.23f}, Case{"1.236", 1.24f}, Case{"", 0.0f},
                          Case{"abc", 0.0f}}) {
        SCOPED_TRACE(c.typed);
        set("fmEffLenEU", "txtELEUMx6", c.typed);
        ReaEffLenEU(*s);
        EXPECT_EQ(s->EffLenCaseX, 6);
        EXPECT_EQ(s->Kx, c.k);
    }

    // No option of a group: case 0 and factor 0, not the last run's.
    set("fmEffLenEU", "optELEUMz1", false);
    // With no Mz option set, the reader writes case 0 and factor 0 over the earlier 1 and 1.0.
    ReaEffLenEU(*s);
    EXPECT_EQ(s->EffLenCaseZ, 0);
    EXPECT_EQ(s->Kz, 0.0f);
}

TEST_F(InputReadersTest, EffectiveLengthISTable28) {
    // IS 456:2000 Table 28, recommended values for end conditions 1 to 7.
    const float table28[] = {0.65f, 0.80f, 1.00f, 1.20f, 1.50f, 2.00f, 2.00f};
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        set("fmEffLenIS", "optELFMx" + std::to_string(i), true);
        set("fmEffLenIS", "optELFMz" + std::to_string(8 - i), true);
        ReaEffLenIS(*s);
        EXPECT_EQ(s->EffLenCaseX, i);
        EXPECT_EQ(s->Kx, table28[i - 1]);
        EXPECT_EQ(s->EffLenCaseZ, 8 - i);
        EXPECT_EQ(s->Kz, table28[7 - i]);
    }
    EXPECT_EQ(swallowed(), "");
}

// Texts keep their spaces, chkYesNo2 checked reads -1, and revision 1, left untouched, reads 0.
TEST_F(InputReadersTest, ProjectInformation) {
    setAll("fmProInf", {{"txtCliNam", " Client "}, {"txtProNum", "PN-7"}, {"txtLocGri", "A/1"},
                        {"chkYesNo2", true},       {"txtRevNum2", "1"},  {"txtPreBy2", "AB"},
                        {"txtCheDat2", "2024-05-01"}});
    struct Case {
        const char* typed;
        const char* designation;
    };
    // A blank designation reads "P0", but a single space is not blank and is kept as typed.
    for (const Case& c : {Case{"", "P0"}, Case{" ", " "}, Case{"P-12", "P-12"}}) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        set("fmProInf", "txtMemDes", c.typed);
        ReaProInf();
        EXPECT_EQ(gMemberDesignation, c.designation);
    }
    EXPECT_EQ(gClientName, " Client ");  // texts as typed
    EXPECT_EQ(gProjectNumber, "PN-7");
    EXPECT_EQ(gLocationGrid, "A/1");
    EXPECT_EQ(gRevision2Used, -1);
    EXPECT_EQ(gRevision2Number, 1);
    EXPECT_EQ(gRevision2PreparedBy, "AB");
    EXPECT_EQ(gRevision2CheckedDate, "2024-05-01");
    EXPECT_EQ(gRevision1Used, 0);
    EXPECT_EQ(gRevision1Number, 0);
    EXPECT_EQ(swallowed(), "");

    // Revision numbers are 16-bit integers, halves to even; a box that is not
    // a number reads 0.
    for (const auto& [typed, number] : std::vector<std::pair<const char*, int>>{{"2.5", 2}, {"3.5", 4}, {"x", 0}}) {
        SCOPED_TRACE(typed);
        set("fmProInf", "txtRevNum1", typed);
        ReaProInf();
        EXPECT_EQ(gRevision1Number, number);
    }
}

// The first full read has values and passes the start checks; after several boxes are blanked, a
// second read must give 0 for each of them, while the LZ boxes left alone keep 9000.
TEST_F(InputReadersTest, BlankBoxesReadZeroAfterARunThatHadValues) {
    materialsDefaults();
    optionsDefaults();
    dimensionSamples();
    set("fmProInf", "txtRevNum3", "2");
    set("fmAxe", "optAxe1", true);
    set("fmEffLenIS", "optELFMx3", true);
    set("fmEffLenIS", "optELFMz3", true);
    gDesignCode = 4;
    s->Orientation = 1;
    // The readers run in a fixed order; only the materials reader takes its page as an argument.
    const auto readAll = [&] {
        ReaProInf();
        ReaEffLenIS(*s);
        ReaDesOpt(*s);
        ReaDimInp(*s);
        ReaMatInp(book.page("fmMat"), *s);
    };
    readAll();
    ASSERT_EQ(s->WallLenLX, 6000.0f);
    ASSERT_EQ(gRevision3Number, 2);
    ASSERT_TRUE(ChkDesInp(*s));

    for (const char* c : {"txtBeaLenLX", "txtBeaWidLX", "txtBeaDepLX", "txtWallLenLX", "txtWallThiLX", "txtWallHeiLX"})
        set("fmDimInp", c, "");
    // The same bill-of-quantities skip as SkippedBillOfQuantitiesReadsTheFootingAsZero, here mixed
    // with the other pages.
    setAll("fmMat", {{"optSkiBOQ", true}, {"txtFooThi", ""}, {"cmbFooBarDia", ""}, {"txtFooBarCov", ""}});
    set("fmProInf", "txtRevNum3", "");
    set("fmDesOpt", "txtRoVTieSpa", "");
    // A blank tie spacing step reads 0, and that zero is what makes ChkDesInp refuse the design
    // below.
    readAll();
    for (float v : {s->TieBeamLenLX, s->TieBeamWidLX, s->TieBeamDepLX, s->WallLenLX, s->WallThiLX, s->WallHeiLX})
        EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(s->TieBeamLenLZ, 9000.0f);
    EXPECT_EQ(gFootingThickness, 0.0);
    EXPECT_EQ(gFootingBarDia, 0.0);
    EXPECT_EQ(gFootingBarCover, 0.0);
    EXPECT_EQ(gRevision3Number, 0);
    EXPECT_EQ(s->TieSpaStep, 0.0f);

    // The queued OK answers the one message box; it has style 16, gErrorFlag is 1 afterwards, and
    // fmDesOpt is left visible.
    book.user().answer(mem::BoxAnswer::OK);
    EXPECT_FALSE(ChkDesInp(*s));
    ASSERT_EQ(book.user().boxes().size(), 1u);
    EXPECT_EQ(book.user().boxes()[0].prompt, shell::kTieSpacingStepMessage);
    EXPECT_EQ(book.user().boxes()[0].style, 16);
    EXPECT_EQ(gErrorFlag, 1);
    EXPECT_TRUE(book.page("fmDesOpt").visible());
}

}  // namespace
}  // namespace kb::design
