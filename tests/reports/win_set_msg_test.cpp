// fmMat.WinSetMsg: screen updating off, the message title and styles set.
#include <gtest/gtest.h>

#include "engine/publics.h"
#include "reports/report_book.h"
#include "shell/messages.h"

namespace kb::reports {
namespace {

TEST(WinSetMsg, TurnsScreenUpdatingOffAndSetsTheMessageSettings) {
    reporttest::ReportBook b;
    b.app().setScreenUpdating(true);
    gMessageTitle.clear();
    gMessageCritical = Variant();
    shell::WinSetMsg();
    EXPECT_FALSE(b.app().screenUpdating());
    EXPECT_EQ(gMessageTitle, "Quorvane Technologies");
    EXPECT_EQ(CLng(gMessageCritical), 16);
    EXPECT_EQ(CLng(gMessageQuestionYesNoCancel), 35);
    EXPECT_EQ(b.swallowedSteps(), "");
}

// The host reaches it through the deliverable's entry of the page.
TEST(WinSetMsg, IsAnEntryOfTheDeliverable) {
    shelltest::DefaultBookSession s;
    s.app().setScreenUpdating(true);
    s.call("fmMat_WinSetMsg");
    EXPECT_FALSE(s.app().screenUpdating());
}

}  // namespace
}  // namespace kb::reports
