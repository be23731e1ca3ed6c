// The messages of the input pages' own checks that the design run repeats
// before it starts (an input restored from the saved state, or emptied after
// the page was left, never passed the page's Next).  Defined once here: the
// pages and the design run's input check show the same texts.
#pragma once

namespace kb::shell {

// The orientation page: no orientation chosen.
constexpr const char* kOrientationMissingMessage = "Specify the column orientation using the options provided!";
// The effective-length pages: no end condition chosen, Mx then Mz.
constexpr const char* kEffLenMxMissingMessage = "Select effective length factor for Mx bending.";
constexpr const char* kEffLenMzMissingMessage = "Select effective length factor for Mz bending.";
// The EN effective-length page: the chosen factor outside 0.2 to 3 or no
// number.
constexpr const char* kEffLenMxInvalidMessage = "Effective length factor for Mx bending is incorrect!";
constexpr const char* kEffLenMzInvalidMessage = "Effective length factor for Mz bending is incorrect!";
// The design-options page: the round-off steps.
constexpr const char* kSizeStepMessage = "Check round-off value for pedestal size!";
constexpr const char* kTieSpacingStepMessage = "Check round-off value for tie spacing!";
// The dimensions page: the minimum sides and the pedestal length.
constexpr const char* kMinimumDimensionMessage = "Minimum pedestal dimension is invalid!";
constexpr const char* kPedestalLengthMessage = "Invalid pedestal length!";
constexpr const char* kPedestalLengthLimitMessage = "Pedestal length cannot exceed 15m!";

// The bounds of those checks.
constexpr double kEffLenFactorMin = 0.2;
constexpr double kEffLenFactorMax = 3.0;
constexpr double kSizeStepMin = 50.0;
constexpr double kSizeStepMax = 100.0;
constexpr double kTieSpacingStepMin = 25.0;
constexpr double kTieSpacingStepMax = 100.0;
constexpr double kMinimumDimensionMin = 0.2;  // m
constexpr double kMinimumDimensionMax = 3.0;  // m
constexpr double kPedestalLengthMax = 15.0;   // m

}  // namespace kb::shell
