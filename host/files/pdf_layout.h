// Page layout of a printed sheet: how the block of cells to print is sized,
// scaled and cut into pages.  Pure arithmetic over column widths and row
// heights in points; the PDF renderer (pdf_render.h) draws what it decides.
//
// Units and sizes:
//   - lengths in points (1/72 in), measured from the page's top-left corner;
//   - a column's width in points is columnPoints of its width in characters
//     (column_width.h);
//   - paper 9 is A4 (595.28 x 841.89), 8 is A3 (841.89 x 1190.55), 1 is
//     Letter (612 x 792); any other code prints on A4; landscape (2) swaps
//     width and height.
//
// Scale:
//   - a Zoom percentage prints at Zoom/100;
//   - otherwise (Zoom False) the block is fitted: the scale is the smallest of
//     1, n x (printable width / block width) when FitToPagesWide is n, and
//     m x (printable height / block height) when FitToPagesTall is m, taken
//     down to a whole percent, as the spreadsheet takes it, and never below
//     0.1; False for either leaves that direction unfitted.  The block's
//     size counts the borders on its edges (half a border's width sticks
//     out on each side), so that the block and its borders print inside the
//     printable area.
// Pages: at that scale the block's columns are cut into bands of as many
// whole columns as fit across the printable width, its rows into bands of
// as many whole rows as fit down the printable height (at least one each);
// pages run down the first column band, then down the next.  Each page's
// part is centred in the printable area across and down as asked, else it
// sits at the left and top margins.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "files/column_width.h"

namespace kb::files {

struct PaperSize {
    double width = 0;
    double height = 0;
};

// The sheet of paper for a paper code and orientation (see above).
PaperSize paperFor(std::int32_t paperCode, std::int32_t orientation);

// The width of a cell border as printed, in points.
constexpr double kBorderWidth = 0.75;

// What a sheet's page set-up asks of the layout.
struct PageRule {
    PaperSize paper;
    double left = 0, right = 0, top = 0, bottom = 0;  // margins
    std::optional<double> zoom;                       // percent; nullopt when fitting
    std::optional<std::int32_t> fitWide, fitTall;     // pages; nullopt: as many as needed
    bool centerHorizontally = false;
    bool centerVertically = false;
};

// One printed page: which columns and rows of the block it shows (0-based,
// inclusive), at which scale, and where the top-left corner of that part
// lands on the paper.
struct PrintPage {
    PaperSize paper;
    double scale = 1;
    double originX = 0, originY = 0;
    std::int32_t firstColumn = 0, lastColumn = 0;
    std::int32_t firstRow = 0, lastRow = 0;
};

// The scale for a block of the given size in points.
double printScale(double blockWidth, double blockHeight, const PageRule& rule);

// The pages of a block: its columns' widths and rows' heights in points, in
// order.  An empty block gives one blank page.
std::vector<PrintPage> layOutPages(const std::vector<double>& columnWidths, const std::vector<double>& rowHeights,
                                   const PageRule& rule);

}  // namespace kb::files
