// The slenderness ratios of a candidate size (effective length over the
// depth in the plane of bending, 1 decimal), its member class per axis and
// overall, and the minimum steel percentage of the overall class
// (IS 456 25.1.2 and 26.5.3.1): a ratio up to 3 is a pedestal (0.15 %), up
// to 12 a short column (0.8 %), above 12 a slender column (0.8 %).  A ratio
// of exactly 12.0 is short.  A failing division keeps the ratio as it was
// and the class follows that ratio.
#pragma once

#include <string>

namespace kb::design {

constexpr const char* kClassPedestal = "pedestal";
constexpr const char* kClassShort = "short column";
constexpr const char* kClassSlender = "slender column";

struct MemberClassInput {
    float Px = 0, Pz = 0;            // candidate sizes along LX and LZ, mm
    float LoXWork = 0, LoZWork = 0;  // kx.Lo and kz.Lo, mm
};

struct MemberClass {
    float SlenX = 0;  // kx.Lo / Pz
    float SlenZ = 0;  // kz.Lo / Px
    float SlenMax = 0;
    std::string MemClassX, MemClassZ, MemClass;
    float SteelPctMin = 0;  // %, of the overall class
};

void GetMemCla(const MemberClassInput& in, MemberClass& out);

}  // namespace kb::design
