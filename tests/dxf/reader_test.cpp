// A drawing written through every writer, judged by independent readers:
// ezdxf (Debian python3-ezdxf) loads it strictly and its audit finds nothing
// to fix, LibreCAD prints it to a PDF that qpdf finds sound, and a
// comma-decimal locale changes not one byte.
#include <numbers>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dxf/annotation.h"
#include "dxf/entities.h"
#include "dxf/file.h"
#include "dxf/leaders.h"
#include "fixtures/dxf/dxf_book.h"
#include "fixtures/outside_tools.h"

namespace kb {
namespace {


using Outcome = testfix::CommandResult;
using testfix::runCommand;

// Every writer once or more, on the factory layers.
void writeEverything(const std::string& path) {
    using namespace dxf;
    DXF_Begin(path);
    ASSERT_TRUE(gDXFOpen);
    DXF_EntLine(0, 0, 0, 1000, 0, 0, "P-FOOTING", 8, "", 35);
    DXF_EntLine(0, 100, 0, 1000, 100, 0, "P-FOOTING", -1, "", -4);
    DXF_EntLine(0, 200, 0, 1000, 200, 0, "P-BLINDING", 9, "HIDDEN", 18);
    DXF_EntLine(0, 300, 0, 1000, 300.5, 0, "P<TEXT>", 256, "", -1);
    DXF_EntCircle(100, 200, 8, "P-MAINBAR", 1, "CONTINUOUS", 50);
    for (std::int16_t q = 1; q <= 4; ++q) DXF_ArcQuarter(q, 500, 500, 56, "P-TIES", 3, "", Variant("35"));
    DXF_EntArc(800, 500, 40, 0, 2 * std::numbers::pi, "P-TIES", Variant(), "", Variant());
    DXF_EntText(0, -500, 100, 0, "PLAIN", "P-TEXT", 2, "", 18, "", 0, 0, 0, 0);
    DXF_EntText(500, -2000, 100, 0, "SCALE 1:1", "P-TEXT", 2, "", 18, " TitleText ", 1, 0, 0, -2000);
    DXF_EntTextUnderlined(500, -1800, 100, 0, "C/S THRU PEDESTAL", "P-TEXT", 2, "", 18, "TitleText", 1, 0, 0, 0);
    DXF_EntText2(0, -700, 50, 0, "Ag = 250000 mm\xC2\xB2", "P-TEXT", 2, "", 18, "DimText", 0, 0, 0, 0);
    DXF_LinDim({0, 0}, {1000, 0}, {500, 300}, "P-DIM", 4, "CONTINUOUS", 13, "DSTQuorvane", 0);
    DXF_LinDim({0, 0}, {0, 1000}, {-300, 500}, "P-DIM", 4, "CONTINUOUS", 13, "DSTQuorvane", 0);
    LeaderTextAll(1, 1, 1, 0, 0, 200, 200, 600, 200, "4 NOS. 20 DIA\\PLINKS 8 DIA");
    DXF_CrossTick1(0, -1000);
    DXF_CrossTick2(100, -1000);
    DXF_CrossTick3(200, -1000);
    DXF_CrossTick4(300, -1000);
    EXPECT_TRUE(DXF_End());
}

class DxfReaderTest : public ::testing::Test {
protected:
    DxfReaderTest() {
        book_.loadFactorySet();
        gLayerLinetype[5] = "CENTER";  // a layer's own linetype enters the table too
    }
    ~DxfReaderTest() override { EXPECT_EQ(book_.user().check(), ""); }
    dxftest::DxfBook book_;
};

TEST_F(DxfReaderTest, CommaLocaleWritesTheSameBytes) {
    const std::string plain = book_.folder.path("plain.dxf");
    const std::string comma = book_.folder.path("comma.dxf");
    writeEverything(plain);
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the de_DE.UTF-8 locale is missing: run scripts/setup.sh (Debian package locales)";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 2.5);
    EXPECT_STREQ(buf, "2,5");  // the C library now writes a decimal comma
    writeEverything(comma);
    std::setlocale(LC_ALL, saved.c_str());
    const std::string bytes = dxftest::readBytes(plain);
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(dxftest::readBytes(comma), bytes);
}

TEST_F(DxfReaderTest, EzdxfLoadsStrictlyAndItsAuditFindsNothing) {
    KB_REQUIRE_OUTSIDE("ezdxf");
    const std::string file = book_.folder.path("P1.dxf");
    writeEverything(file);
    const Outcome r = runCommand("/usr/bin/python3 '" KB_SOURCE_DIR "/tests/fixtures/dxf/check_dxf.py' '" + file + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> dimensions;
    std::map<std::string, std::string> counts, layers, linetypes;
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        std::string rest;
        std::getline(words, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        if (kind == "count") counts[name] = rest;
        if (kind == "dimension") dimensions.push_back(name + " " + rest);
        if (kind == "layer") layers[name] = rest;
        if (kind == "linetype") linetypes[name] = rest;
    }
    EXPECT_NE(r.output.find("version AC1009\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("audit 0 0\n"), std::string::npos) << r.output;
    EXPECT_EQ(counts, (std::map<std::string, std::string>{
                          {"ARC", "4"}, {"CIRCLE", "2"}, {"DIMENSION", "2"}, {"LINE", "16"}, {"TEXT", "6"}}));
    EXPECT_EQ(dimensions, (std::vector<std::string>{"*D1 PedestalDim 5 1", "*D2 PedestalDim 5 1"}));
    // The layers used, with their table colour and linetype; the refused
    // characters of a name replaced alike in table and entities.
    EXPECT_EQ(layers["0"], "7 CONTINUOUS");
    EXPECT_EQ(layers["P-FOOTING"], "8 CONTINUOUS");
    EXPECT_EQ(layers["P-TIES"], "3 CENTER");
    EXPECT_EQ(layers["P_TEXT_"], "7 CONTINUOUS");
    EXPECT_EQ(layers.count("P<TEXT>"), 0u);
    // Patterns at the dimension style's overall scale (20).
    EXPECT_EQ(linetypes["HIDDEN"], "127.0 -63.5");
    EXPECT_EQ(linetypes["CENTER"], "635.0 -127.0 127.0 -127.0");
}

TEST_F(DxfReaderTest, LibreCadPrintsItAndQpdfFindsThePdfSound) {
    KB_REQUIRE_OUTSIDE("librecad");
    KB_REQUIRE_OUTSIDE("timeout");
    KB_REQUIRE_OUTSIDE("qpdf");
    const std::string file = book_.folder.path("P1.dxf");
    writeEverything(file);
    // Headless, with its settings kept inside the test's folder; a file it
    // cannot read makes it hang, hence the time limit.
    const std::string home = book_.folder.path("");
    const Outcome print = runCommand("cd '" + home + "' && HOME='" + home + "' XDG_CONFIG_HOME='" + home +
                          "' XDG_RUNTIME_DIR='" + home + "' QT_QPA_PLATFORM=offscreen timeout 60 librecad dxf2pdf -a '" +
                          file + "'");
    ASSERT_EQ(print.status, 0) << print.output;
    const Outcome check = runCommand("qpdf --check '" + book_.folder.path("P1.pdf") + "'");
    EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
}  // namespace kb
