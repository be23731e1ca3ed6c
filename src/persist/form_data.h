// The form state store: every input page's controls kept in the cells of the
// program workbook's worksheet "FormData", one column per page, one cell per
// control property.  The close handling saves, the open handling loads (when
// the user continues with the data last saved).
//
//   A fmProInf (A1-A43)   B fmDesCod (B1-B5)   C fmAxe (C1-C6)
//   D the effective-length page of the code in B1-B5: US D1-D28, BS D1-D72,
//     EU D1-D32, IS and IE D1-D18
//   E fmDesOpt (E1-E15)   F fmDimInp (F1-F33)  G fmMat (G1-G27)
//   H fmLaySet (H1-H28)   I fmTexSet (I1-I8)   J fmDimSet (J1-J77)
//
// Cell CV1 (the logo path) is never touched.  Every procedure continues past
// failing host calls: a missing sheet, page or control skips the steps that
// need it, and nothing is reported.
#pragma once

namespace kb::persist {

// The drivers: the columns A to J, in that order (B before D, whose page the
// code in B1-B5 chooses).  Screen updating is left off.
void DataSaveAll();
void DataLoadAll();

// One column each.
void DataSaveProInf();  // A
void DataSaveDesCod();  // B
void DataSaveAxe();     // C
void DataSaveEffLen();  // D
void DataSaveDesOpt();  // E
void DataSaveDimInp();  // F
void DataSaveMat();     // G
void DataSaveLaySet();  // H
void DataSaveTexSet();  // I
void DataSaveDimSet();  // J

void DataLoadProInf();
void DataLoadDesCod();
void DataLoadAxe();
void DataLoadEffLen();
void DataLoadDesOpt();
void DataLoadDimInp();
void DataLoadMat();
void DataLoadLaySet();
void DataLoadTexSet();
void DataLoadDimSet();

}  // namespace kb::persist
