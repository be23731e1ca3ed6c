#include "core/zeroed_memory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

#if defined(__unix__)
#include <sys/mman.h>
#endif

namespace kb {

namespace {

// From this size on a block is mapped on its own.
constexpr std::size_t kMappedFrom = std::size_t{256} << 10;

#if defined(__unix__)
constexpr std::size_t kPage = 4096, kLine = 64;

// Mapped blocks start at a page boundary, so the same element of many
// arrays would fall in the same set of the processor's first cache, and a
// loop that reads one element of each (a load's fields) would evict its
// own lines.  Each mapped block starts a number of cache lines into its
// first page instead, the next block one line further on.
std::atomic<std::size_t> gNextStagger{0};

std::size_t nextStagger() { return (gNextStagger.fetch_add(1, std::memory_order_relaxed) % (kPage / kLine)) * kLine; }
#endif

}  // namespace

void* AllocateZeroed(std::size_t bytes) {
    if (bytes == 0) return nullptr;
#if defined(__unix__)
    if (bytes >= kMappedFrom) {
        const std::size_t stagger = nextStagger();
        if (bytes > SIZE_MAX - stagger) return nullptr;
        void* p = ::mmap(nullptr, bytes + stagger, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return nullptr;
        return static_cast<char*>(p) + stagger;
    }
#endif
    return std::calloc(bytes, 1);
}

void FreeZeroed(void* block, std::size_t bytes) {
    if (block == nullptr) return;
#if defined(__unix__)
    if (bytes >= kMappedFrom) {
        // The mapping starts at the page the block starts in.
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block);
        const std::size_t stagger = at % kPage;
        ::munmap(reinterpret_cast<void*>(at - stagger), bytes + stagger);
        return;
    }
#endif
    std::free(block);
}

}  // namespace kb
