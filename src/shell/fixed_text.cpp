/*
 * Passes a number and a decimal count to the worksheet fixed-decimals function.
 */
#include "shell/fixed_text.h"

#include "core/wsfunc.h"

namespace kb::shell {

std::string FixedText(float x, float decimals) { return ws::Fixed(x, decimals); }

}  // namespace kb::shell
