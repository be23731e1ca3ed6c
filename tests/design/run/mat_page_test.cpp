// The materials page's life: one design state per live instance, the
// default-instance reference, the page fitted to the screen, the close box
// refused, the release of every record, the bill-of-quantities options; and
// the page's entries as the workbook calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/convert.h"
#include "engine/design_state.h"
#include "engine/mat_records.h"
#include "engine/publics.h"
#include "fixtures/shell/default_book.h"
#include "mem/script.h"
#include "shell/messages.h"

extern "C" {
// Entries with C linkage share one signature: an argument array, its count and an optional result
// slot.
void fmMat_UserForm_Initialize(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_UserForm_QueryClose(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_UserForm_Terminate(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_optProBOQ_Click(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_optSkiBOQ_Click(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_SetSkiBOQ(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
}

namespace kb::design {
namespace {

using shelltest::DefaultBookInProcess;
using shelltest::DefaultBookSession;

// Maps event names to entries so the in-process book raises them for the page; fmMat_SetSkiBOQ is
// not routed and is called directly further down.
DefaultBookInProcess::Handlers matHandlers() {
    DefaultBookInProcess::Handlers h;
    // Adapts an entry to the handler shape by passing the vector's buffer and size and no result
    // slot.
    const auto route = [](EntryFn fn) {
        return [fn](std::vector<Variant>& args) { fn(args.data(), static_cast<std::int32_t>(args.size()), nullptr); };
    };
    h["fmMat_UserForm_Initialize"] = route(&fmMat_UserForm_Initialize);
    h["fmMat_UserForm_QueryClose"] = route(&fmMat_UserForm_QueryClose);
    h["fmMat_UserForm_Terminate"] = route(&fmMat_UserForm_Terminate);
    h["fmMat_optProBOQ_Click"] = route(&fmMat_optProBOQ_Click);
    h["fmMat_optSkiBOQ_Click"] = route(&fmMat_optSkiBOQ_Click);
    return h;
}

class MatPageTest : public ::testing::Test {
protected:
    // The book is built with these handlers so that loading, closing and clicks on the page reach
    // the entries.
    DefaultBookInProcess book{matHandlers()};
    mem::MemUserForms& forms() { return book.app().memUserForms(); }
};

TEST_F(MatPageTest, EachInstanceKeepsItsOwnRecordAndTheFirstIsTheDefault) {
    mem::MemUserForm& first = book.page("fmMat");
    // Getting the page loads it, and its Initialize entry creates the record looked up here.
    auto record = engine::FindMatRecord(&first);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(engine::MatDefaultInstance(), &first);
    // Sized for one joint and one combination, every element 0.
    EXPECT_EQ(engine::DesignStateJoints(*record), 1);
    EXPECT_EQ(engine::DesignStateCombinations(*record), 1);
    // A new record reads 0 in its arrays and in its scalar fields alike.
    EXPECT_EQ(record->MRdXAll(9, 9, 1, 1), 0.0f);
    EXPECT_EQ(record->Fck, 0.0f);

    // A second instance neither replaces the reference nor clears it.
    mem::MemUserForm& second = forms().newInstance("fmMat");
    EXPECT_NE(engine::FindMatRecord(&second), nullptr);
    EXPECT_NE(engine::FindMatRecord(&second), record);
    EXPECT_EQ(engine::MatDefaultInstance(), &first);
    // Unloading runs Terminate, which drops only that instance's record, so the count falls back
    // to 1.
    forms().unload(second);
    EXPECT_EQ(engine::FindMatRecord(&second), nullptr);
    EXPECT_EQ(engine::MatDefaultInstance(), &first);
    EXPECT_EQ(engine::MatRecordCount(), 1u);

    // Terminating the default instance frees its record and the reference;
    // the record stays alive while someone still holds it.
    record->Fck = 35.0f;
    forms().unload(first);
    EXPECT_EQ(engine::FindMatRecord(&first), nullptr);
    EXPECT_EQ(engine::MatDefaultInstance(), nullptr);
    EXPECT_EQ(record->Fck, 35.0f);
    // A second release does nothing.
    Variant page(static_cast<Object*>(&first));
    fmMat_UserForm_Terminate(&page, 1, nullptr);
    EXPECT_EQ(engine::MatRecordCount(), 0u);
}

// ModuleVarsRelease drops the records of both instances and clears the default reference.
TEST_F(MatPageTest, ReleaseFreesEveryRecord) {
    book.page("fmMat");
    forms().newInstance("fmMat");
    EXPECT_EQ(engine::MatRecordCount(), 2u);
    ModuleVarsRelease();
    EXPECT_EQ(engine::MatRecordCount(), 0u);
    EXPECT_EQ(engine::MatDefaultInstance(), nullptr);
}

TEST_F(MatPageTest, CloseBoxIsRefusedAndTheProgramsUnloadPasses) {
    mem::MemUserForm& page = book.page("fmMat");
    page.show();
    book.user().answer(mem::BoxAnswer::OK);
    // userCloseBox returns false when the close is refused; the page shows one message of style
    // 64, stays visible and keeps its record.
    EXPECT_FALSE(forms().userCloseBox(page));
    ASSERT_EQ(book.user().boxes().size(), 1u);
    EXPECT_EQ(book.user().boxes()[0].prompt, shell::kCloseBoxMessage);
    EXPECT_EQ(book.user().boxes()[0].style, 64);
    EXPECT_TRUE(page.visible());
    EXPECT_NE(engine::FindMatRecord(&page), nullptr);
    forms().unload(page);  // CloseMode 1: no message
    EXPECT_EQ(book.user().boxes().size(), 1u);
    EXPECT_EQ(engine::MatRecordCount(), 0u);
}

TEST_F(MatPageTest, BillOfQuantitiesOptionsEmptyTheFootingInputs) {
    mem::MemUserForm& page = book.page("fmMat");
    page.show();
    const char* footing[] = {"txtFooThi", "cmbFooBarDia", "txtFooBarCov", "chkFooStaBar"};
    // Counts how often an event name appears in the book's event log since the last forget.
    const auto count = [&](const std::string& event) {
        int n = 0;
        for (const std::string& e : book.events()) n += e == event;
        return n;
    };
    // Prepare, with the footing values typed.
    page.memControl("optProBOQ").userClick();
    page.memControl("txtFooThi").userType("500");
    page.memControl("cmbFooBarDia").userType("20");
    page.memControl("txtFooBarCov").userType("75");
    page.memControl("chkFooStaBar").userClick();
    // Clearing the log makes the counts below cover only the next click.
    book.forget();

    // Clicking Skip raises only its own handler, disables every footing control, empties the three
    // boxes and unchecks the starter-bar box.
    page.memControl("optSkiBOQ").userClick();
    EXPECT_EQ(count("fmMat_optSkiBOQ_Click"), 1);
    EXPECT_EQ(count("fmMat_optProBOQ_Click"), 0);
    for (const char* c : footing) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(page.memControl(c).enabled());
    }
    for (const char* c : {"txtFooThi", "cmbFooBarDia", "txtFooBarCov"}) EXPECT_EQ(page.memControl(c).text(), "") << c;
    EXPECT_TRUE(equals(page.memControl("chkFooStaBar").value(), Variant(false)));
    EXPECT_TRUE(equals(page.memControl("optSkiBOQ").value(), Variant(true)));
    EXPECT_TRUE(equals(page.memControl("optProBOQ").value(), Variant(false)));

    book.forget();
    // Clicking Prepare enables the footing controls again but does not bring back the values typed
    // before the skip.
    page.memControl("optProBOQ").userClick();
    EXPECT_EQ(count("fmMat_optProBOQ_Click"), 1);
    EXPECT_EQ(count("fmMat_optSkiBOQ_Click"), 0);
    for (const char* c : footing) EXPECT_TRUE(page.memControl(c).enabled()) << c;
    for (const char* c : {"txtFooThi", "cmbFooBarDia", "txtFooBarCov"}) EXPECT_EQ(page.memControl(c).text(), "") << c;
    EXPECT_TRUE(equals(page.memControl("chkFooStaBar").value(), Variant(false)));
}

TEST_F(MatPageTest, EntryOfAPageWithoutARecordDoesNothing) {
    mem::MemUserForm& page = book.page("fmMat");
    page.memControl("txtFooThi").setValue("500");
    // With the record released first, the entry finds none and returns without touching the page,
    // so txtFooThi keeps 500.
    engine::ReleaseMatRecord(&page);
    Variant arg(static_cast<Object*>(&page));
    fmMat_SetSkiBOQ(&arg, 1, nullptr);
    EXPECT_EQ(page.memControl("txtFooThi").text(), "500");
}

// ---- through the deliverable ----------------------------------------------------------------

class MatPageSession : public ::testing::Test {
protected:
    DefaultBookSession book;
    Variant pageArg() { return Variant(static_cast<Object*>(&book.page("fmMat"))); }
};

// At 96 dpi a pixel is 0.75 points, so the work area is 1440 by 780 points; the left is (1440 -
// 600) / 2 = 420 and the top is (780 - 372) / 2 = 204.
TEST_F(MatPageSession, OpensFittedToTheScreen) {
    // 600 x 372 points in a work area of 1920 x 1040 pixels at 96 dpi
    // (1440 x 780 points): no scroll bars, centred.
    mem::MemUserForm& page = book.page("fmMat");
    EXPECT_EQ(page.scrollBars(), 0);
    EXPECT_DOUBLE_EQ(page.left(), 420.0);
    EXPECT_DOUBLE_EQ(page.top(), 204.0);
}

TEST_F(MatPageSession, CloseBoxInASessionScript) {
    book.page("fmMat").show();
    // The script queues an answer, presses the close box, then checks the message's text, style
    // and title and that the page is still visible; each failed line is reported as a test
    // failure.
    mem::ScriptPlayer player(book.session());
    player.play("answer OK\n"
                "close-box fmMat\n"
                "expect-box \"Use the workbook close button to exit, not this control.\" 64 \"Quorvane Technologies\"\n"
                "expect-visible fmMat\n");
    for (const std::string& f : player.failures()) ADD_FAILURE() << f;
}

TEST_F(MatPageSession, EntriesWriteTheirByReferenceArgumentsBack) {
    // The IS reader with its four outputs.
    book.control("fmEffLenIS", "optELFMx1").setValue(true);
    book.control("fmEffLenIS", "optELFMz7").setValue(true);
    // The four outputs start at 9 so the values read back must have been written by the entry into
    // the same vector slots.
    std::vector<Variant> args{pageArg(), Variant(std::int16_t{9}), Variant(std::int16_t{9}), Variant(9.0f),
                              Variant(9.0f)};
    book.call("fmMat_ReaEffLenIS", args);
    EXPECT_EQ(CInt(args[1]), 1);
    EXPECT_EQ(CInt(args[2]), 7);
    // optELFMx1 gives case 1 with 0.65 and optELFMz7 gives case 7 with 2.0, the values of the IS
    // table used in EffectiveLengthISTable28.
    EXPECT_EQ(CSng(args[3]), 0.65f);
    EXPECT_EQ(CSng(args[4]), 2.0f);

    // The axis map on its sixteen arguments: orientation 4.
    std::vector<Variant> map{pageArg(), Variant(std::int16_t{4})};
    for (double g : {10.0, -200.0, 5.0, 1.0, 2.0, 3.0}) map.push_back(Variant(g));
    for (int i = 0; i < 6; ++i) map.push_back(Variant(0.0f));
    for (int i = 0; i < 3; ++i) map.push_back(Variant(""));
    book.call("fmMat_MapLoaAxe", map);
    // With orientation 4 the inputs (10, -200, 5) come out as (5, 200, 10): the third, the second
    // negated, then the first; (1, 2, 3) likewise gives (3, -2, 1).
    const float expected[] = {5, 200, 10, 3, -2, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(CSng(map[8 + i]), expected[i]) << i;
    EXPECT_EQ(CStr(map[14]), "GZ");
    EXPECT_EQ(CStr(map[15]), "GY");
    EXPECT_EQ(CStr(map[16]), "GX");

    // The chosen-row marking with the page alone marks nothing on a missing
    // sheet and shows nothing.
    book.call("fmMat_MarEcoRow", {pageArg()});
    EXPECT_TRUE(book.user().boxes().empty());
}

TEST_F(MatPageSession, SizingEntryRefusesWithItsMessage) {
    book.user().answer(mem::BoxAnswer::OK);
    // 52 support joints is one more than the limit of 51 named in the message, which has style 16.
    book.call("fmMat_SizeDesignState", {pageArg(), Variant(std::int16_t{52}), Variant(std::int16_t{1})});
    ASSERT_EQ(book.user().boxes().size(), 1u);
    EXPECT_EQ(book.user().boxes()[0].prompt, "Maximum support joints allowed = 51");
    EXPECT_EQ(book.user().boxes()[0].style, 16);
    // After the page is gone its entries do nothing.
    Variant page = pageArg();
    book.app().memUserForms().unload(book.page("fmMat"));
    book.call("fmMat_SizeDesignState", {page, Variant(std::int16_t{52}), Variant(std::int16_t{1})});
    EXPECT_EQ(book.user().boxes().size(), 1u);
}

}  // namespace
}  // namespace kb::design
