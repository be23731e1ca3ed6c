// The form state store through the deliverable's entries, as the workbook
// calls them: every page's controls saved to the cells of "FormData" and
// loaded back, cell by cell as the map gives them.
//
// Each test runs a session over a workbook source folder made for it: the
// main sheet, "FormData" (left out where a test needs it missing) and the
// workbook's own pages, some controls renamed away where a test needs them
// missing.  The workbook's open is not raised: the store is called directly.
//
// The pages' own handlers run where the host raises them: the design-options
// page's reaction to its pedestal list among them, so the saved growth
// choice meets it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "mem/app.h"
#include "mem/book.h"
#include "mem/controls.h"
#include "mem/forms.h"
#include "mem/session.h"
#include "persist/formdata_map.h"

namespace kb::persist_test {

// Names for the parameters in test output.
void PrintTo(const CodePage& p, std::ostream* os) { *os << p.code << " (" << p.page << ")"; }

namespace {

namespace fs = std::filesystem;
using mem::ControlKind;
using mem::MemControl;
using mem::MemSheet;
using mem::MemUserForm;
using mem::ScriptedUser;

const fs::path kPageFolder = KB_SOURCE_DIR "/workbook/pages";
const char* const kDrawingPrompt = "Proceeding to layer, text, and dimension properties!";
const char* const kLogoPath = "C:\\Logos\\quorvane.png";

// ---- the column entries ---------------------------------------------------------

std::string columnSuffix(char column) {
    static const std::map<char, std::string> suffix = {
        {'A', "ProInf"}, {'B', "DesCod"}, {'C', "Axe"},    {'D', "EffLen"}, {'E', "DesOpt"},
        {'F', "DimInp"}, {'G', "Mat"},    {'H', "LaySet"}, {'I', "TexSet"}, {'J', "DimSet"},
    };
    return suffix.at(column);
}
std::string saveEntry(char column) { return "DataSave" + columnSuffix(column); }
std::string loadEntry(char column) { return "DataLoad" + columnSuffix(column); }

// ---- texts the store must carry unchanged ---------------------------------------------

// The text a text cell carries in the mapping tests: its own address, or
// one of the awkward texts a cell could bend.
std::string markerFor(const MapCell& c) {
    static const std::map<std::string, std::string> awkward = {
        {"A3", "007"},  {"A5", "=1+1"}, {"A12", ""},      {"F1", "0.30"}, {"F2", " 5 "},
        {"G10", "TRUE"}, {"D9", "-"},   {"H1", "Layer 1"}, {"J66", "1E3"}, {"I3", "2.5"},
    };
    auto it = awkward.find(c.cell);
    return it != awkward.end() ? it->second : std::string("m") + c.cell;
}

// ---- a session over a workbook source made for the test -----------------------------

struct Rename {
    std::string page;
    std::string control;
};

// The name a renamed control takes: the page no longer holds the original.
std::string renamed(const std::string& control) { return control + "Gone"; }

void renameControl(const fs::path& pageFile, const std::string& control) {
    std::ifstream in(pageFile);
    std::ostringstream out;
    std::string line;
    bool done = false;
    while (std::getline(in, line)) {
        // A control line: "<kind> <name>" after the indentation.
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        if (!done && name == control && line.find(kind) < line.find(name)) {
            line.replace(line.find(name), name.size(), renamed(control));
            done = true;
        }
        out << line << '\n';
    }
    ASSERT_TRUE(done) << control << " in " << pageFile;
    std::ofstream(pageFile) << out.str();
}

fs::path makeSource(bool withFormData, const std::vector<Rename>& renames) {
    static int serial = 0;
    const fs::path dir =
        fs::temp_directory_path() / ("kb_persist_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    fs::remove_all(dir);
    fs::create_directories(dir / "pages");
    for (const auto& e : fs::directory_iterator(kPageFolder))
        if (e.path().extension() == ".page") fs::copy_file(e.path(), dir / "pages" / e.path().filename());
    for (const Rename& r : renames) renameControl(dir / "pages" / (r.page + ".page"), r.control);
    std::ofstream manifest(dir / "workbook.txt");
    manifest << "workbook \"Persist.xlsm\"\n"
             << "sheet \"ZIZ Oduvuver\" code=ZizOduvuver\n";
    if (withFormData) manifest << "sheet \"FormData\" code=FormDataSheet visible=hidden\n";
    return dir;
}

struct Options {
    bool withFormData = true;
    std::vector<Rename> renames;
    // Lenient: a drawing prompt raised by a load takes its default (OK);
    // the tests check that no other box showed.
    ScriptedUser::Mode mode = ScriptedUser::Mode::Lenient;
};

class Store {
public:
    explicit Store(Options o = {}) : dir_(makeSource(o.withFormData, o.renames)), session_(o.mode) {
        session_.openWorkbook(dir_.string());
        lib_ = &session_.load(KB_DELIVERABLE);
        session_.startUp();
    }
    ~Store() {
        session_.end();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    mem::Session& session() { return session_; }
    mem::MemApplication& app() { return session_.app(); }
    ScriptedUser& user() { return session_.user(); }

    void call(const std::string& entry) {
        std::vector<Variant> args;
        EXPECT_TRUE(lib_->call(entry, args)) << "no entry " << entry;
    }

    MemUserForm& page(const std::string& name) { return app().memUserForms().memForm(name); }
    MemControl& control(const std::string& page, const std::string& name) {
        return this->page(page).memControl(name);
    }
    MemControl& control(const MapCell& c) { return control(c.page, c.control); }
    bool loaded(const std::string& page) { return app().memUserForms().loaded(page) != nullptr; }

    MemSheet& formData() {
        MemSheet* s = session_.workbook()->findSheet("FormData");
        if (s == nullptr) throw std::logic_error("no FormData sheet");
        return *s;
    }
    Variant cell(const std::string& address) { return formData().range(address)->value(); }
    void setCell(const std::string& address, const Variant& v) { formData().range(address)->setValue(v); }

    // Every box shown so far was the drawing prompt (a load that ticks the
    // drawing option raises it).
    void expectOnlyDrawingPrompts() {
        for (const auto& b : user().boxes()) EXPECT_EQ(b.prompt, kDrawingPrompt);
        EXPECT_EQ(user().check(), "");
    }

    // The errors the store skipped at a cell step ("A3 txtProNum").
    bool skipped(const std::string& step, std::int32_t number) {
        for (const auto& e : app().swallowedErrors())
            if (e.step == step && e.number == number) return true;
        return false;
    }

private:
    fs::path dir_;
    mem::Session session_;
    mem::Deliverable* lib_ = nullptr;
};

// ---- reading and setting the map's properties ----------------------------------------

bool isFlag(Store& s, const MapCell& c) {
    if (c.prop == 'E') return true;
    const ControlKind k = s.control(c).kind();
    return k == ControlKind::CheckBox || k == ControlKind::OptionButton;
}

// Arranges a control's property without raising anything (the page's state
// before a save or a load).
void arrange(Store& s, const MapCell& c, const Variant& v) {
    MemControl& ctl = s.control(c);
    if (c.prop == 'E')
        ctl.setEnabled(v.boolValue());
    else
        ctl.setInitialValue(v);
}

// A property as a comparable text: "True"/"False" for flags, else the text.
std::string property(Store& s, const MapCell& c) {
    MemControl& ctl = s.control(c);
    if (c.prop == 'E') return ctl.enabled() ? "True" : "False";
    if (isFlag(s, c)) {
        const Variant v = ctl.value();
        return v.isBoolean() ? (v.boolValue() ? "True" : "False") : "not a Boolean";
    }
    return ctl.text();
}

// A cell as the same kind of text; an empty cell is "".
std::string cellText(const Variant& v) {
    if (v.isEmpty()) return "";
    if (v.isBoolean()) return v.boolValue() ? "True" : "False";
    if (v.isString()) return v.stringValue();
    return "not a text or Boolean";
}

// The B cells as a save of the design-code page leaves them for one code.
void writeCode(Store& s, std::int32_t codeRow) {
    for (std::int32_t r = 1; r <= 5; ++r) s.setCell("B" + std::to_string(r), Variant(r == codeRow));
}

// ---- one layout of one column ------------------------------------------------------------

struct Layout {
    char column;
    const char* page;
    std::int32_t codeRow;  // column D: the row of B holding True; else 0
    const char* name;
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.column << " " << l.page; }

std::vector<Layout> allLayouts() {
    std::vector<Layout> out;
    for (const MapColumn& c : fixedColumns())
        out.push_back({c.column, c.page, 0, c.page});
    for (const CodePage& p : effLenPages())
        out.push_back({'D', p.page, p.codeRow, p.code});
    return out;
}

class ColumnMapping : public ::testing::TestWithParam<Layout> {};

// Markers on the page go to the right cells: each text to its cell; each
// flag (value or enabled state) tried alone, so a flag saved to another
// flag's cell shows.
TEST_P(ColumnMapping, SaveWritesEachPropertyToItsCell) {
    const Layout& l = GetParam();
    Store s;
    const auto cells = mapColumn(l.column, l.page);
    ASSERT_FALSE(cells.empty());
    std::vector<MapCell> texts, flags;
    for (const MapCell& c : cells) (isFlag(s, c) ? flags : texts).push_back(c);
    for (const MapCell& c : texts) arrange(s, c, Variant(markerFor(c)));
    if (l.codeRow) writeCode(s, l.codeRow);

    for (int on = -1; on < static_cast<int>(flags.size()); ++on) {
        for (std::size_t i = 0; i < flags.size(); ++i) arrange(s, flags[i], Variant(false));
        if (on >= 0) arrange(s, flags[on], Variant(true));
        s.call(saveEntry(l.column));
        const std::string round = on < 0 ? "all flags off" : std::string(flags[on].cell) + " on";
        for (const MapCell& c : texts) {
            const Variant v = s.cell(c.cell);
            EXPECT_TRUE(markerFor(c).empty() ? v.isEmpty() : v.isString()) << c.cell;
            EXPECT_EQ(cellText(v), markerFor(c)) << c.cell << " " << c.control << ", " << round;
        }
        for (int i = 0; i < static_cast<int>(flags.size()); ++i) {
            const Variant v = s.cell(flags[i].cell);
            EXPECT_TRUE(v.isBoolean()) << flags[i].cell;
            EXPECT_EQ(cellText(v), i == on ? "True" : "False")
                << flags[i].cell << " " << flags[i].control << ", " << round;
        }
    }
    EXPECT_TRUE(s.user().boxes().empty()) << "a save shows nothing";
}

// The cells go to the right controls: every text lands in its control over
// a stale one; each flag cell tried alone.
TEST_P(ColumnMapping, LoadWritesEachCellToItsControl) {
    const Layout& l = GetParam();
    Store s;
    const auto cells = mapColumn(l.column, l.page);
    std::vector<MapCell> texts, flags;
    for (const MapCell& c : cells) (isFlag(s, c) ? flags : texts).push_back(c);
    for (const MapCell& c : texts) s.setCell(c.cell, Variant(markerFor(c)));
    if (l.codeRow) writeCode(s, l.codeRow);

    for (int on = -1; on < static_cast<int>(flags.size()); ++on) {
        for (const MapCell& c : texts) arrange(s, c, Variant("stale"));
        for (int i = 0; i < static_cast<int>(flags.size()); ++i) s.setCell(flags[i].cell, Variant(i == on));
        s.call(loadEntry(l.column));
        const std::string round = on < 0 ? "all flags off" : std::string(flags[on].cell) + " on";
        for (const MapCell& c : texts)
            EXPECT_EQ(property(s, c), markerFor(c)) << c.cell << " " << c.control << ", " << round;
        for (int i = 0; i < static_cast<int>(flags.size()); ++i)
            EXPECT_EQ(property(s, flags[i]), i == on ? "True" : "False")
                << flags[i].cell << " " << flags[i].control << " (" << flags[i].prop << "), " << round;
    }
    s.expectOnlyDrawingPrompts();
}

INSTANTIATE_TEST_SUITE_P(EveryColumn, ColumnMapping, ::testing::ValuesIn(allLayouts()),
                         [](const auto& info) { return std::string(1, info.param.column) + "_" + info.param.name; });

// ---- the drivers ----------------------------------------------------------------------------

// Every property of the map that a save under this code uses.
std::vector<MapCell> cellsForCode(const CodePage& code) {
    std::vector<MapCell> out;
    for (const MapCell& c : formDataMap())
        if (c.column() != 'D' || std::string(c.page) == code.page) out.push_back(c);
    return out;
}

using Snapshot = std::map<std::tuple<std::string, std::string, char>, std::string>;

Snapshot snapshot(Store& s, const std::vector<MapCell>& cells) {
    Snapshot out;
    for (const MapCell& c : cells) out[{c.page, c.control, c.prop}] = property(s, c);
    return out;
}

class DriverRoundTrip : public ::testing::TestWithParam<CodePage> {};

// DataSaveAll, every page disturbed, DataLoadAll: every page comes back,
// with the chosen design code's effective-length page, awkward texts, a
// uniform growth choice and (on the IS page) the seventh restraint case.
TEST_P(DriverRoundTrip, EveryPageComesBack) {
    const CodePage& code = GetParam();
    Store s;
    const auto cells = cellsForCode(code);
    int n = 0;
    for (const MapCell& c : cells) {
        if (isFlag(s, c))
            arrange(s, c, Variant(n++ % 3 == 0));
        else
            arrange(s, c, Variant(markerFor(c)));
    }
    s.control("fmDesCod", std::string("optDesCod") + code.code).setInitialValue(Variant(true));
    s.control("fmDesOpt", "cmbPedNum").setInitialValue(Variant("Eco"));
    s.control("fmDesOpt", "optUniform").setInitialValue(Variant(true));
    if (std::string(code.page) == "fmEffLenIS") {
        s.control(code.page, "optELFMx7").setInitialValue(Variant(true));
        s.control(code.page, "optELFMz7").setInitialValue(Variant(true));
    }
    if (std::string(code.page) == "fmEffLenBS") {
        // The unbraced tables hold a pair of end conditions that Table 3.20
        // gives: their clicks move any other pair off on the way back in.
        const std::pair<const char*, std::set<std::string>> chosen[] = {{"Mx", {"B1", "T4"}}, {"Mz", {"B3", "T2"}}};
        for (const auto& [axis, ends] : chosen)
            for (const char* end : {"B1", "B2", "B3", "T1", "T2", "T3", "T4"})
                s.control(code.page, std::string("optBSUnb") + axis + end).setInitialValue(Variant(ends.count(end) > 0));
    }
    const Snapshot before = snapshot(s, cells);

    s.call("DataSaveAll");
    EXPECT_FALSE(s.app().screenUpdating()) << "the store leaves screen updating off";
    for (const MapCell& c : cells) {
        if (isFlag(s, c))
            arrange(s, c, Variant(property(s, c) != "True"));
        else
            arrange(s, c, Variant("stale"));
    }
    s.control("fmDesCod", code.codeRow == 1 ? "optDesCodBS" : "optDesCodUS").setInitialValue(Variant(true));
    s.control("fmDesOpt", "cmbPedNum").setInitialValue(Variant(""));
    s.call("DataLoadAll");

    EXPECT_EQ(snapshot(s, cells), before);
    EXPECT_EQ(property(s, {"E11", "fmDesOpt", "optUniform", 'V'}), "True");
    // With the sheet and every control in place, no step was skipped.
    for (const auto& e : s.app().swallowedErrors()) ADD_FAILURE() << e.procedure << ": " << e.step << " " << e.number;
    if (std::string(code.page) == "fmEffLenIS") {
        EXPECT_EQ(s.cell("D17").boolValue(), true);
        EXPECT_EQ(s.cell("D18").boolValue(), true);
    }
    s.expectOnlyDrawingPrompts();
}

INSTANTIATE_TEST_SUITE_P(EveryDesignCode, DriverRoundTrip, ::testing::ValuesIn(effLenPages()),
                         [](const auto& info) { return std::string(info.param.code); });

// A save writes the map's cells and nothing else: the rest of A1:J100 (the
// tail of a longer column D among them) and the logo path in CV1 keep what
// they held; a load writes no cell at all.
TEST(FormDataStore, OnlyTheMapsCellsAreWritten) {
    Store s;
    for (std::int32_t r = 1; r <= 100; ++r)
        for (char col = 'A'; col <= 'J'; ++col) s.setCell(col + std::to_string(r), Variant("keep"));
    s.setCell("CV1", Variant(kLogoPath));
    s.control("fmDesCod", "optDesCodIS").setInitialValue(Variant(true));

    s.call("DataSaveAll");
    std::map<std::string, bool> written;
    for (const MapCell& c : cellsForCode({"IS", 4, "fmEffLenIS"})) written[c.cell] = true;
    for (std::int32_t r = 1; r <= 100; ++r)
        for (char col = 'A'; col <= 'J'; ++col) {
            const std::string a = col + std::to_string(r);
            if (written.count(a))
                EXPECT_NE(cellText(s.cell(a)), "keep") << a << " was not written";
            else
                EXPECT_EQ(cellText(s.cell(a)), "keep") << a << " was written";
        }
    EXPECT_EQ(cellText(s.cell("CV1")), kLogoPath);

    const mem::SheetContent saved = s.formData().content();
    s.call("DataLoadAll");
    EXPECT_TRUE(s.formData().content() == saved);
    s.expectOnlyDrawingPrompts();
}

// ---- the effective-length page chosen by B1-B5 ----------------------------------------------

struct Choice {
    const char* name;
    std::vector<Variant> b;  // B1..B5
    const char* page;        // nullptr: no page
};

TEST(FormDataStore, ColumnBChoosesTheEffectiveLengthPage) {
    const Variant T(true), F(false), E;
    const std::vector<Choice> choices = {
        {"US", {T, F, F, F, F}, "fmEffLenUS"},
        {"BS", {F, T, F, F, F}, "fmEffLenBS"},
        {"EU", {F, F, T, F, F}, "fmEffLenEU"},
        {"IS", {F, F, F, T, F}, "fmEffLenIS"},
        {"IE", {F, F, F, F, T}, "fmEffLenIS"},
        {"IS and IE", {F, F, F, T, T}, "fmEffLenIS"},
        {"US and EU", {T, F, T, F, F}, "fmEffLenUS"},
        {"all False", {F, F, F, F, F}, nullptr},
        {"all empty", {E, E, E, E, E}, nullptr},
        // A test that cannot be evaluated counts as held.
        {"a text in B1", {Variant("abc"), F, F, T, F}, "fmEffLenUS"},
        {"a text in B4", {F, F, F, Variant("abc"), F}, "fmEffLenIS"},
    };
    const std::vector<std::string> pages = {"fmEffLenUS", "fmEffLenBS", "fmEffLenEU", "fmEffLenIS"};
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        for (const char* entry : {"DataLoadEffLen", "DataSaveEffLen"}) {
            SCOPED_TRACE(entry);
            Store s;
            for (std::int32_t r = 1; r <= 5; ++r) s.setCell("B" + std::to_string(r), c.b[r - 1]);
            s.setCell("D1", Variant("label from the sheet"));
            // The first row below the chosen page's layout.
            const std::string below =
                c.page ? "D" + std::to_string(mapColumn('D', c.page).size() + 1) : std::string("D2");
            s.setCell(below, Variant("keep"));
            s.call(entry);
            for (const std::string& p : pages) EXPECT_EQ(s.loaded(p), c.page && p == c.page) << p;
            if (c.page == nullptr)
                EXPECT_EQ(cellText(s.cell("D1")), "label from the sheet");
            else if (std::string(entry) == "DataLoadEffLen")
                EXPECT_EQ(s.control(c.page, "txtAxiMin1").text(), "label from the sheet");
            else
                EXPECT_EQ(cellText(s.cell("D1")), s.control(c.page, "txtAxiMin1").text());
            EXPECT_EQ(cellText(s.cell(below)), "keep") << below;
            s.expectOnlyDrawingPrompts();
        }
    }
}

// ---- the design options' growth choice ------------------------------------------------------

struct Growth {
    const char* name;
    const char* pedestal;  // the saved list text
    bool uniform;          // the saved growth choice
    const char* before;    // the list text when the load starts
    bool enabled;          // both options enabled after the load
};

// The list is loaded before the two options, so its reaction (economical
// growth) cannot replace a saved uniform choice.
TEST(FormDataStore, SavedGrowthChoiceSurvivesThePedestalListsReaction) {
    const std::vector<Growth> cases = {
        {"uniform, Eco, into an empty list", "Eco", true, "", true},
        {"economical, Eco, into an empty list", "Eco", false, "", true},
        {"uniform, Eco, into Eco", "Eco", true, "Eco", true},
        {"a serial number", "3", false, "", false},
    };
    for (const Growth& g : cases) {
        SCOPED_TRACE(g.name);
        Store s;
        s.control("fmDesOpt", "cmbPedNum").setInitialValue(Variant(g.pedestal));
        s.control("fmDesOpt", g.uniform ? "optUniform" : "optEconomical").setInitialValue(Variant(true));
        s.call("DataSaveDesOpt");
        s.control("fmDesOpt", "cmbPedNum").setInitialValue(Variant(g.before));
        s.control("fmDesOpt", g.uniform ? "optEconomical" : "optUniform").setInitialValue(Variant(true));
        s.call("DataLoadDesOpt");
        EXPECT_EQ(s.control("fmDesOpt", "cmbPedNum").text(), g.pedestal);
        EXPECT_EQ(s.control("fmDesOpt", "optUniform").value().boolValue(), g.uniform);
        EXPECT_EQ(s.control("fmDesOpt", "optEconomical").value().boolValue(), !g.uniform);
        if (std::string(g.before) != g.pedestal) {
            EXPECT_EQ(s.control("fmDesOpt", "optUniform").enabled(), g.enabled);
            EXPECT_EQ(s.control("fmDesOpt", "optEconomical").enabled(), g.enabled);
        }
    }
}

// ---- failures -------------------------------------------------------------------------------

const std::vector<std::string> kAllPages = {"fmProInf",   "fmDesCod",   "fmAxe",      "fmEffLenUS", "fmEffLenBS",
                                            "fmEffLenEU", "fmEffLenIS", "fmDesOpt",   "fmDimInp",   "fmMat",
                                            "fmLaySet",   "fmTexSet",   "fmDimSet"};

// Without "FormData" in the program's workbook every entry writes and reads
// nothing and shows nothing, even when the active workbook has such a sheet.
TEST(FormDataStore, WithoutFormDataNothingIsWrittenOrRead) {
    Store s(Options{false, {}, ScriptedUser::Mode::Strict});
    auto& other = s.app().adopt(std::make_unique<mem::MemWorkbook>(s.app(), s.app().silentBus(), "", "Other.xlsx"),
                                false);
    other.addSheet("FormData");
    ASSERT_EQ(s.app().activeMemWorkbook(), &other);

    for (const std::string& p : kAllPages) s.page(p);
    for (const MapCell& c : formDataMap())
        if (!isFlag(s, c)) arrange(s, c, Variant(markerFor(c)));
    s.control("fmDesCod", "optDesCodBS").setInitialValue(Variant(true));
    const Snapshot before = snapshot(s, formDataMap());

    std::vector<std::string> entries = {"DataSaveAll", "DataLoadAll"};
    for (const MapColumn& c : fixedColumns()) {
        entries.push_back(saveEntry(c.column));
        entries.push_back(loadEntry(c.column));
    }
    entries.push_back("DataSaveEffLen");
    entries.push_back("DataLoadEffLen");
    for (const std::string& e : entries) s.call(e);

    EXPECT_EQ(snapshot(s, formDataMap()), before);
    EXPECT_EQ(s.session().workbook()->sheetCount(), 1);
    EXPECT_TRUE(s.session().workbook()->findSheet("ZIZ Oduvuver")->content().cells.empty());
    EXPECT_TRUE(other.findSheet("FormData")->content().cells.empty());
    EXPECT_TRUE(s.user().boxes().empty());
    EXPECT_EQ(s.user().check(), "");
}

// "FormData" is the program's own workbook's sheet, whichever workbook is
// active.
TEST(FormDataStore, TheProgramsOwnWorkbookHoldsTheState) {
    Store s;
    auto& other = s.app().adopt(std::make_unique<mem::MemWorkbook>(s.app(), s.app().silentBus(), "", "Other.xlsx"),
                                false);
    MemSheet& foreign = other.addSheet("FormData");
    s.control("fmProInf", "txtCliNam").setInitialValue(Variant("client"));

    s.call("DataSaveAll");
    EXPECT_EQ(cellText(s.cell("A2")), "client");
    EXPECT_TRUE(foreign.content().cells.empty());

    foreign.range("A2")->setValue(Variant("foreign"));
    s.setCell("A2", Variant("own"));
    s.call("DataLoadProInf");
    EXPECT_EQ(s.control("fmProInf", "txtCliNam").text(), "own");
    s.expectOnlyDrawingPrompts();
}

// A control its page does not hold skips its own cell only: on save the cell
// keeps what it held, on load nothing changes; the neighbours keep their
// cells.
TEST(FormDataStore, AMissingControlSkipsOnlyItsCell) {
    Store s(Options{true, {{"fmProInf", "txtProNum"}, {"fmDimSet", "cmbDimStyThiCol5"}}});
    struct Gap {
        const char* page;
        const char* missing;
        const char* cell;
        const char* before;  // the control and cell before the gap
        const char* beforeCell;
        const char* after;
        const char* afterCell;
    };
    const std::vector<Gap> gaps = {
        {"fmProInf", "txtProNum", "A3", "txtCliNam", "A2", "txtDocNum", "A4"},
        {"fmDimSet", "cmbDimStyThiCol5", "J53", "cmbDimStyThiCol4", "J52", "cmbDimStyThiCol6", "J54"},
    };
    for (const Gap& g : gaps) {
        s.setCell(g.cell, Variant("keep"));
        s.control(g.page, g.before).setInitialValue(Variant("saved before"));
        s.control(g.page, g.after).setInitialValue(Variant("saved after"));
        s.control(g.page, renamed(g.missing)).setInitialValue(Variant("not this one"));
    }
    s.call("DataSaveAll");
    for (const Gap& g : gaps) {
        SCOPED_TRACE(g.missing);
        EXPECT_EQ(cellText(s.cell(g.cell)), "keep");
        EXPECT_EQ(cellText(s.cell(g.beforeCell)), "saved before");
        EXPECT_EQ(cellText(s.cell(g.afterCell)), "saved after");
        EXPECT_TRUE(s.skipped(std::string(g.cell) + " " + g.missing, 1004));
        s.setCell(g.beforeCell, Variant("loaded before"));
        s.setCell(g.afterCell, Variant("loaded after"));
    }
    s.call("DataLoadAll");
    for (const Gap& g : gaps) {
        SCOPED_TRACE(g.missing);
        EXPECT_EQ(s.control(g.page, g.before).text(), "loaded before");
        EXPECT_EQ(s.control(g.page, g.after).text(), "loaded after");
        EXPECT_EQ(s.control(g.page, renamed(g.missing)).text(), "not this one");
    }
    s.expectOnlyDrawingPrompts();
}

// Every control the map names exists on its page (a renamed control would
// otherwise be skipped without a trace).
TEST(FormDataStore, EveryMappedControlIsOnItsPage) {
    Store s;
    for (const MapCell& c : formDataMap()) {
        EXPECT_NO_THROW(s.control(c)) << c.cell << " " << c.page << "." << c.control;
    }
}

}  // namespace
}  // namespace kb::persist_test
