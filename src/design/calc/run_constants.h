// What the capacity checks, the bar arrangement, the tie and shear design
// and the quantities read of a design run beyond the candidate and the load
// in hand: the design code, the material grades and their design
// strengths, the code constants, the detailing limits of the materials and
// options pages, the run-wide publics, the rates, and the workbook whose
// chart and shear sheets the look-ups read.  The run fills one record after
// reading its inputs and setting the code constants, and passes it to every
// call.  Units as in the design: mm, N/mm2, kN, percent.
#pragma once

#include <cstdint>

namespace kb::host {
class Workbook;
}

namespace kb::design {

struct CodeConstants;

struct RunConstants {
    // ---- design code and materials ----
    std::int16_t DesignCode = 0;  // gDesignCode: 3 EU, 4 IS, 5 IE
    float Fck = 0;                // concrete grade
    float Fy = 0;                 // main-steel yield strength
    float FyTie = 0;              // tie-steel yield strength
    float Fcd = 0;                // design strengths (EN)
    float Fyd = 0;

    // ---- publics of the run ----
    double Cover = 0;                  // gCover: clear cover to the main bars, mm
    double DesignPI = 0;               // gDesignPI
    double PedestalLength = 0;         // gPedestalLength, Lo, mm
    double RestrainedBarDistance = 0;  // gRestrainedBarDistance, mm
    std::int16_t CrossTies = 0;        // gCrossTies
    std::int16_t NodeCount = 0;        // gNodeCount: joints, one pedestal each
    std::int16_t BracingCase = 0;      // gBracingCase: 1 or 2
    std::int16_t StarterBars = 0;      // gStarterBars
    double FootingThickness = 0;       // gFootingThickness, Tf
    double FootingBarDia = 0;          // gFootingBarDia, df
    double FootingBarCover = 0;        // gFootingBarCover, cf

    // ---- detailing limits of the materials and options pages ----
    float BarSpaMin = 0;   // main-bar spacing limits, mm
    float BarSpaMax = 0;
    float TieSpaStep = 0;  // round-off step of the tie spacings, mm
    float TieSpaMax = 0;   // largest tie spacing of the materials page, mm; 0: none

    // ---- code constants ----
    float ChartMaxN = 0;     // axial limit of the compression charts
    float ChartMaxNTen = 0;  // axial limit of the tension charts
    float ChartMaxP = 0;     // steel-parameter limit of the charts
    float SteelIncFac1 = 0;  // the five step-up factors
    float SteelIncFac2 = 0;
    float SteelIncFac3 = 0;
    float SteelIncFac4 = 0;
    float SteelIncFac5 = 0;
    float SteelPctMax = 0;  // largest steel percentage
    float TieDiaMax = 0;    // largest tie diameter, mm

    // ---- rates of the materials page ----
    float RateCon = 0;  // per m3 of concrete
    float RateSte = 0;  // per kg of reinforcing steel
    float RateFor = 0;  // per m2 of formwork

    // The workbook of the chart and shear sheets; nullptr: the workbook the
    // host has active.
    host::Workbook* Book = nullptr;
};

// Copies what the checks read of the code constants (the chart limits, the
// step-up factors, the largest steel and tie, the design strengths, the
// restrained-bar distance) into k.
void TakeCodeConstants(const CodeConstants& c, RunConstants& k);

}  // namespace kb::design
