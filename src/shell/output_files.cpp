/*
 * Builds the three texts that say why an output file cannot be saved, by joining the folder, the
 * file's kind and its name into fixed sentences with NewLine() between the reason and the advice.
 * Nothing is checked here; the caller chooses which case applies.
 */
#include "shell/output_files.h"

#include "core/convert.h"

namespace kb::shell {

// For example, folder "Jobs", name "P1.dxf" and kDrawingFile give "The folder Jobs does not exist:
// the drawing P1.dxf cannot be saved there."
std::string FolderMissingMessage(const std::string& folder, const std::string& name, const char* what) {
    return "The folder " + folder + " does not exist: " + what + " " + name + " cannot be saved there." + NewLine() +
           "Save the workbook in a folder that exists and rerun the software.";
}

std::string FolderNotWritableMessage(const std::string& folder, const std::string& name, const char* what) {
    return "The folder " + folder + " cannot be written: " + what + " " + name + " cannot be saved there." +
           NewLine() + "Save the workbook in a folder you may write to and rerun the software.";
}

std::string FolderInTheWayMessage(const std::string& folder, const std::string& name, const char* what) {
    return "A folder named " + name + " stands where " + what + " is to be saved, in " + folder + "." + NewLine() +
           "Rename or move that folder and rerun the software.";
}

}  // namespace kb::shell
