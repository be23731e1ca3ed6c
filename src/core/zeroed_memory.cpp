#include "core/zeroed_memory.h"

#include <cstdlib>

#if defined(__unix__)
#include <sys/mman.h>
#endif

namespace kb {

namespace {

// From this size on a block is mapped on its own.
constexpr std::size_t kMappedFrom = std::size_t{256} << 10;

}  // namespace

void* AllocateZeroed(std::size_t bytes) {
    if (bytes == 0) return nullptr;
#if defined(__unix__)
    if (bytes >= kMappedFrom) {
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    }
#endif
    return std::calloc(bytes, 1);
}

void FreeZeroed(void* block, std::size_t bytes) {
    if (block == nullptr) return;
#if defined(__unix__)
    if (bytes >= kMappedFrom) {
        ::munmap(block, bytes);
        return;
    }
#endif
    std::free(block);
}

}  // namespace kb
