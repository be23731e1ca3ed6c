// The drawing export: one DXF file of the chosen pedestal beside the
// workbook, written by the eighteen drawing steps in their fixed order.
//
// Before anything is opened the layers 1-7 are checked (their own message,
// False, no file).  The folder is the workbook's, else the application's
// default file path, else the "Documents" folder under USERPROFILE (HOME
// where that is unset); a missing folder raises 75 "Base path not found:
// <folder>".  The file is shell::DrawingFilePath(folder, designation): the
// one ChkDXFFilOpe checked.
//
// The writer keeps an earlier drawing until the new one is complete: after
// a failed step the drawing is thrown away (DXF_Abort) and nothing replaces
// the earlier file; the last step puts the complete file in place.  A
// failure writes one debug line "DXF export failed at step: <step> |
// <number> | <source> | <description> | Path: <gDXFPath>" and shows one
// message (style 16); a failing DXF_Begin has told the user itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kb::drawing {

// True only when every step ran and the complete file is in place.
bool DXF_DraAll();

// The folder the drawing goes to, as above (not checked): the design run's
// check of its output folder asks this too.
std::string DrawingFolder();

// The steps between opening and completing the file, in order.
struct ExportStep {
    std::string name;
    std::function<void()> run;
};
const std::vector<ExportStep>& ExportSteps();

// The closing line of the failure message.
constexpr const char* kExportKeptNote = "No drawing was written; an earlier drawing of the same name is kept.";

// Runs one step for the driver.  The build's own definition
// (export_step_seam.cpp) runs the step's work; the test program defines its
// own, which can stand in for a step (a recording, or a fault).
void RunExportStep(const ExportStep& step);

}  // namespace kb::drawing
