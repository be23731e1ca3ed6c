/*
 * Reads the support-reaction table into the design state and turns each row into pedestal-axis
 * forces and the selected load set. GetAllSupRea walks every joint and combination. For each one
 * it calls GetSupReaVal to fill the row's targets, then MapLoaAxe to map the global components
 * onto the pedestal axes, then FilLoaCom to drop the excluded components and store the rounded,
 * mapped selection. The first unreadable cell stops the walk with a critical message naming that
 * cell. Each procedure writes through the pointer structs it is given, so the caller decides which
 * state fields receive the values.
 */
#include "design/run/reaction_reader.h"

#include <array>

#include "core/convert.h"
#include "core/error.h"
#include "core/fix_round.h"
#include "design/calc/force_axis_map.h"
#include "design/run/page_access.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "shell/messages.h"
#include "shell/reaction_sheet.h"

namespace kb::design {

namespace {

constexpr const char* kGlobalAxisLabels[3] = {"GX", "GY", "GZ"};

// The cell's A1 name without "$".
std::string cellName(host::Range& cell) {
    std::string out;
    // Removes every "$", so an absolute address such as "$C$7" becomes "C7".
    for (char c : cell.address())
        if (c != '$') out += c;
    return out;
}

// A value the table may hold: empty (read as 0) or a number, or a numeric
// text.  Error values, TRUE and FALSE (a workbook written by another
// program may hold them; the conversions would read -1 and 0) and other
// texts are not numbers.
bool readableNumber(const Variant& v) {
    if (v.isError() || v.isBoolean()) return false;
    if (v.isString()) return isNumericText(v.stringValue());
    // Anything else, an empty cell included, counts as readable.
    return true;
}

}  // namespace

std::string ReactionCellMessage(const std::string& cell) {
    return std::string(kReactionCellPrefix) + cell + kReactionCellSuffix;
}

std::string GetSupReaVal(std::int16_t j, std::int16_t l, std::int16_t nLC, const ReactionRowTargets& t) {
    Resume r("GetSupReaVal");
    ScreenUpdatingOff(r);
    *t.nodeNo = 0;
    *t.lcNo = 0;
    // All targets are zeroed first, so a refused cell leaves 0 in its target.
    for (float* v : {t.fx, t.fy, t.fz, t.mx, t.my, t.mz, t.strIncPct}) *v = 0.0f;
    std::string refused;
    host::Sheet* sheet = nullptr;
    r.step("Support Reactions", [&] { sheet = &shell::ReactionSheet(); });
    if (sheet == nullptr) return refused;

    // Each joint takes nLC rows below the heading row. With nLC 3 and joint 2, the joint's first
    // row is 5 and combination 3 sits in row 7.
    const std::int32_t firstRow = std::int32_t{nLC} * (j - 1) + 2;
    const std::int32_t row = std::int32_t{nLC} * (j - 1) + l + 1;
    // Reads one cell through convert; a cell that is not a number is noted
    // and left out.
    auto read = [&](std::int32_t rowNo, std::int32_t column, auto& target, auto convert) {
        r.set(kb::numText(column).c_str(), target, [&] {
            host::RangePtr cell = sheet->cells(rowNo, column);
            const Variant v = cell->value();
            if (!readableNumber(v)) {
                // Only the first refused cell is named; later ones keep their zero and are not
                // reported.
                if (refused.empty()) refused = cellName(*cell);
                return target;
            }
            return convert(v);
        });
    };
    const auto toLong = [](const Variant& v) { return CLng(v); };
    const auto toSingle = [](const Variant& v) { return CSng(v); };
    // The node number comes from column 1 of the joint's first row, not from the combination's own
    // row.
    read(firstRow, 1, *t.nodeNo, toLong);
    read(row, 2, *t.lcNo, toLong);
    const std::array<float*, 7> values = {t.fx, t.fy, t.fz, t.mx, t.my, t.mz, t.strIncPct};
    // Columns 3 to 9 hold the three forces, the three moments and the stress increase, in the
    // order of values.
    for (std::int32_t c = 0; c < 7; ++c) read(row, c + 3, *values[c], toSingle);
    for (float* v : values) r.set("Fixed", *v, [&] { return FixS(*v, 2); });
    return refused;
}

void MapLoaAxe(const AxisMapTargets& t) {
    Resume r("MapLoaAxe");
    ScreenUpdatingOff(r);
    const AxisMapCase* map = ForceAxisMapFor(*t.orientation);
    // With no case for the orientation, the labels and the pedestal values are left as they were.
    if (map == nullptr) return;
    std::string* labels[3] = {t.labelX, t.labelY, t.labelZ};
    const float global[6] = {*t.gfx, *t.gfy, *t.gfz, *t.gmx, *t.gmy, *t.gmz};
    float* pedestal[6] = {t.fx, t.fy, t.fz, t.mx, t.my, t.mz};
    for (int a = 0; a < 3; ++a) *labels[a] = kGlobalAxisLabels[map->pedestal[a].global];
    for (int moment = 0; moment < 2; ++moment)
        for (int a = 0; a < 3; ++a) {
            const AxisSource src = map->pedestal[a];
            // Pass 0 maps forces and pass 1 maps moments. Each pedestal axis takes the global
            // component that src.global names, negated when src.sign is negative.
            const float v = global[moment * 3 + src.global];
            *pedestal[moment * 3 + a] = src.sign < 0 ? -v : v;
        }
}

void FilLoaCom(const LoadFilterTargets& t) {
    Resume r("FilLoaCom");
    ScreenUpdatingOff(r);
    const std::int16_t* include[6] = {t.incFx, t.incFy, t.incFz, t.incMx, t.incMy, t.incMz};
    float* sup[6] = {t.fxSup, t.fySup, t.fzSup, t.mxSup, t.mySup, t.mzSup};
    float* sel[6] = {t.fxSel, t.fySel, t.fzSel, t.mxSel, t.mySel, t.mzSel};
    // Excluded components are zeroed in the support values themselves, in global order and before
    // the mapping, so those zeros reach the selection through the map.
    for (int c = 0; c < 6; ++c)
        if (*include[c] == 0) *sup[c] = 0.0f;
    const AxisMapCase* map = ForceAxisMapFor(*t.orientation);
    // If no case exists, the zeroing above has already happened, but the selected values are not
    // written.
    if (map == nullptr) return;
    for (int moment = 0; moment < 2; ++moment)
        for (int a = 0; a < 3; ++a) {
            const AxisSource src = map->pedestal[a];
            float& target = *sel[moment * 3 + a];
            r.set("Fixed", target, [&] {
                const float rounded = FixS(*sup[moment * 3 + src.global], 2);
                return src.sign < 0 ? -rounded : rounded;
            });
        }
}

bool GetAllSupRea(engine::DesignState& s) {
    float lcScratch = 0.0f;
    std::int32_t lcNoScratch = 0;
    for (s.NodeIdx = 1; s.NodeIdx <= gNodeCount; ++s.NodeIdx) {
        for (s.LcIdx = 1; s.LcIdx <= gLoadCombinationCount; ++s.LcIdx) {
            const std::int16_t j = s.NodeIdx;
            const std::int16_t l = s.LcIdx;
            // Only joint 1 stores the combination numbers and stress increases; later joints read
            // theirs into scratch values that are thrown away.
            const bool firstJoint = j == 1;
            const std::string refused = GetSupReaVal(
                j, l, gLoadCombinationCount,
                ReactionRowTargets{&s.NodeNo(j), firstJoint ? &s.LcNo(l) : &lcNoScratch, &s.FxSup(j, l),
                                   &s.FySup(j, l), &s.FzSup(j, l), &s.MxSup(j, l), &s.MySup(j, l), &s.MzSup(j, l),
                                   firstJoint ? &s.StrIncPct(l) : &lcScratch});
            if (!refused.empty()) {
                Resume r("GetAllSupRea");
                gErrorFlag = 1;
                gMessageText = Variant(ReactionCellMessage(refused));
                r.step("Message", [] {
                    shell::InitMsg();
                    shell::MsgBoxPlain(gMessageText, gMessageCritical);
                });
                // The walk ends at the first refused cell and leaves NodeIdx and LcIdx at that
                // joint and combination.
                return false;
            }
            MapLoaAxe(AxisMapTargets{&s.Orientation, &s.FxSup(j, l), &s.FySup(j, l), &s.FzSup(j, l), &s.MxSup(j, l),
                                     &s.MySup(j, l), &s.MzSup(j, l), &s.FxPed(j, l), &s.FyPed(j, l), &s.FzPed(j, l),
                                     &s.MxPed(j, l), &s.MyPed(j, l), &s.MzPed(j, l), &gAxisLabelX, &gAxisLabelY,
                                     &gAxisLabelZ});
            FilLoaCom(LoadFilterTargets{&s.Orientation, &s.IncFx, &s.IncFy, &s.IncFz, &s.IncMx, &s.IncMy, &s.IncMz,
                                        &s.NodeIdx, &s.LcIdx, &s.FxSup(j, l), &s.FySup(j, l), &s.FzSup(j, l),
                                        &s.MxSup(j, l), &s.MySup(j, l), &s.MzSup(j, l), &s.FxSel(j, l),
                                        &s.FySel(j, l), &s.FzSel(j, l), &s.MxSel(j, l), &s.MySel(j, l),
                                        &s.MzSel(j, l)});
        }
    }
    return true;
}

}  // namespace kb::design
