// The design command: its opening, the inputs and the load table, the grid
// and the candidates' loads, the search loop and the command itself.
#include "design/run/design_run.h"

#include <algorithm>
#include <cmath>

#include "core/convert.h"
#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "design/calc/bracing_case.h"
#include "design/calc/charts.h"
#include "design/calc/code_constants.h"
#include "core/fix_round.h"
#include "design/calc/load_reduction.h"
#include "design/calc/search_range.h"
#include "design/calc/widening.h"
#include "engine/design_run_publics.h"
#include "design/run/chosen_values.h"
#include "design/run/echo_texts.h"
#include "design/run/input_readers.h"
#include "design/run/mat_validation.h"
#include "design/run/output_assembly.h"
#include "design/run/page_access.h"
#include "design/run/reaction_reader.h"
#include "design/run/run_ends.h"
#include "design/run/run_start_checks.h"
#include "design/run/run_steps.h"
#include "engine/chosen_design.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "forms/cadset/pages.h"
#include "shell/delete_out_sheets.h"
#include "shell/codes.h"
#include "shell/messages.h"
#include "shell/reaction_sheet.h"
#include "shell/readers.h"

namespace kb::design {

using engine::DesignState;

// ---- shared steps ------------------------------------------------------------------------

namespace runsteps {

// Shows the text through the shell's message box only when UpdProFlag is not 0; when shown,
// gErrorFlag is left at 1 and gMessageText holds the text afterwards.
void Progress(const DesignState& s, const std::string& text) {
    if (s.UpdProFlag == 0) return;
    gErrorFlag = 1;
    gMessageText = Variant(text);
    shell::MsgBoxApp(gMessageText, gMessageInformation, gErrorFlag);
}

// Range-enlargement step: EnlPedSiz works on copies of the limits and the current bounds, and the
// state takes the new bounds only when it sets mark to 1, so any other mark leaves all four bounds
// as they were.
void WidenRange(DesignState& s, std::int16_t& mark) {
    SearchLimits limits;
    limits.SearchRangeFac = s.SearchRangeFac;
    limits.MaxPedDimLX = s.MaxPedDimLX;
    limits.MaxPedDimLZ = s.MaxPedDimLZ;
    SearchBounds bounds{s.MinDimX, s.UpperDimX, s.MinDimZ, s.UpperDimZ};
    EnlPedSiz(limits, bounds, mark);
    if (mark != 1) return;
    s.MinDimX = bounds.MinDimX;
    s.UpperDimX = bounds.UpperDimX;
    s.MinDimZ = bounds.MinDimZ;
    s.UpperDimZ = bounds.UpperDimZ;
}

bool InRatio(const DesignState& s, std::int16_t i, std::int16_t j) {
    // Indices are checked before the sizes are read: i within 1..CandCountX, j within
    // 1..CandCountZValid (not CandCountZ), and neither beyond kCandidateUpper, so PxCand and
    // PzCand are never read outside the grid.
    if (i < 1 || j < 1 || i > s.CandCountX || j > s.CandCountZValid) return false;
    if (i > engine::kCandidateUpper || j > engine::kCandidateUpper) return false;
    Resume r("InRatio");
    // A ratio test that cannot be made counts the pair as outside.
    const bool outside = r.test("ratio", [&] {
        return SizesOutsideRatio(s.PxCand(i), s.PzCand(j), s.DimRatioMax);
    });
    return !outside;
}

}  // namespace runsteps

namespace {

// Registers WidenRange during static initialisation; CmdDesClick registers it again at the start
// of every run, so each run uses WidenRange even if the registration was changed in between.
const bool kWidenWired = (SetRangeEnlargement(&runsteps::WidenRange), true);

}  // namespace

bool IsCandidate(const DesignState& s, std::int16_t i, std::int16_t j) { return runsteps::InRatio(s, i, j); }

// CandFailCand is compared with 1 only, so any other value, 0 included, counts the candidate as
// safe.
bool IsSafe(const DesignState& s, std::int16_t i, std::int16_t j) {
    return IsCandidate(s, i, j) && s.CandFailCand(i, j) != 1;
}

bool AnySafe(const DesignState& s) {
    bool any = false;
    // Once a safe candidate is seen, any stays true; the rest of the candidates are still visited.
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) { any = any || s.CandFailCand(i, j) != 1; });
    return any;
}

// A copy of the run's constants at the moment of the call, taken partly from the state and partly
// from the publics; later changes to either are not seen by it, and Book is always left null.
RunConstants RunConstantsOf(const DesignState& s) {
    RunConstants k;
    k.DesignCode = gDesignCode;
    k.Fck = s.Fck;
    k.Fy = s.Fy;
    k.FyTie = s.FyTie;
    k.Fcd = s.Fcd;
    k.Fyd = s.Fyd;
    k.Cover = gCover;
    k.DesignPI = gDesignPI;
    k.PedestalLength = gPedestalLength;
    k.RestrainedBarDistance = gRestrainedBarDistance;
    k.CrossTies = gCrossTies;
    k.NodeCount = gNodeCount;
    k.BracingCase = gBracingCase;
    k.StarterBars = gStarterBars;
    k.FootingThickness = gFootingThickness;
    k.FootingBarDia = gFootingBarDia;
    k.FootingBarCover = gFootingBarCover;
    k.BarSpaMin = s.BarSpaMin;
    k.BarSpaMax = s.BarSpaMax;
    k.TieSpaStep = s.TieSpaStep;
    k.TieSpaMax = s.TieSpaMax;
    k.ChartMaxN = s.ChartMaxN;
    k.ChartMaxNTen = s.ChartMaxNTen;
    k.ChartMaxP = s.ChartMaxP;
    k.SteelIncFac1 = s.SteelIncFac1;
    k.SteelIncFac2 = s.SteelIncFac2;
    k.SteelIncFac3 = s.SteelIncFac3;
    k.SteelIncFac4 = s.SteelIncFac4;
    k.SteelIncFac5 = s.SteelIncFac5;
    k.SteelPctMax = s.SteelPctMax;
    k.TieDiaMax = s.TieDiaMax;
    k.RateCon = s.RateCon;
    k.RateSte = s.RateSte;
    k.RateFor = s.RateFor;
    k.Book = nullptr;
    return k;
}

std::string FailureQuestionText(float upperZ, float upperX, std::int32_t nodeNo, std::int32_t lcNo) {
    // Z comes before X in the text: upperZ 600, upperX 450, node 12 and LC 3 give a question about
    // a 600 mm x 450 mm pedestal failing at Node-12 and LC-3.
    return "Even a " + numText(upperZ) + " mm x " + numText(upperX) + " mm pedestal fails for loads at Node-" +
           numText(nodeNo) + " and LC-" + numText(lcNo) + "." + NewLine() + NewLine() +
           "Should I explore sizes exceeding this one?";
}

std::string TooFewMessage(std::int16_t safeCount) {
    // The count is followed by a blank line and kWidenReason, the same reason used for widening
    // the search.
    return "Only " + numText(safeCount) + " safe pedestals have been identified for the specified input!" +
           NewLine() + NewLine() + kWidenReason;
}

std::string CostCountMessage(std::int16_t safeCount) {
    return "Cost calculated for " + numText(safeCount) + " safe pedestals!";
}

std::string EconomicalChoiceMessage(std::int16_t safeCount) {
    return "Most economical size selected from " + numText(safeCount) + " options!";
}

std::string UnavailableSizeMessage(const std::string& pedNumText, std::int16_t safeCount) {
    // pedNumText is printed as given; the count names both how many pedestals are safe and the
    // highest number the user may choose.
    return "Pedestal " + pedNumText + " is not available: only " + numText(safeCount) +
           " safe pedestals have been identified for the specified input!" + NewLine() +
           "Select Eco or a number from 1 to " + numText(safeCount) + " and design again.";
}

// ---- phases 1 to 7 ---------------------------------------------------------------------------

RunNext RunOpening(host::UserForm& matPage, DesignState& s) {
    // Each step below runs inside Resume, so a failing host call is passed over and only the
    // explicit stops end the opening.
    Resume r("cmdDes_Click");
    // Screen updating and alerts go off here and come back on through HostDisplayRestore in
    // CmdDesClick, whichever way the run ends.
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    r.step("DisplayAlerts", [] { engine::hostApp().setDisplayAlerts(false); });
    shell::InitMsg();
    r.step("InpVal", [&] { InpVal(matPage); });
    // InpVal reports problems through gErrorFlag rather than a return value, so the flag is read
    // straight after it.
    if (gErrorFlag == 1) return RunNext::Stop;
    if (RefuseTableWithoutFirstRow()) return RunNext::Stop;

    r.step("ReaProInf", [] { ReaProInf(); });
    // held starts false, so a check that cannot be made lets the run go on.
    bool held = false;
    r.set("ChkDXFFilOpe", held, [] { return shell::ChkDXFFilOpe(gMemberDesignation); });
    if (held) return RunNext::Stop;

    // The node and load-combination counts read here are what SizeDesignState sizes the state for,
    // and what every later loop over the table runs to.
    r.step("GetSupReaCou", [] { shell::GetSupReaCou(gNodeCount, gLoadCombinationCount); });
    r.step("GetColOri", [&] { shell::GetColOri(s.Orientation); });
    r.step("GetDesCod", [] { shell::GetDesCod(gDesignCode); });
    // The US and BS codes are refused with a critical message that moves focus on the page; every
    // other code goes on.
    if (gDesignCode == shell::kDesignCodeUS || gDesignCode == shell::kDesignCodeBS) {
        gErrorFlag = 1;
        gMessageText = Variant(std::string(kRefusedCodeMessage));
        shell::MsgAndFocusNext(&matPage, gMessageText, gMessageCritical);
        return RunNext::Stop;
    }
    // The state is sized for the counted table; more joints or combinations
    // than it can hold refuse the run.
    if (!SizeDesignState(s, gNodeCount, gLoadCombinationCount)) return RunNext::Stop;
    if (RefuseBadTable()) return RunNext::Stop;
    return RunNext::GoOn;
}

// ---- phase 8 ---------------------------------------------------------------------------------

namespace {

void takeSymbols(DesignState& s) {
    ReportSymbols y;
    IniSymStr(y);
    s.SymPi = y.SymPi;
    s.SymSqrt = y.SymSqrt;
    s.SymSup2 = y.SymSup2;
    s.SymSup3 = y.SymSup3;
    s.SymSup4 = y.SymSup4;
    s.SymPhi = y.SymPhi;
    s.SymPhiCap = y.SymPhiCap;
    s.SymAlpha = y.SymAlpha;
    s.SymBeta = y.SymBeta;
    s.SymEta = y.SymEta;
    s.SymLambda = y.SymLambda;
    s.SymOmega = y.SymOmega;
    s.SymEpsilon = y.SymEpsilon;
    s.SymTheta = y.SymTheta;
    s.SymSub0 = y.SymSub0;
    s.SymSub1 = y.SymSub1;
}

// The code constants into the state; a constant the code leaves keeps what
// the state held.
void takeCodeConstants(DesignState& s) {
    CodeConstants c;
    c.MaxPedDimLX = s.MaxPedDimLX;
    c.MaxPedDimLZ = s.MaxPedDimLZ;
    c.MaxCandCount = s.MaxCandCount;
    c.SteelIncFac1 = s.SteelIncFac1;
    c.SteelIncFac2 = s.SteelIncFac2;
    c.SteelIncFac3 = s.SteelIncFac3;
    c.SteelIncFac4 = s.SteelIncFac4;
    c.SteelIncFac5 = s.SteelIncFac5;
    c.ChartMaxN = s.ChartMaxN;
    c.ChartMaxNTen = s.ChartMaxNTen;
    c.ChartMaxP = s.ChartMaxP;
    c.SteelPctMax = s.SteelPctMax;
    c.NoTenFlag = s.NoTenFlag;
    c.TieDiaMax = s.TieDiaMax;
    c.Fcd = s.Fcd;
    c.Fyd = s.Fyd;
    c.RestrainedBarDistance = gRestrainedBarDistance;
    c.DimRatioMax = s.DimRatioMax;
    // SetCodCon is given the design code with the state's Fck and Fy as they stand after the input
    // readers, and fills c in place.
    SetCodCon(CodeConstantsInput{gDesignCode, s.Fck, s.Fy}, c);
    s.MaxPedDimLX = c.MaxPedDimLX;
    s.MaxPedDimLZ = c.MaxPedDimLZ;
    s.MaxCandCount = c.MaxCandCount;
    s.SteelIncFac1 = c.SteelIncFac1;
    s.SteelIncFac2 = c.SteelIncFac2;
    s.SteelIncFac3 = c.SteelIncFac3;
    s.SteelIncFac4 = c.SteelIncFac4;
    s.SteelIncFac5 = c.SteelIncFac5;
    s.ChartMaxN = c.ChartMaxN;
    s.ChartMaxNTen = c.ChartMaxNTen;
    s.ChartMaxP = c.ChartMaxP;
    s.SteelPctMax = c.SteelPctMax;
    s.NoTenFlag = c.NoTenFlag;
    s.TieDiaMax = c.TieDiaMax;
    s.Fcd = c.Fcd;
    s.Fyd = c.Fyd;
    // gRestrainedBarDistance is a public, not a state field, and it is written back as well.
    gRestrainedBarDistance = c.RestrainedBarDistance;
    s.DimRatioMax = c.DimRatioMax;
}

}  // namespace

void CapMinimumDimensions(DesignState& s) {
    Resume r("cmdDes_Click");
    // Only the larger minimum is capped. With MinDimX 300, MinDimZ 900 and DimRatioMax 2, MinDimZ
    // becomes min(600, 900) = 600; when the two are equal the else branch runs and keeps MinDimX
    // whenever DimRatioMax is at least 1.
    if (s.MinDimZ > s.MinDimX)
        r.set("MinDimZ", s.MinDimZ, [&] { return sng(ws::Min({s.MinDimX * s.DimRatioMax, double{s.MinDimZ}})); });
    else
        r.set("MinDimX", s.MinDimX, [&] { return sng(ws::Min({s.MinDimZ * s.DimRatioMax, double{s.MinDimX}})); });
}

void PrepareLoadTable(DesignState& s) {
    Resume r("cmdDes_Click");
    const std::int16_t nJ = gNodeCount, nLC = gLoadCombinationCount;
    // The state's own LcLoop and NodeLoop serve as loop counters, so after this function they are
    // left one past the last combination and node.
    for (s.LcLoop = 1; s.LcLoop <= nLC; ++s.LcLoop) {
        const std::int16_t c = s.LcLoop;
        bool increase = false;
        // increase starts false, so a test that cannot be made gives the plain factor 1 and flag
        // "N". StrIncPct 33 with AllStrIncFlag 1 gives FixS(1.33, 2) = 1.33.
        r.set("StrIncPct", increase, [&] { return s.StrIncPct(c) > 0 && s.AllStrIncFlag == 1; });
        if (increase) {
            r.set("LoadRedFacLC", s.LoadRedFacLC(c), [&] { return FixS(1.0 + s.StrIncPct(c) / 100.0, 2); });
            r.step("StrIncFlagLC", [&] { s.StrIncFlagLC(c) = "Y"; });
        } else {
            r.step("LoadRedFacLC", [&] { s.LoadRedFacLC(c) = 1.0f; });
            r.step("StrIncFlagLC", [&] { s.StrIncFlagLC(c) = "N"; });
        }
    }
    for (s.NodeLoop = 1; s.NodeLoop <= nJ; ++s.NodeLoop) {
        for (s.LcLoop = 1; s.LcLoop <= nLC; ++s.LcLoop) {
            const std::int16_t n = s.NodeLoop, c = s.LcLoop;
            r.step("GetAbsFor", [&] {
                // out starts from the state's current values and all twelve are written back, so
                // any value GetAbsFor does not set comes back unchanged; a failing call writes
                // back nothing.
                LoadReductionInput in{s.FxSel(n, c), s.FySel(n, c), s.FzSel(n, c),
                                      s.MxSel(n, c), s.MySel(n, c), s.MzSel(n, c), s.LoadRedFacLC(c)};
                LoadReduction out{s.FxAbsRea(n, c), s.FyAbsRea(n, c), s.FzAbsRea(n, c), s.MxAbsRea(n, c),
                                  s.MyAbsRea(n, c), s.MzAbsRea(n, c), s.FxRed(n, c), s.FyRed(n, c),
                                  s.FzRed(n, c),    s.MxRed(n, c),    s.MyRed(n, c), s.MzRed(n, c)};
                GetAbsFor(in, out);
                s.FxAbsRea(n, c) = out.FxAbs;
                s.FyAbsRea(n, c) = out.FyAbs;
                s.FzAbsRea(n, c) = out.FzAbs;
                s.MxAbsRea(n, c) = out.MxAbs;
                s.MyAbsRea(n, c) = out.MyAbs;
                s.MzAbsRea(n, c) = out.MzAbs;
                s.FxRed(n, c) = out.FxRed;
                s.FyRed(n, c) = out.FyRed;
                s.FzRed(n, c) = out.FzRed;
                s.MxRed(n, c) = out.MxRed;
                s.MyRed(n, c) = out.MyRed;
                s.MzRed(n, c) = out.MzRed;
            });
        }
    }
    for (s.NodeLoop = 1; s.NodeLoop <= nJ; ++s.NodeLoop) {
        for (s.LcLoop = 1; s.LcLoop <= nLC; ++s.LcLoop) {
            const std::int16_t n = s.NodeLoop, c = s.LcLoop;
            r.step("split", [&] {
                s.FxRedAbs(n, c) = std::fabs(s.FxRed(n, c));
                // The reduced vertical load is split by sign: FyRed 80 gives compression 80 and
                // tension 0, FyRed -120 gives compression 0 and tension 120, and 0 counts as
                // compression.
                const float fy = s.FyRed(n, c);
                s.FyCompRed(n, c) = fy >= 0 ? fy : 0.0f;
                s.FyTenRed(n, c) = fy >= 0 ? 0.0f : std::fabs(fy);
                s.FzRedAbs(n, c) = std::fabs(s.FzRed(n, c));
                s.MxRedAbs(n, c) = std::fabs(s.MxRed(n, c));
                s.MyRedAbs(n, c) = std::fabs(s.MyRed(n, c));
                s.MzRedAbs(n, c) = std::fabs(s.MzRed(n, c));
            });
        }
    }
}

RunNext ReadRunInputs(host::UserForm& matPage, DesignState& s) {
    Resume r("cmdDes_Click");
    // The effective-length inputs are read by the EN reader only for the EU code; every other
    // accepted code takes the IS reader.
    if (gDesignCode == shell::kDesignCodeEU)
        r.step("ReaEffLenEU", [&] { ReaEffLenEU(s); });
    else
        r.step("ReaEffLenIS", [&] { ReaEffLenIS(s); });
    r.step("ReaDesOpt", [&] { ReaDesOpt(s); });
    bool tableRead = true;
    // tableRead starts true, so only a reader that answers false stops the run here.
    r.set("GetAllSupRea", tableRead, [&] { return GetAllSupRea(s); });
    if (!tableRead) return RunNext::Stop;
    r.step("ReaDimInp", [&] { ReaDimInp(s); });
    r.step("ReaMatInp", [&] { ReaMatInp(matPage, s); });
    r.set("Pi", gDesignPI, [] { return ws::Pi(); });
    r.step("IniSymStr", [&] { takeSymbols(s); });
    r.step("SetCodCon", [&] { takeCodeConstants(s); });

    // The run-start checks, then the drawing settings when a drawing is asked.
    if (!ChkDesInp(s)) return RunNext::Stop;
    if (gCADDrawing != 0) {
        // gErrorFlag is cleared first, so only a failure reported by ChkCADSet itself stops the
        // run.
        gErrorFlag = 0;
        r.step("ChkCADSet", [] { forms::cadset::ChkCADSet(); });
        if (gErrorFlag == 1) return RunNext::Stop;
    }
    // The folders of the drawing and the PDF, while the last run's outputs
    // are still there.
    if (RefuseUnwritableOutputs(s)) return RunNext::Stop;

    // The minima are capped before the search range is worked out; CalMaxDim writes back only the
    // upper bounds, taken from the capped minima.
    CapMinimumDimensions(s);
    r.step("GetSeaRanFac", [&] {
        GetSeaRanFac(SearchRangeFactorInput{gNodeCount, gLoadCombinationCount, s.SizeStep}, s.SearchRangeFac);
    });
    r.step("CalMaxDim", [&] {
        SearchBounds b{s.MinDimX, s.UpperDimX, s.MinDimZ, s.UpperDimZ};
        CalMaxDim(SearchLimits{s.SearchRangeFac, s.MaxPedDimLX, s.MaxPedDimLZ}, b);
        s.UpperDimX = b.UpperDimX;
        s.UpperDimZ = b.UpperDimZ;
    });
    r.step("GetBraCas", [] { GetBraCas(gBracingCase); });
    // The load table is prepared last, after every check that can stop the run.
    PrepareLoadTable(s);
    return RunNext::GoOn;
}

// ---- phases 10 and 11 ------------------------------------------------------------------------

void BuildGrid(DesignState& s) {
    Resume r("cmdDes_Click");
    GridInput in;
    in.Bounds = SearchBounds{s.MinDimX, s.UpperDimX, s.MinDimZ, s.UpperDimZ};
    in.SizeStep = s.SizeStep;
    in.EffLenCaseX = s.EffLenCaseX;
    in.EffLenCaseZ = s.EffLenCaseZ;
    in.Lo = gPedestalLength;
    in.MaxCandCount = s.MaxCandCount;
    in.DimRatioMax = s.DimRatioMax;
    CandidateGrid g;
    // The grid starts from the state's current counts and fills in the rest.
    g.CandCountX = s.CandCountX;
    g.CandCountZ = s.CandCountZ;
    BuildCandidateGrid(in, g);
    s.LowerDimXWork = g.LowerDimXWork;
    s.UpperDimXWork = g.UpperDimXWork;
    s.LowerDimZWork = g.LowerDimZWork;
    s.UpperDimZWork = g.UpperDimZWork;
    // Counts from the grid are clamped to 0..kCandidateUpper, so a negative count leaves no
    // candidates and a count that is too large never indexes past the state's arrays.
    const auto held = [](std::int16_t n) {
        return static_cast<std::int16_t>(std::clamp<int>(n, 0, engine::kCandidateUpper));
    };
    s.CandCountX = held(g.CandCountX);
    s.CandCountZ = held(g.CandCountZ);
    s.CandCountZValid = held(g.CandCountZValid);
    for (std::int16_t i = 1; i <= s.CandCountX; ++i) r.step("PxCand", [&] { s.PxCand(i) = g.PxCand[i]; });
    // Sizes along Z are copied up to CandCountZ, but only the first CandCountZValid of them are
    // treated as candidates by the later loops and by InRatio.
    for (std::int16_t j = 1; j <= s.CandCountZ; ++j) {
        r.step("PzCandRaw", [&] { s.PzCandRaw(j) = g.PzCandRaw[j]; });
        r.step("PzCand", [&] { s.PzCand(j) = g.PzCand[j]; });
    }
}

void CandidateLoads(DesignState& s) {
    Resume r("cmdDes_Click");
    // Wall weight: the four inputs are multiplied step by step in single precision and then
    // divided by 1e9; the beam weight is worked in double and narrowed once, so the two round
    // differently.
    const auto wall = [](float den, float len, float thi, float hei) {
        return sng(double{mulS(mulS(mulS(den, len), thi), hei)} / 1e9);
    };
    // With len 3000, wid 300 and dep 450: 25 x 405,000,000 / 1e9 = 10.125.
    const auto beam = [](float len, float wid, float dep) { return sng(25.0 * len * wid * dep / 1e9); };
    r.set("Wwx", s.Wwx, [&] { return wall(s.WallDen, s.WallLenLX, s.WallThiLX, s.WallHeiLX); });
    r.set("Wwz", s.Wwz, [&] { return wall(s.WallDen, s.WallLenLZ, s.WallThiLZ, s.WallHeiLZ); });
    // The totals Ww and Wb are rounded to 2 decimals; Wwx, Wwz, Wbx and Wbz are kept unrounded.
    r.set("Ww", s.Ww, [&] { return FixS(addS(s.Wwx, s.Wwz), 2); });
    r.set("Wbx", s.Wbx, [&] { return beam(s.TieBeamLenLX, s.TieBeamWidLX, s.TieBeamDepLX); });
    r.set("Wbz", s.Wbz, [&] { return beam(s.TieBeamLenLZ, s.TieBeamWidLZ, s.TieBeamDepLZ); });
    r.set("Wb", s.Wb, [&] { return FixS(addS(s.Wbx, s.Wbz), 2); });
    const std::int16_t nJ = gNodeCount, nLC = gLoadCombinationCount;
    // CandIdxX and CandIdxZ are the state's own counters and are left one past the grid's end.
    for (s.CandIdxX = 1; s.CandIdxX <= s.CandCountX; ++s.CandIdxX) {
        for (s.CandIdxZ = 1; s.CandIdxZ <= s.CandCountZValid; ++s.CandIdxZ) {
            const std::int16_t i = s.CandIdxX, j = s.CandIdxZ;
            r.set("WpCand", s.WpCand(i, j),
                  [&] { return sng(25.0 * s.PzCand(j) * s.PxCand(i) * gPedestalLength / 1e9); });
            for (std::int16_t n = 1; n <= nJ; ++n) {
                for (std::int16_t c = 1; c <= nLC; ++c) {
                    r.step("NEd1All", [&] {
                        // The axial load adds the walls, the beams and the candidate's self weight
                        // to the reduced vertical load in single precision: FyRed -50, Ww 5, Wb
                        // 10.13 and Wp 3 give -31.87, which is stored unrounded, as -31.9 in
                        // NEdAll, and as net tension 1.
                        const float ned1 = addS(addS(addS(s.FyRed(n, c), s.Ww), s.Wb), s.WpCand(i, j));
                        s.NEd1All(i, j, n, c) = ned1;
                        s.NEdAll(i, j, n, c) = FixS(ned1, 1);
                        s.NetTenAll(i, j, n, c) = ned1 >= 0 ? 0 : 1;
                    });
                }
            }
        }
    }
}

// ---- the search --------------------------------------------------------------------------------

RunNext SearchSizes(host::UserForm& matPage, DesignState& s) {
    for (;;) {
        // Every pass rebuilds the grid and the loads from the current bounds, so the bounds
        // changed by a widening take effect here without the inputs being read again.
        BuildGrid(s);
        CandidateLoads(s);
        CheckCandidates(s);
        if (!AnySafe(s)) {
            if (FailureQuestion(s) == RunNext::Restart) continue;
            return RunNext::Stop;
        }
        // EndAxialPhase and everything after it are reached only once at least one candidate is
        // safe.
        EndAxialPhase(s);
        TiePass(s);
        const RunNext costed = CostingPass(s);
        if (costed == RunNext::Restart) continue;
        if (costed == RunNext::Stop) return RunNext::Stop;
        const RunNext selected = SelectSize(matPage, s);
        if (selected == RunNext::Restart) continue;
        // Any answer of SelectSize other than Restart, GoOn or Stop, is what the search returns.
        return selected;
    }
}

// ---- the command -------------------------------------------------------------------------------

namespace {

// Screen updating and alerts back on, however the run ends.
struct HostDisplayRestore {
    // Runs on every return from CmdDesClick, the early stops included; each switch sits in its own
    // Resume step, so a failing first call does not keep the second from running.
    ~HostDisplayRestore() {
        Resume r("cmdDes_Click");
        r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(true); });
        r.step("DisplayAlerts", [] { engine::hostApp().setDisplayAlerts(true); });
    }
};

}  // namespace

void CmdDesClick(host::UserForm& matPage, DesignState& s) {
    HostDisplayRestore restore;
    (void)kWidenWired;
    // Registers WidenRange again, so this run always uses it.
    SetRangeEnlargement(&runsteps::WidenRange);
    InvalidateTableCache();
    if (RunOpening(matPage, s) == RunNext::Stop) return;
    if (ReadRunInputs(matPage, s) == RunNext::Stop) return;
    // The last run's outputs go only now, once every check has passed; a
    // widening of the search does not come back here.
    {
        Resume r("cmdDes_Click");
        // This has its own Resume scope, and a failed delete does not keep the search from
        // running.
        r.step("DeleteOutSheets", [] { outputs::DeleteOutSheets(); });
    }
    if (SearchSizes(matPage, s) == RunNext::Stop) return;
    // HandOver comes before publishing, and the published values come before the reports are
    // finished; a failed publish is passed over and FinishDesignRun still runs.
    HandOver(s);
    Resume r("cmdDes_Click");
    r.step("PublishChosenDesign", [&] { PublishChosenDesign(s); });
    // The reports, title blocks, numbers, drawing, schedule, logo and PDF
    // (the echo texts among them, after the echo header).
    r.step("FinishDesignRun", [&] { FinishDesignRun(s); });
}

// Public wrappers that let the set-up steps be run on a state outside the command.
void SymbolsIntoState(DesignState& s) { takeSymbols(s); }
void CodeConstantsIntoState(DesignState& s) { takeCodeConstants(s); }

}  // namespace kb::design
