#pragma once
// Answers the web view's requests to the application origin from the embedded
// table.

#include <memory>
#include <string>

#include "assets/asset_response.h"
#include "assets/asset_table.h"

namespace kavri::assets {

class AssetServer {
public:
    // `origin` is the application origin in the form in which the backend
    // hands URLs over ("kavri://localhost" with WebKitGTK,
    // "http://kavri.localhost" with WebView2); it is also the value of
    // Access-Control-Allow-Origin. `table` must outlive the server.
    AssetServer(const AssetTable& table, std::string origin);

    // Status 200 with the decoded file, falling back to the index page for any
    // name without a file of its own; status 500 "asset not found: " when even
    // the index page is missing or damaged. Never 404, never a policy header.
    // Requests come one at a time on the thread that owns the web view, so
    // the decoder scratch below needs no lock.
    AssetResponse answer(const AssetRequest& request) const;

private:
    const AssetTable* table_;
    std::string origin_;
    // The decoder's working memory, lent to every decode: not a cache, since
    // every answer still decodes its file afresh, but the pages stay mapped.
    std::unique_ptr<DecoderScratch> scratch_ = std::make_unique<DecoderScratch>();
};

}  // namespace kavri::assets
