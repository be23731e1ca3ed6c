/*
 * Builds the call-out strings kept in the drawing publics from the chosen design and the bar
 * marks: the main and starter bar texts, the tie text, the list of tie marks in a set, and a
 * spacing text and set count for each tie zone. It reads gMainBarMark, gStarterBarMark,
 * gMainBarMarkNumber and gTieBarMarkCount, so it must run after the bar-mark steps.
 */
#include "drawing/callouts.h"

#include <string>

#include "core/convert.h"
#include "core/error.h"
#include "engine/chosen_design.h"
#include "engine/drawing_publics.h"
#include "engine/engine.h"

namespace kb::drawing {

namespace {

std::string num(double x) { return numText(x); }
std::string num(std::int16_t x) { return numText(x); }

// Example: ties of 8 mm at 150 give "T8 LINKS @ 150 C/C)".
std::string zoneText(double spacing) { return "T" + num(gTieDia) + " LINKS @ " + num(spacing) + " C/C)"; }
std::string setText(std::int16_t sets) { return "(" + num(sets) + " SETS)"; }

}  // namespace

void CAD_LeaLinTex() {
    Resume r("CAD_LeaLinTex");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });

    gMainBarText = num(gMainBarCount) + "T" + num(gMainBarDia) + "-" + gMainBarMark + "-BARS";

    // Both spacings appear only when they differ. Example: end 100 and middle 150 give "SETS OF T8
    // AT 100/150 C/C".
    if (gTieSpacingEnd != gTieSpacingMiddle)
        gTieText = "SETS OF T" + num(gTieDia) + " AT " + num(gTieSpacingEnd) + "/" + num(gTieSpacingMiddle) + " C/C";
    else
        gTieText = "SETS OF T" + num(gTieDia) + " AT " + num(gTieSpacingMiddle) + " C/C";

    // The tie marks follow the main bars' mark: "02+03+...+09+10+...".
    const std::int32_t first = static_cast<std::int32_t>(gMainBarMarkNumber) + 1;
    // Marks below 10 get a leading 0. Example: main mark number 1 and three tie marks give
    // "02+03+04". Mark numbers are summed in 32 bits.
    std::string list = first < 10 ? "0" + numText(first) : numText(first);
    if (gTieBarMarkCount > 1) {
        const std::int32_t last = static_cast<std::int32_t>(gMainBarMarkNumber) + gTieBarMarkCount;
        for (std::int32_t j = static_cast<std::int32_t>(gMainBarMarkNumber) + 2; j <= last; ++j)
            list += (j < 10 ? "+0" : "+") + numText(j);
    }
    gTieSetText = "(" + list + " IN EACH SET)";

    gStarterBarText = num(gMainBarCount) + "T" + num(gMainBarDia) + "-" + gStarterBarMark + "-LBARS";

    gTieTextFooting = zoneText(gTieSpacingEnd);
    gTieSetTextFooting = setText(gTieSetsFooting);
    gTieTextLowerZone = zoneText(gTieSpacingEnd);
    gTieSetTextLowerZone = setText(gTieSetsLowerZone);
    gTieTextMiddleZone = zoneText(gTieSpacingMiddle);
    gTieSetTextMiddleZone = setText(gTieSetsMiddleZone);
    gTieTextUpperZone = zoneText(gTieSpacingEnd);
    gTieSetTextUpperZone = setText(gTieSetsUpperZone);
    gTieTextEndZones = zoneText(gTieSpacingEnd);
    // The end zones hold the lower plus the upper sets. If the conversion fails, the set text uses
    // whatever gTieSetsEndZones already held.
    r.set("EndZones", gTieSetsEndZones, [] {
        return CInt(Variant(static_cast<std::int32_t>(gTieSetsLowerZone) + gTieSetsUpperZone));
    });
    gTieSetTextEndZones = setText(gTieSetsEndZones);
}

}  // namespace kb::drawing
