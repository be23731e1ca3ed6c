// The run's start and end procedures: sizing the design state for the
// counted table, the check of the inputs read, the failed-size hand-back
// and the marking of the chosen size.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "design/run/run_ends.h"
#include "design/run/run_start_checks.h"
#include "engine/design_state.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "fixtures/shell/default_book.h"
#include "fixtures/seams/seams.h"
#include "fixtures/shell/shell_book.h"
#include "fixtures/temp_folder.h"
#include "reactions/support_reactions_page.h"
#include "shell/output_files.h"
#include "shell/page_check_texts.h"

namespace kb::design {
namespace {

using shelltest::DefaultBookInProcess;

class RunChecksTest : public ::testing::Test {
protected:
    DefaultBookInProcess book;
    std::unique_ptr<engine::DesignState> s = std::make_unique<engine::DesignState>();

    // The one box shown since the last call: its text ("" when none).
    std::string lastBox() {
        // Returns only the newest prompt. If two boxes appear between calls, the earlier one is
        // skipped. Example: with seen_ at 2 and a third box shown, it returns that box's text and
        // sets seen_ to 3; a second call with no new box returns "".
        if (book.user().boxes().size() == seen_) return "";
        seen_ = book.user().boxes().size();
        return book.user().boxes().back().prompt;
    }
    // Sets the reply for a box the checked procedure shows later, so tests call it before the call
    // under test.
    void answer(mem::BoxAnswer a) { book.user().answer(a); }

private:
    // Number of boxes lastBox has already handed back. Starting at 0 makes the first box shown
    // count as new.
    std::size_t seen_ = 0;
};

// Sizes 2 x 3 first and writes 9 into FxSup(2, 3) as a marker. Every refused count must leave that
// marker, proving a refusal does not resize or clear the arrays. The limits are 51 joints and 251
// combinations, and each message ends with the limit.
TEST_F(RunChecksTest, SizingRefusesCountsOutsideTheTableLimits) {
    ASSERT_TRUE(SizeDesignState(*s, 2, 3));
    s->FxSup(2, 3) = 9.0f;
    struct Case {
        std::int16_t nJ, nLC;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {0, 1, reactions::kNeedFirstRowMessage},
             {1, 0, reactions::kNeedFirstRowMessage},
             {52, 1, std::string(reactions::kMaxJointsMessage) + "51"},
             {1, 252, std::string(reactions::kMaxCombinationsMessage) + "251"},
         }) {
        SCOPED_TRACE(std::to_string(c.nJ) + " x " + std::to_string(c.nLC));
        // Cleared before each case, so each case shows that its own refusal set the flag to 1.
        gErrorFlag = 0;
        answer(mem::BoxAnswer::OK);
        EXPECT_FALSE(SizeDesignState(*s, c.nJ, c.nLC));
        EXPECT_EQ(lastBox(), c.message);
        EXPECT_EQ(book.user().boxes().back().style, 16);
        EXPECT_EQ(gErrorFlag, 1);
        EXPECT_EQ(s->FxSup(2, 3), 9.0f);  // the arrays as they were
    }
}

// The probe throws bad_alloc on any allocation. The sizing must catch it, name both counts in its
// message, and keep the earlier 2-joint arrays with their marker.
TEST_F(RunChecksTest, SizingThatRunsOutOfMemoryIsRefused) {
    ASSERT_TRUE(SizeDesignState(*s, 2, 3));
    s->FxSup(2, 3) = 9.0f;
    engine::SetDesignStateAllocationProbe([](std::size_t) { throw std::bad_alloc(); });
    answer(mem::BoxAnswer::OK);
    gErrorFlag = 0;
    EXPECT_FALSE(SizeDesignState(*s, 5, 7));
    // Removed straight after the call, so later assertions and later tests allocate normally.
    engine::SetDesignStateAllocationProbe(nullptr);
    EXPECT_EQ(lastBox(), "Not enough memory to design 5 joints with 7 load combinations.");
    EXPECT_EQ(gErrorFlag, 1);
    EXPECT_EQ(s->FxSup(2, 3), 9.0f);
    EXPECT_EQ(engine::DesignStateJoints(*s), 2);
}

// The folders of the drawing and the PDF, checked before anything is
// deleted: each refusal names the folder and the file, and leaves nothing.
TEST_F(RunChecksTest, OutputFoldersCheckedBeforeTheSearch) {
    namespace fs = std::filesystem;
    // The folder is taken as the parent of a path inside the temp folder. The folder starts empty,
    // which the listing check below relies on.
    testfix::TempFolder dir{"kboutfolder"};
    const std::string folder = fs::path(dir.path("x")).parent_path().string();
    const std::string dxf = "PR2-P1.dxf", pdf = "PR2-P1.pdf";
    // Saved gives the workbook a full path in the folder. NeverSaved leaves the path empty with
    // the default file path set to the folder. Gone leaves it empty with the default path pointing
    // at a missing "gone" subfolder.
    enum class Place { Saved, NeverSaved, Gone };
    struct Case {
        const char* name;
        bool drawing, pdfOption;
        Place place;
        std::string folderAt;     // a folder made at this file's path
        std::int32_t probeFault;  // the probe refused with this number
        std::string message;      // "" passes
    };
    // These globals are changed by every case, so their old values are kept and put back after the
    // loop.
    const std::string designationWas = gMemberDesignation;
    const std::int16_t drawingWas = gCADDrawing;
    for (const Case& c : std::vector<Case>{
             {"both, writable", true, true, Place::Saved, "", 0, ""},
             {"neither: nothing is looked at", false, false, Place::Gone, "", 0, ""},
             {"a folder at the drawing's path", true, true, Place::Saved, dxf, 0,
              shell::FolderInTheWayMessage(folder, dxf, shell::kDrawingFile)},
             {"a folder at the PDF's path", true, true, Place::Saved, pdf, 0,
              shell::FolderInTheWayMessage(folder, pdf, shell::kPdfFile)},
             {"a folder at the PDF's path, no PDF asked", true, false, Place::Saved, pdf, 0, ""},
             {"the folder refuses the drawing", true, true, Place::Saved, "", err::PermissionDenied,
              shell::FolderNotWritableMessage(folder, dxf, shell::kDrawingFile)},
             {"the folder refuses the PDF", false, true, Place::Saved, "", err::PermissionDenied,
              shell::FolderNotWritableMessage(folder, pdf, shell::kPdfFile)},
             {"a never-saved workbook's drawing in the default folder", true, true, Place::NeverSaved, "", 0, ""},
             {"the default folder gone", true, true, Place::Gone, "", 0,
              shell::FolderMissingMessage(folder + "/gone", dxf, shell::kDrawingFile)},
             {"a never-saved workbook's PDF: the export warns", false, true, Place::Gone, "", 0, ""},
         }) {
        SCOPED_TRACE(c.name);
        book.book().setFullPath(c.place == Place::Saved ? folder + "/kestrabel.xlsx" : "");
        book.app().setDefaultFilePath(c.place == Place::Gone ? folder + "/gone" : folder);
        // Creates a directory with the output file's own name, so a folder is in the way of the
        // file.
        if (!c.folderAt.empty()) fs::create_directory(dir.path(c.folderAt));
        gMemberDesignation = "PR2-P1";
        gCADDrawing = c.drawing ? kTrue : kFalse;
        s->PdfFlag = c.pdfOption ? kTrue : kFalse;
        gErrorFlag = 0;
        // Only refusing cases show a box, so only they get an answer.
        if (!c.message.empty()) answer(mem::BoxAnswer::OK);
        // A nonzero number makes the folder probes fail with that number. It is reset to 0 right
        // after the check, so the next case probes normally.
        testing::FailFolderProbes(c.probeFault);
        EXPECT_EQ(RefuseUnwritableOutputs(*s), !c.message.empty());
        testing::FailFolderProbes(0);
        EXPECT_EQ(lastBox(), c.message);
        EXPECT_EQ(gErrorFlag, c.message.empty() ? 0 : 1);
        if (!c.message.empty()) EXPECT_EQ(book.user().boxes().back().style, 16);
        // Nothing left behind: no probe, no file.
        std::vector<std::string> entries;
        // The listing must hold only the folder the case made, or nothing. This shows the check
        // leaves no probe file and deletes nothing.
        for (const auto& e : fs::directory_iterator(folder)) entries.push_back(e.path().filename().string());
        EXPECT_EQ(entries, c.folderAt.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.folderAt});
        // Removes the case's folder so the next case starts from an empty folder.
        if (!c.folderAt.empty()) fs::remove(dir.path(c.folderAt));
        EXPECT_EQ(book.user().check(), "");
    }
    gMemberDesignation = designationWas;
    gCADDrawing = drawingWas;
}

// valid() puts every input inside its bounds. Each case then breaks one input and expects that
// input's message. It also expects exactly one page visible, the one that holds the input, plus
// the one named sheet.
TEST_F(RunChecksTest, InputCheckRefusesWithThePagesOwnTexts) {
    // A valid set of inputs, then one fault per case.
    const auto valid = [&] {
        s->Orientation = 1;
        s->EffLenCaseX = 3;
        s->EffLenCaseZ = 1;
        s->Kx = 0.7f;
        s->Kz = 1.0f;
        s->SizeStep = 50.0f;
        s->TieSpaStep = 25.0f;
        s->MinDimX = 600.0f;
        s->MinDimZ = 400.0f;
        gPedestalLength = 1800.0;
        gDesignCode = 3;
    };
    struct Case {
        const char* name;
        void (*fault)(engine::DesignState&);
        const char* message;
        const char* page;
    };
    const std::vector<Case> cases = {
        {"orientation 0", [](engine::DesignState& x) { x.Orientation = 0; }, shell::kOrientationMissingMessage, "fmAxe"},
        {"no Mx mode", [](engine::DesignState& x) { x.EffLenCaseX = 0; }, shell::kEffLenMxMissingMessage, "fmEffLenEU"},
        {"no IS case for Mz",
         [](engine::DesignState& x) {
             // Design code 4 sends the effective length fault to fmEffLenIS; code 3, set by
             // valid(), gives fmEffLenEU.
             gDesignCode = 4;
             x.EffLenCaseZ = 0;
             x.Kz = 0;
         },
         shell::kEffLenMzMissingMessage, "fmEffLenIS"},
        {"mode f with its box blank", [](engine::DesignState& x) { x.EffLenCaseX = 6, x.Kx = 0; },
         shell::kEffLenMxInvalidMessage, "fmEffLenEU"},
        {"Kz 3.01", [](engine::DesignState& x) { x.Kz = 3.01f; }, shell::kEffLenMzInvalidMessage, "fmEffLenEU"},
        {"size step blank", [](engine::DesignState& x) { x.SizeStep = 0; }, shell::kSizeStepMessage, "fmDesOpt"},
        {"size step 101", [](engine::DesignState& x) { x.SizeStep = 101; }, shell::kSizeStepMessage, "fmDesOpt"},
        {"tie step 24", [](engine::DesignState& x) { x.TieSpaStep = 24; }, shell::kTieSpacingStepMessage, "fmDesOpt"},
        {"side 199 mm", [](engine::DesignState& x) { x.MinDimZ = 199; }, shell::kMinimumDimensionMessage, "fmDimInp"},
        {"side 3001 mm", [](engine::DesignState& x) { x.MinDimX = 3001; }, shell::kMinimumDimensionMessage,
         "fmDimInp"},
        {"length 0", [](engine::DesignState&) { gPedestalLength = 0; }, shell::kPedestalLengthMessage, "fmDimInp"},
        {"length 15001 mm", [](engine::DesignState&) { gPedestalLength = 15001; }, shell::kPedestalLengthLimitMessage,
         "fmDimInp"},
    };
    // The valid set must pass without showing any box before the faults are tried.
    valid();
    EXPECT_TRUE(ChkDesInp(*s));
    EXPECT_EQ(lastBox(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again for each case, because a fault is never undone; this also puts gDesignCode
        // back to 3 after the IS case.
        valid();
        c.fault(*s);
        gErrorFlag = 0;
        answer(mem::BoxAnswer::OK);
        EXPECT_FALSE(ChkDesInp(*s));
        EXPECT_EQ(lastBox(), c.message);
        EXPECT_EQ(gErrorFlag, 1);
        EXPECT_EQ(shelltest::visiblePages(book.app()), std::vector<std::string>{c.page});
        EXPECT_EQ(shelltest::visibleSheets(book.book()), std::vector<std::string>{"ZIZ Oduvuver"});
    }
    // The bounds themselves pass.
    valid();
    // The bounds pass as they stand: Kx 0.2, Kz 3.0, steps of 100, sides 200 and 3000, length
    // 15000. Together with the failing 3.01, 101, 24, 199, 3001 and 15001, this shows the bounds
    // are inclusive.
    s->Kx = 0.2f;
    s->Kz = 3.0f;
    s->SizeStep = 100;
    s->TieSpaStep = 100;
    s->MinDimX = 200;
    s->MinDimZ = 3000;
    gPedestalLength = 15000;
    EXPECT_TRUE(ChkDesInp(*s));
}

// ---- failed-size hand-back -------------------------------------------------------------------

int gEnlargeCalls = 0;
// Counts its calls and sets the flag to 1. This lets the Yes test see that RetDimInp called the
// enlargement once and passed the flag through.
void countingEnlargement(engine::DesignState&, std::int16_t& flag) {
    ++gEnlargeCalls;
    flag = 1;
}

// node 3 and lc 2 with 4 combinations point at row 4 x (3 - 1) + 2 + 1 = 11 of the reaction table.
// That is why the tests expect B11.
class RetDimInpTest : public RunChecksTest {
protected:
    std::int16_t node = 3, lc = 2, nJ = 3, nLC = 4, flag = 0;
    Variant message{"Even a 900 mm x 900 mm pedestal fails."};
    Variant style{std::int16_t{35}};

    // Activates the named sheet first, so the tests can see whether RetDimInp switches away from
    // it. Every answer must show the given message with style 35.
    void ask(mem::BoxAnswer a) {
        answer(a);
        book.sheet("ZIZ Oduvuver").activate();
        RetDimInp(*s, message, style, node, lc, nJ, nLC, flag);
        EXPECT_EQ(book.user().boxes().back().style, 35);
        EXPECT_EQ(book.user().boxes().back().prompt, CStr(message));
    }
    mem::MemSheet& reactions() { return book.sheet("Support Reactions"); }
};

// No gives answer 7. It marks the combination cell B11 bold in colour 255 and selects it. Only the
// reaction sheet stays visible, and B10, the joint number row, stays plain.
TEST_F(RetDimInpTest, NoShowsTheFailingLoadOnTheReactionSheet) {
    ask(mem::BoxAnswer::No);
    EXPECT_EQ(gMessageAnswer, 7);
    host::RangePtr b11 = reactions().range("B11");
    EXPECT_TRUE(b11->fontBold());
    EXPECT_EQ(b11->fontColor(), 255);
    EXPECT_EQ(reactions().activeCell()->address(), "$B$11");
    EXPECT_EQ(book.book().activeSheet(), &reactions());
    EXPECT_EQ(shelltest::visibleSheets(book.book()), std::vector<std::string>{"Support Reactions"});
    EXPECT_TRUE(shelltest::visiblePages(book.app()).empty());
    EXPECT_FALSE(reactions().range("B10")->fontBold());
}

// Cancel and the close box both give answer 2. Both return to the dimensions page with focus on
// its first minimum side box, and mark no cell.
TEST_F(RetDimInpTest, CancelOrTheCloseBoxGoesBackToTheDimensionsPage) {
    for (mem::BoxAnswer a : {mem::BoxAnswer::Cancel, mem::BoxAnswer::CloseBox}) {
        ask(a);
        EXPECT_EQ(gMessageAnswer, 2);
        EXPECT_EQ(shelltest::visiblePages(book.app()), std::vector<std::string>{"fmDimInp"});
        EXPECT_EQ(shelltest::focusedControl(book.page("fmDimInp")), "txtDimMinLXO");
        EXPECT_FALSE(reactions().range("B11")->fontBold());
    }
}

// Yes only calls the enlargement. It changes no visible sheet, opens no page and marks no cell.
TEST_F(RetDimInpTest, YesOnlyWidensTheRange) {
    const RangeEnlargement before = CurrentRangeEnlargement();
    SetRangeEnlargement(&countingEnlargement);
    gEnlargeCalls = 0;
    const auto sheetsBefore = shelltest::visibleSheets(book.book());
    ask(mem::BoxAnswer::Yes);
    // Put back before the expectations, so a failure here cannot leave the counting enlargement in
    // place for later tests.
    SetRangeEnlargement(before);
    EXPECT_EQ(gEnlargeCalls, 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(shelltest::visibleSheets(book.book()), sheetsBefore);
    EXPECT_TRUE(shelltest::visiblePages(book.app()).empty());
    EXPECT_FALSE(reactions().range("B11")->fontBold());
}

// ---- chosen-size marking -----------------------------------------------------------------------

TEST_F(RunChecksTest, ChosenRowOfTheSummaryTable) {
    struct Case {
        const char* choice;
        std::int32_t markedRow;
    };
    // Each case writes on a new sheet with its own name, so marks from an earlier case cannot be
    // read in a later one.
    int serial = 0;
    // With ecoRow 3 and SafeCount 5, the cases fit row 4 plus the chosen index. "Eco" takes ecoRow
    // and gives row 7, and "2" gives row 6. "eco" and "x" both give row 4, so the match on "Eco"
    // is case-sensitive.
    for (const Case& c : {Case{"Eco", 7}, Case{"2", 6}, Case{"eco", 4}, Case{"x", 4}}) {
        SCOPED_TRACE(c.choice);
        mem::MemSheet& summary = book.book().addSheet("Summary" + std::to_string(++serial));
        s->SafeCount = 5;
        std::string sheetName = summary.name();
        std::string choice = c.choice;
        std::int16_t ecoRow = 3;
        MarEcoRow(*s, sheetName, choice, ecoRow);
        // Rows 4 to 10 are checked, one past each end of the five listed rows 5 to 9. This catches
        // marks that spill onto a neighbouring row.
        for (std::int32_t row = 4; row <= 10; ++row) {
            SCOPED_TRACE(row);
            const bool chosen = row == c.markedRow;
            const bool listed = row >= 5 && row <= 9;
            EXPECT_EQ(summary.cells(row, 24)->fontColor(), chosen ? 16711680 : listed ? 255 : 0);
            EXPECT_EQ(summary.cells(row, 1)->fontColor(), chosen ? 16711680 : 0);
            EXPECT_EQ(summary.cells(row, 12)->fontBold(), chosen);
        }
        // Ends at 6, one past SafeCount 5, for every choice.
        EXPECT_EQ(s->SummaryRowLoop, 6);
    }
}

}  // namespace
}  // namespace kb::design
