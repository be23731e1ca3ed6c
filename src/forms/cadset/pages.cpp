#include "forms/cadset/pages.h"

#include <string>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "dxf/layer_check.h"
#include "engine/defaults_sheet.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "forms/cadset/dxf_safety.h"
#include "forms/cadset/texts.h"
#include "forms/page_frame.h"
#include "persist/dim_style_counts.h"
#include "shell/navigation.h"
#include "shell/pages.h"
#include "shell/readers.h"

namespace kb::forms::cadset {

namespace {

constexpr const char* kDefaultsSheetName = "CAD_Default";
constexpr int kLayers = 7;

std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

// ---- the fields and their cells ------------------------------------------------------

// A field of a page and its cell in the user set; the factory set lies
// `factoryShift` columns or rows further on.
struct FieldCell {
    std::string control;
    std::int32_t row;
    std::int32_t column;
};

enum class DefaultsSet { User, Factory };

const char* const kLayerStems[] = {"txtLayNam", "cmbLayColCod", "cmbLayLinTyp", "cmbLayLinWei"};

// Layer i in row i + 2 (user) or i + 13 (factory), columns A to D.
std::vector<FieldCell> layerCells(DefaultsSet set) {
    std::vector<FieldCell> out;
    const std::int32_t first = set == DefaultsSet::User ? 3 : 14;
    for (int i = 1; i <= kLayers; ++i)
        for (std::int32_t c = 0; c < 4; ++c) out.push_back({numbered(kLayerStems[c], i), first + i - 1, c + 1});
    return out;
}

const char* const kGeneralStyle[] = {"txtAllTexNam", "cmbAllTexFon", "cmbAllTexHei", "cmbAllTexAng"};
const char* const kTitleStyle[] = {"txtTitTexNam", "cmbTitTexFon", "cmbTitTexHei", "cmbTitTexAng"};

// Rows 3 to 6; the general style in H (user) or J (factory), the title
// style in I or K.
std::vector<FieldCell> textCells(DefaultsSet set) {
    std::vector<FieldCell> out;
    const std::int32_t general = set == DefaultsSet::User ? 8 : 10;
    for (std::int32_t r = 0; r < 4; ++r) out.push_back({kGeneralStyle[r], 3 + r, general});
    for (std::int32_t r = 0; r < 4; ++r) out.push_back({kTitleStyle[r], 3 + r, general + 1});
    return out;
}

// The grid controls in grid order, with the cells of one set: grid column
// k in sheet column 12 + k (user) or 16 + k (factory); a column's text box
// i in row i + 2, its combo box i below the text boxes.  The page's own
// walks leave out the last two text boxes of the fourth column, which the
// text-style page fills.  Calls SetDimStyCounts first.
std::vector<FieldCell> gridCells(DefaultsSet set, bool pageWalk) {
    SetDimStyCounts();
    std::vector<FieldCell> out;
    const auto blocks = DimStyleBlocks();
    const std::int32_t base = set == DefaultsSet::User ? 12 : 16;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const DimStyleBlock& block = blocks[b];
        const std::int32_t texts = block.combo ? blocks[b - 1].count : 0;
        int count = block.count;
        if (pageWalk && !block.combo && block.column == 4) count -= 2;
        for (int i = 1; i <= count; ++i) out.push_back({numbered(block.prefix, i), i + texts + 2, base + block.column});
    }
    return out;
}

// The style name in M2 (user) or Q2 (factory), then the grid.
std::vector<FieldCell> dimCells(DefaultsSet set) {
    std::vector<FieldCell> out{{"txtDimSty", 2, set == DefaultsSet::User ? 13 : 17}};
    for (FieldCell& c : gridCells(set, true)) out.push_back(std::move(c));
    return out;
}

// "CAD_Default" of the program's own workbook, looked up afresh and kept in
// gDefaultsSheet; nullptr when the workbook has none.
host::Sheet* defaultsSheet(Resume& r) {
    host::Sheet* sheet = nullptr;
    r.set(kDefaultsSheetName, sheet, [] { return &engine::programWorkbook().sheet(kDefaultsSheetName); });
    gDefaultsSheet = sheet;
    return sheet;
}

void loadCells(const char* procedure, host::UserForm& page, const std::vector<FieldCell>& cells) {
    PageProc p(procedure, page);
    host::Sheet* sheet = defaultsSheet(p.r);
    if (sheet == nullptr) return;
    for (const FieldCell& c : cells)
        p.r.step(c.control.c_str(), [&] { page.control(c.control).setValue(sheet->cells(c.row, c.column)->value()); });
}

void saveCells(const char* procedure, host::UserForm& page, const std::vector<FieldCell>& cells) {
    PageProc p(procedure, page);
    host::Sheet* sheet = defaultsSheet(p.r);
    if (sheet == nullptr) return;
    for (const FieldCell& c : cells)
        p.r.step(c.control.c_str(), [&] { sheet->cells(c.row, c.column)->setValue(page.control(c.control).value()); });
}

void clearFields(const char* procedure, host::UserForm& page, const std::vector<FieldCell>& cells) {
    PageProc p(procedure, page);
    for (const FieldCell& c : cells) p.own.empty(c.control.c_str());
}

// ---- the checks ------------------------------------------------------------------------

// A field the check reads; a table name keeps to the stricter rule.
struct Field {
    std::string control;
    bool tableName = false;
};

// A group of fields with the message shown when one fails.
struct Group {
    std::vector<Field> fields;
    const char* message;
    bool information = false;  // the information style, else the warning style
};

// The first group with a failing field: empty (when emptiness counts) or
// holding what the DXF file cannot carry.  A group whose fields cannot be
// read fails.
const Group* firstFailing(Resume& r, host::UserForm& page, const std::vector<Group>& groups, bool emptyFails) {
    for (const Group& g : groups) {
        const bool fails = r.test(g.message, [&] {
            bool failing = false;
            for (const Field& f : g.fields) {
                const std::string text = CStr(page.control(f.control).value());
                const bool safe = f.tableName ? DxfSafeName(text) : DxfSafeValue(text);
                failing = failing || (emptyFails && text.empty()) || !safe;
            }
            return failing;
        });
        if (fails) return &g;
    }
    return nullptr;
}

std::vector<Group> layerGroups() {
    const char* const messages[] = {kLayerNameInvalid, kColourInvalid, kLinetypeInvalid, kLineweightInvalid};
    std::vector<Group> out;
    for (int c = 0; c < 4; ++c) {
        Group g{{}, messages[c]};
        // Layer names and linetypes name tables of the file.
        for (int i = 1; i <= kLayers; ++i) g.fields.push_back({numbered(kLayerStems[c], i), c == 0 || c == 2});
        out.push_back(std::move(g));
    }
    return out;
}

std::vector<Group> textGroups() {
    auto style = [](const char* const (&names)[4], const char* message) {
        Group g{{}, message};
        for (int i = 0; i < 4; ++i) g.fields.push_back({names[i], i == 0});
        return g;
    };
    return {style(kGeneralStyle, kDimensionTextInvalid), style(kTitleStyle, kTitleTextInvalid)};
}

// The name, then each block of the grid (all 76 controls).
std::vector<Group> dimGroups() {
    const char* const messages[] = {kFirstColumnEntry,  kFirstColumnList,  kSecondColumnEntry, kSecondColumnList,
                                    kThirdColumnEntry,  kThirdColumnList,  kFourthColumnEntry, kFourthColumnList};
    std::vector<Group> out{{{{"txtDimSty", true}}, kDimStyleNameInvalid, true}};
    SetDimStyCounts();
    const auto blocks = DimStyleBlocks();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        Group g{{}, messages[b]};
        for (int i = 1; i <= blocks[b].count; ++i) g.fields.push_back({numbered(blocks[b].prefix, i)});
        out.push_back(std::move(g));
    }
    return out;
}

void validate(const char* procedure, host::UserForm& page, const std::vector<Group>& groups) {
    Validation p(procedure, page);
    const Group* g = firstFailing(p.r, page, groups, true);
    if (g == nullptr) return;
    p.r.set("gMessageStyle", gMessageStyle,
            [&] { return CStr(g->information ? gMessageInformation : gMessageWarning); });
    FailFocusNext(p, g->message, Variant(gMessageStyle));
}

// ---- the layer page ---------------------------------------------------------------------
void laySetClear(host::UserForm& p) { clearFields("fmLaySet.cmdCle_Click", p, layerCells(DefaultsSet::User)); }
void laySetLoadUser(host::UserForm& p) { loadCells("fmLaySet.cmdDef_Click", p, layerCells(DefaultsSet::User)); }
void laySetSaveUser(host::UserForm& p) { saveCells("fmLaySet.cmdDefSav_Click", p, layerCells(DefaultsSet::User)); }
void laySetLoadFactory(host::UserForm& p) { loadCells("fmLaySet.cmdRes_Click", p, layerCells(DefaultsSet::Factory)); }
void laySetTips() { ShowTips("fmLaySet.cmdHel_Click", {LayerTips()}, TipsFlag::Cleared); }
void laySetInpVal(host::UserForm& p) { validate("fmLaySet.InpVal", p, layerGroups()); }
void laySetNext(host::UserForm& p) {
    ValidateAndAdvance("fmLaySet.cmdNex_Click", p, laySetInpVal, shell::kTextStylePage);
}

// ---- the text-style page ----------------------------------------------------------------
void texSetClear(host::UserForm& p) { clearFields("fmTexSet.cmdCle_Click", p, textCells(DefaultsSet::User)); }
void texSetLoadUser(host::UserForm& p) { loadCells("fmTexSet.cmdDef_Click", p, textCells(DefaultsSet::User)); }
void texSetSaveUser(host::UserForm& p) { saveCells("fmTexSet.cmdDefSav_Click", p, textCells(DefaultsSet::User)); }
void texSetLoadFactory(host::UserForm& p) { loadCells("fmTexSet.cmdRes_Click", p, textCells(DefaultsSet::Factory)); }
void texSetTips() { ShowTips("fmTexSet.cmdHel_Click", {TextStyleTips()}, TipsFlag::Cleared); }
void texSetInpVal(host::UserForm& p) { validate("fmTexSet.InpVal", p, textGroups()); }

// The dimension style's text style and text height follow the general
// style; the user cannot edit them there.
void texSetNext(host::UserForm& p) {
    if (!ValidateAndAdvance("fmTexSet.cmdNex_Click", p, texSetInpVal, shell::kDimStylePage)) return;
    Resume r("fmTexSet.cmdNex_Click");
    const struct {
        const char* to;
        const char* from;
    } copies[] = {{"txtDimStyFouCol7", "txtAllTexNam"}, {"txtDimStyFouCol8", "cmbAllTexHei"}};
    for (const auto& c : copies) {
        r.step(c.to, [&] { PageNamed(shell::kDimStylePage).control(c.to).setValue(p.control(c.from).value()); });
        r.step(c.to, [&] { PageNamed(shell::kDimStylePage).control(c.to).setEnabled(false); });
    }
}

// ---- the dimension-style page ------------------------------------------------------------
void dimSetClear(host::UserForm& p) { clearFields("fmDimSet.cmdCle_Click", p, dimCells(DefaultsSet::User)); }
void dimSetLoadUser(host::UserForm& p) { loadCells("fmDimSet.cmdDef_Click", p, dimCells(DefaultsSet::User)); }
void dimSetSaveUser(host::UserForm& p) { saveCells("fmDimSet.cmdDefSav_Click", p, dimCells(DefaultsSet::User)); }
void dimSetLoadFactory(host::UserForm& p) { loadCells("fmDimSet.cmdRes_Click", p, dimCells(DefaultsSet::Factory)); }
void dimSetTips() { ShowTips("fmDimSet.cmdHel_Click", {DimStyleTips1(), DimStyleTips2()}, TipsFlag::Cleared); }
void dimSetInpVal(host::UserForm& p) { validate("fmDimSet.InpVal", p, dimGroups()); }
void dimSetNext(host::UserForm& p) {
    ValidateAndAdvance("fmDimSet.cmdNex_Click", p, dimSetInpVal, shell::kMaterialsPage);
}

}  // namespace

const CadSetPage kLaySetPage{shell::kLayerPage, laySetClear, laySetLoadUser, laySetSaveUser,
                             laySetLoadFactory, laySetTips, laySetInpVal, laySetNext};
const CadSetPage kTexSetPage{shell::kTextStylePage, texSetClear, texSetLoadUser, texSetSaveUser,
                             texSetLoadFactory, texSetTips, texSetInpVal, texSetNext};
const CadSetPage kDimSetPage{shell::kDimStylePage, dimSetClear, dimSetLoadUser, dimSetSaveUser,
                             dimSetLoadFactory, dimSetTips, dimSetInpVal, dimSetNext};

void ChkCADSet() {
    Resume r("ChkCADSet");
    StartCheck(r);

    auto stop = [&](const char* pageName, const char* message, bool information) {
        gErrorFlag = 1;
        shell::HideShowForm(0, pageName);
        host::UserForm* page = nullptr;
        r.set(pageName, page, [&] { return &PageNamed(pageName); });
        MessageFocusNext(page, message, information ? gMessageInformation : gMessageWarning);
        ScreenAndAlertsOn(r);
    };

    // What would break the file, page by page, whether or not the pages'
    // Next has seen it.
    const struct {
        const char* page;
        std::vector<Group> groups;
    } pages[] = {{shell::kLayerPage, layerGroups()},
                 {shell::kTextStylePage, textGroups()},
                 {shell::kDimStylePage, dimGroups()}};
    for (const auto& p : pages) {
        host::UserForm* page = nullptr;
        r.set(p.page, page, [&] { return &PageNamed(p.page); });
        if (page == nullptr) continue;
        if (const Group* g = firstFailing(r, *page, p.groups, false)) return stop(p.page, g->message, g->information);
    }

    // The layers as the drawing's own check judges them (a name, a colour,
    // a lineweight of the set), and a layer's colour from 1 to 255: a
    // layer table entry has no BYBLOCK or BYLAYER colour.
    for (std::int16_t i = 1; i <= kLayers; ++i) {
        std::string name, lineType, lineweight, colour;
        std::int16_t colourNumber = 0, entry = i;
        r.step("GetLaySet", [&] { shell::GetLaySet(entry, name, colourNumber, lineType, lineweight); });
        r.set("colour", colour, [&] {
            return CStr(PageNamed(shell::kLayerPage).control(numbered("cmbLayColCod", i)).value());
        });
        std::string problem = dxf::LayerProblem(i, name, colour, lineweight);
        if (problem.empty() &&
            r.test("colour range", [&] {
                const double c = CDbl(Variant(colour));
                return c < 1 || c > 255;
            }))
            problem = "Drawing settings: layer " + name + " has an invalid colour: " + colour + ".";
        if (!problem.empty()) return stop(shell::kLayerPage, (problem + " " + kLayerSettingsAllowed).c_str(), false);
    }

    // The numbers the drawing multiplies: each must be greater than 0, and
    // from 0.01 to 1000.
    const struct {
        const char* page;
        const char* control;
        const char* message;
        const char* rangeMessage;
        const char* shownPage;
    } numbers[] = {
        {shell::kTextStylePage, "cmbAllTexHei", kDimensionTextHeight, kDimensionTextHeightRange, shell::kTextStylePage},
        {shell::kTextStylePage, "cmbTitTexHei", kTitleTextHeight, kTitleTextHeightRange, shell::kTextStylePage},
        {shell::kDimStylePage, "txtDimStyThiCol7", kOverallScale, kOverallScaleRange, shell::kDimStylePage},
        {shell::kDimStylePage, "txtDimStyFouCol8", kDimensionTextHeightDimtxt, kDimensionTextHeightDimtxtRange,
         shell::kTextStylePage},
    };
    for (const auto& n : numbers) {
        // 0: usable; 1: not a number above 0; 2: above 0 but out of range.
        int verdict = 1;
        r.set(n.control, verdict, [&] {
            const std::string text = CStr(PageNamed(n.page).control(n.control).value());
            if (!isNumericText(text) || !CommasGroupThousands(text)) return 1;
            const double x = CDbl(Variant(text));
            if (!(x > 0)) return 1;
            if (!IsPlainNumber(text) || x < kDrawingNumberMin || x > kDrawingNumberMax) return 2;
            return 0;
        });
        if (verdict != 0) return stop(n.shownPage, verdict == 1 ? n.message : n.rangeMessage, false);
    }
}

}  // namespace kb::forms::cadset
