// The deliverable as the host sees it: loaded with dlopen, entries found by
// name, all with one calling convention.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "exports/entry_abi.h"

namespace kb {
namespace {

// A stand-in for the workbook object the host hands over at start-up.
struct FakeWorkbook : Object {
    std::string typeName() const override { return "Workbook"; }
};

class DeliverableTest : public ::testing::Test {
protected:
    void SetUp() override {
        lib_ = dlopen(KB_DELIVERABLE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib_, nullptr) << dlerror();
    }
    void TearDown() override {
        call(kReleaseEntry);
        if (lib_) dlclose(lib_);
    }
    EntryFn entry(const char* name) { return reinterpret_cast<EntryFn>(dlsym(lib_, name)); }
    Variant call(const char* name, std::vector<Variant> args = {}) {
        EntryFn f = entry(name);
        EXPECT_NE(f, nullptr) << name;
        Variant result;
        if (f) f(args.data(), static_cast<std::int32_t>(args.size()), &result);
        return result;
    }
    void* lib_ = nullptr;
    FakeWorkbook wb_;
};

TEST_F(DeliverableTest, EntriesBeforeStartUpDoNothing) {
    Variant r = call("FixedText", {Variant(2.675f), Variant(2.0f)});
    EXPECT_TRUE(r.isEmpty());
}

TEST_F(DeliverableTest, FunctionEntryReturnsItsResultAfterStartUp) {
    call(kStartUpEntry, {Variant(static_cast<Object*>(&wb_))});
    Variant r = call("FixedText", {Variant(2.675f), Variant(2.0f)});
    ASSERT_TRUE(r.isString());
    EXPECT_EQ(r.stringValue(), "2.67");
    r = call("FixedText", {Variant(1234.5f), Variant(0.0f)});
    EXPECT_EQ(r.stringValue(), "1,235");
}

TEST_F(DeliverableTest, FailingFunctionReturnsValueError) {
    call(kStartUpEntry, {Variant(static_cast<Object*>(&wb_))});
    // A text that is not a number cannot be passed as a Single; a missing
    // argument fails too.  Neither escapes the entry.
    for (auto args : {std::vector<Variant>{Variant("abc"), Variant(2.0f)}, std::vector<Variant>{Variant(1.0f)}}) {
        Variant r = call("FixedText", args);
        ASSERT_TRUE(r.isError());
        EXPECT_EQ(r.errorCode(), kErrValue);
    }
}

TEST_F(DeliverableTest, StartUpWithoutWorkbookAndReleaseStopTheEngine) {
    call(kStartUpEntry, {Variant(static_cast<Object*>(&wb_))});
    call(kStartUpEntry, {Variant(static_cast<Object*>(nullptr))});
    EXPECT_TRUE(call("FixedText", {Variant(1.0f), Variant(0.0f)}).isEmpty());
    call(kStartUpEntry, {Variant(static_cast<Object*>(&wb_))});
    EXPECT_FALSE(call("FixedText", {Variant(1.0f), Variant(0.0f)}).isEmpty());
    call(kReleaseEntry);
    EXPECT_TRUE(call("FixedText", {Variant(1.0f), Variant(0.0f)}).isEmpty());
}

TEST_F(DeliverableTest, OnlyEntriesAreVisible) {
    EXPECT_NE(entry(kStartUpEntry), nullptr);
    EXPECT_NE(entry(kReleaseEntry), nullptr);
    EXPECT_EQ(dlsym(lib_, "_ZN2kb5raiseEiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES8_"), nullptr);
}

}  // namespace
}  // namespace kb
