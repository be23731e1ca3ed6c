// The section capacity of the bars as placed is read for every load of every
// candidate's arrangement: from the cache, one section after another or the
// same section again, against the direct solution and the cost of sampling
// one curve.
#include <benchmark/benchmark.h>

#include <vector>

#include "design/calc/section_capacity.h"

namespace {

using kb::design::SectionAxis;
using kb::design::SectionSpec;

// A few hundred distinct sections of both codes, as a run's candidates and
// arrangements give them.
const std::vector<SectionSpec>& sections() {
    static const std::vector<SectionSpec> v = [] {
        std::vector<SectionSpec> out;
        const float dias[] = {12, 16, 20, 25, 32};
        for (int i = 0; i < 256; ++i) {
            SectionSpec s;
            s.DesignCode = i % 2 == 0 ? 3 : 4;
            s.Px = 300.0f + 50.0f * static_cast<float>(i % 13);
            s.Pz = 300.0f + 50.0f * static_cast<float>(i % 7);
            s.BarsX = static_cast<std::int16_t>(2 + i % 5);
            s.BarsZ = static_cast<std::int16_t>(2 + (i / 5) % 5);
            s.BarDia = dias[i % 5];
            s.Cover = 40;
            s.Fck = 25;
            s.Fy = i % 4 == 0 ? 500.0f : 415.0f;
            s.Fcd = 16.7f;
            s.Fyd = 434.8f;
            out.push_back(s);
        }
        return out;
    }();
    return v;
}

// An axial force walking over most of the range, kN.
double forceAt(long k) { return -300.0 + static_cast<double>((k * 37) % 2500); }

// A different section, axis and force at every call: the hash look-up and
// the search of the curve each time.
void BM_SectionCapacityCached(benchmark::State& state) {
    const auto& v = sections();
    kb::design::SectionCapacityCache cache;
    for (const auto& s : v) {
        cache.Moment(s, SectionAxis::X, 0);
        cache.Moment(s, SectionAxis::Z, 0);
    }
    long k = 0;
    for (auto _ : state) {
        const auto r = cache.Moment(v[k % v.size()], k % 2 == 0 ? SectionAxis::X : SectionAxis::Z, forceAt(k));
        benchmark::DoNotOptimize(r);
        ++k;
    }
}
BENCHMARK(BM_SectionCapacityCached);

// The same section about both axes, the force changing: the loads of one
// arrangement.
void BM_SectionCapacityCachedSameSection(benchmark::State& state) {
    const SectionSpec s = sections()[17];
    kb::design::SectionCapacityCache cache;
    cache.Moment(s, SectionAxis::X, 0);
    cache.Moment(s, SectionAxis::Z, 0);
    long k = 0;
    for (auto _ : state) {
        const auto r = cache.Moment(s, k % 2 == 0 ? SectionAxis::X : SectionAxis::Z, forceAt(k / 2));
        benchmark::DoNotOptimize(r);
        ++k;
    }
}
BENCHMARK(BM_SectionCapacityCachedSameSection);

// The direct solution of the neutral axis at every call.
void BM_SectionCapacityDirect(benchmark::State& state) {
    const auto& v = sections();
    long k = 0;
    for (auto _ : state) {
        const auto r =
            kb::design::SolveMomentCapacity(v[k % v.size()], k % 2 == 0 ? SectionAxis::X : SectionAxis::Z, forceAt(k));
        benchmark::DoNotOptimize(r);
        ++k;
    }
}
BENCHMARK(BM_SectionCapacityDirect);

// Sampling one interaction curve: the first request for a section.
void BM_SectionCapacityCurve(benchmark::State& state) {
    const auto& v = sections();
    kb::design::SectionCapacityCache cache;
    long k = 0;
    for (auto _ : state) {
        cache.Clear();
        const auto r = cache.Moment(v[k % v.size()], k % 2 == 0 ? SectionAxis::X : SectionAxis::Z, 100.0);
        benchmark::DoNotOptimize(r);
        ++k;
    }
}
BENCHMARK(BM_SectionCapacityCurve)->Unit(benchmark::kMicrosecond);

}  // namespace
