// The entry of a libFuzzer program: the target named by KB_FUZZ_NAME.
#include <cstdio>
#include <cstdlib>

#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kb::fuzz::TargetFunction target = [] {
        auto it = kb::fuzz::targets().find(KB_FUZZ_NAME);
        if (it == kb::fuzz::targets().end()) {
            std::fprintf(stderr, "no fuzz target %s\n", KB_FUZZ_NAME);
            std::abort();
        }
        return it->second;
    }();
    kb::fuzz::runTarget(target, data, size);
    return 0;
}
