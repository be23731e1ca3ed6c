/*
 * Copies single cells between one column of the FormData worksheet and a property of a control on
 * a user form, in either direction. A ColumnCopy is built per procedure, then takePage and
 * takeSheet fill its two pointers, and each cell call is one step of the shared Resume, so a
 * failure skips only that cell. Save reads the control's property into the cell; Load writes the
 * cell's value into the control, converted by the property.
 */
#include "persist/column_copy.h"

#include "core/convert.h"
#include "engine/engine.h"

namespace kb::persist {

namespace {

// The sheet's name is the store's contract with the workbook.
constexpr const char* kSheetName = "FormData";

Variant readProperty(host::Control& c, Prop prop) {
    switch (prop) {
        case Prop::Text: return Variant(c.text());
        case Prop::Enabled: return Variant(c.enabled());
        // Value breaks out of the switch and is read through value() below.
        case Prop::Value: break;
    }
    return c.value();
}

// Assignment raises the control's own Click or Change where the host does.
void writeProperty(host::Control& c, Prop prop, const Variant& v) {
    switch (prop) {
        case Prop::Text: c.setText(CStr(v)); return;
        case Prop::Enabled: c.setEnabled(CBool(v)); return;  // an empty cell disables
        case Prop::Value: c.setValue(v); return;
    }
}

}  // namespace

void screenUpdatingOff(Resume& r) {
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
}

ColumnCopy::ColumnCopy(const char* procedure, Direction direction, char column)
    : r_(procedure), direction_(direction), column_(column) {
    screenUpdatingOff(r_);
}

void ColumnCopy::takePage(const char* className) {
    r_.set(className, page_, [&] { return &engine::hostApp().userForms().form(className); });
}

void ColumnCopy::takeSheet() {
    r_.set(kSheetName, sheet_, [] {
        return &engine::programWorkbook().sheet(kSheetName);
    });
}

void ColumnCopy::cell(std::int32_t row, const std::string& control, Prop prop) {
    // The address joins column letter and row, so column 'D' and row 12 give "D12"; the step label
    // adds the control, as in "D12 txtAxiMin1".
    const std::string address = column_ + std::to_string(row);
    const std::string label = address + " " + control;
    r_.step(label.c_str(), [&] {
        // Checked inside the step, so a missing sheet or page fails only this cell, not the
        // procedure.
        if (sheet_ == nullptr || page_ == nullptr) raise(err::ObjectVariableNotSet);
        host::RangePtr target = sheet_->range(address);
        host::Control& c = page_->control(control);
        if (direction_ == Direction::Save)
            target->setValue(readProperty(c, prop));
        else
            writeProperty(c, prop, target->value());
    });
}

void ColumnCopy::cell(std::int32_t row, const std::string& prefix, std::int32_t number, Prop prop) {
    cell(row, prefix + std::to_string(number), prop);
}

bool ColumnCopy::cellEqualsTrue(char column, std::int32_t row) {
    // Raises instead of returning false, so a caller's test sees a failure rather than an ordinary
    // false.
    if (sheet_ == nullptr) raise(err::ObjectVariableNotSet);
    return equals(sheet_->range(column + std::to_string(row))->value(), Variant(true));
}

}  // namespace kb::persist
