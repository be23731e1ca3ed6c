// A short account of the last design run for the transcript of a session:
// the chosen size, its main bars, lateral ties and tie legs, the governing
// joint and load combination of each check, the utilisation of the
// governing compression (and tension) case, and the files the run wrote.
// One line each, in a fixed order; numbers as the reports write them.
#pragma once

#include <string>
#include <vector>

#include "engine/design_state.h"

namespace kb::design {

// The lines of the summary, or the single line kNoDesignSummary when no
// size has been chosen (no run yet, or a run that ended before choosing).
std::vector<std::string> DesignRunSummary(const engine::DesignState& s);

inline constexpr const char* kNoDesignSummary = "No pedestal size has been chosen.";

}  // namespace kb::design
