// The pedestal of the drawing tests: 400 x 400, 1500 long on
// a 500 footing, 8 bars of 16 (three a face), ties of 8 at 100/150, design
// code IS, no starter bars, drawn at scale 20 with 2.5 text.  The book sets
// the pages, the chosen design and the drawing parameters, and fills the
// coordinate arrays the views read with the pedestal's own points, so that
// the views can be drawn into a real file and read back.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/convert.h"
#include "drawing/parameters.h"
#include "dxf/file.h"
#include "dxf/pairs.h"
#include "engine/chosen_design.h"
#include "engine/drawing_publics.h"
#include "engine/dxf_publics.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "fixtures/dxf/dxf_book.h"

namespace kb::drawtest {

// One entity of a file: its type, layer and groups (code -> values in order).
struct Entity {
    std::string type;
    std::string layer;
    // A multimap keeps repeated codes, such as several 10s, in file order, so num can pick the nth
    // of them.
    std::multimap<int, std::string> groups;
    // Parses the nth value of a code with strtod; if there is no such value it returns NaN, so any
    // comparison with the result fails.
    double num(int code, int nth = 0) const {
        auto range = groups.equal_range(code);
        for (auto it = range.first; it != range.second; ++it)
            if (nth-- == 0) return std::strtod(it->second.c_str(), nullptr);
        return 0.0 / 0.0;
    }
    std::string text(int code) const {
        auto it = groups.find(code);
        // Only the first value of the code counts; an absent code gives "".
        return it == groups.end() ? "" : it->second;
    }
    bool has(int code) const { return groups.count(code) != 0; }
};

// The entities of pairs (an ENTITIES section's body), in order.
inline std::vector<Entity> entitiesIn(const std::string& part) {
    std::vector<Entity> out;
    for (const dxftest::Pair& p : dxftest::pairsOf(part)) {
        const int code = std::atoi(p.first.c_str());
        // Group code 0 starts a new entity, and its value is the type.
        if (code == 0) {
            out.push_back(Entity{p.second, "", {}});
            continue;
        }
        // Pairs before the first code 0 belong to no entity and are dropped.
        if (out.empty()) continue;
        // Code 8 is copied into layer and also kept in groups.
        if (code == 8) out.back().layer = p.second;
        out.back().groups.emplace(code, p.second);
    }
    return out;
}

// The entities of a whole file's bytes.
inline std::vector<Entity> entitiesOf(const std::string& bytes) {
    return entitiesIn(dxftest::section(bytes, "ENTITIES"));
}

// The entities written so far into the open drawing.
inline std::vector<Entity> openEntities() {
    const dxf::Drawing* d = dxf::OpenedDrawing();
    // With no drawing open the result is empty rather than an error.
    return d == nullptr ? std::vector<Entity>{} : entitiesIn(d->entities.bytes());
}

class DrawingBook : public dxftest::DxfBook {
public:
    DrawingBook() {
        // The order matters. fillCoordinates reads gFootingProjection, gSectionBaseY,
        // gPlanViewGap, gMainBarBendFactor, gMainBarTopLegLength and gDimTextHeight. The book sets
        // none of these itself, so CAD_SetDraPar must run after the design is chosen and before
        // the coordinates are filled.
        loadFactorySet();
        set("fmDimSet", "txtDimStyThiCol7", "20");
        set("fmDimSet", "txtDimStyFouCol8", "2.5");
        set("fmTexSet", "cmbAllTexHei", "2.5");
        set("fmTexSet", "cmbTitTexHei", "3.5");
        // The text heights go into the globals as well as into the controls.
        gAllTextHeight = 2.5;
        gTitleTextHeight = 3.5;
        chooseFixturePedestal();
        drawing::CAD_SetDraPar();
        fillCoordinates();
    }

    // The chosen design of the fixture pedestal.
    static void chooseFixturePedestal() {
        gPedestalSizeX = gPedestalSizeZ = 400;
        gPedestalLength = 1500;
        gFootingThickness = 500;
        gCover = 40;
        gFootingBarCover = 75;
        gFootingBarDia = 20;
        gMainBarDia = 16;
        gTieDia = 8;
        gMainBarCount = 8;
        gBarCountLZFaces = gBarCountLXFaces = 3;
        gTieLegsX = gTieLegsZ = 3;
        gLateralTieLegsV = gLateralTieLegsH = 2;
        gCrossTieVCount = gCrossTieHCount = 1;
        // With cross ties 0, 2 + 2 lateral legs and one cross tie each way, BarMarTieCou gives 3
        // tie marks, so the fixture's last mark is 4.
        gCrossTies = 0;
        // 0 means no starter bars; fillCoordinates and the tick placement branch on this value.
        gStarterBars = 0;
        gDesignCode = 4;
        gBracingCase = 2;
        gTieSpacingEnd = 100;
        gTieSpacingMiddle = 150;
        gTieSetsFooting = 5;
        gTieSetsLowerZone = 0;
        gTieSetsMiddleZone = 10;
        gTieSetsUpperZone = 0;
        gLowerZoneLength = gUpperZoneLength = 0;
        gMiddleZoneLength = 1500;
        gLargerDimension = 400;
        gAxisLabelX = "GX";
        gAxisLabelZ = "GZ";
        gPedestalSequenceNumber = 1;
        // -1 switches the bar-bending schedule on; the export tests set 0 to leave it empty.
        gCADBBS = -1;
    }

    // The outlines, bars and ticks of the pedestal as the views expect them.
    static void fillCoordinates() {
        const double Pz = gPedestalSizeZ, Px = gPedestalSizeX, L = gPedestalLength, T = gFootingThickness;
        const double F = gFootingProjection, B = gSectionBaseY, G = gPlanViewGap;
        const double c = gCover, d = gMainBarDia, r = gMainBarBendFactor * d;
        // K is the footing top (B + 500) and Y the pedestal top (B + 2000).
        const double K = B + T, Y = B + T + L;
        // Puts points at 1-based indices 1..n and a second copy at n + copyFrom, moved by shift in
        // x. For example, the 5 plan points get a copy at 6..10, moved by G.
        auto fill = [](VbArray<double>& x, VbArray<double>& y, std::vector<std::pair<double, double>> points,
                       std::int32_t copyFrom, double shift) {
            for (std::size_t i = 0; i < points.size(); ++i) {
                const std::int32_t n = static_cast<std::int32_t>(i) + 1;
                x[n] = points[i].first;
                y[n] = points[i].second;
                x[n + copyFrom] = points[i].first + shift;
                y[n + copyFrom] = points[i].second;
            }
        };
        // The closing point repeats the first, so every outline is closed.
        fill(gPlanX, gPlanY,
             {{-Pz / 2, Px / 2}, {Pz / 2, Px / 2}, {Pz / 2, -Px / 2}, {-Pz / 2, -Px / 2}, {-Pz / 2, Px / 2}}, 5, G);
        // 13 points, with the copy at 16..28.
        fill(gFootingSectionX, gFootingSectionY,
             {{-Pz / 2 - F, K},
              {-Pz / 2, K},
              {-Pz / 2, K + 75},
              {-Pz / 6, K + 75},
              {-Pz / 6, K},
              {Pz / 6, K},
              {Pz / 6, K + 75},
              {Pz / 2, K + 75},
              {Pz / 2, K},
              {Pz / 2 + F, K},
              {Pz / 2 + F, B},
              {-Pz / 2 - F, B},
              {-Pz / 2 - F, K}},
             15, G);
        fill(gBlindingX, gBlindingY,
             {{-Pz / 2 - F, B}, {Pz / 2 + F, B}, {Pz / 2 + F, B - 75}, {-Pz / 2 - F, B - 75}, {-Pz / 2 - F, B}}, 5, G);
        // 9 points, with the copy at 16..24.
        fill(gPedestalSectionX, gPedestalSectionY,
             {{-Pz / 2, Y},
              {Pz / 2, Y},
              {Pz / 2, K + 75},
              {Pz / 6, K + 75},
              {Pz / 6, K},
              {-Pz / 6, K},
              {-Pz / 6, K + 75},
              {-Pz / 2, K + 75},
              {-Pz / 2, Y}},
             15, G);

        // Plan bars, n a face, cover + d/2 inside the reinforcement plan.
        const double left = gPlanX[6] + c + d / 2, right = gPlanX[7] - c - d / 2;
        // Index 6 is the shifted copy's first point (top) and index 9 its fourth (bottom), so the
        // bars lie in the copy, cover + d/2 inside it.
        const double top = gPlanY[6] - c - d / 2, bottom = gPlanY[9] + c + d / 2;
        // The division by nz − 1 and nx − 1 needs at least 2 bars a face; with 3, the bars are at
        // left, middle and right.
        const std::int32_t nz = gBarCountLZFaces, nx = gBarCountLXFaces;
        for (std::int32_t i = 1; i <= nz; ++i) {
            gPlanBarTopX[i] = gPlanBarBottomX[i] = left + (right - left) * (i - 1) / (nz - 1);
            gPlanBarTopY[i] = top;
            gPlanBarBottomY[i] = bottom;
        }
        for (std::int32_t i = 1; i <= nx; ++i) {
            // The y values step from top to bottom in nx − 1 equal steps; only indices below nx
            // get x values.
            gPlanBarLeftY[i] = gPlanBarRightY[i] = top - (top - bottom) * (i - 1) / (nx - 1);
            if (i < nx) {
                gPlanBarLeftX[i] = left;
                gPlanBarRightX[i] = right;
            }
        }

        // Section bars: the left bar and its mirror image about the centre.
        const double cx = G, yb = gFootingSectionY[27] + gFootingBarCover + 2 * gFootingBarDia + d / 2;
        // Index 18 is the copy of point 3 (K + 75), and pedestal index 1 is Y, so yt is c + d/2
        // below the pedestal top.
        const double yk = gFootingSectionY[18], yt = gPedestalSectionY[1] - c - d / 2;
        // Index 17 is the copy of point 2, the pedestal's left face, so x1 is c + d/2 inside it.
        const double x1 = gFootingSectionX[17] + c + d / 2;
        std::vector<std::pair<double, double>> mainBar;
        if (gStarterBars != 0) {
            const double sx = x1 - 450;
            // The lap is 50·d (800 for d = 16), capped so that it ends at least c + 50 below the
            // pedestal top (index 16 = Y).
            const double sy4 = yk + std::min(50 * d, gPedestalSectionY[16] - c - 50 - yk);
            const std::vector<std::pair<double, double>> starter = {
                {sx, yb}, {sx + 450 - r, yb}, {sx + 450, yb + r}, {sx + 450, sy4}};
            for (std::size_t i = 0; i < starter.size(); ++i) {
                const std::int32_t n = static_cast<std::int32_t>(i) + 1;
                gStarterBarSectionX[n] = starter[i].first;
                gStarterBarSectionY[n] = starter[i].second;
                gStarterBarSectionX[n + 5] = 2 * cx - starter[i].first;
                gStarterBarSectionY[n + 5] = starter[i].second;
            }
            const double mx = gFootingSectionX[17] + c + 1.5 * d;
            mainBar = {{mx, yk}, {mx, sy4}, {sx + 450, sy4 + 8 * d}, {sx + 450, yt - r}};
        } else {
            // A 450 leg along the bottom, a bend of radius r, then straight up to r below yt.
            mainBar = {{x1 - 450, yb}, {x1 - r, yb}, {x1, yb + r}, {x1, yt - r}};
        }
        // The top bend and the top leg are added as points 5 to 7 in both branches.
        const double x4 = mainBar[3].first;
        mainBar.push_back({x4 + r, yt});
        mainBar.push_back({x4 + gMainBarTopLegLength - 75, yt});
        mainBar.push_back({x4 + gMainBarTopLegLength, yt - 50});
        for (std::size_t i = 0; i < mainBar.size(); ++i) {
            const std::int32_t n = static_cast<std::int32_t>(i) + 1;
            gMainBarSectionX[n] = mainBar[i].first;
            gMainBarSectionY[n] = mainBar[i].second;
            // The mirror copy starts 10 places on, so index 17 mirrors point 7 and index 11
            // mirrors point 1.
            gMainBarSectionX[n + 10] = 2 * cx - mainBar[i].first;
            gMainBarSectionY[n + 10] = mainBar[i].second;
        }

        // Ticks sit 1.5 text heights below the blinding bottom (B − 75) or above the pedestal top.
        const double g = gDimTextHeight, below = gBlindingY[4] - 1.5 * g;
        const double above = gPedestalSectionY[1] + 1.5 * g;
        // Ticks 4 and 8 mark the ends of the top legs of the two mirrored bars.
        gTickX4 = gMainBarSectionX[17], gTickY4 = above;
        gTickX8 = gMainBarSectionX[7], gTickY8 = above;
        if (gStarterBars != 0) {
            gTickX1 = gStarterBarSectionX[1], gTickY1 = below;
            gTickX5 = gStarterBarSectionX[6], gTickY5 = below;
            gTickX3 = gPedestalSectionX[16] - 1.5 * g, gTickY3 = gMainBarSectionY[1];
            gTickX7 = gPedestalSectionX[17] + 1.5 * g, gTickY7 = gMainBarSectionY[1];
            gTickX2 = gPedestalSectionX[16] - 1.5 * g, gTickY2 = gStarterBarSectionY[4];
            gTickX6 = gPedestalSectionX[17] + 1.5 * g, gTickY6 = gStarterBarSectionY[4];
        } else {
            // Without starter bars only ticks 1, 4, 5 and 8 are given positions.
            gTickX1 = gMainBarSectionX[1], gTickY1 = below;
            gTickX5 = gMainBarSectionX[11], gTickY5 = below;
        }
    }

    // Opens a drawing at a file of the folder.
    std::string open(const std::string& name) {
        const std::string path = folder.path(name);
        // Opens the drawing at that path, after which openEntities reads what has been written
        // into it.
        dxf::DXF_Begin(path);
        return path;
    }
};

}  // namespace kb::drawtest
