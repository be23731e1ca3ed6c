#include "design/calc/charts.h"

#include <map>
#include <tuple>

#include "core/convert.h"
#include "core/error.h"
#include "core/single.h"
#include "engine/engine.h"
#include "engine/publics.h"

namespace kb::design {

// ---- the per-run table cache -------------------------------------------------------

namespace {

using CacheKey = std::tuple<host::Workbook*, std::string, std::string>;  // book, sheet (lower case), address

std::map<CacheKey, TableBlock>& cache() {
    static std::map<CacheKey, TableBlock> c;
    return c;
}

ReleaseRegistration releaseCache([] { InvalidateTableCache(); });

TableBlock readBlock(host::Workbook* book, const std::string& sheet, const std::string& address) {
    TableBlock b;
    try {
        if (book == nullptr) raise(err::ObjectVariableNotSet);
        host::RangePtr range = book->sheet(sheet).range(address);
        b.values.rows = range->rowsCount();
        b.values.cols = range->columnsCount();
        b.values.cells = range->values();
        b.read = true;
    } catch (const HostError& e) {
        b.error = e.number();
        b.values = ws::Block{};
        return b;
    }
    const int rows = b.values.rows, cols = b.values.cols;
    b.firstRow.rows = 1;
    b.firstRow.cols = cols;
    b.firstColumn.rows = rows;
    b.firstColumn.cols = 1;
    for (int c = 0; c < cols; ++c) b.firstRow.cells.push_back(b.values.at(0, c));
    for (int r = 0; r < rows; ++r) b.firstColumn.cells.push_back(b.values.at(r, 0));
    b.singles.assign(b.values.cells.size(), 0.0f);
    for (size_t i = 0; i < b.values.cells.size(); ++i) {
        try {
            b.singles[i] = CSng(b.values.cells[i]);
        } catch (const HostError&) {
            // A value that does not convert leaves 0.
        }
    }
    return b;
}

}  // namespace

float TableBlock::single(int row, int column) const {
    if (row < 1 || column < 1 || row > values.rows || column > values.cols || singles.empty()) return 0.0f;
    return singles[static_cast<size_t>((row - 1) * values.cols + (column - 1))];
}

host::Workbook* ActiveTableBook() {
    host::Application* app = engine::engine().app;
    return app ? app->activeWorkbook() : nullptr;
}

namespace {

// The block found last: a run looks up the same sheet many times in a row.
struct LastHit {
    host::Workbook* book = nullptr;
    std::string sheet;
    std::string address;
    const TableBlock* block = nullptr;
};
LastHit& lastHit() {
    static LastHit h;
    return h;
}

}  // namespace

const TableBlock& ReadTableBlock(host::Workbook* book, const std::string& sheet, const std::string& address) {
    if (book == nullptr) book = ActiveTableBook();
    LastHit& last = lastHit();
    if (last.block && last.book == book && last.sheet == sheet && last.address == address) return *last.block;
    CacheKey key{book, LCase(sheet), address};
    auto& c = cache();
    auto it = c.find(key);
    if (it == c.end()) it = c.emplace(std::move(key), readBlock(book, sheet, address)).first;
    last = LastHit{book, sheet, address, &it->second};
    return it->second;
}

void InvalidateTableCache() {
    lastHit() = LastHit{};
    cache().clear();
}

// ---- chart choice --------------------------------------------------------------------

namespace {

// The first band whose limit the cover ratio does not exceed, compared as
// 32-bit floats; the last name when none.
const std::string& byCover(float coverRatio, const std::vector<float>& limits, const std::vector<std::string>& names) {
    for (size_t i = 0; i < limits.size(); ++i) {
        if (coverRatio <= limits[i]) return names[i];
    }
    return names.back();
}

const std::vector<float> kIsBands = {0.05f, 0.10f, 0.15f};
const std::vector<float> kEnBands = {0.05f, 0.10f, 0.15f, 0.20f};

}  // namespace

void SelChaIS(float fy, float coverRatio, std::string& chartName) {
    static const std::vector<std::string> fe415 = {"Chart43", "Chart44", "Chart45", "Chart46"};
    static const std::vector<std::string> other = {"Chart47", "Chart48", "Chart49", "Chart50"};
    chartName = byCover(coverRatio, kIsBands, fy == 415.0f ? fe415 : other);
}

void SelChaIS2(float fy, float coverRatio, std::string& chartName) {
    static const std::vector<std::string> fe415 = {"Chart78", "Chart79", "Chart80", "Chart81"};
    static const std::vector<std::string> fe500 = {"Chart82", "Chart83", "Chart84", "Chart85"};
    // Every grade other than 415 takes the Fe 500 charts, those below 500
    // included.
    chartName = byCover(coverRatio, kIsBands, fy == 415.0f ? fe415 : fe500);
}

void SelChaEU(float coverRatio, std::string& chartName) {
    static const std::vector<std::string> names = {"ChartEU5", "ChartEU10", "ChartEU15", "ChartEU20", "ChartEU25"};
    chartName = byCover(coverRatio, kEnBands, names);
}

// ---- look-up -------------------------------------------------------------------------

namespace {

void chartLookup(const char* procedure, int rows, float axialLimit, float paramLimit, float& axialRatio,
                 float& param, const std::string& sheetName, float& result, std::int16_t& outOfRange,
                 host::Workbook* book) {
    Resume rs(procedure);
    outOfRange = 0;
    if (axialRatio < 0.0f) axialRatio = 0.0f;
    if (param < 0.0f) param = 0.0f;
    if (axialRatio >= axialLimit || param > paramLimit) {
        outOfRange = 1;
        return;
    }

    static const std::string small = "A1:L72", large = "A1:L132";
    const TableBlock& t = ReadTableBlock(book, sheetName, rows > 72 ? large : small);
    auto range = [&](const ws::Block& b) -> const ws::Block& {
        if (!t.read) raise(t.error ? t.error : err::ObjectVariableNotSet);
        return b;
    };

    std::int32_t r = 0, c = 0;
    rs.set("row", r, [&] { return ws::Match(Variant(axialRatio), range(t.firstColumn), 1); });
    // A parameter at the limit is matched a little below it, so that it is
    // bracketed by the last two curves.
    float key = param;
    if (param == paramLimit) key = sng(static_cast<double>(param) - 0.005);
    rs.set("column", c, [&] { return ws::Match(Variant(key), range(t.firstRow), 1); });

    // The grid: the block at rows 1..rows, columns 1..12, 0 around it.
    auto grid = [&](std::int32_t i, std::int32_t j) { return t.single(i, j); };
    const float y1 = grid(1, c), y2 = grid(1, c + 1);
    const float x1 = grid(r, 1), x2 = grid(r + 1, 1);
    float f11 = grid(r, c), f12 = grid(r, c + 1);
    const float f21 = grid(r + 1, c), f22 = grid(r + 1, c + 1);
    if (rows > 72) {
        // A curve that ends below this row counts as already ended.
        if (f11 > 0.0f && f21 == 0.0f) f11 = 0.0f;
        if (f12 > 0.0f && f22 == 0.0f) f12 = 0.0f;
    }
    if (f11 == 0.0f || f12 == 0.0f || f21 == 0.0f || f22 == 0.0f) {
        const float sum = addS(addS(addS(f11, f12), f21), f22);
        result = sum / 4.0f;
        return;
    }
    const float g1 = CalIntTer(param, y1, y2, f11, f12);
    const float g2 = CalIntTer(param, y1, y2, f21, f22);
    result = CalIntTer(axialRatio, x1, x2, g1, g2);
}

}  // namespace

void ChaLoo72(float axialLimit, float paramLimit, float& axialRatio, float& param, const std::string& sheetName,
              float& result, std::int16_t& outOfRange, host::Workbook* book) {
    chartLookup("ChaLoo72", 72, axialLimit, paramLimit, axialRatio, param, sheetName, result, outOfRange, book);
}

void ChaLoo132(float axialLimit, float paramLimit, float& axialRatio, float& param, const std::string& sheetName,
               float& result, std::int16_t& outOfRange, host::Workbook* book) {
    chartLookup("ChaLoo132", 132, axialLimit, paramLimit, axialRatio, param, sheetName, result, outOfRange, book);
}

float CalIntTer(float x, float x1, float x2, float f1, float f2) {
    Resume rs("CalIntTer");
    float out = 0.0f;
    rs.set("result", out, [&] {
        const float rise = mulS(subS(f2, f1), subS(x, x1));
        return sng(static_cast<double>(f1) + divD(rise, subS(x2, x1)));
    });
    return out;
}

void CalAuxRat(float capacity, float demand, float factor1, float factor2, float factor3, float factor4,
               float factor5, float& steelIncFac) {
    Resume rs("CalAuxRat");
    rs.step("ScreenUpdating", [] {
        if (host::Application* app = engine::engine().app) app->setScreenUpdating(false);
    });
    float s = 0.0f;
    rs.set("shortfall", s, [&] { return sng(divD(mulS(subS(demand, capacity), 100.0f), capacity)); });
    if (s <= 5.0f) {
        steelIncFac = factor1;
    } else if (s <= 10.0f) {
        steelIncFac = factor2;
    } else if (s <= 20.0f) {
        steelIncFac = factor3;
    } else if (s <= 30.0f) {
        steelIncFac = factor4;
    } else {
        steelIncFac = factor5;
    }
}

}  // namespace kb::design
