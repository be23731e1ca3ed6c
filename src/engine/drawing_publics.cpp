/*
 * Defines the drawing's public variables and the two growable tie-record containers.
 * TieRecordPoints keeps rows of lastPoint+1 doubles. Its writing operator adds rows as needed, and
 * its const reader raises 9 for rows not held. TieRecordLengths works the same way with one double
 * per row. Both start with only row 0, and clear returns them to that. The release registration
 * below puts each variable defined here back to 0, empty, or a single zero row.
 */
#include "engine/drawing_publics.h"

#include "core/error.h"
#include "engine/publics.h"

namespace kb {

// ---- growable tie records -----------------------------------------------------------

TieRecordPoints::TieRecordPoints(std::int32_t lastPoint) : lastPoint_(lastPoint) { clear(); }

// Checks only the row's sign and the point range. The row's upper end is handled by each caller:
// writes grow the rows, const reads raise.
void TieRecordPoints::check(std::int32_t row, std::int32_t point) const {
    if (row < 0 || point < 0 || point > lastPoint_) raise(err::SubscriptOutOfRange);
}

double& TieRecordPoints::operator()(std::int32_t row, std::int32_t point) {
    check(row, point);
    // Appends rows of lastPoint+1 zeros up to the one asked for. With only row 0 held, writing row
    // 5 creates rows 1 to 5, and lastRow becomes 5.
    if (static_cast<std::size_t>(row) >= rows_.size())
        rows_.resize(static_cast<std::size_t>(row) + 1,
                     std::vector<double>(static_cast<std::size_t>(lastPoint_) + 1, 0.0));
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(point)];
}

double TieRecordPoints::operator()(std::int32_t row, std::int32_t point) const {
    check(row, point);
    // Reading never grows. With rows 0 to 2 held, reading row 3 raises 9 even though the point is
    // in range.
    if (static_cast<std::size_t>(row) >= rows_.size()) raise(err::SubscriptOutOfRange);
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(point)];
}

// Always at least 0, because clear and the constructor leave row 0 in place.
std::int32_t TieRecordPoints::lastRow() const { return static_cast<std::int32_t>(rows_.size()) - 1; }

void TieRecordPoints::clear() {
    // Every row but the scratch row is dropped and row 0 is zeroed; lastPoint_ keeps its
    // constructor value.
    rows_.assign(1, std::vector<double>(static_cast<std::size_t>(lastPoint_) + 1, 0.0));
}

TieRecordLengths::TieRecordLengths() { clear(); }

double& TieRecordLengths::operator()(std::int32_t row) {
    if (row < 0) raise(err::SubscriptOutOfRange);
    // New rows start at 0.0, so a length read before it is written is 0 rather than an error, once
    // a higher row exists.
    if (static_cast<std::size_t>(row) >= rows_.size()) rows_.resize(static_cast<std::size_t>(row) + 1, 0.0);
    return rows_[static_cast<std::size_t>(row)];
}

double TieRecordLengths::operator()(std::int32_t row) const {
    // Negative rows and rows never reached by a write both raise 9.
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) raise(err::SubscriptOutOfRange);
    return rows_[static_cast<std::size_t>(row)];
}

std::int32_t TieRecordLengths::lastRow() const { return static_cast<std::int32_t>(rows_.size()) - 1; }

// Row 0 stays, so lastRow is 0 after a clear.
void TieRecordLengths::clear() { rows_.assign(1, 0.0); }

// ---- the variables ----------------------------------------------------------------------

TieRecordPoints gCrossTieVX(10), gCrossTieVY(10), gCrossTieHX(10), gCrossTieHY(10);
// One length per cross-tie family, unlike the closed ties, which keep one length per row.
double gCrossTieVLength = 0, gCrossTieHLength = 0;
// Closed-tie rows hold points 0 to 25, 26 doubles each; the cross-tie records above hold points 0
// to 10.
TieRecordPoints gLateralTieVX(25), gLateralTieVY(25), gLateralTieHX(25), gLateralTieHY(25);
TieRecordLengths gLateralTieVLengths, gLateralTieHLengths;
// The reinforcement plan resets these counts to 0 and adds one per recorded tie; the quantities
// and the schedule loop up to them.
std::int16_t gCrossTieVDrawn = 0, gCrossTieHDrawn = 0;
std::int16_t gLateralTieVDrawn = 0, gLateralTieHDrawn = 0;
std::int16_t gLateralTieVLegPairs = 0, gLateralTieHLegPairs = 0;
double gTieDetailX = 0, gTieDetailY = 0;

// Angles stay 0 until the drawing parameters are set before an export.
double gAngle90 = 0, gAngle135 = 0, gAngle180 = 0;

double gDimStyleOverallScale = 0;
double gDimStyleTextHeight = 0;
double gDimLineOffset = 0;

double gTitleOffset1 = 0, gTitleOffset3 = 0, gTitleOffset5 = 0, gTitleOffset7 = 0, gTitleOffset9 = 0;
double gPlanTextOffset6 = 0;
double gTextOffset6 = 0, gTextOffset8 = 0, gTextOffset10 = 0, gTextOffset23 = 0, gTextOffset25 = 0,
       gTextOffset30 = 0;

double gBlindingThickness = 0;
double gBarFootLength = 0;
double gFootingProjection = 0;
double gTieZoneInset = 0;
double gTopLegGap = 0;
double gTopLegCrankDrop = 0;
double gTopLegCrankRun = 0;

double gPlanViewGap = 0;
double gSectionBaseY = 0;

double gMainBarRadius = 0;
double gTieBarRadius = 0;
double gPlanMarkCircleRadius = 0;
double gMarkCircleRadius = 0;
double gMainBarBendFactor = 0;
double gMainBarTopLegLength = 0;
double gCrossTieTailLength = 0;
double gLateralTieHookLength = 0;
double gCrossTieHookLength = 0;
double gSmallTieScale = 0;

double gBOQTableX = 0, gBOQTableY = 0;
// The row and column counts of the drawing's quantity table; release sets both to 0.
std::int16_t gBOQRowCount = 0;
std::int16_t gBOQColumnCount = 0;

// The main bar's mark number; release returns it, the tie mark count and the last mark number to 0
// together.
std::int16_t gMainBarMarkNumber = 0;
std::string gMainBarMark;
std::string gStarterBarMark;
std::int16_t gTieBarMarkCount = 0;
std::int16_t gLastBarMarkNumber = 0;
std::int16_t gLateralTieMarksV = 0, gLateralTieMarksH = 0;

std::string gMainBarText, gTieText, gTieSetText, gStarterBarText;
std::string gTieTextFooting, gTieSetTextFooting;
std::string gTieTextLowerZone, gTieSetTextLowerZone;
std::string gTieTextMiddleZone, gTieSetTextMiddleZone;
std::string gTieTextUpperZone, gTieSetTextUpperZone;
std::string gTieTextEndZones, gTieSetTextEndZones;
std::int16_t gTieSetsEndZones = 0;

double gMainBarLength = 0;
double gStarterBarLength = 0;
double gBendRadius = 0;
// Release empties this code along with the mark and call-out texts.
std::string gBarArrangementCode;
double gTickX1 = 0, gTickX2 = 0, gTickX3 = 0, gTickX4 = 0, gTickX5 = 0, gTickX6 = 0, gTickX7 = 0, gTickX8 = 0;
double gTickY1 = 0, gTickY2 = 0, gTickY3 = 0, gTickY4 = 0, gTickY5 = 0, gTickY6 = 0, gTickY7 = 0, gTickY8 = 0;

namespace {

// Returns each variable of this file to its start-up value. The counters, sizes and tick points go
// to 0, the texts to empty, and each tie record to a single zero row.
const ReleaseRegistration kReleaseDrawingPublics([] {
    // clear keeps each record's last point, so the cross-tie records keep 11 points per row and
    // the closed-tie records 26.
    for (auto* p : {&gCrossTieVX, &gCrossTieVY, &gCrossTieHX, &gCrossTieHY, &gLateralTieVX, &gLateralTieVY,
                    &gLateralTieHX, &gLateralTieHY})
        p->clear();
    gLateralTieVLengths.clear();
    gLateralTieHLengths.clear();
    gCrossTieVDrawn = gCrossTieHDrawn = gLateralTieVDrawn = gLateralTieHDrawn = 0;
    gLateralTieVLegPairs = gLateralTieHLegPairs = 0;
    gMainBarMarkNumber = gTieBarMarkCount = gLastBarMarkNumber = 0;
    gLateralTieMarksV = gLateralTieMarksH = 0;
    gBOQRowCount = gBOQColumnCount = 0;
    gTieSetsEndZones = 0;
    // Lists of addresses let one loop per type reset every double and, below, every string.
    for (double* v :
         {&gCrossTieVLength, &gCrossTieHLength, &gTieDetailX, &gTieDetailY, &gAngle90, &gAngle135, &gAngle180,
          &gDimStyleOverallScale, &gDimStyleTextHeight, &gDimLineOffset, &gTitleOffset1, &gTitleOffset3,
          &gTitleOffset5, &gTitleOffset7, &gTitleOffset9, &gPlanTextOffset6, &gTextOffset6, &gTextOffset8,
          &gTextOffset10, &gTextOffset23, &gTextOffset25, &gTextOffset30, &gBlindingThickness, &gBarFootLength,
          &gFootingProjection, &gTieZoneInset, &gTopLegGap, &gTopLegCrankDrop, &gTopLegCrankRun, &gPlanViewGap,
          &gSectionBaseY, &gMainBarRadius, &gTieBarRadius, &gPlanMarkCircleRadius, &gMarkCircleRadius,
          &gMainBarBendFactor, &gMainBarTopLegLength, &gCrossTieTailLength, &gLateralTieHookLength,
          &gCrossTieHookLength, &gSmallTieScale, &gBOQTableX, &gBOQTableY, &gMainBarLength, &gStarterBarLength, &gBendRadius,
          &gTickX1, &gTickX2, &gTickX3, &gTickX4, &gTickX5, &gTickX6, &gTickX7, &gTickX8, &gTickY1, &gTickY2,
          &gTickY3, &gTickY4, &gTickY5, &gTickY6, &gTickY7, &gTickY8})
        *v = 0;
    for (std::string* s :
         {&gMainBarMark, &gStarterBarMark, &gMainBarText, &gTieText, &gTieSetText, &gStarterBarText,
          &gTieTextFooting, &gTieSetTextFooting, &gTieTextLowerZone, &gTieSetTextLowerZone, &gTieTextMiddleZone,
          &gTieSetTextMiddleZone, &gTieTextUpperZone, &gTieSetTextUpperZone, &gTieTextEndZones,
          &gTieSetTextEndZones, &gBarArrangementCode})
        s->clear();
});

}  // namespace

}  // namespace kb
