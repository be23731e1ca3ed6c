// The design state: its field table against the counts the record must
// hold, the fresh record, checked indices, per-run sizing (all or nothing,
// nothing stale, the largest table), and the bytes the arrays hold.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <utility>

#include "core/error.h"
#include "core/vbarray.h"
#include "engine/design_state.h"
#include "engine/design_state_ids.h"
#include "fixtures/error_of.h"

namespace kb::engine {
namespace {

using testfix::errorOf;

// Each test builds its own record, so no sizing or value carries over between tests.
std::unique_ptr<DesignState> freshState() { return std::make_unique<DesignState>(); }

// Resets the allocation probe however a test ends.
struct ProbeGuard {
    // Runs when the guard leaves scope, so an assertion that returns early still clears the probe
    // for later tests.
    ~ProbeGuard() { SetDesignStateAllocationProbe(nullptr); }
};

TEST(DesignStateTable, CountsByFamilyShapeAndType) {
    std::map<FieldFamily, int> byFamily;
    std::map<std::pair<FieldShape, FieldType>, int> byShapeType;
    std::set<std::string_view> names;
    // The families add up to the 791 fields (135 + 180 + 255 + 221). A name may appear only once.
    for (const FieldInfo& f : kDesignStateFields) {
        ++byFamily[f.family];
        ++byShapeType[{f.shape, f.type}];
        EXPECT_TRUE(names.insert(f.name).second) << "twice: " << f.name;
    }
    EXPECT_EQ(std::size(kDesignStateFields), 791u);
    EXPECT_EQ(byFamily[FieldFamily::Inputs], 135);
    EXPECT_EQ(byFamily[FieldFamily::Loads], 180);
    EXPECT_EQ(byFamily[FieldFamily::Results], 255);
    EXPECT_EQ(byFamily[FieldFamily::Sizes], 221);

    using S = FieldShape;
    using T = FieldType;
    const auto count = [&](S s, T t) { return byShapeType[{s, t}]; };
    // Shape A: 139 arrays.
    EXPECT_EQ(count(S::A, T::Single), 93);
    EXPECT_EQ(count(S::A, T::Int16), 38);
    EXPECT_EQ(count(S::A, T::Double), 4);
    EXPECT_EQ(count(S::A, T::Text), 4);
    // Shape G: 120; S: 11; R: 41; L: 4; J: 1.
    EXPECT_EQ(count(S::G, T::Single), 97);
    EXPECT_EQ(count(S::G, T::Int16), 22);
    EXPECT_EQ(count(S::G, T::Text), 1);
    EXPECT_EQ(count(S::S, T::Single), 9);
    EXPECT_EQ(count(S::S, T::Text), 2);
    EXPECT_EQ(count(S::R, T::Single), 41);
    EXPECT_EQ(count(S::L, T::Single), 2);
    EXPECT_EQ(count(S::L, T::Int32), 1);
    EXPECT_EQ(count(S::L, T::Text), 1);
    EXPECT_EQ(count(S::J, T::Int32), 1);
    int scalars = 0, arrays = 0;
    // Every shape but Scalar counts as an array: 139 + 120 + 11 + 41 + 4 + 1 = 316.
    for (const auto& [key, n] : byShapeType) (key.first == S::Scalar ? scalars : arrays) += n;
    EXPECT_EQ(scalars, 475);
    EXPECT_EQ(arrays, 316);
    EXPECT_EQ(count(S::Scalar, T::Boolean), 2);  // PdfFlag, UpdProFlag
}

TEST(DesignStateTable, SearchStageFieldsAndWideNumbers) {
    // The search stage under the run's names: one field each for the
    // stage's first indices, and the last indices beside them.
    for (const char* name : {"SearchStage", "NodeStartIdx", "NodeEndIdx", "LcStartIdx", "LcEndIdx"}) {
        const FieldInfo* f = FindDesignStateField(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->type, FieldType::Int16) << name;
    }
    for (const char* gone : {"SearchStart", "NodeLoopStart", "LcLoopStart"})
        EXPECT_EQ(FindDesignStateField(gone), nullptr) << gone;
    // Joint and load-combination numbers are 32-bit; indices stay 16-bit.
    const std::set<std::string_view> wide = {"NodeNo",     "LcNo",       "GovNodeCB",  "GovNodeTB", "GovNodeShX",
                                             "GovNodeShZ", "GovLcCB",    "GovLcTB",    "GovLcShX",  "GovLcShZ",
                                             "EchNodeCB",  "EchNodeTB",  "EchLcCB",    "EchLcTB",   "FailNodeNo",
                                             "FailLcNo"};
    // The check runs both ways: a field is Int32 exactly when its name is in the set, so a new
    // 32-bit field must be added to it.
    for (const FieldInfo& f : kDesignStateFields)
        EXPECT_EQ(f.type == FieldType::Int32, wide.count(f.name) == 1) << f.name;
    // The index beside a governing joint stays 16-bit while the joint number it is copied from is
    // 32-bit.
    EXPECT_EQ(FindDesignStateField("GovNodeIdxCB")->type, FieldType::Int16);
}

TEST(DesignStateTable, ChosenCopyRules) {
    struct Case {
        const char* name;
        int decimals;
        int divisor;
        const char* source;
    };
    // Each row gives a field's rounding decimals, its divisor and the field it is copied from; Fy
    // has no source.
    for (const Case& c : {Case{"MRdX", 3, 1, "MRdXAll"}, Case{"CurvX", 10, 1, "CurvXAll"},
                          Case{"Ix", 0, 10000, "IxCand"}, Case{"IxRad", 1, 10, "IxRadCand"},
                          Case{"NEd1", 1, 1, "NEd1All"}, Case{"AcNetComp", 0, 1, "AcNetCompAll"},
                          Case{"ConVolTot", -1, 1, "ConVolTotCand"}, Case{"KrX", 2, 1, "KrXAll"},
                          Case{"Pc", 2, 1, "SteelPctCand"}, Case{"Fy", -1, 1, ""}}) {
        SCOPED_TRACE(c.name);
        const FieldInfo* f = FindDesignStateField(c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->decimals, c.decimals);
        EXPECT_EQ(f->divisor, c.divisor);
        EXPECT_EQ(f->copyOf, c.source);
    }
    // FieldRow and CopySource work in constant expressions, so these rules are checked at compile
    // time too.
    static_assert(FieldRow(FieldId::MRdX).decimals == 3 && FieldRow(FieldId::CurvX).decimals == 10);
    static_assert(FieldRow(FieldId::Ix).divisor == 10000 && CopySource(FieldId::Ix) == FieldId::IxCand);
    static_assert(FieldRow(FieldId::TieBeamLenLX).divisor == 1000 && FieldRow(FieldId::Wbx).decimals == 2);
    static_assert(CopySource(FieldId::GovNodeCB) == FieldId::NodeNo && FieldRow(FieldId::NodeNo).name == "NodeNo");
    // Every source is a field of the table; a copy of an array has its
    // element type.
    for (const FieldInfo& f : kDesignStateFields) {
        if (f.copyOf.empty()) continue;
        const FieldInfo* src = FindDesignStateField(f.copyOf);
        ASSERT_NE(src, nullptr) << f.name << " from " << f.copyOf;
        // Types are compared only for array sources; a scalar source is not held to the copy's
        // type.
        if (src->shape != FieldShape::Scalar) {
            EXPECT_EQ(src->type, f.type) << f.name;
        }
    }
}

TEST(DesignState, FreshRecordReadsZeroAndNoArrayYet) {
    auto s = freshState();
    EXPECT_EQ(s->Fck, 0.0f);
    EXPECT_EQ(s->DimRatioMax, 0.0);
    EXPECT_EQ(s->PdfFlag, 0);
    EXPECT_EQ(s->SearchStage, 0);
    EXPECT_EQ(s->FailNodeNo, 0);
    EXPECT_EQ(s->PedNumText, "");
    EXPECT_EQ(s->SymPi, "");
    EXPECT_EQ(s->Tmp5, 0.0f);
    // Before any sizing the joint count reads -1, every array access fails on its bounds, and the
    // arrays hold no bytes.
    EXPECT_EQ(DesignStateJoints(*s), -1);
    EXPECT_EQ(errorOf([&] { (void)s->NodeNo(0); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { (void)s->MRdXAll(0, 0, 0, 0); }), err::SubscriptOutOfRange);
    EXPECT_EQ(MeasureDesignState(*s).total(), 0u);
}

TEST(DesignState, SizedForTwoJointsAndThreeCombinations) {
    auto s = freshState();
    // Bounds are inclusive from 0. The four-dimensional arrays run 0 to 9 in both candidate
    // dimensions, then 0 to the joint count and 0 to the combination count, so 2 and 3 give uppers
    // 9, 9, 2 and 3.
    ASSERT_TRUE(ResizeDesignState(*s, 2, 3));
    EXPECT_EQ(s->MRdXAll.upper(1), 9);
    EXPECT_EQ(s->MRdXAll.upper(2), 9);
    EXPECT_EQ(s->MRdXAll.upper(3), 2);
    EXPECT_EQ(s->MRdXAll.upper(4), 3);
    EXPECT_EQ(s->FxSup.upper(1), 2);
    EXPECT_EQ(s->FxSup.upper(2), 3);
    EXPECT_EQ(s->LcNo.upper(), 3);
    EXPECT_EQ(s->NodeNo.upper(), 2);
    EXPECT_EQ(s->PxCand.upper(), 9);
    EXPECT_EQ(s->CostCand.upper(2), 9);
    EXPECT_EQ(DesignStateJoints(*s), 2);
    EXPECT_EQ(DesignStateCombinations(*s), 3);
    // The top corner of each element type is readable right after sizing and holds zero or empty
    // text.
    EXPECT_EQ(s->CurvXAll(9, 9, 2, 3), 0.0);
    EXPECT_EQ(s->ChartNameXAll(9, 9, 2, 3), std::string());
    EXPECT_EQ(s->StrIncFlagLC(3), "");
    EXPECT_EQ(s->MemClassCand(9, 9), "");
    // The candidate indices 10 and 11 and everything beyond the counts are
    // out of range.
    EXPECT_EQ(errorOf([&] { (void)s->MRdXAll(10, 0, 0, 0); }), err::SubscriptOutOfRange);
    // (0, 0, 2, 4) fails on the combination index, (0, 0, 3, 0) on the joint index and (0, -1, 0,
    // 0) on the lower bound 0.
    EXPECT_EQ(errorOf([&] { (void)s->MRdXAll(0, 0, 2, 4); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { (void)s->MRdXAll(0, 0, 3, 0); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { (void)s->MRdXAll(0, -1, 0, 0); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { (void)s->FxSup(2, 4); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { (void)s->NodeNo(3); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { (void)s->PxCand(10); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { (void)s->ChartNameZTenAll(0, 10, 0, 0); }), err::SubscriptOutOfRange);
}

TEST(DesignState, ResizingLeavesNothingStale) {
    auto s = freshState();
    ASSERT_TRUE(ResizeDesignState(*s, 2, 3));
    // One value of each element type, in four-, two- and one-dimensional arrays, so a resize must
    // clear them all.
    s->MRdXAll(1, 1, 1, 1) = 12.5f;
    s->CurvXAll(1, 1, 1, 1) = 1e-6;
    s->NetTenAll(1, 1, 1, 1) = 1;
    s->ChartNameXAll(1, 1, 1, 1) = "Chart43";
    s->FxSup(1, 1) = 10.0f;
    s->LcNo(1) = 40001;
    s->StrIncFlagLC(1) = "Y";
    s->PxCand(1) = 300.0f;
    s->MemClassCand(1, 1) = "pedestal";
    s->Fck = 35.0f;  // scalars are the run's to overwrite
    // Uppers of 1 keep index 1 in range in every dimension, so the old places can be read back.
    // They must hold zero or empty text, while the scalar keeps its value.
    ASSERT_TRUE(ResizeDesignState(*s, 1, 1));
    EXPECT_EQ(s->MRdXAll(1, 1, 1, 1), 0.0f);
    EXPECT_EQ(s->CurvXAll(1, 1, 1, 1), 0.0);
    EXPECT_EQ(s->NetTenAll(1, 1, 1, 1), 0);
    EXPECT_EQ(s->ChartNameXAll(1, 1, 1, 1), std::string());
    EXPECT_EQ(s->FxSup(1, 1), 0.0f);
    EXPECT_EQ(s->LcNo(1), 0);
    EXPECT_EQ(s->StrIncFlagLC(1), "");
    EXPECT_EQ(s->PxCand(1), 0.0f);
    EXPECT_EQ(s->MemClassCand(1, 1), "");
    EXPECT_EQ(s->Fck, 35.0f);
    // The joint dimension now ends at 1.
    EXPECT_EQ(errorOf([&] { (void)s->FxSup(2, 1); }), err::SubscriptOutOfRange);
}

// A place found once reads every per-load array of the run at the same
// element as its indices do, and stays checked.
TEST(DesignState, PlacesReadThePerLoadArraysAtTheirIndices) {
    auto s = freshState();
    ASSERT_TRUE(ResizeDesignState(*s, 2, 3));
    // Bounds match across element types, so a place found in one per-load array addresses the same
    // element in any array sized with it.
    EXPECT_TRUE(s->MRdXAll.sameBounds(s->SectFailAll));
    EXPECT_TRUE(s->ChartNameXAll.sameBounds(s->SectFailAll));
    const struct {
        std::int16_t i, j, n, c;
    } cases[] = {{0, 0, 0, 0}, {1, 2, 1, 3}, {9, 9, 2, 3}, {3, 7, 0, 2}, {9, 0, 2, 0}};
    float v = 0.5f;
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.i << "," << k.j << "," << k.n << "," << k.c);
        // position checks the four indices once, and the place it returns is reused on float,
        // int16 and text arrays.
        const VbPlace4 q = s->SectFailAll.position(k.i, k.j, k.n, k.c);
        s->MRdXAll.at(q) = v;
        s->NumBarsAll.at(q) = static_cast<std::int16_t>(v * 4);
        s->ChartNameZAll.at(q) = "ChartEU10";
        EXPECT_EQ(s->MRdXAll(k.i, k.j, k.n, k.c), v);
        EXPECT_EQ(s->NumBarsAll(k.i, k.j, k.n, k.c), static_cast<std::int16_t>(v * 4));
        EXPECT_EQ(std::string(s->ChartNameZAll(k.i, k.j, k.n, k.c)), "ChartEU10");
        EXPECT_EQ(s->ChartNameZAll.text(q), "ChartEU10");
        v += 1.25f;
    }
    EXPECT_EQ(errorOf([&] { (void)s->SectFailAll.position(10, 0, 0, 0); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { (void)s->SectFailAll.position(0, 0, 3, 0); }), err::SubscriptOutOfRange);
    // 10 x 10 x 3 x 4 = 1200 is the element count, one past the last flat place, so at() checks
    // the place it is given.
    EXPECT_EQ(errorOf([&] { (void)s->MRdXAll.at(VbPlace4{10u * 10u * 3u * 4u}); }), err::SubscriptOutOfRange);
    VbArray4<float> other;
    other.create(9, 9, 2, 2);
    // An array that differs in one upper bound, or was never created, does not match.
    EXPECT_FALSE(other.sameBounds(s->SectFailAll));
    EXPECT_FALSE(VbArray4<float>().sameBounds(s->SectFailAll));
}

TEST(DesignState, AllocationFailureKeepsTheArrays) {
    ProbeGuard guard;
    auto s = freshState();
    ASSERT_TRUE(ResizeDesignState(*s, 2, 3));
    s->MRdXAll(2, 2, 2, 3) = 7.0f;
    s->FxSup(2, 3) = 5.0f;
    // The 40th array that has to grow runs out of memory.
    int grows = 0;
    // The size passed in is unused; the 40th call throws, so that array's growth fails.
    SetDesignStateAllocationProbe([&](std::size_t) {
        if (++grows == 40) throw std::bad_alloc();
    });
    // The failed sizing returns false with counts, bounds and old values as before.
    EXPECT_FALSE(ResizeDesignState(*s, 5, 7));
    EXPECT_EQ(grows, 40);
    EXPECT_EQ(DesignStateJoints(*s), 2);
    EXPECT_EQ(DesignStateCombinations(*s), 3);
    EXPECT_EQ(s->MRdXAll.upper(3), 2);
    EXPECT_EQ(s->MRdXAll(2, 2, 2, 3), 7.0f);
    EXPECT_EQ(s->FxSup(2, 3), 5.0f);
    // Without the fault the same sizing goes through.
    SetDesignStateAllocationProbe(nullptr);
    // A sizing that succeeds starts from zero, so the old value is gone though its place is still
    // in range.
    EXPECT_TRUE(ResizeDesignState(*s, 5, 7));
    EXPECT_EQ(s->MRdXAll(2, 2, 2, 3), 0.0f);
}

TEST(DesignState, BytesHeldByTheArrays) {
    // 135 numeric arrays of shape A take 93 x 4 + 38 x 2 + 4 x 8 = 480 bytes
    // per element position; the four chart-name arrays 2 bytes each.
    struct Case {
        std::int32_t nJ, nLC;
        std::size_t numericA;
    };
    // 1 x 1 gives 10 x 10 x 2 x 2 = 400 positions times 480 bytes = 192000. 2 x 3 gives 10 x 10 x
    // 3 x 4 = 1200 positions = 576000.
    for (const Case& c : {Case{1, 1, 192000}, Case{2, 3, 576000}}) {
        SCOPED_TRACE(std::to_string(c.nJ) + " x " + std::to_string(c.nLC));
        auto s = freshState();
        ASSERT_TRUE(ResizeDesignState(*s, c.nJ, c.nLC));
        const DesignStateBytes b = MeasureDesignState(*s);
        EXPECT_EQ(b.numericA, c.numericA);
        // Four text arrays at 2 bytes per position: 400 x 4 x 2 = 3200 for the 1 x 1 case.
        EXPECT_EQ(b.textA, c.numericA / 480 * 4 * 2);
    }
}

TEST(DesignState, LargestTableSizesAndEveryTopIndexIsWritable) {
    auto s = freshState();
    ASSERT_TRUE(ResizeDesignState(*s, 51, 251));
    // 10 x 10 x 52 x 252 = 1310400 positions times 480 bytes.
    EXPECT_EQ(MeasureDesignState(*s).numericA, 628992000u);
    s->MRdXAll(9, 9, 51, 251) = 1.5f;
    s->CurvZAll(9, 9, 51, 251) = 2.5e-6;
    s->LegsXAll(9, 9, 51, 251) = 4;
    s->ChartNameZTenAll(9, 9, 51, 251) = "Chart85";
    s->FxSup(51, 251) = 3.0f;
    s->LoadRedFacLC(251) = 1.33f;
    s->NodeNo(51) = 40001;
    EXPECT_EQ(s->MRdXAll(9, 9, 51, 251), 1.5f);
    EXPECT_EQ(s->CurvZAll(9, 9, 51, 251), 2.5e-6);
    EXPECT_EQ(s->LegsXAll(9, 9, 51, 251), 4);
    EXPECT_EQ(s->ChartNameZTenAll(9, 9, 51, 251), std::string("Chart85"));
    EXPECT_EQ(s->FxSup(51, 251), 3.0f);
    EXPECT_EQ(s->LoadRedFacLC(251), 1.33f);
    EXPECT_EQ(s->NodeNo(51), 40001);
    // One past the top joint or combination index still fails at this size.
    EXPECT_EQ(errorOf([&] { (void)s->MRdXAll(9, 9, 52, 251); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { (void)s->FxSup(51, 252); }), err::SubscriptOutOfRange);
    // Back to a small table: the room is given back.
    ASSERT_TRUE(ResizeDesignState(*s, 1, 1));
    // The measure falls back to the 1 x 1 figure instead of keeping the large table's room.
    EXPECT_EQ(MeasureDesignState(*s).numericA, 192000u);
}

TEST(TextArray4, ElementsKeepTheirTextAsTwoByteCodes) {
    VbTextArray4 a;
    // Uppers of 1 give two indices per dimension, 16 elements in all.
    a.create(1, 1, 1, 1);
    a(0, 0, 0, 0) = "ChartEU5";
    a(1, 1, 1, 1) = "Chart43";
    a(0, 1, 0, 1) = "ChartEU5";
    // Assigning one element from another carries its text over.
    a(1, 0, 1, 0) = a(1, 1, 1, 1);
    std::string copy = a(0, 0, 0, 0);
    EXPECT_EQ(copy, "ChartEU5");
    EXPECT_EQ(std::string(a(1, 0, 1, 0)), "Chart43");
    EXPECT_TRUE(a(0, 1, 0, 1) == "ChartEU5");
    EXPECT_EQ(std::string(a(1, 1, 0, 0)), "");
    // Capacity counts 2 bytes per element whatever the text: 16 x 2 = 32, though eight-character
    // texts are stored.
    EXPECT_EQ(a.capacityBytes(), 16u * 2u);
    // Creating again clears every element.
    a.create(1, 1, 1, 1);
    EXPECT_EQ(std::string(a(0, 0, 0, 0)), "");
    a.destroy();
    // After destroy every access fails on its bounds.
    EXPECT_EQ(errorOf([&] { (void)a(0, 0, 0, 0); }), err::SubscriptOutOfRange);
}

}  // namespace
}  // namespace kb::engine
