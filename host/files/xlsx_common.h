// Helpers shared by the .xlsx reader and writer.
//
//   - ZipArchive: a zip package opened for reading under limits (entry
//     count, uncompressed sizes, compression ratio), so that a hostile or
//     broken file is refused with a clear error instead of exhausting memory.
//     Part names are looked up ignoring case, as the package format asks.
//   - Package paths and relationships: targets are resolved inside the
//     package only; a target that climbs above the package root, or one that
//     points outside the package (TargetMode="External"), resolves to
//     nothing and is never followed.
//   - XML helpers: element look-ups by local name (whatever prefix a
//     producer chose), text escaping for the parts we generate.
//   - Tables: built-in number formats, error values, colours.
//   - The text form of a sheet's ActiveX controls: the page-definition
//     control-block syntax (see mem/pagedef.h), with each control's current
//     state as its initial values.
//   - The names of the entries that keep the workbook's pages.
//
// Every refusal raises HostError 1004 whose description names the file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

typedef struct zip zip_t;

namespace kb::mem {
class MemSheet;
}

namespace kb::files {

// ---- the archive -----------------------------------------------------------------
struct ArchiveLimits {
    std::size_t maxEntries = 10000;
    std::uint64_t maxEntryBytes = std::uint64_t{128} << 20;  // one part, uncompressed
    std::uint64_t maxTotalBytes = std::uint64_t{512} << 20;  // all parts, uncompressed
    // Uncompressed size over compressed size, checked for parts of at least
    // ratioFloor bytes (small parts of repetitive XML compress very well).
    double maxRatio = 250;
    std::uint64_t ratioFloor = std::uint64_t{1} << 20;
    // Markup read as XML: the tags of one part and of all parts read from
    // the archive (each '<' counts), checked while a part unpacks, before
    // anything is parsed.  A project workbook's largest part has a few
    // thousand.
    std::uint64_t maxXmlTags = 2'000'000;
    std::uint64_t maxTotalXmlTags = 8'000'000;
};

// The error every refusal raises: 1004, "Cannot open '<path>': <reason>.".
[[noreturn]] void refuseFile(const std::string& path, const std::string& reason);

class ZipArchive {
public:
    // Opens the file and checks every entry against the limits: a file that
    // is not a zip archive, holds too many entries, an entry too large or
    // compressed too well, an encrypted entry, an unsupported compression
    // method, an absolute name or one with a ".." segment, or two names that
    // differ only in case is refused.
    ZipArchive(const std::string& path, const ArchiveLimits& limits);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::string& path() const { return path_; }
    // Part names as stored, in archive order.
    const std::vector<std::string>& names() const { return names_; }
    bool has(std::string_view part) const;
    // The part's bytes; a missing part is refused.  Reading stops at the
    // size the directory gives (a part that runs longer is refused).
    std::string read(std::string_view part) const;
    std::optional<std::string> tryRead(std::string_view part) const;
    // The part's bytes for the XML parser: as read, refused past the limits
    // on tags (ArchiveLimits::maxXmlTags, maxTotalXmlTags).
    std::string readXml(std::string_view part) const;
    // The unpacked size of a part; nullopt when it is missing.
    std::optional<std::uint64_t> sizeOf(std::string_view part) const;

    [[noreturn]] void fail(const std::string& reason) const { refuseFile(path_, reason); }

private:
    std::optional<std::uint64_t> indexOf(std::string_view part) const;
    std::optional<std::string> readEntry(std::string_view part, bool xml) const;
    std::string path_;
    ArchiveLimits limits_;
    mutable std::uint64_t xmlTags_ = 0;  // of every part read as XML so far
    zip_t* zip_ = nullptr;
    std::vector<std::string> names_;
    std::map<std::string, std::uint64_t> index_;  // lower-case name -> entry
    std::map<std::uint64_t, std::uint64_t> sizes_;
};

// Writes a new archive holding the parts in the order given (deflated).
// The file appears complete or not at all (written beside it, flushed to the
// disk, then renamed: kb::ReplacementFile).
// Raises 1004 "Cannot save '<path>': ..." on failure.
void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& parts);

// ---- package paths and relationships --------------------------------------------
struct Relationship {
    std::string id;
    std::string type;    // the full type URI
    std::string target;  // resolved part name; "" when external or outside the package
};

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" -> "_rels/.rels".
std::string relsPartOf(std::string_view part);
// Resolves a relationship target against the part that holds it; nullopt
// when it leaves the package.
std::optional<std::string> resolveTarget(std::string_view sourcePart, std::string_view target);
// The relationships of a part (none when it has no .rels part).
std::vector<Relationship> readRelationships(const ZipArchive& zip, std::string_view sourcePart);
// True when the type URI ends in "/<kind>" ("worksheet", "styles", ...),
// which covers the transitional and the strict namespaces alike.
bool relIs(const Relationship& r, std::string_view kind);
// The relative path from one part's folder to another part.
std::string relativeTarget(std::string_view fromPart, std::string_view toPart);

// ---- XML ------------------------------------------------------------------------
// A parsed part; the document parses the text in place.
struct XmlPart {
    std::string text;
    pugi::xml_document doc;
};
// Parses a part (whitespace-only texts kept); malformed XML is refused.
// Document type declarations are not expanded, entities beyond the five
// predefined ones stay unresolved, nothing outside the part is fetched.
void parseXmlPart(const ZipArchive& zip, std::string_view part, XmlPart& out);

std::string_view localName(const char* qualified);
bool isElement(const pugi::xml_node& n, std::string_view local);
pugi::xml_node child(const pugi::xml_node& n, std::string_view local);
// The attribute with this local name and a namespace prefix (r:id, r:embed).
pugi::xml_attribute prefixedAttribute(const pugi::xml_node& n, std::string_view local);

// Escapes a text for an element's content (attribute = false) or an
// attribute value.  A carriage return is written as a character reference
// so that it survives line-end normalisation; other control characters
// that XML 1.0 cannot hold are dropped.
std::string xmlEscape(std::string_view s, bool attribute = false);

// Decodes the _xHHHH_ escapes of spreadsheet strings.
std::string decodeEscapes(std::string_view s);
// Protects a literal "_xHHHH_" in a text so that it reads back as itself.
std::string protectEscapes(std::string_view s);

// ---- numbers ----------------------------------------------------------------------
// The shortest decimal text that reads back to the same double.
std::string shortestText(double x);
// Parses a decimal number (the whole text); nullopt when it is not one.
std::optional<double> parseNumber(std::string_view s);
// Rounds to 15 significant digits (lengths after a unit conversion).
double tidy(double x);

constexpr double kEmuPerPoint = 12700.0;

// ---- tables -------------------------------------------------------------------------
// The number format of a built-in format id; nullptr for ids without one.
const char* builtinNumberFormat(int id);
// "#N/A" <-> 2042 and the others; errorName of an unknown code is "#VALUE!",
// errorFromName of an unknown text is 0.
std::string errorName(std::int32_t code);
std::int32_t errorFromName(std::string_view text);
// The host's colour (r + 256 g + 65536 b) <-> 0xRRGGBB.
std::uint32_t toRrggbb(std::int32_t rgbLong);
std::int32_t fromRrggbb(std::uint32_t rrggbb);
// The colour of a legacy palette index (0..63); nullopt for the system ones.
std::optional<std::uint32_t> paletteColour(int index);

// ---- sheet controls -------------------------------------------------------------------
// The part a worksheet's controls are kept in: "xl/worksheets/sheet3.xml"
// -> "kestrabel/controls/sheet3.txt".
std::string controlsPartFor(std::string_view worksheetPart);
// The controls of a sheet as a control block; "" when it has none.  A
// control whose name the syntax cannot hold (not a letter followed by
// letters, digits and "_"), or a name used twice, raises 1004 (the
// description says which, in lower case, for the caller to wrap).
std::string sheetControlsText(const mem::MemSheet& sheet);
// Builds the controls of a block into the sheet (no events); a fault in
// the text throws PageDefError.
void addSheetControls(mem::MemSheet& sheet, std::string_view text, const std::string& source);

// ---- pages ----------------------------------------------------------------------------
// The workbook's pages travel in the entries "kestrabel/pages/<n>.page"
// (n = 1, 2, ...; content type text/plain), one page definition each, in
// the text it was parsed from.  Entry names never come from page names.
constexpr std::string_view kPagesFolder = "kestrabel/pages/";
std::string pagePart(std::size_t n);
// The n of a page entry (compared ignoring case); nullopt when the name is
// not "kestrabel/pages/<n>.page" with n a plain positive number.
std::optional<std::size_t> pageNumberOf(std::string_view part);

}  // namespace kb::files
