#pragma once
// One host command as the backend hands it to the bridge. Who is asking
// comes from the web view that delivered the message, never from the message.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace kavri::shell::bridge {

struct CommandCaller {
    std::string window_label;
    std::string web_view_label;
    std::string page_address;  // the web view's main-frame address
};

// The page's argument record, or raw bytes when the page gave an array or a
// byte buffer in its place.
struct BytesPayload {
    std::vector<std::uint8_t> bytes;
};
using CommandPayload = std::variant<nlohmann::json, BytesPayload>;

struct CommandRequest {
    std::string identifier;
    CommandPayload payload;
    CommandCaller caller;
};

}  // namespace kavri::shell::bridge
