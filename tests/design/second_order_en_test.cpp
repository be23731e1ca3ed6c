// EN 1992-1-1 second-order moments: the imperfection of 5.2(5) and 5.2(7)
// (Eq. 5.1, 5.2: theta_i = theta0 alpha_h alpha_m, ei = theta_i l0 / 2),
// the slenderness of 5.8.3.2(1) and the nominal curvature of 5.8.8.3 (Eq.
// 5.34 Kr, 5.36, 5.37 K_phi, 1/r0 = eps_yd / (0.45 d)) with e2 of 5.8.8.2.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/error.h"
#include "core/wsfunc.h"
#include "design/calc/second_order_en.h"
#include "shell/fixed_text.h"

namespace kb::design {
namespace {

TEST(CalSecOrdTer, ImperfectionByPedestalLength) {
    struct Case {
        double length;
        float alphaRaw, alpha, thetaI, eiX, eiZ;
    };
    // lo = L about x and 2 L about z.
    const Case cases[] = {
        {3000, 1.155f, 1, 0.005f, 7.5f, 15.0f},      // V3: 2 / sqrt(3), limited to 1
        {2000, 1.414f, 1, 0.005f, 5.0f, 10.0f},      // limited to 1
        {4000, 1.000f, 1, 0.005f, 10.0f, 20.0f},     // exactly 1
        {9000, 0.667f, 0.667f, 0.003f, 13.5f, 27.0f},  // kept: 0.005 x 0.667 = 0.0033 -> 0.003
        {16000, 0.5f, 0.667f, 0.003f, 24.0f, 48.0f},   // raised to 2/3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        SecOrdTer out;
        CalSecOrdTer({c.length, static_cast<float>(c.length), static_cast<float>(2 * c.length)}, out);
        EXPECT_EQ(out.Theta0, 0.005f);
        EXPECT_EQ(out.AlphaHRaw, c.alphaRaw);
        EXPECT_EQ(out.AlphaH, c.alpha);
        EXPECT_EQ(out.AlphaM, 1);
        EXPECT_EQ(out.ThetaI, c.thetaI);
        EXPECT_EQ(out.EiX, c.eiX);
        EXPECT_EQ(out.EiZ, c.eiZ);
    }
}

// A length of 0 makes the raw factor fail: it keeps its value.
TEST(CalSecOrdTer, ZeroLengthKeepsTheRawFactor) {
    ErrorLog::clear();
    SecOrdTer out;
    out.AlphaHRaw = 0.8f;
    CalSecOrdTer({0, 0, 0}, out);
    EXPECT_EQ(out.AlphaHRaw, 0.8f);
    EXPECT_EQ(out.AlphaH, 0.8f);
    EXPECT_EQ(out.ThetaI, 0.004f);
    EXPECT_EQ(ErrorLog::entries().size(), 1u);
}

// V3: L 3000, k 1.0, 400 x 400, fck 30, fyk 500, cover 40, two 16 mm bars on
// each face, NEd = NEd1 = 800 kN, M0Ed,x 40 kN.m.
NomCurInput v3() {
    NomCurInput in;
    in.Kx = in.Kz = 1.0f;
    in.Length = 3000;
    in.Px = in.Pz = 400;
    in.BarsX = in.BarsZ = 2;
    in.BarDia = 16;
    in.Cover = 40;
    in.Pi = ws::Pi();
    in.Fck = 30;
    in.Fcd = 20.0f;
    in.Fyd = 434.8f;
    in.NEd = in.NEd1 = 800;
    in.EminX = in.EminZ = 20.0f;
    in.EiX = in.EiZ = 7.5f;
    in.MbX = 40;
    in.MbZ = 0;
    return in;
}

TEST(CalNomCur, V3AboutBothAxes) {
    NomCur out;
    CalNomCur(v3(), out);
    // Section and slenderness: i = 400 / sqrt(12), lambda = 3000 / i.
    EXPECT_EQ(out.LoX, 3000);
    EXPECT_EQ(out.Ag, 160000);
    EXPECT_NEAR(out.IxRad, 115.470, 0.001);
    EXPECT_NEAR(out.LamX, 25.981, 0.001);
    // Steel: 4 bars of 201.06 mm2.
    EXPECT_NEAR(out.AsX, 804.248, 0.001);
    EXPECT_NEAR(out.SteelPctX, 0.5027, 0.0001);
    EXPECT_EQ(out.AcNetX, 159195.75f);
    EXPECT_NEAR(out.OmegaX, 0.10983, 0.00001);
    EXPECT_EQ(out.NbalX, 0.4f);
    EXPECT_NEAR(out.NuX, 1.10983, 0.00001);
    EXPECT_NEAR(out.NRelX, 0.25126, 0.00001);
    EXPECT_NEAR(out.KrXRaw, 1.2095, 0.0001);
    EXPECT_EQ(out.KrX, 1);
    EXPECT_NEAR(out.BetaX, 0.3268, 0.0001);
    EXPECT_EQ(out.KphiXRaw, 1);
    EXPECT_EQ(out.KphiX, 1);
    // 1/r0 with d = 400 - 48 = 352.
    EXPECT_EQ(out.DPrime, 48);
    EXPECT_EQ(out.DEffX, 352);
    EXPECT_NEAR(out.Curv0X, 434.8 / 200000 / (0.45 * 352), 1e-12);
    EXPECT_EQ(shell::FixedText(static_cast<float>(out.Curv0X), 10), "0.0000137247");
    EXPECT_EQ(out.CurvX, out.Curv0X);
    EXPECT_NEAR(out.E2X, 12.352, 0.001);
    EXPECT_NEAR(out.EdX, 39.852, 0.001);
    EXPECT_NEAR(out.M2X, 31.882, 0.001);
    EXPECT_EQ(out.McX, 71.88f);
    EXPECT_EQ(out.MEdX, 71.88f);
    // The square section gives the same about z, from M0Ed,z = 0.
    EXPECT_EQ(out.LoZ, 3000);
    EXPECT_EQ(out.IzRad, out.IxRad);
    EXPECT_EQ(out.AsZ, out.AsX);
    EXPECT_EQ(out.DEffZ, 352);
    EXPECT_EQ(out.Curv0Z, out.Curv0X);
    EXPECT_EQ(out.EdZ, out.EdX);
    EXPECT_EQ(out.MEdZ, 31.88f);
}

// A rectangle: about x the depth is Pz and the steel that of the LX faces;
// about z the depth is Px and the steel that of the LZ faces.
TEST(CalNomCur, RectangleTakesEachAxisItsOwnDepthAndFaces) {
    NomCurInput in = v3();
    in.Px = 600;
    in.Pz = 300;
    in.BarsX = 3;  // 6 bars on the two LX faces
    in.BarsZ = 2;  // 4 on the two LZ faces
    in.Kz = 2.0f;
    NomCur out;
    CalNomCur(in, out);
    EXPECT_EQ(out.LoX, 3000);
    EXPECT_EQ(out.LoZ, 6000);
    EXPECT_NEAR(out.IxRad, 300 / std::sqrt(12.0), 0.001);
    EXPECT_NEAR(out.IzRad, 600 / std::sqrt(12.0), 0.001);
    EXPECT_NEAR(out.AsX, 6 * 201.0619, 0.001);
    EXPECT_NEAR(out.AsZ, 4 * 201.0619, 0.001);
    EXPECT_EQ(out.DEffX, 300 - 48);
    EXPECT_EQ(out.DEffZ, 600 - 48);
    EXPECT_NEAR(out.Curv0X, 434.8 / 200000 / (0.45 * 252), 1e-12);
    EXPECT_NEAR(out.Curv0Z, 434.8 / 200000 / (0.45 * 552), 1e-12);
    // d' follows the bar: 40 + 25 / 2 = 52.5 -> 53.
    in.BarDia = 25;
    CalNomCur(in, out);
    EXPECT_EQ(out.DPrime, 53);
    EXPECT_EQ(out.DEffX, 247);
}

TEST(CalNomCur, HighAndTensileAxialLoads) {
    struct Case {
        const char* name;
        float ned;
        float krRaw, kr, m2, med;
    };
    const Case cases[] = {
        // n = 1.5704 > nu = 1.1098: Kr = (1.1098 - 1.5704) / 0.7098, negative,
        // and so are 1/r and e2.
        {"n above nu", 5000, -0.6488f, -0.6488f, 5000 * (-0.6488f * 12.352f + 27.5f) / 1000, 0},
        // Net tension: n < 0, Kr = 1, M2 = -200 x 39.85 / 1000 reduces MEd.
        {"net tension", -200, 1.6520f, 1, -7.970f, 32.03f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NomCurInput in = v3();
        in.NEd = in.NEd1 = c.ned;
        NomCur out;
        CalNomCur(in, out);
        EXPECT_NEAR(out.KrXRaw, c.krRaw, 0.0001);
        EXPECT_NEAR(out.KrX, c.kr, 0.0001);
        EXPECT_EQ(out.CurvX < 0, c.kr < 0);
        EXPECT_EQ(out.E2X < 0, c.kr < 0);
        EXPECT_NEAR(out.M2X, c.m2, 0.01);
        if (c.med != 0) {
            EXPECT_EQ(out.MEdX, c.med);
        }
    }
}

// Bad input: a zero fcd fails omega and n, a zero size the radius and what
// divides by it; those fields keep their values and the rest goes on.
TEST(CalNomCur, FailingStepsKeepTheirFields) {
    ErrorLog::clear();
    NomCurInput in = v3();
    in.Fcd = 0;
    NomCur out;
    out.OmegaX = out.NRelX = out.KrXRaw = -5;
    CalNomCur(in, out);
    EXPECT_EQ(out.OmegaX, -5);
    EXPECT_EQ(out.NRelX, -5);
    EXPECT_NEAR(out.NuX, -4, 1e-6);  // 1 + the kept omega
    EXPECT_NEAR(out.KrXRaw, (-4 + 5) / -4.4, 1e-6);  // from the kept values
    EXPECT_EQ(ErrorLog::entries().size(), 4u);  // omega and n about each axis

    ErrorLog::clear();
    in = v3();
    in.Px = 0;
    NomCur zero;
    zero.IxRad = zero.IzRad = 7;
    CalNomCur(in, zero);
    EXPECT_EQ(zero.Ag, 0);
    EXPECT_EQ(zero.IxRad, 7);  // Ix / Ag fails
    EXPECT_EQ(zero.IzRad, 7);
    EXPECT_FALSE(ErrorLog::entries().empty());
}

// A run forms the section's terms for the same candidate and bars load
// after load: met again, under other loads and in another order, every
// field comes out as it did the first time.
TEST(CalNomCur, ASectionMetAgainGivesTheSameFields) {
    auto fields = [](const NomCur& o) {
        return std::vector<double>{o.LoX,   o.LoZ,   o.Ix,     o.Iz,     o.Ag,       o.IxRad,    o.IzRad, o.LamX,
                                   o.LamZ,  o.AsX,   o.AsZ,    o.SteelPctX, o.SteelPctZ, o.AcNetX, o.AcNetZ, o.OmegaX,
                                   o.OmegaZ, o.NbalX, o.NbalZ, o.NuX,    o.NuZ,      o.NRelX,    o.NRelZ, o.KrXRaw,
                                   o.KrZRaw, o.KrX,  o.KrZ,    o.BetaX,  o.BetaZ,    o.KphiXRaw, o.KphiZRaw, o.KphiX,
                                   o.KphiZ, o.DPrime, o.DEffX, o.DEffZ,  o.Curv0X,   o.Curv0Z,   o.CurvX, o.CurvZ,
                                   o.E2X,   o.E2Z,   o.EdX,    o.EdZ,    o.M2X,      o.M2Z,      o.McX,   o.McZ,
                                   o.MEdX,  o.MEdZ};
    };
    // A section no other test uses, with three bars on the LX faces.
    NomCurInput base = v3();
    base.Px = 437;
    base.Pz = 383;
    base.BarsX = 3;
    const float loads[][3] = {{800, 40, 0}, {1250, 12.5f, 33}, {-150, 8, 8}, {95, 61, 2}};
    std::vector<std::vector<double>> first;
    for (const auto& l : loads) {
        NomCurInput in = base;
        in.NEd = in.NEd1 = l[0];
        in.MbX = l[1];
        in.MbZ = l[2];
        NomCur out;
        CalNomCur(in, out);
        first.push_back(fields(out));
    }
    for (int i = 3; i >= 0; --i) {
        SCOPED_TRACE(i);
        NomCurInput in = base;
        in.NEd = in.NEd1 = loads[i][0];
        in.MbX = loads[i][1];
        in.MbZ = loads[i][2];
        NomCur out;
        CalNomCur(in, out);
        const std::vector<double> again = fields(out);
        for (std::size_t f = 0; f < again.size(); ++f) EXPECT_EQ(again[f], first[static_cast<std::size_t>(i)][f]) << f;
    }
    // Other bars are another section.
    NomCurInput more = base;
    more.BarsX = 4;
    NomCur out;
    CalNomCur(more, out);
    EXPECT_NE(out.AsX, first[0][9]);  // 8 bars about x, not 6
}

// A section whose step failed on one axis (the bar count about z leaves
// the 16-bit range) is not kept for either axis: met again, it fails and
// logs again, once a call, and gives the same fields.
TEST(CalNomCur, ASectionWhoseStepFailedFailsAgain) {
    NomCurInput in = v3();
    in.Px = 443;
    in.Pz = 389;
    in.BarsZ = 20000;
    std::vector<float> first;
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        ErrorLog::clear();
        NomCur out;
        CalNomCur(in, out);
        ASSERT_EQ(ErrorLog::entries().size(), 1u);
        EXPECT_EQ(ErrorLog::entries()[0].procedure, "CalNomCur");
        EXPECT_EQ(ErrorLog::entries()[0].step, "bars");
        const std::vector<float> fields{out.AsX, out.AsZ, out.OmegaZ, out.NuZ, out.KrX, out.KrZ, out.MEdX, out.MEdZ};
        if (call == 0)
            first = fields;
        else
            EXPECT_EQ(fields, first);
    }
    ErrorLog::clear();
}

}  // namespace
}  // namespace kb::design
