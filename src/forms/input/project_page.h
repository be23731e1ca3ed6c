// The project-information page fmProInf: the first stop of the wizard.
// The user types the project details that the output sheets print, up to
// three revision rows and picks the logo picture; Skip goes on without any
// of it.  Each procedure works on the page instance it is given.
//
// Revision rows n = 1..3: the tick chkYesNo<n> (caption "Y"/"N") and five
// fields txtRevNum<n>, txtPreBy<n>, txtPreDat<n>, txtCheBy<n>, txtCheDat<n>.
// The row handlers keep: a row's box enabled only while the row before it
// is ticked; an unticked row's fields empty and disabled and every later
// row unticked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/host.h"

namespace kb::forms::input {

// The nine project text boxes, in the page's saved order.
constexpr std::array<const char*, 9> kProjectTexts = {"txtCliNam", "txtProNum", "txtDocNum",
                                                      "txtProTit", "txtStrNam", "txtStrTyp",
                                                      "txtStrMem", "txtLocGri", "txtMemDes"};
// The five fields of a revision row, without the row number.
constexpr std::array<const char*, 5> kRevisionFields = {"txtRevNum", "txtPreBy", "txtPreDat", "txtCheBy",
                                                        "txtCheDat"};
// "chkYesNo<row>", "txtRevNum<row>", ...
std::string RevisionControl(const char* stem, int row);

// The logo picker's dialog.
constexpr const char* kLogoFilterDescription = "Images";
constexpr const char* kLogoFilterPattern = "*.gif; *.jpg; *.jpeg; *.png";
constexpr std::int32_t kLargeIconsView = 6;

// Skip ticked: every text box of the page emptied (ticks untouched).
void ProInf_chkSki_Click(host::UserForm& page);
// The on/off handler of revision row 1, 2 or 3.
void ProInf_chkYesNo_Click(host::UserForm& page, int row);
// The logo picker: a confirmed file becomes gLogoPath (the file is not
// opened); a cancel keeps it.  A failing host call ends it silently.
void ProInf_cmdBroLog_Click(host::UserForm& page);
// Clear: every text box emptied, gLogoPath and the saved path ("FormData"
// CV1) emptied; ticks untouched.
void ProInf_cmdCle_Click(host::UserForm& page);
void ProInf_cmdHel_Click(host::UserForm& page);
// Next: with Skip ticked the design-code page at once; otherwise InpVal,
// then ChkAnyInp, which shows the design-code page itself.
void ProInf_cmdNex_Click(host::UserForm& page);

// The member-designation rule on an already trimmed designation: empty, or
// first and last character an ASCII letter or digit and none of
// \ / : * ? " < > | anywhere.
bool IsAcceptedMemberDesignation(const std::string& trimmed);

// The designation rule, then the revision table; the first failure gives its
// message (gErrorFlag 1).
void ProInf_InpVal(host::UserForm& page);
// Nothing entered at all (Skip and row 1 unticked, every project box and
// row 1's fields exactly empty): the message; otherwise the design-code page.
void ProInf_ChkAnyInp(host::UserForm& page);

// ---- the defaults on "ProInf_Default" --------------------------------------------------
constexpr const char* kProjectDefaultsSheet = "ProInf_Default";
constexpr std::int32_t kUserDefaultsColumn = 1;
constexpr std::int32_t kFactoryDefaultsColumn = 2;

// Loads the user defaults (column A), saves the page's properties as the
// user defaults, loads the factory defaults (column B).  Without the sheet
// nothing is done.
void ProInf_cmdDef_Click(host::UserForm& page);
void ProInf_cmdDefSav_Click(host::UserForm& page);
void ProInf_cmdRes_Click(host::UserForm& page);

}  // namespace kb::forms::input
