// The logo picture on the output sheets.
#pragma once

#include <string>

#include "host/host.h"

namespace kb::outputs {

// True when the path names an existing local regular file whose name ends
// in .png, .jpg, .jpeg or .gif (any case).  A URL ("scheme://"), a network
// path (beginning "//" or "\\"), a folder or another extension is not one.
bool IsLocalPicturePath(host::Application& app, const std::string& path);

// Puts the logo into the "picLogo" shape of every worksheet of the program's
// workbook whose name begins with "out" in any case, in tab order.
// logoPath (the run's logo path, kept by reference): when empty it takes
// cell CV1 of the "FormData" sheet, and keeps it.  A path that is empty or
// not a local picture (IsLocalPicturePath) changes nothing.  A sheet without
// the shape is passed over; a picture the host cannot load ends the sweep
// at that sheet, and the sheets after it keep theirs.  No message in any
// case: any other failing host call ends the sweep as well.
void ApplyLogoToOutSheets(std::string& logoPath);

}  // namespace kb::outputs
