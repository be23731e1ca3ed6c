// The table of reinforcement quantities in the drawing and its rows on the
// worksheet "CAD_BOQ": the grid, the title and headings, the pedestal's
// steel weights (its row of the sheet), and the values of rows 1 to s read
// back from the sheet, s being the pedestal's sequence number.
//
// Every entity lies on layer entry 6 (texts and tables), TEXTs without a
// style, rotation and alignments 0.  The sheet operations continue past
// failures (a missing "CAD_BOQ" leaves the grid, headings and serials); a
// failed write to the drawing ends the step and reaches the caller with the
// step's name as source.
//
// Sheet "CAD_BOQ", rows 3..12 for sequence numbers 1..10: F serial, G
// designation, H number of pedestals, I..O kg per pedestal in bars of 8,
// 10, 12, 16, 20, 25, 32 mm, P kg per pedestal, Q kg of all; Q13 the grand
// total.  Steel weighs 7850 kg/m3.
#pragma once

#include <cstdint>
#include <string>

namespace kb::drawing {

// Left by DXF_CalBOQVal until the next export.
extern std::int16_t gTieSetsTotal;
extern double gMainSteelWeight, gTieSteelWeight, gSteelWeight, gSteelWeightAll, gBOQGrandTotal;

void DXF_DraBOQTab();
void DXF_WriBOQTit();
void DXF_CalBOQVal();
void DXF_WriBOQVal();

// The member designation as the table's ID column holds it: cut to the
// characters that fit the column at the text height (each taken one
// height wide, half a height clear of either side); the title block
// keeps the whole designation.
std::string FittedDesignation(const std::string& designation, double columnWidth, double height);

// A weight as the table shows it: FixedText(v, 2) read back and written in
// plain decimal form (12.5, 0, 1234.57).
std::string WeightText(double kg);

}  // namespace kb::drawing
