// Entries of the reaction table's services, the unit and joint-list
// functions, and the events of the "Support Reactions" sheet (code name
// SupportReactionsSheet; args[0] of an event is the sheet).  Arguments
// arrive by reference: the counts a procedure writes are written back.
#include <string>

#include "core/convert.h"
#include "core/error.h"
#include "exports/entry.h"
#include "host/host.h"
#include "reactions/case_numbers.h"
#include "reactions/joint_list.h"
#include "reactions/numbers.h"
#include "reactions/support_reactions_page.h"
#include "shell/reaction_units.h"
#include "shell/reaction_sheet.h"

namespace kb::exports {

namespace {


// The sheet an event was raised for; nullptr when args[0] is no sheet.
host::Sheet* moduleSheet(Args& a) {
    if (!a.has(0) || !a[0].isObject()) return nullptr;
    return dynamic_cast<host::Sheet*>(a[0].objectValue());
}

// ---- units, joint lists, numbers -----------------------------------------------
Variant forceToKN(Args& a) { return Variant(reactions::ForceToKN(CDbl(a[0]), CStr(a[1]))); }
Variant momentToKNm(Args& a) { return Variant(reactions::MomentToKNm(CDbl(a[0]), CStr(a[1]))); }
Variant isForceUnit(Args& a) { return yesNo(reactions::IsForceUnit(CStr(a[0]))); }
Variant isMomentUnit(Args& a) { return yesNo(reactions::IsMomentUnit(CStr(a[0]))); }
// The joint set comes back as its list of ranges ("1-5,8"; "" for every
// joint): the workbook holds no object of the engine.
Variant parseJointList(Args& a) { return Variant(reactions::ParseJointList(CStr(a[0])).text()); }
Variant parseNumber(Args& a) { return Variant(reactions::ParseNumber(CStr(a[0]))); }
// A value passed through an entry is never an array.
Variant safeUBound(Args&) { return Variant(std::int32_t{-1}); }

// ---- reaction sheet services -------------------------------------------------------
void getSupReaCou(Args& a) {
    std::int16_t joints = 0, combinations = 0;
    shell::GetSupReaCou(joints, combinations);
    a[0] = Variant(joints);
    a[1] = Variant(combinations);
}
void clrSupRea(Args&) { shell::ClrSupRea(); }
void clrSupReaFmt(Args& a) {
    std::int16_t joints = CInt(a[0]), combinations = CInt(a[1]);
    shell::ClrSupReaFmt(joints, combinations);
}
void shoMinMaxSupRea(Args& a) {
    std::int16_t joints = CInt(a[0]), combinations = CInt(a[1]);
    shell::ShoMinMaxSupRea(joints, combinations);
}
void disSupReaImp(Args&) { shell::DisSupReaImp(); }
void enaSupReaImp(Args&) { shell::EnaSupReaImp(); }
void fillUnitCombos(Args&) { shell::FillUnitCombos(); }
void trimCaseNumbers(Args&) { reactions::TrimCaseNumbers(); }

// ---- the sheet's events and public procedures ------------------------------------
void worksheetActivate(Args&) { reactions::Worksheet_Activate(); }
void chkSupReaFroStaClick(Args& a) { reactions::chkSupReaFroSta_Click(moduleSheet(a)); }
void optSTAADClick(Args&) { reactions::optSTAAD_Click(); }
void optETABSClick(Args&) { reactions::optETABS_Click(); }
void cmdFilePathClick(Args&) { reactions::cmdFilePath_Click(); }
// [sheet, Button, Shift, X, Y]; the procedure ignores the four.
void txtFilePathMouseDown(Args& a) {
    auto arg = [&a](std::int32_t i) { return a.has(i) ? a[i] : Variant(); };
    reactions::txtFilePath_MouseDown(CInt(arg(1)), CInt(arg(2)), CSng(arg(3)), CSng(arg(4)));
}
void cmdUpdSupReaClick(Args&) { reactions::cmdUpdSupRea_Click(); }
void chkShoMaxClick(Args& a) { reactions::chkShoMax_Click(moduleSheet(a)); }
void cmdCleClick(Args& a) { reactions::cmdCle_Click(moduleSheet(a)); }
void cmdHelClick(Args&) { reactions::cmdHel_Click(); }
void cmdPreClick(Args&) { reactions::cmdPre_Click(); }
void cmdNexClick(Args& a) { reactions::cmdNex_Click(moduleSheet(a)); }
void inpVal(Args&) { reactions::InpVal(); }
void browseSTAADFile(Args&) { reactions::BrowseSTAADFile(); }
void browseETABSFile(Args&) { reactions::BrowseETABSFile(); }

}  // namespace

}  // namespace kb::exports

KB_FUNC(ForceToKN, kb::exports::forceToKN)
KB_FUNC(MomentToKNm, kb::exports::momentToKNm)
KB_FUNC(IsForceUnit, kb::exports::isForceUnit)
KB_FUNC(IsMomentUnit, kb::exports::isMomentUnit)
KB_FUNC(ParseJointList, kb::exports::parseJointList)
KB_FUNC(ParseNumber, kb::exports::parseNumber)
KB_FUNC(SafeUBound, kb::exports::safeUBound)
KB_PROC(GetSupReaCou, kb::exports::getSupReaCou)
KB_PROC(ClrSupRea, kb::exports::clrSupRea)
KB_PROC(ClrSupReaFmt, kb::exports::clrSupReaFmt)
KB_PROC(ShoMinMaxSupRea, kb::exports::shoMinMaxSupRea)
KB_PROC(DisSupReaImp, kb::exports::disSupReaImp)
KB_PROC(EnaSupReaImp, kb::exports::enaSupReaImp)
KB_PROC(FillUnitCombos, kb::exports::fillUnitCombos)
KB_PROC(TrimCaseNumbers, kb::exports::trimCaseNumbers)
KB_PROC(SupportReactionsSheet_Worksheet_Activate, kb::exports::worksheetActivate)
KB_PROC(SupportReactionsSheet_chkSupReaFroSta_Click, kb::exports::chkSupReaFroStaClick)
KB_PROC(SupportReactionsSheet_optSTAAD_Click, kb::exports::optSTAADClick)
KB_PROC(SupportReactionsSheet_optETABS_Click, kb::exports::optETABSClick)
KB_PROC(SupportReactionsSheet_cmdFilePath_Click, kb::exports::cmdFilePathClick)
KB_PROC(SupportReactionsSheet_txtFilePath_MouseDown, kb::exports::txtFilePathMouseDown)
KB_PROC(SupportReactionsSheet_cmdUpdSupRea_Click, kb::exports::cmdUpdSupReaClick)
KB_PROC(SupportReactionsSheet_chkShoMax_Click, kb::exports::chkShoMaxClick)
KB_PROC(SupportReactionsSheet_cmdCle_Click, kb::exports::cmdCleClick)
KB_PROC(SupportReactionsSheet_cmdHel_Click, kb::exports::cmdHelClick)
KB_PROC(SupportReactionsSheet_cmdPre_Click, kb::exports::cmdPreClick)
KB_PROC(SupportReactionsSheet_cmdNex_Click, kb::exports::cmdNexClick)
KB_PROC(SupportReactionsSheet_InpVal, kb::exports::inpVal)
KB_PROC(BrowseSTAADFile, kb::exports::browseSTAADFile)
KB_PROC(BrowseETABSFile, kb::exports::browseETABSFile)
