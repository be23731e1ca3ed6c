// The IS effective-length page (codes IS and IE): for each bending axis one
// group of the seven end-restraint cases of IS 456 Table 28 (optELFMx1..7,
// optELFMz1..7).  No factor boxes: the design run applies the factor of the
// chosen case.  Case 7 is a full member of each group.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace kb::forms {

// InitMsg, gErrorFlag 0; all seven options of Mx are read, and when none is
// True (a read that fails counts the same) gErrorFlag 1 and "Select
// effective length factor for Mx bending." (style 17, focus back on cmdNex
// a second after OK); then the same for Mz.  At most one message.
void ISInpVal(host::UserForm& page);

// The lowest chosen case of each axis (a read that fails counts as that
// case); an axis with none keeps the caller's value.
void ISIdxEndCon(host::UserForm& page, std::int16_t& caseMx, std::int16_t& caseMz);

// The one tips page.
void ISTipsClick();

}  // namespace kb::forms
