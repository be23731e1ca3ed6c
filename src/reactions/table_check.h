// The reaction table checked cell by cell before it is counted for a
// design: its shape (one block of rows per joint, every block with the
// first block's load combinations in the same order) and the values a
// design can honestly use.  Run at the reaction page's Next and again at
// the start of a design run (a workbook saved with its table never passes
// the page again).
//
// First the values, row by row, A to I (a joint or combination number out
// of range is named as such, not as a break of the shape):
//   - a text with a comma that does not group thousands (CommasGroupThousands);
//   - a number in A or B that is not a whole number from 1 to 2,147,483,647;
//   - a force or moment (C to H) above 1,000,000 kN (kN.m) in magnitude;
//   - a stress increase (I) outside 0 to 33.34 %.
// Then the shape, in this order (the first offending cell is named):
//   - the first joint's block ends at the first later row whose B repeats
//     B2, or at the end of the table; a B cell of the block that is empty
//     while the table goes on, or that repeats an earlier B of the block,
//     is refused;
//   - each later block starts nLC rows after the one before: its first A
//     cell must hold a joint that no earlier block holds; its other A cells
//     are empty or repeat that joint (a typed table may repeat it on every
//     row); its B cells are the first block's, in order;
//   - a row below the last block with an empty A and B but another cell of
//     A to I filled is refused (the cell is named).
// Texts that are no number, error values, TRUE and FALSE are left to the
// reader of the design run, which names them; empty cells read 0.  The MIN and MAX
// rows of the marking below the table are not part of it.  A table whose
// first block or joint count passes the limits is not checked further: the
// limit messages refuse it.
#pragma once

#include <string>

namespace kb::reactions {

// The greatest force (kN) or moment (kN.m) a reaction cell may hold, in
// magnitude, and the range of the stress increase (%): the only increase
// of material stresses a design code grants is the working-stress third.
constexpr double kMaxReaction = 1e6;
constexpr double kMaxStressIncrease = 33.34;

// The refusals: kTableCellPrefix, the cell ("B5"), one of the suffixes.
constexpr const char* kTableCellPrefix = "The cell ";
constexpr const char* kFirstBlockGapSuffix =
    " of \"Support Reactions\" is empty inside the first joint's block.\r\nEvery row of the table needs its load "
    "combination in column B.";
constexpr const char* kFirstBlockRepeatSuffix =
    " of \"Support Reactions\" repeats a load combination of the first joint's block.\r\nEach load combination may "
    "appear once for each joint.";
constexpr const char* kBlockOrderSuffix =
    " of \"Support Reactions\" does not hold the load combination of the same row of the first joint's "
    "block.\r\nEvery joint needs the first joint's load combinations, in the same order.";
constexpr const char* kBlockStartSuffix =
    " of \"Support Reactions\" is empty where a joint's block starts.\r\nEnter the support joint number there.";
constexpr const char* kJointRepeatSuffix =
    " of \"Support Reactions\" repeats the support joint of an earlier block.\r\nEach support joint may have one "
    "block only.";
constexpr const char* kBlockJointSuffix =
    " of \"Support Reactions\" holds another support joint than the first row of its block.\r\nLeave it empty or "
    "repeat the block's joint number.";
constexpr const char* kBelowTableSuffix =
    " of \"Support Reactions\" is filled below the last joint's block.\r\nClear it, or complete the block it "
    "belongs to.";
constexpr const char* kMisplacedCommaSuffix =
    " of \"Support Reactions\" holds a comma that does not group thousands.\r\nUse \".\" as the decimal mark "
    "(\"667.35\"); a comma may only group thousands (\"1,000\").";
constexpr const char* kJointNumberSuffix =
    " of \"Support Reactions\" does not hold a valid support joint.\r\nEnter a whole number from 1 to "
    "2,147,483,647.";
constexpr const char* kCaseNumberSuffix =
    " of \"Support Reactions\" does not hold a valid load combination.\r\nEnter a whole number from 1 to "
    "2,147,483,647.";
constexpr const char* kReactionRangeSuffix =
    " of \"Support Reactions\" holds a force or moment beyond 1,000,000 kN (kN.m) in magnitude.\r\nEnter a value "
    "from -1,000,000 to 1,000,000.";
constexpr const char* kStressIncreaseSuffix =
    " of \"Support Reactions\" holds a stress increase outside 0 to 33 1/3 %.\r\nEnter a percentage from 0 to "
    "33.34 (the working-stress increase of one third at most), or leave the cell empty.";

std::string TableCellMessage(const std::string& cell, const char* suffix);

// The first fault of the table: its message (TableCellMessage) and cell;
// both "" when the table may be counted and designed.
struct TableFault {
    std::string cell;
    std::string message;
    bool found() const { return !message.empty(); }
};
TableFault CheckReactionTable();

}  // namespace kb::reactions
