// The IS 456 shear report on "Out_She": section (a) shear along LX in rows
// 11..25 with the sheet heading B2 (WriOutSheISLX), section (b) along LZ in
// rows 27..41, the link summary O43 and the heading fonts (WriOutSheISLZ).
// The two are twins: the LZ writer takes the other direction's values, 16
// rows lower, with a few literal differences.
//
// Each line joins literals with stored values in their default text; the
// writers work out only the bar and leg areas (to 1 decimal), Asv and sv
// (to 1 decimal) at the provided tie, each through Fix and read back.  The
// effective depth is the design's, d = D - cover - bar / 2 of the adopted
// bars, in every line.  The design decides the kind of links: nominal links
// where no shear reinforcement governs, sv = 2.5 Asv 0.87 fy / b with fy at
// most 415 (IS 456 26.5.1.6); otherwise Vus = Vu - Tau,ce b d / 1000 with
// the design's Vus (2 decimals, kN) and the Tau,ce it implies (3 decimals),
// and
// sv = 0.87 fy Asv d / (Vus x 1000) (40.4 (a)).  The signs the lines print
// follow the values: vu against Tauc,max, and sv against the provided
// spacing (" > sv,prov (= 150 mm), OK", " = ... OK", " < ... NOT OK").
// When another load than the governing one has the largest shear, row 26
// (LX) or 42 (LZ) checks that load's vu against Tauc,max.
// A negative reduced Fy is set to 0 in the caller's field before the Pu
// lines (the loads line shows it as it was).
#pragma once

#include <cstdint>
#include <string>

#include "engine/design_state.h"

namespace kb::reports {

// One direction's inputs, as the design run passes them.
struct ShearReportInputs {
    double pi = 0;                  // gDesignPI
    float fck = 0;                  // MPa
    float fyLinks = 0;              // yield strength of the links (FyTie), MPa
    double cover = 0;               // gCover, mm
    double px = 0, pz = 0;          // the adopted sizes, mm
    float loadRedFac = 1;           // the shear case's own load-reduction factor
    float strIncPct = 0;            // its stress increase, %
    std::int32_t node = 0, loadCombination = 0;
    double mainBarDia = 0;          // mm
    float ag = 0;                   // gross area, mm2
    double tieDia = 0;              // mm
    double tieSpacingMiddle = 0;    // sv,prov, mm
    double tieSpacingEnd = 0;       // not printed
    std::int16_t legsX = 0, legsZ = 0;
    std::int16_t tensionBars = 0;   // bars on each LZ face (LX) or each LX face (LZ)
    float effDep = 0;               // EffDepX or EffDepZ, mm
    float dPrime = 0;               // mm
    float enhFac = 0, delta = 0, tauCe = 0;
    std::int16_t incFx = 1, incFy = 1, incFz = 1;
    float fxAbs = 0, fySel = 0, fzAbs = 0;
    float fxRed = 0, fzRed = 0;     // reduced Fx and Fz of the case
    float vuStress = 0, tauCMax = 0, pt = 0, tauC = 0;
    // The design's Vus, N; 0: nominal links govern; below 0 (the page's
    // entries, which do not pass it): from the printed stresses,
    // (vu - Tau,ce) b d where Tau,ce < vu.
    float vus = -1;
    // The largest shear of the direction, when another load governs the
    // ties: its numbers, Vu (kN) and vu (MPa, 2 decimals).
    bool largestApart = false;
    std::int32_t largestNode = 0, largestLoadCombination = 0;
    float largestVu = 0, largestVuStress = 0;
    std::string sup2;               // the superscript two of the report symbols
};

// The inputs as the design run hands them over, from the design state and
// the chosen design's publics: the governing shear case of the direction
// with its own load-reduction factor and stress increase (the indices of
// the printed loads), and the links' own grade FyTie.  An index the arrays
// do not hold raises 9.
ShearReportInputs ShearInputsAlongX(const engine::DesignState& state);
ShearReportInputs ShearInputsAlongZ(const engine::DesignState& state);

// fyRed: the case's reduced Fy (FyRedShX, FyRedShZ), set to 0 when negative.
void WriOutSheISLX(const ShearReportInputs& in, float& fyRed);
void WriOutSheISLZ(const ShearReportInputs& in, float& fyRed);

}  // namespace kb::reports
