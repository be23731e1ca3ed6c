#include "dxf/layer_check.h"

#include "core/convert.h"
#include "core/error.h"
#include "dxf/normalisers.h"
#include "engine/publics.h"
#include "shell/messages.h"

namespace kb::dxf {

namespace {

constexpr int kFirstEntry = 1;
constexpr int kLastEntry = 7;

bool usableLineweight(const std::string& text) {
    try {
        const std::int32_t w = CLng(Variant(text));
        return w == -1 || w == -2 || w == -3 || IsStandardLineweight(w);
    } catch (const HostError&) {
        return false;
    }
}

}  // namespace

std::string LayerProblem(int entry, const std::string& name, int colour, const std::string& lineweight) {
    const std::string lead = "Drawing layer " + std::to_string(entry) + " (" + name + "): ";
    if (Trim(name).empty()) return lead + "the name is empty.";
    if (colour < 0 || colour > 256) return lead + "the colour must be a whole number from 0 to 256.";
    if (!usableLineweight(lineweight)) return lead + "the lineweight \"" + lineweight + "\" is not a standard lineweight.";
    return "";
}

bool DXF_CheckLayerTable() {
    for (int i = kFirstEntry; i <= kLastEntry; ++i) {
        const std::string problem = LayerProblem(i, gLayerName[i], gLayerColour[i], gLayerLineweight[i]);
        if (problem.empty()) continue;
        gMessageText = Variant(problem);
        shell::MsgBoxApp(gMessageText, gMessageWarning, gErrorFlag);
        return false;
    }
    return true;
}

}  // namespace kb::dxf
