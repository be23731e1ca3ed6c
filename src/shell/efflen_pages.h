// The effective-length page of the chosen design code: which page it is,
// loading and labelling it, and putting the factor tables of the US, BS and
// EU pages back to their presets.  IS and IE share fmEffLenIS.
#pragma once

#include <string>

#include "shell/efflen_factor_tables.h"

namespace kb::shell {

// The eight grid resets of the factor tables (see forms/efflen).
using forms::ResetEffLenBSBraMx;
using forms::ResetEffLenBSBraMz;
using forms::ResetEffLenBSUnbMx;
using forms::ResetEffLenBSUnbMz;
using forms::ResetEffLenEUMx;
using forms::ResetEffLenEUMz;
using forms::ResetEffLenUSMx;
using forms::ResetEffLenUSMz;

// formName = "fmEffLenUS", "fmEffLenBS", "fmEffLenEU" or "fmEffLenIS" for
// the option set on fmDesCod; unchanged when none is set.  Continues past
// errors.
void GetEffLenForm(std::string& formName);

// Refreshes gDesignCode, puts the page name into gFormName, loads the page
// when it is not loaded (left hidden), keeps it in gForm and writes the
// plan labels of the chosen orientation into txtAxiMin1/2 and txtAxiMaj1/2.
// A page that cannot be found or added gives the critical message
// "The UserForm '<name>' could not be found." and ends it.  A page that had
// to be added is labelled with host failures passed to the caller.
void ShowEffLenForm();

// The factor tables of fmEffLenUS, fmEffLenBS and fmEffLenEU: the standard
// look first (the grid resets below), then the preset values.  fmEffLenIS
// is not touched, nor is any option's value.  Continues past errors.
void ResetEffLenForms();

}  // namespace kb::shell
