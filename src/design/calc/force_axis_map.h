// The force-axis map: for each column orientation (1..6), which global
// component lies along each pedestal axis, and with which sign.  The same
// table maps forces and moments.  The pedestal x and z axes are the plan
// axes (x along the minor plan label, z along the major); y is vertical.
// Cases 4 to 6 stand the column upside down: the vertical is negated.  Each
// case is a proper rotation, so the map back to global axes is the
// transpose of the map forward.
#pragma once

#include <array>
#include <cstdint>

namespace kb::design {

// Global component index: 0 = X, 1 = Y, 2 = Z.
struct AxisSource {
    std::int8_t global;  // the global component read
    std::int8_t sign;    // +1 or -1
};

// Row per orientation case; entries for pedestal x, y, z.
struct AxisMapCase {
    std::array<AxisSource, 3> pedestal;
};

constexpr std::array<AxisMapCase, 6> kForceAxisMap{{
    {{{{0, 1}, {1, 1}, {2, 1}}}},    // 1: x = GX, y = GY, z = GZ
    {{{{2, 1}, {0, 1}, {1, 1}}}},    // 2: x = GZ, y = GX, z = GY
    {{{{1, 1}, {2, 1}, {0, 1}}}},    // 3: x = GY, y = GZ, z = GX
    {{{{2, 1}, {1, -1}, {0, 1}}}},   // 4: x = GZ, y = -GY, z = GX
    {{{{1, 1}, {0, -1}, {2, 1}}}},   // 5: x = GY, y = -GX, z = GZ
    {{{{0, 1}, {2, -1}, {1, 1}}}},   // 6: x = GX, y = -GZ, z = GY
}};

// The row of orientation 1..6; nullptr for any other value.
constexpr const AxisMapCase* ForceAxisMapFor(std::int32_t orientation) {
    return orientation >= 1 && orientation <= 6 ? &kForceAxisMap[static_cast<std::size_t>(orientation - 1)] : nullptr;
}

}  // namespace kb::design
