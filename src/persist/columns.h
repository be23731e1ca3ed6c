// The column procedures, one function a column taking the direction; the
// public Save and Load procedures call them.
#pragma once

#include "persist/column_copy.h"

namespace kb::persist {

void copyProInf(Direction d);   // A
void copyDesCod(Direction d);   // B
void copyAxe(Direction d);      // C
void copyEffLen(Direction d);   // D
void copyDesOpt(Direction d);   // E
void copyDimInp(Direction d);   // F
void copyMat(Direction d);      // G
void copyLaySet(Direction d);   // H
void copyTexSet(Direction d);   // I
void copyDimSet(Direction d);   // J

// The procedure's name for its direction.
inline const char* procName(Direction d, const char* save, const char* load) {
    return d == Direction::Save ? save : load;
}

}  // namespace kb::persist
