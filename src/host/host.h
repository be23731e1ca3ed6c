// The host's object model as the engine sees it: the spreadsheet
// application, its workbooks, sheets, ranges, shapes and page set-up, the
// user forms and their controls, message boxes, the timer, the file dialog
// and the screen.  Header-only interfaces; the host implements them.
//
// Conventions:
//   - A failing member call throws kb::HostError (number, source,
//     description), as the host's own members raise.
//   - Workbooks, sheets, forms and controls are owned by the host and stay
//     valid while their workbook or form exists; a deleted sheet or an
//     unloaded form keeps answering, but every member then raises 424.
//   - Ranges, shapes and other views are small objects handed out by value
//     (shared_ptr) and hold no state of their own.
//   - Names are looked up ignoring case; a missing sheet raises 9, a missing
//     control or shape raises 1004 ("Could not find the specified object.").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/value.h"

namespace kb::host {

class Application;
class Workbook;
class Sheet;
class Range;
class UserForm;
class Control;

using RangePtr = std::shared_ptr<Range>;

// ---- constants --------------------------------------------------------------
constexpr std::int32_t xlUp = -4162;
constexpr std::int32_t xlDown = -4121;
constexpr std::int32_t xlToLeft = -4159;
constexpr std::int32_t xlToRight = -4161;
constexpr std::int32_t xlMaximized = -4137;
constexpr std::int32_t xlValues = -4163;
constexpr std::int32_t xlFormulas = -4123;
constexpr std::int32_t xlPart = 2;
constexpr std::int32_t xlWhole = 1;
constexpr std::int32_t xlByRows = 1;
constexpr std::int32_t xlByColumns = 2;
constexpr std::int32_t xlNext = 1;
constexpr std::int32_t xlPrevious = 2;
constexpr std::int32_t xlSheetVisible = -1;
constexpr std::int32_t xlSheetHidden = 0;
constexpr std::int32_t xlSheetVeryHidden = 2;
constexpr std::int32_t msoFileDialogFilePicker = 3;

// Message-box answers.
constexpr std::int32_t vbOK = 1;
constexpr std::int32_t vbCancel = 2;
constexpr std::int32_t vbAbort = 3;
constexpr std::int32_t vbRetry = 4;
constexpr std::int32_t vbIgnore = 5;
constexpr std::int32_t vbYes = 6;
constexpr std::int32_t vbNo = 7;

// Sheet dimensions.
constexpr std::int32_t kMaxRows = 1048576;
constexpr std::int32_t kMaxColumns = 16384;

// ---- ranges ----------------------------------------------------------------
// Horizontal alignment values as the spreadsheet numbers them.
constexpr std::int32_t xlHAlignGeneral = 1;
constexpr std::int32_t xlHAlignLeft = -4131;
constexpr std::int32_t xlHAlignCenter = -4108;
constexpr std::int32_t xlHAlignRight = -4152;

// A rectangle of cells, or a union of rectangles ("B2,B7,B14").  Property
// reads of a multi-cell range answer for its first cell, except where noted.
class Range : public Object {
public:
    std::string typeName() const override { return "Range"; }

    virtual Sheet& sheet() = 0;
    // First cell's row and column (1-based); the size of the first area.
    virtual std::int32_t row() const = 0;
    virtual std::int32_t column() const = 0;
    virtual std::int32_t rowsCount() const = 0;
    virtual std::int32_t columnsCount() const = 0;
    // Absolute A1 address: "$A$1", "$A$1:$Q$20", areas joined by ",".
    virtual std::string address() const = 0;

    // The value of the first cell.  Empty, Double, String, Boolean or Error.
    virtual Variant value() const = 0;
    // Assigns v to every cell: texts verbatim (a leading apostrophe is
    // dropped and the quote-prefix mark set), "" and Empty empty the cell,
    // numbers are stored as Double, booleans as booleans; never a formula.
    virtual void setValue(const Variant& v) = 0;
    // The block of values of the first area, row-major.
    virtual std::vector<Variant> values() const = 0;
    // The text as displayed (number format applied).
    virtual std::string text() const = 0;

    // Relative cell (1-based within the first area; may lie outside it).
    virtual RangePtr cells(std::int32_t row, std::int32_t column) = 0;
    // Every cell of the range (areas in order, rows then columns).
    virtual std::vector<RangePtr> eachCell() = 0;
    // The edge reached from the first cell in a direction (xlUp, ...), as
    // Ctrl+arrow moves.
    virtual RangePtr end(std::int32_t direction) = 0;
    // Find over the range as the spreadsheet's Find with the arguments this
    // system uses; nullptr when nothing is found.
    virtual RangePtr find(const std::string& what, RangePtr after, std::int32_t lookIn,
                          std::int32_t lookAt, std::int32_t searchOrder,
                          std::int32_t searchDirection) = 0;

    virtual void clear() = 0;          // contents and formats
    virtual void clearContents() = 0;  // values only
    virtual void clearFormats() = 0;   // formats only
    // Deletes the entire rows of the range; the rows below move up.
    virtual void deleteRows() = 0;
    virtual void activate() = 0;  // activates the sheet and makes the first cell active
    virtual void select() = 0;    // selects the range (raises SelectionChange)
    virtual void merge() = 0;
    virtual void unmerge() = 0;

    // Font.
    virtual bool fontBold() const = 0;
    virtual void setFontBold(bool on) = 0;
    virtual bool fontItalic() const = 0;
    virtual void setFontItalic(bool on) = 0;
    virtual bool fontUnderline() const = 0;  // single underline
    virtual void setFontUnderline(bool on) = 0;
    virtual std::int32_t fontColor() const = 0;  // RGB long (r + 256g + 65536b)
    virtual void setFontColor(std::int32_t rgb) = 0;
    virtual double fontSize() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual std::string fontName() const = 0;
    virtual void setFontName(const std::string& name) = 0;
    // Fill; -1 for no fill (the spreadsheet's xlNone as a colour read).
    virtual std::int32_t interiorColor() const = 0;
    virtual void setInteriorColor(std::int32_t rgb) = 0;
    virtual std::string numberFormat() const = 0;
    virtual void setNumberFormat(const std::string& format) = 0;
    virtual std::int32_t horizontalAlignment() const = 0;
    virtual void setHorizontalAlignment(std::int32_t a) = 0;
    virtual bool wrapText() const = 0;
    virtual void setWrapText(bool on) = 0;
    // Thin borders around every cell of the range (on) or none (off).
    virtual void setBorders(bool on) = 0;

    virtual double columnWidth() const = 0;  // in characters
    virtual void setColumnWidth(double chars) = 0;
    virtual double rowHeight() const = 0;  // in points
    virtual void setRowHeight(double points) = 0;
};

// ---- shapes and sheet controls ---------------------------------------------
// A picture or text box drawn on a sheet.
class Shape : public Object {
public:
    std::string typeName() const override { return "Shape"; }
    virtual std::string name() const = 0;
    // Fills the shape with a picture file; an unreadable picture raises.
    virtual void fillUserPicture(const std::string& path) = 0;
    virtual std::string picturePath() const = 0;
};

// ---- page set-up -----------------------------------------------------------
class PageSetup : public Object {
public:
    std::string typeName() const override { return "PageSetup"; }
    // Zoom: a percentage, or False (Boolean) when fitting to pages.
    virtual Variant zoom() const = 0;
    virtual void setZoom(const Variant& v) = 0;
    // FitToPagesWide/Tall: a count, or False for "as many as needed".
    virtual Variant fitToPagesWide() const = 0;
    virtual void setFitToPagesWide(const Variant& v) = 0;
    virtual Variant fitToPagesTall() const = 0;
    virtual void setFitToPagesTall(const Variant& v) = 0;
    virtual std::int32_t paperSize() const = 0;  // 9 A4, 8 A3
    virtual void setPaperSize(std::int32_t v) = 0;
    virtual std::int32_t orientation() const = 0;  // 1 portrait, 2 landscape
    virtual void setOrientation(std::int32_t v) = 0;
    virtual bool centerHorizontally() const = 0;
    virtual void setCenterHorizontally(bool on) = 0;
    virtual bool centerVertically() const = 0;
    virtual void setCenterVertically(bool on) = 0;
    // Margins in points: left, right, top, bottom.
    virtual double margin(int side) const = 0;
    virtual void setMargin(int side, double points) = 0;
    virtual bool printGridlines() const = 0;
    virtual void setPrintGridlines(bool on) = 0;
    virtual std::string printArea() const = 0;  // "" for none
    virtual void setPrintArea(const std::string& area) = 0;
};
enum MarginSide { kMarginLeft = 0, kMarginRight = 1, kMarginTop = 2, kMarginBottom = 3 };

// ---- sheets ----------------------------------------------------------------
class Sheet : public Object {
public:
    std::string typeName() const override { return "Worksheet"; }

    virtual Workbook& parent() = 0;
    virtual std::string name() const = 0;
    // A name already used by another sheet, or not valid, raises 1004.
    virtual void setName(const std::string& name) = 0;
    // The sheet's code name: the prefix of its event entries.
    virtual std::string codeName() const = 0;
    virtual std::int32_t index() const = 0;  // 1-based tab position

    // -1 visible, 0 hidden, 2 very hidden.  Hiding the last visible sheet
    // raises 1004; hiding the active sheet activates the next visible sheet
    // to its right, else to its left.
    virtual std::int32_t visible() const = 0;
    virtual void setVisible(std::int32_t v) = 0;
    virtual void activate() = 0;  // raises Worksheet_Activate and Workbook_SheetActivate
    virtual void select(bool replace = true) = 0;
    // Deletes the sheet (the host asks first when DisplayAlerts is on).
    virtual void remove() = 0;
    // Copies the sheet with its cells, formats, controls, shapes and page
    // set-up, placed after (or before) the given sheet; the copy becomes the
    // active sheet and is named "Name (2)".
    virtual Sheet& copyAfter(Sheet& after) = 0;
    virtual Sheet& copyBefore(Sheet& before) = 0;

    // "A1", "A1:B2", "B2,B7,B14", "A:I", "3:5".
    virtual RangePtr range(const std::string& address) = 0;
    virtual RangePtr range(RangePtr first, RangePtr last) = 0;
    virtual RangePtr cells(std::int32_t row, std::int32_t column) = 0;
    virtual RangePtr rows(std::int32_t row) = 0;
    virtual RangePtr columns(std::int32_t column) = 0;
    virtual RangePtr usedRange() = 0;
    virtual RangePtr activeCell() = 0;

    virtual Shape& shape(const std::string& name) = 0;
    // An ActiveX control on the sheet, by name (also OLEObjects(name).Object).
    virtual Control& control(const std::string& name) = 0;
    virtual std::vector<Control*> controlList() = 0;
    virtual PageSetup& pageSetup() = 0;
};

// ---- workbooks -------------------------------------------------------------
// The arguments of a fixed-format export besides the file name, as the
// export names them (Type 0 is PDF, Quality 0 standard).
struct FixedFormatOptions {
    std::int32_t type = 0;
    std::int32_t quality = 0;
    bool includeDocProperties = true;
    bool ignorePrintAreas = false;
    bool openAfterPublish = false;
};

class Workbook : public Object {
public:
    std::string typeName() const override { return "Workbook"; }

    virtual Application& application() = 0;
    virtual std::string name() const = 0;
    virtual std::string path() const = 0;  // folder; "" when never saved
    virtual std::string fullName() const = 0;

    // Sheets in tab order.
    virtual std::int32_t sheetCount() const = 0;
    virtual Sheet& sheet(std::int32_t index) = 0;  // 1-based; out of range raises 9
    virtual Sheet& sheet(const std::string& name) = 0;  // missing raises 9
    virtual Sheet* activeSheet() = 0;
    // Selects several sheets as a group (the first becomes active).
    virtual void selectSheets(const std::vector<std::string>& names) = 0;
    virtual std::vector<Sheet*> selectedSheets() = 0;

    virtual void activate() = 0;
    virtual bool saved() const = 0;
    virtual void setSaved(bool on) = 0;
    virtual void save() = 0;
    // Close without arguments asks to save when changed and alerts are on;
    // with saveChanges given it saves or discards without asking.
    virtual void close(std::optional<bool> saveChanges = std::nullopt) = 0;

    // Exports the selected group (when activeSheet belongs to it, every
    // sheet of the group in tab order; else activeSheet alone) as one PDF
    // file.  A file that cannot be written raises 1004 with the reason.
    virtual void exportAsFixedFormat(Sheet& activeSheet, const std::string& fileName,
                                     const FixedFormatOptions& options = {}) = 0;
};

// ---- user forms and controls -----------------------------------------------
class Control : public Object {
public:
    // typeName(): "TextBox", "ComboBox", "CheckBox", "OptionButton",
    // "CommandButton", "Label", "Frame", "MultiPage", "Page", "Image".
    virtual std::string name() const = 0;
    // The container: a frame, page, multi-page, form or sheet.
    virtual Object& parent() = 0;
    // Controls inside a container, flat over nested containers (a form's
    // own list also holds every descendant).
    virtual std::vector<Control*> controls() = 0;
    virtual Control& control(const std::string& name) = 0;

    // Value: text for text and combo boxes; True/False/Null for check boxes
    // and option buttons; the page index for a multi-page.  Assigning raises
    // Change (text, combo) or Click (check box on a change; option button
    // when it becomes True), inside the assignment.
    virtual Variant value() const = 0;
    virtual void setValue(const Variant& v) = 0;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& s) = 0;
    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& s) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool on) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool on) = 0;
    virtual bool locked() const = 0;
    virtual void setLocked(bool on) = 0;
    virtual std::int32_t foreColor() const = 0;
    virtual void setForeColor(std::int32_t c) = 0;
    virtual std::int32_t backColor() const = 0;
    virtual void setBackColor(std::int32_t c) = 0;
    virtual double fontSize() const = 0;
    virtual void setFontSize(double s) = 0;
    virtual bool fontBold() const = 0;
    virtual void setFontBold(bool on) = 0;
    virtual std::string groupName() const = 0;
    // Moves the focus here; fails on a disabled or hidden control or a hidden
    // form.
    virtual void setFocus() = 0;

    // List of a combo box.  Clear empties the items and keeps the text.
    virtual void addItem(const Variant& item) = 0;
    virtual void clearList() = 0;
    virtual std::int32_t listCount() const = 0;
    virtual std::string listItem(std::int32_t index) const = 0;  // 0-based
    virtual std::int32_t listIndex() const = 0;                  // -1 when none

    virtual double left() const = 0;
    virtual double top() const = 0;
    virtual double width() const = 0;
    virtual double height() const = 0;
};

class UserForm : public Object {
public:
    // typeName() is the form's class name ("fmMat").
    virtual std::string name() const = 0;
    virtual bool visible() const = 0;
    virtual void show() = 0;  // modeless; raises Activate
    virtual void hide() = 0;
    // Every control of the form, nested ones included, in creation order.
    virtual std::vector<Control*> controls() = 0;
    virtual Control& control(const std::string& name) = 0;
    virtual Control* activeControl() = 0;
    virtual std::string caption() const = 0;

    // Geometry in points.
    virtual double height() const = 0;
    virtual double width() const = 0;
    virtual double left() const = 0;
    virtual void setLeft(double v) = 0;
    virtual double top() const = 0;
    virtual void setTop(double v) = 0;
    virtual std::int32_t startUpPosition() const = 0;
    virtual void setStartUpPosition(std::int32_t v) = 0;
    virtual std::int32_t scrollBars() const = 0;
    virtual void setScrollBars(std::int32_t v) = 0;
    virtual double scrollWidth() const = 0;
    virtual void setScrollWidth(double v) = 0;
    virtual double scrollHeight() const = 0;
    virtual void setScrollHeight(double v) = 0;
};

// The loaded forms, in load order.
class UserForms {
public:
    virtual ~UserForms() = default;
    virtual std::int32_t count() const = 0;
    virtual UserForm& item(std::int32_t index) = 0;  // 0-based
    // Loads a form by class name (raising Initialize) and returns it.
    virtual UserForm& add(const std::string& className) = 0;
    // The default instance: loaded (and initialised) on first reference.
    virtual UserForm& form(const std::string& className) = 0;
    // Unloads: QueryClose (CloseMode 1), then Terminate.
    virtual void unload(UserForm& form) = 0;
};

// ---- the application -------------------------------------------------------
// The file picker (FileDialog(3)).
class FileDialog {
public:
    virtual ~FileDialog() = default;
    virtual void setTitle(const std::string& t) = 0;
    virtual void setInitialView(std::int32_t v) = 0;
    virtual void clearFilters() = 0;
    virtual void addFilter(const std::string& description, const std::string& pattern,
                           std::int32_t position = 0) = 0;
    virtual void setAllowMultiSelect(bool on) = 0;
    // -1 when a file was chosen, 0 when cancelled.
    virtual std::int32_t show() = 0;
    virtual std::int32_t selectedCount() const = 0;
    virtual std::string selectedItem(std::int32_t index) const = 0;  // 1-based
};

// A text file opened for reading, handed out line by line (the file-system
// object's OpenTextFile(path, 1, False) stream).  Lines come as UTF-8
// without their line ends.
class TextStream {
public:
    virtual ~TextStream() = default;
    // True when no line is left (or the stream is closed).
    virtual bool atEndOfStream() const = 0;
    // The next line; past the last line raises 62 ("Input past end of file").
    virtual std::string readLine() = 0;
    // False when the last line read is the file's last and no line end
    // follows it (a file cut in the middle of its last line); true before
    // any line is read.
    virtual bool lastLineEnded() const { return true; }
    virtual void close() = 0;
};

// The monitor the forms are fitted to (work area in pixels, dots per inch).
struct ScreenMetrics {
    bool found = true;  // false: the monitor look-up failed
    std::int32_t workLeft = 0, workTop = 0, workRight = 1920, workBottom = 1040;
    std::int32_t dpiX = 96, dpiY = 96;
};

class Application : public Object {
public:
    std::string typeName() const override { return "Application"; }

    virtual bool screenUpdating() const = 0;
    virtual void setScreenUpdating(bool on) = 0;
    virtual bool displayAlerts() const = 0;
    virtual void setDisplayAlerts(bool on) = 0;
    virtual bool enableEvents() const = 0;
    virtual void setEnableEvents(bool on) = 0;
    virtual bool interactive() const = 0;
    virtual void setInteractive(bool on) = 0;
    virtual bool displayFullScreen() const = 0;
    virtual void setDisplayFullScreen(bool on) = 0;
    virtual std::int32_t windowState() const = 0;
    virtual void setWindowState(std::int32_t v) = 0;
    // False (0), xlCopy (1) or xlCut (2).
    virtual std::int32_t cutCopyMode() const = 0;
    virtual void setCutCopyMode(std::int32_t v) = 0;
    virtual std::string decimalSeparator() const = 0;
    virtual std::string defaultFilePath() const = 0;
    virtual double usableWidth() const = 0;
    virtual double usableHeight() const = 0;
    virtual std::intptr_t hwnd() const = 0;

    // Command bars by name ("Ply", "Control Toolbox", "Workbook tabs"); a
    // missing name raises.
    virtual bool commandBarEnabled(const std::string& name) const = 0;
    virtual void setCommandBarEnabled(const std::string& name, bool on) = 0;
    // Only SHOW.TOOLBAR("Ribbon", True|False) is understood.
    virtual Variant executeExcel4Macro(const std::string& text) = 0;
    // The active window's headings and gridlines; false from hasActiveWindow
    // when there is none (members then raise 91).
    virtual bool hasActiveWindow() const = 0;
    virtual bool displayHeadings() const = 0;
    virtual void setDisplayHeadings(bool on) = 0;
    virtual bool displayGridlines() const = 0;
    virtual void setDisplayGridlines(bool on) = 0;

    // Workbooks.
    virtual Workbook* activeWorkbook() = 0;
    virtual Workbook* thisWorkbook() = 0;
    virtual Sheet* activeSheet() = 0;
    // Opens a workbook file (read-only when asked); it becomes active.
    virtual Workbook& openWorkbook(const std::string& path, bool readOnly) = 0;

    virtual UserForms& userForms() = 0;

    // Margins and other lengths: 72 points to the inch.
    virtual double inchesToPoints(double inches) const { return inches * 72.0; }

    // A modal message box; returns the answer (vbOK, ...).  An empty title
    // shows the host's own title.
    virtual std::int32_t msgBox(const std::string& prompt, std::int32_t buttons,
                                const std::string& title) = 0;
    virtual FileDialog& fileDialog(std::int32_t type) = 0;

    // The timer: runs the named procedure when the host is idle at or after
    // the time (seconds on the host's clock).  schedule=false cancels.
    virtual double now() const = 0;
    virtual void onTime(double earliest, const std::string& procedure, bool schedule = true) = 0;

    virtual ScreenMetrics screenMetrics() const = 0;

    // Debug output (one line per call).
    virtual void debugPrint(const std::string& line) = 0;
    // Files held open by another program (the exclusive-open test).
    virtual bool fileHeldOpen(const std::string& path) const = 0;
    // Opens a document with its associated program; false when not done.
    virtual bool openWithAssociatedProgram(const std::string& path) = 0;

    // Files.  The path is taken literally (no wildcard is expanded).
    // fileExists: true when a plain file is at the path (the directory
    // look-up with normal attributes).  openTextFile: the whole file is read
    // when it is opened; a missing file raises 53, one that cannot be read
    // 75, one the host refuses (too large, undecodable) 1004 with the reason.
    virtual bool fileExists(const std::string& path) const {
        (void)path;
        raise(err::MemberNotSupported);
    }
    virtual std::unique_ptr<TextStream> openTextFile(const std::string& path) {
        (void)path;
        raise(err::MemberNotSupported);
    }

    // The engine reports each error that a procedure continuing past errors
    // swallowed, so that the host can show them (the runner's --verbose) and
    // tests can assert that none was swallowed unexpectedly.
    virtual void recordSwallowedError(const std::string& procedure, const std::string& step,
                                      std::int32_t number, const std::string& description) = 0;
};

}  // namespace kb::host
