// The materials page's validation before a design run (InpVal): sixteen
// checks in order on the texts of the page's controls; the first that fails
// sets gErrorFlag to 1, puts its text in gMessageText and shows it in the
// critical style (MsgAndFocusNext with the page: the page has no Next button,
// so the focus stays).  The flag is 0 when every check passes.
//
// Bounds belong to the accepted range (415 passes, 414 fails); a text that
// is not a number (or a Null value), or whose comma does not group
// thousands ("0,2"), fails like one out of range; a box is empty when its
// text equals EmptyText.  A grade or diameter in range must also be one of
// its list (the design charts and tables cover those only), each checked
// right after its range (the *ListMessage texts); the minimum spacings may
// not exceed their maximums (checked after the maximum); the pedestal
// sequence number must be a whole number from 1 to 10.  Check 9 runs only with a wall ticked
// on the dimensions page, check 15 only with the bill of quantities or the
// drawing chosen; a condition that cannot be tested runs its check.
//
// Check 15, the footing: the thickness from 300 to 5,000 mm, then the bar
// diameter one of the page's list (10 to 40 mm), then the cover from 50 mm
// to less than half the thickness less one bar diameter.  Its message is
// kFootingInputMessage, CR LF and the sentence of the range that failed
// (FootingRangesMessage, FootingBarDiaMessage).
#pragma once

#include <string>

#include "host/host.h"

namespace kb::design {

constexpr const char* kMainSteelGradeMessage = "Invalid grade of main steel!";
constexpr const char* kMainBarDiaMessage = "Invalid min. dia. of main bars!";
constexpr const char* kMinBarSpacingMessage = "Min. bar spacing shall be between 32 mm and 150 mm!";
constexpr const char* kMaxBarSpacingMessage = "Max. bar spacing shall be between 70 mm and 300 mm!";
constexpr const char* kTieGradeMessage = "Invalid grade of lateral ties!";
constexpr const char* kTieDiaMessage = "Invalid min. dia. of lateral ties!";
constexpr const char* kMinTieSpacingMessage = "Invalid min. spg. of lateral ties!";
constexpr const char* kMaxTieSpacingMessage = "Invalid max. spg. of lateral ties!";
constexpr const char* kWallDensityMessage = "Enter a valid value for wall density!";
constexpr const char* kConcreteGradeMessage = "Invalid concrete grade!";
constexpr const char* kCoverMessage = "Invalid concrete cover!";
constexpr const char* kConcreteRateMessage = "Invalid unit rate of concrete!";
constexpr const char* kSteelRateMessage = "Invalid unit rate of re-bars!";
constexpr const char* kFormworkRateMessage = "Invalid unit rate of formwork + labour!";
constexpr const char* kFootingInputMessage = "Invalid input for BOQ & COST!";
constexpr const char* kPedestalNumberMessage = "Select pedestal sequential no. from the dropdown list!";
// A value in range that the design charts and tables do not cover, and
// spacings whose minimum exceeds their maximum.
constexpr const char* kMainSteelGradeListMessage = "Select the grade of main steel from the list: 415, 500 or 550!";
constexpr const char* kMainBarDiaListMessage =
    "Select the min. dia. of main bars from the list: 12, 16, 20, 25 or 32 mm!";
constexpr const char* kBarSpacingOrderMessage = "Min. bar spacing shall not exceed max. bar spacing!";
constexpr const char* kTieGradeListMessage = "Select the grade of lateral ties from the list: 415, 500 or 550!";
constexpr const char* kTieDiaListMessage = "Select the min. dia. of lateral ties from the list: 8, 10, 12 or 16 mm!";
constexpr const char* kTieSpacingOrderMessage =
    "Min. spg. of lateral ties shall not exceed max. spg. of lateral ties!";
constexpr const char* kConcreteGradeListMessage = "Select the concrete grade from the list: 20, 25, 30, 35 or 40!";

// The footing's ranges (mm).
constexpr double kFootingThicknessMin = 300.0;
constexpr double kFootingThicknessMax = 5000.0;
constexpr double kFootingBarCoverMin = 50.0;
// kFootingInputMessage, CR LF, "The footing thickness must be from 300 to
// 5,000 mm and the cover to its bars from 50 mm to less than <limit>.": the
// limit in mm ("230 mm", thousands grouped), or in words when the thickness
// is not in its range (coverLimit not a number).
std::string FootingRangesMessage(double coverLimit);
// kFootingInputMessage, CR LF, "The footing bar diameter must be one of 10,
// 12, 16, 20, 25, 32 or 40 mm."
std::string FootingBarDiaMessage();

void InpVal(host::UserForm& matPage);

}  // namespace kb::design
