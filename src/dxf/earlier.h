// The earlier output interface and the file helpers.  None lies on the way
// of a drawing export; the workbook may call each.
//   - DXF_EnsureBegun raises -2147221403 outside DXF_Begin .. DXF_End.
//   - The earlier line and pair writers have file numbers nothing assigns
//     (gDXFLineFileNum, gDXFPairFileNum): DXF_OutLine and DXF_OutPair raise
//     -2147179503, DXF_PutPair fails with 52, before anything is written.
//   - DXF_PrintLine writes a LINE to the open drawing with all three
//     property pairs, made valid: an empty linetype "BYLAYER", a colour
//     outside 0..256 256, a lineweight below -3 -1 (>= 0: snapped).
//   - OpenWithDefaultApp waits up to two seconds (a monotonic clock) for the
//     file to exist, then hands its path, as one argument, to the host's
//     associated-program opener.
#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"

namespace kb::dxf {

void DXF_EnsureBegun();
void DXF_OutLine(const std::string& text);
void DXF_OutPair(const std::string& code, const std::string& value);
void DXF_PutPair(const Variant& code, const Variant& value);
void DXF_PrintLine(const std::string& layer, std::int32_t colour, const std::string& lineType,
                   std::int32_t lineWeight, double x1, double y1, double z1, double x2, double y2, double z2);

// gDXFFileName = the workbook's folder, "/", and "RCC_Slab.dxf" or, when
// stamped, "RCC_Slab_yyyy-mm-dd_hh-nn-ss.dxf" (local time, 24-hour clock).
void DXF_GetFileName(bool stamped);
// True when the host's opener took the file; False for a file that does
// not appear within two seconds, or any failure.  Never raises.
bool OpenWithDefaultApp(const std::string& path);

// Degrees from radians with gPI (raises 11 while gPI is 0).
double DegFromRad(double radians);
// Degrees in [0, 360) with pi fixed at 3.14159265358979.  Not finite: 6.
double RadToDegNorm(double radians);
// "" for Empty, Null and an error value; else the general text.
std::string VarToStr(const Variant& v);
// Fixed decimals: the host's fixed text (grouped) of v as a Single; a zero
// with the decimals for Empty, Null, an error value or a blank text.  A
// negative count is 0; more than 127 decimals raise 5.
std::string FmtNumDec(const Variant& v, float decimals);

}  // namespace kb::dxf
