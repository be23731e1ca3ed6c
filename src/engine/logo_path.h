// The logo picture of the output sheets: the full path of the picture the
// user last chose on the project-information page.  Empty from start-up
// until a picture is chosen, emptied by that page's Clear and at release;
// while it is empty the output sheets take the path saved in "FormData".
#pragma once

#include <string>

namespace kb {

extern std::string gLogoPath;

}  // namespace kb
