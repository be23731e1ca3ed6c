// The deliverable as the host sees it: loaded with dlopen, entries found by
// name, all with one calling convention.
#include <gtest/gtest.h>

#include "exports/entry_abi.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/deliverable.h"
#include "mem/user.h"

namespace kb {
namespace {

class DeliverableTest : public ::testing::Test {
protected:
    DeliverableTest() : app_(user_), lib_(KB_DELIVERABLE) {
        wb_ = &app_.adopt(std::make_unique<mem::MemWorkbook>(app_, app_.bus(), "", "Book1"), true);
    }
    Variant call(const char* name, std::vector<Variant> args = {}) {
        Variant result;
        EXPECT_TRUE(lib_.call(name, args, &result)) << name;
        return result;
    }
    Variant startUpWith(Object* wb) { return call(kStartUpEntry, {Variant(wb)}); }

    mem::ScriptedUser user_;
    mem::MemApplication app_;
    mem::Deliverable lib_;
    mem::MemWorkbook* wb_ = nullptr;
};

TEST_F(DeliverableTest, EntriesBeforeStartUpDoNothing) {
    EXPECT_TRUE(call("FixedText", {Variant(2.675f), Variant(2.0f)}).isEmpty());
}

TEST_F(DeliverableTest, FunctionEntryReturnsItsResultAfterStartUp) {
    startUpWith(wb_);
    Variant r = call("FixedText", {Variant(2.675f), Variant(2.0f)});
    ASSERT_TRUE(r.isString());
    EXPECT_EQ(r.stringValue(), "2.67");
    EXPECT_EQ(call("FixedText", {Variant(1234.5f), Variant(0.0f)}).stringValue(), "1,235");
    // A Double argument is narrowed to a Single on the way in.
    EXPECT_EQ(call("FixedText", {Variant(123456789.0), Variant(0.0f)}).stringValue(), "123,456,792");
}

TEST_F(DeliverableTest, FailingFunctionReturnsValueError) {
    startUpWith(wb_);
    // A text that is not a number cannot be passed as a Single; a missing
    // argument fails too.  Neither escapes the entry.
    for (auto args : {std::vector<Variant>{Variant("abc"), Variant(2.0f)}, std::vector<Variant>{Variant(1.0f)}}) {
        Variant r = call("FixedText", args);
        ASSERT_TRUE(r.isError());
        EXPECT_EQ(r.errorCode(), kErrValue);
    }
}

TEST_F(DeliverableTest, StartUpWithoutWorkbookAndReleaseStopTheEngine) {
    struct NotAWorkbook : Object {
        std::string typeName() const override { return "Range"; }
    } other;
    startUpWith(wb_);
    startUpWith(nullptr);
    EXPECT_TRUE(call("FixedText", {Variant(1.0f), Variant(0.0f)}).isEmpty());
    startUpWith(&other);
    EXPECT_TRUE(call("FixedText", {Variant(1.0f), Variant(0.0f)}).isEmpty());
    startUpWith(wb_);
    EXPECT_FALSE(call("FixedText", {Variant(1.0f), Variant(0.0f)}).isEmpty());
    call(kReleaseEntry);
    EXPECT_TRUE(call("FixedText", {Variant(1.0f), Variant(0.0f)}).isEmpty());
}

TEST_F(DeliverableTest, OnlyEntriesAreVisible) {
    EXPECT_NE(lib_.entry(kStartUpEntry), nullptr);
    EXPECT_NE(lib_.entry(kReleaseEntry), nullptr);
    EXPECT_EQ(lib_.entry("_ZN2kb5raiseEiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES8_"), nullptr);
}

}  // namespace
}  // namespace kb
