// Resets of the input pages' controls and the default options of a fresh
// start.
//
// Controls are told apart by their type name, compared exactly:
// "TextBox", "ComboBox", "CheckBox", "Frame", "MultiPage", "Page"; every
// other kind is left alone.
#pragma once

#include "core/value.h"
#include "host/host.h"

namespace kb::shell {

// On every loaded page (walked in gForm, which keeps the last page): text
// and combo box values emptied, check boxes unticked.  No error handling of
// its own: the first failing host call ends it and passes to the caller.
void ClearUserForms();

// On every loaded page: the item list of every combo box emptied; values
// are kept.  No error handling of its own.
void ClearComboBoxes();

// Empties the text boxes (Text) and combo boxes (value) of the container,
// descending into its frames, multi-page controls and pages to any depth.
// Check boxes are kept.  No error handling of its own.
void ClearFormControls(host::UserForm& page);
void ClearFormControls(host::Control& container);
// A page or a container control held as an object; anything else (nothing
// included) raises 424.
void ClearFormControls(Object* container);
// ClearForm forwards to ClearFormControls.
void ClearForm(host::UserForm& page);
void ClearForm(host::Control& container);
void ClearForm(Object* container);

// Disables txtDimStyFouCol8 of fmDimSet.  Continues past errors.
void DisableDimStyFouCol8();

// Selects the default options of the orientation, design-code,
// effective-length and design-options pages, unticks the reaction import
// switch of "Support Reactions" (in the program's own workbook) and
// disables its import controls.  Every assignment raises the control's
// click handler as a user's click would.  Continues past errors: a missing
// page, control or sheet skips only its own statement.
void SetDefaultOptions();

}  // namespace kb::shell
