// One reaction mapped back from pedestal axes to the global axes of the
// reaction table by the column orientation: the transpose of the
// force-axis map (force_axis_map.h), each component rounded to 2 decimals
// (halves away from zero) and negated where the map negates it.  An
// orientation outside 1..6 writes nothing; a rounding that fails leaves
// only its own component as it was.
#pragma once

#include <cstdint>

namespace kb::design {

struct AxisBackMapInput {
    std::int16_t Orientation = 0;           // 1..6
    float Fx = 0, Fy = 0, Fz = 0;           // pedestal axes, kN
    float Mx = 0, My = 0, Mz = 0;           // kN.m
};

struct GlobalReaction {
    float GFx = 0, GFy = 0, GFz = 0;  // global axes, kN
    float GMx = 0, GMy = 0, GMz = 0;  // kN.m
};

void MapForAxe(const AxisBackMapInput& in, GlobalReaction& out);

}  // namespace kb::design
