// The project-information page: Skip, the revision rows' cascade, Clear,
// the logo picker, Next, and the defaults on "ProInf_Default".
#include <string>
#include <vector>

#include "engine/defaults_sheet.h"
#include "engine/logo_path.h"
#include "fixtures/forms/input_pages.h"
#include "fixtures/temp_folder.h"
#include "forms/input/project_page.h"
#include "shell/readers.h"
#include "shell/safe_name.h"

namespace kb::formstest {
namespace {

const char* const kProjectPage = "fmProInf";
// The nine free texts: Skip empties them, and properties() records them in this order, after
// Skip's tick.
const std::vector<std::string> kTexts = {"txtCliNam", "txtProNum", "txtDocNum", "txtProTit", "txtStrNam",
                                         "txtStrTyp", "txtStrMem", "txtLocGri", "txtMemDes"};
// The five field stems of a revision row; the row number is appended, so "txtPreBy" and 2 give
// "txtPreBy2".
const std::vector<std::string> kFields = {"txtRevNum", "txtPreBy", "txtPreDat", "txtCheBy", "txtCheDat"};

std::string field(const std::string& stem, int row) { return stem + std::to_string(row); }

// Row r ticked with its five fields filled "<stem><r>".
void fillRow(InputPages& s, int row) {
    // Ticks the row first, because an unticked row's fields are disabled (see the row states
    // below), then gives each field its own name as text, e.g. "txtRevNum1".
    s.tick(kProjectPage, field("chkYesNo", row), true);
    for (const std::string& f : kFields) s.type(kProjectPage, field(f, row), field(f, row));
}

// The state of one revision row; fieldsEnabled and fieldsEmpty hold only when all five fields
// agree.
struct RowState {
    bool ticked;
    std::string caption;
    bool boxEnabled;
    bool fieldsEnabled;
    bool fieldsEmpty;
};

// Both field flags start true and each field is ANDed in, so one disabled field clears
// fieldsEnabled and one non-empty text clears fieldsEmpty.
RowState row(InputPages& s, int r) {
    RowState st{s.ticked(kProjectPage, field("chkYesNo", r)), s.caption(kProjectPage, field("chkYesNo", r)),
                s.enabled(kProjectPage, field("chkYesNo", r)), true, true};
    for (const std::string& f : kFields) {
        st.fieldsEnabled = st.fieldsEnabled && s.enabled(kProjectPage, field(f, r));
        st.fieldsEmpty = st.fieldsEmpty && s.text(kProjectPage, field(f, r)).empty();
    }
    return st;
}

// Compares member by member under a trace that names the row, so a failure names both the row and
// the member.
void expectRow(InputPages& s, int r, RowState want) {
    SCOPED_TRACE("row " + std::to_string(r));
    const RowState got = row(s, r);
    EXPECT_EQ(got.ticked, want.ticked);
    EXPECT_EQ(got.caption, want.caption);
    EXPECT_EQ(got.boxEnabled, want.boxEnabled);
    EXPECT_EQ(got.fieldsEnabled, want.fieldsEnabled);
    EXPECT_EQ(got.fieldsEmpty, want.fieldsEmpty);
}

// ---- Skip and the revision rows ------------------------------------------------------------

TEST(ProjectPage, SkipEmptiesEveryTextAndLeavesTheRowsAsTheyAre) {
    InputPages s;
    for (const std::string& t : kTexts) s.type(kProjectPage, t, "x " + t);
    fillRow(s, 1);
    fillRow(s, 2);
    // Ticking Skip empties the nine texts at once.
    s.tick(kProjectPage, "chkSki", true);
    for (const std::string& t : kTexts) EXPECT_EQ(s.text(kProjectPage, t), "") << t;
    // The rows keep their tick, caption and enabled states, but their field texts are emptied too;
    // row 3's box is enabled because row 2 is ticked.
    expectRow(s, 1, {true, "Y", true, true, true});
    expectRow(s, 2, {true, "Y", true, true, true});
    expectRow(s, 3, {false, "N", true, false, true});
    // Unticking Skip restores none of the emptied texts.
    s.tick(kProjectPage, "chkSki", false);
    EXPECT_EQ(s.text(kProjectPage, "txtCliNam"), "") << "nothing comes back";
}

TEST(ProjectPage, RevisionRowsCascade) {
    InputPages s;
    fillRow(s, 1);
    // A ticked row enables its own fields and the next row's box; the row after that stays fully
    // disabled.
    expectRow(s, 1, {true, "Y", true, true, false});
    expectRow(s, 2, {false, "N", true, false, true});
    expectRow(s, 3, {false, "N", false, false, true});
    fillRow(s, 2);
    // Ticking row 2 enables row 3's box.
    expectRow(s, 3, {false, "N", true, false, true});
    fillRow(s, 3);
    expectRow(s, 3, {true, "Y", true, true, false});

    // Unticking row 1 unticks rows 2 and 3 through their own handlers.
    s.tick(kProjectPage, "chkYesNo1", false);
    // All three rows end unticked, with empty, disabled fields; only row 1's box stays enabled.
    for (int r = 1; r <= 3; ++r) expectRow(s, r, {false, "N", r == 1, false, true});

    // Ticking a row unticks the later ones; unticking row 2 disables row 3.
    fillRow(s, 1);
    fillRow(s, 2);
    fillRow(s, 3);
    // Unticking row 2 leaves the rows before it untouched.
    s.tick(kProjectPage, "chkYesNo2", false);
    expectRow(s, 2, {false, "N", true, false, true});
    expectRow(s, 3, {false, "N", false, false, true});
    expectRow(s, 1, {true, "Y", true, true, false});
    // Setting the value runs the row's handler: false empties row 1's fields, and true re-enables
    // them empty.
    s.set(kProjectPage, "chkYesNo1", Variant(false));
    s.set(kProjectPage, "chkYesNo1", Variant(true));
    expectRow(s, 1, {true, "Y", true, true, true});
}

// ---- Clear and the logo ---------------------------------------------------------------------

TEST(ProjectPage, ClearEmptiesTheTextsTheLogoAndTheSavedPath) {
    InputPages s;
    // Both the saved logo path in FormData!CV1 and gLogoPath are set, so Clear must empty each
    // one.
    s.sheet("FormData").range("CV1")->setValue(Variant("C:\\logo.png"));
    gLogoPath = "C:\\chosen.png";
    fillRow(s, 1);
    s.type(kProjectPage, "txtMemDes", "P1");
    // Set to 1 to show that Clear leaves the error flag as it finds it.
    gErrorFlag = 1;
    s.click(kProjectPage, "cmdCle");
    EXPECT_EQ(s.text(kProjectPage, "txtMemDes"), "");
    // Clear empties row 1's fields but keeps the row ticked and enabled.
    expectRow(s, 1, {true, "Y", true, true, true});
    EXPECT_EQ(gLogoPath, "");
    EXPECT_TRUE(s.sheet("FormData").range("CV1")->value().isEmpty());
    EXPECT_EQ(gErrorFlag, 1);
    EXPECT_TRUE(s.shown(kProjectPage));
    // Row 1 ticked with an empty number is now a revision-table fault.
    s.type(kProjectPage, "txtCliNam", "c");
    s.answer(BoxAnswer::OK);
    // With row 1 ticked and its number now empty, the first box Next raises is the revision-table
    // message.
    s.click(kProjectPage, "cmdNex");
    EXPECT_EQ(s.newBoxes().at(0).prompt, "Incorrect input in 'Rev' table.");
}

TEST(ProjectPage, TheLogoPickerOffersImagesAndKeepsTheChoice) {
    InputPages s;
    // Queues the path that the next file dialog returns.
    s.user().pick("/pictures/logo.png");
    s.click(kProjectPage, "cmdBroLog");
    EXPECT_EQ(gLogoPath, "/pictures/logo.png");
    const mem::DialogRecord& d = s.user().dialogs().back();
    EXPECT_EQ(d.title, kTitle);
    // The dialog has one filter, listing four image patterns, and allows a single selection only.
    ASSERT_EQ(d.filters.size(), 1u);
    EXPECT_EQ(d.filters[0].description, "Images");
    EXPECT_EQ(d.filters[0].pattern, "*.gif; *.jpg; *.jpeg; *.png");
    EXPECT_FALSE(d.multiSelect);
    ASSERT_NE(s.app().lastFileDialog(), nullptr);
    EXPECT_EQ(s.app().lastFileDialog()->initialView(), 6);

    s.user().cancelDialog();
    s.click(kProjectPage, "cmdBroLog");
    EXPECT_EQ(gLogoPath, "/pictures/logo.png") << "a cancel keeps the logo";
    // The picker sets only gLogoPath; FormData!CV1 stays empty after both a pick and a cancel.
    EXPECT_TRUE(s.sheet("FormData").range("CV1")->value().isEmpty()) << "the path is not saved here";
}

// ---- Next ---------------------------------------------------------------------------------------

TEST(ProjectPage, SkipGoesOnWithoutAnyCheck) {
    InputPages s;
    s.tick(kProjectPage, "chkSki", true);
    // "A/B" holds a character the designation check rejects, and row 1 is ticked with empty
    // fields; with Skip ticked, neither stops Next.
    s.type(kProjectPage, "txtMemDes", "A/B");
    s.tick(kProjectPage, "chkYesNo1", true);
    gErrorFlag = 1;
    s.click(kProjectPage, "cmdNex");
    EXPECT_TRUE(s.newBoxes().empty());
    // Going on with Skip clears the error flag to 0.
    EXPECT_EQ(gErrorFlag, 0);
    EXPECT_EQ(s.shownPages(), std::vector<std::string>{"fmDesCod"});
    EXPECT_EQ(s.shownSheets(), std::vector<std::string>{"ZIZ Oduvuver"});
}

// A designation that no check has passed (Skip ticked, blanks around it, a
// reserved device name) still names a safe drawing file in the workbook's
// folder: the drawing-file check looks for that file.
TEST(ProjectPage, DesignationsThatBypassTheCheckStillNameSafeFiles) {
    struct Case {
        const char* designation;
        const char* file;
    } cases[] = {{"A/B", "A_B.dxf"}, {"CON", "_CON.dxf"}, {" P1 ", "P1.dxf"}, {"..\\x", "__x.dxf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designation);
        InputPages s;
        // A fresh folder for each case; the workbook's path is set inside it, so the drawing file
        // is looked for there.
        testfix::TempFolder folder;
        s.book().setFullPath(folder.path("kestrabel.xlsx"));
        // The expected file is written and marked as held open, so the check must find it under
        // that exact name.
        const std::string held = folder.write(c.file, "0\nEOF\n");
        s.app().setFileHeldOpen(held, true);
        s.tick(kProjectPage, "chkSki", true);
        s.type(kProjectPage, "txtMemDes", c.designation);
        s.click(kProjectPage, "cmdNex");
        ASSERT_TRUE(s.shown("fmDesCod"));
        // The designation is read back as the page holds it, blanks and forbidden characters
        // included.
        std::string name = s.text(kProjectPage, "txtMemDes");
        s.answer(BoxAnswer::OK);
        // The check returns true for a file held open, and its box names the mapped file, not the
        // raw designation.
        EXPECT_TRUE(shell::ChkDXFFilOpe(name)) << "the check looks for " << held;
        EXPECT_EQ(s.newBoxes().at(0).prompt, std::string(c.file) + " is currently open.\r\nClose it and rerun the software.");
    }
}

// ---- the defaults -------------------------------------------------------------------------------

// The 43 properties in the sheet's order, as text: "True"/"False" for ticks
// and enabled states.
std::vector<std::string> properties(InputPages& s) {
    // 1 Skip tick, 9 texts, then for each of 3 rows 1 tick, 5 texts and 5 enabled states: 1 + 9 +
    // 3 × 11 = 43, the count of sheet rows 3 to 45.
    std::vector<std::string> out{s.ticked(kProjectPage, "chkSki") ? "True" : "False"};
    for (const std::string& t : kTexts) out.push_back(s.text(kProjectPage, t));
    for (int r = 1; r <= 3; ++r) {
        out.push_back(s.ticked(kProjectPage, field("chkYesNo", r)) ? "True" : "False");
        for (const std::string& f : kFields) out.push_back(s.text(kProjectPage, field(f, r)));
        for (const std::string& f : kFields) out.push_back(s.enabled(kProjectPage, field(f, r)) ? "True" : "False");
    }
    return out;
}

std::vector<Variant> column(InputPages& s, const char* letter) {
    std::vector<Variant> out;
    // Rows 3 to 45 of the given column, in the same order as properties().
    for (int r = 3; r <= 45; ++r) out.push_back(s.sheet("ProInf_Default").range(letter + std::to_string(r))->value());
    return out;
}

// Sizes first, then each pair of cells with Variant::identical, stopping at the first difference.
bool sameCells(const std::vector<Variant>& a, const std::vector<Variant>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!a[i].identical(b[i])) return false;
    return true;
}

TEST(ProjectDefaults, SaveAndLoadGiveBackThePage) {
    InputPages s;
    s.type(kProjectPage, "txtCliNam", "Client");
    s.type(kProjectPage, "txtProNum", "007");
    // A text shaped like a formula must come back as the same text after a save and load.
    s.type(kProjectPage, "txtProTit", "=1+1");
    fillRow(s, 1);
    fillRow(s, 2);
    // A field filled but disabled comes back filled and disabled.
    s.control(kProjectPage, "txtCheDat2").setEnabled(false);
    const std::vector<std::string> saved = properties(s);
    // Column B is snapshotted before saving, to prove that a save leaves it unchanged.
    const std::vector<Variant> factory = column(s, "B");

    s.click(kProjectPage, "cmdDefSav");
    EXPECT_EQ(gDefaultsSheet, &s.sheet("ProInf_Default"));
    EXPECT_TRUE(sameCells(column(s, "B"), factory)) << "a save writes column A only";
    // A5 is the project-number row; "007" must be stored as a string so that its leading zeros
    // survive.
    EXPECT_TRUE(s.sheet("ProInf_Default").range("A5")->value().isString());

    // Clear, untick row 1 and tick Skip, so the page differs from the save before Defaults loads
    // column A back.
    s.click(kProjectPage, "cmdCle");
    s.tick(kProjectPage, "chkYesNo1", false);
    s.tick(kProjectPage, "chkSki", true);
    s.click(kProjectPage, "cmdDef");
    EXPECT_EQ(properties(s), saved);
    // Loading also restores row 2's caption and leaves row 3's box enabled, as ticking by hand
    // does.
    EXPECT_EQ(s.caption(kProjectPage, "chkYesNo2"), "Y");
    EXPECT_TRUE(s.enabled(kProjectPage, "chkYesNo3"));
    EXPECT_TRUE(s.newBoxes().empty());
}

TEST(ProjectDefaults, FactoryDefaultsLoadColumnBAndNeverWriteColumnA) {
    InputPages s;
    mem::MemSheet& sheet = s.sheet("ProInf_Default");
    // Column B rows: 3 is Skip, 4 to 12 the nine texts, 13 row 1's tick, 14 to 18 its fields and
    // 19 to 23 their enabled states; row 24 is row 2's tick.
    sheet.range("B3")->setValue(Variant(true));   // Skip
    sheet.range("B4")->setValue(Variant("Factory client"));
    sheet.range("B13")->setValue(Variant(true));  // row 1 ticked ...
    sheet.range("B14")->setValue(Variant("0"));
    for (int r = 19; r <= 23; ++r) sheet.range("B" + std::to_string(r))->setValue(Variant(true));
    sheet.range("B24")->setValue(Variant(""));    // an empty cell: unticked
    // Column A is snapshotted; restoring the factory defaults must leave it unchanged.
    const std::vector<Variant> user = column(s, "A");
    // Every row is filled, cleared by the cascade and filled again, so each has data for the
    // restore to replace.
    fillRow(s, 1);
    fillRow(s, 2);
    fillRow(s, 3);
    s.tick(kProjectPage, "chkYesNo1", false);
    fillRow(s, 1);
    fillRow(s, 2);
    fillRow(s, 3);
    // DocNum's cell B6 is left empty, so the restore must empty this text.
    s.type(kProjectPage, "txtDocNum", "kept?");

    s.click(kProjectPage, "cmdRes");
    EXPECT_TRUE(sameCells(column(s, "A"), user));
    EXPECT_TRUE(s.ticked(kProjectPage, "chkSki"));
    EXPECT_EQ(s.text(kProjectPage, "txtCliNam"), "Factory client");
    EXPECT_EQ(s.text(kProjectPage, "txtDocNum"), "") << "an empty cell loads as an empty text";
    // Row 1 loads ticked with its fields enabled and RevNum1 "0"; row 2 is unticked by B24, so row
    // 3's box is disabled.
    expectRow(s, 1, {true, "Y", true, true, false});
    EXPECT_EQ(s.text(kProjectPage, "txtRevNum1"), "0");
    expectRow(s, 2, {false, "N", true, false, true});
    expectRow(s, 3, {false, "N", false, false, true});
}

TEST(ProjectDefaults, WithoutTheSheetNothingIsLoadedOrSaved) {
    InputPages s;
    mem::MemSheet& cad = s.sheet("CAD_Default");
    // gDefaultsSheet points at another page's sheet, whose content is snapshotted, to show that
    // the buttons write nothing through it.
    gDefaultsSheet = &cad;
    const mem::SheetContent before = cad.content();
    s.app().setDisplayAlerts(false);
    s.sheet("ProInf_Default").remove();
    s.type(kProjectPage, "txtCliNam", "Client");
    // With ProInf_Default removed, none of the three buttons changes the page, the other sheet or
    // the boxes.
    for (const char* button : {"cmdDef", "cmdDefSav", "cmdRes"}) s.click(kProjectPage, button);
    EXPECT_EQ(s.text(kProjectPage, "txtCliNam"), "Client");
    EXPECT_TRUE(cad.content() == before) << "another page's defaults sheet is not touched";
    EXPECT_TRUE(s.newBoxes().empty());
}

// The defaults and the saved logo path are the program's own workbook's,
// whichever workbook the user has made active.
TEST(ProjectDefaults, TheProgramsOwnWorkbookHoldsThem) {
    InputPages s;
    // A second workbook becomes the active one, as the assert checks, and holds sheets with the
    // same names.
    auto& other = s.app().adopt(
        std::make_unique<mem::MemWorkbook>(s.app(), s.app().silentBus(), "", "Other.xlsx"), false);
    mem::MemSheet& foreignDefaults = other.addSheet("ProInf_Default");
    mem::MemSheet& foreignData = other.addSheet("FormData");
    foreignData.range("CV1")->setValue(Variant("foreign logo"));
    ASSERT_EQ(s.app().activeMemWorkbook(), &other);
    s.sheet("FormData").range("CV1")->setValue(Variant("own logo"));

    s.type(kProjectPage, "txtCliNam", "Client");
    s.click(kProjectPage, "cmdDefSav");
    // The save goes to A4 (the client-name row) of the program's own book, and the foreign sheet
    // stays empty.
    EXPECT_EQ(CStr(s.sheet("ProInf_Default").range("A4")->value()), "Client");
    EXPECT_TRUE(foreignDefaults.content().cells.empty());
    EXPECT_EQ(gDefaultsSheet, &s.sheet("ProInf_Default"));

    s.click(kProjectPage, "cmdCle");
    // Clear empties only the own book's logo cell; the foreign book's cell keeps its text.
    EXPECT_TRUE(s.sheet("FormData").range("CV1")->value().isEmpty());
    EXPECT_EQ(CStr(foreignData.range("CV1")->value()), "foreign logo");
}

}  // namespace
}  // namespace kb::formstest
