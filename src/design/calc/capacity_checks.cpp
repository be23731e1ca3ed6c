#include "design/calc/capacity_checks.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "design/calc/charts.h"
#include "core/fix_round.h"
#include "design/calc/governing_reactions.h"
#include "design/calc/kept_results.h"
#include "design/calc/section_capacity.h"
#include "design/calc/step_helpers.h"

namespace kb::design {

using steps::power;

void CalBiaExp(float ratio, float& a) {
    const double q = ratio;
    if (q <= 0.1) {
        a = 1.0f;
    } else if (q <= 0.7) {
        a = static_cast<float>(1.0 + 0.5 * (q - 0.1) / 0.6);
    } else if (q <= 1.0) {
        a = static_cast<float>(1.5 + 0.5 * (q - 0.7) / (1.0 - 0.7));
    } else {
        a = 2.0f;  // above 1, or not a number
    }
}

float AlphaNIS(float fuyPu) {
    const double q = fuyPu;
    if (q < 0.2) return 1.0f;
    if (q <= 0.8) return CalIntTer(fuyPu, 0.2f, 0.8f, 1.0f, 2.0f);
    return 2.0f;
}

const BarArrangement& SelBarArr(const BarArrangement& compression, const BarArrangement& tension) {
    auto area = [](const BarArrangement& a) {
        return static_cast<double>(a.NumBars) * a.BarDia * static_cast<double>(a.BarDia);
    };
    return area(tension) > area(compression) ? tension : compression;
}

namespace {

// ---- steps shared by the checks --------------------------------------------------------

// Axial load x 1000 / (fck x b1 x b2), the product formed in the order
// given, rounded to 2 decimals; true when it was formed.
bool axialRatio(Resume& rs, float& target, float load, float fck, float b1, float b2) {
    return rs.set("axial ratio", target,
                  [&] { return FixS(sng(divD(1000.0 * load, mulS(mulS(fck, b1), b2))), 2); });
}

// The axial ratio of a check's load: formed about the first axis, and set
// about the second on every pass from the same inputs, so the value formed
// first is the one each pass would form (a failure is formed, and logged,
// again).
struct LoadAxialRatio {
    Resume& rs;
    float load, fck, b1, b2;
    bool formed;
    float value;
    LoadAxialRatio(Resume& rs, float& first, float load, float fck, float b1, float b2)
        : rs(rs), load(load), fck(fck), b1(b1), b2(b2), formed(axialRatio(rs, first, load, fck, b1, b2)),
          value(first) {}
    void setSecond(float& target) const {
        if (formed)
            target = value;
        else
            axialRatio(rs, target, load, fck, b1, b2);
    }
};

// A chart's sheet name into a record's text, written only when the chart
// differs from the one the text was last given (held; -2 for none yet).
void nameChart(int chart, int& held, std::string& name) {
    if (chart == held) return;
    name = ChartSheetName(chart);
    held = chart;
}

// d' = cover + d/2, whole mm.
void coverToBar(Resume& rs, const RunConstants& k, float d, float& dPrime) {
    rs.set("d'", dPrime, [&] { return FixS(k.Cover + static_cast<double>(d) / 2.0, 0); });
}

// d'/D to the nearest 0.05.  A check forms it for the same few d' and
// sizes load after load, so the ratios formed are kept (a step that fails
// is not, and fails again).
void coverRatio(Resume& rs, float dPrime, float depth, float& target) {
    static KeptResults<std::uint64_t, float, 64> kept;
    std::uint32_t d = 0, h = 0;
    std::memcpy(&d, &dPrime, sizeof d);
    std::memcpy(&h, &depth, sizeof h);
    const std::uint64_t key = (static_cast<std::uint64_t>(d) << 32) | h;
    decltype(kept)::Slot* where = nullptr;
    if (const float* ratio = kept.find(key, where)) {
        target = *ratio;
        return;
    }
    if (rs.set("cover ratio", target, [&] { return sng(ws::MRound(divD(dPrime, depth), 0.05)); }))
        kept.keep(*where, key, target);
}

// The cover ratio of the second axis, worked out again on every pass of a
// check: formed once for each d' of the call (the host's MRound is the
// costly step of a pass), with the same result.
struct SecondCoverRatio {
    float dPrime = std::numeric_limits<float>::quiet_NaN();
    void set(Resume& rs, float d, float depth, float& target) {
        if (d == dPrime) return;  // the value it holds is the one it would get
        coverRatio(rs, d, depth, target);
        dPrime = d;
    }
};

// chartM x fck x b x D^2 / 1e6, kN.m to 2 decimals.
bool momentCapacity(Resume& rs, float& target, float chartM, float fck, float b, float depth) {
    return rs.set("moment capacity", target, [&] {
        return FixS(mulS(mulS(chartM, fck), b) * std::pow(static_cast<double>(depth), 2) / 1e6, 2);
    });
}

// The step-up factor for a shortfall of the capacity, into steelIncFac.
void stepFactor(const RunConstants& k, float capacity, float demand, float& steelIncFac) {
    CalAuxRat(capacity, demand, k.SteelIncFac1, k.SteelIncFac2, k.SteelIncFac3, k.SteelIncFac4, k.SteelIncFac5,
              steelIncFac);
}

// 1.1 x the largest steel: the percentage a failed load records.
float failedSteel(Resume& rs, const RunConstants& k, float held) {
    rs.set("failure steel", held, [&] { return sng(1.1 * k.SteelPctMax); });
    return held;
}

// IS: a cover ratio d'/D beyond the last chart (0.20), judged on the ratio
// itself: rounded to 0.05 first, ratios up to 0.225 would read the 0.20
// chart, which overstates their capacity.
bool beyondTheCharts(float dPrime, float depth) { return static_cast<double>(dPrime) / depth > 0.20; }

// The moment capacities of an arrangement as placed, about both axes, at an
// axial force (kN, compression positive): in range only when the section
// can carry the force at all and both capacities exceed 0.
struct OwnCapacities {
    bool inRange = false;
    float x = 0, z = 0;
};

SectionCapacityCache& sectionCache() {
    static SectionCapacityCache cache;
    return cache;
}

SectionSpec sectionOf(const RunConstants& k, float Px, float Pz, std::int16_t barsX, std::int16_t barsZ, float dia) {
    SectionSpec sp;
    sp.DesignCode = k.DesignCode;
    sp.Px = Px;
    sp.Pz = Pz;
    sp.BarsX = barsX;
    sp.BarsZ = barsZ;
    sp.BarDia = dia;
    sp.Cover = static_cast<float>(k.Cover);
    sp.Fck = k.Fck;
    sp.Fy = k.Fy;
    sp.Fcd = k.Fcd;
    sp.Fyd = k.Fyd;
    return sp;
}

OwnCapacities ownCapacities(const RunConstants& k, float Px, float Pz, std::int16_t barsX, std::int16_t barsZ,
                            float dia, double axial) {
    OwnCapacities o;
    if (!std::isfinite(axial) || barsX < 2 || barsZ < 2 || !(dia > 0.0f)) return o;
    const SectionSpec sp = sectionOf(k, Px, Pz, barsX, barsZ, dia);
    const AxisCapacity ax = sectionCache().Moment(sp, SectionAxis::X, axial);
    const AxisCapacity az = sectionCache().Moment(sp, SectionAxis::Z, axial);
    if (!ax.InRange || !az.InRange) return o;
    // kN.m to 2 decimals, rounded down: never above the section's own value.
    o.x = static_cast<float>(std::floor(ax.MRd * 100.0) / 100.0);
    o.z = static_cast<float>(std::floor(az.MRd * 100.0) / 100.0);
    o.inRange = o.x > 0.0f && o.z > 0.0f;
    return o;
}

// The pure-tension capacity of an arrangement, kN.
double tensionLimit(const RunConstants& k, float Px, float Pz, std::int16_t barsX, std::int16_t barsZ, float dia) {
    return SectionTensionLimit(sectionOf(k, Px, Pz, barsX, barsZ, dia));
}

// The shortfall of a capacity, as CalAuxRat measures it (a capacity of 0 is
// the largest shortfall).
double shortfall(float capacity, float demand) {
    if (!(capacity > 0.0f)) return std::numeric_limits<double>::infinity();
    return (static_cast<double>(demand) - capacity) / capacity;
}

// The bars of an arrangement: on one LX face, on one LZ face, and their
// diameter.
struct Arrangement {
    std::int16_t x = 0, z = 0;
    float dia = 0;
    bool operator==(const Arrangement&) const = default;
};
// An arrangement and the percentage it provides.
struct LimitBars : Arrangement {
    float pct = 0;
};

// The whole section's bars for a percentage, counts rounded down, from the
// diameter out.dia up as the spacing needs (the legs aside); false when
// they cannot be arranged.  raised: whether the diameter stepped up.
bool arrangeRoundedDown(const RunConstants& k, float Px, float Pz, float pct, LimitBars& out, bool& raised) {
    out.pct = pct;
    std::int16_t legAdjX = 0, legAdjZ = 0, legBaseX = 0, legBaseZ = 0, legTotX = 0, legTotZ = 0, legsX = 0, legsZ = 0;
    std::int16_t countChg = 0, diaChg = 0, failed = 0;
    ArrMaiBar(k, Pz, Px, out.pct, out.x, out.z, legAdjX, legAdjZ, legBaseX, legBaseZ, legTotX, legTotZ, out.dia, legsX,
              legsZ, countChg, diaChg, failed, CountRounding::Down);
    raised = diaChg == 1;
    return failed != 1;
}

// The largest arrangement of the whole section within the steel limit at
// one diameter: the largest even count that the four faces take at that
// diameter without a larger bar (counts rounded down); false when none can
// be made.
bool largestAtDiameter(const RunConstants& k, float Px, float Pz, float dia, LimitBars& out) {
    const double bar = BarArea(k, dia);
    const double area = static_cast<double>(mulS(Pz, Px));
    const double most = FloorCount(k.SteelPctMax * area / 100.0 / bar, 2.0);
    for (double n = most; n >= 4.0; n -= 2.0) {
        out.dia = dia;
        bool raised = false;
        if (arrangeRoundedDown(k, Px, Pz, sng(100.0 * n * bar / area), out, raised) && !raised) return true;
    }
    return false;
}

// The largest arrangement of the whole section within the steel limit: the
// four faces arranged for SteelPctMax with the count rounded down, from the
// diameter dia up as the spacing needs; where even the largest bar cannot
// space that count, the largest even count the faces take at the largest
// bar.  False when none can be made.
bool largestWithinLimit(const RunConstants& k, float Px, float Pz, float dia, LimitBars& out) {
    out.dia = dia;
    bool raised = false;
    if (arrangeRoundedDown(k, Px, Pz, k.SteelPctMax, out, raised)) return true;
    const float largest = BarDiameterSeries.back();
    if (out.dia != largest) return false;
    return largestAtDiameter(k, Px, Pz, largest, out);
}

// IS: the cover ratio of bars of this diameter beyond the charts about
// either axis.
bool beyondTheChartsEitherWay(Resume& rs, const RunConstants& k, float dia, float Px, float Pz) {
    float dPrime = 0;
    coverToBar(rs, k, dia, dPrime);
    return beyondTheCharts(dPrime, Pz) || beyondTheCharts(dPrime, Px);
}

// Which largest arrangement within the limit a check tries: from the
// diameter of the bars just checked up as the spacing needs, or at that
// diameter alone (when a larger bar would stand beyond the charts).
enum class LimitAt { AnyDiameter, ThisDiameter };

bool largestWithin(const RunConstants& k, float Px, float Pz, float dia, LimitAt at, LimitBars& out) {
    return at == LimitAt::ThisDiameter ? largestAtDiameter(k, Px, Pz, dia, out)
                                       : largestWithinLimit(k, Px, Pz, dia, out);
}

// EN: the steel of one face pair as placed, percent of Px Pz, as the
// nominal curvature works it out from the same bars and bar area.
float placedPairSteel(std::int16_t barsPerFace, float barArea, float Px, float Pz) {
    const float as = mulS(static_cast<float>(2 * std::int32_t{barsPerFace}), barArea);
    return sng(static_cast<double>(as) * 100.0 / mulS(Pz, Px));
}

// EN: the steel of the whole section's bars, mm2 (for comparing
// arrangements).
double sectionSteel(const RunConstants& k, const Arrangement& a) {
    return (2.0 * (a.x + a.z) - 4.0) * k.DesignPI * static_cast<double>(a.dia) * a.dia / 4.0;
}

// EN: one face pair of f (the LX faces, or the LZ faces) arranged for its
// percentage with the count rounded down, from the diameter f.BarDia up as
// the spacing needs; where even the largest bar cannot space that count,
// the most bars per face the pair's faces take at the largest bar.
// f.SectFail is set when neither can be made.
void arrangePairWithin(const RunConstants& k, float Px, float Pz, BarFaces& f, bool lxFaces) {
    auto arrange = [&] {
        if (lxFaces)
            ArrBarFac(k, Px, Pz, f, CountRounding::Down);
        else
            ArrBarFac2(k, Px, Pz, f, CountRounding::Down);
    };
    const float from = f.BarDia;
    arrange();
    const float largest = BarDiameterSeries.back();
    if (f.SectFail != 1 || f.BarDia != largest) return;
    float& pct = lxFaces ? f.SteelPctX : f.SteelPctZ;
    const float share = pct;
    const double bar = BarArea(k, largest);
    const double area = static_cast<double>(mulS(Px, Pz));
    for (double n = FloorCount(share * area / 100.0 / (2.0 * bar), 1.0); n >= 2.0; n -= 1.0) {
        pct = sng(200.0 * n * bar / area);
        f.BarDia = largest;
        arrange();
        if (f.SectFail != 1) {
            if (from != largest) f.BarDiaChg = 1;
            return;
        }
    }
    pct = share;
}

// Counts the re-entries of one call; true at the cap.
struct Reentries {
    int count = 0;
    bool capped() { return ++count >= kCheckReentryCap; }
};

}  // namespace

// ---- EN ----------------------------------------------------------------------------------

void ChkCapEU(const RunConstants& k, const CheckLoad& load, CompressionCheck& r) {
    Resume rs("ChkCapEU");
    const float Px = load.Px, Pz = load.Pz;

    enum class Exit { X, Z, XZ };
    auto fail = [&](Exit exit) {
        SetThrFla(r.LoadFail, r.CandFailComp, r.CandFail);
        const float steel = failedSteel(rs, k, r.SteelPctComp);
        if (exit != Exit::Z) r.SteelPctX = steel;
        if (exit != Exit::X) r.SteelPctZ = steel;
        r.SteelPctComp = steel;
    };
    auto steelRatio = [&](float pct, float& target) {
        return rs.set("steel parameter", target, [&] {
            return sng(divD(pct, k.Fck) * divD(k.Fy, 100.0));
        });
    };
    auto lookUp = [&](int chart, float& nRatio, float& steelRatio, float& chartM) {
        ChaLooChart(chart, k.ChartMaxN, k.ChartMaxP, nRatio, steelRatio, chartM, r.SectFail, k.Book);
    };

    const LoadAxialRatio axial(rs, r.NRatioX, load.NEd, k.Fck, Pz, Px);
    SecondCoverRatio zCover;
    int namedX = -2, namedZ = -2;
    enum class Entry { A, B, C } entry = Entry::A;
    Reentries reentries;
    auto restart = [&](Entry at) {
        if (reentries.capped()) {
            r.SectFail = 1;
            fail(Exit::XZ);
            return false;
        }
        entry = at;
        return true;
    };

    // The bars the check last took to the capacity of the whole section
    // (at first, those it started with), and the diameter it started with.
    Arrangement checked{r.BarsX, r.BarsZ, r.BarDia};
    const float startDia = r.BarDia;

    // The largest arrangement within each face pair's share of the steel
    // limit, tried once when a step passes a share or an arrangement fails:
    // each pair's share with its count rounded down, from each diameter
    // from the one the check started with up to the current one (a
    // diameter may step up as the spacing needs; a pair whose share even
    // the largest bar cannot space takes the most bars a face its faces
    // take at the largest bar), the one with the most steel.  False when it
    // was tried before, or when it has no more steel than the bars last
    // checked.
    bool triedLimit = false;
    auto limitArrangement = [&] {
        if (triedLimit) return false;
        triedLimit = true;
        const float sides = addS(Px, Pz);
        const float shareX = sng(divD(mulS(k.SteelPctMax, Px), sides));
        const float shareZ = sng(divD(mulS(k.SteelPctMax, Pz), sides));
        double most = sectionSteel(k, checked);
        bool found = false;
        BarFaces f;
        for (float dia = startDia;;) {
            BarFaces t = r;
            t.BarDia = dia;
            t.SteelPctX = shareX;
            t.SteelPctZ = shareZ;
            arrangePairWithin(k, Px, Pz, t, true);
            if (t.SectFail != 1) arrangePairWithin(k, Px, Pz, t, false);
            if (t.SectFail != 1 && t.BarDiaChg == 1)
                arrangePairWithin(k, Px, Pz, t, true);  // the LX faces at the new diameter
            if (t.SectFail != 1) {
                const double steel = sectionSteel(
                    k, {std::max(t.BarsX, t.BarsXFromZ), std::max(t.BarsZ, t.BarsZFromX), t.BarDia});
                if (steel > most) {
                    most = steel;
                    f = t;
                    found = true;
                }
            }
            if (!(dia < r.BarDia)) break;
            std::int16_t last = 0;
            NexBarDia(dia, last);
            if (last == 1) break;
        }
        if (!found) return false;
        const double bar = k.DesignPI * std::pow(static_cast<double>(f.BarDia), 2) / 4.0;
        const double area = static_cast<double>(mulS(Px, Pz));
        r.SteelPctX = sng(200.0 * f.BarsX * bar / area);
        r.SteelPctZ = sng(200.0 * f.BarsZ * bar / area);
        r.BarsX = f.BarsX;
        r.BarsZ = f.BarsZ;
        r.BarDia = f.BarDia;
        r.SectFail = 0;
        return true;
    };

    for (;;) {
        if (entry == Entry::A) {
            coverToBar(rs, k, r.BarDia, r.DPrime);
            coverRatio(rs, r.DPrime, Pz, r.DPrimeRatioX);
            r.ChartX = SelChaEUNumber(r.DPrimeRatioX);
            nameChart(r.ChartX, namedX, r.ChartNameX);
        }
        if (entry != Entry::C) {
            // B: the x side.
            steelRatio(r.SteelPctX, r.SteelRatioX);
            lookUp(r.ChartX, r.NRatioX, r.SteelRatioX, r.ChartMX);
            if (r.SectFail == 1) return fail(Exit::X);
            momentCapacity(rs, r.MRdX, r.ChartMX, k.Fck, Px, Pz);
            if (load.MEdX > r.MRdX) {
                stepFactor(k, r.MRdX, load.MEdX, r.SteelIncFac);
                r.SteelPctX = mulS(r.SteelIncFac, r.SteelPctX);
                if (!restart(Entry::B)) return;
                continue;
            }
            ArrBarFac(k, Px, Pz, r);
            if (r.SectFail == 1) {
                if (!limitArrangement()) return fail(Exit::X);
                if (!restart(Entry::A)) return;
                continue;
            }
            if (r.BarDiaChg == 1) {
                if (!restart(Entry::A)) return;
                continue;
            }
            if (r.BarsXChg == 1) {
                if (!restart(Entry::B)) return;
                continue;
            }
            axial.setSecond(r.NRatioZ);
            zCover.set(rs, r.DPrime, Px, r.DPrimeRatioZ);
            r.ChartZ = SelChaEUNumber(r.DPrimeRatioZ);
            nameChart(r.ChartZ, namedZ, r.ChartNameZ);
        }
        // C: the z side.
        steelRatio(r.SteelPctZ, r.SteelRatioZ);
        lookUp(r.ChartZ, r.NRatioZ, r.SteelRatioZ, r.ChartMZ);
        if (r.SectFail == 1) return fail(Exit::Z);
        momentCapacity(rs, r.MRdZ, r.ChartMZ, k.Fck, Pz, Px);
        if (load.MEdZ > r.MRdZ) {
            stepFactor(k, r.MRdZ, load.MEdZ, r.SteelIncFac);
            r.SteelPctZ = mulS(r.SteelIncFac, r.SteelPctZ);
            if (!restart(Entry::C)) return;
            continue;
        }
        ArrBarFac2(k, Px, Pz, r);
        if (r.SectFail == 1) {
            if (!limitArrangement()) return fail(Exit::Z);
            if (!restart(Entry::A)) return;
            continue;
        }
        if (r.BarDiaChg == 1) {
            if (!restart(Entry::A)) return;
            continue;
        }
        if (r.BarsZChg == 1) {
            if (!restart(Entry::C)) return;
            continue;
        }

        // The whole section.
        float barArea = 0;
        rs.set("bar area", barArea, [&] { return BarArea(k, r.BarDia); });
        rs.set("LX-face bars", r.BarsX, [&] {
            return steps::whole16(ws::Max({static_cast<double>(r.BarsX), static_cast<double>(r.BarsXFromZ)}));
        });
        rs.set("LZ-face bars", r.BarsZ, [&] {
            return steps::whole16(ws::Max({static_cast<double>(r.BarsZ), static_cast<double>(r.BarsZFromX)}));
        });
        rs.set("bars", r.NumBars, [&] { return subI(mulI(2, addI(r.BarsX, r.BarsZ)), 4); });
        r.Asc = mulS(static_cast<float>(r.NumBars), barArea);
        rs.set("steel", r.SteelPctComp, [&] { return sng(divD(r.Asc * 100.0, mulS(Px, Pz))); });
        if (r.SteelPctComp > k.SteelPctMax) {
            if (limitArrangement()) {
                if (!restart(Entry::A)) return;
                continue;
            }
            r.SectFail = 1;
            return fail(Exit::XZ);
        }
        checked = {r.BarsX, r.BarsZ, r.BarDia};
        r.AcNetComp = subS(mulS(Pz, Px), r.Asc);
        rs.set("NRd", r.NRd, [&] {
            return sng(divD(addS(mulS(r.AcNetComp, k.Fcd), mulS(r.Asc, k.Fyd)), 1000.0));
        });
        rs.set("NEd/NRd", r.NEdNRd, [&] { return sng(divD(load.NEd, r.NRd)); });

        // Both face pairs stepped by a factor; false when a pair passes its
        // share of the largest steel (the load has failed).
        auto stepBoth = [&](float capacity, float demand) {
            stepFactor(k, capacity, demand, r.SteelIncFac);
            r.SteelPctX = mulS(r.SteelIncFac, r.SteelPctX);
            r.SteelPctZ = mulS(r.SteelIncFac, r.SteelPctZ);
            if (rs.test("shares of the largest steel", [&] {
                    const float sides = addS(Px, Pz);
                    return static_cast<double>(r.SteelPctX) > divD(mulS(k.SteelPctMax, Px), sides) ||
                           static_cast<double>(r.SteelPctZ) > divD(mulS(k.SteelPctMax, Pz), sides);
                })) {
                if (limitArrangement()) return restart(Entry::A);
                r.SectFail = 1;
                fail(Exit::XZ);
                return false;
            }
            return restart(Entry::B);
        };

        // The bars as placed at the load's own axial force, a net tension
        // included (no eccentricity, imperfection or second-order term then).
        const bool netTension = load.NEd1 < 0.0f;
        if (netTension) {
            const double carried = static_cast<double>(r.Asc) * k.Fyd / 1000.0;
            if (std::fabs(static_cast<double>(load.NEd)) >= carried) {
                if (!stepBoth(sng(carried), std::fabs(load.NEd))) return;
                continue;
            }
        }
        const OwnCapacities own = ownCapacities(k, Px, Pz, r.BarsX, r.BarsZ, r.BarDia, load.NEd);
        r.MRdXOwn = own.x;
        r.MRdZOwn = own.z;
        if (!own.inRange) {
            r.SectFail = 1;
            return fail(Exit::XZ);
        }
        // The capacities used, the smaller of the chart's and the bars' as
        // placed, and the moments against them: an axis short, or the sum
        // over 1.
        enum class Short { None, X, Z, Sum };
        auto judge = [&] {
            r.MRdXCopy = std::min(r.MRdX, own.x);
            r.MRdZCopy = std::min(r.MRdZ, own.z);
            if (!netTension && load.MEdX > r.MRdXCopy) return Short::X;
            if (!netTension && load.MEdZ > r.MRdZCopy) return Short::Z;
            rs.set("MEd,x/MRd,x", r.MedRatioX, [&] { return sng(divD(load.MEdX, r.MRdXCopy)); });
            rs.set("MEd,z/MRd,z", r.MedRatioZ, [&] { return sng(divD(load.MEdZ, r.MRdZCopy)); });
            CalBiaExp(r.NEdNRd, r.BiaxExp);
            rs.set("x power", r.MedRatioXPow, [&] { return sng(power(divD(load.MEdX, r.MRdXCopy), r.BiaxExp)); });
            rs.set("z power", r.MedRatioZPow, [&] { return sng(power(divD(load.MEdZ, r.MRdZCopy), r.BiaxExp)); });
            r.InterSumEN = addS(r.MedRatioXPow, r.MedRatioZPow);
            return r.InterSumEN > 1.0f ? Short::Sum : Short::None;
        };
        // A pair's count may follow the other pair's spacing, so that it
        // carries more steel than its step path's percentage.  Short on the
        // step path's readings, the load is judged again with each pair's
        // chart read at the steel the pair carries, where that is more
        // (within the chart's steel limit; beyond it the step path's reading
        // stays), before any steel steps.  The step path's percentages stay
        // as they are.  This is the reading at the larger of the two steels
        // wherever it can matter: a load that holds on the step path's
        // readings holds on the larger (a chart reads more at more steel),
        // and in the pass where a load's bars settle the step path starts at
        // the steel the bars carry (the curvature's) and only rises.
        auto readAtPlacedSteel = [&](std::int16_t barsPerFace, float stepPct, int chart, float nRatio, float b,
                                     float depth, float& ratio, float& chartM, float& mrd) {
            const float placed = placedPairSteel(barsPerFace, barArea, Px, Pz);
            if (!(placed > stepPct)) return false;
            float param = 0, m = 0, capacity = 0;
            if (!steelRatio(placed, param)) return false;
            std::int16_t beyond = 0;
            ChaLooChart(chart, k.ChartMaxN, k.ChartMaxP, nRatio, param, m, beyond, k.Book);
            if (beyond == 1 || !momentCapacity(rs, capacity, m, k.Fck, b, depth)) return false;
            ratio = param;
            chartM = m;
            mrd = capacity;
            return true;
        };
        Short shortOf = judge();
        if (shortOf != Short::None) {
            const bool x =
                readAtPlacedSteel(r.BarsX, r.SteelPctX, r.ChartX, r.NRatioX, Px, Pz, r.SteelRatioX, r.ChartMX, r.MRdX);
            const bool z =
                readAtPlacedSteel(r.BarsZ, r.SteelPctZ, r.ChartZ, r.NRatioZ, Pz, Px, r.SteelRatioZ, r.ChartMZ, r.MRdZ);
            if (x || z) shortOf = judge();
        }
        if (shortOf == Short::X) {
            stepFactor(k, r.MRdXCopy, load.MEdX, r.SteelIncFac);
            r.SteelPctX = mulS(r.SteelIncFac, r.SteelPctX);
            if (!restart(Entry::B)) return;
            continue;
        }
        if (shortOf == Short::Z) {
            stepFactor(k, r.MRdZCopy, load.MEdZ, r.SteelIncFac);
            r.SteelPctZ = mulS(r.SteelIncFac, r.SteelPctZ);
            if (!restart(Entry::C)) return;
            continue;
        }
        if (shortOf == Short::Sum) {
            if (!stepBoth(1.0f, r.InterSumEN)) return;
            continue;
        }

        // Passed: the tie legs of the arrangement.
        float coreZ = 0, coreX = 0;
        rs.set("core across LZ", coreZ, [&] { return sng(Pz - 2.0 * r.DPrime); });
        rs.set("core across LX", coreX, [&] { return sng(Px - 2.0 * r.DPrime); });
        CalRouVal(k, coreZ, coreX, r.BarsX, r.BarsZ, r.LegAdjXComp, r.LegAdjZComp, r.LegBaseXComp, r.LegBaseZComp,
                  r.LegTotXComp, r.LegTotZComp, r.LegsXComp, r.LegsZComp);
        return;
    }
}

// ---- IS compression -----------------------------------------------------------------------

namespace {

// The IS interaction of cl. 39.6 with the bars held: Puz, Pu/Puz, alpha_n,
// the two ratios and their powers; of the compression check, or of the
// tension check (its load in net tension), which forms Asc in one step.
// Cl. 39.6 gives alpha_n for compression only: under a net tension the sum
// is linear (alpha_n = 1), as EN takes a = 1 under tension; Puz and the
// ratio are still formed for the sheet.
struct Interaction {
    float* ag;
    float* asc;
    float* acNet;
    float* puz;
    float* fuyPu;
    float* alphaN;
    float* ratioX;
    float* ratioZ;
    float* powX;
    float* powZ;
    float* sum;
};

enum class Axial { Compression, NetTension };

void interaction(Resume& rs, const RunConstants& k, float Px, float Pz, std::int16_t bars, float barDia,
                 Axial kind, float axial, float mX, float mX1, float mZ, float mZ1, const Interaction& o) {
    *o.ag = mulS(Pz, Px);
    if (kind == Axial::NetTension) {
        rs.set("Asc", *o.asc, [&] {
            return sng(bars * k.DesignPI * std::pow(static_cast<double>(barDia), 2) / 4.0);
        });
    } else {
        float area = 0;
        rs.set("bar area", area, [&] { return BarArea(k, barDia); });
        *o.asc = mulS(static_cast<float>(bars), area);
    }
    *o.acNet = subS(*o.ag, *o.asc);
    rs.set("Puz", *o.puz, [&] {
        return sng(divD(0.45 * k.Fck * *o.acNet + 0.75 * k.Fy * static_cast<double>(*o.asc), 1000.0));
    });
    rs.set("Pu/Puz", *o.fuyPu, [&] { return sng(divD(axial, *o.puz)); });
    *o.alphaN = kind == Axial::NetTension ? 1.0f : AlphaNIS(*o.fuyPu);
    rs.set("x ratio", *o.ratioX, [&] { return sng(divD(mX, mX1)); });
    rs.set("x power", *o.powX, [&] { return sng(power(*o.ratioX, *o.alphaN)); });
    rs.set("z ratio", *o.ratioZ, [&] { return sng(divD(mZ, mZ1)); });
    rs.set("z power", *o.powZ, [&] { return sng(power(*o.ratioZ, *o.alphaN)); });
    *o.sum = addS(*o.powX, *o.powZ);
}

}  // namespace

void ChkCapIS(const RunConstants& k, const CheckLoad& load, CompressionCheck& r) {
    Resume rs("ChkCapIS");
    const float Px = load.Px, Pz = load.Pz;

    auto fail = [&] {
        r.SectFail = 1;
        SetThrFla(r.LoadFail, r.CandFailComp, r.CandFail);
        r.SteelPctComp = failedSteel(rs, k, r.SteelPctComp);
    };
    Reentries reentries;
    bool atA = true;
    // The largest arrangement within the steel limit, tried once in a call:
    // when a step-up passes the limit, or when the arrangement of a steel
    // that passed fails (above the limit once its count is rounded, or
    // with no spacing accepted).  From the diameter of the bars just
    // checked; false when it was tried before, cannot be made, or is those
    // bars.  It re-enters at step A: it may hold another diameter.  When
    // the arrangement raised the diameter past the charts, the try is at
    // the diameter of the bars just checked.
    bool triedLimit = false;
    auto limitArrangement = [&](const Arrangement& checked, LimitAt at = LimitAt::AnyDiameter) {
        if (triedLimit) return false;
        triedLimit = true;
        LimitBars b;
        if (!largestWithin(k, Px, Pz, checked.dia, at, b) || b == checked) return false;
        r.BarsX = b.x;
        r.BarsZ = b.z;
        r.BarDia = b.dia;
        r.SteelPctComp = b.pct;
        r.SectFail = 0;
        atA = true;
        return true;
    };
    // A step-up of the total steel; false when the load fails.
    auto stepUp = [&](float capacity, float demand) {
        stepFactor(k, capacity, demand, r.SteelIncFac);
        r.SteelPctComp = mulS(r.SteelIncFac, r.SteelPctComp);
        if (r.SteelPctComp > k.SteelPctMax && !limitArrangement({r.BarsX, r.BarsZ, r.BarDia})) {
            fail();
            return false;
        }
        if (reentries.capped()) {
            fail();
            return false;
        }
        return true;
    };
    int namedX = -2, namedZ = -2;
    auto side = [&](float& nRatio, float dPrimeRatio, int& chart, int& named, std::string& name, float& chartM) {
        float p = 0;
        rs.set("p/fck", p, [&] { return sng(divD(r.SteelPctComp, k.Fck)); });
        chart = SelChaISNumber(k.Fy, dPrimeRatio);
        nameChart(chart, named, name);
        ChaLooChart(chart, k.ChartMaxN, k.ChartMaxP, nRatio, p, chartM, r.SectFail, k.Book);
    };
    auto interactionWith = [&](float mX1, float mZ1) {
        std::int16_t bars = 0;
        rs.set("bars", bars, [&] { return subI(mulI(2, addI(r.BarsX, r.BarsZ)), 4); });
        interaction(rs, k, Px, Pz, bars, r.BarDia, Axial::Compression, load.NEd, load.MEdX, mX1, load.MEdZ, mZ1,
                    {&r.Ag, &r.Asc, &r.AcNetComp, &r.PuComp, &r.FuyPuComp, &r.AlphaNComp, &r.MucRatioX,
                     &r.MucRatioZ, &r.MucRatioXPow, &r.MucRatioZPow, &r.InterSumComp});
    };

    const LoadAxialRatio axial(rs, r.NRatioX, load.NEd, k.Fck, Pz, Px);
    SecondCoverRatio zCover;
    for (;;) {
        if (atA) {
            coverToBar(rs, k, r.BarDia, r.DPrime);
            coverRatio(rs, r.DPrime, Pz, r.DPrimeRatioX);
            if (beyondTheCharts(r.DPrime, Pz)) return fail();
        }
        atA = false;
        // B
        side(r.NRatioX, r.DPrimeRatioX, r.ChartX, namedX, r.ChartNameX, r.ChartMX);
        if (r.SectFail == 1) return fail();
        momentCapacity(rs, r.MRdX, r.ChartMX, k.Fck, Px, Pz);
        if (load.MEdX > r.MRdX) {
            if (!stepUp(r.MRdX, load.MEdX)) return;
            continue;
        }
        axial.setSecond(r.NRatioZ);
        zCover.set(rs, r.DPrime, Px, r.DPrimeRatioZ);
        if (beyondTheCharts(r.DPrime, Px)) return fail();
        side(r.NRatioZ, r.DPrimeRatioZ, r.ChartZ, namedZ, r.ChartNameZ, r.ChartMZ);
        if (r.SectFail == 1) return fail();
        momentCapacity(rs, r.MRdZ, r.ChartMZ, k.Fck, Pz, Px);
        if (load.MEdZ > r.MRdZ) {
            if (!stepUp(r.MRdZ, load.MEdZ)) return;
            continue;
        }

        interactionWith(r.MRdX, r.MRdZ);
        if (r.InterSumComp >= 1.0f) {
            if (!stepUp(1.0f, r.InterSumComp)) return;
            continue;
        }

        const Arrangement checked{r.BarsX, r.BarsZ, r.BarDia};
        ArrMaiBar(k, Pz, Px, r.SteelPctComp, r.BarsX, r.BarsZ, r.LegAdjXComp, r.LegAdjZComp, r.LegBaseXComp,
                  r.LegBaseZComp, r.LegTotXComp, r.LegTotZComp, r.BarDia, r.LegsXComp, r.LegsZComp, r.BarsChgComp,
                  r.BarDiaChg, r.SectFail);
        if (r.SectFail == 1) {
            if (!limitArrangement(checked)) return fail();
            if (reentries.capped()) return fail();
            continue;
        }
        if (r.BarDiaChg == 1 && beyondTheChartsEitherWay(rs, k, r.BarDia, Px, Pz) &&
            limitArrangement(checked, LimitAt::ThisDiameter)) {
            if (reentries.capped()) return fail();
            continue;
        }
        if (r.BarDiaChg == 1 || r.BarsChgComp == 1) {
            if (reentries.capped()) return fail();
            atA = r.BarDiaChg == 1;
            continue;
        }

        // The arrangement holds still: its bars as placed.
        const OwnCapacities own = ownCapacities(k, Px, Pz, r.BarsX, r.BarsZ, r.BarDia, load.NEd);
        r.MRdXOwn = own.x;
        r.MRdZOwn = own.z;
        if (!own.inRange) {
            // A net tension beyond what the bars carry takes more steel.
            const double limit = tensionLimit(k, Px, Pz, r.BarsX, r.BarsZ, r.BarDia);
            const float pull = -load.NEd;
            if (!(limit > 0.0) || !(pull >= limit)) return fail();
            if (!stepUp(sng(limit), pull)) return;
            continue;
        }
        const float usedX = std::min(r.MRdX, own.x), usedZ = std::min(r.MRdZ, own.z);
        if (load.MEdX > usedX || load.MEdZ > usedZ) {
            const bool x = shortfall(usedX, load.MEdX) >= shortfall(usedZ, load.MEdZ);
            if (!stepUp(x ? usedX : usedZ, x ? load.MEdX : load.MEdZ)) return;
            continue;
        }
        if (usedX < r.MRdX || usedZ < r.MRdZ) {
            interactionWith(usedX, usedZ);
            if (r.InterSumComp >= 1.0f) {
                if (!stepUp(1.0f, r.InterSumComp)) return;
                continue;
            }
        }
        return;  // passed
    }
}

// ---- IS tension ---------------------------------------------------------------------------

void ChkBiaBen(const RunConstants& k, const CheckLoad& load, TensionCheck& r) {
    Resume rs("ChkBiaBen");
    const float Px = load.Px, Pz = load.Pz, Pt = load.Pt;

    auto failWithReset = [&] {
        r.SectFailTen = 1;
        SetThrFla(r.LoadFail, r.CandFailTen, r.CandFail);
        r.SteelPctTen = failedSteel(rs, k, r.SteelPctTen);
    };
    Reentries reentries;
    // The largest tension arrangement within the steel limit, tried once in
    // a call, as in the compression check: when a step-up passes the limit,
    // or when the arrangement of a steel that passed fails.  False when it
    // was tried before, cannot be made, or is the arrangement just checked.
    bool triedLimit = false;
    auto limitArrangement = [&](float fromDia, const Arrangement& checked, LimitAt at = LimitAt::AnyDiameter) {
        if (triedLimit) return false;
        triedLimit = true;
        LimitBars b;
        if (!largestWithin(k, Px, Pz, fromDia, at, b) || b == checked) return false;
        r.BarDia = b.dia;
        r.SteelPctTen = b.pct;
        r.SectFailTen = 0;
        return true;
    };
    // A step-up of the tension steel; false when the load fails.
    auto stepUp = [&](float capacity, float demand) {
        stepFactor(k, capacity, demand, r.SteelIncFac);
        r.SteelPctTen = mulS(r.SteelIncFac, r.SteelPctTen);
        if (r.SteelPctTen > k.SteelPctMax && !limitArrangement(r.BarDia, {r.BarsXTen, r.BarsZTen, r.BarDiaTen})) {
            r.SectFailTen = 1;  // the stepped-up value stays
            SetThrFla(r.LoadFail, r.CandFailTen, r.CandFail);
            return false;
        }
        if (reentries.capped()) {
            failWithReset();
            return false;
        }
        return true;
    };
    // One axis: the moments, the chart and the capacity; false when the
    // load has failed, restart set when the steel was stepped up.
    auto axis = [&](bool aboutX, bool& restart) {
        const float m = aboutX ? load.MxRedAbs : load.MzRedAbs;
        const float f = aboutX ? load.FzRedAbs : load.FxRedAbs;
        const float emin = aboutX ? load.EminX : load.EminZ;
        const float depth = aboutX ? Pz : Px, width = aboutX ? Px : Pz;
        float& mb = aboutX ? r.MbXTen : r.MbZTen;
        float& mmin = aboutX ? r.MminX : r.MminZ;
        float& mt = aboutX ? r.MtX : r.MtZ;
        float& mut = aboutX ? r.MutX : r.MutZ;
        float& nRatio = aboutX ? r.NRatioXTen : r.NRatioZTen;
        float& dRatio = aboutX ? r.DPrimeRatioXTen : r.DPrimeRatioZTen;
        int& chart = aboutX ? r.ChartX : r.ChartZ;
        std::string& name = aboutX ? r.ChartNameXTen : r.ChartNameZTen;
        float& chartM = aboutX ? r.ChartMXTen : r.ChartMZTen;
        float& capacity = aboutX ? r.MutX1 : r.MutZ1;

        rs.set("base moment", mb, [&] {
            return FixS(static_cast<double>(m) + static_cast<double>(f) * k.PedestalLength / 1000.0, 1);
        });
        rs.set("minimum moment", mmin, [&] { return FixS(divD(mulS(Pt, emin), 1000.0), 2); });
        rs.set("Mt", mt, [&] { return sng(ws::Max({static_cast<double>(mb), static_cast<double>(mmin)})); });
        rs.set("Mut", mut, [&] { return FixS(mt, 2); });
        if (aboutX) coverToBar(rs, k, r.BarDia, r.DPrime);
        axialRatio(rs, nRatio, Pt, k.Fck, aboutX ? Pz : Px, aboutX ? Px : Pz);
        coverRatio(rs, r.DPrime, depth, dRatio);
        if (beyondTheCharts(r.DPrime, depth)) {
            failWithReset();
            return false;
        }
        float p = 0;
        rs.set("p/fck", p, [&] { return sng(divD(r.SteelPctTen, k.Fck)); });
        chart = SelChaIS2Number(k.Fy, dRatio);
        name = ChartSheetName(chart);
        ChaLooChart(chart, k.ChartMaxNTen, k.ChartMaxP, nRatio, p, chartM, r.SectFailTen, k.Book);
        if (r.SectFailTen == 1) {
            failWithReset();
            return false;
        }
        momentCapacity(rs, capacity, chartM, k.Fck, width, depth);
        if (mut > capacity) {
            if (!stepUp(capacity, mut)) return false;
            restart = true;
        }
        return true;
    };

    // The interaction of these bars with these capacities.
    auto interactionWith = [&](std::int16_t bars, float mX1, float mZ1) {
        interaction(rs, k, Px, Pz, bars, r.BarDia, Axial::NetTension, std::fabs(load.FyRed), r.MutX, mX1, r.MutZ, mZ1,
                    {&r.Ag, &r.Asc, &r.AcNetTen, &r.PuTen, &r.FuyPuTen, &r.AlphaNTen, &r.MutRatioX, &r.MutRatioZ,
                     &r.MutRatioXPow, &r.MutRatioZPow, &r.InterSumTen});
    };

    for (;;) {
        // A
        if (k.DesignCode != 4 && k.DesignCode != 5) return;
        bool restart = false;
        if (!axis(true, restart)) return;
        if (restart) continue;
        if (!axis(false, restart)) return;
        if (restart) continue;

        rs.set("bars", r.NumBars, [&] { return subI(mulI(2, addI(r.BarsX, r.BarsZ)), 4); });
        interactionWith(r.NumBars, r.MutX1, r.MutZ1);
        if (r.InterSumTen >= 1.0f) {
            if (!stepUp(1.0f, r.InterSumTen)) return;
            continue;
        }

        // The tension arrangement, afresh from the tension steel.
        const Arrangement checked{r.BarsXTen, r.BarsZTen, r.BarDiaTen};
        const float fromDia = r.BarDia;
        std::int16_t barsX = 0, barsZ = 0, countChg = 0;
        ArrMaiBar(k, Pz, Px, r.SteelPctTen, barsX, barsZ, r.LegAdjXTen, r.LegAdjZTen, r.LegBaseXTen, r.LegBaseZTen,
                  r.LegTotXTen, r.LegTotZTen, r.BarDia, r.LegsXTen, r.LegsZTen, countChg, r.BarsChgTen,
                  r.SectFailTen);
        r.BarsXTen = barsX;
        r.BarsZTen = barsZ;
        rs.set("tension bars", r.NumBarsTen, [&] { return subI(mulI(2, addI(barsX, barsZ)), 4); });
        r.BarDiaTen = r.BarDia;
        if (r.SectFailTen == 1) {
            if (!limitArrangement(fromDia, checked)) return failWithReset();
            if (reentries.capped()) return failWithReset();
            continue;
        }
        if (r.BarsChgTen == 1 && beyondTheChartsEitherWay(rs, k, r.BarDia, Px, Pz) &&
            limitArrangement(fromDia, checked, LimitAt::ThisDiameter)) {
            if (reentries.capped()) return failWithReset();
            continue;
        }
        if (r.BarsChgTen == 1) {
            if (reentries.capped()) return failWithReset();
            continue;
        }

        // The tension arrangement holds still: its bars as placed, at -Pt.
        const OwnCapacities own = ownCapacities(k, Px, Pz, barsX, barsZ, r.BarDia, -static_cast<double>(Pt));
        r.MutX1Own = own.x;
        r.MutZ1Own = own.z;
        if (!own.inRange) {
            // A tension beyond what the bars carry takes more steel.
            const double limit = tensionLimit(k, Px, Pz, barsX, barsZ, r.BarDia);
            if (!(limit > 0.0) || Pt < limit) return failWithReset();
            if (!stepUp(sng(limit), Pt)) return;
            continue;
        }
        const float usedX = std::min(r.MutX1, own.x), usedZ = std::min(r.MutZ1, own.z);
        if (r.MutX > usedX || r.MutZ > usedZ) {
            const bool x = shortfall(usedX, r.MutX) >= shortfall(usedZ, r.MutZ);
            if (!stepUp(x ? usedX : usedZ, x ? r.MutX : r.MutZ)) return;
            continue;
        }
        // The interaction again with the capacities used and the Puz the
        // sheet prints, of the tension arrangement itself (the chart pass's
        // when nothing differs).
        if (usedX < r.MutX1 || usedZ < r.MutZ1 || r.NumBarsTen != r.NumBars) {
            interactionWith(r.NumBarsTen, usedX, usedZ);
            if (r.InterSumTen >= 1.0f) {
                if (!stepUp(1.0f, r.InterSumTen)) return;
                continue;
            }
        }
        return;  // passed
    }
}

}  // namespace kb::design
