// Chart look-ups run for every candidate size, load and direction of a
// design run, from the table read once per run; the chart generator runs
// in every build.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "charts.h"
#include "design/calc/charts.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"

namespace {

struct ChartBook {
    kb::mem::ScriptedUser user;
    kb::mem::MemApplication app{user};
    kb::mem::MemWorkbook* book = nullptr;
    ChartBook() {
        book = &app.adopt(std::make_unique<kb::mem::MemWorkbook>(app, app.silentBus(), "", "Bench"), false);
        for (const char* name : {"Chart44", "ChartEU10"}) {
            const auto& spec = kb::gen::chartSpec(name);
            kb::gen::fillChartSheet(book->addSheet(name), spec, kb::gen::generateChart(spec));
        }
    }
};

ChartBook& chartBook() {
    static ChartBook b;
    return b;
}

// One look-up after another from the cached table, the axial ratio walking
// over the chart.
using ChartLookup = decltype(&kb::design::ChaLoo72);
void lookUpCached(benchmark::State& state, ChartLookup lookUp, float axialLimit, float paramLimit, float param,
                  const char* sheet, float lastN) {
    auto& b = chartBook();
    kb::design::InvalidateTableCache();
    float n0 = 0.0f;
    for (auto _ : state) {
        float n = n0, p = param, result = 0;
        std::int16_t flag = 0;
        lookUp(axialLimit, paramLimit, n, p, sheet, result, flag, b.book);
        benchmark::DoNotOptimize(result);
        n0 += 0.0137f;
        if (n0 > lastN) n0 = 0.0f;
    }
}

void BM_ChartLookupCached(benchmark::State& state) {
    lookUpCached(state, &kb::design::ChaLoo72, 1.2f, 0.2f, 0.093f, "Chart44", 1.1f);
}
BENCHMARK(BM_ChartLookupCached);

void BM_ChartLookupCached132(benchmark::State& state) {
    lookUpCached(state, &kb::design::ChaLoo132, 1.3f, 1.0f, 0.47f, "ChartEU10", 1.2f);
}
BENCHMARK(BM_ChartLookupCached132);

// The same look-up reading its sheet every time, for comparison.
void BM_ChartLookupReadingTheSheet(benchmark::State& state) {
    auto& b = chartBook();
    for (auto _ : state) {
        kb::design::InvalidateTableCache();
        float n = 0.4f, p = 0.093f, result = 0;
        std::int16_t flag = 0;
        kb::design::ChaLoo72(1.2f, 0.2f, n, p, "Chart44", result, flag, b.book);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ChartLookupReadingTheSheet);

// Every chart table of the workbook, as kbgen computes them.
void BM_GenerateAllCharts(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& spec : kb::gen::chartSpecs()) benchmark::DoNotOptimize(kb::gen::generateChart(spec));
    }
}
BENCHMARK(BM_GenerateAllCharts)->Unit(benchmark::kMillisecond);

}  // namespace
