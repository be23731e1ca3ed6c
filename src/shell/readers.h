// Shared readers and checks: the materials page's page list, one row of the
// layer page, and the check that the drawing file a design run would write
// is not held open by another program.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/host.h"

namespace kb::shell {

// The items of the materials page's page list, in order.
extern const std::array<const char*, 7> kInputPageList;

// Empties the page list "cmbLis" of fmMat and fills it with the seven items.
// Continues past failing host calls.
void CmbLisFill();

// Reads layer row i of fmLaySet into the four targets: the name box
// "txtLayNam<i>", the colour box "cmbLayColCod<i>" (a whole number), the
// linetype box "cmbLayLinTyp<i>" and the lineweight box "cmbLayLinWei<i>".
// Continues past failing host calls: a missing control, or a colour text
// that is not a whole number, leaves that target as it was.  Leaves the
// last controls found in gTextBox and gControl.
void GetLaySet(std::int16_t& i, std::string& name, std::int16_t& colour, std::string& lineType,
               std::string& lineWeight);

// True when a plain file exists at path and another program holds it open
// (the exclusive-open test, answered by the host).  Never fails.
bool IsFileLocked(const std::string& path);

// True when the drawing file is held open: the user has been told (critical
// box, gErrorFlag back to 0) and the materials page is shown.  The file is
// looked for where the drawing export writes it: in the workbook's folder,
// or for a workbook never saved in the host's default folder (false without
// looking when there is none).  No error handling of its own.
bool ChkDXFFilOpe(std::string& memberName);

}  // namespace kb::shell
