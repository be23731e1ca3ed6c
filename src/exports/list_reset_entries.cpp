// Entries of the drop-down lists, the control resets and default options,
// and the effective-length pages' selection and factor-table resets.
// Arguments arrive by reference: those a procedure changes are written back.
#include <string>

#include "core/convert.h"
#include "core/error.h"
#include "exports/entry.h"
#include "shell/efflen_factor_tables.h"
#include "shell/efflen_pages.h"
#include "shell/lists.h"
#include "shell/resets.h"

namespace kb::exports {

namespace {


// The container argument of ClearForm and ClearFormControls: a page or a
// control that holds controls.
Object* containerArg(const Variant& v) {
    if (!v.isObject()) raise(err::ObjectRequired);
    return v.objectValue();
}

void clearForm(Args& a) { shell::ClearForm(containerArg(a[0])); }

void clearFormControls(Args& a) { shell::ClearFormControls(containerArg(a[0])); }

// GetEffLenForm(formName by reference).
void getEffLenForm(Args& a) {
    std::string formName = CStr(a[0]);
    shell::GetEffLenForm(formName);
    a[0] = Variant(formName);
}

}  // namespace

}  // namespace kb::exports

using kb::exports::noArguments;

KB_PROC(FillAllCombos, noArguments<kb::shell::FillAllCombos>)
KB_PROC(ClearUserForms, noArguments<kb::shell::ClearUserForms>)
KB_PROC(ClearComboBoxes, noArguments<kb::shell::ClearComboBoxes>)
KB_PROC(ClearForm, kb::exports::clearForm)
KB_PROC(ClearFormControls, kb::exports::clearFormControls)
KB_PROC(DisableDimStyFouCol8, noArguments<kb::shell::DisableDimStyFouCol8>)
KB_PROC(SetDefaultOptions, noArguments<kb::shell::SetDefaultOptions>)
KB_PROC(GetEffLenForm, kb::exports::getEffLenForm)
KB_PROC(ShowEffLenForm, noArguments<kb::shell::ShowEffLenForm>)
KB_PROC(ResetEffLenForms, noArguments<kb::shell::ResetEffLenForms>)
KB_PROC(ResetEffLenUSMx, noArguments<kb::forms::ResetEffLenUSMx>)
KB_PROC(ResetEffLenUSMz, noArguments<kb::forms::ResetEffLenUSMz>)
KB_PROC(ResetEffLenBSBraMx, noArguments<kb::forms::ResetEffLenBSBraMx>)
KB_PROC(ResetEffLenBSUnbMx, noArguments<kb::forms::ResetEffLenBSUnbMx>)
KB_PROC(ResetEffLenBSBraMz, noArguments<kb::forms::ResetEffLenBSBraMz>)
KB_PROC(ResetEffLenBSUnbMz, noArguments<kb::forms::ResetEffLenBSUnbMz>)
KB_PROC(ResetEffLenEUMx, noArguments<kb::forms::ResetEffLenEUMx>)
KB_PROC(ResetEffLenEUMz, noArguments<kb::forms::ResetEffLenEUMz>)
