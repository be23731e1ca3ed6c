// The engine's host references and their checked accessors.
#include "engine/engine.h"

#include "core/error.h"

namespace kb::engine {

namespace {
// The single EngineState stays private here; other code reaches it only as const through engine().
EngineState gEngine;
}  // namespace

const EngineState& engine() { return gEngine; }

void attach(host::Workbook& wb) {
    // Only pointers are kept, so the workbook and its application must stay alive until detach.
    gEngine.thisWorkbook = &wb;
    gEngine.app = &wb.application();
}

// A default EngineState sets both pointers to null, and the accessors below raise 91 after that.
void detach() { gEngine = EngineState{}; }

host::Application& hostApp() {
    host::Application* a = gEngine.app;
    // A null pointer means attach has not run since start-up or release.
    if (a == nullptr) raise(err::ObjectVariableNotSet);
    return *a;
}

host::Workbook& programWorkbook() {
    host::Workbook* wb = gEngine.thisWorkbook;
    if (wb == nullptr) raise(err::ObjectVariableNotSet);
    return *wb;
}

}  // namespace kb::engine
