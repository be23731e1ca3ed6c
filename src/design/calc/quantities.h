// The bill of quantities and the cost of one safe candidate: concrete, the
// main bars (lapped on L-shaped starter bars from the footing, or running
// into the footing with a bottom bend), the tie sets counted zone by zone
// along the pedestal (by design code and bracing case), formwork, and the
// cost of one pedestal split into concrete, steel and formwork.  The totals
// are over all pedestals, one per support joint (k.NodeCount).  Lengths
// in mm; steel weighs 7850 kg/m3.
#pragma once

#include <cstdint>

#include "design/calc/run_constants.h"

namespace kb::design {

// The candidate's size and its designed bars and ties.
struct QuantityCandidate {
    float Px = 0, Pz = 0;     // PxCand(i), PzCand(j)
    float BarDia = 0;         // BarDiaCand
    std::int16_t NumBars = 0; // NumBarsCand
    float TieDia = 0;         // TieDiaCand
    std::int16_t LegsX = 0;   // LegsXCand, LegsZCand
    std::int16_t LegsZ = 0;
    float TieSpaEnd = 0;      // TieSpaEndCand: sv,e
    float TieSpaMid = 0;      // TieSpaMidCand: sv,m
};

// The fields of the per-candidate arrays CalPedQua writes (without their
// suffix).  A step that fails (a spacing of 0, every rate 0) leaves its
// field as it was; the zone fields are written only for IS and for EU and IE
// with a bracing case of 1 or 2.
struct PedestalQuantities {
    float ConVol = 0, ConVolTot = 0, ConCost = 0;
    float Lmax = 0;
    float StarterStrLen = 0, StarterBendLen = 0, StarterLen = 0;
    float MainBarTopLen = 0, MainBarStrLen = 0, MainBarBotLen = 0, MainBarLen = 0;
    float StarterWt = 0, StarterWtTot = 0;
    float MainBarWt = 0, MainBarWtTot = 0;
    float MainSteWt = 0, MainSteWtTot = 0;
    float TieLen = 0;
    std::int16_t TieSetsFoo = 0, TieSetsLow = 0, TieSetsMid = 0, TieSetsUpp = 0;
    std::int16_t TieSets = 0;
    float EndZoneLen = 0, MidZoneLen = 0, UppZoneLen = 0;
    float TieWt = 0, TieWtTot = 0;
    float SteWt = 0, SteWtTot = 0, SteCost = 0;
    float ForArea = 0, ForAreaTot = 0, ForCost = 0;
    float Cost = 0;
    float ConCostPct = 0, SteCostPct = 0, ForCostPct = 0;
};

void CalPedQua(const RunConstants& k, const QuantityCandidate& c, PedestalQuantities& q);

}  // namespace kb::design
