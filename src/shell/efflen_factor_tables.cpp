#include "shell/efflen_factor_tables.h"

#include <string>
#include <vector>

#include "core/error.h"
#include "engine/engine.h"
#include "host/host.h"
#include "shell/pages.h"

namespace kb::forms {

// ACI 318 / AISC commentary, recommended design K of the six idealised
// buckling modes a to f.
const std::array<double, 6> kUSFactorPresets{0.65, 0.8, 1.2, 1, 2.1, 2};

// BS 8110-1 Table 3.19, braced columns: beta by bottom (rows) and top
// (columns) end condition 1 to 3.
const std::array<std::array<double, 3>, 3> kBSBracedPresets{{
    {0.75, 0.8, 0.9},
    {0.8, 0.85, 0.95},
    {0.9, 0.95, 1},
}};

// BS 8110-1 Table 3.20, unbraced columns: beta by bottom (rows) and top
// (columns) end condition; top condition 4 is the free end.  0 marks the
// combinations the table does not give.
const std::array<std::array<double, 4>, 3> kBSUnbracedPresets{{
    {1.2, 1.3, 1.6, 2.2},
    {1.3, 1.5, 1.8, 0},
    {1.6, 1.8, 0, 0},
}};

// EN 1992-1-1 Figure 5.7 (a) to (e): l0/l of the isolated member.  Modes (f)
// and (g) depend on the restraint stiffness and are left to the user.
const std::array<double, 5> kEUFactorPresets{1, 2, 0.7, 0.5, 1};

namespace {

constexpr const char* kNoFactor = "-";

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// One grid: its page, its box names in reading order, and for the unbraced
// grids the stem of their end-condition options.
struct Grid {
    const char* procedure;
    const char* page;
    std::vector<std::string> boxes;
    std::string optionStem;  // "" when the reset enables no option
};

std::vector<std::string> modeBoxes(const std::string& stem, int modes) {
    std::vector<std::string> out;
    for (int m = 1; m <= modes; ++m) out.push_back(stem + std::to_string(m));
    return out;
}

std::vector<std::string> bsBoxes(const std::string& stem, int tops) {
    std::vector<std::string> out;
    for (int b = 1; b <= 3; ++b)
        for (int t = 1; t <= tops; ++t) out.push_back(stem + "B" + std::to_string(b) + "T" + std::to_string(t));
    return out;
}

// The normal look, one property per pass over the grid; then, for the
// unbraced grids, the seven end-condition options enabled.
void resetGrid(const Grid& g) {
    // Screen updating goes off before failures are skipped: a failure here
    // ends the reset.
    engine::hostApp().setScreenUpdating(false);
    Resume r(g.procedure);
    host::UserForm* page = nullptr;
    r.set("page", page, [&] { return &engine::hostApp().userForms().form(g.page); });
    auto box = [&](const std::string& name) -> host::Control& {
        if (page == nullptr) raise(err::ObjectVariableNotSet);
        return page->control(name);
    };
    for (const std::string& b : g.boxes) r.step("Enabled", [&] { box(b).setEnabled(false); });
    for (const std::string& b : g.boxes) r.step("Font.Size", [&] { box(b).setFontSize(kFactorCellFontSize); });
    for (const std::string& b : g.boxes) r.step("Font.Bold", [&] { box(b).setFontBold(false); });
    for (const std::string& b : g.boxes) r.step("ForeColor", [&] { box(b).setForeColor(kFactorCellForeColor); });
    for (const std::string& b : g.boxes) r.step("BackColor", [&] { box(b).setBackColor(kFactorCellBackColor); });
    if (g.optionStem.empty()) return;
    for (const char* end : {"B1", "B2", "B3", "T1", "T2", "T3", "T4"}) {
        const std::string option = g.optionStem + end;
        r.step("option Enabled", [&] { box(option).setEnabled(true); });
    }
}

}  // namespace

Variant USPreset(int mode) {
    if (!inRange(mode, 1, 6)) raise(err::SubscriptOutOfRange);
    return Variant(kUSFactorPresets[static_cast<std::size_t>(mode - 1)]);
}

Variant BSBracedPreset(int bottom, int top) {
    if (!inRange(bottom, 1, 3) || !inRange(top, 1, 3)) raise(err::SubscriptOutOfRange);
    return Variant(kBSBracedPresets[static_cast<std::size_t>(bottom - 1)][static_cast<std::size_t>(top - 1)]);
}

Variant BSUnbracedPreset(int bottom, int top) {
    if (!inRange(bottom, 1, 3) || !inRange(top, 1, 4)) raise(err::SubscriptOutOfRange);
    const double v = kBSUnbracedPresets[static_cast<std::size_t>(bottom - 1)][static_cast<std::size_t>(top - 1)];
    return v == 0 ? Variant(kNoFactor) : Variant(v);
}

Variant EUPreset(int mode) {
    if (!inRange(mode, 1, 7)) raise(err::SubscriptOutOfRange);
    if (mode > 5) return Variant("");
    return Variant(kEUFactorPresets[static_cast<std::size_t>(mode - 1)]);
}

void HighlightFactorCell(Resume& r, host::UserForm& page, const std::string& box) {
    r.step("Enabled", [&] { page.control(box).setEnabled(true); });
    r.step("Font.Size", [&] { page.control(box).setFontSize(kFactorCellFontSize); });
    r.step("Font.Bold", [&] { page.control(box).setFontBold(true); });
    r.step("ForeColor", [&] { page.control(box).setForeColor(kFactorCellHighlightForeColor); });
    r.step("BackColor", [&] { page.control(box).setBackColor(kFactorCellHighlightBackColor); });
}

void ResetEffLenUSMx() { resetGrid({"ResetEffLenUSMx", shell::kEffLenUSPage, modeBoxes("txtELUSMx", 6), ""}); }
void ResetEffLenUSMz() { resetGrid({"ResetEffLenUSMz", shell::kEffLenUSPage, modeBoxes("txtELUSMz", 6), ""}); }
void ResetEffLenBSBraMx() { resetGrid({"ResetEffLenBSBraMx", shell::kEffLenBSPage, bsBoxes("txtBSBraMx", 3), ""}); }
void ResetEffLenBSBraMz() { resetGrid({"ResetEffLenBSBraMz", shell::kEffLenBSPage, bsBoxes("txtBSBraMz", 3), ""}); }
void ResetEffLenBSUnbMx() {
    resetGrid({"ResetEffLenBSUnbMx", shell::kEffLenBSPage, bsBoxes("txtBSUnbMx", 4), "optBSUnbMx"});
}
void ResetEffLenBSUnbMz() {
    resetGrid({"ResetEffLenBSUnbMz", shell::kEffLenBSPage, bsBoxes("txtBSUnbMz", 4), "optBSUnbMz"});
}
void ResetEffLenEUMx() { resetGrid({"ResetEffLenEUMx", shell::kEffLenEUPage, modeBoxes("txtELEUMx", 7), ""}); }
void ResetEffLenEUMz() { resetGrid({"ResetEffLenEUMz", shell::kEffLenEUPage, modeBoxes("txtELEUMz", 7), ""}); }

}  // namespace kb::forms
