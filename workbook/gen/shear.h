// The shear strength tables of IS 456:2000, as the workbook keeps them.
//
//   "ShearCon"  Table 19, design shear strength of concrete tau_c (N/mm2):
//               grades 15..40 in B4:G4, 100 As/(b d) down A5:A17 (0.15 for
//               the row "<= 0.15", 3.00 for ">= 3.00"), tau_c in B5:G17; the
//               corner A4 stays empty, so no look-up ever matches it.
//   "ShearMax"  Table 20, maximum shear stress tau_c,max (N/mm2): grades
//               15..40 in B2:G2, tau_c,max in B3:G3.
#pragma once

#include <array>

namespace kb::mem {
class MemSheet;
}

namespace kb::gen {

constexpr int kShearGrades = 6;
constexpr int kShearRows = 13;

// Concrete grades fck (N/mm2) of both tables: M15 .. M40.
const std::array<double, kShearGrades>& shearGrades();
// 100 As/(b d) of the rows of Table 19.
const std::array<double, kShearRows>& shearSteelPercentages();
// Table 19: tau_c of row r (0..12) and grade column g (0..5).
double shearStrength(int row, int grade);
// Table 20: tau_c,max of grade column g (0..5).
double maxShearStress(int grade);

void fillShearConSheet(mem::MemSheet& sheet);
void fillShearMaxSheet(mem::MemSheet& sheet);

}  // namespace kb::gen
