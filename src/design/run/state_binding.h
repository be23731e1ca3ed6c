// Copies between a calculation's record and the design state, made from the
// field table: a record's binding lists its pairs once,
//
//   KB_BIND(member, Field);   // the record's member, the state's field
//
// in a function of (DesignState& s, At p, Record& o, F f); f is Load (the
// state into the record) or Store (the record into the state).  Each field
// is read at the shape the table gives it, so a binding states no index.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/vbarray.h"
#include "engine/design_state.h"
#include "engine/design_state_ids.h"

namespace kb::design {

struct Load {
    template <class A, class B>
    void operator()(A& a, B&& b) const {
        a = static_cast<A>(b);
    }
};
struct Store {
    template <class A, class B>
    void operator()(const A& a, B&& b) const {
        if constexpr (std::is_arithmetic_v<A> && std::is_same_v<A, std::remove_cvref_t<B>>) {
            if (std::memcmp(&a, &b, sizeof a) == 0) return;
        }
        b = a;
    }
};

// The candidate and load a step works on, and the places of its elements:
// q in the per-load arrays, g in the per-candidate arrays and r in the
// per-reaction-row arrays (the arrays of each shape sized together).
struct At {
    std::int16_t i, j, n, c;
    VbPlace4 q;
    VbPlace2 g, r;
};

inline At at(const engine::DesignState& s, std::int16_t i, std::int16_t j, std::int16_t n, std::int16_t c) {
    return At{i, j, n, c, s.SectFailAll.position(i, j, n, c), s.CandFailCand.place(i, j), s.MbXRea.place(n, c)};
}

// The candidate alone, for a binding of per-candidate fields.
inline At atCandidate(const engine::DesignState& s, std::int16_t i, std::int16_t j) {
    return At{i, j, 0, 0, VbPlace4{}, s.CandFailCand.place(i, j), s.MbXRea.place(0, 0)};
}

// Field F's element for a position, at the shape the field table gives it:
// per load (A) at the position's place in the per-load arrays, per
// candidate (G), per reaction row (R), or the field itself (a scalar).
template <engine::FieldId F>
[[gnu::always_inline]] inline decltype(auto) StateElement(engine::DesignState& s, const At& p) {
    auto& field = s.*engine::FieldMember<F>::ptr;
    constexpr engine::FieldShape shape = engine::FieldRow(F).shape;
    if constexpr (shape == engine::FieldShape::Scalar) {
        return (field);
    } else if constexpr (shape == engine::FieldShape::A) {
        return field.at(p.q);
    } else if constexpr (shape == engine::FieldShape::G) {
        return field.at(p.g);
    } else {
        static_assert(shape == engine::FieldShape::R, "a record binds fields of shapes A, G and R, and scalars");
        return field.at(p.r);
    }
}

}  // namespace kb::design

#define KB_BIND(member, field) f(o.member, ::kb::design::StateElement<::kb::engine::FieldId::field>(s, p))
