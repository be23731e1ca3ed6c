#include "design/run/echo_texts.h"

namespace kb::design {

void WriteEchoTexts(engine::DesignState& s) { (void)s; }

}  // namespace kb::design
