// Entries of the materials page's public procedures, from a typed function:
//
//   KB_PROC(fmMat_SetThrFla, kb::exports::pageProc<kb::design::SetThrFla>)
//   KB_FUNC(fmMat_CalIntTer, kb::exports::pageFunc<kb::design::CalIntTer>)
//
// args[0] is the page instance; an entry whose page has no live record does
// nothing (a function returns Empty).  A function whose first parameter is
// the design state gets the page's record there.  The further arguments
// follow in the function's order, each converted to its parameter's type
// (16- and 32-bit integers, Single, Double, String, Variant); those the
// function takes by non-const reference come back in place, in that type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/convert.h"
#include "core/error.h"
#include "core/value.h"
#include "engine/design_state.h"
#include "engine/mat_records.h"
#include "exports/entry.h"

namespace kb::exports {

// An argument converted to a parameter's type.
template <class T>
T ArgAs(const Variant& v) {
    if constexpr (std::is_same_v<T, std::int16_t>) return CInt(v);
    else if constexpr (std::is_same_v<T, std::int32_t>) return CLng(v);
    else if constexpr (std::is_same_v<T, float>) return CSng(v);
    else if constexpr (std::is_same_v<T, double>) return CDbl(v);
    else if constexpr (std::is_same_v<T, std::string>) return CStr(v);
    else {
        static_assert(std::is_same_v<T, Variant>, "an argument type the entries do not convert");
        return v;
    }
}

namespace page_procedures_detail {

template <class P>
constexpr bool kWrittenBack = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

template <class P>
constexpr bool kIsState = std::is_same_v<std::remove_cvref_t<P>, engine::DesignState>;

// Calls f with the arguments from position 1 on, converted to P...; the
// by-reference ones come back in place.
template <class R, class... P, class F, std::size_t... I>
Variant convertAndCall(Args& a, F&& f, std::index_sequence<I...>) {
    std::tuple<std::remove_cvref_t<P>...> values{ArgAs<std::remove_cvref_t<P>>(a[static_cast<std::int32_t>(I + 1)])...};
    Variant result;
    if constexpr (std::is_void_v<R>)
        f(std::get<I>(values)...);
    else
        result = Variant(f(std::get<I>(values)...));
    (
        [&] {
            if constexpr (kWrittenBack<P>) a[static_cast<std::int32_t>(I + 1)] = Variant(std::get<I>(values));
        }(),
        ...);
    return result;
}

template <class R, class... P>
Variant callOn(R (*fn)(P...), Args& a, engine::DesignState&) {
    return convertAndCall<R, P...>(a, fn, std::index_sequence_for<P...>{});
}

// A function that takes the design state first gets the page's record.
template <class R, class S, class... P>
    requires kIsState<S>
Variant callOn(R (*fn)(S, P...), Args& a, engine::DesignState& state) {
    return convertAndCall<R, P...>(
        a, [&](auto&... v) -> R { return fn(state, v...); }, std::index_sequence_for<P...>{});
}

template <class Fn>
Variant call(Fn fn, Args& a) {
    if (!a.has(0) || !a[0].isObject()) return Variant();
    std::shared_ptr<engine::DesignState> record = engine::FindMatRecord(a[0].objectValue());
    if (!record) return Variant();
    return callOn(fn, a, *record);
}

}  // namespace page_procedures_detail

template <auto Fn>
void pageProc(Args& a) {
    page_procedures_detail::call(Fn, a);
}

template <auto Fn>
Variant pageFunc(Args& a) {
    return page_procedures_detail::call(Fn, a);
}

}  // namespace kb::exports
