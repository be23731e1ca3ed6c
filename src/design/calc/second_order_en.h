// EN 1992-1-1 design moments of a column by nominal curvature (5.8.8) with
// the geometric imperfection of 5.2 / 5.8.9.
//
// CalSecOrdTer: the imperfection terms, the same for every candidate size:
// theta0 = 1/200, alpha_h = 2 / sqrt(L in m) within 2/3..1, alpha_m = 1
// (one member), theta_i = theta0 alpha_h alpha_m rounded to 3 decimals,
// ei = theta_i lo / 2 per axis to 1 decimal.
//
// CalNomCur: per candidate size and load, about x (bending by Mx, depth the
// LZ size Pz) and then about z (depth Px): the slenderness lo / i, the
// steel of the two faces resisting the moment, omega, n, Kr = min((nu - n)
// / (nu - 0.4), 1) with no lower limit, beta and K_phi = 1 (creep not
// considered), 1/r0 = (fyd / Es) / (0.45 d) with the effective depth d = h
// - d', d' = cover + bar diameter / 2 in whole mm, e2 = (1/r) lo^2 / 10,
// ed = e2 + emin + ei, M2 = NEd1 ed, and MEd = M0Ed + M2 to 2 decimals.
// The minimum eccentricity is added to ed, on the safe side of 6.1(4).
//
// Widths: 32-bit values; sums, differences and products of two stored
// values in 32-bit, quotients, powers and products with constants in
// 64-bit; the curvatures are 64-bit.  Every step continues past a failure
// (a zero size, a zero fcd) and leaves its field as it was.
#pragma once

#include <cstdint>

namespace kb::design {

struct SecOrdTerInput {
    double Length = 0;  // pedestal length L (gPedestalLength), mm
    float LoXWork = 0;  // kx.L, mm
    float LoZWork = 0;  // kz.L, mm
};

struct SecOrdTer {
    float Theta0 = 0, AlphaH = 0, AlphaM = 0, ThetaI = 0;
    float EiX = 0, EiZ = 0;  // mm
    float AlphaHRaw = 0;     // 2 / sqrt(L) before its limits, 3 decimals
};

void CalSecOrdTer(const SecOrdTerInput& in, SecOrdTer& out);

struct NomCurInput {
    float Kx = 0, Kz = 0;             // effective-length factors
    double Length = 0;                // pedestal length L (gPedestalLength), mm
    float Px = 0, Pz = 0;             // candidate sizes along LX and LZ, mm
    std::int16_t BarsX = 0;           // bars on one LX face
    std::int16_t BarsZ = 0;           // bars on one LZ face
    float BarDia = 0;                 // mm
    double Cover = 0;                 // clear cover to the main bars (gCover), mm
    double Pi = 0;                    // gDesignPI
    float Fck = 0, Fcd = 0, Fyd = 0;  // MPa
    float NEd = 0;                    // design axial load, kN
    float NEd1 = 0;                   // unrounded axial load, kN
    float EminX = 0, EminZ = 0;       // minimum eccentricities, mm
    float EiX = 0, EiZ = 0;           // imperfection eccentricities, mm
    float MbX = 0, MbZ = 0;           // first-order base moments M0Ed, kN.m
};

struct NomCur {
    float LoX = 0, LoZ = 0;      // whole mm
    float Ix = 0, Iz = 0;        // mm4
    float Ag = 0;                // mm2
    float IxRad = 0, IzRad = 0;  // mm
    float LamX = 0, LamZ = 0;
    float AsX = 0, AsZ = 0;                // mm2
    float SteelPctX = 0, SteelPctZ = 0;    // %
    float AcNetX = 0, AcNetZ = 0;          // mm2
    float OmegaX = 0, OmegaZ = 0;
    float NbalX = 0, NbalZ = 0;
    float NuX = 0, NuZ = 0;
    float NRelX = 0, NRelZ = 0;
    float KrXRaw = 0, KrZRaw = 0;
    float KrX = 0, KrZ = 0;
    float BetaX = 0, BetaZ = 0;
    float KphiXRaw = 0, KphiZRaw = 0;
    float KphiX = 0, KphiZ = 0;
    float DPrime = 0;              // d', whole mm
    float DEffX = 0, DEffZ = 0;    // d = Pz - d' and Px - d', mm
    double Curv0X = 0, Curv0Z = 0; // 1/r0, 1/mm
    double CurvX = 0, CurvZ = 0;   // 1/r, 1/mm
    float E2X = 0, E2Z = 0;        // mm
    float EdX = 0, EdZ = 0;        // mm
    float M2X = 0, M2Z = 0;        // kN.m
    float McX = 0, McZ = 0;        // kN.m, 2 decimals
    float MEdX = 0, MEdZ = 0;      // kN.m, 2 decimals
};

void CalNomCur(const NomCurInput& in, NomCur& out);

}  // namespace kb::design
