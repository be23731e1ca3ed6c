// The design command of the materials page: from the press of Design to the
// chosen size and the output sheets made for it.
//
// CmdDesClick runs the phases below in order on the page's design state.
// Each phase is a function of the state (and the publics), so that it can
// be driven on a state set by hand.  Every step continues past failing host
// calls (kb::Resume); only the stops end the run, and every way out of the
// run switches the host's screen updating and alerts back on.
//
//   RunOpening        validation (a reaction table without its first row
//                     refused), the project information, the open-DXF
//                     check, counts, orientation, code (US and BS refused),
//                     the state sized for the table, the table's shape and
//                     values (RefuseBadTable)
//   ReadRunInputs     every input page, the reaction table, pi, symbols, code
//                     constants, the run-start checks, the drawing settings,
//                     the capped minimum dimensions, the search range, the
//                     bracing case, the load-reduction factors and the
//                     reduced loads
//   (then the old outputs are deleted: a run refused by any check above
//   leaves the last run's output sheets as they were)
//   BuildGrid         the candidate sizes from the search bounds
//   CandidateLoads    weights, each candidate's self weight and axial loads
//   CheckCandidates   every candidate against every load
//   FailureQuestion   no candidate passed: the question, or the widening
//   EndAxialPhase     its progress message and StepFlag
//   TiePass           governing load per candidate, spacing limits, ties
//   CostingPass       SafeCount, the quantities, the too-few rule
//   SelectSize        the chosen size, the refilled size list, the governing
//                     compression and tension cases
//   HandOver          the project page shown, the no-tension switch, the
//                     output sheets made, the stress increases
//
// Every widening sends the run back to BuildGrid; the inputs are not read
// again.
#pragma once

#include <cstdint>
#include <string>

#include "design/calc/run_constants.h"
#include "engine/design_state.h"
#include "host/host.h"

namespace kb::design {

// What follows a phase.
enum class RunNext { GoOn, Restart, Stop };

// The whole command.
void CmdDesClick(host::UserForm& matPage, engine::DesignState& s);

RunNext RunOpening(host::UserForm& matPage, engine::DesignState& s);
RunNext ReadRunInputs(host::UserForm& matPage, engine::DesignState& s);
// Steps of ReadRunInputs: the larger minimum dimension capped at
// DimRatioMax times the smaller; the load-reduction factors, the reduced
// and absolute loads and the split of the vertical load.
void CapMinimumDimensions(engine::DesignState& s);
void PrepareLoadTable(engine::DesignState& s);
void BuildGrid(engine::DesignState& s);
void CandidateLoads(engine::DesignState& s);
void CheckCandidates(engine::DesignState& s);
// True when some candidate of the grid is safe.
bool AnySafe(const engine::DesignState& s);
// Restart after a widening; Stop otherwise (the question was asked, or the
// range could not grow).
RunNext FailureQuestion(engine::DesignState& s);
void EndAxialPhase(engine::DesignState& s);
// Steps of TiePass and SelectSize: the tie-spacing limits of a candidate
// by design code; the governing compression and tension cases of the
// chosen candidate and NoTenFlag.
void SetTieSpacingLimits(engine::DesignState& s, std::int16_t i, std::int16_t j);
void GoverningCases(engine::DesignState& s);
void TiePass(engine::DesignState& s);
RunNext CostingPass(engine::DesignState& s);
RunNext SelectSize(host::UserForm& matPage, engine::DesignState& s);
void HandOver(engine::DesignState& s);

// The search from the grid to the chosen size, widening as often as the
// phases ask: GoOn with a size chosen, Stop otherwise.
RunNext SearchSizes(host::UserForm& matPage, engine::DesignState& s);

// Refills the design-options page's size list: "Eco" and 1..count, its
// text the selection as a whole number, or "Eco".  Setting the text raises
// the list's Change.
void FilPedNum(const std::string& selection, std::int16_t count);

// The run's constants for the checks, from the state and the publics.
RunConstants RunConstantsOf(const engine::DesignState& s);

// (i, j) lies in the grid and within DimRatioMax: a candidate.
bool IsCandidate(const engine::DesignState& s, std::int16_t i, std::int16_t j);
// A candidate that has not failed.
bool IsSafe(const engine::DesignState& s, std::int16_t i, std::int16_t j);

// One per-load check at the position of the loop indices (CandIdxX,
// CandIdxZ, NodeLoop, LcLoop), with the state's own inputs and results, as
// the check loop runs it: EN 1992-1-1 nominal curvature, IS 456 additional
// moments, the compression + bending check (EN or IS), the IS tension +
// bending check.
void NominalCurvatureHere(engine::DesignState& s);
void AdditionalMomentsHere(engine::DesignState& s);
void CompressionCheckHere(engine::DesignState& s, bool en);
void TensionCheckHere(engine::DesignState& s);

// The materials page's other public calculations on the state, as the run
// makes them: the arrangement of the two LX faces, or of the two LZ faces,
// at the loop indices with the fields of the state there; the ties and
// shear of every candidate still in play, from the tie spacings the state
// holds; the quantities and cost of the candidate (CandIdxX, CandIdxZ).
void ArrBarFacHere(engine::DesignState& s);
void ArrBarFac2Here(engine::DesignState& s);
void LateralTiesHere(engine::DesignState& s);
void QuantitiesHere(engine::DesignState& s);

// The report symbols and the design code's constants into the state, as the
// run's set-up takes them.
void SymbolsIntoState(engine::DesignState& s);
void CodeConstantsIntoState(engine::DesignState& s);

// Asked before each per-load check with the stage's name ("nominal
// curvature", "capacity EN", "additional moments", "capacity IS",
// "tension") and the state at the position of the loop indices: true when
// something else has done the check in its place.  The build's own
// definition (check_seam.cpp) always answers false; the test program
// defines its own, with stand-ins that record the calls.
bool CheckByStandIn(const char* call, engine::DesignState& s);
// True when the test program has set stand-ins (the build's own answer is
// false): the loop then keeps the state up to date at every step, for them
// to see.
bool CheckStandInsSet();

// The most repetitions of the EN second-order and capacity pair for one
// load before the load fails.
inline constexpr int kEnRecheckCap = 200;

// Texts of the run.
inline constexpr const char* kRefusedCodeMessage = "Selected design code is not supported!";
inline constexpr const char* kAxialDoneMessage = "Designed for axial forces & moments!";
inline constexpr const char* kShearDoneMessage = "Designed for shear!";
inline constexpr const char* kWidenReason =
    "Hence, increasing upper limits of dimensions to widen the search for the most cost-effective size.";
inline constexpr const char* kUpperCornerMessage =
    "The cost-effective pedestal in selected range includes both upper dimensions!";
inline constexpr const char* kUserSizeMessage = "User-specified pedestal selected!";
std::string FailureQuestionText(float upperZ, float upperX, std::int32_t nodeNo, std::int32_t lcNo);
std::string TooFewMessage(std::int16_t safeCount);
std::string CostCountMessage(std::int16_t safeCount);
std::string EconomicalChoiceMessage(std::int16_t safeCount);
std::string UnavailableSizeMessage(const std::string& pedNumText, std::int16_t safeCount);

}  // namespace kb::design
