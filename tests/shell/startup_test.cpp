// Start-up and release: the references kept, the form-fitting constants,
// the module-level arrays with their bounds, every public variable emptied
// at release, and entries that do nothing outside the running state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "core/error.h"
#include "core/value.h"
#include "engine/engine.h"
#include "exports/entry.h"
#include "fixtures/error_of.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/forms.h"
#include "mem/session.h"
#include "mem/user.h"
#include "shell/form_fit.h"
#include "engine/drawing_publics.h"
#include "engine/publics.h"

// The engine's own start-up and release entries, compiled into this binary.
extern "C" void KbStartUp(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
// Release takes the same argument array, count and result slot as start-up, but every call here
// passes nullptr, 0 and nullptr because release needs no input and gives no result.
extern "C" void KbRelease(kb::Variant* args, std::int32_t nargs, kb::Variant* result);

namespace kb {
namespace {

using testfix::errorOf;

// One module-level array as the checks see it.
struct ArrayProbe {
    // Used as the label streamed with each failed expectation, so a failure names the array it
    // came from.
    std::string name;
    // Probes built by probe() always hold exactly one bound, that of the first dimension, so it
    // compares directly with what upper returns.
    std::vector<std::int32_t> bounds;        // expected upper bounds, per dimension
    std::function<bool()> exists;
    // Wraps the single upper bound in a vector to match bounds; on a destroyed array the call
    // itself is expected to raise SubscriptOutOfRange, which expectReleased checks.
    std::function<std::vector<std::int32_t>()> upper;
    std::function<bool()> allEmpty;          // every element 0 or ""
    std::function<void()> fill;              // writes a non-empty value everywhere
    std::function<void(std::int32_t)> at;    // reads entry i (of the first dimension)
};

// Every lambda captures the global array by reference, so each call reads the array as it is now,
// not as it was when the probe was made. T is deduced from both the array and the fill value, so
// the value must have the array's element type exactly. For example, probe("gPlanX", gPlanX, 10,
// 1.5) gives bounds {10}, and fill writes 1.5 into the 11 entries 0 through 10.
template <class T>
ArrayProbe probe(const char* name, VbArray<T>& a, std::int32_t upper, T value) {
    return ArrayProbe{
        name,
        {upper},
        [&a] { return a.exists(); },
        [&a] { return std::vector<std::int32_t>{a.upper()}; },
        [&a] {
            // The loop includes the upper bound, because these arrays index from 0 to upper
            // inclusive; T{} is 0 for the numeric arrays and "" for the string ones.
            for (std::int32_t i = 0; i <= a.upper(); ++i)
                if (!(a[i] == T{})) return false;
            return true;
        },
        [&a, value] {
            // Fills every index, including the upper bound, so a later allEmpty fails if release
            // or a new start-up keeps even one old entry.
            for (std::int32_t i = 0; i <= a.upper(); ++i) a[i] = value;
        },
        [&a](std::int32_t i) { (void)a[i]; },
    };
}

// The arrays with their bounds, as the data model lists them.
std::vector<ArrayProbe> moduleArrays() {
    // These are typed variables rather than literals so that T deduces to std::string and
    // std::int16_t and matches the element types of the name and colour arrays; a bare 7 or "x"
    // would not match.
    const std::string s = "x";
    const std::int16_t n = 7;
    // 37 probes in all; the first test asserts this count before relying on the list.
    return {
        probe("gLayerName", gLayerName, 10, s),
        probe("gLayerColour", gLayerColour, 10, n),
        probe("gLayerLinetype", gLayerLinetype, 10, s),
        probe("gLayerLineweight", gLayerLineweight, 10, s),
        probe("gDrawPoint1", gDrawPoint1, 2, 1.5),
        probe("gDrawPoint2", gDrawPoint2, 2, 1.5),
        probe("gDrawPoint3", gDrawPoint3, 2, 1.5),
        probe("gBOQRowHeights", gBOQRowHeights, 15, 1.5),
        probe("gBOQColumnWidths", gBOQColumnWidths, 15, 1.5),
        probe("gBOQGridX", gBOQGridX, 20, 1.5),
        probe("gBOQGridY", gBOQGridY, 20, 1.5),
        probe("gPlanX", gPlanX, 10, 1.5),
        probe("gPlanY", gPlanY, 10, 1.5),
        probe("gPedestalSectionX", gPedestalSectionX, 50, 1.5),
        probe("gPedestalSectionY", gPedestalSectionY, 50, 1.5),
        probe("gFootingSectionX", gFootingSectionX, 50, 1.5),
        probe("gFootingSectionY", gFootingSectionY, 50, 1.5),
        probe("gBlindingX", gBlindingX, 20, 1.5),
        probe("gBlindingY", gBlindingY, 20, 1.5),
        probe("gPlanBarTopX", gPlanBarTopX, 50, 1.5),
        probe("gPlanBarTopY", gPlanBarTopY, 50, 1.5),
        probe("gPlanBarBottomX", gPlanBarBottomX, 50, 1.5),
        probe("gPlanBarBottomY", gPlanBarBottomY, 50, 1.5),
        probe("gPlanBarLeftX", gPlanBarLeftX, 50, 1.5),
        probe("gPlanBarLeftY", gPlanBarLeftY, 50, 1.5),
        probe("gPlanBarRightX", gPlanBarRightX, 50, 1.5),
        probe("gPlanBarRightY", gPlanBarRightY, 50, 1.5),
        probe("gStarterBarSectionX", gStarterBarSectionX, 10, 1.5),
        probe("gStarterBarSectionY", gStarterBarSectionY, 10, 1.5),
        probe("gMainBarSectionX", gMainBarSectionX, 20, 1.5),
        probe("gMainBarSectionY", gMainBarSectionY, 20, 1.5),
        probe("gFootingLineX", gFootingLineX, 40, 1.5),
        probe("gFootingLineY", gFootingLineY, 40, 1.5),
        probe("gPlanDimAX", gPlanDimAX, 10, 1.5),
        probe("gPlanDimAY", gPlanDimAY, 10, 1.5),
        probe("gPlanDimBX", gPlanDimBX, 10, 1.5),
        probe("gPlanDimBY", gPlanDimBY, 10, 1.5),
    };
}

// ---- in this process: the engine's start-up and release ---------------------------------------
class StartUpTest : public ::testing::Test {
protected:
    // user_ is declared before app_, so it is already built when app_ receives it. The workbook is
    // adopted into the application, and a one-form page catalogue is installed so that
    // dirtyPublics has a real form and textbox to point the public object variables at.
    StartUpTest() : app_(user_) {
        wb_ = &app_.adopt(std::make_unique<mem::MemWorkbook>(app_, app_.bus(), "", "Book1"), true);
        mem::PageCatalogue pages;
        // Defines the form fmProbe with the textbox txtOne, which dirtyPublics looks up by these
        // names.
        pages.add(mem::parsePageDef("form fmProbe\n  width: 100\n  height: 100\n  textbox txtOne\n"));
        app_.setPages(std::move(pages));
    }
    // Releases after every test so that engine state and module arrays never carry into the next
    // test; tests that already released rely on a second release doing no harm.
    ~StartUpTest() override { KbRelease(nullptr, 0, nullptr); }

    // Passes the workbook as the single argument; a null workbook makes start-up behave as a
    // release, which the third test checks.
    void startUp(Object* wb) {
        Variant arg(wb);
        KbStartUp(&arg, 1, nullptr);
    }
    // Gives every public variable a value that is not its empty state.
    void dirtyPublics() {
        // gRefocusParent and gForm point at this form, and gControl and gTextBox both point at its
        // one textbox, so release must clear each of them separately.
        host::UserForm& f = app_.userForms().form("fmProbe");
        gMessageTitle = "Quorvane Technologies";
        for (Variant* v : {&gMessageInformation, &gMessageWarning, &gMessageCritical, &gMessageInformationOkCancel,
                           &gMessageWarningOkCancel, &gMessageCriticalOkCancel, &gMessageQuestionYesNoCancel,
                           &gMessageQuestionYesNo})
            *v = Variant(std::int32_t{64});
        gMessageText = Variant("text");
        gMessageStyle = "16";
        gMessageAnswer = 6;
        gErrorFlag = 1;
        gRefocusParent = &f;
        gRefocusControlName = "txtOne";
        gDesignCode = 3;
        gNodeCount = 51;
        gLoadCombinationCount = 251;
        gWorkbookClosing = true;
        gForm = &f;
        gControl = &f.control("txtOne");
        gTextBox = &f.control("txtOne");
        gControlValue = Variant(2.5);
        gWorksheet = nullptr;
        gSheetName = "Summary";
        gFormName = "fmMat";
        gTempText = "Support Reactions";
        gLoopIndexI = gLoopIndexJ = gLoopIndexK = 9;
    }
    // Mirrors dirtyPublics: every variable set there is checked back to 0, "", nullptr, false or
    // an empty Variant; gControlValue is checked together with the message Variants.
    void expectPublicsEmpty() {
        EXPECT_EQ(gMessageTitle, "");
        for (Variant* v : {&gMessageInformation, &gMessageWarning, &gMessageCritical, &gMessageInformationOkCancel,
                           &gMessageWarningOkCancel, &gMessageCriticalOkCancel, &gMessageQuestionYesNoCancel,
                           &gMessageQuestionYesNo, &gMessageText, &gControlValue})
            EXPECT_TRUE(v->isEmpty());
        EXPECT_EQ(gMessageStyle, "");
        EXPECT_EQ(gMessageAnswer, 0);
        EXPECT_EQ(gErrorFlag, 0);
        EXPECT_EQ(gRefocusParent, nullptr);
        EXPECT_EQ(gRefocusControlName, "");
        EXPECT_EQ(gDesignCode, 0);
        EXPECT_EQ(gNodeCount, 0);
        EXPECT_EQ(gLoadCombinationCount, 0);
        EXPECT_FALSE(gWorkbookClosing);
        EXPECT_EQ(gForm, nullptr);
        EXPECT_EQ(gControl, nullptr);
        EXPECT_EQ(gTextBox, nullptr);
        EXPECT_EQ(gWorksheet, nullptr);
        EXPECT_EQ(gSheetName, "");
        EXPECT_EQ(gFormName, "");
        EXPECT_EQ(gTempText, "");
        EXPECT_EQ(gLoopIndexI, 0);
        EXPECT_EQ(gLoopIndexJ, 0);
        EXPECT_EQ(gLoopIndexK, 0);
    }
    // how labels the failures, so the two release paths in the third test can be told apart. Once
    // released, every array must be gone: reading entry 0 and asking for the upper bound must both
    // raise SubscriptOutOfRange rather than return a value.
    void expectReleased(const char* how) {
        SCOPED_TRACE(how);
        EXPECT_FALSE(exports::started());
        EXPECT_EQ(engine::engine().app, nullptr);
        EXPECT_EQ(engine::engine().thisWorkbook, nullptr);
        EXPECT_EQ(shell::formFitConstants().monitorChoice, 0);
        EXPECT_EQ(shell::formFitConstants().verticalResolutionIndex, 0);
        EXPECT_EQ(shell::formFitConstants().horizontalResolutionIndex, 0);
        for (const ArrayProbe& a : moduleArrays()) {
            EXPECT_FALSE(a.exists()) << a.name;
            // errorOf returns the error code the lambda raised, and 0 when it raised none; the
            // first test relies on that 0.
            EXPECT_EQ(errorOf([&a] { a.at(0); }), err::SubscriptOutOfRange) << a.name;
            EXPECT_EQ(errorOf([&a] { (void)a.upper(); }), err::SubscriptOutOfRange) << a.name;
        }
        expectPublicsEmpty();
    }

    mem::ScriptedUser user_;
    mem::MemApplication app_;
    mem::MemWorkbook* wb_ = nullptr;
};

TEST_F(StartUpTest, StartUpKeepsTheHostSetsTheConstantsAndCreatesEveryArrayEmpty) {
    // Asserted rather than expected, because every later check loops over this list and a short
    // list would pass unnoticed.
    ASSERT_EQ(moduleArrays().size(), 37u);
    startUp(wb_);
    EXPECT_TRUE(exports::started());
    EXPECT_EQ(engine::engine().thisWorkbook, wb_);
    EXPECT_EQ(engine::engine().app, &app_);
    // Start-up sets the three form-fit constants to fixed non-zero values; expectReleased checks
    // that each goes back to 0.
    EXPECT_EQ(shell::formFitConstants().monitorChoice, 2);
    EXPECT_EQ(shell::formFitConstants().verticalResolutionIndex, 90);
    EXPECT_EQ(shell::formFitConstants().horizontalResolutionIndex, 88);
    for (const ArrayProbe& a : moduleArrays()) {
        ASSERT_TRUE(a.exists()) << a.name;
        EXPECT_EQ(a.upper(), a.bounds) << a.name;
        EXPECT_TRUE(a.allEmpty()) << a.name;
        // The bound itself is a valid index because bounds are inclusive: gPlanX, with bound 10,
        // reads entry 10, while entries 11 and -1 raise SubscriptOutOfRange.
        EXPECT_EQ(errorOf([&a] { a.at(a.bounds[0]); }), 0) << a.name;
        EXPECT_EQ(errorOf([&a] { a.at(a.bounds[0] + 1); }), err::SubscriptOutOfRange) << a.name;
        EXPECT_EQ(errorOf([&a] { a.at(-1); }), err::SubscriptOutOfRange) << a.name;
    }
}

// The tie records have no row bound: every recorded tie is kept, row 0 is
// the scratch row, and release takes them back to the scratch row alone.
TEST_F(StartUpTest, TieRecordsGrowAndReleaseEmptiesThem) {
    startUp(wb_);
    // Right after start-up each record holds only scratch row 0; cross-tie records take points 0
    // to 10 and lateral-tie records 0 to 25.
    for (TieRecordPoints* p : {&gCrossTieHX, &gCrossTieHY, &gCrossTieVX, &gCrossTieVY}) {
        EXPECT_EQ(p->lastRow(), 0);
        EXPECT_EQ(p->lastPoint(), 10);
    }
    for (TieRecordPoints* p : {&gLateralTieHX, &gLateralTieHY, &gLateralTieVX, &gLateralTieVY})
        EXPECT_EQ(p->lastPoint(), 25);
    // Writing row 40 grows the record so that lastRow becomes 40, and rows in between read as 0.0,
    // as row 39 shows. The point index does not grow: point 11 on a cross-tie record raises even
    // on an existing row.
    gCrossTieHX(40, 10) = 1.5;
    gLateralTieVY(33, 25) = 2.5;
    gLateralTieVLengths(33) = 3.5;
    EXPECT_EQ(gCrossTieHX.lastRow(), 40);
    EXPECT_EQ(gCrossTieHX(39, 10), 0.0);
    EXPECT_EQ(gLateralTieVLengths(33), 3.5);
    EXPECT_EQ(errorOf([] { (void)gCrossTieHX(30, 11); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([] { (void)gLateralTieVY(15, 26); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([] { (void)gLateralTieVY(-1, 1); }), err::SubscriptOutOfRange);
    // Read through a const reference, row 1 of a record that has only row 0 raises instead of
    // extending it.
    const TieRecordPoints& unwritten = gLateralTieHX;
    EXPECT_EQ(errorOf([&unwritten] { (void)unwritten(1, 1); }), err::SubscriptOutOfRange);
    // Sets the drawn-tie counters and a tie length to non-zero values so the release below can be
    // seen zeroing them.
    gCrossTieVDrawn = gLateralTieVDrawn = 33;
    gCrossTieVLength = 500;
    // Release shrinks each record back to scratch row 0, which stays readable and is zeroed.
    KbRelease(nullptr, 0, nullptr);
    EXPECT_EQ(gCrossTieHX.lastRow(), 0);
    EXPECT_EQ(gCrossTieHX(0, 10), 0.0);
    EXPECT_EQ(gLateralTieVY.lastRow(), 0);
    EXPECT_EQ(gLateralTieVLengths.lastRow(), 0);
    EXPECT_EQ(gCrossTieVDrawn, 0);
    EXPECT_EQ(gLateralTieVDrawn, 0);
    EXPECT_EQ(gCrossTieVLength, 0.0);
}

TEST_F(StartUpTest, ReleaseEmptiesEveryPublicAndDestroysTheArrays) {
    startUp(wb_);
    // Arrays are filled and publics dirtied after start-up, so only release can bring them back to
    // empty.
    for (const ArrayProbe& a : moduleArrays()) a.fill();
    dirtyPublics();
    KbRelease(nullptr, 0, nullptr);
    expectReleased("release entry");

    // Start-up again: fresh arrays, nothing kept from before.
    startUp(wb_);
    for (const ArrayProbe& a : moduleArrays()) EXPECT_TRUE(a.exists() && a.allEmpty()) << a.name;

    // Start-up without a workbook releases as the release entry does.
    for (const ArrayProbe& a : moduleArrays()) a.fill();
    dirtyPublics();
    // Start-up with a null workbook while running must leave exactly the state the release entry
    // leaves.
    startUp(nullptr);
    expectReleased("start-up without a workbook");
}

// ---- through the deliverable -----------------------------------------------------------------
const std::vector<const char*> kEntries = {"FitFormToScreen", "PointsPerPixelX", "PointsPerPixelY", "CmbLisFill",
                                           "GetLaySet",       "ChkDXFFilOpe",    "IsFileLocked"};

class StartUpEntriesTest : public ::testing::Test {
protected:
    // Loads the deliverable against the source workbook and sets up a temporary folder named with
    // the process id. It writes a minimal P1.dxf there, places the workbook's path in the same
    // folder, and marks the file as held open by the application, so a running engine reports it
    // locked.
    StartUpEntriesTest() {
        s_.openWorkbook(KB_SOURCE_DIR "/workbook");
        s_.load(KB_DELIVERABLE);
        folder_ = std::filesystem::temp_directory_path() / ("kb-startup-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "P1.dxf") << "0\nEOF\n";
        s_.workbook()->setFullPath((folder_ / "kestrabel.xlsx").string());
        s_.app().setFileHeldOpen((folder_ / "P1.dxf").string(), true);
    }
    // The folder is removed with an error_code so a failed removal cannot throw from a destructor;
    // the scripted user's check() must then come back empty.
    ~StartUpEntriesTest() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        EXPECT_EQ(s_.user().check(), "");
    }
    // A failed call is reported with the entry's name and returns a Variant that is still empty.
    Variant call(const char* name, std::vector<Variant> args) {
        Variant result;
        EXPECT_TRUE(s_.library()->call(name, args, &result)) << name;
        return result;
    }
    // Every entry of these services, called while the engine is not
    // running: none shows, loads or answers anything.
    void expectNothingHappens(const char* when) {
        SCOPED_TRACE(when);
        // The box count is taken first, so any message the entries show while stopped appears as a
        // difference at the end.
        const std::size_t boxes = s_.user().boxes().size();
        call("CmbLisFill", {});
        EXPECT_EQ(s_.app().memUserForms().loaded("fmMat"), nullptr);
        // Passed as a named vector so that anything GetLaySet wrote back would show; lay[1]
        // staying "old" proves it wrote nothing.
        std::vector<Variant> lay{Variant(std::int16_t{1}), Variant("old"), Variant(std::int16_t{42}), Variant("t"),
                                 Variant("w")};
        EXPECT_TRUE(s_.library()->call("GetLaySet", lay));
        EXPECT_EQ(s_.app().memUserForms().loaded("fmLaySet"), nullptr);
        EXPECT_EQ(lay[1].stringValue(), "old");
        EXPECT_TRUE(call("ChkDXFFilOpe", {Variant("P1")}).isEmpty());
        EXPECT_TRUE(call("IsFileLocked", {Variant((folder_ / "P1.dxf").string())}).isEmpty());
        EXPECT_TRUE(call("PointsPerPixelX", {Variant(std::int32_t{96})}).isEmpty());
        EXPECT_TRUE(call("PointsPerPixelY", {Variant(std::int32_t{96})}).isEmpty());
        EXPECT_EQ(s_.user().boxes().size(), boxes);
    }

    mem::Session s_;
    std::filesystem::path folder_;
};

// The listed services must be exported, while the start-up helper procedures must not be reachable
// as entries.
TEST_F(StartUpEntriesTest, EveryEntryIsExportedAndNoneOfTheLifetimeProcedures) {
    for (const char* name : kEntries) EXPECT_NE(s_.library()->entry(name), nullptr) << name;
    for (const char* name : {"ModuleArraysInit", "ModuleVarsRelease", "FormFitInit"})
        EXPECT_EQ(s_.library()->entry(name), nullptr) << name;
}

TEST_F(StartUpEntriesTest, EntriesDoNothingBeforeStartUpAndAfterRelease) {
    expectNothingHappens("before start-up");

    s_.startUp();
    // While running, the held-open file is reported locked, and PointsPerPixelX with 96 gives
    // 72.0; the same calls return empty once released.
    EXPECT_EQ(call("IsFileLocked", {Variant((folder_ / "P1.dxf").string())}).intValue(), kTrue);
    EXPECT_DOUBLE_EQ(call("PointsPerPixelX", {Variant(std::int32_t{96})}).doubleValue(), 72.0);

    s_.release();
    // Unloads the forms the running session left loaded, so the loaded checks that follow reflect
    // only what the entries do after release.
    s_.app().memUserForms().unloadAll(2);
    expectNothingHappens("after release");

    // Start-up without a workbook is a release too.
    s_.startUp();
    // A single empty Variant stands for no workbook; the start-up entry is called directly so that
    // this argument reaches it.
    std::vector<Variant> none{Variant()};
    s_.library()->call(kStartUpEntry, none);
    expectNothingHappens("after start-up without a workbook");
}

}  // namespace
}  // namespace kb
