// The end of a design run on the default workbook's own masters: a chosen
// design set by hand, the output sheets made from the masters as the run
// makes them (CreateOutputSheets), then FinishDesignRun.  The drawing steps are recording
// stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "core/value.h"
#include "design/run/drawing_calls.h"
#include "design/run/output_assembly.h"
#include "engine/chosen_design.h"
#include "engine/design_state.h"
#include "engine/dxf_publics.h"
#include "engine/input_publics.h"
#include "engine/logo_path.h"
#include "engine/publics.h"
#include "engine/run_end_publics.h"
#include "exports/entry_abi.h"
#include "fixtures/seams/seams.h"
#include "fixtures/temp_folder.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/controls.h"
#include "mem/forms.h"
#include "mem/user.h"
#include "outputs/output_sheet_set.h"

#ifdef KB_HAVE_FILES
#include <cairo.h>

#include "files/xlsx_read.h"
#include "fixtures/outputs/pdf_tools.h"
#endif

extern "C" {
// C-linkage entry point that takes an array of Variant arguments and a count. Here it is given the
// workbook as its only argument.
void KbStartUp(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
// Called from EndBook's destructor with no arguments, to pair with the start-up in its
// constructor.
void KbRelease(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
}

namespace kb::design {
namespace {

namespace fs = std::filesystem;
using mem::BoxAnswer;
using Names = std::vector<std::string>;

// Expected in cell O2 of Out_Ech for design code 4.
constexpr const char* kISTitle = "PEDESTAL DESIGN (LSM-IS 456:2000)";
// Expected in cell O2 of Out_Ech for design code 3.
constexpr const char* kENTitle = "PEDESTAL DESIGN (EN 1992-1-1:2004)";

// The default workbook in a folder of its own (a copy of the built file
// where the file adapters are built), the engine started on it in process.
class EndBook {
public:
    // user_ is passed to app_, and member order places user_ first, so it is built before app_
    // uses it.
    EndBook() : app_(user_), dir_("kbendrun") {
#if defined(KB_HAVE_FILES) && defined(KB_DEFAULT_WORKBOOK)
        // With file adapters, the built workbook is copied into the temporary folder and opened
        // through the xlsx loader. The run then writes next to a copy and not next to the built
        // file.
        files::registerXlsxLoader(app_);
        const std::string file = dir_.path("kestrabel.xlsx");
        fs::copy_file(KB_DEFAULT_WORKBOOK, file);
        book_ = &app_.openProgramWorkbook(file);
#else
        // Without file adapters, the workbook is read from the source tree. Its full path is then
        // pointed into the temporary folder, so in both branches the book appears to live there.
        book_ = &app_.openProgramWorkbook(std::string(KB_SOURCE_DIR) + "/workbook");
        book_->setFullPath(dir_.path("kestrabel.xlsx"));
#endif
        // Installs a dispatch that returns false for every name and argument list. The destructor
        // removes it again.
        app_.bus().setDispatch([](const std::string&, std::vector<Variant>&) { return false; });
        // The log is cleared, so tests see only the entries written during their own run.
        ErrorLog::clear();
        Variant wb(static_cast<Object*>(book_));
        // The workbook is wrapped in a Variant as the single argument; no result slot is passed.
        KbStartUp(&wb, 1, nullptr);
    }
    // Releases the engine before removing the dispatch, undoing the constructor's steps in reverse
    // order.
    ~EndBook() {
        KbRelease(nullptr, 0, nullptr);
        app_.bus().setDispatch(nullptr);
    }
    // Copying is deleted because the destructor releases the engine; two copies would release it
    // twice.
    EndBook(const EndBook&) = delete;
    EndBook& operator=(const EndBook&) = delete;

    mem::ScriptedUser& user() { return user_; }
    mem::MemApplication& app() { return app_; }
    mem::MemWorkbook& book() { return *book_; }
    const testfix::TempFolder& dir() const { return dir_; }
    // Throws on a missing name, so a test fails loudly instead of dereferencing null.
    mem::MemSheet& sheet(const std::string& name) {
        mem::MemSheet* s = book_->findSheet(name);
        if (s == nullptr) throw std::runtime_error("no sheet " + name);
        return *s;
    }
    bool has(const std::string& name) { return book_->findSheet(name) != nullptr; }
    std::string box(const std::string& sheetName, const std::string& control) {
        return sheet(sheetName).control(control).text();
    }
    std::string cell(const std::string& sheetName, const std::string& address) {
        return CStr(sheet(sheetName).range(address)->value());
    }
    mem::MemControl& pageControl(const std::string& page, const std::string& name) {
        return app_.memUserForms().memForm(page).memControl(name);
    }
    Names sheetNames() const {
        Names out;
        for (mem::MemSheet* s : book_->sheets()) out.push_back(s->name());
        return out;
    }
    // Keeps workbook order and includes only sheets marked xlSheetVisible. Hidden sheets are left
    // out.
    Names visibleSheets() const {
        Names out;
        for (mem::MemSheet* s : book_->sheets())
            if (s->visible() == host::xlSheetVisible) out.push_back(s->name());
        return out;
    }
    // The cells of an output sheet whose values differ from its master's.
    int writtenCells(const std::string& name, const std::string& master) {
        // A cell counts when its key is missing from the master or its value is not identical to
        // the master's. Cells that exist only in the master are not counted.
        const auto& out = sheet(name).content().cells;
        const auto& in = sheet(master).content().cells;
        int n = 0;
        for (const auto& [key, cell] : out) {
            const auto it = in.find(key);
            if (it == in.end() || !it->second.value.identical(cell.value)) ++n;
        }
        return n;
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& b : user_.boxes()) out.push_back(b.prompt);
        return out;
    }

    // The design code on the design-code page and in gDesignCode.
    void setDesignCode(int code) {
        // code runs from 1 to 5 and indexes this table from 0: 3 selects optDesCodEU and 4 selects
        // optDesCodIS.
        static const char* const names[] = {"optDesCodUS", "optDesCodBS", "optDesCodEU", "optDesCodIS", "optDesCodIE"};
        pageControl("fmDesCod", names[code - 1]).setValue(Variant(true));
        // The option page and gDesignCode are set together, so the run sees the same code wherever
        // it reads it.
        gDesignCode = static_cast<std::int16_t>(code);
    }

    // The output sheets as the run makes them (LX 450 < LZ 650: "Master9B").
    void makeOutputSheets(bool tension, bool quantities) {
        // The first argument is a no-tension flag, so tension true passes 0. Quantities pass 1.
        // 450 and 650 are the two side lengths.
        outputs::CreateOutputSheets(Variant(tension ? 0 : 1), Variant(quantities ? 1 : 0), Variant(450.0),
                                    Variant(650.0));
        // An ASSERT here leaves only this helper; the calling test carries on after a failure.
        ASSERT_TRUE(has("Out_Fig"));
    }

private:
    mem::ScriptedUser user_;
    mem::MemApplication app_;
    testfix::TempFolder dir_;
    // Not owned; it points into app_ and is set once in the constructor.
    mem::MemWorkbook* book_ = nullptr;
};

// The chosen design of a 3 x 2 candidate grid whose candidate (2, 1)
// failed: five safe sizes, the second chosen ("Eco").
void chosenState(engine::DesignState& st, std::int16_t noTension, std::int16_t quantities) {
    // The candidate arrays are sized before the indexed writes below. A failed resize leaves this
    // helper early.
    ASSERT_TRUE(engine::ResizeDesignState(st, 2, 3));
    st.NoTenFlag = noTension;
    st.BoqFlag = quantities;
    st.UpdProFlag = kTrue;
    st.PdfFlag = kFalse;
    // SummaryCostReference shows that only this exact text makes the summary compare costs with
    // CostSel.
    st.PedNumText = "Eco";
    st.CandCountX = 3;
    st.CandCountZValid = 2;
    st.DimRatioMax = 3;
    st.SafeCount = 5;
    // Row 2 of the five summary rows is A6, the row expected in bold.
    st.EcoRow = 2;
    // Index 0 is a placeholder because the candidate indices start at 1.
    const float px[] = {0, 450, 500, 550}, pz[] = {0, 600, 650};
    for (std::int16_t i = 1; i <= 3; ++i) st.PxCand(i) = px[i];
    for (std::int16_t k = 1; k <= 2; ++k) st.PzCand(k) = pz[k];
    for (std::int16_t i = 1; i <= 3; ++i)
        for (std::int16_t k = 1; k <= 2; ++k) {
            // Costs run (1,1)=1000, (1,2)=1050, (2,1)=1100, (2,2)=1150, (3,1)=1200, (3,2)=1250.
            st.CostCand(i, k) = 1000.0f + 100.0f * (i - 1) + 50.0f * (k - 1);
            st.BarDiaCand(i, k) = 16;
            st.NumBarsCand(i, k) = 8;
        }
    // Marking 500 × 600 as failed leaves five summary rows, which matches SafeCount.
    st.CandFailCand(2, 1) = 1;
    // CostSel is 1050 and CostEco is 1000. The first row's 1000 against 1050 gives (1000 −
    // 1050)/1050 = −4.76%.
    st.CostSel = st.CostCand(1, 2);
    st.CostEco = st.CostCand(1, 1);

    // Comma expressions keep related values on one statement; each assignment still takes effect
    // in order.
    st.Fck = 25, st.Fy = 500, st.FyTie = 415, st.Ag = 292500, st.DPrime = 48, st.TauCMax = 3.1f;
    st.LoadRedFac = 1;
    st.IncFx = st.IncFy = st.IncFz = 1;
    st.SymSup2 = "\u00b2";
    // The governing shear case 3 carries factor 1.33, so the shear sheet shows 79.8/1.33 = 60 and
    // not the overall factor 1.
    st.GovLcIdxShX = 3, st.LoadRedFacLC(3) = 1.33f, st.StrIncPct(3) = 33;
    st.GovNodeShX = 3, st.GovLcShX = 101, st.EffDepX = 552;
    st.FxAbsShX = 79.8f, st.FySelShX = 665, st.FzAbsShX = 26.6f, st.FxRedShX = 60, st.FyRedShX = 500,
    st.FzRedShX = 20;
    st.GovLcIdxShZ = 2, st.LoadRedFacLC(2) = 1;
    st.GovNodeShZ = 5, st.GovLcShZ = 103;

    // These globals feed the output sheets and the figure sheet, alongside the design state.
    gPedestalSizeX = 450, gPedestalSizeZ = 650, gMainBarDia = 16, gMainBarCount = 8, gTieDia = 8;
    gBarCountLXFaces = 3, gBarCountLZFaces = 3, gTieLegsX = 2, gTieLegsZ = 2;
    gTieSpacingMiddle = 150, gTieSpacingEnd = 100, gCover = 40, gDesignPI = 3.14159265358979;
    gAxisLabelX = "GX", gAxisLabelY = "GY", gAxisLabelZ = "GZ";
    gClientName = "Acme Foundations Ltd";
    gMemberDesignation = "P7";
    gCADDrawing = kFalse;
    gCADBBS = kFalse;
}

// ---- recording stand-ins of the drawing ------------------------------------------------

struct DrawingRecord {
    // Step names in call order. The coordinate step also records gErrorFlag as it was on entry.
    std::vector<std::string> calls;
    // When set, the coordinate step raises gErrorFlag to 1, and FinishDesignRun then returns
    // StarterBarStop.
    bool starterTooShort = false;
    // Return value of the export step; false makes the export report failure.
    bool exportWrites = true;
    // When set, the export raises before returning.
    bool exportRaises = false;
};
// A global record, because the drawing steps are plain function pointers with no context argument.
DrawingRecord gDrawing;

void standInParameters() { gDrawing.calls.push_back("CAD_SetDraPar"); }
void standInCoordinates() {
    gDrawing.calls.push_back("CAD_CalCoo flag " + std::to_string(gErrorFlag));
    if (gDrawing.starterTooShort) gErrorFlag = 1;
}
bool standInExport() {
    gDrawing.calls.push_back("DXF_DraAll");
    if (gDrawing.exportRaises) raise(err::PathFileAccess, "DXF_DraAll");
    return gDrawing.exportWrites;
}

// Installs the recording steps for the lifetime of the object and resets the record. The
// destructor restores this build's steps, so later tests use the real drawing.
class StandInDrawing {
public:
    StandInDrawing() {
        gDrawing = DrawingRecord{};
        SetDrawingSteps({&standInParameters, &standInCoordinates, &standInExport});
    }
    ~StandInDrawing() { SetDrawingSteps(DrawingOfThisBuild()); }
};

// The host as the run leaves it before its last stage.
void runStateOfTheHost(EndBook& b) {
    // Both switches are turned off here, and the tests check that the run turns them back on at
    // its end.
    b.app().setScreenUpdating(false);
    b.app().setDisplayAlerts(false);
}

// Lists the sheets that get title blocks and numbers, in numbering order. Out_CB4 is included only
// for eu, placed after Out_CB3.
Names calculationSheets(bool eu, bool tension, bool quantities) {
    Names n = {"Out_Ech", "Out_CB1", "Out_CB2", "Out_CB3"};
    if (eu) n.push_back("Out_CB4");
    if (tension) n.insert(n.end(), {"Out_TB1", "Out_TB2"});
    n.push_back("Out_She");
    if (quantities) n.push_back("Out_BOQ");
    n.push_back("Out_Fig");
    return n;
}

// ---- the report --------------------------------------------------------------------------

TEST(EndOfRun, AnISRunWithTensionAndQuantities) {
    // Out_CB4 is still created for an IS run, but it is neither filled nor numbered.
    EndBook b;
    b.setDesignCode(4);
    engine::DesignState st;
    chosenState(st, 0, 1);
    b.makeOutputSheets(true, true);
    // Out_CB4's title-block text is captured before the run, to show afterwards that the run left
    // it alone.
    const std::string cb4Title = b.box("Out_CB4", "txtCliNam");
    const std::string cb4Number = b.box("Out_CB4", "txtSheNum");
    runStateOfTheHost(b);
    // One reply for the single completion message.
    b.user().answer(BoxAnswer::OK);

    EXPECT_EQ(FinishDesignRun(st), RunEnd::Normal);

    EXPECT_EQ(b.user().check(), "");
    ASSERT_EQ(b.user().boxes().size(), 1u);
    EXPECT_EQ(b.user().boxes()[0].prompt, kSheetsGeneratedMessage);
    EXPECT_EQ(b.user().boxes()[0].style, 64);
    EXPECT_EQ(b.user().boxes()[0].title, "Quorvane Technologies");
    EXPECT_EQ(gErrorFlag, 0);

    // The writers of the code, the shear case's own factor in its loads line.
    EXPECT_EQ(b.cell("Out_Ech", "O2"), kISTitle);
    // Shows that the loads line uses the governing case's own factor.
    EXPECT_NE(b.cell("Out_She", "B12").find("Fx = 79.8/ 1.33 = 60 kN"), std::string::npos) << b.cell("Out_She", "B12");
    EXPECT_TRUE(b.sheet("Out_She").range("B2")->fontBold());
    for (const char* at : {"B11", "B27"}) EXPECT_TRUE(b.sheet("Out_She").range(at)->fontUnderline()) << at;
    EXPECT_NE(b.box("Out_Fig", "txtSecTotBar"), "");
    const std::pair<const char*, const char*> written[] = {{"Out_CB2", "Master3"}, {"Out_CB3", "Master4"},
                                                           {"Out_TB1", "Master5"}, {"Out_TB2", "Master6"},
                                                           {"Out_BOQ", "Master8"}};
    for (const auto& [name, master] : written) EXPECT_GT(b.writtenCells(name, master), 0) << name;
    // For IS, Out_CB4 stays identical to its master.
    EXPECT_EQ(b.writtenCells("Out_CB4", "Master4"), 0);

    // Title blocks and numbers: nine sheets, "Out_CB4" left as copied.
    const Names numbered = calculationSheets(false, true, true);
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        SCOPED_TRACE(numbered[i]);
        EXPECT_EQ(b.box(numbered[i], "txtCliNam"), "Acme Foundations Ltd");
        EXPECT_EQ(b.box(numbered[i], "txtSheNum"), std::to_string(i + 1));
        EXPECT_EQ(b.box(numbered[i], "txtTotSheNum"), "9");
    }
    EXPECT_EQ(b.box("Out_CB4", "txtCliNam"), cb4Title);
    EXPECT_EQ(b.box("Out_CB4", "txtSheNum"), cb4Number);

    // Summary rows LX-major over the safe candidates, the chosen row marked.
    const char* const rows[][2] = {{"450", "600"}, {"450", "650"}, {"500", "650"}, {"550", "600"}, {"550", "650"}};
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(b.cell("Summary", "A" + std::to_string(r + 5)), std::to_string(r + 1));
        EXPECT_EQ(b.cell("Summary", "B" + std::to_string(r + 5)), rows[r][0]);
        EXPECT_EQ(b.cell("Summary", "C" + std::to_string(r + 5)), rows[r][1]);
    }
    // Only five rows are written, so A10 stays empty.
    EXPECT_EQ(b.cell("Summary", "A10"), "");
    // A6 is the EcoRow 2 row and is the only one checked as bold.
    EXPECT_TRUE(b.sheet("Summary").range("A6")->fontBold());
    EXPECT_FALSE(b.sheet("Summary").range("A5")->fontBold());

    // The end: the report shown, "Summary" active at A1, no schedule, no
    // PDF, the host restored.
    Names shown = {"ZIZ Oduvuver"};
    for (const std::string& n : numbered) shown.push_back(n);
    shown.insert(shown.begin() + 5, "Out_CB4");
    shown.push_back("Summary");
    EXPECT_EQ(b.visibleSheets(), shown);
    EXPECT_FALSE(b.has("Out_BBS"));
    ASSERT_NE(b.app().activeSheet(), nullptr);
    EXPECT_EQ(b.app().activeSheet()->name(), "Summary");
    EXPECT_EQ(b.sheet("Summary").activeCellKey(), (mem::CellKey{1, 1}));
    // PdfFlag is off, so no PDF is written.
    EXPECT_FALSE(fs::exists(b.dir().path("P7.pdf")));
    EXPECT_TRUE(b.app().screenUpdating());
    EXPECT_TRUE(b.app().displayAlerts());
    EXPECT_EQ(gSheetName, "Summary");
}

// With UpdProFlag off, the run shows no message at all. For EN, Out_CB4 is filled and numbered.
TEST(EndOfRun, AnENRunWithoutQuantities) {
    EndBook b;
    b.setDesignCode(3);
    engine::DesignState st;
    chosenState(st, 1, 0);
    st.UpdProFlag = kFalse;
    b.makeOutputSheets(false, false);
    runStateOfTheHost(b);

    EXPECT_EQ(FinishDesignRun(st), RunEnd::Normal);

    EXPECT_TRUE(b.user().boxes().empty());
    EXPECT_EQ(b.cell("Out_Ech", "O2"), kENTitle);
    for (const auto& [name, master] : {std::pair<const char*, const char*>{"Out_CB2", "Master3"},
                                       {"Out_CB3", "Master4"}, {"Out_CB4", "Master4"}, {"Out_She", "Master7"}})
        EXPECT_GT(b.writtenCells(name, master), 0) << name;
    EXPECT_TRUE(b.sheet("Out_She").range("B2")->fontBold());
    for (const char* at : {"B12", "B20", "B33"}) EXPECT_TRUE(b.sheet("Out_She").range(at)->fontUnderline()) << at;
    // Seven sheets: Out_Ech, Out_CB1 to Out_CB4, Out_She and Out_Fig.
    const Names numbered = calculationSheets(true, false, false);
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        SCOPED_TRACE(numbered[i]);
        EXPECT_EQ(b.box(numbered[i], "txtCliNam"), "Acme Foundations Ltd");
        EXPECT_EQ(b.box(numbered[i], "txtSheNum"), std::to_string(i + 1));
        EXPECT_EQ(b.box(numbered[i], "txtTotSheNum"), "7");
    }
    EXPECT_EQ(b.box("Out_CB4", "txtSheNum"), "5");
    EXPECT_EQ(b.app().activeSheet()->name(), "Summary");
    EXPECT_TRUE(b.app().displayAlerts());
}

// The summary's cost difference (column X) against CostSel only for the
// exact choice "Eco", else against CostEco.
TEST(EndOfRun, SummaryCostReference) {
    const struct {
        const char* choice;
        const char* firstRow;  // cost 1000 against CostSel 1050 or CostEco 1000
    } cases[] = {{"Eco", "-4.76%"}, {"eco", "0%"}, {"2", "0%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        // A fresh book per case, because each EndBook starts and releases the engine.
        EndBook b;
        b.setDesignCode(4);
        engine::DesignState st;
        chosenState(st, 1, 0);
        st.UpdProFlag = kFalse;
        st.PedNumText = c.choice;
        b.makeOutputSheets(false, false);
        FinishDesignRun(st);
        EXPECT_EQ(b.cell("Summary", "X5"), c.firstRow);
    }
}

// ---- the drawing ---------------------------------------------------------------------------

TEST(EndOfRun, DrawingOffReadsNoLayersAndMakesNoSchedule) {
    EndBook b;
    StandInDrawing drawing;
    b.setDesignCode(4);
    engine::DesignState st;
    chosenState(st, 1, 0);
    st.UpdProFlag = kFalse;
    gCADBBS = kTrue;
    b.pageControl("fmLaySet", "txtLayNam1").setValue(Variant("LAYER-A"));
    b.makeOutputSheets(false, false);
    runStateOfTheHost(b);

    EXPECT_EQ(FinishDesignRun(st), RunEnd::Normal);

    EXPECT_TRUE(gDrawing.calls.empty());
    EXPECT_EQ(gLayerName(1), "");
    EXPECT_FALSE(b.has("Out_BBS"));
    EXPECT_EQ(b.app().activeSheet()->name(), "Summary");
    EXPECT_EQ(b.visibleSheets().back(), "Summary");
    // Nine visible sheets: the first sheet, Out_Ech, Out_CB1 to Out_CB4, Out_She, Out_Fig and
    // Summary.
    EXPECT_EQ(b.visibleSheets().size(), 9u);
}

// Drawing and schedule: layers and text styles read, the drawing steps in
// order even though an earlier message left gErrorFlag at 1, "Out_BBS"
// just before "Summary" and shown, both progress messages in order.
TEST(EndOfRun, DrawingAndScheduleOptions) {
    EndBook b;
    StandInDrawing drawing;
    b.setDesignCode(4);
    engine::DesignState st;
    chosenState(st, 1, 0);
    gCADDrawing = kTrue;
    gCADBBS = kTrue;
    gErrorFlag = 1;
    b.pageControl("fmLaySet", "txtLayNam1").setValue(Variant("LAYER-A"));
    b.pageControl("fmLaySet", "txtLayNam7").setValue(Variant("LAYER-G"));
    b.pageControl("fmTexSet", "txtAllTexNam").setValue(Variant("GENERAL"));
    b.makeOutputSheets(false, false);
    runStateOfTheHost(b);
    // Two replies, one for each message: sheets generated, then schedule generated.
    b.user().answer(BoxAnswer::OK);
    b.user().answer(BoxAnswer::OK);

    EXPECT_EQ(FinishDesignRun(st), RunEnd::Normal);

    EXPECT_EQ(gDrawing.calls, (std::vector<std::string>{"CAD_SetDraPar", "CAD_CalCoo flag 0", "DXF_DraAll"}));
    EXPECT_EQ(gLayerName(1), "LAYER-A");
    EXPECT_EQ(gLayerName(7), "LAYER-G");
    EXPECT_EQ(gAllTextStyleName, "GENERAL");
    EXPECT_EQ(st.NodeIdx, 8);
    EXPECT_EQ(gDXFResult, kTrue);
    EXPECT_EQ(b.user().check(), "");
    EXPECT_EQ(b.prompts(), (std::vector<std::string>{kSheetsGeneratedMessage, kScheduleGeneratedMessage}));
    const Names names = b.sheetNames();
    const auto summary = std::find(names.begin(), names.end(), "Summary");
    ASSERT_NE(summary, names.end());
    ASSERT_NE(summary, names.begin());
    EXPECT_EQ(*(summary - 1), "Out_BBS");
    EXPECT_EQ(*(summary - 2), "Out_Fig");
    EXPECT_TRUE(b.has("BBS_Master"));
    EXPECT_EQ(b.sheet("Out_BBS").visible(), host::xlSheetVisible);
    // gWorksheet is left pointing at the new schedule sheet.
    EXPECT_EQ(gWorksheet, &b.sheet("Out_BBS"));
    EXPECT_EQ(b.app().activeSheet()->name(), "Summary");
}

// The schedule copy names only the copy it has just made, before the
// "Summary" of this run: without "BBS_Master" nothing is renamed, without
// "Summary" nothing is copied (not even before the sheet an earlier run
// left in gSummarySheet).
TEST(EndOfRun, ScheduleCopyNeedsBothSheets) {
    // Each pass removes one of the two sheets the schedule copy needs.
    for (const char* missing : {"BBS_Master", "Summary"}) {
        SCOPED_TRACE(missing);
        EndBook b;
        StandInDrawing drawing;
        b.setDesignCode(4);
        engine::DesignState st;
        chosenState(st, 1, 0);
        st.UpdProFlag = kFalse;
        gCADDrawing = kTrue;
        gCADBBS = kTrue;
        b.makeOutputSheets(false, false);
        // Alerts are turned off before the removal below.
        b.app().setDisplayAlerts(false);
        b.sheet(missing).remove();
        // A stale sheet stands for one left by an earlier run; the copy must not place anything
        // before it.
        gSummarySheet = &b.sheet("Out_Ech");
        const Names before = b.sheetNames();

        EXPECT_EQ(FinishDesignRun(st), RunEnd::Normal);

        // The run adds no sheet, so the list of names is unchanged.
        EXPECT_EQ(b.sheetNames(), before);
        EXPECT_FALSE(b.has("Out_BBS"));
        if (std::string(missing) == "Summary") {
            // Only when Summary is missing is gSummarySheet cleared.
            EXPECT_EQ(gSummarySheet, nullptr);
        }
        EXPECT_EQ(gWorksheet, nullptr);
    }
}

// The starter-bar check stops the run right after the drawing coordinates;
// the host is left with screen updating and alerts on.
TEST(EndOfRun, StarterBarsTooShortEndTheRun) {
    EndBook b;
    StandInDrawing drawing;
    gDrawing.starterTooShort = true;
    b.setDesignCode(4);
    engine::DesignState st;
    chosenState(st, 1, 0);
    st.PdfFlag = kTrue;
    gCADDrawing = kTrue;
    gCADBBS = kTrue;
    b.makeOutputSheets(false, false);
    runStateOfTheHost(b);

    EXPECT_EQ(FinishDesignRun(st), RunEnd::StarterBarStop);

    // The export never runs, because the stop comes right after the coordinates.
    EXPECT_EQ(gDrawing.calls, (std::vector<std::string>{"CAD_SetDraPar", "CAD_CalCoo flag 0"}));
    EXPECT_TRUE(b.user().boxes().empty());
    EXPECT_FALSE(b.has("Out_BBS"));
    EXPECT_FALSE(fs::exists(b.dir().path("P7.pdf")));
    // Only the workbook's first sheet is left visible.
    EXPECT_EQ(b.visibleSheets(), Names{"ZIZ Oduvuver"});
    EXPECT_EQ(b.box("Out_Ech", "txtSheNum"), "1");
    EXPECT_TRUE(b.app().screenUpdating());
    EXPECT_TRUE(b.app().displayAlerts());
}

// A DXF export that fails (the file is held open; the export has said so)
// or raises shows the materials page with the main sheet alone, with no
// message of the run's own and no PDF; an earlier run's result does not
// count.
TEST(EndOfRun, FailedDrawingShowsTheMaterialsPage) {
    // Both ways the export can fail end the run the same way.
    for (const bool raises : {false, true}) {
        SCOPED_TRACE(raises ? "the export raises" : "the export returns False");
        EndBook b;
        StandInDrawing drawing;
        gDrawing.exportWrites = false;
        gDrawing.exportRaises = raises;
        // Preset to kTrue, so the kFalse checked below proves the run overwrites a result left by
        // an earlier run.
        gDXFResult = kTrue;  // an earlier run's export
        b.setDesignCode(4);
        engine::DesignState st;
        chosenState(st, 1, 0);
        st.PdfFlag = kTrue;
        gCADDrawing = kTrue;
        b.app().memUserForms().memForm("fmMat");
        b.makeOutputSheets(false, false);
        runStateOfTheHost(b);

        // A failed export ends the run with DrawingFailedStop, even though PdfFlag is on.
        EXPECT_EQ(FinishDesignRun(st), RunEnd::DrawingFailedStop);

        EXPECT_EQ(gDrawing.calls, (std::vector<std::string>{"CAD_SetDraPar", "CAD_CalCoo flag 0", "DXF_DraAll"}));
        EXPECT_EQ(gDXFResult, kFalse);
        EXPECT_TRUE(b.user().boxes().empty());
        EXPECT_TRUE(b.app().memUserForms().memForm("fmMat").visible());
        EXPECT_EQ(b.visibleSheets(), Names{"ZIZ Oduvuver"});
        EXPECT_FALSE(fs::exists(b.dir().path("P7.pdf")));
        EXPECT_TRUE(b.app().screenUpdating());
        EXPECT_TRUE(b.app().displayAlerts());
    }
}

// ---- logo and PDF ----------------------------------------------------------------------------

#ifdef KB_HAVE_FILES
using testfix::redPicture;

TEST(EndOfRun, ThePdfOptionWritesTheDesignationsPdf) {
    KB_REQUIRE_PDF_TOOLS();
    EndBook b;
    b.setDesignCode(4);
    engine::DesignState st;
    chosenState(st, 1, 0);
    st.PdfFlag = kTrue;
    // The logo picture is written into the temporary folder. Each calculation sheet's picLogo must
    // end up showing it.
    gLogoPath = redPicture(b.dir());
    b.makeOutputSheets(false, false);
    runStateOfTheHost(b);
    // Two replies: one for the sheets message, one for the PDF-saved message.
    b.user().answer(BoxAnswer::OK);
    b.user().answer(BoxAnswer::OK);

    EXPECT_EQ(FinishDesignRun(st), RunEnd::Normal);

    const std::string pdf = b.dir().path("P7.pdf");
    EXPECT_EQ(b.user().check(), "");
    EXPECT_EQ(b.prompts(), (std::vector<std::string>{kSheetsGeneratedMessage,
                                                    std::string("Output PDF created and saved at:\r\n") + pdf}));
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(testfix::qpdfCheck(pdf), 0);
    const std::vector<std::string> sizes = testfix::pdfPageSizes(pdf);
    ASSERT_GE(sizes.size(), 7u);
    // The first six pages are A4 and the last is A3. These six pages match the six calculation
    // sheets of a run with neither tension nor quantities.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(sizes[k], "595.28 x 841.89 pts (A4)") << k;
    EXPECT_EQ(sizes.back(), "1190.55 x 841.89 pts (A3)");
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NE(testfix::pdfPageText(pdf, k).find("Acme Foundations Ltd"), std::string::npos);
    }
    EXPECT_NE(testfix::pdfPageText(pdf, 1).find(kISTitle), std::string::npos);
    for (const std::string& n : calculationSheets(false, false, false)) {
        SCOPED_TRACE(n);
        EXPECT_EQ(b.sheet(n).shape("picLogo").picturePath(), gLogoPath);
    }
    EXPECT_EQ(b.app().activeSheet()->name(), "Summary");
    EXPECT_TRUE(b.app().screenUpdating());
    EXPECT_TRUE(b.app().displayAlerts());
}
#endif

}  // namespace
}  // namespace kb::design
