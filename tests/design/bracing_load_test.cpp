// The bracing case from the option buttons of the design-code and
// effective-length pages, and the magnitudes and reduced values of a load.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/error.h"
#include "design/calc/bracing_case.h"
#include "design/calc/load_reduction.h"
#include "fixtures/shell/default_book.h"

namespace kb::design {
namespace {

TEST(GetBraCas, RuleOverTheButtons) {
    struct Case {
        const char* name;
        std::set<std::string> set;  // "page.button" of the buttons that are set
        std::int16_t want;          // from 9
    };
    const Case cases[] = {
        {"EN mode 2 both axes", {"fmDesCod.optDesCodEU", "fmEffLenEU.optELEUMx2", "fmEffLenEU.optELEUMz2"}, 1},
        {"EN mode 2 about x only", {"fmDesCod.optDesCodEU", "fmEffLenEU.optELEUMx2"}, 2},
        {"EN other modes", {"fmDesCod.optDesCodEU"}, 2},
        {"EN ignores the IS page", {"fmDesCod.optDesCodEU", "fmEffLenIS.optELFMx7", "fmEffLenIS.optELFMz7"}, 2},
        {"IS case 7 both axes", {"fmDesCod.optDesCodIS", "fmEffLenIS.optELFMx7", "fmEffLenIS.optELFMz7"}, 1},
        {"IE case 7 both axes", {"fmDesCod.optDesCodIE", "fmEffLenIS.optELFMx7", "fmEffLenIS.optELFMz7"}, 1},
        {"IS case 7 about z only", {"fmDesCod.optDesCodIS", "fmEffLenIS.optELFMz7"}, 2},
        {"US leaves the case", {"fmDesCod.optDesCodUS", "fmEffLenEU.optELEUMx2", "fmEffLenEU.optELEUMz2"}, 9},
        {"BS leaves the case", {"fmDesCod.optDesCodBS"}, 9},
        {"no code button", {"fmEffLenIS.optELFMx7", "fmEffLenIS.optELFMz7"}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case starts at 9, so a code that leaves the case untouched shows up as 9 in the
        // table.
        std::int16_t bracing = 9;
        // The callback answers whether a button is set by looking up "page.button" in the case's
        // set, so the rule is tried without any page being read.
        GetBraCas([&c](const char* page, const char* button) { return c.set.count(std::string(page) + "." + button) > 0; },
                  bracing);
        EXPECT_EQ(bracing, c.want);
    }
}

// The buttons themselves, not the run's design code; a page the rule does
// not need is not loaded.
TEST(GetBraCas, ReadsThePages) {
    // Controls are set on the default book's pages here, so the pages themselves are read rather
    // than the run's design code.
    shelltest::DefaultBookInProcess s;
    s.control("fmDesCod", "optDesCodIS").setValue(Variant(true));
    s.control("fmEffLenIS", "optELFMx7").setValue(Variant(true));
    s.control("fmEffLenIS", "optELFMz7").setValue(Variant(true));
    std::int16_t bracing = 0;
    GetBraCas(bracing);
    EXPECT_EQ(bracing, 1);
    // With IS chosen only the IS effective-length page is needed, so the EN page must stay
    // unloaded.
    EXPECT_FALSE(s.loaded("fmEffLenEU"));

    s.control("fmEffLenIS", "optELFMz7").setValue(Variant(false));
    GetBraCas(bracing);
    EXPECT_EQ(bracing, 2);

    // Choosing US leaves the earlier value 5 in place, still without loading the EN page and with
    // nothing swallowed.
    s.control("fmDesCod", "optDesCodUS").setValue(Variant(true));
    bracing = 5;
    GetBraCas(bracing);
    EXPECT_EQ(bracing, 5);
    EXPECT_FALSE(s.loaded("fmEffLenEU"));
    EXPECT_EQ(s.swallowed(), "");
}

TEST(GetAbsFor, MagnitudesAndReducedValues) {
    LoadReduction out;
    // The last field, 1.25, divides each signed component, and the result is rounded to 2
    // decimals: 3.333 / 1.25 = 2.6664 gives 2.67, and -45.5 / 1.25 gives -36.40.
    GetAbsFor({10, -120, 3.333f, -45.5f, 0, 7.125f, 1.25f}, out);
    EXPECT_EQ(out.FxAbs, 10);
    EXPECT_EQ(out.FyAbs, 120);
    EXPECT_EQ(out.FzAbs, 3.333f);
    EXPECT_EQ(out.MxAbs, 45.5f);
    EXPECT_EQ(out.MyAbs, 0);
    EXPECT_EQ(out.MzAbs, 7.125f);
    EXPECT_EQ(out.FxRed, 8.00f);
    EXPECT_EQ(out.FyRed, -96.00f);
    EXPECT_EQ(out.FzRed, 2.67f);    // 2.6664
    EXPECT_EQ(out.MxRed, -36.40f);
    EXPECT_EQ(out.MyRed, 0);
    EXPECT_EQ(out.MzRed, 5.70f);

    // A factor of 0: the reduced values stay, the magnitudes are written.
    ErrorLog::clear();
    LoadReduction kept;
    kept.FyRed = 42;
    // With a factor of 0, each of the six divisions logs one entry and leaves its reduced value as
    // it was. The magnitudes are still written.
    GetAbsFor({1, -2, 3, 4, 5, 6, 0}, kept);
    EXPECT_EQ(kept.FyAbs, 2);
    EXPECT_EQ(kept.FyRed, 42);
    EXPECT_EQ(ErrorLog::entries().size(), 6u);
}

}  // namespace
}  // namespace kb::design
