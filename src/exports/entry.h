// Defining exported entries.  Each entry is one line in an exports source:
//   KB_PROC(fmMat_cmdDes_Click, forms::fmMat_cmdDes_Click)
//   KB_FUNC(FixedText, shell::FixedTextEntry)
// The build collects these names into the deliverables' export table; no
// other symbol is exported.
#pragma once

#include <cstdint>

#include "core/error.h"
#include "core/value.h"
#include "exports/entry_abi.h"

namespace kb::exports {

// The arguments of one call, as the entry received them.
class Args {
public:
    Args(Variant* v, std::int32_t n) : v_(v), n_(v ? n : 0) {}
    std::int32_t count() const { return n_; }
    bool has(std::int32_t i) const { return i >= 0 && i < n_; }
    // Argument i; a missing argument raises "Argument not optional" (449).
    Variant& operator[](std::int32_t i) const;

private:
    Variant* v_;
    std::int32_t n_;
};

using Proc = void (*)(Args&);
using Func = Variant (*)(Args&);

// A Boolean result as the workbook's code reads it: True (-1) or False (0).
inline Variant yesNo(bool b) { return Variant(b ? kTrue : kFalse); }

// A procedure without arguments of its own (a page's procedure gets the
// page, which it does not use).
template <void (*Procedure)()>
void noArguments(Args&) {
    Procedure();
}

// True once the start-up entry has completed and until release.
bool started();
void setStarted(bool on);

// Run an entry's body.  Nothing escapes: before start-up a call does
// nothing; an error that escapes a procedure ends it silently; a function
// whose body fails returns #VALUE!.
void runProc(Proc body, Variant* args, std::int32_t nargs, Variant* result) noexcept;
void runFunc(Func body, Variant* args, std::int32_t nargs, Variant* result) noexcept;
// The start-up and release entries run whether or not start-up has completed.
void runAlways(Proc body, Variant* args, std::int32_t nargs, Variant* result) noexcept;

}  // namespace kb::exports

#define KB_ENTRY_DECL(name) \
    extern "C" __attribute__((visibility("default"))) void name(kb::Variant* args, std::int32_t nargs, kb::Variant* result)

#define KB_PROC(name, body) \
    KB_ENTRY_DECL(name) { kb::exports::runProc(body, args, nargs, result); }

#define KB_FUNC(name, body) \
    KB_ENTRY_DECL(name) { kb::exports::runFunc(body, args, nargs, result); }

#define KB_ALWAYS(name, body) \
    KB_ENTRY_DECL(name) { kb::exports::runAlways(body, args, nargs, result); }
