// The design-chart generator against the physics: closed forms of the plain
// concrete section, the ends of every curve, the order of the curves, the
// tension charts against the compression charts, the steel curves against
// the code's points, and forward checks worked by hand at chosen
// neutral-axis depths.  The generator is built in the native build only.
#ifdef KB_GENERATED_DIR

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "charts.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/sheetdata.h"
#include "mem/user.h"

namespace kb::gen {
namespace {

// Every table generated once for the whole file.
const ChartTable& table(const std::string& sheet) {
    static std::map<std::string, ChartTable> tables;
    auto it = tables.find(sheet);
    if (it == tables.end()) it = tables.emplace(sheet, generateChart(chartSpec(sheet))).first;
    return it->second;
}

size_t curveIndex(const ChartTable& t, double param) {
    for (size_t j = 0; j < t.params.size(); ++j) {
        if (std::fabs(t.params[j] - param) < 1e-12) return j;
    }
    ADD_FAILURE() << "no curve " << param;
    return 0;
}

// The table read along one curve, straight between its rows.
double interpolate(const ChartTable& t, double param, double n) {
    const size_t j = curveIndex(t, param);
    size_t i = 0;
    while (i + 2 < t.axial.size() && t.axial[i + 1] <= n) ++i;
    const double f = (n - t.axial[i]) / (t.axial[i + 1] - t.axial[i]);
    return t.at(i, j) + (t.at(i + 1, j) - t.at(i, j)) * f;
}

// ---- the plain concrete section --------------------------------------------------------

// With no steel and the neutral axis at depth k D inside the section, the
// stress block (parabola to 0.002, constant to 0.0035) has, with
// r = 0.002/0.0035 = 4/7:
//   force     alpha k (1 - r/3)                        = alpha k 17/21
//   depth     k ((1 - r)^2/2 + r (2/3 - 5r/12)) / (1 - r/3) = k 693/1666
// so n = a k, m = n (1/2 - b k) = n (1/2 - (b/a) n), k <= 1.
struct PlainCase {
    const char* sheet;
    double alpha;     // 0.446 (IS 456 Fig. 21) or 1/1.5 (EN fcd/fck)
    double printed;   // the coefficient as commonly printed
    double printedTol;   // how far the printed coefficient is rounded
    double printedUpTo;  // n up to which the printed form holds to 0.5 %
};

TEST(ChartGenerator, PlainConcreteCurveFollowsTheStressBlockClosedForm) {
    const double r = 0.002 / 0.0035;
    const double forcePerK = 1.0 - r / 3.0;
    const double depthPerK = ((1 - r) * (1 - r) / 2 + r * (2.0 / 3 - 5 * r / 12)) / forcePerK;
    const PlainCase cases[] = {
        // IS 456's 0.36 fck xu at 0.416 xu give 1.1556; the exact block
        // (0.3610 fck xu at 0.4160 xu) gives 1.1521.  The end of the range
        // magnifies the rounding, so the printed form holds to 0.5 % up to
        // n = 0.24 and to 2 % up to 0.36.
        {"Chart44", 0.446, 1.1556, 5e-3, 0.24},
        {"Chart48", 0.446, 1.1556, 5e-3, 0.24},
        // EN 1992-1-1: 0.5397 fck bh at 0.4160 h, printed 0.7708.
        {"ChartEU10", 1.0 / 1.5, 0.7708, 1e-4, 0.5397},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const double a = c.alpha * forcePerK;
        const double coef = depthPerK / a;
        const double nEnd = a;  // k = 1
        EXPECT_NEAR(coef, c.printed, c.printedTol);
        const Section s(chartSpec(c.sheet), 0.0);
        for (double n = 0.01; n <= nEnd; n += 0.01) {
            const double exact = n * (0.5 - coef * n);
            EXPECT_NEAR(s.momentAt(n), exact, 0.005 * exact) << "n = " << n;
            const double printed = n * (0.5 - c.printed * n);
            const double tol = n <= c.printedUpTo ? 0.005 : 0.02;
            EXPECT_NEAR(s.momentAt(n), printed, tol * printed) << "n = " << n;
        }
        // The table's zero-steel column on its rows inside that range.
        const ChartTable& t = table(c.sheet);
        for (size_t i = 1; i < t.axial.size() && t.axial[i] <= nEnd; ++i) {
            const double n = t.axial[i];
            EXPECT_NEAR(t.at(i, 0), n * (0.5 - coef * n), 0.005 * n * (0.5 - coef * n)) << "n = " << n;
        }
    }
}

// ---- ends of the curves ------------------------------------------------------------------

// Pure compression: uniform strain 0.002.  Concrete alpha fck b D; steel at
// its stress at 0.002 less the concrete it displaces (at the reference
// grade).  Steel stress at 0.002, read off the design curves:
//   Fe 415 (IS Fig. 23): between 0.00192 (324.9) and 0.00241 (343.0): 327.72
//   Fe 500 (IS Fig. 23): between 0.00195 (369.8) and 0.00226 (391.5): 373.36
//   EN fyk 500: elastic, 0.002 x 200000 = 400
// Tension end: all steel at its design strength, 0.87 fy or fyk/1.15.
struct EndCase {
    const char* sheet;
    double fsAt002;
    double fyd;
};

double steelFactor(const ChartSpec& s, double param) { return s.code == Code::IS ? param / 100 : param / s.fy; }

TEST(ChartGenerator, CurvesEndAtTheUniformStrainAndAtTheSteelAloneInTension) {
    const EndCase cases[] = {
        {"Chart43", 327.7168, 361.05}, {"Chart46", 327.7168, 361.05}, {"Chart47", 373.3603, 435.0},
        {"Chart50", 373.3603, 435.0},  {"Chart78", 327.7168, 361.05}, {"Chart81", 327.7168, 361.05},
        {"Chart82", 373.3603, 435.0},  {"Chart85", 373.3603, 435.0},  {"ChartEU5", 400.0, 434.7826},
        {"ChartEU25", 400.0, 434.7826},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const ChartSpec& spec = chartSpec(c.sheet);
        const ChartTable& t = table(c.sheet);
        const double alpha = spec.code == Code::IS ? 0.446 : 1.0 / 1.5;
        for (size_t j = 0; j < t.params.size(); ++j) {
            const double k = steelFactor(spec, t.params[j]);
            const double nCompression = alpha + k * (c.fsAt002 - alpha * kDisplacedFck);
            const double nTension = k * c.fyd;
            const Section s(spec, t.params[j]);
            EXPECT_NEAR(s.uniform().n, nCompression, 1e-4);
            EXPECT_NEAR(s.uniform().m, 0.0, 1e-12);
            EXPECT_NEAR(-s.tensionEnd(), nTension, 1e-4);
            // The curve closes on the axis at both ends.
            if (spec.kind == Kind::Compression) {
                EXPECT_LT(s.momentAt(nCompression - 1e-7), 1e-4);
                EXPECT_GT(s.momentAt(nCompression - 1e-3), 0.0);
            } else if (nTension > 0) {
                EXPECT_LT(s.momentAt(-nTension + 1e-7), 1e-4);
                EXPECT_GT(s.momentAt(-nTension + 1e-3), 0.0);
            }
            // Zero exactly on the rows the curve does not reach.
            for (size_t i = 0; i < t.axial.size(); ++i) {
                const double row = t.axial[i];
                const bool reached = spec.kind == Kind::Compression ? row < nCompression - 1e-6 && (row > 0 || k > 0)
                                                                    : row < nTension - 1e-6;
                if (reached) {
                    EXPECT_GT(t.at(i, j), 0.0) << "row " << row << " curve " << t.params[j];
                } else {
                    EXPECT_EQ(t.at(i, j), 0.0) << "row " << row << " curve " << t.params[j];
                }
            }
        }
    }
}

// ---- order of the curves ---------------------------------------------------------------------

TEST(ChartGenerator, MomentRisesWithTheSteelAtEveryAxialLoad) {
    for (const auto& spec : chartSpecs()) {
        SCOPED_TRACE(spec.sheet);
        const ChartTable& t = table(spec.sheet);
        for (size_t i = 0; i < t.axial.size(); ++i) {
            for (size_t j = 0; j + 1 < t.params.size(); ++j) {
                if (t.at(i, j) > 0) {
                    EXPECT_GT(t.at(i, j + 1), t.at(i, j)) << "row " << t.axial[i];
                }
            }
        }
    }
}

TEST(ChartGenerator, MomentFallsWithTheAxialLoadBeyondTheBalancePoint) {
    // A compression curve rises to its balance point and falls from there
    // to the pure compression end; a tension curve only falls.
    for (const auto& spec : chartSpecs()) {
        SCOPED_TRACE(spec.sheet);
        const ChartTable& t = table(spec.sheet);
        for (size_t j = 0; j < t.params.size(); ++j) {
            int turns = 0;
            for (size_t i = 1; i + 1 < t.axial.size() && t.at(i + 1, j) > 0; ++i) {
                if (t.at(i + 1, j) < t.at(i, j) && t.at(i, j) >= t.at(i - 1, j)) ++turns;
            }
            EXPECT_LE(turns, 1) << "curve " << t.params[j];
        }
    }
}

TEST(ChartGenerator, TensionChartsMeetTheCompressionChartsInPureBending) {
    const std::pair<const char*, const char*> pairs[] = {
        {"Chart43", "Chart78"}, {"Chart44", "Chart79"}, {"Chart45", "Chart80"}, {"Chart46", "Chart81"},
        {"Chart47", "Chart82"}, {"Chart48", "Chart83"}, {"Chart49", "Chart84"}, {"Chart50", "Chart85"},
    };
    for (const auto& [compression, tension] : pairs) {
        SCOPED_TRACE(tension);
        const ChartTable& c = table(compression);
        const ChartTable& t = table(tension);
        for (size_t j = 0; j < c.params.size(); ++j) EXPECT_EQ(t.at(0, j), c.at(0, j));
        // Slightly either side of n = 0 the two agree to first order.
        for (size_t j = 1; j < c.params.size(); ++j) {
            const Section sc(chartSpec(compression), c.params[j]);
            EXPECT_NEAR(sc.momentAt(1e-6), sc.momentAt(-1e-6), 1e-6);
        }
    }
}

// ---- the steel curves --------------------------------------------------------------------------

TEST(ChartGenerator, ColdWorkedSteelCurveHasTheCodesPoints) {
    // IS 456 Fig. 23 design curve: strains at 0.8 .. 1.0 of 0.87 fy.
    struct Case {
        double fy;
        double strains[6];
    };
    const Case cases[] = {
        {415, {0.00144, 0.00163, 0.00192, 0.00241, 0.00276, 0.00380}},
        {500, {0.00174, 0.00195, 0.00226, 0.00277, 0.00312, 0.00417}},
    };
    const double ratios[] = {0.80, 0.85, 0.90, 0.95, 0.975, 1.0};
    for (const auto& c : cases) {
        const SteelCurve s = isColdWorkedSteel(c.fy);
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(s.stressAt(c.strains[i]), ratios[i] * 0.87 * c.fy, 0.003 * c.fy) << c.fy << " " << i;
            EXPECT_NEAR(s.stressAt(-c.strains[i]), -ratios[i] * 0.87 * c.fy, 0.003 * c.fy);
        }
        EXPECT_DOUBLE_EQ(s.stressAt(0.05), 0.87 * c.fy);
        EXPECT_DOUBLE_EQ(s.stressAt(0.001), 200.0);  // elastic below 0.8 fyd
    }
    const SteelCurve en = enBilinearSteel(500);
    EXPECT_NEAR(en.stressAt(0.002), 400.0, 1e-9);
    EXPECT_NEAR(en.stressAt(0.01), 500 / 1.15, 1e-9);
    EXPECT_NEAR(en.stressAt(-0.01), -500 / 1.15, 1e-9);
}

// ---- forward checks worked by hand ----------------------------------------------------------------

// One fibre of steel: depth y/D, strain, steel stress read off the design
// curve, and the stress of the concrete it displaces (fck = 40 block; 0 in
// tension).  All forces in units of fck b D, depths from the compressed
// face in units of D.
struct Fibre {
    double y, eps, fs, fc;
};

struct HandCheck {
    const char* sheet;
    double param;  // p/fck or As fyk/(b h fck)
    double k;      // neutral axis depth / D
    double eps0, slope;  // strain plane eps(y) = eps0 - slope y
    double concrete, concreteDepth;  // stress-block force and its depth
    std::vector<Fibre> bars;  // the bar lines at d' and D - d'
    // IS side faces: stations at the ends and the middle of each piece
    // between the kinks of the curves (Simpson's rule is then exact).
    std::vector<Fibre> side;
    double n, m;  // the totals of the hand calculation
};

// Concrete, neutral axis inside (k <= 1): force alpha k 17/21, depth
// k 693/1666.  Neutral axis outside (k > 1), a = k - 3/7:
//   force alpha (1 - (4/7)^3 / (3 a^2)),
//   moment about the compressed face alpha ((3/7)^2/2 + (3/7)(4/7) + (4/7)^2/2
//     - (3/7)(4/7)^3/(3 a^2) - (4/7)^4/(4 a^2)).
const std::vector<HandCheck>& handChecks() {
    static const std::vector<HandCheck> checks = {
        // IS 456, Fe 500, d'/D = 0.15, p/fck = 0.1, neutral axis inside at
        // 0.7 D: eps(y) = 0.0035 (0.7 - y)/0.7.
        //   concrete 0.446 x 0.7 x 17/21 = 0.25273 at 0.29118
        //   top bars (As/4): eps 0.00275, fs 412.56 (between 0.00226/391.5
        //     and 0.00277/413.25), less 0.446 x 40 = 17.84: force 0.001 x
        //     0.25 x 394.72 = 0.09868
        //   bottom bars: eps -0.00075, fs -150: force -0.03750
        //   side faces (As/2 over 0.7 D): force 0.08568, moment 0.01714
        //   n = 0.39959, m = 0.11758
        {"Chart49", 0.1, 0.7, 0.0035, 0.005, 0.2527333, 0.2911765,
         {{0.15, 0.00275, 412.5553, 17.84}, {0.85, -0.00075, -150, 0}},
         {{0.15, 0.00275, 412.5553, 17.84},
          {0.19925, 0.00250375, 402.0276, 17.84},
          {0.2485, 0.0022575, 391.5, 17.84},
          {0.27425, 0.00212875, 382.4302, 17.84},
          {0.3, 0.002, 373.3603, 17.84},
          {0.305125, 0.001974375, 371.5552, 17.83707},
          {0.31025, 0.00194875, 369.75, 17.82829},
          {0.331125, 0.001844375, 358.875, 17.73198},
          {0.352, 0.00174, 348, 17.5385},
          {0.526, 0.00087, 174, 12.14503},
          {0.7, 0.0, 0.0, 0.0},
          {0.775, -0.000375, -75, 0},
          {0.85, -0.00075, -150, 0}},
         0.3995943, 0.1175759},
        // IS 456, Fe 415, d'/D = 0.05, p/fck = 0.1, neutral axis outside at
        // 1.5 D: eps(y) = 0.002 (1.5 - y)/(1.5 - 3/7), 0.0028 at the top.
        //   concrete a = 1.0714: 0.446 (1 - 0.062196/1.14796) = 0.42184
        //     at 0.47954
        //   top bars: eps 0.0027067, fs 350.63, less 17.84: force 0.08320
        //   bottom bars: eps 0.0010267, fs 205.33 (elastic), less 0.446 x 40
        //     x (2u - u^2), u = 0.51333: 13.61: force 0.04793
        //   side faces: force 0.14519, moment 0.00466
        //   n = 0.69815, m = 0.029155
        {"Chart43", 0.1, 1.5, 0.0028, 0.00186666667, 0.4218358, 0.4795416,
         {{0.05, 0.00270666667, 350.6258, 17.84}, {0.95, 0.00102666667, 205.3333, 13.6147}},
         {{0.05, 0.00270666667, 350.6258, 17.84},
          {0.128128348, 0.00256082708, 346.8117, 17.84},
          {0.206256696, 0.0024149875, 342.9975, 17.84},
          {0.317414062, 0.00220749375, 335.3571, 17.84},
          {0.428571429, 0.002, 327.7168, 17.84},
          {0.448734375, 0.0019623625, 326.3309, 17.83368},
          {0.468897321, 0.001924725, 324.945, 17.81473},
          {0.546646205, 0.00177959375, 315.9187, 17.62334},
          {0.624395089, 0.0016344625, 306.8925, 17.24407},
          {0.675358259, 0.00153933125, 297.8663, 16.89352},
          {0.726321429, 0.0014442, 288.84, 16.46225},
          {0.838160714, 0.00123543333, 247.0867, 15.23285},
          {0.95, 0.00102666667, 205.3333, 13.6147}},
         0.6981494, 0.02915514},
        // IS 456 tension chart, Fe 415, d'/D = 0.15, p/fck = 0.1, neutral
        // axis at 0.1 D: eps(y) = 0.0035 (0.1 - y)/0.1; every bar in tension.
        //   concrete 0.446 x 0.1 x 17/21 = 0.036105 at 0.041597
        //   top bars: eps -0.00175, fs -314.08 (between 0.00163/306.9 and
        //     0.00192/324.9): force -0.07852
        //   bottom bars: eps -0.02625, fs -361.05 (0.87 fy): force -0.09026
        //   side faces: force -0.17991, moment 0.000204
        //   n = -0.31259 (tension 0.31259), m = 0.020865
        {"Chart80", 0.1, 0.1, 0.0035, 0.035, 0.03610476, 0.04159664,
         {{0.15, -0.00175, -314.0782, 0}, {0.85, -0.02625, -361.05, 0}},
         {{0.15, -0.00175, -314.0782, 0},
          {0.152496071, -0.0018373625, -319.5116, 0},
          {0.154992143, -0.001924725, -324.945, 0},
          {0.161995893, -0.00216985625, -333.9712, 0},
          {0.168999643, -0.0024149875, -342.9975, 0},
          {0.173930089, -0.00258755312, -347.5106, 0},
          {0.178860536, -0.00276011875, -352.0238, 0},
          {0.193790982, -0.00328268438, -356.5369, 0},
          {0.208721429, -0.00380525, -361.05, 0},
          {0.529360714, -0.015027625, -361.05, 0},
          {0.85, -0.02625, -361.05, 0}},
         -0.3125916, 0.02086495},
        // EN 1992-1-1, d2/h = 0.10, As fyk/(b h fck) = 0.5, neutral axis
        // inside at 0.5 h: eps(y) = 0.0035 (0.5 - y)/0.5.
        //   concrete (1/1.5) x 0.5 x 17/21 = 0.26984 at 0.20798
        //   top bars (As/2): eps 0.0028 > fyd/Es = 0.002174: 434.78, less
        //     40/1.5 = 26.67: force 0.5/500 x 0.5 x 408.12 = 0.20406
        //   bottom bars: eps -0.0028: -434.78: force -0.21739
        //   n = 0.25651, m = 0.24738
        {"ChartEU10", 0.5, 0.5, 0.0035, 0.007, 0.2698413, 0.2079832,
         {{0.1, 0.0028, 434.7826, 26.66667}, {0.9, -0.0028, -434.7826, 0}}, {}, 0.2565079, 0.2473779},
        // EN 1992-1-1, d2/h = 0.15, As fyk/(b h fck) = 0.3, neutral axis
        // outside at 1.5 h: eps(y) = 0.002 (1.5 - y)/(1.5 - 3/7).
        //   concrete (1/1.5)(1 - 0.062196/1.14796) = 0.63055 at 0.47954
        //   top bars: eps 0.00252, yielded 434.78, less 26.67: force 0.12244
        //   bottom bars: eps 0.0012133, 242.67, less 26.67 x (2u - u^2),
        //     u = 0.60667: 22.54: force 0.06604
        //   n = 0.81902, m = 0.032639
        {"ChartEU15", 0.3, 1.5, 0.0028, 0.00186666667, 0.6305467, 0.4795416,
         {{0.15, 0.00252, 434.7826, 26.66667}, {0.85, 0.00121333333, 242.6667, 22.54104}}, {}, 0.8190192,
         0.03263896},
    };
    return checks;
}

TEST(ChartGenerator, HandWorkedStrainStatesLieOnTheGeneratedCurves) {
    for (const auto& h : handChecks()) {
        SCOPED_TRACE(h.sheet);
        const ChartSpec& spec = chartSpec(h.sheet);
        const bool is = spec.code == Code::IS;
        const double perMPa = steelFactor(spec, h.param);
        const double barShare = is ? 0.25 : 0.5;
        // The hand-worked strains lie on the plane section.
        for (const auto& f : h.bars) EXPECT_NEAR(f.eps, h.eps0 - h.slope * f.y, 1e-9);
        for (const auto& f : h.side) EXPECT_NEAR(f.eps, h.eps0 - h.slope * f.y, 1e-9);

        double n = h.concrete;
        double m = h.concrete * (0.5 - h.concreteDepth);
        for (const auto& f : h.bars) {
            const double force = perMPa * barShare * (f.fs - f.fc);
            n += force;
            m += force * (0.5 - f.y);
        }
        if (!h.side.empty()) {
            ASSERT_EQ(h.side.size() % 2, 1u);
            const double density = perMPa * 0.5 / (1 - 2 * spec.cover);
            for (size_t i = 0; i + 2 < h.side.size(); i += 2) {
                const Fibre& a = h.side[i];
                const Fibre& b = h.side[i + 1];
                const Fibre& c = h.side[i + 2];
                const double w = (c.y - a.y) / 6 * density;
                n += w * ((a.fs - a.fc) + 4 * (b.fs - b.fc) + (c.fs - c.fc));
                m += w * ((a.fs - a.fc) * (0.5 - a.y) + 4 * (b.fs - b.fc) * (0.5 - b.y) + (c.fs - c.fc) * (0.5 - c.y));
            }
        }
        EXPECT_NEAR(n, h.n, 2e-6);
        EXPECT_NEAR(m, h.m, 2e-6);

        // The generator at that depth, and its table at that axial load.
        const Section s(spec, h.param);
        EXPECT_NEAR(s.at(h.k).n, n, 1e-5);
        EXPECT_NEAR(s.at(h.k).m, m, 1e-5);
        const double row = spec.kind == Kind::Tension ? -n : n;
        EXPECT_NEAR(interpolate(table(h.sheet), h.param, row), m, 0.005 * m);
    }
}

// ---- the sheets written by the build --------------------------------------------------------------

TEST(ChartGenerator, BuiltSheetsHoldTheTablesInTheirLayout) {
    mem::ScriptedUser user;
    mem::MemApplication app(user);
    auto& book = app.adopt(std::make_unique<mem::MemWorkbook>(app, app.silentBus(), "", "Read.xlsx"), false);
    for (const auto& spec : chartSpecs()) {
        SCOPED_TRACE(spec.sheet);
        const std::string path = std::string(KB_GENERATED_DIR) + "/" + spec.sheet + ".sheet";
        ASSERT_TRUE(std::filesystem::exists(path));
        auto& sheet = book.addSheet(spec.sheet);
        mem::readSheetDataFile(sheet, path);
        const ChartTable& t = table(spec.sheet);
        const int rows = spec.code == Code::IS ? 72 : 132;
        ASSERT_EQ(static_cast<int>(t.axial.size()) + 1, rows);
        const auto& cells = sheet.content();
        EXPECT_EQ(cells.value(1, 1).numberValue(), kCornerValue);
        for (size_t j = 0; j < t.params.size(); ++j) EXPECT_EQ(cells.value(1, 2 + j).numberValue(), t.params[j]);
        EXPECT_EQ(cells.value(1, 12).numberValue(), spec.code == Code::IS ? 0.2 : 1.0);
        for (size_t i = 0; i < t.axial.size(); ++i) {
            EXPECT_EQ(cells.value(2 + i, 1).numberValue(), t.axial[i]);
            for (size_t j = 0; j < t.params.size(); ++j)
                EXPECT_EQ(cells.value(2 + i, 2 + j).numberValue(), t.at(i, j));
        }
        // Nothing else inside the table's rows and columns; the assumptions
        // stand beside it.
        EXPECT_EQ(cells.value(rows + 1, 1).type(), VarType::Empty);
        EXPECT_TRUE(cells.value(1, kNotesColumn).isString());
        // Axes reach the limits the design passes: 1.2 (IS compression), 0.9
        // (IS tension), 1.3 (EN).
        EXPECT_GE(t.axial.back(), spec.code == Code::IS ? 1.2 : 1.3);
    }
}

}  // namespace
}  // namespace kb::gen

#endif  // KB_GENERATED_DIR
