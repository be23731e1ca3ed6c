/*
 * Builds the tip texts that the three drawing-settings pages show from their Tips buttons. Each
 * function joins its lines on its first call into a function-local static string and returns a
 * reference to it, so later calls return the same object without building it again. Each text
 * opens with a heading indented by a run of blanks, and the two empty entries after it give blank
 * lines before the first tip.
 */
#include "forms/cadset/texts.h"

#include "shell/messages.h"

namespace kb::forms::cadset {

using shell::JoinLines;

// Tips for the layer page: one paragraph each on names, colours, linetypes and line weights, in
// the order of the four fields that page keeps for each layer.
const std::string& LayerTips() {
    // A static local is initialised once, and under C++11 that is thread-safe, so the returned
    // reference stays valid for the rest of the program.
    static const std::string t = JoinLines({
        std::string(28, ' ') + "TIPS FOR THIS SHEET ",
        "",
        "",
        "Layer Names: Enter a clear, descriptive name in the textbox for each layer. Proper naming makes entities "
        "easy to identify, manage, and edit within the DXF file, and also improves teamwork and file sharing.",
        "",
        "Colors: Select a distinct color for each layer from the combobox, using standard CAD color codes "
        "(1–255). The selected color defines how entities appear both on-screen and in printed outputs.",
        "",
        "Linetypes: Choose a suitable linetype for each layer from the combobox options (e.g., continuous, dashed, "
        "centerline). Proper linetype usage improves drawing clarity and maintains drafting standards.",
        "",
        "Line Weights: Assign an appropriate line weight from the combobox list. Correct thickness helps "
        "distinguish elements, improves readability, and ensures a professional appearance in the DXF drawing.",
    });
    return t;
}

// Tips for the text-style page on names, fonts, heights and oblique angle; the heights quoted are
// typical values, while the drawing check accepts anything from kDrawingNumberMin to
// kDrawingNumberMax.
const std::string& TextStyleTips() {
    // Adjacent string literals inside one braced entry are joined at compile time, so "Select a
    // font " and its continuation make a single line, not two.
    static const std::string t = JoinLines({
        std::string(27, ' ') + "TIPS FOR THIS SHEET ",
        "",
        "",
        "Assign clear and descriptive names to text styles, such as 'DimText' for dimension text "
        "and 'TitleText' for title or heading text.",
        "Ensure style names are distinct to avoid confusion when selecting them in CAD drawing.",
        "",
        "Select a font "
        "that suits the purpose of the text.",
        "Common fonts for dimension text include 'Arial' or 'Romans,' while title text may use bolder or more "
        "prominent fonts like 'Arial Bold' "
        "or 'Times New Roman'.",
        "Choose fonts that are legible and meet project requirements.",
        "",
        "Set appropriate text heights. Dimension text typically ranges "
        "from 2.5mm to 3.5mm, depending on the drawing scale.",
        "Title text should be larger for emphasis, usually between 5mm and 10mm.",
        "Adjust text height according to the "
        "drawing scale to ensure readability.",
        "",
        "Set the oblique angle (slant) for the text if required.",
        "Dimension text generally uses a 0-degree angle "
        "(upright), while title text may have a slight oblique angle (e.g., 15 degrees) for stylistic purposes.",
    });
    return t;
}

// First half of the dimension-style tips; the page's Tips action passes it together with
// DimStyleTips2 in one call, and the "[1 of 2]" and "[2 of 2]" headings mark their order.
const std::string& DimStyleTips1() {
    // The same 23-blank indent as DimStyleTips2, whose heading has the same length.
    static const std::string t = JoinLines({
        std::string(23, ' ') + "TIPS FOR THIS SHEET [1 of 2] ",
        "",
        "",
        "This input sheet provides users with the ability to configure various dimension style settings "
        "by utilizing specific CAD system variables, ensuring that the dimensioning in their drawings aligns with "
        "their drafting standards.",
        "",
        "For each setting, users can input "
        "the appropriate values in the corresponding fields to define how dimensions will appear and behave "
        "within the CAD environment.",
        "",
        "These settings include a wide range "
        "of options, such as text style, arrowhead style, line settings, measurement units, and other dimension "
        "properties that affect the overall presentation of the drawing.",
        "",
        "The software allows you to choose from multiple arrowhead styles for your CAD output.",
        "To select your preferred style, locate the 'ARROWHEADS' listbox at the bottom of the first "
        "column on this input sheet. Pick the desired arrowhead style from the dropdown list.",
        "The selected arrowhead style will apply to all dimensions in the CAD output.",
    });
    return t;
}

// Second half; its first paragraph covers the two disabled fields that texSetNext fills from the
// text-style page's general name and height, called DIMTXSTY and DIMTXT in this text.
const std::string& DimStyleTips2() {
    static const std::string t = JoinLines({
        std::string(23, ' ') + "TIPS FOR THIS SHEET [2 of 2] ",
        "",
        "",
        "The input fields for 'DIMTXSTY' and 'DIMTXT' are intentionally disabled here, with their "
        "values carried over from the previous input sheet.",
        "These fields represent the text style name and text height for dimension text, as specified earlier by "
        "the user.",
        "To modify these values, you must use the corresponding input fields in 'Text Style' input sheet.",
        "",
        "If unsure about any values, the default settings provided are "
        "designed to meet common drafting standards and can be used confidently.",
        "",
        "The default values for DIMSCALE and DIMTXT, as set originally by the software, ensure that "
        "the graphic output, especially the CAD drawing, is organized with neatly arranged details, dimensions, "
        "texts, and bar marks, avoiding any overlaps or excessive gaps between the entities.",
        "If necessary, you can adjust their values directly within CAD after the drawing is generated by the "
        "software.",
    });
    return t;
}

}  // namespace kb::forms::cadset
