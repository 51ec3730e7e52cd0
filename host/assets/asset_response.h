#pragma once
// The plain request and response that pass between the window shell's backends
// and the asset server.

#include <string>
#include <vector>

namespace kavri::assets {

// Only the URL matters to the asset server: method, headers and body of the
// web view's request are never looked at.
struct AssetRequest {
    std::string url;
};

struct ResponseHeader {
    std::string name;
    std::string value;

    bool operator==(const ResponseHeader&) const = default;
};

struct AssetResponse {
    int status = 0;
    std::vector<ResponseHeader> headers;
    std::string body;
};

}  // namespace kavri::assets
