// Entries of the message service, page navigation and sheet visibility, the
// design-code and orientation readers, and the deletion of output sheets.
// Arguments arrive by reference: those a procedure changes are written back.
#include <string>

#include "core/convert.h"
#include "core/error.h"
#include "exports/entry.h"
#include "host/host.h"
#include "shell/delete_out_sheets.h"
#include "shell/codes.h"
#include "shell/messages.h"
#include "shell/navigation.h"

namespace kb::exports {

namespace {

// An object argument: an object reference (Nothing included).
Object* objectArg(const Variant& v) {
    // Only the kind of value is checked here, so a number, string or Empty raises TypeMismatch,
    // while an object Variant holding Nothing passes and yields nullptr.
    if (!v.isObject()) raise(err::TypeMismatch);
    return v.objectValue();
}

// The callee receives either nullptr for Nothing or an object of class T; an object of any other
// class raises TypeMismatch instead of reaching it.
template <class T>
T* objectArgAs(const Variant& v) {
    Object* o = objectArg(v);
    // Nothing returns before the cast, so a null reference never raises a type error.
    if (o == nullptr) return nullptr;
    auto* t = dynamic_cast<T*>(o);
    if (t == nullptr) raise(err::TypeMismatch);
    return t;
}


// ---- message service ----------------------------------------------------------
void initMsg(Args&) { shell::InitMsg(); }

// The flag is an in/out argument. It is converted to a 16-bit integer and passed by reference,
// then stored back into a[2] so the caller sees the value the shell left in it.
void msgBoxApp(Args& a) {
    std::int16_t flag = CInt(a[2]);
    shell::MsgBoxApp(a[0], a[1], flag);
    a[2] = Variant(flag);
}

// Same write-back of the flag in a[2] as in msgBoxApp.
void displayMsg(Args& a) {
    std::int16_t flag = CInt(a[2]);
    shell::DisplayMsg(a[0], a[1], flag);
    a[2] = Variant(flag);
}

void msgBoxPlain(Args& a) { shell::MsgBoxPlain(a[0], a[1]); }

// A non-object a[0] raises here, but Nothing reaches the shell as nullptr.
void msgAndFocusNext(Args& a) { shell::MsgAndFocusNext(objectArg(a[0]), a[1], a[2]); }

void msgAndFocusNext2(Args& a) { shell::MsgAndFocusNext2(objectArg(a[0]), a[1], a[2]); }

// a[2] must be a host::Control or Nothing; the first two arguments go through unconverted.
void msgAndRefocus(Args& a) { shell::MsgAndRefocus(a[0], a[1], objectArgAs<host::Control>(a[2])); }

void refocusAnyControl(Args&) { shell::RefocusAnyControl(); }

void refocusAnyControl2(Args&) { shell::RefocusAnyControl2(); }

// Only the sheet name is converted to a string; the message arguments stay Variants.
void msgAndGoToSheet(Args& a) { shell::MsgAndGoToSheet(CStr(a[0]), a[1], a[2]); }

void msgAndNextForm(Args& a) {
    // The state in a[2] is read before the call and written back after it. a[3] and a[4] are only
    // read, as strings.
    std::int16_t state = CInt(a[2]);
    shell::MsgAndNextForm(a[0], a[1], state, CStr(a[3]), CStr(a[4]));
    a[2] = Variant(state);
}

void msgAndCADNextForm(Args& a) {
    std::int16_t state = CInt(a[2]);
    shell::MsgAndCADNextForm(a[0], a[1], state, CStr(a[3]), CStr(a[4]));
    a[2] = Variant(state);
}

// The control argument is not used: whatever it holds is accepted.
void msgAndBackToMat(Args& a) {
    // Unlike a[0], the control never raises. Any non-object value becomes nullptr.
    Object* control = a[1].isObject() ? a[1].objectValue() : nullptr;
    shell::MsgAndBackToMat(objectArg(a[0]), control, a[2], a[3]);
}

void disableCloseMsg(Args& a) {
    // Cancel in a[0] comes back in place, while the close mode in a[1] is only read. This is the
    // same call pageQueryClose makes, with the arguments one position earlier.
    std::int16_t cancel = CInt(a[0]);
    shell::DisableCloseMsg(cancel, CInt(a[1]));
    a[0] = Variant(cancel);
}

void cancelOnTime(Args&) { shell::CancelOnTime(); }

// ---- navigation and sheet visibility -------------------------------------------
void hideShowForm(Args& a) { shell::HideShowForm(CInt(a[0]), CStr(a[1])); }

void goToSheet(Args& a) { shell::GoToSheet(CStr(a[0])); }

void hideAllForms(Args&) { shell::HideAllForms(); }

void showOnlyMainSheet(Args&) { shell::ShowOnlyMainSheet(); }

void setOutSheVis(Args&) { shell::SetOutSheVis(); }

void loadAllForms(Args&) { shell::LoadAllForms(); }

Variant getLoadedForm(Args& a) {
    host::UserForm* page = shell::GetLoadedForm(CStr(a[0]));
    // The form pointer is upcast to Object so that the object-holding Variant is built.
    return Variant(static_cast<Object*>(page));
}

Variant isMatLoaded(Args&) { return yesNo(shell::IsMatLoaded()); }

Variant loadedFormCount(Args&) { return yesNo(shell::LoadedFormCount()); }

Variant anyFormVisible(Args&) { return yesNo(shell::AnyFormVisible()); }

void showModeless(Args& a) { shell::ShowModeless(objectArgAs<host::UserForm>(a[0])); }

void reshowMat(Args&) { shell::ReshowMat(); }

// When the first argument is absent, an empty Variant is passed rather than reading past the
// arguments.
void showMatIfNone(Args& a) { shell::ShowMatIfNone(a.has(0) ? a[0] : Variant()); }

// [sheet, Target]; the Target is not used.
void mainSheetSelectionChange(Args& a) {
    // a.has(1) covers a call carrying only the sheet. A missing or non-object Target gives
    // nullptr, and since dynamic_cast of an object that is not a Range also yields nullptr, the
    // shell may receive nullptr in every one of these cases.
    Object* target = a.has(1) && a[1].isObject() ? a[1].objectValue() : nullptr;
    shell::MainSheetSelectionChange(dynamic_cast<host::Range*>(target));
}

// [workbook, Sh]
void workbookSheetActivate(Args& a) { shell::Workbook_SheetActivate(objectArgAs<host::Sheet>(a[1])); }

// ---- design code, orientation, axis labels -------------------------------------
void getDesCod(Args& a) {
    // The design code is in/out: a[0] is read, passed by reference and replaced by the value
    // GetDesCod leaves.
    std::int16_t code = CInt(a[0]);
    shell::GetDesCod(code);
    a[0] = Variant(code);
}

void getColOri(Args& a) {
    std::int16_t orientation = CInt(a[0]);
    shell::GetColOri(orientation);
    a[0] = Variant(orientation);
}

// Both labels are in/out strings, written back to a[0] and a[1] after SetAxiLab returns.
void setAxiLab(Args& a) {
    std::string minorLabel = CStr(a[0]);
    std::string majorLabel = CStr(a[1]);
    shell::SetAxiLab(minorLabel, majorLabel);
    a[0] = Variant(minorLabel);
    a[1] = Variant(majorLabel);
}

// ---- output sheets ---------------------------------------------------------------
void deleteOutSheets(Args&) { outputs::DeleteOutSheets(); }

}  // namespace

}  // namespace kb::exports

// Each exported name is bound to its entry. KB_FUNC marks the four entries that return a Variant
// and KB_PROC marks the void ones, so a new entry must use the macro that matches its return type.
KB_PROC(InitMsg, kb::exports::initMsg)
KB_PROC(MsgBoxApp, kb::exports::msgBoxApp)
KB_PROC(DisplayMsg, kb::exports::displayMsg)
KB_PROC(MsgBoxPlain, kb::exports::msgBoxPlain)
KB_PROC(MsgAndFocusNext, kb::exports::msgAndFocusNext)
KB_PROC(MsgAndFocusNext2, kb::exports::msgAndFocusNext2)
KB_PROC(MsgAndRefocus, kb::exports::msgAndRefocus)
KB_PROC(RefocusAnyControl, kb::exports::refocusAnyControl)
KB_PROC(RefocusAnyControl2, kb::exports::refocusAnyControl2)
KB_PROC(MsgAndGoToSheet, kb::exports::msgAndGoToSheet)
KB_PROC(MsgAndNextForm, kb::exports::msgAndNextForm)
KB_PROC(MsgAndCADNextForm, kb::exports::msgAndCADNextForm)
KB_PROC(MsgAndBackToMat, kb::exports::msgAndBackToMat)
KB_PROC(DisableCloseMsg, kb::exports::disableCloseMsg)
KB_PROC(CancelOnTime, kb::exports::cancelOnTime)
KB_PROC(HideShowForm, kb::exports::hideShowForm)
KB_PROC(GoToSheet, kb::exports::goToSheet)
KB_PROC(HideAllForms, kb::exports::hideAllForms)
KB_PROC(ShowOnlyMainSheet, kb::exports::showOnlyMainSheet)
KB_PROC(SetOutSheVis, kb::exports::setOutSheVis)
KB_PROC(LoadAllForms, kb::exports::loadAllForms)
KB_FUNC(GetLoadedForm, kb::exports::getLoadedForm)
KB_FUNC(IsMatLoaded, kb::exports::isMatLoaded)
KB_FUNC(LoadedFormCount, kb::exports::loadedFormCount)
KB_FUNC(AnyFormVisible, kb::exports::anyFormVisible)
KB_PROC(ShowModeless, kb::exports::showModeless)
KB_PROC(ReshowMat, kb::exports::reshowMat)
KB_PROC(ShowMatIfNone, kb::exports::showMatIfNone)
KB_PROC(ZizOduvuver_Worksheet_SelectionChange, kb::exports::mainSheetSelectionChange)
KB_PROC(Workbook_SheetActivate, kb::exports::workbookSheetActivate)
KB_PROC(GetDesCod, kb::exports::getDesCod)
KB_PROC(GetColOri, kb::exports::getColOri)
KB_PROC(SetAxiLab, kb::exports::setAxiLab)
KB_PROC(DeleteOutSheets, kb::exports::deleteOutSheets)
