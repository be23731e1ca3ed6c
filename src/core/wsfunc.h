// Worksheet functions as the spreadsheet computes them.  Each raises a
// HostError (1004, as the spreadsheet's WorksheetFunction does) where the
// spreadsheet returns an error value, so a caller that continues past errors
// leaves its target unchanged.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/value.h"

namespace kb::ws {

// The error number a failing worksheet function raises.
constexpr std::int32_t kWsError = 1004;

// Fixed(x, decimals): x narrowed to a 32-bit float, rounded half away from
// zero on that float's exact binary value, thousands separators ",", "."
// decimal; decimals of 0..10 (negative rounds left of the point); a result
// that rounds to zero prints no minus sign.
std::string Fixed(float x, int decimals);
// With a decimals argument as the host passes it (a Single): truncated to a
// whole number as the spreadsheet does.
std::string Fixed(float x, float decimals);

// Round half away from zero at n digits (negative n rounds left of the
// point), the value taken at 15 significant digits first.
double Round(double x, int digits);
// MRound: nearest multiple of m, half away from zero, the quotient taken at
// 15 significant digits; x and m of differing signs raise; m = 0 gives 0.
double MRound(double x, double m);
// Ceiling/Floor to a multiple of the step, as the spreadsheet's Ceiling and
// Floor: Floor with a zero step raises; a positive x with a negative step
// raises; Ceiling with a zero step gives 0.
double Ceiling(double x, double step);
double Floor(double x, double step);

// x as the spreadsheet holds a number: at 15 significant digits, half away
// from zero, read back as the nearest double (0 has no sign).  The first
// step of MRound, Ceiling and Floor, worked out in binary where it can be.
double Sig15(double x);

// The same functions worked out on the full decimal expansion of the value
// every time: the plain path the binary one is tested against.
namespace decimal {
double Sig15(double x);
double MRound(double x, double m);
double Ceiling(double x, double step);
double Floor(double x, double step);
}  // namespace decimal

inline double Max(std::initializer_list<double> xs) { return xs.size() == 0 ? 0.0 : std::max(xs); }
inline double Min(std::initializer_list<double> xs) { return xs.size() == 0 ? 0.0 : std::min(xs); }
double Pi();

// The worksheet Trim: spaces removed at both ends and inner runs of spaces
// reduced to one (tabs and no-break spaces are kept).
std::string Trim(const std::string& s);

// A rectangular block of cell values, row-major, as the look-ups read it.
struct Block {
    int rows = 0;
    int cols = 0;
    std::vector<Variant> cells;  // rows * cols
    const Variant& at(int r, int c) const { return cells[static_cast<size_t>(r * cols + c)]; }
};

// Match(v, range, type): range is one row or one column.  type 1: the last
// position whose value is <= v in an ascending list (binary search as the
// spreadsheet does); type 0: the first exact match (texts case-insensitive);
// type -1: descending.  Returns the 1-based position; not found raises.
std::int32_t Match(const Variant& v, const Block& range, int type = 1);
// VLookup/HLookup with approximate (true) or exact (false) match; col/row
// index 1-based; not found or an index out of range raises.
Variant VLookup(const Variant& v, const Block& table, int colIndex, bool approximate = true);
Variant HLookup(const Variant& v, const Block& table, int rowIndex, bool approximate = true);

}  // namespace kb::ws

namespace kb {

// The language's Format for the patterns this system uses:
//   "0.############" / "0.###": at least one integer digit, up to 12 / 3
//   decimals without trailing zeros, the point always kept ("250.",
//   "0.333333333333", 1E-13 -> "0."); no grouping; "." decimal.
std::string Format(double x, const std::string& pattern);
// "yyyy-mm-dd_hh-nn-ss" (24-hour clock) of a broken-down time.
std::string Format(const std::tm& t, const std::string& pattern);

}  // namespace kb
