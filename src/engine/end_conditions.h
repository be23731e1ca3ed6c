// The end conditions the effective-length pages' Next stores: the number of
// the condition chosen for bending about Mx and about Mz, as the page's
// reader reports it (0 until the first Next that passes, and again after
// release).  Only the pages' Next reads them.
#pragma once

#include <cstdint>

namespace kb {

extern std::int16_t gEndConditionMx;
extern std::int16_t gEndConditionMz;

}  // namespace kb
