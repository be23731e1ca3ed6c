/*
 * Tokenizes the host's line formats. splitWords cuts a line into words built from quoted and bare
 * parts, and splitKeyValue reads key=value from one such word. escapedChar and escapeOf are mirror
 * tables for reading and writing quoted text. excerpt renders outside text fit for an error
 * message.
 */
#include "mem/words.h"

#include "mem/utf8.h"

#include <cctype>

namespace kb::mem {

std::string Word::text() const {
    std::string s;
    for (const auto& p : parts) s += p.text;
    return s;
}

bool Word::anyQuoted() const {
    for (const auto& p : parts)
        if (p.quoted) return true;
    return false;
}

std::vector<Word> splitWords(const std::string& line) {
    std::vector<Word> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    auto blank = [&](std::size_t k) { return std::isspace(static_cast<unsigned char>(line[k])) != 0; };
    while (i < n) {
        while (i < n && blank(i)) ++i;
        if (i >= n) break;
        // A '#' counts only at the start of a word, so a#b stays one word.
        if (line[i] == '#') break;
        Word w;
        // A word runs until a blank, one part per pass: "Support Reactions".cmdNex gives a quoted
        // part and then a bare part.
        while (i < n && !blank(i)) {
            WordPart part;
            if (line[i] == '"') {
                part.quoted = true;
                ++i;
                bool closed = false;
                while (i < n) {
                    char c = line[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    if (c == '\\') {
                        // A backslash as the last character leaves closed false, so the line fails
                        // as an unclosed quote.
                        if (i >= n) break;
                        const char e = line[i++];
                        const std::optional<char> meant = escapedChar(e);
                        // A printable escape letter is shown as it is, such as \q; any other byte
                        // is shown through excerpt, in \xHH form.
                        if (!meant)
                            throw WordError(e > ' ' && e < 0x7F ? std::string("unknown escape \\") + e
                                                                : "unknown escape " + excerpt(std::string("\\") + e));
                        part.text += *meant;
                        continue;
                    }
                    part.text += c;
                }
                if (!closed) throw WordError("a quoted text is not closed");
            } else {
                while (i < n && !blank(i) && line[i] != '"') part.text += line[i++];
            }
            w.parts.push_back(std::move(part));
        }
        words.push_back(std::move(w));
    }
    return words;
}

bool splitKeyValue(const Word& w, std::string& key, std::string& value) {
    // The '=' is looked for only in the first part, which must be bare. data="a b.txt" gives key
    // data and value a b.txt, "data"=x gives false, and =x gives an empty key.
    if (w.parts.empty() || w.parts[0].quoted) return false;
    const std::string& first = w.parts[0].text;
    const auto eq = first.find('=');
    if (eq == std::string::npos) return false;
    key = first.substr(0, eq);
    value = first.substr(eq + 1);
    for (std::size_t k = 1; k < w.parts.size(); ++k) value += w.parts[k].text;
    return true;
}

std::optional<char> escapedChar(char letter) {
    switch (letter) {
        case '"': return '"';
        case '\\': return '\\';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        default: return std::nullopt;
    }
}

const char* escapeOf(char c) {
    switch (c) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: return nullptr;
    }
}

std::string quotedText(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (const char* e = escapeOf(c))
            out += e;
        else
            out += c;
    }
    return out + "\"";
}

std::string excerpt(std::string_view s, std::size_t max) {
    std::string out = "\"";
    std::size_t i = 0;
    while (i < s.size() && i < max) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = utf8SequenceLength(s, i);
        // A multi-byte sequence is copied whole only when it ends within max; a sequence that
        // would cross max, or a malformed byte, is written byte by byte as \xHH.
        if (c >= 0x80 && n > 1 && i + n <= max) {
            out.append(s.substr(i, n));
            i += n;
            continue;
        }
        if (const char* e = escapeOf(static_cast<char>(c))) {
            out += e;
        } else if (c < 0x20 || c >= 0x7F) {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += "\"";
    // max counts input bytes, not output; "..." is added only when input remains unshown.
    if (i < s.size()) out += "...";
    return out;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace kb::mem
