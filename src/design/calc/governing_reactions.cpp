/*
 * Reads the support-reaction sheet into a joint × combination table of six values per row (three
 * forces, three moments) and scans it for the governing moment, the largest force and the smallest
 * force. ReadReactionValues clamps the counts and fills Rows. ScanGovRea only reads that table, so
 * it works on any table built the same way. GetGovRea turns screen updating off and chains the
 * two. In the sheet, joint n and combination c sit in row LoadCombinations·(n−1)+c+1 below one
 * header row, with the values in columns 3..8.
 */
#include "design/calc/governing_reactions.h"

#include <algorithm>
#include <cmath>

#include "core/convert.h"
#include "core/error.h"
#include "engine/engine.h"
#include "shell/messages.h"
#include "shell/reaction_sheet.h"

namespace kb::design {

namespace {

// Row indices: the moments are at 3..5 and the forces at 0..2.
constexpr int kMomentColumns[3] = {3, 4, 5};  // Mx, My, Mz in a row
constexpr int kForceColumns[3] = {0, 1, 2};   // Fx, Fy, Fz

// The defaults (joint 1, combination 1, value 0) become the results when the table is not filled.
struct Best {
    std::int16_t n = 1, c = 1;
    float value = 0;
};

// A cell as a 32-bit value: a number (or a text that reads as one); any
// other value raises.
float cellNumber(const Variant& v) { return CSng(v); }

// A cell as a whole number of 32 bits; a fraction or a text raises.
std::int32_t wholeNumber(const Variant& v) {
    // CDbl runs first so that a fraction such as 2.5 raises, rather than being rounded by CLng.
    const double d = CDbl(v);
    if (std::floor(d) != d) raise(err::TypeMismatch);
    return CLng(v);
}

}  // namespace

void ScanGovRea(const ReactionValues& t, GoverningReactions& out) {
    // The scan runs only when Rows covers every joint × combination pair. Otherwise every result
    // keeps its Best default.
    const bool filled = t.Joints >= 1 && t.LoadCombinations >= 1 &&
                        t.Rows.size() >= static_cast<std::size_t>(t.Joints) * t.LoadCombinations;
    Best maxAbs[3], maxFor[3], minFor[3];
    if (filled) {
        for (int k = 0; k < 3; ++k) {
            // Seeding from the first row with strict comparisons keeps the earliest row, in
            // joint-then-combination order, when values tie.
            maxAbs[k].value = t.row(1, 1)[kMomentColumns[k]];
            maxFor[k].value = minFor[k].value = t.row(1, 1)[kForceColumns[k]];
        }
        for (std::int16_t n = 1; n <= t.Joints; ++n) {
            for (std::int16_t c = 1; c <= t.LoadCombinations; ++c) {
                const auto& row = t.row(n, c);
                for (int k = 0; k < 3; ++k) {
                    const float m = row[kMomentColumns[k]];
                    if (std::fabs(m) > std::fabs(maxAbs[k].value)) maxAbs[k] = {n, c, m};
                    const float f = row[kForceColumns[k]];
                    if (f > maxFor[k].value) maxFor[k] = {n, c, f};
                    if (f < minFor[k].value) minFor[k] = {n, c, f};
                }
            }
        }
    }

    // Largest moment: Mx, My, Mz by magnitude.
    const float mx = std::fabs(maxAbs[0].value), my = std::fabs(maxAbs[1].value), mz = std::fabs(maxAbs[2].value);
    // Picks the axis with the largest magnitude; a tie goes to the lower index. For example, mx
    // 10, my 10, mz 5 picks Mx.
    const int mom = my > mx ? (mz > my ? 2 : 1) : (mz > mx ? 2 : 0);
    out.MaxMomNodeIdx = maxAbs[mom].n;
    out.MaxMomLcIdx = maxAbs[mom].c;
    out.MaxMomVal = std::fabs(maxAbs[mom].value);

    // Largest force: the most positive of the column maxima.
    const float fx = maxFor[0].value, fy = maxFor[1].value, fz = maxFor[2].value;
    // The signed maxima are compared, so a large negative force never wins here. For example, Fx
    // 5, Fy −2, Fz 8 picks Fz.
    const int big = fy > fx ? (fz > fy ? 2 : 1) : (fz > fx ? 2 : 0);
    out.MaxForNodeIdx = maxFor[big].n;
    out.MaxForLcIdx = maxFor[big].c;
    out.MaxForVal = maxFor[big].value;

    // Smallest force: the most negative of the column minima.
    const float gx = minFor[0].value, gy = minFor[1].value, gz = minFor[2].value;
    // For example, gx −3, gy −7, gz −5: gx > gy, and −7 > −5 is false, so Fy wins. A tie goes to
    // the lower index.
    const int small = gx > gy ? (gy > gz ? 2 : 1) : (gx > gz ? 2 : 0);
    out.MinForNodeIdx = minFor[small].n;
    out.MinForLcIdx = minFor[small].c;
    out.MinForVal = minFor[small].value;
}

void ReadReactionValues(ReactionValues& t) {
    Resume r("GetGovRea");
    std::int16_t joints = 0, combinations = 0;
    shell::GetSupReaCou(joints, combinations);
    // An oversized table is counted one beyond a limit: never read past it.
    t.Joints = std::max<std::int16_t>(0, std::min(joints, shell::kMaxSupportJoints));
    t.LoadCombinations = std::max<std::int16_t>(0, std::min(combinations, shell::kMaxLoadCombinations));
    // Rows are zeroed before reading, so a cell whose read fails stays 0.
    t.Rows.assign(static_cast<std::size_t>(t.Joints) * t.LoadCombinations, std::array<float, 6>{});
    if (t.Rows.empty()) return;

    host::Sheet* sheet = nullptr;
    // If the sheet cannot be taken, the table stays all zeros.
    if (!r.set("Support Reactions", sheet, [] { return &shell::ReactionSheet(); })) return;
    for (std::int16_t n = 1; n <= t.Joints; ++n) {
        for (std::int16_t c = 1; c <= t.LoadCombinations; ++c) {
            // For example, with 4 combinations, joint 2 and combination 3 read sheet row 4·1+3+1 =
            // 8 into Rows index 1·4+2 = 6.
            const std::int32_t sheetRow = std::int32_t{t.LoadCombinations} * (n - 1) + c + 1;
            auto& row = t.Rows[static_cast<std::size_t>((n - 1) * t.LoadCombinations + (c - 1))];
            for (int k = 0; k < 6; ++k)
                r.set("reaction", row[static_cast<std::size_t>(k)],
                      [&] { return cellNumber(sheet->cells(sheetRow, k + 3)->value()); });
        }
    }
}

void GetGovRea(GoverningReactions& out) {
    Resume r("GetGovRea");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    shell::InitMsg();
    ReactionValues table;
    ReadReactionValues(table);
    ScanGovRea(table, out);
}

void GetNodLoaCas(const LoadNumbersInput& in, LoadNumbers& out) {
    Resume r("GetNodLoaCas");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    const std::int32_t lcCount = in.LcCount;
    // nodeRow is the first row of the joint's block, whose column 1 holds the joint number.
    // loadRow uses the same row formula as ReadReactionValues, and its column 2 holds the load
    // number.
    const std::int32_t nodeRow = (in.NodeIdx - 1) * lcCount + 2;
    const std::int32_t loadRow = lcCount * (in.NodeIdx - 1) + in.LcIdx + 1;
    r.set("NodeNo", out.NodeNo, [&] { return wholeNumber(shell::ReactionSheet().cells(nodeRow, 1)->value()); });
    r.set("LcNo", out.LcNo, [&] { return wholeNumber(shell::ReactionSheet().cells(loadRow, 2)->value()); });
}

// All three flags are set to 1, whatever they held before.
void SetThrFla(std::int16_t& flag1, std::int16_t& flag2, std::int16_t& flag3) {
    flag1 = 1;
    flag2 = 1;
    flag3 = 1;
}

}  // namespace kb::design
