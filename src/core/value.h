// The variant value as the host language has it: Empty, Null, Boolean,
// 16-bit Integer, 32-bit Long, Single, Double, String, Error value and an
// object reference.  Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace kb {

// Type numbers as the host language's VarType reports them.
enum class VarType : std::uint8_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
};

// Base of every host object a variant can refer to (sheets, ranges,
// controls, forms, ...).  The host owns them; a variant only points.
class Object {
public:
    virtual ~Object() = default;
    // The host language's TypeName of the object ("Worksheet", "TextBox", ...).
    virtual std::string typeName() const = 0;
};

// True and False as the host language stores them in 16-bit integers.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

// Error values a cell or a function can hold.
constexpr std::int32_t kErrValue = 2015;  // #VALUE!
constexpr std::int32_t kErrNA = 2042;     // #N/A
constexpr std::int32_t kErrDiv0 = 2007;   // #DIV/0!

class Variant {
public:
    Variant() = default;  // Empty
    Variant(bool b) : t_(VarType::Boolean), i_(b ? 1 : 0) {}
    Variant(std::int16_t v) : t_(VarType::Integer), i_(v) {}
    Variant(std::int32_t v) : t_(VarType::Long), i_(v) {}
    Variant(float v) : t_(VarType::Single), f_(v) {}
    Variant(double v) : t_(VarType::Double), d_(v) {}
    Variant(std::string s) : t_(VarType::String), s_(std::move(s)) {}
    Variant(const char* s) : t_(VarType::String), s_(s) {}
    Variant(Object* o) : t_(VarType::Object), o_(o) {}

    static Variant null() {
        Variant v;
        v.t_ = VarType::Null;
        return v;
    }
    static Variant error(std::int32_t code) {
        Variant v;
        v.t_ = VarType::Error;
        v.i_ = code;
        return v;
    }

    VarType type() const { return t_; }
    bool isEmpty() const { return t_ == VarType::Empty; }
    bool isNull() const { return t_ == VarType::Null; }
    bool isString() const { return t_ == VarType::String; }
    bool isError() const { return t_ == VarType::Error; }
    bool isObject() const { return t_ == VarType::Object; }
    bool isBoolean() const { return t_ == VarType::Boolean; }
    // Integer, Long, Single or Double (Boolean is not counted as a number here).
    bool isNumber() const {
        return t_ == VarType::Integer || t_ == VarType::Long || t_ == VarType::Single ||
               t_ == VarType::Double;
    }

    // Raw reads: valid only for the matching type.
    bool boolValue() const { return i_ != 0; }
    std::int16_t intValue() const { return static_cast<std::int16_t>(i_); }
    std::int32_t longValue() const { return i_; }
    float singleValue() const { return f_; }
    double doubleValue() const { return d_; }
    const std::string& stringValue() const { return s_; }
    std::int32_t errorCode() const { return i_; }
    Object* objectValue() const { return o_; }

    // Numeric value of Boolean/Integer/Long/Single/Double (Boolean True is -1);
    // Empty is 0, Null raises 94, a String, Error or Object raises 13.
    double numberValue() const;

    // Same type and same content (no conversion).  For tests and containers;
    // language comparison is compare()/equals() in convert.h.
    bool identical(const Variant& o) const;

private:
    VarType t_ = VarType::Empty;
    std::int32_t i_ = 0;
    float f_ = 0.0f;
    double d_ = 0.0;
    std::string s_;
    Object* o_ = nullptr;
};

}  // namespace kb
