/*
 * Tests the core conversion and text helpers, which follow host-script rules: Variant identity and
 * comparison, whole-number and floating conversions, the text form of numbers, Val and the text
 * functions. Error cases go through errorOf, whose result is the raised error number, or 0 when
 * nothing was raised. Most tests are tables of input and expected result walked in a loop.
 * SCOPED_TRACE or a streamed value names the failing entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "fixtures/error_of.h"

namespace kb {
namespace {

using testfix::errorOf;

// Shared operands: the Null variant and an error variant; the identical check against
// Variant::error(2015) and CStr's "Error 2015" below tie kErrValue to 2015.
const Variant kNull = Variant::null();
const Variant kErr = Variant::error(kErrValue);

// A minimal Object, used only to put an object reference in a Variant, which numeric conversion,
// comparison and CStr must reject.
class Dummy : public Object {
public:
    std::string typeName() const override { return "Dummy"; }
};

// ---- variant basics ---------------------------------------------------------

TEST(Variant, NumberValueOfEachType) {
    EXPECT_EQ(Variant().numberValue(), 0.0);
    // True counts as -1, not 1, and the float 0.1f is widened exactly rather than reread as the
    // decimal 0.1.
    EXPECT_EQ(Variant(true).numberValue(), -1.0);
    EXPECT_EQ(Variant(false).numberValue(), 0.0);
    EXPECT_EQ(Variant(std::int16_t{-7}).numberValue(), -7.0);
    EXPECT_EQ(Variant(std::int32_t{100000}).numberValue(), 100000.0);
    EXPECT_EQ(Variant(0.1f).numberValue(), static_cast<double>(0.1f));
    EXPECT_EQ(Variant(0.1).numberValue(), 0.1);
    // numberValue reads no text, so even "1" is a type mismatch; Null has an error of its own.
    EXPECT_EQ(errorOf([] { (void)kNull.numberValue(); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { (void)Variant("1").numberValue(); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { (void)kErr.numberValue(); }), err::TypeMismatch);
}

TEST(Variant, IdenticalNeedsSameTypeAndContent) {
    Dummy d1, d2;
    EXPECT_TRUE(Variant().identical(Variant()));
    EXPECT_TRUE(kNull.identical(Variant::null()));
    EXPECT_TRUE(Variant("a").identical(Variant(std::string("a"))));
    EXPECT_TRUE(Variant(&d1).identical(Variant(&d1)));
    EXPECT_TRUE(kErr.identical(Variant::error(2015)));

    // Empty and Null are different types, so they are not identical although both hold no value.
    EXPECT_FALSE(Variant().identical(kNull));
    EXPECT_FALSE(Variant(1.0).identical(Variant(1.0f)));  // no conversion
    EXPECT_FALSE(Variant(std::int16_t{1}).identical(Variant(std::int32_t{1})));
    // True and -1 share a number but not a type.
    EXPECT_FALSE(Variant(true).identical(Variant(std::int16_t{-1})));
    EXPECT_FALSE(Variant("a").identical(Variant("A")));
    EXPECT_FALSE(Variant(&d1).identical(Variant(&d2)));
    // Error variants must also carry the same error number.
    EXPECT_FALSE(kErr.identical(Variant::error(kErrNA)));
}

// ---- comparison -------------------------------------------------------------

TEST(Compare, Table) {
    struct Case {
        Variant a, b;
        int expected;  // sign of compare(a, b)
    };
    // Empty takes the other operand's kind: 0 against numbers and booleans, "" against texts, so
    // Empty is below "0" and "a" is above Empty.
    const std::vector<Case> cases = {
        {Variant(), Variant(), 0},
        {Variant(), Variant(0.0), 0},
        {Variant(), Variant(std::int16_t{0}), 0},
        {Variant(), Variant(""), 0},
        {Variant(""), Variant(), 0},
        {Variant(), Variant(false), 0},
        {Variant(), Variant(0.5), -1},
        {Variant(), Variant("0"), -1},  // Empty against a text is ""
        {Variant("a"), Variant(), 1},
        {Variant(1.0), Variant(std::int32_t{1}), 0},
        {Variant(0.1f), Variant(0.1), 1},  // the Single is compared exactly
        {Variant(true), Variant(-1.0), 0},
        {Variant(true), Variant(false), -1},
        {Variant(3.0), Variant("3"), 0},
        {Variant(std::int16_t{3}), Variant(" 3.0 "), 0},
        {Variant("1,234.5"), Variant(1234.5), 0},
        {Variant("10"), Variant(9.0), 1},  // numerically, not as texts
        {Variant(0.0), Variant(""), -1},   // a number is below "", no error
        {Variant(""), Variant(5.0), 1},
        {Variant("abc"), Variant("abd"), -1},
        {Variant("B"), Variant("a"), -1},  // binary: upper case first
        {Variant("10"), Variant("9"), -1},
        {Variant("x"), Variant("x"), 0},
        {Variant("ab"), Variant("a"), 1},
    };
    // A number against numeric text compares by value, so "10" exceeds 9 while "10" is below "9"
    // as texts; a number is below "" without error; texts compare by byte, putting "B" before "a".
    for (const auto& c : cases) {
        SCOPED_TRACE(CStr(c.a) + " vs " + CStr(c.b));
        const int r = compare(c.a, c.b);
        // compare may return any magnitude; only its sign is checked, so 5 counts as 1.
        EXPECT_EQ((r > 0) - (r < 0), c.expected);
        // equals must agree with compare on every row.
        EXPECT_EQ(equals(c.a, c.b), c.expected == 0);
    }
}

TEST(Compare, FailingOperands) {
    Dummy d;
    struct Case {
        Variant a, b;
        std::int32_t error;
    };
    // Non-numeric text against a number is a mismatch rather than a text comparison; any Null,
    // even against Null, gives InvalidUseOfNull; error and object operands are mismatches.
    const std::vector<Case> cases = {
        {Variant("abc"), Variant(0.0), err::TypeMismatch},
        {Variant(std::int16_t{0}), Variant("1 2"), err::TypeMismatch},
        {Variant(true), Variant("True"), err::TypeMismatch},
        {kNull, Variant(0.0), err::InvalidUseOfNull},
        {Variant(""), kNull, err::InvalidUseOfNull},
        {kNull, kNull, err::InvalidUseOfNull},
        {kErr, Variant(2015.0), err::TypeMismatch},
        {Variant(), kErr, err::TypeMismatch},
        {Variant(&d), Variant(0.0), err::TypeMismatch},
    };
    for (const auto& c : cases) {
        // compare(a, b) and equals(b, a) must raise the same error, so the outcome does not depend
        // on operand order.
        EXPECT_EQ(errorOf([&] { compare(c.a, c.b); }), c.error);
        EXPECT_EQ(errorOf([&] { equals(c.b, c.a); }), c.error);
    }
}

// ---- whole-number conversions ----------------------------------------------

TEST(CIntCLng, RoundHalfToEven) {
    struct Case {
        Variant v;
        std::int32_t expected;
    };
    // Halves go to the even neighbour both ways (2.5 to 2, 3.5 to 4, -2.5 to -2); 32767.4 fits,
    // and -32768.5 rounds to the even -32768, still in range; texts are read first, Empty is 0 and
    // True is -1.
    const std::vector<Case> cases = {
        {Variant(2.5), 2},          {Variant(3.5), 4},         {Variant(-2.5), -2},
        {Variant(-3.5), -4},        {Variant(0.5), 0},         {Variant(1.5), 2},
        {Variant(2.4999999), 2},    {Variant(2.5000001), 3},   {Variant(-0.4), 0},
        {Variant(2.5f), 2},         {Variant("2.5"), 2},       {Variant(" 7.5 "), 8},
        {Variant("1,234"), 1234},   {Variant("1e3"), 1000},    {Variant(), 0},
        {Variant(true), -1},        {Variant(32767.4), 32767}, {Variant(-32768.5), -32768},
        {Variant(std::int16_t{-5}), -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CStr(c.v));
        EXPECT_EQ(CInt(c.v), c.expected);
        EXPECT_EQ(CLng(c.v), c.expected);
    }
    // The same rule at the 32-bit edges: 2147483646.5 goes to the even 2147483646, and
    // -2147483648.5 to the 32-bit minimum.
    EXPECT_EQ(CLng(Variant(2147483646.5)), 2147483646);
    EXPECT_EQ(CLng(Variant(-2147483648.5)), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(CLng(Variant(40000.0)), 40000);
}

TEST(CIntCLng, Failures) {
    struct Case {
        Variant v;
        std::int32_t cintError, clngError;
    };
    // A 0 in clngError means CLng succeeds where CInt overflows; 32767.5 overflows CInt because it
    // rounds to 32768, and 2147483647.5 overflows both for the same reason.
    const std::vector<Case> cases = {
        {Variant(40000.0), err::Overflow, 0},
        {Variant(std::int32_t{32768}), err::Overflow, 0},
        {Variant(32767.5), err::Overflow, 0},
        {Variant(-32769.0), err::Overflow, 0},
        {Variant(2147483647.5), err::Overflow, err::Overflow},
        {Variant(-2147483649.0), err::Overflow, err::Overflow},
        {Variant(1e300), err::Overflow, err::Overflow},
        {Variant("40000"), err::Overflow, 0},
        {Variant("abc"), err::TypeMismatch, err::TypeMismatch},
        {Variant(""), err::TypeMismatch, err::TypeMismatch},
        {kNull, err::InvalidUseOfNull, err::InvalidUseOfNull},
        {kErr, err::TypeMismatch, err::TypeMismatch},
    };
    for (const auto& c : cases) {
        // CStr raises on Null, so the trace label is picked before calling it.
        SCOPED_TRACE(c.v.isNull() ? "Null" : CStr(c.v));
        EXPECT_EQ(errorOf([&] { CInt(c.v); }), c.cintError);
        EXPECT_EQ(errorOf([&] { CLng(c.v); }), c.clngError);
    }
}

TEST(CIntCLng, OfANumberAsOfItsVariant) {
    // Halves, near-halves, -0.0, values just past both Integer limits, NaN and infinity; the
    // plain-double path must match the Variant path in error and in value.
    const double xs[] = {2.5,     3.5,      -2.5,    -3.5,     0.5,      1.5,   2.4999999, 2.5000001, -0.4, -0.0,
                         32767.4, 32767.5,  -32768.5, -32769.0, 40000.0, 1e300, 17.0,      4.0000001, 1e-9,
                         std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double x : xs) {
        SCOPED_TRACE(x);
        EXPECT_EQ(errorOf([&] { CIntOf(x); }), errorOf([&] { CInt(Variant(x)); }));
        // Different starting values, so equality after the try shows both calls wrote a result.
        std::int16_t a = 0, b = 1;
        try {
            a = CIntOf(x);
            b = CInt(Variant(x));
        } catch (const HostError&) {
            // The errors were compared above; a value that raises has nothing more to check.
            continue;
        }
        EXPECT_EQ(a, b);
    }
    // Every half, quarter and near-half across the 16-bit range and beyond.
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> near(-1e-9, 1e-9);
    // n / 4 walks in quarters from -33000 to 33000, past both 16-bit limits, with a value jittered
    // by up to 1e-9 and the neighbour just toward zero for each; ASSERT ends the test at the first
    // mismatch instead of reporting thousands.
    for (int n = -33000 * 4; n <= 33000 * 4; ++n) {
        for (double x : {n / 4.0, n / 4.0 + near(gen), std::nextafter(n / 4.0, 0.0)}) {
            SCOPED_TRACE(x);
            std::int16_t a = 0, b = 1;
            const int ea = errorOf([&] { a = CIntOf(x); }), eb = errorOf([&] { b = CInt(Variant(x)); });
            ASSERT_EQ(ea, eb);
            if (ea == 0) {
                ASSERT_EQ(a, b);
            }
        }
    }
}

// ---- CSng / CDbl ------------------------------------------------------------

TEST(CSngCDbl, Texts) {
    struct Case {
        const char* text;
        double expected;
    };
    // Accepted: surrounding blanks, tabs and line breaks, a sign, a leading or trailing point, an
    // exponent and commas between thousands; "1e-400" underflows to 0 without error. CSng must
    // equal the expected value rounded to float, and isNumericText must agree.
    const std::vector<Case> cases = {
        {"1,234.50", 1234.5},   {"  12.5  ", 12.5},   {"\t-3\n", -3.0},   {"+4", 4.0},
        {"-0.25", -0.25},       {".5", 0.5},          {"5.", 5.0},        {"1e3", 1000.0},
        {"2.5E-2", 0.025},      {"1E+2", 100.0},      {"1,234,567", 1234567.0},
        {"007", 7.0},           {"1e-400", 0.0},      {"0", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CDbl(Variant(c.text)), c.expected);
        EXPECT_EQ(CSng(Variant(c.text)), static_cast<float>(c.expected));
        EXPECT_TRUE(isNumericText(c.text));
    }
}

TEST(CSngCDbl, RejectedTexts) {
    // Rejected: blanks inside the number or after the sign, a comma before any digit, a second
    // point, an exponent with no digits, a lone sign or point, and hex text, which Val reads but
    // CDbl does not.
    for (const char* text : {"", " ", "abc", "1 2", "12abc", "1.2.3", ",5", "1e", "1e+", "-", ".", "2,5.1,2",
                              "&H1F", "1 e3", "- 1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(errorOf([&] { CDbl(Variant(text)); }), err::TypeMismatch);
        EXPECT_EQ(errorOf([&] { CSng(Variant(text)); }), err::TypeMismatch);
        EXPECT_FALSE(isNumericText(text));
    }
}

TEST(CSngCDbl, OtherTypesAndRange) {
    EXPECT_EQ(CDbl(Variant()), 0.0);
    EXPECT_EQ(CDbl(Variant(true)), -1.0);
    EXPECT_EQ(CSng(Variant(true)), -1.0f);
    EXPECT_EQ(CDbl(Variant(0.1f)), static_cast<double>(0.1f));
    EXPECT_EQ(CSng(Variant(0.1)), 0.1f);
    // A Double below Single's range becomes 0 without error, while the largest float is still
    // reachable from text.
    EXPECT_EQ(CSng(Variant(1e-50)), 0.0f);
    EXPECT_EQ(CSng(Variant("3.4028234e38")), std::numeric_limits<float>::max());

    EXPECT_EQ(errorOf([] { CDbl(kNull); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { CSng(kNull); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { CDbl(kErr); }), err::TypeMismatch);
    // A value past Single's range is an overflow, given either as a number or as text.
    EXPECT_EQ(errorOf([] { CSng(Variant(1e39)); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CSng(Variant("1e39")); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CDbl(Variant("-1e400")); }), err::Overflow);
    // The value decides, not the written exponent: "0.001e312" is 1e309 and overflows,
    // "12345e-330" lies below the smallest subnormal and becomes 0, and "1000e-310" must give
    // exactly 1e-307 although 1e-310 alone is subnormal.
    EXPECT_EQ(errorOf([] { CDbl(Variant("0.001e312")); }), err::Overflow);
    EXPECT_EQ(CDbl(Variant("12345e-330")), 0.0);
    EXPECT_EQ(CDbl(Variant("1000e-310")), 1e-307);
}

TEST(CSngCDbl, TextToSingleRoundsOnce) {
    // 16777217 lies halfway between two floats; read straight into a float it
    // goes to the even one, the next decimal above must go up.
    EXPECT_EQ(CSng(Variant("16777217")), 16777216.0f);
    EXPECT_EQ(CSng(Variant("16777217.000001")), 16777218.0f);
}

// ---- CBool / CStr / IsNumeric ----------------------------------------------

TEST(CBool, Table) {
    struct Case {
        Variant v;
        bool expected;
    };
    // "True" and "False" are read in any case and numeric text by value, so " 2.5 " is true; other
    // text, "" included, is a type mismatch.
    const std::vector<Case> cases = {
        {Variant(), false},        {Variant(0.0), false},     {Variant(0.5), true},
        {Variant(-1.0f), true},    {Variant("True"), true},   {Variant("fALSE"), false},
        {Variant("TRUE"), true},   {Variant("0"), false},     {Variant(" 2.5 "), true},
        {Variant(true), true},     {Variant(std::int16_t{0}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(CBool(c.v), c.expected) << CStr(c.v);
    EXPECT_EQ(errorOf([] { CBool(Variant("yes")); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CBool(Variant("")); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CBool(kNull); }), err::InvalidUseOfNull);
}

TEST(CStr, EachType) {
    Dummy d;
    EXPECT_EQ(CStr(Variant()), "");
    EXPECT_EQ(CStr(Variant(true)), "True");
    EXPECT_EQ(CStr(Variant(false)), "False");
    EXPECT_EQ(CStr(Variant(std::int16_t{-32768})), "-32768");
    EXPECT_EQ(CStr(Variant(std::int32_t{2147483647})), "2147483647");
    // A Single prints with 7 significant digits and a Double with 15, which is why 0.1 + 0.2 shows
    // as "0.3".
    EXPECT_EQ(CStr(Variant(CSng(Variant(1.0)) / 3)), "0.3333333");
    EXPECT_EQ(CStr(Variant(0.1 + 0.2)), "0.3");
    EXPECT_EQ(CStr(Variant("as is ")), "as is ");
    // An error variant prints as "Error" followed by its number.
    EXPECT_EQ(CStr(kErr), "Error 2015");
    EXPECT_EQ(errorOf([] { CStr(kNull); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([&] { CStr(Variant(&d)); }), err::TypeMismatch);
}

TEST(IsNumeric, Variants) {
    // Empty counts as numeric and "" does not; blanks and thousands commas around a number are
    // accepted.
    EXPECT_TRUE(IsNumeric(Variant()));
    EXPECT_TRUE(IsNumeric(Variant(true)));
    EXPECT_TRUE(IsNumeric(Variant(1.5f)));
    EXPECT_TRUE(IsNumeric(Variant(" 1,234.5 ")));
    EXPECT_FALSE(IsNumeric(Variant("")));
    EXPECT_FALSE(IsNumeric(Variant("1e400")));  // CDbl would overflow
    EXPECT_FALSE(IsNumeric(kNull));
    EXPECT_FALSE(IsNumeric(kErr));
}

// ---- default number-to-text form -------------------------------------------

TEST(NumText, Double) {
    struct Case {
        double x;
        const char* text;
    };
    // Up to 15 significant digits, trailing zeros dropped; plain from 0.0001 to below 1E+15,
    // exponent form elsewhere with at least two exponent digits. The range test follows rounding,
    // so 0.000099999999999999995 prints plain as 0.0001 and 999999999999999.9 becomes 1E+15;
    // negative zero prints as 0.
    const std::vector<Case> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {3.0, "3"},
        {3.5, "3.5"},
        {0.3, "0.3"},
        {-0.3, "-0.3"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1234567.125, "1234567.125"},
        {123456789012.345678, "123456789012.346"},
        {0.0001, "0.0001"},
        {0.00012345678901234567, "0.000123456789012346"},
        {-0.0001, "-0.0001"},
        {0.00001, "1E-05"},
        {0.000099999, "9.9999E-05"},
        {0.000099999999999999995, "0.0001"},  // rounds up into the plain range
        {-1.5e-5, "-1.5E-05"},
        {1.2345678e-17, "1.2345678E-17"},
        {4.9e-324, "4.94065645841247E-324"},
        {999999999999999.0, "999999999999999"},
        {-999999999999999.0, "-999999999999999"},
        {999999999999999.9, "1E+15"},  // the rounding carries into a new digit
        {0.9999999999999999, "1"},
        {1e15, "1E+15"},
        {1.5e15, "1.5E+15"},
        {1e16, "1E+16"},
        {-2.5e100, "-2.5E+100"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
        {100.0, "100"},
        {1e14, "100000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(numText(c.x), c.text) << c.text;
}

TEST(NumText, Single) {
    struct Case {
        float x;
        const char* text;
    };
    // The same rules at 7 significant digits, with exponent form from 1E+07: 9999999 prints plain
    // and 12345678 as 1.234568E+07; 2.675f is stored slightly below 2.675 yet prints as 2.675 at
    // seven digits.
    const std::vector<Case> cases = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f / 3, "0.3333333"},
        {2.0f / 3, "0.6666667"},
        {0.1f, "0.1"},
        {3.5f, "3.5"},
        {-12.75f, "-12.75"},
        {1234.5f, "1234.5"},
        {123456.7f, "123456.7"},
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {123456789.0f, "1.234568E+08"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.2345679e-5f, "1.234568E-05"},
        {3.4028235e38f, "3.402823E+38"},
        {2.675f, "2.675"},
    };
    for (const auto& c : cases) EXPECT_EQ(numText(c.x), c.text) << c.text;
}

TEST(NumText, WholeNumbers) {
    EXPECT_EQ(numText(std::int16_t{0}), "0");
    EXPECT_EQ(numText(std::int16_t{-32768}), "-32768");
    EXPECT_EQ(numText(std::int32_t{-2147483647 - 1}), "-2147483648");
    EXPECT_EQ(numText(std::int32_t{1234567}), "1234567");  // no grouping
}

TEST(NumText, NonFiniteOverflows) {
    for (double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        // Infinity and NaN have no text form and raise Overflow.
        EXPECT_EQ(errorOf([&] { numText(x); }), err::Overflow);
    }
}

TEST(NumText, ReadsBackAsTheSameDigits) {
    // Whatever the form, CDbl of the text gives the value at 15 digits.
    for (double x : {1.0 / 7, -2.0 / 3e10, 6.02214076e23, 1e-5 / 3, 12345.678901234567}) {
        // %.14e gives 15 significant digits, so strtod of it is the value rounded as numText
        // rounds, whether numText chose the plain or the exponent form.
        char expect[32];
        std::snprintf(expect, sizeof expect, "%.14e", x);
        EXPECT_EQ(CDbl(Variant(numText(x))), std::strtod(expect, nullptr)) << numText(x);
    }
}

// ---- Val ----------------------------------------------------------------------

TEST(Val, Table) {
    struct Case {
        const char* text;
        double expected;
    };
    // Val never raises on bad text: blanks, tabs and line breaks are skipped anywhere ("1 2" is
    // 12), and the first other character ends the number ("2,5" is 2, "1.2.3" is 1.2). An
    // incomplete exponent or a doubled sign stops the read. &H and &O read hex and octal: four hex
    // digits give a 16-bit value, so &HFFFF is -1, while &H10000 is 65536 and eight digits wrap to
    // -1 at 32 bits.
    const std::vector<Case> cases = {
        {"", 0.0},           {"2,5", 2.0},         {"1 2", 12.0},        {" 12.5abc", 12.5},
        {"&H1F", 31.0},      {"&h1f", 31.0},       {"&O17", 15.0},       {"&HFFFF", -1.0},
        {"&H10000", 65536.0}, {"&HFFFFFFFF", -1.0}, {"&H", 0.0},          {"&Hxyz", 0.0},
        {"1E3", 1000.0},     {"1e", 1.0},          {"2E+", 2.0},         {"1.5e-1x", 0.15},
        {"- 3", -3.0},       {"+7", 7.0},          {"\t4\n2", 42.0},     {"abc", 0.0},
        {".5", 0.5},         {"1.2.3", 1.2},       {"--5", 0.0},         {"1 e 2", 100.0},
        {"1e-400", 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.expected) << c.text;
    // Only an out-of-range result raises: a decimal past Double, or hex of more than eight digits.
    EXPECT_EQ(errorOf([] { Val("1e400"); }), err::Overflow);
    EXPECT_EQ(errorOf([] { Val("&H100000000"); }), err::Overflow);
}

// ---- Int / Fix ----------------------------------------------------------------

TEST(IntFix, Table) {
    struct Case {
        double x, intValue, fixValue;
    };
    // Int rounds toward minus infinity and Fix toward zero: -2.7 gives -3 and -2; 1e20 stays
    // unchanged under both.
    const std::vector<Case> cases = {
        {2.7, 2, 2}, {-2.7, -3, -2}, {-2.0, -2, -2}, {0.5, 0, 0}, {-0.5, -1, 0}, {1e20, 1e20, 1e20},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Int(c.x), c.intValue) << c.x;
        EXPECT_EQ(Fix(c.x), c.fixValue) << c.x;
    }
}

// ---- text functions -----------------------------------------------------------

TEST(TextFunctions, Trims) {
    struct Case {
        const char* s;
        const char* trim;
        const char* ltrim;
        const char* rtrim;
    };
    // Only the space character is trimmed, so " \tx " keeps its tab and loses only the spaces.
    const std::vector<Case> cases = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"\tx\t", "\tx\t", "\tx\t", "\tx\t"},  // spaces only
        {" \tx ", "\tx", "\tx ", " \tx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trim(c.s), c.trim);
        EXPECT_EQ(LTrim(c.s), c.ltrim);
        EXPECT_EQ(RTrim(c.s), c.rtrim);
    }
}

TEST(TextFunctions, CaseAsciiOnly) {
    // Only ASCII letters change case; other characters pass through unchanged.
    EXPECT_EQ(LCase("Joint=12 LOAD"), "joint=12 load");
    EXPECT_EQ(UCase("Support reaction"), "SUPPORT REACTION");
    EXPECT_EQ(UCase("œ²é"), "œ²é");
    EXPECT_EQ(LCase("Œ"), "Œ");
}

TEST(TextFunctions, ChrOnWindows1252) {
    struct Case {
        std::int32_t code;
        std::string text;
    };
    // 0-127 map to themselves and 128-159 follow Windows-1252; the five codes that code page
    // leaves unassigned map to the same-numbered control characters, 160-255 match Unicode, and
    // results are UTF-8.
    const std::vector<Case> cases = {
        {65, "A"},       {10, "\n"},      {0, std::string(1, '\0')},
        {127, "\x7f"},   {128, "€"},      {130, "‚"},
        {140, "Œ"},      {150, "–"},      {153, "™"},
        {156, "œ"},      {159, "Ÿ"},      {160, "\u00a0"},
        {176, "°"},      {178, "²"},      {255, "ÿ"},
        {129, "\u0081"}, {141, "\u008d"}, {143, "\u008f"},
        {144, "\u0090"}, {157, "\u009d"},
    };
    for (const auto& c : cases) EXPECT_EQ(Chr(c.code), c.text) << c.code;
    // Codes outside 0-255 are an invalid call.
    EXPECT_EQ(errorOf([] { Chr(256); }), err::InvalidCall);
    EXPECT_EQ(errorOf([] { Chr(-1); }), err::InvalidCall);
}

TEST(TextFunctions, ChrW) {
    struct Case {
        std::int32_t code;
        std::string text;
    };
    // Codes from -32768 to -1 are read as code + 65536, so -24 gives U+FFE8; surrogate codes give
    // U+FFFD.
    const std::vector<Case> cases = {
        {65, "A"},          {0x7F, "\x7f"},       {0x80, "\u0080"},     {0x153, "œ"},
        {0x7FF, "\u07ff"},  {0x800, "\u0800"},    {0x20AC, "€"},        {65535, "\uffff"},
        {-1, "\uffff"},     {-24, "\uffe8"},      {-32768, "\u8000"},   {0xD800, "\ufffd"},
        {0xDFFF, "\ufffd"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChrW(c.code), c.text) << c.code;
    // Outside -32768..65535 is an invalid call.
    EXPECT_EQ(errorOf([] { ChrW(65536); }), err::InvalidCall);
    EXPECT_EQ(errorOf([] { ChrW(-32769); }), err::InvalidCall);
}

TEST(TextFunctions, RGB) {
    EXPECT_EQ(RGB(0, 0, 0), 0);
    EXPECT_EQ(RGB(255, 0, 0), 255);
    EXPECT_EQ(RGB(0, 255, 0), 65280);
    EXPECT_EQ(RGB(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(RGB(255, 255, 255), 16777215);
    // Each channel is clamped to 0-255 before combining: (300, -5, 256) becomes (255, 0, 255).
    EXPECT_EQ(RGB(300, -5, 256), 255 + 255 * 65536);  // clamped
}

TEST(CommasGroupThousands, AsATypedCellEntryReadsThem) {
    // True when each comma follows a first group of one to three digits or a three-digit group and
    // is followed by exactly three digits before any point; text without commas, "" and "abc"
    // included, passes. A comma before the first digit, after the point or at the end fails, and
    // so does a short or long group as in "1,00", "1,0000" and "1234,567".
    const std::pair<const char*, bool> cases[] = {
        {"1,000", true},   {"12,345.5", true}, {"-1,234,567", true}, {"+999,999.25e3", true},
        {" 1,000 ", true}, {"0.2", true},      {"abc", true},       {"", true},
        {"0,2", false},    {"1,5", false},     {"0,3", false},      {"667,35", false},
        {",5", false},     {"1,0000", false},  {"1234,567", false}, {"1,00", false},
        {"1.5,0", false},  {"1,000,", false},  {"-,100", false},    {"1,000 2,5", false},
    };
    for (const auto& [text, ok] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CommasGroupThousands(text), ok);
    }
}

}  // namespace
}  // namespace kb
