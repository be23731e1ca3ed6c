// The capacity checks of one candidate size under one load:
//
//   - ChkCapEU (EN 1992-1-1, code 3): axial load with biaxial bending, the
//     moment capacities from the EN charts, the face-pair steel stepped up
//     until each axis and the interaction of cl. 5.8.9(4) hold;
//   - ChkCapIS (IS 456, codes 4 and 5): axial compression with biaxial
//     bending, the capacities from the SP:16 charts and the interaction of
//     cl. 39.6, the bars spread over the four faces;
//   - ChkBiaBen (IS 456): the same for a load in net tension, on the tension
//     charts, with its own bar arrangement.
//
// Each takes the run's constants, the candidate and load, and an in/out
// record holding the arrangement and steel of the load and receiving the
// results; a field a failing step cannot compute keeps what it held.  A
// load the section cannot carry sets SectFail (SectFailTen) and the three
// failure flags, and writes 1.1 x the largest steel into the load's steel
// (EN: into the failing face pairs' steel too; a tension step-up past the
// limit keeps the stepped-up steel); no message is shown.  The chart
// sheets are read through the run's cache (charts.h) from k.Book.
//
// Every check ends: a check that comes back to its restart points for the
// 200th time within one call fails the load.
//
// The charts model steel spread evenly over the faces; the bars a check
// arranges may stand elsewhere.  So when a pass ends with an arrangement
// that no longer changes, the check works out the moment capacities of
// those bars where they are (section_capacity.h) at the load's axial force
// and uses the smaller of each pair: a shortfall steps the steel up again
// from the percentage provided.  A net tension beyond what the arrangement
// carries (As fyd, 0.87 fy As) steps the steel as well, never forms a
// ratio.  A step-up that would pass the steel limit tries, once, the
// largest arrangement within the limit before the load fails; so does (IS)
// an arrangement that raises its bar to one whose cover ratio lies beyond
// the charts, with the largest count of the bar before.  (EN) A face pair
// may carry more bars than its own steel needs (its count set by the other
// pair's spacing): a load its step path's readings leave short is judged
// again with each pair's chart read at the steel the pair carries.
#pragma once

#include <cstdint>
#include <string>

#include "design/calc/bar_arrangement.h"
#include "design/calc/run_constants.h"

namespace kb::design {

// Re-entries of one call after which a check fails the load.
inline constexpr int kCheckReentryCap = 200;

// The candidate size and the load a check works on.
struct CheckLoad {
    float Px = 0;    // PxCand(i): size along LX, mm
    float Pz = 0;    // PzCand(j): size along LZ, mm
    float NEd = 0;   // NEdAll: design axial load (Puc), kN, compression positive
    float MEdX = 0;  // MEdXAll, MEdZAll: design moments, kN.m
    float MEdZ = 0;
    // The tension check's load.
    float Pt = 0;        // PtAll: magnitude of the net tension, kN
    float MxRedAbs = 0;  // reduced moments and horizontal forces, magnitudes
    float MzRedAbs = 0;
    float FxRedAbs = 0;
    float FzRedAbs = 0;
    float FyRed = 0;  // reduced vertical reaction, signed
    float EminX = 0;  // EminXCand(j), EminZCand(i): minimum eccentricities, mm
    float EminZ = 0;
    float NEd1 = 0;  // NEd1All: the unrounded axial load; below 0 a net tension (EN)
};

// The compression results of one load (EN and IS; the fields of the
// per-load arrays without their suffix), with the bar arrangement held.
struct CompressionCheck : BarFaces {
    float SteelPctComp = 0;  // total steel, %; in: the start (IS)
    std::int16_t BarsChgComp = 0;
    std::int16_t NumBars = 0;
    float NRatioX = 0, NRatioZ = 0;
    float DPrime = 0;
    float DPrimeRatioX = 0, DPrimeRatioZ = 0;
    std::string ChartNameX, ChartNameZ;
    float SteelRatioX = 0, SteelRatioZ = 0;  // EN steel parameters
    float ChartMX = 0, ChartMZ = 0;
    float MRdX = 0, MRdZ = 0;
    float SteelIncFac = 0;
    float Ag = 0;  // AgCand(i, j) (IS)
    float Asc = 0;
    float AcNetComp = 0;
    // EN interaction
    float NRd = 0, NEdNRd = 0;
    float MRdXCopy = 0, MRdZCopy = 0;
    float MedRatioX = 0, MedRatioZ = 0;
    float BiaxExp = 0;
    float MedRatioXPow = 0, MedRatioZPow = 0;
    float InterSumEN = 0;
    // IS interaction
    float PuComp = 0, FuyPuComp = 0, AlphaNComp = 0;
    float MucRatioX = 0, MucRatioZ = 0;
    float MucRatioXPow = 0, MucRatioZPow = 0;
    float InterSumComp = 0;
    // The moment capacities of the bars as placed (strain compatibility) at
    // the load's axial force, kN.m to 2 decimals; the checks use the smaller
    // of these and the chart's (MRdX, MRdZ).  0 until a pass has ended.
    float MRdXOwn = 0, MRdZOwn = 0;
    // tie legs of the compression arrangement
    std::int16_t LegAdjXComp = 0, LegAdjZComp = 0;
    std::int16_t LegBaseXComp = 0, LegBaseZComp = 0;
    std::int16_t LegTotXComp = 0, LegTotZComp = 0;
    std::int16_t LegsXComp = 0, LegsZComp = 0;
    // failure flags: LoadFailAll(i, j, n, c), CandFailCompCand(i, j), CandFailCand(i, j)
    std::int16_t LoadFail = 0, CandFailComp = 0, CandFail = 0;
    // chart numbers (charts.h) of ChartNameX and ChartNameZ
    int ChartX = -1, ChartZ = -1;
};

// The tension results of one load.
struct TensionCheck {
    float SteelPctTen = 0;       // in: the start; out: as provided, or the failure value
    float BarDia = 0;            // BarDiaAll: in and out
    std::int16_t BarsX = 0;      // the compression check's counts (read)
    std::int16_t BarsZ = 0;
    std::int16_t SectFailTen = 0;
    float MbXTen = 0, MbZTen = 0;  // MbXTenRea(n, c), MbZTenRea(n, c)
    float MminX = 0, MminZ = 0;
    float MtX = 0, MtZ = 0;
    float MutX = 0, MutZ = 0;
    float DPrime = 0;
    float NRatioXTen = 0, NRatioZTen = 0;
    float DPrimeRatioXTen = 0, DPrimeRatioZTen = 0;
    std::string ChartNameXTen, ChartNameZTen;
    float ChartMXTen = 0, ChartMZTen = 0;
    float MutX1 = 0, MutZ1 = 0;
    float SteelIncFac = 0;
    float Ag = 0;
    std::int16_t NumBars = 0;  // of the compression counts
    float Asc = 0, AcNetTen = 0, PuTen = 0, FuyPuTen = 0, AlphaNTen = 0;
    float MutRatioX = 0, MutRatioZ = 0;
    float MutRatioXPow = 0, MutRatioZPow = 0;
    float InterSumTen = 0;
    // The capacities of the tension arrangement as placed at -Pt, as
    // MRdXOwn/MRdZOwn of the compression check.
    float MutX1Own = 0, MutZ1Own = 0;
    std::int16_t LegAdjXTen = 0, LegAdjZTen = 0;
    std::int16_t LegBaseXTen = 0, LegBaseZTen = 0;
    std::int16_t LegTotXTen = 0, LegTotZTen = 0;
    std::int16_t LegsXTen = 0, LegsZTen = 0;
    std::int16_t BarsChgTen = 0;  // 1: the tension arrangement changed the diameter
    // The tension arrangement itself: bars on one LX and one LZ face, the
    // total and the diameter (SteelPctTen is its percentage).
    std::int16_t BarsXTen = 0, BarsZTen = 0, NumBarsTen = 0;
    float BarDiaTen = 0;
    std::int16_t LoadFail = 0, CandFailTen = 0, CandFail = 0;
    int ChartX = -1, ChartZ = -1;
};

// EN 1992-1-1 cl. 5.8.9(4): the exponent a for NEd/NRd.
void CalBiaExp(float ratio, float& a);

// IS 456 cl. 39.6: alpha_n for Pu/Puz (1 below 0.2, 2 above 0.8).
float AlphaNIS(float fuyPu);

void ChkCapEU(const RunConstants& k, const CheckLoad& load, CompressionCheck& r);
void ChkCapIS(const RunConstants& k, const CheckLoad& load, CompressionCheck& r);
// Codes 4 and 5 only; any other code leaves r as it was.
void ChkBiaBen(const RunConstants& k, const CheckLoad& load, TensionCheck& r);

// A load's bar arrangement.
struct BarArrangement {
    float BarDia = 0;
    std::int16_t BarsX = 0, BarsZ = 0, NumBars = 0;
    float SteelPct = 0;
};
// The arrangement the load adopts: the one with the larger steel area, the
// compression one on a tie (and when the tension check made none).
const BarArrangement& SelBarArr(const BarArrangement& compression, const BarArrangement& tension);

}  // namespace kb::design
