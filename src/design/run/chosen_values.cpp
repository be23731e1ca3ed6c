#include "design/run/chosen_values.h"

namespace kb::design {

void PublishChosenDesign(engine::DesignState& s) { (void)s; }

}  // namespace kb::design
