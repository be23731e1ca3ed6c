// The texts of the input pages: the validators' messages, the drawing
// toggle's prompt, and each page's tips pages (heading, three line breaks,
// then the paragraphs, joined with CR LF).
#pragma once

#include <string>
#include <vector>

namespace kb::forms::input {

// ---- project information ---------------------------------------------------------
constexpr const char* kMemberDesignationMessage =
    "Member Designation must start/end with a letter or number and cannot contain: \\ / : * ? \" < > |";
// The designation names the PDF and DXF files: at most 196 bytes (a letter
// or digit is one byte) once made a safe file name.
constexpr const char* kMemberDesignationLengthMessage =
    "Member Designation is too long: it names the PDF and DXF files and may hold at most 196 letters and "
    "numbers (bytes).";
constexpr const char* kRevisionTableMessage = "Incorrect input in 'Rev' table.";
constexpr const char* kNothingEnteredMessage = "Select 'Skip' on bottom left corner to proceed.";

// ---- design code and orientation -----------------------------------------------------
constexpr const char* kNoDesignCodeMessage = "Select the design code!";
constexpr const char* kNoOrientationMessage = "Specify the column orientation using the options provided!";

// ---- design options -------------------------------------------------------------------
constexpr const char* kFourSideMessage = "Select 4-side bar distribution to proceed!";
constexpr const char* kNoLoadsMessage = "No loads selected!";
constexpr const char* kSizeStepMessage = "Check round-off value for pedestal size!";
constexpr const char* kTieStepMessage = "Check round-off value for tie spacing!";
constexpr const char* kPedestalSelectionMessage = "Invalid pedestal selection!";

// ---- dimensions ---------------------------------------------------------------------------
constexpr const char* kMinimumDimensionMessage = "Minimum pedestal dimension is invalid!";
constexpr const char* kPedestalLengthMessage = "Invalid pedestal length!";
constexpr const char* kPedestalTooLongMessage = "Pedestal length cannot exceed 15m!";
constexpr const char* kBeamLengthMessage = "Invalid length of tie-beam!";
constexpr const char* kBeamDepthMessage = "Invalid depth of tie-beam!";
constexpr const char* kBeamWidthMessage = "Invalid width of tie-beam!";
constexpr const char* kWallLengthMessage = "Invalid length of wall!";
constexpr const char* kWallHeightMessage = "Invalid height of wall!";
constexpr const char* kWallThicknessMessage = "Invalid thickness of wall!";

// ---- materials --------------------------------------------------------------------------
constexpr const char* kDrawingSettingsPrompt = "Proceeding to layer, text, and dimension properties!";

// ---- tips ---------------------------------------------------------------------------------
// The heading of a single tips page: 28 spaces, then the words.
std::string SingleTipsHeading();
// The heading of page n of a series of count: 23 spaces, the words with
// "[n OF count]", and one space after them where trailingSpace.
std::string SeriesTipsHeading(int n, int count, bool trailingSpace);

// Each page's tips, one text per message box, in the order shown.
const std::vector<std::string>& ProjectTips();
const std::vector<std::string>& DesignCodeTips();
const std::vector<std::string>& OrientationTips();
const std::vector<std::string>& DesignOptionsTips();
const std::vector<std::string>& DimensionsTips();
const std::vector<std::string>& MaterialsTips();

}  // namespace kb::forms::input
