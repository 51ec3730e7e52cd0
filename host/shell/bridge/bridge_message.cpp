#include "shell/bridge/bridge_message.h"

#include <algorithm>

namespace kavri::shell::bridge {
namespace {

bool is_byte(const nlohmann::json& value) {
    return value.is_number_unsigned() && value.get<std::uint64_t>() <= 0xFF;
}

// The deepest nesting of objects and arrays, counting brackets outside
// strings. For valid JSON this is the depth the parser would build; for any
// other text the parser stops at the first fault, and up to there it reads
// strings and brackets the same way, so it never sees deeper than this.
std::size_t nesting_depth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::string malformed_message_refusal() { return "malformed host command message"; }

std::string oversized_message_refusal() {
    return "host command message longer than " + std::to_string(max_bridge_message_bytes) + " bytes";
}

std::string overnested_message_refusal() {
    return "host command message nested deeper than " + std::to_string(max_bridge_message_depth) + " levels";
}

bool exceeds_bridge_message_size(std::size_t utf16_length) { return utf16_length > max_bridge_message_bytes; }

bool exceeds_bridge_envelope_size(std::size_t json_length) {
    constexpr std::size_t envelope_room = 1024;  // the envelope's own members
    return json_length > 6 * max_bridge_message_bytes + envelope_room;
}

Result<BridgeMessage> read_bridge_message(std::string_view text) {
    if (text.size() > max_bridge_message_bytes) return Error{oversized_message_refusal()};
    if (nesting_depth(text) > max_bridge_message_depth) return Error{overnested_message_refusal()};

    nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object()) return Error{malformed_message_refusal()};
    const auto command = message.find("command");
    if (command == message.end() || !command->is_string()) return Error{malformed_message_refusal()};

    BridgeMessage read{.identifier = command->get<std::string>(), .payload = nlohmann::json()};
    if (const auto bytes = message.find("bytes"); bytes != message.end()) {
        if (!bytes->is_array() || !std::all_of(bytes->begin(), bytes->end(), is_byte)) {
            return Error{malformed_message_refusal()};
        }
        BytesPayload payload;
        payload.bytes.reserve(bytes->size());
        for (const nlohmann::json& byte : *bytes) payload.bytes.push_back(byte.get<std::uint8_t>());
        read.payload = std::move(payload);
    } else if (const auto args = message.find("args"); args != message.end()) {
        read.payload = std::move(*args);
    }
    return read;
}

}  // namespace kavri::shell::bridge
