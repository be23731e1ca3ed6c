// The PDF renderer: page layout figures, and real files judged by poppler
// (pdfinfo, pdftotext, pdftoppm) and qpdf.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cairo.h>

#include <chrono>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/error.h"
#include "files/pdf_layout.h"
#include "files/pdf_render.h"
#include "fixtures/outputs/pdf_tools.h"
#include "fixtures/temp_folder.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/controls.h"
#include "mem/sheetdata.h"
#include "mem/user.h"

namespace kb {
namespace {

using files::PageRule;
using files::PrintPage;
using testfix::TempFolder;

// ---- layout ---------------------------------------------------------------------------

// The three page set-ups the output sheets print with.
PageRule calculationRule() {
    PageRule r;
    r.paper = files::paperFor(9, 1);
    r.left = 54, r.right = 0, r.top = 36, r.bottom = 0;
    r.fitWide = 1, r.fitTall = 1;
    r.centerHorizontally = r.centerVertically = true;
    return r;
}

PageRule landscapeRule(std::int32_t paper) {
    PageRule r;
    r.paper = files::paperFor(paper, 2);
    r.left = r.right = r.top = r.bottom = 36;
    r.fitWide = 1;
    r.centerHorizontally = true;
    return r;
}

TEST(PdfLayout, ColumnWidthsAndPaperSizes) {
    struct Case {
        double chars, points;
    } cases[] = {{8.43, 48}, {6, 35.25}, {10, 56.25}, {1, 9}, {0.99, 8.25}, {0.5, 4.5}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chars);
        EXPECT_DOUBLE_EQ(files::columnPoints(c.chars), c.points);
    }
    struct Paper {
        std::int32_t code, orientation;
        double w, h;
    } papers[] = {{9, 1, 595.28, 841.89}, {9, 2, 841.89, 595.28}, {8, 1, 841.89, 1190.55},
                  {8, 2, 1190.55, 841.89}, {1, 1, 612, 792},         {77, 1, 595.28, 841.89}};
    for (const Paper& p : papers) {
        SCOPED_TRACE(std::to_string(p.code) + "/" + std::to_string(p.orientation));
        EXPECT_DOUBLE_EQ(files::paperFor(p.code, p.orientation).width, p.w);
        EXPECT_DOUBLE_EQ(files::paperFor(p.code, p.orientation).height, p.h);
    }
}

TEST(PdfLayout, CalculationSheetOfSixteenColumnsByFortyFiveRowsIsShrunkAndCentred) {
    std::vector<double> columns(16, files::columnPoints(8.43)), rows(45, 15.0);
    const std::vector<PrintPage> pages = files::layOutPages(columns, rows, calculationRule());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0].scale, 0.70);  // 541.28 / (768 + 0.75) = 0.7041, down to a whole percent
    EXPECT_NEAR(pages[0].originX, 54 + (541.28 - 768 * 0.70) / 2, 1e-9);
    EXPECT_NEAR(pages[0].originY, 36 + (805.89 - 675 * 0.70) / 2, 1e-9);
    EXPECT_EQ(pages[0].lastColumn, 15);
    EXPECT_EQ(pages[0].lastRow, 44);
}

TEST(PdfLayout, ScheduleRowsSplitIntoPagesOfWholeRowsAtFullSize) {
    std::vector<double> columns(16, files::columnPoints(6));
    for (std::int32_t rowsCount : {68, 69}) {
        SCOPED_TRACE(rowsCount);
        const auto pages = files::layOutPages(columns, std::vector<double>(static_cast<size_t>(rowsCount), 15.0),
                                              landscapeRule(9));
        ASSERT_EQ(pages.size(), rowsCount == 68 ? 2u : 3u);
        for (const PrintPage& p : pages) {
            EXPECT_DOUBLE_EQ(p.scale, 1);  // never enlarged
            EXPECT_NEAR(p.originX, 36 + (841.89 - 72 - 564) / 2, 1e-9);
            EXPECT_DOUBLE_EQ(p.originY, 36);  // not centred down
            EXPECT_DOUBLE_EQ(p.paper.width, 841.89);
        }
        EXPECT_EQ(pages[0].lastRow, 33);  // 34 rows of 15 pt in 523.28 pt
        EXPECT_EQ(pages[1].firstRow, 34);
        EXPECT_EQ(pages.back().lastRow, rowsCount - 1);
    }
}

TEST(PdfLayout, SummaryFitsOneA3LandscapePageAcross) {
    const auto pages = files::layOutPages(std::vector<double>(24, 48.0), std::vector<double>(12, 15.0), landscapeRule(8));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0].scale, 0.97);  // 1118.55 / 1152.75 = 0.9703
    EXPECT_DOUBLE_EQ(pages[0].paper.width, 1190.55);
    EXPECT_NEAR(pages[0].originX, 36 + (1118.55 - 1152 * 0.97) / 2, 1e-9);
}

TEST(PdfLayout, ScaleBoundsZoomAndPageOrder) {
    PageRule fit = calculationRule();
    EXPECT_DOUBLE_EQ(files::printScale(100, 100, fit), 1);       // small content is not enlarged
    EXPECT_DOUBLE_EQ(files::printScale(100000, 100, fit), 0.1);  // nor shrunk below a tenth
    fit.fitTall.reset();  // as many pages down as needed: only the width counts
    EXPECT_DOUBLE_EQ(files::printScale(400, 100000, fit), 1);
    EXPECT_DOUBLE_EQ(files::printScale(1000, 100000, fit), 0.54);
    PageRule zoom = fit;
    zoom.zoom = 50;
    EXPECT_DOUBLE_EQ(files::printScale(100000, 100000, zoom), 0.5);

    // At 100 % a block two pages wide and two tall prints down, then across.
    PageRule full = landscapeRule(9);
    full.zoom = 100;
    full.centerHorizontally = false;
    const auto pages = files::layOutPages(std::vector<double>(30, 48.0), std::vector<double>(40, 15.0), full);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].firstColumn, 0);
    EXPECT_EQ(pages[0].lastColumn, 15);  // 16 x 48 = 768 of 769.89
    EXPECT_EQ(pages[1].firstColumn, 0);
    EXPECT_EQ(pages[1].firstRow, 34);
    EXPECT_EQ(pages[2].firstColumn, 16);
    EXPECT_EQ(pages[2].firstRow, 0);
}

// A fitted scale is a whole percent, taken down, of the ratio that brings the
// block and the borders on its edges inside the printable area.
TEST(PdfLayout, AFittedScaleIsAWholePercentThatKeepsTheBordersInside) {
    const PageRule fit = calculationRule();  // 541.28 x 805.89 printable
    struct Case {
        double width, height;
        double scale;
    } cases[] = {
        {1081.81, 100, 0.50},   // 541.28 / 1082.56 is 0.5 exactly
        {1081.82, 100, 0.49},   // a hair wider
        {541.28, 100, 0.99},    // as wide as the area: its borders would stick out
        {540.53, 100, 1},       // the area less a border's width
        {200, 1611.03, 0.50},   // the height governs
        {735.6, 700, 0.73},     // 0.7351
        {100000, 100, 0.1},     // never below a tenth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const double scale = files::printScale(c.width, c.height, fit);
        EXPECT_DOUBLE_EQ(scale, c.scale);
        if (scale > 0.1) {
            EXPECT_LE((c.width + files::kBorderWidth) * scale, 541.28 + 1e-9);
        }
    }
}

// ---- real files -----------------------------------------------------------------------

class PdfBook : public ::testing::Test {
protected:
    PdfBook() : app_(user_) {
        book_ = &app_.adopt(std::make_unique<mem::MemWorkbook>(app_, app_.silentBus(), dir.path("Book.xlsm"),
                                                               "Book.xlsm"),
                            false);
    }

    // A sheet from sheet-data lines.
    mem::MemSheet& sheet(const std::string& name, const std::string& data) {
        mem::MemSheet& s = book_->addSheet(name);
        std::istringstream in("sheetdata 1\n" + data);
        mem::readSheetData(s, in, name);
        return s;
    }

    std::string write(const std::vector<const mem::MemSheet*>& sheets, const std::string& name = "out.pdf") {
        const std::string pdf = dir.path(name);
        files::writeSheetsPdf(sheets, pdf);
        return pdf;
    }

    TempFolder dir{"kbpdf"};
    mem::ScriptedUser user_;
    mem::MemApplication app_;
    mem::MemWorkbook* book_ = nullptr;
};

TEST_F(PdfBook, OneFileMixesPaperSizesInSheetOrder) {
    KB_REQUIRE_PDF_TOOLS();
    const mem::MemSheet& a = sheet("A", "page zoom false\nA1 \"Sheet A\"\n");
    std::string rows = "page zoom false\npage fit-tall false\npage orientation landscape\n";
    for (int r = 1; r <= 50; ++r) rows += "A" + std::to_string(r) + " \"Row " + std::to_string(r) + "\"\n";
    const mem::MemSheet& b = sheet("B", rows);
    const mem::MemSheet& c = sheet("C", "page zoom false\npage paper 8\npage orientation landscape\nB2 \"Sheet C\"\n");
    const std::string pdf = write({&b, &a, &c});

    EXPECT_EQ(testfix::qpdfCheck(pdf), 0);
    EXPECT_EQ(testfix::pdfPageSizes(pdf),
              (std::vector<std::string>{"841.89 x 595.28 pts (A4)", "841.89 x 595.28 pts (A4)",
                                        "595.28 x 841.89 pts (A4)", "1190.55 x 841.89 pts (A3)"}));
    const std::string first = testfix::pdfPageText(pdf, 1), second = testfix::pdfPageText(pdf, 2);
    EXPECT_NE(first.find("Row 1\n"), std::string::npos);
    EXPECT_EQ(first.find("Row 50"), std::string::npos);
    EXPECT_NE(second.find("Row 50"), std::string::npos);
    EXPECT_NE(testfix::pdfPageText(pdf, 3).find("Sheet A"), std::string::npos);
    EXPECT_NE(testfix::pdfPageText(pdf, 4).find("Sheet C"), std::string::npos);
}

TEST_F(PdfBook, CellsPrintAsDisplayedWithEveryCharacterOfTheReports) {
    KB_REQUIRE_PDF_TOOLS();
    const mem::MemSheet& s = sheet("Calc", R"(width A 30
merge A1:D1
A1 "Design of pedestal P1" bold size=14 align=center
A2 12.5 format="0.00"
A3 13280 format="#,##0"
A4 0.25 format="0%"
A5 "fck = 25 N/mm² · √3" italic underline color=#C00000
A9 "Ix = 3.2E+4 mm⁴"
A10 "φ = 0.65"
A11 "A₀ / A₁ …"
A6 TRUE
C7 "right" align=right
A8 "wrapped words in a narrow cell that must wrap" wrap fill=#FFFF00 border=LTRB
)");
    const std::string pdf = write({&s});
    EXPECT_EQ(testfix::qpdfCheck(pdf), 0);
    const std::string text = testfix::pdfPageText(pdf, 1);
    for (const char* want : {"Design of pedestal P1", "12.50", "13,280", "25%", "N/mm²", "√3", "mm⁴", "φ = 0.65",
                             "A₀ / A₁ …", "TRUE", "right"}) {
        SCOPED_TRACE(want);
        EXPECT_NE(text.find(want), std::string::npos) << text;
    }
}

// A page set-up that prints at full size from (36, 36): a point of the
// sheet is a point of the page, 36 further on each way.
const std::string kFullSizeFrom36 = "page zoom 100\npage margin-left 36\npage margin-top 36\n";

// The word of a page with this text (the first when several have it).
const testfix::PdfWord* wordOf(const std::vector<testfix::PdfWord>& words, const std::string& text) {
    for (const testfix::PdfWord& w : words)
        if (w.text == text) return &w;
    return nullptr;
}

// Calibri, the default font, prints in Carlito, whose glyphs have Calibri's
// widths; characters Carlito lacks come from DejaVu Sans.
TEST_F(PdfBook, CalibriPrintsInItsMetricTwinCarlito) {
    KB_REQUIRE_PDF_TOOLS();
    KB_REQUIRE_OUTSIDE("pdffonts");
    const mem::MemSheet& plain = sheet("Plain", "A1 \"Pedestal P1\"\nA2 12.5\n");
    const std::string fonts = testfix::pdfFontNames(write({&plain}));
    EXPECT_NE(fonts.find("Carlito"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find("DejaVu"), std::string::npos) << fonts;
    const mem::MemSheet& symbols = sheet("Symbols", "A1 \"\u2300 16\"\n");  // the diameter sign
    EXPECT_NE(testfix::pdfFontNames(write({&symbols}, "symbols.pdf")).find("DejaVu"), std::string::npos);
}

// A number shows in the digits its column holds, rounded, and as "#" across
// the cell when it cannot; it never runs on into the next cell.  Column A is
// 35.25 pt wide at 100 %, from x 36: 32.25 pt for text, where Carlito's
// digits are 5.58 pt, its point 2.78 pt and "#" 5.48 pt.
TEST_F(PdfBook, NumbersShowTheDigitsTheirColumnHoldsOrHashes) {
    KB_REQUIRE_PDF_TOOLS();
    const mem::MemSheet& s = sheet("Numbers", kFullSizeFrom36 + "width A 6\n"
                                              "A1 197.3333333\nB1 \"next\"\n"
                                              "A2 133.33333333333348\n"
                                              "A3 1000 format=\"0.00\"\n"
                                              "A4 1234567890123\n"
                                              "A5 12.5 format=\"0.00\"\n");
    const std::string pdf = write({&s});
    const std::vector<testfix::PdfWord> words = testfix::pdfPageWords(pdf, 1);
    struct Case {
        const char* shown;
        const char* why;
    } cases[] = {
        {"197.33", "General: six characters fit, rounded"},
        {"133.33", "the schedule's unrounded dimension"},
        {"#####", "\"1000.00\" is 36.2 pt: its format does not fit"},
        {"1E+12", "scientific where the whole part does not fit"},
        {"12.50", "a format that fits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const testfix::PdfWord* w = wordOf(words, c.shown);
        ASSERT_NE(w, nullptr) << testfix::pdfPageText(pdf, 1);
        EXPECT_GE(w->xMin, 36);
        EXPECT_LE(w->xMax, 36 + 35.25);
    }
    const testfix::PdfWord* next = wordOf(words, "next");
    ASSERT_NE(next, nullptr);
    EXPECT_GE(next->xMin, 36 + 35.25);
}

// A row without a height of its own grows to its wrapped text; a row with
// one keeps it, and wrapped text in a merged area does not grow its row.
TEST_F(PdfBook, ARowWithoutItsOwnHeightGrowsToItsWrappedText) {
    KB_REQUIRE_PDF_TOOLS();
    const mem::MemSheet& s = sheet("Rows", kFullSizeFrom36 + "width A 8\n"
                                           "height 3 15\nmerge A5:B5\n"
                                           "A1 \"Cut length (mm)\" bold wrap\n"
                                           "A2 \"next\"\n"
                                           "A3 \"Total length (m)\" bold wrap\n"
                                           "A4 \"after\"\n"
                                           "A5 \"words in a merged area that wrap onto several lines\" wrap\n"
                                           "A6 \"last\"\n");
    const std::string pdf = write({&s});
    const std::vector<testfix::PdfWord> words = testfix::pdfPageWords(pdf, 1);
    const testfix::PdfWord *next = wordOf(words, "next"), *after = wordOf(words, "after"), *last = wordOf(words, "last");
    ASSERT_TRUE(next && after && last) << testfix::pdfPageText(pdf, 1);
    for (const char* heading : {"Cut", "length", "(mm)"}) {
        SCOPED_TRACE(heading);
        const testfix::PdfWord* w = wordOf(words, heading);
        ASSERT_NE(w, nullptr);
        EXPECT_LE(w->yMax, next->yMin);
    }
    EXPECT_GT(wordOf(words, "(mm)")->yMin, wordOf(words, "Cut")->yMax - 1);  // on a line of its own
    EXPECT_NEAR(after->yMin - next->yMin, 30, 1e-3);  // rows 2 and 3 at 15 pt
    EXPECT_NEAR(last->yMin - after->yMin, 30, 1e-3);  // rows 4 and 5 at the default height
}

// The file's text is what the page shows.  Where a clip cuts a text (a
// filled neighbour, a merged area's edge, a row's bottom), the characters
// whose advance lies wholly inside stay text, the one the edge cuts prints
// as its outline (ink, and no text) and the others not at all.  Carlito's
// digits are 10.14 pt at 20 pt; a column of 8.43 characters is 48 pt, of
// 20 characters 108.75 pt, and leaves 1.5 pt each side.
TEST_F(PdfBook, AClippedTextHoldsOnlyTheCharactersThatShow) {
    KB_REQUIRE_PDF_TOOLS();
    const mem::MemSheet& s = sheet("Cut", kFullSizeFrom36 + "width C 20\nheight 1 30\nheight 3 30\nheight 5 30\n"
                                          "merge C5:D5\nheight 7 15\n"
                                          "A1 \"1234567890\" size=20\nB1 \"x\"\n"
                                          "A3 \"x\"\nB3 \"9876543210\" size=20 align=right\n"
                                          "C5 \"24682468246824682468\" size=20\nE5 \"x\"\n"
                                          "A7 \"first second third\" wrap\n");
    const std::string pdf = write({&s});
    std::set<std::string> words;
    for (const testfix::PdfWord& w : testfix::pdfPageWords(pdf, 1)) words.insert(w.text);
    struct Case {
        const char* shown;
        const char* why;
    } cases[] = {
        {"1234", "stopped by a filled neighbour: 4 x 10.14 of 46.5 pt"},
        {"3210", "aligned right, stopped on its left"},
        {"246824682468246", "a merged area of 156.75 pt: 15 digits"},
        {"first", "the only line whose baseline lies inside its row of 15 pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(words.count(c.shown), 1u) << testfix::pdfPageText(pdf, 1);
    }
    for (const char* hidden : {"12345", "43210", "2468246824682468", "second", "third"})
        for (const std::string& w : words) EXPECT_EQ(w.find(hidden), std::string::npos) << w;
    // The cut fifth digit of A1 prints (in outline), as the page always showed it.
    const testfix::GreyPage g = testfix::renderGrey(pdf, 1, dir.path("cut"));
    ASSERT_GT(g.width, 0);
    EXPECT_LT(g.darkest(36 + 1.5 + 4 * 10.14 + 0.5, 36 + 10, 48 - 1.5 - 4 * 10.14 - 1, 20), 128);
}

// A text or combo box shows its entry on one line from its left inner
// edge, cut at its right inner edge (2 pt in); a line break does not start
// a second line.  Tahoma 8 prints in DejaVu Sans, no glyph of it wider than
// 8 pt.
TEST_F(PdfBook, ATextOrComboBoxShowsItsEntryOnOneLine) {
    KB_REQUIRE_PDF_TOOLS();
    const std::string entry = "HP-2417-CAL-STR-0011-REV-B";
    mem::MemSheet& s = sheet("Box", R"(page zoom 100
page margin-left 0
page margin-top 0
A1 "x"
control TextBox "txtDocNum" left=100 top=100 width=80 height=13.5 text=")" + entry + R"("
control ComboBox "cmbLoc" left=100 top=130 width=200 height=13.5
control Label "lblNote" left=100 top=160 width=60 height=30 caption="a label wraps its words"
)");
    s.memControls()[1]->setText("first line\nsecond line");
    const std::string pdf = write({&s});
    const std::vector<testfix::PdfWord> words = testfix::pdfPageWords(pdf, 1);
    std::vector<testfix::PdfWord> inBox, inCombo;
    for (const testfix::PdfWord& w : words) {
        if (w.yMin >= 100 && w.yMax <= 113.5) inBox.push_back(w);
        if (w.yMin >= 130 && w.yMax <= 143.5) inCombo.push_back(w);
    }
    ASSERT_EQ(inBox.size(), 1u) << testfix::pdfPageText(pdf, 1);
    const testfix::PdfWord& shown = inBox[0];
    EXPECT_EQ(entry.rfind(shown.text, 0), 0u) << shown.text;  // the entry's start
    EXPECT_LT(shown.text.size(), entry.size());
    EXPECT_GE(shown.xMin, 100);
    EXPECT_LE(shown.xMax, 178 + 0.01);
    EXPECT_GT(shown.xMax, 178 - 8);  // every character wholly inside is there
    std::string combo;
    for (const testfix::PdfWord& w : inCombo) combo += (combo.empty() ? "" : " ") + w.text;
    EXPECT_EQ(combo.rfind("first line", 0), 0u) << combo;
    EXPECT_NE(combo.find("second"), std::string::npos) << combo;
    const testfix::PdfWord *a = wordOf(words, "a"), *its = wordOf(words, "its");
    ASSERT_TRUE(a && its);
    EXPECT_GT(its->yMin, a->yMax - 1);  // a label keeps its wrapping
}

// Text runs on over empty cells to its right and stops at a filled one.
TEST_F(PdfBook, LeftAlignedTextRunsOnOverEmptyCellsOnly) {
    KB_REQUIRE_PDF_TOOLS();
    const std::string line = "A long report line that runs far beyond its own narrow cell WWWWWWWWWW";
    const mem::MemSheet& s = sheet("Run", kFullSizeFrom36 +
                                          "A1 \"" + line + "\"\nA2 \"" + line + "\"\nB2 \".\"\nH2 \".\"\n");
    const std::string pdf = write({&s});
    EXPECT_NE(testfix::pdfPageText(pdf, 1).find(line), std::string::npos);
    const testfix::GreyPage g = testfix::renderGrey(pdf, 1, dir.path("run"));
    ASSERT_GT(g.width, 0);
    // Columns C to F (x 36 + 96 .. 36 + 288) of row 1 carry text; of row 2 nothing.
    EXPECT_LT(g.darkest(36 + 100, 37, 180, 13), 128);
    EXPECT_EQ(g.darkest(36 + 100, 52, 180, 13), 255);
}

TEST_F(PdfBook, GridlinesPrintOnlyWhenAsked) {
    KB_REQUIRE_PDF_TOOLS();
    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid);
        const mem::MemSheet& s =
            sheet(grid ? "G1" : "G0", kFullSizeFrom36 +
                                          (grid ? "page gridlines true\n" : "") + "A1 1\nD10 1\nA6 \"" + std::string(60, ' ') + "\"\n");
        const std::string pdf = write({&s}, grid ? "g1.pdf" : "g0.pdf");
        const testfix::GreyPage g = testfix::renderGrey(pdf, 1, dir.path(grid ? "g1" : "g0"));
        ASSERT_GT(g.width, 0);
        // The edge between columns A and B, x = 36 + 48, inside rows 2 to 5.
        const int d = g.darkest(36 + 47, 36 + 17, 3, 50);
        if (grid)
            EXPECT_LT(d, 240);
        else
            EXPECT_EQ(d, 255);
        // Not where a text (of blanks) in A6 runs on over B6.
        EXPECT_EQ(g.darkest(36 + 47, 36 + 77, 3, 10), 255);
    }
}

// Writes a red PNG, a blue JPEG and a green GIF (through Pillow).
bool writePictures(const TempFolder& dir) {
    const std::string script = "import sys\nfrom PIL import Image\n"
                               "Image.new('RGB', (16, 8), (255, 0, 0)).save(sys.argv[1] + '/red.png')\n"
                               "Image.new('RGB', (16, 8), (0, 0, 255)).save(sys.argv[1] + '/blue.jpg')\n"
                               "Image.new('RGB', (16, 8), (0, 255, 0)).save(sys.argv[1] + '/green.gif')\n";
    std::string d = dir.path("");
    return testfix::runCommand("/usr/bin/python3 -c " + testfix::quoted(script) + " " + testfix::quoted(d)).status == 0;
}

TEST_F(PdfBook, ControlsShapesAndPicturesPrintAtTheirAnchors) {
    KB_REQUIRE_PDF_TOOLS();
    KB_REQUIRE_OUTSIDE("PIL");
    ASSERT_TRUE(writePictures(dir));
    mem::MemSheet& s = sheet("Ctl", R"(page zoom 100
page margin-left 0
page margin-top 0
A1 "x"
control TextBox "txtSheNum" left=300 top=20 width=40 height=18 text="7"
control TextBox "txtCliNam" left=100 top=100 width=200 height=18 text="Client Co. Ltd"
control CheckBox "chkYesNo1" left=100 top=130 width=100 height=18 caption="Rev 1" value=true
control CheckBox "chkYesNo2" left=100 top=160 width=100 height=18 caption="Rev 2" value=false
control Label "lblNote" left=100 top=190 width=200 height=18 caption="Label caption"
control CommandButton "cmdGo" left=100 top=220 width=80 height=20 caption="Go"
control TextBox "txtHidden" left=100 top=250 width=80 height=20 text="HIDDEN" visible=false
shape textbox "txtShape" left=320 top=100 width=120 height=30 text="Shape words"
shape picture "picLogo" left=20 top=300 width=60 height=30
shape picture "picJpeg" left=120 top=300 width=60 height=30
shape picture "picGif" left=220 top=300 width=60 height=30
)");
    s.shapes()[1]->setPicturePath(dir.path("red.png"));
    s.shapes()[2]->setPicturePath(dir.path("blue.jpg"));
    s.shapes()[3]->setPicturePath(dir.path("green.gif"));
    // The block reaches the farthest anchor (the pictures down to 330 pt).
    const mem::Area block = files::printedBlock(s);
    EXPECT_EQ(block.bottom, 22);  // 330 / 15
    EXPECT_EQ(block.right, 10);   // 440 / 48

    const std::string pdf = write({&s});
    EXPECT_EQ(testfix::qpdfCheck(pdf), 0);
    const std::string text = testfix::pdfPageText(pdf, 1);
    for (const char* want : {"7", "Client Co. Ltd", "Rev 1", "Rev 2", "Label caption", "Go", "Shape words"}) {
        SCOPED_TRACE(want);
        EXPECT_NE(text.find(want), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("HIDDEN"), std::string::npos);
    const testfix::GreyPage g = testfix::renderGrey(pdf, 1, dir.path("ctl"));
    ASSERT_GT(g.width, 0);
    // Grey levels of pure red, blue and green, within the pictures' frames.
    EXPECT_NEAR(g.at(50, 315), 76, 12);
    EXPECT_NEAR(g.at(150, 315), 29, 12);
    EXPECT_NEAR(g.at(250, 315), 150, 12);
    // The ticked box shows a mark, the cleared one none.
    EXPECT_LT(g.darkest(104, 136, 5, 5), 100);
    EXPECT_GT(g.darkest(104, 166, 5, 5), 200);
}

// A picture whose header claims more than 25 million pixels is not decoded
// (that would take gigabytes): its frame stays empty, the file is written
// and the other pictures print.  The headers are a few bytes, as a damaged
// or hostile logo file can be.
TEST_F(PdfBook, APictureOfMoreThanTwentyFiveMillionPixelsLeavesItsFrameEmpty) {
    KB_REQUIRE_PDF_TOOLS();
    auto file = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir.path(name), std::ios::binary) << bytes;
        return dir.path(name);
    };
    // GIF: 18357 x 17993 in the logical screen, and nothing else.
    const std::string gif = file("huge.gif", std::string("GIF87a\xB5GIF87a\xB5\x05\xDE\x05\xDE", 18));
    // PNG: a header of 6000 x 5000 (30 million pixels), one empty data chunk.
    const std::string png = file("huge.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x17\x70\0\0\x13\x88\x08\x02\0\0\0"
                                                         "\0\0\0\0\0\0\0\0IDAT\0\0\0\0\0\0\0\0IEND\xAE\x42\x60\x82", 57));
    mem::MemSheet& s = sheet("Pic", R"(page zoom 100
page margin-left 0
page margin-top 0
A1 "x"
shape picture "picLogo" left=20 top=100 width=60 height=30
shape picture "picGif" left=120 top=100 width=60 height=30
shape picture "picPng" left=220 top=100 width=60 height=30
)");
    s.shapes()[0]->setPicturePath(testfix::redPicture(dir));
    s.shapes()[1]->setPicturePath(gif);
    s.shapes()[2]->setPicturePath(png);
    const std::string pdf = write({&s});
    EXPECT_EQ(testfix::qpdfCheck(pdf), 0);
    const testfix::GreyPage g = testfix::renderGrey(pdf, 1, dir.path("pic"));
    ASSERT_GT(g.width, 0);
    EXPECT_NEAR(g.at(50, 115), 76, 12);  // the red logo
    EXPECT_EQ(g.darkest(125, 105, 50, 20), 255);
    EXPECT_EQ(g.darkest(225, 105, 50, 20), 255);
}

TEST_F(PdfBook, AFileThatCannotBeWrittenRaises1004WithTheReason) {
    const mem::MemSheet& s = sheet("S", "A1 1\n");
    struct Case {
        std::string path, reason;
    } cases[] = {{dir.path("missing/out.pdf"), "No such file or directory"}, {dir.path(""), "Is a directory"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            files::writeSheetsPdf({&s}, c.path);
            ADD_FAILURE() << "no error";
        } catch (const HostError& e) {
            EXPECT_EQ(e.number(), err::Application);
            EXPECT_NE(e.description().find(c.path), std::string::npos) << e.description();
            EXPECT_NE(e.description().find(c.reason), std::string::npos) << e.description();
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path("missing")));
}

TEST_F(PdfBook, TheWorkbooksExportWritesTheSelectedGroupInTabOrder) {
    KB_REQUIRE_PDF_TOOLS();
    sheet("First", "A1 \"one\"\n");
    sheet("Second", "page orientation landscape\nA1 \"two\"\n");
    sheet("Third", "A1 \"three\"\n");
    book_->selectSheets({"Third", "First"});
    const std::string pdf = dir.path("group.pdf");
    book_->exportAsFixedFormat(*book_->activeSheet(), pdf);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(testfix::pdfPageSizes(pdf).size(), 2u);
    EXPECT_NE(testfix::pdfPageText(pdf, 1).find("one"), std::string::npos);
    EXPECT_NE(testfix::pdfPageText(pdf, 2).find("three"), std::string::npos);
    EXPECT_NE(testfix::runCommand("pdfinfo " + testfix::quoted(pdf)).output.find("Book.xlsm"), std::string::npos);
}

// ---- the renderer's own process -------------------------------------------------------

// Whatever ends the renderer ends only its process: the caller gets 1004
// with a description and goes on.  The renderer here is the test's own,
// handed in as the child's work.
TEST(PdfRendererProcess, EveryWayTheChildEndsBecomesADescription) {
    TempFolder dir("kbpdfchild");
    const std::string path = dir.path("out.pdf");
    files::PdfRenderLimits quick;
    quick.waitSeconds = 2;
    struct Case {
        const char* what;
        std::function<void()> render;
        std::string description;
    };
    const Case cases[] = {
        {"its own failure", [] { raise(err::Application, "", "Cannot write the PDF file x.pdf: No space left"); },
         "Cannot write the PDF file x.pdf: No space left"},
        {"another exception", [] { throw std::runtime_error("font map"); }, "The PDF renderer failed: font map"},
        {"out of memory", [] { throw std::bad_alloc(); }, "The PDF renderer ran out of memory."},
        // GLib's abort when an allocation fails, a crash in a library.
        {"an abort", [] { std::abort(); }, files::pdfRendererSignalled(SIGABRT)},
        {"a kill", [] { ::raise(SIGKILL); }, files::pdfRendererSignalled(SIGKILL)},
        {"another status", [] { ::_exit(3); }, files::pdfRendererFailed(3)},
        {"a hang", [] {
             for (;;) ::pause();
         },
         files::pdfRendererTimedOut(2)},
        // The half-written file stays for the caller to discard.
        {"half a file, then a crash",
         [&] {
             std::ofstream(path, std::ios::binary) << "%PDF-1.5 half";
             std::abort();
         },
         files::pdfRendererSignalled(SIGABRT)},
    };
    EXPECT_EQ(files::pdfRendererSignalled(SIGABRT), "The PDF renderer stopped unexpectedly (signal 6: Aborted).");
    EXPECT_EQ(files::pdfRendererFailed(3), "The PDF renderer failed (exit status 3).");
    EXPECT_EQ(files::pdfRendererTimedOut(2), "The PDF renderer did not finish within 2 seconds.");
    EXPECT_EQ(files::pdfRendererTimedOut(1), "The PDF renderer did not finish within 1 second.");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        try {
            files::renderPdfInChild(c.render, quick);
            ADD_FAILURE() << "no error";
        } catch (const HostError& e) {
            EXPECT_EQ(e.number(), err::Application);
            EXPECT_EQ(e.description(), c.description);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    }
    EXPECT_EQ(std::filesystem::file_size(path), 13u);

    // A child that does its work: nothing raised, its file there.
    files::renderPdfInChild([&] { std::ofstream(path, std::ios::binary) << "%PDF-1.5 whole"; }, quick);
    EXPECT_EQ(std::filesystem::file_size(path), 14u);
}

// The renderer itself under a small memory bound, in a process that has not
// rendered before (a death test's own, started afresh): GLib aborts the
// child that renders, as it aborted the runner when the renderer ran in it.
// The export fails with a description, and the same export then succeeds in
// the same process.
int renderStarvedThenFed() {
    TempFolder dir("kbpdfstarved");
    mem::ScriptedUser user;
    mem::MemApplication app(user);
    mem::MemWorkbook& book =
        app.adopt(std::make_unique<mem::MemWorkbook>(app, app.silentBus(), dir.path("Book.xlsm"), "Book.xlsm"), false);
    mem::MemSheet& s = book.addSheet("Rows");
    std::string rows = "sheetdata 1\n";
    for (int r = 1; r <= 200; ++r) rows += "A" + std::to_string(r) + " \"Row " + std::to_string(r) + " ²√φ…\"\n";
    std::istringstream in(rows);
    mem::readSheetData(s, in, "Rows");
    const std::string pdf = dir.path("rows.pdf");
    files::PdfRenderLimits starved;
    starved.childAddressSpace = 64 << 10;
    try {
        files::renderPdfInChild([&] { files::writeSheetsPdf({&s}, pdf); }, starved);
        return 1;  // rendered within the bound
    } catch (const HostError& e) {
        if (e.number() != err::Application || e.description().rfind("The PDF renderer ", 0) != 0) return 2;
    }
    try {
        files::renderPdfInChild([&] { files::writeSheetsPdf({&s}, pdf); });
    } catch (const HostError&) {
        return 3;
    }
    std::ifstream file(pdf, std::ios::binary);
    char head[5] = {};
    file.read(head, 5);
    return std::string(head, 5) == "%PDF-" ? 0 : 4;
}

TEST(PdfRendererProcess, TheRealRendererOutOfMemoryFailsOnlyItsChild) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, no renderer loaded yet
    EXPECT_EXIT(::_exit(renderStarvedThenFed()), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// The workbook's exporter renders in a child: a file that cannot be written
// comes back with the child's own description.
TEST_F(PdfBook, TheWorkbooksExportPassesTheRenderersReasonOn) {
    sheet("First", "A1 \"one\"\n");
    const std::string pdf = dir.path("missing/out.pdf");
    try {
        book_->exportAsFixedFormat(*book_->activeSheet(), pdf);
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), err::Application);
        EXPECT_EQ(e.description(), "Cannot write the PDF file " + pdf + ": No such file or directory");
    }
}

}  // namespace
}  // namespace kb
