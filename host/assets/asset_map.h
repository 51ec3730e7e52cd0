#pragma once
// The exact-match map from asset key to stored Brotli stream. It is plain
// constant data laid out by the generator, so it needs no construction at
// start-up; a lookup is one hash probe and one key comparison.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kavri::assets {

// One file as the table stores it. A slot with an empty key is unused; real
// keys always start with "/".
struct StoredAsset {
    std::string_view key;
    std::span<const std::uint8_t> stored;
    // The size of the file the stream decodes to, so a decode can make its
    // result exactly that big once instead of growing it as bytes arrive.
    std::size_t decoded_size = 0;
};

class AssetMap {
public:
    constexpr AssetMap() = default;
    // `slots` has a power-of-two size, and every key sits in the slot that
    // asset_slot_index(key, seed, slots.size()) names.
    constexpr AssetMap(std::uint64_t seed, std::span<const StoredAsset> slots)
        : seed_(seed), slots_(slots) {}

    // The entry of `key`, compared byte for byte.
    std::optional<StoredAsset> find(std::string_view key) const;

    // Every entry, sorted by key: for tests, benchmarks and diagnostics.
    std::vector<StoredAsset> entries() const;

    std::uint64_t seed() const { return seed_; }
    std::span<const StoredAsset> slots() const { return slots_; }

private:
    std::uint64_t seed_ = 0;
    std::span<const StoredAsset> slots_;
};

}  // namespace kavri::assets
