// Entries of the report writers that the materials page makes public.
//
// args[0] is the page instance; its design state is found from it, and an
// entry whose page has no live record does nothing.  WinSetMsg needs no
// page.  The writers take their further arguments in the design run's
// order, by reference; the reduced Fy the shear writers may set to 0 comes
// back in place (the others write only their sheets).
#include <cstdint>
#include <memory>

#include "core/convert.h"
#include "engine/design_state.h"
#include "engine/mat_records.h"
#include "exports/entry.h"
#include "exports/page_procedures.h"
#include "reports/boq_report.h"
#include "reports/echo_header.h"
#include "reports/en_compression_report.h"
#include "reports/en_links_report.h"
#include "reports/figure_callouts.h"
#include "reports/is_compression_report.h"
#include "reports/is_shear_report.h"
#include "reports/is_tension_report.h"
#include "reports/summary_row.h"
#include "shell/messages.h"

namespace kb::exports {

namespace {

std::shared_ptr<engine::DesignState> reportRecordOf(Args& a) {
    if (!a.has(0) || !a[0].isObject()) return nullptr;
    return engine::FindMatRecord(a[0].objectValue());
}

void wriOutTBIS(Args& a) {
    if (auto st = reportRecordOf(a)) reports::WriOutTBIS(*st);
}

// The arguments both shear writers share, from position first on:
// gDesignPI, Fck, Fy (the links' grade), gCover.
void commonShearArgs(Args& a, std::int32_t first, reports::ShearReportInputs& in) {
    in.pi = CDbl(a[first]);
    in.fck = CSng(a[first + 1]);
    in.fyLinks = CSng(a[first + 2]);
    in.cover = CDbl(a[first + 3]);
}

// The arguments from the load-reduction factor on, at position first:
// LoadRedFac, StrIncPct, GovNode, GovLc, gMainBarDia, Ag, gTieDia,
// gTieSpacingMiddle, gTieSpacingEnd.
void caseArgs(Args& a, std::int32_t first, reports::ShearReportInputs& in) {
    in.loadRedFac = CSng(a[first]);
    in.strIncPct = CSng(a[first + 1]);
    in.node = CLng(a[first + 2]);
    in.loadCombination = CLng(a[first + 3]);
    in.mainBarDia = CDbl(a[first + 4]);
    in.ag = CSng(a[first + 5]);
    in.tieDia = CDbl(a[first + 6]);
    in.tieSpacingMiddle = CDbl(a[first + 7]);
    in.tieSpacingEnd = CDbl(a[first + 8]);
}

// From the effective depth on (position 20 in both lists): EffDep, DPrime,
// EnhFac, Delta, TauCe, IncFx, IncFy, IncFz, FxAbs, FySel, FzAbs, FxRed,
// FyRed, FzRed, VuStress, TauCMax, Pt, TauC.  Runs the writer and writes
// the reduced Fy back.
template <class Writer>
void sectionArgsAndRun(Args& a, const engine::DesignState& st, reports::ShearReportInputs& in, Writer writer) {
    in.effDep = CSng(a[20]);
    in.dPrime = CSng(a[21]);
    in.enhFac = CSng(a[22]);
    in.delta = CSng(a[23]);
    in.tauCe = CSng(a[24]);
    in.incFx = CInt(a[25]);
    in.incFy = CInt(a[26]);
    in.incFz = CInt(a[27]);
    in.fxAbs = CSng(a[28]);
    in.fySel = CSng(a[29]);
    in.fzAbs = CSng(a[30]);
    in.fxRed = CSng(a[31]);
    float fyRed = CSng(a[32]);
    in.fzRed = CSng(a[33]);
    in.vuStress = CSng(a[34]);
    in.tauCMax = CSng(a[35]);
    in.pt = CSng(a[36]);
    in.tauC = CSng(a[37]);
    in.sup2 = st.SymSup2;
    writer(in, fyRed);
    a[32] = Variant(fyRed);
}

// gSheetName, NoTenFlag, gDesignPI, Fck, Fy, gCover, gPedestalSizeX,
// gPedestalSizeZ, LoadRedFac, StrIncPct, GovNodeShX, GovLcShX, gMainBarDia,
// Ag, gTieDia, gTieSpacingMiddle, gTieSpacingEnd, gTieLegsX,
// gBarCountLZFaces, then the section's values.
void wriOutSheISLX(Args& a) {
    auto st = reportRecordOf(a);
    if (!st) return;
    reports::ShearReportInputs in;
    commonShearArgs(a, 3, in);
    in.px = CDbl(a[7]);
    in.pz = CDbl(a[8]);
    caseArgs(a, 9, in);
    in.legsX = CInt(a[18]);
    in.tensionBars = CInt(a[19]);
    sectionArgsAndRun(a, *st, in, reports::WriOutSheISLX);
}

// gSheetName, gDesignPI, Fck, Fy, gCover, gPedestalSizeZ, gPedestalSizeX,
// LoadRedFac, StrIncPct, GovNodeShZ, GovLcShZ, gMainBarDia, Ag, gTieDia,
// gTieSpacingMiddle, gTieSpacingEnd, gTieLegsX, gTieLegsZ,
// gBarCountLXFaces, then the section's values.
void wriOutSheISLZ(Args& a) {
    auto st = reportRecordOf(a);
    if (!st) return;
    reports::ShearReportInputs in;
    commonShearArgs(a, 2, in);
    in.pz = CDbl(a[6]);
    in.px = CDbl(a[7]);
    caseArgs(a, 8, in);
    in.legsX = CInt(a[17]);
    in.legsZ = CInt(a[18]);
    in.tensionBars = CInt(a[19]);
    sectionArgsAndRun(a, *st, in, reports::WriOutSheISLZ);
}

// gAxialLoadNegative, NoTenFlag, gDesignCode, then four cases of joint
// number, load-combination number, Fx, Fy, Fz, Mx, My, Mz and the
// stress-increase flag: compression + bending, tension + bending, shear
// along LX, shear along LZ.
void wriOutEch(Args& a) {
    if (!reportRecordOf(a)) return;
    reports::EchoRow rows[4];
    for (std::int32_t k = 0; k < 4; ++k) {
        const std::int32_t first = 4 + 9 * k;
        reports::EchoRow& row = rows[k];
        row.node = CLng(a[first]);
        row.loadCombination = CLng(a[first + 1]);
        row.fx = CSng(a[first + 2]);
        row.fy = CSng(a[first + 3]);
        row.fz = CSng(a[first + 4]);
        row.mx = CSng(a[first + 5]);
        row.my = CSng(a[first + 6]);
        row.mz = CSng(a[first + 7]);
        row.increase = CStr(a[first + 8]);
    }
    reports::WriOutEch(CInt(a[1]), CInt(a[2]), CInt(a[3]), rows[0], rows[1], rows[2], rows[3]);
}

// The sheet name, the row counter, then the candidate's Px, Pz, bar
// diameter, bars, steel percentage, tie diameter, middle and end tie
// spacing, legs along LX and LZ, concrete volume, main-bar, tie and steel
// weights, formwork area, concrete, steel and formwork cost shares and
// costs, and the total cost; then the cost reference and the three axis
// labels.
void wriSumRow(Args& a) {
    if (!reportRecordOf(a)) return;
    reports::SummaryCandidate c;
    c.px = CSng(a[3]);
    c.pz = CSng(a[4]);
    c.barDia = CSng(a[5]);
    c.bars = CInt(a[6]);
    c.steelPct = CSng(a[7]);
    c.tieDia = CSng(a[8]);
    c.tieSpacingMiddle = CSng(a[9]);
    c.tieSpacingEnd = CSng(a[10]);
    c.legsX = CInt(a[11]);
    c.legsZ = CInt(a[12]);
    c.concrete = CSng(a[13]);
    c.mainSteel = CSng(a[14]);
    c.ties = CSng(a[15]);
    c.steel = CSng(a[16]);
    c.formwork = CSng(a[17]);
    c.concretePct = CSng(a[18]);
    c.steelCostPct = CSng(a[19]);
    c.formworkPct = CSng(a[20]);
    c.concreteCost = CSng(a[21]);
    c.steelCost = CSng(a[22]);
    c.formworkCost = CSng(a[23]);
    c.cost = CSng(a[24]);
    reports::WriSumRow(CStr(a[1]), CInt(a[2]), c, CSng(a[25]), CStr(a[26]), CStr(a[27]), CStr(a[28]));
}

// The sheet name, gPedestalSizeX, gPedestalSizeZ, gMainBarDia,
// gBarCountLZFaces, gBarCountLXFaces, gMainBarCount, gTieDia,
// gTieSpacingMiddle, gTieSpacingEnd, the tie legs along LX and LZ, and the
// three axis labels.
void wriOutFig(Args& a) {
    if (!reportRecordOf(a)) return;
    reports::FigureCallouts f;
    f.px = CDbl(a[2]);
    f.pz = CDbl(a[3]);
    f.mainBarDia = CDbl(a[4]);
    f.barsLZFaces = CInt(a[5]);
    f.barsLXFaces = CInt(a[6]);
    f.mainBars = CInt(a[7]);
    f.tieDia = CDbl(a[8]);
    f.tieSpacingMiddle = CDbl(a[9]);
    f.tieSpacingEnd = CDbl(a[10]);
    f.legsX = CStr(a[11]);
    f.legsZ = CStr(a[12]);
    f.labelX = CStr(a[13]);
    f.labelY = CStr(a[14]);
    f.labelZ = CStr(a[15]);
    reports::WriOutFig(CStr(a[1]), f);
}

}  // namespace

}  // namespace kb::exports

KB_PROC(fmMat_WinSetMsg, kb::exports::noArguments<kb::shell::WinSetMsg>)
KB_PROC(fmMat_WriOutTBIS, kb::exports::wriOutTBIS)
KB_PROC(fmMat_WriOutSheISLX, kb::exports::wriOutSheISLX)
KB_PROC(fmMat_WriOutSheISLZ, kb::exports::wriOutSheISLZ)
KB_PROC(fmMat_WriOutEch, kb::exports::wriOutEch)
KB_PROC(fmMat_WriSumRow, kb::exports::wriSumRow)
KB_PROC(fmMat_WriOutFig, kb::exports::wriOutFig)
KB_PROC(fmMat_WriOutBOQ, kb::exports::pageProc<kb::reports::WriOutBOQ>)
KB_PROC(fmMat_WriOutSheEU, kb::exports::pageProc<kb::reports::WriOutSheEU>)
KB_PROC(fmMat_WriOutCBEU, kb::exports::pageProc<kb::reports::WriOutCBEU>)
KB_PROC(fmMat_WriOutCBIS, kb::exports::pageProc<kb::reports::WriOutCBIS>)
