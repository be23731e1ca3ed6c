#include "design/calc/ties_shear.h"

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

// The detailing ties of EN 1992-1-1 cl. 9.5.3: the spacing limit
// min(20 phi, b, 400) rounded down to the step, 0.6 of it at the ends.
void detailingTies(Resume& rs, const RunConstants& k, TieCandidate& c) {
    c.TieDiaX = c.TieDiaStart;
    c.TieDiaZ = c.TieDiaX;
    float s = 0;
    rs.set("spacing limit", s, [&] { return sng(ws::Min({c.Px, c.Pz, 20.0 * c.BarDia, 400.0})); });
    rs.set("middle spacing", c.TieSpaMidX, [&] { return sng(ws::Floor(s, k.TieSpaStep)); });
    c.TieSpaMidZ = c.TieSpaMidX;
    rs.set("end spacing", c.TieSpaEndX, [&] { return sng(ws::Floor(0.6 * s, k.TieSpaStep)); });
    c.TieSpaEndZ = c.TieSpaEndX;
}

// The shear resistance of the concrete of EN 1992-1-1 cl. 6.2.2(1), with
// the recommended C_Rd,c = 0.18 / 1.5, v_min = 0.035 k^1.5 fck^0.5 and
// k1 = 0.15, along one direction of a candidate against the shear of every
// load.  Fails the candidate where a VEd exceeds its VRd,c; keeps the
// values of the load with the largest VEd / VRd,c.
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
    double sigmaMax = 0.2 * k.Fcd;
    double area = static_cast<double>(mulS(c.Px, c.Pz));

    // The terms of one d' (the same for most loads of a candidate).
    float lastDp = std::numeric_limits<float>::quiet_NaN();
    bool dpUsable = false;
    float d = 0;
    double rho = 0, kk = 0, base = 0;
    double bestRatio = -1;
    bool failed = false;
    for (int n = 1; n <= loads.NodeCount; ++n) {
        for (int lc = 1; lc <= loads.LcCount; ++lc) {
            const float dp = c.DPrime(n, lc);
            if (!(dp == lastDp)) {
                lastDp = dp;
                d = subS(dir.depthSide, dp);
                dpUsable = rs.step("VRd,c terms", [&] {
                    const double dd = d;
                    if (!(dd > 0)) raise(err::InvalidCall);
                    rho = std::min(divD(barsArea, static_cast<double>(dir.width) * dd), 0.02);
                    kk = std::min(1.0 + std::sqrt(divD(200.0, dd)), 2.0);
                    base = std::max(0.12 * kk * std::cbrt(100.0 * rho * k.Fck),
                                    0.035 * std::pow(kk, 1.5) * std::sqrt(static_cast<double>(k.Fck)));
                });
            }
            const float nEd = c.NEd(n, lc);
            double sigma = 0;
            float vrdc = 0;  // a load whose resistance cannot be worked out carries none
            if (dpUsable) {
                rs.step("VRd,c", [&] {
                    sigma = std::min(divD(1000.0 * nEd, area), sigmaMax);
                    vrdc = FixS((base + 0.15 * sigma) * static_cast<double>(dir.width) * d / 1000.0, 2);
                });
            }
            const float ved = (*dir.ved)(n, lc);
            const bool fails = ved > vrdc;
            failed = failed || fails;
            const double ratio =
                vrdc > 0 ? static_cast<double>(ved) / vrdc : (fails ? std::numeric_limits<double>::infinity() : 0.0);
            if (ratio > bestRatio) {
                bestRatio = ratio;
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
    float vu;                // the governing shear, kN
    std::int16_t node, lc;   // its load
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
    float& pt = x ? c.PtShX : c.PtShZ;
    float& tauC = x ? c.TauCX : c.TauCZ;
    float& enhFac = x ? c.EnhFacX : c.EnhFacZ;
    float& delta = x ? c.DeltaX : c.DeltaZ;
    float& tauCe = x ? c.TauCeX : c.TauCeZ;

    tieDia = c.TieDiaStart;
    rs.set("effective depth", effDep, [&] { return subS(side, c.DPrime(dir.node, dir.lc)); });
    rs.set("shear stress", vu, [&] { return sng(divD(1000.0 * dir.vu, mulS(b, effDep))); });
    if (vu > tauCMax) {
        c.CandFail = 1;
        return;
    }
    float as = 0;
    rs.set("tension steel", as, [&] {
        return sng(bars * k.DesignPI * std::pow(static_cast<double>(c.BarDia), 2) / 4.0);
    });
    rs.set("steel percentage", pt, [&] { return sng(divD(100.0 * as, mulS(b, effDep))); });
    tauC = GetTauC(k.Fck, pt, k.Book);
    float pu = loads.FyRed(dir.node, dir.lc);
    if (pu < 0) pu = 0;  // a tension enhances nothing
    rs.set("enhancement", enhFac, [&] { return sng(1.0 + divD(3000.0 * pu, mulS(c.Ag, k.Fck))); });
    rs.set("delta", delta, [&] { return sng(ws::Min({enhFac, 1.5})); });
    tauCe = mulS(delta, tauC);
    const bool reinforcement = vu > tauCe;

    for (;;) {
        float asv = 0, limit = 0;
        rs.set("Asv", asv, [&] { return sng(legs * k.DesignPI * std::pow(static_cast<double>(tieDia), 2) / 4.0); });
        if (reinforcement) {
            // cl. 40.4(a): sv = 0.87 fy Asv d / Vus, fy of the ties.
            float vus = 0;
            rs.set("Vus", vus, [&] { return sng(1000.0 * dir.vu - mulS(mulS(tauCe, b), effDep)); });
            rs.set("required spacing", limit, [&] {
                return sng(divD(0.87 * k.FyTie * asv * static_cast<double>(effDep), vus));
            });
        } else {
            // cl. 26.5.1.6: nominal links, Asv / (b sv) >= 0.4 / (0.87 fy).
            rs.set("nominal spacing", limit, [&] { return sng(divD(2.5 * asv * 0.87 * k.FyTie, b)); });
        }
        bool larger = false;
        while (sv > limit) {
            if (!(k.TieSpaStep > 0.0f) || subS(sv, k.TieSpaStep) < 50.0f) {
                // The spacing cannot come down: a larger tie, or the end.
                const float before = tieDia;
                if (!(tieDia < k.TieDiaMax)) {
                    c.CandFail = 1;
                    return;
                }
                NexTieDia(tieDia);
                if (tieDia == before) {
                    c.CandFail = 1;
                    return;
                }
                larger = true;
                break;
            }
            sv = subS(sv, k.TieSpaStep);
        }
        if (!larger) break;
    }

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
                    {c.Pz, c.Px, c.BarsZ, &loads.FxRedAbs, &c.ShENNodeX, &c.ShENLcX, &c.VEdX, &c.NEdShX, &c.EffDepX,
                     &c.RhoLX, &c.KShX, &c.SigmaCpX, &c.VRdcX});
            enShear(rs, k, loads, c,
                    {c.Px, c.Pz, c.BarsX, &loads.FzRedAbs, &c.ShENNodeZ, &c.ShENLcZ, &c.VEdZ, &c.NEdShZ, &c.EffDepZ,
                     &c.RhoLZ, &c.KShZ, &c.SigmaCpZ, &c.VRdcZ});
        }
        return;
    }
    if (k.DesignCode != 4 && k.DesignCode != 5) return;
    if (!anyLoad) return;

    for (const bool alongX : {true, false}) {
        out.TauCMax = GetTauCMax(k.Fck, k.Book);
        const ISDirection dir = alongX ? ISDirection{true, out.VuX, out.ShXNodeIdx, out.ShXLcIdx}
                                       : ISDirection{false, out.VuZ, out.ShZNodeIdx, out.ShZLcIdx};
        for (TieCandidate& c : candidates) {
            if (c.CandFail == 1) continue;
            isShear(rs, k, loads, c, dir, out.TauCMax);
        }
    }
}

}  // namespace kb::design
