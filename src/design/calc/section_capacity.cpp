#include "design/calc/section_capacity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "core/fix_round.h"
#include "design/calc/code_constants.h"

namespace kb::design {

namespace {

constexpr double kEpsCu = 0.0035;  // compressed face, neutral axis within the section
constexpr double kEpsC2 = 0.002;   // end of the parabola; uniform compression
// Depth of the pivot, as a fraction of the depth, once the neutral axis lies
// outside the section: (1 - eps_c2 / eps_cu) D = 3D/7.
constexpr double kPivot = 1.0 - kEpsC2 / kEpsCu;
constexpr double kPi = 3.14159265358979323846;

constexpr std::int16_t kCodeEN = 3;
constexpr std::int16_t kCodeIS = 4;
constexpr std::int16_t kCodeIE = 5;

// IS 456 Fig. 23, cold-worked bars: stress as a fraction of 0.87 fy and the
// inelastic strain added to fs/Es at each point of the design curve.
constexpr std::array<double, 6> kColdWorkedRatio{0.80, 0.85, 0.90, 0.95, 0.975, 1.0};
constexpr std::array<double, 6> kColdWorkedInelastic{0.0, 0.0001, 0.0003, 0.0007, 0.001, 0.002};
// The grade at and below which IS bars are mild steel (Fe 250).
constexpr double kMildSteelFy = 250.0;

// A size, strength or diameter the model can take: finite, positive, and
// small enough for the rounding of the bar-centre distance.
bool usable(double v) { return std::isfinite(v) && v > 0.0 && v < 1e7; }

// Design stress-strain curve of the steel, the same in tension and
// compression: straight lines through (strain, stress) from (0, 0),
// constant beyond the last point.
struct SteelLaw {
    int points = 0;  // points after the origin
    std::array<double, 7> strain{};
    std::array<double, 7> stress{};

    double design() const { return stress[points]; }
    double at(double eps) const {
        const double e = std::fabs(eps);
        double s = stress[points];
        for (int i = 1; i <= points; ++i) {
            if (e <= strain[i]) {
                s = stress[i - 1] + (stress[i] - stress[i - 1]) * (e - strain[i - 1]) / (strain[i] - strain[i - 1]);
                break;
            }
        }
        return eps < 0.0 ? -s : s;
    }
};

SteelLaw bilinear(double fyd) {
    SteelLaw l;
    l.points = 1;
    l.strain[1] = fyd / kEs;
    l.stress[1] = fyd;
    return l;
}

SteelLaw coldWorked(double fyd) {
    SteelLaw l;
    l.points = static_cast<int>(kColdWorkedRatio.size());
    for (int i = 0; i < l.points; ++i) {
        const double s = kColdWorkedRatio[i] * fyd;
        l.stress[i + 1] = s;
        l.strain[i + 1] = s / kEs + kColdWorkedInelastic[i];
    }
    return l;
}

// One level of bars: its depth from the compressed face and its steel area.
struct Layer {
    double y = 0;
    double area = 0;
};

// The section about one axis, in N and mm.
struct Model {
    bool valid = false;
    double D = 0;   // depth
    double B = 0;   // width
    double fc = 0;  // concrete stress of the constant part
    SteelLaw steel;
    std::vector<Layer> layers;
    double as = 0;       // total steel, mm2
    double nTension = 0; // N, negative: all steel at its design strength in tension
    double nSquash = 0;  // N: uniform strain 0.002

    // Concrete stress at a strain: the parabola to 0.002, constant beyond,
    // nothing in tension.
    double concrete(double eps) const {
        if (eps <= 0.0) return 0.0;
        if (eps >= kEpsC2) return fc;
        const double u = eps / kEpsC2;
        return fc * u * (2.0 - u);
    }
};

bool isCode(std::int16_t code) { return code == kCodeIS || code == kCodeIE; }

bool specUsable(const SectionSpec& s) {
    if (s.DesignCode != kCodeEN && !isCode(s.DesignCode)) return false;
    if (!usable(s.Px) || !usable(s.Pz) || !usable(s.BarDia)) return false;
    if (!std::isfinite(s.Cover) || s.Cover < 0.0f || s.Cover > 1e7f) return false;
    if (s.BarsX < 2 || s.BarsZ < 2) return false;
    if (s.DesignCode == kCodeEN) return usable(s.Fcd) && usable(s.Fyd);
    return usable(s.Fck) && usable(s.Fy);
}

double barArea(const SectionSpec& s) { return kPi * static_cast<double>(s.BarDia) * s.BarDia / 4.0; }

Model buildModel(const SectionSpec& s, SectionAxis axis) {
    Model m;
    if (!specUsable(s)) return m;
    const double dPrime = FixS(static_cast<double>(s.Cover) + static_cast<double>(s.BarDia) / 2.0, 0);
    const bool aboutX = axis == SectionAxis::X;
    m.D = aboutX ? s.Pz : s.Px;
    m.B = aboutX ? s.Px : s.Pz;
    if (!(2.0 * dPrime < m.D) || !(2.0 * dPrime < m.B)) return m;  // the bar centres meet

    if (s.DesignCode == kCodeEN) {
        m.fc = s.Fcd;
        m.steel = bilinear(s.Fyd);
    } else {
        m.fc = 0.446 * s.Fck;
        const double fyd = 0.87 * s.Fy;
        m.steel = s.Fy <= kMildSteelFy ? bilinear(fyd) : coldWorked(fyd);
    }

    const int extreme = aboutX ? s.BarsX : s.BarsZ;  // bars on each face across the depth
    const int side = aboutX ? s.BarsZ : s.BarsX;     // bars on each face along the depth
    const double a = barArea(s);
    m.layers.push_back({dPrime, extreme * a});
    const double pitch = (m.D - 2.0 * dPrime) / (side - 1);
    for (int i = 1; i <= side - 2; ++i) m.layers.push_back({dPrime + i * pitch, 2.0 * a});
    m.layers.push_back({m.D - dPrime, extreme * a});
    m.as = SectionSteelArea(s);

    m.nTension = -m.as * m.steel.design();
    m.nSquash = m.fc * (m.B * m.D - m.as) + m.steel.at(kEpsC2) * m.as;
    m.valid = true;
    return m;
}

// Axial force (N) and moment about the centre (N.mm) of a strain state.
struct Resultant {
    double n = 0;
    double m = 0;
};

// The strain eps(y) = a - b y at depth y from the compressed face for the
// neutral-axis parameter t in (0, 1]: depth x = D t / (1 - t), t = 1 the
// uniform strain.
void strainState(double t, double D, double& a, double& b) {
    if (t >= 1.0) {
        a = kEpsC2;
        b = 0.0;
        return;
    }
    const double x = D * t / (1.0 - t);
    if (x <= D) {
        a = kEpsCu;
        b = kEpsCu / x;
    } else {
        b = kEpsC2 / (x - kPivot * D);
        a = b * x;
    }
}

Resultant resultant(const Model& m, double a, double b) {
    Resultant r;
    const double half = 0.5 * m.D;
    // Concrete: the constant part from the compressed face to the depth of
    // strain 0.002, the parabola from there to the neutral axis (Simpson's
    // rule, exact for the quadratic stress and its moment).
    if (b <= 0.0) {
        r.n = m.concrete(a) * m.B * m.D;
    } else {
        const double yc = std::min(m.D, a / b);
        if (yc > 0.0) {
            const double y2 = std::clamp((a - kEpsC2) / b, 0.0, yc);
            if (y2 > 0.0) {
                const double f = m.fc * m.B * y2;
                r.n += f;
                r.m += f * (half - 0.5 * y2);
            }
            if (yc > y2) {
                const double ym = 0.5 * (y2 + yc);
                const double s0 = m.concrete(a - b * y2), sm = m.concrete(a - b * ym), s1 = m.concrete(a - b * yc);
                const double w = m.B * (yc - y2) / 6.0;
                r.n += w * (s0 + 4.0 * sm + s1);
                r.m += w * (s0 * (half - y2) + 4.0 * sm * (half - ym) + s1 * (half - yc));
            }
        }
    }
    // Steel, less the concrete each compressed bar displaces.
    for (const Layer& l : m.layers) {
        const double e = a - b * l.y;
        const double f = l.area * (m.steel.at(e) - m.concrete(e));
        r.n += f;
        r.m += f * (half - l.y);
    }
    return r;
}

// The resultant at parameter t in [0, 1]: the two ends exactly.
Resultant resultantAt(const Model& m, double t) {
    if (t <= 0.0) return {m.nTension, 0.0};
    if (t >= 1.0) return {m.nSquash, 0.0};
    double a = 0, b = 0;
    strainState(t, m.D, a, b);
    return resultant(m, a, b);
}

AxisCapacity solve(const Model& m, double NkN) {
    if (!m.valid) return {};
    const double n = NkN * 1000.0;
    if (!(n >= m.nTension && n <= m.nSquash)) return {};
    if (n == m.nTension || n == m.nSquash) return {true, 0.0};
    // The axial resultant rises with t from the tension end to the squash
    // load: bisection, to a force within 1e-11 of the range.
    const double close = 1e-11 * (m.nSquash - m.nTension);
    double lo = 0.0, hi = 1.0;
    Resultant r;
    for (int i = 0; i < 400; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (!(mid > lo && mid < hi)) break;
        r = resultantAt(m, mid);
        if (std::fabs(r.n - n) <= close) break;
        if (r.n < n) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return {true, std::max(0.0, r.m) / 1e6};
}

// ---- sampled interaction curves ----------------------------------------------------------

// The chord may depart from the curve by this fraction of the smallest
// moment at its ends and checked points.
constexpr double kChordTolerance = 1.5e-4;
// The checked points (at the quarters of the interval of t) may stand this
// far, as a fraction of the interval's range of N, from the quarters of
// that range: spread so, a bend anywhere in the interval shows at one of
// them.
constexpr double kSpread = 0.2;
// Taken off every interpolated value.
constexpr double kSafety = 1.0 - 2.5e-4;
// The first partition of t and the deepest halving of it.
constexpr int kFirstIntervals = 32;
constexpr int kMaxDepth = 30;
constexpr size_t kMaxPoints = 20000;

struct CurvePoint {
    double t = 0;
    Resultant r;
};

class CurveSampler {
  public:
    explicit CurveSampler(const Model& m) : m_(m) {
        const double scale = m.fc * m.B * m.D * m.D + m.as * m.steel.design() * m.D;
        floor_ = 1e-7 * scale;
    }

    // False when the samples cannot stand for the curve: the axial force
    // does not rise with t, or the chords do not hold within the points or
    // the halvings allowed.
    bool sample(std::vector<double>& n, std::vector<double>& mo) {
        CurvePoint p0{0.0, resultantAt(m_, 0.0)};
        out_.push_back(p0.r);
        for (int i = 1; i <= kFirstIntervals; ++i) {
            const double t = static_cast<double>(i) / kFirstIntervals;
            CurvePoint p1{t, resultantAt(m_, t)};
            refine(p0, p1, 0);
            p0 = p1;
        }
        n.reserve(out_.size());
        mo.reserve(out_.size());
        for (const Resultant& r : out_) {
            n.push_back(r.n / 1000.0);
            mo.push_back(std::max(0.0, r.m) / 1e6);
        }
        return !failed_;
    }

  private:
    CurvePoint at(double t) const { return {t, resultantAt(m_, t)}; }

    // True when the chord p0-p1 stays within the tolerance at p.
    bool close(const CurvePoint& p0, const CurvePoint& p1, const CurvePoint& p) const {
        const double dn = p1.r.n - p0.r.n;
        const double chord = p0.r.m + (p1.r.m - p0.r.m) * (p.r.n - p0.r.n) / dn;
        const double least = std::min({std::fabs(p.r.m), std::fabs(p0.r.m), std::fabs(p1.r.m)});
        return std::fabs(chord - p.r.m) <= kChordTolerance * least + floor_;
    }

    // True when q1, pm and q3 stand near the quarters of the range of N.
    static bool spread(const CurvePoint& p0, const CurvePoint& p1, const CurvePoint& q1, const CurvePoint& pm,
                       const CurvePoint& q3) {
        const double dn = p1.r.n - p0.r.n;
        auto near = [&](const CurvePoint& q, double at) { return std::fabs((q.r.n - p0.r.n) / dn - at) <= kSpread; };
        return near(q1, 0.25) && near(pm, 0.5) && near(q3, 0.75);
    }

    // Appends the points after p0 up to p1: halves the interval until its
    // middle and quarters are spread over its range of N and the chord holds
    // at each, then keeps the middle.
    void refine(const CurvePoint& p0, const CurvePoint& p1, int depth) {
        if (!(p1.r.n > p0.r.n) || out_.size() > kMaxPoints) {
            failed_ = true;
            out_.push_back(p1.r);
            return;
        }
        const CurvePoint pm = at(0.5 * (p0.t + p1.t));
        const CurvePoint q1 = at(0.75 * p0.t + 0.25 * p1.t);
        const CurvePoint q3 = at(0.25 * p0.t + 0.75 * p1.t);
        const bool holds =
            spread(p0, p1, q1, pm, q3) && close(p0, p1, pm) && close(p0, p1, q1) && close(p0, p1, q3);
        if (holds || depth >= kMaxDepth) {
            if (!holds) failed_ = true;
            out_.push_back(pm.r);
            out_.push_back(p1.r);
            return;
        }
        refine(p0, pm, depth + 1);
        refine(pm, p1, depth + 1);
    }

    const Model& m_;
    double floor_ = 0;
    bool failed_ = false;
    std::vector<Resultant> out_;
};

// Buckets of equal width in N over the range, each pointing at the sample
// that opens it, so a request searches only the few samples of its bucket.
constexpr int kBuckets = 64;

struct Curve {
    struct Point {
        double n = 0;  // kN, ascending
        double m = 0;  // kN.m
    };
    Model model;
    bool direct = false;  // the samples cannot stand for the curve: solve each request
    double nTension = 0;  // kN
    double nSquash = 0;   // kN
    double perBucket = 0;
    std::vector<Point> points;
    std::array<std::uint32_t, kBuckets + 1> first{};

    explicit Curve(Model mod) : model(std::move(mod)) {
        if (!model.valid) return;
        nTension = model.nTension / 1000.0;
        nSquash = model.nSquash / 1000.0;
        std::vector<double> n, m;
        direct = !CurveSampler(model).sample(n, m) || !(nSquash > nTension);
        n.front() = nTension;
        n.back() = nSquash;
        for (size_t i = 1; i < n.size() && !direct; ++i) direct = !(n[i] > n[i - 1]);
        if (direct) return;
        points.resize(n.size());
        for (size_t i = 0; i < n.size(); ++i) points[i] = {n[i], m[i]};
        perBucket = kBuckets / (nSquash - nTension);
        const size_t last = points.size() - 2;  // the first point of the last segment
        size_t i = 0;
        for (int j = 0; j <= kBuckets; ++j) {
            const double start = nTension + j / perBucket;
            while (i < last && points[i + 1].n <= start) ++i;
            first[j] = static_cast<std::uint32_t>(i);
        }
    }

    AxisCapacity at(double NkN) const {
        if (!model.valid) return {};
        if (!(NkN >= nTension && NkN <= nSquash)) return {};
        if (direct) return solve(model, NkN);
        const int j = std::min(kBuckets - 1, static_cast<int>((NkN - nTension) * perBucket));
        // The segment [lo, lo + 1] holding NkN lies between the bucket's
        // first segment and the next bucket's.
        size_t lo = first[j];
        size_t hi = first[j + 1];
        while (lo < hi) {
            const size_t mid = (lo + hi + 1) / 2;
            if (points[mid].n <= NkN) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        const Point& a = points[lo];
        const Point& b = points[lo + 1];
        const double v = a.m + (b.m - a.m) * (NkN - a.n) / (b.n - a.n);
        return {true, std::max(0.0, v * kSafety)};
    }
};

// The values that make one curve, packed bit for bit.
struct CurveKey {
    std::array<std::uint64_t, 5> w{};
    bool operator==(const CurveKey& o) const { return w == o.w; }
};

std::uint64_t bitsOf(float a, float b) {
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

CurveKey keyOf(const SectionSpec& s, SectionAxis axis) {
    CurveKey k;
    k.w[0] = (static_cast<std::uint64_t>(static_cast<std::uint16_t>(s.DesignCode)) << 48) |
             (static_cast<std::uint64_t>(static_cast<std::uint16_t>(s.BarsX)) << 32) |
             (static_cast<std::uint64_t>(static_cast<std::uint16_t>(s.BarsZ)) << 16) |
             (axis == SectionAxis::X ? 1u : 2u);
    k.w[1] = bitsOf(s.Px, s.Pz);
    k.w[2] = bitsOf(s.BarDia, s.Cover);
    k.w[3] = bitsOf(s.Fck, s.Fy);
    k.w[4] = bitsOf(s.Fcd, s.Fyd);
    return k;
}

// True when the two sections make the same key about one axis: the code
// and the bit patterns of every later field, which lie packed from Px to
// the end (compared as bytes, as keyOf takes them as bits).
constexpr size_t kPackedFrom = offsetof(SectionSpec, Px);
static_assert(offsetof(SectionSpec, DesignCode) == 0 && sizeof(SectionSpec::DesignCode) == 2);
static_assert(kPackedFrom == 4 && offsetof(SectionSpec, Pz) == 8 && offsetof(SectionSpec, BarsX) == 12 &&
              offsetof(SectionSpec, BarsZ) == 14 && offsetof(SectionSpec, BarDia) == 16 &&
              offsetof(SectionSpec, Cover) == 20 && offsetof(SectionSpec, Fck) == 24 &&
              offsetof(SectionSpec, Fy) == 28 && offsetof(SectionSpec, Fcd) == 32 &&
              offsetof(SectionSpec, Fyd) == 36 && sizeof(SectionSpec) == 40);
bool sameKeyFields(const SectionSpec& a, const SectionSpec& b) {
    return a.DesignCode == b.DesignCode &&
           std::memcmp(reinterpret_cast<const unsigned char*>(&a) + kPackedFrom,
                       reinterpret_cast<const unsigned char*>(&b) + kPackedFrom,
                       sizeof(SectionSpec) - kPackedFrom) == 0;
}

struct CurveKeyHash {
    size_t operator()(const CurveKey& k) const {
        std::uint64_t h = 0x243F6A8885A308D3ull;
        for (std::uint64_t w : k.w) {
            h ^= w;
            h *= 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        return static_cast<size_t>(h);
    }
};

}  // namespace

AxisCapacity SolveMomentCapacity(const SectionSpec& s, SectionAxis axis, double NkN) {
    return solve(buildModel(s, axis), NkN);
}

double SectionSquashLoad(const SectionSpec& s) {
    const Model m = buildModel(s, SectionAxis::X);
    return m.valid ? m.nSquash / 1000.0 : 0.0;
}

double SectionTensionLimit(const SectionSpec& s) {
    const Model m = buildModel(s, SectionAxis::X);
    return m.valid ? -m.nTension / 1000.0 : 0.0;
}

double SectionSteelArea(const SectionSpec& s) {
    if (s.BarsX < 2 || s.BarsZ < 2) return 0.0;
    return (2.0 * s.BarsX + 2.0 * s.BarsZ - 4.0) * barArea(s);
}

// ---- the cache ------------------------------------------------------------------------------

// Open addressing with linear probing over a power-of-two table at most
// half full: one probe and no division for most requests.
struct SectionCapacityCache::Impl {
    static constexpr size_t kSlots = 2 * kMaxKeys;
    struct Slot {
        CurveKey key;
        std::uint32_t curve = 0;  // index in curves + 1; 0: empty
    };
    std::vector<Slot> slots;
    std::vector<std::unique_ptr<Curve>> curves;
    // The last section asked for about each axis and its curve: a check asks
    // for the two axes of one arrangement load after load.
    std::array<SectionSpec, 2> lastSection{};
    std::array<const Curve*, 2> last{};

    void clear() {
        slots.clear();
        curves.clear();
        last = {};
    }

    const Curve& find(const CurveKey& key, const SectionSpec& s, SectionAxis axis) {
        if (slots.empty()) slots.resize(kSlots);
        for (size_t i = CurveKeyHash()(key) & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
            const Slot& slot = slots[i];
            if (slot.curve == 0) break;
            if (slot.key == key) return *curves[slot.curve - 1];
        }
        if (curves.size() >= kMaxKeys) {
            clear();
            slots.resize(kSlots);
        }
        curves.push_back(std::make_unique<Curve>(buildModel(s, axis)));
        size_t i = CurveKeyHash()(key) & (kSlots - 1);
        while (slots[i].curve != 0) i = (i + 1) & (kSlots - 1);
        slots[i] = {key, static_cast<std::uint32_t>(curves.size())};
        return *curves.back();
    }

    // Makes the curve of (s, axis) the last about axis slot a.
    [[gnu::noinline]] void take(size_t a, const SectionSpec& s, SectionAxis axis) {
        last[a] = &find(keyOf(s, axis), s, axis);
        lastSection[a] = s;
    }

    void copyFrom(const Impl& other) {
        clear();
        slots = other.slots;
        for (const auto& c : other.curves) curves.push_back(std::make_unique<Curve>(*c));
    }
};

SectionCapacityCache::SectionCapacityCache() : impl_(std::make_unique<Impl>()) {}
SectionCapacityCache::~SectionCapacityCache() = default;

SectionCapacityCache::SectionCapacityCache(const SectionCapacityCache& other) : impl_(std::make_unique<Impl>()) {
    impl_->copyFrom(*other.impl_);
}

SectionCapacityCache& SectionCapacityCache::operator=(const SectionCapacityCache& other) {
    if (this != &other) impl_->copyFrom(*other.impl_);
    return *this;
}

AxisCapacity SectionCapacityCache::Moment(const SectionSpec& s, SectionAxis axis, double NkN) {
    Impl& c = *impl_;
    // The axis is the one field of the key besides the section's own.
    const size_t a = axis == SectionAxis::X ? 0 : 1;
    if (c.last[a] == nullptr || !sameKeyFields(s, c.lastSection[a])) [[unlikely]] c.take(a, s, axis);
    return c.last[a]->at(NkN);
}

void SectionCapacityCache::Clear() { impl_->clear(); }

std::size_t SectionCapacityCache::Size() const { return impl_->curves.size(); }

}  // namespace kb::design
