// The drawing-settings pages in scripted sessions, the deliverable loaded as
// the host loads it.  The wizard is brought to the layer page as the
// materials page's drawing option leaves it (OK to the drawing prompt shows
// fmLaySet); the user's steps are script lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "fixtures/sessions/open_session.h"

namespace kb {
namespace {

using sessiontest::OpenSession;

void toLayerPage(OpenSession& s) {
    s.playOpenFile("fresh_start.kbs");
    s.call("HideShowForm", {Variant(std::int16_t{0}), Variant("fmLaySet")});
}

TEST(CadSetRunner, ThroughTheThreePagesBackToTheMaterialsPage) {
    OpenSession s;
    toLayerPage(s);
    s.play(R"(
expect-visible fmLaySet
click fmLaySet.cmdCle
answer OK
click fmLaySet.cmdNex
expect-visible fmLaySet
expect-focus fmLaySet.cmdNex
)");
    EXPECT_EQ(s.lastBox(), "Invalid entry in an input field for layer name! (48)");
    s.play(R"(
click fmLaySet.cmdRes
click fmLaySet.cmdNex
expect-visible fmTexSet
expect-hidden fmLaySet
click fmTexSet.cmdDef
click fmTexSet.cmdNex
expect-visible fmDimSet
expect-control fmDimSet.txtDimStyFouCol7 "DimText"
expect-enabled fmDimSet.txtDimStyFouCol8 "False"
click fmDimSet.cmdDef
click fmDimSet.cmdNex
expect-visible fmMat
expect-hidden fmDimSet
expect-swallowed 0
)");
    for (const char* page : {"fmLaySet", "fmTexSet", "fmDimSet"}) {
        SCOPED_TRACE(page);
        s.call("HideShowForm", {Variant(std::int16_t{0}), Variant(page)});
        s.play(std::string("answer OK\nclose-box ") + page + "\nexpect-visible " + page + "\n");
        EXPECT_EQ(s.lastBox(), "Use the workbook close button to exit, not this control. (64)");
    }
    EXPECT_EQ(s.user().check(), "");
}

#if defined(KB_HAVE_FILES) && defined(KB_DEFAULT_WORKBOOK)

namespace fs = std::filesystem;

// A user layer saved in one session is the user default of the next one.
TEST(CadSetRunner, ASavedUserLayerOutlivesTheSession) {
    const fs::path dir = fs::temp_directory_path() / ("kb_cadset_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "kestrabel.xlsx").string();
    fs::copy_file(KB_DEFAULT_WORKBOOK, file);
    {
        OpenSession s(file);
        toLayerPage(s);
        s.play(R"(
type fmLaySet.txtLayNam3 "BLINDING"
click fmLaySet.cmdDefSav
expect-cell "CAD_Default" A5 "BLINDING"
save
)");
        EXPECT_EQ(s.user().check(), "");
    }
    {
        OpenSession s(file);
        toLayerPage(s);
        s.play(R"(
click fmLaySet.cmdRes
expect-control fmLaySet.txtLayNam3 "P-BLINDING"
click fmLaySet.cmdDef
expect-control fmLaySet.txtLayNam3 "BLINDING"
)");
        EXPECT_EQ(s.user().check(), "");
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

#endif

}  // namespace
}  // namespace kb
