/*
 * Fills the figure sheet's text boxes from one FigureCallouts value. Each number goes through
 * numText, and the bar mark "T<dia>" is built once and shared by the three bar boxes. The leg
 * counts and axis labels are pasted in as the strings they arrive as.
 */
#include "reports/figure_callouts.h"

#include "core/convert.h"
#include "reports/frame.h"

namespace kb::reports {

void WriOutFig(const std::string& sheetName, const FigureCallouts& f) {
    Resume r("WriOutFig");
    ScreenUpdatingOff(r);
    ReportSheet out(r, sheetName);

    const std::string bar = "T" + numText(f.mainBarDia);
    out.box("txtPlaDimParX", numText(f.px));
    out.box("txtPlaDimParZ", numText(f.pz));
    out.box("txtPlaWidFac1", numText(f.barsLZFaces) + bar + "-BARS (E/F)");
    out.box("txtPlaExtEF1", numText(f.barsLXFaces) + bar + "-BARS (E/F)");
    out.box("txtSecTotBar", numText(f.mainBars) + bar + "-BARS");
    out.box("txtSecTie", "SETS OF T" + numText(f.tieDia) + " @ " + numText(f.tieSpacingMiddle) + "/ " +
                             numText(f.tieSpacingEnd) + " C/C");
    out.box("txtSecTieLeg", "(" + f.legsX + " LEGS || TO " + f.labelX + "; " + f.legsZ + " LEGS || TO " +
                                f.labelZ + ")");
    out.box("txtLX", f.labelX);
    out.box("txtLZ", f.labelZ);
}

}  // namespace kb::reports
