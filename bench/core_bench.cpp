// Number-text formatting runs for every number a report or a drawing writes.
#include <benchmark/benchmark.h>

#include "core/convert.h"
#include "core/wsfunc.h"

static void BM_Fixed(benchmark::State& state) {
    float x = 1234.5678f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kb::ws::Fixed(x, 2));
        x += 0.001f;
    }
}
BENCHMARK(BM_Fixed);

static void BM_NumTextDouble(benchmark::State& state) {
    double x = 0.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kb::numText(x));
        x += 0.37;
    }
}
BENCHMARK(BM_NumTextDouble);

BENCHMARK_MAIN();
