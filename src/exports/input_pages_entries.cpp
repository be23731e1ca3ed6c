// Entries of the input pages: project information, design code, column
// orientation, design options, dimensions and the materials page's own
// actions.  Every entry takes the page object first (the host passes the
// page whose event it raises); any other first argument stands for the
// page's default instance.  The close query's Cancel comes back by
// reference.
#include <cstdint>

#include "core/convert.h"
#include "engine/engine.h"
#include "exports/entry.h"
#include "forms/input/design_code_page.h"
#include "forms/input/design_options_page.h"
#include "forms/input/dimensions_page.h"
#include "forms/input/materials_page.h"
#include "forms/input/page_frame.h"
#include "forms/input/project_page.h"

namespace kb::exports {

namespace {

namespace in = forms::input;

enum PageIndex { ProInf, DesCod, Axe, DesOpt, DimInp, Mat };
constexpr const char* kPageNames[] = {in::kProjectPage,      in::kDesignCodePage, in::kOrientationPage,
                                      in::kDesignOptionsPage, in::kDimensionsPage, in::kMaterialsPage};

host::UserForm& pageArg(Args& a, PageIndex page) {
    if (a.has(0) && a[0].isObject())
        if (auto* f = dynamic_cast<host::UserForm*>(a[0].objectValue())) return *f;
    return engine::hostApp().userForms().form(kPageNames[page]);
}

template <PageIndex Page, void (*Body)(host::UserForm&)>
void onPage(Args& a) {
    Body(pageArg(a, Page));
}

template <PageIndex Page>
void initialize(Args& a) {
    in::PageInitialize(pageArg(a, Page));
}

template <PageIndex Page>
void terminate(Args& a) {
    in::PageTerminate(pageArg(a, Page));
}

// [page, Cancel, CloseMode]
void queryClose(Args& a) {
    std::int16_t cancel = CInt(a[1]);
    in::PageQueryClose(cancel, CInt(a[2]));
    a[1] = Variant(cancel);
}

void winSetMsg(Args&) { in::WinSetMsg(); }

template <int Row>
void revisionRow(host::UserForm& page) {
    in::ProInf_chkYesNo_Click(page, Row);
}

template <const in::AxisControls& Axis>
void beamToggle(host::UserForm& page) {
    in::DimInp_chkBea_Click(page, Axis);
}
template <const in::AxisControls& Axis>
void wallToggle(host::UserForm& page) {
    in::DimInp_chkWall_Click(page, Axis);
}
void minLXAfterUpdate(host::UserForm& page) { in::DimInp_txtDimMin_AfterUpdate(page, "txtDimMinLXO"); }
void minLZAfterUpdate(host::UserForm& page) { in::DimInp_txtDimMin_AfterUpdate(page, "txtDimMinLZO"); }

}  // namespace

}  // namespace kb::exports

using kb::exports::initialize;
using kb::exports::onPage;
using kb::exports::queryClose;
using kb::exports::terminate;
using kb::exports::winSetMsg;
using enum kb::exports::PageIndex;
namespace in = kb::forms::input;

// ---- project information ----------------------------------------------------------
KB_PROC(fmProInf_UserForm_Initialize, initialize<ProInf>)
KB_PROC(fmProInf_UserForm_Terminate, terminate<ProInf>)
KB_PROC(fmProInf_UserForm_QueryClose, queryClose)
KB_PROC(fmProInf_chkSki_Click, (onPage<ProInf, in::ProInf_chkSki_Click>))
KB_PROC(fmProInf_chkYesNo1_Click, (onPage<ProInf, kb::exports::revisionRow<1>>))
KB_PROC(fmProInf_chkYesNo2_Click, (onPage<ProInf, kb::exports::revisionRow<2>>))
KB_PROC(fmProInf_chkYesNo3_Click, (onPage<ProInf, kb::exports::revisionRow<3>>))
KB_PROC(fmProInf_cmdBroLog_Click, (onPage<ProInf, in::ProInf_cmdBroLog_Click>))
KB_PROC(fmProInf_cmdCle_Click, (onPage<ProInf, in::ProInf_cmdCle_Click>))
KB_PROC(fmProInf_cmdHel_Click, (onPage<ProInf, in::ProInf_cmdHel_Click>))
KB_PROC(fmProInf_cmdNex_Click, (onPage<ProInf, in::ProInf_cmdNex_Click>))
KB_PROC(fmProInf_cmdDef_Click, (onPage<ProInf, in::ProInf_cmdDef_Click>))
KB_PROC(fmProInf_cmdDefSav_Click, (onPage<ProInf, in::ProInf_cmdDefSav_Click>))
KB_PROC(fmProInf_cmdRes_Click, (onPage<ProInf, in::ProInf_cmdRes_Click>))
KB_PROC(fmProInf_InpVal, (onPage<ProInf, in::ProInf_InpVal>))
KB_PROC(fmProInf_ChkAnyInp, (onPage<ProInf, in::ProInf_ChkAnyInp>))

// ---- design code ------------------------------------------------------------------------
KB_PROC(fmDesCod_UserForm_Initialize, initialize<DesCod>)
KB_PROC(fmDesCod_UserForm_Terminate, terminate<DesCod>)
KB_PROC(fmDesCod_UserForm_QueryClose, queryClose)
KB_PROC(fmDesCod_WinSetMsg, winSetMsg)
KB_PROC(fmDesCod_cmdHel_Click, (onPage<DesCod, in::DesCod_cmdHel_Click>))
KB_PROC(fmDesCod_cmdNex_Click, (onPage<DesCod, in::DesCod_cmdNex_Click>))
KB_PROC(fmDesCod_cmdPre_Click, (onPage<DesCod, in::DesCod_cmdPre_Click>))
KB_PROC(fmDesCod_InpVal, (onPage<DesCod, in::DesCod_InpVal>))

// ---- column orientation -------------------------------------------------------------------
KB_PROC(fmAxe_UserForm_Initialize, initialize<Axe>)
KB_PROC(fmAxe_UserForm_Terminate, terminate<Axe>)
KB_PROC(fmAxe_UserForm_QueryClose, queryClose)
KB_PROC(fmAxe_UserForm_Activate, winSetMsg)
KB_PROC(fmAxe_cmdHel_Click, (onPage<Axe, in::Axe_cmdHel_Click>))
KB_PROC(fmAxe_cmdNex_Click, (onPage<Axe, in::Axe_cmdNex_Click>))
KB_PROC(fmAxe_cmdPre_Click, (onPage<Axe, in::Axe_cmdPre_Click>))
KB_PROC(fmAxe_InpVal, (onPage<Axe, in::Axe_InpVal>))

// ---- design options ------------------------------------------------------------------------
KB_PROC(fmDesOpt_UserForm_Initialize, initialize<DesOpt>)
KB_PROC(fmDesOpt_UserForm_Terminate, terminate<DesOpt>)
KB_PROC(fmDesOpt_UserForm_QueryClose, queryClose)
KB_PROC(fmDesOpt_WinSetMsg, winSetMsg)
KB_PROC(fmDesOpt_cmbPedNum_Change, (onPage<DesOpt, in::DesOpt_cmbPedNum_Change>))
KB_PROC(fmDesOpt_cmdCle_Click, (onPage<DesOpt, in::DesOpt_cmdCle_Click>))
KB_PROC(fmDesOpt_cmdDef_Click, (onPage<DesOpt, in::DesOpt_cmdDef_Click>))
KB_PROC(fmDesOpt_cmdHel_Click, (onPage<DesOpt, in::DesOpt_cmdHel_Click>))
KB_PROC(fmDesOpt_cmdNex_Click, (onPage<DesOpt, in::DesOpt_cmdNex_Click>))
KB_PROC(fmDesOpt_cmdPre_Click, (onPage<DesOpt, in::DesOpt_cmdPre_Click>))
KB_PROC(fmDesOpt_InpVal, (onPage<DesOpt, in::DesOpt_InpVal>))

// ---- dimensions ----------------------------------------------------------------------------
KB_PROC(fmDimInp_UserForm_Initialize, initialize<DimInp>)
KB_PROC(fmDimInp_UserForm_Terminate, terminate<DimInp>)
KB_PROC(fmDimInp_UserForm_QueryClose, queryClose)
KB_PROC(fmDimInp_WinSetMsg, winSetMsg)
KB_PROC(fmDimInp_chkBeaLXO_Click, (onPage<DimInp, kb::exports::beamToggle<in::kAxisLX>>))
KB_PROC(fmDimInp_chkBeaLZO_Click, (onPage<DimInp, kb::exports::beamToggle<in::kAxisLZ>>))
KB_PROC(fmDimInp_chkWallLXO_Click, (onPage<DimInp, kb::exports::wallToggle<in::kAxisLX>>))
KB_PROC(fmDimInp_chkWallLZO_Click, (onPage<DimInp, kb::exports::wallToggle<in::kAxisLZ>>))
KB_PROC(fmDimInp_cmdCle_Click, (onPage<DimInp, in::DimInp_cmdCle_Click>))
KB_PROC(fmDimInp_cmdDef_Click, (onPage<DimInp, in::DimInp_cmdDef_Click>))
KB_PROC(fmDimInp_cmdHel_Click, (onPage<DimInp, in::DimInp_cmdHel_Click>))
KB_PROC(fmDimInp_cmdNex_Click, (onPage<DimInp, in::DimInp_cmdNex_Click>))
KB_PROC(fmDimInp_cmdPre_Click, (onPage<DimInp, in::DimInp_cmdPre_Click>))
KB_PROC(fmDimInp_InpVal, (onPage<DimInp, in::DimInp_InpVal>))
KB_PROC(fmDimInp_txtDimMinLXO_AfterUpdate, (onPage<DimInp, kb::exports::minLXAfterUpdate>))
KB_PROC(fmDimInp_txtDimMinLZO_AfterUpdate, (onPage<DimInp, kb::exports::minLZAfterUpdate>))

// ---- materials page: its own actions ---------------------------------------------------------
KB_PROC(fmMat_cmdDef_Click, (onPage<Mat, in::Mat_cmdDef_Click>))
KB_PROC(fmMat_cmdCle_Click, (onPage<Mat, in::Mat_cmdCle_Click>))
KB_PROC(fmMat_chkCADDra_Click, (onPage<Mat, in::Mat_chkCADDra_Click>))
KB_PROC(fmMat_chkFooStaBar_Click, (onPage<Mat, in::Mat_chkFooStaBar_Click>))
KB_PROC(fmMat_cmdPre_Click, (onPage<Mat, in::Mat_cmdPre_Click>))
KB_PROC(fmMat_cmdHel_Click, (onPage<Mat, in::Mat_cmdHel_Click>))
KB_PROC(fmMat_cmdNav_Click, (onPage<Mat, in::Mat_cmdNav_Click>))
