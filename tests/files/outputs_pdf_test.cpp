// A real PDF of an IS run's output sheets: numbered, titled and stamped with
// the logo, exported through the host's renderer and judged by poppler and
// qpdf.
#include <gtest/gtest.h>

#include <cairo.h>
#include <signal.h>

#include <cstdlib>
#include <regex>

#include "files/pdf_render.h"
#include "files/xlsx_write.h"
#include "fixtures/outputs/output_book.h"
#include "fixtures/outputs/pdf_tools.h"
#include "fixtures/temp_folder.h"
#include "outputs/logo.h"
#include "outputs/pdf_export.h"
#include "outputs/sheet_numbering.h"
#include "outputs/texts.h"
#include "outputs/title_block.h"

namespace kb {
namespace {

using outputtest::OutputBook;
using testfix::TempFolder;

using testfix::redPicture;

TEST(OutputPdf, AnISSetPrintsNinePagesOfThreeSizes) {
    KB_REQUIRE_PDF_TOOLS();
    TempFolder dir("kbispdf");
    OutputBook b;
    b.placeIn(dir);
    // An IS run without tension pages or a bill of quantities.
    for (const char* gone : {"Out_TB1", "Out_TB2", "Out_BOQ"}) b.removeSheet(gone);
    b.setDesignCode(4);
    outputs::NumberOutputSheets(1, 0);
    outputs::ProjectInfo info;
    info.clientName = "Acme Foundations Ltd";
    info.memberDesignation = "P1";
    const char* const calculation[] = {"Out_Ech", "Out_CB1", "Out_CB2", "Out_CB3", "Out_She", "Out_Fig"};
    for (const char* name : calculation) outputs::WriteTitleBlock(name, info);
    std::string logo = redPicture(dir);
    outputs::ApplyLogoToOutSheets(logo);
    outputtest::fillSchedule(b.sheet("Out_BBS"), 68);
    outputtest::fillSummary(b.sheet("Summary"), 12);

    outputs::SaveOutputPdf(info.memberDesignation, false);
    const std::string pdf = dir.path("P1.pdf");
    EXPECT_EQ(b.user().check(), "");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(testfix::qpdfCheck(pdf), 0);
    const std::string a4 = "595.28 x 841.89 pts (A4)", a4wide = "841.89 x 595.28 pts (A4)",
                      a3wide = "1190.55 x 841.89 pts (A3)";
    EXPECT_EQ(testfix::pdfPageSizes(pdf),
              (std::vector<std::string>{a4, a4, a4, a4, a4, a4, a4wide, a4wide, a3wide}));

    const std::string line =
        "Design axial load Pu = 1,250.00 kN for load combination 101 at joint 7, the governing case of the set";
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const std::string text = testfix::pdfPageText(pdf, k, true);
        EXPECT_TRUE(std::regex_search(text, std::regex("Sheet +" + std::to_string(k) + " +of +6\\b"))) << text;
        EXPECT_NE(text.find("Acme Foundations Ltd"), std::string::npos);
        EXPECT_NE(testfix::pdfPageText(pdf, k).find(line), std::string::npos);
    }
    EXPECT_NE(testfix::pdfPageText(pdf, 7).find("Bar 9"), std::string::npos);
    EXPECT_NE(testfix::pdfPageText(pdf, 8).find("Bar 68"), std::string::npos);
    EXPECT_NE(testfix::pdfPageText(pdf, 9).find("SUMMARY"), std::string::npos);

    // The logo's frame (6, 18, 90 x 40 on the sheet) prints red: the sheet's
    // 16 columns by 45 rows sit at (54, 201.08) at a scale of 0.7048.
    const testfix::GreyPage g = testfix::renderGrey(pdf, 1, dir.path("page1"));
    ASSERT_GT(g.width, 0);
    EXPECT_NEAR(g.at(static_cast<int>(54 + 51 * 0.7048), static_cast<int>(201.08 + 38 * 0.7048)), 76, 12);
}

// The renderer dies half-way through the file (as GLib aborts when memory
// runs out): the user sees the export's failure, the earlier PDF stays as it
// was and nothing else is left in the folder; the session goes on, saves its
// workbook and exports again.
TEST(OutputPdf, ARendererThatDiesKeepsTheEarlierPdfAndTheSessionGoesOn) {
    KB_REQUIRE_PDF_TOOLS();
    TempFolder dir("kbpdfdies");
    OutputBook b;
    b.placeIn(dir);
    b.setDesignCode(4);
    outputtest::fillSchedule(b.sheet("Out_BBS"), 20);
    outputtest::fillSummary(b.sheet("Summary"), 5);
    const std::string earlier = "%PDF-1.7 the earlier export\n%%EOF\n";
    const std::string pdf = dir.write("P1.pdf", earlier);
    b.book().setExporter([](mem::MemWorkbook& wb, const mem::ExportRequest& r) {
        files::renderPdfInChild([&] {
            files::renderRequestPdf(wb, r);  // the whole file written...
            std::ofstream(r.fileName, std::ios::binary | std::ios::app) << "half a page";
            std::abort();  // ...and the renderer dies before it returns
        });
    });
    b.user().answer(mem::BoxAnswer::OK);
    outputs::SaveOutputPdf("P1", true);
    ASSERT_EQ(b.user().boxes().size(), 1u);
    EXPECT_EQ(b.user().boxes()[0].prompt,
              std::string(outputs::kPdfErrorPrefix) + files::pdfRendererSignalled(SIGABRT));
    EXPECT_EQ(b.user().boxes()[0].style, 16);
    EXPECT_EQ(b.user().boxes()[0].title, outputs::kPdfErrorTitle);
    EXPECT_TRUE(outputtest::readBytes(pdf) == earlier);
    EXPECT_EQ(outputtest::folderEntries(dir.path("")), (outputtest::Names{"P1.pdf"}));
    EXPECT_EQ(b.app().screenUpdating(), true);

    // The session goes on: the workbook saves, and the workbook's own
    // exporter replaces the PDF.
    b.book().setSaver(files::xlsxSaver());
    b.book().save();
    b.book().setExporter(files::exportPdf);
    b.user().answer(mem::BoxAnswer::OK);
    outputs::SaveOutputPdf("P1", true);
    ASSERT_EQ(b.user().boxes().size(), 2u);
    EXPECT_EQ(b.user().boxes()[1].prompt, std::string(outputs::kPdfSavedMessage) + "\r\n" + pdf);
    EXPECT_EQ(b.user().check(), "");
    EXPECT_EQ(testfix::qpdfCheck(pdf), 0);
    EXPECT_FALSE(testfix::pdfPageSizes(pdf).empty());
    EXPECT_EQ(outputtest::folderEntries(dir.path("")), (outputtest::Names{"OutputBook.xlsm", "P1.pdf"}));
}

}  // namespace
}  // namespace kb
