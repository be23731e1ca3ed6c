// Reading a full-size ETABS joint-reaction export: 51 joints x 251 load
// combinations, 12,801 rows of a CSV file as ETABS writes it (the table's
// title line, the heading line, the units line, then the rows).  The file is
// made once in a temporary folder.
//
//   BM_EtabsReadFullExport: the file through the host's text stream, read
//     line by line into the table's rows (the records found under the
//     headings, joint keys, case numbers, units, the check that every joint
//     has the same cases), as the import does before writing.
//   BM_EtabsReadLimitExport: the same reading of an export at the file size
//     limit (63 MiB, 3,017,115 short rows, 1,005,705 joints of three cases
//     each, made once in a temporary folder): /1 with the joint list "5"
//     (every row read, one joint taken), /0 without a list (refused by the
//     joint limit at the 52nd joint).
//   BM_EtabsImportFullExport: the whole import on the "Support Reactions"
//     sheet of a copy of the default workbook, the table emptied and the
//     rows written, as Update does.
#include <benchmark/benchmark.h>

#if defined(KB_HAVE_FILES) && defined(KB_DEFAULT_WORKBOOK)

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench_folder.h"
#include "core/value.h"
#include "engine/engine.h"
#include "files/xlsx_read.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"
#include "reactions/etabs_import.h"
#include "reactions/joint_list.h"
#include "reactions/staad_import.h"
#include "shell/reaction_sheet.h"

extern "C" {
void KbStartUp(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
}

namespace {

using namespace kb;

constexpr int kEtabsJoints = 51, kEtabsCombinations = 251;
constexpr std::size_t kRows = std::size_t{kEtabsJoints} * kEtabsCombinations;

using benchfix::Folder;

// A made-up value of a row: three decimals, signs mixed, the axial force
// larger than the rest.
std::string value(int joint, int combination, int k) {
    const int base = (joint * 7919 + combination * 104729 + k * 1299709) % 200001 - 100000;
    const double v = k == 2 ? 800.0 + base / 250.0 : base / 1000.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

// The export, joint by joint; every joint has the same 251 combinations.
void writeExport(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "TABLE:  Joint Reactions\r\n\r\n";
    out << "Story,Label,Unique Name,Output Case,Case Type,FX,FY,FZ,MX,MY,MZ\r\n";
    out << ",,,,,kN,kN,kN,kN-m,kN-m,kN-m\r\n";
    for (int n = 1; n <= kEtabsJoints; ++n)
        for (int c = 1; c <= kEtabsCombinations; ++c) {
            out << "Base," << n << ',' << 100 + n << ",ULS" << c << " 1.2DL+1.6LL,Combination";
            for (int k = 0; k < 6; ++k) out << ',' << value(n, c, k);
            out << "\r\n";
        }
}

struct ExportFile {
    Folder folder;
    std::string path = folder.path("Joint Reactions.csv");
    ExportFile() { writeExport(path); }
};

const std::string& exportPath() {
    static ExportFile file;
    return file.path;
}

void BM_EtabsReadFullExport(benchmark::State& state) {
    const std::string& path = exportPath();
    mem::ScriptedUser user(mem::ScriptedUser::Mode::Lenient);
    mem::MemApplication app{user};
    std::size_t rows = 0;
    for (auto _ : state) {
        std::unique_ptr<host::TextStream> file = app.openTextFile(path);
        const reactions::EtabsRows taken = reactions::ReadEtabsText(*file, {}, "kN", "kN.m");
        file->close();
        rows = taken.rows.rows().size();
        benchmark::DoNotOptimize(taken);
    }
    if (rows != kRows) state.SkipWithError("the export was not read whole");
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_EtabsReadFullExport)->Unit(benchmark::kMillisecond);

constexpr int kLimitJoints = 1005705;

// The export at the size limit: joint j's three cases C1, C2, C3, all values 1.
struct LimitFile {
    Folder folder;
    std::string path = folder.path("limit.csv");
    LimitFile() {
        std::ofstream out(path, std::ios::binary);
        out << "Joint,OutputCase,F1,F2,F3,M1,M2,M3\n";
        for (int j = 1; j <= kLimitJoints; ++j)
            for (const char* c : {"C1", "C2", "C3"}) out << j << ',' << c << ",1,1,1,1,1,1\n";
    }
};

void BM_EtabsReadLimitExport(benchmark::State& state) {
    static LimitFile file;
    const bool listed = state.range(0) != 0;
    const reactions::JointSet joints = reactions::ParseJointList(listed ? "5" : "");
    mem::ScriptedUser user(mem::ScriptedUser::Mode::Lenient);
    mem::MemApplication app{user};
    reactions::EtabsRows taken;
    for (auto _ : state) {
        std::unique_ptr<host::TextStream> stream = app.openTextFile(file.path);
        taken = reactions::ReadEtabsText(*stream, joints, "kN", "kN.m");
        stream->close();
        benchmark::DoNotOptimize(taken);
    }
    if (listed ? taken.rows.rows().size() != 3 : taken.failure != reactions::JointLimitMessage())
        state.SkipWithError(("the export was not read as expected: " + taken.failure).c_str());
}
BENCHMARK(BM_EtabsReadLimitExport)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The default workbook in a folder of its own, the engine started on it.
struct ProgramBook {
    Folder folder;
    mem::ScriptedUser user{mem::ScriptedUser::Mode::Lenient};
    mem::MemApplication app{user};
    mem::MemWorkbook* book = nullptr;
    ProgramBook() {
        const std::string file = folder.path("kestrabel.xlsx");
        std::filesystem::copy_file(KB_DEFAULT_WORKBOOK, file);
        files::registerXlsxLoader(app);
        book = &app.openProgramWorkbook(file);
        app.bus().setDispatch([](const std::string&, std::vector<Variant>&) { return false; });
        Variant wb(static_cast<Object*>(book));
        KbStartUp(&wb, 1, nullptr);
    }
};

void BM_EtabsImportFullExport(benchmark::State& state) {
    static ProgramBook b;
    engine::attach(*b.book);
    const std::string& path = exportPath();
    host::Sheet& sheet = b.book->sheet(shell::kReactionSheetName);
    sheet.control("optETABS").setValue(Variant(true));
    sheet.control("txtFilePath").setText(path);
    sheet.control("cmbForceUnit").setValue(Variant("kN"));
    sheet.control("cmbMomentUnit").setValue(Variant("kN.m"));
    sheet.control("txtJointList").setText("");
    const std::size_t boxes = b.user.boxes().size();
    for (auto _ : state) reactions::ImportEtabs([] { shell::ClrSupRea(); });
    if (b.user.boxes().size() != boxes) state.SkipWithError(("the import said: " + b.user.boxes().back().prompt).c_str());
    std::int16_t joints = 0, combinations = 0;
    shell::GetSupReaCou(joints, combinations);
    if (joints != kEtabsJoints || combinations != kEtabsCombinations) state.SkipWithError("the table was not written whole");
}
BENCHMARK(BM_EtabsImportFullExport)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
