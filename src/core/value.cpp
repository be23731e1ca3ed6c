/*
 * Turns a variant into a double for arithmetic, and tests two variants for the same type and raw
 * content without converting one to the other.
 */
#include "core/value.h"

#include "core/error.h"

namespace kb {

double Variant::numberValue() const {
    switch (t_) {
        case VarType::Empty: return 0.0;
        // A stored nonzero Boolean reads as kTrue, so True + 1 gives 0 and False gives 0.
        case VarType::Boolean: return i_ != 0 ? kTrue : kFalse;
        case VarType::Integer:
        case VarType::Long: return i_;
        case VarType::Single: return f_;
        case VarType::Double: return d_;
        case VarType::Null: raise(err::InvalidUseOfNull);
        default: raise(err::TypeMismatch);
    }
}

// Single 1 and Double 1 differ here because the types differ.
bool Variant::identical(const Variant& o) const {
    if (t_ != o.t_) return false;
    switch (t_) {
        case VarType::Single: return f_ == o.f_;
        case VarType::Double: return d_ == o.d_;
        case VarType::String: return s_ == o.s_;
        case VarType::Object: return o_ == o.o_;
        default: return i_ == o.i_;  // Empty and Null keep 0 here
    }
}

}  // namespace kb
