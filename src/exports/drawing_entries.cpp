// Entries of the pedestal drawing: the geometry and its segment getters,
// the section bars and the starter-bar check, the break lines and
// dimensions, the titles, the table of quantities, the bar bending schedule
// and the export driver.  The getters write their six values back into the
// caller's arguments.
#include <cstdint>

#include "core/convert.h"
#include "core/value.h"
#include "drawing/bbs.h"
#include "drawing/boq_table.h"
#include "drawing/dimensions.h"
#include "drawing/export_driver.h"
#include "drawing/geometry.h"
#include "drawing/titles.h"
#include "exports/entry.h"

namespace kb::exports {

namespace {

using namespace kb::drawing;

// Wraps a procedure that takes and returns nothing in the entry signature and ignores the
// arguments, so the host may pass any number of them. Each procedure pointer gives its own
// instantiation, so every KB_PROC below that uses plain gets a distinct function.
template <void (*Body)()>
void plain(Args&) {
    Body();
}

void chkStaBar(Args&) { CAD_ChkStaBar(); }

// Serves every segment getter. It reads seven arguments: the index k at slot 0 and the two end
// points x1, y1, z1 and x2, y2, z2 at slots 1 to 6. It passes them by reference, then writes all
// seven back to the same slots, k included, so whatever the getter stores reaches the caller.
template <SegmentGetter Getter>
void segment(Args& a) {
    // k is a 16-bit whole number bound by reference, so the getter's first parameter must take
    // exactly this type.
    std::int16_t k = CInt(a[0]);
    double x1 = CDbl(a[1]), y1 = CDbl(a[2]), z1 = CDbl(a[3]), x2 = CDbl(a[4]), y2 = CDbl(a[5]), z2 = CDbl(a[6]);
    Getter(k, x1, y1, z1, x2, y2, z2);
    // Write-back starts only after the getter returns, so a getter that raises leaves the caller's
    // arguments as they were.
    a[0] = Variant(k);
    a[1] = Variant(x1);
    a[2] = Variant(y1);
    a[3] = Variant(z1);
    a[4] = Variant(x2);
    a[5] = Variant(y2);
    a[6] = Variant(z2);
}

// This is the one entry here with a result. DXF_DraAll's value goes back to the caller as a
// Variant, which is why it is registered with KB_FUNC below.
Variant draAll(Args&) { return Variant(DXF_DraAll()); }

}  // namespace

}  // namespace kb::exports

KB_PROC(CAD_CalCoo, kb::exports::plain<&kb::drawing::CAD_CalCoo>)
KB_PROC(CAD_CalGAPla, kb::exports::plain<&kb::drawing::CAD_CalGAPla>)
KB_PROC(CAD_CalGASec3, kb::exports::plain<&kb::drawing::CAD_CalGASec3>)
KB_PROC(CAD_CalGASec, kb::exports::plain<&kb::drawing::CAD_CalGASec>)
KB_PROC(CAD_CalBasCoo, kb::exports::plain<&kb::drawing::CAD_CalBasCoo>)
KB_PROC(CAD_CalRebPla, kb::exports::plain<&kb::drawing::CAD_CalRebPla>)
KB_PROC(CAD_CalGASec2, kb::exports::plain<&kb::drawing::CAD_CalGASec2>)
KB_PROC(CAD_CalDimLin, kb::exports::plain<&kb::drawing::CAD_CalDimLin>)
KB_PROC(CAD_CalBOQTab, kb::exports::plain<&kb::drawing::CAD_CalBOQTab>)
KB_PROC(CAD_GetSegFoo, kb::exports::segment<&kb::drawing::CAD_GetSegFoo>)
KB_PROC(CAD_GetSegGAPla, kb::exports::segment<&kb::drawing::CAD_GetSegGAPla>)
KB_PROC(CAD_GetSegGASec1, kb::exports::segment<&kb::drawing::CAD_GetSegGASec1>)
KB_PROC(CAD_GetSegGASec2, kb::exports::segment<&kb::drawing::CAD_GetSegGASec2>)
KB_PROC(CAD_GetSegGASec3, kb::exports::segment<&kb::drawing::CAD_GetSegGASec3>)
KB_PROC(CAD_GetSegRebSec1, kb::exports::segment<&kb::drawing::CAD_GetSegRebSec1>)
KB_PROC(CAD_GetSegRebSec2, kb::exports::segment<&kb::drawing::CAD_GetSegRebSec2>)
KB_PROC(CAD_ChkStaBar, kb::exports::chkStaBar)
KB_PROC(CAD_CalRebSec, kb::exports::plain<&kb::drawing::CAD_CalRebSec>)
KB_PROC(DXF_FooConLin, kb::exports::plain<&kb::drawing::DXF_FooConLin>)
KB_PROC(DXF_DraDimLin, kb::exports::plain<&kb::drawing::DXF_DraDimLin>)
KB_FUNC(DXF_DraAll, kb::exports::draAll)
KB_PROC(DXF_DraBOQTab, kb::exports::plain<&kb::drawing::DXF_DraBOQTab>)
KB_PROC(DXF_WriBOQTit, kb::exports::plain<&kb::drawing::DXF_WriBOQTit>)
KB_PROC(DXF_CalBOQVal, kb::exports::plain<&kb::drawing::DXF_CalBOQVal>)
KB_PROC(DXF_WriBOQVal, kb::exports::plain<&kb::drawing::DXF_WriBOQVal>)
KB_PROC(DXF_WriTitSca, kb::exports::plain<&kb::drawing::DXF_WriTitSca>)
KB_PROC(DXF_WriBBSVal, kb::exports::plain<&kb::drawing::DXF_WriBBSVal>)
