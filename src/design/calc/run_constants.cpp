/*
 * Copies the code-dependent constants into the run record by plain assignment; every other field
 * of k, such as the code, grades and rates, stays as the caller set it.
 */
#include "design/calc/run_constants.h"

#include "design/calc/code_constants.h"

namespace kb::design {

void TakeCodeConstants(const CodeConstants& c, RunConstants& k) {
    k.ChartMaxN = c.ChartMaxN;
    k.ChartMaxNTen = c.ChartMaxNTen;
    k.ChartMaxP = c.ChartMaxP;
    k.SteelIncFac1 = c.SteelIncFac1;
    k.SteelIncFac2 = c.SteelIncFac2;
    k.SteelIncFac3 = c.SteelIncFac3;
    k.SteelIncFac4 = c.SteelIncFac4;
    k.SteelIncFac5 = c.SteelIncFac5;
    k.SteelPctMax = c.SteelPctMax;
    k.TieDiaMax = c.TieDiaMax;
    k.Fcd = c.Fcd;
    k.Fyd = c.Fyd;
    k.RestrainedBarDistance = c.RestrainedBarDistance;
}

}  // namespace kb::design
