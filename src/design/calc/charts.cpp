#include "design/calc/charts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>

#include "core/convert.h"
#include "core/error.h"
#include "core/single.h"
#include "design/calc/kept_results.h"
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

// The charts resolved to plain arrays (look-up section).
void forgetResolvedCharts();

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
    forgetResolvedCharts();
}

// ---- chart choice --------------------------------------------------------------------

namespace {

const std::string kChartNames[kChartSheetCount] = {
    "Chart43", "Chart44", "Chart45", "Chart46", "Chart47",  "Chart48",   "Chart49",   "Chart50",   "Chart78",   "Chart79",  "Chart80",
    "Chart81", "Chart82", "Chart83", "Chart84", "Chart85", "ChartEU5", "ChartEU10", "ChartEU15", "ChartEU20", "ChartEU25"};
constexpr int kFirstFe415 = 0, kFirstOtherIS = 4, kFirstTen415 = 8, kFirstTen500 = 12, kFirstEN = 16;

// The band of the cover ratio, compared as 32-bit floats with the limits:
// 0 for <= the first limit, ..., the number of limits when above all.
int band(float coverRatio, int limits) {
    static const float kLimits[] = {0.05f, 0.10f, 0.15f, 0.20f};
    int b = 0;
    while (b < limits && !(coverRatio <= kLimits[b])) ++b;
    return b;
}

}  // namespace

const std::string& ChartSheetName(int chart) {
    static const std::string none;
    return chart >= 0 && chart < kChartSheetCount ? kChartNames[chart] : none;
}

int SelChaISNumber(float fy, float coverRatio) { return (fy == 415.0f ? kFirstFe415 : kFirstOtherIS) + band(coverRatio, 3); }

// Every grade other than 415 takes the Fe 500 charts, those below 500
// included.
int SelChaIS2Number(float fy, float coverRatio) { return (fy == 415.0f ? kFirstTen415 : kFirstTen500) + band(coverRatio, 3); }

int SelChaEUNumber(float coverRatio) { return kFirstEN + band(coverRatio, 4); }

void SelChaIS(float fy, float coverRatio, std::string& chartName) { chartName = kChartNames[SelChaISNumber(fy, coverRatio)]; }

void SelChaIS2(float fy, float coverRatio, std::string& chartName) {
    chartName = kChartNames[SelChaIS2Number(fy, coverRatio)];
}

void SelChaEU(float coverRatio, std::string& chartName) { chartName = kChartNames[SelChaEUNumber(coverRatio)]; }

// ---- look-up -------------------------------------------------------------------------

bool AnyCornerUnreached(float x1, float y1, float f11, float f12, float f21, float f22) {
    // The cell at axial ratio 0 on the curve of no steel is the section's
    // true 0 (no load, no steel, no moment): it interpolates like any value.
    const bool trueZero = x1 == 0.0f && y1 == 0.0f;
    return (f11 == 0.0f && !trueZero) || f12 == 0.0f || f21 == 0.0f || f22 == 0.0f;
}

namespace {

// The general path: the block taken by name and the matches made by the
// host's Match on its cells.  The arguments have been limited already.
void generalLookup(const char* procedure, int rows, float paramLimit, float& axialRatio, float& param,
                   const std::string& sheetName, float& result, host::Workbook* book) {
    Resume rs(procedure);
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
    if (AnyCornerUnreached(x1, y1, f11, f12, f21, f22)) {
        const float sum = addS(addS(addS(f11, f12), f21), f22);
        result = sum / 4.0f;
        return;
    }
    const float g1 = CalIntTer(param, y1, y2, f11, f12);
    const float g2 = CalIntTer(param, y1, y2, f21, f22);
    result = CalIntTer(axialRatio, x1, x2, g1, g2);
}

// The numeric cells of a match range (position and value; the host's Match
// passes over the others).  When the values ascend, the position of a
// value is found from a first guess on the spacing of the values and
// walked to the last value not above it, which is where the host's halving
// ends on an ascending range; otherwise the halving itself is made.
struct MatchKeys {
    std::vector<std::int32_t> pos;
    std::vector<double> key;  // the n values, then a NaN that stops the walk up
    int n = 0;
    bool ascending = false;
    // Ascending, every cell a finite number: the position is the index + 1
    // and the walk needs no bounds (the NaN above, key[0] <= v below).
    bool dense = false;
    double first = 0, perStep = 0;  // the guess: 1 + (v - key[1]) x perStep

    void take(const ws::Block& b) {
        bool allFinite = true;
        for (size_t i = 0; i < b.cells.size(); ++i) {
            if (b.cells[i].isNumber()) {
                pos.push_back(static_cast<std::int32_t>(i));
                key.push_back(b.cells[i].numberValue());
                allFinite = allFinite && std::isfinite(key.back());
            }
        }
        n = static_cast<int>(key.size());
        ascending = key.size() >= 3 && std::is_sorted(key.begin(), key.end());
        if (ascending && key.back() > key[1]) {
            first = key[1];
            perStep = static_cast<double>(key.size() - 2) / (key.back() - key[1]);
        } else {
            ascending = false;
        }
        dense = ascending && allFinite && pos.size() == b.cells.size();
        key.push_back(std::numeric_limits<double>::quiet_NaN());
    }

    // The 1-based position in the range; 0 when no value lies at or below v.
    std::int32_t match(double v) const {
        if (dense) return matchDense(v);
        int found = -1;
        if (ascending) {
            if (!(v >= key[0])) return 0;  // also NaN
            const double guess = 1.0 + (v - first) * perStep;
            int g = guess < 0.0 ? 0 : guess >= n - 1 ? n - 1 : static_cast<int>(guess);
            while (g + 1 < n && key[static_cast<size_t>(g + 1)] <= v) ++g;
            while (g >= 0 && key[static_cast<size_t>(g)] > v) --g;
            found = g;
        } else {
            int lo = 0, hi = n - 1;
            while (lo <= hi) {
                const int mid = lo + (hi - lo) / 2;
                if (key[static_cast<size_t>(mid)] <= v) {
                    found = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
        }
        return found < 0 ? 0 : pos[static_cast<size_t>(found)] + 1;
    }

    // match() on a dense range.  The keys are finite and v is not NaN past
    // the first test, so the guess is a number in 0..n - 1.
    [[gnu::always_inline]] std::int32_t matchDense(double v) const {
        const double* k = key.data();
        if (!(v >= k[0])) return 0;  // also NaN
        const double guess = std::min(std::max(1.0 + (v - first) * perStep, 0.0), static_cast<double>(n - 1));
        int g = static_cast<int>(guess);
        while (k[g + 1] <= v) ++g;
        while (k[g] > v) --g;
        return g + 1;
    }
};

// A chart sheet resolved for the run: the match keys of its two ranges and
// the grid of its block as 32-bit values with a border of zeros.
struct ResolvedChart {
    bool resolved = false;
    bool read = false;
    bool dense = false;  // both match ranges dense
    int rows = 0;
    MatchKeys rowKeys, colKeys;
    std::vector<float> grid;  // (rows + 2) x 14, row-major
};

// The results of the look-ups made on the resolved charts, kept by the bits
// of the chart, the parameter limit and the two (limited) inputs: a pass asks
// for the same few points load after load.  Emptied whenever the resolved
// charts are.
struct ChartPoint {
    std::uint64_t inputs;  // axial ratio, parameter
    std::uint64_t chart;   // chart number, parameter limit
};
using ChartsKept = KeptResults<ChartPoint, float, 256>;

ChartPoint chartPointOf(int chart, float paramLimit, float axialRatio, float param) {
    std::uint32_t x = 0, y = 0, l = 0;
    std::memcpy(&x, &axialRatio, sizeof x);
    std::memcpy(&y, &param, sizeof y);
    std::memcpy(&l, &paramLimit, sizeof l);
    return ChartPoint{static_cast<std::uint64_t>(x) << 32 | y,
                      static_cast<std::uint64_t>(static_cast<std::uint32_t>(chart)) << 32 | l};
}

struct ResolvedCharts {
    host::Workbook* book = nullptr;
    ResolvedChart charts[kChartSheetCount];
    ChartsKept kept;
};
ResolvedCharts theResolvedCharts;
ResolvedCharts& resolvedCharts() { return theResolvedCharts; }

void forgetResolvedCharts() { resolvedCharts() = ResolvedCharts{}; }

int chartRows(int chart) { return chart >= kFirstEN ? 132 : 72; }

const ResolvedChart& resolveChart(host::Workbook* book, int chart) {
    if (book == nullptr) book = ActiveTableBook();
    ResolvedCharts& all = resolvedCharts();
    if (all.book != book) {
        all = ResolvedCharts{};
        all.book = book;
    }
    ResolvedChart& g = all.charts[chart];
    if (g.resolved) return g;
    g.resolved = true;
    g.rows = chartRows(chart);
    const TableBlock& t = ReadTableBlock(book, kChartNames[chart], g.rows > 72 ? "A1:L132" : "A1:L72");
    if (!t.read) return g;
    g.read = true;
    g.rowKeys.take(t.firstColumn);
    g.colKeys.take(t.firstRow);
    g.dense = g.rowKeys.dense && g.colKeys.dense;
    g.grid.assign(static_cast<size_t>((g.rows + 2) * 14), 0.0f);
    for (int i = 1; i <= g.rows; ++i) {
        for (int j = 1; j <= 12; ++j) g.grid[static_cast<size_t>(i * 14 + j)] = t.single(i, j);
    }
    return g;
}

// CalIntTer with a divisor known not to be 0; false for a result beyond
// the float range (CalIntTer's failing step).
[[gnu::always_inline]] inline bool interpolate(float x, float x1, float x2, float f1, float f2, float& out) {
    const float rise = mulS(subS(f2, f1), subS(x, x1));
    const double v = static_cast<double>(f1) + static_cast<double>(rise) / subS(x2, x1);
    const double size = std::fabs(v);
    if (size > 3.4028234663852886e38 && size < std::numeric_limits<double>::infinity()) return false;
    out = static_cast<float>(v);
    return true;
}

// The look-up on a resolved chart; false where it must take the general
// path (sheet not read, a match that finds nothing).
bool resolvedLookup(const ResolvedChart& g, float paramLimit, float axialRatio, float param, float& result) {
    if (!g.read) return false;
    const float key = param == paramLimit ? static_cast<float>(static_cast<double>(param) - 0.005) : param;
    std::int32_t r = 0, c = 0;
    if (g.dense) {
        r = g.rowKeys.matchDense(axialRatio);
        c = g.colKeys.matchDense(key);
    } else {
        r = g.rowKeys.match(axialRatio);
        c = g.colKeys.match(key);
    }
    if (r == 0 || c == 0) return false;
    const float* top = g.grid.data() + 14;    // row 1: the parameters
    const float* row = g.grid.data() + r * 14;  // row r; row r + 1 follows
    const float y1 = top[c], y2 = top[c + 1];
    const float x1 = row[1], x2 = row[14 + 1];
    float f11 = row[c], f12 = row[c + 1];
    const float f21 = row[14 + c], f22 = row[14 + c + 1];
    // A corner the curve does not reach (AnyCornerUnreached).  The 132-row
    // rule below only turns a corner above a 0 into a 0, so it changes
    // nothing unless a corner is unreached already.
    const bool trueZero = (x1 == 0.0f) & (y1 == 0.0f);
    if (((f11 == 0.0f) & !trueZero) | (f12 == 0.0f) | (f21 == 0.0f) | (f22 == 0.0f)) {
        if (g.rows > 72) {
            // A curve that ends below this row counts as already ended.
            if (f11 > 0.0f && f21 == 0.0f) f11 = 0.0f;
            if (f12 > 0.0f && f22 == 0.0f) f12 = 0.0f;
        }
        result = addS(addS(addS(f11, f12), f21), f22) / 4.0f;
        return true;
    }
    // CalIntTer's failing steps (a zero divisor, an overflow) take the
    // general path.
    if (y2 == y1 || x2 == x1) return false;
    float g1 = 0, g2 = 0, m = 0;
    if (!interpolate(param, y1, y2, f11, f12, g1) || !interpolate(param, y1, y2, f21, f22, g2) ||
        !interpolate(axialRatio, x1, x2, g1, g2, m)) {
        return false;
    }
    result = m;
    return true;
}

// Steps 1 to 3 of every look-up: the flag, the negative inputs, the limits.
// False when the inputs are out of range.
bool inRange(float axialLimit, float paramLimit, float& axialRatio, float& param, std::int16_t& outOfRange) {
    outOfRange = 0;
    if (axialRatio < 0.0f) axialRatio = 0.0f;
    if (param < 0.0f) param = 0.0f;
    if (axialRatio >= axialLimit || param > paramLimit) {
        outOfRange = 1;
        return false;
    }
    return true;
}

// The number of a chart sheet name for a table of `rows` rows; -1 when the
// name is none of them.
int chartNumber(const std::string& sheetName, int rows) {
    for (int i = 0; i < kChartSheetCount; ++i) {
        if (chartRows(i) == rows && kChartNames[i] == sheetName) return i;
    }
    return -1;
}

void chartLookup(const char* procedure, int rows, float axialLimit, float paramLimit, float& axialRatio,
                 float& param, const std::string& sheetName, float& result, std::int16_t& outOfRange,
                 host::Workbook* book) {
    if (!inRange(axialLimit, paramLimit, axialRatio, param, outOfRange)) return;
    const int chart = chartNumber(sheetName, rows);
    if (chart >= 0 && resolvedLookup(resolveChart(book, chart), paramLimit, axialRatio, param, result)) return;
    generalLookup(procedure, rows, paramLimit, axialRatio, param, sheetName, result, book);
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

namespace {

// ChaLooChart past the kept results: the chart resolved if need be, the
// look-up on its arrays (kept when the ranges are dense) or the general path.
[[gnu::noinline]] void chartLookupByNumber(int chart, float paramLimit, float& axialRatio, float& param,
                                           float& result, host::Workbook* book) {
    if (chart < 0 || chart >= kChartSheetCount) {
        // No sheet of that name: the general path on an empty name.
        generalLookup("ChaLoo72", 72, paramLimit, axialRatio, param, std::string(), result, book);
        return;
    }
    ResolvedCharts& all = theResolvedCharts;
    const ResolvedChart& g = book != nullptr && all.book == book && all.charts[chart].resolved
                                 ? all.charts[chart]
                                 : resolveChart(book, chart);
    // g is all.charts[chart], resolved for all.book: the results kept are
    // this chart's.  ChaLooChart looked for this point among them already.
    float m = 0.0f;
    if (resolvedLookup(g, paramLimit, axialRatio, param, m)) {
        // Kept only where the look-up is the dense one.
        if (g.dense) {
            const ChartPoint key = chartPointOf(chart, paramLimit, axialRatio, param);
            all.kept.keep(all.kept.slotOf(key), key, m);
        }
        result = m;
        return;
    }
    const int rows = chartRows(chart);
    generalLookup(rows > 72 ? "ChaLoo132" : "ChaLoo72", rows, paramLimit, axialRatio, param, kChartNames[chart],
                  result, book);
}

}  // namespace

void ChaLooChart(int chart, float axialLimit, float paramLimit, float& axialRatio, float& param, float& result,
                 std::int16_t& outOfRange, host::Workbook* book) {
    if (!inRange(axialLimit, paramLimit, axialRatio, param, outOfRange)) return;
    if (static_cast<unsigned>(chart) < static_cast<unsigned>(kChartSheetCount)) [[likely]] {
        if (book == nullptr) book = ActiveTableBook();
        // A point looked up before on a chart resolved in this run: the
        // kept results are emptied with the resolved charts, so a result
        // kept is one of the charts resolved for all.book.
        ResolvedCharts& all = theResolvedCharts;
        if (all.book == book) [[likely]] {
            ChartsKept::Slot* where = nullptr;
            if (const float* kept = all.kept.find(chartPointOf(chart, paramLimit, axialRatio, param), where))
                [[likely]] {
                result = *kept;
                return;
            }
        }
    }
    chartLookupByNumber(chart, paramLimit, axialRatio, param, result, book);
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
