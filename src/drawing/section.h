// The reinforcement section: main and starter bars with their bends and
// lengths, the bar-end ticks and labels, the bar call-outs, a typical tie,
// and the tie zones of the footing and the pedestal.
#pragma once

#include <string>

namespace kb::drawing {

// Draws the section into the open drawing and sets gMainBarLength (and
// gStarterBarLength with starter bars) and gBarArrangementCode.  A failed
// write ends it with source "DXF_DraRebSec".
void DXF_DraRebSec();
// The bar-arrangement code "B" b "M" m "T" t for the design code, the
// bracing case and the zone lengths; other codes or cases leave it as it is.
void CAD_DimPos(std::string& code);
// result = a x b.
void CAD_ScaVal(double a, double b, double& result);

}  // namespace kb::drawing
