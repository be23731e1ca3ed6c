/*
 * Builds the text lines that summarise a finished design run, from the design state and the
 * globals set for the chosen design. DesignRunSummary returns only kNoDesignSummary when no
 * candidate index is set, a chosen size is not positive or there is no main bar. Otherwise it
 * lists the size, bars, ties, links, governing loads, utilisation and the written output files.
 * Tension lines appear only outside the EU code, when NoTenFlag is 0, or under EU through the
 * net-tension load.
 */
#include "design/run/run_summary.h"

#include "core/convert.h"
#include "core/error.h"
#include "core/fix_round.h"
#include "engine/chosen_design.h"
#include "engine/dxf_publics.h"
#include "engine/publics.h"
#include "engine/run_end_publics.h"
#include "reports/en_compression_report.h"
#include "shell/codes.h"

namespace kb::design {

namespace {

// A number as the reports write it: no trailing zeros, no exponent; a
// 32-bit value at its own precision.
std::string num(double v) { return CStr(Variant(v)); }
std::string num(float v) { return CStr(Variant(v)); }

std::string joinLc(std::int32_t joint, std::int32_t lc) {
    return "joint " + CStr(Variant(joint)) + ", load combination " + CStr(Variant(lc));
}

}  // namespace

std::vector<std::string> DesignRunSummary(const engine::DesignState& s) {
    // Any one failed guard gives the single line; a chosen X index of 0, for example, hides the
    // whole summary even when the sizes are set.
    if (s.ChosenIdxX < 1 || s.ChosenIdxZ < 1 || gPedestalSizeX <= 0 || gPedestalSizeZ <= 0 || gMainBarCount < 1)
        return {kNoDesignSummary};

    std::vector<std::string> out;
    out.push_back("Chosen size: " + num(gPedestalSizeX) + " x " + num(gPedestalSizeZ) + " mm (Px || LX x Pz || LZ)");
    out.push_back("Main bars: " + CStr(Variant(gMainBarCount)) + "-T" + num(gMainBarDia));
    std::string ties = "Lateral ties: T" + num(gTieDia) + " @ " + num(gTieSpacingMiddle);
    // The end spacing is added only when it differs from the middle one: 150 and 100 give "T10 @
    // 150/ 100".
    if (gTieSpacingEnd != gTieSpacingMiddle) ties += "/ " + num(gTieSpacingEnd);
    out.push_back(ties + " mm c/c (middle/ end zones)");
    out.push_back("Links: " + CStr(Variant(gTieLegsX)) + " legs || LX, " + CStr(Variant(gTieLegsZ)) +
                  " legs || LZ in each tie set");

    const bool tension = gDesignCode != shell::kDesignCodeEU && s.NoTenFlag == 0;
    out.push_back("Governing compression + bending: " + joinLc(s.GovNodeCB, s.GovLcCB));
    if (tension) out.push_back("Governing tension + bending: " + joinLc(s.GovNodeTB, s.GovLcTB));
    out.push_back("Governing shear @ LX: " + joinLc(s.GovNodeShX, s.GovLcShX));
    out.push_back("Governing shear @ LZ: " + joinLc(s.GovNodeShZ, s.GovLcShZ));
    if (gDesignCode == shell::kDesignCodeEU) {
        out.push_back("Utilisation (biaxial interaction, compression + bending): " + num(s.InterSumEN));
        // The net-tension load's sum as "Out_CB4" prints it, where there is one.
        try {
            const reports::NetTensionLoad t = reports::GoverningNetTensionEN(s);
            if (t.found)
                out.push_back("Utilisation (biaxial interaction, tension + bending): " +
                              num(FixS(s.InterSumENAll(s.ChosenIdxX, s.ChosenIdxZ, t.n, t.c), 3)));
        } catch (const HostError&) {
        }
    } else {
        out.push_back("Utilisation (biaxial interaction, compression + bending): " + num(s.InterSumComp));
        if (tension) out.push_back("Utilisation (biaxial interaction, tension + bending): " + num(s.InterSumTen));
    }
    // The drawing line needs both a nonzero gDXFResult and a path, while the PDF line needs only a
    // path.
    if (gDXFResult != 0 && !gDXFPath.empty()) out.push_back("Drawing: " + gDXFPath);
    if (!gPdfPath.empty()) out.push_back("PDF: " + gPdfPath);
    return out;
}

}  // namespace kb::design
