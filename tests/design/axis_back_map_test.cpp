// The map of one reaction from pedestal axes back to global axes: the
// transpose of the force-axis map, rounded to 2 decimals.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "core/error.h"
#include "design/calc/axis_back_map.h"
#include "core/fix_round.h"
#include "design/calc/force_axis_map.h"

namespace kb::design {
namespace {

std::array<float, 6> globalOf(const GlobalReaction& g) { return {g.GFx, g.GFy, g.GFz, g.GMx, g.GMy, g.GMz}; }

TEST(MapForAxe, HandCases) {
    GlobalReaction out;
    MapForAxe({4, 10, -250.5f, 3.125f, 0, 0, 0}, out);
    EXPECT_EQ(out.GFx, 3.13f);  // Fz, half away from zero
    EXPECT_EQ(out.GFy, 250.5f);  // -Fy
    EXPECT_EQ(out.GFz, 10);      // Fx

    MapForAxe({1, 0, 0, 0, 12.3456f, -0.125f, 2.675f}, out);
    EXPECT_EQ(out.GMx, 12.35f);
    EXPECT_EQ(out.GMy, -0.13f);
    EXPECT_EQ(out.GMz, 2.67f);  // the float below 2.675
}

// The forward map, then the map back: the global components rounded to 2
// decimals, for every orientation.
TEST(MapForAxe, InvertsTheForwardMap) {
    const std::array<float, 6> global = {12.345f, -250.5f, 3.125f, -7.777f, 41.004f, -0.333f};
    for (std::int16_t o = 1; o <= 6; ++o) {
        SCOPED_TRACE(o);
        const AxisMapCase& m = *ForceAxisMapFor(o);
        float ped[6];
        for (int p = 0; p < 3; ++p) {
            const AxisSource s = m.pedestal[static_cast<std::size_t>(p)];
            ped[p] = s.sign * global[static_cast<std::size_t>(s.global)];
            ped[p + 3] = s.sign * global[static_cast<std::size_t>(s.global + 3)];
        }
        GlobalReaction out;
        MapForAxe({o, ped[0], ped[1], ped[2], ped[3], ped[4], ped[5]}, out);
        const std::array<float, 6> back = globalOf(out);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(back[static_cast<std::size_t>(k)], FixS(global[static_cast<std::size_t>(k)], 2)) << k;
    }
}

TEST(MapForAxe, OtherOrientationsWriteNothing) {
    for (std::int16_t o : {0, 7, -1}) {
        SCOPED_TRACE(o);
        GlobalReaction out{1, 2, 3, 4, 5, 6};
        MapForAxe({o, 10, 20, 30, 40, 50, 60}, out);
        EXPECT_EQ(globalOf(out), (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
    }
}

// A value beyond the float range fails its own rounding only.
TEST(MapForAxe, FailingRoundingLeavesOnlyItsOutput) {
    ErrorLog::clear();
    GlobalReaction out{1, 2, 3, 4, 5, 6};
    MapForAxe({1, 10, std::numeric_limits<float>::infinity(), 30, 40, 50, 60}, out);
    EXPECT_EQ(globalOf(out), (std::array<float, 6>{10, 2, 30, 40, 50, 60}));
    EXPECT_EQ(ErrorLog::entries().size(), 1u);
}

}  // namespace
}  // namespace kb::design
