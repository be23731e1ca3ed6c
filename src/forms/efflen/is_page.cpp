#include "forms/efflen/is_page.h"

#include <string>

#include "core/error.h"
#include "engine/publics.h"
#include "forms/efflen/bending.h"
#include "forms/efflen/texts.h"
#include "shell/messages.h"

namespace kb::forms {

namespace {

constexpr int kCases = 7;

std::string optionStem(Bending axis) { return std::string("optELF") + AxisName(axis); }

}  // namespace

void ISInpVal(host::UserForm& page) {
    Resume r("fmEffLenIS.InpVal");
    r.step("ScreenUpdating", [] { ScreenUpdatingOff(); });
    r.step("InitMsg", [] { shell::InitMsg(); });
    gErrorFlag = 0;
    if (AllOptionsFalse(r, page, optionStem(Bending::Mx), kCases))
        return FailAndRefocus(r, page, kSelectFactorMx, "cmdNex");
    if (AllOptionsFalse(r, page, optionStem(Bending::Mz), kCases))
        return FailAndRefocus(r, page, kSelectFactorMz, "cmdNex");
}

void ISIdxEndCon(host::UserForm& page, std::int16_t& caseMx, std::int16_t& caseMz) {
    Resume r("fmEffLenIS.IdxEndCon");
    r.step("ScreenUpdating", [] { ScreenUpdatingOff(); });
    if (const int c = FirstOptionChosen(r, page, optionStem(Bending::Mx), kCases)) caseMx = static_cast<std::int16_t>(c);
    if (const int c = FirstOptionChosen(r, page, optionStem(Bending::Mz), kCases)) caseMz = static_cast<std::int16_t>(c);
}

void ISTipsClick() { ShowTipsPages("fmEffLenIS.cmdHel_Click", {ISTips()}); }

}  // namespace kb::forms
