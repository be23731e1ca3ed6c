/*
 * Drives the dimensions page's toggles and buttons, keeping the enabled states described in the
 * header. The tie-beam toggle sets the beam boxes and the wall tick from the beam tick, and
 * setting the wall tick can raise the wall toggle as well. Defaults reads the design code and the
 * beam ticks to pick sample values for each axis, while Clear empties every box and unticks both
 * walls. Next runs DimInp_InpVal and stops when gErrorFlag is 1. Otherwise it enables, or disables
 * and empties, the materials page's wall unit weight and then shows that page.
 */
#include "forms/input/dimensions_page.h"

#include "engine/publics.h"
#include "forms/input/input_texts.h"
#include "forms/page_frame.h"
#include "shell/codes.h"
#include "shell/messages.h"
#include "shell/navigation.h"

namespace kb::forms::input {

namespace {

// The sample values of one axis.
struct AxisSamples {
    const char* beamLength;
    const char* beamDepth;
    const char* beamWidth;
    const char* wallLength;
    const char* wallHeight;
    const char* wallThickness;
};

// Values are in metres; LX and LZ differ only in beam length, beam depth and wall length.
constexpr AxisSamples kSamplesLX = {"6.00", "0.50", "0.30", "6.00", "2.70", "0.23"};
constexpr AxisSamples kSamplesLZ = {"9.00", "0.60", "0.30", "9.00", "2.70", "0.23"};
// Top count, top diameter, bottom count, bottom diameter (design code IE).
constexpr const char* kSampleBars[4] = {"2", "12", "2", "16"};

// enableEmpty also empties each box, so a newly ticked beam starts with empty boxes.
void beamBoxes(PageControls& c, const AxisControls& a, bool on) {
    for (const char* name : {a.beamLength, a.beamDepth, a.beamWidth}) c.enableEmpty(name, on);
}

void wallBoxes(PageControls& c, const AxisControls& a, bool on) {
    for (const char* name : {a.wallLength, a.wallHeight, a.wallThickness}) c.enableEmpty(name, on);
}

// The beam and wall boxes emptied and the wall unticked (its toggle runs
// when it was ticked); no enabled state set here.
void emptyAxis(PageControls& c, const AxisControls& a) {
    for (const char* name : {a.beamLength, a.beamDepth, a.beamWidth}) c.empty(name);
    // Unticking the wall may raise its toggle, which disables and empties the wall boxes; they are
    // then emptied again in any case.
    c.set(a.wall, Variant(false));
    for (const char* name : {a.wallLength, a.wallHeight, a.wallThickness}) c.empty(name);
}

void sampleAxis(PageControls& c, const AxisControls& a, const AxisSamples& s) {
    // An axis without a ticked beam gets no samples: its boxes are emptied and its wall is
    // unticked.
    if (c.ticked(a.beam)) {
        c.set(a.beamLength, Variant(s.beamLength));
        c.set(a.beamDepth, Variant(s.beamDepth));
        c.set(a.beamWidth, Variant(s.beamWidth));
        // Ticked before its boxes, so that the toggle it may raise empties
        // them before they are filled.
        c.set(a.wall, Variant(true));
        c.set(a.wallLength, Variant(s.wallLength));
        c.set(a.wallHeight, Variant(s.wallHeight));
        c.set(a.wallThickness, Variant(s.wallThickness));
    } else {
        emptyAxis(c, a);
    }
}

void sampleBars(PageControls& c, const AxisControls& a, std::int16_t code) {
    // A tick that cannot be read counts as held. For example, a ticked beam with code IE gives 2,
    // 12, 2, 16, and any other code empties the four lists.
    const bool filled =
        c.resume().test(a.beam, [&] { return IsTrue(c[a.beam].value()) && code == shell::kDesignCodeIE; });
    for (int i = 0; i < 4; ++i) c.set(a.barLists[i], Variant(filled ? kSampleBars[i] : ""));
}

}  // namespace

void DimInp_chkBea_Click(host::UserForm& page, const AxisControls& a) {
    PageProc p("chkBea_Click", page);
    PageControls& c = p.own;
    // The wall tick follows the beam. Ticking the beam enables the beam boxes, the wall tick and
    // the wall boxes; unticking disables and empties all six boxes and unticks the wall.
    const bool on = c.ticked(a.beam);
    beamBoxes(c, a, on);
    c.enable(a.wall, on);
    c.set(a.wall, Variant(on));
    // Called even when setting the tick raised no toggle (the wall already had that value), so the
    // wall boxes always match the beam.
    wallBoxes(c, a, on);
}

void DimInp_chkWall_Click(host::UserForm& page, const AxisControls& a) {
    PageProc p("chkWall_Click", page);
    // The tick's new value decides: unticking disables and empties length, height and thickness.
    wallBoxes(p.own, a, p.own.ticked(a.wall));
}

void DimInp_cmdCle_Click(host::UserForm& page) {
    PageProc p("cmdCle_Click", page);
    PageControls& c = p.own;
    for (const char* name : {"txtDimMinLXO", "txtDimMinLZO", "txtPedLen"}) c.empty(name);
    emptyAxis(c, kAxisLX);
    emptyAxis(c, kAxisLZ);
    // Only the texts are emptied; the enabled state that the design-options page gave the bar
    // lists is kept.
    for (const AxisControls* a : {&kAxisLX, &kAxisLZ})
        for (const char* name : a->barLists) c.empty(name);
}

void DimInp_cmdDef_Click(host::UserForm& page) {
    PageProc p("cmdDef_Click", page);
    PageControls& c = p.own;
    std::int16_t code = 0;
    // Read first, because sampleBars fills the bars only for IE.
    shell::GetDesCod(code);
    c.set("txtDimMinLXO", Variant("0.60"));
    c.set("txtDimMinLZO", Variant("0.40"));
    c.set("txtPedLen", Variant("1.80"));
    // The axes come before the bars because sampleBars reads the beam ticks that sampleAxis
    // depends on.
    sampleAxis(c, kAxisLX, kSamplesLX);
    sampleAxis(c, kAxisLZ, kSamplesLZ);
    sampleBars(c, kAxisLX, code);
    sampleBars(c, kAxisLZ, code);
}

void DimInp_cmdHel_Click(host::UserForm&) { ShowTips("cmdHel_Click", DimensionsTips()); }

void DimInp_cmdNex_Click(host::UserForm& page) {
    PageProc p("cmdNex_Click", page);
    shell::InitMsg();
    DimInp_InpVal(page);
    // A failed check stops here, leaving the materials page untouched.
    if (gErrorFlag == 1) return;
    // Referring to the materials page creates it when it is not loaded.
    p.r.step(shell::kMaterialsPage, [] { PageNamed(shell::kMaterialsPage); });
    // If either tick cannot be read, the test counts as held, which means no wall.
    const bool noWall = p.r.test("walls", [&] {
        return !IsTrue(p.own[kAxisLX.wall].value()) && !IsTrue(p.own[kAxisLZ.wall].value());
    });
    PageControls mat = p.on(shell::kMaterialsPage);
    // Without a wall the unit weight box is also emptied; with a wall it keeps its text.
    if (noWall) {
        mat.enable("lblWalDen", false);
        mat.enableEmpty("txtWallDen", false);
    } else {
        mat.enable("lblWalDen", true);
        mat.enable("txtWallDen", true);
    }
    shell::HideShowForm(0, shell::kMaterialsPage);
}

void DimInp_cmdPre_Click(host::UserForm& page) {
    PageProc p("cmdPre_Click", page);
    shell::HideShowForm(0, shell::kDesignOptionsPage);
}

}  // namespace kb::forms::input
