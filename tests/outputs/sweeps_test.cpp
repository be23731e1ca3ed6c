// Showing the output sheets and putting the logo on them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input_publics.h"
#include "engine/logo_path.h"
#include "engine/publics.h"
#include "fixtures/outputs/output_book.h"
#include "fixtures/temp_folder.h"
#include "outputs/logo.h"
#include "outputs/show_out_sheets.h"

namespace kb {
namespace {

using outputtest::Names;
using outputtest::OutputBook;
using testfix::TempFolder;

// Three of the added sheets test the sweep's limits. Out_X is hidden and starts with "Out", so it
// is shown. Out_Z is very hidden, so it stays very hidden. outX starts with lower-case "out", so
// it stays hidden. The book's own Out_Ech, Out_CB4 and Out_BBS must end up visible too, while
// Summary and FormData stay hidden.
TEST(OutputSweeps, VisibleOutSheetsShowsOnlyHiddenOutSheets) {
    OutputBook b;
    b.addSheet("Out_X").setVisible(host::xlSheetHidden);
    b.addSheet("Out_Z").setVisible(host::xlSheetVeryHidden);
    b.addSheet("outX").setVisible(host::xlSheetHidden);
    outputs::VisibleOutSheets();
    for (const char* shown : {"Out_X", "Out_Ech", "Out_CB4", "Out_BBS"})
        EXPECT_EQ(b.sheet(shown).visible(), host::xlSheetVisible) << shown;
    EXPECT_EQ(b.sheet("Out_Z").visible(), host::xlSheetVeryHidden);
    EXPECT_EQ(b.sheet("outX").visible(), host::xlSheetHidden);
    EXPECT_EQ(b.sheet("Summary").visible(), host::xlSheetHidden);
    EXPECT_EQ(b.sheet("FormData").visible(), host::xlSheetHidden);
    // The shared counters keep their last values.
    const std::int32_t count = b.book().sheetCount();
    // The sweep leaves gLoopIndexI one past the sheet count, as a counted loop ends, and
    // gLoopIndexJ at the count itself. With five sheets they would read 6 and 5.
    EXPECT_EQ(gLoopIndexJ, count);
    EXPECT_EQ(gLoopIndexI, count + 1);
    EXPECT_EQ(gTempText, "out");
    // Screen updating is left off after the sweep, not turned back on.
    EXPECT_FALSE(b.app().screenUpdating());
}

// A PNG of one transparent pixel.
std::string writePng(const TempFolder& dir, const std::string& name) {
    static const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
        0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
        0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the bytes contain zeros, which would cut a C-string
    // copy short.
    return dir.write(name, std::string(reinterpret_cast<const char*>(png), sizeof png));
}

// The logo path of each "picLogo" in tab order ("-" for a sheet without one).
Names logos(OutputBook& b) {
    Names out;
    for (mem::MemSheet* s : b.book().sheets()) {
        std::string p = "-";
        // A sheet holding several shapes named "picLogo" reports the last one's path.
        for (const auto& sh : s->shapes())
            if (sh->name() == "picLogo") p = sh->picturePath();
        out.push_back(s->name() + ":" + p);
    }
    return out;
}

// Only a sheet that both starts with "Out" in any case and already holds a picLogo frame gets the
// logo. Summary holds a frame but must keep an empty path. out_plain has no frame, so it shows
// "-".
TEST(OutputLogo, LandsOnEveryOutSheetOfAnyCaseButNotOnSummary) {
    TempFolder dir("kblogo");
    OutputBook b;
    const std::string png = writePng(dir, "logo.png");
    b.addSheet("OUT_x", "shape picture \"picLogo\" left=0 top=0 width=20 height=20\n");
    b.addSheet("out_plain", "A1 1\n");  // no frame: passed over
    b.sheet("Summary").addShape("picLogo", mem::ShapeKind::Picture);
    gLogoPath = png;
    outputs::ApplyLogoToOutSheets(gLogoPath);
    for (const std::string& entry : logos(b)) {
        SCOPED_TRACE(entry);
        const std::string name = entry.substr(0, entry.find(':'));
        // rfind(..., 0) == 0 is a starts-with test and is case-sensitive, so OUT_x is named
        // separately.
        const bool out = name.rfind("Out", 0) == 0 || name == "OUT_x";
        if (out) {
            EXPECT_EQ(entry, name + ":" + png);
        } else if (name == "Summary") {
            EXPECT_EQ(entry, "Summary:");
        } else {
            EXPECT_EQ(entry, name + ":-");
        }
    }
    // An empty text from check() means the scripted user saw nothing unexpected during the sweep.
    EXPECT_EQ(b.user().check(), "");
}

TEST(OutputLogo, OnlyALocalPictureFileIsUsed) {
    TempFolder dir("kblogo");
    const std::string png = writePng(dir, "logo.png");
    const std::string upper = writePng(dir, "LOGO.PNG");
    std::filesystem::create_directory(dir.path("folder.png"));
    const std::string txt = dir.write("logo.txt", "not a picture");
    struct Case {
        std::string logoPath, cv1;
        bool used;
        std::string kept;  // gLogoPath afterwards
    } cases[] = {
        {"", png, true, png},  // from the form store, kept
        {png, "", true, png},
        {upper, "", true, upper},
        {"", "", false, ""},
        {dir.path("missing.png"), "", false, dir.path("missing.png")},
        {"http://h/l.png", "", false, "http://h/l.png"},
        {"//srv/s/l.png", "", false, "//srv/s/l.png"},
        {"\\\\srv\\s\\l.png", "", false, "\\\\srv\\s\\l.png"},
        {dir.path("folder.png"), "", false, dir.path("folder.png")},
        {txt, "", false, txt},
        {"", "file://" + png, false, "file://" + png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logoPath + " | " + c.cv1);
        OutputBook b;
        // cells(1, 100) is CV1, since column 100 = 3×26 + 22, that is C then V.
        b.sheet("FormData").cells(1, 100)->setValue(Variant(c.cv1));
        gLogoPath = c.logoPath;
        outputs::ApplyLogoToOutSheets(gLogoPath);
        EXPECT_EQ(gLogoPath, c.kept);
        EXPECT_EQ(b.sheet("Out_Ech").shape("picLogo").picturePath(), c.used ? c.kept : "");
        EXPECT_EQ(b.sheet("Out_BBS").shape("picLogo").picturePath(), c.used ? c.kept : "");
        EXPECT_EQ(b.user().check(), "");
    }
}

TEST(OutputLogo, APictureTheHostCannotLoadEndsTheSweepSilently) {
    TempFolder dir("kblogo");
    OutputBook b;
    // Every shape, not only picLogo, is preset so that an overwrite would show.
    for (mem::MemSheet* s : b.book().sheets())
        for (const auto& sh : s->shapes()) sh->setPicturePath("old.png");
    gLogoPath = dir.write("broken.png", "this is no picture");
    outputs::ApplyLogoToOutSheets(gLogoPath);
    for (const std::string& entry : logos(b)) {
        // Sheets without a picLogo frame have no path to compare.
        if (entry.find(":-") != std::string::npos) continue;
        EXPECT_EQ(entry.substr(entry.find(':')), ":old.png") << entry;
    }
    EXPECT_EQ(b.user().check(), "");
}

}  // namespace
}  // namespace kb
