// Entries of the pedestal drawing's parameters, views, bar marks, call-out
// texts, plan ties, section and single dimension.  Arguments arrive by
// reference; the by-reference targets a procedure fills are written back.
#include <cstdint>
#include <string>

#include "core/convert.h"
#include "drawing/bar_marks.h"
#include "drawing/callouts.h"
#include "drawing/ga_views.h"
#include "drawing/parameters.h"
#include "drawing/plan_ties.h"
#include "drawing/reinforcement_plan.h"
#include "drawing/section.h"
#include "drawing/single_dimension.h"
#include "exports/entry.h"

namespace kb::exports {

namespace {

using namespace kb::drawing;

void setDraPar(Args&) { CAD_SetDraPar(); }
void draGAPla(Args&) { DXF_DraGAPla(); }
void draGASec(Args&) { DXF_DraGASec(); }

// GetBarIdx fills a text from the index at a[0]. The text starts as a[1] and is written back there
// after the call.
void getBarIdx(Args& a) {
    std::string text = CStr(a[1]);
    GetBarIdx(CInt(a[0]), text);
    a[1] = Variant(text);
}
// Both lookups get a[0] as the Variant itself, without conversion, so they see the caller's
// original type.
Variant lookupBOQ2(Args& a) { return Variant(LookupBOQ2(a[0])); }
Variant lookupBOQ4(Args& a) { return Variant(LookupBOQ4(a[0])); }
// The index at a[0] is input only. The number, text and starter text at slots 1 to 3 go in by
// reference, and all three are written back in that order after GetBarMar returns.
void getBarMar(Args& a) {
    std::int16_t number = CInt(a[1]);
    std::string text = CStr(a[2]), starter = CStr(a[3]);
    GetBarMar(CInt(a[0]), number, text, starter);
    a[1] = Variant(number);
    a[2] = Variant(text);
    a[3] = Variant(starter);
}
// The count at a[0] is both input and output: it is read as a 16-bit whole number and written back
// to the same slot after BarMarTieCou.
void barMarTieCou(Args& a) {
    std::int16_t count = CInt(a[0]);
    BarMarTieCou(count);
    a[0] = Variant(count);
}
void wriCumBarMar(Args& a) { WriCumBarMar(CInt(a[0])); }
void leaLinTex(Args&) { CAD_LeaLinTex(); }

void draRebPla(Args&) { DXF_DraRebPla(); }
// The four tie drawers share this layout: two whole numbers, then three doubles, from a[0] to
// a[4]. Each entry below picks its drawer, so a drawer with a different parameter list cannot use
// tie.
void tie(Args& a, TieDrawer drawer) { drawer(CInt(a[0]), CInt(a[1]), CDbl(a[2]), CDbl(a[3]), CDbl(a[4])); }
void croTieV(Args& a) { tie(a, DXF_DraCroTieV); }
void croTieH(Args& a) { tie(a, DXF_DraCroTieH); }
void latTieV(Args& a) { tie(a, DXF_DraLatTieV); }
void latTieH(Args& a) { tie(a, DXF_DraLatTieH); }

void draRebSec(Args&) { DXF_DraRebSec(); }
// The code text at a[0] is passed by reference, and its new value is written back to the same
// slot.
void dimPos(Args& a) {
    std::string code = CStr(a[0]);
    CAD_DimPos(code);
    a[0] = Variant(code);
}
// Only a[2] is written back. The two inputs at slots 0 and 1 go in by value, and the result slot
// starts from a[2]'s current value.
void scaVal(Args& a) {
    double result = CDbl(a[2]);
    CAD_ScaVal(CDbl(a[0]), CDbl(a[1]), result);
    a[2] = Variant(result);
}
void dimOne(Args& a) { DXF_DimOne(CDbl(a[0]), CDbl(a[1]), CDbl(a[2]), CDbl(a[3]), CInt(a[4]), CInt(a[5])); }

}  // namespace

}  // namespace kb::exports

KB_PROC(CAD_SetDraPar, kb::exports::setDraPar)
KB_PROC(DXF_DraGAPla, kb::exports::draGAPla)
KB_PROC(DXF_DraGASec, kb::exports::draGASec)
KB_PROC(GetBarIdx, kb::exports::getBarIdx)
KB_FUNC(LookupBOQ2, kb::exports::lookupBOQ2)
KB_FUNC(LookupBOQ4, kb::exports::lookupBOQ4)
KB_PROC(GetBarMar, kb::exports::getBarMar)
KB_PROC(BarMarTieCou, kb::exports::barMarTieCou)
KB_PROC(WriCumBarMar, kb::exports::wriCumBarMar)
KB_PROC(CAD_LeaLinTex, kb::exports::leaLinTex)
KB_PROC(DXF_DraRebPla, kb::exports::draRebPla)
KB_PROC(DXF_DraCroTieV, kb::exports::croTieV)
KB_PROC(DXF_DraCroTieH, kb::exports::croTieH)
KB_PROC(DXF_DraLatTieV, kb::exports::latTieV)
KB_PROC(DXF_DraLatTieH, kb::exports::latTieH)
KB_PROC(DXF_DraRebSec, kb::exports::draRebSec)
KB_PROC(CAD_DimPos, kb::exports::dimPos)
KB_PROC(CAD_ScaVal, kb::exports::scaVal)
KB_PROC(DXF_DimOne, kb::exports::dimOne)
