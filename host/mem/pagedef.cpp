/*
 * Parses the indentation-based text of a page definition into a PageDef tree and loads folders of
 * such files into a PageCatalogue. meaningfulLines first drops blank and '#' lines and measures
 * each line's indent. TreeBuilder then keeps a stack of open controls, so each line attaches to
 * the nearest open line with a smaller indent, either as a property of it or as a child control.
 * Parser converts each property value and reports every error as a PageDefError carrying the
 * source and current line. buildControl later turns a ControlDef tree into live MemControl
 * objects.
 */
#include "mem/pagedef.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "mem/words.h"

namespace kb::mem {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9') || c == '_'; }

// Strips spaces and tabs only; other whitespace such as a carriage return stays.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// 'option' and 'button' are short keywords; any other word is left to kindFromName.
std::optional<ControlKind> kindKeyword(std::string_view word) {
    std::string w = lowerAscii(word);
    if (w == "option") return ControlKind::OptionButton;
    if (w == "button") return ControlKind::CommandButton;
    return kindFromName(word);
}

// The reader of one text: keeps the source and the line for messages.
class Parser {
public:
    Parser(std::string source, int line) : source_(std::move(source)), line_(line) {}

    [[noreturn]] void fail(const std::string& message) const {
        throw PageDefError(source_, line_, message);
    }
    void setLine(int line) { line_ = line; }
    int line() const { return line_; }

    // A quoted text starting at s[pos] == '"'; pos moves past the closing quote.
    std::string quoted(std::string_view s, std::size_t& pos) const {
        // A backslash starts an escape resolved by escapedChar, and one it does not know fails;
        // text ending before a closing quote fails as unclosed. Example: on "ab" at pos 0, out
        // becomes ab and pos ends at 4.
        std::string out;
        ++pos;
        while (pos < s.size()) {
            char c = s[pos++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos >= s.size()) break;
            const char e = s[pos++];
            const std::optional<char> meant = escapedChar(e);
            if (!meant) fail(std::string("unknown escape \\") + e + " in a quoted text");
            out += *meant;
        }
        fail("a quoted text is not closed");
    }

    // Unquoted text is the trimmed value as written, including any quotes inside it; quoted text
    // must be the whole value, so '"A" x' fails while '"A"' gives A, and an empty value gives an
    // empty string.
    std::string text(std::string_view raw) const {
        raw = trim(raw);
        if (raw.empty() || raw.front() != '"') return std::string(raw);
        std::size_t pos = 0;
        std::string s = quoted(raw, pos);
        if (!trim(raw.substr(pos)).empty())
            fail("unexpected text after the closing quote: '" + std::string(trim(raw.substr(pos))) +
                 "'");
        return s;
    }

    // strtod must consume the whole token without a range error and give a finite value, and the
    // character check below also refuses forms such as 0x10, inf or nan; '1e999' fails on errno or
    // finiteness.
    double number(std::string_view raw, const std::string& what) const {
        std::string s(trim(raw));
        if (s.empty()) fail(what + ": a number is missing");
        const char* b = s.c_str();
        char* end = nullptr;
        errno = 0;
        double v = std::strtod(b, &end);
        bool ok = end == b + s.size() && errno == 0 && std::isfinite(v);
        // No hexadecimal, infinities or other forms strtod also reads.
        for (char c : s)
            if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' ||
                  c == 'E'))
                ok = false;
        if (!ok) fail(what + ": '" + s + "' is not a number");
        return v;
    }

    // Whole numbers in Int32 range only: '12' gives 12, while '1.5' and '3000000000' fail.
    std::int32_t whole(std::string_view raw, const std::string& what) const {
        double v = number(raw, what);
        if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0)
            fail(what + ": '" + std::string(trim(raw)) + "' is not a whole number");
        return static_cast<std::int32_t>(v);
    }

    // Compared after lowerAscii; any word other than true or false fails.
    bool boolean(std::string_view raw, const std::string& what) const {
        std::string w = lowerAscii(trim(raw));
        if (w == "true") return true;
        if (w == "false") return false;
        fail(what + ": expected true or false, not '" + std::string(trim(raw)) + "'");
    }

    // A '#RRGGBB' value is packed with red lowest: '#102030' gives 16 + 32*256 + 48*65536 =
    // 3153936; without '#' the value is read as a whole number.
    std::int32_t colour(std::string_view raw, const std::string& what) const {
        std::string s(trim(raw));
        if (!s.empty() && s[0] == '#') {
            if (s.size() != 7) fail(what + ": a colour is #RRGGBB");
            std::int32_t rgb[3];
            for (int i = 0; i < 3; ++i) {
                int v = 0;
                for (int j = 0; j < 2; ++j) {
                    char c = s[static_cast<std::size_t>(1 + 2 * i + j)];
                    int d = (c >= '0' && c <= '9')   ? c - '0'
                            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                     : -1;
                    if (d < 0) fail(what + ": '" + s + "' is not a #RRGGBB colour");
                    v = v * 16 + d;
                }
                rgb[i] = v;
            }
            return rgb[0] + 256 * rgb[1] + 65536 * rgb[2];
        }
        return whole(s, what);
    }

    // Comma-separated items, each either bare (trimmed, with no quote inside) or wholly quoted so
    // it may hold commas: 'a, "b,c", d' gives a, b,c and d. An empty value gives no items; a
    // trailing comma fails.
    std::vector<std::string> list(std::string_view raw) const {
        std::vector<std::string> out;
        raw = trim(raw);
        if (raw.empty()) return out;
        std::size_t pos = 0;
        while (true) {
            while (pos < raw.size() && isBlank(raw[pos])) ++pos;
            std::string item;
            if (pos < raw.size() && raw[pos] == '"') {
                item = quoted(raw, pos);
                while (pos < raw.size() && isBlank(raw[pos])) ++pos;
                if (pos < raw.size() && raw[pos] != ',')
                    fail("items: expected ',' after a quoted item");
            } else {
                std::size_t start = pos;
                while (pos < raw.size() && raw[pos] != ',') {
                    if (raw[pos] == '"') fail("items: quote the whole item that holds a quote");
                    ++pos;
                }
                item = std::string(trim(raw.substr(start, pos - start)));
            }
            out.push_back(item);
            if (pos >= raw.size()) break;
            ++pos;  // the ','
            if (trim(raw.substr(pos)).empty()) fail("items: an item is missing after the last ','");
        }
        return out;
    }

    // Numbers separated by blanks and/or commas.
    std::vector<double> numbers(std::string_view raw, const std::string& what) const {
        // Commas become blanks, so '1, 2 3,4' gives four numbers; each token must pass number().
        std::vector<double> out;
        std::string s(raw);
        std::replace(s.begin(), s.end(), ',', ' ');
        std::istringstream in(s);
        std::string tok;
        while (in >> tok) out.push_back(number(tok, what));
        return out;
    }

    // Properties of a control.
    void controlProperty(ControlDef& c, const std::string& key, std::string_view raw) {
        // only() fails, naming the control's kind, whenever a property does not belong to that
        // kind.
        const std::string what = key;
        auto only = [&](bool ok) {
            if (!ok)
                fail("a " + lowerAscii(kindName(c.kind)) + " has no property '" + key + "'");
        };
        if (key == "caption") {
            only(hasCaptionKind(c.kind));
            c.caption = text(raw);
        } else if (key == "text" || key == "value") {
            switch (c.kind) {
                case ControlKind::TextBox:
                case ControlKind::ComboBox:
                    c.value = Variant(text(raw));
                    break;
                case ControlKind::CheckBox:
                case ControlKind::OptionButton:
                    only(key == "value");
                    if (lowerAscii(trim(raw)) == "null")
                        c.value = Variant::null();
                    else
                        c.value = Variant(boolean(raw, what));
                    break;
                case ControlKind::MultiPage:
                    only(key == "value");
                    c.value = Variant(whole(raw, what));
                    break;
                default:
                    only(false);
            }
        } else if (key == "items") {
            only(c.kind == ControlKind::ComboBox);
            c.items = list(raw);
        } else if (key == "group") {
            only(c.kind == ControlKind::OptionButton);
            c.group = text(raw);
            if (c.group.empty()) fail("group: the group name is missing");
        } else if (key == "at") {
            auto v = numbers(raw, what);
            if (v.size() != 4) fail("at: give left, top, width, height (4 numbers)");
            if (v[2] < 0 || v[3] < 0) fail("at: width and height must not be negative");
            c.left = v[0];
            c.top = v[1];
            c.width = v[2];
            c.height = v[3];
        } else if (key == "left") {
            c.left = number(raw, what);
        } else if (key == "top") {
            c.top = number(raw, what);
        } else if (key == "width" || key == "height") {
            double v = number(raw, what);
            if (v < 0) fail(key + ": must not be negative");
            (key == "width" ? c.width : c.height) = v;
        } else if (key == "enabled") {
            c.enabled = boolean(raw, what);
        } else if (key == "visible") {
            c.visible = boolean(raw, what);
        } else if (key == "locked") {
            c.locked = boolean(raw, what);
        } else if (key == "font") {
            font(c, raw);
        } else if (key == "forecolor") {
            c.foreColor = colour(raw, what);
        } else if (key == "backcolor") {
            c.backColor = colour(raw, what);
        } else {
            fail("unknown property '" + key + "'");
        }
    }

    // Tokens are read left to right: an unquoted 'bold' sets bold, an unquoted token starting with
    // a digit or '.' is the size, and anything else is the name. 'font: "My Font" 10 bold' sets
    // all three; an unquoted two-word name fails as a second name.
    void font(ControlDef& c, std::string_view raw) {
        raw = trim(raw);
        if (raw.empty()) fail("font: give a name, a size and/or bold");
        std::size_t pos = 0;
        bool haveName = false, haveSize = false;
        while (pos < raw.size()) {
            while (pos < raw.size() && isBlank(raw[pos])) ++pos;
            if (pos >= raw.size()) break;
            std::string word;
            bool wasQuoted = raw[pos] == '"';
            if (wasQuoted) {
                word = quoted(raw, pos);
            } else {
                std::size_t start = pos;
                while (pos < raw.size() && !isBlank(raw[pos])) ++pos;
                word = std::string(raw.substr(start, pos - start));
            }
            if (!wasQuoted && lowerAscii(word) == "bold") {
                c.fontBold = true;
            } else if (!wasQuoted && !word.empty() &&
                       ((word[0] >= '0' && word[0] <= '9') || word[0] == '.')) {
                if (haveSize) fail("font: two sizes");
                c.fontSize = number(word, "font");
                if (c.fontSize <= 0) fail("font: the size must be positive");
                haveSize = true;
            } else {
                if (haveName) fail("font: quote a font name that has blanks");
                c.fontName = word;
                haveName = true;
            }
        }
    }

    // Form width and height must be positive, unlike a control's, which may be zero; startup and
    // scrollbars take 0 to 3.
    void formProperty(PageDef& p, const std::string& key, std::string_view raw) {
        const std::string what = key;
        if (key == "caption") {
            p.caption = text(raw);
        } else if (key == "name") {
            p.name = text(raw);
            if (p.name.empty()) fail("name: the name is missing");
        } else if (key == "width" || key == "height") {
            double v = number(raw, what);
            if (v <= 0) fail(key + ": must be positive");
            (key == "width" ? p.width : p.height) = v;
        } else if (key == "left") {
            p.left = number(raw, what);
        } else if (key == "top") {
            p.top = number(raw, what);
        } else if (key == "startup") {
            p.startUpPosition = whole(raw, what);
            if (p.startUpPosition < 0 || p.startUpPosition > 3) fail("startup: 0 to 3");
        } else if (key == "scrollbars") {
            p.scrollBars = whole(raw, what);
            if (p.scrollBars < 0 || p.scrollBars > 3) fail("scrollbars: 0 to 3");
        } else if (key == "scrollwidth") {
            p.scrollWidth = number(raw, what);
        } else if (key == "scrollheight") {
            p.scrollHeight = number(raw, what);
        } else {
            fail("unknown form property '" + key + "'");
        }
    }

private:
    std::string source_;
    int line_;
};

// indent counts the leading spaces; content is trimmed and points into the parsed text, so that
// text must outlive the lines.
struct Line {
    int number;
    int indent;
    std::string_view content;
};

// Splits into meaningful lines (no blanks, no comments); tabs in the
// indentation are refused.
std::vector<Line> meaningfulLines(std::string_view text, Parser& p, int firstLine) {
    // The loop runs while pos <= size, so a last line without a newline is still read; a text
    // ending in a newline adds one empty line, which is dropped. A carriage return before the
    // newline is removed, so CRLF files parse the same way.
    std::vector<Line> out;
    int number = firstLine;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        p.setLine(number);
        std::size_t i = 0;
        while (i < line.size() && isBlank(line[i])) {
            if (line[i] == '\t') p.fail("a tab in the indentation (indent with spaces)");
            ++i;
        }
        std::string_view content = trim(line.substr(i));
        // Only lines whose first non-blank character is '#' are comments; a '#' later on a line is
        // kept, for example in a '#RRGGBB' colour.
        if (!content.empty() && content.front() != '#')
            out.push_back({number, static_cast<int>(i), content});
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
        ++number;
    }
    return out;
}

// "key: value" -> key (lower case) and value; nullopt when not a property.
std::optional<std::pair<std::string, std::string_view>> splitProperty(std::string_view s) {
    // The key is the identifier before ':', with blanks allowed in between, so 'Caption : x' gives
    // caption and ' x'; a control line like 'button OK "Go"' has no ':' right after its first word
    // and is not a property.
    std::size_t i = 0;
    while (i < s.size() && isIdentChar(s[i])) ++i;
    if (i == 0) return std::nullopt;
    std::size_t j = i;
    while (j < s.size() && isBlank(s[j])) ++j;
    if (j >= s.size() || s[j] != ':') return std::nullopt;
    return std::make_pair(lowerAscii(s.substr(0, i)), s.substr(j + 1));
}

// The tree being built: the form (or a bare root) and the controls open
// above the current line.
struct Open {
    int indent;
    ControlDef* control;  // nullptr for the root
    // The property names already given on this line's item, used to catch repeats.
    std::set<std::string> keys;
};

// Attaches lines to the item at the top of stack; stack.front() is the root, with indent 0 under a
// form and -1 for a bare block, so that bare controls may start at column 0.
struct TreeBuilder {
    Parser& p;
    PageDef* form;  // nullptr for a bare block of controls
    std::vector<ControlDef>& roots;
    std::vector<Open> stack;
    std::map<std::string, int> names;  // lower-case name -> line

    // Closes every open control indented at least as far as this line, always leaving the root.
    // Example: a frame at 2 with a child at 4, then a line at 3, pops the child and the line joins
    // the frame; a line at 2 pops both and joins the root.
    void line(const Line& l) {
        p.setLine(l.number);
        while (stack.size() > 1 && l.indent <= stack.back().indent) stack.pop_back();
        // Only the root can be left here; under a form, a line at column 0 would be a second
        // top-level item and fails.
        if (l.indent <= stack.back().indent)
            p.fail(form ? "only one form per file: indent the page's items below 'form " +
                              form->className + "'"
                        : "bad indentation");
        Open& top = stack.back();
        if (auto prop = splitProperty(l.content)) {
            auto& [key, raw] = *prop;
            if (!top.control && !form) p.fail("property '" + key + "' outside a control");
            // 'value' is stored as 'text', so giving both counts as the initial value given twice.
            if (!top.keys.insert(key == "value" ? std::string("text") : key).second)
                p.fail(key == "value" || key == "text" ? "the initial value is given twice"
                                                       : "property '" + key + "' is given twice");
            if (top.control)
                p.controlProperty(*top.control, key, raw);
            else
                p.formProperty(*form, key, raw);
            return;
        }
        control(l, top);
    }

    // A control line is '<kind> <Name> ["caption"]'; the new control is pushed onto stack so the
    // more indented lines below it become its properties and children.
    void control(const Line& l, Open& top) {
        std::string_view s = l.content;
        std::size_t i = 0;
        while (i < s.size() && !isBlank(s[i])) ++i;
        std::string_view word = s.substr(0, i);
        auto kind = kindKeyword(word);
        if (!kind) {
            if (lowerAscii(word) == "form") p.fail("'form' must be the first line, at column 0");
            p.fail("unknown control kind '" + std::string(word) +
                   "' (or a property without ':')");
        }
        s = trim(s.substr(i));
        i = 0;
        while (i < s.size() && isIdentChar(s[i])) ++i;
        std::string name(s.substr(0, i));
        if (name.empty() || !isIdentStart(name[0]))
            p.fail("a " + std::string(word) + " needs a name (letters, digits, '_')");
        // A name must end at a blank, a quote or the line's end: 'button OK"Go"' is accepted,
        // while 'button O-K' fails.
        if (i < s.size() && !isBlank(s[i]) && s[i] != '"')
            p.fail("'" + std::string(s.substr(0, s.find(' '))) + "' is not a valid name");
        s = trim(s.substr(i));
        ControlDef def;
        def.kind = *kind;
        def.name = name;
        def.line = l.number;
        if (!s.empty()) {
            if (s.front() != '"') p.fail("after the name only a \"caption\" in quotes may follow");
            if (!hasCaptionKind(def.kind))
                p.fail("a " + lowerAscii(kindName(def.kind)) + " has no caption");
            def.caption = p.text(s);
        }
        // Nesting rules: the parent must be a container kind, a multipage holds pages only, and a
        // page needs a multipage parent.
        ControlDef* parent = top.control;
        if (parent && !isContainer(parent->kind))
            p.fail(std::string("a ") + lowerAscii(kindName(parent->kind)) + " ('" + parent->name +
                   "') cannot hold controls");
        bool inMultiPage = parent && parent->kind == ControlKind::MultiPage;
        if (inMultiPage && def.kind != ControlKind::Page)
            p.fail("a multipage holds only pages");
        if (def.kind == ControlKind::Page && !inMultiPage)
            p.fail("a page must sit in a multipage");
        // Names are unique in the whole file whatever their depth, compared after lowerAscii.
        auto [it, fresh] = names.emplace(lowerAscii(name), l.number);
        if (!fresh)
            p.fail("the name '" + name + "' is already used on line " + std::to_string(it->second));
        // stack keeps pointers into these vectors; a vector only grows once every open entry
        // pointing into it has been popped, since a new sibling's line pops its predecessor, so
        // those pointers stay valid.
        std::vector<ControlDef>& into = parent ? parent->children : roots;
        into.push_back(std::move(def));
        stack.push_back({l.indent, &into.back(), {}});
    }
};

// Checks each multipage's initial value against its page count at any depth: with 3 pages only 0
// to 2 pass, and the error points at the multipage's line.
void validate(const std::vector<ControlDef>& defs, Parser& p) {
    for (const auto& d : defs) {
        if (d.kind == ControlKind::MultiPage && d.value) {
            std::int32_t v = d.value->longValue();
            if (v < 0 || v >= static_cast<std::int32_t>(d.children.size())) {
                p.setLine(d.line);
                p.fail("multipage '" + d.name + "': value " + std::to_string(v) +
                       " is not one of its pages");
            }
        }
        validate(d.children, p);
    }
}

}  // namespace

// what() carries 'source:line: message', while the three parts stay available separately.
PageDefError::PageDefError(const std::string& source, int line, const std::string& message)
    : std::runtime_error(source + ":" + std::to_string(line) + ": " + message),
      source_(source),
      line_(line),
      message_(message) {}

// The first meaningful line must be 'form <ClassName>' at column 0; every later line is fed to a
// TreeBuilder whose root is the form, so root-level properties set the page itself.
PageDef parsePageDef(std::string_view text, const std::string& source) {
    Parser p(source, 1);
    auto lines = meaningfulLines(text, p, 1);
    if (lines.empty()) {
        p.setLine(1);
        p.fail("empty page definition: expected 'form <ClassName>'");
    }
    const Line& head = lines.front();
    p.setLine(head.number);
    std::string_view s = head.content;
    if (head.indent != 0 || s.size() < 5 || lowerAscii(s.substr(0, 4)) != "form" ||
        !isBlank(s[4]))
        p.fail("expected 'form <ClassName>' first, at column 0");
    std::string cls(trim(s.substr(5)));
    if (cls.empty() || !isIdentStart(cls[0]) ||
        !std::all_of(cls.begin(), cls.end(), isIdentChar))
        p.fail("'" + cls + "' is not a valid class name");

    PageDef page;
    page.className = cls;
    page.source = source;
    page.text = std::string(text);
    TreeBuilder b{p, &page, page.controls, {}, {}};
    b.stack.push_back({0, nullptr, {}});
    for (std::size_t i = 1; i < lines.size(); ++i) b.line(lines[i]);

    // Whole-form checks point at the 'form' line: the size must be positive, name defaults to the
    // class, and caption defaults to the class only when no caption property was given, so an
    // explicit empty caption stays empty.
    p.setLine(head.number);
    if (page.width <= 0 || page.height <= 0)
        p.fail("form '" + cls + "' needs a width and a height");
    if (page.name.empty()) page.name = cls;
    if (!b.stack.front().keys.count("caption")) page.caption = cls;
    validate(page.controls, p);
    return page;
}

// Parses a bare block of controls whose lines are numbered from firstLine; properties outside any
// control fail, as there is no form to take them.
std::vector<ControlDef> parseControlDefs(std::string_view text, const std::string& source,
                                         int firstLine) {
    Parser p(source, firstLine);
    auto lines = meaningfulLines(text, p, firstLine);
    std::vector<ControlDef> roots;
    TreeBuilder b{p, nullptr, roots, {}, {}};
    b.stack.push_back({-1, nullptr, {}});
    for (const auto& l : lines) b.line(l);
    validate(roots, p);
    return roots;
}

PageDef loadPageDef(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PageDefError(file.string(), 0, "cannot read the file");
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    PageDef def = parsePageDef(text, file.string());
    if (!sameName(def.className, file.stem().string()))
        throw PageDefError(file.string(), 1,
                           "the class '" + def.className + "' must be in a file named '" +
                               def.className + ".page'");
    return def;
}

// Only regular files with the extension '.page' directly in the folder are read, in sorted path
// order, so the load order and any duplicate-class error do not depend on directory order.
PageCatalogue loadPageFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw PageDefError(folder.string(), 0, "not a folder");
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".page") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    PageCatalogue cat;
    for (const auto& f : files) cat.add(loadPageDef(f));
    return cat;
}

// Keys compare after lowerAscii; a second definition of a class throws, naming the file that
// already holds it.
void PageCatalogue::add(PageDef def) {
    std::string key = lowerAscii(def.className);
    auto it = defs_.find(key);
    if (it != defs_.end())
        throw PageDefError(def.source, 1,
                           "the class '" + def.className + "' is already defined in " +
                               it->second.source);
    defs_.emplace(std::move(key), std::move(def));
}

const PageDef* PageCatalogue::find(std::string_view className) const {
    auto it = defs_.find(lowerAscii(className));
    return it == defs_.end() ? nullptr : &it->second;
}

// Returns the class names as written in their files, sorted.
std::vector<std::string> PageCatalogue::classNames() const {
    std::vector<std::string> out;
    for (const auto& [k, d] : defs_) out.push_back(d.className);
    std::sort(out.begin(), out.end());
    return out;
}

// Properties are applied first, then items and children (each child built with this control as
// parent and the same event target), and the initial value last, so that setting it sees the
// children already built.
std::unique_ptr<MemControl> buildControl(const ControlDef& def, Object& parent,
                                         const EventTarget& target) {
    auto c = std::make_unique<MemControl>(def.kind, def.name, parent, target);
    if (hasCaptionKind(def.kind)) c->setCaption(def.caption);
    if (def.kind == ControlKind::OptionButton && !def.group.empty()) c->setGroupName(def.group);
    c->setEnabled(def.enabled);
    c->setVisible(def.visible);
    c->setLocked(def.locked);
    c->setLeft(def.left);
    c->setTop(def.top);
    c->setWidth(def.width);
    c->setHeight(def.height);
    c->setFontName(def.fontName);
    c->setFontSize(def.fontSize);
    c->setFontBold(def.fontBold);
    if (def.foreColor) c->setForeColor(*def.foreColor);
    if (def.backColor) c->setBackColor(*def.backColor);
    for (const auto& item : def.items) c->addItem(Variant(item));
    for (const auto& child : def.children) c->addChild(buildControl(child, *c, target));
    if (def.value) c->setInitialValue(*def.value);
    return c;
}

}  // namespace kb::mem
