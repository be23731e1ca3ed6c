// Reading the "Support Reactions" table into the design state: one row per
// joint and load combination (GetSupReaVal), its components turned from the
// structure's global axes into the pedestal's axes by the column orientation
// (MapLoaAxe, ForceAxisMap of design/calc/force_axis_map.h), and the design
// loads with the excluded components dropped (FilLoaCom).  GetAllSupRea runs
// the three for every joint and load combination, as the design run does.
//
// Each procedure turns screen updating off and runs its steps through
// kb::Resume; none shows anything or sets gErrorFlag, except the refusal of
// GetAllSupRea below.
#pragma once

#include <cstdint>
#include <string>

#include "engine/design_state.h"

namespace kb::design {

// ---- one row ---------------------------------------------------------------------
// Joint position j, load-combination position l, nLC combinations per joint:
// the joint number from column A of the joint's first row
// (nLC x (j - 1) + 2), the combination number from column B of row
// nLC x (j - 1) + l + 1 (both 32-bit), and columns C to I of that row (Fx,
// Fy, Fz, Mx, My, Mz, stress increase) as Single, each rounded to 2 decimals
// through FixedText and read back.  Every output is reset first: an empty
// cell reads 0.  A cell holding text that is not a number, an error value
// or TRUE or FALSE, is not read; its address ("D11") is returned (the first
// such cell of the row), "" when the row read whole.
struct ReactionRowTargets {
    std::int32_t* nodeNo;
    std::int32_t* lcNo;
    float* fx;
    float* fy;
    float* fz;
    float* mx;
    float* my;
    float* mz;
    float* strIncPct;

    template <class F>
    void forEach(F&& f) {
        f(nodeNo), f(lcNo), f(fx), f(fy), f(fz), f(mx), f(my), f(mz), f(strIncPct);
    }
};
std::string GetSupReaVal(std::int16_t j, std::int16_t l, std::int16_t nLC, const ReactionRowTargets& t);

// ---- global to pedestal axes -----------------------------------------------------------
// For orientation 1..6: the unsigned labels of the global axes along the
// pedestal's x, y and z, and the six components, negated (in Single, not
// rounded) where the map reverses the vertical.  Any other orientation
// writes nothing.
struct AxisMapTargets {
    std::int16_t* orientation;
    float* gfx;
    float* gfy;
    float* gfz;
    float* gmx;
    float* gmy;
    float* gmz;
    float* fx;
    float* fy;
    float* fz;
    float* mx;
    float* my;
    float* mz;
    std::string* labelX;
    std::string* labelY;
    std::string* labelZ;

    template <class F>
    void forEach(F&& f) {
        f(orientation), f(gfx), f(gfy), f(gfz), f(gmx), f(gmy), f(gmz), f(fx), f(fy), f(fz);
        f(mx), f(my), f(mz), f(labelX), f(labelY), f(labelZ);
    }
};
void MapLoaAxe(const AxisMapTargets& t);

// ---- the design loads -------------------------------------------------------------------
// Sets each as-read global component whose include switch is 0 to 0 (in
// place), then writes the six design loads by the orientation's map, each
// rounded to 2 decimals and then negated for the reversed vertical.  An
// orientation outside 1..6 writes no load but still zeroes.  The switches
// act on the global components, as the options page's caption says.
struct LoadFilterTargets {
    std::int16_t* orientation;
    std::int16_t* incFx;
    std::int16_t* incFy;
    std::int16_t* incFz;
    std::int16_t* incMx;
    std::int16_t* incMy;
    std::int16_t* incMz;
    std::int16_t* nodeIdx;  // not used
    std::int16_t* lcIdx;    // not used
    float* fxSup;
    float* fySup;
    float* fzSup;
    float* mxSup;
    float* mySup;
    float* mzSup;
    float* fxSel;
    float* fySel;
    float* fzSel;
    float* mxSel;
    float* mySel;
    float* mzSel;

    template <class F>
    void forEach(F&& f) {
        f(orientation), f(incFx), f(incFy), f(incFz), f(incMx), f(incMy), f(incMz), f(nodeIdx), f(lcIdx);
        f(fxSup), f(fySup), f(fzSup), f(mxSup), f(mySup), f(mzSup);
        f(fxSel), f(fySel), f(fzSel), f(mxSel), f(mySel), f(mzSel);
    }
};
void FilLoaCom(const LoadFilterTargets& t);

// ---- the whole table ---------------------------------------------------------------------
// For NodeIdx = 1..gNodeCount (outer) and LcIdx = 1..gLoadCombinationCount
// (inner): GetSupReaVal into NodeNo, FxSup..MzSup and, for the first joint
// only, LcNo and StrIncPct (the stress increase of a combination is the
// first joint's); MapLoaAxe into FxPed..MzPed and gAxisLabelX/Y/Z; FilLoaCom
// into FxSel..MzSel.  The arrays must be sized for the counts.
//
// A cell that is not a number refuses the run: the message naming the cell
// (ReactionCellMessage) in the critical style, gErrorFlag 1, gMessageText
// set, nothing further read; the result is false.  True when the table read
// whole.
bool GetAllSupRea(engine::DesignState& s);

// The refusal: kReactionCellPrefix & cell & kReactionCellSuffix.
constexpr const char* kReactionCellPrefix = "The cell ";
constexpr const char* kReactionCellSuffix =
    " of \"Support Reactions\" does not hold a number.\r\nEnter a number there (or leave it empty for 0) and "
    "design again.";
std::string ReactionCellMessage(const std::string& cell);

}  // namespace kb::design
