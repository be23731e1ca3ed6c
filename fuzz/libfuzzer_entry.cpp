// The entry of a libFuzzer program "fuzz_<target>": runs the target its
// name gives.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_target.h"

namespace {
kb::fuzz::TargetFunction gTarget = nullptr;
}

// The target comes from the program's file name: the directory part and a leading "fuzz_" are
// stripped, so ".../fuzz_numbers" selects "numbers"; an unknown name exits with status 2.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    std::string name = (*argv)[0];
    name = name.substr(name.find_last_of('/') + 1);
    if (name.rfind("fuzz_", 0) == 0) name = name.substr(5);
    auto it = kb::fuzz::targets().find(name);
    if (it == kb::fuzz::targets().end()) {
        std::fprintf(stderr, "no fuzz target '%s'\n", name.c_str());
        std::exit(2);
    }
    gTarget = it->second;
    return 0;
}

// Goes through runTarget, so refusals are ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kb::fuzz::runTarget(gTarget, data, size);
    return 0;
}
