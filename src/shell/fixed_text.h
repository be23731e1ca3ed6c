// FixedText: a number as the host's fixed-decimals worksheet function writes
// it, with thousands separators.  Callers also use it as a rounding step and
// read the text back as a number (the conversion accepts the separators).
#pragma once

#include <string>

namespace kb::shell {

// x arrives narrowed to a 32-bit float; decimals is 0, 1, 2, 3 or 10 in this
// system's callers.
std::string FixedText(float x, float decimals);

}  // namespace kb::shell
