// The dimensions page: the tie-beam and wall toggles, Clear, the sample
// values by tie beam and design code, Next's wall unit weight on the
// materials page, and Previous.
#include <map>
#include <string>
#include <vector>

#include "fixtures/forms/input_pages.h"

namespace kb::formstest {
namespace {

// Every helper and test below looks its boxes up on this page name.
const char* const kDimPage = "fmDimInp";

// Each Axis holds one plan axis's controls: the tie-beam tick and its three boxes, the wall tick
// and its three boxes, and the four bar lists. The tests loop over kLX and kLZ so every check runs
// on both axes.
struct Axis {
    const char* beam;
    std::vector<std::string> beamBoxes;
    const char* wall;
    std::vector<std::string> wallBoxes;
    std::vector<std::string> bars;
};
// The order of each list fixes the order of the joined strings the tests compare against, so
// "6.00|0.50|0.30" is the first, second and third beam box of that axis.
const Axis kLX = {"chkBeaLXO",
                  {"txtBeaLenLX", "txtBeaDepLX", "txtBeaWidLX"},
                  "chkWallLXO",
                  {"txtWallLenLX", "txtWallHeiLX", "txtWallThiLX"},
                  {"cmbTopNumLX", "cmbTopDiaLX", "cmbBotNumLX", "cmbBotDiaLX"}};
const Axis kLZ = {"chkBeaLZO",
                  {"txtBeaLenLZ", "txtBeaDepLZ", "txtBeaWidLZ"},
                  "chkWallLZO",
                  {"txtWallLenLZ", "txtWallHeiLZ", "txtWallThiLZ"},
                  {"cmbTopNumLZ", "cmbTopDiaLZ", "cmbBotNumLZ", "cmbBotDiaLZ"}};

// The boxes' texts joined, "|" between them.
std::string texts(InputPages& s, const std::vector<std::string>& boxes) {
    // An empty list gives "", and three empty boxes give "||" (two separators), so an expected
    // "||" means three empty boxes, not no boxes.
    std::string out;
    for (std::size_t i = 0; i < boxes.size(); ++i) out += (i ? "|" : "") + s.text(kDimPage, boxes[i]);
    return out;
}
// Stops at the first box whose state differs from on. An empty list gives true.
bool allEnabled(InputPages& s, const std::vector<std::string>& boxes, bool on) {
    for (const std::string& b : boxes)
        if (s.enabled(kDimPage, b) != on) return false;
    return true;
}
void fill(InputPages& s, const std::vector<std::string>& boxes, const char* text) {
    // Every box in the list gets the same text, which lets a later texts() call show whether a
    // step emptied or kept them.
    for (const std::string& b : boxes) s.set(kDimPage, b, Variant(text));
}

TEST(DimensionsPage, TheToggles) {
    for (const Axis* a : {&kLX, &kLZ}) {
        SCOPED_TRACE(a->beam);
        InputPages s;
        s.show(kDimPage);
        // The beam boxes are filled before the tick so the "||" check shows that ticking empties
        // them.
        fill(s, a->beamBoxes, "1");
        // Ticking the tie beam starts with empty boxes and a wall on it.
        s.tick(kDimPage, a->beam, true);
        EXPECT_EQ(texts(s, a->beamBoxes), "||");
        EXPECT_TRUE(allEnabled(s, a->beamBoxes, true));
        EXPECT_TRUE(s.ticked(kDimPage, a->wall));
        EXPECT_TRUE(s.enabled(kDimPage, a->wall));
        EXPECT_TRUE(allEnabled(s, a->wallBoxes, true));

        // Unticking the wall alone empties and disables only its boxes.
        fill(s, a->beamBoxes, "2");
        fill(s, a->wallBoxes, "3");
        // Only the wall is unticked here, so the beam boxes must keep the "2" they were just
        // given.
        s.tick(kDimPage, a->wall, false);
        EXPECT_EQ(texts(s, a->wallBoxes), "||");
        EXPECT_TRUE(allEnabled(s, a->wallBoxes, false));
        EXPECT_EQ(texts(s, a->beamBoxes), "2|2|2");

        // Unticking the tie beam takes everything of the axis away.
        s.tick(kDimPage, a->wall, true);
        fill(s, a->wallBoxes, "3");
        s.tick(kDimPage, a->beam, false);
        // Six empty boxes with one extra separator between the two groups give five bars.
        EXPECT_EQ(texts(s, a->beamBoxes) + "|" + texts(s, a->wallBoxes), "|||||");
        EXPECT_TRUE(allEnabled(s, a->beamBoxes, false));
        EXPECT_TRUE(allEnabled(s, a->wallBoxes, false));
        EXPECT_FALSE(s.ticked(kDimPage, a->wall));
        EXPECT_FALSE(s.enabled(kDimPage, a->wall));
    }
}

TEST(DimensionsPage, ClearKeepsTheTieBeamsAndUnticksTheWalls) {
    InputPages s;
    s.show(kDimPage);
    // Only the LX beam is ticked, so Clear is checked on one ticked and one unticked beam.
    s.tick(kDimPage, "chkBeaLXO", true);
    for (const Axis* a : {&kLX, &kLZ}) {
        fill(s, a->beamBoxes, "1");
        fill(s, a->bars, "2");
    }
    fill(s, kLX.wallBoxes, "1");
    for (const char* box : {"txtDimMinLXO", "txtDimMinLZO", "txtPedLen"}) s.set(kDimPage, box, Variant("1"));
    // Unlike the three number boxes, this text must survive Clear.
    s.set(kDimPage, "txtAxiMinPla", Variant("GX"));
    s.click(kDimPage, "cmdCle");
    EXPECT_TRUE(s.ticked(kDimPage, "chkBeaLXO"));
    EXPECT_FALSE(s.ticked(kDimPage, "chkBeaLZO"));
    EXPECT_FALSE(s.ticked(kDimPage, "chkWallLXO"));
    EXPECT_TRUE(allEnabled(s, kLX.beamBoxes, true)) << "a ticked beam's boxes stay enabled, empty";
    EXPECT_TRUE(allEnabled(s, kLX.wallBoxes, false));
    for (const Axis* a : {&kLX, &kLZ})
        EXPECT_EQ(texts(s, a->beamBoxes) + "/" + texts(s, a->wallBoxes) + "/" + texts(s, a->bars), "||/||/|||");
    EXPECT_EQ(texts(s, {"txtDimMinLXO", "txtDimMinLZO", "txtPedLen"}), "||");
    EXPECT_EQ(s.text(kDimPage, "txtAxiMinPla"), "GX");
}

// The samples by the tie-beam ticks and the design code.
TEST(DimensionsPage, SampleValues) {
    // barsLX and barsLZ hold the bars expected after the samples. Only a ticked beam under the IE
    // code gets "2|12|2|16", and every other case gets empty lists.
    struct Case {
        const char* what;
        bool beamLX, beamLZ;
        const char* code;  // nullptr: no design code
        const char* barsLX;
        const char* barsLZ;
    } cases[] = {
        {"no tie beams, IE", false, false, "optDesCodIE", "|||", "|||"},
        {"LX beam, IS", true, false, "optDesCodIS", "|||", "|||"},
        {"LX beam, IE", true, false, "optDesCodIE", "2|12|2|16", "|||"},
        {"both beams, IE", true, true, "optDesCodIE", "2|12|2|16", "2|12|2|16"},
        {"both beams, no code", true, true, nullptr, "|||", "|||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputPages s;
        // IS is set false first so that the nullptr case runs with no design code chosen on
        // fmDesCod.
        s.set("fmDesCod", "optDesCodIS", Variant(false));
        if (c.code) s.set("fmDesCod", c.code, Variant(true));
        s.show(kDimPage);
        s.tick(kDimPage, "chkBeaLXO", c.beamLX);
        s.tick(kDimPage, "chkBeaLZO", c.beamLZ);
        // The wall is unticked so that the check on chkWallLXO shows the samples tick it again.
        if (c.beamLX) s.tick(kDimPage, "chkWallLXO", false);  // ticked again by the samples
        // The bars get "9" so that a case expecting "|||" proves the samples emptied them rather
        // than leaving them alone.
        for (const Axis* a : {&kLX, &kLZ}) fill(s, a->bars, "9");
        s.click(kDimPage, "cmdDef");
        // These three samples are the same in every case, whatever the beams or the code.
        EXPECT_EQ(texts(s, {"txtDimMinLXO", "txtDimMinLZO", "txtPedLen"}), "0.60|0.40|1.80");
        EXPECT_EQ(texts(s, kLX.beamBoxes) + "/" + texts(s, kLX.wallBoxes),
                  c.beamLX ? "6.00|0.50|0.30/6.00|2.70|0.23" : "||/||");
        EXPECT_EQ(texts(s, kLZ.beamBoxes) + "/" + texts(s, kLZ.wallBoxes),
                  c.beamLZ ? "9.00|0.60|0.30/9.00|2.70|0.23" : "||/||");
        EXPECT_EQ(s.ticked(kDimPage, "chkWallLXO"), c.beamLX);
        EXPECT_EQ(s.ticked(kDimPage, "chkWallLZO"), c.beamLZ);
        EXPECT_EQ(texts(s, kLX.bars), c.barsLX);
        EXPECT_EQ(texts(s, kLZ.bars), c.barsLZ);
        EXPECT_EQ(s.ticked(kDimPage, "chkBeaLXO"), c.beamLX);
        EXPECT_EQ(s.ticked(kDimPage, "chkBeaLZO"), c.beamLZ);
    }
}

// Next sets the materials page's wall unit weight by the walls; Previous
// goes back to the design options.
TEST(DimensionsPage, NextTellsTheMaterialsPageAboutTheWalls) {
    // Each run starts the materials boxes in the opposite enabled state to the one expected, so
    // the checks prove Next set them.
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "a wall" : "no wall");
        InputPages s;
        s.set("fmMat", "txtWallDen", Variant("18"));
        s.control("fmMat", "txtWallDen").setEnabled(!wall);
        s.control("fmMat", "lblWalDen").setEnabled(!wall);
        s.show(kDimPage);
        // The samples fill the page so Next passes its checks. With no beam ticked they leave both
        // walls off.
        s.click(kDimPage, "cmdDef");
        if (wall) {
            // The wall tick is set directly and its boxes filled by hand, so Next sees a wall on
            // LZ.
            s.set(kDimPage, "chkWallLZO", Variant(true));
            fill(s, kLZ.wallBoxes, "0.2");
        }
        s.click(kDimPage, "cmdNex");
        EXPECT_EQ(s.shownPages(), std::vector<std::string>{"fmMat"});
        EXPECT_EQ(s.enabled("fmMat", "txtWallDen"), wall);
        EXPECT_EQ(s.enabled("fmMat", "lblWalDen"), wall);
        // With no wall the weight is emptied. With a wall the "18" already there is kept.
        EXPECT_EQ(s.text("fmMat", "txtWallDen"), wall ? "18" : "");
    }
    InputPages s;
    s.show(kDimPage);
    s.set(kDimPage, "txtPedLen", Variant("x"));
    // The flag starts at 1 and the page holds a bad "x". Previous must leave the flag as it is,
    // show no box and go straight back.
    gErrorFlag = 1;
    s.click(kDimPage, "cmdPre");
    EXPECT_EQ(s.shownPages(), std::vector<std::string>{"fmDesOpt"});
    EXPECT_EQ(gErrorFlag, 1);
    EXPECT_TRUE(s.newBoxes().empty());
}

// A failing Next leaves the materials page alone.
TEST(DimensionsPage, AFailingNextDoesNotTouchTheMaterialsPage) {
    InputPages s;
    s.set("fmMat", "txtWallDen", Variant("18"));
    s.show(kDimPage);
    // The page's single message box is answered OK in advance.
    s.answer(BoxAnswer::OK);
    s.click(kDimPage, "cmdNex");  // every box empty
    // With every box empty, Next raises exactly one box, leaves the materials weight at "18" and
    // keeps the dimensions page shown.
    EXPECT_EQ(s.newBoxes().size(), 1u);
    EXPECT_EQ(s.text("fmMat", "txtWallDen"), "18");
    EXPECT_TRUE(s.shown(kDimPage));
}

}  // namespace
}  // namespace kb::formstest
