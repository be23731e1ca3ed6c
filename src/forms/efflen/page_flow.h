// The flow every effective-length page shares: Next and Back (the page's
// creation, termination and close box are every input page's, in the
// shell).  The pages differ in their validation, their reader of
// the chosen end conditions, their tips and the end conditions that count
// as restrained.  Their message-settings entry is every page's
// (forms/page_frame.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "host/host.h"

namespace kb::forms {

struct EffLenPage {
    const char* name;
    void (*inpVal)(host::UserForm&);
    void (*idxEndCon)(host::UserForm&, std::int16_t&, std::int16_t&);
    void (*tips)();
    // The end conditions for which a bending axis counts as restrained
    // (exact match; 0 never is).
    std::vector<std::int16_t> restrained;
};

extern const EffLenPage kEffLenBS;  // braced bottom condition 1, 2, 3
extern const EffLenPage kEffLenEU;  // modes a, c, d, f
extern const EffLenPage kEffLenIS;  // cases 1, 2, 3
extern const EffLenPage kEffLenUS;  // modes a, c, d, f

bool IsRestrained(const EffLenPage& p, std::int16_t condition);

// Next, continuing past failing host calls: InitMsg and the page's
// validation; when it fails, nothing more.  Otherwise the two end
// conditions into gEndConditionMx/Mz, SetAxiLab, the six load boxes of
// fmDesOpt ticked and enabled, then the horizontal force along the major
// plan axis (restrained Mx) and along the minor one (restrained Mz)
// unticked and disabled; on fmDimInp the tie beam along LZ forced (ticked,
// disabled) for a restrained Mx, else unticked and enabled, and the one
// along LX likewise for Mz, each box's own click running on a change; then
// fmDesOpt shown.  gFormName ends "fmDesOpt", gForm the dimensions page.
void EffLenNext(host::UserForm& page, const EffLenPage& p);
// Back: fmAxe shown; nothing checked or stored.
void EffLenBack(host::UserForm& page);

}  // namespace kb::forms
