// The wizard as a user walks it, through the deliverable: the session
// script workbook/sessions/wizard.kbs from a fresh start to the materials
// page's Design button, then the way back by Previous and the page list.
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

void showPage(OpenSession& s, const char* page) { s.call("HideShowForm", {Variant(std::int16_t{0}), Variant(page)}); }

void playWizard(OpenSession& s) {
    s.playOpen(mem::ScriptPlayer::readFile(std::string(KB_SOURCE_DIR) + "/workbook/sessions/wizard.kbs"),
               "wizard.kbs");
}

TEST(WizardSession, TheScriptWalksToTheDesignButton) {
    OpenSession s;
    playWizard(s);
    EXPECT_EQ(s.user().check(), "");
    const std::string pedestal = "Pedestal will be designed for 1 support joints with 1 load combinations!";
    const std::vector<std::string> want = {
        "Select 'Skip' on bottom left corner to proceed.",
        "Member Designation must start/end with a letter or number and cannot contain: \\ / : * ? \" < > |",
        kCloseBox,
        kCloseBox,
        pedestal,
        kCloseBox,
        pedestal,
        kCloseBox,
        kCloseBox,
        "Proceeding to layer, text, and dimension properties!",
        kCloseBox};
    EXPECT_EQ(promptsAfterOpen(s), want);
    EXPECT_EQ(s.visiblePages(), std::vector<std::string>{"fmMat"});
    // The materials pass the design run's checks.
    const std::size_t before = s.user().boxes().size();
    s.call("fmMat_InpVal", {Variant(static_cast<Object*>(s.loaded("fmMat")))});
    EXPECT_EQ(s.user().boxes().size(), before);
}

// From the Design button back by Previous to the effective-length page, and
// through the page list.
TEST(WizardSession, TheWayBackAndThePageList) {
    OpenSession s;
    playWizard(s);
    ASSERT_EQ(s.visiblePages(), std::vector<std::string>{"fmMat"});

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
