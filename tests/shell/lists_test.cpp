// The drop-down lists: the fixed lists, the lists read from "CAD_Default"
// and a second fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/convert.h"
#include "fixtures/shell/default_book.h"
#include "shell/lists.h"
#include "engine/publics.h"
#include "shell/resets.h"

namespace kb {
namespace {

using shelltest::DefaultBookInProcess;
using shelltest::DefaultBookSession;
using Items = std::vector<std::string>;

const Items kBarCounts{"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
const Items kBarDiameters{"12", "16", "20", "25", "32"};
const Items kGrades{"415", "500", "550"};

struct FixedList {
    const char* page;
    const char* list;
    Items items;
};

// Every list of fixed values with its items.
const std::vector<FixedList>& fixedLists() {
    static const std::vector<FixedList> lists = {
        {"fmDesOpt", "cmbPedNum", {"Eco"}},
        {"fmDimInp", "cmbTopNumLX", kBarCounts},
        {"fmDimInp", "cmbTopDiaLX", kBarDiameters},
        {"fmDimInp", "cmbBotNumLX", kBarCounts},
        {"fmDimInp", "cmbBotDiaLX", kBarDiameters},
        {"fmDimInp", "cmbTopNumLZ", kBarCounts},
        {"fmDimInp", "cmbTopDiaLZ", kBarDiameters},
        {"fmDimInp", "cmbBotNumLZ", kBarCounts},
        {"fmDimInp", "cmbBotDiaLZ", kBarDiameters},
        {"fmMat", "cmbFy", kGrades},
        {"fmMat", "cmbMinDia", kBarDiameters},
        {"fmMat", "cmbTieFy", kGrades},
        {"fmMat", "cmbTieMinDia", {"8", "10", "12", "16"}},
        {"fmMat", "cmbFooBarDia", {"10", "12", "16", "20", "25", "32", "40"}},
        {"fmMat", "cmbFcu", {"20", "25", "30", "35", "40"}},
        {"fmMat", "cmbPedTyp", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    };
    return lists;
}

struct SheetList {
    const char* page;
    const char* list;
    int count;
};

// The layer and text-style lists with their item counts.
std::vector<SheetList> sheetLists() {
    std::vector<SheetList> out;
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const char* prefix : {"cmbLayColCod", "cmbLayLinTyp", "cmbLayLinWei"})
            for (int i = 1; i <= 7; ++i) n.push_back(prefix + std::to_string(i));
        return n;
    }();
    for (int i = 0; i < 21; ++i) out.push_back({"fmLaySet", names[i].c_str(), i < 7 ? 255 : i < 14 ? 7 : 24});
    for (const SheetList& t : {SheetList{"fmTexSet", "cmbAllTexFon", 7}, SheetList{"fmTexSet", "cmbTitTexFon", 7},
                               SheetList{"fmTexSet", "cmbAllTexHei", 8}, SheetList{"fmTexSet", "cmbTitTexHei", 8},
                               SheetList{"fmTexSet", "cmbAllTexAng", 4}, SheetList{"fmTexSet", "cmbTitTexAng", 4}})
        out.push_back(t);
    return out;
}

// The items a dimension-style list gets: its column of the sheet from row 3
// to the last filled cell, as texts.
Items columnItems(mem::MemSheet& sheet, int column) {
    int last = 0;
    for (const auto& [key, cell] : sheet.content().cells)
        if (key.second == column && !cell.value.isEmpty()) last = key.first;
    Items out;
    for (int r = 3; r <= last; ++r) out.push_back(sheet.cells(r, column)->text());
    return out;
}

struct DimList {
    std::string combo;
    int column;
};

// The dimension-style lists as the sheet names them: row 2 of each list
// column holds the name of its combo box.
std::vector<DimList> dimLists(mem::MemSheet& sheet) {
    std::vector<DimList> out;
    for (const auto& [key, cell] : sheet.content().cells)
        if (key.first == 2 && cell.value.isString() && cell.value.stringValue().rfind("cmbDimSty", 0) == 0)
            out.push_back({cell.value.stringValue(), key.second});
    return out;
}

Items repeated(const Items& items) {
    Items out = items;
    out.insert(out.end(), items.begin(), items.end());
    return out;
}

// ---- through the deliverable --------------------------------------------------------

TEST(DropDownLists, EveryListGetsItsItemsAndTheSecondFillDoublesOnlyTheAppendedOnes) {
    DefaultBookSession s;
    s.call("LoadAllForms");
    s.call("FillAllCombos");

    for (const FixedList& f : fixedLists()) EXPECT_EQ(s.items(f.page, f.list), f.items) << f.list;
    for (const SheetList& l : sheetLists())
        EXPECT_EQ(s.control(l.page, l.list).listCount(), l.count) << l.list;
    EXPECT_EQ(s.items("fmLaySet", "cmbLayColCod4")[254], "255");
    EXPECT_EQ(s.items("fmLaySet", "cmbLayLinWei7").back(), "211");
    EXPECT_EQ(s.items("fmTexSet", "cmbTitTexHei").front(), "1.8");
    mem::MemSheet& cad = s.sheet("CAD_Default");
    const std::vector<DimList> dims = dimLists(cad);
    ASSERT_EQ(dims.size(), 41u);
    for (const DimList& d : dims) {
        const Items want = columnItems(cad, d.column);
        EXPECT_FALSE(want.empty()) << d.combo;
        EXPECT_EQ(s.items("fmDimSet", d.combo), want) << d.combo;
    }
    EXPECT_EQ(s.control("fmMat", "cmbLis").listCount(), 7);
    const std::int32_t forceUnits = s.sheetControl("Support Reactions", "cmbForceUnit").listCount();
    const std::int32_t momentUnits = s.sheetControl("Support Reactions", "cmbMomentUnit").listCount();
    EXPECT_GT(forceUnits, 0);
    EXPECT_GT(momentUnits, 0);
    EXPECT_EQ(s.swallowed(), "");

    // The fixed, layer and text-style lists are appended to; the rest are
    // rebuilt.
    s.call("FillAllCombos");
    for (const FixedList& f : fixedLists()) EXPECT_EQ(s.items(f.page, f.list), repeated(f.items)) << f.list;
    for (const SheetList& l : sheetLists())
        EXPECT_EQ(s.control(l.page, l.list).listCount(), 2 * l.count) << l.list;
    for (const DimList& d : dims)
        EXPECT_EQ(s.items("fmDimSet", d.combo), columnItems(cad, d.column)) << d.combo;
    EXPECT_EQ(s.control("fmMat", "cmbLis").listCount(), 7);
    EXPECT_EQ(s.sheetControl("Support Reactions", "cmbForceUnit").listCount(), forceUnits);
    EXPECT_EQ(s.sheetControl("Support Reactions", "cmbMomentUnit").listCount(), momentUnits);
}

// The pages are reached through their default instances: a fill on a
// workbook with no page loaded loads the pages it fills.
TEST(DropDownLists, PagesThatAreNotLoadedAreLoadedByTheFill) {
    DefaultBookSession s;
    ASSERT_EQ(s.app().userForms().count(), 0);
    s.call("FillAllCombos");
    for (const char* page : {"fmDesCod", "fmDesOpt", "fmDimInp", "fmMat", "fmLaySet", "fmTexSet", "fmDimSet"})
        EXPECT_TRUE(s.loaded(page)) << page;
    EXPECT_EQ(s.items("fmMat", "cmbFcu").back(), "40");
}

// Items are only added: the values the boxes hold stay, on a restore start
// and on a fresh one alike.
TEST(DropDownLists, NoBoxChangesItsValue) {
    DefaultBookSession s;
    s.call("LoadAllForms");
    s.control("fmMat", "cmbFy").setValue(Variant("500"));
    s.control("fmDimSet", "cmbDimStyFirCol2").setValue(Variant("_DOT"));
    s.control("fmLaySet", "cmbLayColCod1").setValue(Variant(""));
    s.forget();
    s.call("FillAllCombos");
    EXPECT_EQ(s.control("fmMat", "cmbFy").text(), "500");
    EXPECT_EQ(s.control("fmMat", "cmbFy").listIndex(), 1);
    EXPECT_EQ(s.control("fmDimSet", "cmbDimStyFirCol2").text(), "_DOT");
    EXPECT_EQ(s.control("fmLaySet", "cmbLayColCod1").text(), "");
    for (const std::string& e : s.events())
        EXPECT_EQ(e.find("_Change"), std::string::npos) << e << " raised by the fill";
}

// The dimension-style lists run from row 3 to each column's last filled
// cell, whatever lies between; a column with nothing below row 2 gives an
// empty list, emptied all the same.
TEST(DropDownLists, DimensionListsFollowTheirColumns) {
    DefaultBookSession s;
    mem::SheetContent& cad = s.sheet("CAD_Default").content();
    auto setColumn = [&](int column, const std::vector<Variant>& fromRow3) {
        for (int r = 3; r <= 40; ++r) cad.cells.erase({r, column});
        for (std::size_t i = 0; i < fromRow3.size(); ++i)
            if (!fromRow3[i].isEmpty()) cad.cells[{static_cast<int>(i) + 3, column}] = mem::Cell{fromRow3[i], nullptr};
    };
    // AG (cmbDimStyFirCol1): five values; AF and AL beside it are not read.
    setColumn(33, {Variant(0.0), Variant(1.0), Variant(2.0), Variant(3.0), Variant(4.0)});
    cad.cells[{12, 32}] = mem::Cell{Variant("beside"), nullptr};
    cad.cells[{12, 38}] = mem::Cell{Variant("beside"), nullptr};
    // AH (cmbDimStyFirCol2): a blank in the middle.
    setColumn(34, {Variant("_DOT"), Variant(), Variant("_OPEN")});
    // AI (cmbDimStyFirCol3): nothing below its heading.
    setColumn(35, {});
    // AJ (cmbDimStyFirCol4): not even a heading.
    setColumn(36, {});
    cad.cells.erase({2, 36});

    s.call("LoadAllForms");
    for (const char* list : {"cmbDimStyFirCol3", "cmbDimStyFirCol4"})
        s.control("fmDimSet", list).addItem(Variant("left over"));
    s.call("FillAllCombos");

    EXPECT_EQ(s.items("fmDimSet", "cmbDimStyFirCol1"), (Items{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(s.items("fmDimSet", "cmbDimStyFirCol2"), (Items{"_DOT", "", "_OPEN"}));
    EXPECT_EQ(s.items("fmDimSet", "cmbDimStyFirCol3"), Items{});
    EXPECT_EQ(s.items("fmDimSet", "cmbDimStyFirCol4"), Items{});
    EXPECT_EQ(s.swallowed(), "");
}

// The layer and text-style blocks have a fixed size: blank cells give empty
// items, and cells below the block give none.
TEST(DropDownLists, LayerAndTextBlocksKeepTheirSizeWhateverTheCellsHold) {
    DefaultBookSession s;
    mem::SheetContent& cad = s.sheet("CAD_Default").content();
    cad.cells.erase({30, 2});                                  // B30, the sixth colour
    cad.cells.erase({14, 6});                                  // F14, the third general font
    cad.cells[{280, 2}] = mem::Cell{Variant(256.0), nullptr};  // below the colours
    cad.cells[{16, 10}] = mem::Cell{Variant(20.0), nullptr};   // below the angles
    s.call("FillAllCombos");

    const Items colours = s.items("fmLaySet", "cmbLayColCod7");
    ASSERT_EQ(colours.size(), 255u);
    EXPECT_EQ(colours[5], "");
    EXPECT_EQ(colours[254], "255");
    const Items fonts = s.items("fmTexSet", "cmbAllTexFon");
    ASSERT_EQ(fonts.size(), 7u);
    EXPECT_EQ(fonts[2], "");
    EXPECT_EQ(s.items("fmTexSet", "cmbAllTexAng"), (Items{"0", "5", "10", "15"}));
}

// A layer list the page lacks loses its items; they go to no other list.
TEST(DropDownLists, AMissingLayerListLosesItsItemsOnly) {
    DefaultBookSession s;
    std::string page = "form fmLaySet\n  width: 300\n  height: 200\n";
    for (int i = 1; i <= 7; ++i)
        for (const char* prefix : {"cmbLayColCod", "cmbLayLinTyp", "cmbLayLinWei"})
            if (!(i == 3 && std::string(prefix) == "cmbLayColCod"))
                page += std::string("  combobox ") + prefix + std::to_string(i) + "\n";
    s.dropPage("fmLaySet");
    s.addPage(page);
    s.call("FillAllCombos");
    for (int i : {1, 2, 4, 7}) EXPECT_EQ(s.control("fmLaySet", "cmbLayColCod" + std::to_string(i)).listCount(), 255) << i;
    EXPECT_EQ(s.control("fmLaySet", "cmbLayLinTyp3").listCount(), 7);
}

// The lists come from the program's own workbook, whatever workbook the
// user has made active.
TEST(DropDownLists, TheDrawingDefaultsOfTheProgramsWorkbookAreRead) {
    DefaultBookSession s;
    host::Workbook& other = s.app().openWorkbook(shelltest::defaultBookPath(), true);
    ASSERT_EQ(s.app().activeWorkbook(), &other);
    auto& otherCad = dynamic_cast<mem::MemSheet&>(other.sheet("CAD_Default")).content();
    for (int r = 25; r <= 279; ++r) otherCad.cells[{r, 2}] = mem::Cell{Variant("other"), nullptr};
    otherCad.cells[{3, 33}] = mem::Cell{Variant("other"), nullptr};

    s.call("FillAllCombos");
    EXPECT_EQ(s.items("fmLaySet", "cmbLayColCod1").front(), "1");
    EXPECT_EQ(s.items("fmDimSet", "cmbDimStyFirCol1"), columnItems(s.sheet("CAD_Default"), 33));
}

// ---- in process: the shared variables -------------------------------------------------

TEST(DropDownListsInProcess, TheSharedVariablesAfterAFill) {
    DefaultBookInProcess s;
    s.control("fmDesCod", "optDesCodEU").setValue(Variant(true));
    gDesignCode = 1;
    shell::FillAllCombos();
    EXPECT_EQ(gDesignCode, 3);
    ASSERT_NE(gWorksheet, nullptr);
    EXPECT_EQ(gWorksheet->name(), "CAD_Default");
    ASSERT_NE(gControl, nullptr);
    EXPECT_EQ(gControl->name(), "cmbLayLinWei7");
    EXPECT_EQ(CStr(gControlValue), "211");

    // With no code chosen the code stays and the lists are filled all the
    // same.
    s.control("fmDesCod", "optDesCodEU").setValue(Variant(false));
    gDesignCode = 2;
    shell::ClearComboBoxes();
    shell::FillAllCombos();
    EXPECT_EQ(gDesignCode, 2);
    EXPECT_EQ(s.control("fmMat", "cmbPedTyp").listCount(), 10);
}

// Without "CAD_Default" the fixed lists are filled and the sheet lists get
// nothing, from that sheet or any other; no message is shown.
TEST(DropDownListsInProcess, AMissingDrawingDefaultsSheetLeavesTheSheetListsEmpty) {
    DefaultBookInProcess s;
    s.app().setDisplayAlerts(false);
    s.sheet("CAD_Default").remove();
    host::Sheet& reactions = s.sheet("Support Reactions");
    gWorksheet = &reactions;
    gControlValue = Variant("carried");

    shell::FillAllCombos();
    EXPECT_EQ(s.items("fmMat", "cmbFcu").back(), "40");
    for (const SheetList& l : sheetLists()) EXPECT_EQ(s.control(l.page, l.list).listCount(), 0) << l.list;
    for (const shell::DimListColumn& d : shell::kDimListColumns)
        EXPECT_EQ(s.control("fmDimSet", d.combo).listCount(), 0) << d.combo;
    EXPECT_EQ(gWorksheet, &reactions);
    EXPECT_TRUE(s.user().boxes().empty());
}

}  // namespace
}  // namespace kb
