// Showing the output sheets after the drawing steps of a run.
#pragma once

namespace kb::outputs {

// Shows every hidden (0) sheet of the program's workbook whose name begins
// with "Out" (case-sensitive); a very hidden sheet stays very hidden and
// "Summary" is not touched.  Works through the shared gLoopIndexI (the sheet
// index), gLoopIndexJ (the number of sheets) and gTempText (the first three
// characters of the name), which keep their last values.  Continues past
// failing host calls; leaves screen updating off.
void VisibleOutSheets();

}  // namespace kb::outputs
