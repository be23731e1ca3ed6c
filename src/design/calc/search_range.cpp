/*
 * Builds the candidate sizes of the search: GetSeaRanFac picks a widening factor from the load
 * count, CalMaxDim needs that factor and the lower bounds to set the upper bounds, and
 * BuildCandidateGrid fills the per-direction size arrays from index 1 and marks the pairs in the
 * grid and within the ratio limit. Every value goes through a Resume step, so a failing division
 * or square root keeps that field and the work goes on. The two rounding helpers share nothing
 * with the rest.
 */
#include "design/calc/search_range.h"

#include <algorithm>
#include <cmath>

#include "core/convert.h"
#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "core/fix_round.h"

namespace kb::design {

namespace {

// Highest usable index; arrays count from 1, so 11 sizes at most.
constexpr std::int16_t kLastSlot = kGridSlots - 1;

// The square root of the language, which refuses a negative argument.
double sqrtChecked(double x) {
    // Raises instead of returning NaN, so the enclosing step fails and keeps the size the previous
    // step set.
    if (x < 0) raise(err::InvalidCall);
    return std::sqrt(x);
}

// The number of sizes between two bounds: the whole number of steps plus
// one, at most maxCount and never more than the slots of the arrays.
std::int16_t sizeCount(float lower, float upper, float step, std::int16_t maxCount) {
    // E.g. 300 to 750 in steps of 50: floor(450 / 50) + 1 is 10, then capped by maxCount 9.
    const double n = std::floor(divD(subS(upper, lower), step));
    return CInt(Variant(ws::Min({n + 1, static_cast<double>(maxCount), static_cast<double>(kLastSlot)})));
}

// The first size from its lower bound; `freeEnd` adds the square-root term
// formed from the other direction's lower bound.
void firstSize(Resume& r, float lower, float otherLower, bool freeEnd, double lo, float& size) {
    // E.g. Lo 1500 gives 25, so a lower bound of 300 wins.
    r.set("first size", size, [&] { return sng(ws::Max({lower, lo / 60.0})); });
    if (freeEnd)
        r.set("first size, free end", size,
              [&] { return sng(ws::Max({size, sqrtChecked(otherLower * lo / 100.0)})); });
    r.set("first size, whole mm", size, [&] { return FixS(size, 0); });
}

void laterSizes(Resume& r, std::int16_t count, float step, GridSizes& sizes) {
    for (std::int16_t i = 2; i <= std::min(count, kLastSlot); ++i) {
        // E.g. first size 301, step 50: size 2 is 351, raised to 400, so the first gap can differ
        // from the step.
        r.set("size", sizes[i], [&] { return FixS(addS(sizes[1], mulS(static_cast<float>(i - 1), step)), 0); });
        r.set("size to step", sizes[i], [&] { return sng(ws::Ceiling(sizes[i], step)); });
    }
}

}  // namespace

void GetSeaRanFac(const SearchRangeFactorInput& in, float& SearchRangeFac) {
    Resume r("GetSeaRanFac");
    float x = 0;
    if (!r.set("x", x, [&] {
            // E.g. 10 joints x 20 combinations over a step of 50 gives x = 4 and a factor of 2.25.
            const std::int32_t loads = std::int32_t{in.Joints} * in.LoadCombinations;
            return sng(divD(loads, in.SizeStep));
        }))
        return;
    if (x <= 2)
        SearchRangeFac = 2.5f;
    else if (x <= 6)
        SearchRangeFac = 2.25f;
    else if (x <= 15)
        SearchRangeFac = 2.0f;
    else if (x <= 30)
        SearchRangeFac = 1.75f;
    else if (x <= 45)
        SearchRangeFac = 1.5f;
    else
        SearchRangeFac = 1.25f;
}

void CalMaxDim(const SearchLimits& in, SearchBounds& bounds) {
    Resume r("CalMaxDim");
    r.set("UpperDimX", bounds.UpperDimX,
          [&] { return sng(ws::Min({mulS(in.SearchRangeFac, bounds.MinDimX), 1000.0 * in.MaxPedDimLX})); });
    r.set("UpperDimZ", bounds.UpperDimZ,
          [&] { return sng(ws::Min({mulS(in.SearchRangeFac, bounds.MinDimZ), 1000.0 * in.MaxPedDimLZ})); });
}

void BuildCandidateGrid(const GridInput& in, CandidateGrid& out) {
    Resume r("BuildCandidateGrid");
    out.LowerDimXWork = in.Bounds.MinDimX;
    out.UpperDimXWork = in.Bounds.UpperDimX;
    out.LowerDimZWork = in.Bounds.MinDimZ;
    out.UpperDimZWork = in.Bounds.UpperDimZ;

    r.set("CandCountX", out.CandCountX,
          [&] { return sizeCount(out.LowerDimXWork, out.UpperDimXWork, in.SizeStep, in.MaxCandCount); });
    r.set("CandCountZ", out.CandCountZ,
          [&] { return sizeCount(out.LowerDimZWork, out.UpperDimZWork, in.SizeStep, in.MaxCandCount); });

    // The X sizes take the free-end test of the Z case and the Z lower bound, and the Z sizes the
    // reverse.
    const auto freeEnd = [](std::int16_t c) { return c == 6 || c == 7; };
    firstSize(r, out.LowerDimXWork, out.LowerDimZWork, freeEnd(in.EffLenCaseZ), in.Lo, out.PxCand[1]);
    firstSize(r, out.LowerDimZWork, out.LowerDimXWork, freeEnd(in.EffLenCaseX), in.Lo, out.PzCandRaw[1]);
    laterSizes(r, out.CandCountX, in.SizeStep, out.PxCand);
    laterSizes(r, out.CandCountZ, in.SizeStep, out.PzCandRaw);

    out.CandCountZValid = out.CandCountZ;
    for (std::int16_t j = 1; j <= std::min(out.CandCountZ, kLastSlot); ++j) out.PzCand[j] = out.PzCandRaw[j];

    // Index 0 and the slots past the counts are visited too, so they are reset to 0.
    for (int i = 0; i < kGridSlots; ++i) {
        for (int j = 0; j < kGridSlots; ++j) {
            const bool inGrid = i >= 1 && j >= 1 && i <= out.CandCountX && j <= out.CandCountZ;
            // A ratio test that cannot be made counts the pair as outside.
            const bool outside = !inGrid || r.test("ratio", [&] {
                // E.g. Px 600, ratio 2, Pz 250: 600 / 2 is 300 > 250, so the pair is outside.
                return divD(out.PxCand[i], in.DimRatioMax) > out.PzCand[j] ||
                       out.PzCand[j] > out.PxCand[i] * in.DimRatioMax;
            });
            out.PairInRatio[i][j] = outside ? 0 : 1;
        }
    }
}

void RouToStp(float& x, float m) {
    Resume r("RouToStp");
    float t = 0;
    // E.g. x 120, m 50: t is 2.9, so x becomes 150.
    r.set("t", t, [&] { return sng(divD(x, m) + 0.5); });
    r.set("x", x, [&] { return sng(ws::MRound(t, 1) * m); });
}

void RouToStpAdj(float& x, float m) {
    Resume r("RouToStpAdj");
    float ratio = 0;
    std::int16_t k = 0;
    r.set("r", ratio, [&] { return sng(divD(x, m)); });
    // k is taken from x, not from r; an x outside the 16-bit range fails this step and leaves k at
    // 0.
    r.set("k", k, [&] { return CInt(Variant(x)); });
    r.set("x", x, [&] { return sng(ws::MRound(ratio, 1) * m); });
    if (r.test("r = k", [&] { return subS(ratio, k) == 0; }))
        r.set("x less two steps", x, [&] { return sng(x - 2.0 * m); });
    else
        r.set("x less one step", x, [&] { return subS(x, m); });
}

}  // namespace kb::design
