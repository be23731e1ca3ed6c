// Entries of the report writers that the materials page makes public.
// args[0], when given, is the page instance (not needed by WinSetMsg).
#include "exports/entry.h"
#include "reports/win_set_msg.h"

namespace kb::exports {

namespace {

void winSetMsg(Args&) { reports::WinSetMsg(); }

}  // namespace

}  // namespace kb::exports

KB_PROC(fmMat_WinSetMsg, kb::exports::winSetMsg)
