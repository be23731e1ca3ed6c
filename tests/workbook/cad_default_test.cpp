// The drawing defaults of a new workbook ("CAD_Default"): the factory and
// first user sets of the layer, text-style and dimension-style pages and
// the item lists of their combo boxes hold values the pages' checks, the
// drawing and the DXF writer can use.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/value.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"

namespace kb::mem {
namespace {

// ---- the sheet's layout ---------------------------------------------------------

// The dimension-style grid: per column its stem, its count of text boxes and
// of combo boxes.  Text box i lies in row i + 2, combo box i in row i + t + 2;
// the user set in columns M to P, the factory set in Q to T.  The fourth
// column's text boxes 7 and 8 have no cell.
struct GridColumn {
    const char* stem;
    int texts;
    int combos;
};
constexpr GridColumn kGrid[] = {{"FirCol", 4, 14}, {"SecCol", 14, 6}, {"ThiCol", 9, 11}, {"FouCol", 8, 10}};
constexpr int kUserColumn = 13;     // M
constexpr int kFactoryColumn = 17;  // Q

struct GridCell {
    std::string control;
    int gridColumn;  // 0..3
    int row;
    bool combo;
};

// The 75 cells of a set, in grid order (the name cell in row 2 apart).
std::vector<GridCell> gridCells() {
    std::vector<GridCell> out;
    for (int k = 0; k < 4; ++k) {
        const GridColumn& g = kGrid[k];
        const int texts = k == 3 ? g.texts - 2 : g.texts;
        for (int i = 1; i <= texts; ++i) out.push_back({"txtDimSty" + std::string(g.stem) + std::to_string(i), k, i + 2, false});
        for (int i = 1; i <= g.combos; ++i)
            out.push_back({"cmbDimSty" + std::string(g.stem) + std::to_string(i), k, i + g.texts + 2, true});
    }
    return out;
}

// The grid controls the DXF writer's dimension-style table reads as numbers
// (its "real" and "whole" groups), the text height apart, which has no cell.
const std::set<std::string> kWriterReals = {
    "txtDimStyThiCol7", "txtDimStyFirCol4",  "txtDimStySecCol8", "txtDimStySecCol6", "txtDimStySecCol7",
    "txtDimStyThiCol6", "txtDimStySecCol5",  "txtDimStyFouCol4", "txtDimStyFouCol2", "txtDimStySecCol1",
    "txtDimStyFouCol5", "cmbDimStyFirCol4",  "txtDimStySecCol13", "txtDimStyFouCol6", "txtDimStyThiCol9",
    "txtDimStySecCol11"};
const std::set<std::string> kWriterWholes = {
    "txtDimStyFouCol3", "cmbDimStySecCol5", "cmbDimStyFouCol1", "cmbDimStyFouCol5",  "cmbDimStyThiCol7",
    "cmbDimStyThiCol8", "cmbDimStyThiCol10", "cmbDimStyFouCol10", "cmbDimStyFirCol3", "cmbDimStyFouCol4",
    "cmbDimStyThiCol4", "cmbDimStyFouCol2", "cmbDimStyThiCol9",  "txtDimStySecCol2",  "txtDimStySecCol3",
    "cmbDimStySecCol1"};

// The 24 lineweights a DXF file may carry, in hundredths of a millimetre.
const std::set<double> kDxfLineweights = {0,  5,  9,  13, 15,  18,  20,  25,  30,  35,  40,  50,
                                          53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// ---- reading the sheet ------------------------------------------------------------

class CadDefault : public ::testing::Test {
protected:
    CadDefault() : app(user) {
        MemWorkbook& wb = app.openProgramWorkbook(KB_SOURCE_DIR "/workbook");
        sheet = wb.findSheet("CAD_Default");
    }
    void SetUp() override { ASSERT_NE(sheet, nullptr); }

    Variant at(int row, int column) const { return sheet->content().value(row, column); }
    bool filled(int row, int column) const {
        const Variant v = at(row, column);
        return !v.isEmpty() && !(v.isString() && v.stringValue().empty());
    }
    // The column whose row 2 names the combo box: its item list.
    int listColumn(const std::string& combo) const {
        for (int c = 26; c <= 120; ++c) {
            const Variant v = at(2, c);
            if (v.isString() && v.stringValue() == combo) return c;
        }
        return 0;
    }
    // The list from row 3 to the column's last filled row.
    std::vector<Variant> list(int column) const {
        int last = 2;
        for (const auto& [key, cell] : sheet->content().cells)
            if (key.second == column && key.first > last && !cell.value.isEmpty()) last = key.first;
        std::vector<Variant> out;
        for (int r = 3; r <= last; ++r) out.push_back(at(r, column));
        return out;
    }
    std::vector<Variant> block(int column, int firstRow, int count) const {
        std::vector<Variant> out;
        for (int r = firstRow; r < firstRow + count; ++r) out.push_back(at(r, column));
        return out;
    }

    ScriptedUser user;
    MemApplication app;
    MemSheet* sheet = nullptr;
};

bool isWhole(const Variant& v) { return v.isNumber() && std::floor(v.numberValue()) == v.numberValue(); }

bool contains(const std::vector<Variant>& items, const Variant& v) {
    for (const Variant& i : items)
        if (i.identical(v)) return true;
    return false;
}

std::string show(const Variant& v) {
    if (v.isString()) return "\"" + v.stringValue() + "\"";
    if (v.isNumber()) return std::to_string(v.numberValue());
    return v.isEmpty() ? "(empty)" : "(other)";
}

// ---- the factory sets -------------------------------------------------------------

TEST_F(CadDefault, EveryFactoryFieldIsFilled) {
    for (int row = 14; row <= 20; ++row)
        for (int column = 1; column <= 4; ++column) EXPECT_TRUE(filled(row, column)) << "row " << row << " column " << column;
    for (int row = 3; row <= 6; ++row)
        for (int column : {10, 11}) EXPECT_TRUE(filled(row, column)) << "row " << row << " column " << column;
    EXPECT_TRUE(filled(2, kFactoryColumn)) << "the style name Q2";
    for (const GridCell& g : gridCells()) EXPECT_TRUE(filled(g.row, kFactoryColumn + g.gridColumn)) << g.control;
}

// A new workbook's user sets are the factory sets, so that loading either
// gives the same page.
TEST_F(CadDefault, TheFirstUserSetsAreTheFactorySets) {
    for (int row = 3; row <= 9; ++row)
        for (int column = 1; column <= 4; ++column)
            EXPECT_TRUE(at(row, column).identical(at(row + 11, column))) << "layer row " << row - 2;
    for (int row = 3; row <= 6; ++row)
        for (int column : {8, 9}) EXPECT_TRUE(at(row, column).identical(at(row, column + 2))) << "text row " << row;
    EXPECT_TRUE(at(2, kUserColumn).identical(at(2, kFactoryColumn)));
    for (const GridCell& g : gridCells())
        EXPECT_TRUE(at(g.row, kUserColumn + g.gridColumn).identical(at(g.row, kFactoryColumn + g.gridColumn)))
            << g.control;
}

TEST_F(CadDefault, LayersAreWholeColoursContinuousLinesAndDxfLineweights) {
    std::set<std::string> names;
    for (int row = 14; row <= 20; ++row) {
        SCOPED_TRACE("factory layer " + std::to_string(row - 13));
        const Variant colour = at(row, 2);
        EXPECT_TRUE(isWhole(colour) && colour.numberValue() >= 1 && colour.numberValue() <= 255) << show(colour);
        EXPECT_TRUE(at(row, 3).identical(Variant("CONTINUOUS"))) << show(at(row, 3));
        EXPECT_TRUE(at(row, 4).isNumber() && kDxfLineweights.count(at(row, 4).numberValue())) << show(at(row, 4));
        ASSERT_TRUE(at(row, 1).isString());
        names.insert(at(row, 1).stringValue());
    }
    EXPECT_EQ(names.size(), 7u) << "the seven layers have seven names";
}

TEST_F(CadDefault, TextHeightsAnglesAndTheScaleAreNumbers) {
    for (int column = 8; column <= 11; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        EXPECT_TRUE(at(5, column).isNumber() && at(5, column).numberValue() > 0) << show(at(5, column));
        EXPECT_TRUE(at(6, column).isNumber()) << show(at(6, column));
    }
    // DIMSCALE: the third grid column's text box 7.
    for (int column : {kUserColumn + 2, kFactoryColumn + 2})
        EXPECT_TRUE(at(9, column).isNumber() && at(9, column).numberValue() > 0) << show(at(9, column));
}

TEST_F(CadDefault, TheWritersNumericControlsReadAsNumbers) {
    int reals = 0, wholes = 0;
    for (const GridCell& g : gridCells()) {
        const bool real = kWriterReals.count(g.control) > 0;
        const bool whole = kWriterWholes.count(g.control) > 0;
        if (!real && !whole) continue;
        reals += real;
        wholes += whole;
        for (int base : {kUserColumn, kFactoryColumn}) {
            const Variant v = at(g.row, base + g.gridColumn);
            EXPECT_TRUE(v.isNumber()) << g.control << " " << show(v);
            if (whole && !real) {
                EXPECT_TRUE(isWhole(v)) << g.control << " " << show(v);
            }
        }
        if (!g.combo) continue;
        for (const Variant& item : list(listColumn(g.control))) {
            EXPECT_TRUE(item.isNumber()) << g.control << " item " << show(item);
            if (whole) {
                EXPECT_TRUE(isWhole(item)) << g.control << " item " << show(item);
            }
        }
    }
    EXPECT_EQ(reals, 16) << "every real control but the text height has a cell";
    EXPECT_EQ(wholes, 16);
}

// ---- the item lists ---------------------------------------------------------------

TEST_F(CadDefault, LayerListsHoldColoursLinetypesAndTheDxfLineweights) {
    const std::vector<Variant> colours = block(2, 25, 255);
    for (int i = 0; i < 255; ++i) EXPECT_TRUE(colours[i].identical(Variant(i + 1.0))) << "B" << 25 + i;
    EXPECT_TRUE(at(280, 2).isEmpty());

    const std::vector<Variant> linetypes = block(3, 25, 7);
    std::set<std::string> distinct;
    for (const Variant& t : linetypes) {
        ASSERT_TRUE(t.isString()) << show(t);
        distinct.insert(t.stringValue());
    }
    EXPECT_EQ(distinct.size(), 7u);
    EXPECT_TRUE(contains(linetypes, Variant("CONTINUOUS")));

    std::set<double> weights;
    for (const Variant& w : block(4, 25, 24)) {
        ASSERT_TRUE(isWhole(w)) << show(w);
        weights.insert(w.numberValue());
    }
    EXPECT_EQ(weights, kDxfLineweights);

    // Every layer value of both sets is an item of its list.
    for (int row : {3, 4, 5, 6, 7, 8, 9, 14, 15, 16, 17, 18, 19, 20}) {
        EXPECT_TRUE(contains(colours, at(row, 2))) << "B" << row;
        EXPECT_TRUE(contains(linetypes, at(row, 3))) << "C" << row;
        EXPECT_TRUE(contains(block(4, 25, 24), at(row, 4))) << "D" << row;
    }
}

TEST_F(CadDefault, TextListsHoldFontFilesAndNumbersAndTheSetsPickFromThem) {
    struct TextList {
        int column;
        int count;
        int setRow;  // the row of the sets this list serves
        int setColumns[2];
    };
    const TextList lists[] = {{6, 7, 4, {8, 10}},  {7, 7, 4, {9, 11}},  {8, 8, 5, {8, 10}},
                              {9, 8, 5, {9, 11}},  {10, 4, 6, {8, 10}}, {11, 4, 6, {9, 11}}};
    for (const TextList& l : lists) {
        SCOPED_TRACE("list column " + std::to_string(l.column));
        const std::vector<Variant> items = block(l.column, 12, l.count);
        for (const Variant& item : items) {
            if (l.setRow == 4) {
                ASSERT_TRUE(item.isString()) << show(item);
                const std::string& f = item.stringValue();
                const std::string ext = f.size() > 4 ? f.substr(f.size() - 4) : "";
                EXPECT_TRUE(ext == ".ttf" || ext == ".shx") << f;
            } else {
                EXPECT_TRUE(item.isNumber()) << show(item);
            }
        }
        for (int c : l.setColumns) EXPECT_TRUE(contains(items, at(l.setRow, c))) << "set column " << c;
    }
}

TEST_F(CadDefault, EveryDimensionListIsContiguousFromRowThreeAndHoldsItsValues) {
    int lists = 0;
    for (const GridCell& g : gridCells()) {
        if (!g.combo) continue;
        ++lists;
        SCOPED_TRACE(g.control);
        const int column = listColumn(g.control);
        ASSERT_NE(column, 0) << "no list column names it";
        const std::vector<Variant> items = list(column);
        ASSERT_FALSE(items.empty());
        for (std::size_t i = 0; i < items.size(); ++i) EXPECT_FALSE(items[i].isEmpty()) << "row " << i + 3;
        EXPECT_TRUE(contains(items, at(g.row, kFactoryColumn + g.gridColumn)))
            << "factory " << show(at(g.row, kFactoryColumn + g.gridColumn));
        EXPECT_TRUE(contains(items, at(g.row, kUserColumn + g.gridColumn)))
            << "user " << show(at(g.row, kUserColumn + g.gridColumn));
    }
    EXPECT_EQ(lists, 41);
}

// The cells that belong to no control stay empty: the fourth column's rows 9
// and 10 (the text style's name and height come from the text-style page)
// and the unused rows between the layer sets.
TEST_F(CadDefault, CellsOfNoControlStayEmpty) {
    for (int base : {kUserColumn, kFactoryColumn})
        for (int row : {9, 10}) EXPECT_TRUE(at(row, base + 3).isEmpty()) << "row " << row;
    for (int row = 10; row <= 11; ++row)
        for (int column = 1; column <= 4; ++column) EXPECT_TRUE(at(row, column).isEmpty());
}

}  // namespace
}  // namespace kb::mem
