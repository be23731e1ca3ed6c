// Sheet numbers: every calculation sheet of a run carries its own number and
// the number of numbered sheets in two text boxes ("txtSheNum",
// "txtTotSheNum", written through Text as plain decimal texts).
//
// The numbered sequence is "Out_Ech", "Out_CB1", "Out_CB2", "Out_CB3", then
// "Out_CB4" for design code 3 (EU) only, "Out_TB1" and "Out_TB2" with the
// tension pages, "Out_She", "Out_BOQ" with the bill of quantities, and
// "Out_Fig" last; numbered 1, 2, 3, ... with the sequence's length as the
// total.  "Summary" and "Out_BBS" are never numbered, and "Out_CB4" keeps its
// master's boxes for the other codes.  The eight sequences are fixed: one
// procedure each, picked by NumberOutputSheets.
//
// Every procedure continues past failing host calls and reports nothing: a
// missing sheet loses only its own two writes (no renumbering), a missing box
// only its one.  They work on the program's workbook and leave screen
// updating off.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kb::outputs {

// One of the eight sequences: the procedure that writes it, the inputs that
// pick it, and its sheets in number order.
struct NumberingSequence {
    const char* procedure;
    bool euCode;                // design code 3
    std::int16_t noTensionSheets;
    std::int16_t withBOQ;
    std::vector<const char*> sheets;
};

// The eight, in the order of their procedures below.
const std::vector<NumberingSequence>& NumberingSequences();

// Reads the design code again from the design-code page into gDesignCode,
// then writes the sequence of the pair (noTensionSheets, withBOQ) — tested in
// the order (1, 0), (0, 0), (1, 1), (0, 1) — for code 3 or any other code.
// Any other pair numbers nothing.
void NumberOutputSheets(std::int16_t noTensionSheets, std::int16_t withBOQ);

void NumberSheets();         // not 3, (1, 0): 6 sheets
void NumberSheetsBOQ();      // not 3, (1, 1): 7
void NumberSheetsTB();       // not 3, (0, 0): 8
void NumberSheetsTBBOQ();    // not 3, (0, 1): 9
void NumberSheetsEU();       // 3, (1, 0): 7
void NumberSheetsEUBOQ();    // 3, (1, 1): 8
void NumberSheetsEUTB();     // 3, (0, 0): 9
void NumberSheetsEUTBBOQ();  // 3, (0, 1): 10

}  // namespace kb::outputs
