// The check of the LayerTable before a drawing is opened, so that no entity
// of a step is lost to a layer the writers cannot use.
#pragma once

#include <string>

namespace kb::dxf {

// Entries 1 to 7 each need a name, a colour from 0 to 256 and a lineweight
// text that converts (as the leaders convert it) to -3, -2, -1 or a
// standard lineweight.  The first entry that fails is told in one message
// (style 48) "Drawing layer i (name): ..." and the result is False.
bool DXF_CheckLayerTable();

// The message for a failing entry, "" when it passes.
std::string LayerProblem(int entry, const std::string& name, int colour, const std::string& lineweight);

}  // namespace kb::dxf
