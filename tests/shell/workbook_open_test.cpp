// Opening the workbook as a user does: the six information pages, the
// restore question, then a fresh start or a restore.  The scenarios play
// the session scripts of tests/fixtures/sessions against the deliverable on
// the default workbook, as the runner plays them; the test arranges what a
// previous session left in the workbook and checks what the script cannot
// see (sheets deleted, cells kept, every list filled).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "core/convert.h"
#include "fixtures/sessions/open_session.h"
#include "shell/workbook_events.h"

namespace kb {
namespace {

using mem::BoxAnswer;
using mem::ControlKind;
using sessiontest::OpenSession;
using sessiontest::SourceCopy;

// ---- the information pages ------------------------------------------------------------

const std::string kBr = "\r\n";
const std::string kItem = "\xE2\x80\xA2 ";  // the bullet U+2022 and one space

// The six pages as the user reads them, written out line by line.
const std::vector<std::string>& expectedPages() {
    static const std::vector<std::string> pages = {
        std::string(26, ' ') + "-: IMPORTANT NOTES [1 OF 2] :- " + kBr + kBr + kBr +
            kItem +
            "Beyond design, this software delivers ready-to-use DXF drawings, thus eliminating the need for AutoCAD "
            "or any other external CAD application completely." +
            kBr + kBr + kItem +
            "When the checkbox 'I need CAD drawing' is selected, the software automatically creates a DXF file "
            "after each successful run. The DXF file is saved in the same folder as the software." +
            kBr + kBr + kItem +
            "The DXF file name is taken from 'Member Designation' in the Project Information sheet (e.g., Member "
            "Designation = P1 -> P1.dxf)." +
            kBr + "If the Member Designation field is left blank, the file name will be P0.dxf." + kBr + kBr + kItem +
            "If you run the software again using the same Member Designation, the existing DXF file will be "
            "overwritten." +
            kBr + kBr + kItem +
            "If a DXF file with the same name is already open, the software cannot overwrite it and displays the "
            "message: 'A DXF file with the same name is currently open. Close it and rerun the software.' To "
            "continue, either close the already open DXF file or change the Member Designation.",
        std::string(26, ' ') + "-: IMPORTANT NOTES [2 OF 2] :- " + kBr + kBr + kBr + kItem +
            "DXF files can be opened and viewed using any standard DXF viewer." + kBr +
            "For editing or modifying drawings, they must be opened in a CAD application (such as AutoCAD, ZWCAD, "
            "DraftSight, etc.), which provides full viewing and editing capabilities." +
            kBr + kBr + kItem +
            "For correct display of bar shapes in the Bending Schedule (BBS), please install the supplied "
            "reinforcing-bar font files RBGLYPH1 and RBGLYPH2." +
            kBr +
            "To install: Go to Windows -> Settings -> Personalization -> Fonts and simply drag and drop both font "
            "files into the Fonts window." +
            kBr + "Once installed, all bar shapes and symbols will display properly in the BBS sheet.",
        std::string(29, ' ') + "-: USER GUIDE [1 OF 2] :- " + kBr + kBr + kBr + kItem +
            "This automated template operates on code and necessitates enabling macros." + kBr + kBr + kItem +
            "Yellow fields are for user input, while green ones indicate calculated values." + kBr + kBr + kItem +
            "Use the 'Previous' and 'Next' buttons to navigate the input sheets." + kBr + kBr + kItem +
            "Clicking the 'Default' button fills all input boxes with default values. It's recommended to start "
            "with this, but default input is for guidance only." +
            kBr + kBr + kItem + "Clicking the 'Clear' button will reset all input fields on that sheet." + kBr + kBr +
            kItem +
            "The 'Set these values as default' button allows the user to overwrite the input sheet's default values "
            "with the current data.",
        std::string(29, ' ') + "-: USER GUIDE [2 OF 2] :- " + kBr + kBr + kBr + kItem +
            "The 'Restore factory settings' button populates the input sheet with the original default values "
            "provided by the software." +
            kBr + kBr + kItem +
            "When the Export output to PDF format checkbox (on the Material Grades input form) is selected, the "
            "software automatically combines all generated output sheets into a single PDF in the correct sequence, "
            "starting from the first sheet. The PDF uses the same naming convention as the DXF files and is saved "
            "in the same folder as the software for easy access and identification." +
            kBr + kBr + kItem + "Right clicks on sheet tabs have been disabled." + kBr + kBr + kItem +
            "Guidance for each input sheet is accessible through the 'I need help' button.",
        std::string(28, ' ') + "-: ZIZ ODUVUVER [1 OF 2] :- " + kBr + kBr + kBr + kItem +
            "This innovative automated design tool for ZIZ oduvuver/ column design employs a groundbreaking "
            "algorithm to achieve the most cost-effective design, incorporating material rates for concrete, "
            "reinforcing steel, and formwork." +
            kBr + kBr + kItem + "Handles up to 51 support joints and 251 load combinations (LCs) in a single run." +
            kBr + kBr + kItem + "All governing LCs are selected automatically by the software." + kBr + kBr + kItem +
            "Transforms reactions from structure global to pedestal local axes with a click." + kBr + kBr + kItem +
            "Automatically determines effective length factors for both bending axes, taking into account the "
            "user-selected end restraints." +
            kBr + kBr + kItem +
            "Recognizes tie-beams by considering the translational restraints chosen by the user for the pedestal "
            "top, and omits the reactions transferred directly to tie-beams." +
            kBr + kBr + kItem +
            "Provides the choice to enlarge the pedestal size either in an economical or uniform manner.",
        std::string(28, ' ') + "-: ZIZ ODUVUVER [2 OF 2] :- " + kBr + kBr + kBr + kItem +
            "Design checks include those for 'compression + bending', 'tension + bending', interaction (for "
            "bi-axial bending), and shear." +
            kBr + kBr + kItem +
            "The output consists of meticulous design calculations complete with input summaries, formulas, "
            "illustrative figures, references to design code, and required design checks." +
            kBr + kBr + kItem +
            "A comprehensive Bill of Quantities (BOQ), including quantities and pricing for reinforcement bars, "
            "concrete, and formwork, can be incorporated into the design calculations, if required." +
            kBr + kBr + kItem +
            "Generates CAD drawing featuring the layout, reinforcement details, and diameter-wise quantities of "
            "rebars." +
            kBr + kBr + kItem +
            "A detailed bar bending schedule (BBS) for pedestal reinforcement can be optionally generated by "
            "selecting the corresponding checkbox." +
            kBr + kBr + kItem +
            "Retrieve design calculations for any user-specified size selected from successful pedestals listed in "
            "the last output sheet." +
            kBr + kBr + kItem + "Scores of design options to cover a wide range of structures and industries.",
    };
    return pages;
}

TEST(InformationPages, TextsAreExactCharacterForCharacter) {
    ASSERT_EQ(shell::kInformationPageCount, 6);
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        const std::string text = shell::InformationPageText(page);
        EXPECT_EQ(text, expectedPages()[static_cast<std::size_t>(page - 1)]);
        // No line break closes the text, and no lone CR or LF is in it.
        EXPECT_NE(text.substr(text.size() - 2), kBr);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                EXPECT_EQ(text[i + 1], '\n') << i;
            }
            if (text[i] == '\n') {
                EXPECT_EQ(text[i - 1], '\r') << i;
            }
        }
    }
    for (int page : {0, 7, -1}) EXPECT_EQ(shell::InformationPageText(page), "") << page;
}

// ---- scenarios ---------------------------------------------------------------------------

const char* const kOutputSheets[] = {"Out_CB1", "Out_BBS", "Summary", "Outline"};
// Header and bar cells of the bar schedule: the corners of its four blocks.
const char* const kScheduleCells[] = {"I1", "I6", "O1", "O6", "Q1", "Q6", "A9", "P158"};

// What a previous session and a previous design run left in the workbook:
// saved inputs and the logo path on "FormData", a filled bar schedule, the
// output sheets and a reaction table.
void arrangeLastSession(OpenSession& s) {
    // The sheets were saved hidden, so the open's hiding changes nothing.
    for (const char* name : kOutputSheets) {
        mem::MemSheet& sh = s.book().addSheet(name, "", 2);
        sh.range("A1")->setValue(Variant("run"));
        sh.setVisibleQuietly(host::xlSheetHidden);
    }
    // Not an output sheet: the prefix is compared with its case.
    mem::MemSheet& notes = s.book().addSheet("out_notes", "", 2);
    notes.range("A1")->setValue(Variant("mine"));
    notes.setVisibleQuietly(host::xlSheetHidden);
    s.book().setSaved(true);
    s.putSaved("FormData", "A1", Variant(false));
    for (const char* a : {"A3", "J77", "AX100", "AX1", "A100"}) s.putSaved("FormData", a, Variant("saved"));
    s.putSaved("FormData", "AY1", Variant("right of the block"));
    s.putSaved("FormData", "A101", Variant("below the block"));
    s.putSaved("FormData", "CV1", Variant("C:\\Logos\\quorvane.png"));
    for (const char* a : kScheduleCells) s.putSaved("BBS_Master", a, Variant("old"));
    s.putSaved("BBS_Master", "R1", Variant("beside"));
    s.putSaved("BBS_Master", "A159", Variant("below"));
    s.putSaved("Support Reactions", "A2", Variant(101.0));
    s.putSaved("Support Reactions", "B2", Variant(1.0));
    s.putSaved("Support Reactions", "C2", Variant(12.5));
}

// Every combo box of every loaded page that has no item.
std::vector<std::string> emptyLists(OpenSession& s) {
    std::vector<std::string> out;
    host::UserForms& forms = s.app().userForms();
    for (std::int32_t i = 0; i < forms.count(); ++i) {
        auto& page = dynamic_cast<mem::MemUserForm&>(forms.item(i));
        for (host::Control* c : page.controls()) {
            auto* m = dynamic_cast<mem::MemControl*>(c);
            if (m->kind() == ControlKind::ComboBox && m->listCount() == 0)
                out.push_back(page.className() + "." + m->name());
        }
    }
    return out;
}

void expectOpenBoxes(OpenSession& s, std::size_t pages, bool question) {
    const auto& boxes = s.user().boxes();
    ASSERT_EQ(boxes.size(), pages + (question ? 1 : 0));
    for (std::size_t i = 0; i < pages; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(boxes[i].prompt, expectedPages()[i]);
        EXPECT_EQ(boxes[i].style, sessiontest::kInformationStyle);
        EXPECT_EQ(boxes[i].title, sessiontest::kTitle);
    }
    if (question) {
        EXPECT_EQ(boxes.back().prompt, "Open application with the data last saved?");
        EXPECT_EQ(boxes.back().style, sessiontest::kQuestionStyle);
        EXPECT_EQ(boxes.back().title, sessiontest::kTitle);
    }
}

TEST(WorkbookOpen, OkOnEveryPageThenNoStartsAfresh) {
    OpenSession s;
    arrangeLastSession(s);
    s.playOpenFile("fresh_start.kbs");
    EXPECT_EQ(s.user().check(), "");
    expectOpenBoxes(s, 6, true);

    EXPECT_EQ(s.loadedPages().size(), 13u);
    EXPECT_EQ(s.visiblePages(), std::vector<std::string>{"fmProInf"});
    EXPECT_EQ(emptyLists(s), std::vector<std::string>{});
    // Output sheets of the last run are gone, the user's own sheet stays.
    for (const char* name : kOutputSheets) EXPECT_EQ(s.book().findSheet(name), nullptr) << name;
    EXPECT_NE(s.book().findSheet("out_notes"), nullptr);
    // "FormData" A1:AX100 is empty; the cells around it, the logo path among
    // them, are kept.
    for (const char* a : {"A1", "A3", "J77", "AX100", "AX1", "A100"}) EXPECT_TRUE(s.cell("FormData", a).isEmpty()) << a;
    EXPECT_EQ(CStr(s.cell("FormData", "AY1")), "right of the block");
    EXPECT_EQ(CStr(s.cell("FormData", "A101")), "below the block");
    EXPECT_EQ(CStr(s.cell("FormData", "CV1")), "C:\\Logos\\quorvane.png");
    // The schedule's header and bar cells are empty, its labels kept.
    for (const char* a : kScheduleCells) EXPECT_TRUE(s.cell("BBS_Master", a).isEmpty()) << a;
    EXPECT_EQ(CStr(s.cell("BBS_Master", "H1")), "Client");
    EXPECT_EQ(CStr(s.cell("BBS_Master", "R1")), "beside");
    EXPECT_EQ(CStr(s.cell("BBS_Master", "A159")), "below");
    // The reaction table is empty, its headings kept.
    for (const char* a : {"A2", "B2", "C2"}) EXPECT_TRUE(s.cell("Support Reactions", a).isEmpty()) << a;
    EXPECT_FALSE(s.cell("Support Reactions", "A1").isEmpty());
    EXPECT_FALSE(s.control("fmDimSet", "txtDimStyFouCol8").enabled());
    // Only the main sheet is on view.
    for (mem::MemSheet* sh : s.book().sheets())
        EXPECT_EQ(sh->visible() == host::xlSheetVisible, sh->name() == "ZIZ Oduvuver") << sh->name();
}

TEST(WorkbookOpen, OkOnEveryPageThenYesRestoresTheSavedInputs) {
    OpenSession s;
    arrangeLastSession(s);
    // The inputs of the last session, where the store keeps them.
    const std::map<std::string, Variant> saved = {
        {"A3", Variant("007")},   {"A5", Variant("=1+1")}, {"A10", Variant("P7")},
        {"B1", Variant(false)},   {"B2", Variant(false)},  {"B3", Variant(false)},
        {"B4", Variant(false)},   {"B5", Variant(true)},   {"C1", Variant(false)},
        {"C2", Variant(false)},   {"C3", Variant(true)},   {"D5", Variant(false)},
        {"D13", Variant(false)},  {"D17", Variant(true)},  {"D18", Variant(true)},
        {"E11", Variant(true)},   {"E12", Variant(false)}, {"E13", Variant("Eco")},
        {"F1", Variant("0.30")},  {"G11", Variant("40")},  {"G16", Variant(true)},
        {"H1", Variant("P-BASE")}, {"I3", Variant("2.5")}, {"J1", Variant("PedestalDim")},
    };
    for (const auto& [address, v] : saved) s.putSaved("FormData", address, v);
    mem::SheetContent before = s.sheet("FormData").content();
    mem::SheetContent bbsBefore = s.sheet("BBS_Master").content();

    s.playOpenFile("restore.kbs");
    EXPECT_EQ(s.user().check(), "");
    expectOpenBoxes(s, 6, true);

    EXPECT_EQ(s.visiblePages(), std::vector<std::string>{"fmMat"});
    EXPECT_EQ(emptyLists(s), std::vector<std::string>{});
    // Nothing deleted or emptied; the sheets are on view as after a run.
    for (const char* name : kOutputSheets) {
        ASSERT_NE(s.book().findSheet(name), nullptr) << name;
        EXPECT_EQ(s.book().findSheet(name)->visible(), host::xlSheetVisible) << name;
    }
    EXPECT_TRUE(s.sheet("FormData").content() == before);
    EXPECT_TRUE(s.sheet("BBS_Master").content() == bbsBefore);
    EXPECT_FALSE(s.cell("Support Reactions", "C2").isEmpty());
    // The saved texts are unchanged, and the lists hold their items beside
    // the restored values.
    EXPECT_EQ(s.control("fmMat", "cmbFcu").text(), "40");
    EXPECT_GT(s.control("fmMat", "cmbFcu").listCount(), 1);
}

TEST(WorkbookOpen, CancelOnPageThreeAndARefusedCloseGoOnToPageFour) {
    OpenSession s;
    arrangeLastSession(s);
    // Something unsaved, so the host asks before it closes.
    s.book().markChanged();
    s.playOpenFile("cancel_refused_close.kbs");
    EXPECT_EQ(s.user().check(), "");
    const auto& boxes = s.user().boxes();
    ASSERT_EQ(boxes.size(), 8u);
    EXPECT_EQ(boxes[2].prompt, expectedPages()[2]);
    EXPECT_EQ(boxes[2].result, host::vbCancel);
    EXPECT_EQ(boxes[3].prompt, sessiontest::saveQuestion(s.book().name()));
    EXPECT_EQ(boxes[4].prompt, expectedPages()[3]);
    EXPECT_EQ(boxes[6].prompt, expectedPages()[5]);
    EXPECT_FALSE(s.book().closed());
    EXPECT_EQ(s.visiblePages(), std::vector<std::string>{"fmProInf"});
    EXPECT_EQ(emptyLists(s), std::vector<std::string>{});
}

// A Cancel (or the box's close button) on any page: the workbook closes and
// "FormData" is left exactly as the last session saved it, whether the host
// closes at once, is told not to save, or saves.
TEST(WorkbookOpen, ACloseAfterACancelLeavesTheSavedInputsAsTheyWere) {
    struct Case {
        int page;
        const char* answer;      // on that page
        bool changed;            // unsaved changes before the open
        const char* saveAnswer;  // to the host's save question, when it asks
    };
    const Case cases[] = {
        {1, "Cancel", false, nullptr}, {2, "close", false, nullptr}, {3, "Cancel", true, "No"},
        {4, "close", true, "Yes"},     {5, "Cancel", false, nullptr}, {6, "Cancel", true, "Yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + ", " + c.answer);
        OpenSession s;
        arrangeLastSession(s);
        if (c.changed) s.book().markChanged();
        const mem::SheetContent before = s.sheet("FormData").content();
        std::string script;
        for (int p = 1; p < c.page; ++p) script += "answer OK\n";
        script += std::string("answer ") + c.answer + "\n";
        if (c.saveAnswer) script += std::string("answer ") + c.saveAnswer + "\n";
        s.playOpen(script);
        EXPECT_EQ(s.user().check(), "");
        EXPECT_TRUE(s.book().closed());
        EXPECT_TRUE(s.sheet("FormData").content() == before);
        EXPECT_EQ(s.user().boxes().size(), static_cast<std::size_t>(c.page) + (c.saveAnswer ? 1 : 0));
        // The open went no further: no page, no question, nothing deleted.
        EXPECT_EQ(s.loadedPages(), std::vector<std::string>{});
        EXPECT_NE(s.book().findSheet("Out_CB1"), nullptr);
    }
}

TEST(WorkbookOpen, ThePlainScriptCancelClosesAtOnce) {
    OpenSession s;
    arrangeLastSession(s);
    const mem::SheetContent before = s.sheet("FormData").content();
    s.playOpenFile("cancel_close.kbs");
    EXPECT_EQ(s.user().check(), "");
    EXPECT_TRUE(s.book().closed());
    EXPECT_TRUE(s.sheet("FormData").content() == before);
}

// An open that ends early (here at the bar schedule of the fresh start) sets
// no defaults, shows no page and fills no list; the close that follows
// leaves "FormData" as it stands.
TEST(WorkbookOpen, AnOpenThatEndsEarlyIsNotFollowedByASave) {
    SourceCopy source;
    source.dropSheet("BBS_Master");
    OpenSession s(source.path());
    s.putSaved("FormData", "CV1", Variant("logo.png"));
    s.playOpen("answer OK\nanswer OK\nanswer OK\nanswer OK\nanswer OK\nanswer OK\nanswer No\n");
    EXPECT_EQ(s.user().check(), "");
    EXPECT_EQ(s.loadedPages().size(), 13u);
    EXPECT_EQ(s.visiblePages(), std::vector<std::string>{});
    EXPECT_FALSE(s.control("fmEffLenBS", "optBSBraMxB3").value().boolValue());
    EXPECT_FALSE(s.control("fmEffLenEU", "optELEUMx1").value().boolValue());
    EXPECT_EQ(s.control("fmMat", "cmbFcu").listCount(), 0);
    // What the user might have typed meanwhile is not written by the close.
    s.putSaved("FormData", "A3", Variant("kept"));
    s.control("fmProInf", "txtProNum").setValue(Variant("typed"));
    const mem::SheetContent before = s.sheet("FormData").content();
    s.play("answer No\nclose\n");
    EXPECT_EQ(s.user().check(), "");
    EXPECT_TRUE(s.book().closed());
    EXPECT_TRUE(s.sheet("FormData").content() == before);
}

TEST(WorkbookOpen, WithoutAnActiveWindowTheHeadingsStayAndTheOpenGoesOn) {
    OpenSession s;
    s.app().setHasActiveWindow(false);
    s.playOpen("answer OK\nanswer OK\nanswer OK\nanswer OK\nanswer OK\nanswer OK\nanswer No\n");
    EXPECT_EQ(s.user().check(), "");
    EXPECT_EQ(s.visiblePages(), std::vector<std::string>{"fmProInf"});
    EXPECT_EQ(s.control("fmDesOpt", "cmbPedNum").listCount(), 1);
    // The one setting that could not be made.
    ASSERT_EQ(s.app().swallowedErrors().size(), 1u);
    EXPECT_EQ(s.app().swallowedErrors()[0].step, "DisplayHeadings");
    EXPECT_EQ(s.app().swallowedErrors()[0].number, 91);
    s.app().setHasActiveWindow(true);
    EXPECT_TRUE(s.app().displayHeadings());
    EXPECT_FALSE(s.app().commandBarEnabled("Ply"));
}

// ---- the two procedures of the open, through their entries -----------------------------

TEST(OpenProcedures, OnlyYesContinuesWithTheSavedData) {
    const std::pair<BoxAnswer, const char*> cases[] = {{BoxAnswer::Yes, "EEE"}, {BoxAnswer::No, "ECE"}};
    for (const auto& [answer, code] : cases) {
        OpenSession s;
        s.user().answer(answer);
        std::vector<Variant> args{Variant("Go on?"), Variant("36"), Variant("xyz")};
        s.call("AskOpenWithLastData", args);
        EXPECT_EQ(CStr(args[2]), code);
        ASSERT_EQ(s.user().boxes().size(), 1u);
        EXPECT_EQ(s.user().boxes()[0].style, 36);
        EXPECT_EQ(s.user().boxes()[0].prompt, "Go on?");
    }
}

// ShowNotePage closes the program's own workbook, never the one the user
// happens to have made active.
TEST(OpenProcedures, ACancelledNotePageClosesTheProgramsWorkbook) {
    OpenSession s;
    s.call("InitMsg");
    host::Workbook& other = s.app().openWorkbook(sessiontest::defaultSource(), true);
    ASSERT_EQ(s.app().activeWorkbook(), &other);
    s.user().answer(BoxAnswer::OK);
    s.call("ShowNotePage", {Variant("Note"), Variant(std::int16_t{65})});
    EXPECT_FALSE(s.book().closed());
    s.user().answer(BoxAnswer::Cancel);
    s.call("ShowNotePage", {Variant("Note"), Variant(std::int16_t{65})});
    EXPECT_EQ(s.user().check(), "");
    EXPECT_TRUE(s.book().closed());
    EXPECT_EQ(s.app().activeWorkbook(), &other);
    EXPECT_EQ(s.user().boxes()[1].title, sessiontest::kTitle);
}

// ---- the runner ---------------------------------------------------------------------------

TEST(WorkbookOpenRunner, TheRunnerOpensTheDefaultWorkbookAsAUserWould) {
    if (std::string(KB_RUNNER).empty()) GTEST_SKIP() << "kbrun not built";
    const std::string prefix = sizeof(void*) == 4 ? "qemu-i386 -L / " : "";
    const std::string cmd = prefix + "'" + KB_RUNNER + "' --strict --lib '" + KB_DELIVERABLE + "' '" +
                            sessiontest::defaultSource() + "' '" + sessiontest::sessionScript("fresh_start.kbs") +
                            "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int st = pclose(p);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
    EXPECT_EQ(out.substr(out.size() - 3), "OK\n") << out;
    EXPECT_EQ(out.find("note:"), std::string::npos) << out;
}

}  // namespace
}  // namespace kb
