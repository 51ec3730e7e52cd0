#pragma once
// Absolute web addresses as the configuration names them (the development
// server's address).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "result.h"

namespace kavri::config {

struct WebAddress {
    std::string scheme;  // lower case, e.g. "http"
    std::string host;
    std::optional<std::uint16_t> port;
    std::string path;  // at least "/"

    bool operator==(const WebAddress&) const = default;
};

// Accepts "scheme://host[:port][/path]"; the path defaults to "/".
Result<WebAddress> parse_web_address(std::string_view text);

}  // namespace kavri::config
