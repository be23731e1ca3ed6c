/*
 * Tests the error model: Resume runs named steps and conditional tests, and records each failure
 * in the shared ErrorLog with procedure, step, number and description. A failed step leaves its
 * target as it was, and a failed test counts as true. An optional sink sees each swallowed error.
 * Also covers HostError's number, source and description, 16-bit arithmetic that raises on
 * overflow, and float helpers that raise beyond the float range.
 */
#include <gtest/gtest.h>

#include "core/convert.h"
#include "core/error.h"
#include "core/single.h"

namespace kb {
namespace {

class ResumeTest : public ::testing::Test {
protected:
    // ErrorLog is static state shared by all tests, so it is cleared before each one to make entry
    // counts start at zero.
    void SetUp() override { ErrorLog::clear(); }
};

TEST_F(ResumeTest, FailingStepLeavesTargetAndIsLogged) {
    Resume r("ReadInputs");
    float length = 3.5f;
    std::int16_t count = 7;
    EXPECT_FALSE(r.set("length", length, [] { return CSng(Variant("")); }));
    // 40000 is past the int16 maximum of 32767, so i16 raises Overflow and count keeps 7.
    EXPECT_FALSE(r.set("count", count, [] { return i16(40000); }));
    // A later successful step does not reset lastError, which still holds the earlier Overflow.
    EXPECT_TRUE(r.set("length", length, [] { return CSng(Variant("1,234.50")); }));
    EXPECT_FLOAT_EQ(length, 1234.5f);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(r.lastError(), err::Overflow);

    const auto& log = ErrorLog::entries();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].procedure, "ReadInputs");
    EXPECT_EQ(log[0].step, "length");
    EXPECT_EQ(log[0].number, err::TypeMismatch);
    EXPECT_EQ(log[1].number, err::Overflow);
    EXPECT_EQ(log[1].description, "Overflow");
}

TEST_F(ResumeTest, FailedConditionalTestEntersTheBranch) {
    Resume r("ChkInp");
    int entered = 0;
    // A non-numeric text compared with a number fails: the branch runs as if
    // the test held.
    if (r.test("value <= 0", [] { return compare(Variant("abc"), Variant(0.0)) <= 0; })) ++entered;
    // A test that evaluates cleanly decides as usual.
    if (r.test("value <= 0", [] { return compare(Variant("5"), Variant(0.0)) <= 0; })) ++entered;
    // Division by zero raises, so this test counts as held. Only the first and third branches run,
    // giving 2.
    if (r.test("1 / 0 > 1", [] { return divD(1, 0) > 1; })) ++entered;
    EXPECT_EQ(entered, 2);
    ASSERT_EQ(ErrorLog::entries().size(), 2u);
    EXPECT_EQ(ErrorLog::entries()[0].number, err::TypeMismatch);
    EXPECT_EQ(ErrorLog::entries()[1].number, err::DivisionByZero);
}

TEST_F(ResumeTest, SinkSeesEachSwallowedError) {
    std::vector<std::int32_t> seen;
    ErrorLog::setSink([&](const SwallowedError& e) { seen.push_back(e.number); });
    Resume r("P");
    r.step("a", [] { raise(err::SubscriptOutOfRange); });
    r.step("b", [] {});
    // Clearing the sink stops later errors from reaching the lambda after `seen` is destroyed.
    ErrorLog::setSink(nullptr);
    EXPECT_EQ(seen, std::vector<std::int32_t>{err::SubscriptOutOfRange});
}

TEST(HostErrorTest, CarriesNumberSourceAndDescription) {
    try {
        raise(vbObjectError + 1001, "", "Unsupported force unit: " + std::string("lbs"));
        FAIL();
    } catch (const HostError& e) {
        // vbObjectError is -2147221504, so adding 1001 gives -2147220503.
        EXPECT_EQ(e.number(), -2147220503);
        EXPECT_EQ(e.source(), "");
        EXPECT_EQ(e.description(), "Unsupported force unit: lbs");
    }
    try {
        raise(err::TypeMismatch, "Module1");
        FAIL();
    } catch (const HostError& e) {
        EXPECT_EQ(e.source(), "Module1");
        EXPECT_EQ(e.description(), "Type mismatch");
    }
}

TEST(SixteenBitTest, ArithmeticOverflowRaisesInsteadOfWrapping) {
    EXPECT_EQ(addI(32000, 767), 32767);
    // 32000 + 768 = 32768, one past the int16 maximum.
    EXPECT_THROW(addI(32000, 768), HostError);
    EXPECT_THROW(mulI(200, 200), HostError);
    // -32768 is the int16 minimum, so this stays in range.
    EXPECT_EQ(subI(-32767, 1), -32768);
    EXPECT_THROW(idiv(1, 0), HostError);
}

TEST(SingleTest, StoredSumsRoundToFloat) {
    // 16777216 + 1 is not representable in a float: a float sum drops the 1,
    // the same in both deliverables.
    float a = 16777216.0f, b = 1.0f;
    EXPECT_EQ(addS(a, b), 16777216.0f);
    EXPECT_EQ(sng(0.1), 0.1f);
    // 1e39 is beyond the largest float, about 3.4e38.
    EXPECT_THROW(sng(1e39), HostError);
}

}  // namespace
}  // namespace kb
