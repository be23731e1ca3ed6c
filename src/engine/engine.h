// What the engine keeps of its host between start-up and release: the
// workbook the library was started with and its application.  This layer
// sits below the subsystems (and above the value runtime and the host
// interfaces); the export layer attaches and detaches it.
#pragma once

#include "host/host.h"

namespace kb::engine {

struct EngineState {
    host::Workbook* thisWorkbook = nullptr;  // the workbook the library was started with
    host::Application* app = nullptr;        // its application
};

const EngineState& engine();

// Start-up keeps the workbook and its application; release forgets both.
void attach(host::Workbook& wb);
void detach();

// The started engine's application and its own workbook; before start-up (or
// after release) each raises "object variable not set" (91).
host::Application& hostApp();
host::Workbook& programWorkbook();

}  // namespace kb::engine
