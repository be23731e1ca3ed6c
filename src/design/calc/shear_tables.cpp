#include "design/calc/shear_tables.h"

#include "core/convert.h"
#include "core/error.h"
#include "core/wsfunc.h"
#include "design/calc/charts.h"

namespace kb::design {

namespace {

// A block that could not be read fails every use, as an unset range does.
const ws::Block& usable(const TableBlock& t, const ws::Block& b) {
    if (!t.read) raise(t.error ? t.error : err::ObjectVariableNotSet);
    return b;
}

}  // namespace

float GetTauCMax(float grade, host::Workbook* book) {
    Resume rs("GetTauCMax");
    const TableBlock& t = ReadTableBlock(book, "ShearMax", "B2:G3");
    if (grade > 40.0f) return 4.0f;
    float out = 0.0f;
    rs.set("HLookup", out, [&] { return CSng(ws::HLookup(Variant(grade), usable(t, t.values), 2, true)); });
    return out;
}

float GetTauC(float grade, float& steelPercent, host::Workbook* book) {
    Resume rs("GetTauC");
    const float g = grade > 40.0f ? 40.0f : grade;
    if (steelPercent > 3.0f) steelPercent = 3.0f;
    if (steelPercent < 0.15f) steelPercent = 0.15f;
    const TableBlock& t = ReadTableBlock(book, "ShearCon", "A4:G17");
    std::int32_t col = 0, row = 0;
    rs.set("column", col, [&] { return ws::Match(Variant(g), usable(t, t.firstRow), 1); });
    rs.set("row", row, [&] { return ws::Match(Variant(steelPercent), usable(t, t.firstColumn), 1); });
    // The table t(1..14, 1..7) of the block, 0 around it: the last row has
    // none below, so x2 and y2 are then 0.
    const float x1 = t.single(row, 1), x2 = t.single(row + 1, 1);
    const float y1 = t.single(row, col), y2 = t.single(row + 1, col);
    return CalIntTer(steelPercent, x1, x2, y1, y2);
}

}  // namespace kb::design
