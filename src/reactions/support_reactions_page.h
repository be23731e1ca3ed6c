// The "Support Reactions" sheet as the third page of the input wizard: its
// reaction table is typed or imported, checked, counted and held to the
// limits before the column-orientation page.
//
// `self` is the sheet whose module raised the event (args[0] of the entry);
// the procedures fall back on the program's "Support Reactions" sheet when
// it is missing.  Every procedure but the two file dialogs continues past
// failing host calls and turns screen updating off.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"

namespace kb::reactions {

// Texts of the page.
constexpr const char* kNeedFirstRowMessage = "At least 1 support node with 1 load case is required!";
constexpr const char* kFirstRowNumbersMessage =
    "The support joint in cell A2 and the load combination in cell B2 must be whole numbers from 1 to "
    "2,147,483,647!";
constexpr const char* kMaxJointsMessage = "Maximum support joints allowed = ";
constexpr const char* kMaxCombinationsMessage = "Maximum load combinations allowed = ";

// The four tips pages, lines joined by carriage return and line feed.
const std::string& TipsPage(int page);  // 1..4

// The sheet's activation: the message settings.
void Worksheet_Activate();
// Typing mode (unticked) or import mode (ticked); empties the table.
void chkSupReaFroSta_Click(host::Sheet* self);
// The program options: empty the table and refill the import set.
void optSTAAD_Click();
void optETABS_Click();
// The file dialog of the chosen program.
void cmdFilePath_Click();
void txtFilePath_MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
// Update: empties the table and imports from the chosen file.
void cmdUpdSupRea_Click();
// Shows or removes the minimum/maximum marking.
void chkShoMax_Click(host::Sheet* self);
// Clear: marking off, table emptied, typing mode, A2 selected.
void cmdCle_Click(host::Sheet* self);
// Tips: the four pages.
void cmdHel_Click();
// Previous: back to the design-code page.
void cmdPre_Click();
// Next: trim column B, check the first row, count, hold to the limits,
// report, on to the column-orientation page.
void cmdNex_Click(host::Sheet* self);
// The page check: gErrorFlag 0, or 1 after its message.
void InpVal();
// The start-of-table check of the page, without a message: True when A2 or
// B2 of the table is empty or 0 (or cannot be compared).
bool FirstRowMissing();
// The file dialogs: the chosen path goes into "txtFilePath".  No error
// handling of their own.
void BrowseSTAADFile();
void BrowseETABSFile();

}  // namespace kb::reactions
