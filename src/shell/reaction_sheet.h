// Services of the "Support Reactions" sheet used by every page that counts
// or resets the reaction table: counting its joints and load combinations,
// emptying it, the minimum/maximum marking, and switching the import
// controls off and on.
//
// Table layout: row 1 holds the headings; rows 2 to nJ * nLC + 1 hold one
// row per support joint and load combination, joint-major, each joint's
// block nLC rows long, the joint number in column A of the block's first
// row, the load-combination number in column B, Fx Fy Fz Mx My Mz in C to H
// and the allowable stress increase in I.  The MIN and MAX rows of the
// marking stand on rows nJ * nLC + 3 and + 4.
//
// Every procedure continues past failing host calls and turns screen
// updating off.  The sheet is always the one in the program's own workbook.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace kb::shell {

constexpr const char* kReactionSheetName = "Support Reactions";

// The limits of the table: at most 51 support joints with 251 load
// combinations each, so table rows 1 to 12801 on sheet rows 2 to 12802.
constexpr std::int16_t kMaxSupportJoints = 51;
constexpr std::int16_t kMaxLoadCombinations = 251;
constexpr std::int32_t kMaxTableRows = 12801;
constexpr std::int32_t kLastTableSheetRow = kMaxTableRows + 1;

// Font colours of the marking.
constexpr std::int32_t kMinimumColour = 16711680;  // blue, RGB(0, 0, 255)
constexpr std::int32_t kMaximumColour = 255;       // red, RGB(255, 0, 0)

// The sheet in the program's workbook; raises when it cannot be reached.
host::Sheet& ReactionSheet();

// Counts the table into nJ and nLC.  nLC is the distance from B2 to the
// first later row of column B (up to row 254) that is empty or repeats B2;
// a first block with no such end counts as 252, one beyond the limit.  nJ
// counts the block starts (rows nLC * j + 2) whose column A is not empty,
// up to 52.  Both stop one beyond their limit, so a larger table can be
// refused.
void GetSupReaCou(std::int16_t& nJ, std::int16_t& nLC);

// Empties the table (contents and formats from row 2 to the last used row
// of A:I) and removes the marking.
void ClrSupRea();

// Removes every format from A2:I12802 and deletes the MIN and MAX rows below
// a table of nJ x nLC.  Only rows whose column B reads "MIN" and "MAX" are
// deleted, so a count that understates the table never deletes data.
void ClrSupReaFmt(std::int16_t& nJ, std::int16_t& nLC);

// Writes the MIN and MAX rows below a table of nJ x nLC and marks the
// smallest (blue, bold) and largest (red, bold) value of each of columns C
// to H.  Returns false, writing nothing, when the counts lie outside 1..51
// and 1..251 or when the three rows below the counted table are not empty
// in A:I (the counts then understate the table).
bool ShoMinMaxSupRea(std::int16_t& nJ, std::int16_t& nLC);

// The import set of the sheet: "cmdFilePath", "txtFilePath", "lblJointList",
// "txtJointList", "lblForceUnit", "cmbForceUnit", "lblMomentUnit",
// "cmbMomentUnit", "cmdUpdSupRea".
extern const char* const kReactionImportSet[9];

// Disables the import set and empties the path, the joint list and both
// unit lists (items and value).
void DisSupReaImp();
// Refills the unit lists, then enables the import set and empties the
// path, the joint list and both unit values.
void EnaSupReaImp();
// Fills "cmbForceUnit" and "cmbMomentUnit" with the offered unit names, in
// table order, and empties their values.
void FillUnitCombos();

}  // namespace kb::shell
