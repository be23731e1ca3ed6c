// The fixed texts of the application shell that the user sees or that the
// host is given, each against its wording character for character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/reaction_units.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/readers.h"
#include "shell/workbook_events.h"

namespace kb {
namespace {

// actual is a std::string, so each constant is compared by its characters whatever type it is
// declared as; what names the text in the failure message.
struct FixedTextCase {
    const char* what;
    std::string actual;
    std::string expected;
};

TEST(ShellTexts, FixedTextsAreExact) {
    const FixedTextCase cases[] = {
        {"box title", shell::kMessageTitle, "Quorvane Technologies"},
        {"close-box refusal", shell::kCloseBoxMessage, "Use the workbook close button to exit, not this control."},
        {"restore question", shell::kRestoreQuestion, "Open application with the data last saved?"},
        {"answer Yes", shell::kAnswerContinue, "EEE"},
        {"answer other", shell::kAnswerAfresh, "ECE"},
        {"ribbon shown", shell::kRibbonShowMacro, "SHOW.TOOLBAR(\"Ribbon\", True)"},
        {"ribbon hidden", shell::kRibbonHideMacro, "SHOW.TOOLBAR(\"Ribbon\", False)"},
        {"refocus procedure", shell::kRefocusProcedure, "RefocusAnyControl"},
        {"main sheet", shell::kMainSheet, "ZIZ Oduvuver"},
        {"summary sheet", shell::kSummarySheet, "Summary"},
        {"reaction sheet", shell::kReactionSheet, "Support Reactions"},
        {"EU output sheet", shell::kOutputCB4, "Out_CB4"},
    };
    // Each text is compared whole, so one missing space or a changed quote mark fails the case.
    for (const FixedTextCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// The message-style codes are compared as 16-bit numbers; the label names the box style that
// failed.
TEST(ShellTexts, StyleCodesAreExact) {
    const struct {
        const char* what;
        std::int16_t actual;
        std::int16_t expected;
    } cases[] = {
        {"information", shell::kStyleInformation, 64},
        {"warning", shell::kStyleWarning, 48},
        {"critical", shell::kStyleCritical, 16},
        {"information OK Cancel", shell::kStyleInformationOkCancel, 65},
        {"warning OK Cancel", shell::kStyleWarningOkCancel, 49},
        {"critical OK Cancel", shell::kStyleCriticalOkCancel, 17},
        {"question Yes No Cancel", shell::kStyleQuestionYesNoCancel, 35},
        {"question Yes No", shell::kStyleQuestionYesNo, 36},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// Keeps the table's order, so the comparison checks the order of the units as well as their names.
std::vector<std::string> unitNames(const std::vector<reactions::UnitRow>& table) {
    std::vector<std::string> out;
    for (const reactions::UnitRow& row : table) out.push_back(row.name);
    return out;
}

TEST(ShellTexts, ListItemsAreExact) {
    const struct {
        const char* what;
        std::vector<std::string> actual;
        std::vector<std::string> expected;
    } cases[] = {
        {"page list",
         {shell::kInputPageList.begin(), shell::kInputPageList.end()},
         {"Project Information", "Design Code", "Support Reactions", "Column Orientation", "Effective Length",
          "Design Options", "Dimensions"}},
        {"force units", unitNames(reactions::ForceUnitTable()), {"N", "kN", "MN", "kgf", "tf", "lbf", "kip"}},
        {"moment units",
         unitNames(reactions::MomentUnitTable()),
         {"N.m", "kN.m", "MN.m", "kgf.m", "tf.m", "lbf.ft", "kip.ft", "kip.in"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// Every information page: the heading's leading spaces and trailing space,
// the bullet, and no character outside printable ASCII, CR LF and the bullet
// (a typographic quote or a no-break space would show as a difference).
TEST(ShellTexts, InformationPagesUseOnlyPlainCharacters) {
    const struct {
        int page;
        std::string heading;
    } cases[] = {
        {1, std::string(26, ' ') + "-: IMPORTANT NOTES [1 OF 2] :- \r\n\r\n\r\n\xE2\x80\xA2 "},
        {2, std::string(26, ' ') + "-: IMPORTANT NOTES [2 OF 2] :- \r\n\r\n\r\n\xE2\x80\xA2 "},
        {3, std::string(29, ' ') + "-: USER GUIDE [1 OF 2] :- \r\n\r\n\r\n\xE2\x80\xA2 "},
        {4, std::string(29, ' ') + "-: USER GUIDE [2 OF 2] :- \r\n\r\n\r\n\xE2\x80\xA2 "},
        {5, std::string(28, ' ') + "-: ZIZ ODUVUVER [1 OF 2] :- \r\n\r\n\r\n\xE2\x80\xA2 "},
        {6, std::string(28, ' ') + "-: ZIZ ODUVUVER [2 OF 2] :- \r\n\r\n\r\n\xE2\x80\xA2 "},
    };
    const std::string bullet = "\xE2\x80\xA2";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        std::string text = shell::InformationPageText(c.page);
        EXPECT_EQ(text.substr(0, c.heading.size()), c.heading);
        // Each bullet is replaced by '*' so the byte loop below only has to allow printable ASCII,
        // CR and LF. The search continues from the replaced position, because the '*' can never
        // match the bullet again.
        for (std::size_t at = text.find(bullet); at != std::string::npos; at = text.find(bullet, at))
            text.replace(at, bullet.size(), "*");
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char ch = static_cast<unsigned char>(text[i]);
            // Only bytes 0x20 to 0x7E, CR and LF pass; a tab or any other byte of a multi-byte
            // character fails and is reported with its position.
            const bool plain = (ch >= 0x20 && ch < 0x7F) || ch == '\r' || ch == '\n';
            EXPECT_TRUE(plain) << "byte " << i << ": " << static_cast<int>(ch);
        }
    }
}

}  // namespace
}  // namespace kb
