// The checks of the dimensions page.  Each failure shows its message with
// the warning style (OK and Cancel); on OK the offending box gets the focus
// back one second later.
#include <vector>

#include "core/convert.h"
#include "core/single.h"
#include "engine/publics.h"
#include "forms/input/dimensions_page.h"
#include "forms/input/input_texts.h"
#include "forms/page_frame.h"
#include "shell/messages.h"

namespace kb::forms::input {

namespace {

// One bounded box: fails when empty, at or below 0, or above its bound.
struct BoundedBox {
    const char* box;
    double high;
    const char* message;
};

// The three checks gated by a tie beam's tick, then the three by its wall's.
std::vector<BoundedBox> beamChecks(const AxisControls& a) {
    return {{a.beamLength, kBeamLengthHigh, kBeamLengthMessage},
            {a.beamDepth, kBeamDepthHigh, kBeamDepthMessage},
            {a.beamWidth, kBeamWidthHigh, kBeamWidthMessage}};
}
std::vector<BoundedBox> wallChecks(const AxisControls& a) {
    return {{a.wallLength, kWallLengthHigh, kWallLengthMessage},
            {a.wallHeight, kWallHeightHigh, kWallHeightMessage},
            {a.wallThickness, kWallThicknessHigh, kWallThicknessMessage}};
}

bool boundedFails(PageControls& c, const BoundedBox& b) {
    return NumberFails(c, b.box, [&](double x) { return x > 0 && x <= b.high; });
}

// Runs the checks of a group in order; true at the first failure (shown).
bool groupFails(PageProc& p, const std::vector<BoundedBox>& checks) {
    for (const BoundedBox& b : checks)
        if (boundedFails(p.own, b)) {
            FailRefocus(p, b.message, gMessageWarningOkCancel, b.box);
            return true;
        }
    return false;
}

}  // namespace

void DimInp_InpVal(host::UserForm& page) {
    Validation p("InpVal", page);
    PageControls& c = p.own;
    const Variant& style = gMessageWarningOkCancel;

    // The minimum dimensions in single precision; a text that is no number
    // leaves 0.
    float x = 0, z = 0;
    p.r.set("txtDimMinLXO", x, [&] { return CSng(c["txtDimMinLXO"].value()); });
    p.r.set("txtDimMinLZO", z, [&] { return CSng(c["txtDimMinLZO"].value()); });
    const float low = sng(kMinimumDimensionLow), high = sng(kMinimumDimensionHigh);
    // "0,2" is no 2 m: a comma that does not group thousands fails.
    const auto commaFails = [&](const char* box) {
        return p.r.test(box, [&] { return !CommasGroupThousands(c[box].text()); });
    };
    if (x < low || x > high || commaFails("txtDimMinLXO"))
        return FailRefocus(p, kMinimumDimensionMessage, style, "txtDimMinLXO");
    if (z < low || z > high || commaFails("txtDimMinLZO"))
        return FailRefocus(p, kMinimumDimensionMessage, style, "txtDimMinLZO");

    // Length 0 is accepted.
    if (NumberFails(c, "txtPedLen", [](double x) { return x >= 0; }))
        return FailRefocus(p, kPedestalLengthMessage, style, "txtPedLen");
    if (NumberFails(c, "txtPedLen", [](double x) { return x <= kPedestalLengthHigh; }))
        return FailRefocus(p, kPedestalTooLongMessage, style, "txtPedLen");

    for (const AxisControls* a : {&kAxisLX, &kAxisLZ}) {
        if (c.ticked(a->beam) && groupFails(p, beamChecks(*a))) return;
        if (c.ticked(a->wall) && groupFails(p, wallChecks(*a))) return;
    }
}

void DimInp_txtDimMin_AfterUpdate(host::UserForm& page, const char* box) {
    PageProc p("txtDimMin_AfterUpdate", page);
    shell::InitMsg();
    if (NumberFails(p.own, box, [](double x) { return x >= kMinimumDimensionLow && x <= kMinimumDimensionHigh; }))
        WarnRefocus(p, kMinimumDimensionMessage, gMessageWarningOkCancel, box);
}

}  // namespace kb::forms::input
