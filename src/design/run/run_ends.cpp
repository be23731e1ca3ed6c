/*
 * Holds the two procedures that close a design run and the slot for the range enlargement that one
 * of them calls. RetDimInp shows the run's question with MsgBoxPlain, then branches on
 * gMessageAnswer: Yes calls the enlargement connected through SetRangeEnlargement, No marks the
 * failing load's cell on the reaction sheet, and any other answer reopens the dimensions page.
 * MarEcoRow colours the summary table of a named sheet. Each host call runs as its own Resume
 * step, so a failing step does not stop the steps after it.
 */
#include "design/run/run_ends.h"

#include "core/convert.h"
#include "design/run/page_access.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/pages.h"
#include "shell/reaction_sheet.h"

namespace kb::design {

namespace {

// Stays null until SetRangeEnlargement connects a procedure; while it is null, the Yes answer does
// nothing.
RangeEnlargement gRangeEnlargement = nullptr;

}  // namespace

void SetRangeEnlargement(RangeEnlargement enlarge) { gRangeEnlargement = enlarge; }
RangeEnlargement CurrentRangeEnlargement() { return gRangeEnlargement; }

void RetDimInp(engine::DesignState& s, Variant& message, Variant& style, std::int16_t& failNodeIdx,
               std::int16_t& failLcIdx, std::int16_t& nodeCount, std::int16_t& lcCount, std::int16_t& rangeFlag) {
    (void)nodeCount;
    Resume r("RetDimInp");
    ScreenUpdatingOff(r);
    shell::InitMsg();
    shell::MsgBoxPlain(message, style);
    if (gMessageAnswer == host::vbYes) {
        if (gRangeEnlargement != nullptr) gRangeEnlargement(s, rangeFlag);
        return;
    }
    if (gMessageAnswer == host::vbNo) {
        // gSheetName is set before the step because the step's lambda reads the global itself; it
        // captures nothing.
        gSheetName = shell::kReactionSheetName;
        r.step("GoToSheet", [] { shell::GoToSheet(gSheetName); });
        // The failing load's row on the sheet. For example, lcCount 3, failNodeIdx 2 and failLcIdx
        // 1 give 3 x 1 + 1 + 1 = 5. The +1 skips the header row. lcCount is widened to 32 bits
        // before the multiply.
        const std::int32_t row = std::int32_t{lcCount} * (failNodeIdx - 1) + failLcIdx + 1;
        host::RangePtr cell;
        r.step("Cells", [&] { cell = shell::ReactionSheet().cells(row, 2); });
        // If the Cells step failed, cell stays empty, and returning here keeps the font and
        // activate steps from running.
        if (!cell) return;
        r.step("Font.Bold", [&] { cell->setFontBold(true); });
        r.step("Font.Color", [&] { cell->setFontColor(kMarkRed); });
        r.step("Activate", [&] { cell->activate(); });
        return;
    }
    gFormName = shell::kDimensionsPage;
    r.step("Load", [] { engine::hostApp().userForms().form(gFormName); });
    r.step("HideShowForm", [] { shell::HideShowForm(0, gFormName); });
    r.step("GetLoadedForm", [] { gForm = shell::GetLoadedForm(gFormName); });
    r.step("txtDimMinLXO.SetFocus", [] {
        // If GetLoadedForm found no form, the step raises and Resume carries on, so the focus is
        // simply not set.
        if (gForm == nullptr) raise(err::ObjectVariableNotSet);
        gForm->control("txtDimMinLXO").setFocus();
    });
}

void MarEcoRow(engine::DesignState& s, std::string& sheetName, std::string& sizeChoice, std::int16_t& ecoRow) {
    Resume r("MarEcoRow");
    ScreenUpdatingOff(r);
    host::Sheet* sheet = nullptr;
    r.step("Worksheets", [&] { sheet = &engine::programWorkbook().sheet(sheetName); });
    std::int16_t n = 0;
    // Only the exact text Eco picks the stored row. Any other choice goes through CInt, and a
    // failed conversion leaves n at 0.
    if (sizeChoice == "Eco")
        n = ecoRow;
    else
        r.set("CInt", n, [&] { return CInt(Variant(sizeChoice)); });
    if (sheet == nullptr) return;
    // The loop counter is a field of the state, so after the loop SummaryRowLoop holds SafeCount +
    // 1.
    for (s.SummaryRowLoop = 1; s.SummaryRowLoop <= s.SafeCount; ++s.SummaryRowLoop) {
        const std::int32_t row = s.SummaryRowLoop + kSummaryRowOffset;
        r.step("Font.Color", [&] { sheet->cells(row, kSummaryLastColumn)->setFontColor(kMarkRed); });
    }
    // With n 3 the chosen row is 7. This row is coloured after the red column pass, so its
    // column-24 cell ends up blue and bold.
    const std::int32_t chosenRow = std::int32_t{n} + kSummaryRowOffset;
    for (std::int32_t column = 1; column <= kSummaryLastColumn; ++column) {
        r.step("Font.Color", [&] { sheet->cells(chosenRow, column)->setFontColor(kMarkBlue); });
        r.step("Font.Bold", [&] { sheet->cells(chosenRow, column)->setFontBold(true); });
    }
}

}  // namespace kb::design
