// The governing-reaction scan runs once per pass of the design search and
// reads a full reaction table one cell at a time: 51 joints x 251 load
// combinations x 6 values from an in-memory sheet.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "design/calc/governing_reactions.h"
#include "engine/engine.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"
#include "shell/reaction_sheet.h"

namespace {

// Holds an in-memory workbook with only the reaction sheet, filled to kMaxSupportJoints x
// kMaxLoadCombinations rows.
struct FullTableBook {
    kb::mem::ScriptedUser user;
    kb::mem::MemApplication app{user};
    kb::mem::MemWorkbook* book = nullptr;
    FullTableBook() {
        book = &app.adopt(std::make_unique<kb::mem::MemWorkbook>(app, app.silentBus(), "", "Bench"), false);
        kb::mem::MemSheet& s = book->addSheet(kb::shell::kReactionSheetName);
        const std::int32_t joints = kb::shell::kMaxSupportJoints, combinations = kb::shell::kMaxLoadCombinations;
        for (std::int32_t n = 1; n <= joints; ++n) {
            for (std::int32_t c = 1; c <= combinations; ++c) {
                // Row 1 is left empty. Joint n, combination c lands on combinations * (n - 1) + c
                // + 1, so joint 1 starts at row 2 and joint 2 at row combinations + 2.
                const std::int32_t row = combinations * (n - 1) + c + 1;
                s.cells(row, 1)->setValue(kb::Variant(1000.0 + n));
                s.cells(row, 2)->setValue(kb::Variant(double(c)));
                // Columns 3 to 8 take ((n * 37 + c * 11 + k * 5) % 2001 - 1000) / 8, which ranges
                // from -125 to 125.
                for (std::int32_t k = 0; k < 6; ++k)
                    s.cells(row, 3 + k)->setValue(kb::Variant(((n * 37 + c * 11 + k * 5) % 2001 - 1000) / 8.0));
            }
        }
    }
};

void BM_GetGovReaFullTable(benchmark::State& state) {
    static FullTableBook b;
    // Attaching this book makes GetGovRea read its reaction sheet. It is detached after the loop.
    kb::engine::attach(*b.book);
    for (auto _ : state) {
        kb::design::GoverningReactions g;
        kb::design::GetGovRea(g);
        benchmark::DoNotOptimize(g);
        // 125 is the largest value the fill formula gives. Any other MaxMomVal stops the benchmark
        // as unread.
        if (g.MaxMomVal != 125.0f) state.SkipWithError("the table was not read");
    }
    kb::engine::detach();
    // The counter reports 51 x 251 x 6 = 76806 cells per iteration as a rate, cells per second.
    state.counters["cells"] = benchmark::Counter(51.0 * 251 * 6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GetGovReaFullTable)->Unit(benchmark::kMillisecond);

// The scan alone, over the values already read.
void BM_ScanGovRea(benchmark::State& state) {
    // Builds 12801 rows of six made-up values, from -500 to 496, so only the scan is timed.
    kb::design::ReactionValues t{51, 251, {}};
    t.Rows.resize(51 * 251);
    for (std::size_t i = 0; i < t.Rows.size(); ++i)
        for (std::size_t k = 0; k < 6; ++k) t.Rows[i][k] = static_cast<float>((i * 13 + k * 7) % 997) - 500.0f;
    for (auto _ : state) {
        kb::design::GoverningReactions g;
        kb::design::ScanGovRea(t, g);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_ScanGovRea);

}  // namespace
