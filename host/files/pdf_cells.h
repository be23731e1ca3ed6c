// What a printed cell shows, and how tall a row without a height of its own
// prints: the spreadsheet's rules over the measured size of text.  Pure
// functions; the PDF renderer (pdf_render.h) measures text at the cell's
// font and draws what they decide.
//
// Numbers never run on into their neighbours:
//   - in General format (and any format the sheet shows as General) a number
//     shows in as many characters as its cell holds, at most 11 besides the
//     sign, rounded (not cut), in scientific form where that shows more
//     digits (mem::generalText);
//   - in an explicit format ("0.00", "#,##0", "0%", ...) it shows as
//     formatted;
//   - when that does not fit, the cell is filled with "#", as many as fit.
// Rows: a row without a height of its own is as tall as the tallest text of
// its wrapped cells outside merged areas, with the cell's padding above and
// below, in whole pixels (0.75 pt), and never below the sheet's default
// height.  A row with a height of its own keeps it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kb::files {

// Text sits this far inside a cell's sides, and this far above its bottom
// edge (and, when it wraps, below its top edge).
constexpr double kCellPadding = 1.5;
constexpr double kCellPaddingDown = 1;

// The width a cell leaves for its text.
double cellRoom(double cellWidth);

// The width in points a text takes on one line at the cell's font.
using TextWidth = std::function<double(const std::string&)>;

// The text a number shows in a cell that leaves `room` points for it.
std::string numberText(double x, const std::string& numberFormat, double room, const TextWidth& width);

// As many "#" as fit in `room` ("" when not one does).
std::string hashFill(double room, const TextWidth& width);

// The height of a row without a height of its own, from the heights of its
// wrapped cells' texts as laid out at their cells' widths.
double fittedRowHeight(double defaultHeight, const std::vector<double>& wrappedTextHeights);

}  // namespace kb::files
