// Entries of the four effective-length pages (fmEffLenBS, fmEffLenEU,
// fmEffLenIS, fmEffLenUS): their events, their public procedures and the
// BS page's checks and highlight procedures.  args[0] is the page the event
// or call is for (the host's page object is the page's instance); the
// close query's Cancel and IdxEndCon's two end conditions come back in
// place.
#include <cstdint>

#include "core/convert.h"
#include "core/error.h"
#include "exports/entry.h"
#include "exports/page_entries.h"
#include "forms/efflen/bending.h"
#include "forms/efflen/bs_page.h"
#include "forms/efflen/is_page.h"
#include "forms/efflen/mode_pages.h"
#include "forms/efflen/page_flow.h"
#include "host/host.h"
#include "shell/messages.h"

namespace kb::exports {

namespace {

using forms::Bending;
using forms::BSEnd;
using forms::BSTable;
using forms::EffLenPage;

// Each page gets its own instantiation, bound at compile time to one of kEffLenBS, kEffLenEU,
// kEffLenIS or kEffLenUS. Next hands both the page object from a[0] and that descriptor to
// EffLenNext, so fmEffLenIS_cmdNex_Click runs EffLenNext(page, kEffLenIS).
template <const EffLenPage& P>
void next(Args& a) { forms::EffLenNext(pageArg(a), P); }
// Back hands only the page object from a[0] to EffLenBack, so the four back entries make the same
// call, each on its own page.
template <const EffLenPage& P>
void back(Args& a) { forms::EffLenBack(pageArg(a)); }
// The help entry reads no argument and never calls pageArg, unlike every other per-page entry
// here. The tips come from the descriptor alone, so it runs the same whatever the host passes.
template <const EffLenPage& P>
void tips(Args&) { P.tips(); }
// Every page's message settings; the entry still requires its page object.
template <const EffLenPage& P>
void winSetMsg(Args& a) {
    // The page that pageArg returns is discarded, and WinSetMsg runs with no argument, so the four
    // instantiations make the same call and differ only in the names they are registered under.
    pageArg(a);
    shell::WinSetMsg();
}
// The descriptor's own input checks run against the page object resolved from a[0], so each page
// keeps its rules in its descriptor rather than here.
template <const EffLenPage& P>
void inpVal(Args& a) { P.inpVal(pageArg(a)); }
// IdxEndCon(page, Mx by reference, Mz by reference).
template <const EffLenPage& P>
void idxEndCon(Args& a) {
    // Both end conditions are read as 16-bit whole numbers before the page is resolved. a[0] stays
    // the page and is never written.
    std::int16_t mx = CInt(a[1]), mz = CInt(a[2]);
    // P.idxEndCon gets the page and both locals by reference, so it can change either one.
    P.idxEndCon(pageArg(a), mx, mz);
    // Write-back follows the call into the same slots 1 and 2, so the caller's two variables hold
    // what P.idxEndCon stored. If the call raises, neither slot changes.
    a[1] = Variant(mx);
    a[2] = Variant(mz);
}

// ---- the EU and US option clicks ------------------------------------------------------
template <Bending A, int M>
void euOption(Args& a) { forms::ModeOptionClick(pageArg(a), forms::kEUModePage, A, M); }
// Works like the EU click but against kUSModePage. The axis and option number come from the
// template, so fmEffLenUS_optELUSMz3_Click runs ModeOptionClick(page, kUSModePage, Mz, 3). The US
// page registers options 1 to 6 for each axis (12 entries), and the EU page options 1 to 7 (14
// entries).
template <Bending A, int M>
void usOption(Args& a) { forms::ModeOptionClick(pageArg(a), forms::kUSModePage, A, M); }

// ---- the BS page ------------------------------------------------------------------------
template <Bending A, BSTable T, BSEnd E, int N>
void bsOption(Args& a) { forms::BSOptionClick(pageArg(a), A, T, E, N); }
// Each highlight procedure is fixed to one axis, table, end and option number;
// fmEffLenBS_HigT4UnbMz, for example, runs BSHighlight(page, Mz, Unbraced, Top, 4). Highlights and
// option clicks cover the same 26 combinations: for each axis, braced has options 1 to 3 at bottom
// and top, and unbraced has 1 to 3 at bottom and 1 to 4 at top, 13 per axis.
template <Bending A, BSTable T, BSEnd E, int N>
void bsHighlight(Args& a) { forms::BSHighlight(pageArg(a), A, T, E, N); }
// There is one end-condition check per axis, fmEffLenBS_ChkEndConMx and fmEffLenBS_ChkEndConMz,
// and each hands its axis and the page from a[0] to BSChkEndCon.
template <Bending A>
void bsCheck(Args& a) { forms::BSChkEndCon(pageArg(a), A); }

}  // namespace

}  // namespace kb::exports

using kb::exports::Bending;
using kb::exports::BSEnd;
using kb::exports::BSTable;
using kb::forms::kEffLenBS;
using kb::forms::kEffLenEU;
using kb::forms::kEffLenIS;
using kb::forms::kEffLenUS;
namespace ex = kb::exports;

// Each page registers the same nine entries, in the order BS, EU, IS, US. Initialize, Terminate
// and QueryClose use the shared handlers from page_entries.h with no descriptor; the other six are
// instantiations bound to the page's descriptor. Template ids that contain a comma, such as the
// option and highlight entries further down, are wrapped in parentheses so the macro receives each
// one as a single argument.
KB_PROC(fmEffLenBS_UserForm_Initialize, ex::pageInitialize)
KB_PROC(fmEffLenBS_UserForm_Terminate, ex::pageTerminate)
KB_PROC(fmEffLenBS_UserForm_QueryClose, ex::pageQueryClose)
KB_PROC(fmEffLenBS_cmdNex_Click, ex::next<kEffLenBS>)
KB_PROC(fmEffLenBS_cmdPre_Click, ex::back<kEffLenBS>)
KB_PROC(fmEffLenBS_cmdHel_Click, ex::tips<kEffLenBS>)
KB_PROC(fmEffLenBS_WinSetMsg, ex::winSetMsg<kEffLenBS>)
KB_PROC(fmEffLenBS_InpVal, ex::inpVal<kEffLenBS>)
KB_PROC(fmEffLenBS_IdxEndCon, ex::idxEndCon<kEffLenBS>)

KB_PROC(fmEffLenEU_UserForm_Initialize, ex::pageInitialize)
KB_PROC(fmEffLenEU_UserForm_Terminate, ex::pageTerminate)
KB_PROC(fmEffLenEU_UserForm_QueryClose, ex::pageQueryClose)
KB_PROC(fmEffLenEU_cmdNex_Click, ex::next<kEffLenEU>)
KB_PROC(fmEffLenEU_cmdPre_Click, ex::back<kEffLenEU>)
KB_PROC(fmEffLenEU_cmdHel_Click, ex::tips<kEffLenEU>)
KB_PROC(fmEffLenEU_WinSetMsg, ex::winSetMsg<kEffLenEU>)
KB_PROC(fmEffLenEU_InpVal, ex::inpVal<kEffLenEU>)
KB_PROC(fmEffLenEU_IdxEndCon, ex::idxEndCon<kEffLenEU>)

KB_PROC(fmEffLenIS_UserForm_Initialize, ex::pageInitialize)
KB_PROC(fmEffLenIS_UserForm_Terminate, ex::pageTerminate)
KB_PROC(fmEffLenIS_UserForm_QueryClose, ex::pageQueryClose)
KB_PROC(fmEffLenIS_cmdNex_Click, ex::next<kEffLenIS>)
KB_PROC(fmEffLenIS_cmdPre_Click, ex::back<kEffLenIS>)
KB_PROC(fmEffLenIS_cmdHel_Click, ex::tips<kEffLenIS>)
KB_PROC(fmEffLenIS_WinSetMsg, ex::winSetMsg<kEffLenIS>)
KB_PROC(fmEffLenIS_InpVal, ex::inpVal<kEffLenIS>)
KB_PROC(fmEffLenIS_IdxEndCon, ex::idxEndCon<kEffLenIS>)

KB_PROC(fmEffLenUS_UserForm_Initialize, ex::pageInitialize)
KB_PROC(fmEffLenUS_UserForm_Terminate, ex::pageTerminate)
KB_PROC(fmEffLenUS_UserForm_QueryClose, ex::pageQueryClose)
KB_PROC(fmEffLenUS_cmdNex_Click, ex::next<kEffLenUS>)
KB_PROC(fmEffLenUS_cmdPre_Click, ex::back<kEffLenUS>)
KB_PROC(fmEffLenUS_cmdHel_Click, ex::tips<kEffLenUS>)
KB_PROC(fmEffLenUS_WinSetMsg, ex::winSetMsg<kEffLenUS>)
KB_PROC(fmEffLenUS_InpVal, ex::inpVal<kEffLenUS>)
KB_PROC(fmEffLenUS_IdxEndCon, ex::idxEndCon<kEffLenUS>)

KB_PROC(fmEffLenEU_optELEUMx1_Click, (ex::euOption<Bending::Mx, 1>))
KB_PROC(fmEffLenEU_optELEUMx2_Click, (ex::euOption<Bending::Mx, 2>))
KB_PROC(fmEffLenEU_optELEUMx3_Click, (ex::euOption<Bending::Mx, 3>))
KB_PROC(fmEffLenEU_optELEUMx4_Click, (ex::euOption<Bending::Mx, 4>))
KB_PROC(fmEffLenEU_optELEUMx5_Click, (ex::euOption<Bending::Mx, 5>))
KB_PROC(fmEffLenEU_optELEUMx6_Click, (ex::euOption<Bending::Mx, 6>))
KB_PROC(fmEffLenEU_optELEUMx7_Click, (ex::euOption<Bending::Mx, 7>))
KB_PROC(fmEffLenEU_optELEUMz1_Click, (ex::euOption<Bending::Mz, 1>))
KB_PROC(fmEffLenEU_optELEUMz2_Click, (ex::euOption<Bending::Mz, 2>))
KB_PROC(fmEffLenEU_optELEUMz3_Click, (ex::euOption<Bending::Mz, 3>))
KB_PROC(fmEffLenEU_optELEUMz4_Click, (ex::euOption<Bending::Mz, 4>))
KB_PROC(fmEffLenEU_optELEUMz5_Click, (ex::euOption<Bending::Mz, 5>))
KB_PROC(fmEffLenEU_optELEUMz6_Click, (ex::euOption<Bending::Mz, 6>))
KB_PROC(fmEffLenEU_optELEUMz7_Click, (ex::euOption<Bending::Mz, 7>))

KB_PROC(fmEffLenUS_optELUSMx1_Click, (ex::usOption<Bending::Mx, 1>))
KB_PROC(fmEffLenUS_optELUSMx2_Click, (ex::usOption<Bending::Mx, 2>))
KB_PROC(fmEffLenUS_optELUSMx3_Click, (ex::usOption<Bending::Mx, 3>))
KB_PROC(fmEffLenUS_optELUSMx4_Click, (ex::usOption<Bending::Mx, 4>))
KB_PROC(fmEffLenUS_optELUSMx5_Click, (ex::usOption<Bending::Mx, 5>))
KB_PROC(fmEffLenUS_optELUSMx6_Click, (ex::usOption<Bending::Mx, 6>))
KB_PROC(fmEffLenUS_optELUSMz1_Click, (ex::usOption<Bending::Mz, 1>))
KB_PROC(fmEffLenUS_optELUSMz2_Click, (ex::usOption<Bending::Mz, 2>))
KB_PROC(fmEffLenUS_optELUSMz3_Click, (ex::usOption<Bending::Mz, 3>))
KB_PROC(fmEffLenUS_optELUSMz4_Click, (ex::usOption<Bending::Mz, 4>))
KB_PROC(fmEffLenUS_optELUSMz5_Click, (ex::usOption<Bending::Mz, 5>))
KB_PROC(fmEffLenUS_optELUSMz6_Click, (ex::usOption<Bending::Mz, 6>))

KB_PROC(fmEffLenBS_optBSBraMxB1_Click, (ex::bsOption<Bending::Mx, BSTable::Braced, BSEnd::Bottom, 1>))
KB_PROC(fmEffLenBS_optBSBraMxB2_Click, (ex::bsOption<Bending::Mx, BSTable::Braced, BSEnd::Bottom, 2>))
KB_PROC(fmEffLenBS_optBSBraMxB3_Click, (ex::bsOption<Bending::Mx, BSTable::Braced, BSEnd::Bottom, 3>))
KB_PROC(fmEffLenBS_optBSBraMxT1_Click, (ex::bsOption<Bending::Mx, BSTable::Braced, BSEnd::Top, 1>))
KB_PROC(fmEffLenBS_optBSBraMxT2_Click, (ex::bsOption<Bending::Mx, BSTable::Braced, BSEnd::Top, 2>))
KB_PROC(fmEffLenBS_optBSBraMxT3_Click, (ex::bsOption<Bending::Mx, BSTable::Braced, BSEnd::Top, 3>))
KB_PROC(fmEffLenBS_optBSUnbMxB1_Click, (ex::bsOption<Bending::Mx, BSTable::Unbraced, BSEnd::Bottom, 1>))
KB_PROC(fmEffLenBS_optBSUnbMxB2_Click, (ex::bsOption<Bending::Mx, BSTable::Unbraced, BSEnd::Bottom, 2>))
KB_PROC(fmEffLenBS_optBSUnbMxB3_Click, (ex::bsOption<Bending::Mx, BSTable::Unbraced, BSEnd::Bottom, 3>))
KB_PROC(fmEffLenBS_optBSUnbMxT1_Click, (ex::bsOption<Bending::Mx, BSTable::Unbraced, BSEnd::Top, 1>))
KB_PROC(fmEffLenBS_optBSUnbMxT2_Click, (ex::bsOption<Bending::Mx, BSTable::Unbraced, BSEnd::Top, 2>))
KB_PROC(fmEffLenBS_optBSUnbMxT3_Click, (ex::bsOption<Bending::Mx, BSTable::Unbraced, BSEnd::Top, 3>))
KB_PROC(fmEffLenBS_optBSUnbMxT4_Click, (ex::bsOption<Bending::Mx, BSTable::Unbraced, BSEnd::Top, 4>))
KB_PROC(fmEffLenBS_optBSBraMzB1_Click, (ex::bsOption<Bending::Mz, BSTable::Braced, BSEnd::Bottom, 1>))
KB_PROC(fmEffLenBS_optBSBraMzB2_Click, (ex::bsOption<Bending::Mz, BSTable::Braced, BSEnd::Bottom, 2>))
KB_PROC(fmEffLenBS_optBSBraMzB3_Click, (ex::bsOption<Bending::Mz, BSTable::Braced, BSEnd::Bottom, 3>))
KB_PROC(fmEffLenBS_optBSBraMzT1_Click, (ex::bsOption<Bending::Mz, BSTable::Braced, BSEnd::Top, 1>))
KB_PROC(fmEffLenBS_optBSBraMzT2_Click, (ex::bsOption<Bending::Mz, BSTable::Braced, BSEnd::Top, 2>))
KB_PROC(fmEffLenBS_optBSBraMzT3_Click, (ex::bsOption<Bending::Mz, BSTable::Braced, BSEnd::Top, 3>))
KB_PROC(fmEffLenBS_optBSUnbMzB1_Click, (ex::bsOption<Bending::Mz, BSTable::Unbraced, BSEnd::Bottom, 1>))
KB_PROC(fmEffLenBS_optBSUnbMzB2_Click, (ex::bsOption<Bending::Mz, BSTable::Unbraced, BSEnd::Bottom, 2>))
KB_PROC(fmEffLenBS_optBSUnbMzB3_Click, (ex::bsOption<Bending::Mz, BSTable::Unbraced, BSEnd::Bottom, 3>))
KB_PROC(fmEffLenBS_optBSUnbMzT1_Click, (ex::bsOption<Bending::Mz, BSTable::Unbraced, BSEnd::Top, 1>))
KB_PROC(fmEffLenBS_optBSUnbMzT2_Click, (ex::bsOption<Bending::Mz, BSTable::Unbraced, BSEnd::Top, 2>))
KB_PROC(fmEffLenBS_optBSUnbMzT3_Click, (ex::bsOption<Bending::Mz, BSTable::Unbraced, BSEnd::Top, 3>))
KB_PROC(fmEffLenBS_optBSUnbMzT4_Click, (ex::bsOption<Bending::Mz, BSTable::Unbraced, BSEnd::Top, 4>))

KB_PROC(fmEffLenBS_HigB1BraMx, (ex::bsHighlight<Bending::Mx, BSTable::Braced, BSEnd::Bottom, 1>))
KB_PROC(fmEffLenBS_HigB2BraMx, (ex::bsHighlight<Bending::Mx, BSTable::Braced, BSEnd::Bottom, 2>))
KB_PROC(fmEffLenBS_HigB3BraMx, (ex::bsHighlight<Bending::Mx, BSTable::Braced, BSEnd::Bottom, 3>))
KB_PROC(fmEffLenBS_HigT1BraMx, (ex::bsHighlight<Bending::Mx, BSTable::Braced, BSEnd::Top, 1>))
KB_PROC(fmEffLenBS_HigT2BraMx, (ex::bsHighlight<Bending::Mx, BSTable::Braced, BSEnd::Top, 2>))
KB_PROC(fmEffLenBS_HigT3BraMx, (ex::bsHighlight<Bending::Mx, BSTable::Braced, BSEnd::Top, 3>))
KB_PROC(fmEffLenBS_HigB1UnbMx, (ex::bsHighlight<Bending::Mx, BSTable::Unbraced, BSEnd::Bottom, 1>))
KB_PROC(fmEffLenBS_HigB2UnbMx, (ex::bsHighlight<Bending::Mx, BSTable::Unbraced, BSEnd::Bottom, 2>))
KB_PROC(fmEffLenBS_HigB3UnbMx, (ex::bsHighlight<Bending::Mx, BSTable::Unbraced, BSEnd::Bottom, 3>))
KB_PROC(fmEffLenBS_HigT1UnbMx, (ex::bsHighlight<Bending::Mx, BSTable::Unbraced, BSEnd::Top, 1>))
KB_PROC(fmEffLenBS_HigT2UnbMx, (ex::bsHighlight<Bending::Mx, BSTable::Unbraced, BSEnd::Top, 2>))
KB_PROC(fmEffLenBS_HigT3UnbMx, (ex::bsHighlight<Bending::Mx, BSTable::Unbraced, BSEnd::Top, 3>))
KB_PROC(fmEffLenBS_HigT4UnbMx, (ex::bsHighlight<Bending::Mx, BSTable::Unbraced, BSEnd::Top, 4>))
KB_PROC(fmEffLenBS_HigB1BraMz, (ex::bsHighlight<Bending::Mz, BSTable::Braced, BSEnd::Bottom, 1>))
KB_PROC(fmEffLenBS_HigB2BraMz, (ex::bsHighlight<Bending::Mz, BSTable::Braced, BSEnd::Bottom, 2>))
KB_PROC(fmEffLenBS_HigB3BraMz, (ex::bsHighlight<Bending::Mz, BSTable::Braced, BSEnd::Bottom, 3>))
KB_PROC(fmEffLenBS_HigT1BraMz, (ex::bsHighlight<Bending::Mz, BSTable::Braced, BSEnd::Top, 1>))
KB_PROC(fmEffLenBS_HigT2BraMz, (ex::bsHighlight<Bending::Mz, BSTable::Braced, BSEnd::Top, 2>))
KB_PROC(fmEffLenBS_HigT3BraMz, (ex::bsHighlight<Bending::Mz, BSTable::Braced, BSEnd::Top, 3>))
KB_PROC(fmEffLenBS_HigB1UnbMz, (ex::bsHighlight<Bending::Mz, BSTable::Unbraced, BSEnd::Bottom, 1>))
KB_PROC(fmEffLenBS_HigB2UnbMz, (ex::bsHighlight<Bending::Mz, BSTable::Unbraced, BSEnd::Bottom, 2>))
KB_PROC(fmEffLenBS_HigB3UnbMz, (ex::bsHighlight<Bending::Mz, BSTable::Unbraced, BSEnd::Bottom, 3>))
KB_PROC(fmEffLenBS_HigT1UnbMz, (ex::bsHighlight<Bending::Mz, BSTable::Unbraced, BSEnd::Top, 1>))
KB_PROC(fmEffLenBS_HigT2UnbMz, (ex::bsHighlight<Bending::Mz, BSTable::Unbraced, BSEnd::Top, 2>))
KB_PROC(fmEffLenBS_HigT3UnbMz, (ex::bsHighlight<Bending::Mz, BSTable::Unbraced, BSEnd::Top, 3>))
KB_PROC(fmEffLenBS_HigT4UnbMz, (ex::bsHighlight<Bending::Mz, BSTable::Unbraced, BSEnd::Top, 4>))

KB_PROC(fmEffLenBS_ChkEndConMx, ex::bsCheck<Bending::Mx>)
KB_PROC(fmEffLenBS_ChkEndConMz, ex::bsCheck<Bending::Mz>)
