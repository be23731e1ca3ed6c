// The design state: the one record a design run works on, kept by the
// materials page (one record per live page instance, engine/mat_records.h).
// It holds every design input, the code constants, the reactions of every
// joint and load combination at each stage, the results of every candidate
// size under every load, the quantities and costs of every candidate, the
// chosen size's printed values, the search control and the report symbols.
//
// The fields are declared from the field table engine/design_state_fields.def
// (name, type, shape, unit, rounding, copy source, meaning): 767 fields, 463
// scalars and 304 arrays; engine/design_state_ids.h names them for code made
// from the table.  Fields are read and written by name: state.Fck,
// state.NodeNo(j), state.FxSup(j, l), state.MRdXAll(i, k, j, l).
//
// Scalars start at 0, False (0) or "".  Booleans are 16-bit: True -1,
// False 0.  Loop indices (CandIdxX, CandIdxZ, NodeLoop, LcLoop, NodeIdx,
// LcIdx) and Tmp1..Tmp5 are fields: a procedure called inside a loop reads
// the position from the record.
//
// Arrays are sized per run, for the run's numbers of joints and load
// combinations (ResizeDesignState): candidate indices 0..9 (at most 9
// candidates per direction, index 0 unused), joints 0..nJ, load combinations
// 0..nLC; every element 0 or "" afterwards.  Every index is checked: one out
// of bounds, or any element of an array not yet sized, raises 9 "Subscript
// out of range".  The chart-name arrays of shape A hold each name as a
// two-byte code (VbTextArray4).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/vbarray.h"

namespace kb::engine {

enum class FieldFamily : std::uint8_t { Inputs, Loads, Results, Sizes };
enum class FieldType : std::uint8_t { Single, Double, Int16, Int32, Boolean, Text };
enum class FieldShape : std::uint8_t { Scalar, A, G, S, R, L, J };

// The largest index of a candidate dimension: 9 candidates per direction.
constexpr std::int16_t kCandidateUpper = 9;

namespace detail {

template <FieldType T>
struct ElementOf;
template <>
struct ElementOf<FieldType::Single> {
    using type = float;
};
template <>
struct ElementOf<FieldType::Double> {
    using type = double;
};
template <>
struct ElementOf<FieldType::Int16> {
    using type = std::int16_t;
};
template <>
struct ElementOf<FieldType::Int32> {
    using type = std::int32_t;
};
template <>
struct ElementOf<FieldType::Boolean> {
    using type = std::int16_t;
};
template <>
struct ElementOf<FieldType::Text> {
    using type = std::string;
};

template <FieldType T, FieldShape S>
struct StorageOf {
    using E = typename ElementOf<T>::type;
    using type = std::conditional_t<
        S == FieldShape::Scalar, E,
        std::conditional_t<S == FieldShape::A, VbArray4<E>,
                           std::conditional_t<S == FieldShape::G || S == FieldShape::R, VbArray2<E>, VbArray<E>>>>;
};
template <>
struct StorageOf<FieldType::Text, FieldShape::A> {
    using type = VbTextArray4;
};

}  // namespace detail

struct DesignState {
#define KB_DS_FIELD(fFamily, fName, fType, fShape, fUnit, fDecimals, fDivisor, fCopyOf, fMeaning) \
    typename detail::StorageOf<FieldType::fType, FieldShape::fShape>::type fName{};
#include "engine/design_state_fields.def"
#undef KB_DS_FIELD
};

// One row of the field table.
struct FieldInfo {
    std::string_view name;
    FieldFamily family;
    FieldType type;
    FieldShape shape;
    std::string_view unit;
    std::int8_t decimals;    // -1: not rounded by the report stage
    std::int32_t divisor;    // 1 unless the rounding changes unit
    std::string_view copyOf; // "": no chosen-size copy
};

inline constexpr FieldInfo kDesignStateFields[] = {
#define KB_DS_FIELD(fFamily, fName, fType, fShape, fUnit, fDecimals, fDivisor, fCopyOf, fMeaning) \
    {#fName, FieldFamily::fFamily, FieldType::fType, FieldShape::fShape, fUnit, fDecimals, fDivisor, fCopyOf},
#include "engine/design_state_fields.def"
#undef KB_DS_FIELD
};

// The row of a field; nullptr for a name the table does not hold.
const FieldInfo* FindDesignStateField(std::string_view name);

// Calls f(array, shape) for every array field of the record, in table order.
template <class State, class F>
void ForEachDesignStateArray(State& state, F&& f) {
#define KB_DS_FIELD(fFamily, fName, fType, fShape, fUnit, fDecimals, fDivisor, fCopyOf, fMeaning) \
    if constexpr (FieldShape::fShape != FieldShape::Scalar) f(state.fName, FieldShape::fShape);
#include "engine/design_state_fields.def"
#undef KB_DS_FIELD
}

// Sizes every array for nJ joints and nLC load combinations (both at least
// 0; the caller checks the limits), all elements 0 or "".  All or nothing:
// room for every array is made first, and when that runs out of memory the
// arrays keep their previous bounds and contents and the result is false.
bool ResizeDesignState(DesignState& state, std::int32_t nJ, std::int32_t nLC);

// The joints and load combinations the arrays are sized for; -1 before the
// first sizing.
std::int32_t DesignStateJoints(const DesignState& state);
std::int32_t DesignStateCombinations(const DesignState& state);

// Bytes held by the arrays' elements: the numeric arrays of shape A, the
// chart-name codes of shape A, and every other array (texts counted by
// their string objects, not their characters).
struct DesignStateBytes {
    std::size_t numericA = 0;
    std::size_t textA = 0;
    std::size_t other = 0;
    std::size_t total() const { return numericA + textA + other; }
};
DesignStateBytes MeasureDesignState(const DesignState& state);

// Test hook: called with the byte count before each array grows during
// ResizeDesignState; it may throw std::bad_alloc to simulate running out of
// memory.  Empty by default.
void SetDesignStateAllocationProbe(std::function<void(std::size_t bytes)> probe);

}  // namespace kb::engine
