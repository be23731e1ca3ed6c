// The drawing-settings pages: their checks (with what would break a DXF
// file), their defaults on "CAD_Default", their tips, and the check of the
// drawing settings before a drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/convert.h"
#include "engine/defaults_sheet.h"
#include "engine/publics.h"
#include "fixtures/efflen/engine_in_process.h"
#include "forms/cadset/dxf_safety.h"

namespace kb {
namespace {

using efflentest::EngineInProcess;
using efflentest::focusOn;

// ---- what a field may hold ------------------------------------------------------------

TEST(CadSetFields, WhatTheDxfFileCanCarry) {
    // Each case holds a text with the answers expected from DxfSafeValue and DxfSafeName. The rows
    // show that both accept empty and all-blank text and non-ASCII letters. Both reject CR, LF,
    // tab and DEL. Only the name check also rejects <, >, colon, bar, semicolon, slash, backquote,
    // equals, backslash and double quote.
    struct Case {
        const char* text;
        bool value, name;
    };
    const Case cases[] = {
        {"P-DIM", true, true},      {"", true, true},          {"   ", true, true},     {"<>", true, false},
        {"P:DIM", true, false},     {"P-DIM\r\n", false, false}, {"A\nB", false, false}, {"tab\there", false, false},
        {"del\x7f", false, false},  {"DASH|DOT", true, false}, {"Dim;Text", true, false}, {"Ped/Dim", true, false},
        {"a`b", true, false},       {"a=b", true, false},       {"a\\b", true, false},   {"a\"b", true, false},
        {"Arial.ttf", true, true},  {"Ünïcode", true, true},
    };
    // SCOPED_TRACE labels any failure with the text under test, so a failing row in the table can
    // be found.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(forms::cadset::DxfSafeValue(c.text), c.value);
        EXPECT_EQ(forms::cadset::DxfSafeName(c.text), c.name);
    }
    // A plain number is one or more digits with at most one dot that has digits on both sides. The
    // rejected texts show what falls outside that form: empty text, a comma, any sign, a leading
    // blank, a leading or trailing dot, an exponent, letters, and a second dot.
    for (const char* plain : {"2.5", "20", "0", "0.0"}) EXPECT_TRUE(forms::cadset::IsPlainNumber(plain)) << plain;
    for (const char* not_plain : {"", "2,5", "-1", " 2", "2.", ".5", "1e3", "abc", "2.5.1", "+2"})
        EXPECT_FALSE(forms::cadset::IsPlainNumber(not_plain)) << not_plain;
}

// ---- the pages' checks -------------------------------------------------------------------

// The three pages filled from the factory set, the dimension style's text
// style and height as the text-style page's Next leaves them, and one page
// shown.
void factoryPages(EngineInProcess& s, const std::string& shown) {
    // Loading the forms, filling the combo lists and setting up the messages happen in this order.
    // The factory reset on each page then puts the factory set into every field.
    s.call("LoadAllForms");
    s.call("FillAllCombos");
    s.call("InitMsg");
    for (const char* page : {"fmLaySet", "fmTexSet", "fmDimSet"}) s.pageCall(page, "cmdRes_Click");
    // The dimension page's text style and height fields receive the same values the text page's
    // factory set holds, "DimText" and "2.5". This lets tests that skip the text page's Next still
    // see a consistent set.
    s.control("fmDimSet", "txtDimStyFouCol7").setValue(Variant("DimText"));
    s.control("fmDimSet", "txtDimStyFouCol8").setValue(Variant("2.5"));
    // HideShowForm with 0 and a page name leaves that page as the one shown. The checks under test
    // act on the page that is visible.
    s.call("HideShowForm", {Variant(std::int16_t{0}), Variant(shown)});
}

// Shorthand for setting a control's value from a C string, used by the case lambdas below.
void put(EngineInProcess& s, const std::string& page, const std::string& control, const char* text) {
    s.control(page, control).setValue(Variant(text));
}

// One row of the Next-button table. The page and the change applied to its factory set lead either
// to one message box or to a pass that moves on to the page named in next.
struct CheckCase {
    const char* page;
    const char* what;
    std::function<void(EngineInProcess&)> change;
    const char* message;  // nullptr: passes
    // The style the box must carry. The table uses 64 for the dimension style name and 48 for
    // every other refusal; it is 0 and unused when the case passes.
    std::int32_t style;
    const char* next;  // the page shown after a pass
};

// The order of cases within a page shows which fault is reported when several are present. A name
// fault is reported before an empty colour. The general text row comes before the title row. The
// dimension style name comes before any grid field. The first column comes before the second.
const CheckCase kCheckCases[] = {
    {"fmLaySet", "cleared, an empty colour in row 1 and an empty name in row 7",
     [](EngineInProcess& s) { s.pageCall("fmLaySet", "cmdCle_Click"); }, "Invalid entry in an input field for layer name!",
     48, nullptr},
    {"fmLaySet", "an empty colour in row 1 and an empty name in row 7",
     [](EngineInProcess& s) {
         put(s, "fmLaySet", "cmbLayColCod1", "");
         put(s, "fmLaySet", "txtLayNam7", "");
     },
     "Invalid entry in an input field for layer name!", 48, nullptr},
    {"fmLaySet", "only cmbLayLinWei4 empty", [](EngineInProcess& s) { put(s, "fmLaySet", "cmbLayLinWei4", ""); },
     "Invalid entry in an input field for line weight!", 48, nullptr},
    {"fmLaySet", "name P:DIM", [](EngineInProcess& s) { put(s, "fmLaySet", "txtLayNam7", "P:DIM"); },
     "Invalid entry in an input field for layer name!", 48, nullptr},
    {"fmLaySet", "name P-DIM and a line break", [](EngineInProcess& s) { put(s, "fmLaySet", "txtLayNam7", "P-DIM\r\n"); },
     "Invalid entry in an input field for layer name!", 48, nullptr},
    {"fmLaySet", "linetype DASH|DOT", [](EngineInProcess& s) { put(s, "fmLaySet", "cmbLayLinTyp2", "DASH|DOT"); },
     "Invalid entry in an input field for line type!", 48, nullptr},
    {"fmLaySet", "a name of blanks, colour 999, a linetype not in the list",
     [](EngineInProcess& s) {
         // Next accepts this case even though the colour and linetype are odd. Next only checks
         // for empty fields and unsafe characters. The colour range is rejected later, by
         // ChkCADSet, in the drawing check table.
         put(s, "fmLaySet", "txtLayNam1", "   ");
         put(s, "fmLaySet", "cmbLayColCod2", "999");
         put(s, "fmLaySet", "cmbLayLinTyp3", "ZIGZAG");
     },
     nullptr, 0, "fmTexSet"},
    {"fmTexSet", "both names empty",
     [](EngineInProcess& s) {
         put(s, "fmTexSet", "txtAllTexNam", "");
         put(s, "fmTexSet", "txtTitTexNam", "");
     },
     "Invalid entry for DIMENSION TEXT!", 48, nullptr},
    {"fmTexSet", "general name Dim;Text", [](EngineInProcess& s) { put(s, "fmTexSet", "txtAllTexNam", "Dim;Text"); },
     "Invalid entry for DIMENSION TEXT!", 48, nullptr},
    {"fmTexSet", "only cmbTitTexAng empty", [](EngineInProcess& s) { put(s, "fmTexSet", "cmbTitTexAng", ""); },
     "Invalid entry for TITLE TEXT!", 48, nullptr},
    {"fmTexSet", "a title font with a line feed", [](EngineInProcess& s) { put(s, "fmTexSet", "cmbTitTexFon", "a\nb"); },
     "Invalid entry for TITLE TEXT!", 48, nullptr},
    {"fmDimSet", "name empty", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimSty", ""); },
     "Dimension style name is invalid.", 64, nullptr},
    {"fmDimSet", "name empty and a grid field empty",
     [](EngineInProcess& s) {
         put(s, "fmDimSet", "txtDimSty", "");
         put(s, "fmDimSet", "txtDimStyFirCol1", "");
     },
     "Dimension style name is invalid.", 64, nullptr},
    {"fmDimSet", "name Ped/Dim", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimSty", "Ped/Dim"); },
     "Dimension style name is invalid.", 64, nullptr},
    {"fmDimSet", "empty cmbDimStyFirCol1 and txtDimStySecCol1",
     [](EngineInProcess& s) {
         put(s, "fmDimSet", "cmbDimStyFirCol1", "");
         put(s, "fmDimSet", "txtDimStySecCol1", "");
     },
     "Invalid selection from a list in first column!", 48, nullptr},
    {"fmDimSet", "txtDimStyFouCol7 empty", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimStyFouCol7", ""); },
     "Invalid entry in an input field in fourth column!", 48, nullptr},
    {"fmDimSet", "DIMPOST <> and a line feed", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimStyThiCol5", "<>\n"); },
     "Invalid entry in an input field in third column!", 48, nullptr},
    {"fmDimSet", "a name of one blank, DIMPOST <>",
     [](EngineInProcess& s) {
         put(s, "fmDimSet", "txtDimSty", " ");
         put(s, "fmDimSet", "txtDimStyThiCol5", "<>");
     },
     nullptr, 0, "fmMat"},
};

// Every case gets a fresh engine, so no visibility, flag or box from one case can leak into the
// next.
TEST(CadSetPages, NextChecksThePage) {
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(std::string(c.page) + ": " + c.what);
        EngineInProcess s;
        factoryPages(s, c.page);
        c.change(s);
        // A refusal shows one box, so one OK answer is queued for it before Next is pressed.
        // Passing cases queue nothing, so any box they show fails the check below.
        if (c.message) s.user().answer(mem::BoxAnswer::OK);
        // The flag starts at 1, so a pass must reset it to 0, and a refusal must leave it at 1.
        gErrorFlag = 1;
        s.pageCall(c.page, "cmdNex_Click");
        // The fake user's check must come back empty for both branches. Queued answers and boxes
        // shown have to agree.
        EXPECT_EQ(s.user().check(), "");
        if (!c.message) {
            EXPECT_EQ(gErrorFlag, 0);
            EXPECT_TRUE(s.user().boxes().empty());
            EXPECT_TRUE(s.page(c.next).visible());
            EXPECT_FALSE(s.page(c.page).visible());
            // After a pass, the only visible workbook sheet may be the one listed here. Every
            // other sheet stays hidden while the pages move on.
            std::vector<std::string> visible;
            for (mem::MemSheet* sh : s.book().sheets())
                if (sh->visible() == host::xlSheetVisible) visible.push_back(sh->name());
            EXPECT_EQ(visible, std::vector<std::string>{"ZIZ Oduvuver"});
            continue;
        }
        // ASSERT rather than EXPECT, since the next lines index boxes()[0] and would read past an
        // empty list.
        ASSERT_EQ(s.user().boxes().size(), 1u);
        EXPECT_EQ(s.user().boxes()[0].prompt, c.message);
        EXPECT_EQ(s.user().boxes()[0].style, c.style);
        EXPECT_EQ(s.user().boxes()[0].title, "Quorvane Technologies");
        EXPECT_EQ(gErrorFlag, 1);
        EXPECT_TRUE(s.page(c.page).visible());
        // On a refusal the page stays up with focus back on its Next button, and no timer is left
        // pending, so nothing fires later.
        EXPECT_EQ(focusOn(s, c.page), "cmdNex");
        EXPECT_TRUE(s.app().pendingTimers().empty());
    }
}

// The text-style page's Next hands its general name and height to the
// dimension-style page, which may not edit them.
TEST(CadSetPages, TheTextStylesNextFillsTheDimensionStylesTextFields) {
    // An all-blank general name passes Next, as DxfSafeName accepts blanks. It is copied to the
    // dimension page unchanged rather than trimmed.
    EngineInProcess s;
    factoryPages(s, "fmTexSet");
    put(s, "fmTexSet", "txtAllTexNam", "   ");
    put(s, "fmTexSet", "cmbAllTexHei", "3.5");
    // The field is enabled first so the final assertions show that Next itself disables both
    // copied fields.
    s.control("fmDimSet", "txtDimStyFouCol7").setEnabled(true);
    s.pageCall("fmTexSet", "cmdNex_Click");
    EXPECT_TRUE(s.page("fmDimSet").visible());
    EXPECT_EQ(s.control("fmDimSet", "txtDimStyFouCol7").text(), "   ");
    EXPECT_EQ(s.control("fmDimSet", "txtDimStyFouCol8").text(), "3.5");
    EXPECT_FALSE(s.control("fmDimSet", "txtDimStyFouCol7").enabled());
    EXPECT_FALSE(s.control("fmDimSet", "txtDimStyFouCol8").enabled());
}

// ---- the defaults on "CAD_Default" -------------------------------------------------------

std::string columnLetters(std::int32_t c) {
    // Turns a 1-based column number into its sheet letters, least significant letter first, each
    // step dividing by 26 after taking one off. For 28: (27 % 26) gives "B", then c becomes 27 /
    // 26 = 1, giving "A", so the result is "AB". For 26: "Z", then c becomes 0. A value of 0 or
    // less gives an empty string.
    std::string out;
    for (; c > 0; c = (c - 1) / 26) out.insert(out.begin(), static_cast<char>('A' + (c - 1) % 26));
    return out;
}

// Every cell of A1:T22 holds its own address.
void markDefaults(EngineInProcess& s) {
    // Writing each cell's own address into A1:T22 lets every later check tell exactly which cell a
    // field was loaded from or saved to. Every cell that the field layouts below use lies inside
    // this block.
    mem::MemSheet& sheet = s.sheet("CAD_Default");
    for (std::int32_t r = 1; r <= 22; ++r)
        for (std::int32_t c = 1; c <= 20; ++c) sheet.cells(r, c)->setValue(Variant(columnLetters(c) + std::to_string(r)));
}

// Reads the same A1:T22 block back as address-to-text pairs, so two snapshots can be compared as
// whole maps.
std::map<std::string, std::string> cellsOf(EngineInProcess& s) {
    std::map<std::string, std::string> out;
    mem::MemSheet& sheet = s.sheet("CAD_Default");
    for (std::int32_t r = 1; r <= 22; ++r)
        for (std::int32_t c = 1; c <= 20; ++c) out[columnLetters(c) + std::to_string(r)] = CStr(sheet.cells(r, c)->value());
    return out;
}

// The fields of each page with their user cells (the factory cell is
// shifted as the layout says).
struct FieldCell {
    // The control name, the address of its user cell, and the address of its factory cell.
    std::string control;
    std::string user, factory;
};

// Layer row i of column stem c maps to user cell (A to D)(i + 2) and factory cell (same letter)(i
// + 13), so the factory set sits 11 rows below the user set. For example, txtLayNam3 goes to A5
// and A16. Seven rows of four fields give 28 entries.
std::vector<FieldCell> layerFields() {
    std::vector<FieldCell> out;
    const char* stems[] = {"txtLayNam", "cmbLayColCod", "cmbLayLinTyp", "cmbLayLinWei"};
    for (int i = 1; i <= 7; ++i)
        for (int c = 0; c < 4; ++c) {
            const std::string col(1, static_cast<char>('A' + c));
            out.push_back({stems[c] + std::to_string(i), col + std::to_string(i + 2), col + std::to_string(i + 13)});
        }
    return out;
}

std::vector<FieldCell> textFields() {
    std::vector<FieldCell> out;
    const char* general[] = {"txtAllTexNam", "cmbAllTexFon", "cmbAllTexHei", "cmbAllTexAng"};
    const char* title[] = {"txtTitTexNam", "cmbTitTexFon", "cmbTitTexHei", "cmbTitTexAng"};
    // General text fields use H3 to H6 as user cells and J3 to J6 as factory cells. Title fields
    // use I3 to I6 and K3 to K6. For example, cmbAllTexFon maps to H4 and J4.
    for (int r = 0; r < 4; ++r) out.push_back({general[r], "H" + std::to_string(3 + r), "J" + std::to_string(3 + r)});
    for (int r = 0; r < 4; ++r) out.push_back({title[r], "I" + std::to_string(3 + r), "K" + std::to_string(3 + r)});
    return out;
}

// The 75 cells of a set, typed out block by block.
std::vector<FieldCell> dimFields() {
    // Each block's fields fill a run of rows in one user column. The factory cell is in the column
    // four letters to the right, so M goes to Q, N to R, O to S, and P to T. The counts 4 + 14 +
    // 14 + 6 + 9 + 11 + 6 + 10 plus the style name give 75.
    std::vector<FieldCell> out{{"txtDimSty", "M2", "Q2"}};
    struct Block {
        const char* prefix;
        int count;
        char user;
        int firstRow;
    };
    // txtDimStyFouCol stops at 6 (P3 to P8), and cmbDimStyFouCol starts at P11. Rows 9 and 10 of P
    // and T belong to no listed field. The text style and height fields 7 and 8 are therefore not
    // in this layout.
    const Block blocks[] = {{"txtDimStyFirCol", 4, 'M', 3},  {"cmbDimStyFirCol", 14, 'M', 7},
                            {"txtDimStySecCol", 14, 'N', 3}, {"cmbDimStySecCol", 6, 'N', 17},
                            {"txtDimStyThiCol", 9, 'O', 3},  {"cmbDimStyThiCol", 11, 'O', 12},
                            {"txtDimStyFouCol", 6, 'P', 3},  {"cmbDimStyFouCol", 10, 'P', 11}};
    for (const Block& b : blocks)
        for (int i = 1; i <= b.count; ++i) {
            const std::string row = std::to_string(b.firstRow + i - 1);
            // Adding 4 to the user column's character gives the factory column. This works only
            // because M to P plus 4 stays within single letters.
            out.push_back({b.prefix + std::to_string(i), std::string(1, b.user) + row,
                           std::string(1, static_cast<char>(b.user + 4)) + row});
        }
    return out;
}

struct PageFields {
    const char* page;
    std::vector<FieldCell> (*fields)();
    // The number of fields the layout must produce, checked before the test relies on the list.
    std::size_t cells;
};
const PageFields kPages[] = {{"fmLaySet", layerFields, 28}, {"fmTexSet", textFields, 8}, {"fmDimSet", dimFields, 75}};

// Loads put each cell's value into its field; the save writes each field's
// value into its user cell and nothing else; no action touches the other
// set, nor P9, P10, T9, T10, nor the dimension style's text fields.
TEST(CadSetDefaults, EachActionCopiesItsOwnCells) {
    // Each page is tested on its own fresh engine, so one page's save cannot feed another page's
    // load.
    for (const PageFields& p : kPages) {
        SCOPED_TRACE(p.page);
        EngineInProcess s;
        s.call("LoadAllForms");
        markDefaults(s);
        // Markers in the dimension page's text style and height fields show, at the end, that no
        // load, save or clear of any page touches them.
        s.control("fmDimSet", "txtDimStyFouCol7").setValue(Variant("style"));
        s.control("fmDimSet", "txtDimStyFouCol8").setValue(Variant("height"));
        const auto before = cellsOf(s);
        const auto fields = p.fields();
        ASSERT_EQ(fields.size(), p.cells);

        // The factory reset must load each field with its factory cell's address. Defaults must
        // then load each field with its user cell's address. Neither load may alter a cell.
        s.pageCall(p.page, "cmdRes_Click");
        for (const FieldCell& f : fields) EXPECT_EQ(CStr(s.control(p.page, f.control).value()), f.factory) << f.control;
        s.pageCall(p.page, "cmdDef_Click");
        for (const FieldCell& f : fields) EXPECT_EQ(CStr(s.control(p.page, f.control).value()), f.user) << f.control;
        EXPECT_EQ(cellsOf(s), before) << "loads change no cell";
        // The first load records the defaults sheet in the global, which the test without the
        // sheet depends on.
        EXPECT_EQ(gDefaultsSheet, &s.sheet("CAD_Default"));

        // Each field gets a distinct new value, so a value saved to the wrong cell shows up in the
        // map comparison.
        for (const FieldCell& f : fields) s.control(p.page, f.control).setValue(Variant("new " + f.control));
        s.pageCall(p.page, "cmdDefSav_Click");
        auto expected = before;
        // Only the user cells may change. The factory cells, the unmapped gaps, and the other
        // pages' cells must equal the first snapshot.
        for (const FieldCell& f : fields) expected[f.user] = "new " + f.control;
        EXPECT_EQ(cellsOf(s), expected);

        // Clear empties only this page's fields and leaves the two copied dimension text fields
        // alone.
        s.pageCall(p.page, "cmdCle_Click");
        for (const FieldCell& f : fields) EXPECT_EQ(s.control(p.page, f.control).text(), "") << f.control;
        EXPECT_EQ(s.control("fmDimSet", "txtDimStyFouCol7").text(), "style");
        EXPECT_EQ(s.control("fmDimSet", "txtDimStyFouCol8").text(), "height");
        // Nothing may have been recorded as swallowed during any of the actions.
        EXPECT_EQ(s.swallowed(), "");
    }
}

// Clear keeps the item lists.
TEST(CadSetDefaults, ClearKeepsTheLists) {
    EngineInProcess s;
    s.call("LoadAllForms");
    s.call("FillAllCombos");
    // The height combo's item count is taken after the lists are filled. Clear must empty the text
    // but keep every list item.
    const std::int32_t items = s.control("fmTexSet", "cmbAllTexHei").listCount();
    ASSERT_GT(items, 0);
    s.pageCall("fmTexSet", "cmdCle_Click");
    EXPECT_EQ(s.control("fmTexSet", "cmbAllTexHei").listCount(), items);
}

// The default workbook's sets.
TEST(CadSetDefaults, TheDefaultWorkbooksSets) {
    // These checks use the real default workbook's contents rather than marked cells. They fix the
    // factory values the other tests rely on, such as "P-BLINDING" in layer row 3.
    EngineInProcess s;
    s.call("LoadAllForms");
    s.call("FillAllCombos");
    s.pageCall("fmLaySet", "cmdRes_Click");
    EXPECT_EQ(s.control("fmLaySet", "txtLayNam1").text(), "P-FOOTING");
    EXPECT_EQ(s.control("fmLaySet", "cmbLayColCod1").text(), "8");
    EXPECT_EQ(s.control("fmLaySet", "cmbLayLinWei7").text(), "13");
    s.control("fmLaySet", "txtLayNam3").setValue(Variant("BLINDING"));
    s.pageCall("fmLaySet", "cmdDefSav_Click");
    // Saving writes the user cell A5 only. The factory cell A16, 11 rows below, keeps
    // "P-BLINDING", so a later reset still restores the factory name.
    EXPECT_EQ(CStr(s.sheet("CAD_Default").range("A5")->value()), "BLINDING");
    EXPECT_EQ(CStr(s.sheet("CAD_Default").range("A16")->value()), "P-BLINDING");
    s.pageCall("fmLaySet", "cmdRes_Click");
    EXPECT_EQ(s.control("fmLaySet", "txtLayNam3").text(), "P-BLINDING");
    s.pageCall("fmLaySet", "cmdDef_Click");
    EXPECT_EQ(s.control("fmLaySet", "txtLayNam3").text(), "BLINDING");

    s.pageCall("fmTexSet", "cmdRes_Click");
    std::vector<std::string> texts;
    for (const FieldCell& f : textFields()) texts.push_back(s.control("fmTexSet", f.control).text());
    // The factory text set: general name, font, height and angle, then the title's four. The
    // dimension page is expected to carry the general name and height.
    EXPECT_EQ(texts, (std::vector<std::string>{"DimText", "Arial.ttf", "2.5", "0", "TitleText", "arialbd.ttf", "5", "0"}));
    // Next only runs its checks when its page is shown, so the text page is made visible before it
    // is pressed.
    s.call("HideShowForm", {Variant(std::int16_t{0}), Variant("fmTexSet")});
    s.pageCall("fmTexSet", "cmdNex_Click");
    EXPECT_EQ(s.control("fmDimSet", "txtDimStyFouCol7").text(), "DimText");
    EXPECT_EQ(s.control("fmDimSet", "txtDimStyFouCol8").text(), "2.5");

    s.pageCall("fmDimSet", "cmdRes_Click");
    EXPECT_EQ(s.control("fmDimSet", "txtDimSty").text(), "PedestalDim");
    EXPECT_EQ(s.control("fmDimSet", "txtDimStyThiCol7").text(), "20");
    EXPECT_EQ(s.control("fmDimSet", "cmbDimStyFouCol10").text(), "8");
    EXPECT_EQ(s.control("fmDimSet", "txtDimStyFouCol7").text(), "DimText");
    EXPECT_EQ(s.control("fmDimSet", "txtDimStyFouCol8").text(), "2.5");
    // The whole factory set passes the page's check.
    s.pageCall("fmDimSet", "InpVal");
    EXPECT_EQ(gErrorFlag, 0);
}

// Empty fields saved give empty cells, and loaded back, fields that Next
// refuses.
TEST(CadSetDefaults, EmptyFieldsSavedComeBackEmpty) {
    // InitMsg is called because the final Next shows a refusal box whose text must be set up.
    EngineInProcess s;
    s.call("LoadAllForms");
    s.call("InitMsg");
    s.pageCall("fmTexSet", "cmdRes_Click");
    put(s, "fmTexSet", "cmbAllTexFon", "");
    s.pageCall("fmTexSet", "cmdDefSav_Click");
    // A field saved empty leaves its cell empty rather than holding an empty string.
    EXPECT_TRUE(s.sheet("CAD_Default").range("H4")->value().isEmpty());
    s.pageCall("fmTexSet", "cmdRes_Click");
    s.pageCall("fmTexSet", "cmdDef_Click");
    EXPECT_EQ(s.control("fmTexSet", "cmbAllTexFon").text(), "");
    // The text page is made visible so Next runs its check on the empty general font loaded back
    // from the cell.
    s.call("HideShowForm", {Variant(std::int16_t{0}), Variant("fmTexSet")});
    // One OK is queued for the single refusal box Next is expected to show.
    s.user().answer(mem::BoxAnswer::OK);
    s.pageCall("fmTexSet", "cmdNex_Click");
    ASSERT_EQ(s.user().boxes().size(), 1u);
    EXPECT_EQ(s.user().boxes()[0].prompt, "Invalid entry for DIMENSION TEXT!");
}

// Without "CAD_Default" every load and save ends at once: no box, no field
// and no other sheet changed.
TEST(CadSetDefaults, WithoutTheSheetNothingHappens) {
    EngineInProcess s;
    s.call("LoadAllForms");
    // The first load sets the global to the sheet. This makes the later nullptr checks show that
    // each action clears it once the sheet is gone.
    s.pageCall("fmLaySet", "cmdRes_Click");  // gDefaultsSheet set
    // Alerts are turned off so removing the sheet does not stop for a confirmation box, which
    // would otherwise appear among the user's boxes.
    s.app().setDisplayAlerts(false);
    s.sheet("CAD_Default").remove();
    // A marker on another defaults sheet shows that no action falls back to it when "CAD_Default"
    // is missing.
    s.sheet("ProInf_Default").range("A3")->setValue(Variant("project default"));
    for (const PageFields& p : kPages)
        for (const FieldCell& f : p.fields()) s.control(p.page, f.control).setValue(Variant("kept"));
    // All nine page and action pairs are run on the same engine. After each one the global must be
    // null and every field must still read "kept".
    for (const PageFields& p : kPages)
        for (const char* action : {"cmdDef_Click", "cmdDefSav_Click", "cmdRes_Click"}) {
            SCOPED_TRACE(std::string(p.page) + " " + action);
            s.pageCall(p.page, action);
            EXPECT_EQ(gDefaultsSheet, nullptr);
            // ASSERT stops at the first changed field instead of flooding the output with one
            // failure per field.
            for (const FieldCell& f : p.fields()) ASSERT_EQ(s.control(p.page, f.control).text(), "kept") << f.control;
        }
    EXPECT_TRUE(s.user().boxes().empty());
    EXPECT_EQ(CStr(s.sheet("ProInf_Default").range("A3")->value()), "project default");
}

// ---- tips --------------------------------------------------------------------------------

TEST(CadSetTexts, TheTipsPages) {
    // The tip texts join their lines with CR LF. They must match the box prompts character for
    // character, including the leading blanks of each heading.
    const std::string NL = "\r\n";
    const std::string layer =
        "                            TIPS FOR THIS SHEET " + NL + NL + NL +
        "Layer Names: Enter a clear, descriptive name in the textbox for each layer. Proper naming makes entities "
        "easy to identify, manage, and edit within the DXF file, and also improves teamwork and file sharing." +
        NL + NL +
        "Colors: Select a distinct color for each layer from the combobox, using standard CAD color codes "
        "(1\xE2\x80\x93" "255). The selected color defines how entities appear both on-screen and in printed outputs." +
        NL + NL +
        "Linetypes: Choose a suitable linetype for each layer from the combobox options (e.g., continuous, dashed, "
        "centerline). Proper linetype usage improves drawing clarity and maintains drafting standards." +
        NL + NL +
        "Line Weights: Assign an appropriate line weight from the combobox list. Correct thickness helps "
        "distinguish elements, improves readability, and ensures a professional appearance in the DXF drawing.";
    const std::string text =
        "                           TIPS FOR THIS SHEET " + NL + NL + NL +
        "Assign clear and descriptive names to text styles, such as 'DimText' for dimension text and 'TitleText' "
        "for title or heading text." + NL +
        "Ensure style names are distinct to avoid confusion when selecting them in CAD drawing." + NL + NL +
        "Select a font that suits the purpose of the text." + NL +
        "Common fonts for dimension text include 'Arial' or 'Romans,' while title text may use bolder or more "
        "prominent fonts like 'Arial Bold' or 'Times New Roman'." + NL +
        "Choose fonts that are legible and meet project requirements." + NL + NL +
        "Set appropriate text heights. Dimension text typically ranges from 2.5mm to 3.5mm, depending on the "
        "drawing scale." + NL + "Title text should be larger for emphasis, usually between 5mm and 10mm." + NL +
        "Adjust text height according to the drawing scale to ensure readability." + NL + NL +
        "Set the oblique angle (slant) for the text if required." + NL +
        "Dimension text generally uses a 0-degree angle (upright), while title text may have a slight oblique "
        "angle (e.g., 15 degrees) for stylistic purposes.";
    const std::string dim1 =
        "                       TIPS FOR THIS SHEET [1 of 2] " + NL + NL + NL +
        "This input sheet provides users with the ability to configure various dimension style settings by "
        "utilizing specific CAD system variables, ensuring that the dimensioning in their drawings aligns with "
        "their drafting standards." + NL + NL +
        "For each setting, users can input the appropriate values in the corresponding fields to define how "
        "dimensions will appear and behave within the CAD environment." + NL + NL +
        "These settings include a wide range of options, such as text style, arrowhead style, line settings, "
        "measurement units, and other dimension properties that affect the overall presentation of the drawing." +
        NL + NL + "The software allows you to choose from multiple arrowhead styles for your CAD output." + NL +
        "To select your preferred style, locate the 'ARROWHEADS' listbox at the bottom of the first column on "
        "this input sheet. Pick the desired arrowhead style from the dropdown list." + NL +
        "The selected arrowhead style will apply to all dimensions in the CAD output.";
    const std::string dim2 =
        "                       TIPS FOR THIS SHEET [2 of 2] " + NL + NL + NL +
        "The input fields for 'DIMTXSTY' and 'DIMTXT' are intentionally disabled here, with their values "
        "carried over from the previous input sheet." + NL +
        "These fields represent the text style name and text height for dimension text, as specified earlier by "
        "the user." + NL +
        "To modify these values, you must use the corresponding input fields in 'Text Style' input sheet." + NL +
        NL +
        "If unsure about any values, the default settings provided are designed to meet common drafting "
        "standards and can be used confidently." + NL + NL +
        "The default values for DIMSCALE and DIMTXT, as set originally by the software, ensure that the graphic "
        "output, especially the CAD drawing, is organized with neatly arranged details, dimensions, texts, and "
        "bar marks, avoiding any overlaps or excessive gaps between the entities." + NL +
        "If necessary, you can adjust their values directly within CAD after the drawing is generated by the "
        "software.";
    // The layer and text pages show one tip box each. The dimension page shows two, in order.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"fmLaySet", {layer}}, {"fmTexSet", {text}}, {"fmDimSet", {dim1, dim2}}};
    for (const auto& [page, texts] : cases) {
        SCOPED_TRACE(page);
        EngineInProcess s;
        s.call("LoadAllForms");
        // One OK answer is queued per expected box, so each tip box is dismissed and the next can
        // follow.
        for (std::size_t i = 0; i < texts.size(); ++i) s.user().answer(mem::BoxAnswer::OK);
        // The flag starts non-zero to show that the help action resets it to 0.
        gErrorFlag = 1;
        s.pageCall(page, "cmdHel_Click");
        ASSERT_EQ(s.user().boxes().size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(s.user().boxes()[i].prompt, texts[i]);
            EXPECT_EQ(s.user().boxes()[i].style, 64);
        }
        EXPECT_EQ(gErrorFlag, 0);
    }
}

// ---- the check before a drawing ----------------------------------------------------------

struct DrawingCase {
    // The description, the change applied to the saved factory pages, the expected message, and
    // the page that must be shown when the check refuses.
    const char* what;
    std::function<void(EngineInProcess&)> change;
    const char* message;  // nullptr: passes
    const char* shown;
};

// Non-numbers such as "abc", "" and "2,5" get the "greater than 0" message, while "1e300" and
// "1e-7" get the range message. Both 0.01 and 1000 pass as bounds. A DIMTXT fault shows the text
// page. When several faults exist, the name or general fault is the one reported.
TEST(CadSetDrawingCheck, TheSettingsADrawingNeeds) {
    const DrawingCase cases[] = {
        {"the factory set", [](EngineInProcess&) {}, nullptr, nullptr},
        {"the user set",
         [](EngineInProcess& s) {
             for (const char* page : {"fmLaySet", "fmTexSet", "fmDimSet"}) s.pageCall(page, "cmdDef_Click");
         },
         nullptr, nullptr},
        {"scale 0", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimStyThiCol7", "0"); },
         "Overall scale (DIMSCALE) must be greater than 0!", "fmDimSet"},
        {"scale -1", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimStyThiCol7", "-1"); },
         "Overall scale (DIMSCALE) must be greater than 0!", "fmDimSet"},
        {"scale abc", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimStyThiCol7", "abc"); },
         "Overall scale (DIMSCALE) must be greater than 0!", "fmDimSet"},
        {"scale empty", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimStyThiCol7", ""); },
         "Overall scale (DIMSCALE) must be greater than 0!", "fmDimSet"},
        {"scale 2,5", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimStyThiCol7", "2,5"); },
         "Overall scale (DIMSCALE) must be greater than 0!", "fmDimSet"},
        {"scale 1000.5", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimStyThiCol7", "1000.5"); },
         "Overall scale (DIMSCALE) must be from 0.01 to 1000!", "fmDimSet"},
        {"scale 1e300", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimStyThiCol7", "1e300"); },
         "Overall scale (DIMSCALE) must be from 0.01 to 1000!", "fmDimSet"},
        {"scale 1e-7", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimStyThiCol7", "1e-7"); },
         "Overall scale (DIMSCALE) must be from 0.01 to 1000!", "fmDimSet"},
        {"scale 0.009", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimStyThiCol7", "0.009"); },
         "Overall scale (DIMSCALE) must be from 0.01 to 1000!", "fmDimSet"},
        {"scale 0.01 and 1000 pass",
         [](EngineInProcess& s) {
             put(s, "fmDimSet", "txtDimStyThiCol7", "0.01");
             put(s, "fmTexSet", "cmbAllTexHei", "1000");
         },
         nullptr, nullptr},
        {"general height 1001", [](EngineInProcess& s) { put(s, "fmTexSet", "cmbAllTexHei", "1001"); },
         "Text height for DIMENSION TEXT must be from 0.01 to 1000!", "fmTexSet"},
        {"title height 1e20", [](EngineInProcess& s) { put(s, "fmTexSet", "cmbTitTexHei", "1e20"); },
         "Text height for TITLE TEXT must be from 0.01 to 1000!", "fmTexSet"},
        {"DIMTXT 0.001", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimStyFouCol8", "0.001"); },
         "Dimension text height (DIMTXT) must be from 0.01 to 1000!", "fmTexSet"},
        {"a layer colour 0", [](EngineInProcess& s) { put(s, "fmLaySet", "cmbLayColCod3", "0"); },
         "Drawing settings: layer P-BLINDING has an invalid colour: 0. "
         "Each layer needs a name, a colour code from 1 to 255 and a line weight of the list.",
         "fmLaySet"},
        {"a layer colour 256", [](EngineInProcess& s) { put(s, "fmLaySet", "cmbLayColCod1", "256"); },
         "Drawing settings: layer P-FOOTING has an invalid colour: 256. "
         "Each layer needs a name, a colour code from 1 to 255 and a line weight of the list.",
         "fmLaySet"},
        {"a lineweight outside the set", [](EngineInProcess& s) { put(s, "fmLaySet", "cmbLayLinWei2", "7"); },
         "Drawing settings: layer P-PEDESTAL has an invalid lineweight: 7. "
         "Each layer needs a name, a colour code from 1 to 255 and a line weight of the list.",
         "fmLaySet"},
        {"general height 0 before a title height 0",
         [](EngineInProcess& s) {
             put(s, "fmTexSet", "cmbAllTexHei", "0");
             put(s, "fmTexSet", "cmbTitTexHei", "0");
         },
         "Text height for DIMENSION TEXT must be greater than 0!", "fmTexSet"},
        {"title height 0", [](EngineInProcess& s) { put(s, "fmTexSet", "cmbTitTexHei", "0"); },
         "Text height for TITLE TEXT must be greater than 0!", "fmTexSet"},
        {"DIMTXT 0", [](EngineInProcess& s) { put(s, "fmDimSet", "txtDimStyFouCol8", "0"); },
         "Dimension text height (DIMTXT) must be greater than 0!", "fmTexSet"},
        {"a layer name restored with a line break",
         [](EngineInProcess& s) {
             // H1 of FormData is overwritten, and the layer page is reloaded from FormData. This
             // shows the check catches a bad name even when it comes from stored data rather than
             // from typing.
             s.sheet("FormData").range("H1")->setValue(Variant("A\r\nB"));
             s.call("DataLoadLaySet");
         },
         "Invalid entry in an input field for layer name!", "fmLaySet"},
        {"a dimension style name with a colon, before a bad scale",
         [](EngineInProcess& s) {
             put(s, "fmDimSet", "txtDimSty", "A:B");
             put(s, "fmDimSet", "txtDimStyThiCol7", "0");
         },
         "Dimension style name is invalid.", "fmDimSet"},
    };
    // Each case starts from a fresh engine with fmMat shown, since a pass must leave that page
    // visible.
    for (const DrawingCase& c : cases) {
        SCOPED_TRACE(c.what);
        EngineInProcess s;
        factoryPages(s, "fmMat");
        // Saving first puts FormData in line with the pages, so the reload case changes one stored
        // value and nothing else.
        s.call("DataSaveAll");  // FormData holds the pages as they are
        c.change(s);
        if (c.message) s.user().answer(mem::BoxAnswer::OK);
        // The flag starts at 3, a value neither outcome leaves. A pass must set it to 0 and a
        // refusal to 1.
        gErrorFlag = 3;
        s.call("ChkCADSet");
        // The fake user's check must be empty whether or not a box was shown.
        EXPECT_EQ(s.user().check(), "");
        if (!c.message) {
            EXPECT_EQ(gErrorFlag, 0);
            EXPECT_TRUE(s.user().boxes().empty());
            EXPECT_TRUE(s.page("fmMat").visible());
            continue;
        }
        // On a refusal, the page holding the faulty setting replaces fmMat, with focus on its Next
        // button.
        EXPECT_EQ(gErrorFlag, 1);
        ASSERT_EQ(s.user().boxes().size(), 1u);
        EXPECT_EQ(s.user().boxes()[0].prompt, c.message);
        EXPECT_TRUE(s.page(c.shown).visible());
        EXPECT_FALSE(s.page("fmMat").visible());
        EXPECT_EQ(focusOn(s, c.shown), "cmdNex");
        // Screen updating and alerts must be back on after a refusal, so the app is left usable.
        EXPECT_TRUE(s.app().screenUpdating());
        EXPECT_TRUE(s.app().displayAlerts());
    }
}

// The factory set's numbers: 2.5 and 5 mm texts at a scale of 20 give
// drawing heights of 50 and 100 mm; a scale of 0 would make them 0.
TEST(CadSetDrawingCheck, TheFactoryNumbers) {
    EngineInProcess s;
    factoryPages(s, "fmMat");
    // The factory scale of 20 is read straight from the dimension page. It multiplies both text
    // heights.
    const double scale = CDbl(s.control("fmDimSet", "txtDimStyThiCol7").value());
    // 20 × 2.5 = 50, and 20 × 5 = 100. Both are exact in double arithmetic, so plain equality is
    // safe to test.
    EXPECT_EQ(scale * CDbl(s.control("fmTexSet", "cmbAllTexHei").value()), 50);
    EXPECT_EQ(scale * CDbl(s.control("fmDimSet", "txtDimStyFouCol8").value()), 50);
    EXPECT_EQ(scale * CDbl(s.control("fmTexSet", "cmbTitTexHei").value()), 100);
}

}  // namespace
}  // namespace kb
