// fmMat.WinSetMsg: a public procedure of the materials page that the host
// may call: screen updating off, then the message settings (title and
// styles) set afresh.  Failures are passed over.
#pragma once

namespace kb::reports {

void WinSetMsg();

}  // namespace kb::reports
