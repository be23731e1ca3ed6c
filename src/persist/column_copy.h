// The machinery every column procedure of the form state store shares: one
// procedure's continue-past-errors context, its page, the "FormData" sheet
// of the program's own workbook, and the copy of one cell in the
// procedure's direction.
#pragma once

#include <cstdint>
#include <string>

#include "core/error.h"
#include "host/host.h"

namespace kb::persist {

enum class Direction { Save, Load };

// Which property of a control a cell holds.
enum class Prop { Value, Text, Enabled };

class ColumnCopy {
public:
    // Sets the procedure's error rule and turns screen updating off.
    ColumnCopy(const char* procedure, Direction direction, char column);

    // The page through its program-wide instance (loaded, and initialised,
    // on first reference); a page that cannot be had leaves it empty.
    void takePage(const char* className);
    // The worksheet "FormData" of the program's workbook; missing, it stays
    // empty and every cell step fails.
    void takeSheet();

    // One step: the cell of this column in `row` and the property of the
    // named control, copied in the procedure's direction.  A failing step
    // leaves its target as it was.
    void cell(std::int32_t row, const std::string& control, Prop prop = Prop::Value);
    // The same for a numbered series: prefix directly followed by number.
    void cell(std::int32_t row, const std::string& prefix, std::int32_t number, Prop prop = Prop::Value);

    // Whether a cell equals True; raises when it cannot be compared (or the
    // sheet is missing).  Conditional steps evaluate it under
    // resume().test, where a failing test counts as held.
    bool cellEqualsTrue(char column, std::int32_t row);

    Resume& resume() { return r_; }
    bool hasPage() const { return page_ != nullptr; }

private:
    Resume r_;
    Direction direction_;
    char column_;
    host::UserForm* page_ = nullptr;
    host::Sheet* sheet_ = nullptr;
};

// Screen updating off, as a step of r.
void screenUpdatingOff(Resume& r);

}  // namespace kb::persist
