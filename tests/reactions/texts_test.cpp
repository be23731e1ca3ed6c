// The words the "Support Reactions" page shows, character for character:
// the four tips pages (lines joined by CR LF, no break after the last
// line) and the captions of the controls the tips name.  Driven through the
// deliverable on the default workbook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/imports/import_session.h"
#include "reactions/etabs_import.h"
#include "reactions/staad_import.h"
#include "reactions/table_check.h"

namespace kb {
namespace {

// The fixture adds nothing of its own. The tests reach the import session, the sheet's controls
// and the recorded message boxes through what ImportSheet provides, such as session_.
class ReactionTexts : public importtest::ImportSheet {};

// Puts CR LF between lines but not after the last one, so {"a", "", "b"} gives "a\r\n\r\nb" and an
// empty vector gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    // Both arms of the conditional are string literals, so it yields a const char* and the + with
    // the std::string is what builds a new string. The separator is left out only before the first
    // line.
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\r\n") + lines[i];
    return text;
}

// Every page title starts with these 23 spaces. The prompt is compared byte for byte, so the
// indent has to match exactly.
const std::string kTitleIndent(23, ' ');

// Clicking the help button must show the four tips pages as four separate message boxes, in order,
// each with exactly the expected text, style and title.
TEST_F(ReactionTexts, TipsPagesWordForWord) {
    // Each inner vector is one page, one string per line, and an empty string is an empty line. A
    // hex escape takes every hex digit after it, so a multi-byte escape followed by a digit such
    // as 7, 3 or 0 is closed and the digit starts a new adjacent literal. The compiler joins the
    // two back into one string.
    const std::vector<std::vector<std::string>> pages = {
        {
            kTitleIndent + "TIPS FOR THIS SHEET [1 OF 4]",
            "",
            "All design codes supported by this software follow the principles of the Limit State Design (LSD) "
            "methodology.",
            "Accordingly, support reactions entered here must be factored using the load factors specified by the "
            "design code for each primary load case in the load combination (LC).",
            "",
            "Copy the support reactions, along with the corresponding support joints and load combinations (LCs), for "
            "all joints relevant to the pedestal being designed.",
            "These reactions may be imported either from an Excel sheet (pre-arranged by the user) or directly from a "
            "STAAD output file or an ETABS-generated file, both of which are supported for automatic import.",
            "",
            "In the case of ETABS, the software automatically detects and processes Excel (.xlsx, .xls) and text "
            "formats (.txt, .csv, .tsv).",
            "For STAAD, the software requires an analysis output file (.ANL or .TXT) containing the Support Reactions "
            "table.",
        },
        {
            kTitleIndent + "TIPS FOR THIS SHEET [2 OF 4]",
            "",
            "One of these options must be selected to enable the corresponding input fields.",
            "Required inputs include the output file path, the list of support joints, and the units of the support "
            "reactions.",
            "Acceptable formats for the 'Joint List' include: (17, 4, 26), (21, 3, 5\xE2\x80\x93" "7), and "
            "(11,8-10,37).",
            "",
            "After entering the file path, joint list, and units, click the 'Update' button.",
            "This action clears any existing data in the table and imports the support reactions from the selected "
            "analysis file.",
            "The update function is enabled only when reactions are being imported from an external output file "
            "(e.g., STAAD or ETABS); otherwise, it remains disabled.",
            "",
            "Unlike STAAD, ETABS outputs load combinations as pure text, e.g., 1.5(DL); 1.2(DL+LL); 0.9DL+1.5EQX.",
            "Since this software works with numeric load combination IDs, it automatically converts them to 1001 "
            "1.5(DL); 1002 1.2(DL+LL); 1003 0.9DL+1.5EQX by assigning a number to each unique combination starting "
            "from 1001.",
        },
        {
            kTitleIndent + "TIPS FOR THIS SHEET [3 OF 4]",
            "",
            "The software automatically extracts the LC number from entries in Column B, truncating any additional "
            "text that follows it (such as primary load case numbers, load factors, or notes).",
            "",
            "There is no need for the interchange of forces (e.g., between Fx and Fz) to convert reactions from "
            "structure global axes to pedestal local axes.",
            "This process is automated by the software, depending on the chosen pedestal orientation in 'Column "
            "Orientation' sheet.",
            "",
            "In Column I, enter the allowable stress increase value (as a percentage) corresponding to each LC listed "
            "in Column B, wherever applicable.",
            "For instance, if the LC in cell B2 represents a primary load case (such as wind or seismic) and the "
            "design code permits a 33% increase in allowable stress, you should enter \xE2\x80\x98" "33\xE2\x80\x99 "
            "in cell I2.",
        },
        {
            kTitleIndent + "TIPS FOR THIS SHEET [4 of 4]",
            "",
            "Users may assign different stress increase values for different LCs, depending on the requirements of "
            "the design code.",
            "",
            "If no stress increase is applicable to a particular LC, for example, if the provision has already been "
            "incorporated in the structural analysis, you may either leave the cell in Column I blank or enter "
            "\xE2\x80\x98" "0\xE2\x80\x99.",
            "",
            "The checkbox labeled 'Show min./ max. values' highlights the min. (blue) and max. (red) values for all 6 "
            "reactions when selected. It functions as a toggle button, removing the highlights when deselected.",
            "It is essential to recognize that the LCs associated with highlighted values may or may not govern a "
            "design criterion.",
            "",
            "",
            "Note: The software retrieves allowable stress increase values for all LCs exclusively from those entered "
            "for the initial support joint, ignoring values entered for others. ",
            "Consequently, users are not obligated to input identical sets of values for remaining joints.",
        },
    };
    // One OK answer is queued per expected page before the click, because the boxes are raised
    // while the click runs and each one takes the next queued answer.
    for (std::size_t i = 0; i < pages.size(); ++i) session_.user().answer(mem::BoxAnswer::OK);
    // The tips come from the help control, whose name is given as it stands on the sheet.
    control("cmdHel").userClick();
    // ASSERT, not EXPECT: if the count differs, the loop below would index past the recorded
    // boxes, so the test stops here.
    ASSERT_EQ(boxes().size(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Labels every failure in this pass with the 1-based page number, so a mismatch on the
        // third box reads "page 3".
        SCOPED_TRACE("page " + std::to_string(i + 1));
        // The whole page is compared as one string, including the CR LF separators and the lack of
        // a break after the last line.
        EXPECT_EQ(boxes()[i].prompt, joined(pages[i]));
        // Every page must use the same style value, 64, and the fixture's common title.
        EXPECT_EQ(boxes()[i].style, 64);
        EXPECT_EQ(boxes()[i].title, kTitle);
    }
}

// The tips call the controls by the words on them.
TEST_F(ReactionTexts, TheTipsNameTheControlsByTheirCaptions) {
    // Pairs a control name on the sheet with the caption the tips quote for it.
    struct Case {
        const char* control;
        const char* caption;
    };
    // These three captions appear in quotes in the tips pages: 'Joint List' on page 2, 'Update' on
    // page 2 and 'Show min./ max. values' on page 4. If a caption changes, the tips and this table
    // must change together.
    const Case cases[] = {
        {"lblJointList", "Joint List"},
        {"cmdUpdSupRea", "Update"},
        {"chkShoMax", "Show min./ max. values"},
    };
    // Streaming the control name into the failure message tells which of the three captions
    // differs.
    for (const Case& c : cases) EXPECT_EQ(control(c.control).caption(), c.caption) << c.control;
}

// The refusals of the table and of the imports, character for character.
TEST(ReactionRefusalTexts, WordForWord) {
    using namespace reactions;
    // The sheet name in double quotes, as every table-cell refusal embeds it after the cell
    // address.
    const std::string q = "\"Support Reactions\"";
    // Each pair holds a built message and its expected text. Every expected text puts CR LF
    // between the fault and what the user should do. Table refusals join "The cell X of" and the
    // quoted sheet name with the sentence that the suffix constant selects. Import refusals name
    // the source by its file-kind constant, as "Line" for the STAAD and ETABS text sources and
    // "Row" for the ETABS Excel one, and end with the same "Nothing was imported" sentence. The
    // advice on commas changes with the source: only the ETABS text export offers the
    // ";"-separated alternative.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {TableCellMessage("B5", kFirstBlockGapSuffix),
         "The cell B5 of " + q + " is empty inside the first joint's block.\r\nEvery row of the table needs its "
         "load combination in column B."},
        {TableCellMessage("B4", kFirstBlockRepeatSuffix),
         "The cell B4 of " + q + " repeats a load combination of the first joint's block.\r\nEach load "
         "combination may appear once for each joint."},
        {TableCellMessage("B10", kBlockOrderSuffix),
         "The cell B10 of " + q + " does not hold the load combination of the same row of the first joint's "
         "block.\r\nEvery joint needs the first joint's load combinations, in the same order."},
        {TableCellMessage("A8", kBlockStartSuffix),
         "The cell A8 of " + q + " is empty where a joint's block starts.\r\nEnter the support joint number there."},
        {TableCellMessage("A14", kJointRepeatSuffix),
         "The cell A14 of " + q + " repeats the support joint of an earlier block.\r\nEach support joint may have "
         "one block only."},
        {TableCellMessage("A9", kBlockJointSuffix),
         "The cell A9 of " + q + " holds another support joint than the first row of its block.\r\nLeave it empty "
         "or repeat the block's joint number."},
        {TableCellMessage("D27", kBelowTableSuffix),
         "The cell D27 of " + q + " is filled below the last joint's block.\r\nClear it, or complete the block it "
         "belongs to."},
        {TableCellMessage("E5", kMisplacedCommaSuffix),
         "The cell E5 of " + q + " holds a comma that does not group thousands.\r\nUse \".\" as the decimal mark "
         "(\"667.35\"); a comma may only group thousands (\"1,000\")."},
        {TableCellMessage("A8", kJointNumberSuffix),
         "The cell A8 of " + q + " does not hold a valid support joint.\r\nEnter a whole number from 1 to "
         "2,147,483,647."},
        {TableCellMessage("B9", kCaseNumberSuffix),
         "The cell B9 of " + q + " does not hold a valid load combination.\r\nEnter a whole number from 1 to "
         "2,147,483,647."},
        {TableCellMessage("E9", kReactionRangeSuffix),
         "The cell E9 of " + q + " holds a force or moment beyond 1,000,000 kN (kN.m) in magnitude.\r\nEnter a "
         "value from -1,000,000 to 1,000,000."},
        {TableCellMessage("I3", kStressIncreaseSuffix),
         "The cell I3 of " + q + " holds a stress increase outside 0 to 33 1/3 %.\r\nEnter a percentage from 0 to "
         "33.34 (the working-stress increase of one third at most), or leave the cell empty."},
        {StaadNumberMessage(25, "FORCE-X", "*******"),
         "Line 25 of the STAAD output file holds no readable number in its FORCE-X field (\"*******\"): STAAD "
         "writes asterisks where a value is too wide for its column.\r\nNothing was imported: correct the file, or "
         "export it again, and import it again."},
        {StaadNumberMessage(7, "MOM-Z", "abc"),
         "Line 7 of the STAAD output file holds no readable number in its MOM-Z field (\"abc\").\r\nNothing was "
         "imported: correct the file, or export it again, and import it again."},
        {EtabsNumberMessage(kEtabsTextFileName, 5, "FZ", ""),
         "Line 5 of the ETABS TXT/CSV export holds no readable number in its FZ field (\"\").\r\nNothing was "
         "imported: correct the file, or export it again, and import it again."},
        {EtabsNumberMessage(kEtabsExcelFileName, 12, "MX", "n/a"),
         "Row 12 of the ETABS Excel export holds no readable number in its MX field (\"n/a\").\r\nNothing was "
         "imported: correct the file, or export it again, and import it again."},
        {ImportValueMessage(kStaadFileName, 5, "FORCE-Y", "721,50", ValueFault::Comma),
         "Line 5 of the STAAD output file holds \"721,50\" in its FORCE-Y field: a comma may only group thousands "
         "(\"1,234.5\"). Use \".\" as the decimal mark.\r\nNothing was imported: correct the file, or export it "
         "again, and import it again."},
        {ImportValueMessage(kEtabsTextFileName, 5, "FZ", "598,8", ValueFault::Comma),
         "Line 5 of the ETABS TXT/CSV export holds \"598,8\" in its FZ field: a comma may only group thousands "
         "(\"1,234.5\"). Export the table with \".\" as the decimal mark, or as a \";\"-separated file, where \",\" "
         "is read as the decimal mark.\r\nNothing was imported: correct the file, or export it again, and import "
         "it again."},
        {ImportValueMessage(kEtabsExcelFileName, 9, "MY", "0,5", ValueFault::Comma),
         "Row 9 of the ETABS Excel export holds \"0,5\" in its MY field: a comma may only group thousands "
         "(\"1,234.5\"). Export the table with \".\" as the decimal mark.\r\nNothing was imported: correct the "
         "file, or export it again, and import it again."},
        {ImportValueMessage(kEtabsTextFileName, 5, "FX", "12,111", ValueFault::AmbiguousComma),
         "Line 5 of the ETABS TXT/CSV export holds \"12,111\" in its FX field: the comma may be a decimal mark or "
         "group thousands. Export the table with \".\" as the decimal mark and no thousands separators, or as a "
         "\";\"-separated file without \".\", where \",\" is read as the decimal mark.\r\nNothing was imported: "
         "correct the file, or export it again, and import it again."},
        {ImportValueMessage(kEtabsExcelFileName, 4, "FZ", "598,800", ValueFault::AmbiguousComma),
         "Row 4 of the ETABS Excel export holds \"598,800\" in its FZ field: the comma may be a decimal mark or "
         "group thousands. Export the table with \".\" as the decimal mark and no thousands separators.\r\nNothing "
         "was imported: correct the file, or export it again, and import it again."},
        {ImportValueMessage(kStaadFileName, 30, "FORCE-Y", "1,310", ValueFault::AmbiguousComma),
         "Line 30 of the STAAD output file holds \"1,310\" in its FORCE-Y field: the comma may be a decimal mark or "
         "group thousands. Use \".\" as the decimal mark and no thousands separators.\r\nNothing was imported: "
         "correct the file, or export it again, and import it again."},
        {ImportValueMessage(kEtabsTextFileName, 3, "FZ", "5e38", ValueFault::TooLarge),
         "Line 3 of the ETABS TXT/CSV export holds \"5e38\" in its FZ field: that is more than 1,000,000 kN or kN.m "
         "in magnitude.\r\nNothing was imported: correct the file, or export it again, and import it again."},
        {ImportKeyMessage(kStaadFileName, 40, "LOAD", "0", "load-case number"),
         "Line 40 of the STAAD output file holds \"0\" in its LOAD field: a load-case number is a whole number from "
         "1 to 2,147,483,647.\r\nNothing was imported: correct the file, or export it again, and import it again."},
        {ImportKeyMessage(kEtabsTextFileName, 8, "joint", "J99999999999", "joint number"),
         "Line 8 of the ETABS TXT/CSV export holds \"J99999999999\" in its joint field: a joint number is a whole "
         "number from 1 to 2,147,483,647.\r\nNothing was imported: correct the file, or export it again, and "
         "import it again."},
        {ImportLineMessage(kStaadFileName, 39, kStaadCutReason),
         "Line 39 of the STAAD output file is the last line of the file and has no line end: the file is "
         "cut.\r\nNothing was imported: correct the file, or export it again, and import it again."},
        {ImportLineMessage(kStaadFileName, 30, kStaadShortReason),
         "Line 30 of the STAAD output file is no complete reaction line: a joint's line holds the joint, the load "
         "case and six values, each line below it the load case and six values.\r\nNothing was imported: correct "
         "the file, or export it again, and import it again."},
        {ImportLineMessage(kStaadFileName, 25, kStaadOrphanReason),
         "Line 25 of the STAAD output file holds a load case and six values, but no joint's line stands above "
         "it.\r\nNothing was imported: correct the file, or export it again, and import it again."},
        {ImportLineMessage(kEtabsTextFileName, 7, EtabsMissingFieldReason("MZ")),
         "Line 7 of the ETABS TXT/CSV export has no MZ field.\r\nNothing was imported: correct the file, or export "
         "it again, and import it again."},
        {ImportLineMessage(kEtabsTextFileName, 4, EtabsWideReason(11, 10)),
         "Line 4 of the ETABS TXT/CSV export has 11 fields where its header line has 10: a name or a value holds an "
         "unquoted \",\" or a stray delimiter, so its columns cannot be told apart.\r\nNothing was imported: correct "
         "the file, or export it again, and import it again."},
        {ImportLineMessage(kEtabsTextFileName, 16, kEtabsCutReason),
         "Line 16 of the ETABS TXT/CSV export is the last line of the file and has no line end: the file may be cut "
         "short. If the file is whole, end its last line and import again.\r\nNothing was imported: correct the "
         "file, or export it again, and import it again."},
        {ImportLineMessage(kEtabsTextFileName, 9, kEtabsMovedHeaderReason),
         "Line 9 of the ETABS TXT/CSV export repeats the header line with its columns in other places, so the rows "
         "cannot be read by one header.\r\nNothing was imported: correct the file, or export it again, and import "
         "it again."},
        {ImportSecondTableMessage(kEtabsTextFileName, 31),
         "The ETABS TXT/CSV export holds a second support-reaction table at line 31: export the reactions as one "
         "table.\r\nNothing was imported: correct the file, or export it again, and import it again."},
        {ImportSecondTableMessage(kStaadFileName, 212),
         "The STAAD output file holds a second support-reaction table at line 212: print the reactions of every "
         "load case in one table.\r\nNothing was imported: correct the file, or export it again, and import it "
         "again."},
        {StaadEndsInTableMessage(48),
         "The STAAD output file ends inside its support-reaction table (line 48 is its last reaction line): the "
         "file may be cut short. Import the whole output file.\r\nNothing was imported: correct the file, or export "
         "it again, and import it again."},
        {ImportLineMessage(kStaadFileName, 27, StaadWordCountReason(8, false)),
         "Line 27 of the STAAD output file has 8 words where a continuation line has 7 (a load case and six "
         "values).\r\nNothing was imported: correct the file, or export it again, and import it again."},
        {ImportLineMessage(kStaadFileName, 27, StaadWordCountReason(7, true)),
         "Line 27 of the STAAD output file has 7 words where a joint line has at least 8 (the joint, a load case "
         "and six values).\r\nNothing was imported: correct the file, or export it again, and import it again."},
        {ImportLineMessage(kStaadFileName, 33, kStaadAfterPageHeaderReason),
         "Line 33 of the STAAD output file holds a reaction line after a page header, before the table's repeated "
         "heading: the file may be damaged.\r\nNothing was imported: correct the file, or export it again, and "
         "import it again."},
        {ImportLineMessage(kStaadFileName, 21, kStaadAboveColumnsReason),
         "Line 21 of the STAAD output file holds a reaction line above the JOINT and LOAD column headings of its "
         "table: the file may be damaged.\r\nNothing was imported: correct the file, or export it again, and "
         "import it again."},
        {ImportLineMessage(kEtabsTextFileName, 6, kEtabsNoCaseReason),
         "Line 6 of the ETABS TXT/CSV export has an empty load case field.\r\nNothing was imported: correct the "
         "file, or export it again, and import it again."},
        {ImportLineMessage(kEtabsTextFileName, 6, EtabsNoJointReason("Base")),
         "Line 6 of the ETABS TXT/CSV export holds no joint number in its joint field (\"Base\").\r\nNothing was "
         "imported: correct the file, or export it again, and import it again."},
        {ImportLineMessage(kEtabsExcelFileName, 8, EtabsErrorCellReason("load case")),
         "Row 8 of the ETABS Excel export holds an error value in its load case field.\r\nNothing was imported: "
         "correct the file, or export it again, and import it again."},
        {ImportLineMessage(kEtabsExcelFileName, 8, EtabsErrorCellReason("joint", true)),
         "Row 8 of the ETABS Excel export holds a boolean value (TRUE or FALSE) in its joint field.\r\nNothing was "
         "imported: correct the file, or export it again, and import it again."},
        {AbsentJointsMessage(ParseJointList("11 to 15"), {11, 12, 13, 14}, kStaadFileName),
         "Joint 15 of the joint list is not in the STAAD output file.\r\nNothing was imported: correct the joint "
         "list and import again."},
        {AbsentJointsMessage(ParseJointList("1, 3, 5"), {1}, kEtabsTextFileName),
         "Joints 3 and 5 of the joint list are not in the ETABS TXT/CSV export.\r\nNothing was imported: correct "
         "the joint list and import again."},
        {AbsentJointsMessage(ParseJointList("1-2000000000"), {1, 2}, kEtabsExcelFileName),
         "Joints 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 and 1999999988 more of the joint list are not in the ETABS Excel "
         "export.\r\nNothing was imported: correct the joint list and import again."},
        {AbsentJointsMessage(ParseJointList("1, 2"), {2, 1}, kStaadFileName), ""},
        {AbsentJointsMessage(JointSet{}, {2, 1}, kStaadFileName), ""},
        {ImportTooLargeMessage(kStaadFileName),
         "The STAAD output file is too large to import: it may hold at most 64 MiB."},
        {ImportTooLargeMessage(kEtabsTextFileName),
         "The ETABS TXT/CSV export is too large to import: it may hold at most 64 MiB."},
    };
    // The built message and its expectation are compared directly. On a mismatch the failure
    // output shows both strings, which identifies the case.
    for (const auto& [text, want] : texts) EXPECT_EQ(text, want);
}

}  // namespace
}  // namespace kb
