/*
 * Draws the reinforcement section from section point arrays already computed, and sets the bar
 * lengths and the bar-arrangement code. DXF_DraRebSec runs as one step in a fixed order: bars and
 * bends, lengths, then CAD_DimPos, whose code the tie-zone stage then reads to choose which
 * pedestal zones to draw. Zone draws a single zone. CAD_ScaVal also serves the plan's tie drawers
 * for bend lengths.
 */
#include "drawing/section.h"

#include <cmath>
#include <string>

#include "core/error.h"
#include "drawing/layer.h"
#include "dxf/leaders.h"
#include "engine/chosen_design.h"
#include "engine/drawing_publics.h"
#include "engine/dxf_publics.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/publics.h"

namespace kb::drawing {

namespace {

// One tie zone on the centre line cx from top to bottom, its call-out and
// set count on leaders ending at x2 and x3.
void Zone(double cx, double top, double bottom, double x2, double x3, const std::string& text,
          const std::string& sets) {
    // Cross ticks mark the zone's two ends. Both leaders start at the zone's midpoint with the
    // same end points and differ only in their third argument and text.
    dxf::DXF_CrossTick4(cx, top);
    dxf::DXF_CrossTick1(cx, bottom);
    Line(kTextLayer, cx, top, cx, bottom);
    const double ym = (top + bottom) / 2;
    dxf::LeaderTextAll(0, 2, 1, cx, ym, x2, ym, x3, ym, text);
    dxf::LeaderTextAll(0, 2, 2, cx, ym, x2, ym, x3, ym, sets);
}

}  // namespace

void CAD_ScaVal(double a, double b, double& result) {
    ScreenUpdatingOff("CAD_ScaVal");
    result = a * b;
}

// The code's letters flag the tie zones drawn below. Design code 4 always gives B0M1T0. For codes
// 3 or 5 with bracing case 2 and L = 3000, Ll = 1000, Lu = 800 under code 5: 3000 − 800 > 0 and
// 3000 − 1800 > 0, so the result is B1M1T1. Any other case keeps the previous code.
void CAD_DimPos(std::string& code) {
    ScreenUpdatingOff("CAD_DimPos");
    const double L = gPedestalLength, Ll = gLowerZoneLength, Lu = gUpperZoneLength;
    const bool eu = gDesignCode == 3, ie = gDesignCode == 5;
    if (gDesignCode == 4) {
        code = "B0M1T0";
    } else if ((eu || ie) && gBracingCase == 1) {
        code = L - Ll <= 0 ? "B1M0T0" : "B1M1T0";
    } else if ((eu || ie) && gBracingCase == 2) {
        // Design code 3 tests against gLargerDimension, and code 5 tests against the upper zone
        // length.
        const double first = eu ? gLargerDimension : Lu;
        if (L - first <= 0)
            code = "B1M0T0";
        else if (L - (Ll + Lu) <= 0)
            code = "B1M0T1";
        else
            code = "B1M1T1";
    }
}

void DXF_DraRebSec() {
    ScreenUpdatingOff("DXF_DraRebSec");
    AsStep("DXF_DraRebSec", [] {
        const VbArray<double>&MX = gMainBarSectionX, &MY = gMainBarSectionY;
        const VbArray<double>&SX = gStarterBarSectionX, &SY = gStarterBarSectionY;
        const VbArray<double>&PX = gPedestalSectionX, &PY = gPedestalSectionY;
        const VbArray<double>&FX = gFootingSectionX, &FY = gFootingSectionY;
        const bool starters = gStarterBars != 0;
        const double h = gTextHeight;
        const double d = gMainBarDia, t = gTieDia, L = gPedestalLength;
        // The bend radius is a multiple of the main bar diameter, shared by every quarter arc and
        // bend length below.
        const double r = gMainBarBendFactor * d;

        // 1. Bars; the bends are quarter arcs.
        if (starters) {
            // The starter bars lie five points apart in SX/SY and the main bars ten points apart
            // in MX/MY. The index j selects the second bar.
            for (std::int32_t i = 1; i <= 2; ++i) {
                const std::int32_t j = (i - 1) * 5;
                Segment(kMainBarLayer, SX, SY, j + 1);
                Segment(kMainBarLayer, SX, SY, j + 3);
            }
            Quarter(kMainBarLayer, 4, SX[2], SY[3], r);
            Quarter(kMainBarLayer, 3, SX[7], SY[8], r);
            for (std::int32_t i = 1; i <= 2; ++i) {
                const std::int32_t j = (i - 1) * 10;
                for (std::int32_t k : {1, 2, 3, 5, 6}) Segment(kMainBarLayer, MX, MY, j + k);
            }
            Quarter(kMainBarLayer, 2, MX[5], MY[4], r);
            Quarter(kMainBarLayer, 1, MX[15], MY[14], r);
        } else {
            // Without starter bars, segment 2 of each main bar is left out and its place is taken
            // by the extra quarter arcs drawn below.
            for (std::int32_t i = 1; i <= 2; ++i) {
                const std::int32_t j = (i - 1) * 10;
                for (std::int32_t k : {1, 3, 5, 6}) Segment(kMainBarLayer, MX, MY, j + k);
            }
            Quarter(kMainBarLayer, 4, MX[2], MY[3], r);
            Quarter(kMainBarLayer, 2, MX[5], MY[4], r);
            Quarter(kMainBarLayer, 3, MX[12], MY[13], r);
            Quarter(kMainBarLayer, 1, MX[15], MY[14], r);
        }

        // 2. Bar lengths.
        gBendRadius = r;
        // One 90-degree bend length, reused for every bend in the lengths below.
        double a = 0;
        CAD_ScaVal(gBendRadius, gAngle90, a);
        if (starters) {
            gStarterBarLength = std::fabs(SX[1] - SX[2]) + a + std::fabs(SY[3] - SY[4]);
            gMainBarLength = std::fabs(MY[1] - MY[4]) + a + std::fabs(MX[5] - MX[7]);
        } else {
            // Without starter bars, the main bar has two bends and three straight runs.
            gMainBarLength =
                std::fabs(MX[1] - MX[2]) + a + std::fabs(MY[3] - MY[4]) + a + std::fabs(MX[5] - MX[7]);
        }

        // 3. Which tie zones the pedestal has.
        CAD_DimPos(gBarArrangementCode);

        // 4, 5. Bar-end ticks and their labels.
        std::string m[9];
        // Without starter bars only labels 1 to 4 are set and used; 5 to 8 stay empty and undrawn.
        if (starters) {
            m[1] = m[2] = m[5] = m[6] = gStarterBarMark;
            m[3] = m[4] = m[7] = m[8] = gMainBarMark;
        } else {
            m[1] = m[2] = m[3] = m[4] = gMainBarMark;
        }
        dxf::DXF_CrossTick2(gTickX1, gTickY1);
        Label(kTextLayer, gTickX1 + 1.5 * h, gTickY1 - 0.5 * h, h, m[1]);
        dxf::DXF_CrossTick3(gTickX5, gTickY5);
        Label(kTextLayer, gTickX5 - 3.5 * h, gTickY5 - 0.5 * h, h, m[2]);
        dxf::DXF_CrossTick2(gTickX4, gTickY4);
        Label(kTextLayer, gTickX4 + 1.5 * h, gTickY4 - 0.5 * h, h, m[3]);
        dxf::DXF_CrossTick3(gTickX8, gTickY8);
        Label(kTextLayer, gTickX8 - 2.5 * h, gTickY8 - 0.5 * h, h, m[4]);
        if (starters) {
            dxf::DXF_CrossTick4(gTickX2, gTickY2);
            Label(kTextLayer, gTickX2 - 1.1 * h, gTickY2 - 2.5 * h, h, m[5]);
            dxf::DXF_CrossTick4(gTickX6, gTickY6);
            Label(kTextLayer, gTickX6 - 0.75 * h, gTickY6 - 2.5 * h, h, m[6]);
            dxf::DXF_CrossTick1(gTickX3, gTickY3);
            Label(kTextLayer, gTickX3 - 0.5 * h, gTickY3 + 1.5 * h, h, m[7]);
            dxf::DXF_CrossTick1(gTickX7, gTickY7);
            Label(kTextLayer, gTickX7 - 0.75 * h, gTickY7 + 1.5 * h, h, m[8]);
        }

        // 6. Bar call-outs.
        if (starters) {
            // The starter call-out starts a quarter of the way along the starter's first run. It
            // rises by the footing thickness plus five text heights.
            const double x1 = SX[1] + (SX[3] - SX[1]) / 4, y1 = SY[1];
            const double y2 = y1 + gFootingThickness + 5 * h;
            dxf::LeaderTextAll(1, 1, 1, x1, y1, x1 - gTextOffset6, y2, x1 - gTextOffset25, y2, gStarterBarText);
            const double mx = MX[3], my = PY[1] - L / 4;
            dxf::LeaderTextAll(1, 1, 1, mx, my, mx - gTextOffset6, my, mx - 1.5 * gTextOffset10, my, gMainBarMark);
        } else {
            const double mx = MX[3], my = PY[1] - L / 2 + 3 * h;
            dxf::LeaderTextAll(1, 1, 1, mx, my, mx - gTextOffset6, my, mx - 1.5 * gTextOffset10, my, gMainBarMark);
        }

        // 7. A typical tie.
        const double ty = PY[1] - 3 * L / 8;
        // The tie legs sit outside the main bars by half a bar and half a tie diameter. The mark
        // circle sits midway between the bars.
        const double ax = MX[4] - d / 2 - t / 2, bx = MX[14] + d / 2 + t / 2, cxTie = (MX[6] + MX[16]) / 2;
        Circle(kTieLayer, ax, ty, gTieBarRadius);
        Circle(kTieLayer, bx, ty, gTieBarRadius);
        Circle(kTextLayer, cxTie, ty, gMarkCircleRadius);
        Line(kTieLayer, ax, ty, bx, ty);

        // 8. The footing's tie zone.
        const double cx = PX[16] + gPedestalSizeZ / 2;
        // Zone ends are pulled in by i, leaving a gap of 2i between adjacent zones. For example,
        // under B1M1T0 the middle zone ends at base+Ll+i and the lower zone starts at base+Ll−i.
        const double i = gTieZoneInset;
        Zone(cx, FY[16] - i, starters ? SY[3] : MY[3], FX[25] + gTextOffset8, FX[25] + gTextOffset23,
             gTieTextFooting, gTieSetTextFooting);

        // 9. The pedestal's tie zones.
        const double x2 = PX[17] + gTextOffset8, x3 = PX[17] + gTextOffset23;
        const double base = FY[17], top = MY[4];
        const std::string& code = gBarArrangementCode;
        // A code outside these five draws no pedestal zone.
        if (code == "B0M1T0") {
            Zone(cx, top, base + i, x2, x3, gTieTextMiddleZone, gTieSetTextMiddleZone);
        } else if (code == "B1M0T0") {
            Zone(cx, top, base + i, x2, x3, gTieTextLowerZone, gTieSetTextLowerZone);
        } else if (code == "B1M0T1") {
            Zone(cx, top, base + i, x2, x3, gTieTextEndZones, gTieSetTextEndZones);
        } else if (code == "B1M1T0") {
            const double Ll = gLowerZoneLength;
            Zone(cx, top, base + Ll + i, x2, x3, gTieTextMiddleZone, gTieSetTextMiddleZone);
            Zone(cx, base + Ll - i, base + i, x2, x3, gTieTextLowerZone, gTieSetTextLowerZone);
        } else if (code == "B1M1T1") {
            // With pedestalTop 3000, Lu 800, Lm 1400 and i 50, the upper zone ends at 2250, the
            // middle zone runs from 2150 to 850, and the lower zone runs from 750 down to base+50.
            const double Lu = gUpperZoneLength, Lm = gMiddleZoneLength, pedestalTop = PY[16];
            Zone(cx, top, pedestalTop - Lu + i, x2, x3, gTieTextUpperZone, gTieSetTextUpperZone);
            Zone(cx, pedestalTop - Lu - i, pedestalTop - Lu - Lm + i, x2, x3, gTieTextMiddleZone,
                 gTieSetTextMiddleZone);
            Zone(cx, pedestalTop - Lu - Lm - i, base + i, x2, x3, gTieTextLowerZone, gTieSetTextLowerZone);
        }
    });
}

}  // namespace kb::drawing
