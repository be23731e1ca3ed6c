/*
 * Builds the help texts of the input pages as ready-to-show strings, one string per message box.
 * Each page is a heading, three line breaks and a body whose paragraphs are joined by one or two
 * empty lines. A single page indents its heading by 28 spaces. A series numbers its pages "[i OF
 * n]" under a 23-space indent. Each public function builds its vector on the first call and
 * returns the same vector afterwards, and ShowTips shows the strings one box each, in vector
 * order.
 */
#include <string>
#include <vector>

#include "core/convert.h"
#include "forms/input/input_texts.h"

namespace kb::forms::input {

namespace {

// These nineteen characters are shared by both heading forms; the indents are fixed counts, so
// changing this text changes the total width of every heading.
const std::string kWords = "TIPS FOR THIS SHEET";

// Line breaks between paragraphs: one, one empty line, two empty lines.
std::string breaks(int n) {
    std::string out;
    // Each NewLine() result is appended unchanged, so the characters of a break are whatever
    // NewLine() returns; an n of zero or less gives an empty string.
    for (int i = 0; i < n; ++i) out += NewLine();
    return out;
}
// These namespace-scope strings are set during this file's static initialisation, in declaration
// order after kWords. The function-local tip vectors below read them only when they are first
// called.
const std::string kLine = breaks(1);
const std::string kGap = breaks(2);
const std::string kWideGap = breaks(3);

// The heading and the body are always separated by kWideGap, two empty lines, whatever the heading
// form.
std::string tipsPage(const std::string& heading, const std::string& body) { return heading + kWideGap + body; }

// A series of pages: page i of the bodies under heading [i OF n].
std::vector<std::string> series(const std::vector<std::string>& bodies, bool trailingSpace) {
    // out gets one string per body, so an empty bodies vector gives an empty vector and no heading
    // at all.
    std::vector<std::string> out;
    // n is the number of bodies, so every heading of one series states the same total.
    const int n = static_cast<int>(bodies.size());
    for (int i = 0; i < n; ++i)
        out.push_back(tipsPage(SeriesTipsHeading(i + 1, n, trailingSpace), bodies[static_cast<std::size_t>(i)]));
    return out;
}

}  // namespace

// 28 spaces plus the nineteen characters of kWords give a 47-character heading line.
std::string SingleTipsHeading() { return std::string(28, ' ') + kWords; }

std::string SeriesTipsHeading(int n, int count, bool trailingSpace) {
    // For (2, 4, true) the line is 23 spaces followed by "TIPS FOR THIS SHEET [2 OF 4] ", ending
    // in one space; with trailingSpace false it ends at "]". The numbers are written with
    // to_string, so "[10 OF 12]" is two characters wider than "[1 OF 4]".
    return std::string(23, ' ') + kWords + " [" + std::to_string(n) + " OF " + std::to_string(count) + "]" +
           (trailingSpace ? " " : "");
}

const std::vector<std::string>& ProjectTips() {
    // A single page: the body's paragraphs are joined by kGap, and the closing note follows
    // kWideGap, the same break that is used under the heading.
    static const std::vector<std::string> pages = {tipsPage(
        SingleTipsHeading(),
        "On this sheet you enter the project details, such as the client's name, the project title and the "
        "particulars of the structural element to be designed, and the details of up to three revisions." +
            kGap +
            "Whatever you enter here is printed on every output sheet, in the project data table below the design "
            "calculations." +
            kGap +
            "If you do not want to print the output sheets, or want to enter the project information later, tick "
            "the 'Skip' box and go on." +
            kWideGap +
            "Note: with the 'Skip' box unticked, at least one field must be filled in before you can move on to "
            "the next sheet.")};
    // The same const vector is returned on every call; the static's initialiser builds it once, on
    // the first call.
    return pages;
}

const std::vector<std::string>& DesignCodeTips() {
    // A single page built like the project tips, except that one kLine keeps a pair of sentences
    // on adjacent lines without an empty line between them.
    static const std::vector<std::string> pages = {tipsPage(
        SingleTipsHeading(),
        "This sheet selects the design code to which the ZIZ oduvuver is designed." + kGap +
            "Select a code by clicking the option button next to its name." + kGap +
            "The software designs members by the Limit State Design (LSD) method only." + kGap +
            "The option buttons of codes that are not available in the current version are deactivated and "
            "cannot be selected." +
            kGap +
            "You are encouraged to check the list of design codes supported by the current version." + kLine +
            "The list is kept on the website of Quorvane Technologies." + kWideGap +
            "Note: the codes available belong to the current version only. Stay informed of upgrades that add "
            "more codes.")};
    // Callers get a reference to the const function-local vector, not a copy they could edit.
    return pages;
}

const std::vector<std::string>& OrientationTips() {
    // A single page: two paragraphs joined by kGap, then the note after kWideGap.
    static const std::vector<std::string> pages = {tipsPage(
        SingleTipsHeading(),
        "Choose the global coordinate system used in the analysis and design of the superstructure. The "
        "coordinate system of the copied support reactions can then be related to the pedestal's local axes." +
            kGap +
            "The dimensions of the designed pedestal, as shown in the output sketch, refer to that global "
            "coordinate system." +
            kWideGap +
            "Note: take care in choosing the global axis that runs along the pedestal's longitudinal axis: both "
            "its name (GX/GY/GZ) and its direction (pointing upwards or downwards).")};
    return pages;
}

const std::vector<std::string>& DesignOptionsTips() {
    // Four bodies are passed with trailingSpace true, so each heading ends in a space after "[i OF
    // 4]". Only the fourth body ends with a note after kWideGap; the others use kGap alone.
    static const std::vector<std::string> pages = series(
        {
            "Depending on the positional restraints chosen at the top of the pedestal, one or more of the six "
            "design forces may stay unticked. All forces are in structure global axes." +
                kGap +
                "Untick the stress-increase box to disregard the stress-increase values entered on the 'Support "
                "Reactions' sheet without setting them to zero there." +
                kGap +
                "IS 456 designs spread the bars evenly on all four sides. Eurocode 2 designs place bars on "
                "opposite faces as the steel for the corresponding moment requires, keep one bar diameter for all "
                "sides and meet the limiting bar spacing on the sides whose steel is not governed by moment. Tick "
                "the 4-side bar distribution box for designs to Eurocode or to the Indian code.",
            "The round-off values apply to the spacing of the lateral ties and to the pedestal dimensions." +
                kGap +
                "The tie spacing is chosen as a multiple of its round-off value within the provisions of the "
                "code." +
                kGap +
                "The pedestal dimensions grow only in multiples of their round-off value, starting from the "
                "minimum dimensions given on the next sheet. Keep this value large enough to avoid long "
                "processing: with more than 100 load combinations, avoid a value below 50 mm (2 inches)." +
                kGap +
                "The size can grow uniformly (the same space between the base-plate edge and the pedestal face on "
                "all sides) or economically.",
            "Before the first run the pedestal list holds only 'Eco' (economical design), which makes the "
            "software choose the most cost-effective size of all design options." +
                kGap +
                "After a design the list holds integers after 'Eco': the serial numbers of the successful "
                "pedestals in the table of the final output sheet. Selecting one produces the design calculations "
                "for that size, the highlighted most economical one included." +
                kGap + "Choosing an integer disables both the uniform and the economical option.",
            "The main bars can be tied with closed rectangular ties or with open cross ties, each chosen by its "
            "option under the 'Lateral ties' heading." +
                kGap +
                "With open cross ties the drawing uses open cross ties for all bars but the four corner bars, "
                "which get a closed rectangular link." +
                kWideGap +
                "Note: open cross ties suit extra-large pedestals and columns, where several link legs in one or "
                "both directions make closed ties hard to concrete and compact.",
        },
        true);
    // The vector holds four strings, which ShowTips shows as four message boxes in the order of
    // the bodies above.
    return pages;
}

const std::vector<std::string>& DimensionsTips() {
    // Three bodies with trailingSpace false, so the headings end exactly at "[1 OF 3]", "[2 OF 3]"
    // and "[3 OF 3]".
    static const std::vector<std::string> pages = series(
        {
            "The minimum dimensions are those below which the pedestal size would be unacceptable. They depend "
            "on the type of structure: in a steel structure the pedestal cannot be smaller than the baseplate "
            "design requires." +
                kGap +
                "Enter the minimum dimension in each of the two directions in its box. Both must lie within the "
                "permissible range of 0.2 m to 3 m, and they should align with the global axes displayed." +
                kGap + "The search for the most economical pedestal starts from the minimum size entered.",
            "When the required size is expected to exceed the minimum size by far, the design run reports that "
            "even a pedestal of B mm by D mm fails for the loads at a node and load combination, and asks whether "
            "to explore larger sizes: Yes allows larger sizes, No shows the load case for which that pedestal "
            "failed, and Cancel returns to the minimum-dimension boxes." +
                kGap + "Enter the unsupported length of the pedestal in its box." + kGap +
                "The presence of tie beams along both global axes is detected from the positional restraints "
                "chosen earlier.",
            "The tie-beam and wall check boxes account for the loads of these elements. Enter the tributary "
            "lengths of the tie beams and of the masonry walls they carry, with their other dimensions, for the "
            "pedestal being designed: they give the dead loads these elements put on the pedestal." +
                kGap + "Where walls or tie beams do not apply, enter zero or leave the boxes blank." + kGap +
                "The supported design codes need no tie-beam reinforcement for the pedestal design, so the "
                "tie-beam reinforcement boxes are deactivated; they open for design code IE only.",
        },
        false);
    // Every body in this series joins its paragraphs with kGap only; kWideGap appears just under
    // each heading.
    return pages;
}

const std::vector<std::string>& MaterialsTips() {
    // Four bodies with no trailing space. The third page opens by continuing the drawing-option
    // paragraph that ends the second, so these pages only read correctly in order.
    static const std::vector<std::string> pages = series(
        {
            "Enter the grades of the main bars and of the lateral ties, with the minimum and maximum of their "
            "diameters and spacings." +
                kGap +
                "The minimum bar or tie diameter is a threshold: the design never chooses a smaller diameter, even "
                "when the loads would allow one. The minimum spacing of main bars and ties is the closest they may "
                "come to each other, the maximum the farthest they may be apart." +
                kGap +
                "The wall density is needed when a wall stands on tie beams spanning between pedestals; without a "
                "wall loading the pedestal the field is disabled." +
                kGap + "Enter the concrete grade and the clear cover to the pedestal's main bars.",
            "The design costs every designed pedestal and chooses the most economical one from the unit rates of "
            "concrete, reinforcement and formwork: enter them with care, approximate rates rather than blank "
            "fields." +
                kGap + "The bill of quantities needs the values of its input fields." + kGap +
                "Leave the pedestal starter-bar box unticked when the footing's longitudinal bars run on without a "
                "break to the top of the pedestal." +
                kGap +
                "The 'I need dwg' box produces scaled CAD drawings with dimensions, annotations, colours, "
                "lineweights, layers, dimension and text styles and the bill of quantities. Choosing it deselects "
                "and disables 'Skip BOQ'.",
            "The reason: the CAD drawing needs the inputs of the bill-of-quantities section." + kGap +
                "The 'I need the BBS' box produces a bar bending schedule of all the pedestal's reinforcement and is "
                "available only with the drawing option." +
                kGap +
                "The 'Pedestal seq. no.' list holds the integers 1 to 10: the design sequence of the categories of "
                "pedestals of one structure. Choosing a number before a run continues the bar-mark numbering from "
                "the preceding pedestal's number, which spares manual renumbering when the details of several "
                "pedestals are copied into one drawing. Skipping forwards or backwards by more than 1 continues "
                "from the last bar mark of the previous pedestal.",
            "Choose the numbers in ascending order, one for each pedestal design." + kGap +
                "Bar marks are unique by bar shape and dimensions. Cross ties in one direction share one mark, "
                "while ties in the two orthogonal directions get different marks even when identical." +
                kGap +
                "Choosing '1' resets the last stored bar mark to '01', as for the first pedestal of a new "
                "structure. Successive runs fill the bar bending schedule sheet pedestal after pedestal in the "
                "order of the sequence number without gaps, also for pedestals without starter bars." +
                kGap + "The 'Update me on progress' box gives progress messages at each milestone of the design.",
        },
        false);
    // Reordering the bodies above renumbers the headings but would break the reading continuity
    // between the second and third pages.
    return pages;
}

}  // namespace kb::forms::input
