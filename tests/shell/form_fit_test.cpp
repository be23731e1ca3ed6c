// Fitting pages to the screen: scroll bars by the size limits, placement in
// the monitor's work area, and the fallback on the host's usable size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/deliverable.h"
#include "mem/forms.h"
#include "mem/pagedef.h"
#include "mem/user.h"
#include "shell/form_fit.h"

namespace kb {
namespace {

// An in-memory application with one page of the given size; nothing is
// loaded into it, so the engine's functions are called directly.
struct Screen {
    mem::ScriptedUser user;
    mem::MemApplication app{user};

    // Each call hands the application a new catalogue holding one form, fmFit, with the given
    // width and height, and returns that form from the application's forms. std::to_string writes
    // a double with six decimals, so 600 goes into the definition as "600.000000".
    host::UserForm& page(double width, double height) {
        mem::PageCatalogue pages;
        pages.add(mem::parsePageDef("form fmFit\n  width: " + std::to_string(width) +
                                    "\n  height: " + std::to_string(height) + "\n"));
        app.setPages(std::move(pages));
        return app.userForms().form("fmFit");
    }
};

// Builds metrics with found set, so the fit uses this work area. The edges are in pixels and each
// axis has its own resolution.
host::ScreenMetrics metrics(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                            std::int32_t dpiX, std::int32_t dpiY) {
    host::ScreenMetrics m;
    m.found = true;
    m.workLeft = left;
    m.workTop = top;
    m.workRight = right;
    m.workBottom = bottom;
    m.dpiX = dpiX;
    m.dpiY = dpiY;
    return m;
}

class FormFitTest : public ::testing::Test {
protected:
    // FormFitInit runs before every test, so formFitConstants and the resolution lookup are set up
    // afresh each time.
    void SetUp() override { shell::FormFitInit(); }
};

// ScreenResolution maps index 88 to dpiX and index 90 to dpiY, so 96 and 120 come back on their
// own axes. Any other index, here 0, gives 0.
TEST_F(FormFitTest, StartUpConstantsPickTheResolutionAlongEachAxis) {
    EXPECT_EQ(shell::formFitConstants().monitorChoice, 2);
    EXPECT_EQ(shell::formFitConstants().verticalResolutionIndex, 90);
    EXPECT_EQ(shell::formFitConstants().horizontalResolutionIndex, 88);
    Screen s;
    s.app.setScreenMetrics(metrics(0, 0, 1920, 1040, 96, 120));
    EXPECT_EQ(shell::ScreenResolution(s.app, 88), 96);
    EXPECT_EQ(shell::ScreenResolution(s.app, 90), 120);
    EXPECT_EQ(shell::ScreenResolution(s.app, 0), 0);
}

// Each axis converts as pixels * 72 / its own resolution. For example, 96 px at 120 dpi is 96 * 72
// / 120 = 57.6 pt, and 1920 px at 120 dpi is 1152 pt. A resolution of 0 gives 0 rather than a
// division by zero, and negative pixels stay negative.
TEST_F(FormFitTest, PixelsToPoints) {
    struct Case {
        std::int32_t dpiX, dpiY, pixels;
        double x, y;
    };
    for (const Case& c : std::vector<Case>{
             {96, 96, 96, 72.0, 72.0},
             {120, 120, 96, 57.6, 57.6},
             {96, 120, 1920, 1440.0, 1152.0},  // each axis its own resolution
             {0, 0, 96, 0.0, 0.0},             // no screen resolution
             {96, 96, -1920, -1440.0, -1440.0},
         }) {
        Screen s;
        s.app.setScreenMetrics(metrics(0, 0, 1920, 1040, c.dpiX, c.dpiY));
        EXPECT_DOUBLE_EQ(shell::PointsPerPixelX(s.app, c.pixels), c.x) << c.dpiX << " dpi, " << c.pixels;
        EXPECT_DOUBLE_EQ(shell::PointsPerPixelY(s.app, c.pixels), c.y) << c.dpiY << " dpi, " << c.pixels;
    }
}

// The limits are 400 (height) and 600 (width). The bars come out as 1 when the width exceeds 600,
// plus 2 when the height exceeds 400. For example, 450 x 650 gives 1 + 2 = 3, while 400 x 600,
// exactly at the limits, gives 0.
TEST_F(FormFitTest, ScrollBarsBySizeLimits) {
    struct Case {
        double height, width;
        std::int32_t bars;
    };
    for (const Case& c : std::vector<Case>{
             {380, 580, 0},
             {450, 580, 2},
             {380, 650, 1},
             {450, 650, 3},
             {400, 600, 0},  // exactly at the limits is not too large
             {401, 600, 2},
         }) {
        Screen s;
        host::UserForm& f = s.page(c.width, c.height);
        // Starting from 3 means the cases that expect 0 show that the fit clears the bars rather
        // than leaving what was there.
        f.setScrollBars(3);
        shell::FitFormToScreen(s.app, f, 400, 600);
        EXPECT_EQ(f.scrollBars(), c.bars) << c.height << " x " << c.width;
        EXPECT_DOUBLE_EQ(f.scrollWidth(), c.width);
        // The scroll height is the page height plus 40 in every case, for example 450 gives 490.
        EXPECT_DOUBLE_EQ(f.scrollHeight(), c.height + 40);
        EXPECT_DOUBLE_EQ(f.width(), c.width);  // the size itself never changes
        EXPECT_DOUBLE_EQ(f.height(), c.height);
    }
}

// The work area is converted to points, and the page is centred in it. When the page is too large,
// its right or bottom edge is put on the area's edge, even if its left or top edge then falls
// outside the area. Traced: 1920 px at 96 dpi is 1440 pt, and (1440 - 600) / 2 = 420. A task bar
// at 40 px is 30 pt, so the top is 30 + 190 = 220. For 900 pt in 720 pt, the left is 720 - 900 =
// -180. A second monitor spanning 1440 to 2160 pt gives 2160 - 900 = 1260.
TEST_F(FormFitTest, PlacedCentredAndClampedInTheWorkArea) {
    struct Case {
        const char* what;
        host::ScreenMetrics screen;
        double width, height;
        double left, top;
    };
    for (const Case& c : std::vector<Case>{
             {"1920x1040 px at 96 dpi is 1440x780 pt", metrics(0, 0, 1920, 1040, 96, 96), 600, 400, 420, 190},
             {"second monitor starting at x=1920 px", metrics(1920, 0, 3840, 1040, 96, 96), 600, 400, 1860, 190},
             {"task bar on top", metrics(0, 40, 1920, 1080, 96, 96), 600, 400, 420, 220},
             {"120 dpi: 1152x624 pt", metrics(0, 0, 1920, 1040, 120, 120), 600, 400, 276, 112},
             {"900 pt wide in 720 pt: right-aligned", metrics(0, 0, 960, 1040, 96, 96), 900, 400, -180, 190},
             {"900 pt high in 780 pt: bottom-aligned", metrics(0, 0, 1920, 1040, 96, 96), 600, 900, 420, -120},
             {"too wide on the second monitor", metrics(1920, 0, 2880, 1040, 96, 96), 900, 400, 1260, 190},
             {"no resolution: a work area of size 0 at the origin", metrics(0, 0, 1920, 1040, 0, 0), 600, 400,
              -600, -400},
         }) {
        Screen s;
        s.app.setScreenMetrics(c.screen);
        s.app.setUsableSize(5000, 5000);  // not used while the monitor is found
        host::UserForm& f = s.page(c.width, c.height);
        shell::FitFormToScreen(s.app, f, 400, 600);
        // The fit sets the start-up position to 0 in every case.
        EXPECT_EQ(f.startUpPosition(), 0) << c.what;
        EXPECT_DOUBLE_EQ(f.left(), c.left) << c.what;
        EXPECT_DOUBLE_EQ(f.top(), c.top) << c.what;
    }
}

// When found is false, the work area and its resolution are ignored. The page is centred on the
// usable size 1000 x 700: (1000 - 600) / 2 = 200 and (700 - 400) / 2 = 150. A larger page, 1200 x
// 900, gives -100 and -100, with no clamping.
TEST_F(FormFitTest, WithoutTheMonitorCentredOnTheUsableSizeUnclamped) {
    struct Case {
        double width, height;
        double left, top;
    };
    for (const Case& c : std::vector<Case>{
             {600, 400, 200, 150},
             {1200, 900, -100, -100},  // may extend beyond the usable size
         }) {
        Screen s;
        host::ScreenMetrics m = metrics(0, 0, 1920, 1040, 96, 96);
        m.found = false;
        s.app.setScreenMetrics(m);
        s.app.setUsableSize(1000, 700);
        host::UserForm& f = s.page(c.width, c.height);
        shell::FitFormToScreen(s.app, f, 400, 600);
        EXPECT_EQ(f.startUpPosition(), 0);
        EXPECT_DOUBLE_EQ(f.left(), c.left) << c.width;
        EXPECT_DOUBLE_EQ(f.top(), c.top) << c.height;
    }
}

// ---- through the deliverable's entries ------------------------------------------------------
class FormFitEntriesTest : public ::testing::Test {
protected:
    // lib_ is constructed after app_ and user_ because members are initialised in declaration
    // order. The 600 x 400 page on a 1920 x 1040 px, 96-dpi area places at 420, 190, as in the
    // placement test.
    FormFitEntriesTest() : app_(user_), lib_(KB_DELIVERABLE) {
        wb_ = &app_.adopt(std::make_unique<mem::MemWorkbook>(app_, app_.bus(), "", "Book1"), true);
        mem::PageCatalogue pages;
        pages.add(mem::parsePageDef("form fmFit\n  width: 600\n  height: 400\n"));
        app_.setPages(std::move(pages));
        app_.setScreenMetrics(metrics(0, 0, 1920, 1040, 96, 96));
    }
    // The arguments go by reference so that the test can read what an entry writes back. A false
    // return from lib_.call fails the test, naming the entry.
    Variant call(const char* name, std::vector<Variant>& args) {
        Variant result;
        EXPECT_TRUE(lib_.call(name, args, &result)) << name;
        return result;
    }

    mem::ScriptedUser user_;
    mem::MemApplication app_;
    mem::Deliverable lib_;
    // Points at the workbook the application adopted and owns; startUp needs it.
    Object* wb_ = nullptr;
};

TEST_F(FormFitEntriesTest, EntriesFitThePageAndConvertAfterStartUp) {
    host::UserForm& f = app_.userForms().form("fmFit");
    std::vector<Variant> fit{Variant(static_cast<Object*>(&f)), Variant(std::int32_t{400}), Variant(std::int32_t{600})};
    std::vector<Variant> px{Variant(std::int32_t{96})};

    // Before start-up the entries do nothing.
    EXPECT_TRUE(call("PointsPerPixelX", px).isEmpty());
    call("FitFormToScreen", fit);
    // A start-up position of 1 shows that the fit changed nothing before start-up.
    EXPECT_EQ(f.startUpPosition(), 1);

    lib_.startUp(*wb_);
    Variant x = call("PointsPerPixelX", px);
    ASSERT_EQ(x.type(), VarType::Double);
    EXPECT_DOUBLE_EQ(x.doubleValue(), 72.0);
    EXPECT_DOUBLE_EQ(call("PointsPerPixelY", px).doubleValue(), 72.0);
    call("FitFormToScreen", fit);
    EXPECT_EQ(f.startUpPosition(), 0);
    EXPECT_DOUBLE_EQ(f.left(), 420);
    EXPECT_DOUBLE_EQ(f.top(), 190);
    // The fit's size limits are passed by reference and come back with the same values.
    EXPECT_EQ(fit[1].numberValue(), 400);  // the limits come back unchanged
    EXPECT_EQ(fit[2].numberValue(), 600);

    // A text that is not a number makes the entry return a value error instead of a result.
    std::vector<Variant> bad{Variant("many")};
    Variant err = call("PointsPerPixelX", bad);
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.errorCode(), kErrValue);

    // After release the constants and references are gone and the entries
    // do nothing again.
    lib_.release();
    EXPECT_TRUE(call("PointsPerPixelY", px).isEmpty());
}

}  // namespace
}  // namespace kb
