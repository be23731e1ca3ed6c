// The drawing's entries as the workbook calls them: every one exported,
// by-reference arguments written back in place, functions with 16-bit
// results, and view steps that end silently without a drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/convert.h"
#include "fixtures/shell/entry_calls.h"

namespace kb {
namespace {

class DrawingEntriesTest : public shelltest::EntryCallsTest {};

TEST_F(DrawingEntriesTest, EveryEntryAndTheArgumentsWrittenBack) {
    for (const char* name : {"CAD_SetDraPar", "DXF_DraGAPla", "DXF_DraGASec", "GetBarIdx", "LookupBOQ2", "LookupBOQ4",
                             "GetBarMar", "BarMarTieCou", "WriCumBarMar", "CAD_LeaLinTex", "DXF_DraRebPla",
                             "DXF_DraCroTieV", "DXF_DraCroTieH", "DXF_DraLatTieV", "DXF_DraLatTieH", "DXF_DraRebSec",
                             "CAD_DimPos", "CAD_ScaVal", "DXF_DimOne"})
        EXPECT_NE(book_.session().library()->entry(name), nullptr) << name;

    call("GetBarIdx", {Variant(std::int16_t{7}), Variant("")});
    EXPECT_EQ(last_[1].stringValue(), "07");
    call("GetBarMar", {Variant(std::int16_t{1}), Variant(std::int16_t{0}), Variant(""), Variant("")});
    EXPECT_EQ(CInt(last_[1]), 1);
    EXPECT_EQ(last_[2].stringValue(), "01");
    EXPECT_EQ(last_[3].stringValue(), "01s");
    call("BarMarTieCou", {Variant(std::int16_t{-1})});
    EXPECT_EQ(CInt(last_[0]), 1);  // the perimeter tie alone of an empty design
    call("CAD_ScaVal", {Variant(56.0), Variant(0.5), Variant(0.0)});
    EXPECT_EQ(last_[2].doubleValue(), 28);
    call("CAD_DimPos", {Variant("unchanged")});
    EXPECT_EQ(last_[0].stringValue(), "unchanged");  // no design code yet

    const Variant b = call("LookupBOQ2", {Variant(std::int16_t{1})});
    EXPECT_EQ(b.type(), VarType::Integer);
    EXPECT_EQ(b.intValue(), 0);
    EXPECT_EQ(call("LookupBOQ4", {Variant(std::int16_t{0})}).intValue(), 0);

    // Without a drawing the view steps end silently.
    for (const char* name : {"DXF_DraGAPla", "DXF_DraGASec", "DXF_DraRebPla", "DXF_DraRebSec"}) call(name);
    call("DXF_DimOne", {Variant(0.0), Variant(0.0), Variant(0.0), Variant(1000.0), Variant(std::int16_t{2}),
                        Variant(std::int16_t{-1})});
    call("DXF_DraCroTieV",
         {Variant(std::int16_t{1}), Variant(std::int16_t{1}), Variant(0.0), Variant(0.0), Variant(1.0)});
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// The geometry, the table, the schedule and the export driver as the
// workbook calls them: the getters write their six values back, the driver
// answers a Boolean.
TEST(DrawingExportEntries, EveryEntryTheGettersAndTheDriver) {
    shelltest::DefaultBookSession book;
    auto* lib = book.session().library();
    for (const char* name :
         {"CAD_CalCoo", "CAD_CalGAPla", "CAD_CalGASec3", "CAD_CalGASec", "CAD_CalBasCoo", "CAD_CalRebPla",
          "CAD_CalGASec2", "CAD_CalDimLin", "CAD_CalBOQTab", "CAD_GetSegFoo", "CAD_GetSegGAPla", "CAD_GetSegGASec1",
          "CAD_GetSegGASec2", "CAD_GetSegGASec3", "CAD_GetSegRebSec1", "CAD_GetSegRebSec2", "CAD_ChkStaBar",
          "CAD_CalRebSec", "DXF_FooConLin", "DXF_DraDimLin", "DXF_DraAll", "DXF_DraBOQTab", "DXF_WriBOQTit",
          "DXF_CalBOQVal", "DXF_WriBOQVal", "DXF_WriTitSca", "DXF_WriBBSVal"})
        EXPECT_NE(lib->entry(name), nullptr) << name;
    Variant none;
    std::vector<Variant> noArgs;
    EXPECT_TRUE(lib->call("CAD_CalGAPla", noArgs, &none));
    std::vector<Variant> seg{Variant(std::int16_t{1}), Variant(9.0), Variant(9.0), Variant(9.0),
                             Variant(9.0),             Variant(9.0), Variant(9.0)};
    EXPECT_TRUE(lib->call("CAD_GetSegGAPla", seg, &none));
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(CDbl(seg[static_cast<std::size_t>(i)]), 0) << i;  // an empty design
    // A workbook never saved and no layer table: the driver answers False.
    Variant result;
    book.user().answer(mem::BoxAnswer::OK);
    EXPECT_TRUE(lib->call("DXF_DraAll", noArgs, &result));
    EXPECT_EQ(result.type(), VarType::Boolean);
    EXPECT_FALSE(CBool(result));
    EXPECT_EQ(book.user().boxes().back().prompt, "Drawing settings: layer 1 has no name.");
    EXPECT_EQ(book.user().check(), "");
}

}  // namespace
}  // namespace kb
