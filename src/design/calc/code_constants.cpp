/*
 * SetCodCon fills a caller-owned CodeConstants record in three stages: the limits shared by every
 * code, then the chart and steel limits of the chosen code, then the rounded design strengths and
 * the code's bar distance and dimension ratio. IniSymStr fills the sixteen report symbols from one
 * table. Each step that can fail runs through Resume, so a failure leaves only that field as it
 * was.
 */
#include "design/calc/code_constants.h"

#include "core/convert.h"
#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "core/fix_round.h"
#include "shell/codes.h"

namespace kb::design {

void SetCodCon(const CodeConstantsInput& in, CodeConstants& out) {
    Resume r("SetCodCon");
    const std::int16_t code = in.DesignCode;

    out.MaxPedDimLX = 3;
    out.MaxPedDimLZ = 3;
    out.MaxCandCount = 9;

    out.SteelIncFac1 = 1.05f;
    out.SteelIncFac2 = 1.1f;
    out.SteelIncFac3 = 1.2f;
    out.SteelIncFac4 = 1.3f;
    out.SteelIncFac5 = 1.4f;

    if (code == shell::kDesignCodeEU) {
        out.ChartMaxN = 1.3f;
        out.ChartMaxNTen = 0.9f;
        out.ChartMaxP = 1;
        out.SteelPctMax = 4;
        out.NoTenFlag = 1;
    } else if (code == shell::kDesignCodeIS || code == shell::kDesignCodeIE) {
        out.ChartMaxN = 1.2f;
        out.ChartMaxNTen = 0.9f;
        out.ChartMaxP = 0.2f;
        r.set("SteelPctMax", out.SteelPctMax,
              [&] { return sng(ws::Min({mulS(in.Fck, out.ChartMaxP), 4.0})); });
    }

    out.TieDiaMax = 20;

    // Rounded to one decimal through FixS: Fck 25 gives 16.666… and then 16.7; Fy 415 gives
    // 360.869… and then 360.9.
    r.set("Fcd", out.Fcd, [&] { return FixS(in.Fck / 1.5, 1); });
    r.set("Fyd", out.Fyd, [&] { return FixS(in.Fy / 1.15, 1); });

    // BS, EN and IE take 150 mm and IS takes 75 mm. Any other code, US among them, leaves the
    // field at what the record held.
    if (code == shell::kDesignCodeBS || code == shell::kDesignCodeEU || code == shell::kDesignCodeIE)
        out.RestrainedBarDistance = 150;
    else if (code == shell::kDesignCodeIS)
        out.RestrainedBarDistance = 75;

    // Every code other than IE, including an unknown one, gets 3.0.
    out.DimRatioMax = code == shell::kDesignCodeIE ? 2.5 : 3.0;
}

void IniSymStr(ReportSymbols& out) {
    Resume r("IniSymStr");
    struct Entry {
        std::string ReportSymbols::*field;
        std::int32_t code;
    };
    // Each entry pairs a member pointer with the code point that ChrW turns into that field's
    // one-character text.
    static constexpr Entry kSymbols[] = {
        {&ReportSymbols::SymPi, 960},      {&ReportSymbols::SymSqrt, 8730},   {&ReportSymbols::SymSup2, 178},
        {&ReportSymbols::SymSup3, 179},    {&ReportSymbols::SymSup4, 8308},   {&ReportSymbols::SymPhi, 966},
        {&ReportSymbols::SymPhiCap, 934},  {&ReportSymbols::SymAlpha, 945},   {&ReportSymbols::SymBeta, 946},
        {&ReportSymbols::SymEta, 951},     {&ReportSymbols::SymLambda, 955},  {&ReportSymbols::SymOmega, 969},
        {&ReportSymbols::SymEpsilon, 949}, {&ReportSymbols::SymTheta, 952},   {&ReportSymbols::SymSub0, 8320},
        {&ReportSymbols::SymSub1, 8321},
    };
    // Each field is set in its own Resume step, so one failing conversion leaves only that symbol
    // unchanged.
    for (const Entry& e : kSymbols) r.set("symbol", out.*e.field, [&e] { return ChrW(e.code); });
}

}  // namespace kb::design
