// Whole design runs on a copy of the built default workbook (with its
// generated chart and shear tables) and a strict scripted user: one joint,
// two load combinations, loads far inside capacity.  Each run pins the
// values that do not depend on chart values; those that do are checked
// only as an interaction below 1.
#include <gtest/gtest.h>

#if defined(KB_HAVE_FILES) && defined(KB_DEFAULT_WORKBOOK)

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/fix_round.h"
#include "design/calc/widening.h"
#include "design/run/design_run.h"
#include "design/run/mat_page.h"
#include "design/run/run_summary.h"
#include "design/run/run_steps.h"
#include "engine/chosen_design.h"
#include "engine/design_state.h"
#include "engine/input_publics.h"
#include "engine/mat_records.h"
#include "engine/publics.h"
#include "files/xlsx_read.h"
#include "fixtures/design/section_reference.h"
#include "fixtures/reports/sheet_audit.h"
#include "fixtures/seams/seams.h"
#include "fixtures/temp_folder.h"
#include "mem/address.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/controls.h"
#include "mem/forms.h"
#include "mem/user.h"
#include "shell/fixed_text.h"

extern "C" {
void KbStartUp(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void KbRelease(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_ArrBarFac(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_ArrBarFac2(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_DesLatTie(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_CalPedQua(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
}

namespace kb::design {
namespace {

using mem::BoxAnswer;

// One load combination row of the reaction table.
struct Reaction {
    std::int32_t lc;
    float fx, fy, fz, mx, my, mz, increase;
};

class GoldenRun : public ::testing::Test {
protected:
    testfix::TempFolder folder{"kbgolden"};
    mem::ScriptedUser user;
    mem::MemApplication app{user};
    mem::MemWorkbook* book = nullptr;

    void SetUp() override {
        const std::string file = folder.path("kestrabel.xlsx");
        std::filesystem::copy_file(KB_DEFAULT_WORKBOOK, file);
        files::registerXlsxLoader(app);
        book = &app.openProgramWorkbook(file);
        ErrorLog::clear();
        Variant wb(static_cast<Object*>(book));
        KbStartUp(&wb, 1, nullptr);
    }
    void TearDown() override { KbRelease(nullptr, 0, nullptr); }

    mem::MemControl& control(const std::string& page, const std::string& name) {
        return app.memUserForms().memForm(page).memControl(name);
    }
    void set(const std::string& page, const std::string& name, const std::string& text) {
        control(page, name).setValue(Variant(text));
    }
    void tick(const std::string& page, const std::string& name, bool on = true) {
        control(page, name).setValue(Variant(on ? kTrue : kFalse));
    }
    host::Sheet& sheet(const std::string& name) { return book->sheet(name); }

    // The inputs every golden shares: orientation 1, every component, the
    // stress increase on, steps 50/25, closed ties, no drawing, no PDF.
    void commonInputs() {
        tick("fmAxe", "optAxe1");
        for (const char* c : {"chkFx", "chkFy", "chkFz", "chkMx", "chkMy", "chkMz", "chkAllStrInc"})
            tick("fmDesOpt", c);
        set("fmDesOpt", "txtRoVPedSiz", "50");
        set("fmDesOpt", "txtRoVTieSpa", "25");
        tick("fmDesOpt", "optCroTieNo");
        tick("fmMat", "chkCADDra", false);
        tick("fmMat", "chkCADBBS", false);
        tick("fmMat", "chkPdf", false);
        set("fmMat", "cmbPedTyp", "1");
        set("fmMat", "txtTieSpaMin", "75");
        set("fmMat", "txtTieSpaMax", "300");
    }
    // EN 1992-1-1, pinned at both ends with k = 1 both ways, the most
    // economical size.
    void enEconomical() {
        commonInputs();
        tick("fmDesCod", "optDesCodEU");
        tick("fmEffLenEU", "optELEUMx1");
        tick("fmEffLenEU", "optELEUMz1");
        set("fmEffLenEU", "txtELEUMx1", "1");
        set("fmEffLenEU", "txtELEUMz1", "1");
        tick("fmDesOpt", "optEconomical");
        control("fmDesOpt", "cmbPedNum").setText("Eco");
    }
    void materials(const std::string& fy, const std::string& fck, const std::string& cover,
                   const std::string& spaMax) {
        set("fmMat", "cmbFy", fy);
        set("fmMat", "cmbTieFy", fy);
        set("fmMat", "cmbFcu", fck);
        set("fmMat", "txtCover", cover);
        set("fmMat", "cmbMinDia", "16");
        set("fmMat", "txtSpaMin", "75");
        set("fmMat", "txtSpaMax", spaMax);
        set("fmMat", "cmbTieMinDia", "8");
        set("fmMat", "txtRatCon", "65");
        set("fmMat", "txtRatSte", "1000");
        set("fmMat", "txtRatFor", "6");
        set("fmMat", "txtWallDen", "20");
    }
    void boq(bool on, bool starters) {
        tick("fmMat", on ? "optProBOQ" : "optSkiBOQ");
        if (!on) return;
        set("fmMat", "txtFooThi", "500");
        set("fmMat", "cmbFooBarDia", "20");
        set("fmMat", "txtFooBarCov", "75");
        tick("fmMat", "chkFooStaBar", starters);
    }
    void dimensions(const std::string& lx, const std::string& lz, const std::string& lo) {
        set("fmDimInp", "txtDimMinLXO", lx);
        set("fmDimInp", "txtDimMinLZO", lz);
        set("fmDimInp", "txtPedLen", lo);
    }
    void reactions(std::int32_t joint, const std::vector<Reaction>& rows) {
        host::Sheet& sh = sheet("Support Reactions");
        std::int32_t r = 2;
        for (const Reaction& x : rows) {
            sh.cells(r, 1)->setValue(r == 2 ? Variant(joint) : Variant());
            sh.cells(r, 2)->setValue(Variant(x.lc));
            const float v[] = {x.fx, x.fy, x.fz, x.mx, x.my, x.mz, x.increase};
            for (int c = 0; c < 7; ++c) sh.cells(r, 3 + c)->setValue(Variant(double{v[c]}));
            ++r;
        }
    }

    // Presses Design; the state of the run.
    engine::DesignState& design() {
        host::UserForm& mat = app.memUserForms().memForm("fmMat");
        if (!engine::FindMatRecord(&mat)) MatUserFormInitialize(mat);
        state = engine::FindMatRecord(&mat);
        CmdDesClick(mat, *state);
        return *state;
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& b : user.boxes()) out.push_back(b.prompt);
        return out;
    }
    std::vector<std::string> listItems() {
        auto& c = control("fmDesOpt", "cmbPedNum");
        std::vector<std::string> out;
        for (std::int32_t i = 0; i < c.listCount(); ++i) out.push_back(c.listItem(i));
        return out;
    }
    static float fixed2(float x) { return FixS(x, 2); }

    // The text of an output cell and its quote-prefix mark.
    std::string cellText(const std::string& sheetName, const std::string& address) {
        const mem::MemSheet* sh = book->findSheet(sheetName);
        if (sh == nullptr) return "<no sheet " + sheetName + ">";
        std::int32_t r = 0, c = 0;
        if (!mem::parseCell(address, r, c)) return "<bad address>";
        const Variant v = sh->content().value(r, c);
        return v.isString() ? v.stringValue() : "<not a text>";
    }
    bool quoted(const std::string& sheetName, const std::string& address) {
        const mem::MemSheet* sh = book->findSheet(sheetName);
        std::int32_t r = 0, c = 0;
        if (sh == nullptr || !mem::parseCell(address, r, c)) return false;
        const auto it = sh->content().cells.find({r, c});
        return it != sh->content().cells.end() && it->second.fmt().quotePrefix;
    }
    using Texts = std::vector<std::pair<std::string, std::string>>;
    void expectTexts(const std::string& sheetName, const Texts& want) {
        for (const auto& [at, text] : want) {
            SCOPED_TRACE(sheetName + "!" + at);
            EXPECT_EQ(cellText(sheetName, at), text);
        }
    }

    // The output sheets, in tab order after the main sheet up to the first
    // sheet that is no output sheet.
    std::vector<std::string> outputSheetOrder() {
        std::vector<std::string> out;
        const auto sheets = book->sheets();
        std::size_t i = 0;
        while (i < sheets.size() && sheets[i]->name() != "ZIZ Oduvuver") ++i;
        for (++i; i < sheets.size(); ++i) {
            const std::string name = sheets[i]->name();
            if (name.rfind("Out", 0) != 0 && name != "Summary") break;
            out.push_back(name);
        }
        return out;
    }
    // The figure page is a copy of the given master: the bar marks of its
    // plan stand where that master has them (the three masters draw the
    // plan at different places, and no writer touches these cells).
    bool figureFrom(const std::string& master) {
        const mem::MemSheet* a = book->findSheet("Out_Fig");
        const mem::MemSheet* b = book->findSheet(master);
        if (a == nullptr || b == nullptr) return false;
        const auto marks = [](const mem::MemSheet& sh) {
            std::vector<std::pair<std::int32_t, std::int32_t>> out;
            for (const auto& [key, cell] : sh.content().cells)
                if (cell.value.isString() && cell.value.stringValue() == "\u25CF") out.push_back(key);
            return out;
        };
        const auto want = marks(*b);
        return !want.empty() && marks(*a) == want;
    }
    // The pages shown.  The hand-over shows the project-information page
    // and then makes the output sheets, which show the main sheet alone
    // with every page hidden: the run reaches its end point with no page
    // shown.
    std::vector<std::string> shownPages() {
        std::vector<std::string> out;
        auto& forms = app.memUserForms();
        for (std::int32_t i = 0; i < forms.count(); ++i)
            if (forms.item(i).visible()) out.push_back(forms.item(i).name());
        return out;
    }
    // Every equation of the calculation sheets holds (fixtures/reports/
    // sheet_audit.h), but for the listed cells, each with its reason.
    void expectSheetsAddUp(const std::map<std::string, std::string>& exceptions = {}) {
        std::size_t equations = 0;
        std::set<std::string> seen;
        for (const std::string& name : outputSheetOrder()) {
            if (name.rfind("Out_", 0) != 0) continue;
            const mem::MemSheet* sh = book->findSheet(name);
            ASSERT_NE(sh, nullptr);
            for (const auto& [key, cell] : sh->content().cells) {
                if (!cell.value.isString()) continue;
                const std::string text = cell.value.stringValue();
                equations += static_cast<std::size_t>(std::count(text.begin(), text.end(), '='));
                const std::string at = name + " " + std::to_string(key.first) + "," + std::to_string(key.second);
                for (const audit::Miss& m : audit::AuditText(text)) {
                    if (exceptions.count(at)) {
                        seen.insert(at);
                        continue;
                    }
                    ADD_FAILURE() << at << ": " << m.equation << "  [" << m.left.lo << ", " << m.left.hi
                                  << "] against [" << m.right.lo << ", " << m.right.hi << "]";
                }
            }
        }
        EXPECT_GT(equations, 50u);
        for (const auto& [at, reason] : exceptions) EXPECT_TRUE(seen.count(at)) << "holds now: " << at;
    }

    // The size list holds "Eco", then 1 to n.
    void expectSizeList(std::int32_t n) {
        const auto items = listItems();
        ASSERT_EQ(items.size(), static_cast<std::size_t>(n) + 1);
        EXPECT_EQ(items[0], "Eco");
        for (std::int32_t i = 1; i <= n; ++i) EXPECT_EQ(items[static_cast<std::size_t>(i)], std::to_string(i));
    }

    std::shared_ptr<engine::DesignState> state;
};

TEST_F(GoldenRun, EnEconomicalWithProgressAndQuantities) {
    enEconomical();
    materials("500", "30", "50", "300");
    boq(true, true);
    dimensions("0.40", "0.40", "3.00");
    reactions(7, {{101, 0, 788, 0, 40, 0, 0, 0}, {102, 0, 500, 0, 0, 0, 25, 25}});
    tick("fmMat", "chkUpdPro");
    for (int i = 0; i < 5; ++i) user.answer(BoxAnswer::OK);

    engine::DesignState& s = design();
    EXPECT_EQ(user.check(), "");
    EXPECT_EQ(prompts(), (std::vector<std::string>{"Designed for axial forces & moments!", "Designed for shear!",
                                                   "Cost calculated for 81 safe pedestals!",
                                                   "Most economical size selected from 81 options!",
                                                   "Calculation sheets generated!"}));
    for (const auto& b : user.boxes()) EXPECT_EQ(b.style, 64);

    // The load table and the grid.
    EXPECT_EQ(s.LoadRedFacLC(2), 1.25f);
    EXPECT_EQ(std::string(s.StrIncFlagLC(2)), "Y");
    EXPECT_EQ(s.FyRed(1, 2), 400.0f);
    EXPECT_EQ(s.MzRed(1, 2), 20.0f);
    EXPECT_EQ(s.SearchRangeFac, 2.5f);
    EXPECT_EQ(s.UpperDimX, 1000.0f);
    EXPECT_EQ(s.CandCountX, 9);
    EXPECT_EQ(s.CandCountZValid, 9);
    EXPECT_EQ(s.PxCand(9), 800.0f);
    EXPECT_EQ(s.WpCand(1, 1), 12.0f);
    EXPECT_EQ(s.NEd1All(1, 1, 1, 1), 800.0f);
    EXPECT_EQ(s.NEd1All(1, 1, 1, 2), 412.0f);
    EXPECT_EQ(s.MbXRea(1, 1), 40.0f);
    EXPECT_EQ(s.MbZRea(1, 2), 20.0f);
    EXPECT_FLOAT_EQ(s.SteelPctMinCand(1, 1), 0.2f);

    // Second order and capacity at (1, 1).
    EXPECT_FLOAT_EQ(s.MEdXAll(1, 1, 1, 1), 72.17f);
    EXPECT_FLOAT_EQ(s.MEdZAll(1, 1, 1, 1), 32.17f);
    EXPECT_FLOAT_EQ(s.MEdXAll(1, 1, 1, 2), 16.57f);
    EXPECT_FLOAT_EQ(s.MEdZAll(1, 1, 1, 2), 36.57f);
    EXPECT_NEAR(s.NRdAll(1, 1, 1, 1), 3533.6f, 0.05f);
    EXPECT_LT(s.InterSumENAll(1, 1, 1, 1), 1.0f);

    // The choice.
    EXPECT_EQ(s.SafeCount, 81);
    EXPECT_EQ(s.ChosenIdxX, 1);
    EXPECT_EQ(s.ChosenIdxZ, 1);
    EXPECT_EQ(s.EcoRow, 1);
    EXPECT_EQ(s.StepFlag, 0);
    EXPECT_EQ(s.GovNodeIdxCB, 1);
    EXPECT_EQ(s.GovLcIdxCB, 1);
    EXPECT_EQ(s.NoTenFlag, 1);

    // Bars, ties and cost of (1, 1).
    EXPECT_EQ(s.NumBarsCand(1, 1), 4);
    EXPECT_EQ(s.BarDiaCand(1, 1), 16.0f);
    EXPECT_EQ(s.DPrimeCand(1, 1), 58.0f);
    EXPECT_GE(s.SteelPctCand(1, 1), s.SteelPctMinCand(1, 1));
    EXPECT_EQ(s.TieDiaCand(1, 1), 8.0f);
    EXPECT_EQ(s.TieSpaMidCand(1, 1), 300.0f);
    EXPECT_EQ(s.TieSpaEndCand(1, 1), 175.0f);
    EXPECT_EQ(s.TieSetsFooCand(1, 1), 4);
    EXPECT_EQ(s.TieSetsLowCand(1, 1), 3);
    EXPECT_EQ(s.TieSetsMidCand(1, 1), 7);
    EXPECT_EQ(s.TieSetsUppCand(1, 1), 3);
    EXPECT_EQ(fixed2(s.CostCand(1, 1)), 103.58f);

    // The chosen design's values, as the reports print them.
    EXPECT_EQ(s.Pc, 0.5f);
    EXPECT_EQ(s.DPrime, 58.0f);
    EXPECT_EQ(s.Ix, 213333.0f);
    EXPECT_EQ(s.IxRad, 11.5f);
    EXPECT_EQ(s.LamX, 25.98f);
    EXPECT_EQ(s.AsX, 804.2f);
    EXPECT_EQ(s.OmegaX, 0.11f);
    EXPECT_EQ(s.NRelX, 0.251f);
    EXPECT_EQ(s.KrXRaw, 1.21f);
    EXPECT_EQ(s.KrX, 1.0f);
    EXPECT_EQ(s.BetaX, 0.327f);
    EXPECT_EQ(s.Curv0X, 0.0000141261);
    EXPECT_EQ(s.E2X, 12.71f);
    EXPECT_EQ(s.EdX, 40.21f);
    EXPECT_EQ(s.M2X, 32.17f);
    EXPECT_EQ(s.MEdX, 72.17f);
    EXPECT_EQ(s.MEdZ, 32.17f);
    EXPECT_EQ(s.NRd, 3533.6f);
    EXPECT_EQ(s.NEdNRd, 0.23f);
    EXPECT_EQ(s.BiaxExp, 1.11f);
    EXPECT_LT(s.InterSumEN, 1.0f);
    EXPECT_EQ(s.GovNodeCB, 7);
    EXPECT_EQ(s.GovLcCB, 101);
    EXPECT_EQ(s.EchNodeCB, 7);
    EXPECT_EQ(s.EchLcCB, 101);
    EXPECT_EQ(s.EchStrIncCB, "N");
    EXPECT_EQ(gMainBarCount, 4);
    EXPECT_EQ(gMainBarDia, 16.0);
    EXPECT_EQ(gTieDia, 8.0);
    EXPECT_EQ(gTieLegsX, 2);
    EXPECT_EQ(gTieLegsZ, 2);
    EXPECT_EQ(gTieSpacingMiddle, 300.0);
    EXPECT_EQ(gTieSpacingEnd, 175.0);
    EXPECT_EQ(gPedestalSizeX, 400.0);
    EXPECT_EQ(gPedestalSizeZ, 400.0);
    EXPECT_EQ(fixed2(s.StarterWt), 10.8f);
    EXPECT_EQ(fixed2(s.MainBarWt), 19.9f);
    EXPECT_EQ(s.TieLen, 1920.0f);
    EXPECT_EQ(fixed2(s.TieWt), 12.88f);
    EXPECT_EQ(fixed2(s.ConCost), 31.2f);
    EXPECT_EQ(fixed2(s.SteCost), 43.58f);
    EXPECT_EQ(fixed2(s.ForCost), 28.8f);
    EXPECT_EQ(fixed2(s.CostSel), 103.58f);
    EXPECT_EQ(gTieSetsFooting, 4);
    EXPECT_EQ(gTieSetsLowerZone, 3);
    EXPECT_EQ(gTieSetsMiddleZone, 7);
    EXPECT_EQ(gTieSetsUpperZone, 3);
    EXPECT_EQ(gLowerZoneLength, 400.0);
    EXPECT_EQ(gMiddleZoneLength, 2200.0);
    EXPECT_EQ(gUpperZoneLength, 400.0);

    // The size list, the sheets and the pages.
    expectSizeList(81);
    expectSheetsAddUp();
    EXPECT_EQ(control("fmDesOpt", "cmbPedNum").text(), "Eco");
    EXPECT_EQ(outputSheetOrder(), (std::vector<std::string>{"Out_Ech", "Out_CB1", "Out_CB2", "Out_CB3", "Out_CB4",
                                                            "Out_She", "Out_BOQ", "Out_Fig", "Summary"}));
    EXPECT_TRUE(figureFrom("Master9C"));
    // The project page is shown at the hand-over; making the sheet set then
    // hides every loaded page.
    EXPECT_EQ(shownPages(), std::vector<std::string>{});
    EXPECT_TRUE(app.screenUpdating());
    EXPECT_TRUE(app.displayAlerts());

    // The echo.
    expectTexts("Out_Ech", {
        {"B26", "fyk = 500 MPa => fyd = fyk/ 1.15 = 0.87 fyk = 434.78 MPa"},
        {"B29", "Unsupported length, l = 3 m"},
        {"B36", "Steel: 4-T16 (main bars) & T8 @ 300/ 175 mm c/c (lateral ties)"},
    });
    expectTexts("Out_CB1", {
        {"B12", "Wp = 25 Px.Pz.Lo = 25 x 0.4 x 0.4 x 3 = 12 kN"},
        {"B20", "A = Pz.Px = 400 x 400/ 100 = 1,600.00 cm\u00B2"},
        {"B21", "Ix = Px.Pz\u00B3/ 12 = 213333 cm\u2074; Iz = Pz.Px\u00B3/ 12 = 213333 cm\u2074"},
        {"B24", "\u03BBx = lox/ ix = 3000/ 115.5 = 25.98"},
    });
}

TEST_F(GoldenRun, IsUserNumberWithoutProgress) {
    commonInputs();
    tick("fmDesCod", "optDesCodIS");
    tick("fmEffLenIS", "optELFMx4");
    tick("fmEffLenIS", "optELFMz4");
    control("fmDesOpt", "cmbPedNum").setText("1");
    tick("fmDesOpt", "optEconomical");
    materials("415", "25", "40", "200");
    boq(false, false);
    dimensions("0.45", "0.60", "1.50");
    tick("fmDimInp", "chkBeaLXO");
    tick("fmDimInp", "chkBeaLZO");
    tick("fmDimInp", "chkWallLXO");
    tick("fmDimInp", "chkWallLZO");
    set("fmDimInp", "txtBeaLenLX", "4.567");
    set("fmDimInp", "txtBeaWidLX", "0.30");
    set("fmDimInp", "txtBeaDepLX", "0.45");
    set("fmDimInp", "txtBeaLenLZ", "9.00");
    set("fmDimInp", "txtBeaWidLZ", "0.30");
    set("fmDimInp", "txtBeaDepLZ", "0.60");
    set("fmDimInp", "txtWallLenLX", "6.00");
    set("fmDimInp", "txtWallThiLX", "0.23");
    set("fmDimInp", "txtWallHeiLX", "2.70");
    set("fmDimInp", "txtWallLenLZ", "9.00");
    set("fmDimInp", "txtWallThiLZ", "0.23");
    set("fmDimInp", "txtWallHeiLZ", "2.70");
    reactions(12, {{105, 0, 747.67f, 0, 10, 0, 30, 0}, {106, -12, -400, 0, 0, 0, 6, 25}});
    tick("fmMat", "chkUpdPro", false);

    engine::DesignState& s = design();
    EXPECT_EQ(user.check(), "");
    EXPECT_TRUE(user.boxes().empty()) << prompts().front();

    EXPECT_EQ(s.Wb, 55.91f);
    EXPECT_FLOAT_EQ(s.Ww, 186.3f);
    EXPECT_EQ(s.WpCand(1, 1), 10.125f);
    EXPECT_FLOAT_EQ(s.NEd1All(1, 1, 1, 1), 1000.00494f);
    EXPECT_FLOAT_EQ(s.NEd1All(1, 1, 1, 2), -67.664993f);
    EXPECT_EQ(s.NetTenAll(1, 1, 1, 2), 1);
    EXPECT_FLOAT_EQ(s.MbZRea(1, 2), 19.2f);
    EXPECT_FLOAT_EQ(s.MEdXAll(1, 1, 1, 1), 23.0f);
    EXPECT_FLOAT_EQ(s.MEdZAll(1, 1, 1, 1), 30.0f);

    EXPECT_EQ(s.SafeCount, 81);
    EXPECT_EQ(s.ChosenIdxX, 1);
    EXPECT_EQ(s.ChosenIdxZ, 1);
    EXPECT_EQ(s.NumBarsCand(1, 1), 12);
    EXPECT_GE(s.SteelPctCand(1, 1), s.SteelPctMinCand(1, 1));
    EXPECT_EQ(s.TieSpaMidCand(1, 1), 250.0f);
    EXPECT_EQ(s.GovLcIdxCB, 1);
    EXPECT_EQ(s.NoTenFlag, 0);
    EXPECT_EQ(s.GovLcIdxTB, 2);
    EXPECT_EQ(s.TieSetsFooCand(1, 1), 3);
    EXPECT_EQ(s.TieSetsMidCand(1, 1), 7);
    EXPECT_EQ(control("fmDesOpt", "cmbPedNum").text(), "1");

    // The chosen design's values: weights and section.
    EXPECT_EQ(s.TieBeamLenLX, 4.57f);
    EXPECT_EQ(s.TieBeamWidLX, 0.3f);
    EXPECT_EQ(s.TieBeamDepLX, 0.45f);
    EXPECT_EQ(s.Wbx, 15.42f);
    EXPECT_EQ(s.Wbz, 40.5f);
    EXPECT_EQ(s.Wp, 10.13f);
    EXPECT_EQ(s.EminZRaw, 18.0f);
    EXPECT_EQ(s.EminZ, 20.0f);
    EXPECT_EQ(s.EminX, 23.0f);
    EXPECT_EQ(s.SlenX, 3.0f);
    EXPECT_EQ(s.SlenZ, 4.0f);
    EXPECT_EQ(s.SlenMax, 4.0f);
    EXPECT_EQ(s.MemClass, "short column");
    EXPECT_EQ(s.NEd1, 1000.0f);
    EXPECT_EQ(s.MEdX, 23.0f);
    EXPECT_EQ(s.MEdZ, 30.0f);
    // 12T16: pc, Pu, Puc/Pu and alpha n of the compression case.
    EXPECT_EQ(s.Pc, 0.89f);
    EXPECT_EQ(s.PuComp, 3761.32f);
    EXPECT_EQ(s.FuyPuComp, 0.27f);
    EXPECT_EQ(s.AlphaNComp, 1.11f);
    EXPECT_LT(s.InterSumComp, 1.0f);
    EXPECT_EQ(gMainBarCount, 12);
    EXPECT_EQ(gTieLegsX, 4);
    EXPECT_EQ(gTieLegsZ, 4);
    EXPECT_EQ(gTieSpacingMiddle, 250.0);
    // The cases: compression LC 105, tension LC 106.
    EXPECT_EQ(s.GovNodeCB, 12);
    EXPECT_EQ(s.GovLcCB, 105);
    EXPECT_EQ(s.GovNodeTB, 12);
    EXPECT_EQ(s.GovLcTB, 106);
    EXPECT_EQ(s.EchLcTB, 106);
    EXPECT_EQ(s.Pt, 67.66f);
    EXPECT_EQ(s.FyTen, 320.0f);
    EXPECT_EQ(s.MutX, 1.56f);
    EXPECT_EQ(s.MtZ, 19.2f);
    EXPECT_LT(s.InterSumTen, 1.0f);
    // The shear rows: along LX the LC 106 as read, along LZ the LC 105.
    EXPECT_EQ(s.GovNodeShX, 12);
    EXPECT_EQ(s.GovLcShX, 106);
    EXPECT_EQ(s.EchStrIncShX, "Y");
    EXPECT_EQ((std::vector<float>{s.EchFxShX, s.EchFyShX, s.EchFzShX, s.EchMxShX, s.EchMyShX, s.EchMzShX}),
              (std::vector<float>{-12, -400, 0, 0, 0, 6}));
    EXPECT_EQ(s.GovLcShZ, 105);
    // Tie sets and zones without the quantities.
    EXPECT_EQ(gTieSetsFooting, 3);
    EXPECT_EQ(gTieSetsLowerZone, 0);
    EXPECT_EQ(gTieSetsMiddleZone, 7);
    EXPECT_EQ(gTieSetsUpperZone, 0);
    EXPECT_EQ(gLowerZoneLength, 0.0);
    EXPECT_EQ(gMiddleZoneLength, 1500.0);
    EXPECT_EQ(gUpperZoneLength, 0.0);
    EXPECT_EQ(gLargerDimension, 600.0);

    // The size list, the sheets and the pages.
    expectSizeList(81);
    expectSheetsAddUp();
    EXPECT_EQ(outputSheetOrder(), (std::vector<std::string>{"Out_Ech", "Out_CB1", "Out_CB2", "Out_CB3", "Out_CB4",
                                                            "Out_TB1", "Out_TB2", "Out_She", "Out_Fig", "Summary"}));
    EXPECT_TRUE(figureFrom("Master9B"));
    EXPECT_EQ(shownPages(), std::vector<std::string>{});

    // The echo.
    expectTexts("Out_Ech", {
        {"B17", "@ LX dirn.: Length, Tlx = 4.57 m; Width, Tbx = 0.3 m; Depth, TDx = 0.45 m"},
        {"B36", "Steel: 12-T16 (main bars) & T8 @ 250 mm c/c (lateral ties)"},
        {"B41", "Wbx = 25.Tlx.Tbx.TDx = 25 x 4.57 x 0.3 x 0.45 = 15.42 kN"},
    });
    EXPECT_TRUE(quoted("Out_Ech", "B17"));
    expectTexts("Out_CB1", {
        {"B2", "=> Wb = Wbx + Wbz = 15.42 + 40.5 = 55.91 kN"},
        {"B12", "Wp = 25 Px.Pz.Lo = 25 x 0.45 x 0.6 x 1.5 = 10.13 kN"},
        {"B18", "Hence, \u03BBcrit = Max (3, 4) = 4 (3 < 4 < = 12... short column)"},
        {"B22", " => emin,z = Max {(1500/ 500 + 450/ 30), 20} = Max (18, 20) = 20 mm"},
        {"B25", "Hence, emin = Max (emin,z; emin,x) = Max (20, 23) = 23 mm"},
    });
    EXPECT_TRUE(quoted("Out_CB1", "B2"));
    EXPECT_TRUE(quoted("Out_CB1", "B22"));
}

TEST_F(GoldenRun, IeEconomicalWithoutProgress) {
    commonInputs();
    tick("fmDesCod", "optDesCodIE");
    tick("fmEffLenIS", "optELFMx3");
    tick("fmEffLenIS", "optELFMz3");
    control("fmDesOpt", "cmbPedNum").setText("Eco");
    tick("fmDesOpt", "optEconomical");
    materials("415", "25", "40", "200");
    boq(true, true);
    dimensions("0.40", "0.40", "1.50");
    reactions(3, {{201, 10, 994, 0, 15, 0, 10, 0}, {202, 12, 600, -10, 0, 0, 0, 25}});
    tick("fmMat", "chkUpdPro", false);

    engine::DesignState& s = design();
    EXPECT_EQ(user.check(), "");
    EXPECT_TRUE(user.boxes().empty()) << prompts().front();
    EXPECT_EQ(s.DimRatioMax, 2.5);
    EXPECT_FLOAT_EQ(s.NEd1All(1, 1, 1, 1), 1000.0f);
    EXPECT_FLOAT_EQ(s.MbZRea(1, 1), 25.0f);
    EXPECT_EQ(s.SafeCount, 81);
    EXPECT_EQ(s.ChosenIdxX, 1);
    EXPECT_EQ(s.ChosenIdxZ, 1);
    EXPECT_EQ(s.EcoRow, 1);
    EXPECT_EQ(s.NoTenFlag, 1);
    EXPECT_EQ(s.NumBarsCand(1, 1), 8);
    EXPECT_EQ(s.TieSpaMidCand(1, 1), 200.0f);
    EXPECT_EQ(s.TieSpaEndCand(1, 1), 75.0f);
    EXPECT_EQ(fixed2(s.CostCand(1, 1)), 96.26f);

    // The loads of LC 202, reduced; the section.
    EXPECT_EQ(s.FxRed(1, 2), 9.6f);
    EXPECT_EQ(s.FyRed(1, 2), 480.0f);
    EXPECT_EQ(s.FzRed(1, 2), -8.0f);
    EXPECT_FLOAT_EQ(s.MbXRea(1, 1), 15.0f);
    EXPECT_EQ(s.EminZRaw, 16.3f);
    EXPECT_EQ(s.EminZ, 20.0f);
    EXPECT_EQ(s.SlenMax, 3.8f);
    EXPECT_EQ(s.MemClass, "short column");
    // The sheets print the most utilised load: LC 202, whose smaller axial
    // load leaves the 8 bars as placed less moment capacity than LC 201's.
    EXPECT_EQ(s.MEdX, 12.0f);
    EXPECT_EQ(s.MEdZ, 14.4f);
    // 8T16: Pu, Puc/Pu and alpha n; legs and spacings.
    EXPECT_EQ(s.PuComp, 2282.55f);
    EXPECT_EQ(s.FuyPuComp, 0.21f);
    EXPECT_EQ(s.AlphaNComp, 1.02f);
    EXPECT_LT(s.InterSumComp, 1.0f);
    EXPECT_EQ(gMainBarCount, 8);
    EXPECT_EQ(gTieLegsX, 3);
    EXPECT_EQ(gTieLegsZ, 3);
    EXPECT_EQ(gTieSpacingMiddle, 200.0);
    EXPECT_EQ(gTieSpacingEnd, 75.0);
    // The quantities and the cost.
    EXPECT_EQ(fixed2(s.StarterWt), 21.6f);
    EXPECT_EQ(fixed2(s.MainBarWt), 20.8f);
    EXPECT_EQ(fixed2(s.ConVol), 0.24f);
    EXPECT_EQ(fixed2(s.ForArea), 2.4f);
    EXPECT_EQ(gLowerZoneLength, 450.0);
    EXPECT_EQ(gTieSetsFooting, 7);
    EXPECT_EQ(gTieSetsLowerZone, 6);
    EXPECT_EQ(gTieSetsMiddleZone, 2);
    EXPECT_EQ(gTieSetsUpperZone, 6);
    EXPECT_EQ(fixed2(s.TieWt), 23.86f);
    EXPECT_EQ(fixed2(s.ConCost), 15.6f);
    EXPECT_EQ(fixed2(s.SteCost), 66.26f);
    EXPECT_EQ(fixed2(s.ForCost), 14.4f);
    EXPECT_EQ(fixed2(s.CostSel), 96.26f);
    EXPECT_EQ(s.PzCand(2), 450.0f);
    EXPECT_EQ(fixed2(s.CostCand(1, 2)), 100.61f);
    // The shear rows: the reactions as read at the loads the ties were
    // designed for (reduced 10.00 beats 12/1.25 = 9.60 along LX).
    EXPECT_EQ(s.GovLcShX, 201);
    EXPECT_EQ(s.EchStrIncShX, "N");
    EXPECT_EQ((std::vector<float>{s.EchFxShX, s.EchFyShX, s.EchFzShX, s.EchMxShX, s.EchMyShX, s.EchMzShX}),
              (std::vector<float>{10, 994, 0, 15, 0, 10}));
    EXPECT_EQ(s.GovLcShZ, 202);
    EXPECT_EQ(s.EchStrIncShZ, "Y");
    EXPECT_EQ((std::vector<float>{s.EchFxShZ, s.EchFyShZ, s.EchFzShZ, s.EchMxShZ, s.EchMyShZ, s.EchMzShZ}),
              (std::vector<float>{12, 600, -10, 0, 0, 0}));

    // The size list, the sheets and the pages.
    expectSizeList(81);
    expectSheetsAddUp();
    EXPECT_EQ(control("fmDesOpt", "cmbPedNum").text(), "Eco");
    EXPECT_EQ(outputSheetOrder(), (std::vector<std::string>{"Out_Ech", "Out_CB1", "Out_CB2", "Out_CB3", "Out_CB4",
                                                            "Out_She", "Out_BOQ", "Out_Fig", "Summary"}));
    EXPECT_TRUE(figureFrom("Master9C"));
    EXPECT_EQ(shownPages(), std::vector<std::string>{});

    // The echo.
    expectTexts("Out_Ech", {{"B36", "Steel: 8-T16 (main bars) & T8 @ 200 mm c/c (lateral ties)"}});
    expectTexts("Out_CB1",
                {{"B18", "Hence, \u03BBcrit = Max (3.8, 3.8) = 3.8 (3 < 3.8 < = 12... short column)"}});
}

// The failure question and the widening ends use the IS golden's inputs.
class FailingRun : public GoldenRun {
protected:
    void isInputs(const std::string& lx, const std::string& lz, bool progress) {
        commonInputs();
        tick("fmDesCod", "optDesCodIS");
        tick("fmEffLenIS", "optELFMx4");
        tick("fmEffLenIS", "optELFMz4");
        control("fmDesOpt", "cmbPedNum").setText("Eco");
        tick("fmDesOpt", "optEconomical");
        materials("415", "25", "40", "200");
        boq(false, false);
        dimensions(lx, lz, "1.50");
        tick("fmMat", "chkUpdPro", progress);
    }
    std::size_t outSheets() {
        std::size_t n = 0;
        for (std::int32_t i = 1; i <= book->sheetCount(); ++i) {
            const std::string name = book->sheet(i).name();
            if (name.rfind("Out", 0) == 0 || name == "Summary") ++n;
        }
        return n;
    }
};

TEST_F(FailingRun, TheQuestionAndItsThreeAnswers) {
    struct Case {
        BoxAnswer answer;
        const char* what;
    };
    for (const Case& c : std::vector<Case>{{BoxAnswer::Yes, "yes"}, {BoxAnswer::No, "no"}, {BoxAnswer::Cancel, "cancel"}}) {
        SCOPED_TRACE(c.what);
        isInputs("0.36", "0.48", true);
        reactions(12, {{104, 0, 100, 0, 1, 0, 0, 0}, {105, 0, 50000, 0, 90, 0, 0, 0}});
        sheet("Support Reactions").cells(3, 2)->setFontBold(false);
        user.answer(c.answer);
        design();
        EXPECT_EQ(user.check(), "");
        ASSERT_FALSE(user.boxes().empty());
        EXPECT_EQ(user.boxes().back().prompt,
                  "Even a 1200 mm x 900 mm pedestal fails for loads at Node-12 and LC-105.\r\n\r\n"
                  "Should I explore sizes exceeding this one?");
        EXPECT_EQ(user.boxes().back().style, 35);
        EXPECT_EQ(outSheets(), 0u);
        if (c.answer == BoxAnswer::Yes) {
            EXPECT_EQ(control("fmDimInp", "txtDimMinLXO").text(), "0.63");
            EXPECT_EQ(control("fmDimInp", "txtDimMinLZO").text(), "0.84");
        } else if (c.answer == BoxAnswer::No) {
            EXPECT_TRUE(sheet("Support Reactions").cells(3, 2)->fontBold());
        } else {
            EXPECT_TRUE(app.memUserForms().memForm("fmDimInp").visible());
        }
        EXPECT_TRUE(app.screenUpdating());
        EXPECT_TRUE(app.displayAlerts());
    }
}

TEST_F(FailingRun, WideningEndsAtTheLargestPedestal) {
    isInputs("0.40", "0.40", false);
    reactions(12, {{104, 0, 500000, 0, 1, 0, 0, 0}, {105, 0, 500000, 0, 90, 0, 0, 0}});
    user.answer(BoxAnswer::OK);
    design();
    EXPECT_EQ(user.check(), "");
    EXPECT_EQ(prompts(), std::vector<std::string>{WideningStopMessage(3, 3)});
    EXPECT_EQ(control("fmDimInp", "txtDimMinLXO").text(), "2.15");
    EXPECT_EQ(outSheets(), 0u);

    isInputs("2.80", "2.80", false);
    user.answer(BoxAnswer::OK);
    design();
    EXPECT_EQ(user.check(), "");
    EXPECT_EQ(prompts().size(), 2u);
    EXPECT_EQ(control("fmDimInp", "txtDimMinLXO").text(), "2.80");
}

TEST_F(FailingRun, TheRefusedCodeStopsAndAValidRunAfterItProceeds) {
    isInputs("0.40", "0.40", false);
    reactions(12, {{104, 0, 100, 0, 1, 0, 0, 0}, {105, 0, 200, 0, 2, 0, 0, 0}});
    tick("fmDesCod", "optDesCodBS");
    user.answer(BoxAnswer::OK);
    design();
    EXPECT_EQ(user.check(), "");
    EXPECT_EQ(prompts(), std::vector<std::string>{"Selected design code is not supported!"});
    EXPECT_EQ(user.boxes().back().style, 16);
    EXPECT_EQ(gErrorFlag, 1);
    EXPECT_TRUE(app.screenUpdating());
    EXPECT_TRUE(app.displayAlerts());

    tick("fmDesCod", "optDesCodIS");
    engine::DesignState& s = design();
    EXPECT_EQ(user.check(), "");
    EXPECT_EQ(prompts().size(), 1u);
    EXPECT_GT(s.SafeCount, 0);
}


TEST_F(FailingRun, EachStopShowsItsBoxAndMakesNoSheet) {
    struct Case {
        const char* control;
        const char* page;
        const char* text;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {"cmbFy", "fmMat", "300", "Invalid grade of main steel!"},
             {"txtRoVPedSiz", "fmDesOpt", "0", "Check round-off value for pedestal size!"},
             {"txtRoVTieSpa", "fmDesOpt", "110", "Check round-off value for tie spacing!"},
         }) {
        SCOPED_TRACE(c.control);
        isInputs("0.40", "0.40", false);
        reactions(12, {{104, 0, 100, 0, 1, 0, 0, 0}, {105, 0, 200, 0, 2, 0, 0, 0}});
        set(c.page, c.control, c.text);
        user.answer(BoxAnswer::OK);
        design();
        EXPECT_EQ(user.check(), "");
        ASSERT_FALSE(user.boxes().empty());
        EXPECT_EQ(user.boxes().back().prompt, c.message);
        EXPECT_EQ(user.boxes().back().style, 16);
        EXPECT_EQ(gErrorFlag, 1);
        EXPECT_EQ(outSheets(), 0u);
        EXPECT_TRUE(app.screenUpdating());
        EXPECT_TRUE(app.displayAlerts());
    }
}

// The page's arrangement, tie and costing procedures through their entries
// (the page object alone), on the record of an EN run: each works out again
// what the run left at its candidate and load.
TEST_F(GoldenRun, ThePagesCalculationsThroughTheirEntries) {
    enEconomical();
    materials("500", "30", "50", "300");
    boq(true, true);
    dimensions("0.40", "0.40", "3.00");
    reactions(7, {{101, 0, 788, 0, 40, 0, 0, 0}, {102, 0, 500, 0, 0, 0, 25, 25}});
    engine::DesignState& s = design();
    EXPECT_EQ(user.check(), "");
    const std::int16_t i = s.ChosenIdxX, j = s.ChosenIdxZ;
    Variant page(static_cast<Object*>(&app.memUserForms().memForm("fmMat")));
    auto call = [&](void (*entry)(Variant*, std::int32_t, Variant*)) { entry(&page, 1, nullptr); };

    // The face pairs of the chosen size's first load, from a count of 2.
    s.CandIdxX = i, s.CandIdxZ = j, s.NodeLoop = 1, s.LcLoop = 1;
    const std::int16_t barsX = s.BarsXAll(i, j, 1, 1), barsZ = s.BarsZAll(i, j, 1, 1);
    const float dia = s.BarDiaAll(i, j, 1, 1);
    s.BarsXAll(i, j, 1, 1) = 2;
    s.BarsZAll(i, j, 1, 1) = 2;
    call(fmMat_ArrBarFac);
    EXPECT_EQ(s.BarsXAll(i, j, 1, 1), barsX);
    EXPECT_EQ(s.BarsXChgAll(i, j, 1, 1), barsX != 2 ? 1 : 0);
    EXPECT_EQ(s.SectFailAll(i, j, 1, 1), 0);
    call(fmMat_ArrBarFac2);
    EXPECT_EQ(s.BarsZAll(i, j, 1, 1), barsZ);
    EXPECT_EQ(s.BarDiaAll(i, j, 1, 1), dia);

    // The ties of every candidate in play, from zero spacings left for them.
    const float mid = s.TieSpaMidXCand(i, j), end = s.TieSpaEndXCand(i, j);
    s.TieSpaMidXCand(i, j) = s.TieSpaEndXCand(i, j) = s.TieSpaMidZCand(i, j) = s.TieSpaEndZCand(i, j) = 0;
    call(fmMat_DesLatTie);
    EXPECT_EQ(s.TieSpaMidXCand(i, j), mid);
    EXPECT_EQ(s.TieSpaEndXCand(i, j), end);
    EXPECT_EQ(s.TieSpaMidZCand(i, j), s.TieSpaMidXCand(i, j));
    EXPECT_EQ(s.TieSpaEndZCand(i, j), end);

    // The quantities and cost of candidate (CandIdxX, CandIdxZ).
    const float cost = s.CostCand(i, j), steel = s.SteWtCand(i, j);
    s.CostCand(i, j) = 0;
    s.SteWtCand(i, j) = 0;
    call(fmMat_CalPedQua);
    EXPECT_EQ(s.CostCand(i, j), cost);
    EXPECT_EQ(s.SteWtCand(i, j), steel);
    EXPECT_GT(cost, 0.0f);
}

// ---- the bars as placed ----------------------------------------------------------------------

// Every accepted candidate, with the bars it carries (its governing load's:
// the most steel, the first on a tie), judged load by load by an independent
// model of the section: the interaction sum of IS 456 cl. 39.6 (alpha_n from
// Puz of those bars; 1 under a net tension) or EN 1992-1-1 5.8.9(4) at or
// below 1.  Returns the
// candidates judged.
int expectAcceptedCandidatesHold(const engine::DesignState& s, const std::string& what) {
    const bool en = gDesignCode == 3;
    const std::int16_t nJ = gNodeCount, nLC = gLoadCombinationCount;
    int judged = 0;
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        if (s.CandFailCand(i, j) == 1) return;
        ++judged;
        std::int16_t gn = 1, gc = 1;
        for (std::int16_t n = 1; n <= nJ; ++n)
            for (std::int16_t c = 1; c <= nLC; ++c)
                if (s.SteelPctAll(i, j, n, c) > s.SteelPctAll(i, j, gn, gc)) gn = n, gc = c;
        SectionSpec bars;
        bars.DesignCode = gDesignCode;
        bars.Px = s.PxCand(i);
        bars.Pz = s.PzCand(j);
        bars.BarsX = s.BarsXAll(i, j, gn, gc);
        bars.BarsZ = s.BarsZAll(i, j, gn, gc);
        bars.BarDia = s.BarDiaAll(i, j, gn, gc);
        bars.Cover = static_cast<float>(gCover);
        bars.Fck = s.Fck;
        bars.Fy = s.Fy;
        bars.Fcd = s.Fcd;
        bars.Fyd = s.Fyd;
        const auto refX = testref::refSection(bars, SectionAxis::X);
        const auto refZ = testref::refSection(bars, SectionAxis::Z);
        const double as = refX.barArea * refX.barDepth.size(), ag = double{bars.Px} * bars.Pz;
        const double puz = (0.45 * s.Fck * (ag - as) + 0.75 * s.Fy * as) / 1000.0;
        const double nrd = ((ag - as) * s.Fcd + as * s.Fyd) / 1000.0;
        auto alphaN = [](double q) { return q < 0.2 ? 1.0 : q > 0.8 ? 2.0 : 1.0 + (q - 0.2) / 0.6; };
        auto biaxA = [](double q) {
            return q <= 0.1 ? 1.0 : q <= 0.7 ? 1.0 + 0.5 * (q - 0.1) / 0.6 : q <= 1.0 ? 1.5 + (q - 0.7) / 0.6 : 2.0;
        };
        // The sum of one case; +inf where the force is beyond the bars.
        auto sum = [&](double nkN, double mx, double mz, double a) {
            if (nkN <= refX.tension / 1000.0 || nkN >= refX.squash / 1000.0) return HUGE_VAL;
            return std::pow(mx / testref::refMoment(refX, nkN), a) + std::pow(mz / testref::refMoment(refZ, nkN), a);
        };
        for (std::int16_t n = 1; n <= nJ; ++n) {
            for (std::int16_t c = 1; c <= nLC; ++c) {
                SCOPED_TRACE(what + ": candidate " + std::to_string(bars.Px) + " x " + std::to_string(bars.Pz) +
                             ", load " + std::to_string(n) + "/" + std::to_string(c));
                const double ned = s.NEdAll(i, j, n, c);
                const double mx = s.MEdXAll(i, j, n, c), mz = s.MEdZAll(i, j, n, c);
                if (en) {
                    EXPECT_LE(sum(ned, mx, mz, ned < 0 ? 1.0 : biaxA(ned / nrd)), 1.002);
                    continue;
                }
                EXPECT_LE(sum(std::max(ned, 0.0), mx, mz, alphaN(std::max(ned, 0.0) / puz)), 1.002);
                if (s.NetTenAll(i, j, n, c) == 1) {
                    const double pt = s.PtAll(i, j, n, c);
                    // Under a net tension the sum is linear.
                    EXPECT_LE(sum(-pt, s.MutXAll(i, j, n, c), s.MutZAll(i, j, n, c), 1.0), 1.002);
                }
            }
        }
    });
    return judged;
}

class BarsAsPlaced : public GoldenRun {
protected:
    void clearReactions() {
        host::Sheet& sh = sheet("Support Reactions");
        for (std::int32_t r = 2; r <= 40; ++r)
            for (std::int32_t c = 1; c <= 9; ++c) sh.cells(r, c)->setValue(Variant());
    }
    void isProject(const std::string& fy, const std::string& fck, const std::string& cover, const std::string& lx,
                   const std::string& lz, const std::string& lo, const char* minDia = "16") {
        commonInputs();
        tick("fmDesCod", "optDesCodIS");
        tick("fmEffLenIS", "optELFMx3");
        tick("fmEffLenIS", "optELFMz3");
        control("fmDesOpt", "cmbPedNum").setText("Eco");
        tick("fmDesOpt", "optEconomical");
        materials(fy, fck, cover, "200");
        set("fmMat", "cmbMinDia", minDia);
        boq(false, false);
        dimensions(lx, lz, lo);
        tick("fmMat", "chkUpdPro", false);
    }
    void enProject(const std::string& fck, const std::string& cover, const std::string& lx, const std::string& lz,
                   const std::string& lo, const char* minDia = "16") {
        enEconomical();
        materials("500", fck, cover, "300");
        set("fmMat", "cmbMinDia", minDia);
        boq(false, false);
        dimensions(lx, lz, lo);
        tick("fmMat", "chkUpdPro", false);
    }
    // The page values of the cases users reported: ties from 100 mm, no
    // stress increase, and concrete the costly material (rates 300 / 1 / 1).
    void asUsersReported() {
        set("fmMat", "txtTieSpaMin", "100");
        set("fmMat", "txtRatCon", "300");
        set("fmMat", "txtRatSte", "1");
        set("fmMat", "txtRatFor", "1");
        tick("fmDesOpt", "chkAllStrInc", false);
    }
    // The page values the economical-size cases share besides their own:
    // bars at 75-300 mm, ties from 100 mm, no stress increase, and concrete
    // the costly material.
    void reproduction() {
        set("fmMat", "txtSpaMax", "300");
        asUsersReported();
    }
    // The chosen size and its bars.
    struct Chosen {
        float px, pz;
        std::int16_t bars;
        float dia;
    };
    Chosen chosen(const engine::DesignState& s) {
        const std::int16_t i = s.ChosenIdxX, j = s.ChosenIdxZ;
        return Chosen{s.PxCand(i), s.PzCand(j), s.NumBarsCand(i, j), s.BarDiaCand(i, j)};
    }
    // Designs the project as it stands: no box the run did not expect,
    // every accepted candidate holds; the chosen size's area.
    float designedArea(const std::string& what) {
        SCOPED_TRACE(what);
        const engine::DesignState& s = design();
        EXPECT_EQ(user.check(), "");
        EXPECT_GT(expectAcceptedCandidatesHold(s, what), 0);
        const Chosen c = chosen(s);
        return c.px * c.pz;
    }
};

// Small projects of both codes, sampled over grades, covers, sizes and
// loads from light to heavy, uplift among them: whatever the search
// accepts carries every load with the bars it will have.
TEST_F(BarsAsPlaced, EveryAcceptedCandidateCarriesEveryLoad) {
    struct Project {
        const char* what;
        bool en;
        const char* fy;
        const char* fck;
        const char* cover;
        const char* lx;
        const char* lz;
        const char* lo;
        std::vector<Reaction> loads;
    };
    const std::vector<Project> projects = {
        {"IS biaxial", false, "415", "25", "40", "0.30", "0.30", "2.00",
         {{1, 20, 600, 15, 40, 0, 60, 0}, {2, -30, 300, 10, 90, 0, 20, 0}}},
        {"IS uplift", false, "500", "30", "40", "0.30", "0.30", "1.50",
         {{1, 10, -250, 12, 20, 0, 15, 0}, {2, 0, 400, 0, 0, 0, 0, 0}}},
        {"IS narrow", false, "415", "20", "35", "0.40", "0.25", "2.50", {{1, 0, 500, 0, 0, 0, 180, 0}}},
        {"EN biaxial", true, "500", "30", "40", "0.30", "0.30", "1.50",
         {{1, 15, 900, 0, 30, 0, 70, 0}, {2, 0, 200, 25, 110, 0, 0, 0}}},
        {"EN uplift", true, "500", "30", "40", "0.40", "0.40", "1.50",
         {{1, 0, 300, 0, 10, 0, 0, 0}, {2, 15, -400, 12, 0, 0, 40, 0}}},
        // Two loads whose own arrangements differ per face: one bends over
        // Pz (the LX faces' bars), the other over Px (the LZ faces').
        {"EN two face pairs", true, "500", "25", "40", "0.30", "0.45", "1.00",
         {{1, 0, 400, 0, 150, 0, 0, 0}, {2, 0, 400, 0, 0, 0, 95, 0}}},
        {"IS two face pairs", false, "500", "25", "40", "0.30", "0.45", "1.00",
         {{1, 0, 400, 0, 150, 0, 0, 0}, {2, 0, 400, 0, 0, 0, 95, 0}}},
        // The uplift's tension arrangement is the one adopted: the sheets'
        // compression case is worked out again with those bars.
        {"IS adopted tension bars", false, "415", "25", "40", "0.40", "0.40", "1.50",
         {{1, 10, -250, 12, 20, 0, 15, 0}, {2, 0, 400, 0, 0, 0, 0, 0}}},
    };
    for (const Project& p : projects) {
        SCOPED_TRACE(p.what);
        clearReactions();
        if (p.en)
            enProject(p.fck, p.cover, p.lx, p.lz, p.lo);
        else
            isProject(p.fy, p.fck, p.cover, p.lx, p.lz, p.lo);
        reactions(1, p.loads);
        const engine::DesignState& s = design();
        EXPECT_EQ(user.check(), "");
        EXPECT_GT(expectAcceptedCandidatesHold(s, p.what), 0);
        // EN 9.5.2(2): each face pair of every candidate keeps at least the
        // candidate's minimum steel, whatever a load's arrangement.
        if (p.en) {
            runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
                for (std::int16_t c = 1; c <= static_cast<std::int16_t>(p.loads.size()); ++c) {
                    EXPECT_GE(s.SteelPctXAll(i, j, 1, c), s.SteelPctMinXCand(i, j)) << i << "," << j << " LC " << c;
                    EXPECT_GE(s.SteelPctZAll(i, j, 1, c), s.SteelPctMinZCand(i, j)) << i << "," << j << " LC " << c;
                }
            });
        }
        // And every equation its sheets print holds.
        expectSheetsAddUp();
    }
}

// IS, 500 (LX) x 250 (LZ), M20, Fe 415, cover 35 (d' 48), 25 mm bars, Lo
// 2.5 m, k = 1: Pu 500 kN with Mz 230 kN.m over the 500 mm depth.  The chart
// of four equal faces reads 255 kN.m for 8-T25, which as placed (4 bars on
// each 500 mm face, 2 on each 250 mm face) carry 227 kN.m: they are not
// accepted, and what is accepted carries the load.
TEST_F(BarsAsPlaced, EightBarsThatTheChartOverstatesAreNotAccepted) {
    isProject("415", "20", "35", "0.50", "0.25", "2.50", "25");
    reactions(1, {{1, 0, 500, 0, 0, 0, 230, 0}});
    const engine::DesignState& s = design();
    EXPECT_EQ(user.check(), "");
    const Chosen c = chosen(s);
    if (c.px == 500 && c.pz == 250) {
        EXPECT_GE(c.bars, 10);
    }
    EXPECT_GT(expectAcceptedCandidatesHold(s, "500 x 250"), 0);
    // The 500 x 250 candidate itself, if accepted, carries more than 8 bars.
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        if (s.PxCand(i) == 500 && s.PzCand(j) == 250 && s.CandFailCand(i, j) == 0) {
            EXPECT_GE(s.NumBarsAll(i, j, 1, 1), 10);
        }
    });
}

// EN, 400 x 400, C30, 16 mm bars, cover 40, L 1.5 m: LC 2 lifts 400 kN with
// 40 kN.m.  The uplift is checked at its own tension (no second-order term)
// and adds steel rather than passing on the chart's reading at no axial load.
TEST_F(BarsAsPlaced, EnUpliftIsCheckedAtItsOwnTension) {
    struct Case {
        const char* what;
        std::vector<Reaction> loads;
    };
    const std::vector<Case> cases = {
        {"uplift with moment", {{1, 0, 300, 0, 10, 0, 0, 0}, {2, 15, -400, 12, 0, 0, 40, 0}}},
        {"444 kN uplift", {{1, 0, -444, 0, 0, 0, 0, 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clearReactions();
        enProject("30", "40", "0.40", "0.40", "1.50");
        reactions(1, k.loads);
        const engine::DesignState& s = design();
        EXPECT_EQ(user.check(), "");
        const std::int16_t i = s.ChosenIdxX, j = s.ChosenIdxZ;
        const std::int16_t n = 1, lc = static_cast<std::int16_t>(k.loads.size());
        // The net tension's design moments are its base moments.
        EXPECT_EQ(s.MEdZAll(i, j, n, lc), s.MbZRea(n, lc));
        EXPECT_EQ(s.MEdXAll(i, j, n, lc), s.MbXRea(n, lc));
        // As fyd carries the tension.
        const double as = s.NumBarsCand(i, j) * M_PI / 4 * s.BarDiaCand(i, j) * s.BarDiaCand(i, j);
        EXPECT_GT(as * s.Fyd / 1000.0, -s.NEdAll(i, j, n, lc));
        EXPECT_GT(expectAcceptedCandidatesHold(s, k.what), 0);
    }
    // The second case stays 400 x 400: uplift adds steel (6 bars or more).
    const engine::DesignState& s = *state;
    EXPECT_EQ(s.PxCand(s.ChosenIdxX), 400.0f);
    EXPECT_EQ(s.PzCand(s.ChosenIdxZ), 400.0f);
    EXPECT_GE(s.NumBarsCand(s.ChosenIdxX, s.ChosenIdxZ), 6);
    // The sheet prints the check in place of the note.
    EXPECT_EQ(cellText("Out_CB4", "B40"), "TEN+BEN:");
    EXPECT_NE(cellText("Out_CB4", "B44").find("< = 1, OK"), std::string::npos) << cellText("Out_CB4", "B44");
}

// EN, C30, fyk 500, k = 1 both ways, cover 40, 12 mm bars at least, 400 x
// 400 at least, L 1.5 m: LC 1 lifts 250 kN with MoEd 38/ 30 kN.m, LC 2
// presses 400 kN (played through the pages in both bitnesses by
// tests/reports/en_tension_session_test.cpp).  The tension section prints,
// on each axis, the chart's capacity and that of the bars as placed and,
// as their Min, the capacity the check divided by; every line adds up.
TEST_F(BarsAsPlaced, EnTensionSectionPrintsTheCapacitiesItsCheckUsed) {
    enProject("30", "40", "0.40", "0.40", "1.50", "12");
    reactions(1, {{1, 10, -250, 12, 20, 0, 15, 0}, {2, 5, 400, 4, 10, 0, 8, 0}});
    const engine::DesignState& s = design();
    EXPECT_EQ(user.check(), "");
    const std::int16_t i = s.ChosenIdxX, j = s.ChosenIdxZ;
    EXPECT_EQ(s.PxCand(i), 400.0f);
    EXPECT_EQ(s.PzCand(j), 400.0f);
    const auto two = [](float x) { return shell::FixedText(x, 2); };
    const auto capacity = [&](const char* m, float chart, float own, float used) {
        return std::string("MRd") + m + " = Min (" + two(chart) + ", " + two(own) + ") = " + two(used) + " kNm";
    };
    // The chart reads below the bars as placed on both axes at this tension.
    EXPECT_LT(s.MRdXAll(i, j, 1, 1), s.MRdXOwnAll(i, j, 1, 1));
    EXPECT_LT(s.MRdZAll(i, j, 1, 1), s.MRdZOwnAll(i, j, 1, 1));
    EXPECT_EQ(cellText("Out_CB4", "B43"),
              "At NEd, MRd = Min (chart, bars as placed): " +
                  capacity("x", s.MRdXAll(i, j, 1, 1), s.MRdXOwnAll(i, j, 1, 1), s.MRdXCopyAll(i, j, 1, 1)) + "; " +
                  capacity("z", s.MRdZAll(i, j, 1, 1), s.MRdZOwnAll(i, j, 1, 1), s.MRdZCopyAll(i, j, 1, 1)));
    EXPECT_NE(cellText("Out_CB4", "B44").find(" = (38/ " + two(s.MRdXCopyAll(i, j, 1, 1)) + ")^1 + (30/ " +
                                              two(s.MRdZCopyAll(i, j, 1, 1)) + ")^1 = "),
              std::string::npos)
        << cellText("Out_CB4", "B44");
    EXPECT_TRUE(quoted("Out_CB4", "B44"));
    expectSheetsAddUp();
}

// EN 1992-1-1 6.2.2 (1) at the chosen size, worked out here from the
// design's axial load and the bars it adopted: VRd,c of one load along LX
// (bw = Pz, the LZ faces' bars in tension), kN.
double enVRdcAlongX(const engine::DesignState& s, std::int16_t i, std::int16_t j, std::int16_t n, std::int16_t c) {
    const double px = s.PxCand(i), pz = s.PzCand(j), dia = s.BarDiaCand(i, j);
    const double d = px - (gCover + dia / 2);
    const double rho = std::min(s.BarsZCand(i, j) * M_PI * dia * dia / 4 / (pz * d), 0.02);
    const double k = std::min(1 + std::sqrt(200 / d), 2.0);
    const double sigma = std::min(1000.0 * s.NEdAll(i, j, n, c) / (px * pz), 0.2 * s.Fcd);
    const double v = std::max(0.12 * k * std::cbrt(100 * rho * s.Fck), 0.035 * std::pow(k, 1.5) * std::sqrt(s.Fck));
    return (v + 0.15 * sigma) * pz * d / 1000;
}

// EN, 400 x 400 at least, C30, cover 40, L 1.5 m: LC 1 has the larger shear
// along LX under compression, LC 2 a smaller one under uplift, nearer the
// resistance its tension leaves.  LC 2 governs: the echo's shear row, the
// run's summary and the links sheet name it, and the sheet prints its
// VRd,c check line by line.
TEST_F(BarsAsPlaced, EnShearNamesTheLoadClosestToItsResistance) {
    enProject("30", "40", "0.40", "0.40", "1.50");
    reactions(1, {{1, 68.5f, 96, 0, 0, 0, 0, 0}, {2, 52, -110, 0, 0, 0, 0, 0}});
    const engine::DesignState& s = design();
    EXPECT_EQ(user.check(), "");
    const std::int16_t i = s.ChosenIdxX, j = s.ChosenIdxZ;
    const double r1 = s.FxRedAbs(1, 1) / enVRdcAlongX(s, i, j, 1, 1);
    const double r2 = s.FxRedAbs(1, 2) / enVRdcAlongX(s, i, j, 1, 2);
    EXPECT_GT(s.FxRedAbs(1, 1), s.FxRedAbs(1, 2));
    EXPECT_LT(r1, r2);
    EXPECT_EQ(s.ShXLcIdx, 1);  // the largest shear
    EXPECT_EQ(s.GovLcShX, 2);  // the load nearest its resistance
    // The echo's shear row along LX: joint 1, LC 2 with its reactions.
    const mem::MemSheet* echo = book->findSheet("Out_Ech");
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(CDbl(echo->content().value(11, 4)), 2.0);
    EXPECT_EQ(CDbl(echo->content().value(11, 7)), 52.0);
    const auto summary = DesignRunSummary(s);
    EXPECT_NE(std::find(summary.begin(), summary.end(), "Governing shear @ LX: joint 1, load combination 2"),
              summary.end());
    // 400 x 450 with 8-T16 (3 on each LZ face), as cheap as 450 x 400 and
    // first in the grid's order: LC 1 68.5/ 88.65 = 0.773.
    EXPECT_EQ(s.PxCand(i), 400.0f);
    EXPECT_EQ(s.PzCand(j), 450.0f);
    EXPECT_EQ(s.NumBarsCand(i, j), 8);
    EXPECT_NEAR(r1, 0.773, 0.0005);
    expectTexts("Out_She", {
        {"B3", "Shear @ LX dirn. (Gov. Node/LC: 1/2; VEd/ VRd,c = 52/ 61.44 = 0.846 < = 1, OK): VEd = 52/ 1 = 52 kN"},
        {"B4", "d = 400 - 40 - 16/ 2 = 352 mm; k = Min (1 + \u221A(200/ 352), 2) = 1.754; \u03C1l = Min (3 x 201.1/ "
               "(450 x 352), 0.02) = 0.00381"},
        {"B5", "NEd = -103.3 kN; \u03C3cp = Min (1000 x -103.3/ 180000, 0.2 x 20) = -0.574 MPa; vmin = 0.035 x "
               "1.754^1.5 x \u221A30 = 0.4452 MPa"},
        {"B6", "VRd,c = (Max (0.12 x 1.754 x (100 x 0.00381 x 30)^(1/3), 0.4452) + 0.15 x -0.574) x 450 x 352/ 1000 = "
               "61.44 kN"},
        // No shear along LZ: every ratio 0, the first load.
        {"B7", "Shear @ LZ dirn. (Gov. Node/LC: 1/1; VEd/ VRd,c = 0/ 87.52 = 0 < = 1, OK): VEd = 0/ 1 = 0 kN"},
    });
    expectSheetsAddUp();
}

// EN, 600 x 600, C40, fyk 500, cover 40, 12 mm bars, L 1.0 m: NEd about 9 kN
// with MEd,z 175.2 kN.m.  At no axial load light steel reads its own curve,
// not the mean of the cell's corners: 12 T12 are not accepted.
TEST_F(BarsAsPlaced, LightSteelAtNoAxialLoadIsNotOverstated) {
    enProject("40", "40", "0.60", "0.60", "1.00", "12");
    reactions(1, {{1, 0, 0, 0, 0, 0, 160, 0}});
    const engine::DesignState& s = design();
    EXPECT_EQ(user.check(), "");
    const Chosen c = chosen(s);
    if (c.px == 600 && c.pz == 600 && c.dia == 12) {
        EXPECT_GT(c.bars, 12);
    }
    EXPECT_GT(expectAcceptedCandidatesHold(s, "600 x 600"), 0);
}

// IS, pure axial, M25, Fe 415, Lo 3 m, k = 1, least size 300 x 300: a
// step-up that passes 4 % tries the largest arrangement within it, so
// 2400 kN needs no larger a pedestal than 2500 kN.
TEST_F(BarsAsPlaced, AStepPastTheLimitTriesTheLargestArrangementWithinIt) {
    float area[2] = {0, 0};
    const float loads[2] = {2400, 2500};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(loads[k]);
        clearReactions();
        isProject("415", "25", "40", "0.30", "0.30", "3.00");
        reactions(1, {{1, 0, loads[k], 0, 0, 0, 0, 0}});
        const engine::DesignState& s = design();
        EXPECT_EQ(user.check(), "");
        const Chosen c = chosen(s);
        area[k] = c.px * c.pz;
        EXPECT_GT(expectAcceptedCandidatesHold(s, "axial"), 0);
    }
    EXPECT_LE(area[0], area[1]);
}

// IS, pure axial, M25, Fe 415, cover 40, bars from 16 mm at 75-300, ties
// Fe 415 from 8 mm at 100-300, Lo 3 m, k = 1, least size 300 x 300, no
// stress increase, concrete the costly material (rates 300 / 1 / 1); Fy is
// Pu less the least size's weight (6.75 kN).  At 2400 kN a step lands
// below 4 % (3.84 % of 350 x 400) and the arrangement rounds it up past
// the limit (12-T25, 4.36 %): the largest arrangement within it, 10-T25,
// is tried and holds, as at 2500 kN.  Over the sweep a larger load never
// takes a smaller pedestal.
TEST_F(BarsAsPlaced, AnArrangementPastTheLimitTriesTheLargestWithinIt) {
    auto axialProject = [&](float pu) {
        clearReactions();
        isProject("415", "25", "40", "0.30", "0.30", "3.00");
        set("fmMat", "txtSpaMax", "300");
        asUsersReported();
        reactions(1, {{1, 0, pu - 6.75f, 0, 0, 0, 0, 0}});
        const engine::DesignState& s = design();
        EXPECT_EQ(user.check(), "");
        EXPECT_GT(expectAcceptedCandidatesHold(s, "axial " + std::to_string(pu)), 0);
        const Chosen c = chosen(s);
        return c;
    };
    const Chosen at2400 = axialProject(2400);
    const Chosen at2500 = axialProject(2500);
    EXPECT_EQ(at2500.px * at2500.pz, 140000.0f);
    EXPECT_LE(at2400.px * at2400.pz, at2500.px * at2500.pz);
    EXPECT_EQ(at2400.bars, 10);
    EXPECT_EQ(at2400.dia, 25.0f);

    float last = 0;
    for (float pu = 1800; pu <= 2800; pu += 100) {
        SCOPED_TRACE(pu);
        const Chosen c = axialProject(pu);
        EXPECT_GE(c.px * c.pz, last);
        last = c.px * c.pz;
    }
}

// IS, M20, Fe 415, cover 40, Lo 1.5 m, k = 1, least size 300 x 300, no
// stress increase, rates 300 / 1 / 1: LC 1 lifts 750 kN with Mx 40 and
// Mz 40 kN.m.  The net tension's interaction is linear (IS 456 cl. 39.6
// gives alpha n for compression alone): 300 x 400 with 8-T25, whose
// ratios 0.413 and 0.62 add up to 1.033, is not accepted as it stands, and
// the sheet's sum is the sum of the ratios it prints.
TEST_F(BarsAsPlaced, NetTensionInteractionIsLinear) {
    isProject("415", "20", "40", "0.30", "0.30", "1.50");
    asUsersReported();
    reactions(1, {{1, 0, -750, 0, 40, 0, 40, 0}, {2, 0, 200, 0, 5, 0, 5, 0}});
    const engine::DesignState& s = design();
    EXPECT_EQ(user.check(), "");
    EXPECT_GT(expectAcceptedCandidatesHold(s, "uplift"), 0);
    // Every load in net tension of every accepted candidate: alpha n 1.
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        if (s.CandFailCand(i, j) == 1 || s.NetTenAll(i, j, 1, 1) != 1) return;
        SCOPED_TRACE(std::to_string(s.PxCand(i)) + " x " + std::to_string(s.PzCand(j)));
        EXPECT_EQ(s.AlphaNTenAll(i, j, 1, 1), 1.0f);
        EXPECT_EQ(s.InterSumTenAll(i, j, 1, 1), s.MutRatioXAll(i, j, 1, 1) + s.MutRatioZAll(i, j, 1, 1));
        EXPECT_LT(s.InterSumTenAll(i, j, 1, 1), 1.0f);
    });
    const Chosen c = chosen(s);
    EXPECT_FALSE(c.px == 300 && c.pz == 400 && c.bars == 8 && c.dia == 25)
        << c.px << " x " << c.pz << ", " << c.bars << "-T" << c.dia;
    EXPECT_EQ(cellText("Out_TB2", "B11"), "Fuy is tensile => \u03B1n = 1");
    const std::string sum = cellText("Out_TB2", "B14");
    EXPECT_NE(sum.find("^1 + "), std::string::npos) << sum;
    expectSheetsAddUp();
}

// EN, C30, 400 x 400 at least, L 2 m, k = 1, cover 40, 12 mm bars, no
// stress increase, rates 300 / 1 / 1, the largest tie spacing typed as 150:
// the code's limit is 240, so the ties stand at 150 in the middle and at
// 125 (0.6 x 240 = 144) at the ends, and the sheet says why.
TEST_F(BarsAsPlaced, EnTiesKeepTheTypedLargestSpacing) {
    enProject("30", "40", "0.40", "0.40", "2.00", "12");
    asUsersReported();
    set("fmMat", "txtTieSpaMax", "150");
    reactions(1, {{1, 5, 600, 5, 10, 0, 10, 0}});
    const engine::DesignState& s = design();
    EXPECT_EQ(user.check(), "");
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        if (s.CandFailCand(i, j) == 1) return;
        EXPECT_LE(s.TieSpaMidCand(i, j), 150.0f) << i << "," << j;
        EXPECT_LE(s.TieSpaEndCand(i, j), 150.0f) << i << "," << j;
    });
    const Chosen c = chosen(s);
    ASSERT_EQ(c.dia, 12.0f);
    EXPECT_EQ(gTieSpacingMiddle, 150);
    EXPECT_EQ(gTieSpacingEnd, 125);
    expectTexts("Out_She", {{"B31", "(3) 400 mm; (4) Max. spg. of ties specified = 150 mm"},
                            {"B32", "=> sv,m = 150 mm, say 150 mm"},
                            {"B39", "=> sv,e = Min (0.6 x 240, 150) = 144, say 125 mm"}});
    expectSheetsAddUp();
}

// IS, M20, Fe 415, cover 40, Lo 1.5 m, least size 300 x 300: LC 1 lifts
// Fy 750 kN with Mx 40 and Mz 40 kN.m, LC 2 presses 200 kN.  A net tension
// beyond what the compression arrangement carries (8-T16 at 300 x 300:
// 0.87 fy As = 581 kN) steps its steel up, and the load keeps the
// arrangement of the check that needs more steel, each with its own
// diameter: 350 x 350 with 8-T25 (the tension check's 3/3 T25, not the
// compression check's 4/4 with the tension's diameter) holds where 650 x
// 400 was chosen, no larger than with bars from 20 mm; 1,600 kN keeps
// below 200,000 mm2.
TEST_F(BarsAsPlaced, AnUpliftBeyondTheCompressionBarsStepsTheirSteelUp) {
    auto caseU = [&](float fy, const char* minDia) {
        clearReactions();
        isProject("415", "20", "40", "0.30", "0.30", "1.50", minDia);
        reproduction();
        reactions(1, {{1, 0, fy, 0, 40, 0, 40, 0}, {2, 0, 200, 0, 5, 0, 5, 0}});
        return designedArea(std::to_string(fy) + " kN, bars from " + minDia);
    };
    const float at750 = caseU(-750, "16");
    EXPECT_LE(at750, 135000.0f);
    const engine::DesignState& s = *state;
    bool found = false;
    runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
        if (s.PxCand(i) != 350 || s.PzCand(j) != 350) return;
        found = true;
        EXPECT_EQ(s.CandFailCand(i, j), 0);
        EXPECT_EQ(s.BarDiaAll(i, j, 1, 1), 25.0f);
        EXPECT_EQ(s.BarsXAll(i, j, 1, 1), 3);
        EXPECT_EQ(s.BarsZAll(i, j, 1, 1), 3);
    });
    EXPECT_TRUE(found);
    EXPECT_LE(at750, caseU(-750, "20"));
    const float at1600 = caseU(-1600, "16");
    EXPECT_LT(at1600, 200000.0f);
    EXPECT_GE(at1600, at750);
}

// IE, M40, Fe 415, cover 30, bars from 20 mm, least size 800 x 900, Lo 3.7
// m, effective-length modes 3 and 4: LC 2 lifts 13,469.5 kN, far beyond
// the least size's compression bars, and LC 3 presses 32,697.6 kN.  The
// project is designed (1400 x 1575 with 66-T32 carries both), not refused
// at the largest size.
TEST_F(BarsAsPlaced, AHeavyUpliftIsDesignedNotRefused) {
    isProject("415", "40", "30", "0.80", "0.90", "3.70", "20");
    tick("fmDesCod", "optDesCodIE");
    tick("fmEffLenIS", "optELFMz4");
    reproduction();
    reactions(1, {{1, 72.8f, -1729.7f, 42.1f, 5.8f, 0, 7.4f, 0},
                  {2, 0, -13469.5f, 0, 0.6f, 0, 7.4f, 0},
                  {3, 1546.7f, 32697.6f, 353.8f, 0, 0, 4.1f, 0}});
    EXPECT_LE(designedArea("IE"), 1400.0f * 1575.0f);
    EXPECT_EQ(gDesignCode, 5);
}

// IS, M30, Fe 550 (ties too), cover 75, bars from 25 mm at 100-150 mm,
// least size 450 x 450, Lo 3.5 m, one axial load.  At 500 x 450 the steel
// of 3,750 kN arranges as 12-T25, too close on the 500 mm faces, and 32 mm
// bars stand beyond the charts (d'/D 91/ 450): the largest count of 25 mm
// bars within the limit, 10-T25, is tried and holds, so 3,750 kN takes no
// larger a size than 3,800 kN.
TEST_F(BarsAsPlaced, ABarRaisedBeyondTheChartsFallsBackToTheBarsBefore) {
    float area[2] = {0, 0};
    const float loads[2] = {3750, 3800};
    for (int k = 0; k < 2; ++k) {
        clearReactions();
        isProject("550", "30", "75", "0.45", "0.45", "3.50", "25");
        reproduction();
        set("fmMat", "txtSpaMin", "100");
        set("fmMat", "txtSpaMax", "150");
        reactions(1, {{1, 0, loads[k], 0, 0, 0, 0, 0}});
        area[k] = designedArea(std::to_string(loads[k]) + " kN");
    }
    EXPECT_LE(area[0], area[1]);
    EXPECT_EQ(area[1], 225000.0f);
}

// IS and IE, M30, Fe 550 (ties too), cover 60, bars from 20 mm at 100-175
// mm, least size 450 x 350, Lo 2 m, effective-length modes 4 and 5: LC 1 is
// t x (Fx 15, Fy 1,200, Fz 10, Mx 40, Mz 30), LC 2 (5, 500, 5, 20, 20).  At
// 600 x 750 a step lands at 3.58 %, more 32 mm bars than the faces space,
// and so does 4 % rounded down (22-T32): the limit's try is the most the
// faces take, 18-T32, which holds.  Over t = 6.90 ... 7.30 a larger load
// never takes a smaller size, and whatever is accepted holds.
TEST_F(BarsAsPlaced, TheLimitAtTheLargestBarIsTheMostTheFacesTake) {
    for (const char* code : {"optDesCodIS", "optDesCodIE"}) {
        SCOPED_TRACE(code);
        float last = 0;
        for (int hundredths = 690; hundredths <= 730; hundredths += 2) {
            const float t = static_cast<float>(hundredths) / 100.0f;
            clearReactions();
            isProject("550", "30", "60", "0.45", "0.35", "2.00", "20");
            tick("fmDesCod", code);
            tick("fmEffLenIS", "optELFMx4");
            tick("fmEffLenIS", "optELFMz5");
            reproduction();
            set("fmMat", "txtSpaMin", "100");
            set("fmMat", "txtSpaMax", "175");
            reactions(1, {{1, 15 * t, 1200 * t, 10 * t, 40 * t, 0, 30 * t, 0}, {2, 5, 500, 5, 20, 0, 20, 0}});
            const float area = designedArea("t " + std::to_string(t));
            EXPECT_GE(area, last) << "t " << t;
            last = area;
            if (hundredths != 700) continue;
            const engine::DesignState& s = *state;
            bool found = false;
            runsteps::ForEachCandidate(s, [&](std::int16_t i, std::int16_t j) {
                if (s.PxCand(i) != 600 || s.PzCand(j) != 750) return;
                found = true;
                EXPECT_EQ(s.CandFailCand(i, j), 0);
                EXPECT_EQ(s.BarDiaAll(i, j, 1, 1), 32.0f);
                EXPECT_EQ(s.BarsXAll(i, j, 1, 1), 5);
                EXPECT_EQ(s.BarsZAll(i, j, 1, 1), 6);
            });
            EXPECT_TRUE(found);
        }
    }
}

// EN: each face pair's chart read at the bars the pair carries.  C25, cover
// 40, bars from 16 mm, least size 300 x 300, L 2 m, Fy 800, Mx 20: at 550
// x 350 under Mz 345 the LX faces carry 4 T25 each (2.04 %), their count set
// by the LZ faces' spacing, while the step path reads 0.54 %; read at the
// step path's steel alone, Mz 345 would take 450 x 450 and Mz 350 550 x
// 350.  C35, cover 50, bars from 20 mm, least size 400 x 300, Fx 20, Fy
// 1,500, Fz 10, Mz 60: so read, Mx 585 would take 500 x 600 and Mx 600 400
// x 700.  The smaller moment takes no larger a size, and the larger no
// larger one than those.
TEST_F(BarsAsPlaced, EnFacePairsAreReadAtTheBarsTheyCarry) {
    struct Case {
        const char* what;
        const char *fck, *cover, *lx, *lz, *minDia;
        Reaction smaller, larger;
        float largerArea;  // the larger moment's size when read at the step path's steel alone
    };
    const Case cases[] = {
        {"Mz 345 and 350", "25", "40", "0.30", "0.30", "16", {1, 0, 800, 0, 20, 0, 345, 0},
         {1, 0, 800, 0, 20, 0, 350, 0}, 192500},
        {"Mx 585 and 600", "35", "50", "0.40", "0.30", "20", {1, 20, 1500, 10, 585, 0, 60, 0},
         {1, 20, 1500, 10, 600, 0, 60, 0}, 280000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float area[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            clearReactions();
            enProject(c.fck, c.cover, c.lx, c.lz, "2.00", c.minDia);
            reproduction();
            reactions(1, {k == 0 ? c.smaller : c.larger});
            area[k] = designedArea(k == 0 ? "smaller" : "larger");
        }
        EXPECT_LE(area[0], area[1]);
        EXPECT_LE(area[1], c.largerArea);
        // The sheet prints the steel ratios and chart readings the check
        // used, and its lines add up.
        for (const char* at : {"B6", "B12", "B13", "B19", "B25", "B26"}) {
            SCOPED_TRACE(at);
            const std::string text = cellText("Out_CB4", at);
            EXPECT_NE(text.find(" = "), std::string::npos) << text;
            EXPECT_TRUE(audit::AuditText(text).empty()) << text;
        }
    }
}

// EN, C20, fyk 500, cover 40, bars from 16 mm, least size 300 x 300, L 1.5
// m: LC 1 lifts Fy 1,000 kN with Mx 40 and Mz 40 kN.m, LC 2 presses 200 kN;
// no horizontal force.  The uplift takes the concrete's shear resistance
// away, to 0 and not below, and a load without shear holds: a size below
// 200,000 mm2.  The links
// sheet prints the Max with 0, and the run's summary the net-tension load's
// interaction sum as "Out_CB4" prints it.  Lifting 550 kN takes no larger a
// size than 600 kN: the largest arrangement within the face pairs' shares
// is sought from the load's first bars up.
TEST_F(BarsAsPlaced, EnUpliftWithoutShearHoldsOnItsBars) {
    auto caseU = [&](float fy) {
        clearReactions();
        enProject("20", "40", "0.30", "0.30", "1.50");
        reproduction();
        reactions(1, {{1, 0, fy, 0, 40, 0, 40, 0}, {2, 0, 200, 0, 5, 0, 5, 0}});
        return designedArea(std::to_string(fy) + " kN");
    };
    const float at550 = caseU(-550);
    EXPECT_LE(at550, caseU(-600));
    EXPECT_LT(caseU(-1000), 200000.0f);

    const engine::DesignState& s = *state;
    const std::int16_t i = s.ChosenIdxX, j = s.ChosenIdxZ;
    EXPECT_EQ(s.VRdcX, 0.0f);
    EXPECT_EQ(s.GovLcShX, 1);
    const std::string b6 = cellText("Out_She", "B6");
    EXPECT_EQ(b6.rfind("VRd,c = Max ((Max (0.12 x ", 0), 0u) << b6;
    EXPECT_NE(b6.find("/ 1000, 0) = 0 kN"), std::string::npos) << b6;
    // LC 1 is the chosen size's only net tension.
    const std::string sum = CStr(Variant(FixS(s.InterSumENAll(i, j, 1, 1), 3)));
    const auto summary = DesignRunSummary(s);
    EXPECT_NE(std::find(summary.begin(), summary.end(),
                        "Utilisation (biaxial interaction, tension + bending): " + sum),
              summary.end());
    const std::string b44 = cellText("Out_CB4", "B44");
    EXPECT_NE(b44.find(" = " + sum + " < = 1, OK"), std::string::npos) << b44 << " / " << sum;
    expectSheetsAddUp();
}

// The first field in which two design states differ ("" when none), every
// number compared bit for bit.
template <class T>
bool sameValue(const T& a, const T& b) {
    if constexpr (std::is_arithmetic_v<T>) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    } else if constexpr (requires { a(0, 0, 0, 0); }) {
        if (a.exists() != b.exists()) return false;
        if (!a.exists()) return true;
        for (int d = 1; d <= 4; ++d)
            if (a.upper(d) != b.upper(d)) return false;
        for (std::int32_t i = 0; i <= a.upper(1); ++i)
            for (std::int32_t j = 0; j <= a.upper(2); ++j)
                for (std::int32_t k = 0; k <= a.upper(3); ++k)
                    for (std::int32_t l = 0; l <= a.upper(4); ++l)
                        if (!sameValue(a(i, j, k, l), b(i, j, k, l))) return false;
        return true;
    } else if constexpr (requires { a(0, 0); }) {
        if (a.exists() != b.exists()) return false;
        if (!a.exists()) return true;
        if (a.upper(1) != b.upper(1) || a.upper(2) != b.upper(2)) return false;
        for (std::int32_t i = 0; i <= a.upper(1); ++i)
            for (std::int32_t j = 0; j <= a.upper(2); ++j)
                if (!sameValue(a(i, j), b(i, j))) return false;
        return true;
    } else if constexpr (requires { a.upper(); }) {
        if (a.exists() != b.exists()) return false;
        if (!a.exists()) return true;
        if (a.upper() != b.upper()) return false;
        for (std::int32_t i = 0; i <= a.upper(); ++i)
            if (!sameValue(a(i), b(i))) return false;
        return true;
    } else {
        return a == b;
    }
}

std::string firstDifference(const engine::DesignState& a, const engine::DesignState& b) {
#define KB_DS_FIELD(fFamily, fName, fType, fShape, fUnit, fDecimals, fDivisor, fCopyOf, fMeaning) \
    if (!sameValue(a.fName, b.fName)) return #fName;
#include "engine/design_state_fields.def"
#undef KB_DS_FIELD
    return "";
}

// A stand-in that runs the checks themselves: the loop then works step by
// step on the state, as the stand-ins see it.
void throughTheSteps(const char* call, engine::DesignState& s) {
    struct Again {
        ~Again() { SetCheckStandIn(throughTheSteps); }
    } again;
    SetCheckStandIn(nullptr);
    const std::string c = call;
    if (c == "nominal curvature") NominalCurvatureHere(s);
    if (c == "capacity EN") CompressionCheckHere(s, true);
    if (c == "additional moments") AdditionalMomentsHere(s);
    if (c == "capacity IS") CompressionCheckHere(s, false);
    if (c == "tension") TensionCheckHere(s);
}

// EN checks a load in passes until its bars settle, holding the passes'
// records between them: the run leaves every field of the state as the
// check made step by step on the state leaves it, loads that pass, fail,
// lift and bend about either axis among them.
TEST_F(BarsAsPlaced, EnPassesHeldBetweenStepsLeaveTheStateTheStepsLeave) {
    struct Project {
        const char* what;
        const char* fck;
        const char* lx;
        const char* lz;
        std::vector<Reaction> loads;
        bool someFail;
    };
    const std::vector<Project> projects = {
        {"biaxial", "30", "0.30", "0.30", {{1, 15, 900, 0, 30, 0, 70, 0}, {2, 0, 200, 25, 110, 0, 0, 0}}, false},
        {"uplift", "30", "0.40", "0.40", {{1, 0, 300, 0, 10, 0, 0, 0}, {2, 15, -400, 12, 0, 0, 40, 0}}, false},
        {"heavy", "25", "0.30", "0.45", {{1, 0, 2600, 0, 160, 0, 0, 0}, {2, 0, 400, 0, 0, 0, 230, 0}}, true},
    };
    for (const Project& p : projects) {
        SCOPED_TRACE(p.what);
        clearReactions();
        enProject(p.fck, "40", p.lx, p.lz, "1.50");
        reactions(1, p.loads);
        // The swallowed errors of a run, in order.
        const auto errors = [] {
            std::vector<std::string> out;
            for (const SwallowedError& e : ErrorLog::entries())
                out.push_back(e.procedure + "|" + e.step + "|" + std::to_string(e.number) + "|" + e.description);
            ErrorLog::clear();
            return out;
        };
        ErrorLog::clear();
        const engine::DesignState held = design();
        EXPECT_EQ(user.check(), "");
        const std::vector<std::string> heldErrors = errors();
        if (p.someFail) {
            bool failed = false;
            runsteps::ForEachCandidate(held, [&](std::int16_t i, std::int16_t j) {
                failed = failed || held.CandFailCand(i, j) == 1;
            });
            EXPECT_TRUE(failed);
        }
        SetCheckStandIn(throughTheSteps);
        const engine::DesignState& stepwise = design();
        SetCheckStandIn(nullptr);
        EXPECT_EQ(user.check(), "");
        EXPECT_EQ(firstDifference(held, stepwise), "");
        EXPECT_EQ(errors(), heldErrors);
    }
}

}  // namespace
}  // namespace kb::design

#endif
