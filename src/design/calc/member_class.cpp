/*
 * Sets a candidate's per-axis and overall slenderness ratios and classes; the overall ratio is the
 * larger of the already rounded per-axis ones.
 */
#include "design/calc/member_class.h"

#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "core/fix_round.h"

namespace kb::design {

namespace {

// The class of a ratio, tested in this order; the minimum steel with it.
const char* classOf(float slenderness, float& steelPctMin) {
    if (slenderness <= 3) {
        steelPctMin = 0.15f;
        return kClassPedestal;
    }
    steelPctMin = 0.8f;
    return slenderness <= 12 ? kClassShort : kClassSlender;
}

}  // namespace

void GetMemCla(const MemberClassInput& in, MemberClass& out) {
    Resume r("GetMemCla");
    // Scratch for the per-axis calls, so only the overall class writes SteelPctMin.
    float unused = 0;
    // E.g. kx.Lo of 3000 over Pz of 400 gives 7.5, a short column.
    r.set("SlenX", out.SlenX, [&] { return FixS(divD(in.LoXWork, in.Pz), 1); });
    out.MemClassX = classOf(out.SlenX, unused);
    r.set("SlenZ", out.SlenZ, [&] { return FixS(divD(in.LoZWork, in.Px), 1); });
    out.MemClassZ = classOf(out.SlenZ, unused);
    r.set("SlenMax", out.SlenMax, [&] { return FixS(ws::Max({out.SlenX, out.SlenZ}), 1); });
    out.MemClass = classOf(out.SlenMax, out.SteelPctMin);
}

}  // namespace kb::design
