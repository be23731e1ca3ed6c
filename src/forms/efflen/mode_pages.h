// The EU and US effective-length pages: for each bending axis one group of
// buckling modes (EU a to g, US a to f), each mode with its factor box.
// Choosing a mode highlights its box; the page checks that a mode is chosen
// on each axis and that the chosen factor lies in [0.2, 3].
//
// Every procedure works on the page instance it is given.  The option
// handlers turn screen updating off first (a failure there ends them) and
// then continue past failing host calls; the reader, the validation and the
// tips continue past failures from their first step.  None turns screen
// updating back on.
#pragma once

#include <cstdint>

#include "forms/efflen/bending.h"
#include "host/host.h"

namespace kb::forms {

// One mode page: its name, the stem of its control names ("ELEU":
// optELEUMx1, txtELEUMx1, ...), its number of modes and its two grid resets.
struct ModePage {
    const char* page;
    const char* stem;
    int modes;
    void (*resetMx)();
    void (*resetMz)();
};

extern const ModePage kEUModePage;  // fmEffLenEU, modes a to g
extern const ModePage kUSModePage;  // fmEffLenUS, modes a to f

// The click of option `mode` of an axis: that axis's grid reset, then, when
// the option is chosen, its box highlighted.  The other axis and every text
// are left alone.
void ModeOptionClick(host::UserForm& page, const ModePage& p, Bending axis, int mode);

// The first chosen mode of each axis, tested in order (a read that fails
// counts as chosen); an axis with none keeps the caller's value.
void ModeIdxEndCon(host::UserForm& page, const ModePage& p, std::int16_t& modeMx, std::int16_t& modeMz);

// InitMsg, gErrorFlag 0, then four checks; the first that fails sets
// gErrorFlag to 1 and shows its message (style 17) through MsgAndRefocus:
// no Mx mode, no Mz mode (focus back on cmdNex), the chosen Mx factor, the
// chosen Mz factor (focus back on that box).  A factor passes when its text
// compares as a number in [0.2, 3]; a text that does not compare fails.
void ModeInpVal(host::UserForm& page, const ModePage& p);

// The tips: two pages for EU, one for US, each through MsgBoxApp with the
// information style and gErrorFlag as the flag.
void EUTipsClick();
void USTipsClick();

}  // namespace kb::forms
