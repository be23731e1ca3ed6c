// Importing support reactions from STAAD output: the reading of the lines
// (in-process, on the reader alone) and the import on the sheet (through
// the deliverable, Update pressed on the default workbook).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fixtures/imports/import_session.h"
#include "reactions/joint_list.h"
#include "reactions/staad_import.h"

namespace kb {
namespace {

using importtest::fixture;
using Keys = std::vector<std::pair<std::string, std::string>>;

// Shared by the empty-table and the no-matching-joint cases below, which give the same text.
const char* const kNoRows =
    "No support reactions were imported from the STAAD output file. Please check the selected joint numbers and "
    "file contents.";

// ---- words -------------------------------------------------------------------------------

TEST(StaadWords, SplitBlanksAndSplitWords) {
    using V = std::vector<std::string>;
    // Each line is split both ways to show where the two splitters differ.
    struct Case {
        const char* line;
        V blanks, words;
    };
    // Both splitters treat tabs as blanks. SplitBlanks drops every empty piece. SplitWords keeps a
    // single empty first word when the line starts with a blank, so an all-blank line gives {""}.
    // An empty line gives no words from either.
    const Case cases[] = {
        {"  1\t\t2   3.5 ", {"1", "2", "3.5"}, {"", "1", "2", "3.5"}},
        {"   2  6.00", {"2", "6.00"}, {"", "2", "6.00"}},
        {"\t7 x", {"7", "x"}, {"", "7", "x"}},
        {"JOINT LOAD", {"JOINT", "LOAD"}, {"JOINT", "LOAD"}},
        {"", {}, {}},
        {"   \t ", {}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(reactions::SplitBlanks(c.line), c.blanks);
        EXPECT_EQ(reactions::SplitWords(c.line), c.words);
    }
}

// IsDecimalText accepts an optional sign, digits with an optional point (a trailing point as in
// "45." counts), and an exponent only when digits follow it. Grouping commas, leading blanks, hex,
// doubled signs and a second point are refused.
TEST(StaadWords, NumbersOfTheTable) {
    EXPECT_TRUE(reactions::IsDecimalText("-12.50"));
    EXPECT_TRUE(reactions::IsDecimalText("1e3"));
    EXPECT_TRUE(reactions::IsDecimalText("45."));
    for (const char* s : {"", "1,234.50", "N/A", "1e", "--1", "1.2.3", "0x10", " 1"})
        EXPECT_FALSE(reactions::IsDecimalText(s)) << s;
    EXPECT_EQ(reactions::TableNumber("2.5"), 2);  // half to even
    // 3.5 rounds up to the even 4, where 2.5 above rounds down to 2.
    EXPECT_EQ(reactions::TableNumber("3.5"), 4);
    EXPECT_EQ(reactions::TableNumber("10001"), 10001);
    EXPECT_EQ(reactions::TableNumber("2147483647"), 2147483647);
    // Only positive numbers that fit a 32-bit signed int come back. 2147483647 passes, while
    // 2147483648, 0, negatives, a huge exponent and text give no value.
    for (const char* s : {"0", "-3", "2147483648", "1e300", "x"}) EXPECT_EQ(reactions::TableNumber(s), std::nullopt) << s;
}

// ---- the line reader ------------------------------------------------------------------------

// The rows the reader takes from lines, as (joint, load case) with 0 for an
// empty joint cell.
std::vector<std::pair<int, int>> readKeys(const std::vector<std::string>& lines, const std::string& jointList = "") {
    // The reading must succeed: readKeys also checks that failure is empty, so a case expecting a
    // refusal cannot use it.
    const reactions::StaadReading r =
        reactions::ReadStaadLines(lines, reactions::ParseJointList(jointList), "kN", "kN.m");
    EXPECT_EQ(r.failure, "");
    std::vector<std::pair<int, int>> keys;
    // A continuation line's row has joint 0, which keeps the joint/case pairs in the order the
    // file prints them.
    for (const reactions::ImportedRow& row : r.rows.rows()) keys.emplace_back(row.joint, row.loadCase);
    return keys;
}

// Tests which lines open a table, which are passed over, and which end it. An echoed command does
// not open a table; only a heading does, and numeric lines before any heading are ignored.
TEST(StaadLines, LineClassification) {
    using K = std::vector<std::pair<int, int>>;
    using reactions::ImportLineMessage;
    const char* const file = reactions::kStaadFileName;
    const std::string heading = "  SUPPORT REACTIONS -UNIT KN   METE      STRUCTURE TYPE = SPACE";
    const std::string columns = "  JOINT  LOAD   FORCE-X   FORCE-Y   FORCE-Z     MOM-X     MOM-Y     MOM Z";
    const std::string j1 = "      1    1   5.00  10.00  0.00  0.00  0.00  2.00";
    const std::string c2 = "           2   6.00  11.00  0.00  0.00  0.00  3.00";
    const std::string page = "        STAAD SPACE        -- PAGE NO.    4";
    // Builds the message for a reaction line that follows the line which ended the table. In "a
    // non-numeric line ends the table" the lines run heading 1, j1 2, MEMBER END FORCES 3, c2 4,
    // which gives afterEnd(4, 3).
    auto afterEnd = [&](int line, int endLine) {
        return ImportLineMessage(file, line, reactions::StaadAfterTableEndReason(endLine));
    };
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        K expected;
        // An empty failure means the reading is expected to succeed.
        std::string failure = "";
    };
    // A reaction line right after a table-ending line is refused, even with only blank lines and
    // separators in between, as in afterEnd(7, 4). When another text line stands between them
    // ("LOCAL AXES", "END OF RUN"), the later reaction line is passed over and only the earlier
    // rows are kept. A page header followed by the repeated heading keeps the current joint, so c2
    // still continues joint 1.
    const Case cases[] = {
        {"heading, columns, separator, joint and continuation",
         {heading, "  -----------------", "", columns, "", j1, c2},
         {{1, 1}, {0, 2}}},
        {"an echoed command opens no table", {"     44. PRINT SUPPORT REACTION", columns, j1}, {}},
        {"a column line with FX is passed over", {heading, "JOINT LOAD FX FY FZ MX MY MZ", j1}, {{1, 1}}},
        {"numeric lines before any heading", {j1, c2, heading}, {}},
        {"words beyond the eighth are ignored", {heading, j1 + " 99 98"}, {{1, 1}}},
        {"a line of '=' is a separator", {heading, "  =====  ===", j1}, {{1, 1}}},
        {"a non-numeric line ends the table", {heading, j1, "  MEMBER END FORCES", c2}, {}, afterEnd(4, 3)},
        {"a non-numeric line ends the table, a text follows it",
         {heading, j1, "  MEMBER END FORCES", "", "  ---", "  LOCAL AXES", c2}, {{1, 1}}},
        {"an echoed command ends it", {heading, columns, j1, "     46. FINISH", c2}, {}, afterEnd(5, 4)},
        {"an echoed command ends it, blank lines and a separator before a reaction line",
         {heading, columns, j1, "     46. FINISH", "", "  ======", c2}, {}, afterEnd(7, 4)},
        {"an echoed command ends it, a text follows it", {heading, columns, j1, "     46. FINISH", "  END OF RUN", c2},
         {{1, 1}}},
        {"the closing banner ends it", {heading, j1, "  ****** END OF LATEST ANALYSIS RESULT ******", c2}, {},
         afterEnd(4, 3)},
        {"a page header and the repeated heading keep the joint",
         {heading, columns, j1, page, "", heading, "  ------", columns, c2, "     47. FINISH"},
         {{1, 1}, {0, 2}}},
        {"a page break printing the joint again continues its block",
         {heading, columns, j1, page, "", heading, columns, "      1    2   6.00  11.00  0.00  0.00  0.00  3.00",
          "      2    1   5.00  10.00  0.00  0.00  0.00  2.00", "           2   6.00  11.00  0.00  0.00  0.00  3.00",
          "     47. FINISH"},
         {{1, 1}, {0, 2}, {2, 1}, {0, 2}}},
        {"a table made by hand printing the joint again on each line",
         {heading, "  1 1 5 10 0 0 0 2", "  1 2 6 11 0 0 0 3"}, {{1, 1}, {0, 2}}},
        {"form feeds and carriage returns are blanks", {heading, j1 + "\r", "\f", "\f" + c2}, {{1, 1}, {0, 2}}},
        {"NOTE inside an output's table", {"     62. PRINT SUPPORT REACTION", heading, columns, j1, "  NOTE", c2}, {},
         afterEnd(6, 5)},
        {"NOTE inside a table made by hand", {heading, j1, "  NOTE", c2}, {}, afterEnd(4, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty joint list takes every joint in the file.
        const reactions::StaadReading r = reactions::ReadStaadLines(c.lines, {}, "kN", "kN.m");
        EXPECT_EQ(r.failure, c.failure);
        K keys;
        for (const reactions::ImportedRow& row : r.rows.rows()) keys.emplace_back(row.joint, row.loadCase);
        // Rows are compared only on success; what a refused reading leaves in rows is not checked.
        if (c.failure.empty()) {
            EXPECT_EQ(keys, c.expected);
        }
    }
}

// Every reaction line is read as written, or the import is refused naming
// the line: a table of files (lines, whether the last has a line end, the
// joint list) and what each gives, the rows (joint, load case, FORCE-Y) or
// the message.
TEST(StaadLines, ImportCases) {
    using reactions::ImportKeyMessage;
    using reactions::ImportLineMessage;
    using reactions::ImportValueMessage;
    using reactions::ValueFault;
    using R = std::vector<std::tuple<int, int, double>>;
    // Each case gives the lines, the rows expected as (joint, load case, FORCE-Y) or the failure,
    // whether the last line ends with a line end, the joint list and the force unit.
    const char* const file = reactions::kStaadFileName;
    const std::string heading = "  SUPPORT REACTIONS -UNIT KN   METE";
    const std::string j1 = "      1  101       0.00     721.50       0.00       0.00       0.00       0.00";
    const std::string c2 = "         102     -37.80     691.20       0.00       0.00       0.00     106.80";
    const std::string j2 = "      2  101       0.00     730.50       0.00       0.00       0.00       0.00";
    // A line with too few numbers in the middle of a file. A last line without a line end is
    // reported with kStaadCutReason instead.
    const char* const cut = reactions::kStaadShortReason;  // a line cut short
    // An output file: echoed commands, page headers, the column heading.
    const std::string echo = "     62. PRINT SUPPORT REACTION";
    const std::string finish = "     63. FINISH";
    const std::string page = "                   STAAD SPACE                    -- PAGE NO.    8";
    const std::string columns = "  JOINT  LOAD   FORCE-X   FORCE-Y   FORCE-Z     MOM-X     MOM-Y     MOM Z";
    const std::string j2short = "      2  101      13.75     655.50      -7.25     -19.80       0.00";
    // In an output file (one with an echoed PRINT command and column heading), joint lines must
    // have exactly 8 words and continuation lines exactly 7. A table made by hand is looser: a
    // 7-word line after a joint is read as a continuation. So j2short there gives load case 2 with
    // FORCE-Y 13.75, the joint number taken as the case and the case 101 as the first value.
    auto words = [&](int line, std::size_t count, bool jointLine) {
        return ImportLineMessage(file, line, reactions::StaadWordCountReason(count, jointLine));
    };
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        R rows;
        std::string failure = "";
        // true by default: the last line is taken to end with a line end.
        bool lastLineEnded = true;
        const char* jointList = "";
        const char* force = "kN";
    };
    // Key fields must be whole positive numbers ("1O4", "6.", "1E2", "1,04", 0 and 11 digits are
    // refused naming the column), but values accept exponents, signs and grouping commas. A joint
    // printed again after another joint, or a load case repeated in a block, refuses the import
    // even for joints the list leaves out. The unit limit applies after conversion: 300000 kip is
    // beyond 1,000,000 kN.
    const Case cases[] = {
        {"a joint and its continuation", {heading, j1, c2}, {{1, 101, 721.5}, {0, 102, 691.2}}},
        {"1,234.50 groups thousands", {heading, "  1 101 0 1,234.50 0 0 0 0"}, {{1, 101, 1234.5}}},
        {"1E3, -0 and +23.76", {heading, "  1 101 -0 1E3 +23.76 0 0 0"}, {{1, 101, 1000}}},
        {"exactly 1,000,000 kN", {heading, "  1 101 0 -1000000.00 0 0 0 0"}, {{1, 101, -1e6}}},
        {"words past the eighth", {heading, j1 + " 99 98"}, {{1, 101, 721.5}}},
        {"a closing line without a line end", {heading, columns, j1, finish}, {{1, 101, 721.5}}, "", false},
        {"an output: a page break and form feeds inside a joint's block, CR LF, trailing blanks and tabs",
         {echo, page, heading, columns, j1 + "\r", "\f" + page, "", heading, "  -----", "\f" + columns, c2 + " \t",
          finish},
         {{1, 101, 721.5}, {0, 102, 691.2}}},
        {"an output: exponents, thousands and a joint wider than the JOINT field",
         {echo, heading, columns, "2147483647  101  0  1.2E+03  0 0 0 0", "         007  0 1,234.50 0 0 0 0", finish},
         {{2147483647, 101, 1200}, {0, 7, 1234.5}}},
        {"an output: a displacement table after the reactions",
         {echo, heading, columns, j1, c2, "     63. PRINT JOINT DISPLACEMENTS", "  JOINT DISPLACEMENT (CM   RADIANS)",
          "  JOINT  LOAD   X-TRANS   Y-TRANS   Z-TRANS   X-ROTAN   Y-ROTAN   Z-ROTAN",
          "      3  101    0.1234   -0.0210    0.0050    0.0001    0.0000   -0.0004", finish},
         {{1, 101, 721.5}, {0, 102, 691.2}}},
        {"a table made by hand reads a joint line missing a value as a continuation line", {heading, j1, j2short},
         {{1, 101, 721.5}, {0, 2, 13.75}}},
        {"an output: a continuation line of 8 words",
         {echo, heading, columns, j1, "         101      37.80     578.44  0 0 0  44.02   5.00", finish}, {},
         words(5, 8, false)},
        {"an output: a joint line of 7 words", {echo, heading, columns, j1, c2, j2short, c2, finish}, {},
         words(6, 7, true), true, "1"},
        {"an output: a joint line of 7 words, one case per joint", {echo, heading, columns, j1, j2short, finish}, {},
         words(5, 7, true), true, "1"},
        {"an output cut at a line end inside its table", {echo, heading, columns, j1, c2}, {},
         reactions::StaadEndsInTableMessage(5), true, "6"},
        {"an output cut after a page break's repeated heading", {echo, heading, columns, j1, page, "", heading, columns},
         {}, reactions::StaadEndsInTableMessage(4), true, "2"},
        {"an output: a damaged load case",
         {echo, heading, columns, j1, "         1O4     -37.80     691.20       0.00       0.00       0.00     106.80",
          finish},
         {}, ImportKeyMessage(file, 5, "LOAD", "1O4", "load-case number"), true, "6"},
        {"an output: a joint damaged to 6.", {echo, heading, columns, j1, c2, "     6.  101 0.00 1 0 0 0 0", finish}, {},
         ImportKeyMessage(file, 6, "JOINT", "6.", "joint number")},
        {"an output printing its reactions twice",
         {echo, heading, columns, j1, c2, finish, "     64. LOAD LIST 104 TO 106", echo, heading, columns, j1, c2}, {},
         reactions::ImportSecondTableMessage(file, 9)},
        {"an output: a reaction line above the column heading", {echo, heading, j1, finish}, {},
         ImportLineMessage(file, 3, reactions::kStaadAboveColumnsReason)},
        {"an output: a reaction line after a page header", {echo, heading, columns, j1, page, c2, finish}, {},
         ImportLineMessage(file, 6, reactions::kStaadAfterPageHeaderReason)},
        {"a load case written with a point", {heading, "  1 37.80 0 1 0 0 0 0"}, {},
         ImportKeyMessage(file, 2, "LOAD", "37.80", "load-case number")},
        {"a joint written with an exponent", {heading, "  1E2 101 0 1 0 0 0 0"}, {},
         ImportKeyMessage(file, 2, "JOINT", "1E2", "joint number")},
        {"a joint printed a second time, after another joint's block", {heading, j1, c2, j2, c2, j1, c2}, {},
         ImportLineMessage(file, 6, reactions::StaadJointAgainReason(1, 2)), true, "2"},
        {"a lost joint line: the next joint's cases repeat the block's",
         {heading, j1, c2, "         103  1 1 1 1 1 1", c2, "         103  1 1 1 1 1 1"}, {},
         ImportLineMessage(file, 5, reactions::StaadCaseAgainReason(102, 1)), true, "1"},
        {"a continuation line printed twice in a joint the list leaves out", {heading, j1, c2, c2, j2, c2}, {},
         ImportLineMessage(file, 4, reactions::StaadCaseAgainReason(102, 1)), true, "2"},
        {"a repeated case before a value read", {heading, "  1 101 0 abc 0 0 0 0", c2, c2}, {},
         ImportLineMessage(file, 4, reactions::StaadCaseAgainReason(102, 1))},
        {"a table made by hand: a damaged load case",
         {heading, j1, c2, "         1O4     -37.80     691.20       0.00       0.00       0.00     106.80", j2}, {},
         ImportKeyMessage(file, 4, "LOAD", "1O4", "load-case number")},
        {"a table made by hand: a damaged joint of 8 words", {heading, j1, c2, "  1,04 101 0 1 0 0 0 0"}, {},
         ImportKeyMessage(file, 4, "JOINT", "1,04", "joint number")},
        {"a short line of a joint the list leaves out still refuses",
         {heading, j1, j2, "         102     -37.80"}, {}, ImportLineMessage(file, 4, cut), true, "1"},
        {"a decimal comma",
         {heading, "      1  101       0.00     721,50       0.00       0.00       0.00       0.00", c2},
         {}, ImportValueMessage(file, 2, "FORCE-Y", "721,50", ValueFault::Comma)},
        {"thousands grouped in a value without a point", {heading, "  1 101 0 598,800 0.5 0 0 0"}, {},
         ImportValueMessage(file, 2, "FORCE-Y", "598,800", ValueFault::AmbiguousComma)},
        {"a line cut to four numbers", {heading, j1, c2, "         103      37.80", j2}, {},
         ImportLineMessage(file, 4, cut)},
        {"too few words before any joint", {heading, "  1 1 5.00 10.00 0.00 0.00"}, {},
         ImportLineMessage(file, 2, cut)},
        {"a continuation before any joint line", {heading, c2, j1}, {},
         ImportLineMessage(file, 2, reactions::kStaadOrphanReason)},
        {"the closing banner forgets the joint",
         {heading, j1, "  ****** END OF LATEST ANALYSIS RESULT ******", heading, c2}, {},
         ImportLineMessage(file, 5, reactions::kStaadOrphanReason)},
        {"load case 0 of the only joint", {heading, j1, "           0   6.0 1 1 1 1 1"}, {},
         ImportKeyMessage(file, 3, "LOAD", "0", "load-case number")},
        {"joint 0", {heading, "  0 1 1 1 1 1 1 1", c2}, {}, ImportKeyMessage(file, 2, "JOINT", "0", "joint number")},
        {"an 11-digit joint", {heading, "  99999999999 1 1 1 1 1 1 1"}, {},
         ImportKeyMessage(file, 2, "JOINT", "99999999999", "joint number")},
        {"the last line cut inside its last value", {heading, j1, "         102     -37.80 691.20 0.00 0.00 0.00 14"},
         {}, ImportLineMessage(file, 3, reactions::kStaadCutReason), false},
        {"the last line whole but without a line end", {heading, j1}, {},
         ImportLineMessage(file, 2, reactions::kStaadCutReason), false},
        {"5e38", {heading, "  1 101 0 5e38 0 0 0 0"}, {},
         ImportValueMessage(file, 2, "FORCE-Y", "5e38", ValueFault::TooLarge)},
        {"beyond 1,000,000 kN once converted", {heading, "  1 101 0 300000.0 0 0 0 0"}, {},
         ImportValueMessage(file, 2, "FORCE-Y", "300000.0", ValueFault::TooLarge), true, "", "kip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fifth argument passes whether the last line ended with a line end, which decides if
        // a trailing reaction line counts as cut.
        const reactions::StaadReading r = reactions::ReadStaadLines(c.lines, reactions::ParseJointList(c.jointList),
                                                                    c.force, "kN.m", c.lastLineEnded);
        EXPECT_EQ(r.failure, c.failure);
        R rows;
        for (const reactions::ImportedRow& row : r.rows.rows())
            rows.emplace_back(row.joint, row.loadCase, row.values[1]);
        if (c.failure.empty()) {
            EXPECT_EQ(rows, c.rows);
        }
    }
}

// A continuation line belongs to the last joint line above it and is kept only when that joint is
// in the list. A list naming no joint of the file gives no rows and no failure.
TEST(StaadLines, JointListKeepsContinuationsOfTakenJointsOnly) {
    const std::vector<std::string> lines = {
        "SUPPORT REACTIONS",
        "  5  1  1 1 1 1 1 1",
        "     2  1 1 1 1 1 1",
        "  6  1  1 1 1 1 1 1",
        "     2  1 1 1 1 1 1",
        "  7  1  1 1 1 1 1 1",
        "     2  1 1 1 1 1 1",
    };
    using K = std::vector<std::pair<int, int>>;
    // Joint 6 alone keeps just the continuation under 6, not those under 5 or 7.
    EXPECT_EQ(readKeys(lines, "6"), (K{{6, 1}, {0, 2}}));
    EXPECT_EQ(readKeys(lines, "5, 7"), (K{{5, 1}, {0, 2}, {7, 1}, {0, 2}}));
    EXPECT_EQ(readKeys(lines, "6\xE2\x80\x93" "7"), (K{{6, 1}, {0, 2}, {7, 1}, {0, 2}}));  // en dash
    EXPECT_EQ(readKeys(lines, "9"), K{});
}

// Every joint must carry the same load cases, in the same order, as the first joint of the file.
// The message names the first joint that differs, then the first joint with its cases. The
// comparison covers joints the list leaves out, and the reference is the file's first joint even
// when the list excludes it, as the last case shows with joint 5.
TEST(StaadLines, JointsWithOtherLoadCasesAreRefused) {
    const std::string heading = "SUPPORT REACTIONS";
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string failure;
        const char* jointList = "";
    };
    const Case cases[] = {
        {"the same cases", {heading, "  5 1 1 1 1 1 1 1", "    2 1 1 1 1 1 1", "  6 1 1 1 1 1 1 1", "    2 1 1 1 1 1 1"}, ""},
        {"the last joint cut short",
         {heading, "  5 1 1 1 1 1 1 1", "    2 1 1 1 1 1 1", "  6 1 1 1 1 1 1 1", "  7 1 1 1 1 1 1 1",
          "    2 1 1 1 1 1 1"},
         reactions::StaadCaseMismatchMessage(6, {1}, 5, {1, 2})},
        {"cases in another order",
         {heading, "  5 1 1 1 1 1 1 1", "    2 1 1 1 1 1 1", "  6 2 1 1 1 1 1 1", "    1 1 1 1 1 1 1"},
         reactions::StaadCaseMismatchMessage(6, {2, 1}, 5, {1, 2})},
        {"the joints the list leaves out are compared too",
         {heading, "  5 1 1 1 1 1 1 1", "    2 1 1 1 1 1 1", "  6 1 1 1 1 1 1 1", "  7 1 1 1 1 1 1 1",
          "    2 1 1 1 1 1 1"},
         reactions::StaadCaseMismatchMessage(6, {1}, 5, {1, 2}),
         "5, 7"},
        {"the first joint left out by the list is the one compared with",
         {heading, "  5 1 1 1 1 1 1 1", "  6 1 1 1 1 1 1 1", "    2 1 1 1 1 1 1"},
         reactions::StaadCaseMismatchMessage(6, {1, 2}, 5, {1}),
         "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const reactions::StaadReading r =
            reactions::ReadStaadLines(c.lines, reactions::ParseJointList(c.jointList), "kN", "kN.m");
        EXPECT_EQ(r.failure, c.failure);
    }
    // The message lists both joints' cases in file order, comma-separated.
    EXPECT_EQ(reactions::StaadCaseMismatchMessage(3, {1, 2}, 1, {1, 2, 3}),
              "The support joints of the STAAD output file do not all carry the same load cases: joint 3 has the "
              "load cases 1, 2, where joint 1 has 1, 2, 3. The file may be cut or damaged: please check it and "
              "import it again.");
    // Thirteen cases are cut to the first twelve and "...", and an empty case list reads "none".
    std::vector<std::int32_t> many;
    for (int k = 1; k <= 13; ++k) many.push_back(k);
    EXPECT_NE(reactions::StaadCaseMismatchMessage(3, many, 1, {}).find(
                  "joint 3 has the load cases 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, ..., where joint 1 has none."),
              std::string::npos);
}

TEST(StaadLines, LimitsStopTheReading) {
    // Builds a table of joints × cases: each joint's first case on a joint line, its later cases
    // on continuation lines, always with the six values 1 to 6.
    auto table = [](int joints, int cases) {
        std::vector<std::string> lines = {"SUPPORT REACTIONS"};
        for (int j = 1; j <= joints; ++j)
            for (int c = 1; c <= cases; ++c)
                lines.push_back((c == 1 ? "  " + std::to_string(j) + "  " : std::string("     ")) + std::to_string(c) +
                                "  1 2 3 4 5 6");
        return lines;
    };
    struct Case {
        int joints, cases;
        std::string failure;
        // The rows held when reading stops: the reading keeps the rows before the line that passes
        // a limit.
        std::size_t rows;
    };
    // At most 51 joints and 251 load cases; one more of either refuses the reading with 51 or 251
    // rows kept.
    const Case cases[] = {
        {51, 1, "", 51},
        {52, 1, "Maximum support joints allowed = 51", 51},
        {1, 251, "", 251},
        {2, 252, "Maximum load combinations allowed = 251", 251},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.joints) + " x " + std::to_string(c.cases));
        const reactions::StaadReading r = reactions::ReadStaadLines(table(c.joints, c.cases), {}, "kN", "kN.m");
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_EQ(r.rows.rows().size(), c.rows);
    }
    // The line that passes a limit ends the reading: a damaged line after
    // it is not read; a value of an earlier line refused still wins.
    std::vector<std::string> lines = table(52, 1);
    lines.push_back("  1O4 1 1 1 1 1 1 1");
    EXPECT_EQ(reactions::ReadStaadLines(lines, {}, "kN", "kN.m").failure, "Maximum support joints allowed = 51");
    lines[3] = "  3  1  1 abc 3 4 5 6";
    EXPECT_EQ(reactions::ReadStaadLines(lines, {}, "kN", "kN.m").failure,
              reactions::StaadNumberMessage(4, "FORCE-Y", "abc"));
}

TEST(StaadLines, TextsOfTheBlocksAndTheTableEnd) {
    using reactions::ImportLineMessage;
    const char* const file = reactions::kStaadFileName;
    // ImportLineMessage ends every message with a CR LF and kImportNothingDone.
    const std::string nothing = std::string("\r\n") + reactions::kImportNothingDone;
    EXPECT_EQ(ImportLineMessage(file, 49, reactions::StaadJointAgainReason(1, 6)),
              "Line 49 of the STAAD output file prints joint 1 a second time, after the block of joint 6: the file "
              "may be damaged or hold its reactions twice." + nothing);
    EXPECT_EQ(ImportLineMessage(file, 61, reactions::StaadCaseAgainReason(103, 4)),
              "Line 61 of the STAAD output file repeats load case 103 of joint 4: the file may be damaged." + nothing);
    EXPECT_EQ(ImportLineMessage(file, 38, reactions::StaadAfterTableEndReason(37)),
              "Line 38 of the STAAD output file holds a reaction line right after line 37, which ends the "
              "support-reaction table: the file may be damaged." + nothing);
}

// ---- the import on the sheet ---------------------------------------------------------------------

class StaadImport : public importtest::ImportSheet {};

// The fixture holds two joints with three load cases each. Sheet rows 2 to 7 hold them in order,
// with the first value in column 3 and the last in column 8.
TEST_F(StaadImport, ReadsTheReactionTableAcrossAPageBreakAndNothingAfterIt) {
    inputs(fixture("staad_output.anl"));
    update();
    EXPECT_TRUE(boxes().empty());
    // The member forces and the displacements that follow are not reactions.
    EXPECT_EQ(keys(), (Keys{{"1", "1"}, {"", "2"}, {"", "3"}, {"2", "1"}, {"", "2"}, {"", "3"}}));
    EXPECT_EQ(values(2), (std::vector<double>{12.5, 450, -5, 1.2, 0, 45}));
    EXPECT_EQ(values(4), (std::vector<double>{26.25, 900, -10.5, 2.55, 0, 94.5}));
    // The last row stands after the page break.
    EXPECT_EQ(values(7), (std::vector<double>{-26.25, 900, 10.5, -2.55, 0, -94.5}));
    // Only columns up to 8 are written; column 9 of the first row stays empty.
    EXPECT_TRUE(cell(2, 9).isEmpty());

    // Matches the two joints and three load cases per joint shown in the keys.
    EXPECT_EQ(counts(), std::make_pair(2, 3));
}

// The file's numbers are taken in the selected units and written in kN and kN.m. For kip, 12.5 ×
// 4.448221615 gives 55.6028; for kip.ft, 45 × 1.355817948 gives 61.0118. N and N.m divide by 1000
// and tf multiplies by 9.80665. Unit text is read without regard to case or blanks around it, and
// "KIP-FT" is accepted as kip.ft.
TEST_F(StaadImport, ConvertsTheSelectedUnits) {
    struct Case {
        const char* force;
        const char* moment;
        double c2, h2;
    };
    const Case cases[] = {
        {"kN", "kN.m", 12.5, 45},
        {"kip", "kip.ft", 55.602770190756246, 61.011807674912994},
        {" KIP ", "KIP-FT", 55.602770190756246, 61.011807674912994},
        {"N", "N.m", 12.5 / 1000, 45.0 / 1000},
        {"tf", "tfm", 12.5 * 9.80665, 45 * 9.80665},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.force) + " / " + c.moment);
        inputs(fixture("staad_output.anl"), c.force, c.moment);
        update();
        EXPECT_EQ(number(2, 3), c.c2);
        EXPECT_EQ(number(2, 8), c.h2);
        // Each import replaces the rows rather than adding to them, so every unit leaves 6 rows.
        EXPECT_EQ(rowsWritten(), 6);
    }
    EXPECT_TRUE(boxes().empty());
}

// A joint list accepts parentheses around a number and "to" for a range.
TEST_F(StaadImport, JointListSelectsJointsWithTheirContinuationLines) {
    struct Case {
        const char* list;
        Keys expected;
    };
    const Case cases[] = {
        {"(1)", {{"1", "1"}, {"", "2"}, {"", "3"}}},
        {"1 to 2", {{"1", "1"}, {"", "2"}, {"", "3"}, {"2", "1"}, {"", "2"}, {"", "3"}}},
        // Joint 2's last case stands after the page break.
        {"2", {{"2", "1"}, {"", "2"}, {"", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        inputs(fixture("staad_output.anl"), "kN", "kN.m", c.list);
        update();
        EXPECT_EQ(keys(), c.expected);
    }
    // After the last case, joint 2's third row sits at sheet row 4 and holds the same values the
    // full import put at row 7.
    EXPECT_EQ(values(4), (std::vector<double>{-26.25, 900, 10.5, -2.55, 0, -94.5}));
    EXPECT_TRUE(boxes().empty());
}

// A byte-order mark and CR LF line ends are read; a file that stops inside
// its reaction table, its last line without a line end, is refused as cut.
TEST_F(StaadImport, AByteOrderMarkCrLfAndACutEnd) {
    // A table made by hand, starting with the UTF-8 byte-order mark and ending each line with CR
    // LF.
    const std::string table = "\xEF\xBB\xBF  SUPPORT REACTIONS -UNIT KN METE\r\n  1 101 1.50 2.00 3 4 5 6\r\n";
    inputs(temp_.write("marked.anl", table));
    update();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(values(2), (std::vector<double>{1.5, 2, 3, 4, 5, 6}));
    inputs(temp_.write("cut.anl", table + "      102 1.50 2.00 3 4 5 6"), "kN", "kN.m", "1");
    EXPECT_EQ(updateFailing(), reactions::ImportLineMessage(reactions::kStaadFileName, 3, reactions::kStaadCutReason));
    EXPECT_EQ(keys(), (Keys{{"1", "101"}}));
}

TEST_F(StaadImport, LowerCaseHeadingTabsAndThousands) {
    std::ifstream in(fixture("staad_lowercase.txt"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fixture's "N/A" value is replaced with 0 so that it reads; the unchanged fixture is
    // refused in the next test.
    text.replace(text.find("N/A"), 3, "0");
    inputs(temp_.write("lowercase.txt", text));
    update();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(keys(), (Keys{{"7", "1"}, {"", "2"}}));
    EXPECT_EQ(values(2), (std::vector<double>{1234.5, 0, -3.5, 0, 0, 2.25}));
    EXPECT_EQ(values(3), (std::vector<double>{10, 20, 30, 40, 50, 60}));
}

// A word that is no number where a value stands (STAAD's asterisks for a
// value too wide for its column, a text): the whole import is refused,
// naming the line and the field, and the table stays as it was.
TEST_F(StaadImport, AValueThatIsNoNumberRefusesTheWholeImport) {
    inputs(fixture("staad_output.anl"));
    update();
    // A good import first, so the refused one can be checked against its keys.
    ASSERT_EQ(rowsWritten(), 6);
    const Keys before = keys();
    struct Case {
        const char* file;
        std::string message;
    };
    const Case cases[] = {
        {"staad_lowercase.txt", reactions::StaadNumberMessage(5, "FORCE-Y", "N/A")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        inputs(fixture(c.file));
        EXPECT_EQ(updateFailing(), c.message);
        EXPECT_EQ(keys(), before);
    }
}

// A joint list naming joints the file does not have imports nothing.
TEST_F(StaadImport, AbsentJointsAreNamedAndNothingIsImported) {
    // A good import first, whose keys each refused list must leave in place.
    inputs(fixture("staad_output.anl"));
    update();
    const Keys before = keys();
    // Absent joints are named up to ten, then counted. For "1-100" with joints 1 and 2 in the
    // file, 98 are absent: 3 to 12 are shown and "88 more" covers the rest.
    const std::pair<const char*, const char*> cases[] = {
        {"2\xE2\x80\x93" "7", "Joints 3, 4, 5, 6 and 7 of the joint list are not in the STAAD output file."},
        {"1, 2, 9", "Joint 9 of the joint list is not in the STAAD output file."},
        {"1-100", "Joints 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 and 88 more of the joint list are not in the STAAD output "
                  "file."},
    };
    for (const auto& [list, lead] : cases) {
        SCOPED_TRACE(list);
        inputs(fixture("staad_output.anl"), "kN", "kN.m", list);
        EXPECT_EQ(updateFailing(), std::string(lead) + "\r\n" + reactions::kAbsentJointsRemedy);
        EXPECT_EQ(keys(), before);
    }
}

// Each case refuses before any row is written. The checks run in order: no path is reported before
// the units, a missing file or a folder gives "File not found.", and the force unit is checked
// before the moment unit. Bytes 0xFF 0xFE inside the file's text give "Could not open".
TEST_F(StaadImport, EachFailureShowsItsMessageAndWritesNoRow) {
    const std::string output = fixture("staad_output.anl");
    const std::string badText = temp_.write("marked.anl", "\xEF\xBB\xBF SUPPORT REACTIONS\n  1 1 \xFF\xFE 1 1 1 1 1\n");
    struct Case {
        const char* what;
        std::string path, force, moment, joints;
        std::string message;
    };
    const Case cases[] = {
        {"no path, units wrong too", "", "kips", "x", "", "Please select a STAAD output file."},
        {"no such file", temp_.path("missing.anl"), "kN", "kN.m", "", "File not found."},
        {"a folder", temp_.path(""), "kN", "kN.m", "", "File not found."},
        {"both units wrong", output, "kips", "kip ft", "", "Unsupported force unit selected."},
        {"moment unit wrong", output, "kip", "kip ft", "", "Unsupported moment unit selected."},
        {"no reaction table", fixture("staad_no_reactions.anl"), "kN", "kN.m", "", kNoRows},
        {"the joint list matches nothing", output, "kN", "kN.m", "5-7", kNoRows},
        {"the joint list cannot be read", output, "kN", "kN.m", "1-3-5",
         "The joint list cannot be read at \"1-3-5\". Write joint numbers and ranges separated by commas, e.g. 17, "
         "4, 26 or 11, 8-10, 37."},
        {"a file that cannot be read", badText, "kN", "kN.m", "", "Could not open the STAAD output file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inputs(c.path, c.force, c.moment, c.joints);
        EXPECT_EQ(updateFailing(), c.message);
        EXPECT_EQ(rowsWritten(), 0);
        // OK brings the sheet to the front at A2.
        EXPECT_EQ(session_.workbook()->activeMemSheet(), sheet_);
    }
}

// Fifty-two joint lines pass the 51-joint limit. On the sheet nothing at all is written, although
// the reader itself keeps 51 rows.
TEST_F(StaadImport, ALimitStopsTheImportWithNothingWritten) {
    std::string text = "  SUPPORT REACTIONS -UNIT KN   METE\n";
    for (int j = 1; j <= 52; ++j) text += "  " + std::to_string(100 + j) + "  1  1.0 2.0 3.0 4.0 5.0 6.0\n";
    inputs(temp_.write("many.anl", text));
    EXPECT_EQ(updateFailing(), "Maximum support joints allowed = 51");
    EXPECT_EQ(rowsWritten(), 0);
}

// The splitters are also callable entries returning their words joined by "\n", so SplitWords'
// leading empty word shows as a leading newline.
TEST_F(StaadImport, EntriesOfTheWordSplitters) {
    EXPECT_EQ(CStr(call("SplitBlanks", {Variant("  1\t 2  3 ")})), "1\n2\n3");
    EXPECT_EQ(CStr(call("SplitWords", {Variant("   2  6.00")})), "\n2\n6.00");
}

}  // namespace
}  // namespace kb
