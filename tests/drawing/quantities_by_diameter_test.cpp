// The quantities table by bar diameter: the pedestal's row of "CAD_BOQ" and
// the weights the drawing's table prints under its diameter headings, for
// every tie diameter (8, 10, 12, 16 mm) and main bars of 12 to 32 mm.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "drawing/boq_table.h"
#include "drawing/geometry.h"
#include "fixtures/drawing/drawing_book.h"

namespace kb {
namespace {

using namespace drawing;
using drawingtest::Entity;

// The sheet's columns I..O hold 8, 10, 12, 16, 20, 25, 32 mm.
const std::map<int, int> kSheetColumn = {{8, 9}, {10, 10}, {12, 11}, {16, 12}, {20, 13}, {25, 14}, {32, 15}};

class QuantitiesByDiameter : public ::testing::Test {
protected:
    QuantitiesByDiameter() {
        CAD_CalCoo();
        drawingtest::DrawingBook::viewResults();
    }
    drawingtest::DrawingBook book_;
};

TEST_F(QuantitiesByDiameter, EachWeightInItsDiametersColumn) {
    struct Case {
        int tie, main;
    };
    const Case cases[] = {{8, 16}, {10, 20}, {12, 25}, {16, 32}, {10, 12}, {12, 16}, {8, 20}, {16, 25}, {12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "T" << c.tie << " ties, T" << c.main << " bars");
        gTieDia = c.tie;
        gMainBarDia = c.main;
        gPedestalSequenceNumber = 1;
        DXF_CalBOQVal();
        ASSERT_GT(gTieSteelWeight, 0);
        ASSERT_GT(gMainSteelWeight, 0);
        mem::MemSheet& s = book_.boq();
        std::map<int, double> want;  // diameter -> kg
        want[c.main] += gMainSteelWeight;
        want[c.tie] += gTieSteelWeight;
        for (const auto& [dia, column] : kSheetColumn) {
            SCOPED_TRACE(dia);
            const Variant v = s.content().value(3, column);
            EXPECT_NEAR(CDbl(v), want.count(dia) ? want[dia] : 0.0, 1e-9);
        }

        // The drawing: each weight text stands in the column under its
        // diameter's heading, on the pedestal's row.
        dxf::DXF_Begin(book_.folder.path("Q.dxf"));
        DXF_WriBOQTit();
        DXF_WriBOQVal();
        const std::vector<Entity> all = drawingtest::openEntities();
        const auto columnOf = [](double x) {
            for (int i = 1; i <= 13; ++i)
                if (x >= gBOQGridX[i] && x < gBOQGridX[i + 1]) return i;
            return 0;
        };
        std::map<int, int> headingColumn;  // diameter -> drawing column
        std::map<int, std::string> rowTexts;  // drawing column -> text of the pedestal's row
        const double rowY = gBOQGridY[4] + 0.75 * gTextHeight;
        for (const Entity& e : all) {
            if (e.type != "TEXT") continue;
            const std::string t = e.text(1);
            if (t.size() > 3 && t.compare(t.size() - 3, 3, " MM") == 0)
                headingColumn[std::stoi(t)] = columnOf(e.num(10));
            if (std::fabs(e.num(20) - rowY) < 1e-6) rowTexts[columnOf(e.num(10))] = t;
        }
        ASSERT_EQ(headingColumn.size(), 7u);
        for (const auto& [dia, column] : headingColumn) {
            SCOPED_TRACE(::testing::Message() << dia << " MM");
            EXPECT_EQ(rowTexts[column], WeightText(want.count(dia) ? want[dia] : 0.0));
        }
        dxf::DXF_Abort();
    }
}

// The member designation in the table's ID column: cut to what fits (each
// character taken one text height wide), whole where it fits; the title
// block keeps it whole.
TEST(DesignationInTheTable, CutToTheColumn) {
    struct Case {
        const char* designation;
        double columnHeights;  // the column in text heights
        const char* shown;
    };
    const Case cases[] = {
        {"CH-P3", 5, "CH-P"}, {"P0", 5, "P0"},      {"PR2-P1", 7.5, "PR2-P1"}, {"PR2-P1", 7, "PR2-P1"},
        {"PR2-P1", 6.9, "PR2-P"}, {"", 5, ""},     {"\u00C5S-12", 4, "\u00C5S-"}, {"ABC", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designation);
        EXPECT_EQ(FittedDesignation(c.designation, c.columnHeights * 50, 50), c.shown);
    }
}

TEST_F(QuantitiesByDiameter, TheDrawnDesignationStaysInItsColumn) {
    gMemberDesignation = "PIPE-RACK-PEDESTAL-7";
    gPedestalSequenceNumber = 1;
    DXF_CalBOQVal();
    dxf::DXF_Begin(book_.folder.path("D.dxf"));
    DXF_WriBOQVal();
    const double h = gTextHeight;
    bool found = false;
    for (const Entity& e : drawingtest::openEntities()) {
        if (e.type != "TEXT" || e.text(1).rfind("PIPE", 0) != 0) continue;
        found = true;
        EXPECT_EQ(e.text(1), FittedDesignation("PIPE-RACK-PEDESTAL-7", gBOQColumnWidths[2], h));
        EXPECT_GE(e.num(10), gBOQGridX[2]);
        EXPECT_LE(e.num(10) + static_cast<double>(e.text(1).size()) * h, gBOQGridX[3]);
    }
    EXPECT_TRUE(found);
    dxf::DXF_Abort();
}

}  // namespace
}  // namespace kb
