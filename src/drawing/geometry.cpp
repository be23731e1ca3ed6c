/*
 * Computes every outline, bar and table-grid point of the drawing into the shared coordinate
 * arrays. Each procedure runs under its own Resume, so a failing statement is skipped and the next
 * one still runs. CAD_CalCoo fixes the order: plan, blinding and footing first, then the pedestal
 * section from the footing's points and the plan bars from the plan copy. Then come the section
 * bars, whose starter-bar check can end the run before the ticks, break lines, dimension points
 * and grid. The segment getters then hand one line at a time to the drawing steps through
 * references.
 */
#include "drawing/geometry.h"

#include "core/convert.h"
#include "core/error.h"
#include "core/wsfunc.h"
#include "engine/drawing_publics.h"
#include "engine/chosen_design.h"
#include "engine/dxf_publics.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "shell/messages.h"
#include "shell/navigation.h"

namespace kb::drawing {

double gLineStartX = 0, gLineStartY = 0, gLineStartZ = 0, gLineEndX = 0, gLineEndY = 0, gLineEndZ = 0;

namespace {

// The kicker stands this much above the footing top (a fixed size of the
// footing outline, not the blinding's thickness).
constexpr double kKickerHeight = 75;
// Lap plus crank: the main bar cranks out over 8 bar diameters.
constexpr double kCrankDiameters = 8;
// With d 20 the lap is the smaller of 1000 and the room between the kicker top and the pedestal
// top, less cover and gTopLegGap.
constexpr double kLapDiameters = 50;

void screenOff(Resume& r) {
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
}

bool starterBars() { return gStarterBars != 0; }

// The bend radius of the main and starter bars.
double bendRadius() { return gMainBarBendFactor * gMainBarDia; }

// One getter over a pair of arrays: every index is checked before anything
// is set.
void segment(const VbArray<double>& xs, const VbArray<double>& ys, std::int16_t k, double& x1, double& y1,
             double& z1, double& x2, double& y2, double& z2) {
    // Point k + 1 is read too, so k must stop one short of both arrays' upper bound; z1 and z2
    // come back 0.
    const double ax = xs[k], ay = ys[k], bx = xs[k + 1], by = ys[k + 1];
    x1 = ax;
    y1 = ay;
    z1 = 0;
    x2 = bx;
    y2 = by;
    z2 = 0;
}

}  // namespace

// Built on the first call only, with two line breaks before the question; the returned pointer
// stays valid for the rest of the program.
const char* StarterBarQuestion() {
    static const std::string text = std::string(
        "The pedestal is too short to accommodate main bars with starter bars for given bar dia.") +
        NewLine() + NewLine() + "Revise input to avoid starter bars?";
    return text.c_str();
}

// CAD_CalBasCoo reads the footing points of CAD_CalGASec, CAD_CalRebPla reads the plan copy, and
// CAD_ChkStaBar reads the section copies, so this order must hold.
void CAD_CalCoo() {
    Resume r("CAD_CalCoo");
    screenOff(r);
    CAD_CalGAPla();
    CAD_CalGASec3();
    CAD_CalGASec();
    CAD_CalBasCoo();
    CAD_CalRebPla();
    // The stop is the check's own answer: a flag left over from an earlier
    // step of the run never stops the drawing here.
    bool passed = true;
    // If the check itself raises, passed stays true and the remaining four procedures run. Only a
    // returned false skips them, and their arrays then keep an earlier run's values.
    r.set("CAD_ChkStaBar", passed, [] { return CAD_ChkStaBar(); });
    if (!passed) return;
    CAD_CalRebSec();
    CAD_CalGASec2();
    CAD_CalDimLin();
    CAD_CalBOQTab();
}

void CAD_CalGAPla() {
    Resume r("CAD_CalGAPla");
    screenOff(r);
    auto& X = gPlanX;
    auto& Y = gPlanY;
    // The rectangle runs clockwise from the top-left. With Pz 600 and Px 400, points 1-4 are
    // (-300, 200), (300, 200), (300, -200) and (-300, -200).
    r.step("1", [&] { X[1] = -gPedestalSizeZ / 2; Y[1] = gPedestalSizeX / 2; });
    r.step("2", [&] { X[2] = -X[1]; Y[2] = Y[1]; });
    r.step("3", [&] { X[3] = X[2]; Y[3] = -Y[2]; });
    r.step("4", [&] { X[4] = X[1]; Y[4] = Y[3]; });
    r.step("5", [&] { X[5] = X[1]; Y[5] = Y[1]; });
    // Point i reappears as i + 5, moved right by gPlanViewGap; the reinforcement plan is built
    // from these copies.
    for (int i = 1; i <= 5; ++i) r.step("6-10", [&] { X[i + 5] = X[i] + gPlanViewGap; Y[i + 5] = Y[i]; });
}

void CAD_CalGASec3() {
    Resume r("CAD_CalGASec3");
    screenOff(r);
    auto& X = gBlindingX;
    auto& Y = gBlindingY;
    // The blinding reaches gFootingProjection beyond each pedestal face. With Pz 600 and a
    // projection of 675, x runs from -975 to 975. Its top is at gSectionBaseY.
    r.step("1", [&] { X[1] = -gPedestalSizeZ / 2 - gFootingProjection; Y[1] = gSectionBaseY; });
    r.step("2", [&] { X[2] = -X[1]; Y[2] = Y[1]; });
    r.step("3", [&] { X[3] = X[2]; Y[3] = Y[2] - gBlindingThickness; });
    r.step("4", [&] { X[4] = X[1]; Y[4] = Y[3]; });
    r.step("5", [&] { X[5] = X[1]; Y[5] = Y[1]; });
    for (int i = 1; i <= 5; ++i) r.step("6-10", [&] { X[i + 5] = X[i] + gPlanViewGap; Y[i + 5] = Y[i]; });
}

void CAD_CalGASec() {
    Resume r("CAD_CalGASec");
    screenOff(r);
    auto& X = gFootingSectionX;
    auto& Y = gFootingSectionY;
    const double yt = gSectionBaseY + gFootingThickness;
    const double yk = yt + kKickerHeight;
    // With Pz 600, points 2-9 step through x -300, -100, 100 and 300. The outline is raised by
    // kKickerHeight over the outer thirds and stays at the footing top over the middle third.
    const double third = gPedestalSizeZ / 3;
    r.step("1", [&] { X[1] = -gPedestalSizeZ / 2 - gFootingProjection; Y[1] = yt; });
    r.step("2", [&] { X[2] = -gPedestalSizeZ / 2; Y[2] = yt; });
    r.step("3", [&] { X[3] = X[2]; Y[3] = yk; });
    r.step("4", [&] { X[4] = X[3] + third; Y[4] = yk; });
    r.step("5", [&] { X[5] = X[4]; Y[5] = yt; });
    r.step("6", [&] { X[6] = X[5] + third; Y[6] = yt; });
    r.step("7", [&] { X[7] = X[6]; Y[7] = yk; });
    r.step("8", [&] { X[8] = X[7] + third; Y[8] = yk; });
    r.step("9", [&] { X[9] = X[8]; Y[9] = yt; });
    r.step("10", [&] { X[10] = -X[1]; Y[10] = yt; });
    r.step("11", [&] { X[11] = X[10]; Y[11] = gSectionBaseY; });
    r.step("12", [&] { X[12] = X[1]; Y[12] = gSectionBaseY; });
    r.step("13", [&] { X[13] = X[1]; Y[13] = yt; });
    for (int i = 1; i <= 13; ++i) r.step("16-28", [&] { X[i + 15] = X[i] + gPlanViewGap; Y[i + 15] = Y[i]; });
}

void CAD_CalBasCoo() {
    Resume r("CAD_CalBasCoo");
    screenOff(r);
    auto& X = gPedestalSectionX;
    auto& Y = gPedestalSectionY;
    const auto& FX = gFootingSectionX;
    const auto& FY = gFootingSectionY;
    const double ytop = gSectionBaseY + gFootingThickness + gPedestalLength;
    // The pedestal's foot follows the kicker profile from right to left: points 4 to 8 repeat
    // footing points 7 down to 3.
    r.step("1", [&] { X[1] = FX[2]; Y[1] = ytop; });
    r.step("2", [&] { X[2] = FX[9]; Y[2] = ytop; });
    r.step("3", [&] { X[3] = FX[9]; Y[3] = FY[8]; });
    r.step("4", [&] { X[4] = FX[7]; Y[4] = FY[7]; });
    r.step("5", [&] { X[5] = FX[6]; Y[5] = FY[6]; });
    r.step("6", [&] { X[6] = FX[5]; Y[6] = FY[5]; });
    r.step("7", [&] { X[7] = FX[4]; Y[7] = FY[4]; });
    r.step("8", [&] { X[8] = FX[2]; Y[8] = FY[3]; });
    r.step("9", [&] { X[9] = X[1]; Y[9] = Y[1]; });
    for (int i = 1; i <= 9; ++i) r.step("16-24", [&] { X[i + 15] = X[i] + gPlanViewGap; Y[i + 15] = Y[i]; });
}

void CAD_CalRebPla() {
    Resume r("CAD_CalRebPla");
    screenOff(r);
    // The inset from a plan face to a bar centre: with cover 40 and d 20, e is 50.
    const double e = gCover + gMainBarDia / 2;
    const int n = gBarCountLZFaces;
    const int m = gBarCountLXFaces;
    const auto& PX = gPlanX;
    const auto& PY = gPlanY;
    // A face along X: first and last entries, then the spacing accumulated.
    auto alongX = [&](VbArray<double>& X, VbArray<double>& Y, double x1, double y1, double xn) {
        r.step("first", [&] { X[1] = x1; Y[1] = y1; });
        r.step("last", [&] { X[n] = xn; });
        double s = 0;
        r.set("spacing", s, [&] { return (X[n] - X[1]) / (n - 1); });
        for (int i = 1; i <= n - 1; ++i) r.step("between", [&] { X[i + 1] = X[i] + s; Y[i + 1] = Y[1]; });
    };
    // A face along Y: entries 1 and m, the positions between them.
    auto alongY = [&](VbArray<double>& X, VbArray<double>& Y, double x1, double y1, double ym) {
        r.step("first", [&] { X[1] = x1; Y[1] = y1; });
        r.step("last", [&] { Y[m] = ym; });
        double s = 0;
        r.set("spacing", s, [&] { return (Y[1] - Y[m]) / (m - 1); });
        for (int i = 1; i <= m - 2; ++i) r.step("between", [&] { Y[i + 1] = Y[i] - s; X[i + 1] = X[1]; });
    };
    double x6 = 0, y6 = 0, x7 = 0, y7 = 0, x8 = 0, y8 = 0, x9 = 0, y9 = 0;
    // Corners 6 to 9 of the plan copy are top-left, top-right, bottom-right and bottom-left, so
    // every bar lies in the reinforcement plan.
    r.step("corners", [&] {
        x6 = PX[6], y6 = PY[6], x7 = PX[7], y7 = PY[7], x8 = PX[8], y8 = PY[8], x9 = PX[9], y9 = PY[9];
    });
    (void)y8;
    alongX(gPlanBarTopX, gPlanBarTopY, x6 + e, y6 - e, x7 - e);
    alongX(gPlanBarBottomX, gPlanBarBottomY, x9 + e, y9 + e, x8 - e);
    alongY(gPlanBarLeftX, gPlanBarLeftY, x6 + e, y6 - e, y9 + e);
    alongY(gPlanBarRightX, gPlanBarRightY, x7 - e, y7 - e, y8 + e);
}

void CAD_CalGASec2() {
    Resume r("CAD_CalGASec2");
    screenOff(r);
    auto& X = gFootingLineX;
    auto& Y = gFootingLineY;
    const double tF = gFootingThickness;
    const double yt = gSectionBaseY + tF;
    double xL = 0, xR = 0, yBlind = 0;
    r.set("xL", xL, [] { return gFootingSectionX[1]; });
    r.set("xR", xR, [] { return gFootingSectionX[10]; });
    r.set("blinding", yBlind, [] { return gBlindingY[4]; });
    // With tF 600, point 1 is 150 above the footing top and points 2 and 3 are 350 lower. Point 3
    // steps 100 inward, and point 4 steps 100 outward and 200 down. Point 6 ends 150 below the
    // blinding's bottom.
    r.step("1", [&] { X[1] = xL; Y[1] = yt + tF / 4; });
    r.step("2", [&] { X[2] = xL; Y[2] = Y[1] - 7 * tF / 12; });
    r.step("3", [&] { X[3] = xL + tF / 6; Y[3] = Y[2]; });
    r.step("4", [&] { X[4] = xL - tF / 6; Y[4] = Y[3] - tF / 3; });
    r.step("5", [&] { X[5] = xL; Y[5] = Y[4]; });
    r.step("6", [&] { X[6] = xL; Y[6] = yBlind - tF / 4; });
    // The right end uses the same offsets, not mirrored ones, and entries 7-10 and 17-20 are never
    // written.
    r.step("11", [&] { X[11] = xR; Y[11] = Y[1]; });
    r.step("12", [&] { X[12] = xR; Y[12] = Y[2]; });
    r.step("13", [&] { X[13] = xR + tF / 6; Y[13] = Y[3]; });
    r.step("14", [&] { X[14] = xR - tF / 6; Y[14] = Y[4]; });
    r.step("15", [&] { X[15] = xR; Y[15] = Y[5]; });
    r.step("16", [&] { X[16] = xR; Y[16] = Y[6]; });
    for (int i = 1; i <= 6; ++i) r.step("21-26", [&] { X[i + 20] = X[i] + gPlanViewGap; Y[i + 20] = Y[i]; });
    for (int i = 11; i <= 16; ++i) r.step("31-36", [&] { X[i + 20] = X[i] + gPlanViewGap; Y[i + 20] = Y[i]; });
}

void CAD_CalDimLin() {
    Resume r("CAD_CalDimLin");
    screenOff(r);
    auto copy = [&r](VbArray<double>& X, VbArray<double>& Y, int entry, int planPoint) {
        r.step("point", [&] {
            X[entry] = gPlanX[planPoint];
            Y[entry] = gPlanY[planPoint];
        });
    };
    // Dimension line A takes the plan's bottom edge (points 4 and 3) and its copy (9 and 8). Line
    // B takes the left edge (1 and 4) and its copy (6 and 9).
    copy(gPlanDimAX, gPlanDimAY, 1, 4);
    copy(gPlanDimAX, gPlanDimAY, 2, 3);
    copy(gPlanDimAX, gPlanDimAY, 6, 9);
    copy(gPlanDimAX, gPlanDimAY, 7, 8);
    copy(gPlanDimBX, gPlanDimBY, 1, 1);
    copy(gPlanDimBX, gPlanDimBY, 2, 4);
    copy(gPlanDimBX, gPlanDimBY, 6, 6);
    copy(gPlanDimBX, gPlanDimBY, 7, 9);
}

void CAD_CalBOQTab() {
    Resume r("CAD_CalBOQTab");
    screenOff(r);
    // X grows rightward by each column width and Y falls by each row height. With 13 columns, X
    // fills entries 1-14.
    r.step("X1", [] { gBOQGridX[1] = gBOQTableX; });
    for (int i = 1; i <= gBOQColumnCount; ++i)
        r.step("X", [i] { gBOQGridX[i + 1] = gBOQGridX[i] + gBOQColumnWidths[i]; });
    r.step("Y1", [] { gBOQGridY[1] = gBOQTableY; });
    for (int i = 1; i <= gBOQRowCount; ++i)
        r.step("Y", [i] { gBOQGridY[i + 1] = gBOQGridY[i] - gBOQRowHeights[i]; });
}

bool CAD_ChkStaBar() {
    Resume r("CAD_ChkStaBar");
    screenOff(r);
    shell::InitMsg();
    auto& MX = gMainBarSectionX;
    auto& MY = gMainBarSectionY;
    const double c = gCover, d = gMainBarDia, F = gBarFootLength, T = gMainBarTopLegLength;
    const double rb = bendRadius();
    double ytop = 0, yk = 0, xL = 0, xR = 0, yF = 0;
    // Every reference comes from the reinforcement copies: pedestal top, kicker top, the two
    // pedestal faces and the footing base. yF lies above the footing bars' cover and two
    // footing-bar diameters.
    r.set("Ytop", ytop, [] { return gPedestalSectionY[16]; });
    r.set("Yk", yk, [] { return gFootingSectionY[18]; });
    r.set("xL", xL, [&] { return gFootingSectionX[17] + c + d / 2; });
    r.set("xR", xR, [&] { return gFootingSectionX[23] - c - d / 2; });
    r.set("yF", yF, [&] { return gFootingSectionY[27] + gFootingBarCover + 2 * gFootingBarDia + d / 2; });
    const double yT = ytop - c - d / 2;

    // The upper points of the left bar and the whole right bar, shared by
    // both cases.
    auto upperLeft = [&] {
        r.step("4", [&] { MY[4] = yT - rb; });
        r.step("5", [&] { MY[5] = yT; });
        r.step("6", [&] { MY[6] = MY[5]; });
        r.step("7", [&] { MY[7] = MY[5] - gTopLegCrankDrop; });
    };
    // The right bar copies MY 1-7 into 11-17, so upperLeft must already have run.
    auto rightBar = [&](bool withStarters) {
        if (withStarters) {
            r.step("11", [&] { MX[11] = xR - d; });
            r.step("12", [&] { MX[12] = MX[11]; });
            r.step("13", [&] { MX[13] = gStarterBarSectionX[9]; });
        } else {
            r.step("11", [&] { MX[11] = xR + F; });
            r.step("12", [&] { MX[12] = MX[11] - F + rb; });
            r.step("13", [&] { MX[13] = MX[11] - F; });
        }
        r.step("14", [&] { MX[14] = MX[13]; });
        r.step("15", [&] { MX[15] = MX[14] - rb; });
        r.step("16", [&] { MX[16] = MX[14] - T + gTopLegCrankRun; });
        r.step("17", [&] { MX[17] = MX[16] - gTopLegCrankRun; });
        for (int i = 1; i <= 7; ++i) r.step("Y 11-17", [&] { MY[i + 10] = MY[i]; });
    };

    if (!starterBars()) {
        // Without starter bars, the main bar carries the foot: it starts F outside xL, bends up
        // through rb and ends its top leg cranked down. With Pz 600, c 40, d 20 and a gap of 50, T
        // is 450.
        r.step("1", [&] { MX[1] = xL - F; MY[1] = yF; });
        r.step("2", [&] { MX[2] = MX[1] + F - rb; MY[2] = MY[1]; });
        r.step("3", [&] { MX[3] = MX[1] + F; MY[3] = MY[1] + rb; });
        r.step("4", [&] { MX[4] = MX[3]; });
        r.step("5", [&] { MX[5] = MX[4] + rb; });
        r.step("6", [&] { MX[6] = MX[4] + T - gTopLegCrankRun; });
        r.step("7", [&] { MX[7] = MX[6] + gTopLegCrankRun; });
        upperLeft();
        rightBar(false);
        return true;
    }

    auto& SX = gStarterBarSectionX;
    auto& SY = gStarterBarSectionY;
    // The starter takes the foot and rises to the kicker top plus the lap; S5 is never written.
    r.step("S1", [&] { SX[1] = xL - F; SY[1] = yF; });
    r.step("S2", [&] { SX[2] = SX[1] + F - rb; SY[2] = SY[1]; });
    r.step("S3", [&] { SX[3] = SX[1] + F; SY[3] = SY[1] + rb; });
    double lap = 0;
    r.set("lap", lap, [&] { return ws::Min({kLapDiameters * d, ytop - c - gTopLegGap - yk}); });
    r.step("S4", [&] { SX[4] = SX[3]; SY[4] = yk + lap; });
    r.step("S6", [&] { SX[6] = xR + F; SY[6] = SY[1]; });
    r.step("S7", [&] { SX[7] = SX[6] - F + rb; SY[7] = SY[2]; });
    r.step("S8", [&] { SX[8] = SX[6] - F; SY[8] = SY[3]; });
    r.step("S9", [&] { SX[9] = SX[8]; SY[9] = SY[4]; });

    // The main bar starts one diameter inside the starter at the kicker top, then cranks out to
    // the starter's line over 8 diameters.
    r.step("1", [&] { MX[1] = xL + d; MY[1] = yk; });
    r.step("2", [&] { MX[2] = MX[1]; MY[2] = SY[4]; });
    r.step("3", [&] { MX[3] = SX[4]; });
    r.step("4", [&] { MX[4] = MX[3]; });
    r.step("5", [&] { MX[5] = MX[4] + rb; });
    r.step("6", [&] { MX[6] = MX[4] + T - gTopLegCrankRun; });
    r.step("7", [&] { MX[7] = MX[6] + gTopLegCrankRun; });

    double need = 0;
    // With d 20, rb 70 and c 40, need is MY[2] + 280. If it cannot be computed, no question is
    // asked and the bars are finished.
    const bool computed = r.set("need", need, [&] { return MY[2] + kCrankDiameters * d + rb + d / 2 + c; });
    if (computed && need > ytop) {
        gMessageText = Variant(std::string(StarterBarQuestion()));
        host::UserForm* page = nullptr;
        r.step("fmMat", [&] { page = &engine::hostApp().userForms().form(shell::kMaterialsPage); });
        // If the page lookup fails, page stays null. MX 1-7 already hold this run's values, while
        // MY 3-7 and the right bar keep earlier ones.
        shell::MsgAndBackToMat(page, nullptr, gMessageText, gMessageQuestionYesNoCancel);
        return false;
    }
    r.step("3Y", [&] { MY[3] = MY[2] + kCrankDiameters * d; });
    upperLeft();
    rightBar(true);
    return true;
}

void CAD_CalRebSec() {
    Resume r("CAD_CalRebSec");
    screenOff(r);
    // The ticks sit 1.5 dimension-text heights outside the section: below the blinding for the
    // feet and above the pedestal top for the top legs.
    const double h = gDimTextHeight;
    const auto& MX = gMainBarSectionX;
    const auto& MY = gMainBarSectionY;
    const auto& SX = gStarterBarSectionX;
    const auto& SY = gStarterBarSectionY;
    double yBelow = 0, yAbove = 0;
    r.set("below", yBelow, [h] { return gBlindingY[4] - 1.5 * h; });
    r.set("above", yAbove, [h] { return gPedestalSectionY[1] + 1.5 * h; });
    // With starter bars, ticks 2 and 6 mark the starter tops and 3 and 7 the main bars' bottoms,
    // beside the pedestal faces.
    if (starterBars()) {
        r.step("1", [&] { gTickX1 = SX[1]; gTickY1 = yBelow; });
        r.step("5", [&] { gTickX5 = SX[6]; gTickY5 = yBelow; });
        r.step("3", [&] { gTickX3 = gPedestalSectionX[16] - 1.5 * h; gTickY3 = MY[1]; });
        r.step("7", [&] { gTickX7 = gPedestalSectionX[17] + 1.5 * h; gTickY7 = MY[1]; });
        r.step("2", [&] { gTickX2 = gPedestalSectionX[16] - 1.5 * h; gTickY2 = SY[4]; });
        r.step("6", [&] { gTickX6 = gPedestalSectionX[17] + 1.5 * h; gTickY6 = SY[4]; });
    } else {
        r.step("1", [&] { gTickX1 = MX[1]; gTickY1 = yBelow; });
        r.step("5", [&] { gTickX5 = MX[11]; gTickY5 = yBelow; });
    }
    r.step("4", [&] { gTickX4 = MX[17]; gTickY4 = yAbove; });
    r.step("8", [&] { gTickX8 = MX[7]; gTickY8 = yAbove; });
}

void CAD_GetSegFoo(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) {
    // k is only read, and segment k joins points k and k + 1 of the break lines.
    segment(gFootingLineX, gFootingLineY, k, x1, y1, z1, x2, y2, z2);
}
void CAD_GetSegGAPla(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) {
    segment(gPlanX, gPlanY, k, x1, y1, z1, x2, y2, z2);
}
void CAD_GetSegGASec1(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) {
    segment(gFootingSectionX, gFootingSectionY, k, x1, y1, z1, x2, y2, z2);
}
void CAD_GetSegGASec2(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) {
    segment(gBlindingX, gBlindingY, k, x1, y1, z1, x2, y2, z2);
}
void CAD_GetSegGASec3(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) {
    segment(gPedestalSectionX, gPedestalSectionY, k, x1, y1, z1, x2, y2, z2);
}
void CAD_GetSegRebSec1(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) {
    segment(gMainBarSectionX, gMainBarSectionY, k, x1, y1, z1, x2, y2, z2);
}
void CAD_GetSegRebSec2(std::int16_t& k, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) {
    segment(gStarterBarSectionX, gStarterBarSectionY, k, x1, y1, z1, x2, y2, z2);
}

}  // namespace kb::drawing
