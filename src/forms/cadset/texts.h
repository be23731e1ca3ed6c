// The texts of the drawing-settings pages (layers, text styles, dimension
// style) and of the check of the drawing settings before a drawing.
#pragma once

#include <string>

namespace kb::forms::cadset {

// The layer page's four groups, in the order they are checked.
constexpr const char* kLayerNameInvalid = "Invalid entry in an input field for layer name!";
constexpr const char* kColourInvalid = "Invalid entry in an input field for color code!";
constexpr const char* kLinetypeInvalid = "Invalid entry in an input field for line type!";
constexpr const char* kLineweightInvalid = "Invalid entry in an input field for line weight!";

// The text-style page's two styles.
constexpr const char* kDimensionTextInvalid = "Invalid entry for DIMENSION TEXT!";
constexpr const char* kTitleTextInvalid = "Invalid entry for TITLE TEXT!";

// The dimension-style page: its name, then each block of the grid.
constexpr const char* kDimStyleNameInvalid = "Dimension style name is invalid.";
constexpr const char* kFirstColumnEntry = "Invalid entry in an input field in first column!";
constexpr const char* kFirstColumnList = "Invalid selection from a list in first column!";
constexpr const char* kSecondColumnEntry = "Invalid entry in an input field in second column!";
constexpr const char* kSecondColumnList = "Invalid selection from a list in second column!";
constexpr const char* kThirdColumnEntry = "Invalid entry in an input field in third column!";
constexpr const char* kThirdColumnList = "Invalid selection from a list in third column!";
constexpr const char* kFourthColumnEntry = "Invalid entry in an input field in fourth column!";
constexpr const char* kFourthColumnList = "Invalid selection from a list in fourth column!";

// Follows the drawing's own message on a layer it cannot write.
constexpr const char* kLayerSettingsAllowed =
    "Each layer needs a name, a colour code from 1 to 255 and a line weight of the list.";

// The drawing's numbers, checked before a drawing.
constexpr const char* kDimensionTextHeight = "Text height for DIMENSION TEXT must be greater than 0!";
constexpr const char* kTitleTextHeight = "Text height for TITLE TEXT must be greater than 0!";
constexpr const char* kOverallScale = "Overall scale (DIMSCALE) must be greater than 0!";
constexpr const char* kDimensionTextHeightDimtxt = "Dimension text height (DIMTXT) must be greater than 0!";
// A number above 0 outside the range the drawing can be written in (a scale
// of 1e20 writes text 2.5e20 high, 1e-7 writes it as 0.0).
constexpr double kDrawingNumberMin = 0.01;
constexpr double kDrawingNumberMax = 1000.0;
constexpr const char* kDimensionTextHeightRange = "Text height for DIMENSION TEXT must be from 0.01 to 1000!";
constexpr const char* kTitleTextHeightRange = "Text height for TITLE TEXT must be from 0.01 to 1000!";
constexpr const char* kOverallScaleRange = "Overall scale (DIMSCALE) must be from 0.01 to 1000!";
constexpr const char* kDimensionTextHeightDimtxtRange = "Dimension text height (DIMTXT) must be from 0.01 to 1000!";

// The tips; lines joined by CR LF, none after the last.
const std::string& LayerTips();
const std::string& TextStyleTips();
const std::string& DimStyleTips1();
const std::string& DimStyleTips2();

}  // namespace kb::forms::cadset
