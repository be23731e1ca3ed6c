// The output sheet set of one design run: fresh copies of the master sheets,
// placed directly after "ZIZ Oduvuver" in report order and given their
// output names.
//
// The pair (noTensionSheets, withBOQ) picks the copy list: (1, 0), (1, 1),
// (0, 0) or (0, 1); any other pair copies nothing.  The figure master is
// "Master9A" when sizeX > sizeZ, "Master9B" when sizeZ > sizeX, "Master9C"
// when they are equal.  Each copy goes after "ZIZ Oduvuver" and only the
// sheet that copy returned is renamed; a failed copy (a missing master) is
// skipped and renames nothing.  First "ZIZ Oduvuver" is shown alone
// (GoToSheet), and gSheetName holds "ZIZ Oduvuver" on return; screen
// updating stays off.  Every host call continues past errors; nothing is
// reported.
#pragma once

#include "core/value.h"

namespace kb::outputs {

void CreateOutputSheets(const Variant& noTensionSheets, const Variant& withBOQ, const Variant& sizeX,
                        const Variant& sizeZ);

}  // namespace kb::outputs
