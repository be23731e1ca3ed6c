// Design-chart tables computed by strain compatibility.
//
// Every chart is the interaction curve family of a rectangular section
// b x D (b x h) reinforced symmetrically, in dimensionless form:
//
//   IS 456 ("Chart43".."Chart50" compression, "Chart78".."Chart85" tension)
//     row axis     n = Pu / (fck b D)       (compression, or tension on the
//                                            tension charts)
//     curves       q = p / fck, p = 100 As / (b D), As the total steel
//     body         m = Mu / (fck b D^2)
//   EN 1992-1-1 ("ChartEU5".."ChartEU25")
//     row axis     n = N / (b h fck)
//     curves       w = As fyk / (b h fck), As the steel of the two faces
//                  across the bending axis
//     body         m = M / (b h^2 fck)
//
// Model (both codes):
//   - plane sections; the strain limits of IS 456 clauses 38.1 and 39.1 and of
//     EN 1992-1-1 clause 6.1 (Fig. 6.1) are the same two numbers,
//     0.0035 at the compressed face while the neutral axis lies inside the
//     section and 0.002 at 3D/7 from that face once it lies outside, down
//     to uniform 0.002 in pure compression;
//   - concrete: parabola to 0.002, then constant to 0.0035, at 0.446 fck
//     (IS 456 Fig. 21) or fcd = fck / 1.5 (EN clause 3.1.7, alpha_cc = 1);
//     concrete in tension is ignored;
//   - steel: IS 456 Fig. 23 design curve of cold-worked bars (0.87 fy, the
//     inelastic strains of the curve's knee added to fs / Es), or EN
//     clause 3.2.7 bilinear with a horizontal top branch (fyk / 1.15);
//     Es = 200 000 N/mm2; neither code limits the steel strain, so the
//     tension end of every curve is the steel alone at its design strength;
//   - IS steel: equal on the four faces, as four uniform strips of equal
//     area at d' from the edges: As/4 at d' and at D - d', and As/2 spread
//     evenly over the depth d'..D - d' (the two side faces);
//   - EN steel: As/2 at d2 from each face across the bending axis;
//   - the concrete displaced by bars in compression is deducted, with the
//     concrete stress of the reference grade kDisplacedFck (the charts are
//     per unit of fck, the deduction is not: taking the largest grade the
//     materials page offers leaves the chart on the safe side for the
//     others).
//
// A curve that does not reach a row holds 0 there.  The tables are solved
// from the neutral-axis depth: for each row the depth whose axial resultant
// equals the row's n, then m at that depth.
#pragma once

#include <string>
#include <vector>

namespace kb::mem {
class MemSheet;
}

namespace kb::gen {

enum class Code { IS, EN };
enum class Kind { Compression, Tension };

// Strain limits (IS 456 clause 38.1/39.1, EN 1992-1-1 Table 3.1 for
// fck <= 50): crushing strain at the compressed face, strain of the
// constant part of the stress block.
constexpr double kEpsCu = 0.0035;
constexpr double kEpsC2 = 0.002;
constexpr double kEs = 200000.0;  // N/mm2
// Concrete grade (N/mm2) at which the concrete displaced by compressed bars
// is deducted.
constexpr double kDisplacedFck = 40.0;

// A design stress-strain curve of the steel: straight lines through the
// points (strain, stress in N/mm2) for strains >= 0, constant beyond the
// last, and the same in compression and tension.  The first point is (0, 0).
struct SteelCurve {
    std::vector<double> strain;
    std::vector<double> stress;
    double stressAt(double eps) const;
    double designStrength() const { return stress.back(); }
};

// IS 456 Fig. 23: 0.8, 0.85, 0.9, 0.95, 0.975 and 1.0 times 0.87 fy at the
// elastic strain plus 0, 0.0001, 0.0003, 0.0007, 0.001 and 0.002.
SteelCurve isColdWorkedSteel(double fy);
// EN 1992-1-1 Fig. 3.8, horizontal top branch: fyd = fyk / gammaS.
SteelCurve enBilinearSteel(double fyk, double gammaS = 1.15);

// One chart sheet.
struct ChartSpec {
    std::string sheet;  // "Chart43", ..., "ChartEU25"
    Code code;
    Kind kind;
    double fy;     // fy (IS) or fyk (EN), N/mm2
    double cover;  // d'/D (IS) or d2/h (EN)
};
// The 21 chart sheets in workbook order: "Chart43".."Chart50",
// "Chart78".."Chart85", "ChartEU5".."ChartEU25".
const std::vector<ChartSpec>& chartSpecs();
const ChartSpec& chartSpec(const std::string& sheet);

// Axial and moment ratio of a strain state.
struct Resultant {
    double n = 0;
    double m = 0;
};

// The section of a chart under one curve parameter.
class Section {
public:
    Section(const ChartSpec& spec, double param);

    // The strain state with the neutral axis at depth k = x/D from the
    // compressed face (k > 0; infinity for the uniform strain 0.002).
    // Compression and sagging towards the compressed face positive.
    Resultant at(double k) const;
    // Uniform strain 0.002: the pure compression end.
    Resultant uniform() const { return at(kInfinity); }
    // All steel at its design strength in tension: the tension end.
    double tensionEnd() const;
    // The moment ratio on this curve at the axial ratio n (compression
    // positive); 0 where the curve does not reach n.
    double momentAt(double n) const;
    // The neutral-axis depth k whose resultant has the axial ratio n, for
    // tensionEnd() < n < uniform().n.
    double depthFor(double n) const;

    // Concrete and steel stress (N/mm2) at a strain, as the section uses
    // them (concrete 0 in tension; steel with the displaced concrete not
    // yet deducted).
    double concreteStress(double eps, double fck) const;
    double steelStress(double eps) const { return steel_.stressAt(eps); }
    // Concrete stress factor: 0.446 (IS) or 1/1.5 (EN) times fck.
    double concreteFactor() const { return alpha_; }
    // Steel force per N/mm2 of steel stress, in units of fck b D: q/100
    // (IS) or w/fyk (EN).
    double steelCoefficient() const { return steelCoef_; }

    static constexpr double kInfinity = 1e300;

private:
    // Strain eps(y) = a - b y over the depth y = 0..1 from the compressed face.
    void profile(double k, double& a, double& b) const;
    double netSteel(double eps) const;  // steel less the displaced concrete

    ChartSpec spec_;
    SteelCurve steel_;
    double alpha_;
    double steelCoef_;
};

// One generated table, in the layout of its sheet.
struct ChartTable {
    std::vector<double> params;  // the 11 curve parameters (B1:L1)
    std::vector<double> axial;   // the row axis (A2 down)
    std::vector<double> body;    // axial.size() x params.size(), row-major
    double at(size_t row, size_t curve) const { return body[row * params.size() + curve]; }
};

// Curve parameters and row axis of a code's charts.
std::vector<double> chartParams(Code code);
std::vector<double> chartAxis(Code code);
// The value written to the corner cell A1: below every axis value.
constexpr double kCornerValue = -1.0;
// Significant digits of the body values written.
constexpr int kBodyDigits = 7;

ChartTable generateChart(const ChartSpec& spec);

// The assumptions a chart was built on, one line each, as its sheet
// records them.
std::vector<std::string> chartNotes(const ChartSpec& spec);
// Column of the notes (N), beside the table A1:L72 / A1:L132.
constexpr int kNotesColumn = 14;

// Writes the table into its sheet: A1 the corner, B1:L1 the curves, column
// A the rows, the body, and the notes in column N.
void fillChartSheet(mem::MemSheet& sheet, const ChartSpec& spec, const ChartTable& table);

}  // namespace kb::gen
