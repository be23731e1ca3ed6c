/*
 * Looks up, sizes and measures the design state. ResizeDesignState makes two passes over the array
 * fields through ForEachDesignStateArray. The first pass reserves the element count that
 * elementsFor gives for each shape, and it returns false on an allocation failure before any
 * bounds change. The second pass, createFor, gives each array its bounds. The allocation probe is
 * consulted before each reservation that must grow, so tests can inject a failure. Joint and
 * combination counts are read back from the upper bounds of NodeNo and LcNo. MeasureDesignState
 * sums array capacities into three totals.
 */
#include "engine/design_state.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace kb::engine {

namespace {

// A function-local static, so the probe exists on first use whatever the start-up order; it stays
// empty until SetDesignStateAllocationProbe stores one.
std::function<void(std::size_t)>& allocationProbe() {
    static std::function<void(std::size_t)> probe;
    return probe;
}

// The bounds of each shape for a sizing.
struct Bounds {
    std::int32_t nJ, nLC;
};

// Each dimension counts upper bound + 1, because indices start at 0. With nJ = 3 and nLC = 2, an A
// array holds 10*10*4*3 = 1200 elements, an R array 4*3 = 12 and a G array 100. Scalar gives 0,
// but ForEachDesignStateArray never passes a scalar.
std::size_t elementsFor(FieldShape shape, Bounds b) {
    const std::size_t cand = kCandidateUpper + 1;
    const std::size_t joints = static_cast<std::size_t>(b.nJ) + 1;
    const std::size_t combos = static_cast<std::size_t>(b.nLC) + 1;
    switch (shape) {
        case FieldShape::A: return cand * cand * joints * combos;
        case FieldShape::G: return cand * cand;
        case FieldShape::S: return cand;
        case FieldShape::R: return joints * combos;
        case FieldShape::L: return combos;
        case FieldShape::J: return joints;
        case FieldShape::Scalar: break;
    }
    return 0;
}

// The shape is known only at run time, so every branch must compile for every array type. The
// requires checks keep only the create call whose rank the type supports.
template <class Array>
void createFor(Array& a, FieldShape shape, Bounds b) {
    switch (shape) {
        case FieldShape::A:
            if constexpr (requires { a.create(0, 0, 0, 0); }) a.create(kCandidateUpper, kCandidateUpper, b.nJ, b.nLC);
            break;
        case FieldShape::G:
        case FieldShape::R:
            if constexpr (requires { a.create(0, 0); }) {
                if (shape == FieldShape::G)
                    a.create(kCandidateUpper, kCandidateUpper);
                else
                    a.create(b.nJ, b.nLC);
            }
            break;
        case FieldShape::S:
        case FieldShape::L:
        case FieldShape::J:
            if constexpr (requires { a.create(0); })
                a.create(shape == FieldShape::S ? kCandidateUpper : shape == FieldShape::L ? b.nLC : b.nJ);
            break;
        case FieldShape::Scalar: break;
    }
}

}  // namespace

// A linear scan of the table that returns the first row whose name matches.
const FieldInfo* FindDesignStateField(std::string_view name) {
    for (const FieldInfo& f : kDesignStateFields)
        if (f.name == name) return &f;
    return nullptr;
}

bool ResizeDesignState(DesignState& state, std::int32_t nJ, std::int32_t nLC) {
    // Negative bounds throw rather than return false; false is kept for running out of memory.
    if (nJ < 0 || nLC < 0) throw std::invalid_argument("negative design-state bounds");
    const Bounds b{nJ, nLC};
    // Room first: the only step that can run out of memory.  A failure here
    // leaves every array's bounds and contents as they were.
    try {
        ForEachDesignStateArray(state, [&](auto& a, FieldShape shape) {
            const std::size_t count = elementsFor(shape, b);
            // Bytes needed for the new size. For example, 1200 elements at 4 bytes each give 4800,
            // compared below with what the array already holds.
            const std::size_t bytes = count * std::decay_t<decltype(a)>::kElementBytes;
            // The probe sees only arrays that must grow, and it runs before reserve, so a throwing
            // probe leaves that array untouched.
            if (bytes > a.capacityBytes() && allocationProbe()) allocationProbe()(bytes);
            a.reserve(count);
        });
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    // Reached only after every reservation succeeded; gives each array its bounds for this run.
    ForEachDesignStateArray(state, [&](auto& a, FieldShape shape) { createFor(a, shape, b); });
    return true;
}

std::int32_t DesignStateJoints(const DesignState& state) {
    // The answer follows NodeNo's sizing; before the first resize NodeNo does not exist, so -1.
    return state.NodeNo.exists() ? state.NodeNo.upper() : -1;
}

std::int32_t DesignStateCombinations(const DesignState& state) {
    return state.LcNo.exists() ? state.LcNo.upper() : -1;
}

DesignStateBytes MeasureDesignState(const DesignState& state) {
    DesignStateBytes out;
    ForEachDesignStateArray(state, [&](const auto& a, FieldShape shape) {
        using A = std::decay_t<decltype(a)>;
        // Non-A shapes go to other. Among A shapes, the chart-name text type goes to textA, chosen
        // at compile time, and every numeric A type goes to numericA.
        if (shape != FieldShape::A)
            out.other += a.capacityBytes();
        else if constexpr (std::is_same_v<A, VbTextArray4>)
            out.textA += a.capacityBytes();
        else
            out.numericA += a.capacityBytes();
    });
    return out;
}

void SetDesignStateAllocationProbe(std::function<void(std::size_t bytes)> probe) {
    // Replaces any earlier probe; storing an empty function turns probing off.
    allocationProbe() = std::move(probe);
}

}  // namespace kb::engine
