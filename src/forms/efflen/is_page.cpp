/*
 * Validates and reads the IS page's two seven-option groups, whose names are "optELF", the axis
 * name and the case number, and shows its single tips page.
 */
#include "forms/efflen/is_page.h"

#include <string>

#include "engine/publics.h"
#include "forms/efflen/bending.h"
#include "forms/efflen/texts.h"
#include "forms/page_frame.h"

namespace kb::forms {

namespace {

constexpr int kCases = 7;

std::string optionStem(Bending axis) { return std::string("optELF") + AxisName(axis); }

}  // namespace

void ISInpVal(host::UserForm& page) {
    Validation p("fmEffLenIS.InpVal", page);
    // Mz is checked only when Mx passes, because each failure returns at once.
    if (AllOptionsFalse(p.r, page, optionStem(Bending::Mx), kCases))
        return FailRefocus(p, kSelectFactorMx, gMessageCriticalOkCancel, "cmdNex");
    if (AllOptionsFalse(p.r, page, optionStem(Bending::Mz), kCases))
        return FailRefocus(p, kSelectFactorMz, gMessageCriticalOkCancel, "cmdNex");
}

void ISIdxEndCon(host::UserForm& page, std::int16_t& caseMx, std::int16_t& caseMz) {
    PageProc p("fmEffLenIS.IdxEndCon", page);
    // A zero result (no case chosen) is false, so the caller's value is left untouched.
    if (const int c = FirstOptionChosen(p.r, page, optionStem(Bending::Mx), kCases))
        caseMx = static_cast<std::int16_t>(c);
    if (const int c = FirstOptionChosen(p.r, page, optionStem(Bending::Mz), kCases))
        caseMz = static_cast<std::int16_t>(c);
}

void ISTipsClick() { ShowTips("fmEffLenIS.cmdHel_Click", {ISTips()}); }

}  // namespace kb::forms
