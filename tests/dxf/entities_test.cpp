// The entity writers pair by pair: LINE, CIRCLE, ARC, TEXT, the aligned
// DIMENSION with its block, leaders and tick marks.
#include <numbers>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/error.h"
#include "dxf/annotation.h"
#include "dxf/earlier.h"
#include "dxf/entities.h"
#include "dxf/file.h"
#include "dxf/leaders.h"
#include "fixtures/dxf/dxf_book.h"
#include "fixtures/error_of.h"
#include "fixtures/seams/seams.h"

namespace kb {
namespace {

using dxftest::records;
using Records = std::vector<std::string>;

// Each test starts with dimension-style settings in the book, π, text heights 100 and 50, tick
// size 25 and an open drawing P1.dxf; the destructor aborts the current drawing and expects the
// book's user check to report nothing.
class DxfEntityTest : public ::testing::Test {
protected:
    DxfEntityTest() {
        book_.set("fmDimSet", "txtDimSty", "PedestalDim");
        book_.set("fmDimSet", "txtDimStyFirCol4", "2.5");
        book_.set("fmDimSet", "txtDimStyThiCol7", "20");
        gPI = std::numbers::pi;
        gTextHeight = 100;
        gDimTextHeight = 50;
        gTickSize = 25;
        dxf::DXF_Begin(book_.folder.path("P1.dxf"));
        EXPECT_TRUE(gDXFOpen);
    }
    ~DxfEntityTest() override {
        dxf::DXF_Abort();
        EXPECT_EQ(book_.user().check(), "");
    }
    // The drawing is looked up by the current gDXF_FileNum, so a test that changes that number
    // changes what entities() and blocks() read.
    dxf::Drawing& drawing() { return dxf::OpenDrawing(gDXF_FileNum); }
    // The entity records f appends.
    Records entities(const std::function<void()>& f) {
        // Measuring the entities section before f runs and parsing only the appended bytes keeps
        // each check free of what earlier calls wrote.
        const std::size_t before = drawing().entities.bytes().size();
        f();
        return records(drawing().entities.bytes().substr(before));
    }
    // Unlike entities(), this returns the whole blocks section, so after two dimensions it holds
    // both blocks.
    Records blocks() { return records(drawing().blocks.bytes()); }
    // Layer entry i of the LayerTable.
    static void layer(int i, const char* name, std::int16_t colour, const char* linetype, const char* weight) {
        // The four arrays are parallel and share the index; the lineweight stays text here and is
        // converted when an entity uses the layer, so an empty weight fails only then.
        gLayerName[i] = name;
        gLayerColour[i] = colour;
        gLayerLinetype[i] = linetype;
        gLayerLineweight[i] = weight;
    }

    dxftest::DxfBook book_;
};

TEST_F(DxfEntityTest, ExactPairs) {
    // A LINE writes layer, colour, linetype and lineweight before both points; the empty linetype
    // leaves out its 6 pair.
    EXPECT_EQ(entities([] { dxf::DXF_EntLine(0, 0, 0, 1000, 0, 0, "P-FOOTING", 8, "", 35); }),
              Records{"0 LINE | 8 P-FOOTING | 62 8 | 370 35 | 10 0 | 20 0 | 30 0 | 11 1000 | 21 0 | 31 0"});
    EXPECT_EQ(entities([] { dxf::DXF_EntCircle(100, 200, 8, "P-MAINBAR", 1, "CONTINUOUS", 50); }),
              Records{"0 CIRCLE | 8 P-MAINBAR | 62 1 | 6 CONTINUOUS | 370 50 | 10 100 | 20 200 | 30 0 | 40 8"});
    // ARC angles come in as radians and go out as degrees, -π/2 becoming 270; the ARC writes
    // centre and radius before layer and colour, and the empty lineweight variant writes no 370.
    EXPECT_EQ(entities([] { dxf::DXF_EntArc(100, 100, 56, -std::numbers::pi / 2, 0, "P-MAINBAR", Variant(1), "", Variant()); }),
              Records{"0 ARC | 10 100 | 20 100 | 30 0 | 40 56 | 8 P-MAINBAR | 50 270 | 51 0 | 62 1"});
    // Horizontal justification 1 adds 72 1 and an alignment point; the given x of 0 falls back to
    // the insertion x 500, and the style " TitleText " is written trimmed.
    EXPECT_EQ(entities([] {
                  dxf::DXF_EntText(500, -2000, 100, 0, "SCALE 1:1", "P-TEXT", 2, "", 18, " TitleText ", 1, 0, 0,
                                   -2000);
              }),
              Records{"0 TEXT | 8 P-TEXT | 62 2 | 370 18 | 7 TitleText | 10 500 | 20 -2000 | 30 0 | 40 100 | "
                      "1 SCALE 1:1 | 72 1 | 11 500 | 21 -2000 | 31 0"});
    // The dimension names its block *D1, and its style pair carries the book's PedestalDim, not
    // the name passed in; the text point (500,360) lies 60 beyond p3 on the side away from the
    // measured line.
    EXPECT_EQ(entities([] {
                  dxf::DXF_LinDim({0, 0}, {1000, 0}, {500, 300}, "P-DIM", 4, "CONTINUOUS", 13, "DSTQuorvane", 0);
              }),
              Records{"0 DIMENSION | 8 P-DIM | 62 4 | 6 CONTINUOUS | 370 13 | 2 *D1 | 3 PedestalDim | 13 0 | "
                      "23 0 | 14 1000 | 24 0 | 10 500 | 20 300 | 11 500 | 21 360 | 70 1"});
    // The block is drawn BYBLOCK on layer 0: extension lines from both measured points up to the
    // dimension line at y 300, that line, ticks reaching 25 either way across each end, and the
    // length "1000" centred at (500,360).
    const std::string byBlock = "8 0 | 62 0 | 6 BYBLOCK | 370 -2";
    EXPECT_EQ(blocks(), (Records{
                            "0 BLOCK | 8 0 | 2 *D1 | 70 1 | 10 0 | 20 0 | 30 0 | 3 *D1",
                            "0 LINE | " + byBlock + " | 10 0 | 20 0 | 30 0 | 11 0 | 21 300 | 31 0",
                            "0 LINE | " + byBlock + " | 10 1000 | 20 0 | 30 0 | 11 1000 | 21 300 | 31 0",
                            "0 LINE | " + byBlock + " | 10 0 | 20 300 | 30 0 | 11 1000 | 21 300 | 31 0",
                            "0 LINE | " + byBlock + " | 10 -25 | 20 275 | 30 0 | 11 25 | 21 325 | 31 0",
                            "0 LINE | " + byBlock + " | 10 975 | 20 275 | 30 0 | 11 1025 | 21 325 | 31 0",
                            "0 TEXT | " + byBlock +
                                " | 10 500 | 20 360 | 30 0 | 40 50 | 1 1000 | 72 1 | 73 2 | 11 500 | 21 360 | 31 0",
                            "0 ENDBLK | 8 0",
                        }));
}

TEST_F(DxfEntityTest, VerticalDimensionAndItsBlock) {
    // A vertical dimension rotates its text to 90 degrees and moves the text point 60 left of p3,
    // to x -360; 271 2 prints the length as 1000.00, and colour -1 and lineweight -4 leave no 62
    // or 370 pair.
    EXPECT_EQ(entities([] { dxf::DXF_LinDim({0, 0}, {0, 1000}, {-300, 500}, "P-DIM", -1, "", -4, "", 2); }),
              Records{"0 DIMENSION | 8 P-DIM | 2 *D1 | 3 PedestalDim | 13 0 | 23 0 | 14 0 | 24 1000 | 10 -300 | "
                      "20 500 | 11 -360 | 21 500 | 70 1 | 271 2"});
    // Eight records: the block header, three lines, two ticks, the text and the end marker.
    const Records b = blocks();
    ASSERT_EQ(b.size(), 8u);
    EXPECT_NE(b[4].find("10 -275 | 20 -25 | 30 0 | 11 -325 | 21 25"), std::string::npos) << b[4];
    EXPECT_NE(b[5].find("10 -275 | 20 975 | 30 0 | 11 -325 | 21 1025"), std::string::npos) << b[5];
    EXPECT_NE(b[6].find("40 50 | 1 1000.00 | 50 90 | 72 1 | 73 2 | 11 -360 | 21 500"), std::string::npos) << b[6];
}

TEST_F(DxfEntityTest, DimensionCases) {
    // The text point is always on the normal's side: towards the measured
    // line when p3 lies below it.
    EXPECT_EQ(entities([] { dxf::DXF_LinDim({0, 0}, {1000, 0}, {500, -300}, "D", 256, "", -1, "", 0); }),
              Records{"0 DIMENSION | 8 D | 62 256 | 370 -1 | 2 *D1 | 3 PedestalDim | 13 0 | 23 0 | 14 1000 | "
                      "24 0 | 10 500 | 20 -300 | 11 500 | 21 -240 | 70 1"});
    // Coinciding points: nothing, and no block.
    EXPECT_TRUE(entities([] { dxf::DXF_LinDim({5, 5}, {5, 5}, {0, 0}, "D", 7, "", -1, "", 0); }).empty());
    // Right to left: the text stays upright; the next block is *D2.
    const Records r = entities([] { dxf::DXF_LinDim({1000, 0}, {0, 0}, {500, 300}, "D", 7, "", -1, "", 0); });
    // The coinciding points above used no block number, so this second dimension gets *D2, and
    // blocks() now holds 16 records, eight per block.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NE(r[0].find("2 *D2 |"), std::string::npos);
    const Records b = blocks();
    ASSERT_EQ(b.size(), 16u);
    EXPECT_EQ(b[8].substr(0, 22), "0 BLOCK | 8 0 | 2 *D2 ");
    EXPECT_EQ(b[14].find("| 50 "), std::string::npos) << b[14];  // rotation 0: no 50 pair
    // No drawing open on the file number: the error reaches the caller.
    gDXF_FileNum = 9;
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_LinDim({0, 0}, {1, 0}, {0, 1}, "D", 7, "", -1, "", 0); }),
              err::BadFileNumber);
    // Reset to 1 so the destructor's abort and any later call no longer use file number 9.
    gDXF_FileNum = 1;
}

TEST_F(DxfEntityTest, DimensionIsWrittenWholeOrNotAtAll) {
    // A write failing inside the block leaves neither a half block nor an
    // entity naming a block that is not there; the next one is still *D1.
    dxf::testing::FailPair(25, err::PathFileAccess);
    // The failure number set above comes back unchanged to the caller.
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_LinDim({0, 0}, {1000, 0}, {500, 300}, "D", 7, "", -1, "", 0); }),
              err::PathFileAccess);
    // Both sections stay empty, and the retry below still gets *D1, so the block counter did not
    // advance either.
    EXPECT_TRUE(records(drawing().entities.bytes()).empty());
    EXPECT_TRUE(blocks().empty());
    entities([] { dxf::DXF_LinDim({0, 0}, {1000, 0}, {500, 300}, "D", 7, "", -1, "", 0); });
    EXPECT_EQ(blocks().front().substr(0, 22), "0 BLOCK | 8 0 | 2 *D1 ");
}

TEST_F(DxfEntityTest, DimensionTickFallsBackToTheTickSize) {
    // With txtDimStyFirCol4 cleared before a new drawing begins, the ticks reach 12.5 either way,
    // half of gTickSize 25, where the fixture's setting gave 25.
    dxf::DXF_Abort();
    book_.set("fmDimSet", "txtDimStyFirCol4", "");
    dxf::DXF_Begin(book_.folder.path("P2.dxf"));
    entities([] { dxf::DXF_LinDim({0, 0}, {1000, 0}, {500, 300}, "D", 7, "", -1, "", 0); });
    EXPECT_NE(blocks()[4].find("10 -12.5 | 20 287.5 | 30 0 | 11 12.5 | 21 312.5"), std::string::npos) << blocks()[4];
}

TEST_F(DxfEntityTest, OptionalPropertyPairs) {
    struct Case {
        std::int32_t colour;
        const char* linetype;
        std::int32_t lineweight;
        const char* props;  // the pairs between the layer and the first point
    };
    // From these cases, colours 0, 7, 255 and 256 are written and -1 and 257 dropped; lineweights
    // -1, -2, -3, 0 and 211 are written, -4 dropped, 7 written as 9 and 1000 as 211; a linetype is
    // trimmed and ':' becomes '_'.
    for (const Case& c : std::vector<Case>{
             {256, "", -1, "62 256 | 370 -1"},
             {-1, "", -4, ""},
             {0, "", 0, "62 0 | 370 0"},
             {257, "", -3, "370 -3"},
             {255, "HIDDEN", -2, "62 255 | 6 HIDDEN | 370 -2"},
             {7, " ", 211, "62 7 | 370 211"},           // a blank linetype is no linetype
             {7, " dashed ", 7, "62 7 | 6 dashed | 370 9"},  // trimmed; 7 snapped to 9
             {7, "A:B", 1000, "62 7 | 6 A_B | 370 211"},
         }) {
        SCOPED_TRACE(std::to_string(c.colour) + " \"" + c.linetype + "\" " + std::to_string(c.lineweight));
        const Records r = entities([&c] { dxf::DXF_EntLine(1, 2, 0, 3, 4, 0, "L", c.colour, c.linetype, c.lineweight); });
        ASSERT_EQ(r.size(), 1u);
        const std::string props = c.props;
        EXPECT_EQ(r[0], "0 LINE | 8 L | " + (props.empty() ? "" : props + " | ") +
                            "10 1 | 20 2 | 30 0 | 11 3 | 21 4 | 31 0");
    }
    // An empty layer is layer "0"; a refused character becomes "_".
    EXPECT_EQ(entities([] { dxf::DXF_EntCircle(0, 0, 1, "", -1, "", -4); }),
              Records{"0 CIRCLE | 8 0 | 10 0 | 20 0 | 30 0 | 40 1"});
    // The layer name is trimmed and '<' and '>' become '_'; a negative radius is written as given.
    EXPECT_EQ(entities([] { dxf::DXF_EntCircle(0, 0, -1, " P<TEXT> ", -1, "", -4); }),
              Records{"0 CIRCLE | 8 P_TEXT_ | 10 0 | 20 0 | 30 0 | 40 -1"});
}

TEST_F(DxfEntityTest, Arcs) {
    struct Case {
        double start, end;
        const char* shape;  // the pairs after the radius
    };
    const double deg = std::numbers::pi / 180;
    // A full turn, or a span within 0.00005 degrees of none, becomes a CIRCLE; 5π/2 to 3π reduces
    // to 90 to 180, and a span of 0.0002 degrees stays an ARC.
    for (const Case& c : std::vector<Case>{
             {0, 2 * std::numbers::pi, "0 CIRCLE | 10 0 | 20 0 | 30 0 | 40 5 | 8 A"},
             {-std::numbers::pi, std::numbers::pi, "0 CIRCLE | 10 0 | 20 0 | 30 0 | 40 5 | 8 A"},
             {5 * std::numbers::pi / 2, 3 * std::numbers::pi, "0 ARC | 10 0 | 20 0 | 30 0 | 40 5 | 8 A | 50 90 | 51 180"},
             {0, 0.00005 * deg, "0 CIRCLE | 10 0 | 20 0 | 30 0 | 40 5 | 8 A"},
             {-0.00005 * deg, 0, "0 CIRCLE | 10 0 | 20 0 | 30 0 | 40 5 | 8 A"},
             {std::numbers::pi / 2, 0, "0 ARC | 10 0 | 20 0 | 30 0 | 40 5 | 8 A | 50 90 | 51 0"},  // never swapped
         }) {
        SCOPED_TRACE(c.shape);
        EXPECT_EQ(entities([&c] { dxf::DXF_EntArc(0, 0, 5, c.start, c.end, "A", Variant(), "", Variant()); }),
                  Records{c.shape});
    }
    const Records tiny = entities([&] { dxf::DXF_EntArc(0, 0, 5, 0, 0.0002 * deg, "A", Variant(), "", Variant()); });
    ASSERT_EQ(tiny.size(), 1u);
    EXPECT_EQ(tiny[0].substr(0, 5), "0 ARC");

    struct Quarter {
        std::int16_t quadrant;
        const char* angles;
    };
    // Quadrant q is the 90-degree span starting at (q-1)·90, the fourth ending at 0; the
    // lineweight text "35" converts to 370 35.
    for (const Quarter& q : std::vector<Quarter>{{1, "50 0 | 51 90"}, {2, "50 90 | 51 180"}, {3, "50 180 | 51 270"},
                                                 {4, "50 270 | 51 0"}}) {
        SCOPED_TRACE(q.quadrant);
        EXPECT_EQ(entities([&q] { dxf::DXF_ArcQuarter(q.quadrant, 1, 2, 3, "B", 5, "", Variant("35")); }),
                  Records{std::string("0 ARC | 10 1 | 20 2 | 30 0 | 40 3 | 8 B | ") + q.angles + " | 62 5 | 370 35"});
    }
    // Quadrants 0 and 5 write nothing and raise nothing.
    for (std::int16_t q : {std::int16_t{0}, std::int16_t{5}})
        EXPECT_TRUE(entities([q] { dxf::DXF_ArcQuarter(q, 1, 2, 3, "B", 5, "", Variant()); }).empty());
    // Before the drawing parameters pi is 0: every quarter is a full turn.
    gPI = 0;
    EXPECT_EQ(entities([] { dxf::DXF_ArcQuarter(2, 1, 2, 3, "B", -1, "", Variant()); }),
              Records{"0 CIRCLE | 10 1 | 20 2 | 30 0 | 40 3 | 8 B"});
}

TEST_F(DxfEntityTest, LoosePropertyValues) {
    // A null colour writes no 62 pair, as an empty one does.
    EXPECT_EQ(entities([] { dxf::DXF_EntArc(0, 0, 1, 0, 1, "A", Variant::null(), "", Variant()); })[0].find("| 62"),
              std::string::npos);
    // Numeric texts and fractions convert (halves to even).
    EXPECT_EQ(entities([] { dxf::DXF_EntArc(0, 0, 1, 0, std::numbers::pi, "A", Variant("3"), "DOT", Variant(2.5)); }),
              Records{"0 ARC | 10 0 | 20 0 | 30 0 | 40 1 | 8 A | 50 0 | 51 180 | 62 3 | 6 DOT | 370 0"});
    // A value that does not convert fails after the pairs before it.
    const std::size_t before = drawing().entities.bytes().size();
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_EntArc(0, 0, 1, 0, std::numbers::pi, "A", Variant(7), "", Variant("abc")); }),
              err::TypeMismatch);
    // Pairs end in CR LF, so the search spells out the line ends around the colour's code and
    // value.
    EXPECT_NE(drawing().entities.bytes().substr(before).find("62\r\n7\r\n"), std::string::npos);
    // The ARC writer tests the open file first.
    dxf::DXF_Abort();
    try {
        dxf::DXF_EntArc(0, 0, 1, 0, 1, "A", Variant(), "", Variant());
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), 32101);
        EXPECT_EQ(e.source(), "DXF_EntArc");
    }
}

TEST_F(DxfEntityTest, Texts) {
    using Writer = void (*)(double, double, double, double, const std::string&, const std::string&, std::int32_t,
                            const std::string&, std::int32_t, const std::string&, std::int32_t, std::int32_t, double,
                            double);
    struct Case {
        double rotation;
        std::int32_t h, v;
        double ax, ay;
        const char* style;
        const char* tail;  // the pairs after the height
    };
    // Rotation 0 writes no 50; with both justifications 0 no alignment point is written even when
    // one is passed; otherwise a zero ax or ay falls back to the insertion coordinate, so (0,0)
    // gives (5,6) and (7,0) gives (7,6).
    for (const Case& c : std::vector<Case>{
             {0, 0, 0, 7, 8, "", "1 T"},
             {90, 0, 0, 0, 0, "", "1 T | 50 90"},
             {0, 1, 0, 0, 0, "", "1 T | 72 1 | 11 5 | 21 6 | 31 0"},
             {0, 0, 2, 7, 0, "", "1 T | 73 2 | 11 7 | 21 6 | 31 0"},
             {0, 2, 3, 7, 8, "", "1 T | 72 2 | 73 3 | 11 7 | 21 8 | 31 0"},
         }) {
        SCOPED_TRACE(c.tail);
        // Both writers get the same arguments and must produce identical records.
        for (Writer w : {Writer(&dxf::DXF_EntText), Writer(&dxf::DXF_EntText2)}) {
            EXPECT_EQ(entities([&] { w(5, 6, 2.5, c.rotation, "T", "X", -1, "", -4, c.style, c.h, c.v, c.ax, c.ay); }),
                      Records{std::string("0 TEXT | 8 X | 10 5 | 20 6 | 30 0 | 40 2.5 | ") + c.tail});
        }
    }
    // The underlined writer wraps the string in %%u codes on both sides.
    EXPECT_EQ(entities([] {
                  dxf::DXF_EntTextUnderlined(0, 0, 1, 0, "C/S THRU PEDESTAL", "X", -1, "", -4, "", 0, 0, 0, 0);
              }),
              Records{"0 TEXT | 8 X | 10 0 | 20 0 | 30 0 | 40 1 | 1 %%uC/S THRU PEDESTAL%%u"});
    // One value line, whatever the text holds.
    EXPECT_EQ(entities([] { dxf::DXF_EntText(0, 0, 1, 0, "A\r\nB", "X", -1, "", -4, "", 0, 0, 0, 0); }),
              Records{"0 TEXT | 8 X | 10 0 | 20 0 | 30 0 | 40 1 | 1 A B"});
}

TEST_F(DxfEntityTest, LeaderLinesArrowheadAndTextLines) {
    gTextHeight = 10;
    layer(6, "P-TEXT", 2, "", "18");
    book_.set("fmTexSet", "txtAllTexNam", " DimText ");
    // Leader records come as the tip-to-elbow line, the elbow-to-end line, any arrowhead strokes,
    // then one TEXT per text line at the end point in style DimText, trimmed from the book.
    const std::string props = "0 LINE | 8 P-TEXT | 62 2 | 370 18 | ";
    // Arrow 0, empty text: two lines.
    EXPECT_EQ(entities([] { dxf::LeaderTextAll(0, 1, 1, 0, 0, 100, 0, 200, 50, ""); }),
              (Records{props + "10 0 | 20 0 | 30 0 | 11 100 | 21 0 | 31 0",
                       props + "10 100 | 20 0 | 30 0 | 11 200 | 21 50 | 31 0"}));
    // Arrowhead along the first segment.
    const Records arrow = entities([] { dxf::LeaderTextAll(1, 1, 1, 0, 0, 100, 0, 200, 0, ""); });
    // The strokes run from the tip one text height (10) along the first segment and half a height
    // (5) to each side.
    ASSERT_EQ(arrow.size(), 4u);
    EXPECT_EQ(arrow[2], props + "10 0 | 20 0 | 30 0 | 11 10 | 21 5 | 31 0");
    EXPECT_EQ(arrow[3], props + "10 0 | 20 0 | 30 0 | 11 10 | 21 -5 | 31 0");
    // Tip at the elbow: pointing left.
    const Records same = entities([] { dxf::LeaderTextAll(1, 1, 1, 50, 50, 50, 50, 200, 0, ""); });
    // With no first segment to follow, the strokes from (50,50) go 10 left and 5 up and down.
    ASSERT_EQ(same.size(), 4u);
    EXPECT_EQ(same[2], props + "10 50 | 20 50 | 30 0 | 11 40 | 21 55 | 31 0");
    EXPECT_EQ(same[3], props + "10 50 | 20 50 | 30 0 | 11 40 | 21 45 | 31 0");

    // Lines of the text, 2 h apart from the placement's base.
    struct Case {
        std::string text;
        std::int16_t placement;
        std::vector<std::string> lines;  // "y text"
    };
    for (const Case& c : std::vector<Case>{
             {"A\r\nB", 1, {"5 A", "-15 B"}},
             {"A\\PB", 2, {"-15 A", "-35 B"}},
             {"A\rB", 3, {"-35 A", "-55 B"}},
             {"A\nB", 0, {"0 A", "-20 B"}},
             {"A\r\n", 1, {"5 A", "-15 "}},
         }) {
        SCOPED_TRACE(c.text);
        const Records r = entities([&c] { dxf::LeaderTextAll(0, 1, c.placement, 0, 0, 10, 0, 20, 0, c.text); });
        ASSERT_EQ(r.size(), 2 + c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const std::string y = c.lines[i].substr(0, c.lines[i].find(' '));
            const std::string t = c.lines[i].substr(c.lines[i].find(' ') + 1);
            EXPECT_EQ(r[2 + i], "0 TEXT | 8 P-TEXT | 62 2 | 370 18 | 7 DimText | 10 20 | 20 " + y +
                                    " | 30 0 | 40 10 | 1 " + t);
        }
    }
    // Right-aligned: justification 2 and the alignment point on every line.
    const Records right = entities([] { dxf::LeaderTextAll(0, 2, 1, 0, 0, 10, 0, 20, 0, "A\nB"); });
    ASSERT_EQ(right.size(), 4u);
    EXPECT_EQ(right[3], "0 TEXT | 8 P-TEXT | 62 2 | 370 18 | 7 DimText | 10 20 | 20 -15 | 30 0 | 40 10 | 1 B | "
                        "72 2 | 11 20 | 21 -15 | 31 0");
}

TEST_F(DxfEntityTest, TitleLeaderWritesTheFirstLineInTheTitleStyle) {
    gTextHeight = 10;
    layer(6, "P-TEXT", 2, "", "18");
    // Only one TEXT follows the two leader lines, holding FIRST at y 5 as placement 1 gives in
    // LeaderTextAll.
    const Records r = entities([] { dxf::LeaderTextTitle(0, 1, 1, 0, 0, 10, 0, 20, 0, "FIRST\\PSECOND"); });
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2], "0 TEXT | 8 P-TEXT | 62 2 | 370 18 | 7 QuorvaneTST2 | 10 20 | 20 5 | 30 0 | 40 10 | 1 FIRST");
}

TEST_F(DxfEntityTest, LayerEntryIsReadForEveryEntity) {
    // An empty lineweight on entry 6 makes the first entity's conversion fail with TypeMismatch
    // before anything is written.
    layer(6, "P-TEXT", 2, "", "");
    // An empty lineweight text fails before the first entity.
    EXPECT_EQ(testfix::errorOf([this] { entities([] { dxf::LeaderTextAll(0, 1, 1, 0, 0, 1, 0, 2, 0, "A"); }); }),
              err::TypeMismatch);
    EXPECT_TRUE(records(drawing().entities.bytes()).empty());
    // The table is read afresh each time.
    layer(7, "P-DIM", 4, "CONTINUOUS", "13");
    entities([] { dxf::DXF_CrossTick1(0, 0); });
    layer(7, "P-DIM2", 5, "", "-1");
    // Entry 7 changed between the two tick calls, and the second call writes the new layer, colour
    // and weight.
    const Records r = entities([] { dxf::DXF_CrossTick1(0, 0); });
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].substr(0, 34), "0 LINE | 8 P-DIM2 | 62 5 | 370 -1 ");
}

TEST_F(DxfEntityTest, TickMarks) {
    // At (100,200) tick 1 is a horizontal stroke from 75 to 125 and a stroke up to 225; tick 2 a
    // vertical stroke 175 to 225 and one right; tick 3 that vertical and one left; tick 4 the
    // horizontal and one down; colour -1 and weight -4 leave only the layer pair.
    layer(7, "P-DIM", -1, "", "-4");
    using Tick = void (*)(double, double);
    struct Case {
        Tick tick;
        const char* first;
        const char* second;
    };
    const char* head = "0 LINE | 8 P-DIM | ";
    for (const Case& c : std::vector<Case>{
             {&dxf::DXF_CrossTick1, "10 75 | 20 200 | 30 0 | 11 125 | 21 200", "10 100 | 20 200 | 30 0 | 11 100 | 21 225"},
             {&dxf::DXF_CrossTick2, "10 100 | 20 175 | 30 0 | 11 100 | 21 225", "10 100 | 20 200 | 30 0 | 11 125 | 21 200"},
             {&dxf::DXF_CrossTick3, "10 100 | 20 175 | 30 0 | 11 100 | 21 225", "10 100 | 20 200 | 30 0 | 11 75 | 21 200"},
             {&dxf::DXF_CrossTick4, "10 75 | 20 200 | 30 0 | 11 125 | 21 200", "10 100 | 20 200 | 30 0 | 11 100 | 21 175"},
         }) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(entities([&c] { c.tick(100, 200); }),
                  (Records{head + std::string(c.first) + " | 31 0", head + std::string(c.second) + " | 31 0"}));
    }
}

TEST_F(DxfEntityTest, EarlierWritersRaiseAndWriteNothing) {
    // While the drawing is open DXF_EnsureBegun raises nothing, each other writer raises the error
    // shown, and gPI 0 turns DXF_DraArcRad's failure into DivisionByZero; the entities bytes stay
    // as they were.
    const std::string before = drawing().entities.bytes();
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_EnsureBegun(); }), 0);
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_OutLine("0"); }), vbObjectError + 42001);
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_OutPair("0", "LINE"); }), vbObjectError + 42001);
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_PutPair(Variant(0), Variant("ARC")); }), err::BadFileNumber);
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_Arc(0, 0, 0, 1, 0, 90, "A", 7, "", Variant("0.35")); }),
              err::BadFileNumber);
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_DraArcRad(0, 0, 1, 0, 1, "A", 7, "", Variant()); }), err::BadFileNumber);
    gPI = 0;
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_DraArcRad(0, 0, 1, 0, 1, "A", 7, "", Variant()); }),
              err::DivisionByZero);
    EXPECT_EQ(drawing().entities.bytes(), before);
    dxf::DXF_Abort();
    EXPECT_EQ(testfix::errorOf([] { dxf::DXF_EnsureBegun(); }), vbObjectError + 101);
}

TEST_F(DxfEntityTest, PropsAndPrintLine) {
    // With an empty colour and a null lineweight, DXF_Props writes only the linetype pair.
    EXPECT_EQ(dxftest::render(dxftest::pairsOf([this] {
                  const std::size_t before = drawing().entities.bytes().size();
                  dxf::DXF_Props(Variant(), "HIDDEN", Variant::null());
                  return drawing().entities.bytes().substr(before);
              }())),
              "6 HIDDEN");
    struct Case {
        std::int32_t colour;
        const char* linetype;
        std::int32_t lineweight;
        const char* props;
    };
    // Colour 7 stays while 300 and -1 become 256; an empty or blank linetype becomes BYLAYER;
    // lineweight -9 becomes -1 and 7 becomes 9; whole coordinates print with a trailing point,
    // "1." and "250.", while 0.5 keeps its digits.
    for (const Case& c : std::vector<Case>{
             {7, "", -1, "62 7 | 6 BYLAYER | 370 -1"},
             {300, "CENTER", -9, "62 256 | 6 CENTER | 370 -1"},
             {-1, " ", 7, "62 256 | 6 BYLAYER | 370 9"},
         }) {
        SCOPED_TRACE(c.props);
        EXPECT_EQ(entities([&c] { dxf::DXF_PrintLine("L", c.colour, c.linetype, c.lineweight, 0.5, 1, 0, 250, 2, 0); }),
                  Records{std::string("0 LINE | 8 L | ") + c.props + " | 10 0.5 | 20 1. | 30 0. | 11 250. | 21 2. | 31 0."});
    }
}

}  // namespace
}  // namespace kb
