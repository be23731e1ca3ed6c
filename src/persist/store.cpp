// The drivers, the public procedures, and the columns of the design code (B)
// and the column orientation (C).
#include "persist/columns.h"
#include "persist/form_data.h"

namespace kb::persist {

namespace {

// Its own Resume only turns screen updating off; each copy function below builds a separate
// ColumnCopy with its own procedure name.
void runAll(const char* procedure, Direction d) {
    Resume r(procedure);
    screenUpdatingOff(r);
    // Each column skips its own failing steps; none stops the next.
    copyProInf(d);
    copyDesCod(d);
    copyAxe(d);
    copyEffLen(d);  // after B: its page follows the code saved there
    copyDesOpt(d);
    copyDimInp(d);
    copyMat(d);
    copyLaySet(d);
    copyTexSet(d);
    copyDimSet(d);
}

}  // namespace

// One option button per design code in B1 to B5; copyEffLen tests these same cells in this order,
// so their rows must not move.
void copyDesCod(Direction d) {
    ColumnCopy c(procName(d, "DataSaveDesCod", "DataLoadDesCod"), d, 'B');
    c.takePage("fmDesCod");
    c.takeSheet();
    c.cell(1, "optDesCodUS");
    c.cell(2, "optDesCodBS");
    c.cell(3, "optDesCodEU");
    c.cell(4, "optDesCodIS");
    c.cell(5, "optDesCodIE");
}

void copyAxe(Direction d) {
    ColumnCopy c(procName(d, "DataSaveAxe", "DataLoadAxe"), d, 'C');
    c.takePage("fmAxe");
    c.takeSheet();
    // Button number and row coincide: optAxe1 to optAxe6 go to C1 to C6.
    for (std::int32_t i = 1; i <= 6; ++i) c.cell(i, "optAxe", i);
}

// Both drivers and the single-column procedures share the same copy functions, so a change to a
// column's row layout reaches all of them.
void DataSaveAll() { runAll("DataSaveAll", Direction::Save); }
void DataLoadAll() { runAll("DataLoadAll", Direction::Load); }

// A column saved alone is still read by the full load, so its layout must match what copyXxx
// writes in either direction.
void DataSaveProInf() { copyProInf(Direction::Save); }
void DataSaveDesCod() { copyDesCod(Direction::Save); }
void DataSaveAxe() { copyAxe(Direction::Save); }
void DataSaveEffLen() { copyEffLen(Direction::Save); }
void DataSaveDesOpt() { copyDesOpt(Direction::Save); }
void DataSaveDimInp() { copyDimInp(Direction::Save); }
void DataSaveMat() { copyMat(Direction::Save); }
void DataSaveLaySet() { copyLaySet(Direction::Save); }
void DataSaveTexSet() { copyTexSet(Direction::Save); }
void DataSaveDimSet() { copyDimSet(Direction::Save); }

void DataLoadProInf() { copyProInf(Direction::Load); }
void DataLoadDesCod() { copyDesCod(Direction::Load); }
void DataLoadAxe() { copyAxe(Direction::Load); }
void DataLoadEffLen() { copyEffLen(Direction::Load); }
void DataLoadDesOpt() { copyDesOpt(Direction::Load); }
void DataLoadDimInp() { copyDimInp(Direction::Load); }
void DataLoadMat() { copyMat(Direction::Load); }
void DataLoadLaySet() { copyLaySet(Direction::Load); }
void DataLoadTexSet() { copyTexSet(Direction::Load); }
void DataLoadDimSet() { copyDimSet(Direction::Load); }

}  // namespace kb::persist
