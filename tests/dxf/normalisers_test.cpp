// The pure functions of the DXF writer: number texts, the name sanitiser
// and the code page, the colour, linetype and lineweight normalisers, and
// the angle and text helpers of the earlier interface.
#include <numbers>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/error.h"
#include "dxf/earlier.h"
#include "dxf/entities.h"
#include "dxf/names.h"
#include "dxf/normalisers.h"
#include "dxf/numbers.h"
#include "engine/dxf_publics.h"
#include "fixtures/error_of.h"

namespace kb {
namespace {


struct NumberCase {
    double x;
    const char* encoded;
    const char* fmt;  // "0.############"
};

// EncodeNum keeps up to 15 significant digits and uses exponent form for very small or large
// magnitudes. The fixed form never does: it rounds to at most twelve decimals, so 1/3 keeps twelve
// threes, 1E-13 collapses to "0.", and a whole number keeps its trailing point, as 250 gives
// "250.".
const std::vector<NumberCase> kNumbers = {
    {0.5, "0.5", "0.5"},
    {1234567.5, "1234567.5", "1234567.5"},
    {-0.25, "-0.25", "-0.25"},
    {1E-17, "1E-17", "0."},
    {250, "250", "250."},
    {1.0 / 3, "0.333333333333333", "0.333333333333"},
    {1E-13, "1E-13", "0."},
    {-300.5, "-300.5", "-300.5"},
    {1E+16, "1E+16", "10000000000000000."},
};

TEST(DxfNumbers, FormsCarryAPointAndNoGrouping) {
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(dxf::EncodeNum(c.x), c.encoded);
        EXPECT_EQ(dxf::DXF_FmtNum(c.x), c.fmt);
        EXPECT_EQ(dxf::DXF_FmtNumPair(c.x), c.fmt);
    }
    // A NaN gets no text: EncodeNum raises err::Overflow for it.
    EXPECT_EQ(testfix::errorOf([] { dxf::EncodeNum(std::numeric_limits<double>::quiet_NaN()); }), err::Overflow);
}

// The writers must not follow the C locale: under a comma-decimal locale the same values give the
// same texts. If the locale cannot be set, nothing has changed and the assert ends the test;
// otherwise the saved locale is put back at the end.
TEST(DxfNumbers, CommaLocaleChangesNothing) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the de_DE.UTF-8 locale is missing: run scripts/setup.sh (Debian package locales)";
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(dxf::EncodeNum(c.x), c.encoded);
        EXPECT_EQ(dxf::DXF_FmtNum(c.x), c.fmt);
    }
    EXPECT_EQ(dxf::DXF_FormatFixed(0.25, 3), "0.250");
    EXPECT_EQ(dxf::FmtNum3(2.5), "2.5");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(DxfNumbers, FixedDecimals) {
    struct Case {
        double x;
        std::int32_t decimals;
        const char* text;
    };
    // Ties round to the even digit, as 1.5 and 2.5 both give "2". A negative value that rounds to
    // zero drops its sign, as -0.001 gives "0.00". No digits are grouped.
    for (const Case& c : std::vector<Case>{
             {2.5, 2, "2.50"},
             {3, 3, "3.000"},
             {3, 0, "3"},
             {1.5, 0, "2"},
             {2.5, 0, "2"},
             {0.25, 3, "0.250"},
             {1000, 0, "1000"},
             {500, 2, "500.00"},
             {-0.001, 2, "0.00"},
             {0.00001, 5, "0.00001"},  // never in exponent form
             {1E+16, 0, "10000000000000000"},
             {1234567.891, 2, "1234567.89"},
         }) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.decimals));
        EXPECT_EQ(dxf::DXF_FormatFixed(c.x, c.decimals), c.text);
    }
    // A negative count of decimals is refused with err::InvalidCall. FmtNum3 rounds to at most
    // three decimals and, like DXF_FmtNum, keeps the point of a whole number.
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_FormatFixed(1, -1); }), err::InvalidCall);
    EXPECT_EQ(dxf::FmtNum3(0.3333), "0.333");
    EXPECT_EQ(dxf::FmtNum3(2), "2.");
}

TEST(DxfNames, SanitisedToWhatTablesAccept) {
    struct Case {
        const char* name;
        const char* safe;
    };
    // Surrounding blanks are trimmed, and an all-blank name ends up empty. Each refused
    // punctuation or control character becomes one underscore, so CR LF gives two. A character
    // outside the code page becomes one underscore however many UTF-8 bytes it takes, as does a
    // byte that is not valid UTF-8.
    for (const Case& c : std::vector<Case>{
             {"P-FOOTING", "P-FOOTING"},
             {"  P1  ", "P1"},
             {"P<TEXT>", "P_TEXT_"},
             {"a/b\\c\"d:e;f?g*h|i=j`k", "a_b_c_d_e_f_g_h_i_j_k"},
             {"tab\there", "tab_here"},
             {"line\r\nbreak", "line__break"},
             {"S\xC3\xA4ule \xE2\x82\xAC", "S\xC3\xA4ule \xE2\x82\xAC"},  // in the code page
             {"\xCE\xB1-layer", "_-layer"},                              // not in it
             {"\xFF", "_"},                                              // not UTF-8
             {"   ", ""},
             {"", ""},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dxf::SafeDxfName(c.name), c.safe);
    }
    // NameKey ignores case, the trailing two-byte characters included, and keeps different names
    // apart.
    EXPECT_EQ(dxf::NameKey("P-Text \xC3\x84"), dxf::NameKey("p-TEXT \xC3\xA4"));
    EXPECT_NE(dxf::NameKey("A"), dxf::NameKey("B"));
}

TEST(DxfNames, ValueLinesAndCodePage) {
    // Each CR LF pair, lone CR and lone LF becomes one space, a trailing break included.
    EXPECT_EQ(dxf::OneLine("A\r\nB\rC\nD\r\n"), "A B C D ");
    // Characters the code page holds become single bytes. Anything else, of two or four UTF-8
    // bytes, becomes one question mark, as does a truncated sequence.
    EXPECT_EQ(dxf::ToCp1252("\xC2\xB2 \xE2\x82\xAC \xC5\x93 \xCE\xB1 \xF0\x9F\x98\x80"), "\xB2 \x80 \x9C ? ?");
    EXPECT_EQ(dxf::ToCp1252("\xC3"), "?");
}

TEST(DxfNormalisers, Colours) {
    struct Case {
        std::int32_t in, byBlock, byLayer;
    };
    // The by-block form keeps 0, while the by-layer form maps it to 256. Both keep 1 to 256 and
    // send anything outside 0 to 256 to 256.
    for (const Case& c : std::vector<Case>{{0, 0, 256}, {1, 1, 1}, {7, 7, 7}, {255, 255, 255}, {256, 256, 256},
                                           {300, 256, 256}, {-1, 256, 256}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(dxf::DXF_ColorByBlock(c.in), c.byBlock);
        EXPECT_EQ(dxf::DXF_ColorByLayer(c.in), c.byLayer);
    }
}

TEST(DxfNormalisers, Linetypes) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Names are trimmed and upper-cased, inner blanks become underscores, and asterisks are
    // dropped before matching, so "by*layer" reads as by layer. The by-layer spellings, "Layer"
    // alone among them, and an empty result give "".
    for (const Case& c : std::vector<Case>{{" hidden ", "HIDDEN"},
                                           {"by layer", ""},
                                           {"Layer", ""},
                                           {"By Block", "BYBLOCK"},
                                           {"solid", "CONTINUOUS"},
                                           {"cont", "CONTINUOUS"},
                                           {"Dash Dot", "DASH_DOT"},
                                           {"center2", "CENTER2"},
                                           {"ab*c", "ABC"},
                                           {"by*layer", ""},
                                           {"***", ""},
                                           {"", ""},
                                           {"   ", ""}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(dxf::DXF_NormLineType(c.in), c.out);
    }
}

TEST(DxfNormalisers, Lineweights) {
    struct TextCase {
        const char* text;
        std::int32_t weight;
    };
    // A text with a decimal point is read as millimetres times 100, with or without "mm", so "0.6"
    // gives 60. ByLayer, BYBLOCK and default give -1, -2 and -3, and an unknown word or a blank
    // text gives -1.
    for (const TextCase& c : std::vector<TextCase>{{"0.25 mm", 25}, {"0.25", 25}, {"25", 25}, {"0.6", 60}, {"1", 0},
                                                   {"ByLayer", -1}, {"BYBLOCK", -2}, {"default", -3}, {"thin", -1},
                                                   {"", -1}, {"  ", -1}, {"0.35mm", 35}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dxf::LineWeightFromText(c.text), c.weight);
    }
    struct SnapCase {
        std::int32_t in, nearest, snapped;
    };
    // 7 goes to 5 for the nearest but to 9 for the snap, while 55 and 57 go to 53 and 60 in both.
    // Both cap at 211 and send negatives to -1, but the snap keeps -2.
    for (const SnapCase& c : std::vector<SnapCase>{{7, 5, 9}, {55, 53, 53}, {57, 60, 60}, {300, 211, 211},
                                                   {1000, 211, 211}, {-5, -1, -1}, {-2, -1, -2}, {-7, -1, -1},
                                                   {0, 0, 0}, {211, 211, 211}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(dxf::NearestLineWeight(c.in), c.nearest);
        EXPECT_EQ(dxf::DXF_SnapLineWeight(c.in), c.snapped);
    }
    struct MmCase {
        Variant in;
        std::int32_t out;
    };
    // A text is read as millimetres times 100, so "35" gives 3500, while the number 35.0 stays 35
    // and 2.5 gives 250. Integer types pass through; an empty, null or non-numeric value gives 0.
    for (const MmCase& c : std::vector<MmCase>{{Variant("0.35"), 35},
                                               {Variant("35"), 3500},
                                               {Variant(0.35), 35},
                                               {Variant(0.35f), 35},
                                               {Variant(35.0), 35},
                                               {Variant(2.5), 250},
                                               {Variant(std::int16_t{50}), 50},
                                               {Variant(std::int32_t{7}), 7},
                                               {Variant(), 0},
                                               {Variant::null(), 0},
                                               {Variant("x"), 0}}) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(dxf::DXF_LineWeightFromMm(c.in), c.out);
    }
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_LineWeightFromMm(Variant("1E+20")); }), err::Overflow);
    // Ties round to even, so 1.5 and 2.5 both give 2, and blanks inside an item are ignored, so "
    // 1 0" gives 10. An empty or non-numeric item gives 0, so an empty list yields one zero and a
    // trailing comma adds one.
    EXPECT_EQ(dxf::ParseNumList("0,5,9"), (std::vector<std::int32_t>{0, 5, 9}));
    EXPECT_EQ(dxf::ParseNumList("1.5,2.5"), (std::vector<std::int32_t>{2, 2}));
    EXPECT_EQ(dxf::ParseNumList(""), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(dxf::ParseNumList(" 1 0,x,"), (std::vector<std::int32_t>{10, 0, 0}));
}

TEST(DxfAngles, Conversions) {
    // NormAngle360 maps into 0 up to but not including 360, so 720 gives 0 and -90 gives 270.
    EXPECT_EQ(dxf::RadToDeg(std::numbers::pi), 180);
    EXPECT_EQ(dxf::NormAngle360(-90), 270);
    EXPECT_EQ(dxf::NormAngle360(720), 0);
    EXPECT_EQ(dxf::NormAngle360(450), 90);
    // 0.00005 and 359.99996 lie 0.00009 apart around the circle, inside the 0.0001 tolerance. 0
    // and 0.0002 lie 0.0002 apart, outside it.
    EXPECT_TRUE(dxf::NearFullTurn(0.00005, 359.99996, 0.0001));
    EXPECT_FALSE(dxf::NearFullTurn(0, 0.0002, 0.0001));

    // Results are not snapped to round values: -pi/2 lands just below 270, 5 pi just above 180,
    // and -4 pi just below 360 rather than at 0.
    const double quarter = dxf::RadToDegNorm(-std::numbers::pi / 2);
    EXPECT_LT(quarter, 270);
    EXPECT_NEAR(quarter, 270, 1e-9);
    const double fivePi = dxf::RadToDegNorm(5 * std::numbers::pi);
    EXPECT_GT(fivePi, 180);
    EXPECT_NEAR(fivePi, 180, 1e-9);
    const double fourPi = dxf::RadToDegNorm(-4 * std::numbers::pi);
    EXPECT_LT(fourPi, 360);
    EXPECT_GT(fourPi, 359.99);
    // Far from the circle it still ends, in range.
    const double far = dxf::RadToDegNorm(1E+300);
    EXPECT_GE(far, 0);
    EXPECT_LT(far, 360);
    // Infinity has no place on the circle and raises err::Overflow.
    EXPECT_EQ(testfix::errorOf([] { dxf::RadToDegNorm(std::numeric_limits<double>::infinity()); }), err::Overflow);

    // DegFromRad divides by the global gPI, so a zero there raises err::DivisionByZero. The test
    // sets gPI to pi only for the real conversion and leaves it zero again.
    gPI = 0;
    EXPECT_EQ(testfix::errorOf([] { dxf::DegFromRad(1); }), err::DivisionByZero);
    gPI = std::numbers::pi;
    EXPECT_EQ(dxf::DegFromRad(std::numbers::pi / 2), 90);
    gPI = 0;
}

TEST(DxfTexts, VarToStrAndFixedDecimals) {
    // Empty, null and error values all give an empty text; a boolean gives "True".
    EXPECT_EQ(dxf::VarToStr(Variant()), "");
    EXPECT_EQ(dxf::VarToStr(Variant::null()), "");
    EXPECT_EQ(dxf::VarToStr(Variant::error(kErrValue)), "");
    EXPECT_EQ(dxf::VarToStr(Variant(2.5)), "2.5");
    EXPECT_EQ(dxf::VarToStr(Variant(true)), "True");

    struct Case {
        Variant v;
        float decimals;
        const char* text;
    };
    // An empty, blank, null or error value formats as zero, and the integer part is grouped with
    // commas. Zero decimals keep a trailing point, while a negative count gives no point.
    for (const Case& c : std::vector<Case>{{Variant(""), 2, "0.00"},
                                           {Variant::null(), 2, "0.00"},
                                           {Variant(), 0, "0."},
                                           {Variant::error(kErrNA), 1, "0.0"},
                                           {Variant("  "), 1, "0.0"},
                                           {Variant(1234.5), 1, "1,234.5"},
                                           {Variant("2.345"), 2, "2.35"},
                                           {Variant(2.0), -3, "2"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dxf::FmtNumDec(c.v, c.decimals), c.text);
    }
    // A text that is not a number raises err::TypeMismatch instead of formatting as zero.
    EXPECT_EQ(testfix::errorOf([] { dxf::FmtNumDec(Variant("abc"), 2); }), err::TypeMismatch);
}

}  // namespace
}  // namespace kb
