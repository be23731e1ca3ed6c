// The in-memory workbook: sheets in tab order, a sparse cell store with
// values and formats per sheet, ranges over it, shapes, sheet controls and
// page set-up.
//
// Cells.  A cell holds a value (Empty, Double, String, Boolean or Error) and
// a format (font, fill, number format, alignment, wrap, borders and the
// quote-prefix mark).  Cells that hold neither a value nor a format are not
// stored, so whole rows and columns cost nothing until written.
//
// Assignment from code (Range.Value = v) stores v as given: a text stays text
// verbatim ("12,346", "007", "=A1" all stay texts), except that a leading
// apostrophe is dropped and the quote-prefix mark set; "" and Empty empty the
// cell; Integer, Long, Single and Double are stored as Double (a Single is
// widened exactly); booleans as booleans; nothing ever becomes a formula.
// A user's typing (MemRange::userEnter, for the runner) is read the way the
// spreadsheet reads an entry: a plain number becomes a Double, TRUE/FALSE a
// Boolean, a leading apostrophe gives text, anything else is text.
//
// Events (through the workbook's EventBus, EventKind::WorkbookOrSheet):
//   - activating a sheet that is not active raises
//     "<codeName>_Worksheet_Activate" [sheet] then
//     "Workbook_SheetActivate" [workbook, sheet];
//   - selecting cells on the active sheet raises
//     "<codeName>_Worksheet_SelectionChange" [sheet, Target] when the
//     selection changes (Range.Select, and Range.Activate outside the
//     selection);
//   - closing raises "Workbook_BeforeClose" [workbook, Cancel] and
//     "Workbook_Deactivate" [workbook] (see MemWorkbook::close).
// Handlers may call back into the workbook; state is settled before each
// event is raised.
//
// Sheets.  Hiding the active sheet activates the next visible sheet to its
// right, else to its left (raising the activation events once); hiding the
// last visible sheet raises 1004; a hidden sheet cannot be activated or
// selected (1004).  A deleted sheet stays alive in the workbook's graveyard
// and every member of it, and of any range on it, raises 424.  Look-ups of
// sheets, shapes and controls by name ignore case.
//
// Whole-row and whole-column formatting: a format applied to an area of
// whole rows or columns reaches the cells within the sheet's used area (and
// the area's first row and column), not every one of the million cells;
// heights and widths set over whole columns or rows become the sheet's
// default row height or column width.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "mem/address.h"
#include "mem/controls.h"
#include "mem/events.h"
#include "mem/pagedef.h"

namespace kb::mem {

class MemWorkbook;
class MemSheet;

// ---- cells ---------------------------------------------------------------------
enum BorderEdge : std::uint8_t {
    kBorderLeft = 1,
    kBorderTop = 2,
    kBorderRight = 4,
    kBorderBottom = 8,
    kBorderAll = 15,
};

constexpr double kDefaultColumnWidth = 8.43;  // characters
constexpr double kDefaultRowHeight = 15.0;    // points
constexpr const char* kDefaultFontName = "Calibri";
constexpr double kDefaultFontSize = 11.0;
constexpr std::int32_t kNoFill = -1;

struct CellFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::int32_t fontColor = 0;  // RGB long (r + 256 g + 65536 b)
    double fontSize = kDefaultFontSize;
    std::string fontName = kDefaultFontName;
    std::int32_t interiorColor = kNoFill;
    std::string numberFormat = "General";
    std::int32_t horizontalAlignment = host::xlHAlignGeneral;
    bool wrapText = false;
    std::uint8_t borders = 0;  // BorderEdge bits
    bool quotePrefix = false;

    bool operator==(const CellFormat&) const = default;
    bool isDefault() const;
};

struct Cell {
    Variant value;                            // Empty, Double, String, Boolean or Error
    std::shared_ptr<const CellFormat> format;  // nullptr: the default format
    const CellFormat& fmt() const;
    bool blank() const { return value.isEmpty() && !format; }
};

using CellKey = std::pair<std::int32_t, std::int32_t>;  // (row, column)

// Everything a sheet holds in its grid.  Direct changes through content()
// bypass the events and the workbook's saved flag (builders and readers).
struct SheetContent {
    std::map<CellKey, Cell> cells;  // sorted by row, then column; no blank cells
    std::map<std::int32_t, double> columnWidths;  // only those set
    std::map<std::int32_t, double> rowHeights;
    double defaultColumnWidth = kDefaultColumnWidth;
    double defaultRowHeight = kDefaultRowHeight;
    std::vector<Area> merges;

    const Cell* find(std::int32_t row, std::int32_t column) const;
    Variant value(std::int32_t row, std::int32_t column) const;
    bool hasValue(std::int32_t row, std::int32_t column) const;
    double columnWidth(std::int32_t column) const;
    double rowHeight(std::int32_t row) const;
    // The merged area holding the cell, or nullptr.
    const Area* mergeAt(std::int32_t row, std::int32_t column) const;
    // The bounding box of the stored cells; nullopt when there are none.
    std::optional<Area> usedArea() const;
    // Same cells (values identical, formats equal), sizes and merges (in any
    // order).
    bool operator==(const SheetContent&) const;
};

// ---- display and entry ---------------------------------------------------------
// "#VALUE!", "#N/A", "#DIV/0!", ... for an error code; "#VALUE!" for others.
std::string errorText(std::int32_t code);
// The error code for "#N/A" and the others; 0 when the text is none.
std::int32_t errorCode(const std::string& text);
// A number as the General format shows it in a standard column: at most 11
// characters besides the sign, the value taken at 15 significant digits;
// the scientific form ("1.23457E+11") when the number has 12 or more integer
// digits, or when it shows more digits, or the number is below 1E-5.
std::string generalText(double x);
// The characters a standard column gives the General format.
constexpr int kGeneralWidth = 11;
// The General text in at most `width` characters besides the sign, as a
// narrower column shows it: rounded to the digits that fit, in scientific
// form where that shows more of them (or the number is below 1E-5); "" when
// not even one digit fits.  generalText(x) is generalText(x, 11).
std::string generalText(double x, int width);
// True when displayText shows a number in this format as General.
bool isGeneralFormat(const std::string& numberFormat);
// A value as a cell with this number format shows it.  Formats understood:
// "General", "@", and "0", "0.0", "0.00", ... optionally with "#,##" in
// front ("#,##0", "#,##0.00") and "%" at the end.  Numbers round half away
// from zero on their 15-digit value.  Others show as General.
std::string displayText(const Variant& v, const std::string& numberFormat);
// A user's entry as the spreadsheet reads it (see the top of this file).
// quotePrefix tells whether the entry began with an apostrophe.
Variant parseUserEntry(const std::string& text, bool& quotePrefix);

// ---- shapes --------------------------------------------------------------------
enum class ShapeKind { Picture, TextBox };

class MemShape : public host::Shape {
public:
    MemShape(MemSheet& sheet, std::string name, ShapeKind kind);

    std::string name() const override;
    // Checks that the file exists and is a PNG, JPEG or GIF picture; raises
    // -2147467259 "Method 'UserPicture' of object 'FillFormat' failed" when
    // it is not.
    void fillUserPicture(const std::string& path) override;
    std::string picturePath() const override;

    ShapeKind kind() const { return kind_; }
    void setPicturePath(std::string p) { picture_ = std::move(p); }  // no check (builders)
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    double left = 0, top = 0, width = 72, height = 36;  // points

    std::unique_ptr<MemShape> copyFor(MemSheet& sheet) const;

private:
    MemSheet* sheet_;
    std::string name_;
    ShapeKind kind_;
    std::string picture_;
    std::string text_;
};

// ---- page set-up ---------------------------------------------------------------
struct PageSettings {
    Variant zoom = Variant(std::int32_t{100});  // a percentage or False
    Variant fitToPagesWide = Variant(std::int32_t{1});
    Variant fitToPagesTall = Variant(std::int32_t{1});
    std::int32_t paperSize = 9;    // A4
    std::int32_t orientation = 1;  // portrait
    bool centerHorizontally = false;
    bool centerVertically = false;
    double margins[4] = {50.4, 50.4, 54.0, 54.0};  // left, right, top, bottom (0.7 in, 0.75 in)
    bool printGridlines = false;
    std::string printArea;  // absolute address, "" for none

    bool operator==(const PageSettings& o) const;
};

class MemPageSetup : public host::PageSetup {
public:
    explicit MemPageSetup(MemSheet& sheet) : sheet_(&sheet) {}

    // Zoom: False or a whole percentage 10..400 (else 1004).
    Variant zoom() const override;
    void setZoom(const Variant& v) override;
    // False or a count of at least 1 (else 1004).
    Variant fitToPagesWide() const override;
    void setFitToPagesWide(const Variant& v) override;
    Variant fitToPagesTall() const override;
    void setFitToPagesTall(const Variant& v) override;
    std::int32_t paperSize() const override;
    void setPaperSize(std::int32_t v) override;
    std::int32_t orientation() const override;  // 1 or 2, else 1004
    void setOrientation(std::int32_t v) override;
    bool centerHorizontally() const override;
    void setCenterHorizontally(bool on) override;
    bool centerVertically() const override;
    void setCenterVertically(bool on) override;
    double margin(int side) const override;  // a side outside 0..3 raises 5
    void setMargin(int side, double points) override;
    bool printGridlines() const override;
    void setPrintGridlines(bool on) override;
    // "" or an address (stored in its absolute form; a bad one raises 1004).
    std::string printArea() const override;
    void setPrintArea(const std::string& area) override;

    PageSettings& settings() { return s_; }
    const PageSettings& settings() const { return s_; }

private:
    void check() const;
    void changed();
    MemSheet* sheet_;
    PageSettings s_;
};

// ---- ranges --------------------------------------------------------------------
class MemRange : public host::Range {
public:
    MemRange(MemSheet& sheet, std::vector<Area> areas);

    const std::vector<Area>& areas() const { return areas_; }
    MemSheet& memSheet() const { return *sheet_; }

    // A user's typing into the cells (see the top of this file).
    void userEnter(const std::string& text);
    // The quote-prefix mark of the first cell.
    bool quotePrefix() const;
    // Borders of the first cell (BorderEdge bits).
    std::uint8_t borders() const;
    // True when the first cell lies in a merged area.
    bool mergeCells() const;

    // ---- host::Range ------------------------------------------------------
    host::Sheet& sheet() override;
    std::int32_t row() const override;
    std::int32_t column() const override;
    std::int32_t rowsCount() const override;
    std::int32_t columnsCount() const override;
    std::string address() const override;

    Variant value() const override;
    void setValue(const Variant& v) override;
    std::vector<Variant> values() const override;
    std::string text() const override;

    host::RangePtr cells(std::int32_t row, std::int32_t column) override;
    std::vector<host::RangePtr> eachCell() override;
    host::RangePtr end(std::int32_t direction) override;
    host::RangePtr find(const std::string& what, host::RangePtr after, std::int32_t lookIn,
                        std::int32_t lookAt, std::int32_t searchOrder, std::int32_t searchDirection) override;

    void clear() override;
    void clearContents() override;
    void clearFormats() override;
    void deleteRows() override;
    void activate() override;
    void select() override;
    void merge() override;
    void unmerge() override;

    bool fontBold() const override;
    void setFontBold(bool on) override;
    bool fontItalic() const override;
    void setFontItalic(bool on) override;
    bool fontUnderline() const override;
    void setFontUnderline(bool on) override;
    std::int32_t fontColor() const override;
    void setFontColor(std::int32_t rgb) override;
    double fontSize() const override;
    void setFontSize(double points) override;
    std::string fontName() const override;
    void setFontName(const std::string& name) override;
    std::int32_t interiorColor() const override;
    void setInteriorColor(std::int32_t rgb) override;
    std::string numberFormat() const override;
    void setNumberFormat(const std::string& format) override;
    std::int32_t horizontalAlignment() const override;
    void setHorizontalAlignment(std::int32_t a) override;
    bool wrapText() const override;
    void setWrapText(bool on) override;
    void setBorders(bool on) override;

    double columnWidth() const override;
    void setColumnWidth(double chars) override;
    double rowHeight() const override;
    void setRowHeight(double points) override;

private:
    MemSheet& live() const;  // the sheet, or 424 when it was deleted
    // Stores a value already read as the cell holds it (Empty clears).
    void storeInEveryCell(const Variant& nv, bool prefix);
    const CellFormat& firstFormat() const;
    MemSheet* sheet_;
    std::vector<Area> areas_;
};

// ---- sheets --------------------------------------------------------------------
class MemSheet : public host::Sheet, public ControlHost {
public:
    MemSheet(MemWorkbook& workbook, std::string name, std::string codeName);
    ~MemSheet() override;
    MemSheet(const MemSheet&) = delete;
    MemSheet& operator=(const MemSheet&) = delete;

    // ---- host::Sheet ------------------------------------------------------
    host::Workbook& parent() override;
    std::string name() const override;
    void setName(const std::string& name) override;
    std::string codeName() const override;
    std::int32_t index() const override;
    std::int32_t visible() const override;
    void setVisible(std::int32_t v) override;
    void activate() override;
    void select(bool replace = true) override;
    void remove() override;
    host::Sheet& copyAfter(host::Sheet& after) override;
    host::Sheet& copyBefore(host::Sheet& before) override;

    host::RangePtr range(const std::string& address) override;
    host::RangePtr range(host::RangePtr first, host::RangePtr last) override;
    host::RangePtr cells(std::int32_t row, std::int32_t column) override;
    host::RangePtr rows(std::int32_t row) override;
    host::RangePtr columns(std::int32_t column) override;
    host::RangePtr usedRange() override;
    host::RangePtr activeCell() override;

    host::Shape& shape(const std::string& name) override;
    host::Control& control(const std::string& name) override;
    std::vector<host::Control*> controlList() override;
    host::PageSetup& pageSetup() override;

    // ---- ControlHost: focus on a sheet's control is only recorded ------------
    bool focusChecked() const override { return false; }
    bool hostShown() const override { return visible_ == host::xlSheetVisible; }
    void focusMoved(MemControl& control) override { focused_ = &control; }
    MemControl* focusedControl() const { return focused_; }

    // ---- the host's side ------------------------------------------------------
    MemWorkbook& workbook() const { return *workbook_; }
    bool deleted() const { return deleted_; }
    // Raises 424 when the sheet was deleted.
    void check() const;
    // Builders: set without events or checks (a hidden active sheet hands
    // the activation to its visible neighbour, quietly too).
    void setCodeName(const std::string& codeName) { codeName_ = codeName; }
    void setVisibleQuietly(std::int32_t v);

    // Controls (the sheet's ActiveX controls) and shapes.
    MemControl& addControl(std::unique_ptr<MemControl> control);
    const std::vector<std::unique_ptr<MemControl>>& memControls() const { return controls_; }
    // Where this sheet's controls raise their events: {bus, sheet, codeName}.
    EventTarget controlTarget();
    MemShape& addShape(const std::string& name, ShapeKind kind);
    const std::vector<std::unique_ptr<MemShape>>& shapes() const { return shapes_; }

    SheetContent& content() { return content_; }
    const SheetContent& content() const { return content_; }
    MemPageSetup& memPageSetup() { return pageSetup_; }
    const MemPageSetup& memPageSetup() const { return pageSetup_; }

    const std::vector<Area>& selection() const { return selection_; }
    CellKey activeCellKey() const { return activeCell_; }

    // Marks the workbook changed.
    void changed();

private:
    friend class MemRange;
    friend class MemWorkbook;

    host::RangePtr makeRange(std::vector<Area> areas);
    MemSheet& copyTo(MemSheet& anchor, bool after);
    // Changes the selection (and active cell), raising SelectionChange when
    // the sheet is active and the selection changed.
    void setSelection(std::vector<Area> areas, CellKey active);

    // Cell editing used by ranges.
    void storeValue(std::int32_t row, std::int32_t column, const Variant& v, bool quotePrefix);
    void clearValues(const Area& a);
    void clearFormatsIn(const Area& a);
    template <class Edit>
    void editFormats(const std::vector<Area>& areas, Edit&& edit);
    Area formatReach(const Area& a) const;
    void deleteRowSpan(std::int32_t top, std::int32_t count);

    MemWorkbook* workbook_;
    std::string name_;
    std::string codeName_;
    std::int32_t visible_ = host::xlSheetVisible;
    bool deleted_ = false;
    SheetContent content_;
    MemPageSetup pageSetup_;
    std::vector<std::unique_ptr<MemShape>> shapes_;
    std::vector<std::unique_ptr<MemControl>> controls_;
    MemControl* focused_ = nullptr;
    std::vector<Area> selection_{Area{}};
    CellKey activeCell_{1, 1};
    // The Target of the last SelectionChange, kept alive for handlers that
    // hold on to it.
    host::RangePtr lastTarget_;
};

// ---- workbooks -----------------------------------------------------------------
// One sheet of an export as it stood when the export was asked for.
struct ExportedSheet {
    std::string name;
    std::int32_t visible = host::xlSheetVisible;
    PageSettings page;
};

// The last export asked for: the file, the export's arguments and the
// sheets in tab order, each with its state at that moment (states is
// parallel to sheets).
struct ExportRequest {
    std::string fileName;
    host::FixedFormatOptions options;
    std::vector<MemSheet*> sheets;
    std::vector<ExportedSheet> states;
};

class MemWorkbook : public host::Workbook {
public:
    using Callback = std::function<void(MemWorkbook&)>;
    using Exporter = std::function<void(MemWorkbook&, const ExportRequest&)>;

    // fullPath "" for a workbook never saved; name as shown ("Book1.xlsm").
    MemWorkbook(host::Application& app, EventBus& bus, std::string fullPath, std::string name);
    ~MemWorkbook() override;
    MemWorkbook(const MemWorkbook&) = delete;
    MemWorkbook& operator=(const MemWorkbook&) = delete;

    // ---- host::Workbook ---------------------------------------------------
    host::Application& application() override { return *app_; }
    std::string name() const override { return name_; }
    std::string path() const override;
    std::string fullName() const override;

    std::int32_t sheetCount() const override;
    host::Sheet& sheet(std::int32_t index) override;
    host::Sheet& sheet(const std::string& name) override;
    host::Sheet* activeSheet() override;
    // Each name must exist (9) and be visible (1004); the first becomes the
    // active sheet.
    void selectSheets(const std::vector<std::string>& names) override;
    // The group of selected sheets in tab order (the active sheet alone when
    // no group was selected).
    std::vector<host::Sheet*> selectedSheets() override;

    // Hands over to the application's activation callback.
    void activate() override;
    bool saved() const override { return saved_; }
    void setSaved(bool on) override { saved_ = on; }
    // Calls the saver (if any), then marks the workbook saved.  A read-only
    // workbook raises 1004.
    void save() override;
    // Workbook_BeforeClose [wb, Cancel] (Cancel true stops); then
    // Workbook_Deactivate when this is the active workbook; then: with
    // saveChanges given, save (true) or discard; without it, when changed
    // and DisplayAlerts is on, the save question (Yes saves, No discards,
    // Cancel stops the close); with alerts off nothing is saved.  Then the
    // closed callback (the application drops the workbook).
    void close(std::optional<bool> saveChanges = std::nullopt) override;
    // Records the request (the selected group in tab order when the sheet
    // belongs to it, else that sheet alone) and calls the exporter if set;
    // whatever the exporter raises reaches the caller.  Where the file
    // adapters are built, the application installs the PDF renderer as the
    // exporter of every workbook it opens (files/pdf_render.h).
    void exportAsFixedFormat(host::Sheet& activeSheet, const std::string& fileName,
                             const host::FixedFormatOptions& options = {}) override;

    // ---- the host's side -----------------------------------------------------
    // Adds a sheet at a 1-based tab position (0: at the end).  An empty code
    // name takes a fresh "Sheet<n>".  A bad or duplicate name, or a code
    // name already in use, raises 1004.  The first sheet becomes active
    // (without events).
    MemSheet& addSheet(const std::string& name, const std::string& codeName = "", std::int32_t position = 0);
    std::vector<MemSheet*> sheets() const;
    MemSheet* findSheet(const std::string& name) const;  // ignoring case; nullptr when missing
    MemSheet* findByCodeName(const std::string& codeName) const;
    MemSheet* activeMemSheet() const { return active_; }
    // Builders: makes a sheet active without events.
    void setActiveSheetQuietly(MemSheet& sheet);
    // A code name no live sheet uses: "Sheet<n>", n from 1.
    std::string freshCodeName() const;

    EventBus& bus() { return *bus_; }
    host::Application& app() { return *app_; }
    void setFullPath(std::string fullPath);
    void setName(std::string name) { name_ = std::move(name); }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    bool closed() const { return closed_; }
    void markChanged() { saved_ = false; }

    void onActivate(Callback f) { onActivate_ = std::move(f); }
    void onClosed(Callback f) { onClosed_ = std::move(f); }
    void setSaver(Callback f) { saver_ = std::move(f); }
    void setExporter(Exporter f) { exporter_ = std::move(f); }
    // The last export request; nullptr when none was made.
    const ExportRequest* lastExport() const { return lastExport_ ? &*lastExport_ : nullptr; }

    // The workbook's pages (its user forms), which travel with it: a source
    // folder's pages/ or the page entries of a workbook file.  When the
    // workbook holds the program, the application makes its forms from
    // them; saving writes them back.
    const PageCatalogue& pages() const { return pages_; }
    void setPages(PageCatalogue pages) { pages_ = std::move(pages); }

private:
    friend class MemSheet;
    MemSheet& insertSheet(std::unique_ptr<MemSheet> sheet, std::int32_t position);
    // Makes the sheet active, raising its activation events when it was not.
    void activateSheet(MemSheet& sheet);
    // The visible sheet nearest to the right of s, else to its left.
    MemSheet* visibleNeighbour(const MemSheet& s) const;
    std::int32_t visibleCount() const;
    std::int32_t positionOf(const MemSheet& s) const;  // 1-based; 0 when not live
    std::string copyName(const std::string& name) const;
    void checkNewName(const std::string& name, const MemSheet* self) const;
    void dropFromSelection(const MemSheet& s);

    host::Application* app_;
    EventBus* bus_;
    std::string fullPath_;
    std::string name_;
    std::vector<std::unique_ptr<MemSheet>> sheets_;
    std::vector<std::unique_ptr<MemSheet>> graveyard_;
    MemSheet* active_ = nullptr;
    std::vector<MemSheet*> selected_;
    bool saved_ = true;
    bool readOnly_ = false;
    bool closed_ = false;
    Callback onActivate_;
    Callback onClosed_;
    Callback saver_;
    Exporter exporter_;
    std::optional<ExportRequest> lastExport_;
    PageCatalogue pages_;
};

// The question the spreadsheet asks before deleting a sheet (OK/Cancel).
extern const char* const kDeleteSheetQuestion;
// The title of the host's own alerts (the save question at a close, the
// sheet-delete confirmation): the runner's, not another program's.
extern const char* const kHostAlertTitle;

}  // namespace kb::mem
