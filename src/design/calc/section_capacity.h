// The moment of resistance of a rectangular section with its main bars where
// they stand, about one axis, at a given axial force: strain compatibility
// with plane sections, every bar at its own level.
//
// The section is Px (along LX) by Pz (along LZ).  Each LX face (length Px)
// carries BarsX bars and each LZ face (length Pz) BarsZ bars, corners
// included, so the section holds 2 BarsX + 2 BarsZ - 4 bars of one
// diameter, evenly spaced along each face between its corner bars.  The bar
// centres stand d' = FixS(cover + d/2, 0) from the faces.
//
//   - Axis X: depth Pz, width Px.  The extreme layers are the BarsX bars of
//     each LX face, at d' and Pz - d'; the BarsZ - 2 inner bars of each LZ
//     face stand between them, two to a level.
//   - Axis Z: depth Px, width Pz; the BarsZ bars of each LZ face are the
//     extreme layers, the BarsX - 2 inner bars of the LX faces between.
//
// Strains (the same two limits in both codes for the grades in use):
// 0.0035 at the compressed face while the neutral axis lies within the
// section; once it lies outside, 0.002 at 3D/7 from the more compressed face
// (IS 456 cl. 39.1(b): 0.0035 less 0.75 times the strain of the least
// compressed face; EN 1992-1-1 6.1(5), Fig. 6.1, pivot C), down to a uniform
// 0.002 in pure compression.  Concrete in tension carries nothing; the steel
// strain is not limited, so the tension end is the steel alone at its design
// strength.
//
//   - IS 456 (codes 4 and 5): concrete cl. 38.1 parabola to 0.002, then
//     0.446 fck; steel Fig. 23: fy <= 250 elastic-perfectly-plastic at
//     0.87 fy, other grades the cold-worked design curve (0.80, 0.85, 0.90,
//     0.95, 0.975 and 1.0 times 0.87 fy at fs/Es plus 0, 0.0001, 0.0003,
//     0.0007, 0.001 and 0.002, straight between, constant beyond).
//   - EN 1992-1-1 (code 3): 3.1.7 parabola-rectangle (n = 2, eps_c2 0.002,
//     eps_cu2 0.0035) at the run's fcd; 3.2.7 bilinear steel with a
//     horizontal top branch at the run's fyd.  Es = 200000 N/mm2 for both.
//
// Concrete displaced by a compressed bar is deducted at the concrete stress
// of that bar's strain.  Forces in kN (compression positive), moments in
// kN.m about the section's centre; a symmetric section resists the same
// moment either way round.
//
// Sizes and bars that make no section (a size, count, diameter or strength
// not positive or not finite, fewer than 2 bars a face, bar centres meeting
// at mid-depth, a code other than 3, 4 or 5) have no range: the moment is
// not in range and the squash load and tension limit are 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kb::design {

// One arrangement of main bars in a rectangular section.
struct SectionSpec {
    std::int16_t DesignCode = 0;  // 3 EN 1992-1-1; 4 IS 456; 5 IE (treated as IS 456)
    float Px = 0, Pz = 0;         // section sizes along LX and LZ, mm
    std::int16_t BarsX = 0;       // bars on one LX face (a face of length Px), corners included
    std::int16_t BarsZ = 0;       // bars on one LZ face (length Pz), corners included
    float BarDia = 0;             // mm, one diameter for all bars
    float Cover = 0;              // clear cover to the main bars, mm
    float Fck = 0;                // IS: characteristic cube strength; EN: fck (cylinder), N/mm2
    float Fy = 0;                 // IS: fy; EN: fyk, N/mm2
    float Fcd = 0, Fyd = 0;       // EN design strengths as the run has them (k.Fcd, k.Fyd); unused for IS
};

enum class SectionAxis { X, Z };

// MRd in kN.m, >= 0.  InRange false (MRd 0): the axial force lies beyond the
// tension limit or the squash load, or the sizes and bars make no section.
struct AxisCapacity {
    bool InRange = false;
    double MRd = 0;
};

// The moment of resistance at the axial force NkN, solved directly: the
// neutral-axis depth that balances NkN, then the moment at that depth.  At
// exactly the tension limit or the squash load the capacity is in range
// with MRd 0.
AxisCapacity SolveMomentCapacity(const SectionSpec& s, SectionAxis axis, double NkN);

// kN: the capacity at the uniform strain 0.002, fc (Ag - As) + fs(0.002) As.
double SectionSquashLoad(const SectionSpec& s);
// kN, as a positive number: pure tension, As 0.87 fy (IS) or As fyd (EN).
double SectionTensionLimit(const SectionSpec& s);
// mm2: the 2 BarsX + 2 BarsZ - 4 bars; 0 for fewer than 2 bars a face.
double SectionSteelArea(const SectionSpec& s);

// Interaction curves kept by the values of the section (code, sizes, bars a
// face, diameter, cover, grades, design strengths) and the axis, never by
// any index.  The first request for a key samples the curve (N, M) over the
// neutral-axis depth, finer where the curve bends, until every chord keeps
// within 0.015 % of the curve at its middle and quarters (spread over its
// range of N); a request interpolates that curve and takes 0.025 % off, so
// the value returned is at most 0.1 % or 0.001 kN.m above the direct
// solution at that force, whichever is larger, and away from the ends of
// the range lies within 0.1 % below it.  (Near pure tension and the squash
// load, where the moment falls to 0, the chords are held to a floor of
// their own rather than a share of a vanishing moment: there the value may
// stand a few per cent above the direct one, by far less than 0.001 kN.m.
// The callers floor capacities to 0.01 kN.m.)  A curve the samples
// cannot follow so (one whose axial force does not rise with the
// neutral-axis depth) is solved directly at every request instead.  A curve
// holds a few hundred points; beyond kMaxKeys keys the cache starts afresh.
// One cache serves one thread.
class SectionCapacityCache {
  public:
    static constexpr std::size_t kMaxKeys = 2048;

    SectionCapacityCache();
    ~SectionCapacityCache();
    SectionCapacityCache(const SectionCapacityCache& other);
    SectionCapacityCache& operator=(const SectionCapacityCache& other);

    AxisCapacity Moment(const SectionSpec& s, SectionAxis axis, double NkN);
    void Clear();
    // Keys held.
    std::size_t Size() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kb::design
