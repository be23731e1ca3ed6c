// The start-up and release entries: they attach and detach the engine state.
#include "core/convert.h"
#include "exports/entry.h"
#include "engine/engine.h"
#include "shell/fixed_text.h"
#include "shell/form_fit.h"
#include "engine/publics.h"

namespace kb::exports {

namespace {

void releaseAll() {
    setStarted(false);
    ModuleVarsRelease();
    ErrorLog::setSink(nullptr);
    engine::detach();
}

// Start-up: keeps the workbook the host hands over and its application, and
// reports every swallowed error to the host; then sets the form-fitting
// constants and creates the module-level arrays.  Nothing is read from the
// sheets here.  Called without a workbook, it releases everything instead.
void startUp(Args& a) {
    auto* wb = a.has(0) && a[0].isObject() ? dynamic_cast<host::Workbook*>(a[0].objectValue()) : nullptr;
    if (wb == nullptr) {
        releaseAll();
        return;
    }
    engine::attach(*wb);
    ErrorLog::setSink([app = engine::engine().app](const SwallowedError& e) {
        app->recordSwallowedError(e.procedure, e.step, e.number, e.description);
    });
    shell::FormFitInit();
    ModuleArraysInit();
    setStarted(true);
}

void release(Args&) { releaseAll(); }

Variant fixedText(Args& a) {
    float x = CSng(a[0]);
    float decimals = CSng(a[1]);
    return Variant(shell::FixedText(x, decimals));
}
}  // namespace

}  // namespace kb::exports

KB_ALWAYS(KbStartUp, kb::exports::startUp)
KB_ALWAYS(KbRelease, kb::exports::release)
KB_FUNC(FixedText, kb::exports::fixedText)
