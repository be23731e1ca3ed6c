/*
 * Holds the Next and Back handlers shared by the four effective-length pages, each described by an
 * EffLenPage of function pointers and restrained conditions. Next validates through the page's
 * check, reads the end conditions into globals, and uses IsRestrained on each axis to set the
 * design-options load boxes and the dimension page's tie-beam boxes. The global form name is moved
 * while each page is taken and is reset last, before the options page is shown.
 */
#include "forms/efflen/page_flow.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "engine/end_conditions.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "forms/efflen/bending.h"
#include "forms/efflen/bs_page.h"
#include "forms/efflen/is_page.h"
#include "forms/efflen/mode_pages.h"
#include "forms/page_frame.h"
#include "shell/codes.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/pages.h"

namespace kb::forms {

namespace {

// These adapters bind the EU or US descriptor, so the mode procedures fit EffLenPage's plain
// function-pointer types.
void euInpVal(host::UserForm& page) { ModeInpVal(page, kEUModePage); }
void usInpVal(host::UserForm& page) { ModeInpVal(page, kUSModePage); }
void euIdxEndCon(host::UserForm& page, std::int16_t& mx, std::int16_t& mz) { ModeIdxEndCon(page, kEUModePage, mx, mz); }
void usIdxEndCon(host::UserForm& page, std::int16_t& mx, std::int16_t& mz) { ModeIdxEndCon(page, kUSModePage, mx, mz); }

// All six are ticked and enabled before any restraint is applied, so a restrained axis only has to
// undo its own force box.
constexpr const char* kLoadBoxes[] = {"chkFx", "chkFy", "chkFz", "chkMx", "chkMy", "chkMz"};

// The force box along a plan axis, by the axis letter; nullptr for any
// other text.
const char* forceBox(const std::string& letter) {
    // Any other letter gives nullptr, and leaveOutForce then changes nothing.
    if (letter == "X") return "chkFx";
    if (letter == "Y") return "chkFy";
    if (letter == "Z") return "chkFz";
    return nullptr;
}

// The last character of a label ("GZ" gives "Z").
std::string axisLetter(const std::string& label) { return label.empty() ? "" : label.substr(label.size() - 1); }

host::Control& controlOf(host::UserForm* page, const char* name) {
    // A missing page raises here, so each step using it fails through r instead of dereferencing
    // null.
    if (page == nullptr) raise(err::ObjectVariableNotSet);
    return page->control(name);
}

// gFormName and gForm set to the loaded page of that name; the page taken.
host::UserForm* takePage(Resume& r, const char* name) {
    gFormName = name;
    host::UserForm* page = nullptr;
    // gForm is updated only when the lookup succeeds; on failure the null page is returned and
    // later steps fail one by one.
    if (r.set("GetLoadedForm", page, [] { return shell::GetLoadedForm(gFormName); })) gForm = page;
    return page;
}

// A restrained axis leaves out the horizontal force along its plan axis.
void leaveOutForce(Resume& r, host::UserForm* options, const std::string& letter, bool restrained) {
    const char* box = forceBox(letter);
    // An unrestrained axis keeps the force box ticked and enabled by the loops in EffLenNext.
    if (box == nullptr || !restrained) return;
    r.step(box, [&] { controlOf(options, box).setValue(Variant(false)); });
    r.step(box, [&] { controlOf(options, box).setEnabled(false); });
}

// A restrained axis forces its tie beam; otherwise the beam is the user's.
void setTieBeam(Resume& r, host::UserForm* dims, const char* box, bool restrained) {
    r.step(box, [&] { controlOf(dims, box).setValue(Variant(restrained)); });
    r.step(box, [&] { controlOf(dims, box).setEnabled(!restrained); });
}

}  // namespace

const EffLenPage kEffLenBS{shell::kEffLenBSPage, BSInpVal, BSIdxEndCon, BSTipsClick, {1, 2, 3}};
const EffLenPage kEffLenEU{shell::kEffLenEUPage, euInpVal, euIdxEndCon, EUTipsClick, {1, 3, 4, 6}};
const EffLenPage kEffLenIS{shell::kEffLenISPage, ISInpVal, ISIdxEndCon, ISTipsClick, {1, 2, 3}};
const EffLenPage kEffLenUS{shell::kEffLenUSPage, usInpVal, usIdxEndCon, USTipsClick, {1, 3, 4, 6}};

// Exact membership; 0 is in no list, so an axis with nothing chosen is never restrained.
bool IsRestrained(const EffLenPage& p, std::int16_t condition) {
    return std::find(p.restrained.begin(), p.restrained.end(), condition) != p.restrained.end();
}

void EffLenNext(host::UserForm& page, const EffLenPage& p) {
    PageProc proc("EffLenNext", page);
    Resume& r = proc.r;
    shell::InitMsg();
    if (!CheckPasses(proc, p.inpVal)) return;
    // The globals are written before the restraint tests read them.
    r.step("IdxEndCon", [&] { p.idxEndCon(page, gEndConditionMx, gEndConditionMz); });

    std::string minorLabel, majorLabel;
    r.step("SetAxiLab", [&] { shell::SetAxiLab(minorLabel, majorLabel); });
    // For example, EU mode 3 ('c') on Mx is in {1, 3, 4, 6}, so Mx is restrained; mode 2 is not.
    const bool mxRestrained = IsRestrained(p, gEndConditionMx);
    const bool mzRestrained = IsRestrained(p, gEndConditionMz);

    host::UserForm* options = takePage(r, shell::kDesignOptionsPage);
    for (const char* box : kLoadBoxes) r.step(box, [&] { controlOf(options, box).setValue(Variant(true)); });
    for (const char* box : kLoadBoxes) r.step(box, [&] { controlOf(options, box).setEnabled(true); });
    // The major label goes with Mx and the minor with Mz; a major label ending in "Z" unticks and
    // disables chkFz when Mx is restrained.
    leaveOutForce(r, options, axisLetter(majorLabel), mxRestrained);
    leaveOutForce(r, options, axisLetter(minorLabel), mzRestrained);

    host::UserForm* dims = takePage(r, shell::kDimensionsPage);
    // Mx sets the LZ beam and Mz the LX beam; an unrestrained axis gets an unticked, enabled box.
    setTieBeam(r, dims, "chkBeaLZO", mxRestrained);
    setTieBeam(r, dims, "chkBeaLXO", mzRestrained);

    // takePage left the dimensions page's name in gFormName, so it is set back before the options
    // page is shown.
    gFormName = shell::kDesignOptionsPage;
    shell::HideShowForm(0, gFormName);
}

void EffLenBack(host::UserForm& page) {
    PageProc p("EffLenBack", page);
    shell::HideShowForm(0, shell::kOrientationPage);
}

}  // namespace kb::forms
