/*
 * Runs the whole DXF export. It checks the layer table, finds the output folder and file path,
 * opens the drawing, runs the steps in order and commits the file. A HostError from any stage
 * aborts the drawing, reports the stage name and makes DXF_DraAll return false.
 */
#include "drawing/export_driver.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/convert.h"
#include "core/error.h"
#include "drawing/bar_marks.h"
#include "drawing/bbs.h"
#include "drawing/callouts.h"
#include "drawing/ga_views.h"
#include "drawing/reinforcement_plan.h"
#include "drawing/section.h"
#include "drawing/boq_table.h"
#include "drawing/dimensions.h"
#include "engine/drawing_publics.h"
#include "drawing/titles.h"
#include "dxf/file.h"
#include "dxf/layer_check.h"
#include "engine/dxf_publics.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "shell/messages.h"
#include "shell/safe_name.h"

namespace kb::drawing {

namespace {

constexpr const char* kSource = "DXF_DraAll";
// Shown in the message when the failure came before any named stage.
constexpr const char* kBeforeFirstStep = "output folder";

// Steps 2 to 17, each under the name the failure line prints.
std::vector<ExportStep> defaultSteps() {
    // The order carries data: the bar-mark steps feed CAD_LeaLinTex, and DXF_CalBOQVal fills the
    // sheet that DXF_WriBOQVal reads.
    return {
        {"DXF_DraGAPla", DXF_DraGAPla},
        {"DXF_DraGASec", DXF_DraGASec},
        {"DXF_FooConLin", DXF_FooConLin},
        {"GetBarMar", [] { GetBarMar(gPedestalSequenceNumber, gMainBarMarkNumber, gMainBarMark, gStarterBarMark); }},
        {"BarMarTieCou", [] { BarMarTieCou(gTieBarMarkCount); }},
        {"WriCumBarMar", [] { WriCumBarMar(gTieBarMarkCount); }},
        {"CAD_LeaLinTex", CAD_LeaLinTex},
        {"DXF_DraRebPla", DXF_DraRebPla},
        {"DXF_DraRebSec", DXF_DraRebSec},
        {"DXF_DraDimLin", DXF_DraDimLin},
        {"DXF_WriTitSca", DXF_WriTitSca},
        {"DXF_DraBOQTab", DXF_DraBOQTab},
        {"DXF_WriBOQTit", DXF_WriBOQTit},
        {"DXF_CalBOQVal", DXF_CalBOQVal},
        {"DXF_WriBOQVal", DXF_WriBOQVal},
        {"DXF_WriBBSVal", DXF_WriBBSVal},
    };
}

const std::vector<ExportStep>& steps() {
    // A function-local static, so the list is built once, on first use.
    static const std::vector<ExportStep> s = defaultSteps();
    return s;
}

// The folder of the drawing, which must exist.
std::string outputFolder() {
    const std::string folder = DrawingFolder();
    std::error_code ec;
    // Raised inside DXF_DraAll's try while the step is still empty, so the message names "output
    // folder".
    if (!std::filesystem::is_directory(folder, ec)) raise(err::PathFileAccess, kSource, "Base path not found: " + folder);
    return folder;
}

void reportFailure(const std::string& step, const HostError& e) {
    // Each report is its own step, so a failing debug print still lets the message box show.
    Resume r(kSource);
    r.step("Debug.Print", [&] {
        engine::hostApp().debugPrint("DXF export failed at step: " + step + " | " + numText(e.number()) + " | " +
                                     e.source() + " | " + e.description() + " | Path: " + gDXFPath);
    });
    r.step("message", [&] {
        gMessageText = Variant("DXF export failed at step: " + (step.empty() ? std::string(kBeforeFirstStep) : step) +
                               NewLine() + e.description() + NewLine() + NewLine() + kExportKeptNote);
        std::int16_t flag = 0;
        shell::MsgBoxApp(gMessageText, gMessageCritical, flag);
    });
}

}  // namespace

const std::vector<ExportStep>& ExportSteps() { return steps(); }

std::string DrawingFolder() {
    std::string folder = engine::programWorkbook().path();
    // Fallbacks, in order: the workbook's path, the host's default path, then USERPROFILE or HOME
    // plus "/Documents". With neither variable set, it becomes "/Documents".
    if (folder.empty()) folder = engine::hostApp().defaultFilePath();
    if (folder.empty()) {
        const char* home = std::getenv("USERPROFILE");
        if (home == nullptr) home = std::getenv("HOME");
        folder = std::string(home != nullptr ? home : "") + "/Documents";
    }
    return folder;
}

bool DXF_DraAll() {
    // Cleared so a failure before the path is known reports an empty path.
    gDXFPath.clear();
    shell::InitMsg();
    // A failed layer check returns without opening a file or showing a failure message.
    if (!dxf::DXF_CheckLayerTable()) return false;
    std::string step;
    try {
        const std::string folder = outputFolder();
        gDXFPath = shell::DrawingFilePath(folder, gMemberDesignation);
        step = "DXF_Begin";
        dxf::DXF_Begin(gDXFPath);
        if (!gDXFOpen) return false;
        for (const ExportStep& s : steps()) {
            // The schedule step is skipped when gCADBBS is 0.
            if (s.name == "DXF_WriBBSVal" && gCADBBS == 0) continue;
            step = s.name;
            RunExportStep(s);
            // The last mark is the main mark plus the tie marks: 1 + 3 gives 4.
            if (s.name == "BarMarTieCou")
                gLastBarMarkNumber = CInt(Variant(static_cast<std::int32_t>(gMainBarMarkNumber) + gTieBarMarkCount));
        }
        step = "DXF_End";
        if (!dxf::CommitDrawing()) raise(err::BadFileNumber, "DXF_End", "The drawing was not open.");
        return true;
    } catch (const HostError& e) {
        // The drawing is aborted before the report, even when the failure came from the commit.
        dxf::DXF_Abort();
        reportFailure(step, e);
        return false;
    }
}

}  // namespace kb::drawing
