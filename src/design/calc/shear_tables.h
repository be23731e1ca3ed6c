// The shear strength tables of IS 456: the maximum shear stress by grade
// ("ShearMax", B2:G3) and the design shear strength of concrete by grade
// and tension-steel percentage ("ShearCon", A4:G17).  Read through the
// per-run table cache of design/calc/charts.h.
#pragma once

#include "host/host.h"

namespace kb::design {

// tau_c,max (N/mm2) of the largest tabulated grade not above `grade`; 4.0
// above grade 40; 0 when the table cannot be read or the grade lies below
// the first column.
float GetTauCMax(float grade, host::Workbook* book = nullptr);

// tau_c (N/mm2) for the grade (grades above 40 use the 40 column; between
// columns the lower one) and the tension-steel percentage 100 As/(b d),
// linear between the rows that bracket it.  The percentage is limited to
// 0.15 .. 3 in the caller's variable.  0 when the table cannot be read.
float GetTauC(float grade, float& steelPercent, host::Workbook* book = nullptr);

}  // namespace kb::design
