// File names made from user input (the member designation names the drawing
// and the PDF): one safe file-name component, and a join that is checked to
// stay inside its folder.  The drawing-file check, the DXF writer and the
// PDF export all use these, so they agree on the file they mean.
#pragma once

#include <cstddef>
#include <string>

namespace kb::shell {

// The name as one file-name component that is safe on every platform the
// files may travel to, made in this order:
//   - each of < > : " / \ | ? * and every control character becomes "_";
//   - blanks at both ends and dots at the end are removed;
//   - a run of two or more dots left inside becomes "_" (no "..");
//   - a name longer than 200 bytes is cut (on a character boundary) to 199,
//     and its end cleaned again;
//   - an empty result gives the fallback (itself made safe);
//   - a reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, any case,
//     with or without an extension) gets a leading "_".
// A name that is already safe comes back unchanged, so applying it twice
// gives the same as once.
std::string SafeFileNameComponent(const std::string& name, const std::string& fallback = "P0");

// The name made safe as above and followed by its suffix (".dxf", ".pdf"),
// the whole within the 200-byte limit: the name is cut to 200 bytes less
// the suffix's (one less again, as above).  A member designation of at
// most kMaxSafeDesignationBytes, made safe, is never cut.
std::string SafeFileName(const std::string& name, const std::string& suffix, const std::string& fallback = "P0");
constexpr std::size_t kMaxSafeDesignationBytes = 196;

// True when the name is usable as it stands (SafeFileNameComponent would
// leave it unchanged and it is not empty).
bool IsSafeFileNameComponent(const std::string& name);

// True when fullPath names an entry directly inside folder (compared after
// resolving "." and ".." lexically).
bool StaysInFolder(const std::string& folder, const std::string& fullPath);

// folder + "/" + name (no second "/" when the folder ends with one).
// Raises 75 (path/file access error) when the name is not a safe component
// or the joined path would leave the folder.
std::string JoinInFolder(const std::string& folder, const std::string& name);

// The drawing file of a member designation: the trimmed designation made
// one safe component, followed by ".dxf" ("P0.dxf" for an empty one).  The
// in-use check before a design run and the drawing export both name their
// file by these two, so they always mean the same file.
std::string DrawingFileName(const std::string& designation);
// JoinInFolder(folder, DrawingFileName(designation)).
std::string DrawingFilePath(const std::string& folder, const std::string& designation);

}  // namespace kb::shell
