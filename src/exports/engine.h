// What the engine keeps of its host between start-up and release.
#pragma once

#include "host/host.h"

namespace kb::exports {

struct EngineState {
    host::Workbook* thisWorkbook = nullptr;  // the workbook the library was started with
    host::Application* app = nullptr;        // its application
};

const EngineState& engine();

// The started engine's application and its own workbook; before start-up (or
// after release) each raises "object variable not set" (91).
host::Application& hostApp();
host::Workbook& programWorkbook();

}  // namespace kb::exports
