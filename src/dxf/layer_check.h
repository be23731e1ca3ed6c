// The check of the drawing's layers before a drawing is opened, so that no
// entity of a step is lost to a layer the writers cannot use.
#pragma once

#include <string>

namespace kb::dxf {

// Entries 1 to 7 of the LayerTable each need a name, a colour that is a
// whole number from 0 to 256 and a lineweight that is a whole number among
// -3, -2, -1 and the standard lineweights.  The colour is judged on the
// text of the layer page's colour box "cmbLayColCod<i>" (the table keeps an
// older value when that text does not convert); the table's value when the
// box cannot be read.  The first entry that fails is told in one message
// (style 16) and the result is False.
bool DXF_CheckLayerTable();

// The message for a failing entry, "" when it passes:
//   "Drawing settings: layer <i> has no name."
//   "Drawing settings: layer <name> has an invalid colour: <text>."
//   "Drawing settings: layer <name> has an invalid lineweight: <text>."
std::string LayerProblem(int entry, const std::string& name, const std::string& colour,
                         const std::string& lineweight);

}  // namespace kb::dxf
