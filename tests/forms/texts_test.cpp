// The input pages' own texts, audited once: the messages character for
// character, and the shape of every tips page (heading, three line breaks,
// paragraphs joined by CR LF only).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/input/input_texts.h"

namespace kb::forms::input {
namespace {

TEST(InputPageTexts, Messages) {
    // Each constant is paired with its exact text; EXPECT_STREQ compares characters, not pointers.
    const std::vector<std::pair<const char*, const char*>> texts = {
        {kMemberDesignationMessage,
         "Member Designation must start/end with a letter or number and cannot contain: \\ / : * ? \" < > |"},
        {kMemberDesignationLengthMessage,
         "Member Designation is too long: it names the PDF and DXF files and may hold at most 196 letters and "
         "numbers (bytes)."},
        {kRevisionTableMessage, "Incorrect input in 'Rev' table."},
        {kNothingEnteredMessage, "Select 'Skip' on bottom left corner to proceed."},
        {kNoDesignCodeMessage, "Select the design code!"},
        {kNoOrientationMessage, "Specify the column orientation using the options provided!"},
        {kFourSideMessage, "Select 4-side bar distribution to proceed!"},
        {kNoLoadsMessage, "No loads selected!"},
        {kSizeStepMessage, "Check round-off value for pedestal size!"},
        {kTieStepMessage, "Check round-off value for tie spacing!"},
        {kPedestalSelectionMessage, "Invalid pedestal selection!"},
        {kMinimumDimensionMessage, "Minimum pedestal dimension is invalid!"},
        {kPedestalLengthMessage, "Invalid pedestal length!"},
        {kPedestalTooLongMessage, "Pedestal length cannot exceed 15m!"},
        {kBeamLengthMessage, "Invalid length of tie-beam!"},
        {kBeamDepthMessage, "Invalid depth of tie-beam!"},
        {kBeamWidthMessage, "Invalid width of tie-beam!"},
        {kWallLengthMessage, "Invalid length of wall!"},
        {kWallHeightMessage, "Invalid height of wall!"},
        {kWallThicknessMessage, "Invalid thickness of wall!"},
        {kDrawingSettingsPrompt, "Proceeding to layer, text, and dimension properties!"},
    };
    for (const auto& [got, want] : texts) EXPECT_STREQ(got, want);
}

TEST(InputPageTexts, TipsHeadings) {
    // The single heading is padded with leading blanks; a series heading adds "[n OF m]" and an
    // optional trailing space.
    EXPECT_EQ(SingleTipsHeading(), "                            TIPS FOR THIS SHEET");
    EXPECT_EQ(SeriesTipsHeading(2, 4, true), "                       TIPS FOR THIS SHEET [2 OF 4] ");
    EXPECT_EQ(SeriesTipsHeading(3, 3, false), "                       TIPS FOR THIS SHEET [3 OF 3]");
}

TEST(InputPageTexts, EveryTipsPageIsItsHeadingThreeBreaksAndParagraphs) {
    // The tips and their page count for each page, and whether that page's series headings end
    // with a space; Design Options is the one case with that space.
    struct Case {
        const char* page;
        const std::vector<std::string>& tips;
        int count;
        bool trailingSpace;
    };
    const Case cases[] = {
        {"fmProInf", ProjectTips(), 1, false},       {"fmDesCod", DesignCodeTips(), 1, false},
        {"fmAxe", OrientationTips(), 1, false},      {"fmDesOpt", DesignOptionsTips(), 4, true},
        {"fmDimInp", DimensionsTips(), 3, false},    {"fmMat", MaterialsTips(), 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The count is asserted first, so the indexing below stays inside the vector.
        ASSERT_EQ(static_cast<int>(c.tips.size()), c.count);
        for (int i = 0; i < c.count; ++i) {
            const std::string& t = c.tips[static_cast<std::size_t>(i)];
            // A one-page set uses the single heading; series pages are numbered from 1, so index 0
            // of 4 reads "[1 OF 4]".
            const std::string heading =
                c.count == 1 ? SingleTipsHeading() : SeriesTipsHeading(i + 1, c.count, c.trailingSpace);
            // Each page must begin with its heading followed by three CR LF pairs.
            const std::string head = heading + "\r\n\r\n\r\n";
            ASSERT_EQ(t.substr(0, head.size()), head) << i;
            const std::string body = t.substr(head.size());
            // The body must be non-empty, must not start with a CR and must not end with an LF, so
            // no extra break pads either end.
            ASSERT_FALSE(body.empty());
            EXPECT_NE(body.front(), '\r');
            EXPECT_NE(body.back(), '\n');
            // Every line feed belongs to a CR LF; at most two empty lines in a row.
            for (std::size_t k = 0; k < body.size(); ++k) {
                // An LF counts only when a CR comes just before it; an LF at position 0 fails.
                if (body[k] == '\n') {
                    EXPECT_TRUE(k > 0 && body[k - 1] == '\r') << k;
                }
            }
            // Four CR LF pairs in a row make three empty lines, one more than allowed.
            EXPECT_EQ(body.find("\r\n\r\n\r\n\r\n"), std::string::npos);
        }
    }
}

// The facts the tips state agree with what the pages do.
TEST(InputPageTexts, TipsStateThePagesRules) {
    // True when any page of the series contains the words.
    auto has = [](const std::vector<std::string>& tips, const char* words) {
        for (const std::string& t : tips)
            if (t.find(words) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has(ProjectTips(), "'Skip'"));
    EXPECT_TRUE(has(DimensionsTips(), "0.2 m to 3 m"));
    EXPECT_TRUE(has(DimensionsTips(), "design code IE"));
    EXPECT_TRUE(has(DesignOptionsTips(), "'Eco'"));
    EXPECT_TRUE(has(MaterialsTips(), "'I need dwg'"));
    EXPECT_TRUE(has(MaterialsTips(), "'Skip BOQ'"));
    EXPECT_TRUE(has(MaterialsTips(), "'Update me on progress'"));
}

}  // namespace
}  // namespace kb::forms::input
