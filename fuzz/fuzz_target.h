// A fuzz target: a function that takes any bytes and feeds them to one of
// the readers of outside data.  It may throw the reader's own refusals (they
// are caught and ignored by whoever calls it); it must never crash, hang,
// leak or read out of bounds.
//
//   KB_FUZZ_TARGET(staad_text) {
//       ... data, size ...
//   }
//
// Every target is registered by name.  The suite replays the committed
// corpus fuzz/corpus/<name>/ through it (fuzz/replay_test.cpp); with clang,
// scripts/fuzz.sh builds one libFuzzer program a target (fuzz/libfuzzer_entry.cpp)
// and runs each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace kb::fuzz {

using TargetFunction = void (*)(const std::uint8_t* data, std::size_t size);

// The targets compiled into this program, by name.
std::map<std::string, TargetFunction>& targets();
bool registerTarget(const char* name, TargetFunction f);

// Calls the target, ignoring the exceptions a reader refuses input with.
void runTarget(TargetFunction f, const std::uint8_t* data, std::size_t size);

// A scratch file holding the bytes, for readers that take a path; removed
// when it goes out of scope.
class ScratchFile {
public:
    ScratchFile(const std::uint8_t* data, std::size_t size, const char* extension);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A folder of this process's own under the temporary directory (made once).
const std::string& scratchFolder();

}  // namespace kb::fuzz

#define KB_FUZZ_TARGET(name)                                                  \
    static void kbFuzz_##name(const std::uint8_t* data, std::size_t size); \
    [[maybe_unused]] static const bool kbFuzzRegistered_##name =          \
        kb::fuzz::registerTarget(#name, kbFuzz_##name);                    \
    static void kbFuzz_##name(const std::uint8_t* data, std::size_t size)
