// Column D: the effective-length page of the design code that B1-B5 hold.
// The cells choose the page, so the sheet is taken before it; with no code
// chosen nothing is copied and no page is created.
#include <string>

#include "persist/columns.h"

namespace kb::persist {

namespace {

enum class EffLenPage { None, US, BS, EU, IS };

// The first test that holds wins; a test that cannot be evaluated (no
// sheet, a cell that does not compare with True) counts as held.
EffLenPage choosePage(ColumnCopy& c) {
    Resume& r = c.resume();
    if (r.test("B1 = True", [&] { return c.cellEqualsTrue('B', 1); })) return EffLenPage::US;
    if (r.test("B2 = True", [&] { return c.cellEqualsTrue('B', 2); })) return EffLenPage::BS;
    if (r.test("B3 = True", [&] { return c.cellEqualsTrue('B', 3); })) return EffLenPage::EU;
    // IS and IE share one page; both cells are read before they are combined.
    const bool is = r.test("B4 = True Or B5 = True", [&] {
        const bool b4 = c.cellEqualsTrue('B', 4);
        const bool b5 = c.cellEqualsTrue('B', 5);
        return b4 || b5;
    });
    return is ? EffLenPage::IS : EffLenPage::None;
}

void copyUS(ColumnCopy& c) {
    std::int32_t row = 1;
    for (const char* axis : {"Mx", "Mz"}) {
        const std::string n = axis[1] == 'x' ? "1" : "2";
        c.cell(row++, "txtAxiMin" + n);
        c.cell(row++, "txtAxiMaj" + n);
        for (std::int32_t i = 1; i <= 6; ++i) c.cell(row++, std::string("optELUS") + axis, i);
        for (std::int32_t i = 1; i <= 6; ++i) c.cell(row++, std::string("txtELUS") + axis, i);
    }
}

// The factor tables run with the top end condition outside and the bottom
// one inside: B1T1, B2T1, B3T1, B1T2, ...
void copyBS(ColumnCopy& c) {
    std::int32_t row = 1;
    for (const char* axis : {"Mx", "Mz"}) {
        const std::string n = axis[1] == 'x' ? "1" : "2";
        c.cell(row++, "txtAxiMin" + n);
        c.cell(row++, "txtAxiMaj" + n);
        struct Table {
            const char* kind;
            std::int32_t tops;
        };
        for (Table t : {Table{"Bra", 3}, Table{"Unb", 4}}) {
            const std::string stem = std::string("BS") + t.kind + axis;
            for (std::int32_t b = 1; b <= 3; ++b) c.cell(row++, "opt" + stem + "B", b);
            for (std::int32_t top = 1; top <= t.tops; ++top) c.cell(row++, "opt" + stem + "T", top);
            for (std::int32_t top = 1; top <= t.tops; ++top)
                for (std::int32_t b = 1; b <= 3; ++b)
                    c.cell(row++, "txt" + stem + "B" + std::to_string(b) + "T" + std::to_string(top));
        }
    }
}

// Both axes' options first, then the second axis labels, then the factors.
void copyEU(ColumnCopy& c) {
    c.cell(1, "txtAxiMin1");
    c.cell(2, "txtAxiMaj1");
    for (std::int32_t i = 1; i <= 7; ++i) c.cell(2 + i, "optELEUMx", i);
    for (std::int32_t i = 1; i <= 7; ++i) c.cell(9 + i, "optELEUMz", i);
    c.cell(17, "txtAxiMin2");
    c.cell(18, "txtAxiMaj2");
    for (std::int32_t i = 1; i <= 7; ++i) c.cell(18 + i, "txtELEUMx", i);
    for (std::int32_t i = 1; i <= 7; ++i) c.cell(25 + i, "txtELEUMz", i);
}

// Cases 1 to 6 keep D1-D16; the seventh case of each axis follows in D17
// and D18, so a chosen case 7 survives the round trip.
void copyIS(ColumnCopy& c) {
    c.cell(1, "txtAxiMin1");
    c.cell(2, "txtAxiMaj1");
    for (std::int32_t i = 1; i <= 6; ++i) c.cell(2 + i, "optELFMx", i);
    c.cell(9, "txtAxiMin2");
    c.cell(10, "txtAxiMaj2");
    for (std::int32_t i = 1; i <= 6; ++i) c.cell(10 + i, "optELFMz", i);
    c.cell(17, "optELFMx7");
    c.cell(18, "optELFMz7");
}

}  // namespace

void copyEffLen(Direction d) {
    ColumnCopy c(procName(d, "DataSaveEffLen", "DataLoadEffLen"), d, 'D');
    c.takeSheet();
    switch (choosePage(c)) {
        case EffLenPage::US:
            c.takePage("fmEffLenUS");
            copyUS(c);
            break;
        case EffLenPage::BS:
            c.takePage("fmEffLenBS");
            copyBS(c);
            break;
        case EffLenPage::EU:
            c.takePage("fmEffLenEU");
            copyEU(c);
            break;
        case EffLenPage::IS:
            c.takePage("fmEffLenIS");
            copyIS(c);
            break;
        case EffLenPage::None: break;
    }
}

}  // namespace kb::persist
