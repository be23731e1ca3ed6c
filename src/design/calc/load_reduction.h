// The magnitudes and the reduced values of one load (one support joint and
// load combination): the six selected components, each as its absolute
// value, and each divided by the load-reduction factor of its combination
// (the allowable stress increase), rounded to 2 decimals with its sign.
// A zero factor leaves the reduced values as they were.
#pragma once

namespace kb::design {

struct LoadReductionInput {
    float FxSel = 0, FySel = 0, FzSel = 0;  // kN
    float MxSel = 0, MySel = 0, MzSel = 0;  // kN.m
    float LoadRedFac = 0;                   // LoadRedFacLC of the combination
};

struct LoadReduction {
    float FxAbs = 0, FyAbs = 0, FzAbs = 0, MxAbs = 0, MyAbs = 0, MzAbs = 0;
    float FxRed = 0, FyRed = 0, FzRed = 0, MxRed = 0, MyRed = 0, MzRed = 0;
};

void GetAbsFor(const LoadReductionInput& in, LoadReduction& out);

}  // namespace kb::design
