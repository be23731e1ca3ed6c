#include "files/column_width.h"

#include <algorithm>
#include <cmath>

#include "files/xlsx_common.h"

namespace kb::files {

namespace {

constexpr double kDigitPixels = 7;    // Calibri 11's digits
constexpr double kPaddingPixels = 5;  // inside a column, besides its characters
constexpr double kNarrowPixels = 12;  // a column's pixels a character below one character
constexpr double kPointsPerPixel = 0.75;

// A width in characters to two decimals, as the spreadsheet shows it.
double twoDecimals(double chars) { return std::round(chars * 100) / 100; }

// The characters a column of whole pixels shows (from one character).
double shownChars(double pixels) { return twoDecimals(std::max(0.0, (pixels - kPaddingPixels) / kDigitPixels)); }

}  // namespace

double columnPixels(double widthChars) {
    if (!(widthChars > 0)) return 0;
    if (widthChars < 1) return std::trunc(kNarrowPixels * widthChars);
    const double pixels = std::trunc(kDigitPixels * widthChars + kPaddingPixels);
    return shownChars(pixels + 1) <= widthChars ? pixels + 1 : pixels;
}

double columnPoints(double widthChars) { return columnPixels(widthChars) * kPointsPerPixel; }

double fileWidthPixels(double fileWidth) {
    if (!(fileWidth > 0)) return 0;
    const double rounding = std::trunc(128 / kDigitPixels);
    return std::trunc((256 * fileWidth + rounding) / 256 * kDigitPixels);
}

double fileColumnWidth(double chars) { return chars + kPaddingPixels / kDigitPixels; }

double columnWidthChars(double fileWidth) {
    if (!(fileWidth > 0)) return 0;
    const double scaled = fileWidth * 256;
    if (scaled == std::floor(scaled)) return shownChars(fileWidthPixels(fileWidth));
    return std::max(0.0, tidy(fileWidth - kPaddingPixels / kDigitPixels));
}

}  // namespace kb::files
