// Removing the output sheets of the last design run.
#pragma once

namespace kb::outputs {

// Deletes, from the last sheet to the first, every sheet of the program's
// workbook whose name begins with "Out" (case-sensitive) and the sheet
// "Summary", with the host's alerts off.  No error handling of its own: a
// sheet that cannot be deleted ends the sweep and the error goes to the
// caller, but the alerts are switched back on first.
void DeleteOutSheets();

}  // namespace kb::outputs
