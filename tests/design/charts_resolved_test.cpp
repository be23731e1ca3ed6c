// The chart look-up on tables resolved once per run gives the results of
// the look-up through the sheet's cells: the same table under a chart's
// name (resolved) and under another name (read through the host's Match)
// must agree bit for bit, on regular tables and on tables with texts,
// empty cells and unsorted axes, and on the failures (missing sheet, a
// value below every row).
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/single.h"
#include "design/calc/charts.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"

namespace kb::design {
namespace {

class ResolvedCharts : public ::testing::Test {
protected:
    void SetUp() override {
        InvalidateTableCache();
        ErrorLog::clear();
        book_ = &app_.adopt(std::make_unique<mem::MemWorkbook>(app_, app_.silentBus(), "", "Book1"), false);
    }
    void TearDown() override { InvalidateTableCache(); }

    // The table under both names; `cell` gives the value of (row, column),
    // 1-based within A1:L<rows>.
    template <class Cell>
    void twice(const std::string& chart, const std::string& copy, int rows, Cell cell) {
        for (const auto& name : {chart, copy}) {
            auto& s = book_->addSheet(name);
            for (int r = 1; r <= rows; ++r) {
                for (int c = 1; c <= 12; ++c) {
                    const Variant v = cell(r, c);
                    if (!v.isEmpty()) s.cells(r, c)->setValue(v);
                }
            }
        }
        InvalidateTableCache();  // a new run
    }

    struct Outcome {
        float n, p, result;
        std::int16_t flag;
        size_t errors;
    };
    Outcome run(bool big, const std::string& sheet, float n, float p) {
        ErrorLog::clear();
        Outcome o{n, p, -99.0f, -1, 0};
        if (big) {
            ChaLoo132(1.3f, 1.0f, o.n, o.p, sheet, o.result, o.flag, book_);
        } else {
            ChaLoo72(1.2f, 0.2f, o.n, o.p, sheet, o.result, o.flag, book_);
        }
        o.errors = ErrorLog::entries().size();
        return o;
    }
    void expectSame(bool big, const std::string& chart, const std::string& copy, float n, float p) {
        SCOPED_TRACE(testing::Message() << chart << " at " << n << ", " << p);
        const Outcome a = run(big, chart, n, p), b = run(big, copy, n, p);
        EXPECT_EQ(std::memcmp(&a.result, &b.result, sizeof a.result), 0) << a.result << " vs " << b.result;
        EXPECT_EQ(a.flag, b.flag);
        EXPECT_EQ(a.n, b.n);
        EXPECT_EQ(a.p, b.p);
        EXPECT_EQ(a.errors, b.errors);
        // By number, the same again.
        const int number = big ? SelChaEUNumber(0.10f) : SelChaISNumber(415.0f, 0.10f);
        if (ChartSheetName(number) == chart) {
            float nn = n, pp = p, r = -99.0f;
            std::int16_t f = -1;
            ChaLooChart(number, big ? 1.3f : 1.2f, big ? 1.0f : 0.2f, nn, pp, r, f, book_);
            EXPECT_EQ(std::memcmp(&r, &a.result, sizeof r), 0);
            EXPECT_EQ(f, a.flag);
        }
    }
    void sweep(bool big, const std::string& chart, const std::string& copy, float nMax, float pMax) {
        std::mt19937 gen(7);
        std::uniform_real_distribution<float> un(-0.1f, nMax), up(-0.02f, pMax);
        for (int i = 0; i < 400; ++i) expectSame(big, chart, copy, un(gen), up(gen));
        // Grid points, the limits, zero.
        for (int r = 0; r <= 12; ++r) {
            for (int c = 0; c <= 10; ++c) expectSame(big, chart, copy, sng(r / 10.0), sng(c * pMax / 10.0));
        }
        expectSame(big, chart, copy, 0.0f, pMax);
        expectSame(big, chart, copy, 0.0f, 0.0f);
    }

    mem::ScriptedUser user_;
    mem::MemApplication app_{user_};
    mem::MemWorkbook* book_ = nullptr;
};

TEST_F(ResolvedCharts, RegularTablesAgree) {
    twice("Chart44", "Copy44", 72, [](int r, int c) -> Variant {
        if (r == 1 && c == 1) return Variant(-1.0);
        if (r == 1) return Variant((c - 2) / 50.0);
        if (c == 1) return Variant((r - 2) / 50.0);
        if (c <= 4 && r >= 52) return Variant(0.0);  // curves ending early
        return Variant(0.2 + (c - 2) / 50.0 - 0.1 * (r - 2) / 50.0);
    });
    twice("ChartEU10", "CopyEU10", 132, [](int r, int c) -> Variant {
        if (r == 1 && c == 1) return Variant(-1.0);
        if (r == 1) return Variant((c - 2) / 10.0);
        if (c == 1) return Variant((r - 2) / 100.0);
        if (c == 2 && r >= 52) return Variant(0.0);
        return Variant(0.3 + 0.2 * (c - 2) / 10.0 - 0.1 * (r - 2) / 100.0);
    });
    sweep(false, "Chart44", "Copy44", 1.3f, 0.21f);
    sweep(true, "ChartEU10", "CopyEU10", 1.4f, 1.05f);
}

TEST_F(ResolvedCharts, TextsEmptyCellsAndUnsortedAxesAgree) {
    twice("Chart44", "Odd44", 72, [](int r, int c) -> Variant {
        if (r == 1 && c == 1) return Variant();                   // empty corner
        if (r == 1 && c == 5) return Variant("x");                // a text among the curves
        if (r == 1) return Variant((c - 2) / 50.0);
        if (c == 1 && r == 10) return Variant();                  // an empty row value
        if (c == 1 && r == 20) return Variant("0.36");            // a numeric text
        if (c == 1 && r == 30) return Variant(0.1);               // out of order
        if (c == 1) return Variant((r - 2) / 50.0);
        if (r == 15 && c == 6) return Variant("n/a");             // a text in the body
        if (r == 16 && c == 7) return Variant(true);
        return Variant(0.25 + (c - 2) / 60.0 - 0.09 * (r - 2) / 50.0);
    });
    sweep(false, "Chart44", "Odd44", 1.3f, 0.21f);
}

TEST_F(ResolvedCharts, FailuresAgree) {
    // No sheet at all: 0 with the flag 0, and the same swallowed errors.
    expectSame(false, "Chart44", "NoSuchChart", 0.5f, 0.1f);
    expectSame(true, "ChartEU10", "NoSuchEU", 0.5f, 0.5f);
    // Axes starting above the value looked up: no match, index 0.
    twice("Chart44", "High44", 72, [](int r, int c) -> Variant {
        if (r == 1 && c == 1) return Variant(5.0);
        if (r == 1) return Variant(0.05 + (c - 2) / 50.0);
        if (c == 1) return Variant(0.3 + (r - 2) / 50.0);
        return Variant(0.2);
    });
    expectSame(false, "Chart44", "High44", 0.1f, 0.1f);
    expectSame(false, "Chart44", "High44", 0.5f, 0.01f);
    expectSame(false, "Chart44", "High44", 0.5f, 0.1f);
}

// The look-ups by number keep their results for the run: asked again, a
// point must give what the general path gives on a copy of the table, at
// every edge of the match (on a key, one step either side, beyond the last
// row, at the parameter limit), for each pair of limits, and never a result
// kept from an earlier run's table or from another workbook's.
class KeptChartResults : public ResolvedCharts {
protected:
    // Evenly spaced rows and curves, or (uneven) one axis spaced as the
    // square root of even steps (closer towards the end: the guess on the
    // mean step lands above) and the other as their square (below).
    static void fill(mem::MemWorkbook& book, const std::string& name, int rows, double shift, bool uneven = false) {
        auto& s = book.addSheet(name);
        const bool big = rows > 72;
        auto spaced = [&](double even, double last, bool root) {
            return !uneven ? even : root ? last * std::sqrt(even / last) : last * (even / last) * (even / last);
        };
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= 12; ++c) {
                double v = 0;
                if (r == 1 && c == 1) {
                    v = -1.0;
                } else if (r == 1) {
                    v = spaced(big ? (c - 2) / 10.0 : (c - 2) / 50.0, big ? 1.0 : 0.2, big);
                } else if (c == 1) {
                    v = spaced(big ? (r - 2) / 100.0 : (r - 2) / 50.0, big ? 1.3 : 1.4, !big);
                } else if (c == 2 && r == 2) {
                    v = 0.0;  // the true 0: no load, no steel
                } else if ((c <= 3 && r >= 40) || (c == 4 && r >= 90)) {
                    v = 0.0;  // curves ending early
                } else {
                    v = shift + 0.3 + 0.2 * (c - 2) / 10.0 - 0.1 * (r - 2) / 100.0;
                }
                s.cells(r, c)->setValue(Variant(v));
            }
        }
    }
    // The points: the keys and one step either side, cell middles, beyond
    // the ends, the limits.
    static std::vector<std::pair<float, float>> points(bool big, float nLimit, float pLimit) {
        std::vector<float> ns, ps;
        const int rowKeys = big ? 131 : 71;
        for (int i = 0; i < rowKeys; i += 3) {
            const float k = sng(big ? i / 100.0 : i / 50.0);
            ns.insert(ns.end(), {k, std::nextafter(k, -1.0f), std::nextafter(k, 2.0f), sng(k + (big ? 0.005 : 0.01))});
        }
        for (int j = 0; j <= 10; ++j) {
            const float k = sng(big ? j / 10.0 : j / 50.0);
            ps.insert(ps.end(), {k, std::nextafter(k, -1.0f), std::nextafter(k, 2.0f), sng(k + (big ? 0.05 : 0.01))});
        }
        ns.insert(ns.end(), {-0.0f, -0.3f, 1.45f, nLimit, std::nextafter(nLimit, 0.0f)});
        ps.insert(ps.end(), {-0.0f, -0.01f, pLimit, std::nextafter(pLimit, 0.0f), std::nextafter(pLimit, 2.0f)});
        std::vector<std::pair<float, float>> v;
        for (size_t i = 0; i < ns.size(); ++i) {
            // Every curve value on some rows, every row on some curves.
            for (size_t j = i % 5; j < ps.size(); j += 5) v.emplace_back(ns[i], ps[j]);
        }
        return v;
    }
    // ChaLooChart on `chart` against the general path on `copy`, twice, in
    // each of the books in turn.
    void expectAgree(int chart, const std::string& copy, const std::vector<mem::MemWorkbook*>& books, float nLimit,
                     float pLimit) {
        const bool big = chart >= 16;
        for (const auto& [n0, p0] : points(big, nLimit, pLimit)) {
            for (mem::MemWorkbook* book : books) {
                SCOPED_TRACE(testing::Message() << ChartSheetName(chart) << " limits " << nLimit << ", " << pLimit
                                                << " at " << n0 << ", " << p0 << " in " << book->name());
                ErrorLog::clear();
                float n = n0, p = p0, r = -99.0f;
                std::int16_t f = -1;
                (big ? ChaLoo132 : ChaLoo72)(nLimit, pLimit, n, p, copy, r, f, book);
                const size_t errors = ErrorLog::entries().size();
                for (int pass = 0; pass < 2; ++pass) {
                    ErrorLog::clear();
                    float nn = n0, pp = p0, rr = -99.0f;
                    std::int16_t ff = -1;
                    ChaLooChart(chart, nLimit, pLimit, nn, pp, rr, ff, book);
                    EXPECT_EQ(std::memcmp(&rr, &r, sizeof r), 0) << rr << " vs " << r << " pass " << pass;
                    EXPECT_EQ(ff, f);
                    EXPECT_EQ(std::memcmp(&nn, &n, sizeof n), 0);
                    EXPECT_EQ(std::memcmp(&pp, &p, sizeof p), 0);
                    EXPECT_EQ(ErrorLog::entries().size(), errors);
                }
            }
        }
    }
};

TEST_F(KeptChartResults, AgreeWithTheGeneralPathAtTheEdges) {
    for (const char* name : {"Chart44", "Copy44"}) fill(*book_, name, 72, 0.0);
    for (const char* name : {"ChartEU10", "CopyEU10"}) fill(*book_, name, 132, 0.0);
    InvalidateTableCache();
    const struct {
        float n, p;
    } limits[] = {{1.2f, 0.2f}, {1.5f, 0.1f}, {1.2f, 0.0f}};
    for (const auto& l : limits) expectAgree(1, "Copy44", {book_}, l.n, l.p);
    const struct {
        float n, p;
    } enLimits[] = {{1.3f, 1.0f}, {1.4f, 0.35f}, {0.5f, 0.0f}};
    for (const auto& l : enLimits) expectAgree(17, "CopyEU10", {book_}, l.n, l.p);
}

TEST_F(KeptChartResults, UnevenAxesAgree) {
    for (const char* name : {"Chart44", "Copy44"}) fill(*book_, name, 72, 0.0, true);
    for (const char* name : {"ChartEU10", "CopyEU10"}) fill(*book_, name, 132, 0.0, true);
    InvalidateTableCache();
    expectAgree(1, "Copy44", {book_}, 1.2f, 0.2f);
    expectAgree(17, "CopyEU10", {book_}, 1.3f, 1.0f);
}

TEST_F(KeptChartResults, FollowANewRunAndAnotherWorkbook) {
    for (const char* name : {"Chart44", "Copy44"}) fill(*book_, name, 72, 0.0);
    InvalidateTableCache();
    expectAgree(1, "Copy44", {book_}, 1.2f, 0.2f);
    // The next run reads the changed tables.
    for (const char* name : {"Chart44", "Copy44"}) {
        auto& s = book_->sheet(name);
        for (int r = 2; r <= 72; r += 7) s.cells(r, 6)->setValue(Variant(0.05 * r));
    }
    InvalidateTableCache();
    expectAgree(1, "Copy44", {book_}, 1.2f, 0.2f);
    // A second workbook with its own values, asked in turns with the first.
    auto& other = app_.adopt(std::make_unique<mem::MemWorkbook>(app_, app_.silentBus(), "", "Book2"), false);
    for (const char* name : {"Chart44", "Copy44"}) fill(other, name, 72, 0.125);
    expectAgree(1, "Copy44", {book_, &other}, 1.2f, 0.2f);
}

TEST(ChartNumbers, NamesAndChoicesByNumber) {
    EXPECT_EQ(ChartSheetName(0), "Chart43");
    EXPECT_EQ(ChartSheetName(15), "Chart85");
    EXPECT_EQ(ChartSheetName(20), "ChartEU25");
    EXPECT_EQ(ChartSheetName(21), "");
    for (float fy : {415.0f, 450.0f, 500.0f, 550.0f}) {
        for (int i = 0; i <= 6; ++i) {
            const float cover = sng(i * 0.05);
            std::string a, b, c;
            SelChaIS(fy, cover, a);
            SelChaIS2(fy, cover, b);
            SelChaEU(cover, c);
            EXPECT_EQ(ChartSheetName(SelChaISNumber(fy, cover)), a);
            EXPECT_EQ(ChartSheetName(SelChaIS2Number(fy, cover)), b);
            EXPECT_EQ(ChartSheetName(SelChaEUNumber(cover)), c);
        }
    }
}

}  // namespace
}  // namespace kb::design
