/*
 * Checks LayerTable entries 1 to 7 before a drawing is opened. LayerProblem judges one entry's
 * name, colour text and lineweight text in that order and reports the first that fails.
 * DXF_CheckLayerTable walks the entries, reading each colour from the layer page's box when it
 * can, and stops at the first failing entry.
 */
#include "dxf/layer_check.h"

#include <cmath>

#include "core/convert.h"
#include "core/error.h"
#include "dxf/normalisers.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "shell/messages.h"
#include "shell/pages.h"

namespace kb::dxf {

namespace {

constexpr int kFirstEntry = 1;
constexpr int kLastEntry = 7;

// The text as a whole number, or false when it is not one.
bool wholeNumber(const std::string& text, double& value) {
    if (!isNumericText(text)) return false;
    try {
        value = CDbl(Variant(text));
    } catch (const HostError&) {
        return false;
    }
    // Infinite and fractional values fail here even though they converted: "2.5" becomes 2.5 and
    // is refused, "7" passes.
    return std::isfinite(value) && value == std::floor(value);
}

bool usableColour(const std::string& text) {
    double v = 0;
    return wholeNumber(text, v) && v >= 0 && v <= 256;
}

bool usableLineweight(const std::string& text) {
    double v = 0;
    if (!wholeNumber(text, v)) return false;
    if (v == -1 || v == -2 || v == -3) return true;
    // The 0..211 test runs first, so the cast to a 32-bit integer only ever sees whole values in
    // that range; 25 passes, 26 is in range but not standard and fails.
    return v >= 0 && v <= 211 && IsStandardLineweight(static_cast<std::int32_t>(v));
}

// The colour box's text, or the table's value when the box cannot be read.
std::string colourText(int entry) {
    try {
        host::Control& box =
            engine::hostApp().userForms().form(shell::kLayerPage).control("cmbLayColCod" + std::to_string(entry));
        return CStr(box.value());
    } catch (const HostError&) {
        return numText(gLayerColour[entry]);
    }
}

}  // namespace

std::string LayerProblem(int entry, const std::string& name, const std::string& colour,
                         const std::string& lineweight) {
    const std::string lead = "Drawing settings: layer ";
    if (Trim(name).empty()) return lead + std::to_string(entry) + " has no name.";
    if (!usableColour(colour)) return lead + name + " has an invalid colour: " + colour + ".";
    if (!usableLineweight(lineweight)) return lead + name + " has an invalid lineweight: " + lineweight + ".";
    return "";
}

bool DXF_CheckLayerTable() {
    for (int i = kFirstEntry; i <= kLastEntry; ++i) {
        const std::string problem = LayerProblem(i, gLayerName[i], colourText(i), gLayerLineweight[i]);
        if (problem.empty()) continue;
        gMessageText = Variant(problem);
        shell::MsgBoxApp(gMessageText, gMessageCritical, gErrorFlag);
        return false;
    }
    return true;
}

}  // namespace kb::dxf
