// The session scripts' checks of the focus and of a control's enabled
// state, played against the test workbook and its test library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mem/app.h"
#include "mem/book.h"
#include "mem/controls.h"
#include "mem/forms.h"
#include "mem/script.h"
#include "mem/session.h"

namespace kb::mem {
namespace {

const std::string kFocusTestBook = std::string(KB_SOURCE_DIR) + "/tests/fixtures/testbook";

class FocusAndEnabled : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts from the fixture workbook with the test library loaded, the session
        // started and the open raised, in that order. An empty library path stops the test here,
        // before anything is opened.
        ASSERT_STRNE(KB_TESTLIB, "");
        session.openWorkbook(kFocusTestBook);
        session.load(KB_TESTLIB);
        session.startUp();
        session.raiseOpen();
    }
    // Each script is played under the source name "t", so every failure reads "t:<line>: ...". A
    // mismatch is collected and returned rather than thrown, while a line the player cannot read
    // throws ScriptError, as the last test relies on.
    std::vector<std::string> play(const std::string& script) {
        ScriptPlayer player(session);
        player.play(script, "t");
        return player.failures();
    }
    Session session;
};

TEST_F(FocusAndEnabled, HoldWhenTheControlHasTheFocusAndTheState) {
    const auto failures = play(
        "type fmTest.txtName \"Pier 1\"\n"
        "expect-focus fmTest.txtName\n"
        "expect-enabled fmTest.cmdGo \"True\"\n"
        "expect-enabled fmTest.cmdOff \"False\"\n"
        "click fmTest.chkA\n"
        "expect-focus fmTest.chkA\n");
    // The streamed failures[0] is evaluated only when the expectation fails, so it is never read
    // from an empty vector.
    EXPECT_TRUE(failures.empty()) << failures[0];
}

TEST_F(FocusAndEnabled, AFailureNamesWhatIsFound) {
    const auto failures = play(
        "expect-focus fmTest.txtName\n"
        "type fmTest.txtName \"x\"\n"
        "expect-focus fmTest.cmbUnit\n"
        "expect-enabled fmTest.cmdOff \"True\"\n"
        "expect-enabled fmTest.cmdGo \"False\"\n");
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_EQ(failures[0], "t:1: the focus is on no control, expected txtName");
    EXPECT_EQ(failures[1], "t:3: the focus is on txtName, expected cmbUnit");
    EXPECT_EQ(failures[2], "t:4: cmdOff is disabled, expected enabled");
    EXPECT_EQ(failures[3], "t:5: cmdGo is enabled, expected disabled");
}

TEST_F(FocusAndEnabled, MalformedLinesAreScriptFaults) {
    // Every line here is malformed: a state other than "True"/"False", an unquoted state, a
    // missing state, a form with no control, and two controls for one focus check.
    for (const char* script : {"expect-enabled fmTest.cmdGo \"yes\"\n", "expect-enabled fmTest.cmdGo True\n",
                               "expect-enabled fmTest.cmdGo\n",
                               "expect-focus fmTest\n", "expect-focus fmTest.cmdGo fmTest.chkA\n"}) {
        SCOPED_TRACE(script);
        EXPECT_THROW(play(script), ScriptError);
    }
}

}  // namespace
}  // namespace kb::mem
