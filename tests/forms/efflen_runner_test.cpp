// The effective-length pages in a scripted session from a fresh start, the
// deliverable loaded as the host loads it.  The wizard is brought to the
// page as the orientation page's Next brings it (the code and orientation
// chosen, the page prepared and shown); the user's steps are script lines.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/sessions/open_session.h"

namespace kb {
namespace {

using sessiontest::OpenSession;

void toEffLenPage(OpenSession& s, const char* codeOption, int orientation, const char* page) {
    s.playOpenFile("fresh_start.kbs");
    s.control("fmDesCod", codeOption).setValue(Variant(true));
    s.control("fmAxe", "optAxe" + std::to_string(orientation)).setValue(Variant(true));
    s.call("ShowEffLenForm");
    s.call("HideShowForm", {Variant(std::int16_t{0}), Variant(page)});
}

TEST(EffLenRunner, ISWithOrientation3AndTheDefaultCase3) {
    OpenSession s;
    toEffLenPage(s, "optDesCodIS", 3, "fmEffLenIS");
    s.play(R"(
expect-visible fmEffLenIS
answer OK
close-box fmEffLenIS
expect-visible fmEffLenIS
)");
    EXPECT_EQ(s.lastBox(), "Use the workbook close button to exit, not this control. (64)");
    s.play(R"(
click fmEffLenIS.cmdNex
expect-visible fmDesOpt
expect-hidden fmEffLenIS
expect-control fmDesOpt.chkFx "False"
expect-control fmDesOpt.chkFy "False"
expect-control fmDesOpt.chkFz "True"
expect-control fmDimInp.chkBeaLXO "True"
expect-enabled fmDimInp.chkBeaLXO "False"
expect-control fmDimInp.chkBeaLZO "True"
expect-enabled fmDimInp.chkBeaLZO "False"
expect-swallowed 0
)");
    EXPECT_EQ(s.user().check(), "");
}

TEST(EffLenRunner, EUWithOrientation4) {
    OpenSession s;
    toEffLenPage(s, "optDesCodEU", 4, "fmEffLenEU");
    s.play(R"(
expect-control fmEffLenEU.txtAxiMin1 "GZ"
expect-control fmEffLenEU.txtAxiMaj1 "GX"
expect-enabled fmEffLenEU.txtELEUMx1 "True"
click fmEffLenEU.optELEUMx4
click fmEffLenEU.optELEUMz7
expect-enabled fmEffLenEU.txtELEUMx1 "False"
expect-enabled fmEffLenEU.txtELEUMx4 "True"
answer OK
click fmEffLenEU.cmdNex
expect-visible fmEffLenEU
)");
    EXPECT_EQ(s.lastBox(), "Effective length factor for Mz bending is incorrect! (17)");
    s.play(R"(
wait 1.5
expect-focus fmEffLenEU.txtELEUMz7
type fmEffLenEU.txtELEUMz7 "2.5"
click fmEffLenEU.cmdNex
expect-visible fmDesOpt
expect-control fmDesOpt.chkFx "False"
expect-enabled fmDesOpt.chkFx "False"
expect-control fmDesOpt.chkFz "True"
expect-control fmDimInp.chkBeaLZO "True"
expect-control fmDimInp.chkBeaLXO "False"
expect-swallowed 0
)");
    EXPECT_EQ(s.user().check(), "");
}

}  // namespace
}  // namespace kb
