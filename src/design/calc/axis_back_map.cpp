/*
 * Applies the orientation's axis map in reverse to one reaction. Each pedestal component is
 * rounded, given the map's sign and written to the global field that the map names for it. Forces
 * and moments go through the same lambda, each with its own values and target pointers.
 */
#include "design/calc/axis_back_map.h"

#include "core/error.h"
#include "core/fix_round.h"
#include "design/calc/force_axis_map.h"

namespace kb::design {

void MapForAxe(const AxisBackMapInput& in, GlobalReaction& out) {
    Resume r("MapForAxe");
    const AxisMapCase* map = ForceAxisMapFor(in.Orientation);
    // An unknown orientation returns before any output field is written.
    if (map == nullptr) return;
    const float forces[3] = {in.Fx, in.Fy, in.Fz};
    const float moments[3] = {in.Mx, in.My, in.Mz};
    float* globalForces[3] = {&out.GFx, &out.GFy, &out.GFz};
    float* globalMoments[3] = {&out.GMx, &out.GMy, &out.GMz};
    // Pedestal axis p reads global axis g with a sign s: global g gets s
    // times pedestal p.
    const auto back = [&](const float (&pedestal)[3], float* const (&global)[3], const char* label) {
        for (int p = 0; p < 3; ++p) {
            const AxisSource src = map->pedestal[static_cast<std::size_t>(p)];
            r.set(label, *global[src.global], [&] {
                const float rounded = FixS(pedestal[p], 2);
                return src.sign < 0 ? -rounded : rounded;
            });
        }
    };
    back(forces, globalForces, "force");
    back(moments, globalMoments, "moment");
}

}  // namespace kb::design
