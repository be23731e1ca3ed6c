// The life of a DXF file: DXF_Begin opens a drawing, the writers append to
// it, DXF_End puts the complete file in place and DXF_Abort throws it away.
//
// No earlier file is ever lost: DXF_Begin creates a new, uniquely named
// temporary file in the target's folder, and only DXF_End, once the whole
// file is written and closed, renames it over the target.  On any failure
// (and on DXF_Abort) the temporary file is removed and a file already at the
// target stays as it was, byte for byte.
//
// State: gDXFOpen and gDXF_FileNum (engine/dxf_publics.h); the drawing
// itself is the one OpenedDrawing() (dxf/pairs.h).
#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"

namespace kb::dxf {

// "A DXF file with the same name is currently open." CR LF "Close it and
// rerun the software."
const std::string& InUseMessage();
constexpr const char* kErrorTitle = "DXF Error";

// Opens the drawing whose complete file will be `path` and writes the
// header and tables (read from the text-style and dimension-style pages).
// Does nothing while a drawing is open.  Never raises: on failure it tells
// the user (the file in use, or "DXF_Begin failed: (n) description" under
// "DXF Error"), leaves gDXFOpen False and any file at `path` untouched.
// Refused: a path whose file name is not one safe component (52), a target
// held open by another program (70), a missing folder (76).
void DXF_Begin(const std::string& path);
// Completes the file and puts it in place.  True when it did; nothing (and
// False) when no drawing is open.  A failure is shown to the user here, once
// (the file in use, or "DXF_End failed: (n) description" under "DXF
// Error"); the earlier file is kept.  Never raises.
bool DXF_End();
// DXF_End without its message, for a caller that reports failures itself:
// completes the file and puts it in place, or discards the drawing and
// raises the failure (70 when another program holds the target open).
// Nothing when no drawing is open.  Returns whether a file was put in place.
bool CommitDrawing();
// Throws the open drawing away without a message; never raises.
void DXF_Abort();

// Raises 32101 "DXF not open (gDXFOpen=False)." or 32102 "Invalid handle
// (gDXF_FileNum=n)." with the caller's name as source.
void EnsureDXFOpen(const std::string& source);

// One pair to the open drawing: the code unchanged, then the value's text
// (Single and Double by DXF_FmtNumPair, anything else its general text).
// Raises -2147191503 without a file number.  A layer (code 8) or linetype
// (code 6) value passes the name sanitiser and enters its table.
void DXF_WritePair(const std::string& code, const Variant& value);

}  // namespace kb::dxf
