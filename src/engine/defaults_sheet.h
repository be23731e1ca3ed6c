// The worksheet of default values that a defaults procedure works on: the
// project-information page sets it to "ProInf_Default", the drawing
// settings pages to "CAD_Default", each just before use.  It stays set after
// the procedure ends; nothing until the first such procedure, and nothing
// again after release.  Only ever set to a sheet of the program's own
// workbook.
#pragma once

#include "host/host.h"

namespace kb {

extern host::Sheet* gDefaultsSheet;

}  // namespace kb
