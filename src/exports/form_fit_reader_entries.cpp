// Entries of the form fitting and of the shared readers and checks.
#include "core/convert.h"
#include "core/error.h"
#include "engine/engine.h"
#include "exports/entry.h"
#include "shell/form_fit.h"
#include "shell/readers.h"

namespace kb::exports {

namespace {


// FitFormToScreen(form, heightLimit, widthLimit): the limits are by
// reference and come back unchanged.
void fitFormToScreen(Args& a) {
    Object* o = a[0].isObject() ? a[0].objectValue() : nullptr;
    auto* form = dynamic_cast<host::UserForm*>(o);
    if (form == nullptr) raise(err::ObjectRequired);
    const std::int32_t heightLimit = CLng(a[1]);
    const std::int32_t widthLimit = CLng(a[2]);
    shell::FitFormToScreen(engine::hostApp(), *form, heightLimit, widthLimit);
}

Variant pointsPerPixelX(Args& a) { return Variant(shell::PointsPerPixelX(engine::hostApp(), CLng(a[0]))); }
Variant pointsPerPixelY(Args& a) { return Variant(shell::PointsPerPixelY(engine::hostApp(), CLng(a[0]))); }

void cmbLisFill(Args&) { shell::CmbLisFill(); }

// GetLaySet(i, name, colour, lineType, lineWeight), all by reference.
void getLaySet(Args& a) {
    std::int16_t i = CInt(a[0]);
    std::string name = CStr(a[1]);
    std::int16_t colour = CInt(a[2]);
    std::string lineType = CStr(a[3]);
    std::string lineWeight = CStr(a[4]);
    shell::GetLaySet(i, name, colour, lineType, lineWeight);
    a[0] = Variant(i);
    a[1] = Variant(name);
    a[2] = Variant(colour);
    a[3] = Variant(lineType);
    a[4] = Variant(lineWeight);
}

// ChkDXFFilOpe(memberName by reference) -> True (-1) / False (0).
Variant chkDXFFilOpe(Args& a) {
    std::string memberName = CStr(a[0]);
    const bool held = shell::ChkDXFFilOpe(memberName);
    a[0] = Variant(memberName);
    return yesNo(held);
}

// IsFileLocked(path by reference) -> True (-1) / False (0).
Variant isFileLocked(Args& a) {
    const std::string path = CStr(a[0]);
    return yesNo(shell::IsFileLocked(path));
}

}  // namespace

}  // namespace kb::exports

KB_PROC(FitFormToScreen, kb::exports::fitFormToScreen)
KB_FUNC(PointsPerPixelX, kb::exports::pointsPerPixelX)
KB_FUNC(PointsPerPixelY, kb::exports::pointsPerPixelY)
KB_PROC(CmbLisFill, kb::exports::cmbLisFill)
KB_PROC(GetLaySet, kb::exports::getLaySet)
KB_FUNC(ChkDXFFilOpe, kb::exports::chkDXFFilOpe)
KB_FUNC(IsFileLocked, kb::exports::isFileLocked)
