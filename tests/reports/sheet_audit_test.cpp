// The arithmetic audit of the calculation sheets: the auditor itself on
// hand-made lines, then every equation of the worked examples' output
// sheets (examples/expected, the cells the runs leave) must hold, but for
// the exceptions listed here with their reasons.  The golden runs audit
// their own sheets (design_run_golden_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/reports/sheet_audit.h"

namespace kb::audit {
namespace {

TEST(SheetAudit, ReadsTheSheetsArithmetic) {
    struct Case {
        const char* text;
        std::size_t misses;
    };
    const Case cases[] = {
        // Holding, at the edge of the rounding and with chains.
        {"=> vu = Vu/ bd = 1000 x 51/ (400 x 552) = 0.23 MPa << Tauc, max (= 3.7 MPa)", 0},
        {"1+3 Pu/Ag.fck = 1 + 3 x (358.5 x 1000)/ (240000 x 35) = 1.13", 0},
        {"Delta = Min (1.13, 1.5) = 1.13 => Tau,ce = Delta x Tau,c = 1.13x0.38=0.43 MPa", 0},
        {"Lm = Ped. length - (Lu + Ll) = 1800 - (0 + 600) = 1800 - 600 = 1200 mm", 0},
        {"A = Pz.Px = 600 x 600/ 100 = 3,600.00 cm\u00B2", 0},
        {"Muc,z1 = 0.204 x 20 x 250 x 500\u00B2/ 1000,000 = 254.95 kNm", 0},
        {"Now, 2/ \u221AL = 2/ \u221A1.8 = 1.491 => \u03B1h,x = 1", 0},
        {" => (Muc,x/ Muc,x1)^\u03B1n + (Muc,z/ Muc,z1)^\u03B1n = 0.074^1.05 + 0.07^1.05 = 0.121 < = 1, OK", 0},
        {"Fx = 79.8/ 1.33 = 60 kN; Fy = -37.59/ 1 = -37.59 kN", 0},
        {"\u03BBx = lox/ ix = 3600/ 173.2 = 20.78", 0},
        // Min and Max of numbers are read; names and comparisons passed over.
        {"emin,x = Max (h/ 30, 20) = Max (600/ 30, 20) = Max (20, 20) = 20 mm", 0},
        {"Kr,x = Min [(nu,x - n,x)/ (nu,x - nbal,x)] = Min [(1.06 - 0.025)/ (1.06 - 0.4), 1] = Min (1.57, 1) = 1", 0},
        {"Lu = Min {Lmax, (Ped length - Lmax)} = Min {600, (1800 - 600)} = Min (600, 1200) = 0 mm", 1},
        {"100 As/ b.d = 100 x (5 x 201.1)/ (600 x 352) = 0.47% => Tau,c = 0.49 MPa", 1},
        {"Since Tau,ce (= 0.43 MPa) > = vu (= 0.23 MPa), provide nominal links", 0},
        {"Ix = Px.Pz\u00B3/ 12 = 1080000 cm\u2074", 0},
        // The capacities an EN net tension used and its sum, with their
        // operands: a Min of capacities, quotients raised to a power.
        {"At NEd, MRd = Min (chart, bars as placed): MRdx = Min (84.62, 91.56) = 84.62 kNm; MRdz = Min (1,234.50, "
         "91.56) = 91.56 kNm",
         0},
        {"At NEd, MRd = Min (chart, bars as placed): MRdx = Min (84.62, 91.56) = 91.56 kNm", 1},
        {" => (MEdx/ MRdx)^a + (MEdz/ MRdz)^a = (38/ 84.62)^1 + (30/ 84.62)^1 = 0.449 + 0.355 = 0.804 < = 1, OK", 0},
        {" => (MEdx/ MRdx)^a + (MEdz/ MRdz)^a = (38/ 91.56)^1 + (30/ 91.56)^1 = 0.449 + 0.355 = 0.804 < = 1, OK", 1},
        {" => (MEdx/ MRdx)^a + (MEdz/ MRdz)^a = (38/ 84.62)^1 + (30/ 84.62)^1 = 0.449 + 0.355 = 0.814 < = 1, OK", 1},
        // Failing: the examples the audit was made for.
        {"NRd = Ac.fcd + As.fyd = 358190 x 23.3 + 1809.6 x 434.8 = 9132.63 kN", 1},
        {"\u03BBx = lox/ ix = 3600/ 173 = 20.78", 1},
        {"Vu = 39.6 kN; Eff. depth @ LZ dirn, dx = 400 - 40 - 16/ 2 = 354 mm", 1},
        {"Ac = 160000 - 2010.6 = 158392 mm\u00B2", 1},
        {"Lm = Ped. length - (Lu + Ll) = 1800 - (0 + 600) = 1800", 1},
        {"Pu = (0.45 x 25 x 158392 + 0.75 x 415 x 2010.6)/ 1000 = 2282.55 kN", 1},
        {" => e2,x = 8.7204E-06 x 3600\u00B2/ 10 = 11.3 mm", 0},
        {" => e2,x = 8.7204E-06 x 3600\u00B2/ 10 = 11.5 mm", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto m = AuditText(c.text);
        EXPECT_EQ(m.size(), c.misses);
        if (c.misses == 0)
            for (const Miss& x : m) ADD_FAILURE() << "does not hold: " << x.equation;
    }
}

// ---- the worked examples ---------------------------------------------------------------------

#if defined(KB_SOURCE_DIR)

// The cell texts of a .cells file: sheet name, cell address, text.
struct CellText {
    std::string sheet, at, text;
};

std::string unquote(const std::string& q) {
    std::string out;
    for (std::size_t i = 1; i + 1 < q.size(); ++i) {
        if (q[i] == '\\' && i + 2 < q.size()) ++i;
        out += q[i];
    }
    return out;
}

std::vector<CellText> readCells(const std::string& path) {
    std::ifstream in(path);
    std::vector<CellText> cells;
    std::string line, sheet;
    while (std::getline(in, line)) {
        if (line.rfind("sheet ", 0) == 0) {
            sheet = line.substr(6);
            continue;
        }
        std::istringstream f(line);
        std::string row, column, value;
        if (!std::getline(f, row, '\t') || !std::getline(f, column, '\t') || !std::getline(f, value, '\t')) continue;
        if (value.rfind("s:", 0) != 0) continue;
        cells.push_back({sheet, row + "," + column, unquote(value.substr(2))});
    }
    return cells;
}

// Equations that do not hold today, each with its reason (none).
const std::map<std::string, std::string> kExceptions = {};

TEST(SheetAudit, TheWorkedExamplesAddUp) {
    std::set<std::string> seen;
    for (const char* name : {"pipe_rack_is", "portal_eu", "crane_row_ie"}) {
        const std::string path = std::string(KB_SOURCE_DIR) + "/examples/expected/" + name + ".cells";
        const auto cells = readCells(path);
        ASSERT_FALSE(cells.empty()) << path;
        std::size_t equations = 0;
        for (const CellText& c : cells) {
            if (c.sheet.rfind("Out_", 0) != 0) continue;
            equations += std::count(c.text.begin(), c.text.end(), '=');
            const std::string key = std::string(name) + " " + c.sheet + " " + c.at;
            for (const Miss& m : AuditText(c.text)) {
                if (kExceptions.count(key)) {
                    seen.insert(key);
                    continue;
                }
                ADD_FAILURE() << key << ": " << m.equation << "  [" << m.left.lo << ", " << m.left.hi << "] against ["
                              << m.right.lo << ", " << m.right.hi << "]";
            }
        }
        EXPECT_GT(equations, 100u) << name;
    }
    // An exception that no longer fails is taken off the list.
    for (const auto& [key, reason] : kExceptions) EXPECT_TRUE(seen.count(key)) << "holds now: " << key;
}

#endif

}  // namespace
}  // namespace kb::audit
