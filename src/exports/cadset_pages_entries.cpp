// Entries of the three drawing-settings pages (fmLaySet, fmTexSet,
// fmDimSet) and of the check of the drawing settings before a drawing.
// args[0] of a page's entry is the page (the host's page object is the
// page's instance); the close query's Cancel comes back in place.
#include <cstdint>

#include "core/convert.h"
#include "core/error.h"
#include "exports/entry.h"
#include "exports/page_entries.h"
#include "forms/cadset/pages.h"
#include "host/host.h"

namespace kb::exports {

namespace {

using forms::cadset::CadSetPage;

// Each template takes a page constant by reference as a non-type parameter, so each instantiation
// binds one page at compile time and forwards the page argument taken from args by pageArg to the
// matching member.
template <const CadSetPage& P>
void cadClear(Args& a) { P.clear(pageArg(a)); }
// cmdDef loads the user's settings, cmdDefSav saves them and cmdRes loads the factory ones.
template <const CadSetPage& P>
void cadLoadUser(Args& a) { P.loadUser(pageArg(a)); }
template <const CadSetPage& P>
void cadSaveUser(Args& a) { P.saveUser(pageArg(a)); }
template <const CadSetPage& P>
void cadLoadFactory(Args& a) { P.loadFactory(pageArg(a)); }
// Tips needs no page instance, so the arguments are ignored.
template <const CadSetPage& P>
void cadTips(Args&) { P.tips(); }
template <const CadSetPage& P>
void cadNext(Args& a) { P.next(pageArg(a)); }
// The input-validation entry uses the same binding, one instantiation per page.
template <const CadSetPage& P>
void cadInpVal(Args& a) { P.inpVal(pageArg(a)); }

// The check of the drawing settings belongs to no page and ignores its arguments.
void chkCADSet(Args&) { forms::cadset::ChkCADSet(); }

}  // namespace

}  // namespace kb::exports

using kb::forms::cadset::kDimSetPage;
using kb::forms::cadset::kLaySetPage;
using kb::forms::cadset::kTexSetPage;
namespace ex = kb::exports;

// Every page shares the generic Initialize, QueryClose and Terminate entries. The seven button and
// validation entries are instantiated separately for each page, so each page exports ten entries
// bound to its own page constant.
KB_PROC(fmLaySet_UserForm_Initialize, ex::pageInitialize)
KB_PROC(fmLaySet_UserForm_QueryClose, ex::pageQueryClose)
KB_PROC(fmLaySet_UserForm_Terminate, ex::pageTerminate)
KB_PROC(fmLaySet_cmdCle_Click, ex::cadClear<kLaySetPage>)
KB_PROC(fmLaySet_cmdDef_Click, ex::cadLoadUser<kLaySetPage>)
KB_PROC(fmLaySet_cmdDefSav_Click, ex::cadSaveUser<kLaySetPage>)
KB_PROC(fmLaySet_cmdRes_Click, ex::cadLoadFactory<kLaySetPage>)
KB_PROC(fmLaySet_cmdHel_Click, ex::cadTips<kLaySetPage>)
KB_PROC(fmLaySet_cmdNex_Click, ex::cadNext<kLaySetPage>)
KB_PROC(fmLaySet_InpVal, ex::cadInpVal<kLaySetPage>)

KB_PROC(fmTexSet_UserForm_Initialize, ex::pageInitialize)
KB_PROC(fmTexSet_UserForm_QueryClose, ex::pageQueryClose)
KB_PROC(fmTexSet_UserForm_Terminate, ex::pageTerminate)
KB_PROC(fmTexSet_cmdCle_Click, ex::cadClear<kTexSetPage>)
KB_PROC(fmTexSet_cmdDef_Click, ex::cadLoadUser<kTexSetPage>)
KB_PROC(fmTexSet_cmdDefSav_Click, ex::cadSaveUser<kTexSetPage>)
KB_PROC(fmTexSet_cmdRes_Click, ex::cadLoadFactory<kTexSetPage>)
KB_PROC(fmTexSet_cmdHel_Click, ex::cadTips<kTexSetPage>)
KB_PROC(fmTexSet_cmdNex_Click, ex::cadNext<kTexSetPage>)
KB_PROC(fmTexSet_InpVal, ex::cadInpVal<kTexSetPage>)

KB_PROC(fmDimSet_UserForm_Initialize, ex::pageInitialize)
KB_PROC(fmDimSet_UserForm_QueryClose, ex::pageQueryClose)
KB_PROC(fmDimSet_UserForm_Terminate, ex::pageTerminate)
KB_PROC(fmDimSet_cmdCle_Click, ex::cadClear<kDimSetPage>)
KB_PROC(fmDimSet_cmdDef_Click, ex::cadLoadUser<kDimSetPage>)
KB_PROC(fmDimSet_cmdDefSav_Click, ex::cadSaveUser<kDimSetPage>)
KB_PROC(fmDimSet_cmdRes_Click, ex::cadLoadFactory<kDimSetPage>)
KB_PROC(fmDimSet_cmdHel_Click, ex::cadTips<kDimSetPage>)
KB_PROC(fmDimSet_cmdNex_Click, ex::cadNext<kDimSetPage>)
KB_PROC(fmDimSet_InpVal, ex::cadInpVal<kDimSetPage>)

KB_PROC(ChkCADSet, ex::chkCADSet)
