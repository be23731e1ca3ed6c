// Readers of the design-code and orientation pages, and the global-axis
// labels of each column orientation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/error.h"

namespace kb::shell {

// DesignCode: 1 US, 2 BS, 3 EU, 4 IS, 5 IE; 0 means none read.
constexpr std::int16_t kDesignCodeUS = 1;
constexpr std::int16_t kDesignCodeBS = 2;
constexpr std::int16_t kDesignCodeEU = 3;
constexpr std::int16_t kDesignCodeIS = 4;
constexpr std::int16_t kDesignCodeIE = 5;

// The global axis along each pedestal axis for one orientation case.
struct AxisLabels {
    const char* minorPlan;        // txtAxiMinPla
    const char* majorPlan;        // txtAxiMajPla
    const char* verticalSection;  // txtAxiVerSec
    const char* majorSection;     // txtAxiMajSec
    const char* minorDirection;   // txtAxiMinDir
    const char* majorDirection;   // txtAxiMajDir
};

// The six orientation cases, case 1 first.  Cases 4 to 6 are cases 1 to 3
// upside down: the vertical axis negated and the two plan axes swapped.
constexpr std::array<AxisLabels, 6> kAxisLabelTable{{
    {"GX", "GZ", "GY", "GZ", "GX", "GZ"},
    {"GZ", "GY", "GX", "GY", "GZ", "GY"},
    {"GY", "GX", "GZ", "GX", "GY", "GX"},
    {"GZ", "GX", "-GY", "GX", "GZ", "GX"},
    {"GY", "GZ", "-GX", "GZ", "GY", "GZ"},
    {"GX", "GY", "-GZ", "GY", "GX", "GY"},
}};

// The row of an orientation case 1..6; nullptr for any other value.
const AxisLabels* AxisLabelsFor(std::int16_t orientation);

// value = True of an option of a page's default instance (the page created
// by the first reference), as a step of r: an option that cannot be read
// counts as not set.
bool OptionSet(Resume& r, const char* page, const char* option);

// code = the design code of the option set on fmDesCod; unchanged when none
// is set or the page cannot be read.
void GetDesCod(std::int16_t& code);
// orientation = the number (1..6) of the option set on fmAxe; unchanged when
// none is set.
void GetColOri(std::int16_t& orientation);
// Writes the labels of the chosen orientation into the six axis boxes of
// fmDimInp (none when no orientation is set), then returns the texts of the
// two plan boxes.
void SetAxiLab(std::string& minorLabel, std::string& majorLabel);

}  // namespace kb::shell
