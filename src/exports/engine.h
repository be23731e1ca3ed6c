// What the engine keeps of its host between start-up and release.
#pragma once

#include "core/value.h"

namespace kb::exports {

struct EngineState {
    Object* thisWorkbook = nullptr;  // the workbook the library was started with
};

const EngineState& engine();

}  // namespace kb::exports
