// Results kept for the run: a fixed table of the results of a pure step,
// found by the bytes of the step's inputs.  A run forms the same terms for
// the same candidate and bars load after load; a step that finds its key
// takes the kept result instead of working it out again.  A slot holds the
// last key that hashed to it, so a table never grows; a step whose work
// swallowed an error keeps nothing (it fails, and logs, again).
//
// Which slot a key lands in decides only whether a result is found, never
// what it is: a result is taken only from a slot whose key equals the key
// byte for byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kb::design {

// Key: a plain struct without padding, compared and hashed as 64-bit words;
// Slots: a power of two.  HashedWords: the leading words of the key that
// the slot is chosen by (all of them unless given); a key whose trailing
// words hold what stays the same through a run (the run's constants)
// places its varying fields first and hashes those alone.
template <class Key, class Result, std::size_t Slots, std::size_t HashedWords = sizeof(Key) / 8>
struct KeptResults {
    struct Slot {
        bool used = false;
        Key key{};
        Result result{};
    };
    // A fixed array of zeros: a table is initialized as a constant (a
    // function's static table needs no guard on each call).
    std::array<Slot, Slots> slots{};

    static_assert(sizeof(Key) % 8 == 0, "the key hashes and compares as 64-bit words");
    static_assert((Slots & (Slots - 1)) == 0, "a power of two");
    static constexpr std::size_t kWords = sizeof(Key) / 8;
    static_assert(HashedWords >= 1 && HashedWords <= kWords, "the hashed words lie in the key");

    static bool sameKey(const Key& a, const Key& b) { return std::memcmp(&a, &b, sizeof(Key)) == 0; }

    // The slot of key: it holds key's result when used and its key equals key.
    Slot& slotOf(const Key& key) {
        std::uint64_t words[HashedWords];
        std::memcpy(words, &key, sizeof words);
        std::uint64_t h = 0x243F6A8885A308D3ull;
#pragma GCC unroll 8
        for (std::uint64_t w : words) h = (h ^ w ^ (w >> 29)) * 0x9E3779B97F4A7C15ull;
        return slots[static_cast<std::size_t>(h >> 40) & (Slots - 1)];
    }

    // The kept result of key, or nullptr; then `where` is the slot that
    // would keep it (see keep).
    const Result* find(const Key& key, Slot*& where) {
        Slot& s = slotOf(key);
        where = &s;
        return s.used && sameKey(s.key, key) ? &s.result : nullptr;
    }

    // Keeps result for key in the slot find gave.
    void keep(Slot& where, const Key& key, const Result& result) {
        where.used = true;
        where.key = key;
        where.result = result;
    }
};

}  // namespace kb::design
