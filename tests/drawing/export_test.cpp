// The drawing export: the layer check, the folder and file name, the steps
// in order, what a failure keeps and tells, and the drawing as a strict
// reader (ezdxf) sees it.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

#include "drawing/dimensions.h"
#include "drawing/parameters.h"
#include "drawing/titles.h"
#include "dxf/file.h"
#include "dxf/layer_check.h"
#include "engine/dxf_publics.h"
#include "fixtures/drawing/drawing_book.h"
#include "fixtures/seams/seams.h"
#include "shell/readers.h"
#include "shell/safe_name.h"

namespace kb {
namespace {

using namespace drawingtest;
namespace fs = std::filesystem;

class DrawingExport : public ::testing::Test {
protected:
    DrawingExport() {
        CAD_CalCoo();
        DrawingBook::standInViews();
    }
    // After each test the user double's check must be empty.
    ~DrawingExport() override { EXPECT_EQ(book_.user().check(), ""); }

    std::vector<std::string> folderFiles() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(book_.folder.path(""))) names.push_back(e.path().filename().string());
        // Sorting makes the comparisons independent of directory order.
        std::sort(names.begin(), names.end());
        return names;
    }
    const std::vector<std::string>& debug() { return book_.app().debugLines(); }

    DrawingBook book_;
};

TEST_F(DrawingExport, FixtureAIsReadStrictlyWithTheStepsEntities) {
    ASSERT_TRUE(haveEzdxf()) << "ezdxf is missing: install the Debian package python3-ezdxf (scripts/setup.sh)";
    ASSERT_TRUE(DXF_DraAll());
    const std::string file = book_.folder.path("P0.dxf");
    EXPECT_EQ(gDXFPath, file);
    // Mark 01 plus three tie marks.
    EXPECT_EQ(gLastBarMarkNumber, 4);
    EXPECT_EQ(folderFiles(), (std::vector<std::string>{"P0.dxf"}));
    const ReaderView v = readWithEzdxf(file);
    // The reader's audit must report nothing; problems prints what it found.
    EXPECT_EQ(v.audit, "0 0") << v.problems;
    EXPECT_EQ(v.problems, "");
    // Break lines, dimensions, titles and the table (the view steps are
    // stand-ins here).
    EXPECT_EQ(v.entities.at("LINE P-FOOTING"), 20);
    EXPECT_EQ(v.entities.at("DIMENSION P-DIM"), 6);
    EXPECT_EQ(v.entities.at("LINE P-TEXT"), 88);
    EXPECT_EQ(v.entities.at("TEXT P-TEXT"), 9 + 20 + 13);
    EXPECT_EQ(v.underlined, 5);
    // With the view steps stood in, only LINE, DIMENSION and TEXT entities appear.
    EXPECT_EQ(v.types.size(), 3u);
    // The trace lines, and no failure line.
    EXPECT_EQ(debug(), (std::vector<std::string>{"DXF_DraDimLin using #1", "DXF_WriTitSca using #1"}));
    // The schedule and the table's row were written.
    EXPECT_EQ(CStr(book_.cell(book_.bbs(), 9, 2)), "01");
    EXPECT_EQ(CStr(book_.cell(book_.boq(), 3, 7)), "P0");
}

TEST_F(DrawingExport, CommaLocaleWritesTheSameDrawing) {
    ASSERT_TRUE(DXF_DraAll());
    const std::string plain = dxftest::readBytes(book_.folder.path("P0.dxf"));
    // The locale is saved, and restored before any ASSERT can return, so a failure here cannot
    // leave the comma locale set for later tests.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the de_DE.UTF-8 locale is missing: run scripts/setup.sh (Debian package locales)";
    const bool written = DXF_DraAll();
    // The file is read while the comma locale is still set.
    const ReaderView v = haveEzdxf() ? readWithEzdxf(book_.folder.path("P0.dxf")) : ReaderView{};
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(written);
    // The bytes must be equal, so numbers are written the same whatever the decimal separator.
    EXPECT_EQ(dxftest::readBytes(book_.folder.path("P0.dxf")), plain);
    ASSERT_TRUE(haveEzdxf()) << "ezdxf is missing: install the Debian package python3-ezdxf (scripts/setup.sh)";
    EXPECT_EQ(v.audit, "0 0") << v.problems;
    EXPECT_EQ(v.entities.at("LINE P-FOOTING"), 20);
}

TEST_F(DrawingExport, BeginFailingIsToldByTheWriterAlone) {
    // The held-open file makes DXF_Begin fail: the writer shows a single box, no debug line is
    // written, the path is still recorded and gDXFOpen stays false.
    book_.app().setFileHeldOpen(book_.folder.path("P0.dxf"), true);
    book_.user().answer(mem::BoxAnswer::OK);
    EXPECT_FALSE(DXF_DraAll());
    book_.app().setFileHeldOpen(book_.folder.path("P0.dxf"), false);
    EXPECT_EQ(book_.user().boxes().size(), 1u);
    EXPECT_EQ(debug(), std::vector<std::string>{});
    EXPECT_EQ(gDXFPath, book_.folder.path("P0.dxf"));
    EXPECT_FALSE(gDXFOpen);
}

TEST_F(DrawingExport, FixtureATableTexts) {
    ASSERT_TRUE(DXF_DraAll());
    const std::string bytes = dxftest::readBytes(book_.folder.path("P0.dxf"));
    const std::vector<std::string> entities = dxftest::records(dxftest::section(bytes, "ENTITIES"));
    auto has = [&](const std::string& text, const std::string& x, const std::string& y) {
        // Records are flattened "code value" pairs joined with " | "; this matches a text of
        // height 50 at the point.
        const std::string want = "10 " + x + " | 20 " + y + " | 30 0 | 40 50 | 1 " + text;
        for (const std::string& e : entities)
            if (e.find(want) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("1", "6225", "-1250"));
    EXPECT_TRUE(has("P0", "6400", "-1250"));  // half a height into the ID column
    EXPECT_TRUE(has("12", "6725", "-1250"));
    EXPECT_TRUE(has("14.62", "6925", "-1250"));
    EXPECT_TRUE(has("31.38", "8125", "-1250"));
    EXPECT_TRUE(has("46", "9750", "-1250"));
    EXPECT_TRUE(has("551.96", "10200", "-1250"));
    EXPECT_TRUE(has("551.96", "10200", "-1400"));
    // Titles: centred on their points, in the title style as the table names it.
    bool title = false;
    for (const std::string& e : entities)
        if (e.find("%%uPEDESTAL-P0 (12 NOS THUS)%%u") != std::string::npos) {
            title = true;
            EXPECT_NE(e.find("7 TitleText"), std::string::npos) << e;
            // Group 72 = 1 centres the text horizontally on its point.
            EXPECT_NE(e.find("72 1"), std::string::npos) << e;
        }
    EXPECT_TRUE(title);
}

TEST_F(DrawingExport, TableStepsWithTenPedestals) {
    gPedestalSequenceNumber = 10;
    // Parameters and coordinates are redone for ten pedestals before the export.
    DrawingBook::parameters();
    CAD_CalCoo();
    ASSERT_TRUE(DXF_DraAll());
    const std::string bytes = dxftest::readBytes(book_.folder.path("P0.dxf"));
    int lines = 0, texts = 0;
    for (const std::string& e : dxftest::records(dxftest::section(bytes, "ENTITIES"))) {
        if (e.rfind("0 LINE | 8 P-TEXT", 0) == 0) ++lines;
        if (e.rfind("0 TEXT | 8 P-TEXT", 0) == 0) ++texts;
    }
    // 331 table lines, against 88 for a single pedestal.
    EXPECT_EQ(lines, 331);
    EXPECT_EQ(texts, 9 + 20 + 121);
}

TEST_F(DrawingExport, ZoneDimensionsByCode) {
    // There are always 5 dimensions, plus the zone count listed with each code; an empty code or
    // "B2M1T1" adds none.
    for (auto [code, zones] : std::initializer_list<std::pair<const char*, int>>{
             {"B0M1T0", 1}, {"B1M0T0", 1}, {"B1M0T1", 1}, {"B1M1T0", 2}, {"B1M1T1", 3}, {"", 0}, {"B2M1T1", 0}}) {
        SCOPED_TRACE(code);
        drawing::testing::ReplaceStep("DXF_DraRebSec", [code] {
            DrawingBook::viewResults();
            gBarArrangementCode = code;
        });
        ASSERT_TRUE(DXF_DraAll());
        const std::string bytes = dxftest::readBytes(book_.folder.path("P0.dxf"));
        int dims = 0;
        for (const std::string& e : dxftest::records(dxftest::section(bytes, "ENTITIES")))
            if (e.rfind("0 DIMENSION", 0) == 0) {
                ++dims;
                // Group 3 names the dimension style; every dimension uses PedestalDim.
                EXPECT_NE(e.find("| 3 PedestalDim"), std::string::npos) << e;
            }
        EXPECT_EQ(dims, 5 + zones);
    }
}

TEST_F(DrawingExport, FileNamesAreTheOnesTheInUseCheckTests) {
    struct Case {
        const char* designation;
        const char* file;
    };
    // The spaces are trimmed, "CON" gets a leading underscore, and ".." and the backslash become
    // underscores.
    for (const Case& c : std::vector<Case>{{" P1 ", "P1.dxf"}, {"CON", "_CON.dxf"}, {"..\\x", "__x.dxf"}}) {
        SCOPED_TRACE(c.designation);
        gMemberDesignation = c.designation;
        ASSERT_TRUE(DXF_DraAll());
        EXPECT_EQ(gDXFPath, book_.folder.path(c.file));
        EXPECT_TRUE(fs::exists(gDXFPath));
        // DrawingFilePath must give the path the export wrote, so the in-use check tests that very
        // file.
        EXPECT_EQ(shell::DrawingFilePath(book_.folder.path(""), c.designation), gDXFPath);
        // The in-use check looks at that very file.
        book_.app().setFileHeldOpen(gDXFPath, true);
        book_.user().answer(mem::BoxAnswer::OK);
        std::string name = c.designation;
        // For the held file it answers true.
        EXPECT_TRUE(shell::ChkDXFFilOpe(name));
        book_.app().setFileHeldOpen(gDXFPath, false);
    }
    // A second export replaces the file.
    gMemberDesignation = "P1";
    const std::string first = dxftest::readBytes(book_.folder.path("P1.dxf"));
    // A changed node count changes the output, so equal bytes would show that the file was not
    // replaced.
    gNodeCount = 7;
    ASSERT_TRUE(DXF_DraAll());
    EXPECT_NE(dxftest::readBytes(book_.folder.path("P1.dxf")), first);
}

TEST_F(DrawingExport, MissingFolder) {
    const std::string missing = book_.folder.path("gone");
    book_.book().setFullPath(missing + "/Pedestals.xlsm");
    gDXFPath = "/earlier/P0.dxf";
    book_.user().answer(mem::BoxAnswer::OK);
    EXPECT_FALSE(DXF_DraAll());
    // The Path part is empty, so the earlier gDXFPath is not reported.
    EXPECT_EQ(debug(), (std::vector<std::string>{"DXF export failed at step:  | 75 | DXF_DraAll | Base path not found: " +
                                                 missing + " | Path: "}));
    ASSERT_FALSE(book_.user().boxes().empty());
    EXPECT_EQ(book_.user().boxes().back().prompt,
              "DXF export failed at step: output folder\r\nBase path not found: " + missing +
                  "\r\n\r\nNo drawing was written; an earlier drawing of the same name is kept.");
    EXPECT_EQ(book_.user().boxes().back().style, 16);
    EXPECT_EQ(folderFiles(), std::vector<std::string>{});
}

TEST_F(DrawingExport, FolderFallbacks) {
    // With no workbook path, the application's default file path is used.
    book_.book().setFullPath("");
    book_.app().setDefaultFilePath(book_.folder.path(""));
    ASSERT_TRUE(DXF_DraAll());
    EXPECT_EQ(gDXFPath, book_.folder.path("P0.dxf"));
    // Without a default path: Documents under USERPROFILE, else HOME.
    book_.app().setDefaultFilePath("");
    fs::create_directories(book_.folder.path("home/Documents"));
    const char* profile = std::getenv("USERPROFILE");
    const std::string savedProfile = profile ? profile : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // USERPROFILE is removed so that HOME decides.
    unsetenv("USERPROFILE");
    setenv("HOME", book_.folder.path("home").c_str(), 1);
    // The result is kept so the environment is restored before any check.
    const bool written = DXF_DraAll();
    setenv("HOME", savedHome.c_str(), 1);
    if (profile) setenv("USERPROFILE", savedProfile.c_str(), 1);
    EXPECT_TRUE(written);
    EXPECT_EQ(gDXFPath, book_.folder.path("home") + "/Documents/P0.dxf");
}

TEST_F(DrawingExport, FailedStepKeepsTheEarlierDrawing) {
    ASSERT_TRUE(DXF_DraAll());
    const std::string earlier = dxftest::readBytes(book_.folder.path("P0.dxf"));
    // Cleared so that row 3 shows whether a failed run writes the table row.
    book_.boq().range("F3:R3")->clearContents();
    drawing::testing::ReplaceStep("DXF_WriTitSca", [] {
        // A write failure with error 75 is armed before the real step runs.
        dxf::testing::FailPair(1, 75);
        DXF_WriTitSca();
    });
    book_.user().answer(mem::BoxAnswer::OK);
    EXPECT_FALSE(DXF_DraAll());
    // The file from the first export is left byte for byte.
    EXPECT_EQ(dxftest::readBytes(book_.folder.path("P0.dxf")), earlier);
    EXPECT_EQ(folderFiles(), (std::vector<std::string>{"P0.dxf"}));
    ASSERT_FALSE(debug().empty());
    EXPECT_EQ(debug().back(), "DXF export failed at step: DXF_WriTitSca | 75 | DXF_WriTitSca | Path/File access error | Path: " +
                                  book_.folder.path("P0.dxf"));
    EXPECT_EQ(book_.user().boxes().back().prompt,
              "DXF export failed at step: DXF_WriTitSca\r\nPath/File access error\r\n\r\n"
              "No drawing was written; an earlier drawing of the same name is kept.");
    // On failure the table row is not written back.
    EXPECT_TRUE(book_.cell(book_.boq(), 3, 7).isEmpty());
    EXPECT_FALSE(gDXFOpen);
}

// A failed write is never skipped: it ends its step, which names itself as
// the source.
TEST_F(DrawingExport, FailedWritesEndTheirStep) {
    for (const char* step : {"DXF_FooConLin", "DXF_DraDimLin", "DXF_DraBOQTab", "DXF_WriBOQTit", "DXF_WriBOQVal"}) {
        SCOPED_TRACE(step);
        // Resetting first makes body the built-in step and not the previous case's replacement.
        drawing::testing::ResetSteps();
        DrawingBook::standInViews();
        const std::function<void()> body = [&] {
            for (const ExportStep& s : ExportSteps())
                if (s.name == step) return s.run;
            return std::function<void()>();
        }();
        drawing::testing::ReplaceStep(step, [body] {
            dxf::testing::FailPair(3, 75);
            body();
        });
        book_.user().answer(mem::BoxAnswer::OK);
        EXPECT_FALSE(DXF_DraAll());
        ASSERT_FALSE(debug().empty());
        EXPECT_EQ(debug().back().rfind(std::string("DXF export failed at step: ") + step + " | 75 | " + step + " | ", 0),
                  0u)
            << debug().back();
        // No earlier export ran in this test, so no file exists at all.
        EXPECT_EQ(folderFiles(), std::vector<std::string>{});
    }
}

TEST_F(DrawingExport, TargetHeldOpenAtTheRename) {
    ASSERT_TRUE(DXF_DraAll());
    const std::string earlier = dxftest::readBytes(book_.folder.path("P0.dxf"));
    DrawingBook& b = book_;
    // Holding the target open during the last step makes DXF_End fail with error 70, and the
    // earlier file stays.
    drawing::testing::ReplaceStep("DXF_WriBBSVal", [&b] { b.app().setFileHeldOpen(gDXFPath, true); });
    book_.user().answer(mem::BoxAnswer::OK);
    EXPECT_FALSE(DXF_DraAll());
    book_.app().setFileHeldOpen(gDXFPath, false);
    ASSERT_FALSE(debug().empty());
    EXPECT_EQ(debug().back().rfind("DXF export failed at step: DXF_End | 70 | ", 0), 0u) << debug().back();
    EXPECT_EQ(dxftest::readBytes(book_.folder.path("P0.dxf")), earlier);
    EXPECT_EQ(folderFiles(), (std::vector<std::string>{"P0.dxf"}));
}

TEST_F(DrawingExport, ScheduleOffAndMissingSheet) {
    // 0 skips the schedule, so its first mark cell stays empty.
    gCADBBS = 0;
    ASSERT_TRUE(DXF_DraAll());
    EXPECT_TRUE(book_.cell(book_.bbs(), 9, 2).isEmpty());
    gCADBBS = -1;
    // Alerts are off so removing the sheet asks nothing; the export still succeeds without the
    // table sheet.
    book_.app().setDisplayAlerts(false);
    book_.boq().remove();
    ASSERT_TRUE(DXF_DraAll());
}

TEST_F(DrawingExport, LayerCheckBeforeAnything) {
    struct Case {
        int entry;
        const char* control;
        const char* value;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {4, "cmbLayLinWei", "0.25", "Drawing settings: layer P-MAINBAR has an invalid lineweight: 0.25."},
             {4, "cmbLayLinWei", "37", "Drawing settings: layer P-MAINBAR has an invalid lineweight: 37."},
             {2, "cmbLayColCod", "300", "Drawing settings: layer P-PEDESTAL has an invalid colour: 300."},
             {2, "cmbLayColCod", "red", "Drawing settings: layer P-PEDESTAL has an invalid colour: red."},
             {5, "txtLayNam", "", "Drawing settings: layer 5 has no name."},
         }) {
        SCOPED_TRACE(c.message);
        // Reloading the factory set stops one case's bad value from carrying into the next.
        book_.loadFactorySet();
        book_.layerPage();
        book_.set("fmLaySet", c.control + std::to_string(c.entry), c.value);
        // The name and lineweight are also put into the globals; the colour goes into the control
        // only.
        if (std::string(c.control) == "txtLayNam") gLayerName[c.entry] = c.value;
        if (std::string(c.control) == "cmbLayLinWei") gLayerLineweight[c.entry] = c.value;
        book_.user().answer(mem::BoxAnswer::OK);
        const std::size_t lines = debug().size();
        EXPECT_FALSE(DXF_DraAll());
        EXPECT_EQ(book_.user().boxes().back().prompt, c.message);
        EXPECT_EQ(book_.user().boxes().back().style, 16);
        // The check fails before any debug line or file is written.
        EXPECT_EQ(debug().size(), lines);
        EXPECT_EQ(folderFiles(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// Fixture A with every step as built: the whole drawing as a strict reader
// counts it, and the quantities the real view steps leave.
TEST(DrawingExportWhole, FixtureAWithEveryStep) {
    ASSERT_TRUE(haveEzdxf()) << "ezdxf is missing: install the Debian package python3-ezdxf (scripts/setup.sh)";
    DrawingBook book;
    gTieSetsFooting = 5;
    gTieSetsLowerZone = 0;
    gTieSetsMiddleZone = 10;
    gTieSetsUpperZone = 0;
    gLowerZoneLength = gUpperZoneLength = 0;
    gMiddleZoneLength = 1500;
    gBracingCase = 2;
    gLargerDimension = 400;
    // Rerun after the zone values, so the parameters and coordinates follow them.
    CAD_SetDraPar();
    CAD_CalCoo();
    ASSERT_TRUE(DXF_DraAll());
    const ReaderView v = readWithEzdxf(book.folder.path("P0.dxf"));
    EXPECT_EQ(v.audit, "0 0") << v.problems;
    EXPECT_EQ(v.types, (std::map<std::string, int>{
                           {"ARC", 22}, {"CIRCLE", 12}, {"DIMENSION", 6}, {"LINE", 262}, {"TEXT", 69}}));
    EXPECT_NEAR(CDbl(book.cell(book.boq(), 3, 9)), 14.62049079, 1e-7);
    EXPECT_NEAR(CDbl(book.cell(book.boq(), 3, 17)), 551.9630319, 1e-6);
    std::vector<std::string> marks;
    for (int r = 9; r <= 13; ++r) marks.push_back(CStr(book.cell(book.bbs(), r, 2)));
    // Marks 01 to 04, with row 13 left empty.
    EXPECT_EQ(marks, (std::vector<std::string>{"01", "02", "03", "04", ""}));
    EXPECT_EQ(CStr(book.cell(book.bbs(), 10, 14)), "1,469");
    EXPECT_EQ(CStr(book.cell(book.bbs(), 11, 8)), "86");
    EXPECT_EQ(book.user().check(), "");
}

}  // namespace
}  // namespace kb
