// Sheet data: one sheet of the in-memory workbook as a plain UTF-8 text file.
//
// The workbook's sheets are kept in this form in the repository, so it is
// written to be read and diffed: one item a line, cells one per line sorted
// by row then column, everything at its default left out.  Writing what was
// read gives the same file byte for byte; reading what was written gives
// the same sheet.
//
//   sheetdata 1                          first line (after comments)
//   # a comment                          "#" lines and blank lines are skipped
//
//   default-width 10.5                   column width of columns not listed
//   default-height 18                    row height of rows not listed
//   width C 30                           one column's width (characters)
//   height 3 20.25                       one row's height (points)
//   merge A1:C1                          a merged area
//
//   page zoom false                      page set-up, only what differs from
//   page fit-wide 2                      the defaults; keys: zoom, fit-wide,
//   page fit-tall false                  fit-tall (a number or false), paper
//   page orientation landscape           (a number, 9 = A4), orientation
//   page center-horizontally true        (portrait|landscape),
//   page margin-left 36                  center-horizontally, center-vertically,
//   page print-area "$A$1:$Q$20"         gridlines (true|false), margin-left,
//                                        -right, -top, -bottom (points),
//                                        print-area (a quoted address)
//
//   shape picture "picLogo" left=10 top=10 width=100 height=50 picture="logo.png"
//   shape textbox "txtNote" left=10 top=70 width=100 height=20 text="Note"
//
//   control TextBox "txtSheNum" left=400 top=10 width=60 height=18 text="1"
//   control CheckBox "chkYesNo1" left=10 top=40 width=80 height=18 caption="Yes" value=true
//   control ComboBox "cmbUnit" left=0 top=0 width=72 height=18 item="kN" item="kip"
//       A sheet's ActiveX control, built as a MemControl of that kind.  Then
//       whatever differs from a new control of the kind: value= (true, false
//       or null for check boxes and option buttons, the page index for a
//       multi-page), text=, caption=, item= (repeated, in list order),
//       group=, enabled=, visible=, locked= (true|false), forecolor=,
//       backcolor= (0xAARRGGBB-style hex of the colour's 32 bits, as the
//       host's &H notation), font-size=, bold (a flag), font=; in="name"
//       puts it inside an earlier container control.
//
//   A1 "Title" bold size=14               a cell: its address, its value,
//   B2 12.5 format="0.00" border=LTRB     then its format.
//   B3 TRUE
//   B4 #N/A
//   B5 - fill=#FFFF00                    "-": no value, only a format
//
// Cell values: a number (shortest text that reads back to the same double:
// 12.5, 1e-05, -3), a quoted text, TRUE or FALSE, an error (#NULL! #DIV/0!
// #VALUE! #REF! #NAME? #NUM! #N/A), or "-" for none.
// Cell formats (any order; written in this one): bold, italic, underline,
// color=#RRGGBB, size=<points>, font="<name>", fill=#RRGGBB, format="<number
// format>", align=left|center|right|fill|justify|center-across|distributed,
// wrap, border=<any of L T R B, in that order>, prefix (the quote-prefix
// mark).  Colours are written red-green-blue; the store holds them as
// r + 256 g + 65536 b.
//
// Quoted texts: any bytes; written with the escapes \" \\ \n \r \t and \xHH
// for other control characters and for bytes that are not valid UTF-8.
//
// Reading is strict: an unknown keyword or attribute, a malformed value, a
// repeated cell, width, height or attribute, or a control in an unknown
// container is an error naming the file and the line.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>

namespace kb::mem {

class MemSheet;

class SheetDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads sheet data into a sheet (normally a new, empty one): its cells,
// formats, sizes, merges and page set-up are replaced; the shapes and
// controls read are added.
// fileName is used in error messages ("file:line: message").  Nothing is
// raised into the library and the workbook's saved flag is left alone.
void readSheetData(MemSheet& sheet, std::istream& in, const std::string& fileName);
void readSheetDataFile(MemSheet& sheet, const std::string& path);

// Writes the sheet in the form above.
void writeSheetData(const MemSheet& sheet, std::ostream& out);
void writeSheetDataFile(const MemSheet& sheet, const std::string& path);

}  // namespace kb::mem
