// The chosen design's values: the roundings (32-bit value, halves away from
// zero, read back at the target's width), the decimals, divisor and source
// of every copy as the field table states them, the echo rows at the tie
// pass's shear loads, the tie beams in metres with their weights, the
// tension values only with a tension case, and what every run publishes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/fix_round.h"
#include "core/vbarray.h"
#include "design/run/chosen_values.h"
#include "engine/chosen_design.h"
#include "engine/design_state.h"
#include "engine/publics.h"

namespace kb::design {
namespace {

using engine::DesignState;

// Two joints, two load combinations; the chosen size at (1, 1), its
// compression case at (1, 1) and its tension case at (1, 2).
struct Hand {
    DesignState s;
    Hand(std::int16_t code, std::int16_t noTen, std::int16_t boq) {
        EXPECT_TRUE(engine::ResizeDesignState(s, 2, 2));
        gDesignCode = code;
        gNodeCount = 2;
        gLoadCombinationCount = 2;
        gDesignPI = 3.14159265358979;
        s.NoTenFlag = noTen;
        s.BoqFlag = boq;
        s.Orientation = 1;
        s.ChosenIdxX = s.ChosenIdxZ = 1;
        s.EcoIdxX = 2;
        s.EcoIdxZ = 1;
        s.GovNodeIdxCB = 1;
        s.GovLcIdxCB = 1;
        s.GovNodeIdxTB = 1;
        s.GovLcIdxTB = 2;
        s.ShXNodeIdx = 1;
        s.ShXLcIdx = 1;
        s.ShZNodeIdx = 1;
        s.ShZLcIdx = 2;
        s.NodeNo(1) = 3;
        s.NodeNo(2) = 40001;
        s.LcNo(1) = 201;
        s.LcNo(2) = 70000;
        s.StrIncFlagLC(1) = "N";
        s.StrIncFlagLC(2) = "Y";
        s.LoadRedFacLC(1) = 1;
        s.LoadRedFacLC(2) = 1.25f;
        // The two loads of the IE golden, in pedestal axes as read.
        s.FxPed(1, 1) = 10, s.FyPed(1, 1) = 994, s.MxPed(1, 1) = 15, s.MzPed(1, 1) = 10;
        s.FxPed(1, 2) = 12, s.FyPed(1, 2) = 600, s.FzPed(1, 2) = -10;
        s.PxCand(1) = 600;
        s.PzCand(1) = 600;
        s.IxCand(1, 1) = 10800000000.0f;
        s.DPrimeCand(1, 1) = 52.125f;
        s.Curv0XAll(1, 1, 1, 1) = 1.2345679e-5;
        s.MucRatioXAll(1, 1, 1, 1) = 0.12345f;
        s.MucRatioZAll(1, 1, 1, 1) = 0.12345f;
        s.PtAll(1, 1, 1, 2) = 67.664993f;
        s.FyTenRed(1, 2) = 320;
        s.TieSpaMidCand(1, 1) = 250;
        s.TieSpaEndCand(1, 1) = 187.55f;
        s.TieSetsFooCand(1, 1) = 3;
        s.TieSetsMidCand(1, 1) = 7;
        s.LmaxCand(1, 1) = 600;
        s.MidZoneLenCand(1, 1) = 1500;
        s.CostCand(1, 1) = 96.26f;
        s.CostCand(2, 1) = 100.61f;
        s.ConVolCand(1, 1) = 0.24f;
        s.TieBeamLenLX = 4567, s.TieBeamWidLX = 300, s.TieBeamDepLX = 450;
        s.TieBeamLenLZ = 9000, s.TieBeamWidLZ = 300, s.TieBeamDepLZ = 600;
        s.WallLenLX = 6000, s.WallThiLX = 230, s.WallHeiLX = 2700;
    }
};

TEST(ChosenValues, RoundsThe32BitValueHalfAwayFromZeroAtTheTargetWidth) {
    Hand h(4, 0, 1);
    PublishChosenDesign(h.s);
    EXPECT_EQ(h.s.DPrime, 52.13f);
    EXPECT_EQ(h.s.Ix, 1080000.0f);
    EXPECT_EQ(h.s.Curv0X, 0.0000123457);  // 10 decimals in a 64-bit target
    EXPECT_EQ(h.s.MucRatioX, 0.123f);
    EXPECT_EQ(h.s.MucRatioZ, 0.12f);      // 2 decimals, not 3
    EXPECT_EQ(gTieSpacingMiddle, 250.0);
    EXPECT_EQ(gTieSpacingEnd, 187.6);  // Fixed 1, read back as a 64-bit float
    EXPECT_EQ(gPedestalSizeX, 600.0);
    EXPECT_EQ(gPedestalSizeZ, 600.0);
}

TEST(ChosenValues, TieBeamsAndWallsInMetresAndTheWeightsFromThoseMetres) {
    Hand h(4, 0, 1);
    PublishChosenDesign(h.s);
    EXPECT_EQ(h.s.TieBeamLenLX, 4.57f);
    EXPECT_EQ(h.s.TieBeamWidLX, 0.3f);
    EXPECT_EQ(h.s.TieBeamDepLX, 0.45f);
    EXPECT_EQ(h.s.Wbx, 15.42f);
    EXPECT_EQ(h.s.Wbz, 40.5f);
    EXPECT_EQ(h.s.WallLenLX, 6.0f);
    EXPECT_EQ(h.s.WallThiLX, 0.23f);
    EXPECT_EQ(h.s.WallHeiLX, 2.7f);
}

TEST(ChosenValues, EchoRowsMapTheReadReactionsAtTheTiePassShearLoads) {
    Hand h(5, 0, 1);
    PublishChosenDesign(h.s);
    // Compression row.
    EXPECT_EQ(h.s.EchNodeCB, 3);
    EXPECT_EQ(h.s.EchLcCB, 201);
    EXPECT_EQ(h.s.EchStrIncCB, "N");
    EXPECT_EQ(h.s.EchFyCB, 994.0f);
    // Tension row (a tension case of an IS run): 32-bit numbers kept.
    EXPECT_EQ(h.s.EchNodeTB, 3);
    EXPECT_EQ(h.s.EchLcTB, 70000);
    EXPECT_EQ(h.s.EchStrIncTB, "Y");
    // Shear rows: the tie pass's indices name LC 201 along LX although the
    // larger Fx as read (12) belongs to the other load.
    EXPECT_EQ(h.s.GovNodeIdxShX, 1);
    EXPECT_EQ(h.s.GovLcIdxShX, 1);
    EXPECT_EQ(h.s.GovLcShX, 201);
    EXPECT_EQ(h.s.EchStrIncShX, "N");
    const float rowX[] = {h.s.EchFxShX, h.s.EchFyShX, h.s.EchFzShX, h.s.EchMxShX, h.s.EchMyShX, h.s.EchMzShX};
    const float wantX[] = {10, 994, 0, 15, 0, 10};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(rowX[c], wantX[c]) << c;
    EXPECT_EQ(h.s.GovLcIdxShZ, 2);
    EXPECT_EQ(h.s.GovLcShZ, 70000);
    EXPECT_EQ(h.s.EchStrIncShZ, "Y");
    const float rowZ[] = {h.s.EchFxShZ, h.s.EchFyShZ, h.s.EchFzShZ, h.s.EchMxShZ, h.s.EchMyShZ, h.s.EchMzShZ};
    const float wantZ[] = {12, 600, -10, 0, 0, 0};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(rowZ[c], wantZ[c]) << c;
    EXPECT_EQ(h.s.GovNodeCB, 3);
    EXPECT_EQ(h.s.GovLcCB, 201);
    EXPECT_EQ(h.s.LoadRedFac, 1.0f);
    EXPECT_EQ(h.s.GovLcTB, 70000);
}

struct TensionCase {
    const char* name;
    std::int16_t code, noTen;
    bool published;
};

TEST(ChosenValues, TensionValuesOnlyForISWithATensionCase) {
    const TensionCase cases[] = {
        {"IS with a tension case", 4, 0, true},
        {"IE with a tension case", 5, 0, true},
        {"IS without", 4, 1, false},
        {"EN, flag clear", 3, 0, false},
    };
    for (const TensionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Hand h(c.code, c.noTen, 1);
        h.s.Pt = -1;
        h.s.FyTen = -1;
        h.s.EchLcTB = -1;
        h.s.GovLcTB = -1;
        PublishChosenDesign(h.s);
        EXPECT_EQ(h.s.Pt, c.published ? 67.66f : -1.0f);
        EXPECT_EQ(h.s.Put, c.published ? 67.66f : 0.0f);
        EXPECT_EQ(h.s.FyTen, c.published ? 320.0f : -1.0f);
        EXPECT_EQ(h.s.EchLcTB, c.published ? 70000 : -1);
        EXPECT_EQ(h.s.GovLcTB, c.published ? 70000 : -1);
    }
}

TEST(ChosenValues, ZonesTieSetsAndCostsInEveryRunQuantitiesOnlyWithTheOption) {
    for (std::int16_t boq : {0, 1}) {
        SCOPED_TRACE(boq);
        gTieSetsFooting = gTieSetsMiddleZone = -1;
        Hand h(4, 1, boq);
        h.s.ConVol = -1;
        PublishChosenDesign(h.s);
        EXPECT_EQ(gTieSetsFooting, 3);
        EXPECT_EQ(gTieSetsMiddleZone, 7);
        EXPECT_EQ(gTieSetsLowerZone, 0);
        EXPECT_EQ(gMiddleZoneLength, 1500.0);
        EXPECT_EQ(gLargerDimension, 600.0);
        EXPECT_EQ(h.s.CostSel, 96.26f);
        EXPECT_EQ(h.s.CostEco, 100.61f);
        EXPECT_EQ(h.s.ConVol, boq ? 0.24f : -1.0f);
    }
}

TEST(ChosenValues, AFailingLookUpKeepsItsTargetAndTheStageGoesOn) {
    Hand h(4, 0, 1);
    h.s.ShXNodeIdx = 7;  // beyond the joints the arrays hold
    h.s.EchFxShX = 99;
    h.s.Pc = -1;
    h.s.Fck = 0;         // pc/fck fails
    h.s.PcFck = 5;
    PublishChosenDesign(h.s);
    EXPECT_EQ(h.s.EchFxShX, 99.0f);
    EXPECT_EQ(h.s.PcFck, 5.0f);
    EXPECT_EQ(h.s.Pc, 0.0f);
    EXPECT_EQ(h.s.CostSel, 96.26f);
}


// Every field of the state by its table name, made from the field table
// itself: fill sets a scalar, or every element of an array, to a number (or
// a text); read gives a scalar, or the first element of an array.
using Value = std::variant<double, std::string>;
struct FieldAccess {
    std::function<void(DesignState&, double, const std::string&)> fill;
    std::function<Value(const DesignState&)> read;
};

template <class E>
void fillAll(E& x, double v, const std::string&) {
    x = static_cast<E>(v);
}
void fillAll(std::string& x, double, const std::string& text) { x = text; }
template <class E>
void fillAll(VbArray<E>& a, double v, const std::string& text) {
    for (std::int32_t i = 0; i <= a.upper(); ++i) fillAll(a(i), v, text);
}
template <class E>
void fillAll(VbArray2<E>& a, double v, const std::string& text) {
    for (std::int32_t i = 0; i <= a.upper(1); ++i)
        for (std::int32_t j = 0; j <= a.upper(2); ++j) fillAll(a(i, j), v, text);
}
template <class A>
void fillAll4(A& a, double v, const std::string& text) {
    for (std::int32_t i = 0; i <= a.upper(1); ++i)
        for (std::int32_t j = 0; j <= a.upper(2); ++j)
            for (std::int32_t k = 0; k <= a.upper(3); ++k)
                for (std::int32_t l = 0; l <= a.upper(4); ++l) {
                    if constexpr (std::is_same_v<A, VbTextArray4>) {
                        a(i, j, k, l) = text;
                    } else {
                        fillAll(a(i, j, k, l), v, text);
                    }
                }
}
template <class E>
void fillAll(VbArray4<E>& a, double v, const std::string& text) {
    fillAll4(a, v, text);
}
void fillAll(VbTextArray4& a, double v, const std::string& text) { fillAll4(a, v, text); }

template <class E>
Value readFirst(const E& x) {
    return static_cast<double>(x);
}
Value readFirst(const std::string& x) { return x; }
template <class E>
Value readFirst(const VbArray<E>& a) {
    return readFirst(a(0));
}
template <class E>
Value readFirst(const VbArray2<E>& a) {
    return readFirst(a(0, 0));
}
template <class E>
Value readFirst(const VbArray4<E>& a) {
    return readFirst(a(0, 0, 0, 0));
}
Value readFirst(const VbTextArray4& a) { return a(0, 0, 0, 0); }

std::map<std::string_view, FieldAccess> fieldsByName() {
    std::map<std::string_view, FieldAccess> fields;
#define KB_DS_FIELD(fFamily, fName, fType, fShape, fUnit, fDecimals, fDivisor, fCopyOf, fMeaning)                \
    fields[#fName] = FieldAccess{[](DesignState& s, double v, const std::string& t) { fillAll(s.fName, v, t); }, \
                                 [](const DesignState& s) { return readFirst(s.fName); }};
#include "engine/design_state_fields.def"
#undef KB_DS_FIELD
    return fields;
}

// Fixed(x / divisor, decimals) read back at the width of the field's type;
// the value at that width when decimals is -1.
double roundedAs(const engine::FieldInfo& f, double x, int decimals) {
    const double v = x / f.divisor;
    if (f.type == engine::FieldType::Double) return decimals < 0 ? v : FixD(v, decimals);
    return decimals < 0 ? static_cast<double>(static_cast<float>(v)) : static_cast<double>(FixS(v, decimals));
}

// The table's copies that no step of the stage makes: values of the chosen
// size that nothing reads.
const std::set<std::string_view> kCopiesNotMade = {
    "FyCompCBRound", "KphiXRaw",    "KphiZRaw",     "MRdXCopy",     "MRdZCopy",   "MainBarLen",
    "MainSteWt",     "MainSteWtTot", "McX",         "McZ",          "MucRatioXPow", "MucRatioZPow",
    "MutRatioXPow",  "MutRatioZPow", "StarterLen",  "SteelPctX",    "SteelPctZ",  "TieSets"};

TEST(ChosenValues, EveryCopyTakesTheDecimalsDivisorAndSourceOfTheFieldTable) {
    // Each source holds its own value, with digits enough that the copy
    // reads differently at every decimals count the table uses.
    auto fields = fieldsByName();
    Hand h(4, 0, 1);  // every branch: a tension case and quantities
    const double kSentinel = -987654;
    std::map<std::string_view, double> sourceValue;
    int n = 0;
    for (const engine::FieldInfo& f : engine::kDesignStateFields) {
        if (f.copyOf.empty()) continue;
        fields.at(f.name).fill(h.s, kSentinel, "unset");
        if (sourceValue.count(f.copyOf)) continue;
        const double v = (++n + 0.2345678) * f.divisor;
        sourceValue[f.copyOf] = v;
        fields.at(f.copyOf).fill(h.s, v, "text " + std::to_string(n));
    }
    // Inputs with digits enough for the values the stage works out.
    h.s.TieBeamLenLX = 4567.891f, h.s.TieBeamWidLX = 318.234f, h.s.TieBeamDepLX = 452.345f;
    h.s.TieBeamLenLZ = 9012.345f, h.s.TieBeamWidLZ = 287.765f, h.s.TieBeamDepLZ = 614.987f;
    h.s.WallLenLX = 6012.345f, h.s.WallThiLX = 231.234f, h.s.WallHeiLX = 2712.345f;
    h.s.WallLenLZ = 5987.654f, h.s.WallThiLZ = 229.876f, h.s.WallHeiLZ = 2687.654f;
    h.s.BarDiaCand(1, 1) = 20, h.s.NumBarsCand(1, 1) = 7;
    h.s.Fck = 27.3f;
    std::map<std::string_view, double> before;
    for (const engine::FieldInfo& f : engine::kDesignStateFields)
        if (f.decimals >= 0 && f.copyOf.empty() && f.divisor != 1)
            before[f.name] = std::get<double>(fields.at(f.name).read(h.s));

    PublishChosenDesign(h.s);

    std::set<int> decimalsUsed = {-1};
    for (const engine::FieldInfo& f : engine::kDesignStateFields)
        if (f.decimals >= 0) decimalsUsed.insert(f.decimals);
    std::set<std::string_view> notMade;
    for (const engine::FieldInfo& f : engine::kDesignStateFields) {
        if (f.decimals < 0 && f.copyOf.empty()) continue;
        SCOPED_TRACE(std::string(f.name));
        const Value got = fields.at(f.name).read(h.s);
        if (f.copyOf.empty()) {
            // Worked out or converted in place: a number at exactly the
            // table's decimals.
            const double x = std::get<double>(got);
            EXPECT_EQ(roundedAs(f, x * f.divisor, f.decimals), x);
            if (f.decimals > 0) {
                EXPECT_NE(roundedAs(f, x * f.divisor, f.decimals - 1), x);
            }
            if (before.count(f.name)) {
                EXPECT_EQ(x, roundedAs(f, before[f.name], f.decimals));
            }
            continue;
        }
        if (got == Value(kSentinel) || got == Value(std::string("unset"))) {
            notMade.insert(f.name);
            continue;
        }
        // The source as the stage read it (a scalar source may itself be a
        // copy made earlier in the stage).
        const Value source = fields.at(f.copyOf).read(h.s);
        if (std::holds_alternative<std::string>(source)) {
            EXPECT_EQ(got, source);
            continue;
        }
        const double x = std::get<double>(source);
        EXPECT_EQ(std::get<double>(got), roundedAs(f, x, f.decimals));
        // A copy of a value the stage has rounded already (Put of Pt)
        // cannot show decimals of its own.
        if (f.decimals < 0 || engine::FindDesignStateField(f.copyOf)->decimals >= 0) continue;
        for (int other : decimalsUsed) {
            if (other != f.decimals) {
                EXPECT_NE(roundedAs(f, x, other), roundedAs(f, x, f.decimals)) << "the value cannot tell " << other;
            }
        }
    }
    EXPECT_EQ(notMade, kCopiesNotMade);
}

}  // namespace
}  // namespace kb::design
