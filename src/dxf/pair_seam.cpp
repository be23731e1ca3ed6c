// The build's own step before each DXF pair: nothing.  The test program
// links its own definition instead.
#include "dxf/pairs.h"

namespace kb::dxf {

void PairOut::startPair() {}

}  // namespace kb::dxf
