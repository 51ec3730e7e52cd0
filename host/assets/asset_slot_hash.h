#pragma once
// The hash that places asset keys in the table's slots. The generator and the
// lookup share this one definition, so a key is always probed where the
// generator put it.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kavri::assets {

// FNV-1a over the key's bytes, started from a seed the generator picks so that
// every key gets a slot of its own, then mixed (SplitMix64's finaliser) so the
// low bits used as the slot index depend on all of the key.
constexpr std::uint64_t asset_slot_hash(std::string_view key, std::uint64_t seed) {
    std::uint64_t hash = 0xcbf29ce484222325ULL ^ seed;
    for (const char c : key) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 0x100000001b3ULL;
    }
    hash ^= hash >> 30;
    hash *= 0xbf58476d1ce4e5b9ULL;
    hash ^= hash >> 27;
    hash *= 0x94d049bb133111ebULL;
    hash ^= hash >> 31;
    return hash;
}

// `slot_count` is a power of two.
constexpr std::size_t asset_slot_index(std::string_view key, std::uint64_t seed,
                                       std::size_t slot_count) {
    return static_cast<std::size_t>(asset_slot_hash(key, seed) & (slot_count - 1));
}

}  // namespace kavri::assets
