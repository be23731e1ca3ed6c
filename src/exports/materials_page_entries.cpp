// Entries of the materials page fmMat: its life-cycle events, its two
// bill-of-quantities options, and its public procedures of the design run's
// reading stage and ends (the readers, the reaction table, the input checks,
// the failed-size hand-back and the chosen-row marking).
//
// args[0] is the page instance; its design state is found from it, and an
// entry whose page has no live record does nothing (Initialize creates it).
// The procedures' further arguments follow in their order, by reference,
// and come back in place.  A reader called with the page alone reads into
// the design state and the publics, as the design run binds it.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "core/convert.h"
#include "core/error.h"
#include "design/run/input_readers.h"
#include "design/run/mat_page.h"
#include "design/run/mat_validation.h"
#include "design/run/reaction_reader.h"
#include "design/run/run_ends.h"
#include "design/run/run_start_checks.h"
#include "engine/mat_records.h"
#include "engine/publics.h"
#include "exports/entry.h"
#include "exports/page_procedures.h"

namespace kb::exports {

namespace {

using engine::DesignState;

host::UserForm* matPageArg(Args& a) {
    if (!a[0].isObject()) raise(err::TypeMismatch);
    return dynamic_cast<host::UserForm*>(a[0].objectValue());
}

// The page's live record, or nullptr.
std::shared_ptr<DesignState> recordOf(Args& a) {
    if (!a.has(0) || !a[0].isObject()) return nullptr;
    return engine::FindMatRecord(a[0].objectValue());
}

using Slot = std::variant<std::int16_t, std::int32_t, float, double, std::string, Variant>;

// Points every target at a slot holding argument first, first + 1, ... in
// the targets' order, runs call, and writes the slots back.
template <class Targets, class Call>
void callWithArgs(Args& a, std::int32_t first, Targets t, Call call) {
    std::deque<Slot> slots;
    std::int32_t i = first;
    t.forEach([&](auto*& p) {
        using T = std::remove_cvref_t<decltype(*p)>;
        slots.emplace_back(std::in_place_type<T>, ArgAs<T>(a[i++]));
        p = &std::get<T>(slots.back());
    });
    call(t);
    i = first;
    t.forEach([&](auto*& p) { a[i++] = Variant(*p); });
}

// As callWithArgs; with the page alone, the targets as bound.
template <class Targets, class Call>
void callBound(Args& a, Targets bound, Call call) {
    if (a.count() <= 1)
        call(bound);
    else
        callWithArgs(a, 1, bound, call);
}

// ---- life cycle and options --------------------------------------------------------
void userFormInitialize(Args& a) {
    if (host::UserForm* page = matPageArg(a)) design::MatUserFormInitialize(*page);
}

void userFormQueryClose(Args& a) {
    if (!recordOf(a)) return;
    std::int16_t cancel = CInt(a[1]);
    std::int16_t closeMode = CInt(a[2]);
    design::MatUserFormQueryClose(cancel, closeMode);
    a[1] = Variant(cancel);
    a[2] = Variant(closeMode);
}

void userFormTerminate(Args& a) {
    if (!recordOf(a)) return;
    if (host::UserForm* page = matPageArg(a)) design::MatUserFormTerminate(*page);
}

// A procedure of the page that needs only the page.
template <void (*Procedure)(host::UserForm&)>
void onMatPage(Args& a) {
    auto record = recordOf(a);
    if (!record) return;
    if (host::UserForm* page = matPageArg(a)) Procedure(*page);
}

// ---- readers ---------------------------------------------------------------------------
void reaProInf(Args& a) {
    if (!recordOf(a)) return;
    callBound(a, design::ProjectInfoTargets::Publics(), [](const auto& t) { design::ReaProInf(t); });
}

void reaMatInp(Args& a) {
    auto s = recordOf(a);
    if (!s) return;
    host::UserForm* page = matPageArg(a);
    if (page == nullptr) return;
    callBound(a, design::MaterialTargets::Of(*s), [page](const auto& t) { design::ReaMatInp(*page, t); });
}

// A reader of another page, bound as the design run binds it.
template <class Targets, void (*Read)(const Targets&)>
void stateReader(Args& a) {
    auto s = recordOf(a);
    if (!s) return;
    callBound(a, Targets::Of(*s), [](const Targets& t) { Read(t); });
}
constexpr Proc reaDesOpt = stateReader<design::DesignOptionTargets, design::ReaDesOpt>;
constexpr Proc reaDimInp = stateReader<design::DimensionTargets, design::ReaDimInp>;
constexpr Proc reaEffLenEU = stateReader<design::EffectiveLengthTargets, design::ReaEffLenEU>;
constexpr Proc reaEffLenIS = stateReader<design::EffectiveLengthTargets, design::ReaEffLenIS>;

// ---- reactions --------------------------------------------------------------------------
// GetSupReaVal(page, j, l, nLC, joint number, combination number, Fx, Fy, Fz,
// Mx, My, Mz, stress increase).
void getSupReaVal(Args& a) {
    if (!recordOf(a)) return;
    const std::int16_t j = CInt(a[1]);
    const std::int16_t l = CInt(a[2]);
    const std::int16_t nLC = CInt(a[3]);
    callWithArgs(a, 4, design::ReactionRowTargets{}, [&](const auto& t) { design::GetSupReaVal(j, l, nLC, t); });
}

void mapLoaAxe(Args& a) {
    if (!recordOf(a)) return;
    callWithArgs(a, 1, design::AxisMapTargets{}, [](const auto& t) { design::MapLoaAxe(t); });
}

void filLoaCom(Args& a) {
    if (!recordOf(a)) return;
    callWithArgs(a, 1, design::LoadFilterTargets{}, [](const auto& t) { design::FilLoaCom(t); });
}

void getAllSupRea(Args& a) {
    if (auto s = recordOf(a)) design::GetAllSupRea(*s);
}

// ---- run-start checks -------------------------------------------------------------------
// SizeDesignState(page[, nJ, nLC]); with the page alone, the counted table.
void sizeDesignState(Args& a) {
    auto s = recordOf(a);
    if (!s) return;
    const std::int16_t nJ = a.count() > 1 ? CInt(a[1]) : gNodeCount;
    const std::int16_t nLC = a.count() > 2 ? CInt(a[2]) : gLoadCombinationCount;
    design::SizeDesignState(*s, nJ, nLC);
}

void chkDesInp(Args& a) {
    if (auto s = recordOf(a)) design::ChkDesInp(*s);
}

// ---- run ends -------------------------------------------------------------------------------
struct RetDimInpTargets {
    Variant* message;
    Variant* style;
    std::int16_t* failNodeIdx;
    std::int16_t* failLcIdx;
    std::int16_t* nodeCount;
    std::int16_t* lcCount;
    std::int16_t* rangeFlag;
    template <class F>
    void forEach(F&& f) {
        f(message), f(style), f(failNodeIdx), f(failLcIdx), f(nodeCount), f(lcCount), f(rangeFlag);
    }
};

void retDimInp(Args& a) {
    auto s = recordOf(a);
    if (!s) return;
    const RetDimInpTargets bound{&gMessageText, &gMessageQuestionYesNoCancel, &s->FailNodeIdx, &s->FailLcIdx,
                                 &gNodeCount,   &gLoadCombinationCount,       &s->FailMark};
    callBound(a, bound, [&](const RetDimInpTargets& t) {
        design::RetDimInp(*s, *t.message, *t.style, *t.failNodeIdx, *t.failLcIdx, *t.nodeCount, *t.lcCount,
                          *t.rangeFlag);
    });
}

struct MarEcoRowTargets {
    std::string* sheetName;
    std::string* sizeChoice;
    std::int16_t* ecoRow;
    template <class F>
    void forEach(F&& f) {
        f(sheetName), f(sizeChoice), f(ecoRow);
    }
};

void marEcoRow(Args& a) {
    auto s = recordOf(a);
    if (!s) return;
    callBound(a, MarEcoRowTargets{&gSheetName, &s->PedNumText, &s->EcoRow}, [&](const MarEcoRowTargets& t) {
        design::MarEcoRow(*s, *t.sheetName, *t.sizeChoice, *t.ecoRow);
    });
}

}  // namespace

}  // namespace kb::exports

KB_PROC(fmMat_UserForm_Initialize, kb::exports::userFormInitialize)
KB_PROC(fmMat_UserForm_QueryClose, kb::exports::userFormQueryClose)
KB_PROC(fmMat_UserForm_Terminate, kb::exports::userFormTerminate)
KB_PROC(fmMat_optProBOQ_Click, kb::exports::onMatPage<kb::design::OptProBOQClick>)
KB_PROC(fmMat_optSkiBOQ_Click, kb::exports::onMatPage<kb::design::OptSkiBOQClick>)
KB_PROC(fmMat_SetProBOQ, kb::exports::onMatPage<kb::design::SetProBOQ>)
KB_PROC(fmMat_SetSkiBOQ, kb::exports::onMatPage<kb::design::SetSkiBOQ>)
KB_PROC(fmMat_InpVal, kb::exports::onMatPage<kb::design::InpVal>)
KB_PROC(fmMat_ReaProInf, kb::exports::reaProInf)
KB_PROC(fmMat_ReaMatInp, kb::exports::reaMatInp)
KB_PROC(fmMat_ReaDesOpt, kb::exports::reaDesOpt)
KB_PROC(fmMat_ReaDimInp, kb::exports::reaDimInp)
KB_PROC(fmMat_ReaEffLenEU, kb::exports::reaEffLenEU)
KB_PROC(fmMat_ReaEffLenIS, kb::exports::reaEffLenIS)
KB_PROC(fmMat_GetSupReaVal, kb::exports::getSupReaVal)
KB_PROC(fmMat_MapLoaAxe, kb::exports::mapLoaAxe)
KB_PROC(fmMat_FilLoaCom, kb::exports::filLoaCom)
KB_PROC(fmMat_GetAllSupRea, kb::exports::getAllSupRea)
KB_PROC(fmMat_SizeDesignState, kb::exports::sizeDesignState)
KB_PROC(fmMat_ChkDesInp, kb::exports::chkDesInp)
KB_PROC(fmMat_RetDimInp, kb::exports::retDimInp)
KB_PROC(fmMat_MarEcoRow, kb::exports::marEcoRow)
