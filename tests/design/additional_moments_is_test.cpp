// IS 456 design moments: the short member (25.4, 39.2 / 39.5: Mu = max(Mb,
// Pu emin)) and the slender member (39.7.1: Ma = Pu D / 2000 (le / D)^2,
// with D the depth in the plane of bending), chained from the minimum
// eccentricity and the slenderness as the design search calls them.
#include <gtest/gtest.h>

#include "core/error.h"
#include "design/calc/additional_moments_is.h"
#include "design/calc/eccentricity.h"
#include "design/calc/member_class.h"

namespace kb::design {
namespace {

constexpr float kUnset = -999;

AddMom unset() {
    AddMom m;
    m.MminX = m.MminZ = m.EminXSlen = m.EminZSlen = m.EGovX = m.EGovZ = m.MAddX = m.MAddZ = kUnset;
    m.McX = m.McZ = m.MEdX = m.MEdZ = kUnset;
    return m;
}

// The inputs as the search forms them for an IS candidate and one load.
AddMomInput chained(double lo, float px, float pz, float kx, float kz, float pu, float mbx, float mbz) {
    MinEcc ecc;
    CalMinEcc({4, lo, px, pz, kx, kz}, ecc);
    MemberClass cls;
    GetMemCla({px, pz, ecc.LoXWork, ecc.LoZWork}, cls);
    return {cls.SlenX, cls.SlenZ, ecc.EminX, ecc.EminZ, kx, kz, lo, px, pz, pu, mbx, mbz};
}

TEST(CalAddMom, ShortAndSlenderMembers) {
    struct Case {
        const char* name;
        AddMomInput in;
        // Expected, kUnset where the branch does not write.
        float mminX, eaX, eGovX, mAddX, muX;
        float mminZ, eaZ, eGovZ, mAddZ, muZ;
    };
    const Case cases[] = {
        // V1: short both ways; x designed for the minimum moment 1000 x 23 /
        // 1000, z keeps its larger base moment.
        {"V1", chained(1500, 450, 600, 1.2f, 1.2f, 1000, 10, 30), 23.00f, kUnset, kUnset, kUnset, 23.00f, 20.00f,
         kUnset, kUnset, kUnset, 30.00f},
        // V2a: 8000 / 600 = 13.3, slender; ea = 8000^2 / (2000 x 600) = 53.3;
        // Mu = 50 + 1500 x 53.3 / 1000 = 129.95 (cl. 39.7.1 gives 130.0).
        {"V2a", chained(4000, 600, 600, 2.0f, 2.0f, 1500, 50, 0), kUnset, 53.3f, 53.3f, 79.95f, 129.95f, kUnset,
         53.3f, 53.3f, 79.95f, 79.95f},
        // Unequal sides, Px 400, Pz 600, k 2, L 4000: about x the depth is Pz
        // (13.3, ea 8000^2 / 1 200 000 = 53.3, Mu 50 + 53.30); about z it is
        // Px (20.0, ea 8000^2 / 800 000 = 80.0, Mu 20 + 80.00).
        {"unequal sides", chained(4000, 400, 600, 2.0f, 2.0f, 1000, 50, 20), kUnset, 53.3f, 53.3f, 53.30f, 103.30f,
         kUnset, 80.0f, 80.0f, 80.00f, 100.00f},
        // 7200 / 600 = 12.0: short; emin = 14.4 + 20 = 34.4.
        {"ratio exactly 12 is short", chained(7200, 600, 600, 1.0f, 1.0f, 1000, 5, 40), 34.40f, kUnset, kUnset,
         kUnset, 34.40f, 34.40f, kUnset, kUnset, kUnset, 40.00f},
        // Net tension: the minimum moment is negative, the short member keeps
        // its base moment.
        {"short, net tension", {3.0f, 3.0f, 20, 20, 1, 1, 1800, 600, 600, -200, 10, -2}, -4.00f, kUnset, kUnset,
         kUnset, 10.00f, -4.00f, kUnset, kUnset, kUnset, -2.00f},
        // Net tension on a slender member reduces its moment: 50 - 200 x 53.3
        // / 1000 = 39.34.
        {"slender, net tension", {13.3f, 13.3f, 28, 28, 2, 2, 4000, 600, 600, -200, 50, 50}, kUnset, 53.3f, 53.3f,
         -10.66f, 39.34f, kUnset, 53.3f, 53.3f, -10.66f, 39.34f},
        // A slender member always adds, even when ea < emin: e = emin = 40.
        {"slender, ea below emin", {12.5f, 12.5f, 40, 40, 1, 1, 6000, 600, 600, 1000, 100, 0}, kUnset, 30.0f,
         40.0f, 40.00f, 140.00f, kUnset, 30.0f, 40.0f, 40.00f, 40.00f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddMom out = unset();
        CalAddMom(c.in, out);
        EXPECT_EQ(out.MminX, c.mminX);
        EXPECT_EQ(out.EminXSlen, c.eaX);
        EXPECT_EQ(out.EGovX, c.eGovX);
        EXPECT_EQ(out.MAddX, c.mAddX);
        EXPECT_EQ(out.MEdX, c.muX);
        EXPECT_EQ(out.McX, c.muX);
        EXPECT_EQ(out.MminZ, c.mminZ);
        EXPECT_EQ(out.EminZSlen, c.eaZ);
        EXPECT_EQ(out.EGovZ, c.eGovZ);
        EXPECT_EQ(out.MAddZ, c.mAddZ);
        EXPECT_EQ(out.MEdZ, c.muZ);
        EXPECT_EQ(out.McZ, c.muZ);
    }
}

// A zero depth makes ea fail: it keeps its value, and the governing
// eccentricity is taken with the kept value.
TEST(CalAddMom, ZeroDepthKeepsTheAdditionalEccentricity) {
    ErrorLog::clear();
    AddMom out = unset();
    out.EminXSlen = 10;
    CalAddMom({13.3f, 2.0f, 28, 20, 2, 2, 4000, 600, 0, 1000, 50, 0}, out);
    EXPECT_EQ(out.EminXSlen, 10);
    EXPECT_EQ(out.EGovX, 28);
    EXPECT_EQ(out.MEdX, 78.00f);
    EXPECT_EQ(ErrorLog::entries().size(), 1u);
}

}  // namespace
}  // namespace kb::design
