// Conversions, comparisons and text functions of the host language.
// The locale is fixed: "." is the decimal separator, "," the thousands
// separator, in every conversion.
#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"

namespace kb {

// ---- comparison ---------------------------------------------------------
// Compares as the language's "=" / "<" do on two variants: Empty equals 0 and
// ""; a number against a numeric text compares numerically; a number against
// a non-numeric text raises 13; a Null operand raises 94; an Error value
// raises 13.  Texts compare binary (case-sensitive).
// Returns <0, 0, >0.
int compare(const Variant& a, const Variant& b);
bool equals(const Variant& a, const Variant& b);

// ---- conversions (raise HostError on failure) ---------------------------
// CInt/CLng: round half to even; out of range raises 6; texts accepted as
// CDbl accepts them; Empty is 0; Null raises 94.
std::int16_t CInt(const Variant& v);
// CInt of a number, with no Variant formed.
std::int16_t CIntOfAnyNumber(double x);
// The same, inline for the whole counts the design steps form: below 2^15
// in magnitude, adding and taking away 2^52 rounds to the whole number,
// halves to even, as the conversion does (the default rounding mode).
[[gnu::always_inline]] inline std::int16_t CIntOf(double x) {
    if (x > -32767.0 && x < 32767.0) {
        constexpr double kShift = 4503599627370496.0;  // 2^52
        const double r = x < 0 ? -((kShift - x) - kShift) : (x + kShift) - kShift;
        return static_cast<std::int16_t>(r);
    }
    return CIntOfAnyNumber(x);
}
std::int32_t CLng(const Variant& v);
// CSng/CDbl: texts with leading/trailing blanks and "," group separators,
// "." decimal, optional sign and exponent; "" raises 13; Null raises 94;
// Empty is 0; True is -1.  CSng raises 6 beyond the float range.
float CSng(const Variant& v);
double CDbl(const Variant& v);
// CBool: numbers (non-zero is True), "True"/"False" in any case, numeric
// texts; other texts raise 13; Null raises 94.
bool CBool(const Variant& v);
// CStr: the default text form: numbers as numText, Boolean "True"/"False",
// Empty "", Error "Error 2015"; Null raises 94.
std::string CStr(const Variant& v);

// True when the text reads as a number under CDbl's rules (IsNumeric).
bool isNumericText(const std::string& s);
// The language's IsNumeric on a variant (Empty counts as numeric).
bool IsNumeric(const Variant& v);
// True when every "," of the text groups thousands as a typed cell entry
// does: only in the whole part of the number, after one to three leading
// digits, each followed by exactly three digits ("1,000", "-12,345.5").
// A text without a comma passes; "0,2", "1,5", "667,35", ",5", "1,0000" and
// "1.5,0" do not.  Says nothing about the rest of the text.
bool CommasGroupThousands(const std::string& s);

// ---- default number-to-text form ----------------------------------------
// No thousands separator, no trailing zeros, negative zero prints "0".
// Single: up to 7 significant digits, exponent form below 1E-4 or from 1E7.
// Double: up to 15 significant digits, exponent form below 1E-4 or from 1E15.
// Exponent form: mantissa without trailing zeros, "E", sign, at least two
// digits ("1E-05", "1.5E+15").
std::string numText(float x);
std::string numText(double x);
std::string numText(std::int16_t x);
std::string numText(std::int32_t x);

// ---- numeric functions --------------------------------------------------
// Val: the number at the start of a text, "." decimal, blanks (space, tab,
// line feed) skipped anywhere; stops at the first other character; "" is 0;
// "&H"/"&O" prefixes are read as hexadecimal/octal.
double Val(const std::string& s);
// Int: the largest whole number not above x; Fix: x with its fraction cut off.
double Int(double x);
double Fix(double x);

// ---- text functions -----------------------------------------------------
std::string Trim(const std::string& s);   // spaces only, both ends
std::string LTrim(const std::string& s);
std::string RTrim(const std::string& s);
std::string LCase(const std::string& s);  // ASCII letters
std::string UCase(const std::string& s);
// Chr on the Windows-1252 table, returned as UTF-8 (178 is "²", 156 is "œ");
// codes outside 0..255 raise 5.
std::string Chr(std::int32_t code);
// ChrW: a Unicode code point as UTF-8; outside -32768..65535 raises 5
// (negative values count from 65536).
std::string ChrW(std::int32_t code);
// RGB: r + 256 g + 65536 b, each component clamped to 0..255.
std::int32_t RGB(std::int32_t r, std::int32_t g, std::int32_t b);

// Carriage return and line feed, as multi-line message texts use.
inline const std::string& NewLine() {
    static const std::string nl = "\r\n";
    return nl;
}

}  // namespace kb
