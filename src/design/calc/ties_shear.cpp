#include "design/calc/ties_shear.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "core/fix_round.h"
#include "design/calc/shear_tables.h"

namespace kb::design {

void NexTieDia(float& diameter) {
    for (size_t i = 0; i + 1 < TieDiameterSeries.size(); ++i) {
        if (diameter == TieDiameterSeries[i]) {
            diameter = TieDiameterSeries[i + 1];
            return;
        }
    }
}

float ConfiningHoopCap(float Px, float Pz) {
    const float quarter = std::min(Px, Pz) / 4.0f;
    return std::max(75.0f, std::min(quarter, 100.0f));
}

namespace {

// The first (joint, load combination) with the largest value, in table
// order; (1, 1) when every value is equal.
void governing(const LoadArray& v, const ShearLoads& loads, std::int16_t& node, std::int16_t& lc, float& value) {
    node = 1;
    lc = 1;
    float best = v(1, 1);
    for (int n = 1; n <= loads.NodeCount; ++n) {
        for (int c = 1; c <= loads.LcCount; ++c) {
            const float x = v(n, c);
            if (x > best) {
                best = x;
                node = static_cast<std::int16_t>(n);
                lc = static_cast<std::int16_t>(c);
            }
        }
    }
    value = best;
}

// ---- EN -------------------------------------------------------------------------------------

// The detailing ties of EN 1992-1-1 cl. 9.5.3: the code's spacing limit
// scl,tmax = min(20 phi, b, 400), and 0.6 of it at the ends (9.5.3(4)),
// each at most the page's largest tie spacing and rounded down to the step.
void detailingTies(Resume& rs, const RunConstants& k, TieCandidate& c) {
    c.TieDiaX = c.TieDiaStart;
    c.TieDiaZ = c.TieDiaX;
    float s = 0;
    rs.set("spacing limit", s, [&] { return sng(ws::Min({c.Px, c.Pz, 20.0 * c.BarDia, 400.0})); });
    // The page's largest spacing, where one is given.
    const auto withinTyped = [&](double limit) {
        return k.TieSpaMax > 0 ? std::min(limit, double{k.TieSpaMax}) : limit;
    };
    rs.set("middle spacing", c.TieSpaMidX, [&] { return sng(ws::Floor(withinTyped(s), k.TieSpaStep)); });
    c.TieSpaMidZ = c.TieSpaMidX;
    rs.set("end spacing", c.TieSpaEndX, [&] { return sng(ws::Floor(withinTyped(0.6 * s), k.TieSpaStep)); });
    c.TieSpaEndZ = c.TieSpaEndX;
}

// The shear resistance of the concrete of EN 1992-1-1 cl. 6.2.2(1), with
// the recommended C_Rd,c = 0.18 / 1.5, v_min = 0.035 k^1.5 fck^0.5 and
// k1 = 0.15, along one direction of a candidate against the shear of every
// load; a net tension can take the resistance away, not reverse it, so
// VRd,c is at least 0.  Fails the candidate where a VEd exceeds its VRd,c
// (no shear reinforcement is designed); keeps the values of the load with
// the largest VEd / VRd,c (between equal ratios the larger VEd, the larger
// shear stress at one bw d; then the first in joint, then combination
// order).
struct ENDirection {
    float width;           // bw, across the shear
    float depthSide;       // the side along the shear
    std::int16_t bars;     // bars of the face in tension
    const LoadArray* ved;  // VEd per load
    std::int16_t* node;
    std::int16_t* lc;
    float* vEd;
    float* nEd;
    float* effDep;
    float* rhoL;
    float* kSh;
    float* sigmaCp;
    float* vRdc;
};

void enShear(Resume& rs, const RunConstants& k, const ShearLoads& loads, TieCandidate& c, const ENDirection& dir) {
    double barsArea = 0;
    rs.set("tension steel", barsArea, [&] {
        return dir.bars * k.DesignPI * std::pow(static_cast<double>(c.BarDia), 2) / 4.0;
    });
    const double sigmaMax = 0.2 * k.Fcd;
    const double area = static_cast<double>(mulS(c.Px, c.Pz));

    // The terms of the adopted bars' effective depth, once.
    const float d = subS(dir.depthSide, c.DPrime);
    double rho = 0, kk = 0, base = 0;
    const bool usable = rs.step("VRd,c terms", [&] {
        const double dd = d;
        if (!(dd > 0)) raise(err::InvalidCall);
        rho = std::min(divD(barsArea, static_cast<double>(dir.width) * dd), 0.02);
        kk = std::min(1.0 + std::sqrt(divD(200.0, dd)), 2.0);
        base = std::max(0.12 * kk * std::cbrt(100.0 * rho * k.Fck),
                        0.035 * std::pow(kk, 1.5) * std::sqrt(static_cast<double>(k.Fck)));
    });
    double bestRatio = -1;
    float bestVEd = 0;
    bool failed = false;
    for (int n = 1; n <= loads.NodeCount; ++n) {
        for (int lc = 1; lc <= loads.LcCount; ++lc) {
            const float nEd = c.NEd(n, lc);
            double sigma = 0;
            float vrdc = 0;  // a load whose resistance cannot be worked out carries none
            if (usable) {
                rs.step("VRd,c", [&] {
                    sigma = std::min(divD(1000.0 * nEd, area), sigmaMax);
                    vrdc = FixS(std::max((base + 0.15 * sigma) * static_cast<double>(dir.width) * d / 1000.0, 0.0),
                                2);
                });
            }
            const float ved = (*dir.ved)(n, lc);
            const bool fails = ved > vrdc;
            failed = failed || fails;
            const double ratio =
                vrdc > 0 ? static_cast<double>(ved) / vrdc : (fails ? std::numeric_limits<double>::infinity() : 0.0);
            if (ratio > bestRatio || (ratio == bestRatio && ved > bestVEd)) {
                bestRatio = ratio;
                bestVEd = ved;
                *dir.node = static_cast<std::int16_t>(n);
                *dir.lc = static_cast<std::int16_t>(lc);
                *dir.vEd = ved;
                *dir.nEd = nEd;
                *dir.effDep = d;
                *dir.rhoL = static_cast<float>(rho);
                *dir.kSh = static_cast<float>(kk);
                *dir.sigmaCp = static_cast<float>(sigma);
                *dir.vRdc = vrdc;
            }
        }
    }
    if (failed) c.CandFail = 1;
}

// ---- IS and IE --------------------------------------------------------------------------------

struct ISDirection {
    bool alongX;
    const LoadArray* shear;  // the shear along the direction per load, kN
    float vuMax;             // the largest of them
    std::int16_t node, lc;   // its first load in table order
};

// One load's share of the spacing limit: the load, its shear stress and,
// where it needs shear reinforcement, its Vus (N).
struct LimitLoad {
    int n = 0, c = 0;
    float vus = -1;  // < 0: none found
    float vu = 0;
    bool found() const { return n > 0; }
    // Between equal limits: the larger shear stress, then the first in
    // joint, then combination order.
    bool before(const LimitLoad& o) const {
        if (vu != o.vu) return vu > o.vu;
        return n < o.n || (n == o.n && c < o.c);
    }
};

void isShear(Resume& rs, const RunConstants& k, const ShearLoads& loads, TieCandidate& c, const ISDirection& dir,
             float tauCMax) {
    const bool x = dir.alongX;
    const float b = x ? c.Pz : c.Px;  // width across the shear
    const float side = x ? c.Px : c.Pz;
    const std::int16_t bars = x ? c.BarsZ : c.BarsX;  // one face's bars
    const std::int16_t legs = x ? c.LegsX : c.LegsZ;
    float& tieDia = x ? c.TieDiaX : c.TieDiaZ;
    float& sv = x ? c.TieSpaMidX : c.TieSpaMidZ;
    float& svEnd = x ? c.TieSpaEndX : c.TieSpaEndZ;
    float& effDep = x ? c.EffDepX : c.EffDepZ;
    float& vu = x ? c.VuStressX : c.VuStressZ;
    float& vuMax = x ? c.VuStressMaxX : c.VuStressMaxZ;
    float& pt = x ? c.PtShX : c.PtShZ;
    float& tauC = x ? c.TauCX : c.TauCZ;
    float& enhFac = x ? c.EnhFacX : c.EnhFacZ;
    float& delta = x ? c.DeltaX : c.DeltaZ;
    float& tauCe = x ? c.TauCeX : c.TauCeZ;
    float& vusOut = x ? c.VusX : c.VusZ;
    float& limitOut = x ? c.SvLimX : c.SvLimZ;
    std::int16_t& nominalOut = x ? c.NominalX : c.NominalZ;
    std::int16_t& govNode = x ? c.ShNodeX : c.ShNodeZ;
    std::int16_t& govLc = x ? c.ShLcX : c.ShLcZ;

    // The terms of the candidate and direction, once.
    tieDia = c.TieDiaStart;
    rs.set("effective depth", effDep, [&] { return subS(side, c.DPrime); });
    const double bd = static_cast<double>(mulS(b, effDep));
    const auto stress = [&](float v) { return sng(divD(1000.0 * v, bd)); };
    rs.set("shear stress", vuMax, [&] { return stress(dir.vuMax); });
    if (vuMax > tauCMax) {
        vu = vuMax;
        govNode = dir.node;
        govLc = dir.lc;
        c.CandFail = 1;
        return;
    }
    float as = 0;
    rs.set("tension steel", as, [&] {
        return sng(bars * k.DesignPI * std::pow(static_cast<double>(c.BarDia), 2) / 4.0);
    });
    rs.set("steel percentage", pt, [&] { return sng(divD(100.0 * as, bd)); });
    tauC = GetTauC(k.Fck, pt, k.Book);
    const double agFck = static_cast<double>(mulS(c.Ag, k.Fck));

    // A load's enhancement: 1 + 3 Pu / (Ag fck), a tension counting as no
    // axial load.
    const auto enhancement = [&](int n, int lc) {
        float pu = loads.FyRed(n, lc);
        if (pu < 0) pu = 0;
        return agFck > 0 ? sng(1.0 + 3000.0 * pu / agFck) : 1.0f;
    };

    // Every load: the one with the largest Vus among those needing shear
    // reinforcement (its limit is the smallest of theirs at any tie), and
    // the one with the largest stress among those needing nominal links
    // only (their limits are all alike); each the first of equals.
    LimitLoad reinforced, nominal;
    if (bd > 0) {
        for (int n = 1; n <= loads.NodeCount; ++n) {
            for (int lc = 1; lc <= loads.LcCount; ++lc) {
                const float v = (*dir.shear)(n, lc);
                const float s = sng(1000.0 * v / bd);
                // delta >= 1: a stress within tau_c needs nominal links only.
                const float tce = s > tauC ? mulS(std::min(enhancement(n, lc), 1.5f), tauC) : tauC;
                if (s > tce) {
                    const float vus = sng(1000.0 * v - static_cast<double>(mulS(mulS(tce, b), effDep)));
                    if (vus > reinforced.vus || (vus == reinforced.vus && s > reinforced.vu))
                        reinforced = LimitLoad{n, lc, vus, s};
                } else if (!nominal.found() || s > nominal.vu) {
                    nominal = LimitLoad{n, lc, 0, s};
                }
            }
        }
    }
    // A Vus that rounds to nothing needs no more than nominal links.
    if (reinforced.found() && !(reinforced.vus > 0)) {
        if (!nominal.found() || reinforced.before(nominal))
            nominal = LimitLoad{reinforced.n, reinforced.c, 0, reinforced.vu};
        reinforced = LimitLoad{};
    }
    const double fyNominal = std::min(static_cast<double>(k.FyTie), 415.0);  // cl. 26.5.1.6

    float asv = 0, sreq = 0, sNominal = 0;
    for (;;) {
        float limit = std::numeric_limits<float>::infinity();
        rs.set("Asv", asv, [&] { return sng(legs * k.DesignPI * std::pow(static_cast<double>(tieDia), 2) / 4.0); });
        if (reinforced.found()) {
            // cl. 40.4(a): sv = 0.87 fy Asv d / Vus, fy of the ties.
            rs.set("required spacing", sreq, [&] {
                return sng(divD(0.87 * k.FyTie * asv * static_cast<double>(effDep), reinforced.vus));
            });
            limit = std::min(limit, sreq);
        }
        if (nominal.found()) {
            // cl. 26.5.1.6: nominal links, Asv / (b sv) >= 0.4 / (0.87 fy).
            rs.set("nominal spacing", sNominal, [&] { return sng(divD(2.5 * asv * 0.87 * fyNominal, b)); });
            limit = std::min(limit, sNominal);
        }
        if (k.TieSpaMax > 0) limit = std::min(limit, k.TieSpaMax);
        bool larger = false;
        while (sv > limit) {
            if (!(k.TieSpaStep > 0.0f) || subS(sv, k.TieSpaStep) < 50.0f) {
                // The spacing cannot come down: a larger tie, or the end.
                const float before = tieDia;
                if (!(tieDia < k.TieDiaMax)) {
                    c.CandFail = 1;
                    break;
                }
                NexTieDia(tieDia);
                if (tieDia == before) {
                    c.CandFail = 1;
                    break;
                }
                larger = true;
                break;
            }
            sv = subS(sv, k.TieSpaStep);
        }
        if (!larger) break;
    }

    // The governing load: the smallest limit at the final tie; between
    // equal limits the larger stress, then the first in joint, then
    // combination order.
    bool byNominal = nominal.found();
    if (reinforced.found() && nominal.found()) {
        if (sreq < sNominal)
            byNominal = false;
        else if (sreq == sNominal)
            byNominal = nominal.before(reinforced);
    } else if (reinforced.found()) {
        byNominal = false;
    }
    const LimitLoad& gov = byNominal ? nominal : reinforced;
    if (gov.found()) {
        govNode = static_cast<std::int16_t>(gov.n);
        govLc = static_cast<std::int16_t>(gov.c);
        const float v = (*dir.shear)(gov.n, gov.c);
        rs.set("shear stress", vu, [&] { return stress(v); });
        enhFac = enhancement(gov.n, gov.c);
        delta = std::min(enhFac, 1.5f);
        tauCe = mulS(delta, tauC);
        vusOut = byNominal ? 0.0f : gov.vus;
        limitOut = byNominal ? sNominal : sreq;
        nominalOut = byNominal ? 1 : 0;
    }
    if (c.CandFail == 1) return;

    if (k.DesignCode == 5) {
        rs.set("end spacing", svEnd, [&] {
            return sng(ws::Floor(ws::Min({mulS(6.0f, c.BarDia), sv, ConfiningHoopCap(c.Px, c.Pz)}), k.TieSpaStep));
        });
    } else {
        svEnd = sv;
    }
}

}  // namespace

void DesLatTie(const RunConstants& k, const ShearLoads& loads, std::span<TieCandidate> candidates, TieDesign& out) {
    Resume rs("DesLatTie");
    const bool anyLoad = loads.NodeCount >= 1 && loads.LcCount >= 1;
    if (anyLoad) {
        governing(loads.FxRedAbs, loads, out.ShXNodeIdx, out.ShXLcIdx, out.VuX);
        governing(loads.FzRedAbs, loads, out.ShZNodeIdx, out.ShZLcIdx, out.VuZ);
    }

    if (k.DesignCode == 3) {
        for (TieCandidate& c : candidates) {
            if (c.CandFail == 1) continue;
            detailingTies(rs, k, c);
            if (!anyLoad) continue;
            enShear(rs, k, loads, c,
                    {c.Pz, c.Px, c.BarsZ, &loads.FxRedAbs, &c.ShNodeX, &c.ShLcX, &c.VEdX, &c.NEdShX, &c.EffDepX,
                     &c.RhoLX, &c.KShX, &c.SigmaCpX, &c.VRdcX});
            enShear(rs, k, loads, c,
                    {c.Px, c.Pz, c.BarsX, &loads.FzRedAbs, &c.ShNodeZ, &c.ShLcZ, &c.VEdZ, &c.NEdShZ, &c.EffDepZ,
                     &c.RhoLZ, &c.KShZ, &c.SigmaCpZ, &c.VRdcZ});
        }
        return;
    }
    if (k.DesignCode != 4 && k.DesignCode != 5) return;
    if (!anyLoad) return;

    for (const bool alongX : {true, false}) {
        out.TauCMax = GetTauCMax(k.Fck, k.Book);
        const ISDirection dir = alongX ? ISDirection{true, &loads.FxRedAbs, out.VuX, out.ShXNodeIdx, out.ShXLcIdx}
                                       : ISDirection{false, &loads.FzRedAbs, out.VuZ, out.ShZNodeIdx, out.ShZLcIdx};
        for (TieCandidate& c : candidates) {
            if (c.CandFail == 1) continue;
            isShear(rs, k, loads, c, dir, out.TauCMax);
        }
    }
}

}  // namespace kb::design
