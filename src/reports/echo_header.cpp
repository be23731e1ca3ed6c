/*
 * Writes the echo table of "Out_Ech" from four EchoRow values. Each row goes through writeRow,
 * which pairs the nine fields with kEchoColumns in order, or through writeDashes, which puts
 * kNotApplicable in the same nine cells.
 */
#include "reports/echo_header.h"

#include <array>

#include "core/error.h"
#include "reports/frame.h"

namespace kb::reports {

namespace {

// The order must match the values array in writeRow: B the node, D the load combination, G to Q
// the six reactions, S the increase mark.
constexpr std::array<const char*, 9> kEchoColumns = {"B", "D", "G", "I", "K", "M", "O", "Q", "S"};

void writeRow(ReportSheet& out, int row, const EchoRow& e) {
    const std::string r = std::to_string(row);
    const std::array<Variant, 9> values = {Variant(e.node), Variant(e.loadCombination), Variant(e.fx),
                                           Variant(e.fy),   Variant(e.fz),              Variant(e.mx),
                                           Variant(e.my),   Variant(e.mz),              Variant(e.increase)};
    // The column letter plus the row number forms the address: "G" and 11 give "G11".
    for (std::size_t i = 0; i < kEchoColumns.size(); ++i) out.cell(kEchoColumns[i] + r, values[i]);
}

void writeDashes(ReportSheet& out, int row) {
    const std::string r = std::to_string(row);
    for (const char* column : kEchoColumns) out.cell(column + r, Variant(kNotApplicable));
}

}  // namespace

void WriOutEch(std::int16_t axialLoadNegative, std::int16_t noTenFlag, std::int16_t designCode,
               const EchoRow& compression, const EchoRow& tension, const EchoRow& shearX,
               const EchoRow& shearZ) {
    Resume r("WriOutEch");
    ScreenUpdatingOff(r);
    ReportSheet out(r, "Out_Ech");

    if (designCode == 3) out.cell("O2", Variant(kEchoTitleEN));
    else if (designCode == 4 || designCode == 5) out.cell("O2", Variant(kEchoTitleIS));

    if (axialLoadNegative == 0) writeRow(out, 9, compression);
    else writeDashes(out, 9);

    // Codes other than 4 and 5 always get dashes in row 10, whatever noTenFlag holds.
    if ((designCode == 4 || designCode == 5) && noTenFlag == 0) writeRow(out, 10, tension);
    else writeDashes(out, 10);

    writeRow(out, 11, shearX);
    writeRow(out, 12, shearZ);
}

}  // namespace kb::reports
