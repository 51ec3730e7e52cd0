#include "assets/asset_server.h"

#include <array>
#include <optional>
#include <utility>

#include "assets/asset_key.h"
#include "assets/content_type.h"
#include "assets/request_name.h"
#include "text/utf8_repair.h"

namespace kavri::assets {

namespace {

struct FoundAsset {
    std::string key;
    std::string bytes;
};

// The name itself, then as a page, then as a folder with an index page, and
// finally the index page: the page routes on its own, so any name without a
// file of its own gets the index page. A damaged stream counts as missing.
std::optional<FoundAsset> find_asset(const AssetTable& table, const std::string& name, DecoderScratch& scratch) {
    const std::array<std::string, 4> candidate_keys{
        asset_key(name),
        asset_key(name + ".html"),
        asset_key(name + "/index.html"),
        "/index.html",
    };
    for (const std::string& key : candidate_keys) {
        if (auto bytes = table.get(key, &scratch)) return FoundAsset{key, std::move(*bytes)};
    }
    return std::nullopt;
}

}  // namespace

AssetServer::AssetServer(const AssetTable& table, std::string origin)
    : table_(&table), origin_(std::move(origin)) {}

AssetResponse AssetServer::answer(const AssetRequest& request) const {
    const std::string name = request_name(request.url, origin_);

    std::optional<FoundAsset> found = find_asset(*table_, name, *scratch_);
    if (!found) {
        return AssetResponse{500,
                             {{"Content-Type", "text/plain"},
                              {"Access-Control-Allow-Origin", origin_}},
                             "asset not found: " + name};
    }

    // Pages go out as valid UTF-8 text; other files exactly as stored.
    std::string body = found->key.ends_with(".html") ? text::repair_utf8(found->bytes)
                                                     : std::move(found->bytes);
    const std::string_view type = content_type(name, body);
    return AssetResponse{200,
                         {{"Access-Control-Allow-Origin", origin_},
                          {"Content-Type", std::string(type)}},
                         std::move(body)};
}

}  // namespace kavri::assets
