// The main-bar arrangement of a candidate size under one load: how many bars
// of which diameter stand on each face for a required steel percentage,
// with the bar spacing between the user's limits and the steel below the
// code's maximum, and the tie legs that restrain the bars.
//
//   - NexBarDia steps a bar diameter through BarDiameterSeries;
//   - ArrBarFac / ArrBarFac2 arrange the two LX faces / the two LZ faces
//     against their own percentage (EN check);
//   - ArrMaiBar spreads the bars of the whole section over the four faces
//     (IS checks) and counts the tie legs;
//   - CalRouVal counts the tie legs for the bars on each face.
//
// An LX face is a face of length LX (the candidate's size along LX, Px), an
// LZ face one of length LZ (Pz).  A face of n bars of diameter d has the
// centre spacing (face - 2 (cover + d/2)) / (n - 1), compared with the
// limits; a spacing equal to a limit is accepted.  Nothing here shows a
// message: the callers read the counts, diameters and flags.
//
// Every loop ends: a diameter outside the series cannot step (it fails as
// 32 mm does), a maximum spacing of 0 or less fails at once, and a face
// count that would leave the 16-bit range fails.
#pragma once

#include <array>
#include <cstdint>

#include "design/calc/run_constants.h"

namespace kb::design {

// The main-bar diameters, mm, ascending; nothing follows 32.
inline constexpr std::array<float, 5> BarDiameterSeries{12.0f, 16.0f, 20.0f, 25.0f, 32.0f};

// Steps the diameter to the next of the series; failed = 1 (diameter
// unchanged) at 32 mm and for a diameter outside the series.
void NexBarDia(float& diameter, std::int16_t& failed);

// The area of one bar of diameter d, mm2, as a 32-bit value.
float BarArea(const RunConstants& k, float d);

// Ceiling(q, step) of a bar count, free of the noise of a percentage that
// was itself worked out from whole bars: a quotient at most 1e-6 (relative)
// above a multiple of the step counts as that multiple.  The result as the
// host's Ceiling gives it; raises where Ceiling raises.
double CeilCount(double q, double step);

// FloorCount: the same rounded down, a quotient at most 1e-6 below a
// multiple counting as that multiple.
double FloorCount(double q, double step);

// How a bar count is rounded from the required area: up (the arrangement
// that carries the required steel), or down (the largest arrangement within
// a steel limit, tried once when a step-up would pass it).
enum class CountRounding { Up, Down };

// The per-load fields of the face-pair arrangement (one element of the
// per-candidate-and-load arrays).
struct BarFaces {
    float SteelPctX = 0;  // required percentage of the two LX faces
    float SteelPctZ = 0;  // of the two LZ faces
    std::int16_t BarsX = 0;  // bars on one LX face
    std::int16_t BarsZ = 0;  // bars on one LZ face
    float BarDia = 0;        // one diameter for all faces
    std::int16_t BarsZFromX = 0;  // LZ-face count at the LX faces' spacing
    std::int16_t BarsXFromZ = 0;  // LX-face count at the LZ faces' spacing
    std::int16_t SectFail = 0;    // 1: the bars cannot be arranged
    std::int16_t BarDiaChg = 0;   // 1: this call changed the diameter
    std::int16_t BarsXChg = 0;    // 1: ArrBarFac changed BarsX
    std::int16_t BarsZChg = 0;    // 1: ArrBarFac2 changed BarsZ
};

// Arranges the two LX faces of a Px x Pz section for SteelPctX: clears
// SectFail, BarDiaChg and BarsXChg, may step BarDia, writes BarsX and
// BarsZFromX; the change flags are set only when the arrangement succeeds.
void ArrBarFac(const RunConstants& k, float Px, float Pz, BarFaces& f, CountRounding rounding = CountRounding::Up);
// The same for the two LZ faces: SteelPctZ, BarsZ, BarsXFromZ, BarsZChg.
void ArrBarFac2(const RunConstants& k, float Px, float Pz, BarFaces& f,
                CountRounding rounding = CountRounding::Up);

// Arranges the bars of the whole LZ x LX section (note the order of the
// sizes) for the required percentage pt, evenly over the four faces, and
// counts the tie legs.  pt becomes the percentage provided once the
// arrangement is complete; the change flags are set on every path.
void ArrMaiBar(const RunConstants& k, float LZ, float LX, float& pt, std::int16_t& barsX, std::int16_t& barsZ,
               std::int16_t& legAdjX, std::int16_t& legAdjZ, std::int16_t& legBaseX, std::int16_t& legBaseZ,
               std::int16_t& legTotX, std::int16_t& legTotZ, float& barDia, std::int16_t& legsX,
               std::int16_t& legsZ, std::int16_t& barsChg, std::int16_t& barDiaChg, std::int16_t& sectFail,
               CountRounding rounding = CountRounding::Up);

// Tie legs from the corner-to-corner lengths of an LZ face (lenZFace) and
// an LX face (lenXFace) and the bars on one LX and one LZ face.  Legs
// parallel to LX restrain the LZ faces' bars: every bar when their spacing
// exceeds RestrainedBarDistance, else the corner and alternate bars.  With
// cross ties the single legs are the total less 2.
void CalRouVal(const RunConstants& k, float lenZFace, float lenXFace, std::int16_t barsX, std::int16_t barsZ,
               std::int16_t& legAdjX, std::int16_t& legAdjZ, std::int16_t& legBaseX, std::int16_t& legBaseZ,
               std::int16_t& legTotX, std::int16_t& legTotZ, std::int16_t& legsX, std::int16_t& legsZ);

}  // namespace kb::design
