// The twelve masters of the output sheets in the default workbook: the
// calculation frame (title block, number boxes, logo frame, page set-up),
// each master's own controls and number formats, copies that keep them, the
// committed files as the generator writes them, and a saved workbook that an
// independent reader opens with texts as texts and numbers as numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/outside_tools.h"
#include "fixtures/temp_folder.h"
#include "mem/book.h"
#include "reports/echo_header.h"
#include "reports/is_shear_report.h"
#include "reports/report_book.h"
#include "reports/summary_row.h"

#ifdef KB_HAVE_FILES
#include "files/xlsx_read.h"
#include "files/xlsx_write.h"
#include "mem/app.h"
#include "mem/user.h"
#endif

namespace kb::reports {
namespace {

using reporttest::ReportBook;

// The eleven masters that carry the calculation frame. Master10, the summary, is left out and is
// checked as frameless in SummaryMaster.
const std::vector<std::string> kCalculationMasters = {"Master1", "Master2", "Master3",  "Master4",
                                                      "Master5", "Master6", "Master7",  "Master8",
                                                      "Master9A", "Master9B", "Master9C"};

// The 27 title-block controls, named as on the project page.
std::vector<std::string> titleBlockControls() {
    // Nine single boxes plus three numbered sets of six give the 27 names.
    std::vector<std::string> out = {"txtCliNam", "txtProNum", "txtDocNum", "txtProTit", "txtStrNam",
                                    "txtStrTyp", "txtStrMem", "txtLocGri", "txtMemDes"};
    for (int n = 1; n <= 3; ++n)
        for (const char* stem : {"chkYesNo", "txtRevNum", "txtPreBy", "txtPreDat", "txtCheBy", "txtCheDat"})
            out.push_back(stem + std::to_string(n));
    return out;
}

// The search stops at the first control with the name. The result is true only if that control's
// type name equals kind.
bool hasControl(mem::MemSheet& s, const std::string& name, const char* kind) {
    for (const auto& c : s.memControls())
        if (c->name() == name) return c->typeName() == kind;
    return false;
}

bool hasShape(const mem::MemSheet& s, const std::string& name) {
    for (const auto& sh : s.shapes())
        if (sh->name() == name) return true;
    return false;
}

// Returns the number format that the host reports for the range at the address.
std::string formatOf(mem::MemSheet& s, const std::string& address) { return s.range(address)->numberFormat(); }

// Every calculation master (and a host copy of it) carries the frame.
void expectCalculationFrame(mem::MemSheet& s) {
    for (const std::string& name : titleBlockControls()) {
        SCOPED_TRACE(name);
        // rfind(prefix, 0) == 0 is a prefix test, so names starting with "chk" must be check boxes
        // and all others text boxes.
        EXPECT_TRUE(hasControl(s, name, name.rfind("chk", 0) == 0 ? "CheckBox" : "TextBox"));
    }
    EXPECT_TRUE(hasControl(s, "txtSheNum", "TextBox"));
    EXPECT_TRUE(hasControl(s, "txtTotSheNum", "TextBox"));
    EXPECT_TRUE(hasShape(s, "picLogo"));
    host::PageSetup& p = s.pageSetup();
    EXPECT_EQ(p.printArea(), "$A$1:$Z$54");
    // Zoom must hold a boolean rather than a percentage, alongside fit-to-one-page wide and tall.
    EXPECT_TRUE(p.zoom().isBoolean());
    EXPECT_EQ(CLng(p.fitToPagesWide()), 1);
    EXPECT_EQ(CLng(p.fitToPagesTall()), 1);
    EXPECT_EQ(p.paperSize(), 9);
    EXPECT_EQ(p.orientation(), 1);
    // Rows 2..43 of columns B and C are free for the writers' lines on the
    // sheets whose body the writers fill entirely.
}

// The body rows the writers fill hold nothing on the frame-only masters.
void expectFreeBody(mem::MemSheet& s) {
    // Columns 1 to 26, A to Z, of rows 2 to 43 must be empty on each master this is called for.
    for (std::int32_t r = 2; r <= 43; ++r)
        for (std::int32_t c = 1; c <= 26; ++c) {
            SCOPED_TRACE(mem::cellName(r, c));
            EXPECT_FALSE(s.content().hasValue(r, c));
        }
}

TEST(Masters, CalculationMastersCarryTheFrameAndCopiesKeepIt) {
    ReportBook b;
    for (const std::string& m : kCalculationMasters) {
        SCOPED_TRACE(m);
        expectCalculationFrame(b.sheet(m));
        // Each master is also copied under an "Out_" name, so the frame is checked as a host copy
        // keeps it.
        mem::MemSheet& copy = b.fromMaster(m, "Out_" + m);
        expectCalculationFrame(copy);
    }
    // Only these six masters have a body the writers fill entirely. Master1 and Master8 hold their
    // own labels and formats there.
    for (const char* m : {"Master2", "Master3", "Master4", "Master5", "Master6", "Master7"}) {
        SCOPED_TRACE(m);
        expectFreeBody(b.sheet(m));
    }
}

void expectEchoMaster(mem::MemSheet& s) {
    for (const char* box : {"txtPlaDimParX", "txtPlaDimParZ", "txtSecDimUnsLen"}) {
        SCOPED_TRACE(box);
        EXPECT_TRUE(hasControl(s, box, "TextBox"));
    }
    EXPECT_FALSE(ReportBook::text(s, "B4").empty());
    // Row 8 holds a heading in each listed column. Rows 9 to 12 carry "0" in B and D, "0.00" in
    // the others, and no format check in S.
    for (const char* c : {"B", "D", "G", "I", "K", "M", "O", "Q", "S"}) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(s.content().value(8, mem::columnNumber(c)).isString());
        for (int row = 9; row <= 12; ++row) {
            const std::string at = c + std::to_string(row);
            if (*c == 'B' || *c == 'D') {
                EXPECT_EQ(formatOf(s, at), "0");
            } else if (*c != 'S') {
                EXPECT_EQ(formatOf(s, at), "0.00");
            }
            // A label names each case of the row.
            EXPECT_TRUE(s.content().value(row, mem::columnNumber("U")).isString());
        }
    }
    // Column B from row 15 to 43 must stay empty on the echo master.
    for (int row = 15; row <= 43; ++row) EXPECT_FALSE(s.content().hasValue(row, 2)) << row;
}

TEST(Masters, EchoMaster) {
    ReportBook b;
    expectEchoMaster(b.sheet("Master1"));
}

void expectBoqMaster(mem::MemSheet& s) {
    const struct {
        const char* format;
        std::vector<const char*> cells;
    } formats[] = {
        {"0", {"G7", "I7", "L7", "O7", "B22", "D22", "F22", "H22", "J22", "N22", "Q22", "S22", "U22", "Y22",
               "B28", "D28", "J28", "P28", "V28", "G34", "I34", "K34", "M34", "L40", "L41", "L42"}},
        {"0.0", {"L22", "W22"}},
        {"0.00", {"H28", "Z40", "Z41", "Z42", "Z43"}},
        {"#,##0.00", {"H40", "H41", "H42"}},
    };
    // Each cell of the table must carry exactly the format of its group.
    for (const auto& f : formats)
        for (const char* at : f.cells) {
            SCOPED_TRACE(at);
            EXPECT_EQ(formatOf(s, at), f.format);
        }
    // Labels of the summary rows and the total before W23.
    for (int row = 40; row <= 43; ++row) EXPECT_TRUE(s.content().value(row, 2).isString()) << row;
    // S23 must hold a text label.
    EXPECT_TRUE(s.content().value(23, mem::columnNumber("S")).isString());
}

TEST(Masters, BillOfQuantitiesFormats) {
    ReportBook b;
    expectBoqMaster(b.sheet("Master8"));
}

void expectFigureMasters(mem::MemWorkbook& book) {
    for (const char* m : {"Master9A", "Master9B", "Master9C"}) {
        SCOPED_TRACE(m);
        mem::MemSheet& s = *book.findSheet(m);
        for (const char* box : {"txtPlaDimParX", "txtPlaDimParZ", "txtPlaWidFac1", "txtPlaExtEF1", "txtSecTotBar",
                                "txtSecTie", "txtSecTieLeg", "txtLX", "txtLZ"}) {
            SCOPED_TRACE(box);
            EXPECT_TRUE(hasControl(s, box, "TextBox"));
        }
    }
}

TEST(Masters, FigureMasters) {
    ReportBook b;
    expectFigureMasters(b.book());
}

void expectSummaryMaster(mem::MemSheet& s) {
    for (const char* box : {"txtAxiMin1", "txtAxiMin2", "txtAxiMaj1", "txtAxiMaj2"}) {
        SCOPED_TRACE(box);
        EXPECT_TRUE(hasControl(s, box, "TextBox"));
    }
    // Columns A to X of row 3 must all hold texts, the summary's headings.
    for (std::int32_t c = 1; c <= 24; ++c) EXPECT_TRUE(s.content().value(3, c).isString()) << c;
    // Rows 5, 6, 85 and 104 sample the body: "0" in A, E, J and K, "0.00" in F.
    for (int row : {5, 6, 85, 104}) {
        SCOPED_TRACE(row);
        for (const char* c : {"A", "E", "J", "K"}) EXPECT_EQ(formatOf(s, c + std::to_string(row)), "0");
        EXPECT_EQ(formatOf(s, "F" + std::to_string(row)), "0.00");
    }
    // The summary carries no frame: no sheet-number box, title block or logo.
    EXPECT_FALSE(hasControl(s, "txtSheNum", "TextBox"));
    EXPECT_FALSE(hasControl(s, "txtCliNam", "TextBox"));
    EXPECT_FALSE(hasShape(s, "picLogo"));
}

TEST(Masters, SummaryMaster) {
    ReportBook b;
    expectSummaryMaster(b.sheet("Master10"));
}

#if defined(KB_HAVE_FILES) && defined(KB_DEFAULT_WORKBOOK)
// The built default workbook carries the same masters.
TEST(Masters, TheBuiltWorkbookCarriesThem) {
    mem::ScriptedUser user;
    mem::MemApplication app(user);
    files::registerXlsxLoader(app);
    // The built workbook is opened through the registered xlsx loader. Each master must then pass
    // the same checks as in the in-memory book.
    mem::MemWorkbook& book = app.openProgramWorkbook(KB_DEFAULT_WORKBOOK);
    for (const std::string& m : kCalculationMasters) {
        SCOPED_TRACE(m);
        ASSERT_NE(book.findSheet(m), nullptr);
        expectCalculationFrame(*book.findSheet(m));
    }
    expectEchoMaster(*book.findSheet("Master1"));
    expectBoqMaster(*book.findSheet("Master8"));
    expectFigureMasters(book);
    expectSummaryMaster(*book.findSheet("Master10"));
}
#endif

// ---- the committed files ------------------------------------------------------------

std::string readFile(const std::string& path) {
    // The file is read in binary, so the comparison is byte for byte, line endings included.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Masters, CommittedFilesAreTheGeneratorsOutput) {
    KB_REQUIRE_OUTSIDE("python3");
    testfix::TempFolder dir("kbmasters");
    // The generator writes all twelve sheet files into the temporary folder. Each must equal its
    // committed copy under workbook/sheets.
    const std::string cmd = std::string("/usr/bin/python3 '") + KB_SOURCE_DIR + "/scripts/make_masters.py' '" +
                            dir.path("") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* m : {"Master1", "Master2", "Master3", "Master4", "Master5", "Master6", "Master7", "Master8",
                          "Master9A", "Master9B", "Master9C", "Master10"}) {
        SCOPED_TRACE(m);
        const std::string name = std::string(m) + ".sheet";
        EXPECT_EQ(readFile(std::string(KB_SOURCE_DIR) + "/workbook/sheets/" + name), readFile(dir.path(name)))
            << "run scripts/make_masters.py";
    }
}

#ifdef KB_HAVE_FILES
std::string runPython(const testfix::TempFolder& dir, const std::string& script, const std::string& arg) {
    const std::string file = dir.write("check.py", script);
    // Stderr is merged into the output, so a Python error appears in the compared text rather than
    // being lost.
    const std::string cmd = "/usr/bin/python3 '" + file + "' '" + arg + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "popen failed";
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// Written sheets saved as .xlsx: the summary's texts stay texts, the echo's
// forces are numbers with "0.00", the number boxes and title blocks survive.
TEST(Masters, SavedWorkbookReadsBackInAnIndependentReader) {
    KB_REQUIRE_OUTSIDE("openpyxl");
    ReportBook b;
    b.fromMaster("Master10", "Summary");
    b.fromMaster("Master1", "Out_Ech");
    SummaryCandidate c;
    c.px = 450;
    c.pz = 600;
    c.cost = 13280.19f;
    // The cost 13280.19 must reach W5 as the text "13,280", not as a number.
    WriSumRow("Summary", 1, c, c.cost, "GX", "GY", "GZ");
    WriOutEch(0, 1, 3, {12, 3, 26.6f, 1064, -13.3f, 39.9f, -2.66f, 53.2f, "Y"}, {}, {3, 101, 60, 500, 20, 0, 0, 0, "N"},
              {5, 103, 12, 500, 170.1f, 0, 0, 0, "N"});
    b.fromMaster("Master7", "Out_She");
    ShearReportInputs in;
    in.fxRed = 60, in.pz = 300, in.effDep = 452, in.vuStress = 0.44f, in.tauCMax = 3.1f;
    float fyRed = 0;
    WriOutSheISLX(in, fyRed);
    testfix::TempFolder dir("kbmasters");
    const std::string file = dir.path("out.xlsx");
    // The xlsx writer saves the book, and openpyxl reads it back independently of this code's own
    // reader.
    files::writeXlsx(b.book(), file);
    const std::string out = runPython(dir, R"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
s = wb["Summary"]
print(repr(s["W5"].value), s["W5"].data_type, repr(s["X5"].value), s["X5"].data_type, repr(s["B5"].value))
e = wb["Out_Ech"]
print(repr(e["G9"].value), e["G9"].number_format, e["G9"].data_type, repr(e["B9"].value), e["B9"].number_format)
print(repr(e["O2"].value), repr(e["S9"].value), repr(e["G10"].value))
h = wb["Out_She"]
print(repr(h["B15"].value), h["B15"].data_type, h["B15"].quotePrefix)
)",
                                    file);
    // 26.600000381469727 is the float 26.6f widened to double. It proves G9 was saved as a number
    // with "0.00", while W5, X5 and B15 are strings and B15 keeps its quote prefix.
    EXPECT_EQ(out,
              "'13,280' s '0%' s '450'\n"
              "26.600000381469727 0.00 n 12 0\n"
              "'PEDESTAL DESIGN (EN 1992-1-1:2004)' 'Y' '-'\n"
              "'=> vu = Vu/ bd = 1000 x 60/ (300 x 452) = 0.44 MPa << Tauc, max (= 3.1 MPa)' s True\n");
}
#endif

}  // namespace
}  // namespace kb::reports
