// The search range: the factor from the number of loads, the upper bounds,
// the grid of candidate sizes with the IS 456 minima of the first size
// (25.3.1: Lo / 60; 25.3.2: sqrt(D Lo / 100) for a free end) and the
// plan-ratio test of each pair, and the two rounding helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/error.h"
#include "design/calc/search_range.h"

namespace kb::design {
namespace {

TEST(GetSeaRanFac, FactorByLoadsPerStep) {
    struct Case {
        std::int16_t joints, combinations;
        float step, factor;
    };
    const Case cases[] = {
        {1, 100, 50, 2.5f},   // x = 2
        {1, 101, 50, 2.25f},  // 2.02
        {3, 100, 50, 2.25f},  // 6
        {10, 75, 50, 2.0f},   // 15
        {15, 100, 50, 1.75f}, // 30
        {9, 250, 50, 1.5f},   // 45
        {46, 1, 1, 1.25f},    // 46
        {51, 251, 10, 1.25f}, // 1280.1: the largest table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.joints << " x " << c.combinations << " / " << c.step);
        float factor = 0;
        GetSeaRanFac({c.joints, c.combinations, c.step}, factor);
        EXPECT_EQ(factor, c.factor);
    }
    float factor = 1.75f;
    GetSeaRanFac({1, 100, 0}, factor);
    EXPECT_EQ(factor, 1.75f) << "a step of 0 leaves the factor";
}

TEST(CalMaxDim, UpperBoundsCappedAtTheLargestPedestal) {
    SearchBounds b{300, 0, 1500, 0};
    CalMaxDim({2.5f, 3, 3}, b);
    EXPECT_EQ(b.UpperDimX, 750);
    EXPECT_EQ(b.UpperDimZ, 3000);  // 3750 capped
    EXPECT_EQ(b.MinDimX, 300);
    EXPECT_EQ(b.MinDimZ, 1500);
}

GridInput grid(float minX, float upX, float minZ, float upZ, float step = 50, double lo = 1500) {
    GridInput in;
    in.Bounds = {minX, upX, minZ, upZ};
    in.SizeStep = step;
    in.EffLenCaseX = in.EffLenCaseZ = 1;
    in.Lo = lo;
    in.MaxCandCount = 9;
    in.DimRatioMax = 3.0;
    return in;
}

std::vector<float> sizes(const GridSizes& s, int count) { return {s.begin() + 1, s.begin() + 1 + count}; }

TEST(BuildCandidateGrid, CountsAndSizes) {
    struct Case {
        const char* name;
        GridInput in;
        std::vector<float> px, pz;
    };
    GridInput freeEndZ = grid(100, 300, 400, 600, 50, 3000);
    freeEndZ.EffLenCaseZ = 6;  // sqrt(400 x 3000 / 100) = 109.5 raises the first LX size
    GridInput freeEndZLow = grid(300, 500, 400, 600, 50, 3000);
    freeEndZLow.EffLenCaseZ = 6;  // 109.5 < 300: the first LX size stays at its bound
    GridInput freeEndX = grid(400, 600, 100, 300, 50, 3000);
    freeEndX.EffLenCaseX = 7;  // the LZ size takes the term, formed from the LX bound
    const Case cases[] = {
        {"300..750 step 50: 9 sizes", grid(300, 750, 300, 525), {300, 350, 400, 450, 500, 550, 600, 650, 700},
         {300, 350, 400, 450, 500}},
        {"Lo/60 = 333 not stepped", grid(300, 500, 300, 450, 50, 20000), {333, 400, 450, 500, 550}, {333, 400, 450, 500}},
        {"free end about z", freeEndZ, {110, 200, 250, 300, 350}, {400, 450, 500, 550, 600}},
        {"free end, term below the bound", freeEndZLow, {300, 350, 400, 450, 500}, {400, 450, 500, 550, 600}},
        {"free end about x", freeEndX, {400, 450, 500, 550, 600}, {110, 200, 250, 300, 350}},
        {"more than 9 steps", grid(300, 1500, 300, 400), {300, 350, 400, 450, 500, 550, 600, 650, 700},
         {300, 350, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CandidateGrid g;
        BuildCandidateGrid(c.in, g);
        EXPECT_EQ(g.LowerDimXWork, c.in.Bounds.MinDimX);
        EXPECT_EQ(g.UpperDimZWork, c.in.Bounds.UpperDimZ);
        ASSERT_EQ(g.CandCountX, static_cast<std::int16_t>(c.px.size()));
        ASSERT_EQ(g.CandCountZ, static_cast<std::int16_t>(c.pz.size()));
        EXPECT_EQ(g.CandCountZValid, g.CandCountZ);
        EXPECT_EQ(sizes(g.PxCand, g.CandCountX), c.px);
        EXPECT_EQ(sizes(g.PzCandRaw, g.CandCountZ), c.pz);
        EXPECT_EQ(sizes(g.PzCand, g.CandCountZ), c.pz);
    }
}

// Every LZ size is kept; the pairs outside the plan ratio are marked, for
// every LX size and not only the largest.
TEST(BuildCandidateGrid, RatioIsTestedPerPair) {
    CandidateGrid g;
    BuildCandidateGrid(grid(900, 1300, 300, 700), g);
    ASSERT_EQ(g.CandCountX, 9);
    ASSERT_EQ(g.CandCountZ, 9);
    EXPECT_EQ(g.CandCountZValid, 9);
    EXPECT_EQ(g.PzCand[9], 700);
    struct Pair {
        int i, j;
        float px, pz;
        std::int16_t inRatio;
    };
    const Pair pairs[] = {
        {1, 1, 900, 300, 1},   // 900 / 3 = 300, not above 300
        {2, 1, 950, 300, 0},   // 316.7 > 300
        {9, 4, 1300, 450, 1},  // 433.3
        {9, 3, 1300, 400, 0},
        {1, 9, 900, 700, 1},
        {9, 9, 1300, 700, 1},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.px << " x " << p.pz);
        EXPECT_EQ(g.PxCand[p.i], p.px);
        EXPECT_EQ(g.PzCand[p.j], p.pz);
        EXPECT_EQ(g.PairInRatio[p.i][p.j], p.inRatio);
    }
    // Outside the grid nothing is a pair.
    EXPECT_EQ(g.PairInRatio[0][1], 0);
    EXPECT_EQ(g.PairInRatio[10][1], 0);
    EXPECT_EQ(g.PairInRatio[1][10], 0);

    // The other way round: a narrow LX against wide LZ sizes.
    GridInput wide = grid(300, 400, 900, 1300);
    wide.DimRatioMax = 2.5;  // IE
    BuildCandidateGrid(wide, g);
    EXPECT_EQ(g.PairInRatio[1][1], 0);  // 900 > 300 x 2.5
    EXPECT_EQ(g.PairInRatio[3][1], 1);  // 400 x 2.5 = 1000
    EXPECT_EQ(g.PairInRatio[3][3], 1);  // 1000, not above 1000
    EXPECT_EQ(g.PairInRatio[3][4], 0);  // 1050
}

TEST(BuildCandidateGrid, BadBounds) {
    // A step of 0: the counts stay as they were.
    CandidateGrid g;
    g.CandCountX = 4;
    g.CandCountZ = 5;
    ErrorLog::clear();
    BuildCandidateGrid(grid(300, 750, 300, 750, 0), g);
    EXPECT_EQ(g.CandCountX, 4);
    EXPECT_EQ(g.CandCountZ, 5);
    EXPECT_FALSE(ErrorLog::entries().empty());

    // A lower bound above the upper bound: no sizes, no pairs.
    CandidateGrid empty;
    BuildCandidateGrid(grid(3045, 3000, 3045, 3000), empty);
    EXPECT_LE(empty.CandCountX, 0);
    EXPECT_LE(empty.CandCountZ, 0);
    EXPECT_LE(empty.CandCountZValid, 0);
    for (const auto& row : empty.PairInRatio)
        for (std::int16_t v : row) EXPECT_EQ(v, 0);

    // A count above the slots of the arrays is held to them.
    GridInput many = grid(300, 3000, 300, 3000);
    many.MaxCandCount = 40;
    CandidateGrid capped;
    BuildCandidateGrid(many, capped);
    EXPECT_EQ(capped.CandCountX, 11);
    EXPECT_EQ(capped.PxCand[11], 800);
}

TEST(RouToStp, NextMultipleAbove) {
    const float cases[][3] = {{1000, 50, 1050}, {1010, 50, 1050}, {1049, 50, 1050}, {1050, 50, 1100}, {7, 1, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        float x = c[0];
        RouToStp(x, c[1]);
        EXPECT_EQ(x, c[2]);
    }
}

TEST(RouToStpAdj, OneOrTwoStepsDown) {
    const float cases[][3] = {
        {1010, 50, 950},   // r = 20.2, k = 1010: 1000 - 50
        {7, 1, 5},         // r = 7 = k: 7 - 2
        {1000, 50, 950},   // r = 20, k = 1000: 1000 - 50
        {40000, 50, 39950},  // k beyond 16 bits fails and stays 0: 40000 - 50
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        float x = c[0];
        RouToStpAdj(x, c[1]);
        EXPECT_EQ(x, c[2]);
    }
}

}  // namespace
}  // namespace kb::design
