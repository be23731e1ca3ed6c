// The life of the materials page fmMat, whose instances each keep a design
// state (engine/mat_records.h), and its two bill-of-quantities options.
//
//   Initialize  creates the instance's record (scalars 0, False, ""), sets
//               the default-instance reference when it is empty, sizes the
//               arrays for 1 joint x 1 combination and fits the page to at
//               most 400 x 600 points; an error ends it.
//   QueryClose  the page's own close box (CloseMode 0) is refused with the
//               close-box message (information style, Cancel True); the
//               program's own unloading passes.
//   Terminate   frees the record; the reference is cleared only when it
//               holds this instance.
//
// SetProBOQ / SetSkiBOQ (also the clicks of optProBOQ / optSkiBOQ): empty
// txtFooThi, cmbFooBarDia and txtFooBarCov, untick chkFooStaBar, enable
// (Pro) or disable (Ski) those four and select their option.  Selecting an
// option that is already selected raises no click, so nothing recurses.
// Every step continues past failing host calls.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace kb::design {

void MatUserFormInitialize(host::UserForm& page);
void MatUserFormQueryClose(std::int16_t& cancel, std::int16_t& closeMode);
void MatUserFormTerminate(host::UserForm& page);
void OptProBOQClick(host::UserForm& page);
void OptSkiBOQClick(host::UserForm& page);
void SetProBOQ(host::UserForm& page);
void SetSkiBOQ(host::UserForm& page);

// The page's size limits, points.
constexpr std::int32_t kMatPageMaxHeight = 400;
constexpr std::int32_t kMatPageMaxWidth = 600;

}  // namespace kb::design
