// The header and the tables of a DXF file.
//
// DXF_Begin reads the three style names from the pages (fmTexSet's
// txtAllTexNam and txtTitTexNam, fmDimSet's txtDimSty), each through the
// name sanitiser, a default taking the place of an empty name, and writes
// the header ($TEXTSTYLE, $DIMSTYLE) and three tables: a STYLE table for the
// general text style, another for the title style, and the DIMSTYLE table
// with 40 variables read from fmDimSet's grid at that moment.  The fonts
// are gAllTextFont and gTitleTextFont ("Arial.ttf" when empty), the heights
// gTextHeight and gTitleTextHeightScaled.  Reading a page can fail; the
// failure reaches DXF_Begin, which reports it.
//
// DXF_End adds the LTYPE and LAYER tables for the names the drawing used:
// layer "0" and linetype CONTINUOUS first, each layer with the colour and
// linetype of its LayerTable entry (7 and CONTINUOUS without one), each
// linetype with its dash pattern scaled by the dimension style's overall
// scale.
#pragma once

#include <cstdint>
#include <string>

#include "dxf/pairs.h"

namespace kb::dxf {

constexpr const char* kDefaultGeneralStyle = "QuorvaneTST1";
constexpr const char* kDefaultTitleStyle = "QuorvaneTST2";
constexpr const char* kDefaultDimStyle = "QuorvaneDST";
constexpr const char* kDefaultFont = "Arial.ttf";

// A style name as the file writes it: sanitised, the fallback when empty.
std::string StyleName(const std::string& name, const char* fallback);
// The text-style page's general and title style names as the STYLE tables
// name them (read from the page now).
std::string GeneralStyleFromPage();
std::string TitleStyleFromPage();

// The text-style page into the eight values (names and fonts as text,
// heights and angles as numbers).  Continues past failing reads: a value
// that cannot be read or converted keeps what it held.
void GetTextSettings(std::string& allName, std::string& allFont, double& allHeight, double& allAngle,
                     std::string& titName, std::string& titFont, double& titHeight, double& titAngle);

// The three table writers (DXF_Begin calls them; raise 32101/32102 when no
// file is open, and a failing read of the page).
void DXF_WriteAllTextStyle(const std::string& name, const std::string& font);
void DXF_WriteTitTextStyle(const std::string& name, const std::string& font);
void DXF_WriteDimStyle(const std::string& name);

// How a dimension variable's control value is written.
enum class DimValue {
    Text,   // unchanged
    Real,   // the number at the start ("." decimal; none gives 0), general text
    Whole,  // that number rounded, halves to even
    Flag,   // "1" when that number is not 0, else "0"
};
struct DimVariable {
    int code;
    const char* control;  // on fmDimSet
    DimValue kind;
};
// The DIMSTYLE entry's 40 variables, in the order they are written.
extern const DimVariable kDimStyleVariables[40];

// For the file life: the header and the three tables into the open drawing
// (DXF_Begin); the LTYPE and LAYER tables of the names used (DXF_End).
void WriteHeaderAndTables(Drawing& drawing);
void WriteLinetypeAndLayerTables(PairOut& out, Drawing& drawing);

}  // namespace kb::dxf
