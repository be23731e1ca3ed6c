// The in-memory workbook: cell rules, addresses, sheets and their events,
// ranges, closing, and the sheet-data text format.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <deque>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/convert.h"
#include "core/error.h"
#include "fixtures/error_of.h"
#include "mem/book.h"
#include "mem/controls.h"
#include "mem/sheetdata.h"

namespace kb::mem {
namespace {

using host::RangePtr;

// The application as far as a workbook uses it: flags and message boxes
// answered from a queue.
class FakeApp : public host::Application {
public:
    // Holds one message box call so a test can check its prompt, button value and title after the
    // workbook has asked.
    struct Box {
        std::string prompt;
        std::int32_t buttons;
        std::string title;
    };
    std::vector<Box> boxes;
    // The answers are consumed front first, one per message box, so a test queues exactly as many
    // answers as boxes it expects.
    std::deque<std::int32_t> answers;
    // The value displayAlerts reports; tests set it to false so that deleting a sheet or closing
    // the workbook asks nothing.
    bool alerts = true;
    // Returned by activeWorkbook and thisWorkbook, and used by activeSheet; the fixture points it
    // at its own workbook in SetUp.
    host::Workbook* active = nullptr;

    // Every call is recorded before it is answered. With no answer queued, the test is marked
    // failed and vbCancel is returned, so the caller sees a cancel rather than a missing reply.
    std::int32_t msgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) override {
        boxes.push_back({prompt, buttons, title});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected message box: " << prompt;
            return host::vbCancel;
        }
        std::int32_t a = answers.front();
        answers.pop_front();
        return a;
    }
    bool displayAlerts() const override { return alerts; }
    void setDisplayAlerts(bool on) override { alerts = on; }
    host::Workbook* activeWorkbook() override { return active; }

    // The remaining members return fixed values and their setters do nothing, since no test here
    // depends on them.
    bool screenUpdating() const override { return true; }
    void setScreenUpdating(bool) override {}
    bool enableEvents() const override { return true; }
    void setEnableEvents(bool) override {}
    bool interactive() const override { return true; }
    void setInteractive(bool) override {}
    bool displayFullScreen() const override { return false; }
    void setDisplayFullScreen(bool) override {}
    std::int32_t windowState() const override { return host::xlMaximized; }
    void setWindowState(std::int32_t) override {}
    std::int32_t cutCopyMode() const override { return 0; }
    void setCutCopyMode(std::int32_t) override {}
    std::string decimalSeparator() const override { return "."; }
    std::string defaultFilePath() const override { return ""; }
    double usableWidth() const override { return 1440; }
    double usableHeight() const override { return 780; }
    std::intptr_t hwnd() const override { return 1; }
    bool commandBarEnabled(const std::string&) const override { return true; }
    void setCommandBarEnabled(const std::string&, bool) override {}
    Variant executeExcel4Macro(const std::string&) override { return Variant(true); }
    bool hasActiveWindow() const override { return true; }
    bool displayHeadings() const override { return true; }
    void setDisplayHeadings(bool) override {}
    bool displayGridlines() const override { return true; }
    void setDisplayGridlines(bool) override {}
    host::Workbook* thisWorkbook() override { return active; }
    // Forwards to the active workbook's active sheet, or gives nullptr when no workbook has been
    // set.
    host::Sheet* activeSheet() override { return active ? active->activeSheet() : nullptr; }
    // Opening a workbook or reaching forms and dialogs raises at once, so any test that gets there
    // fails with that error.
    host::Workbook& openWorkbook(const std::string&, bool) override { raise(err::FileNotFound); }
    host::UserForms& userForms() override { raise(err::Application); }
    host::FileDialog& fileDialog(std::int32_t) override { raise(err::Application); }
    double now() const override { return 0; }
    void onTime(double, const std::string&, bool) override {}
    host::ScreenMetrics screenMetrics() const override { return {}; }
    void debugPrint(const std::string&) override {}
    bool fileHeldOpen(const std::string&) const override { return false; }
    bool openWithAssociatedProgram(const std::string&) override { return false; }
    void recordSwallowedError(const std::string&, const std::string&, std::int32_t, const std::string&) override {}
};

// A workbook with sheets "Alpha" (Sheet1), "Beta" (Sheet2), "Gamma" (Sheet3)
// and a bus that records every event raised.
struct Book : ::testing::Test {
    FakeApp app;
    EventBus bus;
    // Declared after app and bus because members are initialised in declaration order and the
    // workbook is built from both. The last argument is the file name used in the save prompt, and
    // the path argument yields the directory that path() reports.
    MemWorkbook wb{app, bus, "/data/project.xlsm", "project.xlsm"};
    // Entry names in the order they were raised, with eventArgs holding a copy of each event's
    // arguments at the same index.
    std::vector<std::string> events;
    std::vector<std::vector<Variant>> eventArgs;
    // When set, the dispatcher writes True into the second argument of Workbook_BeforeClose, which
    // the close test expects to stop the close.
    bool cancelClose = false;

    // The dispatcher is installed before the sheets are added, so anything the workbook raises
    // while it is being built is recorded too.
    void SetUp() override {
        bus.setDispatch([this](const std::string& entry, std::vector<Variant>& args) {
            events.push_back(entry);
            eventArgs.push_back(args);
            // args is taken by reference, so writing args[1] here changes what the workbook reads
            // back after the event returns.
            if (entry == "Workbook_BeforeClose" && cancelClose) args[1] = Variant(true);
            return true;
        });
        wb.addSheet("Alpha", "Sheet1");
        wb.addSheet("Beta", "Sheet2");
        wb.addSheet("Gamma", "Sheet3");
        // Makes activeWorkbook, thisWorkbook and activeSheet of the fake application resolve to
        // this workbook.
        app.active = &wb;
    }
    // The found pointer is dereferenced without a check, so a test must only name sheets that
    // exist.
    MemSheet& sheet(const char* name) { return *wb.findSheet(name); }
    void clearEvents() {
        events.clear();
        eventArgs.clear();
    }
    // A dynamic_cast to a reference throws std::bad_cast if the range is not a MemRange, so this
    // only suits ranges from this workbook.
    MemRange& mem(const RangePtr& r) { return dynamic_cast<MemRange&>(*r); }
};

using testfix::errorOf;

// ---- cells -----------------------------------------------------------------------

TEST_F(Book, AssignedValuesAreStoredAsGiven) {
    struct Case {
        const char* label;
        Variant in;
        Variant stored;
        bool prefix;
    };
    // Text is stored as given even when it looks like a number or a formula. A leading apostrophe
    // is stripped and sets the quote prefix. Empty text and Null both store Empty, and Integer and
    // Long read back as Double. For example, 0.1f widens to 0.100000001490116…, not to 0.1.
    const Case cases[] = {
        {"grouped number text", Variant("12,346"), Variant("12,346"), false},
        {"leading zeros", Variant("007"), Variant("007"), false},
        {"decimal text", Variant("0.30"), Variant("0.30"), false},
        {"formula-looking text", Variant("=A1"), Variant("=A1"), false},
        {"apostrophe", Variant("'=> see below"), Variant("=> see below"), true},
        {"apostrophe only", Variant("'"), Variant(""), true},
        {"empty text", Variant(""), Variant(), false},
        {"Empty", Variant(), Variant(), false},
        {"Null", Variant::null(), Variant(), false},
        {"True", Variant(true), Variant(true), false},
        {"False", Variant(false), Variant(false), false},
        {"Integer", Variant(std::int16_t{-12}), Variant(-12.0), false},
        {"Long", Variant(std::int32_t{100000}), Variant(100000.0), false},
        {"Single widened exactly", Variant(0.1f), Variant(static_cast<double>(0.1f)), false},
        {"Double", Variant(2.675), Variant(2.675), false},
        {"error value", Variant::error(kErrNA), Variant::error(kErrNA), false},
    };
    // Writing "previous" first means a case whose input stores Empty must really clear the cell.
    // The quote prefix of an earlier case must also be cleared.
    for (const auto& c : cases) {
        auto r = sheet("Alpha").range("B9");
        r->setValue(Variant("previous"));
        r->setValue(c.in);
        // The stored column gives the type read back, so Integer -12 must come back as Double
        // -12.0 and an error value as the same error.
        EXPECT_TRUE(r->value().identical(c.stored)) << c.label;
        EXPECT_EQ(mem(r).quotePrefix(), c.prefix) << c.label;
    }
}

TEST_F(Book, EmptyingABlockLeavesCellsOutsideIt) {
    MemSheet& s = sheet("Alpha");
    // Column 100 is CV (3*26+22), so the text goes to CV1, which lies outside the A1:O200 block
    // emptied below.
    s.cells(200, 15)->setValue(Variant(1.0));
    s.cells(1, 100)->setValue(Variant("CV1 keeps"));
    s.range("C3")->setFontBold(true);
    s.range("C3")->setValue(Variant("x"));
    // Assigning empty text to the whole block empties every value inside it but keeps formats such
    // as the bold on C3.
    s.range(s.cells(1, 1), s.cells(200, 15))->setValue(Variant(""));
    EXPECT_TRUE(s.cells(200, 15)->value().isEmpty());
    EXPECT_TRUE(s.cells(3, 3)->value().isEmpty());
    EXPECT_TRUE(s.cells(3, 3)->fontBold()) << "emptying keeps formats";
    EXPECT_EQ(s.cells(1, 100)->value().stringValue(), "CV1 keeps");
    // Emptying cells counts as a change, so the workbook is no longer saved.
    EXPECT_FALSE(wb.saved());
}

// A block read at once holds what each of its cells holds, row by row:
// cells left and right of it, in the rows between and beyond the stored
// ones, formatted-only cells and blocks wholly outside the used area.
TEST_F(Book, ABlockReadsAsItsCellsOneByOne) {
    MemSheet& s = sheet("Alpha");
    s.range("A1")->setValue(Variant(1.0));
    s.range("C2")->setValue(Variant("two"));
    s.range("E2")->setValue(Variant(true));
    s.range("B4")->setValue(Variant::error(kErrNA));
    // F4 lies right of every block except E1:F9 and A1:XFD4, which tests cells beyond a block's
    // right edge in a stored row.
    s.range("F4")->setValue(Variant(-4.5));  // right of every block below
    s.range("D5")->setFontBold(true);        // a format, no value
    s.range("D6")->setValue(Variant(6.0));
    s.range("A9")->setValue(Variant("nine"));
    // G1:H3 lies wholly outside the used area. A1:XFD4 spans all 16384 columns, so its values hold
    // 4*16384 = 65536 entries.
    for (const char* block : {"A1:E9", "B2:D6", "C2", "D3:D5", "G1:H3", "A7:E8", "A1:A9", "E1:F9", "A1:XFD4"}) {
        SCOPED_TRACE(block);
        RangePtr r = s.range(block);
        const std::vector<Variant> got = r->values();
        // values() is flat, so its size must be rows times columns; B2:D6 gives 5*3 = 15.
        ASSERT_EQ(got.size(), static_cast<std::size_t>(r->rowsCount()) * static_cast<std::size_t>(r->columnsCount()));
        std::size_t k = 0;
        // k advances along a row before moving to the next row, which is the row-major order
        // values() is expected to use.
        for (std::int32_t row = 1; row <= r->rowsCount(); ++row)
            for (std::int32_t col = 1; col <= r->columnsCount(); ++col, ++k)
                ASSERT_TRUE(got[k].identical(r->cells(row, col)->value())) << "cell " << row << "," << col;
    }
}

TEST(BookEntry, UserTypingIsReadAsTheSpreadsheetReadsAnEntry) {
    struct Case {
        const char* typed;
        Variant value;
        bool prefix;
    };
    // Grouping commas are accepted only in groups of three after the first group: 1,234,567
    // parses, but 12,34, 1234,567 and ,123 stay text. A 17-digit entry keeps 15 significant
    // digits: 12345678901234567 becomes 12345678901234500. Surrounding spaces are ignored, and
    // TRUE and false are matched in any letter case.
    const Case cases[] = {
        {"12", Variant(12.0), false},
        {"-1,234.5", Variant(-1234.5), false},
        {"1,234,567", Variant(1234567.0), false},
        {"+.5", Variant(0.5), false},
        {"5.", Variant(5.0), false},
        {"1e3", Variant(1000.0), false},
        {"-2.5E-3", Variant(-0.0025), false},
        {" 42 ", Variant(42.0), false},
        {"007", Variant(7.0), false},
        {"-0", Variant(0.0), false},
        {"12345678901234567", Variant(12345678901234500.0), false},
        {"TRUE", Variant(true), false},
        {"false", Variant(false), false},
        {"'007", Variant("007"), true},
        {"", Variant(), false},
        {"12,34", Variant("12,34"), false},
        {"1234,567", Variant("1234,567"), false},
        {",123", Variant(",123"), false},
        {"1,234.5.6", Variant("1,234.5.6"), false},
        {"1e", Variant("1e"), false},
        {"=A1", Variant("=A1"), false},
        {"12 kN", Variant("12 kN"), false},
        {"-", Variant("-"), false},
        {"TRUE!", Variant("TRUE!"), false},
    };
    for (const auto& c : cases) {
        // prefix starts true so that an entry which fails to reset it to false is caught.
        bool prefix = true;
        Variant v = parseUserEntry(c.typed, prefix);
        EXPECT_TRUE(v.identical(c.value)) << '"' << c.typed << '"';
        EXPECT_EQ(prefix, c.prefix) << '"' << c.typed << '"';
    }
}

TEST(BookDisplay, NumbersShowAsTheirFormatShowsThem) {
    struct Case {
        Variant v;
        const char* format;
        const char* shown;
    };
    // General shows at most 11 characters, so 1/3 is 0.333333333 and 123456789012 (12 digits)
    // turns to 1.23457E+11. The double for 2.675 lies slightly below 2.675, yet "0.00" shows 2.68.
    // "0" shows -2.5 as -3, half away from zero. Text and Empty pass through a number format
    // unchanged.
    const Case cases[] = {
        {Variant(12.0), "General", "12"},
        {Variant(0.1 + 0.2), "General", "0.3"},
        {Variant(1.0 / 3), "General", "0.333333333"},
        {Variant(-2.0 / 3), "General", "-0.666666667"},
        {Variant(12345678901.0), "General", "12345678901"},
        {Variant(123456789012.0), "General", "1.23457E+11"},
        {Variant(0.00001), "General", "0.00001"},
        {Variant(0.0000123456789), "General", "1.23457E-05"},
        {Variant(1e-10), "General", "1E-10"},
        {Variant(1e300), "General", "1E+300"},
        {Variant(static_cast<double>(0.1f)), "General", "0.100000001"},  // a widened Single shows its digits
        {Variant(2.675), "0.00", "2.68"},
        {Variant(-2.5), "0", "-3"},
        {Variant(1234567.891), "#,##0.00", "1,234,567.89"},
        {Variant(999.5), "#,##0", "1,000"},
        {Variant(0.25), "0.0%", "25.0%"},
        {Variant(12.5), "@", "12.5"},
        {Variant(7.0), "0.000", "7.000"},
        {Variant("12,346"), "0.00", "12,346"},
        {Variant(true), "General", "TRUE"},
        {Variant::error(kErrDiv0), "General", "#DIV/0!"},
        {Variant(), "0.00", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(displayText(c.v, c.format), c.shown) << c.format;
}

// The General text in a narrower column: the digits that fit, rounded.
TEST(GeneralText, InFewerCharactersRoundsOrTurnsScientific) {
    struct Case {
        double x;
        int width;
        const char* shown;
    } cases[] = {
        {197.3333333, 11, "197.3333333"}, {197.3333333, 6, "197.33"}, {197.3333333, 3, "197"},
        {197.3333333, 2, ""},             {199.96, 5, "200"},        {-2.5, 2, "-3"},
        {123456789, 9, "123456789"},      {123456789, 8, "1.23E+08"}, {123456789, 5, "1E+08"},
        {123456789, 4, ""},               {1e300, 6, "1E+300"},      {1e300, 5, ""},
        {0.000123456, 8, "0.000123"},     {0.0000123456789, 8, "1.23E-05"}, {0, 1, "0"},
        {0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " in " + std::to_string(c.width));
        EXPECT_EQ(generalText(c.x, c.width), c.shown);
    }
    // Called without a width, generalText gives the same as with kGeneralWidth.
    EXPECT_EQ(generalText(2.0 / 3, kGeneralWidth), generalText(2.0 / 3));
}

TEST_F(Book, TextAppliesTheCellsNumberFormat) {
    auto r = sheet("Alpha").range("D4");
    r->setValue(Variant(0.65));
    r->setNumberFormat("0.000");
    // text() applies the cell's own format, so 0.65 under "0.000" shows three decimals.
    EXPECT_EQ(r->text(), "0.650");
    EXPECT_EQ(r->numberFormat(), "0.000");
}

// ---- addresses ---------------------------------------------------------------------

TEST(BookAddress, ReferencesParseAndFormat) {
    struct Case {
        const char* in;
        const char* absolute;
        size_t areas;
    };
    // Output is absolute and upper case, and reversed corners are put in order, so B$2:a1 becomes
    // $A$1:$B$2. A range of one cell collapses to that cell, and each comma-separated part counts
    // as one area.
    const Case cases[] = {
        {"A1", "$A$1", 1},
        {"$b$7", "$B$7", 1},
        {"B$2:a1", "$A$1:$B$2", 1},
        {"A1:A1", "$A$1", 1},
        {"B2,B7,B14", "$B$2,$B$7,$B$14", 3},
        {"A1:Q20,C3", "$A$1:$Q$20,$C$3", 2},
        {"A:I", "$A:$I", 1},
        {"$C:$C", "$C:$C", 1},
        {"3:5", "$3:$5", 1},
        {"XFD1048576", "$XFD$1048576", 1},
        {"1:1048576", "$1:$1048576", 1},
    };
    for (const auto& c : cases) {
        auto a = parseAddress(c.in);
        EXPECT_EQ(a.size(), c.areas) << c.in;
        EXPECT_EQ(formatAddress(a), c.absolute) << c.in;
    }
    auto whole = parseAddress("A:I")[0];
    EXPECT_EQ(whole.bottom, host::kMaxRows);
    // XFD is 24*676 + 6*26 + 4 = 16384, the last column, and AA is 1*26 + 1 = 27.
    EXPECT_EQ(columnLetters(16384), "XFD");
    EXPECT_EQ(columnNumber("aa"), 27);
}

TEST(BookAddress, BadReferencesRaise1004) {
    // Each of these must raise 1004: surrounding spaces, a leading zero in the row, column XFE
    // (16385), row 1048577, a sheet prefix, R1C1 style, a four-letter column, and dangling colons
    // or commas.
    for (const char* bad : {"", "A", "1", "A0", "XFE1", "A1048577", "A01", "A1:C", "A:3", "A1,", ",A1", "A1 ",
                            " A1", "A1::B2", "A1:B2:C3", "R1C1", "A-1", "$$A1", "Sheet1!A1", "ABCD1"}) {
        try {
            parseAddress(bad);
            // ADD_FAILURE records the failure but lets the loop go on to the remaining references.
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const HostError& e) {
            EXPECT_EQ(e.number(), 1004) << bad;
            EXPECT_EQ(e.description(), "Method 'Range' of object '_Worksheet' failed") << bad;
        }
    }
}

TEST_F(Book, UnionsFormatEveryArea) {
    MemSheet& s = sheet("Alpha");
    // Formatting a union formats each of its areas only, so B8 between B7 and B14 stays plain.
    s.range("B2,B7,B14")->setFontUnderline(true);
    EXPECT_TRUE(s.range("B7")->fontUnderline());
    EXPECT_TRUE(s.range("B14")->fontUnderline());
    EXPECT_FALSE(s.range("B8")->fontUnderline());
    s.range("A1")->setFontColor(RGB(0, 0, 255));
    // RGB(0,0,255) reads back as 16711680 = 255*65536, so blue sits in the third byte.
    EXPECT_EQ(s.range("A1")->fontColor(), 16711680);
}

// ---- sheets ------------------------------------------------------------------------

TEST_F(Book, HidingTheActiveSheetActivatesItsNeighbourOnce) {
    sheet("Beta").activate();
    clearEvents();
    // Beta is active, so hiding it moves activation to its right neighbour Gamma. Only Gamma's
    // events are raised, and Beta raises none.
    sheet("Beta").setVisible(host::xlSheetHidden);
    EXPECT_EQ(wb.activeSheet(), &sheet("Gamma"));
    EXPECT_EQ(events, (std::vector<std::string>{"Sheet3_Worksheet_Activate", "Workbook_SheetActivate"}));
    // The second argument of Workbook_SheetActivate is the newly active sheet.
    EXPECT_EQ(eventArgs[1][1].objectValue(), static_cast<Object*>(&sheet("Gamma")));

    // The rightmost sheet falls back to its left.
    clearEvents();
    // Beta is already hidden, so falling back left from Gamma skips it and lands on Alpha.
    sheet("Gamma").setVisible(host::xlSheetHidden);
    EXPECT_EQ(wb.activeSheet(), &sheet("Alpha"));
    EXPECT_EQ(events, (std::vector<std::string>{"Sheet1_Worksheet_Activate", "Workbook_SheetActivate"}));

    // Hiding a sheet that is not active raises nothing.
    sheet("Gamma").setVisible(host::xlSheetVisible);
    clearEvents();
    sheet("Gamma").setVisible(host::xlSheetHidden);
    EXPECT_TRUE(events.empty());
}

TEST_F(Book, TheLastVisibleSheetCannotBeHidden) {
    sheet("Beta").setVisible(host::xlSheetHidden);
    sheet("Gamma").setVisible(host::xlSheetVeryHidden);
    // With Beta hidden and Gamma very hidden, Alpha is the only visible sheet, so hiding it raises
    // 1004 and leaves it visible.
    EXPECT_EQ(errorOf([&] { sheet("Alpha").setVisible(host::xlSheetHidden); }), 1004);
    EXPECT_EQ(sheet("Alpha").visible(), host::xlSheetVisible);
    // A hidden sheet can neither be activated nor selected.
    EXPECT_EQ(errorOf([&] { sheet("Beta").activate(); }), 1004);
    EXPECT_EQ(errorOf([&] { sheet("Beta").select(); }), 1004);
    EXPECT_EQ(errorOf([&] { wb.selectSheets({"Alpha", "Beta"}); }), 1004);
    // A visibility value outside the known constants is refused with the same error.
    EXPECT_EQ(errorOf([&] { sheet("Beta").setVisible(5); }), 1004);
}

TEST_F(Book, ActivationRaisesBothEventsOnlyOnChange) {
    sheet("Gamma").activate();
    // Activating the sheet that is already active raises nothing, so only one pair of events is
    // recorded.
    sheet("Gamma").activate();
    EXPECT_EQ(events, (std::vector<std::string>{"Sheet3_Worksheet_Activate", "Workbook_SheetActivate"}));
    // The sheet's own event gets the sheet as its first argument, and the workbook event gets the
    // workbook first, as its second argument is the sheet.
    EXPECT_EQ(eventArgs[0][0].objectValue(), static_cast<Object*>(&sheet("Gamma")));
    EXPECT_EQ(eventArgs[1][0].objectValue(), static_cast<Object*>(&wb));
}

TEST_F(Book, SheetEventsReenterTheWorkbook) {
    // A handler that activates another sheet runs to its end inside the first
    // activation; the workbook ends on the sheet the handler chose.
    bus.setDispatch([this](const std::string& entry, std::vector<Variant>&) {
        events.push_back(entry);
        if (entry == "Sheet2_Worksheet_Activate") sheet("Gamma").activate();
        return true;
    });
    sheet("Beta").activate();
    EXPECT_EQ(wb.activeSheet(), &sheet("Gamma"));
    // Gamma's pair runs inside Beta's activation, and then Beta's own Workbook_SheetActivate still
    // follows. The workbook event is therefore raised twice, last for a sheet that is no longer
    // active.
    EXPECT_EQ(events, (std::vector<std::string>{"Sheet2_Worksheet_Activate", "Sheet3_Worksheet_Activate",
                                                "Workbook_SheetActivate", "Workbook_SheetActivate"}));
}

TEST_F(Book, LookupsIgnoreCaseAndMissingSheetsRaise9) {
    EXPECT_EQ(&wb.sheet("BETA"), &sheet("Beta"));
    // Indexes are 1-based in tab order, so 3 is Gamma, while 0 and 4 raise 9.
    EXPECT_EQ(&wb.sheet(3), &sheet("Gamma"));
    EXPECT_EQ(errorOf([&] { wb.sheet("Delta"); }), 9);
    EXPECT_EQ(errorOf([&] { wb.sheet(0); }), 9);
    EXPECT_EQ(errorOf([&] { wb.sheet(4); }), 9);

    MemSheet& s = sheet("Alpha");
    s.addShape("picLogo", ShapeKind::Picture);
    // The control is built with its kind, name, owning sheet and the sheet's control target, and
    // addControl takes ownership through the unique_ptr.
    s.addControl(std::make_unique<MemControl>(ControlKind::TextBox, "txtSheNum", s, s.controlTarget()));
    EXPECT_EQ(s.shape("PICLOGO").name(), "picLogo");
    EXPECT_EQ(s.control("txtshenum").name(), "txtSheNum");
    // Missing controls and shapes raise 1004, unlike missing sheets, which raise 9.
    EXPECT_EQ(errorOf([&] { s.control("txtMissing"); }), 1004);
    EXPECT_EQ(errorOf([&] { s.shape("picMissing"); }), 1004);
}

TEST_F(Book, SheetNamesMustBeValidAndUnique) {
    // Each of these is refused: empty, another sheet's name in other letter case, names holding /
    // ? [ ], a name wrapped in apostrophes, "history", and a 32-character name.
    for (const char* bad : {"", "beta", "A/B", "Why?", "[x]", "'quoted'", "history",
                            "a name that is longer than 31 ch"}) {
        EXPECT_EQ(errorOf([&] { sheet("Alpha").setName(bad); }), 1004) << bad;
    }
    // A sheet may take its own name in other letter case, since only other sheets' names count as
    // duplicates.
    sheet("Alpha").setName("ALPHA");
    EXPECT_EQ(sheet("alpha").name(), "ALPHA");
}

TEST_F(Book, CopyingASheetCarriesItsContentUnderANewName) {
    MemSheet& m = sheet("Alpha");
    m.range("B2")->setValue(Variant("Title"));
    m.range("B2")->setFontBold(true);
    m.range("B2:D2")->merge();
    m.columns(3)->setColumnWidth(20);
    m.pageSetup().setOrientation(2);
    m.addShape("picLogo", ShapeKind::Picture).setPicturePath("logo.png");
    auto& box = m.addControl(std::make_unique<MemControl>(ControlKind::TextBox, "txtSheNum", m, m.controlTarget()));
    box.setInitialValue(Variant("1"));
    clearEvents();

    // Placed after Gamma, the copy gets index 4 and the next free code name, Sheet4. It becomes
    // active and raises its activation events.
    auto& copy = dynamic_cast<MemSheet&>(m.copyAfter(sheet("Gamma")));
    EXPECT_EQ(copy.name(), "Alpha (2)");
    EXPECT_EQ(copy.index(), 4);
    EXPECT_EQ(wb.activeSheet(), &copy);
    EXPECT_EQ(copy.codeName(), "Sheet4");
    EXPECT_EQ(events, (std::vector<std::string>{"Sheet4_Worksheet_Activate", "Workbook_SheetActivate"}));
    // Content compares equal, and formats, widths, page setup, shapes and controls come along. The
    // copied control's parent and target prefix point at the copy, not the master.
    EXPECT_TRUE(copy.content() == m.content());
    EXPECT_TRUE(copy.range("B2")->fontBold());
    EXPECT_EQ(copy.columns(3)->columnWidth(), 20);
    EXPECT_EQ(copy.pageSetup().orientation(), 2);
    EXPECT_EQ(copy.shape("picLogo").picturePath(), "logo.png");
    auto& copied = dynamic_cast<MemControl&>(copy.control("txtSheNum"));
    EXPECT_EQ(copied.text(), "1");
    EXPECT_EQ(&copied.parent(), static_cast<Object*>(&copy));
    EXPECT_EQ(copied.target().prefix, "Sheet4");

    // The copy is independent of its master.
    copy.range("B2")->setValue(Variant("Changed"));
    EXPECT_EQ(m.range("B2")->value().stringValue(), "Title");

    // The copy before Alpha becomes the first sheet. Copying "Alpha (2)" gives "Alpha (4)", so the
    // counter continues from the base name instead of appending a second suffix.
    EXPECT_EQ(m.copyBefore(sheet("Alpha")).name(), "Alpha (3)");
    EXPECT_EQ(copy.copyAfter(copy).name(), "Alpha (4)");
    EXPECT_EQ(wb.sheet(1).name(), "Alpha (3)");
}

TEST_F(Book, ACopyOfAHiddenMasterStaysHidden) {
    sheet("Beta").setVisible(host::xlSheetHidden);
    clearEvents();
    // Copying a hidden master keeps the copy hidden, leaves Alpha active and raises no events.
    auto& copy = sheet("Beta").copyAfter(sheet("Gamma"));
    EXPECT_EQ(copy.visible(), host::xlSheetHidden);
    EXPECT_EQ(wb.activeSheet(), &sheet("Alpha"));
    EXPECT_TRUE(events.empty());
}

TEST_F(Book, DeletingAsksFirstAndLeavesADeadSheet) {
    sheet("Beta").activate();
    // This range is taken before deletion so the test can check that it stops working once its
    // sheet is gone.
    RangePtr cell = sheet("Beta").range("A1");
    // The first attempt is answered Cancel and must leave all three sheets in place.
    app.answers = {host::vbCancel};
    sheet("Beta").remove();
    EXPECT_EQ(wb.sheetCount(), 3);
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].prompt, kDeleteSheetQuestion);
    EXPECT_EQ(app.boxes[0].buttons, 1 + 48);

    app.answers = {host::vbOK};
    clearEvents();
    // The reference is kept because after removal sheet("Beta") would dereference a null pointer.
    MemSheet& beta = sheet("Beta");
    beta.remove();
    EXPECT_EQ(wb.sheetCount(), 2);
    EXPECT_EQ(wb.activeSheet(), &sheet("Gamma"));
    EXPECT_EQ(events, (std::vector<std::string>{"Sheet3_Worksheet_Activate", "Workbook_SheetActivate"}));
    // Both the deleted sheet and a range taken from it raise 424 on any use, whether reading or
    // writing.
    EXPECT_EQ(errorOf([&] { beta.name(); }), 424);
    EXPECT_EQ(errorOf([&] { cell->value(); }), 424);
    EXPECT_EQ(errorOf([&] { cell->setValue(Variant(1.0)); }), 424);

    // With alerts off nothing is asked.
    app.alerts = false;
    sheet("Alpha").remove();
    EXPECT_EQ(app.boxes.size(), 2u);
    // Gamma is now the only sheet, and removing it raises 1004.
    EXPECT_EQ(errorOf([&] { sheet("Gamma").remove(); }), 1004) << "the last sheet stays";
}

// ---- ranges ------------------------------------------------------------------------

TEST_F(Book, EndUpStopsAtTheLastFilledCellOrRowOne) {
    MemSheet& s = sheet("Alpha");
    // On an empty column, end(xlUp) from the bottom row stops at row 1.
    EXPECT_EQ(s.cells(host::kMaxRows, 3)->end(host::xlUp)->row(), 1);
    for (int r : {3, 4, 5, 10}) s.cells(r, 3)->setValue(Variant(1.0 * r));
    s.cells(20, 4)->setValue(Variant("other column"));
    // Column C holds rows 3, 4, 5 and 10. From the bottom the search stops at 10, and D20 in
    // another column is ignored. From 10, across the gap to 5. From 5, along the run to 3. From 3,
    // with nothing above, to 1. Down from 3 ends the run at 5.
    EXPECT_EQ(s.cells(host::kMaxRows, 3)->end(host::xlUp)->row(), 10);
    EXPECT_EQ(s.cells(10, 3)->end(host::xlUp)->row(), 5) << "from a filled cell over a gap";
    EXPECT_EQ(s.cells(5, 3)->end(host::xlUp)->row(), 3) << "along a run";
    EXPECT_EQ(s.cells(3, 3)->end(host::xlUp)->row(), 1);
    EXPECT_EQ(s.cells(3, 3)->end(host::xlDown)->row(), 5);
    // From A10, going right stops at the first filled cell, C10.
    EXPECT_EQ(s.cells(10, 1)->end(host::xlToRight)->column(), 3);
}

TEST_F(Book, FindPreviousGivesTheLastCellOfTheLastUsedRow) {
    MemSheet& s = sheet("Alpha");
    // Searching backwards by rows from A1 wraps around to the end, so the first hit is the last
    // cell of the last used row.
    auto find = [&] {
        return s.range("A:I")->find("*", s.range("A1"), host::xlFormulas, host::xlPart, host::xlByRows,
                                    host::xlPrevious);
    };
    EXPECT_EQ(find(), nullptr);
    s.range("A1")->setValue(Variant("head"));
    s.range("I3")->setValue(Variant(1.0));
    s.range("B5")->setValue(Variant(2.0));
    s.range("C5")->setValue(Variant(false));
    s.range("J9")->setValue(Variant("outside A:I"));
    s.range("A7")->setFontBold(true);  // a format alone is no content
    auto hit = find();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->address(), "$C$5");
    // With no starting cell, the search begins after the range's first cell and finds the cell
    // whose whole value is "2".
    auto next = s.range("A:I")->find("2", nullptr, host::xlValues, host::xlWhole, host::xlByRows, host::xlNext);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->address(), "$B$5");
}

TEST_F(Book, NewSheetsTakeTheLeastCodeNameNoSheetEverHad) {
    // Alerts are off so the removals below ask nothing, since no answers are queued.
    app.alerts = false;
    // Sheet1 to Sheet3 are the fixture's.
    EXPECT_EQ(wb.addSheet("Four").codeName(), "Sheet4");
    sheet("Four").remove();
    sheet("Beta").remove();
    // Sheet2 and Sheet4 are both free again, yet Sheet5 is given, because a code name that was
    // ever used is never reused.
    EXPECT_EQ(wb.addSheet("Five").codeName(), "Sheet5") << "a deleted sheet's code name is not given again";
    wb.addSheet("Six", "sHEET6");
    wb.addSheet("Odd", "Sheet08");
    wb.addSheet("Bare", "Sheet");
    wb.addSheet("Mixed", "Sheet9x");
    // sHEET6 blocks Sheet6 regardless of letter case. Sheet08, Sheet and Sheet9x claim no number,
    // so 7, 8 and 9 are still given.
    EXPECT_EQ(wb.addSheet("Seven").codeName(), "Sheet7") << "letter case aside";
    EXPECT_EQ(wb.addSheet("Eight").codeName(), "Sheet8") << "Sheet08 is not Sheet8";
    EXPECT_EQ(wb.addSheet("Nine").codeName(), "Sheet9");
    // A copy takes a code name the same way, here the next after Sheet9.
    EXPECT_EQ(sheet("Alpha").copyAfter(sheet("Nine")).codeName(), "Sheet10");
}

TEST_F(Book, FindStartsAfterTheGivenCellAndWrapsAround) {
    MemSheet& s = sheet("Alpha");
    s.range("A1")->setValue(Variant("head"));
    s.range("I3")->setValue(Variant(1.0));
    s.range("B5")->setValue(Variant(2.0));
    s.range("C5")->setValue(Variant("x2"));
    s.range("J9")->setValue(Variant("outside A:I"));
    struct Case {
        const char* what;
        // A null starting cell means the search begins after the range's first cell, A1.
        const char* after;  // nullptr: the range's first cell
        std::int32_t lookAt, order, direction;
        const char* found;  // nullptr: nothing found
    };
    // The starting cell is searched last, after wrapping. By rows the order is A1, I3, B5, C5. By
    // columns it is A1, B5, C5, I3, since columns run A, B, C, I. So after C5 by rows wraps to A1,
    // and previous from A1 by columns gives I3. "2" matched whole skips "x2" and wraps back to B5.
    // In "h?ad", ? stands for one character.
    const Case cases[] = {
        {"*", "B5", host::xlPart, host::xlByRows, host::xlNext, "$C$5"},
        {"*", "C5", host::xlPart, host::xlByRows, host::xlNext, "$A$1"},
        {"*", "B5", host::xlPart, host::xlByRows, host::xlPrevious, "$I$3"},
        {"*", "A1", host::xlPart, host::xlByRows, host::xlPrevious, "$C$5"},
        {"*", "A1", host::xlPart, host::xlByColumns, host::xlNext, "$B$5"},
        {"*", "A1", host::xlPart, host::xlByColumns, host::xlPrevious, "$I$3"},
        {"*", "C5", host::xlPart, host::xlByColumns, host::xlNext, "$I$3"},
        {"**", "I3", host::xlWhole, host::xlByRows, host::xlNext, "$B$5"},
        {"2", nullptr, host::xlPart, host::xlByRows, host::xlNext, "$B$5"},
        {"2", "B5", host::xlPart, host::xlByRows, host::xlNext, "$C$5"},
        {"2", "C5", host::xlPart, host::xlByRows, host::xlNext, "$B$5"},
        {"2", "B5", host::xlWhole, host::xlByRows, host::xlNext, "$B$5"},
        {"h?ad", nullptr, host::xlWhole, host::xlByRows, host::xlPrevious, "$A$1"},
        {"none", nullptr, host::xlPart, host::xlByRows, host::xlNext, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " after " + (c.after ? c.after : "-"));
        auto hit = s.range("A:I")->find(c.what, c.after ? s.range(c.after) : nullptr, host::xlValues, c.lookAt,
                                        c.order, c.direction);
        if (c.found == nullptr) {
            EXPECT_EQ(hit, nullptr);
            continue;
        }
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->address(), c.found);
    }
    // A starting cell of another sheet fails, but only when something is
    // found.
    EXPECT_EQ(s.range("A:I")->find("none", sheet("Beta").range("A1"), host::xlValues, host::xlPart, host::xlByRows,
                                   host::xlNext),
              nullptr);
    EXPECT_THROW(s.range("A:I")->find("*", sheet("Beta").range("A1"), host::xlValues, host::xlPart, host::xlByRows,
                                      host::xlNext),
                 HostError);
}

TEST_F(Book, DeletingARowShiftsEverythingBelowUp) {
    MemSheet& s = sheet("Alpha");
    s.range("A2")->setValue(Variant("gone"));
    s.range("A3")->setValue(Variant("stays"));
    s.range("A3")->setFontBold(true);
    s.range("B4")->setInteriorColor(RGB(255, 255, 0));
    s.range("B4:C4")->merge();
    s.rows(4)->setRowHeight(30);
    s.range("A1")->setValue(Variant("above"));
    // Rows below row 2 move up by one with their values, formats, merges and heights, so old row 4
    // becomes row 3.
    s.rows(2)->deleteRows();
    EXPECT_EQ(s.range("A1")->value().stringValue(), "above");
    EXPECT_EQ(s.range("A2")->value().stringValue(), "stays");
    EXPECT_TRUE(s.range("A2")->fontBold());
    // Old row 4 held nothing in column A, so A3 is now empty and not bold. Row 4 takes the default
    // height because old row 5 had none set.
    EXPECT_TRUE(s.range("A3")->value().isEmpty());
    EXPECT_FALSE(s.range("A3")->fontBold());
    EXPECT_EQ(s.range("B3")->interiorColor(), RGB(255, 255, 0));
    EXPECT_TRUE(mem(s.range("C3")).mergeCells());
    EXPECT_EQ(s.rows(3)->rowHeight(), 30);
    EXPECT_EQ(s.rows(4)->rowHeight(), kDefaultRowHeight);
}

TEST_F(Book, SelectingOnTheActiveSheetRaisesSelectionChange) {
    MemSheet& s = sheet("Alpha");
    s.cells(2, 1)->select();
    // Selecting the same cell again raises nothing, so only one SelectionChange is recorded.
    s.cells(2, 1)->select();
    ASSERT_EQ(events, (std::vector<std::string>{"Sheet1_Worksheet_SelectionChange"}));
    // The event's second argument is the selected range.
    auto* target = dynamic_cast<MemRange*>(eventArgs[0][1].objectValue());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->address(), "$A$2");
    EXPECT_EQ(s.activeCell()->address(), "$A$2");
    // Selecting on another sheet fails; activating a cell there activates it.
    EXPECT_EQ(errorOf([&] { sheet("Beta").range("B2")->select(); }), 1004);
    clearEvents();
    // Activating a cell on another sheet first activates that sheet with its two events, then
    // raises that sheet's SelectionChange.
    sheet("Beta").range("B2")->activate();
    EXPECT_EQ(wb.activeSheet(), &sheet("Beta"));
    EXPECT_EQ(events, (std::vector<std::string>{"Sheet2_Worksheet_Activate", "Workbook_SheetActivate",
                                                "Sheet2_Worksheet_SelectionChange"}));
    EXPECT_EQ(sheet("Beta").activeCell()->address(), "$B$2");
}

TEST_F(Book, PictureFillChecksTheFile) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test runs on one machine from sharing files.
    fs::path dir = fs::temp_directory_path() / ("book_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // logo.png gets content the test expects to be accepted as a picture, and notes.png gets plain
    // text expected to be refused.
    std::ofstream(dir / "logo.png", std::ios::binary) << "\x89PNG\r\n\x1a\n....";
    std::ofstream(dir / "notes.png", std::ios::binary) << "not a picture";
    MemShape& pic = sheet("Alpha").addShape("picLogo", ShapeKind::Picture);
    pic.fillUserPicture((dir / "logo.png").string());
    EXPECT_EQ(pic.picturePath(), (dir / "logo.png").string());
    for (const char* bad : {"notes.png", "missing.png"})
        EXPECT_NE(errorOf([&] { pic.fillUserPicture((dir / bad).string()); }), 0) << bad;
    // A refused file or a missing one raises an error and leaves the last accepted path in place.
    EXPECT_EQ(pic.picturePath(), (dir / "logo.png").string());
    // The EXPECTs above do not abort the test, so this cleanup still runs when one of them fails.
    fs::remove_all(dir);
}

// ---- workbook ----------------------------------------------------------------------

TEST_F(Book, CloseRunsBeforeCloseThenDeactivateThenTheSaveQuestion) {
    // Changing a cell makes the workbook unsaved, so closing it leads to the save question.
    sheet("Alpha").range("A1")->setValue(Variant(1.0));
    int saves = 0, closes = 0;
    wb.setSaver([&](MemWorkbook&) { ++saves; });
    wb.onClosed([&](MemWorkbook&) { ++closes; });

    cancelClose = true;
    // With the close cancelled in Workbook_BeforeClose, nothing follows: no Deactivate, no
    // question, and the workbook stays open.
    wb.close();
    EXPECT_EQ(events, (std::vector<std::string>{"Workbook_BeforeClose"}));
    EXPECT_TRUE(app.boxes.empty());
    EXPECT_FALSE(wb.closed());

    cancelClose = false;
    clearEvents();
    app.answers = {host::vbCancel};
    wb.close();
    // Deactivate is raised because this workbook is the application's active one, and the question
    // comes only after that event.
    EXPECT_EQ(events, (std::vector<std::string>{"Workbook_BeforeClose", "Workbook_Deactivate"}));
    ASSERT_EQ(app.boxes.size(), 1u);
    // The prompt names the file name given to the workbook, not its full path.
    EXPECT_EQ(app.boxes[0].prompt, "Do you want to save the changes you made to 'project.xlsm'?");
    EXPECT_EQ(app.boxes[0].buttons, 3 + 48);
    EXPECT_EQ(app.boxes[0].title, kHostAlertTitle);
    EXPECT_FALSE(wb.closed());
    EXPECT_EQ(saves, 0);

    // Yes runs the saver once, closes the workbook, calls the closed callback and marks the
    // workbook saved.
    app.answers = {host::vbYes};
    wb.close();
    EXPECT_TRUE(wb.closed());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(wb.saved());
}

TEST_F(Book, CloseWithoutAlertsDiscardsAndAskedSavesWithoutAsking) {
    int saves = 0;
    wb.setSaver([&](MemWorkbook&) { ++saves; });
    wb.markChanged();
    app.alerts = false;
    // With alerts off, an unsaved workbook closes without a question, and its changes are
    // discarded without saving.
    wb.close();
    EXPECT_TRUE(wb.closed());
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(app.boxes.empty());

    MemWorkbook other(app, bus, "", "Book2");
    other.addSheet("Sheet1");
    other.markChanged();
    app.alerts = true;
    clearEvents();
    // close(true) saves without asking. With no saver set it still ends saved, and only
    // BeforeClose is raised because this workbook is not the application's active one.
    other.close(true);
    EXPECT_EQ(saves, 0) << "the other workbook has no saver";
    EXPECT_TRUE(other.saved());
    EXPECT_EQ(events, (std::vector<std::string>{"Workbook_BeforeClose"})) << "not the active workbook";
    EXPECT_TRUE(app.boxes.empty());
    EXPECT_EQ(other.path(), "");
    // path() gives the directory part of the full name, and an empty full name gives an empty
    // path.
    EXPECT_EQ(wb.path(), "/data");
}

TEST_F(Book, ExportTakesTheSelectedGroupInTabOrder) {
    std::vector<std::string> exported;
    wb.setExporter([&](MemWorkbook&, const ExportRequest& r) {
        for (auto* s : r.sheets) exported.push_back(s->name());
    });
    // Gamma is named first and becomes the active sheet of the selected group.
    wb.selectSheets({"Gamma", "Alpha"});
    EXPECT_EQ(wb.activeSheet(), &sheet("Gamma"));
    wb.exportAsFixedFormat(*wb.activeSheet(), "/tmp/out.pdf");
    // Exporting the active sheet of a group exports the whole group in tab order, not in the order
    // it was selected.
    EXPECT_EQ(exported, (std::vector<std::string>{"Alpha", "Gamma"}));
    ASSERT_NE(wb.lastExport(), nullptr);
    EXPECT_EQ(wb.lastExport()->fileName, "/tmp/out.pdf");

    // Beta is not in the selected group, so it is exported alone.
    wb.exportAsFixedFormat(sheet("Beta"), "/tmp/one.pdf");
    ASSERT_EQ(wb.lastExport()->sheets.size(), 1u);
    EXPECT_EQ(wb.lastExport()->sheets[0], &sheet("Beta"));
}

TEST_F(Book, AnExportRecordsItsArgumentsAndEachSheetAsItStood) {
    sheet("Beta").pageSetup().setOrientation(2);
    sheet("Beta").pageSetup().setPrintArea("A1:C3");
    host::FixedFormatOptions o;
    o.ignorePrintAreas = true;
    wb.exportAsFixedFormat(sheet("Beta"), "/tmp/b.pdf", o);
    // This change comes after the export, so the recorded state must still show orientation 2.
    sheet("Beta").pageSetup().setOrientation(1);
    const ExportRequest& r = *wb.lastExport();
    EXPECT_TRUE(r.options.ignorePrintAreas);
    EXPECT_FALSE(r.options.openAfterPublish);
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_EQ(r.states[0].name, "Beta");
    EXPECT_EQ(r.states[0].visible, host::xlSheetVisible);
    EXPECT_EQ(r.states[0].page.orientation, 2);
    // The print area is recorded in absolute form, as formatAddress writes it.
    EXPECT_EQ(r.states[0].page.printArea, "$A$1:$C$3");
    // What the exporter raises reaches the caller.
    wb.setExporter([](MemWorkbook&, const ExportRequest&) { raise(err::Application, "", "Cannot write"); });
    // The exporter's error is not swallowed but reaches the caller.
    EXPECT_THROW(wb.exportAsFixedFormat(sheet("Beta"), "/tmp/b.pdf"), HostError);
}

// ---- sheet data ----------------------------------------------------------------------

TEST_F(Book, SheetDataRoundTripsExactly) {
    MemSheet& s = sheet("Alpha");
    // The text holds a quote, CR LF, a tab and a backslash, which the format must escape and
    // restore.
    s.range("A1")->setValue(Variant("Title \"quoted\"\r\nsecond line\ttab \\ back"));
    s.range("A1")->setFontBold(true);
    s.range("A1")->setFontSize(14);
    s.range("A2")->setValue(Variant(std::string("odd bytes \x01 \xff \xc3\xa9 \xe2\x80\x93 end")));
    // 0.1+0.2 is not exactly 0.3, so the round trip only matches if every digit of the double is
    // written.
    s.range("B2")->setValue(Variant(0.1 + 0.2));
    s.range("B2")->setNumberFormat("#,##0.00");
    s.range("B3")->setValue(Variant(-1e-300));
    s.range("B4")->setValue(Variant(true));
    s.range("B5")->setValue(Variant::error(kErrNA));
    s.range("B6")->setValue(Variant("'=> note"));
    s.range("C7")->setInteriorColor(RGB(255, 255, 0));
    s.range("C7")->setFontColor(RGB(255, 0, 0));
    s.range("C7")->setBorders(true);
    s.range("C7")->setHorizontalAlignment(host::xlHAlignCenter);
    s.range("C7")->setWrapText(true);
    s.range("C7")->setFontName("Arial Narrow");
    s.range("C7")->setFontItalic(true);
    s.range("C7")->setFontUnderline(true);
    s.range("D1:F1")->merge();
    s.columns(2)->setColumnWidth(12.5);
    s.rows(3)->setRowHeight(20.25);
    // False for zoom and fit-to-pages-tall are part of the page settings compared after reading.
    s.pageSetup().setZoom(Variant(false));
    s.pageSetup().setFitToPagesTall(Variant(false));
    s.pageSetup().setOrientation(2);
    s.pageSetup().setPaperSize(8);
    s.pageSetup().setMargin(host::kMarginLeft, 36);
    s.pageSetup().setCenterHorizontally(true);
    s.pageSetup().setPrintGridlines(true);
    s.pageSetup().setPrintArea("A1:Q20");
    auto& pic = s.addShape("picLogo", ShapeKind::Picture);
    pic.setPicturePath("img/logo.png");
    pic.left = 10.5;
    s.addShape("Text Box 2", ShapeKind::TextBox).setText("Note");
    auto& txt = s.addControl(std::make_unique<MemControl>(ControlKind::TextBox, "txtSheNum", s, s.controlTarget()));
    txt.setInitialValue(Variant("12"));
    txt.setLeft(400);
    auto& chk = s.addControl(std::make_unique<MemControl>(ControlKind::CheckBox, "chkYesNo1", s, s.controlTarget()));
    chk.setCaption("Yes");
    // A Null initial value on a check box must survive the round trip as Null, not as False.
    chk.setInitialValue(Variant::null());
    chk.setEnabled(false);
    auto& cmb = s.addControl(std::make_unique<MemControl>(ControlKind::ComboBox, "cmbUnit", s, s.controlTarget()));
    cmb.addItem(Variant("kN"));
    cmb.addItem(Variant("kip"));
    // "kip" is the second item added, so after reading the combo box reports list index 1.
    cmb.setInitialValue(Variant("kip"));
    cmb.setBackColor(RGB(255, 255, 255));

    std::ostringstream first;
    writeSheetData(s, first);

    MemSheet& back = wb.addSheet("Back");
    std::istringstream in(first.str());
    // The third argument is the source name put in front of error messages, as in the
    // strict-reading test below.
    readSheetData(back, in, "alpha.sheet");
    std::ostringstream second;
    writeSheetData(back, second);
    // Writing the read sheet again must give the same text byte for byte, which also checks that
    // the writer's order is stable.
    EXPECT_EQ(second.str(), first.str());
    EXPECT_TRUE(back.content() == s.content());
    EXPECT_TRUE(back.memPageSetup().settings() == s.memPageSetup().settings());
    EXPECT_EQ(back.range("A2")->value().stringValue(), s.range("A2")->value().stringValue());
    EXPECT_TRUE(mem(back.range("B6")).quotePrefix());
    auto& chkBack = dynamic_cast<MemControl&>(back.control("chkYesNo1"));
    EXPECT_TRUE(chkBack.value().isNull());
    EXPECT_FALSE(chkBack.enabled());
    EXPECT_EQ(back.control("cmbUnit").listIndex(), 1);
    EXPECT_EQ(back.control("txtSheNum").left(), 400);
    EXPECT_EQ(back.shape("picLogo").picturePath(), "img/logo.png");
    // Reading adds controls and content to a sheet without raising any sheet or workbook events.
    EXPECT_TRUE(events.empty()) << "reading raises nothing";
}

TEST_F(Book, SheetDataIsReadStrictly) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"A1 1\n", "x.sheet:1: expected 'sheetdata 1'"},
        {"sheetdata 1\nA1 1\nA1 2\n", "x.sheet:3: cell A1 given twice"},
        {"sheetdata 1\na1 1\n", "x.sheet:2: unknown keyword 'a1'"},
        {"sheetdata 1\n$A$1 1\n", "x.sheet:2: unknown keyword '$A$1'"},
        {"sheetdata 1\nA1 12,5\n", "x.sheet:2: bad cell value '12,5'"},
        {"sheetdata 1\nA1 \"open\n", "x.sheet:2: unterminated text"},
        {"sheetdata 1\nA1 \"a\\q\"\n", "x.sheet:2: unknown escape \\q"},
        {"sheetdata 1\nA1 1 heavy\n", "x.sheet:2: unknown cell attribute 'heavy'"},
        {"sheetdata 1\nA1 1 bold bold\n", "x.sheet:2: repeated attribute 'bold'"},
        {"sheetdata 1\nA1 1 color=red\n", "x.sheet:2: bad colour 'red' (#RRGGBB)"},
        {"sheetdata 1\nA1 -\n", "x.sheet:2: cell A1 holds nothing (drop the line)"},
        {"sheetdata 1\nwidth A 10\nwidth A 12\n", "x.sheet:3: width of A given twice"},
        {"sheetdata 1\nmerge A1\n", "x.sheet:2: bad merge area 'A1' (write it as top-left:bottom-right)"},
        {"sheetdata 1\npage zoom big\n", "x.sheet:2: bad zoom 'big'"},
        {"sheetdata 1\ncontrol Slider \"s\" left=0 top=0 width=1 height=1\n",
         "x.sheet:2: unknown control kind 'Slider'"},
        {"sheetdata 1\ncontrol TextBox \"t\" left=0 top=0 width=1 height=1 in=\"frm\"\n",
         "x.sheet:2: control \"t\" is in an unknown container"},
    };
    for (const auto& c : cases) {
        // A fresh "Target" sheet is added for each case so a partial read cannot carry over to the
        // next case.
        MemSheet& target = wb.addSheet("Target");
        std::istringstream in(c.text);
        try {
            readSheetData(target, in, "x.sheet");
            // Reached only when no SheetDataError was thrown, that is, when the bad text was
            // accepted.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SheetDataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // Alerts are off so removing the sheet asks nothing, and removing it frees the name
        // "Target" for the next case.
        app.alerts = false;
        target.remove();
    }
}

TEST_F(Book, SheetDataFilesKeepCommentsOut) {
    // Comment lines and blank lines may come before the header, but they are not kept.
    const std::string text =
        "# the report master\n"
        "\n"
        "sheetdata 1\n"
        "A1 \"Total\" bold\n"
        "B1 1250.5 format=\"#,##0.00\"\n";
    std::istringstream in(text);
    readSheetData(sheet("Beta"), in, "beta.sheet");
    // The format attribute is applied, so 1250.5 shows as 1,250.50.
    EXPECT_EQ(sheet("Beta").range("B1")->text(), "1,250.50");
    std::ostringstream out;
    writeSheetData(sheet("Beta"), out);
    // Writing starts at the header, so the output equals the input from "sheetdata" onward.
    EXPECT_EQ(out.str(), text.substr(text.find("sheetdata")));
}

}  // namespace
}  // namespace kb::mem
