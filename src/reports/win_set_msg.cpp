#include "reports/win_set_msg.h"

#include "core/error.h"
#include "engine/engine.h"
#include "shell/messages.h"

namespace kb::reports {

// Screen updating is switched off before failures are passed over: a host
// that refuses it ends the procedure there.
void WinSetMsg() {
    engine::hostApp().setScreenUpdating(false);
    Resume r("WinSetMsg");
    r.step("InitMsg", [] { shell::InitMsg(); });
}

}  // namespace kb::reports
