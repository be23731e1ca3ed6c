// The EN net-tension section of a whole design run, played through the
// pages in-process on the default workbook's source folder in both
// bitnesses (tests/fixtures/sessions/en_net_tension.kbs): the chosen 400 x
// 400 meets LC 1's 250 kN uplift, where the chart's capacities (84.62
// kN.m) are below those of the bars as placed (91.56 kN.m).
#include <gtest/gtest.h>

#if defined(KB_TABLES_DIR)

#include <algorithm>
#include <string>

#include "core/convert.h"
#include "fixtures/reports/sheet_audit.h"
#include "fixtures/sessions/open_session.h"

namespace kb::reports {
namespace {

using sessiontest::OpenSession;

TEST(EnTensionSession, PrintsTheCapacitiesTheCheckUsedAndAddsUp) {
    OpenSession s(sessiontest::defaultSource(), mem::ScriptedUser::Mode::Strict, KB_TABLES_DIR);
    s.playOpenFile("en_net_tension.kbs");
    EXPECT_EQ(s.user().check(), "");
    auto text = [&](const char* at) { return CStr(s.cell("Out_CB4", at)); };
    // The chosen size.
    EXPECT_EQ(text("B30").rfind(" => Ac = b.h - As = Pz.Px - As = 400 x 400 - ", 0), 0u) << text("B30");
    EXPECT_EQ(text("B40"), "TEN+BEN:");
    EXPECT_EQ(text("B41"), "(Gov. Node/LC: 1/1) NEd = -244 kN (T); MEdx = MoEd,x = 38 kNm; MEdz = MoEd,z = 30 kNm");
    EXPECT_EQ(text("B43"),
              "At NEd, MRd = Min (chart, bars as placed): MRdx = Min (84.62, 91.56) = 84.62 kNm; MRdz = Min (84.62, "
              "91.56) = 84.62 kNm");
    EXPECT_EQ(text("B44"),
              " => (MEdx/ MRdx)^a + (MEdz/ MRdz)^a = (38/ 84.62)^1 + (30/ 84.62)^1 = 0.449 + 0.355 = 0.804 < = 1, OK");
    // Every equation of the calculation sheets holds.
    std::size_t equations = 0;
    for (mem::MemSheet* sheet : s.book().sheets()) {
        if (sheet->name().rfind("Out_", 0) != 0) continue;
        for (const auto& [key, cell] : sheet->content().cells) {
            if (!cell.value.isString()) continue;
            const std::string t = cell.value.stringValue();
            equations += static_cast<std::size_t>(std::count(t.begin(), t.end(), '='));
            for (const audit::Miss& m : audit::AuditText(t))
                ADD_FAILURE() << sheet->name() << " " << key.first << "," << key.second << ": " << m.equation;
        }
    }
    EXPECT_GT(equations, 50u);
}

}  // namespace
}  // namespace kb::reports

#endif
