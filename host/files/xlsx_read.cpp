/*
 * Loads a zip-packaged spreadsheet into an in-memory workbook, refusing with HostError 1004 at the
 * first malformed or over-limit part. Reader::run finds the workbook part through the package
 * relationships and reads the theme before the styles, because style colours may refer to theme
 * slots. It then reads the shared texts and each worksheet in sheet order: column widths, cells,
 * merges, page setup, then drawings and controls. Print areas, visibility, the active sheet and
 * the page entries come last. Counters of cells, shapes, controls and text bytes run across every
 * sheet and page and are checked against the content options in XlsxReadOptions as each item is
 * added.
 */
#include "files/xlsx_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "core/error.h"
#include "files/column_width.h"
#include "files/xlsx_write.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/pagedef.h"
#include "mem/utf8.h"

namespace kb::files {

namespace fs = std::filesystem;
using mem::Area;
using mem::Cell;
using mem::CellFormat;
using mem::MemSheet;
using mem::MemWorkbook;
using mem::SheetContent;

namespace {

// Reads an XML boolean attribute: only "1"/"true" and "0"/"false" are recognised, and a missing or
// unrecognised value yields the caller's default.
bool xmlBool(const pugi::xml_attribute& a, bool otherwise) {
    if (!a) return otherwise;
    std::string_view v = a.value();
    if (v == "1" || v == "true") return true;
    if (v == "0" || v == "false") return false;
    return otherwise;
}

// A flag element such as <b/>, <b val="0"/>.
bool flagElement(const pugi::xml_node& parent, std::string_view local) {
    // A present flag element with no val counts as on, so <b/> is bold and only an explicit false
    // value such as val="0" turns it off.
    pugi::xml_node n = child(parent, local);
    return n && xmlBool(n.attribute("val"), true);
}

// Accepts a number only when it is whole and at most 9e15 in magnitude, so the cast to long long
// cannot overflow and the double held the integer exactly: "3.0" gives 3, while "2.5" and "1e20"
// give nullopt.
std::optional<long long> parseWhole(std::string_view s) {
    auto v = parseNumber(s);
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 9e15) return std::nullopt;
    return static_cast<long long>(*v);
}

// ---- colours ------------------------------------------------------------------------
// RGB (0..1 each) -> HLS and back, for theme colour tints.
void applyTint(std::uint32_t& rgb, double tint) {
    // A zero tint leaves the colour untouched, skipping the HLS round trip and any rounding drift
    // it could add.
    if (tint == 0) return;
    double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double h = 0, s = 0, l = (mx + mn) / 2;
    if (mx != mn) {
        const double d = mx - mn;
        // Saturation follows the usual HLS split at l = 0.5; hue is found in sixths from whichever
        // channel is largest and then scaled into 0..1 at the division by 6.
        s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
        if (mx == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (mx == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
    }
    // A negative tint darkens by scaling lightness toward 0; a positive one lightens toward 1.
    // Example: grey 0x808080 (l ≈ 0.502, s = 0) with tint -0.5 gives l ≈ 0.251, which is 0x404040.
    l = tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint;
    // Maps a hue position t (wrapped into 0..1) to one channel between p and q, the standard
    // HLS-to-RGB piecewise ramp.
    auto hue = [](double p, double q, double t) {
        if (t < 0) t += 1;
        if (t > 1) t -= 1;
        if (t < 1.0 / 6) return p + (q - p) * 6 * t;
        if (t < 0.5) return q;
        if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    // A grey input (s == 0) stays grey, so all three channels take the new lightness directly.
    if (s == 0) {
        r = g = b = l;
    } else {
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
        r = hue(p, q, h + 1.0 / 3);
        g = hue(p, q, h);
        b = hue(p, q, h - 1.0 / 3);
    }
    // Clamps before rounding so small floating excursions past 0 or 1 cannot wrap the byte.
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    rgb = (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

// Parses six hex digits, either case, into 0xRRGGBB; eight digits are taken as ARGB, so "FF336699"
// gives 0x336699. Any other length or a non-hex digit yields nullopt.
std::optional<std::uint32_t> hexColour(std::string_view s) {
    if (s.size() == 8) s.remove_prefix(2);  // ARGB: the alpha is not kept
    if (s.size() != 6) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : s) {
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
}

// ---- dates ----------------------------------------------------------------------------
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Days since 1970-01-01 in the proleptic Gregorian calendar, counting years from March so the
    // leap day falls at the end of a year. Example: (1970, 1, 1) gives 0, since y becomes 1969,
    // era 4, yoe 369, doy 306, doe 135080, and 4*146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: March is month 0, and (153*m + 2)/5 gives the cumulative days
    // of the 30/31-day month pattern.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// An ISO 8601 date and/or time as a serial number; nullopt when malformed.
std::optional<double> isoSerial(std::string_view s, bool date1904) {
    // Reads exactly n decimal digits at pos; nullopt when the text is too short or a character is
    // not a digit.
    auto digits = [&](std::size_t pos, std::size_t n) -> std::optional<int> {
        if (pos + n > s.size()) return std::nullopt;
        int v = 0;
        for (std::size_t i = pos; i < pos + n; ++i) {
            if (s[i] < '0' || s[i] > '9') return std::nullopt;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    double serial = 0;
    std::size_t pos = 0;
    // A date part is recognised only as YYYY-MM-DD at the start; without it the text is parsed as
    // a time alone, giving a fraction of a day.
    if (s.size() >= 10 && s[4] == '-' && s[7] == '-') {
        auto y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
        const long long days = daysFromCivil(*y, static_cast<unsigned>(*m), static_cast<unsigned>(*d));
        if (date1904) {
            serial = static_cast<double>(days - daysFromCivil(1904, 1, 1));
        } else {
            serial = static_cast<double>(days - daysFromCivil(1899, 12, 30));
            // Example in the 1900 system: 1900-02-28 is 60 days after 1899-12-30 and becomes 59,
            // while 1900-03-01 stays 61, leaving 60 for the counted leap day.
            if (serial < 61) serial -= 1;  // the 1900 system counts a 29 February 1900
        }
        pos = 10;
        // The 'T' between date and time is optional here, so "2020-01-01 12:00" is refused only
        // because the space is neither a time nor the end.
        if (pos < s.size() && s[pos] == 'T') ++pos;
    }
    // A time is expected unless the text is at its end or at a zone designator, and it needs HH:MM
    // with an optional :SS[.fff].
    if (pos < s.size() && s[pos] != 'Z' && s[pos] != '+' && s[pos] != '-') {
        auto h = digits(pos, 2);
        // Requires a ':' after the hour; the check on pos + 2 keeps the index inside the text.
        if (!h || pos + 2 >= s.size() || s[pos + 2] != ':') return std::nullopt;
        auto mi = digits(pos + 3, 2);
        if (!mi) return std::nullopt;
        double sec = 0;
        pos += 5;
        // Seconds take every following digit and '.', and parseNumber must accept them as a whole,
        // so "12:30:5.5.5" is refused.
        if (pos < s.size() && s[pos] == ':') {
            std::size_t end = pos + 1;
            while (end < s.size() && ((s[end] >= '0' && s[end] <= '9') || s[end] == '.')) ++end;
            auto v = parseNumber(s.substr(pos + 1, end - pos - 1));
            if (!v) return std::nullopt;
            sec = *v;
            pos = end;
        }
        // The time adds its fraction of a day: "12:00" adds 0.5, so "1904-01-02T12:00" in the 1904
        // system gives 1.5.
        serial += (*h * 3600.0 + *mi * 60.0 + sec) / 86400.0;
    }
    if (pos < s.size() && s[pos] == 'Z') ++pos;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) pos = s.size();  // an offset is not applied
    // Anything left over, such as a stray character after the time, makes the whole text
    // malformed.
    if (pos != s.size()) return std::nullopt;
    return serial;
}

// ---- the reader -------------------------------------------------------------------------
struct SheetEntry {
    // The sheet name as the workbook part gives it, with malformed UTF-8 replaced.
    std::string name;
    std::string state;
    std::string part;  // "" for a sheet that is not a worksheet
};

// Holds the state of one read: the open archive, the theme colours, the shared texts, the cell
// formats and the running content counters. run must be called once; the read* helpers depend on
// the tables that run fills first.
class Reader {
public:
    // Opening zip_ here already checks the whole archive against opt.limits, so a refused package
    // fails before any part is parsed.
    Reader(const std::string& path, const XlsxReadOptions& opt) : path_(path), opt_(opt), zip_(path, opt.limits) {}

    std::unique_ptr<MemWorkbook> run(host::Application& app, mem::EventBus& bus);

private:
    [[noreturn]] void fail(const std::string& reason) const { zip_.fail(reason); }

    void readTheme(const std::string& part);
    void readStyles(const std::string& part);
    void readSharedStrings(const std::string& part);
    std::optional<std::int32_t> colour(const pugi::xml_node& n) const;
    std::string runText(const pugi::xml_node& n) const;

    void readSheet(MemSheet& sheet, const std::string& part, XmlPart& x);
    void readCells(MemSheet& sheet, const pugi::xml_node& sheetData);
    void readPageSetup(MemSheet& sheet, const pugi::xml_node& ws);
    void readDrawing(MemSheet& sheet, const std::string& drawingPart);
    mem::PageCatalogue readPages();
    // A page or controls entry's text, refused past the size allowed.
    std::string pageEntryText(const std::string& part) const;
    std::string keepPicture(const std::string& bytes);
    std::int32_t cellNumber(std::string_view text, std::int32_t max, const char* what) const;
    // A text of the file as the host holds it: malformed UTF-8 replaced,
    // refused when longer than a cell holds (where: "the cell A1 of ...").
    std::string cellText(std::string text, const std::string& where) const;
    void countControls(std::size_t n, const std::string& where);

    std::string path_;
    // A reference, so the options passed in must outlive the Reader; readXlsx keeps both on its
    // own stack.
    const XlsxReadOptions& opt_;
    ZipArchive zip_;
    // Colours for theme indexes 0..11, used for any slot the theme part lacks or when there is no
    // theme part; readTheme overwrites them in place.
    std::array<std::uint32_t, 12> theme_{0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0xC0504D,
                                         0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646, 0x0000FF, 0x800080};
    // Shared texts in file order; a cell of type "s" holds an index into this vector.
    std::vector<std::string> strings_;
    // Cell formats indexed by a cell's s attribute; a default format is kept as nullptr so that
    // plain cells share no object.
    std::vector<std::shared_ptr<const CellFormat>> xfs_;
    bool date1904_ = false;
    // Empty until the first picture is kept, then fixed for the rest of the read.
    std::string pictureFolder_;
    // What the workbook holds so far, against the content limits.
    std::size_t cells_ = 0, shapes_ = 0, controls_ = 0;
    // Bytes of text in cell values over all sheets, including every repeat of a shared text.
    std::uint64_t textBytes_ = 0;
};

// Counts controls with all their nested children: two top-level controls, one holding three, give
// 5.
std::size_t controlCount(const std::vector<mem::ControlDef>& defs) {
    std::size_t n = defs.size();
    for (const auto& d : defs) n += controlCount(d.children);
    return n;
}

std::unique_ptr<MemWorkbook> Reader::run(host::Application& app, mem::EventBus& bus) {
    // The workbook part.
    std::string bookPart;
    for (const auto& r : readRelationships(zip_, ""))
        if (relIs(r, "officeDocument") && !r.target.empty()) bookPart = r.target;
    // Both a missing relationship and a target not stored in the archive refuse the file.
    if (bookPart.empty() || !zip_.has(bookPart)) fail("it holds no workbook part");
    XmlPart book;
    parseXmlPart(zip_, bookPart, book);
    pugi::xml_node wbNode = child(book.doc, "workbook");
    if (!wbNode) fail("the part '" + bookPart + "' is not a workbook");
    // The date system must be known before any cell of type "d" is converted by isoSerial.
    date1904_ = xmlBool(child(wbNode, "workbookPr").attribute("date1904"), false);

    std::map<std::string, Relationship> rels;
    for (auto& r : readRelationships(zip_, bookPart)) {
        // The theme is read inside this first pass, so its colours are in theme_ before readStyles
        // resolves any theme colour in the second pass.
        if (relIs(r, "theme") && !r.target.empty() && zip_.has(r.target)) readTheme(r.target);
        rels[r.id] = r;
    }
    bool styles = false, strings = false;  // the first of each counts
    // The map is ordered by relationship id as a string, so "first" means the smallest id in that
    // order ("rId10" comes before "rId2").
    for (const auto& [id, r] : rels) {
        if (r.target.empty() || !zip_.has(r.target)) continue;
        if (relIs(r, "styles") && !std::exchange(styles, true)) readStyles(r.target);
        if (relIs(r, "sharedStrings") && !std::exchange(strings, true)) readSharedStrings(r.target);
    }
    // Without a styles part there is still one entry, so style index 0 resolves to the default
    // format.
    if (xfs_.empty()) xfs_.push_back(nullptr);

    std::vector<SheetEntry> entries;
    for (pugi::xml_node s : child(wbNode, "sheets").children()) {
        if (!isElement(s, "sheet")) continue;
        // The sheet limit counts every sheet element, worksheet or not, before any part is parsed.
        if (entries.size() >= opt_.content.maxSheets)
            fail("it holds more than the " + std::to_string(opt_.content.maxSheets) + " sheets allowed");
        SheetEntry e;
        e.name = mem::replaceInvalidUtf8(s.attribute("name").value());
        e.state = s.attribute("state").value();
        // The r:id is matched whatever its prefix; an id with no relationship refuses the file.
        auto it = rels.find(prefixedAttribute(s, "id").value());
        if (it == rels.end()) fail("the sheet '" + e.name + "' has no part");
        // A sheet whose relationship is of another kind keeps an empty part and is skipped below,
        // yet it keeps its position so indexes such as localSheetId and activeTab still line up.
        if (relIs(it->second, "worksheet")) {
            if (it->second.target.empty()) fail("the sheet '" + e.name + "' refers outside the package");
            e.part = it->second.target;
        }
        entries.push_back(std::move(e));
    }

    const std::string fullPath = fs::absolute(path_).string();
    auto wb = std::make_unique<MemWorkbook>(app, bus, fullPath, fs::path(path_).filename().string());
    // Maps the sheet positions of the workbook part to built sheets; entries without a worksheet
    // stay nullptr.
    std::vector<MemSheet*> byIndex(entries.size(), nullptr);
    std::vector<std::pair<MemSheet*, std::int32_t>> visibility;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SheetEntry& e = entries[i];
        if (e.part.empty()) continue;
        XmlPart x;
        parseXmlPart(zip_, e.part, x);
        if (!child(x.doc, "worksheet")) fail("the part '" + e.part + "' is not a worksheet");
        std::string code = child(child(x.doc, "worksheet"), "sheetPr").attribute("codeName").value();
        // A code name already taken is dropped so the sheet still loads under its own name.
        if (!code.empty() && wb->findByCodeName(code)) code.clear();
        MemSheet* sheet = nullptr;
        // If the host refuses the name with the code name, a second try without it tells a bad
        // code name apart from a bad or repeated sheet name, and only the latter refuses the file.
        try {
            sheet = &wb->addSheet(e.name, code);
        } catch (const HostError&) {
            try {
                sheet = &wb->addSheet(e.name, "");
            } catch (const HostError&) {
                fail("the sheet name '" + e.name + "' is not valid or is used twice");
            }
        }
        byIndex[i] = sheet;
        readSheet(*sheet, e.part, x);
        // Visibility is gathered here and applied only after all sheets exist, quietly, so no
        // event fires while the workbook is incomplete.
        std::int32_t v = e.state == "hidden" ? host::xlSheetHidden
                         : e.state == "veryHidden" ? host::xlSheetVeryHidden
                                                   : host::xlSheetVisible;
        // When only the first worksheet is read, it is forced visible and the loop stops after it.
        visibility.emplace_back(sheet, opt_.firstWorksheetOnly ? host::xlSheetVisible : v);
        if (opt_.firstWorksheetOnly) break;
    }
    // A workbook whose sheets are all non-worksheets, or whose first worksheet was skipped, is
    // refused here.
    if (wb->sheets().empty()) fail("it holds no worksheet");

    // Print areas.
    for (pugi::xml_node n : child(wbNode, "definedNames").children()) {
        if (!isElement(n, "definedName") || std::string_view(n.attribute("name").value()) != "_xlnm.Print_Area")
            continue;
        auto idx = parseWhole(n.attribute("localSheetId").value());
        // localSheetId indexes the workbook's sheet list, so a name on a sheet that was not read,
        // or an out-of-range index, is ignored.
        if (!idx || *idx < 0 || *idx >= static_cast<long long>(byIndex.size()) || !byIndex[*idx]) continue;
        // 'Sheet'!$A$1:$B$2,'Sheet'!$D$4 -> the areas without the sheet.
        std::string text = n.text().get();
        std::vector<std::string> refs;
        std::string cur;
        // Commas inside a quoted sheet name do not split the list, so 'a,b'!$A$1 stays one
        // reference.
        bool inQuote = false;
        for (char c : text) {
            if (c == '\'') inQuote = !inQuote;
            if (c == ',' && !inQuote) {
                refs.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        refs.push_back(cur);
        std::vector<Area> areas;
        bool ok = true;
        for (auto& p : refs) {
            std::size_t bang = p.rfind('!');
            // Text up to the last '!' is the sheet prefix and is dropped; the print area belongs
            // to the sheet given by localSheetId.
            std::string ref = bang == std::string::npos ? p : p.substr(bang + 1);
            // Any reference that does not parse leaves the print area unset for that sheet instead
            // of refusing the file.
            try {
                for (const Area& a : mem::parseAddress(ref)) areas.push_back(a);
            } catch (const HostError&) {
                ok = false;
            }
        }
        // Areas are reformatted by the host, so the stored print area has no sheet prefixes.
        if (ok && !areas.empty()) byIndex[*idx]->memPageSetup().settings().printArea = mem::formatAddress(areas);
    }

    // Visibility, then the active sheet.
    for (auto& [s, v] : visibility) s->setVisibleQuietly(v);
    MemSheet* active = nullptr;
    auto view = child(child(wbNode, "bookViews"), "workbookView");
    // activeTab also indexes the workbook's sheet list, so it may land on a nullptr entry for a
    // sheet that was not read.
    if (auto tab = parseWhole(view.attribute("activeTab").value()); tab && *tab >= 0 && *tab < static_cast<long long>(byIndex.size()))
        active = byIndex[*tab];
    // A hidden or missing active sheet falls back to the first visible sheet in workbook order.
    if (!active || active->visible() != host::xlSheetVisible) {
        active = nullptr;
        for (MemSheet* s : wb->sheets())
            if (s->visible() == host::xlSheetVisible) {
                active = s;
                break;
            }
    }
    // When every sheet is hidden, the first sheet is made visible, so the workbook always ends
    // with a visible active sheet.
    if (!active) {
        active = wb->sheets().front();
        active->setVisibleQuietly(host::xlSheetVisible);
    }
    wb->setActiveSheetQuietly(*active);
    // Pages are read only for a full load; the other two modes skip the page entries entirely.
    if (!opt_.cellDataOnly && !opt_.firstWorksheetOnly) wb->setPages(readPages());
    wb->setSaved(true);
    wb->setReadOnly(opt_.readOnly);
    // A read-only workbook gets no saver, even when attachSaver is set.
    if (opt_.attachSaver && !opt_.readOnly) wb->setSaver(xlsxSaver());
    return wb;
}

// ---- theme, styles, strings --------------------------------------------------------------
void Reader::readTheme(const std::string& part) {
    XmlPart x;
    parseXmlPart(zip_, part, x);
    // Any missing level of theme/themeElements/clrScheme yields an empty node, and every look-up
    // below then finds nothing, leaving the defaults in theme_.
    pugi::xml_node scheme = child(child(child(x.doc, "theme"), "themeElements"), "clrScheme");
    // The sheet's theme indexes swap the first two pairs: 0 lt1, 1 dk1, 2 lt2, 3 dk2.
    static constexpr const char* kOrder[12] = {"lt1", "dk1", "lt2", "dk2", "accent1", "accent2",
                                               "accent3", "accent4", "accent5", "accent6", "hlink", "folHlink"};
    for (int i = 0; i < 12; ++i) {
        pugi::xml_node c = child(scheme, kOrder[i]);
        if (!c) continue;
        std::optional<std::uint32_t> v;
        // When a slot holds both kinds, sysClr's lastClr is read second and wins; an unparsable
        // value leaves the previous colour in place.
        if (pugi::xml_node s = child(c, "srgbClr")) v = hexColour(s.attribute("val").value());
        if (pugi::xml_node s = child(c, "sysClr")) v = hexColour(s.attribute("lastClr").value());
        if (v) theme_[static_cast<std::size_t>(i)] = *v;
    }
}

std::optional<std::int32_t> Reader::colour(const pugi::xml_node& n) const {
    // An auto colour and a missing node both mean no explicit colour.
    if (!n || xmlBool(n.attribute("auto"), false)) return std::nullopt;
    std::optional<std::uint32_t> v;
    if (pugi::xml_attribute a = n.attribute("rgb")) {
        v = hexColour(a.value());
    } else if (pugi::xml_attribute t = n.attribute("theme")) {
        auto i = parseWhole(t.value());
        if (i && *i >= 0 && *i < 12) v = theme_[static_cast<std::size_t>(*i)];
    } else if (pugi::xml_attribute ix = n.attribute("indexed")) {
        auto i = parseWhole(ix.value());
        if (i) v = paletteColour(static_cast<int>(*i));
    }
    if (!v) return std::nullopt;
    // The tint applies to whichever source gave the colour, including rgb and indexed colours.
    if (auto tint = parseNumber(n.attribute("tint").value())) applyTint(*v, *tint);
    // Converts 0xRRGGBB to the host's r + 256 g + 65536 b layout.
    return fromRrggbb(*v);
}

void Reader::readStyles(const std::string& part) {
    XmlPart x;
    parseXmlPart(zip_, part, x);
    pugi::xml_node ss = child(x.doc, "styleSheet");

    // Custom formats by id; a custom id takes precedence over a built-in format of the same
    // number.
    std::map<long long, std::string> numFmts;
    for (pugi::xml_node n : child(ss, "numFmts").children())
        if (isElement(n, "numFmt"))
            if (auto id = parseWhole(n.attribute("numFmtId").value()))
                numFmts[*id] = n.attribute("formatCode").value();

    struct Font {
        bool bold = false, italic = false, underline = false;
        std::int32_t colour = 0;
        // A font without sz or name keeps the host's default size and name.
        double size = mem::kDefaultFontSize;
        std::string name = mem::kDefaultFontName;
    };
    std::vector<Font> fonts;
    for (pugi::xml_node f : child(ss, "fonts").children()) {
        if (!isElement(f, "font")) continue;
        Font font;
        font.bold = flagElement(f, "b");
        font.italic = flagElement(f, "i");
        // An underline element with any val except "none" counts as underlined, so <u/> with no
        // val is underlined too.
        if (pugi::xml_node u = child(f, "u")) font.underline = std::string_view(u.attribute("val").value()) != "none";
        // A non-positive or missing size keeps the default.
        if (auto sz = parseNumber(child(f, "sz").attribute("val").value()); sz && *sz > 0) font.size = *sz;
        if (auto c = colour(child(f, "color"))) font.colour = *c;
        if (pugi::xml_node nm = child(f, "name")) font.name = nm.attribute("val").value();
        fonts.push_back(font);
    }

    std::vector<std::int32_t> fills;
    for (pugi::xml_node f : child(ss, "fills").children()) {
        if (!isElement(f, "fill")) continue;
        // A fill with no pattern, or pattern "none", means no interior colour; a patterned fill
        // uses fgColor, then bgColor, and then 0 when neither gives a colour.
        std::int32_t fill = mem::kNoFill;
        pugi::xml_node p = child(f, "patternFill");
        std::string_view type = p.attribute("patternType").value();
        if (p && !type.empty() && type != "none") {
            auto c = colour(child(p, "fgColor"));
            if (!c) c = colour(child(p, "bgColor"));
            fill = c.value_or(0);
        }
        fills.push_back(fill);
    }

    std::vector<std::uint8_t> borders;
    for (pugi::xml_node b : child(ss, "borders").children()) {
        if (!isElement(b, "border")) continue;
        std::uint8_t bits = 0;
        // Checks each of two element names so both the left/right and start/end spellings set the
        // same edge; any style other than none turns the edge on.
        auto on = [&](std::string_view a, std::string_view b2) {
            for (auto name : {a, b2}) {
                pugi::xml_node e = child(b, name);
                std::string_view style = e.attribute("style").value();
                if (e && !style.empty() && style != "none") return true;
            }
            return false;
        };
        if (on("left", "start")) bits |= mem::kBorderLeft;
        if (on("top", "top")) bits |= mem::kBorderTop;
        if (on("right", "end")) bits |= mem::kBorderRight;
        if (on("bottom", "bottom")) bits |= mem::kBorderBottom;
        borders.push_back(bits);
    }

    for (pugi::xml_node xf : child(ss, "cellXfs").children()) {
        if (!isElement(xf, "xf")) continue;
        CellFormat f;
        // A missing or unparsable id reads as 0, the first font, fill, border and format.
        auto pick = [&](const char* attr) -> long long {
            auto v = parseWhole(xf.attribute(attr).value());
            return v ? *v : 0;
        };
        const long long fontId = pick("fontId"), fillId = pick("fillId"), borderId = pick("borderId");
        if (fontId >= 0 && fontId < static_cast<long long>(fonts.size())) {
            const Font& font = fonts[static_cast<std::size_t>(fontId)];
            f.bold = font.bold;
            f.italic = font.italic;
            f.underline = font.underline;
            f.fontColor = font.colour;
            f.fontSize = font.size;
            f.fontName = font.name;
        }
        // An id outside the lists leaves that part of the format at its default instead of
        // refusing the file.
        if (fillId >= 0 && fillId < static_cast<long long>(fills.size())) f.interiorColor = fills[static_cast<std::size_t>(fillId)];
        if (borderId >= 0 && borderId < static_cast<long long>(borders.size()))
            f.borders = borders[static_cast<std::size_t>(borderId)];
        const long long numFmtId = pick("numFmtId");
        // A number format id that is neither custom nor built-in leaves the format's number format
        // unchanged.
        if (auto it = numFmts.find(numFmtId); it != numFmts.end())
            f.numberFormat = it->second;
        else if (const char* b = builtinNumberFormat(static_cast<int>(numFmtId)))
            f.numberFormat = b;
        // Only the listed horizontal values set an alignment; wrapText is read only when an
        // alignment element exists.
        if (pugi::xml_node al = child(xf, "alignment")) {
            std::string_view h = al.attribute("horizontal").value();
            if (h == "left") f.horizontalAlignment = host::xlHAlignLeft;
            else if (h == "center") f.horizontalAlignment = host::xlHAlignCenter;
            else if (h == "right") f.horizontalAlignment = host::xlHAlignRight;
            else if (h == "fill") f.horizontalAlignment = 5;
            else if (h == "justify") f.horizontalAlignment = -4130;
            else if (h == "centerContinuous") f.horizontalAlignment = 7;
            else if (h == "distributed") f.horizontalAlignment = -4117;
            f.wrapText = xmlBool(al.attribute("wrapText"), false);
        }
        f.quotePrefix = xmlBool(xf.attribute("quotePrefix"), false);
        // xfs_ keeps one entry per xf element, in order, so a cell's s attribute indexes it
        // directly.
        xfs_.push_back(f.isDefault() ? nullptr : std::make_shared<const CellFormat>(std::move(f)));
    }
}

// Joins the plain t children and the t of each r run in document order; other children are
// ignored, and the _xHHHH_ escapes are decoded on the joined text.
std::string Reader::runText(const pugi::xml_node& n) const {
    std::string out;
    for (pugi::xml_node c : n.children()) {
        if (isElement(c, "t")) {
            out += c.text().get();
        } else if (isElement(c, "r")) {
            for (pugi::xml_node t : c.children())
                if (isElement(t, "t")) out += t.text().get();
        }
    }
    return decodeEscapes(out);
}

void Reader::readSharedStrings(const std::string& part) {
    XmlPart x;
    parseXmlPart(zip_, part, x);
    // Every si keeps its position even when empty, so shared text indexes stay aligned; the length
    // check names the text by its index.
    for (pugi::xml_node si : child(x.doc, "sst").children())
        if (isElement(si, "si"))
            strings_.push_back(cellText(runText(si), "the shared text " + std::to_string(strings_.size())));
}

std::string Reader::cellText(std::string text, const std::string& where) const {
    // The byte length is compared first, so the character count is taken only for texts with more
    // bytes than the limit.
    if (text.size() > mem::kMaxTextLength && mem::textLength(text) > mem::kMaxTextLength)
        fail(where + " is longer than the " + std::to_string(mem::kMaxTextLength) + " characters a cell holds");
    return mem::replaceInvalidUtf8(text);
}

void Reader::countControls(std::size_t n, const std::string& where) {
    // The total runs over all sheets and pages, so the limit applies to the workbook as a whole.
    controls_ += n;
    if (controls_ > opt_.content.maxControls)
        fail(where + " brings the controls of the workbook past the " + std::to_string(opt_.content.maxControls) +
             " allowed");
}

// ---- worksheets --------------------------------------------------------------------------
std::int32_t Reader::cellNumber(std::string_view text, std::int32_t max, const char* what) const {
    // Accepts only a whole number in 1..max; anything else refuses the file with the kind of
    // number in the message.
    auto v = parseWhole(text);
    if (!v || *v < 1 || *v > max) fail(std::string("a ") + what + " number '" + std::string(text) + "' is out of range");
    return static_cast<std::int32_t>(*v);
}

void Reader::readSheet(MemSheet& sheet, const std::string& part, XmlPart& x) {
    pugi::xml_node ws = child(x.doc, "worksheet");
    SheetContent& content = sheet.content();

    pugi::xml_node fmt = child(ws, "sheetFormatPr");
    // Both defaults apply only when positive; the column width is converted from the file's width
    // to characters.
    if (auto h = parseNumber(fmt.attribute("defaultRowHeight").value()); h && *h > 0) content.defaultRowHeight = *h;
    if (auto w = parseNumber(fmt.attribute("defaultColWidth").value()); w && *w > 0)
        content.defaultColumnWidth = columnWidthChars(*w);

    // Each column's width set a few times over at most.
    constexpr std::size_t kMaxWidthSettings = 4 * static_cast<std::size_t>(host::kMaxColumns);
    // Counts every column a col element covers, so overlapping ranges repeated many times cannot
    // make the loop below run without bound.
    std::size_t widthsSet = 0;
    for (pugi::xml_node col : child(ws, "cols").children()) {
        if (!isElement(col, "col")) continue;
        auto w = parseNumber(col.attribute("width").value());
        if (!w || *w < 0) continue;
        const std::int32_t lo = cellNumber(col.attribute("min").value(), host::kMaxColumns, "column");
        const std::int32_t hi = cellNumber(col.attribute("max").value(), host::kMaxColumns, "column");
        // With hi < lo nothing is counted and the width loop does not run.
        if (hi >= lo) widthsSet += static_cast<std::size_t>(hi - lo) + 1;
        if (widthsSet > kMaxWidthSettings)
            fail("the sheet '" + sheet.name() + "' sets column widths more than the " +
                 std::to_string(kMaxWidthSettings) + " times allowed");
        // Later col elements overwrite earlier widths for the same columns.
        for (std::int32_t c = lo; c <= hi; ++c) content.columnWidths[c] = columnWidthChars(*w);
    }

    readCells(sheet, child(ws, "sheetData"));

    for (pugi::xml_node m : child(ws, "mergeCells").children()) {
        if (!isElement(m, "mergeCell")) continue;
        std::string ref = m.attribute("ref").value();
        std::size_t colon = ref.find(':');
        Area a;
        bool ok = colon != std::string::npos && mem::parseCell(ref.substr(0, colon), a.top, a.left) &&
                  mem::parseCell(ref.substr(colon + 1), a.bottom, a.right);
        if (!ok) {
            // A lone cell reference is accepted and skipped, since merging one cell changes
            // nothing.
            if (mem::parseCell(ref, a.top, a.left)) continue;  // one cell: nothing to merge
            fail("the merged area '" + ref + "' of the sheet '" + sheet.name() + "' is not a cell range");
        }
        // Corners given in reverse are reordered: "C3:A1" is stored as A1:C3.
        if (a.bottom < a.top) std::swap(a.top, a.bottom);
        if (a.right < a.left) std::swap(a.left, a.right);
        if (!a.isCell()) content.merges.push_back(a);
    }

    readPageSetup(sheet, ws);

    // Cell-data-only reads stop after the page setup, skipping drawings and controls.
    if (opt_.cellDataOnly) return;
    if (pugi::xml_node d = child(ws, "drawing")) {
        std::string id = prefixedAttribute(d, "id").value();
        for (const auto& r : readRelationships(zip_, part))
            if (r.id == id && relIs(r, "drawing") && !r.target.empty() && zip_.has(r.target))
                readDrawing(sheet, r.target);
    }
    const std::string controls = controlsPartFor(part);
    // Controls live in a separate entry named after the worksheet part, not in the worksheet XML.
    if (zip_.has(controls)) {
        const std::string text = pageEntryText(controls);
        const std::string what = "the controls of the sheet '" + sheet.name() + "'";
        std::vector<mem::ControlDef> defs;
        try {
            // The block is parsed once only to count its controls, so the control limit is checked
            // before anything is added to the sheet.
            defs = mem::parseControlDefs(text, controls);
        } catch (const mem::PageDefError& e) {
            fail(what + " cannot be read (" + e.what() + ")");
        }
        countControls(controlCount(defs), what);
        // The same text is parsed again while building; page-definition, host and argument errors
        // are each turned into a refusal naming the sheet.
        try {
            addSheetControls(sheet, text, controls);
        } catch (const mem::PageDefError& e) {
            fail("the controls of the sheet '" + sheet.name() + "' cannot be read (" + e.what() + ")");
        } catch (const HostError& e) {
            fail("the controls of the sheet '" + sheet.name() + "' cannot be built (" + e.description() + ")");
        } catch (const std::invalid_argument& e) {
            fail("the controls of the sheet '" + sheet.name() + "' cannot be built (" + e.what() + ")");
        }
    }
}

void Reader::readCells(MemSheet& sheet, const pugi::xml_node& sheetData) {
    SheetContent& content = sheet.content();
    std::int32_t rowNo = 0;
    // Rows without r follow the previous row, so a sheet of unnumbered rows is read as rows 1, 2,
    // 3 and so on.
    for (pugi::xml_node row : sheetData.children()) {
        if (!isElement(row, "row")) continue;
        pugi::xml_attribute ra = row.attribute("r");
        // An explicit r must lie in 1..kMaxRows; an implied number can still step past the last
        // row, which the next check catches.
        rowNo = ra ? cellNumber(ra.value(), host::kMaxRows, "row") : rowNo + 1;
        if (rowNo > host::kMaxRows) fail("the sheet '" + sheet.name() + "' has more rows than a sheet holds");
        if (xmlBool(row.attribute("customHeight"), false))
            if (auto h = parseNumber(row.attribute("ht").value()); h && *h >= 0) content.rowHeights[rowNo] = *h;
        std::int32_t colNo = 0;
        for (pugi::xml_node c : row.children()) {
            if (!isElement(c, "c")) continue;
            // A cell without r follows the previous cell of the row, starting at column 1; a cell
            // with r may name another row, and that row is used for the cell.
            std::int32_t r = rowNo, col = colNo + 1;
            if (pugi::xml_attribute ref = c.attribute("r")) {
                if (!mem::parseCell(ref.value(), r, col))
                    fail("the cell reference '" + std::string(ref.value()) + "' of the sheet '" + sheet.name() +
                         "' is not valid");
            }
            if (col > host::kMaxColumns) fail("the sheet '" + sheet.name() + "' has more columns than a sheet holds");
            colNo = col;

            std::shared_ptr<const CellFormat> format;
            // An unknown or malformed style index leaves the cell without a format instead of
            // refusing the file.
            if (pugi::xml_attribute s = c.attribute("s")) {
                auto i = parseWhole(s.value());
                if (i && *i >= 0 && *i < static_cast<long long>(xfs_.size())) format = xfs_[static_cast<std::size_t>(*i)];
            }
            // A missing t counts as a number, the same as t="n".
            const std::string_view type = c.attribute("t").value();
            pugi::xml_node vNode = child(c, "v");
            const std::string_view v = vNode.text().get();
            const std::string where = "the cell " + mem::cellName(r, col) + " of the sheet '" + sheet.name() + "'";
            Variant value;
            if (type == "s") {
                auto i = parseWhole(v);
                if (!i || *i < 0 || *i >= static_cast<long long>(strings_.size()))
                    fail(where + " refers to a shared text that does not exist");
                value = Variant(strings_[static_cast<std::size_t>(*i)]);
            } else if (type == "inlineStr") {
                value = Variant(cellText(runText(child(c, "is")), where));
            } else if (type == "str") {
                value = Variant(cellText(decodeEscapes(v), where));
            } else if (type == "b") {
                if (v == "1" || v == "true") value = Variant(true);
                else if (v == "0" || v == "false") value = Variant(false);
                else if (!v.empty()) fail(where + " holds a malformed boolean");
            } else if (type == "e") {
                if (!v.empty()) {
                    std::int32_t code = errorFromName(v);
                    // An unknown error name becomes error code 2015 instead of refusing the file.
                    value = Variant::error(code ? code : 2015);
                }
            } else if (type == "d") {
                if (!v.empty()) {
                    // Converts an ISO date using the workbook's date system read earlier.
                    auto serial = isoSerial(v, date1904_);
                    if (!serial) fail(where + " holds a malformed date");
                    value = Variant(*serial);
                }
            } else if (type.empty() || type == "n") {
                if (!v.empty()) {
                    auto d = parseNumber(v);
                    if (!d) fail(where + " holds a malformed number");
                    value = Variant(*d);
                }
            } else {
                fail(where + " has an unknown type '" + std::string(type) + "'");
            }
            // An empty text counts as no value.
            if (value.isString() && value.stringValue().empty()) value = Variant();
            // A cell with neither value nor format is not kept, and it removes any cell read
            // earlier under the same reference.
            if (value.isEmpty() && !format) {
                content.cells.erase({r, col});
                continue;
            }
            if (value.isString()) {
                // Every text counts, including each repeat of one shared text, since each cell
                // keeps its own copy.
                textBytes_ += value.stringValue().size();
                if (textBytes_ > opt_.content.maxTextBytes)
                    fail("the texts of its cells come to more than the " +
                         std::to_string(opt_.content.maxTextBytes >> 20) + " MiB allowed");
            }
            // Cells are counted only when the map grows, so a reference repeated in the file
            // overwrites the old cell without counting twice.
            const std::size_t before = content.cells.size();
            Cell& cell = content.cells[{r, col}];
            cell.value = value;
            cell.format = format;
            if (content.cells.size() > before) {
                if (content.cells.size() > opt_.content.maxCellsPerSheet)
                    fail("the sheet '" + sheet.name() + "' holds more than the " +
                         std::to_string(opt_.content.maxCellsPerSheet) + " cells allowed in one sheet");
                // The workbook-wide count is raised only for new cells, after the per-sheet check.
                if (++cells_ > opt_.content.maxCells)
                    fail("its sheets hold more than the " + std::to_string(opt_.content.maxCells) +
                         " cells allowed in all");
            }
        }
    }
}

void Reader::readPageSetup(MemSheet& sheet, const pugi::xml_node& ws) {
    mem::PageSettings& p = sheet.memPageSetup().settings();
    const bool fitToPage = xmlBool(child(child(ws, "sheetPr"), "pageSetUpPr").attribute("fitToPage"), false);
    pugi::xml_node ps = child(ws, "pageSetup");
    auto whole = [&](const char* attr, long long otherwise) {
        auto v = parseWhole(ps.attribute(attr).value());
        return v ? *v : otherwise;
    };
    // Paper sizes outside 1..32767 fall back to 1.
    const long long paper = whole("paperSize", 1);
    p.paperSize = paper >= 1 && paper <= 32767 ? static_cast<std::int32_t>(paper) : 1;
    p.orientation = std::string_view(ps.attribute("orientation").value()) == "landscape" ? 2 : 1;
    // The scale is clamped into 10..400, so scale="5" gives 10.
    const long long scale = std::clamp(whole("scale", 100), 10LL, 400LL);
    // Fit-to-page sets zoom to false, which makes the fitToWidth/fitToHeight counts govern.
    p.zoom = fitToPage ? Variant(false) : Variant(static_cast<std::int32_t>(scale));
    auto fit = [&](const char* attr) {
        const long long n = whole(attr, 1);
        // A count of 0 or less means no limit in that direction (false); larger counts are capped
        // at 32767.
        if (n <= 0) return Variant(false);
        return Variant(static_cast<std::int32_t>(std::min(n, 32767LL)));
    };
    p.fitToPagesWide = fit("fitToWidth");
    p.fitToPagesTall = fit("fitToHeight");
    pugi::xml_node po = child(ws, "printOptions");
    p.centerHorizontally = xmlBool(po.attribute("horizontalCentered"), false);
    p.centerVertically = xmlBool(po.attribute("verticalCentered"), false);
    p.printGridlines = xmlBool(po.attribute("gridLines"), false);
    if (pugi::xml_node m = child(ws, "pageMargins")) {
        const char* names[4] = {"left", "right", "top", "bottom"};
        // Margins are in inches and become points: 0.7 gives 50.4, tidied to 15 significant
        // digits; negative or unparsable margins are ignored.
        for (int i = 0; i < 4; ++i)
            if (auto v = parseNumber(m.attribute(names[i]).value()); v && *v >= 0) p.margins[i] = tidy(*v * 72);
    }
}

// ---- drawings ---------------------------------------------------------------------------------
namespace {

// The text of a DrawingML text body: paragraphs joined by line feeds.
std::string bodyText(const pugi::xml_node& body) {
    // Each paragraph after the first begins with a line feed, and a br inside a paragraph adds one
    // too, so two one-line paragraphs give "a\nb".
    std::string out;
    bool first = true;
    for (pugi::xml_node p : body.children()) {
        if (!isElement(p, "p")) continue;
        if (!first) out += '\n';
        first = false;
        for (pugi::xml_node r : p.children()) {
            if (isElement(r, "r") || isElement(r, "fld")) {
                out += child(r, "t").text().get();
            } else if (isElement(r, "br")) {
                out += '\n';
            }
        }
    }
    return out;
}

// Converts an EMU attribute to points at 12700 per point: 127000 gives 10; a missing or malformed
// attribute gives nullopt.
std::optional<double> emu(const pugi::xml_node& n, const char* attr) {
    auto v = parseNumber(n.attribute(attr).value());
    if (!v) return std::nullopt;
    return *v / kEmuPerPoint;
}

}  // namespace

void Reader::readDrawing(MemSheet& sheet, const std::string& drawingPart) {
    XmlPart x;
    parseXmlPart(zip_, drawingPart, x);
    std::map<std::string, std::string> media;
    for (const auto& r : readRelationships(zip_, drawingPart))
        if (relIs(r, "image") && !r.target.empty()) media[r.id] = r.target;

    const SheetContent& content = sheet.content();
    // The left edge of each column and the top of each row of custom
    // height, summed once for all the markers.
    std::vector<double> columnLeft{0.0};
    // Only rows with a custom height appear, in ascending row order since rowHeights is iterated
    // in order, each paired with the running total of custom heights through that row.
    std::vector<std::pair<std::int32_t, double>> rowsAbove;  // row, the custom heights up to it
    bool summed = false;
    // Built lazily on the first marker, so a drawing with only absolute anchors never sums the
    // columns.
    auto sum = [&] {
        summed = true;
        double x = 0;
        columnLeft.reserve(static_cast<std::size_t>(host::kMaxColumns) + 1);
        for (std::int32_t c = 1; c <= host::kMaxColumns; ++c)
            columnLeft.push_back(x += columnPoints(content.columnWidth(c)));
        double y = 0;
        for (const auto& [row, height] : content.rowHeights) rowsAbove.emplace_back(row, y += height);
    };
    // A cell marker (xdr:from / xdr:to) as a point on the sheet.
    auto marker = [&](const pugi::xml_node& m, double& x, double& y) {
        // A marker's col and row are zero-based counts of whole columns and rows before the point,
        // with EMU offsets inside that cell.
        if (!summed) sum();
        auto col = parseWhole(child(m, "col").text().get()), row = parseWhole(child(m, "row").text().get());
        auto colOff = parseNumber(child(m, "colOff").text().get()), rowOff = parseNumber(child(m, "rowOff").text().get());
        x = 0;
        y = 0;
        // Missing or out-of-range indexes are clamped, so the look-up in columnLeft (kMaxColumns +
        // 1 entries) stays in range.
        const long long cmax = std::clamp(col.value_or(0), 0LL, static_cast<long long>(host::kMaxColumns));
        const long long rmax = std::clamp(row.value_or(0), 0LL, static_cast<long long>(host::kMaxRows));
        x = columnLeft[static_cast<std::size_t>(cmax)];
        // The rows above a zero-based row r are rows 1..r, so custom rows up to r are found with
        // upper_bound on their row number.
        if (rmax > 0) {
            // Rows at the default height in between count at once.
            auto end = std::upper_bound(rowsAbove.begin(), rowsAbove.end(), rmax,
                                        [](long long r, const auto& e) { return r < e.first; });
            // Example: rmax 3, one custom row 2 of 30 points and a default height of 15 give
            // custom = 1, y = 30, then y = 30 + 2 * 15 = 60.
            const long long custom = end - rowsAbove.begin();
            if (custom > 0) y = std::prev(end)->second;
            // The remaining rows above are all at the default height, counted without visiting
            // them.
            y += static_cast<double>(rmax - custom) * content.defaultRowHeight;
        }
        x += colOff.value_or(0) / kEmuPerPoint;
        y += rowOff.value_or(0) / kEmuPerPoint;
    };

    // One counter numbers pictures and text boxes together, so the generated names are "Picture
    // 1", "TextBox 2" and so on.
    int unnamed = 0;
    for (pugi::xml_node anchor : child(x.doc, "wsDr").children()) {
        const bool absolute = isElement(anchor, "absoluteAnchor");
        const bool oneCell = isElement(anchor, "oneCellAnchor");
        const bool twoCell = isElement(anchor, "twoCellAnchor");
        if (!absolute && !oneCell && !twoCell) continue;
        pugi::xml_node obj;
        // Only the first picture or shape of an anchor is taken.
        for (pugi::xml_node c : anchor.children())
            if (isElement(c, "pic") || isElement(c, "sp")) {
                obj = c;
                break;
            }
        if (!obj) continue;  // charts, groups, connectors
        const bool pic = isElement(obj, "pic");
        pugi::xml_node nv = child(obj, pic ? "nvPicPr" : "nvSpPr");
        std::string name = mem::replaceInvalidUtf8(child(nv, "cNvPr").attribute("name").value());
        const bool textBox = !pic && xmlBool(child(nv, "cNvSpPr").attribute("txBox"), false);
        // A missing name becomes a generated one; names are not checked for repeats here.
        if (name.empty()) name = (textBox ? "TextBox " : "Picture ") + std::to_string(++unnamed);

        double left = 0, top = 0, width = 0, height = 0;
        if (absolute) {
            left = emu(child(anchor, "pos"), "x").value_or(0);
            top = emu(child(anchor, "pos"), "y").value_or(0);
            width = emu(child(anchor, "ext"), "cx").value_or(0);
            height = emu(child(anchor, "ext"), "cy").value_or(0);
        } else {
            marker(child(anchor, "from"), left, top);
            if (oneCell) {
                width = emu(child(anchor, "ext"), "cx").value_or(0);
                height = emu(child(anchor, "ext"), "cy").value_or(0);
            } else {
                double right = 0, bottom = 0;
                marker(child(anchor, "to"), right, bottom);
                // A "to" marker before "from" gives a zero size instead of a negative one.
                width = std::max(0.0, right - left);
                height = std::max(0.0, bottom - top);
            }
        }

        // Counted before the shape is added, so the limit refuses the file before the sheet grows
        // past it.
        if (++shapes_ > opt_.content.maxShapes)
            fail("it holds more than the " + std::to_string(opt_.content.maxShapes) +
                 " pictures and text boxes allowed");
        mem::MemShape& shape = sheet.addShape(name, textBox ? mem::ShapeKind::TextBox : mem::ShapeKind::Picture);
        shape.left = left;
        shape.top = top;
        shape.width = width;
        shape.height = height;
        if (pugi::xml_node body = child(obj, "txBody")) shape.setText(mem::replaceInvalidUtf8(bodyText(body)));
        // A picture keeps its blipFill directly; a shape keeps one under spPr when it is filled
        // with a picture.
        pugi::xml_node blipFill = pic ? child(obj, "blipFill") : child(child(obj, "spPr"), "blipFill");
        if (pugi::xml_node blip = child(blipFill, "blip")) {
            auto it = media.find(prefixedAttribute(blip, "embed").value());
            if (it != media.end()) {
                // A missing media part leaves the shape without a picture; an unrecognised format
                // gets the empty path keepPicture returns.
                if (auto bytes = zip_.tryRead(it->second)) shape.setPicturePath(keepPicture(*bytes));
            }
        }
    }
}

// ---- the picture cache ------------------------------------------------------------------------
std::string Reader::keepPicture(const std::string& bytes) {
    // Stores the picture bytes in the cache folder under a name built from their content and
    // returns the file's path, or "" when the bytes are not PNG, JPEG or GIF.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const char* ext = nullptr;
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The format is decided from the leading signature bytes only, and it sets the file's
    // extension.
    if (n >= 8 && std::memcmp(b, png, 8) == 0) ext = ".png";
    else if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) ext = ".jpg";
    else if (n >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0)) ext = ".gif";
    if (!ext) return "";

    // The folder is chosen and created once per read; a folder that still is not a directory
    // refuses the file.
    if (pictureFolder_.empty()) {
        pictureFolder_ = opt_.pictureFolder.empty() ? defaultPictureFolder() : opt_.pictureFolder;
        std::error_code ec;
        fs::create_directories(pictureFolder_, ec);
        if (!fs::is_directory(pictureFolder_)) fail("the picture folder '" + pictureFolder_ + "' cannot be made");
    }
    // A 64-bit FNV-1a hash of the bytes, combined below with the byte count to name the file.
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (std::size_t i = 0; i < n; ++i) {
        h ^= b[i];
        h *= 1099511628211ULL;
    }
    char name[64];
    // The name is 16 hex digits of the hash, a dash, the byte count and the extension, so
    // identical pictures map to one file.
    std::snprintf(name, sizeof name, "%016llx-%zu%s", static_cast<unsigned long long>(h), n, ext);
    const fs::path target = fs::path(pictureFolder_) / name;
    {
        // An existing file with the same bytes is reused; a name clash with different content
        // falls through and is replaced.
        std::ifstream in(target, std::ios::binary);
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            if (ss.str() == bytes) return target.string();
        }
    }
    // Written first to a private temporary file from mkstemp in the same folder, so the rename
    // below is within one file system and a half-written file is never seen under the final name.
    std::string tmpl = (fs::path(pictureFolder_) / ".picture-XXXXXX").string();
    int fd = mkstemp(tmpl.data());
    if (fd < 0) fail("a picture cannot be kept in '" + pictureFolder_ + "'");
    std::size_t done = 0;
    // Loops because write may store fewer bytes than asked; an error or a zero-length write stops
    // the loop and is caught by the count check.
    while (done < n) {
        ssize_t w = ::write(fd, bytes.data() + done, n - done);
        if (w <= 0) break;
        done += static_cast<std::size_t>(w);
    }
    ::close(fd);
    std::error_code ec;
    // A short write removes the temporary file before refusing.
    if (done != n) {
        fs::remove(tmpl, ec);
        fail("a picture cannot be kept in '" + pictureFolder_ + "'");
    }
    fs::rename(tmpl, target, ec);  // replaces whatever was there, never writes through it
    if (ec) {
        fs::remove(tmpl, ec);
        fail("a picture cannot be kept in '" + pictureFolder_ + "'");
    }
    return target.string();
}

// ---- pages -----------------------------------------------------------------------------------
std::string Reader::pageEntryText(const std::string& part) const {
    // The size comes from the archive directory and is checked before anything is unpacked; a
    // missing entry counts as 0 here and read then refuses it.
    if (zip_.sizeOf(part).value_or(0) > opt_.content.maxPageBytes)
        fail("the entry '" + part + "' is larger than the " + std::to_string(opt_.content.maxPageBytes >> 20) +
             " MiB a page or a sheet's controls may take");
    return zip_.read(part);
}

mem::PageCatalogue Reader::readPages() {
    std::map<std::size_t, std::string> entries;  // by number
    for (const std::string& name : zip_.names()) {
        // Entries are matched to the pages folder ignoring case, the same way part names are
        // looked up.
        if (name.size() < kPagesFolder.size()) continue;
        std::string head = name.substr(0, kPagesFolder.size());
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head != kPagesFolder) continue;
        auto n = pageNumberOf(name);
        // Any entry in the pages folder that is not a valid page name refuses the file, instead of
        // being skipped.
        if (!n) fail("the part '" + name + "' is not a page entry");
        // Keyed by number, so pages are added in numeric order ("2.page" before "10.page"), and a
        // repeated number keeps its first entry.
        entries.emplace(*n, name);
        // Counted as entries are collected, before any page text is read.
        if (entries.size() > opt_.content.maxPages)
            fail("it holds more than the " + std::to_string(opt_.content.maxPages) + " pages allowed");
    }
    mem::PageCatalogue pages;
    // Each page's controls count toward the workbook-wide control limit, together with the sheets'
    // controls.
    for (const auto& [n, name] : entries) {
        try {
            mem::PageDef def = mem::parsePageDef(pageEntryText(name), name);
            countControls(controlCount(def.controls), "the page in '" + name + "'");
            pages.add(std::move(def));
        } catch (const mem::PageDefError& e) {
            fail("the page in '" + name + "' cannot be read (" + e.what() + ")");
        }
    }
    return pages;
}

}  // namespace

// Returns a per-user folder under the system temporary directory (or /tmp when that cannot be
// found), created with owner-only permissions if it is missing.
std::string defaultPictureFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // The user id in the name keeps users from sharing one folder.
    const fs::path dir = base / ("kestrabel-pictures-" + std::to_string(static_cast<unsigned long>(getuid())));
    ::mkdir(dir.c_str(), 0700);
    struct stat st;
    // Someone else's folder, or a link planted in its place, is not used.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        raise(err::Application, "", "The picture folder '" + dir.string() + "' is not safe to use.");
    return dir.string();
}

std::unique_ptr<MemWorkbook> readXlsx(const std::string& path, host::Application& app, mem::EventBus& bus,
                                      const XlsxReadOptions& options) {
    // The reader lives only for this call; the returned workbook keeps no reference to it.
    Reader reader(path, options);
    return reader.run(app, bus);
}

void registerXlsxLoader(mem::MemApplication& app) {
    // Both extensions use the same loader with default options, apart from read-only.
    for (const char* ext : {".xlsx", ".xlsm"}) {
        app.setLoader(ext, [](mem::MemApplication& a, mem::EventBus& bus, const std::string& p, bool readOnly) {
            XlsxReadOptions o;
            o.readOnly = readOnly;
            return readXlsx(p, a, bus, o);
        });
    }
}

}  // namespace kb::files
