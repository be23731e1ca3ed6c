// Sheet numbers and title blocks of the output sheets.
#include <gtest/gtest.h>

#include "engine/input_publics.h"
#include "engine/logo_path.h"
#include "engine/publics.h"
#include "fixtures/outputs/output_book.h"
#include "outputs/sheet_numbering.h"
#include "outputs/title_block.h"

// The entry takes a Variant array: a null object first, then the sheet name. The result pointer
// may be null, as the last test passes it.
extern "C" void fmMat_WriteTitleBlock(kb::Variant* args, std::int32_t nargs, kb::Variant* result);

namespace kb {
namespace {

using outputtest::calculationSheets;
using outputtest::Names;
using outputtest::OutputBook;

// ---- numbering ---------------------------------------------------------------------

// The eight sequences: each sheet's number ("" = untouched) and the total,
// in the order "Out_Ech", CB1, CB2, CB3, CB4, TB1, TB2, She, BOQ, Fig.
struct Sequence {
    // Design code read from the page. In the table, only code 3 numbers Out_CB4.
    int code;
    // Flags taken as 0 or 1. noTension 0 numbers Out_TB1 and Out_TB2, and withBOQ 1 numbers
    // Out_BOQ.
    std::int16_t noTension, withBOQ;
    Names numbers;
    std::string total;
};

// Worked row: code 3 with (0, 1) numbers all ten sheets 1 to 10 with total "10". Code 4 with (1,
// 0) skips CB4, TB1, TB2 and BOQ, so Out_She gets "5", Out_Fig "6" and the total is "6".
const Sequence kSequences[] = {
    {4, 1, 0, {"1", "2", "3", "4", "", "", "", "5", "", "6"}, "6"},
    {4, 1, 1, {"1", "2", "3", "4", "", "", "", "5", "6", "7"}, "7"},
    {5, 0, 0, {"1", "2", "3", "4", "", "5", "6", "7", "", "8"}, "8"},
    {4, 0, 1, {"1", "2", "3", "4", "", "5", "6", "7", "8", "9"}, "9"},
    {3, 1, 0, {"1", "2", "3", "4", "5", "", "", "6", "", "7"}, "7"},
    {3, 1, 1, {"1", "2", "3", "4", "5", "", "", "6", "7", "8"}, "8"},
    {3, 0, 0, {"1", "2", "3", "4", "5", "6", "7", "8", "", "9"}, "9"},
    {3, 0, 1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "10"},
};

TEST(OutputNumbering, TheEightSequences) {
    for (const Sequence& s : kSequences) {
        SCOPED_TRACE("code " + std::to_string(s.code) + " (" + std::to_string(s.noTension) + ", " +
                     std::to_string(s.withBOQ) + ")");
        OutputBook b;
        b.setDesignCode(s.code);
        // Zeroing the global first means the check below passes only if NumberOutputSheets reads
        // the code itself, not if it keeps whatever was already set.
        gDesignCode = 0;
        outputs::NumberOutputSheets(s.noTension, s.withBOQ);
        EXPECT_EQ(gDesignCode, s.code);  // read again from the page
        EXPECT_FALSE(b.app().screenUpdating());
        for (size_t i = 0; i < calculationSheets().size(); ++i) {
            const std::string& name = calculationSheets()[i];
            SCOPED_TRACE(name);
            EXPECT_EQ(b.text(name, "txtSheNum"), s.numbers[i]);
            // The total is written only where a number is; a skipped sheet keeps both boxes empty.
            EXPECT_EQ(b.text(name, "txtTotSheNum"), s.numbers[i].empty() ? "" : s.total);
        }
        EXPECT_TRUE(b.app().swallowedErrors().empty());
    }
}

// withBOQ 2 is neither 0 nor 1, so no sheet is numbered. The design code is still read and screen
// updating is still left off.
TEST(OutputNumbering, AnOtherPairNumbersNothingButReadsTheCode) {
    OutputBook b;
    b.setDesignCode(4);
    outputs::NumberOutputSheets(1, 2);
    EXPECT_EQ(gDesignCode, 4);
    EXPECT_FALSE(b.app().screenUpdating());
    for (const std::string& name : calculationSheets()) EXPECT_EQ(b.text(name, "txtSheNum"), "") << name;
}

// The numbering follows the sequence table, not the sheets that exist: with Out_BOQ gone, code 4
// and (1, 1) still give Out_Fig "7" of "7". Out_CB4 stays empty because code 4 never numbers it.
TEST(OutputNumbering, AMissingSheetLosesOnlyItsOwnWrites) {
    OutputBook b;
    b.setDesignCode(4);
    b.removeSheet("Out_BOQ");
    // A sheet without the boxes (a user's "Out_She") loses its two writes.
    b.removeSheet("Out_She");
    b.addSheet("Out_She", "A1 \"no boxes here\"\n");
    outputs::NumberOutputSheets(1, 1);
    EXPECT_EQ(b.text("Out_Fig", "txtSheNum"), "7");
    EXPECT_EQ(b.text("Out_Fig", "txtTotSheNum"), "7");
    EXPECT_EQ(b.text("Out_CB3", "txtSheNum"), "4");
    EXPECT_EQ(b.text("Out_Ech", "txtTotSheNum"), "7");
    EXPECT_EQ(b.text("Out_CB4", "txtSheNum"), "");
    // Each failed step is swallowed and counted instead of stopping the run, so the remaining
    // sheets are still written.
    EXPECT_EQ(b.app().swallowedErrors().size(), 5u);  // Out_BOQ's look-up and two writes; Out_She's two writes
}

// ---- title blocks ----------------------------------------------------------------------

outputs::ProjectInfo projectFixture() {
    // Three revision rows cover the edge cases: row 2 is unticked, with a negative number and no
    // checker. Row 3 is ticked, with number 0 and no preparer.
    outputs::ProjectInfo p;
    p.clientName = "Acme Foundations Ltd";
    p.projectNumber = "PRJ-042";
    p.documentNumber = "DOC-7";
    p.projectTitle = "Compressor house";
    p.structureName = "Pipe rack";
    p.structureType = "Steel frame";
    p.structureMember = "Pedestal";
    p.locationGrid = "C/4";
    p.memberDesignation = "P1";
    p.revisions[0] = {true, 3, "A. Rao", "2024-01-05", "B. Iyer", "2024-01-06"};
    p.revisions[1] = {false, -2, "C. Das", "2024-02-01", "", ""};
    p.revisions[2] = {true, 0, "", "", "D. Sen", "2024-03-09"};
    return p;
}

TEST(OutputTitleBlock, WritesTheTwentySevenControlsInOrder) {
    OutputBook b;
    // Events raised while the book was built are dropped, so the list below holds only this call's
    // writes.
    b.events.clear();
    outputs::WriteTitleBlock("Out_CB2", projectFixture());
    mem::MemSheet& s = b.sheet("Out_CB2");
    const Names texts{"txtCliNam", "txtProNum", "txtDocNum", "txtProTit", "txtStrNam", "txtStrTyp", "txtStrMem",
                      "txtLocGri", "txtMemDes"};
    const Names values{"Acme Foundations Ltd", "PRJ-042", "DOC-7", "Compressor house", "Pipe rack", "Steel frame",
                       "Pedestal", "C/4", "P1"};
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(s.control(texts[i]).text(), values[i]) << texts[i];
    // identical() also compares the Variant's type, so a check box written as a number or text
    // would fail here.
    EXPECT_TRUE(s.control("chkYesNo1").value().identical(Variant(true)));
    EXPECT_TRUE(s.control("chkYesNo2").value().identical(Variant(false)));
    // Revision numbers go into the boxes as text, sign and zero included.
    EXPECT_EQ(s.control("txtRevNum1").text(), "3");
    EXPECT_EQ(s.control("txtRevNum2").text(), "-2");
    EXPECT_EQ(s.control("txtRevNum3").text(), "0");
    // An unticked row's texts are written all the same.
    EXPECT_EQ(s.control("txtPreBy2").text(), "C. Das");
    EXPECT_EQ(s.control("txtPreDat2").text(), "2024-02-01");
    EXPECT_EQ(s.control("txtCheDat3").text(), "2024-03-09");
    // The order of the writes, as the controls' events show it (a check box
    // raises only when it changes; empty texts change nothing).
    Names order;
    // Keeps only Out_CB2's events. The name is cut between the 7-character prefix "OutCB2_" and
    // the last underscore, so "OutCB2_txtCliNam_" followed by an event name gives "txtCliNam".
    for (const std::string& e : b.events)
        if (e.rfind("OutCB2_", 0) == 0) order.push_back(e.substr(7, e.rfind('_') - 7));
    // 22 of the 27 writes show: chkYesNo2 is written false and does not change, and txtCheBy2,
    // txtCheDat2, txtPreBy3 and txtPreDat3 are empty.
    EXPECT_EQ(order, (Names{"txtCliNam",  "txtProNum", "txtDocNum",  "txtProTit", "txtStrNam",  "txtStrTyp",
                            "txtStrMem",  "txtLocGri", "txtMemDes",  "chkYesNo1", "txtRevNum1", "txtPreBy1",
                            "txtPreDat1", "txtCheBy1", "txtCheDat1", "txtRevNum2", "txtPreBy2", "txtPreDat2",
                            "chkYesNo3",  "txtRevNum3", "txtCheBy3",  "txtCheDat3"}));
    // 27 is 9 project texts plus 3 revision rows of 6 controls each: tick, number, prepared by and
    // date, checked by and date.
    EXPECT_EQ(outputs::kTitleBlockControls.size(), 27u);
    EXPECT_FALSE(b.app().screenUpdating());
    EXPECT_TRUE(b.app().swallowedErrors().empty());

    // Twice gives the same title block.
    outputs::WriteTitleBlock("Out_CB2", projectFixture());
    // Writing again replaces the texts rather than adding to them.
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(s.control(texts[i]).text(), values[i]) << texts[i];
}

TEST(OutputTitleBlock, MissingSheetOrControlsLoseOnlyTheirWrites) {
    OutputBook b;
    outputs::WriteTitleBlock("Out_Nowhere", projectFixture());
    // An unknown sheet throws nothing to the caller. The failed look-up and every one of the 27
    // writes are swallowed.
    EXPECT_EQ(b.app().swallowedErrors().size(), 28u);  // the look-up and the 27 writes
    b.addSheet("Out_Bare", "control TextBox \"txtMemDes\" left=0 top=0 width=60 height=16\n");
    b.app().clearSwallowedErrors();
    outputs::WriteTitleBlock("Out_Bare", projectFixture());
    EXPECT_EQ(b.text("Out_Bare", "txtMemDes"), "P1");
    // Out_Bare has only txtMemDes, so the look-up succeeds, that one write lands, and the other 26
    // writes are swallowed.
    EXPECT_EQ(b.app().swallowedErrors().size(), 26u);
}

// The entry writes what the run has read into the public variables.
TEST(OutputTitleBlock, TheEntryWritesTheRunsProjectInformation) {
    // An empty designation reaches the box as empty. Nothing is put in its place on this path.
    for (const char* designation : {"P0", ""}) {
        SCOPED_TRACE(designation);
        OutputBook b;
        gClientName = "Client from the page";
        gMemberDesignation = designation;
        // A Used flag of -1 comes out as a ticked chkYesNo2.
        gRevision2Used = -1;
        gRevision2Number = 12;
        std::vector<Variant> args{Variant(static_cast<Object*>(nullptr)), Variant("Out_Fig")};
        fmMat_WriteTitleBlock(args.data(), 2, nullptr);
        EXPECT_EQ(b.text("Out_Fig", "txtCliNam"), "Client from the page");
        EXPECT_EQ(b.text("Out_Fig", "txtMemDes"), designation);
        EXPECT_TRUE(b.sheet("Out_Fig").control("chkYesNo2").value().identical(Variant(true)));
        EXPECT_EQ(b.text("Out_Fig", "txtRevNum2"), "12");
        // Only the sheet named in the arguments is written; other output sheets keep empty boxes.
        EXPECT_EQ(b.text("Out_Ech", "txtCliNam"), "");
    }
}

}  // namespace
}  // namespace kb
