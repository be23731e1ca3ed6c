// Small helpers of the materials page's procedures: reaching an input page's
// controls, the host's screen updating, and the language's tests of a check
// box or option button value.
#pragma once

#include <string>

#include "core/convert.h"
#include "core/error.h"
#include "core/value.h"
#include "engine/engine.h"
#include "host/host.h"

namespace kb::design {

// A control of a page's default instance; the page is created (hidden) on
// the first reference.
inline host::Control& PageControl(const char* page, const std::string& control) {
    return engine::hostApp().userForms().form(page).control(control);
}

// Turns the host's screen updating off as the first step of a procedure that
// continues past errors; it stays off.
inline void ScreenUpdatingOff(Resume& r) {
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
}

// The language's "value = True" / "value = False" as the test of an If: a
// Null value gives Null, which takes the Else branch (false); a value that
// cannot be compared raises, and the caller's Resume::test then enters the
// branch.
inline bool ValueIs(const Variant& v, bool b) {
    if (v.isNull()) return false;
    return equals(v, Variant(b ? kTrue : kFalse));
}

}  // namespace kb::design
