/*
 * Reads option buttons on the design-code and orientation pages and turns the chosen orientation
 * into axis labels on the dimensions page. readOptions goes through a page's options in order
 * under one Resume, and OptionSet reads each one. SetAxiLab calls GetColOri, looks up the row in
 * kAxisLabelTable through AxisLabelsFor, writes its six texts into kAxisBoxes, and reads the two
 * plan boxes back.
 */
#include "shell/codes.h"

#include "core/error.h"
#include "engine/engine.h"
#include "host/host.h"
#include "shell/pages.h"

namespace kb::shell {

namespace {

// The order gives numbers 1 to 5, matching kDesignCodeUS through kDesignCodeIE.
constexpr const char* kDesignCodeOptions[] = {"optDesCodUS", "optDesCodBS", "optDesCodEU", "optDesCodIS",
                                              "optDesCodIE"};
constexpr const char* kOrientationOptions[] = {"optAxe1", "optAxe2", "optAxe3", "optAxe4", "optAxe5", "optAxe6"};
// The order matches the fields of AxisLabels, which SetAxiLab relies on when it pairs texts[i]
// with kAxisBoxes[i].
constexpr const char* kAxisBoxes[] = {"txtAxiMinPla", "txtAxiMajPla", "txtAxiVerSec",
                                      "txtAxiMajSec", "txtAxiMinDir", "txtAxiMajDir"};

// A control of a page's default instance; the page is created (hidden) by
// the first reference.
host::Control& pageControl(const char* page, const char* control) {
    return engine::hostApp().userForms().form(page).control(control);
}

// The number (1-based) of each option that is set; the last one counts.
template <std::size_t N>
void readOptions(const char* procedure, const char* page, const char* const (&options)[N], std::int16_t& target) {
    // target is written only for options that read as set, so with none set it keeps the caller's
    // value. If several are set, the highest index wins.
    Resume r(procedure);
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    for (std::size_t i = 0; i < N; ++i)
        if (OptionSet(r, page, options[i])) target = static_cast<std::int16_t>(i + 1);
}

}  // namespace

bool OptionSet(Resume& r, const char* page, const char* option) {
    bool on = false;
    // on starts false, so an option whose read gives no value counts as not set.
    r.set(option, on, [&] { return IsTrue(pageControl(page, option).value()); });
    return on;
}

const AxisLabels* AxisLabelsFor(std::int16_t orientation) {
    // Rejects anything outside 1..6 before subtracting 1, so the table index always stays within
    // 0..5.
    if (orientation < 1 || orientation > 6) return nullptr;
    return &kAxisLabelTable[static_cast<std::size_t>(orientation - 1)];
}

void GetDesCod(std::int16_t& code) { readOptions("GetDesCod", kDesignCodePage, kDesignCodeOptions, code); }

void GetColOri(std::int16_t& orientation) {
    readOptions("GetColOri", kOrientationPage, kOrientationOptions, orientation);
}

void SetAxiLab(std::string& minorLabel, std::string& majorLabel) {
    Resume r("SetAxiLab");
    r.step("ScreenUpdating", [] { engine::hostApp().setScreenUpdating(false); });
    std::int16_t orientation = 0;
    GetColOri(orientation);
    // With no valid orientation the boxes keep their texts, but both labels are still read back
    // from them below.
    if (const AxisLabels* row = AxisLabelsFor(orientation)) {
        const char* texts[] = {row->minorPlan,    row->majorPlan,      row->verticalSection,
                               row->majorSection, row->minorDirection, row->majorDirection};
        for (std::size_t i = 0; i < 6; ++i)
            r.step(kAxisBoxes[i], [&] { pageControl(kDimensionsPage, kAxisBoxes[i]).setText(texts[i]); });
    }
    r.set("txtAxiMinPla", minorLabel, [] { return pageControl(kDimensionsPage, "txtAxiMinPla").text(); });
    r.set("txtAxiMajPla", majorLabel, [] { return pageControl(kDimensionsPage, "txtAxiMajPla").text(); });
}

}  // namespace kb::shell
