// The public variables of the pedestal drawing: the sizes, offsets and
// constants fixed before every export (CAD_SetDraPar), the bar marks and
// call-out texts, the tie records of the reinforcement plan, the bar lengths
// and tick points of the reinforcement section.  All 0 or empty from
// start-up until first set, and again after release.
//
// Values the DXF writer itself reads (gPI, gTextHeight,
// gTitleTextHeightScaled, gDimTextHeight, gTickSize) live in
// engine/dxf_publics.h; the table's row heights and column widths
// (gBOQRowHeights, gBOQColumnWidths) and the coordinate arrays live in
// engine/publics.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kb {

// ---- tie records ---------------------------------------------------------------
// The points of the recorded ties of one family: row n (n >= 1) holds the
// n-th recorded tie of the run, row 0 the scratch of the half-size copies.
// Rows have no upper bound: writing a row makes it (and every row below it)
// exist; point numbers run 0 to the family's last point.  Reading a row that
// was never written, a negative row or a point outside 0..last raises 9.
class TieRecordPoints {
public:
    explicit TieRecordPoints(std::int32_t lastPoint);
    // The point of a row for writing; the row comes into being when needed.
    double& operator()(std::int32_t row, std::int32_t point);
    double operator()(std::int32_t row, std::int32_t point) const;
    // The highest row held (0 when only the scratch row exists).
    std::int32_t lastRow() const;
    std::int32_t lastPoint() const { return lastPoint_; }
    // Back to the scratch row alone, every point 0.
    void clear();

private:
    void check(std::int32_t row, std::int32_t point) const;
    std::int32_t lastPoint_;
    std::vector<std::vector<double>> rows_;
};

// The lengths of the recorded closed ties of one family, one per row, with
// the same growth as the points.
class TieRecordLengths {
public:
    TieRecordLengths();
    double& operator()(std::int32_t row);
    double operator()(std::int32_t row) const;
    std::int32_t lastRow() const;
    void clear();

private:
    std::vector<double> rows_;
};

// Cross ties: points 1 to 6 of every row; one length per family.
extern TieRecordPoints gCrossTieVX, gCrossTieVY, gCrossTieHX, gCrossTieHY;
extern double gCrossTieVLength, gCrossTieHLength;
// Closed ties: points 1, 3, 4, 6, 7, 9, 10, 12 to 16 of every row; one
// length per row.
extern TieRecordPoints gLateralTieVX, gLateralTieVY, gLateralTieHX, gLateralTieHY;
extern TieRecordLengths gLateralTieVLengths, gLateralTieHLengths;
// Recorded ties of each family in the current run: set to 0 by the
// reinforcement plan, one added per recorded tie.  The quantities and the
// schedule loop over exactly these.
extern std::int16_t gCrossTieVDrawn, gCrossTieHDrawn;
extern std::int16_t gLateralTieVDrawn, gLateralTieHDrawn;
// Closed ties of each direction in one tie set, the perimeter tie included:
// half the closed-tie leg count (set by the reinforcement plan).
extern std::int16_t gLateralTieVLegPairs, gLateralTieHLegPairs;
// Origin of the half-size tie detail beside the reinforcement plan.
extern double gTieDetailX, gTieDetailY;

// ---- angles ----------------------------------------------------------------------
extern double gAngle90, gAngle135, gAngle180;

// ---- scaled heights ------------------------------------------------------------------
extern double gDimStyleOverallScale;  // S, the dimension style's overall scale
extern double gDimStyleTextHeight;    // the dimension style's text height as entered
extern double gDimLineOffset;         // 7 x gDimTextHeight

// ---- offsets (whole multiples of a scaled height) --------------------------------------
extern double gTitleOffset1, gTitleOffset3, gTitleOffset5, gTitleOffset7, gTitleOffset9;
extern double gPlanTextOffset6;
extern double gTextOffset6, gTextOffset8, gTextOffset10, gTextOffset23, gTextOffset25, gTextOffset30;

// ---- fixed sizes (mm) ------------------------------------------------------------------
extern double gBlindingThickness;  // 75
extern double gBarFootLength;      // 450
extern double gFootingProjection;  // 1.5 x gBarFootLength
extern double gTieZoneInset;       // 25
extern double gTopLegGap;          // 50
extern double gTopLegCrankDrop;    // 50
extern double gTopLegCrankRun;     // 75

// ---- view placement ---------------------------------------------------------------------
extern double gPlanViewGap;   // x distance of the reinforcement copies
extern double gSectionBaseY;  // y of the footing bottom in the sections

// ---- bars and ties ------------------------------------------------------------------------
extern double gMainBarRadius;
extern double gTieBarRadius;
extern double gPlanMarkCircleRadius;
extern double gMarkCircleRadius;
extern double gMainBarBendFactor;    // 3.5 up to 25 mm, else 4.5
extern double gMainBarTopLegLength;
extern double gCrossTieTailLength;   // Max(8t, 70)
extern double gLateralTieHookLength; // Max(6t, 70)
extern double gCrossTieHookLength;   // Max(4t, 70)
extern double gSmallTieScale;        // 0.5

// ---- the quantity table of the drawing ------------------------------------------------------
extern double gBOQTableX, gBOQTableY;
extern std::int16_t gBOQRowCount;
extern std::int16_t gBOQColumnCount;

// ---- bar marks --------------------------------------------------------------------------------
extern std::int16_t gMainBarMarkNumber;
extern std::string gMainBarMark;
extern std::string gStarterBarMark;
extern std::int16_t gTieBarMarkCount;
extern std::int16_t gLastBarMarkNumber;
// Closed ties besides the perimeter tie in one tie set, each with its mark.
extern std::int16_t gLateralTieMarksV, gLateralTieMarksH;

// ---- call-out texts ---------------------------------------------------------------------------
extern std::string gMainBarText, gTieText, gTieSetText, gStarterBarText;
extern std::string gTieTextFooting, gTieSetTextFooting;
extern std::string gTieTextLowerZone, gTieSetTextLowerZone;
extern std::string gTieTextMiddleZone, gTieSetTextMiddleZone;
extern std::string gTieTextUpperZone, gTieSetTextUpperZone;
extern std::string gTieTextEndZones, gTieSetTextEndZones;
extern std::int16_t gTieSetsEndZones;

// ---- the reinforcement section -------------------------------------------------------------------
extern double gMainBarLength;
extern double gStarterBarLength;
// The main bars' bend radius of the last section drawn.
extern double gBendRadius;
// "B" b "M" m "T" t: which tie zones the section shows and dimensions.
extern std::string gBarArrangementCode;
// The bar-end tick points T1 to T8 (T2, T3, T6, T7 only with starter bars).
extern double gTickX1, gTickX2, gTickX3, gTickX4, gTickX5, gTickX6, gTickX7, gTickX8;
extern double gTickY1, gTickY2, gTickY3, gTickY4, gTickY5, gTickY6, gTickY7, gTickY8;

}  // namespace kb
