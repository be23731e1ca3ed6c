// Entries of the input pages: project information, design code, column
// orientation, design options, dimensions and the materials page's own
// actions.  args[0] of every entry is the page (the host's page object is
// the page's instance); the close query's Cancel comes back by reference.
#include <cstdint>

#include "exports/entry.h"
#include "exports/page_entries.h"
#include "forms/input/design_code_page.h"
#include "forms/input/design_options_page.h"
#include "forms/input/dimensions_page.h"
#include "forms/input/materials_page.h"
#include "forms/input/project_page.h"
#include "shell/messages.h"

namespace kb::exports {

namespace {

namespace in = forms::input;

// Adapts a procedure that takes only the page to the entry signature Proc. Because the procedure
// is a template argument, each KB_PROC line below gets its own instantiation and so its own
// function pointer, with no lookup at call time. Only the page is taken from the arguments; any
// further arguments the host passes are left unread and unchanged.
template <void (*Body)(host::UserForm&)>
void onPage(Args& a) {
    // Body runs only after pageArg has returned the page, so if pageArg raises, the page's code is
    // never reached and runProc ends the event silently.
    Body(pageArg(a));
}

// Lets the three revision check boxes share one handler by fixing the row as a template argument:
// fmProInf_chkYesNo2_Click instantiates revisionRow<2>, which calls ProInf_chkYesNo_Click with the
// page and row 2.
template <int Row>
void revisionRow(host::UserForm& page) {
    // The row reaches the handler unchanged; the entries below bind it to 1, 2 and 3, one per
    // check box.
    in::ProInf_chkYesNo_Click(page, Row);
}

// Axis is a reference template parameter, so the axis-controls object it names must have static
// storage duration, as in::kAxisLX and in::kAxisLZ must to be used below; one function then serves
// the beam check box of each axis.
template <const in::AxisControls& Axis>
void beamToggle(host::UserForm& page) {
    // fmDimInp_chkBeaLXO_Click arrives here with Axis bound to in::kAxisLX, and
    // fmDimInp_chkBeaLZO_Click with in::kAxisLZ.
    in::DimInp_chkBea_Click(page, Axis);
}
// The same per-axis binding for the wall check boxes, dispatching to DimInp_chkWall_Click instead
// of the beam handler.
template <const in::AxisControls& Axis>
void wallToggle(host::UserForm& page) {
    // fmDimInp_chkWallLXO_Click and fmDimInp_chkWallLZO_Click differ only in the axis object
    // passed here.
    in::DimInp_chkWall_Click(page, Axis);
}
// The two minimum-dimension text boxes share DimInp_txtDimMin_AfterUpdate, which gets the changed
// box's control name as text; this wrapper passes txtDimMinLXO for the LX box.
void minLXAfterUpdate(host::UserForm& page) { in::DimInp_txtDimMin_AfterUpdate(page, "txtDimMinLXO"); }
// The LZ counterpart, passing txtDimMinLZO; it stays a separate function because onPage takes the
// procedure as a template argument and each entry needs a distinct function.
void minLZAfterUpdate(host::UserForm& page) { in::DimInp_txtDimMin_AfterUpdate(page, "txtDimMinLZO"); }

}  // namespace

}  // namespace kb::exports

using kb::exports::onPage;
using kb::exports::pageInitialize;
using kb::exports::pageQueryClose;
using kb::exports::pageTerminate;
namespace in = kb::forms::input;

// ---- project information ----------------------------------------------------------
KB_PROC(fmProInf_UserForm_Initialize, pageInitialize)
KB_PROC(fmProInf_UserForm_Terminate, pageTerminate)
KB_PROC(fmProInf_UserForm_QueryClose, pageQueryClose)
KB_PROC(fmProInf_chkSki_Click, onPage<in::ProInf_chkSki_Click>)
KB_PROC(fmProInf_chkYesNo1_Click, onPage<kb::exports::revisionRow<1>>)
KB_PROC(fmProInf_chkYesNo2_Click, onPage<kb::exports::revisionRow<2>>)
KB_PROC(fmProInf_chkYesNo3_Click, onPage<kb::exports::revisionRow<3>>)
KB_PROC(fmProInf_cmdBroLog_Click, onPage<in::ProInf_cmdBroLog_Click>)
KB_PROC(fmProInf_cmdCle_Click, onPage<in::ProInf_cmdCle_Click>)
KB_PROC(fmProInf_cmdHel_Click, onPage<in::ProInf_cmdHel_Click>)
KB_PROC(fmProInf_cmdNex_Click, onPage<in::ProInf_cmdNex_Click>)
KB_PROC(fmProInf_cmdDef_Click, onPage<in::ProInf_cmdDef_Click>)
KB_PROC(fmProInf_cmdDefSav_Click, onPage<in::ProInf_cmdDefSav_Click>)
KB_PROC(fmProInf_cmdRes_Click, onPage<in::ProInf_cmdRes_Click>)
KB_PROC(fmProInf_InpVal, onPage<in::ProInf_InpVal>)
KB_PROC(fmProInf_ChkAnyInp, onPage<in::ProInf_ChkAnyInp>)

// ---- design code ------------------------------------------------------------------------
KB_PROC(fmDesCod_UserForm_Initialize, pageInitialize)
KB_PROC(fmDesCod_UserForm_Terminate, pageTerminate)
KB_PROC(fmDesCod_UserForm_QueryClose, pageQueryClose)
KB_PROC(fmDesCod_WinSetMsg, kb::exports::noArguments<kb::shell::WinSetMsg>)
KB_PROC(fmDesCod_cmdHel_Click, onPage<in::DesCod_cmdHel_Click>)
KB_PROC(fmDesCod_cmdNex_Click, onPage<in::DesCod_cmdNex_Click>)
KB_PROC(fmDesCod_cmdPre_Click, onPage<in::DesCod_cmdPre_Click>)
KB_PROC(fmDesCod_InpVal, onPage<in::DesCod_InpVal>)

// ---- column orientation -------------------------------------------------------------------
KB_PROC(fmAxe_UserForm_Initialize, pageInitialize)
KB_PROC(fmAxe_UserForm_Terminate, pageTerminate)
KB_PROC(fmAxe_UserForm_QueryClose, pageQueryClose)
KB_PROC(fmAxe_UserForm_Activate, kb::exports::noArguments<kb::shell::WinSetMsg>)
KB_PROC(fmAxe_cmdHel_Click, onPage<in::Axe_cmdHel_Click>)
KB_PROC(fmAxe_cmdNex_Click, onPage<in::Axe_cmdNex_Click>)
KB_PROC(fmAxe_cmdPre_Click, onPage<in::Axe_cmdPre_Click>)
KB_PROC(fmAxe_InpVal, onPage<in::Axe_InpVal>)

// ---- design options ------------------------------------------------------------------------
KB_PROC(fmDesOpt_UserForm_Initialize, pageInitialize)
KB_PROC(fmDesOpt_UserForm_Terminate, pageTerminate)
KB_PROC(fmDesOpt_UserForm_QueryClose, pageQueryClose)
KB_PROC(fmDesOpt_WinSetMsg, kb::exports::noArguments<kb::shell::WinSetMsg>)
KB_PROC(fmDesOpt_cmbPedNum_Change, onPage<in::DesOpt_cmbPedNum_Change>)
KB_PROC(fmDesOpt_cmdCle_Click, onPage<in::DesOpt_cmdCle_Click>)
KB_PROC(fmDesOpt_cmdDef_Click, onPage<in::DesOpt_cmdDef_Click>)
KB_PROC(fmDesOpt_cmdHel_Click, onPage<in::DesOpt_cmdHel_Click>)
KB_PROC(fmDesOpt_cmdNex_Click, onPage<in::DesOpt_cmdNex_Click>)
KB_PROC(fmDesOpt_cmdPre_Click, onPage<in::DesOpt_cmdPre_Click>)
KB_PROC(fmDesOpt_InpVal, onPage<in::DesOpt_InpVal>)

// ---- dimensions ----------------------------------------------------------------------------
KB_PROC(fmDimInp_UserForm_Initialize, pageInitialize)
KB_PROC(fmDimInp_UserForm_Terminate, pageTerminate)
KB_PROC(fmDimInp_UserForm_QueryClose, pageQueryClose)
KB_PROC(fmDimInp_WinSetMsg, kb::exports::noArguments<kb::shell::WinSetMsg>)
KB_PROC(fmDimInp_chkBeaLXO_Click, onPage<kb::exports::beamToggle<in::kAxisLX>>)
KB_PROC(fmDimInp_chkBeaLZO_Click, onPage<kb::exports::beamToggle<in::kAxisLZ>>)
KB_PROC(fmDimInp_chkWallLXO_Click, onPage<kb::exports::wallToggle<in::kAxisLX>>)
KB_PROC(fmDimInp_chkWallLZO_Click, onPage<kb::exports::wallToggle<in::kAxisLZ>>)
KB_PROC(fmDimInp_cmdCle_Click, onPage<in::DimInp_cmdCle_Click>)
KB_PROC(fmDimInp_cmdDef_Click, onPage<in::DimInp_cmdDef_Click>)
KB_PROC(fmDimInp_cmdHel_Click, onPage<in::DimInp_cmdHel_Click>)
KB_PROC(fmDimInp_cmdNex_Click, onPage<in::DimInp_cmdNex_Click>)
KB_PROC(fmDimInp_cmdPre_Click, onPage<in::DimInp_cmdPre_Click>)
KB_PROC(fmDimInp_InpVal, onPage<in::DimInp_InpVal>)
KB_PROC(fmDimInp_txtDimMinLXO_AfterUpdate, onPage<kb::exports::minLXAfterUpdate>)
KB_PROC(fmDimInp_txtDimMinLZO_AfterUpdate, onPage<kb::exports::minLZAfterUpdate>)

// ---- materials page: its own actions ---------------------------------------------------------
KB_PROC(fmMat_cmdDef_Click, onPage<in::Mat_cmdDef_Click>)
KB_PROC(fmMat_cmdCle_Click, onPage<in::Mat_cmdCle_Click>)
KB_PROC(fmMat_chkCADDra_Click, onPage<in::Mat_chkCADDra_Click>)
KB_PROC(fmMat_chkFooStaBar_Click, onPage<in::Mat_chkFooStaBar_Click>)
KB_PROC(fmMat_cmdPre_Click, onPage<in::Mat_cmdPre_Click>)
KB_PROC(fmMat_cmdHel_Click, onPage<in::Mat_cmdHel_Click>)
KB_PROC(fmMat_cmdNav_Click, onPage<in::Mat_cmdNav_Click>)
