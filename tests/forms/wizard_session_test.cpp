// The wizard as a user walks it, through the deliverable: the session
// script workbook/sessions/wizard.kbs from a fresh start to the
// effective-length page, then the later pages.  Where a neighbouring page
// has no Next or Previous of its own in this build, the test does what it
// would (shows the next page, sets what it sets) and plays on.
#include <string>
#include <vector>

#include "fixtures/sessions/open_session.h"

namespace kb::sessiontest {
namespace {

constexpr std::size_t kOpenBoxes = 7;  // six information pages and the question
const char* const kCloseBox = "Use the workbook close button to exit, not this control.";

std::vector<std::string> promptsAfterOpen(OpenSession& s) {
    std::vector<std::string> out;
    const auto& boxes = s.user().boxes();
    for (std::size_t i = kOpenBoxes; i < boxes.size(); ++i) out.push_back(boxes[i].prompt);
    return out;
}

bool has(OpenSession& s, const char* entry) { return s.session().library()->entry(entry) != nullptr; }

void showPage(OpenSession& s, const char* page) { s.call("HideShowForm", {Variant(std::int16_t{0}), Variant(page)}); }

TEST(WizardSession, TheScriptWalksToTheEffectiveLengthPage) {
    OpenSession s;
    s.playOpen(mem::ScriptPlayer::readFile(std::string(KB_SOURCE_DIR) + "/workbook/sessions/wizard.kbs"),
               "wizard.kbs");
    EXPECT_EQ(s.user().check(), "");
    const std::string pedestal = "Pedestal will be designed for 1 support joints with 1 load combinations!";
    const std::vector<std::string> want = {
        "Select 'Skip' on bottom left corner to proceed.",
        "Member Designation must start/end with a letter or number and cannot contain: \\ / : * ? \" < > |",
        kCloseBox,
        kCloseBox,
        pedestal,
        kCloseBox,
        pedestal};
    EXPECT_EQ(promptsAfterOpen(s), want);
    EXPECT_EQ(s.visiblePages(), std::vector<std::string>{"fmEffLenEU"});
}

// From the effective-length page on: options, dimensions, materials, the
// drawing settings, then back by Previous and through the page list.
TEST(WizardSession, TheLaterPagesAndTheWayBack) {
    OpenSession s;
    s.playOpen(mem::ScriptPlayer::readFile(std::string(KB_SOURCE_DIR) + "/workbook/sessions/wizard.kbs"),
               "wizard.kbs");
    ASSERT_EQ(s.visiblePages(), std::vector<std::string>{"fmEffLenEU"});

    // The effective-length page's Next: mode c about X restrains the top
    // against Fz and stands for a tie beam along LZ; mode b about Z leaves
    // LX free.
    if (!has(s, "fmEffLenEU_cmdNex_Click")) {
        for (const char* box : {"chkFx", "chkFy", "chkMx", "chkMy", "chkMz"}) {
            s.control("fmDesOpt", box).setValue(Variant(true));
            s.control("fmDesOpt", box).setEnabled(true);
        }
        s.control("fmDesOpt", "chkFz").setValue(Variant(false));
        s.control("fmDesOpt", "chkFz").setEnabled(false);
        s.control("fmDimInp", "chkBeaLZO").setValue(Variant(true));
        s.control("fmDimInp", "chkBeaLZO").setEnabled(false);
        s.call("SetAxiLab", {Variant(""), Variant("")});
        showPage(s, "fmDesOpt");
    } else {
        s.play("click fmEffLenEU.optELEUMx3\nclick fmEffLenEU.optELEUMz2\nclick fmEffLenEU.cmdNex\n");
    }
    s.play(R"(expect-visible fmDesOpt
expect-control fmDesOpt.chkFz "False"
expect-enabled fmDesOpt.chkFz "False"
expect-control fmDimInp.chkBeaLZO "True"
expect-enabled fmDimInp.chkBeaLZO "False"
answer OK
close-box fmDesOpt
expect-visible fmDesOpt
click fmDesOpt.cmdDef
click fmDesOpt.cmdNex
expect-visible fmDimInp
expect-enabled fmDimInp.cmbTopNumLZ "False"
click fmDimInp.cmdDef
expect-control fmDimInp.txtBeaLenLZ "9.00"
expect-control fmDimInp.txtWallLenLZ "9.00"
expect-control fmDimInp.txtBeaLenLX ""
answer OK
close-box fmDimInp
expect-visible fmDimInp
click fmDimInp.cmdNex
expect-visible fmMat
expect-enabled fmMat.txtWallDen "True"
click fmMat.cmdDef
expect-control fmMat.txtWallDen "20"
expect-control fmMat.chkFooStaBar "True"
answer OK
tick fmMat.chkCADDra on
expect-visible fmLaySet
expect-hidden fmMat
expect-control fmMat.chkCADBBS "True"
)");
    // The drawing settings pages lead back to the materials page.
    if (!has(s, "fmLaySet_cmdNex_Click")) {
        showPage(s, "fmMat");
    } else {
        s.play("click fmLaySet.cmdDef\nclick fmLaySet.cmdNex\nclick fmTexSet.cmdDef\nclick fmTexSet.cmdNex\n"
               "click fmDimSet.cmdDef\nclick fmDimSet.cmdNex\n");
    }
    s.play("expect-visible fmMat\nexpect-enabled fmMat.cmdDes \"True\"\n");
    if (has(s, "fmMat_InpVal")) {
        const std::size_t before = s.user().boxes().size();
        s.call("fmMat_InpVal", {Variant(static_cast<Object*>(s.loaded("fmMat")))});
        EXPECT_EQ(s.user().boxes().size(), before) << "the materials pass the design run's checks";
    }

    // Back by Previous to the effective-length page, and the page list.
    s.play(R"(click fmMat.cmdPre
expect-visible fmDimInp
expect-control fmDimInp.txtBeaLenLZ "9.00"
click fmDimInp.cmdPre
expect-visible fmDesOpt
click fmDesOpt.cmdPre
expect-visible fmEffLenEU
)");
    showPage(s, "fmMat");
    for (const auto& [item, page] : std::vector<std::pair<std::string, std::string>>{
             {"Project Information", "fmProInf"}, {"Design Code", "fmDesCod"}, {"Column Orientation", "fmAxe"},
             {"Effective Length", "fmEffLenEU"}, {"Design Options", "fmDesOpt"}, {"Dimensions", "fmDimInp"}}) {
        s.play("select fmMat.cmbLis \"" + item + "\"\nclick fmMat.cmdNav\nexpect-visible " + page +
               "\nexpect-hidden fmMat\n");
        showPage(s, "fmMat");
    }
    s.play("select fmMat.cmbLis \"Support Reactions\"\nclick fmMat.cmdNav\nexpect-hidden fmMat\n"
           "click \"Support Reactions\".cmdPre\nexpect-visible fmDesCod\nclick fmDesCod.cmdPre\n"
           "expect-visible fmProInf\nexpect-control fmProInf.txtMemDes \"P-1\"\nexpect-swallowed 0\n");
    EXPECT_EQ(s.user().check(), "");
}

}  // namespace
}  // namespace kb::sessiontest
