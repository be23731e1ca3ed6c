// Column widths: characters, pixels, points and the width a workbook file
// stores, in one place for the PDF's page layout, the drawing anchors read
// from a file and the widths written to and read from it.
//
// A sheet's column width is in characters of the default font (Calibri 11,
// whose digits are 7 pixels wide), as the spreadsheet's ColumnWidth shows it:
//   - a column of w characters, w from 1, is the most whole pixels p whose
//     width (p - 5) / 7, to two decimals, is at most w: trunc(7w + 5), or
//     one more where w is that larger width to two decimals (4.71 is the
//     38-pixel column a spreadsheet shows so, 4.8 is 38 pixels);
//   - below one character, trunc(12w) pixels; 0 (or less) hides the column;
//   - a pixel is 0.75 point.
// The file stores a width W that includes the 5-pixel padding: W = w + 5/7
// for the widths written here.  A spreadsheet shows a stored W as
// trunc(((256 W + trunc(128/7)) / 256) x 7) pixels, and saves whole pixels
// in steps of 1/256 of a character.
#pragma once

namespace kb::files {

// The pixels of a column w characters wide.
double columnPixels(double widthChars);

// A column width in characters as points.
double columnPoints(double widthChars);

// The pixels a spreadsheet shows for a width W stored in the file.
double fileWidthPixels(double fileWidth);

// A column width in characters <-> the width stored in the file.  A stored
// width in whole 1/256 steps (a spreadsheet's) reads as the characters its
// pixels show, to two decimals; any other width as W - 5/7, so that the
// widths written here read back as themselves.
double fileColumnWidth(double chars);
double columnWidthChars(double fileWidth);

}  // namespace kb::files
