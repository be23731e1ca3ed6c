/*
 * Writes the view titles and scale notes of the drawing, each placed relative to stored outline
 * coordinates of the plan and section views. Two local writers share the text layer, style and
 * heights, so each call gives only a position and, for titles, the text. The style is read once
 * from the text-style form before any text is written. Host errors are re-raised with this routine
 * as the source.
 */
#include "drawing/titles.h"

#include <string>

#include "core/convert.h"
#include "core/error.h"
#include "drawing/layer.h"
#include "dxf/annotation.h"
#include "engine/drawing_publics.h"
#include "engine/dxf_publics.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "shell/pages.h"

namespace kb::drawing {

namespace {

constexpr std::int32_t kCentred = 1;
constexpr std::int32_t kBaseline = 0;
constexpr const char* kScaleNote = "SCALE 1:1";

std::string titleStyle() {
    host::Control& box = engine::hostApp().userForms().form(shell::kTextStylePage).control("txtTitTexNam");
    return Trim(CStr(box.value()));
}

}  // namespace

void DXF_WriTitSca() {
    try {
        engine::hostApp().debugPrint("DXF_WriTitSca using #" + numText(gDXF_FileNum));
        const std::string style = titleStyle();
        const LayerProps l = Layer(kTextLayer);
        const double hT = gTitleTextHeightScaled;
        const double h = gTextHeight;
        // Both writers centre the text on its baseline (justification 1 and 0), so the alignment
        // point passed is the insertion point itself.
        auto title = [&](double x, double y, const std::string& text) {
            dxf::DXF_EntTextUnderlined(x, y, hT, 0, text, l.name, l.colour, l.linetype, l.lineweight, style,
                                       kCentred, kBaseline, x, y);
        };
        auto note = [&](double x, double y) {
            dxf::DXF_EntText(x, y, h, 0, kScaleNote, l.name, l.colour, l.linetype, l.lineweight, style, kCentred,
                             kBaseline, x, y);
        };
        // A note sits a quarter of gTitleOffset1 higher than the bare offset would put it; for
        // example, gTitleOffset9 900 and gTitleOffset1 400 place the note 800 below gPlanY[3].
        const double quarter = gTitleOffset1 / 4;
        const std::string designation = gMemberDesignation;
        title(0, gPlanY[3] - gTitleOffset7, "PEDESTAL-" + designation + " (" + numText(gNodeCount) + " NOS THUS)");
        note(0, gPlanY[3] - (gTitleOffset9 - quarter));
        // The reinforcement plan is centred between outline x coordinates 8 and 9, while the first
        // plan view and the first section are centred at x 0.
        const double xPlan = (gPlanX[8] + gPlanX[9]) / 2;
        title(xPlan, gPlanY[8] - gTitleOffset7, "PEDESTAL-" + designation + " (REINF'T PLAN)");
        note(xPlan, gPlanY[8] - (gTitleOffset9 - quarter));
        title(0, gBlindingY[3] - gTitleOffset5, "C/S THRU PEDESTAL");
        note(0, gBlindingY[3] - (gTitleOffset7 - quarter));
        const double xSec = (gBlindingX[8] + gBlindingX[9]) / 2;
        title(xSec, gBlindingY[8] - gTitleOffset5, "C/S THRU PEDESTAL");
        // The right-hand section gets a second title line one offset step lower, so its note uses
        // gTitleOffset9, as the plan notes do, rather than gTitleOffset7.
        title(xSec, gBlindingY[8] - gTitleOffset7, "(FOOTING BARS NOT SHOWN)");
        note(xSec, gBlindingY[8] - (gTitleOffset9 - quarter));
    } catch (const HostError& e) {
        raise(e.number(), "DXF_WriTitSca", e.description());
    }
}

}  // namespace kb::drawing
