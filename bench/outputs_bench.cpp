// The end of a full-size design run: 51 joints x 251 load combinations on a
// copy of the default workbook, IS 456, the economical size, quantities,
// drawing, bar-bending schedule and PDF on.  The run itself is made once;
// then the outputs of its chosen size are timed:
//
//   BM_EndReportsAndSheets: the output sheets made from the masters, the
//     reports, title blocks, summary rows, numbers and logo (the end of the
//     run with the drawing and the PDF off);
//   BM_EndPdf: the PDF of the output sheets, written beside the workbook;
//   BM_EndDxf: the DXF drawing of the chosen pedestal, written beside it;
//   BM_EndOfRun: all three as the run makes them, schedule sheet included.
//
// The sheets of the last output set are deleted before each iteration,
// outside the timing.
#include <benchmark/benchmark.h>

#if defined(KB_HAVE_FILES) && defined(KB_DEFAULT_WORKBOOK)

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench_folder.h"
#include "core/value.h"
#include "design/run/design_run.h"
#include "design/run/mat_page.h"
#include "design/run/output_assembly.h"
#include "drawing/export_driver.h"
#include "engine/design_state.h"
#include "engine/dxf_publics.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/mat_records.h"
#include "engine/publics.h"
#include "files/xlsx_read.h"
#include "forms/cadset/pages.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/controls.h"
#include "mem/forms.h"
#include "mem/user.h"
#include "shell/delete_out_sheets.h"
#include "outputs/output_sheet_set.h"
#include "outputs/pdf_export.h"

extern "C" {
void KbStartUp(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
}

namespace {

using namespace kb;

constexpr int kOutJoints = 51, kOutCombinations = 251;

using benchfix::Folder;

std::uintmax_t fileSize(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t n = std::filesystem::file_size(path, ec);
    return ec ? 0 : n;
}

// The default workbook in a folder of its own, the engine started on it and
// one full-size run made.
struct FinishedRun {
    Folder folder;
    mem::ScriptedUser user{mem::ScriptedUser::Mode::Lenient};
    mem::MemApplication app{user};
    mem::MemWorkbook* book = nullptr;
    std::shared_ptr<engine::DesignState> state;
    std::string failure;

    FinishedRun() {
        const std::string file = folder.path("kestrabel.xlsx");
        std::filesystem::copy_file(KB_DEFAULT_WORKBOOK, file);
        files::registerXlsxLoader(app);
        book = &app.openProgramWorkbook(file);
        app.bus().setDispatch([](const std::string&, std::vector<Variant>&) { return false; });
        Variant wb(static_cast<Object*>(book));
        KbStartUp(&wb, 1, nullptr);
        inputs();
        reactions();
        host::UserForm& mat = app.memUserForms().memForm("fmMat");
        if (!engine::FindMatRecord(&mat)) design::MatUserFormInitialize(mat);
        state = engine::FindMatRecord(&mat);
        design::CmdDesClick(mat, *state);
        if (!user.boxes().empty()) failure = "the run said: " + user.boxes().front().prompt;
        else if (book->findSheet("Out_BBS") == nullptr) failure = "the run made no schedule sheet";
        else if (fileSize(gDXFPath) == 0) failure = "the run wrote no drawing";
    }

    void set(const std::string& page, const std::string& name, const std::string& text) {
        app.memUserForms().memForm(page).memControl(name).setValue(Variant(text));
    }
    void tick(const std::string& page, const std::string& name, bool on = true) {
        app.memUserForms().memForm(page).memControl(name).setValue(Variant(on ? kTrue : kFalse));
    }

    void inputs() {
        tick("fmDesCod", "optDesCodIS");
        tick("fmEffLenIS", "optELFMx4");
        tick("fmEffLenIS", "optELFMz4");
        tick("fmAxe", "optAxe1");
        for (const char* c : {"chkFx", "chkFy", "chkFz", "chkMx", "chkMy", "chkMz", "chkAllStrInc"})
            tick("fmDesOpt", c);
        set("fmDesOpt", "txtRoVPedSiz", "50");
        set("fmDesOpt", "txtRoVTieSpa", "25");
        tick("fmDesOpt", "optCroTieNo");
        tick("fmDesOpt", "optEconomical");
        app.memUserForms().memForm("fmDesOpt").memControl("cmbPedNum").setText("Eco");
        for (const char* c : {"cmbFy", "cmbTieFy"}) set("fmMat", c, "415");
        set("fmMat", "cmbFcu", "25");
        set("fmMat", "txtCover", "40");
        set("fmMat", "cmbMinDia", "16");
        set("fmMat", "txtSpaMin", "75");
        set("fmMat", "txtSpaMax", "200");
        set("fmMat", "cmbTieMinDia", "8");
        set("fmMat", "txtTieSpaMin", "75");
        set("fmMat", "txtTieSpaMax", "300");
        set("fmMat", "txtRatCon", "65");
        set("fmMat", "txtRatSte", "1000");
        set("fmMat", "txtRatFor", "6");
        set("fmMat", "txtWallDen", "20");
        set("fmMat", "cmbPedTyp", "1");
        tick("fmMat", "optProBOQ");
        set("fmMat", "txtFooThi", "500");
        set("fmMat", "cmbFooBarDia", "20");
        set("fmMat", "txtFooBarCov", "75");
        tick("fmMat", "chkFooStaBar");
        tick("fmMat", "chkCADDra");
        tick("fmMat", "chkCADBBS");
        tick("fmMat", "chkPdf");
        tick("fmMat", "chkUpdPro", false);
        set("fmDimInp", "txtDimMinLXO", "0.45");
        set("fmDimInp", "txtDimMinLZO", "0.60");
        set("fmDimInp", "txtPedLen", "1.50");
        // The drawing settings: factory defaults loaded on the three pages,
        // the general text's name and height taken over by the dimension
        // style as the text page's Next does.
        auto& pages = app.memUserForms();
        for (const forms::cadset::CadSetPage* p :
             {&forms::cadset::kLaySetPage, &forms::cadset::kTexSetPage, &forms::cadset::kDimSetPage})
            p->loadFactory(pages.memForm(p->name));
        pages.memForm("fmDimSet").memControl("txtDimStyFouCol7")
            .setValue(pages.memForm("fmTexSet").memControl("txtAllTexNam").value());
        pages.memForm("fmDimSet").memControl("txtDimStyFouCol8")
            .setValue(pages.memForm("fmTexSet").memControl("cmbAllTexHei").value());
    }

    // Made-up loads: compression with moments both ways; every 25th
    // combination lifts the pedestal a little.
    void reactions() {
        host::Sheet& sh = book->sheet("Support Reactions");
        for (int n = 1; n <= kOutJoints; ++n)
            for (int c = 1; c <= kOutCombinations; ++c) {
                const std::int32_t row = kOutCombinations * (n - 1) + c + 1;
                const bool uplift = c % 25 == 0;
                const double v[] = {5.0 + (n * 3 + c) % 15,
                                    uplift ? -40.0 - (n + c) % 30 : 300.0 + (n * 7 + c * 3) % 400,
                                    5.0 + (n + c * 7) % 15,
                                    5.0 + (n * 5 + c * 11) % 20,
                                    1.0 + c % 5,
                                    5.0 + (n * 5 + c * 11 + 3) % 20,
                                    uplift ? 25.0 : 0.0};
                sh.cells(row, 1)->setValue(c == 1 ? Variant(double(100 + n)) : Variant());
                sh.cells(row, 2)->setValue(Variant(double(c)));
                for (int k = 0; k < 7; ++k) sh.cells(row, 3 + k)->setValue(Variant(v[k]));
            }
    }

    // The output sheets of the chosen size made afresh from the masters.
    void makeSheets() {
        engine::DesignState& s = *state;
        outputs::CreateOutputSheets(Variant(s.NoTenFlag), Variant(s.BoqFlag), Variant(s.PxCand(s.ChosenIdxX)),
                                    Variant(s.PzCand(s.ChosenIdxZ)));
    }
};

FinishedRun& finishedRun() {
    static FinishedRun run;
    return run;
}

// The run's own outputs again, with every option as the run had it.
void remakeAll(FinishedRun& r) {
    outputs::DeleteOutSheets();
    r.makeSheets();
    design::FinishDesignRun(*r.state);
}

// The engine on the run's workbook again (another benchmark may have
// attached it elsewhere since).
bool ready(benchmark::State& state, FinishedRun& r) {
    engine::attach(*r.book);
    if (r.failure.empty()) return true;
    state.SkipWithError(r.failure.c_str());
    return false;
}

void BM_EndReportsAndSheets(benchmark::State& state) {
    FinishedRun& r = finishedRun();
    if (!ready(state, r)) return;
    const std::int16_t drawing = gCADDrawing, pdf = r.state->PdfFlag;
    gCADDrawing = 0;
    r.state->PdfFlag = 0;
    for (auto _ : state) {
        state.PauseTiming();
        outputs::DeleteOutSheets();
        state.ResumeTiming();
        r.makeSheets();
        design::FinishDesignRun(*r.state);
    }
    gCADDrawing = drawing;
    r.state->PdfFlag = pdf;
    state.counters["sheets"] = static_cast<double>(r.book->sheetCount());
    remakeAll(r);
}
BENCHMARK(BM_EndReportsAndSheets)->Unit(benchmark::kMillisecond);

void BM_EndPdf(benchmark::State& state) {
    FinishedRun& r = finishedRun();
    if (!ready(state, r)) return;
    const std::string pdf = r.folder.path(outputs::PdfFileName(gMemberDesignation));
    for (auto _ : state) outputs::SaveOutputPdf(gMemberDesignation, false);
    if (!r.user.boxes().empty()) state.SkipWithError(("the export said: " + r.user.boxes().back().prompt).c_str());
    state.counters["bytes"] = static_cast<double>(fileSize(pdf));
}
BENCHMARK(BM_EndPdf)->Unit(benchmark::kMillisecond);

void BM_EndDxf(benchmark::State& state) {
    FinishedRun& r = finishedRun();
    if (!ready(state, r)) return;
    bool written = true;
    for (auto _ : state) written = drawing::DXF_DraAll() && written;
    if (!written) state.SkipWithError("the drawing was not written");
    state.counters["bytes"] = static_cast<double>(fileSize(gDXFPath));
}
BENCHMARK(BM_EndDxf)->Unit(benchmark::kMillisecond);

void BM_EndOfRun(benchmark::State& state) {
    FinishedRun& r = finishedRun();
    if (!ready(state, r)) return;
    for (auto _ : state) {
        state.PauseTiming();
        outputs::DeleteOutSheets();
        state.ResumeTiming();
        r.makeSheets();
        design::FinishDesignRun(*r.state);
    }
    if (!r.user.boxes().empty()) state.SkipWithError(("the run said: " + r.user.boxes().back().prompt).c_str());
}
BENCHMARK(BM_EndOfRun)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
