// The texts of the effective-length pages: their validation messages and
// their tips pages, exactly as the user sees them.
#pragma once

#include <string>

namespace kb::forms {

// A mode or case missing on the EU, US and IS pages.
constexpr const char* kSelectFactorMx = "Select effective length factor for Mx bending.";
constexpr const char* kSelectFactorMz = "Select effective length factor for Mz bending.";
// The chosen factor of the EU and US pages out of range or not a number.
constexpr const char* kFactorIncorrectMx = "Effective length factor for Mx bending is incorrect!";
constexpr const char* kFactorIncorrectMz = "Effective length factor for Mz bending is incorrect!";
// The BS page.
constexpr const char* kSelectEndConditionsMx = "Select column end conditions for Mx bending.";
constexpr const char* kSelectEndConditionsMz = "Select column end conditions for Mz bending.";
constexpr const char* kEnterFactorMx = "Enter a value between 0.2 and 3 for Mx bending.";
constexpr const char* kEnterFactorMz = "Enter a value between 0.2 and 3 for Mz bending.";

// The tips pages; lines joined by CR LF, none after the last.
const std::string& EUTipsPage1();
const std::string& EUTipsPage2();
const std::string& USTips();
const std::string& ISTips();
const std::string& BSTips();

}  // namespace kb::forms
