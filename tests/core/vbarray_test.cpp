// The four-dimensional arrays hold their elements in room that reads 0
// until written and is cleared only where it may have been written: every
// sequence of sizings, growths, writes and copies must read exactly as a
// plain array re-filled with 0 on each sizing would.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#if defined(__unix__)
#include <sys/mman.h>
#endif

#include "core/error.h"
#include "core/vbarray.h"
#include "core/zeroed_memory.h"
#include "fixtures/error_of.h"

namespace kb {
namespace {

using testfix::errorOf;

// The plain array the room must read like.
template <class T>
struct Model {
    std::vector<T> v;
    std::int32_t n[4] = {0, 0, 0, 0};
    void create(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        n[0] = a + 1, n[1] = b + 1, n[2] = c + 1, n[3] = d + 1;
        v.assign(static_cast<std::size_t>(n[0]) * n[1] * n[2] * n[3], T{});
    }
    T& at(std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t l) {
        return v[((static_cast<std::size_t>(i) * n[1] + j) * n[2] + k) * n[3] + l];
    }
};

template <class T>
void expectSame(VbArray4<T>& a, Model<T>& m) {
    ASSERT_EQ(a.upper(3), m.n[2] - 1);
    ASSERT_EQ(a.upper(4), m.n[3] - 1);
    for (std::int32_t i = 0; i < m.n[0]; ++i)
        for (std::int32_t j = 0; j < m.n[1]; ++j)
            for (std::int32_t k = 0; k < m.n[2]; ++k)
                for (std::int32_t l = 0; l < m.n[3]; ++l)
                    if (a(i, j, k, l) != m.at(i, j, k, l))
                        FAIL() << "(" << i << "," << j << "," << k << "," << l << ") reads " << a(i, j, k, l)
                               << ", not " << m.at(i, j, k, l);
}

// Sizings of the design run's shape (10 x 10 candidates), small and large
// (the large ones past the size a block is mapped on its own), each after
// writes scattered over the array and at its far corner; reserve() between
// some of them as the all-or-nothing sizing does.
template <class T>
void playSizings(std::uint32_t seed) {
    struct Step {
        std::int32_t nJ, nLC;
        bool reserveFirst;
    };
    const Step steps[] = {{1, 1, false}, {51, 251, true}, {51, 251, true}, {2, 3, false}, {2, 3, true},
                          {60, 251, true}, {51, 200, false}, {0, 0, false}, {51, 251, true}};
    std::mt19937 rng(seed);
    VbArray4<T> a;
    Model<T> m;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.nJ << " x " << s.nLC << (s.reserveFirst ? " reserved" : ""));
        if (s.reserveFirst) {
            const std::size_t before = m.v.size();
            a.reserve(VbArray4<T>::elements(9, 9, s.nJ, s.nLC));
            // Room made, contents and bounds kept.
            if (before != 0) {
                ASSERT_NO_FATAL_FAILURE(expectSame(a, m));
            }
        }
        a.create(9, 9, s.nJ, s.nLC);
        m.create(9, 9, s.nJ, s.nLC);
        ASSERT_NO_FATAL_FAILURE(expectSame(a, m));
        for (int w = 0; w < 2000; ++w) {
            const std::int32_t i = static_cast<std::int32_t>(rng() % 10), j = static_cast<std::int32_t>(rng() % 10);
            const std::int32_t k = static_cast<std::int32_t>(rng() % static_cast<std::uint32_t>(s.nJ + 1));
            const std::int32_t l = static_cast<std::int32_t>(rng() % static_cast<std::uint32_t>(s.nLC + 1));
            const T v = static_cast<T>(1 + rng() % 1000);
            a(i, j, k, l) = v;
            m.at(i, j, k, l) = v;
        }
        a(9, 9, s.nJ, s.nLC) = static_cast<T>(7);
        m.at(9, 9, s.nJ, s.nLC) = static_cast<T>(7);
        ASSERT_NO_FATAL_FAILURE(expectSame(a, m));
        // A copy reads the same and is its own.
        VbArray4<T> copy = a;
        ASSERT_NO_FATAL_FAILURE(expectSame(copy, m));
        copy(0, 0, 0, 0) = static_cast<T>(3);
        ASSERT_EQ(a(0, 0, 0, 0), m.at(0, 0, 0, 0));
    }
}

TEST(VbArray4, EverySizingReadsZeroAndWritesReadBack) {
    playSizings<float>(1);
    playSizings<double>(2);
    playSizings<std::int16_t>(3);
}

TEST(VbArray4, RoomFollowsTheSizing) {
    VbArray4<float> a;
    a.create(9, 9, 51, 251);
    EXPECT_EQ(a.capacityBytes(), 10u * 10u * 52u * 252u * sizeof(float));
    a.reserve(10u * 10u * 52u * 300u);
    EXPECT_EQ(a.capacityBytes(), 10u * 10u * 52u * 300u * sizeof(float));
    EXPECT_EQ(a.upper(4), 251);  // reserving leaves the bounds
    a.create(9, 9, 1, 1);        // smaller: the room is given back
    EXPECT_EQ(a.capacityBytes(), 400u * sizeof(float));
    a.destroy();
    EXPECT_EQ(a.capacityBytes(), 0u);
    EXPECT_EQ(errorOf([&] { (void)a(0, 0, 0, 0); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { (void)a.upper(1); }), err::SubscriptOutOfRange);
}

TEST(ZeroedMemory, BlocksOfEverySizeReadZero) {
    for (std::size_t bytes : {std::size_t{1}, std::size_t{4096}, (std::size_t{256} << 10) - 1, std::size_t{256} << 10,
                              std::size_t{5} << 20}) {
        SCOPED_TRACE(bytes);
        auto* p = static_cast<unsigned char*>(AllocateZeroed(bytes));
        ASSERT_NE(p, nullptr);
        for (std::size_t i = 0; i < bytes; i += 97) ASSERT_EQ(p[i], 0);
        EXPECT_EQ(p[bytes - 1], 0);
        p[0] = 1;
        p[bytes - 1] = 2;
        FreeZeroed(p, bytes);
    }
    EXPECT_EQ(AllocateZeroed(0), nullptr);
    FreeZeroed(nullptr, 0);
}

#if defined(__unix__)
// Whether msync tells a page that is no longer mapped (an emulator may not).
bool msyncTellsUnmapped() {
    void* p = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return false;
    ::munmap(p, 4096);
    errno = 0;
    return ::msync(p, 4096, MS_ASYNC) == -1 && errno == ENOMEM;
}

// Large blocks are mapped: each starts at another cache line within its
// page (so the same element of many arrays does not fall in one cache
// set), and giving one back unmaps all of it.
TEST(ZeroedMemory, LargeBlocksStartOnDifferentLinesAndAreGivenBackWhole) {
    const std::size_t bytes = std::size_t{1} << 20;
    std::vector<unsigned char*> blocks;
    std::set<std::uintptr_t> lines;
    for (int b = 0; b < 16; ++b) {
        auto* p = static_cast<unsigned char*>(AllocateZeroed(bytes));
        ASSERT_NE(p, nullptr);
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        EXPECT_EQ(at % 64, 0u);
        lines.insert(at % 4096);
        p[0] = 1;
        p[bytes - 1] = 2;
        blocks.push_back(p);
    }
    EXPECT_EQ(lines.size(), 16u);
    const bool tells = msyncTellsUnmapped();
    for (unsigned char* p : blocks) {
        FreeZeroed(p, bytes);
        if (!tells) continue;
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        for (std::uintptr_t page : {at - at % 4096, (at + bytes - 1) - (at + bytes - 1) % 4096}) {
            errno = 0;
            EXPECT_EQ(::msync(reinterpret_cast<void*>(page), 4096, MS_ASYNC), -1);
            EXPECT_EQ(errno, ENOMEM);
        }
    }
}
#endif

}  // namespace
}  // namespace kb
