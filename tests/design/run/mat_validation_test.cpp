// The materials page's validation: sixteen checks in order, bounds
// inclusive, a text that is not a number failing like one out of range, the
// two conditional checks, and only the first failure shown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "design/run/mat_validation.h"
#include "engine/publics.h"
#include "fixtures/shell/default_book.h"

namespace kb::design {
namespace {

using shelltest::DefaultBookInProcess;

// Each test starts from a fresh in-process default book. SetUp writes the page's default values,
// so every check passes until a case changes one control. A failing expectation then points to the
// one check that changed.
class MatValidationTest : public ::testing::Test {
protected:
    // The fixture owns the book, so each test gets its own pages, controls and scripted user.
    // validate() reads the message boxes that this user records.
    DefaultBookInProcess book;

    // The loop tests call this again before each case, so a value typed in one case never carries
    // into the next. txtWallDen is left empty, which passes only while no wall is ticked on the
    // dimensions page. optProBOQ is on, so the footing inputs are checked with these defaults.
    void SetUp() override {
        // The page's defaults.
        for (const auto& [c, v] : std::vector<std::pair<std::string, Variant>>{
                 {"cmbFy", "500"},       {"cmbMinDia", "12"},     {"txtSpaMin", "75"},    {"txtSpaMax", "200"},
                 {"cmbTieFy", "500"},    {"cmbTieMinDia", "8"},   {"txtTieSpaMin", "100"}, {"txtTieSpaMax", "300"},
                 {"txtWallDen", ""},     {"cmbFcu", "35"},        {"txtCover", "40"},     {"txtRatCon", "65"},
                 {"txtRatSte", "1000"},  {"txtRatFor", "6"},      {"optProBOQ", true},    {"txtFooThi", "500"},
                 {"cmbFooBarDia", "20"}, {"txtFooBarCov", "75"},  {"cmbPedTyp", "1"}})
            set("fmMat", c, v);
    }
    // Writes the value onto the control of the named page, as if the user had typed or picked it.
    // Pages other than fmMat, such as fmDimInp, can be reached the same way.
    void set(const std::string& page, const std::string& control, const Variant& v) {
        book.control(page, control).setValue(v);
    }
    // Runs the validation; the text shown, "" when every check passed.
    std::string validate() {
        // The book outlives the loop's cases, so the boxes shown so far are counted first. Only a
        // box added by this call counts as a failure.
        const std::size_t before = book.user().boxes().size();
        // Queues one OK reply, so the scripted user can answer if the validation shows a message
        // box.
        book.user().answer(mem::BoxAnswer::OK);
        // The validation sets gErrorFlag and gMessageText as well as showing the box, and the
        // checks below compare all three.
        InpVal(book.page("fmMat"));
        // No new box means every check passed. gErrorFlag must then be 0, which shows a flag left
        // at 1 by an earlier failing call is cleared.
        if (book.user().boxes().size() == before) {
            book.user().takeProblems();  // the unused answer
            EXPECT_EQ(gErrorFlag, 0);
            return "";
        }
        // The last recorded box is the one this call showed.
        const mem::BoxRecord& box = book.user().boxes().back();
        // Even when several inputs are wrong, the validation shows exactly one message.
        EXPECT_EQ(book.user().boxes().size(), before + 1) << "one message only";
        // The style and title are the same for every validation failure; only the prompt differs
        // from check to check.
        EXPECT_EQ(box.style, 16);
        EXPECT_EQ(box.title, "Quorvane Technologies");
        EXPECT_EQ(gErrorFlag, 1);
        // gMessageText must hold the same text that was shown, so code reading the global sees the
        // displayed message.
        EXPECT_EQ(CStr(gMessageText), box.prompt);
        return box.prompt;
    }
};

// The page defaults pass, and nothing is written to the error log along the way.
TEST_F(MatValidationTest, DefaultsPass) {
    EXPECT_EQ(validate(), "");
    EXPECT_TRUE(ErrorLog::entries().empty());
}

// Each case changes one control from the defaults, so only one check can fire. Bounds are
// inclusive: cmbFy 415 passes and 414 fails. Text that is not a number, such as "Fe415" or "",
// gets the same message as an out-of-range number.
TEST_F(MatValidationTest, EachCheckAtAndBeyondItsBounds) {
    struct Case {
        const char* control;
        const char* typed;
        const char* message;  // "" passes
    };
    // A value inside a range but not on the allowed list, such as cmbFy 450 or cmbFcu 22, gets the
    // List message instead of the range one. txtSpaMax 70 is within its own range but below the
    // default minimum of 75, so the order message fires. "1,000" passes as grouped thousands,
    // while "4,0" and "6,5" fail like any other non-number.
    for (const Case& c : std::vector<Case>{
             {"cmbFy", "415", ""},
             {"cmbFy", "414", kMainSteelGradeMessage},
             {"cmbFy", "400", kMainSteelGradeMessage},
             {"cmbFy", "Fe415", kMainSteelGradeMessage},
             {"cmbFy", "", kMainSteelGradeMessage},
             {"cmbMinDia", "32", ""},
             {"cmbMinDia", "33", kMainBarDiaMessage},
             {"cmbMinDia", "11", kMainBarDiaMessage},
             {"txtSpaMin", "32", ""},
             {"txtSpaMin", "150", ""},
             {"txtSpaMin", "31", kMinBarSpacingMessage},
             {"txtSpaMin", "151", kMinBarSpacingMessage},
             {"txtSpaMax", "70", kBarSpacingOrderMessage},  // below the minimum on the page
             {"txtSpaMax", "300", ""},
             {"txtSpaMax", "301", kMaxBarSpacingMessage},
             {"cmbTieFy", "abc", kTieGradeMessage},
             {"cmbTieMinDia", "16", ""},
             {"cmbTieMinDia", "7", kTieDiaMessage},
             {"txtTieSpaMin", "74", kMinTieSpacingMessage},
             {"txtTieSpaMax", "450", ""},
             {"txtTieSpaMax", "451", kMaxTieSpacingMessage},
             {"cmbFcu", "19", kConcreteGradeMessage},
             {"cmbFcu", "", kConcreteGradeMessage},
             {"txtCover", "", kCoverMessage},
             {"txtCover", "25", ""},
             {"txtCover", "76", kCoverMessage},
             {"txtRatCon", "0", ""},
             {"txtRatCon", "-1", kConcreteRateMessage},
             {"txtRatSte", "4000", ""},
             {"txtRatSte", "4001", kSteelRateMessage},
             {"txtRatSte", "0", ""},
             {"txtRatFor", "0", ""},
             {"txtRatFor", "50.5", kFormworkRateMessage},
             // The footing inputs: FootingInputsInTheirRanges.
             {"cmbPedTyp", "", kPedestalNumberMessage},
             // Only what the design charts and tables cover.
             {"cmbFy", "450", kMainSteelGradeListMessage},
             {"cmbFy", "550", ""},
             {"cmbFy", "600", kMainSteelGradeListMessage},
             {"cmbMinDia", "13", kMainBarDiaListMessage},
             {"cmbMinDia", "14", kMainBarDiaListMessage},
             {"cmbMinDia", "25", ""},
             {"cmbTieFy", "450", kTieGradeListMessage},
             {"cmbTieMinDia", "9", kTieDiaListMessage},
             {"cmbTieMinDia", "10", ""},
             {"cmbFcu", "1000", kConcreteGradeListMessage},
             {"cmbFcu", "22", kConcreteGradeListMessage},
             {"cmbFcu", "40", ""},
             {"cmbFcu", "20", ""},
             {"cmbPedTyp", "0", kPedestalNumberMessage},
             {"cmbPedTyp", "11", kPedestalNumberMessage},
             {"cmbPedTyp", "1.5", kPedestalNumberMessage},
             {"cmbPedTyp", "10", ""},
             // A comma that groups no thousands is no number.
             {"txtCover", "4,0", kCoverMessage},
             {"txtRatSte", "1,000", ""},
             {"txtRatCon", "6,5", kConcreteRateMessage},
         }) {
        // All cases share one test, so each expectation is labelled with the control and the typed
        // text.
        SCOPED_TRACE(std::string(c.control) + " '" + c.typed + "'");
        // gtest ran SetUp once before the body; calling it again restores every default that the
        // previous case changed.
        SetUp();
        set("fmMat", c.control, c.typed);
        // An expected message of "" means validate() saw no new box and gErrorFlag stayed 0.
        EXPECT_EQ(validate(), c.message);
    }
}

// The thickness must be 300 to 5000 inclusive, and the bar must come from the list 10, 12, 16, 20,
// 25, 32, 40. The cover must be at least 50 and less than half the thickness minus one bar
// diameter. With the defaults that limit is 500/2 − 20 = 230, so 229.9 passes and 230 fails.
TEST_F(MatValidationTest, FootingInputsInTheirRanges) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> typed;  // over the defaults 500, 20, 75
        std::string message;                                     // "" passes
    };
    // When the thickness itself fails, the NaN form of the message is expected. Its text gives the
    // cover limit in words instead of a number.
    const std::string thickness = FootingRangesMessage(std::nan(""));
    const std::string diameter = FootingBarDiaMessage();
    // A failing cover gets the same ranges sentence as the thickness, but carrying the computed
    // limit.
    const std::string cover = FootingRangesMessage(230.0);  // 500 / 2 - 20
    // "5,000" is read as grouped thousands and passes, while "5,00" does not. "1e9" parses but is
    // out of range. Thickness 300 with bar 40 gives a limit of 150 − 40 = 110, and 5000 with bar
    // 10 gives 2490. Thickness 501 with the default bar 20 gives 250.5 − 20 = 230.5, so 230.5
    // fails.
    for (const Case& c : std::vector<Case>{
             {{{"txtFooThi", "300"}}, ""},
             {{{"txtFooThi", "5000"}}, ""},
             {{{"txtFooThi", "5,000"}}, ""},
             {{{"txtFooThi", "299"}}, thickness},
             {{{"txtFooThi", "250"}}, thickness},
             {{{"txtFooThi", "5001"}}, thickness},
             {{{"txtFooThi", "1e9"}}, thickness},
             {{{"txtFooThi", ""}}, thickness},
             {{{"txtFooThi", "5,00"}}, thickness},
             {{{"cmbFooBarDia", "10"}}, ""},
             {{{"cmbFooBarDia", "40"}}, ""},
             {{{"cmbFooBarDia", "9"}}, diameter},
             {{{"cmbFooBarDia", "8"}}, diameter},
             {{{"cmbFooBarDia", "7"}}, diameter},
             {{{"cmbFooBarDia", "14"}}, diameter},
             {{{"cmbFooBarDia", "41"}}, diameter},
             {{{"cmbFooBarDia", "20.5"}}, diameter},
             {{{"cmbFooBarDia", ""}}, diameter},
             {{{"txtFooBarCov", "50"}}, ""},
             {{{"txtFooBarCov", "229.9"}}, ""},
             {{{"txtFooBarCov", "49"}}, cover},
             {{{"txtFooBarCov", "230"}}, cover},
             {{{"txtFooBarCov", "1e6"}}, cover},
             {{{"txtFooBarCov", ""}}, cover},
             // The cover's limit follows the thickness and the bar.
             {{{"txtFooThi", "300"}, {"cmbFooBarDia", "40"}, {"txtFooBarCov", "109"}}, ""},
             {{{"txtFooThi", "300"}, {"cmbFooBarDia", "40"}, {"txtFooBarCov", "110"}}, FootingRangesMessage(110.0)},
             {{{"txtFooThi", "5000"}, {"cmbFooBarDia", "10"}, {"txtFooBarCov", "2489"}}, ""},
             {{{"txtFooThi", "5000"}, {"cmbFooBarDia", "10"}, {"txtFooBarCov", "2490"}}, FootingRangesMessage(2490.0)},
             {{{"txtFooThi", "501"}, {"txtFooBarCov", "230.5"}}, FootingRangesMessage(230.5)},
             // The first failing input only.
             {{{"txtFooThi", "1e9"}, {"cmbFooBarDia", "9"}, {"txtFooBarCov", "1e6"}}, thickness},
             {{{"cmbFooBarDia", "9"}, {"txtFooBarCov", "1e6"}}, diameter},
         }) {
        // The trace joins every control and text of the case, because a case may type up to three
        // inputs.
        std::string trace;
        for (const auto& [control, text] : c.typed) trace += std::string(control) + " '" + text + "' ";
        SCOPED_TRACE(trace);
        // Defaults are restored first, so only the inputs listed in this case differ.
        SetUp();
        // All the inputs are typed before the single validation, so the cover limit sees the typed
        // thickness and bar.
        for (const auto& [control, text] : c.typed) set("fmMat", control, text);
        EXPECT_EQ(validate(), c.message);
    }
}

// The limit is written with thousands grouping and no decimals when it is whole, so 230.0 becomes
// "230".
TEST(MatValidationTexts, FootingSentences) {
    EXPECT_EQ(FootingRangesMessage(230.0),
              "Invalid input for BOQ & COST!\r\nThe footing thickness must be from 300 to 5,000 mm and the cover to "
              "its bars from 50 mm to less than 230 mm.");
    // Only the tail from the last " less" onward is compared. This isolates the grouped number
    // 2,490.
    const std::string grouped = FootingRangesMessage(2490.0);
    EXPECT_EQ(grouped.substr(grouped.rfind(" less")), " less than 2,490 mm.");
    EXPECT_EQ(FootingRangesMessage(std::nan("")),
              "Invalid input for BOQ & COST!\r\nThe footing thickness must be from 300 to 5,000 mm and the cover to "
              "its bars from 50 mm to less than half the thickness less one bar diameter.");
    EXPECT_EQ(FootingBarDiaMessage(),
              "Invalid input for BOQ & COST!\r\nThe footing bar diameter must be one of 10, 12, 16, 20, 25, 32 or 40 "
              "mm.");
}

// Each message constant must read exactly as written here.
TEST(MatValidationTexts, WordForWord) {
    const std::pair<const char*, const char*> texts[] = {
        {kMainSteelGradeListMessage, "Select the grade of main steel from the list: 415, 500 or 550!"},
        {kMainBarDiaListMessage, "Select the min. dia. of main bars from the list: 12, 16, 20, 25 or 32 mm!"},
        {kBarSpacingOrderMessage, "Min. bar spacing shall not exceed max. bar spacing!"},
        {kTieGradeListMessage, "Select the grade of lateral ties from the list: 415, 500 or 550!"},
        {kTieDiaListMessage, "Select the min. dia. of lateral ties from the list: 8, 10, 12 or 16 mm!"},
        {kTieSpacingOrderMessage, "Min. spg. of lateral ties shall not exceed max. spg. of lateral ties!"},
        {kConcreteGradeListMessage, "Select the concrete grade from the list: 20, 25, 30, 35 or 40!"},
    };
    // EXPECT_STREQ compares the text of the C strings; EXPECT_EQ would compare the pointers.
    for (const auto& [text, want] : texts) EXPECT_STREQ(text, want);
}

// A minimum equal to its maximum passes, and a minimum above it fails with the order message. The
// rule is the same for bar and tie spacings. In each failing case both values are inside their own
// ranges, so the order check is the one that fires.
TEST_F(MatValidationTest, MinimumSpacingsNotAboveTheirMaximums) {
    struct Case {
        const char* low;
        const char* lowText;
        const char* high;
        const char* highText;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {"txtSpaMin", "150", "txtSpaMax", "100", kBarSpacingOrderMessage},
             {"txtSpaMin", "100", "txtSpaMax", "100", ""},
             {"txtTieSpaMin", "300", "txtTieSpaMax", "200", kTieSpacingOrderMessage},
             {"txtTieSpaMin", "200", "txtTieSpaMax", "200", ""},
         }) {
        SCOPED_TRACE(std::string(c.low) + " " + c.lowText + " " + c.high + " " + c.highText);
        // Defaults are restored before both spacings of the case are typed.
        SetUp();
        set("fmMat", c.low, c.lowText);
        set("fmMat", c.high, c.highText);
        EXPECT_EQ(validate(), c.message);
    }
}

// The wall density is required only while chkWallLZO is ticked on the dimensions page. Empty then
// fails, 0 and 30 pass because both ends are inclusive, and 31 fails.
TEST_F(MatValidationTest, WallDensityOnlyWithAWall) {
    set("fmMat", "txtWallDen", "");
    EXPECT_EQ(validate(), "");
    set("fmDimInp", "chkWallLZO", true);
    EXPECT_EQ(validate(), kWallDensityMessage);
    for (const char* typed : {"0", "30"}) {
        set("fmMat", "txtWallDen", typed);
        EXPECT_EQ(validate(), "") << typed;
    }
    set("fmMat", "txtWallDen", "31");
    EXPECT_EQ(validate(), kWallDensityMessage);
}

// With fmDimInp dropped, the wall condition cannot be read, and the density check runs as if a
// wall were present.
TEST_F(MatValidationTest, ConditionThatCannotBeTestedRunsItsCheck) {
    // No dimensions page to ask for a wall: the density is checked.
    book.dropPage("fmDimInp");
    set("fmMat", "txtWallDen", "");
    EXPECT_EQ(validate(), kWallDensityMessage);
}

// With optSkiBOQ on and no drawing, even empty footing inputs pass. Ticking chkCADDra brings the
// checks back, and the empty thickness then yields the NaN form of the ranges message.
TEST_F(MatValidationTest, FootingInputsOnlyForTheBillOfQuantitiesOrTheDrawing) {
    set("fmMat", "optSkiBOQ", true);
    for (const char* c : {"txtFooThi", "cmbFooBarDia", "txtFooBarCov"}) set("fmMat", c, "");
    EXPECT_EQ(validate(), "");
    set("fmMat", "chkCADDra", true);
    EXPECT_EQ(validate(), FootingRangesMessage(std::nan("")));
}

// The checks run in a fixed order: cmbFy, then txtCover, then cmbPedTyp. Each call reports only
// the earliest failure, and fixing it reveals the next one. The last call passes, which through
// validate() also shows gErrorFlag back at 0 after three failing calls.
TEST_F(MatValidationTest, OnlyTheFirstFailureAndTheFlagClearedOnTheNextCall) {
    set("fmMat", "txtCover", "");
    set("fmMat", "cmbFy", "400");
    set("fmMat", "cmbPedTyp", "");
    EXPECT_EQ(validate(), kMainSteelGradeMessage);
    set("fmMat", "cmbFy", "500");
    EXPECT_EQ(validate(), kCoverMessage);
    set("fmMat", "txtCover", "40");
    EXPECT_EQ(validate(), kPedestalNumberMessage);  // even with every other field valid
    set("fmMat", "cmbPedTyp", "2");
    EXPECT_EQ(validate(), "");
}

}  // namespace
}  // namespace kb::design
