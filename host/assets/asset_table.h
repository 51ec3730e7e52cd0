#pragma once
// The page's files compiled into the executable, each as a Brotli stream under
// its asset key, with the source hashes of the page's scripts.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_map.h"
#include "assets/decoder_scratch.h"
#include "assets/source_hash.h"
#include "result.h"

namespace kavri::assets {

class AssetTable {
public:
    constexpr AssetTable(AssetMap assets, std::span<const SourceHash> global_source_hashes,
                         std::span<const PageSourceHashes> page_source_hashes)
        : assets_(assets),
          global_source_hashes_(global_source_hashes),
          page_source_hashes_(page_source_hashes) {}

    // The decoded file under `key`, or nothing when there is no such entry or
    // its stream does not decode. Every call decodes afresh; nothing is cached.
    // A `scratch` lends the decoder memory that stays mapped between calls.
    std::optional<std::string> get(std::string_view key, DecoderScratch* scratch = nullptr) const;

    // The global source hashes followed by those of the page under `key`.
    std::vector<SourceHash> source_hashes(std::string_view key) const;

    // Called once after the windows are open. The table is complete at build
    // time, so there is nothing to do.
    Result<Done> setup() const;

    const AssetMap& assets() const { return assets_; }
    std::span<const SourceHash> global_source_hashes() const { return global_source_hashes_; }
    std::span<const PageSourceHashes> page_source_hashes() const { return page_source_hashes_; }

private:
    AssetMap assets_;
    std::span<const SourceHash> global_source_hashes_;
    std::span<const PageSourceHashes> page_source_hashes_;
};

}  // namespace kavri::assets
