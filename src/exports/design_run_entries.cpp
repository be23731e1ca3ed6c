// Entries of the design run: the Design button of the materials page and
// the refill of the design-options page's size list.
//
//   fmMat_cmdDes_Click(page)        the design run on the page's design
//                                   state; a page without a live record
//                                   does nothing
//   FilPedNum(selection, count)     "Eco" and 1..count into cmbPedNum, its
//                                   text the selection (a whole number) or
//                                   "Eco"; with the page first, the page is
//                                   skipped
//   KbRunSummary(page)              the summary of the last run on the
//                                   page's design state, one line each
//                                   (see design/run/run_summary.h)
#include <cstdint>
#include <string>

#include "core/convert.h"
#include "core/error.h"
#include "design/run/design_run.h"
#include "design/run/run_summary.h"
#include "engine/mat_records.h"
#include "exports/entry.h"

namespace kb::exports {

namespace {

void cmdDesClick(Args& a) {
    if (!a.has(0) || !a[0].isObject()) return;
    auto s = engine::FindMatRecord(a[0].objectValue());
    auto* page = dynamic_cast<host::UserForm*>(a[0].objectValue());
    if (!s || page == nullptr) return;
    design::CmdDesClick(*page, *s);
}

void filPedNum(Args& a) {
    const std::int32_t first = a.has(0) && a[0].isObject() ? 1 : 0;
    const std::string selection = CStr(a[first]);
    const std::int16_t count = CInt(a[first + 1]);
    design::FilPedNum(selection, count);
}

Variant runSummary(Args& a) {
    std::shared_ptr<engine::DesignState> s;
    if (a.has(0) && a[0].isObject()) s = engine::FindMatRecord(a[0].objectValue());
    if (!s) return Variant(std::string(design::kNoDesignSummary));
    std::string text;
    for (const std::string& line : design::DesignRunSummary(*s)) text += (text.empty() ? "" : "\n") + line;
    return Variant(text);
}

}  // namespace

}  // namespace kb::exports

KB_PROC(fmMat_cmdDes_Click, kb::exports::cmdDesClick)
KB_PROC(FilPedNum, kb::exports::filPedNum)
KB_FUNC(KbRunSummary, kb::exports::runSummary)
