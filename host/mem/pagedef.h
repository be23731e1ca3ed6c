// Page definitions: the declarative text a page (user form) is built from.
//
// One file describes one page and is named after its class: "fmMat.page".
// A whole folder of *.page files makes the catalogue the forms are created
// from.  Example:
//
//     # The material page.
//     form fmMat
//       caption: Materials
//       width: 580
//       height: 380
//
//       label lblFck "Concrete strength (MPa)"
//         at: 12, 12, 120, 18
//       textbox txtFck
//         at: 140, 12, 60, 18
//         text: 25
//       combobox cmbForceUnit
//         items: kN, kip, "tonne, metric"
//         text: kN
//       frame fraBOQ "Quantities"
//         at: 12, 40, 250, 60
//         option optProBOQ "Project"
//           value: true
//         option optSkiBOQ "Skip"
//       multipage mpgMain
//         page pagOne "General"
//           checkbox chkPdf "Create PDF"
//             value: null
//             font: Tahoma 8 bold
//
// Lines
//   - One item a line.  Blank lines and lines whose first non-blank character
//     is "#" are ignored (comments take the whole line).  Indent with spaces;
//     a tab in the indentation is an error.
//   - The first item is "form <ClassName>" at column 0; everything else is
//     indented below it.  Whatever is indented deeper than an item belongs to
//     it: its properties ("key: value") and, for the form and for containers,
//     its controls.  How deep does not matter, as long as it is deeper.
//   - A control line is "<kind> <name>" with an optional "caption" in double
//     quotes for the kinds that have a caption.  Names are letters, digits
//     and "_", starting with a letter, unique on the page (ignoring case).
//   - Kinds: textbox, combobox, checkbox, option (or optionbutton), button (or
//     commandbutton), label, frame, multipage, page, image; any case.  A
//     frame or a page holds any control; a multipage holds only pages, and a
//     page sits only in a multipage.
//
// Values
//   - Text: the rest of the line after "key:", without the blanks around it;
//     or a "quoted" text with the escapes \" \\ \n (line feed) \r \t.  Quote a
//     text that must keep blanks at its ends.
//   - Numbers: "." decimal point, optional sign and exponent.
//   - Booleans: true or false (any case); check boxes and option buttons also
//     take null.
//   - Colours: a whole number as the host stores it (BGR), or #RRGGBB.
//   - Lists: items separated by ","; quote an item that holds a "," or a quote.
//
// Form properties
//   caption        the title (default: the class name)
//   name           the form's Name (default: the class name)
//   width, height  size in points (both required)
//   left, top      position in points (default 0)
//   startup        StartUpPosition (default 1)
//   scrollbars     0 none, 1 horizontal, 2 vertical, 3 both (default 0)
//   scrollwidth, scrollheight   (default 0)
//
// Control properties (a property the kind does not have is an error)
//   caption        checkbox, option, button, label, frame, page
//   text           textbox, combobox: the initial text
//   value          textbox, combobox: as text; checkbox, option: true, false or
//                  null; multipage: the selected page (0-based)
//   items          combobox: the initial list
//   group          option: the GroupName
//   at             left, top, width, height (points, "," or blank separated)
//   left, top, width, height   one of them
//   enabled, visible, locked   true or false (default true, true, false)
//   font           any of: a name (quoted when it has blanks), a size, "bold"
//                  (default Tahoma 8, not bold)
//   forecolor, backcolor       colours
//
// Every property may be given once per item.  Initial values raise no events.
//
// Errors: parsing is strict; every mistake throws PageDefError whose message
// starts with "file:line: ".
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "mem/controls.h"

namespace kb::mem {

class PageDefError : public std::runtime_error {
public:
    PageDefError(const std::string& source, int line, const std::string& message);
    const std::string& source() const { return source_; }
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    std::string source_;
    int line_;
    std::string message_;
};

struct ControlDef {
    ControlKind kind = ControlKind::Label;
    std::string name;
    int line = 0;  // where it was defined
    std::string caption;
    std::optional<Variant> value;  // text, Boolean/Null, or page index (Long)
    std::vector<std::string> items;
    std::string group;
    bool enabled = true;
    bool visible = true;
    bool locked = false;
    double left = 0, top = 0, width = 72, height = 18;
    std::string fontName = "Tahoma";
    double fontSize = 8;
    bool fontBold = false;
    std::optional<std::int32_t> foreColor, backColor;
    std::vector<ControlDef> children;
};

struct PageDef {
    std::string className;
    std::string name;     // the form's Name
    std::string caption;
    double width = 0, height = 0, left = 0, top = 0;
    std::int32_t startUpPosition = 1;
    std::int32_t scrollBars = 0;
    double scrollWidth = 0, scrollHeight = 0;
    std::vector<ControlDef> controls;
    std::string source;  // file (or label) it came from
    // The definition exactly as parsed: a workbook file keeps its pages as
    // this text and parses it again when it is opened.
    std::string text;
};

// Class name -> definition.  Look-ups by class name ignore case (see find).
class PageCatalogue {
public:
    // Adds a definition; a class already present throws PageDefError.
    void add(PageDef def);
    // nullptr when the class is unknown.
    const PageDef* find(std::string_view className) const;
    std::vector<std::string> classNames() const;  // sorted
    std::size_t size() const { return defs_.size(); }

private:
    std::map<std::string, PageDef> defs_;  // key: lower-case class name
};

// Parses one page (keeping the text in PageDef::text).  source names the
// text in error messages.
PageDef parsePageDef(std::string_view text, const std::string& source = "<text>");
// Reads and parses a file; the class name must match the file's stem
// (ignoring case).
PageDef loadPageDef(const std::filesystem::path& file);
// Every *.page file of a folder (not its sub-folders).
PageCatalogue loadPageFolder(const std::filesystem::path& folder);

// Parses a block of control lines with no form line (as a sheet's controls
// may be written): the same syntax at any indentation.  firstLine numbers the
// block's first line in error messages.
std::vector<ControlDef> parseControlDefs(std::string_view text, const std::string& source,
                                         int firstLine = 1);

// Builds a control (and its children) from a definition, for a parent and an
// event target; initial values raise nothing.
std::unique_ptr<MemControl> buildControl(const ControlDef& def, Object& parent,
                                         const EventTarget& target);

}  // namespace kb::mem
