// The IS 456 shear report of "Out_She": case S1 (nominal links along LX,
// shear reinforcement along LZ), the branches and signs, the Pu clamp, the
// inputs taken from the design state, and the page's entries.
#include <gtest/gtest.h>

#include "engine/chosen_design.h"
#include "engine/design_state.h"
#include "engine/input_publics.h"
#include "engine/mat_records.h"
#include "exports/entry_abi.h"
#include "reports/is_shear_report.h"
#include "reports/report_book.h"

extern "C" {
// The exported page entries take a Variant array, its length and a result slot. These tests call
// them directly and pass nullptr for the result.
void fmMat_UserForm_Initialize(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_WriOutSheISLX(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_WriOutSheISLZ(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
}

namespace kb::reports {
namespace {

using reporttest::ReportBook;

// Case S1: fck 25, links of grade 415, Px 500, Pz 300, cover 40, T16 mains
// (3 on each LZ face, 4 on each LX face), d' 48, T8 at 150 with 2 legs || LX
// and 3 || LZ, tau,c max 3.1, every force included, factor 1.
ShearReportInputs s1Common() {
    // Fields not set here keep ShearReportInputs' defaults, which the S1 lines show as a 0% stress
    // increase, every force included and no separate largest-shear line.
    ShearReportInputs in;
    in.pi = 3.14159265358979;
    in.fck = 25;
    in.fyLinks = 415;
    in.cover = 40;
    in.px = 500;
    in.pz = 300;
    in.loadRedFac = 1;
    in.mainBarDia = 16;
    // Ag = 300 x 500 = 150000 mm². It is printed at B19 and used in 1 + 3 x 500000/(150000 x 25) =
    // 1.4.
    in.ag = 150000;
    in.tieDia = 8;
    in.tieSpacingMiddle = 150;
    in.tieSpacingEnd = 150;
    in.legsX = 2;
    in.legsZ = 3;
    // d' = 40 + 16/2 = 48 mm.
    in.dPrime = 48;
    in.tauCMax = 3.1f;
    // sup2 is the superscript written after "mm" in the area lines, as in "150000 mm²".
    in.sup2 = "²";
    return in;
}

// Along LX: node 3 / LC 101, Fx 60, Fy 500, Fz 20.
ShearReportInputs s1X() {
    ShearReportInputs in = s1Common();
    in.node = 3, in.loadCombination = 101;
    // Along LX three bars are in tension: 100 x 3 x 201.1/(300 x 452) = 0.445, printed as 0.44%.
    in.tensionBars = 3;
    // 452 = 500 - 40 - 16/2, the effective depth along LX, as B14 prints it.
    in.effDep = 452;
    in.fxAbs = in.fxRed = 60, in.fySel = 500, in.fzAbs = in.fzRed = 20;
    // vu = 1000 x 60/(300 x 452) = 0.442. The B15 to B21 results print these stored values; for
    // example Tau,ce shows 0.65 where 1.4 x 0.46 gives 0.644.
    in.vuStress = 0.44f, in.pt = 0.44f, in.tauC = 0.46f, in.enhFac = 1.4f, in.delta = 1.4f, in.tauCe = 0.65f;
    return in;
}

// Along LZ: node 5 / LC 103, Fx 12, Fy 500, Fz 170.1.
ShearReportInputs s1Z() {
    ShearReportInputs in = s1Common();
    in.node = 5, in.loadCombination = 103;
    in.tensionBars = 4;
    // 252 = 300 - 40 - 16/2. Four bars give 100 x 4 x 201.1/(500 x 252) = 0.638, printed as 0.64%.
    in.effDep = 252;
    in.fxAbs = in.fxRed = 12, in.fySel = 500, in.fzAbs = in.fzRed = 170.1f;
    in.vuStress = 1.35f, in.pt = 0.64f, in.tauC = 0.53f, in.enhFac = 1.4f, in.delta = 1.4f, in.tauCe = 0.75f;
    // B39 prints Vus as 76.61 kN. Its Tau,ce figure, 0.742, matches (170100 - 76608)/(500 x 252)
    // rather than the stored tauCe of 0.75.
    in.vus = 76608;  // 170100 - 0.742 x 500 x 252, N
    return in;
}

TEST(IsShearReport, CaseS1) {
    ReportBook b;
    mem::MemSheet& s = b.sentinel("Out_She");
    // Each direction's reduced Fy is passed by reference; a positive value comes back unchanged.
    float fyRedX = 500, fyRedZ = 500;
    WriOutSheISLX(s1X(), fyRedX);
    // No cell is bold after the LX call, so B2 is made bold only by the LZ call.
    EXPECT_TRUE(ReportBook::changes(s).bold.empty());
    WriOutSheISLZ(s1Z(), fyRedZ);
    reporttest::expectTexts(
        s,
        {{"B2", "SHEAR:"},
         {"B11", "(a) Shear @ LX  dirn. (Gov. Node/LC: 3/101; Stress increase = 0%):"},
         {"B12", "(i) Loads: Fx = 60/ 1 = 60 kN; Fy = 500/ 1 = 500 kN; Fz = 20/ 1 = 20 kN"},
         {"B13", "Assume T8 links @ 150 mm c/c with 2 legs || LX"},
         {"B14", "Vu = 60 kN; Eff. depth @ LX dirn, dx = 500 - 40 - 16/ 2 = 452 mm"},
         {"B15", "=> vu = Vu/ bd = 1000 x 60/ (300 x 452) = 0.44 MPa << Tauc, max (= 3.1 MPa)"},
         {"B16", "(ii) Design shear strength of conc. (Eff. tension steel: 3-T16 bars):"},
         {"B17", "100 As/ b.d = 100 x (3 x 201.1)/ (300 x 452) = 0.44% => Tau,c = 0.46 MPa (Table 19, IS 456)"},
         {"B18", "(iii) Enhanced shear strength of conc., Tau,ce (Cl 40.2.2, IS 456):"},
         {"B19", "Pu = 500 kN; Ag = 300 x 500 = 150000 mm²; fck = 25 MPa"},
         {"B20", "1+3 Pu/Ag.fck = 1 + 3 x (500 x 1000)/ (150000 x 25) = 1.4"},
         {"B21", "Delta = Min (1 + 3 Pu/ Ag.fck, 1.5) = Min (1.4, 1.5) = 1.4 => Tau,ce = Delta x Tau,c = "
                 "1.4x0.46=0.65 MPa"},
         {"B22", "Since Tau,ce (= 0.65 MPa) > = vu (= 0.44 MPa), provide nominal links"},
         {"B23", "Asv = 2 x 50.3 = 100.5 mm²; b = 300 mm"},
         {"B24", "Reqd. spg of 2 legs of T8 links, sv = 2.5 Asv. 0.87fy/ b, where b = member width"},
         {"B25", "=> sv = 2.5 x 100.5 x 0.87 x 415/ 300 = 302.5 mm > sv,prov (= 150 mm), OK"},
         {"B27", "(b) Shear @ LZ  dirn. (Gov. Node/LC: 5/103; Stress increase = 0%):"},
         {"B28", "(i) Loads: Fx = 12/ 1 = 12 kN; Fy = 500/ 1 = 500 kN; Fz = 170.1/ 1 = 170.1 kN"},
         {"B29", "Assume T8 links @ 150 mm c/c with 3 legs || LZ"},
         {"B30", "Vu = 170.1 kN; Eff. depth @ LZ dirn, dx = 300 - 40 - 16/ 2 = 252 mm"},
         {"B31", "=> vu = Vu/ bd = 1000 x 170.1/ (500 x 252) = 1.35 MPa << Tauc, max (= 3.1 MPa)"},
         {"B32", "(ii) Design shear strength of conc. (Eff. tension steel: 4-T16 bars):"},
         {"B33", "100 As/ b.d = 100 x (4 x 201.1)/ (500 x 252) = 0.64% => Tau,c = 0.53 MPa (Table 19, IS 456)"},
         {"B35", "Pu = 500 kN; Ag = 500 x 300 = 150000 mm²; fck = 25 MPa"},
         {"B36", "1 + 3 Pu/ Ag.fck = 1 + 3 x (500 x 1000)/ (150000 x 25) = 1.4"},
         {"B37", "Delta = Min (1+3 Pu/Ag.fck, 1.5) = Min (1.4, 1.5) = 1.4 => Tau,ce = Delta x Tau,c = "
                 "1.4x0.53=0.75 MPa"},
         {"B38", "Since Tau,ce (= 0.75 MPa) < vu (= 1.35 MPa), provide shear reinforcement"},
         {"B39", "Vus = Vu - Tau,ce x b x d/ 1000 = 170.1 - 0.742 x 500 x 252/ 1000 = 76.61 kN"},
         {"B40", "Asv = 3 x 50.3 = 150.8 mm²; b = 500 mm; Reqd. spg of 3 legs of T8 links is, sv = 0.87fy.Asv.d/ Vus"},
         {"B41", "=> sv = 0.87 x 415 x 150.8 x 252/ (76.61 x 1000) = 179.1 mm > sv,prov (= 150 mm), OK"},
         {"O43", "Provide sets of T8 @ 150mm c/c (2 legs || LX; 3 legs || LZ)"}});
    const auto ch = ReportBook::changes(s);
    // The count is one heading, 15 lines per direction (B11-B25 and B27-B41) and the O43 summary.
    EXPECT_EQ(ch.cells.size(), 1u + 15 + 15 + 1) << reporttest::dump(s);
    EXPECT_EQ(ch.bold, std::vector<std::string>{"B2"});
    EXPECT_EQ(ch.underlined, (std::vector<std::string>{"B11", "B27"}));
    EXPECT_EQ(ch.quotePrefixed, (std::vector<std::string>{"B15", "B25", "B31", "B41"}));
    EXPECT_EQ(fyRedX, 500.0f);
    EXPECT_EQ(b.swallowedSteps(), "");
    // Screen updating is off after the two calls.
    EXPECT_FALSE(b.app().screenUpdating());
}

// The lines of one direction that a variant of S1 changes.
struct Variant_ {
    // Each case edits one direction of S1 and lists only the lines it expects to change; other
    // lines are not checked.
    const char* name;
    bool alongX;
    void (*edit)(ShearReportInputs&, float& fyRed);
    reporttest::TextTable want;
};

TEST(IsShearReport, BranchesSignsAndEndings) {
    // Boundary cases follow. Tau,ce equal to vu still gives nominal links because the test is ≥,
    // while 0.01 below switches to shear reinforcement. Nominal links take fy at 415 even for
    // grade 500, but shear reinforcement uses 500. A required spacing equal to the provided one
    // prints "=" and passes. Raising vu above Tauc,max also raises tauCe to 3.2, which keeps the
    // nominal-links branch.
    const Variant_ cases[] = {
        {"shear reinforcement, required spacing below the one provided", true,
         [](ShearReportInputs& in, float&) {
             // Vus of 330000 N prints 440 - 0.5 x 400 x 550/1000 = 330 kN. The spacing is sv =
             // 0.87 x 415 x 201.1 x 550/330000 = 121 mm, below the 150 provided.
             in.vuStress = 2.0f, in.tauCe = 0.5f, in.pz = 400, in.effDep = 550, in.legsX = 4;
             in.fxRed = 440, in.vus = 330000;
         },
         {{"B22", "Since Tau,ce (= 0.5 MPa) < vu (= 2 MPa), provide shear reinforcement"},
          {"B23", "Vus = Vu - Tau,ce x b x d/ 1000 = 440 - 0.5 x 400 x 550/ 1000 = 330 kN"},
          {"B24", "Asv = 4 x 50.3 = 201.1 mm²; b = 400 mm; Reqd. spg of 4 legs of T8 links is, sv = 0.87fy.Asv.d/ Vus"},
          {"B25", "=> sv = 0.87 x 415 x 201.1 x 550/ (330 x 1000) = 121 mm < sv,prov (= 150 mm), NOT OK"}}},
        {"Tau,ce equal to vu, the design's nominal links", true,
         [](ShearReportInputs& in, float&) { in.tauCe = 0.44f; },
         {{"B22", "Since Tau,ce (= 0.44 MPa) > = vu (= 0.44 MPa), provide nominal links"}}},
        {"Tau,ce 0.01 below vu, the design's shear reinforcement", true,
         [](ShearReportInputs& in, float&) { in.tauCe = 0.43f, in.vus = 1692; },
         {{"B22", "Since Tau,ce (= 0.43 MPa) < vu (= 0.44 MPa), provide shear reinforcement"},
          {"B23", "Vus = Vu - Tau,ce x b x d/ 1000 = 60 - 0.43 x 300 x 452/ 1000 = 1.69 kN"}}},
        {"four legs at 300 wide: minimum-links spacing", true,
         [](ShearReportInputs& in, float&) { in.legsX = 4; },
         {{"B23", "Asv = 4 x 50.3 = 201.1 mm²; b = 300 mm"},
          {"B25", "=> sv = 2.5 x 201.1 x 0.87 x 415/ 300 = 604.9 mm > sv,prov (= 150 mm), OK"}}},
        {"nominal links of grade 500 taken at 415", true, [](ShearReportInputs& in, float&) { in.fyLinks = 500; },
         {{"B25", "=> sv = 2.5 x 100.5 x 0.87 x 415/ 300 = 302.5 mm > sv,prov (= 150 mm), OK"}}},
        {"shear reinforcement of grade 500 at 500", false, [](ShearReportInputs& in, float&) { in.fyLinks = 500; },
         {{"B41", "=> sv = 0.87 x 500 x 150.8 x 252/ (76.61 x 1000) = 215.8 mm > sv,prov (= 150 mm), OK"}}},
        {"the provided spacing equal to the required one", true,
         [](ShearReportInputs& in, float&) { in.tieSpacingMiddle = 302.5; },
         {{"B25", "=> sv = 2.5 x 100.5 x 0.87 x 415/ 300 = 302.5 mm = sv,prov (= 302.5 mm), OK"}}},
        {"another load with the largest shear", true,
         [](ShearReportInputs& in, float&) {
             // With largestApart set, a B26 line reports the other load: 1000 x 65/(300 x 452) =
             // 0.479, printed from the stored 0.48.
             in.largestApart = true, in.largestNode = 4, in.largestLoadCombination = 102, in.largestVu = 65;
             in.largestVuStress = 0.48f;
         },
         {{"B26", "Largest shear (Node/LC: 4/102): vu = 1000 x 65/ (300 x 452) = 0.48 MPa << Tauc, max (= 3.1 MPa)"}}},
        {"vu above Tauc,max", true, [](ShearReportInputs& in, float&) { in.vuStress = 3.2f, in.tauCe = 3.2f; },
         {{"B15", "=> vu = Vu/ bd = 1000 x 60/ (300 x 452) = 3.2 MPa > Tauc, max (= 3.1 MPa), NOT OK"}}},
        {"the shear case's own factor 1.33", true,
         [](ShearReportInputs& in, float& fyRed) {
             // The shear case's own factor divides the absolute forces: 79.8/1.33 = 60, 665/1.33 =
             // 500 and 26.6/1.33 = 20. The 33% appears in the B11 heading.
             in.loadRedFac = 1.33f, in.strIncPct = 33, in.fxAbs = 79.8f, in.fySel = 665, in.fzAbs = 26.6f;
             fyRed = 500;
         },
         {{"B11", "(a) Shear @ LX  dirn. (Gov. Node/LC: 3/101; Stress increase = 33%):"},
          {"B12", "(i) Loads: Fx = 79.8/ 1.33 = 60 kN; Fy = 665/ 1.33 = 500 kN; Fz = 26.6/ 1.33 = 20 kN"}}},
        {"Fy excluded: restrained pedestal", true, [](ShearReportInputs& in, float&) { in.incFy = 0; },
         {{"B12", "(i) Loads: Fx = 60/ 1 = 60 kN; Fy = 500/ 1 = 500 kN; Fz = 20/ 1 = 20 kN [Ped. restrained]"}}},
        {"a tensile case: Pu 0", false,
         [](ShearReportInputs& in, float& fyRed) { in.fySel = -37.59f, fyRed = -37.59f; },
         {{"B28", "(i) Loads: Fx = 12/ 1 = 12 kN; Fy = -37.59/ 1 = -37.59 kN; Fz = 170.1/ 1 = 170.1 kN"},
          {"B35", "Pu = 0 kN; Ag = 500 x 300 = 150000 mm²; fck = 25 MPa"},
          {"B36", "1 + 3 Pu/ Ag.fck = 1 + 3 x (0 x 1000)/ (150000 x 25) = 1.4"}}},
        {"a zero width leaves sv at 0", true, [](ShearReportInputs& in, float&) { in.pz = 0; },
         {{"B25", "=> sv = 2.5 x 100.5 x 0.87 x 415/ 0 = 0 mm < sv,prov (= 150 mm), NOT OK"}}},
    };
    for (const Variant_& c : cases) {
        SCOPED_TRACE(c.name);
        ReportBook b;
        mem::MemSheet& s = b.sentinel("Out_She");
        ShearReportInputs in = c.alongX ? s1X() : s1Z();
        float fyRed = 500;
        c.edit(in, fyRed);
        if (c.alongX) {
            WriOutSheISLX(in, fyRed);
        } else {
            WriOutSheISLZ(in, fyRed);
        }
        reporttest::expectTexts(s, c.want);
        // The tensile case returns its reduced Fy of -37.59 as 0, so this check holds for every
        // case.
        EXPECT_GE(fyRed, 0.0f);
        // Only the zero-width case logs a failed step: its sv division by a zero width fails, sv
        // stays 0 and B25 reads NOT OK.
        const bool zeroWidth = std::string(c.name) == "a zero width leaves sv at 0";
        EXPECT_EQ(b.swallowedSteps(), zeroWidth ? "WriOutSheISLX/sv\n" : "");
    }
}

// Without Out_She the call still clamps the reduced Fy (-5 becomes 0). It logs the missing sheet
// as the first swallowed step and shows no message box.
TEST(IsShearReport, WithoutTheSheetNothingIsWritten) {
    ReportBook b;
    float fyRed = -5;
    WriOutSheISLZ(s1Z(), fyRed);
    EXPECT_EQ(fyRed, 0.0f);
    EXPECT_EQ(b.swallowedSteps().find("WriOutSheISLZ/Worksheets(Out_She)\n"), 0u);
    EXPECT_TRUE(b.user().boxes().empty());
}

// The run's inputs from the design state: the shear case's own factor and
// stress increase, the links' grade.
TEST(IsShearReport, InputsFromTheDesignState) {
    // ShearInputsAlongX reads these geometry and bar globals as well as the state, so both are
    // set.
    gDesignPI = 3.14159265358979;
    gPedestalSizeX = 500, gPedestalSizeZ = 300, gCover = 40, gMainBarDia = 16, gTieDia = 8;
    gTieSpacingMiddle = gTieSpacingEnd = 150, gTieLegsX = 2, gTieLegsZ = 3;
    gBarCountLZFaces = 3, gBarCountLXFaces = 4;
    engine::DesignState st;
    // This sizes the state's per-load-case arrays. GovLcIdxShX 3 indexes them below; index 9 falls
    // outside, so ShearInputsAlongZ throws HostError.
    ASSERT_TRUE(engine::ResizeDesignState(st, 2, 3));
    // Fy 500 is the main bars' grade. The links' grade comes from FyTie, so fyLinks is 415.
    st.Fck = 25, st.Fy = 500, st.FyTie = 415, st.Ag = 150000, st.DPrime = 48, st.TauCMax = 3.1f;
    st.IncFx = st.IncFy = st.IncFz = 1;
    st.SymSup2 = "²";
    st.LoadRedFac = 1;
    // The factor and the stress increase are read at the governing index (1.33 and 33), not from
    // st.LoadRedFac's 1.
    st.GovLcIdxShX = 3, st.LoadRedFacLC(3) = 1.33f, st.StrIncPct(3) = 33;
    st.GovNodeShX = 3, st.GovLcShX = 101, st.EffDepX = 452;
    st.FxAbsShX = 79.8f, st.FySelShX = 665, st.FzAbsShX = 26.6f, st.FxRedShX = 60, st.FyRedShX = 500,
    st.FzRedShX = 20;
    st.VuStressX = 0.44f, st.PtShX = 0.44f, st.TauCX = 0.46f, st.EnhFacX = 1.4f, st.DeltaX = 1.4f, st.TauCeX = 0.65f;
    const ShearReportInputs in = ShearInputsAlongX(st);
    EXPECT_EQ(in.loadRedFac, 1.33f);
    EXPECT_EQ(in.strIncPct, 33.0f);
    EXPECT_EQ(in.fyLinks, 415.0f);
    // Three tension bars along LX match gBarCountLZFaces, the count on each LZ face.
    EXPECT_EQ(in.tensionBars, 3);
    ReportBook b;
    mem::MemSheet& s = b.sentinel("Out_She");
    // The state's own FyRedShX is passed as the reduced Fy, so the report can change it in place.
    WriOutSheISLX(in, st.FyRedShX);
    reporttest::expectTexts(
        s, {{"B12", "(i) Loads: Fx = 79.8/ 1.33 = 60 kN; Fy = 665/ 1.33 = 500 kN; Fz = 26.6/ 1.33 = 20 kN"},
            {"B25", "=> sv = 2.5 x 100.5 x 0.87 x 415/ 300 = 302.5 mm > sv,prov (= 150 mm), OK"}});
    st.GovLcIdxShZ = 9;
    EXPECT_THROW(ShearInputsAlongZ(st), HostError);
}

// The page's entries take the run's argument lists and give the reduced Fy
// back in place.
TEST(IsShearReport, EntriesOfThePage) {
    // The ReportBook routes the page's fmMat_UserForm_Initialize handler to the exported entry.
    // FindMatRecord must then find a record for the page, as asserted below.
    ReportBook b({{"fmMat_UserForm_Initialize", [](std::vector<Variant>& args) {
                       fmMat_UserForm_Initialize(args.data(), static_cast<std::int32_t>(args.size()), nullptr);
                   }}});
    mem::MemSheet& s = b.sentinel("Out_She");
    mem::MemUserForm& page = b.page("fmMat");
    auto st = engine::FindMatRecord(&page);
    ASSERT_NE(st, nullptr);
    // The record's superscript is set so that the area lines print "mm²".
    st->SymSup2 = "²";
    const auto i16 = [](int v) { return Variant(static_cast<std::int16_t>(v)); };
    const auto f = [](double v) { return Variant(static_cast<float>(v)); };
    // The page object is the first argument of both lists.
    const Variant page0(static_cast<Object*>(&page));
    // The 38 arguments are positional and typed, so each short integer, single and double must sit
    // where the entry reads it. lx[32], a reduced Fy of -37.59, is written back as 0.
    std::vector<Variant> lx = {page0,   Variant("ZIZ Oduvuver"), i16(1),   Variant(3.14159265358979), f(25), f(415),
                               Variant(40.0), Variant(500.0),    Variant(300.0), f(1),  f(0),  Variant(3),
                               Variant(101), Variant(16.0),      f(150000), Variant(8.0), Variant(150.0),
                               Variant(150.0), i16(2),           i16(3),   f(452),  f(48),  f(1.4),  f(1.4),
                               f(0.65),  i16(1),  i16(1),  i16(1), f(60),  f(-37.59), f(20), f(60), f(-37.59),
                               f(20),    f(0.44), f(3.1),  f(0.44), f(0.46)};
    ASSERT_EQ(lx.size(), 38u);
    fmMat_WriOutSheISLX(lx.data(), static_cast<std::int32_t>(lx.size()), nullptr);
    EXPECT_EQ(ReportBook::text(s, "B12"),
              "(i) Loads: Fx = 60/ 1 = 60 kN; Fy = -37.59/ 1 = -37.59 kN; Fz = 20/ 1 = 20 kN");
    // The negative Fy is clamped to Pu = 0 in B19.
    EXPECT_EQ(ReportBook::text(s, "B19"), "Pu = 0 kN; Ag = 300 x 500 = 150000 mm²; fck = 25 MPa");
    EXPECT_EQ(CSng(lx[32]), 0.0f);

    // The LZ list has the same length but a different layout: there is no short integer after the
    // name, and there is a third one after the leg counts.
    std::vector<Variant> lz = {page0,  Variant("ZIZ Oduvuver"), Variant(3.14159265358979), f(25), f(415),
                               Variant(40.0), Variant(300.0), Variant(500.0), f(1), f(0), Variant(5), Variant(103),
                               Variant(16.0), f(150000), Variant(8.0), Variant(150.0), Variant(150.0), i16(2),
                               i16(3), i16(4), f(252),  f(48),  f(1.4),  f(1.4),  f(0.75), i16(1), i16(1), i16(1),
                               f(12),  f(500),  f(170.1), f(12), f(500), f(170.1), f(1.35), f(3.1), f(0.64),
                               f(0.53)};
    ASSERT_EQ(lz.size(), 38u);
    fmMat_WriOutSheISLZ(lz.data(), static_cast<std::int32_t>(lz.size()), nullptr);
    // 0.87 x 415 x 150.8 x 252/75600 = 181.5 mm, compared with 179.1 in CaseS1, where Vus was
    // given as 76608.
    EXPECT_EQ(ReportBook::text(s, "B41"),
              "=> sv = 0.87 x 415 x 150.8 x 252/ (75.6 x 1000) = 181.5 mm > sv,prov (= 150 mm), OK");
    // Vus from the printed stresses, (1.35 - 0.75) x 500 x 252.
    EXPECT_EQ(ReportBook::text(s, "B39"), "Vus = Vu - Tau,ce x b x d/ 1000 = 170.1 - 0.75 x 500 x 252/ 1000 = 75.6 kN");
    EXPECT_EQ(ReportBook::text(s, "O43"), "Provide sets of T8 @ 150mm c/c (2 legs || LX; 3 legs || LZ)");
    EXPECT_EQ(b.swallowedSteps(), "");
}

TEST(IsShearReport, OnTheSharedMaster) {
    ReportBook b;
    // Both directions write onto one copy of the shared master, and B2's bold is read straight
    // from the sheet's range.
    mem::MemSheet& s = b.fromMaster("Master7", "Out_She");
    float x = 500, z = 500;
    WriOutSheISLX(s1X(), x);
    WriOutSheISLZ(s1Z(), z);
    EXPECT_EQ(ReportBook::text(s, "O43"), "Provide sets of T8 @ 150mm c/c (2 legs || LX; 3 legs || LZ)");
    EXPECT_TRUE(s.range("B2")->fontBold());
    EXPECT_EQ(b.swallowedSteps(), "");
}

}  // namespace
}  // namespace kb::reports
