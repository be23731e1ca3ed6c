#include "reactions/table_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "host/host.h"
#include "shell/reaction_sheet.h"

namespace kb::reactions {

namespace {

constexpr std::int32_t kColumns = 9;  // A to I

std::string cellName(std::int32_t row, std::int32_t column) {
    return std::string(1, static_cast<char>('A' + column - 1)) + std::to_string(row);
}

TableFault fault(std::int32_t row, std::int32_t column, const char* suffix) {
    const std::string cell = cellName(row, column);
    return TableFault{cell, TableCellMessage(cell, suffix)};
}

bool isEmpty(const Variant& v) { return v.isEmpty() || (v.isString() && v.stringValue().empty()); }

bool isMarker(const Variant& v) { return v.isString() && (v.stringValue() == "MIN" || v.stringValue() == "MAX"); }

// The cells of A:I from row 2 to the last used row, read once.
class TableCells {
public:
    TableCells() {
        host::Sheet& sheet = shell::ReactionSheet();
        host::RangePtr used = sheet.usedRange();
        const std::int32_t lastUsed = std::min(used->row() + used->rowsCount() - 1, host::kMaxRows);
        if (lastUsed < 2) return;
        values_ = sheet.range("A2:I" + std::to_string(lastUsed))->values();
        rows_ = static_cast<std::int32_t>(values_.size() / kColumns);
        // The last row holding a value, the marking's MIN and MAX rows left out.
        for (last_ = rows_ + 1; last_ >= 2; --last_) {
            if (isMarker(at(last_, 2))) continue;
            bool filled = false;
            for (std::int32_t c = 1; c <= kColumns && !filled; ++c) filled = !isEmpty(at(last_, c));
            if (filled) break;
        }
    }
    // A cell by sheet row and column; Empty beyond the values read.
    const Variant& at(std::int32_t row, std::int32_t column) const {
        static const Variant empty;
        if (row < 2 || row > rows_ + 1 || column < 1 || column > kColumns) return empty;
        return values_[static_cast<std::size_t>(row - 2) * kColumns + static_cast<std::size_t>(column - 1)];
    }
    // The last sheet row of the table; 1 when it is empty.
    std::int32_t last() const { return last_; }

private:
    std::vector<Variant> values_;
    std::int32_t rows_ = 0;
    std::int32_t last_ = 1;
};

// Two cells compared as the counting compares them; a comparison that
// cannot be made (a text against a number) counts as different.
bool same(const Variant& a, const Variant& b) {
    try {
        return equals(a, b);
    } catch (const HostError&) {
        return false;
    }
}

// The number a cell holds (a number, or a text that reads as one).
std::optional<double> numberIn(const Variant& v) {
    if (v.isNumber()) return v.numberValue();
    if (v.isString() && isNumericText(v.stringValue())) {
        try {
            return CDbl(v);
        } catch (const HostError&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

TableFault shapeFault(const TableCells& t) {
    const std::int32_t last = t.last();
    // The first block.
    std::int32_t nLC = 0;
    for (std::int32_t row = 3;; ++row) {
        if (row - 2 > shell::kMaxLoadCombinations) return {};  // the limit refuses it
        if (row > last) {
            nLC = row - 2;
            break;
        }
        const Variant& b = t.at(row, 2);
        if (isEmpty(b)) return fault(row, 2, kFirstBlockGapSuffix);
        if (same(b, t.at(2, 2))) {
            nLC = row - 2;
            break;
        }
        for (std::int32_t earlier = 3; earlier < row; ++earlier)
            if (same(b, t.at(earlier, 2))) return fault(row, 2, kFirstBlockRepeatSuffix);
    }
    // The blocks.
    for (std::int32_t k = 0;; ++k) {
        const std::int32_t start = 2 + k * nLC;
        if (start > last) break;
        if (k >= shell::kMaxSupportJoints) return {};  // the limit refuses it
        const Variant& joint = t.at(start, 1);
        if (isEmpty(joint)) {
            if (!isEmpty(t.at(start, 2))) return fault(start, 1, kBlockStartSuffix);
            // Nothing starts here: the first filled cell below is a stray.
            for (std::int32_t row = start; row <= last; ++row)
                for (std::int32_t c = 1; c <= kColumns; ++c)
                    if (!isEmpty(t.at(row, c))) return fault(row, c, kBelowTableSuffix);
            break;
        }
        for (std::int32_t j = 0; j < k; ++j)
            if (same(joint, t.at(2 + j * nLC, 1))) return fault(start, 1, kJointRepeatSuffix);
        for (std::int32_t i = 0; i < nLC; ++i) {
            const std::int32_t row = start + i;
            const Variant& a = t.at(row, 1);
            if (i > 0 && !isEmpty(a) && !same(a, joint)) return fault(row, 1, kBlockJointSuffix);
            if (k > 0 && !same(t.at(row, 2), t.at(2 + i, 2))) return fault(row, 2, kBlockOrderSuffix);
        }
    }
    return {};
}

TableFault valueFault(const TableCells& t) {
    for (std::int32_t row = 2; row <= t.last(); ++row) {
        for (std::int32_t c = 1; c <= kColumns; ++c) {
            const Variant& v = t.at(row, c);
            if (v.isString() && !CommasGroupThousands(v.stringValue())) return fault(row, c, kMisplacedCommaSuffix);
            const std::optional<double> x = numberIn(v);
            if (!x) continue;
            if (c <= 2) {
                if (!(*x >= 1.0 && *x <= 2147483647.0 && std::floor(*x) == *x))
                    return fault(row, c, c == 1 ? kJointNumberSuffix : kCaseNumberSuffix);
            } else if (c <= 8) {
                if (!(std::fabs(*x) <= kMaxReaction)) return fault(row, c, kReactionRangeSuffix);
            } else if (!(*x >= 0.0 && *x <= kMaxStressIncrease)) {
                return fault(row, c, kStressIncreaseSuffix);
            }
        }
    }
    return {};
}

}  // namespace

std::string TableCellMessage(const std::string& cell, const char* suffix) {
    return std::string(kTableCellPrefix) + cell + suffix;
}

TableFault CheckReactionTable() {
    const TableCells t;
    if (TableFault f = valueFault(t); f.found()) return f;
    return shapeFault(t);
}

}  // namespace kb::reactions
