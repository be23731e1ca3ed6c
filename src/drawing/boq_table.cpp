/*
 * Draws the reinforcement quantity table into the drawing and keeps this pedestal's row of the
 * "CAD_BOQ" sheet. DXF_DraBOQTab lays the grid lines from gBOQGridX/gBOQGridY, and DXF_WriBOQTit
 * adds the headings; both run under AsStep. DXF_CalBOQVal works out the steel weights into the
 * module globals, writes them into the pedestal's sheet row, updates the grand total and clears
 * the rows after it. DXF_WriBOQVal then reads rows 1..s back from the sheet and writes them as
 * texts, so it must run after DXF_CalBOQVal. The two sheet steps use Resume and pass over failing
 * parts.
 */
#include "drawing/boq_table.h"

#include <utility>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "drawing/layer.h"
#include "engine/drawing_publics.h"
#include "drawing/sheet_cells.h"
#include "dxf/annotation.h"
#include "dxf/entities.h"
#include "engine/chosen_design.h"
#include "engine/dxf_publics.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "shell/fixed_text.h"

namespace kb::drawing {

// Sum of the four zone tie-set counts, set by DXF_CalBOQVal and used as the multiplier for every
// tie weight.
std::int16_t gTieSetsTotal = 0;
// Weights in kg: main (starter plus main bars), ties, one pedestal, all gNodeCount pedestals, and
// the sheet's grand total.
double gMainSteelWeight = 0, gTieSteelWeight = 0, gSteelWeight = 0, gSteelWeightAll = 0, gBOQGrandTotal = 0;

namespace {

constexpr const char* kBoqSheet = "CAD_BOQ";
constexpr double kSteelDensity = 7850;  // kg/m3
// Divides area (mm2) times length (mm) down to m3. Example: a 16 mm bar has area 201.06 mm2; at
// 1000 mm that is 201062 mm3, and 201062 × 7850 / 1e9 ≈ 1.58 kg.
constexpr double kMm3PerM3 = 1e9;
// A sheet row is the sequence number plus 2.
constexpr int kFirstRow = 3;             // sequence number 1
constexpr int kLastRow = 12;             // sequence number 10
constexpr int kGrandTotalRow = 13;
// Sheet columns F..R as numbers; R (18) is only the right edge of the clear.
constexpr int kColSerial = 6, kColName = 7, kColCount = 8, kColFirstDia = 9, kColLastDia = 15;
constexpr int kColPerPedestal = 16, kColAll = 17, kColLast = 18;

// 1-based grid coordinates; the grid must reach index 14 in X and R+1 in Y.
double X(int i) { return gBOQGridX[i]; }
double Y(int i) { return gBOQGridY[i]; }

void line(const LayerProps& l, double x1, double y1, double x2, double y2) {
    dxf::DXF_EntLine(x1, y1, 0, x2, y2, 0, l.name, l.colour, l.linetype, l.lineweight);
}

void text(const LayerProps& l, double x, double y, double height, const std::string& s) {
    dxf::DXF_EntText(x, y, height, 0, s, l.name, l.colour, l.linetype, l.lineweight, "", 0, 0, 0, 0);
}

// The column of a bar diameter, 0 for none.
int tieColumn(double dt) {
    if (dt == 8) return 9;
    if (dt == 10) return 10;
    if (dt == 12) return 11;
    if (dt == 16) return 12;
    return 0;
}
int mainColumn(double dm) {
    if (dm == 12) return 11;
    if (dm == 16) return 12;
    if (dm == 20) return 13;
    if (dm == 25) return 14;
    if (dm == 32) return 15;
    return 0;
}

}  // namespace

std::string FittedDesignation(const std::string& designation, double columnWidth, double height) {
    // Characters of at most one text height each, half a height clear of
    // each side of the column.
    const double room = columnWidth - height;
    // room = width − height leaves half a height clear on each side. Example: width 30, height 2.5
    // gives room 27.5 and fit 11, so "PEDESTAL-P1-A" becomes "PEDESTAL-P1". A height or room of 0
    // or less gives an empty string.
    const std::size_t fit = height > 0 && room > 0 ? static_cast<std::size_t>(room / height) : 0;
    std::size_t chars = 0, i = 0;
    for (; i < designation.size(); ++i) {
        // UTF-8 continuation bytes are not counted, so a multi-byte character is never split. The
        // loop stops at the lead byte of the character after the last one that fits.
        if ((static_cast<unsigned char>(designation[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (chars == fit) break;
        ++chars;
    }
    return designation.substr(0, i);
}

namespace {

// A cell's value as a number: empty or not a number gives 0.
double numberOf(const Variant& v) {
    if (v.isEmpty()) return 0;
    if (!IsNumeric(v)) return 0;
    return CDbl(v);
}

}  // namespace

std::string WeightText(double kg) {
    // Rounds to two decimals through FixedText and reads the result back as a number, so numText
    // drops trailing zeros (12.50 becomes 12.5).
    return numText(CDbl(Variant(shell::FixedText(static_cast<float>(kg), 2))));
}

void DXF_DraBOQTab() {
    AsStep("DXF_DraBOQTab", [] {
        const LayerProps l = Layer(kTextLayer);
        const int R = gBOQRowCount;
        // Segment c runs from X(c) to X(c+1), so columns c1..c2 span X(c1)..X(c2+1). Vertical
        // segments run from Y(r) to Y(r+1) in the same way.
        auto horizontal = [&](int row, int c1, int c2) {
            for (int c = c1; c <= c2; ++c) line(l, X(c), Y(row), X(c + 1), Y(row));
        };
        auto vertical = [&](int col, int r1, int r2) {
            for (int r = r1; r <= r2; ++r) line(l, X(col), Y(r), X(col), Y(r + 1));
        };
        horizontal(1, 1, 13);
        // Row 2 only spans the columns under the shared diameter heading; row R+1 only closes the
        // grand-total cell of columns 12..13.
        horizontal(2, 2, 10);
        for (int row = 3; row <= R; ++row) horizontal(row, 1, 13);
        horizontal(R + 1, 12, 13);
        vertical(1, 1, R - 1);
        vertical(2, 1, R - 1);
        vertical(4, 1, R - 1);
        // Column 3 and columns 5..10 start at row 2, so they stay out of the merged heading cells
        // of row 1.
        vertical(3, 2, R - 1);
        for (int col = 5; col <= 10; ++col) vertical(col, 2, R - 1);
        vertical(11, 1, R - 1);
        for (int col = 12; col <= 14; ++col) vertical(col, 1, R);
    });
}

void DXF_WriBOQTit() {
    AsStep("DXF_WriBOQTit", [] {
        const LayerProps l = Layer(kTextLayer);
        const double h = gTextHeight;
        const int R = gBOQRowCount;
        text(l, X(1) + h / 2, Y(1) + h, gTitleTextHeightScaled, "BOQ SUMMARY (REINF'T BARS):");
        text(l, X(1) + 2.5 * h, Y(2) + 0.75 * h, h, "SR.");
        text(l, X(2) + 1.5 * h, Y(2) + 0.75 * h, h, "PEDESTAL");
        text(l, X(7) - 12.75 * h, Y(2) + 0.75 * h, h, "DIAMETER-WISE BAR WT. FOR 1 PED. (KG.)");
        text(l, X(11) + 1.5 * h, Y(2) + 0.75 * h, h, "WT./PED.");
        text(l, X(12) + 1.5 * h, Y(2) + 0.75 * h, h, "TOT. WT.");
        text(l, X(13) + 4.5 * h, Y(2) - h / 2, h, "REMARKS");
        text(l, X(1) + 2.5 * h, Y(3) + 1.25 * h, h, "NO.");
        text(l, X(2) + 2 * h, Y(3) + 0.75 * h, h, "ID");
        text(l, X(3) + h, Y(3) + 0.75 * h, h, "NOS.");
        text(l, X(4) + 2.25 * h, Y(3) + 0.75 * h, h, "8 MM");
        const char* sizes[] = {"10 MM", "12 MM", "16 MM", "20 MM", "25 MM", "32 MM"};
        // The six sizes after 8 MM go in columns 5..10, one per column.
        for (int c = 5; c <= 10; ++c) text(l, X(c) + 1.75 * h, Y(3) + 0.75 * h, h, sizes[c - 5]);
        text(l, X(11) + 3 * h, Y(3) + 1.25 * h, h, "(KG.)");
        text(l, X(12) + 3 * h, Y(3) + 1.25 * h, h, "(KG.)");
        text(l, X(13) + h, Y(R + 1) + 0.75 * h, h, "GRAND TOTAL");
    });
}

void DXF_CalBOQVal() {
    Resume r("DXF_CalBOQVal");
    SheetCells sheet(r, kBoqSheet);
    const double pi = gDesignPI;
    // Bar areas in mm2 for the weight formulas.
    const double areaMain = pi * gMainBarDia * gMainBarDia / 4;
    const double areaTie = pi * gTieDia * gTieDia / 4;
    double sumV = 0, sumH = 0;
    // The arrays are 1-based up to the drawn counts. Each read is its own step, so a failing index
    // only leaves its length out of the sum.
    for (int i = 1; i <= gLateralTieVDrawn; ++i) r.step("V lengths", [&] { sumV += std::as_const(gLateralTieVLengths)(i); });
    for (int i = 1; i <= gLateralTieHDrawn; ++i) r.step("H lengths", [&] { sumH += std::as_const(gLateralTieHLengths)(i); });
    // Starter bars use the main bar count and diameter, and they weigh nothing when gStarterBars
    // is 0.
    const double starter = gStarterBars != 0
                               ? kSteelDensity * gMainBarCount * areaMain * gStarterBarLength / kMm3PerM3
                               : 0;
    const double mainBars = kSteelDensity * gMainBarCount * areaMain * gMainBarLength / kMm3PerM3;
    // The sum is taken in 32 bits before CInt brings it back to the 16-bit field.
    r.set("tie sets", gTieSetsTotal, [] {
        return CInt(Variant(static_cast<std::int32_t>(gTieSetsFooting) + gTieSetsMiddleZone + gTieSetsLowerZone +
                            gTieSetsUpperZone));
    });
    const double sets = gTieSetsTotal;
    // Cross ties are count × length per set; closed ties are the summed lengths per set. Both are
    // multiplied by the number of sets.
    const double crossV = kSteelDensity * gCrossTieVCount * areaTie * gCrossTieVLength / kMm3PerM3 * sets;
    const double crossH = kSteelDensity * gCrossTieHCount * areaTie * gCrossTieHLength / kMm3PerM3 * sets;
    const double lateralV = kSteelDensity * areaTie * sumV / kMm3PerM3 * sets;
    const double lateralH = kSteelDensity * areaTie * sumH / kMm3PerM3 * sets;
    gMainSteelWeight = starter + mainBars;
    gTieSteelWeight = crossV + crossH + lateralV + lateralH;
    gSteelWeight = gMainSteelWeight + gTieSteelWeight;
    gSteelWeightAll = gNodeCount * gSteelWeight;

    const int s = gPedestalSequenceNumber;
    const int row = s + 2;
    sheet.set(row, kColSerial, Variant(static_cast<std::int16_t>(s)));
    sheet.set(row, kColName, Variant(gMemberDesignation));
    sheet.set(row, kColCount, Variant(gNodeCount));
    // All seven diameter cells are reset first, so weights from an earlier design cannot remain in
    // another column.
    for (int c = kColFirstDia; c <= kColLastDia; ++c) sheet.set(row, c, Variant(0.0));
    double mainWeight = gMainSteelWeight;
    double tieWeight = gTieSteelWeight;
    // Equal diameters share one column (12 → K for both), and the main write comes last. The tie
    // weight is therefore folded into the main weight, and the tie cell gets 0.
    if (gTieDia == gMainBarDia) {
        mainWeight += tieWeight;
        tieWeight = 0;
    }
    if (const int c = tieColumn(gTieDia)) sheet.set(row, c, Variant(tieWeight));
    if (const int c = mainColumn(gMainBarDia)) sheet.set(row, c, Variant(mainWeight));
    sheet.set(row, kColPerPedestal, Variant(gSteelWeight));
    sheet.set(row, kColAll, Variant(gSteelWeightAll));

    double total = 0;
    // The grand total sums column Q of rows 3..row: this pedestal and every lower sequence number,
    // as earlier exports left them. Cells that are not numbers count as 0.
    for (int q = kFirstRow; q <= row; ++q) r.step("sum", [&] { total += numberOf(sheet.get(q, kColAll)); });
    gBOQGrandTotal = total;
    sheet.set(kGrandTotalRow, kColAll, Variant(gBOQGrandTotal));
    // Rows of higher sequence numbers are cleared from F to R, so they drop out of later totals.
    // When s is 10 (row 12) there is nothing to clear.
    if (row + 1 <= kLastRow) sheet.clear(row + 1, kColSerial, kLastRow, kColLast);
}

void DXF_WriBOQVal() {
    Resume r("DXF_WriBOQVal");
    SheetCells sheet(r, kBoqSheet);
    AsStep("DXF_WriBOQVal", [&] {
        const LayerProps l = Layer(kTextLayer);
        const double h = gTextHeight;
        const int s = gPedestalSequenceNumber;
        const int R = gBOQRowCount;
        // The serial number is always drawn; the sheet values only when "CAD_BOQ" was found. Sheet
        // row i+2 goes into grid row i+3.
        for (int i = 1; i <= s; ++i) {
            const int row = i + 2;
            const double y = Y(i + 3) + 0.75 * h;
            text(l, X(1) + 3 * h, y, h, std::to_string(i));
            if (!sheet.found()) continue;
            Variant name, count;
            // r.set reports whether the read succeeded, and the text is written only then.
            if (r.set("G", name, [&] { return sheet.get(row, kColName); }))
                text(l, X(2) + h / 2, y, h, FittedDesignation(CStr(name), gBOQColumnWidths[2], h));
            std::int16_t pedestals = 0;
            if (r.set("H", count, [&] { return sheet.get(row, kColCount); })) {
                r.set("H number", pedestals, [&] { return CInt(Variant(numberOf(count))); });
                text(l, X(3) + 2 * h, y, h, numText(pedestals));
            }
            auto weight = [&](int col, double x) {
                Variant v;
                if (r.set("weight", v, [&] { return sheet.get(row, col); })) text(l, x, y, h, WeightText(numberOf(v)));
            };
            // Drawing columns 4..10 take sheet columns I..O (9..15).
            for (int c = 4; c <= 10; ++c) weight(c + 5, X(c) + h);
            weight(kColPerPedestal, X(11) + 1.5 * h);
            weight(kColAll, X(12) + 1.5 * h);
        }
        if (!sheet.found()) return;
        Variant grand;
        if (r.set("Q13", grand, [&] { return sheet.get(kGrandTotalRow, kColAll); }))
            text(l, X(12) + 1.5 * h, Y(R + 1) + 0.75 * h, h, WeightText(numberOf(grand)));
    });
}

}  // namespace kb::drawing
