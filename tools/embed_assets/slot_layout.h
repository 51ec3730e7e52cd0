#pragma once
// Where each key goes in the generated table's slot array.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavri::embed_assets {

struct SlotLayout {
    std::uint64_t seed = 0;
    // For every slot, the index of the key that occupies it, if any. The size
    // is a power of two.
    std::vector<std::optional<std::size_t>> slots;
};

// Finds the smallest power-of-two slot count, and the smallest seed for it,
// that gives every key a slot of its own, so a lookup never has to probe
// twice. Deterministic: the same keys always give the same layout.
SlotLayout lay_out_slots(const std::vector<std::string>& keys);

}  // namespace kavri::embed_assets
