// What a printed cell shows and how tall an unsized row prints (pdf_cells.h),
// over a made-up font whose characters have fixed widths, so that each case
// can be worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/pdf_cells.h"

namespace kb {
namespace {

// Digits, "E", "+", "%" and "#" 5 pt; ".", "," 2.5 pt; "-" 3 pt.
double fixedWidth(const std::string& s) {
    double w = 0;
    for (char ch : s) w += ch == '.' || ch == ',' ? 2.5 : ch == '-' ? 3 : 5;
    return w;
}

TEST(PdfCells, GeneralNumbersShowTheDigitsTheirCellHolds) {
    struct Case {
        double x;
        double room;
        const char* shown;
    } cases[] = {
        {197.3333333, 100, "197.3333333"},      // 11 characters at most
        {197.3333333, 30, "197.33"},            // 27.5 of 30
        {133.33333333333348, 25, "133.3"},
        {2.66666, 15, "2.7"},                   // rounded, not cut
        {197.6, 15, "198"},
        {199.96, 20, "200"},                    // the rounding carries
        {-2.5, 15, "-3"},                       // "-2.5" is 15.5 wide
        {123456789, 45, "123456789"},
        {123456789, 40, "1.23E+08"},            // scientific once the whole part does not fit
        {123456789, 30, "1E+08"},
        {0.0000123456789, 100, "1.23457E-05"},  // scientific shows more digits
        {0.000012345, 100, "0.000012345"},
        {0.000123456, 40, "0.000123"},          // as many digits either way: the fixed form
        {0, 5, "0"},
        {1234, 15, "###"},                      // not even "1E+03" fits
        {197, 14, "##"},
        {197, 4, ""},                           // not one "#"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " in " + std::to_string(c.room) + " pt");
        EXPECT_EQ(files::numberText(c.x, "General", c.room, fixedWidth), c.shown);
    }
}

TEST(PdfCells, ANumberInItsOwnFormatShowsWholeOrAsHashes) {
    struct Case {
        double x;
        const char* format;
        double room;
        const char* shown;
    } cases[] = {
        {100, "0.00", 27.5, "100.00"},  // exactly its width
        {100, "0.00", 27, "#####"},
        {20.2345, "0.00", 100, "20.23"},
        {13280, "#,##0", 27.5, "13,280"},
        {13280, "#,##0", 20, "####"},
        {0.25, "0%", 15, "25%"},
        {0.25, "0%", 14, "##"},
        {456, "@", 15, "456"},      // shown as General
        {456.4, "@", 15, "456"},
        {456.4, "mm/dd", 12, "##"},  // a format the sheet shows as General: its digits first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " as " + c.format + " in " + std::to_string(c.room) + " pt");
        EXPECT_EQ(files::numberText(c.x, c.format, c.room, fixedWidth), c.shown);
    }
}

TEST(PdfCells, ARowGrowsToItsTallestWrappedTextInWholePixels) {
    struct Case {
        const char* what;
        double defaultHeight;
        std::vector<double> texts;
        double height;
    } cases[] = {
        {"no wrapped text", 15, {}, 15},
        {"one short line", 15, {13.4}, 15.75},     // 15.4 up to the pixel
        {"a line within the default", 15, {12}, 15},
        {"two lines", 15, {26.9}, 29.25},           // 28.9 up to the pixel
        {"exactly 40 pixels", 15, {28}, 30},
        {"the tallest of three", 15, {13, 40.2, 20}, 42.75},
        {"a sheet's own default", 20.25, {14}, 20.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(files::fittedRowHeight(c.defaultHeight, c.texts), c.height);
    }
}

}  // namespace
}  // namespace kb
