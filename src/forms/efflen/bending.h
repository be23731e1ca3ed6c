// What the effective-length pages share beside the page frame: the two
// bending axes and the reading of their option groups.
#pragma once

#include <string>

#include "core/error.h"
#include "forms/page_frame.h"
#include "host/host.h"

namespace kb::forms {

enum class Bending { Mx, Mz };

// The bounds of an acceptable effective-length factor, both included.
constexpr double kLowestFactor = 0.2;
constexpr double kHighestFactor = 3;

inline const char* AxisName(Bending a) { return a == Bending::Mx ? "Mx" : "Mz"; }

// The option of the page is chosen (its value is True).  A control that
// cannot be read raises the host's error.
bool OptionChosen(host::UserForm& page, const std::string& option);

// Over the options stem + "1" .. stem + count of one group:
// AllOptionsFalse reads every one and holds when each is False (a read
// that fails makes the test fail, which counts as held);
// FirstOptionChosen tests them in order and gives the number of the first
// that is True (a read that fails counts as True), 0 when none is.
bool AllOptionsFalse(Resume& r, host::UserForm& page, const std::string& stem, int count);
int FirstOptionChosen(Resume& r, host::UserForm& page, const std::string& stem, int count);

}  // namespace kb::forms
