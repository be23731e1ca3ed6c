// The thirteen input pages by name, the effective-length page each design
// code leads to, and how a page's option button or check box reads as True.
// Every procedure that names a page takes its name from here.
#pragma once

#include "core/value.h"

namespace kb::shell {

constexpr const char* kProjectPage = "fmProInf";
constexpr const char* kDesignCodePage = "fmDesCod";
constexpr const char* kOrientationPage = "fmAxe";
constexpr const char* kEffLenBSPage = "fmEffLenBS";
constexpr const char* kEffLenEUPage = "fmEffLenEU";
constexpr const char* kEffLenISPage = "fmEffLenIS";  // IS 456 and IE
constexpr const char* kEffLenUSPage = "fmEffLenUS";
constexpr const char* kDesignOptionsPage = "fmDesOpt";
constexpr const char* kDimensionsPage = "fmDimInp";
constexpr const char* kMaterialsPage = "fmMat";
constexpr const char* kLayerPage = "fmLaySet";
constexpr const char* kTextStylePage = "fmTexSet";
constexpr const char* kDimStylePage = "fmDimSet";

// The thirteen pages in the order LoadAllForms loads them.
constexpr const char* kPageLoadOrder[] = {kProjectPage,  kDesignCodePage,    kOrientationPage, kEffLenBSPage,
                                          kEffLenEUPage, kEffLenISPage,      kEffLenUSPage,    kDesignOptionsPage,
                                          kDimensionsPage, kMaterialsPage,   kLayerPage,       kTextStylePage,
                                          kDimStylePage};

// The design-code options of fmDesCod, US, BS, EU, IS, IE, and the
// effective-length page each one leads to.
struct EffLenPageOfCode {
    const char* option;
    const char* page;
};
constexpr EffLenPageOfCode kEffLenPageOfCode[] = {
    {"optDesCodUS", kEffLenUSPage}, {"optDesCodBS", kEffLenBSPage}, {"optDesCodEU", kEffLenEUPage},
    {"optDesCodIS", kEffLenISPage}, {"optDesCodIE", kEffLenISPage},
};

// value = True: a Boolean True (or the number -1).  False, Null and every
// other value are not True.
inline bool IsTrue(const Variant& v) {
    return v.isBoolean() ? v.boolValue() : (v.isNumber() && v.numberValue() == -1.0);
}
// value = False: a Boolean False (or the number 0); Null is not False.
inline bool IsFalse(const Variant& v) {
    return v.isBoolean() ? !v.boolValue() : (v.isNumber() && v.numberValue() == 0.0);
}

}  // namespace kb::shell
