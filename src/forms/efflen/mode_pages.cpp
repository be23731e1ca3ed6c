/*
 * Serves the EU and US mode pages through one set of procedures driven by a ModePage descriptor:
 * its stem builds control names, its mode count bounds the option scans, and its reset pointers
 * clear one axis's grid. A click resets the axis grid and then highlights the chosen mode's box.
 * Validation first requires a mode on each axis, then checks the chosen box on each axis against
 * the factor range.
 */
#include "forms/efflen/mode_pages.h"

#include <string>

#include "core/convert.h"
#include "core/error.h"
#include "engine/publics.h"
#include "forms/efflen/texts.h"
#include "forms/page_frame.h"
#include "shell/efflen_factor_tables.h"
#include "shell/pages.h"

namespace kb::forms {

// EU has 7 modes and US 6; the reset function pointers are chosen per axis in ModeOptionClick.
const ModePage kEUModePage{shell::kEffLenEUPage, "ELEU", 7, ResetEffLenEUMx, ResetEffLenEUMz};
const ModePage kUSModePage{shell::kEffLenUSPage, "ELUS", 6, ResetEffLenUSMx, ResetEffLenUSMz};

namespace {

std::string optionStem(const ModePage& p, Bending axis) { return std::string("opt") + p.stem + AxisName(axis); }

// For example, mode 3 gives "txt", the stem, the axis name, then "3", which matches its option
// name with "opt" replaced.
std::string box(const ModePage& p, Bending axis, int mode) {
    return std::string("txt") + p.stem + AxisName(axis) + std::to_string(mode);
}

// The factor text lies outside [0.2, 3]; a text that does not compare as a
// number fails the test, which counts as held.
bool factorOutOfRange(Resume& r, host::UserForm& page, const std::string& name) {
    return r.test("factor", [&] {
        const Variant v = page.control(name).value();
        // A string that fails the thousands test counts as out of range without any numeric
        // comparison.
        if (v.isString() && !CommasGroupThousands(v.stringValue())) return true;  // "0,3" is no 3
        // Both bounds compare inclusive, so 0.2 and 3 pass.
        return compare(v, Variant(kLowestFactor)) < 0 || compare(v, Variant(kHighestFactor)) > 0;
    });
}

}  // namespace

void ModeOptionClick(host::UserForm& page, const ModePage& p, Bending axis, int mode) {
    ScreenUpdatingOff();
    Resume r("ModeOptionClick");
    // The reset runs even when the option turns out unchosen, so a deselecting click leaves the
    // axis unhighlighted.
    r.step("Reset", [&] { (axis == Bending::Mx ? p.resetMx : p.resetMz)(); });
    if (r.test("Value = True", [&] { return OptionChosen(page, optionStem(p, axis) + std::to_string(mode)); }))
        HighlightFactorCell(r, page, box(p, axis, mode));
}

void ModeIdxEndCon(host::UserForm& page, const ModePage& p, std::int16_t& modeMx, std::int16_t& modeMz) {
    PageProc proc("ModeIdxEndCon", page);
    if (const int m = FirstOptionChosen(proc.r, page, optionStem(p, Bending::Mx), p.modes))
        modeMx = static_cast<std::int16_t>(m);
    if (const int m = FirstOptionChosen(proc.r, page, optionStem(p, Bending::Mz), p.modes))
        modeMz = static_cast<std::int16_t>(m);
}

void ModeInpVal(host::UserForm& page, const ModePage& p) {
    Validation v("ModeInpVal", page);
    Resume& r = v.r;
    const Variant& style = gMessageCriticalOkCancel;
    if (AllOptionsFalse(r, page, optionStem(p, Bending::Mx), p.modes))
        return FailRefocus(v, kSelectFactorMx, style, "cmdNex");
    if (AllOptionsFalse(r, page, optionStem(p, Bending::Mz), p.modes))
        return FailRefocus(v, kSelectFactorMz, style, "cmdNex");
    // Only the chosen mode's box is read.
    const std::string mx = box(p, Bending::Mx, FirstOptionChosen(r, page, optionStem(p, Bending::Mx), p.modes));
    // The box name is also passed as the refocus target, so focus returns to the offending box
    // rather than cmdNex.
    if (factorOutOfRange(r, page, mx)) return FailRefocus(v, kFactorIncorrectMx, style, mx.c_str());
    const std::string mz = box(p, Bending::Mz, FirstOptionChosen(r, page, optionStem(p, Bending::Mz), p.modes));
    if (factorOutOfRange(r, page, mz)) return FailRefocus(v, kFactorIncorrectMz, style, mz.c_str());
}

void EUTipsClick() { ShowTips("fmEffLenEU.cmdHel_Click", {EUTipsPage1(), EUTipsPage2()}); }

void USTipsClick() { ShowTips("fmEffLenUS.cmdHel_Click", {USTips()}); }

}  // namespace kb::forms
