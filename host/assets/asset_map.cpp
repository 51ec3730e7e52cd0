/*
 * Looks up assets by hashing the key to a single slot, and lists the used slots in key order.
 */
#include "assets/asset_map.h"

#include <algorithm>

#include "assets/asset_slot_hash.h"

namespace kavri::assets {

std::optional<StoredAsset> AssetMap::find(std::string_view key) const {
    // Without slots the index would have nothing valid to point at, and an empty key would equal
    // an unused slot.
    if (slots_.empty() || key.empty()) return std::nullopt;
    const StoredAsset& slot = slots_[asset_slot_index(key, seed_, slots_.size())];
    if (slot.key != key) return std::nullopt;
    return slot;
}

std::vector<StoredAsset> AssetMap::entries() const {
    std::vector<StoredAsset> used;
    for (const StoredAsset& slot : slots_) {
        if (!slot.key.empty()) used.push_back(slot);
    }
    std::sort(used.begin(), used.end(),
              [](const StoredAsset& a, const StoredAsset& b) { return a.key < b.key; });
    return used;
}

}  // namespace kavri::assets
