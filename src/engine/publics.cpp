/*
 * Defines the general modules' public variables and drives their lifetime. ModuleArraysInit sizes
 * every module-level array at start-up. ModuleVarsRelease empties the scalars, destroys the arrays
 * and then calls each reset that other files queued through ReleaseRegistration. One table,
 * forEachArray, pairs each array with its upper bound, so creation and destruction cover the same
 * set.
 */
#include "engine/publics.h"

#include <vector>

namespace kb {

std::string gMessageTitle;
Variant gMessageInformation;
Variant gMessageWarning;
Variant gMessageCritical;
Variant gMessageInformationOkCancel;
Variant gMessageWarningOkCancel;
Variant gMessageCriticalOkCancel;
Variant gMessageQuestionYesNoCancel;
Variant gMessageQuestionYesNo;
Variant gMessageText;
std::string gMessageStyle;
std::int32_t gMessageAnswer = 0;
std::int16_t gErrorFlag = 0;
Object* gRefocusParent = nullptr;
std::string gRefocusControlName;

std::int16_t gDesignCode = 0;
std::int16_t gNodeCount = 0;
std::int16_t gLoadCombinationCount = 0;
bool gWorkbookClosing = false;

host::UserForm* gForm = nullptr;
host::Control* gControl = nullptr;
host::Control* gTextBox = nullptr;
Variant gControlValue;
host::Sheet* gWorksheet = nullptr;
std::string gSheetName;
std::string gFormName;
std::string gTempText;
std::int32_t gLoopIndexI = 0;
std::int32_t gLoopIndexJ = 0;
std::int32_t gLoopIndexK = 0;

VbArray<std::string> gLayerName;
VbArray<std::int16_t> gLayerColour;
VbArray<std::string> gLayerLinetype;
VbArray<std::string> gLayerLineweight;
VbArray<double> gDrawPoint1, gDrawPoint2, gDrawPoint3;
VbArray<double> gBOQRowHeights, gBOQColumnWidths, gBOQGridX, gBOQGridY;
VbArray<double> gPlanX, gPlanY;
VbArray<double> gPedestalSectionX, gPedestalSectionY;
VbArray<double> gFootingSectionX, gFootingSectionY;
VbArray<double> gBlindingX, gBlindingY;
VbArray<double> gPlanBarTopX, gPlanBarTopY, gPlanBarBottomX, gPlanBarBottomY;
VbArray<double> gPlanBarLeftX, gPlanBarLeftY, gPlanBarRightX, gPlanBarRightY;
VbArray<double> gStarterBarSectionX, gStarterBarSectionY;
VbArray<double> gMainBarSectionX, gMainBarSectionY;
VbArray<double> gFootingLineX, gFootingLineY;
VbArray<double> gPlanDimAX, gPlanDimAY, gPlanDimBX, gPlanDimBY;

namespace {

// Each array with its upper bound (the lower bound is 0).
template <class F>
void forEachArray(F&& f) {
    // Upper bound 10 with lower bound 0 gives 11 slots, enough for the layer table's entries 1 to
    // 7.
    f(gLayerName, 10);
    f(gLayerColour, 10);
    f(gLayerLinetype, 10);
    f(gLayerLineweight, 10);
    f(gDrawPoint1, 2);
    f(gDrawPoint2, 2);
    f(gDrawPoint3, 2);
    f(gBOQRowHeights, 15);
    f(gBOQColumnWidths, 15);
    f(gBOQGridX, 20);
    f(gBOQGridY, 20);
    f(gPlanX, 10);
    f(gPlanY, 10);
    f(gPedestalSectionX, 50);
    f(gPedestalSectionY, 50);
    f(gFootingSectionX, 50);
    f(gFootingSectionY, 50);
    f(gBlindingX, 20);
    f(gBlindingY, 20);
    // All eight plan-bar coordinate arrays share the upper bound 50.
    for (auto* a : {&gPlanBarTopX, &gPlanBarTopY, &gPlanBarBottomX, &gPlanBarBottomY, &gPlanBarLeftX,
                    &gPlanBarLeftY, &gPlanBarRightX, &gPlanBarRightY})
        f(*a, 50);
    f(gStarterBarSectionX, 10);
    f(gStarterBarSectionY, 10);
    f(gMainBarSectionX, 20);
    f(gMainBarSectionY, 20);
    f(gFootingLineX, 40);
    f(gFootingLineY, 40);
    for (auto* a : {&gPlanDimAX, &gPlanDimAY, &gPlanDimBX, &gPlanDimBY}) f(*a, 10);
}

// A function-local static is built on first use, so registrations made from other files' static
// initializers find it ready whatever order those files initialize in.
std::vector<std::function<void()>>& registrations() {
    static std::vector<std::function<void()>> r;
    return r;
}

}  // namespace

// Only queues the reset; nothing runs until release.
ReleaseRegistration::ReleaseRegistration(std::function<void()> reset) {
    registrations().push_back(std::move(reset));
}

void ModuleArraysInit() {
    // create receives the upper bound, for example 50 for gPedestalSectionX, giving indices 0 to
    // 50.
    forEachArray([](auto& a, std::int32_t upper) { a.create(upper); });
}

void ModuleVarsRelease() {
    gMessageTitle.clear();
    for (Variant* v : {&gMessageInformation, &gMessageWarning, &gMessageCritical, &gMessageInformationOkCancel,
                       &gMessageWarningOkCancel, &gMessageCriticalOkCancel, &gMessageQuestionYesNoCancel,
                       &gMessageQuestionYesNo, &gMessageText, &gControlValue})
        *v = Variant();
    gMessageStyle.clear();
    gMessageAnswer = 0;
    gErrorFlag = 0;
    gRefocusParent = nullptr;
    gRefocusControlName.clear();
    gDesignCode = 0;
    gNodeCount = 0;
    gLoadCombinationCount = 0;
    gWorkbookClosing = false;
    gForm = nullptr;
    gControl = nullptr;
    gTextBox = nullptr;
    gWorksheet = nullptr;
    gSheetName.clear();
    gFormName.clear();
    gTempText.clear();
    gLoopIndexI = gLoopIndexJ = gLoopIndexK = 0;
    // The arrays no longer exist after this, so ModuleArraysInit must run again before any array
    // is used after a release.
    forEachArray([](auto& a, std::int32_t) { a.destroy(); });
    // Resets run in the order they were queued; across files that order follows static
    // initialization, which the language leaves unspecified.
    for (auto& reset : registrations()) reset();
}

}  // namespace kb
