// The constants of the chosen design code and the special characters of the
// report texts, set once per design run after the material inputs are read.
//
// SetCodCon writes the code constants into a record the caller owns.  A
// constant that the code does not set keeps what the record held (values
// an earlier run left): codes 1 (US) and 2 (BS) set no chart limit, no
// largest steel percentage and no no-tension switch; code 1 sets no
// restrained-bar distance; codes 4 (IS) and 5 (IE) leave the no-tension
// switch to the run.  Every step continues past a failure (a failing
// rounding leaves its field as it was).
//
// Units: m for the largest pedestal, mm for the tie diameter and the bar
// distance, MPa for the strengths, percent for the steel.
#pragma once

#include <cstdint>
#include <string>

namespace kb::design {

// The modulus of elasticity of reinforcing steel, N/mm2 (IS 456 cl. 5.6.3,
// EN 1992-1-1 3.2.7(4)).
inline constexpr double kEs = 200000.0;

struct CodeConstantsInput {
    std::int16_t DesignCode = 0;  // gDesignCode (shell/codes.h)
    float Fck = 0;                // concrete grade, MPa
    float Fy = 0;                 // steel grade, MPa
};

struct CodeConstants {
    float MaxPedDimLX = 0;  // largest pedestal along LX, m
    float MaxPedDimLZ = 0;  // largest pedestal along LZ, m
    std::int16_t MaxCandCount = 0;  // most candidate sizes per direction
    float SteelIncFac1 = 0, SteelIncFac2 = 0, SteelIncFac3 = 0, SteelIncFac4 = 0, SteelIncFac5 = 0;
    float ChartMaxN = 0;     // largest axial ratio of the compression charts
    float ChartMaxNTen = 0;  // largest axial ratio of the tension charts
    float ChartMaxP = 0;     // largest steel parameter of the charts
    float SteelPctMax = 0;   // largest steel percentage, %
    std::int16_t NoTenFlag = 0;  // 1: no tension + bending check (EN)
    float TieDiaMax = 0;     // largest tie diameter, mm
    float Fcd = 0;           // design concrete strength fck / 1.5, 1 decimal, MPa
    float Fyd = 0;           // design steel strength fy / 1.15, 1 decimal, MPa
    // Largest distance of a bar from a restrained bar, mm: the run copies it
    // to the public gRestrainedBarDistance.
    double RestrainedBarDistance = 0;
    double DimRatioMax = 0;  // largest ratio of the two plan dimensions

    bool operator==(const CodeConstants&) const = default;
};

// Fills the constants of in.DesignCode (1..5).  Any other code sets only
// the code-independent constants and the design strengths.
void SetCodCon(const CodeConstantsInput& in, CodeConstants& out);

// The sixteen one-character texts (UTF-8) the report texts append to units
// and symbols.
struct ReportSymbols {
    std::string SymPi;       // U+03C0
    std::string SymSqrt;     // U+221A
    std::string SymSup2;     // U+00B2
    std::string SymSup3;     // U+00B3
    std::string SymSup4;     // U+2074
    std::string SymPhi;      // U+03C6
    std::string SymPhiCap;   // U+03A6
    std::string SymAlpha;    // U+03B1
    std::string SymBeta;     // U+03B2
    std::string SymEta;      // U+03B7
    std::string SymLambda;   // U+03BB
    std::string SymOmega;    // U+03C9
    std::string SymEpsilon;  // U+03B5
    std::string SymTheta;    // U+03B8
    std::string SymSub0;     // U+2080
    std::string SymSub1;     // U+2081
};

void IniSymStr(ReportSymbols& out);

}  // namespace kb::design
