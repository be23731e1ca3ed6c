#include "dxf/names.h"

#include <array>
#include <cstdint>
#include <optional>

#include "core/convert.h"

namespace kb::dxf {

namespace {

constexpr std::string_view kRefusedInNames = "<>/\\\":;?*|=`";

// One decoded character: its code point, or nothing for a byte that does not
// start a well-formed UTF-8 sequence (which then counts one byte).
struct Decoded {
    std::optional<char32_t> cp;
    std::size_t length;
};

Decoded decode(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return {b, 1};
    int extra = 0;
    char32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        cp = b & 0x07;
    } else {
        return {std::nullopt, 1};
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) return {std::nullopt, 1};
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) return {std::nullopt, 1};
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return {std::nullopt, 1};
    return {cp, static_cast<std::size_t>(extra) + 1};
}

// The code points of bytes 0x80 to 0x9F, from the runtime's table of Chr.
const std::array<char32_t, 32>& highTable() {
    static const std::array<char32_t, 32> table = [] {
        std::array<char32_t, 32> t{};
        for (int code = 128; code < 160; ++code) {
            const std::string ch = Chr(code);
            const Decoded d = decode(ch, 0);
            t[static_cast<std::size_t>(code - 128)] = d.cp.value_or(0xFFFD);
        }
        return t;
    }();
    return table;
}

// The Windows-1252 byte of a code point, or nothing.
std::optional<unsigned char> cp1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    const auto& t = highTable();
    for (std::size_t k = 0; k < t.size(); ++k)
        if (t[k] == cp) return static_cast<unsigned char>(0x80 + k);
    return std::nullopt;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The lower-case partner of a Windows-1252 letter (the code point itself
// for anything else).
char32_t lower(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    switch (cp) {
        case 0x160: return 0x161;  // S caron
        case 0x152: return 0x153;  // OE
        case 0x17D: return 0x17E;  // Z caron
        case 0x178: return 0xFF;   // Y diaeresis
        default: return cp;
    }
}

// A control character, a character of the refused set, or one the code
// page lacks.
bool refusedInName(char32_t cp) {
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return true;
    if (cp < 0x80 && kRefusedInNames.find(static_cast<char>(cp)) != std::string_view::npos) return true;
    return !cp1252Byte(cp);
}

}  // namespace

std::string SafeDxfName(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        const Decoded d = decode(name, i);
        i += d.length;
        if (!d.cp || refusedInName(*d.cp))
            out += '_';
        else
            appendUtf8(out, *d.cp);
    }
    return Trim(out);
}

std::string NameKey(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        const Decoded d = decode(name, i);
        if (d.cp)
            appendUtf8(out, lower(*d.cp));
        else
            out += name[i];
        i += d.length;
    }
    return out;
}

std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else if (c == '\n') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded d = decode(utf8, i);
        i += d.length;
        const std::optional<unsigned char> b = d.cp ? cp1252Byte(*d.cp) : std::nullopt;
        out += b ? static_cast<char>(*b) : '?';
    }
    return out;
}

}  // namespace kb::dxf
