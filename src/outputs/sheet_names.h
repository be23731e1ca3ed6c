// The output sheets of a design run and the sheets they are made from, by
// their fixed names.  Every procedure finds an output sheet by its name.
#pragma once

namespace kb::outputs {

constexpr const char* kMainSheet = "ZIZ Oduvuver";
constexpr const char* kEchoSheet = "Out_Ech";
constexpr const char* kCB1Sheet = "Out_CB1";
constexpr const char* kCB2Sheet = "Out_CB2";
constexpr const char* kCB3Sheet = "Out_CB3";
constexpr const char* kCB4Sheet = "Out_CB4";
constexpr const char* kTB1Sheet = "Out_TB1";
constexpr const char* kTB2Sheet = "Out_TB2";
constexpr const char* kShearSheet = "Out_She";
constexpr const char* kBOQSheet = "Out_BOQ";
constexpr const char* kFigureSheet = "Out_Fig";
constexpr const char* kScheduleSheet = "Out_BBS";
constexpr const char* kSummarySheet = "Summary";
constexpr const char* kFormDataSheet = "FormData";

// The controls and shape every calculation sheet carries from its master.
constexpr const char* kSheetNumberBox = "txtSheNum";
constexpr const char* kSheetTotalBox = "txtTotSheNum";
constexpr const char* kLogoShape = "picLogo";

}  // namespace kb::outputs
