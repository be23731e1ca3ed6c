// The public variables of the general modules: alive from start-up to
// release, 0, empty or nothing until first set.  Each subsystem keeps its
// own here-or-beside; every one registers how to empty its variables, and
// ModuleVarsRelease empties them all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/value.h"
#include "core/vbarray.h"
#include "host/host.h"

namespace kb {

// ---- message service --------------------------------------------------------
extern std::string gMessageTitle;
extern Variant gMessageInformation;          // 64
extern Variant gMessageWarning;              // 48
extern Variant gMessageCritical;             // 16
extern Variant gMessageInformationOkCancel;  // 65
extern Variant gMessageWarningOkCancel;      // 49
extern Variant gMessageCriticalOkCancel;     // 17
extern Variant gMessageQuestionYesNoCancel;  // 35
extern Variant gMessageQuestionYesNo;        // 36
extern Variant gMessageText;
extern std::string gMessageStyle;
extern std::int32_t gMessageAnswer;
extern std::int16_t gErrorFlag;  // 0 ok, 1 a check failed, 3 drawing settings declined
extern Object* gRefocusParent;   // container of the control to refocus
extern std::string gRefocusControlName;

// ---- shell state ------------------------------------------------------------
extern std::int16_t gDesignCode;  // 1 US, 2 BS, 3 EU, 4 IS, 5 IE
extern std::int16_t gNodeCount;
extern std::int16_t gLoadCombinationCount;
extern bool gWorkbookClosing;

// Shared temporaries: a procedure sets one before use and leaves its last
// value in it.
extern host::UserForm* gForm;
extern host::Control* gControl;
extern host::Control* gTextBox;
extern Variant gControlValue;
extern host::Sheet* gWorksheet;
extern std::string gSheetName;
extern std::string gFormName;
extern std::string gTempText;
extern std::int32_t gLoopIndexI;
extern std::int32_t gLoopIndexJ;
extern std::int32_t gLoopIndexK;

// ---- module-level arrays (created at start-up, destroyed at release) -------
// The layer table, entries 1 to 7.
extern VbArray<std::string> gLayerName;
extern VbArray<std::int16_t> gLayerColour;
extern VbArray<std::string> gLayerLinetype;
extern VbArray<std::string> gLayerLineweight;
// Drawing geometry buffers.
extern VbArray<double> gDrawPoint1, gDrawPoint2, gDrawPoint3;
extern VbArray<double> gBOQRowHeights, gBOQColumnWidths, gBOQGridX, gBOQGridY;
extern VbArray<double> gPlanX, gPlanY;
extern VbArray<double> gPedestalSectionX, gPedestalSectionY;
extern VbArray<double> gFootingSectionX, gFootingSectionY;
extern VbArray<double> gBlindingX, gBlindingY;
extern VbArray<double> gPlanBarTopX, gPlanBarTopY, gPlanBarBottomX, gPlanBarBottomY;
extern VbArray<double> gPlanBarLeftX, gPlanBarLeftY, gPlanBarRightX, gPlanBarRightY;
extern VbArray<double> gStarterBarSectionX, gStarterBarSectionY;
extern VbArray<double> gMainBarSectionX, gMainBarSectionY;
extern VbArray<double> gFootingLineX, gFootingLineY;
extern VbArray<double> gPlanDimAX, gPlanDimAY, gPlanDimBX, gPlanDimBY;
// The tie records of the reinforcement plan grow as ties are recorded:
// engine/drawing_publics.h.

// Creates every module-level array with its bounds, all 0 or empty.
void ModuleArraysInit();
// Returns every module-level variable to its empty state; the arrays no
// longer exist.
void ModuleVarsRelease();

// Other modules register how to empty their own public variables; release
// runs them all, in registration order.
struct ReleaseRegistration {
    explicit ReleaseRegistration(std::function<void()> reset);
};

}  // namespace kb
