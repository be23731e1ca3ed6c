// The per-load capacity checks on the generated charts (read once per run
// and resolved to plain arrays), the chart look-up on that path against a
// plain bilinear interpolation over a float table, and the tie and shear
// design of a full grid: 9 x 9 candidates over 51 joints x 251 load
// combinations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "charts.h"
#include "core/wsfunc.h"
#include "design/calc/capacity_checks.h"
#include "design/calc/charts.h"
#include "core/fix_round.h"
#include "design/calc/ties_shear.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"
#include "shear.h"

namespace {

using namespace kb::design;

// Holds one in-memory workbook. It has a sheet for each generated chart spec, named by the spec's
// sheet, and the ShearCon and ShearMax sheets. The checks and look-ups below read the tables from
// these sheets through RunConstants::Book or the book argument.
struct DesignBook {
    kb::mem::ScriptedUser user;
    kb::mem::MemApplication app{user};
    kb::mem::MemWorkbook* book = nullptr;
    DesignBook() {
        book = &app.adopt(std::make_unique<kb::mem::MemWorkbook>(app, app.silentBus(), "", "Bench"), false);
        for (const auto& spec : kb::gen::chartSpecs()) {
            kb::gen::fillChartSheet(book->addSheet(spec.sheet), spec, kb::gen::generateChart(spec));
        }
        kb::gen::fillShearConSheet(book->addSheet("ShearCon"));
        kb::gen::fillShearMaxSheet(book->addSheet("ShearMax"));
    }
};

// The function-local static builds the workbook and generates every chart only on the first call.
// Later benchmarks reuse it, so that cost never falls inside a timed loop that follows. The
// workbook lives until the program exits.
DesignBook& designBook() {
    static DesignBook b;
    return b;
}

RunConstants constants(std::int16_t code) {
    RunConstants k;
    k.DesignCode = code;
    k.Fck = 25;
    k.Fy = code == 3 ? 500.0f : 415.0f;
    k.FyTie = k.Fy;
    k.Fcd = 16.7f;
    k.Fyd = 434.8f;
    k.Cover = 40;
    k.DesignPI = kb::ws::Pi();
    k.PedestalLength = 1500;
    k.RestrainedBarDistance = code == 4 ? 75 : 150;
    k.NodeCount = 51;
    k.BarSpaMin = 75;
    k.BarSpaMax = 200;
    k.TieSpaStep = 25;
    k.ChartMaxN = code == 3 ? 1.3f : 1.2f;
    k.ChartMaxNTen = 0.9f;
    k.ChartMaxP = code == 3 ? 1.0f : 0.2f;
    k.SteelIncFac1 = 1.05f;
    k.SteelIncFac2 = 1.1f;
    k.SteelIncFac3 = 1.2f;
    k.SteelIncFac4 = 1.3f;
    k.SteelIncFac5 = 1.4f;
    k.SteelPctMax = 4;
    k.TieDiaMax = 20;
    // This call builds the shared workbook if no benchmark has built it yet.
    k.Book = designBook().book;
    return k;
}

// ---- the checks ---------------------------------------------------------------------------

// One IS compression check of 400 x 400 under 1000 kN with moments that need
// the steel stepped up from the minimum (0.8 %) and the bars arranged.
void BM_ChkCapIS(benchmark::State& state) {
    const RunConstants k = constants(4);
    // Clears the table cache before the loop, so the cached tables come from this book's sheets.
    // Only the first iteration pays for reading them.
    InvalidateTableCache();
    CheckLoad load;
    load.Px = load.Pz = 400;
    load.NEd = 1000;
    // The benchmark argument is the X moment, and Z takes 70 % of it. Arg(20) gives 20 and 14, and
    // Arg(120) gives 120 and 84.
    load.MEdX = static_cast<float>(state.range(0));
    load.MEdZ = load.MEdX * 0.7f;
    CompressionCheck start;
    start.BarsX = start.BarsZ = 2;
    start.BarDia = 16;
    start.SteelPctComp = 0.8f;
    for (auto _ : state) {
        // Copies the start each pass because ChkCapIS writes its result into r. Without the copy,
        // the next pass would begin from the stepped-up steel and bars of the last one and time a
        // different check.
        CompressionCheck r = start;
        ChkCapIS(k, load, r);
        benchmark::DoNotOptimize(r.InterSumComp);
    }
}
BENCHMARK(BM_ChkCapIS)->Arg(20)->Arg(120);

// One EN check of 450 x 600 under 2000 kN.
void BM_ChkCapEU(benchmark::State& state) {
    const RunConstants k = constants(3);
    InvalidateTableCache();
    CheckLoad load;
    load.Px = 450;
    load.Pz = 600;
    load.NEd = 2000;
    load.MEdX = static_cast<float>(state.range(0));
    load.MEdZ = load.MEdX * 0.7f;
    CompressionCheck start;
    start.BarsX = start.BarsZ = 2;
    start.BarDia = 16;
    // The EN check starts from the per-direction steel percentages at 0.1, not from SteelPctComp.
    start.SteelPctX = start.SteelPctZ = 0.1f;
    for (auto _ : state) {
        CompressionCheck r = start;
        ChkCapEU(k, load, r);
        benchmark::DoNotOptimize(r.InterSumEN);
    }
}
// Arg(150) gives MEdX 150 and MEdZ 105.
BENCHMARK(BM_ChkCapEU)->Arg(20)->Arg(150);

// ---- the worksheet steps a check makes on every pass -------------------------------------

void BM_StepMRoundCoverRatio(benchmark::State& state) {
    // x is 48 / 400 = 0.12.
    double x = 48.0 / 400.0;
    for (auto _ : state) {
        // Passing x through DoNotOptimize each pass stops the compiler from folding the call into
        // a constant or hoisting it out of the loop.
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(kb::ws::MRound(x, 0.05));
    }
}
BENCHMARK(BM_StepMRoundCoverRatio);

void BM_StepCeilingBarCount(benchmark::State& state) {
    // x is about 7.998.
    double x = 1608.0 / 201.06;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(kb::ws::Ceiling(x, 2.0));
    }
}
BENCHMARK(BM_StepCeilingBarCount);

void BM_StepFixTwoDecimals(benchmark::State& state) {
    double x = 123.4567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(kb::FixS(x, 2));
    }
}
BENCHMARK(BM_StepFixTwoDecimals);

// ---- the look-up against a plain bilinear interpolation -----------------------------------

// The axial ratios looked up, walking over the chart.
std::vector<float> axialWalk() {
    // Steps from 0 by 0.0137 while below 1.1, which gives about 81 axial ratios. The loops cycle
    // through them.
    std::vector<float> n;
    for (float x = 0.0f; x < 1.1f; x += 0.0137f) n.push_back(x);
    return n;
}

void BM_ChartLookupResolved(benchmark::State& state) {
    // Builds the chart sheets before the cache is cleared and the chart is chosen.
    designBook();
    InvalidateTableCache();
    // The chart is chosen once, outside the loop, so only the look-up on the resolved chart is
    // timed.
    const int chart = SelChaISNumber(415.0f, 0.10f);
    const std::vector<float> walk = axialWalk();
    size_t i = 0;
    for (auto _ : state) {
        float n = walk[i], p = 0.093f, result = 0;
        std::int16_t flag = 0;
        ChaLooChart(chart, 1.2f, 0.2f, n, p, result, flag, designBook().book);
        benchmark::DoNotOptimize(result);
        if (++i == walk.size()) i = 0;
    }
}
BENCHMARK(BM_ChartLookupResolved);

// The reference: bilinear interpolation over float axes and a float body,
// binary searches for the cell, no zero-corner rule; a call, as a check
// makes one.
struct PlainTable {
    // rows holds the axial ratios and curves the parameter values. body is row-major, with
    // rows.size() x curves.size() entries.
    std::vector<float> rows, curves, body;
    float at(size_t r, size_t c) const { return body[r * curves.size() + c]; }
    // noinline keeps each look-up a real call, as a check makes it.
    [[gnu::noinline]] float lookUp(float n, float p) const {
        // Searching only up to end() - 1 caps r at rows.size() - 2, so rows[r + 1] always exists.
        // Example: with rows {0, 0.1, 0.2} and n = 0.15, upper_bound points at index 2, so r = 1
        // and tx = 0.5. For n past the last row, r stays at the last cell and tx goes above 1.
        const size_t r = static_cast<size_t>(std::upper_bound(rows.begin(), rows.end() - 1, n) - rows.begin()) - 1;
        const size_t c =
            static_cast<size_t>(std::upper_bound(curves.begin(), curves.end() - 1, p) - curves.begin()) - 1;
        const float tx = (n - rows[r]) / (rows[r + 1] - rows[r]);
        const float ty = (p - curves[c]) / (curves[c + 1] - curves[c]);
        // g1 and g2 interpolate along p on rows r and r + 1. The return then blends them by tx.
        const float g1 = at(r, c) + (at(r, c + 1) - at(r, c)) * ty;
        const float g2 = at(r + 1, c) + (at(r + 1, c + 1) - at(r + 1, c)) * ty;
        return g1 + (g2 - g1) * tx;
    }
};

void BM_PlainBilinear(benchmark::State& state) {
    // The table comes straight from the generator rather than from a sheet, and is narrowed from
    // double to float.
    const auto t = kb::gen::generateChart(kb::gen::chartSpec("Chart44"));
    PlainTable plain;
    for (double x : t.axial) plain.rows.push_back(static_cast<float>(x));
    for (double x : t.params) plain.curves.push_back(static_cast<float>(x));
    for (double x : t.body) plain.body.push_back(static_cast<float>(x));
    const std::vector<float> walk = axialWalk();
    size_t i = 0;
    for (auto _ : state) {
        float n = walk[i], p = 0.093f;
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(plain.lookUp(n, p));
        if (++i == walk.size()) i = 0;
    }
}
BENCHMARK(BM_PlainBilinear);

// ---- ties and shear of a full grid ---------------------------------------------------------

struct Grid {
    // The arrays are indexed a * (kLcs + 1) + c with a and c from 1, so row 0 and column 0 are
    // never written. The size is 52 x 252 = 13104.
    static constexpr int kNodes = 51, kLcs = 251;
    std::vector<float> fx, fz, fy;
    std::vector<std::vector<float>> nEd;  // per candidate
    std::vector<TieCandidate> candidates;
    Grid() {
        const size_t n = (kNodes + 1) * (kLcs + 1);
        fx.resize(n);
        fz.resize(n);
        fy.resize(n);
        for (int a = 1; a <= kNodes; ++a) {
            for (int c = 1; c <= kLcs; ++c) {
                const size_t i = static_cast<size_t>(a * (kLcs + 1) + c);
                // Made-up forces: fx runs 0 to 89, fz 0 to 79 and fy -300 to 1199.
                fx[i] = static_cast<float>((a * 37 + c * 11) % 90);
                fz[i] = static_cast<float>((a * 13 + c * 29) % 80);
                fy[i] = static_cast<float>((a * 7 + c * 17) % 1500) - 300.0f;
            }
        }
        // Builds 81 candidates with Px and Pz each from 300 to 700 in steps of 50.
        for (int i = 1; i <= 9; ++i) {
            for (int j = 1; j <= 9; ++j) {
                TieCandidate t;
                t.Px = 250.0f + 50.0f * i;
                t.Pz = 250.0f + 50.0f * j;
                t.Ag = t.Px * t.Pz;
                t.TieDiaStart = 8;
                t.BarDia = 16;
                t.BarsX = t.BarsZ = 3;
                t.LegsX = t.LegsZ = 3;
                t.DPrime = 48;
                nEd.emplace_back(fy);
                // Each candidate's axial forces are fy plus 0.025 * Px * Pz * 1.5 / 1000. For 300
                // x 300 that adds 3.375 to every load.
                for (float& x : nEd.back()) x += 0.025f * t.Px * t.Pz * 1.5f / 1000.0f;
                candidates.push_back(t);
            }
        }
        for (size_t c = 0; c < candidates.size(); ++c) {
            // Each candidate gets a view over its own nEd array, built with the same shape
            // arguments as the load views in loads().
            candidates[c].NEd = {nEd[c].data(), kLcs + 1, 1};
        }
    }
    // The views point into fx, fz and fy, so the Grid must outlive the ShearLoads returned.
    ShearLoads loads() const {
        return {kNodes, kLcs, {fx.data(), kLcs + 1, 1}, {fz.data(), kLcs + 1, 1}, {fy.data(), kLcs + 1, 1}};
    }
};

void desLatTie(benchmark::State& state, std::int16_t code) {
    const RunConstants k = constants(code);
    InvalidateTableCache();
    // The grid and its 81 axial arrays are built before the timed loop.
    Grid grid;
    const ShearLoads loads = grid.loads();
    for (auto _ : state) {
        // The candidates are copied and their mid spacings reset to 250 each pass, because
        // DesLatTie writes into them.
        std::vector<TieCandidate> candidates = grid.candidates;
        for (auto& c : candidates) c.TieSpaMidX = c.TieSpaMidZ = 250;
        TieDesign out;
        DesLatTie(k, loads, candidates, out);
        benchmark::DoNotOptimize(candidates.data());
    }
}

void BM_DesLatTieIS(benchmark::State& state) { desLatTie(state, 4); }
BENCHMARK(BM_DesLatTieIS)->Unit(benchmark::kMicrosecond);

// EN: the resistance of the concrete against every load of every candidate.
void BM_DesLatTieEN(benchmark::State& state) { desLatTie(state, 3); }
BENCHMARK(BM_DesLatTieEN)->Unit(benchmark::kMillisecond);

}  // namespace
