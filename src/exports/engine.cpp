// The checked accessors of the engine's host.
#include "exports/engine.h"

#include "core/error.h"

namespace kb::exports {

host::Application& hostApp() {
    host::Application* a = engine().app;
    if (a == nullptr) raise(err::ObjectVariableNotSet);
    return *a;
}

host::Workbook& programWorkbook() {
    host::Workbook* wb = engine().thisWorkbook;
    if (wb == nullptr) raise(err::ObjectVariableNotSet);
    return *wb;
}

}  // namespace kb::exports
