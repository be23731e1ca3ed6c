// The shear strength readers on a small table of known values, and (native
// build) the transcribed IS 456 Tables 19 and 20 against the code's
// formula and through the readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/error.h"
#include "core/single.h"
#include "design/calc/charts.h"
#include "design/calc/shear_tables.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/sheetdata.h"
#include "mem/user.h"

#ifdef KB_GENERATED_DIR
#include "shear.h"
#endif

namespace kb::design {
namespace {

const double kGrades[] = {15, 20, 25, 30, 35, 40};
const double kPercents[] = {0.15, 0.25, 0.50, 0.75, 1.00, 1.25, 1.50, 1.75, 2.00, 2.25, 2.50, 2.75, 3.00};

// Synthetic values that tell the row and the column apart:
// tau = grade / 100 + percentage, tau_max = grade / 10.
double tau(int row, int grade) { return kGrades[grade] / 100 + kPercents[row]; }

class ShearTables : public ::testing::Test {
protected:
    void SetUp() override {
        InvalidateTableCache();
        book_ = &app_.adopt(std::make_unique<mem::MemWorkbook>(app_, app_.silentBus(), "", "Book1"), false);
    }
    void TearDown() override { InvalidateTableCache(); }

    void synthetic() {
        auto& max = book_->addSheet("ShearMax");
        auto& con = book_->addSheet("ShearCon");
        for (int g = 0; g < 6; ++g) {
            max.cells(2, 2 + g)->setValue(Variant(kGrades[g]));
            max.cells(3, 2 + g)->setValue(Variant(kGrades[g] / 10));
            con.cells(4, 2 + g)->setValue(Variant(kGrades[g]));
            for (int r = 0; r < 13; ++r) con.cells(5 + r, 2 + g)->setValue(Variant(tau(r, g)));
        }
        for (int r = 0; r < 13; ++r) con.cells(5 + r, 1)->setValue(Variant(kPercents[r]));
    }

    mem::ScriptedUser user_;
    mem::MemApplication app_{user_};
    mem::MemWorkbook* book_ = nullptr;
};

TEST_F(ShearTables, MaximumStressTakesTheLowerGradeColumn) {
    synthetic();
    struct Case {
        float grade, result;
    };
    const Case cases[] = {
        {40, 4.0f}, {45, 4.0f},  // above 40 without a look-up
        {22, 2.0f}, {28, 2.5f}, {15, 1.5f}, {39.9f, 3.5f},
        {10, 0.0f},  // below the first column
    };
    for (const auto& c : cases) EXPECT_EQ(GetTauCMax(c.grade, book_), c.result) << c.grade;
}

TEST_F(ShearTables, StrengthIsLinearInTheSteelBetweenRows) {
    synthetic();
    struct Case {
        float grade, pct;   // in
        float pctAfter;     // the caller's percentage afterwards
        double result;
    };
    const Case cases[] = {
        {25, 0.20f, 0.20f, 0.25 + 0.20},      // halfway between 0.15 and 0.25
        {25, 0.50f, 0.50f, tau(2, 2)},        // on a row
        {20, 3.00f, 3.00f, tau(12, 1)},       // the last row
        {20, 0.10f, 0.15f, tau(0, 1)},        // below the first row: limited
        {20, 3.50f, 3.00f, tau(12, 1)},       // above the last row: limited
        {28, 1.10f, 1.10f, 0.25 + 1.10},      // grade between columns: the lower
        {45, 1.00f, 1.00f, tau(4, 5)},        // above 40: the 40 column
        {40, 2.60f, 2.60f, 0.40 + 2.60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grade << " " << c.pct);
        float grade = c.grade, pct = c.pct;
        EXPECT_NEAR(GetTauC(grade, pct, book_), c.result, 2e-6);
        EXPECT_EQ(pct, c.pctAfter);
        EXPECT_EQ(grade, c.grade);
    }
}

TEST_F(ShearTables, MissingSheetsGiveZero) {
    float pct = 1.0f;
    EXPECT_EQ(GetTauCMax(25, book_), 0.0f);
    EXPECT_EQ(GetTauC(25, pct, book_), 0.0f);
    // Above grade 40 the maximum stress needs no table.
    EXPECT_EQ(GetTauCMax(50, book_), 4.0f);
}

TEST_F(ShearTables, TablesAreReadOncePerRun) {
    synthetic();
    float pct = 1.0f;
    const float before = GetTauC(25, pct, book_);
    book_->sheet("ShearCon").range("D9")->setValue(Variant(9.0));  // pct 1.00, M25
    EXPECT_EQ(GetTauC(25, pct, book_), before);
    InvalidateTableCache();
    EXPECT_EQ(GetTauC(25, pct, book_), 9.0f);
}

#ifdef KB_GENERATED_DIR

// IS 456 Table 19 follows tau_c = 0.85 sqrt(0.8 fck) (sqrt(1 + 5 beta) - 1)
// / (6 beta), beta = 0.8 fck / (6.89 pt), at least 1; the code prints it to
// two decimals.
double table19Formula(double fck, double pt) {
    const double beta = std::max(0.8 * fck / (6.89 * pt), 1.0);
    return 0.85 * std::sqrt(0.8 * fck) * (std::sqrt(1 + 5 * beta) - 1) / (6 * beta);
}

TEST(ShearTableData, Table19FollowsTheCodesFormula) {
    for (int r = 0; r < gen::kShearRows; ++r) {
        for (int g = 0; g < gen::kShearGrades; ++g) {
            const double pt = gen::shearSteelPercentages()[r], fck = gen::shearGrades()[g];
            EXPECT_NEAR(gen::shearStrength(r, g), table19Formula(fck, pt), 0.01) << pt << " M" << fck;
            if (r > 0) {
                EXPECT_GE(gen::shearStrength(r, g), gen::shearStrength(r - 1, g));
            }
            if (g > 0) {
                EXPECT_GE(gen::shearStrength(r, g), gen::shearStrength(r, g - 1));
            }
        }
    }
    EXPECT_EQ(gen::shearStrength(6, 1), 0.72);  // 1.50 %, M20
    EXPECT_EQ(gen::shearStrength(12, 5), 1.01);  // >= 3.00 %, M40
}

TEST(ShearTableData, Table20RisesWithTheGrade) {
    const double expected[] = {2.5, 2.8, 3.1, 3.5, 3.7, 4.0};
    for (int g = 0; g < gen::kShearGrades; ++g) EXPECT_EQ(gen::maxShearStress(g), expected[g]);
}

TEST_F(ShearTables, BuiltSheetsThroughTheReaders) {
    auto& con = book_->addSheet("ShearCon");
    auto& max = book_->addSheet("ShearMax");
    mem::readSheetDataFile(con, std::string(KB_GENERATED_DIR) + "/ShearCon.sheet");
    mem::readSheetDataFile(max, std::string(KB_GENERATED_DIR) + "/ShearMax.sheet");
    EXPECT_EQ(GetTauCMax(40, book_), 4.0f);
    EXPECT_EQ(GetTauCMax(22, book_), 2.8f);
    EXPECT_EQ(GetTauCMax(28, book_), 3.1f);
    float pct = 0.20f, grade = 25;
    // Halfway between 0.29 (0.15 %) and 0.36 (0.25 %).
    EXPECT_NEAR(GetTauC(grade, pct, book_), 0.325, 1e-6);
    pct = 3.5f;
    EXPECT_NEAR(GetTauC(grade, pct, book_), 0.92, 1e-6);
    pct = 0.1f;
    grade = 45;
    EXPECT_NEAR(GetTauC(grade, pct, book_), 0.30, 1e-6);
    EXPECT_EQ(grade, 45.0f);
    pct = 1.0f;
    grade = 28;
    EXPECT_NEAR(GetTauC(grade, pct, book_), 0.64, 1e-6);
    // Every tabulated point reads back.
    for (int r = 0; r < gen::kShearRows; ++r) {
        for (int g = 0; g < gen::kShearGrades; ++g) {
            float p = sng(gen::shearSteelPercentages()[r]);
            EXPECT_NEAR(GetTauC(sng(gen::shearGrades()[g]), p, book_), gen::shearStrength(r, g), 1e-6);
        }
    }
}

#endif  // KB_GENERATED_DIR

}  // namespace
}  // namespace kb::design
