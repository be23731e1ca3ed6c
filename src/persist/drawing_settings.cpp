// The drawing-settings pages: layers (column H), text styles (column I) and
// the dimension style (column J).  Values only.
#include "persist/columns.h"
#include "persist/dim_style_counts.h"

namespace kb::persist {

// Four blocks of seven: names, colours, linetypes, lineweights.
void copyLaySet(Direction d) {
    ColumnCopy c(procName(d, "DataSaveLaySet", "DataLoadLaySet"), d, 'H');
    c.takePage("fmLaySet");
    c.takeSheet();
    constexpr std::int32_t kLayers = 7;
    std::int32_t last = 0;
    for (const char* prefix : {"txtLayNam", "cmbLayColCod", "cmbLayLinTyp", "cmbLayLinWei"}) {
        for (std::int32_t i = 1; i <= kLayers; ++i) c.cell(last + i, prefix, i);
        last += kLayers;
    }
}

void copyTexSet(Direction d) {
    ColumnCopy c(procName(d, "DataSaveTexSet", "DataLoadTexSet"), d, 'I');
    c.takePage("fmTexSet");
    c.takeSheet();
    std::int32_t row = 1;
    for (const char* name : {"txtAllTexNam", "cmbAllTexFon", "cmbAllTexHei", "cmbAllTexAng", "txtTitTexNam",
                             "cmbTitTexFon", "cmbTitTexHei", "cmbTitTexAng"})
        c.cell(row++, name);
}

// The style name, then the grid in grid order; each block's rows follow the
// block before it, so the counts are set first whatever they held.
void copyDimSet(Direction d) {
    ColumnCopy c(procName(d, "DataSaveDimSet", "DataLoadDimSet"), d, 'J');
    SetDimStyCounts();
    c.takePage("fmDimSet");
    c.takeSheet();
    c.cell(1, "txtDimSty");
    std::int32_t last = 1;
    for (const DimStyleBlock& b : DimStyleBlocks()) {
        for (std::int32_t i = 1; i <= b.count; ++i) c.cell(last + i, b.prefix, i);
        last += b.count;
    }
}

}  // namespace kb::persist
