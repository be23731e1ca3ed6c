// A worksheet of the program's workbook as the drawing steps use it: every
// write and every clearing continues past failures (a missing sheet writes
// nothing); reads raise, so the caller decides what a failed read means.
#pragma once

#include <string>

#include "core/error.h"
#include "core/value.h"
#include "host/host.h"

namespace kb::drawing {

class SheetCells {
public:
    SheetCells(Resume& r, const std::string& name);
    bool found() const { return sheet_ != nullptr; }
    // The cell's value; raises 9 without the sheet.
    Variant get(int row, int col) const;
    void set(int row, int col, const Variant& v);
    void setAddress(const std::string& address, const Variant& v);
    // ClearContents of the block (values only).
    void clear(int row1, int col1, int row2, int col2);

private:
    Resume& r_;
    host::Sheet* sheet_ = nullptr;
};

}  // namespace kb::drawing
