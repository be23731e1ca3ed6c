// What the engine keeps of its host between start-up and release.
#pragma once

#include "host/host.h"

namespace kb::exports {

struct EngineState {
    host::Workbook* thisWorkbook = nullptr;  // the workbook the library was started with
    host::Application* app = nullptr;        // its application
};

const EngineState& engine();

}  // namespace kb::exports
