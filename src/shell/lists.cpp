#include "shell/lists.h"

#include <string>

#include "core/error.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "host/host.h"
#include "shell/codes.h"
#include "shell/pages.h"
#include "shell/reaction_sheet.h"
#include "shell/readers.h"

namespace kb::shell {

const std::array<DimListColumn, 41> kDimListColumns{{
    {"cmbDimStyFirCol1", 33},  {"cmbDimStyFirCol2", 34},  {"cmbDimStyFirCol3", 35},  {"cmbDimStyFirCol4", 36},
    {"cmbDimStyFirCol5", 37},  {"cmbDimStyFirCol6", 39},  {"cmbDimStyFirCol7", 41},  {"cmbDimStyFirCol8", 42},
    {"cmbDimStyFirCol9", 43},  {"cmbDimStyFirCol10", 45}, {"cmbDimStyFirCol11", 47}, {"cmbDimStyFirCol12", 48},
    {"cmbDimStyFirCol13", 49}, {"cmbDimStyFirCol14", 50}, {"cmbDimStySecCol1", 57},  {"cmbDimStySecCol2", 60},
    {"cmbDimStySecCol3", 63},  {"cmbDimStySecCol4", 68},  {"cmbDimStySecCol5", 70},  {"cmbDimStySecCol6", 72},
    {"cmbDimStyThiCol1", 75},  {"cmbDimStyThiCol2", 76},  {"cmbDimStyThiCol3", 77},  {"cmbDimStyThiCol4", 82},
    {"cmbDimStyThiCol5", 84},  {"cmbDimStyThiCol6", 85},  {"cmbDimStyThiCol7", 86},  {"cmbDimStyThiCol8", 87},
    {"cmbDimStyThiCol9", 88},  {"cmbDimStyThiCol10", 89}, {"cmbDimStyThiCol11", 92}, {"cmbDimStyFouCol1", 94},
    {"cmbDimStyFouCol2", 95},  {"cmbDimStyFouCol3", 97},  {"cmbDimStyFouCol4", 98},  {"cmbDimStyFouCol5", 99},
    {"cmbDimStyFouCol6", 101}, {"cmbDimStyFouCol7", 107}, {"cmbDimStyFouCol8", 108}, {"cmbDimStyFouCol9", 109},
    {"cmbDimStyFouCol10", 110},
}};

const std::array<std::int16_t, 5> kBarDiameterSeries{12, 16, 20, 25, 32};
const std::array<std::int16_t, 3> kSteelGradeSeries{415, 500, 550};
const std::array<std::int16_t, 4> kTieDiameterSeries{8, 10, 12, 16};
const std::array<std::int16_t, 7> kFootingDiameterSeries{10, 12, 16, 20, 25, 32, 40};

namespace {

constexpr const char* kCadDefaultSheet = "CAD_Default";

host::Control& pageControl(const char* page, const std::string& control) {
    return engine::hostApp().userForms().form(page).control(control);
}

// The drawing defaults sheet of this fill; nullptr when it could not be
// found, so that no list reads another sheet in its place.
host::Sheet& sheetOf(host::Sheet* cad) {
    if (cad == nullptr) raise(err::ObjectVariableNotSet);
    return *cad;
}

Variant cell(host::Sheet* cad, std::int32_t row, std::int32_t column) {
    return sheetOf(cad).cells(row, column)->value();
}

void append(Resume& r, const char* page, const char* list, const Variant& item) {
    r.step(list, [&] { pageControl(page, list).addItem(item); });
}

// The counts 2 to 12 of a tie-beam face.
void appendBarCounts(Resume& r, const char* list) {
    for (std::int16_t i = 1; i <= 11; ++i) append(r, kDimensionsPage, list, Variant(static_cast<std::int16_t>(i + 1)));
}

template <std::size_t N>
void appendSeries(Resume& r, const char* page, const char* list, const std::array<std::int16_t, N>& series) {
    for (std::int16_t v : series) append(r, page, list, Variant(v));
}

// Layer lists of rows 1 to 7: each list found by its prefix and row number,
// then `count` cells of column `column` from row 25, each carried in
// gControlValue to the list.
void fillLayerColumn(Resume& r, host::Sheet* cad, const char* prefix, std::int32_t column, std::int32_t count) {
    for (std::int16_t i = 1; i <= 7; ++i) {
        const std::string name = prefix + std::to_string(i);
        // A list that is missing loses its items; they go to no other list.
        if (!r.set(prefix, gControl, [&] { return &pageControl(kLayerPage, name); })) continue;
        // A cell that cannot be read adds nothing: the value carried over
        // from the cell before is not repeated.
        for (gLoopIndexJ = 1; gLoopIndexJ <= count; ++gLoopIndexJ)
            if (r.set("cell", gControlValue, [cad, column] { return cell(cad, 24 + gLoopIndexJ, column); }))
                r.step(prefix, [] { gControl->addItem(gControlValue); });
    }
}

void fillFixedLists() {
    Resume r("FillAllCombos");
    append(r, kDesignOptionsPage, "cmbPedNum", Variant("Eco"));
    appendBarCounts(r, "cmbTopNumLX");
    appendSeries(r, kDimensionsPage, "cmbTopDiaLX", kBarDiameterSeries);
    appendBarCounts(r, "cmbBotNumLX");
    appendSeries(r, kDimensionsPage, "cmbBotDiaLX", kBarDiameterSeries);
    appendBarCounts(r, "cmbTopNumLZ");
    appendSeries(r, kDimensionsPage, "cmbTopDiaLZ", kBarDiameterSeries);
    appendBarCounts(r, "cmbBotNumLZ");
    appendSeries(r, kDimensionsPage, "cmbBotDiaLZ", kBarDiameterSeries);

    r.step("CmbLisFill", [] { CmbLisFill(); });

    appendSeries(r, kMaterialsPage, "cmbFy", kSteelGradeSeries);
    appendSeries(r, kMaterialsPage, "cmbMinDia", kBarDiameterSeries);
    appendSeries(r, kMaterialsPage, "cmbTieFy", kSteelGradeSeries);
    appendSeries(r, kMaterialsPage, "cmbTieMinDia", kTieDiameterSeries);
    appendSeries(r, kMaterialsPage, "cmbFooBarDia", kFootingDiameterSeries);
    for (std::int16_t grade = 20; grade <= 40; grade += 5) append(r, kMaterialsPage, "cmbFcu", Variant(grade));
    for (std::int16_t n = 1; n <= 10; ++n) append(r, kMaterialsPage, "cmbPedTyp", Variant(n));
}

void fillLayerLists(host::Sheet* cad) {
    Resume r("FillAllCombos");
    fillLayerColumn(r, cad, "cmbLayColCod", 2, 255);
    fillLayerColumn(r, cad, "cmbLayLinTyp", 3, 7);
    fillLayerColumn(r, cad, "cmbLayLinWei", 4, 24);
}

void fillTextStyleLists(host::Sheet* cad) {
    Resume r("FillAllCombos");
    struct TextList {
        const char* list;
        std::int32_t column;
        std::int32_t count;
    };
    constexpr TextList lists[] = {
        {"cmbAllTexFon", 6, 7}, {"cmbTitTexFon", 7, 7}, {"cmbAllTexHei", 8, 8},
        {"cmbTitTexHei", 9, 8}, {"cmbAllTexAng", 10, 4}, {"cmbTitTexAng", 11, 4},
    };
    for (const TextList& l : lists)
        for (gLoopIndexJ = 1; gLoopIndexJ <= l.count; ++gLoopIndexJ)
            r.step(l.list,
                   [&l, cad] { pageControl(kTextStylePage, l.list).addItem(cell(cad, 11 + gLoopIndexJ, l.column)); });
}

void fillDimStyleLists(host::Sheet* cad) {
    Resume r("FillAllCombos");
    for (const DimListColumn& d : kDimListColumns) {
        const std::int32_t c = d.column;
        r.step(d.combo, [&d] { pageControl(kDimStylePage, d.combo).clearList(); });
        // The last used row: up from the sheet's bottom row.  It is held in
        // 16 bits, so a list reaching past row 32767 cannot be read.
        std::int16_t lastRow = 0;
        r.set("last row", lastRow, [cad, c] {
            const std::int32_t row = sheetOf(cad).cells(host::kMaxRows, c)->end(host::xlUp)->row();
            if (row > 32767) raise(err::Overflow);
            return static_cast<std::int16_t>(row);
        });
        host::RangePtr items;
        r.set("range", items, [cad, c, lastRow] {
            host::Sheet& s = sheetOf(cad);
            return s.range(s.cells(kDimListFirstRow, c), s.cells(lastRow, c));
        });
        for (gLoopIndexJ = 1; gLoopIndexJ <= lastRow - 2; ++gLoopIndexJ)
            r.step(d.combo, [&d, &items] {
                if (!items) raise(err::ObjectVariableNotSet);
                pageControl(kDimStylePage, d.combo).addItem(items->cells(gLoopIndexJ, 1)->value());
            });
    }
}

}  // namespace

void FillAllCombos() {
    Resume r("FillAllCombos");
    r.step("FillUnitCombos", [] { FillUnitCombos(); });
    GetDesCod(gDesignCode);
    fillFixedLists();
    // The sheet of the program's own workbook.  When it cannot be found the
    // sheet lists get nothing from any sheet; gWorksheet keeps what it held.
    host::Sheet* cad = nullptr;
    if (r.set(kCadDefaultSheet, cad, [] { return &engine::programWorkbook().sheet(kCadDefaultSheet); })) gWorksheet = cad;
    fillLayerLists(cad);
    fillTextStyleLists(cad);
    fillDimStyleLists(cad);
}

}  // namespace kb::shell
