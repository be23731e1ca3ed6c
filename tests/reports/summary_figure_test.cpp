// The summary row (24 columns and the axis boxes) and the figure call-outs.
#include <gtest/gtest.h>

#include "mem/book.h"
#include "reports/figure_callouts.h"
#include "reports/report_book.h"
#include "reports/summary_row.h"

namespace kb::reports {
namespace {

using reporttest::ReportBook;

// The four axis-label boxes WriSumRow fills: the test expects the X label in both Min boxes and
// the Z label in both Maj boxes, while the Y label reaches none of them.
const std::vector<std::string> kFigureAxisBoxes = {"txtAxiMin1", "txtAxiMin2", "txtAxiMaj1", "txtAxiMaj2"};

// Case E1: 450 x 600, 12 T20, T8 2 + 3 legs at 400/225, costs 6500/65/450.
SummaryCandidate figureE1() {
    // The fields hold values the row later shows rounded: steelPct 1.3963 is expected as the
    // number 1.4, concrete 0.486 as the text "0.49" and ties 15.34143 as "15.3".
    SummaryCandidate c;
    c.px = 450;
    c.pz = 600;
    c.barDia = 20;
    c.bars = 12;
    c.steelPct = 1.3963f;
    c.tieDia = 8;
    c.tieSpacingMiddle = 400;
    c.tieSpacingEnd = 225;
    c.legsX = 2;
    c.legsZ = 3;
    c.concrete = 0.486f;
    c.mainSteel = 114.2f;
    c.ties = 15.34143f;
    c.steel = 129.5414f;
    c.formwork = 3.78f;
    c.concretePct = 23.78731f;
    c.steelCostPct = 63.40414f;
    c.formworkPct = 12.80855f;
    c.concreteCost = 3159;
    c.steelCost = 8420.192f;
    c.formworkCost = 1701;
    // The cost also serves as its own reference in the first test, so column 24 there reads "0%".
    c.cost = 13280.19f;
    return c;
}

TEST(SummaryRow, CaseE1AgainstItself) {
    ReportBook b;
    mem::MemSheet& s = b.sentinel("Summary", kFigureAxisBoxes);
    const SummaryCandidate c = figureE1();
    // Candidate index 1 lands on sheet row 5; the row is the index plus 4, so index 3 in
    // CostDifference writes row 7.
    WriSumRow("Summary", 1, c, c.cost, "GX", "GY", "GZ");
    const reporttest::Changes ch = ReportBook::changes(s);

    // Columns A to X in order. Columns 1, 5, 6, 10 and 11 are doubles and the rest are texts, so
    // the cost shows "13,280" with no decimals while concreteCost 3159 shows "3,159.0".
    const std::vector<Variant> want = {
        Variant(1.0),       Variant("450"),     Variant("600"),     Variant("20"),      Variant(12.0),
        Variant(1.4),       Variant("8"),       Variant("400"),     Variant("225"),     Variant(2.0),
        Variant(3.0),       Variant("0.49"),    Variant("114.2"),   Variant("15.3"),    Variant("129.5"),
        Variant("3.78"),    Variant("23.79%"),  Variant("63.40%"),  Variant("12.81%"),  Variant("3,159.0"),
        Variant("8,420.2"), Variant("1,701.0"), Variant("13,280"),  Variant("0%")};
    // Exactly 24 cells change, so nothing is written past column X or outside row 5.
    ASSERT_EQ(ch.cells.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const std::string at = mem::cellName(5, static_cast<std::int32_t>(i + 1));
        SCOPED_TRACE(at);
        ASSERT_EQ(ch.cells.count(at), 1u);
        // identical compares the Variant's type as well as its value, so the text "1.4" would fail
        // where the double 1.4 is wanted.
        EXPECT_TRUE(ch.cells.at(at).identical(want[i])) << CStr(ch.cells.at(at));
    }
    const std::map<std::string, std::string> boxes = {
        {"txtAxiMin1", "GX"}, {"txtAxiMin2", "GX"}, {"txtAxiMaj1", "GZ"}, {"txtAxiMaj2", "GZ"}};
    EXPECT_EQ(ch.boxes, boxes);
    EXPECT_TRUE(ch.bold.empty());
    EXPECT_EQ(b.swallowedSteps(), "");
    // The write leaves screen updating off.
    EXPECT_FALSE(b.app().screenUpdating());
}

// Column 24: (cost - reference) x 100 / reference through Fix(p, 2), shown
// without trailing zeros; a zero reference (every rate 0) shows "-".
TEST(SummaryRow, CostDifference) {
    // Worked cases: (14608.21 - 13280.19) x 100 / 13280.19 = 10.00, shown as "10%". 12500 gives
    // -5.8748, cut to "-5.87%". 14940.2163 gives 12.50, shown as "12.5%" without its trailing
    // zero.
    const struct {
        float cost, reference;
        const char* text;
    } cases[] = {
        {13280.19f, 13280.19f, "0%"},   {14608.21f, 13280.19f, "10%"}, {12500.0f, 13280.19f, "-5.87%"},
        {14940.2163f, 13280.19f, "12.5%"}, {13280.19f, 0.0f, "-"},     {0.0f, 0.0f, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CostDifferenceText(c.cost, c.reference), c.text);
    }
    ReportBook b;
    mem::MemSheet& s = b.sentinel("Summary", kFigureAxisBoxes);
    // A zero reference gives "-" in cell X7, the row for index 3.
    WriSumRow("Summary", 3, figureE1(), 0.0f, "GX", "GY", "GZ");
    EXPECT_EQ(ReportBook::text(s, "X7"), "-");
    EXPECT_EQ(b.swallowedSteps(), "");
}

// On the copied master: numbers in columns 1, 5, 6, 10, 11 with their
// formats, the texts as written, no statement skipped.
TEST(SummaryRow, OnTheMasterCopy) {
    ReportBook b;
    // The master copy carries the column formats, so the double 1.4 in F5 reads "1.40" as text,
    // while A5 reads "1".
    mem::MemSheet& s = b.fromMaster("Master10", "Summary");
    WriSumRow("Summary", 1, figureE1(), 13280.19f, "GX", "GY", "GZ");
    EXPECT_EQ(s.range("F5")->text(), "1.40");
    EXPECT_EQ(s.range("A5")->text(), "1");
    EXPECT_EQ(s.range("W5")->text(), "13,280");
    EXPECT_EQ(s.range("X5")->text(), "0%");
    EXPECT_EQ(s.control("txtAxiMaj2").text(), "GZ");
    EXPECT_EQ(b.swallowedSteps(), "");
}

// ---- figure call-outs ------------------------------------------------------------

const std::vector<std::string> kFigureBoxes = {"txtPlaDimParX", "txtPlaDimParZ", "txtPlaWidFac1",
                                               "txtPlaExtEF1",  "txtSecTotBar",  "txtSecTie",
                                               "txtSecTieLeg",  "txtLX",         "txtLZ"};

// The same E1 design in call-out form, with 5 bars on each LZ face and 3 on each LX face out of
// 12.
FigureCallouts e1Figure() {
    FigureCallouts f;
    f.px = 450;
    f.pz = 600;
    f.mainBarDia = 20;
    f.barsLZFaces = 5;
    f.barsLXFaces = 3;
    f.mainBars = 12;
    f.tieDia = 8;
    f.tieSpacingMiddle = 400;
    f.tieSpacingEnd = 225;
    f.legsX = "2";
    f.legsZ = "3";
    f.labelX = "GX";
    f.labelY = "GY";
    f.labelZ = "GZ";
    return f;
}

TEST(FigureCallouts, CaseE1AndItsVariants) {
    struct Variant_ {
        const char* name;
        void (*edit)(FigureCallouts&);
        std::map<std::string, std::string> differs;
    };
    // The texts are built from the fields: count, "T", diameter and "-BARS", and the tie spacings
    // as middle/end. Each leg count is paired with the label of its own axis.
    const std::map<std::string, std::string> base = {
        {"txtPlaDimParX", "450"},
        {"txtPlaDimParZ", "600"},
        {"txtPlaWidFac1", "5T20-BARS (E/F)"},
        {"txtPlaExtEF1", "3T20-BARS (E/F)"},
        {"txtSecTotBar", "12T20-BARS"},
        {"txtSecTie", "SETS OF T8 @ 400/ 225 C/C"},
        {"txtSecTieLeg", "(2 LEGS || TO GX; 3 LEGS || TO GZ)"},
        {"txtLX", "GX"},
        {"txtLZ", "GZ"},
    };
    // Each variant edits a fresh E1 and lists only the boxes whose text changes. The 112.5 spacing
    // keeps its decimal, while 400 and 225 show none.
    const Variant_ variants[] = {
        {"E1", [](FigureCallouts&) {}, {}},
        {"orientation 4", [](FigureCallouts& f) { f.labelX = "GZ", f.labelZ = "GX"; },
         {{"txtSecTieLeg", "(2 LEGS || TO GZ; 3 LEGS || TO GX)"}, {"txtLX", "GZ"}, {"txtLZ", "GX"}}},
        {"fractional spacing", [](FigureCallouts& f) { f.tieSpacingMiddle = 150, f.tieSpacingEnd = 112.5; },
         {{"txtSecTie", "SETS OF T8 @ 150/ 112.5 C/C"}}},
        {"16 mm bars", [](FigureCallouts& f) { f.mainBarDia = 16, f.barsLZFaces = 6; },
         {{"txtPlaWidFac1", "6T16-BARS (E/F)"}, {"txtPlaExtEF1", "3T16-BARS (E/F)"}, {"txtSecTotBar", "12T16-BARS"}}},
    };
    for (const Variant_& v : variants) {
        SCOPED_TRACE(v.name);
        ReportBook b;
        mem::MemSheet& s = b.sentinel("Out_Fig", kFigureBoxes);
        FigureCallouts f = e1Figure();
        v.edit(f);
        WriOutFig("Out_Fig", f);
        std::map<std::string, std::string> want = base;
        // The variant's texts override the base for just those boxes.
        for (const auto& [k, t] : v.differs) want[k] = t;
        const reporttest::Changes ch = ReportBook::changes(s);
        EXPECT_EQ(ch.boxes, want);
        // Call-outs go to boxes only; no cell of the sheet changes.
        EXPECT_TRUE(ch.cells.empty());
        EXPECT_EQ(b.swallowedSteps(), "");
        EXPECT_FALSE(b.app().screenUpdating());
    }
}

TEST(FigureCallouts, AMissingBoxKeepsTheOthers) {
    ReportBook b;
    std::vector<std::string> boxes = kFigureBoxes;
    // Index 5 of kFigureBoxes is txtSecTie.
    boxes.erase(boxes.begin() + 5);  // no txtSecTie
    mem::MemSheet& s = b.sentinel("Out_Fig", boxes);
    WriOutFig("Out_Fig", e1Figure());
    // The other eight boxes are still written. The missing one is recorded as the swallowed step
    // "WriOutFig/txtSecTie" and does not stop the write.
    EXPECT_EQ(ReportBook::changes(s).boxes.size(), 8u);
    EXPECT_EQ(b.swallowedSteps(), "WriOutFig/txtSecTie\n");
}

TEST(FigureCallouts, EveryFigureMasterTakesTheCallouts) {
    // Each figure master is copied and checked for its own txtSecTie.
    for (const char* master : {"Master9A", "Master9B", "Master9C"}) {
        SCOPED_TRACE(master);
        ReportBook b;
        mem::MemSheet& s = b.fromMaster(master, "Out_Fig");
        WriOutFig("Out_Fig", e1Figure());
        EXPECT_EQ(s.control("txtSecTie").text(), "SETS OF T8 @ 400/ 225 C/C");
        EXPECT_EQ(b.swallowedSteps(), "");
    }
}

}  // namespace
}  // namespace kb::reports
