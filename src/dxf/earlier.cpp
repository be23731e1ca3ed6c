/*
 * Keeps the older output entry points and some file and number helpers beside the main writers.
 * The line and pair writers look up the drawing under their own global file numbers. The LINE
 * writer substitutes valid properties instead of leaving them out. The remaining helpers build the
 * export file name, open a finished file in its associated program, and turn angles and numbers
 * into degrees or text.
 */
#include "dxf/earlier.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "core/convert.h"
#include "core/error.h"
#include "core/wsfunc.h"
#include "dxf/entities.h"
#include "dxf/file.h"
#include "dxf/normalisers.h"
#include "dxf/numbers.h"
#include "dxf/pairs.h"
#include "engine/dxf_publics.h"
#include "engine/engine.h"
#include "shell/fixed_text.h"

namespace kb::dxf {

using engine::hostApp;

namespace {

constexpr std::int32_t kNotBegun = vbObjectError + 101;
constexpr std::int32_t kLineFileNotOpen = vbObjectError + 42001;
constexpr double kFixedPi = 3.14159265358979;
constexpr std::int32_t kMostDecimals = 127;
constexpr auto kOpenWait = std::chrono::seconds(2);

// Empty, Null and error values all count as no value for the text helpers below.
bool blankOrNothing(const Variant& v) { return v.isEmpty() || v.isNull() || v.isError(); }

}  // namespace

void DXF_EnsureBegun() {
    if (!gDXFOpen) raise(kNotBegun, "", "DXF_Begin must be called first.");
}

void DXF_OutLine(const std::string& text) {
    // Both checks run before the drawing is looked up, so a failed call writes nothing.
    if (gDXFLineFileNum == 0 || !gDXFOpen) raise(kLineFileNotOpen, "", "DXF file not open. Call DXF_Begin first.");
    OpenDrawing(gDXFLineFileNum).entities.line(text);
}

void DXF_OutPair(const std::string& code, const std::string& value) {
    DXF_OutLine(code);
    DXF_OutLine(value);
}

void DXF_PutPair(const Variant& code, const Variant& value) {
    OpenDrawing(gDXFPairFileNum).entities.pair(CStr(code), CStr(value));
}

void DXF_PrintLine(const std::string& layer, std::int32_t colour, const std::string& lineType,
                   std::int32_t lineWeight, double x1, double y1, double z1, double x2, double y2, double z2) {
    EnsureDXFOpen("DXF_PrintLine");
    PairOut& o = Entities();
    o.text(code::kStructure, "LINE");
    o.layer(layer);
    // Unlike WriteProps, which omits an invalid property, this writer always emits all three
    // property pairs.
    o.whole(code::kColour, colour >= 0 && colour <= 256 ? colour : 256);
    o.linetypeOrByLayer(lineType);
    o.whole(code::kLineweight, lineWeight < -3 ? -1 : DXF_SnapLineWeight(lineWeight));
    // Coordinates go through DXF_FmtNum as text rather than through the pair writer's number
    // formatting.
    o.text(code::kX, DXF_FmtNum(x1));
    o.text(code::kY, DXF_FmtNum(y1));
    o.text(code::kZ, DXF_FmtNum(z1));
    o.text(code::kX2, DXF_FmtNum(x2));
    o.text(code::kY2, DXF_FmtNum(y2));
    o.text(code::kZ2, DXF_FmtNum(z2));
}

void DXF_GetFileName(bool stamped) {
    std::string name = "RCC_Slab.dxf";
    if (stamped) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        // localtime_r fills a caller-owned tm, so no shared static result buffer is involved.
        localtime_r(&now, &local);
        name = "RCC_Slab_" + Format(local, "yyyy-mm-dd_hh-nn-ss") + ".dxf";
    }
    gDXFFileName = engine::programWorkbook().path() + "/" + name;
}

bool OpenWithDefaultApp(const std::string& path) {
    try {
        const auto start = std::chrono::steady_clock::now();
        // Polls every 20 ms until the path exists or two seconds have passed; a host error in the
        // check or the open becomes false.
        while (!hostApp().fileExists(path)) {
            if (std::chrono::steady_clock::now() - start >= kOpenWait) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return hostApp().openWithAssociatedProgram(path);
    } catch (const HostError&) {
        return false;
    }
}

double DegFromRad(double radians) {
    if (gPI == 0) raise(err::DivisionByZero);
    return radians * 180 / gPI;
}

double RadToDegNorm(double radians) {
    double d = radians * 180 / kFixedPi;
    if (!std::isfinite(d)) raise(err::Overflow);
    // Far from the circle a turn-by-turn walk would take too long (or
    // forever); the remainder is the same direction.
    if (std::fabs(d) > 1e6) d = std::fmod(d, 360.0);
    while (d < 0) d += 360;
    while (d >= 360) d -= 360;
    return d;
}

std::string VarToStr(const Variant& v) { return blankOrNothing(v) ? "" : CStr(v); }

std::string FmtNumDec(const Variant& v, float decimals) {
    if (decimals < 0) decimals = 0;
    // The rounded count is used only for the range check and the blank zero text; FixedText
    // receives the unrounded decimals.
    const std::int32_t n = RoundHalfEven(decimals);
    if (n > kMostDecimals) raise(err::InvalidCall);
    // For example, decimals 2 with a blank text give "0.00".
    if (blankOrNothing(v) || Trim(CStr(v)).empty()) return "0." + std::string(static_cast<std::size_t>(n), '0');
    return shell::FixedText(CSng(v), decimals);
}

}  // namespace kb::dxf
