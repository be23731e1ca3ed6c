// The frame every report writer shares.
//
// A writer prints a finished design into output sheets that the design run
// has just copied from their masters; it writes only the variable content
// and everything it leaves alone keeps the master's.  Each writer:
//   - continues past errors: every statement runs as one kb::Resume step, so
//     a failing statement (a missing sheet, cell or text box, a failed
//     conversion, a division by zero, a 16-bit overflow) is skipped, its
//     target keeps what it held, the swallowed-error log records the writer
//     and the step (the cell address or control name), nothing is shown and
//     the writer goes on;
//   - turns the host's screen updating off first and leaves it off (the two
//     compression writers leave it as it is);
//   - takes each of its sheets once, by name, from the active workbook
//     (ignoring case), before the first cell; with the sheet missing every
//     statement on it fails and is logged, and the writer still writes its
//     other sheets;
//   - writes cells by A1 address (the summary row by row and column) through
//     their value, sheet text boxes by name through their Text, and sets
//     bold or single underline on a union address ("B2,B7,B14"); no other
//     formatting.
//
// Texts are assigned as composed: one beginning with an apostrophe keeps it
// (the host stores the rest with its quote-prefix mark), and none ever
// becomes a formula.  Numbers "on their own" go in as numbers (a Single is
// widened exactly); numbers joined into a text take their default text
// (numText of their declared type) unless the line asks for Fix(x, n), the
// host's fixed-decimals text (FixedText: the value narrowed to a Single,
// halves away from zero, trailing zeros kept, "," groups) -- never a
// truncation.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "core/convert.h"
#include "core/error.h"
#include "core/value.h"
#include "host/host.h"

namespace kb::reports {

// ---- pieces of a cell's text --------------------------------------------------
// Fix(x, n): the fixed-decimals text of x narrowed to a Single; a value
// beyond the Single range fails the statement (overflow).
// CSng(Fix(x, n)), the text read back, is FixS (core/fix_round.h).
std::string Fix(double x, int decimals);

// Join(pieces...): the pieces of a line joined in order; texts as they are,
// numbers in the default text of their type (Single 7 digits, Double 15,
// 16- and 32-bit integers as digits).
namespace detail {
inline void appendPiece(std::string& s, const std::string& p) { s += p; }
inline void appendPiece(std::string& s, const char* p) { s += p; }
inline void appendPiece(std::string& s, float x) { s += numText(x); }
inline void appendPiece(std::string& s, double x) { s += numText(x); }
inline void appendPiece(std::string& s, std::int16_t x) { s += numText(x); }
inline void appendPiece(std::string& s, std::int32_t x) { s += numText(x); }
}  // namespace detail

template <class... P>
std::string Join(const P&... pieces) {
    std::string s;
    (detail::appendPiece(s, pieces), ...);
    return s;
}

// The verdict after an interaction sum, from the sum as stored.
inline const char* Verdict(float sum) { return sum <= 1.0f ? " < = 1, OK" : " > 1, NOT OK"; }

// The moment capacity a check used: the chart's, or the smaller one of the
// bars as placed (0 where the check did not work it out).
inline float CapacityUsed(float chart, float own) { return own > 0.0f && own < chart ? own : chart; }

// ---- the writer's start ---------------------------------------------------------
// Screen updating off, as the first step of a writer (logged when it fails).
void ScreenUpdatingOff(Resume& r);

// One output sheet as a writer reaches it.
class ReportSheet {
public:
    // Takes the sheet of the active workbook by name, once.  A missing sheet
    // (or no active workbook) is logged under the step "Worksheets(name)".
    ReportSheet(Resume& r, const std::string& name);

    bool found() const { return sheet_ != nullptr; }
    // The sheet; raises 91 (object variable not set) when it was not found.
    host::Sheet& sheet() const;

    // One statement each.  value: a Variant, or a callable returning one (or
    // a text or number), evaluated inside the statement so that a failing
    // composition skips the statement.
    template <class V>
    void cell(const std::string& address, V&& value) {
        r_.step(address.c_str(), [&] { sheet().range(address)->setValue(evaluate(std::forward<V>(value))); });
    }
    template <class V>
    void cell(std::int32_t row, std::int32_t column, V&& value) {
        const std::string label = "Cells(" + std::to_string(row) + ", " + std::to_string(column) + ")";
        r_.step(label.c_str(), [&] { sheet().cells(row, column)->setValue(evaluate(std::forward<V>(value))); });
    }
    // A text box's Text.
    template <class V>
    void box(const std::string& control, V&& text) {
        r_.step(control.c_str(), [&] { sheet().control(control).setText(CStr(evaluate(std::forward<V>(text)))); });
    }
    // Bold or single underline on every cell of a union address.
    void bold(const std::string& address);
    void underline(const std::string& address);

private:
    template <class V>
    static Variant evaluate(V&& v) {
        if constexpr (std::is_invocable_v<V>) return Variant(std::forward<V>(v)());
        else return Variant(std::forward<V>(v));
    }

    Resume& r_;
    host::Sheet* sheet_ = nullptr;
};

}  // namespace kb::reports
