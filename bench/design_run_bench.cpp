// The search of a design run at full size: 51 joints x 251 load
// combinations, a 9 x 9 grid whose 81 candidates pass every load, on the
// generated charts and shear tables.  One iteration is one pass as a run
// makes it: the grid, the candidates' loads and the check loop, with the
// tables resolved afresh.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "core/error.h"

#include "charts.h"
#include "core/wsfunc.h"
#include "design/calc/charts.h"
#include "design/calc/code_constants.h"
#include "design/run/design_run.h"
#include "engine/chosen_design.h"
#include "engine/design_run_publics.h"
#include "engine/design_state.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"
#include "shear.h"
#include "shell/reaction_sheet.h"

namespace {

using namespace kb;
using namespace kb::design;

constexpr std::int16_t kJoints = 51, kCombinations = 251;

float axial(int n, int c) { return 300.0f + static_cast<float>((n * 7 + c * 3) % 400); }
float moment(int n, int c, int k) { return 5.0f + static_cast<float>((n * 5 + c * 11 + k) % 20); }

struct RunBook {
    mem::ScriptedUser user;
    mem::MemApplication app{user};
    mem::MemWorkbook* book = nullptr;
    RunBook() {
        book = &app.adopt(std::make_unique<mem::MemWorkbook>(app, app.silentBus(), "", "Bench"), false);
        for (const auto& spec : gen::chartSpecs())
            gen::fillChartSheet(book->addSheet(spec.sheet), spec, gen::generateChart(spec));
        gen::fillShearConSheet(book->addSheet("ShearCon"));
        gen::fillShearMaxSheet(book->addSheet("ShearMax"));
        mem::MemSheet& r = book->addSheet(shell::kReactionSheetName);
        for (int n = 1; n <= kJoints; ++n)
            for (int c = 1; c <= kCombinations; ++c) {
                const std::int32_t row = kCombinations * (n - 1) + c + 1;
                r.cells(row, 1)->setValue(Variant(1000.0 + n));
                r.cells(row, 2)->setValue(Variant(double(c)));
                r.cells(row, 4)->setValue(Variant(double{axial(n, c)}));
                r.cells(row, 6)->setValue(Variant(double{moment(n, c, 0)}));
                r.cells(row, 8)->setValue(Variant(double{moment(n, c, 3)}));
            }
    }
};

RunBook& runBook() {
    static RunBook b;
    return b;
}

std::unique_ptr<engine::DesignState> fullState(std::int16_t code) {
    auto s = std::make_unique<engine::DesignState>();
    engine::ResizeDesignState(*s, kJoints, kCombinations);
    gNodeCount = kJoints;
    gLoadCombinationCount = kCombinations;
    gDesignCode = code;
    gCover = 40;
    gPedestalLength = 1500;
    gDesignPI = ws::Pi();
    s->Fck = 25;
    s->Fy = s->FyTie = code == 3 ? 500.0f : 415.0f;
    CodeConstants k;
    SetCodCon(CodeConstantsInput{code, s->Fck, s->Fy}, k);
    s->ChartMaxN = k.ChartMaxN;
    s->ChartMaxNTen = k.ChartMaxNTen;
    s->ChartMaxP = k.ChartMaxP;
    s->SteelIncFac1 = k.SteelIncFac1;
    s->SteelIncFac2 = k.SteelIncFac2;
    s->SteelIncFac3 = k.SteelIncFac3;
    s->SteelIncFac4 = k.SteelIncFac4;
    s->SteelIncFac5 = k.SteelIncFac5;
    s->SteelPctMax = k.SteelPctMax;
    s->TieDiaMax = k.TieDiaMax;
    s->Fcd = k.Fcd;
    s->Fyd = k.Fyd;
    s->DimRatioMax = k.DimRatioMax;
    s->MaxCandCount = k.MaxCandCount;
    gRestrainedBarDistance = k.RestrainedBarDistance;
    s->Kx = s->Kz = 1;
    s->BarDiaMin = 16;
    s->BarSpaMin = 75;
    s->BarSpaMax = 200;
    s->TieDiaMin = 8;
    s->TieSpaStep = 25;
    s->MinDimX = s->MinDimZ = 400;
    s->UpperDimX = s->UpperDimZ = 800;
    s->SizeStep = 50;
    s->EffLenCaseX = s->EffLenCaseZ = 1;
    for (std::int16_t n = 1; n <= kJoints; ++n)
        for (std::int16_t c = 1; c <= kCombinations; ++c) {
            s->FyRed(n, c) = axial(n, c);
            s->MxRedAbs(n, c) = moment(n, c, 0);
            s->MzRedAbs(n, c) = moment(n, c, 3);
        }
    return s;
}

// A digest of every field of the design state and of the swallowed-error
// log, printed when KB_BENCH_DIGEST is set: two builds that print the same
// digest left the same state behind.
struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t k = 0; k < n; ++k) h = (h ^ b[k]) * 1099511628211ull;
    }
    void add(const std::string& t) {
        add(t.size());
        bytes(t.data(), t.size());
    }
    template <class T>
    void add(const T& v) {
        if constexpr (std::is_arithmetic_v<T>) {
            bytes(&v, sizeof v);
        } else if constexpr (requires { v(0, 0, 0, 0); }) {
            add(v.exists());
            if (!v.exists()) return;
            const std::int32_t u1 = v.upper(1), u2 = v.upper(2), u3 = v.upper(3), u4 = v.upper(4);
            add(u1), add(u2), add(u3), add(u4);
            for (std::int32_t i = 0; i <= u1; ++i)
                for (std::int32_t j = 0; j <= u2; ++j)
                    for (std::int32_t k = 0; k <= u3; ++k)
                        for (std::int32_t l = 0; l <= u4; ++l) add(v(i, j, k, l));
        } else if constexpr (requires { v(0, 0); }) {
            add(v.exists());
            if (!v.exists()) return;
            for (std::int32_t i = 0; i <= v.upper(1); ++i)
                for (std::int32_t j = 0; j <= v.upper(2); ++j) add(v(i, j));
        } else {
            add(v.exists());
            if (!v.exists()) return;
            for (std::int32_t i = 0; i <= v.upper(); ++i) add(v(i));
        }
    }
};

void printDigest(const char* name, const engine::DesignState& s) {
    if (std::getenv("KB_BENCH_DIGEST") == nullptr) return;
    Digest d;
#define KB_DS_FIELD(fFamily, fName, fType, fShape, fUnit, fDecimals, fDivisor, fCopyOf, fMeaning) d.add(s.fName);
#include "engine/design_state_fields.def"
#undef KB_DS_FIELD
    for (const SwallowedError& e : ErrorLog::entries()) {
        d.add(e.procedure), d.add(e.step), d.add(e.number), d.add(e.description);
    }
    std::fprintf(stderr, "%s digest %016llx errors %zu\n", name, static_cast<unsigned long long>(d.h),
                 ErrorLog::entries().size());
}

// Every per-load array of zeros again, its memory kept: the state a run's
// search starts from, but for taking the memory from the system.
template <engine::FieldShape S, class T>
void zeroIfPerLoad(T& v) {
    if constexpr (S == engine::FieldShape::A) {
        if (v.exists()) v.create(v.upper(1), v.upper(2), v.upper(3), v.upper(4));
    }
}

void zeroPerLoadArrays(engine::DesignState& s) {
#define KB_DS_FIELD(fFamily, fName, fType, fShape, fUnit, fDecimals, fDivisor, fCopyOf, fMeaning) \
    zeroIfPerLoad<engine::FieldShape::fShape>(s.fName);
#include "engine/design_state_fields.def"
#undef KB_DS_FIELD
}

void searchPass(benchmark::State& state, std::int16_t code) {
    RunBook& b = runBook();
    engine::attach(*b.book);
    auto s = fullState(code);
    auto pass = [&] {
        InvalidateTableCache();
        BuildGrid(*s);
        CandidateLoads(*s);
        CheckCandidates(*s);
    };
    // One pass untimed: the design state's arrays take their memory from the
    // system as a pass first writes them, which is the run's cost once, not
    // a pass's.  Each timed pass starts, as a run's search does, from
    // per-load arrays of zeros, not from the results of the pass before.
    pass();
    for (auto _ : state) {
        state.PauseTiming();
        zeroPerLoadArrays(*s);
        state.ResumeTiming();
        pass();
    }
    int safe = 0;
    for (std::int16_t i = 1; i <= s->CandCountX; ++i)
        for (std::int16_t j = 1; j <= s->CandCountZValid; ++j) safe += IsSafe(*s, i, j) ? 1 : 0;
    if (safe != 81) state.SkipWithError("not every candidate passed");
    printDigest(code == 4 ? "IS" : "EN", *s);
    engine::detach();
}

void BM_SearchPassIS(benchmark::State& state) { searchPass(state, 4); }
void BM_SearchPassEN(benchmark::State& state) { searchPass(state, 3); }
BENCHMARK(BM_SearchPassIS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPassEN)->Unit(benchmark::kMillisecond);

}  // namespace
