// Entries of the report writers that the materials page makes public.
//
// args[0] is the page instance; its design state is found from it, and an
// entry whose page has no live record does nothing.  WinSetMsg needs no
// page.  The shear writers take their further arguments in the design run's
// order, by reference; the reduced Fy they may set to 0 comes back in place.
#include <cstdint>
#include <memory>

#include "core/convert.h"
#include "engine/design_state.h"
#include "engine/mat_records.h"
#include "exports/entry.h"
#include "reports/is_shear_report.h"
#include "reports/is_tension_report.h"
#include "reports/win_set_msg.h"

namespace kb::exports {

namespace {

std::shared_ptr<engine::DesignState> recordOf(Args& a) {
    if (!a.has(0) || !a[0].isObject()) return nullptr;
    return engine::FindMatRecord(a[0].objectValue());
}

void winSetMsg(Args&) { reports::WinSetMsg(); }

void wriOutTBIS(Args& a) {
    if (auto st = recordOf(a)) reports::WriOutTBIS(*st);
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
    auto st = recordOf(a);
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
    auto st = recordOf(a);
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

}  // namespace

}  // namespace kb::exports

KB_PROC(fmMat_WinSetMsg, kb::exports::winSetMsg)
KB_PROC(fmMat_WriOutTBIS, kb::exports::wriOutTBIS)
KB_PROC(fmMat_WriOutSheISLX, kb::exports::wriOutSheISLX)
KB_PROC(fmMat_WriOutSheISLZ, kb::exports::wriOutSheISLZ)
