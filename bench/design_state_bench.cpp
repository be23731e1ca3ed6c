// The design state's memory: the bytes its arrays hold when sized for 1 x 1,
// 2 x 3 and the largest table, 51 joints x 251 load combinations, and the
// time a run's sizing takes.  The process's peak resident size is reported
// with each (VmHWM, Linux).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/design_state.h"

namespace {

// The peak resident size of the process in bytes; 0 where not known.
double peakResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return 0.0;
    char line[256];
    double kib = 0.0;
    while (std::fgets(line, sizeof line, f) != nullptr)
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atof(line + 6);
    std::fclose(f);
    return kib * 1024.0;
}

void BM_DesignStateSizing(benchmark::State& state) {
    const auto nJ = static_cast<std::int32_t>(state.range(0));
    const auto nLC = static_cast<std::int32_t>(state.range(1));
    kb::engine::DesignStateBytes bytes;
    for (auto _ : state) {
        auto s = std::make_unique<kb::engine::DesignState>();
        if (!kb::engine::ResizeDesignState(*s, nJ, nLC)) state.SkipWithError("out of memory");
        bytes = kb::engine::MeasureDesignState(*s);
        benchmark::DoNotOptimize(s.get());
    }
    state.counters["numericA_bytes"] = static_cast<double>(bytes.numericA);
    state.counters["textA_bytes"] = static_cast<double>(bytes.textA);
    state.counters["other_bytes"] = static_cast<double>(bytes.other);
    state.counters["total_bytes"] = static_cast<double>(bytes.total());
    state.counters["peak_rss_bytes"] = peakResidentBytes();
}
BENCHMARK(BM_DesignStateSizing)->Args({1, 1})->Args({2, 3})->Args({51, 251})->Unit(benchmark::kMillisecond);

}  // namespace
