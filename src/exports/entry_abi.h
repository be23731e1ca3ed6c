// The calling convention between the host and a deliverable.  Every exported
// entry (start-up, release, each event and public procedure) has this one
// signature, so the host finds it by name and calls it the same way:
//   args   the arguments in order; by-reference arguments are written back
//          in place (a Cancel flag, an answer code);
//   nargs  how many arguments there are;
//   result the function's result (left Empty by procedures; #VALUE! when a
//          function's body fails).
#pragma once

#include <cstdint>

#include "core/value.h"

namespace kb {

using EntryFn = void (*)(Variant* args, std::int32_t nargs, Variant* result);

// Names of the start-up and release entries.
constexpr const char* kStartUpEntry = "KbStartUp";
constexpr const char* kReleaseEntry = "KbRelease";

}  // namespace kb
