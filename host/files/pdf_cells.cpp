/*
 * Decides from measured text widths what a printed cell shows and how tall an unsized row prints:
 * numberText tries the number's formatted or General text and falls back to hashFill, both fitting
 * within cellRoom's width, while fittedRowHeight rounds wrapped text heights up to whole pixels.
 */
#include "files/pdf_cells.h"

#include <algorithm>
#include <cmath>

#include "mem/book.h"

namespace kb::files {

namespace {

// Widths within this of the room count as fitting (sums of glyph advances).
constexpr double kWidthSlack = 1e-6;
constexpr double kPixel = 0.75;  // points

}  // namespace

double cellRoom(double cellWidth) { return std::max(0.0, cellWidth - 2 * kCellPadding); }

std::string hashFill(double room, const TextWidth& width) {
    const double one = width("#");
    if (!(one > 0) || room < one) return "";
    // Starts from the count that a single "#" allows and drops one at a time, because a run of n
    // marks need not measure n times one mark.
    auto n = static_cast<std::size_t>(std::floor(room / one));
    while (n > 0 && width(std::string(n, '#')) > room + kWidthSlack) --n;
    return std::string(n, '#');
}

std::string numberText(double x, const std::string& numberFormat, double room, const TextWidth& width) {
    auto fits = [&](const std::string& s) { return !s.empty() && width(s) <= room + kWidthSlack; };
    if (!mem::isGeneralFormat(numberFormat)) {
        std::string s = mem::displayText(Variant(x), numberFormat);
        return fits(s) ? s : hashFill(room, width);
    }
    std::string tried;
    for (int chars = mem::kGeneralWidth; chars >= 1; --chars) {
        std::string s = mem::generalText(x, chars);
        if (s == tried) continue;  // a narrower column that shows the same text
        if (fits(s)) return s;
        tried = std::move(s);
    }
    return hashFill(room, width);
}

double fittedRowHeight(double defaultHeight, const std::vector<double>& wrappedTextHeights) {
    double h = defaultHeight;
    for (double t : wrappedTextHeights) {
        // Example: t = 12 gives (12 + 2) / 0.75 = 18.67, which rounds up to 19 pixels, or 14.25
        // pt; the 1e-9 stops a sum that lands a hair past a whole pixel from taking one more.
        const double need = std::ceil((t + 2 * kCellPaddingDown) / kPixel - 1e-9) * kPixel;
        h = std::max(h, need);
    }
    return h;
}

}  // namespace kb::files
