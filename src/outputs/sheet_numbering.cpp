/*
 * Writes sheet numbers into the output sheets. NumberingSequences builds the eight fixed sequences
 * once, in the order of the Index enum; each public procedure hands its index to writeSequence,
 * which writes a running number and the sequence length into each sheet's two boxes.
 * NumberOutputSheets rereads the design code and picks one procedure from the two switches.
 */
#include "outputs/sheet_numbering.h"

#include "core/convert.h"
#include "core/error.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "outputs/sheet_names.h"
#include "shell/codes.h"

namespace kb::outputs {

namespace {

using engine::hostApp;
using engine::programWorkbook;

// The sequence's sheets: the common head, then what the options add.
std::vector<const char*> sequence(bool eu, bool tension, bool boq) {
    // Example: EU with tension and BOQ gives 4 + 1 + 2 + 1 + 1 + 1 = 10 sheets.
    std::vector<const char*> s{kEchoSheet, kCB1Sheet, kCB2Sheet, kCB3Sheet};
    if (eu) s.push_back(kCB4Sheet);
    if (tension) {
        s.push_back(kTB1Sheet);
        s.push_back(kTB2Sheet);
    }
    s.push_back(kShearSheet);
    if (boq) s.push_back(kBOQSheet);
    s.push_back(kFigureSheet);
    return s;
}

NumberingSequence make(const char* procedure, bool eu, std::int16_t noTension, std::int16_t boq) {
    // Tension pages come only with noTension 0 and the BOQ page only with boq 1.
    return {procedure, eu, noTension, boq, sequence(eu, noTension == 0, boq == 1)};
}

// The enum's order must match the entries of NumberingSequences, since writeSequence indexes that
// vector with it.
enum Index { kPlain, kBOQ, kTB, kTBBOQ, kEU, kEUBOQ, kEUTB, kEUTBBOQ };

void writeSequence(Index which) {
    const NumberingSequence& seq = NumberingSequences()[which];
    Resume r(seq.procedure);
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    // The total is the sequence length, the same for every sheet whether or not it exists.
    const std::string total = numText(static_cast<std::int32_t>(seq.sheets.size()));
    std::int32_t number = 0;
    for (const char* name : seq.sheets) {
        // The number advances before the sheet lookup, so a missing sheet still uses up its
        // number.
        const std::string own = numText(++number);
        // One reference per sheet: a sheet that is missing leaves it empty.
        host::Sheet* sheet = nullptr;
        // sheet starts null on each pass, so a failed lookup never reuses the previous sheet.
        r.set("Worksheets", sheet, [name] { return &programWorkbook().sheet(name); });
        auto box = [&sheet](const char* control) -> host::Control& {
            // With no sheet the box lookup raises, so both writes for that sheet fail and are
            // passed over.
            if (sheet == nullptr) raise(err::ObjectVariableNotSet);
            return sheet->control(control);
        };
        r.step(kSheetNumberBox, [&] { box(kSheetNumberBox).setText(own); });
        r.step(kSheetTotalBox, [&] { box(kSheetTotalBox).setText(total); });
    }
}

}  // namespace

const std::vector<NumberingSequence>& NumberingSequences() {
    // A function-local static, built on the first call and shared afterwards.
    static const std::vector<NumberingSequence> all{
        make("NumberSheets", false, 1, 0),   make("NumberSheetsBOQ", false, 1, 1),
        make("NumberSheetsTB", false, 0, 0), make("NumberSheetsTBBOQ", false, 0, 1),
        make("NumberSheetsEU", true, 1, 0),  make("NumberSheetsEUBOQ", true, 1, 1),
        make("NumberSheetsEUTB", true, 0, 0), make("NumberSheetsEUTBBOQ", true, 0, 1),
    };
    return all;
}

void NumberSheets() { writeSequence(kPlain); }
void NumberSheetsBOQ() { writeSequence(kBOQ); }
void NumberSheetsTB() { writeSequence(kTB); }
void NumberSheetsTBBOQ() { writeSequence(kTBBOQ); }
void NumberSheetsEU() { writeSequence(kEU); }
void NumberSheetsEUBOQ() { writeSequence(kEUBOQ); }
void NumberSheetsEUTB() { writeSequence(kEUTB); }
void NumberSheetsEUTBBOQ() { writeSequence(kEUTBBOQ); }

void NumberOutputSheets(std::int16_t noTensionSheets, std::int16_t withBOQ) {
    Resume r("NumberOutputSheets");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    // gDesignCode is refreshed first, so the EU choice follows the current design-code page.
    shell::GetDesCod(gDesignCode);
    const bool eu = gDesignCode == shell::kDesignCodeEU;
    if (noTensionSheets == 1 && withBOQ == 0)
        eu ? NumberSheetsEU() : NumberSheets();
    else if (noTensionSheets == 0 && withBOQ == 0)
        eu ? NumberSheetsEUTB() : NumberSheetsTB();
    else if (noTensionSheets == 1 && withBOQ == 1)
        eu ? NumberSheetsEUBOQ() : NumberSheetsBOQ();
    else if (noTensionSheets == 0 && withBOQ == 1)
        eu ? NumberSheetsEUTBBOQ() : NumberSheetsTBBOQ();
}

}  // namespace kb::outputs
