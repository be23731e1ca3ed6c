// The fields of the design state by identity, for code made from the field
// table (engine/design_state_fields.def) rather than written out per field:
//
//   FieldId::MRdX                    the field, one enumerator per row
//   FieldRow(FieldId::MRdX)          its row: type, shape, decimals, divisor,
//                                    copyOf ({3, 1, "MRdXAll"} for MRdX)
//   FieldMember<FieldId::MRdX>::ptr  the member it is (&DesignState::MRdX)
//   FieldValue<FieldId::MRdX>        its type (float)
//   CopySource(FieldId::MRdX)        the field its chosen-size value is
//                                    copied from (FieldId::MRdXAll)
//
// All of it is worked out while compiling: a copyOf that names no field, or
// asking for the source of a field that is no copy, does not compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/design_state.h"

namespace kb::engine {

enum class FieldId : std::uint16_t {
#define KB_DS_FIELD(fFamily, fName, fType, fShape, fUnit, fDecimals, fDivisor, fCopyOf, fMeaning) fName,
#include "engine/design_state_fields.def"
#undef KB_DS_FIELD
};

constexpr const FieldInfo& FieldRow(FieldId id) { return kDesignStateFields[static_cast<std::size_t>(id)]; }

// The field of a name; a name the table does not hold stops the compilation
// (the throw is not a constant expression).
constexpr FieldId FieldIdOf(std::string_view name) {
    for (std::size_t n = 0; n < std::size(kDesignStateFields); ++n)
        if (kDesignStateFields[n].name == name) return static_cast<FieldId>(n);
    throw "no field of that name in the design state";
}

constexpr FieldId CopySource(FieldId id) {
    if (FieldRow(id).copyOf.empty()) throw "the field is no copy";
    return FieldIdOf(FieldRow(id).copyOf);
}

template <FieldId Id>
struct FieldMember;
#define KB_DS_FIELD(fFamily, fName, fType, fShape, fUnit, fDecimals, fDivisor, fCopyOf, fMeaning) \
    template <>                                                                                   \
    struct FieldMember<FieldId::fName> {                                                          \
        static constexpr auto ptr = &DesignState::fName;                                          \
    };
#include "engine/design_state_fields.def"
#undef KB_DS_FIELD

// The type of a field: float, VbArray2<float>, std::string...
template <FieldId Id>
using FieldValue = std::remove_cvref_t<decltype(std::declval<DesignState&>().*FieldMember<Id>::ptr)>;

}  // namespace kb::engine
