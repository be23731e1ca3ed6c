/*
 * Reads and writes a sheet's contents as line-based text: a fixed header line, then one line for
 * each column width, row height, merge, page setting, shape, control or cell. writeSheetData
 * writes only what differs from the defaults, in a fixed order: sizes, merges, page, shapes,
 * controls (each container before its children), then cells. Reading goes through a Reader that
 * first clears the sheet's content and page settings. It then splits each line into bare words,
 * quoted texts and key=value pairs, and dispatches on the first word. Control text and value
 * settings are collected and applied only once the whole file has been read.
 */
#include "mem/sheetdata.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "core/error.h"
#include "mem/book.h"
#include "mem/utf8.h"
#include "mem/words.h"

namespace kb::mem {

namespace {

// Must match a line exactly, with no leading or trailing blanks. Comment and blank lines may come
// before it, and any other first line is an error.
constexpr const char* kHeader = "sheetdata 1";

// ---- writing helpers -------------------------------------------------------------
std::string num(double x) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

// Writes the form that Reader::unquote reads back. A byte escapeOf has a spelling for takes that
// spelling. Any other control byte, or a byte that does not start a sequence utf8SequenceLength
// accepts, is written as \xHH. Valid multi-byte sequences are copied whole.
std::string quote(const std::string& s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (const char* e = escapeOf(s[i])) {
            out += e;
            ++i;
            continue;
        }
        // Control bytes are forced to the \x form here, because unquote rejects a raw control
        // character inside a text.
        size_t n = (c < 0x20 || c == 0x7F) ? 0 : utf8SequenceLength(s, i);
        if (n == 0) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
            ++i;
        } else {
            out.append(s, i, n);
            i += n;
        }
    }
    return out + "\"";
}

// The colour is stored with red in the low byte, and the text is #RRGGBB. For example, bgr
// 0x0000FF gives "#FF0000". Reader::rgb swaps the bytes back.
std::string rgbHex(std::int32_t bgr) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    return buf;
}

// Casting to unsigned keeps all eight digits for negative values: -1 becomes 0xFFFFFFFF.
// Reader::colour32 reads that back as the same bits.
std::string hex32(std::int32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<std::uint32_t>(v));
    return buf;
}

std::string boolText(bool b) { return b ? "true" : "false"; }

// One row of the alignment table. The same table turns a value into its name when writing and a
// name into its value when reading.
struct AlignName {
    std::int32_t value;
    const char* name;
};
// An alignment value missing from this table is left out of the output by formatAttrs, so it does
// not survive a write and read.
constexpr AlignName kAligns[] = {{host::xlHAlignLeft, "left"},      {host::xlHAlignCenter, "center"},
                                 {host::xlHAlignRight, "right"},    {5, "fill"},
                                 {-4130, "justify"},                {7, "center-across"},
                                 {-4117, "distributed"},            {host::xlHAlignGeneral, "general"}};

// The cell value's spelling, matched by the branches in Reader::cell: "-" for empty, a quoted
// text, TRUE/FALSE, an error name, or a number. Every other type goes through numberValue.
std::string valueToken(const Variant& v) {
    switch (v.type()) {
        case VarType::Empty: return "-";
        case VarType::String: return quote(v.stringValue());
        case VarType::Boolean: return v.boolValue() ? "TRUE" : "FALSE";
        case VarType::Error: return errorText(v.errorCode());
        default: return num(v.numberValue());
    }
}

// Compares against a default-constructed CellFormat and writes only the differences, each with a
// leading blank. The border letters are written in L T R B order, the one order Reader::cell
// accepts.
std::string formatAttrs(const CellFormat& f) {
    static const CellFormat d;
    std::string s;
    if (f.bold) s += " bold";
    if (f.italic) s += " italic";
    if (f.underline) s += " underline";
    if (f.fontColor != d.fontColor) s += " color=" + rgbHex(f.fontColor);
    if (f.fontSize != d.fontSize) s += " size=" + num(f.fontSize);
    if (f.fontName != d.fontName) s += " font=" + quote(f.fontName);
    if (f.interiorColor != d.interiorColor) s += " fill=" + rgbHex(f.interiorColor);
    if (f.numberFormat != d.numberFormat) s += " format=" + quote(f.numberFormat);
    if (f.horizontalAlignment != d.horizontalAlignment) {
        for (const auto& a : kAligns)
            if (a.value == f.horizontalAlignment) s += std::string(" align=") + a.name;
    }
    if (f.wrapText) s += " wrap";
    if (f.borders) {
        s += " border=";
        if (f.borders & kBorderLeft) s += 'L';
        if (f.borders & kBorderTop) s += 'T';
        if (f.borders & kBorderRight) s += 'R';
        if (f.borders & kBorderBottom) s += 'B';
    }
    if (f.quotePrefix) s += " prefix";
    return s;
}

// Zoom and fit settings are Variants that hold either a boolean or a number; non-booleans are
// written as numbers.
std::string fitText(const Variant& v) {
    if (v.isBoolean()) return v.boolValue() ? "true" : "false";
    return num(v.numberValue());
}

// Starts with a blank so that it can be appended straight after the name.
std::string geometry(double l, double t, double w, double h) {
    return " left=" + num(l) + " top=" + num(t) + " width=" + num(w) + " height=" + num(h);
}

// A property that the kind may not have: nullopt when the control raises.
template <class F>
auto tryGet(F&& f) -> std::optional<decltype(f())> {
    try {
        return f();
    } catch (const HostError&) {
        return std::nullopt;
    }
}

// A tri-state control value: null, or its boolean.
std::string stateText(const Variant& v) {
    if (v.isNull()) return "null";
    return v.boolValue() ? "true" : "false";
}

// A fresh control of the same kind and name, with no event target, supplies the defaults. Only
// properties that differ from it are written, so a default-looking control gets just its kind,
// name and geometry. ComboBox items are always all written. The recursion writes each child after
// its parent with in= naming the parent, which is the order the reader's in= lookup needs.
void writeControl(std::ostream& out, MemSheet& sheet, MemControl& c, const std::string& container) {
    MemControl fresh(c.kind(), c.name(), sheet, EventTarget{});
    std::string s = std::string("control ") + kindName(c.kind()) + " " + quote(c.name());
    s += geometry(c.left(), c.top(), c.width(), c.height());
    if (hasStateKind(c.kind())) {
        Variant v = c.value();
        // identical compares type as well as value, so a null value counts as different from a
        // false default.
        if (!v.identical(fresh.value())) s += " value=" + stateText(v);
    } else if (c.kind() == ControlKind::MultiPage) {
        Variant v = c.value();
        if (v.numberValue() != fresh.value().numberValue()) s += " value=" + num(v.numberValue());
    }
    if (hasTextKind(c.kind()) && c.text() != fresh.text()) s += " text=" + quote(c.text());
    // Kinds without a caption raise, and tryGet turns that into "no caption", so nothing is
    // written for them.
    if (auto cap = tryGet([&] { return c.caption(); }); cap && *cap != fresh.caption()) s += " caption=" + quote(*cap);
    if (c.kind() == ControlKind::ComboBox)
        for (std::int32_t i = 0; i < c.listCount(); ++i) s += " item=" + quote(c.listItem(i));
    if (auto g = tryGet([&] { return c.groupName(); }); g && *g != fresh.groupName()) s += " group=" + quote(*g);
    // Each member only where the kind has it.
    auto differs = [](auto mine, auto theirs) { return mine && theirs && *mine != *theirs; };
    if (auto v = tryGet([&] { return c.enabled(); }); differs(v, tryGet([&] { return fresh.enabled(); })))
        s += " enabled=" + boolText(*v);
    if (auto v = tryGet([&] { return c.visible(); }); differs(v, tryGet([&] { return fresh.visible(); })))
        s += " visible=" + boolText(*v);
    if (auto v = tryGet([&] { return c.locked(); }); differs(v, tryGet([&] { return fresh.locked(); })))
        s += " locked=" + boolText(*v);
    if (auto v = tryGet([&] { return c.foreColor(); }); differs(v, tryGet([&] { return fresh.foreColor(); })))
        s += " forecolor=" + hex32(*v);
    if (auto v = tryGet([&] { return c.backColor(); }); differs(v, tryGet([&] { return fresh.backColor(); })))
        s += " backcolor=" + hex32(*v);
    if (auto v = tryGet([&] { return c.fontSize(); }); differs(v, tryGet([&] { return fresh.fontSize(); })))
        s += " font-size=" + num(*v);
    // Written only when true, as the bare word "bold", which Reader::control accepts without a
    // value.
    if (auto v = tryGet([&] { return c.fontBold(); }); v && *v) s += " bold";
    if (auto v = tryGet([&] { return c.fontName(); }); differs(v, tryGet([&] { return fresh.fontName(); })))
        s += " font=" + quote(*v);
    // A top-level control gets no in= attribute. A child names its container.
    if (!container.empty()) s += " in=" + quote(container);
    out << s << '\n';
    for (const auto& child : c.children()) writeControl(out, sheet, *child, c.name());
}

// ---- reading helpers -------------------------------------------------------------
struct Token {
    std::string key;    // a bare word, or the key of key=value
    std::string value;  // the quoted text or the value of key=value
    bool quoted = false;   // a quoted text on its own
    bool hasValue = false;  // key=value
};

// Parses one file into one sheet. Each line-level helper raises SheetDataError prefixed with file
// and line, which stops the read at the first fault.
class Reader {
public:
    Reader(MemSheet& sheet, const std::string& file) : sheet_(sheet), file_(file) {}
    void run(std::istream& in);

private:
    // Uses line_ as run last set it. Errors raised after the loop still carry the last line number
    // read.
    [[noreturn]] void error(const std::string& msg) const {
        throw SheetDataError(file_ + ":" + std::to_string(line_) + ": " + msg);
    }
    std::vector<Token> tokenize(const std::string& text) const;
    std::string unquote(const std::string& text, size_t& i) const;
    double number(const std::string& s, const char* what) const;
    std::int32_t whole(const std::string& s, const char* what) const;
    bool flag(const std::string& s, const char* what) const;
    std::int32_t rgb(const std::string& s) const;
    std::int32_t colour32(const std::string& s) const;
    Variant fit(const std::string& s, const char* what) const;

    void cell(const std::vector<Token>& t);
    void page(const std::vector<Token>& t);
    void shape(const std::vector<Token>& t);
    void control(const std::vector<Token>& t);
    // key=value attributes; each at most once, except those listed as repeatable.
    std::map<std::string, std::vector<const Token*>> attributes(const std::vector<Token>& t, size_t from,
                                                                const std::set<std::string>& allowed,
                                                                const std::set<std::string>& repeatable = {}) const;

    MemSheet& sheet_;
    std::string file_;
    int line_ = 0;
    // The page keys already given, so that each key appears at most once.
    std::set<std::string> pageKeys_;
    // Keyed by the name lower-cased in ASCII. Duplicate names and in= lookups therefore ignore
    // case.
    std::map<std::string, MemControl*> controls_;  // by name, for in=
    std::vector<std::pair<MemControl*, Variant>> values_;  // set once every control exists
    // These make a second default-width or default-height line an error.
    bool seenDefaultWidth_ = false, seenDefaultHeight_ = false;
};

// Leaves i just past the closing quote and returns the text without quotes or escapes. A raw
// control character is refused, so only escapes can put one into the text.
std::string Reader::unquote(const std::string& text, size_t& i) const {
    // text[i] is the opening quote.
    std::string out;
    ++i;
    while (true) {
        if (i >= text.size()) error("unterminated text");
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"') {
            ++i;
            return out;
        }
        if (c < 0x20 || c == 0x7F) error("control character inside a text (use an escape)");
        if (c != '\\') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A backslash as the last character means the closing quote is missing.
        if (i + 1 >= text.size()) error("unterminated text");
        char e = text[i + 1];
        i += 2;
        // \x takes exactly two hex digits, read as one byte. A one-digit form such as "\x4"
        // followed by the quote fails the end-pointer check.
        if (e == 'x') {
            if (i + 2 > text.size()) error("bad \\x escape");
            unsigned v = 0;
            auto r = std::from_chars(text.data() + i, text.data() + i + 2, v, 16);
            if (r.ec != std::errc() || r.ptr != text.data() + i + 2) error("bad \\x escape");
            out += static_cast<char>(v);
            i += 2;
        } else if (const std::optional<char> meant = escapedChar(e)) {
            out += *meant;
        } else {
            error(std::string("unknown escape \\") + e);
        }
    }
}

// Splits on blanks and tabs. For example, `A1 "hi" bold color=#FF0000` gives four tokens. Each
// item must be followed by a blank or the end of the line, so `"a""b"` or `x="a"b` is an error.
// `key=` with nothing after it is accepted with an empty value.
std::vector<Token> Reader::tokenize(const std::string& text) const {
    std::vector<Token> out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        Token t;
        if (text[i] == '"') {
            t.quoted = true;
            t.value = unquote(text, i);
        } else {
            size_t s = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '=' && text[i] != '"') ++i;
            t.key = text.substr(s, i - s);
            if (i < text.size() && text[i] == '=') {
                ++i;
                t.hasValue = true;
                if (i < text.size() && text[i] == '"') {
                    t.value = unquote(text, i);
                    t.quoted = true;
                } else {
                    size_t v = i;
                    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '"') ++i;
                    t.value = text.substr(v, i - v);
                }
            } else if (i < text.size() && text[i] == '"') {
                error("unexpected quote after '" + t.key + "'");
            }
            // A token that starts with '=' would have an empty key.
            if (t.key.empty()) error("missing key before '='");
        }
        if (i < text.size() && text[i] != ' ' && text[i] != '\t') error("missing blank after an item");
        out.push_back(std::move(t));
    }
    return out;
}

// The whole text must be one finite number. A leading '+', blanks, trailing characters, "inf" and
// "nan" are all errors.
double Reader::number(const std::string& s, const char* what) const {
    double d = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(d))
        error(std::string("bad ") + what + " '" + s + "'");
    return d;
}

// from_chars reports a value outside the 32-bit range as an error, so "3000000000" is rejected.
std::int32_t Reader::whole(const std::string& s, const char* what) const {
    std::int32_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
        error(std::string("bad ") + what + " '" + s + "'");
    return v;
}

// Only the lower-case words are accepted; "True" or "1" is an error.
bool Reader::flag(const std::string& s, const char* what) const {
    if (s == "true") return true;
    if (s == "false") return false;
    error(std::string("bad ") + what + " '" + s + "' (true or false)");
}

// Accepts exactly "#" plus six upper-case hex digits; lower-case is refused so that there is one
// spelling for each colour. For example, "#FF0000" gives v = 0xFF0000, and the byte swap stores
// 0x0000FF. That is the inverse of rgbHex.
std::int32_t Reader::rgb(const std::string& s) const {
    if (s.size() != 7 || s[0] != '#') error("bad colour '" + s + "' (#RRGGBB)");
    unsigned v = 0;
    auto r = std::from_chars(s.data() + 1, s.data() + 7, v, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + 7 || s.find_first_of("abcdef") != std::string::npos)
        error("bad colour '" + s + "' (#RRGGBB)");
    return static_cast<std::int32_t>(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
}

// Exactly "0x" plus eight upper-case hex digits, the form hex32 writes. For example, 0xFFFFFFFF
// reads back as -1.
std::int32_t Reader::colour32(const std::string& s) const {
    unsigned v = 0;
    if (s.size() != 10 || s.rfind("0x", 0) != 0) error("bad colour '" + s + "' (0xHHHHHHHH)");
    auto r = std::from_chars(s.data() + 2, s.data() + 10, v, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + 10 || s.find_first_of("abcdef") != std::string::npos)
        error("bad colour '" + s + "' (0xHHHHHHHH)");
    return static_cast<std::int32_t>(v);
}

// "false" gives a boolean; anything else must be a whole number.
Variant Reader::fit(const std::string& s, const char* what) const {
    if (s == "false") return Variant(false);
    return Variant(whole(s, what));
}

// Collects the tokens from index from onward by key. A lone quoted text has an empty key and is
// rejected. A key may appear bare or with a value, so each caller checks which one it needs.
std::map<std::string, std::vector<const Token*>> Reader::attributes(const std::vector<Token>& t, size_t from,
                                                                    const std::set<std::string>& allowed,
                                                                    const std::set<std::string>& repeatable) const {
    std::map<std::string, std::vector<const Token*>> out;
    for (size_t i = from; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.key.empty()) error("unexpected text");
        if (!allowed.count(k.key)) error("unknown attribute '" + k.key + "'");
        auto& slot = out[k.key];
        if (!slot.empty() && !repeatable.count(k.key)) error("repeated attribute '" + k.key + "'");
        slot.push_back(&k);
    }
    return out;
}

// Handles a line that starts with an upper-case letter. The address must be in its canonical
// spelling: parseCell may accept "A01", but cellName gives back "A1", so the line is refused.
void Reader::cell(const std::vector<Token>& t) {
    std::int32_t r = 0, c = 0;
    if (!parseCell(t[0].key, r, c) || cellName(r, c) != t[0].key) error("bad cell address '" + t[0].key + "'");
    if (t.size() < 2) error("cell " + t[0].key + " has no value");
    // Cells are only ever added by this method, so a cell already in the map came from an earlier
    // line.
    if (sheet_.content().cells.count({r, c})) error("cell " + t[0].key + " given twice");
    Variant v;
    const Token& vt = t[1];
    if (vt.hasValue) error("cell " + t[0].key + " has no value");
    if (vt.quoted) {
        v = Variant(vt.value);
    } else if (vt.key == "-") {
    } else if (vt.key == "TRUE" || vt.key == "FALSE") {
        v = Variant(vt.key == "TRUE");
    } else if (std::int32_t code = errorCode(vt.key)) {
        v = Variant::error(code);
    } else {
        v = Variant(number(vt.key, "cell value"));
    }
    CellFormat f;
    for (size_t i = 2; i < t.size(); ++i) {
        const Token& a = t[i];
        static const std::set<std::string> flags{"bold", "italic", "underline", "wrap", "prefix"};
        static const std::set<std::string> valued{"color", "size", "font", "fill", "format", "align", "border"};
        if (a.key.empty()) error("unexpected text in cell " + t[0].key);
        // Flags must be bare and valued attributes must have '='. So "bold=true" and a bare "fill"
        // are both unknown attributes.
        bool isFlag = flags.count(a.key) && !a.hasValue;
        if (!isFlag && !(valued.count(a.key) && a.hasValue)) error("unknown cell attribute '" + a.key + "'");
        // Compares against earlier attributes of this line only. Index 1 is the value and is
        // skipped.
        for (size_t j = 2; j < i; ++j)
            if (t[j].key == a.key) error("repeated attribute '" + a.key + "'");
        const std::string& x = a.value;
        if (a.key == "bold") f.bold = true;
        else if (a.key == "italic") f.italic = true;
        else if (a.key == "underline") f.underline = true;
        else if (a.key == "wrap") f.wrapText = true;
        else if (a.key == "prefix") f.quotePrefix = true;
        else if (a.key == "color") f.fontColor = rgb(x);
        else if (a.key == "fill") f.interiorColor = rgb(x);
        else if (a.key == "size") f.fontSize = number(x, "font size");
        else if (a.key == "font") {
            if (!a.quoted) error("font name must be quoted");
            f.fontName = x;
        } else if (a.key == "format") {
            if (!a.quoted) error("number format must be quoted");
            f.numberFormat = x;
        } else if (a.key == "align") {
            bool found = false;
            for (const auto& al : kAligns)
                if (x == al.name) {
                    f.horizontalAlignment = al.value;
                    found = true;
                }
            if (!found) error("bad alignment '" + x + "'");
        } else if (a.key == "border") {
            // Letters must come in L T R B order with no repeats, because each search starts after
            // the last letter found. "LB" gives bits 0 and 3, while "BL" and "LL" are errors.
            static const std::string order = "LTRB";
            size_t pos = 0;
            for (char ch : x) {
                size_t k = order.find(ch, pos);
                if (k == std::string::npos) error("bad border '" + x + "' (any of L T R B, in that order)");
                f.borders |= static_cast<std::uint8_t>(1u << k);
                pos = k + 1;
            }
            // Checked after the loop because an empty string never enters it.
            if (x.empty()) error("empty border");
        }
    }
    Cell cell;
    cell.value = v;
    // A default format is not stored, so an unformatted cell carries no format object.
    if (!f.isDefault()) cell.format = std::make_shared<const CellFormat>(std::move(f));
    // For example, `B2 -` alone is refused, while `B2 - fill=#FFFF00` keeps a formatted empty
    // cell.
    if (cell.blank()) error("cell " + t[0].key + " holds nothing (drop the line)");
    sheet_.content().cells.emplace(CellKey{r, c}, std::move(cell));
}

void Reader::page(const std::vector<Token>& t) {
    // Exactly `page <key> <value>`. The value may be quoted at this point, and each key then
    // decides whether that is allowed.
    if (t.size() != 3 || t[1].hasValue || t[1].quoted || t[2].hasValue) error("page: expected 'page <key> <value>'");
    const std::string& key = t[1].key;
    const std::string& val = t[2].quoted ? t[2].value : t[2].key;
    // The key is recorded before its value is checked, so an unknown key fails on the check below,
    // not here.
    if (!pageKeys_.insert(key).second) error("page " + key + " given twice");
    PageSettings& p = sheet_.memPageSetup().settings();
    auto bare = [&] {
        if (t[2].quoted) error("page " + key + ": value must not be quoted");
    };
    if (key == "print-area") {
        if (!t[2].quoted) error("page print-area: the address must be quoted");
        try {
            // Parses and re-formats the address. The text must equal the formatted form, so each
            // print area has one accepted spelling, and the error names it.
            p.printArea = formatAddress(parseAddress(val));
        } catch (const HostError&) {
            error("page print-area: bad address '" + val + "'");
        }
        if (p.printArea != val) error("page print-area: write the address as " + quote(p.printArea));
        return;
    }
    bare();
    if (key == "zoom") p.zoom = fit(val, "zoom");
    else if (key == "fit-wide") p.fitToPagesWide = fit(val, "fit-wide");
    else if (key == "fit-tall") p.fitToPagesTall = fit(val, "fit-tall");
    else if (key == "paper") p.paperSize = whole(val, "paper size");
    else if (key == "orientation") {
        if (val == "portrait") p.orientation = 1;
        else if (val == "landscape") p.orientation = 2;
        else error("bad orientation '" + val + "' (portrait or landscape)");
    } else if (key == "center-horizontally") p.centerHorizontally = flag(val, key.c_str());
    else if (key == "center-vertically") p.centerVertically = flag(val, key.c_str());
    else if (key == "gridlines") p.printGridlines = flag(val, key.c_str());
    else if (key == "margin-left") p.margins[host::kMarginLeft] = number(val, "margin");
    else if (key == "margin-right") p.margins[host::kMarginRight] = number(val, "margin");
    else if (key == "margin-top") p.margins[host::kMarginTop] = number(val, "margin");
    else if (key == "margin-bottom") p.margins[host::kMarginBottom] = number(val, "margin");
    else error("unknown page key '" + key + "'");
}

// Shape names must be unique ignoring case, and left, top, width and height are required. picture=
// and text= take their value whether it is quoted or not.
void Reader::shape(const std::vector<Token>& t) {
    if (t.size() < 3 || t[1].hasValue || t[1].quoted || !t[2].quoted || t[2].hasValue)
        error("shape: expected 'shape <picture|textbox> \"name\" ...'");
    ShapeKind kind;
    if (t[1].key == "picture") kind = ShapeKind::Picture;
    else if (t[1].key == "textbox") kind = ShapeKind::TextBox;
    else error("unknown shape kind '" + t[1].key + "'");
    for (const auto& s : sheet_.shapes())
        if (equalsIgnoreCase(s->name(), t[2].value)) error("shape \"" + t[2].value + "\" given twice");
    auto attrs = attributes(t, 3, {"left", "top", "width", "height", "picture", "text"});
    for (const char* g : {"left", "top", "width", "height"})
        if (!attrs.count(g)) error(std::string("shape without ") + g);
    MemShape& s = sheet_.addShape(t[2].value, kind);
    s.left = number(attrs["left"][0]->value, "left");
    s.top = number(attrs["top"][0]->value, "top");
    s.width = number(attrs["width"][0]->value, "width");
    s.height = number(attrs["height"][0]->value, "height");
    if (attrs.count("picture")) s.setPicturePath(attrs["picture"][0]->value);
    if (attrs.count("text")) s.setText(attrs["text"][0]->value);
}

// The kind must be spelled exactly as kindName spells it, and a name may be used only once,
// ignoring case. A container named by in= must already have appeared on an earlier line.
void Reader::control(const std::vector<Token>& t) {
    if (t.size() < 3 || t[1].hasValue || t[1].quoted || !t[2].quoted || t[2].hasValue)
        error("control: expected 'control <Kind> \"name\" ...'");
    auto kind = kindFromName(t[1].key);
    if (!kind || t[1].key != kindName(*kind)) error("unknown control kind '" + t[1].key + "'");
    const std::string& name = t[2].value;
    std::string lname = name;
    std::transform(lname.begin(), lname.end(), lname.begin(),
                   [](char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; });
    if (controls_.count(lname)) error("control \"" + name + "\" given twice");
    auto attrs = attributes(t, 3,
                            {"left", "top", "width", "height", "value", "text", "caption", "item", "group", "enabled",
                             "visible", "locked", "forecolor", "backcolor", "font-size", "bold", "font", "in"},
                            {"item"});
    for (const char* g : {"left", "top", "width", "height"})
        if (!attrs.count(g)) error(std::string("control without ") + g);
    // Catches a bare attribute such as `left` that needs '=value'.
    auto val = [&](const char* k) -> const Token& {
        const Token& tk = *attrs[k][0];
        if (!tk.hasValue) error(std::string("attribute '") + k + "' needs a value");
        return tk;
    };
    MemControl* parentCtl = nullptr;
    if (attrs.count("in")) {
        std::string pin = val("in").value;
        std::transform(pin.begin(), pin.end(), pin.begin(),
                       [](char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; });
        auto it = controls_.find(pin);
        if (it == controls_.end()) error("control \"" + name + "\" is in an unknown container");
        parentCtl = it->second;
    }
    std::unique_ptr<MemControl> owned;
    if (parentCtl)
        owned = std::make_unique<MemControl>(*kind, name, *parentCtl, sheet_.controlTarget());
    else
        owned = std::make_unique<MemControl>(*kind, name, sheet_, sheet_.controlTarget());
    MemControl& c = *owned;
    // Setters that reject a value raise HostError. It is reported as an error of this line, naming
    // the control.
    try {
        c.setLeft(number(val("left").value, "left"));
        c.setTop(number(val("top").value, "top"));
        c.setWidth(number(val("width").value, "width"));
        c.setHeight(number(val("height").value, "height"));
        if (attrs.count("caption")) c.setCaption(val("caption").value);
        if (attrs.count("item")) {
            if (*kind != ControlKind::ComboBox) error("only a ComboBox has items");
            for (const Token* it : attrs["item"]) c.addItem(Variant(it->value));
        }
        if (attrs.count("group")) c.setGroupName(val("group").value);
        if (attrs.count("enabled")) c.setEnabled(flag(val("enabled").value, "enabled"));
        if (attrs.count("visible")) c.setVisible(flag(val("visible").value, "visible"));
        if (attrs.count("locked")) c.setLocked(flag(val("locked").value, "locked"));
        if (attrs.count("forecolor")) c.setForeColor(colour32(val("forecolor").value));
        if (attrs.count("backcolor")) c.setBackColor(colour32(val("backcolor").value));
        if (attrs.count("font-size")) c.setFontSize(number(val("font-size").value, "font size"));
        if (attrs.count("bold")) {
            if (attrs["bold"][0]->hasValue) error("'bold' takes no value");
            c.setFontBold(true);
        }
        if (attrs.count("font")) c.setFontName(val("font").value);
        if (attrs.count("text")) {
            if (!hasTextKind(*kind)) error("only a TextBox or ComboBox has text");
            // Text and value are only queued here and set after the whole file has been read.
            values_.push_back({&c, Variant(val("text").value)});
        }
        if (attrs.count("value")) {
            const std::string& v = val("value").value;
            // Check-box-like kinds take null, true or false; a MultiPage takes a page index.
            if (hasStateKind(*kind)) {
                if (v == "null") values_.push_back({&c, Variant::null()});
                else values_.push_back({&c, Variant(flag(v, "value"))});
            } else if (*kind == ControlKind::MultiPage) {
                values_.push_back({&c, Variant(whole(v, "page index"))});
            } else {
                error(std::string("a ") + kindName(*kind) + " takes no value= (use text=)");
            }
        }
    } catch (const HostError& e) {
        error("control \"" + name + "\": " + e.description());
    }
    // Registered before ownership moves. The control stays at the same address inside its
    // unique_ptr, so the stored pointer remains valid.
    controls_[lname] = &c;
    if (parentCtl) {
        try {
            // addChild may refuse the child with invalid_argument, and that becomes an error of
            // this line.
            parentCtl->addChild(std::move(owned));
        } catch (const std::invalid_argument& e) {
            error(e.what());
        }
    } else {
        sheet_.addControl(std::move(owned));
    }
}

// Reading replaces the sheet's content and page settings outright; only lines in the file survive.
// Shapes and controls are added to what the sheet already has, so duplicate checks see those too.
void Reader::run(std::istream& in) {
    SheetContent& content = sheet_.content();
    content = SheetContent{};
    sheet_.memPageSetup().settings() = PageSettings{};
    bool header = false;
    std::set<std::int32_t> widths, heights;
    std::string text;
    while (std::getline(in, text)) {
        ++line_;
        // The stream is binary, so a CRLF file keeps its '\r' and is refused rather than read with
        // stray characters.
        if (!text.empty() && text.back() == '\r') error("carriage return at the end of the line");
        size_t first = text.find_first_not_of(" \t");
        // A blank line, or one whose first non-blank character is '#', is a comment and is skipped
        // even before the header.
        if (first == std::string::npos || text[first] == '#') continue;
        if (!header) {
            if (text != kHeader) error(std::string("expected '") + kHeader + "'");
            header = true;
            continue;
        }
        // The line has a non-blank character, so t is never empty.
        std::vector<Token> t = tokenize(text);
        const std::string& kw = t[0].key;
        if (t[0].quoted || t[0].hasValue) error("a line starts with a keyword or a cell address");
        if (kw == "width" || kw == "height") {
            if (t.size() != 3 || t[1].quoted || t[1].hasValue || t[2].quoted || t[2].hasValue)
                error(kw + ": expected '" + kw + " <" + (kw == "width" ? "column" : "row") + "> <size>'");
            double size = number(t[2].key, kw.c_str());
            if (kw == "width") {
                std::int32_t c = columnNumber(t[1].key);
                // Column letters must be canonical: columnLetters of the parsed number must give
                // the same text back.
                if (c == 0 || columnLetters(c) != t[1].key) error("bad column '" + t[1].key + "'");
                if (!widths.insert(c).second) error("width of " + t[1].key + " given twice");
                content.columnWidths[c] = size;
            } else {
                std::int32_t r = whole(t[1].key, "row");
                // Rows run from 1 to host::kMaxRows and must be written without leading zeros, so
                // "07" is refused.
                if (r < 1 || r > host::kMaxRows || std::to_string(r) != t[1].key) error("bad row '" + t[1].key + "'");
                if (!heights.insert(r).second) error("height of row " + t[1].key + " given twice");
                content.rowHeights[r] = size;
            }
        } else if (kw == "default-width" || kw == "default-height") {
            if (t.size() != 2 || t[1].quoted || t[1].hasValue) error(kw + ": expected '" + kw + " <size>'");
            bool& seen = kw == "default-width" ? seenDefaultWidth_ : seenDefaultHeight_;
            if (seen) error(kw + " given twice");
            seen = true;
            (kw == "default-width" ? content.defaultColumnWidth : content.defaultRowHeight) =
                number(t[1].key, kw.c_str());
        } else if (kw == "merge") {
            if (t.size() != 2 || t[1].quoted || t[1].hasValue) error("merge: expected 'merge A1:B2'");
            std::vector<Area> a;
            try {
                a = parseAddress(t[1].key);
            } catch (const HostError&) {
                error("bad merge area '" + t[1].key + "'");
            }
            // A single rectangle of at least two cells, written as top-left:bottom-right. A lone
            // cell, a list of areas or corners given in any other order are refused.
            if (a.size() != 1 || a[0].isCell() ||
                cellName(a[0].top, a[0].left) + ":" + cellName(a[0].bottom, a[0].right) != t[1].key)
                error("bad merge area '" + t[1].key + "' (write it as top-left:bottom-right)");
            // Every new merge is checked against all earlier ones, so no two merges may share a
            // cell.
            for (const auto& m : content.merges)
                if (m.intersects(a[0])) error("merge " + t[1].key + " overlaps another");
            content.merges.push_back(a[0]);
        } else if (kw == "page") {
            page(t);
        } else if (kw == "shape") {
            shape(t);
        } else if (kw == "control") {
            control(t);
        } else if (!kw.empty() && kw[0] >= 'A' && kw[0] <= 'Z') {
            cell(t);
        } else {
            error("unknown keyword '" + kw + "'");
        }
    }
    // A file of only blank or comment lines has no header and is an error.
    if (!header) error(std::string("expected '") + kHeader + "'");
    // Applied in file order once every control exists. A failure here names the file and control
    // but no line.
    for (auto& [c, v] : values_) {
        try {
            c->setInitialValue(v);
        } catch (const HostError& e) {
            throw SheetDataError(file_ + ": control \"" + c->name() + "\": " + e.description());
        }
    }
}

}  // namespace

void readSheetData(MemSheet& sheet, std::istream& in, const std::string& fileName) {
    Reader(sheet, fileName).run(in);
}

// Opened in binary, so line endings reach run unchanged.
void readSheetDataFile(MemSheet& sheet, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SheetDataError(path + ": cannot be read");
    readSheetData(sheet, in, path);
}

void writeSheetData(const MemSheet& csheet, std::ostream& out) {
    // The sheet is only the parent of the default controls compared against.
    MemSheet& sheet = const_cast<MemSheet&>(csheet);
    const SheetContent& c = sheet.content();
    // The order here is the one readers see: header, default sizes, column widths, row heights,
    // merges, page, shapes, controls, cells.
    out << kHeader << '\n';
    if (c.defaultColumnWidth != kDefaultColumnWidth) out << "default-width " << num(c.defaultColumnWidth) << '\n';
    if (c.defaultRowHeight != kDefaultRowHeight) out << "default-height " << num(c.defaultRowHeight) << '\n';
    for (const auto& [col, w] : c.columnWidths) out << "width " << columnLetters(col) << ' ' << num(w) << '\n';
    for (const auto& [row, h] : c.rowHeights) out << "height " << row << ' ' << num(h) << '\n';
    // A sorted copy, ordered by top row then left column, so the output does not depend on the
    // order the merges were added.
    std::vector<Area> merges = c.merges;
    std::sort(merges.begin(), merges.end(),
              [](const Area& a, const Area& b) { return std::tie(a.top, a.left) < std::tie(b.top, b.left); });
    for (const auto& m : merges) out << "merge " << cellName(m.top, m.left) << ':' << cellName(m.bottom, m.right) << '\n';

    const PageSettings& p = sheet.memPageSetup().settings();
    // Page settings are written only where they differ from a default PageSettings, and the print
    // area only when set.
    const PageSettings d;
    if (!p.zoom.identical(d.zoom)) out << "page zoom " << fitText(p.zoom) << '\n';
    if (!p.fitToPagesWide.identical(d.fitToPagesWide)) out << "page fit-wide " << fitText(p.fitToPagesWide) << '\n';
    if (!p.fitToPagesTall.identical(d.fitToPagesTall)) out << "page fit-tall " << fitText(p.fitToPagesTall) << '\n';
    if (p.paperSize != d.paperSize) out << "page paper " << p.paperSize << '\n';
    if (p.orientation != d.orientation) out << "page orientation " << (p.orientation == 2 ? "landscape" : "portrait") << '\n';
    if (p.centerHorizontally != d.centerHorizontally) out << "page center-horizontally " << boolText(p.centerHorizontally) << '\n';
    if (p.centerVertically != d.centerVertically) out << "page center-vertically " << boolText(p.centerVertically) << '\n';
    if (p.printGridlines != d.printGridlines) out << "page gridlines " << boolText(p.printGridlines) << '\n';
    static const char* sides[] = {"margin-left", "margin-right", "margin-top", "margin-bottom"};
    for (int i = 0; i < 4; ++i)
        if (p.margins[i] != d.margins[i]) out << "page " << sides[i] << ' ' << num(p.margins[i]) << '\n';
    if (!p.printArea.empty()) out << "page print-area " << quote(p.printArea) << '\n';

    for (const auto& s : sheet.shapes()) {
        out << "shape " << (s->kind() == ShapeKind::Picture ? "picture " : "textbox ") << quote(s->name())
            << geometry(s->left, s->top, s->width, s->height);
        if (!s->picturePath().empty()) out << " picture=" << quote(s->picturePath());
        if (!s->text().empty()) out << " text=" << quote(s->text());
        out << '\n';
    }
    // Top-level controls only; writeControl recurses into their children.
    for (const auto& ctl : sheet.memControls()) writeControl(out, sheet, *ctl, "");

    // Cells come last, in the map's key order.
    for (const auto& [k, cell] : c.cells)
        out << cellName(k.first, k.second) << ' ' << valueToken(cell.value) << formatAttrs(cell.fmt()) << '\n';
}

void writeSheetDataFile(const MemSheet& sheet, const std::string& path) {
    // Truncates any earlier file. The state check after the flush catches writes that failed
    // part-way.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw SheetDataError(path + ": cannot be written");
    writeSheetData(sheet, out);
    out.flush();
    if (!out) throw SheetDataError(path + ": write failed");
}

}  // namespace kb::mem
