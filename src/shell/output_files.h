// The texts that tell why a file of the run's outputs (the drawing, the PDF)
// cannot be saved in its folder.  The check before a design run, the DXF
// writer and the PDF export all show these, so a folder is named the same
// way whoever finds it.  `what` names the file's kind, as kDrawingFile and
// kPdfFile do.
#pragma once

#include <string>

namespace kb::shell {

constexpr const char* kDrawingFile = "the drawing";
constexpr const char* kPdfFile = "the PDF";

// "The folder <folder> does not exist: <what> <name> cannot be saved
// there." CR LF "Save the workbook in a folder that exists and rerun the
// software."
std::string FolderMissingMessage(const std::string& folder, const std::string& name, const char* what);
// "The folder <folder> cannot be written: <what> <name> cannot be saved
// there." CR LF "Save the workbook in a folder you may write to and rerun
// the software."
std::string FolderNotWritableMessage(const std::string& folder, const std::string& name, const char* what);
// "A folder named <name> stands where <what> is to be saved, in <folder>."
// CR LF "Rename or move that folder and rerun the software."
std::string FolderInTheWayMessage(const std::string& folder, const std::string& name, const char* what);

}  // namespace kb::shell
