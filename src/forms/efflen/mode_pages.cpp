#include "forms/efflen/mode_pages.h"

#include <string>

#include "core/convert.h"
#include "core/error.h"
#include "engine/publics.h"
#include "shell/efflen_factor_tables.h"
#include "forms/efflen/texts.h"
#include "shell/messages.h"

namespace kb::forms {

const ModePage kEUModePage{"fmEffLenEU", "ELEU", 7, ResetEffLenEUMx, ResetEffLenEUMz};
const ModePage kUSModePage{"fmEffLenUS", "ELUS", 6, ResetEffLenUSMx, ResetEffLenUSMz};

namespace {


std::string optionStem(const ModePage& p, Bending axis) { return std::string("opt") + p.stem + AxisName(axis); }

std::string box(const ModePage& p, Bending axis, int mode) {
    return std::string("txt") + p.stem + AxisName(axis) + std::to_string(mode);
}

// The factor text lies outside [0.2, 3]; a text that does not compare as a
// number fails the test, which counts as held.
bool factorOutOfRange(Resume& r, host::UserForm& page, const std::string& name) {
    return r.test("factor", [&] {
        const Variant v = page.control(name).value();
        if (v.isString() && !CommasGroupThousands(v.stringValue())) return true;  // "0,3" is no 3
        return compare(v, Variant(kLowestFactor)) < 0 || compare(v, Variant(kHighestFactor)) > 0;
    });
}

}  // namespace

void ModeOptionClick(host::UserForm& page, const ModePage& p, Bending axis, int mode) {
    ScreenUpdatingOff();
    Resume r("ModeOptionClick");
    r.step("Reset", [&] { (axis == Bending::Mx ? p.resetMx : p.resetMz)(); });
    if (r.test("Value = True", [&] { return OptionChosen(page, optionStem(p, axis) + std::to_string(mode)); }))
        HighlightFactorCell(r, page, box(p, axis, mode));
}

void ModeIdxEndCon(host::UserForm& page, const ModePage& p, std::int16_t& modeMx, std::int16_t& modeMz) {
    Resume r("ModeIdxEndCon");
    r.step("ScreenUpdating", [] { ScreenUpdatingOff(); });
    if (const int m = FirstOptionChosen(r, page, optionStem(p, Bending::Mx), p.modes))
        modeMx = static_cast<std::int16_t>(m);
    if (const int m = FirstOptionChosen(r, page, optionStem(p, Bending::Mz), p.modes))
        modeMz = static_cast<std::int16_t>(m);
}

void ModeInpVal(host::UserForm& page, const ModePage& p) {
    Resume r("ModeInpVal");
    r.step("ScreenUpdating", [] { ScreenUpdatingOff(); });
    r.step("InitMsg", [] { shell::InitMsg(); });
    gErrorFlag = 0;
    if (AllOptionsFalse(r, page, optionStem(p, Bending::Mx), p.modes))
        return FailAndRefocus(r, page, kSelectFactorMx, "cmdNex");
    if (AllOptionsFalse(r, page, optionStem(p, Bending::Mz), p.modes))
        return FailAndRefocus(r, page, kSelectFactorMz, "cmdNex");
    // Only the chosen mode's box is read.
    const std::string mx = box(p, Bending::Mx, FirstOptionChosen(r, page, optionStem(p, Bending::Mx), p.modes));
    if (factorOutOfRange(r, page, mx)) return FailAndRefocus(r, page, kFactorIncorrectMx, mx);
    const std::string mz = box(p, Bending::Mz, FirstOptionChosen(r, page, optionStem(p, Bending::Mz), p.modes));
    if (factorOutOfRange(r, page, mz)) return FailAndRefocus(r, page, kFactorIncorrectMz, mz);
}

void EUTipsClick() { ShowTipsPages("fmEffLenEU.cmdHel_Click", {EUTipsPage1(), EUTipsPage2()}); }

void USTipsClick() { ShowTipsPages("fmEffLenUS.cmdHel_Click", {USTips()}); }

}  // namespace kb::forms
