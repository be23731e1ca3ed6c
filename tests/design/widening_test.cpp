// The widening of the search range from the dimensions page, and its stop
// at the largest pedestal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/convert.h"
#include "design/calc/widening.h"
#include "engine/publics.h"
#include "fixtures/shell/default_book.h"
#include "shell/messages.h"

namespace kb::design {
namespace {

const std::string kStop =
    "The software, allowing for the largest pedestal of 3 m x 3 m, still fails.\r\nI am unable to proceed any further.";

class Widening : public ::testing::Test {
protected:
    void SetUp() override {
        shell::InitMsg();
        gErrorFlag = 0;
    }
    void boxes(const char* x, const char* z) {
        s_.control("fmDimInp", "txtDimMinLXO").setValue(Variant(x));
        s_.control("fmDimInp", "txtDimMinLZO").setValue(Variant(z));
        s_.forget();
    }
    std::string boxX() { return s_.control("fmDimInp", "txtDimMinLXO").text(); }
    std::string boxZ() { return s_.control("fmDimInp", "txtDimMinLZO").text(); }
    bool raised(const std::string& event) {
        return std::find(s_.events().begin(), s_.events().end(), event) != s_.events().end();
    }

    shelltest::DefaultBookInProcess s_;
};

TEST_F(Widening, MovesTheWindowUpUntilTheLargestPedestal) {
    boxes("0.40", "0.40");
    struct Step {
        float minDim, upperDim;
        const char* text;
    };
    // Factor 2.0 from 400: a = 400, c = 800, e = 200; then from each new box.
    const Step steps[] = {
        {600, 1000, "0.60"},
        {900, 1500, "0.90"},
        {1350, 2250, "1.35"},
        {2025, 3000, "2.03"},  // 3375 capped at 3000
    };
    SearchBounds b;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.text);
        std::int16_t mark = 0;
        EnlPedSiz({2.0f, 3, 3}, b, mark);
        EXPECT_EQ(mark, 1);
        EXPECT_EQ(b.MinDimX, st.minDim);
        EXPECT_EQ(b.UpperDimX, st.upperDim);
        EXPECT_EQ(b.MinDimZ, st.minDim);
        EXPECT_EQ(b.UpperDimZ, st.upperDim);
        EXPECT_EQ(boxX(), st.text);
        EXPECT_EQ(boxZ(), st.text);
        // The program's write raises Change and never AfterUpdate.
        EXPECT_TRUE(raised("fmDimInp_txtDimMinLXO_Change"));
        EXPECT_FALSE(raised("fmDimInp_txtDimMinLXO_AfterUpdate"));
        EXPECT_FALSE(raised("fmDimInp_txtDimMinLZO_AfterUpdate"));
        s_.forget();
    }
    EXPECT_TRUE(s_.user().boxes().empty());
    EXPECT_EQ(gErrorFlag, 0);

    // The fifth: the lower bound 3045 passes the upper bound 3000.
    s_.user().answer(mem::BoxAnswer::OK);
    std::int16_t mark = 0;
    EnlPedSiz({2.0f, 3, 3}, b, mark);
    EXPECT_EQ(mark, 0);
    EXPECT_EQ(gErrorFlag, 1);
    EXPECT_EQ(CStr(gMessageText), kStop);
    ASSERT_EQ(s_.user().boxes().size(), 1u);
    EXPECT_EQ(s_.user().boxes()[0].prompt, kStop);
    EXPECT_EQ(s_.user().boxes()[0].style, 16);
    EXPECT_EQ(s_.user().boxes()[0].title, "Quorvane Technologies");
    EXPECT_EQ(boxX(), "2.03");
    EXPECT_EQ(boxZ(), "2.03");
    EXPECT_FALSE(raised("fmDimInp_txtDimMinLXO_Change"));
}

TEST_F(Widening, StopsWhereTheRangeCannotGrow) {
    struct Case {
        const char* name;
        const char *x, *z;
        float factor;
    };
    const Case cases[] = {
        // 2800 x 2.5: the lower bound 4900 is beyond the 3 m pedestal.
        {"beyond the largest pedestal", "2.80", "2.80", 2.5f},
        // One direction is enough.
        {"beyond along LZ only", "0.40", "2.80", 2.5f},
        // A factor of 1 moves nothing: the upper bounds stay.
        {"factor 1", "0.40", "0.50", 1.0f},
        // Empty boxes read nothing.
        {"empty boxes", "", "", 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes(c.x, c.z);
        gErrorFlag = 0;
        s_.user().answer(mem::BoxAnswer::OK);
        const std::size_t shown = s_.user().boxes().size();
        SearchBounds b;
        std::int16_t mark = 0;
        EnlPedSiz({c.factor, 3, 3}, b, mark);
        EXPECT_EQ(mark, 0);
        EXPECT_EQ(gErrorFlag, 1);
        ASSERT_EQ(s_.user().boxes().size(), shown + 1);
        EXPECT_EQ(s_.user().boxes().back().prompt, kStop);
        EXPECT_EQ(boxX(), c.x);
        EXPECT_EQ(boxZ(), c.z);
    }
}

// Every widening either moves a box or stops: from any start the stop
// comes after a few widenings.
TEST_F(Widening, AlwaysEnds) {
    const char* starts[] = {"0.30", "0.45", "1.00", "2.99", "0.01"};
    for (const char* start : starts) {
        for (float factor : {1.25f, 1.5f, 2.0f, 2.5f}) {
            SCOPED_TRACE(testing::Message() << start << " x " << factor);
            boxes(start, start);
            gErrorFlag = 0;
            s_.user().answer(mem::BoxAnswer::OK);
            SearchBounds b;
            int widenings = 0;
            for (std::int16_t mark = 1; mark == 1 && widenings < 100; ++widenings) {
                mark = 0;
                EnlPedSiz({factor, 3, 3}, b, mark);
                if (mark == 1) {
                    EXPECT_LT(b.MinDimX, b.UpperDimX);
                }
            }
            EXPECT_LT(widenings, 100);
            EXPECT_EQ(gErrorFlag, 1);
        }
    }
}

}  // namespace
}  // namespace kb::design
