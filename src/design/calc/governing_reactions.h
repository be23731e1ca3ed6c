// The three extreme loads of the reaction table that the design search
// tries every candidate size against first, the joint and combination
// numbers of a load as the user sees them, and the three failure flags a
// failing load sets.
//
// GetGovRea reads the "Support Reactions" sheet as entered (global axes,
// kN and kN.m; before any mapping, filtering or reduction) into a table of
// 32-bit values and scans it: per column, in table order (joint outer,
// combination inner), the largest magnitude of Mx, My and Mz and the
// largest and the smallest Fx, Fy and Fz, each by a strict comparison, so
// the earliest row wins a tie; then the largest moment (a magnitude) from
// the three moment bests, the largest and the smallest force (signed)
// from the force bests, ties going to the earlier column.  An empty table
// gives (1, 1) and 0 for all three.  Indices count from 1.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kb::design {

// The six components of each load, row (n - 1) x L + (c - 1) for joint
// index n = 1..Joints and combination index c = 1..L (L =
// LoadCombinations): Fx, Fy, Fz, Mx, My, Mz.
struct ReactionValues {
    std::int16_t Joints = 0;
    std::int16_t LoadCombinations = 0;
    std::vector<std::array<float, 6>> Rows;

    const std::array<float, 6>& row(std::int16_t n, std::int16_t c) const {
        return Rows[static_cast<std::size_t>((n - 1) * LoadCombinations + (c - 1))];
    }
};

struct GoverningReactions {
    std::int16_t MaxMomNodeIdx = 0, MaxMomLcIdx = 0;
    float MaxMomVal = 0;  // kN.m, never negative
    std::int16_t MaxForNodeIdx = 0, MaxForLcIdx = 0;
    float MaxForVal = 0;  // kN, signed
    std::int16_t MinForNodeIdx = 0, MinForLcIdx = 0;
    float MinForVal = 0;  // kN, signed
};

// The scan over a table of values.  A table whose rows do not cover its
// counts is scanned as empty.
void ScanGovRea(const ReactionValues& table, GoverningReactions& out);

// Reads the table: the counts by GetSupReaCou, held to 51 joints and 251
// combinations whatever it reports, then one cell per read, columns C to
// H; a cell that is no number reads 0.
void ReadReactionValues(ReactionValues& table);

// Reads the sheet and scans it.
void GetGovRea(GoverningReactions& out);

struct LoadNumbersInput {
    std::int16_t LcCount = 0;  // load combinations per joint (gLoadCombinationCount)
    std::int16_t NodeIdx = 0;
    std::int16_t LcIdx = 0;
};

// Joint and combination numbers of the sheet: whole numbers of 32 bits; a
// cell that holds no whole number leaves its number as it was.
struct LoadNumbers {
    std::int32_t NodeNo = 0;
    std::int32_t LcNo = 0;
};

// NodeNo from column A of the first row of the joint's block, LcNo from
// column B of the load's row.
void GetNodLoaCas(const LoadNumbersInput& in, LoadNumbers& out);

// Sets the three flags to 1, in order: the load's, the candidate's
// compression or tension flag, the candidate's.
void SetThrFla(std::int16_t& flag1, std::int16_t& flag2, std::int16_t& flag3);

}  // namespace kb::design
