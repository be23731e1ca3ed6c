#include "design/calc/bar_arrangement.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "design/calc/kept_results.h"
#include "design/calc/step_helpers.h"

namespace kb::design {

using steps::whole16;

void NexBarDia(float& diameter, std::int16_t& failed) {
    failed = 0;
    for (size_t i = 0; i + 1 < BarDiameterSeries.size(); ++i) {
        if (diameter == BarDiameterSeries[i]) {
            diameter = BarDiameterSeries[i + 1];
            return;
        }
    }
    // 32 mm, or a diameter the series does not hold: no larger bar.
    failed = 1;
}

float BarArea(const RunConstants& k, float d) { return sng(k.DesignPI * std::pow(static_cast<double>(d), 2) / 4.0); }

double CeilCount(double q, double step) {
    constexpr double kNoise = 1e-6;
    if (step > 0 && q > 0) {
        const double below = step * std::floor(q / step);
        if (below > 0 && q > below && q <= below * (1.0 + kNoise)) q = below;
    }
    return ws::Ceiling(q, step);
}

double FloorCount(double q, double step) {
    constexpr double kNoise = 1e-6;
    if (step > 0 && q > 0) {
        const double above = step * std::ceil(q / step);
        if (q < above && q >= above * (1.0 - kNoise)) q = above;
    }
    return ws::Floor(q, step);
}

namespace {

// The bar count for a required area: rounded up, or down for the largest
// arrangement within a limit.
double countFor(double q, double step, CountRounding rounding) {
    return rounding == CountRounding::Down ? FloorCount(q, step) : CeilCount(q, step);
}

}  // namespace

namespace {

// The edge distance of a bar centre, cover + d/2, as a 32-bit value.
float edgeDistance(const RunConstants& k, float d) { return sng(k.Cover + static_cast<double>(d) / 2.0); }

// One more bar on a face; false when the count would leave the 16-bit range.
bool addBar(Resume& rs, std::int16_t& n) {
    return rs.set("one bar more", n, [&] { return addI(n, 1); });
}

// The spacing test of one face of n bars over the corner-to-corner length c.
enum class Spacing { Accepted, TooWide, TooClose };
Spacing spacingOf(Resume& rs, float c, std::int16_t n, const RunConstants& k, float& s) {
    rs.set("spacing", s, [&] { return sng(divD(c, subI(n, 1))); });
    if (s > k.BarSpaMax) return Spacing::TooWide;
    if (s < k.BarSpaMin) return Spacing::TooClose;
    return Spacing::Accepted;
}

// The arrangement of one face pair: faces of length faceLen, the other pair
// of length otherLen; count is the bars on one face of the pair, fromOther
// the other pair's count at this pair's spacing.
void arrangePair(const char* procedure, const RunConstants& k, float faceLen, float otherLen, float pct,
                 std::int16_t& count, std::int16_t& fromOther, std::int16_t& countChg, BarFaces& f,
                 CountRounding rounding, bool& fromOtherSet) {
    fromOtherSet = false;
    Resume rs(procedure);
    f.SectFail = 0;
    f.BarDiaChg = 0;
    countChg = 0;
    const std::int16_t nStart = count;
    const float dStart = f.BarDia;
    if (!(k.BarSpaMax > 0.0f)) {
        f.SectFail = 1;  // no spacing can be accepted
        return;
    }

    float asReq = 0;
    rs.set("As,req", asReq, [&] { return sng(divD(mulS(mulS(pct, faceLen), otherLen), 100.0)); });

    float a = 0, e = 0, c = 0, s = 0;
    for (bool arranged = false; !arranged;) {
        // Diameter step: the count afresh from the required area.
        rs.set("bar area", a, [&] { return BarArea(k, f.BarDia); });
        rs.set("count", count, [&] { return whole16(countFor(divD(asReq, 2.0 * a), 1.0, rounding)); });
        rs.set("count of 2", count, [&] { return whole16(ws::Max({static_cast<double>(count), 2.0})); });
        rs.set("edge", e, [&] { return edgeDistance(k, f.BarDia); });
        rs.set("corners", c, [&] { return sng(faceLen - 2.0 * e); });
        // Spacing step.
        for (;;) {
            const Spacing sp = spacingOf(rs, c, count, k, s);
            if (sp == Spacing::TooWide) {
                if (!addBar(rs, count)) {
                    f.SectFail = 1;
                    return;
                }
                continue;
            }
            if (sp == Spacing::TooClose) {
                NexBarDia(f.BarDia, f.SectFail);
                if (f.SectFail == 1) return;
            } else {
                arranged = true;
            }
            break;
        }
    }

    fromOtherSet = rs.set("count from spacing", fromOther, [&] {
        const float run = mulS(static_cast<float>(subI(count, 1)), otherLen);
        return whole16(ws::Floor(divD(run, faceLen) + 1.0, 1.0));
    });

    // The pair's share of the largest steel.
    float asProv = 0, ptProv = 0;
    rs.set("As,prov", asProv, [&] {
        return sng(2.0 * count * k.DesignPI * std::pow(static_cast<double>(f.BarDia), 2) / 4.0);
    });
    rs.set("pt,prov", ptProv, [&] { return sng(divD(100.0 * asProv, mulS(faceLen, otherLen))); });
    if (rs.test("share of the largest steel", [&] {
            return static_cast<double>(ptProv) > divD(mulS(k.SteelPctMax, faceLen), addS(faceLen, otherLen));
        })) {
        f.SectFail = 1;
        return;
    }

    if (count != nStart) countChg = 1;
    if (f.BarDia != dStart) f.BarDiaChg = 1;
}

}  // namespace

namespace {

// The face-pair arrangements made so far, kept as the whole-section ones
// are (ArrMaiBar): a function of the sizes, steel, starting count and
// diameter and the run's constants alone.  The fields that vary from call
// to call come first and choose the slot; the run's constants follow.
// The run's constants an arrangement depends on, the part both kinds of
// arrangement key share after their varying fields.
struct ArrangementConstants {
    float spaMin, spaMax, pctMax, pad;
    double pi, cover;
};
static_assert(sizeof(ArrangementConstants) == 4 * 4 + 2 * 8, "no padding: the key compares as bytes");

ArrangementConstants arrangementConstantsOf(const RunConstants& k) {
    return ArrangementConstants{k.BarSpaMin, k.BarSpaMax, k.SteelPctMax, 0.0f, k.DesignPI, k.Cover};
}

struct PairKey {
    float faceLen, otherLen, pct, dia;
    std::int16_t count, rounding, pad[2];
    ArrangementConstants run;
};
static_assert(sizeof(PairKey) == 2 * 8 + 8 * 4 + 4 * 2, "no padding: the key compares as bytes");
static_assert(offsetof(PairKey, run) == 3 * 8, "the varying fields fill the first three words");

struct PairResult {
    float dia;
    std::int16_t count, fromOther, countChg, sectFail, barDiaChg;
    bool fromOtherSet;
};

using PairsKept = KeptResults<PairKey, PairResult, 4096, 3>;

// An arrangement not kept: worked out, and kept when no step failed.
[[gnu::noinline]] void arrangePairAfresh(const char* procedure, const RunConstants& k, float faceLen, float otherLen,
                                         float pct, std::int16_t& count, std::int16_t& fromOther,
                                         std::int16_t& countChg, BarFaces& f, CountRounding rounding,
                                         PairsKept& memo, PairsKept::Slot& where, const PairKey& key) {
    const std::size_t logged = ErrorLog::entries().size();
    bool fromOtherSet = false;
    arrangePair(procedure, k, faceLen, otherLen, pct, count, fromOther, countChg, f, rounding, fromOtherSet);
    if (ErrorLog::entries().size() != logged) return;
    memo.keep(where, key, PairResult{f.BarDia, count, fromOther, countChg, f.SectFail, f.BarDiaChg, fromOtherSet});
}

constinit PairsKept keptPairs;

// Inlined into ArrBarFac and ArrBarFac2: a kept arrangement costs the key,
// its slot and the copy, no further call.
[[gnu::always_inline]] inline void arrangePairKept(const char* procedure, const RunConstants& k, float faceLen,
                                                   float otherLen, float pct, std::int16_t& count,
                                                   std::int16_t& fromOther, std::int16_t& countChg, BarFaces& f,
                                                   CountRounding rounding) {
    PairsKept& memo = keptPairs;
    PairKey key;
    std::memset(&key, 0, sizeof key);
    key.faceLen = faceLen;
    key.otherLen = otherLen;
    key.pct = pct;
    key.dia = f.BarDia;
    key.count = count;
    key.rounding = static_cast<std::int16_t>(rounding);
    key.run = arrangementConstantsOf(k);
    PairsKept::Slot* where = nullptr;
    const PairResult* r = memo.find(key, where);
    if (r == nullptr) {
        arrangePairAfresh(procedure, k, faceLen, otherLen, pct, count, fromOther, countChg, f, rounding, memo, *where,
                          key);
        return;
    }
    f.BarDia = r->dia;
    count = r->count;
    if (r->fromOtherSet) fromOther = r->fromOther;
    countChg = r->countChg;
    f.SectFail = r->sectFail;
    f.BarDiaChg = r->barDiaChg;
}

}  // namespace

void ArrBarFac(const RunConstants& k, float Px, float Pz, BarFaces& f, CountRounding rounding) {
    arrangePairKept("ArrBarFac", k, Px, Pz, f.SteelPctX, f.BarsX, f.BarsZFromX, f.BarsXChg, f, rounding);
}

void ArrBarFac2(const RunConstants& k, float Px, float Pz, BarFaces& f, CountRounding rounding) {
    arrangePairKept("ArrBarFac2", k, Pz, Px, f.SteelPctZ, f.BarsZ, f.BarsXFromZ, f.BarsZChg, f, rounding);
}

namespace {

// The arrangement itself; legsSet tells whether it reached the tie legs.
void arrangeMainBars(const RunConstants& k, float LZ, float LX, float& pt, std::int16_t& barsX, std::int16_t& barsZ,
                     std::int16_t& legAdjX, std::int16_t& legAdjZ, std::int16_t& legBaseX, std::int16_t& legBaseZ,
                     std::int16_t& legTotX, std::int16_t& legTotZ, float& barDia, std::int16_t& legsX,
                     std::int16_t& legsZ, std::int16_t& barsChg, std::int16_t& barDiaChg, std::int16_t& sectFail,
                     CountRounding rounding, bool& legsSet) {
    legsSet = false;
    Resume rs("ArrMaiBar");
    barsChg = 0;
    barDiaChg = 0;
    sectFail = 0;
    std::int16_t nStart = 0;
    rs.set("starting total", nStart, [&] { return subI(mulI(2, addI(barsX, barsZ)), 4); });
    const float dStart = barDia;
    std::int16_t total = nStart;

    // The change flags, on every path.
    auto finish = [&] {
        if (total != nStart) barsChg = 1;
        if (barDia != dStart) barDiaChg = 1;
    };
    if (!(k.BarSpaMax > 0.0f)) {
        sectFail = 1;  // no spacing can be accepted
        finish();
        return;
    }

    float asReq = 0;
    rs.set("As,req", asReq, [&] { return sng(divD(mulS(mulS(pt, LZ), LX), 100.0)); });

    float a = 0, e = 0, cZ = 0, cX = 0, s = 0;
    std::int16_t half = 0;
    // One face pair's spacing: 0 accepted, 1 a larger diameter, -1 failed.
    auto face = [&](float c, std::int16_t& n) {
        for (;;) {
            const Spacing sp = spacingOf(rs, c, n, k, s);
            if (sp == Spacing::TooWide) {
                if (!addBar(rs, n)) return -1;
                continue;
            }
            if (sp == Spacing::Accepted) return 0;
            NexBarDia(barDia, sectFail);
            return sectFail == 1 ? -1 : 1;
        }
    };
    for (;;) {
        // Diameter step: an even count, at least 4, spread over the faces.
        rs.set("bar area", a, [&] { return BarArea(k, barDia); });
        rs.set("total", total, [&] { return whole16(countFor(divD(asReq, a), 2.0, rounding)); });
        rs.set("total of 4", total, [&] { return whole16(ws::Max({static_cast<double>(total), 4.0})); });
        rs.set("half", half, [&] { return whole16(total / 2.0); });
        rs.set("edge", e, [&] { return edgeDistance(k, barDia); });
        rs.set("corners of an LZ face", cZ, [&] { return sng(LZ - 2.0 * e); });
        rs.set("corners of an LX face", cX, [&] { return sng(LX - 2.0 * e); });
        rs.set("LX-face bars", barsX, [&] {
            return whole16(ws::Ceiling(divD(mulS(static_cast<float>(half), LX), addS(LZ, LX)) + 1.0, 1.0));
        });
        rs.set("LZ-face bars", barsZ, [&] { return subI(addI(half, 2), barsX); });
        rs.set("LX-face bars of 2", barsX, [&] { return whole16(ws::Max({static_cast<double>(barsX), 2.0})); });
        rs.set("LZ-face bars of 2", barsZ, [&] { return whole16(ws::Max({static_cast<double>(barsZ), 2.0})); });

        int step = face(cZ, barsZ);
        if (step == 0) step = face(cX, barsX);
        if (step < 0) {
            sectFail = 1;
            finish();
            return;
        }
        if (step == 0) break;
    }

    rs.set("total", total, [&] { return subI(mulI(2, addI(barsX, barsZ)), 4); });
    float asProv = 0;
    rs.set("As,prov", asProv, [&] {
        return sng(total * k.DesignPI * std::pow(static_cast<double>(barDia), 2) / 4.0);
    });
    rs.set("pt,prov", pt, [&] { return sng(divD(100.0 * asProv, mulS(LZ, LX))); });
    if (pt > k.SteelPctMax) {
        sectFail = 1;
        finish();
        return;
    }
    CalRouVal(k, cZ, cX, barsX, barsZ, legAdjX, legAdjZ, legBaseX, legBaseZ, legTotX, legTotZ, legsX, legsZ);
    legsSet = true;
    finish();
}

// The arrangements made so far: a check arranges the bars for the same
// steel, sizes and starting bars load after load (the steel starts at the
// candidate's minimum and steps by the code's factors), and the arrangement
// is a function of these and the run's constants alone.  A call that
// swallowed an error is not kept (its log entries must come again).
struct MainBarsKey {
    float lz, lx, pt, dia;
    std::int16_t barsX, barsZ, rounding, crossTies;
    ArrangementConstants run;
    double restrained;
};
static_assert(sizeof(MainBarsKey) == 3 * 8 + 8 * 4 + 4 * 2, "no padding: the key compares as bytes");
static_assert(offsetof(MainBarsKey, run) == 3 * 8, "the varying fields fill the first three words");

struct MainBarsResult {
    float pt, dia;
    std::int16_t barsX, barsZ, barsChg, barDiaChg, sectFail;
    bool legsSet;
    std::int16_t legs[8];
};

using MainBarsKept = KeptResults<MainBarsKey, MainBarsResult, 4096, 3>;

// An arrangement not kept: worked out, and kept when no step failed.
[[gnu::noinline]] void arrangeMainBarsAfresh(const RunConstants& k, float LZ, float LX, float& pt,
                                             std::int16_t& barsX, std::int16_t& barsZ, std::int16_t& legAdjX,
                                             std::int16_t& legAdjZ, std::int16_t& legBaseX, std::int16_t& legBaseZ,
                                             std::int16_t& legTotX, std::int16_t& legTotZ, float& barDia,
                                             std::int16_t& legsX, std::int16_t& legsZ, std::int16_t& barsChg,
                                             std::int16_t& barDiaChg, std::int16_t& sectFail,
                                             CountRounding rounding, MainBarsKept& memo, MainBarsKept::Slot& where,
                                             const MainBarsKey& key) {
    const std::size_t logged = ErrorLog::entries().size();
    bool legsSet = false;
    arrangeMainBars(k, LZ, LX, pt, barsX, barsZ, legAdjX, legAdjZ, legBaseX, legBaseZ, legTotX, legTotZ, barDia,
                    legsX, legsZ, barsChg, barDiaChg, sectFail, rounding, legsSet);
    if (ErrorLog::entries().size() != logged) return;
    memo.keep(where, key,
              MainBarsResult{pt,
                             barDia,
                             barsX,
                             barsZ,
                             barsChg,
                             barDiaChg,
                             sectFail,
                             legsSet,
                             {legAdjX, legAdjZ, legBaseX, legBaseZ, legTotX, legTotZ, legsX, legsZ}});
}

}  // namespace

void ArrMaiBar(const RunConstants& k, float LZ, float LX, float& pt, std::int16_t& barsX, std::int16_t& barsZ,
               std::int16_t& legAdjX, std::int16_t& legAdjZ, std::int16_t& legBaseX, std::int16_t& legBaseZ,
               std::int16_t& legTotX, std::int16_t& legTotZ, float& barDia, std::int16_t& legsX,
               std::int16_t& legsZ, std::int16_t& barsChg, std::int16_t& barDiaChg, std::int16_t& sectFail,
               CountRounding rounding) {
    MainBarsKey key;
    std::memset(&key, 0, sizeof key);
    key.lz = LZ;
    key.lx = LX;
    key.pt = pt;
    key.dia = barDia;
    key.barsX = barsX;
    key.barsZ = barsZ;
    key.rounding = static_cast<std::int16_t>(rounding);
    key.crossTies = k.CrossTies;
    key.run = arrangementConstantsOf(k);
    key.restrained = k.RestrainedBarDistance;
    static MainBarsKept memo;
    MainBarsKept::Slot* where = nullptr;
    const MainBarsResult* r = memo.find(key, where);
    if (r == nullptr) {
        arrangeMainBarsAfresh(k, LZ, LX, pt, barsX, barsZ, legAdjX, legAdjZ, legBaseX, legBaseZ, legTotX, legTotZ,
                              barDia, legsX, legsZ, barsChg, barDiaChg, sectFail, rounding, memo, *where, key);
        return;
    }
    pt = r->pt;
    barDia = r->dia;
    barsX = r->barsX;
    barsZ = r->barsZ;
    barsChg = r->barsChg;
    barDiaChg = r->barDiaChg;
    sectFail = r->sectFail;
    if (r->legsSet) {
        legAdjX = r->legs[0];
        legAdjZ = r->legs[1];
        legBaseX = r->legs[2];
        legBaseZ = r->legs[3];
        legTotX = r->legs[4];
        legTotZ = r->legs[5];
        legsX = r->legs[6];
        legsZ = r->legs[7];
    }
}

namespace {

// The legs in one direction for n bars on a face whose corner bars stand
// `length` apart.
[[gnu::always_inline]] inline void legsFor(Resume& rs, const RunConstants& k, float length, std::int16_t n,
                                           std::int16_t& single, std::int16_t& paired, std::int16_t& total) {
    float s = 0;
    rs.set("spacing", s, [&] { return sng(divD(length, subI(n, 1))); });
    if (static_cast<double>(s) > k.RestrainedBarDistance) {
        // Every bar restrained.
        total = n;
        single = static_cast<std::int16_t>(n % 2 != 0 ? 1 : 0);
        paired = static_cast<std::int16_t>(total - single);
        return;
    }
    // The corner bars and every second bar.
    if (n % 2 == 0) {
        single = 0;
        paired = static_cast<std::int16_t>((n / 4 + 1) * 2);
    } else if ((n - 1) % 4 == 0) {
        single = 1;
        paired = static_cast<std::int16_t>((2 * n - 2) / 4);
    } else {
        single = 0;
        paired = static_cast<std::int16_t>((2 * n + 2) / 4);
    }
    total = static_cast<std::int16_t>(paired + single);
}

}  // namespace

void CalRouVal(const RunConstants& k, float lenZFace, float lenXFace, std::int16_t barsX, std::int16_t barsZ,
               std::int16_t& legAdjX, std::int16_t& legAdjZ, std::int16_t& legBaseX, std::int16_t& legBaseZ,
               std::int16_t& legTotX, std::int16_t& legTotZ, std::int16_t& legsX, std::int16_t& legsZ) {
    Resume rs("CalRouVal");
    legsFor(rs, k, lenZFace, barsZ, legAdjX, legBaseX, legTotX);
    legsFor(rs, k, lenXFace, barsX, legAdjZ, legBaseZ, legTotZ);
    legsX = legTotX;
    legsZ = legTotZ;
    if (k.CrossTies == 1) {
        legAdjX = static_cast<std::int16_t>(legTotX - 2);
        legAdjZ = static_cast<std::int16_t>(legTotZ - 2);
    }
}

}  // namespace kb::design
