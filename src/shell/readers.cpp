#include "shell/readers.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/convert.h"
#include "core/error.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/pages.h"
#include "shell/safe_name.h"

namespace kb::shell {

using engine::hostApp;

const std::array<const char*, 7> kInputPageList = {
    "Project Information", "Design Code",    "Support Reactions", "Column Orientation",
    "Effective Length",    "Design Options", "Dimensions",
};

namespace {

// A control's value as a colour number: a whole number within the 16-bit
// range; any other text (a fraction, a word, nothing) raises.
std::int16_t wholeNumber(const Variant& v) {
    const double d = CDbl(v);
    if (std::floor(d) != d) raise(err::TypeMismatch);
    return CInt(v);
}

}  // namespace

void CmbLisFill() {
    Resume r("CmbLisFill");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    r.step("cmbLis.Clear", [] { hostApp().userForms().form(kMaterialsPage).control("cmbLis").clearList(); });
    for (const char* item : kInputPageList)
        r.step("cmbLis.AddItem",
               [item] { hostApp().userForms().form(kMaterialsPage).control("cmbLis").addItem(Variant(item)); });
}

void GetLaySet(std::int16_t& i, std::string& name, std::int16_t& colour, std::string& lineType,
               std::string& lineWeight) {
    Resume r("GetLaySet");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    const std::string row = numText(i);
    auto find = [&row](const char* prefix) -> host::Control* {
        return &hostApp().userForms().form(kLayerPage).control(prefix + row);
    };
    // A look-up that fails leaves the shared reference and the target as
    // they were: the target is never read from a control of another row.
    if (r.set("txtLayNam", gTextBox, [&] { return find("txtLayNam"); }))
        r.set("name", name, [] { return CStr(gTextBox->value()); });
    if (r.set("cmbLayColCod", gControl, [&] { return find("cmbLayColCod"); }))
        r.set("colour", colour, [] { return wholeNumber(gControl->value()); });
    if (r.set("cmbLayLinTyp", gControl, [&] { return find("cmbLayLinTyp"); }))
        r.set("lineType", lineType, [] { return CStr(gControl->value()); });
    if (r.set("cmbLayLinWei", gControl, [&] { return find("cmbLayLinWei"); }))
        r.set("lineWeight", lineWeight, [] { return CStr(gControl->value()); });
}

bool IsFileLocked(const std::string& path) {
    // The directory look-up: a plain file (a folder or nothing found gives
    // False, as does a look-up that fails).
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec) || ec) return false;
    // The exclusive open and close: refused while another program holds the
    // file open.  The file itself is never written.
    std::int32_t lastError = 0;
    try {
        if (hostApp().fileHeldOpen(path)) lastError = err::PermissionDenied;
    } catch (const HostError& e) {
        lastError = e.number() != 0 ? e.number() : err::PathFileAccess;
    }
    return lastError != 0;
}

bool ChkDXFFilOpe(std::string& memberName) {
    // The folder the drawing goes to: the workbook's, or for a workbook
    // never saved the host's default folder.
    std::string folder = engine::programWorkbook().path();
    if (folder.empty()) folder = hostApp().defaultFilePath();
    if (folder.empty()) return false;
    // The very file the drawing export writes (one function names both), so
    // a designation such as "..\..\x" or "CON" can never name a file
    // outside the folder.
    const std::string fileName = DrawingFileName(memberName);
    const std::string fullPath = DrawingFilePath(folder, memberName);
    if (!IsFileLocked(fullPath)) return false;

    gMessageText = Variant(fileName + " is currently open." + NewLine() + "Close it and rerun the software.");
    // The style is passed as the variable itself: the message service sets
    // the styles before its box, so it is 16 even on a first message.
    MsgBoxApp(gMessageText, gMessageCritical, gErrorFlag);
    HideShowForm(0, kMaterialsPage);
    return true;
}

}  // namespace kb::shell
