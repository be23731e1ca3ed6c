// A load just above the pure axial capacity of the steel a section holds
// never passes with that steel: on the generated charts, whose curves end
// at their axial capacity (where the look-up averages the corners of the
// cell), both checks step the steel up or fail.  IS: Puz of cl. 39.6; EN:
// NRd = Ac fcd + As fyd.  The design moment is that of the minimum
// eccentricity, 20 mm.
#include <gtest/gtest.h>

#ifdef KB_GENERATED_DIR

#include <cmath>
#include <cstdint>

#include "charts.h"
#include "design/calc/capacity_checks.h"
#include "fixtures/design/check_book.h"

namespace kb::design {
namespace {

using fixtures::CheckBook;

class AxialEnd : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& spec : gen::chartSpecs()) {
            gen::fillChartSheet(book.book->addSheet(spec.sheet), spec, gen::generateChart(spec));
        }
        InvalidateTableCache();
    }
    CheckBook book;
};

struct Section {
    float side;
    std::int16_t perFace;
    float dia;
};
const Section kSections[] = {{300, 2, 16}, {400, 3, 16}, {400, 3, 20}, {450, 4, 20},
                             {500, 3, 25}, {600, 5, 25}, {600, 4, 32}, {800, 6, 32}};

TEST_F(AxialEnd, ISLoadAbovePuzStepsUpOrFails) {
    const RunConstants k = book.is();
    for (const auto& s : kSections) {
        for (double over : {1.001, 1.01, 1.05}) {
            SCOPED_TRACE(testing::Message() << s.side << " mm, " << s.perFace << " of " << s.dia << " a face, x"
                                            << over);
            const int bars = 4 * s.perFace - 4;
            const double asc = bars * k.DesignPI * s.dia * s.dia / 4.0;
            const double ag = static_cast<double>(s.side) * s.side;
            const double puz = (0.45 * k.Fck * (ag - asc) + 0.75 * k.Fy * asc) / 1000.0;
            CompressionCheck r;
            r.BarsX = r.BarsZ = s.perFace;
            r.BarDia = s.dia;
            r.SteelPctComp = static_cast<float>(100.0 * asc / ag);
            const float start = r.SteelPctComp;
            CheckLoad l;
            l.Px = l.Pz = s.side;
            l.NEd = static_cast<float>(over * puz);
            l.MEdX = l.MEdZ = static_cast<float>(l.NEd * 20.0 / 1000.0);
            ChkCapIS(k, l, r);
            EXPECT_TRUE(r.SectFail == 1 || r.SteelPctComp > start * 1.0001f)
                << "passed with " << r.SteelPctComp << " %, sum " << r.InterSumComp;
        }
    }
}

TEST_F(AxialEnd, ENLoadAboveNRdStepsUpOrFails) {
    const RunConstants k = book.en();
    for (const auto& s : kSections) {
        for (double over : {1.001, 1.01, 1.05}) {
            SCOPED_TRACE(testing::Message() << s.side << " mm, " << s.perFace << " of " << s.dia << " a face, x"
                                            << over);
            const int bars = 4 * s.perFace - 4;
            const double abar = k.DesignPI * s.dia * s.dia / 4.0;
            const double asc = bars * abar;
            const double ag = static_cast<double>(s.side) * s.side;
            const double nrd = ((ag - asc) * k.Fcd + asc * k.Fyd) / 1000.0;
            CompressionCheck r;
            r.BarsX = r.BarsZ = s.perFace;
            r.BarDia = s.dia;
            r.SteelPctX = r.SteelPctZ = static_cast<float>(100.0 * 2 * s.perFace * abar / ag);
            const float start = r.SteelPctX;
            CheckLoad l;
            l.Px = l.Pz = s.side;
            l.NEd = static_cast<float>(over * nrd);
            l.MEdX = l.MEdZ = static_cast<float>(l.NEd * 20.0 / 1000.0);
            ChkCapEU(k, l, r);
            EXPECT_TRUE(r.SectFail == 1 || r.SteelPctX > start * 1.0001f || r.SteelPctZ > start * 1.0001f)
                << "passed with " << r.SteelPctX << " / " << r.SteelPctZ << " %, sum " << r.InterSumEN;
        }
    }
}

}  // namespace
}  // namespace kb::design

#endif
