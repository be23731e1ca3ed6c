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
[[gnu::always_inline]] inline float krOfOne(float krRaw) {
    // Min(Kr raw, 1) as the host's Min gives it (the first of the least),
    // without the call.
    const double v = krRaw;
    return sng(1.0 < v ? 1.0 : v);
}

[[gnu::always_inline]] inline void loadTermsA(Resume& r, const NomCurInput& in, const CurvatureAxis& a) {
    r.set("n", a.nRel, [&] { return sng(divD(in.NEd * 1000.0, mulS(a.acNet, in.Fcd))); });
    r.set("Kr raw", a.krRaw, [&] { return sng(divD(subS(a.nu, a.nRel), subS(a.nu, a.nbal))); });
    r.set("Kr", a.kr, [&] { return krOfOne(a.krRaw); });
}

void sectionTermsB(Resume& r, const NomCurInput& in, NomCur& out, const CurvatureAxis& a) {
    r.set("beta", a.beta, [&] { return sng(0.35 + in.Fck / 200.0 - a.lambda / 150.0); });
    const float creepRatio = 0;  // creep is not considered
    a.kphiRaw = addS(1.0f, mulS(a.beta, creepRatio));
    r.set("Kphi", a.kphi, [&] { return sng(ws::Max({a.kphiRaw, 1.0})); });

    r.set("d", a.dEff, [&] { return subS(a.h, out.DPrime); });
    r.set("1/r0", a.curv0, [&] { return divD(in.Fyd / kEs, 0.45 * a.dEff); });
}

[[gnu::always_inline]] inline void loadTermsB(Resume& r, const NomCurInput& in, const CurvatureAxis& a) {
    r.set("1/r", a.curv, [&] { return mulS(a.kr, a.kphi) * a.curv0; });
    const float c = 10;  // curvature distribution
    r.set("e2", a.e2, [&] { return sng(divD(a.curv * std::pow(double{a.lo}, 2), c)); });
    a.ed = addS(addS(a.e2, a.emin), a.ei);
    r.set("M2", a.m2, [&] { return sng(in.NEd1 * 1000.0 * a.ed / 1000000.0); });
    r.set("Mc", a.mc, [&] { return FixS(addS(a.mb, a.m2), 2); });
    r.set("MEd", a.med, [&] { return FixS(a.mc, 2); });
}

// The two bending axes: about x the depth is the LZ size Pz, about z the
// LX size Px.
enum class Bend { X, Z };

template <Bend B>
[[gnu::always_inline]] inline CurvatureAxis axisOf(const NomCurInput& in, NomCur& out) {
    if constexpr (B == Bend::X)
        return CurvatureAxis{in.Kx,       in.Pz,       in.Px,      in.BarsX,   in.EminX,     in.EiX,     in.MbX,
                             out.LoX,     out.Ix,      out.IxRad,  out.LamX,   out.AsX,      out.SteelPctX, out.AcNetX,
                             out.OmegaX,  out.NbalX,   out.NuX,    out.NRelX,  out.KrXRaw,   out.KrX,    out.BetaX,
                             out.KphiXRaw, out.KphiX,  out.DEffX,  out.Curv0X, out.CurvX,    out.E2X,    out.EdX,
                             out.M2X,     out.McX,     out.MEdX};
    else
        return CurvatureAxis{in.Kz,       in.Px,       in.Pz,      in.BarsZ,   in.EminZ,     in.EiZ,     in.MbZ,
                             out.LoZ,     out.Iz,      out.IzRad,  out.LamZ,   out.AsZ,      out.SteelPctZ, out.AcNetZ,
                             out.OmegaZ,  out.NbalZ,   out.NuZ,    out.NRelZ,  out.KrZRaw,   out.KrZ,    out.BetaZ,
                             out.KphiZRaw, out.KphiZ,  out.DEffZ,  out.Curv0Z, out.CurvZ,    out.E2Z,    out.EdZ,
                             out.M2Z,     out.McZ,     out.MEdZ};
}

// The section terms of the sections met so far, one table per axis: a run
// forms them for the same candidate and bars load after load.  They are a
// function of what the key holds and the axis alone (the axis fixes which
// of Px and Pz is the depth); terms whose steps swallowed an error are not
// kept.  The fields that vary from call to call come first and choose the
// slot; the run's terms follow.
struct SectionKey {
    float px, pz, dia, dPrime, ag;
    std::int16_t barsPerFace, pad;
    double length, pi;
    float k, fck, fcd, fyd;
};
static_assert(sizeof(SectionKey) == 2 * 8 + 9 * 4 + 2 * 2, "no padding: the key compares as bytes");
static_assert(offsetof(SectionKey, length) == 3 * 8, "the varying fields fill the first three words");

struct SectionTerms {
    float lo, inertia, radius, lambda, as, steelPct, acNet, omega, nbal, nu, beta, kphiRaw, kphi, dEff;
    double curv0;
};

using SectionsKept = KeptResults<SectionKey, SectionTerms, 1024, 3>;

// A section not kept: the terms in their order, kept when no step failed.
template <Bend B>
[[gnu::noinline]] void bendAboutAfresh(Resume& r, const NomCurInput& in, NomCur& out, SectionsKept& kept,
                                       SectionsKept::Slot& where, const SectionKey& key) {
    const CurvatureAxis a = axisOf<B>(in, out);
    const std::size_t logged = ErrorLog::entries().size();
    sectionTermsA(r, in, out, a);
    loadTermsA(r, in, a);
    sectionTermsB(r, in, out, a);
    loadTermsB(r, in, a);
    if (ErrorLog::entries().size() != logged) return;
    kept.keep(where, key,
              SectionTerms{a.lo,   a.inertia, a.radius, a.lambda,  a.as,   a.steelPct, a.acNet, a.omega,
                           a.nbal, a.nu,      a.beta,   a.kphiRaw, a.kphi, a.dEff,     a.curv0});
}

template <Bend B>
[[gnu::always_inline]] inline void bendAbout(Resume& r, const NomCurInput& in, NomCur& out) {
    const CurvatureAxis a = axisOf<B>(in, out);
    SectionKey key;
    std::memset(&key, 0, sizeof key);
    key.px = in.Px;
    key.pz = in.Pz;
    key.dia = in.BarDia;
    key.dPrime = out.DPrime;
    key.ag = out.Ag;
    key.barsPerFace = a.barsPerFace;
    key.length = in.Length;
    key.pi = in.Pi;
    key.k = a.k;
    key.fck = in.Fck;
    key.fcd = in.Fcd;
    key.fyd = in.Fyd;
    static SectionsKept kept;
    SectionsKept::Slot* where = nullptr;
    const SectionTerms* t = kept.find(key, where);
    if (t == nullptr) {
        bendAboutAfresh<B>(r, in, out, kept, *where, key);
        return;
    }
    a.lo = t->lo;
    a.inertia = t->inertia;
    a.radius = t->radius;
    a.lambda = t->lambda;
    a.as = t->as;
    a.steelPct = t->steelPct;
    a.acNet = t->acNet;
    a.omega = t->omega;
    a.nbal = t->nbal;
    a.nu = t->nu;
    a.beta = t->beta;
    a.kphiRaw = t->kphiRaw;
    a.kphi = t->kphi;
    a.dEff = t->dEff;
    a.curv0 = t->curv0;
    loadTermsA(r, in, a);
    loadTermsB(r, in, a);
}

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
    bendAbout<Bend::X>(r, in, out);
    bendAbout<Bend::Z>(r, in, out);
}

}  // namespace kb::design
