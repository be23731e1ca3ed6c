#include "shell/form_fit.h"

#include "engine/engine.h"
#include "engine/page_instances.h"
#include "engine/publics.h"

namespace kb::shell {

namespace {

FormFitConstants gConstants;

const ReleaseRegistration gReleaseConstants([] { gConstants = FormFitConstants{}; });

double pixelsToPoints(host::Application& app, std::int32_t pixels, std::int32_t index) {
    const std::int32_t resolution = ScreenResolution(app, index);
    if (resolution > 0) return static_cast<double>(pixels) * 72.0 / static_cast<double>(resolution);
    return 0.0;
}

}  // namespace

void FormFitInit() {
    gConstants.monitorChoice = 2;
    gConstants.verticalResolutionIndex = 90;
    gConstants.horizontalResolutionIndex = 88;
}

const FormFitConstants& formFitConstants() { return gConstants; }

std::int32_t ScreenResolution(host::Application& app, std::int32_t index) {
    // The screen is asked afresh on every call, as a device context would be
    // taken and released each time.
    const host::ScreenMetrics m = app.screenMetrics();
    if (index == 88) return m.dpiX;
    if (index == 90) return m.dpiY;
    return 0;
}

double PointsPerPixelX(host::Application& app, std::int32_t pixels) {
    return pixelsToPoints(app, pixels, gConstants.horizontalResolutionIndex);
}

double PointsPerPixelY(host::Application& app, std::int32_t pixels) {
    return pixelsToPoints(app, pixels, gConstants.verticalResolutionIndex);
}

void FitFormToScreen(host::Application& app, host::UserForm& form, std::int32_t heightLimit,
                     std::int32_t widthLimit) {
    const bool tooHigh = form.height() > heightLimit;
    const bool tooWide = form.width() > widthLimit;
    if (tooWide && tooHigh)
        form.setScrollBars(3);
    else if (tooWide)
        form.setScrollBars(1);
    else if (tooHigh)
        form.setScrollBars(2);
    else
        form.setScrollBars(0);
    form.setScrollWidth(form.width());
    form.setScrollHeight(form.height() + 40);

    // The host describes the monitor nearest to its main window (what the
    // monitor choice asks for), or tells that it could not find one.
    const host::ScreenMetrics m = app.screenMetrics();
    if (m.found) {
        const double l = PointsPerPixelX(app, m.workLeft);
        const double t = PointsPerPixelY(app, m.workTop);
        const double w = PointsPerPixelX(app, m.workRight - m.workLeft);
        const double h = PointsPerPixelY(app, m.workBottom - m.workTop);
        form.setStartUpPosition(0);
        form.setLeft(l + (w - form.width()) / 2);
        form.setTop(t + (h - form.height()) / 2);
        if (form.left() < l) form.setLeft(l);
        if (form.top() < t) form.setTop(t);
        // Right and bottom last: a form larger than the work area ends
        // aligned with its right or bottom edge.
        if (form.left() + form.width() > l + w) form.setLeft(l + w - form.width());
        if (form.top() + form.height() > t + h) form.setTop(t + h - form.height());
    } else {
        form.setStartUpPosition(0);
        form.setLeft((app.usableWidth() - form.width()) / 2);
        form.setTop((app.usableHeight() - form.height()) / 2);
    }
}

void InitializeInputPage(host::UserForm& page) {
    engine::RegisterPageInstance(page);
    FitFormToScreen(engine::hostApp(), page, kPageHeightLimit, kPageWidthLimit);
}

void TerminateInputPage(host::UserForm& page) { engine::DropPageInstance(page); }

}  // namespace kb::shell
