/*
 * Widens the candidate search window from the minimum dimensions shown on the dimensions page, or
 * ends the run with a critical message when the window can grow no further. EnlPedSiz reads both
 * boxes through Resume-guarded steps, converts metres to millimetres, shifts the window and caps
 * its upper bounds. The stop test comes before any write, so a stopped widening leaves the mark
 * and the boxes untouched.
 */
#include "design/calc/widening.h"

#include "core/convert.h"
#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "shell/fixed_text.h"
#include "shell/messages.h"
#include "shell/pages.h"

namespace kb::design {

namespace {

host::Control& dimensionBox(const char* name) {
    return engine::hostApp().userForms().form(shell::kDimensionsPage).control(name);
}

}  // namespace

std::string WideningStopMessage(float maxPedDimLX, float maxPedDimLZ) {
    return "The software, allowing for the largest pedestal of " + numText(maxPedDimLX) + " m x " +
           numText(maxPedDimLZ) + " m, still fails." + NewLine() + "I am unable to proceed any further.";
}

void EnlPedSiz(const SearchLimits& in, SearchBounds& bounds, std::int16_t& mark) {
    Resume r("EnlPedSiz");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });

    // The minimum dimensions on the page, m to mm.
    Variant textX, textZ;
    r.set("txtDimMinLXO", textX, [] { return dimensionBox("txtDimMinLXO").value(); });
    r.set("txtDimMinLZO", textZ, [] { return dimensionBox("txtDimMinLZO").value(); });
    float a = 0, b = 0;
    r.set("a", a, [&] { return CSng(textX); });
    r.set("b", b, [&] { return CSng(textZ); });
    // Rounded to 1 decimal after scaling, e.g. 0.45 m becomes 450 mm.
    r.set("a mm", a, [&] { return sng(ws::Round(1000.0 * a, 1)); });
    r.set("b mm", b, [&] { return sng(ws::Round(1000.0 * b, 1)); });

    // The window moves up by half its width.
    const float fac = in.SearchRangeFac;
    const float c = mulS(fac, a), d = mulS(fac, b);
    float e = 0, f = 0;
    // e is half the old window's width: with fac 1.5 and a 400 mm, c is 600 and e is 100, so the
    // window becomes 500 to 700 mm.
    r.set("e", e, [&] { return sng(subS(c, a) / 2.0); });
    r.set("f", f, [&] { return sng(subS(d, b) / 2.0); });
    bounds.MinDimX = addS(a, e);
    bounds.UpperDimX = addS(c, e);
    bounds.MinDimZ = addS(b, f);
    bounds.UpperDimZ = addS(d, f);
    r.set("UpperDimX", bounds.UpperDimX, [&] {
        // The cap is the least of the shifted bound, the largest pedestal in mm and fac times the
        // new minimum (1.5 × 500 = 750 in the example).
        return sng(ws::Min({bounds.UpperDimX, 1000.0 * in.MaxPedDimLX, mulS(fac, bounds.MinDimX)}));
    });
    r.set("UpperDimZ", bounds.UpperDimZ, [&] {
        return sng(ws::Min({bounds.UpperDimZ, 1000.0 * in.MaxPedDimLZ, mulS(fac, bounds.MinDimZ)}));
    });

    // The new minimum dimensions as the boxes will show them.
    std::string newX, newZ;
    r.set("new LX text", newX, [&] { return shell::FixedText(sng(bounds.MinDimX / 1000.0), 2); });
    r.set("new LZ text", newZ, [&] { return shell::FixedText(sng(bounds.MinDimZ / 1000.0), 2); });

    const bool stop = r.test("stop", [&] {
        // True when the caps pulled both upper bounds back to the old window's upper edges, so the
        // range did not grow.
        const bool upperStill = bounds.UpperDimX == c && bounds.UpperDimZ == d;
        const bool closed = bounds.MinDimX >= bounds.UpperDimX || bounds.MinDimZ >= bounds.UpperDimZ;
        // Compares the 2-decimal texts, so a shift too small to show in the boxes also stops.
        const bool textsStill = CStr(textX) == newX && CStr(textZ) == newZ;
        return upperStill || closed || textsStill;
    });
    if (stop) {
        gErrorFlag = 1;
        gMessageText = WideningStopMessage(in.MaxPedDimLX, in.MaxPedDimLZ);
        host::UserForm* materials = nullptr;
        r.set("fmMat", materials, [] { return &engine::hostApp().userForms().form(shell::kMaterialsPage); });
        shell::MsgAndFocusNext(materials, gMessageText, Variant(shell::kStyleCritical));
        return;
    }

    // Set only on the widening path; the stop path returns with mark as the caller passed it.
    mark = 1;
    r.step("txtDimMinLXO", [&] { dimensionBox("txtDimMinLXO").setValue(Variant(newX)); });
    r.step("txtDimMinLZO", [&] { dimensionBox("txtDimMinLZO").setValue(Variant(newZ)); });
}

}  // namespace kb::design
