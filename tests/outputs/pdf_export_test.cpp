// The PDF export's logic against a recording exporter: which sheets, their
// page set-ups and print areas, the messages, the file's name and the
// replacement of an earlier file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input_publics.h"
#include "engine/logo_path.h"
#include "engine/publics.h"
#include "fixtures/outputs/output_book.h"
#include "fixtures/temp_folder.h"
#include "shell/delete_out_sheets.h"
#include "outputs/pdf_export.h"
#include "outputs/sheet_numbering.h"
#include "outputs/texts.h"
#include "shell/output_files.h"

// The C entry takes no arguments that it reads; the last test calls it with none.
extern "C" void SaveOutputPdf(kb::Variant* args, std::int32_t nargs, kb::Variant* result);

namespace kb {
namespace {

using mem::BoxAnswer;
using outputtest::fillSchedule;
using outputtest::fillSummary;
using outputtest::folderEntries;
using outputtest::Names;
using outputtest::OutputBook;
using outputtest::readBytes;
using testfix::TempFolder;

// A saved output book whose exports are recorded and written as a small
// stand-in file (or fail, when asked).
class PdfExport : public ::testing::Test {
protected:
    // The exporter counts every call before anything else, so a raising export is still counted.
    // When failWith is set it raises an Application error with that description. When writeNothing
    // is set it returns without a file. Otherwise it writes a file that ends in the current count,
    // so reading the target shows which export produced it.
    PdfExport() {
        b.placeIn(dir);
        b.book().setExporter([this](mem::MemWorkbook&, const mem::ExportRequest& r) {
            ++exports;
            if (failWith) raise(err::Application, "", failWith);
            if (writeNothing) return;
            std::ofstream(r.fileName, std::ios::binary) << "%PDF-stand-in " << exports;
        });
        // A schedule filled to row 68 and a summary of 12 rows give both special sheets a print
        // area by default.
        fillSchedule(b.sheet("Out_BBS"), 68);
        fillSummary(b.sheet("Summary"), 12);
        // Both host flags start off, so tests can check that the export turns them back on.
        b.app().setScreenUpdating(false);
        b.app().setDisplayAlerts(false);
    }

    // Throws rather than dereferencing null when nothing was exported, so the test fails with a
    // message.
    const mem::ExportRequest& request() {
        const mem::ExportRequest* r = b.book().lastExport();
        if (!r) throw std::runtime_error("no export");
        return *r;
    }
    Names exportedNames() {
        Names out;
        for (const auto& s : request().states) out.push_back(s.name);
        return out;
    }
    const mem::ExportedSheet& state(const std::string& name) {
        for (const auto& s : request().states)
            if (s.name == name) return s;
        throw std::runtime_error("not exported: " + name);
    }
    // The transcript of message boxes; an empty text means no box was shown.
    std::string boxes() { return b.user().transcriptText(); }

    // Declared before b, so the folder exists when the book is placed in it and outlives the book.
    TempFolder dir{"kbpdfx"};
    OutputBook b;
    int exports = 0;
    const char* failWith = nullptr;
    bool writeNothing = false;
};

TEST_F(PdfExport, ExportsTheOutputSheetsPerCodeInTabOrder) {
    // Neither name is in the list below, so only sheets whose names start with exactly "Out"
    // qualify.
    b.addSheet("outX");
    b.addSheet("OUT_Y");
    for (std::int16_t code : {4, 3}) {
        SCOPED_TRACE(code);
        gDesignCode = code;
        outputs::SaveOutputPdf("P1", false);
        Names want{"Out_Ech", "Out_CB1", "Out_CB2", "Out_CB3", "Out_TB1", "Out_TB2",
                   "Out_She", "Out_BOQ", "Out_Fig", "Out_BBS", "Summary"};
        // Only code 3 adds Out_CB4, right after Out_CB3.
        if (code == 3) want.insert(want.begin() + 4, "Out_CB4");
        EXPECT_EQ(exportedNames(), want);
        // Written to a new file beside the target, then renamed.
        EXPECT_EQ(std::filesystem::path(request().fileName).parent_path(), std::filesystem::path(dir.path("P1.pdf")).parent_path());
        // The export goes to another name in the same folder and is then renamed, so only P1.pdf
        // is left.
        EXPECT_NE(request().fileName, dir.path("P1.pdf"));
        EXPECT_EQ(folderEntries(dir.path("")), Names{"P1.pdf"});
        const host::FixedFormatOptions& o = request().options;
        EXPECT_EQ(o.type, 0);
        EXPECT_EQ(o.quality, 0);
        EXPECT_TRUE(o.includeDocProperties);
        EXPECT_FALSE(o.ignorePrintAreas);
        EXPECT_FALSE(o.openAfterPublish);
        // Shown for the export, hidden again afterwards; the first sheet selected.
        for (const auto& s : request().states) EXPECT_EQ(s.visible, host::xlSheetVisible) << s.name;
        // Every exported sheet is shown for the export and hidden again afterwards.
        for (const std::string& name : want) EXPECT_EQ(b.sheet(name).visible(), host::xlSheetHidden) << name;
        EXPECT_EQ(b.book().activeSheet(), &b.sheet("ZIZ Oduvuver"));
        EXPECT_EQ(b.book().selectedSheets().size(), 1u);
        EXPECT_TRUE(b.app().screenUpdating());
        EXPECT_TRUE(b.app().displayAlerts());
        // The target's content ends in this run's export count, so each run replaced the file.
        EXPECT_EQ(readBytes(dir.path("P1.pdf")), "%PDF-stand-in " + std::to_string(exports));
    }
    EXPECT_EQ(boxes(), "");
}

TEST_F(PdfExport, TheThreePageSetUps) {
    gDesignCode = 4;
    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid);
        b.app().setDisplayGridlines(grid);
        outputs::SaveOutputPdf("P1", false);
        // Out_Ech and Out_Fig share one set-up. Out_BBS and Summary share another, apart from
        // paper size. That makes three in all.
        struct Want {
            const char* sheet;
            Variant fitTall;
            std::int32_t paper, orientation;
            bool centreDown;
            double left, right, top, bottom;
        } wants[] = {
            {"Out_Ech", Variant(std::int32_t{1}), 9, 1, true, 54, 0, 36, 0},
            {"Out_Fig", Variant(std::int32_t{1}), 9, 1, true, 54, 0, 36, 0},
            {"Out_BBS", Variant(false), 9, 2, false, 36, 36, 36, 36},
            {"Summary", Variant(false), 8, 2, false, 36, 36, 36, 36},
        };
        for (const Want& w : wants) {
            SCOPED_TRACE(w.sheet);
            const mem::PageSettings& p = state(w.sheet).page;
            EXPECT_TRUE(p.zoom.identical(Variant(false)));
            EXPECT_TRUE(p.fitToPagesWide.identical(Variant(std::int32_t{1})));
            EXPECT_TRUE(p.fitToPagesTall.identical(w.fitTall));
            EXPECT_EQ(p.paperSize, w.paper);
            EXPECT_EQ(p.orientation, w.orientation);
            EXPECT_TRUE(p.centerHorizontally);
            EXPECT_EQ(p.centerVertically, w.centreDown);
            EXPECT_EQ(p.margins[host::kMarginLeft], w.left);
            EXPECT_EQ(p.margins[host::kMarginRight], w.right);
            EXPECT_EQ(p.margins[host::kMarginTop], w.top);
            EXPECT_EQ(p.margins[host::kMarginBottom], w.bottom);
            // Gridlines are printed exactly when the application displays them.
            EXPECT_EQ(p.printGridlines, grid);
        }
        EXPECT_EQ(state("Out_Ech").page.printArea, "");
    }
}

TEST_F(PdfExport, ThePrintAreaRules) {
    struct Case {
        const char* what;
        // The schedule's rows start at 9; the cases below show its area's rules.
        std::int32_t filledTo;  // schedule rows 9..filledTo (0: none)
        std::int32_t gapAt;     // a blank B cell (0: none)
        const char* want;
    } schedules[] = {
        {"B9:B68, B69 empty", 68, 0, "$A$1:$P$68"},
        {"B9 empty", 0, 0, ""},
        {"B9:B160", 160, 0, "$A$1:$P$158"},
        {"a blank B21 ends it", 40, 21, "$A$1:$P$20"},
    };
    for (const Case& c : schedules) {
        SCOPED_TRACE(c.what);
        mem::MemSheet& s = b.sheet("Out_BBS");
        s.range("B9:B200")->clearContents();
        if (c.filledTo) fillSchedule(s, c.filledTo);
        if (c.gapAt) s.cells(c.gapAt, 2)->setValue(Variant(""));
        EXPECT_EQ(outputs::ScheduleArea(s), c.want);
    }
    // Spaces fill a schedule row but end the summary.
    mem::MemSheet& bbs = b.sheet("Out_BBS");
    bbs.range("B9:B200")->clearContents();
    fillSchedule(bbs, 30);
    // A cell of spaces and a zero both count as filled in the schedule; B33, cleared above, ends
    // it at row 32.
    bbs.cells(31, 2)->setValue(Variant("  "));
    bbs.cells(32, 2)->setValue(Variant(0.0));
    EXPECT_EQ(outputs::ScheduleArea(bbs), "$A$1:$P$32");
    bbs.range("A1:P1")->clearContents();
    // The last column comes from row 1, so only E1 filled gives column E.
    bbs.cells(1, 5)->setValue(Variant("Only to E"));
    EXPECT_EQ(outputs::ScheduleArea(bbs), "$A$1:$E$32");

    mem::MemSheet& sum = b.sheet("Summary");
    // In the summary a cell of spaces ends the rows at 12, even though A14 below is filled.
    sum.cells(13, 1)->setValue(Variant("  "));
    sum.cells(14, 1)->setValue(Variant("9"));
    EXPECT_EQ(outputs::SummaryArea(sum), "$A$1:$X$12");
    // A blank A5, inside the summary's rows, leaves it with no area at all.
    sum.cells(5, 1)->setValue(Variant(""));
    EXPECT_EQ(outputs::SummaryArea(sum), "");

    // The export sets both.
    gDesignCode = 4;
    fillSummary(sum, 12);
    outputs::SaveOutputPdf("P1", false);
    EXPECT_EQ(state("Out_BBS").page.printArea, "$A$1:$E$32");
    EXPECT_EQ(state("Summary").page.printArea, "$A$1:$X$12");
    // The area is set on the sheet itself as well as on the exported sheet's state.
    EXPECT_EQ(b.sheet("Summary").pageSetup().printArea(), "$A$1:$X$12");
}

TEST_F(PdfExport, WarningsWhenNothingQualifiesOrTheWorkbookWasNeverSaved) {
    b.user().answer(BoxAnswer::OK);
    // An empty full path counts as a workbook never saved; the warning is shown and nothing is
    // exported.
    b.book().setFullPath("");
    outputs::SaveOutputPdf("P1", false);
    ASSERT_EQ(b.user().boxes().size(), 1u);
    EXPECT_EQ(b.user().boxes()[0].prompt, outputs::kSaveWorkbookFirstWarning);
    EXPECT_EQ(b.user().boxes()[0].style, 48);
    EXPECT_EQ(b.user().boxes()[0].title, "");

    // With the output sheets deleted nothing qualifies, so a second warning shows and the exporter
    // is never called. The host flags are still restored.
    outputs::DeleteOutSheets();
    b.app().setScreenUpdating(false);
    b.user().answer(BoxAnswer::OK);
    outputs::SaveOutputPdf("P1", false);
    ASSERT_EQ(b.user().boxes().size(), 2u);
    EXPECT_EQ(b.user().boxes()[1].prompt, "No worksheets found starting with 'Out' or named 'Out_BBS'/'Summary'.");
    EXPECT_EQ(b.user().boxes()[1].style, 48);
    EXPECT_EQ(b.user().boxes()[1].title, "");
    EXPECT_EQ(exports, 0);
    EXPECT_TRUE(b.app().screenUpdating());
    EXPECT_TRUE(b.app().displayAlerts());
    EXPECT_EQ(b.user().check(), "");
}

TEST_F(PdfExport, OnlySummarySelectedByItselfAndVisibilityKept) {
    // Removing every "Out" sheet leaves Summary as the only sheet that qualifies.
    for (const std::string& n : b.sheetNames())
        if (n.rfind("Out", 0) == 0) b.removeSheet(n);
    b.sheet("Summary").setVisible(host::xlSheetVeryHidden);
    outputs::SaveOutputPdf("P1", false);
    EXPECT_EQ(exportedNames(), Names{"Summary"});
    // A sheet that was very hidden before the export is put back very hidden, not merely hidden.
    EXPECT_EQ(b.sheet("Summary").visible(), host::xlSheetVeryHidden);
    EXPECT_EQ(b.book().activeSheet(), &b.sheet("ZIZ Oduvuver"));
}

TEST_F(PdfExport, FileNamesFromTheMemberDesignation) {
    struct Case {
        const char* designation;
        const char* file;
    } cases[] = {{" P1 ", "P1.pdf"}, {"A/B", "A_B.pdf"}, {"..\\x", "__x.pdf"}, {"CON", "_CON.pdf"}, {"", "P0.pdf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designation);
        EXPECT_EQ(outputs::PdfFileName(c.designation), c.file);
    }
    // The cleaned name keeps the file inside the folder.
    outputs::SaveOutputPdf("..\\x", false);
    EXPECT_EQ(folderEntries(dir.path("")), Names{"__x.pdf"});
}

TEST_F(PdfExport, ASuccessfulExportReplacesTheEarlierFileAndCanReport) {
    // An earlier file at the target is replaced only after a successful export.
    const std::string target = dir.write("P1.pdf", "earlier");
    b.user().answer(BoxAnswer::OK);
    outputs::SaveOutputPdf("P1", true);
    EXPECT_EQ(readBytes(target), "%PDF-stand-in 1");
    EXPECT_EQ(folderEntries(dir.path("")), Names{"P1.pdf"});
    ASSERT_EQ(b.user().boxes().size(), 1u);
    // With reporting on, the success box gives the target's full path after a line break.
    EXPECT_EQ(b.user().boxes()[0].prompt, "Output PDF created and saved at:\r\n" + target);
    EXPECT_EQ(b.user().boxes()[0].style, 64);
    EXPECT_EQ(b.user().boxes()[0].title, "Quorvane Technologies");
    EXPECT_TRUE(b.app().screenUpdating());
    // Twice: the same file and the same visibility.
    const Names before = b.sheetNames();
    // With reporting off no box is shown, and a second export leaves the same sheets with the same
    // visibility.
    outputs::SaveOutputPdf("P1", false);
    EXPECT_EQ(readBytes(target), "%PDF-stand-in 2");
    EXPECT_EQ(b.sheetNames(), before);
    EXPECT_EQ(b.sheet("Out_Ech").visible(), host::xlSheetHidden);
    EXPECT_EQ(b.user().check(), "");
}

TEST_F(PdfExport, AFailedExportKeepsTheEarlierFileAndRestoresTheHost) {
    struct Case {
        const char* what;
        const char* description;
    } cases[] = {{"the exporter raises", "Disk full"},
                 {"the target is held open", "Permission denied"},
                 {"the exporter writes nothing", "The PDF file was not written."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = dir.write("P1.pdf", "earlier PDF bytes");
        const int before = exports;
        // Only one failure is set up per case; the others are reset, so a case cannot pass on an
        // earlier case's setting.
        failWith = std::string(c.what) == "the exporter raises" ? c.description : nullptr;
        writeNothing = std::string(c.what) == "the exporter writes nothing";
        b.app().setFileHeldOpen(target, std::string(c.what) == "the target is held open");
        b.sheet("Out_She").setVisible(host::xlSheetVeryHidden);
        b.app().setScreenUpdating(false);
        b.app().setDisplayAlerts(false);
        b.user().answer(BoxAnswer::OK);
        b.user().setBoxObserver([&](const mem::BoxRecord&) {
            // While the box shows, the new file is gone already.
            EXPECT_EQ(folderEntries(dir.path("")), Names{"P1.pdf"});
        });
        outputs::SaveOutputPdf("P1", true);
        b.user().setBoxObserver(nullptr);
        EXPECT_EQ(readBytes(target), "earlier PDF bytes");
        EXPECT_EQ(folderEntries(dir.path("")), Names{"P1.pdf"});
        ASSERT_FALSE(b.user().boxes().empty());
        EXPECT_EQ(b.user().boxes().back().prompt, std::string("Error: ") + c.description);
        EXPECT_EQ(b.user().boxes().back().style, 16);
        EXPECT_EQ(b.user().boxes().back().title, "PDF Export Failed");
        // When the target is held open, the exporter is never called. In the other two cases it is
        // called once and fails.
        EXPECT_EQ(exports - before, std::string(c.what) == "the target is held open" ? 0 : 1);
        // Visibility, the active sheet and both host flags are restored on failure just as on
        // success.
        EXPECT_EQ(b.sheet("Out_She").visible(), host::xlSheetVeryHidden);
        EXPECT_EQ(b.sheet("Out_Ech").visible(), host::xlSheetHidden);
        EXPECT_EQ(b.book().activeSheet(), &b.sheet("ZIZ Oduvuver"));
        EXPECT_TRUE(b.app().screenUpdating());
        EXPECT_TRUE(b.app().displayAlerts());
        EXPECT_EQ(b.user().check(), "");
    }
}

// A folder where the PDF is to go: named, and nothing is exported.
TEST_F(PdfExport, AFolderInThePdfsPlaceIsNamed) {
    // A folder sitting where the PDF should go stops the export before the exporter runs. The
    // message names the folder, the file and the file kind, and the folder is left empty.
    std::filesystem::create_directory(dir.path("P1.pdf"));
    b.user().answer(BoxAnswer::OK);
    outputs::SaveOutputPdf("P1", true);
    EXPECT_EQ(exports, 0);
    ASSERT_EQ(b.user().boxes().size(), 1u);
    EXPECT_EQ(b.user().boxes()[0].prompt,
              "Error: " + shell::FolderInTheWayMessage(outputs::PdfFolder(), "P1.pdf", shell::kPdfFile));
    EXPECT_EQ(b.user().boxes()[0].title, "PDF Export Failed");
    EXPECT_EQ(outputs::PdfFolder(), std::filesystem::path(dir.path("P1.pdf")).parent_path().string());
    EXPECT_EQ(folderEntries(dir.path("")), Names{"P1.pdf"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.path("P1.pdf")));
    EXPECT_EQ(b.user().check(), "");
}

// With another workbook active, the program's workbook is numbered and
// exported, and the other one is left alone.
TEST_F(PdfExport, ActsOnTheProgramsWorkbookWhateverIsActive) {
    // The other workbook becomes the active one, and its exporter fails the test if it is ever
    // called.
    auto other = std::make_unique<mem::MemWorkbook>(b.app(), b.app().silentBus(), "", "Other.xlsx");
    other->addSheet("Out_Mine");
    mem::MemWorkbook& o = b.app().adopt(std::move(other), false);
    o.setExporter([](mem::MemWorkbook&, const mem::ExportRequest&) { ADD_FAILURE() << "the other workbook exported"; });
    ASSERT_EQ(b.app().activeMemWorkbook(), &o);
    b.setDesignCode(4);
    outputs::NumberOutputSheets(1, 1);
    // Code 4 with (1, 1) numbers Out_BOQ "6", as in the numbering table, so the program's own
    // workbook was numbered.
    EXPECT_EQ(b.text("Out_BOQ", "txtSheNum"), "6");
    outputs::SaveOutputPdf("P1", false);
    EXPECT_EQ(exportedNames().front(), "Out_Ech");
    // After the export the program's workbook is the active one, and the other workbook's sheet is
    // still visible.
    EXPECT_EQ(b.app().activeMemWorkbook(), &b.book());
    EXPECT_EQ(o.sheets().front()->visible(), host::xlSheetVisible);
}

// The entry exports under the run's member designation.
TEST_F(PdfExport, TheEntryUsesTheRunsDesignation) {
    gMemberDesignation = "PED-3";
    // With no arguments the entry takes the designation from the global, so the file is named
    // after it.
    SaveOutputPdf(nullptr, 0, nullptr);
    EXPECT_EQ(folderEntries(dir.path("")), Names{"PED-3.pdf"});
    EXPECT_EQ(b.user().check(), "");  // the materials page is not loaded: no message
}

}  // namespace
}  // namespace kb
