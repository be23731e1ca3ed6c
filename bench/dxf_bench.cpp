// A drawing is kept as bytes until it is complete: the cost of one entity
// and the size a drawing of many entities takes before its file is written.
#include <benchmark/benchmark.h>

#include "dxf/annotation.h"
#include "dxf/entities.h"
#include "dxf/pairs.h"

// Drawings with no file behind them.
static void BM_DxfLine(benchmark::State& state) {
    kb::dxf::Drawing d(1, nullptr);
    double y = 0;
    for (auto _ : state) {
        kb::dxf::WriteLine(d.entities, 0, y, 0, 1234.5, y + 0.25, 0, "P-MAINBAR", 1, "CONTINUOUS", 50);
        y += 1.5;
    }
    state.counters["bytes/entity"] =
        static_cast<double>(d.entities.bytes().size()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DxfLine);

static void BM_DxfText(benchmark::State& state) {
    kb::dxf::Drawing d(1, nullptr);
    double y = 0;
    for (auto _ : state) {
        kb::dxf::WriteText(d.entities, 100, y, 50, 0, "4 NOS. 20 DIA", "P-TEXT", 2, "", 18, "DimText", 0, 0, 0, 0);
        y -= 100;
    }
}
BENCHMARK(BM_DxfText);
