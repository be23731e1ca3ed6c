// The block sizes of the dimension-style grid and the dimension-style column
// of "FormData", run in this process against the in-memory host (no library
// is loaded, so no page handler runs): whatever the sizes hold beforehand,
// column J keeps its fixed rows.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "exports/entry_abi.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/forms.h"
#include "mem/pagedef.h"
#include "persist/dim_style_counts.h"
#include "persist/form_data.h"
#include "persist/formdata_map.h"

// Both entries are called directly with no arguments array when none is needed. KbStartUp takes
// the workbook as its single argument.
extern "C" void KbStartUp(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
extern "C" void KbRelease(kb::Variant* args, std::int32_t nargs, kb::Variant* result);

namespace kb::persist_test {
namespace {

using Counts = std::array<std::int16_t, 8>;

// These are the sizes SetDimStyCounts writes. The save and load below also leave them at these
// values.
const Counts kGridCounts = {4, 14, 14, 6, 9, 11, 8, 10};

// The pointers follow the order of Counts, so index i of both names the same global: each grid
// column's text count, then its combo count.
std::array<std::int16_t*, 8> countVariables() {
    return {&gDimStyleFirstColumnTextCount,  &gDimStyleFirstColumnComboCount, &gDimStyleSecondColumnTextCount,
            &gDimStyleSecondColumnComboCount, &gDimStyleThirdColumnTextCount,  &gDimStyleThirdColumnComboCount,
            &gDimStyleFourthColumnTextCount,  &gDimStyleFourthColumnComboCount};
}
Counts counts() {
    Counts out{};
    auto vars = countVariables();
    for (std::size_t i = 0; i < vars.size(); ++i) out[i] = *vars[i];
    return out;
}
void setCounts(const Counts& c) {
    auto vars = countVariables();
    for (std::size_t i = 0; i < vars.size(); ++i) *vars[i] = c[i];
}

class DimStyleColumn : public ::testing::Test {
protected:
    // app_ takes user_, which is declared first and so already built. FormData must exist before
    // startUp runs.
    DimStyleColumn() : app_(user_) {
        wb_ = &app_.adopt(std::make_unique<mem::MemWorkbook>(app_, app_.bus(), "", "Book.xlsm"), true);
        wb_->addSheet("Main");
        sheet_ = &wb_->addSheet("FormData");
        app_.setPages(mem::loadPageFolder(KB_SOURCE_DIR "/workbook/pages"));
        startUp();
    }
    // Release clears the size globals, so no test inherits another's sizes.
    ~DimStyleColumn() override { KbRelease(nullptr, 0, nullptr); }

    void startUp() {
        Variant wb(static_cast<Object*>(wb_));
        KbStartUp(&wb, 1, nullptr);
    }
    mem::MemControl& control(const MapCell& c) { return app_.memUserForms().memForm(c.page).memControl(c.control); }
    Variant cell(const std::string& a) { return sheet_->range(a)->value(); }

    mem::ScriptedUser user_;
    mem::MemApplication app_;
    mem::MemWorkbook* wb_ = nullptr;
    mem::MemSheet* sheet_ = nullptr;
};

TEST_F(DimStyleColumn, SetDimStyCountsSetsTheGridSizesAndReleaseClearsThem) {
    setCounts({0, 0, 0, 0, 0, 0, 0, 0});
    SetDimStyCounts();
    EXPECT_EQ(counts(), kGridCounts);
    EXPECT_FALSE(app_.screenUpdating());
    KbRelease(nullptr, 0, nullptr);
    EXPECT_EQ(counts(), (Counts{0, 0, 0, 0, 0, 0, 0, 0}));
    // Starting up again returns the program to the started state that the destructor's KbRelease
    // follows.
    startUp();
}

// Sizes left at 0 (no walk yet), shrunk or grown: neither the save nor the
// load moves a cell, and nothing reaches J78.
TEST_F(DimStyleColumn, ColumnJKeepsItsRowsWhateverTheSizesHeld) {
    const std::array<Counts, 3> disturbed = {Counts{0, 0, 0, 0, 0, 0, 0, 0}, Counts{1, 2, 3, 4, 5, 6, 7, 8},
                                             Counts{20, 20, 20, 20, 20, 20, 20, 20}};
    const auto cells = mapColumn('J', "fmDimSet");
    // The map gives column J exactly 77 rows, J1 through J77.
    ASSERT_EQ(cells.size(), 77u);
    for (const Counts& before : disturbed) {
        SCOPED_TRACE(::testing::PrintToString(before));
        // setInitialValue arranges each control without raising its handlers. Each cell's expected
        // text names its own address, so a shifted row shows.
        for (const MapCell& c : cells) control(c).setInitialValue(Variant(std::string("saved ") + c.cell));
        setCounts(before);
        persist::DataSaveDimSet();
        for (const MapCell& c : cells)
            EXPECT_EQ(cell(c.cell).stringValue(), std::string("saved ") + c.cell) << c.control;
        EXPECT_TRUE(cell("J78").isEmpty());
        EXPECT_EQ(counts(), kGridCounts);

        for (const MapCell& c : cells) sheet_->range(c.cell)->setValue(Variant(std::string("loaded ") + c.cell));
        setCounts(before);
        // The sizes are disturbed again before the load, so it is tested on its own rather than
        // after the save's reset.
        persist::DataLoadDimSet();
        for (const MapCell& c : cells) EXPECT_EQ(control(c).text(), std::string("loaded ") + c.cell) << c.cell;
    }
}

}  // namespace
}  // namespace kb::persist_test
