// The default workbook a new project starts from: its sheets in tab order
// with their code names and visibility, the reaction sheet's headings and
// controls, the thirteen pages with all their controls, and the fixed data
// of the state and table sheets.  The checks run on the workbook's source
// folder and, where the file adapters are built, on the built file, which
// also carries the pages and the generated chart and shear tables.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/value.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/controls.h"
#include "mem/forms.h"
#include "mem/user.h"

#if defined(KB_HAVE_FILES) && defined(KB_DEFAULT_WORKBOOK)
#define KB_TEST_BUILT_WORKBOOK 1
#include "files/xlsx_read.h"
#include "mem/pagedef.h"
#if defined(KB_GENERATED_DIR)
#define KB_TEST_GENERATED_TABLES 1
#include "charts.h"
#include "mem/sheetdata.h"
#include "shear.h"
#endif
#endif

namespace kb::mem {
namespace {

// ---- what the workbook must hold ------------------------------------------------

struct ExpectedSheet {
    std::string name;
    std::string code;
};

// Tab order.  The main sheet comes first: a run copies its output sheets in
// right behind it.  The output sheets themselves ("Out_*", "Summary") are
// made by a run and are not part of a new workbook.
std::vector<ExpectedSheet> expectedSheets() {
    std::vector<ExpectedSheet> out = {
        {"ZIZ Oduvuver", "ZizOduvuver"},
        {"Support Reactions", "SupportReactionsSheet"},
        {"FormData", "FormData"},
        {"ProInf_Default", "ProInfDefault"},
        {"CAD_Default", "CadDefault"},
        {"CAD_BOQ", "CadBoq"},
        {"BBS_Master", "BbsMaster"},
        {"ShearMax", "ShearMax"},
        {"ShearCon", "ShearCon"},
    };
    auto same = [&](const std::string& n) { out.push_back({n, n}); };
    for (int n = 43; n <= 50; ++n) same("Chart" + std::to_string(n));
    for (int n = 78; n <= 85; ++n) same("Chart" + std::to_string(n));
    for (int n : {5, 10, 15, 20, 25}) same("ChartEU" + std::to_string(n));
    for (const char* m : {"1", "2", "3", "4", "5", "6", "7", "8", "9A", "9B", "9C", "10"})
        same(std::string("Master") + m);
    return out;
}

struct Named {
    const char* name;
    ControlKind kind;
};

// The reaction sheet's controls: the import switch, the program pair, the
// nine import controls, the min/max toggle and the four actions.
const std::vector<Named> kReactionControls = {
    {"chkSupReaFroSta", ControlKind::CheckBox},  {"optSTAAD", ControlKind::OptionButton},
    {"optETABS", ControlKind::OptionButton},     {"cmdFilePath", ControlKind::CommandButton},
    {"txtFilePath", ControlKind::TextBox},       {"lblJointList", ControlKind::Label},
    {"txtJointList", ControlKind::TextBox},      {"lblForceUnit", ControlKind::Label},
    {"cmbForceUnit", ControlKind::ComboBox},     {"lblMomentUnit", ControlKind::Label},
    {"cmbMomentUnit", ControlKind::ComboBox},    {"cmdUpdSupRea", ControlKind::CommandButton},
    {"chkShoMax", ControlKind::CheckBox},        {"cmdCle", ControlKind::CommandButton},
    {"cmdHel", ControlKind::CommandButton},      {"cmdPre", ControlKind::CommandButton},
    {"cmdNex", ControlKind::CommandButton},
};

// Input controls per page (everything but labels, frames, multi-pages, their
// pages and images): fields, option buttons and command buttons.
struct PageCount {
    const char* page;
    int inputs;
};
const std::vector<PageCount> kPageInputs = {
    {"fmProInf", 35},    // Skip, 9 project fields, 3 revision rows of 1 + 5, 7 buttons
    {"fmDesCod", 8},     // 5 codes, 3 buttons
    {"fmAxe", 9},        // 6 orientations, 3 buttons
    {"fmEffLenBS", 75},  // 26 options, 42 factors, 4 axis labels, 3 buttons
    {"fmEffLenEU", 35},  // 14 options, 14 factors, 4 axis labels, 3 buttons
    {"fmEffLenIS", 21},  // 14 options, 4 axis labels, 3 buttons
    {"fmEffLenUS", 31},  // 12 options, 12 factors, 4 axis labels, 3 buttons
    {"fmDesOpt", 20},    // 8 check boxes, 2 round-offs, 4 options, 1 list, 5 buttons
    {"fmDimInp", 38},    // 21 text boxes, 4 check boxes, 8 bar lists, 5 buttons
    {"fmMat", 32},       // 8 lists, 11 text boxes, 2 options, 5 check boxes, 6 buttons
    {"fmLaySet", 34},    // 7 layers of 4, 6 buttons
    {"fmTexSet", 14},    // 2 styles of 4, 6 buttons
    {"fmDimSet", 83},    // the name, 35 text boxes, 41 lists, 6 buttons
};

// ---- opening the workbook in the host ---------------------------------------------

enum class From { Source, Built };

// The application with the workbook opened as the program's workbook; the
// events its sheets and pages raise are recorded.
struct Opened {
    ScriptedUser user;
    MemApplication app{user};
    MemWorkbook* book = nullptr;
    std::vector<std::string> events;

    explicit Opened(From from) {
        app.bus().setDispatch([this](const std::string& entry, std::vector<Variant>&) {
            events.push_back(entry);
            return true;
        });
#ifdef KB_TEST_BUILT_WORKBOOK
        if (from == From::Built) {
            files::registerXlsxLoader(app);
            book = &app.openProgramWorkbook(KB_DEFAULT_WORKBOOK);
            return;
        }
#endif
        (void)from;
        book = &app.openProgramWorkbook(KB_SOURCE_DIR "/workbook");
    }

    MemSheet& sheet(const std::string& name) {
        MemSheet* s = book->findSheet(name);
        if (!s) throw std::runtime_error("no sheet " + name);
        return *s;
    }
};

std::string fromName(const ::testing::TestParamInfo<From>& info) {
    return info.param == From::Source ? "Source" : "Built";
}

class DefaultWorkbook : public ::testing::TestWithParam<From> {
protected:
    DefaultWorkbook() : opened(GetParam()) {}
    Opened opened;
};

bool isText(const Variant& v, const std::string& s) { return v.isString() && v.stringValue() == s; }

// ---- sheets ----------------------------------------------------------------------------

TEST_P(DefaultWorkbook, SheetsInTabOrderWithTheirCodeNames) {
    const auto expected = expectedSheets();
    const auto sheets = opened.book->sheets();
    ASSERT_EQ(sheets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(sheets[i]->name(), expected[i].name);
        EXPECT_EQ(sheets[i]->codeName(), expected[i].code);
    }
}

// Only the main sheet shows when the workbook opens; every other sheet is
// hidden, never very hidden, so that the pages can show it.
TEST_P(DefaultWorkbook, OnlyTheMainSheetIsVisible) {
    for (MemSheet* s : opened.book->sheets()) {
        SCOPED_TRACE(s->name());
        EXPECT_EQ(s->visible(), s->name() == "ZIZ Oduvuver" ? host::xlSheetVisible : host::xlSheetHidden);
    }
    ASSERT_NE(opened.book->activeMemSheet(), nullptr);
    EXPECT_EQ(opened.book->activeMemSheet()->name(), "ZIZ Oduvuver");
}

// The wizard brings the reaction sheet up; its activation and its controls
// raise their events under the sheet's code name.
TEST_P(DefaultWorkbook, TheReactionSheetCanBeShownAndRaisesItsEvents) {
    MemSheet& sheet = opened.sheet("Support Reactions");
    sheet.setVisible(host::xlSheetVisible);
    sheet.activate();
    dynamic_cast<MemControl&>(sheet.control("chkSupReaFroSta")).userClick();
    dynamic_cast<MemControl&>(sheet.control("cmdNex")).userClick();
    const std::vector<std::string> want = {"SupportReactionsSheet_Worksheet_Activate",
                                           "SupportReactionsSheet_chkSupReaFroSta_Click",
                                           "SupportReactionsSheet_cmdNex_Click"};
    std::vector<std::string> got;
    for (const auto& e : opened.events)
        if (e.rfind("SupportReactionsSheet_", 0) == 0) got.push_back(e);
    EXPECT_EQ(got, want);
}

// A selection on the main sheet reaches the engine under the sheet's code
// name (it brings the materials page back when no page shows).
TEST_P(DefaultWorkbook, MainSheetRaisesItsSelectionEvent) {
    opened.sheet("ZIZ Oduvuver").range("B2")->select();
    EXPECT_EQ(opened.events, std::vector<std::string>{"ZizOduvuver_Worksheet_SelectionChange"});
}

// Row 1 holds the headings of the reaction table (joint, load combination,
// the six reactions with their units, the stress increase); the table itself
// starts empty.
TEST_P(DefaultWorkbook, ReactionSheetHasItsHeadingsAndNoTable) {
    const SheetContent& c = opened.sheet("Support Reactions").content();
    struct Heading {
        int column;
        const char* text;
    };
    for (const Heading& h : {Heading{1, "Joint"}, Heading{2, "LC"}, Heading{3, "Fx (kN)"}, Heading{4, "Fy (kN)"},
                             Heading{5, "Fz (kN)"}, Heading{6, "Mx (kN.m)"}, Heading{7, "My (kN.m)"},
                             Heading{8, "Mz (kN.m)"}, Heading{9, "Stress increase (%)"}}) {
        SCOPED_TRACE(h.text);
        EXPECT_TRUE(isText(c.value(1, h.column), h.text));
    }
    auto used = c.usedArea();
    ASSERT_TRUE(used.has_value());
    EXPECT_EQ(used->bottom, 1);
    EXPECT_EQ(used->right, 9);
}

TEST_P(DefaultWorkbook, ReactionSheetHasItsControls) {
    MemSheet& sheet = opened.sheet("Support Reactions");
    EXPECT_EQ(sheet.memControls().size(), kReactionControls.size());
    for (const Named& n : kReactionControls) {
        SCOPED_TRACE(n.name);
        auto& c = dynamic_cast<MemControl&>(sheet.control(n.name));
        EXPECT_EQ(c.name(), n.name);
        EXPECT_EQ(c.kind(), n.kind);
    }
}

// ---- the state and table sheets --------------------------------------------------------------

// The saved input state starts empty: a new workbook has nothing to restore.
TEST_P(DefaultWorkbook, FormDataIsEmpty) {
    MemSheet& s = opened.sheet("FormData");
    EXPECT_TRUE(s.content().cells.empty());
    EXPECT_TRUE(s.memControls().empty());
    EXPECT_TRUE(s.shapes().empty());
}

// The bar-mark look-ups key on the sequence numbers 1 to 10 in A3:A12.
TEST_P(DefaultWorkbook, BarMarkTableHoldsTheSequenceNumbers) {
    const SheetContent& c = opened.sheet("CAD_BOQ").content();
    for (int row = 3; row <= 12; ++row) {
        SCOPED_TRACE(row);
        Variant v = c.value(row, 1);
        EXPECT_TRUE(v.identical(Variant(static_cast<double>(row - 2))));
    }
    EXPECT_FALSE(c.value(2, 1).isNumber());
    EXPECT_TRUE(c.value(13, 1).isEmpty());
}

// What a run writes into the schedule (the header cells and the bar rows)
// starts empty; the labels and headings stand beside those cells.
TEST_P(DefaultWorkbook, ScheduleCellsStartEmpty) {
    const SheetContent& c = opened.sheet("BBS_Master").content();
    struct Block {
        int top, left, bottom, right;
    };
    const std::vector<Block> written = {{1, 9, 6, 9}, {1, 15, 6, 15}, {1, 17, 6, 17}, {9, 1, 158, 16}};
    for (const auto& [key, cell] : c.cells)
        for (const Block& b : written) {
            const bool inside = key.first >= b.top && key.first <= b.bottom && key.second >= b.left &&
                                key.second <= b.right;
            EXPECT_FALSE(inside && !cell.value.isEmpty()) << "row " << key.first << " column " << key.second;
        }
    EXPECT_FALSE(c.value(8, 2).isEmpty());  // the schedule's column headings
}

// Project information defaults: rows 3 to 45 in the order of the page's
// saved state; check boxes and Enabled states unticked, texts empty.
TEST_P(DefaultWorkbook, ProjectInformationDefaultsStartNeutral) {
    const SheetContent& c = opened.sheet("ProInf_Default").content();
    std::vector<bool> flag(46, false);
    flag[3] = true;  // Skip
    for (int base : {13, 24, 35}) {
        flag[base] = true;                                   // the revision row's check box
        for (int k = 6; k <= 10; ++k) flag[base + k] = true;  // its five Enabled states
    }
    for (int row = 3; row <= 45; ++row)
        for (int column : {1, 2}) {
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
            Variant v = c.value(row, column);
            if (flag[row])
                EXPECT_TRUE(v.identical(Variant(false)));
            else
                EXPECT_TRUE(v.isEmpty());
        }
}

// The grades head the shear tables; the corner of the strength table stays
// out of the look-ups' way.
TEST_P(DefaultWorkbook, ShearTablesAreHeadedByTheGrades) {
    const SheetContent& max = opened.sheet("ShearMax").content();
    const SheetContent& con = opened.sheet("ShearCon").content();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(max.value(2, 2 + i).identical(Variant(15.0 + 5 * i)));
        EXPECT_TRUE(con.value(4, 2 + i).identical(Variant(15.0 + 5 * i)));
    }
    EXPECT_TRUE(con.value(4, 1).isEmpty());
}

// Each dimension-style list column names, in row 2, the combo box it fills;
// the lists themselves start in row 3.
TEST_P(DefaultWorkbook, DrawingDefaultsNameTheListOfEachComboBox) {
    const SheetContent& c = opened.sheet("CAD_Default").content();
    struct Lists {
        const char* stem;
        std::vector<int> columns;
    };
    const std::vector<Lists> lists = {
        {"cmbDimStyFirCol", {33, 34, 35, 36, 37, 39, 41, 42, 43, 45, 47, 48, 49, 50}},
        {"cmbDimStySecCol", {57, 60, 63, 68, 70, 72}},
        {"cmbDimStyThiCol", {75, 76, 77, 82, 84, 85, 86, 87, 88, 89, 92}},
        {"cmbDimStyFouCol", {94, 95, 97, 98, 99, 101, 107, 108, 109, 110}},
    };
    for (const Lists& l : lists)
        for (std::size_t i = 0; i < l.columns.size(); ++i) {
            const std::string name = l.stem + std::to_string(i + 1);
            SCOPED_TRACE(name);
            EXPECT_TRUE(isText(c.value(2, l.columns[i]), name));
        }
}

// ---- pages --------------------------------------------------------------------------------

// The pages come with the workbook: from the source folder's pages/, and
// inside the built file.
class DefaultWorkbookPages : public DefaultWorkbook {};

TEST_P(DefaultWorkbookPages, TheThirteenPages) {
    std::set<std::string> want, got;
    for (const PageCount& p : kPageInputs) want.insert(p.page);
    for (const auto& c : opened.app.memUserForms().catalogue().classNames()) got.insert(c);
    EXPECT_EQ(got, want);
}

TEST_P(DefaultWorkbookPages, EveryPageLoadsWithAllItsInputControls) {
    const std::set<std::string> layout = {"Label", "Frame", "MultiPage", "Page", "Image"};
    for (const PageCount& p : kPageInputs) {
        SCOPED_TRACE(p.page);
        host::UserForm& form = opened.app.memUserForms().form(p.page);
        int inputs = 0;
        for (host::Control* c : form.controls())
            if (!layout.count(c->typeName())) ++inputs;
        EXPECT_EQ(inputs, p.inputs);
    }
}

INSTANTIATE_TEST_SUITE_P(Source, DefaultWorkbook, ::testing::Values(From::Source), fromName);
INSTANTIATE_TEST_SUITE_P(Source, DefaultWorkbookPages, ::testing::Values(From::Source), fromName);
#ifdef KB_TEST_BUILT_WORKBOOK
INSTANTIATE_TEST_SUITE_P(Built, DefaultWorkbook, ::testing::Values(From::Built), fromName);
INSTANTIATE_TEST_SUITE_P(Built, DefaultWorkbookPages, ::testing::Values(From::Built), fromName);

// ---- the built file --------------------------------------------------------------------------

// Each page travels in the file as the very text it was written in.
TEST(DefaultWorkbookFile, PagesTravelAsTheirSourceText) {
    const PageCatalogue source = loadPageFolder(KB_SOURCE_DIR "/workbook/pages");
    Opened built(From::Built);
    const PageCatalogue& pages = built.book->pages();
    ASSERT_EQ(pages.classNames(), source.classNames());
    for (const std::string& cls : source.classNames()) {
        SCOPED_TRACE(cls);
        EXPECT_EQ(pages.find(cls)->text, source.find(cls)->text);
    }
}
#endif

#ifdef KB_TEST_GENERATED_TABLES
// Every generated table reaches the file whole: the sheet holds exactly what
// the generator wrote for it.
TEST(DefaultWorkbookFile, GeneratedSheetsAreTakenInWhole) {
    Opened built(From::Built);
    ScriptedUser user;
    MemApplication app(user);
    MemWorkbook scratch(app, app.silentBus(), "", "Generated.xlsx");
    std::vector<std::string> names;
    for (const auto& spec : gen::chartSpecs()) names.push_back(spec.sheet);
    names.insert(names.end(), {"ShearCon", "ShearMax"});
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        MemSheet& want = scratch.addSheet(name);
        readSheetDataFile(want, std::string(KB_GENERATED_DIR) + "/" + name + ".sheet");
        ASSERT_TRUE(want.content().usedArea().has_value());
        EXPECT_TRUE(built.sheet(name).content() == want.content());
    }
}

// Spot cells of the chart tables: the corner A1 lies below every value of
// the row axis (so that no look-up stops on it), and B1:L1 hold the curve
// parameters of the chart's code.
TEST(DefaultWorkbookFile, ChartTablesHaveTheirCornerAndCurves) {
    Opened built(From::Built);
    for (const auto& spec : gen::chartSpecs()) {
        SCOPED_TRACE(spec.sheet);
        const SheetContent& c = built.sheet(spec.sheet).content();
        const Variant corner = c.value(1, 1);
        ASSERT_TRUE(corner.isNumber());
        EXPECT_EQ(corner.numberValue(), gen::kCornerValue);
        const std::vector<double> axis = gen::chartAxis(spec.code);
        for (std::size_t i = 0; i < axis.size(); ++i) {
            const Variant v = c.value(static_cast<std::int32_t>(2 + i), 1);
            ASSERT_TRUE(v.isNumber()) << "row " << 2 + i;
            EXPECT_LT(corner.numberValue(), v.numberValue());
        }
        const std::vector<double> params = gen::chartParams(spec.code);
        ASSERT_EQ(params.size(), 11u);
        for (std::size_t j = 0; j < params.size(); ++j)
            EXPECT_TRUE(c.value(1, static_cast<std::int32_t>(2 + j)).identical(Variant(params[j])))
                << "column " << 2 + j;
    }
}

// The shear tables carry their strengths under the grades.
TEST(DefaultWorkbookFile, ShearTablesHoldTheirValues) {
    Opened built(From::Built);
    const SheetContent& max = built.sheet("ShearMax").content();
    const SheetContent& con = built.sheet("ShearCon").content();
    for (int g = 0; g < gen::kShearGrades; ++g) {
        SCOPED_TRACE(g);
        EXPECT_TRUE(max.value(3, 2 + g).identical(Variant(gen::maxShearStress(g))));
        for (int r = 0; r < gen::kShearRows; ++r) {
            EXPECT_TRUE(con.value(5 + r, 1).identical(Variant(gen::shearSteelPercentages()[r]))) << "row " << 5 + r;
            EXPECT_TRUE(con.value(5 + r, 2 + g).identical(Variant(gen::shearStrength(r, g)))) << "row " << 5 + r;
        }
    }
}
#endif

}  // namespace
}  // namespace kb::mem
