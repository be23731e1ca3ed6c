// The effective lengths of a candidate size and its minimum eccentricities
// about both axes.  Lengths in mm.  EN: e0 = h / 30, at least 20 mm; IS and
// IE: Lo / 500 + D / 30, at least 20 mm; US and BS: effective lengths only.
// Every step continues past a failure and leaves its field as it was.
//
// Axis convention: x belongs to bending by Mx, whose depth is the LZ size
// Pz; z to bending by Mz, depth the LX size Px.
#pragma once

#include <cstdint>

namespace kb::design {

struct MinEccInput {
    std::int16_t DesignCode = 0;  // gDesignCode
    double Lo = 0;                // pedestal length (gPedestalLength), mm
    float Px = 0, Pz = 0;         // candidate sizes along LX and LZ, mm
    float Kx = 0, Kz = 0;         // effective-length factors about x and z
};

struct MinEcc {
    float EminZRaw = 0, EminXRaw = 0;  // before the 20 mm floor, 1 decimal
    float EminZ = 0, EminX = 0;        // minimum eccentricities, 1 decimal
    float LoXWork = 0, LoZWork = 0;    // kx.Lo and kz.Lo, whole mm
};

void CalMinEcc(const MinEccInput& in, MinEcc& out);

}  // namespace kb::design
