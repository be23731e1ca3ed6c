// Entries of the design calculations that the materials page makes public:
// the report symbols and code constants, the per-load checks at the loop
// position, the search range and its widening, the governing reactions, eccentricity,
// member class and load reduction, the EN second-order terms, the axis
// back-mapping, the chart look-ups, the bar and tie diameter steps and
// arrangements, the ties and shear of the candidates, the quantities and
// cost of a candidate, and the shear tables.
//
// args[0] is the page instance; an entry whose page has no live record does
// nothing.  The procedures' further arguments follow in their order, by
// reference; what a procedure writes comes back in place.  Where the
// calculation takes its inputs and results as records, the entry takes them
// one by one in the order the design run passes them.
#include <cstdint>
#include <string>

#include "design/calc/axis_back_map.h"
#include "design/calc/bar_arrangement.h"
#include "design/calc/bracing_case.h"
#include "design/calc/capacity_checks.h"
#include "design/calc/charts.h"
#include "design/calc/eccentricity.h"
#include "design/calc/governing_reactions.h"
#include "design/calc/load_reduction.h"
#include "design/calc/member_class.h"
#include "design/calc/search_range.h"
#include "design/calc/second_order_en.h"
#include "design/calc/shear_tables.h"
#include "design/calc/ties_shear.h"
#include "design/run/design_run.h"
#include "design/run/run_steps.h"
#include "engine/design_state.h"
#include "engine/publics.h"
#include "exports/entry.h"
#include "exports/page_procedures.h"

namespace kb::exports {

namespace {

using namespace kb::design;
using engine::DesignState;

// ---- search range -----------------------------------------------------------------------
// (joints, load combinations, size step, factor out).
void getSeaRanFac(std::int16_t joints, std::int16_t loadCombinations, float sizeStep, float& factor) {
    GetSeaRanFac(SearchRangeFactorInput{joints, loadCombinations, sizeStep}, factor);
}

// (factor, lower X, lower Z, upper X out, upper Z out); the largest sizes
// of the code from the page's record.
void calMaxDim(DesignState& s, float factor, float& minX, float& minZ, float& upperX, float& upperZ) {
    SearchBounds b{minX, upperX, minZ, upperZ};
    CalMaxDim(SearchLimits{factor, s.MaxPedDimLX, s.MaxPedDimLZ}, b);
    upperX = b.UpperDimX;
    upperZ = b.UpperDimZ;
}

// (mark out): the record's range widened, as the design run widens it.
void enlPedSiz(DesignState& s, std::int16_t& mark) { runsteps::WidenRange(s, mark); }

void getBraCas(std::int16_t& bracingCase) { GetBraCas(bracingCase); }

// ---- governing reactions -----------------------------------------------------------------
// (nine out): the largest moment's joint, combination and value, then the
// largest and the smallest axial force's.
void getGovRea(std::int16_t& maxMomNode, std::int16_t& maxMomLc, float& maxMomVal, std::int16_t& maxForNode,
               std::int16_t& maxForLc, float& maxForVal, std::int16_t& minForNode, std::int16_t& minForLc,
               float& minForVal) {
    GoverningReactions g;
    GetGovRea(g);
    maxMomNode = g.MaxMomNodeIdx;
    maxMomLc = g.MaxMomLcIdx;
    maxMomVal = g.MaxMomVal;
    maxForNode = g.MaxForNodeIdx;
    maxForLc = g.MaxForLcIdx;
    maxForVal = g.MaxForVal;
    minForNode = g.MinForNodeIdx;
    minForLc = g.MinForLcIdx;
    minForVal = g.MinForVal;
}

// (combinations per joint, joint index, combination index, joint number
// out, combination number out).
void getNodLoaCas(std::int16_t lcCount, std::int16_t nodeIdx, std::int16_t lcIdx, std::int32_t& nodeNo,
                  std::int32_t& lcNo) {
    LoadNumbers n;
    GetNodLoaCas(LoadNumbersInput{lcCount, nodeIdx, lcIdx}, n);
    nodeNo = n.NodeNo;
    lcNo = n.LcNo;
}

// ---- eccentricity, member class, load reduction ------------------------------------------
// (Lo, Px, Pz, kx, kz, raw eccentricity Z out, raw eccentricity X out,
// eccentricity Z out, eccentricity X out, kx.Lo out, kz.Lo out).
void calMinEcc(double lo, float px, float pz, float kx, float kz, float& eminZRaw, float& eminXRaw, float& eminZ,
               float& eminX, float& loXWork, float& loZWork) {
    MinEcc m;
    CalMinEcc(MinEccInput{gDesignCode, lo, px, pz, kx, kz}, m);
    eminZRaw = m.EminZRaw;
    eminXRaw = m.EminXRaw;
    eminZ = m.EminZ;
    eminX = m.EminX;
    loXWork = m.LoXWork;
    loZWork = m.LoZWork;
}

// (Px, Pz, kx.Lo, kz.Lo, slenderness X out, slenderness Z out, slenderness
// max out, class X out, class Z out, class out, minimum steel out).
void getMemCla(float px, float pz, float loXWork, float loZWork, float& slenX, float& slenZ, float& slenMax,
               std::string& classX, std::string& classZ, std::string& memberClass, float& steelPctMin) {
    MemberClass c;
    GetMemCla(MemberClassInput{px, pz, loXWork, loZWork}, c);
    slenX = c.SlenX;
    slenZ = c.SlenZ;
    slenMax = c.SlenMax;
    classX = c.MemClassX;
    classZ = c.MemClassZ;
    memberClass = c.MemClass;
    steelPctMin = c.SteelPctMin;
}

// (Fx, Fy, Fz, Mx, My, Mz, factor, six absolute values out, six reduced
// values out).
void getAbsFor(float fx, float fy, float fz, float mx, float my, float mz, float factor, float& fxAbs, float& fyAbs,
               float& fzAbs, float& mxAbs, float& myAbs, float& mzAbs, float& fxRed, float& fyRed, float& fzRed,
               float& mxRed, float& myRed, float& mzRed) {
    LoadReduction r;
    GetAbsFor(LoadReductionInput{fx, fy, fz, mx, my, mz, factor}, r);
    fxAbs = r.FxAbs, fyAbs = r.FyAbs, fzAbs = r.FzAbs, mxAbs = r.MxAbs, myAbs = r.MyAbs, mzAbs = r.MzAbs;
    fxRed = r.FxRed, fyRed = r.FyRed, fzRed = r.FzRed, mxRed = r.MxRed, myRed = r.MyRed, mzRed = r.MzRed;
}

// ---- EN second order, axis back-mapping -----------------------------------------------------
// (length, kx.L, kz.L, theta0 out, alphaH out, alphaM out, thetaI out, ei X
// out, ei Z out).
void calSecOrdTer(double length, float loX, float loZ, float& theta0, float& alphaH, float& alphaM, float& thetaI,
                  float& eiX, float& eiZ) {
    SecOrdTer t;
    CalSecOrdTer(SecOrdTerInput{length, loX, loZ}, t);
    theta0 = t.Theta0;
    alphaH = t.AlphaH;
    alphaM = t.AlphaM;
    thetaI = t.ThetaI;
    eiX = t.EiX;
    eiZ = t.EiZ;
}

// (orientation, Fx, Fy, Fz, Mx, My, Mz, then the six global values out).
void mapForAxe(std::int16_t orientation, float fx, float fy, float fz, float mx, float my, float mz, float& gfx,
               float& gfy, float& gfz, float& gmx, float& gmy, float& gmz) {
    GlobalReaction g;
    MapForAxe(AxisBackMapInput{orientation, fx, fy, fz, mx, my, mz}, g);
    gfx = g.GFx, gfy = g.GFy, gfz = g.GFz, gmx = g.GMx, gmy = g.GMy, gmz = g.GMz;
}

// ---- charts and shear tables on the host's active workbook ---------------------------------
void chaLoo72(float axialLimit, float paramLimit, float& axialRatio, float& param, const std::string& sheetName,
              float& result, std::int16_t& outOfRange) {
    ChaLoo72(axialLimit, paramLimit, axialRatio, param, sheetName, result, outOfRange);
}
void chaLoo132(float axialLimit, float paramLimit, float& axialRatio, float& param, const std::string& sheetName,
               float& result, std::int16_t& outOfRange) {
    ChaLoo132(axialLimit, paramLimit, axialRatio, param, sheetName, result, outOfRange);
}
float getTauCMax(float grade) { return GetTauCMax(grade); }
float getTauC(float grade, float& steelPercent) { return GetTauC(grade, steelPercent); }

// ---- the per-load checks and the run's set-up on the page's record -----------------------
// No arguments besides the page: the calculation at the loop indices of the
// record, with its inputs and results there.
void chkCapEU(DesignState& s) { CompressionCheckHere(s, true); }
void chkCapIS(DesignState& s) { CompressionCheckHere(s, false); }

// ---- bar arrangement with the run's constants of the page's record ------------------------
void arrMaiBar(DesignState& s, float lz, float lx, float& pt, std::int16_t& barsX, std::int16_t& barsZ,
               std::int16_t& legAdjX, std::int16_t& legAdjZ, std::int16_t& legBaseX, std::int16_t& legBaseZ,
               std::int16_t& legTotX, std::int16_t& legTotZ, float& barDia, std::int16_t& legsX, std::int16_t& legsZ,
               std::int16_t& barsChg, std::int16_t& barDiaChg, std::int16_t& sectFail) {
    ArrMaiBar(RunConstantsOf(s), lz, lx, pt, barsX, barsZ, legAdjX, legAdjZ, legBaseX, legBaseZ, legTotX, legTotZ,
              barDia, legsX, legsZ, barsChg, barDiaChg, sectFail);
}

void calRouVal(DesignState& s, float lenZFace, float lenXFace, std::int16_t barsX, std::int16_t barsZ,
               std::int16_t& legAdjX, std::int16_t& legAdjZ, std::int16_t& legBaseX, std::int16_t& legBaseZ,
               std::int16_t& legTotX, std::int16_t& legTotZ, std::int16_t& legsX, std::int16_t& legsZ) {
    CalRouVal(RunConstantsOf(s), lenZFace, lenXFace, barsX, barsZ, legAdjX, legAdjZ, legBaseX, legBaseZ, legTotX,
              legTotZ, legsX, legsZ);
}

}  // namespace

}  // namespace kb::exports

namespace ex = kb::exports;
namespace ds = kb::design;

KB_PROC(fmMat_IniSymStr, ex::pageProc<ds::SymbolsIntoState>)
KB_PROC(fmMat_SetCodCon, ex::pageProc<ds::CodeConstantsIntoState>)
KB_PROC(fmMat_CalNomCur, ex::pageProc<ds::NominalCurvatureHere>)
KB_PROC(fmMat_CalAddMom, ex::pageProc<ds::AdditionalMomentsHere>)
KB_PROC(fmMat_ChkCapEU, ex::pageProc<ex::chkCapEU>)
KB_PROC(fmMat_ChkCapIS, ex::pageProc<ex::chkCapIS>)
KB_PROC(fmMat_ChkBiaBen, ex::pageProc<ds::TensionCheckHere>)
KB_PROC(fmMat_GetSeaRanFac, ex::pageProc<ex::getSeaRanFac>)
KB_PROC(fmMat_CalMaxDim, ex::pageProc<ex::calMaxDim>)
KB_PROC(fmMat_EnlPedSiz, ex::pageProc<ex::enlPedSiz>)
KB_PROC(fmMat_RouToStp, ex::pageProc<ds::RouToStp>)
KB_PROC(fmMat_RouToStpAdj, ex::pageProc<ds::RouToStpAdj>)
KB_PROC(fmMat_GetBraCas, ex::pageProc<ex::getBraCas>)
KB_PROC(fmMat_GetGovRea, ex::pageProc<ex::getGovRea>)
KB_PROC(fmMat_GetNodLoaCas, ex::pageProc<ex::getNodLoaCas>)
KB_PROC(fmMat_SetThrFla, ex::pageProc<ds::SetThrFla>)
KB_PROC(fmMat_CalMinEcc, ex::pageProc<ex::calMinEcc>)
KB_PROC(fmMat_GetMemCla, ex::pageProc<ex::getMemCla>)
KB_PROC(fmMat_GetAbsFor, ex::pageProc<ex::getAbsFor>)
KB_PROC(fmMat_CalSecOrdTer, ex::pageProc<ex::calSecOrdTer>)
KB_PROC(fmMat_MapForAxe, ex::pageProc<ex::mapForAxe>)
KB_PROC(fmMat_CalBiaExp, ex::pageProc<ds::CalBiaExp>)
KB_PROC(fmMat_SelChaIS, ex::pageProc<ds::SelChaIS>)
KB_PROC(fmMat_SelChaIS2, ex::pageProc<ds::SelChaIS2>)
KB_PROC(fmMat_SelChaEU, ex::pageProc<ds::SelChaEU>)
KB_PROC(fmMat_ChaLoo72, ex::pageProc<ex::chaLoo72>)
KB_PROC(fmMat_ChaLoo132, ex::pageProc<ex::chaLoo132>)
KB_FUNC(fmMat_CalIntTer, ex::pageFunc<ds::CalIntTer>)
KB_PROC(fmMat_CalAuxRat, ex::pageProc<ds::CalAuxRat>)
KB_PROC(fmMat_NexBarDia, ex::pageProc<ds::NexBarDia>)
KB_PROC(fmMat_ArrBarFac, ex::pageProc<ds::ArrBarFacHere>)
KB_PROC(fmMat_ArrBarFac2, ex::pageProc<ds::ArrBarFac2Here>)
KB_PROC(fmMat_ArrMaiBar, ex::pageProc<ex::arrMaiBar>)
KB_PROC(fmMat_CalRouVal, ex::pageProc<ex::calRouVal>)
KB_PROC(fmMat_NexTieDia, ex::pageProc<ds::NexTieDia>)
KB_PROC(fmMat_DesLatTie, ex::pageProc<ds::LateralTiesHere>)
KB_PROC(fmMat_CalPedQua, ex::pageProc<ds::QuantitiesHere>)
KB_FUNC(fmMat_GetTauCMax, ex::pageFunc<ex::getTauCMax>)
KB_FUNC(fmMat_GetTauC, ex::pageFunc<ex::getTauC>)
