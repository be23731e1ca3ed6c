// The range of candidate plan sizes the design search tries: the range
// factor from the number of loads, the upper bounds it gives, and the grid
// of at most MaxCandCount sizes per direction built from the bounds and
// the size step.  Sizes in mm.  Every step continues past a failure and
// leaves its field as it was: a size step of 0 leaves the grid counts as
// they were; a lower bound above the upper bound gives counts of 0 or less
// and no sizes.
//
// The widening of the range after a failed search is EnlPedSiz
// (widening.h).  RouToStp and RouToStpAdj are two rounding helpers of the
// materials page that nothing in the program calls.
#pragma once

#include <array>
#include <cstdint>

#include "core/single.h"
#include "shell/size_ratio.h"

namespace kb::design {

// Per-direction arrays hold indices 0..11 and use them from 1.
constexpr int kGridSlots = 12;
using GridSizes = std::array<float, kGridSlots>;

// The bounds of the search range, mm.
struct SearchBounds {
    float MinDimX = 0, UpperDimX = 0;
    float MinDimZ = 0, UpperDimZ = 0;
};

// What the range factor and the largest pedestal give the bounds.
struct SearchLimits {
    float SearchRangeFac = 0;
    float MaxPedDimLX = 0, MaxPedDimLZ = 0;  // m
};

struct SearchRangeFactorInput {
    std::int16_t Joints = 0;            // gNodeCount
    std::int16_t LoadCombinations = 0;  // gLoadCombinationCount
    float SizeStep = 0;                 // mm
};

// x = joints x combinations / step: x <= 2 gives 2.5, <= 6 2.25, <= 15 2.0,
// <= 30 1.75, <= 45 1.5, above 1.25.  A step of 0 leaves the factor.
void GetSeaRanFac(const SearchRangeFactorInput& in, float& SearchRangeFac);

// UpperDimX = Min(factor x MinDimX, 1000 x MaxPedDimLX), UpperDimZ likewise;
// reads the lower bounds of `bounds` and writes its upper bounds.
void CalMaxDim(const SearchLimits& in, SearchBounds& bounds);

struct GridInput {
    SearchBounds Bounds;                 // MinDimX, UpperDimX, MinDimZ, UpperDimZ
    float SizeStep = 0;                  // mm
    std::int16_t EffLenCaseX = 0;        // effective-length case 1..7 about x
    std::int16_t EffLenCaseZ = 0;        // about z
    double Lo = 0;                       // pedestal length (gPedestalLength), mm
    std::int16_t MaxCandCount = 0;       // 9
    double DimRatioMax = 0;              // largest ratio of the plan sizes
};

struct CandidateGrid {
    float LowerDimXWork = 0, UpperDimXWork = 0, LowerDimZWork = 0, UpperDimZWork = 0;
    std::int16_t CandCountX = 0, CandCountZ = 0;
    // Every LZ size is kept: CandCountZValid = CandCountZ and PzCand =
    // PzCandRaw.  The pairs outside DimRatioMax are marked in PairInRatio
    // instead, and every loop over candidates skips them.
    std::int16_t CandCountZValid = 0;
    GridSizes PxCand{}, PzCandRaw{}, PzCand{};
    // 1 when the pair (i, j) lies in the grid and within the ratio:
    // neither PxCand(i) / DimRatioMax > PzCand(j) nor PzCand(j) > PxCand(i) x
    // DimRatioMax; 0 otherwise (index 0 included).
    std::array<std::array<std::int16_t, kGridSlots>, kGridSlots> PairInRatio{};
};

// The first size of a direction is the larger of its lower bound and Lo/60
// (IS 456 25.3.1), raised to sqrt(D.Lo/100) of the other direction's lower
// bound for a free end about the other axis (effective-length case 6 or 7,
// IS 456 25.3.2), then rounded to whole mm but not to the step; each later
// size is the first plus a number of steps, rounded up to a multiple of the
// step.  Counts are capped at the 11 slots of the arrays.
void BuildCandidateGrid(const GridInput& in, CandidateGrid& out);

// x becomes the next multiple of m strictly above x: t = x / m + 0.5,
// x = MRound(t, 1) x m.
void RouToStp(float& x, float m);
// x becomes MRound(x / m, 1) x m less one step, or less two steps when x / m
// equals x taken as a 16-bit whole number (halves to even); an x beyond the
// 16-bit range takes 0 for that number.
void RouToStpAdj(float& x, float m);

}  // namespace kb::design
