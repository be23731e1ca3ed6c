/*
 * Writes one summary row for a candidate: the four axis label boxes, then columns 1 to 24 of row r
 * + 4, each value formatted inside its own cell step. CostDifferenceText gives column 24 as the
 * percentage difference between the cost and the reference.
 */
#include "reports/summary_row.h"

#include "core/convert.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "core/fix_round.h"
#include "reports/frame.h"

namespace kb::reports {

// For example, cost 1125 and reference 1000 give d = 125 × 100 = 12500 and p = 12.5, which prints
// as "12.5%".
std::string CostDifferenceText(float cost, float reference) {
    // A zero reference would divide by zero, so the column shows "-" instead.
    if (reference == 0.0f) return "-";
    const float d = mulS(subS(cost, reference), 100.0f);
    const double p = divD(d, reference);
    return numText(FixS(p, 2)) + "%";
}

void WriSumRow(const std::string& sheetName, std::int16_t r, const SummaryCandidate& c, float reference,
               const std::string& labelX, const std::string& labelY, const std::string& labelZ) {
    (void)labelY;
    Resume res("WriSumRow");
    ScreenUpdatingOff(res);
    ReportSheet out(res, sheetName);

    // The axis boxes are rewritten on every call with the same labels, whatever the row.
    out.box("txtAxiMin1", labelX);
    out.box("txtAxiMin2", labelX);
    out.box("txtAxiMaj1", labelZ);
    out.box("txtAxiMaj2", labelZ);

    // Row 0 (when r + 4 overflows) fails every cell statement.
    std::int32_t row = 0;
    // row = r + 4 is narrowed through i16, so r = 1 writes row 5. When the sum does not fit, row
    // stays 0.
    res.set("Row", row, [r] { return std::int32_t{i16(std::int32_t{r} + 4)}; });
    auto put = [&](std::int32_t column, auto value) { out.cell(row, column, value); };
    // Returns a lambda so that Fix runs inside the cell step rather than when the arguments are
    // built.
    auto fix = [](float x, int n) { return [x, n] { return Fix(x, n); }; };
    auto pct = [](float x) { return [x] { return Fix(x, 2) + "%"; }; };

    put(1, Variant(r));
    put(2, fix(c.px, 0));
    put(3, fix(c.pz, 0));
    put(4, fix(c.barDia, 0));
    put(5, Variant(c.bars));
    put(6, [&c] { return ws::MRound(c.steelPct, 0.01); });
    put(7, fix(c.tieDia, 0));
    put(8, fix(c.tieSpacingMiddle, 0));
    put(9, fix(c.tieSpacingEnd, 0));
    put(10, Variant(c.legsX));
    put(11, Variant(c.legsZ));
    put(12, fix(c.concrete, 2));
    put(13, fix(c.mainSteel, 1));
    put(14, fix(c.ties, 1));
    put(15, fix(c.steel, 1));
    put(16, fix(c.formwork, 2));
    put(17, pct(c.concretePct));
    put(18, pct(c.steelCostPct));
    put(19, pct(c.formworkPct));
    put(20, fix(c.concreteCost, 1));
    put(21, fix(c.steelCost, 1));
    put(22, fix(c.formworkCost, 1));
    put(23, fix(c.cost, 0));
    put(24, [&] { return CostDifferenceText(c.cost, reference); });
}

}  // namespace kb::reports
