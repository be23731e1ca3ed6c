// Results kept for the run: a fixed table of the results of a pure step,
// found by the bytes of the step's inputs.  A run forms the same terms for
// the same candidate and bars load after load; a step that finds its key
// takes the kept result instead of working it out again.  A slot holds the
// last key that hashed to it, so a table never grows; a step whose work
// swallowed an error keeps nothing (it fails, and logs, again).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kb::design {

// Key: a plain struct without padding, compared and hashed as 64-bit words;
// Slots: a power of two.
template <class Key, class Result, std::size_t Slots>
struct KeptResults {
    struct Slot {
        bool used = false;
        Key key;
        Result result;
    };
    std::vector<Slot> slots = std::vector<Slot>(Slots);

    static_assert(sizeof(Key) % 8 == 0, "the key hashes and compares as 64-bit words");
    static_assert((Slots & (Slots - 1)) == 0, "a power of two");
    static constexpr std::size_t kWords = sizeof(Key) / 8;

    // The slot of key: it holds key's result when used and its key equals key.
    Slot& slotOf(const Key& key) {
        std::uint64_t words[kWords];
        std::memcpy(words, &key, sizeof key);
        std::uint64_t h = 0x243F6A8885A308D3ull;
        for (std::uint64_t w : words) h = (h ^ w ^ (w >> 29)) * 0x9E3779B97F4A7C15ull;
        return slots[static_cast<std::size_t>(h >> 40) & (Slots - 1)];
    }
};

}  // namespace kb::design
