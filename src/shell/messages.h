// The message service: every message box of the program goes through these
// procedures.  They show the host's box with the one title and a style code,
// keep the pressed button in gMessageAnswer and then act on it: clear the
// caller's flag, put the focus on a page's Next button, bring the focus back
// to a faulty field one second later (through the host's timer), go to a
// worksheet or move on to another page.
//
// The state lives in the public variables of shell/publics.h (title, the
// eight styles, text, answer, gErrorFlag, the refocus slot).  Every procedure
// here continues past failing host calls and reports nothing of its own.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/convert.h"
#include "core/value.h"
#include "host/host.h"

namespace kb {

// The line break of composed message texts: carriage return and line feed.
// NewLine() is the same constant (core/convert.h).
inline const std::string& CrLf() { return NewLine(); }

}  // namespace kb

namespace kb::shell {

constexpr const char* kMessageTitle = "Quorvane Technologies";
// The procedure the refocus timer runs: the exported entry of that name.
constexpr const char* kRefocusProcedure = "RefocusAnyControl";
constexpr const char* kCloseBoxMessage = "Use the workbook close button to exit, not this control.";

// The eight style codes, in the order InitMsg stores them.
constexpr std::int16_t kStyleInformation = 64;
constexpr std::int16_t kStyleWarning = 48;
constexpr std::int16_t kStyleCritical = 16;
constexpr std::int16_t kStyleInformationOkCancel = 65;
constexpr std::int16_t kStyleWarningOkCancel = 49;
constexpr std::int16_t kStyleCriticalOkCancel = 17;
constexpr std::int16_t kStyleQuestionYesNoCancel = 35;
constexpr std::int16_t kStyleQuestionYesNo = 36;

// The lines of a composed message text joined by CR LF, none after the
// last.
std::string JoinLines(std::initializer_list<std::string> lines);

// Sets the title and the eight styles; may run any number of times.
void InitMsg();
// The message-settings entry of every page: screen updating off (a host
// that refuses ends it there), then, past failures, InitMsg.
void WinSetMsg();

// prompt: the message text (callers pass gMessageText); buttons: a style
// code, as a number or a numeric text.

// Message; an OK answer sets flag to 0.  DisplayMsg is the same.
void MsgBoxApp(const Variant& prompt, const Variant& buttons, std::int16_t& flag);
void DisplayMsg(const Variant& prompt, const Variant& buttons, std::int16_t& flag);
// Message only.
void MsgBoxPlain(const Variant& prompt, const Variant& buttons);
// Message; an OK answer puts the focus on the page's "cmdNex".  page is an
// input page or the "Support Reactions" worksheet.  MsgAndFocusNext2 is the
// same.
void MsgAndFocusNext(Object* page, const Variant& prompt, const Variant& buttons);
void MsgAndFocusNext2(Object* page, const Variant& prompt, const Variant& buttons);
// Message; the control's container becomes the refocus target whatever the
// answer; an OK answer also remembers the control's name and asks the host
// to run RefocusAnyControl one second later.
void MsgAndRefocus(const Variant& prompt, const Variant& buttons, host::Control* control);
// The timer's procedure: focuses the remembered control, but only while the
// page (or sheet) that holds it is still loaded; otherwise nothing.
// RefocusAnyControl2 is the same.
void RefocusAnyControl();
void RefocusAnyControl2();
// Message; an OK answer activates the worksheet of the program's workbook
// and selects cell A2 of its active sheet.
void MsgAndGoToSheet(const std::string& sheetName, const Variant& prompt, const Variant& buttons);
// Question; OK shows formB when state is 0, else formA; any other answer
// shows formA and sets state to 3.  Only the main sheet stays visible.
void MsgAndNextForm(const Variant& prompt, const Variant& buttons, std::int16_t& state, const std::string& formA,
                    const std::string& formB);
// As MsgAndNextForm; when not answered OK it first unticks the materials
// page's drawing options ("chkCADDra", "chkCADBBS") and disables "chkCADBBS".
void MsgAndCADNextForm(const Variant& prompt, const Variant& buttons, std::int16_t& state,
                       const std::string& formA, const std::string& formB);
// The starter-bar question: gErrorFlag 0, the box; Yes shows the materials
// page and focuses its "btn", No shows it and focuses "cmdDef", Cancel
// changes nothing; gErrorFlag ends at 1 in every case.  control is not used.
void MsgAndBackToMat(Object* page, Object* control, const Variant& prompt, const Variant& buttons);
// The close-query of an input page: the user's close box (CloseMode 0) is
// refused with a message (cancel = True); other close modes pass.
void DisableCloseMsg(std::int16_t& cancel, std::int16_t closeMode);
// Called by the workbook close: cancels every refocus the host still has
// pending.
void CancelOnTime();

}  // namespace kb::shell
