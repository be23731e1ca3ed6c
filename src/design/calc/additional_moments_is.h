// IS 456 design moments of a column, about x (bending by Mx, depth the LZ
// size Pz) and about z (depth Px).
//
// Short member (slenderness ratio up to 12, IS 456 25.1.2 and 25.4): Mu =
// max(Mb, Pu emin / 1000), the minimum moment Mmin kept.  Slender member
// (IS 456 39.7.1): the additional eccentricity ea = (k L)^2 / (2000 D), D
// the depth in the plane of bending (Pz about x, Px about z), to 1 decimal;
// Mu = Mb + Pu max(emin, ea) / 1000 (the reduction factor of 39.7.1.1 is
// not used).  Moments in kN.m to 2 decimals.  A field its branch does not
// write keeps its value; every step continues past a failure.
#pragma once

namespace kb::design {

struct AddMomInput {
    float SlenX = 0, SlenZ = 0;  // kx.L / Pz and kz.L / Px, 1 decimal
    float EminX = 0, EminZ = 0;  // minimum eccentricities, mm
    float Kx = 0, Kz = 0;        // effective-length factors
    double Length = 0;           // pedestal length L (gPedestalLength), mm
    float Px = 0, Pz = 0;        // candidate sizes along LX and LZ, mm
    float NEd1 = 0;              // axial load Pu, kN (negative in net tension)
    float MbX = 0, MbZ = 0;      // base moments, kN.m
};

struct AddMom {
    float MminX = 0, MminZ = 0;          // Pu emin / 1000, short member only
    float EminXSlen = 0, EminZSlen = 0;  // ea, slender member only
    // Working values of a slender member: the governing eccentricity and
    // its moment Pu e / 1000.
    float EGovX = 0, EGovZ = 0;
    float MAddX = 0, MAddZ = 0;
    float McX = 0, McZ = 0;
    float MEdX = 0, MEdZ = 0;  // Mu
};

void CalAddMom(const AddMomInput& in, AddMom& out);

}  // namespace kb::design
