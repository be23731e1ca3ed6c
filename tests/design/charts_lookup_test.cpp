// Chart choice, the bilinear chart look-up with its flag, nudge and zero
// corners, the interpolation term and the steel step-up factor; on small
// synthetic tables and, in the native build, on the generated charts.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/single.h"
#include "design/calc/charts.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"

#ifdef KB_GENERATED_DIR
#include "charts.h"
#endif

namespace kb::design {
namespace {

// ---- synthetic tables ----------------------------------------------------------------------

// 72 rows: curves p = 0, 0.02, ..., 0.2; rows n = 0, 0.02, ..., 1.4;
// m = 0.2 + p - 0.1 n, except that the curves p <= 0.04 end at n = 1.0.
double m72(int row, int curve) {
    const double n = row / 50.0, p = curve / 50.0;
    if (curve <= 2 && row >= 50) return 0.0;
    return 0.2 + p - 0.1 * n;
}
// 132 rows: curves 0, 0.1, ..., 1; rows 0, 0.01, ..., 1.3;
// m = 0.3 + 0.2 p - 0.1 n, except that the curve p = 0 ends at n = 0.5.
double m132(int row, int curve) {
    const double n = row / 100.0, p = curve / 10.0;
    if (curve == 0 && row >= 50) return 0.0;
    return 0.3 + 0.2 * p - 0.1 * n;
}

class ChartLookup : public ::testing::Test {
protected:
    void SetUp() override {
        InvalidateTableCache();
        ErrorLog::clear();
        book_ = &app_.adopt(std::make_unique<mem::MemWorkbook>(app_, app_.silentBus(), "", "Book1"), false);
    }
    void TearDown() override { InvalidateTableCache(); }

    mem::MemSheet& table(const std::string& name, int rows, double (*m)(int, int), double rowStep,
                         double curveStep) {
        auto& s = book_->addSheet(name);
        s.cells(1, 1)->setValue(Variant(-1.0));
        for (int j = 0; j <= 10; ++j) s.cells(1, 2 + j)->setValue(Variant(j / curveStep));
        for (int i = 0; i < rows - 1; ++i) {
            s.cells(2 + i, 1)->setValue(Variant(i / rowStep));
            for (int j = 0; j <= 10; ++j) s.cells(2 + i, 2 + j)->setValue(Variant(m(i, j)));
        }
        return s;
    }
    mem::MemSheet& synthetic72(const std::string& name = "Chart44") { return table(name, 72, m72, 50.0, 50.0); }
    mem::MemSheet& synthetic132(const std::string& name = "ChartEU10") {
        return table(name, 132, m132, 100.0, 10.0);
    }

    // One look-up as the IS checks make it (limits 1.2 and 0.2).
    float look72(float n, float p, std::int16_t* flag = nullptr, const std::string& sheet = "Chart44") {
        float result = -99.0f;
        std::int16_t f = -1;
        ChaLoo72(1.2f, 0.2f, n, p, sheet, result, f, book_);
        if (flag) *flag = f;
        return result;
    }
    float look132(float n, float p, const std::string& sheet = "ChartEU10") {
        float result = -99.0f;
        std::int16_t f = -1;
        ChaLoo132(1.3f, 1.0f, n, p, sheet, result, f, book_);
        EXPECT_EQ(f, 0);
        return result;
    }

    mem::ScriptedUser user_;
    mem::MemApplication app_{user_};
    mem::MemWorkbook* book_ = nullptr;
};

TEST_F(ChartLookup, PointsInsideTheTableAreBilinear) {
    synthetic72();
    struct Case {
        float n, p;
    };
    // On a row and a curve, inside a cell, on a row between curves, on a
    // curve between rows.
    const Case cases[] = {{0.4f, 0.1f}, {0.0f, 0.0f}, {0.37f, 0.05f}, {0.6f, 0.13f}, {0.91f, 0.16f}, {1.19f, 0.19f},
                          {0.02f, 0.02f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << ", " << c.p);
        std::int16_t flag = -1;
        EXPECT_NEAR(look72(c.n, c.p, &flag), 0.2 + c.p - 0.1 * c.n, 2e-7);
        EXPECT_EQ(flag, 0);
    }
}

TEST_F(ChartLookup, PointOnARowAndACurveGivesTheTableValue) {
    synthetic72();
    // 0.4 and 0.1 as Singles lie just above their table values, so the
    // cell starts at that row and curve.
    EXPECT_EQ(look72(0.4f, 0.1f), sng(m72(20, 5)));
    EXPECT_EQ(look72(0.0f, 0.0f), sng(m72(0, 0)));
}

TEST_F(ChartLookup, NegativeInputsAreLookedUpAtZeroAndWrittenBack) {
    synthetic72();
    float n = -0.3f, p = 0.1f, result = 0;
    std::int16_t flag = -1;
    ChaLoo72(1.2f, 0.2f, n, p, "Chart44", result, flag, book_);
    EXPECT_EQ(n, 0.0f);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(result, sng(m72(0, 5)));
    n = 0.4f;
    p = -0.05f;
    ChaLoo72(1.2f, 0.2f, n, p, "Chart44", result, flag, book_);
    EXPECT_EQ(p, 0.0f);
    EXPECT_EQ(result, sng(m72(20, 0)));
}

TEST_F(ChartLookup, InputsAtOrBeyondTheLimitsSetTheFlagAndLeaveTheResult) {
    synthetic72();
    struct Case {
        float n, p;
        std::int16_t flag;
    };
    const Case cases[] = {
        {1.2f, 0.1f, 1},        // axial ratio at its limit
        {1.35f, 0.1f, 1},       // beyond
        {1.19f, 0.1f, 0},       // just below
        {0.5f, 0.2001f, 1},     // parameter beyond its limit
        {0.5f, 0.2f, 0},        // parameter at its limit: still in range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << ", " << c.p);
        float n = c.n, p = c.p, result = 123.0f;
        std::int16_t flag = 7;
        ChaLoo72(1.2f, 0.2f, n, p, "Chart44", result, flag, book_);
        EXPECT_EQ(flag, c.flag);
        if (c.flag == 1) {
            EXPECT_EQ(result, 123.0f);
        } else {
            EXPECT_NE(result, 123.0f);
        }
    }
}

TEST_F(ChartLookup, ParameterAtTheLimitFallsBetweenTheLastTwoCurves) {
    synthetic72();
    synthetic132();
    for (float n : {0.0f, 0.3f, 0.77f, 1.1f}) {
        EXPECT_NEAR(look72(n, 0.2f), 0.2 + 0.2 - 0.1 * n, 2e-7) << n;
        EXPECT_NEAR(look132(n, 1.0f), 0.3 + 0.2 - 0.1 * n, 2e-7) << n;
    }
}

TEST_F(ChartLookup, ZeroCornerGivesThePlainMeanOfTheFourCorners) {
    synthetic72();
    // Cell rows 0.98 / 1.00, curves 0.02 / 0.04: the lower corners are 0.
    const float a = sng(m72(49, 1)), b = sng(m72(49, 2));
    EXPECT_EQ(look72(0.99f, 0.03f), (a + b + 0.0f + 0.0f) / 4.0f);
    // Cell rows 0.98 / 1.00, curves 0.04 / 0.06: one corner is 0.
    const float c = sng(m72(49, 2)), d = sng(m72(49, 3)), e = sng(m72(50, 3));
    EXPECT_EQ(look72(0.985f, 0.05f), (c + d + 0.0f + e) / 4.0f);
    // Beyond the end of every curve in the cell: 0.
    EXPECT_EQ(look72(1.1f, 0.01f), 0.0f);
}

TEST_F(ChartLookup, In132RowTablesACornerAboveAnEndedCurveCountsAsZero) {
    synthetic132();
    // Cell rows 0.49 / 0.50, curves 0 / 0.1: the curve p = 0 ends at 0.50,
    // so its corner at 0.49 counts as 0 too.
    const float f12 = sng(m132(49, 1)), f22 = sng(m132(50, 1));
    EXPECT_EQ(look132(0.495f, 0.05f), (0.0f + f12 + 0.0f + f22) / 4.0f);
    // A row above: no zero corner, bilinear.
    EXPECT_NEAR(look132(0.485f, 0.05f), 0.3 + 0.2 * 0.05 - 0.1 * 0.485, 2e-7);
}

TEST_F(ChartLookup, In72RowTablesACornerAboveAnEndedCurveKeepsItsValue) {
    synthetic72();
    const float f11 = sng(m72(49, 2)), f12 = sng(m72(49, 3)), f22 = sng(m72(50, 3));
    EXPECT_EQ(look72(0.99f, 0.05f), (f11 + f12 + 0.0f + f22) / 4.0f);
}

TEST_F(ChartLookup, MissingSheetGivesZeroWithoutTheFlag) {
    float n = 0.5f, p = 0.1f, result = 3.0f;
    std::int16_t flag = 5;
    ChaLoo72(1.2f, 0.2f, n, p, "Chart99", result, flag, book_);
    EXPECT_EQ(result, 0.0f);
    EXPECT_EQ(flag, 0);
    EXPECT_FALSE(ErrorLog::entries().empty());
}

TEST_F(ChartLookup, CellsThatAreNotNumbersReadAsZero) {
    auto& s = synthetic72();
    s.range("D22")->setValue(Variant("n/a"));   // row 0.40, curve 0.04
    s.range("E22")->setValue(Variant("0.25"));  // a numeric text converts
    // Cell rows 0.40 / 0.42, curves 0.04 / 0.06: the text corner is 0.
    const float f12 = 0.25f, f21 = sng(m72(21, 2)), f22 = sng(m72(21, 3));
    EXPECT_EQ(look72(0.41f, 0.05f), (0.0f + f12 + f21 + f22) / 4.0f);
}

TEST_F(ChartLookup, TablesAreReadOncePerRun) {
    auto& s = synthetic72();
    const float before = look72(0.4f, 0.1f);
    s.range("G22")->setValue(Variant(0.9));  // row 0.40, curve 0.10
    EXPECT_EQ(look72(0.4f, 0.1f), before);
    InvalidateTableCache();
    EXPECT_EQ(look72(0.4f, 0.1f), 0.9f);
}

TEST_F(ChartLookup, CachedLookupsEqualFreshReads) {
    synthetic72();
    synthetic132();
    auto& s = book_->sheet("Chart44");
    s.range("C30")->setValue(Variant("x"));
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 300; ++i) {
        const float n = next() * 1.5f - 0.1f, p = next() * 1.1f - 0.05f;
        float n1 = n, p1 = p * 0.2f, n2 = n, p2 = p * 0.2f, r1 = -1, r2 = -1;
        std::int16_t f1 = -1, f2 = -1;
        ChaLoo72(1.2f, 0.2f, n1, p1, "Chart44", r1, f1, book_);
        InvalidateTableCache();
        ChaLoo72(1.2f, 0.2f, n2, p2, "Chart44", r2, f2, book_);
        EXPECT_EQ(r1, r2);
        EXPECT_EQ(f1, f2);
        float n3 = n, p3 = p, n4 = n, p4 = p, r3 = -1, r4 = -1;
        ChaLoo132(1.3f, 1.0f, n3, p3, "ChartEU10", r3, f1, book_);
        InvalidateTableCache();
        ChaLoo132(1.3f, 1.0f, n4, p4, "ChartEU10", r4, f2, book_);
        EXPECT_EQ(r3, r4);
        EXPECT_EQ(f1, f2);
    }
}

// ---- chart choice ---------------------------------------------------------------------------------

struct ChoiceCase {
    float fy;
    double cover;  // as the caller rounds it to a multiple of 0.05
    const char* is;
    const char* isTension;
    const char* en;
};

TEST(ChartChoice, BandsIncludeTheirUpperLimit) {
    const ChoiceCase cases[] = {
        {415, 0.00, "Chart43", "Chart78", "ChartEU5"},  {415, 0.05, "Chart43", "Chart78", "ChartEU5"},
        {415, 0.10, "Chart44", "Chart79", "ChartEU10"}, {415, 0.15, "Chart45", "Chart80", "ChartEU15"},
        {415, 0.20, "Chart46", "Chart81", "ChartEU20"}, {415, 0.25, "Chart46", "Chart81", "ChartEU25"},
        {500, 0.05, "Chart47", "Chart82", "ChartEU5"},  {500, 0.10, "Chart48", "Chart83", "ChartEU10"},
        {500, 0.15, "Chart49", "Chart84", "ChartEU15"}, {500, 0.20, "Chart50", "Chart85", "ChartEU20"},
        {550, 0.10, "Chart48", "Chart83", "ChartEU10"}, {550, 0.30, "Chart50", "Chart85", "ChartEU25"},
        // A grade between 415 and 500 takes the Fe 500 tension charts.
        {450, 0.05, "Chart47", "Chart82", "ChartEU5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fy << " " << c.cover);
        // 0.15 rounded from a cover of 60 mm on 400 mm, in 32 bits.
        const float cover = sng(c.cover);
        std::string is = "?", ten = "?", en = "?";
        SelChaIS(c.fy, cover, is);
        SelChaIS2(c.fy, cover, ten);
        SelChaEU(cover, en);
        EXPECT_EQ(is, c.is);
        EXPECT_EQ(ten, c.isTension);
        EXPECT_EQ(en, c.en);
    }
    // The rounded cover ratio 3 x 0.05 in 32 bits is the band's limit.
    std::string name;
    SelChaIS(415, sng(60.0 / 400.0), name);
    EXPECT_EQ(name, "Chart45");
}

// ---- interpolation term and step-up factor ----------------------------------------------------------

TEST(ChartInterpolation, StraightLineThroughTwoPoints) {
    struct Case {
        float x, x1, x2, f1, f2, result;
    };
    const Case cases[] = {
        {0.5f, 0.2f, 0.8f, 1.0f, 2.0f, 1.5f},
        {0.2f, 0.2f, 0.8f, 1.0f, 2.0f, 1.0f},
        {0.8f, 0.2f, 0.8f, 1.0f, 2.0f, 2.0f},
        {2.0f, 0.0f, 1.0f, 0.0f, 1.0f, 2.0f},    // extrapolates
        {-1.0f, 0.0f, 1.0f, 3.0f, 1.0f, 5.0f},   // falling line, extrapolated back
        {0.3f, 0.5f, 0.5f, 1.0f, 2.0f, 0.0f},    // no divisor: 0
        {3.0f, 3.0f, 0.0f, 0.92f, 0.0f, 0.92f},  // at x1 with an empty second point
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(CalIntTer(c.x, c.x1, c.x2, c.f1, c.f2), c.result) << c.x << " " << c.x1 << " " << c.x2;
    }
    EXPECT_EQ(CalIntTer(0.5f, 0.2f, 0.8f, 1.0f, 2.0f), 1.5f);
}

TEST(ChartInterpolation, RiseIsFormedIn32BitArithmetic) {
    // (f2 - f1)(x - x1) rounds to a float before the division by (x2 - x1).
    const float x = 0.37f, x1 = 0.36f, x2 = 0.38f, f1 = 0.1234567f, f2 = 0.1111111f;
    const float rise = (f2 - f1) * (x - x1);
    const float expected = static_cast<float>(f1 + static_cast<double>(rise) / (x2 - x1));
    EXPECT_EQ(CalIntTer(x, x1, x2, f1, f2), expected);
}

TEST(ChartStepUp, FactorByTheShortfallBand) {
    struct Case {
        float capacity, demand, factor;
    };
    const Case cases[] = {
        {100, 105, 1.05f},    {100, 105.5f, 1.1f}, {100, 110, 1.1f},  {100, 110.5f, 1.2f},
        {100, 120, 1.2f},     {100, 125, 1.3f},    {100, 130, 1.3f},  {100, 131, 1.4f},
        {1, 1, 1.05f},        // an interaction sum of exactly 1
        {1, 1.08f, 1.1f},     // a sum 8 % over 1
        {100, 90, 1.05f},     // no shortfall
        {0, 50, 1.05f},       // no capacity: s stays 0
    };
    for (const auto& c : cases) {
        float f = -1;
        CalAuxRat(c.capacity, c.demand, 1.05f, 1.1f, 1.2f, 1.3f, 1.4f, f);
        EXPECT_EQ(f, c.factor) << c.capacity << " " << c.demand;
    }
}

// ---- the generated charts -------------------------------------------------------------------------------

#ifdef KB_GENERATED_DIR

class GeneratedChartLookup : public ChartLookup {
protected:
    const gen::ChartTable& sheet(const std::string& name) {
        const auto& spec = gen::chartSpec(name);
        auto it = tables_.find(name);
        if (it == tables_.end()) {
            it = tables_.emplace(name, gen::generateChart(spec)).first;
            gen::fillChartSheet(book_->addSheet(name), spec, it->second);
        }
        return it->second;
    }
    std::map<std::string, gen::ChartTable> tables_;
};

TEST_F(GeneratedChartLookup, FlagAtTheAxialLimitOfEachFamily) {
    sheet("Chart44");
    sheet("Chart79");
    sheet("ChartEU10");
    struct Case {
        const char* sheet;
        float limit, pLimit;
        bool big;
    };
    // ChartMaxN 1.2 (IS), ChartMaxNTen 0.9 (IS tension), ChartMaxN 1.3 (EN).
    const Case cases[] = {{"Chart44", 1.2f, 0.2f, false}, {"Chart79", 0.9f, 0.2f, false},
                          {"ChartEU10", 1.3f, 1.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        for (float n : {c.limit, c.limit + 0.05f}) {
            float nn = n, p = 0.1f, r = 77.0f;
            std::int16_t flag = 0;
            (c.big ? ChaLoo132 : ChaLoo72)(c.limit, c.pLimit, nn, p, c.sheet, r, flag, book_);
            EXPECT_EQ(flag, 1);
            EXPECT_EQ(r, 77.0f);
        }
        float nn = c.limit - 0.001f, p = 0.1f, r = 77.0f;
        std::int16_t flag = 1;
        (c.big ? ChaLoo132 : ChaLoo72)(c.limit, c.pLimit, nn, p, c.sheet, r, flag, book_);
        EXPECT_EQ(flag, 0);
        EXPECT_NE(r, 77.0f);
    }
}

TEST_F(GeneratedChartLookup, GridPointsAndTheParameterLimitGiveTheTableValues) {
    const auto& is = sheet("Chart48");
    const auto& en = sheet("ChartEU15");
    // Rows 0.40 (IS) and 0.40 (EN) on every curve, the last one through the
    // nudge at the parameter limit.
    for (int j = 0; j <= 10; ++j) {
        SCOPED_TRACE(j);
        float n = 0.4f, p = sng(is.params[j]), r = -1;
        std::int16_t flag = -1;
        ChaLoo72(1.2f, 0.2f, n, p, "Chart48", r, flag, book_);
        EXPECT_NEAR(r, is.at(20, j), 2e-6);
        float n2 = 0.4f, p2 = sng(en.params[j]), r2 = -1;
        ChaLoo132(1.3f, 1.0f, n2, p2, "ChartEU15", r2, flag, book_);
        EXPECT_NEAR(r2, en.at(40, j), 2e-6);
    }
}

TEST_F(GeneratedChartLookup, InsideTheCurvesTheLookupFollowsTheSection) {
    sheet("Chart45");
    sheet("Chart82");
    sheet("ChartEU20");
    struct Case {
        const char* sheet;
        float n, p;  // n: tension on the tension chart
    };
    const Case cases[] = {{"Chart45", 0.33f, 0.07f}, {"Chart45", 0.71f, 0.15f}, {"Chart82", 0.25f, 0.13f},
                          {"ChartEU20", 0.455f, 0.35f}, {"ChartEU20", 0.905f, 0.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const auto& spec = gen::chartSpec(c.sheet);
        const bool big = spec.code == gen::Code::EN;
        float n = c.n, p = c.p, r = -1;
        std::int16_t flag = -1;
        (big ? ChaLoo132 : ChaLoo72)(big ? 1.3f : (spec.kind == gen::Kind::Tension ? 0.9f : 1.2f),
                                     big ? 1.0f : 0.2f, n, p, c.sheet, r, flag, book_);
        const gen::Section s(spec, c.p);
        const double exact = s.momentAt(spec.kind == gen::Kind::Tension ? -c.n : c.n);
        EXPECT_NEAR(r, exact, 0.01 * exact);
    }
}

TEST_F(GeneratedChartLookup, NearTheEndOfACurveTheCornersAreAveraged) {
    const auto& t = sheet("Chart44");
    // The zero-steel curve ends at the uniform-strain load 0.446: the cell
    // of rows 0.44 / 0.46 on curves 0 / 0.02 has one zero corner.
    ASSERT_GT(t.at(22, 0), 0.0);
    ASSERT_EQ(t.at(23, 0), 0.0);
    const float mean = (sng(t.at(22, 0)) + sng(t.at(22, 1)) + 0.0f + sng(t.at(23, 1))) / 4.0f;
    EXPECT_EQ(look72(0.45f, 0.01f, nullptr, "Chart44"), mean);

    const auto& e = sheet("ChartEU5");
    // EN: the zero-steel curve ends at 1/1.5; in the cell of rows 0.66 /
    // 0.67 its corner at 0.66 counts as 0 as well.
    ASSERT_GT(e.at(66, 0), 0.0);
    ASSERT_EQ(e.at(67, 0), 0.0);
    const float mean132 = (0.0f + sng(e.at(66, 1)) + 0.0f + sng(e.at(67, 1))) / 4.0f;
    EXPECT_EQ(look132(0.665f, 0.05f, "ChartEU5"), mean132);
}

TEST_F(GeneratedChartLookup, AtNoAxialLoadLightSteelReadsItsOwnCurve) {
    // The cell at n = 0 on the curve of no steel holds the section's true 0;
    // light steel at no axial load reads between it and the next curve, not
    // the mean of the four corners.
    struct Case {
        const char* sheet;
        float p;  // p/fck (IS) or w (EN), inside the first curve interval
    };
    const Case cases[] = {{"ChartEU10", 0.0314f}, {"ChartEU20", 0.05f}, {"Chart44", 0.0075f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const auto& t = sheet(c.sheet);
        ASSERT_EQ(t.at(0, 0), 0.0);
        const auto& spec = gen::chartSpec(c.sheet);
        const bool big = spec.code == gen::Code::EN;
        const float want = sng(t.at(0, 1)) * c.p / sng(t.params[1]);
        float n = 0.0f, p = c.p, r = -1;
        std::int16_t flag = -1;
        (big ? ChaLoo132 : ChaLoo72)(big ? 1.3f : (spec.kind == gen::Kind::Tension ? 0.9f : 1.2f),
                                     big ? 1.0f : 0.2f, n, p, c.sheet, r, flag, book_);
        EXPECT_EQ(flag, 0);
        EXPECT_NEAR(r, want, 1e-6);
        // And the section itself agrees at that light steel.
        const double exact = gen::Section(spec, c.p).momentAt(0.0);
        EXPECT_NEAR(r, exact, 0.1 * exact + 1e-4);
    }
    // The worked value: ChartEU10 at w = 0.0314 reads 0.01189, not 0.0212.
    float n = 0.0f, p = 0.0314f, r = -1;
    std::int16_t flag = -1;
    ChaLoo132(1.3f, 1.0f, n, p, "ChartEU10", r, flag, book_);
    EXPECT_NEAR(r, 0.01189, 0.00005);
}

#endif  // KB_GENERATED_DIR

}  // namespace
}  // namespace kb::design
