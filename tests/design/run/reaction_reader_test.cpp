// The reaction table read into the design state: the rows of each joint and
// load combination, the two-decimal rounding, the refusal of a cell that is
// not a number, the global-to-pedestal axis map with its labels, and the
// design loads with excluded components dropped.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "design/calc/axis_back_map.h"
#include "design/calc/force_axis_map.h"
#include "design/run/reaction_reader.h"
#include "engine/design_state.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "fixtures/shell/default_book.h"
#include "shell/codes.h"

namespace kb::design {
namespace {

using shelltest::DefaultBookInProcess;

// ---- the axis map on one vector -------------------------------------------------------------

struct Mapped {
    std::array<float, 6> v;  // Fx Fy Fz Mx My Mz
    std::array<std::string, 3> labels;
};

Mapped mapOnce(std::int16_t orientation, std::array<float, 6> g) {
    Mapped m{{-99, -99, -99, -99, -99, -99}, {"-", "-", "-"}};
    MapLoaAxe(AxisMapTargets{&orientation, &g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &m.v[0], &m.v[1], &m.v[2],
                             &m.v[3], &m.v[4], &m.v[5], &m.labels[0], &m.labels[1], &m.labels[2]});
    return m;
}

TEST(ForceAxisMap, SixOrientationsOnOneVector) {
    // F = (10, -200, 5), M = (1, 2, 3).
    struct Case {
        std::int16_t orientation;
        std::array<float, 6> expected;
        std::array<const char*, 3> labels;
    };
    for (const Case& c : std::vector<Case>{
             {1, {10, -200, 5, 1, 2, 3}, {"GX", "GY", "GZ"}},
             {2, {5, 10, -200, 3, 1, 2}, {"GZ", "GX", "GY"}},
             {3, {-200, 5, 10, 2, 3, 1}, {"GY", "GZ", "GX"}},
             {4, {5, 200, 10, 3, -2, 1}, {"GZ", "GY", "GX"}},
             {5, {-200, -10, 5, 2, -1, 3}, {"GY", "GX", "GZ"}},
             {6, {10, -5, -200, 1, -3, 2}, {"GX", "GZ", "GY"}},
         }) {
        SCOPED_TRACE(c.orientation);
        const Mapped m = mapOnce(c.orientation, {10, -200, 5, 1, 2, 3});
        for (int i = 0; i < 6; ++i) EXPECT_EQ(m.v[i], c.expected[i]) << i;
        for (int a = 0; a < 3; ++a) EXPECT_EQ(m.labels[a], c.labels[a]) << a;
    }
    for (std::int16_t outside : {0, 7, -1}) {
        SCOPED_TRACE(outside);
        const Mapped m = mapOnce(outside, {10, -200, 5, 1, 2, 3});
        for (float v : m.v) EXPECT_EQ(v, -99.0f);
        for (const std::string& l : m.labels) EXPECT_EQ(l, "-");
    }
}

// The vector of a signed axis label: "GX" (1, 0, 0), "-GY" (0, -1, 0).
std::array<int, 3> axisVector(const std::string& label) {
    const bool negative = label[0] == '-';
    const char axis = label.back();
    std::array<int, 3> v{0, 0, 0};
    v[static_cast<std::size_t>(axis - 'X')] = negative ? -1 : 1;
    return v;
}

std::array<int, 3> cross(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

TEST(ForceAxisMap, AgreesWithThePagesAxisLabelsAndIsRightHanded) {
    for (std::int16_t c = 1; c <= 6; ++c) {
        SCOPED_TRACE(c);
        const shell::AxisLabels& pages = shell::kAxisLabelTable[c - 1];
        // A unit vector along each global axis shows where it lands.
        const Mapped m = mapOnce(c, {1, 2, 3, 0, 0, 0});
        const char* names[3] = {"GX", "GY", "GZ"};
        const auto source = [&](float v) {
            const std::string name = names[static_cast<int>(v < 0 ? -v : v) - 1];
            return v < 0 ? "-" + name : name;
        };
        EXPECT_EQ(source(m.v[0]), pages.minorPlan);         // x: the minor plan axis
        EXPECT_EQ(source(m.v[2]), pages.majorPlan);         // z: the major plan axis
        EXPECT_EQ(source(m.v[1]), pages.verticalSection);   // y: the vertical, "-" when reversed
        EXPECT_EQ(m.labels[0], pages.minorPlan);
        EXPECT_EQ(m.labels[2], pages.majorPlan);
        // x cross y = z: a proper rotation (case 4: GZ x (-GY) = GX).
        EXPECT_EQ(cross(axisVector(pages.minorPlan), axisVector(pages.verticalSection)),
                  axisVector(pages.majorPlan));
        // The transpose maps back.
        std::array<float, 3> back{0, 0, 0};
        const AxisMapCase& row = kForceAxisMap[c - 1];
        for (int a = 0; a < 3; ++a) back[row.pedestal[a].global] = row.pedestal[a].sign * m.v[a];
        EXPECT_EQ(back, (std::array<float, 3>{1, 2, 3}));
    }
}

TEST(ForceAxisMap, MappingBackReturnsTheReactionRoundedToTwoDecimals) {
    const std::array<float, 6> g{10.004f, -200.126f, 5.5f, 1.0f, -2.345f, 1234.567f};
    for (std::int16_t c = 1; c <= 6; ++c) {
        SCOPED_TRACE(c);
        const Mapped m = mapOnce(c, g);
        GlobalReaction back;
        MapForAxe(AxisBackMapInput{c, m.v[0], m.v[1], m.v[2], m.v[3], m.v[4], m.v[5]}, back);
        EXPECT_EQ(back.GFx, 10.0f);
        EXPECT_EQ(back.GFy, -200.13f);
        EXPECT_EQ(back.GFz, 5.5f);
        EXPECT_EQ(back.GMx, 1.0f);
        EXPECT_EQ(back.GMy, -2.35f);
        EXPECT_EQ(back.GMz, 1234.57f);
    }
}

// ---- the design loads -------------------------------------------------------------------------

struct Filtered {
    std::array<float, 6> sup;
    std::array<float, 6> sel;
};

Filtered filterOnce(std::int16_t orientation, std::array<std::int16_t, 6> include, std::array<float, 6> sup) {
    Filtered f{sup, {-99, -99, -99, -99, -99, -99}};
    std::int16_t node = 1, lc = 1;
    FilLoaCom(LoadFilterTargets{&orientation, &include[0], &include[1], &include[2], &include[3], &include[4],
                                &include[5], &node, &lc, &f.sup[0], &f.sup[1], &f.sup[2], &f.sup[3], &f.sup[4],
                                &f.sup[5], &f.sel[0], &f.sel[1], &f.sel[2], &f.sel[3], &f.sel[4], &f.sel[5]});
    return f;
}

TEST(LoadFilter, SwitchesActOnTheGlobalComponents) {
    const std::array<std::int16_t, 6> all{1, 1, 1, 1, 1, 1};
    // Every switch on, orientation 1: the loads equal the components.
    Filtered f = filterOnce(1, all, {10, -200, 5, 1, 2, 3});
    EXPECT_EQ(f.sel, (std::array<float, 6>{10, -200, 5, 1, 2, 3}));
    EXPECT_EQ(f.sup, (std::array<float, 6>{10, -200, 5, 1, 2, 3}));
    // Fy excluded, orientation 2: the global Fy is zeroed, so FzSel is 0.
    f = filterOnce(2, {1, 0, 1, 1, 1, 1}, {10, -200, 5, 1, 2, 3});
    EXPECT_EQ(f.sup[1], 0.0f);
    EXPECT_EQ(f.sel[0], 5.0f);
    EXPECT_EQ(f.sel[1], 10.0f);
    EXPECT_EQ(f.sel[2], 0.0f);
    // Mz excluded, orientation 6: MySel is 0.
    f = filterOnce(6, {1, 1, 1, 1, 1, 0}, {10, -200, 5, 1, 2, 3});
    EXPECT_EQ(f.sel[4], 0.0f);
    EXPECT_EQ(f.sup[5], 0.0f);
    // Orientation 4 reverses the vertical after rounding.
    f = filterOnce(4, all, {0, 250.5f, 0, 0, -12.25f, 0});
    EXPECT_EQ(f.sel[1], -250.5f);
    EXPECT_EQ(f.sel[4], 12.25f);
    // A thousands separator in the rounding's text does not change the value.
    f = filterOnce(1, all, {0, 0, 1500, 0, 0, 1234.567f});
    EXPECT_EQ(f.sel[2], 1500.0f);
    EXPECT_EQ(f.sel[5], 1234.57f);
    // Outside 1..6: no load written, the excluded component still zeroed.
    f = filterOnce(0, {0, 1, 1, 1, 1, 1}, {10, -200, 5, 1, 2, 3});
    EXPECT_EQ(f.sup[0], 0.0f);
    for (float v : f.sel) EXPECT_EQ(v, -99.0f);
}

// ---- the table ---------------------------------------------------------------------------------

class ReactionTableTest : public ::testing::Test {
protected:
    DefaultBookInProcess book;
    std::unique_ptr<engine::DesignState> s = std::make_unique<engine::DesignState>();

    host::Sheet& sheet() { return book.sheet("Support Reactions"); }
    void cell(std::int32_t row, std::int32_t column, const Variant& v) { sheet().cells(row, column)->setValue(v); }

    // 3 joints (101, 102, 40001) x 4 combinations (1..4): Fx = 10 j + l,
    // Fy = -100 j - l, Fz = l, Mx = j, My = 0.5, Mz = -l, increase 0.
    void threeByFour() {
        const std::int32_t joints[] = {101, 102, 40001};
        for (int j = 1; j <= 3; ++j)
            for (int l = 1; l <= 4; ++l) {
                const std::int32_t row = 4 * (j - 1) + l + 1;
                if (l == 1) cell(row, 1, Variant(double(joints[j - 1])));
                cell(row, 2, Variant(double(l)));
                const double values[] = {10.0 * j + l, -100.0 * j - l, double(l), double(j), 0.5, -double(l), 0};
                for (int c = 0; c < 7; ++c) cell(row, c + 3, Variant(values[c]));
            }
        gNodeCount = 3;
        gLoadCombinationCount = 4;
        ASSERT_TRUE(engine::ResizeDesignState(*s, 3, 4));
        s->Orientation = 1;
        for (std::int16_t* f : {&s->IncFx, &s->IncFy, &s->IncFz, &s->IncMx, &s->IncMy, &s->IncMz}) *f = 1;
    }
    std::string swallowed() {
        std::string out;
        for (const auto& e : ErrorLog::entries()) out += e.procedure + "/" + e.step + "\n";
        return out;
    }
};

TEST_F(ReactionTableTest, RowOfAJointAndCombination) {
    threeByFour();
    // Joint 3, combination 2: the joint number from row 10, the rest from 11.
    cell(11, 3, Variant(234.567));
    cell(11, 4, Variant(1234.567));
    cell(11, 5, Variant());  // empty
    cell(11, 9, Variant(12.345));
    std::int32_t node = -1, lc = -1;
    std::array<float, 7> v;
    v.fill(-1);
    const std::string refused = GetSupReaVal(
        3, 2, 4, ReactionRowTargets{&node, &lc, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]});
    EXPECT_EQ(refused, "");
    EXPECT_EQ(node, 40001);  // joint numbers are 32-bit
    EXPECT_EQ(lc, 2);
    EXPECT_EQ(v[0], 234.57f);
    EXPECT_EQ(v[1], 1234.57f);
    EXPECT_EQ(v[2], 0.0f);
    EXPECT_EQ(v[3], 3.0f);
    EXPECT_EQ(v[4], 0.5f);
    EXPECT_EQ(v[5], -2.0f);
    EXPECT_EQ(v[6], 12.35f);  // 12.345 as a Single is just above the half
    EXPECT_EQ(swallowed(), "");
}

TEST_F(ReactionTableTest, WholeTableIntoTheState) {
    threeByFour();
    // Stress increases of combination 1: 33 % at joint 1, 25 % at joint 2.
    cell(2, 9, Variant(33.0));
    cell(6, 9, Variant(25.0));
    s->Orientation = 4;
    s->IncMx = 0;
    ASSERT_TRUE(GetAllSupRea(*s));
    EXPECT_EQ(s->NodeNo(1), 101);
    EXPECT_EQ(s->NodeNo(3), 40001);
    EXPECT_EQ(s->LcNo(4), 4);
    EXPECT_EQ(s->StrIncPct(1), 33.0f);  // the first joint's
    EXPECT_EQ(s->FxSup(2, 3), 23.0f);
    EXPECT_EQ(s->FySup(2, 3), -203.0f);
    // Orientation 4: x = GZ, y = -GY, z = GX; Mx excluded on the global axis.
    EXPECT_EQ(s->FxPed(2, 3), 3.0f);
    EXPECT_EQ(s->FyPed(2, 3), 203.0f);
    EXPECT_EQ(s->FzPed(2, 3), 23.0f);
    EXPECT_EQ(s->MzPed(2, 3), 2.0f);  // the pedestal-axis loads keep the excluded value
    EXPECT_EQ(s->MxSup(2, 3), 0.0f);
    EXPECT_EQ(s->MzSel(2, 3), 0.0f);
    EXPECT_EQ(s->FySel(2, 3), 203.0f);
    EXPECT_EQ(s->MySel(2, 3), -0.5f);
    EXPECT_EQ(gAxisLabelX, "GZ");
    EXPECT_EQ(gAxisLabelY, "GY");
    EXPECT_EQ(gAxisLabelZ, "GX");
    EXPECT_EQ(swallowed(), "");
    EXPECT_EQ(gErrorFlag, 0);
}

TEST_F(ReactionTableTest, CellThatIsNotANumberRefusesTheRun) {
    struct Case {
        const char* name;
        Variant value;
        std::int32_t row, column;
        const char* address;
    };
    for (const Case& c : std::vector<Case>{{"text with unit", Variant("12 kN"), 11, 4, "D11"},
                                           {"nan", Variant("nan"), 7, 8, "H7"},
                                           {"error value", Variant::error(kErrNA), 13, 9, "I13"},
                                           {"joint label", Variant("J1"), 6, 1, "A6"},
                                           // A workbook written by another program: TRUE is no -1,
                                           // FALSE no 0.
                                           {"TRUE as a force", Variant(true), 11, 4, "D11"},
                                           {"FALSE as a moment", Variant(false), 7, 8, "H7"},
                                           {"TRUE as a joint", Variant(true), 6, 1, "A6"},
                                           {"FALSE as a combination", Variant(false), 3, 2, "B3"},
                                           {"TRUE as a stress increase", Variant(true), 13, 9, "I13"}}) {
        SCOPED_TRACE(c.name);
        threeByFour();
        cell(c.row, c.column, c.value);
        gErrorFlag = 0;
        book.user().answer(mem::BoxAnswer::OK);
        EXPECT_FALSE(GetAllSupRea(*s));
        EXPECT_EQ(gErrorFlag, 1);
        ASSERT_FALSE(book.user().boxes().empty());
        const mem::BoxRecord& box = book.user().boxes().back();
        EXPECT_EQ(box.prompt, ReactionCellMessage(c.address));
        EXPECT_EQ(box.style, 16);
        EXPECT_EQ(CStr(gMessageText), box.prompt);
        // No load is made from the refused row or any later one.
        EXPECT_EQ(s->FxSel(3, 4), 0.0f);
        EXPECT_EQ(book.user().check(), "");
    }
    EXPECT_NE(ReactionCellMessage("D11").find("D11 of \"Support Reactions\""), std::string::npos);
}

}  // namespace
}  // namespace kb::design
