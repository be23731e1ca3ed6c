// Fitting the input pages to the screen: scroll bars for a page larger than
// its size limit, and placement centred in (and kept inside) the work area
// of the monitor that shows the host's main window.  Screen pixels are
// turned into points, the unit of page positions and sizes.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace kb::shell {

// The three module constants of the fitting code, set once at start-up and
// returned to 0 at release.
struct FormFitConstants {
    std::int32_t monitorChoice = 0;             // 2: the monitor nearest to the window
    std::int32_t verticalResolutionIndex = 0;   // 90: pixels per logical inch, height
    std::int32_t horizontalResolutionIndex = 0; // 88: pixels per logical inch, width
};

// Sets the constants (2, 90, 88).
void FormFitInit();
const FormFitConstants& formFitConstants();

// The screen's resolution for a resolution index (88 along the width, 90
// along the height) as the device reports it; 0 for any other index or
// when the screen gives none.
std::int32_t ScreenResolution(host::Application& app, std::int32_t index);

// A pixel count in points: pixels * 72 / resolution along the width (X) or
// the height (Y); 0 when the resolution is missing.
double PointsPerPixelX(host::Application& app, std::int32_t pixels);
double PointsPerPixelY(host::Application& app, std::int32_t pixels);

// Gives the form scroll bars where it exceeds the limits (points) and places
// it: centred in the work area and clamped to it, or, when the monitor
// cannot be found, centred on the host's usable size without clamping.
// The form's size is never changed.  No error handling: a failing host call
// raises to the caller.
void FitFormToScreen(host::Application& app, host::UserForm& form, std::int32_t heightLimit,
                     std::int32_t widthLimit);

// The size limits every input page is fitted to, in points.
constexpr std::int32_t kPageHeightLimit = 400;
constexpr std::int32_t kPageWidthLimit = 600;

// An input page's creation: registered as its page's single instance (when
// none of its class is), then fitted to the screen within the limits.  No
// error handling.  Its termination drops the registration when the page is
// the registered one.
void InitializeInputPage(host::UserForm& page);
void TerminateInputPage(host::UserForm& page);

}  // namespace kb::shell
