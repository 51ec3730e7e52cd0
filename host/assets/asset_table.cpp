#include "assets/asset_table.h"

#include "assets/brotli_decode.h"

namespace kavri::assets {

std::optional<std::string> AssetTable::get(std::string_view key, DecoderScratch* scratch) const {
    const std::optional<StoredAsset> entry = assets_.find(key);
    if (!entry) return std::nullopt;
    // A stream that does not decode is treated like a missing file, so the
    // caller's fallbacks still get their turn.
    Result<std::string> decoded = brotli_decode(entry->stored, entry->decoded_size, scratch);
    if (!decoded) return std::nullopt;
    return std::move(decoded).value();
}

std::vector<SourceHash> AssetTable::source_hashes(std::string_view key) const {
    std::vector<SourceHash> hashes(global_source_hashes_.begin(), global_source_hashes_.end());
    for (const PageSourceHashes& page : page_source_hashes_) {
        if (page.page_key == key) hashes.insert(hashes.end(), page.hashes.begin(), page.hashes.end());
    }
    return hashes;
}

Result<Done> AssetTable::setup() const { return Done{}; }

}  // namespace kavri::assets
