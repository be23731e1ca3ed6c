/*
 * Builds the dimensionless interaction-chart tables for rectangular sections and writes them into
 * sheets. chartSpecs lists the sheets. generateChart builds one Section for each curve parameter
 * and asks it for the moment at each row of the axial axis. A Section turns a neutral-axis depth k
 * into a linear strain profile (profile). It then integrates the concrete block and the steel into
 * an axial and moment Resultant (at). depthFor inverts that by bisection for a given axial ratio.
 * The values are rounded to kBodyDigits, and fillChartSheet writes the table and chartNotes into
 * the sheet.
 */
#include "charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "core/value.h"
#include "mem/book.h"

namespace kb::gen {

namespace {

// Three-point Gauss-Legendre: exact for polynomials up to degree 5, so
// exact on every piece below (stresses at most quadratic in the depth,
// times the lever arm).
constexpr double kGaussX[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
constexpr double kGaussW[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};

// Depth of the pivot once the neutral axis lies outside the section:
// (1 - eps_c2 / eps_cu) D = 3D/7.
constexpr double kPivot = 1.0 - kEpsC2 / kEpsCu;

// Integrates f(eps(y)) and f(eps(y)) (1/2 - y) over y in [y0, y1] for the
// strain eps(y) = a - b y, splitting at the depths where the strain passes
// one of the kink strains of f.
template <class F>
Resultant integrate(F f, double a, double b, double y0, double y1, const std::vector<double>& kinks) {
    std::vector<double> cuts = {y0, y1};
    // With b == 0 the strain is uniform, so no kink is crossed and (a - e) / b would divide by
    // zero.
    if (b != 0.0) {
        for (double e : kinks) {
            // Depth where a - b y equals the kink strain; e.g. k = 0.5 gives a = 0.0035, b =
            // 0.007, so strain 0 is at y = 0.5 and strain 0.002 is at y = 0.2143. Only depths
            // strictly inside (y0, y1) are kept.
            const double y = (a - e) / b;
            if (y > y0 && y < y1) cuts.push_back(y);
        }
    }
    // Sorting makes each neighbouring pair of cuts one smooth piece of f, on which the three-point
    // rule is exact.
    std::sort(cuts.begin(), cuts.end());
    Resultant r;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double mid = 0.5 * (cuts[i] + cuts[i + 1]);
        const double half = 0.5 * (cuts[i + 1] - cuts[i]);
        // Two kinks mapping to the same depth leave a zero-length piece, which is skipped.
        if (half <= 0.0) continue;
        for (int g = 0; g < 3; ++g) {
            const double y = mid + half * kGaussX[g];
            // half maps the rule's interval [-1, 1] onto the piece, so the weights, which sum to
            // 2, integrate over the piece's length.
            const double v = f(a - b * y) * half * kGaussW[g];
            r.n += v;
            // Lever arm about mid-depth, positive for force lying towards the compressed face (y <
            // 0.5).
            r.m += v * (0.5 - y);
        }
    }
    return r;
}

// The parabola-rectangle shape: 0 in tension, 2u - u^2 with u = eps/0.002
// up to 0.002, 1 beyond.
double blockShape(double eps) {
    if (eps <= 0.0) return 0.0;
    if (eps >= kEpsC2) return 1.0;
    // E.g. eps = 0.001 gives u = 0.5 and shape 0.5 * 1.5 = 0.75; at eps = 0.002 the parabola meets
    // 1 with zero slope.
    const double u = eps / kEpsC2;
    return u * (2.0 - u);
}

// The shortest text of 7 significant digits read back as a double.
double significant(double x, int digits) {
    // Returns +0.0 for both signs of zero, so no "-0" reaches the sheet.
    if (x == 0.0) return 0.0;
    char buf[40];
    // "%.*g" keeps digits significant digits; e.g. 0.123456789 with 7 becomes "0.1234568", and
    // strtod reads back the double nearest that text.
    std::snprintf(buf, sizeof buf, "%.*g", digits, x);
    return std::strtod(buf, nullptr);
}

}  // namespace

// ---- steel -------------------------------------------------------------------------

double SteelCurve::stressAt(double eps) const {
    // The curve is defined for strains >= 0 only, so it is evaluated at |eps| and the sign is put
    // back at the end.
    const double e = std::fabs(eps);
    // Default for strains past the last point: the curve stays flat at the design strength.
    double s = stress.back();
    for (size_t i = 1; i < strain.size(); ++i) {
        if (e <= strain[i]) {
            // Linear interpolation on the first segment whose upper strain is >= e; this relies on
            // strain ascending. E.g. the EN curve for fyk 500 at 0.001 gives 0.001 / 0.002174 *
            // 434.78 = 200.
            s = stress[i - 1] + (stress[i] - stress[i - 1]) * (e - strain[i - 1]) / (strain[i] - strain[i - 1]);
            break;
        }
    }
    return eps < 0.0 ? -s : s;
}

SteelCurve isColdWorkedSteel(double fy) {
    // E.g. fy 415 gives fyd 361.05. The first point is 0.8 * 361.05 = 288.84 at 0.001444, and the
    // last is 361.05 at 0.001805 + 0.002 = 0.003805.
    const double fyd = 0.87 * fy;
    const double ratio[] = {0.80, 0.85, 0.90, 0.95, 0.975, 1.0};
    const double inelastic[] = {0.0, 0.0001, 0.0003, 0.0007, 0.001, 0.002};
    // Seeding with the origin makes the first segment the elastic line up to 0.8 fyd.
    SteelCurve c{{0.0}, {0.0}};
    for (int i = 0; i < 6; ++i) {
        const double s = ratio[i] * fyd;
        c.strain.push_back(s / kEs + inelastic[i]);
        c.stress.push_back(s);
    }
    return c;
}

SteelCurve enBilinearSteel(double fyk, double gammaS) {
    const double fyd = fyk / gammaS;
    // E.g. fyk 500: fyd 434.78 reached at strain 0.002174, constant beyond.
    return SteelCurve{{0.0, fyd / kEs}, {0.0, fyd}};
}

// ---- the chart sheets ------------------------------------------------------------------

const std::vector<ChartSpec>& chartSpecs() {
    // Built once on the first call and shared afterwards; the order is the workbook's sheet order.
    static const std::vector<ChartSpec> specs = [] {
        std::vector<ChartSpec> v;
        const double covers[] = {0.05, 0.10, 0.15, 0.20};
        // Chart43..Chart46 use fy 415 and Chart47..Chart50 use fy 500, each with covers 0.05,
        // 0.10, 0.15 and 0.20; Chart78..Chart85 repeat this for tension.
        for (int i = 0; i < 8; ++i)
            v.push_back({"Chart" + std::to_string(43 + i), Code::IS, Kind::Compression, i < 4 ? 415.0 : 500.0,
                         covers[i % 4]});
        for (int i = 0; i < 8; ++i)
            v.push_back({"Chart" + std::to_string(78 + i), Code::IS, Kind::Tension, i < 4 ? 415.0 : 500.0,
                         covers[i % 4]});
        // The name carries the cover in hundredths: ChartEU15 has d2/h = 0.15.
        for (int c : {5, 10, 15, 20, 25})
            v.push_back({"ChartEU" + std::to_string(c), Code::EN, Kind::Compression, 500.0, c / 100.0});
        return v;
    }();
    return specs;
}

// Linear search by exact sheet name; an unknown name throws std::invalid_argument.
const ChartSpec& chartSpec(const std::string& sheet) {
    for (const auto& s : chartSpecs()) {
        if (s.sheet == sheet) return s;
    }
    throw std::invalid_argument("no chart sheet " + sheet);
}

std::vector<double> chartParams(Code code) {
    std::vector<double> p;
    // Each value the double nearest to its decimal (j/50 = 0.02 j).
    for (int j = 0; j <= 10; ++j) p.push_back(code == Code::IS ? j / 50.0 : j / 10.0);
    return p;
}

std::vector<double> chartAxis(Code code) {
    std::vector<double> a;
    if (code == Code::IS) {
        for (int i = 0; i <= 70; ++i) a.push_back(i / 50.0);  // 0, 0.02, ..., 1.40
    } else {
        for (int i = 0; i <= 130; ++i) a.push_back(i / 100.0);  // 0, 0.01, ..., 1.30
    }
    return a;
}

// ---- the section -------------------------------------------------------------------------

Section::Section(const ChartSpec& spec, double param)
    : spec_(spec),
      steel_(spec.code == Code::IS ? isColdWorkedSteel(spec.fy) : enBilinearSteel(spec.fy)),
      alpha_(spec.code == Code::IS ? 0.446 : 1.0 / 1.5),
      steelCoef_(spec.code == Code::IS ? param / 100.0 : param / spec.fy) {}

// E.g. IS at fck 40 with eps >= 0.002: 0.446 * 40 = 17.84 N/mm2; 0 for eps <= 0.
double Section::concreteStress(double eps, double fck) const { return alpha_ * fck * blockShape(eps); }

double Section::netSteel(double eps) const {
    // Concrete stress is 0 in tension, so only compressed bars are reduced. E.g. EN fyk 500 at
    // 0.0035: 434.78 - 26.67 = 408.11.
    return steel_.stressAt(eps) - concreteStress(eps, kDisplacedFck);
}

void Section::profile(double k, double& a, double& b) const {
    // Uniform strain kEpsC2 over the whole depth (pure compression).
    if (k >= kInfinity) {
        a = kEpsC2;
        b = 0.0;
    } else if (k <= 1.0) {
        a = kEpsCu;
        b = kEpsCu / k;
    } else {
        // Neutral axis below the section: the line passes through kEpsC2 at y = 3/7 and through 0
        // at y = k. E.g. k = 2 gives b = 0.002 / 1.5714 = 0.001273 and a = 0.002545; at k = 1 this
        // equals the branch above (a = b = 0.0035).
        a = kEpsC2 * k / (k - kPivot);
        b = kEpsC2 / (k - kPivot);
    }
}

Resultant Section::at(double k) const {
    double a, b;
    profile(k, a, b);
    // Concrete over the whole depth.
    const std::vector<double> concreteKinks = {0.0, kEpsC2};
    // Concrete stress is taken per unit of fck (alpha_ times the shape), so with y and the depth
    // in units of D, r is already in units of fck b D and fck b D^2.
    Resultant r = integrate([&](double e) { return alpha_ * blockShape(e); }, a, b, 0.0, 1.0, concreteKinks);
    // A zero curve parameter means no steel: the concrete alone.
    if (steelCoef_ == 0.0) return r;

    auto steelAt = [&](double y) { return netSteel(a - b * y); };
    const double d = spec_.cover;
    auto addLine = [&](double share, double y) {
        // One bar line holding share of As at depth y, acting as a concentrated force with lever
        // arm 0.5 - y.
        const double f = steelCoef_ * share * steelAt(y);
        r.n += f;
        r.m += f * (0.5 - y);
    };
    if (spec_.code == Code::EN) {
        addLine(0.5, d);
        addLine(0.5, 1.0 - d);
        return r;
    }
    // IS: a quarter of As at each face across the bending axis; the other half follows as a
    // distributed strip.
    addLine(0.25, d);
    addLine(0.25, 1.0 - d);
    // The two side faces: As/2 spread evenly over d'..D - d'.
    std::vector<double> kinks = concreteKinks;
    // The steel curve kinks at ±each point strain, since it is mirrored in compression. The
    // concrete kinks stay too, because netSteel includes the displaced-concrete deduction.
    for (size_t i = 1; i < steel_.strain.size(); ++i) {
        kinks.push_back(steel_.strain[i]);
        kinks.push_back(-steel_.strain[i]);
    }
    // Half the steel spread over the length 1 - 2d, so the strip's total is share 0.5. E.g. d =
    // 0.1 and q = 0.2 give steelCoef 0.002 and density 0.002 * 0.5 / 0.8 = 0.00125.
    const double density = steelCoef_ * 0.5 / (1.0 - 2.0 * d);
    const Resultant side = integrate([&](double e) { return netSteel(e); }, a, b, d, 1.0 - d, kinks);
    r.n += density * side.n;
    r.m += density * side.m;
    return r;
}

// Concrete carries nothing in tension, so this is all steel at fyd. E.g. IS q = 0.1 with fy 415
// gives -0.001 * 361.05 = -0.361.
double Section::tensionEnd() const { return -steelCoef_ * steel_.designStrength(); }

double Section::depthFor(double n) const {
    // Bisection on t in (0, 1), k = t / (1 - t): the axial resultant rises
    // from the tension end (t -> 0) to the uniform strain (t = 1).
    double lo = 0.0, hi = 1.0;
    // Stops after 200 halvings or once the bracket is narrower than 1e-17.
    for (int i = 0; i < 200 && hi - lo > 1e-17; ++i) {
        const double t = 0.5 * (lo + hi);
        // t = 0.5 gives k = 1, the neutral axis at the far face. As t approaches 1, k grows large
        // but stays below kInfinity, so profile uses the outside-axis branch.
        const double k = t / (1.0 - t);
        // Assumes n rises with t, as stated above; an n outside (tensionEnd(), uniform().n) drives
        // the bracket to an end.
        if (at(k).n < n) {
            lo = t;
        } else {
            hi = t;
        }
    }
    const double t = 0.5 * (lo + hi);
    return t / (1.0 - t);
}

double Section::momentAt(double n) const {
    // The negated comparisons also reject a NaN n. Rows beyond either end of the curve get 0.
    if (!(n > tensionEnd()) || !(n < uniform().n)) return 0.0;
    // A negative moment is reported as 0.
    return std::max(0.0, at(depthFor(n)).m);
}

// ---- tables ---------------------------------------------------------------------------------

ChartTable generateChart(const ChartSpec& spec) {
    ChartTable t;
    t.params = chartParams(spec.code);
    t.axial = chartAxis(spec.code);
    // Starts every cell at 0 before the loop fills each one.
    t.body.assign(t.axial.size() * t.params.size(), 0.0);
    for (size_t j = 0; j < t.params.size(); ++j) {
        // One Section per curve, reused for every row.
        const Section s(spec, t.params[j]);
        for (size_t i = 0; i < t.axial.size(); ++i) {
            // On tension charts the axis lists tension as positive numbers, while Section counts
            // compression as positive.
            const double n = spec.kind == Kind::Tension ? -t.axial[i] : t.axial[i];
            // Row-major index, matching ChartTable::at(i, j).
            t.body[i * t.params.size() + j] = significant(s.momentAt(n), kBodyDigits);
        }
    }
    return t;
}

std::vector<std::string> chartNotes(const ChartSpec& spec) {
    char cover[16];
    // E.g. a cover of 0.05 prints as "0.05", and fy 415.0 prints as "415" under %g.
    std::snprintf(cover, sizeof cover, "%.2f", spec.cover);
    char fy[16];
    std::snprintf(fy, sizeof fy, "%g", spec.fy);
    std::vector<std::string> v;
    if (spec.code == Code::IS) {
        const bool ten = spec.kind == Kind::Tension;
        v.push_back(std::string("Design chart ") + spec.sheet + ": IS 456:2000, rectangular section, axial " +
                    (ten ? "tension" : "compression") + " with bending, steel equal on all four faces");
        v.push_back(std::string("A2 down: Pu/(fck b D), ") + (ten ? "tension" : "compression") +
                    "; B1:L1: p/fck with p = 100 As/(b D), As the total steel; body: Mu/(fck b D^2)");
        v.push_back(std::string("d'/D = ") + cover + ", Fe " + fy + " (fy = " + fy + " N/mm2)");
        v.push_back("Concrete: IS 456 clause 38.1, Fig. 21: parabola to strain 0.002, then 0.446 fck to 0.0035 "
                    "at the compressed face; tension ignored");
        v.push_back("Neutral axis outside the section: IS 456 clause 39.1(b), 0.0035 less 0.75 times the strain "
                    "of the least compressed face (0.002 at 3D/7 from the more compressed face); clause 39.1(a): "
                    "uniform 0.002 in pure compression");
        v.push_back("Steel: IS 456 Fig. 23, cold-worked bars, design curve: 0.8, 0.85, 0.9, 0.95, 0.975, 1.0 "
                    "times 0.87 fy at fs/Es plus 0, 0.0001, 0.0003, 0.0007, 0.001, 0.002; straight between; "
                    "Es = 200000 N/mm2; same in compression");
        v.push_back("Steel model: four uniform strips of equal area at d' from the edges: As/4 at d', As/4 at "
                    "D - d', As/2 spread evenly over d' to D - d' (the side faces)");
    } else {
        v.push_back("Design chart " + spec.sheet + ": EN 1992-1-1, rectangular section, axial compression "
                    "with bending, steel in the two faces across the bending axis");
        v.push_back("A2 down: N/(b h fck); B1:L1: As fyk/(b h fck), As the steel of both faces; body: "
                    "M/(b h^2 fck)");
        v.push_back(std::string("d2/h = ") + cover + ", fyk = " + fy + " N/mm2, gamma_s = 1.15, gamma_c = 1.5, "
                    "alpha_cc = 1.0");
        v.push_back("Concrete: EN 1992-1-1 clause 3.1.7, parabola-rectangle, eps_c2 = 2 per mille, eps_cu2 = "
                    "3.5 per mille, n = 2, fcd = fck/1.5; tension ignored");
        v.push_back("Neutral axis outside the section: EN 1992-1-1 clause 6.1, Fig. 6.1, strain eps_c2 at 3h/7 "
                    "from the more compressed face; clause 6.1(5): uniform eps_c2 in pure compression");
        v.push_back("Steel: EN 1992-1-1 clause 3.2.7, bilinear with a horizontal top branch, fyd = fyk/1.15, "
                    "Es = 200000 N/mm2, strain not limited");
        v.push_back("Steel model: As/2 at d2 from each face across the bending axis");
    }
    char ref[16];
    std::snprintf(ref, sizeof ref, "%g", kDisplacedFck);
    v.push_back(std::string("Concrete displaced by bars in compression deducted, at the concrete stress of "
                            "fck = ") + ref + " N/mm2");
    v.push_back("Strain compatibility, plane sections; the steel strain is not limited, so a curve ends in "
                "tension where the steel alone carries the load at its design strength");
    v.push_back("0 in the body: the curve does not reach that row; A1 holds -1, below every axis value");
    return v;
}

void fillChartSheet(mem::MemSheet& sheet, const ChartSpec& spec, const ChartTable& table) {
    // cells takes (row, column) starting at 1, so (1, 1) is A1.
    sheet.cells(1, 1)->setValue(Variant(kCornerValue));
    for (size_t j = 0; j < table.params.size(); ++j)
        sheet.cells(1, static_cast<int>(2 + j))->setValue(Variant(table.params[j]));
    for (size_t i = 0; i < table.axial.size(); ++i) {
        // Axis row i goes to sheet row i + 2, under the header row of curve parameters in B1
        // onwards.
        const int row = static_cast<int>(2 + i);
        sheet.cells(row, 1)->setValue(Variant(table.axial[i]));
        for (size_t j = 0; j < table.params.size(); ++j)
            sheet.cells(row, static_cast<int>(2 + j))->setValue(Variant(table.at(i, j)));
    }
    const auto notes = chartNotes(spec);
    // One note per row, from N1 downwards.
    for (size_t i = 0; i < notes.size(); ++i)
        sheet.cells(static_cast<int>(1 + i), kNotesColumn)->setValue(Variant(notes[i]));
}

}  // namespace kb::gen
