// The three extreme loads of the reaction table, read from the "Support
// Reactions" sheet or scanned from a table of values; the joint and
// combination numbers of a load; the three failure flags.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "design/calc/governing_reactions.h"
#include "fixtures/shell/default_book.h"
#include "shell/reaction_sheet.h"

namespace kb::design {
namespace {

using Row = std::array<float, 6>;  // Fx Fy Fz Mx My Mz

ReactionValues table(std::int16_t joints, std::int16_t combinations, std::vector<Row> rows) {
    return {joints, combinations, std::move(rows)};
}

// Joint 1 of the hand case, and joint 2 with Fx, Fz, Mx and Mz negated.
std::vector<Row> handCase() {
    std::vector<Row> rows = {
        {12.5f, 450, -5, 1.2f, 0, 45},
        {5, 150, -2, 0.5f, 0, 15},
        {26.25f, 900, -10.5f, 2.55f, 0, 94.5f},
    };
    for (int c = 0; c < 3; ++c) {
        Row r = rows[static_cast<std::size_t>(c)];
        for (int k : {0, 2, 3, 5}) r[static_cast<std::size_t>(k)] = -r[static_cast<std::size_t>(k)];
        rows.push_back(r);
    }
    return rows;
}

struct Triples {
    std::int16_t momN, momC;
    float mom;
    std::int16_t maxN, maxC;
    float max;
    std::int16_t minN, minC;
    float min;
};

void expectTriples(const GoverningReactions& g, const Triples& t) {
    EXPECT_EQ(g.MaxMomNodeIdx, t.momN);
    EXPECT_EQ(g.MaxMomLcIdx, t.momC);
    EXPECT_EQ(g.MaxMomVal, t.mom);
    EXPECT_EQ(g.MaxForNodeIdx, t.maxN);
    EXPECT_EQ(g.MaxForLcIdx, t.maxC);
    EXPECT_EQ(g.MaxForVal, t.max);
    EXPECT_EQ(g.MinForNodeIdx, t.minN);
    EXPECT_EQ(g.MinForLcIdx, t.minC);
    EXPECT_EQ(g.MinForVal, t.min);
}

TEST(ScanGovRea, ExtremesTiesAndSigns) {
    struct Case {
        const char* name;
        ReactionValues t;
        Triples want;
    };
    const Case cases[] = {
        // Mz 94.5 at (1, 3) ties with (2, 3): the earlier row.  Fy 900 ties
        // the same way; the smallest force is Fx -26.25 of joint 2.
        {"hand case", table(2, 3, handCase()), {1, 3, 94.5f, 1, 3, 900, 2, 3, -26.25f}},
        // -250 against +200 in one column: the magnitude wins.
        {"negative moment", table(1, 2, {{0, 10, 0, 200, 0, 0}, {0, 5, 0, -250, 0, 0}}), {1, 2, 250, 1, 1, 10, 1, 1, 0}},
        // Every moment 0: (1, 1) with 0.
        {"no moment", table(1, 2, {{1, 2, 3, 0, 0, 0}, {4, 5, 6, 0, 0, 0}}), {1, 1, 0, 1, 2, 6, 1, 1, 1}},
        // Only negative forces: the least negative is the largest.
        {"negative forces", table(1, 3, {{-5, -8, -9, 0, 0, 0}, {-3, -7, -12, 0, 0, 0}, {-4, -1, -10, 0, 0, 0}}),
         {1, 1, 0, 1, 3, -1, 1, 2, -12}},
        // Equal magnitudes at the column bests: Mx is taken before My and Mz.
        {"equal column bests", table(1, 3, {{0, 0, 0, 0, 0, -7}, {0, 0, 0, 0, 7, 0}, {0, 0, 0, 7, 0, 0}}),
         {1, 3, 7, 1, 1, 0, 1, 1, 0}},
        // Forces equal across columns: Fx first.
        {"equal forces", table(1, 2, {{3, 3, 3, 0, 0, 0}, {-2, -2, -2, 0, 0, 0}}), {1, 1, 0, 1, 1, 3, 1, 2, -2}},
        {"empty table", table(0, 0, {}), {1, 1, 0, 1, 1, 0, 1, 1, 0}},
        {"rows missing", table(2, 3, {{1, 2, 3, 4, 5, 6}}), {1, 1, 0, 1, 1, 0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoverningReactions g;
        ScanGovRea(c.t, g);
        expectTriples(g, c.want);
    }
}

TEST(SetThrFla, SetsAllThree) {
    std::int16_t a = 0, b = 0, c = 0;
    SetThrFla(a, b, c);
    EXPECT_EQ(a + b + c, 3);
}

// ---- on the sheet ----------------------------------------------------------------

class ReactionSheetReads : public ::testing::Test {
protected:
    void SetUp() override { book_ = std::make_unique<shelltest::DefaultBookInProcess>(); }
    mem::MemSheet& sheet() { return book_->sheet(shell::kReactionSheetName); }

    // Writes a table of joints x combinations; joint numbers 101, 102, ... in
    // the first row of each block, combination numbers 1, 2, ...
    void write(std::int16_t joints, std::int16_t combinations, const std::vector<Row>& rows) {
        for (std::int32_t n = 1; n <= joints; ++n)
            for (std::int32_t c = 1; c <= combinations; ++c) {
                const std::int32_t r = combinations * (n - 1) + c + 1;
                if (c == 1) sheet().cells(r, 1)->setValue(Variant(100.0 + n));
                sheet().cells(r, 2)->setValue(Variant(double(c)));
                const Row& v = rows[static_cast<std::size_t>((n - 1) * combinations + (c - 1))];
                for (int k = 0; k < 6; ++k) sheet().cells(r, k + 3)->setValue(Variant(double(v[static_cast<std::size_t>(k)])));
            }
    }

    std::unique_ptr<shelltest::DefaultBookInProcess> book_;
};

TEST_F(ReactionSheetReads, GetGovReaReadsTheSheet) {
    write(2, 3, handCase());
    GoverningReactions g;
    GetGovRea(g);
    expectTriples(g, {1, 3, 94.5f, 1, 3, 900, 2, 3, -26.25f});

    // A text reads 0, a numeric text its number.
    sheet().cells(4, 8)->setValue(Variant("abc"));       // (1, 3) Mz
    sheet().cells(7, 8)->setValue(Variant("-95.5"));     // (2, 3) Mz, as text
    sheet().cells(4, 4)->setValue(Variant(""));          // (1, 3) Fy, empty
    ReactionValues t;
    ReadReactionValues(t);
    ASSERT_EQ(t.Joints, 2);
    ASSERT_EQ(t.LoadCombinations, 3);
    EXPECT_EQ(t.row(1, 3)[5], 0);
    EXPECT_EQ(t.row(2, 3)[5], -95.5f);
    EXPECT_EQ(t.row(1, 3)[1], 0);
    GetGovRea(g);
    expectTriples(g, {2, 3, 95.5f, 2, 3, 900, 2, 3, -26.25f});
}

TEST_F(ReactionSheetReads, EmptyTable) {
    GoverningReactions g{9, 9, 9, 9, 9, 9, 9, 9, 9};
    GetGovRea(g);
    expectTriples(g, {1, 1, 0, 1, 1, 0, 1, 1, 0});
}

// A table counted one beyond a limit is read only up to the limit.
TEST_F(ReactionSheetReads, NeverReadsPastTheLimits) {
    std::vector<Row> rows(52 * 2, Row{1, 1, 1, 1, 1, 1});
    rows.back() = Row{500, 500, -500, 500, 500, 500};  // joint 52
    write(52, 2, rows);
    ReactionValues t;
    ReadReactionValues(t);
    EXPECT_EQ(t.Joints, 51);
    GoverningReactions g;
    ScanGovRea(t, g);
    expectTriples(g, {1, 1, 1, 1, 1, 1, 1, 1, 1});

    book_.reset();
    book_ = std::make_unique<shelltest::DefaultBookInProcess>();
    std::vector<Row> many(260, Row{2, 2, 2, 2, 2, 2});
    many[254] = Row{900, 900, -900, 900, 900, 900};  // combination 255
    write(1, 260, many);
    ReadReactionValues(t);
    EXPECT_EQ(t.Joints, 1);
    EXPECT_EQ(t.LoadCombinations, 251);
    ScanGovRea(t, g);
    EXPECT_EQ(g.MaxMomVal, 2);
}

TEST_F(ReactionSheetReads, JointAndCombinationNumbers) {
    // lcCount 4, joint 3, combination 2: A10 and B11.
    sheet().cells(10, 1)->setValue(Variant(40001.0));
    sheet().cells(11, 2)->setValue(Variant(70002.0));
    LoadNumbers out{-1, -1};
    GetNodLoaCas({4, 3, 2}, out);
    EXPECT_EQ(out.NodeNo, 40001);
    EXPECT_EQ(out.LcNo, 70002);

    // No whole number: the numbers stay.
    sheet().cells(10, 1)->setValue(Variant(12.5));
    sheet().cells(11, 2)->setValue(Variant("LC2"));
    GetNodLoaCas({4, 3, 2}, out);
    EXPECT_EQ(out.NodeNo, 40001);
    EXPECT_EQ(out.LcNo, 70002);

    // Index 0 points above the table: nothing is read.
    LoadNumbers none{-1, -1};
    GetNodLoaCas({4, 0, 0}, none);
    EXPECT_EQ(none.NodeNo, -1);
    EXPECT_EQ(none.LcNo, -1);
}

}  // namespace
}  // namespace kb::design
