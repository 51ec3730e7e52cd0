#include "slot_layout.h"

#include "assets/asset_slot_hash.h"

namespace kavri::embed_assets {

namespace {

// Seeds tried per slot count before the slot count is doubled; with a slot
// count of at least the key count a free layout turns up within a few dozen.
constexpr std::uint64_t seeds_per_size = 4096;

std::optional<SlotLayout> try_layout(const std::vector<std::string>& keys, std::size_t slot_count,
                                     std::uint64_t seed) {
    SlotLayout layout{seed, std::vector<std::optional<std::size_t>>(slot_count)};
    for (std::size_t key_index = 0; key_index < keys.size(); ++key_index) {
        auto& slot = layout.slots[assets::asset_slot_index(keys[key_index], seed, slot_count)];
        if (slot) return std::nullopt;
        slot = key_index;
    }
    return layout;
}

}  // namespace

SlotLayout lay_out_slots(const std::vector<std::string>& keys) {
    std::size_t slot_count = 1;
    while (slot_count < keys.size()) slot_count *= 2;
    while (true) {
        for (std::uint64_t seed = 0; seed < seeds_per_size; ++seed) {
            if (auto layout = try_layout(keys, slot_count, seed)) return *std::move(layout);
        }
        slot_count *= 2;
    }
}

}  // namespace kavri::embed_assets
