/*
 * Sets the logo picture on the output sheets. ApplyLogoToOutSheets fills an empty path from the
 * form-data cell, checks it with IsLocalPicturePath, then walks every sheet in tab order and fills
 * the logo shape of each sheet whose name starts with "out" in any case; a host error anywhere
 * ends the walk without a message.
 */
#include "outputs/logo.h"

#include <array>

#include "core/convert.h"
#include "core/error.h"
#include "engine/engine.h"
#include "outputs/sheet_names.h"

namespace kb::outputs {

namespace {
constexpr std::int32_t kLogoPathRow = 1;
constexpr std::int32_t kLogoPathColumn = 100;  // CV
constexpr std::array<const char*, 4> kPictureExtensions{".png", ".jpg", ".jpeg", ".gif"};
}  // namespace

bool IsLocalPicturePath(host::Application& app, const std::string& path) {
    // Text with "://" anywhere counts as a URL, so it is refused before any file check.
    if (path.empty() || path.find("://") != std::string::npos) return false;
    // rfind with position 0 matches only at the start, so this tests for a leading "//" or "\\".
    if (path.rfind("//", 0) == 0 || path.rfind("\\\\", 0) == 0) return false;
    const std::string lower = LCase(path);
    bool picture = false;
    for (const char* ext : kPictureExtensions) {
        const std::string e(ext);
        // The name must be strictly longer than the extension, so ".png" alone is refused; the
        // test runs on the lowered copy, so "LOGO.PNG" matches.
        picture = picture || (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0);
    }
    // The file check runs last, only for names that passed the text tests.
    return picture && app.fileExists(path);
}

void ApplyLogoToOutSheets(std::string& logoPath) {
    try {
        host::Application& app = engine::hostApp();
        host::Workbook& wb = engine::programWorkbook();
        if (logoPath.empty())
            logoPath = CStr(wb.sheet(kFormDataSheet).cells(kLogoPathRow, kLogoPathColumn)->value());
        if (logoPath.empty() || !IsLocalPicturePath(app, logoPath)) return;
        Resume r("ApplyLogoToOutSheets");
        const std::int32_t count = wb.sheetCount();
        for (std::int32_t i = 1; i <= count; ++i) {
            host::Sheet& sheet = wb.sheet(i);
            // substr(0, 3) of a shorter name yields the whole name, which then cannot equal "out".
            if (LCase(sheet.name().substr(0, 3)) != "out") continue;
            host::Shape* logo = nullptr;
            // When the shape lookup fails, logo stays null and the sheet is passed over.
            r.set("Shapes", logo, [&sheet] { return &sheet.shape(kLogoShape); });
            if (logo != nullptr) logo->fillUserPicture(logoPath);
        }
    } catch (const HostError&) {
        // Ends the sweep silently.
    }
}

}  // namespace kb::outputs
