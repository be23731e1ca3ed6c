#include "drawing/bar_marks.h"

#include "core/convert.h"
#include "core/error.h"
#include "core/wsfunc.h"
#include "engine/chosen_design.h"
#include "engine/drawing_publics.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "host/host.h"

namespace kb::drawing {

namespace {

host::Sheet& markSheet() { return engine::programWorkbook().sheet(kBarMarkSheet); }

ws::Block block(const std::string& address) {
    host::RangePtr range = markSheet().range(address);
    ws::Block b;
    b.rows = range->rowsCount();
    b.cols = range->columnsCount();
    b.cells = range->values();
    return b;
}

std::int16_t lookup(const char* procedure, const char* address, int column, const Variant& key) {
    Resume r(procedure);
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    std::int16_t result = 0;
    r.set("VLookup", result, [&] { return CInt(ws::VLookup(key, block(address), column, true)); });
    return result;
}

}  // namespace

void GetBarIdx(std::int16_t n, std::string& text) {
    Resume r("GetBarIdx");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    text = n < 10 ? "0" + numText(n) : numText(n);
}

std::int16_t LookupBOQ2(const Variant& key) { return lookup("LookupBOQ2", "A3:B12", 2, key); }

std::int16_t LookupBOQ4(const Variant& key) { return lookup("LookupBOQ4", "A3:D12", 4, key); }

void GetBarMar(std::int16_t sequenceNumber, std::int16_t& markNumber, std::string& markText,
               std::string& starterMarkText) {
    Resume r("GetBarMar");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    r.set("MarkNumber", markNumber, [&] {
        return CInt(Variant(static_cast<std::int32_t>(LookupBOQ2(Variant(sequenceNumber))) + 1));
    });
    GetBarIdx(markNumber, markText);
    starterMarkText = markText + "s";
}

void BarMarTieCou(std::int16_t& count) {
    Resume r("BarMarTieCou");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    std::int16_t v = 0, h = 0;
    r.set("V", v, [] { return CInt(Variant((gLateralTieLegsV - 2) / 2.0)); });
    r.set("H", h, [] { return CInt(Variant((gLateralTieLegsH - 2) / 2.0)); });
    gLateralTieMarksV = v > 0 ? v : 0;
    gLateralTieMarksH = h > 0 ? h : 0;
    const int directions = (gCrossTieVCount > 0 ? 1 : 0) + (gCrossTieHCount > 0 ? 1 : 0);
    const int total = gCrossTies == 1 ? 1 + directions : gLateralTieMarksV + gLateralTieMarksH + 1 + directions;
    r.set("Count", count, [total] { return CInt(Variant(static_cast<std::int32_t>(total))); });
}

void WriCumBarMar(std::int16_t /*tieMarkCount*/) {
    Resume r("WriCumBarMar");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    const std::int32_t k = gPedestalSequenceNumber;
    if (k == 1) r.step("ClearContents", [] { markSheet().range("B3:D12")->clearContents(); });
    // The starter count of the pedestals before this one is read from the
    // pedestal's own row, C(k + 2), which the run of the pedestal before it
    // wrote (empty, 0, for the first).  Not from the next pedestal's row,
    // C(k + 3): that row is the first this procedure writes, so after a run
    // it already holds this pedestal's own starter bars, and a rerun of the
    // same pedestal would count them twice; and for the last sequence number
    // (10) it is row 13, outside the table, which would read as empty and
    // drop the count of every pedestal before it.
    std::int16_t starterCount = 0;
    r.set("StarterCount", starterCount, [k] { return CInt(markSheet().cells(k + 2, 3)->value()); });
    if (gStarterBars != 0) ++starterCount;
    for (std::int32_t row = k + 3; row <= 12; ++row) {
        r.step("B", [row] { markSheet().cells(row, 2)->setValue(Variant(gLastBarMarkNumber)); });
        r.step("C", [row, starterCount] { markSheet().cells(row, 3)->setValue(Variant(starterCount)); });
        r.step("D", [row] {
            host::Sheet& s = markSheet();
            s.cells(row, 4)->setValue(Variant(CDbl(s.cells(row, 2)->value()) + CDbl(s.cells(row, 3)->value())));
        });
    }
}

}  // namespace kb::drawing
