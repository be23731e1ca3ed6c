/*
 * Turns arbitrary text into one file-name component and joins such a component under a folder,
 * checked lexically. SafeFileNameComponent and SafeFileName both go through safeComponent. It
 * replaces forbidden bytes, trims the ends and collapses inner dot runs. It then cuts by byte
 * length on a UTF-8 boundary, falls back when nothing is left and prefixes reserved device names.
 * IsSafeFileNameComponent accepts a name only when that pass leaves it unchanged. JoinInFolder
 * raises PathFileAccess unless both that test and StaysInFolder pass, and DrawingFilePath sends
 * the drawing name through it.
 */
#include "shell/safe_name.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <utility>

#include "core/convert.h"
#include "core/error.h"

namespace kb::shell {

namespace {

// The byte limit of a whole component; SafeFileName takes the suffix's bytes out of it before
// cutting the name.
constexpr std::size_t kMaxComponentBytes = 200;

// Control bytes 0x00-0x1F and DEL are forbidden, plus the nine marks below; bytes of 0x80 and
// above pass, so UTF-8 text is kept as it is.
bool forbidden(unsigned char c) {
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
        case '<': case '>': case ':': case '"': case '/': case '\\': case '|': case '?': case '*':
            return true;
        default:
            return false;
    }
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// ASCII-only case-insensitive equality; bytes outside a-z must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9; Windows also reserves COM and LPT
// followed by a superscript one, two or three.
bool reservedDevice(std::string_view base) {
    for (std::string_view d : {"CON", "PRN", "AUX", "NUL"})
        if (equalsIgnoringCase(base, d)) return true;
    for (std::string_view prefix : {"COM", "LPT"}) {
        // Needs at least one byte after the prefix, so a bare "COM" or "LPT" is not treated as
        // reserved.
        if (base.size() < 4 || !equalsIgnoringCase(base.substr(0, 3), prefix)) continue;
        const std::string_view rest = base.substr(3);
        // Exactly one digit 1-9: "COM0" and "COM10" are not reserved.
        if (rest.size() == 1 && rest[0] >= '1' && rest[0] <= '9') return true;
        for (std::string_view sup : {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"})
            if (rest == sup) return true;
    }
    return false;
}

// Leading blanks only, but trailing blanks and dots in any mix: " a. ." becomes "a".
void stripEnds(std::string& s) {
    std::size_t first = 0;
    while (first < s.size() && s[first] == ' ') ++first;
    s.erase(0, first);
    while (!s.empty() && (s.back() == ' ' || s.back() == '.')) s.pop_back();
}

// A name longer than the limit is cut to one byte less, without splitting a
// UTF-8 sequence, which leaves room for the reserved-name prefix.
void cutTo(std::string& s, std::size_t max) {
    if (s.size() <= max) return;
    // Steps back while s[n] is a UTF-8 continuation byte, so the kept part ends before a lead
    // byte; with max 200, n starts at 199, and if s[199] continues a two-byte character starting
    // at 198, n becomes 198 and 198 bytes are kept.
    std::size_t n = max - 1;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
}

std::string safeComponent(const std::string& name, const std::string& fallback, std::size_t maxBytes);

}  // namespace

std::string SafeFileNameComponent(const std::string& name, const std::string& fallback) {
    return safeComponent(name, fallback, kMaxComponentBytes);
}

std::string SafeFileName(const std::string& name, const std::string& suffix, const std::string& fallback) {
    // With ".dxf" (4 bytes) room is 196: a name part of up to 196 bytes is kept whole, a longer
    // one is cut to 195; a suffix of 199 bytes or more leaves room 2.
    const std::size_t room = suffix.size() < kMaxComponentBytes - 1 ? kMaxComponentBytes - suffix.size() : 2;
    return safeComponent(name, fallback, room) + suffix;
}

namespace {

std::string safeComponent(const std::string& name, const std::string& fallback, std::size_t maxBytes) {
    std::string out = name;
    for (char& c : out)
        if (forbidden(static_cast<unsigned char>(c))) c = '_';
    // Stripping before the dot pass means trailing dots never turn into "_": "a.." ends as "a",
    // not "a_".
    stripEnds(out);
    // Every run of two or more dots left inside becomes one "_".
    std::string inner;
    inner.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // A single dot is kept; "a...b" becomes "a_b".
        if (out[i] == '.' && i + 1 < out.size() && out[i + 1] == '.') {
            while (i + 1 < out.size() && out[i + 1] == '.') ++i;
            inner += '_';
        } else {
            inner += out[i];
        }
    }
    out = std::move(inner);
    // The cut comes after collapsing, and the ends are stripped again because the cut can leave a
    // blank or dot last.
    cutTo(out, maxBytes);
    stripEnds(out);
    // The fallback passes the same steps with an empty fallback of its own, so the recursion is
    // one level deep, and a fallback that cleans to nothing gives "".
    if (out.empty()) return fallback.empty() ? std::string() : safeComponent(fallback, "", maxBytes);
    std::string_view base(out);
    // The device check sees only the part before the first dot, trailing blanks dropped: "con
    // .txt" gives base "con" and becomes "_con .txt".
    base = base.substr(0, base.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    // The prefix is added after the cut, which is why cutTo stops one byte short of the limit.
    if (reservedDevice(base)) out = "_" + out;
    return out;
}

}  // namespace

bool IsSafeFileNameComponent(const std::string& name) {
    return !name.empty() && SafeFileNameComponent(name, "") == name;
}

bool StaysInFolder(const std::string& folder, const std::string& fullPath) {
    namespace fs = std::filesystem;
    if (folder.empty() || fullPath.empty()) return false;
    fs::path dir = fs::path(folder).lexically_normal();
    if (!dir.has_filename() && dir.has_parent_path() && dir != dir.root_path()) dir = dir.parent_path();
    if (dir == ".") dir.clear();
    const fs::path file = fs::path(fullPath).lexically_normal();
    if (!file.has_filename() || file.filename() == "." || file.filename() == "..") return false;
    return file.parent_path() == dir;
}

std::string JoinInFolder(const std::string& folder, const std::string& name) {
    if (!IsSafeFileNameComponent(name)) raise(err::PathFileAccess);
    std::string full = folder;
    if (full.empty() || full.back() != '/') full += '/';
    full += name;
    if (!StaysInFolder(folder, full)) raise(err::PathFileAccess);
    return full;
}

std::string DrawingFileName(const std::string& designation) { return SafeFileName(Trim(designation), ".dxf"); }

std::string DrawingFilePath(const std::string& folder, const std::string& designation) {
    return JoinInFolder(folder, DrawingFileName(designation));
}

}  // namespace kb::shell
