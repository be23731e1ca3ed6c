/*
 * Wraps each exported entry's body so no exception crosses back to the host: a file-local started
 * flag gates procedures and functions, runAlways skips that gate, and every call reads the host's
 * argument array through Args.
 */
#include "exports/entry.h"

#include <exception>

namespace kb::exports {

namespace {
bool gStarted = false;
}

Variant& Args::operator[](std::int32_t i) const {
    if (!has(i)) raise(449, "", "Argument not optional");
    return v_[i];
}

bool started() { return gStarted; }
void setStarted(bool on) { gStarted = on; }

void runAlways(Proc body, Variant* args, std::int32_t nargs, Variant* result) noexcept {
    try {
        Args a(args, nargs);
        body(a);
    } catch (...) {
        // An error that escapes an event ends it silently.
    }
    (void)result;
}

void runProc(Proc body, Variant* args, std::int32_t nargs, Variant* result) noexcept {
    if (!gStarted) return;
    runAlways(body, args, nargs, result);
}

void runFunc(Func body, Variant* args, std::int32_t nargs, Variant* result) noexcept {
    if (!gStarted) return;
    Variant out;
    try {
        Args a(args, nargs);
        // A body's Variant result is copied out only on success; any exception replaces it with
        // #VALUE!.
        out = body(a);
    } catch (...) {
        out = Variant::error(kErrValue);
    }
    // A null result pointer discards the value.
    if (result) *result = out;
}

}  // namespace kb::exports
