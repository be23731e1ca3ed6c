/*
 * Builds each effective-length tips text once from a list of lines joined by shell::JoinLines and
 * returns a reference to it. Each function keeps its text in a function-local static, so the first
 * call builds it and later calls return the same string. Adjacent literals inside one element join
 * into a single line, and empty elements give the blank lines between paragraphs. The US, IS and
 * BS pages share one heading; the two EU pages carry their own numbered headings with a different
 * indent.
 */
#include "forms/efflen/texts.h"

#include "shell/messages.h"

namespace kb::forms {

namespace {

// Shared by the three single-page texts; its 28 spaces differ from the 23 used by the longer
// numbered EU headings.
const std::string kHeading28 = std::string(28, ' ') + "TIPS FOR THIS SHEET";

}  // namespace

const std::string& EUTipsPage1() {
    // Built on first use and kept until program exit, so the returned reference stays valid for
    // every later call.
    static const std::string t = shell::JoinLines({
        std::string(23, ' ') + "TIPS FOR THIS SHEET [1 OF 2]",
        "",
        "",
        "Select the buckling mode for the pedestal, corresponding to each bending axis, based on "
        "the global axes of the structure as shown on the left side for each axis of bending.",
        "",
        "Section 5.8.3.2 (2) of EN 1992-1-1:2004 delineates seven buckling modes "
        "(labeled from 'a' to 'g'), as illustrated in diagrams for both bending axes and reproduced from "
        "Figure 5.7 of the code.",
        "",
        "Once a buckling mode is selected for any "
        "bending axis, the input field for corresponding  effective length factor (Section 5.8.3.2) will be "
        "enabled and emphasized. User may choose to adjust this value as needed.",
    });
    return t;
}

const std::string& EUTipsPage2() {
    // The second EU page is a separate static, so EUTipsClick can show the two pages one after the
    // other.
    static const std::string t = shell::JoinLines({
        std::string(23, ' ') + "TIPS FOR THIS SHEET [2 OF 2]",
        "",
        "",
        "Input fields for buckling modes labeled as 'f' and 'g' have intentionally been left blank.",
        "Should either of these types be selected, user will need to input an appropriate value reflecting "
        "the degree of end restraints at the top and bottom of the pedestal.",
        "EN 1992-1-1:2004 recommends a factor ranging from 1/2 to 1 for buckling mode 'f', and a factor "
        "exceeding 2 for buckling mode 'g'.",
        "",
        "The software determines the "
        "effective length of the pedestal for each bending axis by multiplying the corresponding highlighted "
        "value obtained here by the clear height of the pedestal between end restraints.",
    });
    return t;
}

const std::string& USTips() {
    // Describes six modes, matching kUSModePage's mode count of 6.
    static const std::string t = shell::JoinLines({
        kHeading28,
        "",
        "",
        "Select the effective length factor (K) for the pedestal, based on its buckled shape, for "
        "each bending axis.",
        "The selection shall be based on the global axes of the structure as shown on the left side for each "
        "axis of bending.",
        "",
        "ACI 318-19 "
        "delineates six buckling modes (labeled from 'a' to 'f'), as illustrated in diagrams for both bending "
        "axes and reproduced from Table C-A-7.1 of ACI 318-19 code.",
        "",
        "Once a buckling mode is selected for any bending axis, the input field for corresponding effective "
        "length factor will be enabled and emphasized.",
        "The values indicated in the "
        "input fields are the 'recommended' design values in line with the provisions of ACI 318-19 code.",
        "User may choose to adjust the values if required.",
        "",
        "The software determines the effective length of the pedestal for each bending axis by multiplying the "
        "corresponding highlighted value obtained here by the clear height of the pedestal between "
        "end restraints.",
    });
    return t;
}

const std::string& ISTips() {
    // Mentions no input field, since the IS page has only option groups and its reader returns
    // case numbers.
    static const std::string t = shell::JoinLines({
        kHeading28,
        "",
        "",
        "Select the level of end restraint for the pedestal, considering positional and rotational "
        "constraints at both its top and bottom ends, individually for each bending axis.",
        "",
        "For the two bending directions, end restraints should be chosen with respect to "
        "the global axes as illustrated in the diagrams on the left side.",
        "",
        "Once the degree of end restraints are selected, the 'recommended' values of effective length, as "
        "mentioned in Table 28 of IS 456:2000 design code, will be employed for pedestal design.",
    });
    return t;
}

const std::string& BSTips() {
    // Tells the user that the Beta value may be adjusted; BSChkEndCon then accepts the axis only
    // when some filled box holds a number in the factor range.
    static const std::string t = shell::JoinLines({
        kHeading28,
        "",
        "",
        "Select the end conditions of the pedestal, at its top and bottom ends, using Tables 3.19 "
        "and 3.20 which are sourced from BS 8110-1:1997.",
        "Table 3.19 is applicable when the column is braced, while Table 3.20 is used when the column is "
        "unbraced.",
        "",
        "BS 8110-1:1997 delineates three variations of bottom end conditions and four variations of top end "
        "conditions.",
        "Diagrams depicting these conditions are presented on the right-hand "
        "side for reference.",
        "",
        "End conditions must be chosen separately for each bending axis, aligning with structure global axes "
        "as illustrated at the top.",
        "",
        "Once a pair of end conditions has been selected for any bending axis, the input field for "
        "corresponding 'Beta' value (Section 3.8.1.6.1) will be enabled and emphasized.",
        "User may choose to adjust this value as needed.",
        "",
        "The software computes the effective height of pedestal, within a specified plane, by multiplying the "
        "'Beta' value by "
        "the clear distance between end restraints.",
    });
    return t;
}

}  // namespace kb::forms
