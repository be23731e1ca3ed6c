/*
 * Builds the bar bending schedule of the current pedestal and writes it to the BBS_Master sheet.
 * ScheduleRows turns the drawn point arrays and the bar globals into one row per bar mark: starter
 * and main bars first, then closed ties, then cross ties. Quantities formats each row's cut
 * length, total length and weight. DXF_WriBBSVal takes the pedestal's first row from column D of
 * CAD_BOQ and checks that the rows fit. It then clears from that row to the end of the schedule,
 * writes the rows and fills the header cells.
 */
#include "drawing/bbs.h"

#include <cmath>
#include <cstdlib>

#include "core/convert.h"
#include "core/error.h"
#include "drawing/boq_table.h"
#include "drawing/bar_marks.h"
#include "engine/drawing_publics.h"
#include "drawing/sheet_cells.h"
#include "engine/chosen_design.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "shell/fixed_text.h"
#include "shell/messages.h"

namespace kb::drawing {

namespace {

constexpr const char* kSheet = "BBS_Master";
constexpr const char* kBbsSource = "DXF_WriBBSVal";
// Density in kg/m3: with areas in mm² and total lengths in metres, Quantities gives the weight in
// kg.
constexpr float kBbsSteelDensity = 7850;  // kg/m3
constexpr int kLastColumn = 16;
const Variant kNone("-");

// These codes are written to column 7 as they stand.
enum Shape : std::int16_t { kStarter = 11, kCrossTie = 22, kMainPlain = 23, kMainCranked = 34, kClosedTie = 51 };

// M: a product of 16-bit counts in 32 bits; beyond that range the schedule
// is refused.
std::int32_t totalBars(double product) {
    // The negated test also refuses a NaN product; 300 nodes × 12 bars = 3600 passes.
    if (!(std::fabs(product) <= 2147483647.0)) raise(err::Overflow, kBbsSource, "Overflow");
    return static_cast<std::int32_t>(product);
}

// Cross-section area from a diameter: a 16 bar gives about 201.06.
float area(double dia) { return static_cast<float>(gDesignPI * dia * dia / 4); }

// One dimension: its value, or Empty when the arrays do not hold it.
template <class F>
Variant dim(F&& f) {
    // An index the point arrays do not hold raises HostError and gives Empty; an Empty dimension
    // is never written, so its cell stays cleared.
    try {
        return Variant(static_cast<double>(f()));
    } catch (const HostError&) {
        return Variant();
    }
}

}  // namespace

std::vector<ScheduleRow> ScheduleRows() {
    const double dm = gMainBarDia, dt = gTieDia;
    const float areaMain = area(dm), areaTie = area(dt);
    const double nodes = gNodeCount;
    const auto& SX = gStarterBarSectionX;
    const auto& SY = gStarterBarSectionY;
    const auto& MX = gMainBarSectionX;
    const auto& MY = gMainBarSectionY;
    std::vector<ScheduleRow> rows;

    // Starter and main rows both take the main bar diameter and gMainBarCount, so their total is
    // the node count times that count.
    auto barRow = [&](const std::string& mark, std::int16_t shape, double cut) {
        ScheduleRow r;
        r.mark = mark;
        r.diameter = dm;
        r.perPedestal = gMainBarCount;
        r.shape = shape;
        r.total = totalBars(nodes * gMainBarCount);
        r.cutLength = cut;
        r.area = areaMain;
        for (Variant& v : r.dims) v = kNone;
        return r;
    };
    // A tie row counts gTieSetsTotal sets per pedestal and perSet ties in each set, so its total
    // is nodes × perSet × sets.
    auto tieRow = [&](std::int16_t mark, std::int16_t shape, double cut, double perSet) {
        ScheduleRow r;
        GetBarIdx(mark, r.mark);
        r.diameter = dt;
        r.perPedestal = gTieSetsTotal;
        r.shape = shape;
        r.total = totalBars(nodes * perSet * gTieSetsTotal);
        r.cutLength = cut;
        r.area = areaTie;
        for (Variant& v : r.dims) v = kNone;
        return r;
    };
    auto closedTie = [&](std::int16_t mark, const TieRecordPoints& LX, const TieRecordPoints& LY, int i,
                         double cut) {
        ScheduleRow r = tieRow(mark, kClosedTie, cut, 1);
        // The two sides of a closed tie are the Y spread between points 3 and 10 and the X spread
        // between points 1 and 6, each plus one tie diameter.
        r.dims[0] = dim([&] { return std::fabs(LY(i, 3) - LY(i, 10)) + dt; });
        r.dims[1] = dim([&] { return std::fabs(LX(i, 1) - LX(i, 6)) + dt; });
        rows.push_back(r);
    };
    // A cross tie: `along` holds its long leg's coordinate, `across` the other.
    auto crossTie = [&](std::int16_t mark, const TieRecordPoints& along, const TieRecordPoints& across,
                        double cut, double perSet) {
        ScheduleRow r = tieRow(mark, kCrossTie, cut, perSet);
        r.dims[0] = dim([&] { return std::fabs(across(1, 4) - across(1, 6)) + dt / 2; });
        r.dims[1] = dim([&] { return std::fabs(along(1, 2) - along(1, 5)) + (dm + dt) / 2 + dt; });
        r.dims[2] = Variant(dm + 2 * dt);
        r.dims[3] = dim([&] { return std::fabs(along(1, 1) - along(1, 2)) + (dm + dt) / 2 + dt / 2; });
        rows.push_back(r);
    };

    // With starter bars the main bar is the cranked shape and takes five dimensions; without them
    // it is the plain shape with three.
    if (gStarterBars != 0) {
        ScheduleRow s = barRow(gStarterBarMark, kStarter, gStarterBarLength);
        s.dims[0] = dim([&] { return std::fabs(SX[1] - SX[3]) + dm / 2; });
        s.dims[1] = dim([&] { return std::fabs(SY[1] - SY[4]); });
        rows.push_back(s);
        ScheduleRow m = barRow(gMainBarMark, kMainCranked, gMainBarLength);
        m.dims[0] = dim([&] { return std::fabs(MY[1] - MY[2]); });
        m.dims[1] = dim([&] { return std::fabs(MY[2] - MY[3]); });
        m.dims[2] = dim([&] { return std::fabs(MY[3] - MY[5]); });
        m.dims[3] = Variant(dm);
        m.dims[4] = dim([&] { return std::fabs(MX[4] - MX[7]) + dm / 2; });
        rows.push_back(m);
    } else {
        ScheduleRow m = barRow(gMainBarMark, kMainPlain, gMainBarLength);
        m.dims[0] = dim([&] { return std::fabs(MX[1] - MX[3]) + dm / 2; });
        m.dims[1] = dim([&] { return std::fabs(MY[1] - MY[5]); });
        m.dims[2] = dim([&] { return std::fabs(MX[4] - MX[7]) + dm / 2; });
        rows.push_back(m);
    }

    const int N = gMainBarMarkNumber;
    auto mark = [](int n) { return static_cast<std::int16_t>(n); };
    // A tie length its array does not hold is taken as 0.
    auto length = [](const TieRecordLengths& lengths, int i) {
        try {
            return lengths(i);
        } catch (const HostError&) {
            return 0.0;
        }
    };
    // V closed ties take marks from N + 1, H closed ties from N + iv + 2, and cross ties N + iv +
    // ih + 2 and the mark after it. With N 3 and iv = ih = 1, that gives V from 4, H from 6 and
    // cross ties at 7, plus 8 for the H cross tie when both directions exist.
    if (gCrossTies == 0) {
        const int iv = gLateralTieMarksV, ih = gLateralTieMarksH;
        for (int i = 1; i <= gLateralTieVDrawn; ++i)
            closedTie(mark(N + i), gLateralTieVX, gLateralTieVY, i, length(gLateralTieVLengths, i));
        for (int i = 1; i <= gLateralTieHDrawn; ++i)
            closedTie(mark(N + iv + 1 + i), gLateralTieHX, gLateralTieHY, i, length(gLateralTieHLengths, i));
        const int next = N + iv + ih + 2;
        if (gCrossTieVCount > 0) crossTie(mark(next), gCrossTieVY, gCrossTieVX, gCrossTieVLength, 1);
        if (gCrossTieHCount > 0)
            crossTie(mark(gCrossTieVCount > 0 ? next + 1 : next), gCrossTieHX, gCrossTieHY, gCrossTieHLength, 1);
    } else {
        // With gCrossTies 1 there is a single closed-tie mark, and each cross-tie row counts its
        // tie count in every set.
        closedTie(mark(N + 1), gLateralTieVX, gLateralTieVY, 1, length(gLateralTieVLengths, 1));
        if (gCrossTieVCount > 0)
            crossTie(mark(N + 2), gCrossTieVY, gCrossTieVX, gCrossTieVLength, gCrossTieVCount);
        if (gCrossTieHCount > 0)
            crossTie(mark(gCrossTieVCount > 0 ? N + 3 : N + 2), gCrossTieHX, gCrossTieHY, gCrossTieHLength,
                     gCrossTieHCount);
    }
    return rows;
}

QuantityTexts Quantities(const ScheduleRow& row) {
    QuantityTexts q;
    // Example: 48 bars cut at 2500 give a total length of 120. A 16 bar then weighs 7850 × 201.06
    // × 120 / 10^6 ≈ 189.4.
    const double lt = row.total * row.cutLength / 1000;
    const float perMetre = kBbsSteelDensity * row.area;
    const double w = perMetre * lt / 1000000;
    q.cut = shell::FixedText(static_cast<float>(row.cutLength), 0);
    q.length = shell::FixedText(static_cast<float>(lt), 2);
    q.weight = shell::FixedText(static_cast<float>(w), 2);
    return q;
}

void DXF_WriBBSVal() {
    Resume r(kBbsSource);
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    shell::InitMsg();
    // All rows are built before the sheet is touched, so a refused total leaves the sheet
    // unchanged.
    const std::vector<ScheduleRow> rows = ScheduleRows();  // refuses an overflowing total
    const int s = gPedestalSequenceNumber;
    // A failing lookup returns 0, which puts the schedule at its first row.
    const int r0 = kScheduleFirstRow + LookupBOQ4(Variant(static_cast<std::int16_t>(s)));
    const int last = r0 + static_cast<int>(rows.size()) - 1;
    if (last > kScheduleLastRow) {
        raise(err::SubscriptOutOfRange, kBbsSource,
              "The bar bending schedule of pedestal type " + std::to_string(s) + " needs rows " +
                  std::to_string(r0) + " to " + std::to_string(last) +
                  " of BBS_Master; the schedule ends at row 158.");
    }
    SheetCells sheet(r, kSheet);
    // Clearing runs to the schedule's last row, removing the earlier rows of this pedestal and
    // every row below it.
    sheet.clear(r0, 1, kScheduleLastRow, kLastColumn);
    // The member designation is written only on the first row of the pedestal.
    sheet.set(r0, 1, Variant(gMemberDesignation));
    int row = r0;
    for (const ScheduleRow& b : rows) {
        sheet.set(row, 2, Variant(b.mark));
        sheet.set(row, 3, Variant("T"));
        sheet.set(row, 4, Variant(b.diameter));
        sheet.set(row, 5, Variant(gNodeCount));
        sheet.set(row, 6, Variant(b.perPedestal));
        sheet.set(row, 7, Variant(b.shape));
        for (int k = 0; k < 5; ++k)
            if (!b.dims[k].isEmpty()) sheet.set(row, 8 + k, b.dims[k]);
        sheet.set(row, 13, Variant(b.total));
        QuantityTexts q;
        // When Quantities fails, columns 14 to 16 of that row stay empty.
        if (r.set("quantities", q, [&] { return Quantities(b); })) {
            sheet.set(row, 14, Variant(q.cut));
            sheet.set(row, 15, Variant(q.length));
            sheet.set(row, 16, Variant(q.weight));
        }
        ++row;
    }
    const struct {
        const char* cell;
        Variant value;
    } header[] = {
        {"I1", Variant(gClientName)},          {"I3", Variant(gProjectNumber)},
        {"I4", Variant(gStructureName)},       {"I5", Variant(gStructureType)},
        {"I6", Variant(gStructureMember)},     {"O1", Variant(gRevision1Number)},
        {"O2", Variant(gRevision1PreparedBy)}, {"O3", Variant(gRevision2Number)},
        {"O4", Variant(gRevision2PreparedBy)}, {"O5", Variant(gRevision3Number)},
        {"O6", Variant(gRevision3PreparedBy)}, {"Q1", Variant(gRevision1CheckedDate)},
        {"Q2", Variant(gRevision1CheckedBy)},  {"Q3", Variant(gRevision2CheckedDate)},
        {"Q4", Variant(gRevision2CheckedBy)},  {"Q5", Variant(gRevision3CheckedDate)},
        {"Q6", Variant(gRevision3CheckedBy)},
    };
    for (const auto& h : header) sheet.setAddress(h.cell, h.value);
}

}  // namespace kb::drawing
