/*
 * Saves an in-memory workbook as an xlsx package in two passes. First, libxlsxwriter writes the
 * sheets, cells, formats, merges and row heights to a temporary file. Then every part of that zip
 * is read into memory, and pugixml patches the parts the library cannot express: numbers and
 * errors, very hidden state, print areas, page setup, column widths, drawings and pictures.
 * Writer::run drives the whole save, and the patch steps depend on the order in which the library
 * wrote its output. Long format texts and the quote-prefix mark pass through the library under
 * substitute values that patchStyles turns back into the real ones.
 */
#include "files/xlsx_write.h"

#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/error.h"
#include "core/replacement_file.h"
#include "files/column_width.h"
#include "files/xlsx_common.h"
#include "mem/utf8.h"

namespace kb::files {

namespace fs = std::filesystem;
using mem::CellFormat;
using mem::MemSheet;
using mem::MemWorkbook;

namespace {

constexpr const char* kRelDrawing = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";
constexpr const char* kRelImage = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
constexpr const char* kRelsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
// Picture files larger than this (64 MiB) are not embedded; the shape is written as a plain
// rectangle instead.
constexpr std::uint64_t kMaxPictureBytes = std::uint64_t{64} << 20;

// Element order of a worksheet and of a workbook, for inserting elements.
const std::vector<std::string_view> kWorksheetOrder = {
    "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr", "sheetProtection",
    "protectedRanges", "scenarios", "autoFilter", "sortState", "dataConsolidate", "customSheetViews", "mergeCells",
    "phoneticPr", "conditionalFormatting", "dataValidations", "hyperlinks", "printOptions", "pageMargins",
    "pageSetup", "headerFooter", "rowBreaks", "colBreaks", "customProperties", "cellWatches", "ignoredErrors",
    "smartTags", "drawing", "legacyDrawing", "legacyDrawingHF", "drawingHF", "picture", "oleObjects", "controls",
    "webPublishItems", "tableParts", "extLst"};
const std::vector<std::string_view> kWorkbookOrder = {
    "fileVersion", "fileSharing", "workbookPr", "workbookProtection", "bookViews", "sheets", "functionGroups",
    "externalReferences", "definedNames", "calcPr", "oleSize", "customWorkbookViews", "pivotCaches", "smartTagPr",
    "smartTagTypes", "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"};

// Returns the position of name in order, and order.size() for a name that is not listed, so
// unknown elements rank after every listed one. For example, "cols" in kWorksheetOrder gives 4 and
// an unlisted name gives 39.
std::size_t rankOf(std::string_view name, const std::vector<std::string_view>& order) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == name) return i;
    return order.size();
}

// A new element placed where the order puts it.
pugi::xml_node placeElement(pugi::xml_node parent, const char* name, const std::vector<std::string_view>& order) {
    // The new element goes before the first element child that ranks strictly later. A same-named
    // or earlier sibling therefore stays in front of it. For example, placing "pageMargins" (rank
    // 20) into a sheet holding sheetData (5) and drawing (29) inserts it just before drawing.
    // Children are ranked by the localName of their name.
    const std::size_t rank = rankOf(name, order);
    for (pugi::xml_node c : parent.children())
        if (c.type() == pugi::node_element && rankOf(localName(c.name()), order) > rank)
            return parent.insert_child_before(name, c);
    return parent.append_child(name);
}

pugi::xml_node ensureElement(pugi::xml_node parent, const char* name, const std::vector<std::string_view>& order) {
    // An existing child is reused, so repeated calls never create a second element of that name.
    if (pugi::xml_node n = child(parent, name)) return n;
    return placeElement(parent, name, order);
}

// Loops until child finds no more, so every child of that name is removed, not just the first.
void removeElements(pugi::xml_node parent, std::string_view name) {
    while (pugi::xml_node n = child(parent, name)) parent.remove_child(n);
}

// Overwrites an existing attribute instead of appending a duplicate, which pugixml would otherwise
// allow.
void setAttr(pugi::xml_node n, const char* name, const std::string& value) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) a = n.append_attribute(name);
    a.set_value(value.c_str());
}

// The document's text, appended straight to a string.
class StringWriter : public pugi::xml_writer {
public:
    // Keeps only a reference, so the target string must outlive the writer.
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, std::size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

std::string saveXml(const pugi::xml_document& doc) {
    std::string text;
    StringWriter writer(text);
    // format_raw adds no indentation or line breaks, so text nodes come back exactly as they were
    // parsed.
    doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return text;
}

void loadXml(pugi::xml_document& doc, const std::string& text, const std::string& part, const std::string& path) {
    // parse_declaration keeps each part's XML declaration through the round trip.
    // parse_ws_pcdata_single keeps a text node made only of whitespace when it is an element's
    // sole child, so cell or shape text such as a single space survives. A parse failure aborts
    // the save and names the part.
    if (!doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single))
        raise(err::Application, "", "Cannot save '" + path + "': the part '" + part + "' came out malformed.");
}

// Always quotes the name and doubles each apostrophe inside it, e.g. Q1's becomes 'Q1''s', so the
// result can prefix a range in a defined-name formula.
std::string quoteSheetName(const std::string& name) {
    std::string out = "'";
    for (char c : name) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// The file a workbook is first written to by the library; removed at the
// end.  Its name holds the writer's process id ("kestrabel-save-PID-XXXXXX"),
// so that the files of a process that died while writing can be told from
// those another runner is writing now: each write first removes only the
// former.
class TempFile {
public:
    // Clears orphaned save files of dead processes before making its own. An empty path_ marks
    // failure, and run checks for it. The descriptor is closed at once because the library opens
    // the file again by name.
    TempFile() {
        std::error_code ec;
        fs::path dir = fs::temp_directory_path(ec);
        // If the system temp directory cannot be found, /tmp is used.
        if (ec) dir = "/tmp";
        RemoveOrphanedSaveFiles(dir.string());
        path_ = (dir / (std::string(kSaveFilePrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
        int fd = mkstemp(path_.data());
        if (fd < 0) path_.clear();
        else ::close(fd);
    }
    // Runs on every exit from run, including the exceptions thrown by fail, so the temporary file
    // never stays behind.
    ~TempFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    // Copying is deleted so that only one object ever unlinks the path.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

// Only names shaped as prefix, decimal process id, then a dash qualify, e.g. prefix +
// "1234-ab12cd" gives the id 1234. Directory errors end the scan quietly, and a file that cannot
// be removed is skipped.
void RemoveOrphanedSaveFiles(const std::string& folder) {
    std::error_code ec;
    const std::string prefix = kSaveFilePrefix;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::size_t dash = name.find('-', prefix.size());
        // Rejects names with no dash after the prefix, and names with an empty id where the dash
        // follows the prefix at once.
        if (dash == std::string::npos || dash == prefix.size()) continue;
        const std::string digits = name.substr(prefix.size(), dash - prefix.size());
        // At most nine digits, so std::stoll cannot overflow and only plain digit runs reach
        // ProcessGone.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        // Gone: no such process.  A process of another user lives.
        if (ProcessGone(std::stoll(digits))) {
            std::error_code removeEc;
            fs::remove(it->path(), removeEc);
        }
    }
}

namespace {

// One embedded image: its path inside the package, and the extension that selects its Default
// content type.
struct Picture {
    std::string part;  // "xl/media/image1.png"
    std::string ext;   // "png"
};

// Writer handles one save. run must be called exactly once, since the parts, formats and counters
// collected along the way are never reset.
class Writer {
public:
    // sheets_ fixes the sheet order. The library's sheet order, the workbook patch and the
    // localSheetId of print areas all index into it.
    Writer(const MemWorkbook& wb, const std::string& path) : wb_(wb), path_(path), sheets_(wb.sheets()) {}
    void run();

private:
    // Never returns. Every failure message has the form "Cannot save '<path>': <why>." and ends
    // the save, and TempFile's destructor then removes the temporary file.
    [[noreturn]] void fail(const std::string& why) const {
        raise(err::Application, "", "Cannot save '" + path_ + "': " + why + ".");
    }
    void generate(const std::string& file);
    lxw_format* formatFor(lxw_workbook* book, const CellFormat& f);
    std::string placeholder(const std::string& real);

    std::string& part(const std::string& name);
    bool hasPart(const std::string& name) const { return index_.count(name) > 0; }
    void addPart(const std::string& name, std::string data);

    void patchWorkbook(const std::string& bookPart);
    void patchStyles(const std::string& stylesPart);
    void patchSheet(const MemSheet& sheet, const std::string& sheetPart);
    std::string drawingFor(const MemSheet& sheet, const std::string& drawingPart);
    std::optional<Picture> embed(const std::string& file);
    void addPages();
    void patchContentTypes();

    const MemWorkbook& wb_;
    std::string path_;
    std::vector<MemSheet*> sheets_;
    // Maps the key built by formatFor to the library format, so equal cell formats share one style
    // record.
    std::map<std::string, lxw_format*> formats_;
    std::map<std::string, std::string> placeholders_;  // stand-in -> real text
    // Package parts in insertion order, as name and bytes; writeZip writes them in this order.
    // index_ maps each name to its position in parts_.
    std::vector<std::pair<std::string, std::string>> parts_;
    std::map<std::string, std::size_t> index_;
    std::map<std::string, Picture> media_;  // file bytes -> part
    std::set<std::string> defaults_;         // extensions needing a Default content type
    // Each drawing part added here gets an Override content type in patchContentTypes.
    std::vector<std::string> drawings_;      // drawing parts added
    // Drawing and image numbers count across the whole workbook, starting at 1, so part names
    // never collide between sheets.
    int nextDrawing_ = 1;
    int nextImage_ = 1;
};

// ---- the library's part ------------------------------------------------------------
std::string Writer::placeholder(const std::string& real) {
    // The library keeps format texts of up to 127 bytes; longer ones travel
    // under a stand-in that the styles part gets back.
    if (real.size() < 120) return real;
    // The same long text always gets the same substitute name, so patchStyles can map each
    // substitute back to exactly one text.
    for (const auto& [stand, r] : placeholders_)
        if (r == real) return stand;
    // Names are numbered by how many exist, e.g. the second distinct long text becomes
    // "kestrabel-long-text-2".
    std::string stand = "kestrabel-long-text-" + std::to_string(placeholders_.size() + 1);
    placeholders_[stand] = real;
    return stand;
}

lxw_format* Writer::formatFor(lxw_workbook* book, const CellFormat& f) {
    // The key joins every field that formatFor turns into a style. Booleans stream as 0 or 1, so a
    // bold-only format starts "100|".
    std::ostringstream key;
    key << f.bold << f.italic << f.underline << '|' << f.fontColor << '|' << shortestText(f.fontSize) << '|'
        << f.fontName << '|' << f.interiorColor << '|' << f.numberFormat << '|' << f.horizontalAlignment << '|'
        << f.wrapText << '|' << int(f.borders) << '|' << f.quotePrefix;
    auto it = formats_.find(key.str());
    if (it != formats_.end()) return it->second;
    // The format belongs to book and lives until workbook_close. The pointer is cached per key and
    // only used while this workbook is open.
    lxw_format* x = workbook_add_format(book);
    if (f.bold) format_set_bold(x);
    if (f.italic) format_set_italic(x);
    if (f.underline) format_set_underline(x, LXW_UNDERLINE_SINGLE);
    // A converted font color of 0 leaves the font color unset, so the library's default color
    // applies.
    if ((toRrggbb(f.fontColor)) != 0) format_set_font_color(x, toRrggbb(f.fontColor));
    if (f.fontSize != mem::kDefaultFontSize) format_set_font_size(x, f.fontSize);
    if (f.fontName != mem::kDefaultFontName) format_set_font_name(x, placeholder(f.fontName).c_str());
    if (f.interiorColor != mem::kNoFill) {
        const std::uint32_t c = toRrggbb(f.interiorColor);
        format_set_pattern(x, LXW_PATTERN_SOLID);
        // The library reads a zero color as unset, so a black fill is passed as LXW_COLOR_BLACK.
        format_set_bg_color(x, c == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : c);
    }
    // "General" is left unset so the library's default number format is used.
    if (f.numberFormat != "General") format_set_num_format(x, placeholder(f.numberFormat).c_str());
    // Host alignment values map to library alignments. Any other value sets no alignment and keeps
    // the default.
    switch (f.horizontalAlignment) {
        case host::xlHAlignLeft: format_set_align(x, LXW_ALIGN_LEFT); break;
        case host::xlHAlignCenter: format_set_align(x, LXW_ALIGN_CENTER); break;
        case host::xlHAlignRight: format_set_align(x, LXW_ALIGN_RIGHT); break;
        case 5: format_set_align(x, LXW_ALIGN_FILL); break;
        case -4130: format_set_align(x, LXW_ALIGN_JUSTIFY); break;
        case 7: format_set_align(x, LXW_ALIGN_CENTER_ACROSS); break;
        case -4117: format_set_align(x, LXW_ALIGN_DISTRIBUTED); break;
        default: break;
    }
    if (f.wrapText) format_set_text_wrap(x);
    if (f.borders & mem::kBorderLeft) format_set_left(x, LXW_BORDER_THIN);
    if (f.borders & mem::kBorderTop) format_set_top(x, LXW_BORDER_THIN);
    if (f.borders & mem::kBorderRight) format_set_right(x, LXW_BORDER_THIN);
    if (f.borders & mem::kBorderBottom) format_set_bottom(x, LXW_BORDER_THIN);
    // The library cannot write the quote-prefix mark: the cell-protection
    // "hidden" flag (which the host does not use) marks these formats, and
    // the styles part turns it into quotePrefix afterwards.
    if (f.quotePrefix) format_set_hidden(x);
    formats_.emplace(key.str(), x);
    return x;
}

void Writer::generate(const std::string& file) {
    lxw_workbook* book = workbook_new(file.c_str());
    if (!book) fail("a temporary file cannot be written");
    // Frees the workbook if fail throws before workbook_close is reached.
    struct Guard {
        lxw_workbook* b;
        ~Guard() {
            if (b) lxw_workbook_free(b);
        }
    } guard{book};

    lxw_worksheet* activeWs = nullptr;
    for (const MemSheet* sheet : sheets_) {
        lxw_worksheet* ws = workbook_add_worksheet(book, sheet->name().c_str());
        if (!ws) fail("the sheet name '" + sheet->name() + "' cannot be written");
        // Sheets are compared by pointer, so only the exact active sheet object is activated.
        if (sheet == wb_.activeMemSheet()) activeWs = ws;
        if (!sheet->codeName().empty() && worksheet_set_vba_name(ws, sheet->codeName().c_str()) != LXW_NO_ERROR)
            fail("the code name '" + sheet->codeName() + "' cannot be written");
        // Every non-visible state is written as hidden here. patchWorkbook later turns very hidden
        // sheets into state="veryHidden".
        if (sheet->visible() != host::xlSheetVisible) worksheet_hide(ws);
        const mem::SheetContent& c = sheet->content();
        // Area coordinates are 1-based and the library's are 0-based, e.g. A1:B2 becomes rows 0 to
        // 1 and columns 0 to 1. Single-cell areas are skipped.
        for (const mem::Area& a : c.merges) {
            if (a.isCell()) continue;
            if (worksheet_merge_range(ws, static_cast<lxw_row_t>(a.top - 1), static_cast<lxw_col_t>(a.left - 1),
                                      static_cast<lxw_row_t>(a.bottom - 1), static_cast<lxw_col_t>(a.right - 1), "",
                                      nullptr) != LXW_NO_ERROR)
                fail("the merged area " + mem::formatArea(a) + " of the sheet '" + sheet->name() + "' cannot be written");
        }
        // Sets only the height, with no row format. patchSheet rewrites ht from the same map
        // afterwards.
        for (const auto& [row, h] : c.rowHeights)
            if (worksheet_set_row(ws, static_cast<lxw_row_t>(row - 1), h, nullptr) != LXW_NO_ERROR)
                fail("the height of row " + std::to_string(row) + " of the sheet '" + sheet->name() + "' cannot be written");
        for (const auto& [key, cell] : c.cells) {
            const lxw_row_t r = static_cast<lxw_row_t>(key.first - 1);
            const lxw_col_t col = static_cast<lxw_col_t>(key.second - 1);
            // Cells without a format are written with a null format, so the library's default
            // style applies.
            lxw_format* fmt = cell.format ? formatFor(book, *cell.format) : nullptr;
            const Variant& v = cell.value;
            lxw_error e = LXW_NO_ERROR;
            // An empty string writes no text. Such a cell only appears when it has a format,
            // through the blank branch.
            if (v.isString() && !v.stringValue().empty()) {
                // Invalid UTF-8 is replaced first, and protectEscapes is applied to the repaired
                // text.
                e = worksheet_write_string(ws, r, col, protectEscapes(mem::replaceInvalidUtf8(v.stringValue())).c_str(), fmt);
            } else if (v.isBoolean()) {
                e = worksheet_write_boolean(ws, r, col, v.boolValue() ? 1 : 0, fmt);
            } else if (v.isNumber() || v.isError()) {
                // The number's text, and errors, are set right in the sheet
                // part (patchSheet): the library only places the cell.
                e = worksheet_write_number(ws, r, col, 0, fmt);
            } else if (fmt) {
                e = worksheet_write_blank(ws, r, col, fmt);
            }
            if (e != LXW_NO_ERROR)
                fail("the cell " + mem::cellName(key.first, key.second) + " of the sheet '" + sheet->name() +
                     "' cannot be written (" + lxw_strerror(e) + ")");
        }
    }
    if (activeWs) worksheet_activate(activeWs);
    // workbook_close frees the workbook whether or not it succeeds, so the guard is cleared first
    // to prevent a second free.
    guard.b = nullptr;
    lxw_error e = workbook_close(book);
    if (e != LXW_NO_ERROR) fail(std::string("the workbook cannot be written (") + lxw_strerror(e) + ")");
}

// ---- the package ------------------------------------------------------------------------
std::string& Writer::part(const std::string& name) {
    // Returns a reference into parts_. It should be used right away, because an addPart that
    // appends a part may reallocate the vector.
    auto it = index_.find(name);
    if (it == index_.end()) fail("the part '" + name + "' is missing");
    return parts_[it->second].second;
}

// Replaces the data of an existing part in place and keeps its position. For example, a sheet
// relationships part the library already wrote is overwritten with the extended version.
void Writer::addPart(const std::string& name, std::string data) {
    auto it = index_.find(name);
    if (it != index_.end()) {
        parts_[it->second].second = std::move(data);
        return;
    }
    index_[name] = parts_.size();
    parts_.emplace_back(name, std::move(data));
}

void Writer::run() {
    // A workbook with no sheets is refused before any file is made.
    if (sheets_.empty()) fail("the workbook has no sheet");
    TempFile tmp;
    if (tmp.path().empty()) fail("a temporary file cannot be made");
    generate(tmp.path());

    // The archive is the library's output that was just written, so its limits are set high enough
    // never to reject it.
    ArchiveLimits own;
    own.maxEntries = std::size_t{1} << 30;
    own.maxEntryBytes = own.maxTotalBytes = std::uint64_t{1} << 62;
    own.maxRatio = 1e12;
    ZipArchive zip(tmp.path(), own);
    // Every entry is copied into memory. Later patches edit these copies, and the temporary zip is
    // not touched again.
    for (const std::string& name : zip.names()) addPart(name, zip.read(name));

    std::string bookPart, stylesPart;
    // The package-level relationships (folder "") point to the workbook part, and the workbook's
    // relationships point to the styles part.
    for (const auto& r : readRelationships(zip, ""))
        if (relIs(r, "officeDocument")) bookPart = r.target;
    if (bookPart.empty()) fail("the library wrote no workbook part");
    for (const auto& r : readRelationships(zip, bookPart))
        if (relIs(r, "styles")) stylesPart = r.target;

    // Maps relationship ids to targets, so each sheet element's r:id resolves to its sheet part in
    // the workbook's sheet order.
    std::map<std::string, std::string> byId;
    for (const auto& r : readRelationships(zip, bookPart)) byId[r.id] = r.target;
    std::vector<std::string> sheetParts;
    {
        pugi::xml_document doc;
        loadXml(doc, part(bookPart), bookPart, path_);
        for (pugi::xml_node s : child(child(doc, "workbook"), "sheets").children())
            if (isElement(s, "sheet")) sheetParts.push_back(byId[prefixedAttribute(s, "id").value()]);
    }
    // patchWorkbook and the loop below pair library sheets with sheets_ by position, so the counts
    // must match.
    if (sheetParts.size() != sheets_.size()) fail("the library wrote the sheets differently");

    patchWorkbook(bookPart);
    // A missing styles part is skipped rather than treated as an error.
    if (!stylesPart.empty()) patchStyles(stylesPart);
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        patchSheet(*sheets_[i], sheetParts[i]);
        std::string controls;
        try {
            controls = sheetControlsText(*sheets_[i]);
        } catch (const HostError& e) {
            // A HostError from building the controls text becomes a save failure carrying the same
            // description.
            fail(e.description());
        }
        if (!controls.empty()) {
            addPart(controlsPartFor(sheetParts[i]), std::move(controls));
            // The controls part needs a Default content type for its extension, which
            // patchContentTypes adds.
            defaults_.insert("txt");
        }
    }
    // Pages and content types come last, because patchContentTypes needs the complete defaults_
    // and drawings_ gathered by the sheet patches.
    addPages();
    patchContentTypes();
    writeZip(path_, parts_);
}

void Writer::patchWorkbook(const std::string& bookPart) {
    pugi::xml_document doc;
    loadXml(doc, part(bookPart), bookPart, path_);
    pugi::xml_node wb = child(doc, "workbook");
    std::size_t i = 0;
    // Counts only sheet elements, in the same order that run checked against sheets_.
    for (pugi::xml_node s : child(wb, "sheets").children()) {
        if (!isElement(s, "sheet")) continue;
        const MemSheet& sheet = *sheets_[i++];
        if (sheet.visible() == host::xlSheetVeryHidden) setAttr(s, "state", "veryHidden");
    }
    // Any defined names the library wrote are dropped. The element is rebuilt only if some sheet
    // has a print area.
    removeElements(wb, "definedNames");
    pugi::xml_node names;
    for (std::size_t k = 0; k < sheets_.size(); ++k) {
        const std::string& area = sheets_[k]->memPageSetup().settings().printArea;
        if (area.empty()) continue;
        if (!names) names = placeElement(wb, "definedNames", kWorkbookOrder);
        std::string formula;
        std::size_t start = 0;
        // Splits the print area on commas and prefixes each range with the quoted sheet name. For
        // example, sheet Data with "$A$1:$B$2,$D$1:$D$4" gives 'Data'!$A$1:$B$2,'Data'!$D$1:$D$4.
        while (start <= area.size()) {
            std::size_t end = area.find(',', start);
            if (end == std::string::npos) end = area.size();
            formula += (formula.empty() ? "" : ",") + quoteSheetName(sheets_[k]->name()) + "!" +
                       area.substr(start, end - start);
            start = end + 1;
        }
        pugi::xml_node n = names.append_child("definedName");
        n.append_attribute("name").set_value("_xlnm.Print_Area");
        // localSheetId is the zero-based position of the sheet in sheets_.
        n.append_attribute("localSheetId").set_value(std::to_string(k).c_str());
        n.text().set(formula.c_str());
    }
    part(bookPart) = saveXml(doc);
}

void Writer::patchStyles(const std::string& stylesPart) {
    pugi::xml_document doc;
    loadXml(doc, part(stylesPart), stylesPart, path_);
    pugi::xml_node ss = child(doc, "styleSheet");
    // Only formats marked by formatFor carry hidden="1", so each such xf loses its protection
    // element and applyProtection and gains quotePrefix="1".
    for (pugi::xml_node xf : child(ss, "cellXfs").children()) {
        if (!isElement(xf, "xf")) continue;
        pugi::xml_node prot = child(xf, "protection");
        if (!prot || std::string_view(prot.attribute("hidden").value()) != "1") continue;
        xf.remove_child(prot);
        xf.remove_attribute("applyProtection");
        setAttr(xf, "quotePrefix", "1");
    }
    // Substitute names are restored where the library stored them: formatCode in numFmts and the
    // name val of each font.
    if (!placeholders_.empty()) {
        for (pugi::xml_node n : child(ss, "numFmts").children()) {
            auto it = placeholders_.find(n.attribute("formatCode").value());
            if (it != placeholders_.end()) setAttr(n, "formatCode", it->second);
        }
        for (pugi::xml_node f : child(ss, "fonts").children()) {
            pugi::xml_node nm = child(f, "name");
            auto it = placeholders_.find(nm.attribute("val").value());
            if (nm && it != placeholders_.end()) setAttr(nm, "val", it->second);
        }
    }
    part(stylesPart) = saveXml(doc);
}

void Writer::patchSheet(const MemSheet& sheet, const std::string& sheetPart) {
    pugi::xml_document doc;
    loadXml(doc, part(sheetPart), sheetPart, path_);
    pugi::xml_node ws = child(doc, "worksheet");
    const mem::SheetContent& c = sheet.content();
    const mem::PageSettings& p = sheet.memPageSetup().settings();
    // A Boolean zoom means fit-to-pages. It sets fitToPage in sheetPr, and no scale is written
    // further down.
    const bool zoomOff = p.zoom.isBoolean();

    if (zoomOff) {
        pugi::xml_node pr = ensureElement(ws, "sheetPr", kWorksheetOrder);
        pugi::xml_node setup = child(pr, "pageSetUpPr");
        // Reuses an existing pageSetUpPr, so only one ever exists.
        if (!setup) setup = pr.append_child("pageSetUpPr");
        setAttr(setup, "fitToPage", "1");
    }

    pugi::xml_node fmt = ensureElement(ws, "sheetFormatPr", kWorksheetOrder);
    setAttr(fmt, "defaultRowHeight", shortestText(c.defaultRowHeight));
    // customHeight is set only when the default row height differs from the host default, and is
    // removed otherwise.
    if (c.defaultRowHeight != mem::kDefaultRowHeight)
        setAttr(fmt, "customHeight", "1");
    else
        fmt.remove_attribute("customHeight");
    if (c.defaultColumnWidth != mem::kDefaultColumnWidth)
        setAttr(fmt, "defaultColWidth", shortestText(fileColumnWidth(c.defaultColumnWidth)));

    // The library's column records are replaced by one col element per stored width, with min
    // equal to max.
    removeElements(ws, "cols");
    if (!c.columnWidths.empty()) {
        pugi::xml_node cols = placeElement(ws, "cols", kWorksheetOrder);
        for (const auto& [col, w] : c.columnWidths) {
            pugi::xml_node n = cols.append_child("col");
            setAttr(n, "min", std::to_string(col));
            setAttr(n, "max", std::to_string(col));
            setAttr(n, "width", shortestText(fileColumnWidth(w)));
            setAttr(n, "customWidth", "1");
        }
    }

    // The library writes the cells in the order they are stored (row, then
    // column): each cell is found by walking the stored cells alongside.
    auto stored = c.cells.begin();
    const auto storedEnd = c.cells.end();
    // Keeps a cursor into the stored cells. Lookups in row-then-column order only step forward, so
    // a whole sheet costs one pass. A key before the cursor, or an exhausted cursor, restarts from
    // lower_bound.
    auto findStored = [&](std::int32_t rr, std::int32_t cc) -> const mem::Cell* {
        const mem::CellKey key{rr, cc};
        if (stored == storedEnd || key < stored->first) stored = c.cells.lower_bound(key);
        while (stored != storedEnd && stored->first < key) ++stored;
        return stored != storedEnd && stored->first == key ? &stored->second : nullptr;
    };
    for (pugi::xml_node row : child(ws, "sheetData").children()) {
        if (!isElement(row, "row")) continue;
        // Rows with a stored height get ht and customHeight. All other rows lose both, so the
        // stored heights are the only source.
        const std::int32_t r = std::atoi(row.attribute("r").value());
        if (auto it = c.rowHeights.find(r); it != c.rowHeights.end()) {
            setAttr(row, "ht", shortestText(it->second));
            setAttr(row, "customHeight", "1");
        } else {
            row.remove_attribute("ht");
            row.remove_attribute("customHeight");
        }
        for (pugi::xml_node cell : row.children()) {
            if (!isElement(cell, "c")) continue;
            std::int32_t rr = 0, cc = 0;
            // Cells whose reference does not parse, or that have no stored cell, are left as the
            // library wrote them.
            if (!mem::parseCell(cell.attribute("r").value(), rr, cc)) continue;
            const mem::Cell* mc = findStored(rr, cc);
            if (!mc) continue;
            const Variant& v = mc->value;
            // Non-finite numbers such as NaN or infinity are written as an error cell with code
            // 2036 instead of a number.
            const bool bad = v.isNumber() && !std::isfinite(v.numberValue());
            if (v.isError() || bad) {
                setAttr(cell, "t", "e");
                pugi::xml_node vn = child(cell, "v");
                if (!vn) vn = cell.append_child("v");
                vn.text().set(errorName(bad ? 2036 : v.errorCode()).c_str());
            } else if (v.isNumber()) {
                pugi::xml_node vn = child(cell, "v");
                if (!vn) vn = cell.append_child("v");
                // Replaces the 0 that generate wrote with the number's shortest text.
                vn.text().set(shortestText(v.numberValue()).c_str());
            }
        }
    }

    // The library's print options, margins and page setup are removed and rebuilt from the sheet's
    // page settings.
    removeElements(ws, "printOptions");
    removeElements(ws, "pageMargins");
    removeElements(ws, "pageSetup");
    if (p.centerHorizontally || p.centerVertically || p.printGridlines) {
        pugi::xml_node po = placeElement(ws, "printOptions", kWorksheetOrder);
        if (p.centerHorizontally) setAttr(po, "horizontalCentered", "1");
        if (p.centerVertically) setAttr(po, "verticalCentered", "1");
        if (p.printGridlines) setAttr(po, "gridLines", "1");
    }
    pugi::xml_node pm = placeElement(ws, "pageMargins", kWorksheetOrder);
    const char* sides[4] = {"left", "right", "top", "bottom"};
    // Margins are stored in points and written in inches: 54 points gives 0.75. p.margins is read
    // in the order left, right, top, bottom.
    for (int i = 0; i < 4; ++i) setAttr(pm, sides[i], shortestText(p.margins[i] / 72));
    setAttr(pm, "header", "0.3");
    setAttr(pm, "footer", "0.3");
    pugi::xml_node ps = placeElement(ws, "pageSetup", kWorksheetOrder);
    setAttr(ps, "paperSize", std::to_string(p.paperSize));
    if (!zoomOff) {
        // A numeric zoom is truncated to an integer, and a scale of 100 is omitted.
        const std::int32_t scale = p.zoom.isNumber() ? static_cast<std::int32_t>(p.zoom.numberValue()) : 100;
        if (scale != 100) setAttr(ps, "scale", std::to_string(scale));
    }
    auto fit = [&](const char* attr, const Variant& v) {
        // A Boolean value gives 0, and a count of 1 is left out of the part.
        const std::int32_t n = v.isBoolean() ? 0 : static_cast<std::int32_t>(v.numberValue());
        if (n != 1) setAttr(ps, attr, std::to_string(n));
    };
    fit("fitToWidth", p.fitToPagesWide);
    fit("fitToHeight", p.fitToPagesTall);
    // Only the value 2 gives landscape; every other value gives portrait.
    setAttr(ps, "orientation", p.orientation == 2 ? "landscape" : "portrait");

    if (!sheet.shapes().empty()) {
        // The drawing part is named by the workbook-wide counter and its content type is recorded
        // through drawings_.
        const std::string drawingPart = "xl/drawings/drawing" + std::to_string(nextDrawing_++) + ".xml";
        addPart(drawingPart, drawingFor(sheet, drawingPart));
        drawings_.push_back(drawingPart);
        // The sheet's relationships: the library's, if any, plus the drawing.
        const std::string relsPart = relsPartOf(sheetPart);
        pugi::xml_document rels;
        if (hasPart(relsPart)) {
            loadXml(rels, part(relsPart), relsPart, path_);
        } else {
            pugi::xml_node decl = rels.append_child(pugi::node_declaration);
            decl.append_attribute("version") = "1.0";
            decl.append_attribute("encoding") = "UTF-8";
            decl.append_attribute("standalone") = "yes";
            rels.append_child("Relationships").append_attribute("xmlns") = kRelsNs;
        }
        pugi::xml_node root = child(rels, "Relationships");
        std::set<std::string> ids;
        for (pugi::xml_node r : root.children()) ids.insert(r.attribute("Id").value());
        std::string id;
        // Picks the lowest rIdN that is not already used, e.g. rId3 when rId1 and rId2 exist.
        for (int k = 1; id.empty() || ids.count(id); ++k) id = "rId" + std::to_string(k);
        pugi::xml_node r = root.append_child("Relationship");
        r.append_attribute("Id") = id.c_str();
        r.append_attribute("Type") = kRelDrawing;
        r.append_attribute("Target") = relativeTarget(sheetPart, drawingPart).c_str();
        addPart(relsPart, saveXml(rels));
        pugi::xml_node d = placeElement(ws, "drawing", kWorksheetOrder);
        d.append_attribute("r:id") = id.c_str();
    }
    part(sheetPart) = saveXml(doc);
}

std::optional<Picture> Writer::embed(const std::string& file) {
    if (file.empty()) return std::nullopt;
    std::error_code ec;
    // Empty paths, non-regular files, files over the size limit and any stat error all give
    // nullopt, and drawingFor then draws a plain rectangle.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxPictureBytes || ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::string ext;
    // Only PNG, JPEG and GIF are recognised, by their leading signature bytes. Any other content
    // is not embedded.
    if (n >= 8 && std::memcmp(b, png, 8) == 0) ext = "png";
    else if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) ext = "jpeg";
    else if (n >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0)) ext = "gif";
    else return std::nullopt;
    // Images are deduplicated by their full byte content, so the same picture used twice shares
    // one media part.
    auto it = media_.find(bytes);
    if (it != media_.end()) return it->second;
    Picture pic{"xl/media/image" + std::to_string(nextImage_++) + "." + ext, ext};
    addPart(pic.part, bytes);
    defaults_.insert(ext);
    media_.emplace(std::move(bytes), pic);
    return pic;
}

std::string Writer::drawingFor(const MemSheet& sheet, const std::string& drawingPart) {
    // Converts points to EMU, rounded to the nearest integer. Non-finite values become 0, and
    // width and height are first clamped to at least 0.
    auto emu = [](double points) { return std::to_string(std::llround(std::isfinite(points) ? points * kEmuPerPoint : 0)); };
    std::string x =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"" + std::string(kRelsNs) + "\">";
    // Shape ids start at 2 and rise by one per shape within this drawing.
    int id = 2;
    int rel = 1;
    // Each distinct media part gets one relationship in this drawing, numbered rId1, rId2 and so
    // on, even if several shapes use it.
    std::map<std::string, std::string> relOf;  // media part -> rId
    for (const auto& s : sheet.shapes()) {
        const std::string off = "<a:off x=\"" + emu(s->left) + "\" y=\"" + emu(s->top) + "\"/>";
        const std::string ext = "<a:ext cx=\"" + emu(std::max(0.0, s->width)) + "\" cy=\"" + emu(std::max(0.0, s->height)) + "\"/>";
        x += "<xdr:absoluteAnchor><xdr:pos x=\"" + emu(s->left) + "\" y=\"" + emu(s->top) + "\"/><xdr:ext cx=\"" +
             emu(std::max(0.0, s->width)) + "\" cy=\"" + emu(std::max(0.0, s->height)) + "\"/>";
        const std::string cNvPr = "<xdr:cNvPr id=\"" + std::to_string(id++) + "\" name=\"" + xmlEscape(s->name(), true) + "\"/>";
        std::optional<Picture> pic;
        if (s->kind() == mem::ShapeKind::Picture) pic = embed(s->picturePath());
        if (pic) {
            auto r = relOf.find(pic->part);
            if (r == relOf.end()) {
                r = relOf.emplace(pic->part, "rId" + std::to_string(rel++)).first;
                rels += "<Relationship Id=\"" + r->second + "\" Type=\"" + kRelImage + "\" Target=\"" +
                        xmlEscape(relativeTarget(drawingPart, pic->part), true) + "\"/>";
            }
            x += "<xdr:pic><xdr:nvPicPr>" + cNvPr +
                 "<xdr:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></xdr:cNvPicPr></xdr:nvPicPr>"
                 "<xdr:blipFill><a:blip r:embed=\"" + r->second + "\"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill>"
                 "<xdr:spPr><a:xfrm>" + off + ext + "</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr>"
                 "</xdr:pic>";
        } else {
            // Non-picture shapes, including pictures that could not be embedded, become rectangles
            // with a theme fill and outline.
            const bool box = s->kind() == mem::ShapeKind::TextBox;
            x += "<xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr>" + cNvPr + (box ? "<xdr:cNvSpPr txBox=\"1\"/>" : "<xdr:cNvSpPr/>") +
                 "</xdr:nvSpPr><xdr:spPr><a:xfrm>" + off + ext +
                 "</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>"
                 "<a:solidFill><a:schemeClr val=\"lt1\"/></a:solidFill>"
                 "<a:ln w=\"9525\" cmpd=\"sng\"><a:solidFill><a:schemeClr val=\"lt1\"><a:shade val=\"50000\"/></a:schemeClr></a:solidFill></a:ln>"
                 "</xdr:spPr>";
            // Text boxes always get a text body, even with empty text, which gives a single empty
            // paragraph. Other shapes get one only when they have text.
            if (box || !s->text().empty()) {
                x += "<xdr:txBody><a:bodyPr vertOverflow=\"clip\" horzOverflow=\"clip\" wrap=\"square\" rtlCol=\"0\" anchor=\"t\"/><a:lstStyle/>";
                const std::string& t = s->text();
                std::size_t start = 0;
                // Each newline starts a paragraph, e.g. "a\n\nb" gives three paragraphs with an
                // empty one in the middle. A trailing newline yields a final empty paragraph.
                while (start <= t.size()) {
                    std::size_t end = t.find('\n', start);
                    if (end == std::string::npos) end = t.size();
                    const std::string line = t.substr(start, end - start);
                    if (line.empty())
                        x += "<a:p><a:endParaRPr lang=\"en-US\" sz=\"1100\"/></a:p>";
                    else
                        x += "<a:p><a:r><a:rPr lang=\"en-US\" sz=\"1100\"/><a:t>" + xmlEscape(line) + "</a:t></a:r></a:p>";
                    start = end + 1;
                }
                x += "</xdr:txBody>";
            }
            x += "</xdr:sp>";
        }
        x += "<xdr:clientData/></xdr:absoluteAnchor>";
    }
    x += "</xdr:wsDr>";
    rels += "</Relationships>";
    // The drawing's relationships part is added only when at least one picture was embedded.
    if (rel > 1) addPart(relsPartOf(drawingPart), rels);
    return x;
}

void Writer::addPages() {
    // In the order of the class names, numbered from 1.
    const mem::PageCatalogue& pages = wb_.pages();
    std::size_t n = 0;
    for (const std::string& cls : pages.classNames()) {
        // Each listed class name is expected to have a definition. Page parts are numbered 1, 2
        // and so on in classNames order.
        const mem::PageDef* def = pages.find(cls);
        if (def->text.empty()) fail("the page '" + cls + "' has no definition text");
        addPart(pagePart(++n), def->text);
    }
    // The page parts' extension needs a Default content type, added only when at least one page
    // exists.
    if (n) defaults_.insert("page");
}

void Writer::patchContentTypes() {
    const std::string name = "[Content_Types].xml";
    pugi::xml_document doc;
    loadXml(doc, part(name), name, path_);
    pugi::xml_node types = child(doc, "Types");
    std::set<std::string> have;
    // Existing Default extensions are compared in lower case, so a Default the library already
    // wrote is not duplicated.
    for (pugi::xml_node d : types.children())
        if (isElement(d, "Default")) {
            std::string e = d.attribute("Extension").value();
            for (char& ch : e) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            have.insert(e);
        }
    const std::map<std::string, std::string> known = {
        {"png", "image/png"}, {"jpeg", "image/jpeg"}, {"gif", "image/gif"}, {"txt", "text/plain"}, {"page", "text/plain"}};
    pugi::xml_node firstOverride = child(types, "Override");
    // Every extension in defaults_ comes from this file and is one of the known keys, so known.at
    // finds it. New Defaults go before the first Override, keeping all Defaults ahead of the
    // Overrides.
    for (const std::string& e : defaults_) {
        if (have.count(e)) continue;
        pugi::xml_node d = firstOverride ? types.insert_child_before("Default", firstOverride) : types.append_child("Default");
        d.append_attribute("Extension") = e.c_str();
        d.append_attribute("ContentType") = known.at(e).c_str();
    }
    for (const std::string& d : drawings_) {
        pugi::xml_node o = types.append_child("Override");
        o.append_attribute("PartName") = ("/" + d).c_str();
        o.append_attribute("ContentType") = "application/vnd.openxmlformats-officedocument.drawing+xml";
    }
    std::string lowerPath = path_;
    for (char& ch : lowerPath) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The target name is checked for .xlsm in any letter case. If it matches, the workbook part's
    // content type is changed to the macro-enabled one.
    if (lowerPath.size() >= 5 && lowerPath.compare(lowerPath.size() - 5, 5, ".xlsm") == 0) {
        for (pugi::xml_node o : types.children())
            if (isElement(o, "Override") && std::string_view(o.attribute("PartName").value()) == "/xl/workbook.xml")
                setAttr(o, "ContentType", "application/vnd.ms-excel.sheet.macroEnabled.main+xml");
    }
    part(name) = saveXml(doc);
}

}  // namespace

void writeXlsx(const MemWorkbook& workbook, const std::string& path) {
    // A fresh Writer is used for each save, so no state carries over between saves.
    Writer w(workbook, path);
    w.run();
}

MemWorkbook::Callback xlsxSaver() {
    // A workbook with no path cannot be saved. Otherwise it is written to its full name.
    return [](MemWorkbook& wb) {
        if (wb.path().empty())
            raise(err::Application, "", "The workbook '" + wb.name() + "' has no file to be saved to.");
        writeXlsx(wb, wb.fullName());
    };
}

}  // namespace kb::files
