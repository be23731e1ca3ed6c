// The effective-length pages' texts, character for character: the tips
// pages as the Tips buttons show them.  The validation messages are pinned
// by tests/forms/efflen_validation_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/publics.h"
#include "fixtures/efflen/engine_in_process.h"

namespace kb {
namespace {

using efflentest::EngineInProcess;

// The message texts break lines with a carriage return and a line feed.
const std::string NL = "\r\n";
// The heading's leading blanks are part of the expected text, character for character.
const std::string kHeading28 = "                            TIPS FOR THIS SHEET";

// The EU tips fill two boxes, and each box's text carries its own page count in the heading.
const std::vector<std::string> kEUTips = {
    "                       TIPS FOR THIS SHEET [1 OF 2]" + NL + NL + NL +
        "Select the buckling mode for the pedestal, corresponding to each bending axis, based on the global axes "
        "of the structure as shown on the left side for each axis of bending." +
        NL + NL +
        "Section 5.8.3.2 (2) of EN 1992-1-1:2004 delineates seven buckling modes (labeled from 'a' to 'g'), as "
        "illustrated in diagrams for both bending axes and reproduced from Figure 5.7 of the code." +
        NL + NL +
        "Once a buckling mode is selected for any bending axis, the input field for corresponding  effective "
        "length factor (Section 5.8.3.2) will be enabled and emphasized. User may choose to adjust this value as "
        "needed.",
    "                       TIPS FOR THIS SHEET [2 OF 2]" + NL + NL + NL +
        "Input fields for buckling modes labeled as 'f' and 'g' have intentionally been left blank." + NL +
        "Should either of these types be selected, user will need to input an appropriate value reflecting the "
        "degree of end restraints at the top and bottom of the pedestal." +
        NL +
        "EN 1992-1-1:2004 recommends a factor ranging from 1/2 to 1 for buckling mode 'f', and a factor exceeding "
        "2 for buckling mode 'g'." +
        NL + NL +
        "The software determines the effective length of the pedestal for each bending axis by multiplying the "
        "corresponding highlighted value obtained here by the clear height of the pedestal between end "
        "restraints.",
};

// The US, IS and BS tips each fit in a single box.
const std::vector<std::string> kUSTips = {
    kHeading28 + NL + NL + NL +
    "Select the effective length factor (K) for the pedestal, based on its buckled shape, for each bending axis." +
    NL +
    "The selection shall be based on the global axes of the structure as shown on the left side for each axis of "
    "bending." +
    NL + NL +
    "ACI 318-19 delineates six buckling modes (labeled from 'a' to 'f'), as illustrated in diagrams for both "
    "bending axes and reproduced from Table C-A-7.1 of ACI 318-19 code." +
    NL + NL +
    "Once a buckling mode is selected for any bending axis, the input field for corresponding effective length "
    "factor will be enabled and emphasized." +
    NL +
    "The values indicated in the input fields are the 'recommended' design values in line with the provisions of "
    "ACI 318-19 code." +
    NL + "User may choose to adjust the values if required." + NL + NL +
    "The software determines the effective length of the pedestal for each bending axis by multiplying the "
    "corresponding highlighted value obtained here by the clear height of the pedestal between end restraints."};

const std::vector<std::string> kISTips = {
    kHeading28 + NL + NL + NL +
    "Select the level of end restraint for the pedestal, considering positional and rotational constraints at "
    "both its top and bottom ends, individually for each bending axis." +
    NL + NL +
    "For the two bending directions, end restraints should be chosen with respect to the global axes as "
    "illustrated in the diagrams on the left side." +
    NL + NL +
    "Once the degree of end restraints are selected, the 'recommended' values of effective length, as mentioned "
    "in Table 28 of IS 456:2000 design code, will be employed for pedestal design."};

const std::vector<std::string> kBSTips = {
    kHeading28 + NL + NL + NL +
    "Select the end conditions of the pedestal, at its top and bottom ends, using Tables 3.19 and 3.20 which are "
    "sourced from BS 8110-1:1997." +
    NL +
    "Table 3.19 is applicable when the column is braced, while Table 3.20 is used when the column is unbraced." +
    NL + NL +
    "BS 8110-1:1997 delineates three variations of bottom end conditions and four variations of top end "
    "conditions." +
    NL + "Diagrams depicting these conditions are presented on the right-hand side for reference." + NL + NL +
    "End conditions must be chosen separately for each bending axis, aligning with structure global axes as "
    "illustrated at the top." +
    NL + NL +
    "Once a pair of end conditions has been selected for any bending axis, the input field for corresponding "
    "'Beta' value (Section 3.8.1.6.1) will be enabled and emphasized." +
    NL + "User may choose to adjust this value as needed." + NL + NL +
    "The software computes the effective height of pedestal, within a specified plane, by multiplying the 'Beta' "
    "value by the clear distance between end restraints."};

// Each page's tips, one box a page with the information style and the one
// title; answered OK, they leave the error flag at 0 whatever it was.
TEST(EffLenTexts, TheTipsPages) {
    // lines is the number of line breaks in the first box plus one. The EU first page has a break
    // after the heading, then 3, 2 and 2 more, so 7 breaks give 8 lines.
    struct Case {
        const char* page;
        const std::vector<std::string>* pages;
        std::size_t lines;  // of the first page
    };
    const Case cases[] = {{"fmEffLenEU", &kEUTips, 8}, {"fmEffLenUS", &kUSTips, 13},
                          {"fmEffLenIS", &kISTips, 8}, {"fmEffLenBS", &kBSTips, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EngineInProcess s;
        s.call("LoadAllForms");
        // One OK is queued for each box the page is expected to show.
        for (std::size_t i = 0; i < c.pages->size(); ++i) s.user().answer(mem::BoxAnswer::OK);
        // The flag is set to 1 first, so the 0 checked below proves that showing the tips clears
        // it.
        gErrorFlag = 1;
        s.pageCall(c.page, "cmdHel_Click");
        // The size is asserted before the boxes are indexed below.
        ASSERT_EQ(s.user().boxes().size(), c.pages->size());
        for (std::size_t i = 0; i < c.pages->size(); ++i) {
            EXPECT_EQ(s.user().boxes()[i].prompt, (*c.pages)[i]);
            // Every box uses style 64, the information style, and the same title.
            EXPECT_EQ(s.user().boxes()[i].style, 64);
            EXPECT_EQ(s.user().boxes()[i].title, "Quorvane Technologies");
        }
        const std::string& first = s.user().boxes()[0].prompt;
        std::size_t lines = 1;
        // The search restarts 2 characters on, past the carriage return and line feed it just
        // found.
        for (std::size_t p = first.find(NL); p != std::string::npos; p = first.find(NL, p + 2)) ++lines;
        EXPECT_EQ(lines, c.lines);
        // The first box's text must not end in a line break.
        EXPECT_NE(first.substr(first.size() - 2), NL);
        EXPECT_EQ(gErrorFlag, 0);
        EXPECT_FALSE(s.app().screenUpdating());
    }
}

// The second EU page follows the first whatever the answer.
TEST(EffLenTexts, TheSecondEUPageFollowsACancelledFirst) {
    // The first EU box is closed rather than answered OK; the second box is still shown and the
    // flag still ends at 0.
    EngineInProcess s;
    s.call("LoadAllForms");
    s.user().answer(mem::BoxAnswer::CloseBox);
    s.user().answer(mem::BoxAnswer::OK);
    gErrorFlag = 1;
    s.pageCall("fmEffLenEU", "cmdHel_Click");
    ASSERT_EQ(s.user().boxes().size(), 2u);
    EXPECT_EQ(s.user().boxes()[1].prompt, kEUTips[1]);
    EXPECT_EQ(gErrorFlag, 0);
}

}  // namespace
}  // namespace kb
