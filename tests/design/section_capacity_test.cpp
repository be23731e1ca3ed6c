// The section capacity of the bars where they stand, against a model of
// its own: every bar placed by its coordinates on the perimeter, the
// concrete in thin strips, the strain state named by the strain of the least
// compressed face (IS 456 cl. 39.1 as written), and a false-position root
// finder.  Beside it the closed forms at both ends of the range, the
// generated charts' strip model where the bars approach it, a case worked
// from a user's report, the edges of the range and of the section, and the
// cache's keys and bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "design/calc/section_capacity.h"
#include "fixtures/design/section_reference.h"

#ifdef KB_GENERATED_DIR
#include "charts.h"
#endif

namespace kb::design {
namespace {

using namespace testref;

// The run's design strengths of an EN grade: fck/1.5 and fyk/1.15 to one decimal.
float oneDecimal(double v) { return static_cast<float>(std::round(v * 10) / 10); }

// A section with one change made to it.
template <class Change>
SectionSpec changedFrom(SectionSpec s, Change change) {
    change(s);
    return s;
}

SectionSpec isSpec(float px, float pz, std::int16_t bx, std::int16_t bz, float dia, float cover, float fck,
                   float fy) {
    SectionSpec s;
    s.DesignCode = 4;
    s.Px = px;
    s.Pz = pz;
    s.BarsX = bx;
    s.BarsZ = bz;
    s.BarDia = dia;
    s.Cover = cover;
    s.Fck = fck;
    s.Fy = fy;
    return s;
}

SectionSpec enSpec(float px, float pz, std::int16_t bx, std::int16_t bz, float dia, float cover, float fck,
                   float fyk = 500) {
    SectionSpec s = isSpec(px, pz, bx, bz, dia, cover, fck, fyk);
    s.DesignCode = 3;
    s.Fcd = oneDecimal(fck / 1.5);
    s.Fyd = oneDecimal(fyk / 1.15);
    return s;
}

// A small deterministic generator for the sampled grid.
struct Lcg {
    std::uint64_t x = 0x2545F4914F6CDD1Dull;
    std::uint32_t next() {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(x >> 33);
    }
    int pick(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1)); }
};

// ---- against the independent model -------------------------------------------------------

// The reference's own steel, checked against the figures of IS 456 Fig. 23.
TEST(SectionCapacityReference, SteelCurveAtTheSquashStrain) {
    EXPECT_NEAR(isSteel(415).at(0.002), 327.7, 0.05);
    EXPECT_NEAR(isSteel(500).at(0.002), 373.4, 0.05);
    EXPECT_NEAR(isSteel(415).at(-0.01), -361.05, 1e-9);
}

// Sections 200-1200 mm each way, both codes, the grades in use, diameters
// 12-32 and 2-8 bars a face (as many as fit), axial forces from near pure
// tension to near the squash load: the direct solution and the cached one
// within 0.1 % of the reference, the cached one never above it by more.
TEST(SectionCapacity, AgreesWithAnIndependentStripModelOverASampledGrid) {
    const float dias[] = {12, 16, 20, 25, 32};
    const float covers[] = {25, 30, 40, 50};
    const float fcks[] = {20, 25, 30, 35, 40};
    const double fractions[] = {0.002, 0.01, 0.05, 0.15, 0.3, 0.45, 0.6, 0.7, 0.8, 0.9, 0.95, 0.98, 0.995};
    Lcg g;
    SectionCapacityCache cache;
    int compared = 0;
    for (int c = 0; c < 240; ++c) {
        const float px = 50.0f * g.pick(4, 24), pz = 50.0f * g.pick(4, 24);
        const float dia = dias[g.pick(0, 4)], cover = covers[g.pick(0, 3)], fck = fcks[g.pick(0, 4)];
        const double dp = std::round(cover + dia / 2.0);
        // As many bars as fit with a clear gap of one diameter.
        auto fit = [&](float face, int n) {
            while (n > 2 && (face - 2 * dp) / (n - 1) < 2 * dia) --n;
            return static_cast<std::int16_t>(n);
        };
        const std::int16_t bx = fit(px, g.pick(2, 8)), bz = fit(pz, g.pick(2, 8));
        const bool en = c % 2 == 0;
        const SectionSpec s = en ? enSpec(px, pz, bx, bz, dia, cover, fck)
                                 : isSpec(px, pz, bx, bz, dia, cover, fck, g.pick(0, 1) ? 500.0f : 415.0f);
        const SectionAxis axis = g.pick(0, 1) ? SectionAxis::X : SectionAxis::Z;
        const RefSection ref = refSection(s, axis);
        ASSERT_EQ(ref.barDepth.size(), static_cast<size_t>(2 * bx + 2 * bz - 4));
        for (double f : fractions) {
            const double n = (ref.tension + f * (ref.squash - ref.tension)) / 1000;
            SCOPED_TRACE(testing::Message() << (en ? "EN " : "IS ") << px << " x " << pz << " bars " << bx << "/"
                                            << bz << " T" << dia << " cover " << cover << " fck " << fck << " fy "
                                            << s.Fy << (axis == SectionAxis::X ? " axis X" : " axis Z") << " N "
                                            << n);
            const double want = refMoment(ref, n);
            ASSERT_GT(want, 0.0);
            const AxisCapacity direct = SolveMomentCapacity(s, axis, n);
            const AxisCapacity cached = cache.Moment(s, axis, n);
            ASSERT_TRUE(direct.InRange);
            ASSERT_TRUE(cached.InRange);
            EXPECT_NEAR(direct.MRd, want, 1e-3 * want);
            EXPECT_NEAR(cached.MRd, want, 1e-3 * want);
            EXPECT_LE(cached.MRd, want * 1.001);
            EXPECT_LE(cached.MRd, direct.MRd * 1.001);
            ++compared;
        }
    }
    EXPECT_EQ(compared, 240 * 13);
}

// The cached value between the sampled points: fine sweeps of a few
// curves, with bars that yield at different forces along them, and one
// with heavy faces whose curve bends sharply close to the tension end (the
// top bars leaving yield) where the moment is still small.
TEST(SectionCapacity, CachedCurveHoldsBetweenItsSamples) {
    const SectionSpec specs[] = {isSpec(450, 900, 3, 6, 25, 40, 25, 415), enSpec(700, 300, 6, 2, 20, 30, 30),
                                 isSpec(300, 300, 2, 2, 32, 50, 40, 500), enSpec(777, 426, 16, 14, 32, 31, 20)};
    SectionCapacityCache cache;
    for (const SectionSpec& s : specs) {
        for (SectionAxis axis : {SectionAxis::X, SectionAxis::Z}) {
            const double t = SectionTensionLimit(s), q = SectionSquashLoad(s);
            for (int i = 1; i < 2000; ++i) {
                const double n = -t + (t + q) * i / 2000.0;
                SCOPED_TRACE(testing::Message() << s.Px << " x " << s.Pz << " N " << n);
                const double direct = SolveMomentCapacity(s, axis, n).MRd;
                const double cached = cache.Moment(s, axis, n).MRd;
                EXPECT_LE(cached, direct * 1.001);
                EXPECT_GE(cached, direct * 0.999);
            }
        }
    }
}

// The cache's stated bound at the ends of the axial range, where the
// moment falls to 0 and a fraction of it is no bound: within 1e-6 of pure
// tension and of the squash load (in kN, and as a share of the range), the
// value read is at most 0.1 % or 0.001 kN.m above the direct solve,
// whichever is larger.
TEST(SectionCapacityCache, BoundHoldsAtBothEndsOfTheAxialRange) {
    const SectionSpec specs[] = {isSpec(450, 900, 3, 6, 25, 40, 25, 415), enSpec(700, 300, 6, 2, 20, 30, 30),
                                 isSpec(300, 300, 2, 2, 32, 50, 40, 500), enSpec(777, 426, 16, 14, 32, 31, 20),
                                 isSpec(400, 400, 3, 3, 16, 40, 20, 415), enSpec(300, 300, 2, 2, 12, 25, 25)};
    SectionCapacityCache cache;
    int checked = 0;
    for (const SectionSpec& s : specs) {
        for (SectionAxis axis : {SectionAxis::X, SectionAxis::Z}) {
            const double t = SectionTensionLimit(s), q = SectionSquashLoad(s);
            const double offsets[] = {0.0, 1e-9, 1e-7, 1e-6, 1e-6 * (t + q)};
            for (double d : offsets) {
                for (double n : {-t + d, q - d}) {
                    SCOPED_TRACE(testing::Message() << s.Px << " x " << s.Pz << " bars " << s.BarsX << "/"
                                                    << s.BarsZ << (axis == SectionAxis::X ? " axis X" : " axis Z")
                                                    << " N " << n);
                    const AxisCapacity direct = SolveMomentCapacity(s, axis, n);
                    const AxisCapacity cached = cache.Moment(s, axis, n);
                    ASSERT_TRUE(direct.InRange);
                    ASSERT_TRUE(cached.InRange);
                    EXPECT_LE(cached.MRd, std::max(direct.MRd * 1.001, direct.MRd + 0.001));
                    EXPECT_GE(cached.MRd, 0.0);
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 6 * 2 * 5 * 2);
}

// Turning the section a quarter turn swaps the axes and the face counts.
TEST(SectionCapacity, AxisZIsAxisXOfTheTurnedSection) {
    const SectionSpec a = isSpec(600, 350, 5, 3, 20, 40, 30, 500);
    const SectionSpec b = isSpec(350, 600, 3, 5, 20, 40, 30, 500);
    for (double n : {-500.0, 0.0, 800.0, 2500.0}) {
        SCOPED_TRACE(n);
        EXPECT_DOUBLE_EQ(SolveMomentCapacity(a, SectionAxis::Z, n).MRd, SolveMomentCapacity(b, SectionAxis::X, n).MRd);
        EXPECT_DOUBLE_EQ(SolveMomentCapacity(a, SectionAxis::X, n).MRd, SolveMomentCapacity(b, SectionAxis::Z, n).MRd);
    }
}

// ---- the ends of the range -----------------------------------------------------------------

TEST(SectionCapacity, ClosedFormsAtBothEnds) {
    struct Case {
        const char* what;
        SectionSpec s;
        double fs002;  // steel stress at the strain 0.002
        double fc;     // concrete plateau
        double fyd;
    };
    const Case cases[] = {
        {"IS M20 Fe 415", isSpec(400, 500, 3, 4, 20, 40, 20, 415), 327.7, 0.446 * 20, 0.87 * 415},
        {"IS M40 Fe 500", isSpec(900, 300, 6, 2, 25, 40, 40, 500), 373.4, 0.446 * 40, 0.87 * 500},
        {"IS Fe 250, elastic-plastic", isSpec(300, 300, 2, 2, 16, 40, 25, 250), 0.87 * 250, 0.446 * 25, 0.87 * 250},
        {"EN C30 fyk 500", enSpec(600, 600, 4, 4, 12, 40, 30), 400.0, 20.0, 434.8f},
        {"EN C25 fyk 500", enSpec(250, 1200, 2, 8, 32, 50, 25), 400.0, 16.7f, 434.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int bars = 2 * c.s.BarsX + 2 * c.s.BarsZ - 4;
        const double as = bars * M_PI * c.s.BarDia * c.s.BarDia / 4;
        const double ag = static_cast<double>(c.s.Px) * c.s.Pz;
        EXPECT_NEAR(SectionSteelArea(c.s), as, 1e-9 * as);
        EXPECT_NEAR(SectionTensionLimit(c.s), as * c.fyd / 1000, 1e-9 * as);
        // fs(0.002) as the code's figures give it, to 0.1 N/mm2.
        EXPECT_NEAR(SectionSquashLoad(c.s), (c.fc * (ag - as) + c.fs002 * as) / 1000, 0.05 * as / 1000 + 1e-6);
    }
}

// Exactly at an end the section is in range with no moment to spare; a
// little beyond it, or with no section, it is out of range.
TEST(SectionCapacity, EdgesOfTheRangeAndOfTheSection) {
    const SectionSpec base = isSpec(400, 400, 3, 3, 20, 40, 25, 415);
    const double t = SectionTensionLimit(base), q = SectionSquashLoad(base);
    auto with = [&](auto change) { return changedFrom(base, change); };
    struct Case {
        const char* what;
        SectionSpec s;
        double n;
        bool inRange;
        bool zero;  // MRd 0
    };
    const Case cases[] = {
        {"pure tension, exactly", base, -t, true, true},
        {"just beyond pure tension", base, -t * (1 + 1e-9), false, true},
        {"squash load, exactly", base, q, true, true},
        {"just beyond the squash load", base, q * (1 + 1e-9), false, true},
        {"just inside the tension end", base, -t * (1 - 1e-6), true, false},
        {"just inside the squash load", base, q * (1 - 1e-6), true, false},
        {"no axial force", base, 0.0, true, false},
        {"corner bars only", with([](SectionSpec& s) { s.BarsX = s.BarsZ = 2; }), 100.0, true, false},
        {"one bar on a face", with([](SectionSpec& s) { s.BarsX = 1; }), 100.0, false, true},
        {"no bars", with([](SectionSpec& s) { s.BarsZ = 0; }), 100.0, false, true},
        {"bar centres meet", with([](SectionSpec& s) { s.Cover = 190; }), 100.0, false, true},
        {"no size", with([](SectionSpec& s) { s.Pz = 0; }), 100.0, false, true},
        {"no grade", with([](SectionSpec& s) { s.Fck = 0; }), 100.0, false, true},
        {"EN without design strengths", with([](SectionSpec& s) { s.DesignCode = 3; }), 100.0, false, true},
        {"unknown code", with([](SectionSpec& s) { s.DesignCode = 2; }), 100.0, false, true},
        {"axial force not a number", base, std::nan(""), false, true},
    };
    SectionCapacityCache cache;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (SectionAxis axis : {SectionAxis::X, SectionAxis::Z}) {
            for (const AxisCapacity r : {SolveMomentCapacity(c.s, axis, c.n), cache.Moment(c.s, axis, c.n)}) {
                EXPECT_EQ(r.InRange, c.inRange);
                if (c.zero) {
                    EXPECT_EQ(r.MRd, 0.0);
                } else {
                    EXPECT_GT(r.MRd, 0.0);
                }
            }
        }
    }
    // A section that is no section has no range either.
    const SectionSpec none = with([](SectionSpec& s) { s.BarsX = 1; });
    EXPECT_EQ(SectionSquashLoad(none), 0.0);
    EXPECT_EQ(SectionTensionLimit(none), 0.0);
    EXPECT_EQ(SectionSteelArea(none), 0.0);
}

// Code 5 designs by IS 456.
TEST(SectionCapacity, IndianEditionIsIs456) {
    SectionSpec s = isSpec(500, 450, 4, 3, 16, 40, 30, 500);
    const double is = SolveMomentCapacity(s, SectionAxis::X, 400).MRd;
    s.DesignCode = 5;
    EXPECT_EQ(SolveMomentCapacity(s, SectionAxis::X, 400).MRd, is);
}

// ---- a case worked from a report ---------------------------------------------------------

// IS, 500 (LX) x 250 (LZ), M20, Fe 415, 8-T25 (4 on each 500 mm face, 2 on
// each 250 mm face), Pu 500 kN, bending over the 500 mm depth: by strain
// compatibility 223.1 kN.m at cover 40 (d' 53); the four-face chart read
// 254.95 kN.m.  At cover 35 (d' 48) the eight bars still carry less than
// 230 kN.m, and ten bars (5 on each long face) more.
TEST(SectionCapacity, EightBarsOnAShallowWideSection) {
    SectionSpec s = isSpec(500, 250, 4, 2, 25, 40, 20, 415);
    SectionCapacityCache cache;
    EXPECT_NEAR(SolveMomentCapacity(s, SectionAxis::Z, 500).MRd, 223.1, 0.005 * 223.1);
    EXPECT_NEAR(cache.Moment(s, SectionAxis::Z, 500).MRd, 223.1, 0.005 * 223.1);
    s.Cover = 35;
    EXPECT_LT(SolveMomentCapacity(s, SectionAxis::Z, 500).MRd, 230.0);
    EXPECT_LT(cache.Moment(s, SectionAxis::Z, 500).MRd, 230.0);
    s.BarsX = 5;
    EXPECT_GT(SolveMomentCapacity(s, SectionAxis::Z, 500).MRd, 230.0);
}

// ---- the cache -----------------------------------------------------------------------------

TEST(SectionCapacityCache, KeyedByTheValuesOfTheSection) {
    SectionCapacityCache cache;
    const SectionSpec a = enSpec(400, 400, 3, 3, 16, 40, 30);
    const double first = cache.Moment(a, SectionAxis::X, 200).MRd;
    EXPECT_EQ(cache.Size(), 1u);
    // The same values from elsewhere: the same curve.
    const SectionSpec same = enSpec(400, 400, 3, 3, 16, 40, 30);
    EXPECT_EQ(cache.Moment(same, SectionAxis::X, 200).MRd, first);
    EXPECT_EQ(cache.Size(), 1u);
    // Any value changed, or the other axis: a curve of its own, and the
    // answer the direct solution gives for that section.
    auto changed = [&](auto change) { return changedFrom(a, change); };
    const SectionSpec others[] = {
        changed([](SectionSpec& s) { s.Px = 450; }),    changed([](SectionSpec& s) { s.Pz = 450; }),
        changed([](SectionSpec& s) { s.BarsX = 4; }),   changed([](SectionSpec& s) { s.BarsZ = 4; }),
        changed([](SectionSpec& s) { s.BarDia = 20; }), changed([](SectionSpec& s) { s.Cover = 50; }),
        changed([](SectionSpec& s) { s.Fcd = 16.7f; }), changed([](SectionSpec& s) { s.Fyd = 400; }),
        changed([](SectionSpec& s) { s.DesignCode = 4; }),
    };
    for (const SectionSpec& s : others) {
        const double want = SolveMomentCapacity(s, SectionAxis::X, 200).MRd;
        const double got = cache.Moment(s, SectionAxis::X, 200).MRd;
        EXPECT_LE(got, want * 1.001);
        EXPECT_GE(got, want * 0.999);
    }
    EXPECT_EQ(cache.Size(), 10u);
    cache.Moment(a, SectionAxis::Z, 200);
    EXPECT_EQ(cache.Size(), 11u);
    // Back to the first: its own value again.
    EXPECT_EQ(cache.Moment(a, SectionAxis::X, 200).MRd, first);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Moment(a, SectionAxis::X, 200).MRd, first);
}

// The last section asked about an axis is told from the next by every one
// of its values alone, a zero's sign included: asked in turns, each gives
// the answer of a cache that knows only it, and each keeps its own curve.
TEST(SectionCapacityCache, EveryValueAloneTellsTheNextSectionFromTheLast) {
    const SectionSpec a = enSpec(400, 450, 3, 4, 16, 40, 30);
    auto changed = [&](auto change) { return changedFrom(a, change); };
    const struct {
        const char* field;
        SectionSpec s;
    } cases[] = {
        {"DesignCode", changed([](SectionSpec& s) { s.DesignCode = 4; })},
        {"Px", changed([](SectionSpec& s) { s.Px = 425; })},
        {"Pz", changed([](SectionSpec& s) { s.Pz = 425; })},
        {"BarsX", changed([](SectionSpec& s) { s.BarsX = 4; })},
        {"BarsZ", changed([](SectionSpec& s) { s.BarsZ = 3; })},
        {"BarDia", changed([](SectionSpec& s) { s.BarDia = 20; })},
        {"Cover", changed([](SectionSpec& s) { s.Cover = 45; })},
        {"Fck", changed([](SectionSpec& s) { s.Fck = 35; })},
        {"Fy", changed([](SectionSpec& s) { s.Fy = 415; })},
        {"Fcd", changed([](SectionSpec& s) { s.Fcd = 16.7f; })},
        {"Fyd", changed([](SectionSpec& s) { s.Fyd = 400; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        SectionCapacityCache cache;
        for (int turn = 0; turn < 2; ++turn) {
            for (const SectionSpec* s : {&a, &c.s}) {
                for (const SectionAxis axis : {SectionAxis::X, SectionAxis::Z}) {
                    const AxisCapacity want = SectionCapacityCache().Moment(*s, axis, 300);
                    const AxisCapacity got = cache.Moment(*s, axis, 300);
                    EXPECT_EQ(got.InRange, want.InRange);
                    EXPECT_EQ(got.MRd, want.MRd);
                }
            }
        }
        EXPECT_EQ(cache.Size(), 4u);
    }
    // A zero of either sign: keyed apart, the same section.
    SectionSpec plus = enSpec(400, 450, 3, 4, 16, 0, 30), minus = plus;
    minus.Cover = -0.0f;
    SectionCapacityCache cache;
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_EQ(cache.Moment(plus, SectionAxis::X, 300).MRd, cache.Moment(minus, SectionAxis::X, 300).MRd);
    }
    EXPECT_EQ(cache.Size(), 2u);
}

TEST(SectionCapacityCache, HoldsABoundedNumberOfKeys) {
    SectionCapacityCache cache;
    SectionSpec s = isSpec(300, 300, 2, 2, 12, 40, 25, 415);
    const double first = cache.Moment(s, SectionAxis::X, 0).MRd;
    size_t largest = 0;
    for (size_t i = 1; i <= SectionCapacityCache::kMaxKeys + 10; ++i) {
        s.Px = 300.0f + static_cast<float>(i);
        cache.Moment(s, SectionAxis::X, 0);
        largest = std::max(largest, cache.Size());
    }
    EXPECT_EQ(largest, SectionCapacityCache::kMaxKeys);
    EXPECT_LT(cache.Size(), SectionCapacityCache::kMaxKeys);
    s.Px = 300;
    EXPECT_EQ(cache.Moment(s, SectionAxis::X, 0).MRd, first);
}

TEST(SectionCapacityCache, CopiesAnswerAlike) {
    SectionCapacityCache cache;
    const SectionSpec s = isSpec(450, 600, 4, 4, 20, 40, 30, 500);
    const double v = cache.Moment(s, SectionAxis::Z, 900).MRd;
    SectionCapacityCache copy(cache);
    EXPECT_EQ(copy.Size(), 1u);
    EXPECT_EQ(copy.Moment(s, SectionAxis::Z, 900).MRd, v);
    SectionCapacityCache other;
    other.Moment(s, SectionAxis::X, 900);
    other = cache;
    EXPECT_EQ(other.Moment(s, SectionAxis::Z, 900).MRd, v);
    EXPECT_EQ(other.Size(), 1u);
}

// ---- the generated charts' strip model -------------------------------------------------------

#ifdef KB_GENERATED_DIR

// The bars approach the charts' strips as the faces fill.  EN "As/2 at d2
// from each face": bars on the two faces across the axis, corner bars only
// on the others, the same model.  IS "steel equal on four faces" (As/4 at
// each extreme face, As/2 spread over d'..D - d'): n bars on every face put
// the side faces' steel at n - 1 even intervals with the corner bars shared,
// the trapezoidal rule of the charts' strip, so the bars carry somewhat
// more than the strip (up to 2.4 % with 5 a face, 1.2 % with 7) and agree
// within 1 % from 8 a face.  At the charts' grade of the displaced concrete
// (40 N/mm2), on each chart's own d'/D (d' 60 mm), compared in the charts'
// dimensionless form over the whole curve.
TEST(SectionCapacity, ApproachesTheChartsStripModel) {
    struct Case {
        const char* sheet;
        float depth;  // d'/D = 60 / depth
        float width;
        std::int16_t bars;  // a face
        double param;       // the chart's curve parameter
        double below, above;  // the band of the bars' capacity about the chart's
    };
    const Case cases[] = {
        {"Chart43", 1200, 1200, 5, 0.06, 0.005, 0.025}, {"Chart44", 600, 600, 5, 0.20, 0.005, 0.025},
        {"Chart46", 300, 400, 5, 0.12, 0.005, 0.025},   {"Chart49", 400, 400, 6, 0.05, 0.005, 0.02},
        {"Chart45", 400, 500, 7, 0.08, 0.005, 0.015},   {"Chart47", 1200, 900, 8, 0.12, 0.01, 0.01},
        {"Chart48", 600, 450, 9, 0.16, 0.01, 0.01},     {"Chart50", 300, 300, 10, 0.20, 0.01, 0.01},
        {"Chart44", 600, 600, 20, 0.10, 0.003, 0.003},  {"Chart46", 300, 300, 20, 0.02, 0.003, 0.003},
        {"ChartEU5", 1200, 600, 6, 0.30, 0.001, 0.001}, {"ChartEU10", 600, 600, 5, 0.50, 0.001, 0.001},
        {"ChartEU15", 400, 600, 7, 0.80, 0.001, 0.001}, {"ChartEU20", 300, 400, 5, 0.10, 0.001, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheet << ", " << c.bars << " bars a face");
        const gen::ChartSpec& spec = gen::chartSpec(c.sheet);
        const bool en = spec.code == gen::Code::EN;
        ASSERT_NEAR(60.0 / c.depth, spec.cover, 1e-12);
        const double b = c.width, d = c.depth, fck = 40;
        // Axis X: depth Pz, the LX faces (BarsX bars) across it.
        SectionSpec s = en ? enSpec(c.width, c.depth, c.bars, 2, 20, 50, 40)
                           : isSpec(c.width, c.depth, c.bars, c.bars, 20, 50, 40, static_cast<float>(spec.fy));
        if (en) {
            s.Fcd = static_cast<float>(fck / 1.5);
            s.Fyd = static_cast<float>(spec.fy / 1.15);
        }
        // The bar diameter that gives the curve's steel, at d' 60 mm.
        const int bars = 2 * s.BarsX + 2 * s.BarsZ - 4;
        const double as = en ? c.param * b * d * fck / spec.fy : c.param * fck * b * d / 100;
        s.BarDia = static_cast<float>(std::sqrt(as / bars * 4 / M_PI));
        s.Cover = 60 - s.BarDia / 2;
        ASSERT_NEAR(SectionSteelArea(s), as, 1e-3 * as);
        const gen::Section chart(spec, c.param);
        const double tension = chart.tensionEnd(), squash = chart.uniform().n;
        for (int i = 1; i < 20; ++i) {
            const double n = tension + i / 20.0 * (squash - tension);
            SCOPED_TRACE(n);
            const double want = chart.momentAt(n);
            const double got =
                SolveMomentCapacity(s, SectionAxis::X, n * fck * b * d / 1000).MRd * 1e6 / (fck * b * d * d);
            EXPECT_GE(got, want * (1 - c.below));
            EXPECT_LE(got, want * (1 + c.above));
        }
    }
}

#endif

}  // namespace
}  // namespace kb::design
