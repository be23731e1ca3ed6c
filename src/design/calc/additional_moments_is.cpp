/*
 * Works out the IS 456 design moment of a column about each axis with one routine, bendAbout. It
 * is fed an Axis that pairs one direction's inputs with references into that direction's output
 * fields. CalAddMom calls it for x and then for z under one Resume, so a step that fails is logged
 * and the steps after it still run.
 */
#include "design/calc/additional_moments_is.h"

#include <cmath>

#include "core/error.h"
#include "core/single.h"
#include "core/wsfunc.h"
#include "core/fix_round.h"

namespace kb::design {

namespace {

struct Axis {
    float slenderness, emin, k, depth, mb;
    float& mmin;
    float& ea;
    float& eGov;
    float& mAdd;
    float& mc;
    float& med;
};

void bendAbout(Resume& r, const AddMomInput& in, const Axis& a) {
    // A ratio of exactly 12 counts as short. A short member writes only Mmin, Mc and MEd.
    if (a.slenderness <= 12) {
        r.set("Mmin", a.mmin, [&] { return FixS(mulS(in.NEd1, a.emin) / 1000.0, 2); });
        // Mc reads the Mmin that the line above just set, so these two steps must stay in this
        // order.
        r.set("Mc", a.mc, [&] { return sng(ws::Max({a.mb, a.mmin})); });
    } else {
        r.set("ea", a.ea, [&] { return FixS(divD(std::pow(a.k * in.Length, 2), 2000.0 * a.depth), 1); });
        r.set("e", a.eGov, [&] { return sng(ws::Max({a.emin, a.ea})); });
        r.set("Madd", a.mAdd, [&] { return FixS(mulS(in.NEd1, a.eGov) / 1000.0, 2); });
        r.set("Mc", a.mc, [&] { return FixS(addS(a.mb, a.mAdd), 2); });
    }
    r.set("MEd", a.med, [&] { return FixS(a.mc, 2); });
}

}  // namespace

void CalAddMom(const AddMomInput& in, AddMom& out) {
    Resume r("CalAddMom");
    bendAbout(r, in, Axis{in.SlenX, in.EminX, in.Kx, in.Pz, in.MbX, out.MminX, out.EminXSlen, out.EGovX, out.MAddX,
                          out.McX, out.MEdX});
    bendAbout(r, in, Axis{in.SlenZ, in.EminZ, in.Kz, in.Px, in.MbZ, out.MminZ, out.EminZSlen, out.EGovZ, out.MAddZ,
                          out.McZ, out.MEdZ});
}

}  // namespace kb::design
