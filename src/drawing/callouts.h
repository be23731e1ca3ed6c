// The call-out texts of the reinforcement: main bars, starter bars, the
// ties of the plan and the tie zones of the section.
#pragma once

namespace kb::drawing {

// Composes the fifteen call-out texts (engine/drawing_publics.h) from the
// chosen design and the bar marks; numbers in their shortest form with "."
// as decimal separator.  A failing part keeps its text as it was.
void CAD_LeaLinTex();

}  // namespace kb::drawing
