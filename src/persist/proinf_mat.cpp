// The project-information page (column A) and the materials page (column G).
// Loading ticks check boxes whose Click handlers change later controls of
// the page; each of them comes before every stored property its handler
// touches, so the stored values win.
#include "persist/columns.h"

namespace kb::persist {

void copyProInf(Direction d) {
    ColumnCopy c(procName(d, "DataSaveProInf", "DataLoadProInf"), d, 'A');
    c.takePage("fmProInf");
    c.takeSheet();
    c.cell(1, "chkSki");
    std::int32_t row = 2;
    for (const char* name : {"txtCliNam", "txtProNum", "txtDocNum", "txtProTit", "txtStrNam", "txtStrTyp",
                             "txtStrMem", "txtLocGri", "txtMemDes"})
        c.cell(row++, name, Prop::Text);
    // Three revision rows of eleven cells: the tick, the five texts, then
    // the five boxes' enabled states.
    static const char* const kFields[] = {"txtRevNum", "txtPreBy", "txtPreDat", "txtCheBy", "txtCheDat"};
    for (std::int32_t n = 1; n <= 3; ++n) {
        c.cell(row++, "chkYesNo", n);
        for (const char* f : kFields) c.cell(row++, f, n, Prop::Text);
        for (const char* f : kFields) c.cell(row++, f, n, Prop::Enabled);
    }
}

void copyMat(Direction d) {
    ColumnCopy c(procName(d, "DataSaveMat", "DataLoadMat"), d, 'G');
    c.takePage("fmMat");
    c.takeSheet();
    c.cell(1, "cmbLis", Prop::Text);
    std::int32_t row = 2;
    for (const char* name : {"cmbFy", "cmbMinDia", "txtSpaMin", "txtSpaMax", "cmbTieFy", "cmbTieMinDia",
                             "txtTieSpaMin", "txtTieSpaMax", "txtWallDen", "cmbFcu", "txtCover", "txtRatCon",
                             "txtRatSte", "txtRatFor", "optProBOQ", "optSkiBOQ", "txtFooThi", "cmbFooBarDia",
                             "txtFooBarCov", "chkFooStaBar", "chkCADDra", "chkPdf", "chkUpdPro", "chkCADBBS"})
        c.cell(row++, name);
    c.cell(26, "chkCADBBS", Prop::Enabled);
    c.cell(27, "cmbPedTyp");
}

}  // namespace kb::persist
