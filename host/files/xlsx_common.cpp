/*
 * Shared helpers for zip-packaged workbooks. ZipArchive opens a package read-only and checks every
 * entry's name, encryption, compression, declared sizes and compression ratio against
 * ArchiveLimits at once, then indexes entries by lower-cased name, so each later read is
 * case-insensitive and bounded by the size the directory declared. Relationship parts are read
 * into Relationship records whose targets are resolved to package paths, and XML parts are parsed
 * in place with pugixml over text held in XmlPart. writeZip goes the other way, adding parts to a
 * ReplacementFile and committing it only after the archive has closed. Escaping, number text,
 * format, error and colour tables, and the text form of sheet controls complete the set.
 */
#include "files/xlsx_common.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>

#include "core/error.h"
#include "core/replacement_file.h"
#include "files/textfile.h"
#include "mem/book.h"
#include "mem/controls.h"
#include "mem/pagedef.h"
#include "mem/utf8.h"
#include "mem/words.h"

namespace kb::files {

using mem::lowerAscii;

namespace {

// zlib's default compression level.
constexpr zip_uint32_t kDeflateLevel = 6;

// The error struct is initialised from the code and finalised after its message has been copied
// into the returned string.
std::string zipErrorText(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string s = zip_error_strerror(&e);
    zip_error_fini(&e);
    return s;
}

// A name that could reach outside the package if it were ever used as a
// path: absolute, with a drive letter, or with a ".." segment.
bool unsafeName(std::string_view name) {
    // An empty name is refused too, which also lets the constructor read name.back() without a
    // check.
    if (name.empty()) return true;
    if (name.front() == '/' || name.front() == '\\') return true;
    // A second character ':' matches a drive prefix such as "C:stuff" or "C:\stuff".
    if (name.size() >= 2 && name[1] == ':') return true;
    // Segments split on either separator; start may equal the size so the last, possibly empty,
    // segment is examined too, e.g. "a\..\b" fails on its second segment.
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return name.find('\0') != std::string_view::npos;
}


}  // namespace

// The reason is written as a clause without its own full stop, e.g. "Cannot open 'a.xlsx': the
// entry 'x' is encrypted."
void refuseFile(const std::string& path, const std::string& reason) {
    raise(err::Application, "", "Cannot open '" + path + "': " + reason + ".");
}

// ---- the archive -------------------------------------------------------------------
ZipArchive::ZipArchive(const std::string& path, const ArchiveLimits& limits) : path_(path), limits_(limits) {
    int code = 0;
    // ZIP_CHECKCONS makes libzip check the central directory against the local headers; an
    // inconsistent archive is reported as damaged rather than opened.
    zip_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip_) {
        if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS)
            fail("it is not a workbook file (not a zip archive, or a damaged one)");
        fail("the file cannot be read (" + zipErrorText(code) + ")");
    }
    // A throwing constructor never runs the destructor, so the handle is discarded here before the
    // error moves on.
    try {
        const zip_int64_t count = zip_get_num_entries(zip_, 0);
        if (count < 0) fail("the archive's directory cannot be read");
        if (static_cast<std::uint64_t>(count) > limits.maxEntries)
            fail("the archive holds " + std::to_string(count) + " entries, more than the " +
                 std::to_string(limits.maxEntries) + " allowed");
        std::uint64_t total = 0;
        for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(zip_, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
                fail("entry " + std::to_string(i) + " of the archive cannot be read");
            const std::string name = st.name;
            // The name is checked before folders are skipped, so a folder entry with a ".."
            // segment is refused as well.
            if (unsafeName(name)) fail("the archive holds an entry with an unsafe name ('" + name + "')");
            // Folder entries are neither indexed nor counted toward the total size.
            if (name.back() == '/') continue;  // a folder
            if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
                fail("the entry '" + name + "' is encrypted");
            if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
                fail("the entry '" + name + "' uses an unsupported compression method");
            // Both sizes are needed below: the ratio test uses them, and readEntry holds every
            // read to the declared size.
            if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
                fail("the size of the entry '" + name + "' is unknown");
            if (st.size > limits.maxEntryBytes)
                fail("the entry '" + name + "' unpacks to " + std::to_string(st.size) + " bytes, more than the " +
                     sizeText(limits.maxEntryBytes) + " allowed");
            // Only entries of at least ratioFloor bytes are tested, and a compressed size of zero
            // is taken as 1. With maxRatio 100, an entry of 5 MB packed into 10 KB (ratio 500)
            // fails.
            if (st.size >= limits.ratioFloor &&
                static_cast<double>(st.size) > limits.maxRatio * static_cast<double>(std::max<zip_uint64_t>(st.comp_size, 1)))
                fail("the entry '" + name + "' is compressed more than " + shortestText(limits.maxRatio) +
                     " to 1 (a suspected zip bomb)");
            // The total adds the declared sizes of file entries, so a package of many entries that
            // each pass can still be refused here.
            total += st.size;
            if (total > limits.maxTotalBytes)
                fail("the archive unpacks to more than the " + sizeText(limits.maxTotalBytes) + " allowed");
            // Names differing only in ASCII case share one key, so "Sheet1.xml" and "sheet1.xml"
            // count as the same entry twice; names_ keeps the original spelling and sizes_ the
            // declared size by entry index.
            if (!index_.emplace(lowerAscii(name), i).second)
                fail("the archive holds the entry '" + name + "' twice");
            names_.push_back(name);
            sizes_[i] = st.size;
        }
    } catch (...) {
        zip_discard(zip_);
        zip_ = nullptr;
        throw;
    }
}

ZipArchive::~ZipArchive() {
    if (zip_) zip_discard(zip_);
}

// Every lookup by part name lower-cases it the same way the index keys were built, so part names
// match without regard to ASCII case.
std::optional<std::uint64_t> ZipArchive::indexOf(std::string_view part) const {
    auto it = index_.find(lowerAscii(part));
    if (it == index_.end()) return std::nullopt;
    return it->second;
}

bool ZipArchive::has(std::string_view part) const { return indexOf(part).has_value(); }

std::optional<std::uint64_t> ZipArchive::sizeOf(std::string_view part) const {
    auto i = indexOf(part);
    if (!i) return std::nullopt;
    return sizes_.at(*i);
}

// Reads raw bytes without counting tags; an absent part gives nullopt instead of a fault.
std::optional<std::string> ZipArchive::tryRead(std::string_view part) const { return readEntry(part, false); }

// Unlike tryRead, the part is counted toward the XML tag limits and a missing part is a fault.
std::string ZipArchive::readXml(std::string_view part) const {
    auto s = readEntry(part, true);
    if (!s) fail("the part '" + std::string(part) + "' is missing");
    return std::move(*s);
}

// Reads in 64 KiB chunks, accepting exactly the declared size: a chunk that would pass it fails at
// once, and a short total fails after the last chunk. The reserve is bounded because the
// constructor held every size to maxEntryBytes.
std::optional<std::string> ZipArchive::readEntry(std::string_view part, bool xml) const {
    auto i = indexOf(part);
    if (!i) return std::nullopt;
    std::uint64_t tags = 0;
    const std::uint64_t expected = sizes_.at(*i);
    zip_file_t* f = zip_fopen_index(zip_, *i, 0);
    if (!f) fail("the entry '" + std::string(part) + "' cannot be read");
    std::string out;
    out.reserve(static_cast<std::size_t>(expected));
    char buf[65536];
    while (true) {
        zip_int64_t n = zip_fread(f, buf, sizeof buf);
        if (n < 0) {
            zip_fclose(f);
            fail("the entry '" + std::string(part) + "' is damaged");
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::uint64_t>(n) > expected) {
            zip_fclose(f);
            fail("the entry '" + std::string(part) + "' is longer than the archive's directory says");
        }
        out.append(buf, static_cast<std::size_t>(n));
        if (xml) {
            // Tags are counted as '<' bytes, so comments, declarations and end tags each count as
            // one.
            for (const char* p = buf; (p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(buf + n - p))));
                 ++p)
                ++tags;
            // Checked after each chunk, so an oversized part fails before the rest of it is
            // unpacked.
            if (tags > limits_.maxXmlTags || xmlTags_ + tags > limits_.maxTotalXmlTags) {
                zip_fclose(f);
                if (tags > limits_.maxXmlTags)
                    fail("the part '" + std::string(part) + "' holds more than the " +
                         std::to_string(limits_.maxXmlTags) + " XML tags allowed in one part");
                fail("its parts hold more than the " + std::to_string(limits_.maxTotalXmlTags) +
                     " XML tags allowed in all");
            }
        }
    }
    zip_fclose(f);
    // The running total across parts grows only for a part read to its end; a part that failed
    // adds nothing.
    xmlTags_ += tags;
    if (out.size() != expected) fail("the entry '" + std::string(part) + "' is shorter than the archive's directory says");
    return out;
}

// Same as tryRead except that a missing part is a fault.
std::string ZipArchive::read(std::string_view part) const {
    auto s = tryRead(part);
    if (!s) fail("the part '" + std::string(part) + "' is missing");
    return std::move(*s);
}

// Builds the archive at the ReplacementFile's own path and calls commit only after zip_close
// succeeded; any failure is raised as "Cannot save '<path>': <reason>."
void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& parts) {
    auto failSave = [&](const std::string& why) {
        raise(err::Application, "", "Cannot save '" + path + "': " + why + ".");
    };
    std::optional<ReplacementFile> file;
    try {
        // A HostError from preparing the replacement file is turned into the same save error as
        // the other faults.
        file.emplace(path);
    } catch (const HostError& e) {
        failSave(e.description());
    }
    int code = 0;
    zip_t* z = zip_open(file->path().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) failSave(zipErrorText(code));
    for (const auto& [name, data] : parts) {
        // libzip does not copy the buffer and reads it only at zip_close, which works because
        // every string in parts outlives this call.
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        if (!src) {
            zip_discard(z);
            failSave("out of memory");
        }
        // With ZIP_FL_OVERWRITE a later part of the same name replaces the earlier one instead of
        // failing.
        const zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // A source that zip_file_add refused still belongs to the caller, so it is freed here.
            zip_source_free(src);
            // The message belongs to the archive, so it is copied before zip_discard frees it.
            std::string why = zip_strerror(z);
            zip_discard(z);
            failSave(why);
        }
        // Deflate at zlib's default level, as spreadsheet programs write
        // their packages: the library's own default, the slowest level,
        // takes several times as long for a few percent less.
        if (zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel) != 0) {
            std::string why = zip_strerror(z);
            zip_discard(z);
            failSave(why);
        }
    }
    // zip_close compresses and writes every entry; when it fails the archive is still open and
    // must be discarded.
    if (zip_close(z) != 0) {
        std::string why = zip_strerror(z);
        zip_discard(z);
        failSave(why);
    }
    try {
        file->commit();
    } catch (const HostError& e) {
        failSave(e.description());
    }
}

// ---- package paths ------------------------------------------------------------------
std::string relsPartOf(std::string_view part) {
    std::size_t slash = part.rfind('/');
    std::string folder = slash == std::string_view::npos ? "" : std::string(part.substr(0, slash + 1));
    std::string file = std::string(slash == std::string_view::npos ? part : part.substr(slash + 1));
    return folder + "_rels/" + file + ".rels";
}

// Decodes percent escapes, then builds the path from segments: relative targets start in the
// source part's folder, targets beginning with '/' at the package root. E.g. source
// "xl/workbook.xml" with "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and with
// "../docProps/app.xml" gives "docProps/app.xml".
std::optional<std::string> resolveTarget(std::string_view sourcePart, std::string_view target) {
    // Percent-escapes of the URI.
    std::string t;
    for (std::size_t i = 0; i < target.size(); ++i) {
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // A '%' not followed by two hex digits is kept as it stands.
        if (target[i] == '%' && i + 2 < target.size() && hex(target[i + 1]) >= 0 && hex(target[i + 2]) >= 0) {
            t += static_cast<char>(hex(target[i + 1]) * 16 + hex(target[i + 2]));
            i += 2;
        } else {
            t += target[i];
        }
    }
    // A colon marks a scheme or drive, and such targets, like empty ones or ones with NUL, resolve
    // to nothing.
    if (t.empty() || t.find('\0') != std::string::npos || t.find(':') != std::string::npos) return std::nullopt;
    std::replace(t.begin(), t.end(), '\\', '/');
    std::vector<std::string> segs;
    // Backslashes were turned into '/', so a leading backslash also counts as an absolute target.
    if (t.front() != '/') {
        std::size_t slash = sourcePart.rfind('/');
        std::string_view folder = slash == std::string_view::npos ? "" : sourcePart.substr(0, slash);
        std::size_t start = 0;
        while (!folder.empty() && start <= folder.size()) {
            std::size_t end = folder.find('/', start);
            if (end == std::string_view::npos) end = folder.size();
            if (end > start) segs.emplace_back(folder.substr(start, end - start));
            start = end + 1;
        }
    }
    std::size_t start = 0;
    while (start <= t.size()) {
        std::size_t end = t.find('/', start);
        if (end == std::string::npos) end = t.size();
        std::string seg = t.substr(start, end - start);
        if (seg == "..") {
            // A ".." with no segment left would leave the package, so the target is refused.
            if (segs.empty()) return std::nullopt;  // above the package root
            segs.pop_back();
        } else if (!seg.empty() && seg != ".") {
            segs.push_back(seg);
        }
        start = end + 1;
    }
    // A target naming no part, such as "/" or ".", resolves to nothing.
    if (segs.empty()) return std::nullopt;
    std::string out;
    for (const auto& s : segs) out += (out.empty() ? "" : "/") + s;
    return out;
}

// Builds the relative target that resolveTarget turns back into toPart. From "xl/workbook.xml" to
// "xl/worksheets/sheet1.xml": from is [xl], one segment is common, giving "worksheets/sheet1.xml".
// From "xl/worksheets/sheet1.xml" to "xl/drawings/d1.xml" gives "../drawings/d1.xml".
std::string relativeTarget(std::string_view fromPart, std::string_view toPart) {
    auto split = [](std::string_view p) {
        std::vector<std::string> v;
        std::size_t start = 0;
        while (start <= p.size()) {
            std::size_t end = p.find('/', start);
            if (end == std::string_view::npos) end = p.size();
            v.emplace_back(p.substr(start, end - start));
            start = end + 1;
        }
        return v;
    };
    auto from = split(fromPart);
    from.pop_back();  // the file itself
    auto to = split(toPart);
    std::size_t common = 0;
    while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
    std::string out;
    for (std::size_t i = common; i < from.size(); ++i) out += "../";
    for (std::size_t i = common; i < to.size(); ++i) out += to[i] + (i + 1 < to.size() ? "/" : "");
    return out;
}

std::vector<Relationship> readRelationships(const ZipArchive& zip, std::string_view sourcePart) {
    std::vector<Relationship> out;
    const std::string relsPart = relsPartOf(sourcePart);
    // A part without a relationships part simply has none.
    if (!zip.has(relsPart)) return out;
    XmlPart x;
    parseXmlPart(zip, relsPart, x);
    // The root is matched by local name; when it is absent the null node has no children and the
    // list stays empty.
    pugi::xml_node root = child(x.doc, "Relationships");
    for (pugi::xml_node r : root.children()) {
        if (!isElement(r, "Relationship")) continue;
        Relationship rel;
        rel.id = r.attribute("Id").value();
        rel.type = r.attribute("Type").value();
        // External targets and targets that do not resolve leave rel.target empty, but the
        // relationship is still listed so its id can be found.
        const bool external = std::string_view(r.attribute("TargetMode").value()) == "External";
        if (!external) {
            if (auto t = resolveTarget(sourcePart, r.attribute("Target").value())) rel.target = *t;
        }
        out.push_back(std::move(rel));
    }
    return out;
}

// The type must end in '/' followed by kind: ".../relationships/worksheet" matches "worksheet" but
// not "sheet".
bool relIs(const Relationship& r, std::string_view kind) {
    const std::string& t = r.type;
    return t.size() > kind.size() && t.compare(t.size() - kind.size(), kind.size(), kind) == 0 &&
           t[t.size() - kind.size() - 1] == '/';
}

// ---- XML -----------------------------------------------------------------------------
void parseXmlPart(const ZipArchive& zip, std::string_view part, XmlPart& out) {
    // The document is parsed in place over out.text, so its nodes point into that string; the two
    // must stay together and the text must not change while the document is used.
    out.text = zip.readXml(part);
    pugi::xml_parse_result r = out.doc.load_buffer_inplace(out.text.data(), out.text.size(),
                                                           pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!r)
        zip.fail("the part '" + std::string(part) + "' is not well-formed XML (" + r.description() + " at byte " +
                 std::to_string(r.offset) + ")");
}

// Everything up to the first colon is taken as the prefix, so "x:row" and "row" both give "row".
std::string_view localName(const char* qualified) {
    std::string_view s(qualified);
    std::size_t colon = s.find(':');
    return colon == std::string_view::npos ? s : s.substr(colon + 1);
}

bool isElement(const pugi::xml_node& n, std::string_view local) {
    return n.type() == pugi::node_element && localName(n.name()) == local;
}

// Gives the first element child with that local name, or a null node that pugixml lets callers
// query further without a check.
pugi::xml_node child(const pugi::xml_node& n, std::string_view local) {
    for (pugi::xml_node c : n.children())
        if (isElement(c, local)) return c;
    return {};
}

// Only prefixed attributes count, and namespace declarations are skipped: "r:id" matches "id",
// while "id" and "xmlns:id" do not.
pugi::xml_attribute prefixedAttribute(const pugi::xml_node& n, std::string_view local) {
    for (pugi::xml_attribute a : n.attributes()) {
        std::string_view name(a.name());
        std::size_t colon = name.find(':');
        if (colon != std::string_view::npos && name.substr(colon + 1) == local && name.substr(0, colon) != "xmlns")
            return a;
    }
    return {};
}

// Quote, newline and tab become character references only in attributes, where a parser would
// otherwise turn them into spaces; a carriage return is always escaped, since parsers normalise
// line endings. Other control bytes below 0x20 are dropped as XML 1.0 does not allow them, and
// bytes from 0x80 pass through.
std::string xmlEscape(std::string_view text, bool attribute) {
    // Malformed UTF-8 is written as U+FFFD: the part stays well-formed.
    const std::string valid = mem::replaceInvalidUtf8(text);
    const std::string_view s = valid;
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += attribute ? "&quot;" : "\""; break;
            case '\r': out += "&#13;"; break;
            case '\n': out += attribute ? "&#10;" : "\n"; break;
            case '\t': out += attribute ? "&#9;" : "\t"; break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
    }
    return out;
}

namespace {
using mem::appendUtf8;

// The code unit of an escape "_xHHHH_" at s[i]; -1 when there is none.
long escapeAt(std::string_view s, std::size_t i) {
    if (i + 7 > s.size() || s[i] != '_' || (s[i + 1] != 'x' && s[i + 1] != 'X') || s[i + 6] != '_') return -1;
    long v = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        char c = s[k];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}
}  // namespace

// Decodes every "_xHHHH_" escape to UTF-8, joining surrogate pairs: "_xD83D__xDE00_" gives (0x3D
// << 10) + 0x200 + 0x10000 = U+1F600.
std::string decodeEscapes(std::string_view s) {
    if (s.find('_') == std::string_view::npos) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        long u = escapeAt(s, i);
        if (u < 0) {
            out += s[i++];
            continue;
        }
        i += 7;
        std::uint32_t cp = static_cast<std::uint32_t>(u);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            long lo = escapeAt(s, i);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(lo) - 0xDC00);
                i += 7;
            } else {
                cp = 0xFFFD;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            // A low surrogate with no high one before it becomes U+FFFD.
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    return out;
}

// Escapes the underscore of any text that looks like an escape, so decodeEscapes gives it back
// literally: "_x0041_" becomes "_x005F_x0041_", which decodes to "_" followed by "x0041_".
std::string protectEscapes(std::string_view s) {
    if (s.find('_') == std::string_view::npos) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (escapeAt(s, i) >= 0)
            out += "_x005F_";  // the underscore, escaped
        else
            out += s[i];
    }
    return out;
}

// ---- numbers ---------------------------------------------------------------------------
std::string shortestText(double x) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

// Trims blanks and one leading '+', which from_chars does not accept. Allowing only digits, '.',
// signs and exponents keeps "inf", "nan" and hex out; an out-of-range value such as "1e400" fails
// through the error code.
std::optional<double> parseNumber(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return std::nullopt;
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Rounds to 15 significant digits, so 0.1 + 0.2, stored as 0.30000000000000004, comes back as 0.3;
// zero and non-finite values are returned unchanged.
double tidy(double x) {
    if (!std::isfinite(x) || x == 0) return x;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    double v = x;
    std::from_chars(buf, r.ptr, v);
    return v;
}

// ---- tables --------------------------------------------------------------------------------
const char* builtinNumberFormat(int id) {
    // Ids without an entry, such as 23 to 36 or anything past 49, give nullptr.
    switch (id) {
        case 0: return "General";
        case 1: return "0";
        case 2: return "0.00";
        case 3: return "#,##0";
        case 4: return "#,##0.00";
        case 5: return "\"$\"#,##0_);(\"$\"#,##0)";
        case 6: return "\"$\"#,##0_);[Red](\"$\"#,##0)";
        case 7: return "\"$\"#,##0.00_);(\"$\"#,##0.00)";
        case 8: return "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)";
        case 9: return "0%";
        case 10: return "0.00%";
        case 11: return "0.00E+00";
        case 12: return "# ?/?";
        case 13: return "# ?\?/?\?";
        case 14: return "mm-dd-yy";
        case 15: return "d-mmm-yy";
        case 16: return "d-mmm";
        case 17: return "mmm-yy";
        case 18: return "h:mm AM/PM";
        case 19: return "h:mm:ss AM/PM";
        case 20: return "h:mm";
        case 21: return "h:mm:ss";
        case 22: return "m/d/yy h:mm";
        case 37: return "#,##0 ;(#,##0)";
        case 38: return "#,##0 ;[Red](#,##0)";
        case 39: return "#,##0.00;(#,##0.00)";
        case 40: return "#,##0.00;[Red](#,##0.00)";
        case 41: return "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)";
        case 42: return "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)";
        case 43: return "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"?\?_);_(@_)";
        case 44: return "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"?\?_);_(@_)";
        case 45: return "mm:ss";
        case 46: return "[h]:mm:ss";
        case 47: return "mmss.0";
        case 48: return "##0.0E+0";
        case 49: return "@";
        default: return nullptr;
    }
}

namespace {
struct ErrorEntry {
    std::int32_t code;
    const char* name;
};
constexpr ErrorEntry kErrors[] = {
    {2000, "#NULL!"},   {2007, "#DIV/0!"},       {2015, "#VALUE!"},  {2023, "#REF!"},
    {2029, "#NAME?"},   {2036, "#NUM!"},         {2042, "#N/A"},     {2043, "#GETTING_DATA"},
    {2045, "#SPILL!"},  {2046, "#CONNECT!"},     {2047, "#BLOCKED!"}, {2048, "#UNKNOWN!"},
    {2049, "#FIELD!"},  {2050, "#CALC!"},
};
}  // namespace

// A code not in the table is named "#VALUE!".
std::string errorName(std::int32_t code) {
    for (const auto& e : kErrors)
        if (e.code == code) return e.name;
    return "#VALUE!";
}

// The name must match exactly, case included; anything else gives 0.
std::int32_t errorFromName(std::string_view text) {
    for (const auto& e : kErrors)
        if (text == e.name) return e.code;
    return 0;
}

// The input holds red in its low byte and blue in its third; the result is 0xRRGGBB, so 0x0000FF
// becomes 0xFF0000. The top byte is dropped.
std::uint32_t toRrggbb(std::int32_t rgbLong) {
    const auto v = static_cast<std::uint32_t>(rgbLong);
    const std::uint32_t r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

// The inverse of toRrggbb: 0xFF0000 becomes 0x0000FF.
std::int32_t fromRrggbb(std::uint32_t rrggbb) {
    const std::uint32_t r = (rrggbb >> 16) & 0xFF, g = (rrggbb >> 8) & 0xFF, b = rrggbb & 0xFF;
    return static_cast<std::int32_t>(r | (g << 8) | (b << 16));
}

std::optional<std::uint32_t> paletteColour(int index) {
    static constexpr std::uint32_t kPalette[64] = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
        0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
        0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
        0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
        0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
        0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
    };
    // Only indexes 0 to 63 have a colour.
    if (index < 0 || index >= 64) return std::nullopt;
    return kPalette[index];
}

// ---- sheet controls ---------------------------------------------------------------------------
std::string controlsPartFor(std::string_view worksheetPart) {
    std::size_t slash = worksheetPart.rfind('/');
    std::string_view file = slash == std::string_view::npos ? worksheetPart : worksheetPart.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    if (dot != std::string_view::npos) file = file.substr(0, dot);
    return "kestrabel/controls/" + std::string(file) + ".txt";
}

// ---- pages ------------------------------------------------------------------------------------
std::string pagePart(std::size_t n) { return std::string(kPagesFolder) + std::to_string(n) + ".page"; }

// The inverse of pagePart, with folder and extension matched without regard to case. Digits must
// be 1 to 9 long with no leading zero, so each number has one name and n stays below 10^9.
std::optional<std::size_t> pageNumberOf(std::string_view part) {
    constexpr std::string_view ext = ".page";
    // Requires at least one character between folder and extension.
    if (part.size() <= kPagesFolder.size() + ext.size()) return std::nullopt;
    auto same = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    };
    if (!same(part.substr(0, kPagesFolder.size()), kPagesFolder) || !same(part.substr(part.size() - ext.size()), ext))
        return std::nullopt;
    const std::string_view digits = part.substr(kPagesFolder.size(), part.size() - kPagesFolder.size() - ext.size());
    if (digits.empty() || digits.size() > 9 || digits[0] == '0') return std::nullopt;
    std::size_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

namespace {

using mem::ControlKind;
using mem::MemControl;

// The return after the switch covers values outside the listed kinds.
const char* keyword(ControlKind k) {
    switch (k) {
        case ControlKind::TextBox: return "textbox";
        case ControlKind::ComboBox: return "combobox";
        case ControlKind::CheckBox: return "checkbox";
        case ControlKind::OptionButton: return "option";
        case ControlKind::CommandButton: return "button";
        case ControlKind::Label: return "label";
        case ControlKind::Frame: return "frame";
        case ControlKind::MultiPage: return "multipage";
        case ControlKind::Page: return "page";
        case ControlKind::Image: return "image";
    }
    return "label";
}

// Non-finite geometry and font sizes are written as 0.
std::string number(double x) { return std::isfinite(x) ? shortestText(x) : "0"; }

// An ASCII letter first, then letters, digits or underscores.
bool validName(std::string_view n) {
    if (n.empty()) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(n[0])) return false;
    return std::all_of(n.begin(), n.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

// Writes one control and, recursively, its children. seen is shared across the whole sheet and
// holds lower-cased names, so names must differ in more than case even between nesting levels; a
// bad or repeated name raises an application error. Each control is a header line at indent with
// its properties two spaces further in.
void writeControl(std::string& out, const mem::MemSheet& sheet, const MemControl& c, int indent,
                  std::set<std::string>& seen) {
    const std::string name = c.name();
    if (!validName(name))
        raise(err::Application, "",
              "the control '" + name + "' on the sheet '" + sheet.name() + "' has a name that cannot be stored");
    if (!seen.insert(lowerAscii(name)).second)
        raise(err::Application, "", "the sheet '" + sheet.name() + "' holds two controls named '" + name + "'");
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    const std::string in(static_cast<std::size_t>(indent) + 2, ' ');
    const ControlKind k = c.kind();
    out += pad + keyword(k) + " " + name;
    if (mem::hasCaptionKind(k)) out += " " + mem::quotedText(c.caption());
    out += "\n";
    out += in + "at: " + number(c.left()) + ", " + number(c.top()) + ", " + number(c.width()) + ", " +
           number(c.height()) + "\n";
    // Items are written only for a combo box that has some.
    if (k == ControlKind::ComboBox && c.listCount() > 0) {
        out += in + "items: ";
        for (std::int32_t i = 0; i < c.listCount(); ++i) out += (i ? ", " : "") + mem::quotedText(c.listItem(i));
        out += "\n";
    }
    if (mem::hasTextKind(k)) {
        out += in + "text: " + mem::quotedText(c.text()) + "\n";
    } else if (mem::hasStateKind(k)) {
        // A null value is written "null", a boolean true "true", and any other value "false".
        const Variant v = c.value();
        out += in + "value: " + (v.isNull() ? "null" : (v.isBoolean() && v.boolValue()) ? "true" : "false") + "\n";
    } else if (k == ControlKind::MultiPage && !c.children().empty()) {
        // A multipage writes its value only when it has child pages.
        out += in + "value: " + std::to_string(c.value().longValue()) + "\n";
    }
    if (k == ControlKind::OptionButton && !c.groupName().empty()) out += in + "group: " + mem::quotedText(c.groupName()) + "\n";
    // Enabled and visible are written only when false, locked only when true, so each absent line
    // means the other state.
    if (!c.enabled()) out += in + "enabled: false\n";
    if (!c.visible()) out += in + "visible: false\n";
    if (c.locked()) out += in + "locked: true\n";
    out += in + "font: " + mem::quotedText(c.fontName()) + " " + number(c.fontSize()) + (c.fontBold() ? " bold" : "") + "\n";
    out += in + "forecolor: " + std::to_string(c.foreColor()) + "\n";
    out += in + "backcolor: " + std::to_string(c.backColor()) + "\n";
    // Children go two spaces deeper and share the same seen set.
    for (const auto& ch : c.children()) writeControl(out, sheet, *ch, indent + 2, seen);
}

}  // namespace

// A sheet without controls gives the empty string; otherwise a '#' line names the sheet before the
// controls in their order.
std::string sheetControlsText(const mem::MemSheet& sheet) {
    if (sheet.memControls().empty()) return "";
    std::string out = "# The ActiveX controls of the sheet " + mem::quotedText(sheet.name()) + ", with their current state.\n";
    std::set<std::string> seen;
    for (const auto& c : sheet.memControls()) writeControl(out, sheet, *c, 0, seen);
    return out;
}

// Every definition is parsed before the first control is built and added through the sheet's
// control target.
void addSheetControls(mem::MemSheet& sheet, std::string_view text, const std::string& source) {
    std::vector<mem::ControlDef> defs = mem::parseControlDefs(text, source);
    for (const auto& d : defs) sheet.addControl(mem::buildControl(d, sheet, sheet.controlTarget()));
}

}  // namespace kb::files
