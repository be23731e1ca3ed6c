/*
 * CalMinEcc first rounds the effective lengths kx·Lo and kz·Lo to whole mm for every code. For EN,
 * IS and IE it then computes each raw minimum eccentricity to one decimal and floors it at 20 mm.
 * Any other code returns after the lengths, leaving all four eccentricity fields untouched.
 */
#include "design/calc/eccentricity.h"

#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "core/fix_round.h"
#include "shell/codes.h"

namespace kb::design {

void CalMinEcc(const MinEccInput& in, MinEcc& out) {
    Resume r("CalMinEcc");
    r.set("LoXWork", out.LoXWork, [&] { return FixS(in.Kx * in.Lo, 0); });
    r.set("LoZWork", out.LoZWork, [&] { return FixS(in.Kz * in.Lo, 0); });

    const std::int16_t code = in.DesignCode;
    if (code == shell::kDesignCodeEU) {
        // The axes cross: EminZ comes from Px (the depth for Mz) and EminX from Pz. For example,
        // Px 450 gives 15.0, which the floor raises to 20.0.
        r.set("EminZRaw", out.EminZRaw, [&] { return FixS(in.Px / 30.0, 1); });
        r.set("EminXRaw", out.EminXRaw, [&] { return FixS(in.Pz / 30.0, 1); });
    } else if (code == shell::kDesignCodeIS || code == shell::kDesignCodeIE) {
        // For example, with Lo 3000 and Px 600: 6 + 20 = 26.0, which stays 26.0 after the floor.
        r.set("EminZRaw", out.EminZRaw, [&] { return FixS(in.Lo / 500.0 + in.Px / 30.0, 1); });
        r.set("EminXRaw", out.EminXRaw, [&] { return FixS(in.Lo / 500.0 + in.Pz / 30.0, 1); });
    } else {
        return;
    }
    // The floor reads out.EminZRaw, so a failed raw step leaves the value held before feeding this
    // one.
    r.set("EminZ", out.EminZ, [&] { return FixS(ws::Max({out.EminZRaw, 20.0}), 1); });
    r.set("EminX", out.EminX, [&] { return FixS(ws::Max({out.EminXRaw, 20.0}), 1); });
}

}  // namespace kb::design
