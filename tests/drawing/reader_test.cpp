// The fixture pedestal's views drawn in the export's order into one file,
// judged by an independent reader: ezdxf (Debian python3-ezdxf) loads it
// strictly, its audit finds nothing, the entities by type and layer are the
// views' own, and a comma-decimal locale changes not one byte.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "drawing/bar_marks.h"
#include "drawing/callouts.h"
#include "fixtures/drawing/drawing_book.h"
#include "drawing/ga_views.h"
#include "drawing/reinforcement_plan.h"
#include "drawing/section.h"
#include "drawing/single_dimension.h"
#include "fixtures/outside_tools.h"

namespace kb {
namespace {

using namespace drawing;

using Outcome = testfix::CommandResult;
using testfix::runCommand;

// The steps of this drawing in the export's order.
void drawViews(drawingtest::ViewsBook& book, const std::string& path) {
    (void)book;
    dxf::DXF_Begin(path);
    // An ASSERT inside this helper returns only from drawViews, and the calling test goes on.
    ASSERT_TRUE(gDXFOpen);
    DXF_DraGAPla();
    DXF_DraGASec();
    // The bar marks are fixed before the tie mark count and the cumulative marks. The
    // reinforcement views that label bars are drawn only after this.
    GetBarMar(gPedestalSequenceNumber, gMainBarMarkNumber, gMainBarMark, gStarterBarMark);
    BarMarTieCou(gTieBarMarkCount);
    // The last mark is the main bar mark plus the tie marks, so main mark 1 with three tie marks
    // gives 4.
    gLastBarMarkNumber = static_cast<std::int16_t>(gMainBarMarkNumber + gTieBarMarkCount);
    WriCumBarMar(gTieBarMarkCount);
    CAD_LeaLinTex();
    DXF_DraRebPla();
    DXF_DraRebSec();
    DXF_DimOne(gPedestalSectionX[16], gPedestalSectionY[16], gFootingSectionX[16] + 675, gFootingSectionY[17], 2, -1);
    // DXF_End must succeed, so the file is complete before anything reads it.
    ASSERT_TRUE(dxf::DXF_End());
}

class DrawingReaderTest : public ::testing::Test {
protected:
    drawingtest::ViewsBook book_;
};

TEST_F(DrawingReaderTest, EzdxfLoadsTheViewsStrictlyAndCountsThem) {
    KB_REQUIRE_OUTSIDE("ezdxf");
    const std::string file = book_.folder.path("P0.dxf");
    drawViews(book_, file);
    EXPECT_EQ(gMainBarMark, "01");
    EXPECT_EQ(gTieSetText, "(02+03+04 IN EACH SET)");
    const Outcome r =
        runCommand("/usr/bin/python3 '" KB_SOURCE_DIR "/tests/fixtures/drawing/count_entities.py' '" + file + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::map<std::string, int> counts;
    std::string audit;
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("audit ", 0) == 0) audit = line;
        if (line.rfind("count ", 0) == 0) {
            const std::size_t last = line.rfind(' ');
            // The key is the text between "count " and the last space, such as "LINE P-TIES", and
            // the number after that space is its count.
            counts[line.substr(6, last - 6)] = std::stoi(line.substr(last + 1));
        }
    }
    // Both audit counts must be zero.
    EXPECT_EQ(audit, "audit 0 0") << r.output;
    EXPECT_EQ(counts, (std::map<std::string, int>{{"ARC P-MAINBAR", 4},
                                                  {"ARC P-TIES", 18},
                                                  {"CIRCLE P-MAINBAR", 8},
                                                  {"CIRCLE P-TEXT", 2},
                                                  {"CIRCLE P-TIES", 2},
                                                  {"DIMENSION P-DIM", 1},
                                                  {"LINE P-BLINDING", 4},
                                                  {"LINE P-DIM", 16},
                                                  {"LINE P-FOOTING", 20},
                                                  {"LINE P-MAINBAR", 8},
                                                  {"LINE P-PEDESTAL", 24},
                                                  {"LINE P-TEXT", 57},
                                                  {"LINE P-TIES", 25},
                                                  {"TEXT P-TEXT", 27}}))
        << r.output;
}

TEST_F(DrawingReaderTest, CommaLocaleWritesTheSameBytes) {
    const std::string plain = book_.folder.path("plain.dxf");
    const std::string comma = book_.folder.path("comma.dxf");
    drawViews(book_, plain);
    // The locale name is copied into a string, because the pointer setlocale returns can be
    // overwritten by the next call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the de_DE.UTF-8 locale is missing: run scripts/setup.sh (Debian package locales)";
    // The coordinates are recomputed under the comma locale, so that step is part of what must
    // come out unchanged.
    drawingtest::ViewsBook::fillCoordinates();
    drawViews(book_, comma);
    // The old locale is restored before the files are compared, so later tests do not run under
    // the comma locale.
    std::setlocale(LC_ALL, saved.c_str());
    const std::string bytes = dxftest::readBytes(plain);
    // This check stops two empty files from passing as equal.
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(dxftest::readBytes(comma), bytes);
}

}  // namespace
}  // namespace kb
