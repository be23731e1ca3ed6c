/*
 * Implements the in-memory sheet model behind the host interfaces: the texts that numbers are
 * shown and typed as, and the shapes, page set-up, ranges, sheets and workbooks that scripts
 * reach. A sheet's cells sit in a map sorted by (row, column), and a cell that turns blank is
 * erased. Formats are shared const objects, with a null pointer standing for the default, so an
 * edit replaces pointers instead of changing shared data. A MemRange is a sheet pointer plus a
 * list of areas: it reads through its first area's top-left cell, writes values to every cell of
 * every area, and reaches its sheet through live(), which raises ObjectRequired once the sheet is
 * deleted. Deleted sheets move to the workbook's graveyard so objects that point at them stay
 * valid; edits mark the workbook changed, and activation, selection and closing raise their events
 * through the workbook's bus, with the state updated before the event is raised.
 */
#include "mem/book.h"
#include "mem/words.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>

#include "core/convert.h"
#include "core/error.h"
#include "mem/app.h"
#include "mem/utf8.h"

namespace kb::mem {

// The question MemSheet::remove asks before deleting when DisplayAlerts is on; any answer but OK
// keeps the sheet.
const char* const kDeleteSheetQuestion = "This sheet will be deleted permanently. Do you want to continue?";
// Title of the host's own boxes here: the delete question and the save question asked by
// MemWorkbook::close.
const char* const kHostAlertTitle = "Kestrabel";

namespace {

const char* const kAlertTitle = kHostAlertTitle;

// Raises the application-defined error with the given description; being [[noreturn]], it can end
// a function that returns a value, which shape() and control() rely on after their search loops.
[[noreturn]] void fail(const std::string& description) { raise(err::Application, "", description); }

// Sheets reach event handlers as Object pointers; this cast is how a sheet becomes an event
// argument.
Object* asObject(host::Sheet* s) { return static_cast<Object*>(s); }

// ---- decimal texts -------------------------------------------------------------
// |a| (non-zero) at 15 significant digits: the digits and the power of ten of
// the first one (a = d.dddd... x 10^exp).
void sig15(double a, std::string& digits, int& exp) {
    char buf[48];
    // "%.14e" prints one digit, a point, fourteen digits and the exponent, so the digits are
    // buf[0] plus the fourteen after the point. Example: 1234.5 prints "1.23450000000000e+03",
    // giving digits "123450000000000" and exp 3. The value is never negative, so buf[0] is a
    // digit.
    std::snprintf(buf, sizeof buf, "%.14e", a);
    digits.assign(1, buf[0]);
    digits.append(buf + 2, 14);
    exp = std::atoi(std::strchr(buf, 'e') + 1);
}

// Adds one to a decimal digit string (which may grow by one digit).
void increment(std::string& s) {
    // Carries from the right: "199" becomes "200"; when every digit was 9 the loop leaves only
    // zeros and a leading 1 is added, so "99" becomes "100".
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] == '9') {
            s[i] = '0';
        } else {
            ++s[i];
            return;
        }
    }
    s.insert(s.begin(), '1');
}

// Rounds the 15-digit value of |a| to `decimals` places, half away from zero,
// and returns round(|a| x 10^decimals) as a digit string ("0" for zero).
std::string scaledDigits(double a, int decimals) {
    if (a == 0) return "0";
    std::string m;
    int exp = 0;
    sig15(a, m, exp);
    // q is the power of ten of m's last digit once the value is scaled by 10^decimals. Example: a
    // = 2.345, decimals 2: m = "234500000000000", exp 0, q = -12, so twelve digits are dropped,
    // leaving "234"; the first dropped digit is 5, so it rounds up to "235".
    int q = exp - 14 + decimals;
    std::string out;
    if (q >= 0) {
        out = m + std::string(static_cast<size_t>(q), '0');
    } else {
        int drop = -q;
        // Dropping more than all fifteen digits leaves less than half a unit. At exactly fifteen
        // the first digit still decides, and an empty kept part that rounds up becomes "1".
        if (drop > 15) return "0";
        out = m.substr(0, static_cast<size_t>(15 - drop));
        bool up = m[static_cast<size_t>(15 - drop)] >= '5';
        if (up) {
            if (out.empty()) out = "0";
            increment(out);
        }
    }
    // Leading zeros go; an all-zero result becomes "0".
    size_t nz = out.find_first_not_of('0');
    return nz == std::string::npos ? "0" : out.substr(nz);
}

// x with a fixed count of decimals, optional "," grouping.  The sign stays on
// a value that rounds to zero ("-0.00"), as the spreadsheet shows it.
std::string fixedText(double x, int decimals, bool group) {
    // s holds round(|x| x 10^decimals), padded so at least one digit stays in front of the point.
    // Example: x = 0.05, decimals 2: "5" pads to "005", splits into "0" and "05", and gives
    // "0.05".
    std::string s = scaledDigits(std::fabs(x), decimals);
    if (s.size() < static_cast<size_t>(decimals) + 1) s.insert(0, static_cast<size_t>(decimals) + 1 - s.size(), '0');
    std::string ip = s.substr(0, s.size() - static_cast<size_t>(decimals));
    std::string fp = s.substr(s.size() - static_cast<size_t>(decimals));
    if (group) {
        // Commas go in from the right every three digits: "1234567" becomes "1234,567" and then
        // "1,234,567".
        for (int i = static_cast<int>(ip.size()) - 3; i > 0; i -= 3) ip.insert(static_cast<size_t>(i), ",");
    }
    // A negative zero (x == 0) gets no sign; a small negative value such as -0.001 at two decimals
    // keeps its minus.
    std::string out = (x < 0 || std::signbit(x)) && x != 0 ? "-" : "";
    out += ip;
    if (decimals > 0) out += "." + fp;
    return out;
}

// Counts digits from the first non-zero one to the last: "0.0500" counts 1, "100" counts 1, "0"
// counts 0. generalText compares the decimal and scientific forms by this count.
int significantDigits(const std::string& text) {
    std::string d;
    for (char ch : text)
        if (ch >= '0' && ch <= '9') d += ch;
    size_t a = d.find_first_not_of('0');
    if (a == std::string::npos) return 0;
    size_t b = d.find_last_not_of('0');
    return static_cast<int>(b - a + 1);
}

// Scientific form of |a| in at most `width` characters ("1.23457E+11" in
// 11), the mantissa rounded to as many digits as the width leaves; "" when
// even one digit does not fit.  sig is the count of significant digits shown.
std::string scientificText(double a, int& sig, int width) {
    std::string m;
    int exp = 0;
    sig15(a, m, exp);
    // Keeps mantDecimals + 1 digits and rounds on the next one. A carry past all nines leaves one
    // digit too many, so the last is dropped and the exponent grows: 9.996 at two decimals rounds
    // "999" to "1000", keeps "100" with exp 1, and after trailing zeros go shows "1E+01".
    auto build = [&](int mantDecimals) {
        std::string kept = m.substr(0, static_cast<size_t>(mantDecimals) + 1);
        int e = exp;
        if (m[static_cast<size_t>(mantDecimals) + 1] >= '5') {
            increment(kept);
            if (kept.size() > static_cast<size_t>(mantDecimals) + 1) {
                kept.pop_back();
                ++e;
            }
        }
        while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
        sig = static_cast<int>(kept.size());
        std::string out(1, kept[0]);
        if (kept.size() > 1) out += "." + kept.substr(1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
        return out + eb;
    };
    // "d.ddE+dd": the point and four characters of exponent besides the
    // digits ("1E+08" without decimals).
    for (int decimals = std::min(13, std::max(0, width - 6)); decimals >= 0; --decimals) {
        std::string s = build(decimals);
        if (static_cast<int>(s.size()) <= width) return s;
    }
    // Widths under five fit not even "1E+08"; the caller gets "" with sig 0.
    sig = 0;
    return "";
}

std::string stripZeros(std::string s) {
    // Only texts with a point lose trailing zeros: "2.500" becomes "2.5" and "3.000" becomes "3",
    // while "100" stays.
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Text of a number as typed into the formula bar: up to 15 significant digits.
std::string entryText(double x) {
    char buf[48];
    // %.15G drops trailing zeros and uses exponent form for exponents below -4 or from 15 up, so
    // 1e15 prints "1E+15". Find searches numbers in this text when it does not look in displayed
    // values.
    std::snprintf(buf, sizeof buf, "%.15G", x);
    return buf;
}

// Wildcard match as the spreadsheet's Find: "*" any run, "?" one character,
// "~" takes the next character literally; letters compare ignoring case.
bool wildMatch(const std::string& pattern, const std::string& text) {
    // Both sides are lowered first, so letter case never decides. After a mismatch past a star,
    // the star takes one more character of text and matching resumes: "a*c" against "abbc" fails
    // on the first b, retries with the star taking it, fails on the second b, retries again, and
    // then matches c.
    std::string p = lowerAscii(pattern), s = lowerAscii(text);
    size_t pi = 0, si = 0, starP = std::string::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == '*') {
            starP = ++pi;
            starS = si;
            continue;
        }
        if (pi < p.size()) {
            // A "~" escapes only when something follows it; a trailing "~" is compared as itself.
            // An escaped "?" or "*" must match that very character.
            bool literal = p[pi] == '~' && pi + 1 < p.size();
            char pc = literal ? p[pi + 1] : p[pi];
            if ((!literal && pc == '?') || pc == s[si]) {
                pi += literal ? 2 : 1;
                ++si;
                continue;
            }
        }
        if (starP == std::string::npos) return false;
        pi = starP;
        si = ++starS;
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

// Whole number from a variant as page set-up members take it.
double numberOf(const Variant& v) {
    // Text goes through CDbl and anything else through numberValue; the page set-up setters round
    // what comes back.
    if (v.isString()) return CDbl(v);
    return v.numberValue();
}

// A value as the cell stores it (the assignment rules).
Variant normalise(const Variant& v, bool& prefix) {
    // Empty, Null and "" clear the cell; every numeric type is stored as Double, -0 as 0; a
    // leading apostrophe is cut off and reported through prefix; a range gives its first cell's
    // value. Infinite and NaN numbers raise the application error; other objects, and types the
    // switch does not list, raise a type mismatch.
    prefix = false;
    switch (v.type()) {
        case VarType::Empty:
        case VarType::Null: return Variant();
        case VarType::Boolean: return Variant(v.boolValue());
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double: {
            double d = v.numberValue();
            if (!std::isfinite(d)) fail("Application-defined or object-defined error");
            return Variant(d == 0 ? 0.0 : d);
        }
        case VarType::String: {
            const std::string& s = v.stringValue();
            if (s.empty()) return Variant();
            if (s[0] == '\'') {
                prefix = true;
                return Variant(s.substr(1));
            }
            return v;
        }
        case VarType::Error: return v;
        case VarType::Object:
            if (auto* r = dynamic_cast<MemRange*>(v.objectValue())) return r->value();
            raise(err::TypeMismatch);
    }
    raise(err::TypeMismatch);
}

// Reads the BeforeClose Cancel argument: True or any non-zero number cancels; text, Empty and
// everything else do not.
bool truthy(const Variant& v) {
    if (v.isBoolean()) return v.boolValue();
    if (v.isNumber()) return v.numberValue() != 0;
    return false;
}

size_t utf8Length(const std::string& s) {
    // Counts bytes that are not continuation bytes (10xxxxxx), so each code point counts once;
    // sheet-name limits are measured this way.
    size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8Prefix(const std::string& s, size_t chars) {
    // Stops on the lead byte of the code point after the first `chars`, so a multi-byte character
    // is never split: "héllo" with 2 gives "hé".
    size_t n = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == chars) break;
            ++n;
        }
    }
    return s.substr(0, i);
}

}  // namespace

// ---- cells -------------------------------------------------------------------------
bool CellFormat::isDefault() const { return *this == CellFormat{}; }

const CellFormat& Cell::fmt() const {
    // A null format pointer means the default format; every such cell reads this one default
    // object.
    static const CellFormat def;
    return format ? *format : def;
}

const Cell* SheetContent::find(std::int32_t row, std::int32_t column) const {
    // nullptr when the cell has no entry, that is, when it is blank.
    auto it = cells.find({row, column});
    return it == cells.end() ? nullptr : &it->second;
}

Variant SheetContent::value(std::int32_t row, std::int32_t column) const {
    // An absent cell reads as Empty.
    const Cell* c = find(row, column);
    return c ? c->value : Variant();
}

bool SheetContent::hasValue(std::int32_t row, std::int32_t column) const {
    // A cell may exist only for its format; this is true only when it holds a value.
    const Cell* c = find(row, column);
    return c && !c->value.isEmpty();
}

double SheetContent::columnWidth(std::int32_t column) const {
    // Columns without their own width fall back to the sheet default.
    auto it = columnWidths.find(column);
    return it == columnWidths.end() ? defaultColumnWidth : it->second;
}

double SheetContent::rowHeight(std::int32_t row) const {
    // Rows without their own height fall back to the sheet default.
    auto it = rowHeights.find(row);
    return it == rowHeights.end() ? defaultRowHeight : it->second;
}

const Area* SheetContent::mergeAt(std::int32_t row, std::int32_t column) const {
    // The first merge that contains the cell, by a linear scan; nullptr when none does.
    for (const auto& m : merges)
        if (m.contains(row, column)) return &m;
    return nullptr;
}

std::optional<Area> SheetContent::usedArea() const {
    // The map sorts by row first, so the first and last keys give the top and bottom rows; the
    // columns need a full pass, starting from an empty span (left at the last column, right at 1).
    // Cells kept only for their format count too; an empty sheet has no used area.
    if (cells.empty()) return std::nullopt;
    Area a{cells.begin()->first.first, host::kMaxColumns, cells.rbegin()->first.first, 1};
    for (const auto& [k, c] : cells) {
        a.left = std::min(a.left, k.second);
        a.right = std::max(a.right, k.second);
    }
    return a;
}

bool SheetContent::operator==(const SheetContent& o) const {
    // Merges are compared as collections, regardless of order. Cells are compared in key order,
    // values by Variant::identical and formats by content, so two separate but equal format
    // objects compare equal.
    if (cells.size() != o.cells.size() || columnWidths != o.columnWidths || rowHeights != o.rowHeights ||
        defaultColumnWidth != o.defaultColumnWidth || defaultRowHeight != o.defaultRowHeight ||
        merges.size() != o.merges.size())
        return false;
    for (const auto& m : merges)
        if (std::find(o.merges.begin(), o.merges.end(), m) == o.merges.end()) return false;
    for (auto a = cells.begin(), b = o.cells.begin(); a != cells.end(); ++a, ++b) {
        if (a->first != b->first || !a->second.value.identical(b->second.value) ||
            !(a->second.fmt() == b->second.fmt()))
            return false;
    }
    return true;
}

// ---- display and entry ---------------------------------------------------------
std::string errorText(std::int32_t code) {
    // Codes not listed show as "#VALUE!"; errorCode maps the texts back, "#VALUE!" going to 2015.
    switch (code) {
        case 2000: return "#NULL!";
        case 2007: return "#DIV/0!";
        case 2015: return "#VALUE!";
        case 2023: return "#REF!";
        case 2029: return "#NAME?";
        case 2036: return "#NUM!";
        case 2042: return "#N/A";
        default: return "#VALUE!";
    }
}

std::int32_t errorCode(const std::string& text) {
    // 0 when the text is none of the listed error texts.
    for (std::int32_t c : {2000, 2007, 2015, 2023, 2029, 2036, 2042})
        if (errorText(c) == text) return c;
    return 0;
}

std::string generalText(double x) { return generalText(x, kGeneralWidth); }

std::string generalText(double x, int width) {
    // Zero shows as "0"; a width of zero has room for nothing.
    if (x == 0) return width >= 1 ? "0" : "";
    const bool neg = x < 0;
    const double a = std::fabs(x);
    std::string m;
    int exp = 0;
    sig15(a, m, exp);
    int sciSig = 0;
    std::string sci = scientificText(a, sciSig, width);
    // intDigits counts the digits in front of the point (1 for values below 1); the decimal form
    // keeps one character for the point and gives the rest of the width to decimals.
    int intDigits = exp >= 0 ? exp + 1 : 1;
    if (intDigits <= width) {
        std::string dec = stripZeros(fixedText(a, std::max(0, width - 1 - intDigits), false));
        int decSig = significantDigits(dec);
        // The decimal text can still be too long when rounding adds a digit: at width 11,
        // 99999999999.6 rounds to "100000000000", twelve characters, so the scientific "1E+11" is
        // used. The decimal form must also show some non-zero digit.
        bool fits = static_cast<int>(dec.size()) <= width && decSig > 0;
        // The decimal form wins when there is no scientific form, when it shows more significant
        // digits, or on a tie when |x| is at least 1e-5. Example, width 11, x = 0.000001234:
        // "0.000001234" and "1.234E-06" both show 4 digits and x is below 1e-5, so "1.234E-06" is
        // shown.
        if (fits && (sci.empty() || decSig > sciSig || (decSig == sciSig && a >= 1e-5)))
            return (neg ? "-" : "") + dec;
    }
    // When neither form fits the text is "". The minus sign is added outside the width.
    if (sci.empty()) return "";
    return (neg ? "-" : "") + sci;
}

namespace {

// An explicit number format displayText understands: "0", "0.00", ...,
// optionally "#,##" in front and "%" at the end.
struct PlainFormat {
    // The formats displayText renders itself; anything else is shown as General.
    bool group = false, percent = false;
    int decimals = 0;
};

std::optional<PlainFormat> plainFormat(std::string f) {
    // Takes an optional "#,##" lead, then "0" or "0." followed only by zeros, then an optional
    // "%": "#,##0.00" groups with two decimals and "0%" is a percentage with none, while "0.",
    // "00" and "General" are refused.
    PlainFormat p;
    if (f.rfind("#,##", 0) == 0) {
        p.group = true;
        f = f.substr(4);
    }
    if (!f.empty() && f.back() == '%') {
        p.percent = true;
        f.pop_back();
    }
    if (f.empty() || f[0] != '0') return std::nullopt;
    if (f.size() > 1) {
        if (f[1] != '.' || f.size() <= 2 || f.find_first_not_of('0', 2) != std::string::npos) return std::nullopt;
        p.decimals = static_cast<int>(f.size()) - 2;
    }
    return p;
}

}  // namespace

// Any format plainFormat cannot read counts as General here.
bool isGeneralFormat(const std::string& numberFormat) { return !plainFormat(numberFormat); }

std::string displayText(const Variant& v, const std::string& numberFormat) {
    // Non-numeric values ignore the format. Numbers use it when plainFormat reads it and
    // generalText otherwise: 0.125 under "0.0%" is scaled to 12.5 and shown as "12.5%".
    switch (v.type()) {
        case VarType::Empty:
        case VarType::Null: return "";
        case VarType::String: return v.stringValue();
        case VarType::Boolean: return v.boolValue() ? "TRUE" : "FALSE";
        case VarType::Error: return errorText(v.errorCode());
        case VarType::Object: return "";
        default: break;
    }
    const double x = v.numberValue();
    const std::optional<PlainFormat> p = plainFormat(numberFormat);
    if (!p) return generalText(x);
    if (p->percent) return fixedText(x * 100, p->decimals, p->group) + "%";
    return fixedText(x, p->decimals, p->group);
}

Variant parseUserEntry(const std::string& text, bool& quotePrefix) {
    // A leading apostrophe stores the rest as text, untrimmed, and sets quotePrefix. Otherwise
    // spaces around the text are trimmed only to recognise TRUE, FALSE (any case) and numbers;
    // text that is neither is stored exactly as typed.
    quotePrefix = false;
    if (text.empty()) return Variant();
    if (text[0] == '\'') {
        quotePrefix = true;
        return Variant(text.substr(1));
    }
    size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    std::string t = b == std::string::npos ? "" : text.substr(b, e - b + 1);
    if (equalsIgnoreCase(t, "TRUE")) return Variant(true);
    if (equalsIgnoreCase(t, "FALSE")) return Variant(false);

    // [+-] digits-with-optional-groups [. digits] [e [+-] digits]
    size_t i = 0;
    bool neg = false;
    // Grouping: one to three digits before the first comma and exactly three in every later group.
    // "1,234,567" is a number, while "12,34", ",123", "1234,567" and "1,,234" stay text.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
    std::string mant;
    size_t intStart = i;
    int groupLen = -1;  // digits since the last ",", -1 before any ","
    int leadLen = 0;
    while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == ',')) {
        if (t[i] == ',') {
            if (groupLen == -1 ? (leadLen == 0 || leadLen > 3) : groupLen != 3) return Variant(text);
            groupLen = 0;
        } else {
            mant += t[i];
            if (groupLen == -1) ++leadLen; else ++groupLen;
        }
        ++i;
    }
    // The last group must be complete too: "1,23" stays text.
    if (groupLen != -1 && groupLen != 3) return Variant(text);
    bool intDigits = i > intStart;
    std::string frac;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') frac += t[i++];
    }
    // A lone sign or point is text; ".5" and "5." are numbers.
    if (!intDigits && frac.empty()) return Variant(text);
    std::string expo;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) expo += t[i++];
        size_t d = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') expo += t[i++];
        // An "e" needs at least one digit after it: "1e" and "1e+" stay text.
        if (i == d) return Variant(text);
    }
    // Anything left over, such as "5%" or "12abc", makes the whole entry text.
    if (i != t.size()) return Variant(text);
    // The spreadsheet keeps 15 significant digits of what was typed.
    std::string digits = mant + frac;
    int sig = 0;
    bool started = false;
    // Digits past the fifteenth significant one become zeros, leading zeros not counted:
    // "1234567890123456789" keeps "123456789012345" followed by four zeros.
    for (char& ch : digits) {
        if (ch != '0') started = true;
        if (started && ++sig > 15) ch = '0';
    }
    // Rebuilt as "integer.fraction" plus the exponent, with a 0 put in front of a bare point so
    // ".5" reads as "0.5".
    std::string num = digits.substr(0, mant.size()) + "." + digits.substr(mant.size());
    if (!expo.empty()) num += "e" + expo;
    if (num[0] == '.') num.insert(num.begin(), '0');
    double d = 0;
    auto res = std::from_chars(num.data(), num.data() + num.size(), d);
    // A value that does not parse or overflows, such as "1e400", stays text.
    if (res.ec != std::errc() || !std::isfinite(d)) return Variant(text);
    if (neg) d = -d;
    // "-0" enters as 0, not -0.
    return Variant(d == 0 ? 0.0 : d);
}

// ---- shapes --------------------------------------------------------------------
MemShape::MemShape(MemSheet& sheet, std::string name, ShapeKind kind)
    : sheet_(&sheet), name_(std::move(name)), kind_(kind) {}

std::string MemShape::name() const {
    // Shape members first check that the sheet still exists.
    sheet_->check();
    return name_;
}

void MemShape::fillUserPicture(const std::string& path) {
    sheet_->check();
    // Only the path is kept, and only after the file's first eight bytes pass: a PNG signature, a
    // three-byte marker, or a GIF87a or GIF89a header. A missing file, a directory or a short read
    // that matches nothing raises the method-failed error and leaves the shape as it was.
    unsigned char sig[8] = {};
    std::ifstream in(path, std::ios::binary);
    bool ok = false;
    if (in && !std::filesystem::is_directory(path)) {
        in.read(reinterpret_cast<char*>(sig), sizeof sig);
        std::streamsize n = in.gcount();
        static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        ok = (n == 8 && std::memcmp(sig, png, 8) == 0) ||
             (n >= 3 && sig[0] == 0xFF && sig[1] == 0xD8 && sig[2] == 0xFF) ||
             (n >= 6 && (std::memcmp(sig, "GIF87a", 6) == 0 || std::memcmp(sig, "GIF89a", 6) == 0));
    }
    if (!ok) raise(static_cast<std::int32_t>(0x80004005u), "", "Method 'UserPicture' of object 'FillFormat' failed");
    picture_ = path;
    sheet_->changed();
}

std::string MemShape::picturePath() const {
    sheet_->check();
    return picture_;
}

std::unique_ptr<MemShape> MemShape::copyFor(MemSheet& sheet) const {
    // The copy belongs to the target sheet and carries the name, kind, picture path, text,
    // position and size.
    auto s = std::make_unique<MemShape>(sheet, name_, kind_);
    s->picture_ = picture_;
    s->text_ = text_;
    s->left = left;
    s->top = top;
    s->width = width;
    s->height = height;
    return s;
}

// ---- page set-up ---------------------------------------------------------------
bool PageSettings::operator==(const PageSettings& o) const {
    // Zoom and the fit counts are Variants (False or a number) compared with Variant::identical;
    // the four margins are compared element by element.
    return zoom.identical(o.zoom) && fitToPagesWide.identical(o.fitToPagesWide) &&
           fitToPagesTall.identical(o.fitToPagesTall) && paperSize == o.paperSize && orientation == o.orientation &&
           centerHorizontally == o.centerHorizontally && centerVertically == o.centerVertically &&
           std::equal(std::begin(margins), std::end(margins), std::begin(o.margins)) &&
           printGridlines == o.printGridlines && printArea == o.printArea;
}

// The page set-up belongs to its sheet: liveness and change marking go through the sheet.
void MemPageSetup::check() const { sheet_->check(); }
void MemPageSetup::changed() { sheet_->changed(); }

Variant MemPageSetup::zoom() const {
    check();
    return s_.zoom;
}

void MemPageSetup::setZoom(const Variant& v) {
    check();
    // False switches zoom off and True is refused. Numbers, and text through CDbl, are rounded
    // half away from zero, must lie in 10..400 and are stored as a Long: "75.5" becomes 76.
    if (v.isBoolean()) {
        if (v.boolValue()) fail("Unable to set the Zoom property of the PageSetup class");
        s_.zoom = Variant(false);
    } else {
        double n = std::round(numberOf(v));
        if (n < 10 || n > 400) fail("Unable to set the Zoom property of the PageSetup class");
        s_.zoom = Variant(static_cast<std::int32_t>(n));
    }
    changed();
}

namespace {
Variant fitValue(const Variant& v, const char* member) {
    // The Zoom rule with the range 1..32767; member names the property in the message.
    if (v.isBoolean()) {
        if (v.boolValue()) fail(std::string("Unable to set the ") + member + " property of the PageSetup class");
        return Variant(false);
    }
    double n = std::round(numberOf(v));
    if (n < 1 || n > 32767) fail(std::string("Unable to set the ") + member + " property of the PageSetup class");
    return Variant(static_cast<std::int32_t>(n));
}
}  // namespace

Variant MemPageSetup::fitToPagesWide() const {
    check();
    return s_.fitToPagesWide;
}
void MemPageSetup::setFitToPagesWide(const Variant& v) {
    check();
    s_.fitToPagesWide = fitValue(v, "FitToPagesWide");
    changed();
}
Variant MemPageSetup::fitToPagesTall() const {
    check();
    return s_.fitToPagesTall;
}
void MemPageSetup::setFitToPagesTall(const Variant& v) {
    check();
    s_.fitToPagesTall = fitValue(v, "FitToPagesTall");
    changed();
}
std::int32_t MemPageSetup::paperSize() const {
    check();
    return s_.paperSize;
}
void MemPageSetup::setPaperSize(std::int32_t v) {
    check();
    // Any paper size from 1 up is taken; no list of sizes is checked.
    if (v < 1) fail("Unable to set the PaperSize property of the PageSetup class");
    s_.paperSize = v;
    changed();
}
std::int32_t MemPageSetup::orientation() const {
    check();
    return s_.orientation;
}
void MemPageSetup::setOrientation(std::int32_t v) {
    check();
    // Only 1 and 2 are taken.
    if (v != 1 && v != 2) fail("Unable to set the Orientation property of the PageSetup class");
    s_.orientation = v;
    changed();
}
bool MemPageSetup::centerHorizontally() const {
    check();
    return s_.centerHorizontally;
}
void MemPageSetup::setCenterHorizontally(bool on) {
    check();
    s_.centerHorizontally = on;
    changed();
}
bool MemPageSetup::centerVertically() const {
    check();
    return s_.centerVertically;
}
void MemPageSetup::setCenterVertically(bool on) {
    check();
    s_.centerVertically = on;
    changed();
}
double MemPageSetup::margin(int side) const {
    check();
    // side indexes the four-entry margins array; outside 0..3 it raises InvalidCall.
    if (side < 0 || side > 3) raise(err::InvalidCall);
    return s_.margins[side];
}
void MemPageSetup::setMargin(int side, double points) {
    check();
    if (side < 0 || side > 3) raise(err::InvalidCall);
    // Written as !(points >= 0) so NaN is refused along with negatives.
    if (!(points >= 0)) fail("Unable to set the margin property of the PageSetup class");
    s_.margins[side] = points;
    changed();
}
bool MemPageSetup::printGridlines() const {
    check();
    return s_.printGridlines;
}
void MemPageSetup::setPrintGridlines(bool on) {
    check();
    s_.printGridlines = on;
    changed();
}
std::string MemPageSetup::printArea() const {
    check();
    return s_.printArea;
}
void MemPageSetup::setPrintArea(const std::string& area) {
    check();
    // Empty text clears the area; any other text is parsed and stored as formatAddress writes it.
    // Whatever parseAddress raises leaves the old area in place.
    s_.printArea = area.empty() ? "" : formatAddress(parseAddress(area));
    changed();
}

// ---- ranges --------------------------------------------------------------------
MemRange::MemRange(MemSheet& sheet, std::vector<Area> areas) : sheet_(&sheet), areas_(std::move(areas)) {}

MemSheet& MemRange::live() const {
    // Range members reach their sheet through here, so a range kept after its sheet is deleted
    // raises ObjectRequired.
    sheet_->check();
    return *sheet_;
}

const CellFormat& MemRange::firstFormat() const {
    // Format reads take the first area's top-left cell; a cell with no entry reads the default
    // format.
    static const CellFormat def;
    const Cell* c = live().content_.find(areas_[0].top, areas_[0].left);
    return c ? c->fmt() : def;
}

host::Sheet& MemRange::sheet() { return live(); }
// Position and size come from the first area only; live() is called for its check.
std::int32_t MemRange::row() const {
    live();
    return areas_[0].top;
}
std::int32_t MemRange::column() const {
    live();
    return areas_[0].left;
}
std::int32_t MemRange::rowsCount() const {
    live();
    return areas_[0].rows();
}
std::int32_t MemRange::columnsCount() const {
    live();
    return areas_[0].columns();
}
std::string MemRange::address() const {
    live();
    return formatAddress(areas_);
}

// Reads the first cell only, even for a multi-cell range.
Variant MemRange::value() const { return live().content_.value(areas_[0].top, areas_[0].left); }

void MemRange::setValue(const Variant& v) {
    // setValue and userEnter differ only in how the value is made: the assignment rules here, the
    // typing rules in userEnter.
    bool prefix = false;
    Variant nv = normalise(v, prefix);
    storeInEveryCell(nv, prefix);
}

void MemRange::userEnter(const std::string& typed) {
    bool prefix = false;
    // Typed bytes are decoded as UTF-8, a malformed byte becoming U+FFFD.
    Variant nv = parseUserEntry(replaceInvalidUtf8(typed), prefix);
    storeInEveryCell(nv, prefix);
}

void MemRange::storeInEveryCell(const Variant& nv, bool prefix) {
    MemSheet& s = live();
    // Refused where it enters, never at saving.
    if (nv.isString() && textLength(nv.stringValue()) > kMaxTextLength)
        raise(err::Application, "", "A cell cannot hold a text longer than " + std::to_string(kMaxTextLength) +
                                        " characters");
    // The length check above runs before any cell changes. An Empty value clears each area through
    // clearValues, which keeps formats but drops the quote prefix; any other value is written to
    // every cell of every area.
    for (const auto& a : areas_) {
        if (nv.isEmpty()) {
            s.clearValues(a);
            continue;
        }
        for (std::int32_t r = a.top; r <= a.bottom; ++r)
            for (std::int32_t c = a.left; c <= a.right; ++c) s.storeValue(r, c, nv, prefix);
    }
    // One change mark for the whole write.
    s.changed();
}


bool MemRange::quotePrefix() const { return firstFormat().quotePrefix; }
std::uint8_t MemRange::borders() const { return firstFormat().borders; }
bool MemRange::mergeCells() const { return live().content_.mergeAt(areas_[0].top, areas_[0].left) != nullptr; }

std::vector<Variant> MemRange::values() const {
    MemSheet& s = live();
    const Area& a = areas_[0];
    // The first area only, row by row, with Empty for cells that have no entry; the vector holds
    // rows x columns values.
    std::vector<Variant> out;
    out.reserve(static_cast<size_t>(a.rows()) * static_cast<size_t>(a.columns()));
    // Row by row along the sorted cells: one search a row, not one a cell.
    const auto& cells = s.content_.cells;
    for (std::int32_t r = a.top; r <= a.bottom; ++r) {
        auto it = cells.lower_bound({r, a.left});
        for (std::int32_t c = a.left; c <= a.right; ++c) {
            if (it != cells.end() && it->first.first == r && it->first.second == c) {
                out.push_back(it->second.value);
                ++it;
            } else {
                out.emplace_back();
            }
        }
    }
    return out;
}

std::string MemRange::text() const {
    MemSheet& s = live();
    const Cell* c = s.content_.find(areas_[0].top, areas_[0].left);
    // The first cell as displayText renders it under its own number format; "" when it has no
    // entry.
    return c ? displayText(c->value, c->fmt().numberFormat) : "";
}

host::RangePtr MemRange::cells(std::int32_t row, std::int32_t column) {
    MemSheet& s = live();
    // Offsets are 1-based from the first area's top-left and may reach outside the range: for a
    // range at B3, cells(2, 2) is C4 and cells(0, 1) is B2. The sums are taken in 64 bits before
    // the sheet bounds are checked, so large arguments cannot wrap round.
    std::int64_t r = std::int64_t{areas_[0].top} + row - 1, c = std::int64_t{areas_[0].left} + column - 1;
    if (r < 1 || r > host::kMaxRows || c < 1 || c > host::kMaxColumns) fail("Application-defined or object-defined error");
    auto ri = static_cast<std::int32_t>(r), ci = static_cast<std::int32_t>(c);
    return s.makeRange({Area{ri, ci, ri, ci}});
}

std::vector<host::RangePtr> MemRange::eachCell() {
    MemSheet& s = live();
    // Single-cell ranges, area by area and each area row by row.
    std::vector<host::RangePtr> out;
    for (const auto& a : areas_)
        for (std::int32_t r = a.top; r <= a.bottom; ++r)
            for (std::int32_t c = a.left; c <= a.right; ++c) out.push_back(s.makeRange({Area{r, c, r, c}}));
    return out;
}

host::RangePtr MemRange::end(std::int32_t direction) {
    // Starts from the first cell. At the sheet's edge the cell itself comes back; on a filled cell
    // with a filled neighbour it runs to the end of that block; otherwise it jumps to the next
    // filled cell that way, or to the edge. Example, values in A1:A3 and A10, going down: A1 gives
    // A3, A3 gives A10, A10 gives the last row.
    MemSheet& s = live();
    int dr = 0, dc = 0;
    switch (direction) {
        case host::xlUp: dr = -1; break;
        case host::xlDown: dr = 1; break;
        case host::xlToLeft: dc = -1; break;
        case host::xlToRight: dc = 1; break;
        default: fail("Application-defined or object-defined error");
    }
    const SheetContent& sc = s.content_;
    std::int32_t r = areas_[0].top, c = areas_[0].left;
    auto inside = [](std::int64_t rr, std::int64_t cc) {
        return rr >= 1 && rr <= host::kMaxRows && cc >= 1 && cc <= host::kMaxColumns;
    };
    auto cellAt = [&](std::int32_t rr, std::int32_t cc) { return s.makeRange({Area{rr, cc, rr, cc}}); };
    if (!inside(std::int64_t{r} + dr, std::int64_t{c} + dc)) return cellAt(r, c);
    if (sc.hasValue(r, c) && sc.hasValue(r + dr, c + dc)) {
        // Along the run of filled cells to its last one.
        while (inside(std::int64_t{r} + dr, std::int64_t{c} + dc) && sc.hasValue(r + dr, c + dc)) {
            r += dr;
            c += dc;
        }
        return cellAt(r, c);
    }
    // To the next filled cell, or the sheet's edge.
    std::optional<std::int32_t> best;
    // A pass over every stored cell. Keys ascend, so going up or left the last earlier hit is the
    // nearest, and going down or right the first later hit is kept. Cells held only for their
    // format are skipped.
    for (const auto& [k, cell] : sc.cells) {
        if (cell.value.isEmpty()) continue;
        if (dc == 0 && k.second == c) {
            if (dr < 0 && k.first < r) best = k.first;  // ascending order: the last one wins
            if (dr > 0 && k.first > r && !best) best = k.first;
        } else if (dr == 0 && k.first == r) {
            if (dc < 0 && k.second < c) best = k.second;
            if (dc > 0 && k.second > c && !best) best = k.second;
        }
    }
    if (dc == 0) return cellAt(best ? *best : (dr < 0 ? 1 : host::kMaxRows), c);
    return cellAt(r, best ? *best : (dc < 0 ? 1 : host::kMaxColumns));
}

host::RangePtr MemRange::find(const std::string& what, host::RangePtr after, std::int32_t lookIn,
                              std::int32_t lookAt, std::int32_t searchOrder, std::int32_t searchDirection) {
    MemSheet& s = live();
    // Unless the whole text must match, the text is wrapped in stars, so wildcards and "~" escapes
    // inside it still work.
    const std::string pattern = lookAt == host::xlWhole ? what : "*" + what + "*";
    // By columns the keys become (column, row), so plain pair comparison follows the column-major
    // search order; the found key is swapped back at the end.
    auto key = [&](std::int32_t r, std::int32_t c) {
        return searchOrder == host::xlByColumns ? CellKey{c, r} : CellKey{r, c};
    };
    // The search starts after `after` (a cell of this sheet), else after the
    // range's first cell; a wrong `after` fails only when something is found.
    auto* ar = after ? dynamic_cast<MemRange*>(after.get()) : nullptr;
    const bool wrongAfter = after && (!ar || &ar->memSheet() != sheet_);
    const CellKey from = after && !wrongAfter ? key(ar->areas()[0].top, ar->areas()[0].left)
                                              : key(areas_[0].top, areas_[0].left);
    // A pattern of stars alone matches every text: the cells' texts are not
    // needed then.
    const bool anyText = std::all_of(pattern.begin(), pattern.end(), [](char c) { return c == '*'; });
    // In search order: the first and last hits, and the hits nearest to
    // `from` on either side.
    std::optional<CellKey> first, last, before, beyond;
    for (const auto& [k, cell] : s.content_.cells) {
        if (cell.value.isEmpty()) continue;
        const CellKey at = k;
        bool inRange = std::any_of(areas_.begin(), areas_.end(),
                                   [&](const Area& a) { return a.contains(at.first, at.second); });
        if (!inRange) continue;
        if (!anyText) {
            // With xlValues the displayed text is searched; otherwise a number is searched in its
            // entry text and any other value in its General display.
            std::string text;
            if (lookIn == host::xlValues)
                text = displayText(cell.value, cell.fmt().numberFormat);
            else if (cell.value.type() == VarType::Double)
                text = entryText(cell.value.doubleValue());
            else
                text = displayText(cell.value, "General");
            if (!wildMatch(pattern, text)) continue;
        }
        const CellKey hit = key(k.first, k.second);
        if (!first || hit < *first) first = hit;
        if (!last || *last < hit) last = hit;
        // A hit equal to `from` is neither before nor beyond, so the start cell is found only by
        // wrapping round to it as first or last.
        if (hit < from && (!before || *before < hit)) before = hit;
        if (from < hit && (!beyond || hit < *beyond)) beyond = hit;
    }
    // Nothing found returns nullptr, even when `after` was wrong.
    if (!first) return nullptr;
    if (wrongAfter) fail("Application-defined or object-defined error");
    // Previous takes the nearest hit before the start, wrapping to the last; next takes the
    // nearest after it, wrapping to the first.
    CellKey found = searchDirection == host::xlPrevious ? (before ? *before : *last) : (beyond ? *beyond : *first);
    if (searchOrder == host::xlByColumns) std::swap(found.first, found.second);
    return s.makeRange({Area{found.first, found.second, found.first, found.second}});
}

void MemRange::clear() {
    // Values and formats go, and merges touching the areas with them.
    MemSheet& s = live();
    for (const auto& a : areas_) {
        s.clearValues(a);
        s.clearFormatsIn(a);
    }
    s.changed();
}

void MemRange::clearContents() {
    // Formats stay; only the quote prefix goes with the value.
    MemSheet& s = live();
    for (const auto& a : areas_) s.clearValues(a);
    s.changed();
}

void MemRange::clearFormats() {
    MemSheet& s = live();
    for (const auto& a : areas_) s.clearFormatsIn(a);
    s.changed();
}

void MemRange::deleteRows() {
    MemSheet& s = live();
    std::set<std::int32_t> rows;
    // The row spans of all areas are sorted and overlapping or adjacent ones joined, then deleted
    // bottom first so each deletion leaves the spans still to come where they were. Example: rows
    // 2-3, 4-6 and 10 give spans 2-6 and 10; row 10 goes, then rows 2-6.
    std::vector<std::pair<std::int32_t, std::int32_t>> spans;
    for (const auto& a : areas_) spans.push_back({a.top, a.bottom});
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<std::int32_t, std::int32_t>> merged;
    for (const auto& sp : spans) {
        if (!merged.empty() && sp.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, sp.second);
        else
            merged.push_back(sp);
    }
    for (auto it = merged.rbegin(); it != merged.rend(); ++it) s.deleteRowSpan(it->first, it->second - it->first + 1);
    s.changed();
}

void MemRange::activate() {
    // Activating the sheet may raise its activation events first. A first cell inside the current
    // selection only moves the active cell; otherwise the selection becomes this range, raising
    // SelectionChange when it differs.
    MemSheet& s = live();
    s.activate();
    CellKey first{areas_[0].top, areas_[0].left};
    bool inSelection = std::any_of(s.selection_.begin(), s.selection_.end(),
                                   [&](const Area& a) { return a.contains(first.first, first.second); });
    if (inSelection)
        s.activeCell_ = first;
    else
        s.setSelection(areas_, first);
}

void MemRange::select() {
    MemSheet& s = live();
    // Selecting needs the sheet to be visible and the workbook's active sheet.
    if (s.workbook().activeMemSheet() != &s || s.visible_ != host::xlSheetVisible)
        fail("Select method of Range class failed");
    s.setSelection(areas_, {areas_[0].top, areas_[0].left});
}

void MemRange::merge() {
    MemSheet& s = live();
    for (const auto& a : areas_) {
        // Single cells are not merged, and merges overlapping the area are replaced by it.
        if (a.isCell()) continue;
        auto& m = s.content_.merges;
        m.erase(std::remove_if(m.begin(), m.end(), [&](const Area& x) { return x.intersects(a); }), m.end());
        // Only the top-left value stays.
        Variant keep = s.content_.value(a.top, a.left);
        const Cell* kc = s.content_.find(a.top, a.left);
        bool prefix = kc && kc->fmt().quotePrefix;
        s.clearValues(a);
        if (!keep.isEmpty()) s.storeValue(a.top, a.left, keep, prefix);
        m.push_back(a);
    }
    s.changed();
}

void MemRange::unmerge() {
    MemSheet& s = live();
    // Any merge touching any area goes, even one reaching outside it.
    auto& m = s.content_.merges;
    for (const auto& a : areas_)
        m.erase(std::remove_if(m.begin(), m.end(), [&](const Area& x) { return x.intersects(a); }), m.end());
    s.changed();
}

bool MemRange::fontBold() const { return firstFormat().bold; }
// The format setters check their value before anything changes and apply it through editFormats;
// the getters read the first cell.
void MemRange::setFontBold(bool on) {
    live().editFormats(areas_, [&](CellFormat& f) { f.bold = on; });
}
bool MemRange::fontItalic() const { return firstFormat().italic; }
void MemRange::setFontItalic(bool on) {
    live().editFormats(areas_, [&](CellFormat& f) { f.italic = on; });
}
bool MemRange::fontUnderline() const { return firstFormat().underline; }
void MemRange::setFontUnderline(bool on) {
    live().editFormats(areas_, [&](CellFormat& f) { f.underline = on; });
}
std::int32_t MemRange::fontColor() const { return firstFormat().fontColor; }
void MemRange::setFontColor(std::int32_t rgb) {
    // RGB from 0 to 0xFFFFFF.
    if (rgb < 0 || rgb > 0xFFFFFF) fail("Unable to set the Color property of the Font class");
    live().editFormats(areas_, [&](CellFormat& f) { f.fontColor = rgb; });
}
double MemRange::fontSize() const { return firstFormat().fontSize; }
void MemRange::setFontSize(double points) {
    // 1 to 409 points; NaN fails the check.
    if (!(points >= 1 && points <= 409)) fail("Unable to set the Size property of the Font class");
    live().editFormats(areas_, [&](CellFormat& f) { f.fontSize = points; });
}
std::string MemRange::fontName() const { return firstFormat().fontName; }
void MemRange::setFontName(const std::string& name) {
    if (name.empty()) fail("Unable to set the Name property of the Font class");
    live().editFormats(areas_, [&](CellFormat& f) { f.fontName = name; });
}
std::int32_t MemRange::interiorColor() const { return firstFormat().interiorColor; }
void MemRange::setInteriorColor(std::int32_t rgb) {
    // From kNoFill up to 0xFFFFFF.
    if (rgb < kNoFill || rgb > 0xFFFFFF) fail("Unable to set the Color property of the Interior class");
    live().editFormats(areas_, [&](CellFormat& f) { f.interiorColor = rgb; });
}
std::string MemRange::numberFormat() const { return firstFormat().numberFormat; }
void MemRange::setNumberFormat(const std::string& format) {
    // Only empty text is refused; displayText renders only the formats plainFormat reads and shows
    // the rest as General.
    if (format.empty()) fail("Unable to set the NumberFormat property of the Range class");
    live().editFormats(areas_, [&](CellFormat& f) { f.numberFormat = format; });
}
std::int32_t MemRange::horizontalAlignment() const { return firstFormat().horizontalAlignment; }
void MemRange::setHorizontalAlignment(std::int32_t a) {
    // Only these alignment values are taken.
    static const std::int32_t known[] = {host::xlHAlignGeneral, host::xlHAlignLeft, host::xlHAlignCenter,
                                         host::xlHAlignRight, 5 /*fill*/, -4130 /*justify*/,
                                         7 /*centre across selection*/, -4117 /*distributed*/};
    if (std::find(std::begin(known), std::end(known), a) == std::end(known))
        fail("Unable to set the HorizontalAlignment property of the Range class");
    live().editFormats(areas_, [&](CellFormat& f) { f.horizontalAlignment = a; });
}
bool MemRange::wrapText() const { return firstFormat().wrapText; }
void MemRange::setWrapText(bool on) {
    live().editFormats(areas_, [&](CellFormat& f) { f.wrapText = on; });
}
void MemRange::setBorders(bool on) {
    // Borders are all or none here.
    live().editFormats(areas_, [&](CellFormat& f) { f.borders = on ? kBorderAll : 0; });
}

namespace {
// Column widths or row heights of the columns (rows) first..last; a range that
// spans the whole sheet the other way sets the default size instead.
void setSizes(std::map<std::int32_t, double>& sizes, double& defaultSize, bool wholeSheet, std::int32_t first,
              std::int32_t last, double size) {
    // A span that covers the whole sheet the other way sets the default and drops every own size,
    // so Rows(3).ColumnWidth = 10 makes every column 10 wide.
    if (wholeSheet) {
        defaultSize = size;
        sizes.clear();
        return;
    }
    for (std::int32_t i = first; i <= last; ++i) sizes[i] = size;
}
}  // namespace

double MemRange::columnWidth() const { return live().content_.columnWidth(areas_[0].left); }
void MemRange::setColumnWidth(double chars) {
    MemSheet& s = live();
    // 0 to 255 characters; NaN fails the check.
    if (!(chars >= 0 && chars <= 255)) fail("Unable to set the ColumnWidth property of the Range class");
    for (const auto& a : areas_)
        setSizes(s.content_.columnWidths, s.content_.defaultColumnWidth, a.wholeRows(), a.left, a.right, chars);
    s.changed();
}
double MemRange::rowHeight() const { return live().content_.rowHeight(areas_[0].top); }
void MemRange::setRowHeight(double points) {
    MemSheet& s = live();
    // 0 to 409 points; NaN fails the check.
    if (!(points >= 0 && points <= 409)) fail("Unable to set the RowHeight property of the Range class");
    for (const auto& a : areas_)
        setSizes(s.content_.rowHeights, s.content_.defaultRowHeight, a.wholeColumns(), a.top, a.bottom, points);
    s.changed();
}

// ---- sheets --------------------------------------------------------------------
MemSheet::MemSheet(MemWorkbook& workbook, std::string name, std::string codeName)
    : workbook_(&workbook), name_(std::move(name)), codeName_(std::move(codeName)), pageSetup_(*this) {}

MemSheet::~MemSheet() = default;

void MemSheet::check() const {
    // remove sets deleted_; the object lives on in the graveyard, so its members still run and
    // report ObjectRequired.
    if (deleted_) raise(err::ObjectRequired);
}

void MemSheet::changed() { workbook_->markChanged(); }

host::Workbook& MemSheet::parent() {
    check();
    return *workbook_;
}

std::string MemSheet::name() const {
    check();
    return name_;
}

void MemSheet::setName(const std::string& name) {
    check();
    // An unchanged name returns at once; a case-only rename is still checked, with this sheet
    // passed so its own name does not count as taken.
    if (name == name_) return;
    workbook_->checkNewName(name, this);
    name_ = name;
    changed();
}

std::string MemSheet::codeName() const {
    check();
    return codeName_;
}

std::int32_t MemSheet::index() const {
    check();
    // The 1-based tab position.
    return workbook_->positionOf(*this);
}

std::int32_t MemSheet::visible() const {
    check();
    return visible_;
}

void MemSheet::setVisible(std::int32_t v) {
    check();
    std::int32_t nv;
    // xlSheetVisible or 1 shows the sheet; hidden and very hidden are kept as given; other values
    // fail.
    if (v == host::xlSheetVisible || v == 1)
        nv = host::xlSheetVisible;
    else if (v == host::xlSheetHidden || v == host::xlSheetVeryHidden)
        nv = v;
    else
        fail("Unable to set the Visible property of the Worksheet class");
    if (nv == visible_) return;
    // Hiding needs another visible sheet. When the active sheet is hidden, its neighbour is chosen
    // first and activated only after the state is updated, so its events see this sheet already
    // hidden. Showing a sheet does not activate it.
    if (visible_ == host::xlSheetVisible) {
        if (workbook_->visibleCount() <= 1) fail("Unable to set the Visible property of the Worksheet class");
        MemSheet* next = workbook_->active_ == this ? workbook_->visibleNeighbour(*this) : nullptr;
        visible_ = nv;
        workbook_->dropFromSelection(*this);
        changed();
        if (next) workbook_->activateSheet(*next);
        return;
    }
    visible_ = nv;
    changed();
}

void MemSheet::activate() {
    check();
    // A hidden sheet cannot be activated.
    if (visible_ != host::xlSheetVisible) fail("Activate method of Worksheet class failed");
    workbook_->activateSheet(*this);
}

void MemSheet::select(bool replace) {
    check();
    if (visible_ != host::xlSheetVisible) fail("Select method of Worksheet class failed");
    // replace clears the group so activateSheet makes this sheet the whole selection. Otherwise
    // the group, seeded with the active sheet when empty, gains this sheet once, without
    // activating it.
    if (replace) {
        workbook_->selected_.clear();
        workbook_->activateSheet(*this);
        return;
    }
    auto& sel = workbook_->selected_;
    if (sel.empty() && workbook_->active_) sel.push_back(workbook_->active_);
    if (std::find(sel.begin(), sel.end(), this) == sel.end()) sel.push_back(this);
}

void MemSheet::remove() {
    check();
    MemWorkbook& wb = *workbook_;
    // The workbook must keep a sheet, and a visible one when this sheet is visible; then, with
    // alerts on, the user may decline.
    if (wb.sheets_.size() <= 1 || (visible_ == host::xlSheetVisible && wb.visibleCount() <= 1))
        fail("A workbook must contain at least one visible worksheet.");
    if (wb.app_->displayAlerts()) {
        std::int32_t answer = wb.app_->msgBox(kDeleteSheetQuestion, 1 + 48, kAlertTitle);
        if (answer != host::vbOK) return;
    }
    const bool wasActive = wb.active_ == this;
    // The neighbour is found while this sheet is still in the list, since positionOf needs it
    // there.
    MemSheet* next = wasActive ? wb.visibleNeighbour(*this) : nullptr;
    wb.dropFromSelection(*this);
    auto it = std::find_if(wb.sheets_.begin(), wb.sheets_.end(), [&](const auto& p) { return p.get() == this; });
    // The sheet moves to the graveyard instead of being destroyed, so pointers and ranges to it
    // stay valid and report the deletion.
    wb.graveyard_.push_back(std::move(*it));
    wb.sheets_.erase(it);
    deleted_ = true;
    wb.markChanged();
    if (wasActive) {
        // active_ is cleared first so it never names the deleted sheet; activateSheet then raises
        // the neighbour's activation events.
        wb.active_ = nullptr;
        if (next) wb.activateSheet(*next);
    }
}

host::Sheet& MemSheet::copyAfter(host::Sheet& after) {
    check();
    // The anchor may belong to another workbook: the copy goes into the anchor's workbook. An
    // anchor that is not a MemSheet fails.
    auto* anchor = dynamic_cast<MemSheet*>(&after);
    if (!anchor) fail("Copy method of Worksheet class failed");
    return copyTo(*anchor, true);
}

host::Sheet& MemSheet::copyBefore(host::Sheet& before) {
    check();
    auto* anchor = dynamic_cast<MemSheet*>(&before);
    if (!anchor) fail("Copy method of Worksheet class failed");
    return copyTo(*anchor, false);
}

MemSheet& MemSheet::copyTo(MemSheet& anchor, bool after) {
    anchor.check();
    MemWorkbook& target = *anchor.workbook_;
    // Name and code name are made unique in the target workbook. Cell formats are shared with the
    // original; they are const and edits replace the pointer, so an edit on one sheet does not
    // reach the other.
    std::string name = target.copyName(name_);
    auto owned = std::make_unique<MemSheet>(target, name, target.freshCodeName());
    MemSheet& copy = *owned;
    copy.content_ = content_;
    copy.pageSetup_.settings() = pageSetup_.settings();
    copy.visible_ = visible_;
    copy.selection_ = selection_;
    copy.activeCell_ = activeCell_;
    for (const auto& sh : shapes_) copy.shapes_.push_back(sh->copyFor(copy));
    target.insertSheet(std::move(owned), target.positionOf(anchor) + (after ? 1 : 0));
    // Controls are cloned after insertion, each given the copy's event target: the target
    // workbook's bus and the copy's code name.
    EventTarget t = copy.controlTarget();
    for (const auto& c : controls_) copy.controls_.push_back(c->clone(copy, t));
    target.markChanged();
    // A visible copy becomes the target's active sheet and sole selection, raising activation
    // events there; a hidden copy is only added.
    if (copy.visible_ == host::xlSheetVisible) {
        target.selected_.clear();
        target.activateSheet(copy);
    }
    return copy;
}

host::RangePtr MemSheet::makeRange(std::vector<Area> areas) {
    // Ranges keep a raw pointer to the sheet; deleted sheets stay in the graveyard, which keeps
    // that pointer valid.
    return std::make_shared<MemRange>(*this, std::move(areas));
}

host::RangePtr MemSheet::range(const std::string& address) {
    check();
    return makeRange(parseAddress(address));
}

host::RangePtr MemSheet::range(host::RangePtr first, host::RangePtr last) {
    check();
    if (!first || !last) raise(err::ObjectVariableNotSet);
    auto* a = dynamic_cast<MemRange*>(first.get());
    auto* b = dynamic_cast<MemRange*>(last.get());
    // Both must be ranges of this sheet; the result is the box around all their areas: B2 and
    // D5:E6 give B2:E6.
    if (!a || !b || &a->memSheet() != this || &b->memSheet() != this)
        fail("Method 'Range' of object '_Worksheet' failed");
    Area box = a->areas()[0];
    for (const auto* r : {a, b})
        for (const auto& x : r->areas()) {
            box.top = std::min(box.top, x.top);
            box.left = std::min(box.left, x.left);
            box.bottom = std::max(box.bottom, x.bottom);
            box.right = std::max(box.right, x.right);
        }
    return makeRange({box});
}

host::RangePtr MemSheet::cells(std::int32_t row, std::int32_t column) {
    check();
    // Absolute sheet coordinates, unlike MemRange::cells.
    if (row < 1 || row > host::kMaxRows || column < 1 || column > host::kMaxColumns)
        fail("Application-defined or object-defined error");
    return makeRange({Area{row, column, row, column}});
}

host::RangePtr MemSheet::rows(std::int32_t row) {
    check();
    if (row < 1 || row > host::kMaxRows) fail("Application-defined or object-defined error");
    return makeRange({Area{row, 1, row, host::kMaxColumns}});
}

host::RangePtr MemSheet::columns(std::int32_t column) {
    check();
    if (column < 1 || column > host::kMaxColumns) fail("Application-defined or object-defined error");
    return makeRange({Area{1, column, host::kMaxRows, column}});
}

host::RangePtr MemSheet::usedRange() {
    check();
    auto a = content_.usedArea();
    // An empty sheet gives a range over a default-built Area.
    return makeRange({a ? *a : Area{}});
}

host::RangePtr MemSheet::activeCell() {
    check();
    return makeRange({Area{activeCell_.first, activeCell_.second, activeCell_.first, activeCell_.second}});
}

host::Shape& MemSheet::shape(const std::string& name) {
    check();
    // Names compare ignoring case; the first match wins.
    for (const auto& s : shapes_)
        if (equalsIgnoreCase(s->name(), name)) return *s;
    fail("Could not find the specified object.");
}

host::Control& MemSheet::control(const std::string& name) {
    check();
    for (host::Control* c : controlList())
        if (equalsIgnoreCase(c->name(), name)) return *c;
    fail("Could not find the specified object.");
}

std::vector<host::Control*> MemSheet::controlList() {
    check();
    // Each top-level control, then for a container its children straight after it; control()
    // searches this list.
    std::vector<host::Control*> out;
    for (const auto& c : controls_) {
        out.push_back(c.get());
        if (isContainer(c->kind()))
            for (host::Control* d : c->controls()) out.push_back(d);
    }
    return out;
}

host::PageSetup& MemSheet::pageSetup() {
    check();
    return pageSetup_;
}

MemControl& MemSheet::addControl(std::unique_ptr<MemControl> control) {
    // Takes ownership; no name check is made here.
    controls_.push_back(std::move(control));
    return *controls_.back();
}

// Control events are addressed with the workbook's bus, this sheet and its code name.
EventTarget MemSheet::controlTarget() { return EventTarget{&workbook_->bus(), this, codeName_}; }

MemShape& MemSheet::addShape(const std::string& name, ShapeKind kind) {
    shapes_.push_back(std::make_unique<MemShape>(*this, name, kind));
    return *shapes_.back();
}

void MemSheet::setSelection(std::vector<Area> areas, CellKey active) {
    // Selection and active cell are updated in every case; SelectionChange is raised only when the
    // areas differ and this is the workbook's active sheet. lastTarget_ holds the Target range,
    // since the event gets only a raw pointer to it.
    bool differs = areas != selection_;
    selection_ = std::move(areas);
    activeCell_ = active;
    if (!differs || workbook_->active_ != this) return;
    lastTarget_ = std::make_shared<MemRange>(*this, selection_);
    std::vector<Variant> args{Variant(asObject(this)), Variant(static_cast<Object*>(lastTarget_.get()))};
    workbook_->bus().raise(EventKind::WorkbookOrSheet, codeName_ + "_Worksheet_SelectionChange", args);
}

void MemSheet::storeValue(std::int32_t row, std::int32_t column, const Variant& v, bool quotePrefix) {
    auto& cells = content_.cells;
    const CellKey key{row, column};
    // A sheet filled row by row adds each cell after the last: placed there
    // at once, without a search.
    Cell& cell = !cells.empty() && std::prev(cells.end())->first < key
                     ? cells.emplace_hint(cells.end(), key, Cell{})->second
                     : cells[key];
    cell.value = v;
    // The quote prefix lives in the format: a copy with the flag changed replaces it, or null when
    // the result is the default.
    if (cell.fmt().quotePrefix != quotePrefix) {
        CellFormat f = cell.fmt();
        f.quotePrefix = quotePrefix;
        cell.format = f.isDefault() ? nullptr : std::make_shared<const CellFormat>(std::move(f));
    }
    // The entry is erased when nothing remains, as with an Empty value on a cell without a format.
    if (cell.blank()) cells.erase(key);
}

void MemSheet::clearValues(const Area& a) {
    // Starts at the area's first cell and walks until past its bottom row; cells of those rows
    // outside its columns are stepped over. The quote prefix goes with the value, and cells left
    // blank are erased.
    auto it = content_.cells.lower_bound({a.top, a.left});
    while (it != content_.cells.end() && it->first.first <= a.bottom) {
        const auto& [k, cell] = *it;
        if (k.second < a.left || k.second > a.right) {
            ++it;
            continue;
        }
        it->second.value = Variant();
        if (cell.fmt().quotePrefix) {
            CellFormat f = cell.fmt();
            f.quotePrefix = false;
            it->second.format = f.isDefault() ? nullptr : std::make_shared<const CellFormat>(std::move(f));
        }
        it = it->second.blank() ? content_.cells.erase(it) : std::next(it);
    }
}

void MemSheet::clearFormatsIn(const Area& a) {
    auto it = content_.cells.lower_bound({a.top, a.left});
    while (it != content_.cells.end() && it->first.first <= a.bottom) {
        if (it->first.second < a.left || it->first.second > a.right) {
            ++it;
            continue;
        }
        // Formats go, values stay; a cell left blank is erased.
        it->second.format = nullptr;
        it = it->second.blank() ? content_.cells.erase(it) : std::next(it);
    }
    // Merging is a format too.
    auto& m = content_.merges;
    m.erase(std::remove_if(m.begin(), m.end(), [&](const Area& x) { return x.intersects(a); }), m.end());
}

Area MemSheet::formatReach(const Area& a) const {
    // Whole columns are cut to the used rows and whole rows to the used columns, never short of
    // the area's first row or column. Example: column B on a sheet used to row 20 reaches B1:B20;
    // on an empty sheet only B1.
    Area r = a;
    auto used = content_.usedArea();
    if (a.wholeColumns()) r.bottom = std::max(a.top, used ? std::min(used->bottom, a.bottom) : a.top);
    if (a.wholeRows()) r.right = std::max(a.left, used ? std::min(used->right, a.right) : a.left);
    return r;
}

// memo maps each old format pointer (null for default cells) to its new format, so cells that
// shared a format share the edited one. It also holds the old pointer, keeping that object alive:
// freed once its cells moved on, its address could be reused by a new format and give a wrong hit.
template <class Edit>
void MemSheet::editFormats(const std::vector<Area>& areas, Edit&& edit) {
    // Equal formats stay shared: each distinct old format maps to one new one.
    std::map<const CellFormat*, std::pair<std::shared_ptr<const CellFormat>, std::shared_ptr<const CellFormat>>> memo;
    for (const Area& full : areas) {
        Area a = formatReach(full);
        for (std::int32_t r = a.top; r <= a.bottom; ++r) {
            for (std::int32_t c = a.left; c <= a.right; ++c) {
                // operator[] adds entries for absent cells so they can take the format; cells
                // still blank after the edit are erased again.
                Cell& cell = content_.cells[{r, c}];
                auto m = memo.find(cell.format.get());
                if (m == memo.end()) {
                    CellFormat f = cell.fmt();
                    edit(f);
                    auto nf = f.isDefault() ? nullptr : std::make_shared<const CellFormat>(std::move(f));
                    m = memo.emplace(cell.format.get(), std::make_pair(cell.format, nf)).first;
                }
                cell.format = m->second.second;
                if (cell.blank()) content_.cells.erase({r, c});
            }
        }
    }
    changed();
}

void MemSheet::deleteRowSpan(std::int32_t top, std::int32_t count) {
    const std::int32_t bottom = top + count - 1;
    std::map<CellKey, Cell> moved;
    // Cells above the span keep their keys, those below move up by count, and those in it are
    // dropped; keys come out in order, so each insert goes at the end. Column widths are
    // untouched.
    for (auto& [k, cell] : content_.cells) {
        if (k.first < top)
            moved.emplace_hint(moved.end(), k, std::move(cell));
        else if (k.first > bottom)
            moved.emplace_hint(moved.end(), CellKey{k.first - count, k.second}, std::move(cell));
    }
    content_.cells = std::move(moved);

    std::map<std::int32_t, double> heights;
    for (const auto& [r, h] : content_.rowHeights) {
        if (r < top)
            heights[r] = h;
        else if (r > bottom)
            heights[r - count] = h;
    }
    content_.rowHeights = std::move(heights);

    std::vector<Area> merges;
    // Merges above stay, those below move up, and those crossing the span lose the deleted rows;
    // one left as a single cell or none is dropped. Example: a merge over rows 3-8 with rows 5-6
    // deleted covers rows 3-6.
    for (Area m : content_.merges) {
        if (m.bottom < top) {
            merges.push_back(m);
            continue;
        }
        if (m.top > bottom) {
            m.top -= count;
            m.bottom -= count;
            merges.push_back(m);
            continue;
        }
        std::int32_t gone = std::min(m.bottom, bottom) - std::max(m.top, top) + 1;
        m.top = std::min(m.top, top);
        m.bottom -= gone;
        if (m.bottom >= m.top && !m.isCell()) merges.push_back(m);
    }
    content_.merges = std::move(merges);

    // An active cell below moves up; one inside the span goes to its top row. Selection areas
    // crossing the span collapse to the active cell; whole-column areas and areas above stay.
    if (activeCell_.first > bottom) activeCell_.first -= count;
    else if (activeCell_.first >= top) activeCell_.first = top;
    for (Area& s : selection_) {
        if (s.wholeColumns()) continue;
        if (s.top > bottom) {
            s.top -= count;
            s.bottom -= count;
        } else if (s.bottom >= top) {
            s = Area{activeCell_.first, activeCell_.second, activeCell_.first, activeCell_.second};
        }
    }
}

// ---- workbooks -----------------------------------------------------------------
MemWorkbook::MemWorkbook(host::Application& app, EventBus& bus, std::string fullPath, std::string name)
    : app_(&app), bus_(&bus), fullPath_(std::move(fullPath)), name_(std::move(name)) {}

MemWorkbook::~MemWorkbook() = default;

std::string MemWorkbook::path() const {
    // The folder of the full path; "" for a book never given one.
    if (fullPath_.empty()) return "";
    return std::filesystem::path(fullPath_).parent_path().string();
}

// A book without a path is known by its name alone.
std::string MemWorkbook::fullName() const { return fullPath_.empty() ? name_ : fullPath_; }

void MemWorkbook::setFullPath(std::string fullPath) {
    // The name follows the file name of a new path; an empty path keeps the old name.
    fullPath_ = std::move(fullPath);
    if (!fullPath_.empty()) name_ = std::filesystem::path(fullPath_).filename().string();
}

std::int32_t MemWorkbook::sheetCount() const { return static_cast<std::int32_t>(sheets_.size()); }

host::Sheet& MemWorkbook::sheet(std::int32_t index) {
    // A 1-based index; out of range raises SubscriptOutOfRange, as does an unknown name below.
    if (index < 1 || index > sheetCount()) raise(err::SubscriptOutOfRange);
    return *sheets_[static_cast<size_t>(index - 1)];
}

host::Sheet& MemWorkbook::sheet(const std::string& name) {
    MemSheet* s = findSheet(name);
    if (!s) raise(err::SubscriptOutOfRange);
    return *s;
}

host::Sheet* MemWorkbook::activeSheet() { return active_; }

void MemWorkbook::selectSheets(const std::vector<std::string>& names) {
    std::vector<MemSheet*> group;
    // Every name is resolved first, so a bad one leaves the selection as it was. Duplicates count
    // once and the first name becomes active, while selectedSheets reports the group in tab order.
    for (const auto& n : names) {
        MemSheet* s = findSheet(n);
        if (!s) raise(err::SubscriptOutOfRange);
        if (s->visible_ != host::xlSheetVisible) fail("Select method of Sheets class failed");
        if (std::find(group.begin(), group.end(), s) == group.end()) group.push_back(s);
    }
    if (group.empty()) raise(err::SubscriptOutOfRange);
    selected_ = group;
    activateSheet(*group.front());
}

std::vector<host::Sheet*> MemWorkbook::selectedSheets() {
    // Tab order; an empty group stands for the active sheet alone.
    std::vector<host::Sheet*> out;
    for (const auto& s : sheets_)
        if (std::find(selected_.begin(), selected_.end(), s.get()) != selected_.end()) out.push_back(s.get());
    if (out.empty() && active_) out.push_back(active_);
    return out;
}

void MemWorkbook::activate() {
    // The activation callback does the work when set; without one nothing happens.
    if (onActivate_) onActivate_(*this);
}

void MemWorkbook::save() {
    // saved_ is set even without a saver callback.
    if (readOnly_) fail("Cannot save: the workbook is read-only.");
    if (saver_) saver_(*this);
    saved_ = true;
}

void MemWorkbook::close(std::optional<bool> saveChanges) {
    // Order: BeforeClose may cancel through its second argument; Deactivate goes only to the
    // active workbook; then the save decision; then closing. A second close does nothing.
    if (closed_) return;
    std::vector<Variant> args{Variant(static_cast<Object*>(this)), Variant(false)};
    bus_->raise(EventKind::WorkbookOrSheet, "Workbook_BeforeClose", args);
    if (truthy(args[1])) return;
    if (app_->activeWorkbook() == this) {
        std::vector<Variant> dargs{Variant(static_cast<Object*>(this))};
        bus_->raise(EventKind::WorkbookOrSheet, "Workbook_Deactivate", dargs);
    }
    // An explicit True saves and False discards. Omitted, a changed book with alerts on asks: Yes
    // saves, No goes on, and anything else stops the close after BeforeClose and Deactivate have
    // run.
    if (saveChanges) {
        if (*saveChanges) save();
    } else if (!saved_ && app_->displayAlerts()) {
        // The in-memory application's user answers an unscripted save
        // question No.
        const std::string question = "Do you want to save the changes you made to '" + name_ + "'?";
        auto* memApp = dynamic_cast<MemApplication*>(app_);
        // The in-memory application answers an unscripted question No; another host's box is asked
        // directly.
        std::int32_t answer = memApp != nullptr ? memApp->saveQuestion(question, 3 + 48, kAlertTitle)
                                                : app_->msgBox(question, 3 + 48, kAlertTitle);
        if (answer == host::vbYes)
            save();
        else if (answer != host::vbNo)
            return;
    }
    closed_ = true;
    if (onClosed_) onClosed_(*this);  // may destroy this workbook
}

void MemWorkbook::exportAsFixedFormat(host::Sheet& activeSheet, const std::string& fileName,
                                      const host::FixedFormatOptions& options) {
    auto* s = dynamic_cast<MemSheet*>(&activeSheet);
    // The sheet passed must be a sheet of this workbook.
    if (!s || s->workbook_ != this) fail("Document not saved.");
    s->check();
    ExportRequest req;
    req.fileName = fileName;
    req.options = options;
    // A sheet in the selected group exports the whole group in tab order; otherwise it goes alone.
    bool grouped = std::find(selected_.begin(), selected_.end(), s) != selected_.end();
    if (grouped) {
        for (const auto& x : sheets_)
            if (std::find(selected_.begin(), selected_.end(), x.get()) != selected_.end()) req.sheets.push_back(x.get());
    } else {
        req.sheets.push_back(s);
    }
    // Each sheet's name, visibility and page settings are copied at this moment into lastExport_
    // before any exporter runs, so the request can be read even without one.
    for (MemSheet* x : req.sheets) req.states.push_back(ExportedSheet{x->name_, x->visible_, x->pageSetup_.settings()});
    lastExport_ = req;
    if (exporter_) exporter_(*this, *lastExport_);
}

MemSheet& MemWorkbook::addSheet(const std::string& name, const std::string& codeName, std::int32_t position) {
    // The name is checked first; a given code name must be unused among live sheets, and an empty
    // one gets freshCodeName.
    checkNewName(name, nullptr);
    if (!codeName.empty() && findByCodeName(codeName)) fail("The code name \"" + codeName + "\" is already used.");
    auto s = std::make_unique<MemSheet>(*this, name, codeName.empty() ? freshCodeName() : codeName);
    return insertSheet(std::move(s), position);
}

MemSheet& MemWorkbook::insertSheet(std::unique_ptr<MemSheet> sheet, std::int32_t position) {
    MemSheet& s = *sheet;
    // position is 1-based and inserts before that sheet; 0 or past the end appends. The first
    // visible sheet in a workbook without an active sheet becomes active and selected, with no
    // events.
    if (position < 1 || position > sheetCount())
        sheets_.push_back(std::move(sheet));
    else
        sheets_.insert(sheets_.begin() + (position - 1), std::move(sheet));
    if (!active_ && s.visible_ == host::xlSheetVisible) {
        active_ = &s;
        selected_ = {&s};
    }
    return s;
}

std::vector<MemSheet*> MemWorkbook::sheets() const {
    std::vector<MemSheet*> out;
    for (const auto& s : sheets_) out.push_back(s.get());
    return out;
}

MemSheet* MemWorkbook::findSheet(const std::string& name) const {
    // Names compare ignoring case; findByCodeName below looks at live sheets only.
    for (const auto& s : sheets_)
        if (equalsIgnoreCase(s->name_, name)) return s.get();
    return nullptr;
}

MemSheet* MemWorkbook::findByCodeName(const std::string& codeName) const {
    for (const auto& s : sheets_)
        if (equalsIgnoreCase(s->codeName_, codeName)) return s.get();
    return nullptr;
}

void MemSheet::setVisibleQuietly(std::int32_t v) {
    // Changes visibility with no checks, no events and no change mark. Hiding the active sheet
    // moves activity to its neighbour, or to none; showing a sheet in a workbook without an active
    // sheet makes it active.
    visible_ = v;
    if (v != host::xlSheetVisible && workbook_->active_ == this) {
        workbook_->dropFromSelection(*this);
        workbook_->active_ = workbook_->visibleNeighbour(*this);
        if (workbook_->active_) workbook_->selected_ = {workbook_->active_};
    } else if (v == host::xlSheetVisible && !workbook_->active_) {
        workbook_->setActiveSheetQuietly(*this);
    }
}

void MemWorkbook::setActiveSheetQuietly(MemSheet& sheet) {
    // Activation without events.
    active_ = &sheet;
    selected_ = {&sheet};
}

std::string MemWorkbook::freshCodeName() const {
    // "Sheet<n>" for the least n from 1 that no sheet, live or deleted, has
    // for its code name (letter case aside).  Deleted sheets pile up over a
    // long session: their names are looked at once, not once for every n.
    // Of k names at most k numbers are taken, so n <= k + 1.
    std::vector<bool> taken(sheets_.size() + graveyard_.size() + 2, false);
    // mark reads "Sheet<digits>" in any case, skipping a leading zero and more than nine digits;
    // numbers at or past taken.size() cannot be the least free one and are ignored. Example:
    // Sheet1 and Sheet3 live and Sheet2 deleted give Sheet4.
    auto mark = [&taken](std::string_view code) {
        constexpr std::string_view kStem = "sheet";
        if (code.size() <= kStem.size() || !equalsIgnoreCase(code.substr(0, kStem.size()), kStem)) return;
        const std::string_view digits = code.substr(kStem.size());
        if (digits.front() == '0' || digits.size() > 9) return;  // never a number's own spelling, or too large
        std::size_t n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return;
            n = n * 10 + static_cast<std::size_t>(c - '0');
        }
        if (n < taken.size()) taken[n] = true;
    };
    for (const auto& s : sheets_) mark(s->codeName_);
    for (const auto& g : graveyard_) mark(g->codeName_);
    std::size_t n = 1;
    while (taken[n]) ++n;
    return "Sheet" + std::to_string(n);
}

void MemWorkbook::activateSheet(MemSheet& sheet) {
    // A sheet outside the group becomes the whole selection; one inside keeps the group.
    // Re-activating the active sheet raises nothing. active_ is set before the sheet's Activate
    // and then Workbook_SheetActivate are raised, so handlers see the new active sheet.
    if (std::find(selected_.begin(), selected_.end(), &sheet) == selected_.end()) selected_ = {&sheet};
    if (active_ == &sheet) return;
    active_ = &sheet;
    std::vector<Variant> a1{Variant(asObject(&sheet))};
    bus_->raise(EventKind::WorkbookOrSheet, sheet.codeName_ + "_Worksheet_Activate", a1);
    std::vector<Variant> a2{Variant(static_cast<Object*>(this)), Variant(asObject(&sheet))};
    bus_->raise(EventKind::WorkbookOrSheet, "Workbook_SheetActivate", a2);
}

MemSheet* MemWorkbook::visibleNeighbour(const MemSheet& s) const {
    // Looks right of s first, then left; s must still be in the list.
    std::int32_t i = positionOf(s) - 1;
    for (size_t j = static_cast<size_t>(i) + 1; j < sheets_.size(); ++j)
        if (sheets_[j]->visible_ == host::xlSheetVisible) return sheets_[j].get();
    for (std::int32_t j = i - 1; j >= 0; --j)
        if (sheets_[static_cast<size_t>(j)]->visible_ == host::xlSheetVisible) return sheets_[static_cast<size_t>(j)].get();
    return nullptr;
}

std::int32_t MemWorkbook::visibleCount() const {
    return static_cast<std::int32_t>(std::count_if(sheets_.begin(), sheets_.end(), [](const auto& s) {
        return s->visible_ == host::xlSheetVisible;
    }));
}

std::int32_t MemWorkbook::positionOf(const MemSheet& s) const {
    // 1-based; 0 for a sheet not in the list, such as a deleted one.
    for (size_t i = 0; i < sheets_.size(); ++i)
        if (sheets_[i].get() == &s) return static_cast<std::int32_t>(i + 1);
    return 0;
}

std::string MemWorkbook::copyName(const std::string& name) const {
    // "Name (2)" copies as "Name (3)": the number is taken off first.
    std::string base = name;
    // A " (digits)" ending is removed, with at least one digit required. "Data (2)" gives base
    // "Data", and since "Data (2)" itself exists, "Data (3)" is returned.
    if (base.size() > 4 && base.back() == ')') {
        size_t open = base.rfind(" (");
        if (open != std::string::npos && open + 2 < base.size() - 1) {
            std::string num = base.substr(open + 2, base.size() - open - 3);
            if (num.find_first_not_of("0123456789") == std::string::npos) base = base.substr(0, open);
        }
    }
    for (int n = 2;; ++n) {
        std::string suffix = " (" + std::to_string(n) + ")";
        // The base is cut by code points so base plus the ASCII suffix stays within 31 characters.
        std::string b = utf8Length(base) + suffix.size() > 31 ? utf8Prefix(base, 31 - suffix.size()) : base;
        if (!findSheet(b + suffix)) return b + suffix;
    }
}

void MemWorkbook::checkNewName(const std::string& name, const MemSheet* self) const {
    size_t len = utf8Length(name);
    bool bad = len == 0 || len > 31 || name.find_first_of(":\\/?*[]") != std::string::npos || name.front() == '\'' ||
               name.back() == '\'' || equalsIgnoreCase(name, "History");
    if (bad) fail("You typed an invalid name for a sheet or chart.");
    // A name held by another sheet, ignoring case, is refused; self may keep its own.
    MemSheet* other = findSheet(name);
    if (other && other != self) fail("That name is already taken. Try a different one.");
}

void MemWorkbook::dropFromSelection(const MemSheet& s) {
    // Removes the sheet from the selected group only.
    selected_.erase(std::remove(selected_.begin(), selected_.end(), &s), selected_.end());
}

}  // namespace kb::mem
