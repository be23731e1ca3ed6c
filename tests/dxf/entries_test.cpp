// The writer's entries as the workbook calls them, and the two checks a
// drawing export makes around the writer: the layer table before it, the
// opener of a finished file after it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "dxf/earlier.h"
#include "dxf/layer_check.h"
#include "fixtures/dxf/dxf_book.h"
#include "fixtures/shell/entry_calls.h"

namespace kb {
namespace {

using dxftest::pairsOf;
using dxftest::readBytes;
using dxftest::records;
using dxftest::section;

class DxfEntriesTest : public shelltest::EntryCallsTest {
protected:
    testfix::TempFolder folder_{"kb-dxf-entries-"};
};

TEST_F(DxfEntriesTest, FunctionsReturnValueErrorProceduresEndSilently) {
    EXPECT_EQ(call("EncodeNum", {Variant(1234567.5)}).stringValue(), "1234567.5");
    EXPECT_EQ(call("DXF_FmtNum", {Variant(250.0)}).stringValue(), "250.");
    EXPECT_EQ(call("DXF_SnapLineWeight", {Variant(std::int32_t{7})}).longValue(), 9);
    // ParseNumList turns the comma list "0,5,9" into its numbers joined by LF.
    EXPECT_EQ(call("ParseNumList", {Variant("0,5,9")}).stringValue(), "0\n5\n9");
    EXPECT_EQ(call("NearFullTurn", {Variant(0.0), Variant(360.0), Variant(0.0001)}).intValue(), kTrue);
    // Every row must come back as an error value rather than throwing, and the entry name is
    // streamed with each check so that a failing row can be identified.
    for (const auto& [name, args] : std::vector<std::pair<std::string, std::vector<Variant>>>{
             {"DXF_FormatFixed", {Variant(1.0), Variant(std::int32_t{-1})}},
             {"DegFromRad", {Variant(1.0)}},  // pi is still 0
             {"DXF_LineWeightFromMm", {Variant("1E+20")}},
             {"FmtNumDec", {Variant("abc"), Variant(2.0f)}},
         }) {
        const Variant r = call(name, args);
        ASSERT_TRUE(r.isError()) << name;
        EXPECT_EQ(r.errorCode(), kErrValue) << name;
    }
    // All four procedures get the same ten arguments, and the only check is that each call yields
    // an Empty Variant.
    for (const char* name : {"DXF_EnsureBegun", "DXF_OutLine", "DXF_Arc", "DXF_WritePair"})
        EXPECT_TRUE(call(name, {Variant("0"), Variant("x"), Variant(0.0), Variant(1.0), Variant(0.0), Variant(90.0),
                                Variant("L"), Variant(std::int32_t{7}), Variant(""), Variant()})
                        .isEmpty())
            << name;
}

// GetTextSettings writes its eight results back into the argument slots, which the base fixture
// collects in last_. A height text that is not a number leaves the passed-in value, so slot 6
// keeps 7.0, while the angle "15" becomes 15.0 in slot 7.
TEST_F(DxfEntriesTest, TextSettingsComeBackThroughTheArguments) {
    book_.control("fmTexSet", "txtAllTexNam").setInitialValue(Variant("DimText"));
    book_.control("fmTexSet", "cmbAllTexFon").setInitialValue(Variant("Arial.ttf"));
    book_.control("fmTexSet", "cmbAllTexHei").setInitialValue(Variant("2.5"));
    book_.control("fmTexSet", "cmbAllTexAng").setInitialValue(Variant("0"));
    book_.control("fmTexSet", "txtTitTexNam").setInitialValue(Variant("TitleText"));
    book_.control("fmTexSet", "cmbTitTexFon").setInitialValue(Variant("arialbd.ttf"));
    book_.control("fmTexSet", "cmbTitTexHei").setInitialValue(Variant("not a number"));
    book_.control("fmTexSet", "cmbTitTexAng").setInitialValue(Variant("15"));
    call("GetTextSettings", {Variant(""), Variant(""), Variant(0.0), Variant(0.0), Variant(""), Variant(""),
                             Variant(7.0), Variant(0.0)});
    // All eight slots must come back, even though slot 3 is not checked.
    ASSERT_EQ(last_.size(), 8u);
    EXPECT_EQ(last_[0].stringValue(), "DimText");
    EXPECT_EQ(last_[1].stringValue(), "Arial.ttf");
    EXPECT_EQ(last_[2].doubleValue(), 2.5);
    EXPECT_EQ(last_[4].stringValue(), "TitleText");
    EXPECT_EQ(last_[5].stringValue(), "arialbd.ttf");
    EXPECT_EQ(last_[6].doubleValue(), 7.0);  // kept: the text is no number
    EXPECT_EQ(last_[7].doubleValue(), 15.0);
}

// Four entity calls are made, but only the line and the first dimension produce records, so the
// ENTITIES section must hold exactly two.
TEST_F(DxfEntriesTest, DrawingThroughTheEntries) {
    const std::string path = folder_.path("P1.dxf");
    call("DXF_Begin", {Variant(path)});
    call("DXF_EntLine", {Variant(0.0), Variant(0.0), Variant(0.0), Variant(1000.0), Variant(0.0), Variant(0.0),
                         Variant("P-FOOTING"), Variant(std::int32_t{8}), Variant(""), Variant(std::int32_t{35})});
    // Points cross as "x" LF "y"; one without its y ends the entry silently.
    const std::vector<Variant> dim{Variant("0\n0"), Variant("1000\n0"), Variant("500\n300"), Variant("P-DIM"),
                                   Variant(std::int32_t{4}), Variant(""), Variant(std::int32_t{13}),
                                   Variant("DSTQuorvane"), Variant(std::int16_t{0})};
    call("DXF_LinDim", dim);
    // The copy differs from the first dimension only in its third point.
    std::vector<Variant> broken = dim;
    // "500" has no LF and so no y, and this second dimension is dropped without an error.
    broken[2] = Variant("500");
    call("DXF_LinDim", broken);
    // The layer table is empty here: a tick's lineweight does not convert.
    call("DXF_CrossTick2", {Variant(100.0), Variant(200.0)});
    // DXF_End writes the file, and its bytes are then read back from disk for the section checks.
    call("DXF_End");
    const std::string bytes = readBytes(path);
    const std::vector<std::string> entities = records(section(bytes, "ENTITIES"));
    ASSERT_EQ(entities.size(), 2u);
    // A record renders its pairs as "code value" joined by " | ". The prefix covers the entity
    // type and layer, and for the dimension also the colour.
    EXPECT_EQ(entities[0].substr(0, 22), "0 LINE | 8 P-FOOTING |");
    EXPECT_EQ(entities[1].substr(0, 33), "0 DIMENSION | 8 P-DIM | 62 4 | 37");
    // The BLOCKS section of this drawing must hold eight records.
    EXPECT_EQ(records(section(bytes, "BLOCKS")).size(), 8u);
}

// ---- in process: the layer check and the opener -----------------------------------------
TEST(DxfLayerCheck, FirstFailingLayerIsToldOnce) {
    // The factory set passes the check unchanged. Each case then spoils one layer entry and
    // expects exactly one message box naming the first failure.
    dxftest::DxfBook book;
    book.loadFactorySet();
    EXPECT_TRUE(dxf::DXF_CheckLayerTable());
    struct Case {
        int entry;
        std::string name;
        std::string colour;  // the layer page's colour box
        std::string weight;
        std::string message;
    };
    // A lineweight that is not a number, that is empty, or that is not an accepted value (37 and
    // 0.25) fails. A blank-only name is reported by its entry number. A colour above 256, below 0,
    // fractional or empty fails.
    for (const Case& c : std::vector<Case>{
             {3, "P-BLINDING", "9", "abc", "Drawing settings: layer P-BLINDING has an invalid lineweight: abc."},
             {3, "P-BLINDING", "9", "", "Drawing settings: layer P-BLINDING has an invalid lineweight: ."},
             {2, "P-PEDESTAL", "7", "37", "Drawing settings: layer P-PEDESTAL has an invalid lineweight: 37."},
             {2, "P-PEDESTAL", "7", "0.25", "Drawing settings: layer P-PEDESTAL has an invalid lineweight: 0.25."},
             {1, "  ", "7", "35", "Drawing settings: layer 1 has no name."},
             {7, "P-DIM", "257", "13", "Drawing settings: layer P-DIM has an invalid colour: 257."},
             {7, "P-DIM", "-1", "13", "Drawing settings: layer P-DIM has an invalid colour: -1."},
             {7, "P-DIM", "2.5", "13", "Drawing settings: layer P-DIM has an invalid colour: 2.5."},
             {7, "P-DIM", "", "13", "Drawing settings: layer P-DIM has an invalid colour: ."},
         }) {
        SCOPED_TRACE(c.message);
        // Reloading the factory set before each case leaves only this case's entry spoiled, so the
        // message must name it.
        book.loadFactorySet();
        gLayerName[c.entry] = c.name;
        book.set("fmLaySet", "cmbLayColCod" + std::to_string(c.entry), c.colour);
        gLayerLineweight[c.entry] = c.weight;
        // Taking the box count before the call proves that the check tells the user once and then
        // stops.
        book.user().answer(mem::BoxAnswer::OK);
        const std::size_t boxes = book.user().boxes().size();
        EXPECT_FALSE(dxf::DXF_CheckLayerTable());
        ASSERT_EQ(book.user().boxes().size(), boxes + 1);
        EXPECT_EQ(book.user().boxes().back().prompt, c.message);
        EXPECT_EQ(book.user().boxes().back().style, 16);
    }
    // The special lineweights and the ends of the colour range pass.
    book.loadFactorySet();
    // The special values -1, -2 and -3, as well as 0 and 211, are accepted lineweights.
    for (const char* w : {"-1", "-2", "-3", "0", "211"}) {
        gLayerLineweight[4] = w;
        EXPECT_TRUE(dxf::DXF_CheckLayerTable()) << w;
    }
    // Colours 0 and 256 are the accepted ends of the range, just outside which 257 and -1 fail
    // above.
    for (const char* colour : {"0", "256"}) {
        book.set("fmLaySet", "cmbLayColCod4", colour);
        EXPECT_TRUE(dxf::DXF_CheckLayerTable()) << colour;
    }
    EXPECT_EQ(book.user().check(), "");
}

// OpenWithDefaultApp hands an existing file to the host once and returns false here. A missing
// file is never handed over, and the call gives up only after at least two seconds.
TEST(DxfOpener, HandsAnExistingFileToTheHostOnce) {
    dxftest::DxfBook book;
    const std::string file = book.folder.write("P1.dxf", "0\r\nEOF\r\n");
    EXPECT_FALSE(dxf::OpenWithDefaultApp(file));  // the in-memory host opens nothing
    EXPECT_EQ(book.app().openRequests(), std::vector<std::string>{file});

    // The wait is timed on std::chrono::steady_clock, so the real delay is what is measured.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(dxf::OpenWithDefaultApp(book.folder.path("missing.dxf")));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(book.app().openRequests().size(), 1u);
    EXPECT_EQ(book.app().now(), 0);  // the host's clock is not the one waited on
}

// DXF_GetFileName puts the drawing in the workbook's folder. Without a stamp the name is
// RCC_Slab.dxf. With one, a date and time stamp is appended, and the test checks its length and
// separators rather than the clock's value.
TEST(DxfFileName, BuiltInTheWorkbookFolder) {
    dxftest::DxfBook book;
    book.book().setFullPath("/data/project/kestrabel.xlsx");
    dxf::DXF_GetFileName(false);
    EXPECT_EQ(gDXFFileName, "/data/project/RCC_Slab.dxf");
    dxf::DXF_GetFileName(true);
    // The literal only fixes the expected length; its date is never compared.
    ASSERT_EQ(gDXFFileName.size(), std::string("/data/project/RCC_Slab_2026-12-11_08-44-03.dxf").size());
    EXPECT_EQ(gDXFFileName.substr(0, 23), "/data/project/RCC_Slab_");
    // "/data/project/RCC_Slab_" is 23 characters, so the 19-character stamp starts at index 23,
    // with dashes at 4, 7, 13 and 16 and an underscore at 10.
    const std::string stamp = gDXFFileName.substr(23, 19);
    for (std::size_t i : {4u, 7u, 13u, 16u}) EXPECT_EQ(stamp[i], '-') << stamp;
    EXPECT_EQ(stamp[10], '_') << stamp;
}

}  // namespace
}  // namespace kb
