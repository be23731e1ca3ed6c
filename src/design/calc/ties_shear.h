// The lateral ties and the shear design of all candidate sizes, once the
// capacity checks have settled their main bars:
//
//   - the largest shear along LX and along LZ over every joint and load
//     combination (the first largest reduced force in table order);
//   - EN 1992-1-1: the ties by the detailing rules of cl. 9.5.3 (diameter,
//     middle and end-zone spacing), then the shear resistance without shear
//     reinforcement of cl. 6.2.2(1) (recommended values) against the shear
//     of every load (VRd,c at least 0: a net tension takes it away, never
//     reverses it): a candidate fails where some VEd > VRd,c; the load
//     with the largest VEd / VRd,c governs (between equal ratios the larger
//     VEd, then the first in joint, then combination order);
//   - IS 456 (IS and IE): per candidate and direction, over every load: the
//     effective depth of the adopted bars, one face's steel and tau_c
//     (Table 19) once; the largest nominal shear stress against tau_c,max
//     (Table 20); then each load's own enhancement (cl. 40.2.2, a tension
//     counts as no axial load) and its spacing limit, shear reinforcement
//     (cl. 40.4(a), the tie steel's grade) where vu > tau_ce, nominal links
//     (cl. 26.5.1.6, the tie grade taken at most 415) otherwise.  The
//     middle spacing comes down by the spacing step to 50 mm and then the
//     tie diameter steps, until it is at or below every load's limit and the
//     page's largest tie spacing; the load with the smallest limit governs
//     (between equal limits, as where every load takes nominal links, the
//     larger stress, then the first in joint, then combination order).
//     The end zones at the middle spacing (IS) or at the ductile-detailing
//     spacing (IE, with the confining-hoop cap).
//
// A candidate already failed is skipped and keeps its fields.  A candidate
// whose ties cannot be made small enough at 50 mm and whose diameter cannot
// step (16 mm, a diameter outside the series, or one of TieDiaMax or more)
// fails; so does one whose spacing step is 0 or less and still falls short.
// Nothing is shown.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "design/calc/run_constants.h"

namespace kb::design {

// The tie diameters, mm, ascending; 16 steps to 16.
inline constexpr std::array<float, 4> TieDiameterSeries{8.0f, 10.0f, 12.0f, 16.0f};

// Steps the diameter to the next of the series; 16 and a diameter outside
// the series come back unchanged.
void NexTieDia(float& diameter);

// The largest end-zone spacing of the IE path's confining hoops: a quarter
// of the smaller side, at most 100 mm, and no cap below 75 mm.
float ConfiningHoopCap(float Px, float Pz);

// A per-load array viewed at (joint n, load combination c), n and c counted
// from 1 as the run counts them: element data[n * nodeStride + c * lcStride].
struct LoadArray {
    const float* data = nullptr;
    std::ptrdiff_t nodeStride = 0;
    std::ptrdiff_t lcStride = 1;
    float operator()(int n, int c) const { return data[n * nodeStride + c * lcStride]; }
};

// The reduced reactions of the run.
struct ShearLoads {
    std::int16_t NodeCount = 0;  // gNodeCount
    std::int16_t LcCount = 0;    // gLoadCombinationCount
    LoadArray FxRedAbs;          // shear along LX, kN, magnitude
    LoadArray FzRedAbs;          // shear along LZ
    LoadArray FyRed;             // axial, kN, signed (compression positive)
};

// One candidate size (the fields of the per-candidate arrays at (i, j)).
struct TieCandidate {
    // ---- read ----
    float Px = 0, Pz = 0;    // PxCand(i), PzCand(j)
    float Ag = 0;            // AgCand
    float TieDiaStart = 0;   // TieDiaStartCand
    float BarDia = 0;        // BarDiaCand
    std::int16_t BarsX = 0;  // BarsXCand, BarsZCand: bars on one LX / LZ face
    std::int16_t BarsZ = 0;
    std::int16_t LegsX = 0;  // LegsXCand, LegsZCand
    std::int16_t LegsZ = 0;
    float DPrime = 0;  // d' of the adopted bars: cover + BarDia / 2, mm
    LoadArray NEd;     // NEdAll(i, j, n, c), the EN shear check's axial load
    // ---- read and written ----
    std::int16_t CandFail = 0;
    float TieSpaMidX = 0, TieSpaMidZ = 0;  // IS, IE: the run's start values
    // ---- written ----
    float TieDiaX = 0, TieDiaZ = 0;
    float TieSpaEndX = 0, TieSpaEndZ = 0;
    float EffDepX = 0, EffDepZ = 0;  // Px - d', Pz - d'
    // The governing load of each direction: IS, IE the one with the
    // smallest spacing limit at the final tie diameter; EN the one with the
    // largest VEd / VRd,c
    std::int16_t ShNodeX = 0, ShLcX = 0, ShNodeZ = 0, ShLcZ = 0;
    // IS, IE: its values
    float VuStressX = 0, VuStressZ = 0;
    float PtShX = 0, PtShZ = 0;
    float TauCX = 0, TauCZ = 0;
    float EnhFacX = 0, EnhFacZ = 0;
    float DeltaX = 0, DeltaZ = 0;
    float TauCeX = 0, TauCeZ = 0;
    float VusX = 0, VusZ = 0;              // N; 0 where nominal links govern
    float SvLimX = 0, SvLimZ = 0;          // the governing load's limit, mm
    std::int16_t NominalX = 0, NominalZ = 0;  // 1: the nominal-link limit governs
    float VuStressMaxX = 0, VuStressMaxZ = 0;  // of the largest shear, MPa
    // EN: VRd,c at the load with the largest VEd/VRd,c along each direction
    // (between equal ratios the larger VEd, then the first in joint, then
    // combination order)
    float VEdX = 0, VEdZ = 0;          // kN
    float NEdShX = 0, NEdShZ = 0;      // kN
    float RhoLX = 0, RhoLZ = 0;        // rho_l, <= 0.02
    float KShX = 0, KShZ = 0;          // k, <= 2.0
    float SigmaCpX = 0, SigmaCpZ = 0;  // MPa, <= 0.2 fcd
    float VRdcX = 0, VRdcZ = 0;        // kN, 2 decimals
};

// The largest shear of the run along each direction and tau_c,max.
struct TieDesign {
    std::int16_t ShXNodeIdx = 0, ShXLcIdx = 0;
    std::int16_t ShZNodeIdx = 0, ShZLcIdx = 0;
    float VuX = 0, VuZ = 0;
    float TauCMax = 0;
};

// The candidates in scan order (LX outer, LZ inner).
void DesLatTie(const RunConstants& k, const ShearLoads& loads, std::span<TieCandidate> candidates, TieDesign& out);

}  // namespace kb::design
