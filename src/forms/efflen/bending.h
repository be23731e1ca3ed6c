// What the effective-length pages share: the two bending axes, and how an
// option button's value is read.
#pragma once

#include <initializer_list>
#include <string>

#include "core/error.h"
#include "core/value.h"
#include "host/host.h"

namespace kb::forms {

enum class Bending { Mx, Mz };

// The bounds of an acceptable effective-length factor, both included.
constexpr double kLowestFactor = 0.2;
constexpr double kHighestFactor = 3;

inline const char* AxisName(Bending a) { return a == Bending::Mx ? "Mx" : "Mz"; }

// value = True: a Boolean True (or the number -1).  False, Null and every
// other value are not True.
bool ValueIsTrue(const Variant& v);
// value = False: a Boolean False (or the number 0); Null is not False.
bool ValueIsFalse(const Variant& v);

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

// A failed check of a page: gErrorFlag 1, the message in gMessageText,
// shown with the critical OK/Cancel style through MsgAndRefocus, which
// brings the focus back to the page's control a second after OK.
void FailAndRefocus(Resume& r, host::UserForm& page, const char* message, const std::string& control);

// A tips button: screen updating off and InitMsg, then each page in turn
// through MsgBoxApp with the information style and gErrorFlag as the flag
// (an OK clears it), whatever the answer to the one before.  Continues past
// failing host calls.
void ShowTipsPages(const char* procedure, std::initializer_list<std::string> pages);

// Turns the host's screen updating off.  Not a step: a failure raises.
void ScreenUpdatingOff();

}  // namespace kb::forms
