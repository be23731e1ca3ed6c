/*
 * Holds IS 456 Table 19 (concrete shear strength by steel percentage and grade) and Table 20
 * (maximum shear stress by grade), and lays them out in two sheets. shearGrades and
 * shearSteelPercentages supply the header values. shearStrength and maxShearStress read the tables
 * by zero-based row and grade indices, in the same order as those headers. The fill functions use
 * put to write values, making headers bold.
 */
#include "shear.h"

#include <string>

#include "core/value.h"
#include "mem/book.h"

namespace kb::gen {

namespace {

// IS 456:2000 Table 19, rows 100 As/(b d) = 0.15 ... 3.00, columns M15 ... M40.
constexpr double kTable19[kShearRows][kShearGrades] = {
    {0.28, 0.28, 0.29, 0.29, 0.29, 0.30},  // <= 0.15
    {0.35, 0.36, 0.36, 0.37, 0.37, 0.38},  // 0.25
    {0.46, 0.48, 0.49, 0.50, 0.50, 0.51},  // 0.50
    {0.54, 0.56, 0.57, 0.59, 0.59, 0.60},  // 0.75
    {0.60, 0.62, 0.64, 0.66, 0.67, 0.68},  // 1.00
    {0.64, 0.67, 0.70, 0.71, 0.73, 0.74},  // 1.25
    {0.68, 0.72, 0.74, 0.76, 0.78, 0.79},  // 1.50
    {0.71, 0.75, 0.78, 0.80, 0.82, 0.84},  // 1.75
    {0.71, 0.79, 0.82, 0.84, 0.86, 0.88},  // 2.00
    {0.71, 0.81, 0.85, 0.88, 0.90, 0.92},  // 2.25
    {0.71, 0.82, 0.88, 0.91, 0.93, 0.95},  // 2.50
    {0.71, 0.82, 0.90, 0.94, 0.96, 0.98},  // 2.75
    {0.71, 0.82, 0.92, 0.96, 0.99, 1.01},  // >= 3.00
};

// IS 456:2000 Table 20.
constexpr double kTable20[kShearGrades] = {2.5, 2.8, 3.1, 3.5, 3.7, 4.0};

void put(mem::MemSheet& sheet, int row, int col, const Variant& v, bool bold = false) {
    auto r = sheet.cells(row, col);
    r->setValue(v);
    // Bold is only ever switched on; a false argument leaves the cell's font untouched.
    if (bold) r->setFontBold(true);
}

}  // namespace

const std::array<double, kShearGrades>& shearGrades() {
    static const std::array<double, kShearGrades> g = {15, 20, 25, 30, 35, 40};
    return g;
}

const std::array<double, kShearRows>& shearSteelPercentages() {
    static const std::array<double, kShearRows> p = {0.15, 0.25, 0.50, 0.75, 1.00, 1.25, 1.50,
                                                     1.75, 2.00, 2.25, 2.50, 2.75, 3.00};
    return p;
}

// Row indexes shearSteelPercentages and grade indexes shearGrades, both zero-based; e.g. row 4
// (1.00 %) and grade 2 (M25) give 0.64.
double shearStrength(int row, int grade) { return kTable19[row][grade]; }
// E.g. grade index 5 (M40) gives 4.0.
double maxShearStress(int grade) { return kTable20[grade]; }

void fillShearConSheet(mem::MemSheet& sheet) {
    put(sheet, 1, 1, "Design shear strength of concrete τc (MPa), Table 19, IS 456", true);
    put(sheet, 3, 1, "100 As/(b d)", true);
    put(sheet, 3, 2, "fck (MPa)", true);
    // Grades go in B4:G4, so column 2 + g holds grade g.
    for (int g = 0; g < kShearGrades; ++g) put(sheet, 4, 2 + g, shearGrades()[g], true);
    for (int r = 0; r < kShearRows; ++r) {
        // The percentages fill A5:A17, one row per table row.
        put(sheet, 5 + r, 1, shearSteelPercentages()[r], true);
        for (int g = 0; g < kShearGrades; ++g) put(sheet, 5 + r, 2 + g, shearStrength(r, g));
    }
    put(sheet, 5, 9, "A5: the row \"≤ 0.15\" of Table 19 (smaller percentages take its value)");
    put(sheet, 17, 9, "A17: the row \"≥ 3.00\" of Table 19 (larger percentages take its value)");
    put(sheet, 4, 9, "G4: the column \"M40 and above\"; A4 is left empty so that no look-up matches it");
}

void fillShearMaxSheet(mem::MemSheet& sheet) {
    sheet.columns(1)->setColumnWidth(16);
    put(sheet, 1, 1, "Maximum shear stress in concrete (IS 456)", true);
    put(sheet, 2, 1, "fck (MPa)", true);
    put(sheet, 3, 1, "τc,max (MPa)", true);
    for (int g = 0; g < kShearGrades; ++g) {
        put(sheet, 2, 2 + g, shearGrades()[g], true);
        // The row below the grades, B3:G3, in the same column order.
        put(sheet, 3, 2 + g, maxShearStress(g));
    }
    put(sheet, 5, 1, "Table 20, IS 456:2000; G2: the column \"M40 and above\"");
}

}  // namespace kb::gen
