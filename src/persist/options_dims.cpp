// The design-options page (column E) and the dimensions page (column F).
#include "persist/columns.h"

namespace kb::persist {

void copyDesOpt(Direction d) {
    ColumnCopy c(procName(d, "DataSaveDesOpt", "DataLoadDesOpt"), d, 'E');
    c.takePage("fmDesOpt");
    c.takeSheet();
    std::int32_t row = 1;
    for (const char* name : {"chkFx", "chkFy", "chkFz", "chkMx", "chkMy", "chkMz", "chkAllStrInc", "chkFouSid",
                             "txtRoVPedSiz", "txtRoVTieSpa"})
        c.cell(row++, name);
    // The pedestal list before the two growth options: its Change handler
    // selects economical growth, and the saved choice must have the last
    // word, a saved uniform growth included.
    c.cell(13, "cmbPedNum", Prop::Text);
    c.cell(11, "optUniform");
    c.cell(12, "optEconomical");
    c.cell(14, "optCroTieNo");
    c.cell(15, "optCroTieYes");
}

// Each tie-beam and wall check box comes before its boxes: the boxes its
// Click handler empties are filled again afterwards.  The after-update
// checks of the minimum dimensions belong to the user's edits and do not run.
void copyDimInp(Direction d) {
    ColumnCopy c(procName(d, "DataSaveDimInp", "DataLoadDimInp"), d, 'F');
    c.takePage("fmDimInp");
    c.takeSheet();
    c.cell(1, "txtDimMinLXO", Prop::Text);
    c.cell(2, "txtDimMinLZO", Prop::Text);
    c.cell(3, "txtAxiMinPla", Prop::Text);
    c.cell(4, "txtAxiMajPla", Prop::Text);
    std::int32_t row = 5;
    for (const char* name : {"txtPedLen", "txtAxiVerSec", "txtAxiMajSec", "txtAxiMinDir"}) c.cell(row++, name);
    for (const std::string axis : {"LX", "LZ"}) {
        if (axis == "LZ") c.cell(row++, "txtAxiMajDir");  // between the two groups
        for (const std::string& name :
             {"chkBea" + axis + "O", "txtBeaLen" + axis, "txtBeaWid" + axis, "txtBeaDep" + axis, "chkWall" + axis + "O",
              "txtWallLen" + axis, "txtWallThi" + axis, "txtWallHei" + axis, "cmbTopNum" + axis, "cmbTopDia" + axis,
              "cmbBotNum" + axis, "cmbBotDia" + axis})
            c.cell(row++, name);
    }
}

}  // namespace kb::persist
