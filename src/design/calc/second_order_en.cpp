#include "design/calc/second_order_en.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "core/fix_round.h"
#include "design/calc/code_constants.h"
#include "design/calc/kept_results.h"

namespace kb::design {

namespace {

// x ^ 0.5 as the language computes it: a negative base raises.
double root(double x) {
    if (x < 0) raise(err::InvalidCall);
    return std::sqrt(x);
}

// One bending axis: depth h across the axis, width b, and what belongs to it.
struct CurvatureAxis {
    float k;
    float h, b;
    std::int16_t barsPerFace;
    float emin, ei, mb;
    float& lo;
    float& inertia;
    float& radius;
    float& lambda;
    float& as;
    float& steelPct;
    float& acNet;
    float& omega;
    float& nbal;
    float& nu;
    float& nRel;
    float& krRaw;
    float& kr;
    float& beta;
    float& kphiRaw;
    float& kphi;
    float& dEff;
    double& curv0;
    double& curv;
    float& e2;
    float& ed;
    float& m2;
    float& mc;
    float& med;
};

// Where the fields of one bending axis stand in the input and the result.
struct AxisFields {
    float NomCurInput::*k, NomCurInput::*h, NomCurInput::*b;
    std::int16_t NomCurInput::*barsPerFace;
    float NomCurInput::*emin, NomCurInput::*ei, NomCurInput::*mb;
    float NomCur::*lo, NomCur::*inertia, NomCur::*radius, NomCur::*lambda, NomCur::*as, NomCur::*steelPct,
        NomCur::*acNet, NomCur::*omega, NomCur::*nbal, NomCur::*nu, NomCur::*nRel, NomCur::*krRaw, NomCur::*kr,
        NomCur::*beta, NomCur::*kphiRaw, NomCur::*kphi, NomCur::*dEff;
    double NomCur::*curv0, NomCur::*curv;
    float NomCur::*e2, NomCur::*ed, NomCur::*m2, NomCur::*mc, NomCur::*med;
};

// About x the depth is the LZ size Pz, about z the LX size Px.
constexpr AxisFields kAboutX{
    &NomCurInput::Kx,  &NomCurInput::Pz,  &NomCurInput::Px,   &NomCurInput::BarsX, &NomCurInput::EminX,
    &NomCurInput::EiX, &NomCurInput::MbX, &NomCur::LoX,       &NomCur::Ix,         &NomCur::IxRad,
    &NomCur::LamX,     &NomCur::AsX,      &NomCur::SteelPctX, &NomCur::AcNetX,     &NomCur::OmegaX,
    &NomCur::NbalX,    &NomCur::NuX,      &NomCur::NRelX,     &NomCur::KrXRaw,     &NomCur::KrX,
    &NomCur::BetaX,    &NomCur::KphiXRaw, &NomCur::KphiX,     &NomCur::DEffX,      &NomCur::Curv0X,
    &NomCur::CurvX,    &NomCur::E2X,      &NomCur::EdX,       &NomCur::M2X,        &NomCur::McX,
    &NomCur::MEdX};
constexpr AxisFields kAboutZ{
    &NomCurInput::Kz,  &NomCurInput::Px,  &NomCurInput::Pz,   &NomCurInput::BarsZ, &NomCurInput::EminZ,
    &NomCurInput::EiZ, &NomCurInput::MbZ, &NomCur::LoZ,       &NomCur::Iz,         &NomCur::IzRad,
    &NomCur::LamZ,     &NomCur::AsZ,      &NomCur::SteelPctZ, &NomCur::AcNetZ,     &NomCur::OmegaZ,
    &NomCur::NbalZ,    &NomCur::NuZ,      &NomCur::NRelZ,     &NomCur::KrZRaw,     &NomCur::KrZ,
    &NomCur::BetaZ,    &NomCur::KphiZRaw, &NomCur::KphiZ,     &NomCur::DEffZ,      &NomCur::Curv0Z,
    &NomCur::CurvZ,    &NomCur::E2Z,      &NomCur::EdZ,       &NomCur::M2Z,        &NomCur::McZ,
    &NomCur::MEdZ};

// The axis as references into the input and the result, for the section
// terms worked out afresh.
template <const AxisFields& F>
CurvatureAxis axisOf(const NomCurInput& in, NomCur& out) {
    return CurvatureAxis{in.*F.k,         in.*F.h,        in.*F.b,         in.*F.barsPerFace, in.*F.emin,
                         in.*F.ei,        in.*F.mb,       out.*F.lo,       out.*F.inertia,    out.*F.radius,
                         out.*F.lambda,   out.*F.as,      out.*F.steelPct, out.*F.acNet,      out.*F.omega,
                         out.*F.nbal,     out.*F.nu,      out.*F.nRel,     out.*F.krRaw,      out.*F.kr,
                         out.*F.beta,     out.*F.kphiRaw, out.*F.kphi,     out.*F.dEff,       out.*F.curv0,
                         out.*F.curv,     out.*F.e2,      out.*F.ed,       out.*F.m2,         out.*F.mc,
                         out.*F.med};
}

// The terms of the section and its bars, which no load changes: the
// slenderness, the steel of the two faces, omega and nu (first part), beta,
// K_phi, d and 1/r0 (second part).
void sectionTermsA(Resume& r, const NomCurInput& in, NomCur& out, const CurvatureAxis& a) {
    r.set("lo", a.lo, [&] { return FixS(a.k * in.Length, 0); });
    r.set("I", a.inertia, [&] { return sng(a.b * std::pow(double{a.h}, 3) / 12.0); });
    r.set("i", a.radius, [&] { return sng(root(divD(a.inertia, out.Ag))); });
    r.set("lambda", a.lambda, [&] { return sng(divD(a.lo, a.radius)); });

    std::int16_t bars = 0;  // the bars of both faces
    float barArea = 0;
    r.set("bars", bars, [&] { return i16(2 * std::int32_t{a.barsPerFace}); });
    r.set("bar area", barArea, [&] { return sng(in.Pi * std::pow(double{in.BarDia}, 2) / 4.0); });
    r.set("As", a.as, [&] { return mulS(bars, barArea); });
    r.set("steel %", a.steelPct, [&] { return sng(divD(a.as * 100.0, mulS(in.Pz, in.Px))); });
    r.set("Ac,net", a.acNet, [&] { return subS(mulS(in.Px, in.Pz), a.as); });
    r.set("omega", a.omega, [&] { return sng(divD(mulS(a.as, in.Fyd), mulS(a.acNet, in.Fcd))); });
    a.nbal = 0.4f;
    a.nu = addS(1.0f, a.omega);
}

// The terms of the load: n and Kr (first part), 1/r, e2, ed, M2 and MEd
// (second part), from the section's terms as they stand.  Written once for
// a section worked out afresh and for one whose terms were kept.
template <const AxisFields& F>
[[gnu::always_inline]] inline void loadTermsA(Resume& r, const NomCurInput& in, NomCur& out) {
    r.set("n", out.*F.nRel, [&] { return sng(divD(in.NEd * 1000.0, mulS(out.*F.acNet, in.Fcd))); });
    r.set("Kr raw", out.*F.krRaw,
          [&] { return sng(divD(subS(out.*F.nu, out.*F.nRel), subS(out.*F.nu, out.*F.nbal))); });
    r.set("Kr", out.*F.kr, [&] { return sng(ws::Min({out.*F.krRaw, 1.0})); });
}

void sectionTermsB(Resume& r, const NomCurInput& in, NomCur& out, const CurvatureAxis& a) {
    r.set("beta", a.beta, [&] { return sng(0.35 + in.Fck / 200.0 - a.lambda / 150.0); });
    const float creepRatio = 0;  // creep is not considered
    a.kphiRaw = addS(1.0f, mulS(a.beta, creepRatio));
    r.set("Kphi", a.kphi, [&] { return sng(ws::Max({a.kphiRaw, 1.0})); });

    r.set("d", a.dEff, [&] { return subS(a.h, out.DPrime); });
    r.set("1/r0", a.curv0, [&] { return divD(in.Fyd / kEs, 0.45 * a.dEff); });
}

template <const AxisFields& F>
[[gnu::always_inline]] inline void loadTermsB(Resume& r, const NomCurInput& in, NomCur& out) {
    r.set("1/r", out.*F.curv, [&] { return mulS(out.*F.kr, out.*F.kphi) * out.*F.curv0; });
    const float c = 10;  // curvature distribution
    r.set("e2", out.*F.e2, [&] { return sng(divD(out.*F.curv * std::pow(double{out.*F.lo}, 2), c)); });
    out.*F.ed = addS(addS(out.*F.e2, in.*F.emin), in.*F.ei);
    r.set("M2", out.*F.m2, [&] { return sng(in.NEd1 * 1000.0 * out.*F.ed / 1000000.0); });
    r.set("Mc", out.*F.mc, [&] { return FixS(addS(in.*F.mb, out.*F.m2), 2); });
    r.set("MEd", out.*F.med, [&] { return FixS(out.*F.mc, 2); });
}

// The section terms of the sections met so far, both axes in one slot: a
// run forms them for the same candidate and bars load after load.  They are
// a function of what the key holds alone; terms whose steps swallowed an
// error (on either axis) are not kept.  The fields that vary from call to
// call come first and choose the slot; the run's terms follow.
struct SectionKey {
    float px, pz, dia, dPrime, ag;
    std::int16_t barsX, barsZ;
    double length, pi;
    float kx, kz, fck, fcd, fyd, pad;
};
static_assert(sizeof(SectionKey) == 2 * 8 + 11 * 4 + 2 * 2, "no padding: the key compares as bytes");
static_assert(offsetof(SectionKey, length) == 3 * 8, "the varying fields fill the first three words");

// The terms of one axis that no load changes.
struct AxisTerms {
    float lo, inertia, radius, lambda, as, steelPct, acNet, omega, nbal, nu, beta, kphiRaw, kphi, dEff;
    double curv0;
};

struct SectionTerms {
    AxisTerms x, z;
};

using SectionsKept = KeptResults<SectionKey, SectionTerms, 4096, 3>;

// One axis worked out afresh, its terms in their order; t: the section's.
template <const AxisFields& F>
void bendAboutAfresh(Resume& r, const NomCurInput& in, NomCur& out, AxisTerms& t) {
    const CurvatureAxis a = axisOf<F>(in, out);
    sectionTermsA(r, in, out, a);
    loadTermsA<F>(r, in, out);
    sectionTermsB(r, in, out, a);
    loadTermsB<F>(r, in, out);
    t = AxisTerms{a.lo,   a.inertia, a.radius, a.lambda,  a.as,   a.steelPct, a.acNet, a.omega,
                  a.nbal, a.nu,      a.beta,   a.kphiRaw, a.kphi, a.dEff,     a.curv0};
}

// A section not kept: about x and then about z, kept when no step failed.
[[gnu::noinline]] void sectionAfresh(Resume& r, const NomCurInput& in, NomCur& out, SectionsKept& kept,
                                     SectionsKept::Slot& where, const SectionKey& key) {
    const std::size_t logged = ErrorLog::entries().size();
    SectionTerms t;
    bendAboutAfresh<kAboutX>(r, in, out, t.x);
    bendAboutAfresh<kAboutZ>(r, in, out, t.z);
    if (ErrorLog::entries().size() != logged) return;
    kept.keep(where, key, t);
}

// One axis of a kept section: its terms, then the load's.
template <const AxisFields& F>
[[gnu::always_inline]] inline void bendAbout(Resume& r, const NomCurInput& in, NomCur& out, const AxisTerms& t) {
    out.*F.lo = t.lo;
    out.*F.inertia = t.inertia;
    out.*F.radius = t.radius;
    out.*F.lambda = t.lambda;
    out.*F.as = t.as;
    out.*F.steelPct = t.steelPct;
    out.*F.acNet = t.acNet;
    out.*F.omega = t.omega;
    out.*F.nbal = t.nbal;
    out.*F.nu = t.nu;
    out.*F.beta = t.beta;
    out.*F.kphiRaw = t.kphiRaw;
    out.*F.kphi = t.kphi;
    out.*F.dEff = t.dEff;
    out.*F.curv0 = t.curv0;
    loadTermsA<F>(r, in, out);
    loadTermsB<F>(r, in, out);
}

constinit SectionsKept keptSections;

}  // namespace

void CalSecOrdTer(const SecOrdTerInput& in, SecOrdTer& out) {
    Resume r("CalSecOrdTer");
    r.set("theta0", out.Theta0, [] { return FixS(0.005f, 3); });
    r.set("alpha_h raw", out.AlphaHRaw, [&] { return FixS(divD(2, root(in.Length / 1000.0)), 3); });
    float lower = 0;
    r.set("alpha_h lower", lower, [] { return FixS(0.6666667f, 3); });
    const float upper = 1;
    if (lower > out.AlphaHRaw)
        out.AlphaH = lower;
    else if (out.AlphaHRaw > upper)
        out.AlphaH = upper;
    else
        out.AlphaH = out.AlphaHRaw;
    r.set("alpha_m", out.AlphaM, [] { return FixS(std::pow(1.0, 0.5), 3); });
    r.set("theta_i", out.ThetaI, [&] { return FixS(mulS(mulS(out.Theta0, out.AlphaH), out.AlphaM), 3); });
    r.set("ei,x", out.EiX, [&] { return FixS(mulS(out.ThetaI, in.LoXWork) / 2.0, 1); });
    r.set("ei,z", out.EiZ, [&] { return FixS(mulS(out.ThetaI, in.LoZWork) / 2.0, 1); });
}

// Flattened: the steps of the load terms (a step, its lambda, the narrowing)
// are inlined into the one body, which a search pass calls for every load
// and recheck; a section worked out afresh stays a call of its own.
[[gnu::flatten]] void CalNomCur(const NomCurInput& in, NomCur& out) {
    Resume r("CalNomCur");
    r.set("Ag", out.Ag, [&] { return mulS(in.Px, in.Pz); });
    r.set("d'", out.DPrime, [&] { return FixS(in.Cover + in.BarDia / 2.0, 0); });
    SectionKey key;
    std::memset(&key, 0, sizeof key);
    key.px = in.Px;
    key.pz = in.Pz;
    key.dia = in.BarDia;
    key.dPrime = out.DPrime;
    key.ag = out.Ag;
    key.barsX = in.BarsX;
    key.barsZ = in.BarsZ;
    key.length = in.Length;
    key.pi = in.Pi;
    key.kx = in.Kx;
    key.kz = in.Kz;
    key.fck = in.Fck;
    key.fcd = in.Fcd;
    key.fyd = in.Fyd;
    SectionsKept::Slot* where = nullptr;
    const SectionTerms* t = keptSections.find(key, where);
    if (t == nullptr) {
        sectionAfresh(r, in, out, keptSections, *where, key);
        return;
    }
    bendAbout<kAboutX>(r, in, out, t->x);
    bendAbout<kAboutZ>(r, in, out, t->z);
}

}  // namespace kb::design
