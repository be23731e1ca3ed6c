// The start-up and release entries, and the engine state they hold.
#include "core/convert.h"
#include "exports/entry.h"
#include "exports/engine.h"
#include "shell/fixed_text.h"

namespace kb::exports {

namespace {
EngineState gEngine;

void releaseAll() {
    setStarted(false);
    gEngine = EngineState{};
}

// Start-up: keeps the workbook the host hands over.  Called without a
// workbook, it releases everything instead.
void startUp(Args& a) {
    if (!a.has(0) || !a[0].isObject() || a[0].objectValue() == nullptr) {
        releaseAll();
        return;
    }
    gEngine.thisWorkbook = a[0].objectValue();
    setStarted(true);
}

void release(Args&) { releaseAll(); }

Variant fixedText(Args& a) {
    float x = CSng(a[0]);
    float decimals = CSng(a[1]);
    return Variant(shell::FixedText(x, decimals));
}
}  // namespace

const EngineState& engine() { return gEngine; }

}  // namespace kb::exports

KB_ALWAYS(KbStartUp, kb::exports::startUp)
KB_ALWAYS(KbRelease, kb::exports::release)
KB_FUNC(FixedText, kb::exports::fixedText)
