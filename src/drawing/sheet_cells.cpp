/*
 * Wraps one worksheet of the program workbook for cell reads and writes. The constructor turns off
 * screen updating and then looks up the sheet, each as a named step of the shared Resume; every
 * write also runs as such a step. While no sheet is held, every access raises SubscriptOutOfRange.
 */
#include "drawing/sheet_cells.h"

#include "engine/engine.h"

namespace kb::drawing {

SheetCells::SheetCells(Resume& r, const std::string& name) : r_(r) {
    r_.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    r_.step("Worksheets", [&] { sheet_ = &engine::programWorkbook().sheet(name); });
}

// Unlike the writes, a read is not wrapped in a step, so its error goes straight to the caller.
Variant SheetCells::get(int row, int col) const {
    if (sheet_ == nullptr) raise(err::SubscriptOutOfRange);
    return sheet_->cells(row, col)->value();
}

void SheetCells::set(int row, int col, const Variant& v) {
    r_.step("Cells", [&] {
        if (sheet_ == nullptr) raise(err::SubscriptOutOfRange);
        sheet_->cells(row, col)->setValue(v);
    });
}

void SheetCells::setAddress(const std::string& address, const Variant& v) {
    r_.step("Range", [&] {
        if (sheet_ == nullptr) raise(err::SubscriptOutOfRange);
        sheet_->range(address)->setValue(v);
    });
}

void SheetCells::clear(int row1, int col1, int row2, int col2) {
    r_.step("ClearContents", [&] {
        if (sheet_ == nullptr) raise(err::SubscriptOutOfRange);
        sheet_->range(sheet_->cells(row1, col1), sheet_->cells(row2, col2))->clearContents();
    });
}

}  // namespace kb::drawing
