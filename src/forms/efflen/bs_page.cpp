/*
 * Runs the BS effective-length page: anonymous helpers build the option and box names from table,
 * axis, end and number, and the public procedures use those names to highlight, restrict, check
 * and read the page's controls. An option click first calls BSHighlight, which resets the clicked
 * table and lights the box where the clicked condition meets the first chosen option of the other
 * group. For a listed unbraced condition, the click then disables the options of the other group
 * that would form an excluded pair. BSInpVal runs BSChkEndCon for Mx and then Mz. BSIdxEndCon
 * reads only the braced bottom groups.
 */
#include "forms/efflen/bs_page.h"

#include <string>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "engine/publics.h"
#include "forms/efflen/texts.h"
#include "forms/page_frame.h"
#include "shell/efflen_factor_tables.h"

namespace kb::forms {

namespace {

constexpr int kBottoms = 3;

// The braced table has 3 top conditions and the unbraced 4; with the 3 bottoms this gives 9 + 12 =
// 21 boxes per axis, the count BSChkEndCon scans.
int tops(BSTable t) { return t == BSTable::Braced ? 3 : 4; }

// The table part comes before the axis name, so option and box names share one prefix per table
// and axis.
std::string stem(Bending axis, BSTable t) {
    return std::string(t == BSTable::Braced ? "BSBra" : "BSUnb") + AxisName(axis);
}

// For example, unbraced, bottom, n = 2 gives "optBSUnb", the axis name, then "B2"; top options use
// "T" instead.
std::string option(Bending axis, BSTable t, BSEnd end, int n) {
    return "opt" + stem(axis, t) + (end == BSEnd::Bottom ? "B" : "T") + std::to_string(n);
}

// The bottom number always comes before the top, so bottom 3 with top 1 gives a name ending
// "B3T1".
std::string box(Bending axis, BSTable t, int bottom, int top) {
    return "txt" + stem(axis, t) + "B" + std::to_string(bottom) + "T" + std::to_string(top);
}

// Picks one of four reset procedures, so only the named table of the named axis is reset.
void resetTable(Bending axis, BSTable t) {
    if (t == BSTable::Braced)
        axis == Bending::Mx ? ResetEffLenBSBraMx() : ResetEffLenBSBraMz();
    else
        axis == Bending::Mx ? ResetEffLenBSUnbMx() : ResetEffLenBSUnbMz();
}

// The pairs of Table 3.20 that do not exist, as the clicks of the unbraced
// tables keep them off: the options of the other group tested, and
// disabled, for a clicked condition.
struct Exclusion {
    // The group of the clicked option: a bottom entry lists tops, a top entry lists bottoms.
    BSEnd clicked;
    int condition;
    std::vector<int> others;  // of the other group
};
// Every excluded pair appears from both sides: B2T4 through bottom 2 and top 4, B3T3 through
// bottom 3 and top 3, B3T4 through bottom 3 and top 4. Condition 1 is in no list, so it is never
// disabled.
const Exclusion kExclusions[] = {
    {BSEnd::Bottom, 2, {4}},
    {BSEnd::Bottom, 3, {3, 4}},
    {BSEnd::Top, 3, {3}},
    {BSEnd::Top, 4, {2, 3}},
};

// The braced table has no entries, and unbraced conditions not in the table, such as bottom 1 or
// top 2, also give nullptr.
const Exclusion* exclusionOf(BSTable t, BSEnd end, int condition) {
    if (t != BSTable::Unbraced) return nullptr;
    for (const Exclusion& e : kExclusions)
        if (e.clicked == end && e.condition == condition) return &e;
    return nullptr;
}

// A bottom and a top option of the table chosen.  No error handling.
bool pairChosen(host::UserForm& page, Bending axis, BSTable t) {
    bool bottom = false, top = false;
    // The read comes before `||`, so every option is read even after one is found chosen.
    for (int b = 1; b <= kBottoms; ++b) bottom = OptionChosen(page, option(axis, t, BSEnd::Bottom, b)) || bottom;
    for (int n = 1; n <= tops(t); ++n) top = OptionChosen(page, option(axis, t, BSEnd::Top, n)) || top;
    return bottom && top;
}

// A numeric text in [0.2, 3], read in double precision.
bool acceptableFactor(const std::string& text) {
    // The text must pass both tests before CDbl converts it, so a text either test rejects never
    // reaches the conversion.
    if (!isNumericText(text) || !CommasGroupThousands(text)) return false;
    const double v = CDbl(Variant(text));
    // Both bounds are inclusive, so the bound values themselves are accepted.
    return v >= kLowestFactor && v <= kHighestFactor;
}

}  // namespace

void BSHighlight(host::UserForm& page, Bending axis, BSTable table, BSEnd end, int condition) {
    ScreenUpdatingOff();
    Resume r("BSHighlight");
    // The reset comes before any read, so the table's old highlight is cleared even when no box is
    // lit afterwards.
    r.step("Reset", [&] { resetTable(axis, table); });
    const BSEnd other = end == BSEnd::Bottom ? BSEnd::Top : BSEnd::Bottom;
    // A bottom click scans the top group (3 or 4 options) and a top click scans the 3 bottoms.
    const int count = other == BSEnd::Top ? tops(table) : kBottoms;
    for (int n = 1; n <= count; ++n) {
        if (!r.test("Value = True", [&] { return OptionChosen(page, option(axis, table, other, n)); })) continue;
        // For example, a click on top 2 whose first chosen bottom is n = 3 gives bottom 3, top 2,
        // and so box B3T2.
        const int bottom = end == BSEnd::Bottom ? condition : n;
        const int top = end == BSEnd::Bottom ? n : condition;
        HighlightFactorCell(r, page, box(axis, table, bottom, top));
        // Stopping at the first match keeps the highlight to one box per click.
        return;
    }
}

void BSOptionClick(host::UserForm& page, Bending axis, BSTable table, BSEnd end, int condition) {
    ScreenUpdatingOff();
    Resume r("BSOptionClick");
    // The highlight runs before the exclusion lookup, so braced and unlisted conditions still get
    // their box lit.
    r.step("Highlight", [&] { BSHighlight(page, axis, table, end, condition); });
    const Exclusion* e = exclusionOf(table, end, condition);
    // Braced clicks and conditions without an entry stop here.
    if (e == nullptr) return;
    // A click that leaves the option unchosen changes no enabling.
    if (!r.test("Value = True", [&] { return OptionChosen(page, option(axis, table, end, condition)); })) return;
    const BSEnd other = end == BSEnd::Bottom ? BSEnd::Top : BSEnd::Bottom;
    // Every tested option is read.
    const bool excludedPair = r.test("excluded pair", [&] {
        bool any = false;
        for (int n : e->others) any = OptionChosen(page, option(axis, table, other, n)) || any;
        return any;
    });
    // Raises that option's click, which runs to its end (and enables the
    // table's options again) before the exclusions are disabled.
    if (excludedPair)
        r.step("condition 1", [&] { page.control(option(axis, table, other, 1)).setValue(Variant(true)); });
    // This runs after any move to condition 1, which is in no list, so the option just chosen
    // stays enabled while the listed ones are disabled.
    for (int n : e->others) r.step("Enabled", [&] { page.control(option(axis, table, other, n)).setEnabled(false); });
}

void BSChkEndCon(host::UserForm& page, Bending axis) {
    const bool mx = axis == Bending::Mx;
    // Either table having a full pair is enough; the check fails only when neither does.
    if (!pairChosen(page, axis, BSTable::Braced) && !pairChosen(page, axis, BSTable::Unbraced))
        return FailFocusNext(page, mx ? kSelectEndConditionsMx : kSelectEndConditionsMz, gMessageCritical);
    // The 21 boxes column by column: braced, then unbraced.
    bool empty = true, factor = false;
    for (BSTable t : {BSTable::Braced, BSTable::Unbraced})
        for (int top = 1; top <= tops(t); ++top)
            for (int bottom = 1; bottom <= kBottoms; ++bottom) {
                const std::string text = page.control(box(axis, t, bottom, top)).text();
                // Blank boxes affect neither flag, so only filled boxes decide both messages.
                if (Trim(text).empty()) continue;
                empty = false;
                // One acceptable filled box sets the flag; other filled boxes with bad text do not
                // stop the check from passing.
                if (acceptableFactor(text)) factor = true;
            }
    // The empty check comes first, so an all-blank axis gets the end-conditions message, not the
    // factor message.
    if (empty) return FailFocusNext(page, mx ? kSelectEndConditionsMx : kSelectEndConditionsMz, gMessageCritical);
    if (!factor) return FailFocusNext(page, mx ? kEnterFactorMx : kEnterFactorMz, gMessageCritical);
}

// Unlike the other pages' checks it leaves the message settings alone (Next
// sets them before it).
void BSInpVal(host::UserForm& page) {
    PageProc p("fmEffLenBS.InpVal", page);
    // The flag is cleared first, so a 1 afterwards comes only from this run's checks.
    gErrorFlag = 0;
    p.r.step("ChkEndConMx", [&] { BSChkEndCon(page, Bending::Mx); });
    p.r.step("ChkEndConMz", [&] { BSChkEndCon(page, Bending::Mz); });
}

void BSIdxEndCon(host::UserForm& page, std::int16_t& conditionMx, std::int16_t& conditionMz) {
    PageProc p("fmEffLenBS.IdxEndCon", page);
    // Only the braced bottom groups are read, so unbraced or top choices never reach
    // gEndConditionMx/Mz; page_flow tests these values against kEffLenBS's restrained list {1, 2,
    // 3}.
    conditionMx = static_cast<std::int16_t>(FirstOptionChosen(p.r, page, "optBSBraMxB", kBottoms));
    conditionMz = static_cast<std::int16_t>(FirstOptionChosen(p.r, page, "optBSBraMzB", kBottoms));
}

void BSTipsClick() { ShowTips("fmEffLenBS.cmdHel_Click", {BSTips()}); }

}  // namespace kb::forms
